// A date typed into the library's own date pickers, key by key as a keyboard sends it, shows as the date typed: each
// field order with digits and with a month name, AutoTab on and off, fields ended by their width, a separator or
// Ctrl+Right, typed with and without Shift, one-digit fields, a leap day before and after its year, a day the month
// shown cannot hold, fields typed out of order. One model of the fields gives every expected date and every key's
// place.
#include "support/LocaleScope.h"
#include "grid/model/GridFilter.h"
#include "grid/edit/editors/VxDateTimePicker.h"
#include "platform/LocaleFormats.h"
#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <utility>

namespace {

// Ctrl+Right and Ctrl+Left in a typed sequence, and Shift held for the key after it (a digit or a separator on a
// keyboard that shifts it).
constexpr QChar kNext = QLatin1Char('>');
constexpr QChar kBack = QLatin1Char('<');
constexpr QChar kShift = QLatin1Char('^');

// A field of a date format: its letter, how many characters complete it, the separator after it.
struct TField {
    QChar Kind;   // 'd', 'M' or 'y'
    int Width;
    bool Name;    // the month's short name
    QChar Separator;
};

QList<TField> FieldsOf(const QString& format)
{
    QList<TField> fields;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        int n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))
            fields.append({c, c == QLatin1Char('y') ? n : n > 2 ? 3 : 2, n > 2, {}});
        else if (!fields.isEmpty() && fields.back().Separator.isNull())
            fields.back().Separator = c;
        i += n;
    }
    return fields;
}

int Slot(QChar kind)
{
    return kind == QLatin1Char('d') ? 0 : kind == QLatin1Char('M') ? 1 : 2;
}

// The one rule. Digits, or a month name's letters, fill the current field; a field completes at its width and the
// next takes over, or at a separator or Ctrl+Right; a step right after a completed field's move was that field's
// end and moves nowhere. Ctrl+Left and Ctrl+Right walk the fields and stay at the first and the last; a date-time
// picker's fields go on into its time part, which AutoTab enters once the date's last field is typed and changed,
// and where the date's separators type nothing. A day the month cannot hold shows as the month's last day, and the
// day typed comes back with a month or year that has it.
struct TTypingModel {
    QList<TField> Fields;
    bool AutoTabToTime;
    int End;                    // the last field, the time's last in a date-time picker
    std::array<int, 3> Value;   // day, month, year
    int Current = 0;
    QString Typed;              // the current field's characters so far
    bool MovedOn = false;       // the last key completed a field, and the picker moved on

    TTypingModel(const QString& format, QDate start, bool timePart, bool autoTab)
        : Fields(FieldsOf(format)), AutoTabToTime(timePart && autoTab),
          End(int(Fields.size()) - 1 + (timePart ? 3 : 0)), Value{start.day(), start.month(), start.year()}
    {
    }
    int DateLast() const { return int(Fields.size()) - 1; }
    bool Commit()   // true when the field's value changed
    {
        if (Typed.isEmpty())
            return false;
        const TField& f = Fields[Current];
        int v = Typed.toInt();
        for (int m = 1; f.Name && m <= 12; ++m)
            if (QLocale::c().monthName(m, QLocale::ShortFormat).compare(Typed, Qt::CaseInsensitive) == 0)
                v = m;
        Typed.clear();
        return std::exchange(Value[Slot(f.Kind)], v) != v;
    }
    void Key(QChar k)
    {
        if (k == kShift)
            return;
        const bool moved = std::exchange(MovedOn, false);
        if (k == kBack) {
            Commit();
            Current = std::max(Current - 1, 0);
        } else if (k == kNext) {
            if (!moved) {
                Commit();
                Current = std::min(Current + 1, End);
            }
        } else if (!k.isLetterOrNumber()) {
            if (!moved && Current < DateLast()) {
                Commit();
                ++Current;
            }
        } else if (Current <= DateLast()) {
            Typed += k;
            if (Typed.size() == Fields[Current].Width) {
                const bool changed = Commit();
                MovedOn = Current < DateLast() || (AutoTabToTime && changed);
                Current += MovedOn;
            }
        }
    }
    QDate Date()
    {
        if (Current <= DateLast())
            Commit();
        return QDate(Value[2], Value[1], std::min(Value[0], QDate(Value[2], Value[1], 1).daysInMonth()));
    }
};

// How each field typed is ended.
enum class TWay { Width, Separator, Shifted, OneDigit, TrailingSeparator, CtrlRight };

// The keys that type the fields of order with the values of target (day, month, year): Ctrl+Right and Ctrl+Left
// reach a field out of order from where the model says the typing stands.
QString KeysFor(TTypingModel m, const QString& order, std::array<int, 3> target, TWay way)
{
    QString keys;
    auto press = [&](QChar k) {
        keys += k;
        m.Key(k);
    };
    for (int i = 0; i < order.size(); ++i) {
        int at = 0;
        while (m.Fields[at].Kind != order[i])
            ++at;
        while (m.Current != at)
            press(m.Current < at ? kNext : kBack);
        const TField& f = m.Fields[at];
        const int v = target[Slot(f.Kind)];
        const QString text = f.Name               ? QLocale::c().monthName(v, QLocale::ShortFormat).toLower()
                             : way == TWay::OneDigit ? QString::number(v)
                                                     : QStringLiteral("%1").arg(v, f.Width, 10, QLatin1Char('0'));
        for (const QChar c : text) {
            if (way == TWay::Shifted)
                press(kShift);
            press(c);
        }
        const QChar separator = f.Separator.isNull() ? m.Fields.front().Separator : f.Separator;
        const bool last = i == order.size() - 1;
        if (way == TWay::CtrlRight)
            press(kNext);
        else if (way == TWay::TrailingSeparator || (way != TWay::Width && !last)) {
            if (way == TWay::Shifted)
                press(kShift);
            press(separator);
        }
    }
    return keys;
}

enum class TPicker { Flat, Date, DateTime };

struct TSetup {
    TPicker Picker;
    bool AutoTab;
    const char* Name;
};

TDateTime At(QDate d, QTime t)
{
    return ToDateTime(QDateTime(d, t, Qt::UTC));
}

// A form with a line edit before the picker: the picker is entered by Tab and left by a click on the edit.
struct PickerTypingForm : ::testing::Test {
    const LocaleScope locale{QLocale::C, QLocale::AnyTerritory};
    QWidget form;
    QLineEdit* before = nullptr;
    void SetUp() override
    {
        form.resize(500, 200);
        before = new QLineEdit(&form);
        before->setGeometry(10, 10, 100, 24);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    TDateTimePicker* Make(const TSetup& s, const QString& format, QDateTime value)
    {
        TDateTimePicker* picker;
        if (s.Picker == TPicker::Flat) {
            picker = new TVxgDateTimePicker(&form);
            picker->SetFormat(format);
            picker->SetDateTimeValue(value);
        } else {
            auto* p = new TVxDateTimePicker(&form);
            p->SetVxKind(s.Picker == TPicker::Date ? TVxDateTimeKind::dkDate : TVxDateTimeKind::dkDateTime);
            p->SetFormat(format);
            p->SetTimeFormat(QStringLiteral("HH:mm:ss"));
            p->SetAutoTab(s.AutoTab);
            p->SetDateTime(At(value.date(), value.time()));
            picker = p;
        }
        picker->setGeometry(10, 50, 300, 24);
        picker->show();
        // The platform leaves no window active once a calendar pop-up went with its picker.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker->hasFocus(); }, 5000));
        return picker;
    }
    void Type(const QString& keys)
    {
        Qt::KeyboardModifiers mods;
        for (const QChar k : keys) {
            if (k == kShift)
                mods = Qt::ShiftModifier;
            else if (k == kNext || k == kBack)
                QTest::keyClick(form.windowHandle(), k == kNext ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
            else
                QTest::keyClick(form.windowHandle(), k.toLatin1(), std::exchange(mods, Qt::NoModifier));
        }
    }
};

QTime TimeShown(TDateTimePicker* picker)
{
    auto* vx = qobject_cast<TVxDateTimePicker*>(picker);
    return vx && vx->TimePicker() ? vx->TimePicker()->time() : picker->time();
}

// Each picker on its own: thousands of typed dates each, they run side by side.
struct EachPickerTyping : PickerTypingForm, ::testing::WithParamInterface<TSetup> {};

TEST_P(EachPickerTyping, TheDateTypedIsTheDateShown)
{
    const TSetup& s = GetParam();
    const char* const formats[] = {"dd.MM.yyyy", "d MMM yyyy", "MM/dd/yyyy", "M/d/yyyy", "MMM d yyyy", "yyyy-MM-dd"};
    // Day, month, year, typed over a day of a common year's 30-day month.
    const std::array<int, 3> targets[] = {{28, 2, 2024}, {29, 2, 2024}, {29, 2, 2023}, {31, 7, 2023},
                                          {31, 6, 2023}, {5, 3, 2024},  {1, 1, 2024}};
    const QDateTime start(QDate(2023, 6, 15), QTime(14, 25, 36));
    for (const char* f : formats) {
        const QString format = QString::fromLatin1(f);
        const TTypingModel model(format, start.date(), s.Picker == TPicker::DateTime, s.AutoTab);
        QString natural;
        for (const TField& field : model.Fields)
            natural += field.Kind;
        // In the format's order; the year first; the day and then the month, the year left as it was.
        const QString orders[] = {natural, QLatin1Char('y') + QString(natural).remove(QLatin1Char('y')),
                                  QStringLiteral("dM")};
        for (const QString& order : orders)
            for (const auto& target : targets)
                for (const TWay way : {TWay::Width, TWay::Separator, TWay::Shifted, TWay::OneDigit,
                                       TWay::TrailingSeparator, TWay::CtrlRight}) {
                    const QString keys = KeysFor(model, order, target, way);
                    TTypingModel expected = model;
                    for (const QChar k : keys)
                        expected.Key(k);
                    const QDate date = expected.Date();
                    SCOPED_TRACE(testing::Message() << s.Name << ", " << f << ", typed \"" << keys.toStdString()
                                                    << "\"");
                    const std::unique_ptr<TDateTimePicker> picker(Make(s, format, start));
                    Type(keys);
                    EXPECT_TRUE(picker->isAncestorOf(QApplication::focusWidget()) ||
                                QApplication::focusWidget() == picker.get())
                        << "the typing left the picker";
                    QTest::mouseClick(before, Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 5000));
                    EXPECT_EQ(picker->date(), date);
                    EXPECT_EQ(picker->text(), picker->locale().toString(date, format));
                    EXPECT_EQ(TimeShown(picker.get()), start.time());
                }
    }
}

INSTANTIATE_TEST_SUITE_P(EachPicker, EachPickerTyping,
                         ::testing::Values(TSetup{TPicker::Flat, false, "flat"}, TSetup{TPicker::Date, false, "date"},
                                           TSetup{TPicker::Date, true, "dateAutoTab"},
                                           TSetup{TPicker::DateTime, false, "dateTime"},
                                           TSetup{TPicker::DateTime, true, "dateTimeAutoTab"}),
                         [](const ::testing::TestParamInfo<TSetup>& info) { return std::string(info.param.Name); });

// The digits of a field count in a row: one typed before the picker was left counted with the next once it was
// entered again, and AutoTab moved on after that one digit ("1", away and back, "2807" gave 02.08.0000).
TEST_F(PickerTypingForm, AutoTabCountsTheDigitsTypedInARow)
{
    for (const TPicker kind : {TPicker::Date, TPicker::DateTime}) {
        SCOPED_TRACE(kind == TPicker::Date ? "date" : "date-time");
        const std::unique_ptr<TDateTimePicker> picker(
            Make({kind, true, ""}, QStringLiteral("dd.MM.yyyy"), QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36))));
        Type(QStringLiteral("1"));
        QTest::mouseClick(before, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 5000));
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->hasFocus(); }, 5000));
        ASSERT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
        Type(QStringLiteral("2807"));
        EXPECT_EQ(picker->date(), QDate(2023, 7, 28));
        EXPECT_EQ(picker->currentSection(), QDateTimeEdit::YearSection);
    }
}

// The centre of a day of the open calendar's month.
QPoint DayCell(TMonthCalendar* calendar, int day)
{
    auto* days = calendar->findChild<QTableView*>();
    const QAbstractItemModel* model = days->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            if (i.data().toString() == QString::number(day))
                return days->visualRect(i).center();
        }
    return {};
}

// A day typed and then replaced by a day picked in the calendar stays replaced: the day typed came back with the next
// digit typed in the month or the year, whenever it was later than the day picked. The pick ends the typing too:
// Ctrl+Right after it was spent as if it came right after the day's two digits.
TEST_F(PickerTypingForm, ADayPickedInTheCalendarReplacesTheDayTyped)
{
    const TSetup setups[] = {{TPicker::Flat, false, "flat date picker"},
                             {TPicker::Date, true, "date picker, AutoTab"},
                             {TPicker::DateTime, true, "date-time picker, AutoTab"}};
    for (const TSetup& s : setups)
        for (const char* typed : {"31", "29"}) {   // cut to the 30 days of June, and kept whole
            SCOPED_TRACE(testing::Message() << s.Name << ", typed " << typed);
            const std::unique_ptr<TDateTimePicker> picker(
                Make(s, QStringLiteral("dd.MM.yyyy"), QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36))));
            Type(QString::fromLatin1(typed));
            QStyleOptionComboBox button;
            button.initFrom(picker.get());
            button.editable = true;
            button.subControls = QStyle::SC_All;
            QTest::mouseClick(picker.get(), Qt::LeftButton, {},
                              picker->style()
                                  ->subControlRect(QStyle::CC_ComboBox, &button, QStyle::SC_ComboBoxArrow, picker.get())
                                  .center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->DroppedDown(); }, 5000));
            const QPoint day = DayCell(picker->Calendar(), 20);
            ASSERT_FALSE(day.isNull());
            QTest::mouseClick(picker->Calendar()->findChild<QTableView*>()->viewport(), Qt::LeftButton, {}, day);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown() && picker->hasFocus(); }, 5000));
            ASSERT_EQ(picker->date(), QDate(2023, 6, 20)) << picker->date().toString().toStdString();
            ASSERT_EQ(picker->currentSection(), QDateTimeEdit::MonthSection);
            // The month selected again from the year, then typed, and the year.
            Type(QStringLiteral("><072024"));
            EXPECT_EQ(picker->date(), QDate(2024, 7, 20)) << picker->date().toString().toStdString();
        }
}

} // namespace

// A year typed short into a four-digit year is read in the fifty years either side of this one, as dates written
// with two-digit years are; the digits were dropped and the year shown before came back.
TEST_F(PickerTypingForm, AShortYearIsReadNearThisYear)
{
    const int now = QDate::currentDate().year();
    const int century = now - now % 100;
    for (const int typed : {5, 24, 99, now % 100, (now + 50) % 100, (now + 51) % 100}) {
        int expected = century + typed;
        if (expected >= now + 50)
            expected -= 100;
        else if (expected < now - 50)
            expected += 100;
        for (const TPicker kind : {TPicker::Flat, TPicker::Date, TPicker::DateTime}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", typed " << typed);
            const std::unique_ptr<TDateTimePicker> picker(
                Make({kind, false, ""}, QStringLiteral("dd.MM.yyyy"), QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36))));
            Type(QStringLiteral(">>") + QString::number(typed));
            QTest::mouseClick(before, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 5000));
            EXPECT_EQ(picker->date(), QDate(expected, 6, 15));
        }
    }
}

// A year typed short is read near this one in every field order, with AutoTab on and off, however the picker is left
// or Enter takes it; a year typed in full stays as typed, and a day the year read cannot hold becomes the month's
// last.
TEST_F(PickerTypingForm, AShortYearIsReadNearThisYearWhereverTheYearStands)
{
    enum class TEnd { Click, Enter, Tab };
    struct TCase {
        const char* Format;
        const char* ToYear;   // the keys from the first field to the year
        QDate Start;
        const char* Typed;
    };
    const TCase cases[] = {
        {"dd.MM.yyyy", ">>", QDate(2023, 6, 15), "24"},
        {"yyyy-MM-dd", "", QDate(2023, 6, 15), "24"},
        {"d MMM yyyy", ">>", QDate(2023, 6, 15), "24"},
        {"MM/dd/yyyy", ">>", QDate(2023, 6, 15), "7"},
        {"dd.MM.yyyy", ">>", QDate(2024, 2, 29), "23"},
        {"dd.MM.yyyy", ">>", QDate(2024, 2, 29), "00"},
        {"dd.MM.yyyy", ">>", QDate(2024, 2, 29), "0"},
        {"yyyy-MM-dd", "", QDate(2024, 2, 29), "23"},
        {"dd.MM.yyyy", ">>", QDate(2023, 6, 15), "2024"},
        {"dd.MM.yyyy", ">>", QDate(2023, 6, 15), "20"},
        // A two-digit year field reads its digits in the same window as a four-digit one.
        {"d/M/yy", ">>", QDate(2023, 6, 15), "76"},
        {"dd.MM.yyyy", ">>", QDate(2023, 6, 15), "76"},
        {"yy-MM-dd", "", QDate(2023, 6, 15), "76"},
    };
    const TSetup setups[] = {{TPicker::Flat, false, "flat picker"},
                             {TPicker::Date, false, "date picker"},
                             {TPicker::Date, true, "date picker, AutoTab"},
                             {TPicker::DateTime, false, "date-time picker"},
                             {TPicker::DateTime, true, "date-time picker, AutoTab"}};
    for (const TCase& c : cases) {
        const QString typed = QString::fromLatin1(c.Typed);
        // The one rule: one or two digits are read in the fifty years either side of this one.
        const int year = typed.size() > 2 ? typed.toInt() : YearNearToday(typed.toInt());
        const QDate expected(year, c.Start.month(), std::min(c.Start.day(), QDate(year, c.Start.month(), 1).daysInMonth()));
        for (const TSetup& s : setups)
            for (const TEnd end : {TEnd::Click, TEnd::Enter, TEnd::Tab}) {
                SCOPED_TRACE(testing::Message() << s.Name << ", " << c.Format << " from " << c.Start.toString(Qt::ISODate).toStdString()
                                                << ", typed " << c.Typed << ", end " << int(end));
                const std::unique_ptr<TDateTimePicker> picker(
                    Make(s, QString::fromLatin1(c.Format), QDateTime(c.Start, QTime(14, 25, 36))));
                Type(QString::fromLatin1(c.ToYear) + typed);
                if (end == TEnd::Click) {
                    QTest::mouseClick(before, Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 5000));
                } else if (end == TEnd::Enter) {
                    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
                } else {
                    // Tab walks on to the next field when the year is not the last, and the click leaves.
                    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
                    QTest::mouseClick(before, Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 5000));
                }
                EXPECT_EQ(picker->date(), expected);
            }
    }
}

// A year typed short is read before every step and every click, as Enter reads it: Up and the wheel step the year
// read, a click on the day field keeps it.
TEST_F(PickerTypingForm, AShortYearIsReadBeforeAStepOrAClick)
{
    enum class TNext { Up, Wheel, ClickDay };
    const int year = YearNearToday(26);
    for (const TPicker kind : {TPicker::Flat, TPicker::Date, TPicker::DateTime})
        for (const TNext next : {TNext::Up, TNext::Wheel, TNext::ClickDay}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", next " << int(next));
            const std::unique_ptr<TDateTimePicker> picker(
                Make({kind, false, ""}, QStringLiteral("dd.MM.yyyy"), QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36))));
            Type(QStringLiteral(">>26"));
            ASSERT_EQ(picker->currentSection(), QDateTimeEdit::YearSection);
            switch (next) {
            case TNext::Up: QTest::keyClick(form.windowHandle(), Qt::Key_Up); break;
            case TNext::Wheel: {
                const QPoint at = picker->rect().center();
                QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(picker.get(), &wheel);
                break;
            }
            case TNext::ClickDay:
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  picker->Edit()->mapTo(&form, QPoint(6, picker->Edit()->height() / 2)));
                break;
            }
            QTest::mouseClick(before, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 5000));
            EXPECT_EQ(picker->date(), QDate(next == TNext::ClickDay ? year : year + 1, 6, 15));
        }
}
