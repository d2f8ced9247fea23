// The records oracle over grouped grids: random sequences of every public call of the grid that adds, removes,
// moves, swaps, sorts, hides, shows, groups, sums into or clears rows, and of the user's roads to them (keys, a
// header click, a header drag, a drop), on grids grouped and sub-grouped, with summary rows, closed groups,
// filtered and program-hidden rows and a floating footer that sums a column. After each step the grid's own check
// of its records passes, each group runs to the next header of its level, the footer row stands last and whole,
// and every record stands in the group and sub-group the model gives it: its own, or, after a move the user sees,
// the one a shown record lands in. UnGroup then gives every record those values. A test reads the grid's public
// headers: each method whose name says it changes rows is a step here or is listed with why it changes none.
#include "RecordsFixture.h"
#include "UnderEditWalk.h"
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
#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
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
            // Every kind the footer keeps by difference, until a group calculation makes it a sum.
            constexpr TColumnCalcType kinds[] = {
                TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN, TColumnCalcType::acMAX,
                TColumnCalcType::acCOUNT, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV};
            g.FloatingFooter().SetColumnCalc(5, kinds[vary() % std::size(kinds)]);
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

    TStep Named(const std::string& Name, TEffect Effect = TEffect::Keeps, std::set<QString> Gone = {})
    {
        log << QString::fromStdString(Name);
        return TStep{Name, Effect, std::move(Gone)};
    }
    // A shown header row: a group's or a sub-group's, or a group's alone; -1 for none.
    int PickHeader(bool GroupsOnly)
    {
        std::vector<int> heads;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            if (GroupsOnly ? g.Nodes().IsGroupHeader(Real(r)) : g.Nodes().IsOutlineHeader(Real(r)))
                heads.push_back(r);
        return PickOf(heads);
    }

    std::set<QString> KeysOf(const std::vector<int>& ShownRows)
    {
        std::set<QString> keys;
        for (int r : ShownRows)
            if (IsRecord(r))
                keys.insert(g.Cells(kKey, r));
        return keys;
    }

    virtual ~GroupedWalk() = default;
    virtual TStep Do();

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
            // What the footer followed step by step is what reading its column whole gives.
            QCoreApplication::sendPostedEvents(&g, QEvent::MetaCall);
            const QString followed = g.Cells(kNum, last);
            g.CalcFloatingFooter(kNum);
            if (g.Cells(kNum, last) != followed)
                return "the footer shows " + followed.toStdString() + ", its column read whole " +
                       g.Cells(kNum, last).toStdString() + " (kind " + std::to_string(int(g.ColumnCalc(kNum))) + ")";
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
    switch (Pick(44)) {
    case 0:
        if (records.size() < 2)
            break;
        // Two records, or any two rows: a header swapped with a record, or with another header.
        g.SwapRows(vary() % 2 ? record : row, vary() % 2 ? PickOf(records) : PickOf(rows));
        return Named("SwapRows", TEffect::Moves);
    case 1: case 2:
        if (row < 0)
            break;
    {
        const int from = Pick(2) ? row : std::max(PickHeader(false), g.FixedRows()), to = PickOf(rows);
        log << QStringLiteral("(%1 to %2)").arg(from).arg(to);
        g.MoveRow(from, to);
        return Named("MoveRow", TEffect::Moves);
    }
    case 3:
        if (row < 0)
            break;
        g.MoveRows(row, PickOf(rows) + Pick(2), 1 + Pick(2));
        return Named("MoveRows", TEffect::Moves);
    case 4: {
        if (row < 0)
            break;
        const bool down = Pick(2) == 0;
        const int from = Pick(2) && PickHeader(false) > 0 ? PickHeader(false) : row, times = 1 + Pick(3);
        log << QStringLiteral("(%1 by %2)").arg(from).arg(times);
        records_fixture::CtrlMoves(t, from, down ? Qt::Key_Down : Qt::Key_Up, times);
        return Named(down ? "Ctrl+Down" : "Ctrl+Up", TEffect::Moves);
    }
    case 5: {
        const int to = PickOf(rows);
        if (row < 0 || to == row)
            break;
        const int from = Pick(2) && PickHeader(false) > 0 ? PickHeader(false) : row;
        log << QStringLiteral("(%1 to %2)").arg(from).arg(to);
        records_fixture::DragRowHeader(g, from, to);
        return Named("header drag", TEffect::Moves);
    }
    case 6:
        if (row < 0)
            break;
        g.InsertRows(row, 1 + Pick(2));
        return Named("InsertRows");
    case 7:
        g.AddRow();
        return Named("AddRow");
    case 8:
        g.AppendRow();
        return Named("AppendRow");
    case 9:
        g.InsertNormalRow(Real(row < 0 ? g.FixedRows() : row));
        return Named("InsertNormalRow");
    case 10: {
        const int at = Pick(2) ? record : PickHeader(false);
        if (at < 0)
            break;
        g.InsertChildRow(Real(at), 1 + Pick(2));
        return Named("InsertChildRow");
    }
    case 11: {
        if (record < 0)
            break;
        std::set<QString> gone = KeysOf({record});
        switch (Pick(5)) {
        case 0: g.RemoveRows(record, 1); return Named("RemoveRows", TEffect::Removes, gone);
        case 1: g.RemoveRowsEx(record, 1); return Named("RemoveRowsEx", TEffect::Removes, gone);
        case 2: g.RemoveRowsDirect(record, 1); return Named("RemoveRowsDirect", TEffect::Removes, gone);
        case 3: g.RemoveNormalRow(record); return Named("RemoveNormalRow", TEffect::Removes, gone);
        default: g.RemoveChildRow(Real(record)); return Named("RemoveChildRow", TEffect::Removes, gone);
        }
    }
    case 12: {
        if (record < 0)
            break;
        std::set<QString> gone = KeysOf({record});
        if (vary() % 2) {
            static_cast<TCustomGrid&>(g).DeleteRow(record);
            return Named("TCustomGrid&::DeleteRow", TEffect::Removes, gone);
        }
        g.DeleteRow(record);
        return Named("DeleteRow", TEffect::Removes, gone);
    }
    case 13: {
        const bool checked = Pick(2) == 0;
        std::vector<int> gone;
        for (int r : records)
            if (g.IsChecked(kSub, r) == checked)
                gone.push_back(r);
        std::set<QString> keys = KeysOf(gone);
        g.RemoveCheckedRows(kSub, checked);
        return Named("RemoveCheckedRows", TEffect::Removes, keys);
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
            return Named("RemoveSelectedRows", TEffect::Removes, gone);
        }
        std::set<QString> gone = KeysOf(unmarked);
        g.RemoveUnSelectedRows();
        return Named("RemoveUnSelectedRows", TEffect::Removes, gone);
    }
    case 15: {
        std::set<QString> seen;
        std::vector<int> gone;
        for (int r : records)
            if (!seen.insert(g.Cells(kNum, r)).second)
                gone.push_back(r);
        std::set<QString> keys = KeysOf(gone);
        g.RemoveDuplicates(kNum, Pick(2) == 0);
        return Named("RemoveDuplicates", TEffect::Removes, keys);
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
            return Named("ClearRows", TEffect::Removes, gone);
        }
        g.ClearNormalRows(from, count);
        return Named("ClearNormalRows", TEffect::Removes, gone);
    }
    case 17: {
        const int grow = 1 + Pick(2);
        g.SetRowCount(g.RowCount() + grow);
        return Named("SetRowCount");
    }
    case 18: case 31: case 32: {
        const int how = Pick(9);
        g.SortSettings().SetColumn(kNum);
        g.SortSettings().SetDirection(Pick(2) ? TSortDirection::sdAscending : TSortDirection::sdDescending);
        g.SortIndexes().Clear();
        g.SortIndexes().AddIndex(kNum, Pick(2) == 0);
        switch (how) {
        case 0: g.Sort(kNum, TSortDirection::sdDescending); return Named("Sort");
        case 1: g.SortByColumn(kNum); return Named("SortByColumn");
        case 2: g.QSort(); return Named("QSort");
        case 3: g.QSortIndexed(); return Named("QSortIndexed");
        case 4: g.QSortGroup(); return Named("QSortGroup");
        case 5: g.QSortGroupIndexed(); return Named("QSortGroupIndexed");
        case 6: g.SortGroups(Pick(2) == 0); return Named("SortGroups");
        case 7: g.SortSettings().LoadFromString(Pick(2) ? "d4" : "i;d4"); return Named("LoadFromString");
        default: {
            const TRect rc = g.CellRect(kNum, 0);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(rc.Left + 5, (rc.Top + rc.Bottom) / 2));
            return Named("header click");
        }
        }
    }
    case 19: {
        if (record < 0)
            break;
        switch (Pick(4)) {
        case 0: g.HideRow(Real(record)); return Named("HideRow");
        case 1: g.HideRows(Real(record), Real(record)); return Named("HideRows");
        case 2: g.HideRowsEx(Real(record), Real(record)); return Named("HideRowsEx");
        default: {
            TIntList list(0, 0);
            list.Add(record);
            g.HideRowList(list);
            return Named("HideRowList");
        }
        }
    }
    case 20: {
        for (int r : records)
            g.SetRowSelect(r, Pick(3) == 0);
        if (Pick(2)) {
            g.HideSelectedRows();
            return Named("HideSelectedRows");
        }
        g.HideUnSelectedRows();
        return Named("HideUnSelectedRows");
    }
    case 21:
        switch (Pick(5)) {
        case 0: g.UnHideRowsAll(); return Named("UnHideRowsAll");
        case 1: g.UnHideRowList(); return Named("UnHideRowList");
        case 2: {
            const int r = Pick(g.TotalRowCount());
            if (g.IsHiddenRow(r))
                g.UnHideRow(r);
            return Named("UnHideRow");
        }
        case 3: {
            const int r = Pick(g.TotalRowCount());
            g.UnHideRows(r, r + Pick(3));
            return Named("UnHideRows");
        }
        default: g.RemoveAllFilters(); return Named("RemoveAllFilters");
        }
    case 22:
        Filter(kNum);
        return {"ApplyFilter", TEffect::Keeps, {}};
    case 23:
        if (Pick(2)) {
            g.RemoveLastFilter();
            return Named("RemoveLastFilter");
        }
        if (record >= 0)
            g.FilterRow(record);
        return Named("FilterRow");
    case 24: case 25: {
        const int h = PickHeader(false);
        if (h < 0)
            break;
        switch (Pick(4)) {
        case 0: g.ContractNode(Real(h)); return Named("ContractNode");
        case 1: g.ExpandNode(Real(h)); return Named("ExpandNode");
        case 2: g.ContractAll(); return Named("ContractAll");
        default: g.ExpandAll(); return Named("ExpandAll");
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
        return Named(kinds[kind]);
    }
    case 27: {
        // Text dropped below the last record: a new record at the end of the last group.
        const int last = Shown(false).empty() ? g.FixedRows() : Shown(false).back();
        const TRect rc = g.CellRect(kKey, last);
        QMimeData data;
        data.setText("\tx\t\t" + QString::number(Pick(8)));
        DeliverDrop(g.viewport(), QPoint(rc.Left + 5, rc.Bottom + 2 + Pick(2) * g.DefaultRowHeight()), &data,
                    Qt::CopyAction);
        return Named("drop");
    }
    case 28: {
        if (record < 0)
            break;
        if (Pick(2) && g.Nodes().NodeCount() > 0) {
            for (int r : g.Nodes().NodeRows())
                if (!g.Nodes().IsOutlineHeader(r)) {
                    g.RemoveNode(r);
                    return Named("RemoveNode", TEffect::Nodes);
                }
        }
        g.AddNode(Real(record), 1);
        return Named("AddNode", TEffect::Nodes);
    }
    case 29: {
        const int h = PickHeader(false);
        if (h < 0)
            break;
        g.SetNodeState(h, !g.GetNodeState(h));
        return Named("SetNodeState");
    }
    case 30:
        if (record >= 0)
            g.TrimRow(record);
        return Named("TrimRow");
    case 35:
        // Taken whenever a node of the user's stands, which a walk reaches too seldom through step 28 alone.
        for (int r : g.Nodes().NodeRows())
            if (!g.Nodes().IsOutlineHeader(r)) {
                g.RemoveNode(r);
                return Named("RemoveNode", TEffect::Nodes);
            }
        break;
    default:
        break;
    }
    return Named("nothing");
}

class GroupedRecordsOracle : public ::testing::TestWithParam<int> {};

constexpr int kSequencesPerBlock = 100;
constexpr int kSteps = 20;

// Each sequence ends in UnGroup.
template <typename Walk>
struct Sequence : Walk {
    int steps = 0;
    using Walk::Walk;
    void Step()
    {
        Walk::Step();
        if (++steps == kSteps && !::testing::Test::HasFailure())
            if (const std::string diff = this->UnGroupAndCompare(); !diff.empty())
                ADD_FAILURE() << diff;
    }
    std::string Compare() { return steps == kSteps ? std::string() : Walk::Compare(); }
};
using GroupedSequence = Sequence<GroupedWalk>;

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

INSTANTIATE_TEST_SUITE_P(Found, GroupedRecordsOracleSeeds, ::testing::Values(8011, 813, 3519, 6968, 7667, 9523, 29, 352, 5, 31, 105, 180));

// 1,000 sequences in the suite; VX_GROUPED_ORACLE_BLOCKS runs more blocks of 100 (100 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, GroupedRecordsOracle,
                         ::testing::Range(0, OracleBlocks("VX_GROUPED_ORACLE_BLOCKS", 10)));

// The methods a header declares where a caller reaches them: public ones, and protected ones too when asked (a
// class deriving from the grid reaches those). The path is from the source folder.
std::vector<QString> DeclaredMethods(const char* Header, bool Protected)
{
    QFile file(QStringLiteral(VX_TEST_DATA) + "/../.." + Header);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Header;
    static const QRegularExpression method("^(?:virtual |static |inline )*[\\w:<>&*, ]+?[ &*](\\w+)\\(");
    std::vector<QString> out;
    bool open = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString s = line.trimmed();
        if (s.startsWith("class "))
            open = false;   // a class starts private
        if (s.startsWith("public:") || s.startsWith("protected:") || s.startsWith("private:"))
            open = s.startsWith("public:") || (Protected && s.startsWith("protected:"));
        const QRegularExpressionMatch m = method.match(s);
        if (open && !s.startsWith("//") && !s.startsWith("std::function") && m.hasMatch())
            out.push_back(m.captured(1));
    }
    return out;
}

// Each method the headers declare (protected ones too when asked) whose name Changes matches is a road of the
// walks or listed with why it is none; the count of those read.
int ExpectEachListed(std::initializer_list<const char*> Headers, bool Protected, const QRegularExpression& Changes,
                     const std::set<QString>& Roads, const std::map<QString, const char*>& None)
{
    int read = 0;
    for (const char* header : Headers)
        for (const QString& name : DeclaredMethods(header, Protected)) {
            if (!Changes.match(name).hasMatch())
                continue;
            ++read;
            EXPECT_TRUE(Roads.count(name) || None.count(name))
                << name.toStdString() << " changes rows, columns or cells by its name, but is no road and not listed";
        }
    return read;
}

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
    const int read = ExpectEachListed({"/src/grid/core/VxStringGrid.h", "/src/platform/Grids.h",
                                       "/src/grid/core/SortSettings.h"},
                                      false, changesRows, steps, none);
    EXPECT_GT(read, 60);
}


// ---- Every road: the grouped walk's steps, and the roads that are no method of the grid's own header

// Two columns of the walk's own stand after the numbers: the hidden columns and merged ranges go there, so that the
// grouped walk's columns keep their places.
constexpr int kNote = 3, kExtra = 5;

// Beside the group and sub-group of every record, its cells by column (every column but the key's), its check
// box and whether it shows are held against what the user last saw: a step writes what it writes and nothing
// else; a step that shows and hides nothing leaves every record as it stood.
struct RoadWalk : GroupedWalk {
    std::vector<int> colIds;   // column id by real column
    int nextCol = 0;
    std::map<QString, std::map<int, QString>> cells;   // by key and column id
    std::map<QString, bool> checks;                    // records with a check box
    std::set<QString> merged;                          // the two columns of the walk's own are one range
    std::map<QString, bool> hiddenBefore;
    // Records a lowered row count took: the store keeps a row's cells past the count, as the toolkit's does, and
    // a row count raised again shows them in a new row.
    std::set<QString> counted;
    bool keepsShown = false;
    int written = 0;

    explicit RoadWalk(std::mt19937& r)
        : GroupedWalk(r)
    {
        g.SetColCount(kExtra + 2);
        for (int c = kExtra; c < kExtra + 2; ++c) {
            g.SetCells(c, 0, QStringLiteral("X%1").arg(c));
            for (int row : Shown(true))
                g.SetCells(c, row, g.Cells(kKey, row) + "." + QString::number(c));
        }
        for (int c = 0; c < g.TotalColCount(); ++c)
            colIds.push_back(nextCol++);
        g.Navigation().SetAllowDeleteRow(true);
        g.Navigation().SetAllowInsertRow(true);
        g.Navigation().SetAppendOnArrowDown(true);
        for (const auto& [key, real] : RealRows())
            Adopt(key, real);
    }

    // Every record's real row, by key.
    std::map<QString, int> RealRows() const
    {
        std::map<QString, int> out;
        for (int r = g.FixedRows(); r < g.TotalRowCount(); ++r)
            if (IsRecordReal(r) && !g.AllGridCells(kKey, r).isEmpty())
                out[g.AllGridCells(kKey, r)] = r;
        return out;
    }
    void Adopt(const QString& key, int real)
    {
        for (int c = 1; c < g.TotalColCount(); ++c)
            if (c != kKey)
                cells[key][colIds[std::size_t(c)]] = g.AllGridCells(c, real);
        bool state = false;
        if (g.HasCheckBox(kSub, real) && g.GetCheckBoxState(kSub, real, state))
            checks[key] = state;
    }
    // A record shown or hidden, with its real row.
    std::optional<std::pair<QString, int>> PickAnyRecord()
    {
        const std::map<QString, int> reals = RealRows();
        if (reals.empty())
            return std::nullopt;
        return *std::next(reals.begin(), Pick(int(reals.size())));
    }
    bool AnyColumnHidden() const
    {
        for (int c = 0; c < g.TotalColCount(); ++c)
            if (g.IsHiddenColumn(c))
                return true;
        return false;
    }
    QString Value() { return QStringLiteral("v%1").arg(written++); }
    // The column id a write into real column c of a record lands in: a range's base column.
    int Target(const QString& key, int c) const
    {
        return merged.count(key) && (c == kExtra || c == kExtra + 1) ? colIds[kExtra] : colIds[std::size_t(c)];
    }

    void Step()
    {
        hiddenBefore.clear();
        for (const auto& [key, real] : RealRows())
            hiddenBefore[key] = g.IsHiddenRow(real);
        keepsShown = false;
        GroupedWalk::Step();
        if (!counted.empty())
            for (const auto& [key, place] : Read())
                if (!model.count(key) && counted.erase(key)) {
                    model[key] = {place.cat, place.sub};
                    cells.erase(key);
                    checks.erase(key);
                }
    }

    std::string Compare()
    {
        if (std::string diff = GroupedWalk::Compare(); !diff.empty())
            return diff;
        const std::map<QString, int> reals = RealRows();
        for (const auto& [key, real] : reals) {
            if (!cells.count(key)) {
                Adopt(key, real);   // a new record: what it holds is what the user sees of it now
                continue;
            }
            for (int c = 1; c < g.TotalColCount(); ++c) {
                if (c == kKey)
                    continue;
                const QString want = cells[key][colIds[std::size_t(c)]];
                if (g.AllGridCells(c, real) != want)
                    return key.toStdString() + " holds '" + g.AllGridCells(c, real).toStdString() + "' in column " +
                           std::to_string(c) + ", model '" + want.toStdString() + "'";
            }
            bool state = false;
            if (checks.count(key) && (!g.GetCheckBoxState(kSub, real, state) || state != checks[key]))
                return key.toStdString() + "'s check box reads " + std::to_string(state) + ", model " +
                       std::to_string(checks[key]);
            if (keepsShown && hiddenBefore.count(key) && hiddenBefore[key] != g.IsHiddenRow(real))
                return key.toStdString() + (g.IsHiddenRow(real) ? " was hidden" : " was shown") + " by " +
                       log.back().toStdString();
            // A range shows its base cell's text from whichever of its columns shows.
            if (merged.count(key) && !g.IsHiddenRow(real)) {
                const int shown = g.DisplRowIndex(real);
                const int c = g.IsHiddenColumn(kExtra + 1) ? kExtra : kExtra + 1;
                if (g.Cells(c, shown) != cells[key][colIds[kExtra]])
                    return key.toStdString() + "'s range shows '" + g.Cells(c, shown).toStdString() + "', model '" +
                           cells[key][colIds[kExtra]].toStdString() + "'";
            }
        }
        std::erase_if(merged, [&](const QString& key) { return !reals.count(key); });
        return {};
    }

    // A cell of a shown record written, and the model told.
    TStep Write(const QString& key, int c, const QString& v, const std::string& name, bool Raw)
    {
        cells[key][Raw ? colIds[std::size_t(c)] : Target(key, c)] = v;
        keepsShown = true;
        log << QStringLiteral("(%1 col %2 = %3)").arg(key).arg(c).arg(v);
        return {name, TEffect::Keeps, {}};
    }

    // The user's F2, the text typed over, Enter; true when the cell took it.
    bool Type(int c, int shown, const QString& text)
    {
        const TGridOptions options = g.Options();
        g.SetOptions(options | TGridOption::goEditing);
        QApplication::setActiveWindow(&g);
        if (!QTest::qWaitForWindowActive(&g))
            return false;
        g.setFocus();
        g.FocusCell(c, shown);
        QTest::keyClick(&g, Qt::Key_F2);
        const bool opened = QTest::qWaitFor([&] { return g.EditorMode() && QApplication::focusWidget() != &g; }, 2000);
        if (opened) {
            QWidget* editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        const bool took = opened && QTest::qWaitFor([&] { return g.Cells(c, shown) == text; }, 2000);
        g.SetOptions(options);
        return took;
    }

    // A key pressed on a shown cell as the user presses it.
    void Press(int c, int shown, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {})
    {
        g.setFocus();
        g.FocusCell(c, shown);
        QTest::keyClick(&g, Key, Modifiers);
    }

    TStep Do() override;
};

RoadWalk::TStep RoadWalk::Do()
{
    if (Pick(2))
        return GroupedWalk::Do();
    const std::vector<int> records = Shown(true), rows = Shown(false);
    const int record = PickOf(records), row = PickOf(rows);
    const QString key = record < 0 ? QString() : g.Cells(kKey, record);
    TCustomGrid& custom = g;
    TStringGrid& strings = g;
    TBaseGrid& base = g;
    switch (Pick(21)) {
    case 0: {
        TCustomGrid& door = Pick(2) ? custom : strings;
        // The count lowered by one takes the last shown row, a record; hidden rows after it stay.
        if (!rows.empty() && IsRecord(rows.back()) && Pick(2)) {
            const std::set<QString> gone{g.Cells(kKey, rows.back())};
            counted.insert(*gone.begin());
            door.SetRowCount(door.RowCount() - 1);
            return Named("TCustomGrid&::SetRowCount", TEffect::Removes, gone);
        }
        door.SetRowCount(door.RowCount() + 1 + Pick(2));
        keepsShown = true;
        return Named("TCustomGrid&::SetRowCount");
    }
    case 1: {
        if (record < 0)
            break;
        (Pick(2) ? strings : static_cast<TStringGrid&>(base)).DeleteRow(record);
        return Named("TCustomGrid&::DeleteRow", TEffect::Removes, {key});
    }
    case 2: {
        if (row < 0)
            break;
        const int to = PickOf(rows);
        log << QStringLiteral("(%1 to %2)").arg(row).arg(to);
        if (Pick(2))
            (Pick(2) ? custom : strings).MoveRow(row, to);
        else
            static_cast<TCustomGrid&>(base).MoveRow(row, to);
        return Named("TCustomGrid&::MoveRow", TEffect::Moves);
    }
    case 3: {
        keepsShown = true;
        const bool rowsAxis = Pick(2);
        try {
            if (rowsAxis)
                custom.SetFixedRows(2);
            else
                custom.SetFixedCols(2);
        } catch (const std::exception&) {
        }
        if (rowsAxis)
            custom.SetFixedRows(1);
        else
            custom.SetFixedCols(1);
        return Named(rowsAxis ? "TCustomGrid&::SetFixedRows" : "TCustomGrid&::SetFixedCols");
    }
    case 4: {
        if (AnyColumnHidden())
            break;
        const int count = g.ColCount();
        if (count > kExtra + 2 && Pick(2)) {
            // A column past the walk's own goes again, by the count or as the toolkit deletes one.
            if (Pick(2)) {
                custom.SetColCount(count - 1);
                colIds.pop_back();
                keepsShown = true;
                return Named("TCustomGrid&::SetColCount");
            }
            custom.DeleteColumn(count - 1);
            colIds.pop_back();
            keepsShown = true;
            return Named("TCustomGrid&::DeleteColumn");
        }
        custom.SetColCount(count + 1);
        colIds.push_back(nextCol++);
        keepsShown = true;
        return Named("TCustomGrid&::SetColCount");
    }
    case 5: {
        if (AnyColumnHidden() || !merged.empty())
            break;
        if (Pick(2))
            custom.MoveColumn(kExtra, kExtra + 1);
        else
            g.MoveColumn(kExtra, kExtra + 1);
        std::swap(colIds[kExtra], colIds[kExtra + 1]);
        keepsShown = true;
        return Named("TCustomGrid&::MoveColumn");
    }
    case 6: {
        keepsShown = true;
        if (AnyColumnHidden()) {
            g.UnHideColumnsAll();
            return Named("UnHideColumnsAll");
        }
        g.HideColumn(kExtra + Pick(2));
        return Named("HideColumn");
    }
    case 7: {
        keepsShown = true;
        if (!merged.empty() && Pick(2)) {
            const QString split = *std::next(merged.begin(), Pick(int(merged.size())));
            const int real = RealRows().at(split);
            if (g.IsHiddenRow(real))
                break;
            base.SplitCells(kExtra, g.DisplRowIndex(real));
            merged.erase(split);
            return Named("TBaseGrid&::SplitCells");
        }
        if (record < 0 || merged.count(key))
            break;
        if (AnyColumnHidden() || g.IsMergedCell(kExtra, record) || g.IsMergedCell(kExtra + 1, record))
            break;
        base.MergeCells(kExtra, record, 2, 1);
        merged.insert(key);
        return Named("TBaseGrid&::MergeCells");
    }
    case 8: {
        // A record's cell written through each door of the base classes: with its range or raw.
        if (record < 0)
            break;
        const int c = std::vector<int>{kNote, kExtra, kExtra + 1}[std::size_t(Pick(3))];
        const QString v = Value();
        switch (Pick(5)) {
        case 0: base.SetCells(c, record, v); return Write(key, c, v, "TBaseGrid&::SetCells", false);
        case 1: base.SetCellEx(c, record, v); return Write(key, c, v, "TBaseGrid&::SetCellEx", false);
        case 2: strings.SetCells(c, record, v); return Write(key, c, v, "TStringGrid&::SetCells", true);
        case 3: base.SetGridCell(c, record, v); return Write(key, c, v, "TBaseGrid&::SetGridCell", true);
        default: {
            // The toolkit's row holds the columns it counts: a hidden one's text stays out of it.
            TGridCells whole = strings.Rows(record);
            if (std::size_t(c) >= whole.size())
                return Named("nothing");
            whole[std::size_t(c)].Text = v;
            strings.SetRows(record, whole);
            return Write(key, c, v, "TStringGrid&::SetRows", true);
        }
        }
    }
    case 9: {
        // By real row, a hidden record too: the store's text, or the cell as the grid writes it.
        const auto it = PickAnyRecord();
        if (!it)
            break;
        const QString v = Value();
        const bool raw = Pick(2);
        if (raw)
            base.SetAllGridCells(kNote, it->second, v);
        else
            base.SetAllCells(kNote, it->second, v);
        return Write(it->first, kNote, v, raw ? "TBaseGrid&::SetAllGridCells" : "TBaseGrid&::SetAllCells", true);
    }
    case 10: {
        // A header's label written by the program or typed: the group's value at UnGroup.
        const int h = PickHeader(true);
        if (h < 0)
            break;
        const QString v = "L" + QString::number(written++);
        log << QStringLiteral("(label %1 = %2)").arg(h).arg(v);
        keepsShown = true;
        // Typing is the slow road: a quarter of the labels.
        if (Pick(4)) {
            g.SetCells(kKey, h, v);
            return Named("SetCells label");
        }
        if (!Type(kKey, h, v))
            ADD_FAILURE() << "the header's label did not take the typed text";
        return Named("F2 label");
    }
    case 11: {
        if (record < 0)
            break;
        const QString v = Value();
        if (Pick(2)) {
            g.SetCells(kNote, record, v);
            return Write(key, kNote, v, "SetCells", false);
        }
        if (!Type(kNote, record, v))
            ADD_FAILURE() << key.toStdString() << "'s cell did not take the typed text";
        return Write(key, kNote, v, "F2", false);
    }
    case 12: {
        // Delete on any row: a record goes, a header, summary row or sub-header stays.
        if (row < 0)
            break;
        const bool isRecord = IsRecord(row);
        const std::set<QString> gone = isRecord ? std::set<QString>{g.Cells(kKey, row)} : std::set<QString>{};
        Press(kNote, row, Qt::Key_Delete);
        return Named("Delete", isRecord ? TEffect::Removes : TEffect::Keeps, gone);
    }
    case 13: {
        keepsShown = true;
        if (Pick(2) && row >= 0) {
            // The key switches an active filter off for the insert and on again: the rows of the last level show,
            // and the filter's conditions hide what they hide.
            keepsShown = !g.FilterActive();
            Press(kNote, row, Qt::Key_Insert);
            return Named("Insert");
        }
        if (rows.empty())
            break;
        Press(kNote, rows.back(), Qt::Key_Down);
        return Named("Down");
    }
    case 14: {
        if (record < 0 || !checks.count(key))
            break;
        const TGridOptions options = g.Options();
        g.SetOptions(options | TGridOption::goEditing);
        Press(kSub, record, Qt::Key_Space);
        g.SetOptions(options);
        checks[key] = !checks[key];
        keepsShown = true;
        return Named("Space");
    }
    case 15: {
        // The doors a display-text hook calls during a search through hidden rows, on its own row's record.
        const auto it = PickAnyRecord();
        if (!it)
            break;
        const QString target = it->first, v = Value();
        const bool toggle = Pick(2) && checks.count(target);
        bool called = false;
        g.OnGetDisplText = [&](QObject*, int ACol, int ARow, QString& Value) {
            if (called || ACol != kKey || Value != target)
                return;
            called = true;
            if (toggle)
                g.ToggleCheckBox(kSub, ARow);
            else
                g.SetCells(kNote, ARow, v);
        };
        g.FindFirst("no such text", {TFindParameters::fnIncludeHiddenRows});
        g.OnGetDisplText = nullptr;
        keepsShown = true;
        if (!called)
            return Named("hook during a search");
        if (toggle) {
            checks[target] = !checks[target];
            return Named("hook ToggleCheckBox");
        }
        return Write(target, kNote, v, "hook SetCells", true);
    }
    case 16: {
        // Cut by the keys: under disjunct row selection the marked rows are cleared, their records gone (the rows
        // stay, and become new records); nothing is editable otherwise.
        if (record < 0)
            break;
        std::set<QString> gone;
        for (int r : records)
            if (g.GetRowSelect(r))
                gone.insert(g.Cells(kKey, r));
        g.Navigation().SetAllowClipboardShortCuts(true);
        // Nothing editable, also where an edit stood open before: a key with the letter would open one.
        g.SetOptions(g.Options() & ~TGridOptions(TGridOption::goEditing));
        Press(kNote, record, Qt::Key_X, Qt::ControlModifier);
        g.Navigation().SetAllowClipboardShortCuts(false);
        return Named("Ctrl+X", TEffect::Removes, gone);
    }
    case 18:
        // The filter switched off and on again: no record comes, goes or changes its group.
        g.SetFilterActive(!g.FilterActive());
        return Named("SetFilterActive");
    case 17: {
        // The toolkit's column and the base grid's slot doors, over a column of the walk's own or a record's
        // cell that holds no cell properties.
        const int c = kExtra + 1;
        if (record < 0 || g.IsHiddenColumn(c) || !merged.empty())
            break;
        keepsShown = true;
        switch (Pick(3)) {
        case 0: {
            TGridCells column = strings.Cols(c);
            column[std::size_t(record)].Text = Value();
            strings.SetCols(c, column);
            return Write(key, c, column[std::size_t(record)].Text, "TStringGrid&::SetCols", true);
        }
        case 1:
            base.ClearCellSlot(kNote, record);
            return Write(key, kNote, QString(), "TBaseGrid&::ClearCellSlot", true);
        default:
            base.ClearColSlots(c);
            for (int r : Shown(true))
                cells[g.Cells(kKey, r)][colIds[std::size_t(c)]].clear();
            return Named("TBaseGrid&::ClearColSlots");
        }
    }
    default:
        break;
    }
    return Named("nothing");
}

class RoadsOracle : public ::testing::TestWithParam<int> {};

// 1,000 sequences in the suite; VX_ROADS_ORACLE_BLOCKS runs more blocks of 50 (200 for 10,000).
constexpr int kRoadSequencesPerBlock = 50;
const int kRoadBlocks = OracleBlocks("VX_ROADS_ORACLE_BLOCKS", 20);

// The roads the walk adds to the grouped walk's steps.
const std::set<std::string> kRoadNames{
    "TCustomGrid&::SetRowCount", "TCustomGrid&::DeleteRow", "TCustomGrid&::MoveRow",
    "TCustomGrid&::SetFixedRows", "TCustomGrid&::SetFixedCols", "TCustomGrid&::SetColCount",
    "TCustomGrid&::DeleteColumn", "TCustomGrid&::MoveColumn", "UnHideColumnsAll", "HideColumn",
    "TBaseGrid&::SplitCells", "TBaseGrid&::MergeCells", "TBaseGrid&::SetCells", "TBaseGrid&::SetCellEx",
    "TStringGrid&::SetCells", "TBaseGrid&::SetGridCell", "TStringGrid&::SetRows", "TBaseGrid&::SetAllGridCells",
    "TBaseGrid&::SetAllCells", "SetCells label", "F2 label", "SetCells", "F2", "Delete", "Insert", "Down", "Space",
    "hook SetCells", "hook ToggleCheckBox", "Ctrl+X", "SetFilterActive", "TStringGrid&::SetCols",
    "TBaseGrid&::ClearCellSlot",
    "TBaseGrid&::ClearColSlots"};

TEST_P(RoadsOracle, EveryRecordKeepsItsCellsGroupAndVisibilityOnEveryRoad)
{
    const std::map<std::string, int> before = GroupedWalk::taken;
    RunSequences<Sequence<RoadWalk>>(GetParam() * kRoadSequencesPerBlock, kRoadSequencesPerBlock, 9000, kSteps);
    QStringList counts;
    for (const auto& [name, n] : GroupedWalk::taken) {
        const int mine = n - (before.count(name) ? before.at(name) : 0);
        if (mine > 0)
            counts << QStringLiteral("%1 %2").arg(QString::fromStdString(name)).arg(mine);
    }
    std::printf("roads: %s\n", qPrintable(counts.join(", ")));
    // Over the whole run, every road was taken: where every block ran in this process (the suite runner starts one
    // process a block, and a block alone may miss a rare road).
    static int blocksRun = 0;
    if (++blocksRun == kRoadBlocks) {
        for (const std::string& name : kRoadNames)
            EXPECT_GT(GroupedWalk::taken[name], 0) << name << " was never taken";
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, RoadsOracle, ::testing::Range(0, kRoadBlocks));

// Sequences of the walk over every road that once failed, kept as fixed cases.
class RoadsOracleSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RoadsOracleSeeds, SequenceFoundByLongRuns)
{
    RunSequences<Sequence<RoadWalk>>(GetParam(), 1, 9000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, RoadsOracleSeeds, ::testing::Values(481, 516, 1081, 1229));

// Every road taken while the user's edit stands open in a record's cell (UnderEditWalk.h): the record's note, where
// no group label, check box, range of the walk's own or summed number stands.
struct EditableRoadWalk : RoadWalk {
    using EditId = std::pair<QString, int>;   // a record's key, a column id
    using RoadWalk::RoadWalk;

    std::vector<std::pair<int, int>> EditableCells()
    {
        std::vector<std::pair<int, int>> out;
        for (int r : Shown(true))
            if (cells.count(g.Cells(kKey, r)))
                out.emplace_back(g.DisplColIndex(kNote), r);
        return out;
    }
    EditId EditIdOf(int dc, int dr) const { return {g.Cells(kKey, dr), colIds[std::size_t(g.RealColIndex(dc))]}; }
    std::optional<std::pair<int, int>> EditRealCell(const EditId& e) const
    {
        const std::map<QString, int> reals = RealRows();
        const auto row = reals.find(e.first);
        const auto col = std::find(colIds.begin(), colIds.end(), e.second);
        if (row == reals.end() || col == colIds.end())
            return std::nullopt;
        return std::pair{int(col - colIds.begin()), row->second};
    }
    QString& EditModel(const EditId& e) { return cells[e.first][e.second]; }
    void EditStepStarts() {}
    void EditEnded(const EditId&, const QString&, const QString&) {}
};

class RoadsOracleUnderEdit : public ::testing::TestWithParam<int> {};

TEST_P(RoadsOracleUnderEdit, AnOpenEditBelongsToItsRecordOnEveryRoad)
{
    RunSequences<Sequence<UnderEdit<EditableRoadWalk>>>(GetParam() * kRoadSequencesPerBlock, kRoadSequencesPerBlock,
                                                        9000, kSteps);
}

// 300 sequences in the suite; VX_ROADS_ORACLE_EDIT_BLOCKS runs more blocks of 50 (200 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, RoadsOracleUnderEdit,
                         ::testing::Range(0, OracleBlocks("VX_ROADS_ORACLE_EDIT_BLOCKS", 6)));

// Sequences where Ctrl+X, pressed while editing was on, typed its letter into a record, kept as fixed cases.
class RoadsOracleUnderEditSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RoadsOracleUnderEditSeeds, SequenceFoundByLongRuns)
{
    RunSequences<Sequence<UnderEdit<EditableRoadWalk>>>(GetParam(), 1, 9000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, RoadsOracleUnderEditSeeds, ::testing::Values(0, 50, 103, 151, 201, 254));

// The doors of the toolkit base classes whose names say they change rows, columns or cells, public and
// protected, read from their headers, and the keys the grid's key handling names, read from its source: each is a
// road of the walks or is listed with why it is none.
TEST(RoadsOracleSteps, EveryDoorOfTheBaseClassesAndEveryKeyIsARoadOrListed)
{
    std::set<QString> roads;
    for (const std::set<std::string>* names : {&kStepNames, &kRoadNames})
        for (const std::string& name : *names)
            roads.insert(QString::fromStdString(name).section("::", -1));
    // The doors the user's roads go through.
    roads.insert({"SetEditText", "F2", "Delete", "Insert", "Down", "Ctrl+Down", "Ctrl+Up", "Space", "Ctrl+X"});
    const std::map<QString, const char*> none{
        {"SetObjects", "a cell's object; no text, row or column"},
        {"SetGridObject", "the raw object slot; no text, row or column"},
        {"SetObjectEx", "a cell's user object, kept in its properties"},
        {"SetGraphicObjectEx", "a cell's picture, kept in its properties"},
        {"SetCellProperties", "a cell's look; no text, row or column"},
        {"FreeCellObjects", "frees cell property objects; no text, row or column"},
        {"FreeCellProps", "frees a cell's property object"},
        {"FreeAllCellObjects", "frees every cell property object"},
        {"ClearRowSlots", "empties a row's slots after the caller moved its objects elsewhere (they are not freed): "
                          "a record's check box would be left to nobody"},
        {"SplitRange", "the split SplitCells takes"},
        {"CellStore", "hands the store to the grid's own whole-row steps; changes nothing itself"},
        {"RowMoved", "the notice the toolkit grid sends after each row move: every MoveRow road ends in it"},
        {"ColumnMoved", "the notice the toolkit grid sends after each column move: every MoveColumn road ends in it"},
        {"SizeChanged", "the notice after SetRowCount and SetColCount, taken through them"},
        // Keys.
        {"VK_LEFT", "moves the cursor; on a merged group header opens or closes it, the door SetNodeState takes"},
        {"VK_RIGHT", "moves the cursor; on a merged group header opens or closes it, the door SetNodeState takes"},
        {"VK_HOME", "moves the cursor"},
        {"VK_END", "moves the cursor"},
        {"VK_PRIOR", "moves the cursor"},
        {"VK_NEXT", "moves the cursor"},
        {"VK_TAB", "moves the cursor; at the end of the last row it appends through AutoAddRow, Down's door"},
        {"VK_RETURN", "ends the edit F2 opened, part of F2's road; on a button cell presses it"},
        {"'A'", "selects every cell"},
        {"'C'", "copies"},
        {"'V'", "pastes the clipboard's cells at the current cell, the import's road; no road of these walks yet"},
        {"'F'", "focuses the search footer"},
    };
    const std::map<QString, QString> keyRoad{
        {"VK_DELETE", "Delete"}, {"VK_INSERT", "Insert"}, {"VK_DOWN", "Down"}, {"VK_UP", "Ctrl+Up"},
        {"VK_F2", "F2"},         {"VK_SPACE", "Space"},   {"'X'", "Ctrl+X"}};
    const QRegularExpression changes(
        "^(Set(RowCount|ColCount|FixedRows|FixedCols|Cells|Rows|Cols|Objects|GridCell|GridObject|AllCells|"
        "AllGridCells|CellEx|ObjectEx|GraphicObjectEx|CellProperties|EditText)|DeleteRow|DeleteColumn|MoveRow|"
        "MoveColumn|ShiftRow|MergeCells|SplitCells|SplitRange|Clear\\w*|Free\\w*|CellStore|RowMoved|ColumnMoved|"
        "SizeChanged)$");
    const int read = ExpectEachListed({"/src/platform/Grids.h", "/src/grid/foundation/BaseGrid.h"}, true, changes,
                                      roads, none);
    EXPECT_GT(read, 30);
    // Every key the grid's key handling compares with.
    QFile keys(QStringLiteral(VX_TEST_DATA) + "/../../src/grid/interaction/VxStringGridKeys.cpp");
    ASSERT_TRUE(keys.open(QIODevice::ReadOnly));
    static const QRegularExpression compared("\\b(?:Key|key|arrived) == (VK_\\w+|'\\w')");
    std::set<QString> bound;
    for (auto it = compared.globalMatch(QString::fromUtf8(keys.readAll())); it.hasNext();)
        bound.insert(it.next().captured(1));
    for (const QString& key : bound)
        EXPECT_TRUE((keyRoad.count(key) && roads.count(keyRoad.at(key))) || none.count(key))
            << key.toStdString() << " is bound, but is no road and not listed";
    EXPECT_GT(bound.size(), 15u);
}

} // namespace
