/*
 * Drives a grid of collapsible rows with keys and mouse clicks and checks node states, shown row
 * counts, the selection and the order of events. A state of true means closed, and closing a node
 * takes its child rows out of RowCount, so the rows below it get smaller indexes. The key tests
 * and the glyph test start from the same two open nodes, while the group test builds its nodes by
 * grouping a column. Steps within a test build on one another, since later clicks rely on the
 * nodes earlier ones left closed.
 */
#include "InteractionTestGrid.h"
#include "grid/model/GridGrouping.h"

namespace {
// Rows 1 and 5 are node rows spanning 4 and 3 rows; row 1's text cell spans the row when Merged.
struct NodeGrid : TestGrid {
    explicit NodeGrid(bool Merged)
    {
        AddNode(1, 4);
        AddNode(5, 3);
        if (Merged)
            MergeCells(1, 1, ColCount() - 1, 1);
        // The keys act on the current cell, so it starts on the first node's text cell.
        SetCol(1);
        SetRow(1);
    }
};
} // namespace

TEST(GridNodeKeys, RightOpensAndLeftClosesAGroupHeader)
{
    NodeGrid grid(true);
    grid.Key(Qt::Key_Left);
    EXPECT_TRUE(grid.GetNodeState(1));
    // A span counts the node row itself: closing a span of 4 hides 3 rows, leaving 17 of 20.
    EXPECT_EQ(grid.RowCount(), 20 - 3);
    grid.Key(Qt::Key_Right);
    EXPECT_FALSE(grid.GetNodeState(1));
    EXPECT_EQ(grid.RowCount(), 20);
}

TEST(GridNodeKeys, ArrowsOnANodeWithoutASpanningCellOnlyMove)
{
    NodeGrid grid(false);
    // Starting in column 2 leaves Left a column to move to, so the move to column 1 can be told
    // from an ignored key.
    grid.SetCol(2);
    grid.Key(Qt::Key_Left);
    EXPECT_FALSE(grid.GetNodeState(1));
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 1}));
    // Closed beforehand, because Right on an open node would leave the state unchanged either way.
    grid.SetNodeState(5, true);
    grid.SetRow(5);
    grid.Key(Qt::Key_Right);
    EXPECT_TRUE(grid.GetNodeState(5));
}

TEST(GridGroupClick, AClickOnAnOpenGroupsHeaderSelectsTheGroup)
{
    for (const bool disjunct : {false, true}) {
        SCOPED_TRACE(disjunct);
        TestGrid grid;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.SetRowCount(6);
        for (int r = 1; r <= 5; ++r)
            grid.SetCells(3, r, r <= 3 ? QStringLiteral("A") : QStringLiteral("B"));
        grid.Grouping().SetAutoSelectGroup(true);
        grid.MouseActions().SetDisjunctRowSelect(disjunct);
        grid.Group(3);   // header A at row 1 over rows 2 to 4, header B at row 5 over rows 6 and 7
        // The header plus its three A rows.
        ASSERT_EQ(grid.GetNodeSpan(1), 4);
        const TRect header = grid.CellRect(2, 1);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(header.Left + 5, header.Top + 5));
        if (disjunct) {
            // Row 1, the header itself, is not checked; rows 5 to 7 belong to the B group and must
            // stay unselected.
            for (int r = 2; r <= 7; ++r)
                EXPECT_EQ(grid.GetRowSelect(r), r <= 4) << r;
        } else {
            // The click lands in column 2, yet the selection starts at column 1 and runs to the
            // last column.
            EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, grid.ColCount() - 1, 4}));
        }
        // A closed group is only clicked.
        grid.SetNodeState(5, true);
        const TRect closed = grid.CellRect(2, 5);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(closed.Left + 5, closed.Top + 5));
        if (!disjunct) {
            EXPECT_EQ(grid.Selection(), (TGridRect{2, 5, 2, 5}));
        }
    }
}

TEST(GridNodeClick, AClickOnTheGlyphClosesAndOpensTheNodeUnlessRefused)
{
    NodeGrid grid(false);
    QStringList events;
    // Captured by reference, so changing it later switches the handlers already installed.
    bool refuse = false;
    grid.OnBeforeContractNode = [&](QObject*, int ARow, int ARowReal, bool& Allow) {
        events << QStringLiteral("before contract %1 %2").arg(ARow).arg(ARowReal);
        Allow = !refuse;
    };
    grid.OnBeforeExpandNode = [&](QObject*, int ARow, int ARowReal, bool& Allow) {
        events << QStringLiteral("before expand %1 %2").arg(ARow).arg(ARowReal);
        Allow = !refuse;
    };
    grid.OnContractNode = [&](QObject*, int ARow, int ARowReal) {
        events << QStringLiteral("contract %1 %2").arg(ARow).arg(ARowReal);
    };
    grid.OnExpandNode = [&](QObject*, int ARow, int ARowReal) {
        events << QStringLiteral("expand %1 %2").arg(ARow).arg(ARowReal);
    };
    grid.OnClickCell = [&](QObject*, int ARow, int ACol) { events << QStringLiteral("click %1 %2").arg(ARow).arg(ACol); };
    auto clickColumn0 = [&](int row, int x) {
        const TRect r = grid.CellRect(0, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(x, r.Top + r.Height() / 2));
    };
    constexpr int kOnGlyph = 10;   // between the node's indent and its glyph's width

    clickColumn0(1, kOnGlyph);
    EXPECT_TRUE(grid.GetNodeState(1));
    EXPECT_EQ(grid.RowCount(), 20 - 3);
    EXPECT_EQ(events, (QStringList{"click 1 0", "before contract 1 1", "contract 1 1"}));
    // The second node now shows in row 2: the events tell the row shown and the real row.
    events.clear();
    clickColumn0(2, kOnGlyph);
    // The state is asked for by shown row: with rows 2 to 4 hidden, real row 5 stands at 5 - 3 =
    // 2.
    EXPECT_TRUE(grid.GetNodeState(2));
    EXPECT_EQ(events, (QStringList{"click 2 0", "before contract 2 5", "contract 2 5"}));
    events.clear();
    // Opening the first node moves the second, still closed, back to shown row 5, where the clicks
    // below look for it.
    clickColumn0(1, kOnGlyph);
    EXPECT_FALSE(grid.GetNodeState(1));
    EXPECT_EQ(events, (QStringList{"click 1 0", "before expand 1 1", "expand 1 1"}));
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 1})) << "the current cell stays";

    // Refused, the node stays closed; the click is still told.
    events.clear();
    refuse = true;
    clickColumn0(5, kOnGlyph);
    EXPECT_TRUE(grid.GetNodeState(5));
    // No expand event follows, as a refusal ends the step after the before event.
    EXPECT_EQ(events, (QStringList{"click 5 0", "before expand 5 5"}));

    // Beside the glyph nothing opens, and the current cell does not move into the tree column.
    refuse = false;
    events.clear();
    clickColumn0(5, grid.ColWidths(0) - 3);
    EXPECT_TRUE(grid.GetNodeState(5));
    EXPECT_EQ(events, QStringList{"click 5 0"});
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 1}));

    grid.MouseActions().SetMoveRowOnNodeClick(true);
    // The same click as the refused one, now allowed, both opens the node and moves the current
    // row from 1 to 5.
    clickColumn0(5, kOnGlyph);
    EXPECT_FALSE(grid.GetNodeState(5));
    EXPECT_EQ(grid.Row(), 5) << "the node's row becomes current";
}
