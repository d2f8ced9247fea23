// Each drop-down kind opens its pop-up at the size its own rules give, measured on the window that opens: in a grid
// cell by Alt+Down and as a control of its own by a click on its button.
#include "GridDropDownFixture.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/PopupPanels.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kStrip = 22;   // a shown header's or footer's height
constexpr int kEditWidth = 120;

struct TSizeCase {
    const char* Name;
    int Col;   // in DropDownGrid
    std::function<TVxCustomDropDown*(QWidget*)> Make;
    int Hosted;        // the hosted control's height, counted into an automatic height; 0: a height of its own
    int Height;        // a height of its own, header and footer counted: the same in a cell and alone
    bool AloneStrips;  // alone it shows its header and footer; a cell's editor shows the grid's
    int Width;         // the pop-up is this wide; 0: not pinned here; -1: as the edit
    bool Images = false;   // shows the four images of AddFourImages, 24 x 24 pixels each with its margins
};

template <typename T>
TVxCustomDropDown* Make(QWidget* Parent)
{
    return CreateDropDown<T>(Parent);
}

const TSizeCase kCases[] = {
    {"memo", 1, Make<TVxMemoDropDown>, 100, 0, true, 0},
    {"track bar", 2, Make<TVxTrackBarDropDown>, 40, 0, false, -1},
    {"calculator", 3, Make<TVxCalculatorDropdown>, 150, 0, false, 230},
    {"time", 4, Make<TVxTimePickerDropDown>, 170, 0, false, 170},
    {"detail", 5, Make<TVxDetailDropDown>, 100, 0, true, -1},
    {"colour", 6, Make<TVxColorPickerDropDown>, 0, 200, false, 0},
    // Four rows of one image, within a margin of 2.
    {"image", 7, Make<TVxImagePickerDropDown>, 2 + 4 * 24 + 2, 0, true, 0, true},
    // 200 less the strips and the header row, cut to whole rows of 22: five.
    {"multi-column", 8, Make<TVxMultiColumnDropDown>, 0, 2 * kStrip + 25 + 5 * 22 + 2, true, 0},
    {"grid list", 9, Make<TCustomVxGridDropDown>, 0, 2 * kStrip + 25 + 5 * 22 + 6, true, 0},
};

// The control the pop-up hosts: its child that is neither strip.
QWidget* Hosted(const TDropDownForm& Form)
{
    for (QWidget* w : Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != Form.Header() && w != Form.Footer())
            return w;
    return nullptr;
}

// The open pop-up is the drop-down's own, at its height: with an automatic one a 1-pixel border, the header and
// footer when shown, and the hosted control at its full height between them (the whole room under the least
// height).
void ExpectSize(const TSizeCase& c, const TVxCustomDropDown& Owner, bool Strips, int Width)
{
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup, Owner.DropDownForm()) << "the pop-up of the editor that opened";
    const int strips = Strips ? 2 * kStrip : 0;
    // No pop-up is lower than 50 pixels.
    const int height = c.Hosted ? std::max(50, 2 + strips + c.Hosted) : c.Height;
    EXPECT_EQ(popup->geometry().height(), height);
    if (Width) {
        EXPECT_EQ(popup->geometry().width(), Width < 0 ? Owner.width() : Width);
    }
    if (c.Hosted) {
        const QWidget* hosted = Hosted(*Owner.DropDownForm());
        ASSERT_TRUE(hosted);
        EXPECT_EQ(hosted->y(), 1 + strips / 2);
        EXPECT_EQ(hosted->height(), height - 2 - strips);
        EXPECT_EQ(hosted->width(), popup->width() - 2);
    }
}

}   // namespace

TEST(PopupSize, EachKindOpensAtItsOwnSizeInACellByAltDown)
{
    for (const TSizeCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        TCustomImageList images(16, 16);   // outlives the grid showing it
        DropDownGrid f;
        f.FillLists();
        if (c.Images) {
            AddFourImages(images);
            f.g->SetGridImages(&images);
            f.g->AddDataImage(c.Col, 1, 0, TCellHAlign::haLeft, TCellVAlign::vaTop);
        }
        f.g->SetColWidths(c.Col, kEditWidth);
        f.Go(c.Col, 1);
        f.Press(Qt::Key_F2);
        auto* editor = dynamic_cast<TVxCustomDropDown*>(f.g->EditCtrl());
        ASSERT_TRUE(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 5000));
        f.Press(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        ExpectSize(c, *editor, true, c.Width);
        f.Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    }
}

TEST(PopupSize, EachKindOpensAtItsOwnSizeAsAControlByItsButton)
{
    for (const TSizeCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        TCustomImageList images(16, 16);
        QWidget window;
        TVxCustomDropDown* d = c.Make(&window);
        if (c.Images) {
            AddFourImages(images);
            d->SetImages(&images);
            static_cast<TVxImagePickerDropDown*>(d)->AddImagesFromImageList();
        }
        d->setGeometry(10, 10, kEditWidth, 21);
        window.resize(300, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(d->Button());
        QTest::mouseClick(d->Button()->InnerButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        ExpectSize(c, *d, c.AloneStrips, c.Width);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    }
}
