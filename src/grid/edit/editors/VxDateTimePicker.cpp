/*
 * Adds automatic moving between fields to the flat picker, and joins a date picker and a time
 * picker into one control. KeyPress counts a typed digit and notes the old value, the base takes
 * the digit, and a queued CheckAutoTab then compares and moves on. In the combined kind the outer
 * picker supplies the date and the embedded one the time, and DateTime puts them together. The
 * setters write the outer value first, because LayoutTimePicker copies it into the time part; the
 * same method deletes that part for the other kinds.
 */
#include "grid/edit/editors/VxDateTimePicker.h"
#include "grid/model/GridFilter.h"
#include "grid/foundation/ThemeBinding.h"
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

namespace {
// Takes the clock reading over unchanged from UTC to local time, and FromQt takes it back, so
// 14:30 is handed on as 14:30 and not shifted by the zone's offset.
QDateTime ToQt(TDateTime v)
{
    const QDateTime utc = FromDateTime(v);
    return QDateTime(utc.date(), utc.time());
}

TDateTime FromQt(const QDateTime& v)
{
    return ToDateTime(QDateTime(v.date(), v.time(), Qt::UTC));
}
} // namespace

// ---------------------------------------------------------------- TCustomDateTimePicker

TCustomDateTimePicker::TCustomDateTimePicker(QWidget* AOwner) : TFlatDateTimePicker(AOwner, true) {}

TDateTime TCustomDateTimePicker::PickerDateTime() const
{
    return FromQt(DateTimeValue());
}

void TCustomDateTimePicker::SetPickerDateTime(TDateTime value)
{
    SetDateTimeValue(ToQt(value));
}

void TCustomDateTimePicker::KeyPress(QChar& Key)
{
    if (!(Key >= QLatin1Char('0') && Key <= QLatin1Char('9') && FAutoTab)) {
        TFlatDateTimePicker::KeyPress(Key);
        return;
    }
    const int section = currentSectionIndex();
    FTypedDigits = section == FTypedSection ? FTypedDigits + 1 : 1;
    FTypedSection = section;
    // Noted before the base takes the digit, so that CheckAutoTab can tell whether it changed the
    // time.
    if (Kind() == TDateTimeKind::dtkTime) {
        const QTime t = time();
        Fh = std::uint16_t(t.hour());
        Fm = std::uint16_t(t.minute());
        Fs = std::uint16_t(t.second());
        Fms = std::uint16_t(t.msec());
    }
    TFlatDateTimePicker::KeyPress(Key);
    // Once the digit has been taken, as a posted message would be.
    QMetaObject::invokeMethod(this, [this] { CheckAutoTab(); }, Qt::QueuedConnection);
}

void TCustomDateTimePicker::CheckAutoTab()
{
    if (Kind() != TDateTimeKind::dtkTime || !FieldCompleted())
        return;
    const QTime t = time();
    if (t.hour() != Fh || t.minute() != Fm || t.second() != Fs)
        NextField();
}

// Forgets the field once it is full or has been left, so the next digit counts as the first again.
// With yyyy the year is full at the fourth digit; a day is full at the second, so a single 7 keeps
// the field open.
bool TCustomDateTimePicker::FieldCompleted()
{
    const bool stayed = FTypedSection >= 0 && currentSectionIndex() == FTypedSection;
    const QDateTimeEdit::Section field = stayed ? sectionAt(FTypedSection) : QDateTimeEdit::NoSection;
    const int width = field == QDateTimeEdit::YearSection && displayFormat().contains(QLatin1String("yyyy")) ? 4
                      : field == QDateTimeEdit::MSecSection                                                 ? 3
                                                                                                            : 2;
    const bool full = stayed && FTypedDigits >= width;
    if (!stayed || full)
        FTypedSection = -1;
    return full;
}

// The digits of a field count in a row: another key or the focus coming back starts the count again. A digit typed
// before the picker was left counted with the next one, which moved on after one digit.
bool TCustomDateTimePicker::event(QEvent* e)
{
    const auto* key = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr;
    if (e->type() == QEvent::FocusIn ||
        (key && !ModifierKey(key->key()) && !(key->text().size() == 1 && key->text().front().isDigit())))
        FTypedSection = -1;
    return TFlatDateTimePicker::event(e);
}

void TCustomDateTimePicker::NextField()
{
    const int next = currentSectionIndex() + 1;
    if (next >= sectionCount())
        return;
    SelectField(next);
    FieldMovedOn();
}

// ---------------------------------------------------------------- TVxDateTimePicker

TVxDateTimePicker::TVxDateTimePicker(QWidget* AOwner) : TCustomDateTimePicker(AOwner)
{
    FLabel = new TControlLabel(this);
    FLabel->OnClick = [this](QObject*) {
        if (OnLabelClick)
            OnLabelClick(this);
    };
    FLabel->OnDblClick = [this](QObject*) {
        if (OnLabelDblClick)
            OnLabelDblClick(this);
    };
    SetBorderStyle(TBorderStyle::bsSingle);
    SetCtl3D(true);
    SetMetroStyle(false);
    SetVxKind(TVxDateTimeKind::dkDateTime);
}

TVxDateTimePicker::~TVxDateTimePicker() = default;

void TVxDateTimePicker::SetVxKind(TVxDateTimeKind value)
{
    if (value == FKind)
        return;
    FKind = value;
    // Date and time also runs as a date picker here; its time is shown by the embedded part.
    SetKind(value == TVxDateTimeKind::dkTime ? TDateTimeKind::dtkTime : TDateTimeKind::dtkDate);
    if (value == TVxDateTimeKind::dkDateTime)
        CreateTimePicker();
    LayoutTimePicker();
}

void TVxDateTimePicker::CreateTimePicker()
{
    if (FTimePicker || FKind != TVxDateTimeKind::dkDateTime)
        return;
    auto* t = new TCustomDateTimePicker(this);
    t->resize(90, 17);
    t->hide();
    t->setEnabled(isEnabled());
    t->SetKind(TDateTimeKind::dtkTime);
    t->SetAutoTab(AutoTab());
    t->OnChange = [this](QObject*) {
        // Names the base Change, so the override in this class, which sets the time part's enabled
        // state and clears FIgnoreTimePickerCheck, does not run for edits of the time.
        TCustomDateTimePicker::Change();
        if (OnTimeChange)
            OnTimeChange(this);
    };
    t->OnClick = [this](QObject*) {
        if (OnClick)
            OnClick(this);
    };
    t->OnKeyDown = [this](QObject*, std::uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); };
    t->OnKeyPress = [this](QObject* Sender, QChar& Key) { TimePickerKeyPress(Sender, Key); };
    JoinPart(*t);
    FTimePicker = t;
}

void TVxDateTimePicker::LayoutTimePicker()
{
    if (!FTimePicker)
        return;
    TCustomDateTimePicker* t = FTimePicker;
    t->SetColor(Color());
    t->setEnabled(isEnabled() && Checked());
    const bool visible = FKind == TVxDateTimeKind::dkDateTime;
    if (!visible) {
        // FTimePicker is a QPointer and becomes null through this delete, so the other methods see
        // that the part is gone.
        delete t;
        return;
    }
    // The time part is loaded from the outer value on each layout, so a new time has to be in that
    // value beforehand, as SetTime arranges.
    t->SetPickerDateTime(PickerDateTime());
    t->SetFormat(FTimeFormat);
    t->setFont(font());
    // Format and font are set before this, as the width follows the text shown. A text 60 pixels
    // wide gives a = 91; in a picker 200 wide without a theme the part starts at 200 - 91 - 21 =
    // 88 and leaves 21 pixels free at the right.
    const int a = QFontMetrics(font()).horizontalAdvance(t->text().left(255)) + 31;
    const int W = width(), H = height();
    if (VxXPVS().ThemedDrawing())
        t->setGeometry(MetroPaintingActive() ? QRect(W - a - 21, 1, a, H - 2) : QRect(W - a - 34, 1, a, H - 2));
    else
        t->setGeometry(W - a - 21, 2, a, H - 4);
    t->show();
}

void TVxDateTimePicker::SetTimeFormat(const QString& value)
{
    if (FTimePicker)
        FTimePicker->SetFormat(value);
    if (FKind == TVxDateTimeKind::dkTime)
        SetFormat(value);
    FTimeFormat = value;
    LayoutTimePicker();
}

void TVxDateTimePicker::SetAutoTab(bool value)
{
    TCustomDateTimePicker::SetAutoTab(value);
    if (FTimePicker)
        FTimePicker->SetAutoTab(value);
}

void TVxDateTimePicker::SetBorderStyle(TBorderStyle value)
{
    TCustomDateTimePicker::SetBorderStyle(value);
    LayoutTimePicker();
}

void TVxDateTimePicker::SetColor(TColor value)
{
    TCustomDateTimePicker::SetColor(value);
    LayoutTimePicker();
}

void TVxDateTimePicker::SetLabelFont(const TFont& value)
{
    if (!ParentFont())
        FLabel->SetFont(value);
}

void TVxDateTimePicker::EnableTimePart()
{
    if (ShowCheckbox() && FTimePicker)
        FTimePicker->setEnabled(isEnabled() && Checked());
}

TDateTime TVxDateTimePicker::DateTime() const
{
    if (!FTimePicker)
        return PickerDateTime();
    // The time part's time counts.
    const TDateTime own = PickerDateTime();
    const TDateTime t = FTimePicker->PickerDateTime();
    // Whole days come from the outer picker, the fraction from the time part: 45000.25 and
    // 45002.75 give 45000.75.
    return std::floor(own) + (t - std::floor(t));
}

// Milliseconds are dropped: 12:00:00.500 on day 45000 is stored as 45000.5.
void TVxDateTimePicker::SetDateTime(TDateTime value)
{
    const QTime t = FromDateTime(value).time();
    const TDateTime time = QTime(t.hour(), t.minute(), t.second()).msecsSinceStartOfDay() / 86400000.0;
    const TDateTime v = std::trunc(value) + time;
    SetPickerDateTime(v);
    if (ShowCheckbox() && FTimePicker) {
        EnableTimePart();
        // When the part is enabled, the next Change leaves that state alone and clears the flag,
        // so the exception holds once.
        FIgnoreTimePickerCheck = FTimePicker->isEnabled();
    }
    CreateTimePicker();
    if (FTimePicker)
        FTimePicker->SetPickerDateTime(v);
}

TDateTime TVxDateTimePicker::Date() const
{
    return std::floor(PickerDateTime());
}

void TVxDateTimePicker::SetDate(TDateTime value)
{
    const TDateTime now = PickerDateTime();
    SetDateTime(std::trunc(value) + (now - std::floor(now)));
}

TDateTime TVxDateTimePicker::Time() const
{
    const TDateTime v =
        FTimePicker && FKind == TVxDateTimeKind::dkDateTime ? FTimePicker->PickerDateTime() : PickerDateTime();
    return v - std::floor(v);
}

// Only the fraction of value counts, and the day stays. LayoutTimePicker then carries the new time
// to the embedded part.
void TVxDateTimePicker::SetTime(TDateTime value)
{
    const TDateTime own = PickerDateTime();
    SetPickerDateTime(std::floor(own) + (value - std::floor(value)));
    LayoutTimePicker();
}

void TVxDateTimePicker::KeyPress(QChar& Key)
{
    if (Key >= QLatin1Char('0') && Key <= QLatin1Char('9') && AutoTab()) {
        // Noted before the digit is taken, for CheckAutoTab to compare. Fm is the month here; the
        // base class has its own private Fm for the minutes.
        const QDate d = date();
        Fy = std::uint16_t(d.year());
        Fm = std::uint16_t(d.month());
        Fd = std::uint16_t(d.day());
    }
    TCustomDateTimePicker::KeyPress(Key);
}

void TVxDateTimePicker::CheckAutoTab()
{
    if (FKind == TVxDateTimeKind::dkTime) {
        TCustomDateTimePicker::CheckAutoTab();
        return;
    }
    if (!FieldCompleted())
        return;
    const QDate d = date();
    const bool dc = d.day() != Fd, mc = d.month() != Fm, yc = d.year() != Fy;
    const QString format = Format();
    if (!format.isEmpty()) {
        // The format's last letter tells which field ends the date. For dd.MM.yyyy a changed year
        // calls EnterPartAfter and a changed day NextField; for yyyy-MM-dd a changed day calls
        // EnterPartAfter.
        const QChar c = format.back();
        if ((dc && c.toLower() == QLatin1Char('d')) || (mc && c.toLower() == QLatin1Char('m')) ||
            (yc && c.toLower() == QLatin1Char('y')))
            EnterPartAfter();
        else if (dc || mc || yc)
            NextField();
    } else if (dc || mc) {
        // Without a format the year is taken as the last field.
        NextField();
    } else if (yc) {
        EnterPartAfter();
    }
}

void TVxDateTimePicker::Change()
{
    TCustomDateTimePicker::Change();
    if (ShowCheckbox() && !FIgnoreTimePickerCheck)
        EnableTimePart();
    FIgnoreTimePickerCheck = false;
}

void TVxDateTimePicker::TimePickerKeyPress(QObject*, QChar&) {}

void TVxDateTimePicker::changeEvent(QEvent* e)
{
    TCustomDateTimePicker::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && FTimePicker)
        FTimePicker->setEnabled(isEnabled());
}

void TVxDateTimePicker::resizeEvent(QResizeEvent* e)
{
    TCustomDateTimePicker::resizeEvent(e);
    LayoutTimePicker();
}

void TVxDateTimePicker::paintEvent(QPaintEvent* e)
{
    TCustomDateTimePicker::paintEvent(e);
    if (FFirstRun) {
        // Cleared first, so that a repaint caused by the layout does not start another. The layout
        // reads font, theme and metro style, which may have changed since construction.
        FFirstRun = false;
        LayoutTimePicker();
    }
}
