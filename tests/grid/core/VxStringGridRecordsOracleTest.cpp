// Random sequences of every structural call against a plain model of the grid's records (RecordsOracleModel.h).
// Steps include lowered and raised counts, a header row raised for a filter level, a copy by Assign into a grid
// with merged ranges, and a sub-grouping inside a grouping over hidden, filtered and closed rows and nodes of the
// user's, with columns inserted, removed and moved before UnGroup. Rows move by every road (MoveRow, MoveRows,
// Ctrl+Up/Down, and the toolkit's MoveRow where its header drag ends), also while grouped and filtered, where a
// moved record takes the group it lands in and no other record changes its group; group and sub-group header rows
// move alone, groups close and open after the moves, and the rows sort inside the groups. Clears reach parts of
// merged ranges, also with SaveHiddenCells keeping hidden columns' cells. After each step the grid's own check of
// its records must pass and every record must agree with the model; while grouped, each group runs to the next
// header.
#include "RecordsFixture.h"
#include "RecordsOracleModel.h"
#include "UnderEditWalk.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/OracleBlocks.h"
#include "support/QStringPrinter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridNodes.h"
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <random>
#include <gtest/gtest.h>

namespace {

constexpr int kKeyCol = 1;      // column id of the unique keys, never removed
constexpr int kLetterCol = 2;   // column id of the letters the filter reads

using records_oracle::Model;
using records_oracle::Range;
using records_oracle::UndoEntry;

struct Oracle {
    std::mt19937& rng;
    TVxStringGrid g;
    ZIveDoziVadeZizi undo;
    Model m;
    QStringList log;
    int filters = 0;
    std::vector<std::set<int>> levels;   // the records each filter level hid, the last level last
    bool persistent = false;   // row selection by real row, else by shown row
    bool saveHidden = false;   // SaveHiddenCells: a clear keeps the cells of hidden columns

    int Pick(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    // The grid keeps its construction defaults: one fixed row and one fixed column.
    explicit Oracle(std::mt19937& r)
        : rng(r)
    {
        // Shown, and large enough that every cell is in view: a control shows exactly while its cell does.
        g.resize(3000, 3000);
        g.show();
        undo.SetGrid(&g);
        g.SetUndoRedo(&undo);
        persistent = Pick(2) == 0;
        saveHidden = Pick(3) == 0;
        g.SetSaveHiddenCells(saveHidden);
        g.MouseActions().SetDisjunctRowSelect(true);
        g.MouseActions().SetDisjunctColSelect(true);
        g.MouseActions().SetRowSelectPersistent(persistent);
        const int records = 4 + Pick(5);
        g.SetColCount(4);
        g.SetRowCount(records + 1);
        m.cols = {0, 1, 2, 3};
        m.colHidden.assign(4, false);
        m.nextCol = 4;
        for (int i = 0; i <= records; ++i) {
            m.rows.push_back(m.nextRow++);
            m.rowHidden.push_back(false);
        }
        const QStringList headers{"", "Key", "Letter", "Text"};
        for (int c = 1; c < 4; ++c) {
            g.SetCells(c, 0, headers[c]);
            m.SetText(c, 0, headers[c]);
        }
        for (int r = 1; r <= records; ++r)
            WriteRecord(r);
    }

    // A new record's key, letter and text, written as a program fills a row.
    void WriteRecord(int real)
    {
        const int id = m.rows[std::size_t(real)];
        const QString values[] = {QStringLiteral("k%1").arg(id, 3, 10, QLatin1Char('0')),
                                  QString(QChar(u'A' + Pick(3))), QStringLiteral("t%1").arg(id)};
        for (int k = 0; k < 3; ++k) {
            const int c = m.RealOfCol(k + 1);
            if (c < 0)
                continue;
            g.SetAllGridCells(c, real, values[k]);
            m.SetText(c, real, values[k]);
        }
    }

    int RealRowOfShown(int displ) const { return m.ShownRows()[std::size_t(displ)]; }
    // The row RowSelect takes for shown row displ.
    int Door(int displ) const { return persistent ? RealRowOfShown(displ) : displ; }

    void SelectRecord(int real, bool value)
    {
        const int id = m.rows[std::size_t(real)];
        if (value) {
            m.rowSel.insert(id);
            if (real >= 1 && std::find(m.selOrder.begin(), m.selOrder.end(), id) == m.selOrder.end())
                m.selOrder.push_back(id);
        } else {
            m.rowSel.erase(id);
            std::erase(m.selOrder, id);
        }
    }

    void MarkRows(int displ)
    {
        const int rows = Rows();
        const int real = RealRowOfShown(displ);
        const int id = m.rows[std::size_t(real)];
        const bool value = Pick(3) != 0;
        switch (Pick(5)) {
        case 0:
            log << QStringLiteral("SetRowEnabled(%1,%2)").arg(displ).arg(value);
            g.SetRowEnabled(displ, value);
            value ? void(m.disabled.erase(id)) : void(m.disabled.insert(id));
            break;
        case 1:
            log << QStringLiteral("SetRowModified(%1,%2)").arg(real).arg(value);
            g.SetRowModified(real, value);
            value ? void(m.modified.insert(id)) : void(m.modified.erase(id));
            break;
        case 2:
            log << QStringLiteral("SetRowSelect(%1,%2)").arg(Door(displ)).arg(value);
            g.SetRowSelect(Door(displ), value);
            SelectRecord(real, value);
            break;
        case 3: {
            const int n = std::min(1 + Pick(3), rows - displ);
            log << QStringLiteral("%1(%2,%3)").arg(value ? "SelectRows" : "UnSelectRows").arg(displ).arg(n);
            value ? g.SelectRows(displ, n) : g.UnSelectRows(displ, n);
            for (int k = displ; k < displ + n; ++k)
                SelectRecord(RealRowOfShown(k), value);
            break;
        }
        default:
            log << "ClearRowSelect";
            g.ClearRowSelect();
            m.rowSel.clear();
            m.selOrder.clear();
            break;
        }
    }

    void MarkCols()
    {
        const std::vector<int> shown = m.ShownCols();
        if (shown.size() < 2)
            return;
        const int dc = 1 + Pick(int(shown.size()) - 1);
        const int real = shown[std::size_t(dc)], id = m.cols[std::size_t(real)];
        switch (Pick(6)) {
        case 0:
            log << "ClearColSelect";
            g.ClearColSelect();
            m.colSel.clear();
            break;
        case 1: {
            const bool value = Pick(3) != 0;
            log << QStringLiteral("SetColSelect(%1,%2)").arg(dc).arg(value);
            g.SetColSelect(dc, value);
            value ? void(m.colSel.insert(id)) : void(m.colSel.erase(id));
            break;
        }
        case 2:
            if (std::find(m.ignore.begin(), m.ignore.end(), id) == m.ignore.end()) {
                log << QStringLiteral("IgnoreColumns.Add(%1)").arg(real);
                g.IgnoreColumns().Add(real);
                m.ignore.push_back(id);
            }
            break;
        case 3:
            log << "IgnoreColumns.Clear";
            g.IgnoreColumns().Clear();
            m.ignore.clear();
            break;
        case 4: {
            const int w = 30 + Pick(50);
            log << QStringLiteral("SetColWidths(%1,%2)").arg(dc).arg(w);
            g.SetColWidths(dc, w);
            m.width[id] = w;
            break;
        }
        default: {
            // Indexed sorting on the columns listed: a hidden one takes no part meanwhile.
            if (Pick(3) == 0) {
                g.SortIndexes().Clear();
                m.sortIdx.clear();
            }
            const bool ascending = Pick(2) == 0;
            if (g.SortIndexes().FindIndex(real) < 0) {
                g.SortIndexes().AddIndex(real, ascending);
                m.sortIdx.emplace_back(id, ascending);
            }
            log << QStringLiteral("SortIndexes.Add(%1), QSortIndexed").arg(real);
            g.QSortIndexed();
            ReadBackOrder(true);
            break;
        }
        }
    }

    // Lowered: the shown rows from Value go, the hidden ones stay. Raised: new records after every real row, with
    // whatever cells and heights the toolkit kept past the count.
    void RowCountStep()
    {
        const int rows = Rows();
        if (Pick(2) == 0 && rows > 2) {
            const int value = 2 + Pick(rows - 2);
            log << QStringLiteral("SetRowCount(%1)").arg(value);
            const std::vector<int> shown = m.ShownRows();
            std::vector<bool> gone(m.rows.size(), false);
            for (int k = value; k < rows; ++k)
                gone[std::size_t(shown[std::size_t(k)])] = true;
            g.SetRowCount(value);
            RemoveRealRows(gone);
            return;
        }
        const int n = 1 + Pick(3);
        log << QStringLiteral("SetRowCount(%1)").arg(rows + n);
        g.SetRowCount(rows + n);
        for (int k = 0; k < n; ++k) {
            const int real = int(m.rows.size()), id = m.nextRow++;
            m.rows.push_back(id);
            m.rowHidden.push_back(false);
            for (int c = 0; c < int(m.cols.size()); ++c)
                m.text[{id, m.cols[std::size_t(c)]}] = g.AllGridCells(c, real);
            if (const int h = g.RowHeights(rows + k); h != g.DefaultRowHeight())
                m.height[id] = h;
            WriteRecord(real);   // the program fills the new row
        }
    }

    // Lowered: the shown columns from Value go, the hidden ones stay; the key column is never among them.
    void ColCountStep()
    {
        const std::vector<int> shown = m.ShownCols();
        const int cols = int(shown.size());
        const int key = m.RealOfCol(kKeyCol);
        if (Pick(2) == 0 && cols > 3) {
            const int value = 2 + Pick(cols - 2);
            if (!m.colHidden[std::size_t(key)] && g.DisplColIndex(key) >= value)
                return;
            log << QStringLiteral("SetColCount(%1)").arg(value);
            std::vector<bool> gone(m.cols.size(), false);
            for (int k = value; k < cols; ++k)
                gone[std::size_t(shown[std::size_t(k)])] = true;
            g.SetColCount(value);
            std::vector<int> to(m.cols.size());
            int next = 0;
            for (std::size_t c = 0; c < to.size(); ++c)
                to[c] = gone[c] ? -1 : next++;
            m.Renumber(false, int(to.size()), [&](int c) { return to[std::size_t(c)]; });
            for (int c = int(m.cols.size()) - 1; c >= 0; --c)
                if (gone[std::size_t(c)]) {
                    if (m.sortedCol == m.cols[std::size_t(c)])
                        m.sortedCol = -1;
                    m.DropCol(m.cols[std::size_t(c)]);
                    m.cols.erase(m.cols.begin() + c);
                    m.colHidden.erase(m.colHidden.begin() + c);
                }
            return;
        }
        log << QStringLiteral("SetColCount(%1)").arg(cols + 1);
        g.SetColCount(cols + 1);
        const int real = int(m.cols.size()), id = m.nextCol++;
        m.cols.push_back(id);
        m.colHidden.push_back(false);
        for (int r = 0; r < int(m.rows.size()); ++r)
            m.text[{m.rows[std::size_t(r)], id}] = g.AllGridCells(real, r);
        if (const int w = g.ColWidths(cols); w != g.DefaultColWidth())
            m.width[id] = w;
    }

    // A header row raised for one filter level on the letters, lowered again after.
    void RaisedHeaderFilter()
    {
        const int c = m.RealOfCol(kLetterCol);
        if (c < 0 || m.colHidden[std::size_t(c)] || Rows() < 3)
            return;
        const QString letter = QStringList{"A", "B", "C"}[Pick(3)];
        log << QStringLiteral("SetFixedRows(2), Filter(%1), SetFixedRows(1)").arg(letter);
        g.SetFixedRows(2);
        g.Filter().Clear();
        TFilterData* item = g.Filter().Add();
        item->Column = std::int16_t(c);
        item->Condition = letter;
        g.ApplyFilter();
        g.SetFixedRows(1);
        ++filters;
        const std::vector<int> shown = m.ShownRows();
        std::vector<int> out;
        for (std::size_t k = 2; k < shown.size(); ++k)
            if (const auto [bc, br] = m.TextBase(c, shown[k]); m.Text(bc, br) != letter)
                out.push_back(shown[k]);
        HideLevel(out);
    }

    void HideLevel(const std::vector<int>& Rows)
    {
        levels.emplace_back();
        for (int r : Rows) {
            m.rowHidden[std::size_t(r)] = true;
            levels.back().insert(m.rows[std::size_t(r)]);
        }
    }

    // A copy shows what the grid shows, cell for cell, and holds together.
    std::string AssignedCopy()
    {
        // A target of its own size and fixed counts, more or fewer than the source's.
        TVxStringGrid copy;
        const int cols = 2 + Pick(6), rows = 2 + Pick(8);
        copy.SetColCount(cols);
        copy.SetRowCount(rows);
        copy.SetFixedCols(Pick(std::min(cols - 1, 3)));
        copy.SetFixedRows(Pick(std::min(rows - 1, 3)));
        log << QStringLiteral("target %1 x %2, fixed %3 x %4").arg(cols).arg(rows).arg(copy.FixedCols())
                   .arg(copy.FixedRows());
        for (int k = Pick(3); k > 0 && cols > 3 && rows > 3; --k)
            copy.MergeCells(1 + Pick(cols - 2), 1 + Pick(rows - 2), 2, 1 + Pick(2));
        copy.Assign(&g);
        const QString check = CheckConsistency(copy);
        if (!check.isEmpty())
            return "copy: " + check.toStdString();
        const std::vector<int> shownRows = m.ShownRows(), shownCols = m.ShownCols();
        if (copy.RowCount() != int(shownRows.size()) || copy.ColCount() != int(shownCols.size()))
            return "copy of another size";
        if (copy.FixedRows() != g.FixedRows() || copy.FixedCols() != g.FixedCols())
            return QStringLiteral("copy fixed %1 x %2, source %3 x %4").arg(copy.FixedCols()).arg(copy.FixedRows())
                .arg(g.FixedCols()).arg(g.FixedRows()).toStdString();
        for (int r = 0; r < copy.RowCount(); ++r)
            for (int c = 0; c < copy.ColCount(); ++c)
                if (copy.AllGridCells(c, r) != m.Text(shownCols[std::size_t(c)], shownRows[std::size_t(r)]))
                    return QStringLiteral("copy's cell %1,%2 holds '%3'").arg(c).arg(r).arg(copy.AllGridCells(c, r))
                        .toStdString();
        return {};
    }

    int Rows() const { return int(m.ShownRows().size()); }   // shown, header included
    int Cols() const { return int(m.ShownCols().size()); }

    // A key stands on a record's first normal cell, outside a merged range (Insert takes the range's base row) and
    // an open edit (which takes the key itself). The filter FilterActive switched on is lifted and laid again by the
    // keys, which the model leaves to the keys' own tests.
    bool KeyRoad(int displ, int n) const
    {
        return n == 1 && log.size() % 2 == 0 && displ >= g.FixedRows() && displ < g.RowCount() &&
               g.FixedCols() < g.ColCount() && !g.IsNode(displ) && !g.EditorMode() && !g.FilterActive();
    }
    void PressOn(int displ, Qt::Key Key)
    {
        g.FocusCell(g.FixedCols(), displ);
        EXPECT_EQ(g.Row(), displ);
        QTest::keyClick(g.viewport(), Key);
    }

    // One insert of a row in two goes by the Insert key, before the current record, as the user takes it.
    void InsertRows(int displ, int n)
    {
        const bool key = KeyRoad(displ, n) && !g.IsMergedCell(g.RealColIndex(g.FixedCols()), displ);
        log << QStringLiteral("%1(%2,%3)").arg(key ? "Insert key" : "InsertRows").arg(displ).arg(n);
        const int real = displ < Rows() ? RealRowOfShown(displ) : int(m.rows.size());
        if (key) {
            g.Navigation().SetAllowInsertRow(true);
            PressOn(displ, Qt::Key_Insert);
            g.Navigation().SetAllowInsertRow(false);
        } else {
            g.InsertRows(displ, n);
        }
        m.Renumber(true, int(m.rows.size()), [&](int r) { return r >= real ? r + n : r; });
        for (int k = 0; k < n; ++k) {
            m.rows.insert(m.rows.begin() + real + k, m.nextRow++);
            m.rowHidden.insert(m.rowHidden.begin() + real + k, false);
        }
        for (int k = 0; k < n; ++k)
            WriteRecord(real + k);
    }

    // One record of every other removal goes by the Delete key, as the user takes it, among the rows hidden and
    // filtered as they stand (its choice draws nothing, so the sequences found before walk as they did).
    void RemoveRows(int displ, int n)
    {
        // On a merged range's lower row too: the key takes the row it stood on.
        const bool key = KeyRoad(displ, n);
        if (key)
            log << QStringLiteral("Delete key(%1)").arg(displ);
        else
            log << QStringLiteral("RemoveRows(%1,%2)").arg(displ).arg(n == INT_MAX ? QStringLiteral("INT_MAX")
                                                                                   : QString::number(n));
        const std::vector<int> shown = m.ShownRows();
        std::vector<bool> gone(m.rows.size(), false);
        for (int k = displ; k < int(shown.size()) && k - displ < n; ++k)
            gone[std::size_t(shown[std::size_t(k)])] = true;
        if (key) {
            g.Navigation().SetAllowDeleteRow(true);
            PressOn(displ, Qt::Key_Delete);
            g.Navigation().SetAllowDeleteRow(false);
        } else {
            g.RemoveRows(displ, n);
        }
        RemoveRealRows(gone);
    }

    void RemoveRealRows(const std::vector<bool>& gone)
    {
        m.DropControls([&](const std::pair<int, int>& key) {
            const int r = m.RealOfRow(key.first);
            return r >= 0 && gone[std::size_t(r)];
        });
        std::vector<int> to(gone.size());
        int next = 0;
        for (std::size_t r = 0; r < gone.size(); ++r)
            to[r] = gone[r] ? -1 : next++;
        m.Renumber(true, int(gone.size()), [&](int r) { return to[std::size_t(r)]; });
        for (int r = int(gone.size()) - 1; r >= 0; --r)
            if (gone[std::size_t(r)]) {
                m.rows.erase(m.rows.begin() + r);
                m.rowHidden.erase(m.rowHidden.begin() + r);
            }
    }

    // Shown rows trade places among themselves: every real row's new index, hidden ones staying.
    void PermuteShown(const std::vector<int>& newShownOrder)
    {
        const std::vector<int> shown = m.ShownRows();
        std::vector<int> to(m.rows.size());
        for (std::size_t r = 0; r < to.size(); ++r)
            to[r] = int(r);
        for (std::size_t k = 0; k < shown.size(); ++k)
            to[std::size_t(newShownOrder[k])] = shown[k];
        m.Renumber(true, int(to.size()), [&](int r) { return to[std::size_t(r)]; });
        std::vector<int> rows = m.rows;
        for (std::size_t r = 0; r < to.size(); ++r)
            rows[std::size_t(to[r])] = m.rows[r];
        m.rows = rows;
    }

    // MoveRows: the block of real rows from shown row displ's up to the next shown row's (hidden rows travel with
    // the shown row above them) lands before the real row of the shown row it is put back before.
    void MoveRows(int displ, int to, int n)
    {
        log << QStringLiteral("MoveRows(%1,%2,%3)").arg(displ).arg(to).arg(n);
        g.MoveRows(displ, to, n);
        ModelMoveRows(displ, to, n);
    }

    void ModelMoveRows(int displ, int to, int n)
    {
        const std::vector<int> shown = m.ShownRows();
        const int total = int(m.rows.size());
        const auto realAt = [&](int d) { return d < int(shown.size()) ? shown[std::size_t(d)] : total; };
        if (displ + n < to)
            to -= n;
        const int first = shown[std::size_t(displ)], end = realAt(displ + n);
        if (to < displ)
            RotateRealRows(shown[std::size_t(to)], first, end);
        else if (to > displ)
            RotateRealRows(first, end, realAt(to + n));
    }

    void RotateRealRows(int first, int middle, int end)
    {
        m.Renumber(true, int(m.rows.size()), [&](int r) {
            return r < first || r >= end ? r : r < middle ? r + (end - middle) : r - (middle - first);
        });
        std::rotate(m.rows.begin() + first, m.rows.begin() + middle, m.rows.begin() + end);
        std::rotate(m.rowHidden.begin() + first, m.rowHidden.begin() + middle, m.rowHidden.begin() + end);
    }

    void MoveColumns(int from, int to)   // real columns
    {
        const auto follow = [from, to](int c) {
            if (c == from)
                return to;
            if (from < to && c > from && c <= to)
                return c - 1;
            if (to < from && c >= to && c < from)
                return c + 1;
            return c;
        };
        m.Renumber(false, int(m.cols.size()), follow);
        const int id = m.cols[std::size_t(from)];
        const bool hidden = m.colHidden[std::size_t(from)];
        m.cols.erase(m.cols.begin() + from);
        m.colHidden.erase(m.colHidden.begin() + from);
        m.cols.insert(m.cols.begin() + to, id);
        m.colHidden.insert(m.colHidden.begin() + to, hidden);
    }

    // A shown normal cell: its shown row and real column; false when none shows.
    bool PickNormalCell(int& displRow, int& c)
    {
        const std::vector<int> shownCols = m.ShownCols();
        const int rows = Rows();
        if (rows < 2 || shownCols.size() < 2)
            return false;
        displRow = 1 + Pick(rows - 1);
        c = shownCols[std::size_t(1 + Pick(int(shownCols.size()) - 1))];
        return true;
    }

    void Edit()
    {
        int displRow = 0, c = 0;
        if (!PickNormalCell(displRow, c))
            return;
        // A covered cell writes, and registers its change, where its range keeps the text, hidden or not.
        const auto [baseCol, baseReal] = m.TextBase(c, m.ShownRows()[std::size_t(displRow)]);
        if (m.cols[std::size_t(baseCol)] == kKeyCol)
            return;
        const int n = Pick(1000);
        const QString value = QStringLiteral("e%1").arg(n);
        const QString old = g.Cells(c, displRow);
        // An odd value is pasted, which registers its own undo entry; an even one written and registered by the
        // program.
        if (n % 2) {
            log << QStringLiteral("PasteCellText(col %1, shown %2, %3)").arg(c).arg(displRow).arg(value);
            g.PasteCellText(c, displRow, value);
        } else {
            log << QStringLiteral("Edit(col %1, shown %2, %3)").arg(c).arg(displRow).arg(value);
            g.SetCells(c, displRow, value);
            undo.RegisterChange(c, displRow, old, value);
        }
        m.SetText(baseCol, baseReal, value);
        // Entries undone before stay in the list, ahead of the new one.
        m.undo.push_back({m.rows[std::size_t(baseReal)], m.cols[std::size_t(baseCol)], old, value});
        m.undoLevel = int(m.undo.size());
    }

    void ApplyUndoEntry(const UndoEntry& e, bool back)
    {
        const auto r = std::find(m.rows.begin(), m.rows.end(), e.row);
        const int c = m.RealOfCol(e.col);
        if (r == m.rows.end() || c < 0)
            return;
        m.text[{e.row, e.col}] = back ? e.before : e.after;
    }

    void Step()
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
    int GroupedKeyCol(int c) const
    {
        const int key = m.RealOfCol(kKeyCol);
        return key > c ? key - 1 : key;
    }

    // An open group closed and opened again after the moves: closing hides exactly the shown rows down to the next
    // group's header, and opening shows them again.
    void CloseAndOpen()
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

    // Each hidden record's group header and sub-group header (-1 for none), by the row each was made at; and each
    // sub-group header's group.
    struct THiddenHeaders {
        std::map<QString, std::pair<int, int>> records;
        std::map<int, int> groupOfSub;
    };
    THiddenHeaders HiddenRecordsHeaders(int keyCol)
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
    bool MoveHeader(int c)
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
    void ExpectGroupValues(int c, int subCol)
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
    std::string CheckOutline(int subCol)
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
    int SortInsideGroups(int c)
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
    void MoveGroup()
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
    void MoveIntoGroup(int c)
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
    void ClearStep(int displ)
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
    void PutControl()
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
    void MapCols(const std::vector<int>& to, int newCount)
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
    void GroupedColumnChange(int& c)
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

    // Each control stands over its own cell while the cell shows, and is hidden otherwise; the ones whose cells
    // went are hidden.
    std::string CompareControls()
    {
        const std::vector<int> shownRows = m.ShownRows(), shownCols = m.ShownCols();
        for (const auto& [key, w] : m.controls) {
            const int r = m.RealOfRow(key.first), c = m.RealOfCol(key.second);
            // A merged range shows its first cell over the cells it covers: their controls are left out.
            if (std::any_of(m.ranges.begin(), m.ranges.end(), [&](const Range& x) { return x.Holds(c, r); }))
                continue;
            const auto dr = std::find(shownRows.begin(), shownRows.end(), r);
            const auto dc = std::find(shownCols.begin(), shownCols.end(), c);
            const QString where = QStringLiteral("control of record %1, column %2").arg(key.first).arg(key.second);
            if (dr == shownRows.end() || dc == shownCols.end()) {
                if (w->isVisible())
                    return (where + " shows over a hidden cell").toStdString();
                continue;
            }
            const int displRow = int(dr - shownRows.begin()), displCol = int(dc - shownCols.begin());
            if (g.CellControls(c, displRow) != w)
                return (where + " is not its cell's").toStdString();
            const TRect R = g.CellRect(displCol, displRow);
            const QRect want(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1);
            if (!w->isVisible() || w->geometry() != want)
                return QStringLiteral("%1 %2 at %3,%4, its cell at %5,%6")
                    .arg(where, w->isVisible() ? "shows" : "hidden")
                    .arg(w->x()).arg(w->y()).arg(want.x()).arg(want.y()).toStdString();
        }
        for (QWidget* w : m.dropped)
            if (w->isVisible())
                return "a control whose cell went still shows";
        return {};
    }

    // A sort or a grouping orders the rows by rules the model does not restate: the new place of every record,
    // hidden ones included, is read back by key, and the model moves its records (and ranges) the same way.
    // A sort (not a grouping) leaves the enabled marks at their rows, and the modified and selection marks unless the
    // grid asks for them to follow.
    void ReadBackOrder(bool Sort = false)
    {
        const std::vector<int> before = m.rows;
        const int key = m.RealOfCol(kKeyCol);
        std::map<QString, int> realOfKey;
        for (int r = 0; r < int(m.rows.size()); ++r)
            realOfKey[m.Text(key, r)] = r;
        if (g.TotalRowCount() != int(m.rows.size())) {
            ADD_FAILURE() << "real rows " << g.TotalRowCount() << ", records " << m.rows.size();
            return;
        }
        std::vector<int> to(m.rows.size(), -1);
        for (int r = 0; r < int(m.rows.size()); ++r) {
            const auto it = realOfKey.find(g.AllGridCells(key, r));
            if (it == realOfKey.end() || to[std::size_t(it->second)] >= 0) {
                ADD_FAILURE() << "real row " << r << " holds no record's key";
                return;
            }
            to[std::size_t(it->second)] = r;
        }
        m.Renumber(true, int(to.size()), [&](int r) { return to[std::size_t(r)]; });
        std::vector<int> rows = m.rows;
        std::vector<bool> hidden = m.rowHidden;
        for (std::size_t r = 0; r < to.size(); ++r) {
            rows[std::size_t(to[r])] = m.rows[r];
            hidden[std::size_t(to[r])] = m.rowHidden[r];
        }
        m.rows = rows;
        m.rowHidden = hidden;
        if (!Sort)
            return;
        const auto stay = [&](std::set<int>& marks) {
            std::set<int> out;
            for (std::size_t r = 0; r < before.size(); ++r)
                if (marks.count(before[r]))
                    out.insert(m.rows[r]);
            marks = out;
        };
        stay(m.disabled);
        if (!g.ShowModified().Enabled())
            stay(m.modified);
        if (!(g.MouseActions().DisjunctRowSelect() && g.Navigation().MoveRowOnSort())) {
            stay(m.rowSel);
            for (int& id : m.selOrder)
                if (const auto it = std::find(before.begin(), before.end(), id); it != before.end())
                    id = m.rows[std::size_t(it - before.begin())];
        }
    }

    // The marks of every record and column, each read through its door in the kind the door takes.
    std::string CompareMarks()
    {
        const std::vector<int> shownRows = m.ShownRows(), shownCols = m.ShownCols();
        const auto fail = [](const QString& what) { return what.toStdString(); };
        int selected = 0;
        for (int r = 0; r < int(m.rows.size()); ++r) {
            const int id = m.rows[std::size_t(r)];
            if (g.RowModified(r) != bool(m.modified.count(id)))
                return fail(QStringLiteral("real row %1 modified %2").arg(r).arg(g.RowModified(r)));
            selected += int(m.rowSel.count(id));
            if (persistent && g.RowSelect(r) != bool(m.rowSel.count(id)))
                return fail(QStringLiteral("real row %1 selected %2").arg(r).arg(g.RowSelect(r)));
        }
        for (int d = 0; d < int(shownRows.size()); ++d) {
            const int id = m.rows[std::size_t(shownRows[std::size_t(d)])];
            if (g.IsNode(d) || g.IsSummary(d))
                return fail(QStringLiteral("shown row %1 marked as a node or summary").arg(d));
            if (g.RowEnabled(d) != !m.disabled.count(id))
                return fail(QStringLiteral("shown row %1 enabled %2").arg(d).arg(g.RowEnabled(d)));
            if (!persistent && g.RowSelect(d) != bool(m.rowSel.count(id)))
                return fail(QStringLiteral("shown row %1 selected %2").arg(d).arg(g.RowSelect(d)));
            const auto h = m.height.find(id);
            if (g.RowHeights(d) != (h == m.height.end() ? g.DefaultRowHeight() : h->second))
                return fail(QStringLiteral("shown row %1 is %2 high").arg(d).arg(g.RowHeights(d)));
        }
        if (g.RowSelectCount() != selected)
            return fail(QStringLiteral("%1 rows selected, model %2").arg(g.RowSelectCount()).arg(selected));
        std::vector<int> list;
        for (int id : m.selOrder)
            if (const int r = m.RealOfRow(id); r >= 0)
                list.push_back(persistent                    ? r
                               : m.rowHidden[std::size_t(r)] ? -1
                                                             : int(std::find(shownRows.begin(), shownRows.end(), r) -
                                                                   shownRows.begin()));
        if (g.SelectedRowList() != list)
            return fail(QStringLiteral("selected-row list differs"));
        int colsSelected = 0;
        for (int c = 0; c < int(m.cols.size()); ++c) {
            const int id = m.cols[std::size_t(c)];
            colsSelected += int(m.colSel.count(id));
            const auto w = m.width.find(id);
            if (g.AllColWidths(c) != (w == m.width.end() ? g.DefaultColWidth() : w->second))
                return fail(QStringLiteral("column %1 is %2 wide").arg(c).arg(g.AllColWidths(c)));
        }
        for (int dc = 0; dc < int(shownCols.size()); ++dc)
            if (g.ColSelect(dc) != bool(m.colSel.count(m.cols[std::size_t(shownCols[std::size_t(dc)])])))
                return fail(QStringLiteral("shown column %1 selected %2").arg(dc).arg(g.ColSelect(dc)));
        if (g.ColSelectCount() != colsSelected)
            return fail(QStringLiteral("%1 columns selected, model %2").arg(g.ColSelectCount()).arg(colsSelected));
        const TSortIndexList& indexes = g.SortIndexes();
        if (indexes.Count() != int(m.sortIdx.size()))
            return fail(QStringLiteral("%1 sort indexes, model %2").arg(indexes.Count()).arg(m.sortIdx.size()));
        for (int i = 0; i < indexes.Count(); ++i)
            if (indexes.SortColumns(i) != m.RealOfCol(m.sortIdx[std::size_t(i)].first) ||
                indexes.SortDirections(i) != m.sortIdx[std::size_t(i)].second)
                return fail(QStringLiteral("sort index %1 on column %2").arg(i).arg(indexes.SortColumns(i)));
        const TIntList& ignored = g.IgnoreColumns();
        if (ignored.Count() != int(m.ignore.size()))
            return fail(QStringLiteral("%1 ignored columns, model %2").arg(ignored.Count()).arg(m.ignore.size()));
        for (int i = 0; i < ignored.Count(); ++i)
            if (ignored.Items(i) != m.RealOfCol(m.ignore[std::size_t(i)]))
                return fail(QStringLiteral("ignored column %1 is %2").arg(i).arg(ignored.Items(i)));
        return {};
    }

    // Every record against the model; the first difference, or nothing.
    std::string Compare()
    {
        const QString check = CheckConsistency(g);
        if (!check.isEmpty())
            return "check: " + check.toStdString();
        if (g.TotalRowCount() != int(m.rows.size()) || g.AllColCount() != int(m.cols.size()))
            return QStringLiteral("%1 x %2 real, model %3 x %4")
                .arg(g.AllColCount()).arg(g.TotalRowCount()).arg(m.cols.size()).arg(m.rows.size()).toStdString();
        for (int r = 0; r < int(m.rows.size()); ++r) {
            if (g.IsHiddenRow(r) != m.rowHidden[std::size_t(r)])
                return QStringLiteral("row %1 hidden %2").arg(r).arg(g.IsHiddenRow(r)).toStdString();
            for (int c = 0; c < int(m.cols.size()); ++c) {
                if (g.AllGridCells(c, r) != m.Text(c, r))
                    return QStringLiteral("cell %1,%2 holds '%3', model '%4'")
                        .arg(c).arg(r).arg(g.AllGridCells(c, r), m.Text(c, r)).toStdString();
                // By real index, hidden or not, a cell of a range reads its range's text.
                const auto [tc, tr] = m.TextBase(c, r);
                if (g.AllCells(c, r) != m.Text(tc, tr))
                    return QStringLiteral("cell %1,%2 reads '%3' by real index, model '%4'")
                        .arg(c).arg(r).arg(g.AllCells(c, r), m.Text(tc, tr)).toStdString();
            }
        }
        for (int c = 0; c < int(m.cols.size()); ++c)
            if (g.IsHiddenColumn(c) != m.colHidden[std::size_t(c)])
                return QStringLiteral("column %1 hidden %2").arg(c).arg(g.IsHiddenColumn(c)).toStdString();
        // Every shown cell is drawn from its range's first shown cell and shows its range's text, or its own.
        const std::vector<int> shownRows = m.ShownRows(), shownCols = m.ShownCols();
        for (int d = 0; d < int(shownRows.size()); ++d)
            for (int dc = 0; dc < int(shownCols.size()); ++dc) {
                const int c = shownCols[std::size_t(dc)], real = shownRows[std::size_t(d)];
                const auto [fc, fr] = m.ShownBase(c, real);
                const TPoint want{fc, int(std::find(shownRows.begin(), shownRows.end(), fr) - shownRows.begin())};
                if (g.BaseCell(c, d) != want)
                    return QStringLiteral("cell %1,%2 has base %3,%4, model %5,%6")
                        .arg(c).arg(d).arg(g.BaseCell(c, d).X).arg(g.BaseCell(c, d).Y).arg(want.X).arg(want.Y)
                        .toStdString();
                const auto [tc, tr] = m.TextBase(c, real);
                const QString shownText = m.Text(tc, tr);
                if (g.Cells(c, d) != shownText)
                    return QStringLiteral("cell %1,%2 shows '%3', model '%4'").arg(c).arg(d).arg(g.Cells(c, d),
                                                                                                  shownText)
                        .toStdString();
            }
        // The constructor's fixed counts hold while a normal row or column shows.
        if (g.RowCount() > 1 && g.FixedRows() != 1)
            return QStringLiteral("%1 fixed rows").arg(g.FixedRows()).toStdString();
        if (g.ColCount() > 1 && g.FixedCols() != 1)
            return QStringLiteral("%1 fixed columns").arg(g.FixedCols()).toStdString();
        // The sort mark stands on the sorted column while it shows, nowhere while it is hidden or gone.
        const int sortedReal = m.sortedCol >= 0 ? m.RealOfCol(m.sortedCol) : -1;
        const int wantMark = sortedReal >= 0 && !m.colHidden[std::size_t(sortedReal)] ? g.DisplColIndex(sortedReal)
                                                                                       : -1;
        if (g.SortSettings().Column() != wantMark)
            return QStringLiteral("sort mark on %1, model %2").arg(g.SortSettings().Column()).arg(wantMark)
                .toStdString();
        if (std::string marks = CompareMarks(); !marks.empty())
            return marks;
        return CompareControls();
    }
};

constexpr int kSequencesPerBlock = 100;
constexpr int kEditSequencesPerBlock = 50;
constexpr int kSteps = 30;

class RecordsOracle : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracle, EveryRecordFollowsEveryStructuralChange)
{
    RunSequences<Oracle>(GetParam() * kSequencesPerBlock, kSequencesPerBlock, 1000, kSteps);
}

// 1,000 sequences in the suite; VX_RECORDS_ORACLE_BLOCKS runs more blocks of 100 (100 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, RecordsOracle,
                         ::testing::Range(0, OracleBlocks("VX_RECORDS_ORACLE_BLOCKS", 10)));

// Sequences that met a merged range under a hidden base column, kept as fixed cases.
class RecordsOracleSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracleSeeds, SequenceFoundByLongRuns)
{
    RunSequences<Oracle>(GetParam(), 1, 1000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, RecordsOracleSeeds, ::testing::Values(36, 293, 323, 425, 517, 657, 704, 816, 902));

// Every step of the oracle taken while the user's edit stands open in a record's cell (UnderEditWalk.h).
struct EditableOracle : Oracle {
    using EditId = std::pair<int, int>;   // record and column ids
    using Oracle::Oracle;
    int undoBefore = 0, modelUndoBefore = 0;

    // Shown cells of records (not the header's, which a fixed count lowered to 0 leaves open to edits), in a column
    // neither the keys nor the letters are in, outside merged ranges.
    std::vector<std::pair<int, int>> EditableCells() const
    {
        const std::vector<int> shownRows = m.ShownRows(), shownCols = m.ShownCols();
        std::vector<std::pair<int, int>> cells;
        for (int dr = g.FixedRows(); dr < int(shownRows.size()); ++dr)
            for (int dc = g.FixedCols(); dc < int(shownCols.size()); ++dc) {
                const int id = m.cols[std::size_t(shownCols[std::size_t(dc)])];
                const int real = shownRows[std::size_t(dr)];
                if (id == 0 || id == kKeyCol || id == kLetterCol || m.rows[std::size_t(real)] == 0 ||
                    std::any_of(m.ranges.begin(), m.ranges.end(),
                                [&](const Range& x) { return x.Holds(shownCols[std::size_t(dc)], real); }))
                    continue;
                cells.emplace_back(dc, dr);
            }
        return cells;
    }
    EditId EditIdOf(int dc, int dr) const
    {
        return {m.rows[std::size_t(m.ShownRows()[std::size_t(dr)])], m.cols[std::size_t(m.ShownCols()[std::size_t(dc)])]};
    }
    std::optional<std::pair<int, int>> EditRealCell(const EditId& e) const
    {
        const int r = m.RealOfRow(e.first), c = m.RealOfCol(e.second);
        return r < 0 || c < 0 ? std::nullopt : std::optional<std::pair<int, int>>({c, r});
    }
    QString& EditModel(const EditId& e) { return m.text[e]; }
    void EditStepStarts()
    {
        undoBefore = undo.Level();
        modelUndoBefore = m.undoLevel;
    }
    // The end registered the value written as an undo step of its own, after the step's, and may have marked its
    // record modified.
    void EditEnded(const EditId& e, const QString& atOpen, const QString& now)
    {
        if (undo.Level() - undoBefore > m.undoLevel - modelUndoBefore) {
            m.undo.push_back({e.first, e.second, atOpen, now});
            m.undoLevel = int(m.undo.size());
        }
        if (g.RowModified(m.RealOfRow(e.first)))
            m.modified.insert(e.first);
    }
};

class RecordsOracleUnderEdit : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracleUnderEdit, AnOpenEditBelongsToItsRecordThroughEveryStep)
{
    RunSequences<UnderEdit<EditableOracle>>(GetParam() * kEditSequencesPerBlock, kEditSequencesPerBlock, 7000, kSteps);
}

// 300 sequences in the suite; VX_RECORDS_ORACLE_EDIT_BLOCKS runs more blocks of 50 (200 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, RecordsOracleUnderEdit,
                         ::testing::Range(0, OracleBlocks("VX_RECORDS_ORACLE_EDIT_BLOCKS", 6)));

// Sequences that wrote the typed text into another record, kept as fixed cases: an insert showed a hidden selection
// again under the edit.
class RecordsOracleUnderEditSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracleUnderEditSeeds, SequenceFoundByLongRuns)
{
    RunSequences<UnderEdit<EditableOracle>>(GetParam(), 1, 7000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, RecordsOracleUnderEditSeeds, ::testing::Values(31, 116, 205, 300, 409, 706, 904));

} // namespace
