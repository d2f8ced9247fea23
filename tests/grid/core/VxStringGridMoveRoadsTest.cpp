// Every road of a row move (MoveRow, MoveRows, Ctrl+Up/Down, the header drag with and without the grid's own
// feedback) carries a row's records, and no record the user did not move changes its group; a clear that reaches
// part of a merged range leaves no cell naming a base that no longer spans it.
#include "RecordsFixture.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using records_fixture::CtrlMoves;
using records_fixture::DragRowHeader;
using records_fixture::Filter;
using records_fixture::Records;

// Shown, so that the mouse and keys reach it.
void Show(Records& t)
{
    t.g.resize(600, 500);
    t.g.show();
}

// The record whose key is Key.
QString Record(Records& t, const QString& Key)
{
    for (int r = 1; r < t.g.RowCount(); ++r)
        if (t.g.Cells(1, r) == Key)
            return t.Row(r);
    return {};
}

} // namespace

// A closed group's row dragged to the end by its header, with the grid's feedback move and with the toolkit's own:
// its node, its marks and its control go with it, and opening it shows its own records.
TEST(VxStringGridMoveRoads, ClosedGroupDraggedByItsHeaderKeepsItsRecords)
{
    for (const bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "feedback move" : "toolkit move");
        Records t({"A", "A", "B", "B", "C"});
        Show(t);
        // With nodes, column 0 keeps a press for them unless its row borders may be dragged as well.
        t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
        t.g.SetEnhRowColMove(enhanced);
        t.g.MouseActions().SetPreciseNodeClick(true);
        t.g.MouseActions().SetDisjunctRowSelect(true);
        t.g.Group(2);   // 1 A (k1 k2), 4 B (k3 k4), 7 C (k5)
        t.g.ContractNode(1);
        t.g.SetRowModified(1, true);
        t.g.SetRowSelect(1, true);
        auto* w = new QWidget;
        t.g.SetCellControls(2, 1, w);
        ASSERT_EQ(t.g.RowCount(), 7);
        DragRowHeader(t.g, 1, 6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(1, 6) == "A"; }));
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_TRUE(t.g.IsNode(6));
        EXPECT_TRUE(t.g.GetNodeState(6));
        EXPECT_TRUE(t.g.RowModified(t.g.RealRowIndex(6)));
        EXPECT_TRUE(t.g.RowSelect(6));
        EXPECT_EQ(t.g.CellControls(2, 6), w);
        EXPECT_FALSE(t.g.RowModified(t.g.RealRowIndex(1)));
        EXPECT_FALSE(t.g.RowSelect(1));
        EXPECT_EQ(t.g.CellControls(2, 1), nullptr);
        t.g.ExpandNode(t.g.RealRowIndex(6));
        ASSERT_EQ(t.g.RowCount(), 9);
        EXPECT_EQ(t.g.Cells(1, 7), "k1");
        EXPECT_EQ(t.g.Cells(1, 8), "k2");
        t.g.UnGroup();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Record(t, QStringLiteral("k%1").arg(i)).section(u'|', 1, 1), QString("AABBC").at(i - 1));
    }
}

// k1 moved from group A into group B takes B's value; k3, filtered out below it and never seen, stays in A.
TEST(VxStringGridMoveRoads, ARowMovedIntoAnotherGroupLeavesTheFilteredRowsInTheirs)
{
    struct Road {
        const char* name;
        std::function<void(Records&)> move;   // shown: 1 A, 2 k1, 3 k5, 4 k7, 5 B, 6 k2 ...
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t) { t.g.MoveRow(2, 5); }},
        {"MoveRows", [](Records& t) { t.g.MoveRows(2, 6, 1); }},
        {"Ctrl+Down", [](Records& t) { CtrlMoves(t, 2, Qt::Key_Down, 3); }},
        {"header drag, toolkit move", [](Records& t) {
             t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
             t.g.SetEnhRowColMove(false);
             DragRowHeader(t.g, 2, 5);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Records t({"A", "B", "A", "B", "A", "C", "A", "B"});
        Show(t);
        Filter(t.g, 3, "!w3");
        t.g.Group(2);
        ASSERT_EQ(t.g.Cells(1, 2), "k1");
        ASSERT_EQ(t.g.Cells(1, 5), "B");
        road.move(t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(1, 5) == "k1"; }));
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        t.g.RemoveAllFilters();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_EQ(Record(t, "k1"), "k1|B|w1");
        EXPECT_EQ(Record(t, "k3"), "k3|A|w3");
        for (const char* key : {"k2", "k4", "k5", "k6", "k7", "k8"})
            EXPECT_EQ(Record(t, key).section(u'|', 1, 1), QString("BABACAB").at(QString(key).mid(1).toInt() - 2));
    }
}

// Column 1 of every shown row: the keys, and the group headers' values.
static QStringList Keys(Records& t)
{
    QStringList out;
    for (int r = 0; r < t.g.RowCount(); ++r)
        out << t.g.Cells(1, r);
    return out;
}

// A header click in a grouped grid sorts inside each group: a group holding a filtered row does not reach into the
// next group, whose header (blank in the sorted column) would otherwise land among its rows.
TEST(VxStringGridMoveRoads, AHeaderClickSortsInsideEachGroupOfAFilteredGrid)
{
    Records t({"A", "B", "A", "B", "A", "B"});
    Show(t);
    for (int i = 1; i <= 6; ++i)
        t.g.SetCells(3, i, QStringLiteral("w%1").arg(7 - i));   // the words run down
    Filter(t.g, 3, "!w4");
    t.g.Group(2);   // 1 A, 2 k1, 3 k5, 4 B, 5 k2, 6 k4, 7 k6; k3 filtered in A
    t.g.SortSettings().SetShow(true);
    const TRect header = t.g.CellRect(2, 0);   // Word, ascending
    QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, header.toQRect().center());
    EXPECT_EQ(Keys(t), QStringList({"Key", "A", "k5", "k1", "B", "k6", "k4", "k2"}));
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.UnGroup();
    t.g.RemoveAllFilters();
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Record(t, QStringLiteral("k%1").arg(i)).section(u'|', 1, 1), QString("ABABAB").at(i - 1));
}

// k1 moved from open group A into open group B: A ends before B's header and B takes k1, so closing A leaves B
// shown, closing B hides k1 with B's own rows, and UnGroup gives k1 B's value.
TEST(VxStringGridMoveRoads, ARowMovedAcrossOpenGroupsChangesBothSpans)
{
    struct Road {
        const char* name;
        std::function<void(Records&)> move;   // shown: 1 A, 2 k1, 3 k2, 4 k3, 5 B, 6 k4, 7 k5, 8 C, 9 k6
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t) { t.g.MoveRow(2, 6); }},
        {"MoveRows", [](Records& t) { t.g.MoveRows(2, 7, 1); }},
        {"Ctrl+Down", [](Records& t) { CtrlMoves(t, 2, Qt::Key_Down, 4); }},
        {"header drag", [](Records& t) {
             t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
             DragRowHeader(t.g, 2, 6);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Records t({"A", "A", "A", "B", "B", "C"});
        Show(t);
        t.g.MouseActions().SetPreciseNodeClick(true);
        t.g.Group(2);
        road.move(t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(1, 6) == "k1"; }));
        EXPECT_EQ(CheckConsistency(t.g), QString());
        const int a = t.g.RealRowIndex(1), b = t.g.RealRowIndex(4);
        EXPECT_EQ(t.g.GetNodeSpan(1), 3);
        EXPECT_EQ(t.g.GetNodeSpan(4), 4);
        t.g.ContractNode(a);
        EXPECT_EQ(Keys(t), QStringList({"Key", "A", "B", "k4", "k1", "k5", "C", "k6"}));
        t.g.ContractNode(b);
        EXPECT_EQ(Keys(t), QStringList({"Key", "A", "B", "C", "k6"}));
        t.g.ExpandNode(b);
        t.g.ExpandNode(a);
        EXPECT_EQ(Keys(t), QStringList({"Key", "A", "k2", "k3", "B", "k4", "k1", "k5", "C", "k6"}));
        t.g.UnGroup();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(Record(t, QStringLiteral("k%1").arg(i)).section(u'|', 1, 1), QString("BAABBC").at(i - 1));
    }
}

// Rows inserted, removed or swapped inside the groups, or added after them: each group still runs to the next
// group's header, so closing a group hides exactly the rows shown under it.
TEST(VxStringGridMoveRoads, RowsInsertedRemovedOrSwappedStayInTheGroupTheyStandIn)
{
    struct Change {
        const char* name;
        std::function<void(Records&)> change;   // shown: 1 A, 2 k1, 3 k2, 4 B, 5 k3, 6 k4
        int header;                              // the shown row of the group closed
        QStringList closed;                      // the keys shown then
    };
    const Change changes[] = {
        {"InsertRows", [](Records& t) { t.g.InsertRows(3, 1); }, 1, {"Key", "A", "B", "k3", "k4"}},
        {"RemoveRows", [](Records& t) { t.g.RemoveRows(2, 1); }, 1, {"Key", "A", "B", "k3", "k4"}},
        {"SwapRows", [](Records& t) { t.g.SwapRows(3, 4); }, 1, {"Key", "A", "B", "k2", "k3", "k4"}},
        {"RowCount up", [](Records& t) { t.g.SetRowCount(9); }, 4, {"Key", "A", "k1", "k2", "B"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Records t({"A", "A", "B", "B"});
        t.g.Group(2);
        c.change(t);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.ContractNode(t.g.RealRowIndex(c.header));
        EXPECT_EQ(Keys(t), c.closed);
    }
}

// Header B dropped right under header A takes the rows shown below it, but A's filtered k2, never seen, stays in A.
TEST(VxStringGridMoveRoads, AGroupHeaderDroppedInsideAnotherGroupLeavesItsFilteredRows)
{
    struct Road {
        const char* name;
        std::function<void(Records&)> move;   // shown: 1 A, 2 k1, 3 B, 4 k3, 5 k4
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t) { t.g.MoveRow(3, 2); }},
        {"MoveRows", [](Records& t) { t.g.MoveRows(3, 2, 1); }},
        {"Ctrl+Up", [](Records& t) { CtrlMoves(t, 3, Qt::Key_Up, 1); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Records t({"A", "A", "B", "B"});
        Show(t);
        Filter(t.g, 3, "!w2");
        t.g.Group(2);
        road.move(t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(1, 2) == "B"; }));
        EXPECT_EQ(Keys(t), QStringList({"Key", "A", "B", "k1", "k3", "k4"}));
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        t.g.RemoveAllFilters();
        EXPECT_EQ(Record(t, "k1"), "k1|B|w1");
        EXPECT_EQ(Record(t, "k2"), "k2|A|w2");
        EXPECT_EQ(Record(t, "k3"), "k3|B|w3");
    }
}

// A sub-header moved to the end of its group takes its filtered k2 along: after UnGroup k2 has its own "x" back.
TEST(VxStringGridMoveRoads, ASubGroupHeaderTakesItsFilteredRowsAlong)
{
    for (const bool block : {false, true}) {
        SCOPED_TRACE(block ? "MoveRows" : "MoveRow");
        Records t({"A", "A", "A", "A"});
        const char* words[] = {"x", "x", "y", "y"};
        for (int r = 1; r <= 4; ++r)
            t.g.SetCells(3, r, words[r - 1]);
        Filter(t.g, 1, "!k2");
        t.g.Group(2);
        t.g.SubGroup(2);   // 1 A, 2 x, 3 k1, 4 y, 5 k3, 6 k4
        ASSERT_EQ(t.g.Cells(2, 2), "x");
        block ? t.g.MoveRows(2, 7, 1) : t.g.MoveRow(2, 6);
        EXPECT_EQ(Keys(t), QStringList({"Key", "A", "k1", "", "k3", "k4", ""}));
        EXPECT_EQ(t.g.Cells(2, 6), "x");
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        t.g.RemoveAllFilters();
        EXPECT_EQ(Record(t, "k2"), "k2|A|x");
        EXPECT_EQ(Record(t, "k3"), "k3|A|y");
        EXPECT_EQ(Record(t, "k4"), "k4|A|y");
    }
}

// k2's word merged over k3's; a clear reaches k2's row alone, by every road. k3's cell stands alone after it: it
// shows its own word, and what is typed there is k3's.
TEST(VxStringGridMoveRoads, ClearingPartOfAMergedRangeSplitsIt)
{
    struct Road {
        const char* name;
        std::function<void(Records&)> clear;
    };
    const Road roads[] = {
        {"ClearRows", [](Records& t) { t.g.ClearRows(2, 1); }},
        {"ClearNormalRows", [](Records& t) { t.g.ClearNormalRows(2, 1); }},
        {"Clear while a filter hides k3", [](Records& t) {
             Filter(t.g, 1, "!k3");
             t.g.Clear();
             t.g.RemoveAllFilters();
         }},
        {"ClearSelection of k2's marked row", [](Records& t) {
             t.g.MouseActions().SetDisjunctRowSelect(true);
             t.g.SetRowSelect(2, true);
             t.g.ClearSelection();
         }},
        {"ClearSelection of k2's number", [](Records& t) {
             t.g.SetSelection({3, 2, 3, 2});
             t.g.ClearSelection();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Records t({"A", "B", "C", "D"});
        Show(t);
        auto* w = new QWidget;
        t.g.SetCellControls(3, 3, w);
        t.g.MergeCells(3, 2, 1, 2);
        ASSERT_EQ(t.g.Cells(3, 3), "w2");
        road.clear(t);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        // k3's control stands over k3's cell again.
        const TRect cell = t.g.CellRect(3, 3);
        EXPECT_EQ(t.g.CellControls(3, 3), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry(), QRect(cell.Left - 1, cell.Top - 1, cell.Width() + 1, cell.Height() + 1));
        ASSERT_EQ(t.g.Cells(1, 3), "k3");
        EXPECT_EQ(t.g.BaseCell(3, 3), (TPoint{3, 3}));
        EXPECT_EQ(t.g.Cells(3, 3), "w3");
        EXPECT_EQ(t.g.Cells(3, 2), "");
        t.g.SetCells(3, 3, "9");
        EXPECT_EQ(t.g.Cells(3, 3), "9");
        EXPECT_EQ(t.g.Cells(3, 2), "");
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// With no data row the grid is not grouped, and sub-grouping it changes nothing: the captions stay.
TEST(VxStringGridMoveRoads, SubGroupWithoutAGroupingChangesNothing)
{
    for (const bool subUnGroup : {true, false}) {
        SCOPED_TRACE(subUnGroup ? "SubUnGroup" : "UnGroup");
        Records t({"A"});
        t.g.SetRowCount(1);
        t.g.Group(2);
        EXPECT_EQ(t.g.GroupColumn(), -1);
        t.g.SubGroup(3);
        subUnGroup ? t.g.SubUnGroup(3) : t.g.UnGroup();
        EXPECT_EQ(t.Row(0), "Key|Cat|Word");
        EXPECT_EQ(t.g.RowCount(), 1);
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
    // A grid with records but not grouped: the sub-grouping would empty the column it reads.
    Records t({"A", "B"});
    t.g.SubGroup(3);
    EXPECT_EQ(t.g.RowCount(), 3);
    EXPECT_EQ(t.Row(1), "k1|A|w1");
    EXPECT_EQ(t.Row(2), "k2|B|w2");
}

// A record above every group with a hidden record right below it goes into a group by every road, as it does with
// that row shown: the hidden record is not part of what the user moves and stays above every group, hidden.
TEST(VxStringGridMoveRoads, ARecordAboveEveryGroupGoesIntoAGroupPastAHiddenOneBelowIt)
{
    struct Road {
        const char* name;
        std::function<void(Records&)> move;   // shown: 1 t1, 2 A, 3 k1, 4 k2, 5 B, 6 k3, 7 k4
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t) { t.g.MoveRow(1, 6); }},
        {"MoveRows", [](Records& t) { t.g.MoveRows(1, 7, 1); }},
        {"Ctrl+Down", [](Records& t) { CtrlMoves(t, 1, Qt::Key_Down, 5); }},
        {"header drag, toolkit move", [](Records& t) {
             t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
             t.g.SetEnhRowColMove(false);
             DragRowHeader(t.g, 1, 6);
         }},
    };
    for (const bool hidden : {true, false})
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << road.name << (hidden ? ", t2 hidden" : ", t2 shown"));
            Records t({"A", "A", "B", "B"});
            Show(t);
            t.g.Group(2);
            t.g.InsertRows(1, 2);
            t.g.SetCells(1, 1, "t1");
            t.g.SetCells(1, 2, "t2");
            if (hidden)
                t.g.HideRow(2);
            else
                t.g.MoveRow(2, 8);   // to the end of group B: shown the same as the hidden one
            ASSERT_EQ(Keys(t).mid(1, 7), (QStringList{"t1", "A", "k1", "k2", "B", "k3", "k4"}));
            road.move(t);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(1, 6) == "t1"; }));
            EXPECT_EQ(CheckConsistency(t.g), QString());
            EXPECT_EQ(t.g.IsHiddenRow(1), hidden);
            EXPECT_EQ(t.g.AllCells(1, 1), hidden ? "t2" : "A");
            t.g.UnGroup();
            t.g.UnHideRowsAll();
            EXPECT_EQ(CheckConsistency(t.g), QString());
            EXPECT_EQ(Record(t, "t1"), "t1|B|");
            EXPECT_EQ(Record(t, "t2"), hidden ? "t2||" : "t2|B|");
        }
}

// Every record a sub-group of its own, k3's closed: a record dragged down past it lands in the sub-group it is
// dropped in, and k3 stays hidden in its own; a sub-header dragged past it out of its group, with its record
// filtered, is refused, as that record would change its group unseen.
TEST(VxStringGridMoveRoads, ADragPastAClosedSubGroupMovesOnlyWhatNoHiddenRecordForbids)
{
    struct Case {
        const char* what;
        bool filtered;   // k2 filtered out
        int from, to;
        QStringList shown;   // column 1, or the sub-header's text in column 2, after the drag
    };
    // Before: 1 A, 2 w1, 3 k1, 4 w2, 5 k2, 6 B, 7 w3 (closed), 8 w4, 9 k4, 10 C, 11 w5, 12 k5, 13 w6, 14 k6.
    const Case cases[] = {
        {"k1 dropped on k5", false, 3, 12,
         {"A", "w1", "w2", "k2", "B", "w3", "w4", "k4", "C", "w5", "k5", "k1", "w6", "k6"}},
        {"w2 dropped on k6, k2 filtered", true, 4, 13,
         {"A", "w1", "k1", "w2", "B", "w3", "w4", "k4", "C", "w5", "k5", "w6", "k6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records t({"A", "A", "B", "B", "C", "C"});
        Show(t);
        t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
        t.g.MouseActions().SetPreciseNodeClick(true);
        if (c.filtered)
            Filter(t.g, 1, "!k2");
        t.g.Group(2);
        t.g.SubGroup(2);
        t.g.ContractNode(t.g.RealRowIndex(c.filtered ? 6 : 7));
        const auto shown = [&t] {
            QStringList out;
            for (int r = 1; r < t.g.RowCount(); ++r)
                out << (t.g.Cells(1, r).isEmpty() ? t.g.Cells(2, r) : t.g.Cells(1, r));
            return out;
        };
        ASSERT_EQ(shown().value(c.from - 1), c.filtered ? "w2" : "k1");
        DragRowHeader(t.g, c.from, c.to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == c.shown; })) << shown().join(' ').toStdString();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        t.g.RemoveAllFilters();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_EQ(Record(t, "k1"), c.filtered ? "k1|A|w1" : "k1|C|w5");
        EXPECT_EQ(Record(t, "k2"), "k2|A|w2");
        EXPECT_EQ(Record(t, "k3"), "k3|B|w3");
    }
}

// 60 records in groups A..D of 15, every record a sub-group of its own (twice as many shown rows as records), every
// third record filtered (k6) or hidden by the program (more than a move judges one by one), the sub-group of k37,
// past the middle, closed. A far move by each road lands as the user dropped it, every other shown row in its order,
// unless a hidden record would leave its group or sub-group unseen: then it changes nothing. No hidden record ever
// leaves its group, and k37 stays under its sub-header.
TEST(VxStringGridMoveRoads, FarMovesInAGridGroupedTwiceKeepEveryHiddenRecordInItsGroup)
{
    constexpr int kRecords = 60;
    struct Road {
        const char* name;
        // Moves the shown rows From..From+Count-1 to To, by its road.
        std::function<void(Records&, int From, int To, int Count)> move;
        int count;
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t, int f, int to, int) { t.g.MoveRow(f, to); }, 1},
        {"header drag", [](Records& t, int f, int to, int) { DragRowHeader(t.g, f, to); }, 1},
        {"MoveRows", [](Records& t, int f, int to, int n) { t.g.MoveRows(f, to, n); }, 3},
    };
    struct Case {
        const char* from;   // a key, a sub-header's or a group's text of a shown row
        const char* to;
        bool lands, blockLands;   // moved alone; moved with the two rows after it
    };
    const Case cases[] = {
        // A record far down and far up; with the sub-headers after it, of k3 and k57, hidden, as a block.
        {"k2", "k50", true, false},
        {"k56", "k4", true, false},
        // B's header leaves its hidden records to A.
        {"B", "k58", false, false},
        // The closed sub-group's header takes its record into A; the block ends with k38, shown.
        {"w37", "k2", true, true},
        // Beside the closed sub-group: the block holds k39's sub-header.
        {"k38", "k59", true, false},
        // Into the closed sub-group's neighbour and far down, with blocks of shown records and their sub-headers.
        {"k1", "w40", true, true},
        {"k13", "k55", true, true},
    };
    QStringList cats;
    for (int i = 0; i < kRecords; ++i)
        cats << QString(QChar(u'A' + i * 4 / kRecords));
    const auto isHidden = [](int i) { return i % 3 == 0; };
    const auto shown = [](Records& t) {
        QStringList out;
        for (int r = 1; r < t.g.RowCount(); ++r)
            out << (t.g.Cells(1, r).isEmpty() ? t.g.Cells(2, r) : t.g.Cells(1, r));
        return out;
    };
    for (const Road& road : roads)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << road.name << ", " << c.from << " to " << c.to);
            Records t(cats);
            t.g.resize(900, 3000);
            t.g.show();
            t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
            t.g.MouseActions().SetPreciseNodeClick(true);
            Filter(t.g, 1, "!k6");
            t.g.Group(2);
            t.g.SubGroup(2);
            std::vector<int> hide;   // real rows
            for (int r = 1; r < t.g.RowCount(); ++r)
                if (const QString key = t.g.Cells(1, r); key.startsWith(u'k') && isHidden(key.mid(1).toInt()))
                    hide.push_back(t.g.RealRowIndex(r));
            for (const int r : hide)
                t.g.HideRow(r);
            const auto rowOf = [&t](const QString& Text) {
                for (int r = 1; r < t.g.RowCount(); ++r)
                    if (t.g.Cells(1, r) == Text || (t.g.Cells(1, r).isEmpty() && t.g.Cells(2, r) == Text))
                        return r;
                return -1;
            };
            t.g.ContractNode(t.g.RealRowIndex(rowOf("w37")));
            ASSERT_EQ(rowOf("k37"), -1);
            const int f = rowOf(c.from), dest = rowOf(c.to);
            ASSERT_GT(f, 0);
            ASSERT_GT(dest, 0);
            const QStringList before = shown(t);
            // The rows as the user expects them after the move: the block taken out and put in where it was dropped;
            // MoveRows puts it back at To of the grid without it, MoveRow and the drag at To.
            QStringList expected = before;
            const QStringList block = expected.mid(f - 1, road.count);
            expected.remove(f - 1, road.count);
            const int at = road.count > 1 && f + road.count < dest ? dest - road.count - 1 : dest - 1;
            for (int i = 0; i < road.count; ++i)
                expected.insert(at + i, block[i]);
            road.move(t, f, dest, road.count);
            EXPECT_EQ(shown(t), (road.count > 1 ? c.blockLands : c.lands) ? expected : before);
            EXPECT_EQ(CheckConsistency(t.g), QString());
            t.g.ExpandAll();
            EXPECT_EQ(t.g.Cells(1, rowOf("w37") + 1), "k37");
            t.g.UnGroup();
            t.g.UnHideRowsAll();
            t.g.RemoveAllFilters();
            EXPECT_EQ(CheckConsistency(t.g), QString());
            for (int i = 1; i <= kRecords; ++i)
                if (isHidden(i)) {
                    EXPECT_EQ(Record(t, QStringLiteral("k%1").arg(i)).section(u'|', 1, 1), cats[i - 1]) << "k" << i;
                }
        }
}

// A grid of more rows than one block of the cell store holds, with a floating footer over two columns, a range near
// each end, a hidden record and an edit that can be undone: a move far across the blocks, by the program or by Ctrl
// with the arrows, carries each record's cells whole, splits a range exactly when its records no longer stand
// together, keeps the hidden record, and the edit is undone and redone on its own record. The test build's
// self-check compares the footer with a recount at each read.
TEST(VxStringGridMoveRoads, FarMovesAcrossTheStoresBlocksCarryEveryRecordWhole)
{
    constexpr int kRows = 4600;   // the header, records k1..k4598, the footer's row: past one block of 4096
    // MoveRow's and MoveRows' move on the list of shown keys: the block put back at To of the list without it.
    const auto moveInList = [](QStringList& l, int From, int To, int Count) {
        const QStringList block = l.mid(From - 1, Count);
        l.remove(From - 1, Count);
        for (int i = 0; i < Count; ++i)
            l.insert(To - 1 + i, block[i]);
    };
    struct Step {
        const char* what;
        std::function<void(TVxStringGrid&)> move;
        std::function<void(QStringList&)> model;
    };
    const Step steps[] = {
        {"record 2 moved to the end", [](TVxStringGrid& g) { g.MoveRow(2, kRows - 3); },
         [&](QStringList& l) { moveInList(l, 2, kRows - 3, 1); }},
        {"a record of the far range moved to the top", [](TVxStringGrid& g) { g.MoveRow(4580, 1); },
         [&](QStringList& l) { moveInList(l, 4580, 1, 1); }},
        {"a record of the first range moved far down", [](TVxStringGrid& g) { g.MoveRow(6, 4400); },
         [&](QStringList& l) { moveInList(l, 6, 4400, 1); }},
        {"a block of 50 from 100 moved past 4200", [](TVxStringGrid& g) { g.MoveRows(100, 4250, 50); },
         [&](QStringList& l) { moveInList(l, 100, 4200, 50); }},
        {"a block of 300 over the hidden record moved to 2000", [](TVxStringGrid& g) { g.MoveRows(4200, 2000, 300); },
         [&](QStringList& l) { moveInList(l, 4200, 2000, 300); }},
        {"rows 3 and 4590 swapped", [](TVxStringGrid& g) { g.SwapRows(3, 4590); },
         [](QStringList& l) { l.swapItemsAt(2, 4589); }},
        {"Ctrl+Down three times from row 4095, over the first block's end",
         [](TVxStringGrid& g) {
             g.Navigation().SetCursorMoveRows(true);
             g.FocusCell(1, 4095);
             for (int k = 0; k < 3; ++k)
                 QTest::keyClick(&g, Qt::Key_Down, Qt::ControlModifier);
         },
         [&](QStringList& l) { moveInList(l, 4095, 4098, 1); }},
    };
    const QStringList ranges[] = {{"k5", "k6", "k7"}, {"k4579", "k4580", "k4581", "k4582"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        TVxStringGrid g;
        ZIveDoziVadeZizi undo;
        g.SetColCount(4);
        g.SetRowCount(kRows);
        QStringList keys;
        for (int r = 1; r < kRows - 1; ++r) {
            keys << QStringLiteral("k%1").arg(r);
            g.SetCells(1, r, keys.back());
            g.SetCells(2, r, QString::number(r % 97));
            g.SetCells(3, r, QStringLiteral("w%1").arg(r));
        }
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(2, TColumnCalcType::acSUM);
        g.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acDISTINCT);
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.resize(500, 400);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.setFocus();
        g.SetUndoRedo(&undo);
        g.MergeCells(2, 5, 1, 3);
        g.MergeCells(2, 4579, 1, 4);
        g.HideRow(4300);
        keys.removeAt(4299);
        g.FocusCell(2, 3000);
        QTest::keyClick(&g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "500");
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(g.Cells(2, 3000), "500");
        g.Cells(2, g.RowCount() - 1);
        s.move(g);
        s.model(keys);
        QStringList shown;
        for (int r = 1; r < g.RowCount() - 1; ++r)
            shown << g.Cells(1, r);
        ASSERT_EQ(shown, keys);
        for (const QStringList& range : ranges) {
            const int first = int(keys.indexOf(range.front()));
            const bool together = keys.mid(first, range.size()) == range;
            for (const QString& key : range)
                EXPECT_EQ(g.IsMergedCell(2, int(keys.indexOf(key)) + 1), together) << key.toStdString();
        }
        EXPECT_EQ(CheckConsistency(g), QString());
        g.Cells(2, g.RowCount() - 1);
        const int edited = int(keys.indexOf("k3000")) + 1;
        undo.Undo();
        EXPECT_EQ(g.Cells(2, edited), QString::number(3000 % 97));
        g.Cells(2, g.RowCount() - 1);
        undo.Redo();
        EXPECT_EQ(g.Cells(2, edited), "500");
        g.UnHideRowsAll();
        EXPECT_EQ(CheckConsistency(g), QString());
        g.Cells(2, g.RowCount() - 1);
        QStringList all;
        for (int r = 1; r < g.RowCount() - 1; ++r) {
            all << g.Cells(1, r);
            if (g.Cells(3, r) != "w" + g.Cells(1, r).mid(1)) {
                ADD_FAILURE() << "row " << r << " holds " << g.Cells(1, r).toStdString() << " with "
                              << g.Cells(3, r).toStdString();
                break;
            }
        }
        all.sort();
        all.removeDuplicates();
        EXPECT_EQ(all.size(), kRows - 2);
    }
}
