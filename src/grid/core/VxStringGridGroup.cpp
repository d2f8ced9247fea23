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
        if (plan[i].Span > 0) {
            Order.FNodes->AddNode(first + int(i), plan[i].Span, first + int(i));
            Order.FNodes->SetNodeText(first + int(i), plan[i].Value);
        }
    }
    // The edits made in the grouped column wait for it to come back.
    if (ZIveDoziVadeZizi* undo = q->UndoRedo())
        undo->ColParked(Colindex);
    q->RemoveCols(Colindex, 1);
    Order.FGroupTextCol = 1;   // where the header texts stand with the grouped column out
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
    while (!d->Order.FSubGroups.empty()) {
        const TGridOrderState::TSubGroup sub = d->Order.FSubGroups.back();
        d->Order.FSubGroups.pop_back();
        d->UndoSubGroup(sub);
    }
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
    d->Order.FGroupTextCol = -1;
    Invalidate();
}

// Every row shown and expanded: the grouped column comes back, the header and summary rows go.
std::vector<int> TVxStringGridPrivate::UnGroupRows()
{
    TGridNodes& nodes = NodesInStep();
    const int first = q->FixedRows();
    const int end = q->RowCount() - q->FixedFooters();
    // The header texts stand in their column, wherever column changes took it; the nodes keep them as well.
    const int textCol = Order.FGroupTextCol;
    const TUnGroupPlan plan = PlanUnGroup(nodes, first, end, [this, &nodes, textCol](int r) {
        return textCol >= 0 ? q->GetGridCell(textCol, r) : nodes.GetNodeText(r);
    });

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
// Colindex are emptied, their value stands in the sub-header's next column. The grouped column stays remembered:
// UnGroup undoes the sub-grouping, then brings that column back. Hidden rows and the rows of closed groups are
// sub-grouped with the others and stay hidden, their groups closed.
void TVxStringGrid::SubGroup(int Colindex)
{
    // Only a grouped grid with a row to group is sub-grouped; a column sub-grouped already has no values left to
    // group by.
    const auto& subs = d->Order.FSubGroups;
    if (d->Settings.GroupColumn == -1 || RowCount() <= FixedRows() || Colindex < FixedCols() ||
        Colindex >= AllColCount() ||
        std::any_of(subs.begin(), subs.end(), [Colindex](const auto& s) { return s.Col == Colindex; }))
        return;
    BeginUpdate();
    struct End {
        TVxStringGrid& G;
        ~End() { G.EndUpdate(); }
    } end{*this};
    // The last column has no next one for the sub-header texts: they stand in the column itself, which the
    // sub-header rows leave empty otherwise.
    d->Order.FSubGroups.push_back({Colindex, Colindex + 1 < AllColCount() ? Colindex + 1 : Colindex});
    std::vector<int> closed;
    const TGridNodes& nodes = d->NodesInStep();
    for (int r : nodes.NodeRows())
        if (nodes.GetNodeState(r))
            closed.push_back(r);
    ExpandAll();
    const std::vector<int> to = d->WithHiddenRowsShown([this, Colindex] { d->SubGroupRows(Colindex); });
    for (int r : closed)
        if (r < int(to.size()) && to[std::size_t(r)] >= 0)
            ContractNode(to[std::size_t(r)]);
    SetRow(std::min(FixedRows(), RowCount() - 1));
}

// Rows are display rows here, every one shown.
void TVxStringGridPrivate::SubGroupRows(int Colindex)
{
    const int textCol = Order.FSubGroups.back().TextCol;
    const auto plain = [this](int r) { return !q->IsNode(r) && !q->IsSummary(r); };
    QString headerText;   // of the sub-header row inserted last
    const auto makeNode = [this, Colindex, &headerText](int h, int span) {
        const int real = RealOf(TShownRow(h)).Value();
        q->AddNode(real, span);
        NodesInStep().SetNodeValue(real, Colindex);
        NodesInStep().SetNodeText(real, headerText);
    };
    const auto subHeader = [this, textCol, &headerText](int r, const QString& v) {
        q->InsertChildRow(RealOf(TShownRow(r)).Value(), 0);
        if (textCol >= 0)
            q->SetCells(textCol, r, v);
        headerText = v;
    };
    // The records' own cells, not what a merged range shows there: each value goes back where it came from.
    const auto empty = [this, Colindex](int r) { q->SetGridCell(Colindex, r, QString()); };
    QString prev = NoGroupValue();
    int h = -1;
    int r = q->FixedRows() + 1;
    while (r < q->RowCount() - q->FixedFooters()) {
        const QString v = q->GetGridCell(Colindex, r);
        if (v != prev || !plain(r)) {
            if (h != -1 && plain(h))
                makeNode(h, r - h);
            if (plain(r))
                subHeader(r, v);
            h = r;
            ++r;
        }
        if (r < q->RowCount() && plain(r - 1)) {
            prev = q->GetGridCell(Colindex, r);
            empty(r);
            ++r;
        } else {
            prev = NoGroupValue();
        }
    }
    if (h != -1 && q->IsSummary(h))
        return;
    if (h == -1) {
        subHeader(r, q->GetGridCell(Colindex, r + 1));
        makeNode(r, 2);
        empty(r + 1);
        ++r;
    } else {
        makeNode(h, r - h);
    }
    if (r <= q->RowCount() - 1 && plain(r - 1)) {
        empty(r);
        ++r;
    }
    // A row of the grouping's: UnGroup takes it away with the others.
    if (Order.FGrouping->Summary()) {
        q->InsertRows(r, 1, true);
        const int real = RealOf(TShownRow(r)).Value();
        q->MarkSummaryRow(real);
        NodesInStep().MarkGroupRow(real, false);
    }
}

// A column that is not sub-grouped is left alone: its cells would all be overwritten.
void TVxStringGrid::SubUnGroup(int Colindex)
{
    std::vector<TGridOrderState::TSubGroup>& subs = d->Order.FSubGroups;
    const auto it = std::find_if(subs.rbegin(), subs.rend(), [Colindex](const auto& s) { return s.Col == Colindex; });
    if (it == subs.rend())
        return;
    const TGridOrderState::TSubGroup sub = *it;
    subs.erase(std::next(it).base());
    d->UndoSubGroup(sub);
}

// Every row shown and expanded: the sub-header rows go, each one's value back into the rows below it. A
// sub-grouping whose column was removed takes only its rows away.
void TVxStringGridPrivate::UndoSubGroup(const TGridOrderState::TSubGroup& Sub)
{
    q->ExpandAll();
    WithHiddenRowsShown([this, Sub] {
        QString v;
        int end = -1;   // the rows of the sub-header met last end here
        for (int r = q->FixedRows(); r <= q->RowCount() - 1 - q->FixedFooters();) {
            const int real = RealOf(TShownRow(r)).Value();
            const TGridNodes& nodes = NodesInStep();
            // A node the user made on a row of the sub-group afterwards holds no value of its own either.
            const bool userNode = q->IsNode(r) && nodes.GetNodeValue(real) == -1 && !nodes.IsGroupRow(real);
            if (!q->IsNode(r) || (userNode && real < end)) {
                if (Sub.Col >= 0)
                    q->SetGridCell(Sub.Col, r, v);   // the record's own cell, as SubGroup emptied it
                ++r;
            } else if (nodes.GetNodeValue(real) == Sub.Col) {
                v = Sub.TextCol >= 0 ? q->Cells(Sub.TextCol, r) : nodes.GetNodeText(real);
                end = nodes.NodeEnd(real) - 1;
                q->RemoveNode(real);
                q->RemoveChildRow(real);
            } else {
                ++r;
            }
        }
    });
}
