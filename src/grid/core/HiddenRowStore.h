#pragma once
// The grid's hidden rows, parked with their own cells. Which rows are hidden, at which level, with which height,
// and moving them with their records are open to the grid's every area; a hidden row's own cells are not.
// Read or written directly, a cell passes by the facts the grid keeps over it (a merged range's text, the footer's
// value, undo), so only the functions that hold those facts reach them: the friends below. A reader anywhere
// else fails to compile and goes through them (AllGridCells, SetAllGridCells, PropsAtRealRow).
// Included at the end of VxStringGridPrivate.h: its friends are members of the records declared there.
#include "grid/model/HiddenRows.h"

class THiddenRowStore : private THiddenRows {
public:
    using THiddenRows::kHidden;
    using THiddenRows::kHiddenByNode;
    using THiddenRows::Count;
    using THiddenRows::Follow;
    using THiddenRows::ForEach;
    using THiddenRows::IsByNode;
    using THiddenRows::Map;
    using THiddenRows::MarkByNode;
    using THiddenRows::Park;
    using THiddenRows::ParkShownLevel;
    using THiddenRows::Recycle;
    using THiddenRows::SetTotal;
    using THiddenRows::SpareCells;
    using THiddenRows::States;
    using THiddenRows::Take;
    using THiddenRows::TakeAll;
    using THiddenRows::TakeLevel;
    using THiddenRows::TakeList;

private:
    // A cell's own stored text and object, by real row: the door every reader and writer of one cell takes.
    friend QString TVxStringGrid::AllGridCells(int c, int r) const;
    friend void TVxStringGrid::SetAllGridCells(int c, int r, const QString& Value);   // tells the footer
    friend TObject** TVxStringGridPrivate::ParkedObjectSlot(int ACol, int ARealRow, bool Grow) const;
    friend const TGridCells* TVxStringGridPrivate::ParkedCells(int ARealRow) const;
    // The records: rows and columns that move, ranges cut by a move, the one consistency check.
    friend void TVxStringGridPrivate::ApplyColChange(const TColChange& Change, const TColFollow& Follow);
    friend void TVxStringGridPrivate::SplitRangesCutBy(bool Rows, const std::function<bool(int First, int Last)>& Keeps,
                                                       const std::vector<std::pair<int, int>>* Windows);
    friend QString TVxStringGridPrivate::CheckRecords() const;
    // Every stored text at once: the hooks' run over every row as shown, picture names, clearing all.
    friend const QString& TVxStringGridPrivate::ParkedAtCursor(int c, int ARow);
    friend QString TVxStringGridPrivate::ShownAsAllRows(int c, int ARow, int Shown);
    friend void TVxStringGridPrivate::DropUnnamedPictures();
    friend void TVxStringGrid::ClearAll();
};
