// The grid's parallel records (header counts, group rows, user nodes, merged ranges, sort column) through
// sequences of operations that meet, with the grid's own check of its records after each.
#include "grid/core/SortSettings.h"
#include "RecordsFixture.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One header row and column over records "k<i>" whose column 2 holds a letter and column 3 "t<i>".
struct Records : records_fixture::Records {
    explicit Records(const QStringList& letters)
        : records_fixture::Records(letters, {"Key", "Letter", "Text"}, u't', 0)
    {
    }
    // Every shown row as "key letter text".
    QStringList Rows()
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            out << QStringList{g.Cells(1, r), g.Cells(2, r), g.Cells(3, r)}.join(u' ');
        return out;
    }
};

} // namespace

// The fixed counts the user set come back as soon as a normal row or column shows again, whatever road brings it.
TEST(VxStringGridRecords, FixedCountsComeBackWithTheFirstNormalRowOrColumn)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> empty;   // leaves no normal row or column shown
        std::function<void(TVxStringGrid&)> back;
    };
    const auto filterNothing = [](TVxStringGrid& g) {
        TFilterData* item = g.Filter().Add();
        item->Column = 2;
        item->Condition = "Z";
        g.ApplyFilter();
    };
    const Case cases[] = {
        {"hidden rows, all shown again", [](TVxStringGrid& g) { g.HideRows(1, 2); },
         [](TVxStringGrid& g) { g.UnHideRowsAll(); }},
        {"hidden rows, one shown again", [](TVxStringGrid& g) { g.HideRows(1, 2); },
         [](TVxStringGrid& g) { g.UnHideRow(2); }},
        {"hidden rows, a row inserted", [](TVxStringGrid& g) { g.HideRows(1, 2); },
         [](TVxStringGrid& g) { g.InsertRows(1, 1); }},
        {"a filter keeping nothing, a second level, both removed",
         [&](TVxStringGrid& g) {
             filterNothing(g);
             g.ApplyFilter();
         },
         [](TVxStringGrid& g) {
             g.RemoveLastFilter();
             g.RemoveLastFilter();
         }},
        {"hidden columns, all shown again", [](TVxStringGrid& g) { g.HideColumns(1, 3); },
         [](TVxStringGrid& g) { g.UnHideColumnsAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "B"});
        c.empty(t.g);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        c.back(t.g);
        EXPECT_EQ(t.g.FixedRows(), 1);
        EXPECT_EQ(t.g.FixedCols(), 1);
        EXPECT_EQ(t.g.Cells(1, 0), "Key");
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// UnGroup takes away the rows Group made and no other: a node the user added, or every node removed, leaves each
// record whole with its value back in the grouped column.
TEST(VxStringGridRecords, UnGroupGivesBackEveryRecordWhateverTheNodes)
{
    struct Case {
        const char* name;
        bool summary;
        std::function<void(TVxStringGrid&)> between;
    };
    const Case cases[] = {
        {"a user node on a data row", false, [](TVxStringGrid& g) { g.AddNode(g.RealRowIndex(2), 2); }},
        {"a user node, with summaries", true, [](TVxStringGrid& g) { g.AddNode(g.RealRowIndex(3), 2); }},
        {"every node removed", false, [](TVxStringGrid& g) { g.RemoveAllNodes(); }},
        {"every node removed, with summaries", true, [](TVxStringGrid& g) { g.RemoveAllNodes(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "A", "B", "C", "C"});
        const QStringList before = t.Rows();
        t.g.Grouping().SetSummary(c.summary);
        t.g.Group(2);
        c.between(t.g);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        EXPECT_EQ(t.Rows(), before);
        EXPECT_EQ(t.g.Cells(2, 0), "Letter");
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// A sort moves rows apart that a range merged over several rows held together: the range is split, so every cell
// answers its own record's text and no cell names a base that moved away.
TEST(VxStringGridRecords, SortSplitsTheRangesMergedOverTheRowsItMoves)
{
    for (const bool hiddenRow : {false, true}) {
        SCOPED_TRACE(hiddenRow ? "a hidden row in the range" : "all rows shown");
        Records t({"A", "B", "C", "D", "E"});
        t.g.MergeCells(3, 1, 1, 3);   // t0 over the rows of k0 .. k2
        t.g.MergeCells(2, 4, 2, 2);   // D over the rows of k3, k4
        if (hiddenRow)
            t.g.HideRow(2);
        t.g.Sort(1, TSortDirection::sdDescending);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        if (!hiddenRow) {
            EXPECT_EQ(t.Rows(), (QStringList{"k4 E t4", "k3 D t3", "k2 C t2", "k1 B t1", "k0 A t0"}));
        }
        t.g.UnHideRowsAll();
        for (int r = 1; r < t.g.RowCount(); ++r) {
            const QString i = t.g.Cells(1, r).mid(1);
            EXPECT_EQ(t.g.Cells(3, r), "t" + i) << "row " << r;
            EXPECT_FALSE(t.g.IsMergedCell(3, r)) << "row " << r;
        }
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// A grid that keeps its construction defaults gets its fixed row and column back as well.
TEST(VxStringGridRecords, ConstructorFixedCountsComeBack)
{
    const std::function<void(TVxStringGrid&)> back[] = {
        [](TVxStringGrid& g) { g.UnHideRowsAll(); },
        [](TVxStringGrid& g) { g.InsertRows(1, 1); },
    };
    for (const auto& step : back) {
        TVxStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        g.SetCells(1, 0, "Key");
        g.SetCells(1, 1, "k1");
        g.HideRows(1, 2);
        step(g);
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.FixedCols(), 1);
        EXPECT_EQ(CheckConsistency(g), QString());
    }
}

// Columns inserted or removed while a row is parked (hidden or filtered out) move that row's cells too.
TEST(VxStringGridRecords, ColumnChangesReachParkedRows)
{
    Records t({"A", "B", "C"});
    t.g.HideRow(2);
    t.g.InsertCols(1, 1);
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.g.Cells(2, 2), "k1");
    EXPECT_EQ(t.g.Cells(4, 2), "t1");
    t.g.HideRow(2);
    t.g.RemoveCols(3, 1);   // Letter
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.g.Cells(2, 2), "k1");
    EXPECT_EQ(t.g.Cells(3, 2), "t1");
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A count past the rows removes the rows to the end, without overflow.
TEST(VxStringGridRecords, RemoveRowsClipsAnyCount)
{
    Records t({"A", "B", "C", "D", "E", "F"});
    t.g.RemoveRows(5, INT_MAX);
    EXPECT_EQ(t.g.RowCount(), 5);
    t.g.InsertRows(5, 1);
    EXPECT_EQ(t.g.RowCount(), 6);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// Every structural change that cuts through a merged range splits it: no cell is left naming a base that does
// not span it, nor showing another cell's text.
TEST(VxStringGridRecords, ChangesInsideMergedRangesSplitThem)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> change;
    };
    const Case cases[] = {
        {"RemoveRows inside", [](TVxStringGrid& g) { g.RemoveRows(3, 1); }},
        {"RemoveRows at the base", [](TVxStringGrid& g) { g.RemoveRows(2, 1); }},
        {"RemoveRows to the end", [](TVxStringGrid& g) { g.RemoveRows(3, 10); }},
        {"InsertRows inside", [](TVxStringGrid& g) { g.InsertRows(3, 1); }},
        {"InsertCols inside", [](TVxStringGrid& g) { g.InsertCols(3, 1); }},
        {"RemoveCols inside", [](TVxStringGrid& g) { g.RemoveCols(3, 1); }},
        {"SwapRows through", [](TVxStringGrid& g) { g.SwapRows(2, 5); }},
        {"MoveRow through", [](TVxStringGrid& g) { g.MoveRow(3, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "B", "C", "D", "E"});
        t.g.MergeCells(2, 2, 2, 3);   // letter and text of k1 .. k3
        c.change(t.g);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        for (int r = 1; r < t.g.RowCount(); ++r)
            for (int col = 2; col < t.g.ColCount(); ++col)
                EXPECT_FALSE(t.g.IsMergedCell(col, r) && t.g.Cells(col, r) == t.g.Cells(col, 0)) << col << "," << r;
        for (int r = 1; r < t.g.RowCount(); ++r)
            EXPECT_EQ(t.g.BaseCell(1, r), (TPoint{1, r}));
    }
}

// The sort column remembered while its column is hidden follows the column through inserts and removals, and a
// sort by another column forgets it.
TEST(VxStringGridRecords, HiddenSortColumnFollowsItsColumn)
{
    Records t({"B", "A", "C"});
    t.g.Sort(2, TSortDirection::sdAscending);
    t.g.HideColumn(2);
    t.g.InsertCols(1, 1);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.UnHideColumnsAll();
    EXPECT_EQ(t.g.SortSettings().Column(), 3);
    EXPECT_EQ(t.g.Cells(3, 0), "Letter");

    t.g.HideColumn(3);
    t.g.RemoveCols(1, 1);
    t.g.UnHideColumnsAll();
    EXPECT_EQ(t.g.SortSettings().Column(), 2);

    t.g.HideColumn(2);
    t.g.Sort(1, TSortDirection::sdDescending);
    t.g.UnHideColumnsAll();
    EXPECT_EQ(t.g.SortSettings().Column(), 1);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// An undo entry writes its own cell back, also when a range merged after the edit covers it.
TEST(VxStringGridRecords, UndoIntoACoveredCellWritesThatCell)
{
    Records t({"A", "B"});
    ZIveDoziVadeZizi undo;
    undo.SetGrid(&t.g);
    t.g.SetUndoRedo(&undo);
    t.g.SetCells(3, 2, "99");
    undo.RegisterChange(3, 2, "t1", "99");
    t.g.MergeCells(2, 2, 2, 1);
    undo.Undo();
    EXPECT_EQ(t.g.AllGridCells(3, 2), "t1");
    EXPECT_EQ(t.g.AllGridCells(2, 2), "B");
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// Group over a range that crosses the grouped column on one row: every record stays under its own group with its
// own cells, and UnGroup gives each column its own text back.
TEST(VxStringGridRecords, GroupSplitsARangeAcrossTheGroupedColumn)
{
    Records t({"A", "B", "A"});
    const QStringList before = t.Rows();
    t.g.MergeCells(2, 2, 2, 1);   // letter and text of k1
    t.g.Group(2);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    int headers = 0;
    for (int r = 1; r < t.g.RowCount(); ++r) {
        const QString key = t.g.Cells(1, r);
        if (!key.startsWith(u'k')) {
            ++headers;
            continue;
        }
        EXPECT_EQ(t.g.Cells(2, r), "t" + key.mid(1)) << "row " << r;
    }
    EXPECT_EQ(headers, 2);
    t.g.UnGroup();
    QStringList after = t.Rows();
    after.sort();
    EXPECT_EQ(after, before);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A merge over part of an existing range, or the grid's own column merge followed by a row merge, splits what
// it overlaps first.
TEST(VxStringGridRecords, MergeOverPartOfARangeSplitsItFirst)
{
    Records t({"A", "B", "C", "D"});
    t.g.MergeCells(1, 1, 3, 2);
    t.g.MergeCells(2, 2, 2, 2);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(t.g.BaseCell(1, 1), (TPoint{1, 1}));
    EXPECT_FALSE(t.g.IsMergedCell(1, 1));
    EXPECT_EQ(t.g.Cells(3, 1), "t0");
    EXPECT_EQ(t.g.Cells(3, 3), "B");
    EXPECT_EQ(t.g.Cells(1, 2), "k1");
}

// Group lays the rows out anew and UnGroup back: the marks a record carries stay with it, and an edit made in the
// grouped column can be undone once the column is back.
TEST(VxStringGridRecords, GroupAndUnGroupKeepEachRecordsMarksAndEdits)
{
    Records t({"B", "A", "B", "A"});
    ZIveDoziVadeZizi undo;
    undo.SetGrid(&t.g);
    t.g.SetUndoRedo(&undo);
    t.g.SetCells(2, 3, "C");
    undo.RegisterChange(2, 3, "B", "C");   // k2's letter
    t.g.SetRowModified(2, true);            // k1
    t.g.SetRowEnabled(4, false);            // k3
    const auto rowOf = [&t](const QString& key) {
        for (int r = t.g.FixedRows(); r < t.g.RowCount(); ++r)
            if (t.g.Cells(1, r) == key)
                return r;
        return -1;
    };
    const auto marks = [&] {
        QStringList out;
        for (int r = t.g.FixedRows(); r < t.g.RowCount(); ++r)
            if (t.g.RowModified(t.g.RealRowIndex(r)) || !t.g.GetRowEnabled(r))
                out << QStringLiteral("%1%2%3").arg(t.g.Cells(1, r), t.g.RowModified(t.g.RealRowIndex(r)) ? "m" : "",
                                                     t.g.GetRowEnabled(r) ? "" : "d");
        return out.join(u' ');
    };
    t.g.Group(2);
    EXPECT_EQ(marks(), "k1m k3d");
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.UnGroup();
    EXPECT_EQ(marks(), "k1m k3d");
    undo.Undo();
    ASSERT_GE(rowOf("k2"), 0);
    EXPECT_EQ(t.g.Cells(2, rowOf("k2")), "B");
    EXPECT_EQ(CheckConsistency(t.g), QString());
}
