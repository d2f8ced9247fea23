// Objects a drop-down, its column grid or a button points at and does not own, each freed by the program first:
// they are forgotten, and the next opening, paint or key reads no freed memory (the sanitizer build says so).
#include "DropDownFixture.h"
#include "platform/ImageList.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/GradientButton.h"
#include "widgets/dropdown/VxCustomGridDropDown.h"
#include "widgets/dropdown/VxDetailDropDown.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<TCustomImageList> RedImages()
{
    auto images = std::make_unique<TCustomImageList>(8, 8);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    images->Add(red);
    return images;
}

}   // namespace

// The grid drop-down's image list freed while its list is closed, and while it is open: the drop-down and its
// column grid forget it, and the list opens, paints and steps by keys as with no images.
TEST(KeptDropDownObjects, TheGridImagesFreedFirstAreForgottenByTheDropDownAndItsGrid)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "freed with the list open" : "freed with the list closed");
        DropDownWindow<TCustomVxGridDropDown> w;
        TCustomVxGridDropDown& d = *w.edit;
        d.Columns().Add()->SetHeader(QStringLiteral("Name"));
        for (const char* name : {"Abcd", "Axe", "Banana"})
            d.Items().Add()->SetText({QString::fromLatin1(name)});
        auto images = RedImages();
        d.SetGridImages(images.get());
        QTest::keyClick(&d, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.DroppedDown(); }, 5000));
        EXPECT_EQ(d.GetGrid()->GridImages(), images.get());
        if (!open) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d.DroppedDown(); }, 5000));
        }
        images.reset();
        EXPECT_EQ(d.GridImages(), nullptr);
        EXPECT_EQ(d.GetGrid()->GridImages(), nullptr);
        if (!open) {
            QTest::keyClick(&d, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return d.DroppedDown(); }, 5000));
        }
        EXPECT_FALSE(d.GetGrid()->grab().isNull()) << "the next paint";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.DroppedDown(); }, 5000));
    }
}

// A button's appearance given by the program and freed first: the button paints its parent's background only, as
// with none; a detail item's object freed first reads as none, in the item and in a copy of it.
TEST(KeptDropDownObjects, AButtonsAppearanceAndADetailItemsObjectFreedFirstAreForgotten)
{
    QWidget window;
    auto* button = new TVxButton(&window);
    button->setGeometry(10, 10, 80, 24);
    auto appearance = std::make_unique<TVxButtonAppearance>();
    button->SetAppearance(appearance.get());
    window.resize(120, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(button->grab().isNull());
    appearance.reset();
    EXPECT_EQ(button->Appearance(), nullptr);
    EXPECT_FALSE(button->grab().isNull()) << "the next paint";
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());

    DropDownWindow<TVxDetailDropDown> w;
    TDetailItem* item = w.edit->Items().Add();
    auto object = std::make_unique<QObject>();
    item->SetItemObject(object.get());
    object.reset();
    EXPECT_EQ(item->ItemObject(), nullptr);
    TDetailItem* copy = w.edit->Items().Add();
    copy->Assign(*item);
    EXPECT_EQ(copy->ItemObject(), nullptr);
}
