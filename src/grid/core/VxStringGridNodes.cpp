// Nodes of the string grid: the outline is kept by TGridNodes over real rows; contracted children are hidden rows
// of the grid, so expanding and contracting hide and show what the outline answers.
#include "grid/model/HiddenRows.h"
#include "grid/model/GridNodes.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include <QApplication>
#include <QStyle>
#include <algorithm>

TGridNodes& TVxStringGridPrivate::NodesInStep()
{
    SyncHiddenMaps();
    const int rows = q->TotalRowCount();
    if (Order.FNodes->RowCount() < rows)
        Order.FNodes->InsertRows(Order.FNodes->RowCount(), rows - Order.FNodes->RowCount());
    else if (Order.FNodes->RowCount() > rows)
        Order.FNodes->RemoveRows(rows, Order.FNodes->RowCount() - rows);
    return *Order.FNodes;
}

const TGridNodes& TVxStringGrid::Nodes() const { return d->NodesInStep(); }

void TVxStringGridPrivate::FillNodeGraphic(TCellGraphic& Graphic, int ARow, int LastRow)
{
    const TGridNodes& nodes = NodesInStep();
    const int real = RealOf(TShownRow(ARow)).Value();
    const TNodeRecord* node = nodes.Node(real);
    const int end = nodes.NodeEnd(real);
    int span = 1;
    while (ARow + span <= LastRow && RealOf(TShownRow(ARow + span)).Value() < end)
        ++span;
    Graphic.SetCellType(TCellType::ctNode);
    Graphic.SetCellHAlign(TCellHAlign::haBeforeText);
    Graphic.SetCellVAlign(TCellVAlign::vaCenter);
    // A contracted node's children are hidden rows the stream does not hold: it arrives open over what it holds.
    Graphic.SetCellBoolean(false);
    Graphic.SetCellIndex(span);
    Graphic.SetCellErrFrom(node ? node->SubNodes : 0);
    Graphic.SetCellAngle(node ? node->MadeAt : ARow);
}

namespace {
std::vector<int> SortedRows(std::vector<int> Rows)
{
    // A node's rows come in order: a large span is not sorted again.
    if (std::adjacent_find(Rows.begin(), Rows.end(), std::greater_equal<int>()) == Rows.end())
        return Rows;
    std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    return Rows;
}
} // namespace

void TVxStringGridPrivate::MarkHiddenByNode(const std::vector<int>& Reals)
{
    for (int r : Reals)
        Cells.FHiddenRows->MarkByNode(r);
}

// Rows shown first, then the rows hidden: each a real row, real rows do not move when rows hide or show.
void TVxStringGridPrivate::ApplyNodeChange(const TNodeChange& Change)
{
    if (Change.Show.empty() && Change.Hide.empty())
        return;
    SyncHiddenMaps();
    // A row a filter or the user hid stays hidden whatever its node does: only rows a contraction hid come back.
    // Each row asked once: hidden by a contracted node alone, and under none that stays contracted.
    std::vector<int> show = SortedRows(Change.Show);
    const std::vector<std::uint8_t> states = Cells.FHiddenRows->States(show);
    const std::vector<char> covered =
        Order.FNodes->HasNodes() ? Order.FNodes->CoveredByContracted(show) : std::vector<char>(show.size(), 0);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < show.size(); ++k)
        if (!covered[k] && states[k] == (THiddenRows::kHidden | THiddenRows::kHiddenByNode))
            show[kept++] = show[k];
    show.resize(kept);
    std::vector<int> hide;
    for (int r : SortedRows(Change.Hide))
        if (!q->IsHiddenRow(r))
            hide.push_back(r);
    // Each list in one pass: a pass per run of rows closed up the whole grid after it.
    if (!show.empty()) {
        q->HideEditor();   // the step ends the edit as it stands
        // Each one shows, as read above.
        ShowParkedRows([&show](int real, int) { return std::binary_search(show.begin(), show.end(), real); },
                       [&] { return Cells.FHiddenRows->TakeList(show); }, true);
    }
    HideRealRows(hide);
    MarkHiddenByNode(hide);
    q->Invalidate();
}

void TVxStringGrid::AddNode(int ARow, int Span)
{
    if (ARow < 0 || ARow >= TotalRowCount())
        return;
    // A closed node made again opens first: the new span may not cover the rows it hid.
    if (d->NodesInStep().GetNodeState(ARow))
        ExpandNode(ARow);
    const bool first = !d->Order.FNodes->HasNodes();
    // The footer's door: a node row is no record of a grouped grid's footer.
    d->FooterStepBegin();
    d->FooterRows({ARow}, true);
    d->NodesInStep().AddNode(ARow, Span, ShownOf(TRealRow(ARow)).Value());
    d->FooterRows({ARow}, false);
    d->FooterStepEnd();
    if (first)
        RepaintCol(0);
    if (Col() == 0 && ColCount() > 1)
        SetCol(1);
}

void TVxStringGrid::MarkSummaryRow(int ARow)
{
    if (ARow >= 0 && ARow < TotalRowCount()) {
        d->FooterStepBegin();
        d->FooterRows({ARow}, true);
        d->NodesInStep().MarkSummaryRow(ARow);
        d->FooterRows({ARow}, false);
        d->FooterStepEnd();
    }
}

// The footer's door: a node row is no record of a grouped grid's footer; the rows the node shows again pass the
// door on their own road.
void TVxStringGrid::RemoveNode(int ARow)
{
    const std::vector<int> rows = d->NodesInStep().IsNode(ARow) ? std::vector<int>{ARow} : std::vector<int>();
    d->FooterStepBegin();
    d->FooterRows(rows, true);
    d->ApplyNodeChange(d->NodesInStep().RemoveNode(ARow));
    d->FooterRows(rows, false);
    d->FooterStepEnd();
    Invalidate();
}

void TVxStringGrid::RemoveAllNodes()
{
    const std::vector<int> rows = d->NodesInStep().NodeRows();
    d->FooterStepBegin();
    d->FooterRows(rows, true);
    d->ApplyNodeChange(d->NodesInStep().RemoveAllNodes());
    d->FooterRows(rows, false);
    d->FooterStepEnd();
    Invalidate();
}

bool TVxStringGrid::IsNode(int ARow) const
{
    return ARow >= 0 && ARow < RowCount() && Nodes().IsNode(RealOf(TShownRow(ARow)).Value());
}
bool TVxStringGrid::IsSummary(int ARow) const
{
    return ARow >= 0 && ARow < RowCount() && Nodes().IsSummary(RealOf(TShownRow(ARow)).Value());
}
bool TVxStringGrid::GetNodeState(int ARow) const
{
    return IsNode(ARow) && Nodes().GetNodeState(RealOf(TShownRow(ARow)).Value());
}
int TVxStringGrid::GetNodeLevel(int ARow) const
{
    return IsNode(ARow) ? Nodes().GetNodeLevel(RealOf(TShownRow(ARow)).Value()) : -1;
}
int TVxStringGrid::GetNodeSpan(int ARow) const
{
    return IsNode(ARow) ? Nodes().GetNodeSpan(RealOf(TShownRow(ARow)).Value()) : -1;
}
int TVxStringGrid::GetSubNodeCount(int ARow) const
{
    return IsNode(ARow) ? Nodes().GetSubNodeCount(RealOf(TShownRow(ARow)).Value()) : 0;
}

void TVxStringGrid::SetNodeSpan(int ARow, int Span)
{
    if (IsNode(ARow))
        d->NodesInStep().SetNodeSpan(RealOf(TShownRow(ARow)).Value(), Span);
}

void TVxStringGrid::UpdateNodeSpan(int ARow, int Delta)
{
    if (IsNode(ARow))
        d->NodesInStep().UpdateNodeSpan(RealOf(TShownRow(ARow)).Value(), Delta);
}

void TVxStringGrid::UpdateSubNodeCount(int ARow, int Delta)
{
    if (IsNode(ARow))
        d->NodesInStep().UpdateSubNodeCount(RealOf(TShownRow(ARow)).Value(), Delta);
}

// A shown row's ancestors are all expanded, so they are shown too.
int TVxStringGrid::GetParentRow(int ARow) const
{
    if (ARow < 0 || ARow >= RowCount())
        return -1;
    const int parent = Nodes().GetParentRow(RealOf(TShownRow(ARow)).Value());
    return parent < 0 ? -1 : ShownOf(TRealRow(parent)).Value();
}

bool TVxStringGrid::HasNodes() { return d->Order.FNodes->HasNodes(); }

int TVxStringGrid::GetNodeIndent(int ARow)
{
    if (!HasNodes() || ARow < 0 || ARow >= RowCount())
        return 0;
    return Nodes().RowLevel(RealOf(TShownRow(ARow)).Value()) * CellNode().NodeIndent();
}

int TVxStringGrid::GetNodeSpanType(int ARow) const
{
    if (IsNode(ARow))
        return 0;
    if (ARow >= RowCount() - FixedFooters() - 1)
        return 1;
    const TGridNodes& nodes = Nodes();
    const int next = nodes.RowLevel(RealOf(TShownRow(ARow + 1)).Value());
    return next > 0 && next >= nodes.RowLevel(RealOf(TShownRow(ARow)).Value()) ? 2 : 1;
}

bool TVxStringGrid::IsInNodeGlyph(int ARow, int X)
{
    if (!MouseActions().PreciseNodeClick())
        return true;
    const int level = GetNodeLevel(ARow);
    const int indent = CellNode().NodeIndent();
    const TBitmap& glyph = CellNode().ExpandGlyph();
    int w = 4;
    int m = 4;
    switch (CellNode().NodeType()) {
    case TNodeType::cn3D: w = 6; m = 0; break;
    case TNodeType::cnGlyph: w = glyph.Empty() ? 0 : glyph.Width() / 2; m = glyph.Empty() ? 0 : 2; break;
    case TNodeType::cnLeaf: w = 8; m = 2; break;
    case TNodeType::cnFlat:
    case TNodeType::cnXP: break;
    }
    if (!UseRightToLeftAlignment())
        return (level - 1) * indent + m < X && X < level * indent + w;
    const int v = VisibleRowCount() < RowCount() - FixedRows()
                      ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                      : 0;
    return width() - level * indent - w - 2 <= X + v && X + v < width() - (level - 1) * indent;
}

void TVxStringGrid::ExpandNode(int ARow)
{
    TGridNodes& nodes = d->NodesInStep();
    if (!nodes.IsNode(ARow))
        return;
    const int current = Row();
    const int top = TopRow();
    const bool disjunct = MouseActions().DisjunctRowSelect();
    const bool rowSelect = Options().testFlag(TGridOption::goRowSelect);
    MouseActions().SetDisjunctRowSelectDirect(false);
    if (rowSelect)
        SetOptions(Options() & ~TGridOptions(TGridOption::goRowSelect));
    BeginUpdate();
    d->ApplyNodeChange(nodes.ExpandNode(ARow, CellNode().ExpandOne()));
    EndUpdate();
    MouseActions().SetDisjunctRowSelectDirect(disjunct);
    if (rowSelect) {
        SetOptions(Options() | TGridOption::goRowSelect);
        if (current < RowCount())
            SetRow(current);
        SetTopRow(std::min(top, std::max(RowCount() - 1, 0)));
    }
}

void TVxStringGrid::ContractNode(int ARow)
{
    HideInplaceEdit();
    d->ApplyNodeChange(d->NodesInStep().ContractNode(ARow));   // the rows hidden pass the footer's door
}

void TVxStringGrid::SetNodeState(int ARow, bool Value)
{
    if (!IsNode(ARow) || GetNodeState(ARow) == Value)
        return;
    if (Value)
        ContractNode(RealOf(TShownRow(ARow)).Value());
    else
        ExpandNode(RealOf(TShownRow(ARow)).Value());
}

void TVxStringGrid::ExpandAll()
{
    BeginUpdate();
    d->ApplyNodeChange(d->NodesInStep().ExpandAll());
    EndUpdate();
}

void TVxStringGrid::ContractAll()
{
    BeginUpdate();
    d->ApplyNodeChange(d->NodesInStep().ContractAll());
    EndUpdate();
}

void TVxStringGrid::InsertNormalRow(int ARow)
{
    d->SyncHiddenMaps();
    InsertRows(ARow < TotalRowCount() ? ShownOf(TRealRow(ARow)).Value() : RowCount(), 1, true);
}

void TVxStringGrid::RemoveNormalRow(int ARow) { RemoveRows(ARow, 1); }

void TVxStringGrid::InsertChildRow(int ARow, int InsertAt)
{
    if (ARow < 0 || ARow >= TotalRowCount())
        return;
    const TGridNodes::TChildInsert plan = d->NodesInStep().PrepareChildRow(ARow, InsertAt);
    d->ApplyNodeChange(plan.Change);
    // The insertion point is a real row; past the last one the row is appended.
    const int at = plan.At < TotalRowCount() ? ShownOf(TRealRow(plan.At)).Value() : RowCount();
    InsertRows(at, 1, true);
    if (plan.MoveNodeRowCells) {
        const int from = at - 1;
        for (int c = 0; c < AllColCount(); ++c) {
            SetGridCell(c, at, GetGridCell(c, from));
            SetGridCell(c, from, QString());
            if (c > 0) {
                SetGridObject(c, at, GetGridObject(c, from));
                SetGridObject(c, from, nullptr);
            }
        }
        // The controls of the moved cells go with them.
        d->RenumberControls(true, [&](int r) { return r == ARow ? plan.At : r; }, [](int c) { return c > 0; });
        CellControlsUpdate(false);
    }
    // Read once the row is in, from the spans the outline has then: below a sub-header, the sub-group's level.
    TGridNodes& nodes = d->NodesInStep();
    nodes.SetRowLevel(plan.At, nodes.LevelUnderNodes(plan.At));
}

void TVxStringGrid::RemoveChildRow(int ARow)
{
    if (ARow < 0 || ARow >= TotalRowCount())
        return;
    // Expanding the parents shows the row unless something else hid it; it is shown to be removed.
    d->ApplyNodeChange(d->NodesInStep().ShrinkParentChain(ARow));
    if (IsHiddenRow(ARow))
        UnHideRow(ARow);
    RemoveRowsDirect(ShownOf(TRealRow(ARow)).Value(), 1);
}

// ---- expand buttons: one cell switches its row between two heights

void TVxStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetCellType(TCellType::ctExpand);
    g->SetCellAngle(ExpandedHeight);
    g->SetCellVar(false);
    g->SetCellIndex(RowHeights(ARow));
}

void TVxStringGrid::RemoveExpand(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, TCellType::ctExpand); }

namespace {
TCellGraphic* ExpandGraphic(TVxStringGrid& G, int ACol, int ARow)
{
    const TPoint base = G.BaseCell(ACol, ARow);
    TCellGraphic* g = G.GetCellGraphic(base.X, base.Y);
    return g && g->CellType() == TCellType::ctExpand ? g : nullptr;
}
} // namespace

bool TVxStringGrid::ToggleExpand(int ACol, int ARow)
{
    TCellGraphic* g = ExpandGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    g->SetCellVar(!g->CellVar().toBool());
    return g->CellVar().toBool();
}

bool TVxStringGrid::GetExpandState(int ACol, int ARow)
{
    const TCellGraphic* g = ExpandGraphic(*this, ACol, ARow);
    return g && g->CellVar().toBool();
}

int TVxStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded)
{
    const TCellGraphic* g = ExpandGraphic(*this, ACol, ARow);
    if (!g)
        return DefaultRowHeight();
    return Expanded ? g->CellAngle() : g->CellIndex();
}

TRect TVxStringGrid::GetExpandButtonRect(int ACol, int ARow)
{
    if (!ExpandGraphic(*this, ACol, ARow))
        return TRect{0, 0, 0, 0};
    const TRect r = CellRect(ShownOf(TRealCol(ACol)).Value(), ARow);
    return TRect{r.Right - 13, r.Top + 2, r.Right - 2, r.Top + 13};
}

// Column 0 of a node row shows a 9-pixel button at the row's level, minus when expanded, plus when contracted;
// with ShowTree, the rows of a node show the line joining them, closed at the last one.
void TVxStringGrid::PaintNodeGlyph(TCanvas& C, int ARow, const TRect& R)
{
    const int indent = CellNode().NodeIndent();
    const int midY = (R.Top + R.Bottom) / 2;
    if (IsNode(ARow)) {
        const int left = R.Left + (GetNodeLevel(ARow) - 1) * indent + 4;
        C.Brush().SetStyle(TBrushStyle::bsSolid);
        C.Brush().SetColor(clWhite);
        C.Pen().SetColor(CellNode().NodeColor());
        C.Rectangle(left, midY - 4, left + 9, midY + 5);
        C.MoveTo(left + 2, midY);
        C.LineTo(left + 7, midY);
        if (GetNodeState(ARow)) {
            C.MoveTo(left + 4, midY - 2);
            C.LineTo(left + 4, midY + 3);
        }
        return;
    }
    const int level = ARow >= 0 && ARow < RowCount() ? Nodes().RowLevel(RealOf(TShownRow(ARow)).Value()) : 0;
    if (!CellNode().ShowTree() || level <= 0)
        return;
    const int x = R.Left + (level - 1) * indent + 8;
    C.Pen().SetColor(CellNode().TreeColor());
    C.MoveTo(x, R.Top);
    C.LineTo(x, GetNodeSpanType(ARow) == 2 ? R.Bottom : midY + 1);
    C.MoveTo(x, midY);
    C.LineTo(x + indent / 2, midY);
}
