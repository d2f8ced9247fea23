/*
 * Drives a check box through its setters, synthetic mouse and key events and off-screen rendering,
 * then compares its state, click counts and single pixels. Tests that need focus or a neighbouring
 * control use a fixture whose window is shown and active; the defaults, placement and transparency
 * tests build a box of their own and never show it. Several pixel positions are worked out from
 * the 98 x 20 default size, so changing that default breaks the placement test as well.
 */
#include "grid/foundation/VxCheckBox.h"
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown, active window holding the check box and a line edit after it.
struct CheckFixture : ::testing::Test {
    QWidget window;
    // Both controls are children of window, which deletes them, so the fixture must not.
    TVxCheckBox* box = nullptr;
    QLineEdit* next = nullptr;
    int clicks = 0;

    void SetUp() override
    {
        window.resize(200, 80);
        box = new TVxCheckBox(&window);
        box->move(10, 10);
        next = new QLineEdit(&window);
        next->move(10, 40);
        // TabStop is off by default, and the focus tests need a box that can take the focus.
        box->SetTabStop(true);
        box->OnClick = [this](QObject*) { ++clicks; };
        window.show();
        window.activateWindow();
        // Focus checks mean nothing in an inactive window; a failure here is fatal and skips the
        // test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(VxCheckBox, Defaults)
{
    TVxCheckBox box;
    EXPECT_EQ(box.Width(), 98);
    EXPECT_EQ(box.Height(), 20);
    EXPECT_EQ(box.Caption(), "TVxCheckBox");
    EXPECT_EQ(box.State(), TCheckBoxState::cbUnchecked);
    EXPECT_EQ(box.ButtonVertAlign(), TTextLayout::tlTop);
    EXPECT_FALSE(box.TabStop());
    box.SetState(TCheckBoxState::cbGrayed);
    box.Toggle();                               // a grayed box becomes checked
    EXPECT_TRUE(box.Checked());
}

TEST_F(CheckFixture, ClicksAndSpaceToggle)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);

    // Pressed here, released outside: nothing.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 8));
    // x 500 is far past the right edge, so Down has to fall on the move already, before the
    // release arrives.
    QTest::mouseMove(box, QPoint(500, 8));
    EXPECT_FALSE(box->Down());
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(500, 8));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckFixture, FocusFrameAroundTheCaption)
{
    // The dotted frame: from 2 pixels left of the measured caption to its right and bottom edges, exclusive.
    box->SetCaption("Ab");
    box->SetFocus();
    ASSERT_TRUE(box->Focused());
    QImage image(box->size(), QImage::Format_RGB32);
    box->render(&image);
    const QFontMetrics metrics(box->Font().toQFont());
    // The caption is measured from (15, 4). With a text 14 wide and 13 high, the scan covers x 13
    // to 28 and bottom is 17, so row 16 is the frame's last.
    const int left = 15 - 2, right = 15 + metrics.horizontalAdvance("Ab"), bottom = 4 + metrics.height();
    // Counts the pixels that differ from the one at the control's right edge in the same row. That
    // pixel stands for the background, so the caption must stay short enough not to reach it.
    auto rowDots = [&](int y) {
        int dots = 0;
        for (int x = left; x < right; ++x)
            dots += image.pixelColor(x, y) != image.pixelColor(box->Width() - 1, y);
        return dots;
    };
    // Neither letter of "Ab" has a descender, so dots this low come from the frame and not from
    // the text.
    EXPECT_GT(rowDots(bottom - 1), 0);
    EXPECT_EQ(rowDots(bottom), 0);                // nothing below the frame
}

TEST_F(CheckFixture, ReadOnlyStillClicks)
{
    box->SetReadOnly(true);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    // One click from the mouse and one from Space: read-only holds back the change of state but
    // not the event.
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckFixture, ReturnIsTabAndAccelerator)
{
    box->SetFocus();
    ASSERT_TRUE(box->Focused());
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();       // the Tab that Enter stands for would be posted
    EXPECT_TRUE(box->Focused());                // Enter is not Tab by default
    box->SetReturnIsTab(true);
    QTest::keyClick(box, Qt::Key_Return);
    // The Tab is posted, so the focus moves only once the event loop runs; hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return next->hasFocus(); }, 5000));

    box->SetCaption("Match &case");
    // The focus is on the line edit by now, so finding it on the box afterwards proves that the
    // accelerator moved it. The upper-case C also has to match the lower-case letter after the
    // ampersand.
    EXPECT_TRUE(TCustomControl::DispatchDialogChar(&window, u'C', {}));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());                // taken with TabStop
    EXPECT_EQ(clicks, 0);
}

TEST(VxCheckBox, BoxPlacement)
{
    TVxCheckBox box;
    box.SetCaption("");
    auto render = [&] {
        QImage image(box.size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels; white gives the comparisons a known ground.
        image.fill(Qt::white);
        box.render(&image);
        return image;
    };
    const QColor frame = ToQColor(clBtnShadow);
    QImage img = render();
    // This and the next probe are opposite corners of a 13 x 13 box: x 0 to 12, y 4 to 16.
    EXPECT_EQ(img.pixelColor(0, 4), frame);
    EXPECT_EQ(img.pixelColor(12, 16), frame);
    box.SetAlignment(TLeftRight::taRightJustify);   // the box stands at client width - 13
    img = render();
    EXPECT_EQ(img.pixelColor(98 - 13, 4), frame);
    EXPECT_NE(img.pixelColor(0, 4), frame);
    box.SetButtonVertAlign(TTextLayout::tlBottom);  // y = client height - 17
    img = render();
    // With the default size the box corner is now at x 98 - 13 = 85 and y 20 - 17 = 3.
    EXPECT_EQ(img.pixelColor(98 - 13, 3), frame);
    box.SetChecked(true);
    img = render();
    EXPECT_EQ(img.pixelColor(98 - 13 + 5, 3 + 7), ToQColor(clWindowText));
}

TEST(VxCheckBox, TransparentShowsTheParentBehind)
{
    QWidget parent;
    parent.resize(120, 40);
    QPalette pal = parent.palette();
    // Green parent, red control and white image: the colour of one pixel tells which of the three
    // was painted last.
    pal.setColor(QPalette::Window, Qt::green);
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    TVxCheckBox box(&parent);
    box.move(5, 5);
    box.SetColor(clRed);
    box.SetTransparent(true);
    box.SetTransparentChaching(true);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    box.render(&image);
    // Row 1 is above the caption, which starts at y 4, so only background can show here.
    EXPECT_EQ(image.pixelColor(60, 1), QColor(0, 255, 0));   // the parent's background, not the control's colour
    box.SetTransparent(false);
    image.fill(Qt::white);
    box.render(&image);
    EXPECT_EQ(image.pixelColor(60, 1), QColor(255, 0, 0));    // erased in its own colour
}

} // namespace
