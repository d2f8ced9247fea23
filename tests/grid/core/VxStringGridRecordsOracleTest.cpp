// Random sequences of every structural call against a plain model of the grid's records: the cells of each real
// row and column (parked rows included), which rows and columns are hidden, the merged ranges, the undo list, the
// sort column and the fixed counts the constructor gave. After each step the grid's own check of its records must
// pass and every record must agree with the model.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <gtest/gtest.h>

namespace {

constexpr int kKeyCol = 1;      // column id of the unique keys, never removed
constexpr int kLetterCol = 2;   // column id of the letters the filter reads

struct Range {
    int c0, r0, c1, r1;   // real columns and rows, inclusive
    bool Holds(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
};

struct UndoEntry {
    int row, col;   // record and column ids
    QString before, after;
};

// The grid as plain vectors in real order; cells are kept by record id and column id.
struct Model {
    std::vector<int> rows;        // record id by real row; 0 is the header record
    std::vector<bool> rowHidden;
    std::vector<int> cols;        // column id by real column; 0 is the fixed column
    std::vector<bool> colHidden;
    std::map<std::pair<int, int>, QString> text;
    std::vector<Range> ranges;
    std::vector<UndoEntry> undo;
    int undoLevel = 0;
    int sortedCol = -1;   // column id of the last sort
    int nextRow = 0, nextCol = 0;

    QString Text(int realCol, int realRow) const
    {
        const auto it = text.find({rows[std::size_t(realRow)], cols[std::size_t(realCol)]});
        return it == text.end() ? QString() : it->second;
    }
    void SetText(int realCol, int realRow, const QString& value)
    {
        text[{rows[std::size_t(realRow)], cols[std::size_t(realCol)]}] = value;
    }
    std::vector<int> Shown(const std::vector<bool>& hidden) const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < hidden.size(); ++i)
            if (!hidden[i])
                out.push_back(int(i));
        return out;
    }
    std::vector<int> ShownRows() const { return Shown(rowHidden); }
    std::vector<int> ShownCols() const { return Shown(colHidden); }
    int RealOfCol(int id) const
    {
        const auto it = std::find(cols.begin(), cols.end(), id);
        return it == cols.end() ? -1 : int(it - cols.begin());
    }

    // Each old real index's new one (-1 gone): every range the change cuts is split, the others follow.
    template <typename F>
    void Renumber(bool Rows, int OldCount, F newIndex)
    {
        std::vector<Range> kept;
        for (Range g : ranges) {
            const int first = Rows ? g.r0 : g.c0, last = Rows ? g.r1 : g.c1;
            bool whole = newIndex(first) >= 0;
            for (int i = first + 1; i <= last && whole; ++i)
                whole = newIndex(i) == newIndex(first) + (i - first);
            if (!whole)
                continue;
            (Rows ? g.r0 : g.c0) = newIndex(first);
            (Rows ? g.r1 : g.c1) = newIndex(last);
            kept.push_back(g);
        }
        ranges = kept;
        (void)OldCount;
    }
    // The cell a shown cell shows: its range's first shown cell, or itself (real column and row).
    std::pair<int, int> ShownBase(int c, int real) const
    {
        for (const Range& x : ranges)
            if (x.Holds(c, real)) {
                int fc = x.c0, fr = x.r0;
                while (colHidden[std::size_t(fc)])
                    ++fc;
                while (rowHidden[std::size_t(fr)])
                    ++fr;
                return {fc, fr};
            }
        return {c, real};
    }
    void DropRangesOver(const Range& area)
    {
        std::erase_if(ranges, [&](const Range& g) {
            return g.c0 <= area.c1 && area.c0 <= g.c1 && g.r0 <= area.r1 && area.r0 <= g.r1;
        });
    }
};

struct Oracle {
    std::mt19937& rng;
    TVxStringGrid g;
    ZIveDoziVadeZizi undo;
    Model m;
    QStringList log;
    int filters = 0;

    int Pick(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    // The grid keeps its construction defaults: one fixed row and one fixed column.
    explicit Oracle(std::mt19937& r)
        : rng(r)
    {
        undo.SetGrid(&g);
        g.SetUndoRedo(&undo);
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
    int Rows() const { return int(m.ShownRows().size()); }   // shown, header included
    int Cols() const { return int(m.ShownCols().size()); }

    void InsertRows(int displ, int n)
    {
        log << QStringLiteral("InsertRows(%1,%2)").arg(displ).arg(n);
        const int real = displ < Rows() ? RealRowOfShown(displ) : int(m.rows.size());
        g.InsertRows(displ, n);
        m.Renumber(true, int(m.rows.size()), [&](int r) { return r >= real ? r + n : r; });
        for (int k = 0; k < n; ++k) {
            m.rows.insert(m.rows.begin() + real + k, m.nextRow++);
            m.rowHidden.insert(m.rowHidden.begin() + real + k, false);
        }
        for (int k = 0; k < n; ++k)
            WriteRecord(real + k);
    }

    void RemoveRows(int displ, int n)
    {
        log << QStringLiteral("RemoveRows(%1,%2)").arg(displ).arg(n == INT_MAX ? QStringLiteral("INT_MAX")
                                                                               : QString::number(n));
        const std::vector<int> shown = m.ShownRows();
        std::vector<bool> gone(m.rows.size(), false);
        for (int k = displ; k < int(shown.size()) && k - displ < n; ++k)
            gone[std::size_t(shown[std::size_t(k)])] = true;
        g.RemoveRows(displ, n);
        RemoveRealRows(gone);
    }

    void RemoveRealRows(const std::vector<bool>& gone)
    {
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

    void Edit()
    {
        const std::vector<int> shownCols = m.ShownCols();
        const int rows = Rows();
        if (rows < 2 || shownCols.size() < 2)
            return;
        const int displRow = 1 + Pick(rows - 1);
        const int c = shownCols[std::size_t(1 + Pick(int(shownCols.size()) - 1))];
        // A covered cell is edited through its range's base, as the grid shows it.
        const TPoint base = g.BaseCell(c, displRow);
        const int baseReal = g.RealRowIndex(base.Y);
        if (m.cols[std::size_t(base.X)] == kKeyCol)
            return;
        const QString value = QStringLiteral("e%1").arg(Pick(1000));
        log << QStringLiteral("Edit(col %1, shown %2, %3)").arg(c).arg(displRow).arg(value);
        const QString old = g.Cells(c, displRow);
        g.SetCells(c, displRow, value);
        undo.RegisterChange(base.X, base.Y, old, value);
        m.SetText(base.X, baseReal, value);
        // Entries undone before stay in the list, ahead of the new one.
        m.undo.push_back({m.rows[std::size_t(baseReal)], m.cols[std::size_t(base.X)], old, value});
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
        switch (Pick(22)) {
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
            log << QStringLiteral("MoveRow(%1,%2)").arg(displ).arg(to);
            g.MoveRow(displ, to);
            std::vector<int> order = m.ShownRows();
            const int moved = order[std::size_t(displ)];
            order.erase(order.begin() + displ);
            order.insert(order.begin() + to, moved);
            PermuteShown(order);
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
            log << QStringLiteral("Filter(%1)").arg(letter);
            g.Filter().Clear();
            TFilterData* item = g.Filter().Add();
            item->Column = c;
            item->Condition = letter;
            g.ApplyFilter();
            ++filters;
            std::vector<int> out;
            for (int r = 1; r < int(m.rows.size()); ++r)
                if (const auto [bc, br] = m.ShownBase(c, r); !m.rowHidden[std::size_t(r)] && m.Text(bc, br) != letter)
                    out.push_back(r);
            for (int r : out)
                m.rowHidden[std::size_t(r)] = true;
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
            ReadBackOrder();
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
        default: {
            // Group on the letters and back: every record comes back whole, multi-row ranges split, ranges on one
            // row that cross the grouped column split.
            const int c = m.RealOfCol(kLetterCol);
            if (c < 0 || m.colHidden[std::size_t(c)] || m.rows.size() < 2 || Pick(2) == 0)
                break;
            const bool node = Pick(2) == 0;
            log << QStringLiteral("Group(%1)%2, UnGroup").arg(c).arg(node ? ", AddNode" : "");
            g.Group(c);
            if (node && g.RowCount() > 2)
                g.AddNode(g.RealRowIndex(g.RowCount() - 2), 2);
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
            std::erase_if(m.ranges, [c](const Range& x) { return x.r1 > x.r0 || (x.c0 <= c && c <= x.c1); });
            ReadBackOrder();
            break;
        }
        }
    }

    // A sort or a grouping orders the rows by rules the model does not restate: the new place of every record,
    // hidden ones included, is read back by key, and the model moves its records (and ranges) the same way.
    void ReadBackOrder()
    {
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
            for (int c = 0; c < int(m.cols.size()); ++c)
                if (g.AllGridCells(c, r) != m.Text(c, r))
                    return QStringLiteral("cell %1,%2 holds '%3', model '%4'")
                        .arg(c).arg(r).arg(g.AllGridCells(c, r), m.Text(c, r)).toStdString();
        }
        for (int c = 0; c < int(m.cols.size()); ++c)
            if (g.IsHiddenColumn(c) != m.colHidden[std::size_t(c)])
                return QStringLiteral("column %1 hidden %2").arg(c).arg(g.IsHiddenColumn(c)).toStdString();
        // Every shown cell shows its range's first shown cell, or itself.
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
                const QString shownText = m.Text(want.X, shownRows[std::size_t(want.Y)]);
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
        return {};
    }
};

constexpr int kSequencesPerBlock = 100;
constexpr int kSteps = 30;

class RecordsOracle : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracle, EveryRecordFollowsEveryStructuralChange)
{
    int steps = 0;
    const int first = GetParam() * kSequencesPerBlock;
    for (int sequence = first; sequence < first + kSequencesPerBlock; ++sequence) {
        std::mt19937 rng(1000 + unsigned(sequence));
        Oracle o(rng);
        for (int i = 0; i < kSteps; ++i, ++steps) {
            o.Step();
            if (::testing::Test::HasFailure())
                FAIL() << "sequence " << sequence << ": " << o.log.join(", ").toStdString();
            const std::string diff = o.Compare();
            ASSERT_EQ(diff, "") << "sequence " << sequence << ": " << o.log.join(", ").toStdString();
        }
    }
    EXPECT_EQ(steps, kSequencesPerBlock * kSteps);
}

INSTANTIATE_TEST_SUITE_P(Sequences, RecordsOracle, ::testing::Range(0, 10));

} // namespace
