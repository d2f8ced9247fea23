#pragma once
// The plain model the records oracle holds the grid against: the cells of each real row and column (parked rows
// included), which rows and columns are hidden, the merged ranges, the undo list, the sort column; the enabled,
// modified and selection marks of each record, the selected-row list, heights and widths, column marks, sort
// indexes and IgnoreColumns, each kept by record or column id; the controls embedded in cells.
#include <QString>
#include <QWidget>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace records_oracle {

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
    // Marks by record id and by column id.
    std::set<int> disabled, modified, rowSel;
    std::vector<int> selOrder;              // records in the order of their selection
    std::map<int, int> height;              // shown height where it is not the default
    std::set<int> colSel;
    std::map<int, int> width;               // where it is not the default
    std::vector<std::pair<int, bool>> sortIdx;   // column id, ascending
    std::vector<int> ignore;                // column ids in list order
    std::map<std::pair<int, int>, QWidget*> controls;   // by record id and column id
    std::vector<QWidget*> dropped;          // their cells went: no cell holds them, none shows

    int RealOfRow(int id) const
    {
        const auto it = std::find(rows.begin(), rows.end(), id);
        return it == rows.end() ? -1 : int(it - rows.begin());
    }
    void DropCol(int id)
    {
        colSel.erase(id);
        std::erase_if(sortIdx, [id](const auto& e) { return e.first == id; });
        std::erase(ignore, id);
        DropControls([id](const std::pair<int, int>& key) { return key.second == id; });
    }
    template <typename F>
    void DropControls(F Gone)
    {
        for (auto it = controls.begin(); it != controls.end();)
            if (Gone(it->first)) {
                dropped.push_back(it->second);
                it = controls.erase(it);
            } else {
                ++it;
            }
    }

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
    // Where the range holding a shown cell is drawn: its first shown cell, or the cell itself (real column and row).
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
    // The cell whose text a cell of a range shows and takes, read by real or shown index: the range's base cell,
    // whatever hides it.
    std::pair<int, int> TextBase(int c, int real) const
    {
        for (const Range& x : ranges)
            if (x.Holds(c, real))
                return {x.c0, x.r0};
        return {c, real};
    }
    void DropRangesOver(const Range& area)
    {
        std::erase_if(ranges, [&](const Range& g) {
            return g.c0 <= area.c1 && area.c0 <= g.c1 && g.r0 <= area.r1 && area.r0 <= g.r1;
        });
    }
};

} // namespace records_oracle
