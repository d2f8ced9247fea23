// The records oracle over grouped grids: random sequences of every public call of the grid that adds, removes,
// moves, swaps, sorts, hides, shows, groups, sums into or clears rows, and of the user's roads to them (keys, a
// header click, a header drag, a drop), on grids grouped and sub-grouped, with summary rows, closed groups,
// filtered and program-hidden rows and a floating footer that sums a column. After each step the grid's own check
// of its records passes, each group runs to the next header of its level, the footer row stands last and whole,
// and every record stands in the group and sub-group the model gives it: its own, or, after a move the user sees,
// the one a shown record lands in. UnGroup then gives every record those values. A test reads the grid's public
// headers: each method whose name says it changes rows is a step here or is listed with why it changes none.
#include "RecordsFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "support/DropRunner.h"
#include "support/OracleBlocks.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <gtest/gtest.h>

namespace {

// Before grouping: 0 fixed, 1 Key, 2 Cat (grouped), 3 Sub (sub-grouped), 4 Note (the sub-headers' texts), 5 Num.
// Grouped: 1 Key (the group headers' texts), 2 Sub, 3 Note, 4 Num.
constexpr int kKey = 1, kSub = 2, kNum = 4;

enum class TEffect {
    Keeps,     // no record comes, goes or changes its group
    Moves,     // shown records may land in another group; hidden ones keep theirs
    Removes,   // the records named go; the others keep their groups
    Nodes,     // a node of the user's came or went: every record keeps its group, the sub-group it reads is the node's
};

struct TRecord {
    QString cat, sub;
};

// Where a record stands, read from the grid's outline.
struct TPlace {
    QString cat, sub;
    bool hidden = false;   // filtered or hidden by the program
    bool grouped = true;   // false above every group: a hidden one goes with the shown row above it
    bool operator==(const TPlace&) const = default;
};

struct GroupedWalk {
    std::mt19937& rng;
    // The roads added to a step after the walk was first run draw from their own stream, so that a sequence a
    // long run found still takes the same steps.
    std::mt19937 vary;
    records_fixture::Records t;
    TVxStringGrid& g = t.g;
    std::map<QString, TRecord> model;
    QStringList log;
    bool footer = false, sub = false;
    int next = 0;
    // What the last group calculation into the label column showed in each group's header, by group: while it
    // stands there the group keeps its value; a label written otherwise is the group's value.
    std::map<QString, QString> calcLabel;
    static inline std::map<std::string, int> taken;   // steps of each kind, over every sequence

    int Pick(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    static QStringList Cats(std::mt19937& r)
    {
        QStringList cats;
        for (int k = 6 + int(r() % 6u); k > 0; --k)
            cats << QString(QChar(u'A' + int(r() % 3u)));
        return cats;
    }

    explicit GroupedWalk(std::mt19937& r)
        : rng(r)
        , vary(r)
        , t(Cats(r), {"Key", "Cat", "Sub"})
    {
        vary.discard(1000);
        g.resize(900, 2000);
        g.show();
        g.SetColCount(6);
        g.SetOptions(g.Options() | TGridOption::goRowMoving | TGridOption::goRowSizing);
        g.MouseActions().SetPreciseNodeClick(true);
        g.MouseActions().SetDisjunctRowSelect(true);
        g.SortSettings().SetShow(true);
        g.DragDropSettings().SetOleDropTarget(true);
        g.DragDropSettings().SetOleInsertRows(true);
        g.DragDropSettings().SetOleEntireRows(true);
        g.DragDropSettings().SetOleAppendRows(true);
        g.Grouping().SetSummary(Pick(4) == 0);
        for (int r = 1; r < g.RowCount(); ++r) {
            const QString key = NewKey();
            const TRecord rec{g.Cells(2, r), Pick(2) ? "x" : "y"};
            for (const auto& [c, v] : {std::pair{kKey, key}, {3, rec.sub}, {4, QString()}, {5, QString::number(Pick(8))}})
                g.SetCells(c, r, v);
            model[key] = rec;
        }
        footer = Pick(2) == 0;
        if (footer) {
            g.SetRowCount(g.RowCount() + 1);
            g.SetCells(0, g.RowCount() - 1, "Total");
            g.FloatingFooter().SetVisible(true);
            g.FloatingFooter().SetColumnCalc(5, TColumnCalcType::acSUM);
        }
        if (Pick(3) == 0)
            Filter(5);
        g.Group(2);
        sub = Pick(2) == 0;
        if (sub)
            g.SubGroup(kSub);
        for (int r : Shown(true))
            g.AddCheckBox(kSub, r, Pick(2) == 0, false);
    }

    QString NewKey() { return QStringLiteral("k%1").arg(next++, 3, 10, QLatin1Char('0')); }

    int Real(int shown) const { return g.RealRowIndex(shown); }
    bool IsRecordReal(int r) const
    {
        const TGridNodes& nodes = g.Nodes();
        return r >= g.FixedRows() && !nodes.IsGroupRow(r) && !nodes.IsOutlineHeader(r) && !nodes.IsSummary(r) &&
               g.AllGridCells(0, r) != "Total";
    }
    bool IsRecord(int shown) const { return IsRecordReal(Real(shown)); }
    // The shown rows of the records, or of every normal row but the footer's.
    std::vector<int> Shown(bool RecordsOnly)
    {
        std::vector<int> out;
        for (int r = g.FixedRows(); r < g.RowCount() - (footer ? 1 : 0); ++r)
            if (!RecordsOnly || IsRecord(r))
                out.push_back(r);
        return out;
    }
    int PickOf(const std::vector<int>& Rows) { return Rows.empty() ? -1 : Rows[std::size_t(Pick(int(Rows.size())))]; }

    // Every record's place: the group and sub-group headers above it, as their nodes keep them.
    std::map<QString, TPlace> Read() const
    {
        const TGridNodes& nodes = g.Nodes();
        std::map<QString, TPlace> out;
        records_fixture::UnGroupValues v;
        bool grouped = false;
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r) {
            grouped = grouped || nodes.IsGroupHeader(r);
            // A node of the user's keeps its own cell outside the span of the sub-header above it.
            if (nodes.IsGroupRow(r)) {
                v.GroupRow(nodes.IsGroupHeader(r), nodes.GetNodeText(r));
            } else if (nodes.IsOutlineHeader(r)) {
                v.SubHeader(nodes.GetNodeText(r), nodes.NodeEnd(r));
            } else if (IsRecordReal(r) && !g.AllGridCells(kKey, r).isEmpty()) {
                const bool own = nodes.IsNode(r) && r >= v.subEnd;
                // The rows of a closed node go with it where it is moved: they are not hidden from the user.
                out[g.AllGridCells(kKey, r)] = {v.group, !sub ? QString() : own ? g.AllGridCells(kSub, r) : v.sub,
                                               g.IsHiddenRow(r) && !nodes.IsHiddenByNode(r), grouped};
            }
        }
        return out;
    }

    // A filter level that hides the records of one number.
    void Filter(int Column)
    {
        const QString value = QString::number(Pick(8));
        log << "ApplyFilter(!" + value + ")";
        g.Filter().Clear();
        TFilterData* item = g.Filter().Add();
        item->Column = std::int16_t(Column);
        item->Condition = "!" + value;
        g.ApplyFilter();
    }

    // The step's name (a public method or a road), what it does to the records, and the keys it removes.
    struct TStep {
        std::string name;
        TEffect effect = TEffect::Keeps;
        std::set<QString> gone;
    };

    std::set<QString> KeysOf(const std::vector<int>& ShownRows)
    {
        std::set<QString> keys;
        for (int r : ShownRows)
            if (IsRecord(r))
                keys.insert(g.Cells(kKey, r));
        return keys;
    }

    TStep Do();

    void Step()
    {
        const std::map<QString, TPlace> before = Read();
        const TStep step = Do();
        ++taken[step.name];
        const std::map<QString, TPlace> after = Read();
        for (const auto& [key, place] : before) {
            if (step.gone.count(key)) {
                if (after.count(key))
                    ADD_FAILURE() << key.toStdString() << " is still there after " << step.name;
                model.erase(key);
                continue;
            }
            const auto it = after.find(key);
            if (it == after.end()) {
                ADD_FAILURE() << key.toStdString() << " went by " << step.name;
                model.erase(key);
                continue;
            }
            TRecord& rec = model[key];
            if (step.effect == TEffect::Nodes && it->second.cat != place.cat) {
                ADD_FAILURE() << key.toStdString() << " left its group by " << step.name;
            } else if (step.effect == TEffect::Moves && ((!place.hidden && !it->second.hidden) || !place.grouped)) {
                rec = {it->second.cat, it->second.sub};   // seen landing in another group, or in none
            } else if (step.effect == TEffect::Moves && it->second.cat != place.cat) {
                ADD_FAILURE() << "hidden " << key.toStdString() << " left group " << place.cat.toStdString()
                              << " for " << it->second.cat.toStdString() << " by " << step.name;
            } else if (step.effect == TEffect::Moves || step.effect == TEffect::Nodes) {
                rec.sub = it->second.sub;   // its sub-header left the group, or a node of its own stands between
            }
        }
        // New rows, and rows cleared, become records of the group they stand in.
        std::set<QString> fresh;
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r)
            if (IsRecordReal(r) && g.AllGridCells(kKey, r).isEmpty()) {
                fresh.insert(NewKey());
                g.SetAllGridCells(kKey, r, *fresh.rbegin());
            }
        for (const auto& [key, place] : Read())
            if (fresh.count(key))
                model[key] = {place.cat, place.sub};
    }

    std::string Compare()
    {
        if (const QString check = CheckConsistency(g); !check.isEmpty())
            return check.toStdString();
        if (std::string outline = Outline(); !outline.empty())
            return outline;
        if (footer) {
            const int last = g.RowCount() - 1;
            // A group calculation sets the footer's calculation of its column.
            if (g.Cells(0, last) != "Total" || model.count(g.Cells(kKey, last)) || Real(last) != g.TotalRowCount() - 1)
                return "the footer row is not last or not whole";
            if (g.ColumnCalc(kNum) == TColumnCalcType::acNONE)
                return "the footer lost its calculation";
        }
        const std::map<QString, TPlace> places = Read();
        if (places.size() != model.size())
            return std::to_string(places.size()) + " records, model " + std::to_string(model.size());
        for (const auto& [key, place] : places) {
            const TRecord& rec = model[key];
            if (place.cat != rec.cat || (sub && place.sub != rec.sub))
                return key.toStdString() + " stands in " + place.cat.toStdString() + "/" + place.sub.toStdString() +
                       ", model " + rec.cat.toStdString() + "/" + rec.sub.toStdString();
        }
        return {};
    }

    // Each group header spans to the next group row or the footer, each sub-header to the next header.
    std::string Outline() const
    {
        const TGridNodes& nodes = g.Nodes();
        const int end = footer ? g.TotalRowCount() - 1 : g.TotalRowCount();
        for (int r = 0; r < end; ++r) {
            if (!nodes.IsOutlineHeader(r))
                continue;
            const bool group = nodes.IsGroupHeader(r);
            int stop = r + 1;
            while (stop < end && !nodes.IsGroupRow(stop) && (group || !nodes.IsOutlineHeader(stop)) &&
                   !nodes.IsSummary(stop))
                ++stop;
            if (nodes.NodeEnd(r) != stop)
                return QStringLiteral("the header at real row %1 spans to %2, the next header stands at %3")
                    .arg(r).arg(nodes.NodeEnd(r)).arg(stop).toStdString();
        }
        return {};
    }

    // At the end: UnGroup gives every record the group and sub-group values the model holds.
    std::string UnGroupAndCompare()
    {
        // Each group's value at UnGroup: its header's label as the user last saw it written.
        std::map<QString, QString> value;
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r)
            if (g.Nodes().IsGroupHeader(r)) {
                const QString group = g.Nodes().GetNodeText(r), label = g.AllGridCells(kKey, r);
                const auto calc = calcLabel.find(group);
                value[group] = calc != calcLabel.end() && calc->second == label ? group : label;
            }
        log << "UnGroup";
        g.UnGroup();
        ++taken["UnGroup"];
        if (const QString check = CheckConsistency(g); !check.isEmpty())
            return check.toStdString();
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r) {
            const QString key = g.AllGridCells(kKey, r);
            if (!model.count(key))
                continue;
            const TRecord& rec = model[key];
            const QString cat = g.AllGridCells(2, r), subValue = g.AllGridCells(3, r);
            const QString want = value.count(rec.cat) ? value[rec.cat] : rec.cat;
            if (cat != want || (sub && subValue != rec.sub))
                return key.toStdString() + " reads " + cat.toStdString() + "/" + subValue.toStdString() +
                       " after UnGroup, model " + want.toStdString() + "/" + rec.sub.toStdString();
        }
        return {};
    }
};

GroupedWalk::TStep GroupedWalk::Do()
{
    const std::vector<int> records = Shown(true), rows = Shown(false);
    const int record = PickOf(records), row = PickOf(rows);
    const auto named = [this](const std::string& Name, TEffect Effect = TEffect::Keeps, std::set<QString> Gone = {}) {
        log << QString::fromStdString(Name);
        return TStep{Name, Effect, std::move(Gone)};
    };
    const auto header = [this] {
        std::vector<int> heads;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            if (g.Nodes().IsOutlineHeader(Real(r)))
                heads.push_back(r);
        return PickOf(heads);
    };
    switch (Pick(44)) {
    case 0:
        if (records.size() < 2)
            break;
        // Two records, or any two rows: a header swapped with a record, or with another header.
        g.SwapRows(vary() % 2 ? record : row, vary() % 2 ? PickOf(records) : PickOf(rows));
        return named("SwapRows", TEffect::Moves);
    case 1: case 2:
        if (row < 0)
            break;
    {
        const int from = Pick(2) ? row : std::max(header(), g.FixedRows()), to = PickOf(rows);
        log << QStringLiteral("(%1 to %2)").arg(from).arg(to);
        g.MoveRow(from, to);
        return named("MoveRow", TEffect::Moves);
    }
    case 3:
        if (row < 0)
            break;
        g.MoveRows(row, PickOf(rows) + Pick(2), 1 + Pick(2));
        return named("MoveRows", TEffect::Moves);
    case 4: {
        if (row < 0)
            break;
        const bool down = Pick(2) == 0;
        const int from = Pick(2) && header() > 0 ? header() : row, times = 1 + Pick(3);
        log << QStringLiteral("(%1 by %2)").arg(from).arg(times);
        records_fixture::CtrlMoves(t, from, down ? Qt::Key_Down : Qt::Key_Up, times);
        return named(down ? "Ctrl+Down" : "Ctrl+Up", TEffect::Moves);
    }
    case 5: {
        const int to = PickOf(rows);
        if (row < 0 || to == row)
            break;
        const int from = Pick(2) && header() > 0 ? header() : row;
        log << QStringLiteral("(%1 to %2)").arg(from).arg(to);
        records_fixture::DragRowHeader(g, from, to);
        return named("header drag", TEffect::Moves);
    }
    case 6:
        if (row < 0)
            break;
        g.InsertRows(row, 1 + Pick(2));
        return named("InsertRows");
    case 7:
        g.AddRow();
        return named("AddRow");
    case 8:
        g.AppendRow();
        return named("AppendRow");
    case 9:
        g.InsertNormalRow(Real(row < 0 ? g.FixedRows() : row));
        return named("InsertNormalRow");
    case 10: {
        const int at = Pick(2) ? record : header();
        if (at < 0)
            break;
        g.InsertChildRow(Real(at), 1 + Pick(2));
        return named("InsertChildRow");
    }
    case 11: {
        if (record < 0)
            break;
        std::set<QString> gone = KeysOf({record});
        switch (Pick(5)) {
        case 0: g.RemoveRows(record, 1); return named("RemoveRows", TEffect::Removes, gone);
        case 1: g.RemoveRowsEx(record, 1); return named("RemoveRowsEx", TEffect::Removes, gone);
        case 2: g.RemoveRowsDirect(record, 1); return named("RemoveRowsDirect", TEffect::Removes, gone);
        case 3: g.RemoveNormalRow(record); return named("RemoveNormalRow", TEffect::Removes, gone);
        default: g.RemoveChildRow(Real(record)); return named("RemoveChildRow", TEffect::Removes, gone);
        }
    }
    case 12: {
        if (record < 0)
            break;
        std::set<QString> gone = KeysOf({record});
        if (vary() % 2) {
            static_cast<TCustomGrid&>(g).DeleteRow(record);
            return named("TCustomGrid&::DeleteRow", TEffect::Removes, gone);
        }
        g.DeleteRow(record);
        return named("DeleteRow", TEffect::Removes, gone);
    }
    case 13: {
        const bool checked = Pick(2) == 0;
        std::vector<int> gone;
        for (int r : records)
            if (g.IsChecked(kSub, r) == checked)
                gone.push_back(r);
        std::set<QString> keys = KeysOf(gone);
        g.RemoveCheckedRows(kSub, checked);
        return named("RemoveCheckedRows", TEffect::Removes, keys);
    }
    case 14: {
        std::vector<int> marked, unmarked;
        for (int r : records) {
            const bool mark = Pick(3) == 0;
            g.SetRowSelect(r, mark);
            (mark ? marked : unmarked).push_back(r);
        }
        // The keys are read before the rows go.
        if (Pick(2)) {
            std::set<QString> gone = KeysOf(marked);
            g.RemoveSelectedRows();
            return named("RemoveSelectedRows", TEffect::Removes, gone);
        }
        std::set<QString> gone = KeysOf(unmarked);
        g.RemoveUnSelectedRows();
        return named("RemoveUnSelectedRows", TEffect::Removes, gone);
    }
    case 15: {
        std::set<QString> seen;
        std::vector<int> gone;
        for (int r : records)
            if (!seen.insert(g.Cells(kNum, r)).second)
                gone.push_back(r);
        std::set<QString> keys = KeysOf(gone);
        g.RemoveDuplicates(kNum, Pick(2) == 0);
        return named("RemoveDuplicates", TEffect::Removes, keys);
    }
    case 16: {
        if (records.empty())
            break;
        const int from = records.front(), count = std::min(1 + Pick(2), g.RowCount() - (footer ? 1 : 0) - from);
        std::vector<int> cleared;
        for (int r = from; r < from + count && r < g.RowCount(); ++r)
            cleared.push_back(r);
        std::set<QString> gone = KeysOf(cleared);
        if (Pick(2)) {
            g.ClearRows(from, count);
            return named("ClearRows", TEffect::Removes, gone);
        }
        g.ClearNormalRows(from, count);
        return named("ClearNormalRows", TEffect::Removes, gone);
    }
    case 17: {
        const int grow = 1 + Pick(2);
        g.SetRowCount(g.RowCount() + grow);
        return named("SetRowCount");
    }
    case 18: case 31: case 32: {
        const int how = Pick(9);
        g.SortSettings().SetColumn(kNum);
        g.SortSettings().SetDirection(Pick(2) ? TSortDirection::sdAscending : TSortDirection::sdDescending);
        g.SortIndexes().Clear();
        g.SortIndexes().AddIndex(kNum, Pick(2) == 0);
        switch (how) {
        case 0: g.Sort(kNum, TSortDirection::sdDescending); return named("Sort");
        case 1: g.SortByColumn(kNum); return named("SortByColumn");
        case 2: g.QSort(); return named("QSort");
        case 3: g.QSortIndexed(); return named("QSortIndexed");
        case 4: g.QSortGroup(); return named("QSortGroup");
        case 5: g.QSortGroupIndexed(); return named("QSortGroupIndexed");
        case 6: g.SortGroups(Pick(2) == 0); return named("SortGroups");
        case 7: g.SortSettings().LoadFromString(Pick(2) ? "d4" : "i;d4"); return named("LoadFromString");
        default: {
            const TRect rc = g.CellRect(kNum, 0);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(rc.Left + 5, (rc.Top + rc.Bottom) / 2));
            return named("header click");
        }
        }
    }
    case 19: {
        if (record < 0)
            break;
        switch (Pick(4)) {
        case 0: g.HideRow(Real(record)); return named("HideRow");
        case 1: g.HideRows(Real(record), Real(record)); return named("HideRows");
        case 2: g.HideRowsEx(Real(record), Real(record)); return named("HideRowsEx");
        default: {
            TIntList list(0, 0);
            list.Add(record);
            g.HideRowList(list);
            return named("HideRowList");
        }
        }
    }
    case 20: {
        for (int r : records)
            g.SetRowSelect(r, Pick(3) == 0);
        if (Pick(2)) {
            g.HideSelectedRows();
            return named("HideSelectedRows");
        }
        g.HideUnSelectedRows();
        return named("HideUnSelectedRows");
    }
    case 21:
        switch (Pick(5)) {
        case 0: g.UnHideRowsAll(); return named("UnHideRowsAll");
        case 1: g.UnHideRowList(); return named("UnHideRowList");
        case 2: {
            const int r = Pick(g.TotalRowCount());
            if (g.IsHiddenRow(r))
                g.UnHideRow(r);
            return named("UnHideRow");
        }
        case 3: {
            const int r = Pick(g.TotalRowCount());
            g.UnHideRows(r, r + Pick(3));
            return named("UnHideRows");
        }
        default: g.RemoveAllFilters(); return named("RemoveAllFilters");
        }
    case 22:
        Filter(kNum);
        return {"ApplyFilter", TEffect::Keeps, {}};
    case 23:
        if (Pick(2)) {
            g.RemoveLastFilter();
            return named("RemoveLastFilter");
        }
        if (record >= 0)
            g.FilterRow(record);
        return named("FilterRow");
    case 24: case 25: {
        const int h = header();
        if (h < 0)
            break;
        switch (Pick(4)) {
        case 0: g.ContractNode(Real(h)); return named("ContractNode");
        case 1: g.ExpandNode(Real(h)); return named("ExpandNode");
        case 2: g.ContractAll(); return named("ContractAll");
        default: g.ExpandAll(); return named("ExpandAll");
        }
    }
    case 26: case 33: case 34: {
        // Into the numbers, or a count into the label column, where a node of the user's stands on a record's key;
        // a cell that holds no number refuses the calculation.
        const int c = Pick(3) ? kNum : kKey;
        static const char* const kinds[] = {"GroupSum", "GroupAvg", "GroupMin", "GroupMax", "GroupCount",
                                            "GroupDistinct", "GroupStdDev", "GroupCustomCalc", "GroupCalc"};
        const int kind = c == kKey ? 4 : Pick(9);
        std::map<QString, QString> labels;
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r)
            if (g.Nodes().IsGroupHeader(r))
                labels[g.Nodes().GetNodeText(r)] = g.AllGridCells(kKey, r);
        try {
            switch (kind) {
            case 0: g.GroupSum(c); break;
            case 1: g.GroupAvg(c); break;
            case 2: g.GroupMin(c); break;
            case 3: g.GroupMax(c); break;
            case 4: g.GroupCount(c); break;
            case 5: g.GroupDistinct(c); break;
            case 6: g.GroupStdDev(c); break;
            case 7: g.GroupCustomCalc(c); break;
            default: g.GroupCalc(c, 1 + Pick(5)); break;
            }
        } catch (const std::exception&) {
        }
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r)
            if (g.Nodes().IsGroupHeader(r) && labels[g.Nodes().GetNodeText(r)] != g.AllGridCells(kKey, r))
                calcLabel[g.Nodes().GetNodeText(r)] = g.AllGridCells(kKey, r);
        return named(kinds[kind]);
    }
    case 27: {
        // Text dropped below the last record: a new record at the end of the last group.
        const int last = Shown(false).empty() ? g.FixedRows() : Shown(false).back();
        const TRect rc = g.CellRect(kKey, last);
        QMimeData data;
        data.setText("\tx\t\t" + QString::number(Pick(8)));
        DeliverDrop(g.viewport(), QPoint(rc.Left + 5, rc.Bottom + 2 + Pick(2) * g.DefaultRowHeight()), &data,
                    Qt::CopyAction);
        return named("drop");
    }
    case 28: {
        if (record < 0)
            break;
        if (Pick(2) && g.Nodes().NodeCount() > 0) {
            for (int r : g.Nodes().NodeRows())
                if (!g.Nodes().IsOutlineHeader(r)) {
                    g.RemoveNode(r);
                    return named("RemoveNode", TEffect::Nodes);
                }
        }
        g.AddNode(Real(record), 1);
        return named("AddNode", TEffect::Nodes);
    }
    case 29: {
        const int h = header();
        if (h < 0)
            break;
        g.SetNodeState(h, !g.GetNodeState(h));
        return named("SetNodeState");
    }
    case 30:
        if (record >= 0)
            g.TrimRow(record);
        return named("TrimRow");
    case 35:
        // Taken whenever a node of the user's stands, which a walk reaches too seldom through step 28 alone.
        for (int r : g.Nodes().NodeRows())
            if (!g.Nodes().IsOutlineHeader(r)) {
                g.RemoveNode(r);
                return named("RemoveNode", TEffect::Nodes);
            }
        break;
    default:
        break;
    }
    return named("nothing");
}

class GroupedRecordsOracle : public ::testing::TestWithParam<int> {};

constexpr int kSequencesPerBlock = 100;
constexpr int kSteps = 20;

// Each sequence ends in UnGroup.
struct GroupedSequence : GroupedWalk {
    int steps = 0;
    using GroupedWalk::GroupedWalk;
    void Step()
    {
        GroupedWalk::Step();
        if (++steps == kSteps && !::testing::Test::HasFailure())
            if (const std::string diff = UnGroupAndCompare(); !diff.empty())
                ADD_FAILURE() << diff;
    }
    std::string Compare() { return steps == kSteps ? std::string() : GroupedWalk::Compare(); }
};

// Every step the walk takes, by name: the grid's public methods and the user's roads.
const std::set<std::string> kStepNames{
    "SwapRows", "MoveRow", "MoveRows", "Ctrl+Down", "Ctrl+Up", "header drag", "InsertRows", "AddRow", "AppendRow",
    "InsertNormalRow", "InsertChildRow", "RemoveRows", "RemoveRowsEx", "RemoveRowsDirect", "RemoveNormalRow",
    "RemoveChildRow", "DeleteRow", "TCustomGrid&::DeleteRow", "RemoveCheckedRows", "RemoveSelectedRows", "RemoveUnSelectedRows",
    "RemoveDuplicates", "ClearRows", "ClearNormalRows", "SetRowCount", "Sort", "SortByColumn", "QSort",
    "QSortIndexed", "QSortGroup", "QSortGroupIndexed", "SortGroups", "LoadFromString", "header click", "HideRow",
    "HideRows", "HideRowsEx", "HideRowList", "HideSelectedRows", "HideUnSelectedRows", "UnHideRowsAll",
    "UnHideRowList", "UnHideRow", "UnHideRows", "RemoveAllFilters", "ApplyFilter", "RemoveLastFilter", "FilterRow",
    "ContractNode", "ExpandNode", "ContractAll", "ExpandAll", "GroupSum", "GroupAvg", "GroupMin", "GroupMax",
    "GroupCount", "GroupDistinct", "GroupStdDev", "GroupCustomCalc", "GroupCalc", "drop", "AddNode", "RemoveNode", "SetNodeState",
    "TrimRow", "UnGroup"};

TEST_P(GroupedRecordsOracle, EveryRecordKeepsItsGroupThroughEveryRowCall)
{
    const std::map<std::string, int> before = GroupedWalk::taken;
    RunSequences<GroupedSequence>(GetParam() * kSequencesPerBlock, kSequencesPerBlock, 7000, kSteps);
    QStringList counts;
    for (const std::string& name : kStepNames) {
        const int n = GroupedWalk::taken[name] - (before.count(name) ? before.at(name) : 0);
        EXPECT_GT(n, 0) << name << " was never taken";
        counts << QStringLiteral("%1 %2").arg(QString::fromStdString(name)).arg(n);
    }
    for (const auto& [name, n] : GroupedWalk::taken)
        EXPECT_TRUE(kStepNames.count(name) || name == "nothing") << name << " is no listed step";
    std::printf("steps: %s\n", qPrintable(counts.join(", ")));
}

// Sequences the long runs found, kept as fixed cases, each on its own so that one failing shows the others.
class GroupedRecordsOracleSeeds : public ::testing::TestWithParam<int> {};

TEST_P(GroupedRecordsOracleSeeds, SequenceFoundByLongRuns)
{
    RunSequences<GroupedSequence>(GetParam(), 1, 7000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, GroupedRecordsOracleSeeds, ::testing::Values(8011, 813, 3519, 6968, 7667, 9523, 29, 352));

// 1,000 sequences in the suite; VX_GROUPED_ORACLE_BLOCKS runs more blocks of 100 (100 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, GroupedRecordsOracle,
                         ::testing::Range(0, OracleBlocks("VX_GROUPED_ORACLE_BLOCKS", 10)));

// The public methods whose names say they change rows, read from the grid's headers, against the walk's steps
// and the list of those that change none.
TEST(GroupedRecordsOracleSteps, EveryRowChangingMethodIsAStepOrChangesNoRow)
{
    // Changes no row: what each does instead.
    const std::map<QString, const char*> none{
        {"ClearNormalCells", "clears cells of the normal rows by column; no row comes, goes or moves"},
        {"ClearNormalCols", "clears columns"},
        {"ClearModifiedRows", "clears the modified marks"},
        {"ClearRowHeaders", "clears the fixed column's texts"},
        {"ClearRowSelect", "clears the row marks"},
        {"ClearSelectedCells", "clears cell texts of the selection"},
        {"DeleteRowsCore", "the removal RemoveRows and RemoveRowsEx share, taken through them"},
        {"InsertRowsCore", "the insertion InsertRows shares, taken through it"},
        {"Filter", "the filter's conditions; ApplyFilter applies them"},
        {"FilterActive", "reads a flag"},
        {"FilterCol", "the filter list's column"},
        {"FilterDropDown", "the filter drop-down control"},
        {"FilterDropDownChanged", "repaints"},
        {"FilterLevel", "reads the level count"},
        {"FilterList", "the filter list's items"},
        {"FilterSelected", "a filter drop-down choice: ApplyFilter with the chosen condition, taken as ApplyFilter"},
        {"FilterChecked", "a filter drop-down choice: ApplyFilter with the checked items, taken as ApplyFilter"},
        {"Grouping", "the grouping's settings"},
        {"RemoveAllNodes", "takes the nodes away; UnGroup's own step, no row moves"},
        {"RemoveSelectedCols", "columns"},
        {"RemoveUnSelectedCols", "columns"},
        {"SortDir", "reads the direction"},
        {"SortIndexes", "the index list"},
        {"SortRowXRef", "the cross-reference of a sort"},
        {"SortSettings", "the sort settings; LoadFromString is a step"},
        {"SortTime", "reads the last sort's time"},
        {"SortedRowIndex", "reads the cross-reference"},
        {"QUnSort", "undoes an ungrouped sort; a grouped grid keeps no unsorted order"},
        {"QuickSort", "sorts a range the caller gives, the grid's own step of QSort"},
        {"QuickSortIndexed", "sorts a range the caller gives, the grid's own step of QSortIndexed"},
        {"SetNodeSpan", "sets a node's span as the caller asks; the outline is the caller's then"},
        {"SetFixedRows", "changes the fixed count, no record"},
        {"Group", "every sequence starts with it"},
        {"SubGroup", "half the sequences start with it"},
        {"SubUnGroup", "UnGroup's own step, taken at the end of every sequence"},
        {"UnHideColumnsAll", "columns"},
        {"ClearAll", "clears every cell, the footer's label too; no row comes, goes or moves"},
        {"TrimAll", "trims cell texts"},
        {"RemoveAllComments", "cell comments"},
        {"RemoveAllMarkers", "cell markers"},
        {"RemoveAllButtons", "cell buttons"},
        {"SortHostFixedRows", "the sort settings' host reads the fixed count"},
        {"SortHostSort", "the sort settings' host: the road of LoadFromString, a step"},
    };
    std::set<QString> steps;
    for (const std::string& name : kStepNames)
        steps.insert(QString::fromStdString(name));
    const QRegularExpression changesRows(
        "^(Insert|Add|Append|Remove|Delete|Move|Swap|Sort|QSort|QuickSort|QUnSort|Hide|UnHide|Filter|ApplyFilter|"
        "Group|UnGroup|SubGroup|SubUnGroup|Contract|Expand|Clear|Trim)\\w*(Row|Sort|Group|Node|Filter|Duplicates|"
        "Checked|Selected|Normal|Summary|Sum|Avg|Min|Max|Count|Calc|Distinct|StdDev|All)\\w*$|^(SetRowCount|"
        "SetNodeState|DeleteRow|Sort|Group|UnGroup|LoadFromString)$");
    int read = 0;
    for (const char* header : {"/src/grid/core/VxStringGrid.h", "/src/platform/Grids.h", "/src/grid/core/SortSettings.h"}) {
        QFile file(QStringLiteral(VX_TEST_DATA) + "/../.." + header);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << header;
        bool open = false;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QString s = line.trimmed();
            if (s.startsWith("public:") || s.startsWith("protected:") || s.startsWith("private:"))
                open = s.startsWith("public:");
            static const QRegularExpression method("^(?:virtual |static |inline )*[\\w:<>&*, ]+?[ &*](\\w+)\\(");
            const QRegularExpressionMatch m = method.match(s);
            if (!open || s.startsWith("//") || s.startsWith("std::function") || !m.hasMatch())
                continue;
            const QString name = m.captured(1);
            if (!changesRows.match(name).hasMatch())
                continue;
            ++read;
            EXPECT_TRUE(steps.count(name) || none.count(name))
                << name.toStdString() << " changes rows by its name, but is no step of the walk and not listed";
        }
    }
    EXPECT_GT(read, 60);
}

} // namespace
