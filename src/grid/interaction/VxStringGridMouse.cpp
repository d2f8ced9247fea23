// The left-button press: a chain of hit tests in a fixed order, the first that claims the press ends it; what no
// test claims reaches the toolkit grid's own handling (current cell, range selection, sizing, moving). Also the
// one place Qt's mouse events on the viewport are turned into the grid's mouse handlers.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/paint/ControlLook.h"
#include "platform/LinkOpener.h"
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace {

// The side in pixels of the square at the selection's corner. OnSelectionResizer tests against it
// in both directions.
constexpr int kResizerSquare = 6;
// Compared with a strict "less than" in FixedBorderAt, so a border is caught up to 2 pixels to
// either side of it.
constexpr int kFixedBorderReach = 3;

TShiftState KeysOf(const QMouseEvent* e)
{
    return ShiftStateFromQt(e->modifiers(), e->buttons());
}

// One modifier stands for the press: Alt before Shift before Ctrl.
TShiftState PressModifier(TShiftState Keys)
{
    // The order of this list is the priority. Ctrl+Shift yields ssShift alone, so tests for ssCtrl
    // on the result are false for that press.
    for (TShiftStateItem k : {TShiftStateItem::ssAlt, TShiftStateItem::ssShift, TShiftStateItem::ssCtrl})
        if (Keys.testFlag(k))
            return k;
    return {};
}

} // namespace

// ---- dispatch

bool TVxStringGridPrivate::MouseEvent(QEvent* e)
{
    const QEvent::Type type = e->type();
    // Leave carries no position or button, so it is handled before the cast to QMouseEvent below,
    // and false is returned for it.
    if (type == QEvent::Leave) {
        q->CMMouseLeave();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(e);
    const QPoint p = mouse->position().toPoint();
    TWMMouse message{p.x(), p.y(), KeysOf(mouse), 0};
    const Qt::MouseButton button = mouse->button();
    switch (type) {
    case QEvent::MouseMove:
        q->MouseMove(message.Keys, p.x(), p.y());
        break;
    case QEvent::MouseButtonPress: {
        // The second press of a double click comes just before the double click itself, which stands for it.
        const qint64 t = qint64(mouse->timestamp());
        const QPoint moved = p - Mouse.FLastPressPos;
        // Same button, close in time and close in place. With an interval of 400 ms, presses at
        // 1000 and 1200 make a pair: the second is dropped here and the double-click event does
        // the work.
        const bool secondOfDouble =
            button == Mouse.FLastPressButton && Mouse.FLastPressTime >= 0 &&
            t - Mouse.FLastPressTime < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
            moved.manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
        // -1 means that no press is waiting for a partner. Without it the third of three quick
        // presses would pair with the second and be swallowed too; now it starts afresh.
        Mouse.FLastPressTime = secondOfDouble ? -1 : t;
        Mouse.FLastPressPos = p;
        Mouse.FLastPressButton = button;
        if (secondOfDouble)
            break;
        if (button == Qt::LeftButton)
            q->WMLButtonDown(message);
        else if (button == Qt::RightButton)
            q->WMRButtonDown(message);
        else
            q->MouseDown(TMouseButton::mbMiddle, message.Keys, p.x(), p.y());
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Cleared here as well, so that a press following the double click counts as a first
        // press. A right double click runs the ordinary right press, because its second press was
        // dropped above.
        Mouse.FLastPressTime = -1;
        if (button == Qt::LeftButton)
            q->WMLButtonDblClk(message);
        else if (button == Qt::RightButton)
            q->WMRButtonDown(message);
        break;
    default:
        if (button == Qt::LeftButton)
            q->WMLButtonUp(message);
        else if (button == Qt::RightButton)
            q->WMRButtonUp(message);
        else
            q->MouseUp(TMouseButton::mbMiddle, message.Keys, p.x(), p.y());
        break;
    }
    // Reported as handled for all four mouse types, a swallowed second press included.
    return true;
}

// ---- disjunct cell selection

bool TVxStringGrid::GetSelectedCells(int ACol, int ARow) const
{
    // With disjunct selection the explicit list decides and the selection rectangle is ignored.
    // Otherwise the rectangle decides, its corners taken in either order.
    if (d->Shared.FMouseActions->DisjunctCellSelect())
        return std::find(d->Mouse.FSelectedCells.begin(), d->Mouse.FSelectedCells.end(), TGridCoord{ACol, ARow}) !=
               d->Mouse.FSelectedCells.end();
    const TGridRect s = Selection();
    return ACol >= std::min(s.Left, s.Right) && ACol <= std::max(s.Left, s.Right) &&
           ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

void TVxStringGrid::SetSelectedCells(int ACol, int ARow, bool Value)
{
    const auto at = std::find(d->Mouse.FSelectedCells.begin(), d->Mouse.FSelectedCells.end(), TGridCoord{ACol, ARow});
    // Nothing happens when the cell is already in the wanted state. This keeps a cell from being
    // listed twice, and below it guarantees that the iterator passed to erase is valid.
    if (Value == (at != d->Mouse.FSelectedCells.end()))
        return;
    if (Value)
        d->Mouse.FSelectedCells.push_back({ACol, ARow});
    else
        d->Mouse.FSelectedCells.erase(at);
    RepaintCell(ACol, ARow);
}

int TVxStringGrid::SelectedCellsCount()
{
    // Without disjunct selection the count is made by rebuilding the list from the rectangle, so
    // the call replaces what FSelectedCells held. Columns 2 to 3 and rows 1 to 4 give 8 entries,
    // ordered column by column.
    if (!d->Shared.FMouseActions->DisjunctCellSelect()) {
        d->Mouse.FSelectedCells.clear();
        const TGridRect s = Selection();
        if (s.Left == s.Right && s.Top == s.Bottom)
            d->Mouse.FSelectedCells.push_back({Col(), Row()});
        else
            for (int c = s.Left; c <= s.Right; ++c)
                for (int r = s.Top; r <= s.Bottom; ++r)
                    d->Mouse.FSelectedCells.push_back({c, r});
    }
    return int(d->Mouse.FSelectedCells.size());
}

void TVxStringGrid::ClearSelectedCells()
{
    // The rectangle shrinks to the first normal cell instead of vanishing; the list is then
    // emptied and the whole grid redrawn, since the cleared cells may lie anywhere.
    SetSelection({FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    d->Mouse.FSelectedCells.clear();
    Invalidate();
}

// ---- hooks of the press

void TVxStringGrid::DoCheckBoxClick(int ACol, int ARow, bool State)
{
    if (OnCheckBoxClick)
        OnCheckBoxClick(this, ACol, ARow, State);
}

void TVxStringGrid::DoClickSort(int ACol)
{
    if (OnClickSort)
        OnClickSort(this, ACol);
}

// ---- selection resizer: the small square at the selection's bottom-right corner

bool TVxStringGridPrivate::OnSelectionResizer(int X, int Y)
{
    // The square belongs to the selection rectangle's drawing, so both settings must be on for it
    // to be grabbed.
    if (!Settings.SelectionResizer || !Settings.SelectionRectangle)
        return false;
    const TGridRect s = q->Selection();
    const TRect r = q->CellRect(s.Right, s.Bottom);
    if (r.IsEmpty())
        return false;
    // In a right-to-left grid the square sits at the cell's left edge. Left to right, a cell
    // ending at Right 100 and Bottom 40 is grabbed for X 94 to 99 and Y 34 to 39.
    const int left = q->UseRightToLeftAlignment() ? r.Left : r.Right - kResizerSquare;
    return X >= left && X < left + kResizerSquare && Y >= r.Bottom - kResizerSquare && Y < r.Bottom;
}

// The block is kept in the grid itself for the paste at the release: the clipboard may change meanwhile.
void TVxStringGridPrivate::GrabResizer(int X, int Y, TShiftState Shift, bool HeldBack)
{
    q->SetGridState(TGridState::gsSelecting);
    // The selection at the grab is the origin for the paste: PasteResizerBlock measures its
    // repeats from this corner and leaves these cells alone.
    Aux.FDropSelection = q->Selection();
    Mouse.FResizerBlock.clear();
    QStringList lines;
    for (int r = Aux.FDropSelection.Top; r <= Aux.FDropSelection.Bottom; ++r) {
        QStringList cells;
        // The loop runs over shown columns while Cells takes the real one, so the block has the
        // column order the user sees.
        for (int c = Aux.FDropSelection.Left; c <= Aux.FDropSelection.Right; ++c)
            cells << q->Cells(RealOf(TShownCol(c)).Value(), r);
        lines << cells.join(QLatin1Char('\t'));
        Mouse.FResizerBlock.push_back(cells);
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    Mouse.FMouseResize = true;
    // HeldBack is passed as true when editing is on, and the toolkit's press is then left out.
    // Otherwise MouseDown may change the selection and the state, so both are put back afterwards,
    // the selection through the base class's own setter.
    if (!HeldBack) {
        const TGridRect sel = q->Selection();
        q->MouseDown(TMouseButton::mbLeft, Shift, X, Y);
        q->TBaseGrid::SetSelection(sel);
        q->SetGridState(TGridState::gsSelecting);
    }
    // One move at the press point, made after FMouseResize is set, so the move handler already
    // sees the resize as running.
    q->MouseMove({}, X, Y);
}

// Fills the new selection with the grabbed block, repeated; the grabbed cells keep their texts.
void TVxStringGridPrivate::PasteResizerBlock()
{
    // An empty block has no height or width to repeat by. Leaving here also keeps the remainders
    // below from dividing by zero.
    if (Mouse.FResizerBlock.empty() || Mouse.FResizerBlock.front().isEmpty())
        return;
    const TGridRect s = q->Selection();
    const int h = int(Mouse.FResizerBlock.size());
    const int w = int(Mouse.FResizerBlock.front().size());
    for (int r = s.Top; r <= s.Bottom; ++r)
        for (int c = s.Left; c <= s.Right; ++c) {
            // Cells of the original block, fixed cells and read-only cells are passed over without
            // shifting the pattern, since the block position is computed from the coordinates and
            // not counted along.
            if (Aux.FDropSelection.Contains(c, r) || q->IsFixed(c, r) || q->ReadOnly(RealOf(TShownCol(c)).Value(), r))
                continue;
            // The remainder is made non-negative, because the selection may have grown up or to
            // the left. With 3 grabbed rows starting at row 5, row 4 gives -1 % 3 = -1, then 2:
            // the block's last row lands directly above it.
            const int br = ((r - Aux.FDropSelection.Top) % h + h) % h;
            const int bc = ((c - Aux.FDropSelection.Left) % w + w) % w;
            q->SetCells(RealOf(TShownCol(c)).Value(), r, Mouse.FResizerBlock[std::size_t(br)][bc]);
        }
    q->CellsChanged(Rect(RealOf(TShownCol(s.Left)).Value(), s.Top, RealOf(TShownCol(s.Right)).Value(), s.Bottom));
}

// ---- the press

int TVxStringGridPrivate::FixedBorderAt(bool Cols, int Pos)
{
    // Walks the fixed columns or rows adding up their sizes and returns the index whose far edge
    // lies near Pos, or -1. The last match wins: with widths 20 and 1 the edges are 20 and 21, and
    // position 20 gives index 1, so a very narrow column can still be widened.
    const int n = Cols ? q->FixedCols() : q->FixedRows();
    int edge = 0;
    int found = -1;
    for (int i = 0; i < n; ++i) {
        edge += Cols ? q->ColWidths(i) : q->RowHeights(i);
        if (std::abs(edge - Pos) < kFixedBorderReach)
            found = i;
    }
    return found;
}

// Fixed columns and rows are sized here: the toolkit sizes only the scrolling ones.
bool TVxStringGridPrivate::FixedSizingPress(int X, int Y)
{
    // FSizeFixed and FSizeFixedR must be set before the press; here they turn into a running
    // sizing with its start position. Columns come before rows when both are set. In the designer
    // no single column or row is named, hence -1.
    if (Mouse.FSizeFixed) {
        Mouse.FSizingFixed = true;
        Mouse.FSizeFixedX = X;
        Mouse.FSizingFixedCol = q->IsDesigning() ? -1 : FixedBorderAt(true, X);
        q->viewport()->update();
        return true;
    }
    if (Mouse.FSizeFixedR) {
        Mouse.FSizingFixedR = true;
        Mouse.FSizeFixedY = Y;
        Mouse.FSizingFixedRow = q->IsDesigning() ? -1 : FixedBorderAt(false, Y);
        q->viewport()->update();
        return true;
    }
    return false;
}

// Finds what lies under a point of an HTML cell by running the renderer with the point and
// CheckHotSpot set. The rectangle has to match the painted one, or links and controls would answer
// beside the place where they are seen.
bool TVxStringGridPrivate::HtmlHitTest(int ACol, int ARow, TRealCol RealCol, const QString& Text, int X, int Y,
                                       TMiniHtmlResult& Result)
{
    TRect r = q->CellRect(ACol, ARow);
    r.Left += Shared.FXYOffset.X + 1;
    if (q->HasCheckBox(RealCol.Value(), ARow))
        r.Left += Shared.FControlLook->CheckSize();
    r.Top += Shared.FXYOffset.Y + 1;
    r.Right -= Shared.FXYOffset.X;
    // Laid out as the cell paints it: left of its scroll bar and moved up by the bar's position.
    if (CellScrollBarShown(RealCol, ARow)) {
        r.Right -= kCellScrollBarWidth;
        // With the text area's top at 100 and a scroll offset of 30 the layout starts at 70, so a
        // press at Y 110 meets what lies 40 pixels down the text.
        r.Top -= CellScrollOffset(RealCol, ARow);
    }
    TMiniHtmlParams params = q->MiniHtmlParams(r);
    params.XPos = X;
    params.YPos = Y;
    params.CheckHotSpot = true;
    TCanvas& canvas = *q->Canvas();
    // The font decides widths and line breaks, so the test must use the one belonging to the cell:
    // fixed cells have their own.
    canvas.Font() = q->IsFixed(ACol, ARow) ? *Shared.FFixedFont : q->Font();
    return RenderMiniHtml(canvas, Text, params, Result);
}

// Claims a press on a form control, a link, or the free space of a cell with controls.
// WMLButtonDown calls this after its disjunct-selection handling and before header selection,
// check boxes and the toolkit's press, none of which run when it returns true.
bool TVxStringGridPrivate::LinkPress(int ACol, int ARow, TRealCol Real, int X, int Y)
{
    const int RealCol = Real.Value();
    const QString s = q->GetCellEx(RealCol, ARow);
    const bool html = ClassifyCellText(s, Settings.EnableHTML) == TCellTextKind::ctkHtml;
    // URLShow governs plain text that is a link as a whole; HTML cells are examined whatever that
    // setting is.
    if (!Settings.URLShow && !html)
        return false;
    QString anchor;
    if (!html) {
        if (HasUrlScheme(s))
            anchor = s;
    } else {
        TMiniHtmlResult result;
        if (HtmlHitTest(ACol, ARow, Real, s, X, Y, result))
            anchor = result.AnchorVal;
        // A hit on a control brings both an ID and an anchor. If editing is refused for the cell,
        // the code falls through and the anchor is treated as a link.
        if (!result.ControlID.isEmpty() && !anchor.isEmpty()) {
            // Editing switched off only while a read-only cell is current still counts.
            bool canEdit = (q->Options().testFlag(TGridOption::goEditing) || Edit.FEditDisable) &&
                           !q->ReadOnly(RealCol, ARow);
            q->DoCanEditCell(RealCol, ARow, canEdit);   // asked of the real cell, as every edit asks
            if (canEdit) {
                ControlPress(ACol, ARow, Real, result);
                return true;
            }
        }
    }
    if (anchor.isEmpty()) {
        // A press beside the form controls of a cell selects the cell and opens no editor.
        if (!html || !s.toUpper().contains(QLatin1String("<CONTROL")))
            return false;
        if (q->OnClickCell)
            q->OnClickCell(q, ARow, ACol);
        q->HideInplaceEdit();
        q->FocusCell(ACol, ARow, true);
        return true;
    }
    bool autoHandle = true;
    // The handler may clear autoHandle to do the work itself. The press is claimed either way, so
    // it does not also move the current cell.
    if (q->OnAnchorClick)
        q->OnAnchorClick(q, ARow, ACol, anchor, autoHandle);
    if (!autoHandle)
        return true;
    if (!anchor.toUpper().contains(QLatin1String("CELL://"))) {
        OpenLink(anchor);
        return true;
    }
    TGridCoord cell;
    if (ParseRCReference(anchor.mid(7), cell) && cell.X >= 0 && cell.X < q->ColCount() && cell.Y >= 0 &&
        cell.Y < q->RowCount()) {
        q->FocusCell(cell.X, cell.Y, true);
        q->ScrollInView(cell.X, cell.Y);
    }
    return true;
}

// A BUTTON is reported, a CHECK turns over, a RADIO is chosen among the text's radios; a control one types into
// opens its editor.
void TVxStringGridPrivate::ControlPress(int ACol, int ARow, TRealCol Real, const TMiniHtmlResult& Control)
{
    const int RealCol = Real.Value();
    // A control editor that is still open is ended before the cell's text is read, so the change
    // below starts from the text as it stands after that edit.
    if (Aux.FCtrlEditing)
        q->EndHTMLControlEdit();
    QString s = q->GetCellEx(RealCol, ARow);
    QString value = Control.ControlValue;
    const QString& type = Control.ControlType;
    if (type == QLatin1String("BUTTON")) {
        // The button is remembered by its real column and by the press position that WMLButtonDown
        // stored, and the cell is repainted with FCtrlDown already set.
        Aux.FCtrlXY = TPoint{RealCol, ARow};
        Mouse.FCtrlDown = true;
        Mouse.FCtrlPos = Mouse.FPressPos;
        q->RepaintCell(ACol, ARow);
    } else if (type == QLatin1String("CHECK") || type == QLatin1String("RADIO")) {
        const bool check = type == QLatin1String("CHECK");
        // CHECK turns TRUE in any letter case into FALSE and anything else into TRUE. RADIO gets
        // TRUE even if it was chosen before, after the text's radios have been reset.
        value = check && value.toUpper() == QLatin1String("TRUE") ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        if (!check)
            s = ResetHtmlRadioControls(s);
        // All changes are made to the local copy s; the cell is written once, and not at all if
        // setting the value fails.
        if (SetHtmlControlValue(s, Control.ControlID, value))
            q->SetCells(RealCol, ARow, s);
    }
    // Reached for all control types, with the value after the change. The event takes the row
    // before the column and gets the shown column, while the cell was written through the real
    // one.
    if (q->OnControlClick)
        q->OnControlClick(q, ARow, ACol, Control.ControlID, type, value);
    q->ShowHTMLControlEditor(s, type, ARow, RealCol, ACol, Control.ControlRect, value, Control.ControlID);
}

// The node glyph in column 0 of a normal row opens or closes the node; the current cell stays.
bool TVxStringGridPrivate::NodeGlyphPress(int ACol, int ARow, TShiftState Modifier, int X, int Y)
{
    if (ACol != 0 || ARow < q->FixedRows() || !q->IsNode(ARow) || !q->IsInNodeGlyph(ARow, X))
        return false;
    // A claimed press never gets as far as MouseDown, so the mouse and click events are raised
    // here by hand.
    if (q->TBaseGrid::OnMouseDown)
        q->TBaseGrid::OnMouseDown(q, TMouseButton::mbLeft, Modifier, X, Y);
    if (q->OnClickCell)
        q->OnClickCell(q, ARow, ACol);
    const int real = RealOf(TShownRow(ARow)).Value();
    // Read once before anything changes: the same value picks the question, the action and the
    // closing event. Asking again after the toggle would pick the opposite event.
    const bool contracted = q->GetNodeState(ARow);
    bool allow = true;
    const TNodeAllowEvent& before = contracted ? q->OnBeforeExpandNode : q->OnBeforeContractNode;
    if (before)
        before(q, ARow, real, allow);
    // A refusal leaves the node as it is and skips the closing event, but the press stays claimed.
    if (allow) {
        if (contracted)
            q->ExpandNode(real);
        else
            q->ContractNode(real);
        const TNodeClickEvent& done = contracted ? q->OnExpandNode : q->OnContractNode;
        if (done)
            done(q, ARow, real);
    }
    if (Shared.FMouseActions->MoveRowOnNodeClick())
        q->SetRow(ARow);
    return true;
}

// Column 0 of a grid with nodes holds the tree: a press there beside the glyph does not move the current cell. A
// row header that moves rows is pressed to drag its row, as in a grid without nodes.
bool TVxStringGridPrivate::NodeColumnPress(int ACol, int ARow, TShiftState Modifier, int X, int Y)
{
    const TGridOptions options = q->Options();
    // Besides column 0 of a normal row in a grid with nodes, row selection and row sizing must be
    // off, because both need this press themselves further on.
    if (ACol != 0 || ARow < q->FixedRows() || !q->HasNodes() || Shared.FMouseActions->RowSelect() ||
        options.testFlag(TGridOption::goRowSizing) ||
        (options.testFlag(TGridOption::goRowMoving) && ACol < q->FixedCols()))
        return false;
    if (q->TBaseGrid::OnMouseDown)
        q->TBaseGrid::OnMouseDown(q, TMouseButton::mbLeft, Modifier, X, Y);
    if (q->OnClickCell)
        q->OnClickCell(q, ARow, ACol);
    return true;
}

// Handles a press on a check box or radio button, provided the point is inside the box. CanEdit is
// the caller's answer for the cell; CheckAlwaysActive, or column 0 with HotmailRowSelect, lets the
// box work without it.
bool TVxStringGridPrivate::CheckBoxPress(int ACol, int ARow, TRealCol Real, bool CanEdit, int X, int Y)
{
    const int RealCol = Real.Value();
    const bool active =
        CanEdit || Shared.FControlLook->CheckAlwaysActive() || (ACol == 0 && Shared.FMouseActions->HotmailRowSelect());
    const bool radio = q->HasRadioButton(RealCol, ARow);
    if (ACol >= q->ColCount() || ARow >= q->RowCount() || !active || !(radio || q->HasCheckBox(RealCol, ARow)) ||
        !q->IsInCheckBox(RealCol, ARow, X, Y))
        return false;
    q->HideInplaceEdit();
    q->setFocus(Qt::MouseFocusReason);
    const int realRow = RealOf(TShownRow(ARow)).Value();
    if (radio) {
        q->ToggleRadioButton(RealCol, ARow, true);
        if (q->OnRadioButtonClick)
            q->OnRadioButtonClick(q, RealCol, ARow);
    } else {
        // Whether the box may change was decided above, CheckAlwaysActive included.
        q->ToggleCheck(RealCol, ARow, false);
    }
    if (Shared.FShowModified->Enabled()) {
        q->SetRowModified(realRow, true);
        q->RepaintCell(0, ARow);
    }
    // In this mode the box in column 0 stands for its row's selection, so the row's mark is
    // toggled along with it. If that unmarks the current row, the selection is hidden as well.
    if (ACol == 0 && Shared.FMouseActions->HotmailRowSelect()) {
        q->SetSelection({q->FixedCols(), ARow, q->ColCount() - 1, ARow});
        q->SetRowSelect(ARow, !q->GetRowSelect(ARow));
        if (realRow != ARow)
            q->RepaintCell(0, ARow);
        if (q->Row() == ARow && !q->GetRowSelect(ARow)) {
            q->HideSelection();
            Shared.FSelHidden = false;
        }
    }
    bool state = false;
    // Read after the toggle, so the event and the check-all loop below get the new state. It stays
    // false if the call leaves the variable untouched.
    q->GetCheckBoxState(RealCol, RealOf(TShownRow(ARow)).Value(), state);
    const bool normal = ACol >= q->FixedCols() && ARow >= q->FixedRows();
    if (!Shared.FNavigation->AlwaysEdit() && normal)
        q->MoveCurrent(ACol, ARow, true, true);
    // A radio button has told its own event; a check-box event would report a box that is not there.
    if (!radio)
        q->DoCheckBoxClick(ACol, ARow, state);
    if (Settings.HideFocusRect)
        q->RepaintCell(ACol, ARow);
    // A header box passes its own state to the normal rows rather than toggling them one by one:
    // after a press that turns it on, rows already checked stay checked. One repaint at the end
    // covers them all.
    if (!radio && ARow < q->FixedRows() && Shared.FMouseActions->CheckAllCheck()) {
        for (int r = q->FixedRows(); r < q->RowCount(); ++r) {
            if (Shared.FMouseActions->HotmailRowSelect())
                q->SetRowSelect(r, state);
            else
                q->SetCheckBoxState(RealCol, RealOf(TShownRow(r)).Value(), state);
        }
        q->Invalidate();
    }
    if (q->TBaseGrid::OnMouseDown)
        q->TBaseGrid::OnMouseDown(q, TMouseButton::mbLeft, ShiftStateFromQt(QApplication::keyboardModifiers()), X, Y);
    q->Click();
    return true;
}

// Selects the whole grid, a row or a column according to the header pressed and FMouseSelectMode.
// OldSel is the selection from the very start of the press and anchors Shift; the local oldSel is
// the one found on entry and serves for repainting the headers.
void TVxStringGridPrivate::HeaderSelectPress(int ACol, int ARow, TShiftState Modifier, const TGridRect& OldSel)
{
    const bool shift = Modifier.testFlag(TShiftStateItem::ssShift);
    const bool rangeSelect = q->Options().testFlag(TGridOption::goRangeSelect);
    const TGridRect oldSel = q->Selection();
    // The shared end of the three cases. The start value is the row or column pressed; the
    // select-all case passes the old value back and so leaves it unchanged.
    auto finish = [&](int start) {
        Shared.FSelHidden = false;
        q->DoExit();
        Mouse.FMouseSelectStart = start;
        if (Shared.FActiveCellShow)
            q->RepaintCellHeaders(oldSel.Left, oldSel.Top, q->Col(), q->Row());
    };
    if (ACol < q->FixedCols() && ARow < q->FixedRows() && Shared.FMouseActions->AllSelect() && rangeSelect &&
        Mouse.FMouseSelectMode == TMouseSelectMode::msAll) {
        q->setFocus(Qt::MouseFocusReason);
        q->HideSelection();
        TGridRect r{q->FixedCols(), q->FixedRows(), q->ColCount() - 1, q->RowCount() - 1};
        q->SelectAllRect(r);
        q->SetSelection(r);
        finish(Mouse.FMouseSelectStart);
    } else if (ACol < q->FixedCols() && ARow >= q->FixedRows() && Shared.FMouseActions->RowSelect() &&
               Mouse.FMouseSelectMode == TMouseSelectMode::msRow) {
        if (q->EditorMode())
            q->setFocus(Qt::MouseFocusReason);
        q->HideSelection();
        if (Shared.FMouseActions->DisjunctCellSelect())
            Mouse.FSelectedCells.clear();
        // Shift spans from the old top row to the pressed one. With an old top of 3, row 7 selects
        // 3 to 7 and row 1 selects 1 to 3; the old bottom row plays no part.
        const int top = shift ? std::min(ARow, OldSel.Top) : ARow;
        const int bottom = shift ? std::max(ARow, OldSel.Top) : ARow;
        q->SetSelection({q->FixedCols(), top, q->ColCount() - 1, bottom});
        finish(ARow);
        if (q->RowIndicator().Empty())
            q->RepaintCol(0);
    } else if (ARow < q->FixedRows() && ACol >= q->FixedCols() && Shared.FMouseActions->ColSelect() && rangeSelect &&
               Mouse.FMouseSelectMode == TMouseSelectMode::msColumn) {
        q->setFocus(Qt::MouseFocusReason);
        q->HideSelection();
        if (Shared.FMouseActions->DisjunctCellSelect())
            Mouse.FSelectedCells.clear();
        int left = ACol;
        int right = ACol;
        // To the left of the old selection its right edge is the anchor, otherwise its left edge.
        // With columns 3 to 5 selected, column 1 gives 1 to 5, column 7 gives 3 to 7 and column 4
        // gives 3 to 4.
        if (shift) {
            if (ACol < OldSel.Left)
                right = OldSel.Right;
            else
                left = OldSel.Left;
        }
        q->SetSelection({left, q->FixedRows(), right, q->RowCount() - 1});
        finish(ACol);
    }
}

// A press that opens the editor at once (direct editing), after the toolkit has moved the current cell.
void TVxStringGridPrivate::DirectEditPress(int ACol, int ARow, int X, bool CanEdit, bool Combo)
{
    const TRect r = q->CellRect(ACol, ARow);
    // The 4 pixels at either side do not open the editor. A cell from 100 to 180 accepts X 104 to
    // 176.
    const bool inside = X >= r.Left + 4 && X <= r.Right - 4;
    const bool editOnDbl = Shared.FMouseActions->EditOnDblClickOnly() && Combo;
    const bool direct = Shared.FMouseActions->DirectEdit() || (Shared.FControlLook->DropDownAlwaysVisible() && Combo);
    const bool normal = ACol >= q->FixedCols() && ARow >= q->FixedRows();
    if (!inside || !normal || !(CanEdit || editOnDbl) || !direct ||
        q->HasClickableGraphic(RealOf(TShownCol(ACol)).Value(), ARow))
        return;
    // A combo cell with EditOnDblClickOnly may be pressed while goEditing is off, so the option is
    // switched on before the editor is asked for.
    if (editOnDbl && !q->Options().testFlag(TGridOption::goEditing)) {
        q->SetOptions(q->Options() | TGridOption::goEditing);
        q->setFocus(Qt::MouseFocusReason);
    }
    // One flag goes through the row, column and cell questions in turn, and its value after the
    // last decides. A press on the current cell asks nothing.
    bool allow = true;
    if (ARow != q->Row() && q->OnRowChanging)
        q->OnRowChanging(q, q->Row(), ARow, allow);
    if (ACol != q->Col() && q->OnColChanging)
        q->OnColChanging(q, q->Col(), ACol, allow);
    if ((ARow != q->Row() || ACol != q->Col()) && q->OnCellChanging)
        q->OnCellChanging(q, q->Row(), q->Col(), ARow, ACol, allow);
    if (!allow)
        return;
    // The current cell and the editor go to the cell that ShownBaseCell gives for the pressed one.
    const TPoint b = q->ShownBaseCell(ACol, ARow);
    q->FocusCell(b.X, b.Y);
    q->ShowInplaceEdit();
}

bool TVxStringGrid::CellSelectorMode() const
{
    return d->Mouse.FCellSelectorMode;
}

void TVxStringGrid::SetCellSelectorMode(bool Value)
{
    d->Mouse.FCellSelectorMode = Value;
}

// The tests run from the special to the general and a claim returns at once. Moving a test changes
// which feature wins where two overlap. Message coordinates stay those of the pointer, while ACol
// and ARow are replaced by the base cell part of the way through.
void TVxStringGrid::WMLButtonDown(TWMMouse& Message)
{
    const int X = Message.XPos;
    const int Y = Message.YPos;
    d->Mouse.FDoOnClick = d->Mouse.FMouseDownMove = d->Mouse.FMouseKeepDown = true;
    d->Mouse.FSpinUpClick = d->Mouse.FSpinDnClick = false;
    bool selectAfter = false;
    TGridCoord hit = MouseCoord(X, Y);
    int ACol = hit.X;
    int ARow = hit.Y;
    // Taken before anything can alter the selection; the Shift ranges and the test for a second
    // press on the same cell compare against it.
    const TGridRect oldSel = Selection();
    d->Mouse.FPressRow = ARow;
    d->Mouse.FPressPos = QPoint(X, Y);
    auto inherited = [&] { MouseDown(TMouseButton::mbLeft, Message.Keys, X, Y); };

    // First of all tests, because the square lies inside a selected cell that would otherwise take
    // the press.
    if (d->OnSelectionResizer(X, Y)) {
        d->GrabResizer(X, Y, Message.Keys,
                    Options().testFlag(TGridOption::goEditing) || d->Shared.FMouseActions->RangeSelectAndEdit());
        Message.Result = 1;
        return;
    }
    // With RangeSelectAndEdit, editing stays on for a press inside the selection and goes off for
    // one outside it, which may begin a new range.
    if (Options().testFlag(TGridOption::goEditing) && d->Shared.FMouseActions->RangeSelectAndEdit() &&
        !oldSel.Contains(ACol, ARow))
        SetOptions(Options() & ~TGridOptions(TGridOption::goEditing));
    bool allow = true;
    if (OnCanClickCell)
        OnCanClickCell(this, ARow, ACol, allow);
    // A refusal ends the press before any selection, edit or event below, though not before the
    // resizer test above.
    if (!allow)
        return;
    if (d->Mouse.FCellSelectorMode) {
        CellSelectorClick(ACol, ARow);
        return;
    }
    if (d->Mouse.FMouseSelectMode == TMouseSelectMode::msResize) {
        d->GrabResizer(X, Y, Message.Keys, Options().testFlag(TGridOption::goEditing));
        return;
    }

    const TShiftState modifier = PressModifier(Message.Keys);
    const bool ctrl = modifier.testFlag(TShiftStateItem::ssCtrl);
    // A press without Ctrl on a normal cell starts a new disjunct selection. Because one modifier
    // stands for the press, Ctrl+Shift also clears the list here.
    if (d->Shared.FMouseActions->DisjunctCellSelect() && !ctrl && !IsFixed(ACol, ARow)) {
        d->Mouse.FSelectedCells.clear();
        Invalidate();
    }
    SetSearchInc(QString());
    // A header move starts with no place marked: the arrows show only from its second movement on.
    d->Mouse.FMoveColInd = d->Mouse.FMoveRowInd = -1;
    d->Aux.FSelectionClick = false;
    d->Mouse.FPushedCellButton = Point(-1, -1);
    // The scroll position before the press. The top row is compared after the toolkit's press to
    // undo a scroll caused by a partly visible row.
    d->Mouse.FOldTopRow = TopRow();
    d->Mouse.FOldKeepLeftCol = LeftCol();
    // A press just right of or below a border belongs to the cell before it, for sizing.
    const TGridCoord clicked = MouseCoord(ACol != 0 || ARow == 0 ? X - 5 : X, ARow != 0 ? Y - 4 : Y);
    // With a column border at X 100, a press at 102 is looked up at 97 and gives the column before
    // the border.
    d->Mouse.Colclicked = clicked.X;
    d->Mouse.Rowclicked = clicked.Y;
    // The list-view header under the pointer is drawn pressed now.
    if (const TPoint hot = d->Mouse.FHotFixedCell;
        Look() == TGridLook::glListView && (hot.X < FixedCols() || hot.Y < FixedRows()))
        d->RepaintValidCell(hot);
    // The press is outside all cells. It must end here, since the code below uses the column and
    // row for cell lookups.
    if (ACol < 0 || ARow < 0) {
        HideInplaceEdit();
        if (!d->Shared.FFixedRowAlways)
            inherited();
        return;
    }
    // Judged by the cell under the pointer, before the base cell of a merged one replaces it.
    // Later tests therefore still know that the press was on a header.
    const bool inFixedArea = ACol < FixedCols() || ARow < FixedRows();
    const TPoint base = ShownBaseCell(ACol, ARow);
    ACol = base.X;
    ARow = base.Y;
    if (d->Shared.FMouseActions->CaretPositioning())
        d->Edit.LButFlg = true;
    if (d->FixedSizingPress(X, Y))
        return;
    if (inFixedArea || IsFixed(ACol, ARow))
        HideInplaceEdit();
    // A cell can be fixed although it lies among the scrolling ones. It gets the pressed look of a
    // header but a shorter way through the rest of the press.
    const bool declaredFixed = !inFixedArea && IsFixed(ACol, ARow);
    if ((inFixedArea || declaredFixed) && d->Settings.FixedAsButtons) {
        d->Mouse.FPushedCellButton = Point(ACol, ARow);
        d->Mouse.FFixedCellPushed = true;
        RepaintCell(ACol, ARow);
    }
    const TRealCol real = d->RealOf(TShownCol(ACol));
    const int realCol = real.Value();
    if (!IsDesigning() && d->Shared.FControlLook->SpinButtonsAlwaysVisible() && HasSpinEdit(realCol, ARow)) {
        const TRect cell = CellRect(ACol, ARow);
        // The last 18 pixels of the cell hold the spin buttons, the upper half up and the lower
        // half down. This just records which one was hit; the press goes on.
        if (X >= cell.Right - 18) {
            const bool down = Y > cell.Top + cell.Height() / 2;
            d->Mouse.FSpinDnClick = down;
            d->Mouse.FSpinUpClick = !down;
        }
    }
    // The header's node glyph opens or closes every node; its own mark follows. The press goes on.
    if (!IsDesigning() && ACol == 0 && ARow < FixedRows() && d->Shared.FMouseActions->NodeAllExpandContract() &&
        IsNode(ARow) && IsInNodeGlyph(ARow, X)) {
        const bool contracted = GetNodeState(ARow);
        if (contracted)
            ExpandAll();
        else
            ContractAll();
        // The mark is set from the state read before the expansion or contraction, so it does not
        // depend on what those calls do to the header row.
        SetNodeState(ARow, !contracted);
    }
    if (!IsDesigning() && d->NodeGlyphPress(ACol, ARow, modifier, X, Y))
        return;
    if (!IsDesigning() && d->NodeColumnPress(ACol, ARow, modifier, X, Y))
        return;
    if (!IsDesigning() && IsRadio(realCol, ARow) &&
        (IsEditable(ACol, ARow) || d->Shared.FControlLook->RadioAlwaysActive())) {
        HideInplaceEdit();
        const TRect cell = CellRect(ACol, ARow);
        // The group gets the position relative to the cell's corner, not to the grid.
        d->RadioGroupClick(real, ARow, X - cell.Left, Y - cell.Top);
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // Before the selections below change: the press on a selection that may be dragged keeps it.
    if (!IsDesigning() && d->ArmOleDrag(ACol, ARow, modifier, X, Y))
        return;
    if (HasRating(realCol, ARow) && IsEditable(ACol, ARow)) {
        HideInplaceEdit();
        // A press 30 pixels into the cell gives floor(3.33) = 3, halved to 1.5. The first 9 pixels
        // give 0, which is how a rating is cleared.
        double value = std::floor((X - CellRect(ACol, ARow).Left) / 9.0) / 2;   // half a star per 9 pixels
        // DoRatingChange is asked first and can refuse; the press is claimed even then.
        if (DoRatingChange(realCol, ARow, value)) {
            SetFloats(realCol, ARow, value);
            RepaintCell(ACol, ARow);
        }
        return;
    }
    if (HasButton(realCol, ARow) || HasExpand(realCol, ARow)) {
        HideInplaceEdit();
        // The current cell moves before the button is hit-tested, so this happens for a press
        // beside the button too.
        if (!IsFixed(ACol, ARow))
            MoveCurrent(ACol, ARow, true, true);
        // A press beside the button is an ordinary press on the cell.
        if (d->OnCellButton(ACol, ARow, X, Y)) {
            PushButton(ACol, ARow, true);
            d->Mouse.FPushedCellButton = Point(ACol, ARow);
            if (OnClickCell)
                OnClickCell(this, ARow, ACol);
            return;
        }
    }
    if (ACol >= ColCount() || ARow >= RowCount()) {
        inherited();
        return;
    }
    const bool normalRow = ARow >= FixedRows();
    if (d->Shared.FMouseActions->DisjunctRowSelect() && normalRow &&
        (ACol != 0 || !d->Shared.FMouseActions->HotmailRowSelect())) {
        if (modifier.testFlag(TShiftStateItem::ssShift)) {
            inherited();
            // The toolkit's press comes first and the range afterwards, so the range is what
            // remains. The old top-left corner is the anchor: old row 8 and pressed row 3 give
            // rows 3 to 8.
            SetSelection({std::min(ACol, oldSel.Left), std::min(ARow, oldSel.Top), std::max(ACol, oldSel.Left),
                          std::max(ARow, oldSel.Top)});
            return;
        }
        // With Ctrl, or when Ctrl is not needed, the other marks are kept, and a press on a row
        // already marked sets FDeselectState. A plain press clears the marks; Alt keeps them.
        if (ctrl || d->Shared.FMouseActions->DisjunctRowSelectNoCtrl()) {
            if (d->RowFlagOf(ARow))
                d->Mouse.FDeselectState = true;
        } else {
            d->Mouse.FMouseDown = true;
            if (!modifier.testFlag(TShiftStateItem::ssAlt))
                ClearRowSelect();
        }
    }
    if (d->Shared.FMouseActions->DisjunctColSelect() && ACol >= FixedCols()) {
        if (ctrl) {
            if (GetColSelect(ACol))
                d->Mouse.FDeselectState = true;
        } else {
            d->Mouse.FMouseDown = true;
            ClearColSelect();
        }
    }
    if (d->LinkPress(ACol, ARow, real, X, Y))
        return;
    d->Mouse.Movecell = -1;
    d->HeaderSelectPress(ACol, ARow, modifier, oldSel);
    const TRect cellRect = CellRect(ACol, ARow);
    if (ARow < FixedRows() && ACol >= FixedCols())
        d->Mouse.Movecell = ACol;
    else if (ACol < FixedCols() && ARow >= FixedRows())
        d->Mouse.Movecell = ARow;
    d->Mouse.MoveOfsX = X - cellRect.Left;
    d->Mouse.MoveOfsY = Y - cellRect.Top;

    // Starts from the options and is then handed to CanEditCell, which may change the answer. The
    // check box, the merged cell and direct editing below all use this one result.
    bool canEdit = Options().testFlag(TGridOption::goEditing) || d->Shared.FMouseActions->RangeSelectAndEdit();
    CanEditCell(realCol, ARow, canEdit);
    if (d->CheckBoxPress(ACol, ARow, real, canEdit, X, Y))
        return;
    const bool normal = ACol >= FixedCols() && normalRow;
    const bool combo = normal && d->Shared.FControlLook->DropDownAlwaysVisible() && HasComboBox(realCol, ARow);
    if (normal && (canEdit || (d->Shared.FMouseActions->EditOnDblClickOnly() && combo)) &&
        (d->Shared.FMouseActions->DirectEdit() || (d->Shared.FControlLook->DropDownAlwaysVisible() && combo))) {
        HideInplaceEdit();
        setFocus(Qt::MouseFocusReason);
    }
    const TGridRect single{ACol, ARow, ACol, ARow};
    // True when the cell was already the whole selection before the press. A merged cell then
    // opens its editor on this second press, without DirectEdit.
    const bool sameCell = oldSel == single;
    if (!sameCell && d->Shared.FMouseActions->RangeSelectAndEdit() && !IsFixed(ACol, ARow) &&
        !d->CellEditable(ACol, ARow)) {
        SetOptions(Options() & ~TGridOptions(TGridOption::goEditing));
        selectAfter = true;
    }
    // Ends the press before the toolkit's handling, so a declared fixed cell does not become
    // current. A floating footer that stands for the last row gets no click event here.
    if (declaredFixed) {
        const bool footerRow = d->Order.FFloatingFooter->Visible() &&
                               d->Order.FFloatingFooter->FooterStyle() == TFooterStyle::fsFixedLastRow &&
                               ARow == RowCount() - 1;
        if (OnClickCell && !footerRow)
            OnClickCell(this, ARow, ACol);
        return;
    }

    // The row or column just past the fully visible ones, or the first scrolling column when some
    // are scrolled away. With top row 1 and 10 visible rows that is row 11.
    const bool edge = ARow == TopRow() + VisibleRowCount() || ACol == LeftCol() + VisibleColCount() ||
                      (ACol == LeftCol() && LeftCol() > FixedCols());
    const bool keepLeft = Options().testFlag(TGridOption::goRowSelect) && d->Shared.FNavigation->KeepHorizScroll();
    const int left = LeftCol();
    if (keepLeft)
        BeginUpdate();
    if (!SelectionHidden()) {
        // AlwaysEdit is switched off while the toolkit moves the current cell and then restored to
        // its former value, so that the move runs without that mode.
        const bool alwaysEdit = d->Shared.FNavigation->AlwaysEdit();
        d->Shared.FNavigation->SetAlwaysEdit(false);
        inherited();
        d->Shared.FNavigation->SetAlwaysEdit(alwaysEdit);
    }
    // Puts back the horizontal position that the toolkit's press may have changed. BeginUpdate and
    // EndUpdate enclose both steps and depend on the same flag, so they stay paired.
    if (keepLeft) {
        SetLeftCol(left);
        EndUpdate();
    }
    // Leaving the selecting state on an edge cell keeps the press from starting a range that
    // scrolls the grid by itself.
    if (GridState() == TGridState::gsSelecting && edge && d->Shared.FMouseActions->NoAutoRangeScroll())
        SetGridState(TGridState::gsNormal);
    if (TopRow() != d->Mouse.FOldTopRow && d->Shared.FMouseActions->NoScrollOnPartialRow()) {
        SetTopRow(d->Mouse.FOldTopRow);
        // The press ends here, or the held button would drag a selection down the rows scrolled back.
        TWMMouse up{X, Y, Message.Keys, 0};
        WMLButtonUp(up);
    }
    // Within 4 pixels of a column's side a header press may be meant for sizing, so with
    // goColSizing on it raises no click event.
    const bool nearSide = X < cellRect.Left + 4 || X > cellRect.Right - 4;
    if (OnClickCell && !(ARow < FixedRows() && nearSide && Options().testFlag(TGridOption::goColSizing)))
        OnClickCell(this, ARow, ACol);
    if (IsMergedCell(RealOf(TShownCol(ACol)).Value(), ARow) && !IsFixed(ACol, ARow) && canEdit &&
        (sameCell || d->Shared.FMouseActions->DirectEdit()))
        ShowInplaceEdit();
    d->DirectEditPress(ACol, ARow, X, canEdit, combo);
    // Set last, because editing was switched off above for a cell that cannot be edited and the
    // press should go on as a range selection.
    if (!nearSide && selectAfter)
        SetGridState(TGridState::gsSelecting);
}
