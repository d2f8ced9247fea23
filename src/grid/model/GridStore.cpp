#include "grid/model/GridStore.h"

#include <algorithm>
#include <utility>

void TGridStore::SetView(TGridRowView* View)
{
    Settle();
    if (!View != !FView)
        swap(FRows, FAside);
    FView = View;
}

const TGridCell* TGridStore::ViewedCell(int c, int r) const
{
    const TGridCells* row = FView->FindRow(FAside, r);
    return row && std::size_t(c) < row->size() ? &(*row)[std::size_t(c)] : nullptr;
}

TGridStore::TOwnRowsInPlace::TOwnRowsInPlace(TGridStore& Store)
    : FStore((Store.Settle(), Store)), FView(std::exchange(Store.FView, nullptr))
{
    if (FView)
        swap(FStore.FRows, FStore.FAside);
}

TGridStore::TOwnRowsInPlace::~TOwnRowsInPlace()
{
    if (FView)
        swap(FStore.FRows, FStore.FAside);
    FStore.FView = FView;
}

void TGridStore::SetLateText(int c, int r, std::function<void(QString&)> Make)
{
    if (c < 0 || r < 0 || FView) {
        SetMadeText(c, r, Make);
        return;
    }
    for (TLate& late : FLate)
        if (late.c == c && late.r == r) {
            late.Make = std::move(Make);
            return;
        }
    FLate.push_back({c, r, std::move(Make)});
}

// A read of a const store writes the texts made late: the store is only ever a grid's own member, never const itself.
void TGridStore::SettleLate() const
{
    auto& self = const_cast<TGridStore&>(*this);
    // Swapped, not moved out: both lists keep their room, so a footer written at every step allocates nothing.
    FLate.swap(FLateMaking);
    const TOwnRowsInPlace own(self);
    for (const TLate& cell : FLateMaking)
        if (TGridCell* slot = self.Slot(cell.c, cell.r))
            cell.Make(slot->Text);   // in place: the old text's room serves the new one
    FLateMaking.clear();
}

void TGridStore::SettleReads(int c, int r) const
{
    if (FSettlingReads)
        return;
    FSettlingReads = true;
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{FSettlingReads};
    FSettleReads(c, r);
}

void TGridStore::SettleAt(int c, int r) const
{
    for (const TLate& late : FLate)
        if ((late.c == c || c < 0) && late.r == r) {
            SettleLate();
            return;
        }
}

TGridCell* TGridStore::Slot(int c, int r)
{
    if (!FLate.empty())
        SettleAt(c, r);
    if (c < 0 || r < 0)
        return nullptr;
    TGridCells* found = nullptr;
    if (FView) {
        found = FView->MakeRow(FAside, r);
        if (!found)
            return nullptr;
    } else {
        if (r >= FRows.Count())
            FRows.Resize(r + 1);
        found = &FRows[r];
    }
    auto& row = *found;
    if (std::size_t(c) >= row.size()) {
        // Doubling keeps a row written left to right linear; the grid's width caps it, so a row holds no more
        // than the columns written and the grid shows, however wide the grid is, and room for a column or two
        // inserted later: inserting one would otherwise move every row of a large grid into new memory, and the
        // old rooms are too small for any row to use again.
        if (std::size_t(c) >= row.capacity()) {
            std::size_t room = std::max(std::size_t(c) + 1, 2 * row.capacity());
            if (c < FRowWidthHint)
                room = std::min(room, std::size_t(FRowWidthHint + 1 + FRowWidthHint / 8));
            row.reserve(room);
        }
        row.resize(std::size_t(c) + 1);
    }
    return &row[std::size_t(c)];
}

TObject* TGridStore::Object(int c, int r) const
{
    const TGridCell* cell = FindObject(c, r);
    return cell ? cell->Object : nullptr;
}

void TGridStore::SetText(int c, int r, const QString& value)
{
    // Clearing a cell that was never written must not grow the store.
    if (value.isEmpty() && !Find(c, r))
        return;
    if (TGridCell* cell = Slot(c, r)) {
        cell->Text = value;
        if (FWatchWrites)
            FWritten(c, r);
    }
}

void TGridStore::SetObject(int c, int r, TObject* value)
{
    if (!value && !Find(c, r))
        return;
    if (TGridCell* cell = Slot(c, r))
        cell->Object = value;
}

namespace {

// Moves element `from` to `to`; the elements between shift by one. Each is moved once: a rotation by one swaps
// the moved element along the whole span, every step waiting on the one before.
void MoveElement(TGridCells& v, int from, int to)
{
    const auto first = v.begin();
    auto moved = std::move(first[from]);
    if (from < to)
        std::move(first + from + 1, first + to + 1, first + from);
    else
        std::move_backward(first + to, first + from, first + from + 1);
    first[to] = std::move(moved);
}

} // namespace

TGridCells TGridStore::Line(bool isRow, int index, int count) const
{
    TGridCells cells(std::size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        if (const TGridCell* cell = isRow ? Find(i, index) : Find(index, i))
            cells[std::size_t(i)] = *cell;
    return cells;
}

void TGridStore::SetLine(bool isRow, int index, const TGridCells& cells, int count)
{
    const TGridCell empty;
    for (int i = 0; i < count; ++i) {
        const TGridCell& src = std::size_t(i) < cells.size() ? cells[std::size_t(i)] : empty;
        const int c = isRow ? i : index;
        const int r = isRow ? index : i;
        SetText(c, r, src.Text);
        SetObject(c, r, src.Object);
    }
}

TGridCells TGridStore::Row(int r, int count) const { return Line(true, r, count); }
TGridCells TGridStore::Col(int c, int count) const { return Line(false, c, count); }
void TGridStore::SetRow(int r, const TGridCells& cells, int count) { SetLine(true, r, cells, count); }
void TGridStore::SetCol(int c, const TGridCells& cells, int count) { SetLine(false, c, cells, count); }

void TGridStore::MoveRow(int from, int to)
{
    const TOwnRowsInPlace own(*this);
    if (from < 0 || to < 0 || from == to)
        return;
    if (FRows.Count() <= std::max(from, to))
        FRows.Resize(std::max(from, to) + 1);
    if (from < to)
        FRows.Rotate(from, from + 1, to + 1);
    else
        FRows.Rotate(to, from, from + 1);
}

void TGridStore::MoveCol(int from, int to)
{
    const TOwnRowsInPlace own(*this);
    if (from < 0 || to < 0 || from == to)
        return;
    const std::size_t needed = std::size_t(std::max(from, to)) + 1;
    for (int r = 0; r < FRows.Count(); ++r) {
        TGridCells& row = FRows[r];
        if (row.size() <= std::size_t(std::min(from, to)))
            continue;   // nothing stored in the moved span
        if (row.size() < needed)
            row.resize(needed);
        MoveElement(row, from, to);
    }
}

TGridCells TGridStore::TakeRow(int r)
{
    const TOwnRowsInPlace own(*this);
    if (r < 0 || r >= FRows.Count())
        return {};
    return std::exchange(FRows[r], {});
}

void TGridStore::PutRow(int r, TGridCells cells)
{
    const TOwnRowsInPlace own(*this);
    if (r < 0 || (cells.empty() && r >= FRows.Count()))
        return;
    if (r >= FRows.Count())
        FRows.Resize(r + 1);
    FRows[r] = std::move(cells);
}

void TGridStore::SwapRows(int r1, int r2)
{
    const TOwnRowsInPlace own(*this);
    if (r1 < 0 || r2 < 0 || r1 == r2)
        return;
    if (FRows.Count() <= std::max(r1, r2))
        FRows.Resize(std::max(r1, r2) + 1);
    std::swap(FRows[r1], FRows[r2]);
}

void TGridStore::RemoveRows(int at, int n, int End)
{
    const TOwnRowsInPlace own(*this);
    End = std::min(End, RowExtent());
    if (at < 0 || n <= 0 || at >= End)
        return;
    n = std::min(n, End - at);
    // The rows that go are emptied, then turned past the ones that close up.
    for (int r = at; r < at + n; ++r)
        FRows[r] = {};
    FRows.Rotate(at, at + n, End);
}

void TGridStore::InsertRows(int at, int n, int End)
{
    const TOwnRowsInPlace own(*this);
    if (at < 0 || n <= 0 || at >= End || at >= RowExtent())
        return;
    n = std::min(n, End - at);
    if (FRows.Count() < End)
        FRows.Resize(End);
    for (int r = End - n; r < End; ++r)
        FRows[r] = {};
    FRows.Rotate(at, End - n, End);
}

void TGridStore::CloseUpRows(std::span<const int> Gone, int End)
{
    const TOwnRowsInPlace own(*this);
    End = std::min(End, RowExtent());
    const int kept = CloseUpOver(Gone, End, [this](int to, int from) { FRows[to] = std::move(FRows[from]); });
    for (int r = kept; r < End; ++r)
        FRows[r] = {};
}

std::vector<TGridCells> TGridStore::SplitRows(std::span<const int> Gone, int End, std::vector<TGridCells> Spare)
{
    const TOwnRowsInPlace own(*this);
    Spare.clear();
    const std::size_t extent = std::min(std::size_t(FRows.Count()), std::size_t(std::max(End, 0)));
    // Rows past End keep their places, so the store's vector can change hands only when it holds none.
    if (std::size_t(FRows.Count()) > std::size_t(std::max(End, 0)) || Gone.size() * 2 < extent) {
        Spare.reserve(Gone.size());
        for (int r : Gone)
            Spare.push_back(TakeRow(r));
        CloseUpRows(Gone, End);
        return Spare;
    }
    const auto goneHere = std::size_t(std::lower_bound(Gone.begin(), Gone.end(), int(extent)) - Gone.begin());
    Spare.reserve(TGridRows::Room(extent - goneHere));
    std::vector<TGridCells> rows = FRows.Release();
    std::size_t gone = 0;
    for (std::size_t r = 0; r < extent; ++r) {
        if (gone < Gone.size() && std::size_t(Gone[gone]) == r) {
            if (gone != r)   // the slot was emptied earlier in the pass
                rows[gone] = std::move(rows[r]);
            ++gone;
        } else {
            Spare.push_back(std::move(rows[r]));
        }
    }
    rows.resize(gone);
    rows.resize(Gone.size());   // rows gone past the stored ones held nothing
    FRows.Adopt(std::move(Spare));
    return rows;
}

std::vector<TGridCells> TGridStore::OpenRows(std::span<const int> At, std::vector<TGridCells> Cells, int End)
{
    const TOwnRowsInPlace own(*this);
    const std::size_t total = std::size_t(End) + Cells.size();
    if (At.size() != Cells.size() || End < 0)
        return {};
    if (Cells.capacity() < TGridRows::Room(total) || Cells.capacity() <= FRows.Capacity() ||
        std::size_t(FRows.Count()) > std::size_t(End)) {
        if (std::size_t(FRows.Count()) < total)
            FRows.Resize(int(total));
        OpenUpAt(At, End, [&](int to, int k) { FRows[to] = std::move(Cells[std::size_t(k)]); },
                 [&](int to, int from) { FRows[to] = std::move(FRows[from]); });
        Cells.clear();
        return Cells;
    }
    // The rows coming in are the most: they take the shown ones in, in their own vector. A row slot below k is
    // always one placed or moved already.
    Cells.resize(total);
    int rest = End - 1;
    OpenUpAt(At, End,
             [&](int to, int k) {
                 if (to != k)
                     Cells[std::size_t(to)] = std::move(Cells[std::size_t(k)]);
             },
             [&](int to, int from) {
                 Cells[std::size_t(to)] = from < FRows.Count() ? std::move(FRows[from]) : TGridCells();
                 rest = from - 1;
             });
    for (int r = std::min(rest, FRows.Count() - 1); r >= 0; --r)
        Cells[std::size_t(r)] = std::move(FRows[r]);
    std::vector<TGridCells> spent = FRows.Release();
    FRows.Adopt(std::move(Cells));
    spent.clear();
    return spent;
}

void TGridStore::RotateRows(int first, int middle, int last)
{
    const TOwnRowsInPlace own(*this);
    if (first < 0 || first >= middle || middle >= last || first >= RowExtent())
        return;
    if (FRows.Count() < last)
        FRows.Resize(last);
    FRows.Rotate(first, middle, last);
}

void TGridStore::PermuteRows(const std::vector<int>& From, const std::vector<int>& To)
{
    const TOwnRowsInPlace own(*this);
    std::vector<TGridCells> moved;
    moved.reserve(From.size());
    for (int r : From)
        moved.push_back(TakeRow(r));
    for (std::size_t k = 0; k < moved.size() && k < To.size(); ++k)
        PutRow(To[k], std::move(moved[k]));
}

int TGridStore::ColExtent(int r) const
{
    if (!FLate.empty())
        SettleAt(-1, r);
    if (FView) {
        const TGridCells* row = r >= 0 ? FView->FindRow(FAside, r) : nullptr;
        return row ? int(row->size()) : 0;
    }
    return r >= 0 && r < FRows.Count() ? int(FRows[r].size()) : 0;
}

void TGridStore::Clear()
{
    const TOwnRowsInPlace own(*this);
    FRows.Resize(0);
}

