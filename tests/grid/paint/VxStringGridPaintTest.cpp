#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/RowFilter.h"
#include "grid/paint/ControlLook.h"
#include "support/QStringPrinter.h"
#include "support/PaintedRegion.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Cols x Rows cells of CellSize in a window of Size, without frame or scroll bars.
void LayOut(TVxStringGrid& grid, int cols, int rows, QSize cellSize, QSize size)
{
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetDefaultColWidth(cellSize.width());
    grid.SetDefaultRowHeight(cellSize.height());
    grid.setFrameShape(QFrame::NoFrame);
    grid.SetScrollBars(TScrollStyle::ssNone);
    grid.resize(size);
}

// A shown 4 x 4 grid, 64 x 24 cells, one fixed row and column, on white.
struct ShownGrid {
    TVxStringGrid grid;
    ShownGrid()
    {
        LayOut(grid, 4, 4, {64, 24}, {300, 130});
        grid.SetFixedRowHeight(24);
        grid.SetColor(clWhite);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QImage Shot() { return grid.viewport()->grab().toImage(); }
};

TColor At(const QImage& img, int x, int y)
{
    return FromQColor(img.pixelColor(x, y));
}
} // namespace

TEST(VxStringGridPaint, FixedRowsTakeTheLooksGradientOrTheFixedColour)
{
    ShownGrid g;
    g.grid.SetZarnGradientFrom(RGB(255, 0, 0));
    g.grid.SetZarnGradientTo(RGB(0, 0, 255));
    QImage img = g.Shot();
    // Row 1 holds the white 3D edge; below it the gradient runs from red to blue.
    EXPECT_GT(GetRValue(At(img, 100, 3)), 200);
    EXPECT_GT(GetBValue(At(img, 100, 20)), 200);
    EXPECT_EQ(At(img, 220, 60), clWhite);                       // a normal cell

    g.grid.SetLook(TGridLook::glStandard);
    g.grid.SetFixedColor(RGB(0, 128, 0));
    img = g.Shot();
    EXPECT_EQ(At(img, 100, 10), RGB(0, 128, 0));
    EXPECT_EQ(g.grid.Appearance().SelectionColor, clHighlight);   // the look's own selection colours
}

TEST(VxStringGridPaint, SelectedCellsMixTheirOwnColourWithTheSelection)
{
    ShownGrid g;
    g.grid.SetLook(TGridLook::glStandard);
    g.grid.SetColors(2, 2, RGB(255, 0, 0));
    g.grid.SetSelectionColor(RGB(0, 0, 255));
    g.grid.SetSelectionColorMixer(true);
    g.grid.SetSelection(TGridRect{1, 1, 2, 2});
    const QImage img = g.Shot();
    EXPECT_EQ(At(img, 64 * 2 + 30, 24 * 2 + 12), RGB(128, 0, 128));   // own colour mixed half and half
    EXPECT_EQ(At(img, 64 + 30, 24 + 12), RGB(0, 0, 255));             // the grid's colour: unmixed
    EXPECT_EQ(At(img, 64 * 3 + 30, 24 * 3 + 12), clWhite);
}

// HideSelection leaves the current cell parked past the grid, where the toolkit keeps it on the last cell: no
// cell shows selected or framed as focused, wherever the selection stood.
TEST(VxStringGridPaint, AHiddenSelectionPaintsNoCellSelected)
{
    for (const TGridRect& before : {TGridRect{3, 3, 3, 3}, TGridRect{1, 1, 2, 2}}) {
        SCOPED_TRACE(before.Left);
        ShownGrid g;
        g.grid.SetLook(TGridLook::glStandard);
        g.grid.SetSelectionColor(RGB(0, 0, 255));
        QApplication::setActiveWindow(&g.grid);
        g.grid.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.grid.hasFocus(); }, 5000));
        g.grid.SetSelection(before);
        auto cell = [&](const QImage& img, int c, int r) { return img.copy(g.grid.CellRect(c, r).toQRect()); };
        QImage img = g.Shot();
        ASSERT_NE(cell(img, before.Right, before.Bottom), cell(img, 3, 1)) << "the current cell shows as such";
        g.grid.HideSelection();
        img = g.Shot();
        for (int c = 1; c < 4; ++c)
            for (int r = 1; r < 4; ++r)
                EXPECT_EQ(cell(img, c, r), cell(img, 1, 3)) << c << "," << r;
    }
}

// The grid hides its selection itself when no record is left to show, by a filter that rejects every record or by
// the Delete key on the last one while the header stays fixed (else the header row becomes a record row): the
// header cells left all look alike, none selected or framed as focused.
TEST(VxStringGridPaint, NoRecordLeftPaintsNoCellSelected)
{
    struct Road {
        const char* name;
        void (*Empty)(TVxStringGrid&);
    };
    const Road roads[] = {
        {"a filter rejects every record",
         [](TVxStringGrid& g) {
             TFilterData* item = g.Filter().Add();
             item->Column = 1;
             item->Condition = "none of them";
             g.SetFilterActive(true);
         }},
        {"Delete on the last record, the header kept fixed",
         [](TVxStringGrid& g) {
             g.SetFixedRowAlways(true);
             g.SetRowCount(2);
             g.Navigation().SetAllowDeleteRow(true);
             QTest::keyClick(g.viewport(), Qt::Key_Delete);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ShownGrid g;
        g.grid.SetLook(TGridLook::glStandard);
        g.grid.SetSelectionColor(RGB(0, 0, 255));
        for (int r = 1; r < 4; ++r)
            g.grid.SetCells(1, r, "a");
        QApplication::setActiveWindow(&g.grid);
        g.grid.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.grid.hasFocus(); }, 5000));
        g.grid.SetSelection(TGridRect{3, 1, 3, 1});
        road.Empty(g.grid);
        ASSERT_EQ(g.grid.RowCount(), 1);
        ASSERT_TRUE(g.grid.SelectionHidden());
        const QImage img = g.Shot();
        auto cell = [&](int c) { return img.copy(g.grid.CellRect(c, 0).toQRect()); };
        for (int c = 2; c < 4; ++c)
            EXPECT_EQ(cell(c), cell(1)) << c;
    }
}

// With ActiveCellShow the headers of the current column and row take ActiveCellColor, and follow a key that moves
// the cell; the other headers do not.
TEST(VxStringGridPaint, TheCurrentCellsHeadersTakeTheActiveCellColour)
{
    ShownGrid g;
    g.grid.SetLook(TGridLook::glStandard);
    g.grid.SetActiveCellShow(true);
    g.grid.SetActiveCellColor(RGB(0, 255, 0));
    g.grid.SetActiveCellColorTo(clNone);
    g.grid.setFocus();
    g.grid.SetSelection(TGridRect{1, 1, 1, 1});
    const auto header = [&](const QImage& img, int c, int r) {
        const TRect R = g.grid.CellRect(c, r);
        return At(img, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    };
    QImage img = g.Shot();
    EXPECT_EQ(header(img, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(header(img, 0, 1), RGB(0, 255, 0));
    EXPECT_NE(header(img, 2, 0), RGB(0, 255, 0));
    QTest::keyClick(g.grid.viewport(), Qt::Key_Right);
    QTest::keyClick(g.grid.viewport(), Qt::Key_Down);
    ASSERT_EQ(g.grid.Col(), 2);
    img = g.Shot();
    EXPECT_EQ(header(img, 2, 0), RGB(0, 255, 0));
    EXPECT_EQ(header(img, 0, 2), RGB(0, 255, 0));
    EXPECT_NE(header(img, 1, 0), RGB(0, 255, 0));
    EXPECT_NE(header(img, 0, 1), RGB(0, 255, 0));
}

// Highlighted text is marked in HighlightColor and HighlightTextColor, whatever they were when it was marked.
TEST(VxStringGridPaint, HighlightedTextTakesTheHighlightColours)
{
    ShownGrid g;
    g.grid.SetLook(TGridLook::glStandard);
    g.grid.SetCells(2, 2, "WWWW");
    g.grid.HilightInGrid(false, false, "WWWW");
    const auto count = [&](TColor colour) {
        const QImage img = g.Shot();
        const TRect R = g.grid.CellRect(2, 2);
        int n = 0;
        for (int x = R.Left; x < R.Right; ++x)
            for (int y = R.Top; y < R.Bottom; ++y)
                n += At(img, x, y) == colour;
        return n;
    };
    g.grid.SetHighlightColor(RGB(0, 255, 0));
    g.grid.SetHighlightTextColor(RGB(255, 0, 0));
    EXPECT_GT(count(RGB(0, 255, 0)), 20) << "the mark's background";
    EXPECT_GT(count(RGB(255, 0, 0)), 5) << "the marked letters";
    g.grid.SetHighlightColor(RGB(0, 0, 255));
    EXPECT_EQ(count(RGB(0, 255, 0)), 0);
    EXPECT_GT(count(RGB(0, 0, 255)), 20);
}

// Columns and cells marked one by one show in the selection colour; the others keep the grid's colour.
TEST(VxStringGridPaint, DisjunctlyMarkedColumnsAndCellsPaintSelected)
{
    ShownGrid cols;
    cols.grid.SetLook(TGridLook::glStandard);
    cols.grid.SetSelectionColor(RGB(0, 0, 255));
    cols.grid.MouseActions().SetDisjunctColSelect(true);
    cols.grid.SetColSelect(2, true);
    QImage img = cols.Shot();
    EXPECT_EQ(At(img, 64 * 2 + 30, 24 * 2 + 12), RGB(0, 0, 255));
    EXPECT_EQ(At(img, 64 * 3 + 30, 24 * 2 + 12), clWhite);

    ShownGrid cells;
    cells.grid.SetLook(TGridLook::glStandard);
    cells.grid.SetSelectionColor(RGB(0, 0, 255));
    cells.grid.MouseActions().SetDisjunctCellSelect(true);
    cells.grid.SetSelectedCells(3, 2, true);
    img = cells.Shot();
    EXPECT_EQ(At(img, 64 * 3 + 30, 24 * 2 + 12), RGB(0, 0, 255));
    EXPECT_EQ(At(img, 64 * 2 + 30, 24 * 2 + 12), clWhite);
    EXPECT_EQ(At(img, 64 + 30, 24 + 12), clWhite);   // the current cell, not marked
}

TEST(VxStringGridPaint, TextStartsAtTheOffsetAndPasswordsAreMasked)
{
    ShownGrid g;
    g.grid.SetLook(TGridLook::glStandard);
    g.grid.SetCells(1, 2, "WWWW");   // row 1 holds the current, selected cell
    g.grid.SetCells(2, 2, "WWWW");
    g.grid.OnIsPasswordCell = [](QObject*, int, int ACol, bool& password) { password = ACol == 2; };
    const QImage img = g.Shot();
    auto inkLeft = [&](int x0) {
        for (int x = x0; x < x0 + 64; ++x)
            for (int y = 49; y < 71; ++y)
                if (At(img, x, y) == clBlack)
                    return x - x0;
        return -1;
    };
    EXPECT_EQ(inkLeft(64), 3);   // 1 pixel of grid line inset, then XYOffset.X
    EXPECT_GE(inkLeft(128), 3);
    // The masked cell shows stars, not the letters: the two cells differ.
    EXPECT_NE(img.copy(64, 49, 60, 20), img.copy(128, 49, 60, 20));
}

TEST(VxStringGridPaint, EveryLookRendersToAPictureForAPerson)
{
    const TGridLook looks[] = {TGridLook::glStandard, TGridLook::glSoft, TGridLook::glClassic, TGridLook::glZarn,
                               TGridLook::glXP, TGridLook::glListView, TGridLook::glVista, TGridLook::glWin7,
                               TGridLook::glOffice2007};
    QImage sheet(300, 130 * 9, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int y = 0;
    for (TGridLook look : looks) {
        ShownGrid g;
        g.grid.SetLook(look);
        g.grid.SetCells(1, 0, "Name");
        g.grid.SetCells(2, 0, "Value");
        g.grid.SetCells(1, 1, LookDisplayName(look));
        g.grid.SetCells(2, 1, "<b>bold</b> <i>html</i>");
        g.grid.SetCells(1, 2, "12.5");
        g.grid.SetColors(2, 2, RGB(255, 230, 200));
        g.grid.SetSelection(TGridRect{1, 3, 2, 3});
        p.drawImage(0, y, g.Shot());
        y += 130;
    }
    p.end();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("grid_looks.png");
    EXPECT_TRUE(sheet.save(path));
    EXPECT_TRUE(QFileInfo::exists(path));
}

// A grid whose background is no gradient shows its own colour beside and below its cells, whatever ColorTo says.
TEST(VxStringGridPaint, NoGradientOutsideTheCellsOfAPlainBackground)
{
    ShownGrid g;
    g.grid.BackGround().SetColor(RGB(255, 0, 0));
    g.grid.BackGround().SetColorTo(RGB(0, 0, 255));
    ASSERT_FALSE(g.grid.BackGround().IsGradient());
    const QImage img = g.Shot();
    for (const QPoint p : {QPoint(290, 2), QPoint(290, 127), QPoint(100, 120)})
        EXPECT_EQ(At(img, p.x(), p.y()), clWhite) << p.x() << "," << p.y();
}

TEST(VxStringGridPaint, BackgroundGradientRunsBehindCellsAndOutsideThem)
{
    ShownGrid g;
    int painted = 0;
    g.grid.OnPainted = [&](QObject*) { ++painted; };
    g.grid.BackGround().SetDisplay(TBackGroundDisplay::bdGradientVert);
    g.grid.BackGround().SetColor(RGB(255, 0, 0));
    g.grid.BackGround().SetColorTo(RGB(0, 0, 255));
    g.grid.SetColors(2, 2, RGB(0, 255, 0));
    const QImage img = g.Shot();
    EXPECT_GT(GetRValue(At(img, 290, 2)), 240);    // right of the last column, at the top
    EXPECT_GT(GetBValue(At(img, 290, 127)), 240);  // and at the bottom
    EXPECT_EQ(GetGValue(At(img, 100, 120)), 0);    // below the last row
    EXPECT_EQ(At(img, 150, 60), RGB(0, 255, 0));   // a cell with a colour of its own keeps it
    // A cell without one shows the same gradient as the area beside it.
    EXPECT_LE(std::abs(GetRValue(At(img, 220, 60)) - GetRValue(At(img, 290, 60))), 8);
    EXPECT_GE(painted, 1);
}

TEST(VxStringGridPaint, RowColoursPaintTheRowsNormalCells)
{
    ShownGrid g;
    g.grid.SetLook(TGridLook::glStandard);
    g.grid.SetRowColor(2, RGB(0, 200, 0));
    g.grid.SetRowColor(3, RGB(255, 0, 0));
    g.grid.SetRowColorTo(3, RGB(0, 0, 255));
    g.grid.SetRowFontColor(1, RGB(0, 0, 255));
    g.grid.SetCells(2, 1, QString(12, QChar(0x2588)));   // full blocks: plenty of text pixels
    g.grid.AddCheckBox(3, 2, true, false);
    g.grid.FocusCell(3, 1);
    QImage img = g.Shot();
    // Cell (2, 2) spans x 130..193, y 48..71; the fixed column keeps its own colour.
    EXPECT_EQ(At(img, 160, 60), RGB(0, 200, 0));
    EXPECT_EQ(At(img, 250, 68), RGB(0, 200, 0));   // below the check box
    EXPECT_NE(At(img, 30, 60), RGB(0, 200, 0));
    // Row 3 runs from red at its top to blue at its bottom.
    EXPECT_GT(GetRValue(At(img, 160, 74)), 200);
    EXPECT_GT(GetBValue(At(img, 160, 93)), 200);
    EXPECT_EQ(At(img, 160, 35), RGB(0, 0, 255));   // the text of row 1
    // None gives the rows back their plain colour.
    g.grid.SetRowColor(2, clNone);
    g.grid.SetRowFontColor(1, clNone);
    img = g.Shot();
    EXPECT_EQ(At(img, 160, 60), clWhite);
    EXPECT_NE(At(img, 160, 35), RGB(0, 0, 255));
    EXPECT_TRUE(g.grid.HasCheckBox(3, 2));
}

// A cell range repaints from its top-left to its bottom-right cell: a merged corner whole, and a block
// scrolled partly out of view in the part that shows.
TEST(VxStringGridPaint, InvalidateCellRangeRepaintsTheRangeWithItsMergedCorners)
{
    ShownGrid g;
    g.grid.SetRowCount(12);
    g.grid.MergeCells(2, 3, 2, 2);   // (2, 3) to (3, 4)
    g.grid.SetTopRow(3);
    g.grid.viewport()->repaint();   // what scrolling asked for is painted before counting starts
    PaintedRegion painted;
    g.grid.viewport()->installEventFilter(&painted);
    g.grid.InvalidateCellRange(TGridRect{1, 1, 2, 3});
    const QRect merged = g.grid.CellRect(2, 3).toQRect();
    ASSERT_GT(merged.width(), g.grid.CalcCellRect(2, 3).toQRect().width()) << "the merged range as one cell";
    const QRect cornerShown = g.grid.CalcCellRect(1, 3).toQRect();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return painted.region.contains(merged) && painted.region.contains(cornerShown); }, 5000));
    EXPECT_FALSE(painted.region.contains(g.grid.CalcCellRect(1, 6).toQRect()));   // below the range
}

namespace {
// Sends every cell's background through the gradient path when asked: a gradient from a colour to itself, the
// pixels a plain fill must give.
class GradientPathGrid : public TVxStringGrid {
public:
    bool allGradient = false;
    void SetHoverRowIndex(int r) { FHoverRowIdx = r; }

protected:
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                             TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override
    {
        TVxStringGrid::GetVisualProperties(ACol, ARow, AState, Print, Select, Remap, ABrush, AColorTo, AMirrorColor,
                                           AMirrorColorTo, AFont, HA, VA, WW, GD);
        // Only the background's own question: the content asks without selection.
        if (allGradient && Select && AColorTo == clNone && AMirrorColorTo == clNone)
            AColorTo = ABrush.Color();
    }
};

// The first pixel where two shots differ, for the message; empty when they are the same.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16);
    return {};
}
} // namespace

// Plain cells take a fill of their own; each of them must paint what the gradient path paints, beside every other
// kind of cell, and cover the text that ran over from the cell before it.
TEST(VxStringGridPaint, PlainCellsPaintAsTheGradientPathDoes)
{
    for (const int lineWidth : {1, 2, 0}) {
        SCOPED_TRACE(lineWidth);
        GradientPathGrid grid;
        LayOut(grid, 6, 8, {60, 20}, {380, 170});
        grid.SetGridLineWidth(lineWidth);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                grid.SetCells(c, r, QString("c%1r%2").arg(c).arg(r));
        grid.SetCells(1, 1, "a text that runs far over the cells to its right");
        for (int c = 2; c < 6; ++c)
            grid.SetCells(c, 1, "");
        grid.SetCells(3, 5, "another text running over its neighbour");
        grid.SetColors(2, 2, RGB(255, 200, 0));                 // coloured
        grid.SetColors(3, 2, RGB(0, 128, 255));                 // a gradient
        grid.SetColorsTo(3, 2, RGB(255, 255, 255));
        grid.MergeCells(4, 3, 2, 2);                            // merged
        grid.SetSelection(TGridRect{1, 6, 3, 6});               // selected
        grid.SetActiveRowShow(true);                            // the active row is the current one, row 6
        grid.SetActiveRowColor(RGB(200, 255, 200));
        grid.SetHoverRow(true);
        grid.SetHoverRowColor(RGB(255, 220, 220));
        grid.SetHoverRowIndex(4);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

        const QImage fast = grid.viewport()->grab().toImage();
        grid.allGradient = true;
        grid.SetActiveRowColorTo(grid.ActiveRowColor());
        grid.SetHoverRowColorTo(grid.HoverRowColor());
        const QImage gradient = grid.viewport()->grab().toImage();
        EXPECT_EQ(FirstDifference(fast, gradient), QString());
        EXPECT_EQ(At(fast, 150, 30), clWhite);   // the text run over was covered
    }
}
