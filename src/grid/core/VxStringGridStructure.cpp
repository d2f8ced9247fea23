// The one path of structural changes: a change is described once in real indexes (GridIndex.h), and every record
// that follows columns applies that description in ApplyColChange, every record that follows rows in
// ApplyRowChange. A new record joins there.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/HiddenIndexMap.h"
#include <QScopedValueRollback>
#include <algorithm>
#include <climits>
#include "grid/model/HiddenRows.h"
#include "grid/model/GridNodes.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/paint/ControlLook.h"

TRealCol TVxStringGridPrivate::SortedRealCol() const
{
    const int shown = Order.FSortSettings->Column();
    if (shown >= 0 && shown < q->ColCount())
        return RealOf(TShownCol(shown));
    return TRealCol(Order.FHiddenSortColumn);
}

void TVxStringGridPrivate::PlaceSortColumn(TRealCol Real)
{
    const bool hidden = Real.Valid() && q->IsHiddenColumn(Real.Value());
    Order.FHiddenSortColumn = hidden ? Real.Value() : -1;
    if (Real.Valid() || Order.FSortSettings->Column() >= 0)
        Order.FSortSettings->SetColumn(Real.Valid() && !hidden ? ShownOf(TRealCol(Real.Value())).Value() : -1);
}

void TVxStringGridPrivate::SplitRangesCutBy(bool Rows, const std::function<bool(int First, int Last)>& Keeps,
                                            const std::vector<std::pair<int, int>>* Windows)
{
    if (!q->MayHoldRanges())
        return;
    // Only ranges based in Windows (real rows or columns, ascending) are looked at; none given: all.
    const std::vector<std::pair<int, int>> all{{0, INT_MAX}};
    const std::vector<std::pair<int, int>>& bases = Windows ? *Windows : all;
    std::vector<TVxStringGrid::TMergeRange> cut;
    const auto visit = [&](const TGridCells& cells, int real, int FirstCol, int EndCol) {
        for (int c = FirstCol; c < std::min(EndCol, int(cells.size())); ++c) {
            const auto* props = dynamic_cast<const TCellProperties*>(cells[std::size_t(c)].Object);
            if (!props || !props->IsBaseCell() || props->CellSpanX() < 0 || props->CellSpanY() < 0)
                continue;
            const TVxStringGrid::TMergeRange m{c, real, props->CellSpanX(), props->CellSpanY()};
            if (!(Rows ? Keeps(m.Row, m.Row + m.SpanY) : Keeps(m.Col, m.Col + m.SpanX)))
                cut.push_back(m);
        }
    };
    // The real rows First..End-1, shown and hidden.
    const auto rowsIn = [&](int First, int End, const auto& Visit) {
        const THiddenRows& hidden = *Cells.FHiddenRows;   // the ranges' marks of the hidden rows
        const THiddenIndexMap& map = hidden.Map();
        q->CellStore().ForEachRowIn(map.DisplayOf(First), std::min(map.DisplayOf(End), q->RowCount()),
                                    [&](int r, const TGridCells& cells) {
                                        Visit(cells, RealOf(TShownRow(r)).Value());
                                    });
        for (int i = map.HiddenBefore(First); i < std::min(map.HiddenBefore(End), hidden.Count()); ++i)
            Visit(hidden.Cells()[std::size_t(i)], map.HiddenAt(i));
    };
    if (Rows) {
        for (const auto& [first, end] : bases)
            rowsIn(first, end, [&](const TGridCells& cells, int real) { visit(cells, real, 0, INT_MAX); });
    } else {
        rowsIn(0, INT_MAX, [&](const TGridCells& cells, int real) {
            for (const auto& [first, end] : bases)
                visit(cells, real, first, end);
        });
    }
    for (const TVxStringGrid::TMergeRange& m : cut)
        q->SplitRange(m);
}

namespace {
// A change splits only the ranges based within Extent before where it breaks the order; a general map, any.
template <class Index>
void SplitRangesCutByChange(TVxStringGridPrivate& D, bool Rows, const TIndexChange<Index>& Change, int Extent)
{
    std::vector<std::pair<int, int>> windows;
    const bool near = Change.Windows(Extent, windows);
    D.SplitRangesCutBy(
        Rows, [&Change](int First, int Last) { return Change.KeepsBlock(Index(First), Index(Last)); },
        near ? &windows : nullptr);
}
} // namespace

void TVxStringGridPrivate::SplitRangesCutBy(const TRowChange& Change)
{
    if (q->MayHoldRanges())
        SplitRangesCutByChange(*this, true, Change, q->FRangeRows);
}

void TVxStringGridPrivate::SplitRangesCutBy(const TColChange& Change)
{
    if (q->MayHoldRanges())
        SplitRangesCutByChange(*this, false, Change, q->FRangeCols);
}

TRowChange TVxStringGridPrivate::ShownReorder(const std::vector<int>& Perm, int First) const
{
    std::vector<int> to(std::size_t(q->TotalRowCount()));
    for (int r = 0; r < int(to.size()); ++r)
        to[std::size_t(r)] = r;
    for (int i = 0; i < int(Perm.size()); ++i)
        to[std::size_t(RealOf(TShownRow(Perm[std::size_t(i)])).Value())] = RealOf(TShownRow(First + i)).Value();
    return TRowChange::Map(std::move(to));
}

TRowChange TVxStringGridPrivate::ShownRowsGone(int DisplRow, int Count) const
{
    const TRealRow first = RealOf(TShownRow(DisplRow));
    if (RealOf(TShownRow(DisplRow + Count - 1)) - first == Count - 1)
        return TRowChange::Remove(first, Count);
    std::vector<int> gone;
    gone.reserve(std::size_t(Count));
    for (int r = DisplRow; r < DisplRow + Count; ++r)
        gone.push_back(RealOf(TShownRow(r)).Value());
    return TRowChange::RemoveSome(std::move(gone));
}

void TVxStringGridPrivate::EditBeforeChange(const std::function<void(TEditCellMove&)>& Move)
{
    if (!Edit.FEditMode && !q->EditorMode())
        return;
    TEditCellMove at;
    if (q->Col() >= 0 && q->Col() < q->ColCount() && q->Row() >= 0 && q->Row() < q->RowCount())
        at = {RealOf(TShownCol(q->Col())).Value(), RealOf(TShownRow(q->Row())).Value(), q->Col(), q->Row()};
    TEditCellMove after = at;
    Move(after);
    if (after != at)
        Edit.Abandon();
}

void TVxStringGridPrivate::EditBeforeShownRows(std::span<const int> Displays, bool Arriving)
{
    EditBeforeChange([&](TEditCellMove& m) {
        if (m.ShownRow < 0)
            return;
        const auto before = std::lower_bound(Displays.begin(), Displays.end(), m.ShownRow);
        if (Arriving)
            m.ShownRow += int(std::upper_bound(Displays.begin(), Displays.end(), m.ShownRow) - Displays.begin());
        else
            m.ShownRow = before != Displays.end() && *before == m.ShownRow ? -1
                                                                            : m.ShownRow - int(before - Displays.begin());
    });
}

// The real rows a change takes away, and the ones it brings (by their new places): what the footer's door hands on.
namespace {
std::vector<int> RowsGone(const TRowChange& Change, int Total)
{
    std::vector<int> gone;
    if (Change.Inserts() || Change.Swaps() || Change.Rotates() || Change.Reorders())
        return gone;
    if (Change.Removes()) {
        for (int r = Change.First().Value(); r < Change.First().Value() + Change.Size() && r < Total; ++r)
            gone.push_back(r);
    } else if (Change.RemovesSome()) {
        for (const int r : Change.Gone())
            if (r < Total)
                gone.push_back(r);
    } else {
        for (int r = 0; r < Total; ++r)
            if (Change.At(r) < 0)
                gone.push_back(r);
    }
    return gone;
}

std::vector<int> RowsCome(const TRowChange& Change, int Total)
{
    std::vector<int> come;
    if (Change.Inserts()) {
        for (int r = Change.First().Value(); r < Change.First().Value() + Change.Size(); ++r)
            come.push_back(r);
        return come;
    }
    if (Change.Removes() || Change.RemovesSome() || Change.Swaps() || Change.Rotates() || Change.Reorders())
        return come;
    const int count = Change.NewCount(Total);
    std::vector<char> hit(std::size_t(std::max(count, 0)), 0);
    for (int r = 0; r < Total; ++r)
        if (const int to = Change.At(r); to >= 0 && to < count)
            hit[std::size_t(to)] = 1;
    for (int r = 0; r < count; ++r)
        if (!hit[std::size_t(r)])
            come.push_back(r);
    return come;
}
} // namespace

void TVxStringGridPrivate::ApplyRowChange(const TRowChange& Change, const TRowFollow& Follow)
{
    // The footer's door: the rows that go leave their columns' counts, the rows that come join them, and every
    // column whose cells move reads its first row again; a move alone changes no count.
    const TVxStringGridPrivate::TFooterStepScope step(*this);
    EditBeforeChange([&Change](TEditCellMove& m) {
        if (m.RealRow >= 0)
            m.RealRow = Change.At(m.RealRow);
    });
    SyncHiddenMaps();
    const int total = q->TotalRowCount();
    for (std::vector<int>* track : Order.FRowTracks)
        for (int& r : *track)
            r = Change.At(r);
    SplitRangesCutBy(Change);
    const bool wholeRows = Follow.OnlyCol < 0 && !Follow.KeepCol0;
    const std::function<bool(int)> carried =
        wholeRows ? std::function<bool(int)>() : [&Follow](int c) { return Follow.Carries(c); };
    const bool outline = Follow.Carries(0) && Order.FNodes->HasMarks();
    // Cells that move apart from their rows' marks (a sort of one column, or of all but the first) trade places
    // with a group's header and summary rows, which count otherwise. Whole rows take their marks along.
    std::vector<int> apart;
    if (Order.FFooterStep.On) {
        FooterTouchAll(carried);
        FooterRows(RowsGone(Change, total), true);
        if (!wholeRows && Settings.GroupColumn != -1 && Order.FNodes->HasMarks()) {
            for (const int c : FooterColumns())
                if (Follow.Carries(c) != outline)
                    apart.push_back(c);
            FooterMarkedRowsAsRecords(apart, true);
        }
    }
    const auto newRow = [&Change](int r) { return Change.At(r); };
    if (outline)
        NodesInStep().Follow(Change);
    if (ZIveDoziVadeZizi* undo = q->UndoRedo())
        undo->RowsRenumbered(newRow, carried);
    RenumberControls(true, newRow, carried);
    // A sort leaves the marks of a row behind unless the grid asks for them to follow.
    if (!Follow.Sort)
        Change.Apply(Cells.FEnabledRows, std::uint8_t(0));
    if (!Follow.Sort || q->ShowModified().Enabled())
        Change.Apply(Cells.FModifiedRows, std::uint8_t(0));
    if (!Follow.Sort || (q->MouseActions().DisjunctRowSelect() && q->Navigation().MoveRowOnSort())) {
        Cells.FRowSelect.Follow(Change);
        FollowIndexes(Cells.FSelectedRows, Change);
    }

    // The shown rows: where the change lands among them is read before the hidden rows follow it.
    if (Follow.ShownRowsMoved) {
        Cells.FHiddenRows->Follow(Change);
    } else if (Change.Swaps() && !q->IsHiddenRow(Change.First().Value()) && !q->IsHiddenRow(Change.Other().Value())) {
        // Two shown rows trade places: no hidden row moves.
        const int a = ShownOf(Change.First()).Value(), b = ShownOf(Change.Other()).Value();
        MoveShownRows({a, b}, {b, a}, Follow);
    } else if (Change.Rotates() && wholeRows) {
        // A block moved up or down: the shown rows over its span rotate, the hidden ones with their real rows.
        const int first = ShownOf(Change.First()).Value();
        const int middle = ShownOf(Change.Middle()).Value();
        const int end = ShownOf(Change.End()).Value();
        Cells.FHiddenRows->Follow(Change);
        RotateShownRows(first, middle, end);
    } else if (Change.Reorders() && wholeRows) {
        // Rows trading places over a span alone: its shown rows take, in order, the places their rows land on.
        const THiddenIndexMap& hidden = Cells.FHiddenRows->Map();
        const int firstShown = ShownOf(Change.First()).Value();
        std::vector<int> lands;
        for (int r = Change.First().Value(), h = hidden.HiddenBefore(r); r < Change.End().Value(); ++r)
            if (h < hidden.HiddenCount() && hidden.HiddenAt(h) == r)
                ++h;
            else
                lands.push_back(Change.At(r));
        std::vector<int> order(lands.size()), from, to;
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = int(k);
        std::sort(order.begin(), order.end(),
                  [&lands](int a, int b) { return lands[std::size_t(a)] < lands[std::size_t(b)]; });
        for (std::size_t rank = 0; rank < order.size(); ++rank)
            if (order[rank] != int(rank)) {
                from.push_back(firstShown + order[rank]);
                to.push_back(firstShown + int(rank));
            }
        Cells.FHiddenRows->Follow(Change);
        if (!from.empty())
            MoveShownRows(from, to, Follow);
    } else if (Change.RemovesSome()) {
        // Rows taken here and there, the others keeping their order: the shown ones close up from the first gone.
        std::vector<int> gone;
        for (int r : Change.Gone())
            if (r < total && !q->IsHiddenRow(r))
                gone.push_back(ShownOf(TRealRow(r)).Value());
        Cells.FHiddenRows->Follow(Change);
        CloseUpShownRows(gone);
    } else if (Change.Inserts()) {
        const int at = Change.First().Value() < total ? ShownOf(Change.First()).Value() : q->RowCount();
        Cells.FHiddenRows->Follow(Change);
        InsertStorageRows(at, Change.Size());
    } else if (Change.Removes()) {
        const TShownRow first = ShownOf(Change.First());
        const TShownRow end = ShownOf(std::min(Change.First() + Change.Size(), TRealRow(total)));
        Cells.FHiddenRows->Follow(Change);
        DeleteStorageRows(first.Value(), end - first);
    } else {
        const THiddenIndexMap& hidden = Cells.FHiddenRows->Map();
        std::vector<int> oldReal;
        oldReal.reserve(std::size_t(q->RowCount()));
        for (int r = 0, h = 0; int(oldReal.size()) < q->RowCount(); ++r) {
            if (h < hidden.HiddenCount() && hidden.HiddenAt(h) == r)
                ++h;
            else
                oldReal.push_back(r);
        }
        std::vector<int> gone;
        const bool closesUp = ClosesUp(Change, total, oldReal, gone);
        Cells.FHiddenRows->Follow(Change);
        if (closesUp)
            CloseUpShownRows(gone);
        else
            ReorderShownRows(oldReal, Change, Follow);
    }
    if (outline)
        RespanOutline(&Change);
    if (Order.FFooterStep.On) {
        FooterMarkedRowsAsRecords(apart, false);
        FooterRows(RowsCome(Change, total), false);
    }
    q->CellControlsUpdate(false);   // placed over the rows as they stand now
}

std::vector<int> TVxStringGridPrivate::NodeAndSummaryRows() const
{
    const TGridNodes& nodes = *Order.FNodes;
    const int count = nodes.RowCount();
    std::vector<int> rows;
    for (int r = nodes.NextMarkedRow(0, count); r < count; r = nodes.NextMarkedRow(r + 1, count))
        if (nodes.IsNode(r) || nodes.IsSummary(r))
            rows.push_back(r);
    return rows;
}

// Around a move of cells apart from the marks, the header and summary rows count in columns Cols as records do
// (Before: from before the move; else back after it): among records a move changes no count.
void TVxStringGridPrivate::FooterMarkedRowsAsRecords(const std::vector<int>& Cols, bool Before)
{
    if (Cols.empty())
        return;
    const std::vector<int> marked = NodeAndSummaryRows();
    const auto pass = [&](bool Leave, bool AsRecords) {
        const QScopedValueRollback grouped(Settings.GroupColumn, AsRecords ? -1 : Settings.GroupColumn);
        for (const int r : marked)
            for (const int c : Cols)
                Leave ? FooterLeave(c, r) : FooterEnter(c, r);
    };
    pass(true, !Before);
    pass(false, Before);
}

// A change that only takes rows away, the others keeping their order (a block with hidden rows in it, a
// selection): the shown rows it takes (Gone) can close up in one pass.
bool TVxStringGridPrivate::ClosesUp(const TRowChange& Change, int Total, const std::vector<int>& OldReal,
                                    std::vector<int>& Gone)
{
    int next = 0;
    for (int r = 0; r < Total; ++r) {
        const int to = Change.At(r);
        if (to >= 0 && to != next++)
            return false;
    }
    if (Change.NewCount(Total) != next)
        return false;
    for (int r = 0; r < int(OldReal.size()); ++r)
        if (Change.At(OldReal[std::size_t(r)]) < 0)
            Gone.push_back(r);
    return true;
}

// A reorder moves the rows that change places; a change that also removes or adds rows lays every shown row out
// anew, the new ones empty at the default height.
void TVxStringGridPrivate::ReorderShownRows(const std::vector<int>& OldReal, const TRowChange& Change,
                                            const TRowFollow& Follow)
{
    const int count = int(OldReal.size());
    const int shown = Cells.FHiddenRows->Map().ShownCount();
    std::vector<int> target(static_cast<std::size_t>(count));
    bool same = shown == count;
    for (int r = 0; r < count; ++r) {
        const int to = Change.At(OldReal[std::size_t(r)]);
        target[std::size_t(r)] = to < 0 ? -1 : ShownOf(TRealRow(to)).Value();
        same = same && to >= 0;
    }
    if (same) {
        std::vector<int> from, to;
        from.reserve(std::size_t(count));
        to.reserve(std::size_t(count));
        for (int r = 0; r < count; ++r)
            if (target[std::size_t(r)] != r) {
                from.push_back(r);
                to.push_back(target[std::size_t(r)]);
            }
        if (!from.empty())
            MoveShownRows(from, to, Follow);
        return;
    }
    std::vector<TGridCells> rows(static_cast<std::size_t>(count));
    std::vector<int> heights(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        rows[std::size_t(r)] = q->CellStore().TakeRow(r);
        heights[std::size_t(r)] = q->RowHeights(r);
    }
    for (int r = count; r < shown; ++r)
        q->CellStore().TakeRow(r);   // a new row comes empty
    const int keepRow = q->Row();
    SetStoreRowCount(std::max(shown, 1));
    std::vector<int> height(std::size_t(q->RowCount()), q->DefaultRowHeight());
    for (int r = 0; r < count; ++r)
        if (const int to = target[std::size_t(r)]; to >= 0 && to < q->RowCount()) {
            q->CellStore().PutRow(to, std::move(rows[std::size_t(r)]));
            height[std::size_t(to)] = heights[std::size_t(r)];
        }
    MoveRowHeights([&height](std::vector<int>& h) { h = std::move(height); });
    if (keepRow >= q->RowCount() && q->RowCount() > q->FixedRows())
        q->SetRow(q->RowCount() - 1);
}

// Row To[k] takes what row From[k] held, each row read and written once, heights with their rows; a sort of one
// column moves that column's cells alone, a sort of the normal cells leaves column 0.
void TVxStringGridPrivate::MoveShownRows(const std::vector<int>& From, const std::vector<int>& To,
                                         const TRowFollow& Follow)
{
    // Within the change's step, which tells the footer what the move changes: cells that only change places count
    // as they did.
    const QScopedValueRollback told(q->FFooterTold, true);
    if (Follow.OnlyCol >= 0) {
        const int c = Follow.OnlyCol;
        TGridCells cells;
        cells.reserve(From.size());
        for (int r : From)
            cells.push_back({q->GetGridCell(c, r), q->GetGridObject(c, r)});
        for (std::size_t k = 0; k < To.size(); ++k) {
            q->SetGridCell(c, To[k], cells[k].Text);
            q->SetGridObject(c, To[k], cells[k].Object);
        }
        return;
    }
    std::vector<int> heights;
    TGridCells keep;   // column 0 of each target row, when it stays
    heights.reserve(From.size());
    for (std::size_t k = 0; k < From.size(); ++k) {
        heights.push_back(q->RowHeights(From[k]));
        if (Follow.KeepCol0)
            keep.push_back({q->GetGridCell(0, To[k]), q->GetGridObject(0, To[k])});
    }
    q->CellStore().PermuteRows(From, To);
    for (std::size_t k = 0; k < To.size(); ++k) {
        const int r = To[k];
        if (Follow.KeepCol0) {
            q->SetGridCell(0, r, keep[k].Text);
            q->SetGridObject(0, r, keep[k].Object);
        }
        if (q->RowHeights(r) != heights[k])
            q->SetRowHeights(r, heights[k]);
    }
    q->InvalidateGrid();
}

void TVxStringGridPrivate::ApplyColChange(const TColChange& Change, const TColFollow& Follow)
{
    EditBeforeChange([&Change](TEditCellMove& m) {
        if (m.RealCol >= 0)
            m.RealCol = Change.At(m.RealCol);
    });
    const int total = q->AllColCount();
    SplitRangesCutBy(Change);   // tells the footer of the columns it uncovers, by their places before the change
    FooterMarksFollow(Change);
    const TRealCol sorted = SortedRealCol();
    // The widths of the shown columns go by display index: by real index meanwhile. New columns come at the
    // default width.
    std::vector<int> widths;
    if (!Follow.ShownWidthsMoved) {
        widths.assign(std::size_t(total), -1);
        for (int c = 0; c < total; ++c)
            if (!q->IsHiddenColumn(c))
                widths[std::size_t(c)] = q->ColWidths(ShownOf(TRealCol(c)).Value());
        Change.Apply(widths, q->DefaultColWidth());
        widths.resize(std::size_t(Change.NewCount(total)), q->DefaultColWidth());
    }

    if (!Follow.KeepCells) {
        q->CellStore().ForEachRow([&Change](TGridCells& cells) { Change.Apply(cells); });
        for (TGridCells& cells : static_cast<THiddenRows&>(*Cells.FHiddenRows).Cells())
            Change.Apply(cells);
    }

    THiddenIndexMap& map = *Shared.FHiddenColumns;
    std::vector<int> hidden;
    for (int c : map.Hidden())
        if (const int to = Change.At(c); to >= 0 && to < TVxStringGrid::MaxHiddenColumns)
            hidden.push_back(to);
    map.ShowAll();
    map.HideList(hidden);
    const std::size_t table = Shared.FAllColWidths.size();   // hidden widths, by real index
    Change.Apply(Shared.FAllColWidths, 0);
    Shared.FAllColWidths.resize(table, 0);
    if (!Follow.ShownWidthsMoved) {
        int shown = 0;
        for (std::size_t c = 0; c < widths.size(); ++c)
            shown += q->IsHiddenColumn(int(c)) ? 0 : 1;
        SetStoreColCount(std::max(shown, 1));
        for (int c = 0; c < int(widths.size()); ++c)
            if (!q->IsHiddenColumn(c) && widths[std::size_t(c)] >= 0) {
                const int displ = ShownOf(TRealCol(c)).Value();
                if (displ < q->ColCount() && q->ColWidths(displ) != widths[std::size_t(c)])
                    q->SetColWidths(displ, widths[std::size_t(c)]);
            }
    }

    Cells.FColSelect.Follow(Change);
    const auto newIndex = [&Change](int c) { return Change.At(c); };
    if (ZIveDoziVadeZizi* undo = q->UndoRedo())
        undo->ColsRenumbered(newIndex);
    RenumberControls(false, newIndex);
    PlaceSortColumn(Change(sorted));
    FollowColumnList(q->SortIndexes(), Change, true);
    FollowColumnList(q->IgnoreColumns(), Change, false);
    if (Order.FNodes->HasNodes())
        Order.FNodes->FollowColumns(Change);
    const auto follow = [&Change](int& c) {
        if (const int to = Change.At(c); c >= 0)
            c = to >= 0 ? to : TNodeRecord::GoneColumn;
    };
    for (TGridOrderState::TSubGroup& sub : Order.FSubGroups) {
        follow(sub.Col);
        follow(sub.TextCol);
    }
    follow(Order.FGroupTextCol);
    FollowGroupColumn(Change);
    // A filter's condition reads its column wherever it goes: laid again, it hides the same records.
    TFilter& filter = Find.FRowFilter->Filter();
    for (int i = 0; i < filter.Count(); ++i)
        if (TFilterData* item = filter.Items(i); item->Column >= 0 && item->Column < total)
            if (const int to = Change.At(item->Column); to >= 0)
                item->Column = std::int16_t(to);
    q->CellControlsUpdate(false);   // placed over the columns as they stand now
}

// A public list of real columns follows: each keeps its place in the list (a sort index its direction), the
// ones gone leave.
void TVxStringGridPrivate::FollowColumnList(TIntList& List, const TColChange& Change, bool SortIndexes)
{
    constexpr std::uint32_t kDescending = 0x80000000u;
    for (int i = List.Count() - 1; i >= 0; --i) {
        const std::uint32_t item = std::uint32_t(List.Items(i));
        const std::uint32_t flag = SortIndexes ? item & kDescending : 0;
        const int to = Change.At(int(SortIndexes ? item & ~kDescending : item));
        if (to < 0)
            List.Delete(i);
        else if (std::uint32_t(to) != (SortIndexes ? item & ~kDescending : item))
            List.SetItems(i, std::int32_t(std::uint32_t(to) | flag));
    }
}

// The grouped column is out of the grid until UnGroup: it keeps its place among the columns, shifted by the ones
// inserted or removed before it.
void TVxStringGridPrivate::FollowGroupColumn(const TColChange& Change)
{
    int& group = Settings.GroupColumn;
    if (group <= 0 || Change.Swaps())
        return;
    if (Change.Inserts()) {
        if (Change.First().Value() < group)
            group += Change.Size();
        return;
    }
    int kept = 0;
    for (int c = 0; c < group; ++c)
        kept += Change.At(c) >= 0 ? 1 : 0;
    group = std::max(kept, 1);
}
