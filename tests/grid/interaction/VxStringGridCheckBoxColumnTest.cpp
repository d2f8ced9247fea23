/*
 * Checks how the grid puts check boxes and radio buttons into cells, columns and node groups, and
 * how those react to the mouse and the keyboard. Each test builds its own grid, adds the graphics,
 * changes them through the grid's methods or through simulated clicks and key presses, and reads
 * the outcome back from the grid. Tests that act as the user turn goEditing on first. Where a test
 * needs nodes or summary rows, it makes them before adding the column of boxes, so that the column
 * finds them in place.
 */
#include "InteractionTestGrid.h"
#include "grid/core/CellGraphic.h"
#include "grid/foundation/VxCheckBox.h"
#include "grid/model/GridGrouping.h"
#include <stdexcept>

namespace {
// Asks the grid where it places the graphic instead of working it out, so clicks still land on it
// when alignment or row height changes. The cell must already hold a graphic. Integer division
// rounds the middle down: edges 2 and 17 give 9.
QPoint GraphicCentre(TVxStringGrid& g, int c, int r)
{
    const TRect rc = g.GetCellGraphicRect(c, r);
    return {(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
}
} // namespace

TEST(GridCheckBoxes, AddCheckBoxOutsideTheGridIsAnInvalidCell)
{
    TestGrid g;
    g.SetCells(2, 3, "x");
    // Both cells lie just past an edge: column 5 and row 19 are the last ones, so 6 and 20 are the
    // smallest indexes to be refused.
    for (const TGridCoord cell : {TGridCoord{6, 1}, TGridCoord{1, 20}}) {
        try {
            g.AddCheckBox(cell.X, cell.Y, true, false);
            ADD_FAILURE() << "no exception for " << cell;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid cell");
        }
    }
    // A hidden column still counts as a cell of the grid.
    g.HideColumn(5);
    g.AddCheckBox(5, 1, true, false);
    EXPECT_EQ(g.GetCellType(5, 1), TCellType::ctCheckBox);
    EXPECT_EQ(g.Cells(2, 3), "x");
}

TEST(GridCheckBoxes, DataCheckBoxKeepsACheckTextAndReplacesAnyOther)
{
    struct Case {
        const char* before;
        bool state;
        const char* after;
    };
    // A text that already reads as a check value wins over the state passed in: "N" stays "N"
    // although true is given. Empty or other text is overwritten from the state, so "maybe" with
    // false becomes "N".
    const Case cases[] = {{"N", true, "N"}, {"Y", false, "Y"}, {"", true, "Y"}, {"maybe", false, "N"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TestGrid g;
        g.SetCells(2, 3, c.before);
        g.AddCheckBox(2, 3, c.state, true);
        EXPECT_EQ(g.GetCellType(2, 3), TCellType::ctDataCheckBox);
        EXPECT_EQ(g.Cells(2, 3), c.after);
    }
    // A box that is not a data box keeps its state apart from the text, so "maybe" survives and
    // the cell still counts as checked.
    TestGrid g;
    g.SetCells(2, 3, "maybe");
    g.AddCheckBox(2, 3, true, false);
    EXPECT_EQ(g.Cells(2, 3), "maybe");
    EXPECT_TRUE(g.IsChecked(2, 3));
}

TEST(GridCheckBoxes, CheckBoxTakesTheGridsVerticalAlignment)
{
    const std::pair<TVAlignment, TCellVAlign> cases[] = {{TVAlignment::vtaTop, TCellVAlign::vaTop},
                                                         {TVAlignment::vtaCenter, TCellVAlign::vaCenter},
                                                         {TVAlignment::vtaBottom, TCellVAlign::vaBottom}};
    for (const auto& [grid, cell] : cases) {
        TestGrid g;
        g.SetVAlignment(grid);
        g.AddCheckBox(1, 1, false, false);
        EXPECT_EQ(g.GetCellGraphic(1, 1)->CellVAlign(), cell);
        EXPECT_EQ(g.GetCellGraphic(1, 1)->CellHAlign(), TCellHAlign::haBeforeText);
    }
}

TEST(GridCheckBoxes, ColumnSkipsFixedAndSummaryRowsAndGivesNodesTriStateBoxes)
{
    TestGrid g;
    g.AddNode(4, 3);
    g.MarkSummaryRow(10);
    // Row 0 is fixed, row 4 is a node and row 10 a summary row, so one call meets each special
    // case; row 19 stands for the ordinary rows.
    g.AddCheckBoxColumn(2, true, true);
    EXPECT_FALSE(g.HasCheckBox(2, 0));
    EXPECT_EQ(g.GetCellType(2, 4), TCellType::ctTriStateCheckBox);
    EXPECT_FALSE(g.HasCheckBox(2, 10));
    EXPECT_EQ(g.GetCellType(2, 19), TCellType::ctDataCheckBox);
    EXPECT_EQ(g.Cells(2, 19), "Y");

    g.RemoveCheckBoxColumn(2);
    for (int r = 0; r < g.RowCount(); ++r)
        EXPECT_FALSE(g.HasCheckBox(2, r)) << r;
    // Removing the column takes away the boxes only; the "Y" that the data box wrote stays as the
    // cell's text.
    EXPECT_EQ(g.Cells(2, 19), "Y");

    // With this switch on, the header row is no longer skipped: it gets a box of its own, a plain
    // one.
    g.MouseActions().SetCheckAllCheck(true);
    g.AddCheckBoxColumn(3);
    EXPECT_EQ(g.GetCellType(3, 0), TCellType::ctCheckBox);
}

TEST(GridCheckBoxes, RemoveCheckBoxLeavesOtherGraphics)
{
    TestGrid g;
    g.AddRating(1, 1, 5, 0x0000FF, 0xC0C0C0);
    // The call must do nothing here, because the cell's graphic is a rating and not a check box.
    g.RemoveCheckBox(1, 1);
    EXPECT_EQ(g.GetCellType(1, 1), TCellType::ctRating);
    g.AddCheckBox(1, 2, TCheckBoxState::cbGrayed);
    g.RemoveCheckBox(1, 2);
    EXPECT_EQ(g.GetCellGraphic(1, 2), nullptr);
}

TEST(GridCheckBoxes, ClickOnAnAddedDataCheckBoxTogglesItsText)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.AddCheckBoxColumn(2, false, true);
    EXPECT_EQ(g.Cells(2, 5), "N");
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 5));
    EXPECT_EQ(g.Cells(2, 5), "Y");
    EXPECT_TRUE(g.IsChecked(2, 5));
}

TEST(GridRadioButtons, ClickAndSpaceCheckOneButtonOfTheColumn)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.AddRadioButtonColumn(2);
    EXPECT_FALSE(g.HasRadioButton(2, 0));
    // -1 means that no button of the column is checked, which is how a new column starts.
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), -1);
    std::vector<int> clicked;
    // Packs column and row into one number, so the click at column 2, row 3 is recorded as 203.
    // Comparing the whole list also proves that each action fired the event exactly once.
    g.OnRadioButtonClick = [&](QObject*, int c, int r) { clicked.push_back(c * 100 + r); };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 3));
    EXPECT_TRUE(g.IsRadioButtonChecked(2, 3));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 3);
    g.FocusCell(2, 5);
    QTest::keyClick(&g, Qt::Key_Space);
    // The buttons of a column exclude each other: checking row 5 has to clear row 3.
    EXPECT_FALSE(g.IsRadioButtonChecked(2, 3));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 5);
    EXPECT_EQ(clicked, (std::vector<int>{203, 205}));
    // A read-only cell does not react to the user.
    g.OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 1));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 5);
}

TEST(GridRadioButtons, ColumnIndexStateAndRemoval)
{
    TestGrid g;
    g.AddRadioButtonColumn(1);
    g.SetRadioButtonColumnIndex(1, 4);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(1), 4);
    // Passing -1 clears the column, leaving no button checked.
    g.SetRadioButtonColumnIndex(1, -1);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(1), -1);
    EXPECT_TRUE(g.SetRadioButtonState(1, 2, true));
    // Column 3 has no radio buttons, so there is nothing to set and the call answers false instead
    // of throwing.
    EXPECT_FALSE(g.SetRadioButtonState(3, 2, true));
    EXPECT_TRUE(g.HasClickableGraphic(1, 2));
    g.RemoveRadioButtonColumn(1);
    EXPECT_FALSE(g.HasRadioButton(1, 2));
    EXPECT_EQ(g.GetCellGraphic(1, 2), nullptr);
    EXPECT_THROW(g.AddRadioButton(1, 50), std::runtime_error);
}

TEST(GridCheckBoxes, TriStateColumnAndItsToggleOutsideAGroup)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.AddTriStateCheckBoxColumn(3, TCheckBoxState::cbGrayed);
    EXPECT_FALSE(g.HasCheckBox(3, 0));
    TCheckBoxState state = TCheckBoxState::cbUnchecked;
    ASSERT_TRUE(g.GetCheckBoxState(3, 19, state));
    EXPECT_EQ(state, TCheckBoxState::cbGrayed);
    // The column was filled grayed; this cell is set to unchecked so that the cycle below starts
    // from a known state.
    ASSERT_TRUE(g.SetCheckBoxState(3, 4, TCheckBoxState::cbUnchecked));
    std::vector<bool> reported;
    g.OnCheckBoxChange = [&](QObject*, int, int, bool s) { reported.push_back(s); };
    // Unchecked, grayed, checked, unchecked: Space and clicks alike.
    const TCheckBoxState expected[] = {TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked,
                                       TCheckBoxState::cbUnchecked};
    g.FocusCell(3, 4);
    g.Key(Qt::Key_Space);
    g.GetCheckBoxState(3, 4, state);
    EXPECT_EQ(state, expected[0]);
    for (const TCheckBoxState next : {expected[1], expected[2]}) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 3, 4));
        g.GetCheckBoxState(3, 4, state);
        EXPECT_EQ(state, next);
    }
    // The event's bool is false for all three steps, even the one that ends checked. A handler
    // that needs the state of a tri-state box has to read it with GetCheckBoxState.
    EXPECT_EQ(reported, (std::vector<bool>{false, false, false}));
    // The three-state reading of a two-state box; a Boolean box is no tri-state one.
    g.AddCheckBox(1, 2, true, false);
    ASSERT_TRUE(g.GetCheckBoxState(1, 2, state));
    EXPECT_EQ(state, TCheckBoxState::cbChecked);
    EXPECT_FALSE(g.SetCheckBoxState(1, 2, TCheckBoxState::cbGrayed));
    EXPECT_FALSE(g.GetCheckBoxState(4, 2, state));
}

TEST(GridCheckBoxes, AutoCheckGroupKeepsANodeAndItsRowsInStep)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.AddNode(3, 4);   // row 3 heads rows 4 to 6
    g.AddCheckBoxColumn(2);
    g.Grouping().SetAutoCheckGroup(true);
    TCheckBoxState node = TCheckBoxState::cbGrayed;
    // Checks one of the node's three rows; a partly checked group makes the node grayed.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 5));
    g.GetCheckBoxState(2, 3, node);
    EXPECT_EQ(node, TCheckBoxState::cbGrayed);
    // Checking the node checks all its rows; the rows all checked check the node.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 3));
    for (int r = 4; r <= 6; ++r)
        EXPECT_TRUE(g.IsChecked(2, r)) << r;
    EXPECT_FALSE(g.IsChecked(2, 7));
    g.FocusCell(2, 6);
    // Space unchecks row 6 while rows 4 and 5 stay checked, so the node falls back to grayed. The
    // second Space completes the group again.
    g.Key(Qt::Key_Space);
    g.GetCheckBoxState(2, 3, node);
    EXPECT_EQ(node, TCheckBoxState::cbGrayed);
    g.Key(Qt::Key_Space);
    g.GetCheckBoxState(2, 3, node);
    EXPECT_EQ(node, TCheckBoxState::cbChecked);
    // A grayed node is checked by the next toggle, a checked one unchecks its rows.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 3));
    g.GetCheckBoxState(2, 3, node);
    EXPECT_EQ(node, TCheckBoxState::cbUnchecked);
    for (int r = 4; r <= 6; ++r)
        EXPECT_FALSE(g.IsChecked(2, r)) << r;
    // Contracted, the node still reaches its hidden rows.
    g.ContractNode(3);
    // The node is unchecked at this point, and one click checks its rows at once. Outside a group
    // the same click would stop at grayed first.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, GraphicCentre(g, 2, 3));
    g.ExpandNode(3);
    for (int r = 4; r <= 6; ++r)
        EXPECT_TRUE(g.IsChecked(2, r)) << r;
}

TEST(GridCheckBoxes, PreciseCheckBoxCheckTakesOnlyPressesOnTheBox)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetVAlignment(TVAlignment::vtaCenter);
    g.SetRowHeights(2, 25);
    g.AddCheckBox(1, 2, false, false);
    g.AddRadioButton(2, 2);
    const TRect cell = g.CellRect(1, 2);
    // Anywhere in the cell while the switch is off; never on a cell without a box.
    EXPECT_TRUE(g.IsInCheckBox(1, 2, cell.Right - 1, cell.Top));
    EXPECT_FALSE(g.IsInCheckBox(3, 2, g.CellRect(3, 2).Left + 5, cell.Top + 10));
    g.MouseActions().SetPreciseCheckBoxCheck(true);
    struct Case {
        int dx, dy;
        bool in;
    };
    // The box covers 15 by 15 pixels: 2 to 16 across and, centred in the 25 pixel row, 5 to 19
    // down. (2,5) and (16,19) are its opposite corners, while 1 and 17 across and 20 down lie just
    // outside.
    const Case cases[] = {{2, 5, true}, {16, 19, true}, {2, 20, false}, {17, 10, false}, {1, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(g.IsInCheckBox(1, 2, cell.Left + c.dx, cell.Top + c.dy), c.in);
    }
    const TRect radio = g.CellRect(2, 2);
    EXPECT_TRUE(g.IsInCheckBox(2, 2, radio.Left + 3, radio.Top + 6));
    // Right-aligned, the box stands left of the text.
    g.SetAlignments(1, 2, TAlignment::taRightJustify);
    g.SetCells(1, 2, "abc");
    // The box's left edge is 17 pixels plus the text's width in from the cell's right edge: a text
    // 20 pixels wide puts it 37 pixels in. The width is measured on the grid's own canvas, so the
    // test does not depend on one font.
    const int left = cell.Right - 17 - g.Canvas()->TextWidth("abc");
    EXPECT_TRUE(g.IsInCheckBox(1, 2, left, cell.Top + 12));
    EXPECT_FALSE(g.IsInCheckBox(1, 2, left - 1, cell.Top + 12));
    // A press beside the box leaves it as it is.
    g.SetAlignments(1, 2, TAlignment::taLeftJustify);
    // Left-aligned again, the box is back at 2 to 16 across, so an offset of 30 misses it and the
    // 8 used next hits it.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + 30, cell.Top + 12));
    EXPECT_FALSE(g.IsChecked(1, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + 8, cell.Top + 12));
    EXPECT_TRUE(g.IsChecked(1, 2));
}
