#include "grid/model/GridAxis.h"
#include "grid/model/GridNodes.h"
#include "grid/model/HiddenRows.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/SortSettings.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/ControlList.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include <QSet>
#include <algorithm>
#include <climits>

void TVxStringGridPrivate::MoveRowHeights(const std::function<void(std::vector<int>& Heights)>& Edit, int From)
{
    q->FRows->EditSizes(Edit, From);
    q->UpdateScrollRange();
    q->PlaceEditor();
    q->InvalidateGrid();
}

void TVxStringGridPrivate::RotateShownRows(int First, int Middle, int End)
{
    if (First >= Middle || Middle >= End)
        return;
    q->CellStore().RotateRows(First, Middle, End);
    q->FRows->RotateSizes(First, Middle, End);
    q->UpdateScrollRange();
    q->PlaceEditor();
    q->InvalidateGrid();
}

// Every storage column moves with its row: hidden columns included. One pass, whatever RCount.
void TVxStringGridPrivate::InsertStorageRows(int RowIndex, int RCount)
{
    const int oldCount = q->RowCount();
    SetStoreRowCount(oldCount + RCount);
    q->CellStore().InsertRows(RowIndex, RCount, oldCount + RCount);
    MoveRowHeights(
        [&](std::vector<int>& heights) {
            if (RowIndex < int(heights.size()))
                heights.insert(heights.begin() + RowIndex, std::size_t(RCount), q->DefaultRowHeight());
        },
        RowIndex);
}

void TVxStringGridPrivate::DeleteStorageRows(int RowIndex, int RCount)
{
    const int count = q->RowCount();
    RCount = std::min(RCount, count - RowIndex);
    if (RowIndex < 0 || RCount <= 0)
        return;
    q->CellStore().RemoveRows(RowIndex, RCount, count);
    MoveRowHeights(
        [&](std::vector<int>& heights) {
            heights.erase(heights.begin() + RowIndex, heights.begin() + RowIndex + RCount);
        },
        RowIndex);
    const int keepRow = q->Row();
    SetStoreRowCount(std::max(count - RCount, 1));
    if (keepRow >= q->RowCount() && q->RowCount() > q->FixedRows())
        q->SetRow(q->RowCount() - 1);
}

void TVxStringGrid::InsertRowsCore(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (RCount <= 0 || RowIndex < 0 || RowIndex > RowCount())
        return;
    // While the floating footer shows the last row, new rows go before it.
    if (FHideLastRow && RowIndex == RowCount() && RowIndex > 0)
        --RowIndex;
    RCount = std::min(RCount, INT_MAX / 2 - TotalRowCount());
    if (SelectionHidden() || Col() >= ColCount() || Row() >= RowCount())
        UnHideSelection();
    d->SyncHiddenMaps();
    const int real = RowIndex < RowCount() ? RealOf(TShownRow(RowIndex)).Value() : TotalRowCount();
    d->ApplyRowChange(TRowChange::Insert(TRealRow(real), RCount));
    if (UpdateCellControls)
        CellControlsUpdate(false);
    if (!d->Shared.FDestroying) {
        CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});   // the footer followed the door
    }
}

// The row the floating footer shows is no record: a removal ends before it.
int TVxStringGridPrivate::RemovableRows(int RowIndex, int RCount) const
{
    const int end = RecordsEnd();
    return RowIndex < 0 || RowIndex >= end || RCount <= 0 ? 0 : std::min(RCount, end - RowIndex);
}

void TVxStringGrid::DeleteRowsCore(int RowIndex, int RCount, bool UpdateCellControls)
{
    RCount = d->RemovableRows(RowIndex, RCount);
    if (RCount == 0)
        return;
    d->SyncHiddenMaps();
    d->ShownRowsRemoved(d->ShownRowsGone(RowIndex, RCount), RowIndex, RowIndex + RCount, UpdateCellControls);
}

// What every removal of shown rows does once the change is described: the records follow it, the selection
// goes when no normal row is left, and the rows First..Last have changed (Last < 0: to the end).
void TVxStringGridPrivate::ShownRowsRemoved(const TRowChange& Change, int First, int Last, bool UpdateCellControls)
{
    ApplyRowChange(Change);
    Shared.FSelHidden = false;
    // The rows below the cursor moved up under it: the footer's row, which no key reaches, is no place for it.
    const int records = q->RowCount() - q->FixedFooters();
    if (q->Row() >= records && records > q->FixedRows())
        q->SetRow(records - 1);
    if (q->RowCount() <= q->FixedRows())
        q->HideSelection();
    if (UpdateCellControls)
        q->CellControlsUpdate(false);
    q->CellsChanged(TRect{0, First, q->ColCount() - 1, Last < 0 ? q->RowCount() : Last});
}

void TVxStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    InsertRowsCore(RowIndex, RCount, UpdateCellControls);
}

// A start at or past the row count removes nothing: removing "at RowCount" must not take the last row.
void TVxStringGrid::RemoveRows(int RowIndex, int RCount)
{
    RCount = d->RemovableRows(RowIndex, RCount);
    if (RCount == 0)
        return;
    d->SyncHiddenMaps();
    if (MayHoldRanges())
        d->SplitRangesCutBy(d->ShownRowsGone(RowIndex, RCount));   // while the cells still hold them
    FreeCellObjects(0, RowIndex, AllColCount() - 1, RowIndex + RCount - 1);
    DeleteRowsCore(RowIndex, RCount, true);
}

// As RemoveRows, flags and hidden-row records included, but the cell objects stay the caller's.
void TVxStringGrid::RemoveRowsEx(int RowIndex, int RCount)
{
    DeleteRowsCore(RowIndex, RCount, true);
}

void TVxStringGrid::RemoveRowsDirect(int RowIndex, int RCount)
{
    TVxStringGrid::RemoveRows(RowIndex, RCount);
}

void TVxStringGrid::AddRow()
{
    InsertRows(RowCount(), 1, true);
}

void TVxStringGrid::InsertCols(int ColIndex, int CCount)
{
    if (CCount <= 0 || ColIndex < 0)
        return;
    const int total = AllColCount();
    d->ApplyColChange(TColChange::Insert(TRealCol(std::min(ColIndex, total)), std::min(CCount, INT_MAX / 2 - total)));
}

void TVxStringGrid::RemoveCols(int ColIndex, int CCount)
{
    const int total = AllColCount();
    if (ColIndex < 0 || ColIndex >= total || CCount <= 0)
        return;
    CCount = std::min(CCount, total - ColIndex);
    // The ranges the removal cuts are split while their cells still hold them; then the cells go.
    const TColChange change = TColChange::Remove(TRealCol(ColIndex), CCount);
    d->SplitRangesCutBy(change);
    {
        // Storage columns: the clear maps none of them, whatever SaveHiddenCells says of shown ones.
        struct Unmapped {
            bool& Save;
            const bool Was = Save;
            ~Unmapped() { Save = Was; }
        } unmapped{d->Settings.SaveHiddenCells};
        unmapped.Save = false;
        ClearCols(ColIndex, CCount);
    }
    d->ApplyColChange(change);   // the cleared columns' footer values go with them; the others moved as they were
    CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

// Equal texts go after the first; with DoCase "abc" and "ABC" are different texts.
void TVxStringGrid::RemoveDuplicates(int ACol, bool DoCase)
{
    const int c = RealOf(TShownCol(ACol)).Value();
    QSet<QString> seen;
    d->RemoveShownRowList(d->RecordRows([&](int r) {
        const QString text = DoCase ? Cells(c, r) : Cells(c, r).toUpper();
        if (seen.contains(text))
            return true;
        seen.insert(text);
        return false;
    }));
}

// The shown rows that hold records, in display order, that Picks takes. A group's header or summary row and a
// footer row are no records: a removal or hiding by content or marks never takes them, so that no record
// changes its group and the footer keeps its row.
std::vector<int> TVxStringGridPrivate::RecordRows(const std::function<bool(int Shown)>& Picks)
{
    SyncHiddenMaps();
    const TGridNodes& nodes = NodesInStep();
    const bool outline = nodes.HasMarks();
    const int end = std::min(q->RowCount() - q->FixedFooters(), RecordsEnd());
    std::vector<int> rows;
    for (int r = q->FixedRows(); r < end; ++r) {
        if (outline) {
            const int real = RealOf(TShownRow(r)).Value();
            if (nodes.IsGroupRow(real) || nodes.IsOutlineHeader(real) || nodes.IsSummary(real))
                continue;
        }
        if (Picks(r))
            rows.push_back(r);
    }
    return rows;
}

// Many rows at once cost one change, not one per row; the hidden rows among them stay.
void TVxStringGridPrivate::RemoveShownRowList(const std::vector<int>& Displays)
{
    if (Displays.empty())
        return;
    SyncHiddenMaps();
    std::vector<int> reals;
    reals.reserve(Displays.size());
    for (int r : Displays)
        reals.push_back(RealOf(TShownRow(r)).Value());
    const TRowChange change = TRowChange::RemoveSome(std::move(reals));
    SplitRangesCutBy(change);   // while the cells still hold them
    for (int r : Displays)
        q->FreeCellObjects(0, r, q->AllColCount() - 1, r);
    ShownRowsRemoved(change, Displays.front(), -1, true);
}

// The records whose disjunct mark is Marked, in display order (the marks may be kept by real row: RecordRows
// brings the hidden maps up to date first).
std::vector<int> TVxStringGridPrivate::MarkedRows(bool Marked)
{
    return RecordRows([this, Marked](int r) { return RowFlagOf(r) == Marked; });
}

bool TVxStringGridPrivate::RowFlagOf(int DisplayRow)
{
    return q->GetRowSelect(RowFlagIndex(DisplayRow));
}

void TVxStringGrid::RemoveSelectedRows()
{
    if (MouseActions().DisjunctRowSelect()) {
        d->RemoveShownRowList(d->MarkedRows(true));
        ClearRowSelect();
    } else {
        const TGridRect s = Selection();
        const int top = std::min(s.Top, s.Bottom);
        RemoveRowsDirect(top, std::max(s.Top, s.Bottom) - top + 1);
    }
}

void TVxStringGrid::RemoveUnSelectedRows()
{
    d->RemoveShownRowList(d->MarkedRows(false));
    if (MouseActions().RowSelectPersistent())
        SelectRows(FixedRows(), RowCount() - FixedRows());
    else
        ClearRowSelect();
}

// Column flags and the selection hold display columns; RemoveCols takes storage columns.
void TVxStringGrid::RemoveSelectedCols()
{
    if (MouseActions().DisjunctColSelect()) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (GetColSelect(c))
                RemoveCols(RealOf(TShownCol(c)).Value(), 1);
    } else {
        const TGridRect s = Selection();
        const int left = std::min(s.Left, s.Right);
        const int right = std::max(s.Left, s.Right);
        for (int c = right; c >= left; --c)
            RemoveCols(RealOf(TShownCol(c)).Value(), 1);
    }
}

void TVxStringGrid::RemoveUnSelectedCols()
{
    if (MouseActions().DisjunctColSelect()) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (!GetColSelect(c))
                RemoveCols(RealOf(TShownCol(c)).Value(), 1);
    } else {
        const TGridRect s = Selection();
        const int left = std::min(s.Left, s.Right);
        const int right = std::max(s.Left, s.Right);
        for (int c = ColCount() - 1; c > right; --c)
            RemoveCols(RealOf(TShownCol(c)).Value(), 1);
        for (int c = left - 1; c >= FixedCols(); --c)
            RemoveCols(RealOf(TShownCol(c)).Value(), 1);
    }
    ClearColSelect();
}

void TVxStringGrid::HideSelectedRows()
{
    d->HideShownRowList(d->MarkedRows(true));
}

// A row besides the header rows stays shown: without a footer row, the last unmarked one when none is marked.
void TVxStringGrid::HideUnSelectedRows()
{
    std::vector<int> rows = d->MarkedRows(false);
    rows.resize(std::min(rows.size(), std::size_t(std::max(RowCount() - FixedRows() - 1, 0))));
    d->HideShownRowList(rows);
}

void TVxStringGridPrivate::HideShownRowList(std::span<const int> Displays)
{
    if (Displays.empty())
        return;
    q->HideEditor();   // the step ends the edit as it stands
    ParkShownRows(Displays, false);
    q->CellControlsUpdate(false);
}

void TVxStringGrid::MergeCols(int ColIndex1, int ColIndex2, const QString& Separator)
{
    const int c1 = RealOf(TShownCol(ColIndex1)).Value();
    const int c2 = RealOf(TShownCol(ColIndex2)).Value();
    // Hidden and filtered rows too: the column that goes would take their texts along.
    d->SyncHiddenMaps();
    // The header rows as given: while a filter hides every record the grid shows fewer.
    for (int r = d->GivenFixedRows(); r < TotalRowCount(); ++r)
        SetAllGridCells(c1, r, (AllGridCells(c1, r) + Separator + AllGridCells(c2, r)).trimmed());
    RemoveCols(c2, 1);
}

// Every storage column goes with its row, hidden ones included, and so does every mark of the row. The row the
// floating footer shows stays last: a record swapped into it would be hidden and written over by the sums.
void TVxStringGrid::SwapRows(int ARow1, int ARow2)
{
    const int end = d->RecordsEnd();
    if (ARow1 < 0 || ARow2 < 0 || ARow1 >= end || ARow2 >= end || ARow1 == ARow2)
        return;
    d->SyncHiddenMaps();
    const TGridNodes& nodes = d->NodesInStep();
    const TRealRow real1 = RealOf(TShownRow(ARow1)), real2 = RealOf(TShownRow(ARow2));
    if (nodes.IsNode(real1.Value()) || nodes.IsNode(real2.Value())) {
        if (!d->SwapsNodeRows(std::min(ARow1, ARow2), std::max(ARow1, ARow2)))
            return;
    } else if ((d->IsOutlineRow(real1.Value()) || d->IsOutlineRow(real2.Value())) &&
               d->CutsAGroup(TRowChange::Swap(real1, real2))) {
        return;   // two records trading places move no hidden row and cut no group: the rows between go unread
    } else {
        d->ApplyRowChange(TRowChange::Swap(real1, real2));
    }
    if (d->Shared.FControlList->Count() > 0)
        CellControlsUpdate(false);
}

// Storage columns.
// A node's row takes the rows hidden under it along, as a move of it does: two moves, the first row past the
// second, then the second to where the first stood. Where the second move's rows go is known only once the first
// is made, so the first is taken back while the two together are judged.
bool TVxStringGridPrivate::SwapsNodeRows(int First, int Second)
{
    bool strands = false;
    const TRowChange there = ShownBlockMove(First, First + 1, Second + 1, &strands);
    if (strands)
        return false;
    if (Second == First + 1) {
        if (CutsAGroup(there))
            return false;
        ApplyRowChange(there);
        return true;
    }
    ApplyRowChange(there);
    const TRowChange back = ShownBlockMove(Second - 1, Second, First, &strands);
    if (strands || NodesInStep().HasSummaries() || q->NumHiddenRows() > 0) {
        // Each move keeps to its span: the two together, and the first taken back, keep to both spans.
        int lo = 0, hi = q->TotalRowCount(), first = 0, end = 0, delta = 0;
        if (there.Span(first, end, delta) && delta == 0) {
            int backFirst = 0, backEnd = 0;
            if (back.Span(backFirst, backEnd, delta) && delta == 0)
                lo = std::min(first, backFirst), hi = std::max(end, backEnd);
        }
        std::vector<int> both(static_cast<std::size_t>(hi - lo)), undo(static_cast<std::size_t>(hi - lo));
        for (int r = lo; r < hi; ++r) {
            both[std::size_t(r - lo)] = back.At(there.At(r));
            undo[std::size_t(there.At(r) - lo)] = r;
        }
        ApplyRowChange(TRowChange::Reorder(TRealRow(lo), std::move(undo)));
        if (strands || CutsAGroup(TRowChange::Reorder(TRealRow(lo), std::move(both))))
            return false;
        ApplyRowChange(there);
    }
    ApplyRowChange(back);
    return true;
}

void TVxStringGrid::SwapColumns(int ACol1, int ACol2)
{
    const int total = AllColCount();
    if (ACol1 < 0 || ACol2 < 0 || ACol1 == ACol2 || ACol1 >= total || ACol2 >= total)
        return;
    d->ApplyColChange(TColChange::Swap(TRealCol(ACol1), TRealCol(ACol2)));
    InvalidateGrid();
}

void TVxStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    const std::vector<int> gone =
        d->RecordRows([&](int r) { return IsChecked(CheckBoxColumn, r) == RemoveChecked; });
    BeginUpdate();
    d->RemoveShownRowList(gone);
    EndUpdate();
}
