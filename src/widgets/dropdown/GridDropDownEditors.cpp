#include "widgets/dropdown/GridDropDownEditors.h"
#include "widgets/dropdown/DropDownForm.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/core/VxStringGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridTypes.h"
#include "grid/model/GridText.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

class TGridDropDownEditorFactory : public TDropDownEditorFactory {
public:
    TDropDownCellEditor* CreateEditor(TEditorType kind, QWidget* grid) const override
    {
        auto* owner = qobject_cast<TVxStringGrid*>(grid);
        if (!owner)
            return nullptr;
        switch (kind) {
        case TEditorType::edMemoDropDown:
            return CreateDropDown<TGridMemoDropDown>(owner);
        case TEditorType::edTrackbarDropDown:
            return CreateDropDown<TGridTrackbarDropDown>(owner);
        case TEditorType::edCalculatorDropDown:
            return CreateDropDown<TGridCalculatorDropDown>(owner);
        case TEditorType::edTimePickerDropDown:
            return CreateDropDown<TGridTimepickerDropDown>(owner);
        case TEditorType::edDetailDropDown:
            return CreateDropDown<TGridDetailPickerDropDown>(owner);
        case TEditorType::edGridDropDown:
            return CreateDropDown<TGridGridDropDown>(owner);
        case TEditorType::edVxGridDropDown:
            return CreateDropDown<TGridVxGridDropDown>(owner);
        case TEditorType::edColorPickerDropDown:
            return CreateDropDown<TGridColorDropDown>(owner);
        case TEditorType::edImagePickerDropDown:
            return CreateDropDown<TGridImageDropDown>(owner);
        default:
            return nullptr;
        }
    }
};
} // namespace

// A Tab the grid does not handle moves on from the grid as from any of the dialog's controls: the grid, the
// editor's parent, chooses the control.
template <typename Control>
TGridDropDownEditor<Control>::TGridDropDownEditor(TVxStringGrid* AGrid) : Control(AGrid), FGrid(AGrid)
{
}

// Whole, visibility included: a kind that hides its strips by its own look shows the grid's when the grid's show.
template <typename Control>
void TGridDropDownEditor<Control>::CopyHeaderFooter(const THeaderAppearance& Header, const TFooterAppearance& Footer)
{
    this->SetDropDownFooter(Footer);
    this->SetDropDownHeader(Header);
}

template <typename Control>
void TGridDropDownEditor<Control>::BindButtonRelays()
{
    this->OnDropDownHeaderButtonClick = [this](QObject* Sender, int Index) {
        FGrid->DropDownHeaderButtonRelay(Sender, Index);
    };
    this->OnDropDownFooterButtonClick = [this](QObject* Sender, int Index) {
        FGrid->DropDownFooterButtonRelay(Sender, Index);
    };
}

template <typename Control>
void TGridDropDownEditor<Control>::LoadCell(int ACol, int ARow, const QString& Text)
{
    FOpenCol = ACol;
    FOpenRow = ARow;
    FOpenText = Text;
    FCancelled = false;
    FTypedInPopup = false;
    this->SetExcelStyleDecimalSeparator(FGrid->ExcelStyleDecimalSeparator());
    FLoading = true;
    Load(ACol, ARow, Text);
    FLoading = false;
    FGrid->EditSession().ValueLoaded(Value());
}

template <typename Control>
void TGridDropDownEditor<Control>::CommitCell(int ACol, int ARow)
{
    if (!FCancelled)
        Commit(ACol, ARow);
}

template <typename Control>
void TGridDropDownEditor<Control>::Load(int, int, const QString& Text)
{
    this->SetText(Text);
}

template <typename Control>
void TGridDropDownEditor<Control>::Commit(int ACol, int ARow)
{
    Settle();   // hidden with its page, the editor is not left first
    FGrid->SetEditedCellText(ACol, ARow, Value());
}

template <typename Control>
bool TGridDropDownEditor<Control>::LeavesOn(std::uint16_t Key) const
{
    return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
           Key == VK_UP || Key == VK_DOWN;
}

template <typename Control>
bool TGridDropDownEditor<Control>::ValidatesOn(std::uint16_t Key) const
{
    return Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN;
}

template <typename Control>
bool TGridDropDownEditor<Control>::GridHandlesTab() const
{
    return FGrid->Options().testFlag(TGridOption::goTabs) || bool(FGrid->OnCellValidate);
}

// Writes the value the edit's end would write into the current cell and validates it; a refused value stays in
// the editor as the grid corrected it, and the grid does not move on for this key.
template <typename Control>
bool TGridDropDownEditor<Control>::Accepted(bool CaretAtEnd)
{
    Settle();
    if (FGrid->EditSession().WriteCurrent(Value()))
        return true;
    this->SetText(FGrid->NewCellText());
    if (CaretAtEnd)
        this->setCursorPosition(int(this->text().size()));
    else
        this->SelectAll();
    this->update();
    FGrid->SetNoAutoAdvance(true);
    return false;
}

// What Enter makes of the field (the calculator's sum, the time typed) is no typing of the user's.
template <typename Control>
void TGridDropDownEditor<Control>::EnterValue()
{
    FGrid->EditSession().FieldSettling();
    BeforeEnter();
}

// A number as leaving the editor makes it, by every end: an emptied one 0, a float in its precision.
template <typename Control>
void TGridDropDownEditor<Control>::Settle()
{
    FGrid->EditSession().FieldSettling();
    this->SettleText();
}

template <typename Control>
void TGridDropDownEditor<Control>::ReopenAfterMove()
{
    const TNavigation& nav = FGrid->Navigation();
    if (nav.AdvanceOnEnter() && nav.AdvanceAutoEdit())
        FGrid->ShowInplaceEdit();
}

template <typename Control>
bool TGridDropDownEditor<Control>::EditKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool altDown = Key == VK_DOWN && Shift.testFlag(TShiftStateItem::ssAlt);
    const bool backward = Shift.testFlag(TShiftStateItem::ssShift);
    bool fromPopup = false;
    if (this->DroppedDown() && !altDown && (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_TAB)) {
        // The control closes its pop-up first, Enter and Tab taking the pick and Esc going back; the same key
        // then ends the edit as it does with the pop-up closed.
        std::uint16_t closing = Key == VK_TAB ? VK_RETURN : Key;
        const QString typed = this->Text();
        if (Key != VK_ESCAPE && !FPopupWithEdit && PopupShowsValue())
            FGrid->EditSession().ValueChosen();
        Control::EditKeyDown(closing, Key == VK_TAB ? TShiftState() : Shift);
        if (this->DroppedDown())
            this->DoHideDropDown(Key == VK_ESCAPE);
        // A text typed that no item starts stays: the row the list stood on is no pick.
        if (Key != VK_ESCAPE && std::exchange(FTypedInPopup, false) &&
            !this->Text().startsWith(typed, Qt::CaseInsensitive))
            this->SetText(typed);
        FEndedInPopup = true;
        fromPopup = true;
        if (Key == VK_TAB && !GridHandlesTab()) {
            // The dialog's Tab, as from the closed editor: the edit ends as the focus leaves.
            EnterValue();
            this->focusNextPrevChild(!backward);
            Key = 0;
            return false;
        }
    } else if (this->DroppedDown() || altDown || !LeavesOn(Key) || (Key == VK_TAB && !GridHandlesTab())) {
        return Control::EditKeyDown(Key, Shift);
    }
    if (Key == VK_ESCAPE) {
        // Back to the value given at the opening, so that nothing the user did reaches the cell.
        FLoading = true;
        Load(FOpenCol, FOpenRow, FOpenText);
        FLoading = false;
        Withdrawn();
        FCancelled = true;
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        Key = 0;
        return false;
    }
    if (Key == VK_RETURN || (Key == VK_TAB && fromPopup))
        EnterValue();
    // Every key that writes the value validates it first, the page keys too: the edit's end would otherwise write a
    // value its grid refuses.
    const bool page = Key == VK_PRIOR || Key == VK_NEXT;
    if ((ValidatesOn(Key) || Key == VK_TAB || (page && ValidatesOn(VK_RETURN))) && !Accepted(Key == VK_TAB)) {
        Key = 0;
        return false;
    }
    if (Key == VK_TAB) {
        FGrid->EditSession().LeaveByTab(backward);
        Key = 0;
        return false;
    }
    // Page Up and Page Down enter the value and stay on the cell.
    FGrid->DoneInplaceEdit(page ? 0 : Key, Shift);
    ReopenAfterMove();
    Key = 0;
    return false;
}

// A key that ended the edit from the open pop-up is spent: the control it was pressed in has gone with the editor.
template <typename Control>
void TGridDropDownEditor<Control>::DoControlKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    FEndedInPopup = false;
    Control::DoControlKeyDown(Key, Shift);
    if (std::exchange(FEndedInPopup, false))
        Key = 0;
}

template <typename Control>
void TGridDropDownEditor<Control>::ShowPopup()
{
    FOpeningPopup = true;
    this->DoShowDropDown();
    FOpeningPopup = false;
}

// Every part of the pop-up hands its Tab to the editor, whichever of them has the keyboard.
template <typename Control>
void TGridDropDownEditor<Control>::DoShowDropDown()
{
    FPopupWithEdit = FOpeningPopup;
    Control::DoShowDropDown();
    TDropDownForm* form = this->DropDownForm();
    if (!this->DroppedDown() || !form)
        return;
    TGridEditSession::PopupOpened(*form);
    form->installEventFilter(this);
    for (QWidget* part : form->template findChildren<QWidget*>())
        part->installEventFilter(this);
}

template <typename Control>
bool TGridDropDownEditor<Control>::eventFilter(QObject* watched, QEvent* e)
{
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    if (key && this->DroppedDown() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this->DropDownForm()) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        const bool plain = !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (e->type() == QEvent::KeyPress && plain && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)) {
            std::uint16_t tab = VK_TAB;
            EditKeyDown(tab, ke->key() == Qt::Key_Backtab ? TShiftState(TShiftStateItem::ssShift) : TShiftState());
            return true;
        }
        if (ke->matches(QKeySequence::SelectAll) && TypesIntoEditWhenOpen()) {
            if (e->type() == QEvent::KeyPress)
                this->selectAll();   // the field's text, for typing over it
            return true;
        }
        const bool typing = plain && (ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Delete ||
                                      (ke->text().size() == 1 && ke->text().front().isPrint()));
        // A paste goes into the edit as typing does, unless a text field of the pop-up's own has the keyboard.
        const bool paste = ke->matches(QKeySequence::Paste) && !qobject_cast<QLineEdit*>(watched) &&
                           !qobject_cast<QPlainTextEdit*>(watched);
        if (paste || (typing && TypesIntoEditWhenOpen())) {
            // The edit's alone: the list's own search would put an item no one chose into the field.
            QKeyEvent copy(e->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
            QCoreApplication::sendEvent(this, &copy);
            FTypedInPopup = true;
            return true;
        }
        if (e->type() == QEvent::KeyPress && ke->key() >= Qt::Key_Home && ke->key() <= Qt::Key_PageDown)
            FTypedInPopup = false;   // a row moved to is the pick again
    }
    return Control::eventFilter(watched, e);
}

template <typename Control>
void TGridDropDownEditor<Control>::DoExit()
{
    FGrid->EditSession().FieldSettling();
    Control::DoExit();
    if (!this->DroppedDown() && FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
}

template <typename Control>
void TGridDropDownEditor<Control>::Change()
{
    Control::Change();
    if (!FLoading && this->isVisible() && FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), this->Text());
}

// Tab reaches the editor instead of the dialog's focus chain when the grid handles Tab for its cells.
template <typename Control>
bool TGridDropDownEditor<Control>::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && GridHandlesTab() && !this->DroppedDown()) {
            std::uint16_t key = VK_TAB;
            TShiftState shift = ShiftStateFromQt(ke->modifiers());
            if (ke->key() == Qt::Key_Backtab)
                shift |= TShiftStateItem::ssShift;
            EditKeyDown(key, shift);
            return true;
        }
    }
    return Control::event(e);
}

template class TGridDropDownEditor<TVxMemoDropDown>;
template class TGridDropDownEditor<TVxTrackBarDropDown>;
template class TGridDropDownEditor<TVxCalculatorDropdown>;
template class TGridDropDownEditor<TVxTimePickerDropDown>;
template class TGridDropDownEditor<TVxDetailDropDown>;
template class TGridDropDownEditor<TVxColorPickerDropDown>;
template class TGridDropDownEditor<TVxMultiColumnDropDown>;
template class TGridDropDownEditor<TVxImagePickerDropDown>;
template class TGridDropDownEditor<TCustomVxGridDropDown>;

TGridMemoDropDown::TGridMemoDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    OnMemoChange = [this](QObject*) {
        if (!isVisible() || !FGrid->EditMode() || FGrid->EditSession().LoadingEditor())
            return;
        FGrid->EditSession().WriteThrough(ReplacedInOnePass(Memo()->toPlainText(), u"\n", kLineBreak));
    };
}

// The session writes back only what the typing wrote: a cell the memo never changed is left alone.
void TGridMemoDropDown::Withdrawn()
{
    FGrid->EditSession().WriteThrough(OpenText());
}

QString TGridMemoDropDown::Value() const
{
    return MemoText().join(kLineBreak);
}

bool TGridMemoDropDown::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == Memo()) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            Memo()->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return TGridDropDownEditor::eventFilter(watched, e);
}

TGridTrackbarDropDown::TGridTrackbarDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    SetEditorEnabled(true);
}

void TGridTrackbarDropDown::Load(int, int, const QString& Text)
{
    SetText(QString::number(LeadingInt(Text)));
}

QString TGridTrackbarDropDown::Value() const
{
    bool ok = false;
    const int value = Text().toInt(&ok);
    return ok && value != Position() ? QString::number(Position()) : Text();
}

TGridCalculatorDropDown::TGridCalculatorDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    SetEditorEnabled(true);
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    SetFocusDraw(false);
    SetEditorEnabled(true);
}

QString TGridTimepickerDropDown::Value() const
{
    return TimeText();
}

void TGridTimepickerDropDown::Load(int, int, const QString& Text)
{
    ShowTimeOf(Text);
}

void TGridTimepickerDropDown::TimeRefused()
{
    Load(-1, -1, OpenText());
    FGrid->EditSession().TypedWithdrawn();
}

bool TGridTimepickerDropDown::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Watch() && e->type() == QEvent::MouseButtonRelease && !WatchSettings().Auto() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        FGrid->EditSession().ValueChosen();
    return TGridDropDownEditor::eventFilter(watched, e);
}

// Ended by leaving it, the typed time is taken as Enter takes it.
void TGridTimepickerDropDown::Commit(int ACol, int ARow)
{
    FGrid->EditSession().FieldSettling();
    TakeTypedTime();
    TGridDropDownEditor::Commit(ACol, ARow);
}

TGridDetailPickerDropDown::TGridDetailPickerDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    SetEditorEnabled(true);
}

void TGridDetailPickerDropDown::Load(int, int, const QString& Text)
{
    for (int i = 0; i < Items().Count(); ++i)
        if (Items()[i].Caption() == Text) {
            SetItemIndex(i);
            break;
        }
    SetText(Text);
}

int TGridDetailPickerDropDown::NamedItem() const
{
    const Qt::CaseSensitivity cs = MatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < Items().Count(); ++i)
        if (Items()[i].Caption().compare(Text(), cs) == 0)
            return i;
    return -1;
}

QString TGridDetailPickerDropDown::Value() const
{
    const int i = NamedItem();
    return i >= 0 ? Items()[i].Caption() : Text();
}

void TGridDetailPickerDropDown::Change()
{
    TGridDropDownEditor::Change();
    if (!Loading() && hasFocus() && NamedItem() >= 0)
        FGrid->EditSession().ValueChosen();
}

void TGridDetailPickerDropDown::DoBeforeDropDown()
{
    TGridDropDownEditor::DoBeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
}

TGridGridDropDown::TGridGridDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    SetEditorEnabled(true);
}

void TGridGridDropDown::Load(int, int, const QString& Text)
{
    EndUpdate();
    SetItemIndex(Text.isEmpty() ? 0 : GetItemIndex(Text));
    SetText(Text);
}

TGridVxGridDropDown::TGridVxGridDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    SetEditorEnabled(true);
}

void TGridVxGridDropDown::Load(int, int, const QString& Text)
{
    GetGrid()->SetFixedRowAlways(true);
    EndUpdate();
    if (UseItems()) {
        QString full;
        int row = -1;
        MatchLookupText(Text, full, row);
        SetItemIndex(Text.isEmpty() ? 0 : row);
    }
    SetText(Text);
}

TGridColorDropDown::TGridColorDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    AddDefaultColors();
    OnSelect = [this](QObject*) {
        if (!Loading())
            FGrid->DoColorSelect(SelectedColor(), SelectedColorText());
    };
}

void TGridColorDropDown::Load(int ACol, int ARow, const QString&)
{
    const bool shape = FGrid->GetCellType(ACol, ARow) == TCellType::ctShape;
    SetSelectedColor(shape ? FGrid->GetShapeColor(ACol, ARow) : FGrid->Colors(ACol, ARow));
}

void TGridColorDropDown::Commit(int ACol, int ARow)
{
    TColor color = SelectedColor();
    QString text = SelectedColorText();
    if (FGrid->OnColorSelected)
        FGrid->OnColorSelected(FGrid, ACol, ARow, color, text);
    FGrid->SetEditedCellText(ACol, ARow, text);
    if (FGrid->GetCellType(ACol, ARow) == TCellType::ctShape)
        FGrid->SetShapeColor(ACol, ARow, color);
    else
        FGrid->SetColors(ACol, ARow, color);
}

// Home too leaves the cell, and only Enter is validated: Up and Down are the colour list's.
bool TGridColorDropDown::LeavesOn(std::uint16_t Key) const
{
    return Key == VK_HOME || Key == VK_END || TGridDropDownEditor::LeavesOn(Key);
}

bool TGridColorDropDown::ValidatesOn(std::uint16_t Key) const
{
    return Key == VK_RETURN;
}

void TGridImageDropDown::Load(int ACol, int ARow, const QString& Text)
{
    const TCellType type = FGrid->GetCellType(ACol, ARow);
    int index = -1;
    if (type == TCellType::ctImageList ? FGrid->GetImageIdx(ACol, ARow, index) : type == TCellType::ctDataImage) {
        SetImages(FGrid->GridImages());
        if (Items().Count() == 0)
            AddImagesFromImageList();
        SetImageIndex(type == TCellType::ctDataImage ? LeadingInt(Text) : index);
    }
    SetText(ItemIndex() >= 0 ? Items()[ItemIndex()].Caption() : QString());
}

TGridImageDropDown::TGridImageDropDown(TVxStringGrid* AGrid) : TGridDropDownEditor(AGrid)
{
    OnSelect = [this](QObject*) {
        if (!Loading())
            FGrid->DoImageSelect(ItemIndex());
    };
}

void TGridImageDropDown::Commit(int ACol, int ARow)
{
    int index = ImageIndex();
    if (FGrid->OnImageSelected)
        FGrid->OnImageSelected(FGrid, ACol, ARow, index);
    const TCellType type = FGrid->GetCellType(ACol, ARow);
    if (type == TCellType::ctImageList)
        FGrid->SetImageIdx(ACol, ARow, index);
    else if (type == TCellType::ctDataImage)
        FGrid->SetEditedCellText(ACol, ARow, QString::number(index));
}

void RegisterGridDropDownEditors()
{
    RegisterDropDownEditorFactory(std::make_unique<TGridDropDownEditorFactory>());
}
