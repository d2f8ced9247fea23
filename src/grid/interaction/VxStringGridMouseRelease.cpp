// The release of the left button (end of fixed sizing, pushed buttons, the resizer's paste, the header sort), the
// grid's mouse-down and mouse-up steps over the toolkit's, the double click and the right button.
#include "grid/core/RowSorter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

namespace {

// Pixels at each side of a header that belong to the border. With Left 100 and Right 180,
// ReleaseSort passes over releases at 100 to 103 and from 177 on, and takes 104 to 176 as a click
// on the header itself.
constexpr int kBorderReach = 4;

// The hovered header of the last fixed row takes the pressed gradient while the button is down, and drops it
// when the button comes up.
void RepaintPressedHeader(TVxStringGrid& G, const TVxStringGridPrivate& D)
{
    // Nothing is drawn pressed here: the cell is only asked to repaint, and its painting reads the
    // button state. MouseDown and MouseUp both call this, so the gradient comes and goes with the
    // button. A hover column of -1 means that no header is hovered.
    const int c = D.Mouse.FHoverFixedX, r = D.Mouse.FHoverFixedY;
    if (D.Shared.FControlLook->FixedGradientDownTo() != clNone && c >= 0 && r == G.FixedRows() - 1 &&
        G.IsHoverFixedCell(c, r))
        G.RepaintCell(c, r);
}

} // namespace

// ---- release of the left button

// The width or height is where the line was let go less what lies before it, never below 0: the events are told
// the size the column or row really takes.
void TVxStringGridPrivate::FinishFixedSizing(int X, int Y)
{
    // The flags drop before the events are raised, so a handler that looks at the state finds the
    // sizing ended. The column and row halves are independent of each other, and a call with
    // neither flag set does nothing.
    if (Mouse.FSizingFixed) {
        Mouse.FSizeFixed = Mouse.FSizingFixed = false;
        if (Mouse.FSizingFixedCol >= 0) {
            int before = 0;
            for (int c = 0; c < Mouse.FSizingFixedCol; ++c)
                before += q->ColWidths(c);
            // With fixed columns 30 and 50 wide and column 1 being sized, a release at X = 95
            // gives 95 - 30 = 65. A release at X = 20 would give -10 and is held at 0.
            int width = std::max(0, X - before);
            q->SetColWidths(Mouse.FSizingFixedCol, width);
            if (q->OnEndColumnSize)
                q->OnEndColumnSize(q, Mouse.FSizingFixedCol);
            // As after a scrollable column's sizing: the column grid's definition bounds it, then the program.
            const int asked = width;
            // The call may change width in place. The column is set a second time only when it
            // did, and the result is held at 0 or more again because a handler can hand back
            // anything.
            q->UpdateColumnSize(RealOf(TShownCol(Mouse.FSizingFixedCol)).Value(), width);
            if (width != asked)
                q->SetColWidths(Mouse.FSizingFixedCol, std::max(0, width));
        }
        q->viewport()->update();
    }
    if (Mouse.FSizingFixedR) {
        Mouse.FSizeFixedR = Mouse.FSizingFixedR = false;
        if (Mouse.FSizingFixedRow >= 0) {
            int before = 0;
            for (int r = 0; r < Mouse.FSizingFixedRow; ++r)
                before += q->RowHeights(r);
            q->SetRowHeights(Mouse.FSizingFixedRow, std::max(0, Y - before));
            if (q->OnEndRowSize)
                q->OnEndRowSize(q, Mouse.FSizingFixedRow);
        }
        q->viewport()->update();
    }
}

// WMLButtonUp calls this last, for a release on any valid cell and not only on a header. The check
// box and radio events come first, then the tests that end the release, and only then is anything
// sorted. ACol and ARow are shown positions; the sort index list and the ignore test need the real
// column, so both forms are kept.
void TVxStringGridPrivate::ReleaseSort(int ACol, int ARow, int X, TShiftState Shift)
{
    const int realCol = RealOf(TShownCol(ACol)).Value();
    bool state = false;
    int radioIdx = -1;
    if (q->OnCheckBoxMouseUp && q->GetCheckBoxState(realCol, RealOf(TShownRow(ARow)).Value(), state))
        q->OnCheckBoxMouseUp(q, realCol, ARow, state);
    else if (q->OnRadioMouseUp && q->IsRadio(realCol, ARow) && q->GetRadioIdx(realCol, ARow, radioIdx))
        q->OnRadioMouseUp(q, realCol, ARow, radioIdx);
    // WMLButtonDblClk sets this flag when a double click lands on a column border. The release
    // that follows uses it up here, so sizing a column to its contents does not also sort it.
    if (Mouse.FDblClk) {
        Mouse.FDblClk = false;
        return;
    }
    const TRect r = q->CellRect(ACol, ARow);
    if (ARow == 0 && q->Options().testFlag(TGridOption::goColSizing) &&
        (X < r.Left + kBorderReach || X > r.Right - kBorderReach))
        return;
    // The release of a header's drop-down button or filter button is that button's own.
    if (X >= r.Right - 16 &&
        ((Shared.FControlLook->FixedDropDownButton() && q->CanShowFixedDropDown(realCol)) ||
         (ARow == Settings.FilterDropDownRow && q->BuildColumnFilterList(realCol))))
        return;
    TSortSettings& sort = *Order.FSortSettings;
    // Press and release must both be on the sort row, so a drag that starts in the data and ends
    // on a header sorts nothing. A header with a check box keeps its click for the box, and a grid
    // of two rows or fewer has nothing worth ordering.
    const bool byPosition = sort.Row() == ARow && Mouse.FPressRow == ARow && q->FixedRows() > 0 && sort.Show() &&
                            !q->HasCheckBox(realCol, ARow) && !Mouse.ColMoveFlg && q->RowCount() > 2;
    // The handler is asked only when the grid itself would sort, so it can refuse a sort but
    // cannot force one on an ignored column. A refused click on the sort header still repaints it.
    bool wanted = byPosition && !IsIgnored(TRealCol(realCol));
    if (wanted && q->OnCanSort)
        q->OnCanSort(q, ACol, wanted);
    if (!wanted) {
        if (byPosition)
            q->RepaintCell(ACol, sort.Row());
        return;
    }
    q->HideInplaceEdit();
    // The cross reference holds one entry per row. When rows have been added or removed since it
    // was built, its count no longer matches and it is started afresh before the rows are moved.
    if (q->SortRowXRef().Count() != q->RowCount())
        q->InitSortXRef();
    const bool keepLeft = Shared.FNavigation->KeepHorizScroll() && q->Options().testFlag(TGridOption::goRowSelect);
    const int left = q->LeftCol();
    if (keepLeft)
        q->BeginUpdate();
    // Merged column cells would stay where they were while the rows move under them.
    const bool merge = sort.AutoColumnMerge();
    if (merge)
        q->SplitAllColumnCells();
    // Puts back what was changed around the sort: the left column and the update lock, then the
    // merged cells. It runs on both the normal and the throwing path, since an exception out of
    // the sort would otherwise leave the grid locked by BeginUpdate and its columns split.
    auto finish = [&] {
        if (keepLeft) {
            q->SetLeftCol(left);
            q->EndUpdate();
        }
        if (merge)
            q->MergeListedColumns();
    };
    // A grid with nodes sorts inside its groups, so that no row leaves its node.
    const bool nodes = q->HasNodes();
    QElapsedTimer timer;
    timer.start();
    try {
        const bool ascending = sort.InitSortDirection() == TSortDirection::sdAscending;
        if (sort.IndexShow()) {
            TSortIndexList& indexes = q->SortIndexes();
            // With column 2 alone in the list, a click on 5 with the key held gives 2, 5, and
            // another such click turns the direction of 5. A click on 5 without the key empties
            // the list and leaves 5 alone in the initial direction; one more then only turns it.
            const bool key = sort.IndexSortKey() == TIndexSortKey::ikCtrl ? Shift.testFlag(TShiftStateItem::ssCtrl)
                                                                           : Shift.testFlag(TShiftStateItem::ssShift);
            // The list names real columns.
            if (key) {
                if (indexes.FindIndex(realCol) < 0)
                    indexes.AddIndex(realCol, ascending);
                else
                    indexes.ToggleIndex(realCol);
            } else if (indexes.Count() == 1 && indexes.FindIndex(realCol) == 0) {
                indexes.ToggleIndex(realCol);
            } else {
                indexes.Clear();
                indexes.AddIndex(realCol, ascending);
            }
            if (nodes)
                q->QSortGroupIndexed();
            else
                q->QSortIndexed();
            // The first index counts as the main sort column. With an empty list a default
            // TRealCol is passed in its place.
            PlaceSortColumn(indexes.Count() > 0 ? SortIndexCol(0) : TRealCol());
        } else {
            bool undo = false;
            if (ACol == sort.Column()) {
                // The direction before the click decides the undo. With an ascending start and
                // UndoSort on, clicks on one header go ascending, descending, then back to the
                // unsorted order. That third click finds a direction other than the initial one,
                // resets the column to -1, and so makes a fourth click start over. Grids with
                // nodes only alternate.
                const TSortDirection before = sort.Direction();
                sort.SetDirection(before == TSortDirection::sdAscending ? TSortDirection::sdDescending
                                                                         : TSortDirection::sdAscending);
                undo = !nodes && before != sort.InitSortDirection() && sort.UndoSort();
            } else {
                sort.SetDirection(sort.InitSortDirection());
                sort.SetColumn(ACol);
            }
            if (undo) {
                q->QUnSort();
                sort.SetColumn(-1);
            } else if (nodes) {
                q->QSortGroup();
            } else {
                q->QSort();
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // The elapsed milliseconds take in the restoring and merging done by finish, not just the
    // sort.
    Mouse.FSortTime = std::uint32_t(timer.elapsed());
    q->DoClickSort(sort.Column());
}

// The order of the steps matters. Held state is reset and fixed sizing finished first, then a
// pushed button is let go, then row, column and group selection is settled, then MouseUp runs, and
// the sort comes last. A click on a cell button or a drag that did not start ends the release
// early, so neither MouseUp nor the sort is reached.
void TVxStringGrid::WMLButtonUp(TWMMouse& Message)
{
    // A spin click whose press and release opened no editor arms no step for a later opening.
    struct TDisarmSpin {
        // The flags are cleared in a destructor because the method has several early returns, and
        // a handler it calls may throw; each way out passes through here.
        TGridMouseState& Mouse;
        ~TDisarmSpin() { Mouse.FSpinUpClick = Mouse.FSpinDnClick = false; }
    } disarm{d->Mouse};
    const int X = Message.XPos;
    const int Y = Message.YPos;
    d->Mouse.ColMoveFlg = false;
    // The state is noted now because MouseUp may have put the grid back to normal by the time the
    // sort is considered. Without the note, letting go of a sized column border could sort that
    // column.
    d->Sizing.FColSizeFlg = GridState() == TGridState::gsColSizing;
    d->Mouse.FMouseKeepDown = d->Mouse.FMouseDownMove = d->Mouse.FMouseDown = false;
    d->Mouse.FMouseSelectMode = TMouseSelectMode::msNormal;
    d->Mouse.FMouseSelectStart = -1;
    d->ReleaseHeldControl();
    if (!IsDesigning())
        for (int i = 0; i < 4; ++i)
            if (d->Shared.FArrows[i])
                d->Shared.FArrows[i]->hide();
    // This comes before the hit test, so that MouseCoord below works with the new widths and
    // heights.
    d->FinishFixedSizing(X, Y);
    if (d->Mouse.FFixedCellPushed) {
        d->Mouse.FFixedCellPushed = false;
        if (d->Mouse.FPushedCellButton.X >= 0)
            RepaintCell(d->Mouse.FPushedCellButton.X, d->Mouse.FPushedCellButton.Y);
    }
    const TGridCoord hit = MouseCoord(X, Y);
    const int ACol = hit.X;
    const int ARow = hit.Y;
    const bool valid = ACol >= 0 && ARow >= 0;
    bool onButton = false;
    // A pushed button is remembered by its cell, with -1, -1 for none. It is forgotten at the end
    // of the block even when the pointer was let go outside the grid, in which case no click is
    // raised.
    if (d->Mouse.FPushedCellButton.X >= 0) {
        const TPoint pushed = d->Mouse.FPushedCellButton;
        const bool fixedCol = pushed.X < FixedCols();
        const bool fixedRow = pushed.Y < FixedRows();
        const bool enabled = Options().testFlag(TGridOption::goEditing) ||
                             (valid && !d->Shared.FControlLook->NoDisabledButtonLook() && d->CellEditable(ACol, ARow));
        if (valid && (enabled || d->Shared.FControlLook->NoDisabledButtonLook() || fixedCol || fixedRow)) {
            if (!IsNode(pushed.Y))
                PushButton(pushed.X, pushed.Y, false);
            const TPoint base = ShownBaseCell(ACol, ARow);
            const int real = RealOf(TShownCol(base.X)).Value();
            // In fixed rows, and in fixed columns when they act as buttons, the whole cell counts
            // as the button. Elsewhere the pointer must be inside the graphic or the expand button
            // when it is let go.
            const bool fixedRule = (d->Settings.FixedAsButtons && fixedCol) || fixedRow;
            const bool onCellButton = HasButton(real, base.Y) && GetCellGraphicRect(base.X, base.Y).Contains({X, Y});
            const bool onExpand = HasExpand(real, base.Y) && GetExpandButtonRect(real, base.Y).Contains({X, Y});
            onButton = onCellButton || onExpand;
            if (onCellButton || fixedRule)
                DoButtonClick(pushed.X, pushed.Y);
            const int pushedReal = RealOf(TShownCol(pushed.X)).Value();
            // ToggleExpand runs first, as the argument, so the node has already been switched when
            // the click event is raised with its result.
            if (HasExpand(pushedReal, pushed.Y) && (onExpand || fixedRule))
                DoExpandClick(pushedReal, pushed.Y, ToggleExpand(pushedReal, pushed.Y));
        }
        d->Mouse.FPushedCellButton = Point(-1, -1);
    }
    if (!d->Mouse.FSizingHint.isEmpty()) {
        d->Mouse.FSizingHint.clear();
        QToolTip::hideText();
    }
    if (onButton)
        return;
    // Only fixed cells raise OnClick at this point. The split cursor shows that the pointer is on
    // a column border, where the release belongs to sizing.
    if (d->Mouse.FDoOnClick && OnClick && valid && (ARow < FixedRows() || ACol < FixedCols()) &&
        !(ARow < FixedRows() && Options().testFlag(TGridOption::goColSizing) &&
          viewport()->cursor().shape() == Qt::SplitHCursor))
        OnClick(this);
    d->Mouse.FDoOnClick = false;
    if (valid && d->OleDragNotStarted(ACol, ARow, Message.Keys, X, Y))
        return;

    bool deselected = false;
    // The dragged selection is turned into row flags first and the deselected row is taken out
    // after that; the other way round the row would be flagged again. Column 0 of a node row is
    // left out, so a click there changes no row flags.
    if (d->Shared.FMouseActions->DisjunctRowSelect() && valid && !(ACol == 0 && IsNode(ARow))) {
        if (!(ACol == 0 && d->Shared.FMouseActions->HotmailRowSelect()))
            SelectionToRowSelect(false);
        if (d->Mouse.FDeselectState && ARow >= FixedRows() && ARow < RowCount() - FixedFooters()) {
            SetRowSelect(d->RowFlagIndex(ARow), false);
            deselected = true;
        }
        d->Mouse.FDeselectState = false;
    }
    // A click on an open group's header takes the whole group.
    if (valid && ACol > 0 && d->Order.FGrouping->AutoSelectGroup() && IsNode(ARow) && !GetNodeState(ARow)) {
        // For a header at row 5 with a span of 4, disjunct selection flags rows 6 to 8 and leaves
        // the header out, while the ordinary selection covers rows 5 to 8. The last row is bounded
        // by the row count.
        const int span = GetNodeSpan(ARow);
        // Done selecting: the toolkit's release must not stretch the selection back to the pointer.
        if (GridState() == TGridState::gsSelecting) {
            SetGridState(TGridState::gsNormal);
            Click();
        }
        if (d->Shared.FMouseActions->DisjunctRowSelect()) {
            for (int r = ARow + 1; r < ARow + span; ++r)
                SetRowSelect(RealOf(TShownRow(r)).Value(), true);
        } else {
            SetSelection(TGridRect{FixedCols(), ARow, ColCount() - FixedRightCols() - 1,
                                   std::min(ARow + span - 1, RowCount() - 1)});
        }
    }
    if (d->Shared.FMouseActions->DisjunctColSelect()) {
        SelectionToColSelect(false);
        if (d->Mouse.FDeselectState && ACol >= FixedCols() && ACol < ColCount() - FixedRightCols())
            SetColSelect(ACol, false);
        d->Mouse.FDeselectState = false;
    }
    if (d->FinishHeaderMove(ACol, ARow))
        d->Mouse.ColMoveFlg = true;   // no sort after a move, even a refused one
    MouseUp(TMouseButton::mbLeft, Message.Keys, X, Y);
    if (deselected)
        d->Cells.FSelChange = false;
    if (GridState() == TGridState::gsSelecting)
        SetGridState(TGridState::gsNormal);
    // The first event comes before the paste, with the old and the new range. The block is cleared
    // only after PasteResizerBlock has run, and the selection is read again for the second event
    // because the paste or a handler may have changed it.
    if (d->Mouse.FMouseResize) {
        const TGridRect now = Selection();
        if (OnSelectionResize)
            OnSelectionResize(this, d->Aux.FDropSelection, now);
        d->PasteResizerBlock();
        d->Mouse.FMouseResize = false;
        d->Mouse.FResizerBlock.clear();
        if (OnSelectionResized)
            OnSelectionResized(this, d->Aux.FDropSelection, Selection());
    }
    if (d->Mouse.ColMoveFlg || d->Sizing.FColSizeFlg || !valid ||
        (ACol < FixedCols() && !d->Order.FSortSettings->FixedCols()))
        return;
    d->ReleaseSort(ACol, ARow, X, Message.Keys);
}

// ---- the grid's mouse-down and mouse-up steps

QMenu* TVxStringGrid::FixedDropDownMenu() const
{
    return d->Mouse.FFixedDropDownMenu;
}

void TVxStringGrid::SetFixedDropDownMenu(QMenu* Value)
{
    // Only the pointer is stored. No parent is set and the former menu is not deleted here, so its
    // lifetime stays with the caller.
    d->Mouse.FFixedDropDownMenu = Value;
}

// The drop-down button at a hovered fixed cell's right edge opens its menu below the button; the cell stays
// hovered while the menu is open, and after it when the handler asks so.
bool TVxStringGridPrivate::FixedDropDownPress(int ACol, int ARow, int X)
{
    // A result of true means the press is used up, and MouseDown then stops before the toolkit can
    // begin a selection, move or sizing.
    if (ACol < 0 || ARow < 0 || !q->IsHoverFixedCell(ACol, ARow) || !Shared.FControlLook->FixedDropDownButton())
        return false;
    const TRect r = q->CellRect(ACol, ARow);
    // With column sizing on, the last two pixels are left to the border. For Right = 200 the
    // button then takes X from 184 to 197, otherwise to 199.
    const int right = q->Options().testFlag(TGridOption::goColSizing) ? r.Right - 2 : r.Right;
    if (X < r.Right - 16 || X >= right)
        return false;
    Mouse.FDropDownDown = true;
    if (!Mouse.FFixedDropDownMenu && !q->OnFixedDropDownClick)
        return true;
    Mouse.FNoMouseLeave = true;
    QMenu* menu = Mouse.FFixedDropDownMenu;
    if (menu)
        menu->setProperty("Tag", ACol);
    bool keep = false;
    // The handler can supply another menu or take the menu away. Without one there is no closing
    // to wait for, so the hover rule is settled at once from keep.
    if (q->OnFixedDropDownClick)
        q->OnFixedDropDownClick(q, ACol, ARow, menu, keep);
    if (!menu) {
        Mouse.FNoMouseLeave = keep;
        return true;
    }
    Mouse.FMouseDownMove = false;
    q->RepaintCell(ACol, ARow);
    // The connection is made anew for each opening and fires once, so repeated openings do not
    // pile up and each uses its own cell and keep value. It is in place before the popup, and with
    // the grid as its context it ends when the grid is destroyed.
    QObject::connect(
        menu, &QMenu::aboutToHide, q,
        [this, ACol, ARow, keep] {
            Mouse.FNoMouseLeave = keep;
            // The menu took the pointer's leaving: a header not kept lit goes plain unless the pointer is on it.
            const QPoint at = q->viewport()->mapFromGlobal(QCursor::pos());
            if (!keep && Point(Mouse.FHoverFixedX, Mouse.FHoverFixedY) == Point(ACol, ARow) &&
                !q->CellRect(ACol, ARow).toQRect().contains(at))
                Mouse.FHoverFixedX = Mouse.FHoverFixedY = -1;
            q->RepaintCell(ACol, ARow);
        },
        Qt::SingleShotConnection);
    menu->popup(q->viewport()->mapToGlobal(QPoint(r.Right - 16, r.Bottom)));
    return true;
}

// The toolkit decides first whether a sizing may begin; the program can then refuse it, which puts
// the state back to normal.
void TVxStringGrid::CalcSizingState(int X, int Y)
{
    TCustomGrid::CalcSizingState(X, Y);
    // The border being sized is the right or bottom one of the cell just before the pointer.
    if (GridState() == TGridState::gsColSizing && OnColumnSize) {
        // Stepping back 6 pixels finds the column whose border is meant even when the pointer is
        // slightly past it. With a border at 100 and the pointer at 103, the test is made at 97,
        // in the column to the left.
        const TGridCoord cell = MouseCoord(X - 6, Y);
        bool allow = true;
        if (cell.X != -1 && cell.Y >= 0 && cell.Y < FixedRows())
            OnColumnSize(this, cell.X, allow);
        if (!allow)
            SetGridState(TGridState::gsNormal);
    }
    if (GridState() == TGridState::gsRowSizing && OnRowSize) {
        const TGridCoord cell = MouseCoord(X, Y - 6);
        bool allow = true;
        if (cell.Y != -1 && cell.X >= 0 && cell.X < FixedCols())
            OnRowSize(this, cell.Y, allow);
        if (!allow)
            SetGridState(TGridState::gsNormal);
    }
}

void TVxStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridCoord hit = MouseCoord(X, Y);
    const bool left = Button == TMouseButton::mbLeft;
    // In this mode goEditing is switched by the press itself. A press on the current cell turns it
    // on and opens the editor, and a shift press on another cell turns it off so that the range
    // can be extended. Double presses are left out, as WMLButtonDblClk does its own switching.
    if (d->Shared.FMouseActions->RangeSelectAndEdit() && left && !d->Shared.FMouseActions->EditOnDblClickOnly() &&
        !Shift.testFlag(TShiftStateItem::ssDouble)) {
        const bool editing = Options().testFlag(TGridOption::goEditing);
        const bool current = hit.X == Col() && hit.Y == Row();
        if (current && !editing && d->CellEditable(hit.X, hit.Y)) {
            SetOptions(Options() | TGridOption::goEditing);
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            ShowInplaceEdit();
            return;
        }
        if (!current && Shift.testFlag(TShiftStateItem::ssShift) && editing) {
            SetOptions(Options() & ~TGridOptions(TGridOption::goEditing));
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            return;
        }
    }
    if (Button == TMouseButton::mbLeft && d->FixedDropDownPress(hit.X, hit.Y, X))
        return;
    RepaintPressedHeader(*this, *d);
    TBaseGrid::MouseDown(Button, Shift, X, Y);
    if (Shift.testFlag(TShiftStateItem::ssShift) && d->Settings.SelectionRectangle)
        InvalidateGridRect(Selection());
    if (hit.X < 0 || hit.Y < 0)
        return;
    const bool fixedRow = hit.Y < FixedRows(), fixedCol = hit.X < FixedCols();
    auto chosen = [&](TGridFixedCellEdit How) {
        return (fixedRow && d->Shared.FMouseActions->FixedRowsEdit() == How) ||
               (fixedCol && d->Shared.FMouseActions->FixedColsEdit() == How);
    };
    if (left && chosen(TGridFixedCellEdit::fceLeftClick)) {
        // Where sizing is on, a press near a border sizes instead.
        const bool sizing = (fixedRow && Options().testFlag(TGridOption::goColSizing)) ||
                            (fixedCol && Options().testFlag(TGridOption::goRowSizing));
        const TRect r = CellRect(hit.X, hit.Y);
        // With a cell from Left 0 to Right 80, X from 4 to 75 opens the editor. A press nearer the
        // border opens nothing, but still ends the method here.
        if (!sizing || (X >= r.Left + 4 && X < r.Right - 4 && Y >= r.Top + 4 && Y < r.Bottom - 4))
            EditFixedCell(hit.X, hit.Y);
        return;
    }
    if (Button == TMouseButton::mbRight && chosen(TGridFixedCellEdit::fceRightClick)) {
        EditFixedCell(hit.X, hit.Y);
        return;
    }
    d->SyncCurrentCell();
}

// Cells picked one by one; false when the cell may not be selected, which ends the release.
void TVxStringGridPrivate::DisjunctCellRelease(int ACol, int ARow, TShiftState Shift)
{
    const TPoint c = q->ShownBaseCell(ACol, ARow);
    const bool ctrl = Shift.testFlag(TShiftStateItem::ssCtrl);
    if (!q->IsFixed(c.X, c.Y)) {
        // Shift adds the cell, Ctrl switches it, and a plain click leaves it as the only one. The
        // old cells are repainted before the list is cleared, because afterwards nothing tells
        // which ones they were.
        if (Shift.testFlag(TShiftStateItem::ssShift)) {
            q->SetSelectedCells(ACol, ARow, true);
        } else if (ctrl) {
            q->SetSelectedCells(c.X, c.Y, !q->GetSelectedCells(c.X, c.Y));
        } else {
            for (const TGridCoord& cell : Mouse.FSelectedCells)
                q->RepaintCell(cell.X, cell.Y);
            Mouse.FSelectedCells.clear();
            q->SetSelectedCells(c.X, c.Y, true);
        }
    } else if (!ctrl && !q->IsFixed(ACol, ARow)) {
        Mouse.FSelectedCells.clear();
        q->Invalidate();
    }
    const TGridRect s = q->Selection();
    // A dragged range is added cell by cell, except for the base cell, whose state was just
    // decided above and would lose its Ctrl switch. A selection of one cell skips the loop.
    if (s.Left != s.Right || s.Top != s.Bottom)
        for (int col = s.Left; col <= s.Right; ++col)
            for (int row = s.Top; row <= s.Bottom; ++row)
                if (TGridCoord{col, row} != TGridCoord{c.X, c.Y})
                    q->SetSelectedCells(col, row, true);
    q->RepaintCell(ACol, ARow);
}

void TVxStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (IsDesigning()) {
        TBaseGrid::MouseUp(Button, Shift, X, Y);
        PopupQuickConfigMenu(X, Y);
        return;
    }
    // The selection is kept from before the release so that the change event at the end is raised
    // only when the range really differs.
    const TGridRect before = Selection();
    const TGridCoord hit = MouseCoord(X, Y);
    if (Button == TMouseButton::mbLeft)
        d->FilterDropDownRelease(X, Y);
    d->Mouse.FDropDownDown = false;
    // Let go beyond the grid, a sizing is dropped.
    if ((GridState() == TGridState::gsColSizing && X > ClientWidth()) ||
        (GridState() == TGridState::gsRowSizing && Y > ClientHeight())) {
        SetGridState(TGridState::gsNormal);
        return;
    }
    if (d->Shared.FMouseActions->DisjunctCellSelect() && Button == TMouseButton::mbLeft && hit.X >= 0 && hit.Y >= 0) {
        const TPoint c = ShownBaseCell(hit.X, hit.Y);
        bool canSelect = true;
        if (!IsFixed(c.X, c.Y) && OnSelectCell)
            OnSelectCell(this, c.X, c.Y, canSelect);
        // Without a handler, and on fixed cells, canSelect stays true. A refusal leaves before the
        // picked cells are touched.
        if (!canSelect)
            return;
        d->DisjunctCellRelease(hit.X, hit.Y, Shift);
    }
    // A right button let go while the left one is moving a column is ignored, so the move is not
    // ended by it.
    if (GridState() == TGridState::gsColMoving && Button == TMouseButton::mbRight)
        return;
    TBaseGrid::MouseUp(Button, Shift, X, Y);
    RepaintPressedHeader(*this, *d);
    const TGridRect s = Selection();
    if (s != before)
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

// ---- double click

void TVxStringGrid::WMLButtonDblClk(TWMMouse& Message)
{
    const int X = Message.XPos;
    const int Y = Message.YPos;
    TGridCoord hit = MouseCoord(X, Y);
    d->Mouse.FPressRow = hit.Y;   // the double click stands for the second press
    auto inherited = [&] { MouseDown(TMouseButton::mbLeft, Message.Keys | TShiftStateItem::ssDouble, X, Y); };
    if (hit.X == -1) {
        if (d->Shared.FFixedRowAlways) {
            inherited();
            return;
        }
        // Beyond the last column, the double click is taken as one on the last header in row 0. X
        // then lies past that cell's right edge, so the border test below holds and the last
        // column can be sized from the empty space.
        hit = {ColCount() - 1, 0};
    }
    const int ACol = hit.X;
    const int ARow = hit.Y;
    if (ARow < 0)
        return;
    if (ARow < FixedRows() && Options().testFlag(TGridOption::goColSizing) &&
        d->Shared.FMouseActions->AutoSizeColOnDblClick()) {
        const TRect r = CellRect(ACol, ARow);
        auto autoSize = [this](int c) {
            bool allow = true;
            if (OnColumnSize)
                OnColumnSize(this, c, allow);
            if (allow) {
                AutoSizeCol(c, 0);
                if (OnEndColumnSize)
                    OnEndColumnSize(this, c);
            }
        };
        // The left border of a cell is the right border of the column before it. With Left = 120,
        // a double click at X = 122 sizes column ACol - 1, provided that one is not fixed.
        if (X - r.Left <= 3) {
            d->Mouse.FDblClk = true;
            if (ACol - 1 >= FixedCols()) {
                autoSize(ACol - 1);
                inherited();
                return;
            }
        } else if (r.Right - X <= 3 && ACol >= FixedCols()) {
            d->Mouse.FDblClk = true;
            autoSize(ACol);
            return;
        }
    }
    // The button itself took its two clicks; beside it the cell is double-clicked as any other.
    if (ACol >= 0 && d->OnCellButton(ACol, ARow, X, Y))
        return;
    const int realCol = RealOf(TShownCol(ACol)).Value();
    if (HasClickableGraphic(realCol, ARow)) {
        inherited();
        return;
    }
    inherited();
    // The row comes before the column in this event, as in OnRightClickCell.
    if (OnDblClickCell)
        OnDblClickCell(this, ARow, ACol);
    if (d->Shared.FMouseActions->EditOnDblClickOnly()) {
        // The range mode is switched on only while the cell is tested and its editor opened, then
        // set back to what it was.
        const bool range = d->Shared.FMouseActions->RangeSelectAndEdit();
        d->Shared.FMouseActions->SetRangeSelectAndEdit(true);
        if (d->CellEditable(ACol, ARow)) {
            SetOptions(Options() | TGridOption::goEditing);
            ShowInplaceEdit();
        }
        d->Shared.FMouseActions->SetRangeSelectAndEdit(range);
    } else if (d->Shared.FMouseActions->RangeSelectAndEdit() && ACol < ColCount() && ARow < RowCount() &&
               d->CellEditable(ACol, ARow)) {
        SetOptions(Options() | TGridOption::goEditing);
        const TPoint b = ShownBaseCell(ACol, ARow);
        const TRect r = CellRect(b.X, b.Y);
        // A plain press is repeated 4 pixels inside the base cell, clear of its borders and
        // without the double flag, now that editing is on.
        MouseDown(TMouseButton::mbLeft, {}, r.Left + 4, r.Top + 4);
    }
    if ((ARow < FixedRows() && d->Shared.FMouseActions->FixedRowsEdit() == TGridFixedCellEdit::fceDblClick) ||
        (ACol < FixedCols() && d->Shared.FMouseActions->FixedColsEdit() == TGridFixedCellEdit::fceDblClick))
        EditFixedCell(ACol, ARow);
}

// ---- right button

void TVxStringGrid::WMRButtonDown(TWMMouse& Message)
{
    const int X = Message.XPos;
    const int Y = Message.YPos;
    MouseDown(TMouseButton::mbRight, Message.Keys, X, Y);
    const TGridCoord hit = MouseCoord(X, Y);
    if (hit.X < 0 || hit.Y < 0)
        return;
    const int ACol = hit.X;
    const int ARow = hit.Y;
    // A right click on a cell already among the picked ones leaves them alone, so a menu can act
    // on all of them.
    if (d->Shared.FMouseActions->SelectOnRightClick() && !IsFixed(ACol, ARow) &&
        !(d->Shared.FMouseActions->DisjunctCellSelect() && GetSelectedCells(ACol, ARow))) {
        if (!HasClickableGraphic(RealOf(TShownCol(ACol)).Value(), ARow)) {
            // With a right-click handler the cell is only focused. Otherwise a left press and
            // release are played through, which selects it just as a left click would.
            if (OnRightClickCell) {
                FocusCell(ACol, ARow);
            } else {
                MouseDown(TMouseButton::mbLeft, {}, X, Y);
                MouseUp(TMouseButton::mbLeft, {}, X, Y);
            }
        }
        if (Selection().Contains(ACol, ARow)) {
            bool canSelect = true;
            if (OnSelectCell)
                OnSelectCell(this, ACol, ARow, canSelect);
        } else {
            const TPoint b = ShownBaseCell(ACol, ARow);
            // Focusing a cell may scroll the grid sideways. The left column is put back inside the
            // update lock, so the shift is not seen.
            const int left = LeftCol();
            const bool keepLeft = d->Shared.FNavigation->KeepHorizScroll();
            if (keepLeft)
                BeginUpdate();
            FocusCell(b.X, b.Y);
            if (keepLeft) {
                SetLeftCol(left);
                EndUpdate();
            }
        }
        if (d->Shared.FMouseActions->DisjunctRowSelect()) {
            const bool ctrl = Message.Keys.testFlag(TShiftStateItem::ssCtrl);
            const int flag = d->RowFlagIndex(ARow);
            if (ctrl || d->Shared.FMouseActions->DisjunctRowSelectNoCtrl()) {
                SetRowSelect(flag, !GetRowSelect(flag));
            } else if (!(GetRowSelectCount() > 1 && contextMenuPolicy() != Qt::NoContextMenu && GetRowSelect(flag))) {
                ClearRowSelect();
                SetRowSelect(flag, true);
            }
        }
    }
    if (OnRightClickCell)
        OnRightClickCell(this, ARow, ACol);
    if (d->Settings.URLShow && d->Settings.URLEdit && HasUrlScheme(GetCellEx(RealOf(TShownCol(ACol)).Value(), ARow))) {
        FocusCell(ACol, ARow);
        ShowInplaceEdit();
    }
}

void TVxStringGrid::WMRButtonUp(TWMMouse& Message)
{
    // While a column or row is being moved with feedback, the right release is dropped before
    // MouseUp, leaving the move under way.
    if (d->Mouse.FMoveFeedback && (GridState() == TGridState::gsColMoving || GridState() == TGridState::gsRowMoving))
        return;
    MouseUp(TMouseButton::mbRight, Message.Keys, Message.XPos, Message.YPos);
}
