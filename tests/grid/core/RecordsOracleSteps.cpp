// The oracle's random step and its grouped, cleared, controlled and column walks (RecordsOracle.h).
#include "RecordsOracle.h"

namespace records_oracle {

void Oracle::Step()
{
    const int rows = Rows();
    const int displ = 1 + Pick(std::max(rows - 1, 1));
    switch (Pick(34)) {
    case 0:
    case 1:
        Edit();
        break;
    case 2:
        InsertRows(Pick(4) == 0 ? rows : displ, 1 + Pick(2));
        break;
    case 3:
        if (rows > 2)
            RemoveRows(displ, Pick(4) == 0 ? INT_MAX : 1 + Pick(2));
        break;
    case 4: {
        const int at = 1 + Pick(int(m.cols.size()));
        log << QStringLiteral("InsertCols(%1,1)").arg(at);
        g.InsertCols(at, 1);
        m.Renumber(false, int(m.cols.size()), [at](int c) { return c >= at ? c + 1 : c; });
        m.cols.insert(m.cols.begin() + at, m.nextCol++);
        m.colHidden.insert(m.colHidden.begin() + at, false);
        break;
    }
    case 5: {
        if (m.cols.size() < 4)
            break;
        const int c = 1 + Pick(int(m.cols.size()) - 1);
        if (m.cols[std::size_t(c)] == kKeyCol || (!m.colHidden[std::size_t(c)] && Cols() < 3))
            break;
        log << QStringLiteral("RemoveCols(%1,1)").arg(c);
        g.RemoveCols(c, 1);
        m.DropCol(m.cols[std::size_t(c)]);
        if (m.sortedCol == m.cols[std::size_t(c)])
            m.sortedCol = -1;
        m.Renumber(false, int(m.cols.size()), [c](int x) { return x == c ? -1 : x > c ? x - 1 : x; });
        m.cols.erase(m.cols.begin() + c);
        m.colHidden.erase(m.colHidden.begin() + c);
        break;
    }
    case 6: {
        // By program, or as the header drag of the toolkit grid does it.
        const std::vector<int> shown = m.ShownCols();
        if (shown.size() < 3)
            break;
        const int from = 1 + Pick(int(shown.size()) - 1), to = 1 + Pick(int(shown.size()) - 1);
        const bool drag = Pick(2) == 0;
        log << QStringLiteral("%1(%2,%3)").arg(drag ? "HeaderDrag" : "MoveColumn").arg(from).arg(to);
        if (drag)
            static_cast<TCustomGrid&>(g).MoveColumn(from, to);
        else
            g.MoveColumn(from, to);
        if (from != to)
            MoveColumns(shown[std::size_t(from)], shown[std::size_t(to)]);
        break;
    }
    case 7: {
        if (rows < 3)
            break;
        const int to = 1 + Pick(rows - 1);
        if (Pick(2) == 0) {
            MoveRows(displ, to, 1 + Pick(std::min(3, rows - displ)));
            break;
        }
        // The row ends at To, its hidden rows after it: a move of one row put back before To's neighbour. By
        // program, or where the toolkit's own header drag ends.
        const bool toolkit = Pick(2) == 0;
        log << QStringLiteral("%1(%2,%3)").arg(toolkit ? "ToolkitMoveRow" : "MoveRow").arg(displ).arg(to);
        if (toolkit)
            static_cast<TCustomGrid&>(g).MoveRow(displ, to);
        else
            g.MoveRow(displ, to);
        ModelMoveRows(displ, to > displ ? to + 1 : to, 1);
        break;
    }
    case 8: {
        if (rows < 3)
            break;
        const int other = 1 + Pick(rows - 1);
        log << QStringLiteral("SwapRows(%1,%2)").arg(displ).arg(other);
        g.SwapRows(displ, other);
        std::vector<int> order = m.ShownRows();
        std::swap(order[std::size_t(displ)], order[std::size_t(other)]);
        PermuteShown(order);
        break;
    }
    case 9:
    case 10: {
        if (rows < 2)
            break;
        const int real = RealRowOfShown(displ);
        log << QStringLiteral("HideRow(%1)").arg(real);
        g.HideRow(real);
        m.rowHidden[std::size_t(real)] = true;
        break;
    }
    case 11:
        if (Pick(2) == 0) {
            log << "UnHideRowsAll";
            g.UnHideRowsAll();
            m.rowHidden.assign(m.rowHidden.size(), false);
            filters = 0;
            levels.clear();
            g.Filter().Clear();
        } else {
            const int real = Pick(int(m.rows.size()));
            if (m.rowHidden[std::size_t(real)] && filters == 0) {
                log << QStringLiteral("UnHideRow(%1)").arg(real);
                g.UnHideRow(real);
                m.rowHidden[std::size_t(real)] = false;
            }
        }
        break;
    case 12: {
        if (Cols() < 3)
            break;
        const std::vector<int> shown = m.ShownCols();
        const int c = shown[std::size_t(1 + Pick(int(shown.size()) - 1))];
        log << QStringLiteral("HideColumn(%1)").arg(c);
        g.HideColumn(c);
        m.colHidden[std::size_t(c)] = true;
        break;
    }
    case 13:
        log << "UnHideColumnsAll";
        g.UnHideColumnsAll();
        m.colHidden.assign(m.colHidden.size(), false);
        break;
    case 14: {
        // A filter level on the letters as they show; Z keeps nothing.
        const int c = m.RealOfCol(kLetterCol);
        if (c < 0 || m.colHidden[std::size_t(c)])
            break;
        const QString letter = QStringList{"A", "B", "C", "Z"}[Pick(4)];
        // One filter in three is switched by FilterActive: on, or off again, which shows the last filter level
        // (the program's own levels of hidden rows left alone) and lays the header rows it was applied under.
        const bool active = log.size() % 3 == 0;
        if (active && g.FilterActive()) {
            log << "FilterActive=false";
            g.SetFilterActive(false);
            if (!levels.empty()) {
                for (int id : levels.back())
                    if (const int r = m.RealOfRow(id); r >= 0)
                        m.rowHidden[std::size_t(r)] = false;
                levels.pop_back();
            }
            if (g.FixedRows() != 1 && g.RowCount() > 1) {
                log << "SetFixedRows(1)";
                g.SetFixedRows(1);
            }
            break;
        }
        log << QStringLiteral("%1(%2)").arg(active ? "FilterActive=true" : "Filter").arg(letter);
        g.Filter().Clear();
        TFilterData* item = g.Filter().Add();
        item->Column = c;
        item->Condition = letter;
        active ? g.SetFilterActive(true) : g.ApplyFilter();
        ++filters;
        std::vector<int> out;
        for (int r = 1; r < int(m.rows.size()); ++r)
            if (const auto [bc, br] = m.TextBase(c, r); !m.rowHidden[std::size_t(r)] && m.Text(bc, br) != letter)
                out.push_back(r);
        HideLevel(out);
        break;
    }
    case 15: {
        const std::vector<int> shown = m.ShownCols();
        if (shown.size() < 2)
            break;
        const int pick = 1 + Pick(int(shown.size()) - 1);
        const bool down = Pick(2) == 0;
        log << QStringLiteral("Sort(%1,%2)").arg(pick).arg(down ? "down" : "up");
        g.Sort(pick, down ? TSortDirection::sdDescending : TSortDirection::sdAscending);
        m.sortedCol = m.cols[std::size_t(shown[std::size_t(pick)])];
        m.sortIdx.clear();
        ReadBackOrder(true);
        break;
    }
    case 16:
    case 17: {
        const std::vector<int> shownCols = m.ShownCols();
        if (rows < 2 || shownCols.size() < 2)
            break;
        const int dc = 1 + Pick(int(shownCols.size()) - 1);
        const int c = shownCols[std::size_t(dc)];
        const int spanx = 1 + Pick(int(m.cols.size()) - c), spany = 1 + Pick(std::min(3, rows - displ));
        if (spanx == 1 && spany == 1)
            break;
        log << QStringLiteral("MergeCells(%1,%2,%3,%4)").arg(c).arg(displ).arg(spanx).arg(spany);
        g.MergeCells(c, displ, spanx, spany);
        const Range area{c, RealRowOfShown(displ), c + spanx - 1, RealRowOfShown(displ + spany - 1)};
        m.DropRangesOver(area);
        m.ranges.push_back(area);
        break;
    }
    case 18: {
        const std::vector<int> shownCols = m.ShownCols();
        const int c = shownCols[std::size_t(Pick(int(shownCols.size())))];
        log << QStringLiteral("SplitCells(%1,%2)").arg(c).arg(displ);
        const int real = RealRowOfShown(std::min(displ, rows - 1));
        g.SplitCells(c, std::min(displ, rows - 1));
        std::erase_if(m.ranges, [&](const Range& x) { return x.Holds(c, real); });
        break;
    }
    case 19:
        if (m.undoLevel > 0) {
            log << "Undo";
            undo.Undo();
            ApplyUndoEntry(m.undo[std::size_t(--m.undoLevel)], true);
        }
        break;
    case 20:
        if (m.undoLevel < int(m.undo.size())) {
            log << "Redo";
            undo.Redo();
            ApplyUndoEntry(m.undo[std::size_t(m.undoLevel++)], false);
        }
        break;
    case 21:
    case 22:
        if (rows > 1)
            MarkRows(displ);
        break;
    case 23:
        if (rows > 1) {
            const int h = 18 + Pick(20);
            log << QStringLiteral("SetRowHeights(%1,%2)").arg(displ).arg(h);
            g.SetRowHeights(displ, h);
            m.height[m.rows[std::size_t(RealRowOfShown(displ))]] = h;
        }
        break;
    case 24:
    case 25:
        MarkCols();
        break;
    case 26:
        RowCountStep();
        break;
    case 27:
        ColCountStep();
        break;
    case 28:
        RaisedHeaderFilter();
        break;
    case 30:
        PutControl();
        break;
    case 31:
    case 32:
        ClearStep(displ);
        break;
    case 29: {
        log << "Assign to a copy";
        const std::string copy = AssignedCopy();
        if (!copy.empty())
            ADD_FAILURE() << copy;
        break;
    }
    default: {
        // Group on the letters and back: every record comes back whole, multi-row ranges split, ranges on one
        // row that cross the grouped column split.
        int c = m.RealOfCol(kLetterCol);
        if (c < 0 || m.colHidden[std::size_t(c)] || m.rows.size() < 2 || Pick(2) == 0)
            break;
        bool node = Pick(2) == 0;
        log << QStringLiteral("Group(%1)%2, UnGroup").arg(c).arg(node ? ", AddNode" : "");
        g.Group(c);
        // The grouped column leaves meanwhile, and its marks with it; the grouping's sort clears the indexes.
        m.DropCol(kLetterCol);
        if (g.SortSettings().AutoSortForGrouping())
            m.sortIdx.clear();
        // A group closed, a node of the user's inside the grouping, then sub-grouped over every record, hidden
        // and filtered ones among them, and columns changed before UnGroup.
        if (Pick(3) == 0) {
            const int r = Pick(g.RowCount());
            if (g.IsNode(r)) {
                log << QStringLiteral("ContractNode(%1)").arg(g.RealRowIndex(r));
                g.ContractNode(g.RealRowIndex(r));
            }
        }
        if (Pick(3) == 0)
            MoveGroup();
        if (Pick(2) == 0)
            MoveIntoGroup(c);
        if (Pick(3) == 0)
            CloseAndOpen();
        bool added = false;   // a node of the user's, whose span is its own
        if (node && g.RowCount() > 2 && Pick(2) == 0) {
            log << QStringLiteral("AddNode(%1,2)").arg(g.RealRowIndex(g.RowCount() - 2));
            g.AddNode(g.RealRowIndex(g.RowCount() - 2), 2);
            node = false;
            added = true;
        }
        int subCol = -1;   // the grid's real column sub-grouped
        if (const int sub = 1 + Pick(g.ColCount()); Pick(2) == 0 && sub < g.ColCount()) {
            subCol = g.RealColIndex(sub);
            log << QStringLiteral("SubGroup(%1) grouped").arg(subCol);
            g.SubGroup(subCol);
        }
        if (node && g.RowCount() > 2) {
            log << QStringLiteral("AddNode(%1,2)").arg(g.RealRowIndex(g.RowCount() - 2));
            g.AddNode(g.RealRowIndex(g.RowCount() - 2), 2);
            added = true;
        }
        // Header rows moved alone among the others: each group runs to the next header, and UnGroup gives
        // every record the values of the headers above it. A sub-grouping of the keys leaves no key to follow.
        if (!added) {
            const bool keys = subCol < 0 || m.cols[std::size_t(subCol < c ? subCol : subCol + 1)] != kKeyCol;
            if (keys && Pick(3) != 0 && MoveHeader(c))
                ExpectGroupValues(c, subCol);
            if (const std::string outline = CheckOutline(subCol); !outline.empty()) {
                ADD_FAILURE() << "outline: " << outline;
                return;
            }
        }
        for (int k = Pick(3); k > 0; --k)
            GroupedColumnChange(c);
        // Columns hidden or shown while grouped stay so: the grid's real column x is the model's x, or x + 1
        // from the grouped column on.
        if (const int hide = Pick(3); hide == 0 && g.ColCount() > 2) {
            const int real = g.RealColIndex(1 + Pick(g.ColCount() - 1));
            log << QStringLiteral("HideColumn(%1) grouped").arg(real);
            g.HideColumn(real);
            m.colHidden[std::size_t(real >= c ? real + 1 : real)] = true;
        } else if (hide == 1) {
            log << "UnHideColumnsAll grouped";
            g.UnHideColumnsAll();
            m.colHidden.assign(m.colHidden.size(), false);
        }
        const int sorted = Pick(3) == 0 ? SortInsideGroups(c) : -1;
        const QString mid = CheckConsistency(g);
        if (!mid.isEmpty()) {
            ADD_FAILURE() << "grouped: " << mid.toStdString();
            return;
        }
        g.UnGroup();
        g.RemoveAllNodes();
        // Grouping sorts on the grouped column, which leaves meanwhile: no column is marked sorted after.
        if (g.SortSettings().AutoSortForGrouping() || m.sortedCol == kLetterCol)
            m.sortedCol = -1;
        if (sorted >= 0)
            m.sortedCol = sorted;
        std::erase_if(m.ranges, [c](const Range& x) { return x.r1 > x.r0 || (x.c0 <= c && c <= x.c1); });
        ReadBackOrder();
        break;
    }
    }
}

// The grid's real column of the keys while grouped on the model's column c.
int Oracle::GroupedKeyCol(int c) const
{
    const int key = m.RealOfCol(kKeyCol);
    return key > c ? key - 1 : key;
}

// An open group closed and opened again after the moves: closing hides exactly the shown rows down to the next
// group's header, and opening shows them again.
void Oracle::CloseAndOpen()
{
    const TGridNodes& nodes = g.Nodes();
    std::vector<std::pair<int, int>> groups;   // shown header row, the shown row after its group
    for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
        if (!nodes.IsGroupHeader(g.RealRowIndex(r)) || g.GetNodeState(r))
            continue;
        int end = r + 1;
        bool closedInside = false;
        for (; end < g.RowCount() && !nodes.IsGroupRow(g.RealRowIndex(end)); ++end)
            closedInside = closedInside || g.GetNodeState(end);
        if (!closedInside)
            groups.emplace_back(r, end);
    }
    if (groups.empty())
        return;
    const auto [d, end] = groups[std::size_t(Pick(int(groups.size())))];
    const int rows = g.RowCount(), real = g.RealRowIndex(d);
    const int next = end < rows ? g.RealRowIndex(end) : -1;
    log << QStringLiteral("ContractNode(%1), ExpandNode(%1)").arg(real);
    g.ContractNode(real);
    if (g.RowCount() != rows - (end - d - 1) || (next >= 0 && g.RealRowIndex(d + 1) != next))
        ADD_FAILURE() << "closing the group at shown row " << d << " left " << g.RowCount() << " of " << rows
                      << " rows, the next group's header hidden or a row of its own shown";
    g.ExpandNode(real);
    if (g.RowCount() != rows)
        ADD_FAILURE() << "opening the group at shown row " << d << " shows " << g.RowCount() << " of " << rows
                      << " rows";
}

Oracle::THiddenHeaders Oracle::HiddenRecordsHeaders(int keyCol)
{
    const TGridNodes& nodes = g.Nodes();
    THiddenHeaders out;
    int group = -9, sub = -1;
    for (int r = 0; r < g.TotalRowCount(); ++r)
        if (nodes.IsGroupHeader(r))
            group = nodes.Node(r)->MadeAt, sub = -1;
        else if (nodes.IsOutlineHeader(r))
            sub = nodes.Node(r)->MadeAt, out.groupOfSub[sub] = group;
        else if (g.IsHiddenRow(r) && !nodes.IsGroupRow(r) && !nodes.IsNode(r))
            out.records[g.AllGridCells(keyCol, r)] = {group, sub};
    return out;
}

// A group or sub-group header row moved alone among the other rows: the shown rows it lands over now stand
// in its group, its own hidden rows go with it, and no hidden record changes its group.
bool Oracle::MoveHeader(int c)
{
    const TGridNodes& nodes = g.Nodes();
    std::vector<int> heads;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        if (nodes.IsOutlineHeader(g.RealRowIndex(r)))
            heads.push_back(r);
    if (heads.empty() || g.RowCount() < 4)
        return false;
    const int from = heads[std::size_t(Pick(int(heads.size())))];
    const int to = 1 + Pick(g.RowCount() - 1);
    if (to == from)
        return false;
    const THiddenHeaders before = HiddenRecordsHeaders(GroupedKeyCol(c));
    if (Pick(2) == 0) {
        log << QStringLiteral("MoveRow(%1,%2) of a header").arg(from).arg(to);
        g.MoveRow(from, to);
    } else {
        log << QStringLiteral("MoveRows(%1,%2,1) of a header").arg(from).arg(to > from ? to + 1 : to);
        g.MoveRows(from, to > from ? to + 1 : to, 1);
    }
    // A sub-header that leaves its group leaves its hidden records in the group.
    const THiddenHeaders after = HiddenRecordsHeaders(GroupedKeyCol(c));
    for (const auto& [key, headers] : before.records) {
        const auto it = after.records.find(key);
        const bool subLeft = headers.second >= 0 && after.groupOfSub.at(headers.second) != headers.first;
        if (it == after.records.end() || it->second.first != headers.first ||
            (!subLeft && it->second.second != headers.second))
            ADD_FAILURE() << "hidden " << key.toStdString() << " changed its group or sub-group";
    }
    return true;
}

// What UnGroup gives each record: the value of the group header above it, and of the sub-group header above
// it (a node of the user's takes it inside that sub-group's span only).
void Oracle::ExpectGroupValues(int c, int subCol)
{
    const TGridNodes& nodes = g.Nodes();
    const int keyCol = GroupedKeyCol(c);
    const int subText = subCol + 1 < g.AllColCount() ? subCol + 1 : subCol;
    const int subId = subCol < 0 ? -1 : m.cols[std::size_t(subCol < c ? subCol : subCol + 1)];
    std::map<QString, int> idOfKey;
    for (int r = 0; r < int(m.rows.size()); ++r)
        idOfKey[m.Text(m.RealOfCol(kKeyCol), r)] = m.rows[std::size_t(r)];
    records_fixture::UnGroupValues v;
    for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r) {
        if (nodes.IsGroupRow(r))
            v.GroupRow(nodes.IsGroupHeader(r), g.AllGridCells(1, r));
        if (subCol >= 0 && nodes.IsNode(r) && nodes.GetNodeValue(r) == subCol)
            v.SubHeader(g.AllGridCells(subText, r), nodes.NodeEnd(r));
        if (nodes.IsGroupRow(r) || nodes.GetNodeValue(r) != -1)
            continue;
        const int id = idOfKey[g.AllGridCells(keyCol, r)];
        m.text[{id, kLetterCol}] = v.group;
        if (subCol >= 0 && (!nodes.IsNode(r) || r < v.subEnd))
            m.text[{id, subId}] = v.sub;
    }
}

// Each group runs to the next group's header or to the end, each sub-group to the next header of its own or
// of a group.
std::string Oracle::CheckOutline(int subCol)
{
    const TGridNodes& nodes = g.Nodes();
    const int total = g.TotalRowCount();
    const auto subHeader = [&](int r) { return subCol >= 0 && nodes.IsNode(r) && nodes.GetNodeValue(r) == subCol; };
    for (int r = 0; r < total; ++r) {
        const bool group = nodes.IsGroupHeader(r);
        if (!group && !subHeader(r))
            continue;
        int end = r + 1;
        while (end < total && !nodes.IsGroupRow(end) && (group || !subHeader(end)))
            ++end;
        if (nodes.NodeEnd(r) != end)
            return QStringLiteral("the header at real row %1 spans to %2, the next header stands at %3")
                .arg(r).arg(nodes.NodeEnd(r)).arg(end).toStdString();
    }
    return {};
}

// The sort a column header's click makes in a grouped grid: the rows sort inside each group, and no record
// leaves its group. A sort leaves some marks at their rows: only a grid without them is sorted here. The
// column id sorted, or -1.
int Oracle::SortInsideGroups(int c)
{
    if (!m.disabled.empty() || !m.modified.empty() || !m.rowSel.empty() || g.ColCount() < 2)
        return -1;
    const int dc = 1 + Pick(g.ColCount() - 1);
    const bool down = Pick(2) == 0;
    log << QStringLiteral("QSortGroup(%1,%2) grouped").arg(dc).arg(down ? "down" : "up");
    g.SortSettings().SetColumn(dc);
    g.SortSettings().SetDirection(down ? TSortDirection::sdDescending : TSortDirection::sdAscending);
    g.QSortGroup();
    const int real = g.RealColIndex(dc);
    return m.cols[std::size_t(real < c ? real : real + 1)];
}

// A whole group (its header row to the next one's) moved before another group or to the end, its filtered,
// hidden and closed rows along: no record changes its group, so UnGroup gives each its own letter back.
void Oracle::MoveGroup()
{
    std::vector<int> heads;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        if (g.IsNode(r))
            heads.push_back(r);
    const int n = int(heads.size());
    const int i = Pick(n), j = Pick(n + 1);   // before group j, or at the end
    if (n < 2 || j == i + 1)   // a move by the next group's length would cut groups
        return;
    const int from = heads[std::size_t(i)];
    const int count = (i + 1 < n ? heads[std::size_t(i) + 1] : g.RowCount()) - from;
    const int to = j < n ? heads[std::size_t(j)] : g.RowCount();
    // A closed group shows its header row alone, which MoveRow takes to where the group goes.
    if (count == 1 && Pick(2) == 0) {
        const int at = to > from ? to - 1 : to;
        log << QStringLiteral("MoveRow(%1,%2) grouped").arg(from).arg(at);
        g.MoveRow(from, at);
        return;
    }
    log << QStringLiteral("MoveRows(%1,%2,%3) grouped").arg(from).arg(to).arg(count);
    g.MoveRows(from, to, count);
}

// A record moved by a road a user or program takes, while grouped and maybe filtered: it lands in the group of
// the shown row it is put after and takes that group's value on UnGroup; no other record changes its group.
// c: the model's real column of the letters, out of the grid meanwhile.
void Oracle::MoveIntoGroup(int c)
{
    std::vector<int> data;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        if (!g.IsNode(r) && !g.IsSummary(r))
            data.push_back(r);
    if (data.empty() || g.RowCount() < 4)
        return;
    const int from = data[std::size_t(Pick(int(data.size())))];
    const int to = 2 + Pick(g.RowCount() - 2);   // below the first header
    if (to == from)
        return;
    // The group: the last header at or above the row it lands after.
    const int after = g.RealRowIndex(to > from ? to : to - 1);
    QString value;
    for (int r = after; r >= 0; --r)
        if (g.Nodes().IsGroupHeader(r)) {
            value = g.AllGridCells(1, r);
            break;
        }
    const int keyModel = m.RealOfCol(kKeyCol);
    const QString key = g.AllGridCells(keyModel > c ? keyModel - 1 : keyModel, g.RealRowIndex(from));
    int id = -1;
    for (int r = 0; r < int(m.rows.size()); ++r)
        if (m.Text(keyModel, r) == key)
            id = m.rows[std::size_t(r)];
    if (id < 0) {
        ADD_FAILURE() << "shown row " << from << " holds no record's key";
        return;
    }
    // The header drag ends in MoveRow with the grid's feedback move, in the toolkit's MoveRow without it; the
    // mouse itself is driven in the suite of the row moves. The keys carry the current row only: a disabled row
    // that navigation skips never becomes current, nor does any cell of a grid showing only its tree column.
    int road = Pick(4);
    if (road == 3 && ((!g.GetRowEnabled(from) && g.Navigation().SkipDisabledRows()) ||
                      g.TabStartCol() >= g.ColCount()))
        road = 0;
    switch (road) {
    case 0:
        log << QStringLiteral("MoveRow(%1,%2) into a group").arg(from).arg(to);
        g.MoveRow(from, to);
        break;
    case 1:
        log << QStringLiteral("MoveRows(%1,%2,1) into a group").arg(from).arg(to > from ? to + 1 : to);
        g.MoveRows(from, to > from ? to + 1 : to, 1);
        break;
    case 2:
        log << QStringLiteral("ToolkitMoveRow(%1,%2) into a group").arg(from).arg(to);
        static_cast<TCustomGrid&>(g).MoveRow(from, to);
        break;
    default:
        log << QStringLiteral("Ctrl+%1 x%2 from %3 into a group").arg(to > from ? "Down" : "Up")
                   .arg(std::abs(to - from)).arg(from);
        g.Navigation().SetCursorMoveRows(true);
        g.FocusCell(g.TabStartCol(), from, true);   // the tree column of a grid with nodes is never current
        for (int k = std::abs(to - from); k > 0; --k)
            QTest::keyClick(&g, to > from ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier);
        g.Navigation().SetCursorMoveRows(false);
        // Ctrl with a navigation key adds the current row and column to the disjunct marks.
        if (std::find(m.selOrder.begin(), m.selOrder.end(), id) == m.selOrder.end())
            m.selOrder.push_back(id);
        m.rowSel.insert(id);
        const int col = g.RealColIndex(g.Col());
        m.colSel.insert(m.cols[std::size_t(col < c ? col : col + 1)]);
        break;
    }
    if (g.AllGridCells(keyModel > c ? keyModel - 1 : keyModel, g.RealRowIndex(to)) != key) {
        ADD_FAILURE() << "the record did not land at shown row " << to << ": " << key.toStdString() << " at "
                      << g.AllGridCells(keyModel > c ? keyModel - 1 : keyModel, g.RealRowIndex(to)).toStdString()
                      << ", from " << g.AllGridCells(keyModel > c ? keyModel - 1 : keyModel, g.RealRowIndex(from)).toStdString();
        return;
    }
    m.text[{id, kLetterCol}] = value;
}

// Cells cleared as a program or user clears them: every range the cleared cells reach is split, its other
// cells keeping their own texts, and the cleared cells' controls go with their properties; with SaveHiddenCells
// the cells of hidden columns stay. The program then fills the records again.
void Oracle::ClearStep(int displ)
{
    const int rows = Rows();
    if (displ >= rows)
        return;
    std::vector<int> cleared;       // shown rows
    std::vector<int> clearedCols;   // real columns; none named: every one a row clear reaches
    switch (Pick(4)) {
    case 0: {
        const int n = 1 + Pick(std::min(2, rows - displ));
        log << QStringLiteral("ClearRows(%1,%2)").arg(displ).arg(n);
        g.ClearRows(displ, n);
        for (int k = displ; k < displ + n && k < rows; ++k)
            cleared.push_back(k);
        break;
    }
    case 1:
        log << "ClearSelection";
        for (int k = 1; k < rows; ++k)
            if (m.rowSel.count(m.rows[std::size_t(RealRowOfShown(k))]))
                cleared.push_back(k);
        g.ClearSelection();
        break;
    case 2: {
        // The marked columns, in every shown row.
        const std::vector<int> shownCols = m.ShownCols();
        if (shownCols.size() < 2)
            return;
        if (m.colSel.empty()) {
            const int dc = 1 + Pick(int(shownCols.size()) - 1);
            log << QStringLiteral("SetColSelect(%1,1)").arg(dc);
            g.SetColSelect(dc, true);
            m.colSel.insert(m.cols[std::size_t(shownCols[std::size_t(dc)])]);
        }
        for (std::size_t dc = 1; dc < shownCols.size(); ++dc)
            if (m.colSel.count(m.cols[shownCols[dc]]))
                clearedCols.push_back(shownCols[dc]);
        if (clearedCols.empty())
            return;
        log << "ClearSelection of the marked columns";
        g.MouseActions().SetDisjunctRowSelectDirect(false);
        g.ClearSelection();
        g.MouseActions().SetDisjunctRowSelectDirect(true);
        for (int k = 0; k < rows; ++k)
            cleared.push_back(k);
        break;
    }
    default:
        if (Pick(4) != 0)
            return;
        log << "Clear";
        g.Clear();
        for (int k = 0; k < rows; ++k)
            cleared.push_back(k);
        break;
    }
    if (clearedCols.empty())
        for (int c = 0; c < int(m.cols.size()); ++c)
            if (!saveHidden || !m.colHidden[std::size_t(c)])
                clearedCols.push_back(c);
    std::set<std::pair<int, int>> cells;   // real column, real row
    std::set<int> real;
    for (int k : cleared) {
        real.insert(RealRowOfShown(k));
        for (int c : clearedCols)
            cells.insert({c, RealRowOfShown(k)});
    }
    std::erase_if(m.ranges, [&](const Range& x) {
        return std::any_of(cells.begin(), cells.end(), [&x](const auto& cell) { return x.Holds(cell.first, cell.second); });
    });
    m.DropControls([&](const std::pair<int, int>& key) {
        return cells.count({m.RealOfCol(key.second), m.RealOfRow(key.first)}) > 0;
    });
    for (const auto& [c, r] : cells)
        m.SetText(c, r, QString());
    for (int r : real)
        if (r > 0)
            WriteRecord(r);
}

// A control into a shown normal cell; one that stood there before is no longer the grid's.
void Oracle::PutControl()
{
    int displ = 0, c = 0;
    if (!PickNormalCell(displ, c))
        return;
    const std::pair<int, int> key{m.rows[std::size_t(RealRowOfShown(displ))], m.cols[std::size_t(c)]};
    log << QStringLiteral("SetCellControls(%1,%2)").arg(c).arg(displ);
    auto* w = new QWidget;
    g.SetCellControls(c, displ, w);
    m.controls.erase(key);
    m.controls[key] = w;
}

// Every model column's new index (-1 gone); the places nothing goes to are new columns.
void Oracle::MapCols(const std::vector<int>& to, int newCount)
{
    m.Renumber(false, int(to.size()), [&](int x) { return to[std::size_t(x)]; });
    std::vector<int> cols(std::size_t(newCount), -1);
    std::vector<bool> hidden(std::size_t(newCount), false);
    for (std::size_t x = 0; x < to.size(); ++x) {
        if (to[x] >= 0) {
            cols[std::size_t(to[x])] = m.cols[x];
            hidden[std::size_t(to[x])] = m.colHidden[x];
            continue;
        }
        if (m.sortedCol == m.cols[x])
            m.sortedCol = -1;
        m.DropCol(m.cols[x]);
    }
    for (int& id : cols)
        if (id < 0)
            id = m.nextCol++;
    m.cols = cols;
    m.colHidden = hidden;
}

// A column inserted, removed or moved on the grid grouped by the model's column c: the grid's real column x
// is the model's x, or x + 1 from c on. The grouped column keeps its place among the others, shifted by the
// columns inserted or removed before it, and comes back there.
void Oracle::GroupedColumnChange(int& c)
{
    const int total = g.AllColCount();
    const auto lift = [&c](int x) { return x < c ? x : x + 1; };
    std::vector<int> to(m.cols.size());
    std::iota(to.begin(), to.end(), 0);
    switch (Pick(3)) {
    case 0: {
        const int at = 1 + Pick(total);
        log << QStringLiteral("InsertCols(%1,1) grouped").arg(at);
        g.InsertCols(at, 1);
        const int modelAt = at < c ? at : at + 1;
        for (int& x : to)
            x += x >= modelAt ? 1 : 0;
        MapCols(to, int(m.cols.size()) + 1);
        c += at < c ? 1 : 0;
        return;
    }
    case 1: {
        const int x = 1 + Pick(total - 1);
        if (m.cols[std::size_t(lift(x))] == kKeyCol || (!g.IsHiddenColumn(x) && g.ColCount() < 3))
            return;
        log << QStringLiteral("RemoveCols(%1,1) grouped").arg(x);
        g.RemoveCols(x, 1);
        for (int& y : to)
            y = y == lift(x) ? -1 : y > lift(x) ? y - 1 : y;
        MapCols(to, int(m.cols.size()) - 1);
        c -= x < c ? 1 : 0;
        return;
    }
    default: {
        if (g.ColCount() < 3)
            return;
        const int from = 1 + Pick(g.ColCount() - 1), dest = 1 + Pick(g.ColCount() - 1);
        log << QStringLiteral("MoveColumn(%1,%2) grouped").arg(from).arg(dest);
        const int a = g.RealColIndex(from), b = g.RealColIndex(dest);
        g.MoveColumn(from, dest);
        if (a == b)
            return;
        const TColChange move = TColChange::Move(TRealCol(a), TRealCol(b));
        for (int x = 0; x < int(to.size()); ++x)
            if (x != c)
                to[std::size_t(x)] = lift(move.At(x < c ? x : x - 1));
        MapCols(to, int(m.cols.size()));
        return;
    }
    }
}

} // namespace records_oracle
