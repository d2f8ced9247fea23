#include "grid/model/HiddenIndexMap.h"
#include "grid/model/GridNodes.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/GridEdit.h"
#include <algorithm>

// Rows and columns past a new, lower count leave every record: the shown ones from Value on go, the hidden ones
// among and after them stay and close up. Their cells alone stay in the store, as the toolkit keeps cells past
// the count, and come back when the count grows again. Growing adds shown rows or columns after every real one,
// which moves no record.
// While the floating footer shows the last row, that row stays last: the rows before it come or go, and the
// footer row moves as a record, with no move reported.
void TVxStringGrid::SetRowCount(int Value)
{
    const int old = TBaseGrid::RowCount();
    Value = std::max(Value, 1);
    const int footer = FHideLastRow && old > 1 ? 1 : 0;
    // The footer's door: the rows that go leave their counts on the road of every row change, the rows that come
    // (with the cells the store kept past the count) join them below.
    const TVxStringGridPrivate::TFooterStepScope step(*d);
    if (Value < old) {
        TVxStringGridPrivate::TRowFollow follow;
        follow.ShownRowsMoved = true;
        d->ApplyRowChange(d->ShownRowsGone(Value - footer, old - Value), follow);
        if (footer)
            d->RotateShownRows(Value - 1, old - 1, old);   // the rows that went keep their cells past the count
    }
    d->SetStoreRowCount(Value);
    if (footer && Value > old) {
        const TRealRow last = RealOf(TShownRow(old - 1));
        d->ApplyRowChange(TRowChange::Rotate(last, last + 1, TRealRow(TotalRowCount())));
        std::vector<int> come;
        for (int r = old - 1; r < Value - 1; ++r)
            come.push_back(RealOf(TShownRow(r)).Value());
        d->FooterRows(come, false);
    }
    // The count moves shown rows beside the one path of changes (rows added join the last group): the outline is
    // read again once they stand.
    if (Value != old)
        d->RespanOutline();
}

void TVxStringGrid::SetColCount(int Value)
{
    const int old = TBaseGrid::ColCount();
    Value = std::max(Value, 1);
    if (Value < old)
        d->DropShownColsFrom(TShownCol(Value));
    d->SetStoreColCount(Value);
}

void TVxStringGridPrivate::SetStoreRowCount(int Value)
{
    // A grid shrunk to its fixed rows hid its selection; rows coming back show it again.
    if (q->TBaseGrid::RowCount() == q->TBaseGrid::FixedRows() && Shared.FFixedRowAlways && q->SelectionHidden())
        q->UnHideSelection();
    q->TBaseGrid::SetRowCount(Value);
    RestoreUserFixedCounts();
    Shared.FLargestRowCount = std::max(Shared.FLargestRowCount, Value);
    q->FNormalRowCount = Value;
}

void TVxStringGridPrivate::SetStoreColCount(int Value)
{
    q->TBaseGrid::SetColCount(Value);
    RestoreUserFixedCounts();
    Shared.FLargestColCount = std::max(Shared.FLargestColCount, Value);
}

// The hidden columns after the first column that goes move before it, every record with them; then the columns
// that go are the last real ones, and every record but the cells lets them go.
void TVxStringGridPrivate::DropShownColsFrom(TShownCol First)
{
    const int total = q->AllColCount();
    const int first = RealOf(First).Value();
    std::vector<int> to(static_cast<std::size_t>(total));
    int next = first;
    for (int c = 0; c < total; ++c)
        to[std::size_t(c)] = c < first ? c : q->IsHiddenColumn(c) ? next++ : -1;
    if (next > first) {
        for (int c = first; c < total; ++c)
            if (to[std::size_t(c)] < 0)
                to[std::size_t(c)] = next++;
        ApplyColChange(TColChange::Map(std::move(to)));
    }
    const TRealCol gone = RealOf(First);
    TColFollow follow;
    follow.KeepCells = true;
    ApplyColChange(TColChange::Remove(gone, q->AllColCount() - gone.Value()), follow);
}

void TVxStringGrid::SetCol(int Value)
{
    TBaseGrid::SetCol(Value);
    if (TStringGrid* other = d->Shared.FSyncGrid->Grid(); other && d->Shared.FSyncGrid->SelectionColumn())
        other->SetCol(Col());
}

void TVxStringGrid::SetRow(int Value)
{
    TBaseGrid::SetRow(Value);
    if (TStringGrid* other = d->Shared.FSyncGrid->Grid(); other && d->Shared.FSyncGrid->SelectionRow())
        other->SetRow(Row());
}

// The toolkit lowers the fixed counts when the last normal row or column leaves (hidden, filtered out); the counts
// given (by the constructor, the program or the end of loading) come back as soon as one is shown again, whatever
// brought it back. With FixedRowAlways the count last requested holds.
void TVxStringGridPrivate::RestoreUserFixedCounts()
{
    const auto restore = [](int given, int requested, bool always, int fixed, int count, auto set) {
        if (always && requested < count && fixed != requested)
            set(requested);
        else if (!always && given < count && fixed < given)
            set(given);
    };
    restore(Shared.FFixedRowsGiven, Shared.FFixedRowsMin, Shared.FFixedRowAlways, q->TBaseGrid::FixedRows(),
            q->TBaseGrid::RowCount(), [this](int v) { q->TBaseGrid::SetFixedRows(v); });
    restore(Shared.FFixedColsGiven, Shared.FFixedColsMin, Shared.FFixedColAlways, q->TBaseGrid::FixedCols(),
            q->TBaseGrid::ColCount(), [this](int v) { q->TBaseGrid::SetFixedCols(v); });
}

int TVxStringGrid::FixedRows() const
{
    const int fixed = TBaseGrid::FixedRows();
    return fixed == 0 && d->Shared.FFixedRowAlways ? 1 : fixed;
}

int TVxStringGrid::FixedCols() const
{
    const int fixed = TBaseGrid::FixedCols();
    return fixed == 0 && d->Shared.FFixedColAlways ? 1 : fixed;
}

// With FixedRowAlways a request for all rows keeps one normal row for the toolkit; the request is remembered.
// The outline starts at its first group row: a fixed row there would take a group's header out of it.
void TVxStringGrid::SetFixedRows(int Value)
{
    const int applied = Value >= RowCount() && d->Shared.FFixedRowAlways ? RowCount() - 1 : Value;
    if (const int header = d->NodesInStep().FirstGroupRow();
        header >= 0 && applied > 0 && applied <= RowCount() && RealOf(TShownRow(applied - 1)).Value() >= header)
        throw EInvalidGridOperation("Fixed rows may not reach a group's rows");
    // A fixed row takes no edit: the current row moves off the edit's record.
    d->EditBeforeChange([applied](TVxStringGridPrivate::TEditCellMove& m) {
        if (applied > m.ShownRow)
            m.ShownRow = applied;
    });
    TBaseGrid::SetFixedRows(applied);
    if (!d->Shared.FLoading)
        d->Shared.FFixedRowsMin = d->Shared.FFixedRowsGiven = Value;
}

void TVxStringGrid::SetFixedCols(int Value)
{
    const int applied = Value >= ColCount() && d->Shared.FFixedColAlways ? ColCount() - 1 : Value;
    d->EditBeforeChange([applied](TVxStringGridPrivate::TEditCellMove& m) {
        if (applied > m.ShownCol)
            m.ShownCol = applied;
    });
    TBaseGrid::SetFixedCols(applied);
    if (!d->Shared.FLoading)
        d->Shared.FFixedColsMin = d->Shared.FFixedColsGiven = Value;
}

void TVxStringGrid::SetFixedColWidth(int Value)
{
    if (d->Shared.FLoading || Value == DefaultColWidth())
        return;
    for (int c = 0; c < TBaseGrid::FixedCols(); ++c)
        SetColWidths(c, Value);
}

void TVxStringGrid::SetFixedRowHeight(int Value)
{
    d->Shared.FFixedRowHeight = Value;
    if (d->Shared.FLoading)
        return;
    if (Value == DefaultRowHeight()) {
        TBaseGrid::SetDefaultRowHeight(Value);
        return;
    }
    for (int r = 0; r < TBaseGrid::FixedRows(); ++r)
        SetRowHeights(r, Value);
}

void TVxStringGrid::SetDefaultRowHeight(int Value)
{
    TBaseGrid::SetDefaultRowHeight(Value);
    if (IsDesigning())
        d->Shared.FFixedRowHeight = Value;
    d->Order.FFloatingFooter->SetHeight(Value);   // a shown footer panel follows the rows
}

void TVxStringGrid::SetVAlignment(TVAlignment Value)
{
    d->Shared.FVAlignment = Value;
    Invalidate();
}

void TVxStringGrid::SetWordWrap(bool Value)
{
    d->Shared.FOwnWordWrap = Value;
    TBaseGrid::SetWordWrap(Value);
    Invalidate();
}

int TVxStringGrid::AllColCount() const
{
    return ColCount() + NumHiddenColumns();
}

int TVxStringGrid::AllColWidths(int i) const
{
    if (IsHiddenColumn(i))
        return d->Shared.FAllColWidths.at(std::size_t(i));
    return ColWidths(ShownOf(TRealCol(i)).Value());
}

void TVxStringGrid::SetAllColWidths(int i, int Value)
{
    // Columns past the table are never hidden: only their display width is kept.
    if (i >= 0 && std::size_t(i) < d->Shared.FAllColWidths.size())
        d->Shared.FAllColWidths[std::size_t(i)] = Value;
    if (!IsHiddenColumn(i))
        SetColWidths(ShownOf(TRealCol(i)).Value(), Value);
}

// Steps that would push the factor past 10 either way are refused whole; a size that would reach 0 stays.
void TVxStringGrid::Zoom(int x)
{
    const int z = d->Shared.FZoomFactor + x;
    if (z > 10 || z < -10)
        return;
    d->Shared.FZoomFactor = z;
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) > 0 && ColWidths(c) + x > 0)
            SetColWidths(c, ColWidths(c) + x);
    for (int r = 0; r < RowCount(); ++r)
        if (RowHeights(r) > 0 && RowHeights(r) + x > 0)
            SetRowHeights(r, RowHeights(r) + x);
}

void TVxStringGrid::SetCursor(Qt::CursorShape Value)
{
    setCursor(Value);
    d->Shared.FRememberedCursor = Value;
}

void TVxStringGrid::SetSelectionColorMixerFactor(int Value)
{
    SetProperty(d->Settings.SelectionColorMixerFactor, std::clamp(Value, 0, 100), [this] { Invalidate(); });
}

void TVxStringGrid::SetShowSelection(bool Value)
{
    SetProperty(d->Settings.ShowSelection, Value, [this, Value] {
        FShowSel = Value;
        Invalidate();
    });
}

void TVxStringGrid::SetMaxEditLength(int Value)
{
    d->Settings.MaxEditLength = Value;
    if (TInplaceEdit* editor = InplaceEditor())
        editor->setMaxLength(Value > 0 ? Value : 32767);
}

// Whatever the value, a spreadsheet-like grid selects ranges and edits.
void TVxStringGrid::SetSpreadSheet(bool Value)
{
    d->Settings.SpreadSheet = Value;
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    d->Shared.FNavigation->SetAllowSmartClipboard(true);
    SetOptions(Options() | TGridOption::goRangeSelect | TGridOption::goEditing);
    d->Shared.FMouseActions->SetRangeSelectAndEdit(true);
}

void TVxStringGrid::SetFlat(bool Value)
{
    d->Shared.FAppearance.Flat = Value;
    if (!d->Shared.FLoading)
        Invalidate();
}

// System colours are resolved when set, so a later theme change does not move them; none stays none.
void TVxStringGridPrivate::SetZarnColor(TColor& field, TColor Value)
{
    field = Value == clNone ? clNone : ColorToRGB(Value);
    q->Invalidate();
}
