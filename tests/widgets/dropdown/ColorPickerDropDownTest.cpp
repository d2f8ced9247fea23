/*
 * Drives the colour picker through clicks, key events and its setters, then checks the colour, the
 * list index and the text that result. These are separate pieces of state: a colour may be held
 * that no list item has, and the index is then -1. The text formats and setters are covered first,
 * then the popup is opened as a list, a colour cube, a set of boxes and a spectrum. Keys are sent
 * to the popup while it is open and to the edit while it is closed.
 */
#include "DropDownFixture.h"
#include "PickerTestSupport.h"
#include "support/PointerMove.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/VxColorPickerDropDown.h"
#include <QLabel>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Fills the picker with the default colours and counts the OnSelect calls, so a test can tell a
// silent change from a reported one. The base is built before the members, which is why d can be
// bound to *edit here.
struct ColorWindow : DropDownWindow<TVxColorPickerDropDown> {
    TVxColorPickerDropDown& d = *edit;
    int selects = 0;
    ColorWindow()
    {
        d.AddDefaultColors();
        d.OnSelect = [this](QObject*) { ++selects; };
    }
    void Open() { QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10)); }
    QWidget* Popup() const { return d.DropDownForm(); }
};
} // namespace

TEST(ColorValueText, PerFormat)
{
    // A TColor keeps red in its lowest byte and blue in the third, the reverse of the HTML order.
    // So 0x123456 has red 0x56 = 86, green 0x34 = 52 and blue 0x12 = 18, and its HTML text is
    // #563412, while the hex text prints the number as it is stored.
    const struct {
        TColor color;
        TColorValueText format;
        const char* text;
    } cases[] = {
        {0x0000FF, TColorValueText::cvtNone, ""},
        {0x0000FF, TColorValueText::cvtHex, "0000FF"},
        {0x0000FF, TColorValueText::cvtHTML, "#FF0000"},
        {0x0000FF, TColorValueText::cvtRGB, "Red:255,Green:0,Blue:0"},
        {0x0000FF, TColorValueText::cvtWebName, "red"},
        {0x123456, TColorValueText::cvtHex, "123456"},
        {0x123456, TColorValueText::cvtHTML, "#563412"},
        {0x123456, TColorValueText::cvtRGB, "Red:86,Green:52,Blue:18"},
        {0x123456, TColorValueText::cvtWebName, "#563412"},   // no name: its HTML text
        {0xFFFF00, TColorValueText::cvtWebName, "aqua"},      // not "cyan"
        {0x808080, TColorValueText::cvtWebName, "gray"},      // not "grey"
        {0x000005, TColorValueText::cvtHex, "000005"},        // at least six digits
        {clHighlight, TColorValueText::cvtHex, "FF00000D"},   // as stored, unresolved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorValueText(c.color, c.format), QString::fromLatin1(c.text));
    }
    // System colours are resolved for the other texts.
    EXPECT_EQ(ColorValueText(clHighlight, TColorValueText::cvtHTML),
              ColorValueText(ColorToRGB(clHighlight), TColorValueText::cvtHTML));
}

TEST(ColorPicker, DefaultColorsAndTheirTexts)
{
    DropDownWindow<TVxColorPickerDropDown> plain;
    EXPECT_EQ(plain.edit->Colors().Count(), 0);   // made in code: no colours
    EXPECT_EQ(plain.edit->DropDownHeight(), 200);
    EXPECT_FALSE(plain.edit->EditorEnabled());
    // Each call appends its 16 colours without looking for ones already there, so two calls give
    // 32.
    plain.edit->AddDefaultColors();
    plain.edit->AddDefaultColors();
    EXPECT_EQ(plain.edit->Colors().Count(), 32);

    ColorWindow w;
    w.d.SetItemIndex(9);
    EXPECT_EQ(w.d.SelectedColor(), 0x0000FFu);
    EXPECT_EQ(w.d.SelectedColorText(), QStringLiteral("Red"));
    // After this write and the next the text is worked out from the colour value and no longer
    // taken from the item's name.
    w.d.SetColorValueText(TColorValueText::cvtHTML);
    w.d.SetColorSelectionStyle(TColorSelectionStyle::csDiscrete);
    EXPECT_EQ(w.d.SelectedColorText(), QStringLiteral("#FF0000"));
}

TEST(ColorPicker, SelectedColorAndItemIndex)
{
    ColorWindow w;
    w.d.SetSelectedColor(0x00FF00);
    EXPECT_EQ(w.d.ItemIndex(), 10);
    EXPECT_EQ(w.selects, 1);
    // The two setters follow different rules: writing the colour already held is silent, while
    // writing the index already held calls OnSelect again.
    w.d.SetSelectedColor(0x00FF00);   // unchanged
    EXPECT_EQ(w.selects, 1);
    w.d.SetItemIndex(10);             // the same item tells again
    EXPECT_EQ(w.selects, 2);
    w.d.SetItemIndex(16);             // at the count: ignored
    EXPECT_EQ(w.d.ItemIndex(), 10);
    EXPECT_EQ(w.selects, 2);
}

TEST(ColorPicker, AColourNotInTheListLeavesNoItemToName)
{
    ColorWindow w;
    w.d.SetItemIndex(9);
    ASSERT_EQ(w.d.SelectedColorText(), QStringLiteral("Red"));
    // The colour is kept although no item has it; just the index falls to -1. With no item to
    // name, the text stays empty until a format is set that needs the colour alone.
    w.d.SetSelectedColor(0x123456);
    EXPECT_EQ(w.d.ItemIndex(), -1);
    EXPECT_EQ(w.d.SelectedColorText(), QString());
    w.d.SetColorValueText(TColorValueText::cvtHex);
    EXPECT_EQ(w.d.SelectedColorText(), QStringLiteral("123456"));
}

TEST(ColorPicker, TheEditShowsTheColourBox)
{
    ColorWindow w;
    w.d.resize(120, 24);
    w.d.clearFocus();
    w.d.SetSelectedColor(0x0000FF);
    // The box: 4 pixels into the area that starts at (1, 1), vertically centred, 14 x 14.
    const QPoint inBox(1 + 4 + 7, (24 - 14) / 2 + 1 + 7);
    // The sampled point is (12, 13), the middle of a box that starts at (5, 6), so a border around
    // the box cannot affect the result.
    EXPECT_EQ(w.d.grab().toImage().pixelColor(inBox), QColor(Qt::red));
    w.d.SetSelectedColor(clNone);
    EXPECT_NE(w.d.grab().toImage().pixelColor(inBox), QColor(Qt::red));
}

TEST(ColorPicker, ListPicksByClickAndEscRestores)
{
    ColorWindow w;
    // With four columns Down moves one row, from item 1 to 1 + 4 = 5. The move changes the
    // selection at once while the list stays open, so Escape has to bring item 1 and its colour
    // back.
    w.d.SetColumns(4);
    w.d.SetItemIndex(1);
    w.Open();
    ASSERT_TRUE(w.d.DroppedDown());
    SaveScreenshot(w.Popup(), QStringLiteral("color_picker_list"));
    TypeKey(w.Popup(), Qt::Key_Down);
    EXPECT_EQ(w.d.ItemIndex(), 5);
    EXPECT_TRUE(w.d.DroppedDown());
    TypeKey(w.Popup(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.ItemIndex(), 1);
    EXPECT_EQ(w.d.SelectedColor(), 0x000080u);

    w.Open();
    ASSERT_TRUE(w.d.DroppedDown());
    // The rectangle is in the panel's coordinates, so the click goes to the panel and not to the
    // popup around it.
    const TRect cell = w.d.ItemSelector()->Panel()->GetItemRect(14);
    QTest::mouseClick(w.d.ItemSelector()->Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.Left + 3, cell.Top + 3));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.ItemIndex(), 14);
    EXPECT_EQ(w.d.SelectedColorText(), QStringLiteral("Aqua"));
}

TEST(ColorPicker, ListTypeAhead)
{
    ColorWindow w;
    // The test moves this clock itself, so the half second below is exact and needs no waiting.
    const auto clock = MakeManualClock();
    w.d.SetTypeAheadClock(clock);
    w.Open();
    TypeChars(w.Popup(), QStringLiteral("gr"));
    EXPECT_EQ(w.d.ItemIndex(), 2);   // Green
    TypeChars(w.Popup(), QStringLiteral("a"));
    EXPECT_EQ(w.d.ItemIndex(), 7);   // Gray
    // Without this step the W would extend the search to "graw", which no colour name begins with.
    // After 500 ms it starts a new search.
    clock->Now += 500;
    TypeChars(w.Popup(), QStringLiteral("w"));
    EXPECT_EQ(w.d.ItemIndex(), 15);   // White
    EXPECT_TRUE(w.d.DroppedDown());
}

TEST(ColorPicker, CubeClickClosesWithTheCellColour)
{
    ColorWindow w;
    // Starting from a chosen item makes the -1 at the end meaningful: a pick from the cube clears
    // the list index.
    w.d.SetItemIndex(3);
    w.d.SetColorSelectionStyle(TColorSelectionStyle::csColorCube);
    w.Open();
    ASSERT_TRUE(w.d.DroppedDown());
    EXPECT_EQ(w.Popup()->size(), QSize(182 + 2, 160 + 2));
    EXPECT_TRUE(w.d.ColorCubePanel()->isVisible());
    EXPECT_FALSE(w.d.ItemSelector()->isVisible());
    SaveScreenshot(w.Popup(), QStringLiteral("color_picker_cube"));
    // The centre of cell 13 of the cube, whose colour is 0xFF0000, a pure blue.
    QTest::mouseClick(w.d.ColorCubePanel(), Qt::LeftButton, Qt::NoModifier, QPoint(109, 30));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.SelectedColor(), 0xFF0000u);
    EXPECT_EQ(w.d.ItemIndex(), -1);
}

TEST(ColorPicker, BoxesMoveByKeysAndReturnTakesTheHotBox)
{
    ColorWindow w;
    w.d.SetColorSelectionStyle(TColorSelectionStyle::csDiscrete);
    w.Open();
    ASSERT_TRUE(w.d.DroppedDown());
    TCustomColorSelector& boxes = *w.d.ColorSelector();
    EXPECT_EQ(w.Popup()->size(), QSize(165 + 2, 84 + 2));
    SaveScreenshot(w.Popup(), QStringLiteral("color_picker_boxes"));
    // The keys move the index of the boxes, which is not the picker's own: after two presses the
    // boxes stand at 1 while the picker's list index is still -1.
    TypeKey(w.Popup(), Qt::Key_Right);   // nothing selected: the first box
    TypeKey(w.Popup(), Qt::Key_Right);
    EXPECT_TRUE(w.d.DroppedDown());
    EXPECT_EQ(boxes.ItemIndex(), 1);
    EXPECT_EQ(w.d.SelectedColor(), 0x000000u);
    EXPECT_EQ(w.d.ItemIndex(), -1);
    const TRect hot = boxes.Items()[12].BoxRect();
    // The pointer has to rest on box 12 before Return is sent, since Return prefers the hot box to
    // the selected one. Box 1 is selected at this point, yet the colour of box 12 is taken.
    ASSERT_TRUE(MovePointer(&boxes, QPoint(hot.Left + 2, hot.Top + 2)));
    ASSERT_EQ(boxes.ItemHot(), 12);
    const int before = w.selects;
    TypeKey(w.Popup(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.SelectedColor(), 0xC3D9DDu);
    EXPECT_EQ(w.selects, before + 1);   // the pick's own ItemIndex := -1, not the key's
    // Closed and no hot box: Return tells.
    TypeKey(&w.d, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(w.selects, before + 2);
}

TEST(ColorPicker, CancelledBoxesGiveTheColourBack)
{
    ColorWindow w;
    w.d.SetSelectedColor(0x123456);   // on no box
    w.d.SetColorSelectionStyle(TColorSelectionStyle::csDiscrete);
    w.Open();
    // Down selects the first box, white. As no box has 0x123456, Escape cannot restore it through
    // a box index; the colour itself must have been remembered.
    TypeKey(w.Popup(), Qt::Key_Down);
    ASSERT_EQ(w.d.SelectedColor(), 0xFFFFFFu);
    TypeKey(w.Popup(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.SelectedColor(), 0x123456u);
}

TEST(ColorPicker, SpectrumPicksThePixelUnderTheClick)
{
    ColorWindow w;
    w.d.SetColorSelectionStyle(TColorSelectionStyle::csSpectrum);
    w.Open();
    ASSERT_TRUE(w.d.DroppedDown());
    EXPECT_EQ(w.Popup()->size(), QSize(150 + 2, 174 + 2));
    QWidget* image = w.d.SpectrumPanel()->SpectrumImage();
    ASSERT_TRUE(MovePointer(image, QPoint(0, 63)));
    SaveScreenshot(w.Popup(), QStringLiteral("color_picker_spectrum"));
    // Row 63 of the first column is pure red. The default list has a Red at index 9, yet the text
    // stays empty after a pick from the spectrum.
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(0, 63));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.SelectedColor(), clRed);
    EXPECT_EQ(w.d.SelectedColorText(), QString());
}

TEST(ColorPicker, NoExceptionLeavesAKeyOrWheelHandler)
{
    ColorWindow w;
    // Qt does not support exceptions thrown through its event dispatch, so the picker must stop
    // them inside its handlers.
    w.d.OnSelect = [](QObject*) { throw std::runtime_error("handler"); };
    EXPECT_NO_THROW(TypeKey(&w.d, Qt::Key_Down));
    EXPECT_EQ(w.d.ItemIndex(), 0);
    w.Open();
    EXPECT_NO_THROW(TypeKey(w.Popup(), Qt::Key_Down));
    EXPECT_NO_THROW(TypeKey(w.Popup(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    // A throwing handler must not keep the popup open.
    EXPECT_FALSE(w.d.DroppedDown());
}
