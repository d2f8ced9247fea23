// Lists of rows and columns the grid keeps (column marks, sort indexes, IgnoreColumns) stay with their records
// across hidden columns; the header rows a filter level leaves alone are the ones the program gave last.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

namespace {

// Columns Key|Cat|Num|Word after a fixed column; each record's Cat, Num and Word given.
struct Grid {
    TVxStringGrid g;
    explicit Grid(const QStringList& rows)   // "cat num word"
    {
        g.SetColCount(5);
        g.SetRowCount(int(rows.size()) + 1);
        const QStringList headers{"", "Key", "Cat", "Num", "Word"};
        for (int c = 1; c < 5; ++c)
            g.SetCells(c, 0, headers[c]);
        for (int r = 1; r <= rows.size(); ++r) {
            const QStringList v = rows[r - 1].split(u' ');
            g.SetAllGridCells(1, r, QStringLiteral("k%1").arg(r));
            for (int k = 0; k < 3; ++k)
                g.SetAllGridCells(2 + k, r, v[k]);
        }
    }
    QStringList Keys()
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            out << g.AllGridCells(1, g.RealRowIndex(r));
        return out;
    }
};

} // namespace

// Column marks and the sort indexes name columns, not places: a hide or show to their left moves none of them.
TEST(VxStringGridIndexKinds, ColumnMarksAndSortIndexesFollowAHiddenColumn)
{
    Grid t({"B 1 y", "A 2 z", "B 3 x", "A 4 y"});
    t.g.MouseActions().SetDisjunctColSelect(true);
    t.g.SetColSelect(3, true);   // Num
    t.g.HideColumn(1);
    EXPECT_TRUE(t.g.ColSelect(2));
    EXPECT_FALSE(t.g.ColSelect(3));
    t.g.UnHideColumnsAll();
    EXPECT_TRUE(t.g.ColSelect(3));
    EXPECT_EQ(t.g.ColSelectCount(), 1);

    t.g.SortIndexes().AddIndex(2, true);    // Cat
    t.g.SortIndexes().AddIndex(4, false);   // Word, descending
    t.g.HideColumn(1);
    t.g.QSortIndexed();
    EXPECT_EQ(t.Keys(), (QStringList{"k2", "k4", "k1", "k3"}));
    t.g.InsertCols(1, 1);   // before Key: every index moves on by one, its direction kept
    EXPECT_EQ(t.g.SortIndexes().SortColumns(0), 3);
    EXPECT_EQ(t.g.SortIndexes().SortColumns(1), 5);
    EXPECT_FALSE(t.g.SortIndexes().SortDirections(1));
    t.g.RemoveCols(3, 1);   // Cat goes, and its index with it
    ASSERT_EQ(t.g.SortIndexes().Count(), 1);
    EXPECT_EQ(t.g.SortIndexes().SortColumns(0), 4);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// IgnoreColumns names real columns for Find, sorting and the header click alike.
TEST(VxStringGridIndexKinds, IgnoredColumnIsTheSameColumnForFindAndSort)
{
    Grid t({"B 3 y", "A 1 z", "C 2 x"});
    t.g.IgnoreColumns().Add(3);   // Num
    t.g.HideColumn(1);            // Cat, Num and Word show at 1, 2 and 3
    EXPECT_EQ(t.g.FindFirst("2", {}), (TPoint{-1, -1}));
    t.g.Sort(2, TSortDirection::sdAscending);   // on Num: ignored, nothing moves
    EXPECT_EQ(t.Keys(), (QStringList{"k1", "k2", "k3"}));
    t.g.Sort(3, TSortDirection::sdAscending);   // on Word
    EXPECT_EQ(t.Keys(), (QStringList{"k3", "k1", "k2"}));
    t.g.MoveColumn(2, 3);   // Num and Word trade places: the list follows Num
    EXPECT_EQ(t.g.IgnoreColumns().Items(0), 4);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A plain selection goes as one block: the shown rows in it with their heights, the hidden one among them stays.
TEST(VxStringGridIndexKinds, RemoveSelectedRowsTakesAPlainBlockAtOnce)
{
    Grid t({"A 1 x", "B 2 y", "C 3 z", "D 4 x", "E 5 y"});
    t.g.SetRowHeights(5, 33);   // k5
    t.g.HideRow(3);
    t.g.SetSelection(TGridRect{1, 2, 3, 3});   // k2 and k4, k3 hidden between them
    t.g.RemoveSelectedRows();
    EXPECT_EQ(t.Keys(), (QStringList{"k1", "k5"}));
    EXPECT_EQ(t.g.RowHeights(2), 33);
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.Keys(), (QStringList{"k1", "k3", "k5"}));
    EXPECT_EQ(t.g.RowHeights(3), 33);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A header row the program added after the first filter level is a header row to the next level as well.
TEST(VxStringGridIndexKinds, FilterLevelTakesTheFixedRowsAsTheyStandNow)
{
    Grid t({"sub x x", "A 1 x", "B 2 y", "A 3 z"});
    TFilterData* item = t.g.Filter().Add();
    item->Column = 4;
    item->Condition = "!z";
    t.g.ApplyFilter();
    t.g.SetFixedRows(2);   // "sub" becomes a header row
    t.g.Filter().Clear();
    item = t.g.Filter().Add();
    item->Column = 2;
    item->Condition = "A";
    t.g.ApplyFilter();
    EXPECT_EQ(t.g.FixedRows(), 2);
    EXPECT_EQ(t.g.Cells(2, 1), "sub");
    EXPECT_EQ(t.Keys(), (QStringList{"k2"}));
    t.g.RemoveAllFilters();
    EXPECT_EQ(t.g.FixedRows(), 2);
    EXPECT_EQ(t.Keys(), (QStringList{"k2", "k3", "k4"}));
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// The marked rows go together; a hidden row among them stays, hidden and unmarked records keep their places.
TEST(VxStringGridIndexKinds, RemoveSelectedRowsLeavesTheHiddenRowsAmongThem)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "by shown row");
        Grid t({"A 1 x", "B 2 y", "C 3 z", "D 4 x", "E 5 y"});
        t.g.MouseActions().SetDisjunctRowSelect(true);
        t.g.MouseActions().SetRowSelectPersistent(persistent);
        t.g.HideRow(3);
        t.g.SelectRows(2, 1);   // k2
        t.g.SelectRows(4, 1);   // k5
        t.g.RemoveSelectedRows();
        EXPECT_EQ(t.Keys(), (QStringList{"k1", "k4"}));
        EXPECT_EQ(t.g.RowSelectCount(), 0);
        t.g.UnHideRowsAll();
        EXPECT_EQ(t.Keys(), (QStringList{"k1", "k3", "k4"}));
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}
