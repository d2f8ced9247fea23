// Row sorting of the string grid: a stable sort over row indexes (TRowSorter) whose permutation is applied to
// the rows in one pass, with the cross-reference that undoes it.
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/core/GridSortHost.h"
#include "grid/core/RowSorter.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include <algorithm>
#include <numeric>
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include "grid/foundation/ControlList.h"

int TGridSortHost::SortHostFixedRows() const { return G.FixedRows(); }
TSortIndexList& TGridSortHost::SortHostIndexes() { return G.SortIndexes(); }

void TGridSortHost::SortHostRepaint(int Row)
{
    if (Row < 0)
        G.Invalidate();
    else
        for (int c = 0; c < G.ColCount(); ++c)
            G.InvalidateCell(c, Row);
}

void TGridSortHost::SortHostSort(bool Indexed)
{
    if (Indexed)
        G.QSortIndexed();
    else
        G.QSort();
}

int TGridSortHost::SortColCount() const { return G.ColCount(); }

QString TGridSortHost::SortCellText(int ACol, int ARow) const
{
    return G.SortSettings().SortOnVirtualCells() ? G.Cells(G.d->RealOf(TShownCol(ACol)).Value(), ARow)
                                                 : G.GetGridCell(G.d->RealOf(TShownCol(ACol)).Value(), ARow);
}

QString TGridSortHost::SortRawCellText(int ACol, int ARow) const
{
    return G.GetGridCell(G.d->RealOf(TShownCol(ACol)).Value(), ARow);
}

bool TGridSortHost::SortCellEmpty(int ACol, int ARow) const
{
    const int real = G.d->RealOf(TShownCol(ACol)).Value();
    return (G.SortSettings().SortOnVirtualCells() ? G.CellsView(real, ARow) : G.TStringGrid::Cells(real, ARow)).isEmpty();
}

// Events may write cells in the middle of a sort: with any of them assigned, the sort keeps copies. A sort on
// the shown texts reads the stored ones as long as nothing rewrites a text for display.
const QString* TGridSortHost::SortStoredText(int ACol, int ARow) const
{
    if (G.OnCustomCompare || G.OnRawCompare || G.OnGetFormat)
        return nullptr;
    if (G.SortSettings().SortOnVirtualCells() && !G.d->ShowsStoredText())
        return nullptr;
    return &G.TStringGrid::Cells(G.d->RealOf(TShownCol(ACol)).Value(), ARow);
}

QString TGridSortHost::SortStrippedCellText(int ACol, int ARow) const
{
    return G.StrippedCells(G.d->RealOf(TShownCol(ACol)).Value(), ARow);
}

bool TGridSortHost::SortIsCheckBox(int ACol, int ARow) const
{
    const int real = G.d->RealOf(TShownCol(ACol)).Value();
    return G.HasDataCheckBox(real, ARow) ||
           G.HasCellTypeIn(real, ARow,
                           {TCellType::ctCheckBox, TCellType::ctDataCheckBox, TCellType::ctVirtCheckBox,
                            TCellType::ctRowCheckBox});
}

bool TGridSortHost::SortCheckBoxState(int ACol, int ARow) const
{
    bool state = false;
    return G.GetCheckBoxState(G.d->RealOf(TShownCol(ACol)).Value(), G.d->RealOf(TShownRow(ARow)).Value(), state) &&
           state;
}

std::int64_t TGridSortHost::SortGraphicKey(int ACol, int ARow) const
{
    return G.GetGraphicSortKey(G.d->RealOf(TShownCol(ACol)).Value(), ARow);
}

void TGridSortHost::SortColFormat(int ACol, TSortStyle& Style, QString& Prefix, QString& Suffix) const
{
    G.GetColFormat(ACol, Style, Prefix, Suffix);
}

bool TGridSortHost::SortIsIgnoredColumn(int ACol) const { return G.d->IsIgnored(G.d->RealOf(TShownCol(ACol))); }

TRealCol TVxStringGridPrivate::SortIndexCol(int i) const { return TRealCol(q->SortIndexes().SortColumns(i)); }

int TVxStringGridPrivate::SortIndexOf(TRealCol Col) const { return q->SortIndexes().FindIndex(Col.Value()); }

bool TVxStringGridPrivate::IsIgnored(TRealCol Col) const { return q->IgnoreColumns().HasValue(Col.Value()); }

void TVxStringGridPrivate::ShownSortIndexes(TSortIndexList& Shown) const
{
    const TSortIndexList& indexes = q->SortIndexes();
    for (int i = 0; i < indexes.Count(); ++i)
        if (const TRealCol c = SortIndexCol(i); c.Value() < q->AllColCount() && !q->IsHiddenColumn(c.Value()))
            Shown.AddIndex(ShownOf(c).Value(), indexes.SortDirections(i));
}

int TGridSortHost::SortCustomCompare(const QString& S1, const QString& S2) const
{
    int res = 0;
    if (G.OnCustomCompare)
        G.OnCustomCompare(&G, S1, S2, res);
    return res;
}

int TGridSortHost::SortRawCompare(int ACol, int ARow1, int ARow2) const
{
    int res = 0;
    if (G.OnRawCompare)
        G.OnRawCompare(&G, ACol, ARow1, ARow2, res);
    return res;
}

bool TVxStringGridPrivate::ShowsStoredText() const
{
    return !q->HasDisplayHooks() && !q->FHasCellProps;
}

void TVxStringGrid::InitSortXRef() { d->Order.FSortRowXRef->Init(RowCount()); }

int TVxStringGrid::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction)
{
    TRowSorter sorter(*d->Order.FSortHost, *d->Order.FSortSettings);
    const int res = sorter.CompareCells(ACol, ARow1, ARow2, Direction);
    d->Order.FCompares += sorter.Compares();
    return res;
}

int TVxStringGrid::CompareRowsByColumn(int ACol, int ARow1, int ARow2)
{
    TRowSorter sorter(*d->Order.FSortHost, *d->Order.FSortSettings);
    const int res = sorter.CompareRowsByColumn(ACol, ARow1, ARow2);
    d->Order.FCompares += sorter.Compares();
    return res;
}

int TVxStringGrid::CompareRowsByIndex(int Index, int ARow1, int ARow2)
{
    TRowSorter sorter(*d->Order.FSortHost, *d->Order.FSortSettings);
    TSortIndexList shown;
    d->ShownSortIndexes(shown);
    const int res = Index < shown.Count() ? sorter.CompareRowsByIndex(shown, Index, ARow1, ARow2) : 0;
    d->Order.FCompares += sorter.Compares();
    return res;
}

// Rows First .. First + Perm.size() - 1 take the rows Perm names; rows that stay where they are are not touched.
// The current row follows its row.
void TVxStringGridPrivate::ApplyRowOrder(const std::vector<int>& Perm, int First, bool ForSort)
{
    const int count = int(Perm.size());
    if (ForSort && Order.FSortRowXRef->Count() >= First + count)
        Order.FSortRowXRef->Apply(Perm, First);
    int moved = 0;
    for (int i = 0; i < count; ++i)
        moved += Perm[std::size_t(i)] != First + i;
    if (ForSort)
        Order.FSwaps += moved;
    if (moved == 0)
        return;
    TRowFollow follow;
    follow.Sort = ForSort && !Order.FSortForGroup;
    if (ForSort && Order.FSortSettings->SingleColumn())
        follow.OnlyCol = RealOf(TShownCol(Order.FSortSettings->Column())).Value();
    else
        follow.KeepCol0 = ForSort && Order.FSortSettings->NormalCellsOnly() && q->FixedCols() > 0;
    ApplyRowChange(ShownReorder(Perm, First), follow);
    if (Shared.FControlList->Count() > 0)
        q->CellControlsUpdate(false);
    if (Order.FSortRow >= First && Order.FSortRow < First + count)
        for (int i = 0; i < count; ++i)
            if (Perm[std::size_t(i)] == Order.FSortRow) {
                Order.FSortRow = First + i;
                break;
            }
}

// The order of rows First..Last sorted, as row numbers (identity where nothing moves).
std::vector<int> TVxStringGridPrivate::SortedRange(TRowSorter& Sorter, bool Indexed, int ACol, int First, int Last)
{
    if (!Indexed)
        return Sorter.SortByColumn(ACol, First, Last);
    TSortIndexList shown;
    ShownSortIndexes(shown);
    return Sorter.SortByIndexes(shown, First, Last);
}

void TVxStringGridPrivate::SortRowRange(bool Indexed, int ACol, int First, int Last)
{
    if (Last <= First)
        return;
    TRowSorter sorter(*Order.FSortHost, *Order.FSortSettings);
    const std::vector<int> perm = SortedRange(sorter, Indexed, ACol, First, Last);
    Order.FCompares += sorter.Compares();
    ApplyRowOrder(perm, First);
}

void TVxStringGrid::SortSwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0)
        return;
    const int first = std::min(ARow1, ARow2);
    const int last = std::max(ARow1, ARow2);
    std::vector<int> perm;
    perm.push_back(last);
    for (int r = first + 1; r < last; ++r)
        perm.push_back(r);
    perm.push_back(first);
    d->ApplyRowOrder(perm, first);
}

// The current row and the top row around a sort of the normal rows; the footer rows stay last.
void TVxStringGridPrivate::SortFrame(const std::function<void()>& Body)
{
    Order.FSortRowXRef->EnsureCount(q->RowCount());
    const int top = q->TopRow();
    const int before = q->Row();
    const bool follow = q->Navigation().MoveRowOnSort();
    Order.FSortRow = before;
    Order.FSortDir = Order.FSortSettings->Direction() == TSortDirection::sdDescending ? -1 : 1;
    struct Restore {
        TVxStringGrid& G;
        int Top;
        ~Restore()
        {
            if (G.Navigation().KeepScrollOnSort() && G.TopRow() != Top)
                G.SetTopRow(Top);
            G.UpdateFooter();
            G.Invalidate();
        }
    } restore{*q, top};
    Body();
    if (follow && Order.FSortRow != q->Row())
        q->SetRow(Order.FSortRow);
    if (!follow && q->OnRowUpdate)
        q->OnRowUpdate(q, before, q->Row());
}

void TVxStringGrid::QSort()
{
    if (d->Order.FSortSettings->Column() < 0)
        return;
    d->Order.FHiddenSortColumn = -1;   // a new sort: the column remembered while hidden is no longer the one
    SortIndexes().Clear();
    d->SortNormalRows(false);
}

void TVxStringGrid::QSortIndexed()
{
    d->Order.FSortRowXRef->EnsureCount(RowCount());
    if (SortIndexes().Count() == 0)
        throw EVxGridError("No indexes specified for indexed sort");
    d->SortNormalRows(true);
}

// Whatever road asked for the sort, a grouped grid sorts inside its groups: a header row sorted among the records
// would take other records into its group. Grouping sorts before it makes its nodes.
void TVxStringGridPrivate::SortNormalRows(bool Indexed)
{
    if (Settings.GroupColumn != -1 && q->HasNodes() && !Order.FSortForGroup) {
        q->SortGroups(Indexed);
        return;
    }
    SortFrame([this, Indexed] {
        SortRowRange(Indexed, Order.FSortSettings->Column(), q->FixedRows(), q->RowCount() - q->FixedFooters() - 1);
    });
}

// Each deepest open node's shown rows sort among themselves; the whole order is applied once, so the rows are
// laid out once however many groups there are.
void TVxStringGrid::SortGroups(bool Indexed)
{
    if (!Indexed && d->Order.FSortSettings->Column() < 0)
        return;
    if (!Indexed)
        d->Order.FHiddenSortColumn = -1;   // a new sort, as QSort's: the column remembered while hidden is not the one
    d->SortFrame([this, Indexed] {
        const int first = FixedRows();
        const int last = RowCount() - FixedFooters() - 1;
        if (last <= first)
            return;
        const TGridNodes& nodes = d->NodesInStep();
        const auto realOf = [this](int r) { return d->RealOf(TShownRow(r)).Value(); };
        int deepest = 0;
        for (int r = first; r <= last; ++r)
            if (nodes.IsNode(realOf(r)))
                deepest = std::max(deepest, nodes.RowLevel(realOf(r)));
        TRowSorter sorter(*d->Order.FSortHost, *d->Order.FSortSettings);
        std::vector<int> perm(std::size_t(last - first + 1));
        std::iota(perm.begin(), perm.end(), first);
        for (int r = first; r <= last; ++r) {
            const int real = realOf(r);
            if (!nodes.IsNode(real) || nodes.RowLevel(real) != deepest || nodes.GetNodeState(real))
                continue;
            const int span = nodes.GetNodeSpan(real);
            if (span <= 2)
                continue;
            // The span counts hidden rows: the node's own shown rows end where its real rows do, and never reach
            // the next header or summary row.
            const int realEnd = real + span;
            int end = r + 1;
            while (end <= last && realOf(end) < realEnd && !nodes.IsNode(realOf(end)) && !nodes.IsSummary(realOf(end)))
                ++end;
            const std::vector<int> part = d->SortedRange(sorter, Indexed, d->Order.FSortSettings->Column(), r + 1, end - 1);
            std::copy(part.begin(), part.end(), perm.begin() + (r + 1 - first));
            r = end - 1;
        }
        d->Order.FCompares += sorter.Compares();
        d->ApplyRowOrder(perm, first);
    });
}

void TVxStringGrid::Sort(int Column, TSortDirection Direction)
{
    d->Order.FSortSettings->SetColumn(Column);
    d->Order.FSortSettings->SetDirection(Direction);
    QSort();
}

void TVxStringGrid::SortByColumn(int Col)
{
    if (RowCount() <= 1)
        return;
    d->Order.FSortSettings->SetColumn(Col);
    QSort();
}

void TVxStringGrid::QuickSort(int Col, int Left, int Right) { d->SortRowRange(false, Col, Left, Right); }

void TVxStringGrid::QuickSortIndexed(int Left, int Right) { d->SortRowRange(true, -1, Left, Right); }

void TVxStringGrid::QUnSort()
{
    d->Order.FSortRowXRef->EnsureCount(RowCount());
    d->ApplyRowOrder(d->Order.FSortRowXRef->UnSortPermutation(), 0);
    Invalidate();
}

bool TVxStringGrid::IsSortIndicatorRow(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const int row = ARow + std::max(0, CellSpan(base.X, base.Y).Y);
    return row == SortSettings().Row() && SortSettings().Show() && RowCount() > FixedRows() + 1;
}
