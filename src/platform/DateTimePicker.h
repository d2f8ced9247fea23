#pragma once
// The toolkit's date-time picker over QDateTimeEdit: a date with a drop-down month calendar (whose footer
// shows and picks today) or a time with up/down stepping, an optional check box inside at the left that
// switches the value off, and the toolkit's key, change and drop-down events.
#include "platform/CustomControl.h"
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QPointer>
#include <utility>

class QCheckBox;
class QToolButton;

enum class TDateTimeKind { dtkDate, dtkTime };

// The month calendar of the picker's drop-down, with a "Today" footer.
class TMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TMonthCalendar(QWidget* AOwner = nullptr);
    bool ShowToday() const;
    void SetShowToday(bool value);
    // Today's day stands out among the days.
    bool ShowTodayCircle() const { return FTodayCircle; }
    void SetShowTodayCircle(bool value);
    QToolButton* TodayButton() const;

    // The drop-down closed: a day picked, Return, Space or Escape (Cancelled), or a click outside.
    std::function<void(bool Cancelled)> OnHidden;
    // A character, Backspace or Delete typed on the days; true when it was taken.
    std::function<bool(QKeyEvent* Key)> OnTyped;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* Watched, QEvent* e) override;

private:
    QPointer<QToolButton> FToday;   // handed out: a program may delete it
    QWidget* FDays;          // the day table, which takes the keyboard when the calendar shows
    bool FCancelled = false;
    bool FTodayCircle = true;
    QDate FMarked;           // the day marked as today, unmarked when the date or the switch changes
    void MarkToday();
};

class TDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget* AOwner = nullptr);
    ~TDateTimePicker() override;

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    // A Qt display format; empty means the locale's short date or long time.
    QString Format() const { return FFormat; }
    void SetFormat(const QString& value);
    QDateTime DateTimeValue() const { return dateTime(); }
    void SetDateTimeValue(const QDateTime& value);
    bool ShowCheckbox() const { return !FCheckBox.isNull(); }
    void SetShowCheckbox(bool value);
    // Without a check box always true.
    bool Checked() const;
    void SetChecked(bool value);
    QCheckBox* CheckBox() const;
    // The picker's own calendar, made again and shown by the picker when it has gone: a program deleted it, or
    // gave the picker a calendar of its own through setCalendarWidget, which deletes the one before.
    TMonthCalendar* Calendar();
    const TMonthCalendar* OwnCalendar() const { return FCalendar; }   // none while it has gone
    bool DroppedDown() const;
    // Opens the calendar of a date picker, as F4 and Alt+Down do.
    void DropDown();
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor value);
    // The text field inside the control.
    QLineEdit* Edit() const { return lineEdit(); }
    // A year typed short (one or two digits into a four-digit year) is read near this one, as Enter reads it.
    void ReadShortYear();

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

signals:
    // A day picked in the calendar, by a click or Return, the day it showed already too.
    void DayPicked();

protected:
    // The value or the check box changed.
    virtual void Change();
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(QChar& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // The kind was applied to the control (format, calendar).
    virtual void KindApplied() {}
    // Escape closed the calendar: the date of the drop-down comes back.
    virtual void CalendarCancelled();

    void keyPressEvent(QKeyEvent* e) override;
    void fixup(QString& input) const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* Watched, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ApplyFormat();
    void PlaceCheckBox();
    bool HasEmptyField() const;
    // A letter typed into the period field; true when it was taken or refused there.
    bool TypePeriod(const QKeyEvent& Key);
    // A press on the control, reported as the calendar's drop-down when it opened the calendar.
    void Press(QMouseEvent* e);

    void MakeCalendar();

    TDateTimeKind FKind = TDateTimeKind::dtkDate;
    QString FFormat;
    QPointer<QCheckBox> FCheckBox;   // handed out: a program may delete it, and the picker has none then
    QPointer<TMonthCalendar> FCalendar;
    bool FWindowAway = false;   // the focus went with the window's activation
    QString FPeriodTyped;   // the letters of a period word typed so far
    QDate FDropDate;   // the date at the drop-down, back again when the calendar closes by Escape
    std::pair<QDate, QDate> FDateRange;   // the range of dates, kept while a format without a date shows
    TColor FColor = clWindow;
};
