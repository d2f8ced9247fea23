#pragma once
// The sparse cell store of the toolkit string grid: a text and an object reference per cell.
#include "grid/model/CellRowPool.h"
#include "grid/model/GridIndex.h"
#include "grid/model/RowBlocks.h"
#include <QString>
#include <algorithm>
#include <climits>
#include <functional>
#include <span>
#include <vector>

// Root of the objects a grid cell may reference; the store never owns them.
class TObject {
public:
    virtual ~TObject() = default;
};

struct TGridCell {
    QString Text;
    TObject* Object = nullptr;
};

// Texts and objects of one whole row or column.
using TGridCells = std::vector<TGridCell, TCellRowAllocator<TGridCell>>;
// A store's rows in blocks of about a thousand: a row moved far shifts half a block at each end and the starts of
// the blocks between.
using TGridRows = TRowBlocks<TGridCells, 10>;

// The reverse of CloseUpOver (GridIndex.h): calls Placed(to, k) for each At[k] (strictly ascending, below
// End + At.size()) and Moved(to, from) for every row below End that moves down past them, from the bottom up,
// until the last row placed.
template <typename P, typename M>
void OpenUpAt(std::span<const int> At, int End, P Placed, M Moved)
{
    int from = End - 1;
    int k = int(At.size()) - 1;
    for (int to = End + k; k >= 0; --to) {
        if (At[std::size_t(k)] == to)
            Placed(to, k--);
        else
            Moved(to, from--);
    }
}

// Another numbering of a store's rows, set for a while (TGridStore::SetView): row r is wherever FindRow and
// MakeRow find it, among the store's own rows or elsewhere.
class TGridRowView {
public:
    virtual const TGridCells* FindRow(const TGridRows& Own, int r) const = 0;   // null: none stored
    virtual TGridCells* MakeRow(TGridRows& Own, int r) = 0;   // null: none can be made
    virtual int RowExtent(const TGridRows& Own) const = 0;   // rows 0..RowExtent-1 may hold cells

protected:
    ~TGridRowView() = default;
};

// Rows are kept only as far as their last written column, so untouched rows cost one empty vector.
// Any cell from (0, 0) may be written; negative indexes read as empty and ignore writes.
class TGridStore {
public:
    // Inline: every reader of the grid walks its cells through here.
    const QString& Text(int c, int r) const
    {
        const TGridCell* cell = Find(c, r);
        return cell ? cell->Text : kEmptyText;
    }
    // While a view is set, cells are read and written by its numbering; the changes that move rows or columns
    // still work on the store's own rows, by their places. Reads cost what they did, with a view or without.
    void SetView(TGridRowView* View);
    TObject* Object(int c, int r) const;
    void SetText(int c, int r, const QString& value);
    // A text its owner keeps as a value and makes only when that cell is next read, or any row read whole or changed
    // (a footer that follows every write of a burst): Make runs then, once, writing the whole text over the cell's old
    // one (whose room it may reuse), and must not touch the store. Made again over the same cell, the later one
    // stands. While a view is set the text is made and written at once.
    void SetLateText(int c, int r, std::function<void(QString& Text)> Make);
    // The same text made at once, in place, for a write that no other comes after before the next read.
    template <typename F>
    void SetMadeText(int c, int r, F&& Make)
    {
        if (c < 0 || r < 0)
            return;
        if (FView) {
            QString text;
            Make(text);
            SetText(c, r, text);
            return;
        }
        if (TGridCell* slot = Slot(c, r))
            Make(slot->Text);
    }
    void Settle() const
    {
        if (!FLate.empty())
            SettleLate();
    }
    void SetObject(int c, int r, TObject* value);
    // Values an owner derives from the cells: while writes are watched, every text written by any road hands its
    // place to Written, which marks what it derives dirty; while reads are pending, every read of a text (a cell,
    // or a cell of a row or column read whole) first hands its place to Settle, which may write. The owner clears
    // the mark once nothing is dirty; a read made by Settle itself does not call it again.
    void SetDerivedCells(std::function<void(int c, int r)> Written, std::function<void(int c, int r)> Settle)
    {
        FWritten = std::move(Written);
        FSettleReads = std::move(Settle);
        FReadsPending = FWatchWrites = false;
    }
    void SetWatchWrites(bool value) { FWatchWrites = value && FWritten; }
    void SetReadsPending(bool value) { FReadsPending = value && FSettleReads; }
    // The usual row width (the grid's column count): a growing row doubles up to it and a little room past it,
    // never further.
    void SetRowWidthHint(int value) { FRowWidthHint = value; }

    TGridCells Row(int r, int count) const;         // columns 0..count-1
    TGridCells Col(int c, int count) const;         // rows 0..count-1
    void SetRow(int r, const TGridCells& cells, int count);
    void SetCol(int c, const TGridCells& cells, int count);

    void MoveRow(int from, int to);                  // the rows between shift by one
    // Whole rows change hands without copying a cell; what a row held past the grid's columns goes with it.
    TGridCells TakeRow(int r);                       // row r is left empty
    void PutRow(int r, TGridCells cells);
    void SwapRows(int r1, int r2);
    // Rows at..at+n-1 leave and the rows up to End close up; End-n..End-1 come out empty, rows from End stay.
    void RemoveRows(int at, int n, int End);
    // Rows at..End-n-1 move down by n and at..at+n-1 come out empty; the rows that passed End-1 are dropped.
    void InsertRows(int at, int n, int End);
    // Rows Gone (strictly ascending, below End) leave; the rows between close up, so End - Gone.size() .. End-1
    // come out empty. One pass, whole rows moved.
    void CloseUpRows(std::span<const int> Gone, int End);
    // The same, the rows gone handed out in order. Whichever of the two parts is larger keeps the store's own
    // vector and the other is built in Spare, so that parking most rows of a large grid writes no fresh memory.
    std::vector<TGridCells> SplitRows(std::span<const int> Gone, int End, std::vector<TGridCells> Spare);
    // Row At[k] takes Cells[k] (At strictly ascending, below End + Cells.size()) and the rows below End move down
    // past them. The larger vector of the two becomes the store's; the other comes back empty for the next split.
    std::vector<TGridCells> OpenRows(std::span<const int> At, std::vector<TGridCells> Cells, int End);
    // Rows first..middle-1 and middle..last-1 trade places, whole rows moved.
    void RotateRows(int first, int middle, int last);
    // Row To[k] takes what row From[k] held; From holds the same rows as To, in another order.
    void PermuteRows(const std::vector<int>& From, const std::vector<int>& To);
    void MoveCol(int from, int to);
    // Every stored row, for a change that reaches each row's columns (GridIndex.h).
    template <typename F>
    void ForEachRow(F f)
    {
        ForEachRowIn(0, INT_MAX, [&f](int, TGridCells& cells) { f(cells); });
    }
    // f(r, cells) for the stored rows First..End-1, by their places.
    template <typename F>
    void ForEachRowIn(int First, int End, F f)
    {
        Settle();
        TGridRows& rows = OwnRows();
        for (int r = std::max(First, 0); r < std::min(End, rows.Count()); ++r)
            f(r, rows[r]);
    }
    void Clear();
    // Rows 0..RowExtent-1 may hold cells.
    int RowExtent() const
    {
        Settle();
        return FView ? FView->RowExtent(FAside) : FRows.Count();
    }
    int ColExtent(int r) const;                            // columns 0..ColExtent-1 of row r may hold cells

private:
    // The store's own rows, where they stand while a view is set.
    TGridRows& OwnRows() { return FView ? FAside : FRows; }
    // A change that moves rows works on the own rows by their places: they stand in place, unviewed, for it.
    class TOwnRowsInPlace {
    public:
        explicit TOwnRowsInPlace(TGridStore& Store);
        ~TOwnRowsInPlace();

    private:
        TGridStore& FStore;
        TGridRowView* FView;
    };
    TGridCell* Slot(int c, int r);                   // made on demand
    TGridCells Line(bool isRow, int index, int count) const;
    void SetLine(bool isRow, int index, const TGridCells& cells, int count);
    // A view leaves FRows empty, so that reads by place meet it only where they would find no row anyway.
    const TGridCell* Find(int c, int r) const
    {
        if (FReadsPending)
            SettleReads(c, r);
        if (!FLate.empty())
            SettleAt(c, r);
        return FindObject(c, r);
    }
    // A cell whose object alone is read: a text made late stays late.
    const TGridCell* FindObject(int c, int r) const
    {
        if (c < 0 || r < 0)
            return nullptr;
        if (r >= FRows.Count())
            return FView ? ViewedCell(c, r) : nullptr;
        const auto& row = FRows[r];
        return std::size_t(c) < row.size() ? &row[std::size_t(c)] : nullptr;
    }
    const TGridCell* ViewedCell(int c, int r) const;
    void SettleLate() const;
    void SettleReads(int c, int r) const;
    // Where (c, r) is made late (c < 0: any cell of row r): a read of another cell leaves them.
    void SettleAt(int c, int r) const;
    static inline const QString kEmptyText;

    struct TLate {
        int c = 0, r = 0;   // own rows, by place
        std::function<void(QString& Text)> Make;
    };
    // Written by the first read or change: every reader and every change meets the texts made.
    mutable std::vector<TLate> FLate;
    mutable std::vector<TLate> FLateMaking;   // the texts being made, while FLate gathers none

    std::function<void(int c, int r)> FWritten;
    std::function<void(int c, int r)> FSettleReads;
    bool FWatchWrites = false;
    mutable bool FReadsPending = false;
    mutable bool FSettlingReads = false;

    TGridRows FRows;
    TGridRows FAside;   // the own rows while a view is set, else empty
    TGridRowView* FView = nullptr;
    int FRowWidthHint = 0;
};
