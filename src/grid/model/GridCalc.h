#pragma once
// Column and row aggregates of the string grid (sums, extremes, spread, distinct texts) and the floating
// footer's template, over what the grid reads of its cells. The grid resolves its default ranges and picks
// display or real rows before it calls these.
#include "grid/model/ModelTypes.h"
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

struct TCalcSource {
    // The cell as a number; raises the grid's error for a text that is not one.
    std::function<double(int Col, int Row)> Floats;
    std::function<QString(int Col, int Row)> Cells;     // the shown text, for ColumnDistinct
    // Whether the cell takes part (a base cell, not a node or summary row of a grouped grid); none: every cell.
    std::function<bool(int Col, int Row)> Counted;
};

// A value that raises is passed over, except where said.
double ColumnSum(const TCalcSource& Source, int ACol, int FromRow, int ToRow);
double ColumnAvg(const TCalcSource& Source, int ACol, int FromRow, int ToRow);      // by the rows of the range
double ColumnMin(const TCalcSource& Source, int ACol, int FromRow, int ToRow);      // starts from row FromRow: raises
double ColumnMax(const TCalcSource& Source, int ACol, int FromRow, int ToRow);
double ColumnStdDev(const TCalcSource& Source, int ACol, int FromRow, int ToRow);   // every row; raises; 0 when empty
int ColumnDistinct(const TCalcSource& Source, int ACol, int FromRow, int ToRow);    // case ignored
double RowSum(const TCalcSource& Source, int ARow, int FromCol, int ToCol);
double RowAvg(const TCalcSource& Source, int ARow, int FromCol, int ToCol);
double RowMin(const TCalcSource& Source, int ARow, int FromCol, int ToCol);         // starts from FromCol: raises
double RowMax(const TCalcSource& Source, int ARow, int FromCol, int ToCol);

// Group calculation methods 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 custom, 7 distinct,
// 8 standard deviation; acNONE for any other.
TColumnCalcType GroupCalcKind(int Method);
// The value of a calculated summary cell; none for the kinds the grid answers itself (none, count, spread, custom).
std::optional<double> ColumnCalcValue(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FromRow,
                                      int ToRow);

// The floating footer's value for a column of calculation Kind: over the rows FixedRows .. RowCount - 2 + Hidden
// (Hidden: the number of hidden rows when they are counted, else 0), the count being Hidden + RowCount - FixedRows - 1;
// none for acNONE and acSPREAD, and for acCUSTOM, which the grid answers through its events.
std::optional<double> FooterCalcValue(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FixedRows,
                                      int RowCount, int Hidden);

// What one cell counts for its column's floating footer, as a recount reads it: whether its row stands in the rows
// read, the text it shows, that text as a number (none: no number) and whether the source counts it (a base cell,
// no node or summary row).
struct TFooterCount {
    bool Present = false;
    QString Text;
    std::optional<double> Value;
    bool Counted = false;
};

// A floating footer column's value kept by difference: every change of what a cell counts hands the column the
// old and the new count (Changed), and no change reads the column again. A sum, an average and a count by running
// totals; a minimum and a maximum from a count per distinct value (a hash of value to rows, an ordered set of the
// distinct values alone) beside the first row's value, where the reading starts; a count of distinct texts from a
// count per case-folded text; a standard deviation from the running sums of the values and of their squares.
class TFooterColumn {
public:
    TFooterColumn() = default;
    TFooterColumn(TFooterColumn&&) = default;
    TFooterColumn& operator=(TFooterColumn&&) = default;
    TFooterColumn(const TFooterColumn&) = delete;   // its memo points into its own texts
    TFooterColumn& operator=(const TFooterColumn&) = delete;
    // The column read whole, as FooterCalcValue reads it; a raise leaves it unread (Holds answers false).
    std::optional<double> Read(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FixedRows, int RowCount,
                               int Hidden);
    // Whether the column was read for this kind over these rows, and followed since.
    bool Holds(TColumnCalcType Kind, int FixedRows, int RowCount, int Hidden) const;
    // The rows after a step whose every change of a count came through Changed.
    void Stamp(int FixedRows, int RowCount, int Hidden);
    // Whether the kind keeps what a cell counts (the others: none, a spread, the program's own).
    static bool FollowsChanges(TColumnCalcType Kind);
    // What the kind reads of a cell: its text, its number, the first row's value.
    static bool ReadsTexts(TColumnCalcType Kind) { return Kind == TColumnCalcType::acDISTINCT; }
    static bool ReadsFirst(TColumnCalcType Kind)
    {
        return Kind == TColumnCalcType::acMIN || Kind == TColumnCalcType::acMAX;
    }
    // One cell's count went from Old to New (a row coming has an absent Old, a row going an absent New).
    void Changed(const TFooterCount& Old, const TFooterCount& New);
    // The same change for Times cells alike (a range's covered cells, each showing the base's text).
    void Changed(const TFooterCount& Old, const TFooterCount& New, int Times);
    // The first row's value, where an extreme starts (none: no number, or no row).
    void SetFirst(std::optional<double> First) { FFirst = First; }
    std::optional<double> Value() const;
    TColumnCalcType Kind() const { return FKind; }
    int Rows() const { return FRows; }

private:
    void Count(const QString& Text, int Step);
    void CountValue(double Value, int Step);
    void CountOdd(double Value, bool Counted, int Step);
    double Sum() const;

    TColumnCalcType FKind = TColumnCalcType::acNONE;
    bool FRead = false;
    int FFixedRows = 0, FRowCount = 0, FHidden = 0;
    int FRows = 0;                         // rows present
    double FSum = 0;                       // the counted values that are finite
    int FNaNs = 0, FPlusInfs = 0, FMinusInfs = 0;   // the counted values that are not
    int FOddNaNs = 0, FOddInfs = 0;                 // present rows' values that are not, for the spread
    double FAllSum = 0, FAllSquares = 0;   // every present row's value less FShift, for the spread
    double FShift = 0;
    int FNumbers = 0, FNonNumbers = 0;     // present rows that are numbers, and that are not
    std::optional<double> FFirst;          // the first row's value, where an extreme starts
    // Qt's hash: a power of two of buckets, no division at each look-up.
    QHash<double, int> FValueRows;     // counted rows per value, for an extreme
    std::set<double> FDistinctValues;   // the values held by FValueRows, in order
    // The standard library's hash of the text's units: about half of Qt's for a cell's short text.
    struct TTextHash {
        std::size_t operator()(const QString& Text) const
        {
            return std::hash<std::u16string_view>()(
                std::u16string_view(reinterpret_cast<const char16_t*>(Text.constData()), std::size_t(Text.size())));
        }
    };
    // Present rows per case-folded text, for distinct texts (some perhaps none); its counts stay where they are
    // while texts come.
    std::unordered_map<QString, int, TTextHash> FTexts;
    int FLiveTexts = 0;   // the texts of FTexts that some row holds
    const QString* FMemoKey = nullptr;   // the last text counted, and its count in FTexts
    int* FMemoRows = nullptr;
    const void* FMemoOwner = nullptr;   // a moved column, or one whose texts went, looks them up again
    std::unordered_map<qint64, int> FIntegerTexts;   // the same for texts that spell an integer as it prints
    int FLiveIntegers = 0;
};

// "<#n>" becomes Cell(n) for 0 <= n < ColCount and empty text otherwise; a tag whose inside is no number is
// dropped; a "<#" with no ">" after it is copied as it stands with the rest.
QString ExpandFooterTemplate(const QString& Template, int ColCount, const std::function<QString(int Col)>& Cell);
