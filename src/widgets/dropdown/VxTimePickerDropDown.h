#pragma once
// A masked time edit whose pop-up shows the analogue clock, optionally with a time picker below it. The value
// is Time; the edit shows its hours, minutes and (by default) seconds joined by the locale time separator.
// Up and Down step the field under the caret, a click on the clock sets the hour or the minute, and closing
// the pop-up takes the clock's time over. A typed time no clock has (an hour above 23, a minute or second
// above 59) is not taken over.
#include "widgets/dropdown/VxDropDown.h"
#include "widgets/dropdown/VxWatch.h"
#include <memory>

class TDateTimePicker;

class TVxTimePickerDropDown : public TVxCustomDropDown {
public:
    explicit TVxTimePickerDropDown(QWidget* AOwner = nullptr);
    ~TVxTimePickerDropDown() override;

    bool Animation() const { return FAnimation; }
    void SetAnimation(bool value) { FAnimation = value; }
    int AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(int value) { FAnimationFactor = value; }
    TWatchSettings& WatchSettings() const { return *FWatchSettings; }
    void SetWatchSettings(const TWatchSettings& value) { FWatchSettings->Assign(value); }
    TWatchAppearance& WatchAppearance() const { return *FWatchAppearance; }
    void SetWatchAppearance(const TWatchAppearance& value) { FWatchAppearance->Assign(value); }
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime value);
    bool ShowWatchAMPM() const { return FShowWatchAMPM; }
    void SetShowWatchAMPM(bool value) { FShowWatchAMPM = value; }
    bool ShowWatchNumbers() const { return FShowWatchNumbers; }
    void SetShowWatchNumbers(bool value) { FShowWatchNumbers = value; }
    bool ShowTimePicker() const { return FShowTimePicker; }
    void SetShowTimePicker(bool value) { FShowTimePicker = value; }
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool value);
    // One part of Time, the others kept; values out of range or equal to the part are ignored.
    void SetTimeHour(int H);
    void SetTimeMinute(int M);
    void SetTimeSecond(int S);
    // The edit's time as a text of the full form: what is typed when that is a time (one hour digit is the hour,
    // other blanks read as zeros); else Time.
    QString TimeText() const;
    TVxWatch* Watch();   // made again when a program deleted it, or the pop-up form holding it
    TDateTimePicker* DateTimePicker() const;

    void SetComponentStyle(TZarnStyle AStyle) override;
    void DoFormKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoFormKeyUp(std::uint16_t& Key, TShiftState Shift) override;

    // An arrow key changed a part of Time, or the pop-up's time picker followed the clock.
    TNotifyEvent OnTimeChange;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void AfterHideDropDown() override;
    void DoControlKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoControlKeyUp(std::uint16_t& Key, TShiftState Shift) override;
    void DoControlKeyPress(QChar& Key) override;
    bool EditKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void Change() override;
    // Every paste, by the keys, the menu, the middle click or a drop: a whole time, in any form the program
    // writes one too, replaces the time; anything else pastes nothing.
    void PasteText(const QString& Clip) override;
    // Takes a time typed since the control last wrote its text: true when it was a time. One that no clock has
    // (25:00:00) is said in the conversion error's message box, and TimeRefused follows.
    bool TakeTypedTime();
    // A typed time no clock has was refused: the edit shows Time again.
    virtual void TimeRefused() { WriteTime(FTime); }
    // Shows Text as the control's own writing; Time becomes the time Text reads as, midnight when it reads as none,
    // whatever time the control held before.
    void ShowTimeOf(const QString& Text);

private:
    enum class TTyped { tyNone, tyTime, tyUnreadable };
    QString FormatTimeText(int Hour, int Minute, int Second) const;
    // The hour, minute and second of a typed text and the time they make: one hour digit is the hour, the other
    // blanks read as zeros. No time when no digit was typed; unreadable when no clock has it.
    TTyped ReadTypedTime(const QString& Text, int (&Values)[3], TDateTime& Time) const;
    void WriteTime(TDateTime value);
    void SetTimePart(int Part, int Value);
    void ApplyMask();
    void WatchChange();
    void PickerChange();
    // The clock's keys after the pop-up's key-down was routed.
    void ClockKey(std::uint16_t Key);

    bool FShowTimePicker = false;
    // Children of the pop-up form, which a program may delete.
    QPointer<TVxWatch> FVxWatch;
    QPointer<TDateTimePicker> FDateTimePicker;
    QPointer<QWidget> FPanelCtrl;
    std::unique_ptr<TWatchAppearance> FWatchAppearance;
    bool FShowWatchAMPM = true;
    bool FShowWatchNumbers = true;
    bool FAnimation = true;
    int FAnimationFactor = 10;
    TDateTime FTime = 0;
    std::unique_ptr<TWatchSettings> FWatchSettings;
    bool FInternalCall = false;
    bool FShowSeconds = true;
    QString FShownText;   // the text the control last wrote: anything else was typed
};
