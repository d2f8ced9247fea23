/*
 * Checks the date and time pickers: how a value is divided between the date field and the separate
 * time part inside the picker, when that part exists, where it sits, and how typing moves through
 * the fields. The combined value takes its date from the picker and its time from the time part,
 * so several tests set one and read the other. Focus and label tests need an active window and use
 * a form; the value tests work on a picker that is not even shown. The last tests compare or
 * sample grabbed images and use the calendar's today button.
 */
#include "support/LocaleScope.h"
#include "grid/model/GridFilter.h"
#include "grid/edit/editors/VxDateTimePicker.h"
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Values are built in UTC, so that the time zone of the machine and its clock changes cannot shift
// them.
TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return ToDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC));
}

struct PickerForm : ::testing::Test {
    QWidget form;
    QLineEdit* other = nullptr;
    void SetUp() override
    {
        form.resize(500, 300);
        other = new QLineEdit(&form);
        other->move(10, 260);
    }
    // Called after the test has added its controls: a child created on a form that is already
    // visible stays hidden until it is shown itself.
    void ShowForm()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST(VxDateTimePicker, WholeSecondsInBothParts)
{
    TVxDateTimePicker picker;
    picker.resize(200, 24);
    // The 250 milliseconds are there to be dropped: 14:25:36.250 must read back as 14:25:36 from
    // the picker and from its time part.
    picker.SetDateTime(At(2024, 3, 5, 14, 25, 36, 250));
    ASSERT_NE(picker.TimePicker(), nullptr);
    EXPECT_EQ(FromDateTime(picker.DateTime()), QDateTime(QDate(2024, 3, 5), QTime(14, 25, 36), Qt::UTC));
    EXPECT_EQ(FromDateTime(picker.TimePicker()->PickerDateTime()).time(), QTime(14, 25, 36));
    EXPECT_EQ(FromDateTime(picker.Date()).date(), QDate(2024, 3, 5));
    EXPECT_EQ(FromDateTime(picker.Time()).time(), QTime(14, 25, 36));
}

TEST(VxDateTimePicker, TheTimePartCounts)
{
    TVxDateTimePicker picker;
    picker.SetDateTime(At(2024, 3, 5, 14, 25, 36));
    // Only the time part is set, yet the picker's combined value must change from 14:25:36 to
    // 08:00:00 on the same date.
    picker.TimePicker()->SetPickerDateTime(At(2024, 3, 5, 8, 0, 0));
    EXPECT_EQ(FromDateTime(picker.DateTime()), QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::UTC));
    picker.SetDate(At(2025, 1, 2, 0, 0, 0));
    EXPECT_EQ(FromDateTime(picker.Date()).date(), QDate(2025, 1, 2));
}

TEST(VxDateTimePicker, KindDecidesTheTimePart)
{
    TVxDateTimePicker picker;
    EXPECT_EQ(picker.VxKind(), TVxDateTimeKind::dkDateTime);
    // A guarded pointer, which turns null when the object is deleted. It shows below that a change
    // to the date kind destroys the time part at once instead of hiding it.
    QPointer<TCustomDateTimePicker> first = picker.TimePicker();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind(), TDateTimeKind::dtkTime);
    picker.SetVxKind(TVxDateTimeKind::dkDate);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(picker.TimePicker(), nullptr);
    picker.SetVxKind(TVxDateTimeKind::dkDateTime);
    ASSERT_NE(picker.TimePicker(), nullptr);
    // With this kind the picker itself edits the time, so it needs no separate part.
    picker.SetVxKind(TVxDateTimeKind::dkTime);
    EXPECT_EQ(picker.Kind(), TDateTimeKind::dtkTime);
    EXPECT_EQ(picker.TimePicker(), nullptr);
}

TEST(VxDateTimePicker, TimePartSitsAtTheRightEnd)
{
    TVxDateTimePicker picker;
    picker.resize(220, 24);
    picker.show();
    TCustomDateTimePicker* t = picker.TimePicker();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    // The part is as wide as its text plus 31 pixels and ends 34 pixels before the right edge.
    // With a text of 50 pixels it is 81 wide and starts at 220 - 81 - 34 = 105. One pixel stays
    // free above and below, which leaves 22 of the 24.
    const int a = QFontMetrics(picker.font()).horizontalAdvance(t->text()) + 31;
    EXPECT_EQ(t->geometry(), QRect(220 - a - 34, 1, a, 22));
}

TEST(VxDateTimePicker, UncheckingDisablesTheTimePart)
{
    TVxDateTimePicker picker;
    picker.SetShowCheckbox(true);
    ASSERT_NE(picker.CheckBox(), nullptr);
    TCustomDateTimePicker* t = picker.TimePicker();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isEnabled());
    picker.SetChecked(false);
    EXPECT_FALSE(picker.Checked());
    EXPECT_FALSE(t->isEnabled());
    picker.SetChecked(true);
    EXPECT_TRUE(t->isEnabled());
    // Checked again while the picker is disabled: the time part stays disabled.
    picker.SetChecked(false);
    picker.setEnabled(false);
    picker.SetChecked(true);
    EXPECT_FALSE(t->isEnabled());
}

TEST(VxDateTimePicker, ChangesOfTheTimePartAreReported)
{
    TVxDateTimePicker picker;
    int changes = 0, timeChanges = 0;
    picker.OnChange = [&](QObject*) { ++changes; };
    picker.OnTimeChange = [&](QObject*) { ++timeChanges; };
    picker.TimePicker()->SetPickerDateTime(At(2024, 3, 5, 9, 30, 0));
    // One assignment may be reported more than once, so the exact number is left open; what counts
    // is that both events come equally often.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(timeChanges, changes);
}

// Digits typed as a keyboard sends them, each handled before the next: what the digit posted included.
void TypeDigits(QWidget& form, const char* digits)
{
    for (; *digits; ++digits) {
        // The key goes to the window, not to a fixed widget, so it reaches whichever field has the
        // focus by then. Longer inputs start in the date and end in the time part.
        QTest::keyClick(form.windowHandle(), *digits);
        QCoreApplication::sendPostedEvents();
    }
}

// AutoTab moves on once a field is complete and never past a field the picker's own typing already left: "28"
// on the day skipped the month, "0930" on the time lost the minutes, and the year gave the time part the focus
// after its first digit.
TEST_F(PickerForm, AutoTabMovesOncePerCompletedFieldAndKeepsEveryDigit)
{
    auto scope = CommaDecimals();
    const struct {
        const char* Typed;
        // Fields that get no digits keep the starting value, 5 March 2024 14:25:36. So
        // 150620230930 fills 15, 06, 2023, 09 and 30, and the seconds stay 36.
        QDateTime Result;
        bool InTime;   // the time part has the focus at the end
    } cases[] = {
        {"28", QDateTime(QDate(2024, 3, 28), QTime(14, 25, 36)), false},
        {"2806", QDateTime(QDate(2024, 6, 28), QTime(14, 25, 36)), false},
        {"28062023", QDateTime(QDate(2023, 6, 28), QTime(14, 25, 36)), true},
        {"150620230930", QDateTime(QDate(2023, 6, 15), QTime(9, 30, 36)), true},
        {"15062023093005", QDateTime(QDate(2023, 6, 15), QTime(9, 30, 5)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // A fresh form for each case, used in place of the fixture's, so that no focus or selected
        // field carries over from the previous input.
        QWidget form;
        form.resize(500, 300);
        auto* picker = new TVxDateTimePicker(&form);
        picker->SetFormat("dd.MM.yyyy");
        picker->SetTimeFormat("HH:mm:ss");
        picker->setGeometry(10, 10, 300, 24);
        picker->SetAutoTab(true);
        picker->SetDateTime(At(2024, 3, 5, 14, 25, 36));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        picker->setFocus();
        // Typing starts in the day, with the whole field selected, so that the first digit
        // replaces the old value.
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        TypeDigits(form, c.Typed);
        ASSERT_NE(picker->TimePicker(), nullptr);
        // The focus passes to the time part after the fourth digit of the year, so 2806 still ends
        // in the date and 28062023 does not.
        EXPECT_EQ(picker->TimePicker()->hasFocus(), c.InTime);
        // Joins the two parts as the user sees them, in local time like the expected values.
        const QDateTime shown(picker->date(), picker->TimePicker()->time());
        EXPECT_EQ(shown, c.Result);
    }
}

// The time picker alone: a field moves on once it is complete, each digit kept; a digit that completes the hour
// alone (above 2) moves on at once.
TEST_F(PickerForm, AutoTabInTheTimePicker)
{
    auto* t = new TCustomDateTimePicker(&form);
    t->SetKind(TDateTimeKind::dtkTime);
    t->SetFormat("HH:mm:ss");
    t->setGeometry(10, 10, 120, 24);
    t->SetAutoTab(true);
    t->SetPickerDateTime(At(2024, 1, 1, 10, 20, 30));
    ShowForm();
    t->setFocus();
    t->setSelectedSection(QDateTimeEdit::HourSection);
    // A 1 can still become 10 to 19, so the hour is not complete yet; the 4 then makes it 14.
    TypeDigits(form, "1");
    EXPECT_EQ(t->currentSection(), QDateTimeEdit::HourSection) << "a second digit may follow";
    TypeDigits(form, "4");
    EXPECT_EQ(t->time().hour(), 14);
    EXPECT_EQ(t->currentSection(), QDateTimeEdit::MinuteSection);
    TypeDigits(form, "5");   // over the whole field, which the move selected
    EXPECT_EQ(t->currentSection(), QDateTimeEdit::MinuteSection);
    TypeDigits(form, "0");
    EXPECT_EQ(t->time(), QTime(14, 50, 30));
    EXPECT_EQ(t->currentSection(), QDateTimeEdit::SecondSection);
    t->setSelectedSection(QDateTimeEdit::HourSection);
    // No hour starts with 7 and has two digits, so this one digit completes the field.
    TypeDigits(form, "7");
    EXPECT_EQ(t->time().hour(), 7);
    EXPECT_EQ(t->currentSection(), QDateTimeEdit::MinuteSection);
}

TEST_F(PickerForm, LabelBesideThePicker)
{
    auto* picker = new TVxDateTimePicker(&form);
    picker->setGeometry(200, 100, 200, 24);
    picker->SetLabelCaption("Start");
    ShowForm();
    QLabel* label = picker->PickerLabel();
    ASSERT_NE(label, nullptr);
    const int w = QFontMetrics(label->font()).horizontalAdvance("Start");
    // The label ends 4 pixels left of the picker: a caption 30 pixels wide would start at 200 - 30
    // - 4 = 166.
    EXPECT_EQ(label->pos(), QPoint(200 - w - 4, 100));
    picker->SetLabelPosition(TLabelPosition::lpBottomCenter);
    EXPECT_EQ(label->pos(), QPoint(200 + (200 - label->width()) / 2, 100 + 24 + 4));
    // The label is a widget of its own beside the picker, so it has to be hidden along with it.
    picker->hide();
    EXPECT_FALSE(label->isVisible());
    int clicks = 0;
    picker->OnLabelClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, picker);
        ++clicks;
    };
    // Brings the label back as well, so that it can take the click. The event names the picker as
    // its sender, not the label.
    picker->show();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(VxgDateTimePicker, PlainPickerPaintsAsTheToolkitControl)
{
    const QDateTime value(QDate(2024, 3, 5), QTime(12, 0));
    TVxgDateTimePicker flat;
    TDateTimePicker plain;
    // The cast gives both list entries the same pointer type, without which the list has no type
    // to deduce.
    for (TDateTimePicker* p : {static_cast<TDateTimePicker*>(&flat), &plain}) {
        p->resize(140, 24);
        p->SetDateTimeValue(value);
    }
    // Same size, same value and no metro style: the two images must match pixel for pixel.
    EXPECT_EQ(flat.grab().toImage(), plain.grab().toImage());
    EXPECT_EQ(flat.Version(), "1.0.0.0");
    EXPECT_EQ(TVxDateTimePicker().Version(), "1.2.0.0");
}

TEST(VxgDateTimePicker, MetroStyleDrawsItsButtonAndFrame)
{
    TVxgDateTimePicker picker;
    picker.resize(140, 24);
    picker.SetMetroStyle(true);
    picker.SetBorderColor(clRed);
    picker.SetButtonColor(clLime);
    const int W = 140, H = 24, bw = picker.ButtonWidth();
    QImage image = picker.grab().toImage();
    EXPECT_EQ(FromQColor(image.pixelColor(0, 0)), clRed);
    EXPECT_EQ(FromQColor(image.pixelColor(W - 1, H - 1)), clRed);
    // The button face: left edge W - bw + 2, shrunk by one, then two more to the right.
    EXPECT_EQ(FromQColor(image.pixelColor(W - bw + 2 + 1 + 2 + 1, 4)), clLime);

    // A time picker draws no own button; the frame stays.
    picker.SetKind(TDateTimeKind::dtkTime);
    // The earlier image is a copy and does not follow the picker, so a new one is grabbed after
    // the kind changes.
    image = picker.grab().toImage();
    EXPECT_EQ(FromQColor(image.pixelColor(0, 0)), clRed);
    // The same pixel as before, at x = W - bw + 6, which is 126 for a button 20 wide; it must have
    // lost the button colour.
    EXPECT_NE(FromQColor(image.pixelColor(W - bw + 2 + 1 + 2 + 1, 4)), clLime);
}

TEST(DateTimePicker, TodayFooterPicksToday)
{
    TDateTimePicker picker;
    // A date far from today, so that the click has to change it for the test to pass.
    picker.SetDateTimeValue(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    TMonthCalendar* calendar = picker.Calendar();
    ASSERT_TRUE(calendar->ShowToday());
    calendar->TodayButton()->click();
    EXPECT_EQ(picker.date(), QDate::currentDate());
    calendar->SetShowToday(false);
    EXPECT_FALSE(calendar->ShowToday());
}

} // namespace
