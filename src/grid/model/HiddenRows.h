#pragma once
// The rows a grid has taken out of display: each hidden row's cells with their objects, its height and whether a
// contracted node alone hid it, in ascending real order, in step with the index map that maps display and real rows
// both ways and knows the filter level that hid each. The cells of many rows travel as one vector: parking or
// restoring most rows of a large grid hands vectors over instead of writing a record per row into fresh memory.
#include "grid/model/GridStore.h"
#include "grid/model/HiddenIndexMap.h"
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// Hidden rows given or taken together, ascending real rows.
struct TParkedRows {
    std::vector<int> Reals;
    std::vector<TGridCells> Cells;        // every storage column, objects attached
    std::vector<std::uint16_t> Heights;   // 0 for the default height
    std::size_t Size() const { return Reals.size(); }
    void Add(int Real, int Height, TGridCells Row);
};

class THiddenRows {
public:
    const THiddenIndexMap& Map() const { return FMap; }
    int Count() const { return int(FCells.size()); }
    TGridCells* Find(int Real);   // the cells of a hidden real row, or null
    const TGridCells* Find(int Real) const;
    std::vector<TGridCells>& Cells() { return FCells; }   // every hidden row's, ascending real order
    const std::vector<TGridCells>& Cells() const { return FCells; }
    bool IsByNode(int Real) const;
    void MarkByNode(int Real);
    // Of real rows ascending, kHidden for each one hidden and kHiddenByNode too where a contracted node alone hid
    // it: one walk beside the hidden rows, for a node that opens over most of a large grid.
    static constexpr std::uint8_t kHidden = 1, kHiddenByNode = 2;
    std::vector<std::uint8_t> States(const std::vector<int>& Reals) const;
    // f(real, level, byNode) for every hidden row, ascending.
    template <typename F>
    void ForEach(F f) const
    {
        for (int i = 0; i < Count(); ++i)
            f(FMap.HiddenAt(i), FMap.LevelAt(i), (FHeights[std::size_t(i)] & kByNode) != 0);
    }
    // Keeps the map's real count at least the grid's total row count.
    void SetTotal(int Total);

    // Rows not hidden yet, at level 0 (HideRow, contracted nodes); rows already hidden are left as they are.
    void Park(TParkedRows Rows);
    // A new filter level over rows given by display index, strictly ascending and shown: Cells[i] and Heights[i]
    // are Displays[i]'s. Linear in the rows, hidden and shown.
    void ParkShownLevel(std::span<const int> Displays, std::vector<TGridCells> Cells,
                        std::vector<std::uint16_t> Heights);
    TParkedRows Take(int FromReal, int ToReal);
    TParkedRows TakeList(const std::vector<int>& Reals);   // ascending; in one pass over the hidden rows
    TParkedRows TakeLevel(int Level = -1);   // a filter level, the newest by default
    TParkedRows TakeAll();

    // A vector for the next rows parked, kept from one given back: filtering a large grid again and again then
    // writes into memory already paged in.
    std::vector<TGridCells> SpareCells() { return std::exchange(FSpare, {}); }
    void Recycle(std::vector<TGridCells> Spent);

    // A structural change in real rows (GridIndex.h): each parked row follows its row with its cells, height and
    // level; the ones gone leave, their cells dropped.
    template <class Change>
    void Follow(const Change& C)
    {
        if (C.Rotates()) {
            Rotate(C.First().Value(), C.Middle().Value(), C.End().Value());
            return;
        }
        int first = 0, end = 0, delta = 0;
        if (C.Span(first, end, delta) &&
            FollowSpan(first, end, delta, C.NewCount(FMap.Count()), [&C](int r) { return C.At(r); }))
            return;
        const std::vector<int> from = FMap.Follow(C);
        KeepParked(from);
    }
    // A block of real rows moved up or down: the parked rows over that span alone move.
    void Rotate(int First, int Middle, int End);
    // A change that leaves the rows before First and shifts those from End on by Delta: the parked rows between
    // follow At, the ones after shift, in place. False, nothing done, when the ones between would change order.
    bool FollowSpan(int First, int End, int Delta, int NewCount, const std::function<int(int)>& At);

private:
    static constexpr std::uint16_t kByNode = 0x8000;   // above any row height
    int Position(int Real) const;                      // -1 when shown
    template <typename IsNew>
    void MergeIn(IsNew isNew, std::vector<TGridCells> Cells, std::vector<std::uint16_t> Heights);
    template <typename Taken>
    TParkedRows TakeWhere(Taken taken);
    TParkedRows TakeEvery();   // the map left as it is
    void KeepParked(const std::vector<int>& From);   // the parked rows at From, in that order

    THiddenIndexMap FMap;
    std::vector<TGridCells> FCells;        // the map's hidden rows, in its order
    std::vector<std::uint16_t> FHeights;   // beside them, kByNode added for a row a contracted node alone hid
    std::vector<TGridCells> FSpare;        // empty, its capacity kept
};

// The store read as the grid with every row shown reads it: row r is real row r, found among the shown rows or
// where it is parked, at the cost of one search among the hidden rows, never a walk of the grid.
class TAllRowsView final : public TGridRowView {
public:
    // Near: the place among the hidden rows of a row next to the first one read, for a walk to start from.
    explicit TAllRowsView(THiddenRows& Hidden, int Near = 0) : FHidden(Hidden), FNear(Near) {}
    const TGridCells* FindRow(const TGridRows& Own, int r) const override;
    TGridCells* MakeRow(TGridRows& Own, int r) override;
    int RowExtent(const TGridRows& Own) const override;
    bool Written() const { return FWritten; }   // a row was written through the view

private:
    // The place among the hidden rows of real row r, or -1 - its place among the shown ones.
    int PlaceOf(int r) const;

    THiddenRows& FHidden;
    mutable int FNear;   // the place answered last: a read of the row beside it pays no search
    bool FWritten = false;
};
