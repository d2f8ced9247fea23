#include "grid/io/XlsWorkbook.h"
#include "grid/io/NumberText.h"
#include "grid/io/SheetDates.h"
#include "grid/io/XlsModule.h"
#include "platform/Module.h"
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <stdexcept>

namespace {

[[noreturn]] void Incorrect(const QString& Why)
{
    throw std::runtime_error((QLatin1String(Incorrect_XLS_File) + QStringLiteral(": ") + Why).toStdString());
}

void Check(int Result, const char* What)
{
    if (Result != FREEXL_OK)
        Incorrect(QStringLiteral("the binary workbook is damaged (%1 gave error %2)").arg(QLatin1String(What)).arg(Result));
}

const TFreeXL& FreeXL()
{
    static const TFreeXL* calls = [] {
        const auto get = ModuleEntryOf<TXlsModuleFreeXL>(Xls_Module_Name, Xls_Module_FreeXL);
        return get ? get() : nullptr;
    }();
    if (!calls)
        Incorrect(QStringLiteral("the module that reads binary workbooks is missing"));
    return *calls;
}

// FreeXL gives dates as "yyyy-MM-dd", date and time as "yyyy-MM-dd HH:mm:ss" and times as "HH:mm:ss".
std::optional<QString> DateText(const char* Text, unsigned char Type)
{
    const QString text = QString::fromLatin1(Text);
    if (Type == FREEXL_CELL_TIME) {
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? std::optional(SheetDateText(QDateTime(QDate(1900, 1, 1), t, Qt::UTC), TSheetDateKind::sdTime))
                           : std::nullopt;
    }
    const QDateTime at = Type == FREEXL_CELL_DATE
                             ? QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0), Qt::UTC)
                             : QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? std::optional(SheetDateText(at, TSheetDateKind::sdDate)) : std::nullopt;
}

} // namespace

bool IsXlsWorkbook(const QByteArray& Bytes)
{
    return Bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

TXlsWorkbook::TXlsWorkbook(const QString& FileName)
{
    Check(FreeXL().open(QFile::encodeName(FileName).constData(), &FHandle), "open");
    unsigned int count = 0;
    Check(FreeXL().get_info(FHandle, FREEXL_BIFF_SHEET_COUNT, &count), "sheet count");
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        Check(FreeXL().get_worksheet_name(FHandle, i, &name), "sheet name");
        FSheetNames << QString::fromUtf8(name);
    }
    if (FSheetNames.isEmpty())
        Incorrect(QStringLiteral("the workbook lists no sheet"));
}

TXlsWorkbook::~TXlsWorkbook()
{
    if (FHandle)
        FreeXL().close(FHandle);
}

TSheetCells TXlsWorkbook::ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room)
{
    if (Index < 0 || Index >= FSheetNames.size())
        Incorrect(QStringLiteral("it has no such worksheet"));
    Check(FreeXL().select_active_worksheet(FHandle, static_cast<unsigned short>(Index)), "sheet");
    unsigned int rows = 0;
    unsigned short cols = 0;
    Check(FreeXL().worksheet_dimensions(FHandle, &rows, &cols), "dimensions");
    TSheetCells result;
    TSheetRoomCount room(Room);
    // The stated range is counted before a cell is read: every cell of it is visited.
    if (rows > 0 && cols > 0) {
        result.Over = room.Range(1, 1, cols, int(rows));
        if (!result.Over && qint64(rows) * cols > Room.Bytes / TGridLoadBudget::Item_Bytes)
            result.Over = TGridLimit::glBudget;
    }
    for (unsigned int r = 0; r < rows && !result.Over; ++r)
        for (unsigned short c = 0; c < cols && !result.Over; ++c) {
            FreeXL_CellValue value;
            Check(FreeXL().get_cell_value(FHandle, r, c, &value), "cell");
            TSheetCell cell{c + 1, int(r) + 1, QString()};
            switch (value.type) {
            case FREEXL_CELL_NULL: continue;
            case FREEXL_CELL_INT: cell.Text = NumberText(value.value.int_value, Locale); break;
            case FREEXL_CELL_DOUBLE: cell.Text = NumberText(value.value.double_value, Locale); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: cell.Text = QString::fromUtf8(value.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: cell.Text = DateText(value.value.text_value, value.type); break;
            default: Incorrect(QStringLiteral("the cell %1%2 holds a value that cannot be read").arg(ColumnLetters(c + 1)).arg(r + 1));
            }
            if ((result.Over = room.Cell(cell.Text ? cell.Text->size() : 0)))
                break;
            result.Cells << cell;
        }
    FitUsedRange(result);
    return result;
}
