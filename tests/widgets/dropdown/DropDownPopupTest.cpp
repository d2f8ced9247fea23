/*
 * Checks drop-down edits from the outside: where the pop-up is placed, what opens and closes it,
 * and what the edit holds afterwards. The placement test calls a function with plain numbers. The
 * others work on live widgets, mostly in a DropDownWindow, which has the edit focused before the
 * first key and hides the pop-up at the end. Keys and mouse events are sent to a chosen widget,
 * either the edit or a part of its pop-up, and the result is read back from the edit. Where an
 * edit can be kept or dropped, the way the pop-up closes decides which.
 */
#include "DropDownFixture.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/VxMemoDropDown.h"
#include "widgets/dropdown/VxTrackBarDropDown.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSlider>
#include <gtest/gtest.h>

// One row of the placement table. The points are top-left corners, the edit's going in and the
// pop-up's coming out, while width and height are the pop-up's. The rows fill the fields by
// position, so their order matters.
struct PlaceCase {
    const char* name;
    TDropPosition position;
    TPoint edit;
    int width, height;
    TPoint expected;
};

TEST(PlaceDropDown, AgainstTheScreenEdges)
{
    // A 1000 x 800 screen whose work area ends 40 pixels above the bottom; edits are 21 high.
    const TRect work = Rect(0, 0, 1000, 760);
    // Below means the edit's top + 21 - 1, so the pop-up overlaps the edit's last pixel row: 100
    // gives 120. Above means top - height, 700 - 100 = 600, and it may go negative, 100 - 150 =
    // -50. Automatic placement adds the height to the edit's top and compares with 800: 690 + 100
    // = 790 stays below, 700 + 100 = 800 goes above. Past the right edge, x becomes 1000 - width,
    // so 800 for a width of 200 and -200 for 1200. An edit starting at 1000 is not shifted.
    const PlaceCase cases[] = {
        {"room below", TDropPosition::dpAuto, {100, 100}, 200, 150, {100, 120}},
        {"reaches the bottom: above", TDropPosition::dpAuto, {100, 700}, 200, 100, {100, 600}},
        {"tested from the edit's top: below, past the bottom", TDropPosition::dpAuto, {100, 690}, 200, 100, {100, 710}},
        {"down always", TDropPosition::dpDown, {100, 700}, 200, 100, {100, 720}},
        {"up always", TDropPosition::dpUp, {100, 100}, 200, 150, {100, -50}},
        {"past the right edge", TDropPosition::dpAuto, {900, 100}, 200, 100, {800, 120}},
        {"wider than the work area", TDropPosition::dpAuto, {900, 100}, 1200, 100, {-200, 120}},
        {"left of the work area stays", TDropPosition::dpAuto, {1000, 100}, 200, 100, {1000, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen height of 800 is passed apart from the work area, whose bottom is 760. The
        // row with the edit at 690 tells them apart: 790 is past 760 but not past 800.
        EXPECT_EQ(PlaceDropDown(c.position, c.edit, 21, c.width, c.height, 800, work), c.expected);
    }
    // A monitor left of the primary one: no shift.
    EXPECT_EQ(PlaceDropDown(TDropPosition::dpAuto, {-100, 100}, 21, 200, 100, 800, Rect(-1000, 0, 0, 760)),
              (TPoint{-100, 120}));
}

namespace {
// The event goes straight to the given widget, whichever has the focus, and is handled before the
// call returns, so a check may follow at once.
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    TypeKey(w, key, mods, text);
}
} // namespace

TEST(DropDownPopup, PickOnlyOpensOnClickClosesByKey)
{
    DropDownWindow<TVxTrackBarDropDown> w;
    TVxTrackBarDropDown& d = *w.edit;
    int drops = 0;
    bool lastCancelled = false;
    // Counts the closings and keeps how the latest one ended, so that Return and Escape can be
    // told apart below.
    d.OnDropUp = [&](QObject*, bool Cancelled) {
        ++drops;
        lastCancelled = Cancelled;
    };
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(d.DroppedDown());
    ASSERT_TRUE(d.DropDownForm()->isVisible());
    EXPECT_GE(d.DropDownForm()->width(), 80);
    EXPECT_GE(d.DropDownForm()->height(), 50);
    // Keys typed on the bar reach the edit: Down moves by the frequency, Return keeps it.
    Press(d.TrackBar(), Qt::Key_Right);
    EXPECT_EQ(d.Position(), 1);
    Press(d.TrackBar(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(d.DroppedDown());
    EXPECT_FALSE(lastCancelled);
    EXPECT_EQ(d.Text(), QStringLiteral("1"));

    Press(&d, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(d.DroppedDown());
    Press(d.TrackBar(), Qt::Key_Right);
    EXPECT_EQ(d.Text(), QStringLiteral("2"));
    // The first opening moved the bar from 0 to 1 and the second from 1 to 2. Escape goes back to
    // 0, not to the 1 that Return kept, because closing with Return does not count as writing the
    // value.
    Press(d.TrackBar(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(d.DroppedDown());
    EXPECT_TRUE(lastCancelled);
    EXPECT_EQ(d.Text(), QStringLiteral("0"));   // back to the value last written
    EXPECT_EQ(d.Position(), 0);
    EXPECT_EQ(drops, 2);

    Press(&d, Qt::Key_F4);
    EXPECT_TRUE(d.DroppedDown());
    // F4 closes from the pop-up's own window too, not only from the edit that opened it.
    Press(d.DropDownForm(), Qt::Key_F4);
    EXPECT_FALSE(d.DroppedDown());
}

TEST(DropDownPopup, ButtonOpensOnReleaseAndNotRightAfterTheClickThatClosedIt)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    QWidget* inner = d.Button()->InnerButton();
    // Press and release are sent apart to show that the press alone opens nothing.
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(d.DroppedDown());
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(d.DroppedDown());
    // The pop-up loses the activation to a click elsewhere; the same click on the button does not reopen it.
    QElapsedTimer since;
    // Started before the closing, so the time read after the click is never shorter than the real
    // gap between the two. A reading under 250 ms therefore proves that the click came soon enough
    // to be ignored.
    since.start();
    d.DropDownForm()->DeActivate();
    EXPECT_FALSE(d.DroppedDown());
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    if (since.elapsed() < 250) {   // a machine that stalled longer made it a later click
        EXPECT_FALSE(d.DroppedDown());
    }
    QTest::qWait(300);   // past the reopen delay, which a slow machine only lengthens
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(d.DroppedDown());
}

TEST(DropDownPopup, ClickOutsideClosesByTheDeactivationRule)
{
    DropDownWindow<TVxMemoDropDown> w;
    TVxMemoDropDown& d = *w.edit;
    d.SetMemoText({QStringLiteral("one")});
    d.ShowDropDown();
    ASSERT_TRUE(d.DroppedDown());
    // This changes only the memo widget in the pop-up. The two lines found in MemoText below show
    // that the closing carried them over.
    d.Memo()->setPlainText(QStringLiteral("one\ntwo"));
    // Qt closes a pop-up on a click outside it; the memo keeps its edits then.
    d.DropDownForm()->close();
    EXPECT_FALSE(d.DroppedDown());
    EXPECT_EQ(d.MemoText(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST(DropDownPopup, RefusedOpeningAndDisabledEdits)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    int before = 0;
    d.OnBeforeDropDown = [&](QObject*) { ++before; };
    d.OnDropDown = [](QObject*, bool& accept) { accept = false; };
    d.ShowDropDown();
    // The handler that runs before the opening is called even when OnDropDown then refuses it.
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(d.DroppedDown());
    EXPECT_FALSE(d.DropDownForm()->isVisible());
    // The refusing handler goes first, and read-only is lifted again before the edit is disabled,
    // so each refusal has a single cause.
    d.OnDropDown = nullptr;
    d.setReadOnly(true);
    d.ShowDropDown();
    EXPECT_FALSE(d.DroppedDown());
    d.setReadOnly(false);
    d.setEnabled(false);
    d.ShowDropDown();
    EXPECT_FALSE(d.DroppedDown());
}

TEST(DropDownPopup, UserSizeKeptUntilTheSizeIsSet)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.SetDropDownWidth(150);
    d.SetDropDownHeight(120);
    d.ShowDropDown();
    EXPECT_EQ(d.DropDownForm()->size(), QSize(150, 120));
    // Stands in for the user sizing the pop-up. The new size outlives a closing and takes
    // precedence over the 150 x 120 set before.
    d.DropDownForm()->resize(260, 200);
    d.HideDropDown(false);
    d.ShowDropDown();
    EXPECT_EQ(d.DropDownForm()->size(), QSize(260, 200));
    d.HideDropDown(false);
    // Setting one dimension drops the user's size in both: the width returns from 260 to the 150
    // set earlier, and the height of 30 is raised to 50.
    d.SetDropDownHeight(30);   // below the 50-pixel minimum
    d.ShowDropDown();
    EXPECT_EQ(d.DropDownForm()->size(), QSize(150, 50));
}

TEST(TrackBarDropDown, KeysStayWithinMinAndMax)
{
    DropDownWindow<TVxTrackBarDropDown> w;
    TVxTrackBarDropDown& d = *w.edit;
    EXPECT_EQ(d.Text(), QStringLiteral("0"));
    // With steps of 4, Down goes to 4 and 8, and the last two presses are refused rather than cut
    // to 10. Up then goes to 4 and 0, and the third press, which would give -4, changes nothing.
    d.SetFrequency(4);
    for (int i = 0; i < 4; ++i)
        Press(&d, Qt::Key_Down);
    EXPECT_EQ(d.Position(), 8);   // 12 would pass Max 10
    EXPECT_EQ(d.Text(), QStringLiteral("8"));
    Press(&d, Qt::Key_Up);
    Press(&d, Qt::Key_Up);
    Press(&d, Qt::Key_Up);
    EXPECT_EQ(d.Position(), 0);
}

TEST(TrackBarDropDown, DraggingOverTheEditDividesByThePageSize)
{
    DropDownWindow<TVxTrackBarDropDown> w;
    TVxTrackBarDropDown& d = *w.edit;
    // Builds the mouse event by hand, so that the x of each step and the buttons held during it
    // are exact. The y stays at 5, inside the edit.
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(x, 5), d.mapToGlobal(QPointF(x, 5)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&d, &e);
    };
    send(QEvent::MouseButtonPress, 20, Qt::LeftButton);
    d.HideDropDown(false);   // the press opened it too
    // Five pixels to the right of the press take the position from 0 to 2, and the one pixel after
    // that adds nothing.
    send(QEvent::MouseMove, 25, Qt::LeftButton);
    EXPECT_EQ(d.Position(), 2);
    send(QEvent::MouseMove, 26, Qt::LeftButton);
    EXPECT_EQ(d.Position(), 2);
    // Zero can't serve as a divisor, so a move of 34 more pixels has to leave the position at 2.
    d.SetPageSize(0);   // no step at all: dragging is off
    send(QEvent::MouseMove, 60, Qt::LeftButton);
    EXPECT_EQ(d.Position(), 2);
    send(QEvent::MouseButtonRelease, 60, Qt::NoButton);
}

TEST(TrackBarDropDown, TextThatIsNoNumberKeepsThePosition)
{
    DropDownWindow<TVxTrackBarDropDown> w;
    TVxTrackBarDropDown& d = *w.edit;
    d.SetPosition(7);
    // A text that can't be read as a number leaves the 7 alone instead of resetting it to 0.
    d.setText(QStringLiteral("seven"));
    EXPECT_EQ(d.Position(), 7);
    d.setText(QStringLiteral("3"));
    EXPECT_EQ(d.Position(), 3);
}

TEST(MemoDropDown, EditShowsTheFirstLineOrTheWholeText)
{
    DropDownWindow<TVxMemoDropDown> w;
    TVxMemoDropDown& d = *w.edit;
    d.resize(300, 21);
    // The memo text is set anew after each switch of this mode, so the edit's text is built under
    // the mode being checked.
    d.SetEditorEnabled(false);
    d.SetMemoText({QStringLiteral("First line"), QStringLiteral("Second")});
    EXPECT_EQ(d.text(), QStringLiteral("First line..."));
    d.SetEditorEnabled(true);
    d.SetMemoText({QStringLiteral("First line"), QStringLiteral("Second")});
    EXPECT_EQ(d.text(), QStringLiteral("First line\r\nSecond"));
    // A single line gets the dots here only for want of room. "First line" has 10 characters, 13
    // with the dots, so a text shorter than 13 shows that characters were cut.
    d.resize(40, 21);
    d.SetEditorEnabled(false);
    d.SetMemoText({QStringLiteral("First line")});
    EXPECT_TRUE(d.text().endsWith(QStringLiteral("...")));
    EXPECT_LT(d.text().size(), 13);
}

TEST(MemoDropDown, EscDiscardsTheMemoEditsReturnStaysInTheMemo)
{
    DropDownWindow<TVxMemoDropDown> w;
    TVxMemoDropDown& d = *w.edit;
    d.SetMemoText({QStringLiteral("a")});
    d.ShowDropDown();
    d.Memo()->setPlainText(QStringLiteral("changed"));
    // Return belongs to the memo, where it is an ordinary key, so unlike on the track bar it must
    // not close the pop-up.
    Press(d.Memo(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(d.DroppedDown());
    Press(d.Memo(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(d.DroppedDown());
    EXPECT_EQ(d.MemoText(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(d.Text(), QStringLiteral("a"));
}

// The program's menu set on the memo is the one a right click in the open memo shows.
TEST(MemoDropDown, ARightClickShowsTheProgramsMenu)
{
    DropDownWindow<TVxMemoDropDown> w;
    TVxMemoDropDown& d = *w.edit;
    QMenu menu;
    menu.addAction(QStringLiteral("Insert date"));
    d.SetMemoPopup(&menu);
    d.SetMemoText({QStringLiteral("a")});
    d.ShowDropDown();
    ASSERT_TRUE(d.DroppedDown());
    QWidget* viewport = d.Memo()->viewport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->isVisible(); }));
    // What the window system sends on a right click.
    const QPoint at(5, 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    menu.close();
    // The menu is a local declared after the window and so is destroyed before it. Waiting here
    // makes sure it is off the screen by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }));
}

TEST(MemoDropDown, AutoDropOpensOnEnteringAndNotOnTheWayBack)
{
    DropDownWindow<TVxMemoDropDown> w;
    // Both a local and a child of the window. It is declared after the window, so it is destroyed
    // first and takes itself off the parent, which then doesn't delete it again.
    QLineEdit other(&w.window);
    other.show();
    TVxMemoDropDown& d = *w.edit;
    d.SetAutoDrop(true);
    // The edit already has the focus from the fixture. It has to lose it first, since setting the
    // focus on a focused widget enters nothing.
    other.setFocus();
    d.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(d.DroppedDown());
    // Closing must not count as entering the edit again, or the pop-up would reopen at once. The
    // setting itself stays on.
    d.HideDropDown(false);
    EXPECT_FALSE(d.DroppedDown());
    EXPECT_TRUE(d.AutoDrop());
}

namespace {
// A window that counts the Esc keys its children pass on.
struct EscCounter : QWidget {
    int escapes = 0;
    // The comparison adds 1 for Esc and 0 for any other key. Qt hands a key to the parent only if
    // the child ignored it, so the count shows what the edit let through.
    void keyPressEvent(QKeyEvent* e) override { escapes += e->key() == Qt::Key_Escape; }
};
} // namespace

TEST(DropDownPopup, EscClosesThePopupOrGoesOnToTheParent)
{
    EscCounter window;
    auto* d = CreateDropDown<TVxCustomDropDown>(&window);
    window.show();
    d->setFocus();
    d->SetText(QStringLiteral("abc"));
    d->ShowDropDown();
    // The first Escape is used up by closing the pop-up. The second finds none open, selects the
    // text and goes on to the window. With the default handling off, the third doesn't reach the
    // window and the count stays at 1.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(d->DroppedDown());
    EXPECT_EQ(window.escapes, 0);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(window.escapes, 1);
    EXPECT_EQ(d->selectedText(), QStringLiteral("abc"));   // and the value is selected
    d->SetDefaultHandling(false);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(window.escapes, 1);
}

// A Sizeable pop-up is sized by a drag of its own bottom-right corner; without Sizeable the same drag leaves it.
TEST(DropDownPopup, ASizeablePopupIsSizedByItsCorner)
{
    for (const bool sizeable : {true, false}) {
        SCOPED_TRACE(sizeable ? "Sizeable" : "not Sizeable");
        DropDownWindow<TVxCustomDropDown> w;
        TVxCustomDropDown& d = *w.edit;
        // With the header and the footer hidden, no child widget covers the corner, and the
        // presses below land on the form itself. The childAt check makes sure of it.
        d.DropDownHeader().SetVisible(false);
        d.DropDownFooter().SetVisible(false);
        Press(&d, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(d.DroppedDown());
        TDropDownForm* form = d.DropDownForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->SetSizeable(sizeable);
        const QSize before = form->size();
        // Three pixels in from both edges, which is near enough to the corner to take hold of it.
        const QPoint corner(before.width() - 3, before.height() - 3);
        ASSERT_EQ(form->childAt(corner), nullptr) << "the corner is the pop-up's own";
        QTest::mousePress(form, Qt::LeftButton, {}, corner);
        QTest::mouseMove(form, corner + QPoint(40, 25));
        QTest::mouseRelease(form, Qt::LeftButton, {}, corner + QPoint(40, 25));
        // The form grows by just the distance dragged, 40 wide and 25 high.
        EXPECT_EQ(form->size(), sizeable ? before + QSize(40, 25) : before);
        // A press away from the corner sizes nothing.
        QTest::mousePress(form, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(form, QPoint(60, 60));
        QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(60, 60));
        // The size is still the one the first drag left, so the drag from (5, 5) to (60, 60) added
        // nothing in either case.
        EXPECT_EQ(form->size(), sizeable ? before + QSize(40, 25) : before);
        d.HideDropDown(true);
    }
}
