#include "grid/foundation/UndoRedo.h"

#include "grid/foundation/BaseGrid.h"
#include <algorithm>

ZIveDoziVadeZizi::ZIveDoziVadeZizi(QObject* AOwner)
    : QObject(AOwner)
{
}

TBaseGrid* ZIveDoziVadeZizi::Grid() const { return FGrid; }
void ZIveDoziVadeZizi::SetGrid(TBaseGrid* value) { FGrid = value; }

void ZIveDoziVadeZizi::RegisterChange(int ACol, int ARow, const QString& OldValue, const QString& NewValue)
{
    if (FMaxLevel > 0 && int(FItems.size()) >= FMaxLevel)
        FItems.erase(FItems.begin());
    // The entry stands where the write went: a cell of a merged range changes its range's base cell, whatever
    // hides that. Entries undone before stay in the list, ahead of the new one.
    const TPoint at = FGrid ? FGrid->RangeTextCell(ACol, FGrid->RealRowIndex(ARow)) : TPoint{ACol, ARow};
    FItems.push_back({at.Y, at.X, NewValue, OldValue, false, false});
    FLevel = int(FItems.size());
}

void ZIveDoziVadeZizi::AddMarker(bool start)
{
    TUndoRedoItem marker;
    marker.SequenceStart = start;
    marker.SequenceStop = !start;
    FItems.push_back(marker);
    FLevel = int(FItems.size());
}

void ZIveDoziVadeZizi::StartSequence() { AddMarker(true); }
void ZIveDoziVadeZizi::StopSequence() { AddMarker(false); }

void ZIveDoziVadeZizi::Reset()
{
    FItems.clear();
    FLevel = 0;
}

void ZIveDoziVadeZizi::RowsRenumbered(const std::function<int(int)>& NewRow, const std::function<bool(int)>& Carried)
{
    for (TUndoRedoItem& item : FItems)
        if (item.Row >= 0 && (!Carried || Carried(item.Col)))
            item.Row = NewRow(item.Row);
}

void ZIveDoziVadeZizi::ColsRenumbered(const std::function<int(int)>& NewCol)
{
    for (TUndoRedoItem& item : FItems)
        if (item.Col >= 0) {
            item.Col = NewCol(item.Col);
            if (item.Col < 0)
                item.Row = -1;   // changes no cell, as a removed row's entry
        }
}

namespace {
constexpr int kParkedCol = -2;   // no column: the entry changes no cell meanwhile
}

void ZIveDoziVadeZizi::ColParked(int Col)
{
    for (TUndoRedoItem& item : FItems)
        if (item.Col == Col)
            item.Col = kParkedCol;
}

void ZIveDoziVadeZizi::ColBack(int Col)
{
    for (TUndoRedoItem& item : FItems)
        if (item.Col == kParkedCol)
            item.Col = Col;
}

// A hidden row is written where it is parked, and the current cell stays; a shown one becomes the current cell.
int ZIveDoziVadeZizi::Apply(const TUndoRedoItem& item, bool undo)
{
    if (item.Col < 0 || item.Row < 0)
        return -1;   // a marker left without its partner, or a row removed since, changes no cell
    const QString& value = undo ? item.OrigValue : item.Value;
    const ZIveDoziVadeZiziEvent& event = undo ? OnUndo : OnRedo;
    const bool hidden = FGrid->IsHiddenRow(item.Row);
    const int row = hidden ? item.Row : FGrid->DisplRowIndex(item.Row);
    // The entry's own cell, also where a range merged since covers it: never the range's base.
    if (event)
        event(this, FGrid, item.Col, row, FGrid->AllGridCells(item.Col, item.Row), value);
    FGrid->SetAllGridCells(item.Col, item.Row, value);
    if (hidden)
        return -1;
    FGrid->SetCol(FGrid->DisplColIndex(item.Col));
    FGrid->SetRow(row);
    return row;
}

void ZIveDoziVadeZizi::Undo()
{
    if (!FGrid || FLevel <= 0 || int(FItems.size()) < FLevel)
        return;
    const TUndoRedoItem entry = FItems[std::size_t(FLevel - 1)];
    if (entry.SequenceStop) {
        --FLevel;
        while (FLevel > 0 && !FItems[std::size_t(FLevel - 1)].SequenceStart) {
            Apply(FItems[std::size_t(FLevel - 1)], true);
            --FLevel;
        }
        // The start marker may have been dropped by the level limit: never step below the first entry.
        if (FLevel > 0)
            --FLevel;
        FGrid->InvalidateGrid();
        return;
    }
    if (const int row = Apply(entry, true); row >= 0)
        FGrid->RepaintCell(FGrid->Col(), row);
    --FLevel;
}

void ZIveDoziVadeZizi::Redo()
{
    if (!FGrid || FLevel >= int(FItems.size()) || FLevel < 0)
        return;
    ++FLevel;
    const TUndoRedoItem entry = FItems[std::size_t(FLevel - 1)];
    if (entry.SequenceStart) {
        ++FLevel;
        while (FLevel <= int(FItems.size()) && !FItems[std::size_t(FLevel - 1)].SequenceStop) {
            Apply(FItems[std::size_t(FLevel - 1)], false);
            ++FLevel;
        }
        // A sequence still open at the end of the list stops there.
        FLevel = std::min(FLevel, int(FItems.size()));
        FGrid->InvalidateGrid();
        return;
    }
    Apply(entry, false);
}
