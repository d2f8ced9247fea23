/*
 * Drives the time drop-down with key presses, mouse clicks and setters, and compares the time it
 * holds, the text it shows and how often OnTimeChange fired. The clock's animation hangs on a
 * hand-stepped time source, so a test decides whether a hand is still moving or has arrived when
 * it looks. A click on the clock or PageUp starts the movement and RunAnimation finishes it; the
 * edit takes the new time on arrival, or earlier when Return closes the pop-up. Escape drops it.
 */
#include "DropDownFixture.h"
#include "ManualWatchTime.h"
#include "grid/model/GridText.h"
#include "platform/DateTimePicker.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/VxTimePickerDropDown.h"
#include <functional>
#include <gtest/gtest.h>

namespace {
// A time picker on a hand-stepped time source, its edit typed into like any edit.
struct TimePicker {
    // Members are built in this order and destroyed in reverse: the time source is there before
    // the picker and outlives it, and the reference d can only be bound once w exists.
    ManualWatchTime source;
    DropDownWindow<TVxTimePickerDropDown> w;
    TVxTimePickerDropDown& d = *w.edit;
    int timeChanges = 0;
    TimePicker()
    {
        // A new picker has its editor switched off, as the style test below checks, so it is
        // enabled here before keys are typed into it.
        d.SetEditorEnabled(true);
        d.OnTimeChange = [this](QObject*) { ++timeChanges; };
    }
    // The caret put at Pos by the keyboard; it steps over the separators.
    void Caret(int Pos)
    {
        TypeKey(&d, Qt::Key_Home);
        // Eight presses cover the eight characters of a text like 12:34:56, so a caret that stops
        // moving ends in the failed check below and not in an endless loop.
        for (int i = 0; i < 8 && d.cursorPosition() < Pos; ++i)
            TypeKey(&d, Qt::Key_Right);
        // A failed ASSERT leaves only this helper; the calling test goes on with the caret where
        // it stands.
        ASSERT_EQ(d.cursorPosition(), Pos);
    }
    // The expected texts are written with colons and changed to the separator in force, so the
    // tests do not depend on the locale.
    QString Shown(const char* text) const { return QString::fromLatin1(text).replace(u':', TimeSeparatorChar()); }
};

// One key press: caret is the position before the key, and the same position is expected after it.
struct FieldCase {
    const char* name;
    TDateTime from;
    int caret;
    Qt::Key key;
    TDateTime to;
};
} // namespace

TEST(TimePickerDropDown, ArrowsStepTheFieldUnderTheCaret)
{
    // Up lowers and Down raises. Carets 0 and 1 belong to the hour, 3 and 4 to the minute, 6 to 8
    // to the second. A field wraps within itself with no carry: Up on the minute of 05:00:00 gives
    // 05:59:00, not 04:59:00.
    const FieldCase cases[] = {
        {"hour, caret at 0: Up lowers", HMS(12, 34, 56), 0, Qt::Key_Up, HMS(11, 34, 56)},
        {"after the first hour digit", HMS(12, 34, 56), 1, Qt::Key_Up, HMS(11, 34, 56)},
        {"right after the first separator", HMS(12, 34, 56), 3, Qt::Key_Up, HMS(12, 33, 56)},
        {"minute: Down raises", HMS(12, 34, 56), 4, Qt::Key_Down, HMS(12, 35, 56)},
        {"second", HMS(12, 34, 56), 6, Qt::Key_Up, HMS(12, 34, 55)},
        {"second at the end", HMS(12, 34, 56), 8, Qt::Key_Down, HMS(12, 34, 57)},
        {"Up on hour 0 wraps to 23", HMS(0, 10, 0), 1, Qt::Key_Up, HMS(23, 10, 0)},
        {"Down on hour 23 wraps to 0", HMS(23, 10, 0), 1, Qt::Key_Down, HMS(0, 10, 0)},
        {"Up on minute 0 keeps the hour", HMS(5, 0, 0), 4, Qt::Key_Up, HMS(5, 59, 0)},
        {"Down on second 59 keeps the minute", HMS(5, 7, 59), 7, Qt::Key_Down, HMS(5, 7, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimePicker p;
        p.d.SetTime(c.from);
        p.Caret(c.caret);
        TypeKey(&p.d, c.key);
        EXPECT_EQ(TimeText(p.d.Time()), TimeText(c.to));
        EXPECT_EQ(p.d.cursorPosition(), c.caret);
        // The key counts as one change; the SetTime before it counts as none.
        EXPECT_EQ(p.timeChanges, 1);
        int h, m, s, ms;
        DecodeTime(c.to, h, m, s, ms);
        EXPECT_EQ(p.d.text(), p.Shown(QString::asprintf("%02d:%02d:%02d", h, m, s).toLatin1().constData()));
    }
}

TEST(TimePickerDropDown, ArrowsWithoutSecondsAndWithModifiers)
{
    TimePicker p;
    p.d.SetShowSeconds(false);
    p.d.SetTime(HMS(12, 34));
    EXPECT_EQ(p.d.text(), p.Shown("12:34"));
    // Without seconds, position 5 is the end of 12:34 and still belongs to the minute.
    p.Caret(5);
    TypeKey(&p.d, Qt::Key_Down);
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(12, 35)));
    TypeKey(&p.d, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(12, 35)));
    TypeKey(&p.d, Qt::Key_Up, Qt::AltModifier);   // opens the pop-up instead
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(12, 35)));
    EXPECT_TRUE(p.d.DroppedDown());
    // Of the three keys only the plain Down counts: Ctrl+Up changes nothing and Alt+Up only opens
    // the pop-up.
    EXPECT_EQ(p.timeChanges, 1);
}

TEST(TimePickerDropDown, WritingTimeShowsWholeSecondsOrMinutes)
{
    TimePicker p;
    p.d.SetTime(HMS(10, 15, 30, 250));
    EXPECT_EQ(p.d.text(), p.Shown("10:15:30"));
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(10, 15, 30)));
    // Switching the seconds off keeps the time and rebuilds mask and text.
    p.d.SetShowSeconds(false);
    EXPECT_EQ(p.d.text(), p.Shown("10:15"));
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(10, 15)));
    p.d.SetTime(HMS(8, 5, 59, 999));
    EXPECT_EQ(p.d.text(), p.Shown("08:05"));
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(8, 5)));
    // The 59 seconds set above were dropped, not hidden, so the field comes back with 00.
    p.d.SetShowSeconds(true);
    EXPECT_EQ(p.d.text(), p.Shown("08:05:00"));
    EXPECT_EQ(p.timeChanges, 0);
}

TEST(TimePickerDropDown, TypedTimeIsTakenOverUnlessNoClockHasIt)
{
    TimePicker p;
    p.d.SetShowSeconds(false);
    p.d.SetTime(HMS(7, 30));
    // With everything selected the digits fill the field from its start, and the separator need
    // not be typed: 0945 becomes 09:45.
    p.d.selectAll();
    TypeChars(&p.d, QStringLiteral("0945"));
    EXPECT_EQ(p.d.text(), p.Shown("09:45"));
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(9, 45)));
    // An hour past 23 or a minute past 59 leaves the time as it was.
    for (const char* typed : {"2500", "1175"}) {
        SCOPED_TRACE(typed);
        p.d.selectAll();
        TypeChars(&p.d, QString::fromLatin1(typed));
        EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(9, 45)));
    }
    EXPECT_EQ(p.timeChanges, 0);   // typing does not count as a time change
}

TEST(TimePickerDropDown, ClockInThePopupSetsTheTime)
{
    TimePicker p;
    p.d.SetTime(HMS(10, 0));
    p.d.ShowDropDown();
    ASSERT_TRUE(p.d.DroppedDown());
    TVxWatch* clock = p.d.Watch();
    ASSERT_NE(clock, nullptr);
    // Opening hands the edit's time to the clock.
    EXPECT_EQ(TimeText(clock->Time()), TimeText(HMS(10, 0)));
    EXPECT_EQ(p.d.DropDownForm()->width(), 170);
    // The hand moves to the click; the edit follows when it arrives.
    QTest::mouseClick(clock, Qt::LeftButton, Qt::NoModifier, QPoint(163, 84));   // the ring at 3 o'clock
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(10, 0)));
    p.source.RunAnimation([] {});
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(10, 15)));
    EXPECT_EQ(p.d.text(), p.Shown("10:15:00"));
    // Keys typed in the pop-up: PageUp goes to the clock, Up is held back from the edit's fields.
    QWidget* popup = p.d.DropDownForm();
    // PageUp moves the hour on by one and keeps the minute: 10:15 becomes 11:15.
    TypeKey(popup, Qt::Key_PageUp);
    p.source.RunAnimation([] {});
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(11, 15)));
    TypeKey(popup, Qt::Key_Up);
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(11, 15)));
    // Without animation the clock reports no arrival: closing takes its time over.
    p.d.SetAnimation(false);
    p.d.HideDropDown(false);
    // The clock fetched at the first opening is used again below, so the picker must keep the same
    // clock across closing and reopening.
    p.d.ShowDropDown();
    QTest::mouseClick(clock, Qt::LeftButton, Qt::NoModifier, QPoint(84, 163));   // below: minute 30
    EXPECT_EQ(TimeText(clock->Time()), TimeText(HMS(11, 30)));
    TypeKey(popup, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(p.d.DroppedDown());
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(11, 30)));
}

TEST(TimePickerDropDown, EscapeLeavesTimeAndTextAndSetsTheClockBack)
{
    TimePicker p;
    p.d.SetAnimation(false);
    p.d.SetTime(HMS(10, 0));
    p.d.ShowDropDown();
    TVxWatch* clock = p.d.Watch();
    QTest::mouseClick(clock, Qt::LeftButton, Qt::NoModifier, QPoint(84, 163));   // minute 30 on the clock only
    TypeKey(p.d.DropDownForm(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(p.d.DroppedDown());
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(10, 0)));
    EXPECT_EQ(p.d.text(), p.Shown("10:00:00"));
    // The clock goes back too, so that the 10:30 given up does not show at the next opening.
    EXPECT_EQ(TimeText(clock->Time()), TimeText(HMS(10, 0)));

    // Cancelled while the clock still animates: the moving hand is not taken, then or later.
    p.d.SetAnimation(true);
    p.d.ShowDropDown();
    QTest::mouseClick(clock, Qt::LeftButton, Qt::NoModifier, QPoint(84, 163));
    p.source.Last(1).OnTimer();
    // One timer step has brought the hand from 10:00 to 10:03 on its way to 10:30. The check is
    // fatal because the Escape below must come in mid-movement.
    ASSERT_EQ(TimeText(clock->Time()), TimeText(HMS(10, 3)));
    TypeKey(p.d.DropDownForm(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // An animation that survived the cancel would run to its end here and show up in the time.
    p.source.RunAnimation([] {});
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(10, 0)));
    EXPECT_EQ(p.d.text(), p.Shown("10:00:00"));
}

TEST(TimePickerDropDown, TimePickerFollowsTheClock)
{
    TimePicker p;
    p.d.SetShowTimePicker(true);
    p.d.SetTime(HMS(9, 20, 5));
    p.d.ShowDropDown();
    TDateTimePicker* picker = p.d.DateTimePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->time(), QTime(9, 20, 5));
    QTest::mouseClick(p.d.Watch(), Qt::LeftButton, Qt::NoModifier, QPoint(163, 84));
    p.source.RunAnimation([] {});
    // Only the minute moves, and by the short way back: 9:20:05 becomes 9:15:05, with hour and
    // second kept.
    EXPECT_EQ(picker->time(), QTime(9, 15, 5));
    // The steps on the way are not reported; the whole movement counts as one change.
    EXPECT_EQ(p.timeChanges, 1);
    EXPECT_EQ(TimeText(p.d.Time()), TimeText(HMS(9, 15, 5)));
    p.d.HideDropDown(false);
    p.d.SetShowTimePicker(false);
    p.d.ShowDropDown();
    EXPECT_FALSE(picker->isVisible());
}

TEST(TimePickerDropDown, StyleColoursGoToTheClockLook)
{
    TimePicker p;
    EXPECT_FALSE(TVxTimePickerDropDown().EditorEnabled());
    EXPECT_EQ(p.d.WatchAppearance().BackgroundColor(), 0xFFEFE3u);   // the default style's
    p.d.SetComponentStyle(TZarnStyle::tsWindows7);
    EXPECT_EQ(p.d.WatchAppearance().BackgroundColorTo(), 0xFDF3EBu);
    EXPECT_EQ(p.d.WatchAppearance().HourColor(), 0xFBD6B8u);
    p.d.ShowDropDown();
    // The style was set before the pop-up first opened, so the clock must have its colours when it
    // is shown.
    EXPECT_EQ(p.d.Watch()->Appearance().BackgroundColorTo(), 0xFDF3EBu);
}

TEST(TimePickerDropDown, ReturnWhileTheHandsMoveTakesTheTimeSet)
{
    struct Case {
        const char* name;
        TDateTime from;
        std::function<void(TimePicker&)> set;
        TDateTime expected;
    };
    const auto click = [](QPoint at) {
        // The point is captured by value, because the returned function runs long after click has
        // ended.
        return [at](TimePicker& p) { QTest::mouseClick(p.d.Watch(), Qt::LeftButton, Qt::NoModifier, at); };
    };
    // In the second case the minute hand passes on to 12, so the hour goes with it: 10:45 becomes
    // 11:00, not 10:00.
    const Case cases[] = {
        {"minute hand to 3 o'clock", HMS(10, 0), click(QPoint(163, 84)), HMS(10, 15)},
        {"minute hand on to the full hour", HMS(10, 45), click(QPoint(84, 5)), HMS(11, 0)},
        {"hour hand by PageUp", HMS(10, 0), [](TimePicker& p) { TypeKey(p.d.DropDownForm(), Qt::Key_PageUp); },
         HMS(11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimePicker p;
        p.d.SetTime(c.from);
        p.d.ShowDropDown();
        ASSERT_TRUE(p.d.DroppedDown());
        c.set(p);
        // Without a running animation, Return would not be tested in mid-movement and the case
        // would prove nothing.
        ASSERT_TRUE(p.d.Watch()->Animating());
        p.source.Last(1).OnTimer();   // one step on the way
        TypeKey(p.d.DropDownForm(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_FALSE(p.d.DroppedDown());
        EXPECT_EQ(TimeText(p.d.Time()), TimeText(c.expected));
        // The first eight characters of TimeText are the hours, minutes and seconds, which is what
        // the field shows.
        EXPECT_EQ(p.d.text(), p.Shown(TimeText(c.expected).substr(0, 8).c_str()));
        EXPECT_FALSE(p.d.Watch()->Animating()) << "the hand stands where it was sent";
        // Stepping the source once more after closing must not move the time that Return took.
        p.source.RunAnimation([] {});
        EXPECT_EQ(TimeText(p.d.Time()), TimeText(c.expected));
    }
}
