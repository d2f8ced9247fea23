/*
 * Checks the outline of nodes over a grid's rows: which rows a node covers, how deep a row lies,
 * what contracting and expanding affect, and how inserted or removed rows shift it. Outlines are
 * built with AddNode from a row and a span that counts the node's own row, so span 3 at row 1
 * covers rows 1 to 3. Calls that change visibility return the rows to hide or show, and the tests
 * compare those lists along with the state kept inside. A call changes the outline the next one
 * reads, so the order of calls within a test matters. The last two tests compare a batch call and
 * a search with plain step-by-step equivalents.
 */
#include "grid/model/GridNodes.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using Rows = std::vector<int>;

TEST(GridNodes, AddNodeGivesItsRowsALevel)
{
    TGridNodes nodes(6);
    nodes.AddNode(1, 3);
    EXPECT_EQ(nodes.NodeCount(), 1);
    const int levels[] = {0, 1, 1, 1, 0, 0};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(nodes.RowLevel(r), levels[r]) << r;
    EXPECT_EQ(nodes.GetNodeLevel(1), 1);
    // Row 2 lies inside the node but isn't a node itself. Asked about such a row, the getters
    // answer -1, 0 or false.
    EXPECT_EQ(nodes.GetNodeLevel(2), -1);
    EXPECT_EQ(nodes.GetNodeSpan(1), 3);
    EXPECT_EQ(nodes.GetNodeSpan(2), -1);
    EXPECT_EQ(nodes.GetSubNodeCount(2), 0);
    EXPECT_FALSE(nodes.GetNodeState(2));
}

TEST(GridNodes, ContractHidesTheChildrenAndExpandShowsThem)
{
    TGridNodes nodes(6);
    nodes.AddNode(1, 3);
    EXPECT_TRUE(nodes.ExpandNode(1).Show.empty());   // already expanded
    EXPECT_EQ(nodes.ContractNode(1).Hide, (Rows{2, 3}));
    // A state of true means contracted, not expanded.
    EXPECT_TRUE(nodes.GetNodeState(1));
    EXPECT_TRUE(nodes.IsHiddenByNode(3));
    EXPECT_FALSE(nodes.IsHiddenByNode(4));
    EXPECT_TRUE(nodes.ContractNode(1).Hide.empty());  // already contracted
    EXPECT_EQ(nodes.ExpandNode(1).Show, (Rows{2, 3}));
    EXPECT_FALSE(nodes.GetNodeState(1));
}

TEST(GridNodes, ContractingAroundAContractedNodeTakesItsRowsOver)
{
    TGridNodes nodes(7);
    nodes.AddNode(1, 5);
    nodes.AddNode(2, 2);
    EXPECT_EQ(nodes.RowLevel(3), 2);
    EXPECT_EQ(nodes.GetNodeLevel(2), 2);
    EXPECT_EQ(nodes.ContractNode(2).Hide, (Rows{3}));
    // Every row of the span: rows may have joined the inner node since it closed, shown; the grid leaves the
    // ones hidden already as they are.
    EXPECT_EQ(nodes.ContractNode(1).Hide, (Rows{2, 3, 4, 5}));
    // Closing the outer node marks the inner one as expanded again. Otherwise expanding row 1
    // would have to leave row 3 hidden, but it shows rows 2 to 5.
    EXPECT_FALSE(nodes.GetNodeState(2));
    EXPECT_TRUE(nodes.IsHiddenByNode(3));
    // A node that is itself hidden can't be contracted: the call hides nothing and leaves its
    // state alone.
    EXPECT_TRUE(nodes.ContractNode(2).Hide.empty());    // under a contracted node
    EXPECT_FALSE(nodes.GetNodeState(2));
    EXPECT_EQ(nodes.ExpandNode(1).Show, (Rows{2, 3, 4, 5}));
    EXPECT_FALSE(nodes.IsHiddenByNode(3));
}

TEST(GridNodes, SpanZeroReachesTheNextNode)
{
    TGridNodes nodes(8);
    // Span 0 sets no fixed end. The node runs up to the next node row, here 4, which NodeEnd
    // returns as the first row past it.
    nodes.AddNode(1, 0);
    nodes.AddNode(4, 2);
    EXPECT_EQ(nodes.NodeEnd(1), 4);
    EXPECT_EQ(nodes.ContractNode(1).Hide, (Rows{2, 3}));
    nodes.AddNode(6, 0);
    EXPECT_EQ(nodes.ContractNode(6).Hide, (Rows{7}));   // the last node reaches the end
}

TEST(GridNodes, ExpandOneContractsTheOthers)
{
    TGridNodes nodes(8);
    nodes.AddNode(1, 2);
    nodes.AddNode(3, 2);
    nodes.AddNode(5, 3);
    nodes.ContractNode(5);
    // The second argument closes the other nodes in the same call, so one change both hides rows 2
    // and 4 and shows rows 6 and 7.
    const TNodeChange change = nodes.ExpandNode(5, true);
    EXPECT_EQ(change.Hide, (Rows{2, 4}));
    EXPECT_EQ(change.Show, (Rows{6, 7}));
    EXPECT_TRUE(nodes.GetNodeState(1));
    EXPECT_TRUE(nodes.GetNodeState(3));
    EXPECT_FALSE(nodes.GetNodeState(5));
}

TEST(GridNodes, ExpandAllAndContractAll)
{
    TGridNodes nodes(9);
    nodes.AddNode(1, 5);
    nodes.AddNode(2, 2);
    nodes.AddNode(6, 3);
    nodes.ContractNode(2);
    // Unlike ContractNode, which lists its whole span, this lists only rows that were still
    // visible. The outer nodes 1 and 6 end up closed, and node 2, closed before, is set back to
    // expanded.
    const TNodeChange all = nodes.ContractAll();
    EXPECT_EQ(all.Hide, (Rows{2, 4, 5, 7, 8}));   // row 3 was hidden already
    EXPECT_TRUE(all.Show.empty());
    EXPECT_TRUE(nodes.GetNodeState(1));
    EXPECT_FALSE(nodes.GetNodeState(2));            // nested nodes stay expanded
    EXPECT_TRUE(nodes.GetNodeState(6));
    // Row 3 comes back too, because no closed inner node is left to hold it.
    EXPECT_EQ(nodes.ExpandAll().Show, (Rows{2, 3, 4, 5, 7, 8}));
}

TEST(GridNodes, ParentRow)
{
    TGridNodes nodes(9);
    nodes.AddNode(1, 5);
    nodes.AddNode(2, 2);
    struct Case { int row, parent; };
    // An outermost node row is its own parent, while a nested node row such as 2 gives the node
    // around it. Rows outside any node give -1.
    const Case cases[] = {{0, -1}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {6, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(nodes.GetParentRow(c.row), c.parent) << c.row;
    EXPECT_EQ(TGridNodes(3).GetParentRow(1), -1);
}

TEST(GridNodes, PlainRowsMoveNodesAlong)
{
    TGridNodes nodes(8);
    nodes.AddNode(2, 2);
    nodes.MarkSummaryRow(4);
    nodes.AddNode(5, 2);
    // Two rows at the top move the nodes from 2 and 5 to 4 and 7, and the summary mark from 4 to
    // 6.
    nodes.InsertRows(0, 2);
    EXPECT_EQ(nodes.NodeRows(), (Rows{4, 7}));
    EXPECT_TRUE(nodes.IsSummary(6));
    EXPECT_EQ(nodes.RowLevel(5), 1);
    EXPECT_EQ(nodes.RowLevel(2), 0);
    // Rows 3 and 4 go, and with row 4 its node. The other node moves from 7 to 5 and the summary
    // mark from 6 to 4.
    nodes.RemoveRows(3, 2);   // takes the first node row along
    EXPECT_EQ(nodes.NodeRows(), (Rows{5}));
    EXPECT_TRUE(nodes.IsSummary(4));
    EXPECT_EQ(nodes.RowCount(), 8);
    EXPECT_EQ(nodes.RowLevel(5), 1);
    nodes.RemoveRows(7, 5);   // clipped at the end
    EXPECT_EQ(nodes.RowCount(), 7);
    // The node was expanded, so removing it has no rows to show.
    EXPECT_EQ(nodes.RemoveNode(5).Show, Rows{});
    EXPECT_EQ(nodes.RowLevel(5), 0);
    EXPECT_FALSE(nodes.HasNodes());
}

TEST(GridNodes, RemoveNodeExpandsAndLowersItsRows)
{
    TGridNodes nodes(7);
    nodes.AddNode(1, 5);
    nodes.AddNode(2, 2);
    nodes.ContractNode(1);
    // Removing a contracted node must hand back its hidden rows, or nothing would show them again.
    // Its rows also drop one level: row 3 goes from 2 to 1, still inside node 2, and row 4 from 1
    // to 0.
    EXPECT_EQ(nodes.RemoveNode(1).Show, (Rows{2, 3, 4, 5}));
    EXPECT_EQ(nodes.RowLevel(3), 1);
    EXPECT_EQ(nodes.RowLevel(4), 0);
    EXPECT_EQ(nodes.GetParentRow(3), 2);
    nodes.ContractNode(2);
    EXPECT_EQ(nodes.RemoveAllNodes().Show, (Rows{3}));
    EXPECT_EQ(nodes.RowLevel(3), 0);
}

TEST(GridNodes, ChildRowsGrowAndShrinkTheParentChain)
{
    TGridNodes nodes(9);
    nodes.AddNode(1, 5);
    nodes.AddNode(2, 2);
    nodes.AddNode(7, 2);
    // The new row goes in at 4, below row 3, and joins node 2. Both nodes around it grow by one,
    // and the node at 7 moves to 8.
    const TGridNodes::TChildInsert in = nodes.InsertChildRow(3, 1);
    EXPECT_EQ(in.At, 4);
    EXPECT_FALSE(in.MoveNodeRowCells);
    EXPECT_EQ(nodes.GetNodeSpan(2), 3);
    EXPECT_EQ(nodes.GetNodeSpan(1), 6);
    EXPECT_EQ(nodes.GetSubNodeCount(2), 2);   // the direct parent counts each step up
    EXPECT_EQ(nodes.RowLevel(4), 2);
    EXPECT_EQ(nodes.NodeRows(), (Rows{1, 2, 8}));
    EXPECT_EQ(nodes.GetParentRow(4), 2);

    // Removing the same row undoes the insert: the spans return to 2 and 5, the last node to row 7
    // and the row count to 9.
    const TNodeChange out = nodes.RemoveChildRow(4);
    EXPECT_TRUE(out.Show.empty());
    EXPECT_EQ(nodes.GetNodeSpan(2), 2);
    EXPECT_EQ(nodes.GetNodeSpan(1), 5);
    EXPECT_EQ(nodes.NodeRows(), (Rows{1, 2, 7}));
    EXPECT_EQ(nodes.RowCount(), 9);
}

TEST(GridNodes, ChildRowAtAContractedNodeRowExpandsIt)
{
    TGridNodes nodes(5);
    nodes.AddNode(1, 3);
    nodes.ContractNode(1);
    // A new child can't appear under a closed node, so the node opens first. The rows to show are
    // numbered as they stand after the insert: old rows 2 and 3 are now 3 and 4.
    const TGridNodes::TChildInsert in = nodes.InsertChildRow(1, 0);
    EXPECT_EQ(in.At, 2);
    EXPECT_TRUE(in.MoveNodeRowCells);
    EXPECT_EQ(in.Change.Show, (Rows{3, 4}));   // the old children, below the new row
    EXPECT_FALSE(nodes.GetNodeState(1));
    EXPECT_EQ(nodes.GetNodeSpan(1), 4);
    EXPECT_EQ(nodes.RowLevel(2), 1);

    nodes.ContractNode(1);
    const TNodeChange out = nodes.RemoveChildRow(2);
    // The node opens here as well, and the rows are numbered after the removal, so the remaining
    // children are 2 and 3.
    EXPECT_EQ(out.Show, (Rows{2, 3}));
    EXPECT_EQ(nodes.GetNodeSpan(1), 3);
    EXPECT_EQ(nodes.RowCount(), 5);
}

// Nodes contracted in one walk end as contracting each in turn leaves them: the same rows hide and the same nodes
// end contracted, nested, already contracted and hidden ones among them.
TEST(GridNodes, ContractNodesInOneWalkAsOneAfterTheOther)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Nodes;   // row, span
        Rows ClosedBefore;
        Rows Asked;
    };
    // Order and nesting decide the outcome. Once a parent is closed, its children asked afterwards
    // add nothing, while a parent closed around an already closed child lists that child's rows
    // again. A node that is already closed adds no rows either.
    const Case cases[] = {
        {"separate nodes, a plain row among them", {{1, 3}, {4, 2}, {7, 3}}, {}, {1, 3, 7}},
        {"a parent, then its children", {{1, 7}, {2, 2}, {5, 2}}, {}, {1, 2, 5}},
        {"children, not their parent", {{1, 7}, {2, 2}, {5, 2}}, {}, {2, 5}},
        {"a parent around a child closed before", {{1, 6}, {2, 2}}, {2}, {1}},
        {"a child under a parent closed before", {{1, 6}, {2, 2}}, {1}, {2}},
        {"spans reaching the next node", {{1, 0}, {4, 0}, {6, 2}}, {}, {1, 4, 6}},
        {"one closed before asked again", {{1, 3}, {5, 2}}, {5}, {1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two equal outlines: one takes the nodes in a single call, the other contracts them one
        // at a time and serves as the reference.
        TGridNodes inOne(10), each(10);
        for (const auto& [row, span] : c.Nodes) {
            inOne.AddNode(row, span);
            each.AddNode(row, span);
        }
        for (int r : c.ClosedBefore) {
            inOne.ContractNode(r);
            each.ContractNode(r);
        }
        Rows expected;
        for (int r : c.Asked)
            for (int h : each.ContractNode(r).Hide)
                expected.push_back(h);
        // Both lists are sorted before comparing, so the order in which rows are reported doesn't
        // matter, but a row listed twice would still show up.
        std::sort(expected.begin(), expected.end());
        Rows hidden = inOne.ContractNodes(c.Asked).Hide;
        std::sort(hidden.begin(), hidden.end());
        EXPECT_EQ(hidden, expected);
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(inOne.GetNodeState(r), each.GetNodeState(r)) << r;
    }
}

// The next marked row of any stretch, as a row-by-row look finds it: marks alone, in runs, at the edges of the wide
// steps the search takes, or none.
TEST(GridNodes, NextMarkedRowFindsWhatARowByRowLookFinds)
{
    const std::vector<std::vector<int>> layouts = {
        {}, {0}, {299}, {63, 64, 127, 128}, {1, 70, 71, 72, 200}, {150, 151, 152, 153, 154, 155, 156, 157, 158}};
    for (const std::vector<int>& marked : layouts) {
        TGridNodes nodes(300);
        for (const int r : marked)
            nodes.MarkSummaryRow(r);
        // The start runs from before the first row to just past the last, and the end may lie
        // beyond the 300 rows, so clamping is tested at both ends.
        for (int from = -1; from <= 300; ++from)
            for (const int to : {from, from + 1, from + 8, from + 63, from + 64, from + 65, 300, 310}) {
                int expected = std::max(from, 0);
                while (expected < std::min(to, 300) && nodes.IsPlainRow(expected))
                    ++expected;
                // With no marked row in the stretch the answer is the end as it was passed in, not
                // clamped: a search up to 310 returns 310, although there are only 300 rows.
                if (expected >= std::min(to, 300))
                    expected = to;
                ASSERT_EQ(nodes.NextMarkedRow(from, to), expected) << "from " << from << " to " << to;
            }
    }
}
