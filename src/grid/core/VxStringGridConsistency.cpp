// One check of every record the grid keeps beside its cells, for tests to call after every step: the first
// disagreement found is named, an empty text means the records hold together.
#include "grid/core/VxStringGridCheck.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/ControlList.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/GridNodes.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/HiddenRows.h"
#include "grid/model/IntList.h"
#include <vector>

QString TVxStringGridPrivate::CheckRecords() const
{
    TVxStringGrid& g = *q;
    const int total = g.TotalRowCount();
    const int cols = g.AllColCount();
    const THiddenRows& hidden = *Cells.FHiddenRows;   // parked cells checked as they are stored
    if (hidden.Map().HiddenCount() != hidden.Count())
        return QStringLiteral("hidden map names %1 rows, %2 are parked").arg(hidden.Map().HiddenCount()).arg(hidden.Count());
    // A parked row, like a shown one, may hold cells past the column count: a lowered count keeps them.
    for (int c : Shared.FHiddenColumns->Hidden())
        if (c >= cols)
            return QStringLiteral("hidden column %1 of %2 columns").arg(c).arg(cols);
    // Flags by real row grow on first use: never past the rows they follow.
    const auto longer = [](const auto& list, int count) { return int(list.size()) > count; };
    if (Cells.FRowSelect.Size() > total || longer(Cells.FModifiedRows, total) || longer(Cells.FEnabledRows, total))
        return QStringLiteral("row flags past the %1 rows").arg(total);
    for (TRealRow r : Cells.FSelectedRows)
        if (!r.Valid() || r.Value() >= total || !Cells.FRowSelect.Test(r))
            return QStringLiteral("selected row %1 outside the %2 rows or not marked").arg(r.Value()).arg(total);
    if (Cells.FColSelect.Size() > cols)
        return QStringLiteral("column flags past the %1 columns").arg(cols);
    const TSortIndexList& indexes = g.SortIndexes();
    for (int i = 0; i < indexes.Count(); ++i)
        if (SortIndexCol(i).Value() >= cols)
            return QStringLiteral("sort index on column %1 of %2 columns").arg(SortIndexCol(i).Value()).arg(cols);
    const TGridNodes& nodes = *Order.FNodes;
    for (int r : nodes.NodeRows())
        if (r >= total || nodes.NodeEnd(r) > std::max(total, nodes.RowCount()))
            return QStringLiteral("node at row %1 outside the %2 rows").arg(r).arg(total);
    if (nodes.LastMarkedRow() >= total)
        return QStringLiteral("group mark at row %1 outside the %2 rows").arg(nodes.LastMarkedRow()).arg(total);
    // Each row's marks agree with the maps kept in row order.
    const std::vector<int> nodeRows = nodes.NodeRows();
    std::size_t nextNode = 0;
    int lastMarked = -1;
    for (int r = 0; r < nodes.RowCount(); ++r) {
        const bool node = nextNode < nodeRows.size() && nodeRows[nextNode] == r;
        nextNode += node ? 1 : 0;
        if (nodes.IsNode(r) != node || (nodes.IsGroupHeader(r) && !nodes.IsGroupRow(r)))
            return QStringLiteral("the marks of row %1 disagree with the outline").arg(r);
        if (nodes.IsSummary(r) || nodes.IsGroupRow(r))
            lastMarked = r;
    }
    if (nextNode != nodeRows.size() || lastMarked != nodes.LastMarkedRow())
        return QStringLiteral("the outline keeps marks past its %1 rows").arg(nodes.RowCount());
    if (Settings.GroupColumn >= 0 && Settings.GroupColumn > cols)
        return QStringLiteral("grouped column %1 of %2 columns").arg(Settings.GroupColumn).arg(cols);
    // Every cell of a merged range names a base that spans it, inside the grid: parked rows too.
    TVxStringGrid::TMergeRange m;
    for (int r = 0; r < total; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!g.RealRowMergeRange(c, r, m))
                continue;
            if (m.Col < 0 || m.Row < 0 || m.Col + m.SpanX >= cols || m.Row + m.SpanY >= total)
                return QStringLiteral("range at %1,%2 runs past the grid").arg(m.Col).arg(m.Row);
            if (c < m.Col || c > m.Col + m.SpanX || r < m.Row || r > m.Row + m.SpanY)
                return QStringLiteral("cell %1,%2 names base %3,%4 that does not span it").arg(c).arg(r).arg(m.Col).arg(
                    m.Row);
        }
    // The fixed counts given (by the constructor or the program) hold whenever a normal row or column is shown.
    const int rows = Shared.FFixedRowAlways ? Shared.FFixedRowsMin : Shared.FFixedRowsGiven;
    if (rows < g.RowCount() && g.TBaseGrid::FixedRows() < rows)
        return QStringLiteral("%1 fixed rows, %2 given").arg(g.TBaseGrid::FixedRows()).arg(rows);
    const int fixedCols = Shared.FFixedColAlways ? Shared.FFixedColsMin : Shared.FFixedColsGiven;
    if (fixedCols < g.ColCount() && g.TBaseGrid::FixedCols() < fixedCols)
        return QStringLiteral("%1 fixed columns, %2 given").arg(g.TBaseGrid::FixedCols()).arg(fixedCols);
    const int sorted = Order.FSortSettings->Column();
    if (sorted >= g.ColCount())
        return QStringLiteral("sort column %1 of %2 columns").arg(sorted).arg(g.ColCount());
    const int parked = Order.FHiddenSortColumn;
    if (parked >= 0 && (sorted >= 0 || parked >= cols || !g.IsHiddenColumn(parked)))
        return QStringLiteral("sort column %1 remembered as hidden").arg(parked);
    if (const ZIveDoziVadeZizi* undo = g.UndoRedo())
        for (const TUndoRedoItem& item : undo->Items())
            if (item.Col >= cols || item.Row >= total)
                return QStringLiteral("undo entry at %1,%2 outside the grid").arg(item.Col).arg(item.Row);
    const TControlList& controls = *Shared.FControlList;
    for (int i = 0; i < controls.Count(); ++i)
        if (controls.Control(i)->X() >= cols || controls.Control(i)->Y() >= total)
            return QStringLiteral("cell control at %1,%2 outside the grid").arg(controls.Control(i)->X()).arg(
                controls.Control(i)->Y());
    return {};
}

long long RowsRead(const TVxStringGrid& Grid)
{
    const TVxStringGridPrivate& d = TVxStringGridPrivate::Of(Grid);
    return d.Order.FRowsRead + d.Order.FNodes->RespannedRows();
}

long long RowsJudged(const TVxStringGrid& Grid) { return TVxStringGridPrivate::Of(Grid).Order.FRowsRead; }

long long HiddenRowSearches(const TVxStringGrid& Grid)
{
    return TVxStringGridPrivate::Of(Grid).Cells.FHiddenRows->Map().Searches();
}

long long FooterRowsRead(const TVxStringGrid& Grid)
{
    return TVxStringGridPrivate::Of(Grid).Order.FFooterRowsRead;
}

QString CheckConsistency(const TVxStringGrid& Grid)
{
    return TVxStringGridPrivate::Of(Grid).CheckRecords();
}
