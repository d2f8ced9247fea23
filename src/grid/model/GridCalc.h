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

// A floating footer column's value kept through the changes of its cells at the cost of each change: a sum or an
// average by difference, a minimum or a maximum in an ordered multiset of the counted values beside the first row's
// value (where the reading starts), a count of distinct texts as a count per text, a standard deviation by the sums
// of the values and of their squares. The rows and kind it was read for are kept, so that a change under others
// reads it whole.
class TFooterColumn {
public:
    // The column read whole, as FooterCalcValue reads it.
    std::optional<double> Read(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FixedRows, int RowCount,
                               int Hidden);
    // Whether the column was read for this kind over these rows.
    bool Holds(TColumnCalcType Kind, int FixedRows, int RowCount, int Hidden) const;
    // Whether a change of one cell changes one value read (a count of distinct texts and a spread read every row
    // as it shows: not so where a range shows its text in other rows, or hooks change it).
    static bool FollowsChanges(TColumnCalcType Kind);
    // Row's text went from OldText to NewText, as numbers Old and New (none: not a number); Row stands in the rows
    // read, Counted as the source counts it. Source is made only where the column is read again.
    std::optional<double> Changed(const std::function<TCalcSource()>& Source, int Row, bool Counted,
                                  const QString& OldText, const QString& NewText, std::optional<double> Old,
                                  std::optional<double> New);
    // Rows traded places: an extreme starts from another first row's value, read at the next change or by
    // ReadFirst. Whether the kind starts from it.
    bool FirstMayHaveMoved();
    // The first row's value read again: the new value where it changed the result.
    std::optional<double> ReadFirst(const TCalcSource& Source);
    std::optional<double> Value() const { return FValue; }

private:
    std::optional<double> Current() const;
    void Count(const QString& Text, int Step);

    TColumnCalcType FKind = TColumnCalcType::acNONE;
    int FCol = 0, FFixedRows = 0, FRowCount = 0, FHidden = 0;
    double FSum = 0;                       // the counted values
    double FAllSum = 0, FAllSquares = 0;   // every row's value less FShift, for the spread
    double FShift = 0;
    int FNonNumbers = 0;                   // rows that are no number, for the spread
    std::optional<double> FFirst;          // the first row's value, where an extreme starts
    bool FFirstMoved = false;              // the rows traded places since FFirst was read
    std::multiset<double> FValues;         // the counted values, for an extreme
    QHash<QString, int> FTexts;   // rows per case-folded text, for distinct texts
    std::optional<double> FValue;
};

// "<#n>" becomes Cell(n) for 0 <= n < ColCount and empty text otherwise; a tag whose inside is no number is
// dropped; a "<#" with no ">" after it is copied as it stands with the rest.
QString ExpandFooterTemplate(const QString& Template, int ColCount, const std::function<QString(int Col)>& Cell);
