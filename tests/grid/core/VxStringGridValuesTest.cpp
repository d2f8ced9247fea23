/*
 * Writes cell values through one accessor and reads them back through another, covering typed
 * values, fills, headers, merging, checking, auto-size and the text shown on top of the stored
 * one. Cells and the typed accessors beside it take display rows and work on display text, while
 * the All forms take real rows and AllGridCells gives the stored text, so many tests compare the
 * two for one cell. Hiding rows makes both numberings differ, and hooks, links or group counts
 * make both texts differ. The grids here are never shown, so no test depends on focus or an active
 * window.
 */
#include "grid/model/GridGrouping.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/CellChecker.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "support/QStringPrinter.h"
#include <QFontMetrics>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct IntCase {
    const char* text;
    bool valid;
    // Compared only when valid is true; a refused text has to throw instead.
    int value;
};
// An empty text and a lone minus count as 0, and both $ and 0x introduce hexadecimal, so $1F is 1
// * 16 + 15 = 31. The last text is refused because it exceeds the largest 32-bit int, 2147483647.
const IntCase kIntCases[] = {
    {" 42 ", true, 42}, {"", true, 0},       {"-", true, 0},       {"<b>7</b>", true, 7}, {"-13", true, -13},
    {"$1F", true, 31},  {"0x10", true, 16},  {"12ab", false, 0},   {"4 2", false, 0},     {"99999999999", false, 0},
};
} // namespace

TEST(VxStringGridValues, IntegersReadFromTheStrippedTrimmedText)
{
    TVxStringGrid g;
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(c.text);
        g.SetCells(1, 1, QString::fromLatin1(c.text));
        if (c.valid)
            EXPECT_EQ(g.Ints(1, 1), c.value);
        else
            EXPECT_THROW(g.Ints(1, 1), EVxGridError);
    }
    g.SetCells(1, 1, "<b>7</b>");
    EXPECT_THROW(g.AllInts(1, 1), EVxGridError) << "the real-row form keeps the tags";
    g.SetInts(2, 2, -5);
    EXPECT_EQ(g.Cells(2, 2), "-5");
}

TEST(VxStringGridValues, FloatsDatesAndTimes)
{
    TVxStringGrid g;
    // Taken from the program's settings, so the expected texts hold whether the decimal separator
    // is a point or a comma.
    const QString sep = DecimalSeparatorChar();
    g.SetFloats(1, 1, 3.14159);
    EXPECT_EQ(g.Cells(1, 1), "3" + sep + "14");
    // The number survives only as the formatted text, so the digits past the second decimal are
    // lost.
    EXPECT_DOUBLE_EQ(g.Floats(1, 1), 3.14);
    // Parentheses mean a negative number and thousand separators are skipped, so (1,234.50) reads
    // as -1234.5.
    g.SetCells(1, 2, "(" + QString("1") + ThousandSeparatorChar() + "234" + sep + "50)");
    EXPECT_DOUBLE_EQ(g.Floats(1, 2), -1234.5);
    g.SetCells(1, 3, "");
    EXPECT_DOUBLE_EQ(g.Floats(1, 3), 0);
    g.SetCells(1, 3, "abc");
    EXPECT_DOUBLE_EQ(g.Floats(1, 3), 0) << "no number in the text";
    // A text without a number reads as 0, but one that starts as a number and goes wrong, here by
    // a second separator, throws.
    g.SetCells(1, 3, "1" + sep + "2" + sep + "3");
    EXPECT_THROW(g.Floats(1, 3), EVxGridError);

    g.SetShowNullDates(false);
    // Some text has to be there first, or the empty result would not prove that writing date 0
    // cleared the cell.
    g.SetCells(2, 1, "x");
    g.SetDates(2, 1, 0);
    EXPECT_EQ(g.Cells(2, 1), "");
    const TDateTime day = 45000;   // a whole day: the date part only
    g.SetDates(2, 1, day);
    EXPECT_DOUBLE_EQ(g.Dates(2, 1), day);
    // The fraction of a TDateTime is the part of the day, so 0.5 is noon.
    g.SetTimes(2, 2, 0.5);
    EXPECT_DOUBLE_EQ(g.Times(2, 2), 0.5);
    g.SetCells(2, 3, "no date");
    EXPECT_THROW(g.Dates(2, 3), EConvertError);
    EXPECT_THROW(g.Times(2, 3), EConvertError);

    // The value lives in the cell's own markup: the ID picks the control and its VALUE is read or
    // replaced. An unknown ID leaves the text as it was.
    g.SetCells(3, 1, "Name <CONTROL TYPE=\"EDIT\" ID=\"ed\" VALUE=\"old\" WIDTH=\"40\">");
    EXPECT_EQ(g.ControlValues(3, 1, "ed"), "old");
    g.SetCtrlVal(3, 1, "ed", "new");
    EXPECT_EQ(g.ControlValues(3, 1, "ed"), "new");
    const QString before = g.Cells(3, 1);
    g.SetCtrlVal(3, 1, "none", "x");
    EXPECT_EQ(g.Cells(3, 1), before);
}

// Each pair writes and reads the same row: display rows for the plain accessors, real rows for the All forms and
// the check-box state. With real row 3 hidden, display row 3 is real row 4.
struct RowPairCase {
    const char* name;
    bool realRow;
    std::function<void(TVxStringGrid&, int)> write;
    // Gives the value as text, so accessors of different types can share one table.
    std::function<QString(TVxStringGrid&, int)> read;
    QString expected;
};

TEST(VxStringGridValues, EveryAccessorPairReadsTheRowItWrote)
{
    const RowPairCase cases[] = {
        {"Ints", false, [](TVxStringGrid& g, int r) { g.SetInts(1, r, 7); },
         [](TVxStringGrid& g, int r) { return QString::number(g.Ints(1, r)); }, "7"},
        {"AllInts", true, [](TVxStringGrid& g, int r) { g.SetAllInts(1, r, 8); },
         [](TVxStringGrid& g, int r) { return QString::number(g.AllInts(1, r)); }, "8"},
        {"Floats", false, [](TVxStringGrid& g, int r) { g.SetFloats(1, r, 2.5); },
         [](TVxStringGrid& g, int r) { return QString::number(g.Floats(1, r)); }, "2.5"},
        {"AllFloats", true, [](TVxStringGrid& g, int r) { g.SetAllFloats(1, r, 4.5); },
         [](TVxStringGrid& g, int r) { return QString::number(g.AllFloats(1, r)); }, "4.5"},
        {"Dates", false, [](TVxStringGrid& g, int r) { g.SetDates(1, r, 45000); },
         [](TVxStringGrid& g, int r) { return QString::number(g.Dates(1, r)); }, "45000"},
        {"AllCells", true, [](TVxStringGrid& g, int r) { g.SetAllCells(1, r, "x"); },
         [](TVxStringGrid& g, int r) { return g.AllCells(1, r); }, "x"},
        {"CheckBoxState", true, [](TVxStringGrid& g, int r) { g.SetCheckBoxState(1, r, true); },
         [](TVxStringGrid& g, int r) {
             bool state = false;
             return g.GetCheckBoxState(1, r, state) && state ? QString("checked") : QString("not");
         },
         "checked"},
    };
    for (const RowPairCase& c : cases) {
        SCOPED_TRACE(c.name);
        TVxStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(8);
        // The boxes are tied to the cell text. The CheckBoxState case needs that, because the
        // check below expects the written row's text to change.
        g.AddCheckBoxColumn(1, false, true);
        for (int r = 1; r < 8; ++r)
            g.SetCells(1, r, QString("r%1").arg(r));
        g.HideRow(3);
        c.write(g, 3);
        EXPECT_EQ(c.read(g, 3), c.expected);
        // The record written is the one read; its neighbour keeps its text.
        const int written = c.realRow ? 3 : 4;
        const int other = c.realRow ? 4 : 3;
        EXPECT_NE(g.AllCells(1, written), QString("r%1").arg(written));
        EXPECT_EQ(g.AllCells(1, other), QString("r%1").arg(other));
    }
}

TEST(VxStringGridValues, FillsAndAFormatOfOtherValuesIsRefused)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    int loaded = 0;
    // Adds up the CellsLoaded calls in the caller's variable, which must outlive the grid. A whole
    // fill is expected to call it once, not once per cell.
    struct Counting : TVxStringGrid {
        int* count;
        explicit Counting(int* c) : count(c) {}
        void CellsLoaded() override { ++*count; }
    } counted(&loaded);
    counted.SetColCount(3);
    counted.SetRowCount(3);
    counted.LinearFill(false);
    EXPECT_EQ(counted.Cells(1, 1), "1:1");
    EXPECT_EQ(counted.Cells(2, 2), "2:2");
    EXPECT_EQ(counted.Cells(0, 0), "") << "fixed cells stay without DoFixed";
    EXPECT_EQ(loaded, 1);

    // The format receives the column first and the row second, so cell (2, 1) becomes c2 r01.
    // Passing true fills the fixed cells as well.
    g.FormatFill(true, "c%d r%02d");
    EXPECT_EQ(g.Cells(0, 0), "c0 r00");
    EXPECT_EQ(g.Cells(2, 1), "c2 r01");
    // A format that names a text would read what is not there.
    EXPECT_THROW(g.FormatFill(true, "%s"), EConvertError);
    // Setting such a format is accepted; the error comes with the first write that uses it.
    g.SetFloatFormat("%s");
    EXPECT_THROW(g.SetFloats(1, 1, 1.5), EConvertError);
    // The bound is exclusive: 3 gives values from 0 to 2.
    g.RandomFill(false, 3);
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < 3; ++c)
            EXPECT_TRUE(QStringList({"0", "1", "2"}).contains(g.Cells(c, r)));
}

TEST(VxStringGridValues, DisplayTextShowsLinksAndGroupCountsWithoutStoringThem)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(8);
    g.SetCells(2, 1, "see www.example.com now");
    g.SetURLShowInText(true);
    EXPECT_EQ(g.Cells(2, 1), "see <a href=\"www.example.com\">www.example.com</a> now");
    EXPECT_EQ(g.AllGridCells(2, 1), "see www.example.com now");
    g.SetURLShowInText(false);
    EXPECT_EQ(g.Cells(2, 1), "see www.example.com now");

    // Each setting alone is seen by every reader, and the stored text comes back once it is off.
    g.SetCells(1, 2, "Group");
    // The node covers four rows, its own row 2 included, so the count shown is the 3 rows beneath
    // it.
    g.AddNode(2, 4);
    g.Grouping().SetShowGroupCount(true);
    EXPECT_EQ(g.Cells(1, 2), "Group (3)");
    EXPECT_EQ(g.CellsView(1, 2), "Group (3)");
    g.Grouping().SetGroupCountFormat(" [%d rows]");
    EXPECT_EQ(g.Cells(1, 2), "Group [3 rows]");
    EXPECT_EQ(g.AllGridCells(1, 2), "Group");
    g.Grouping().SetShowGroupCount(false);
    EXPECT_EQ(g.Cells(1, 2), "Group");
    TGrouping counted;
    counted.SetShowGroupCount(true);
    // Assign carries the count format along with the switch, so the text goes back from [3 rows]
    // to (3).
    g.Grouping().Assign(counted);
    EXPECT_EQ(g.CellsView(1, 2), "Group (3)");
    // Links and counts are both on while highlighting runs; otherwise the stored texts could not
    // show whether either leaked into them.
    g.SetURLShowInText(true);

    // Highlighting stores the cells' own texts, not the links and counts shown.
    g.HilightInGrid(false, false, "now");
    EXPECT_EQ(g.AllGridCells(2, 1), "see www.example.com <hi>now</hi>");
    EXPECT_EQ(g.AllGridCells(1, 2), "Group");
    g.UnHilightInGrid(false);
    EXPECT_EQ(g.AllGridCells(2, 1), "see www.example.com now");
}

// The All accessors take real rows: a hidden row is read and written where it is parked, a shown one at its
// display row, raw or through the display text.
TEST(VxStringGridValues, AllCellsAndAllGridCellsReachTheRealRowWithRowsHidden)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(8);
    for (int r = 1; r < 8; ++r)
        g.SetCells(1, r, QStringLiteral("r%1").arg(r));
    // Upper case marks display text and lower case stored text, so each reading below tells which
    // of the two it returned.
    g.OnGetDisplText = [](QObject*, int, int, QString& Value) { Value = Value.toUpper(); };
    g.HideRow(2);
    g.HideRow(5);
    // With rows 2 and 5 hidden, the display order is 1, 3, 4, 6, 7, so display row 4 is real row
    // 6.
    ASSERT_EQ(g.Cells(1, 4), "R6");
    for (int r = 1; r < 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.AllGridCells(1, r), QStringLiteral("r%1").arg(r));
        EXPECT_EQ(g.AllCells(1, r), QStringLiteral("R%1").arg(r));
    }
    g.SetAllGridCells(1, 5, "five");
    g.SetAllGridCells(2, 5, "wide");   // past the parked row's stored cells
    g.SetAllGridCells(1, 6, "six");
    // GetGridCell takes a display row but gives the stored text, so it finds the write to real row
    // 6 at row 4.
    EXPECT_EQ(g.GetGridCell(1, 4), "six");
    g.UnHideRowsAll();
    EXPECT_EQ(g.Cells(1, 5), "FIVE");
    EXPECT_EQ(g.Cells(2, 5), "WIDE");
    EXPECT_EQ(g.Cells(1, 6), "SIX");
    EXPECT_EQ(g.Cells(1, 2), "R2");
}

TEST(VxStringGridHeaders, HeaderListsFillTheFirstRowAndColumn)
{
    TVxStringGrid g;
    g.SetColCount(5);
    // Entry n goes to column n, the corner cell included, so the second entry lands in column 1. A
    // backslash followed by n in an entry becomes a carriage return in the cell.
    g.SetColumnHeaders({"A", "Two\\nlines", "C"});
    EXPECT_EQ(g.Cells(1, 0), "Two\rlines");
    g.SetCells(3, 0, "kept");
    g.ShowColumnHeaders();
    EXPECT_EQ(g.Cells(3, 0), "kept") << "columns past the entries keep their text";
    g.SetRowHeaders({"", "r1", "r2"});
    EXPECT_EQ(g.Cells(0, 2), "r2");

    TVxStringGrid none;
    // Without a fixed row, row 0 holds data, and the headers must not overwrite it.
    none.SetFixedRows(0);
    none.SetCells(1, 0, "data");
    none.SetColumnHeaders({"A", "B"});
    EXPECT_EQ(none.Cells(1, 0), "data");

    // Column indexes 0 to 511 are accepted here; one step outside at either end throws.
    EXPECT_THROW(g.PrintColWidth(512), EVxGridError);
    EXPECT_THROW(g.PrintColOffset(-1), EVxGridError);
    g.SetPrintColMetrics(511, 80, 7);
    EXPECT_EQ(g.PrintColWidth(511), 80);
    EXPECT_EQ(g.PrintColOffset(511), 7);

    QStringList items{"x"};
    g.SetLookupItems(&items);
    // Null does not clear the list: the items set before stay.
    g.SetLookupItems(nullptr);
    EXPECT_EQ(g.LookupItems(), items);
}

TEST(VxStringGridHeaders, ListedColumnsMergeAnewWhenTheListChanges)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(5);
    for (int r = 1; r < 5; ++r)
        g.SetCells(1, r, r < 4 ? "same" : "other");
    g.MergedColumns().Add(1);
    EXPECT_TRUE(g.IsMergedCell(1, 1));
    // The span counts the cells beyond the first, so three equal rows give 2.
    EXPECT_EQ(g.CellSpan(1, 1).Y, 2);
    // Delete takes a position in the list, not a column number, and the change alone undoes the
    // merge.
    g.MergedColumns().Delete(0);
    EXPECT_FALSE(g.IsMergedCell(1, 1));
}

namespace {
// Notes the texts in the order they arrive and marks those that contain "bad". Correct trims, so a
// correction that reached a cell would be visible there.
class Checker : public ZEvuZudedoZadaRudiv {
public:
    QStringList seen;
    int starts = 0;
    int stops = 0;
    QString Correct(int, int, const QString& s) override { return s.trimmed(); }
    QString MarkError(int, int, const QString& s) override
    {
        seen << s;
        return s.contains("bad") ? "<e>" + s + "</e>" : s;
    }
    void StartCheck() override { ++starts; }
    void StopCheck() override { ++stops; }
};
} // namespace

TEST(VxStringGridHeaders, CheckerSeesUnmarkedTextsAndChecksEveryCell)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    EXPECT_TRUE(g.CheckGrid(false)) << "no checker";
    Checker checker;
    checker.SetUseCorrect(true);
    checker.SetUseMarkError(true);
    g.SetCellChecker(&checker);
    g.SetCells(1, 1, "<e>bad</e> one");
    g.SetCells(2, 1, "fine");
    g.SetCells(1, 2, " padded ");
    g.SetCells(2, 2, "bad two");
    EXPECT_FALSE(g.CheckGrid(false));
    // The cells come row by row without the fixed ones, with old error marks already taken out,
    // and the check goes on after the first bad cell.
    EXPECT_EQ(checker.seen, QStringList({"bad one", "fine", " padded ", "bad two"}));
    EXPECT_EQ(g.Cells(1, 1), "<e>bad one</e>") << "the marked text wins over the correction";
    // MarkError received the untrimmed text and returned it unchanged, and that result is what the
    // cell keeps.
    EXPECT_EQ(g.Cells(1, 2), " padded ");
    EXPECT_EQ(checker.starts, 1);
    EXPECT_EQ(checker.stops, 1);
    g.SetCells(1, 1, "ok");
    EXPECT_TRUE(g.CheckCell(1, 1));
}

// Auto-size measures with the font the cell is painted with, its own font properties included.
TEST(VxStringGridValues, AutoSizeMeasuresWithTheCellsPaintedFont)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(2);
    g.SetCells(1, 1, "Measured text");
    g.SetCells(2, 1, "Measured text");
    TFont big = g.Font();
    big.SetSize(g.Font().Size() * 3);
    g.SetFonts(2, 1, big);
    g.AutoSizeCol(1, 0);
    g.AutoSizeCol(2, 0);
    // The bounds come from Qt's metrics without any padding, so a column may be wider than its
    // text. Column 1 must still stay below the large width, which proves that the big font of its
    // neighbour was not used for it.
    const int plain = QFontMetrics(g.Font().toQFont()).horizontalAdvance("Measured text");
    const int large = QFontMetrics(big.toQFont()).horizontalAdvance("Measured text");
    EXPECT_GE(g.ColWidths(1), plain);
    EXPECT_LT(g.ColWidths(1), large);
    EXPECT_GE(g.ColWidths(2), large);
}

// The in-place reader the grid's filter and find use gives what Cells gives: stored cells, cells of a merged
// range, cells a display hook rewrites, and rows shown after some were hidden.
TEST(VxStringGridValues, CellsViewGivesWhatCellsGives)
{
    enum class TSetUp { Stored, Merged, Hooked, Hidden };
    const struct { TSetUp setUp; int c, r; const char* shown; } cases[] = {
        {TSetUp::Stored, 2, 3, "c2r3"},
        {TSetUp::Merged, 2, 2, "c1r1"},         // inside the range from (1, 1)
        {TSetUp::Hooked, 2, 3, "shown c2r3"},
        {TSetUp::Hidden, 1, 2, "c1r3"},         // row 2 hidden: row 3 moved up
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        TVxStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(6);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 6; ++r)
                g.SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        if (k.setUp == TSetUp::Merged)
            g.MergeCells(1, 1, 2, 2);
        if (k.setUp == TSetUp::Hooked)
            g.OnGetDisplText = [](QObject*, int ACol, int, QString& Value) {
                if (ACol == 2)
                    Value = QStringLiteral("shown ") + Value;
            };
        if (k.setUp == TSetUp::Hidden)
            g.HideRow(2);
        // Runs from one before the first to one past the last column and row, so both readers must
        // also agree on indexes outside the grid.
        for (int c = -1; c <= 4; ++c)
            for (int r = -1; r <= 6; ++r) {
                SCOPED_TRACE(QStringLiteral("%1,%2").arg(c).arg(r).toStdString());
                const QString expected = g.Cells(c, r);
                EXPECT_EQ(g.CellsView(c, r), expected);
            }
        // A fixed text catches the case where both readers are wrong in the same way.
        EXPECT_EQ(g.CellsView(k.c, k.r), QString::fromLatin1(k.shown));
    }
}

// The formatted text is read in place; a float-format event that rewrites the very cell must not pull the text
// from under the formatting (the sanitizer sees a read of the text the write freed).
TEST(VxStringGridValues, AFloatFormatEventThatRewritesItsCellFormatsTheTextReadBefore)
{
    TVxStringGrid g;
    const QString sep = DecimalSeparatorChar();
    g.SetCells(1, 1, "2" + sep + "5");
    g.OnGetFloatFormat = [&g](QObject*, int ACol, int ARow, bool& isFloat, QString& format) {
        g.SetCells(ACol, ARow, QStringLiteral("rewritten"));
        isFloat = true;
        format = QStringLiteral("%.3f");
    };
    // The text 2.5 was read before the event replaced it, so the result is 2.5 with three
    // decimals, while the cell itself keeps the event's text.
    EXPECT_EQ(g.GetFormattedCell(1, 1), "2" + sep + "500");
    EXPECT_EQ(g.Cells(1, 1), "rewritten");
}
