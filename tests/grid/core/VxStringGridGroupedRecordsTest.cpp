// The calls that remove, sort and move rows of a grouped grid keep each record's group and sub-group and the
// floating footer's row, filtered records included, read back through UnGroup as a program reads them.
#include "RecordsFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "platform/Beep.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using records_fixture::CtrlMoves;
using records_fixture::DragRowHeader;
using records_fixture::Filter;
using records_fixture::Records;

// Every record in real order, hidden ones included, as "key|column 2|column 3"; the footer row is left out.
QStringList AllRecords(TVxStringGrid& g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r)
        if (g.AllGridCells(0, r) != "Total")
            out << g.AllGridCells(1, r) + "|" + g.AllGridCells(2, r) + "|" + g.AllGridCells(3, r);
    return out;
}

// The records of Cats with the numbers 10, 20, ... in column 3, and a floating footer row labelled "Total" that
// sums them.
struct FooterTable : Records {
    explicit FooterTable(const QStringList& Cats)
        : Records(Cats, {"Key", "Cat", "Num"})
    {
        for (int i = 1; i <= int(Cats.size()); ++i)
            g.SetCells(3, i, QString::number(10 * i));
        g.SetRowCount(g.RowCount() + 1);
        g.SetCells(0, g.RowCount() - 1, "Total");
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acSUM);
    }
    // The footer row is last and whole: its label and calculation kind, no record's key.
    void ExpectFooter(int SumCol)
    {
        const int last = g.RowCount() - 1;
        EXPECT_EQ(g.Cells(0, last), "Total");
        EXPECT_EQ(g.Cells(1, last), "");
        EXPECT_EQ(g.ColumnCalc(SumCol), TColumnCalcType::acSUM);
    }
};

// Shown, rows movable, grouped by column 2 with a summary row under each group.
void ShowGroupedWithSummaries(Records& t)
{
    t.g.resize(600, 400);
    t.g.show();
    t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving);
    t.g.Grouping().SetSummary(true);
    t.g.Group(2);
}

} // namespace

// A filtered record keeps its group and sub-group: a sub-header with a filtered record may not leave its group
// (the move is refused), one moved inside its group takes the record along, and a group header moved past its
// own sub-header takes that sub-header's filtered record along. Each road of a row move, then UnGroup.
TEST(VxStringGridGroupedRecords, AFilteredRecordKeepsItsGroupWhateverHeaderMoves)
{
    // k1 A x (filtered), k2 A x, k3 A y, k4 B x, k5 C x. Shown while grouped and sub-grouped:
    // 1 A, 2 x, 3 k2, 4 y, 5 k3, 6 B, 7 x, 8 k4, 9 C, 10 x, 11 k5.
    struct Move {
        const char* what;
        int from, to;
        bool leaves;   // the sub-header would leave its group
    };
    const Move moves[] = {{"the sub-header above the filtered record to the end", 2, 11, true},
                          {"the sub-header above the filtered record past its group's next one", 2, 5, false},
                          {"the group header past its own sub-header", 1, 2, false}};
    struct Road {
        const char* name;
        std::function<void(Records&, const Move&)> move;
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t, const Move& m) { t.g.MoveRow(m.from, m.to); }},
        {"MoveRows", [](Records& t, const Move& m) { t.g.MoveRows(m.from, m.to + 1, 1); }},
        {"Ctrl+Down", [](Records& t, const Move& m) { CtrlMoves(t, m.from, Qt::Key_Down, m.to - m.from); }},
        {"header drag", [](Records& t, const Move& m) { DragRowHeader(t.g, m.from, m.to); }},
    };
    for (const Move& m : moves)
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ": " + m.what);
            Records t({"A", "A", "A", "B", "C"}, {"Key", "Cat", "Sub"});
            for (const auto& [r, sub] : {std::pair{1, "x"}, {2, "x"}, {3, "y"}, {4, "x"}, {5, "x"}})
                t.g.SetCells(3, r, sub);
            t.g.resize(600, 500);
            t.g.show();
            t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
            t.g.MouseActions().SetPreciseNodeClick(true);
            Filter(t.g, 1, "!k1");
            t.g.Group(2);
            t.g.SubGroup(2);
            ASSERT_EQ(t.g.RowCount(), 12);
            // The sub-header's text stands in the sub-grouped column, the last one.
            const auto header = [&](int r) { return t.g.Cells(1, r) + "/" + t.g.Cells(2, r); };
            const QString moved = m.from == 1 ? "A/" : "/x";
            ASSERT_EQ(header(m.from), moved);
            road.move(t, m);
            if (!m.leaves) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return header(m.to) == moved; }));
            } else if (std::string(road.name) != "Ctrl+Down") {   // the keys move it to its group's last row
                EXPECT_EQ(header(m.from), moved);
            }
            EXPECT_EQ(CheckConsistency(t.g), QString());
            t.g.UnGroup();
            EXPECT_EQ(CheckConsistency(t.g), QString());
            const QStringList all = AllRecords(t.g);
            ASSERT_EQ(all.size(), 5);
            const QString k1 = all.filter("k1|").value(0);
            EXPECT_EQ(k1, "k1|A|x") << all.join(", ").toStdString();
            for (int r = 0; r < t.g.TotalRowCount(); ++r) {
                if (t.g.AllGridCells(1, r) == "k1") {
                    EXPECT_TRUE(t.g.IsHiddenRow(r));
                }
            }
        }
}

// The removals that pick rows by content, check box or mark take records only: never a group's header row, whose
// cells repeat each other and which has neither check box nor mark, nor the footer row.
TEST(VxStringGridGroupedRecords, BulkRemovalsTakeRecordsOnly)
{
    struct Removal {
        const char* name;
        std::function<void(FooterTable&)> run;
        QStringList left;   // after UnGroup: key|Cat|Num
    };
    // Grouped: 1 A, 2 k1, (k2 filtered), 3 B, 4 k3, 5 k4, 6 C, 7 k5, 8 the footer row. Column 3 holds the check
    // boxes of the records, k1 and k3 checked; k1 and k3 are marked.
    const QStringList all{"k1|A|10", "k2|A|20", "k3|B|30", "k4|B|40", "k5|C|50"};
    const QStringList checked{"k1|A|10", "k2|A|20", "k3|B|30"};
    const Removal removals[] = {
        {"RemoveDuplicates of the numbers", [](FooterTable& t) { t.g.RemoveDuplicates(2, false); }, all},
        {"RemoveCheckedRows of the unchecked", [](FooterTable& t) { t.g.RemoveCheckedRows(3, false); }, checked},
        {"RemoveCheckedRows of the checked", [](FooterTable& t) { t.g.RemoveCheckedRows(3, true); },
         {"k2|A|20", "k4|B|40", "k5|C|50"}},
        {"RemoveUnSelectedRows", [](FooterTable& t) { t.g.RemoveUnSelectedRows(); }, checked},
        {"DeleteRow of k1 through the toolkit grid", [](FooterTable& t) { static_cast<TCustomGrid&>(t.g).DeleteRow(2); },
         {"k2|A|20", "k3|B|30", "k4|B|40", "k5|C|50"}},
        {"DeleteRow of k4 through the toolkit grid", [](FooterTable& t) { static_cast<TCustomGrid&>(t.g).DeleteRow(5); },
         {"k1|A|10", "k2|A|20", "k3|B|30", "k5|C|50"}},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        FooterTable t({"A", "A", "B", "B", "C"});
        t.g.MouseActions().SetDisjunctRowSelect(true);
        Filter(t.g, 1, "!k2");
        t.g.Group(2);
        ASSERT_EQ(t.g.RowCount(), 9);
        t.g.SetColCount(4);
        for (int r = 1; r < 8; ++r)
            if (t.g.Cells(1, r).startsWith('k')) {
                const bool picked = t.g.Cells(1, r) == "k1" || t.g.Cells(1, r) == "k3";
                t.g.AddCheckBox(3, r, picked, false);
                t.g.SetRowSelect(r, picked);
            }
        removal.run(t);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.ExpectFooter(2);
        t.g.UnGroup();
        EXPECT_EQ(AllRecords(t.g), removal.left);
        t.ExpectFooter(3);
    }
}

// A group header swapped with a record takes its group's filtered record along, as a move of it does.
TEST(VxStringGridGroupedRecords, ASwappedHeaderTakesItsFilteredRecords)
{
    // Grouped: 1 A, 2 k1, (k2 filtered), 3 B, 4 k3.
    Records t({"A", "A", "B"});
    Filter(t.g, 1, "!k2");
    t.g.Group(2);
    t.g.SwapRows(1, 4);
    EXPECT_EQ(t.g.Cells(1, 1), "k3");
    EXPECT_EQ(t.g.Cells(1, 4), "A");
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.UnGroup();
    EXPECT_TRUE(AllRecords(t.g).contains("k2|A|w2")) << AllRecords(t.g).join(", ").toStdString();
}

// The program's MoveRow of the footer row moves nothing: no record becomes the footer row.
TEST(VxStringGridGroupedRecords, TheFooterRowDoesNotMove)
{
    FooterTable t({"A", "B", "C"});
    const QStringList before = t.Rows();
    t.g.MoveRow(t.g.RowCount() - 1, 1);
    EXPECT_EQ(t.Rows(), before);
    t.ExpectFooter(3);
}

// Every road of a plain sort sorts a grouped grid inside its groups: closing a group hides its own records, and
// UnGroup gives each record its own group back.
TEST(VxStringGridGroupedRecords, EverySortOfAGroupedGridSortsInsideTheGroups)
{
    struct Road {
        const char* name;
        std::function<void(TVxStringGrid&)> sort;
    };
    const Road roads[] = {
        {"Sort", [](TVxStringGrid& g) { g.Sort(2, TSortDirection::sdDescending); }},
        {"SortByColumn", [](TVxStringGrid& g) { g.SortByColumn(2); }},
        {"LoadFromString", [](TVxStringGrid& g) { g.SortSettings().LoadFromString("d2"); }},
        {"QSortIndexed", [](TVxStringGrid& g) {
             g.SortIndexes().AddIndex(2, false);
             g.QSortIndexed();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        FooterTable t({"B", "A", "B", "A", "C"});
        t.g.Group(2);   // 1 A (k2 k4), 4 B (k1 k3), 7 C (k5), 9 the footer row
        ASSERT_EQ(t.g.RowCount(), 10);
        road.sort(t.g);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_EQ(t.g.Cells(1, 1), "A");
        EXPECT_EQ(t.g.Cells(1, 4), "B");
        EXPECT_EQ(t.g.Cells(1, 7), "C");
        t.g.ContractNode(1);
        EXPECT_EQ(t.g.RowCount(), 8);
        EXPECT_EQ(t.g.Cells(1, 2), "B");
        t.g.ExpandNode(1);
        t.g.UnGroup();
        QStringList records = AllRecords(t.g);
        records.sort();
        EXPECT_EQ(records, (QStringList{"k1|B|10", "k2|A|20", "k3|B|30", "k4|A|40", "k5|C|50"}));
        t.ExpectFooter(3);
    }
}

// A group sum written into the group header's label column is no group value: UnGroup gives every record its own.
TEST(VxStringGridGroupedRecords, AGroupSumInTheLabelColumnLeavesTheGroupValues)
{
    FooterTable t({"A", "A", "B"});
    t.g.SetCells(1, 1, "1");
    t.g.SetCells(1, 2, "2");
    t.g.SetCells(1, 3, "4");
    t.g.Group(2);   // 1 A (1 2), 4 B (4)
    t.g.GroupSum(1);
    ASSERT_TRUE(t.g.Cells(1, 1).startsWith('3')) << t.g.Cells(1, 1).toStdString();
    t.g.UnGroup();
    EXPECT_EQ(AllRecords(t.g), (QStringList{"1|A|10", "2|A|20", "4|B|30"}));
}

// A group whose records and summary row are hidden still gets its sum there, and shows it when they show again.
TEST(VxStringGridGroupedRecords, GroupSumReachesAHiddenSummaryRow)
{
    const LocaleScope locale = DotDecimals();
    FooterTable t({"A", "A", "B", "B", "C"});
    t.g.SetColumnCalc(3, TColumnCalcType::acAVG);
    t.g.Grouping().SetSummary(true);
    t.g.Group(2);   // 1 A, 2 k1, 3 k2, 4 sum, 5 B, 6 k3, 7 k4, 8 sum, 9 C, 10 k5, 11 sum, 12 the footer row
    t.g.HideRows(6, 8);
    t.g.GroupSum(2);
    EXPECT_EQ(t.g.Cells(2, 4), "30.00");
    EXPECT_EQ(t.g.Cells(2, 8), "50.00");   // C's
    EXPECT_EQ(t.g.ColumnCalc(2), TColumnCalcType::acSUM);
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.g.Cells(2, 8), "70.00");
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A summary row closes its group: no road of a move puts it inside a group or leaves a record under it outside
// every group; a move across the groups' inner rows, and of a whole group, still goes.
TEST(VxStringGridGroupedRecords, NoMoveCutsAGroupAtASummaryRow)
{
    struct Road {
        const char* name;
        std::function<void(Records&)> move;
        bool moves;
    };
    // 1 A, 2 k1, 3 k2, 4 summary, 5 B, 6 k3, 7 k4, 8 summary; k4 filtered out in the roads that say so.
    const Road roads[] = {
        {"Ctrl+Down on A's summary", [](Records& t) { CtrlMoves(t, 4, Qt::Key_Down, 2); }, false},
        {"MoveRow of A's summary into B", [](Records& t) { t.g.MoveRow(4, 6); }, false},
        {"MoveRow of A's summary into A", [](Records& t) { t.g.MoveRow(4, 2); }, false},
        {"MoveRows of A's summary into B", [](Records& t) { t.g.MoveRows(4, 7, 1); }, false},
        {"SwapRows of A's summary and k3", [](Records& t) { t.g.SwapRows(4, 6); }, false},
        {"header drag of A's summary into B", [](Records& t) { DragRowHeader(t.g, 4, 6); }, false},
        {"Ctrl+Down on k2 below A's summary", [](Records& t) { CtrlMoves(t, 3, Qt::Key_Down, 1); }, false},
        {"Ctrl+Up on k3 above B's header", [](Records& t) { CtrlMoves(t, 6, Qt::Key_Up, 1); }, false},
        {"MoveRows of k1 and k2 between the groups", [](Records& t) { t.g.MoveRows(2, 5, 2); }, false},
        {"SwapRows of B's header and k1", [](Records& t) { t.g.SwapRows(5, 2); }, false},
        {"MoveRow of k3 into A", [](Records& t) { t.g.MoveRow(6, 2); }, true},
        {"MoveRows of group B before group A", [](Records& t) { t.g.MoveRows(5, 1, t.g.RowCount() - 5); }, true},
        // A block that ends at a summary row or a header moved last would leave the last group open.
        {"MoveRows of B's records and summary before A", [](Records& t) { t.g.MoveRows(6, 1, 3); }, false},
        {"MoveRow of A's header to the end", [](Records& t) { t.g.MoveRow(1, 8); }, false},
        {"header drag of A's header to the end", [](Records& t) { DragRowHeader(t.g, 1, 8); }, false},
    };
    for (const bool filtered : {false, true})
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + (filtered ? ", k4 filtered" : ""));
            Records t({"A", "A", "B", "B"});
            ShowGroupedWithSummaries(t);
            ASSERT_EQ(t.g.RowCount(), 9);
            if (filtered)
                Filter(t.g, 2, "!w4");
            const QStringList before = AllRecords(t.g);
            road.move(t);
            EXPECT_EQ(CheckConsistency(t.g), QString());
            EXPECT_EQ(AllRecords(t.g) != before, road.moves);
            // Each group closes over its own records: the row under each header's span is a summary row.
            for (int r = t.g.FixedRows(); r < t.g.TotalRowCount(); ++r)
                if (t.g.Nodes().IsGroupHeader(r)) {
                    EXPECT_TRUE(t.g.Nodes().IsSummary(t.g.Nodes().NodeEnd(r))) << "header at " << r;
                }
            t.g.UnGroup();
            QStringList records = AllRecords(t.g);
            records.sort();
            const QStringList k3 = road.name == std::string("MoveRow of k3 into A") ? QStringList{"k3|A|w3"}
                                                                                     : QStringList{"k3|B|w3"};
            EXPECT_EQ(records, QStringList({"k1|A|w1", "k2|A|w2"}) + k3 + QStringList{"k4|B|w4"});
        }
}

// A move the grid refuses tells the user so: the key beeps and the selection stays, and the row header dragged
// there shows the refusing cursor before the release; a move it takes neither beeps nor refuses.
TEST(VxStringGridGroupedRecords, ARefusedMoveGivesTheUserASign)
{
    // 1 A, 2 k1, 3 k2, 4 summary, 5 B, 6 k3, 7 k4, 8 summary.
    struct Case {
        const char* name;
        int from, to;
        bool refused;
    };
    const Case cases[] = {
        {"k2 below A's summary", 3, 4, true},
        {"k3 above B's header", 6, 5, true},
        {"k1 inside A", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Records t({"A", "A", "B", "B"});
            ShowGroupedWithSummaries(t);
            int beeps = 0;
            const auto was = SetBeepHook([&beeps](unsigned) { ++beeps; });
            const QStringList before = AllRecords(t.g);
            CtrlMoves(t, c.from, c.to > c.from ? Qt::Key_Down : Qt::Key_Up, 1);
            SetBeepHook(was);
            EXPECT_EQ(beeps, c.refused ? 1 : 0);
            EXPECT_EQ(AllRecords(t.g) == before, c.refused);
            EXPECT_EQ(t.g.Row(), c.refused ? c.from : c.to);
        }
        {
            Records t({"A", "A", "B", "B"});
            ShowGroupedWithSummaries(t);
            QWidget* view = t.g.viewport();
            const auto at = [&t](int r) {
                const TRect rc = t.g.CellRect(0, r);
                return QPoint(rc.Left + 40, (rc.Top + rc.Bottom) / 2);   // clear of a node glyph
            };
            QTest::mousePress(view, Qt::LeftButton, {}, at(c.from));
            for (const int r : {c.from, c.to}) {
                QMouseEvent e(QEvent::MouseMove, at(r) + QPoint(1, 0), view->mapToGlobal(at(r)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(view, &e);
            }
            EXPECT_EQ(view->cursor().shape(), c.refused ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
            const QStringList before = AllRecords(t.g);
            QTest::mouseRelease(view, Qt::LeftButton, {}, at(c.to));
            EXPECT_EQ(AllRecords(t.g) == before, c.refused);
            EXPECT_EQ(CheckConsistency(t.g), QString());
        }
    }
}

// A sorted column hidden on a grouped grid is forgotten once the user sorts by another: the header click sorts
// inside the groups, and no hidden column stays remembered beside the new one.
TEST(VxStringGridGroupedRecords, ASortByAnotherColumnForgetsTheHiddenSortColumn)
{
    Records t({"A", "B", "A", "B"});
    ShowGroupedWithSummaries(t);   // columns: 0, 1 Key, 2 Word
    t.g.SortSettings().SetShow(true);
    const auto clickHeader = [&t](int c) {
        const TRect rc = t.g.CellRect(c, 0);
        QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2));
    };
    clickHeader(2);
    ASSERT_EQ(t.g.SortSettings().Column(), 2);
    t.g.HideColumn(2);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    clickHeader(1);
    EXPECT_EQ(t.g.SortSettings().Column(), 1);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.UnHideColumn(2);
    EXPECT_EQ(t.g.SortSettings().Column(), 1);
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A group calculation writes into the outline's header and summary rows only: not over a record that holds a node
// of the user's, nor past the last row when a group's header was moved below its summary row (a cell written there
// came back as a record's when the grid grew).
TEST(VxStringGridGroupedRecords, AGroupCalculationWritesIntoNoRecord)
{
    struct Case {
        const char* name;
        bool summary;
        int from, to;   // the header moved (shown rows)
        bool userNode;  // a node of the user's on the record that comes first after the move
    };
    // Summary: 1 A, 2 k1, 3 k2, 4 summary, 5 B, 6 k3, 7 summary. Without: 1 A, 2 k1, 3 k2, 4 B, 5 k3.
    const Case cases[] = {
        {"B's header below its summary row", true, 5, 7, false},
        {"A's header below its first record, a node on that record", false, 1, 2, true},
        {"B's header below its summary row, a node on its record", true, 5, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "A", "B"});
        t.g.Grouping().SetSummary(c.summary);
        t.g.Group(2);
        t.g.MoveRow(c.from, c.to);
        if (c.userNode)
            t.g.AddNode(t.g.RealRowIndex(c.from), 1);
        const QStringList before = AllRecords(t.g);
        t.g.GroupCount(1);
        t.g.SetRowCount(t.g.RowCount() + 1);
        EXPECT_EQ(t.g.AllGridCells(1, t.g.TotalRowCount() - 1), "");
        QStringList keys;
        for (const QString& row : AllRecords(t.g))
            if (row.startsWith('k'))
                keys << row;
        EXPECT_EQ(keys.size(), 3) << keys.join(", ").toStdString() << " before: " << before.join(", ").toStdString();
        EXPECT_EQ(CheckConsistency(t.g), "");
    }
}

// A record under its group's header with no sub-header above it in the group takes no sub-group value of the
// group before at UnGroup.
TEST(VxStringGridGroupedRecords, ARecordUnderNoSubHeaderTakesNoOtherGroupsValue)
{
    Records t({"A", "B", "B"}, {"Key", "Cat", "Sub"});
    for (const auto& [r, v] : {std::pair{1, "z"}, {2, "x"}, {3, "y"}})
        t.g.SetCells(3, r, v);
    t.g.Group(2);
    t.g.SubGroup(2);   // 1 A, 2 z, 3 k1, 4 B, 5 x, 6 k2, 7 y, 8 k3
    t.g.MoveRow(5, 8);   // the sub-header above k2 to the end of its group
    t.g.UnGroup();
    EXPECT_EQ(AllRecords(t.g), (QStringList{"k1|A|z", "k2|B|", "k3|B|y"}));
}

// A record added after the last summary row and then hidden stands in no group's span; UnGroup reads it in the
// group above. No road of a move or swap may bring another header above it unseen: each is refused or leaves it
// where it belongs.
TEST(VxStringGridGroupedRecords, ARecordHiddenAfterTheLastSummaryRowKeepsItsGroup)
{
    // 1 A, 2 k1, 3 k2, 4 summary, 5 B, 6 k3, 7 k4, 8 summary, 9 k5 (hidden).
    struct Road {
        const char* name;
        std::function<void(Records&)> move;
    };
    const Road roads[] = {
        {"SwapRows of the two headers", [](Records& t) { t.g.SwapRows(1, 5); }},
        {"SwapRows of A's header and B's summary", [](Records& t) { t.g.SwapRows(1, 8); }},
        {"MoveRow of A's header to the end", [](Records& t) { t.g.MoveRow(1, 8); }},
        {"MoveRows of A's header to the end", [](Records& t) { t.g.MoveRows(1, 9, 1); }},
        {"MoveRows of group A after B's summary", [](Records& t) { t.g.MoveRows(1, 9, 4); }},
        {"MoveRows of group B before A", [](Records& t) { t.g.MoveRows(5, 1, 4); }},
        {"MoveRows of B's summary up", [](Records& t) { t.g.MoveRows(8, 6, 1); }},
        {"Ctrl+Down on A's header", [](Records& t) { CtrlMoves(t, 1, Qt::Key_Down, 7); }},
        {"header drag of A's header to the end", [](Records& t) { DragRowHeader(t.g, 1, 8); }},
    };
    for (const bool closed : {false, true})
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + (closed ? ", group A closed" : ""));
            Records t({"A", "A", "B", "B"});
            ShowGroupedWithSummaries(t);
            t.g.AddRow();
            const int last = t.g.RowCount() - 1;
            t.g.SetCells(1, last, "k5");
            t.g.HideRow(last);
            ASSERT_EQ(t.g.RowCount(), 9);
            if (closed)
                t.g.ContractNode(1);
            road.move(t);
            EXPECT_EQ(CheckConsistency(t.g), QString());
            t.g.UnGroup();
            EXPECT_TRUE(AllRecords(t.g).contains("k5|B|")) << AllRecords(t.g).join(", ").toStdString();
        }
}

// Ten groups A..J of three records, each closed by its summary row, k5, k17 and k26 filtered out and group D closed:
// a block moved far past many groups goes where it cuts no group and changes nothing where it would; the rows that
// stay keep their order, every group still closes at its summary row and a filtered record stays in its group.
TEST(VxStringGridGroupedRecords, AFarMovePastManyGroupsCutsNoneAtASummaryRow)
{
    struct Case {
        const char* what;
        const char* from;   // the key or group text of the block's first shown row
        int count;
        const char* to;     // MoveRows' To: the row of this key or text; none: the end
        bool moves;
    };
    const Case cases[] = {
        {"group B after the last", "B", 4, nullptr, true},
        {"the last group before B", "J", 5, "B", true},
        {"group B into group I", "B", 4, "k27", false},
        {"group I's records and summary before B", "k25", 3, "B", false},
        {"group B's records into group I", "k4", 2, "k27", true},
        {"group B's summary and C's header far down", "k6+", 2, "I", false},
        {"group C's first records after the last summary, in no group", "k7", 2, nullptr, false},
        {"groups B and C after group I", "B", 9, "J", true},
        {"the closed group D after group H", "D", 2, "I", true},
        {"group H before the closed group D", "H", 5, "D", true},
    };
    QStringList cats;
    for (int i = 0; i < 30; ++i)
        cats << QString(QChar(u'A' + i / 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records t(cats);
        t.g.resize(600, 1400);
        ShowGroupedWithSummaries(t);
        for (const char* key : {"k5", "k17", "k26"})
            for (int r = 1; r < t.g.RowCount(); ++r)
                if (t.g.Cells(1, r) == key)
                    t.g.HideRow(t.g.RealRowIndex(r));
        const auto shown = [&t] {
            QStringList out;
            for (int r = 1; r < t.g.RowCount(); ++r)
                out << t.g.Cells(1, r);
            return out;
        };
        // A text, or a key and "+" for the row after it.
        const auto rowOf = [&](const QString& Text) {
            const bool after = Text.endsWith(u'+');
            const int at = int(shown().indexOf(after ? Text.chopped(1) : Text));
            return at < 0 ? -1 : at + 1 + (after ? 1 : 0);
        };
        t.g.ContractNode(t.g.RealRowIndex(rowOf("D")));
        const int f = rowOf(c.from), to = c.to ? rowOf(c.to) : t.g.RowCount();
        ASSERT_GT(f, 0);
        ASSERT_GT(to, 0);
        const QStringList before = shown();
        QStringList expected = before;
        const QStringList block = expected.mid(f - 1, c.count);
        expected.remove(f - 1, c.count);
        const int at = std::min<int>(f + c.count < to ? to - c.count - 1 : to - 1, expected.size());
        for (int i = 0; i < c.count; ++i)
            expected.insert(at + i, block[i]);
        t.g.MoveRows(f, to, c.count);
        EXPECT_EQ(shown(), c.moves ? expected : before);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        for (int r = t.g.FixedRows(); r < t.g.TotalRowCount(); ++r)
            if (t.g.Nodes().IsGroupHeader(r)) {
                EXPECT_TRUE(t.g.Nodes().IsSummary(t.g.Nodes().NodeEnd(r))) << "header at " << r;
            }
        t.g.UnGroup();
        const QStringList all = AllRecords(t.g);
        for (const char* record : {"k5|B|w5", "k17|F|w17", "k26|I|w26"})
            EXPECT_TRUE(all.contains(record)) << record;
    }
}
