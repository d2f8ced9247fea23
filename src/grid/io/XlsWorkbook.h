#pragma once
// Binary workbooks of the spreadsheet programs of old (.xls, BIFF5 and BIFF8 in a compound file): the
// worksheets' names, the active one and a worksheet's used range as texts, as TXlsxWorkbook gives them.
#include "grid/io/OfficeFileKind.h"
#include "grid/io/XlsRecords.h"
#include <optional>

class TXlsWorkbook {
public:
    // Every failure raises std::runtime_error with Incorrect_XLS_File, ": " and the reason. Bytes are the file's.
    explicit TXlsWorkbook(const QByteArray& Bytes);

    QStringList SheetNames() const;   // the worksheets, in the workbook's order
    int ActiveSheet() const;          // index into SheetNames; -1 when the selected tab is no worksheet
    // Reading stops at Room's first limit.
    TSheetCells ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room = {});

private:
    TXlsGlobals FBook;
    QList<int> FWorksheets;   // indexes into FBook.Sheets
    std::optional<QStringList> FShared;
};
