// The outline read again where a change reached it agrees with the outline read again everywhere, on generated
// groupings with sub-groups, summary rows, footer rows and nodes of the user's, under every kind of row change, and
// every row's marks go where the change takes the row; a change that reaches no header reads no row again.
#include "grid/model/GridNodes.h"
#include <QString>
#include <algorithm>
#include <numeric>
#include <random>
#include <gtest/gtest.h>

namespace {

// A grouped layout: a fixed row, then per group a header, its sub-groups (a header each) and records, a summary
// row when asked; Footers rows after the outline.
struct Layout {
    TGridNodes nodes;
    int footers = 0;
    int EndRow() const { return nodes.RowCount() - footers; }
};

Layout MakeLayout(std::mt19937& rng, int Groups, bool Summaries)
{
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    struct Mark {
        int row;
        char kind;   // 'g' group header, 's' sub-header, 'm' summary row
    };
    std::vector<Mark> marks;
    int row = 1;
    for (int g = 0; g < Groups; ++g) {
        marks.push_back({row++, 'g'});
        for (int s = pick(3); s >= 0; --s) {
            if (pick(3) != 0)
                marks.push_back({row++, 's'});
            row += pick(4);
        }
        if (Summaries)
            marks.push_back({row++, 'm'});
    }
    Layout out;
    out.footers = pick(2);
    out.nodes = TGridNodes(row + out.footers);
    // Each header spans to the next header of its level or above, a summary row or the footer rows.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Mark& m = marks[i];
        if (m.kind == 'm') {
            out.nodes.MarkSummaryRow(m.row);
            out.nodes.MarkGroupRow(m.row, false);
            continue;
        }
        std::size_t next = i + 1;
        while (next < marks.size() && m.kind == 'g' && marks[next].kind == 's')
            ++next;
        out.nodes.AddNode(m.row, (next < marks.size() ? marks[next].row : row) - m.row);
        if (m.kind == 'g')
            out.nodes.MarkGroupRow(m.row, true);
        else
            out.nodes.SetNodeValue(m.row, 2);
    }
    return out;
}

// Every node's row, span, level and every row's level.
std::vector<int> Outline(const TGridNodes& Nodes)
{
    std::vector<int> out;
    for (int r : Nodes.NodeRows())
        out.insert(out.end(), {r, Nodes.GetNodeSpan(r)});
    out.push_back(-1);
    for (int r = 0; r < Nodes.RowCount(); ++r)
        out.push_back(Nodes.RowLevel(r));
    return out;
}

// Per row: a node, a summary row, a group row, as the grid asks them of single rows.
std::vector<int> RowMarks(const TGridNodes& Nodes)
{
    std::vector<int> out;
    for (int r = 0; r < Nodes.RowCount(); ++r)
        out.push_back(int(Nodes.IsNode(r)) | int(Nodes.IsSummary(r)) << 1 | int(Nodes.IsGroupRow(r)) << 2);
    return out;
}

// The same marks where the change takes their rows.
std::vector<int> Followed(const std::vector<int>& Marks, const TRowChange& Change)
{
    std::vector<int> out(std::size_t(Change.NewCount(int(Marks.size()))), 0);
    for (int r = 0; r < int(Marks.size()); ++r)
        if (const int to = Change.At(r); to >= 0)
            out[std::size_t(to)] = Marks[std::size_t(r)];
    return out;
}

// A change of the rows before the footer rows, of a kind picked at random.
TRowChange RandomChange(std::mt19937& rng, int EndRow, std::string& Name)
{
    const auto pick = [&rng](int n) { return int(rng() % unsigned(std::max(n, 1))); };
    const int a = 1 + pick(EndRow - 1), b = 1 + pick(EndRow - 1);
    const int lo = std::min(a, b), hi = std::max(a, b);
    switch (pick(7)) {
    case 0:
        Name = "Swap";
        return TRowChange::Swap(TRealRow(a), TRealRow(b));
    case 1: {
        Name = "Rotate";
        const int end = std::min(hi + 1 + pick(3), EndRow);
        return TRowChange::Rotate(TRealRow(lo), TRealRow(std::min(lo + 1 + pick(hi - lo + 1), end)), TRealRow(end));
    }
    case 2:
        Name = "Insert";
        return TRowChange::Insert(TRealRow(a), 1 + pick(3));
    case 3:
        Name = "Remove";
        return TRowChange::Remove(TRealRow(lo), std::min(1 + pick(3), EndRow - lo));
    case 4: {
        Name = "RemoveSome";
        std::vector<int> gone{lo};
        if (hi > lo)
            gone.push_back(hi);
        return TRowChange::RemoveSome(gone);
    }
    case 5: {
        Name = "Reorder";
        std::vector<int> to(static_cast<std::size_t>(hi - lo + 1));
        std::iota(to.begin(), to.end(), lo);
        std::shuffle(to.begin(), to.end(), rng);
        return TRowChange::Reorder(TRealRow(lo), to);
    }
    default: {
        Name = "Map";
        std::vector<int> to(static_cast<std::size_t>(EndRow));
        std::iota(to.begin(), to.end(), 0);
        std::shuffle(to.begin() + lo, to.begin() + hi + 1, rng);
        return TRowChange::Map(to);
    }
    }
}

} // namespace

TEST(GridNodesRespan, WhereTheChangeReachedAgreesWithEverywhere)
{
    std::map<std::string, int> kinds;
    for (unsigned seed = 0; seed < 300; ++seed) {
        std::mt19937 rng(seed);
        Layout layout = MakeLayout(rng, 2 + int(rng() % 5), rng() % 3 == 0);
        if (rng() % 5 == 0)   // a node of the user's
            layout.nodes.AddNode(layout.EndRow() - 1, 1);
        if (const int r = 1 + int(rng() % unsigned(layout.EndRow() - 1)); rng() % 3 == 0 && !layout.nodes.IsNode(r))
            layout.nodes.AddNode(r, std::min(1 + int(rng() % 6), layout.nodes.RowCount() - r));   // across headers
        if (rng() % 2 == 0)   // nested as SubGroup nests them, whatever nodes cover them later
            for (int r : layout.nodes.NodeRows())
                if (layout.nodes.IsOutlineHeader(r) && !layout.nodes.IsGroupHeader(r))
                    layout.nodes.SetNodeDepth(r, layout.nodes.RowLevel(r));
        TGridNodes& near = layout.nodes;
        // Depths set after the spans may close a header elsewhere: the walk starts from the outline as read.
        near.RespanOutline(layout.EndRow());
        TGridNodes everywhere = near;
        for (int step = 0; step < 20 && layout.EndRow() > 3; ++step) {
            std::string name;
            TRowChange change = RandomChange(rng, layout.EndRow(), name);
            // A child row removed: its parents shrink first, then it goes.
            if (const int r = 1 + int(rng() % unsigned(layout.EndRow() - 1)); name == "Remove" && rng() % 2 == 0) {
                name = "RemoveChildRow";
                near.ShrinkParentChain(r);
                everywhere.ShrinkParentChain(r);
                change = TRowChange::Remove(TRealRow(r), 1);
            }
            ++kinds[name];
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + name);
            const std::vector<int> marks = Followed(RowMarks(near), change);
            near.Follow(change);
            everywhere.Follow(change);
            near.RespanOutline(change, layout.EndRow());
            everywhere.RespanOutline(layout.EndRow());
            ASSERT_EQ(Outline(near), Outline(everywhere));
            ASSERT_EQ(RowMarks(near), marks);
            std::vector<int> nodeRows;
            for (int r = 0; r < near.RowCount(); ++r)
                if (near.IsNode(r))
                    nodeRows.push_back(r);
            ASSERT_EQ(nodeRows, near.NodeRows());
        }
    }
    for (const auto& [name, count] : kinds)
        EXPECT_GT(count, 100) << name;
}

// 100 groups of a header and nine records, alone or beside a node of the program's own over three records of group
// 70: what each change reads again.
TEST(GridNodesRespan, AChangeReadsAgainOnlyTheGroupsItReached)
{
    const auto grouped = [](bool Own) {
        TGridNodes nodes(1 + 100 * 10);
        for (int g = 0; g < 100; ++g) {
            nodes.AddNode(1 + 10 * g, 10);
            nodes.MarkGroupRow(1 + 10 * g, true);
        }
        if (Own)
            nodes.AddNode(703, 3);
        nodes.RespanOutline(nodes.RowCount());
        return nodes;
    };
    struct Case {
        const char* name;
        TRowChange change;
        long long most;   // rows read again
        bool besideOwn = false;   // taken beside the program's node too
    };
    const Case cases[] = {
        {"two records of one group swapped", TRowChange::Swap(TRealRow(12), TRealRow(15)), 0},
        {"two records of two groups swapped", TRowChange::Swap(TRealRow(12), TRealRow(905)), 0},
        {"a record moved inside its group", TRowChange::Rotate(TRealRow(12), TRealRow(13), TRealRow(18)), 0},
        {"a record moved past the next header", TRowChange::Rotate(TRealRow(502), TRealRow(503), TRealRow(512)), 20},
        {"a header moved down one row", TRowChange::Rotate(TRealRow(501), TRealRow(502), TRealRow(503)), 20},
        {"a record moved past 49 groups", TRowChange::Rotate(TRealRow(12), TRealRow(13), TRealRow(512)), 20},
        {"two records moved up past 49 groups", TRowChange::Rotate(TRealRow(12), TRealRow(505), TRealRow(507)), 20},
        {"a record inserted", TRowChange::Insert(TRealRow(505), 1), 11, true},
        {"a record removed", TRowChange::Remove(TRealRow(505), 1), 9, true},
        {"records inserted under the program's node", TRowChange::Insert(TRealRow(704), 2), 14, true},
        {"records removed across the program's node", TRowChange::Remove(TRealRow(702), 3), 10, true},
        {"the program's node removed", TRowChange::Remove(TRealRow(703), 1), 10, true},
    };
    for (const bool own : {false, true})
        for (const Case& c : cases) {
            if (own && !c.besideOwn)
                continue;
            SCOPED_TRACE(testing::Message() << c.name << (own ? ", a node of the program's own" : ""));
            TGridNodes near = grouped(own), everywhere = grouped(own);
            const long long before = near.RespannedRows();
            near.Follow(c.change);
            everywhere.Follow(c.change);
            near.RespanOutline(c.change, near.RowCount());
            everywhere.RespanOutline(everywhere.RowCount());
            EXPECT_LE(near.RespannedRows() - before, c.most);
            EXPECT_EQ(Outline(near), Outline(everywhere));
        }
}

// 20 groups of 30 records, each record a sub-group of its own as SubGroup makes them: a record moved far down or up
// reads again the headers around the places it left and joined, not every sub-header between them and their
// groups' headers.
TEST(GridNodesRespan, ARecordMovedFarAmongSubGroupsOfOneRecordReadsFewHeaders)
{
    constexpr int kGroups = 20, kRecords = 30, kGroupRows = 1 + 2 * kRecords;
    const auto grouped = [] {
        TGridNodes nodes(1 + kGroups * kGroupRows);
        for (int g = 0; g < kGroups; ++g) {
            const int header = 1 + g * kGroupRows;
            nodes.AddNode(header, kGroupRows);
            nodes.MarkGroupRow(header, true);
            for (int k = 0; k < kRecords; ++k) {
                nodes.AddNode(header + 1 + 2 * k, 2);
                nodes.SetNodeValue(header + 1 + 2 * k, 2);
                nodes.SetNodeDepth(header + 1 + 2 * k, 2);   // as SubGroup nests them
            }
        }
        nodes.RespanOutline(nodes.RowCount());
        return nodes;
    };
    // The middle records of groups 1 and 15.
    const int near = 1 + kGroupRows + 2 + kRecords, far = 1 + 15 * kGroupRows + 2 + kRecords;
    for (const TRowChange& change : {TRowChange::Rotate(TRealRow(near), TRealRow(near + 1), TRealRow(far + 1)),
                                     TRowChange::Rotate(TRealRow(near), TRealRow(far), TRealRow(far + 1))}) {
        TGridNodes nodes = grouped(), everywhere = grouped();
        const long long before = nodes.RespannedRows();
        nodes.Follow(change);
        everywhere.Follow(change);
        nodes.RespanOutline(change, nodes.RowCount());
        everywhere.RespanOutline(everywhere.RowCount());
        EXPECT_LE(nodes.RespannedRows() - before, 8);
        EXPECT_EQ(Outline(nodes), Outline(everywhere));
    }
}
