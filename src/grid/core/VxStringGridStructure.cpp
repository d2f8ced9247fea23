// The one path of structural changes: a change is described once in real indexes (GridIndex.h), and every record
// that follows columns applies that description here; rows split the merged ranges a change cuts through the same
// way. A new record that follows columns joins ApplyColChange.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/HiddenRows.h"
#include "grid/model/IntList.h"

TRealCol TVxStringGridPrivate::SortedRealCol() const
{
    const int shown = Order.FSortSettings->Column();
    if (shown >= 0 && shown < q->ColCount())
        return TRealCol(q->RealColIndex(shown));
    return TRealCol(Order.FHiddenSortColumn);
}

void TVxStringGridPrivate::PlaceSortColumn(TRealCol Real)
{
    const bool hidden = Real.Valid() && q->IsHiddenColumn(Real.Value());
    Order.FHiddenSortColumn = hidden ? Real.Value() : -1;
    if (Real.Valid() || Order.FSortSettings->Column() >= 0)
        Order.FSortSettings->SetColumn(Real.Valid() && !hidden ? q->DisplColIndex(Real.Value()) : -1);
}

void TVxStringGridPrivate::SplitRangesCutBy(bool Rows, const std::function<bool(int First, int Last)>& Keeps)
{
    if (!q->MayHoldRanges())
        return;
    std::vector<TVxStringGrid::TMergeRange> cut;
    const auto visit = [&](const TGridCells& cells, int real) {
        for (int c = 0; c < int(cells.size()); ++c) {
            const auto* props = dynamic_cast<const TCellProperties*>(cells[std::size_t(c)].Object);
            if (!props || !props->IsBaseCell() || props->CellSpanX() < 0 || props->CellSpanY() < 0)
                continue;
            const TVxStringGrid::TMergeRange m{c, real, props->CellSpanX(), props->CellSpanY()};
            if (!(Rows ? Keeps(m.Row, m.Row + m.SpanY) : Keeps(m.Col, m.Col + m.SpanX)))
                cut.push_back(m);
        }
    };
    const int cols = q->AllColCount();
    for (int r = 0; r < q->RowCount(); ++r)
        visit(q->Store().Row(r, std::max(cols, q->Store().ColExtent(r))), q->RealRowIndex(r));
    const THiddenRows& hidden = *Cells.FHiddenRows;
    for (int i = 0; i < hidden.Count(); ++i)
        visit(hidden.Cells()[std::size_t(i)], hidden.Map().HiddenAt(i));
    for (const TVxStringGrid::TMergeRange& m : cut)
        q->SplitRange(m);
}

void TVxStringGridPrivate::SplitRangesCutBy(const TRowChange& Change)
{
    SplitRangesCutBy(true, [&Change](int First, int Last) { return Change.KeepsBlock(TRealRow(First), TRealRow(Last)); });
}

void TVxStringGridPrivate::SplitRangesCutBy(const TColChange& Change)
{
    SplitRangesCutBy(false, [&Change](int First, int Last) { return Change.KeepsBlock(TRealCol(First), TRealCol(Last)); });
}

TRowChange TVxStringGridPrivate::ShownReorder(const std::vector<int>& Perm, int First) const
{
    std::vector<int> to(std::size_t(q->TotalRowCount()));
    for (int r = 0; r < int(to.size()); ++r)
        to[std::size_t(r)] = r;
    for (int i = 0; i < int(Perm.size()); ++i)
        to[std::size_t(q->RealRowIndex(Perm[std::size_t(i)]))] = q->RealRowIndex(First + i);
    return TRowChange::Map(std::move(to));
}

void TVxStringGridPrivate::ApplyColChange(const TColChange& Change, bool ShownWidthsMoved)
{
    const int total = q->AllColCount();
    SplitRangesCutBy(Change);
    const TRealCol sorted = SortedRealCol();
    std::vector<int> sortIndexes;   // by real column
    TSortIndexList& indexes = q->SortIndexes();
    for (int i = 0; i < indexes.Count(); ++i)
        sortIndexes.push_back(q->RealColIndex(indexes.SortColumns(i)));
    // The selection flags and the widths of the shown columns go by display index: by real index meanwhile.
    std::vector<std::uint8_t> colSelect(std::size_t(total), 0);
    for (int c = 0; c < total; ++c)
        if (const int displ = q->DisplColIndex(c); !q->IsHiddenColumn(c) && displ < int(Cells.FColSelect.size()))
            colSelect[std::size_t(c)] = Cells.FColSelect[std::size_t(displ)];
    Change.Apply(colSelect, std::uint8_t(0));
    colSelect.resize(std::size_t(Change.NewCount(total)), 0);
    // New columns come at the default width.
    std::vector<int> widths;
    if (!ShownWidthsMoved) {
        widths.assign(std::size_t(total), -1);
        for (int c = 0; c < total; ++c)
            if (!q->IsHiddenColumn(c))
                widths[std::size_t(c)] = q->ColWidths(q->DisplColIndex(c));
        Change.Apply(widths, q->DefaultColWidth());
        widths.resize(std::size_t(Change.NewCount(total)), q->DefaultColWidth());
    }

    q->CellStore().ForEachRow([&Change](TGridCells& cells) { Change.Apply(cells); });
    for (TGridCells& cells : Cells.FHiddenRows->Cells())
        Change.Apply(cells);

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
    if (!ShownWidthsMoved) {
        int shown = 0;
        for (std::size_t c = 0; c < widths.size(); ++c)
            shown += q->IsHiddenColumn(int(c)) ? 0 : 1;
        q->SetColCount(std::max(shown, 1));
        for (int c = 0; c < int(widths.size()); ++c)
            if (!q->IsHiddenColumn(c) && widths[std::size_t(c)] >= 0) {
                const int displ = q->DisplColIndex(c);
                if (displ < q->ColCount() && q->ColWidths(displ) != widths[std::size_t(c)])
                    q->SetColWidths(displ, widths[std::size_t(c)]);
            }
    }

    Cells.FColSelect.clear();
    for (int c = 0; c < int(colSelect.size()); ++c)
        if (colSelect[std::size_t(c)] && !q->IsHiddenColumn(c)) {
            const int displ = q->DisplColIndex(c);
            Cells.FColSelect.resize(std::max(Cells.FColSelect.size(), std::size_t(displ) + 1), 0);
            Cells.FColSelect[std::size_t(displ)] = 1;
        }
    const auto newIndex = [&Change](int c) { return Change.At(c); };
    if (ZIveDoziVadeZizi* undo = q->UndoRedo())
        undo->ColsRenumbered(newIndex);
    RenumberControls(false, newIndex);
    PlaceSortColumn(Change(sorted));
    for (int i = 0; i < int(sortIndexes.size()); ++i)
        if (const int to = Change.At(sortIndexes[std::size_t(i)]); to >= 0)
            indexes.SetSortColumns(i, q->DisplColIndex(to));
}
