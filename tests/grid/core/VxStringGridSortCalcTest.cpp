#include "grid/core/FloatingFooter.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/core/RowSorter.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {
// One fixed row and column 0 as a row label; the data rows as given.
void Fill(TVxStringGrid& g, const std::vector<QStringList>& rows)
{
    g.SetColCount(int(rows[0].size()));
    g.SetRowCount(int(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.SetCells(c, int(r) + 1, rows[r][c]);
}

QStringList Column(TVxStringGrid& g, int c)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        out << g.Cells(c, r);
    return out;
}
} // namespace

TEST(VxStringGridSort, TwoColumnsWithMixedFormatsMoveWholeRows)
{
    auto locale = DotDecimals();
    TVxStringGrid g;
    g.SetFixedCols(0);
    Fill(g, {{"b", "10", "r1"}, {"a", "9", "r2"}, {"b", "9.5", "r3"}, {"a", "10", "r4"}, {"", "1", "r5"}});
    g.SetColors(2, 3, 0x123456);   // row r3's cell properties travel with it
    g.SetRowHeights(3, 40);
    g.SortIndexes().AddIndex(0, true);
    g.SortIndexes().AddIndex(1, false);   // numbers, descending, inside equal texts
    g.QSortIndexed();
    EXPECT_EQ(Column(g, 2), (QStringList{"r5", "r4", "r2", "r1", "r3"}));
    EXPECT_EQ(g.Colors(2, 5), TColor(0x123456));
    EXPECT_EQ(g.RowHeights(5), 40);
    EXPECT_EQ(g.Colors(2, 3), clNone);

    g.SortIndexes().Clear();
    EXPECT_THROW(g.QSortIndexed(), EVxGridError);
}

TEST(VxStringGridSort, QUnSortRestoresTheOrderBeforeTwoSorts)
{
    auto locale = DotDecimals();
    TVxStringGrid g;
    Fill(g, {{"x", "3", "c"}, {"y", "1", "a"}, {"z", "2", "b"}, {"w", "2", "d"}});
    const QStringList before = Column(g, 0);
    g.Sort(1, TSortDirection::sdAscending);
    EXPECT_EQ(Column(g, 0), (QStringList{"y", "z", "w", "x"}));
    g.Sort(2, TSortDirection::sdDescending);
    EXPECT_EQ(Column(g, 0), (QStringList{"w", "x", "z", "y"}));
    g.QUnSort();
    EXPECT_EQ(Column(g, 0), before);
    for (int r = 0; r < g.RowCount(); ++r)
        EXPECT_EQ(g.SortRowXRef().Items(r), r);
}

TEST(VxStringGridSort, OptionsThatKeepCellsInPlace)
{
    auto locale = DotDecimals();
    TVxStringGrid g;   // one fixed column
    Fill(g, {{"1", "c", "z"}, {"2", "a", "y"}, {"3", "b", "x"}});
    g.SortSettings().SetNormalCellsOnly(true);
    g.Sort(1, TSortDirection::sdAscending);
    EXPECT_EQ(Column(g, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(g, 2), (QStringList{"y", "x", "z"}));

    g.SortSettings().SetSingleColumn(true);
    g.Sort(2, TSortDirection::sdAscending);
    EXPECT_EQ(Column(g, 1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Column(g, 2), (QStringList{"x", "y", "z"}));

    g.SortSettings().SetColumn(-1);
    g.SortSettings().SetSingleColumn(false);
    g.QSort();   // no column: nothing moves
    EXPECT_EQ(Column(g, 2), (QStringList{"x", "y", "z"}));
}

TEST(VxStringGridSort, CurrentRowFollowsItsContentsOrStays)
{
    TVxStringGrid g;
    Fill(g, {{"", "c"}, {"", "a"}, {"", "b"}});
    g.SetRow(1);
    std::vector<std::pair<int, int>> updates;
    g.OnRowUpdate = [&](QObject*, int o, int n) { updates.push_back({o, n}); };
    g.Sort(1, TSortDirection::sdAscending);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 1}}));

    g.Navigation().SetMoveRowOnSort(true);
    g.Sort(1, TSortDirection::sdDescending);   // "a" goes from row 1 to row 3
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(1, g.Row()), "a");
    EXPECT_EQ(updates.size(), 1u);
}

TEST(VxStringGridSort, SettingsTextFormSortsTheGrid)
{
    auto locale = DotDecimals();
    TVxStringGrid g;
    Fill(g, {{"", "2"}, {"", "10"}, {"", "1"}});
    g.SortSettings().LoadFromString("d1");
    EXPECT_EQ(Column(g, 1), (QStringList{"10", "2", "1"}));
    EXPECT_EQ(g.SortSettings().SaveToString(), "d1");
    EXPECT_THROW(g.SortSettings().LoadFromString("x"), std::exception);
    EXPECT_EQ(g.SortSettings().SaveToString(), "d1");
}

TEST(VxStringGridFooter, FooterRowStaysLastThroughSortingAndRowInsertion)
{
    auto locale = DotDecimals();
    TVxStringGrid g;
    Fill(g, {{"", "3"}, {"", "1"}, {"", "2"}, {"", ""}});
    g.FloatingFooter().SetVisible(true);
    EXPECT_EQ(g.FixedFooters(), 1);
    g.FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
    EXPECT_EQ(g.Cells(1, 4), "6.00");
    g.Sort(1, TSortDirection::sdDescending);
    EXPECT_EQ(Column(g, 1), (QStringList{"3", "2", "1", "6.00"}));

    g.SetRowCount(g.RowCount() + 2);
    EXPECT_EQ(g.Cells(1, g.RowCount() - 1), "6.00");
    EXPECT_EQ(g.Cells(1, g.RowCount() - 2), "");
    EXPECT_EQ(g.FloatingFooter().ColumnCalc(1), TColumnCalcType::acSUM);
    g.SetCells(1, 4, "4");
    g.CalcFooter(-1);
    EXPECT_EQ(g.Cells(1, g.RowCount() - 1), "10.00");

    g.FloatingFooter().SetColumnCalc(1, TColumnCalcType::acCOUNT);
    EXPECT_EQ(g.Cells(1, g.RowCount() - 1), "5");

    g.FloatingFooter().SetFooterStyle(TFooterStyle::fsColumnPreview);
    EXPECT_EQ(g.FixedFooters(), 1);   // only showing or hiding the footer changes it
    g.FloatingFooter().SetVisible(false);
    EXPECT_EQ(g.FixedFooters(), 0);
}

// The footer row (its label, its sums and the calculation kinds its cells keep) stays the last row through every
// change of rows: rows come and go before it, it moves as a record, and no move is reported or passed on to a
// synchronised grid.
TEST(VxStringGridFooter, FooterRowStaysLastThroughEveryChangeOfRows)
{
    auto locale = DotDecimals();
    struct Step {
        const char* name;
        std::function<void(TVxStringGrid&)> change;
        int rows;   // shown afterwards, footer included
    };
    const std::vector<Step> steps = {
        {"InsertRows", [](TVxStringGrid& g) { g.InsertRows(2, 2); }, 8},
        {"AddRow", [](TVxStringGrid& g) { g.AddRow(); }, 7},
        {"InsertRows at RowCount", [](TVxStringGrid& g) { g.InsertRows(g.RowCount(), 1); }, 7},
        {"RemoveLastFilter", [](TVxStringGrid& g) {
             TFilterData* item = g.Filter().Add();
             item->Column = 1;
             item->Condition = "<3";
             g.ApplyFilter();
             EXPECT_EQ(g.RowCount(), 4);
             g.RemoveLastFilter();
         }, 6},
        {"RemoveAllFilters", [](TVxStringGrid& g) {
             TFilterData* item = g.Filter().Add();
             item->Column = 1;
             item->Condition = "1";
             g.ApplyFilter();
             g.RemoveAllFilters();
         }, 6},
        {"UnHideRowsAll", [](TVxStringGrid& g) {
             g.HideRows(1, 2);
             g.UnHideRowsAll();
         }, 6},
        {"UnHideRow", [](TVxStringGrid& g) {
             g.HideRow(2);
             g.UnHideRow(2);
         }, 6},
        {"RowCount up", [](TVxStringGrid& g) { g.SetRowCount(8); }, 8},
        {"RowCount down", [](TVxStringGrid& g) { g.SetRowCount(3); }, 3},
        {"RowCount to the fixed row", [](TVxStringGrid& g) { g.SetRowCount(2); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        TVxStringGrid g;
        Fill(g, {{"", "1"}, {"", "2"}, {"", "3"}, {"", "4"}, {"Total", ""}});   // the last row is the footer's
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
        ASSERT_EQ(g.Cells(1, 5), "10.00");
        TStringGrid other;
        other.SetRowCount(10);
        for (int r = 0; r < 10; ++r)
            other.SetCells(0, r, QStringLiteral("b%1").arg(r));
        g.SyncGrid().SetGrid(&other);
        g.SyncGrid().SetMoveRow(true);
        std::vector<std::pair<int, int>> moves;
        g.OnRowMoved = [&moves](QObject*, int From, int To) { moves.emplace_back(From, To); };

        step.change(g);
        ASSERT_EQ(g.RowCount(), step.rows);
        const int last = g.RowCount() - 1;
        EXPECT_EQ(g.Cells(0, last), "Total");
        EXPECT_EQ(g.FloatingFooter().ColumnCalc(1), TColumnCalcType::acSUM);
        for (int r = 1; r < last; ++r)
            EXPECT_NE(g.Cells(0, r), "Total") << "row " << r;
        g.CalcFooter(-1);
        double sum = 0;
        for (int r = g.FixedRows(); r < last; ++r)
            sum += g.Cells(1, r).toDouble();
        EXPECT_EQ(g.Cells(1, last), QString::number(sum, 'f', 2));
        EXPECT_TRUE(moves.empty());
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(other.Cells(0, r), QStringLiteral("b%1").arg(r));
        EXPECT_EQ(CheckConsistency(g), QString());
    }
}

// Rows taken away before the footer keep their cells past the count, as the toolkit keeps them, and come back
// when the count grows again.
TEST(VxStringGridFooter, RowsLoweredAndRaisedAgainUnderTheFooterComeBack)
{
    TVxStringGrid g;
    Fill(g, {{"", "1"}, {"", "2"}, {"", "3"}, {"Total", ""}});
    g.FloatingFooter().SetVisible(true);
    g.SetRowCount(3);
    EXPECT_EQ(Column(g, 1), (QStringList{"1", ""}));
    EXPECT_EQ(g.Cells(0, 2), "Total");
    g.SetRowCount(5);
    EXPECT_EQ(Column(g, 1), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(g.Cells(0, 4), "Total");
}

TEST(VxStringGridCalc, AggregatesOnASmallTable)
{
    auto locale = DotDecimals();
    TVxStringGrid g;
    Fill(g, {{"", "1", "5", "a"}, {"", "x", "3", "A"}, {"", "2.5", "x", "b"}, {"", "", "4", ""}});
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 3.5);
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, -1, -1), 3.5 / 4);
    EXPECT_DOUBLE_EQ(g.ColumnMin(2, -1, -1), 3);
    EXPECT_DOUBLE_EQ(g.ColumnMax(2, -1, -1), 5);
    EXPECT_THROW(g.ColumnMin(1, 2, 4), EVxGridError);
    EXPECT_THROW(g.ColumnStdDev(1, -1, -1), EVxGridError);
    EXPECT_DOUBLE_EQ(g.ColumnStdDev(2, 1, 2), 1);
    EXPECT_EQ(g.ColumnDistinct(3, -1, -1), 3);
    EXPECT_DOUBLE_EQ(g.RowSum(1, 1, 2), 6);
    EXPECT_DOUBLE_EQ(g.RowMax(3, 1, 3), 2.5);
    // A range past the grid is clipped to its rows and columns.
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -5, INT_MAX), 3.5);
    EXPECT_DOUBLE_EQ(g.ColumnMax(2, 1, INT_MAX), 5);
    EXPECT_EQ(g.ColumnDistinct(3, 1, INT_MAX), 3);
    EXPECT_DOUBLE_EQ(g.RowSum(4, -3, INT_MAX), 4);

    // Empty ranges.
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 3, 2), 0);
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, 3, 2), 0);
    EXPECT_DOUBLE_EQ(g.ColumnStdDev(1, 3, 2), 0);
    EXPECT_DOUBLE_EQ(g.RowAvg(1, 2, 1), 0);
    EXPECT_DOUBLE_EQ(g.RowMin(1, 2, 1), 5);   // an empty range answers its starting cell

    double seen = -1;
    g.OnColumnCalc = [&](QObject*, int c, int from, int to, double& res) { seen = c; res = from + to; };
    EXPECT_DOUBLE_EQ(g.ColumnCustomCalc(2, 1, 3), 4);
    EXPECT_EQ(seen, 2);
    EXPECT_DOUBLE_EQ(g.DoGroupCalc(2, 1, 3), 0);
}

TEST(VxStringGridCalc, FooterTemplateOverTheCurrentRow)
{
    TVxStringGrid g;
    Fill(g, {{"7", "x", "3.50"}});
    g.SetRow(1);
    EXPECT_EQ(g.ExpandFooterTemplate("ID <#0> costs <#2> EUR"), "ID 7 costs 3.50 EUR");
    EXPECT_EQ(g.ExpandFooterTemplate("a<#9>b<#z>c"), "abc");
    EXPECT_EQ(g.ExpandFooterTemplate("ID <#0> and <#2"), "ID 7 and <#2");
}

struct MoveRowsCase { int from, to, count; const char* order; };
const MoveRowsCase kMoveRows[] = {
    {2, 8, 3, "0,1,5,6,7,2,3,4,8,9"},
    {2, 5, 3, "0,1,5,6,7,2,3,4,8,9"},   // to the row after the block: the shortened grid's row 5
    {6, 1, 2, "0,6,7,1,2,3,4,5,8,9"},
    {3, 3, 2, "0,1,2,3,4,5,6,7,8,9"},
    {3, 1, 0, "0,1,2,3,4,5,6,7,8,9"},
};

TEST(VxStringGridMove, MoveRowsTakesTheBlockOutAndPutsItBack)
{
    for (const auto& c : kMoveRows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.from).arg(c.to).arg(c.count).toStdString());
        TVxStringGrid g;
        g.SetRowCount(10);
        for (int r = 0; r < 10; ++r)
            g.SetCells(1, r, QString::number(r));
        g.MoveRows(c.from, c.to, c.count);
        QStringList got;
        for (int r = 0; r < 10; ++r)
            got << g.Cells(1, r);
        EXPECT_EQ(got.join(','), c.order);
    }
}

// A hidden row travels with the shown row above it: the block runs from FromIndex's real row up to the next shown
// row's, and lands before the real row of the shown row it is put before. Rows as real order, "h" for hidden.
struct MoveHiddenCase { std::vector<int> hidden; int from, to, count; const char* order; };
const MoveHiddenCase kMoveHidden[] = {
    {{3}, 2, 6, 2, "0,1,5,6,2,3h,4,7,8,9"},         // hidden inside the block, moved down
    {{4, 5}, 2, 1, 2, "0,2,3,4h,5h,1,6,7,8,9"},     // trailing after the block's last shown row, moved up
    {{2}, 2, 5, 2, "0,1,2h,5,3,4,6,7,8,9"},         // before the block: stays with the row above it
    {{2}, 5, 1, 1, "0,6,1,2h,3,4,5,7,8,9"},         // moved up over a hidden row, which stays with its row
    {{9}, 1, 9, 2, "0,3,4,5,6,7,8,9h,1,2"},         // past the end: after the last row's hidden one
    {{8, 9}, 6, 1, 2, "0,6,7,8h,9h,1,2,3,4,5"},     // the block's trailing hidden rows run to the end
    {{1, 2}, 3, 1, 1, "0,1h,2h,5,3,4,6,7,8,9"},     // the hidden rows after row 0 stay with it
};

TEST(VxStringGridMove, MoveRowsTakesHiddenRowsWithTheRowAbove)
{
    for (const auto& c : kMoveHidden) {
        SCOPED_TRACE(c.order);
        TVxStringGrid g;
        g.SetRowCount(10);
        for (int r = 0; r < 10; ++r) {
            g.SetCells(1, r, QString::number(r));
            g.SetRowHeights(r, 20 + r);
        }
        for (int r : c.hidden)
            g.HideRow(r);
        g.MoveRows(c.from, c.to, c.count);
        ASSERT_EQ(CheckConsistency(g), QString());
        QStringList got;
        for (int r = 0; r < g.TotalRowCount(); ++r)
            got << g.AllGridCells(1, r) + (g.IsHiddenRow(r) ? "h" : "");
        EXPECT_EQ(got.join(','), c.order);
        g.UnHideRowsAll();
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(g.RowHeights(r), 20 + g.Cells(1, r).toInt()) << "row " << r;
    }
}

TEST(VxStringGridMove, ColumnOrderFollowsMovesAndGrouping)
{
    TVxStringGrid g;
    g.SetColCount(6);
    for (int c = 0; c < 6; ++c)
        g.SetCells(c, 0, QStringLiteral("H%1").arg(c));
    EXPECT_EQ(g.ColumnAtPosition(3), 3);   // fills the order on first use

    g.MoveColumn(0, 2);
    EXPECT_EQ(g.Cells(2, 0), "H0");
    EXPECT_EQ(g.ColumnPosition(0), 2);
    EXPECT_EQ(g.ColumnAtPosition(2), 0);
    EXPECT_EQ(g.ColumnByHeader("H0"), 2);
    EXPECT_EQ(g.ColumnByHeader("none"), -1);
    g.MoveColumn(4, 1);
    g.ResetColumnOrder();
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.Cells(c, 0), QStringLiteral("H%1").arg(c));

    g.SetGroupColumn(2);
    EXPECT_EQ(g.ColumnPosition(3), 2);
    EXPECT_EQ(g.ColumnAtPosition(2), 3);
    g.SetGroupColumn(-1);
}

// By the methods or by the GroupColumn property's writes.
TEST(VxStringGridGroup, GroupThenUnGroupGivesTheGridBack)
{
    auto locale = DotDecimals();
    for (const bool bySetter : {false, true})
    for (bool summary : {false, true}) {
        SCOPED_TRACE(std::string(bySetter ? "GroupColumn" : "Group") + (summary ? ", summary" : ""));
        TVxStringGrid g;
        Fill(g, {{"", "r1", "A", "1"}, {"", "r2", "A", "2"}, {"", "r3", "B", "3"}, {"", "r4", "C", "4"},
                 {"", "r5", "C", "5"}});
        g.SetCells(2, 0, "Kind");
        g.SetAllColWidths(2, 77);
        g.SetColors(3, 4, 0x00FF00);
        g.Grouping().SetSummary(summary);
        if (bySetter)
            g.SetGroupColumn(2);
        else
            g.Group(2);
        EXPECT_EQ(g.GroupColumn(), 2);
        EXPECT_EQ(g.ColCount(), 3);
        if (!summary) {
            EXPECT_EQ(Column(g, 1), (QStringList{"A", "r1", "r2", "B", "r3", "C", "r4", "r5"}));
            EXPECT_EQ(g.GetNodeSpan(1), 3);
            EXPECT_EQ(g.GetNodeSpan(4), 2);
            EXPECT_EQ(g.GetNodeSpan(6), 3);
            EXPECT_EQ(g.GetParentRow(2), 1);
            g.GroupSum(2);
            EXPECT_EQ(Column(g, 2), (QStringList{"3.00", "1", "2", "3.00", "3", "9.00", "4", "5"}));
            EXPECT_DOUBLE_EQ(g.ColumnSum(2, -1, -1), 15);   // the header rows' totals are left out
        } else {
            EXPECT_EQ(Column(g, 1), (QStringList{"A", "r1", "r2", "", "B", "r3", "", "C", "r4", "r5", ""}));
            EXPECT_TRUE(g.IsSummary(4));
            g.GroupCount(2);
            EXPECT_EQ(g.Cells(2, 4), "2");
            EXPECT_EQ(g.Cells(2, 7), "1");
            EXPECT_EQ(g.Cells(2, 11), "2");
        }
        if (bySetter)
            g.SetGroupColumn(-1);
        else
            g.UnGroup();
        EXPECT_EQ(g.GroupColumn(), -1);
        EXPECT_EQ(g.ColCount(), 4);
        EXPECT_EQ(g.RowCount(), 6);
        EXPECT_EQ(Column(g, 1), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
        EXPECT_EQ(Column(g, 2), (QStringList{"A", "A", "B", "C", "C"}));
        EXPECT_EQ(Column(g, 3), (QStringList{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(g.Cells(2, 0), "Kind");
        EXPECT_EQ(g.AllColWidths(2), 77);
        EXPECT_EQ(g.Colors(3, 4), TColor(0x00FF00));
        EXPECT_FALSE(g.Nodes().HasNodes());
    }
}

// A sort on the shown texts must see what the display event makes of a cell, and a sort on the stored texts
// must not; the shown text is read from the store only while nothing rewrites it.
TEST(VxStringGridSort, ShownOrStoredTextsAsTheSettingsSay)
{
    struct TCase {
        bool DisplayEvent;
        bool OnShownTexts;
        QStringList Stored;   // column 0 after the sort
    };
    const TCase cases[] = {
        {false, true, {"1", "2", "3"}},
        {false, false, {"1", "2", "3"}},
        {true, true, {"3", "2", "1"}},   // shown as 7, 8, 9 from the bottom up
        {true, false, {"1", "2", "3"}},
    };
    for (const TCase& c : cases) {
        TVxStringGrid g;
        g.SetFixedCols(0);
        Fill(g, {{"2"}, {"3"}, {"1"}});
        if (c.DisplayEvent)
            g.OnGetDisplText = [](QObject*, int, int ARow, QString& Value) {
                if (ARow > 0)
                    Value = QString::number(10 - Value.toInt());
            };
        g.SortSettings().SetSortOnVirtualCells(c.OnShownTexts);
        g.Sort(0, TSortDirection::sdAscending);
        QStringList stored;
        for (int r = 1; r < g.RowCount(); ++r)
            stored << g.GetGridCell(0, r);
        EXPECT_EQ(stored, c.Stored) << "display event " << c.DisplayEvent << ", shown texts " << c.OnShownTexts;
    }
}

// A program call that recalculates the floating footer does not fail because a calculated column holds text: an
// unreadable cell is passed over by every kind that passes over, and a kind that cannot read its column leaves
// its footer cell as it stood; the filter is applied or removed all the same.
TEST(VxStringGridFooter, TextInACalculatedColumnFailsNoCallThatRecalculates)
{
    auto locale = DotDecimals();
    const struct {
        TColumnCalcType Kind;
        const char* Footer;   // the rows the filter hides counted, as by default
    } cases[] = {
        {TColumnCalcType::acSUM, "6.00"},
        {TColumnCalcType::acAVG, "1.50"},
        {TColumnCalcType::acCOUNT, "4"},
        {TColumnCalcType::acDISTINCT, "4.00"},
        // These read their first cell as a number: the footer cell stays as it stood.
        {TColumnCalcType::acMIN, "-"},
        {TColumnCalcType::acMAX, "-"},
        {TColumnCalcType::acSTDDEV, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        TVxStringGrid g;
        Fill(g, {{"x", "abc"}, {"y", "1"}, {"x", "3"}, {"x", "2"}, {"", "-"}});
        g.FloatingFooter().SetVisible(true);
        EXPECT_NO_THROW(g.FloatingFooter().SetColumnCalc(1, c.Kind));
        g.Filter().Clear();
        TFilterData* item = g.Filter().Add();
        item->Column = 0;
        item->Condition = "x";
        EXPECT_NO_THROW(g.SetFilterActive(true));
        EXPECT_TRUE(g.FilterActive());
        EXPECT_EQ(g.RowCount(), 5);
        EXPECT_EQ(g.Cells(1, g.RowCount() - 1), c.Footer);
        EXPECT_NO_THROW(g.SetFilterActive(false));
        EXPECT_FALSE(g.FilterActive());
        EXPECT_EQ(g.RowCount(), 6);
    }
}

// Every kind of footer calculation over a column of text, an empty one and a mixed one, through each program call
// that changes rows, the filter or the outline and so recalculates the footer: no call fails, and the footer holds
// what calculating it afresh over the same real rows gives, the footer cell as it stood where the kind cannot read
// its column.
TEST(VxStringGridFooter, EveryKindOverUnreadableColumnsAgreesWithAFreshCalculationAfterEveryCall)
{
    auto locale = DotDecimals();
    const std::vector<QStringList> columns = {
        {"abc", "x", "y", "z"}, {"", "", "", ""}, {"3", "abc", "", "1"}, {"3", "1", "2", "4"}};
    const QStringList labels = {"x", "y", "x", "x"};
    const struct {
        const char* Name;
        std::function<void(TVxStringGrid&)> Call;
    } calls[] = {
        {"SetFilterActive", [](TVxStringGrid& g) {
             g.Filter().Clear();
             TFilterData* item = g.Filter().Add();
             item->Column = 0;
             item->Condition = "x";
             g.SetFilterActive(true);
         }},
        {"SetFilterActive off", [](TVxStringGrid& g) {
             g.Filter().Clear();
             g.Filter().Add()->Condition = "x";
             g.SetFilterActive(true);
             g.SetFilterActive(false);
         }},
        {"SetRowCount up", [](TVxStringGrid& g) { g.SetRowCount(g.RowCount() + 1); }},
        {"SetRowCount down", [](TVxStringGrid& g) { g.SetRowCount(g.RowCount() - 1); }},
        // Rows inserted, removed or added are recalculated by the program's CellsChanged or CellsLoaded.
        {"CellsChanged", [](TVxStringGrid& g) {
             g.InsertRows(2, 1);
             g.SetCells(1, 2, "7");
             g.CellsChanged(TRect{1, 2, 1, 2});
         }},
        {"CellsLoaded", [](TVxStringGrid& g) {
             g.RemoveRows(1, 1);
             g.CellsLoaded();
         }},
        {"SwapRows", [](TVxStringGrid& g) { g.SwapRows(1, 3); }},
        {"SortByColumn", [](TVxStringGrid& g) { g.SortByColumn(1); }},
        {"HideRow", [](TVxStringGrid& g) { g.HideRow(2); }},
        {"UnHideRowsAll", [](TVxStringGrid& g) {
             g.HideRow(2);
             g.UnHideRowsAll();
         }},
        {"ContractNode", [](TVxStringGrid& g) {
             g.AddNode(1, 2);
             g.ContractNode(1);
         }},
        {"ExpandAll", [](TVxStringGrid& g) {
             g.AddNode(1, 2);
             g.ContractAll();
             g.ExpandAll();
         }},
    };
    const auto dataRows = [](TVxStringGrid& g) {
        std::vector<QStringList> rows;
        for (int r = g.FixedRows(); r < g.RowCount() - 1; ++r)
            rows.push_back({g.Cells(0, r), g.Cells(1, r)});
        return rows;
    };
    for (int k = int(TColumnCalcType::acNONE); k <= int(TColumnCalcType::acSTDDEV); ++k)
        for (const QStringList& column : columns)
            for (const auto& call : calls) {
                const auto kind = TColumnCalcType(k);
                SCOPED_TRACE(testing::Message() << "kind " << k << " over " << column.join(u'|').toStdString()
                                                << ", " << call.Name);
                std::vector<QStringList> rows;
                for (int r = 0; r < column.size(); ++r)
                    rows.push_back({labels[r], column[r]});
                rows.push_back({"", "-"});   // the footer row, its cell as it stood
                TVxStringGrid g;
                Fill(g, rows);
                g.FloatingFooter().SetVisible(true);
                ASSERT_NO_THROW(g.FloatingFooter().SetColumnCalc(1, kind));
                const std::vector<QStringList> before = dataRows(g);
                ASSERT_NO_THROW(call.Call(g));
                // The hidden rows are counted: the real rows are those before the call hid any.
                std::vector<QStringList> real = g.NumHiddenRows() > 0 ? before : dataRows(g);
                real.push_back({"", g.Cells(1, g.RowCount() - 1)});
                TVxStringGrid fresh;
                Fill(fresh, real);
                fresh.SetCells(1, fresh.RowCount() - 1, "-");
                fresh.FloatingFooter().SetVisible(true);
                ASSERT_NO_THROW(fresh.FloatingFooter().SetColumnCalc(1, kind));
                if (fresh.Cells(1, fresh.RowCount() - 1) != "-" || kind == TColumnCalcType::acNONE) {
                    EXPECT_EQ(g.Cells(1, g.RowCount() - 1), fresh.Cells(1, fresh.RowCount() - 1));
                }
            }
}
