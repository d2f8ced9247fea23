#pragma once
// Binary workbooks of the spreadsheet programs of old (.xls, BIFF in a compound file), read through FreeXL:
// the worksheets' names and a worksheet's used range as texts, as TXlsxWorkbook gives them.
#include "grid/io/XlsxWorkbook.h"

// The compound-file signature every binary workbook starts with.
bool IsXlsWorkbook(const QByteArray& Bytes);

class TXlsWorkbook {
public:
    // Every failure raises std::runtime_error with Incorrect_XLS_File, ": " and the reason. Bytes are the file's.
    TXlsWorkbook(const QString& FileName, const QByteArray& Bytes);
    ~TXlsWorkbook();
    TXlsWorkbook(const TXlsWorkbook&) = delete;
    TXlsWorkbook& operator=(const TXlsWorkbook&) = delete;

    QStringList SheetNames() const { return FSheetNames; }
    int ActiveSheet() const { return 0; }   // the file states none FreeXL gives: the first
    // Numbers in Locale, dates and times as SheetDateText gives them; reading stops at Room's first limit, and
    // before any cell is read when the ranges the sheets state pass its bytes.
    TSheetCells ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room = {});

private:
    class THandle;
    struct TStated {
        unsigned Rows = 0;
        unsigned short Cols = 0;
    };
    QString FFileName;
    QByteArray FBytes;
    QStringList FSheetNames;
    QList<TStated> FStated;   // each sheet's range as the file states it
};
