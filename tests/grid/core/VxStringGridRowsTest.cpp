#include "RecordsFixture.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "grid/paint/ControlLook.h"
#include "support/QStringPrinter.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// A grid of 6 real columns and 10 rows whose every cell says its row: "r<row>", so a row that travels
// whole keeps one label across all its storage columns, hidden ones included.
struct LabelledGrid {
    TVxStringGrid g;
    explicit LabelledGrid(int rows = 10)
    {
        g.SetColCount(6);
        g.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 6; ++c)
                g.SetCells(c, r, QStringLiteral("r%1").arg(r));
    }
    // The label of each display row, or "mixed" when the storage columns disagree.
    QStringList Rows()
    {
        QStringList out;
        for (int r = 0; r < g.RowCount(); ++r) {
            QString label = g.Cells(0, r);
            for (int c = 1; c < g.AllColCount(); ++c)
                if (g.Cells(c, r) != label)
                    label = "mixed";
            out << (label.isEmpty() ? "-" : label);
        }
        return out;
    }
};

QStringList Labels(std::initializer_list<int> rows)
{
    QStringList out;
    for (int r : rows)
        out << (r < 0 ? QStringLiteral("-") : QStringLiteral("r%1").arg(r));
    return out;
}

} // namespace

TEST(GridIndexMapping, HiddenColumnsAsATable)
{
    TVxStringGrid g;
    g.SetColCount(6);
    g.HideColumn(1);
    g.HideColumn(3);
    ASSERT_EQ(g.ColCount(), 4);
    const std::pair<int, int> displayToReal[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {7, 0}, {600, 600}};
    for (auto [d, r] : displayToReal)
        EXPECT_EQ(g.RealColIndex(d), r) << d;
    const std::pair<int, int> realToDisplay[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {700, 700}};
    for (auto [r, d] : realToDisplay)
        EXPECT_EQ(g.DisplColIndex(r), d) << r;
    EXPECT_FALSE(g.IsHiddenColumn(512));
    g.HideColumn(512);
    EXPECT_EQ(g.NumHiddenColumns(), 2);
    EXPECT_EQ(g.TotalColCount(), 6);
}

TEST(GridIndexMapping, ColumnWidthComesBackAndTheLastShownColumnStays)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetColWidths(1, 33);
    g.HideColumn(1);
    EXPECT_EQ(g.ColWidths(1), g.DefaultColWidth());
    g.UnHideColumn(1);
    EXPECT_EQ(g.ColWidths(1), 33);
    g.HideColumns(0, 2);
    EXPECT_EQ(g.ColCount(), 1);   // the last shown column is never hidden
    g.UnHideColumnsAll();
    EXPECT_EQ(g.ColCount(), 3);
}

TEST(GridIndexMapping, HiddenRowsAndColumnsTogether)
{
    LabelledGrid t(12);
    TVxStringGrid& g = t.g;
    g.HideColumn(2);
    g.HideRows(2, 3);
    g.HideRow(9);
    ASSERT_EQ(g.RowCount(), 9);
    ASSERT_EQ(g.NumHiddenRows(), 3);
    EXPECT_EQ(g.TotalRowCount(), 12);
    const std::pair<int, int> displayToReal[] = {{0, 0}, {1, 1}, {2, 4}, {6, 8}, {7, 10}, {8, 11}, {-1, -1}};
    for (auto [d, r] : displayToReal) {
        EXPECT_EQ(g.RealRowIndex(d), r) << d;
        if (d >= 0) {
            EXPECT_EQ(g.Cells(0, d), QStringLiteral("r%1").arg(r)) << d;
        }
    }
    const std::pair<int, int> realToDisplay[] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {8, 6}, {9, 7}, {10, 7}, {11, 8}};
    for (auto [r, d] : realToDisplay)
        EXPECT_EQ(g.DisplRowIndex(r), d) << r;
    EXPECT_TRUE(g.IsHiddenRow(3));
    EXPECT_FALSE(g.IsHiddenRow(4));
    EXPECT_EQ(t.Rows(), Labels({0, 1, 4, 5, 6, 7, 8, 10, 11}));
    g.UnHideRowsAll();
    EXPECT_EQ(g.NumHiddenRows(), 0);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));   // hidden column cells came back too
}

TEST(GridIndexMapping, HidingARangeWithAHiddenRowInside)
{
    LabelledGrid t;
    TVxStringGrid& g = t.g;
    g.SetRowHeights(5, 40);
    g.HideRow(6);
    g.HideRows(5, 7);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2, 3, 4, 8, 9}));
    g.HideRows(5, 7);   // already hidden
    EXPECT_EQ(g.RowCount(), 7);
    g.UnHideRow(5);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2, 3, 4, 5, 8, 9}));
    EXPECT_EQ(g.RowHeights(5), 40);
    g.UnHideRows(6, 7);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Ranges reaching past the normal rows and columns hide only those; a group column past the grid does nothing.
TEST(GridIndexMapping, HideAndGroupRangesStayInsideTheNormalCells)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> act;
        QStringList rows;   // labels left, top to bottom
        int cols;           // ColCount left
    };
    const Case cases[] = {
        {"HideRows(-3, 100)", [](TVxStringGrid& g) { g.HideRows(-3, 100); }, Labels({0, 9}), 6},
        {"HideRows(0, 0)", [](TVxStringGrid& g) { g.HideRows(0, 0); }, Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 6},
        {"HideColumns(-1, 700)", [](TVxStringGrid& g) { g.HideColumns(-1, 700); }, Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         2},
        {"Group(99)", [](TVxStringGrid& g) { g.Group(99); }, Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelledGrid t;
        TVxStringGrid& g = t.g;
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetFixedFooters(1);
        g.SetFixedRightCols(1);
        c.act(g);
        EXPECT_EQ(t.Rows(), c.rows);
        EXPECT_EQ(g.ColCount(), c.cols);
        EXPECT_EQ(g.GroupColumn(), -1);
        EXPECT_FALSE(g.IsHiddenColumn(0));
        EXPECT_FALSE(g.IsHiddenColumn(5));
    }
}

TEST(GridIndexMapping, FilterLevelsLiftWithoutShowingRowsHiddenOtherwise)
{
    LabelledGrid t;
    TVxStringGrid& g = t.g;
    g.HideRow(2);
    TIntList level(0, 0);
    level.Add(2);   // display rows: r3 and r5
    level.Add(4);
    g.HideRowList(level);
    EXPECT_EQ(g.FilterLevel(), 1);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 4, 6, 7, 8, 9}));
    g.UnHideRowList();
    EXPECT_EQ(g.FilterLevel(), 0);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(g.IsHiddenRow(2));
}

// A list with repeats, rows out of order and rows past the grid hides each listed row once; the rows keep their
// own heights through the level and back.
TEST(GridIndexMapping, RowListSkipsWhatIsNoRowAndHeightsTravel)
{
    LabelledGrid t;
    TVxStringGrid& g = t.g;
    for (int r = 0; r < 10; ++r)
        g.SetRowHeights(r, 20 + r);
    TIntList level(0, 0);
    for (int r : {2, 2, 1, 5, -1, 7, 40})
        level.Add(r);
    g.HideRowList(level);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 3, 4, 6, 8, 9}));
    QList<int> heights;
    for (int r = 0; r < g.RowCount(); ++r)
        heights << g.RowHeights(r);
    EXPECT_EQ(heights, (QList<int>{20, 21, 23, 24, 26, 28, 29}));
    g.UnHideRowList();
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(g.RowHeights(r), 20 + r) << r;
}

// Each operation that moves rows moves every storage column with them, hidden columns included.
TEST(GridRowOperations, EveryOperationCarriesTheHiddenColumn)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> op;
        QStringList expected;
    };
    const Case cases[] = {
        {"InsertRows", [](TVxStringGrid& g) { g.InsertRows(2, 2); }, Labels({0, 1, -1, -1, 2, 3, 4, 5})},
        {"AddRow", [](TVxStringGrid& g) { g.AddRow(); }, Labels({0, 1, 2, 3, 4, 5, -1})},
        {"RemoveRows", [](TVxStringGrid& g) { g.RemoveRows(1, 2); }, Labels({0, 3, 4, 5})},
        {"RemoveRowsDirect", [](TVxStringGrid& g) { g.RemoveRowsDirect(4, 1); }, Labels({0, 1, 2, 3, 5})},
        {"RemoveRowsEx", [](TVxStringGrid& g) { g.RemoveRowsEx(0, 1); }, Labels({1, 2, 3, 4, 5})},
        {"SwapRows", [](TVxStringGrid& g) { g.SwapRows(1, 4); }, Labels({0, 4, 2, 3, 1, 5})},
        {"DeleteRowsCore", [](TVxStringGrid& g) { g.DeleteRowsCore(5, 9, false); }, Labels({0, 1, 2, 3, 4})},
    };
    for (const Case& c : cases) {
        LabelledGrid t(6);
        t.g.HideColumn(4);
        t.g.HideColumn(1);
        c.op(t.g);
        EXPECT_EQ(t.Rows(), c.expected) << c.name;
        t.g.UnHideColumnsAll();
        EXPECT_EQ(t.Rows(), c.expected) << c.name << " shown again";
    }
}

TEST(GridRowOperations, RemovingAtRowCountKeepsTheLastRow)
{
    LabelledGrid t(5);
    t.g.RemoveRows(5, 1);
    t.g.RemoveRows(2, 0);
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2, 3, 4}));
    t.g.RemoveRows(3, 10);   // the count is cut at the end
    EXPECT_EQ(t.Rows(), Labels({0, 1, 2}));
}

// Rows removed as duplicates or as the selection take their modified and enabled flags with them: the
// records below keep their own.
TEST(GridRowOperations, RemovedRowsTakeTheirFlagsAlong)
{
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "RemoveSelectedRows" : "RemoveDuplicates");
        TVxStringGrid g;
        g.SetColCount(2);
        g.SetRowCount(6);
        const QStringList texts = {"", "A", "B", "A", "C", "D"};
        for (int r = 1; r < 6; ++r)
            g.SetCells(1, r, texts[r]);
        g.ShowModified().SetEnabled(true);
        g.SetRowModified(4, true);    // C
        g.SetRowEnabled(5, false);    // D
        if (selected) {
            g.SetSelection(TGridRect{0, 3, 1, 3});
            g.RemoveSelectedRows();
        } else {
            g.RemoveDuplicates(1, false);
        }
        ASSERT_EQ(g.Cells(1, 3), "C");
        ASSERT_EQ(g.Cells(1, 4), "D");
        EXPECT_TRUE(g.RowModified(3));
        EXPECT_FALSE(g.RowModified(4));
        EXPECT_TRUE(g.RowEnabled(3));
        EXPECT_FALSE(g.RowEnabled(4));
    }
}

TEST(GridRowOperations, InsertAndRemoveKeepHiddenRowsInPlace)
{
    LabelledGrid t;
    TVxStringGrid& g = t.g;
    g.HideRow(6);
    g.InsertRows(2, 1);   // before r2
    EXPECT_TRUE(g.IsHiddenRow(7));
    g.RemoveRowsEx(1, 3);   // "-" r1 r2... removes r1, -, r2
    EXPECT_TRUE(g.IsHiddenRow(4));
    g.RemoveRows(4, 1);   // display 4 = r7
    g.UnHideRowsAll();
    EXPECT_EQ(t.Rows(), Labels({0, 3, 4, 5, 6, 8, 9}));
}

// Both removal calls take the removed rows' modified, enabled and selection flags with them.
TEST(GridRowOperations, FlagsFollowInsertedAndRemovedRows)
{
    const std::vector<std::pair<const char*, void (TVxStringGrid::*)(int, int)>> removals{
        {"RemoveRows", &TVxStringGrid::RemoveRows}, {"RemoveRowsEx", &TVxStringGrid::RemoveRowsEx}};
    for (const auto& [name, remove] : removals) {
        LabelledGrid t;
        TVxStringGrid& g = t.g;
        g.MouseActions().SetDisjunctRowSelect(true);
        g.SetRowModified(5, true);
        g.SetRowEnabled(6, false);
        g.SetRowSelect(2, true);
        g.SetRowSelect(7, true);
        g.InsertRows(2, 2);
        EXPECT_TRUE(g.GetRowModified(7)) << name;
        EXPECT_FALSE(g.GetRowEnabled(8)) << name;
        EXPECT_TRUE(g.GetRowEnabled(6)) << name;
        EXPECT_TRUE(g.GetRowSelect(9)) << name;
        (g.*remove)(1, 4);   // r1, the two new rows and r2
        EXPECT_EQ(t.Rows(), Labels({0, 3, 4, 5, 6, 7, 8, 9})) << name;
        for (int r = 1; r < g.RowCount(); ++r) {
            EXPECT_EQ(g.GetRowModified(r), r == 3) << name << ", row " << r;
            EXPECT_EQ(g.GetRowEnabled(r), r != 4) << name << ", row " << r;
            EXPECT_EQ(g.GetRowSelect(r), r == 5) << name << ", row " << r;
        }
        EXPECT_EQ(g.ModifiedRowCount(), 1) << name;
        EXPECT_EQ(g.RowSelectCount(), 1) << name;
    }
}

TEST(GridRowOperations, RemoveDuplicatesHonoursCase)
{
    for (bool doCase : {false, true}) {
        TVxStringGrid g;
        g.SetRowCount(5);
        const char* texts[] = {"abc", "ABC", "abc", "x"};
        for (int i = 0; i < 4; ++i)
            g.SetCells(1, i + 1, texts[i]);
        g.RemoveDuplicates(1, doCase);
        QStringList left;
        for (int r = 1; r < g.RowCount(); ++r)
            left << g.Cells(1, r);
        EXPECT_EQ(left, doCase ? QStringList({"abc", "ABC", "x"}) : QStringList({"abc", "x"})) << doCase;
    }
}

TEST(GridColumnOperations, DisplayColumnsAreMappedToStorage)
{
    auto make = [](TVxStringGrid& g) {
        g.SetColCount(6);
        for (int c = 0; c < 6; ++c)
            g.SetCells(c, 1, QStringLiteral("c%1").arg(c));
        g.HideColumn(1);
    };
    auto shown = [](TVxStringGrid& g) {
        QStringList out;
        for (int d = 0; d < g.ColCount(); ++d)
            out << g.Cells(g.RealColIndex(d), 1);
        return out;
    };
    {
        TVxStringGrid g;
        make(g);
        g.MergeCols(1, 2, "+");   // display 1 and 2: c2 and c3
        EXPECT_EQ(shown(g), QStringList({"c0", "c2+c3", "c4", "c5"}));
        EXPECT_TRUE(g.IsHiddenColumn(1));
        EXPECT_EQ(g.Cells(1, 1), "c1");
    }
    {
        // A hidden row and a filtered one keep the texts of the column that goes.
        TVxStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(5);
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c)
                g.SetCells(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + r - 1)).arg(c));
        g.HideRow(2);
        TFilterData* item = g.Filter().Add();
        item->Column = 3;
        item->Condition = "a3|b3|c3";   // d leaves
        g.ApplyFilter();
        ASSERT_EQ(g.RowCount(), 3);
        g.MergeCols(1, 2, "+");
        g.RemoveAllFilters();
        g.UnHideRowsAll();
        QStringList merged;
        for (int r = 1; r < g.RowCount(); ++r)
            merged << g.Cells(1, r) + "|" + g.Cells(2, r);
        EXPECT_EQ(merged.join(", "), "a1+a2|a3, b1+b2|b3, c1+c2|c3, d1+d2|d3");
    }
    {
        // A filter hiding every record leaves the header row alone: it is no record to join.
        TVxStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(3);
        const QStringList rows[] = {{"Word", "X", "Y"}, {"w1", "x1", "y1"}, {"w2", "x2", "y2"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 1; c < 4; ++c)
                g.SetCells(c, r, rows[r][c - 1]);
        TFilterData* item = g.Filter().Add();
        item->Column = 3;
        item->Condition = "none";
        g.SetFilterActive(true);
        ASSERT_EQ(g.RowCount(), 1);
        g.MergeCols(1, 2, "/");
        EXPECT_EQ(g.Cells(1, 0), "Word");
        EXPECT_EQ(g.Cells(2, 0), "Y");
        g.SetFilterActive(false);
        ASSERT_EQ(g.RowCount(), 3);
        EXPECT_EQ(g.Cells(1, 1) + "|" + g.Cells(1, 2), "w1/x1|w2/x2");
    }
    {
        TVxStringGrid g;
        make(g);
        g.SetSelection({2, 1, 3, 1});   // display: c3 c4
        g.RemoveUnSelectedCols();   // c5 and c2 go; the hidden c1 stays
        EXPECT_EQ(shown(g), QStringList({"c0", "c3", "c4"}));
        EXPECT_EQ(g.NumHiddenColumns(), 1);
        g.UnHideColumnsAll();
        EXPECT_EQ(shown(g), QStringList({"c0", "c1", "c3", "c4"}));
    }
    {
        TVxStringGrid g;
        make(g);
        g.SetSelection({1, 1, 2, 1});
        g.RemoveSelectedCols();
        EXPECT_EQ(shown(g), QStringList({"c0", "c4", "c5"}));
    }
    {
        TVxStringGrid g;
        make(g);
        g.SetSelection({1, 1, 1, 1});
        g.ClearSelection();
        EXPECT_EQ(shown(g), QStringList({"c0", "", "c3", "c4", "c5"}));
        EXPECT_EQ(g.Cells(1, 1), "c1");
    }
    {
        TVxStringGrid g;
        make(g);
        g.SwapColumns(0, 5);
        g.InsertCols(2, 1);
        EXPECT_EQ(shown(g), QStringList({"c5", "", "c2", "c3", "c4", "c0"}));
        EXPECT_TRUE(g.IsHiddenColumn(1));
    }
}

TEST(GridSelectionFlags, RangeChecksAndEvents)
{
    TVxStringGrid g;
    try {
        g.GetRowSelect(10);
        FAIL() << "no error";
    } catch (const EVxGridError& e) {
        EXPECT_STREQ(e.what(), "Invalid row 10 accessed");
    }
    EXPECT_THROW(g.GetRowSelect(-1), EVxGridError);
    EXPECT_THROW(g.GetColSelect(g.ColCount()), EVxGridError);
    EXPECT_THROW(g.SetRowSelect(-1, true), EVxGridError);
    g.MouseActions().SetRowSelectPersistent(true);
    EXPECT_FALSE(g.GetRowSelect(-1));
    EXPECT_FALSE(g.GetRowSelect(10));

    g.MouseActions().SetDisjunctRowSelect(true);
    int asked = 0, told = 0;
    bool allow = true;
    g.OnRowDisjunctSelect = [&](QObject*, int, bool, bool& Allow) { ++asked; Allow = allow; };
    g.OnRowDisjunctSelected = [&](QObject*, int) { ++told; };
    g.SetRowSelect(3, true);
    g.SetRowSelect(3, true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(g.SelectedRowList(), std::vector<int>{3});
    allow = false;
    g.SetRowSelect(4, true);
    EXPECT_FALSE(g.GetRowSelect(4));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(g.GetRowSelectCount(), 1);
    g.ClearRowSelect();
    EXPECT_TRUE(g.SelectedRowList().empty());
}

TEST(GridSelectionFlags, SelectRowsAndEnabledRows)
{
    TVxStringGrid g;
    g.SetRowCount(6);
    g.SelectRows(5, 3);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 5, 4, 5}));
    g.SetRow(3);
    g.SetRowEnabled(3, false);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_FALSE(g.GetRowEnabled(3));
    EXPECT_TRUE(g.GetRowEnabled(4));
}

TEST(GridSelectionFlags, RemoveAndHideSelectedRows)
{
    LabelledGrid t;
    TVxStringGrid& g = t.g;
    g.MouseActions().SetDisjunctRowSelect(true);
    g.SetRowSelect(2, true);
    g.SetRowSelect(5, true);
    g.RemoveSelectedRows();
    EXPECT_EQ(t.Rows(), Labels({0, 1, 3, 4, 6, 7, 8, 9}));
    g.SetRowSelect(3, true);   // r4
    g.HideSelectedRows();
    EXPECT_EQ(t.Rows(), Labels({0, 1, 3, 6, 7, 8, 9}));
    EXPECT_TRUE(g.IsHiddenRow(3));
}

// The rows marked or not, with a footer row and a row hidden among them, go or hide together; the footer row and
// the hidden row stay as they are, and a row besides the header rows stays shown.
TEST(GridSelectionFlags, MarkedAndUnmarkedRowsGoOrHideTogether)
{
    struct Case {
        const char* name;
        void (TVxStringGrid::*act)();
        std::vector<int> marked;   // display rows
        QStringList shown;          // after, hidden r4 shown again
        QStringList all;
    };
    const Case cases[] = {
        {"HideSelectedRows", &TVxStringGrid::HideSelectedRows, {2, 5, 8},
         Labels({0, 1, 3, 5, 7, 8, 9}), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"HideUnSelectedRows", &TVxStringGrid::HideUnSelectedRows, {2, 5, 8},
         Labels({0, 2, 6, 9}), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"HideUnSelectedRows, none marked", &TVxStringGrid::HideUnSelectedRows, {},
         Labels({0, 9}), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"RemoveUnSelectedRows", &TVxStringGrid::RemoveUnSelectedRows, {2, 5, 8},
         Labels({0, 2, 6, 9}), Labels({0, 2, 4, 6, 9})},
    };
    // With persistent marks a row is marked by its real index, which the hidden r4 sets apart from its place.
    for (const bool persistent : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (persistent ? ", persistent" : ""));
            LabelledGrid t;
            TVxStringGrid& g = t.g;
            g.SetFixedFooters(1);
            g.HideRow(4);
            g.MouseActions().SetDisjunctRowSelect(true);
            g.MouseActions().SetRowSelectPersistent(persistent);
            for (int r : c.marked)
                g.SetRowSelect(persistent ? g.RealRowIndex(r) : r, true);
            (g.*c.act)();
            EXPECT_EQ(t.Rows(), c.shown);
            EXPECT_EQ(CheckConsistency(g), QString());
            g.UnHideRowsAll();
            EXPECT_EQ(t.Rows(), c.all);
        }
}

// The selection is cleared where it shows, however hidden columns' cells are kept: with SaveHiddenCells the clear
// maps the shown columns itself, and the column after the selected one is not emptied in its place.
TEST(GridClearing, SelectionWithAHiddenColumnToTheLeftClearsTheSelectedColumn)
{
    for (const bool save : {false, true})
        for (const bool byColumn : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(save ? "saving hidden cells" : "plain")
                             .arg(byColumn ? "column marks" : "cell range").toStdString());
            records_fixture::Records t({"A", "B", "C"});
            t.g.HideColumn(1);   // Key: Cat shows at 1, Word at 2
            t.g.SetSaveHiddenCells(save);
            if (byColumn) {
                t.g.MouseActions().SetDisjunctColSelect(true);
                t.g.SetColSelect(1, true);
            } else {
                t.g.SetSelection(TGridRect{1, 1, 1, 2});
            }
            t.g.ClearSelection();
            t.g.UnHideColumnsAll();
            EXPECT_EQ(t.Rows(), byColumn ? QStringList({"Key||Word", "k1||w1", "k2||w2", "k3||w3"})
                                         : QStringList({"Key|Cat|Word", "k1||w1", "k2||w2", "k3|C|w3"}));
        }
}

// A row cleared while a column is hidden: with SaveHiddenCells the hidden cell stays, and the change reported
// reaches the last column either way (the shown columns past the count mapped to column 0).
TEST(GridClearing, RowClearedBesideAHiddenColumnReportsEveryClearedColumn)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saving hidden cells" : "plain");
        records_fixture::Records t({"A", "B"});
        t.g.HideColumn(1);
        t.g.SetSaveHiddenCells(save);
        std::vector<TRect> changed;
        t.g.OnCellsChanged = [&changed](QObject*, const TRect& R) { changed.push_back(R); };
        t.g.ClearRows(1, 1);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].Left, 0);
        EXPECT_EQ(changed[0].Right, 3);
        t.g.UnHideColumnsAll();
        EXPECT_EQ(t.Row(1), save ? "k1||" : "||");
    }
}

// RemoveCols names storage columns: with SaveHiddenCells and a hidden column before it, the removed column's cells
// go, and not the next column's.
TEST(GridClearing, RemovedColumnBehindAHiddenOneTakesOnlyItsOwnCells)
{
    records_fixture::Records t({"A", "B"});
    t.g.HideColumn(1);
    t.g.SetSaveHiddenCells(true);
    t.g.RemoveCols(2, 1);
    t.g.UnHideColumnsAll();
    EXPECT_EQ(t.Rows(), QStringList({"Key|Word", "k1|w1", "k2|w2"}));
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

TEST(GridClearing, MergeSplitNumberAndTests)
{
    TVxStringGrid g;
    g.SetRowCount(6);
    const char* texts[] = {"A", "A", "B", "B", "B"};
    for (int i = 0; i < 5; ++i)
        g.SetCells(1, i + 1, texts[i]);
    g.MergeColumnCells(1, true);
    EXPECT_EQ(g.CellSpan(1, 1), (TPoint{0, 1}));
    EXPECT_EQ(g.CellSpan(1, 3), (TPoint{0, 2}));
    g.SplitColumnCells(1);
    EXPECT_FALSE(g.IsMergedCell(1, 1));
    EXPECT_FALSE(g.IsMergedCell(1, 3));

    {
        // A record hidden between two equal shown texts is no part of their run: each half merges alone.
        TVxStringGrid h;
        h.SetRowCount(7);
        const char* column[] = {"A", "A", "B", "A", "A", "A"};
        for (int i = 0; i < 6; ++i)
            h.SetCells(1, i + 1, column[i]);
        h.HideRow(3);   // B: the A of real rows 1-2 and 4-6 now stand together
        h.MergeColumnCells(1, true);
        h.UnHideRowsAll();
        EXPECT_EQ(h.CellSpan(1, 1), (TPoint{0, 1}));
        EXPECT_FALSE(h.IsMergedCell(1, 3));
        EXPECT_EQ(h.Cells(1, 3), "B");
        EXPECT_EQ(h.CellSpan(1, 4), (TPoint{0, 2}));
    }

    g.AutoNumberStart = 1;
    g.AutoNumberCol(2);
    EXPECT_EQ(QStringList({g.Cells(2, 1), g.Cells(2, 2), g.Cells(2, 5)}), QStringList({"", "2", "5"}));
    g.ClearCols(2, 1);
    g.AutoNumberDirection = TSortDirection::sdDescending;
    g.AutoNumberCol(2);
    EXPECT_EQ(QStringList({g.Cells(2, 4), g.Cells(2, 1), g.Cells(2, 5)}), QStringList({"2", "5", ""}));

    int c = -1, r = -1;
    EXPECT_TRUE(g.IsCell("B", c, r));
    EXPECT_EQ((TPoint{c, r}), (TPoint{1, 3}));
    EXPECT_FALSE(g.IsCell("nope", c, r));

    g.SetCells(3, 1, "12x4");
    EXPECT_DOUBLE_EQ(g.CellToReal(3, 1), 12);
    EXPECT_DOUBLE_EQ(g.CellToReal(3, 2), 0);
    g.SetCells(3, 3, "  a b \t");
    g.TrimColumn(3);
    EXPECT_EQ(g.Cells(3, 3), "a b");
}

// A hidden column's remembered width belongs to its real column: inserting or removing columns before it moves
// the width with it, so showing it again brings back its width.
TEST(VxStringGridRows, HiddenColumnKeepsItsWidthAcrossInsertAndRemove)
{
    LabelledGrid lg;
    TVxStringGrid& g = lg.g;
    for (int c = 0; c < 6; ++c)
        g.SetColWidths(c, 50 + c);
    g.HideColumn(3);
    g.InsertCols(1, 2);
    EXPECT_TRUE(g.IsHiddenColumn(5));
    EXPECT_EQ(g.AllColWidths(5), 53);
    EXPECT_EQ(g.ColWidths(g.DisplColIndex(6)), 54) << "a shown column after the insert keeps its width";
    g.RemoveCols(0, 1);
    EXPECT_EQ(g.AllColWidths(4), 53);
    g.UnHideColumn(4);
    EXPECT_EQ(g.ColWidths(4), 53);
    EXPECT_EQ(g.Cells(4, 2), "r2");
}

// Past the table of hidden widths a column is never hidden: its width is simply its display width.
TEST(VxStringGridRows, ColumnWidthPastTheHiddenTable)
{
    TVxStringGrid g;
    g.SetColCount(600);
    EXPECT_NO_THROW(g.SetAllColWidths(550, 33));
    EXPECT_EQ(g.ColWidths(550), 33);
    EXPECT_EQ(g.AllColWidths(550), 33);
}
