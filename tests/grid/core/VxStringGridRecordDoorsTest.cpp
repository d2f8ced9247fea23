// The doors that reach every record at once (the row and column counts, Assign, sub-grouping): each record leaves
// with the rows and columns that go, and the grid's own check of its records holds after each step.
#include "RecordsFixture.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

using records_fixture::Records;

// A hidden row past the new end stays hidden and whole; the shown rows past it leave with their records.
TEST(VxStringGridRecordDoors, RowCountBelowAHiddenRowKeepsItReachable)
{
    Records t({"A", "B", "C", "D", "E"});
    t.g.HideRow(5);
    t.g.SetRowCount(1);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(t.g.TotalRowCount(), 2);
    EXPECT_TRUE(t.g.IsHiddenRow(1));
    EXPECT_EQ(t.g.AllGridCells(1, 1), "k5");
    t.g.SetRowCount(3);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.UnHideRowsAll();
    EXPECT_EQ(CheckConsistency(t.g), QString());
    ASSERT_EQ(t.g.RowCount(), 4);
    EXPECT_EQ(t.Row(1), "k5|E|w5");
    // The toolkit keeps the cells of rows past the count: the rows grown back show them.
    EXPECT_EQ(t.Row(2), "k1|A|w1");
    EXPECT_EQ(t.Row(3), "k2|B|w2");
}

// Records of rows and columns past a lowered count go with them; their cells stay, as the toolkit keeps them.
TEST(VxStringGridRecordDoors, LoweredCountsLeaveNoRecordPastTheEnd)
{
    {
        SCOPED_TRACE("rows");
        Records t({"A", "B", "C", "D", "E"});
        ZIveDoziVadeZizi undo;
        undo.SetGrid(&t.g);
        t.g.SetUndoRedo(&undo);
        t.g.MergeCells(1, 2, 2, 3);   // rows 2 to 4
        t.g.SetRowEnabled(4, false);
        t.g.SetRowSelect(5, true);
        t.g.SetCells(3, 5, "x");
        undo.RegisterChange(3, 5, "w5", "x");
        t.g.SetRowCount(3);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.SetRowCount(6);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_EQ(t.g.BaseCell(1, 3), (TPoint{1, 3}));
        EXPECT_EQ(t.g.BaseCell(1, 2), (TPoint{1, 2}));
        EXPECT_TRUE(t.g.RowEnabled(4));
        EXPECT_FALSE(t.g.RowSelect(5));
        EXPECT_EQ(t.Row(5), "k5|E|x");   // the kept cells
        undo.Undo();   // the entry went with its record: it writes no cell of the row grown back
        EXPECT_EQ(t.Row(5), "k5|E|x");
    }
    {
        SCOPED_TRACE("columns");
        Records t({"A", "B"});
        t.g.MergeCells(1, 1, 3, 1);
        t.g.SetColSelect(3, true);
        t.g.SetColCount(2);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.SetColCount(4);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_EQ(t.g.BaseCell(2, 1), (TPoint{2, 1}));
        EXPECT_FALSE(t.g.ColSelect(3));
        EXPECT_EQ(t.Rows(), (QStringList{"Key|Cat|Word", "k1|A|w1", "k2|B|w2"}));
    }
}

// A hidden column past the new end stays hidden and keeps its cells; the shown ones past it go.
TEST(VxStringGridRecordDoors, ColCountBelowAHiddenColumnKeepsIt)
{
    Records t({"A", "B"});
    t.g.SetColCount(5);
    t.g.SetCells(4, 0, "Extra");
    t.g.SetCells(4, 1, "x1");
    t.g.HideColumn(4);
    t.g.SetColCount(2);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(t.g.AllColCount(), 3);
    EXPECT_TRUE(t.g.IsHiddenColumn(2));
    t.g.UnHideColumnsAll();
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(t.Rows(), (QStringList{"Key|Extra", "k1|x1", "k2|"}));
}

namespace {

// Records "k<i>" with a category, a number and a word, as "Key|Cat|Num|Word".
struct Table : Records {
    Table()
        : Records({"A", "A", "B", "B", "B"})
    {
        g.SetColCount(5);
        g.SetCells(4, 0, "Word");
        g.SetCells(3, 0, "Num");
        const char* nums[] = {"1", "2", "1", "1", "2"};
        for (int i = 0; i < 5; ++i) {
            g.SetCells(4, i + 1, g.Cells(3, i + 1));
            g.SetCells(3, i + 1, nums[i]);
        }
    }
};

} // namespace

// UnGroup after a SubGroup undoes the sub-grouping, then brings the grouped column back: every record whole, and
// no summary row the sub-grouping added stays behind. Each sub-header shows its value, the last column's in the
// column itself.
TEST(VxStringGridRecordDoors, UnGroupAfterSubGroupGivesBackEveryRecord)
{
    for (const bool summary : {false, true})
        for (const int sub : {2, 3}) {   // Num, then Word (the last column), as they stand once Cat is out
            SCOPED_TRACE(QStringLiteral("sub %1, summary set after Group: %2").arg(sub).arg(summary).toStdString());
            Table t;
            const QStringList before = t.Rows();
            t.g.Group(2);
            t.g.Grouping().SetSummary(summary);
            t.g.SubGroup(sub);
            EXPECT_EQ(CheckConsistency(t.g), QString());
            QStringList headers;
            for (int r = 1; r < t.g.RowCount(); ++r)
                if (t.g.IsNode(r) && t.g.Cells(1, r).isEmpty())   // not a group header, whose text stands in 1
                    headers << t.g.Cells(3, r);   // the column after Num, or Word itself
            EXPECT_EQ(headers.join(u','), sub == 2 ? "1,2,1,2" : "w1,w2,w3,w4,w5");
            t.g.UnGroup();
            EXPECT_EQ(t.Rows(), before);
            EXPECT_EQ(t.g.GroupColumn(), -1);
            EXPECT_EQ(CheckConsistency(t.g), QString());
        }
}

// The copy shows what the source shows, and nothing of the target's own hidden or filtered rows or merged ranges
// comes back.
TEST(VxStringGridRecordDoors, AssignCopiesTheShownGrid)
{
    Table src;
    src.g.HideColumn(2);
    src.g.HideRow(2);
    Records dst({"X", "Y", "Z"});
    dst.g.MergeCells(2, 3, 2, 1);
    dst.g.HideRow(1);
    TFilterData* item = dst.g.Filter().Add();
    item->Column = 2;
    item->Condition = "Z";
    dst.g.ApplyFilter();
    dst.g.Assign(&src.g);
    EXPECT_EQ(CheckConsistency(dst.g), QString());
    const QStringList want = src.Rows();
    ASSERT_EQ(want[1], "k1|1|w1");
    EXPECT_EQ(dst.Rows(), want);
    dst.g.UnHideRowsAll();
    dst.g.UnHideColumnsAll();
    EXPECT_EQ(dst.Rows(), want);
    EXPECT_EQ(CheckConsistency(dst.g), QString());
}

// Between grids of other fixed counts, either way, over a source with a hidden row and column and a merged
// range: the copy takes the source's counts and each record's own texts (not the ranges, which it does not take).
TEST(VxStringGridRecordDoors, AssignBetweenOtherFixedCounts)
{
    const auto shown = [](TVxStringGrid& g) {
        QStringList out;
        for (int r = 0; r < g.RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g.ColCount(); ++c)
                row << g.GetGridCell(g.RealColIndex(c), r);   // the record, not a merged display
            out << row.join(u'|');
        }
        return out.join(u'/').toStdString();
    };
    for (int from = 0; from < 9; ++from)
        for (int to = 0; to < 9; ++to) {
            SCOPED_TRACE(QStringLiteral("source fixed %1 x %2, target %3 x %4")
                             .arg(from / 3).arg(from % 3).arg(to / 3).arg(to % 3).toStdString());
            Table src;
            src.g.SetFixedCols(from / 3);
            src.g.SetFixedRows(from % 3);
            src.g.MergeCells(3, 3, 2, 2);
            src.g.HideColumn(2);
            src.g.HideRow(4);
            Records dst({"X", "Y"});
            dst.g.SetFixedCols(to / 3);
            dst.g.SetFixedRows(to % 3);
            dst.g.MergeCells(1, 1, 2, 2);
            dst.g.HideRow(2);
            dst.g.Assign(&src.g);
            EXPECT_EQ(CheckConsistency(dst.g), QString());
            EXPECT_EQ(dst.g.FixedCols(), src.g.FixedCols());
            EXPECT_EQ(dst.g.FixedRows(), src.g.FixedRows());
            EXPECT_EQ(shown(dst.g), shown(src.g));
            dst.g.UnHideRowsAll();
            dst.g.UnHideColumnsAll();
            EXPECT_EQ(shown(dst.g), shown(src.g));
        }
}

namespace {

void FilterCat(TVxStringGrid& g, const QString& Cat)
{
    g.Filter().Clear();
    TFilterData* item = g.Filter().Add();
    item->Column = 2;
    item->Condition = Cat;
    g.ApplyFilter();
}

} // namespace

// A sub-grouping reaches the rows hidden, filtered out or in a closed group as well: UnGroup gives every record
// back whole, and the closed group stays closed meanwhile. Num stands at 2 once Cat is out.
TEST(VxStringGridRecordDoors, SubGroupReachesHiddenRows)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> act;   // on the grid grouped by Cat; SubGroup(2) follows
    };
    const Case cases[] = {
        {"group A closed", [](TVxStringGrid& g) { g.ContractNode(1); }},
        {"filtered to A before grouping", [](TVxStringGrid&) {}},
        {"k4 hidden", [](TVxStringGrid& g) { g.HideRow(g.RealRowIndex(6)); }},
        {"a node of the user's inside group B", [](TVxStringGrid& g) { g.AddNode(g.RealRowIndex(5), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        const QStringList before = t.Rows();
        if (std::string(c.name).starts_with("filtered"))
            FilterCat(t.g, "A");
        t.g.Group(2);
        c.act(t.g);
        const int shown = t.g.RowCount();
        t.g.SubGroup(2);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        if (std::string(c.name) == "group A closed") {
            EXPECT_TRUE(t.g.GetNodeState(1)) << "closed again";
            EXPECT_EQ(t.g.RowCount(), shown + 2) << "only group B's two sub-headers show";
        }
        t.g.UnGroup();
        t.g.RemoveAllFilters();
        t.g.UnHideRowsAll();
        EXPECT_EQ(t.Rows(), before);
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// A node row moved with MoveRows, or dragged alone (MoveRow), takes its closed or hidden children along: after
// UnGroup each record keeps its own category, wherever its group went.
TEST(VxStringGridRecordDoors, MovedGroupKeepsItsHiddenRecords)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> act;   // on the grid grouped by Cat: A k1 k2 | B k3 k4 | C k5
        int from, to, count;                        // count 0: MoveRow(from, to)
    };
    const Case cases[] = {
        {"group A closed, moved below B", [](TVxStringGrid& g) { g.ContractNode(1); }, 1, 5, 1},
        {"k2 hidden, node A and k1 moved below B", [](TVxStringGrid& g) { g.HideRow(3); }, 1, 6, 2},
        {"k5 hidden, node C moved to the top", [](TVxStringGrid& g) { g.HideRow(8); }, 7, 1, 1},
        {"group A closed, its row dragged below B", [](TVxStringGrid& g) { g.ContractNode(1); }, 1, 4, 0},
        {"group C closed, its row dragged to the top", [](TVxStringGrid& g) { g.ContractNode(7); }, 7, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "A", "B", "B", "C"});
        QStringList before = t.Rows();
        t.g.Group(2);
        c.act(t.g);
        if (c.count > 0)
            t.g.MoveRows(c.from, c.to, c.count);
        else
            t.g.MoveRow(c.from, c.to);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        t.g.UnHideRowsAll();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        QStringList after = t.Rows();
        EXPECT_NE(after, before) << "the group moved";
        before.sort();
        after.sort();
        EXPECT_EQ(after, before);
    }
}

// Columns inserted, removed or moved between SubGroup and UnGroup: the sub-header rows still go, each value goes
// back into its own column and the grouped column comes back where it stood among the others.
TEST(VxStringGridRecordDoors, ColumnChangesBetweenSubGroupAndUnGroup)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> act;   // grouped by Cat, sub-grouped by Num (at 2)
        QStringList header;                         // the header row after UnGroup
    };
    const Case cases[] = {
        {"InsertCols(1,1)", [](TVxStringGrid& g) { g.InsertCols(1, 1); }, {"", "Key", "Cat", "Num", "Word"}},
        {"InsertCols(2,1)", [](TVxStringGrid& g) { g.InsertCols(2, 1); }, {"Key", "Cat", "", "Num", "Word"}},
        {"InsertCols(3,1)", [](TVxStringGrid& g) { g.InsertCols(3, 1); }, {"Key", "Cat", "Num", "", "Word"}},
        {"RemoveCols(1,1)", [](TVxStringGrid& g) { g.RemoveCols(1, 1); }, {"Cat", "Num", "Word"}},
        {"RemoveCols(3,1)", [](TVxStringGrid& g) { g.RemoveCols(3, 1); }, {"Key", "Cat", "Num"}},
        {"MoveColumn(3,1)", [](TVxStringGrid& g) { g.MoveColumn(3, 1); }, {"Word", "Cat", "Key", "Num"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        QMap<QString, QStringList> before;   // each column's cells by header
        for (int col = 1; col < t.g.ColCount(); ++col)
            for (int r = 1; r < t.g.RowCount(); ++r)
                before[t.g.Cells(col, 0)] << t.g.Cells(col, r);
        t.g.Group(2);
        t.g.SubGroup(2);
        c.act(t.g);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        ASSERT_EQ(t.g.RowCount(), 6) << "the sub-header rows went";
        QStringList header;
        for (int col = 1; col < t.g.ColCount(); ++col)
            header << t.g.Cells(col, 0);
        EXPECT_EQ(header, c.header);
        for (int col = 1; col < t.g.ColCount(); ++col) {
            QStringList cells;
            for (int r = 1; r < t.g.RowCount(); ++r)
                cells << t.g.Cells(col, r);
            EXPECT_EQ(cells, before.value(t.g.Cells(col, 0), QStringList(5, QString()))) << header[col - 1].toStdString();
        }
    }
}

// The sub-grouped column is the base of a range merged over the next one, and hidden while grouped: UnGroup puts
// each record's own value back into its own cell, not where the range shows.
TEST(VxStringGridRecordDoors, SubGroupGivesEachRecordsOwnCellBackUnderAMergedRange)
{
    for (const bool merged : {false, true})
        for (const bool hidden : {false, true}) {
            SCOPED_TRACE(QStringLiteral("merged %1, hidden %2").arg(merged).arg(hidden).toStdString());
            Records t({"B", "B", "C"});
            t.g.InsertCols(2, 1);   // Key | (empty) | Cat | Word
            if (merged)
                t.g.MergeCells(1, 2, 2, 1);
            const auto raw = [&t] {
                QStringList out;
                for (int r = 0; r < t.g.TotalRowCount(); ++r)
                    for (int c = 1; c < t.g.AllColCount(); ++c)
                        out << t.g.AllGridCells(c, r);
                return out.join(u'|').toStdString();
            };
            const std::string before = raw();
            t.g.Group(3);
            t.g.SubGroup(1);
            if (hidden)
                t.g.HideColumn(1);
            t.g.UnGroup();
            t.g.UnHideColumnsAll();
            EXPECT_EQ(raw(), before);
            EXPECT_EQ(CheckConsistency(t.g), QString());
        }
}
