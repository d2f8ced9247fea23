// The grid's side of in-place editing: whether a cell may be edited, moving the current cell, opening an
// edit, and validating and storing an edited value.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/model/GridNodes.h"
#include "grid/foundation/CellChecker.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/foundation/GridWindows.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridGlyphs.h"
#include "grid/edit/GridInplaceEdit.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/interaction/GridFormControls.h"

namespace {

bool IsTextKind(TEditorType k)
{
    switch (k) {
    case TEditorType::edNormal:
    case TEditorType::edNumeric:
    case TEditorType::edPositiveNumeric:
    case TEditorType::edFloat:
    case TEditorType::edCapital:
    case TEditorType::edMixedCase:
    case TEditorType::edPassword:
    case TEditorType::edLowerCase:
    case TEditorType::edUpperCase:
    case TEditorType::edValidChars:
    case TEditorType::edPositiveFloat:
        return true;
    default:
        return false;
    }
}

// The kinds whose editor types under the cell's mask.
bool MaskedKind(TEditorType k)
{
    return IsTextKind(k) || k == TEditorType::edMaskEditBtn;
}

}  // namespace

// Editing allowed by the options (or switched off only for the moment), then the cell's own answer: a
// covered cell answers as its base cell, and a cell the application keeps fixed is never edited.
bool TVxStringGrid::IsEditable(int ACol, int ARow)
{
    if (!Options().testFlag(TGridOption::goEditing) && !d->Shared.FMouseActions->RangeSelectAndEdit() &&
        !d->Edit.FEditDisable)
        return false;
    const TPoint b = BaseCell(RealOf(TShownCol(ACol)).Value(), ARow);
    bool canEdit = true;
    CanEditCell(b.X, b.Y, canEdit);
    bool fixed = false;
    IsFixedCell(b.X, b.Y, fixed);
    return canEdit && !fixed;
}

ZEvuZudedoZadaRudiv* TVxStringGrid::CellChecker() const
{
    return d->Edit.FCellChecker.data();
}

void TVxStringGrid::SetCellChecker(ZEvuZudedoZadaRudiv* Value)
{
    d->Edit.FCellChecker = Value;
}

TGridEditSession& TVxStringGrid::EditSession() const
{
    return d->Edit;
}

bool TVxStringGrid::HasCellValidation() const
{
    return Options().testFlag(TGridOption::goTabs) || bool(OnCellValidate) || bool(OnCellValidateWide);
}

void TVxStringGrid::HideCellEdit()
{
    if (d->Edit.FSpecialEditor)
        CommitEditControl(Col(), Row());
}

void TVxStringGrid::ShowCellEdit()
{
    std::uint16_t key = VK_F2;
    KeyDown(key, {});
}

void TVxStringGrid::CellChanging(int ACol, int ARow, bool& Allow)
{
    if (d->Interaction.FTabAskedChanging)
        return;
    if (ARow != Row() && OnRowChanging)
        OnRowChanging(this, Row(), ARow, Allow);
    if (ACol != Col() && OnColChanging)
        OnColChanging(this, Col(), ACol, Allow);
    if ((ACol != Col() || ARow != Row()) && OnCellChanging && !d->Edit.FDisableChange)
        OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
}

void TVxStringGrid::CaptureOldCell(int ACol, int ARow)
{
    d->Edit.FOldCol = ACol;
    d->Edit.FOldRow = ARow;
    const int rc = RealOf(TShownCol(ACol)).Value();
    d->Edit.FOldCellText = StoredText(rc, ARow);   // what the cell shows: a range's text where it lies in one
    d->Edit.FOldCellTextWide = WideCells(rc, ARow);
    d->Edit.FOldModifiedValue = d->Edit.FGridModified;
}

void TVxStringGrid::Click()
{
    TBaseGrid::Click();
    d->Edit.FEntered = false;
    CaptureOldCell(Col(), Row());
}

QString TVxStringGrid::GetEditMask(int ACol, int ARow)
{
    QString value = d->Settings.EditMask;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, value);
    return value;
}

// Made when the edit first shows, after the halo: the halo follows it from then on.
TInplaceEdit* TVxStringGrid::CreateEditor()
{
    auto* editor = new TVxInplaceEdit(this);
    if (d->Shared.FFocusFollower)
        editor->installEventFilter(d->Shared.FFocusFollower);
    return editor;
}

void TVxStringGrid::DoGetEditorProp(int ACol, int ARow, QObject* AEditLink)
{
    if (OnGetEditorProp)
        OnGetEditorProp(this, ACol, ARow, AEditLink);
}

void TVxStringGrid::DoEllipsClick(int ACol, int ARow, QString& S)
{
    if (OnEllipsClick)
        OnEllipsClick(this, ACol, ARow, S);
}

bool TVxStringGrid::SelectCell(int ACol, int ARow)
{
    // A move of the current cell ends the program's hiding of the selection, also one that comes back to where
    // the hiding left it: only an untouched hidden selection comes back.
    const auto moved = [&] {
        if (ACol != Col() || ARow != Row())
            d->Shared.FSelHidden = false;
        // A preview footer shows the current row.
        if (const TFloatingFooter& footer = *d->Order.FFloatingFooter;
            footer.Visible() && footer.FooterStyle() != TFooterStyle::fsFixedLastRow)
            UpdateFooter();
    };
    if (d->NeverCurrent(ACol, ARow))
        return false;
    if (!parentWidget()) {
        if (!TBaseGrid::SelectCell(ACol, ARow))
            return false;
        moved();
        if (const auto listener = d->Shared.FISelect)   // held through the call: it may unregister itself
            listener->SelectionChanged(Col(), ARow);
        return true;
    }
    if (ACol < 0 || ARow < 0)
        return false;
    const int rc = RealOf(TShownCol(ACol)).Value();
    if (IsMergedNonBaseCell(rc, ARow) && !Options().testFlag(TGridOption::goRangeSelect)) {
        const TPoint b = BaseCell(rc, ARow);
        const int shownBase = ShownOf(TRealCol(b.X)).Value();
        MoveColRow(shownBase, b.Y, true, true);
        RepaintCell(shownBase, b.Y);
        if (d->Shared.FMouseActions->DirectEdit() ||
            (d->Shared.FControlLook->DropDownAlwaysVisible() && HasComboBox(rc, ARow)))
            ShowEditor();
        return false;
    }
    QString text = GetCellEx(rc, ARow);
    const TGridRect oldSelection = Selection();
    const bool editorFocused = InplaceEditor() && InplaceEditor()->hasFocus();

    bool canEdit = Options().testFlag(TGridOption::goEditing) || d->Edit.FEditDisable;
    CanEditCell(rc, ARow, canEdit);
    if (d->Shared.FMouseActions->DirectEdit()) {
        d->Edit.FEditControl = d->Settings.DefaultEditor;
        if (IsEditorNone(rc, ARow))
            canEdit = false;
    }
    if (d->Shared.FMouseActions->EditOnDblClickOnly())
        canEdit = false;
    if (canEdit) {
        d->Edit.FEditDisable = false;
        if (!Options().testFlag(TGridOption::goEditing)) {
            if (!d->Edit.FEditing)
                CaptureOldCell(ACol, ARow);
            SetOptions(Options() | TGridOption::goEditing);
            d->Shared.FEditChange = true;
        }
    } else if (Options().testFlag(TGridOption::goEditing)) {
        if (d->Edit.FEditing && editorFocused)
            text = GetCellEx(rc, ARow);
        d->Edit.FEditMode = false;
        d->Edit.FEditDisable = true;
        d->Shared.FEditChange = true;
        // The move itself must not validate here: a special editor still open validates below.
        const bool wasEditing = d->Edit.FEditing;
        d->Edit.FEditing = wasEditing && !editorFocused;
        SetOptions(Options() & ~TGridOptions(TGridOption::goEditing));
        d->Edit.FEditing = wasEditing;
    }

    bool answer = false;
    bool allow = true;
    if (!d->Edit.FEditing || editorFocused) {
        CellChanging(ACol, ARow, allow);
        if (IsFixed(ACol, ARow) || !allow)
            answer = (allow && Options().testFlag(TGridOption::goRowSelect)) ||
                     (d->Shared.FFixedRowAlways && RowCount() == TBaseGrid::FixedRows());
        else
            answer = TBaseGrid::SelectCell(ACol, ARow);
    } else {
        const QString cache = d->Edit.FCellCache;
        const int current = d->CurrentRealCol().Value();
        answer = IsWideCell(current, Row()) ? ValidateCellWide(WideCells(current, Row()))
                                            : ValidateCell(GetCurrentCell());
        CellChanging(ACol, ARow, allow);
        if (!allow)
            answer = false;
        if (answer)
            answer = TBaseGrid::SelectCell(ACol, ARow);
        if (!answer)
            text = cache;
    }
    if (!answer)
        return false;
    d->RepaintForMove(oldSelection, ACol, ARow);
    moved();

    if (const auto listener = d->Shared.FISelect)
        listener->SelectionChanged(Col(), ARow);
    if (!d->Shared.FLoading && ARow != d->Edit.FLastReportedRow && OnRowChanged) {
        OnRowChanged(this, d->Edit.FLastReportedRow, ARow);
        d->Edit.FLastReportedRow = ARow;
    }
    d->Edit.FCellCache = text;
    return true;
}

// Cells no road may make current: the row a fixed-last-row footer paints over, the tree column of a grid with
// nodes (a row-select grid shows no current column; a cursor that stands there, as a new grid's does, may still
// change rows), a disabled row that navigation skips.
bool TVxStringGridPrivate::NeverCurrent(int ACol, int ARow) const
{
    const TFloatingFooter& footer = *Order.FFloatingFooter;
    if (footer.Visible() && footer.FooterStyle() == TFooterStyle::fsFixedLastRow && ARow == q->RowCount() - 1)
        return true;
    if (ACol == 0 && q->Col() != 0 && q->Nodes().HasNodes() && !q->Options().testFlag(TGridOption::goRowSelect))
        return true;
    return Cells.FUseEnabledRows && Shared.FNavigation->SkipDisabledRows() && !q->GetRowEnabled(ARow);
}

bool TVxStringGrid::CanEditShow()
{
    if (d->Edit.FValidating || d->Edit.FSpecialEditor)
        return false;
    bool answer = TBaseGrid::CanEditShow();
    const TPoint b = d->CurrentBaseCell();
    if (answer && !d->Edit.FEditMode && HasClickableGraphic(b.X, b.Y))
        return false;   // toggled by the mouse or Space, never typed into
    if (answer && !d->Edit.FEditMode) {
        d->Edit.FNoEditChange = true;
        d->Edit.FValueLoaded = false;
        d->Edit.FCellCache = GetCurrentCell();
        d->Edit.FEditControl = d->Settings.DefaultEditor;
        GetCellEditor(b.X, b.Y, d->Edit.FEditControl);
        if (d->Edit.FEditControl == TEditorType::edNone)
            return false;
        // The value a validation compares against is always that of the cell being opened.
        CaptureOldCell(Col(), Row());
        d->Edit.FEditMode = true;
        if (!IsTextKind(d->Edit.FEditControl)) {
            OpenEditControl(ShownOf(TRealCol(b.X)).Value(), b.Y);
            d->Edit.FEntered = true;
            d->ShowFocusHaloOnCell();
            return false;
        }
    }
    if (answer) {
        d->Edit.FEntered = true;
        d->Edit.FEditing = true;
        d->ShowFocusHaloOnCell();
    }
    return answer;
}

void TVxStringGridPrivate::ShowFocusHaloOnCell()
{
    if (!Shared.FFocusHelper->Enabled() || !FocusWindow())
        return;
    const TRect shown = ShownPartOfCell(q->Col(), q->Row());
    Shared.FFocusHaloAway = shown.IsEmpty();   // shown once the cell scrolls into view
    if (!Shared.FFocusHaloAway)
        ShowFocusHalo(*FocusWindow(), q->viewport(), shown);
    if (QWidget* editor = Edit.FSpecialEditor && Edit.FEditCtrl ? Edit.FEditCtrl : q->InplaceEditor())
        editor->installEventFilter(Shared.FFocusFollower);   // installed once, however often the halo shows
}

// What both validations do at their end, also when an exception passes: the current cell becomes the old
// cell and validation is over.
// What both validations open and close around the handler: the edit ends while the value is judged.
struct TVxStringGridPrivate::ValidationFrame {
    TVxStringGrid* g;
    const bool& valid;
    bool hideHalo;
    int c, r;   // the edited cell, real column
    ValidationFrame(TVxStringGrid* G, const QString& NewValue, const bool& Valid, bool HideHalo)
        : g(G), valid(Valid), hideHalo(HideHalo), c(G->d->RealOf(TShownCol(G->d->Edit.FOldCol)).Value()),
          r(G->d->Edit.FOldRow)
    {
        g->d->Edit.FEditing = false;
        g->d->Edit.FValidating = true;
        g->d->Edit.FNewCellText = NewValue;
    }
    ~ValidationFrame()
    {
        g->CaptureOldCell(g->Col(), g->Row());
        g->d->Edit.FValidating = false;
        if (hideHalo && valid && g->d->Shared.FFocusWindow) {
            HideFocusHalo(*g->d->Shared.FFocusWindow);
            g->d->Shared.FFocusHaloAway = false;
        }
    }
};

// After a refused value was put back: the old cell is current again and its editor stays open.
void TVxStringGridPrivate::ReopenRefusedEdit()
{
    if (Edit.FOldCol != q->Col() || Edit.FOldRow != q->Row())
        q->MoveColRow(Edit.FOldCol, Edit.FOldRow, true, true);
    Edit.FGridModified = Edit.FOldModifiedValue;
    Edit.FValidating = false;
    Edit.FEditing = true;
    if (!Edit.FSpecialEditor && !Edit.FEditorLeaving) {
        q->TBaseGrid::ShowEditor();
        q->InvalidateEditor();
    }
}

bool TVxStringGrid::ValidateCell(const QString& Value)
{
    if (!d->Edit.FEditing || d->Edit.FValidating)
        return true;
    const int editedCol = d->RealOf(TShownCol(d->Edit.FOldCol)).Value();
    // Nothing chosen, nothing written: the cell keeps what it holds, judged only where every value is.
    const std::optional<QString> written = d->Edit.Written(editedCol, d->Edit.FOldRow, Value);
    const QString NewValue = written ? *written : StoredText(editedCol, d->Edit.FOldRow);
    bool valid = true;
    const TVxStringGridPrivate::ValidationFrame frame{this, NewValue, valid, true};
    const int c = frame.c, r = frame.r;

    if ((!written || NewValue == d->Edit.FOldCellText) && !d->Edit.FAlwaysValidate)
        return true;
    const bool changed = NewValue != d->Edit.FOldCellText;
    // The editor's mask judges a changed value first: a required place left blank is no value, whatever the
    // program would make of it.
    const bool unfilled = changed && MaskedKind(d->Edit.FEditControl) &&
                          !ToolkitMaskFilled(GetEditMask(d->Edit.FOldCol, r), NewValue);
    valid = !unfilled;
    const bool advance = d->Shared.FNavigation->AdvanceOnEnter();
    d->Shared.FNavigation->SetAdvanceOnEnter(false);
    QString v = NewValue;
    ZEvuZudedoZadaRudiv* checker = d->Edit.FCellChecker.data();
    if (!unfilled && checker && checker->AutoCorrect())
        v = checker->Correct(c, r, v);
    if (!unfilled && OnCellValidate)
        OnCellValidate(this, c, r, v, valid);
    // A refused value marks nothing: the row and the grid keep their modified state.
    if (valid && v != d->Edit.FOldCellText) {
        d->Edit.FGridModified = true;
        if (FixedCols() > 0)
            SetRowModified(RealOf(TShownRow(Row())).Value(), true);
    }
    if (valid)
        ColumnValueChanged(c, r);
    if (checker && checker->AutoMarkError())
        v = checker->MarkError(c, r, v);
    if (valid && UndoRedo())
        UndoRedo()->RegisterChange(c, r, d->Edit.FOldCellText, v);
    if (valid && changed)
        CellsChanged(TRect{c, r, c, r});
    d->Shared.FNavigation->SetAdvanceOnEnter(advance);
    d->Edit.FNewCellText = v;
    if (valid) {
        SetCellEx(c, r, v);
        const TPoint b = BaseCell(c, r);
        if (b.X != c || b.Y != r)
            SetCellEx(b.X, b.Y, v);
    } else {
        d->Edit.FLastValidation = false;
        SetCellEx(c, r, v != NewValue ? v : d->Edit.FOldCellText);
        d->ReopenRefusedEdit();
        d->ShowInvalidEntryBalloon();
    }
    d->Edit.FOldCellText = StoredText(c, r);
    return valid;
}

bool TVxStringGrid::ValidateCellWide(const QString& NewValue)
{
    if (!d->Edit.FEditing || d->Edit.FValidating)
        return true;
    bool valid = true;
    const TVxStringGridPrivate::ValidationFrame frame{this, NewValue, valid, false};
    const int c = frame.c, r = frame.r;

    if (NewValue == d->Edit.FOldCellTextWide && !d->Edit.FAlwaysValidate)
        return true;
    const bool changed = NewValue != d->Edit.FOldCellTextWide;
    const bool advance = d->Shared.FNavigation->AdvanceOnEnter();
    d->Shared.FNavigation->SetAdvanceOnEnter(false);
    QString v = NewValue;
    ColumnValueChanged(c, r);
    if (OnCellValidateWide)
        OnCellValidateWide(this, c, r, v, valid);
    if (valid && changed) {
        d->Edit.FGridModified = true;
        if (FixedCols() > 0 && d->Shared.FShowModified->Enabled())
            SetRowModified(RealOf(TShownRow(r)).Value(), true);
    }
    if (valid && changed)
        CellsChanged(TRect{c, r, c, r});
    d->Shared.FNavigation->SetAdvanceOnEnter(advance);
    d->Edit.FNewCellText = v;
    if (valid) {
        SetWideCells(c, r, v);
    } else {
        SetWideCells(c, r, v != NewValue ? v : d->Edit.FOldCellTextWide);
        d->ReopenRefusedEdit();
    }
    d->Edit.FOldCellTextWide = WideCells(c, r);
    return valid;
}

void TVxStringGrid::SetEditedCellText(int ACol, int ARow, const QString& Value)
{
    // The toolkit grid's store is indexed by real column: a hidden column before this one is not its neighbour.
    const std::optional<QString> written = d->Edit.Written(ACol, ARow, Value);
    if (written)
        TBaseGrid::SetEditText(ACol, ARow, *written);   // writes only a change
}

void TVxStringGrid::CancelCellEdit()
{
    const TPoint b = d->CurrentBaseCell();
    if (StoredText(b.X, b.Y) != d->Edit.FCellCache)
        SetCellEx(b.X, b.Y, d->Edit.FCellCache);
}

void TVxStringGrid::CurrentCellMoving(TGridCoord To)
{
    d->EditBeforeChange([To](TVxStringGridPrivate::TEditCellMove& m) {
        m.ShownCol = To.X;
        m.ShownRow = To.Y;
    });
}

void TVxStringGrid::HideEditor()
{
    TBaseGrid::HideEditor();
    if (!d->Edit.FSpecialEditor) {
        d->Edit.FEditMode = false;
        d->Edit.FValueLoaded = false;   // the text editor has written its value: later writes are the program's
    }
}

// The program ends the edit: the typed text is judged, undone as one step and reported, as at a cursor move; a
// refused value keeps the edit open in its cell.
void TVxStringGrid::EndEditorMode()
{
    TInplaceEdit* editor = InplaceEditor();
    if (d->Edit.FEditing && !d->Edit.FSpecialEditor && editor && editor->isVisible() &&
        !ValidateCell(editor->CellText()))
        return;   // refused: the old value stands and the edit stays open in its cell
    HideEditor();
}

void TVxStringGrid::DoneInplaceEdit(std::uint16_t Key, TShiftState Shift)
{
    HideInplaceEdit();
    // A refused value opened the editor again in its own cell: the key that ended the edit moves nothing.
    if (d->Edit.FSpecialEditor)
        return;
    setFocus(Qt::OtherFocusReason);
    if (Key == VK_RETURN)
        AdvanceEditCell(Col(), Row(), false, false, true, false, false);
    else if (Key != VK_ESCAPE && Key != VK_TAB && Key != 0)
        KeyDown(Key, Shift);
}
