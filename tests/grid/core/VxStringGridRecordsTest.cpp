// The grid's parallel records (header counts, group rows, user nodes, merged ranges, sort column) through
// sequences of operations that meet, with the grid's own check of its records after each.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// One header row and column over records "k<i>" whose column 2 holds a letter and column 3 "t<i>".
struct Records {
    TVxStringGrid g;
    explicit Records(const QStringList& letters)
    {
        g.SetColCount(4);
        g.SetRowCount(int(letters.size()) + 1);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetCells(1, 0, "Key");
        g.SetCells(2, 0, "Letter");
        g.SetCells(3, 0, "Text");
        for (int i = 0; i < letters.size(); ++i) {
            g.SetCells(1, i + 1, QStringLiteral("k%1").arg(i));
            g.SetCells(2, i + 1, letters[i]);
            g.SetCells(3, i + 1, QStringLiteral("t%1").arg(i));
        }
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
        EXPECT_EQ(t.g.CheckConsistency(), QString());
        c.back(t.g);
        EXPECT_EQ(t.g.FixedRows(), 1);
        EXPECT_EQ(t.g.FixedCols(), 1);
        EXPECT_EQ(t.g.Cells(1, 0), "Key");
        EXPECT_EQ(t.g.CheckConsistency(), QString());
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
        EXPECT_EQ(t.g.CheckConsistency(), QString());
        t.g.UnGroup();
        EXPECT_EQ(t.Rows(), before);
        EXPECT_EQ(t.g.Cells(2, 0), "Letter");
        EXPECT_EQ(t.g.CheckConsistency(), QString());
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
        EXPECT_EQ(t.g.CheckConsistency(), QString());
        if (!hiddenRow) {
            EXPECT_EQ(t.Rows(), (QStringList{"k4 E t4", "k3 D t3", "k2 C t2", "k1 B t1", "k0 A t0"}));
        }
        t.g.UnHideRowsAll();
        for (int r = 1; r < t.g.RowCount(); ++r) {
            const QString i = t.g.Cells(1, r).mid(1);
            EXPECT_EQ(t.g.Cells(3, r), "t" + i) << "row " << r;
            EXPECT_FALSE(t.g.IsMergedCell(3, r)) << "row " << r;
        }
        EXPECT_EQ(t.g.CheckConsistency(), QString());
    }
}
