// A drop-down opens at its automatic height: twice the border, the shown header and footer, and its hosted
// control's own height, as measured on screen.
#include "GridDropDownFixture.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/PopupPanels.h"
#include <QPlainTextEdit>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

int AutomaticHeight(const TVxCustomDropDown& DropDown, int Control)
{
    const TDropDownForm& form = *DropDown.DropDownForm();
    int h = 2 * DropDown.DropDownBorderWidth() + Control;
    if (form.Header() && form.Header()->isVisibleTo(&form))
        h += form.Header()->height();
    if (form.Footer() && form.Footer()->isVisibleTo(&form))
        h += form.Footer()->height();
    return h;
}

}   // namespace

// The memo (100 pixels) and the track bar (40) in a grid cell, and a memo drop-down of its own: they opened at the
// pop-up's least size, 80 x 50, the memo or the bar 3 pixels high.
TEST(PopupSize, TheMemoAndTrackBarOpenAtTheirControlsOwnHeight)
{
    struct TKind {
        const char* Name;
        int Col;
        int Control;
    };
    for (const TKind& k : {TKind{"memo", 1, 100}, TKind{"track bar", 2, 40}}) {
        SCOPED_TRACE(k.Name);
        DropDownGrid f;
        f.g->MouseActions().SetDirectComboDrop(true);
        f.Go(k.Col, 1);
        f.Key(f.g->viewport(), Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        auto* editor = dynamic_cast<TVxCustomDropDown*>(f.g->DropDownEditor(kColumnKinds[k.Col - 1]));
        ASSERT_TRUE(editor);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_EQ(popup, editor->DropDownForm());
        EXPECT_EQ(popup->height(), AutomaticHeight(*editor, k.Control));
        QWidget* control = k.Col == 1 ? static_cast<QWidget*>(popup->findChild<QPlainTextEdit*>())
                                      : popup->findChild<QSlider*>();
        ASSERT_TRUE(control);
        EXPECT_GE(control->height(), k.Control - 2);
    }
    QWidget window;
    auto* memo = new TVxMemoDropDown(&window);
    memo->move(10, 10);
    window.resize(300, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(memo->Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([memo] { return QApplication::activePopupWidget() == memo->DropDownForm(); }, 5000));
    EXPECT_EQ(memo->DropDownForm()->height(), AutomaticHeight(*memo, 100));
    EXPECT_GE(memo->Memo()->height(), 98);
}
