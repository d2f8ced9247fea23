/*
 * Keeps which rows and columns are selected, modified or disabled, and moves the current cell.
 * Marks are stored by real index, so callers' shown indexes are translated before a flag is read
 * or written, and translated back to repaint. Row selection has two sources: with
 * DisjunctRowSelect the flags in FRowSelect count, otherwise the grid's selection rectangle, and
 * columns follow the same pattern. Range methods go through SetRowSelect and SetColSelect one
 * index at a time, so the handlers asked there apply to ranges too.
 */
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include <algorithm>

namespace {
// Only ever lengthens the list, filling with 0, the unmarked state. Index 5 on a list of 3 makes
// it 6 long; a negative index changes nothing, so callers must rule it out before writing.
void Grow(std::vector<std::uint8_t>& flags, int index)
{
    if (index >= int(flags.size()))
        flags.resize(std::size_t(index) + 1, 0);
}
} // namespace

// The one statement of the row-mark rule: a shown row's mark is asked and set at its real row when the marks stay
// with the records, at the display row otherwise.
int TVxStringGridPrivate::RowFlagIndex(int ARow) const
{
    return q->MouseActions().RowSelectPersistent() ? RealOf(TShownRow(ARow)).Value() : ARow;
}

// Turns the row number that GetRowSelect and SetRowSelect accept into a real row. With persistent
// selection it is real already. Otherwise numbers past the shown rows are moved beyond the hidden
// ones: with 10 shown and 3 hidden, 10 becomes 13. Negative numbers pass through unchanged.
TRealRow TVxStringGridPrivate::RealOfRowDoor(int ARow) const
{
    if (q->MouseActions().RowSelectPersistent() || ARow < 0)
        return TRealRow(ARow);
    if (ARow >= q->RowCount())
        return TRealRow(ARow + q->NumHiddenRows());
    return RealOf(TShownRow(ARow));
}

// The way back from RealOfRowDoor. A hidden row has no display number, so it gives -1 unless
// selection is persistent.
int TVxStringGridPrivate::RowDoorOf(TRealRow Row) const
{
    if (q->MouseActions().RowSelectPersistent())
        return Row.Value();
    return q->IsHiddenRow(Row.Value()) ? -1 : ShownOf(Row).Value();
}

// Outside the grid: raises, except with persistent selection, where a negative row is simply not selected.
bool TVxStringGrid::GetRowSelect(int ARow)
{
    if (ARow < 0 && MouseActions().RowSelectPersistent())
        return false;
    if ((ARow < 0 || ARow >= TotalRowCount()) && !MouseActions().RowSelectPersistent())
        throw EVxGridError(QStringLiteral("Invalid row %1 accessed").arg(ARow).toStdString());
    if (MouseActions().DisjunctRowSelect())
        return d->Cells.FRowSelect.Test(d->RealOfRowDoor(ARow));
    // The rectangle may have been drawn upwards, so its top and bottom are taken in either order.
    const TGridRect s = Selection();
    return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

void TVxStringGrid::SetRowSelect(int ARow, bool Value)
{
    if (ARow < 0 || (ARow >= TotalRowCount() && RowCount() > FixedRows()))
        throw EVxGridError("Invalid row accessed");
    const TRealRow real = d->RealOfRowDoor(ARow);
    const bool was = d->Cells.FRowSelect.Test(real);
    bool allow = true;
    // The handler is asked when the mark would change, or when the row lies past the stored flags.
    // Its refusal is honoured before anything is repainted or stored.
    if ((real.Value() >= d->Cells.FRowSelect.Size() || was != Value) && OnRowDisjunctSelect)
        OnRowDisjunctSelect(this, ARow, Value, allow);
    if (!allow)
        return;
    if (was != Value && !IsHiddenRow(real.Value()))
        RepaintRow(ShownOf(real).Value());
    d->Cells.FRowSelect.Set(real, Value);
    std::vector<TRealRow>& list = d->Cells.FSelectedRows;
    if (Value) {
        // FSelectedRows holds the marked rows in the order they were marked, each once and without
        // fixed rows. It must change together with FRowSelect.
        if (ARow >= FixedRows() && std::find(list.begin(), list.end(), real) == list.end())
            list.push_back(real);
    } else {
        std::erase(list, real);
    }
    // Raised even when the mark already had this value; only a refusal above prevents it.
    if (OnRowDisjunctSelected)
        OnRowDisjunctSelected(this, ARow);
}

// The doors take shown columns; the flags stay with their columns across a hide or show.
bool TVxStringGrid::GetColSelect(int ACol)
{
    if (ACol < 0 || ACol >= ColCount())
        throw EVxGridError("Invalid column accessed");
    return d->Cells.FColSelect.Test(RealOf(TShownCol(ACol)));
}

void TVxStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount())
        throw EVxGridError("Invalid column accessed");
    const TRealCol real = RealOf(TShownCol(ACol));
    if (d->Cells.FColSelect.Test(real) != Value)
        RepaintCol(ACol);
    d->Cells.FColSelect.Set(real, Value);
}

void TVxStringGrid::ClearRowSelect()
{
    if (d->Cells.FRowSelect.Empty())
        return;
    // The rows to repaint are found from the marks, so this has to come before Clear. Neither of
    // the row selection handlers is called for rows cleared this way.
    d->Cells.FRowSelect.ForEachSet([this](TRealRow r) {
        if (!IsHiddenRow(r.Value()))
            RepaintRow(ShownOf(r).Value());
    });
    d->Cells.FRowSelect.Clear();
    d->Cells.FSelectedRows.clear();
}

void TVxStringGrid::ClearColSelect()
{
    d->Cells.FColSelect.ForEachSet([this](TRealCol c) {
        if (!IsHiddenColumn(c.Value()))
            RepaintCol(ShownOf(c).Value());
    });
    d->Cells.FColSelect.Clear();
}

void TVxStringGrid::SelectRows(int RowIndex, int RCount)
{
    // Clips the run to the shown rows: with 10 rows, 5 from row 8 become 2.
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (!MouseActions().DisjunctRowSelect()) {
        SetSelection({FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    } else {
        for (int r = RowIndex; r < RowIndex + RCount; ++r) {
            // SetRowSelect expects a real row with persistent selection and a display row
            // otherwise, which is just what RowFlagIndex returns. The test below keeps a row past
            // the total from raising.
            const int row = d->RowFlagIndex(r);
            if (row < TotalRowCount())
                SetRowSelect(row, true);
        }
    }
    // The row indicator is drawn in column 0, which lies outside the rectangle selected above.
    if (!RowIndicator().Empty())
        RepaintCol(0);
    d->Cells.FSelChange = false;
}

// Without disjunct selection there are no single marks to remove, so the selection rectangle stays
// as it is.
void TVxStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (MouseActions().DisjunctRowSelect()) {
        RCount = std::min(RCount, RowCount() - RowIndex);
        for (int r = RowIndex; r < RowIndex + RCount; ++r) {
            const int row = d->RowFlagIndex(r);
            if (row < TotalRowCount())
                SetRowSelect(row, false);
        }
    }
    d->Cells.FSelChange = false;
}

void TVxStringGrid::SelectCols(int ColIndex, int CCount)
{
    if (!MouseActions().DisjunctColSelect()) {
        SetSelection({ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
        return;
    }
    for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
        SetColSelect(c, true);
}

// Does nothing without disjunct column selection, where the rectangle alone says what is selected.
void TVxStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (MouseActions().DisjunctColSelect())
        for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
            SetColSelect(c, false);
}

void TVxStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    // The current cell goes to the To corner first, and the rectangle is set last so that it is
    // what stands at the end.
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TVxStringGrid::SelectionToRowSelect(bool All)
{
    TGridRect s = Selection();
    // Footer rows are never marked: with 20 rows and 2 footers, a selection down to row 19 ends at
    // 17.
    s.Bottom = std::min(s.Bottom, RowCount() - FixedFooters() - 1);
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= s.Top && r <= s.Bottom;
        // Without All, marks outside the selection are kept and the new ones are added. With All
        // they are cleared, footer rows included.
        if (!inside && !All)
            continue;
        SetRowSelect(d->RowFlagIndex(r), inside);
    }
    if (NumHiddenRows() > 0)
        Invalidate();
}

void TVxStringGrid::SelectionToColSelect(bool All)
{
    const TGridRect s = Selection();
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= s.Left && c <= s.Right;
        if (inside || All)
            SetColSelect(c, inside);
    }
}

int TVxStringGrid::GetRowSelectCount()
{
    if (MouseActions().DisjunctRowSelect()) {
        int n = 0;
        // Marks of hidden rows count too, but a mark left at or beyond the total row count does
        // not.
        d->Cells.FRowSelect.ForEachSet([&n, total = TotalRowCount()](TRealRow r) { n += r.Value() < total; });
        return n;
    }
    const TGridRect s = Selection();
    // Rows 3 to 5 give 3, and so do 5 to 3, thanks to the absolute value.
    return std::abs(s.Bottom - s.Top) + 1;
}

int TVxStringGrid::GetColSelectCount()
{
    if (MouseActions().DisjunctColSelect())
        return d->Cells.FColSelect.CountSet();
    const TGridRect s = Selection();
    return s.Right - s.Left + 1;
}

// Modified flags are kept by real row, so that they stay with their records while rows are hidden.
bool TVxStringGrid::GetRowModified(int ARow) const
{
    // ARow is a real row here. The list grows only when a flag is set, so a row past its end
    // counts as unmodified.
    return ARow >= 0 && ARow < int(d->Cells.FModifiedRows.size()) && d->Cells.FModifiedRows[std::size_t(ARow)] != 0;
}

void TVxStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    Grow(d->Cells.FModifiedRows, ARow);
    d->Cells.FModifiedRows[std::size_t(ARow)] = Value ? 1 : 0;
    // The modified state shows in column 0 alone, so one cell is repainted, and none for a hidden
    // row.
    if (!IsHiddenRow(ARow))
        RepaintCell(0, ShownOf(TRealRow(ARow)).Value());
}

int TVxStringGrid::ModifiedRowCount() const
{
    // Counts the value 1 exactly, so writers of FModifiedRows must store 1 and no other non-zero
    // value for the count to agree with GetRowModified.
    return int(std::count(d->Cells.FModifiedRows.begin(), d->Cells.FModifiedRows.end(), std::uint8_t(1)));
}

// ARow is a shown row; its flag is kept at its real row, so that it stays with its record while rows are hidden.
bool TVxStringGrid::GetRowEnabled(int ARow) const
{
    const int real = ARow < 0 ? ARow : RealOf(TShownRow(ARow)).Value();
    // The stored flag is inverted: 1 means disabled. A row without an entry is therefore enabled,
    // and a grid that never disables a row needs no list.
    return real < 0 || real >= int(d->Cells.FEnabledRows.size()) || d->Cells.FEnabledRows[std::size_t(real)] == 0;
}

void TVxStringGrid::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    // The current cell must not stay on a disabled row, so it moves to the first other enabled row
    // from the top. If there is none, it stays.
    if (ARow == Row() && !Value) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != ARow && GetRowEnabled(r)) {
                SetRow(r);
                break;
            }
    }
    d->Cells.FUseEnabledRows = true;
    const int real = RealOf(TShownRow(ARow)).Value();
    Grow(d->Cells.FEnabledRows, real);
    d->Cells.FEnabledRows[std::size_t(real)] = Value ? 0 : 1;
    RepaintRow(ARow);
}

void TVxStringGrid::RepaintRow(int ARow)
{
    // The right end goes one column past the fully visible ones, so a partly shown column is
    // covered as well.
    InvalidateGridRect({0, ARow, LeftCol() + VisibleColCount(), ARow});
}

void TVxStringGrid::RepaintCol(int ACol)
{
    InvalidateGridRect({ACol, TopRow(), ACol, TopRow() + VisibleRowCount()});
}

void TVxStringGrid::RepaintRect(const TRect& r)
{
    // r holds cell indexes, not pixels; a negative one means there is no such cell, and nothing is
    // repainted.
    if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0)
        return;
    InvalidateGridRect({r.Left, r.Top, std::min(VisibleColCount() + FixedCols(), r.Right), r.Bottom});
}

void TVxStringGrid::RepaintCellHeaders(int OldCol, int OldRow, int NewCol, int NewRow)
{
    // For the cell left and the cell entered, repaints the header cells nearest the data: with 2
    // fixed rows that is row 1 above each cell.
    for (const TGridCoord cell : {TGridCoord{OldCol, OldRow}, TGridCoord{NewCol, NewRow}}) {
        if (FixedRows() > 0)
            RepaintCell(cell.X, FixedRows() - 1);
        if (FixedCols() > 0)
            RepaintCell(FixedCols() - 1, cell.Y);
    }
}

void TVxStringGrid::GotoCell(int ACol, int ARow)
{
    SetRow(ARow);
    SetCol(ACol);
}

// The cell comes into view too: an editor opened on a cell out of view has nowhere to show, and the keys typed
// into it are lost.
void TVxStringGrid::FocusCell(int ACol, int ARow)
{
    SetSelection({ACol, ARow, ACol, ARow});
    // The selection is set in any case, but a grid that is not visible is not scrolled.
    if (!isVisible() || ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return;
    // Scrolls no further than needed: a row above the view becomes the top one, a row below
    // becomes the last one shown. Row 50 with 10 visible gives top row 41. Counting at least 1
    // visible row keeps the top from passing ARow, and fixed rows need no scrolling.
    if (ARow >= FixedRows() && ARow < TopRow())
        SetTopRow(ARow);
    else if (ARow >= FixedRows() && ARow >= TopRow() + VisibleRowCount())
        SetTopRow(std::max(ARow - std::max(VisibleRowCount(), 1) + 1, FixedRows()));
    if (ACol >= FixedCols() && ACol < LeftCol())
        SetLeftCol(ACol);
    else if (ACol >= FixedCols() && ACol >= LeftCol() + VisibleColCount())
        SetLeftCol(std::max(ACol - std::max(VisibleColCount(), 1) + 1, FixedCols()));
}

void TVxStringGrid::MoveToCell(int ACol, int ARow)
{
    MoveColRow(ACol, ARow, true, true);
}

void TVxStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    // Text and object of the first cell are saved before it is overwritten; without the copies
    // both cells would end up with the second one's content.
    const QString text = GetGridCell(FromCell.X, FromCell.Y);
    TObject* object = GetGridObject(FromCell.X, FromCell.Y);
    SetGridCell(FromCell.X, FromCell.Y, GetGridCell(ToCell.X, ToCell.Y));
    SetGridObject(FromCell.X, FromCell.Y, GetGridObject(ToCell.X, ToCell.Y));
    SetGridCell(ToCell.X, ToCell.Y, text);
    SetGridObject(ToCell.X, ToCell.Y, object);
}

void TVxStringGrid::DoCanAddRow(bool& CanAdd)
{
    // Without a handler CanAdd keeps the value the caller gave it, so the caller sets the default
    // answer.
    if (OnCanAddRow)
        OnCanAddRow(this, CanAdd);
}

void TVxStringGrid::DoCanInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow)
        OnCanInsertRow(this, ARow, CanInsert);
}
