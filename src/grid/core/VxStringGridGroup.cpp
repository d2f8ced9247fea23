// Nodes and grouping of the string grid: the outline is kept by TGridNodes, the group and ungroup plans come from
// PlanGroup and PlanUnGroup, and the grid lays its rows out as the plans say, each row written once.
#include "grid/core/FloatingFooter.h"
#include "grid/model/GridCalc.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/core/GridSettings.h"
#include "grid/core/RowSorter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/UndoRedo.h"

void TVxStringGrid::Group(int Colindex)
{
    if (Colindex < FixedCols() || Colindex >= AllColCount())
        return;
    if (d->Settings.GroupColumn != -1)
        UnGroup();
    if (TotalRowCount() <= d->GivenFixedRows())
        return;
    d->Settings.GroupColumn = Colindex;
    d->Order.FGroupWidth = AllColWidths(Colindex);
    d->Order.FGroupCaption = d->GivenFixedRows() > 0 ? GetGridCell(Colindex, 0) : QString();
    d->Order.FGroupFooter = FixedFooters() > 0 ? GetGridCell(Colindex, RowCount() - 1) : QString();
    // A range over the grouped column cannot stay when the column goes, and the rows part: ranges over several
    // normal rows are split, as are the ones that cross the column on one row.
    d->SplitRangesCutBy(TColChange::Remove(TRealCol(Colindex), 1));
    // Hidden rows are grouped with the others, each under its own value, and stay hidden.
    d->RelayoutWithHiddenRows([this, Colindex] {
        d->SplitRangesCutBy(true, d->KeepsFixedRowRanges());
        return d->GroupRows(Colindex);
    });
    if (Col() < 0 || Col() >= ColCount() || Row() < 0 || Row() >= RowCount())
        FocusCell(FixedCols(), FixedRows(), true);
    if (RowCount() > FixedRows())
        SetRow(FixedRows());
    Invalidate();
}

// The toolkit lowers the fixed count while no normal row shows: the header rows given stay header rows.
int TVxStringGridPrivate::GivenFixedRows() const
{
    return std::max(q->FixedRows(), Shared.FFixedRowsGiven);
}

// Only the ranges within the fixed rows, or on one row, stay when the normal rows are laid out anew.
std::function<bool(int, int)> TVxStringGridPrivate::KeepsFixedRowRanges() const
{
    return [fixed = q->FixedRows()](int First, int Last) { return First == Last || Last < fixed; };
}

// Every row shown: sorted when the grouping asks for it, laid out as the plan says, the grouped column taken out.
std::vector<int> TVxStringGridPrivate::GroupRows(int Colindex)
{
    // The cross-reference tells where each row stood before the sort.
    Order.FSortRowXRef->Init(q->RowCount());
    if (Order.FSortSettings->AutoSortForGrouping()) {
        Order.FSortSettings->SetColumn(ShownOf(TRealCol(Colindex)).Value());
        Order.FSortForGroup = true;
        q->QSort();
        Order.FSortForGroup = false;
    }
    const bool rowsMoved = !Order.FSortSettings->SingleColumn();

    const int first = q->FixedRows();
    const int end = q->RowCount() - q->FixedFooters();
    std::vector<QString> values;
    for (int r = first; r < end; ++r)
        values.push_back(q->GetGridCell(Colindex, r));
    const std::vector<TGroupRow> plan = PlanGroup(values, Order.FGrouping->Summary());

    // The new layout in real rows (every row shows meanwhile): the data rows from their places after the sort, the
    // header and summary rows new, the footer rows after them.
    const int footers = q->RowCount() - end;
    std::vector<int> fromSorted(std::size_t(end + footers));
    for (int r = 0; r < first; ++r)
        fromSorted[std::size_t(r)] = r;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (plan[i].Kind == TGroupRowKind::grData)
            fromSorted[std::size_t(first + plan[i].Source)] = first + int(i);
    for (int k = 0; k < footers; ++k)
        fromSorted[std::size_t(end + k)] = first + int(plan.size()) + k;
    ApplyRowChange(TRowChange::Map(fromSorted, int(plan.size()) - (end - first)));
    const int textCol = GroupTextColumn(Colindex);
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (plan[i].Kind == TGroupRowKind::grHeader)
            q->SetGridCell(textCol, first + int(i), plan[i].Value);

    *Order.FNodes = TGridNodes(q->TotalRowCount());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].Kind == TGroupRowKind::grSummary)
            Order.FNodes->MarkSummaryRow(first + int(i));
        if (plan[i].Kind != TGroupRowKind::grData)
            Order.FNodes->MarkGroupRow(first + int(i), plan[i].Kind == TGroupRowKind::grHeader);
        if (plan[i].Span > 0)
            Order.FNodes->AddNode(first + int(i), plan[i].Span, first + int(i));
    }
    // The edits made in the grouped column wait for it to come back.
    if (ZIveDoziVadeZizi* undo = q->UndoRedo())
        undo->ColParked(Colindex);
    q->RemoveCols(Colindex, 1);
    ColorGroupRows(first, plan);

    // Where each row went from its place before the sort.
    if (!rowsMoved)
        return fromSorted;
    std::vector<int> to(fromSorted.size());
    for (int r = 0; r < int(to.size()); ++r)
        to[std::size_t(Order.FSortRowXRef->Items(r))] = fromSorted[std::size_t(r)];
    return to;
}

// Header and summary rows get the grouping's colours, each only when set: as a row, or with merging as the one
// cell that spans the row from column 1.
void TVxStringGridPrivate::ColorGroupRows(int First, const std::vector<TGroupRow>& Plan)
{
    const TGrouping& gr = *Order.FGrouping;
    const bool mergeSummary = gr.MergeSummary() && gr.Summary();
    const auto paint = [this](int r, bool merge, TColor color, TColor colorTo, TColor textColor) {
        if (merge) {
            q->MergeCells(1, r, q->ColCount() - 1, 1);
            TCellProperties* p = q->GetCellProperties(1, r);
            if (color != clNone)
                p->SetBrushColor(color);
            if (colorTo != clNone)
                p->SetBrushColorTo(colorTo);
            if (textColor != clNone)
                p->SetFontColor(textColor);
            return;
        }
        if (color != clNone)
            q->SetRowColor(r, color);
        if (colorTo != clNone)
            q->SetRowColorTo(r, colorTo);
        if (textColor != clNone)
            q->SetRowFontColor(r, textColor);
    };
    for (std::size_t i = 0; i < Plan.size(); ++i) {
        const int r = First + int(i);
        if (Plan[i].Kind == TGroupRowKind::grHeader)
            paint(r, gr.MergeHeader(), gr.HeaderColor(), gr.HeaderColorTo(), gr.HeaderTextColor());
        else if (Plan[i].Kind == TGroupRowKind::grSummary)
            paint(r, mergeSummary, gr.SummaryColor(), gr.SummaryColorTo(), gr.SummaryTextColor());
    }
}

// Each sub-grouping is undone first, the last one first, while the columns stand where it found them.
void TVxStringGrid::UnGroup()
{
    while (!d->Order.FSubGroups.empty())
        SubUnGroup(d->Order.FSubGroups.back());
    if (d->Settings.GroupColumn <= 0)
        return;
    ExpandAll();
    // Rows hidden otherwise get their grouped column back as well, and stay hidden.
    d->RelayoutWithHiddenRows([this] {
        d->SplitRangesCutBy(true, d->KeepsFixedRowRanges());
        return d->UnGroupRows();
    });
    const int groupCol = d->Settings.GroupColumn;
    if (d->GivenFixedRows() > 0)
        SetGridCell(groupCol, 0, d->Order.FGroupCaption);
    if (FixedFooters() > 0)
        SetGridCell(groupCol, RowCount() - 1, d->Order.FGroupFooter);
    d->Settings.GroupColumn = -1;
    Invalidate();
}

// Every row shown and expanded: the grouped column comes back, the header and summary rows go.
std::vector<int> TVxStringGridPrivate::UnGroupRows()
{
    TGridNodes& nodes = NodesInStep();
    const int first = q->FixedRows();
    const int end = q->RowCount() - q->FixedFooters();
    // The header texts stand in column 1 while the grouped column is out.
    const TUnGroupPlan plan = PlanUnGroup(nodes, first, end, [this](int r) { return q->GetGridCell(1, r); });

    const int groupCol = Settings.GroupColumn;
    q->InsertCols(groupCol, 1);
    q->SetAllColWidths(groupCol, Order.FGroupWidth);
    if (ZIveDoziVadeZizi* undo = q->UndoRedo())
        undo->ColBack(groupCol);

    // The header and summary rows go; the rows that stay get the grouped column's text back.
    const int oldCount = q->RowCount();
    std::vector<int> to(std::size_t(oldCount), -1);
    std::size_t removeAt = 0;
    for (int r = 0; r < oldCount; ++r) {
        if (r >= first && removeAt < plan.Remove.size() && plan.Remove[removeAt] == r) {
            ++removeAt;
            q->FreeCellObjects(0, r, q->AllColCount() - 1, r);
            continue;
        }
        to[std::size_t(r)] = r - int(removeAt);
    }
    ApplyRowChange(TRowChange::Map(to));
    *Order.FNodes = TGridNodes();
    for (std::size_t i = 0; i < plan.Values.size() && first + int(i) < q->RowCount(); ++i)
        q->SetGridCell(groupCol, first + int(i), plan.Values[i]);
    return to;
}

void TVxStringGrid::GroupCalc(int Colindex, int method)
{
    // Over real rows: a contracted group's rows are hidden and the groups below it keep their real places.
    TGridNodes& nodes = d->NodesInStep();
    const auto results =
        ::GroupCalc(nodes, RealOf(TShownRow(FixedRows())).Value(), TotalRowCount(), Colindex, method,
                    d->Order.FGrouping->Summary(),
                    d->CalcSource(true), [&](int from, int to) {
                        return DoGroupCalc(Colindex, ShownOf(TRealRow(from)).Value(), ShownOf(TRealRow(to)).Value());
                    });
    for (const TGroupCalcResult& res : results)
        if (!IsHiddenRow(res.Row))
            d->WriteCalcValue(Colindex, ShownOf(TRealRow(res.Row)).Value(), res.Value, res.IsInteger);
}

// A group calculation; a shown footer calculates the column the same way.
static void GroupCalcWithFooter(TVxStringGrid& G, int Colindex, int method, TColumnCalcType Kind)
{
    G.GroupCalc(Colindex, method);
    if (G.FloatingFooter().Visible())
        G.SetColumnCalc(Colindex, Kind);
}

void TVxStringGrid::GroupSum(int Colindex) { GroupCalcWithFooter(*this, Colindex, 1, TColumnCalcType::acSUM); }
void TVxStringGrid::GroupAvg(int Colindex) { GroupCalcWithFooter(*this, Colindex, 2, TColumnCalcType::acAVG); }
void TVxStringGrid::GroupMin(int Colindex) { GroupCalcWithFooter(*this, Colindex, 3, TColumnCalcType::acMIN); }
void TVxStringGrid::GroupMax(int Colindex) { GroupCalcWithFooter(*this, Colindex, 4, TColumnCalcType::acMAX); }
void TVxStringGrid::GroupCount(int Colindex) { GroupCalcWithFooter(*this, Colindex, 5, TColumnCalcType::acCOUNT); }

// Inside the groups, a sub-header child row before every run of equal values of Colindex; the run's cells of
// Colindex are emptied, their value stands in the sub-header's next column. Rows are display rows here. The
// grouped column stays remembered: UnGroup undoes the sub-grouping, then brings that column back.
void TVxStringGrid::SubGroup(int Colindex)
{
    if (Colindex < FixedCols())
        return;
    BeginUpdate();
    struct End {
        TVxStringGrid& G;
        ~End() { G.EndUpdate(); }
    } end{*this};
    d->Order.FSubGroups.push_back(Colindex);

    const int textCol = Colindex + 1;
    const auto plain = [this](int r) { return !IsNode(r) && !IsSummary(r); };
    const auto makeNode = [this, Colindex](int h, int span) {
        const int real = RealOf(TShownRow(h)).Value();
        AddNode(real, span);
        d->NodesInStep().SetNodeValue(real, Colindex);
    };
    const auto subHeader = [this, textCol](int r, const QString& v) {
        InsertChildRow(RealOf(TShownRow(r)).Value(), 0);
        SetCells(textCol, r, v);
    };
    QString prev = NoGroupValue();
    int h = -1;
    int r = FixedRows() + 1;
    while (r < RowCount() - FixedFooters()) {
        const QString v = Cells(Colindex, r);
        if (v != prev || !plain(r)) {
            if (h != -1 && plain(h))
                makeNode(h, r - h);
            if (plain(r))
                subHeader(r, v);
            h = r;
            ++r;
        }
        if (r < RowCount() && plain(r - 1)) {
            prev = Cells(Colindex, r);
            SetCells(Colindex, r, QString());
            ++r;
        } else {
            prev = NoGroupValue();
        }
    }
    if (h != -1 && IsSummary(h))
        return;
    if (h == -1) {
        subHeader(r, Cells(Colindex, r + 1));
        makeNode(r, 2);
        SetCells(Colindex, r + 1, QString());
        ++r;
    } else {
        makeNode(h, r - h);
    }
    if (r <= RowCount() - 1 && plain(r - 1)) {
        SetCells(Colindex, r, QString());
        ++r;
    }
    if (d->Order.FGrouping->Summary()) {
        InsertRows(r, 1, true);
        MarkSummaryRow(RealOf(TShownRow(r)).Value());
    }
    SetRow(std::min(FixedRows(), RowCount() - 1));
}

void TVxStringGrid::SubUnGroup(int Colindex)
{
    if (const auto it = std::find(d->Order.FSubGroups.rbegin(), d->Order.FSubGroups.rend(), Colindex);
        it != d->Order.FSubGroups.rend())
        d->Order.FSubGroups.erase(std::next(it).base());
    ExpandAll();
    QString v;
    for (int r = FixedRows(); r <= RowCount() - 1 - FixedFooters();) {
        if (!IsNode(r)) {
            SetCells(Colindex, r, v);
            ++r;
        } else if (d->NodesInStep().GetNodeValue(RealOf(TShownRow(r)).Value()) == Colindex) {
            v = Cells(Colindex + 1, r);
            const int real = RealOf(TShownRow(r)).Value();
            RemoveNode(real);
            RemoveChildRow(real);
        } else {
            ++r;
        }
    }
}
