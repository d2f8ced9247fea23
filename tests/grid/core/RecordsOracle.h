#pragma once
// Random sequences of every structural call against a plain model of the grid's records (RecordsOracleModel.h).
// Steps include lowered and raised counts, a header row raised for a filter level, a copy by Assign into a grid
// with merged ranges, and a sub-grouping inside a grouping over hidden, filtered and closed rows and nodes of the
// user's, with columns inserted, removed and moved before UnGroup. Rows move by every road (MoveRow, MoveRows,
// Ctrl+Up/Down, and the toolkit's MoveRow where its header drag ends), also while grouped and filtered, where a
// moved record takes the group it lands in and no other record changes its group; group and sub-group header rows
// move alone, groups close and open after the moves, and the rows sort inside the groups. Clears reach parts of
// merged ranges, also with SaveHiddenCells keeping hidden columns' cells. Cells are written by shown index and by
// real index, hidden or not: a hidden cell by real index is its own, a shown cell of a range its range's. After each
// step the grid's own check of its records must pass and every record must agree with the model; while grouped, each
// group runs to the next header.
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

namespace records_oracle {

constexpr int kKeyCol = 1;      // column id of the unique keys, never removed
constexpr int kLetterCol = 2;   // column id of the letters the filter reads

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
        if (Pick(3) == 0) {
            EditByRealIndex();
            return;
        }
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

    // A cell by real index, hidden or not, as a program writes AllCells: a hidden cell takes the text itself, a
    // shown cell of a range gives it to the range.
    void EditByRealIndex()
    {
        if (m.rows.size() < 2 || m.cols.size() < 2)
            return;
        const int r = 1 + Pick(int(m.rows.size()) - 1), c = 1 + Pick(int(m.cols.size()) - 1);
        const bool hiddenCell = m.rowHidden[std::size_t(r)] || m.colHidden[std::size_t(c)];
        const auto [tc, tr] = hiddenCell ? std::pair{c, r} : m.TextBase(c, r);
        if (m.cols[std::size_t(tc)] == kKeyCol || m.rows[std::size_t(tr)] == 0)
            return;
        const QString value = QStringLiteral("a%1").arg(Pick(1000));
        log << QStringLiteral("SetAllCells(%1,%2,%3)").arg(c).arg(r).arg(value);
        g.SetAllCells(c, r, value);
        m.SetText(tc, tr, value);
    }

    void ApplyUndoEntry(const UndoEntry& e, bool back)
    {
        const auto r = std::find(m.rows.begin(), m.rows.end(), e.row);
        const int c = m.RealOfCol(e.col);
        if (r == m.rows.end() || c < 0)
            return;
        m.text[{e.row, e.col}] = back ? e.before : e.after;
    }

    // One random step of any kind, and the steps of the grouped, cleared, controlled and column walks
    // (RecordsOracleSteps.cpp).
    void Step();
    int GroupedKeyCol(int c) const;
    void CloseAndOpen();

    // Each hidden record's group header and sub-group header (-1 for none), by the row each was made at; and each
    // sub-group header's group.
    struct THiddenHeaders {
        std::map<QString, std::pair<int, int>> records;
        std::map<int, int> groupOfSub;
    };
    THiddenHeaders HiddenRecordsHeaders(int keyCol);
    bool MoveHeader(int c);
    void ExpectGroupValues(int c, int subCol);
    std::string CheckOutline(int subCol);
    int SortInsideGroups(int c);
    void MoveGroup();
    void MoveIntoGroup(int c);
    void ClearStep(int displ);
    void PutControl();
    void MapCols(const std::vector<int>& to, int newCount);
    void GroupedColumnChange(int& c);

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
                // By real index a hidden cell reads its own text, a shown cell of a range its range's text.
                const bool hiddenCell = m.rowHidden[std::size_t(r)] || m.colHidden[std::size_t(c)];
                const auto [tc, tr] = hiddenCell ? std::pair{c, r} : m.TextBase(c, r);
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

} // namespace records_oracle
