/*
 * Exercises a string grid through its public calls and through simulated keys, mouse, wheel and
 * repaints, then compares cells, selection, scroll position and editor state with worked-out
 * values. The view, mouse and keyboard tests lean on the default layout: five by five cells, one
 * fixed row and column, columns 64 wide and rows 24 high, so pixel positions follow by adding
 * sizes. ShownGrid gives a test a visible grid of known client size, which hit tests and paging
 * depend on. RecordingGrid logs the protected hooks while the grid works, so a test can act first
 * and read the log afterwards. TGridAxis, which turns cell sizes into offsets, is also tested
 * without a widget.
 */
#include "grid/model/GridAxis.h"
#include "platform/GridEdit.h"
#include "platform/Grids.h"
#include "support/CountedObject.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// A shown grid with a known client area: no frame, no scroll bars.
struct ShownGrid {
    // Frame and scroll bars go before the resize, so the client area is exactly w by h and
    // expected pixel positions hold. It returns once the window is exposed. The default 200 by 100
    // leaves room for two full scrollable columns and three full scrollable rows.
    explicit ShownGrid(TStringGrid& g, int w = 200, int h = 100) : grid(g)
    {
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.resize(w, h);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Only a reference, so the grid must be declared before its ShownGrid. The grid stays open
    // after this object goes, until the grid itself is hidden or destroyed.
    TStringGrid& grid;
};

// Records every DrawCell call of a paint and the hooks that descendants rely on.
class RecordingGrid : public TStringGrid {
public:
    // Keyed by column, then row. A cell drawn twice keeps only its last state here, while
    // drawCalls still counts both calls.
    std::map<std::pair<int, int>, TGridDrawState> drawn;
    int drawCalls = 0;
    int topLeftChanges = 0;
    // Holds the old counts that the hook receives, column count first, not the new ones.
    std::vector<std::pair<int, int>> sizeChanges;
    std::vector<std::pair<int, int>> columnMoves;
    // The initial -1 refuses no real column, so the grid behaves normally until a test sets this.
    int refuseCol = -1;

    using TCustomGrid::ShowEditor;

protected:
    // Notes the state first, then passes the call on, so the recorded paint still runs the normal
    // drawing code.
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++drawCalls;
        drawn[{ACol, ARow}] = AState;
        TStringGrid::DrawCell(ACol, ARow, ARect, AState);
    }
    // The refused column is checked first, so the base class is not asked about it. For other
    // columns the base class decides.
    bool SelectCell(int ACol, int ARow) override { return ACol != refuseCol && TStringGrid::SelectCell(ACol, ARow); }
    void TopLeftChanged() override { ++topLeftChanges; }
    void SizeChanged(int OldColCount, int OldRowCount) override { sizeChanges.push_back({OldColCount, OldRowCount}); }
    // Passes the move on after recording it, so the base class still does its own part.
    void ColumnMoved(int FromIndex, int ToIndex) override
    {
        columnMoves.push_back({FromIndex, ToIndex});
        TStringGrid::ColumnMoved(FromIndex, ToIndex);
    }
};

// repaint() paints before it returns, where update() would only queue a paint, so recorded cells
// can be read on the next line. It goes to the viewport because a scroll area draws its content
// there.
void PaintNow(TCustomGrid& grid)
{
    grid.viewport()->repaint();
}

} // namespace

// The counts limit what the grid shows, not what it stores. A cell outside them can be written and
// read back, and reading a position that was not set, or a negative one, gives an empty text or a
// null object.
TEST(GridStore, CellsBeyondTheCountsAreKeptAndUnsetCellsReadEmpty)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCells(7, 9, "far");          // a hidden column past the counts
    grid.SetCells(2, 2, "last");
    EXPECT_EQ(grid.Cells(7, 9), "far");
    EXPECT_EQ(grid.Cells(6, 9), "");
    EXPECT_EQ(grid.Cells(100, 100), "");
    EXPECT_EQ(grid.Cells(-1, 0), "");
    EXPECT_EQ(grid.Objects(7, 9), nullptr);

    // With both counts at 2 the last valid index is 1, so cell (2, 2) drops out of the grid.
    // Growing to 5 brings it back with its text, which shows that shrinking discards nothing.
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetColCount(5);
    EXPECT_EQ(grid.Cells(2, 2), "last");
    EXPECT_EQ(grid.Cells(7, 9), "far");

    // A write to a negative column is dropped without an error, and the later read gives an empty
    // text.
    grid.SetCells(-3, 1, "ignored");
    EXPECT_EQ(grid.Cells(-3, 1), "");
}

// The unique_ptr is the sole owner and outlives the grid. A grid that deleted its objects would
// bring the counter to 0 at the end of the inner block, and the unique_ptr would then delete the
// object a second time.
TEST(GridStore, ObjectsAreReferencedNeverFreed)
{
    int alive = 0;
    {
        auto object = std::make_unique<CountedObject>(alive);
        {
            TStringGrid grid;
            // The same object goes into two cells, one of them past the column count. The cut to
            // one row then takes both cells out of the counts, yet the reference can still be
            // read.
            grid.SetObjects(1, 1, object.get());
            grid.SetObjects(9, 1, object.get());
            grid.SetRowCount(1);
            EXPECT_EQ(grid.Objects(9, 1), object.get());
        }
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(GridStore, RowsAndColsAreCopiesOfTextsAndObjectReferences)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    TObject marker;
    grid.SetCells(0, 1, "a");
    grid.SetCells(2, 1, "c");
    grid.SetObjects(1, 1, &marker);
    grid.SetCells(5, 1, "hidden");       // past ColCount: not part of the row copy

    // The copy has ColCount entries, here 3, so the text in column 5 is left out. Changing an
    // entry of the copy does not touch the grid; only SetRows writes back.
    TGridCells row = grid.Rows(1);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].Text, "a");
    EXPECT_EQ(row[1].Object, &marker);
    EXPECT_EQ(row[2].Text, "c");
    row[0].Text = "changed";
    EXPECT_EQ(grid.Cells(0, 1), "a");

    // Copies row 1 over row 2, texts and object references alike. Cell (5, 2) stays empty because
    // the copy ended at column 2.
    grid.SetRows(2, grid.Rows(1));
    EXPECT_EQ(grid.Cells(2, 2), "c");
    EXPECT_EQ(grid.Objects(1, 2), &marker);
    EXPECT_EQ(grid.Cells(5, 2), "");

    // The list holds one cell, so row 0 gets "x". Rows 1 and 2 have no entry and are cleared,
    // which removes the "a" set earlier in cell (0, 1).
    grid.SetCols(0, {{"x", nullptr}});   // shorter than the column: the rest is emptied
    EXPECT_EQ(grid.Cells(0, 0), "x");
    EXPECT_EQ(grid.Cells(0, 1), "");
    EXPECT_EQ(grid.Cells(0, 2), "");
}

TEST(GridDimensions, CountsKeepFixedCellsAndCurrentCellInside)
{
    RecordingGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);

    // Row 4 is the last of five. With three rows left the last index is 2, so the current row is
    // pulled back to it, and the hook reports the old counts (5, 5).
    grid.SetRow(4);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.sizeChanges.back(), std::make_pair(5, 5));

    grid.SetRowCount(0);                 // at least one row; fixed rows drop below it
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);

    // A fixed count must be at least 0 and leave a scrollable column, so 5 of 5 is refused, as is
    // -1. The exception leaves the previous count of 1 in place.
    EXPECT_THROW(grid.SetFixedCols(5), EInvalidGridOperation);
    EXPECT_THROW(grid.SetFixedCols(-1), EInvalidGridOperation);
    EXPECT_EQ(grid.FixedCols(), 1);
    // Columns 0 to 2 become fixed, and the current cell may not stand in them, so it moves from
    // column 1 to 3, the first scrollable one.
    grid.SetFixedCols(3);
    EXPECT_EQ(grid.Col(), 3);
}

// A fixed count lowered or raised on a sized grid starts the view at the first scrollable row or column: a row
// that became scrollable does not stand scrolled off above the view.
TEST(GridDimensions, TheViewStartsAtTheFirstScrollableRowAfterTheFixedCountChanges)
{
    RecordingGrid grid;
    grid.SetRowCount(50);
    grid.SetColCount(20);
    ShownGrid shown(grid);
    // Taken after the grid is shown, so that changes made while it was opening do not count. The
    // next two calls move the top row and the left column from 1 to 0, one notification each.
    const int changes = grid.topLeftChanges;
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.TopRow(), 0);
    grid.SetFixedCols(0);
    EXPECT_EQ(grid.LeftCol(), 0);
    EXPECT_EQ(grid.topLeftChanges, changes + 2);
    grid.SetFixedRows(2);
    EXPECT_EQ(grid.TopRow(), 2);
    // Scrolled to row 10 first, to show that a new fixed count sends the view back to the start
    // and does not keep the old position.
    grid.SetTopRow(10);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST(GridAxis, OffsetsStayRightWhileTheCountGrowsAndShrinks)
{
    // Three cells, the first one fixed, with a default size of 10. After the sizes 5, 7 and 0,
    // cell 3 starts at 12. Six added cells of 10 put the end at 12 + 60 = 72.
    TGridAxis axis(3, 1, 10);
    axis.SetSize(0, 5);
    axis.SetSize(1, 7);
    axis.SetSize(2, 0);
    axis.SetCount(9);                         // six new cells of the default size
    EXPECT_EQ(axis.Offset(3), 12);
    EXPECT_EQ(axis.Offset(5), 32);
    EXPECT_EQ(axis.Offset(9), 72);
    // Cell 6 shrinks from 10 to 1, so each offset behind it drops by 9 and the end moves from 72
    // to 63. An offset kept from the earlier reads would still say 72.
    axis.SetSize(6, 1);
    EXPECT_EQ(axis.Offset(9), 63);
    // Cutting to four cells forgets the size 1 of cell 6. After growing to eight, cells 3 to 7 are
    // 10 each, giving 12 + 50 = 62.
    axis.SetCount(4);
    axis.SetCount(8);                         // cells 4..7 come back with the default size
    EXPECT_EQ(axis.Offset(8), 62);
    EXPECT_EQ(axis.CellAt(15, 1000), 3);      // cell 3 spans 12..21 with the fixed cell 0 in front

    // Appending one cell at a time, as rows are added, against plain sums.
    TGridAxis rows(1, 0, 0);
    // The default size is 0, so a newly added cell adds nothing until its own size is set. The
    // sizes run 1 to 6 and then 0, which brings zero-sized cells into the sums as well.
    std::int64_t total = 0;
    for (int n = 1; n <= 40; ++n) {
        rows.SetSize(n - 1, n % 7);
        total += n % 7;
        ASSERT_EQ(rows.Offset(n), total) << n;
        rows.SetCount(n + 1);
    }
    // Reads the offsets again once the axis has finished growing, so that values computed along
    // the way are checked too. For example Offset(8) is 1+2+3+4+5+6+0+1 = 22.
    for (int i = 0; i <= 40; ++i) {
        std::int64_t sum = 0;
        for (int k = 0; k < i; ++k)
            sum += (k + 1) % 7;
        ASSERT_EQ(rows.Offset(i), sum) << i;
    }
}

// A negative size is stored as 0. A new column takes the default width of 64, and setting a new
// default overwrites widths set one by one: column 2 goes from 0 to 30.
TEST(GridDimensions, WidthsAndHeightsAcceptZeroAndDefaultsResetThem)
{
    TStringGrid grid;
    grid.SetColWidths(2, 0);
    grid.SetRowHeights(1, -5);
    EXPECT_EQ(grid.ColWidths(2), 0);
    EXPECT_EQ(grid.RowHeights(1), 0);
    grid.SetColCount(7);
    EXPECT_EQ(grid.ColWidths(6), 64);
    grid.SetDefaultColWidth(30);
    EXPECT_EQ(grid.ColWidths(2), 30);
}

TEST(GridView, VisibleCountsCellRectsAndMouseToCell)
{
    TStringGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(20);
    ShownGrid shown(grid);
    ASSERT_EQ(grid.ClientWidth(), 200);
    ASSERT_EQ(grid.ClientHeight(), 100);

    EXPECT_EQ(grid.VisibleColCount(), 2);    // (200 - 64) / 64, fully shown only
    EXPECT_EQ(grid.VisibleRowCount(), 3);    // (100 - 24) / 24
    EXPECT_EQ(grid.CellRect(1, 1), Rect(64, 24, 128, 48));
    EXPECT_EQ(grid.CellRect(3, 1), Rect(192, 24, 256, 48));   // partly shown: not clipped
    // Column 4 would start at 64 * 4 = 256, past the client width of 200, so its rectangle is
    // empty. Column 3 starts at 192 and still counts as shown.
    EXPECT_TRUE(grid.CellRect(4, 1).IsEmpty());

    // Row 5 now stands directly below the fixed row, at y = 24, where row 1 was. Row 1 is scrolled
    // off and gets an empty rectangle.
    grid.SetTopRow(5);
    EXPECT_TRUE(grid.CellRect(1, 1).IsEmpty());
    EXPECT_EQ(grid.CellRect(1, 5), Rect(64, 24, 128, 48));
    EXPECT_EQ(grid.CellRect(0, 0), Rect(0, 0, 64, 24));      // fixed cells stay

    int c = 0;
    int r = 0;
    // x = 70 falls in column 1, which spans 64 to 127. y = 30 falls in the first scrollable row on
    // screen, which is row 5 after the scroll.
    grid.MouseToCell(70, 30, c, r);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 5);
    grid.MouseToCell(10, 10, c, r);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
    // One coordinate outside is enough to make both results -1, although y = 10 alone would hit
    // row 0.
    grid.MouseToCell(-1, 10, c, r);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(r, -1);

    // With column 2 at zero width, column 3 starts at 128, right where column 1 ends. Pixel 127
    // still belongs to column 1 and pixel 128 goes to column 3.
    grid.SetColWidths(2, 0);                  // a zero-width column is never hit
    grid.MouseToCell(128, 30, c, r);
    EXPECT_EQ(c, 3);
    grid.MouseToCell(127, 30, c, r);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(grid.VisibleColCount(), 3);     // columns 1, 2 and 3 end by x = 192
    grid.SetColWidths(2, 64);

    // 20 rows with 3 fully visible give a last top row of 20 - 3 = 17. At the other end, 0 is
    // raised to 1 because row 0 is fixed.
    grid.SetTopRow(1000);                     // clamped so that the last row is fully shown
    EXPECT_EQ(grid.TopRow(), 17);
    grid.SetTopRow(0);
    EXPECT_EQ(grid.TopRow(), 1);

    // Three columns of 64 end at x = 192, so x = 195 is past the last one. Both parts are -1 even
    // though y = 30 lies on a row.
    grid.SetColCount(3);                      // everything fits: nothing past the end
    EXPECT_TRUE(grid.MouseCoord(195, 30) == (TGridCoord{-1, -1}));
}

TEST(GridKeyboard, PageKeysHomeEndAndWheel)
{
    TStringGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(30);
    ShownGrid shown(grid);

    // Three scrollable rows fit, so a page is three rows: the current row goes from 1 to 4 and the
    // view moves with it. Later PageUp goes from 5 to 2.
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.TopRow(), 4);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 5);
    QTest::keyClick(&grid, Qt::Key_PageUp);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 29);
    EXPECT_EQ(grid.Col(), 9);
    // 30 rows less 3 visible give top row 27, and 10 columns less 2 visible give left column 8.
    EXPECT_EQ(grid.TopRow(), 27);             // the current cell is scrolled into view
    EXPECT_EQ(grid.LeftCol(), 8);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 29);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 1);

    // A wheel notch is 120 units in Qt, and a negative value turns towards the user. This one
    // notch moves the current cell down a row. The second event is two notches up from row 2,
    // which would end on row 0.
    QWheelEvent down(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.Row(), 2);
    QWheelEvent up(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &up);
    EXPECT_EQ(grid.Row(), 1);                 // not into the fixed row
}

TEST(GridKeyboard, ShiftArrowsExtendTheSelectionAndTabsWrap)
{
    // At 400 by 200 the whole default grid of 320 by 120 fits, so scrolling plays no part here.
    TStringGrid grid;
    ShownGrid shown(grid, 400, 200);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));

    // From the last column, Tab goes on to the first scrollable column of the next row, so (4, 1)
    // becomes (1, 2). Shift+Tab, which arrives as Backtab, takes the same way back.
    grid.SetOptions(grid.Options() | TGridOption::goTabs);
    grid.SetCol(4);
    grid.SetRow(1);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(GridSelection, SelectCellMayRefuseAndClickFollowsAChange)
{
    RecordingGrid grid;
    ShownGrid shown(grid, 400, 200);
    int clicks = 0;
    grid.OnClick = [&](QObject*) { ++clicks; };
    grid.refuseCol = 3;
    // A refused move raises no error: the current column simply stays at 1.
    grid.SetCol(3);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetCol(2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_GE(clicks, 1);

    // The points are built as column * 64 + 5 and row * 24 + 5, which is five pixels inside the
    // wanted cell and clear of its borders.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(64 * 3 + 5, 24 * 2 + 5));
    EXPECT_EQ(grid.Col(), 2);                 // refused column
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(64 * 4 + 5, 24 * 2 + 5));
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 2);
    // The anchor is cell (4, 2) from the click before, and the shift click lands on (2, 3), to its
    // lower left. The selection is still reported with left before right and top before bottom.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(64 * 2 + 5, 24 * 3 + 5));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 4, 3}));
}

TEST(GridPainting, DrawCellSeesEveryShownCellWithItsState)
{
    RecordingGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    ShownGrid shown(grid, 400, 200);
    grid.SetSelection({1, 1, 2, 1});          // current cell (2, 1)
    // Showing the grid and selecting may already have painted, so the records are emptied before
    // the paint that is counted. Nine calls mean one for each cell of the 3 by 3 grid.
    grid.drawn.clear();
    grid.drawCalls = 0;
    PaintNow(grid);
    EXPECT_EQ(grid.drawCalls, 9);
    using S = TGridDrawStateItem;
    // operator[] adds an empty state for a cell that is not in the map, so an undrawn cell would
    // look like a plain one. The count of nine draw calls above guards against that.
    auto state = [&](int c, int r) { return grid.drawn[std::make_pair(c, r)]; };
    EXPECT_EQ(state(0, 0), TGridDrawState(S::gdFixed));
    EXPECT_EQ(state(1, 0), TGridDrawState(S::gdFixed));
    EXPECT_EQ(state(0, 2), TGridDrawState(S::gdFixed));
    EXPECT_TRUE(state(1, 1).testFlag(S::gdSelected));
    EXPECT_TRUE(state(2, 1).testFlag(S::gdSelected));
    EXPECT_FALSE(state(1, 1).testFlag(S::gdFocused));
    EXPECT_EQ(state(1, 2), TGridDrawState());

    // The focused state needs the grid to have the keyboard focus in an active window. Activation
    // comes from the window system later, so the test waits for it before painting again.
    grid.activateWindow();
    grid.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    PaintNow(grid);
    EXPECT_TRUE(state(2, 1).testFlag(S::gdFocused));
    EXPECT_FALSE(state(1, 1).testFlag(S::gdFocused));

    // Only the cells meeting the dirty rectangle are drawn.
    grid.drawn.clear();
    // The rectangle covers x 70 to 79 and y 30 to 39, wholly inside cell (1, 1), which spans 64 to
    // 127 and 24 to 47.
    grid.viewport()->repaint(QRect(70, 30, 10, 10));
    ASSERT_EQ(grid.drawn.size(), 1u);
    EXPECT_EQ(grid.drawn.begin()->first, std::make_pair(1, 1));
}

TEST(GridPainting, DefaultDrawingFillsCellsAndTheAreaPastThem)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetColor(clWhite);
    grid.SetFixedColor(clSilver);
    ShownGrid shown(grid, 200, 100);
    // The two columns and rows cover 128 by 48 pixels, so (5, 5) lies in the fixed corner and
    // (190, 90) is beyond the cells.
    const QImage image = grid.viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), ToQColor(clSilver));           // fixed cell
    EXPECT_EQ(image.pixelColor(190, 90), ToQColor(clWhite));         // past the last column and row
}

TEST(GridMouse, SizingAndMovingByDraggingFixedCells)
{
    RecordingGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goColSizing | TGridOption::goRowSizing | TGridOption::goColMoving);
    ShownGrid shown(grid, 400, 200);
    QWidget* vp = grid.viewport();

    // The right border of column 1 lies at x = 128.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(127, 10));
    EXPECT_EQ(grid.GridState(), TGridState::gsColSizing);
    QTest::mouseMove(vp, QPoint(150, 10));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(150, 10));
    // The new width runs from the column's left edge to the pointer, 150 - 64 = 86. It is not the
    // old width plus the drag distance, which would be 64 + 23 = 87.
    EXPECT_EQ(grid.ColWidths(1), 86);
    EXPECT_EQ(grid.GridState(), TGridState::gsNormal);

    // The bottom border of row 1 lies at y = 48.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(10, 49));
    QTest::mouseMove(vp, QPoint(10, 40));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(10, 40));
    // The press at y = 49 is just below the border, within row 2, but still takes hold of row 1.
    // Its new height is 40 - 24 = 16.
    EXPECT_EQ(grid.RowHeights(1), 16);

    grid.SetCells(1, 2, "one");
    grid.SetCells(3, 2, "three");
    grid.SetCol(1);
    // Column 1 spans 64..150, column 3 starts at 214.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 10));
    // x = 100 is well away from the borders at 64 and 150, so the press starts a move and not a
    // resize, though both options are on.
    EXPECT_EQ(grid.GridState(), TGridState::gsColMoving);
    QTest::mouseMove(vp, QPoint(230, 10));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(230, 10));
    ASSERT_EQ(grid.columnMoves.size(), 1u);
    EXPECT_EQ(grid.columnMoves[0], std::make_pair(1, 3));
    // Column 1 is taken out and put in at index 3, so old columns 2 and 3 each shift one to the
    // left. That is why "three" is now in column 2.
    EXPECT_EQ(grid.Cells(3, 2), "one");
    EXPECT_EQ(grid.Cells(2, 2), "three");
    EXPECT_EQ(grid.ColWidths(3), 86);         // the width travels with its column
    EXPECT_EQ(grid.Col(), 3);                 // and so does the current cell
}

TEST(GridMouse, MovingARowByDraggingItsFixedCell)
{
    TStringGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goRowMoving);
    ShownGrid shown(grid, 400, 200);
    grid.SetRowHeights(1, 30);
    for (int r = 1; r < 5; ++r)
        grid.SetCells(1, r, QString::number(r));
    grid.SetRow(1);
    // Row 1 spans y 24..54; row 3 spans 78..102.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(10, 40));
    EXPECT_EQ(grid.GridState(), TGridState::gsRowMoving);
    QTest::mouseMove(grid.viewport(), QPoint(10, 90));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(10, 90));
    EXPECT_EQ(grid.GridState(), TGridState::gsNormal);
    // Rows 2 and 3 move up to fill the gap, and the dragged row lands at index 3, where the
    // pointer was released.
    EXPECT_EQ(grid.Cells(1, 1), "2");
    EXPECT_EQ(grid.Cells(1, 2), "3");
    EXPECT_EQ(grid.Cells(1, 3), "1");
    EXPECT_EQ(grid.RowHeights(3), 30);        // the height travels with its row
    EXPECT_EQ(grid.RowHeights(1), 24);
    EXPECT_EQ(grid.Row(), 3);                 // and so does the current cell
}

TEST(GridRows, MoveRowAndDeleteRowKeepTheDeletedRowPastTheCount)
{
    TStringGrid grid;
    for (int r = 0; r < 5; ++r)
        grid.SetCells(1, r, QString::number(r));
    // The column now reads 0, 2, 3, 1, 4. Deleting row 2 takes out "3" and closes the gap, giving
    // 0, 2, 1, 4 with "3" stored behind them at index 4.
    grid.MoveRow(1, 3);
    EXPECT_EQ(grid.Cells(1, 1), "2");
    EXPECT_EQ(grid.Cells(1, 3), "1");
    grid.DeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 2), "1");
    EXPECT_EQ(grid.Cells(1, 3), "4");
    EXPECT_EQ(grid.Cells(1, 4), "3");         // past the count, still stored

    for (int c = 0; c < 5; ++c)
        grid.SetCells(c, 1, QString(QChar('a' + c)));
    grid.SetColWidths(1, 10);
    // Row 1 holds a, b, c, d, e. Deleting column 1 leaves a, c, d, e inside the count and puts "b"
    // at index 4.
    grid.DeleteColumn(1);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(1, 1), "c");
    EXPECT_EQ(grid.Cells(3, 1), "e");
    EXPECT_EQ(grid.Cells(4, 1), "b");
    EXPECT_EQ(grid.ColWidths(1), 64);         // the width went with its column
}

TEST(GridEditor, OpensWritesThroughAndHandsKeysBack)
{
    RecordingGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    ShownGrid shown(grid, 400, 200);
    grid.SetCells(1, 1, "abc");
    std::vector<QString> written;
    grid.OnSetEditText = [&](QObject*, int, int, const QString& v) { written.push_back(v); };

    QTest::keyClick(&grid, Qt::Key_F2);
    TInplaceEdit* editor = grid.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), grid.viewport());
    // The editor is a child of the viewport, so its position is in the same coordinates as
    // CellRect and covers cell (1, 1) exactly.
    EXPECT_EQ(editor->geometry(), QRect(64, 24, 64, 24));
    EXPECT_EQ(editor->text(), "abc");
    // The typed characters land behind "abc", so the caret stands at the end when the editor
    // opens. OnSetEditText runs once per character, hence two entries.
    QTest::keyClicks(editor, "de");
    EXPECT_EQ(grid.Cells(1, 1), "abcde");     // every change reaches the cell
    EXPECT_EQ(written.size(), 2u);

    QTest::keyClick(editor, Qt::Key_Down);    // handed back: the grid moves on and the editor closes
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(grid.EditorMode());

    // A typed character opens the editor with just that character.
    QTest::keyClick(&grid, Qt::Key_Q, {}, 0);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(grid.Cells(1, 2), "q");
    QTest::keyClick(editor, Qt::Key_Return);  // Enter closes it
    EXPECT_FALSE(editor->isVisible());

    // A double click on the current cell opens it; scrolling moves it along.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(70, 24 * 2 + 5));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "q");
    // Five rows would fit without scrolling, so the count is raised first. With top row 2 the
    // edited row stands right below the fixed row, at y = 24.
    grid.SetRowCount(40);
    grid.SetTopRow(2);
    EXPECT_EQ(editor->geometry().top(), 24);
    // Row 2 is now above the view, so the editor widget is hidden, but editing is not ended:
    // EditorMode stays true.
    grid.SetTopRow(10);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(grid.EditorMode());
}

TEST(GridEditor, TypedCharactersPassTheGridsKeyPress)
{
    TStringGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    ShownGrid shown(grid, 400, 200);
    QString seen;
    // The key comes by reference, so the handler can replace it, and a null character drops it.
    // The text seen is noted before the change, which is why it reads "axbc" while the cell gets
    // "ABC".
    grid.OnKeyPress = [&](QObject*, QChar& key) {
        seen += key;
        key = key == QChar('x') ? QChar() : key.toUpper();   // drops x, types capitals
    };
    QTest::keyClick(&grid, Qt::Key_A, {}, 0);                 // opens the editor with the character
    TInplaceEdit* editor = grid.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "xbc");
    EXPECT_EQ(editor->text(), "ABC");
    EXPECT_EQ(grid.Cells(1, 1), "ABC");
    EXPECT_EQ(seen, "axbc");
    // Enter goes through OnKeyPress as well, as a carriage return, before the editor closes.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(seen, "axbc\r");
    EXPECT_FALSE(editor->isVisible());
}

TEST(GridEditor, HidingWritesTheTextAndRefusesWithoutEditing)
{
    TStringGrid grid;
    ShownGrid shown(grid, 400, 200);
    // Without goEditing the key does not even create an editor, so the pointer stays null and not
    // merely hidden.
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(grid.InplaceEditor(), nullptr);   // editing is off

    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    grid.SetEditorMode(true);
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    grid.InplaceEditor()->setText("set by code");
    // Leaving editor mode stores the editor's text in the cell, including text set by code and not
    // typed.
    grid.SetEditorMode(false);
    EXPECT_EQ(grid.Cells(1, 1), "set by code");
}

TEST(GridView, ScrollBarsFollowTheTopLeftCellAndSetIt)
{
    // ShownGrid is not used here because it switches the scroll bars off, and they are what is
    // tested.
    TStringGrid grid;
    grid.SetRowCount(40);
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QScrollBar* bar = grid.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());   // five columns fit
    // The thumb runs over 0 .. 127 whatever the number of rows; the range is rows 1 .. 40 - visible.
    const int range = 40 - grid.VisibleRowCount() - 1;
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), kScrollBarMax);
    // Seven rows fit below the fixed one, so range is 40 - 7 - 1 = 32. Top row 7 is six steps from
    // row 1, which puts the thumb near 6 * 127 / 32 = 23.8.
    grid.SetTopRow(7);
    EXPECT_EQ(bar->value(), MulDiv(6, kScrollBarMax, range));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);   // one row, not one thumb position
    EXPECT_EQ(grid.TopRow(), 8);
    EXPECT_EQ(bar->value(), MulDiv(7, kScrollBarMax, range));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid.TopRow(), 8 + grid.VisibleRowCount());
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid.TopRow(), 40 - grid.VisibleRowCount());
    EXPECT_EQ(bar->value(), kScrollBarMax);
    bar->setSliderPosition(64);                                  // a thumb dropped half-way
    bar->triggerAction(QAbstractSlider::SliderMove);
    // The way back from thumb to row: 64 * 32 / 127 is about 16 steps, and adding the first
    // scrollable row gives top row 17.
    EXPECT_EQ(grid.TopRow(), 1 + MulDiv(64, range, kScrollBarMax));

    EXPECT_FALSE(bar->hasTracking());
    grid.SetOptions(grid.Options() | TGridOption::goThumbTracking);
    EXPECT_TRUE(bar->hasTracking());

    grid.SetScrollBars(TScrollStyle::ssHorizontal);
    // Lets pending layout events run before the bar's visibility is read.
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
}

TEST(GridView, TheCanvasMeasuresOutsidePainting)
{
    TStringGrid grid;
    TCanvas* canvas = grid.Canvas();
    ASSERT_NE(canvas, nullptr);
    // The grid is not shown and no paint is running, so the canvas cannot draw, yet text can be
    // measured. Layout code can rely on this before the first paint.
    EXPECT_FALSE(canvas->CanDraw());
    const int narrow = canvas->TextWidth("i");
    EXPECT_GT(canvas->TextWidth("WWWW"), narrow);
    // Works on a copy, which takes effect only through SetFont. The canvas is then fetched again,
    // and its larger text height shows that it measures with the new font.
    TFont big = grid.Font();
    big.SetSize(24);
    grid.SetFont(big);
    EXPECT_GT(grid.Canvas()->TextHeight("W"), 20);
}

TEST(GridMouse, DraggingExtendsTheSelection)
{
    TStringGrid grid;
    ShownGrid shown(grid, 400, 200);
    QWidget* vp = grid.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(70, 30));          // cell (1, 1)
    EXPECT_EQ(grid.GridState(), TGridState::gsSelecting);
    QTest::mouseMove(vp, QPoint(200, 60));                               // cell (3, 2)
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 2}));
    EXPECT_EQ(grid.Col(), 3);

    // Clears one option and keeps the rest, so the same drag can be repeated with only range
    // selection missing.
    grid.SetOptions(grid.Options() & ~TGridOptions(TGridOption::goRangeSelect));
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(70, 30));
    QTest::mouseMove(vp, QPoint(200, 60));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 2, 3, 2}));               // without range select the cell moves
}

TEST(GridSelection, RowSelectSpansTheScrollableColumnsAndArrowsScroll)
{
    TStringGrid grid;
    grid.SetColCount(10);
    ShownGrid shown(grid);
    grid.SetOptions(grid.Options() | TGridOption::goRowSelect);
    grid.SetRow(2);
    // The selection covers columns 1 to 9, leaving out the fixed one, while the current column
    // itself stays at 1.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 9, 2}));
    EXPECT_EQ(grid.Col(), 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.LeftCol(), 2);             // the view scrolls; the row stays selected
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 9, 2}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 3, 9, 3}));
    grid.SetColCount(12);                     // a column added to the right joins the selected row
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 3, 11, 3}));
    // Column 1 becomes fixed, so the selected row now starts at column 2.
    grid.SetFixedCols(2);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 3, 11, 3}));
}

TEST(GridEditor, AlwaysShownEditorFollowsTheCurrentCell)
{
    TStringGrid grid;
    grid.SetCells(1, 1, "first");
    grid.SetCells(1, 2, "second");
    ShownGrid shown(grid, 400, 200);
    // The grid is already on screen, so turning the options on must open the editor at once,
    // without a key or click.
    grid.SetOptions(grid.Options() | TGridOption::goEditing | TGridOption::goAlwaysShowEditor);
    TInplaceEdit* editor = grid.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "first");
    // Sent to the editor, which hands the key to the grid. The editor stays open and moves to row
    // 2, whose top is 24 + 24 = 48.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "second");
    EXPECT_EQ(editor->geometry().top(), 48);
}

TEST(GridKeyboard, EnterAndEscReachTheWindowUnlessTheGridUsesThem)
{
    QDialog dialog;
    QPushButton ok("OK", &dialog);
    ok.setDefault(true);
    int clicks = 0;
    QObject::connect(&ok, &QPushButton::clicked, [&] { ++clicks; });
    // Declared after the dialog, so it is destroyed first and leaves its parent's child list. In
    // the other order the dialog would try to delete an object on the stack.
    TStringGrid grid(&dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The grid has no use for Enter while editing is off, so the key goes on to the dialog, which
    // clicks its default button.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);

    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    QTest::keyClick(&grid, Qt::Key_Return);      // opens the editor instead
    EXPECT_EQ(clicks, 1);
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    EXPECT_TRUE(grid.InplaceEditor()->isVisible());
}
