// The pop-up form a drop-down hands out (DropDownForm) and the control in it, deleted by the program first: the
// drop-down makes each again and drops down by the user's Alt+Down or a click on its button, and the getter of
// the control returns the one that shows (the sanitizer build reads no freed memory).
#include "DropDownFixture.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/VxCustomGridDropDown.h"
#include "widgets/dropdown/VxMemoDropDown.h"
#include "widgets/dropdown/VxTrackBarDropDown.h"
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <gtest/gtest.h>
#include <functional>

namespace {

enum class TFreed { Form, Control };
enum class TDrop { AltDown, ButtonClick };

// Deletes what the program was handed, then drops the drop-down down as the user does; the control shown is
// returned.
template <class T>
QWidget* FreeThenDrop(DropDownWindow<T>& w, const std::function<QWidget*(T&)>& Control, TFreed Freed, TDrop Drop)
{
    T& d = *w.edit;
    QPointer<QWidget> old = Control(d);
    if (Freed == TFreed::Form)
        delete d.DropDownForm();
    else
        delete old.data();
    EXPECT_TRUE(old.isNull());
    if (Drop == TDrop::AltDown)
        QTest::keyClick(&d, Qt::Key_Down, Qt::AltModifier);
    else
        QTest::mouseClick(d.Button()->InnerButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.DroppedDown(); }, 5000));
    QWidget* shown = Control(d);
    EXPECT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(shown->window(), d.DropDownForm());
    return shown;
}

template <class T>
void EachRoad(const std::function<QWidget*(T&)>& Control, const std::function<void(T&, QWidget&)>& Use)
{
    for (const TFreed freed : {TFreed::Form, TFreed::Control})
        for (const TDrop drop : {TDrop::AltDown, TDrop::ButtonClick}) {
            SCOPED_TRACE(testing::Message() << (freed == TFreed::Form ? "form" : "control") << " freed, "
                                            << (drop == TDrop::AltDown ? "Alt+Down" : "button click"));
            DropDownWindow<T> w;
            QWidget* shown = FreeThenDrop<T>(w, Control, freed, drop);
            if (shown)
                Use(*w.edit, *shown);
        }
}

} // namespace

TEST(HandedOutPopup, TheMemoDropsDownAgainAndEditsItsText)
{
    EachRoad<TVxMemoDropDown>([](TVxMemoDropDown& d) -> QWidget* { return d.Memo(); },
                              [](TVxMemoDropDown& d, QWidget& memo) {
                                  QTest::keyClicks(&memo, QStringLiteral("ab"));
                                  EXPECT_EQ(d.Memo()->toPlainText(), "ab");
                              });
}

TEST(HandedOutPopup, TheTrackBarDropsDownAgainAndStepsByKeys)
{
    EachRoad<TVxTrackBarDropDown>([](TVxTrackBarDropDown& d) -> QWidget* { return d.TrackBar(); },
                                  [](TVxTrackBarDropDown& d, QWidget& bar) {
                                      QTest::keyClick(&bar, Qt::Key_Right);
                                      EXPECT_TRUE(QTest::qWaitFor([&] { return d.Position() == 1; }, 5000));
                                  });
}

TEST(HandedOutPopup, TheGridDropDownDropsDownAgainWithItsItems)
{
    EachRoad<TCustomVxGridDropDown>(
        [](TCustomVxGridDropDown& d) -> QWidget* {
            if (d.Columns().Count() == 0) {
                d.Columns().Add()->SetHeader(QStringLiteral("Name"));
                for (const char* name : {"Abcd", "Axe", "Banana"})
                    d.Items().Add()->SetText({QString::fromLatin1(name)});
            }
            return d.GetGrid();
        },
        [](TCustomVxGridDropDown& d, QWidget&) {
            EXPECT_EQ(d.GetGrid()->Cells(0, 3), "Banana");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !d.DroppedDown(); }, 5000));
            EXPECT_FALSE(d.Text().isEmpty());
        });
}
