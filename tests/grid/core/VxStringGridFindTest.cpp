#include "grid/core/VxStringGrid.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/IntList.h"
#include "support/QStringPrinter.h"
#include <functional>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {
using fn = TFindParameters;

// A 4 x 4 grid with one fixed row and column: the normal range is columns 1..3, rows 1..3.
struct FindGrid {
    TVxStringGrid g;
    FindGrid()
    {
        g.SetColCount(4);
        g.SetRowCount(4);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
    }
};
QString P(TPoint p) { return QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y); }
} // namespace

TEST(VxStringGridFind, OrderAcrossRowsAndColumnsWithAndWithoutMatchCase)
{
    FindGrid t;
    t.g.SetCells(2, 1, "xABC");   // column 2, row 1
    t.g.SetCells(1, 2, "abc");    // column 1, row 2
    t.g.SetCells(3, 2, "Abc");    // column 3, row 2
    t.g.SetCells(2, 3, "abcd");   // column 2, row 3

    struct Case {
        TFindParams params;
        QStringList hits;
    };
    const Case cases[] = {
        {{}, {"(1,2)", "(2,1)", "(2,3)", "(3,2)"}},                                   // column by column
        {{fn::fnDirectionLeftRight}, {"(2,1)", "(1,2)", "(3,2)", "(2,3)"}},           // row by row
        {{fn::fnMatchCase}, {"(1,2)", "(2,3)"}},
        {{fn::fnMatchCase, fn::fnDirectionLeftRight}, {"(1,2)", "(2,3)"}},
        {{fn::fnBackward}, {"(3,2)", "(2,3)", "(2,1)", "(1,2)"}},
        {{fn::fnBackward, fn::fnDirectionLeftRight}, {"(2,3)", "(3,2)", "(1,2)", "(2,1)"}},
        {{fn::fnMatchStart}, {"(1,2)", "(2,3)", "(3,2)"}},
        {{fn::fnMatchFull}, {"(1,2)", "(3,2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.Bits());
        QStringList hits;
        for (TPoint p = t.g.FindFirst("abc", c.params); p.X != -1; p = t.g.FindNext())
            hits << P(p);
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(P(t.g.SearchCell()), "(-1,-1)");
    }
}

TEST(VxStringGridFind, TwoQuotesFindTheFirstEmptyCellAndIgnoredColumnsAreSkipped)
{
    FindGrid t;
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 4; ++r)
            t.g.SetCells(c, r, "z");
    t.g.SetCells(2, 2, "");
    EXPECT_EQ(P(t.g.FindFirst("\"\"", {})), "(2,2)");

    t.g.SetCells(2, 2, "z");
    t.g.IgnoreColumns().Add(1);
    EXPECT_EQ(P(t.g.FindFirst("z", {})), "(2,1)");
    EXPECT_EQ(P(t.g.FindFirst("z", {fn::fnDirectionLeftRight})), "(2,1)");
}

// A search by expression reads its condition once, not once for every cell it meets: the steps of a long
// condition over many cells are those of reading it and of matching each cell.
TEST(VxStringGridFind, AnExpressionIsReadOnceForEveryCell)
{
    TVxStringGrid g;
    constexpr int kRows = 2000;
    g.SetColCount(2);
    g.SetRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        g.SetCells(1, r, "q");
    const QString condition = QString(4000, u'x') + QStringLiteral("*y|z");
    g.SetCells(1, kRows - 1, QString(4000, u'X') + QStringLiteral("-y"));
    for (const TFindParams params : {TFindParams{fn::fnMatchRegular}, TFindParams{fn::fnMatchRegular, fn::fnMatchCase}}) {
        const qint64 before = FilterSteps();
        const TPoint found = g.FindFirst(condition, params);
        const qint64 steps = FilterSteps() - before;
        EXPECT_EQ(P(found), params.Contains(fn::fnMatchCase) ? "(-1,-1)" : P(Point(1, kRows - 1)));
        EXPECT_LT(steps, 8 * (condition.size() + 2 * kRows)) << steps;
    }
}

TEST(VxStringGridFind, FindInCurrentColumnRestartsEachRowThere)
{
    FindGrid t;
    t.g.SetCells(1, 1, "k");
    t.g.SetCells(2, 2, "k");
    t.g.SetCells(2, 3, "k");
    t.g.SetCol(2);
    const TFindParams p{fn::fnFindInCurrentCol, fn::fnDirectionLeftRight};
    EXPECT_EQ(P(t.g.FindFirst("k", p)), "(2,2)");
    EXPECT_EQ(P(t.g.FindNext()), "(2,3)");
    EXPECT_EQ(P(t.g.FindNext()), "(-1,-1)");
}

TEST(VxStringGridFind, ReplaceIgnoresCaseUnlessMatchCaseIsAsked)
{
    FindGrid t;
    t.g.SetCells(1, 1, "a");
    t.g.SetCells(1, 2, "A");
    t.g.SetCells(1, 3, "ba");
    t.g.SetCells(2, 1, "aA");
    EXPECT_EQ(t.g.Replace("a", "b", {}), 4);
    EXPECT_EQ((QStringList{t.g.Cells(1, 1), t.g.Cells(1, 2), t.g.Cells(1, 3), t.g.Cells(2, 1)}),
              (QStringList{"b", "b", "bb", "bb"}));

    t.g.SetCells(2, 1, "aA");
    t.g.SetCells(1, 2, "A");
    EXPECT_EQ(t.g.Replace("a", "b", {fn::fnMatchCase}), 1);
    EXPECT_EQ(t.g.Cells(2, 1), "bA");
    EXPECT_EQ(t.g.Cells(1, 2), "A");
}

TEST(VxStringGridFind, SearchComparesTheUpperCasedPrefix)
{
    FindGrid t;
    t.g.SetCells(1, 2, "abcd");
    EXPECT_EQ(t.g.Search("AB"), 2);
    EXPECT_EQ(t.g.Search("ab"), -1);
}

// A FindNext through hidden rows of cells that show what they store reads the rows from the last match to the next
// one where they stand: no row is shown for it, and each row is visited once.
TEST(VxStringGridFind, FindNextThroughHiddenRowsVisitsTheRowsToTheNextMatch)
{
    struct Counting : TVxStringGrid {
        std::vector<int> visits;   // real rows, -1 for a row visited while no row was hidden
        void ExportNotification(TGridExportState AState, int ARow) override
        {
            if (AState == TGridExportState::esExportNewRow)
                visits.push_back(NumHiddenRows() > 0 ? ARow : -1);
        }
    } g;
    g.SetColCount(2);
    g.SetRowCount(21);
    for (int r = 1; r <= 20; ++r)
        g.SetCells(1, r, r % 5 == 0 ? QStringLiteral("hit%1").arg(r) : QStringLiteral("r%1").arg(r));
    g.HideRows(4, 6);   // real rows 4..6, the match at 5 among them
    EXPECT_EQ(g.FindFirst("hit", {fn::fnIncludeHiddenRows}), Point(1, 5));
    EXPECT_EQ(g.visits, (std::vector<int>{1, 2, 3, 4, 5}));
    for (const int next : {10, 15, 20}) {
        g.visits.clear();
        EXPECT_EQ(g.FindNext(), Point(1, next));
        std::vector<int> rows(5);
        std::iota(rows.begin(), rows.end(), next - 4);
        EXPECT_EQ(g.visits, rows);
    }
    EXPECT_EQ(g.NumHiddenRows(), 3);
}

// With a display-text hook or merged cells, hidden rows are still read where they stand, and the hook is told the
// real row, as when every row shows, and reads that row's other cells: a hook that writes its row's key into the
// text finds each row by its own key.
TEST(VxStringGridFind, FindNextThroughHiddenRowsWithHooksReadsTheRowsInPlace)
{
    struct Counting : TVxStringGrid {
        int visitsWithAllShown = 0, visits = 0;
        void ExportNotification(TGridExportState AState, int) override
        {
            if (AState == TGridExportState::esExportNewRow)
                ++(NumHiddenRows() > 0 ? visits : visitsWithAllShown);
        }
    };
    struct Case {
        const char* name;
        bool hook, merged;
    };
    for (const Case c : {Case{"text hook", true, false}, Case{"merged cells", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        Counting g;
        g.SetColCount(3);
        g.SetRowCount(21);
        for (int r = 1; r <= 20; ++r) {
            g.SetCells(1, r, QStringLiteral("r%1").arg(r));
            g.SetCells(2, r, QString::number(r));
        }
        if (c.hook)
            g.OnGetDisplText = [&g](QObject*, int ACol, int ARow, QString& Value) {
                if (ACol == 1)
                    Value += QStringLiteral("@") + g.GetGridCell(2, ARow);
            };
        if (c.merged)
            g.MergeCells(1, 18, 1, 2);   // rows 18..19 read the base cell's text
        g.HideRows(4, 6);
        g.HideRows(10, 10);
        const QString tag = c.hook ? QStringLiteral("@") : QStringLiteral("r");
        std::vector<int> found;
        for (TPoint p = g.FindFirst(tag, {fn::fnIncludeHiddenRows}); p.X != -1; p = g.FindNext())
            if (p.X == 1)
                found.push_back(p.Y);
        std::vector<int> all(20);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(found, all);
        if (c.hook) {
            EXPECT_EQ(g.FindFirst("@5", {fn::fnIncludeHiddenRows, fn::fnMatchFull}), Point(-1, -1));
            EXPECT_EQ(g.FindFirst("r5@5", {fn::fnIncludeHiddenRows, fn::fnMatchFull}), Point(1, 5));
            EXPECT_EQ(g.FindFirst("r12@12", {fn::fnIncludeHiddenRows, fn::fnMatchFull}), Point(1, 12));
        }
        if (c.merged) {
            const QString base = c.hook ? QStringLiteral("r18@18") : QStringLiteral("r18");
            EXPECT_EQ(g.FindFirst(base, {fn::fnIncludeHiddenRows, fn::fnMatchFull}), Point(1, 18));
        }
        EXPECT_EQ(g.visitsWithAllShown, 0);
        EXPECT_GT(g.visits, 0);
        EXPECT_EQ(g.NumHiddenRows(), 4);
    }
}

// The grid's own display text, the row count of a node, is read for the real row it is told while the rows a closed
// node hides stay hidden.
TEST(VxStringGridFind, FindThroughHiddenRowsReadsGroupCountsOfRealRows)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(21);
    for (int r = 1; r <= 20; ++r)
        g.SetCells(1, r, QStringLiteral("r%1").arg(r));
    g.AddNode(2, 4);    // rows 2..5
    g.AddNode(12, 3);   // rows 12..14
    g.Grouping().SetShowGroupCount(true);
    g.ContractNode(2);
    ASSERT_EQ(g.NumHiddenRows(), 3);
    EXPECT_EQ(g.FindFirst("(2)", {fn::fnIncludeHiddenRows}), Point(1, 12));
    EXPECT_EQ(g.FindNext(), Point(-1, -1));
    EXPECT_EQ(g.FindFirst("r2 (3)", {fn::fnIncludeHiddenRows, fn::fnMatchFull}), Point(1, 2));
    EXPECT_EQ(g.NumHiddenRows(), 3);
}

// One search at a time: a search started while one runs, from a display-text hook or from the notification of a
// visited row, finds nothing and replaces nothing, and the running search goes on from its own state to the matches
// the same grid without the nested searches finds.
TEST(VxStringGridFind, ASearchStartedWhileOneRunsFindsNothing)
{
    struct Nesting : TVxStringGrid {
        bool fromNotification = false;
        QStringList nested;
        void Nest()
        {
            nested << P(FindFirst("1", {})) << P(FindNext()) << P(Find(Point(-1, -1), "2", {fn::fnAutoGoto}))
                   << QString::number(Replace("a", "b", {}));
        }
        void ExportNotification(TGridExportState AState, int) override
        {
            if (fromNotification && AState == TGridExportState::esExportNewRow)
                Nest();
        }
    };
    const auto build = [](Nesting& g, bool hidden) {
        g.SetColCount(3);
        g.SetRowCount(7);
        for (int r = 1; r < 7; ++r)
            g.SetCells(1, r, QStringLiteral("a%1").arg(r));
        if (hidden)
            g.HideRows(2, 3);
    };
    for (const bool fromNotification : {false, true})
        for (const bool hidden : {false, true}) {
            SCOPED_TRACE(testing::Message() << (fromNotification ? "notification" : "hook")
                                            << (hidden ? ", hidden rows" : ""));
            Nesting g, plain;
            build(g, hidden);
            build(plain, hidden);
            g.fromNotification = fromNotification;
            if (!fromNotification)
                g.OnGetDisplText = [&g](QObject*, int ACol, int, QString&) {
                    if (ACol == 1)
                        g.Nest();
                };
            const TFindParams params = hidden ? TFindParams{fn::fnIncludeHiddenRows} : TFindParams{};
            const auto walk = [params](Nesting& grid) {
                QStringList found;
                for (TPoint p = grid.FindFirst("a", params); p.X != -1; p = grid.FindNext())
                    found << P(p) << grid.SearchCache();
                return found;
            };
            EXPECT_EQ(walk(g), walk(plain));
            ASSERT_FALSE(g.nested.isEmpty());
            for (const QString& n : g.nested)
                EXPECT_TRUE(n == "(-1,-1)" || n == "0") << n.toStdString();
            for (int r = 0; r < g.AllRowCount(); ++r)
                EXPECT_EQ(g.AllGridCells(1, r), plain.AllGridCells(1, r));
            EXPECT_EQ(g.Row(), plain.Row());
            EXPECT_FALSE(g.FindBusy());
        }
}

// A search through hidden rows with a display-text hook finds what the same search finds in the same grid with every
// row shown, and leaves the same cells behind: a cross product of what the hook does, where the rows are hidden,
// the direction and the hidden columns, against that peer.
TEST(VxStringGridFind, FindThroughHiddenRowsWithAHookMatchesTheGridWithEveryRowShown)
{
    enum class Hook {
        ReadsOwnRow,
        ReadsOwnRowByRealRow,
        ChecksRowsBelowByRealRow,
        WritesOwnRow,
        WritesOwnRowByRealRow,
        Throws,
        ReadsRowsAbove,
        ReadsRowsBelowAsShown,
        WritesRowsAboveAndBelow,
        WritesRowsBelowStored,
        SearchesAgain,
        ReadsColorsBelow,
        ReadsCheckBoxBelow
    };
    const Hook hooks[] = {Hook::ReadsOwnRow,    Hook::ReadsOwnRowByRealRow,     Hook::ChecksRowsBelowByRealRow,
                          Hook::WritesOwnRow,   Hook::WritesOwnRowByRealRow,    Hook::Throws,
                          Hook::ReadsRowsAbove,  Hook::ReadsRowsBelowAsShown,  Hook::WritesRowsAboveAndBelow,
                          Hook::WritesRowsBelowStored, Hook::SearchesAgain,       Hook::ReadsColorsBelow,
                          Hook::ReadsCheckBoxBelow};
    // Rows hidden by HideRows, by a filter (the rows of an "x" in column 2) or by contracted nodes.
    enum class Hiding { Rows, Filter, Nodes };
    struct Layout {
        Hiding by;
        std::vector<std::pair<int, int>> rows;   // hidden rows, or the nodes' spans
    };
    const Layout layouts[] = {{Hiding::Rows, {{1, 3}}},   {Hiding::Rows, {{8, 10}, {14, 14}}},
                              {Hiding::Rows, {{17, 20}}}, {Hiding::Filter, {}},
                              {Hiding::Nodes, {{4, 4}, {13, 5}}}};
    constexpr int kRows = 21, kCols = 5;
    const auto build = [](TVxStringGrid& g, Hook hook) {
        g.SetColCount(kCols);
        g.SetRowCount(kRows);
        // The cursor stands in the matches' column: a match it cannot go to (its row hidden) leaves it there, as
        // going to the first match does in the grid with every row shown.
        g.SetCol(2);
        for (int r = 1; r < kRows; ++r) {
            g.SetCells(1, r, QStringLiteral("k%1").arg(r));
            g.SetCells(2, r, r % 3 == 0 ? QStringLiteral("x") : QStringLiteral("y"));
            if (r % 4 == 0)
                g.SetColors(3, r, clRed);
        }
        if (hook == Hook::ReadsCheckBoxBelow) {
            g.AddCheckBoxColumn(4);
            for (int r = 2; r < kRows; r += 5)
                g.SetCheckBoxState(4, r, true);
        }
        g.OnGetDisplText = [&g, hook](QObject*, int ACol, int ARow, QString& Value) {
            if (ACol != 1 || ARow < 1 || ARow >= kRows)
                return;
            switch (hook) {
            case Hook::ReadsOwnRow: Value += QStringLiteral("@") + g.GetGridCell(2, ARow); break;
            case Hook::ReadsOwnRowByRealRow: Value += QStringLiteral("@") + g.AllCells(2, ARow); break;
            case Hook::ChecksRowsBelowByRealRow:   // an "x" for each row below not read as itself
                for (int r = ARow + 1; r <= ARow + 4 && r < kRows; ++r)
                    if (g.AllGridCells(1, r) != QStringLiteral("k%1").arg(r))
                        Value += QStringLiteral("x");
                break;
            case Hook::WritesOwnRow: g.SetCells(4, ARow, QStringLiteral("seen ") + Value); break;
            case Hook::WritesOwnRowByRealRow: g.SetAllCells(4, ARow, QStringLiteral("seen ") + Value); break;
            case Hook::Throws:
                if (Value == QLatin1String("k15"))
                    throw std::runtime_error("hook");
                break;
            // Neighbours by display and by real index: the "x" of column 2 moves with what is read. Read as
            // shown, the row below runs the hook again, down to the last row.
            case Hook::ReadsRowsAbove:
                Value += QStringLiteral("@") + g.GetGridCell(2, ARow - 1) + g.AllCells(2, ARow - 2);
                break;
            case Hook::ReadsRowsBelowAsShown:
                if (g.Cells(1, ARow + 1).endsWith(QLatin1Char('!')) || g.AllGridCells(2, ARow + 2) == "x")
                    Value += QStringLiteral("x");
                Value += QStringLiteral("!");
                break;
            // Writes ahead of the search and behind it, into the searched columns and the hidden one.
            case Hook::WritesRowsAboveAndBelow:
                if (ARow + 1 < kRows)
                    g.SetCells(2, ARow + 1, Value + QStringLiteral("x"));
                g.SetAllCells(3, ARow - 1, Value + QStringLiteral("x"));
                break;
            case Hook::WritesRowsBelowStored:
                if (ARow + 3 < kRows) {
                    g.SetGridCell(4, ARow + 2, Value);
                    g.SetAllGridCells(3, ARow + 3, Value + QStringLiteral("x"));
                }
                break;
            case Hook::SearchesAgain:
                g.FindNext();
                g.FindFirst(QStringLiteral("k"), {fn::fnIncludeHiddenRows, fn::fnAutoGoto});
                break;
            // Another row's properties and check box, by display and by real index.
            case Hook::ReadsColorsBelow:
                if (g.Colors(3, ARow + 1) == clRed)
                    Value += QStringLiteral("x");
                break;
            case Hook::ReadsCheckBoxBelow: {
                bool checked = false;
                if (g.GetCheckBoxState(4, ARow + 1, checked) && checked)
                    Value += QStringLiteral("x");
                break;
            }
            }
        };
    };
    const auto store = [](TVxStringGrid& g) {
        const auto hook = std::exchange(g.OnGetDisplText, nullptr);
        QStringList cells;
        for (int r = 0; r < g.AllRowCount(); ++r)
            for (int c = 0; c < kCols; ++c)
                cells << g.AllCells(c, r);
        g.OnGetDisplText = hook;
        return cells.join('|').toStdString();
    };
    const auto search = [](TVxStringGrid& g, TFindParams params) {
        QStringList found;
        try {
            for (TPoint p = g.FindFirst("x", params); p.X != -1; p = g.FindNext())
                found << P(p);
        } catch (const std::runtime_error&) {
            found << "thrown";
        }
        return found.join(' ').toStdString();
    };
    int cases = 0;
    for (const Hook hook : hooks)
        for (const auto& layout : layouts)
            for (const int walk : {0, 1, 2})   // down the columns, up them, along the rows
                for (const bool hiddenColumn : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "hook " << int(hook) << " layout " << &layout - layouts
                                                    << (walk == 1 ? " backward" : walk == 2 ? " by rows" : "")
                                                    << (hiddenColumn ? " hidden column" : ""));
                    // The rows are read where they stand: no cell is visited while every row shows.
                    struct Counting : TVxStringGrid {
                        int visitsWithAllShown = 0;
                        void ExportNotification(TGridExportState AState, int) override
                        {
                            if (AState == TGridExportState::esExportNewRow && NumHiddenRows() == 0)
                                ++visitsWithAllShown;
                        }
                    } g;
                    TVxStringGrid peer;
                    build(g, hook);
                    build(peer, hook);
                    // A move to the match reads the current cell by its display row, another real row than the
                    // peer's: a hook writing to other rows, or to its own by real index (told a display row
                    // there), searches without it.
                    const bool writesOtherRows = hook == Hook::WritesRowsAboveAndBelow ||
                                                 hook == Hook::WritesRowsBelowStored ||
                                                 hook == Hook::WritesOwnRowByRealRow;
                    TFindParams params{fn::fnIncludeHiddenRows};
                    // A move to a match under a closed node opens it (the test of AutoGoto below): here the
                    // rows stay where the search found them.
                    if (!writesOtherRows && layout.by != Hiding::Nodes)
                        params = params.Include(fn::fnAutoGoto);
                    if (walk == 1)
                        params = params.Include(fn::fnBackward);
                    if (walk == 2)
                        params = params.Include(fn::fnDirectionLeftRight);
                    if (hiddenColumn) {
                        g.HideColumn(3);
                        peer.HideColumn(3);
                        params = params.Include(fn::fnIncludeHiddenColumns);
                    }
                    int hidden = 0;
                    for (const auto& [from, to] : layout.rows)
                        if (layout.by == Hiding::Rows) {
                            g.HideRows(from - hidden, to - hidden);
                            hidden += to - from + 1;
                        } else {
                            g.AddNode(from, to);
                            peer.AddNode(from, to);
                            g.ContractNode(from);
                            hidden += to - 1;
                        }
                    if (layout.by == Hiding::Filter) {
                        TFilterData* item = g.Filter().Add();
                        item->Column = 2;
                        item->Condition = QStringLiteral("y");
                        g.ApplyFilter();
                        hidden = (kRows - 1) / 3;
                    }
                    ASSERT_EQ(g.NumHiddenRows(), hidden);
                    EXPECT_EQ(search(g, params), search(peer, params));
                    EXPECT_EQ(store(g), store(peer));
                    EXPECT_EQ(g.NumHiddenRows(), hidden);
                    EXPECT_EQ(g.visitsWithAllShown, 0);
                    // The search is over: the next one, without the hook, reads the grid afresh.
                    g.OnGetDisplText = peer.OnGetDisplText = nullptr;
                    EXPECT_EQ(search(g, params), search(peer, params));
                    ++cases;
                }
    EXPECT_EQ(cases, 390);
}

// Rows 1..10 holding "k1".."k10" in column 1.
static void TenKeys(TVxStringGrid& g)
{
    g.SetColCount(3);
    g.SetRowCount(11);
    for (int r = 1; r < 11; ++r)
        g.SetCells(1, r, QStringLiteral("k%1").arg(r));
}

// A hook that inserts or removes rows during a search through hidden rows keeps the rows it changed: afterwards the
// hooks run on every row, also when the rows it inserted are as many as the hidden ones.
TEST(VxStringGridFind, AHookChangingTheRowCountDuringASearchLeavesTheHooksOnEveryRow)
{
    for (const int change : {1, 3, -1}) {
        SCOPED_TRACE(testing::Message() << "rows changed " << change);
        TVxStringGrid g;
        TenKeys(g);
        bool changed = false;
        g.OnGetDisplText = [&](QObject*, int ACol, int ARow, QString& Value) {
            if (ACol != 1 || ARow < 1)
                return;
            Value += QStringLiteral("!");
            if (ARow == 5 && !std::exchange(changed, true))
                change > 0 ? g.InsertRows(1, change) : g.RemoveRows(1, -change);
        };
        g.HideRows(7, 9);
        EXPECT_EQ(g.FindFirst("none", {fn::fnIncludeHiddenRows}), Point(-1, -1));
        ASSERT_TRUE(changed);
        EXPECT_EQ(g.NumHiddenRows(), 3);
        EXPECT_EQ(g.AllRowCount(), 11 + change);
        for (int r = 1; r < g.RowCount(); ++r)
            EXPECT_TRUE(g.Cells(1, r).endsWith(QLatin1Char('!'))) << r;
    }
}

// A hook that inserts or removes rows during a search through hidden rows leaves the search finding the text
// where it stands afterwards: past the change, in a shown row and in a hidden one, forward and backward.
TEST(VxStringGridFind, AHookChangingTheRowCountDuringASearchStillFindsWhatStands)
{
    struct Case {
        int change;
        const char* text;
        bool backward;
    };
    // The rows change above the row read: the records still to be read move down or up.
    const Case cases[] = {{1, "k10", false}, {3, "k8", false}, {-1, "k6", false}, {-2, "k8", false},
                          {2, "k8", true},   {-1, "k3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows changed " << c.change << ", " << c.text
                                        << (c.backward ? " backward" : ""));
        TVxStringGrid g;
        TenKeys(g);
        bool changed = false;
        const int at = c.backward ? 9 : 5;   // the hook changes the rows as the search reads this real row
        g.OnGetDisplText = [&](QObject*, int ACol, int ARow, QString&) {
            if (ACol == 1 && ARow == at && !std::exchange(changed, true))
                c.change > 0 ? g.InsertRows(1, c.change) : g.RemoveRows(1, -c.change);
        };
        g.HideRows(7, 9);
        TFindParams params{fn::fnIncludeHiddenRows, fn::fnMatchFull};
        if (c.backward)
            params.Include(fn::fnBackward);
        const TPoint found = g.FindFirst(c.text, params);
        ASSERT_TRUE(changed);
        EXPECT_EQ(found.Y >= 0 ? g.AllGridCells(found.X, found.Y) : QString("not found"), c.text);
    }
}

// AutoGoto to a match among hidden rows: a contracted node over it, nested or not, opens and the match's record
// becomes current; a row the program hid has no shown place, and the cursor stays rather than land on another
// record. A match in a hidden column keeps the current column; one right of a hidden column goes to its shown one.
TEST(VxStringGridFind, AutoGotoOpensTheNodesOverTheMatchAndNeverLandsOnAnotherRecord)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> hide;
        TFindParams params;
        TPoint current;   // shown cell current after the search; its text is checked to be the match's
        bool moved;
    };
    const TFindParams goto_ = {fn::fnIncludeHiddenRows, fn::fnAutoGoto, fn::fnIncludeHiddenColumns};
    const Case cases[] = {
        {"contracted node", [](TVxStringGrid& g) { g.AddNode(3, 4); g.ContractNode(3); }, goto_, {2, 4}, true},
        {"nested, outer contracted",
         [](TVxStringGrid& g) { g.AddNode(1, 8); g.AddNode(3, 4); g.ContractNode(3); g.ContractNode(1); }, goto_,
         {2, 4}, true},
        {"hidden by the program", [](TVxStringGrid& g) { g.HideRow(4); }, goto_, {1, 1}, false},
        {"column left of it hidden", [](TVxStringGrid& g) { g.HideColumn(1); }, goto_, {1, 4}, true},
        {"its column hidden", [](TVxStringGrid& g) { g.HideColumn(2); g.AddNode(3, 4); g.ContractNode(3); },
         goto_, {1, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVxStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(10);
        g.SetFixedCols(0);
        for (int r = 1; r < 10; ++r)
            g.SetCells(1, r, QStringLiteral("k%1").arg(r));
        g.SetCells(2, 4, "needle");
        g.SetCol(1);
        g.SetRow(1);
        c.hide(g);
        EXPECT_EQ(g.FindFirst("needle", c.params), Point(2, 4));
        EXPECT_EQ(g.Row(), c.current.Y);
        EXPECT_EQ(g.Col(), c.current.X);
        if (c.moved) {
            EXPECT_EQ(g.AllCells(1, g.RealRowIndex(g.Row())), "k4");   // the match's own record
        }
        EXPECT_EQ(g.IsHiddenRow(4), !c.moved);
    }
}
