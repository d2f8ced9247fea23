#pragma once
// A drop-down that keeps a multi-line text: the edit shows it (a pick-only edit its first line), the pop-up
// edits the whole text in a memo.
#include "widgets/dropdown/VxDropDown.h"
#include <QStringList>

class QMenu;
class QPlainTextEdit;

class TVxMemoDropDown : public TVxCustomDropDown {
public:
    explicit TVxMemoDropDown(QWidget* AOwner = nullptr);

    const QStringList& MemoText() const { return FMemoText; }
    void SetMemoText(const QStringList& value);
    QPlainTextEdit* Memo();   // made again when a program deleted it, or the pop-up form holding it
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool value);
    Qt::ScrollBarPolicy MemoScrollBars() const { return FMemoScrollBars; }
    void SetMemoScrollBars(Qt::ScrollBarPolicy value) { FMemoScrollBars = value; }
    QMenu* MemoPopup() const;
    void SetMemoPopup(QMenu* value);
    // Entering the edit opens the pop-up.
    bool AutoDrop() const { return FAutoDrop; }
    void SetAutoDrop(bool value) { FAutoDrop = value; }

    TNotifyEvent OnMemoChange;

protected:
    void CreateDropDownForm() override;
    void UpdateDropDownSize() override;
    void DoBeforeDropDown() override;
    // Without a FocusControl of its own, the memo takes the keyboard: typed text, Return and the arrows edit it.
    void FocusDropDownControl() override;
    void DoHideDropDown(bool Cancelled) override;
    void AfterHideDropDown() override;
    void DoEnter() override;
    void Change() override;
    void DoControlKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoControlKeyUp(std::uint16_t& Key, TShiftState Shift) override;
    void DoControlKeyPress(QChar& Key) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateEditText();
    QStringList MemoLines() const;
    void SetMemoLines(const QStringList& Lines);

    QPointer<QMenu> FMemoPopup;   // the program's
    QStringList FMemoText;
    QPointer<QPlainTextEdit> FMemo;   // a child of the pop-up form, which a program may delete
    Qt::ScrollBarPolicy FMemoScrollBars = Qt::ScrollBarAlwaysOff;
    bool FMemoReadOnly = false;
    bool FInternalUpdate = false;
    bool FAutoDrop = false;
};
