#pragma once
// Office Open XML workbooks (.xlsx): the worksheets' names, a worksheet's used range as texts, and a table
// of texts written as the one sheet of a new workbook or as a sheet of an existing one.
#include "grid/io/GridLimits.h"
#include "grid/io/SheetDates.h"
#include "grid/io/ZipArchive.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLocale;
class TZipReader;

// Anything that is not a readable workbook, a legacy binary one included, and any value that cannot be read;
// the refusal goes on with its reason: a damage, a feature not supported or a size past a limit.
inline constexpr char Incorrect_XLS_File[] = "Incorrect XLS file";

// Rows of cell texts; rows may differ in length.
using TTextTable = QList<QStringList>;

// 1 -> "A", 26 -> "Z", 27 -> "AA", 702 -> "ZZ", 703 -> "AAA"; empty below 1.
QString ColumnLetters(int Column);
// The inverse, letters in either case; 0 for anything else or past the last column a sheet has (XFD).
int ColumnNumber(QStringView Letters);
// "B3" -> column 2, row 3; false for anything past the cells of a sheet.
bool ParseCellRef(QStringView Ref, int& Col, int& Row);
// A text as a spreadsheet string holds it: a character XML cannot hold or keep (a CR) as "_xHHHH_", the "_" of a
// literal one so too.
QString EncodeXString(const QString& Text);
QString DecodeXString(const QString& Text);

struct TSheetCell {
    int Col = 0;                  // from 1
    int Row = 0;                  // from 1
    std::optional<QString> Text;  // nothing for an error value
};

// A worksheet's used range: the rectangle of the cells holding values, whatever range the file states (A1 alone
// for an empty sheet), as the binary workbooks have it; except that a sheet stating a range from A1 starts there,
// so that a sheet whose first rows or columns are empty keeps its cells' addresses.
struct TSheetCells {
    int Left = 1, Top = 1, Right = 1, Bottom = 1;
    QList<TSheetCell> Cells;      // by row, then by column
    std::optional<TGridLimit> Over;   // reading stopped at this limit; the rest is not here
    bool StatedFromA1 = false;    // the file states the sheet's range from A1
    QStringList Unreadable;       // the first few cells left out because their values cannot be read ("B3")
    qsizetype UnreadableCount = 0;
    QStringList NoResult;         // the first few formulas without a stored result, which load empty
    qsizetype NoResultCount = 0;
};

// Sorts Sheet's cells by row, then by column, and sets the rectangle they reach; A1 alone stays without any.
void FitUsedRange(TSheetCells& Sheet);
// Notes the place of the cell at Col and Row (from 1) in a list that keeps the first few, and counts it.
void NoteCell(QStringList& First, qsizetype& Count, int Col, int Row);
// Leaves out the cell at Col and Row (from 1), whose value cannot be read, noting its place.
void LeaveOutUnreadable(TSheetCells& Sheet, int Col, int Row);

// What a reader may take from a sheet: the columns and rows of its used range, and the bytes of its cells
// (TGridLoadBudget::Item_Bytes each and their characters).
struct TSheetRoom {
    int Cols = Max_Exchange_Cols;
    int Rows = Max_Exchange_Rows;
    qint64 Bytes = Grid_Load_Budget / 2;
};
// Counts a sheet against its room as it is read, so that a sheet past it stops before its cells are built:
// the range met so far, and the cells read.
class TSheetRoomCount {
public:
    explicit TSheetRoomCount(const TSheetRoom& Room) : FRoom(Room), FBytes(Room.Bytes) {}
    // The limit the range from (Left, Top) to (Right, Bottom), with what was met before, passes.
    std::optional<TGridLimit> Range(int Left, int Top, int Right, int Bottom);
    std::optional<TGridLimit> Cell(qsizetype Characters);

private:
    TSheetRoom FRoom;
    qint64 FBytes;
    int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;   // none met yet while FLeft is 0
};

class TXlsxWorkbook {
public:
    // Every failure raises std::runtime_error with Incorrect_XLS_File, ": " and the reason.
    explicit TXlsxWorkbook(const QByteArray& Bytes);
    ~TXlsxWorkbook();

    QStringList SheetNames() const;   // the worksheets, in the workbook's order
    int ActiveSheet() const;          // index into SheetNames; -1 when the active sheet is no worksheet
    // Numbers in Locale; booleans "True" and "False"; shared and inline strings, formulas by their value.
    // Numbers in a date or time format as SheetDateText gives them. Reading stops at the first limit of
    // Room that the sheet's stated range, its rows and columns met so far or its cells pass.
    TSheetCells ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room = {});

private:
    struct TSheet {
        QString Name;
        QString Part;
        bool Worksheet = false;
    };
    friend QByteArray PutXlsxSheet(const QByteArray&, const QString&, const TTextTable&, const QLocale&, const QString&);
    // The two roads of PutXlsxSheet: the parts to write again and those to remove. Each raises the refusal.
    struct TPut {
        TZipEntries Entries;
        QStringList Removed;
    };
    // Cells into the worksheet Sheet, and what of the workbook reads them made fresh (XlsxDependants.h).
    TPut WriteIntoSheet(const TSheet& Sheet, const TTextTable& Cells, const QLocale& Locale, const QString& FileName);
    // A new worksheet named SheetName after the others, holding Cells.
    TPut AddSheet(const QString& SheetName, const TTextTable& Cells, const QLocale& Locale);
    QList<TSheet> Worksheets() const;
    const QStringList& SharedStrings();
    void ReadDateStyles();

    std::unique_ptr<TZipReader> FZip;
    QString FWorkbookPart;
    QList<TSheet> FSheets;            // every sheet, chart sheets too
    int FActiveTab = 0;
    QString FSharedStringsPart;
    std::optional<QStringList> FSharedStrings;
    QString FStylesPart;
    bool FDate1904 = false;
    std::optional<QList<TSheetDateFormat>> FDateStyles;   // by cell style index
};

// A workbook of one sheet. Texts that are numbers as NumberText writes them (CanonicalNumber) are written
// as numbers, every other non-empty text as an inline string; empty texts leave the cell out.
QByteArray NewXlsxWorkbook(const QString& SheetName, const TTextTable& Cells, const QLocale& Locale);
// Workbook with the sheet of that name (in any case) replaced by Cells, or added after the others; every
// other part stays as it was, but for what keeps the cells replaced (the results of formulas reading them, the
// copies of charts and of links to the workbook itself, read from FileName). Raises std::runtime_error with
// Incorrect_XLS_File and the reason when Workbook cannot be read.
QByteArray PutXlsxSheet(const QByteArray& Workbook, const QString& SheetName, const TTextTable& Cells,
                        const QLocale& Locale, const QString& FileName = {});
