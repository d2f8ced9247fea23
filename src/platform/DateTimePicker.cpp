#include "platform/DateTimePicker.h"
#include "platform/LocaleFormats.h"
#include "platform/MaskEdit.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

TMonthCalendar::TMonthCalendar(QWidget* AOwner) : QCalendarWidget(AOwner)
{
    FToday = new QToolButton(this);
    FToday->setAutoRaise(true);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addWidget(FToday);
    connect(FToday, &QToolButton::clicked, this, [this] {
        const QDate today = QDate::currentDate();
        setSelectedDate(today);
        emit clicked(today);
    });
    FDays = findChild<QTableView*>();
    MarkToday();
    // Tab takes the keyboard from the days to the month and year buttons: Escape there cancels all the same.
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);
}

bool TMonthCalendar::eventFilter(QObject* Watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && Watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // A menu of its own (the month menu) is a pop-up above the calendar's: its Escape closes that menu only.
        if (static_cast<QWidget*>(Watched)->window() != window())
            return QCalendarWidget::eventFilter(Watched, e);
        if (key->key() == Qt::Key_Escape) {
            FCancelled = true;
            // A part that takes Escape for itself (the year being typed) would leave the calendar open.
            if (QWidget* popup = window(); popup != this && popup->windowType() == Qt::Popup) {
                popup->close();
                return true;
            }
        } else if (Watched == FDays && key->key() == Qt::Key_Space && mods == Qt::NoModifier) {
            // Space picks the day as Return does.
            emit activated(selectedDate());
            return true;
        } else if (Watched == FDays && OnTyped && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                   (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                    (key->text().size() == 1 && key->text().front().isPrint())) &&
                   OnTyped(const_cast<QKeyEvent*>(key))) {
            return true;
        }
    }
    return QCalendarWidget::eventFilter(Watched, e);
}

bool TMonthCalendar::ShowToday() const
{
    return FToday && !FToday->isHidden();
}

void TMonthCalendar::SetShowToday(bool value)
{
    if (FToday)
        FToday->setVisible(value);
}

void TMonthCalendar::SetShowTodayCircle(bool value)
{
    FTodayCircle = value;
    MarkToday();
}

void TMonthCalendar::MarkToday()
{
    if (FMarked.isValid())
        setDateTextFormat(FMarked, QTextCharFormat());
    FMarked = FTodayCircle ? QDate::currentDate() : QDate();
    if (!FMarked.isValid())
        return;
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setFontUnderline(true);
    setDateTextFormat(FMarked, mark);
}

void TMonthCalendar::showEvent(QShowEvent* e)
{
    MarkToday();   // the day may have changed since
    if (FToday)
        FToday->setText(tr("Today: %1").arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    QCalendarWidget::showEvent(e);
    FCancelled = false;
    // The pop-up hands the keyboard to its focus widget, and the picker's disabling between edits took it away.
    if (FDays)
        FDays->setFocus(Qt::PopupFocusReason);
}

void TMonthCalendar::hideEvent(QHideEvent* e)
{
    QCalendarWidget::hideEvent(e);
    if (OnHidden)
        OnHidden(FCancelled);
}

TDateTimePicker::TDateTimePicker(QWidget* AOwner) : QDateTimeEdit(AOwner)
{
    setCalendarPopup(true);
    MakeCalendar();
    setDateTime(QDateTime::currentDateTime());
    ApplyFormat();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // The open calendar shows a date typed into the field, so that Return takes it.
        if (DroppedDown())
            calendarWidget()->setSelectedDate(date());
        Change();
    });
    lineEdit()->installEventFilter(this);
}

void TDateTimePicker::MakeCalendar()
{
    FCalendar = new TMonthCalendar;
    setCalendarWidget(FCalendar);
    // However it closed, the picked day or the date it had before is the picker's value by the close-up; the arrows
    // move the value with the day, so Escape sets back the date of the drop-down.
    FCalendar->OnHidden = [this](bool Cancelled) {
        if (Cancelled)
            CalendarCancelled();
        FDropDate = QDate();
        if (OnCloseUp)
            OnCloseUp(this);
    };
    // Typed with the calendar open, a date goes into the text field as with it closed; the calendar's own date
    // typing read a date typed in part as its earliest day.
    FCalendar->OnTyped = [this](QKeyEvent* Key) {
        QKeyEvent copy(QEvent::KeyPress, Key->key(), Key->modifiers(), Key->text(), Key->isAutoRepeat(), Key->count());
        QCoreApplication::sendEvent(this, &copy);
        return true;
    };
    for (auto picked : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(FCalendar, picked, this, &TDateTimePicker::DayPicked);
}

QToolButton* TMonthCalendar::TodayButton() const
{
    return FToday;
}

QCheckBox* TDateTimePicker::CheckBox() const
{
    return FCheckBox;
}

TMonthCalendar* TDateTimePicker::Calendar()
{
    if (!FCalendar)
        MakeCalendar();
    return FCalendar;
}

TDateTimePicker::~TDateTimePicker()
{
    // The calendar goes after this control's handlers.
    if (FCalendar) {
        FCalendar->OnHidden = nullptr;
        FCalendar->OnTyped = nullptr;
    }
}

void TDateTimePicker::SetKind(TDateTimeKind value)
{
    FKind = value;
    ApplyFormat();
}

void TDateTimePicker::SetFormat(const QString& value)
{
    FFormat = value;
    ApplyFormat();
}

void TDateTimePicker::ApplyFormat()
{
    const bool date = FKind == TDateTimeKind::dtkDate;
    const QDateTime keep = dateTime();
    // Qt pins the date range to the date shown while the format shows no date: the range comes back with the date,
    // so that a picker that showed a time (the grid's one picker for both) opens on any date again.
    if (displayedSections() & DateSections_Mask)
        FDateRange = {minimumDate(), maximumDate()};
    setDisplayFormat(!FFormat.isEmpty() ? FFormat : date ? ShortDateFormat() : LongTimeFormat());
    if (displayedSections() & DateSections_Mask)
        setDateRange(FDateRange.first, FDateRange.second);
    setCalendarPopup(date);
    setDateTime(keep);
    KindApplied();
}

void TDateTimePicker::SetDateTimeValue(const QDateTime& value)
{
    setDateTime(value);
}

void TDateTimePicker::SetShowCheckbox(bool value)
{
    if (value == ShowCheckbox())
        return;
    if (value) {
        FCheckBox = new QCheckBox(this);
        FCheckBox->setChecked(true);
        FCheckBox->setFocusPolicy(Qt::NoFocus);
        connect(FCheckBox, &QCheckBox::toggled, this, [this](bool on) {
            lineEdit()->setEnabled(on);
            Change();
        });
        FCheckBox->show();
    } else {
        delete FCheckBox.data();
        lineEdit()->setEnabled(true);
    }
    PlaceCheckBox();
}

bool TDateTimePicker::Checked() const
{
    return !FCheckBox || FCheckBox->isChecked();
}

void TDateTimePicker::SetChecked(bool value)
{
    if (FCheckBox)
        FCheckBox->setChecked(value);
}

void TDateTimePicker::PlaceCheckBox()
{
    if (!FCheckBox) {
        lineEdit()->setTextMargins(0, 0, 0, 0);
        return;
    }
    const QSize box = FCheckBox->sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    FCheckBox->setGeometry(frame + 1, (height() - box.height()) / 2, box.width(), box.height());
    lineEdit()->setTextMargins(box.width() + 2, 0, 0, 0);
}

bool TDateTimePicker::DroppedDown() const
{
    // A picker that shows no date has no calendar.
    const QCalendarWidget* calendar = calendarWidget();
    return calendar && calendar->isVisible();
}

void TDateTimePicker::DropDown()
{
    if (!calendarPopup() || DroppedDown())
        return;
    // A press on the drop-down button, found as the control finds it.
    QStyleOptionComboBox button;
    button.initFrom(this);
    button.editable = true;
    button.subControls = QStyle::SC_All;
    const QPoint at = style()->subControlRect(QStyle::CC_ComboBox, &button, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Press(&press);
}

void TDateTimePicker::SetColor(TColor value)
{
    FColor = value;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(value));
    setPalette(p);
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

void TDateTimePicker::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TDateTimePicker::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TDateTimePicker::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TDateTimePicker::DoExit()
{
    if (OnExit)
        OnExit(this);
}

namespace {

// A key that types into the field, or only adds a modifier to the next one: the year being typed goes on.
bool TypesOn(const QKeyEvent& Key)
{
    switch (Key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return Key.text().size() == 1 && Key.text().front().isPrint() &&
               !(Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
}

} // namespace

void TDateTimePicker::keyPressEvent(QKeyEvent* e)
{
    // Every other key ends or steps what was typed: the year is read first, as Enter reads it.
    if (!TypesOn(*e))
        ReadShortYear();
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key != 0) {
        KeyDown(key, ShiftStateFromQt(e->modifiers(), QApplication::mouseButtons()));
        if (key == 0)
            return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (calendarPopup() && ((e->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
                            (e->key() == Qt::Key_Down && mods == Qt::AltModifier))) {
        DropDown();
        return;
    }
    QChar ch = ToolkitCharOf(e);
    if (!ch.isNull()) {
        KeyPress(ch);
        if (ch.isNull())
            return;
    }
    if (TypePeriod(*e))
        return;
    const bool removes =
        e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut);
    const QString before = text();
    const Section field = currentSection();
    QDateTimeEdit::keyPressEvent(e);
    // A field is never left empty: a key that would empty one takes nothing away, as the field is retyped over.
    if (removes && HasEmptyField()) {
        lineEdit()->setText(before);
        setSelectedSection(field);
    }
}

// The period field takes the locale's words typed, letter by letter, in either case: the edit took the first letter
// alone, and where both words begin alike ("오전", "오후") the afternoon's was never reached. A letter that leads to
// neither word starts the word again; one that leads to no word is refused.
bool TDateTimePicker::TypePeriod(const QKeyEvent& Key)
{
    const QString typed = Key.text();
    if (currentSection() != AmPmSection || typed.size() != 1 || !typed.front().isLetter() ||
        (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        FPeriodTyped.clear();
        return false;
    }
    const QString am = locale().amText(), pm = locale().pmText();
    const auto leads = [&](const QString& word) { return word.startsWith(FPeriodTyped, Qt::CaseInsensitive); };
    FPeriodTyped += typed;
    if (!leads(am) && !leads(pm))
        FPeriodTyped = typed;
    if (leads(am) == leads(pm)) {   // both still, or neither
        if (!leads(am))
            FPeriodTyped.clear();
        return true;
    }
    const QTime t = time();
    const int hours = leads(pm) ? (t.hour() < 12 ? 12 : 0) : (t.hour() >= 12 ? -12 : 0);
    FPeriodTyped.clear();
    if (hours != 0 && !isReadOnly())
        setTime(t.addSecs(hours * 3600));
    setSelectedSection(AmPmSection);
    return true;
}

// A field emptied some other way (the whole text cut) takes back the value the picker held when it is left: the
// edit's own correction made an emptied hour 0.
void TDateTimePicker::fixup(QString& input) const
{
    if (HasEmptyField())
        input = textFromDateTime(dateTime());
    else
        QDateTimeEdit::fixup(input);
}

// A year typed with one or two digits into a four-digit year is read as a two-digit year is, near this one, by every
// end and every step: the edit put the year shown before back.
void TDateTimePicker::ReadShortYear()
{
    const QString year = sectionText(YearSection);
    bool digits = false;
    const int typed = year.toInt(&digits);
    // The edit writes a zero typed into the year out to "0000", a year no date has. A two-digit year field is read in
    // the same window: Qt puts its digits in a fixed century.
    const bool fullYear = displayFormat().contains(QLatin1String("yyyy"));
    if (!digits || (fullYear && year.size() > 2 && typed != 0) || (!fullYear && !displayFormat().contains(QLatin1String("yy"))))
        return;
    const QDate d = date();
    const int y = YearNearToday(typed);
    if (y == d.year())
        return;
    setDate(QDate(y, d.month(), std::min(d.day(), QDate(y, d.month(), 1).daysInMonth())));
}

bool TDateTimePicker::HasEmptyField() const
{
    for (int i = 0; i < sectionCount(); ++i)
        if (sectionText(sectionAt(i)).isEmpty())
            return true;
    return false;
}

void TDateTimePicker::focusInEvent(QFocusEvent* e)
{
    if (std::exchange(FWindowAway, false) && e->reason() == Qt::ActiveWindowFocusReason) {
        QCoreApplication::sendEvent(lineEdit(), e);
        QWidget::focusInEvent(e);
        return;
    }
    QDateTimeEdit::focusInEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        DoEnter();
}

void TDateTimePicker::CalendarCancelled()
{
    if (FDropDate.isValid())
        setDate(FDropDate);
}

// Tab walking on from a year typed short reads it as leaving does: the edit put the year shown before back.
bool TDateTimePicker::focusNextPrevChild(bool next)
{
    if (currentSection() == YearSection)
        ReadShortYear();
    return QDateTimeEdit::focusNextPrevChild(next);
}

void TDateTimePicker::focusOutEvent(QFocusEvent* e)
{
    // Another window takes the activation only for a while: the field being typed stays as it stands, unread (the
    // text field's own focus loss corrects it), and the typing goes on in it when the activation comes back.
    FWindowAway = e->reason() == Qt::ActiveWindowFocusReason;
    if (FWindowAway) {
        QWidget::focusOutEvent(e);
        return;
    }
    if (e->reason() != Qt::PopupFocusReason)
        ReadShortYear();
    QDateTimeEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        DoExit();
}

// The menu's Cut and Delete take away as their keys do: a field they would empty is retyped over, at once.
void TDateTimePicker::contextMenuEvent(QContextMenuEvent* e)
{
    const QString before = text();
    const Section field = currentSection();
    const QPointer<TDateTimePicker> self(this);
    QDateTimeEdit::contextMenuEvent(e);
    if (self && HasEmptyField()) {
        lineEdit()->setText(before);
        setSelectedSection(field);
    }
}

void TDateTimePicker::changeEvent(QEvent* e)
{
    // The edit reads what is being typed when its window loses the activation, and the typing would start over.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) {
        QWidget::changeEvent(e);
        return;
    }
    QDateTimeEdit::changeEvent(e);
}

void TDateTimePicker::Press(QMouseEvent* e)
{
    const bool wasDown = DroppedDown();
    if (!wasDown)
        FDropDate = date();
    QDateTimeEdit::mousePressEvent(e);
    if (!wasDown && DroppedDown() && OnDropDown)
        OnDropDown(this);
}

void TDateTimePicker::mousePressEvent(QMouseEvent* e)
{
    ReadShortYear();
    Press(e);
    if (OnClick)
        OnClick(this);
}

// A click into the field moves to another field: the year typed is read first, as by every step.
bool TDateTimePicker::eventFilter(QObject* Watched, QEvent* e)
{
    if (Watched == lineEdit() && e->type() == QEvent::MouseButtonPress) {
        ReadShortYear();
        FPeriodTyped.clear();
    }
    // A click into a field selects it, as a step into it does: with the caret alone in a full field, the digits
    // typed next were refused. A drag's own selection stays.
    if (Watched == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        const bool taken = QDateTimeEdit::eventFilter(Watched, e);
        if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
            setSelectedSection(currentSection());
        return taken;
    }
    // The field would take the pasted characters in at the click and refuse the whole: a time pasted is the time.
    if (Watched == lineEdit() && e->type() == QEvent::MouseButtonRelease && FKind == TDateTimeKind::dtkTime &&
        static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
        if (const QTime t = PastedTime(QGuiApplication::clipboard()->text(QClipboard::Selection));
            t.isValid() && !isReadOnly() && isEnabled())
            setTime(t);
        return true;
    }
    return QDateTimeEdit::eventFilter(Watched, e);
}

void TDateTimePicker::wheelEvent(QWheelEvent* e)
{
    ReadShortYear();
    QDateTimeEdit::wheelEvent(e);
}

void TDateTimePicker::resizeEvent(QResizeEvent* e)
{
    QDateTimeEdit::resizeEvent(e);
    PlaceCheckBox();
}
