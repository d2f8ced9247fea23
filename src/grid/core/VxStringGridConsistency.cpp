// One check of the grid's parallel records, for tests to call after every step: the first disagreement found is
// named, an empty text means the records hold together.
#include "grid/model/GridNodes.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/HiddenRows.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGridPrivate.h"

QString TVxStringGrid::CheckConsistency() const
{
    const int total = TotalRowCount();
    const int cols = AllColCount();
    const THiddenRows& hidden = *d->Cells.FHiddenRows;
    if (hidden.Map().HiddenCount() != hidden.Count())
        return QStringLiteral("hidden map names %1 rows, %2 are parked").arg(hidden.Map().HiddenCount()).arg(hidden.Count());
    // Flags by real row grow on first use: never past the rows they follow.
    const auto longer = [](const auto& list, int count) { return int(list.size()) > count; };
    if (longer(d->Cells.FRowSelect, total) || longer(d->Cells.FModifiedRows, total) ||
        longer(d->Cells.FEnabledRows, total))
        return QStringLiteral("row flags past the %1 rows").arg(total);
    for (int r : d->Cells.FSelectedRows)
        if (r < 0 || r >= total)
            return QStringLiteral("selected row %1 outside the %2 rows").arg(r).arg(total);
    if (longer(d->Cells.FColSelect, cols))
        return QStringLiteral("column flags past the %1 columns").arg(cols);
    const TGridNodes& nodes = *d->Order.FNodes;
    for (int r : nodes.NodeRows())
        if (r >= total || nodes.NodeEnd(r) > std::max(total, nodes.RowCount()))
            return QStringLiteral("node at row %1 outside the %2 rows").arg(r).arg(total);
    // Every cell of a merged range names a base that spans it, inside the counts.
    TMergeRange m;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            if (!RealMergeRange(c, r, m))
                continue;
            const int real = RealRowIndex(r);
            if (m.Col < 0 || m.Row < 0 || m.Col + m.SpanX >= cols || m.Row + m.SpanY >= total)
                return QStringLiteral("range at %1,%2 runs past the grid").arg(m.Col).arg(m.Row);
            if (c < m.Col || c > m.Col + m.SpanX || real < m.Row || real > m.Row + m.SpanY)
                return QStringLiteral("cell %1,%2 names base %3,%4 that does not span it").arg(c).arg(r).arg(m.Col).arg(
                    m.Row);
        }
    // The fixed counts the user set hold whenever a normal row or column is shown.
    if (d->Shared.FFixedRowsMin < RowCount() && TBaseGrid::FixedRows() < d->Shared.FFixedRowsMin)
        return QStringLiteral("%1 fixed rows, %2 set").arg(TBaseGrid::FixedRows()).arg(d->Shared.FFixedRowsMin);
    if (d->Shared.FFixedColsMin < ColCount() && TBaseGrid::FixedCols() < d->Shared.FFixedColsMin)
        return QStringLiteral("%1 fixed columns, %2 set").arg(TBaseGrid::FixedCols()).arg(d->Shared.FFixedColsMin);
    const int sorted = d->Order.FSortSettings->Column();
    if (sorted >= ColCount())
        return QStringLiteral("sort column %1 of %2 columns").arg(sorted).arg(ColCount());
    const int parked = d->Order.FHiddenSortColumn;
    if (parked >= 0 && (sorted >= 0 || !IsHiddenColumn(parked)))
        return QStringLiteral("sort column %1 remembered as hidden").arg(parked);
    return {};
}
