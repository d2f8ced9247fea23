/*
 * Edits a time of day as masked text and, in the pop-up, with a clock and an optional time picker.
 * FTime is the value, and WriteTime alone stores it, rewrites the text and passes it to an open
 * clock and picker. Typed text is parsed by ReadTypedTime, while the clock reports through
 * WatchChange; both end in SetTime. FShownText is the text last written by the code, so a
 * difference from it means something was typed, and FInternalCall stops Change from reading text
 * the code is just writing. Closing settles the clock and takes typed text before the clock's time
 * is read back.
 */
#include "widgets/dropdown/VxTimePickerDropDown.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/model/GridText.h"
#include "platform/DateTimePicker.h"
#include "platform/Dialogs.h"
#include "platform/LocaleFormats.h"
#include "widgets/dropdown/DropDownForm.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The order is that of the parts in the text: ReadTypedTime fills its values by position, and the
// decoded arrays use the same indexes.
enum { kHour, kMinute, kSecond };

QString TwoDigits(int Value)
{
    return QString::number(Value).rightJustified(2, u'0');
}

QString BlanksToZeros(QString Text)
{
    // A blank the mask left open counts as a zero, so minutes shown as "3 " read as 30.
    return Text.replace(u' ', u'0');
}

// The hour's optional digit comes first: one digit typed is the hour itself, shown after a blank.
QString HourDigits(const QString& Part)
{
    // Trimming comes before the count: " 7" and "7 " both give "7", where filling the blank of "7
    // " would have made 70. Two blanks become "00".
    const QString digits = Part.trimmed();
    return digits.size() == 1 ? digits : BlanksToZeros(Part);
}

// Two digits at most and nothing else: "15 PM" of a 12-hour time is no part of this field's.
bool IsDigitPair(const QString& Part)
{
    // An empty part passes as well; ReadTypedTime counts it as 0.
    return Part.size() <= 2 && std::all_of(Part.begin(), Part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A separator with text after it, then with seconds exactly one more, without none.
bool IsTimeLayout(const QString& Text, QChar Separator, bool Seconds)
{
    // Only the hour may be empty: with ":" as the separator and no seconds, ":30" passes and "12:"
    // does not.
    const QStringList parts = Text.split(Separator);
    if (parts.size() != (Seconds ? 3 : 2))
        return false;
    return std::all_of(parts.begin() + 1, parts.end(), [](const QString& p) { return !p.isEmpty(); });
}

bool HeldBack(std::uint16_t Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

// PageUp, PageDown, Up and Down of the pop-up reach the edit only with Alt.
bool ReachesEdit(std::uint16_t Key, TShiftState Shift)
{
    return !HeldBack(Key) || Shift.testFlag(TShiftStateItem::ssAlt);
}

QTime ToQTime(TDateTime T)
{
    int h, m, s, ms;
    DecodeTime(T, h, m, s, ms);
    return QTime(h, m, s, ms);
}
} // namespace

TVxTimePickerDropDown::TVxTimePickerDropDown(QWidget* AOwner)
    : TVxCustomDropDown(AOwner), FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>())
{
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    // A letter typed over the selection is refused before it clears the selection.
    SetEditType(TDropDownEditType::etValidChars);
    // The separator comes from the same call that builds the mask and the text, so all three agree
    // on it.
    SetValidChars(QStringLiteral("0123456789") + TimeSeparatorChar());
    // Raised while the mask and the first text go in, since Change would otherwise read them as a
    // typed time.
    FInternalCall = true;
    ApplyMask();
    TVxCustomDropDown::SetText(FormatTimeText(0, 0, 0));
    // Taken back from the edit because later comparisons use displayText, which includes the
    // mask's blanks and separators.
    FShownText = displayText();
    FInternalCall = false;
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
}

TVxTimePickerDropDown::~TVxTimePickerDropDown() = default;

// Each part has two digits, so the text fills the mask place by place: 9, 5 and 0 give "09:05:00"
// with seconds and "09:05" without, where ":" is the separator.
QString TVxTimePickerDropDown::FormatTimeText(int Hour, int Minute, int Second) const
{
    const QChar sep = TimeSeparatorChar();
    QString text = TwoDigits(Hour) + sep + TwoDigits(Minute);
    if (FShowSeconds)
        text += sep + TwoDigits(Second);
    return text;
}

void TVxTimePickerDropDown::ApplyMask()
{
    // An optional and a required hour digit, two required digits for minutes and seconds; blanks are spaces.
    const QChar sep = TimeSeparatorChar();
    QString mask = QStringLiteral("09") + sep + QStringLiteral("99");
    if (FShowSeconds)
        mask += sep + QStringLiteral("99");
    setInputMask(mask + QStringLiteral("; "));
}

void TVxTimePickerDropDown::SetComponentStyle(TZarnStyle AStyle)
{
    TVxCustomDropDown::SetComponentStyle(AStyle);
    ApplyWatchColors(*FWatchAppearance, AStyle);
}

// ---- the value ----

void TVxTimePickerDropDown::WriteTime(TDateTime value)
{
    // Stored before the text is written, so code run by the text change already reads the new
    // time.
    FTime = value;
    int h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    // Written as the value a cancelled pop-up returns to, so that cancelling keeps this time.
    TVxCustomDropDown::SetText(FormatTimeText(h, m, s));
    FShownText = displayText();
    // A closed pop-up is left alone. DoBeforeDropDown hands the time over at the next opening,
    // except to a clock set to Auto.
    if (DroppedDown() && FVxWatch)
        FVxWatch->SetTime(FTime);
    if (DroppedDown() && FShowTimePicker && FDateTimePicker)
        FDateTimePicker->setTime(ToQTime(FTime));
}

void TVxTimePickerDropDown::SetTime(TDateTime value)
{
    // Skipping an equal time ends the round that runs from here to the open clock and back through
    // WatchChange.
    if (value != FTime)
        WriteTime(value);
}

void TVxTimePickerDropDown::SetShowSeconds(bool value)
{
    if (value == FShowSeconds)
        return;
    FShowSeconds = value;
    FInternalCall = true;
    // The old mask and text go first, or the text would be fitted into the new layout. The flag
    // covers this step because what the edit holds in between is no time.
    setInputMask(QString());
    SetEditText(QString());
    FInternalCall = false;
    ApplyMask();
    // Called directly, since SetTime would skip the unchanged time and leave the edit empty.
    WriteTime(FTime);
}

void TVxTimePickerDropDown::SetTimePart(int Part, int Value)
{
    int parts[4];
    DecodeTime(FTime, parts[kHour], parts[kMinute], parts[kSecond], parts[3]);
    // A value equal to the present one or out of range ends here, without a write and without
    // OnTimeChange.
    if (parts[Part] == Value || Value < 0 || Value > (Part == kHour ? 23 : 59))
        return;
    parts[Part] = Value;
    TDateTime t = 0;
    // Milliseconds are passed through unchanged, so altering one part keeps all the others.
    TryEncodeTime(parts[kHour], parts[kMinute], parts[kSecond], parts[3], t);
    SetTime(t);
    // The event comes last, so a handler that reads the time gets the new one.
    if (OnTimeChange)
        OnTimeChange(this);
}

void TVxTimePickerDropDown::SetTimeHour(int H)
{
    SetTimePart(kHour, H);
}

void TVxTimePickerDropDown::SetTimeMinute(int M)
{
    SetTimePart(kMinute, M);
}

void TVxTimePickerDropDown::SetTimeSecond(int S)
{
    SetTimePart(kSecond, S);
}

// Tells three cases apart: tyNone for text not in this field's layout, tyUnreadable for a fitting
// layout whose numbers make no time, such as 25:00, and tyTime for a usable one. Values fills up
// part by part, so it may be half written unless the result is tyTime. Without seconds its third
// element is not touched, so callers set it to zero beforehand.
TVxTimePickerDropDown::TTyped TVxTimePickerDropDown::ReadTypedTime(const QString& Text, int (&Values)[3],
                                                                    TDateTime& Time) const
{
    const QChar sep = TimeSeparatorChar();
    // An edit in which no digit was typed holds no time.
    const bool digits = std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.isDigit(); });
    if (!digits || !IsTimeLayout(Text, sep, FShowSeconds))
        return TTyped::tyNone;
    const QStringList parts = Text.split(sep);
    for (int i = 0; i < int(parts.size()); ++i) {
        // The hour and the other parts treat blanks differently: " 9:3 " reads as hour 9 and
        // minute 30.
        const QString part = (i == kHour ? HourDigits(parts[i]) : BlanksToZeros(parts[i])).trimmed();
        if (!IsDigitPair(part))
            return TTyped::tyNone;
        Values[i] = part.isEmpty() ? 0 : part.toInt();
    }
    return TryEncodeTime(Values[kHour], Values[kMinute], Values[kSecond], 0, Time) ? TTyped::tyTime
                                                                                    : TTyped::tyUnreadable;
}

QString TVxTimePickerDropDown::TimeText() const
{
    int values[3] = {0, 0, 0};
    TDateTime typed = 0;
    // A time still being typed counts before the stored one. If the text is no time, all three
    // values are overwritten from FTime, including any the parser had filled.
    if (ReadTypedTime(displayText(), values, typed) != TTyped::tyTime) {
        int ms = 0;
        DecodeTime(FTime, values[kHour], values[kMinute], values[kSecond], ms);
    }
    return FormatTimeText(values[kHour], values[kMinute], values[kSecond]);
}

bool TVxTimePickerDropDown::TakeTypedTime()
{
    // The text is still what the code last wrote, so nothing was typed and the stored time stands.
    if (displayText() == FShownText)
        return false;
    int values[3] = {0, 0, 0};
    TDateTime typed = 0;
    switch (ReadTypedTime(displayText(), values, typed)) {
    case TTyped::tyTime:
        // The true result tells DoHideDropDown to move the clock to this time before reading it.
        SetTime(typed);
        return true;
    case TTyped::tyUnreadable:
        // Said once the key that took it is done, not from within its handling; the edit shows Time again.
        QTimer::singleShot(0, this, [] { ShowMessage(QStringLiteral("Invalid argument to time encode")); });
        TimeRefused();
        return false;
    case TTyped::tyNone:
        break;
    }
    return false;
}

void TVxTimePickerDropDown::ShowTimeOf(const QString& Text)
{
    int values[3] = {0, 0, 0};
    TDateTime time = 0;
    QString shown = Text;
    if (ReadTypedTime(Text, values, time) != TTyped::tyTime) {
        // A time the program wrote in the locale's own form ("9:30:15 PM", "21:30:15") shows in this one's.
        const QTime t = PastedTime(Text);
        // A whole day is 1.0, so milliseconds are divided by those of a day: 9:30:15 is 34215000 /
        // 86400000, about 0.396. Text that is no time stores 0, midnight, while the text itself is
        // still shown.
        time = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0;
        if (t.isValid())
            shown = FormatTimeText(t.hour(), t.minute(), t.second());
    }
    FInternalCall = true;
    // WriteTime puts in its own formatted text, so the wanted text is set after it and FShownText
    // is taken again; otherwise the difference would pass for typing.
    WriteTime(time);
    TVxCustomDropDown::SetText(shown);
    FShownText = displayText();
    FInternalCall = false;
}

void TVxTimePickerDropDown::Change()
{
    TVxCustomDropDown::Change();
    const QString text = displayText();
    int values[3] = {0, 0, 0};
    TDateTime t = 0;
    // A time is complete at 5 characters, or 8 with seconds, counted without outer blanks. "12:3"
    // waits for its last digit, and " 9:30" counts 4 and is not taken here either.
    if (text.isEmpty() || text.trimmed().size() != (FShowSeconds ? 8 : 5) || FInternalCall ||
        ReadTypedTime(text, values, t) != TTyped::tyTime)
        return;
    // Through SetTime, so that the open clock shows it and closing the pop-up keeps it.
    FInternalCall = true;
    SetTime(t);
    const QString formatted = FormatTimeText(values[kHour], values[kMinute], values[kSecond]);
    // SetTime writes no text when the time equals FTime, so "12: 0" over a stored 12:00 would stay
    // as typed. On the full hour it is rewritten as "12:00".
    if (formatted != displayText() && values[kMinute] == 0 && values[kSecond] == 0) {
        SetEditText(formatted);
        FShownText = displayText();
    }
    FInternalCall = false;
}

// The mask would take the pasted characters in at the caret, over its own separators, and the time was lost.
void TVxTimePickerDropDown::PasteText(const QString& Clip)
{
    if (isReadOnly())
        return;
    // The clipboard is parsed as a whole first, so text that is no time leaves the edit untouched.
    const QTime t = PastedTime(Clip);
    if (!t.isValid())
        return;
    QString time = FormatTimeText(t.hour(), t.minute(), FShowSeconds ? t.second() : 0);
    bool allow = true;
    // The handler is asked before the edit changes, so a refusal leaves both text and selection as
    // they were.
    if (OnClipboardPaste)
        OnClipboardPaste(this, time, allow);
    if (!allow)
        return;
    // Typed over the whole field, as the user's own change.
    selectAll();
    insert(time);
    SetModifiedState(true);
}

// ---- keys ----

bool TVxTimePickerDropDown::EditKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Copied first because the inherited handler gets Key by reference and may change it.
    const std::uint16_t key = Key;
    const bool passOn = TVxCustomDropDown::EditKeyDown(Key, Shift);
    const bool altDown = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    // Up and Down with Alt or Ctrl keep just the inherited handling, which has already run.
    if ((key != VK_UP && key != VK_DOWN) || altDown || Shift.testFlag(TShiftStateItem::ssAlt) ||
        Shift.testFlag(TShiftStateItem::ssCtrl))
        return passOn;
    const int p = cursorPosition();
    int parts[4];
    DecodeTime(FTime, parts[kHour], parts[kMinute], parts[kSecond], parts[3]);
    const QString text = displayText();
    const QChar sep = TimeSeparatorChar();
    // Here a is the position after the first separator and b the offset after the second, or 0 if
    // there is none. In "12:30:45" both are 3, so caret 1 is in the hour, 4 in the minutes and 6
    // in the seconds.
    const int a = int(text.indexOf(sep)) + 1;
    int field = kHour;
    if (p >= a) {
        const int b = int(text.mid(a).indexOf(sep)) + 1;
        field = b > 0 && p - a >= b && FShowSeconds ? kSecond : kMinute;
    }
    const int last = field == kHour ? 23 : 59;
    int value = parts[field];
    // Up lowers the field and Down raises it, each wrapping round without carrying.
    if (key == VK_UP)
        value = value == 0 ? last : value - 1;
    else
        value = value == last ? 0 : value + 1;
    // Writing the time replaces the text and can move the caret, so it is put back and the next
    // press works on the same field.
    SetTimePart(field, value);
    setCursorPosition(p);
    return passOn;
}

void TVxTimePickerDropDown::ClockKey(std::uint16_t Key)
{
    // Keys reach the clock only while the pop-up is visible; a hidden clock must not change the
    // time.
    if (FVxWatch && DropDownForm() && DropDownForm()->isVisible())
        FVxWatch->WatchKeyDown(Key);
}

void TVxTimePickerDropDown::DoFormKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (ReachesEdit(Key, Shift))
        TVxCustomDropDown::DoFormKeyDown(Key, Shift);
    // The clock gets the keys held back from the edit too, and any other key as the inherited
    // handling left it.
    ClockKey(Key);
}

void TVxTimePickerDropDown::DoFormKeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (ReachesEdit(Key, Shift))
        TVxCustomDropDown::DoFormKeyUp(Key, Shift);
}

void TVxTimePickerDropDown::DoControlKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (ReachesEdit(Key, Shift))
        TVxCustomDropDown::DoControlKeyDown(Key, Shift);
    ClockKey(Key);
}

void TVxTimePickerDropDown::DoControlKeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (ReachesEdit(Key, Shift))
        TVxCustomDropDown::DoControlKeyUp(Key, Shift);
}

void TVxTimePickerDropDown::DoControlKeyPress(QChar& Key)
{
    if (!HeldBack(Key.unicode()) || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier))
        TVxCustomDropDown::DoControlKeyPress(Key);
}

// ---- the pop-up ----

void TVxTimePickerDropDown::CreateDropDownForm()
{
    TVxCustomDropDown::CreateDropDownForm();
    // Panel and clock are tested separately, so a missing clock is put into a panel that is still
    // there.
    if (FPanelCtrl && FVxWatch)
        return;
    if (!FPanelCtrl) {
        FPanelCtrl = new QWidget(DropDownForm());
        FPanelCtrl->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(FPanelCtrl);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    if (!FVxWatch) {
        FVxWatch = new TVxWatch(FPanelCtrl);
        FPanelCtrl->layout()->addWidget(FVxWatch);
    }
    FPanelCtrl->show();
    SetControl(FPanelCtrl);
    FPanelCtrl->setGeometry(0, 0, FPanelCtrl->width(), 180);
}

void TVxTimePickerDropDown::DoBeforeDropDown()
{
    TVxCustomDropDown::DoBeforeDropDown();
    // The size for the clock alone. With the picker shown, the last step adds its height: a picker
    // 24 high makes the panel 170 by 194.
    FPanelCtrl->resize(170, 170);
    DropDownForm()->SetCancelOnDeActivate(false);
    QPalette palette = FPanelCtrl->palette();
    palette.setColor(QPalette::Window, ToQColor(DropDownColor()));
    FPanelCtrl->setPalette(palette);
    FVxWatch->SetAppearance(*FWatchAppearance);
    FVxWatch->SetSettings(*FWatchSettings);
    FVxWatch->SetShowAMPM(FShowWatchAMPM);
    FVxWatch->SetShowNumbers(FShowWatchNumbers);
    FVxWatch->SetAnimation(FAnimation);
    FVxWatch->SetAnimationFactor(FAnimationFactor);
    // Detached while the clock is loaded, or setting its time could come back through WatchChange
    // as if the user had moved it.
    FVxWatch->OnChange = nullptr;
    if (!FWatchSettings->Auto())
        FVxWatch->SetTime(FTime);
    FVxWatch->OnChange = [this](QObject*) { WatchChange(); };
    if (!FShowTimePicker) {
        // A picker from an earlier opening is hidden and kept for when it is wanted again.
        if (FDateTimePicker)
            FDateTimePicker->hide();
        return;
    }
    if (!FDateTimePicker) {
        FDateTimePicker = new TDateTimePicker(FPanelCtrl);
        FDateTimePicker->SetKind(TDateTimeKind::dtkTime);
        FPanelCtrl->layout()->addWidget(FDateTimePicker);
    }
    FDateTimePicker->show();
    // Muted for the same reason as the clock: loading FTime must not run PickerChange.
    FDateTimePicker->OnChange = nullptr;
    FDateTimePicker->setTime(ToQTime(FTime));
    FDateTimePicker->raise();
    FDateTimePicker->OnChange = [this](QObject*) { PickerChange(); };
    // Keys pressed in the picker take the same route as those of the pop-up's control, so they
    // also reach the clock and the same ones are held back from the edit.
    FDateTimePicker->OnKeyDown = [this](QObject*, std::uint16_t& Key, TShiftState Shift) { DoControlKeyDown(Key, Shift); };
    FDateTimePicker->OnKeyPress = [this](QObject*, QChar& Key) { DoControlKeyPress(Key); };
    FDateTimePicker->SetFormat(FShowSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    FPanelCtrl->resize(170, FDateTimePicker->sizeHint().height() + 170);
}

void TVxTimePickerDropDown::WatchChange()
{
    if (FShowTimePicker && FDateTimePicker && FDateTimePicker->isVisible()) {
        const QTime shown = ToQTime(FVxWatch->Time());
        if (FDateTimePicker->time() != shown) {
            // Detached so that following the clock does not set the clock again through
            // PickerChange.
            FDateTimePicker->OnChange = nullptr;
            FDateTimePicker->setTime(shown);
            FDateTimePicker->OnChange = [this](QObject*) { PickerChange(); };
            if (OnTimeChange)
                OnTimeChange(this);
        }
    }
    SetTime(FVxWatch->Time());
}

void TVxTimePickerDropDown::PickerChange()
{
    if (FWatchSettings->Auto())
        return;
    // The picker does not write FTime itself. It sets the clock, whose time is taken by
    // WatchChange or on closing; 12:00 is passed as 43200000 / 86400000 = 0.5.
    FVxWatch->SetTime(FDateTimePicker->time().msecsSinceStartOfDay() / 86400000.0);
}

void TVxTimePickerDropDown::DoHideDropDown(bool Cancelled)
{
    // Without an open clock there is no time to take, and reading a clock from an earlier opening
    // could replace the present time.
    if (!DroppedDown() || !FVxWatch)
        return TVxCustomDropDown::DoHideDropDown(Cancelled);
    // The clock stops reporting once closed; cancelled, it is set back before the closing takes its time.
    FVxWatch->OnChange = nullptr;
    // AfterHideDropDown reads the clock without asking whether the closing was cancelled, so the
    // clock has to hold FTime by then.
    if (Cancelled)
        FVxWatch->SetTime(FTime);
    else
        FVxWatch->FinishAnimation();   // the time the user set, not where the hand is on its way
    // A time typed while the clock was open is what the closing takes, as a click on the clock would be.
    if (!Cancelled && TakeTypedTime())
        FVxWatch->SetTime(FTime);
    TVxCustomDropDown::DoHideDropDown(Cancelled);
    // The clock now holds the final time, whether typed or set on its face, so one read serves
    // both.
    if (!Cancelled)
        SetTime(FVxWatch->Time());
}

void TVxTimePickerDropDown::AfterHideDropDown()
{
    TVxCustomDropDown::AfterHideDropDown();
    // The clock outlives the closing, and its time is what stays. If it equals FTime, SetTime does
    // nothing.
    if (FVxWatch)
        SetTime(FVxWatch->Time());
}

TVxWatch* TVxTimePickerDropDown::Watch()
{
    // Builds the pop-up on demand, so a program can reach the clock before the first opening.
    if (!FVxWatch)
        CreateDropDownForm();
    return FVxWatch;
}

TDateTimePicker* TVxTimePickerDropDown::DateTimePicker() const
{
    // Unlike Watch, this creates nothing: the picker is made at the first opening with
    // FShowTimePicker on, so callers must expect null before that.
    return FDateTimePicker;
}
