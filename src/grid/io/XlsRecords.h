#pragma once
// Binary workbooks (.xls): the BIFF5 and BIFF8 records of the workbook stream of a compound file, read within
// bounds. Every chain of sectors is followed at most once over, nothing is set aside from a size the file
// states, and a sheet's cells are counted against the load's room before they are kept.
#include "grid/io/XlsxWorkbook.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QLocale;

// A sheet as the workbook lists it: its name and where its records start in the stream.
struct TXlsBoundSheet {
    QString Name;
    qsizetype Start = 0;
    bool Worksheet = false;   // not a chart, a macro sheet or a module
};

// The workbook's global records.
struct TXlsGlobals {
    QByteArray Stream;                 // the workbook stream
    bool Biff8 = true;
    bool Date1904 = false;
    quint16 CodePage = 0;              // the older format's text; 0 when the workbook states none
    bool WideTexts = false;            // under the wide code page, every cell text in UTF-16LE
    bool AsciiBytes = false;           // but for texts of ASCII characters, which the writer keeps in bytes
    QList<TXlsBoundSheet> Sheets;      // every sheet, in the workbook's order
    int ActiveTab = 0;                 // index into Sheets
    QList<quint16> XfFormats;          // the number format of each cell format
    QHash<quint16, QString> Formats;   // the workbook's own number formats
    qsizetype SharedStrings = -1;      // where the table of shared strings starts in the stream
};

// Every failure raises std::runtime_error with Incorrect_XLS_File, ": " and the reason: an encrypted workbook or
// one of a format before BIFF5 is refused saying so.
TXlsGlobals ReadXlsGlobals(const QByteArray& File);
// The shared strings, within Max_Shared_Strings_Bytes.
QStringList ReadXlsSharedStrings(const TXlsGlobals& Book);
// The cells of Book.Sheets[Sheet] with values: numbers in Locale, dates and times as SheetDateText gives them,
// Booleans "True" and "False", formulas by their last result, nothing for an error value (a NaN or an
// infinity among them). The range is what the cells reach, whatever the sheet states; reading stops at Room's
// first limit.
TSheetCells ReadXlsSheet(const TXlsGlobals& Book, const QStringList& Shared, int Sheet, const QLocale& Locale,
                         const TSheetRoom& Room);
