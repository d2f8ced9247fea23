#pragma once
// The drop-down controls a grid cell is edited with, and the factory through which the grid gets them. The
// program registers the factory at start-up; without it the drop-down editor kinds open nothing.
#include "grid/core/DropDownEditorFactory.h"
#include "widgets/dropdown/VxCalculatorDropdown.h"
#include "widgets/dropdown/VxColorPickerDropDown.h"
#include "widgets/dropdown/VxCustomGridDropDown.h"
#include "widgets/dropdown/VxDetailDropDown.h"
#include "widgets/dropdown/VxImagePickerDropDown.h"
#include "widgets/dropdown/VxMemoDropDown.h"
#include "widgets/dropdown/VxMultiColumnDropDown.h"
#include "widgets/dropdown/VxTimePickerDropDown.h"
#include "widgets/dropdown/VxTrackBarDropDown.h"

class TVxStringGrid;

// Binds a drop-down control to the grid that owns it: Enter, Up, Down, Page Up and Page Down enter the value
// (validated) and move on, Tab does so when the grid handles Tab for its cells, Esc
// returns to the value given at the opening and writes nothing, and losing the focus to anything but its own
// pop-up ends the edit. While the pop-up is open its keys belong to the control, but for Enter, Esc and Tab:
// the control closes the pop-up by them (Tab as Enter) and the same key ends the edit.
template <typename Control>
class TGridDropDownEditor : public Control, public TDropDownCellEditor {
public:
    explicit TGridDropDownEditor(TVxStringGrid* AGrid);
    QWidget* Widget() override { return this; }
    void CopyHeaderFooter(const THeaderAppearance& Header, const TFooterAppearance& Footer) final;
    void BindButtonRelays() final;
    void LoadCell(int ACol, int ARow, const QString& Text) final;
    void CommitCell(int ACol, int ARow) final;
    void ShowPopup() final;

protected:
    // The kind's own reading and writing of the cell; by default its edit text.
    virtual void Load(int ACol, int ARow, const QString& Text);
    virtual void Commit(int ACol, int ARow);
    virtual QString Value() const { return this->Text(); }
    // The keys that end the edit while the pop-up is closed, and those of them whose value is validated first.
    virtual bool LeavesOn(std::uint16_t Key) const;
    virtual bool ValidatesOn(std::uint16_t Key) const;
    virtual void BeforeEnter() {}
    // Esc took the editor back to its opening value; an editor that wrote through takes the cell back too.
    virtual void Withdrawn() {}
    // The pop-up shows one value, which Enter or Tab in it takes even when the editor showed it already (the
    // midnight of an empty time, the 0 of an empty track bar), when the user opened it. One that opened with the
    // editor (DirectComboDrop) is part of the editor: its Enter ends the edit as the closed editor's does.
    virtual bool PopupShowsValue() const { return false; }
    // What is typed into the open pop-up (Ctrl+A too) goes into the edit, as with the pop-up closed, and not into
    // the list.
    virtual bool TypesIntoEditWhenOpen() const { return false; }
    // The cell's value is being put into the editor: no change the editor reports is the user's.
    bool Loading() const { return FLoading; }
    // The cell's text as the edit opened.
    const QString& OpenText() const { return FOpenText; }

    bool EditKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoControlKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoShowDropDown() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void DoExit() override;
    void Change() override;
    bool event(QEvent* e) override;

    TVxStringGrid* FGrid;

private:
    bool GridHandlesTab() const;
    void EnterValue();
    void Settle();
    bool Accepted(bool CaretAtEnd);
    void ReopenAfterMove();

    int FOpenCol = -1;
    int FOpenRow = -1;
    QString FOpenText;
    bool FLoading = false;
    bool FCancelled = false;
    bool FEndedInPopup = false;   // Enter or Esc in the open pop-up ended the edit
    bool FTypedInPopup = false;   // the last keys in the open pop-up were typed into the edit
    bool FOpeningPopup = false;   // the grid opens the pop-up with the editor
    bool FPopupWithEdit = false;  // the open pop-up opened with the editor, not by the user
};

class TGridMemoDropDown : public TGridDropDownEditor<TVxMemoDropDown> {
public:
    // Each change of the memo is the cell's edit text, as the text editor's typing is.
    explicit TGridMemoDropDown(TVxStringGrid* AGrid);

protected:
    // The memo's lines joined by CR LF.
    QString Value() const override;
    void Withdrawn() override;
    // Tab leaves the memo as every pop-up: Ctrl+Tab types a tab into it.
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class TGridTrackbarDropDown : public TGridDropDownEditor<TVxTrackBarDropDown> {
public:
    explicit TGridTrackbarDropDown(TVxStringGrid* AGrid);

protected:
    // The position is the text's leading whole number, 0 when it has none.
    void Load(int ACol, int ARow, const QString& Text) override;
    // A whole number outside Min and Max is the position the bar holds for it.
    QString Value() const override;
    bool PopupShowsValue() const override { return true; }
};

class TGridCalculatorDropDown : public TGridDropDownEditor<TVxCalculatorDropdown> {
public:
    explicit TGridCalculatorDropDown(TVxStringGrid* AGrid);

protected:
    // An emptied number that may stay empty has nothing to reckon: Enter leaves it empty, as leaving the editor does.
    void BeforeEnter() override
    {
        if (!Text().isEmpty() || !AllowNumericNullValue())
            CalcResult();
    }
};

class TGridTimepickerDropDown : public TGridDropDownEditor<TVxTimePickerDropDown> {
public:
    explicit TGridTimepickerDropDown(TVxStringGrid* AGrid);

protected:
    // A time of the full form: a time typed in part ("1" on the hour) is completed.
    QString Value() const override;
    // The cell's own time, or none: never the time of the cell edited before.
    void Load(int ACol, int ARow, const QString& Text) override;
    void BeforeEnter() override { TakeTypedTime(); }
    bool PopupShowsValue() const override { return true; }
    // A click on the clock takes its time as Enter does, even the time shown; a press beside the pop-up only
    // closes it.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void Commit(int ACol, int ARow) override;
    // A refused time is no choice: the editor shows the cell's value again, nothing typed.
    void TimeRefused() override;
};

class TGridDetailPickerDropDown : public TGridDropDownEditor<TVxDetailDropDown> {
public:
    explicit TGridDetailPickerDropDown(TVxStringGrid* AGrid);

protected:
    bool TypesIntoEditWhenOpen() const override { return true; }
    // The item whose caption is the text is selected.
    void Load(int ACol, int ARow, const QString& Text) override;
    // A text naming an item in another case is that item, as the other lists complete to it.
    QString Value() const override;
    // A letter typed that completes to the item the field named already picks it all the same.
    void Change() override;

private:
    int NamedItem() const;
    // A press outside the open list closes it keeping what was typed, as it closes the other lists of rows.
    void DoBeforeDropDown() override;
};

// The multi-column list: the application fills its columns and items when the grid asks for the editor's
// properties; the item whose lookup text is the cell's is selected, item 0 for an empty cell.
class TGridGridDropDown : public TGridDropDownEditor<TVxMultiColumnDropDown> {
public:
    explicit TGridGridDropDown(TVxStringGrid* AGrid);

protected:
    bool TypesIntoEditWhenOpen() const override { return true; }
    void Load(int ACol, int ARow, const QString& Text) override;
};

// A whole grid in the pop-up; in item mode the item whose lookup text begins with the cell's is selected, item 0
// for an empty cell. The embedded grid keeps its header row even without data rows.
class TGridVxGridDropDown : public TGridDropDownEditor<TCustomVxGridDropDown> {
public:
    explicit TGridVxGridDropDown(TVxStringGrid* AGrid);
    VxGridDropDown::TVxColGrid* Grid() { return GetGrid(); }

protected:
    bool TypesIntoEditWhenOpen() const override { return true; }
    void Load(int ACol, int ARow, const QString& Text) override;
};

// Edits the shape colour of a shape cell, else the cell's background colour; the colour's text becomes the
// cell's text.
class TGridColorDropDown : public TGridDropDownEditor<TVxColorPickerDropDown> {
public:
    explicit TGridColorDropDown(TVxStringGrid* AGrid);

protected:
    void Load(int ACol, int ARow, const QString& Text) override;
    void Commit(int ACol, int ARow) override;
    bool LeavesOn(std::uint16_t Key) const override;
    bool ValidatesOn(std::uint16_t Key) const override;
};

// Edits the image index of an image-list cell or the value of a data-image cell, from the grid's images; a cell
// of any other type is left as it is.
class TGridImageDropDown : public TGridDropDownEditor<TVxImagePickerDropDown> {
public:
    explicit TGridImageDropDown(TVxStringGrid* AGrid);

protected:
    void Load(int ACol, int ARow, const QString& Text) override;
    void Commit(int ACol, int ARow) override;
    // Its value is an index, not text: no key writes the shown caption into the cell to validate it.
    bool ValidatesOn(std::uint16_t) const override { return false; }
};

// Makes one editor per drop-down kind that has a control.
void RegisterGridDropDownEditors();
