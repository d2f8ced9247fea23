#include "grid/model/HiddenRows.h"
#include <algorithm>
#include <iterator>
#include <numeric>

void TParkedRows::Add(int Real, int Height, TGridCells Row)
{
    Reals.push_back(Real);
    Cells.push_back(std::move(Row));
    Heights.push_back(std::uint16_t(std::clamp(Height, 0, 0x7fff)));
}

void THiddenRows::SetTotal(int Total)
{
    const int last = Count() == 0 ? -1 : FMap.HiddenAt(Count() - 1);
    FMap.SetCount(std::max(Total, last + 1));
}

int THiddenRows::Position(int Real) const
{
    const int i = FMap.HiddenBefore(Real);
    return i < Count() && FMap.HiddenAt(i) == Real ? i : -1;
}

TGridCells* THiddenRows::Find(int Real)
{
    const int i = Position(Real);
    return i < 0 ? nullptr : &FCells[std::size_t(i)];
}

const TGridCells* THiddenRows::Find(int Real) const
{
    const int i = Position(Real);
    return i < 0 ? nullptr : &FCells[std::size_t(i)];
}

bool THiddenRows::IsByNode(int Real) const
{
    const int i = Position(Real);
    return i >= 0 && (FHeights[std::size_t(i)] & kByNode) != 0;
}

std::vector<std::uint8_t> THiddenRows::States(const std::vector<int>& Reals) const
{
    std::vector<std::uint8_t> states(Reals.size(), 0);
    // Read into locals: a node opened over a large grid asks this of every row it covers.
    const int n = Count();
    const std::size_t m = Reals.size();
    const int* reals = Reals.data();
    const std::uint16_t* heights = FHeights.data();
    int i = m == 0 ? 0 : FMap.HiddenBefore(reals[0]);
    int at = i < n ? FMap.HiddenAt(i) : 0;
    for (std::size_t k = 0; k < m && i < n; ++k) {
        const int real = reals[k];
        while (at < real && ++i < n)
            at = FMap.HiddenAt(i);
        if (i < n && at == real)
            states[k] = std::uint8_t(kHidden | ((heights[i] & kByNode) != 0 ? kHiddenByNode : 0));
    }
    return states;
}

void THiddenRows::MarkByNode(int Real)
{
    if (const int i = Position(Real); i >= 0)
        FHeights[std::size_t(i)] |= kByNode;
}

void THiddenRows::Recycle(std::vector<TGridCells> Spent)
{
    Spent.clear();
    if (Spent.capacity() > FSpare.capacity())
        FSpare = std::move(Spent);
}

// The map holds the new rows already; isNew(i) is asked once for each of its hidden rows, in order.
template <typename IsNew>
void THiddenRows::MergeIn(IsNew isNew, std::vector<TGridCells> Cells, std::vector<std::uint16_t> Heights)
{
    if (FCells.empty()) {
        FCells = std::move(Cells);
        FHeights = std::move(Heights);
        return;
    }
    const std::size_t total = FCells.size() + Cells.size();
    std::vector<TGridCells> cells = SpareCells();
    cells.reserve(total);
    std::vector<std::uint16_t> heights;
    heights.reserve(total);
    std::size_t old = 0, fresh = 0;
    for (std::size_t i = 0; i < total; ++i) {
        if (isNew(int(i))) {
            cells.push_back(std::move(Cells[fresh]));
            heights.push_back(Heights[fresh++]);
        } else {
            cells.push_back(std::move(FCells[old]));
            heights.push_back(FHeights[old++]);
        }
    }
    FCells.swap(cells);
    FHeights.swap(heights);
    Recycle(std::move(cells));
    Recycle(std::move(Cells));
}

void THiddenRows::Park(TParkedRows Rows)
{
    // Ascending, once each, and only rows not hidden yet.
    std::vector<std::size_t> order(Rows.Size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Rows.Reals[a] < Rows.Reals[b]; });
    TParkedRows rows;
    for (std::size_t k : order) {
        const int real = Rows.Reals[k];
        if (real < 0 || FMap.IsHidden(real) || (!rows.Reals.empty() && rows.Reals.back() == real))
            continue;
        rows.Reals.push_back(real);
        rows.Cells.push_back(std::move(Rows.Cells[k]));
        rows.Heights.push_back(Rows.Heights[k]);
    }
    if (rows.Reals.empty())
        return;
    SetTotal(std::max(FMap.Count(), rows.Reals.back() + 1));
    FMap.HideList(rows.Reals);
    // The new rows stand together among the hidden ones (a block hidden): one insertion beside them.
    if (const int at = FMap.HiddenBefore(rows.Reals.front());
        FMap.HiddenBefore(rows.Reals.back()) - at == int(rows.Size()) - 1) {
        FCells.insert(FCells.begin() + at, std::make_move_iterator(rows.Cells.begin()),
                      std::make_move_iterator(rows.Cells.end()));
        FHeights.insert(FHeights.begin() + at, rows.Heights.begin(), rows.Heights.end());
        return;
    }
    std::size_t next = 0;
    MergeIn(
        [&](int i) {
            const bool fresh = next < rows.Reals.size() && FMap.HiddenAt(i) == rows.Reals[next];
            next += fresh;
            return fresh;
        },
        std::move(rows.Cells), std::move(rows.Heights));
}

void THiddenRows::ParkShownLevel(std::span<const int> Displays, std::vector<TGridCells> Cells,
                                 std::vector<std::uint16_t> Heights)
{
    Cells.resize(Displays.size());
    Heights.resize(Displays.size());
    FMap.PushFilterLevelAscending(Displays);
    const int level = FMap.FilterLevel();
    MergeIn([&](int i) { return FMap.LevelAt(i) == level; }, std::move(Cells), std::move(Heights));
}

// The rows taken(i) picks among the map's hidden rows, before the map lets them go.
template <typename Taken>
TParkedRows THiddenRows::TakeWhere(Taken taken)
{
    TParkedRows out;
    std::size_t keep = 0;
    for (int i = 0; i < Count(); ++i) {
        const auto k = std::size_t(i);
        if (taken(i)) {
            out.Reals.push_back(FMap.HiddenAt(i));
            out.Cells.push_back(std::move(FCells[k]));
            out.Heights.push_back(FHeights[k] & std::uint16_t(~kByNode));
        } else {
            if (keep != k) {
                FCells[keep] = std::move(FCells[k]);
                FHeights[keep] = FHeights[k];
            }
            ++keep;
        }
    }
    FCells.resize(keep);
    FHeights.resize(keep);
    return out;
}

TParkedRows THiddenRows::Take(int FromReal, int ToReal)
{
    const int from = FMap.HiddenBefore(FromReal);
    const int to = FMap.HiddenBefore(ToReal + 1);
    TParkedRows taken = TakeWhere([&](int i) { return i >= from && i < to; });
    if (taken.Size() > 0)
        FMap.Show(FromReal, ToReal);
    return taken;
}

TParkedRows THiddenRows::TakeList(const std::vector<int>& Reals)
{
    // Every hidden row, as a node over the whole grid opened shows them: the vectors go whole.
    bool every = Reals.size() == std::size_t(Count());
    for (int i = 0; every && i < Count(); ++i)
        every = Reals[std::size_t(i)] == FMap.HiddenAt(i);
    if (every && Count() > 0) {
        TParkedRows taken = TakeEvery();
        FMap.ShowEvery();
        return taken;
    }
    std::size_t k = 0;
    TParkedRows taken = TakeWhere([&](int i) {
        const int real = FMap.HiddenAt(i);
        while (k < Reals.size() && Reals[k] < real)
            ++k;
        return k < Reals.size() && Reals[k] == real;
    });
    if (taken.Size() > 0)
        FMap.ShowList(taken.Reals);
    return taken;
}

TParkedRows THiddenRows::TakeLevel(int Level)
{
    const int level = Level < 0 ? FMap.FilterLevel() : Level;
    if (level < 1 || level > FMap.FilterLevel())
        return {};
    int mine = 0;
    for (int i = 0; i < Count(); ++i)
        mine += FMap.LevelAt(i) == level;
    // The level holds every hidden row: its vectors go whole, as TakeAll's do.
    TParkedRows taken = mine == Count() ? TakeEvery() : TakeWhere([&](int i) { return FMap.LevelAt(i) == level; });
    FMap.LiftFilterLevel(level);
    return taken;
}

TParkedRows THiddenRows::TakeEvery()
{
    TParkedRows taken;
    taken.Reals = FMap.Hidden();
    taken.Cells = std::exchange(FCells, {});
    taken.Heights = std::exchange(FHeights, {});
    for (std::uint16_t& h : taken.Heights)
        h &= std::uint16_t(~kByNode);
    return taken;
}

TParkedRows THiddenRows::TakeAll()
{
    TParkedRows taken = TakeEvery();
    FMap.ShowAll();
    return taken;
}

void THiddenRows::Rotate(int First, int Middle, int End)
{
    if (First < 0 || First >= Middle || Middle >= End)
        return;
    const THiddenIndexMap::TSpan span = FMap.Rotate(First, Middle, End);
    std::rotate(FCells.begin() + span.Lo, FCells.begin() + span.Mid, FCells.begin() + span.Hi);
    std::rotate(FHeights.begin() + span.Lo, FHeights.begin() + span.Mid, FHeights.begin() + span.Hi);
}

bool THiddenRows::FollowSpan(int First, int End, int Delta, int NewCount, const std::function<int(int)>& At)
{
    const int lo = FMap.HiddenBefore(First);
    const int hi = FMap.HiddenBefore(End);
    std::vector<int> to;
    to.reserve(std::size_t(hi - lo));
    bool ordered = true, kept = true;
    for (int i = lo, last = -1; i < hi; ++i) {
        const int t = At(FMap.HiddenAt(i));
        ordered = ordered && !(t >= 0 && t <= last);
        kept = kept && t >= 0;
        last = std::max(last, t);
        to.push_back(t);
    }
    if (!ordered) {
        // Rows that trade places among themselves over the span: its parked rows are sorted again there alone.
        if (Delta != 0 || !kept)
            return false;
        std::vector<int> order(to.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = int(k);
        std::sort(order.begin(), order.end(), [&to](int a, int b) { return to[std::size_t(a)] < to[std::size_t(b)]; });
        FMap.ReorderSpan(lo, order, to);
        std::vector<TGridCells> cells(to.size());
        std::vector<std::uint16_t> heights(to.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            cells[k] = std::move(FCells[std::size_t(lo + order[k])]);
            heights[k] = FHeights[std::size_t(lo + order[k])];
        }
        std::move(cells.begin(), cells.end(), FCells.begin() + lo);
        std::copy(heights.begin(), heights.end(), FHeights.begin() + lo);
        return true;
    }
    FMap.FollowSpan(lo, hi, to, Delta, NewCount);
    int write = lo;
    for (int i = lo; i < hi; ++i)
        if (to[std::size_t(i - lo)] >= 0) {
            if (write != i) {
                FCells[std::size_t(write)] = std::move(FCells[std::size_t(i)]);
                FHeights[std::size_t(write)] = FHeights[std::size_t(i)];
            }
            ++write;
        }
    FCells.erase(FCells.begin() + write, FCells.begin() + hi);
    FHeights.erase(FHeights.begin() + write, FHeights.begin() + hi);
    // Rows past the new count are forgotten, as the map forgets them.
    FCells.resize(std::size_t(FMap.HiddenCount()));
    FHeights.resize(std::size_t(FMap.HiddenCount()));
    return true;
}

void THiddenRows::KeepParked(const std::vector<int>& From)
{
    bool same = From.size() == FCells.size();
    for (std::size_t i = 0; same && i < From.size(); ++i)
        same = From[i] == int(i);
    if (same)
        return;
    std::vector<TGridCells> cells;
    std::vector<std::uint16_t> heights;
    cells.reserve(From.size());
    heights.reserve(From.size());
    for (int i : From) {
        cells.push_back(std::move(FCells[std::size_t(i)]));
        heights.push_back(FHeights[std::size_t(i)]);
    }
    FCells.swap(cells);
    FHeights.swap(heights);
}

int TAllRowsView::PlaceOf(int r) const
{
    const int before = FNear = FHidden.Map().HiddenBefore(r, FNear);
    return before < FHidden.Count() && FHidden.Map().HiddenAt(before) == r ? before : -1 - (r - before);
}

const TGridCells* TAllRowsView::FindRow(const TGridRows& Own, int r) const
{
    const int at = PlaceOf(r);
    if (at >= 0)
        return &FHidden.Cells()[std::size_t(at)];
    const int shown = -1 - at;
    return shown < Own.Count() ? &Own[shown] : nullptr;
}

TGridCells* TAllRowsView::MakeRow(TGridRows& Own, int r)
{
    FWritten = true;
    const int at = PlaceOf(r);
    if (at >= 0)
        return &FHidden.Cells()[std::size_t(at)];
    const int shown = -1 - at;
    if (shown >= Own.Count())
        Own.Resize(shown + 1);
    return &Own[shown];
}

int TAllRowsView::RowExtent(const TGridRows& Own) const
{
    const THiddenIndexMap& map = FHidden.Map();
    const int shown = Own.Count() == 0 ? 0 : map.RealOf(Own.Count() - 1) + 1;
    return std::max(shown, FHidden.Count() == 0 ? 0 : map.HiddenAt(FHidden.Count() - 1) + 1);
}
