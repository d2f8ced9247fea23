// Moving rows and columns by program, and the record of the initial column order.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include <algorithm>

// The toolkit grid moved the shown widths and the current cell of display column FromIndex; everything else
// follows the real column, hidden columns keeping their places among the others.
void TVxStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (d->Order.FColumnOrder->Count() > 0 && FromIndex >= 0 && FromIndex < d->Order.FColumnOrder->Count()) {
        const int initial = d->Order.FColumnOrder->Items(FromIndex);
        d->Order.FColumnOrder->Delete(FromIndex);
        d->Order.FColumnOrder->Insert(std::min(ToIndex, d->Order.FColumnOrder->Count()), initial);
    }
    d->SyncHiddenMaps();
    d->ApplyColChange(TColChange::Move(RealOf(TShownCol(FromIndex)), RealOf(TShownCol(ToIndex))), true);
    TCustomGrid::ColumnMoved(FromIndex, ToIndex);   // the event; the store has moved already
    if (d->Settings.EnhRowColMove)
        d->Mouse.ColMoveFlg = true;
    if (d->Order.FFloatingFooter->Visible())
        UpdateFooter();
    d->MoveSyncGrid(false, FromIndex, ToIndex);
}

bool TVxStringGrid::CanMoveRow(int, int ToIndex) const
{
    return !(FHideLastRow && ToIndex == RowCount() - 1);
}

void TVxStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    TBaseGrid::RowMoved(FromIndex, ToIndex);
    d->MoveSyncGrid(true, FromIndex, ToIndex);
}

// The grid synchronised for moves moves its row (any grid) or column (a grid of this kind) along; while it does,
// its own move does not come back to this grid.
void TVxStringGridPrivate::MoveSyncGrid(bool Rows, int FromIndex, int ToIndex)
{
    const TSyncGrid& sync = *Shared.FSyncGrid;
    TStringGrid* other = sync.Grid();
    auto* vx = dynamic_cast<TVxStringGrid*>(other);
    if (!other || !(Rows ? sync.MoveRow() : (vx && sync.MoveColumn())) || (vx && vx->d->Mouse.FSyncMoving))
        return;
    Mouse.FSyncMoving = true;
    if (!Rows)
        vx->MoveColumn(FromIndex, ToIndex);
    else if (vx)
        vx->MoveRow(FromIndex, ToIndex);
    else
        other->MoveRow(FromIndex, ToIndex);
    Mouse.FSyncMoving = false;
}

void TVxStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (d->Order.FColumnOrder->Count() == 0)
        SetColumnOrder();
    TBaseGrid::MoveColumn(FromIndex, ToIndex);
    CellControlsUpdate(false);
}

void TVxStringGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (!CanMoveRow(FromIndex, ToIndex))
        return;
    if (FromIndex != ToIndex && FromIndex >= 0 && ToIndex >= 0 && FromIndex < RowCount() && ToIndex < RowCount()) {
        // As in MoveRows, a hidden row travels with the shown row above it: the real rows rotate over the span.
        // The toolkit grid moves the shown rows' cells, heights and the current row; every other record follows
        // here.
        d->SyncHiddenMaps();
        TVxStringGridPrivate::TRowFollow follow;
        follow.ShownRowsMoved = true;
        const int before = ToIndex < FromIndex ? ToIndex : ToIndex + 1;
        d->ApplyRowChange(d->ShownBlockRotation(FromIndex, FromIndex + 1, before), follow);
    }
    TBaseGrid::MoveRow(FromIndex, ToIndex);
    CellControlsUpdate(false);
}

// The block is taken out and put back at ToIndex of the shortened grid (less Count when it lay after the block).
// A hidden row travels with the shown row above it, so the block is the real rows from FromIndex's up to the next
// shown row's, and it lands before the real row of the shown row it is put back before: one rotation of the real
// rows between.
void TVxStringGrid::MoveRows(int FromIndex, int ToIndex, int Count)
{
    if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || FromIndex + Count > RowCount())
        return;
    if (FromIndex + Count < ToIndex)
        ToIndex -= Count;
    ToIndex = std::max(ToIndex, 0);
    d->SyncHiddenMaps();
    if (ToIndex != FromIndex)
        d->ApplyRowChange(d->ShownBlockRotation(FromIndex, FromIndex + Count,
                                                ToIndex < FromIndex ? ToIndex : ToIndex + Count));
    Invalidate();
}

// The shown rows First..End-1 go before shown row To (To < First) or before To with the block out of the way
// (To > End; RowCount and past: to the end), with the hidden rows after each of them.
TRowChange TVxStringGridPrivate::ShownBlockRotation(int First, int End, int To) const
{
    const int total = q->TotalRowCount();
    const auto realAt = [this, total](int Shown) {
        return Shown < q->RowCount() ? RealOf(TShownRow(Shown)) : TRealRow(total);
    };
    if (To < First)
        return TRowChange::Rotate(realAt(To), realAt(First), realAt(End));
    return TRowChange::Rotate(realAt(First), realAt(End), realAt(To));
}

void TVxStringGrid::SetColumnOrder()
{
    d->Order.FColumnOrder->Clear();
    for (int c = 0; c < ColCount(); ++c)
        d->Order.FColumnOrder->Add(c);
}

void TVxStringGrid::ResetColumnOrder()
{
    UnHideColumnsAll();
    if (d->Order.FColumnOrder->Count() == 0) {
        SetColumnOrder();
        return;
    }
    // Each move takes a column to its smaller initial index, so the passes reach the initial order.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < ColCount() && i < d->Order.FColumnOrder->Count(); ++i)
            if (d->Order.FColumnOrder->Items(i) < i) {
                MoveColumn(i, d->Order.FColumnOrder->Items(i));
                moved = true;
            }
    }
}

int TVxStringGrid::ColumnPosition(int ACol)
{
    int pos = ACol;
    const int n = std::min(d->Order.FColumnOrder->Count(), ColCount() + NumHiddenColumns());
    for (int k = 0; k < n; ++k)
        if (d->Order.FColumnOrder->Items(k) == ACol) {
            pos = k;
            break;
        }
    if (d->Settings.GroupColumn != -1 && ACol >= d->Settings.GroupColumn)
        --pos;
    return pos;
}

int TVxStringGrid::ColumnAtPosition(int ACol)
{
    if (d->Order.FColumnOrder->Count() == 0)
        SetColumnOrder();
    if (ACol < 0 || ACol >= d->Order.FColumnOrder->Count())
        return ACol;
    int v = d->Order.FColumnOrder->Items(ACol);
    if (d->Settings.GroupColumn != -1 && v >= d->Settings.GroupColumn)
        ++v;
    return v;
}

int TVxStringGrid::ColumnByHeader(const QString& AValue)
{
    for (int c = 0; c < TotalColCount(); ++c)
        if (GetCellEx(c, 0) == AValue)
            return c;
    return -1;
}

void TVxStringGrid::AddRotated(int ACol, int ARow, std::int16_t AAngle, const QString& s)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetAngle(AAngle);
    SetCells(ACol, ARow, s);
}

void TVxStringGrid::SetRotated(int ACol, int ARow, std::int16_t AAngle)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetAngle(AAngle);
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
}

void TVxStringGrid::RemoveRotated(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, TCellType::ctRotated); }

bool TVxStringGrid::IsRotated(int ACol, int ARow, int& aAngle)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != TCellType::ctRotated)
        return false;
    aAngle = g->CellAngle();
    return true;
}
