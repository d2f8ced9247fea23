#pragma once
// The grid's special editor controls: each a base control that reports its value, its ending keys and its
// loss of focus to the grid that owns it. The grid opens and commits them (GridEditControls.cpp).
#include "grid/edit/editors/VXGEdit.h"
#include "grid/edit/editors/VxgCombo.h"
#include "grid/edit/editors/VxDateTimePicker.h"
#include "grid/edit/editors/VxgDateTimePicker.h"
#include "grid/edit/editors/vxgspin.h"
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <utility>

class TVxStringGrid;

// The date an opened date editor shows for a cell's date: a date inside [MinDate, MaxDate] stays as it is,
// its limits included; one outside is brought to the nearer limit. A zero limit is no limit.
TDateTime DateForPicker(TDateTime Value, TDateTime MinDate, TDateTime MaxDate);

class TGridCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TGridCheckBox(TVxStringGrid* AGrid);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TVxStringGrid* FGrid;
};

class TGridCombo : public TVxgComboBox {
    Q_OBJECT
public:
    explicit TGridCombo(TVxStringGrid* AGrid);
    bool WorkMode() const { return FWorkMode; }
    int ItemIdx() const { return FItemIdx; }
    bool ItemChange() const { return FItemChange; }
    void SizeDropDownWidth();
    // Selects the item after (Down) or before the current one, not past the ends, and reports it.
    void WheelStep(bool Down);
    // Escape is ending the edit: the cell keeps what it held, also a text the list does not hold.
    bool Cancelled() const { return FCancelled; }
    // A list opened with no item chosen highlights none: the first Down goes to the first item.
    void showPopup() override;
    void hidePopup() override;
    // Typed letters start a new search from the first item.
    void ResetTypeAhead() { FTyped.clear(); }
    TNotifyEvent OnReturnKey;

protected:
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool IsList() const { return Style() == TComboBoxStyle::csDropDownList; }
    // Every key that ends the edit writes the value into the current cell and validates it first.
    bool ValueAccepted();
    bool FieldKeyInOpenList(QEvent* e);
    bool FollowRowStep(const QKeyEvent& Key);
    void TabInOpenList(const QKeyEvent& Key);
    // The item an editable combo's edit field completes to while the completed tail is still selected; -1 for none.
    int OfferedCompletion() const;
    // The item Text names: the one spelt alike, else the first that differs only in case; -1 for none.
    int NamedItem(const QString& Text) const;
    bool FFieldTyped = false;   // the last key in the open list was typed into the edit field
    // The item the letters typed so far start, searched from the first item; -1 for none. Letters typed
    // within the keyboard's search interval add up; one letter typed again steps to its next item.
    int TypeAhead(QChar c);
    QString FTyped;
    QElapsedTimer FTypedAt;
    void ReportChange();
    void AutoComplete();
    void TakeListChoice();
    bool FForced = false;
    bool FCancelled = false;
    bool FListClosing = false;   // the list is closing: an item activated now was chosen in it
    bool FWorkMode = true;
    int FItemIdx = -1;
    bool FItemChange = false;
    TVxStringGrid* FGrid;
};

class TGridEditBtn : public TVxgEditBtn {
    Q_OBJECT
public:
    explicit TGridEditBtn(TVxStringGrid* AGrid);
    bool StopEditAfterClick() const { return FStopEditAfterClick; }
    void SetStopEditAfterClick(bool value) { FStopEditAfterClick = value; }

protected:
    void DoClickBtn(QObject* Sender) override;
    void WMChar(QChar& Key, bool Keypad) override;
    // The text editor's paste events, without its length limit, kind rule and after-paste report.
    void WMPaste(QClipboard::Mode Mode) override;
    void dropEvent(QDropEvent* e) override;   // text from elsewhere as a paste
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    // The grid's OnKeyUp and OnKeyPress hear the editor's keys first; a key up completes from LookupItems.
    void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;   // the grid's OnDblClickCell
    void DoExit() override;
    void Change() override;
    bool event(QEvent* e) override;

private:
    TVxStringGrid* FGrid;
    bool FStopEditAfterClick = false;
    bool FWorkMode = true;   // completion is allowed after the current key; Backspace and Delete forbid it
};

class TGridUnitEditBtn : public TVxgUnitEditBtn {
    Q_OBJECT
public:
    explicit TGridUnitEditBtn(TVxStringGrid* AGrid);

protected:
    void DoClickBtn(QObject* Sender) override;
    void WMChar(QChar& Key, bool Keypad) override;
    void WMPaste(QClipboard::Mode Mode) override;
    void dropEvent(QDropEvent* e) override;   // text from elsewhere as a paste
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;
    bool event(QEvent* e) override;

private:
    TVxStringGrid* FGrid;
};

class TGridSpin : public TVxgSpinEdit {
    Q_OBJECT
public:
    explicit TGridSpin(TVxStringGrid* AGrid);
    // The value as its kind writes it into the cell, by every end alike; empty when it may be and is.
    QString CellText() const;

protected:
    bool WMKeyDown(std::uint16_t Key, TShiftState Shift) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;
    void Change() override;
    bool event(QEvent* e) override;
    void SpinUpClick(QObject* Sender) override;
    void SpinDownClick(QObject* Sender) override;
    void Pasted() override;

private:
    void ReportSpin(bool Up);   // the grid's spin event of the editor's kind
    TVxStringGrid* FGrid;
};

class TGridDatePicker : public TVxgDateTimePicker {
    Q_OBJECT
public:
    explicit TGridDatePicker(TVxStringGrid* AGrid);

    // What the drop-down calendar shows beside the days: week numbers (off), the today footer and today's mark (on).
    bool Weeknumbers() const;
    void SetWeeknumbers(bool Value);
    bool ShowToday() const { return OwnCalendar() && OwnCalendar()->ShowToday(); }
    void SetShowToday(bool Value) { Calendar()->SetShowToday(Value); }
    bool ShowTodayCircle() const { return OwnCalendar() && OwnCalendar()->ShowTodayCircle(); }
    void SetShowTodayCircle(bool Value) { Calendar()->SetShowTodayCircle(Value); }

protected:
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void Change() override;   // reported to the grid as an edit change and a date-time change
    void KeyPress(QChar& Key) override;   // the grid's OnKeyPress hears every character, after the picker took it
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void CalendarCancelled() override;

private:
    void ShowCellValue();   // the current cell's date or time, the present one when it holds none
    TVxStringGrid* FGrid;
    bool FTabPressed = false;   // the key being handled is Tab or Shift+Tab
};

// The editor of date-and-time cells: its date part or its time part holds the focus.
class TGridDateTimePicker : public TVxDateTimePicker {
    Q_OBJECT
public:
    explicit TGridDateTimePicker(TVxStringGrid* AGrid);

protected:
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void Change() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* Watched, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void ReportChange();
    bool TabKey(QEvent* e);   // Tab of the date or the time part
    void PartLeft(QFocusEvent* e);
    TVxStringGrid* FGrid;
};

class TGridButton : public QPushButton {
    Q_OBJECT
public:
    explicit TGridButton(TVxStringGrid* AGrid);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Press();
    TVxStringGrid* FGrid;
};
