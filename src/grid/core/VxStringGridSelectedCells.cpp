/*
 * Answers which cells, rows and columns are selected, from the single selection rectangle or, when
 * a disjunct mode is on, from lists and flags kept apart from it. The mode is tested at call time,
 * so switching it changes where the answers come from. Counts over the rectangle add what a merged
 * range extends past its edge.
 */
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include <algorithm>

void TVxStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

// Fixed rows and columns are never selected; footers and right fixed columns may be.
bool TVxStringGrid::IsSelected(int ACol, int ARow)
{
    if (ARow < FixedRows() || ACol < FixedCols())
        return false;
    // The modes are tried in the order cell, row, column: the first one that is on decides alone,
    // and the rectangle counts only when none is.
    if (d->Shared.FMouseActions->DisjunctCellSelect())
        return std::find(d->Mouse.FSelectedCells.begin(), d->Mouse.FSelectedCells.end(), TGridCoord{ACol, ARow}) !=
               d->Mouse.FSelectedCells.end();
    if (d->Shared.FMouseActions->DisjunctRowSelect())
        return d->RowFlagOf(ARow);
    if (d->Shared.FMouseActions->DisjunctColSelect())
        return GetColSelect(ACol);
    return Selection().Contains(ACol, ARow);
}

TGridCoord TVxStringGrid::GetSelectedCell(int i) const
{
    if (i < 0 || i >= int(d->Mouse.FSelectedCells.size()))
        return {-1, -1};
    return d->Mouse.FSelectedCells[std::size_t(i)];
}

// The selection holds display columns; the merge queries take real ones.
int TVxStringGrid::SelectedRowCount()
{
    if (d->Shared.FMouseActions->DisjunctRowSelect())
        return int(d->Cells.FSelectedRows.size());
    const TGridRect s = Selection();
    const int left = RealOf(TShownCol(s.Left)).Value();
    const int bottom = std::min(s.Bottom, RowCount() - d->Shared.FFixedFooters - 1);
    const TPoint topSpan = CellSpan(left, s.Top);
    // A span counts the cells beyond the base cell. With top and bottom both 2 and a span of 2, 2
    // + 2 > 2, so the count is 3, not 1.
    if (IsMergedCell(left, s.Top))
        return s.Top + topSpan.Y > bottom ? topSpan.Y + 1 : std::abs(s.Top - bottom) + 1;
    return std::abs(s.Top - bottom) + 1 + (IsMergedCell(left, bottom) ? CellSpan(left, bottom).Y : 0);
}

int TVxStringGrid::SelectedColCount()
{
    if (d->Shared.FMouseActions->DisjunctColSelect())
        return GetColSelectCount();
    const TGridRect s = Selection();
    const int left = RealOf(TShownCol(s.Left)).Value(), right = RealOf(TShownCol(s.Right)).Value();
    const TPoint leftSpan = CellSpan(left, s.Top);
    if (IsMergedCell(left, s.Top))
        return s.Left + leftSpan.X > s.Right ? leftSpan.X + 1 : std::abs(s.Left - s.Right) + 1;
    return std::abs(s.Left - s.Right) + 1 + (IsMergedCell(right, s.Top) ? CellSpan(right, s.Top).X : 0);
}

int TVxStringGrid::GetSelectedRow(int i)
{
    if (d->Shared.FMouseActions->DisjunctRowSelect())
        return i >= 0 && i < int(d->Cells.FSelectedRows.size()) ? d->RowDoorOf(d->Cells.FSelectedRows[std::size_t(i)])
                                                                 : -1;
    const TGridRect s = Selection();
    // Counting starts at the upper row whichever way the rectangle runs; an i past the lower row
    // gives -1.
    const int r = std::min(s.Top, s.Bottom) + i;
    return r <= std::max(s.Top, s.Bottom) ? r : -1;
}

