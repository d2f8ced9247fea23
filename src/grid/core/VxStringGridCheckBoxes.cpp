/*
 * Gives cells check boxes, three-state boxes and radio buttons, and reads, sets, toggles,
 * hit-tests and removes them. A state lives either in the cell's graphic or, for data and virtual
 * check boxes, in the cell's text, compared with the check-true text. GetCheckBoxState and
 * SetCheckBoxState take real rows, so they reach rows parked out of sight; the toggling and
 * whole-column methods take display rows and convert where they call those two. ToggleCheck runs
 * the whole chain: permission, new state, repaint, change event, the rest of the group, and the
 * undo entry.
 */
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/core/CellGraphic.h"
#include <algorithm>
#include <optional>
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/HiddenRows.h"
#include "grid/foundation/VxCheckBox.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/paint/ControlLook.h"
#include <stdexcept>

TCellGraphic* TVxStringGridPrivate::RealRowGraphic(int ACol, int ARow)
{
    if (Find.FAllRows)
        return q->GetCellGraphic(ACol, ARow);
    if (!q->IsHiddenRow(ARow))
        return q->GetCellGraphic(ACol, ShownOf(TRealRow(ARow)).Value());
    // A parked row has no display row to ask by, so its graphic is dug out of the parked object.
    // Each cast yields null for an object of another class, and a missing slot, record or graphic
    // all end in null.
    TObject* const* slot = ParkedObjectSlot(ACol, ARow, false);
    const auto* props = slot ? dynamic_cast<const TCellProperties*>(*slot) : nullptr;
    return props ? dynamic_cast<TCellGraphic*>(TBaseGrid::GraphicOfProps(props)) : nullptr;
}

// While a search reads every row as shown, a real row is the display row of that number.
int TVxStringGridPrivate::ShownRowOfDoor(int ARow) const
{
    // Outside a search the result is capped at the last display row: with five rows, 7 becomes 4.
    // Callers use it for hooks and repainting, while the real row still decides which cell is read
    // or written.
    return Find.FAllRows ? ARow : std::min(ShownOf(TRealRow(ARow)).Value(), q->RowCount() - 1);
}

namespace {
TCellGraphic* OfKind(TCellGraphic* g, TCellType Kind) { return g && g->CellType() == Kind ? g : nullptr; }
} // namespace

// ARow is a real row, so that a filtered table still reads and writes the row asked for, and a contracted
// group its parked rows. The text of a data or virtual check box is read and written wherever its row is.
bool TVxStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    // A graphic with its own state wins over the text. State is left untouched when the method
    // returns false, which callers that preset it rely on.
    if (const TCellGraphic* g = OfKind(d->RealRowGraphic(ACol, ARow), TCellType::ctCheckBox))
        return State = g->CellBoolean(), true;
    const int displ = d->ShownRowOfDoor(ARow);
    if (!HasDataCheckBox(ACol, displ))
        return false;
    QString checkTrue;
    GetCheckTrue(ACol, displ, checkTrue);
    // The check-true text is asked for by display row, but the cell is read by real row, so a
    // parked row is judged by its own text.
    State = AllCells(ACol, ARow) == checkTrue;
    return true;
}

bool TVxStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    const int displ = d->ShownRowOfDoor(ARow);
    // The graphic is changed directly, so the repaint has to be asked for here; the text branch
    // below gets its repaint from the text write.
    if (TCellGraphic* g = OfKind(d->RealRowGraphic(ACol, ARow), TCellType::ctCheckBox))
        return g->SetCellBoolean(State), d->RepaintDisplayCell(TRealCol(ACol), displ), true;
    if (!HasDataCheckBox(ACol, displ))
        return false;
    QString text;
    if (State)
        GetCheckTrue(ACol, displ, text);
    else
        GetCheckFalse(ACol, displ, text);
    // Written by real row, so a row inside a contracted group receives its text where it is
    // parked.
    SetAllCells(ACol, ARow, text);
    return true;
}

bool TVxStringGrid::IsChecked(int ACol, int ARow)
{
    bool state = false;
    // Takes a display row, unlike GetCheckBoxState. A cell without a box counts as unchecked.
    return GetCheckBoxState(ACol, RealOf(TShownRow(ARow)).Value(), state) && state;
}

bool TVxStringGrid::ChangeCheckBoxState(int ACol, int ARow, bool Value)
{
    bool was = false;
    // The old state must be read before the write, as the event fires only when it differs. The
    // write itself is made either way, and true means that the cell has a box, not that it
    // changed.
    if (!GetCheckBoxState(ACol, RealOf(TShownRow(ARow)).Value(), was))
        return false;
    SetCheckBoxState(ACol, RealOf(TShownRow(ARow)).Value(), Value);
    if (was != Value)
        DoCheckBoxChange(ACol, ARow, Value);
    return true;
}

namespace {
TCheckBoxState NextTriState(TCheckBoxState State, bool NodeRow)
{
    using S = TCheckBoxState;
    // A group header only checks or unchecks its group; a box of its own goes through all three.
    if (NodeRow)
        return State == S::cbChecked ? S::cbUnchecked : S::cbChecked;
    // Repeated toggles run from unchecked to grayed to checked and back to unchecked.
    return State == S::cbUnchecked ? S::cbGrayed : State == S::cbGrayed ? S::cbChecked : S::cbUnchecked;
}

// A node row hands its state down to its rows; a row tells its node whether its rows agree.
void CheckGroup(TVxStringGrid& Grid, int ACol, int ARow, bool State)
{
    const auto realOf = [&Grid](int Shown) { return TVxStringGridPrivate::Of(Grid).RealOf(TShownRow(Shown)).Value(); };
    if (Grid.IsNode(ARow)) {
        const bool contracted = Grid.GetNodeState(ARow);
        const int real = realOf(ARow);
        // The span counts the node row itself: a span of 4 visits k from 1 to 3. The rows of a
        // contracted node are not on display, so they are reached by counting on from the node's
        // real row; those of an open node are converted one by one.
        for (int k = 1; k < Grid.GetNodeSpan(ARow); ++k)
            Grid.SetCheckBoxState(ACol, contracted ? real + k : realOf(ARow + k), State);
        return;
    }
    const int parent = Grid.GetParentRow(ARow);
    // A row that belongs to no node, or is given as its own parent, has no header to update.
    if (parent < 0 || parent == ARow || !Grid.IsNode(parent))
        return;
    std::optional<bool> common;
    bool mixed = false;
    // The second bound stops the walk at the last display row should the span reach beyond it.
    for (int k = 1; k < Grid.GetNodeSpan(parent) && parent + k < Grid.RowCount(); ++k) {
        bool child = false;
        Grid.GetCheckBoxState(ACol, realOf(parent + k), child);
        // Comparing each row with the one before is enough: for true, true, false the third sets
        // mixed, which then stays set. A row without a box keeps the preset false and counts as
        // unchecked.
        mixed = mixed || (common && *common != child);
        common = child;
    }
    // With no rows below the node, common stays empty and the header becomes unchecked.
    const TCheckBoxState header = mixed                     ? TCheckBoxState::cbGrayed
                                  : common.value_or(false) ? TCheckBoxState::cbChecked
                                                            : TCheckBoxState::cbUnchecked;
    // The three-state overload is chosen by the type of header, so only a node row with a
    // three-state box takes the result; for any other the call changes nothing.
    Grid.SetCheckBoxState(ACol, realOf(parent), header);
}
} // namespace

bool TVxStringGrid::ToggleCheck(int ACol, int ARow, bool ByUser)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    const bool triState = g && g->CellType() == TCellType::ctTriStateCheckBox;
    if (!triState && !HasDataCheckBox(ACol, ARow) && !OfKind(g, TCellType::ctCheckBox))
        return false;
    // Asked before anything is written, so a refusal leaves state, event, group and undo
    // untouched.
    if (!d->UserMayToggle(TRealCol(ACol), ARow, ByUser, d->Shared.FControlLook->CheckAlwaysActive()))
        return false;
    const bool group = Grouping().AutoCheckGroup();
    // A hook called while a search reads every row as shown is handed the real row.
    const int real = d->Find.FAllRows ? ARow : RealOf(TShownRow(ARow)).Value();
    const bool node = d->NodesInStep().IsNode(real);
    bool checked = false;
    if (triState) {
        const TCheckBoxState next = NextTriState(g->CellCheckBoxState(), group && node);
        SetCheckBoxState(ACol, real, next);
        // The event and the group receive a plain bool. For a three-state box it is true only when
        // a group header turns checked; a box outside that case passes false whichever state it
        // took.
        checked = group && node && next == TCheckBoxState::cbChecked;
    } else {
        GetCheckBoxState(ACol, real, checked);
        // Any text other than the check-true text counts as unchecked, so the toggle checks it.
        checked = !checked;
        SetCheckBoxState(ACol, real, checked);
    }
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
    // The event comes after the new state is stored, so a handler reading the cell sees the new
    // value, and before the group is brought in line.
    DoCheckBoxChange(ACol, ARow, checked);
    if (group)
        CheckGroup(*this, ACol, ARow, checked);
    // Only a box whose state is the cell's text can be put back by writing a text.
    if (ZIveDoziVadeZizi* undo = UndoRedo();
        undo && HasCellTypeIn(ACol, ARow, {TCellType::ctDataCheckBox, TCellType::ctVirtCheckBox})) {
        // The text being left goes first and the new one second: a box just checked registers the
        // check-false text, then the check-true text.
        QString checkTrue, checkFalse;
        GetCheckTrue(ACol, ARow, checkTrue);
        GetCheckFalse(ACol, ARow, checkFalse);
        if (checked)
            undo->RegisterChange(ACol, ARow, checkFalse, checkTrue);
        else
            undo->RegisterChange(ACol, ARow, checkTrue, checkFalse);
    }
    return true;
}

bool TVxStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State)
{
    // Plain and text boxes answer too, translated to checked or unchecked. The setter of this type
    // has no such fallback: it returns false for anything but a three-state box.
    if (const TCellGraphic* g = OfKind(d->RealRowGraphic(ACol, ARow), TCellType::ctTriStateCheckBox))
        return State = g->CellCheckBoxState(), true;
    bool checked = false;
    if (!GetCheckBoxState(ACol, ARow, checked))
        return false;
    State = BoolToCheckBoxState(checked);
    return true;
}

TCheckBoxState TVxStringGrid::BoolToCheckBoxState(bool bChecked)
{
    return bChecked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
}

bool TVxStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphic* g = OfKind(d->RealRowGraphic(ACol, ARow), TCellType::ctTriStateCheckBox);
    if (!g)
        return false;
    g->SetCellCheckBoxState(State);
    d->RepaintDisplayCell(TRealCol(ACol), d->ShownRowOfDoor(ARow));
    return true;
}

bool TVxStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!HasCellTypeIn(ACol, ARow,
                       {TCellType::ctCheckBox, TCellType::ctDataCheckBox, TCellType::ctVirtCheckBox,
                        TCellType::ctRowCheckBox, TCellType::ctRadioButton, TCellType::ctTriStateCheckBox}))
        return false;
    // Without the precise option a click anywhere in the cell counts as a hit, and no geometry is
    // needed.
    if (!d->Shared.FMouseActions->PreciseCheckBoxCheck())
        return true;
    const int size = ControlLook().CheckSize();
    // ACol is a real column, while the rectangle is asked for by shown column.
    const TRect r = CellRect(ShownOf(TRealCol(ACol)).Value(), ARow);
    const TCellVAlign va = g ? g->CellVAlign() : TCellVAlign::vaCenter;
    // The box keeps two pixels from the edge it is aligned to. Centred, a box of 14 in a cell from
    // 100 to 120 starts at 100 + (20 - 14) / 2 = 103. A cell without a graphic is treated as
    // centred.
    const int top = va == TCellVAlign::vaTop      ? r.Top + 2
                    : va == TCellVAlign::vaBottom ? r.Bottom - size - 2
                                                  : r.Top + (r.Bottom - r.Top - size) / 2;
    TAlignment ha = TAlignment::taLeftJustify;
    TVAlignment textVa = VAlignment();
    // Only the horizontal answer is used below; the vertical place of the box comes from the
    // graphic.
    GetCellAlignment(ACol, ARow, ha, textVa);
    const QString text = Cells(ACol, ARow);
    // Right-aligned, the box stands left of its text: right edge 200, size 14 and a text 30 wide
    // give 200 - 14 - 2 - 30 = 154.
    const int left = ha == TAlignment::taRightJustify
                         ? r.Right - size - 2 - (text.isEmpty() ? 0 : Canvas()->TextWidth(text))
                     : ha == TAlignment::taCenter ? r.Left + (r.Right - r.Left - size) / 2
                                                  : r.Left + 2;
    // The far edges are excluded: a box of 14 starting at 154 covers 154 to 167.
    return XPos >= left && XPos < left + size && YPos >= top && YPos < top + size;
}

void TVxStringGrid::CheckAll(int ACol)
{
    // Only display rows are visited, so rows hidden at the time keep their state. The change event
    // fires once for each row that really changes.
    for (int r = FixedRows(); r < RowCount(); ++r)
        ChangeCheckBoxState(ACol, r, true);
    if (NumHiddenColumns() > 0)
        Invalidate();
}

void TVxStringGrid::UnCheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        ChangeCheckBoxState(ACol, r, false);
}

void TVxStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State)
{
    if (OnCheckBoxChange)
        OnCheckBoxChange(this, ACol, ARow, State);
}

namespace {
TCellVAlign CheckBoxVAlign(TVAlignment Grid)
{
    return Grid == TVAlignment::vtaTop      ? TCellVAlign::vaTop
           : Grid == TVAlignment::vtaCenter ? TCellVAlign::vaCenter
                                            : TCellVAlign::vaBottom;
}
} // namespace

bool TVxStringGridPrivate::UserMayToggle(TRealCol ACol, int ARow, bool ByUser, bool AlwaysActive)
{
    bool allow = true;
    // The edit check can only veto. It is not consulted when code does the toggling or when the
    // look keeps its boxes always active.
    if (ByUser && !AlwaysActive)
        q->CanEditCell(ACol.Value(), ARow, allow);
    return allow;
}

TCellGraphic* TVxStringGridPrivate::CreateCheckBoxGraphic(int ACol, int ARow)
{
    // Hidden columns and rows count towards the limits: with ten shown columns and two hidden,
    // column 11 is accepted and 12 throws. The throw comes before a graphic is made, so the grid
    // is unchanged.
    if (ACol >= q->ColCount() + q->NumHiddenColumns() || ARow >= q->RowCount() + q->NumHiddenRows())
        throw std::runtime_error("Invalid cell");
    return q->CreateCellGraphic(ACol, ARow);
}

void TVxStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    TCellGraphic* g = d->CreateCheckBoxGraphic(ACol, ARow);
    if (!g)
        return;
    // For a data box an existing check text wins over State: a cell already holding the
    // check-false text stays unchecked even when State is true.
    g->SetCheckBox(State, Data, true, TCellHAlign::haBeforeText, CheckBoxVAlign(VAlignment()));
    // A data check box's state is its text: a text that is neither check text takes State's.
    if (Data && Cells(ACol, ARow) != CheckTrue() && Cells(ACol, ARow) != CheckFalse())
        SetCells(ACol, ARow, State ? CheckTrue() : CheckFalse());
}

void TVxStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    if (TCellGraphic* g = d->CreateCheckBoxGraphic(ACol, ARow))
        g->SetCheckBox(State, true, TCellHAlign::haBeforeText, CheckBoxVAlign(VAlignment()));
}

void TVxStringGridPrivate::ForEachCheckBoxRow(const std::function<void(int ARow)>& Visit)
{
    // With CheckAllCheck on, the walk starts at row 0 and takes in the fixed rows. Adding and
    // removing a column of boxes share it, so both cover the same rows as long as the option does
    // not change between them.
    for (int r = Shared.FMouseActions->CheckAllCheck() ? 0 : q->FixedRows(); r < q->RowCount(); ++r)
        Visit(r);
}

void TVxStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox)
{
    // A return inside only skips the one row. Node rows get a three-state box whatever
    // DataCheckBox says, because CheckGroup needs the grayed state for a group whose rows
    // disagree.
    d->ForEachCheckBoxRow([&](int r) {
        if (IsSummary(r))
            return;
        if (IsNode(r))
            AddCheckBox(ACol, r, TCheckBoxState::cbUnchecked);
        else
            AddCheckBox(ACol, r, DefaultState, DataCheckBox);
    });
}

void TVxStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State)
{
    d->ForEachCheckBoxRow([&](int r) { AddCheckBox(ACol, r, State); });
}

void TVxStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    const TCellType kind = GetCellType(ACol, ARow);
    // The kind is tested first, so a graphic of another kind is never removed here, and the
    // repaint follows only a removal that succeeded.
    if ((kind == TCellType::ctCheckBox || kind == TCellType::ctDataCheckBox || kind == TCellType::ctTriStateCheckBox)
        && RemoveCellGraphic(ACol, ARow))
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
}

void TVxStringGrid::RemoveCheckBoxColumn(int ACol)
{
    d->ForEachCheckBoxRow([&](int r) {
        if (HasCheckBox(ACol, r))
            RemoveCheckBox(ACol, r);
    });
}

void TVxStringGrid::AddRadioButton(int ACol, int ARow, bool State)
{
    if (TCellGraphic* g = d->CreateCheckBoxGraphic(ACol, ARow))
        g->SetRadioButton(State, true, TCellHAlign::haBeforeText, CheckBoxVAlign(VAlignment()));
}

void TVxStringGrid::RemoveRadioButton(int ACol, int ARow)
{
    if (HasRadioButton(ACol, ARow) && RemoveCellGraphic(ACol, ARow))
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
}

void TVxStringGrid::AddRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        AddRadioButton(ACol, r, false);
}

void TVxStringGrid::RemoveRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        RemoveRadioButton(ACol, r);
}

bool TVxStringGrid::HasRadioButton(int ACol, int ARow)
{
    return HasCellTypeIn(ACol, ARow, {TCellType::ctRadioButton});
}

bool TVxStringGrid::IsRadioButtonChecked(int ACol, int ARow)
{
    if (!HasRadioButton(ACol, ARow))
        return false;
    // In a merged range the button sits in the base cell. The pointer is used without a null test,
    // so the HasRadioButton check above must stay in front.
    const TPoint b = BaseCell(ACol, ARow);
    return GetCellGraphic(b.X, b.Y)->CellBoolean();
}

int TVxStringGrid::GetRadioButtonColumnIndex(int ACol)
{
    // The first selected row wins, and -1 means that none is selected. Fixed rows are not
    // searched.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r))
            return r;
    return -1;
}

void TVxStringGrid::SetRadioButtonColumnIndex(int ACol, int Index)
{
    // An Index that matches no row, such as -1, clears the buttons in every row visited.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetRadioButtonState(ACol, r, r == Index);
}

bool TVxStringGrid::SetRadioButtonState(int ACol, int ARow, bool State)
{
    if (!HasRadioButton(ACol, ARow))
        return false;
    const TPoint b = BaseCell(ACol, ARow);
    TCellGraphic* g = GetCellGraphic(b.X, b.Y);
    // The write and the repaint are skipped when the state is already right, so setting a whole
    // column repaints just the buttons that change.
    if (g->CellBoolean() != State) {
        g->SetCellBoolean(State);
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
    }
    return true;
}

bool TVxStringGrid::ToggleRadioButton(int ACol, int ARow, bool ByUser)
{
    if (!HasRadioButton(ACol, ARow))
        return false;
    if (!d->UserMayToggle(TRealCol(ACol), ARow, ByUser, d->Shared.FControlLook->CheckAlwaysActive()))
        return false;
    // A selected button stays selected: toggling it again reports success and changes nothing, and
    // it is cleared by selecting another.
    if (IsRadioButtonChecked(ACol, ARow))
        return true;
    // Keeps one choice per column by clearing the others. This walk starts at row 0, so buttons in
    // fixed rows are cleared too, which SetRadioButtonColumnIndex does not do.
    for (int r = 0; r < RowCount(); ++r)
        SetRadioButtonState(ACol, r, r == ARow);
    return true;
}
