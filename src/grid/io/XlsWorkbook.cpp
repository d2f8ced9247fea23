/*
 * Reads the workbook's globals at construction, then serves worksheets by their position among
 * worksheets alone, which FWorksheets turns into the index ReadXlsSheet takes.
 */
#include "grid/io/XlsWorkbook.h"
#include <stdexcept>

namespace {

[[noreturn]] void Incorrect(const QString& Why)
{
    throw std::runtime_error((QLatin1String(Incorrect_XLS_File) + QStringLiteral(": ") + Why).toStdString());
}

} // namespace

TXlsWorkbook::TXlsWorkbook(const QByteArray& Bytes) : FBook(ReadXlsGlobals(Bytes))
{
    for (qsizetype i = 0; i < FBook.Sheets.size(); ++i)
        if (FBook.Sheets[i].Worksheet)
            FWorksheets << int(i);
    if (FWorksheets.isEmpty())
        Incorrect(QStringLiteral("the workbook lists no sheet"));
}

QStringList TXlsWorkbook::SheetNames() const
{
    QStringList names;
    for (int i : FWorksheets)
        names << FBook.Sheets[i].Name;
    return names;
}

int TXlsWorkbook::ActiveSheet() const
{
    // With a chart at 0 and worksheets at 1 and 2, ActiveTab 2 gives 1; ActiveTab 0 gives -1,
    // which ReadSheet refuses.
    return int(FWorksheets.indexOf(FBook.ActiveTab));
}

TSheetCells TXlsWorkbook::ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room)
{
    if (Index < 0 || Index >= FWorksheets.size())
        Incorrect(QStringLiteral("it has no such worksheet (the active sheet may be a chart)"));
    // Read at the first valid request and kept for later sheets; the optional tells an empty table
    // from one not yet read.
    if (!FShared)
        FShared = ReadXlsSharedStrings(FBook);
    return ReadXlsSheet(FBook, *FShared, FWorksheets[Index], Locale, Room);
}
