// What a step of a grouped grid reads: the rows it reaches, not the grid. The counts are the grid's own (rows read
// to judge and place a move or swap, and outline rows read again); their times stand in bench/.
#include "RecordsFixture.h"
#include "grid/core/GridFind.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Records in four groups of Per each, grouped by column 2, with or without summary rows.
QStringList FourGroups(int Per)
{
    QStringList cats;
    for (int i = 0; i < 4 * Per; ++i)
        cats << QString(QChar(u'A' + i / Per));
    return cats;
}

// Records in Groups groups of Per each, their values ascending: "g000", "g001", ...
QStringList GroupsOf(int Groups, int Per)
{
    QStringList cats;
    for (int i = 0; i < Groups * Per; ++i)
        cats << QStringLiteral("g%1").arg(i / Per, 3, 10, QLatin1Char('0'));
    return cats;
}

// Rows From..From+Count-1 moved by MoveRows to before row To and back: each way, the rows of the block at the
// offsets Checked stand where the move put them.
void MoveFarAndBack(TVxStringGrid& g, int From, int To, int Count, std::initializer_list<int> Checked)
{
    std::vector<QString> texts;
    for (const int k : Checked)
        texts.push_back(g.Cells(1, From + k));
    for (const auto& [from, to, lands] : {std::tuple(From, To, To - Count), std::tuple(To - Count, From, From)}) {
        g.MoveRows(from, to, Count);
        auto text = texts.begin();
        for (const int k : Checked)
            ASSERT_EQ(g.Cells(1, lands + k), *text++) << "block row " << k << " moved to " << lands;
    }
}

} // namespace

// Two records far apart trade places: with summary rows, a filtered record, or both, the swap reads a handful of
// rows, however many stand between the two.
TEST(VxStringGridStepCost, ASwapOfTwoRecordsReadsNoRowBetweenThem)
{
    constexpr int kPer = 5000;
    for (const bool summary : {false, true})
        for (const bool filtered : {false, true}) {
            SCOPED_TRACE(testing::Message() << (summary ? "summary rows" : "") << (filtered ? ", filtered" : ""));
            records_fixture::Records t(FourGroups(kPer));
            t.g.Grouping().SetSummary(summary);
            t.g.Group(2);
            if (filtered)
                t.g.HideRow(t.g.RealRowIndex(10));
            const int a = 3, b = t.g.RowCount() - 3;
            const QString ka = t.g.Cells(1, a), kb = t.g.Cells(1, b);
            ASSERT_TRUE(ka.startsWith('k') && kb.startsWith('k'));
            const long long before = RowsRead(t.g);
            t.g.SwapRows(a, b);
            EXPECT_LT(RowsRead(t.g) - before, 16);
            EXPECT_EQ(t.g.Cells(1, a), kb);
            EXPECT_EQ(t.g.Cells(1, b), ka);
        }
}

namespace {

// The states a grouped grid's step is judged in: each may widen what the step reads, none may make it read the grid.
struct TStepState {
    bool Summary, Closed, Filtered, OwnNode;
};

// Records in many small groups: a step inside one group, or into the next, reaches a few groups' rows.
constexpr int kGroups = 300, kPer = 20;

QStringList ManyGroups() { return GroupsOf(kGroups, kPer); }

// The header row of the k-th group, by display index.
int HeaderOf(TVxStringGrid& g, int k)
{
    for (int r = g.FixedRows(), seen = -1; r < g.RowCount(); ++r)
        if (g.IsNode(r) && ++seen == k)
            return r;
    return -1;
}

} // namespace

// Moves and swaps inside a group and into the next one, and rows inserted and removed by each door that takes a
// row, on a grid with a group closed, records filtered, summary rows and a node of the program's own in the group
// stepped in, each alone and together: every step reads the rows of the groups it reaches, never the thousands of
// the others, and its record lands where the user put it.
TEST(VxStringGridStepCost, MovesAndSwapsReadTheRowsTheyReachInEveryState)
{
    struct TStep {
        const char* Name;
        int Offset, Other;   // from the group's header, by display index
        int Lands;           // where the record at Offset stands afterwards, from the header
        int Groups;          // the groups the step reaches
        void (*Take)(TVxStringGrid&, int, int);
    };
    const TStep steps[] = {
        {"MoveRow down", 2, 3, 3, 1, [](TVxStringGrid& g, int a, int b) { g.MoveRow(a, b); }},
        {"MoveRow up", 5, 2, 2, 1, [](TVxStringGrid& g, int a, int b) { g.MoveRow(a, b); }},
        {"MoveRows of two", 2, 7, 5, 1, [](TVxStringGrid& g, int a, int b) { g.MoveRows(a, b, 2); }},
        {"SwapRows", 2, 9, 9, 1, [](TVxStringGrid& g, int a, int b) { g.SwapRows(a, b); }},
        {"MoveRow into the next group", 3, kPer + 4, kPer + 4, 2, [](TVxStringGrid& g, int a, int b) { g.MoveRow(a, b); }},
        {"InsertRows", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.InsertRows(b, 2); }},
        {"RemoveRows", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.RemoveRows(b, 1); }},
        {"DeleteRow", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.DeleteRow(b); }},
        {"RemoveNormalRow", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.RemoveNormalRow(b); }},
        {"RemoveChildRow", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.RemoveChildRow(g.RealRowIndex(b)); }},
        {"InsertNormalRow", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.InsertNormalRow(g.RealRowIndex(b)); }},
        {"TCustomGrid& MoveRow", 5, 2, 2, 1, [](TVxStringGrid& g, int a, int b) { static_cast<TCustomGrid&>(g).MoveRow(a, b); }},
        {"TCustomGrid& MoveRow into the next group", 3, kPer + 4, kPer + 4, 2,
         [](TVxStringGrid& g, int a, int b) { static_cast<TCustomGrid&>(g).MoveRow(a, b); }},
        {"TCustomGrid& DeleteRow", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { static_cast<TCustomGrid&>(g).DeleteRow(b); }},
        {"InsertChildRow", 2, 4, 2, 1, [](TVxStringGrid& g, int, int b) { g.InsertChildRow(g.RealRowIndex(b), 1); }},
    };
    // A step is judged, placed and its outline read again: a few passes over the rows of the groups it reaches (a
    // node row's swap is two moves, judged together after the first is taken back). The grid has 300 groups.
    constexpr int kPasses = 12;
    for (int bits = 0; bits < 16; ++bits) {
        const TStepState st{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        for (const TStep& step : steps) {
            SCOPED_TRACE(testing::Message() << step.Name << (st.Summary ? ", summary rows" : "")
                                            << (st.Closed ? ", a group closed" : "") << (st.Filtered ? ", filtered" : "")
                                            << (st.OwnNode ? ", a node of the program's own" : ""));
            records_fixture::Records t(ManyGroups());
            TVxStringGrid& g = t.g;
            g.Grouping().SetSummary(st.Summary);
            g.Group(2);
            const int stepped = kGroups / 2;
            if (st.OwnNode)
                g.AddNode(HeaderOf(g, stepped) + 10, 4);
            if (st.Filtered) {
                TIntList list(0, 0);
                for (int r = g.FixedRows(); r < g.RowCount(); ++r)
                    if (!g.IsNode(r) && g.Cells(1, r).startsWith('k') && g.Cells(1, r).mid(1).toInt() % 7 == 0)
                        list.Add(r);
                g.HideRowList(list);
            }
            if (st.Closed) {
                g.ContractNode(HeaderOf(g, stepped - 1));
                g.ContractNode(HeaderOf(g, 10));
            }
            ASSERT_EQ(CheckConsistency(g), QString());
            const int header = HeaderOf(g, stepped);
            const QString record = g.Cells(1, header + step.Offset);
            ASSERT_TRUE(record.startsWith('k')) << record.toStdString();
            const long long before = RowsRead(g);
            step.Take(g, header + step.Offset, header + step.Other);
            // A move that may take hidden records along reads their sub-headers back to the group above, once.
            EXPECT_LE(RowsRead(g) - before, kPasses * step.Groups * (kPer + 2) + (kPer + 2));
            EXPECT_EQ(g.Cells(1, header + step.Lands).toStdString(), record.toStdString());
            EXPECT_EQ(CheckConsistency(g).toStdString(), "");
        }
    }
}

// Moves inside one group of 4,000 records, one row and twenty rows down and up and a block of three, with a group
// closed, records filtered, records the program hid, summary rows, each alone and together: each move reads the
// rows between where it starts and where it lands, a few times over, never its group.
TEST(VxStringGridStepCost, AMoveInsideABigGroupReadsTheRowsItCrosses)
{
    constexpr int kBig = 4000;
    struct TMove {
        const char* Name;
        int Offset, To, Count;   // from the second group's header, by display index; Count 0: MoveRow
        int Crosses;             // the rows between where it starts and where it lands
    };
    const TMove moves[] = {
        {"MoveRow one down", 100, 101, 0, 2},
        {"MoveRow one up", 100, 99, 0, 2},
        {"MoveRow twenty down", 100, 120, 0, 21},
        {"MoveRow twenty up", 120, 100, 0, 21},
        {"MoveRows of three", 100, 110, 3, 11},
    };
    QStringList cats;
    for (int i = 0; i < 3 * kBig; ++i)
        cats << QString(QChar(u'A' + i / kBig));
    for (int bits = 0; bits < 16; ++bits) {
        const bool summary = bits & 1, closed = bits & 2, filtered = bits & 4, programs = bits & 8;
        SCOPED_TRACE(testing::Message() << (summary ? "summary rows, " : "") << (closed ? "a group closed, " : "")
                                        << (filtered ? "filtered, " : "") << (programs ? "rows the program hid" : ""));
        records_fixture::Records t(cats);
        TVxStringGrid& g = t.g;
        g.Grouping().SetSummary(summary);
        g.Group(2);
        if (filtered) {
            TIntList list(0, 0);
            for (int r = HeaderOf(g, 1) + 3; r < g.RowCount(); r += 7)
                if (!g.IsNode(r) && !g.IsSummary(r))
                    list.Add(r);
            g.HideRowList(list);
        }
        if (programs)
            for (int k = 0; k < 40; ++k)
                g.HideRow(g.RealRowIndex(HeaderOf(g, 1) + 5 + 13 * k));
        if (closed)
            g.ContractNode(HeaderOf(g, 0));
        for (const TMove& m : moves) {
            SCOPED_TRACE(m.Name);
            const int at = HeaderOf(g, 1);
            const QString record = g.Cells(1, at + m.Offset);
            ASSERT_TRUE(record.startsWith('k')) << record.toStdString();
            const long long before = RowsRead(g);
            if (m.Count == 0)
                g.MoveRow(at + m.Offset, at + m.To);
            else
                g.MoveRows(at + m.Offset, at + m.To + m.Count, m.Count);
            EXPECT_LE(RowsRead(g) - before, 12 * (m.Crosses + 30));
            EXPECT_EQ(g.Cells(1, at + m.To).toStdString(), record.toStdString());
            EXPECT_EQ(CheckConsistency(g).toStdString(), "");
        }
    }
}

// Records moved out of their group into another one, the next one or one past a small group, down and up, one and
// a block of three, with a group closed, records filtered, records the program hid, summary rows and sub-groups, each
// alone and together: each move reads the rows between where it starts and where it lands (and the headers its
// record lands under), never the two groups of 2,000 records it leaves and joins.
TEST(VxStringGridStepCost, AMoveIntoAnotherGroupReadsTheRowsItCrosses)
{
    constexpr int kBig = 2000, kSmall = 40, kEdge = 100;
    // A and E small, B and D big, C small between them.
    QStringList cats;
    const int sizes[] = {kEdge, kBig, kSmall, kBig, kEdge};
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < sizes[k]; ++i)
            cats << QString(QChar(u'A' + k));
    struct TMove {
        const char* Name;
        int FromGroup, FromIndex, ToGroup, ToIndex, Count;   // Count 0: MoveRow; the block lands before ToIndex's row
    };
    // Indexes among a group's shown records, negative from its end.
    const TMove moves[] = {
        {"MoveRow into the next group", 1, -3, 2, 2, 0},
        {"MoveRow into the group past the next", 1, -3, 3, 2, 0},
        {"MoveRow up into the group before the last", 3, 2, 1, -3, 0},
        {"MoveRows of three into the group past the next", 1, -5, 3, 3, 3},
        {"MoveRows of three up into the group before the last", 3, 5, 1, -4, 3},
    };
    for (int bits = 0; bits < 32; ++bits) {
        const bool summary = bits & 1, closed = bits & 2, filtered = bits & 4, programs = bits & 8, subs = bits & 16;
        SCOPED_TRACE(testing::Message() << (summary ? "summary rows, " : "") << (closed ? "a group closed, " : "")
                                        << (filtered ? "filtered, " : "") << (programs ? "rows the program hid, " : "")
                                        << (subs ? "sub-groups" : ""));
        records_fixture::Records t(cats);
        TVxStringGrid& g = t.g;
        if (subs)
            for (int r = 1; r < g.RowCount(); ++r)   // runs of 1,000 inside the big groups
                g.SetCells(3, r, QStringLiteral("s%1").arg((r - 1) / 1000));
        g.Grouping().SetSummary(summary);
        g.Group(2);
        if (subs)
            g.SubGroup(2);
        // The shown record rows of the k-th group.
        const auto recordsOf = [&g](int Group) {
            std::vector<int> rows;
            for (int r = g.FixedRows(), seen = -1; r < g.RowCount() && seen <= Group; ++r)
                if (g.IsNode(r) && g.GetNodeLevel(r) == 1)
                    ++seen;
                else if (seen == Group && g.Cells(1, r).startsWith('k'))
                    rows.push_back(r);
            return rows;
        };
        if (filtered) {
            TIntList list(0, 0);
            for (int r = g.FixedRows(); r < g.RowCount(); r += 7)
                if (g.Cells(1, r).startsWith('k'))
                    list.Add(r);
            g.HideRowList(list);
        }
        if (programs)
            for (int k = 0; k < 40; ++k)
                if (const int r = kEdge + 11 + 170 * k; g.Cells(1, r).startsWith('k'))
                    g.HideRow(g.RealRowIndex(r));
        if (closed)
            g.ContractNode(g.RealRowIndex(recordsOf(0).front() - (subs ? 2 : 1)));
        ASSERT_EQ(CheckConsistency(g).toStdString(), "");
        for (const TMove& m : moves) {
            SCOPED_TRACE(m.Name);
            const auto rowAt = [&](int Group, int Index) {
                const std::vector<int> rows = recordsOf(Group);
                return rows[std::size_t(Index >= 0 ? Index : int(rows.size()) + Index)];
            };
            const int from = rowAt(m.FromGroup, m.FromIndex), to = rowAt(m.ToGroup, m.ToIndex);
            const QString record = g.Cells(1, from);
            const int crosses = std::abs(to - from) + 1 + 4 * std::max(m.Count, 1);
            ASSERT_LT(crosses, 100);
            const long long before = RowsRead(g);
            int lands = to;
            if (m.Count == 0) {
                g.MoveRow(from, to);
            } else {
                g.MoveRows(from, to, m.Count);
                lands = to > from ? to - m.Count : to;
            }
            EXPECT_LE(RowsRead(g) - before, 12 * (crosses + 30));
            EXPECT_EQ(g.Cells(1, lands).toStdString(), record.toStdString());
            EXPECT_EQ(CheckConsistency(g).toStdString(), "");
        }
    }
}

// A whole group, header to summary row, moved far past many groups and back: the move reads the header and summary
// rows it crosses, not every record between them, and whether it cuts a group is judged where it is taken out and
// put in alone: the groups it crosses stay whole.
TEST(VxStringGridStepCost, AWholeGroupMovedFarReadsTheGroupRowsItCrosses)
{
    constexpr int kGroups = 200, kPer = 50;
    records_fixture::Records t(GroupsOf(kGroups, kPer));
    TVxStringGrid& g = t.g;
    g.Grouping().SetSummary(true);
    g.Group(2);
    const int from = 1 + 3 * (kPer + 2);   // the fourth group's header
    ASSERT_TRUE(g.IsNode(from));
    const int count = kPer + 2;
    int to = g.RowCount() - 1 - 10 * (kPer + 2);
    while (!g.IsNode(to))
        --to;
    const long long before = RowsRead(g), judgedBefore = RowsJudged(g);
    ASSERT_NO_FATAL_FAILURE(MoveFarAndBack(g, from, to, count, {0, count - 2}));   // the header, the last record
    const int crossed = to - from, marked = 2 * (crossed / (kPer + 2) + 2);
    EXPECT_LE(RowsRead(g) - before, 2 * (8 * marked + 4 * count));
    EXPECT_LE(RowsJudged(g) - judgedBefore, 2 * 16);
    EXPECT_LT(RowsRead(g) - before, crossed);
    EXPECT_EQ(CheckConsistency(g).toStdString(), "");
}

// Far moves there and back past nearly 200 groups of 50 records: a group header whose group has filtered records
// (they go along, and the records the landing group has filtered below it stay in it), and a block of 100 records
// holding a node of the program's own below a closed node. A move is judged at the marked and hidden rows it
// crosses, a run of shown records as one: never at each row.
TEST(VxStringGridStepCost, AFarMoveReadsTheMarkedAndHiddenRowsItCrosses)
{
    constexpr int kGroups = 200, kPer = 50;
    for (const bool nodes : {false, true}) {
        SCOPED_TRACE(nodes ? "a block with a node of the program's own" : "a group header, records filtered");
        records_fixture::Records t(GroupsOf(kGroups, kPer));
        TVxStringGrid& g = t.g;
        int from = 0, count = 1;
        if (nodes) {
            for (int r = 1; r + kPer < g.RowCount(); r += 2 * kPer)
                g.AddNode(r, kPer);
            g.ContractNode(1);
            from = 200, count = 100;
        } else {
            g.Group(2);
            TIntList list(0, 0);
            for (int r = g.FixedRows(); r < g.RowCount(); ++r)
                if (!g.IsNode(r) && g.Cells(1, r).mid(1).toInt() % 25 == 7)
                    list.Add(r);
            g.HideRowList(list);
            from = HeaderOf(g, 3);
        }
        int to = g.RowCount() - 1 - 3 * kPer;
        while (g.IsNode(to))
            --to;
        const int crossed = to - from, hidden = g.NumHiddenRows();
        const long long before = RowsJudged(g);
        ASSERT_NO_FATAL_FAILURE(MoveFarAndBack(g, from, to, count, {0, count - 1}));
        // Each way: the walk that places the move and the check that no hidden record leaves its group, a few reads
        // per hidden and marked row; reading each row the move crosses would be 2 * crossed.
        const long long read = RowsJudged(g) - before;
        EXPECT_LE(read, nodes ? 2 * 8 : 2 * 3 * (hidden + kGroups));
        EXPECT_LT(read, crossed / 4);
        EXPECT_EQ(CheckConsistency(g).toStdString(), "");
    }
}

// A group header carried far down and back in a grid whose own filter hides a tenth of the records: its filtered
// records go with it and the landing group keeps its own below it. What lies between the two groups all stays, so
// the move reads the rows of the group it leaves and the one it lands in, however many groups it crosses.
TEST(VxStringGridStepCost, AHeaderCarriedFarInAFilteredGridReadsTheTwoGroupsAlone)
{
    constexpr int kMany = 400, kIn = 20;
    records_fixture::Records t(GroupsOf(kMany, kIn));
    TVxStringGrid& g = t.g;
    g.Group(2);
    TFilterData* item = g.Filter().Add();
    item->Column = 1;
    item->Condition = "!k*7";
    g.SetFilterActive(true);
    ASSERT_EQ(g.NumHiddenRows(), kMany * kIn / 10);
    const int from = HeaderOf(g, 3);
    int to = g.RowCount() - 1 - 3 * kIn;
    while (g.IsNode(to))
        --to;
    ASSERT_GT(to - from, 300 * kIn * 9 / 10);
    const auto shownKeys = [&g] {
        QStringList keys;
        for (int r = 0; r < g.RowCount(); ++r)
            keys << g.Cells(1, r);
        return keys;
    };
    const QStringList was = shownKeys();
    const long long before = RowsJudged(g);
    ASSERT_NO_FATAL_FAILURE(MoveFarAndBack(g, from, to, 1, {0}));
    // Each way a few reads per row of the two groups: reading each group crossed would be over 2 * 300.
    EXPECT_LE(RowsJudged(g) - before, 2 * 12 * kIn);
    EXPECT_EQ(shownKeys(), was);
    EXPECT_EQ(g.NumHiddenRows(), kMany * kIn / 10);
    EXPECT_EQ(CheckConsistency(g).toStdString(), "");
}

// A record moved far and back where every record is a sub-group of its own, past a closed sub-group, also with two
// records filtered, one in the span and one past it: the move is judged at those hidden rows alone, never at the
// rows it crosses, marked or not.
TEST(VxStringGridStepCost, AFarMovePastAClosedSubGroupReadsTheHiddenRowsItCrossesAlone)
{
    constexpr int kGroups = 50, kPer = 20;
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "two records filtered" : "nothing else hidden");
        records_fixture::Records t(GroupsOf(kGroups, kPer));   // column 3, "w<i>", a sub-group per record
        TVxStringGrid& g = t.g;
        g.Group(2);
        g.SubGroup(2);
        int closed = g.RowCount() * 3 / 5;
        while (!(g.IsNode(closed) && !g.IsNode(closed + 1)))
            ++closed;
        g.ContractNode(g.RealRowIndex(closed));
        int to = g.RowCount() - 1 - 3 * kPer;
        while (g.IsNode(to))
            --to;
        if (filtered) {
            TIntList list(0, 0);
            for (int r : {closed / 2, to + 2 * kPer}) {
                while (g.IsNode(r))
                    ++r;
                list.Add(r);
            }
            g.HideRowList(list);
            --to;   // the first stood above it
        }
        const int hidden = g.NumHiddenRows();
        ASSERT_EQ(hidden, filtered ? 3 : 1);
        const long long before = RowsJudged(g);
        ASSERT_NO_FATAL_FAILURE(MoveFarAndBack(g, 3, to, 1, {0}));   // k1, from the first group
        EXPECT_LE(RowsJudged(g) - before, 2 * 4 * hidden);
        EXPECT_EQ(CheckConsistency(g).toStdString(), "");
    }
}

// A search through hidden rows down a column, up it and along the rows, with a display-text hook that reads
// nothing or the row above or without one, finds every match in order and looks among the hidden rows a few times
// per FindNext, never once per row it reads.
TEST(VxStringGridStepCost, ASearchThroughHiddenRowsLooksAmongThemOncePerFind)
{
    using fn = TFindParameters;
    constexpr int kRows = 3000, kEvery = 50;
    for (const int hook : {0, 1, 2})
        for (const int walk : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "hook " << hook << ", walk " << walk);
            TVxStringGrid g;
            if (hook == 1)
                g.OnGetDisplText = [](QObject*, int, int, QString&) {};
            if (hook == 2)
                g.OnGetDisplText = [&g](QObject*, int ACol, int ARow, QString& Value) {
                    if (ARow > 0 && g.GetGridCell(ACol, ARow - 1) == QStringLiteral("-"))
                        Value += QStringLiteral("!");
                };
            g.SetColCount(3);
            g.SetRowCount(kRows + 1);
            for (int r = 1; r <= kRows; ++r)
                g.SetCells(1, r, r % kEvery == 0 ? QStringLiteral("match %1").arg(r) : QStringLiteral("-"));
            TIntList hidden(0, 0);
            for (int r = 10; r <= kRows; r += 10)
                hidden.Add(r);
            g.HideRowList(hidden);
            ASSERT_EQ(g.NumHiddenRows(), kRows / 10);
            TFindParams params{fn::fnIncludeHiddenRows};
            if (walk == 1)
                params.Include(fn::fnBackward);
            if (walk == 2)
                params.Include(fn::fnDirectionLeftRight);
            std::vector<int> expected;
            for (int r = kEvery; r <= kRows; r += kEvery)
                expected.push_back(r);
            if (walk == 1)
                std::reverse(expected.begin(), expected.end());
            const long long before = HiddenRowSearches(g);
            std::vector<int> found;
            int finds = 1;
            for (TPoint p = g.FindFirst(QStringLiteral("match"), params); p.X != -1; p = g.FindNext(), ++finds) {
                EXPECT_EQ(p.X, 1);
                found.push_back(p.Y);
            }
            EXPECT_EQ(found, expected);
            EXPECT_LE(HiddenRowSearches(g) - before, 4 * finds);
        }
}
