/*
 * Drives a TVxStringGrid through its public calls, real scroll bar events and key presses, and
 * checks what it then reports and where its child widgets stand. Most tests build a ShownGrid, a
 * shown dialog with a grid of known pixel size, because visible row counts, bar positions and
 * geometries hold only once the window is laid out. The expected rows, columns and thumb values
 * follow from that size, so a change to it shifts numbers throughout. BarPart, ClickBar and
 * ThumbDrag turn a part of a scroll bar into mouse input. Later tests put controls in cells and
 * footers below the cells, and compare their rectangles with CellRect. Tables of cases build a new
 * grid for each case, so no state passes from one to the next.
 */
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/SearchPanel.h"
#include "grid/io/GridFileBytes.h"
#include "grid/model/RowFilter.h"
#include "support/PaintedRegion.h"
#include "support/QStringPrinter.h"
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QApplication>
#include <QMouseEvent>
#include "platform/GridEdit.h"
#include <QTest>
#include <QTimer>
#include <cmath>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A shown grid whose viewport holds exactly ten rows of 20 pixels below one fixed row.
struct ShownGrid {
    QDialog form;
    // A child of form, which deletes it; the pointer is valid as long as this struct lives.
    TVxStringGrid* g;
    explicit ShownGrid(int Rows = 101, int Cols = 5)
    {
        form.resize(700, 500);
        g = new TVxStringGrid(&form);
        // Without a frame the grid's own size is that of the cells plus the bars, which the pixel
        // sums in the tests rely on.
        g->setFrameShape(QFrame::NoFrame);
        g->SetDefaultRowHeight(20);
        g->SetRowCount(Rows);
        g->SetColCount(Cols);
        form.show();
        g->resize(400, 220 + g->horizontalScrollBar()->sizeHint().height() * 0);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The vertical bar takes its width from the grid, so that width is added to leave 400
        // pixels for the cells.
        g->resize(400 + g->verticalScrollBar()->width(), 220);
    }
};
} // namespace

// The thumb runs from 0 to 127 whatever the row count. With 100 normal rows and 10 visible, the
// top row goes from 1 to 91, so 90 steps are spread over the 127.
TEST(VxStringGridScroll, ThumbDragShowsTheRowHintAndScrollsInStepWithSynch)
{
    ShownGrid s;
    TVxStringGrid& g = *s.g;
    ASSERT_EQ(g.VisibleRowCount(), 10);
    g.SetScrollHints(TScrollHintType::shVertical);
    QScrollBar* bar = g.verticalScrollBar();
    // The slider has to be down before it is moved: QAbstractSlider emits sliderMoved only while
    // it is held.
    bar->setSliderDown(true);
    bar->setSliderPosition(64);
    EXPECT_TRUE(g.ScrollHintShowing());
    // 64 * 90 / 127 is 45.4, which gives 45, and the first normal row adds 1.
    EXPECT_EQ(g.ScrollHintText(), "Row : 46");   // 1 + MulDiv(64, 90, 127)
    EXPECT_EQ(g.TopRow(), 1) << "without ScrollSynch the rows wait for the thumb to drop";

    // The handler gets the row and replaces the default text through the reference, so the next
    // hint shows its wording instead of "Row : ".
    g.OnScrollHint = [](QObject*, int ARow, QString& text) { text = QStringLiteral("at %1").arg(ARow); };
    g.SetScrollSynch(true);
    bar->setSliderPosition(127);
    EXPECT_EQ(g.ScrollHintText(), "at 91");
    EXPECT_EQ(g.TopRow(), 91);
    bar->setSliderDown(false);
    EXPECT_FALSE(g.ScrollHintShowing());
    // With ScrollSynch the rows already stand at 91, so letting go must not move them a second
    // time.
    EXPECT_EQ(g.TopRow(), 91);

    // Steps count rows whatever the thumb's scale; the column hint is off.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(g.TopRow(), 90);
    g.horizontalScrollBar()->setSliderDown(true);
    g.horizontalScrollBar()->setSliderPosition(10);
    EXPECT_FALSE(g.ScrollHintShowing());
    g.horizontalScrollBar()->setSliderDown(false);
}

namespace {
// The middle of a part of a scroll bar (an arrow, the thumb, a page area), where the user's mouse takes it.
QPoint BarPart(QScrollBar* bar, QStyle::SubControl part)
{
    // Filled by hand because QScrollBar::initStyleOption is protected. The range, value and page
    // step must be the bar's own, since the style works out the thumb's place and length from
    // them.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
}

// Goes through a mouse event rather than triggerAction, so the grid sees the same press and
// release as from a user.
void ClickBar(QScrollBar* bar, QStyle::SubControl part)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, part));
}

// The user's drag of a scroll bar's thumb to the bar's far end, held there until Drop.
struct ThumbDrag {
    QScrollBar* bar;
    QPoint end;
    explicit ThumbDrag(QScrollBar* Bar) : bar(Bar)
    {
        // Taken before the press, while the thumb still stands at the bar's current value.
        const QPoint thumb = BarPart(bar, QStyle::SC_ScrollBarSlider);
        // 50 pixels past the end, so the slider's position is clamped to its maximum whatever the
        // thumb's length. The other coordinate stays on the thumb, which keeps the pointer from
        // straying sideways off the bar.
        end = bar->orientation() == Qt::Horizontal ? QPoint(bar->width() + 50, thumb.y())
                                                   : QPoint(thumb.x(), bar->height() + 50);
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        // The event must report the left button as held: QScrollBar ignores a move without it. The
        // button that caused the event is NoButton, as for any move.
        QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
    }
    // Releases where the move ended, so the drop itself adds no further movement. Until this call
    // the bar stays pressed and the hint can be examined.
    void Drop() { QTest::mouseRelease(bar, Qt::LeftButton, {}, end); }
};
} // namespace

// A thumb dragged by the mouse to the end of each bar: the hint names the last column or row the thumb can reach
// (the program may word it), the cells follow at once only with ScrollSynch, and the drop scrolls there anyway. A
// sideways drag past the open editor of a grid without fixed columns closes it.
TEST(VxStringGridScroll, AThumbDraggedByTheMouseNamesWhereItStands)
{
    // The flag own installs the program's handler for the hint; hint is the full text expected
    // while the thumb is held at the end.
    struct Case {
        const char* name;
        Qt::Orientation bar;
        bool synch, own;
        const char* hint;
    };
    const Case cases[] = {
        {"columns", Qt::Horizontal, false, false, "Col : 10"},
        {"columns, in step, worded by the program", Qt::Horizontal, true, true, "column 10"},
        {"rows, in step", Qt::Vertical, true, false, "Row : 92"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownGrid s(101, 13);
        TVxStringGrid& g = *s.g;
        // 99 pixels and a grid line make 100 for each column, so three whole columns fit beside
        // the fixed one in the 400 pixels.
        for (int col = 1; col < 13; ++col)
            g.SetColWidths(col, 99);
        ASSERT_EQ(g.VisibleColCount(), 3);
        ASSERT_EQ(g.VisibleRowCount(), 9);   // above the horizontal bar
        g.SetScrollHints(TScrollHintType::shBoth);
        g.SetScrollSynch(c.synch);
        if (c.own)
            g.OnScrollHint = [](QObject*, int n, QString& text) { text = QStringLiteral("column %1").arg(n); };
        const bool sideways = c.bar == Qt::Horizontal;
        const auto first = [&] { return sideways ? g.LeftCol() : g.TopRow(); };
        // The last first cell that still fills the view: 13 columns less 3 visible gives 10, and
        // 101 rows less 9 visible gives 92.
        const int last = sideways ? 10 : 92;
        ThumbDrag drag(sideways ? g.horizontalScrollBar() : g.verticalScrollBar());
        EXPECT_TRUE(g.ScrollHintShowing());
        EXPECT_EQ(g.ScrollHintText(), c.hint);
        // Without ScrollSynch the cells stay at the first normal column, 1, until Drop.
        EXPECT_EQ(first(), c.synch ? last : 1);
        drag.Drop();
        EXPECT_FALSE(g.ScrollHintShowing());
        EXPECT_EQ(first(), last);
    }

    // A second grid for the editor check, wide enough to scroll sideways and with its first column
    // made scrollable below.
    ShownGrid s(20, 13);
    TVxStringGrid& g = *s.g;
    g.SetFixedCols(0);
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetCol(1);
    g.SetRow(2);
    QTest::keyClick(g.viewport(), Qt::Key_F2);
    // Asserted, not just expected, since the last line of the test uses the editor through its
    // pointer.
    ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->isVisible());
    ThumbDrag(g.horizontalScrollBar()).Drop();
    EXPECT_FALSE(g.InplaceEditor()->isVisible());
}

// With proportional scrolling on, the page step is chosen so that the toolkit draws a thumb as
// long as the visible share of the pixels, while the range stays 0 to 127.
TEST(VxStringGridScroll, ProportionalThumbsShowTheVisibleShareOfThePixels)
{
    ShownGrid s(101, 13);
    TVxStringGrid& g = *s.g;
    for (int c = 1; c < 13; ++c)
        g.SetColWidths(c, 99);   // with the grid line: 12 x 100 + 1 scrollable pixels
    QScrollBar* h = g.horizontalScrollBar();
    EXPECT_EQ(h->pageStep(), 0) << "the toolkit's thumb";
    g.SetScrollProportional(true);
    // The pixels taken by the fixed column, its grid line and one more; they do not scroll and are
    // taken off the visible width.
    const double F = 1 + (1 + g.ColWidths(0));
    const float e = float((g.width() - F) / 1201.0);
    // Qt draws the thumb as page / (range + page) of the groove, and this solves for the page. A
    // share of 0.25 gives 127.25 / 0.75 = 169.7, cut to 169, less 126 = 43, and 43 / (127 + 43) is
    // about a quarter again. The result is truncated, so the float arithmetic has to match the
    // grid's.
    EXPECT_EQ(h->pageStep(), int(std::trunc((e + 127.0f) / (1.0f - e))) - 126);
    EXPECT_EQ(h->maximum(), 127);
    EXPECT_EQ(h->value(), 0);

    QScrollBar* v = g.verticalScrollBar();
    // Rows take 21 pixels with their line, and the fixed row is taken off the height: (220 - 21) /
    // 2101 is about 0.095, which makes a page step of 14.
    const float ev = float((g.height() - 21.0) / (1 + 100 * 21.0));
    EXPECT_EQ(v->pageStep(), int(std::trunc((ev + 127.0f) / (1.0f - ev))) - 126);
    g.SetTopRow(51);
    // Top row 51 has 50 rows above it: 1051 of the 1881 pixels that can scroll, times 128, is 71.5
    // and is cut to 71.
    EXPECT_EQ(v->value(), int((1 + 50 * 21.0) / (1 + 100 * 21.0 - g.height()) * 128));

    g.SetScrollProportional(false);
    EXPECT_EQ(v->pageStep(), 0);
}

// The ticks are called directly instead of waiting for the timer, so the test checks the intervals
// without spending them.
TEST(VxStringGridScroll, DragNearAnEdgeScrollsAfterTheDelays)
{
    ShownGrid s;
    TVxStringGrid& g = *s.g;
    // Away from row 1, so there is room to scroll up. The point at y 30 lies just below the fixed
    // row, near the upper edge of the scrolling cells.
    g.SetTopRow(5);
    g.DragScrollOver(100, 30, TDragState::dsDragMove);
    EXPECT_FALSE(g.DragScrollTimerActive()) << "drag scrolling is off";
    g.DragScrollOptions().Active = true;
    g.DragScrollOver(100, 30, TDragState::dsDragEnter);
    EXPECT_TRUE(g.DragScrollTimerActive());
    EXPECT_TRUE(g.DragScrollDirection().Contains(TDragScrollDirection::dsdUp));
    auto* timer = g.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    // The first step waits a full second; after it the timer goes on at 250 milliseconds, as
    // checked after the first tick.
    EXPECT_EQ(timer->interval(), 1000);
    g.DragScrollTick();
    EXPECT_EQ(g.TopRow(), 4);
    EXPECT_EQ(timer->interval(), 250);
    // Three ticks take the top row from 4 to 1, and the two left over must change nothing.
    for (int i = 0; i < 5; ++i)
        g.DragScrollTick();
    EXPECT_EQ(g.TopRow(), 1) << "not above the first normal row";

    bool vetoed = false;
    // The handler gets the direction and the permission by reference. It holds vetoed by reference
    // too, so setting that variable later changes its answer without installing it again.
    g.OnDragScroll = [&](QObject*, int, int, TDragScrollDirections& dir, bool& can) {
        dir = {TDragScrollDirection::dsdDown};
        can = !vetoed;
    };
    g.DragScrollTick();
    EXPECT_EQ(g.TopRow(), 2) << "the event turned the direction";
    vetoed = true;
    g.DragScrollTick();
    EXPECT_EQ(g.TopRow(), 2);

    // Far from the edges the timer stops, though the drag goes on; coming near the right edge
    // starts it with a new direction.
    g.DragScrollOver(200, 100, TDragState::dsDragMove);   // the middle
    EXPECT_FALSE(g.DragScrollTimerActive());
    g.DragScrollOver(390, 100, TDragState::dsDragMove);
    EXPECT_TRUE(g.DragScrollDirection().Contains(TDragScrollDirection::dsdRight));
    // The same point as before, so it is the leave alone that stops the timer.
    g.DragScrollOver(390, 100, TDragState::dsDragLeave);
    EXPECT_FALSE(g.DragScrollTimerActive());
}

// The sizing zone begins three pixels left of the header cell's right edge, and counts only in the
// fixed row and with goColSizing on.
TEST(VxStringGridScroll, SizingEdgesAndScreenPoints)
{
    ShownGrid s;
    TVxStringGrid& g = *s.g;
    const TRect header = g.CellRect(2, 0);
    EXPECT_FALSE(g.IsOnSizingEdge(header.Right - 3, 5)) << "column sizing is off";
    g.SetOptions(g.Options() | TGridOption::goColSizing);
    EXPECT_TRUE(g.IsOnSizingEdge(header.Right - 3, 5));
    EXPECT_FALSE(g.IsOnSizingEdge(header.Right - 4, 5));
    EXPECT_FALSE(g.IsOnSizingEdge(header.Right - 3, 45)) << "not in a header row";

    int c = -1;
    int r = -1;
    // A point 5 pixels into column 2 and at y 45, which lies in row 2. ScreenToCell takes screen
    // positions, hence the mapping from the viewport.
    const QPoint global = g.viewport()->mapToGlobal(QPoint(header.Left + 5, 45));
    g.ScreenToCell(TPoint{global.x(), global.y()}, c, r);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 2);
}

TEST(VxStringGridSizing, StretchFillsTheClientWidthWithoutTheOtherColumns)
{
    ShownGrid s(101, 3);
    TVxStringGrid& g = *s.g;
    // Without bars the whole 500 pixels belong to the columns, and the sum below needs no bar
    // width.
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(500, 220);
    g.SetColWidths(0, 100);
    g.SetColWidths(1, 100);
    g.ColumnSize().SetStretch(true);
    // Two columns of 100 and one more pixel are taken off, which leaves 299 for the last column.
    EXPECT_EQ(g.ColWidths(2), 500 - 200 - 1);
    // The columns are 0 to 2, so 3 does not exist. The setter accepts it, and the failure comes
    // when the stretch is applied.
    g.ColumnSize().SetStretchColumn(3);
    EXPECT_THROW(g.ApplyColumnStretch(3), std::runtime_error);
}

// A resize with Stretch on and the floating footer shown stretches the column and leaves the footer's panel
// under the cells, as wide as they are.
TEST(VxStringGridSizing, AResizeStretchesAndKeepsTheFooterUnderTheCells)
{
    ShownGrid s(20, 3);
    TVxStringGrid& g = *s.g;
    g.SetScrollBars(TScrollStyle::ssNone);
    g.FloatingFooter().SetVisible(true);
    g.SetColWidths(0, 100);
    g.SetColWidths(1, 100);
    g.ColumnSize().SetStretch(true);
    // The sizes grow and then shrink below the first, so a column or panel that only widened would
    // fail on the last one.
    for (const QSize size : {QSize(500, 220), QSize(640, 300), QSize(420, 180)}) {
        SCOPED_TRACE(size.width());
        g.resize(size);
        EXPECT_EQ(g.ColWidths(2), g.ClientWidth() - 200 - 1);
        const QRect cells = g.viewport()->geometry();
        const QRect panel = g.FooterPanel()->geometry();
        // QRect::bottom is the last row of pixels inside the rectangle, so one more is the first
        // row below the cells: no gap and no overlap.
        EXPECT_EQ(panel.top(), cells.bottom() + 1);
        EXPECT_EQ(panel.width(), cells.width());
        EXPECT_LE(panel.bottom(), g.height() - 1);
    }
}

// Which platform bars a grid with nothing to scroll shows, for each ScrollBars and the ScrollBarAlways written after
// it: a bar shows always only where ScrollBars allows it.
TEST(VxStringGridScroll, ScrollBarsAndScrollBarAlwaysDecideTheBarsShown)
{
    struct Case {
        TScrollStyle bars;
        TScrollBarAlways always;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {TScrollStyle::ssBoth, TScrollBarAlways::saNone, false, false},
        {TScrollStyle::ssBoth, TScrollBarAlways::saBoth, true, true},
        {TScrollStyle::ssBoth, TScrollBarAlways::saVert, true, false},
        {TScrollStyle::ssBoth, TScrollBarAlways::saHorz, false, true},
        {TScrollStyle::ssHorizontal, TScrollBarAlways::saBoth, false, true},
        {TScrollStyle::ssVertical, TScrollBarAlways::saBoth, true, false},
        {TScrollStyle::ssNone, TScrollBarAlways::saBoth, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("bars %1, always %2").arg(int(c.bars)).arg(int(c.always)).toStdString());
        // Three rows and three columns fit in the view, so a bar that shows does so because of the
        // settings alone.
        ShownGrid s(3, 3);
        TVxStringGrid& g = *s.g;
        g.SetScrollBars(c.bars);
        g.SetScrollBarAlways(c.always);
        // The bars may be shown or hidden only when pending events run, so this waits up to two
        // seconds for both to reach their state.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return g.verticalScrollBar()->isVisible() == c.vertical &&
                   g.horizontalScrollBar()->isVisible() == c.horizontal;
        }, 2000));
    }
}

// With no window shown, Stretch is remembered but the last column keeps its default width.
TEST(VxStringGridSizing, AGridWithoutAWindowKeepsTheStretchForLater)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(500, 220);
    g.ColumnSize().SetStretch(true);
    EXPECT_TRUE(g.ColumnSize().Stretch());
    EXPECT_EQ(g.ColWidths(2), g.DefaultColWidth());
}

TEST(VxStringGridAutoSize, FitRowsAndCells)
{
    ShownGrid s(6, 3);
    TVxStringGrid& g = *s.g;
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(300 + 0, 220);
    g.SetFixedCols(0);
    g.SetOptions(g.Options() & ~TGridOptions(TGridOption::goVertLine));   // no room for lines
    g.SetColWidths(0, 50);
    g.SetColWidths(1, 100);
    g.SetColWidths(2, 0);
    g.SetColCount(2);
    // Two columns of 50 and 100 are scaled to the 300 pixels in proportion: both double, to 100
    // and 200.
    g.AutoFitColumns(true);
    EXPECT_EQ(g.ColWidths(0), 100);
    EXPECT_EQ(g.ColWidths(1), 200);
    g.AutoFitColumns(true);
    EXPECT_EQ(g.ColWidths(0), 100) << "a grid that fits stays";

    g.SetCells(1, 2, "one\r\ntwo\r\nthree");
    // The second argument is extra height: further down the same three lines with 4 give exactly
    // four pixels more.
    g.AutoSizeRow(2, 0);
    const int three = g.RowHeights(2);
    g.SetCells(1, 2, "one");
    g.AutoSizeRow(2, 0);
    // Without grow only, a row also shrinks to its text.
    EXPECT_LT(g.RowHeights(2), three);
    g.SetSizeGrowOnly(true);
    g.SetCells(1, 2, "one\r\ntwo\r\nthree");
    g.AutoSizeRow(2, 4);
    EXPECT_EQ(g.RowHeights(2), three + 4);
    g.SetCells(1, 2, "");
    g.AutoSizeRow(2, 0);
    EXPECT_EQ(g.RowHeights(2), three + 4) << "grow only";

    g.SetSizeGrowOnly(false);
    g.SetCells(0, 4, "a much longer text than the column shows");
    const int before = g.ColWidths(0);
    g.AutoSizeCells(false, 4, 0);
    EXPECT_GT(g.ColWidths(0), before);
    // Set below one line's height, so the height checked next can come only from SizeRowToLines.
    g.SetRowHeights(5, 10);
    g.SizeRowToLines(5, 2, 3);
    EXPECT_GT(g.RowHeights(5), 20);
}

// The same queries answer from the selected rectangle or, with a disjunct option on, from the list
// of marked columns or cells.
TEST(VxStringGridSelection, QueriesOverTheRectangleAndTheDisjunctLists)
{
    TVxStringGrid g;
    g.SetColCount(6);
    g.SetRowCount(6);
    g.SetCells(1, 1, "a");
    g.SetCells(2, 1, "b");
    g.SetCells(1, 2, "c");
    g.SetCells(2, 2, "d");
    g.SelectCells(1, 1, 2, 2);
    EXPECT_EQ(g.SelectedText(), "a\tb\r\nc\td") << "nothing after the last row";
    EXPECT_TRUE(g.IsSelected(2, 2));
    EXPECT_FALSE(g.IsSelected(0, 1)) << "a fixed cell";
    EXPECT_EQ(g.SelectedCellsCount(), 4);
    // Index 1 is the second cell. The order is (1,1), (1,2), (2,1), (2,2), so it is column 1, row
    // 2.
    EXPECT_EQ(g.SelectedCell(1), (TGridCoord{1, 2})) << "columns outer, rows inner";
    EXPECT_EQ(g.SelectedRowCount(), 2);
    EXPECT_EQ(g.SelectedColCount(), 2);
    // The index counts from 0 over the selected rows 1 and 2; past the end the answer is -1.
    EXPECT_EQ(g.GetSelectedRow(1), 2);
    EXPECT_EQ(g.GetSelectedRow(2), -1);

    g.SetExcelClipboardFormat(true);
    g.SetMultilinecells(true);
    g.SetCells(2, 2, "two\r\nlines");
    // In the Excel format a cell with a line break is put in quotes and the break becomes a
    // vertical tab, so it is not taken for the end of a row.
    EXPECT_EQ(g.SelectedText(), "a\tb\r\nc\t\"two\vlines\"");

    g.MouseActions().SetDisjunctColSelect(true);
    g.SetColSelect(2, true);
    g.SetColSelect(5, true);
    EXPECT_EQ(g.SelectedColCount(), 2);
    // Column 5 lies outside the rectangle selected before, so this answer comes from the column
    // list.
    EXPECT_TRUE(g.IsSelected(5, 3));
    g.MouseActions().SetDisjunctColSelect(false);

    g.ClearSelectedCells();
    g.MouseActions().SetDisjunctCellSelect(true);
    g.SetSelectedCells(3, 4, true);
    g.SetSelectedCells(4, 3, true);
    // Unmarking takes out just this cell and leaves (4,3), the only one counted.
    g.SetSelectedCells(3, 4, false);
    EXPECT_EQ(g.SelectedCellsCount(), 1);
    EXPECT_TRUE(g.GetSelectedCells(4, 3));
    EXPECT_FALSE(g.IsSelected(3, 4));
    g.ClearSelectedCells();
    EXPECT_EQ(g.SelectedCellsCount(), 0);
    // No cell counts as selected, yet the rectangle still covers one cell, the first normal one.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 1}));
}

// Widths and heights beyond the limit are cut to 32767 without an error, while the print spacing's
// setter throws.
TEST(VxStringGridSizing, HugeWidthsAndSpacingsAreBoundedWhereTheyAreSet)
{
    ShownGrid s(20, 4);
    TVxStringGrid& g = *s.g;
    g.SetColWidths(1, INT_MAX);
    g.SetRowHeights(2, INT_MAX);
    EXPECT_EQ(g.ColWidths(1), 32767);
    EXPECT_EQ(g.RowHeights(2), 32767);
    g.SetLeftCol(3);
    EXPECT_FALSE(g.grab().isNull());   // painting past the wide column adds no overflowing positions

    QTemporaryDir dir;
    const QString ini = dir.filePath("print.ini");
    // A file's spacing out of range is damage: the default stands in for it, the load goes on.
    for (const char* spacing : {"-2147483648", "99999999", "32768"}) {
        // 32768 is one past the largest value allowed. The good RowSpacing after the bad line
        // shows that the load goes on.
        WriteBytes(ini, QByteArray("[Print]\nColumnSpacing=") + spacing + "\nRowSpacing=7\n");
        // Neither the default nor a value from the file, so reading 20 afterwards proves that the
        // load wrote the default.
        g.PrintSettings().SetColumnSpacing(30);
        g.LoadPrintSettings(ini, "Print");
        EXPECT_EQ(g.PrintSettings().ColumnSpacing(), 20) << spacing;
        EXPECT_EQ(g.PrintSettings().RowSpacing(), 7) << spacing;
    }
    EXPECT_THROW(g.PrintSettings().SetColumnSpacing(INT_MAX), EConvertError);
}

TEST(VxStringGridScroll, ControlInACellFollowsItsCellAndHidesOutOfView)
{
    ShownGrid s;
    TVxStringGrid& g = *s.g;
    // Created without a parent; SetCellControls makes it a child of the viewport, which then
    // deletes it.
    auto* edit = new QLineEdit;
    g.SetCellControls(2, 3, edit);
    EXPECT_EQ(g.CellControls(2, 3), edit);
    EXPECT_EQ(edit->parentWidget(), g.viewport());
    // Where a control belongs: one pixel up and left of the cell, its right and bottom edges
    // unchanged. It asks for CellRect at each call and so follows the scrolling.
    const auto placed = [&g](int c, int r) {
        const TRect R = g.CellRect(c, r);
        return QRect(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1);
    };
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), placed(2, 3));

    QScrollBar* bar = g.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(g.TopRow(), 2);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), placed(2, 3)) << "one row up with its cell";
    // A page takes row 3 above the view. The control is hidden but keeps its cell, and the return
    // to the top shows it again.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_FALSE(edit->isVisible());
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), placed(2, 3));

    g.HideRow(3);
    EXPECT_FALSE(edit->isVisible()) << "its row is hidden";
    g.UnHideRow(3);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), placed(2, 3));

    // Gives the control back: it stays a visible child of the viewport, and later scrolling
    // neither moves nor hides it.
    g.SetCellControls(2, 3, nullptr);
    EXPECT_EQ(g.CellControls(2, 3), nullptr);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_TRUE(edit->isVisible()) << "no longer the grid's to move";
}

// Column 3 holds "keep" but on row 2; a filter level on it takes row 2 away.
static void FilterOutRow2(TVxStringGrid& g)
{
    // Starts at 1 to leave the header alone. With row 2 filtered out, the rows after it move up by
    // one, so row 4 becomes row 3.
    for (int r = 1; r < g.RowCount(); ++r)
        g.SetCells(3, r, r == 2 ? "drop" : "keep");
    TFilterData* item = g.Filter().Add();
    item->Column = 3;
    item->Condition = "keep";
    g.ApplyFilter();
}

// A control at (2,4) stays on its cell through row and column changes, hidden columns, filter levels, grouping,
// width changes and resizes; the control of a removed or cleared cell is hidden and no cell holds it.
TEST(VxStringGridScroll, ControlFollowsItsCellThroughRowAndColumnChanges)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> act;
        int col, row;   // where the control belongs afterwards; row -1: removed
    };
    const Case cases[] = {
        {"InsertRows(1,1)", [](TVxStringGrid& g) { g.InsertRows(1, 1); }, 2, 5},
        {"RemoveRows(2,1)", [](TVxStringGrid& g) { g.RemoveRows(2, 1); }, 2, 3},
        {"column 1 50 wider", [](TVxStringGrid& g) { g.SetColWidths(1, g.ColWidths(1) + 50); }, 2, 4},
        {"row 2 30 higher", [](TVxStringGrid& g) { g.SetRowHeights(2, 50); }, 2, 4},
        {"MoveRow(4,6)", [](TVxStringGrid& g) { g.MoveRow(4, 6); }, 2, 6},
        {"MoveRow(6,1)", [](TVxStringGrid& g) { g.MoveRow(6, 1); }, 2, 5},
        {"MoveColumn(2,3)", [](TVxStringGrid& g) { g.MoveColumn(2, 3); }, 3, 4},
        {"MoveColumn(3,1)", [](TVxStringGrid& g) { g.MoveColumn(3, 1); }, 3, 4},
        {"row 2 hidden, then MoveRow(3,5)",
         [](TVxStringGrid& g) {
             // Hiding row 2 moves row 4 up to 3, so the MoveRow that follows takes the control's
             // own row to 5.
             g.HideRow(2);
             g.MoveRow(3, 5);
         },
         2, 5},
        {"MoveRows(3,7,2)", [](TVxStringGrid& g) { g.MoveRows(3, 7, 2); }, 2, 6},
        {"sorted on column 1",
         [](TVxStringGrid& g) {
             // Rows 1-8 come in reverse order, the rest stay: row 4 sorts to row 5.
             for (int r = 1; r < g.RowCount(); ++r)
                 g.SetCells(1, r, QString::asprintf("%02d", r <= 8 ? 9 - r : r));
             // Two digits in each cell keep the order of the texts the same as that of the
             // numbers; without the zero, "10" would sort before "2".
             g.SortByColumn(1);
         },
         2, 5},
        {"InsertCols(1,1)", [](TVxStringGrid& g) { g.InsertCols(1, 1); }, 3, 4},
        {"RemoveCols(1,1)", [](TVxStringGrid& g) { g.RemoveCols(1, 1); }, 1, 4},
        {"HideColumn(1)", [](TVxStringGrid& g) { g.HideColumn(1); }, 1, 4},
        {"HideColumn(1), UnHideColumnsAll",
         [](TVxStringGrid& g) {
             g.HideColumn(1);
             g.UnHideColumnsAll();
         },
         2, 4},
        {"MoveColumn(3,1), MoveRows(3,5,2), RemoveCols(1,1)",
         [](TVxStringGrid& g) {
             // The column goes from 2 to 3, as column 3 moves in front of it, and back to 2 when
             // column 1 is removed.
             g.MoveColumn(3, 1);
             g.MoveRows(3, 5, 2);
             g.RemoveCols(1, 1);
         },
         2, 6},
        {"a filter level hides row 2", [](TVxStringGrid& g) { FilterOutRow2(g); }, 2, 3},
        {"a filter level lifted",
         [](TVxStringGrid& g) {
             FilterOutRow2(g);
             g.RemoveLastFilter();
         },
         2, 4},
        {"Group(1)", [](TVxStringGrid& g) { g.Group(1); }, 1, 5},
        {"Group(1), UnGroup",
         [](TVxStringGrid& g) {
             // Grouping alone leaves the control at (1,5), one column left and one row down;
             // UnGroup has to undo both.
             g.Group(1);
             g.UnGroup();
         },
         2, 4},
        {"RemoveRows(4,1)", [](TVxStringGrid& g) { g.RemoveRows(4, 1); }, 2, -1},
        {"RemoveRows(3,3)", [](TVxStringGrid& g) { g.RemoveRows(3, 3); }, 2, -1},
        {"Clear", [](TVxStringGrid& g) { g.Clear(); }, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownGrid s(20);
        TVxStringGrid& g = *s.g;
        auto* edit = new QLineEdit;
        g.SetCellControls(2, 4, edit);
        c.act(g);
        if (c.row < 0) {
            EXPECT_FALSE(edit->isVisible());
            EXPECT_EQ(g.CellControls(2, 4), nullptr);
            // The control is hidden, not deleted, so it can still be asked. An update must not
            // show it again, which it would if the grid still listed it.
            g.CellControlsUpdate(false);
            EXPECT_FALSE(edit->isVisible()) << "dropped from the grid's list";
            continue;
        }
        const TRect R = g.CellRect(c.col, c.row);
        // CellControls takes the real column and CellRect the shown one. After HideColumn(1) they
        // differ: the control is in shown column 1 but real column 2.
        EXPECT_EQ(g.CellControls(g.RealColIndex(c.col), c.row), edit);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_EQ(edit->geometry(), QRect(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1));
    }
}

TEST(VxStringGridScroll, ControlHidesAndShowsAsAResizeTakesItsCellOutOfViewAndBack)
{
    ShownGrid s(30);
    TVxStringGrid& g = *s.g;
    auto* edit = new QLineEdit;
    // At least 160 pixels of rows stand above row 8, so it is in view at a height of 220 and out
    // of it at 100.
    g.SetCellControls(2, 8, edit);
    ASSERT_TRUE(edit->isVisible());
    g.resize(g.width(), 100);
    EXPECT_FALSE(edit->isVisible());
    g.resize(g.width(), 400);
    const TRect R = g.CellRect(2, 8);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), QRect(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1));
}

// Clicks the bar's arrow until the top row stops changing, then checks that the last row ended up
// above the strip and not behind it.
TEST(VxStringGridScroll, LineDownStopsOnceTheLastRowStandsAboveTheSearchFooter)
{
    ShownGrid s(21);
    TVxStringGrid& g = *s.g;
    g.SearchFooter().SetVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.SearchPanel()->isVisible(); }, 5000));
    QScrollBar* bar = g.verticalScrollBar();
    EXPECT_FALSE(g.IsLastRowAboveSearchFooter());
    // No row has this number, so the loop makes its first click; the limit of 30 ends it if the
    // rows do not stop.
    int top = -1;
    for (int i = 0; i < 30 && g.TopRow() != top; ++i) {
        top = g.TopRow();
        ClickBar(bar, QStyle::SC_ScrollBarAddLine);
    }
    EXPECT_TRUE(g.IsLastRowAboveSearchFooter());
    const TRect last = g.CellRect(0, g.RowCount() - 1);
    EXPECT_LE(last.Bottom, g.ClientHeight()) << "not behind the footer";
    // One row back up is enough to put the last row behind the strip again.
    ClickBar(bar, QStyle::SC_ScrollBarSubLine);
    EXPECT_FALSE(g.IsLastRowAboveSearchFooter());
    g.SearchFooter().SetVisible(false);
    EXPECT_FALSE(g.IsLastRowAboveSearchFooter());
}

// The program's Row setters put the last row wholly in view above the search strip; the property's write
// (SetRowEx) also marks the new row under disjunct row selection, beside the rows marked before.
TEST(VxStringGridScroll, TheProgramsRowSettersShowTheLastRowAndKeepTheMarks)
{
    struct Setter {
        const char* name;
        void (*Set)(TVxStringGrid&, int);
        bool marks;
    };
    const Setter setters[] = {
        {"SetRow", [](TVxStringGrid& g, int r) { g.SetRow(r); }, false},
        {"SetRowEx", [](TVxStringGrid& g, int r) { g.SetRowEx(r); }, true},
    };
    for (const Setter& set : setters) {
        SCOPED_TRACE(set.name);
        ShownGrid s(41);
        TVxStringGrid& g = *s.g;
        g.SearchFooter().SetVisible(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.SearchPanel()->isVisible(); }, 5000));
        g.MouseActions().SetDisjunctRowSelect(true);
        g.SetRowSelect(3, true);
        // Row 40 is the last of 41, so the setter has to scroll far enough to clear the strip as
        // well as reach the row.
        set.Set(g, 40);
        ASSERT_EQ(g.Row(), 40);
        // CellRect counts from the viewport's corner and the panel's geometry from the grid's, so
        // the cell is moved into the grid's coordinates before they are compared.
        const QRect cell = g.CellRect(g.Col(), 40).toQRect().translated(g.viewport()->geometry().topLeft());
        EXPECT_TRUE(g.viewport()->geometry().contains(cell)) << "wholly in view";
        EXPECT_FALSE(cell.intersects(g.SearchPanel()->geometry()));
        EXPECT_TRUE(g.RowSelect(3));
        // SetRow moves the current row without marking it; SetRowEx marks it too. Row 3 stays
        // marked under both.
        EXPECT_EQ(g.RowSelect(40), set.marks);
    }
}

// The floating footer and the search footer shown together each take their own room below the cells, in either
// order of showing: the current cell, the footer and the strip never cover one another, down to the last row.
TEST(VxStringGridScroll, BothFootersTakeTheirRoomAndTheCurrentCellStaysAboveThem)
{
    for (const bool footerFirst : {true, false}) {
        for (const TFooterStyle style : {TFooterStyle::fsFixedLastRow, TFooterStyle::fsColumnPreview}) {
            SCOPED_TRACE(std::string(footerFirst ? "footer first" : "strip first") + ", style " +
                         std::to_string(int(style)));
            ShownGrid s(41);
            TVxStringGrid& g = *s.g;
            g.FloatingFooter().SetFooterStyle(style);
            g.FloatingFooter().SetHeight(24);
            // Both are std::function because the conditional operator needs one common type, and
            // two lambdas have different ones.
            const std::function<void()> footer = [&] { g.FloatingFooter().SetVisible(true); };
            const std::function<void()> strip = [&] { g.SearchFooter().SetVisible(true); };
            (footerFirst ? footer : strip)();
            (footerFirst ? strip : footer)();
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.SearchPanel()->isVisible(); }, 5000));
            const QRect panel = g.FooterPanel()->geometry();
            const QRect searchStrip = g.SearchPanel()->geometry();
            EXPECT_FALSE(panel.intersects(searchStrip)) << "the footer and the strip overlap";
            const QRect cells = g.viewport()->geometry();
            EXPECT_FALSE(cells.intersects(panel));
            EXPECT_FALSE(cells.intersects(searchStrip));
            g.setFocus();
            // More presses than there are rows, so the walk reaches the end and goes on pressing
            // against it. Each step is checked, as an overlap could occur only part of the way
            // down.
            for (int i = 0; i < 45; ++i) {
                QTest::keyClick(&g, Qt::Key_Down);
                const QRect cell = g.CellRect(g.Col(), g.Row()).toQRect().translated(cells.topLeft());
                ASSERT_FALSE(cell.intersects(panel)) << "row " << g.Row();
                ASSERT_FALSE(cell.intersects(searchStrip)) << "row " << g.Row();
            }
            // With fsFixedLastRow the current cell stops one row earlier, at 39 instead of 40.
            EXPECT_EQ(g.Row(), style == TFooterStyle::fsFixedLastRow ? 39 : 40) << "the last row is reached";
        }
    }
}

// The floating footer shows the columns from the left column on: a scroll sideways paints it again.
TEST(VxStringGridScroll, ASidewaysScrollPaintsTheFloatingFooterAgain)
{
    ShownGrid s(21, 30);
    TVxStringGrid& g = *s.g;
    g.FloatingFooter().SetFooterStyle(TFooterStyle::fsColumnPreview);
    g.FloatingFooter().SetVisible(true);
    // Lets the paints caused by showing the footer happen first, so that those counted later come
    // from the scroll.
    QApplication::processEvents();
    PaintedRegion painted;
    g.FooterPanel()->installEventFilter(&painted);
    ClickBar(g.horizontalScrollBar(), QStyle::SC_ScrollBarAddPage);
    // Makes sure the click did scroll; otherwise the wait below would say nothing about scrolling.
    ASSERT_GT(g.LeftCol(), g.FixedCols());
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, 2000));
}
