// Roads into the grid's records that are no method of the grid's own header: the toolkit base classes' doors
// reached through a reference to them, state toggles (fixed rows, filters lifted, nodes, hidden columns under a
// merge), header labels written, keys, and the doors a hook calls. Each keeps every record's cells, group,
// sub-group and visibility, and the grid's own check of its records holds after it.
#include "RecordsFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/BaseGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using records_fixture::Filter;
using records_fixture::Records;

// Every real row with every real column, hidden ones marked "(h)": what the program reads back of its records.
QStringList Everything(TVxStringGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.TotalRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.TotalColCount(); ++c)
            row << g.AllGridCells(c, r);
        out << row.join(u'|') + (g.IsHiddenRow(r) ? "(h)" : "");
    }
    return out;
}

} // namespace

// A door of the toolkit grid reached through a reference to a base class reaches the same records as the
// grid's own: over a filtered row, a hidden column and the floating footer's row.
TEST(VxStringGridEveryRoad, BaseClassDoorsTakeTheGridsOwnRoad)
{
    struct Door {
        const char* name;
        std::function<void(TCustomGrid&)> step;
    };
    const Door doors[] = {
        {"SetRowCount -1", [](TCustomGrid& g) { g.SetRowCount(g.RowCount() - 1); }},
        {"SetRowCount +1", [](TCustomGrid& g) { g.SetRowCount(g.RowCount() + 1); }},
        {"SetRowCount 2", [](TCustomGrid& g) { g.SetRowCount(2); }},
        {"SetColCount -1", [](TCustomGrid& g) { g.SetColCount(g.ColCount() - 1); }},
        {"SetColCount +1", [](TCustomGrid& g) { g.SetColCount(g.ColCount() + 1); }},
        {"SetFixedRows 2", [](TCustomGrid& g) { g.SetFixedRows(2); }},
        {"SetFixedCols 2", [](TCustomGrid& g) { g.SetFixedCols(2); }},
        {"DeleteColumn 1", [](TCustomGrid& g) { g.DeleteColumn(1); }},
        {"DeleteRow 2", [](TCustomGrid& g) { g.DeleteRow(2); }},
        {"MoveColumn 1 2", [](TCustomGrid& g) { g.MoveColumn(1, 2); }},
        {"MoveRow 1 3", [](TCustomGrid& g) { g.MoveRow(1, 3); }},
    };
    for (const bool footer : {false, true})
        for (const Door& door : doors) {
            SCOPED_TRACE(std::string(door.name) + (footer ? ", floating footer" : ""));
            const auto make = [footer](Records& t) {
                t.g.SetColCount(5);
                t.g.SetCells(4, 0, "Extra");
                for (int r = 1; r <= 5; ++r)
                    t.g.SetCells(4, r, QStringLiteral("x%1").arg(r));
                if (footer) {
                    t.g.SetRowCount(t.g.RowCount() + 1);
                    t.g.SetCells(0, t.g.RowCount() - 1, "Total");
                    t.g.FloatingFooter().SetVisible(true);
                }
                t.g.HideColumn(3);
                Filter(t.g, 1, "!k5");
            };
            Records own({"A", "B", "C", "D", "E"}), base({"A", "B", "C", "D", "E"}),
                store({"A", "B", "C", "D", "E"});
            make(own);
            make(base);
            make(store);
            // The grid's own door, the toolkit grid's, and the string grid's (what a synchronised grid hands out).
            door.step(own.g);
            door.step(static_cast<TCustomGrid&>(base.g));
            door.step(static_cast<TStringGrid&>(store.g));
            EXPECT_EQ(CheckConsistency(base.g), QString());
            EXPECT_EQ(Everything(base.g), Everything(own.g));
            EXPECT_EQ(Everything(store.g), Everything(own.g));
            if (footer) {
                EXPECT_EQ(base.g.Cells(0, base.g.RowCount() - 1), "Total");
            }
            // Lifting the filter brings back the record that was never shown, whole.
            base.g.RemoveAllFilters();
            own.g.RemoveAllFilters();
            EXPECT_EQ(CheckConsistency(base.g), QString());
            EXPECT_EQ(Everything(base.g), Everything(own.g));
            EXPECT_EQ(base.g.NumHiddenRows(), 0);
        }
}

namespace {

// k1 A x, k2 B x, k3 A y, k4 B y, k5 C x, k6 B x: "Key|Cat|Sub".
struct Outline : Records {
    Outline()
        : Records({"A", "B", "A", "B", "C", "B"}, {"Key", "Cat", "Sub"})
    {
        const char* subs[] = {"x", "x", "y", "y", "x", "x"};
        for (int r = 1; r <= 6; ++r)
            g.SetCells(3, r, subs[r - 1]);
    }
    // The shown row of the group header labelled Label, -1 for none.
    int Header(const QString& Label)
    {
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            if (g.IsNode(r) && g.Cells(1, r) == Label)
                return r;
        return -1;
    }
};

} // namespace

// A filter lifted over a closed group leaves the group's filtered records hidden (and its sub-headers): the grid
// shows what it shows when the filter was never laid, and opening the group then shows them all.
TEST(VxStringGridEveryRoad, ALiftedFilterLeavesAClosedGroupClosed)
{
    struct Lift {
        const char* name;
        std::function<void(TVxStringGrid&)> lift;
    };
    const Lift lifts[] = {
        {"UnHideRowList", [](TVxStringGrid& g) { g.UnHideRowList(); }},
        {"RemoveLastFilter", [](TVxStringGrid& g) { g.RemoveLastFilter(); }},
        {"RemoveAllFilters", [](TVxStringGrid& g) { g.RemoveAllFilters(); }},
        {"NarrowDown", [](TVxStringGrid& g) { g.NarrowDown(QString()); }},
    };
    for (const bool sub : {false, true})
        for (const bool closedFirst : {false, true})
            for (const Lift& l : lifts) {
                SCOPED_TRACE(std::string(l.name) + (sub ? ", sub-grouped" : "") +
                             (closedFirst ? ", closed before the filter" : ", filtered before closing"));
                Outline seen, t;
                const auto outline = [sub](Outline& o) {
                    o.g.Group(2);
                    if (sub)
                        o.g.SubGroup(2);
                };
                outline(seen);
                seen.g.ContractNode(seen.g.RealRowIndex(seen.Header("B")));
                if (closedFirst) {
                    outline(t);
                    t.g.ContractNode(t.g.RealRowIndex(t.Header("B")));
                    Filter(t.g, sub ? 1 : 2, sub ? "!k3&!k4" : "!y");
                } else {
                    Filter(t.g, 3, "!y");   // k3 in A, k4 in B
                    outline(t);
                    t.g.ContractNode(t.g.RealRowIndex(t.Header("B")));
                }
                l.lift(t.g);
                EXPECT_EQ(CheckConsistency(t.g), QString());
                EXPECT_EQ(t.Rows(), seen.Rows());
                t.g.ExpandAll();
                seen.g.ExpandAll();
                EXPECT_EQ(t.Rows(), seen.Rows());
                EXPECT_EQ(t.g.NumHiddenRows(), 0);
                t.g.UnGroup();
                seen.g.UnGroup();
                EXPECT_EQ(CheckConsistency(t.g), QString());
                EXPECT_EQ(Everything(t.g), Everything(seen.g));
            }
}

// A group closed after a later sub-header of it was moved above it closes over all of its rows, down to the next
// group's header, whether its first sub-node is open or closed; each road of the move.
TEST(VxStringGridEveryRoad, AGroupClosesOverEveryRowAfterASubHeaderLeft)
{
    struct Road {
        const char* name;
        std::function<void(TVxStringGrid&, int, int)> move;
    };
    const Road roads[] = {
        {"MoveRow", [](TVxStringGrid& g, int from, int to) { g.MoveRow(from, to); }},
        {"MoveRows", [](TVxStringGrid& g, int from, int to) { g.MoveRows(from, to, 1); }},
        {"toolkit MoveRow", [](TVxStringGrid& g, int from, int to) { static_cast<TCustomGrid&>(g).MoveRow(from, to); }},
    };
    for (const bool firstClosed : {false, true})
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + (firstClosed ? ", first sub-node closed" : ""));
            Outline t;
            t.g.Group(2);
            t.g.SubGroup(2);
            // 1 A, 2 x, 3 k1, 4 y, 5 k3, 6 B, ...
            ASSERT_EQ(t.Header("A"), 1);
            if (firstClosed)
                t.g.ContractNode(2);
            const int y = firstClosed ? 3 : 4;
            ASSERT_EQ(t.g.Cells(2, y), "y");
            road.move(t.g, y, 1);
            ASSERT_EQ(t.g.Cells(2, 1), "y");
            ASSERT_EQ(t.Header("A"), 2);
            t.g.ContractNode(t.g.RealRowIndex(2));
            EXPECT_EQ(CheckConsistency(t.g), QString());
            EXPECT_EQ(t.Header("B"), 3) << t.Rows().join(", ").toStdString();
            t.g.ExpandAll();
            EXPECT_EQ(t.g.NumHiddenRows(), 0);
            EXPECT_EQ(CheckConsistency(t.g), QString());
        }
}

// Without summary rows too, a record hidden above every group keeps its place outside them when the record
// above it goes into a group, by each road; UnGroup gives it what it gives when nothing moved.
TEST(VxStringGridEveryRoad, AHiddenRecordAboveTheGroupsStaysOutsideThem)
{
    using records_fixture::CtrlMoves;
    using records_fixture::DragRowHeader;
    struct Road {
        const char* name;
        std::function<void(Records&)> move;   // k3, shown first, into group C, the last one
    };
    const Road roads[] = {
        {"MoveRow", [](Records& t) { t.g.MoveRow(1, t.g.RowCount() - 1); }},
        {"MoveRows", [](Records& t) { t.g.MoveRows(1, t.g.RowCount(), 1); }},
        {"Ctrl+Down", [](Records& t) { CtrlMoves(t, 1, Qt::Key_Down, t.g.RowCount() - 2); }},
        {"header drag", [](Records& t) { DragRowHeader(t.g, 1, t.g.RowCount() - 1); }},
    };
    const auto make = [](Records& t) {
        t.g.resize(600, 500);
        t.g.show();
        t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving);
        t.g.Group(2);
        // 1 A, 2 k1, 3 k2, 4 B, 5 k3, 6 C, 7 k4: k3, then k1, above the first header.
        t.g.MoveRow(5, 1);
        t.g.MoveRow(3, 2);
        Filter(t.g, 1, "!k1");
    };
    Records still({"A", "A", "B", "C"});
    make(still);
    ASSERT_EQ(still.Rows().mid(1, 3), (QStringList{"k3|w3", "A|", "k2|w2"}));
    still.g.UnGroup();
    const QString k1 = Everything(still.g).filter("|k1|").value(0);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Records t({"A", "A", "B", "C"});
        make(t);
        road.move(t);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        EXPECT_EQ(Everything(t.g).filter("|k1|").value(0), k1);
    }
}

// The Delete key leaves a group's header and summary rows (no records) and every record under them, open or
// closed; a closed node of the program's own opens before its row goes, so its rows stay reachable.
TEST(VxStringGridEveryRoad, TheDeleteKeyTakesRecordsOnly)
{
    for (const bool summary : {false, true})
        for (const bool closed : {false, true})
            for (const int at : {0, 1}) {   // the header, the row after the group (its summary row, or C)
                SCOPED_TRACE(testing::Message() << (summary ? "summary rows, " : "") << (closed ? "closed, " : "")
                                                << (at ? "row after B" : "header B"));
                Outline t, ref;
                ref.g.Grouping().SetSummary(summary);
                ref.g.Group(2);
                ref.g.UnGroup();
                const QStringList before = Everything(ref.g);
                t.g.resize(600, 500);
                t.g.show();
                t.g.Navigation().SetAllowDeleteRow(true);
                t.g.Grouping().SetSummary(summary);
                t.g.Group(2);
                const int b = t.Header("B");
                if (closed)
                    t.g.ContractNode(t.g.RealRowIndex(b));
                const int row = at == 0 ? b : closed ? b + 1 : b + 4;
                if (at == 1 && !summary)
                    continue;   // the row after B is C's header: the first case holds it
                const int rows = t.g.RowCount();
                t.g.setFocus();
                t.g.FocusCell(1, row);
                QTest::keyClick(&t.g, Qt::Key_Delete);
                EXPECT_EQ(t.g.RowCount(), rows);
                EXPECT_EQ(CheckConsistency(t.g), QString());
                t.g.UnGroup();
                EXPECT_EQ(Everything(t.g), before);
            }
    SCOPED_TRACE("a node of the program's own");
    Records t({"A", "B", "C", "D"});
    t.g.resize(600, 500);
    t.g.show();
    t.g.Navigation().SetAllowDeleteRow(true);
    t.g.AddNode(1, 3);
    t.g.ContractNode(1);
    t.g.setFocus();
    t.g.FocusCell(1, 1);
    QTest::keyClick(&t.g, Qt::Key_Delete);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(t.g.NumHiddenRows(), 0);
    EXPECT_EQ(t.Rows(), (QStringList{"Key|Cat|Word", "k2|B|w2", "k3|C|w3", "k4|D|w4"}));
}

// A label a header row was given, by the program or typed with F2, is its group's value at UnGroup; a group
// calculation's result standing there is not.
TEST(VxStringGridEveryRoad, AHeaderLabelWrittenIsTheGroupsValue)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "SetCells");
        Outline t;
        t.g.resize(600, 500);
        t.g.show();
        t.g.SetOptions(t.g.Options() | TGridOption::goEditing);
        t.g.Group(2);
        const int b = t.Header("B");
        t.g.GroupSum(1);   // into the label column: A's and C's labels show their sums
        ASSERT_NE(t.g.Cells(1, 1), "A");
        if (typed) {
            QApplication::setActiveWindow(&t.g);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
            t.g.setFocus();
            t.g.FocusCell(1, b);
            QTest::keyClick(&t.g, Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.EditorMode() && QApplication::focusWidget() != &t.g; }));
            QWidget* editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "Bee");
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(1, b) == "Bee"; }));
        } else {
            t.g.SetCells(1, b, "Bee");
        }
        t.g.UnGroup();
        EXPECT_EQ(CheckConsistency(t.g), QString());
        QStringList cats;
        for (int r = 1; r < t.g.RowCount(); ++r)
            cats << t.g.Cells(1, r) + "=" + t.g.Cells(2, r);
        cats.sort();   // UnGroup leaves the records in their groups' order
        EXPECT_EQ(cats.join(u','), "k1=A,k2=Bee,k3=A,k4=Bee,k5=C,k6=Bee");
    }
}

// Fixed rows end where the outline starts: a count that would make a group's header fixed is refused, by the
// grid's own door and the toolkit's, and UnGroup gives every record back.
TEST(VxStringGridEveryRoad, FixedRowsDoNotReachTheOutline)
{
    for (const bool base : {false, true}) {
        SCOPED_TRACE(base ? "toolkit door" : "own door");
        Outline t, ref;
        ref.g.Group(2);
        ref.g.UnGroup();
        const QStringList before = Everything(ref.g);
        t.g.Group(2);
        EXPECT_THROW(base ? static_cast<TCustomGrid&>(t.g).SetFixedRows(2) : t.g.SetFixedRows(2),
                     EInvalidGridOperation);
        EXPECT_EQ(t.g.FixedRows(), 1);
        EXPECT_EQ(CheckConsistency(t.g), QString());
        t.g.UnGroup();
        EXPECT_EQ(Everything(t.g), before);
        t.g.SetFixedRows(2);   // ungrouped, any count below the rows
        EXPECT_EQ(t.g.FixedRows(), 2);
    }
}

// A range whose base column is hidden shows its base cell's text from the column that shows, and a write there
// goes to the base cell: the text stands when the column shows again.
TEST(VxStringGridEveryRoad, AMergedRangeKeepsItsBaseTextUnderAHiddenColumn)
{
    Records t({"A", "B"}, {"Key", "Two", "Three"});
    t.g.SetCells(2, 1, "c2");
    t.g.SetCells(3, 1, "c3");
    t.g.MergeCells(2, 1, 2, 1);
    ASSERT_EQ(t.g.Cells(3, 1), "c2");
    t.g.HideColumn(2);
    EXPECT_EQ(t.g.Cells(3, 1), "c2");
    t.g.SetCells(3, 1, "new");
    EXPECT_EQ(t.g.Cells(3, 1), "new");
    EXPECT_EQ(t.g.AllGridCells(3, 1), "c3");   // the covered cell keeps its own text
    t.g.UnHideColumn(2);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(t.g.Cells(2, 1), "new");
    EXPECT_EQ(t.g.AllGridCells(3, 1), "c3");
}

// A display-text hook toggling its own row's check box during a search through hidden rows toggles that row, as
// SetCells from the hook writes it: the hook is handed the real row.
TEST(VxStringGridEveryRoad, AHooksCheckBoxToggleDuringASearchTakesItsOwnRow)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(11);
    for (int r = 1; r < 11; ++r)
        g.SetCells(1, r, QStringLiteral("r%1").arg(r));
    g.AddCheckBoxColumn(2);
    g.HideRows(2, 3);
    bool toggled = false, answer = false;
    g.OnGetDisplText = [&](QObject*, int ACol, int ARow, QString& Value) {
        if (ACol == 1 && Value == "r6" && !toggled) {
            toggled = true;
            answer = g.ToggleCheckBox(2, ARow);
        }
    };
    g.FindFirst("nothing", {TFindParameters::fnIncludeHiddenRows});
    g.OnGetDisplText = nullptr;
    ASSERT_TRUE(toggled);
    EXPECT_TRUE(answer);
    bool six = false, eight = false;
    g.GetCheckBoxState(2, 6, six);
    g.GetCheckBoxState(2, 8, eight);
    EXPECT_TRUE(six);
    EXPECT_FALSE(eight);
}

// A group's header moved up past the last sub-header of the group above leaves that group's filtered record in
// its group and sub-group: it was left under the sub-header before its own.
TEST(VxStringGridEveryRoad, AHeaderMovedUpTakesNoHiddenRecordOfTheGroupAbove)
{
    Records t({"A", "B", "B", "C"}, {"Key", "Cat", "Sub"});
    for (const auto& [r, sub] : {std::pair{1, "x"}, {2, "x"}, {3, "y"}, {4, "x"}})
        t.g.SetCells(3, r, sub);
    t.g.resize(600, 500);
    t.g.show();
    t.g.Group(2);
    t.g.SubGroup(2);
    Filter(t.g, 1, "!k3");
    int b = 0;
    while (b < t.g.RowCount() && t.g.Cells(1, b) != "C")
        ++b;
    ASSERT_LT(b, t.g.RowCount()) << "no row shows C";
    records_fixture::CtrlMoves(t, b, Qt::Key_Up, 2);
    EXPECT_EQ(CheckConsistency(t.g), QString());
    t.g.RemoveAllFilters();
    t.g.UnGroup();
    EXPECT_EQ(CheckConsistency(t.g), QString());
    EXPECT_EQ(Everything(t.g).filter("|k3|").value(0), "|k3|B|y");
}

// A class deriving from the grid reaches no row move the grid has not judged: the toolkit's step under MoveRow,
// which asks no CanMoveRow, moved a filtered record into another group.
namespace {
struct Deriving : TVxStringGrid {
    template <typename Self = Deriving>
    static bool ReachesAnUnjudgedMove()
    {
        return requires(Self& d) { d.ShiftRow(0, 1); };
    }
};
} // namespace

TEST(VxStringGridEveryRoad, NoDerivingClassMovesARowUnjudged)
{
    EXPECT_FALSE(Deriving::ReachesAnUnjudgedMove());
}
