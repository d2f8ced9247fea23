// Mouse movement and leave: the hover row, what a press in the fixed area will select, whole-row and whole-column
// drag selection, the sizing of fixed columns and rows, link cursors and the sizing events and hint.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/interaction/GridCursorPictures.h"
#include "grid/model/GridText.h"
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace {

// Width in pixels of the strip at both ends of a header cell that is left to sizing. For a header
// from 100 to 160, positions below 104 and above 156 count as the edge, and 104 to 156 select.
constexpr int kSizingEdge = 4;

} // namespace

// Works out from the cell under the pointer what a press there would select. The mode is built
// afresh on each call and the first matching branch wins. A header edge falls through to the
// starting mode only when the grid option for sizing that axis is on. A tree node's glyph in
// column 0 also never gives row selection.
void TVxStringGridPrivate::UpdateSelectMode(int ACol, int ARow, int X, int Y, bool ScrolledUp)
{
    // The starting mode also stands for a point outside the cells. It reads FOnResizer, so
    // MouseMove has to refresh that flag before it calls here.
    Mouse.FMouseSelectMode = Mouse.FOnResizer ? TMouseSelectMode::msResize : TMouseSelectMode::msNormal;
    if (ACol < 0 || ARow < 0)
        return;
    auto nearEdge = [](int pos, const TRect& r, bool cols) {
        const int from = cols ? r.Left : r.Top;
        const int to = cols ? r.Right : r.Bottom;
        return pos < from + kSizingEdge || pos > to - kSizingEdge;
    };
    const TRect r = q->CellRect(ACol, ARow);
    const bool fixedRow = ARow < q->FixedRows();
    const bool fixedCol = ACol < q->FixedCols();
    if (fixedRow && fixedCol && Shared.FMouseActions->AllSelect())
        Mouse.FMouseSelectMode = TMouseSelectMode::msAll;
    else if (fixedRow && !fixedCol && Shared.FMouseActions->ColSelect() &&
             !(q->Options().testFlag(TGridOption::goColSizing) && nearEdge(X, r, true)))
        Mouse.FMouseSelectMode = TMouseSelectMode::msColumn;
    else if (fixedCol && (!fixedRow || ScrolledUp) && ARow < q->RowCount() - (q->FHideLastRow ? 1 : 0) &&
             Shared.FMouseActions->RowSelect() &&
             !(q->Options().testFlag(TGridOption::goRowSizing) && nearEdge(Y, r, false)) &&
             !(ACol == 0 && q->IsNode(ARow) && q->IsInNodeGlyph(ARow, X)))
        Mouse.FMouseSelectMode = TMouseSelectMode::msRow;
}

// The sizing events and hint follow the column or row the press took hold of.
void TVxStringGridPrivate::UpdateSizingFeedback()
{
    // The sizing is either the grid's own, known from its state, or that of a fixed border, known
    // from the flags. If both axes were active, the column would be reported.
    const bool cols = q->GridState() == TGridState::gsColSizing || Mouse.FSizingFixed;
    const bool rows = q->GridState() == TGridState::gsRowSizing || Mouse.FSizingFixedR;
    if (!cols && !rows)
        return;
    int index = 0;
    int size = 0;
    TPoint at = Point(0, 0);
    if (cols) {
        // A fixed border is measured from the edge of the grid, so the pointer's position itself
        // is the size. Index 0 and the top left cell then stand for the whole fixed area.
        if (Mouse.FSizingFixed) {
            size = Mouse.FSizeFixedX;
        } else {
            // A negative Colclicked means that no column was recorded, and the last one is
            // reported: index 4 in a grid of five columns.
            index = Mouse.Colclicked >= 0 ? Mouse.Colclicked : q->ColCount() - 1;
            size = q->ColWidths(index);
            at = Point(index, 0);
        }
        if (q->OnColumnSizing)
            q->OnColumnSizing(q, index, size);
    } else {
        if (Mouse.FSizingFixedR) {
            size = Mouse.FSizeFixedY;
        } else {
            // Same fallback as for columns: without a recorded row the last row is reported.
            index = Mouse.Rowclicked >= 0 ? Mouse.Rowclicked : q->RowCount() - 1;
            size = q->RowHeights(index);
            at = Point(0, index);
        }
        if (q->OnRowSizing)
            q->OnRowSizing(q, index, size);
    }
    // The events above have been raised by now, so turning the hint off does not silence them. At
    // design time the hint appears whatever the setting.
    if (!Settings.HintShowSizing && !q->IsDesigning())
        return;
    // A column 80 pixels wide gives "cw=<b>80</b>", a row 20 high "rh=<b>20</b>".
    Mouse.FSizingHint =
        QStringLiteral("%1=<b>%2</b>").arg(cols ? QStringLiteral("cw") : QStringLiteral("rh")).arg(size);
    const TRect r = q->CalcCellRect(at.X, at.Y);
    QToolTip::showText(q->viewport()->mapToGlobal(QPoint(r.Left, r.Top)), Mouse.FSizingHint, q->viewport());
}

// The hover fields use (-1, -1) for no cell. The check here lets callers pass an old or new value
// on without testing it first.
void TVxStringGridPrivate::RepaintValidCell(TPoint Cell)
{
    if (Cell.X >= 0 && Cell.Y >= 0)
        q->RepaintCell(Cell.X, Cell.Y);
}

// ACol is a shown column and must not be negative. The tests for a button take the real column,
// while GetCellGraphicRect takes the shown one, so the two must not be swapped once columns are
// hidden or moved.
bool TVxStringGridPrivate::OnCellButton(int ACol, int ARow, int X, int Y)
{
    const int realCol = RealOf(TShownCol(ACol)).Value();
    const TPoint at{X, Y};
    return (q->HasButton(realCol, ARow) && q->GetCellGraphicRect(ACol, ARow).Contains(at)) ||
           (q->HasExpand(realCol, ARow) && q->GetExpandButtonRect(realCol, ARow).Contains(at));
}

// Keeps three separate records: the hovered fixed cell, the hot header of the list view look, and
// the cell whose button is under the pointer. Each is compared with its last value, so a movement
// that changes nothing repaints nothing.
void TVxStringGridPrivate::UpdateHoverCells(int ACol, int ARow, int X, int Y)
{
    const TPoint cell = Point(ACol, ARow);
    const bool valid = ACol >= 0 && ARow >= 0;
    // A menu opened from the hovered header keeps that header hovered until it closes.
    const TPoint old = Point(Mouse.FHoverFixedX, Mouse.FHoverFixedY);
    if (Settings.HoverFixedCells != THoverFixedCells::hfNone && !Mouse.FNoMouseLeave && cell != old) {
        // The new cell is stored before the repaints are asked for, so drawing finds the changed
        // state. With one fixed row and one fixed column, going from (3, 5) to (4, 5) repaints
        // neither cell, while going from (3, 1) to (3, 2) repaints the first.
        Mouse.FHoverFixedX = ACol;
        Mouse.FHoverFixedY = ARow;
        // The first normal row and column count in: the cells there may draw a hover of their own.
        for (const TPoint c : {old, cell})
            if (c.Y <= q->FixedRows() || c.X <= q->FixedCols())
                RepaintValidCell(c);
    }
    if (q->Look() == TGridLook::glListView && cell != Mouse.FHotFixedCell) {
        // The braced list is evaluated from left to right, so it holds the former cell first and
        // then the new one. A former (-1, -1) passes the test below but is dropped by
        // RepaintValidCell.
        for (const TPoint c : {std::exchange(Mouse.FHotFixedCell, cell), cell})
            if (c.X < q->FixedCols() || c.Y < q->FixedRows())
                RepaintValidCell(c);
    }
    // The validity test comes first because OnCellButton translates the column and needs a real
    // cell. Leaving a button for a plain part of the same cell also gives (-1, -1), which clears
    // the highlight.
    const TPoint button = valid && OnCellButton(ACol, ARow, X, Y) ? cell : Point(-1, -1);
    if (button != Mouse.FHoverButton) {
        RepaintValidCell(std::exchange(Mouse.FHoverButton, button));
        RepaintValidCell(button);
    }
}

// A cell that has a scroll bar shows it only while its content is longer than one page. This also
// guarantees the other scroll methods a positive Range - PageSize.
bool TVxStringGridPrivate::CellScrollBarShown(TRealCol RealCol, int Row)
{
    if (!q->HasScrollBar(RealCol.Value(), Row))
        return false;
    const TScrollProp prop = q->GetScrollProp(RealCol.Value(), Row);
    return prop.PageSize < prop.Range;
}

// Limits the stored position to what can be scrolled: with a Range of 300 and a PageSize of 100, a
// position of 250 gives 200. The early return for a cell without a visible bar keeps the upper
// limit from falling below 0, which std::clamp does not allow.
int TVxStringGridPrivate::CellScrollOffset(TRealCol RealCol, int Row)
{
    if (!CellScrollBarShown(RealCol, Row))
        return 0;
    const TScrollProp prop = q->GetScrollProp(RealCol.Value(), Row);
    return std::clamp(q->GetScrollPosition(RealCol.Value(), Row), 0, prop.Range - prop.PageSize);
}

void TVxStringGridPrivate::SetUpCellScrollBar(QScrollBar& Bar, TRealCol RealCol, int Row)
{
    const TScrollProp prop = q->GetScrollProp(RealCol.Value(), Row);
    // Signals stay blocked while the bar is loaded. Otherwise setRange or setValue could set off
    // the valueChanged handler, and taking over another cell's values would be stored and reported
    // as a scroll by the user.
    const QSignalBlocker quiet(&Bar);
    Bar.setPageStep(prop.PageSize);
    Bar.setRange(0, prop.Range - prop.PageSize);
    Bar.setValue(q->GetScrollPosition(RealCol.Value(), Row));
}

// Over a cell with its own scroll bar the grid's one bar stands at the cell's right edge; elsewhere it hides.
void TVxStringGridPrivate::PlaceCellScrollBar(int ACol, int ARow)
{
    const TRealCol realCol = RealOf(TShownCol(ACol));
    // An empty rectangle from the base grid counts as out of view. FollowCellScrollBar relies on
    // this to hide the bar when its cell has been scrolled away.
    const bool inView = !q->TCustomGrid::CellRect(ACol, ARow).IsEmpty();
    if (!CellScrollBarShown(realCol, ARow) || !inView) {
        if (Mouse.FScrollBar)
            Mouse.FScrollBar->hide();
        return;
    }
    const TRect r = q->CellRect(ACol, ARow);
    const int line = q->GridLineWidth();
    // The bar keeps one grid line clear at the right, top and bottom: a cell 60 high with lines of
    // 1 gives a bar 58 high.
    const QRect at(r.Right - kCellScrollBarWidth - line, r.Top + line, kCellScrollBarWidth, r.Height() - 2 * line);
    QScrollBar* bar = CellScrollBar();
    // Already in place: the user may be using it.
    if (bar->isVisible() && Mouse.FScrollCol == ACol && Mouse.FScrollRow == ARow && bar->geometry() == at)
        return;
    // The bar's owner is recorded as a shown column before the bar can be used, because the
    // valueChanged handler reads these two fields to find the cell to scroll.
    Mouse.FScrollCol = ACol;
    Mouse.FScrollRow = ARow;
    SetUpCellScrollBar(*bar, realCol, ARow);
    bar->setGeometry(at);
    bar->show();
}

// Runs the placement again for the cell that already owns the bar. The bar moves if the cell has
// moved and hides if the cell is out of view or no longer needs it; a hidden bar is left alone.
void TVxStringGridPrivate::FollowCellScrollBar()
{
    if (Mouse.FScrollBar && Mouse.FScrollBar->isVisible())
        PlaceCellScrollBar(Mouse.FScrollCol, Mouse.FScrollRow);
}

// Creates the bar on first use and returns the same one afterwards. The viewport is its parent and
// so deletes it.
QScrollBar* TVxStringGridPrivate::CellScrollBar()
{
    if (Mouse.FScrollBar)
        return Mouse.FScrollBar;
    auto* bar = new QScrollBar(Qt::Vertical, q->viewport());
    bar->setSingleStep(10);
    bar->hide();
    // The handler looks up the owner when the signal arrives, so a single connection serves
    // whichever cell has the bar. The position is stored under the real column, but DoScrollCell
    // gets the shown one. Maximum plus page step restores the full range: 200 + 100 = 300.
    QObject::connect(bar, &QScrollBar::valueChanged, q, [this, bar](int pos) {
        const int col = Mouse.FScrollCol;
        const int row = Mouse.FScrollRow;
        q->SetScrollPosition(RealOf(TShownCol(col)).Value(), row, pos);
        q->DoScrollCell(col, row, pos, bar->minimum(), bar->maximum() + bar->pageStep());
    });
    Mouse.FScrollBar = bar;
    return bar;
}

// A second bar, created once and kept hidden without focus. No handler is connected to it here, so
// setting its values does not scroll a cell as it would with the bar from CellScrollBar.
QScrollBar* TVxStringGridPrivate::PaintScrollBar()
{
    if (!Mouse.FPaintScrollBar) {
        Mouse.FPaintScrollBar = new QScrollBar(Qt::Vertical, q);
        Mouse.FPaintScrollBar->setFocusPolicy(Qt::NoFocus);
        Mouse.FPaintScrollBar->hide();
    }
    return Mouse.FPaintScrollBar;
}

// The link under the pointer is underlined alone; the cells it leaves and enters are drawn again.
void TVxStringGridPrivate::HoverLink(int ACol, int ARow, int Link)
{
    // Link numbers count from 1. Zero and negative values are both turned into the one state "no
    // link", so the comparison below sees no change between them.
    const TPoint cell = Link > 0 ? Point(ACol, ARow) : Point(-1, -1);
    const int link = Link > 0 ? Link : -1;
    if (cell == Mouse.FHoverCell && link == Mouse.FHoverlink)
        return;
    RepaintValidCell(std::exchange(Mouse.FHoverCell, cell));
    RepaintValidCell(cell);
    Mouse.FHoverlink = link;
}

// Entering and leaving the links of mini-HTML cells; a link under the pointer shows the hand.
void TVxStringGridPrivate::HoverAnchor(int ACol, int ARow, int X, int Y)
{
    const TRealCol realCol = RealOf(TShownCol(ACol));
    const QString s = q->GetCellEx(realCol.Value(), ARow);
    const TCellTextKind kind = ClassifyCellText(s, Settings.EnableHTML);
    // Plain text has no anchors to hit. It can still show the hand for a web address, and an
    // underline left on a link by an earlier movement has to be taken off here.
    if (kind != TCellTextKind::ctkHtml) {
        if (Settings.URLShow && HasUrlScheme(s))
            q->viewport()->setCursor(Qt::PointingHandCursor);
        if (Sizing.FURLUnderlineOnHover && Mouse.FHoverlink > 0)
            HoverLink(ACol, ARow, -1);
        return;
    }
    TMiniHtmlResult result;
    // The hit test supplies both the anchor's text, used for the cursor and the events, and the
    // link's number, used for the underline.
    HtmlHitTest(ACol, ARow, realCol, s, X, Y, result);
    if (Sizing.FURLUnderlineOnHover)
        HoverLink(ACol, ARow, result.AnchorVal.isEmpty() ? -1 : result.MouseLink);
    const QString& anchor = result.AnchorVal;
    if (!anchor.isEmpty()) {
        q->viewport()->setCursor(Qt::PointingHandCursor);
        // FAnchor holds the last link reported, so OnAnchorEnter is raised when the link changes
        // and not on each movement over it. Both anchor events take the row before the column.
        if (anchor != Mouse.FAnchor) {
            Mouse.FAnchor = anchor;
            if (q->OnAnchorEnter)
                q->OnAnchorEnter(q, ARow, ACol, anchor);
        }
    } else if (!Mouse.FAnchor.isEmpty()) {
        Mouse.FAnchor.clear();
        if (q->OnAnchorExit)
            q->OnAnchorExit(q, ARow, ACol, anchor);
    }
}

// The moved header (or, with ShowCells, the moved cells) follows the pointer; the arrows mark the place the
// movement before recorded.
void TVxStringGridPrivate::HeaderMoveFeedback(int ACol, int ARow, int X, int Y)
{
    const bool cols = q->GridState() == TGridState::gsColMoving;
    const int moved = Mouse.Movecell;
    // Fixed columns and rows are not dragged. Returning before FMoveFeedback is set also makes
    // FinishHeaderMove decline the release.
    if (moved < (cols ? q->FixedCols() : q->FixedRows()))
        return;
    // Runs once per drag, on its first movement. DoStartBlockFocus is paired with DoEndBlockFocus
    // in EndMoveFeedback, so a drag that gets this far must end through that method.
    if (!Mouse.FMoveFeedback) {
        Mouse.FMoveFeedback = true;
        q->DoStartBlockFocus();
    }
    if (!Mouse.MoveButton)
        Mouse.MoveButton = new THeaderDragButton(q);
    THeaderDragButton& button = *Mouse.MoveButton;
    const bool showCells = Aux.FDragDropSettings->ShowCells();
    const QPoint at = q->viewport()->mapToGlobal(QPoint(X - Mouse.MoveOfsX, Y - Mouse.MoveOfsY));
    if (showCells && !Mouse.MoveForm) {
        // The picture runs from the header to the last row or column in view. With TopRow 10, 20
        // visible rows and one fixed row the last row is 29, or the grid's last row if that comes
        // sooner.
        const TGridRect cells =
            cols ? TGridRect{moved, 0, moved, std::min(q->RowCount() - 1, q->TopRow() + q->VisibleRowCount() - q->FixedRows())}
                 : TGridRect{0, moved, std::min(q->ColCount() - 1, q->LeftCol() + q->VisibleColCount() - q->FixedCols()),
                             moved};
        Mouse.MoveForm = q->SelectionToForm(cells);
    }
    if (Mouse.MoveForm)
        Mouse.MoveForm->move(at);
    // The header follows only while the pointer is over the grid's cells; beyond them the view scrolls.
    const bool over = cols ? ARow >= 0 : ACol >= 0;
    if (over) {
        if (cols) {
            button.SetCaption(q->Cells(RealOf(TShownCol(moved)).Value(), 0));
            button.resize(q->ColWidths(moved), q->RowHeights(ARow));
        } else {
            button.SetCaption(q->Cells(0, moved));
            button.resize(q->ColWidths(ACol), q->RowHeights(moved));
        }
        button.move(at);
    }

    bool allow = true;
    if (!over) {
        // Off the cells there is no target to judge, so the answer of the last movement stays in
        // force.
        allow = Mouse.FMoveAllowed;
    } else if (cols) {
        const int ind = Mouse.FMoveColInd;
        const bool shown = ind >= q->FixedCols() && ind >= q->LeftCol() && ind < q->LeftCol() + q->VisibleColCount();
        TArrowWindow* down = Arrow(1);
        TArrowWindow* up = Arrow(0);
        if (shown) {
            const TRect r = q->CellRect(ind, 0);
            // The arrow goes to the side where the column would land: dragging column 5 over
            // column 2 marks the left edge of 2, over column 8 the right edge of 8.
            const int x = (ind < moved ? r.Left : r.Right) - 5;
            down->move(q->viewport()->mapToGlobal(QPoint(x, r.Top - 8)));
            up->move(q->viewport()->mapToGlobal(QPoint(x, r.Bottom)));
        }
        down->setVisible(shown);
        up->setVisible(shown);
        Mouse.FMoveColInd = ACol;
        Mouse.FMoveRowInd = 0;
        // The handler may refuse the target through allow. That only changes the cursor and the
        // result of the release; the drag itself goes on.
        if (q->OnColumnMoving)
            q->OnColumnMoving(q, ACol, allow);
    } else {
        const int ind = Mouse.FMoveRowInd;
        // A floating footer that stands for the last row is no place to drop a row, so no arrows
        // are shown there.
        const bool footer = Order.FFloatingFooter->Visible() &&
                            Order.FFloatingFooter->FooterStyle() == TFooterStyle::fsFixedLastRow &&
                            ind == q->RowCount() - 1;
        const bool shown = ind >= q->FixedRows() && ind >= q->TopRow() &&
                           ind < q->TopRow() + q->VisibleRowCount() && !footer;
        TArrowWindow* left = Arrow(2);
        TArrowWindow* right = Arrow(3);
        if (shown) {
            const TRect r = q->CellRect(0, ind);
            const int y = (ind < moved ? r.Top : r.Bottom) - 5;
            left->move(q->viewport()->mapToGlobal(QPoint(r.Left - 10, y)));
            right->move(q->viewport()->mapToGlobal(QPoint(r.Right, y)));
        }
        left->setVisible(shown);
        right->setVisible(shown);
        Mouse.FMoveColInd = 0;
        Mouse.FMoveRowInd = ARow;
        if (q->OnRowMoving)
            q->OnRowMoving(q, ARow, allow);
        // A move the grid would refuse (a group cut, a hidden record taken along) shows so before the release.
        if (allow && ARow >= q->FixedRows() && ARow != moved)
            allow = q->CanMoveRow(moved, ARow);
    }
    // Beyond the fixed cells or the window the view follows, one column or row per movement.
    if (cols && q->VisibleColCount() < q->ColCount() - q->FixedCols()) {
        if (X < q->FixedColsWidth() && q->LeftCol() > q->FixedCols())
            q->SetLeftCol(q->LeftCol() - 1);
        else if (X > q->ClientWidth() && q->LeftCol() + q->VisibleColCount() < q->ColCount())
            q->SetLeftCol(q->LeftCol() + 1);
    } else if (!cols && q->VisibleRowCount() < q->RowCount() - q->FixedRows()) {
        if (Y < q->FixedRowsHeight() && q->TopRow() > q->FixedRows())
            q->SetTopRow(q->TopRow() - 1);
        else if (Y > q->ClientHeight() && q->TopRow() + q->VisibleRowCount() < q->RowCount())
            q->SetTopRow(q->TopRow() + 1);
    }
    // EndMoveFeedback disables the button when it hides it, and the same button is used again for
    // the next drag.
    button.setEnabled(true);
    if (Mouse.MoveForm)
        Mouse.MoveForm->show();
    else
        button.show();
    // Kept for two readers: the next movement beyond the cells, and FinishHeaderMove, which moves
    // nothing when this is false.
    Mouse.FMoveAllowed = allow;
    q->viewport()->setCursor(allow ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

// Ends a drag on release and returns true if it handled it; false means that no header drag with
// feedback was under way. A release over the fixed cells, outside the cells or on the dragged
// header itself still ends the drag but moves nothing.
bool TVxStringGridPrivate::FinishHeaderMove(int ACol, int ARow)
{
    const TGridState state = q->GridState();
    if (!Mouse.FMoveFeedback || !Settings.EnhRowColMove ||
        (state != TGridState::gsColMoving && state != TGridState::gsRowMoving))
        return false;
    // The feedback is taken down before the move, so MoveColumn and MoveRow run without the drag
    // windows, the focus block or the drag flag. Movecell is still intact afterwards.
    EndMoveFeedback();
    const int moved = Mouse.Movecell;
    if (!Mouse.FMoveAllowed) {
        if (moved >= 0)
            state == TGridState::gsColMoving ? q->RepaintRow(0) : q->RepaintCol(0);
    } else if (state == TGridState::gsColMoving) {
        if (ACol >= q->FixedCols() && ACol != moved)
            q->MoveColumn(moved, ACol);
    } else if (ARow >= q->FixedRows() && ARow != moved) {
        q->MoveRow(moved, ARow);
    }
    q->SetGridState(TGridState::gsNormal);
    return true;
}

// Common end of a finished and a cancelled drag. It leaves the grid state to the caller, which
// must set it back to normal.
void TVxStringGridPrivate::EndMoveFeedback()
{
    Mouse.FMoveFeedback = false;
    if (Mouse.MoveButton) {
        Mouse.MoveButton->setEnabled(false);
        Mouse.MoveButton->hide();
    }
    // The pictured cells belong to a single drag, so they are deleted and the pointer is cleared
    // for the next one, while the button and arrows are only hidden. Arrows are tested because
    // some may not have been created.
    delete std::exchange(Mouse.MoveForm, nullptr);
    for (TArrowWindow* arrow : Shared.FArrows)
        if (arrow)
            arrow->hide();
    q->DoEndBlockFocus();
    q->viewport()->unsetCursor();
}

// Another window took the activation in the middle of a move: the move ends where it stands, nothing moved.
void TVxStringGridPrivate::CancelHeaderMove()
{
    const TGridState state = q->GridState();
    if (!Mouse.FMoveFeedback || (state != TGridState::gsColMoving && state != TGridState::gsRowMoving))
        return;
    EndMoveFeedback();
    // With the state back to normal and the feedback flag cleared, a later release makes
    // FinishHeaderMove return false, so nothing is moved.
    q->SetGridState(TGridState::gsNormal);
}

// A select mode shows its own picture, cell-selector mode the outlined cross; otherwise the cursor the movement
// set stays, and the application may choose one for the cell. A fixed border wants the split cursor above all.
void TVxStringGridPrivate::ApplyMouseCursor(int X, int Y)
{
    if (Mouse.FMoveFeedback)
        return;   // the drag cursor stands until the release
    const TGridState state = q->GridState();
    const TMouseSelectMode mode = Mouse.FMouseSelectMode;
    QWidget* view = q->viewport();
    if (mode != TMouseSelectMode::msNormal && mode != TMouseSelectMode::msURL && state != TGridState::gsColSizing &&
        state != TGridState::gsRowSizing) {
        // Besides selecting everything, the resize mode also ends up with the plain cross.
        view->setCursor(SelectCursor(mode == TMouseSelectMode::msColumn ? TSelectCursor::scColumn
                                     : mode == TMouseSelectMode::msRow  ? TSelectCursor::scRow
                                                                        : TSelectCursor::scCross));
    } else if (Mouse.FCellSelectorMode) {
        view->setCursor(SelectCursor(TSelectCursor::scOutlinedCross));
    } else {
        // A split cursor already on the view announces a sizing, so the application is not asked
        // for a cursor that would hide it.
        const Qt::CursorShape shown = view->cursor().shape();
        const TGridCoord cell = q->MouseCoord(X, Y);
        if (cell.X >= 0 && cell.Y >= 0 && state == TGridState::gsNormal && shown != Qt::SplitHCursor &&
            shown != Qt::SplitVCursor)
            q->DoGetCellCursor(cell.X, cell.Y, X, Y);
    }
    // Comes last so that it overrides each choice above. The first flag of each pair means the
    // pointer is over the border, the second that the border is being dragged.
    if (Mouse.FSizeFixed || Mouse.FSizingFixed)
        view->setCursor(Qt::SplitHCursor);
    else if (Mouse.FSizeFixedR || Mouse.FSizingFixedR)
        view->setCursor(Qt::SplitVCursor);
}

// Handles a movement in a fixed order: drag selection and state flags first, then the select mode
// that depends on them, the inherited handling, and finally links, sizing feedback and the
// selection event.
void TVxStringGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    CMDesignHitTest(X, Y);
    // Editing is switched off while the pressed button is dragged, so the drag can select a range.
    // An editor that is already open is left alone.
    if (d->Mouse.FMouseDownMove && d->Shared.FMouseActions->RangeSelectAndEdit() &&
        Options().testFlag(TGridOption::goEditing) && !EditorMode())
        SetOptions(Options() & ~TGridOptions(TGridOption::goEditing));
    if (d->OleDragMove(Shift, X, Y))
        return;
    // Taken before anything below can change the selection. The comparison at the end then raises
    // DoSelectionChanged at most once here, whichever step made the change.
    const TGridRect oldSel = Selection();
    const TGridCoord hit = MouseCoord(X, Y);
    const bool valid = hit.X >= 0 && hit.Y >= 0;
    const bool leftDown = Shift.testFlag(TShiftStateItem::ssLeft);
    if (valid && !IsDesigning() && HoverRow() && hit.Y != FHoverRowIdx) {
        const int old = FHoverRowIdx;
        FHoverRowIdx = hit.Y;
        RepaintRow(hit.Y);
        // The row hovered before may have been removed since, hence the check against RowCount.
        if (old >= 0 && old < RowCount())
            RepaintRow(old);
    }
    if (valid && !IsDesigning())
        d->PlaceCellScrollBar(hit.X, hit.Y);
    d->UpdateHoverCells(hit.X, hit.Y, X, Y);
    // Over the header row a whole-row drag scrolls up and goes on: the row header there still selects rows.
    bool scrolledUp = false;
    if (d->Mouse.FMouseSelectStart >= 0 && leftDown && d->Shared.FMouseActions->RowSelect() &&
        d->Mouse.FMouseSelectMode == TMouseSelectMode::msRow) {
        if (hit.Y >= FixedRows() && hit.Y < RowCount() - FixedFooters()) {
            const int to = std::max(FixedRows(), hit.Y);
            // The row where the drag began stays as one end: starting at 5 and moving to 2 selects
            // 2 to 5, moving on to 8 selects 5 to 8. Over the fixed rows or footers the selection
            // stays as it was.
            SetSelection({FixedCols(), std::min(d->Mouse.FMouseSelectStart, to), ColCount() - 1,
                          std::max(d->Mouse.FMouseSelectStart, to)});
        }
        if (Y > height() - 4) {
            // One row per movement, stopping when the last page is in view: 100 rows with 20
            // visible stop at TopRow 80. The inner maximum keeps a short grid from scrolling into
            // its fixed rows.
            SetTopRow(std::min(TopRow() + 1, std::max(FixedRows(), RowCount() - VisibleRowCount())));
        } else if (FixedRows() > 0 && Y < RowHeights(0)) {
            if (TopRow() > FixedRows())
                SetTopRow(TopRow() - 1);
            scrolledUp = true;
        }
    }
    if (d->Mouse.FMouseSelectStart >= 0 && leftDown && d->Shared.FMouseActions->ColSelect() &&
        d->Mouse.FMouseSelectMode == TMouseSelectMode::msColumn && hit.X >= 0) {
        // Over the fixed columns the drag counts as being at the first normal column, so fixed
        // columns do not enter the selection.
        const int to = std::max(FixedCols(), hit.X);
        SetSelection({std::min(d->Mouse.FMouseSelectStart, to), FixedRows(), std::max(d->Mouse.FMouseSelectStart, to),
                      RowCount() - 1});
    }
    d->Mouse.FSizeFixed =
        valid && !IsDesigning() && d->Shared.FMouseActions->SizeFixedCol() && d->FixedBorderAt(true, X) >= 0;
    d->Mouse.FSizeFixedR =
        valid && !IsDesigning() && d->Shared.FMouseActions->SizeFixedRow() && d->FixedBorderAt(false, Y) >= 0;
    // The pointer's position is the new size of the fixed area, and UpdateSizingFeedback reads it
    // further down.
    if (d->Mouse.FSizingFixed)
        d->Mouse.FSizeFixedX = X;
    if (d->Mouse.FSizingFixedR)
        d->Mouse.FSizeFixedY = Y;
    d->Mouse.FOnResizer = d->OnSelectionResizer(X, Y);
    if (d->Mouse.FCtrlDown) {
        d->Mouse.FCtrlPos = QPoint(X, Y);
        // The cell remembered for Ctrl is kept by its real column and has to be translated to the
        // shown one for repainting.
        RepaintCell(ShownOf(TRealCol(d->Aux.FCtrlXY.X)).Value(), d->Aux.FCtrlXY.Y);
    }
    const bool colMoving = GridState() == TGridState::gsColMoving;
    if (!IsDesigning() && (colMoving || GridState() == TGridState::gsRowMoving)) {
        bool allow = true;
        const auto& move = colMoving ? OnColumnMove : OnRowMove;
        // The application is asked on every movement of the drag. A refusal ends the move at once,
        // while feedback starts only after the pointer has left the point of the press.
        if (move)
            move(this, d->Mouse.Movecell, allow);
        if (!allow)
            SetGridState(TGridState::gsNormal);
        else if (RowCount() > 1 && QPoint(X, Y) != d->Mouse.FPressPos && d->Settings.EnhRowColMove &&
                 !d->Mouse.FSizingFixed && !d->Mouse.FSizingFixedR)
            d->HeaderMoveFeedback(hit.X, hit.Y, X, Y);
    }
    if (!IsDesigning())
        d->UpdateSelectMode(hit.X, hit.Y, X, Y, scrolledUp);
    // Repaints only when the selection differs from the one last drawn for the rectangle, not on
    // each movement.
    if (SelectionRectangle() && GridState() == TGridState::gsSelecting &&
        Selection() != d->Interaction.FMoveSelection) {
        InvalidateCellRange(Selection());
        d->Interaction.FMoveSelection = Selection();
    }
    TBaseGrid::MouseMove(Shift, X, Y);
    // The inherited handling may have scrolled sideways. The remembered left column is put back
    // inside an update block, except during a column move, which needs to scroll.
    if (d->Shared.FNavigation->KeepHorizScroll() && d->Mouse.FMouseKeepDown && GridState() != TGridState::gsColMoving &&
        LeftCol() != d->Mouse.FOldKeepLeftCol) {
        StartUpdate();
        SetLeftCol(d->Mouse.FOldKeepLeftCol);
        ResetUpdate();
    }
    if (GridState() == TGridState::gsNormal && valid && !d->Mouse.FSizeFixed && !d->Mouse.FSizeFixedR)
        d->HoverAnchor(hit.X, hit.Y, X, Y);
    if (leftDown)
        d->UpdateSizingFeedback();
    const TGridRect s = Selection();
    if (s != oldSel)
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

// Unlike CMMouseLeave, this also lifts the hold that FNoMouseLeave puts on the hovered header, so
// the highlight goes even if a menu had kept it.
void TVxStringGrid::ResetFixedCellHighlight()
{
    TGridMouseState& m = d->Mouse;
    m.FSizeFixed = m.FSizeFixedR = false;
    m.FNoMouseLeave = false;
    if (HoverFixedCells() != THoverFixedCells::hfNone && m.FHoverFixedX >= 0 && m.FHoverFixedY >= 0)
        d->RepaintValidCell(Point(std::exchange(m.FHoverFixedX, -1), std::exchange(m.FHoverFixedY, -1)));
}

void TVxStringGrid::CMMouseLeave()
{
    TGridMouseState& m = d->Mouse;
    m.FMouseSelectMode = TMouseSelectMode::msNormal;
    m.FSizeFixed = m.FSizeFixedR = false;
    // While the hold is on, the hovered header keeps its record and its highlight, although the
    // pointer has left the grid.
    if (!m.FNoMouseLeave)
        d->RepaintValidCell(Point(std::exchange(m.FHoverFixedX, -1), std::exchange(m.FHoverFixedY, -1)));
    // Nothing lies under the pointer any more: the hot header, button and link are drawn plain again.
    d->RepaintValidCell(std::exchange(m.FHotFixedCell, Point(-1, -1)));
    d->RepaintValidCell(std::exchange(m.FHoverButton, Point(-1, -1)));
    d->RepaintValidCell(std::exchange(m.FHoverCell, Point(-1, -1)));
    m.FHoverlink = -1;
    if (HoverRow() && FHoverRowIdx >= 0) {
        const int old = FHoverRowIdx;
        // Cleared before the repaint, so the row is no longer the hover row when it is drawn. A
        // row that no longer exists is skipped.
        FHoverRowIdx = -1;
        if (old < RowCount())
            RepaintRow(old);
    }
}
