/*
 * Shows a live grid, grabs its viewport into an image and checks the painted cells by reading
 * pixels back. GraphicGrid fixes cell sizes, colours and look, so a test can work out from
 * CellRect where a glyph or bar must lie, and the small helpers turn the picture into colours,
 * pixel counts and glyph matches. A picture is a snapshot: a test sets the grid up, grabs, and has
 * to grab again after changing a setting. Some tests need no picture and ask the placing and
 * measuring functions directly, and one saves a sheet of looks and cell kinds.
 */
#include "grid/core/CellGraphic.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/CellProperties.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridGlyphs.h"
#include "grid/foundation/GridProgress.h"
#include "grid/model/IntList.h"
#include "platform/ImageList.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using CT = TCellType;

// A shown grid of 80 x 24 cells, one fixed row and column, white cells, no lines in the way of a glyph.
struct GraphicGrid {
    TVxStringGrid grid;
    // The fixed sizes are what the pixel positions in the tests are worked out from, so a change
    // here moves them.
    explicit GraphicGrid(int cols = 4, int rows = 5)
    {
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        grid.SetDefaultColWidth(80);
        grid.SetDefaultRowHeight(24);
        grid.SetFixedRowHeight(24);
        grid.SetColor(clWhite);
        grid.SetLook(TGridLook::glStandard);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetScrollBars(TScrollStyle::ssNone);
        // One pixel a column and row beyond the 80 x 24 cells, and 10 to spare, so that the last
        // cells are not cut off: 4 x 5 cells give 334 x 135.
        grid.resize(cols * 81 + 10, rows * 25 + 10);
        grid.show();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        // The current cell out of the way of the cells under test.
        grid.SetCol(cols - 1);
        // With the default size this makes (3, 4) the current cell; a test that looks at the last
        // column and row together would meet the focus drawing.
        grid.SetRow(rows - 1);
    }
    // Grabbing renders the viewport anew, so settings changed since the last shot show. It is the
    // viewport and not the whole widget, which lets CellRect's coordinates be used on the picture
    // unchanged.
    QImage Shot() { return grid.viewport()->grab().toImage(); }
    TRect Cell(int c, int r) { return grid.CellRect(c, r); }
};

// Gives the grid's own colour type, so a pixel can be compared directly with RGB(...) and the cl
// constants.
TColor At(const QImage& img, int x, int y)
{
    return FromQColor(img.pixelColor(x, y));
}

// Right and Bottom are exclusive, as in the rectangles CellRect gives, and an empty rectangle
// counts 0. The match is exact: a blended edge pixel of a line or letter does not count.
int Count(const QImage& img, const TRect& r, TColor c)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += At(img, x, y) == c;
    return n;
}

// Pixels of the glyph bitmap found at (x, y) of the shot, its transparent colour left out.
bool GlyphAt(const QImage& img, TGlyphId id, int x, int y)
{
    const QImage& g = GlyphBitmap(id).Image();
    // The bottom left pixel gives the transparent colour, so pixels of that colour are skipped and
    // may show whatever the cell has behind them. The other pixels must match exactly; one
    // difference is enough to fail.
    const QRgb key = g.pixel(0, g.height() - 1);
    for (int gy = 0; gy < g.height(); ++gy)
        for (int gx = 0; gx < g.width(); ++gx)
            if (g.pixel(gx, gy) != key && img.pixel(x + gx, y + gy) != g.pixel(gx, gy))
                return false;
    return true;
}
} // namespace

// h and v are the graphic's alignment, ha is the text's alignment and t the text's width; the last
// two matter where the graphic stands before or after the text.
struct PlaceCase {
    TCellHAlign h;
    TCellVAlign v;
    TAlignment ha;
    int t;
    TRect expected;
};

TEST(PlaceGraphic, ByTheGraphicsAlignmentBesideTheText)
{
    const TRect r = Rect(10, 20, 110, 60);   // 100 x 40; graphics of 16 x 10
    // Plain alignments keep a pixel from the edge: left is 10 + 1, right is 110 - 1 - 16 = 93,
    // bottom is 60 - 1 - 10 = 49. Before right-aligned text the place is 110 - 30 - 16 = 64; with
    // a text of 95 that would be -1, so it is held at 11. With centred text the pair of 16 + 30 is
    // centred as one: it starts at 10 + (100 - 46) / 2 = 37, and a graphic after the text at 37 +
    // 30 = 67. Under the text there is no margin below, and full takes the whole rectangle.
    const PlaceCase cases[] = {
        {TCellHAlign::haLeft, TCellVAlign::vaTop, TAlignment::taLeftJustify, 0, Rect(11, 21, 27, 31)},
        {TCellHAlign::haRight, TCellVAlign::vaBottom, TAlignment::taLeftJustify, 0, Rect(93, 49, 109, 59)},
        {TCellHAlign::haCenter, TCellVAlign::vaCenter, TAlignment::taLeftJustify, 0, Rect(52, 35, 68, 45)},
        {TCellHAlign::haBeforeText, TCellVAlign::vaTop, TAlignment::taRightJustify, 30, Rect(64, 21, 80, 31)},
        {TCellHAlign::haBeforeText, TCellVAlign::vaTop, TAlignment::taCenter, 30, Rect(37, 21, 53, 31)},
        {TCellHAlign::haBeforeText, TCellVAlign::vaTop, TAlignment::taRightJustify, 95, Rect(11, 21, 27, 31)},
        {TCellHAlign::haAfterText, TCellVAlign::vaUnderText, TAlignment::taLeftJustify, 30, Rect(40, 50, 56, 60)},
        {TCellHAlign::haAfterText, TCellVAlign::vaTop, TAlignment::taCenter, 30, Rect(67, 21, 83, 31)},
        {TCellHAlign::haFull, TCellVAlign::vaFull, TAlignment::taLeftJustify, 0, Rect(10, 20, 110, 60)},
    };
    for (const PlaceCase& c : cases) {
        // The trace packs both alignments into one number, tens for h and units for v. Cases that
        // differ in the text's alignment or width alone share a number.
        SCOPED_TRACE(int(c.h) * 10 + int(c.v));
        EXPECT_EQ(PlaceGraphic(r, c.h, c.v, c.ha, 16, 10, c.t), c.expected);
    }
}

TEST(CellGraphicDraw, DataCheckBoxesShowTheirStateInsteadOfTheirText)
{
    GraphicGrid g;
    // The control style picks the glyph set, so it has to agree with the XPCheck glyphs looked for
    // below.
    g.grid.ControlLook().SetControlStyle(TControlStyle::csWinXP);
    g.grid.SetOptions(g.grid.Options() | TGridOption::goEditing);
    for (int r : {1, 2}) {
        // The first argument is false for both cells, yet the "Y" cell must come out ticked: the
        // state is taken from the cell's text.
        g.grid.CreateCellGraphic(1, r)->SetCheckBox(false, true, false, TCellHAlign::haLeft, TCellVAlign::vaTop);
        g.grid.SetCells(1, r, r == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    g.grid.CreateCellGraphic(2, 1)->SetCheckBox(true, true, false, TCellHAlign::haLeft, TCellVAlign::vaTop);
    g.grid.SetCells(2, 1, QStringLiteral("Y"));
    // Same text as the ticked cell in row 1, but read-only, which is what turns its glyph into the
    // disabled one.
    g.grid.SetReadOnly(2, 1, true);
    QImage img = g.Shot();
    // The painter's rectangle starts a pixel into the cell and is inset by XYOffset - 1; a left-aligned
    // box stands one pixel further in.
    const TRect c1 = g.Cell(1, 1), c2 = g.Cell(1, 2), ro = g.Cell(2, 1);
    // The 3 is 1 into the cell, 1 of inset and 1 for left alignment, so it holds for an XYOffset
    // of 2 and moves with it.
    EXPECT_TRUE(GlyphAt(img, TGlyphId::XPCheckOn, c1.Left + 3, c1.Top + 3));
    EXPECT_TRUE(GlyphAt(img, TGlyphId::XPCheckOff, c2.Left + 3, c2.Top + 3));
    EXPECT_TRUE(GlyphAt(img, TGlyphId::XPCheckOnDisabled, ro.Left + 3, ro.Top + 3));
    // No text beside the boxes: right of them the cells are white.
    EXPECT_EQ(Count(img, Rect(c1.Left + 20, c1.Top, c1.Right - 1, c1.Bottom - 1), clWhite), (c1.Width() - 21) * (c1.Height() - 1));

    // With this set the read-only box is drawn with the normal glyph, in the same place as before.
    g.grid.ControlLook().SetCheckAlwaysActive(true);
    img = g.Shot();
    EXPECT_TRUE(GlyphAt(img, TGlyphId::XPCheckOn, ro.Left + 3, ro.Top + 3));
}

TEST(CellGraphicDraw, ACentredCheckBoxWithoutTextSitsInTheMiddle)
{
    GraphicGrid g;
    g.grid.ControlLook().SetControlStyle(TControlStyle::csZarn);
    g.grid.SetOptions(g.grid.Options() | TGridOption::goEditing);
    g.grid.CreateCellGraphic(1, 1)->SetCheckBox(true, false, false, TCellHAlign::haCenter, TCellVAlign::vaTop);
    // The cell has no text, so the box is centred by itself. In a cell 80 wide it starts at 2 +
    // (80 - 4 - 15) / 2 = 32, the half pixel being dropped.
    g.grid.SetAlignments(1, 1, TAlignment::taCenter);
    const QImage img = g.Shot();
    const TRect c = g.Cell(1, 1);
    // The inset rectangle runs from c.Left + 2 to c.Right - 2; the box of 15 is centred in it.
    EXPECT_TRUE(GlyphAt(img, TGlyphId::ZarnCheckOn, c.Left + 2 + (c.Width() - 4 - 15) / 2, c.Top + 3));
}

TEST(CellGraphicDraw, CommentMarkSitsInTheTopRightCornerWhateverTheOffset)
{
    GraphicGrid g;
    TCellGraphic* plain = g.grid.CreateCellGraphic(1, 1);
    plain->SetCellType(CT::ctComment);
    // The red expected for this cell is the control look's own comment colour, which the test does
    // not set; a new default there would fail the check below.
    plain->SetCellAngle(int(clNone));                 // the control look's colour
    TCellGraphic* own = g.grid.CreateCellGraphic(2, 1);
    own->SetCellType(CT::ctComment);
    own->SetCellIndex(int(RGB(0, 160, 0)));           // a colour of its own
    // A large offset would push an ordinary graphic inwards; the mark is still looked for in the
    // first row below the cell's top.
    g.grid.SetXYOffset({6, 6});
    QImage img = g.Shot();
    // The painter's rectangle ends a pixel before the cell's right edge and starts a pixel below its top.
    const TRect c = g.Cell(1, 1), d = g.Cell(2, 1);
    // Three pixels in from the painter's right edge lies inside the mark and eight pixels in lies
    // beyond it, so the pair bounds its width as well as its place.
    EXPECT_EQ(At(img, c.Right - 1 - 3, c.Top + 1), RGB(255, 0, 0));
    EXPECT_EQ(At(img, c.Right - 1 - 8, c.Top + 1), clWhite);
    EXPECT_EQ(At(img, d.Right - 1 - 3, d.Top + 1), RGB(0, 160, 0));

    // clNone in the control look switches the marks off altogether, even for the cell that has a
    // colour of its own.
    g.grid.ControlLook().SetCommentColor(clNone);
    img = g.Shot();
    EXPECT_EQ(At(img, c.Right - 1 - 3, c.Top + 1), clWhite);
    EXPECT_EQ(At(img, d.Right - 1 - 3, d.Top + 1), clWhite);
}

TEST(CellGraphicDraw, DataImagesDrawOnlyAnIndexInsideTheList)
{
    GraphicGrid g;
    TCustomImageList images(8, 8);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    images.Add(red);
    images.Add(blue);
    g.grid.SetGridImages(&images);
    // The list holds two images, so "2" is the first index past its end; the negative, the word
    // and the empty text must leave the cell white too.
    const char* texts[] = {"0", "1", "2", "-2", "x", ""};
    // The six texts fill columns 1 to 3 of rows 1 and 2: i = 4 goes to column 1 + 4 % 3 = 2, row 1
    // + 4 / 3 = 2. The checking loop uses the same mapping.
    for (int i = 0; i < 6; ++i) {
        g.grid.SetCells(1 + i % 3, 1 + i / 3, QString::fromLatin1(texts[i]));
        g.grid.CreateCellGraphic(1 + i % 3, 1 + i / 3)->SetDataImage(0, TCellHAlign::haLeft, TCellVAlign::vaTop);
    }
    const QImage img = g.Shot();
    const TColor expected[] = {RGB(255, 0, 0), RGB(0, 0, 255), clWhite, clWhite, clWhite, clWhite};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(texts[i]);
        const TRect c = g.Cell(1 + i % 3, 1 + i / 3);
        // A left and top aligned graphic starts 3 pixels into the cell, so 4 is just inside the 8
        // x 8 image.
        EXPECT_EQ(At(img, c.Left + 4, c.Top + 4), expected[i]);
    }
}

TEST(CellGraphicDraw, RatingFillsWholeAndHalfStars)
{
    GraphicGrid g(2, 3);
    // Five stars at a pitch of 18 take 90 pixels, more than the default column of 80.
    g.grid.SetColWidths(1, 120);
    TCellGraphic* rating = g.grid.CreateCellGraphic(1, 1);
    rating->SetCellType(CT::ctRating);
    // For a rating this is the number of stars; the two colours go into the bitmap value and the
    // index.
    rating->SetCellAngle(5);
    rating->CellBitmap().Value = RGB(0, 0, 255);     // empty
    rating->SetCellIndex(int(RGB(255, 0, 0)));        // filled
    g.grid.SetCells(1, 1, QStringLiteral("3.3"));     // 6.6 half steps round to 7: 3.5 stars
    const QImage img = g.Shot();
    const TRect c = g.Cell(1, 1);
    // Stars begin 2 pixels into the cell, and y runs through them 9 pixels below their top, where
    // a star is solid enough to sample.
    const int x0 = c.Left + 2, y = c.Top + 2 + 9;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(At(img, x0 + i * 18 + 8, y), RGB(255, 0, 0)) << i;
    // The fourth star starts at 3 x 18 = 54. Its middle is at 8, so 5 samples the filled half and
    // 11 the empty one.
    EXPECT_EQ(At(img, x0 + 3 * 18 + 5, y), RGB(255, 0, 0));   // the half star's left half
    EXPECT_EQ(At(img, x0 + 3 * 18 + 11, y), RGB(0, 0, 255));
    EXPECT_EQ(At(img, x0 + 4 * 18 + 8, y), RGB(0, 0, 255));
}

TEST(CellGraphicDraw, ProgressOfAnEmptyRangeDrawsNothingDone)
{
    GraphicGrid g;
    g.grid.ProgressAppearance().SetShowPercentage(false);
    // Equal ends, no gradient and no percentage text leave the done part in one pure green that
    // Count can match.
    g.grid.ProgressAppearance().SetLevel0Color(RGB(0, 255, 0));
    g.grid.ProgressAppearance().SetLevel0ColorTo(RGB(0, 255, 0));
    g.grid.ProgressAppearance().SetShowGradient(false);
    // Both cells say 50; they differ in the length of the range, 0 against 100. The second one
    // shows that green is drawn at all, so the zero of the first means something.
    for (int c : {1, 2}) {
        TCellGraphic* p = g.grid.CreateCellGraphic(c, 1);
        p->SetCellType(CT::ctXPProgress);
        p->SetCellErrFrom(0);
        p->SetCellErrLen(c == 1 ? 0 : 100);
        g.grid.SetCells(c, 1, QStringLiteral("50"));
    }
    const QImage img = g.Shot();
    EXPECT_EQ(Count(img, g.Cell(1, 1), RGB(0, 255, 0)), 0);
    EXPECT_GT(Count(img, g.Cell(2, 1), RGB(0, 255, 0)), 0);
}

TEST(CellGraphicDraw, NodeRowsShowTheirGlyphInColumnZero)
{
    GraphicGrid g(3, 6);
    g.grid.CellNode().SetNodeType(TNodeType::cnFlat);
    g.grid.CellNode().SetNodeColor(RGB(255, 0, 255));
    g.grid.CellNode().SetShowTree(false);
    // The node spans rows 1 to 3: row 1 gets the glyph in column 0 and row 2 is a child that must
    // stay without it.
    g.grid.AddNode(1, 3);
    const QImage img = g.Shot();
    const TRect node = g.Cell(0, 1), child = g.Cell(0, 2);
    // The outline of a 9 x 9 frame has 32 pixels, so 20 leaves room for small changes of the glyph
    // but not for a missing frame.
    EXPECT_GT(Count(img, node, RGB(255, 0, 255)), 20);   // the 9 x 9 frame and the minus
    EXPECT_EQ(Count(img, child, RGB(255, 0, 255)), 0);
}

TEST(CellGraphicDraw, FixedCellsOwnColourCountsOnlyWithoutAGraphic)
{
    GraphicGrid g;
    g.grid.SetLook(TGridLook::glXP);
    // Both ends are the same green, so the sample does not depend on where in the gradient it
    // lies.
    g.grid.SetZarnGradientFrom(RGB(0, 255, 0));
    g.grid.SetZarnGradientTo(RGB(0, 255, 0));
    g.grid.SetColors(1, 0, RGB(255, 0, 0));
    g.grid.SetColors(2, 0, RGB(255, 0, 0));
    // The two header cells have the same red of their own; this graphic is the one difference, and
    // it makes the look's gradient win over the red.
    g.grid.CreateCellGraphic(2, 0)->SetCheckBox(true, false, false, TCellHAlign::haRight, TCellVAlign::vaTop);
    const QImage img = g.Shot();
    EXPECT_EQ(At(img, g.Cell(1, 0).Left + 10, 12), RGB(255, 0, 0));
    EXPECT_EQ(At(img, g.Cell(2, 0).Left + 40, 12), RGB(0, 255, 0));   // right of its check box
}

// A grid whose pointer rests on one header, pressed or not.
struct HotHeaderGrid : TVxStringGrid {
    // Column -1 matches no header, so nothing is hot until a test sets hotCol. State 1 stands for
    // hovered and 2 for pressed, as the colours expected below show.
    int hotCol = -1, state = 0;
    // Replaces the lookup of the real pointer, so the test needs no mouse events and does not
    // depend on where the cursor is.
    int FixedCellHotState(int ACol, int ARow, bool& ButtonPressed) override
    {
        ButtonPressed = false;
        return ARow == 0 && ACol == hotCol ? state : 0;
    }
};

TEST(CellGraphicDraw, HotAndPressedHeadersTakeTheirGradients)
{
    // No look is chosen here, so the test relies on the grid's default look drawing its headers
    // from Appearance().Zarn.
    HotHeaderGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetDefaultColWidth(80);
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(340, 100);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    TFixedGradients& z = grid.Appearance().Zarn;
    // The mirror colours are set along with the plain ones, so the sampled point has the same
    // colour in either half of a mirrored gradient.
    z.HoverFrom = z.HoverTo = z.HoverMirrorFrom = z.HoverMirrorTo = RGB(255, 0, 0);
    z.DownFrom = z.DownTo = z.DownMirrorFrom = z.DownMirrorTo = RGB(0, 0, 255);
    grid.hotCol = 2;
    for (int state : {1, 2}) {
        grid.state = state;
        const QImage img = grid.viewport()->grab().toImage();
        const TColor expected = state == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        EXPECT_EQ(At(img, grid.CellRect(2, 0).Left + 20, 10), expected) << state;
        // The neighbouring header is checked too, because a gradient given to the whole row would
        // pass the check above.
        EXPECT_NE(At(img, grid.CellRect(1, 0).Left + 20, 10), expected) << state;
    }
}

TEST(CellTextSize, TurnedTextMeasuresItsBoundingBoxPlusTwelve)
{
    GraphicGrid g;
    g.grid.SetCells(1, 1, QStringLiteral("Some header"));
    g.grid.SetCells(2, 1, QStringLiteral("Some header"));
    g.grid.CreateCellGraphic(2, 1)->SetAngle(90);
    const TPoint plain = g.grid.GetCellTextSize(1, 1);
    // The text must be wider than high, or swapping the two sides at 90 degrees could not be told
    // from leaving them.
    EXPECT_GT(plain.X, plain.Y);
    // A quarter turn swaps the sides and a half turn keeps them, both with 12 added. A text of 60
    // x 14 would measure 26 x 72 at 90 degrees and 72 x 26 at 180.
    EXPECT_EQ(g.grid.GetCellTextSize(2, 1), (TPoint{plain.Y + 12, plain.X + 12}));
    g.grid.CreateCellGraphic(2, 1)->SetAngle(180);
    EXPECT_EQ(g.grid.GetCellTextSize(2, 1), (TPoint{plain.X + 12, plain.Y + 12}));
}

// Every look and every kind of cell in one picture, for a person to look at; nothing is compared here.
TEST(CellGraphicDraw, RendersEveryLookAndCellKindToAPicture)
{
    const TGridLook looks[] = {TGridLook::glStandard, TGridLook::glSoft, TGridLook::glClassic, TGridLook::glZarn,
                               TGridLook::glXP, TGridLook::glListView, TGridLook::glVista, TGridLook::glWin7,
                               TGridLook::glOffice2007};
    const CT kinds[] = {CT::ctCheckBox, CT::ctDataCheckBox, CT::ctTriStateCheckBox, CT::ctRadioButton, CT::ctRadio,
                        CT::ctImageList, CT::ctDataImage, CT::ctImages, CT::ctBitmap, CT::ctRotated, CT::ctProgress,
                        CT::ctXPProgress, CT::ctProgressPie, CT::ctRangeIndicator, CT::ctComment, CT::ctButton,
                        CT::ctExpand, CT::ctShape, CT::ctRating};
    TCustomImageList images(16, 16);
    for (Qt::GlobalColor color : {Qt::red, Qt::darkGreen, Qt::blue}) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(color);
        images.Add(img);
    }
    const int columns = int(std::size(kinds)) + 1;
    // Columns of 90 and rows of 25 each take one pixel more: 19 kinds and the name column make 20
    // x 91 = 1820 across, and 9 looks of 3 rows make 9 x 3 x 26 = 702 down.
    QImage sheet(columns * 91, int(std::size(looks)) * 3 * 26, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    int y = 0;
    for (TGridLook look : looks) {
        // A new grid for each look, so no setting or graphic is carried over from the look before.
        TVxStringGrid grid;
        grid.SetLook(look);
        grid.SetColCount(columns);
        grid.SetRowCount(3);
        grid.SetDefaultColWidth(90);
        grid.SetGridImages(&images);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.resize(sheet.width(), 3 * 26);
        grid.SetDefaultRowHeight(25);
        grid.SetCells(0, 1, LookToString(look));
        grid.SetCells(0, 2, QStringLiteral("<b>mini</b> <i>HTML</i>"));
        for (int i = 0; i < int(std::size(kinds)); ++i) {
            // Column 0 holds the look's name, so kinds start at 1. Row 0 shows the kind's number,
            // row 1 the graphic and row 2 plain text for comparison.
            const int c = i + 1;
            TCellGraphic* g = grid.CreateCellGraphic(c, 1);
            g->SetCellType(kinds[i]);
            g->SetCellBoolean(true);
            grid.SetCells(c, 0, QStringLiteral("kind %1").arg(int(kinds[i])));
            grid.SetCells(c, 1, QStringLiteral("1"));
            grid.SetCells(c, 2, QStringLiteral("text %1").arg(c));
            // Kinds without a case do with the common set-up above. What CellBitmap holds depends
            // on the kind: a string list for ctRadio, a list of image indexes for ctImages, a
            // colour in Value for the bars, pie, shape and rating.
            switch (kinds[i]) {
            case CT::ctDataCheckBox: grid.SetCells(c, 1, QStringLiteral("Y")); break;
            case CT::ctRadio: g->CellBitmap().Set(new QStringList{QStringLiteral("a"), QStringLiteral("b")}); g->SetCellCreated(true); g->SetCellIndex(1); break;
            // SetMultiImage has to come first, as the index list is reached through CellBitmap
            // right after it. Indexes 0 and 2 are the red and the blue image.
            case CT::ctImages: g->SetMultiImage(c, 1, 0, TCellHAlign::haLeft, TCellVAlign::vaTop, {}); g->CellBitmap().As<TIntList>()->Add(0); g->CellBitmap().As<TIntList>()->Add(2); break;
            case CT::ctBitmap: { auto* b = new TBitmap(12, 12); b->Canvas().Brush().SetColor(clTeal); b->Canvas().FillRect(Rect(0, 0, 12, 12)); g->SetBitmap(b, false, TCellHAlign::haLeft, TCellVAlign::vaTop); g->SetCellCreated(true); break; }
            case CT::ctRotated: g->SetAngle(45); grid.SetCells(c, 1, QStringLiteral("turned")); break;
            case CT::ctProgress:
            case CT::ctXPProgress: g->SetCellErrLen(100); g->CellBitmap().Value = clLime; g->CellIcon().Value = clWhite; grid.SetCells(c, 1, QStringLiteral("60")); break;
            case CT::ctProgressPie: g->CellBitmap().Value = clRed; g->SetCellAngle(70); break;
            case CT::ctRangeIndicator: g->SetCellIndex(100); g->CellBitmap().Value = clRed; g->CellIcon().Value = clGreen; grid.SetCells(c, 1, QStringLiteral("40")); break;
            case CT::ctButton: g->SetButton(60, 18, QStringLiteral("Press"), TCellHAlign::haLeft, TCellVAlign::vaTop); break;
            case CT::ctShape: g->SetCellAngle(int(TCellShape::csDiamond)); g->CellBitmap().Value = clBlack; g->SetCellIndex(int(clYellow)); break;
            case CT::ctRating: g->SetCellAngle(5); g->SetCellIndex(int(clRed)); g->CellBitmap().Value = clSilver; grid.SetCells(c, 1, QStringLiteral("2.5")); break;
            default: break;
            }
        }
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const QImage shot = grid.viewport()->grab().toImage();
        sheetPainter.drawImage(0, y, shot);
        // Moves on by the height really grabbed, so the bands follow one another without
        // overlapping.
        y += shot.height();
    }
    // Drawing on the sheet is finished before the sheet is written out.
    sheetPainter.end();
    // Beside the test program, so the picture lands in the same place whatever the working
    // directory is.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("grid_looks_and_cells.png"));
    ASSERT_TRUE(sheet.save(path));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(CellPainterSteps, RowIndicatorEditorButtonsTreeLinesAndLinks)
{
    GraphicGrid g(3, 6);
    TBitmap indicator(6, 6);
    indicator.Canvas().Brush().SetColor(RGB(255, 0, 0));
    indicator.Canvas().FillRect(Rect(0, 0, 6, 6));
    // The bottom left pixel names the transparent colour. Left red, it would make the whole
    // indicator transparent; as it is, 35 red pixels remain to be drawn.
    indicator.Canvas().SetPixels(0, 5, RGB(0, 255, 255));   // the transparent corner
    g.grid.SetRowIndicator(indicator);
    g.grid.OnHasComboBox = [](QObject*, int ACol, int ARow, bool& Has) { Has = ACol == 1 && ARow == 1; };
    g.grid.SetCells(2, 2, QStringLiteral("http://example.org"));
    const TColor link = RGB(0, 128, 255);
    g.grid.SetURLColor(link);
    QImage img = g.Shot();
    // Row 5 is the current row because GraphicGrid selects the last one, and that is where the
    // indicator is expected.
    const TRect current = g.Cell(0, 5), combo = g.Cell(1, 1), url = g.Cell(2, 2);
    EXPECT_GT(Count(img, current, RGB(255, 0, 0)), 20);
    // The strip is 17 wide, from Right - 18 to Right - 1, and wholly white as long as the
    // drop-down button is not shown.
    EXPECT_EQ(Count(img, Rect(combo.Right - 18, combo.Top, combo.Right - 1, combo.Bottom - 1), clWhite),
              17 * (combo.Height() - 1));
    EXPECT_EQ(Count(img, url, link), 0);

    g.grid.ControlLook().SetDropDownAlwaysVisible(true);
    g.grid.SetURLShow(true);
    g.grid.CellNode().SetTreeColor(RGB(255, 0, 255));
    g.grid.AddNode(1, 3);
    img = g.Shot();
    // The button must now cover more than half of the same strip.
    EXPECT_LT(Count(img, Rect(combo.Right - 18, combo.Top, combo.Right - 1, combo.Bottom - 1), clWhite),
              17 * (combo.Height() - 1) / 2);
    // A loose floor, since the number of pure link pixels depends on the font.
    EXPECT_GT(Count(img, url, link), 10);
    EXPECT_GT(Count(img, g.Cell(0, 2), g.grid.CellNode().TreeColor()), 5);   // a child row under the node

    g.grid.CellNode().SetShowTree(false);
    img = g.Shot();
    EXPECT_EQ(Count(img, g.Cell(0, 2), g.grid.CellNode().TreeColor()), 0);
}

// What painting asks of a cell's graphic: its size, its alignments and whether the cell's text is drawn with it.
TEST(CellGraphicInfo, SizeAlignmentAndTextByKind)
{
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(8);
    g.ControlLook().SetCheckSize(13);
    g.ControlLook().SetRadioSize(10);
    // The last argument makes the difference between rows 1 and 2: with true the box is driven by
    // the cell's text, so the text is no longer drawn beside it.
    g.AddCheckBox(1, 1, true, false);
    g.AddCheckBox(1, 2, true, true);
    g.AddRadioButton(1, 3);
    g.AddRating(1, 4, 5, clRed, clWhite);
    g.AddButton(1, 5, 40, 18, QStringLiteral("Go"), TCellHAlign::haRight, TCellVAlign::vaCenter);
    g.AddProgressPie(1, 6, clBlue, 30);
    g.AddProgress(1, 7, clBlue, clWhite);
    struct Case {
        int row;
        int w, h;
        bool text;
    };
    // A check box measures its set size, a radio button its size plus 4 (10 gives 14), and a
    // rating 18 a star (5 give 90) by 16. Progress reports no size and no text, and row 0 has no
    // graphic at all.
    const Case cases[] = {{0, 0, 0, true},  {1, 13, 13, true}, {2, 13, 13, false}, {3, 14, 14, true},
                          {4, 90, 16, false}, {5, 40, 18, true}, {6, 20, 20, true},   {7, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TCellVAlign va = TCellVAlign::vaFull;
        TCellHAlign ha = TCellHAlign::haFull;
        // text starts as the opposite of what is expected and the sizes as -1, so a result that
        // was not written fails the case.
        bool text = !c.text;
        int w = -1, h = -1;
        // The height comes before the width in this call. Both are int references, so swapping
        // them would still compile.
        const TCellGraphic* graphic = g.GetCellGraphicInfo(1, c.row, va, ha, text, h, w);
        EXPECT_EQ(graphic, g.GetCellGraphic(1, c.row));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(ha, graphic ? graphic->CellHAlign() : TCellHAlign::haLeft);
        EXPECT_EQ(va, graphic ? graphic->CellVAlign() : TCellVAlign::vaTop);
    }
    TCellVAlign va;
    TCellHAlign ha;
    bool text;
    int w, h;
    g.GetCellGraphicInfo(1, 5, va, ha, text, h, w);
    // The loop compares the alignments with the graphic's own; this pins them to the values given
    // to AddButton.
    EXPECT_EQ(ha, TCellHAlign::haRight);
    EXPECT_EQ(va, TCellVAlign::vaCenter);
}
