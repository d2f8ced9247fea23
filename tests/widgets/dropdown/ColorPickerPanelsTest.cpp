/*
 * Tests the three panels a colour can be picked from, each without the drop-down around it: the
 * honeycomb cube, the spectrum image with its two swatches, and the grid of colour boxes.
 * Geometry, hit testing and key rules are checked on bare panels, while the tests that use the
 * mouse put the panel in a shown window. Each panel keeps a hot element, which follows the
 * pointer, apart from the selected one, which changes by a click or a setter and is reported
 * through a callback.
 */
#include "PickerTestSupport.h"
#include "support/PointerMove.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/VxColorPickerPanels.h"
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A panel shown in a window of its own, so the mouse reaches it.
template <typename Panel>
struct Shown {
    // Declared before the panel because it is passed to the panel's constructor as parent. It also
    // owns the panel, so the new below needs no delete.
    QWidget window;
    Panel* panel = new Panel(&window);
    Shown()
    {
        // Large enough for the biggest panels here, 182 x 160 and 150 x 174. The panel already
        // exists when show() runs, so it becomes visible together with its parent.
        window.resize(220, 220);
        window.show();
        // EXPECT and not ASSERT, because the fatal googletest macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};
} // namespace

TEST(ColorCube, CellsOfTheHoneycomb)
{
    TVxColorCubePanel cube;
    EXPECT_EQ(cube.size(), QSize(182, 160));
    // Cell numbers start at 1 and run row by row. Cells lie 12 pixels apart and rows 10, each row
    // shifted by 6: row one goes from x = 55 to 55 + 6 * 12 = 127, row two starts at 49. Rows grow
    // from 7 cells to 13 in the middle and shrink back to 7, which makes 127.
    const struct {
        int number;
        TPoint centre;
        TColor color;
    } cells[] = {
        {1, {55, 20}, 0x663300},   {7, {127, 20}, 0x660000},   {8, {49, 30}, 0x666600},   {13, {109, 30}, 0xFF0000},
        {58, {19, 80}, 0x003300},  {64, {91, 80}, 0xFFFFFF},  {70, {163, 80}, 0x660066}, {71, {25, 90}, 0x006633},
        {121, {55, 140}, 0x003366}, {127, {127, 140}, 0x2100A5},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(cube.Cell(c.number).Center, c.centre);
        EXPECT_EQ(cube.Cell(c.number).Color, c.color);
    }
}

TEST(ColorCube, HitTest)
{
    TVxColorCubePanel cube;
    // A cell reaches 6 pixels from its centre. The point (61, 20) is 6 from both cell 1 and cell 2
    // and goes to the lower number; (62, 20) is 7 from cell 1 and 5 from cell 2. The point (61,
    // 23) is about 6.7 from those two and 7 from cell 9, so it belongs to none.
    const struct {
        TPoint at;
        int cell;
    } hits[] = {
        {{55, 20}, 1},   {{61, 20}, 1},   // exactly 6 pixels from the centre still belongs to it
        {{62, 20}, 2},   {{61, 30}, 9}, {{61, 23}, -1},   // between three cells
        {{0, 0}, -1},    {{127, 140}, 127}, {{127, 146}, 127}, {{127, 147}, -1},
    };
    for (const auto& h : hits) {
        SCOPED_TRACE(testing::Message() << h.at.X << "," << h.at.Y);
        EXPECT_EQ(cube.CellAtPos(h.at.X, h.at.Y), h.cell);
    }
}

TEST(ColorCube, SelectedColorFindsItsCell)
{
    TVxColorCubePanel cube;
    cube.SetSelectedColor(0xFF0000);
    EXPECT_EQ(cube.SelectedIndex(), 13);
    // A colour without a cell is still kept; only the index becomes -1.
    cube.SetSelectedColor(0x123456);
    EXPECT_EQ(cube.SelectedIndex(), -1);
    EXPECT_EQ(cube.SelectedColor(), 0x123456u);
}

TEST(ColorCube, MouseShowsTheRgbHintAndClickPicks)
{
    Shown<TVxColorCubePanel> s;
    TVxColorCubePanel& cube = *s.panel;
    int selects = 0;
    cube.OnSelect = [&](QObject*) { ++selects; };
    ASSERT_TRUE(MovePointer(&cube, QPoint(91, 80)));
    EXPECT_EQ(cube.HotIndex(), 64);
    EXPECT_EQ(cube.toolTip(), QStringLiteral("Red: 255,  Green: 255,  Blue: 255"));
    // Cell 1 holds 0x663300, read from the low byte up: red 0, green 0x33 = 51, blue 0x66 = 102.
    ASSERT_TRUE(MovePointer(&cube, QPoint(55, 20)));
    EXPECT_EQ(cube.toolTip(), QStringLiteral("Red: 0,  Green: 51,  Blue: 102"));
    ASSERT_TRUE(MovePointer(&cube, QPoint(61, 23)));   // no cell: no hint, the hot cell stays
    EXPECT_EQ(cube.toolTip(), QString());
    EXPECT_EQ(cube.HotIndex(), 1);
    QTest::mouseClick(&cube, Qt::LeftButton, Qt::NoModifier, QPoint(109, 30));
    EXPECT_EQ(cube.SelectedIndex(), 13);
    EXPECT_EQ(cube.SelectedColor(), 0xFF0000u);
    EXPECT_EQ(selects, 1);
    // A click between the cells must not pick the cell that is still hot.
    QTest::mouseClick(&cube, Qt::LeftButton, Qt::NoModifier, QPoint(61, 23));
    EXPECT_EQ(selects, 1);
    // Leaving the cells does not clear the hot index, so it takes this call to do so.
    cube.ResetHot();
    EXPECT_EQ(cube.HotIndex(), -1);
}

TEST(ColorSpectrum, LayoutSwatchesAndPicking)
{
    Shown<TVxColorSpectrumPanel> s;
    TVxColorSpectrumPanel& spectrum = *s.panel;
    spectrum.LayoutSpectrum();
    EXPECT_EQ(spectrum.size(), QSize(150, 174));
    // The image ends at y = 138 and the swatches start 8 pixels lower. Each swatch is 63 wide, the
    // selected colour on the left and the hot one on the right, with 4 pixels between them.
    EXPECT_EQ(spectrum.SpectrumImage()->geometry(), QRect(11, 10, 128, 128));
    EXPECT_EQ(spectrum.SelectedRect(), Rect(10, 146, 73, 166));
    EXPECT_EQ(spectrum.HotRect(), Rect(77, 146, 140, 166));
    EXPECT_EQ(spectrum.HotColor(), clNone);
    EXPECT_EQ(spectrum.SelectedColor(), clWhite);

    int selects = 0;
    spectrum.OnSelect = [&](QObject*) { ++selects; };
    const QImage bitmap = SpectrumBitmap();
    ASSERT_TRUE(MovePointer(spectrum.SpectrumImage(), QPoint(40, 64)));
    EXPECT_EQ(spectrum.HotColor(), FromQColor(bitmap.pixelColor(40, 64)));
    QTest::mouseClick(spectrum.SpectrumImage(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 64));
    EXPECT_EQ(spectrum.SelectedColor(), spectrum.HotColor());
    EXPECT_EQ(selects, 1);
    // Laying out again also forgets the hot colour, so read it before this call if it is still
    // needed.
    spectrum.LayoutSpectrum();
    EXPECT_EQ(spectrum.HotColor(), clNone);
}

TEST(ColorSpectrum, BitmapRunsThroughTheHuesFromWhiteToBlack)
{
    const QImage bitmap = SpectrumBitmap();
    ASSERT_EQ(bitmap.size(), QSize(128, 128));
    // The hue runs along x, so column 64, half way round, is aqua, the opposite of red. Down a
    // column the colour goes from white through the full hue at rows 63 and 64 to black.
    const struct {
        int x, y;
        TColor color;
    } pixels[] = {
        {0, 0, clWhite}, {0, 63, clRed}, {0, 64, clRed}, {0, 127, clBlack}, {64, 63, clAqua}, {127, 0, clWhite},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(FromQColor(bitmap.pixelColor(p.x, p.y)), p.color);
    }
}

TEST(ColorSelector, DefaultPaletteLayout)
{
    TCustomColorSelector boxes;
    boxes.LoadDefaultPalette();
    // The box rectangles and the panel's size are read after this call. SetColumns further down
    // needs no such call, as the new size is there at once.
    boxes.UpdateLayout();
    ASSERT_EQ(boxes.Items().Count(), 60);
    EXPECT_EQ(boxes.size(), QSize(165, 84));
    // Ten boxes to a row, 12 pixels wide with gaps of 4, so box 9 starts at 4 + 9 * 16 = 148. The
    // width is 148 + 12 + 4 + 1 = 165, and the height is 68 + 12 + 4 = 84.
    const struct {
        int box;
        TRect rect;
        TColor color;
    } cases[] = {
        {0, Rect(4, 4, 16, 16), 0xFFFFFF},      {9, Rect(148, 4, 160, 16), 0x4696F7},
        {10, Rect(4, 20, 16, 32), 0xF2F2F2},    // 4 pixels below the stand-alone row
        {20, Rect(4, 32, 16, 44), 0xD8D8D8},    // shade rows touch
        {59, Rect(148, 68, 160, 80), 0x064897},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(boxes.Items()[c.box].BoxRect(), c.rect);
        EXPECT_EQ(boxes.Items()[c.box].Color(), c.color);
    }
    boxes.SetColumns(20);
    EXPECT_EQ(boxes.size(), QSize(4 + 20 * 12 + 19 * 4 + 4 + 1, 48));
    TCustomColorSelector empty;
    // With no boxes to measure, the size falls back to a fixed one.
    empty.UpdateLayout();
    EXPECT_EQ(empty.size(), QSize(100, 50));
}

TEST(ColorSelector, Keys)
{
    // With the list dropped down, Up and Down move by a row of ten and stay put where that would
    // leave the palette: 55 + 10 is past box 59. Closed, they move by one. Left does nothing when
    // the editor is enabled and the list is closed, but Home and PageDown still jump to the ends.
    // From -1, Up and Down both go to the first box.
    const struct {
        int from;
        Qt::Key key;
        bool editorEnabled, droppedDown;
        int to;
    } cases[] = {
        {3, Qt::Key_Up, false, true, 3},     {55, Qt::Key_Down, false, true, 55}, {-1, Qt::Key_Up, false, true, 0},
        {-1, Qt::Key_Down, false, true, 0},  {5, Qt::Key_Down, false, true, 15},  {15, Qt::Key_Up, false, true, 5},
        {5, Qt::Key_Up, false, false, 4},    {5, Qt::Key_Down, false, false, 6},  {5, Qt::Key_Left, true, false, 5},
        {5, Qt::Key_Left, false, false, 4},  {5, Qt::Key_Right, true, true, 6},   {5, Qt::Key_Home, true, false, 0},
        {5, Qt::Key_PageDown, true, false, 59}, {5, Qt::Key_Escape, false, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        TCustomColorSelector boxes;
        boxes.LoadDefaultPalette();
        boxes.UpdateLayout();
        boxes.SetItemIndex(c.from);
        boxes.HandleKey(VirtualKeyFromQt(c.key, Qt::NoModifier), c.editorEnabled, c.droppedDown);
        EXPECT_EQ(boxes.ItemIndex(), c.to);
    }
}

TEST(ColorSelector, SelectedColorAndDisabledBoxes)
{
    Shown<TCustomColorSelector> s;
    TCustomColorSelector& boxes = *s.panel;
    boxes.LoadDefaultPalette();
    boxes.UpdateLayout();
    int selects = 0;
    boxes.OnItemSelect = [&](QObject*) { ++selects; };
    boxes.SetSelectedColor(0x7F7F7F);   // the first box of that colour
    EXPECT_EQ(boxes.ItemIndex(), 11);
    boxes.SetSelectedColor(0x123456);
    EXPECT_EQ(boxes.ItemIndex(), -1);
    // Two writes, one call: the pair of a colour found and a colour not found reports just once.
    EXPECT_EQ(selects, 1);
    boxes.Items()[7].SetEnabled(false);
    boxes.SetItemIndex(7);
    EXPECT_EQ(boxes.ItemIndex(), -1);
    const TRect r = boxes.Items()[7].BoxRect();
    // A disabled box refuses all three ways in: the index setter above, the hover here and the
    // click below.
    ASSERT_TRUE(MovePointer(&boxes, QPoint(r.Left + 2, r.Top + 2)));
    EXPECT_EQ(boxes.ItemHot(), -1);
    QTest::mouseClick(&boxes, Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 2, r.Top + 2));
    EXPECT_EQ(boxes.ItemIndex(), -1);
    const TRect other = boxes.Items()[8].BoxRect();
    ASSERT_TRUE(MovePointer(&boxes, QPoint(other.Left + 2, other.Top + 2)));
    EXPECT_EQ(boxes.ItemHot(), 8);
    QTest::mouseClick(&boxes, Qt::LeftButton, Qt::NoModifier, QPoint(other.Left + 2, other.Top + 2));
    EXPECT_EQ(boxes.ItemIndex(), 8);
    EXPECT_EQ(boxes.SelectedColor(), 0xC6AC4Bu);
    // The one new call comes from the click on box 8; nothing done to the disabled box was
    // reported.
    EXPECT_EQ(selects, 2);
}
