// Cells no road may make current, the keys that leave a merged range, and a linked grid's scrolling, in a shown
// grid.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/paint/ControlLook.h"
#include "support/QStringPrinter.h"
#include "support/PaintedRegion.h"
#include <QPaintEvent>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

namespace {

std::pair<int, int> At(const TVxStringGrid& g) { return {g.Col(), g.Row()}; }

} // namespace

// Right and Down leave a merged range past its far edge, with range selection on or off; Left and Up from its
// base go to the cell before it.
TEST(NavigationRules, ArrowKeysLeaveAMergedRangeOnEveryAxis)
{
    struct Case {
        Qt::Key key;
        std::pair<int, int> to;
    };
    const Case cases[] = {{Qt::Key_Right, {4, 1}}, {Qt::Key_Down, {1, 3}}};
    for (const bool rangeSelect : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "range select " << rangeSelect << ", key " << c.key);
            EditFixture t;
            t.g->SetColCount(6);
            t.g->SetRowCount(6);
            if (rangeSelect)
                t.g->SetOptions(t.g->Options() | TGridOption::goRangeSelect);
            t.g->MergeCells(1, 1, 3, 2);   // columns 1..3, rows 1..2
            t.Go(1, 1);
            t.Press(c.key);
            EXPECT_EQ(At(*t.g), c.to);
            // and back: the opposite key lands on the range's base
            t.Press(c.key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Up);
            EXPECT_EQ(At(*t.g), std::make_pair(1, 1));
        }
    }
}

// The tree column of a grid with nodes, a disabled row that navigation skips and the row a fixed-last-row footer
// paints over never become current, by keys, clicks or the program's SetCol and SetRow.
TEST(NavigationRules, ForbiddenCellsRefuseEveryRoad)
{
    struct Road {
        const char* name;
        std::function<void(EditFixture&)> go;
    };
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> make;
        std::pair<int, int> from;
        std::vector<Road> roads;
        std::function<bool(const TVxStringGrid&)> onForbidden;
    };
    const auto click = [](int c, int r) {
        return [c, r](EditFixture& t) {
            const TRect rc = t.g->CellRect(c, r);
            QTest::mouseClick(t.g->viewport(), Qt::LeftButton, {}, QPoint(rc.Left + 3, rc.Top + 3));
        };
    };
    const Case cases[] = {
        {"node column",
         [](TVxStringGrid& g) {
             g.SetFixedCols(0);
             g.AddNode(1, 3);
         },
         {1, 2},
         {{"Left", [](EditFixture& t) { t.Press(Qt::Key_Left); }},
          {"Home", [](EditFixture& t) { t.Press(Qt::Key_Home); }},
          {"SetCol", [](EditFixture& t) { t.g->SetCol(0); }}},
         [](const TVxStringGrid& g) { return g.Col() == 0; }},
        {"disabled row",
         [](TVxStringGrid& g) {
             g.Navigation().SetSkipDisabledRows(true);
             g.SetRowEnabled(3, false);
         },
         {1, 2},
         {{"click", click(1, 3)}, {"SetRow", [](EditFixture& t) { t.g->SetRow(3); }}},
         [](const TVxStringGrid& g) { return g.Row() == 3; }},
        {"footer row",
         [](TVxStringGrid& g) {
             g.SetOptions(g.Options() | TGridOption::goRowSelect);
             g.FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
             g.FloatingFooter().SetVisible(true);
         },
         {1, 2},
         {{"SetRow", [](EditFixture& t) { t.g->SetRow(t.g->RowCount() - 1); }},
          {"Ctrl+End", [](EditFixture& t) { t.Press(Qt::Key_End, Qt::ControlModifier); }}},
         [](const TVxStringGrid& g) { return g.Row() == g.RowCount() - 1; }},
    };
    for (const Case& c : cases)
        for (const Road& road : c.roads) {
            SCOPED_TRACE(testing::Message() << c.name << " by " << road.name);
            EditFixture t;
            c.make(*t.g);
            t.Go(c.from.first, c.from.second);
            ASSERT_EQ(At(*t.g).second, c.from.second);
            road.go(t);
            EXPECT_FALSE(c.onForbidden(*t.g)) << "at " << t.g->Col() << "," << t.g->Row();
            t.Press("x");
            EXPECT_TRUE(t.g->Cells(0, 2).isEmpty()) << "nothing typed into the tree column";
        }
}

// Down reaches the row past a disabled one, as the skip says.
TEST(NavigationRules, DownStillSkipsADisabledRow)
{
    EditFixture t;
    t.g->Navigation().SetSkipDisabledRows(true);
    t.g->SetRowEnabled(3, false);
    t.Go(1, 2);
    t.Press(Qt::Key_Down);
    EXPECT_EQ(At(*t.g), std::make_pair(1, 4));
}

// A grid linked by SyncGrid with ScrollVertical and ScrollHorizontal scrolls along with this one.
TEST(NavigationRules, ALinkedGridScrollsAlong)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        EditFixture t;
        TVxStringGrid other(&t.dialog);
        for (TVxStringGrid* g : {t.g, &other}) {
            g->SetColCount(40);
            g->SetRowCount(200);
        }
        other.resize(400, 200);
        other.show();
        t.g->SyncGrid().SetGrid(&other);
        t.g->SyncGrid().SetScrollVertical(on);
        t.g->SyncGrid().SetScrollHorizontal(on);
        t.g->SetTopRow(50);
        t.g->SetLeftCol(10);
        EXPECT_EQ(other.TopRow(), on ? 50 : 1);
        EXPECT_EQ(other.LeftCol(), on ? 10 : 1);
    }
}

// The combo editor's list reports its opening and its closing to the program.
TEST(NavigationRules, TheComboListReportsDropDownAndCloseUp)
{
    EditFixture t;
    QStringList heard;
    t.g->OnComboDropDown = [&](QObject*, int ARow, int ACol) { heard << QStringLiteral("down %1,%2").arg(ACol).arg(ARow); };
    t.g->OnComboCloseUp = [&](QObject*, int ARow, int ACol) { heard << QStringLiteral("up %1,%2").arg(ACol).arg(ARow); };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edComboList, "Beta"));
    t.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 5000));
    t.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 2; }, 5000));
    EXPECT_EQ(heard, (QStringList{"down 1,1", "up 1,1"}));
}

// A key that moves the current cell paints again what marks it outside the cell itself: the headers of the old
// and the new cell (ActiveCellShow) and the whole old and new rows (ActiveRowShow), or the old marks stay.
TEST(NavigationRules, AMoveRepaintsTheMarksOfTheOldAndTheNewCell)
{
    struct Case {
        const char* name;
        bool cellShow, rowShow;
        Qt::Key key;
    };
    for (const Case c : {Case{"headers, down", true, false, Qt::Key_Down}, Case{"headers, right", true, false, Qt::Key_Right},
                         Case{"row, down", false, true, Qt::Key_Down}}) {
        SCOPED_TRACE(c.name);
        EditFixture t;
        t.g->SetColCount(6);
        t.g->SetActiveCellShow(c.cellShow);
        t.g->SetActiveRowShow(c.rowShow);
        t.Go(2, 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->hasFocus(); }, 5000));
        QApplication::processEvents();
        PaintedRegion painted;
        t.g->viewport()->installEventFilter(&painted);
        t.Press(c.key);
        ASSERT_NE(At(*t.g), std::make_pair(2, 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.region.isEmpty(); }, 5000));
        QApplication::processEvents();
        const auto shows = [&](int col, int row) {
            return painted.region.contains(t.g->CellRect(col, row).toQRect().center());
        };
        if (c.cellShow) {
            EXPECT_TRUE(shows(0, 2) && shows(2, 0)) << "the old cell's headers";
            EXPECT_TRUE(shows(0, t.g->Row()) && shows(t.g->Col(), 0)) << "the new cell's headers";
        }
        if (c.rowShow) {
            EXPECT_TRUE(shows(4, 2)) << "the old row";
            EXPECT_TRUE(shows(4, 3)) << "the new row";
        }
    }
}

// Without range selection a covered cell of a merged range sends the cursor to the range's base; where drop-downs
// always show and the cell has one, its editor opens there as a click on the base would open it, by every road.
TEST(NavigationRules, ACoveredCellOpensTheBasesDropDownWhereDropDownsAlwaysShow)
{
    struct Road {
        const char* name;
        std::function<void(EditFixture&)> go;
    };
    const Road roads[] = {
        {"SetCol", [](EditFixture& t) { t.g->SetCol(3); }},
        {"click", [](EditFixture& t) {
             const QRect range = t.g->CellRect(2, 1).toQRect();   // the whole range; its right half is column 3
             QTest::mouseClick(t.g->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(range.right() - 4, range.center().y()));
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        EditFixture t;
        t.kinds[1] = TEditorType::edComboList;
        t.kinds[2] = TEditorType::edComboList;
        t.kinds[3] = TEditorType::edComboList;
        t.g->ControlLook().SetDropDownAlwaysVisible(true);
        t.g->SetColCount(6);
        t.g->SetOptions(t.g->Options() & ~TGridOptions(TGridOption::goRangeSelect));
        t.g->MergeCells(2, 1, 2, 1);   // columns 2..3 of row 1
        t.Go(1, 1);
        road.go(t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode(); }, 3000)) << "no editor opened";
        EXPECT_EQ(At(*t.g), std::make_pair(2, 1));
    }
}
