// Opening and committing the special editors, one case per editor kind, and the combo item list.
#include "grid/core/DropDownEditorFactory.h"
#include "grid/edit/EditLink.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/VxStyleIF.h"
#include "grid/model/GridText.h"
#include "grid/paint/ControlLook.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/edit/editors/VxRichEdit.h"
#include "grid/interaction/GridFormControls.h"
#include <QApplication>
#include <QPointer>
#include <QKeyEvent>
#include <QAbstractSpinBox>
#include <QTextDocument>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <optional>
#include <utility>
#include <stdexcept>

namespace {

const QDate kDayZero(1899, 12, 30);

TDateTime FromQDate(const QDate& d) { return TDateTime(kDayZero.daysTo(d)); }
QDate ToQDate(TDateTime v) { return kDayZero.addDays(qint64(std::floor(v))); }

bool IsSpinKind(TEditorType k)
{
    return k == TEditorType::edSpinEdit || k == TEditorType::edFloatSpinEdit || k == TEditorType::edTimeSpinEdit ||
           k == TEditorType::edDateSpinEdit;
}

bool IsEditBtnKind(TEditorType k)
{
    return k == TEditorType::edEditBtn || k == TEditorType::edNumericEditBtn || k == TEditorType::edFloatEditBtn ||
           k == TEditorType::edMaskEditBtn;
}

bool IsUnitKind(TEditorType k)
{
    return k == TEditorType::edUnitEditBtn || k == TEditorType::edNumericUnitEditBtn ||
           k == TEditorType::edFloatUnitEditBtn;
}

// A drop-down editor takes the grid's style when made and again at each opening: the grid may have changed it since.
void StyleDropDownEditor(TDropDownCellEditor& Editor, TZarnStyle Style)
{
    if (auto* styled = dynamic_cast<IZarnStyle*>(Editor.Widget()))
        styled->SetComponentStyle(Style);
}

// A button drawn in the tones: its face, under the pointer and pressed, and its border.
void ToneButton(TEditButtonColors& Button, const TColorTones& Tones)
{
    Button.SetButtonColor(Tones.Background.BrushColor);
    Button.SetButtonColorHot(Tones.Hover.BrushColor);
    Button.SetButtonColorDown(Tones.Selected.BrushColor);
    Button.SetButtonBorderColor(Tones.Background.BorderColor);
}

bool IsDropDownKind(TEditorType k)
{
    return int(k) >= int(TEditorType::edTrackbarDropDown) && int(k) <= int(TEditorType::edVxGridDropDown);
}

void Place(QWidget* w, const TRect& R, TColor K)
{
    w->setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
    w->setEnabled(true);
    w->show();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(K));
    w->setPalette(pal);
    w->setFocus(Qt::OtherFocusReason);
}

// Items compare as the string list does: without letter case.
int FindItem(const QStringList& items, const QString& S)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(S, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// What the open special editor's end writes into its cell: nothing for a kind that writes no text of its own, nor
// for a list left with no item chosen.
std::optional<QString> EditorValue(TVxStringGrid& g, TEditorType kind)
{
    if (IsSpinKind(kind))
        return g.SpinEdit()->CellText();
    if (kind == TEditorType::edComboEdit || kind == TEditorType::edComboList) {
        if (kind == TEditorType::edComboList && g.EditCombo()->ItemIndex() < 0)
            return std::nullopt;
        return g.EditCombo()->Text();
    }
    if (IsEditBtnKind(kind))
        return g.EditBtn()->Text();
    if (IsUnitKind(kind))
        return g.UnitEditBtn()->TextAndUnit();
    if (kind == TEditorType::edTimeEdit || kind == TEditorType::edDateEdit || kind == TEditorType::edDateEditUpDown) {
        TGridDatePicker& picker = *g.DatePicker();
        picker.ReadShortYear();
        picker.interpretText();   // a field being typed ("1" of an hour) or emptied is read as leaving it reads it
        if (kind == TEditorType::edTimeEdit)
            return picker.text();
        return picker.Checked() ? FormatShortDate(FromQDate(picker.date())) : QString();
    }
    if (kind == TEditorType::edDateTimeEdit) {
        TGridDateTimePicker& picker = *g.DateAndTimePicker();
        picker.ReadShortYear();
        return picker.Checked() ? FormatShortDateTime(picker.DateTime()) : QString();
    }
    return std::nullopt;
}

// The open special editor, just filled, reports what it shows, before anything is typed into it; its changes from
// here on are the user's.
void RecordLoadedValue(TVxStringGrid& g)
{
    if (const std::optional<QString> value = EditorValue(g, g.EditSession().Kind()))
        g.EditSession().ValueLoaded(*value);
    g.EditSession().EditorLoaded();
}

void Close(QWidget* w)
{
    w->setEnabled(false);
    w->hide();
}

}  // namespace

TDateTime DateForPicker(TDateTime Value, TDateTime MinDate, TDateTime MaxDate)
{
    if (MaxDate != 0 && Value > MaxDate)
        return MaxDate;
    if (MinDate != 0 && Value < MinDate)
        return MinDate;
    return Value;
}

namespace {

void ButtonLook(TVxgEditBtn& Editor)
{
    Editor.SetButtonCaption(QStringLiteral("..."));
    Editor.SetBorderStyle(TBorderStyle::bsNone);
}

}  // namespace

TGridCheckBox* TVxStringGridPrivate::EditCheck()
{
    return ChildOnFirstUse(Edit.FEditCheck, [](QWidget& w) { Close(&w); });
}

TGridEditBtn* TVxStringGridPrivate::EditBtn()
{
    return ChildOnFirstUse(Edit.FEditBtn, [](QWidget& w) { Close(&w); }, ButtonLook);
}

TGridUnitEditBtn* TVxStringGridPrivate::UnitEditBtn()
{
    return ChildOnFirstUse(Edit.FUnitEditBtn, [](QWidget& w) { Close(&w); }, ButtonLook);
}

TGridButton* TVxStringGridPrivate::GridButton()
{
    return ChildOnFirstUse(Edit.FGridButton, [](QWidget& w) { Close(&w); });
}

// An editable combo makes its pop-up window at once: the grid makes the combo when it first needs it, and again
// when a program deleted the one it was handed.
TGridCombo* TVxStringGrid::EditCombo()
{
    if (!d->Edit.FEditCombo) {
        d->Edit.FEditCombo = new TGridCombo(this);
        Close(d->Edit.FEditCombo);
        d->Shared.FEditorControls.emplace_back(d->Edit.FEditCombo.data());
    }
    return d->Edit.FEditCombo;
}

TGridSpin* TVxStringGrid::SpinEdit()
{
    if (!d->Edit.FSpinEdit) {
        d->Edit.FSpinEdit = new TGridSpin(this);
        Close(d->Edit.FSpinEdit);
    }
    return d->Edit.FSpinEdit;
}

// A picker's calendar closing reaches the grid's event and, with DirectDateClose, ends the edit; the date picker's
// opening reaches its own.
void TVxStringGridPrivate::BindPickerRelays(TDateTimePicker& Picker, bool DropDown)
{
    Picker.OnCloseUp = [this](QObject*) {
        if (q->OnDatePickerCloseUp)
            q->OnDatePickerCloseUp(q, q->Row(), q->Col());
        if (Shared.FMouseActions->DirectDateClose())
            q->HideInplaceEdit();
    };
    if (DropDown)
        Picker.OnDropDown = [this](QObject*) {
            if (q->OnDatePickerDropDown)
                q->OnDatePickerDropDown(q, q->Row(), q->Col());
        };
}

TGridDatePicker* TVxStringGrid::DatePicker()
{
    if (!d->Edit.FDatePicker) {
        d->Edit.FDatePicker = new TGridDatePicker(this);
        d->BindPickerRelays(*d->Edit.FDatePicker, true);
        Close(d->Edit.FDatePicker);
    }
    return d->Edit.FDatePicker;
}

TGridDateTimePicker* TVxStringGrid::DateAndTimePicker()
{
    if (!d->Edit.FDateTimePicker) {
        d->Edit.FDateTimePicker = new TGridDateTimePicker(this);
        d->Edit.FDateTimePicker->SetVxKind(TVxDateTimeKind::dkDateTime);
        d->Edit.FDateTimePicker->SetBorderStyle(TBorderStyle::bsNone);
        d->BindPickerRelays(*d->Edit.FDateTimePicker, false);
        Close(d->Edit.FDateTimePicker);
    }
    return d->Edit.FDateTimePicker;
}

void TVxStringGridPrivate::StyleDropDownEditors(TZarnStyle Style)
{
    for (const auto& [kind, widget] : Edit.FDropDownEditors)
        if (auto* editor = dynamic_cast<TDropDownCellEditor*>(widget.data()))
            StyleDropDownEditor(*editor, Style);
}

void TVxStringGridPrivate::ToneEditors(const TColorTones& Tones)
{
    ToneButton(*EditBtn()->Button(), Tones);
    TGridCombo& combo = *q->EditCombo();
    ToneButton(combo, Tones);
    combo.SetBorderColor(q->Color());
    combo.SetFlat(true);
    ToneButton(*q->SpinEdit()->Button(), Tones);
    TGridDatePicker& picker = *q->DatePicker();
    ToneButton(picker, Tones);
    picker.SetBorderColor(Tones.Background.BrushColor);
    picker.SetMetroStyle(true);
    for (const auto& [kind, widget] : Edit.FDropDownEditors)
        if (auto* toned = dynamic_cast<IZarnTones*>(widget.data()))
            toned->SetColorTones(Tones);
}

TDropDownCellEditor* TVxStringGrid::DropDownEditor(TEditorType Kind)
{
    auto& made = d->Edit.FDropDownEditors;
    std::erase_if(made, [](const auto& entry) { return !entry.second; });   // deleted by a program: made again
    for (const auto& [kind, widget] : made)
        if (kind == Kind)
            return dynamic_cast<TDropDownCellEditor*>(widget.data());
    TDropDownCellEditor* editor = CreateDropDownEditor(Kind, this);
    if (editor) {
        StyleDropDownEditor(*editor, Appearance().ComponentStyle);
        // Made on first use: the tones given before reach it here, as they reached the editors made by then.
        if (auto* toned = dynamic_cast<IZarnTones*>(editor->Widget()); toned && Appearance().Tones != TColorTones{})
            toned->SetColorTones(Appearance().Tones);
        Close(editor->Widget());
        made.emplace_back(Kind, editor->Widget());
    }
    return editor;
}

namespace {
// The key types over the cell's text, as it does in the text editor; in a date, over its first field, since a
// digit typed over the whole date is refused.
void SelectAllText(QWidget* Editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(Editor))
        line->selectAll();
    else if (auto* date = qobject_cast<QDateTimeEdit*>(Editor))
        date->setSelectedSection(date->sectionAt(0));
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(Editor))
        spin->selectAll();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(Editor))
        lines->selectAll();
}

// Where a key typed now goes: into the editor's open pop-up (its focused control, else the pop-up itself), else
// into the editor.
QWidget* KeyboardOf(QWidget* Editor)
{
    QWidget* popup = QApplication::activePopupWidget();
    for (QObject* o = popup ? popup->parent() : nullptr; o; o = o->parent())
        if (o == Editor)
            return popup->focusWidget() ? popup->focusWidget() : popup;
    return Editor;
}
} // namespace

TRect TVxStringGridPrivate::EditorPlace(int ACol, int ARow) const
{
    TRect R = q->CellRect(ACol, ARow);
    if (q->UseRightToLeftAlignment())
        ++R.Left;
    return R;
}

// A special editor goes with its cell as the rows scroll, and out of sight while the cell is out of view: its edit
// goes on, as the text editor's does, and it never stands over another record.
void TVxStringGridPrivate::FollowEditedCell()
{
    QWidget* editor = Edit.FSpecialEditor ? Edit.FEditCtrl : nullptr;
    if (!editor || !editor->isVisible())
        return;
    const TRect R = EditorPlace(q->Col(), q->Row());
    editor->move(CellInView(q->Col(), q->Row()) ? QPoint(R.Left, R.Top) : QPoint(R.Left, -editor->height() - 1));
}

bool TVxStringGridPrivate::CellInView(int ACol, int ARow) const
{
    return !ShownPartOfCell(ACol, ARow).IsEmpty();
}

// A range scrolled partly under the fixed rows or columns is painted clipped to the cells' area: what frames it
// stops there too.
TRect TVxStringGridPrivate::ShownPartOfCell(int ACol, int ARow) const
{
    const TRect R = q->CellRect(ACol, ARow);
    const int L = ACol >= q->FixedCols() ? q->FixedColsWidth() : 0;
    const int T = ARow >= q->FixedRows() ? q->FixedRowsHeight() : 0;
    const TRect shown{std::max(R.Left, L), std::max(R.Top, T), std::min(R.Right, q->viewport()->width()),
                      std::min(R.Bottom, q->viewport()->height())};
    return shown.Left < shown.Right && shown.Top < shown.Bottom ? shown : TRect{};
}

// The key that started the edit is typed into the editor at once: keys that follow it are already queued
// for the editor, and a key posted now would land after them.
void TVxStringGridPrivate::PostStartChar(QWidget* Editor)
{
    if (Edit.FStartEditChar.isNull() || !Editor)
        return;
    RecordLoadedValue(*q);   // the key is typed over it
    QWidget* target = Editor;
    if (auto* combo = qobject_cast<QComboBox*>(Editor); combo && combo->lineEdit())
        target = combo->lineEdit();
    SelectAllText(target);
    // In a pop-up the key also reaches the edit that owns it, and the pop-up's handlers read its code.
    const bool popup = target->window()->windowType() == Qt::Popup;
    if (popup)
        SelectAllText(target->window()->parentWidget());
    const QChar ch = Edit.FStartEditChar;
    QKeyEvent key(QEvent::KeyPress, popup ? ch.toUpper().unicode() : 0, Qt::NoModifier, QString(ch));
    Edit.FStartEditChar = QChar();
    QApplication::sendEvent(target, &key);
}

void TVxStringGrid::OpenEditControl(int ACol, int ARow)
{
    d->Edit.FEditing = true;
    d->Edit.FSpecialEditor = true;
    d->Edit.FEditActive = true;
    d->Edit.FCancelled = false;
    d->Edit.FValueLoaded = false;
    // Typed into the editor as it opens, or once it has the focus: its value is taken before the key goes in.
    const bool startChar = !d->Edit.FStartEditChar.isNull();
    const TRealCol real = RealOf(TShownCol(ACol));
    const int rc = real.Value();
    const TRect R = d->EditorPlace(ACol, ARow);
    TColor K = Color();
    if (const TCellProperties* p = d->ExistingProps(rc, ARow); p && p->BrushColor() != clNone)
        K = p->BrushColor();
    SetGridState(TGridState::gsNormal);
    d->Edit.FEditCtrl = nullptr;
    if (d->Edit.FEditControl != TEditorType::edCustom)
        d->Edit.FLastValidation = true;
    const QString T = GetEditText(ACol, ARow);
    // A spin click's step belongs to the one opening its press makes: taken here, whatever editor opens.
    const bool stepUp = std::exchange(d->Mouse.FSpinUpClick, false);
    const bool stepDown = std::exchange(d->Mouse.FSpinDnClick, false);
    const int W = R.Right - R.Left - 1;
    const int H = R.Bottom - R.Top - 1;
    const TEditorType kind = d->Edit.FEditControl;

    if (IsSpinKind(kind)) {
        d->Edit.FEditMode = true;
        TGridSpin* spin = SpinEdit();
        spin->SetExcelStyleDecimalSeparator(ExcelStyleDecimalSeparator());
        DoGetEditorProp(rc, ARow, nullptr);
        switch (kind) {
        case TEditorType::edSpinEdit:
            spin->SetSpinType(TVxgSpinType::sptNormal);
            spin->SetValue(LeadingInt(T));
            break;
        case TEditorType::edFloatSpinEdit: {
            spin->SetSpinType(TVxgSpinType::sptFloat);
            double v = 0;
            TVxgSpinEdit::ReadFloatText(T, v);
            spin->SetFloatValue(v);
            break;
        }
        case TEditorType::edTimeSpinEdit:
            spin->SetSpinType(TVxgSpinType::sptTime);
            spin->SetText(T);
            break;
        default: {
            spin->SetSpinType(TVxgSpinType::sptDate);
            TDateTime d = 0;
            spin->SetDateValue(ParseShortDate(T, d) ? d : Now());
            break;
        }
        }
        Place(spin, R, K);
        d->Edit.FEditCtrl = spin;
        d->PostStartChar(spin);
    } else if (kind == TEditorType::edComboEdit || kind == TEditorType::edComboList) {
        d->OpenComboEditor(real, ARow, R, K);
    } else if (IsEditBtnKind(kind)) {
        d->Edit.FEditMode = true;
        // The cell's mask first: a text set under the last cell's mask would be read again under it.
        const QString mask = kind == TEditorType::edMaskEditBtn ? GetEditMask(rc, ARow) : QString();
        d->EditBtn()->setInputMask(ToolkitMaskToInputMask(mask));
        d->EditBtn()->SetMaskKeepsLiterals(ToolkitMaskKeepsLiterals(mask));
        d->EditBtn()->SetText(T);
        d->EditBtn()->SetMaxLength(d->Settings.MaxEditLength);
        Place(d->EditBtn(), R, K);
        d->Edit.FEditCtrl = d->EditBtn();
        d->PostStartChar(d->EditBtn());
    } else if (IsUnitKind(kind)) {
        d->Edit.FEditMode = true;
        d->UnitEditBtn()->SetMaxLength(d->Settings.MaxEditLength);
        d->UnitEditBtn()->SetUnitID(QString());
        d->UnitEditBtn()->SetText(QString());
        DoGetEditorProp(rc, ARow, nullptr);
        d->UnitEditBtn()->SetTextAndUnit(T);
        // A text without a known unit stays whole, so that closing the editor erases nothing.
        if (d->UnitEditBtn()->Text().isEmpty() && d->UnitEditBtn()->UnitID().isEmpty())
            d->UnitEditBtn()->SetText(T);
        Place(d->UnitEditBtn(), R, K);
        d->Edit.FEditCtrl = d->UnitEditBtn();
        d->PostStartChar(d->UnitEditBtn());
    } else if (kind == TEditorType::edCheckBox) {
        d->Edit.FEditMode = true;
        d->EditCheck()->setText(T);
        d->EditCheck()->setChecked(false);
        Place(d->EditCheck(), R, K);
    } else if (kind == TEditorType::edDateEdit || kind == TEditorType::edDateEditUpDown ||
               kind == TEditorType::edTimeEdit) {
        d->Edit.FEditMode = true;
        TGridDatePicker* picker = DatePicker();
        TDateTime v = 0;
        if (kind == TEditorType::edTimeEdit) {
            picker->SetKind(TDateTimeKind::dtkTime);
            picker->setTime(ParseTimeOfDay(T, v) ? QTime::fromMSecsSinceStartOfDay(int(std::round(
                                                          (v - std::floor(v)) * 86400000.0)))
                                                  : QTime::currentTime());
        } else {
            picker->SetKind(TDateTimeKind::dtkDate);
            DoGetEditorProp(rc, ARow, nullptr);
            v = Now();
            if (!T.isEmpty() && OnCustomStrToDate) {
                OnCustomStrToDate(this, T, v);   // the program's own reading is shown as it gave it
            } else if (!T.isEmpty()) {
                if (!ParseShortDate(T, v))
                    v = Now();
                v = DateForPicker(v, FromQDate(picker->minimumDate()), FromQDate(picker->maximumDate()));
            }
            picker->setDate(ToQDate(v));
        }
        Place(picker, R, K);
        d->Edit.FEditCtrl = picker;
        if (kind == TEditorType::edDateEdit && d->Shared.FMouseActions->DirectDateDrop())
            picker->DropDown();
        if (kind != TEditorType::edTimeEdit)
            d->PostStartChar(picker);
    } else if (kind == TEditorType::edDateTimeEdit) {
        d->Edit.FEditMode = true;
        TGridDateTimePicker* picker = DateAndTimePicker();
        TDateTime v = 0;
        if (!ParseShortDateTime(T, v))
            v = Now();
        d->Edit.FOriginalDateTime = v;
        picker->SetDateTime(v);
        picker->setGeometry(R.Left, R.Top, W, std::max(H, picker->height()));
        DoGetEditorProp(rc, ARow, nullptr);
        picker->setEnabled(true);
        picker->show();
        picker->SetColor(K);
        picker->setFocus(Qt::OtherFocusReason);
        d->Edit.FEditCtrl = picker;
    } else if (kind == TEditorType::edButton) {
        d->Edit.FEditMode = true;
        d->GridButton()->setText(T);
        d->GridButton()->setGeometry(R.Left - 1, R.Top - 1, W + 2, H + 2);
        d->GridButton()->setEnabled(true);
        d->GridButton()->show();
        d->GridButton()->setFocus(Qt::OtherFocusReason);
        d->Edit.FEditCtrl = d->GridButton();
    } else if (kind == TEditorType::edCustom) {
        if (d->Edit.FEditLink) {
            d->Edit.FEditMode = true;
            d->Edit.FEditLink->Open(this, rc, ARow, R, K, T);
            d->Edit.FEditCtrl = d->Edit.FEditLink->GetEditControl();
        }
    } else if (kind == TEditorType::edRichEdit) {
        d->Edit.FEditMode = true;
        TVxRichEdit* rich = GetInplaceRichEdit();
        rich->setFrameStyle(QFrame::NoFrame);
        DoGetEditorProp(rc, ARow, nullptr);
        rich->Lock();
        rich->ResetCancelled();
        rich->SetWordWrap(WordWrap());
        rich->document()->setDocumentMargin(2);   // the formatting rectangle inside the control
        CellToRich(rc, ARow, rich);
        rich->document()->setModified(false);
        if (d->Shared.FNavigation->EditSelectAll())
            rich->SelectAll();
        Place(rich, R, K);
        d->Edit.FEditCtrl = rich;
        d->PostStartChar(rich);
        rich->Unlock();
    } else if (IsDropDownKind(kind)) {
        // Without a registered drop-down library these cells open nothing.
        if (TDropDownCellEditor* editor = DropDownEditor(kind)) {
            d->Edit.FEditMode = true;
            editor->CopyHeaderFooter(ControlLook().DropDownHeader(), ControlLook().DropDownFooter());
            StyleDropDownEditor(*editor, Appearance().ComponentStyle);
            editor->BindButtonRelays();
            DoGetEditorProp(rc, ARow, nullptr);
            editor->LoadCell(rc, ARow, T);
            Place(editor->Widget(), R, K);
            d->Edit.FEditCtrl = editor->Widget();
            // Opened first, so that the key goes where the keys after it go.
            if (d->Shared.FMouseActions->DirectComboDrop())
                editor->ShowPopup();
            d->PostStartChar(KeyboardOf(editor->Widget()));
        }
    }
    if (!startChar)
        RecordLoadedValue(*this);
    // The press on a spin button that opened the editor steps the value it was loaded with.
    if (IsSpinKind(kind) && stepUp)
        SpinEdit()->StepUp(false);
    else if (IsSpinKind(kind) && stepDown)
        SpinEdit()->StepDown(false);
    // A kind that showed no control (a data check box, a drop-down not made) leaves the grid idle, or no
    // editor could open again.
    if (!d->Edit.FEditCtrl && kind != TEditorType::edCheckBox) {
        d->Edit.FEditing = false;
        d->Edit.FSpecialEditor = false;
        d->Edit.FEditActive = false;
        d->Edit.FEditMode = false;
    }
    d->Edit.FStartEditChar = QChar();
}

void TVxStringGridPrivate::OpenComboEditor(TRealCol Real, int ARow, const TRect& R, TColor K)
{
    const int RC = Real.Value();
    const bool list = Edit.FEditControl == TEditorType::edComboList;
    const QString T = q->GetEditText(ShownOf(Real).Value(), ARow);
    Edit.FEditMode = true;
    TGridCombo* combo = q->EditCombo();
    combo->SetDropDownCount(Shared.FControlLook->DropDownCount());
    q->DoGetEditorProp(RC, ARow, nullptr);
    combo->hidePopup();
    combo->SetStyle(list ? TComboBoxStyle::csDropDownList : TComboBoxStyle::csDropDown);
    const bool wasReporting = combo->blockSignals(true);
    int reportIndex = -1;
    if (list) {
        const QStringList items = combo->Items();
        int idx = FindItem(items, q->GetCellEx(RC, ARow));
        if (idx < 0 && Edit.FComboIdx == -1) {
            // A cell whose text is in no item opens with none chosen: the first item shown as a choice was taken
            // by Enter alone, and the type-ahead searched on after it.
            idx = FindItem(items, T);
            // The report names the item actually selected.
            reportIndex = idx;
        } else if (idx < 0) {
            idx = Edit.FComboIdx;
        }
        combo->SetItemIndex(idx);
        combo->ResetTypeAhead();
    } else {
        combo->SetText(T);
        if (Edit.FComboIdx != -1 && combo->ItemIndex() < 0)
            combo->SetItemIndex(Edit.FComboIdx);
        if (combo->lineEdit()) {
            combo->lineEdit()->setMaxLength(Settings.MaxComboLength > 0 ? Settings.MaxComboLength : 32767);
            combo->lineEdit()->setText(T);
        }
    }
    combo->blockSignals(wasReporting);
    const bool flat = q->Look() != TGridLook::glStandard && q->Look() != TGridLook::glClassic &&
                      q->Look() != TGridLook::glCustom;
    combo->SetFlat(flat);
    combo->SetEtched(flat);
    if (Shared.FNavigation->AutoComboDropSize())
        combo->SizeDropDownWidth();
    Place(combo, R, K);
    combo->setFixedHeight(R.Bottom - R.Top - 1);
    if (Shared.FMouseActions->DirectComboDrop() || Shared.FControlLook->DropDownAlwaysVisible())
        combo->showPopup();
    if (Shared.FMouseActions->DirectEdit() && Shared.FMouseActions->DirectComboDrop()) {
        const TGridRect s = q->Selection();
        q->DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    if (reportIndex >= 0) {
        if (q->OnEditChange)
            q->OnEditChange(q, q->Col(), q->Row(), combo->Text());
        Edit.FComboReported = {-2, QString()};   // the item the opening chose is a change
        Edit.ComboChanged(*combo, RC, ARow, false);
    } else {
        Edit.ComboLoaded(*combo);
    }
    Edit.FEditCtrl = combo;
    // Into the list when it opened: the key goes where the keys after it go (an editable combo's list hands it to
    // the edit field, whose text it replaces).
    if (combo->lineEdit() && !Edit.FStartEditChar.isNull())
        combo->lineEdit()->selectAll();
    PostStartChar(KeyboardOf(combo));
}

void TVxStringGrid::CommitEditControl(int ACol, int ARow)
{
    if (d->Shared.FDestroying)
        return;
    d->Edit.FSpecialEditor = false;
    d->Edit.FBlockKill = true;
    const int rc = RealOf(TShownCol(ACol)).Value();
    d->Edit.FStartEditChar = QChar();
    const TEditorType kind = d->Edit.FEditControl;
    const QPointer<QWidget> focusBack = QApplication::focusWidget();
    const bool focusInside = focusBack && focusBack != this && isAncestorOf(focusBack);
    // Escape put the cell's text back: the editor's value, whatever it made of that text, is not written.
    const bool cancelled = std::exchange(d->Edit.FCancelled, false);
    // The focus coming back to the grid as the editor closes is no entering of the grid: its validation would
    // reopen a refused edit here, and the closing below would hide it again. The caller validates once it has gone.
    const bool focusBlocked = std::exchange(d->Interaction.FBlockFocus, true);

    if (IsSpinKind(kind) && d->Edit.FSpinEdit) {
        d->Edit.FEditMode = false;
        if (!cancelled)
            SetEditedCellText(rc, ARow, *EditorValue(*this, kind));
        Close(d->Edit.FSpinEdit);
    } else if (kind == TEditorType::edComboEdit || kind == TEditorType::edComboList) {
        if (d->Edit.FEditMode) {
            d->Edit.FEditMode = false;
            if (const std::optional<QString> value = EditorValue(*this, kind); value && !EditCombo()->Cancelled())
                SetEditedCellText(rc, ARow, *value);
            EditCombo()->hidePopup();
            Close(EditCombo());
        }
    } else if (IsEditBtnKind(kind)) {
        if (d->Edit.FEditMode) {
            d->Edit.FEditMode = false;
            if (!cancelled)
                SetEditedCellText(rc, ARow, *EditorValue(*this, kind));
            Close(d->EditBtn());
        }
    } else if (IsUnitKind(kind)) {
        if (!cancelled)
            SetEditedCellText(rc, ARow, *EditorValue(*this, kind));
        Close(d->UnitEditBtn());
        d->Edit.FEditMode = false;
    } else if (kind == TEditorType::edCheckBox || kind == TEditorType::edButton) {
        Close(kind == TEditorType::edCheckBox ? static_cast<QWidget*>(d->EditCheck()) : d->GridButton());
        d->Edit.FEditMode = false;
    } else if ((kind == TEditorType::edDateEdit || kind == TEditorType::edDateEditUpDown ||
                kind == TEditorType::edTimeEdit) && d->Edit.FDatePicker) {
        if (!cancelled)
            SetEditedCellText(rc, ARow, *EditorValue(*this, kind));
        d->Edit.FEditMode = false;
        Close(d->Edit.FDatePicker);
    } else if (kind == TEditorType::edDateTimeEdit && d->Edit.FDateTimePicker) {
        if (!cancelled)
            SetEditedCellText(rc, ARow, *EditorValue(*this, kind));
        d->Edit.FEditMode = false;
        Close(d->Edit.FDateTimePicker);
    } else if (kind == TEditorType::edCustom && d->Edit.FEditMode) {
        d->Edit.FEditMode = false;
        if (d->Edit.FEditLink)
            d->Edit.FEditLink->Close();
    } else if (kind == TEditorType::edRichEdit && d->Edit.FInplaceRichEdit) {
        TVxRichEdit* rich = d->Edit.FInplaceRichEdit;
        // Escape, or an edit that changed nothing, leaves the cell's text as it was.
        if (d->Edit.FEditMode && !rich->Cancelled() && rich->document()->isModified())
            SetEditedCellText(rc, ARow, RichToString(rich));
        d->Edit.FEditMode = false;
        Close(rich);
    } else if (IsDropDownKind(kind) && d->Edit.FEditMode && d->Edit.FEditCtrl) {
        d->Edit.FEditMode = false;
        if (TDropDownCellEditor* editor = DropDownEditor(kind))
            editor->CommitCell(rc, ARow);
        Close(d->Edit.FEditCtrl);
    }
    // The focus comes back from the editor that closed; a field of the grid's own the user clicked (the search
    // strip's) keeps it, or the next key would type over the cell.
    if (focusInside && (!focusBack || !focusBack->isVisible()))
        setFocus(Qt::OtherFocusReason);
    d->Interaction.FBlockFocus = focusBlocked;
    if (kind != TEditorType::edNormal && d->Edit.FEditActive) {
        d->Edit.FEditActive = false;
        PostEditingDone(rc, ARow);
    }
    d->Edit.FBlockKill = false;
    d->Edit.FEditActive = false;
    d->Edit.FValueLoaded = false;
}

// ---- the combo item list

void TVxStringGrid::ClearComboString()
{
    EditCombo()->clear();
}

void TVxStringGrid::AddComboString(const QString& S)
{
    EditCombo()->addItem(S);
}

void TVxStringGrid::AddComboStringObject(const QString& S, TObject* AObject)
{
    EditCombo()->addItem(S, QVariant::fromValue(static_cast<void*>(AObject)));
}

bool TVxStringGrid::RemoveComboString(const QString& S)
{
    const int i = FindItem(EditCombo()->Items(), S);
    if (i < 0)
        return false;
    EditCombo()->removeItem(i);
    return true;
}

bool TVxStringGrid::SetComboSelectionString(const QString& S)
{
    const int i = FindItem(EditCombo()->Items(), S);
    if (i < 0)
        return false;
    d->Edit.FComboIdx = i;
    return true;
}

int TVxStringGrid::GetComboCount() const
{
    return d->Edit.FEditCombo ? d->Edit.FEditCombo->count() : 0;
}

int TVxStringGrid::ComboIndex(int ACol, int ARow)
{
    DoGetEditorProp(ACol, ARow, nullptr);
    return FindItem(EditCombo()->Items(), GetCellEx(ACol, ARow));
}

void TVxStringGrid::SetComboIndex(int ACol, int ARow, int Value)
{
    DoGetEditorProp(ACol, ARow, nullptr);
    if (Value < 0 || Value >= EditCombo()->count())
        throw std::out_of_range("List index out of bounds");
    SetCellEx(ACol, ARow, EditCombo()->itemText(Value));
}
