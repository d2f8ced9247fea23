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
#include <algorithm>
#include <map>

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

    // The footer's door: the header and summary rows came as records and count otherwise once marked.
    std::vector<int> marked;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (plan[i].Kind != TGroupRowKind::grData)
            marked.push_back(first + int(i));
    {
        const TFooterStepScope step(*this);
        FooterRows(marked, true);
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
        FooterRows(marked, false);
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
    // The cursor stays on its record; off a header or summary row that goes, on the record before it.
    std::vector<int> cursor{Row() >= FixedRows() && Row() < RowCount() ? RealOf(TShownRow(Row())).Value() : -1};
    for (int r = Row() - 1; cursor[0] >= 0 && (IsNode(Row()) || IsSummary(Row())) && r >= FixedRows(); --r)
        if (!IsNode(r) && !IsSummary(r)) {
            cursor[0] = RealOf(TShownRow(r)).Value();
            break;
        }
    d->Order.FRowTracks.push_back(&cursor);
    struct TUntrack {
        std::vector<std::vector<int>*>& Tracks;
        ~TUntrack() { Tracks.pop_back(); }
    } untrack{d->Order.FRowTracks};
    // Rows hidden otherwise get their grouped column back as well, and stay hidden.
    d->RelayoutWithHiddenRows([this] {
        d->SplitRangesCutBy(true, d->KeepsFixedRowRanges());
        return d->UnGroupRows();
    });
    const int records = RowCount() - FixedFooters();
    int at = cursor[0] >= 0 && !IsHiddenRow(cursor[0]) ? ShownOf(TRealRow(cursor[0])).Value() : Row();
    at = std::min(at, records - 1);
    if (at >= FixedRows() && at != Row())
        SetRow(at);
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
    // Each group's value is its label cell's text, typed or written by the program; while a group calculation's
    // result stands there, the value its node keeps.
    const int textCol = Order.FGroupTextCol;
    const TUnGroupPlan plan = PlanUnGroup(nodes, first, end, [this, &nodes, textCol](int r) {
        if (textCol < 0)
            return nodes.GetNodeText(r);
        const QString label = q->GetGridCell(textCol, r);
        const QString calc = nodes.GetNodeCalcText(r);
        return nodes.IsNode(r) && !calc.isNull() && label == calc ? nodes.GetNodeText(r) : label;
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
    // The footer's door: rows that keep a mark (a node of the program's own) count as records once it goes.
    const std::vector<int> marked = NodeAndSummaryRows();
    {
        const TFooterStepScope step(*this);
        FooterRows(marked, true);
        *Order.FNodes = TGridNodes();
        FooterRows(marked, false);
    }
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
    // A hidden header or summary row takes its value too, and shows it when it shows again.
    for (const TGroupCalcResult& res : results) {
        QString s;
        if (IsHiddenRow(res.Row)) {
            s = d->CalcValueText(res.Value, res.IsInteger);
            SetAllCells(Colindex, res.Row, s);   // a real column already
        } else {
            s = d->WriteCalcValue(Colindex, ShownOf(TRealRow(res.Row)).Value(), res.Value, res.IsInteger);
        }
        if (Colindex == d->Order.FGroupTextCol)
            nodes.SetNodeCalcText(res.Row, s);
    }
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
    // Closed again together: a pass each closed up the whole grid after its rows.
    std::vector<int> again;
    for (int r : closed)
        if (r < int(to.size()) && to[std::size_t(r)] >= 0)
            again.push_back(to[std::size_t(r)]);
    if (!again.empty()) {
        std::sort(again.begin(), again.end());
        HideInplaceEdit();
        d->ApplyNodeChange(d->NodesInStep().ContractNodes(again));
        CalcFooter(-1);
    }
    SetRow(std::min(FixedRows(), RowCount() - 1));
}

namespace {

// The nodes that cover the rows of a walk from the top, innermost last: a node joins at its row and leaves once
// the walk reaches its end.
class TCoveringNodes {
public:
    explicit TCoveringNodes(const TGridNodes& Nodes) : FNodes(Nodes) {}
    void PassTo(int Row)
    {
        while (!FOpen.empty() && FOpen.back().second <= Row)
            FOpen.pop_back();
    }
    // A node covers the rows of its span as GetParentRow counts it: none past its own row without a span.
    void Add(int Row) { FOpen.emplace_back(Row, Row + std::max(FNodes.GetNodeSpan(Row), 1)); }
    // What a child row inserted or removed here changes, as GetParentRow walks it: the innermost node, then each
    // node around it of a lower level, until level 1.
    std::vector<int> ParentChain() const
    {
        std::vector<int> chain;
        for (auto it = FOpen.rbegin(); it != FOpen.rend(); ++it) {
            const int level = FNodes.RowLevel(it->first);
            if (!chain.empty() && (FNodes.RowLevel(chain.back()) <= 1 || level >= FNodes.RowLevel(chain.back())))
                continue;
            chain.push_back(it->first);
        }
        return chain;
    }

private:
    const TGridNodes& FNodes;
    std::vector<std::pair<int, int>> FOpen;   // row, end
};

} // namespace

// Rows are display rows here, every one shown, so they are the real rows too. One pass plans the layout: a
// sub-header child row before every run of equal values of Colindex inside the groups, the run's cells of Colindex
// emptied; one change inserts every new row, and each node around them grows by the rows it gained.
void TVxStringGridPrivate::SubGroupRows(int Colindex)
{
    const int textCol = Order.FSubGroups.back().TextCol;
    TGridNodes& nodes = NodesInStep();
    const int count = q->RowCount();
    const auto plainRow = [&nodes](int r) { return !nodes.IsNode(r) && !nodes.IsSummary(r); };
    constexpr int kNewRow = -1;
    struct TNewNode {
        int At, Span;
        QString Text;
    };
    std::vector<int> out;            // the new layout: an old row, or a new one
    std::vector<int> headerBefore;   // each sub-header row: the old row it goes before
    std::vector<QString> headerText;
    std::vector<TNewNode> made;
    std::vector<int> emptied;        // old rows
    const auto plainAt = [&](int k) { return out[std::size_t(k)] < 0 || plainRow(out[std::size_t(k)]); };
    const auto subHeader = [&](const QString& v, int Before) {
        out.push_back(kNewRow);
        headerBefore.push_back(Before);
        headerText.push_back(v);
    };
    const auto makeNode = [&](int h) {
        made.push_back({h, int(out.size()) - h, headerText.empty() ? QString() : headerText.back()});
    };
    int i = std::min(q->FixedRows() + 1, count);   // the next old row
    for (int r = 0; r < i; ++r)
        out.push_back(r);
    const int last = count - q->FixedFooters();
    QString prev = NoGroupValue();
    int h = -1;
    while (i < last) {
        if (const QString v = q->GetGridCell(Colindex, i); v != prev || !plainRow(i)) {
            if (h != -1 && plainAt(h))
                makeNode(h);
            if (plainRow(i))
                subHeader(v, i);
            else
                out.push_back(i++);
            h = int(out.size()) - 1;
        }
        if (i < count && plainAt(int(out.size()) - 1)) {
            prev = q->GetGridCell(Colindex, i);
            emptied.push_back(i);
            out.push_back(i++);
        } else {
            prev = NoGroupValue();
        }
    }
    bool summary = false;
    if (h == -1 || out[std::size_t(h)] < 0 || !nodes.IsSummary(out[std::size_t(h)])) {
        if (h == -1) {
            subHeader(q->GetGridCell(Colindex, i + 1), i);
            h = int(out.size()) - 1;
            made.push_back({h, 2, headerText.back()});
            if (i < count)
                emptied.push_back(i);
        } else {
            makeNode(h);
        }
        if (i < count && plainAt(int(out.size()) - 1)) {
            emptied.push_back(i);
            out.push_back(i++);
        }
        // A row of the grouping's: UnGroup takes it away with the others.
        summary = Order.FGrouping->Summary();
        if (summary)
            out.push_back(kNewRow);
    }
    while (i < count)
        out.push_back(i++);

    // What each sub-header row changes in the outline around it, read on the outline as it stands.
    std::map<int, int> grows, subNodes;   // old node rows
    std::vector<int> levels;              // of each sub-header row: its parent's
    TCoveringNodes open(nodes);
    for (int r = 0, k = 0; k < int(headerBefore.size()); ++r) {
        open.PassTo(r);
        for (; k < int(headerBefore.size()) && headerBefore[std::size_t(k)] == r; ++k) {
            const std::vector<int> chain = open.ParentChain();
            levels.push_back(chain.empty() ? 0 : nodes.RowLevel(chain.front()));
            for (int n : chain) {
                ++grows[n];
                ++subNodes[chain.front()];
            }
        }
        if (r < count && nodes.IsNode(r))
            open.Add(r);
    }

    std::vector<int> to(static_cast<std::size_t>(count), -1);
    std::vector<int> newRows;
    for (int k = 0; k < int(out.size()); ++k)
        if (out[std::size_t(k)] >= 0)
            to[std::size_t(out[std::size_t(k)])] = k;
        else
            newRows.push_back(k);
    ApplyRowChange(TRowChange::Map(to, int(newRows.size())));
    // The outline's own headers span the new rows already; a node of the user's keeps the span it was given.
    TGridNodes& after = NodesInStep();
    for (const auto& [n, by] : grows)
        if (!after.IsOutlineHeader(to[std::size_t(n)]))
            after.UpdateNodeSpan(to[std::size_t(n)], by);
    for (const auto& [n, by] : subNodes)
        after.UpdateSubNodeCount(to[std::size_t(n)], by);
    for (int k = 0; k < int(headerText.size()); ++k) {
        const int row = newRows[std::size_t(k)];
        after.SetRowLevel(row, levels[std::size_t(k)]);
        if (textCol >= 0)
            q->SetCells(textCol, row, headerText[std::size_t(k)]);
    }
    // The records' own cells, not what a merged range shows there: each value goes back where it came from.
    for (int r : emptied)
        q->SetGridCell(Colindex, to[std::size_t(r)], QString());
    for (const TNewNode& node : made) {
        q->AddNode(node.At, node.Span);
        TGridNodes& nodes = NodesInStep();
        nodes.SetNodeValue(node.At, Colindex);
        nodes.SetNodeText(node.At, node.Text);
        nodes.SetNodeDepth(node.At, nodes.RowLevel(node.At));
    }
    if (summary) {
        q->MarkSummaryRow(newRows.back());
        NodesInStep().MarkGroupRow(newRows.back(), false);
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

// Every row shown and expanded: the sub-header rows go in one change, each one's value back into the rows below
// it, and each node around them shrinks by the rows it lost. A sub-grouping whose column was removed takes only
// its rows away.
void TVxStringGridPrivate::UndoSubGroup(const TGridOrderState::TSubGroup& Sub)
{
    q->ExpandAll();
    WithHiddenRowsShown([this, Sub] {
        TGridNodes& nodes = NodesInStep();
        std::vector<int> gone;
        std::map<int, int> shrinks;   // node rows
        TCoveringNodes open(nodes);
        QString v;
        int end = -1;   // the rows of the sub-header met last end here
        bool inGroup = false, lent = false;   // lent: v's sub-header stands outside every group
        for (int r = q->FixedRows(); r <= q->RowCount() - 1 - q->FixedFooters(); ++r) {
            open.PassTo(r);
            // A record with no sub-header above it in its group takes no other group's value; a sub-header that
            // stands outside every group lends its value to the group below it only.
            if (nodes.IsGroupRow(r)) {
                if (!(nodes.IsGroupHeader(r) && lent))
                    v.clear(), end = -1;
                lent = false;
                inGroup = nodes.IsGroupHeader(r);
            }
            const bool node = nodes.IsNode(r);
            // A node the user made on a row of the sub-group afterwards holds no value of its own either.
            const bool userNode = node && nodes.GetNodeValue(r) == -1 && !nodes.IsGroupRow(r);
            if (!node || (userNode && r < end)) {
                if (Sub.Col >= 0)
                    q->SetGridCell(Sub.Col, r, v);   // the record's own cell, as SubGroup emptied it
            } else if (nodes.GetNodeValue(r) == Sub.Col) {
                v = nodes.GetNodeText(r);   // whatever a group calculation wrote over its label since
                end = nodes.NodeEnd(r);
                lent = !inGroup;
                ApplyNodeChange(nodes.RemoveNode(r));
                for (int n : open.ParentChain())
                    ++shrinks[n];
                gone.push_back(r);
                continue;
            }
            if (node)
                open.Add(r);
        }
        // A node keeps at least its own row.
        for (const auto& [n, by] : shrinks) {
            const int less = std::min(by, std::max(nodes.GetNodeSpan(n) - 1, 0));
            nodes.UpdateNodeSpan(n, -less);
            nodes.UpdateSubNodeCount(n, -less);
        }
        RemoveShownRowList(gone);
    });
}
