/*
 * Drives a grid with synthetic keys, wheel turns, mouse clicks and timer ticks, then checks the
 * current cell, the scroll position, the cell texts and the events fired. Each test builds its own
 * TestGrid, sets options and a start cell, sends input and compares the outcome, so no grid state
 * passes between tests. Unless a test resizes it, the grid has columns 0 to 5 and rows 0 to 19,
 * with column 0 and row 0 fixed, which is where expected corners such as {1, 1} and {5, 19} come
 * from. Handlers assigned to the On... members record events or refuse an action through their
 * reference parameters.
 */
#include "InteractionTestGrid.h"
#include <QClipboard>

namespace {

// One key press and the cell it must lead to. Coordinates are column first, then row. The homeEnd
// mode matters for Home and End: Home from {3, 6} goes to {3, 1} by rows but to {1, 1} by cell.
struct KeyCase {
    const char* name;
    THomeEndAction homeEnd;
    TGridCoord start;
    int key;
    Qt::KeyboardModifiers mods;
    TGridCoord expected;
};

// 6 columns (1 fixed), 20 rows (1 fixed).
const KeyCase kKeyCases[] = {
    {"Right", THomeEndAction::heFirstLastColumn, {2, 3}, Qt::Key_Right, {}, {3, 3}},
    {"Left", THomeEndAction::heFirstLastColumn, {2, 3}, Qt::Key_Left, {}, {1, 3}},
    {"Left stops at the fixed column", THomeEndAction::heFirstLastColumn, {1, 3}, Qt::Key_Left, {}, {1, 3}},
    {"Down", THomeEndAction::heFirstLastColumn, {2, 3}, Qt::Key_Down, {}, {2, 4}},
    {"Up", THomeEndAction::heFirstLastColumn, {2, 3}, Qt::Key_Up, {}, {2, 2}},
    {"Up stops at the fixed row", THomeEndAction::heFirstLastColumn, {2, 1}, Qt::Key_Up, {}, {2, 1}},
    {"Down stops at the last row", THomeEndAction::heFirstLastColumn, {2, 19}, Qt::Key_Down, {}, {2, 19}},
    {"Home: first column", THomeEndAction::heFirstLastColumn, {4, 6}, Qt::Key_Home, {}, {1, 6}},
    {"End: last column", THomeEndAction::heFirstLastColumn, {2, 6}, Qt::Key_End, {}, {5, 6}},
    {"Ctrl+Home: first cell", THomeEndAction::heFirstLastColumn, {4, 6}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
    {"Ctrl+End: last cell", THomeEndAction::heFirstLastColumn, {2, 6}, Qt::Key_End, Qt::ControlModifier, {5, 19}},
    {"Home by rows", THomeEndAction::heFirstLastRow, {3, 6}, Qt::Key_Home, {}, {3, 1}},
    {"End by rows", THomeEndAction::heFirstLastRow, {3, 6}, Qt::Key_End, {}, {3, 19}},
    {"Home by cell", THomeEndAction::heFirstLastCell, {3, 6}, Qt::Key_Home, {}, {1, 1}},
    {"End by cell", THomeEndAction::heFirstLastCell, {3, 6}, Qt::Key_End, {}, {5, 19}},
    {"PgUp at the top stays in the first row", THomeEndAction::heFirstLastColumn, {2, 2}, Qt::Key_PageUp, {}, {2, 1}},
};

} // namespace

TEST(GridKeys, NavigationKeys)
{
    // A new grid for each case keeps the Home/End mode and the position of one case out of the
    // next.
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        TestGrid grid;
        grid.Navigation().SetHomeEndKey(c.homeEnd);
        grid.SetCol(c.start.X);
        grid.SetRow(c.start.Y);
        // Compared as a whole with a one-element vector below, so a missing report fails as well
        // as a doubled one.
        std::vector<std::uint16_t> seen;
        grid.OnKeyDown = [&](QObject*, std::uint16_t& key, TShiftState) {
            if (key != VK_CONTROL && key != VK_SHIFT)   // the modifier's own press
                seen.push_back(key);
        };
        grid.Key(c.key, c.mods);
        EXPECT_EQ(grid.Cell(), c.expected);
        // Each key is reported once, as itself.
        EXPECT_EQ(seen, std::vector<std::uint16_t>{VirtualKeyFromQt(c.key, c.mods)});
    }
}

// The page size is read from the grid instead of being written as a number, because it depends on
// the height of the viewport. With 8 visible rows, PgDn would go from row 1 to row 9 and PgUp back
// to row 1.
TEST(GridKeys, PageKeysMoveByTheVisibleRows)
{
    TestGrid grid;
    grid.SetRow(1);
    const int page = grid.VisibleRowCount();
    // With a page of one row, PgDn could not be told from a plain Down.
    ASSERT_GT(page, 1);
    grid.Key(Qt::Key_PageDown);
    EXPECT_EQ(grid.Row(), 1 + page);
    grid.Key(Qt::Key_PageUp);
    EXPECT_EQ(grid.Row(), 1);
}

// In this mode the keys change TopRow while Row stays at 2, and OnKeyDown does not fire for them.
TEST(GridKeys, MoveScrollOnlyScrollsAndKeepsTheCell)
{
    TestGrid grid;
    grid.Navigation().SetMoveScrollOnly(true);
    int fired = 0;
    grid.OnKeyDown = [&](QObject*, std::uint16_t&, TShiftState) { ++fired; };
    grid.SetRow(2);
    grid.Key(Qt::Key_Down);
    EXPECT_EQ(grid.TopRow(), 2);
    grid.Key(Qt::Key_End);
    // The furthest scroll position still fills the view: with 20 rows of which 8 are visible, the
    // top row is 12 and rows 12 to 19 show.
    EXPECT_EQ(grid.TopRow(), grid.RowCount() - grid.VisibleRowCount());
    const int top = grid.TopRow();
    grid.Key(Qt::Key_PageDown);   // already at the end
    EXPECT_EQ(grid.TopRow(), top);
    grid.Key(Qt::Key_Home);
    // Scrolling home ends at row 1, since row 0 is fixed and does not scroll.
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(fired, 0);
}

// At an edge caLoop stays in the same row or column, so Right from {5, 4} gives {1, 4}. caSnake
// goes on into the neighbouring one, so the same key gives {1, 5}, and Down from {2, 19} gives {3,
// 1}. caDefault stops at the edge.
TEST(GridKeys, CursorAdvanceWrapsAtTheEdges)
{
    struct Case {
        TCursorAdvance mode;
        TGridCoord start;
        int key;
        TGridCoord expected;
    };
    const Case cases[] = {
        {TCursorAdvance::caLoop, {5, 4}, Qt::Key_Right, {1, 4}},
        {TCursorAdvance::caSnake, {5, 4}, Qt::Key_Right, {1, 5}},
        {TCursorAdvance::caLoop, {1, 4}, Qt::Key_Left, {5, 4}},
        {TCursorAdvance::caSnake, {1, 4}, Qt::Key_Left, {5, 3}},
        {TCursorAdvance::caLoop, {2, 19}, Qt::Key_Down, {2, 1}},
        {TCursorAdvance::caSnake, {2, 19}, Qt::Key_Down, {3, 1}},
        {TCursorAdvance::caSnake, {2, 1}, Qt::Key_Up, {1, 19}},
        {TCursorAdvance::caDefault, {5, 4}, Qt::Key_Right, {5, 4}},
    };
    for (const Case& c : cases) {
        // The cases have no name, so a failure is identified by mode number, start cell and key.
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.start << " key " << c.key);
        TestGrid grid;
        grid.Navigation().SetCursorAdvance(c.mode);
        grid.SetCol(c.start.X);
        grid.SetRow(c.start.Y);
        grid.Key(c.key);
        EXPECT_EQ(grid.Cell(), c.expected);
    }
}

// Ctrl+Down swaps the contents of rows 3 and 4 and the cursor follows the moved row, so "three" is
// still in the current row afterwards.
TEST(GridKeys, CtrlDownMovesTheRowWithCursorMoveRows)
{
    TestGrid grid;
    grid.Navigation().SetCursorMoveRows(true);
    grid.SetCells(1, 3, "three");
    grid.SetCells(1, 4, "four");
    grid.SetRow(3);
    grid.Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Cells(1, 4), "three");
    EXPECT_EQ(grid.Cells(1, 3), "four");
}

TEST(GridKeys, EnterAndF2OpenTheEditorOnlyOnEditableCells)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    grid.SetCells(2, 3, "text");
    grid.SetCol(2);
    grid.SetRow(3);
    grid.Key(Qt::Key_F2);
    EXPECT_TRUE(grid.EditorShown());
    grid.Key(Qt::Key_Escape);   // Esc leaves the current cell where it is
    EXPECT_EQ(grid.Cell(), (TGridCoord{2, 3}));
    // The editor has to be closed here, or the check after Enter could pass on the editor that F2
    // opened.
    grid.HideInplaceEdit();
    EXPECT_FALSE(grid.EditorShown());
    grid.Key(Qt::Key_Return);
    EXPECT_TRUE(grid.EditorShown());
    grid.HideInplaceEdit();

    // From here on the cell refuses editing. The handlers are installed only now, so the keys sent
    // earlier are not in the recorded lists.
    grid.SetReadOnly(2, 3, true);
    std::vector<std::uint16_t> keys;
    QString pressed;
    grid.OnKeyDown = [&](QObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
    grid.OnKeyPress = [&](QObject*, QChar& key) { pressed += key; };
    grid.Key(Qt::Key_Return);
    grid.Key(Qt::Key_F2);
    EXPECT_FALSE(grid.EditorShown());
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_RETURN, VK_F2}));
    // The character still reaches the application, which binds Enter jumps to it.
    EXPECT_EQ(pressed, QString(QChar(13)));
}

// A typed character replaces the old text instead of being added to it: "old" becomes "x" in the
// editor. The same key is tried without goEditing, with it, and on a read-only cell.
TEST(GridKeys, TypedCharacterOpensTheEditorWithIt)
{
    TestGrid grid;
    grid.SetCells(2, 3, "old");
    grid.SetCol(2);
    grid.SetRow(3);
    grid.Type('x');   // without goEditing nothing opens
    EXPECT_FALSE(grid.EditorShown());

    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    grid.Type('x');
    // Must stop the test on failure, because the next line uses the in-place editor.
    ASSERT_TRUE(grid.EditorShown());
    EXPECT_EQ(grid.InplaceEditor()->text(), "x");
    EXPECT_EQ(grid.StartEditChar(), QChar('x'));
    // Closing the editor this way stores its text, which is why the cell reads "x" afterwards.
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "x");

    grid.SetReadOnly(2, 3, true);
    grid.Type('y');
    EXPECT_FALSE(grid.EditorShown());
    EXPECT_EQ(grid.Cells(2, 3), "x");
}

TEST(GridKeys, DownOnTheLastRowAppendsWithAppendOnArrowDown)
{
    TestGrid grid;
    // Five rows are rows 0 to 4, so the text put in row 5 next lies outside the grid until a row
    // is appended. The new row must come up empty, not with that old text.
    grid.SetRowCount(5);
    grid.SetCells(1, 5, "left over");   // the store keeps cells past the count
    grid.Navigation().SetAppendOnArrowDown(true);
    // No row has index -1, so the later check for 5 also proves that the handler ran.
    int added = -1;
    grid.OnAutoAddRow = [&](QObject*, int row) { added = row; };
    grid.SetRow(4);
    grid.Key(Qt::Key_Down);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(added, 5);
    EXPECT_EQ(grid.Cells(1, 5), "");

    // OnCanAddRow can refuse through its reference parameter; the count then stays at 6.
    grid.OnCanAddRow = [](QObject*, bool& can) { can = false; };
    grid.Key(Qt::Key_Down);
    EXPECT_EQ(grid.RowCount(), 6);
}

TEST(GridKeys, ClipboardShortCuts)
{
    TestGrid grid;
    grid.Navigation().SetAllowClipboardShortCuts(true);
    grid.Navigation().SetAllowClipboardAlways(true);   // the grid is not editable
    grid.SetCells(1, 1, "a");
    grid.SetCells(2, 1, "b");
    grid.SetCells(1, 2, "c");
    grid.SetCells(2, 2, "d");
    grid.SetSelection({1, 1, 2, 2});
    QStringList events;
    grid.OnClipboardCopy = [&](QObject*, bool&) { events << "copy"; };
    // The cut is logged before it is refused, so "cut" appears in the event list although the
    // cells keep their texts.
    grid.OnClipboardCut = [&](QObject*, bool& allow) {
        events << "cut";
        allow = false;
    };
    grid.OnClipboardPaste = [&](QObject*, bool&) { events << "paste"; };
    grid.Key(Qt::Key_C, Qt::ControlModifier);
    // Copied text has a tab between cells and CR LF after each row, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\r\nc\td\r\n");
    grid.Key(Qt::Key_X, Qt::ControlModifier);   // refused
    EXPECT_EQ(grid.Cells(1, 1), "a");
    // One selected cell is enough as the target: the 2 by 2 block spreads right and down from {3,
    // 4}, so "d" lands in {4, 5}.
    grid.SetSelection({3, 4, 3, 4});
    grid.Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid.Cells(3, 4), "a");
    EXPECT_EQ(grid.Cells(4, 5), "d");
    EXPECT_EQ(events, (QStringList{"copy", "cut", "paste"}));
    // The control characters of the shortcuts type nothing.
    EXPECT_FALSE(grid.EditorShown());
}

// With one footer, row 19 is no longer a normal row, so the selection covers columns 1 to 5 and
// rows 1 to 18. It is reported as a single change, not cell by cell.
TEST(GridKeys, CtrlASelectsTheNormalCells)
{
    TestGrid grid;
    grid.SetFixedFooters(1);
    int changes = 0;
    grid.OnSelectionChanged = [&](QObject*, int, int, int, int) { ++changes; };
    grid.Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 5, 18}));
    EXPECT_EQ(changes, 1);
}

// ---- Tab

TEST(GridTab, TabAndShiftTabWalkTheRows)
{
    // Tab goes right and then to the start of the next row: {4, 2}, {5, 2}, {1, 3}. Shift+Tab
    // takes the same path backwards.
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs);
    grid.SetCol(4);
    grid.SetRow(2);
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{5, 2}));
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 3}));
    grid.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Cell(), (TGridCoord{5, 2}));
    // From the last cell back to the first normal cell, and the other way.
    grid.SetRow(19);
    // The column is still 5 from the Shift+Tab before, so setting the row alone put the cursor on
    // the last cell.
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 1}));
    grid.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Cell(), (TGridCoord{5, 19}));
}

TEST(GridTab, VerticalOrderAndMergedCells)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs);
    // Top to bottom, the end of a column leads to the first normal row of the next one: {2, 19}
    // goes to {3, 1}.
    grid.Navigation().SetTabAdvanceDirection(TAdvanceDirection::adTopBottom);
    grid.SetCol(2);
    grid.SetRow(19);
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{3, 1}));
    grid.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Cell(), (TGridCoord{2, 19}));

    TestGrid merged;
    merged.SetOptions(merged.Options() | TGridOption::goTabs);
    // Merges three columns of row 2 from column 1 on, so columns 1 to 3 are one stop and the next
    // Tab lands in column 4.
    merged.MergeCells(1, 2, 3, 1);
    merged.SetCol(1);
    merged.SetRow(2);
    merged.Key(Qt::Key_Tab);
    EXPECT_EQ(merged.Cell(), (TGridCoord{4, 2}));
}

TEST(GridTab, SkipsReadOnlyCellsAndStopsInAGridWithoutEditableCells)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs | TGridOption::goEditing);
    grid.SetReadOnly(2, 2, true);
    grid.SetReadOnly(3, 2, true);
    grid.SetCol(1);
    grid.SetRow(2);
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{4, 2}));

    // Every cell read-only: the walk comes back to where it began instead of running on.
    TestGrid locked;
    locked.SetOptions(locked.Options() | TGridOption::goTabs | TGridOption::goEditing);
    locked.OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    locked.SetCol(3);
    locked.SetRow(4);
    // Returns true although the cell did not change: the Tab counts as used by the grid.
    EXPECT_TRUE(locked.TabAdvance(false));
    EXPECT_EQ(locked.Cell(), (TGridCoord{3, 4}));
    EXPECT_TRUE(locked.TabAdvance(true));
    EXPECT_EQ(locked.Cell(), (TGridCoord{3, 4}));

    // With appending on, such a grid gains one row at most.
    locked.Navigation().SetAdvanceInsert(true);
    locked.SetRow(19);
    locked.SetCol(5);
    // The handler refuses the cells of the appended row 20 too. The walk must therefore end at its
    // start cell after that one row; appending again at each new end would never finish.
    locked.TabAdvance(false);
    EXPECT_EQ(locked.RowCount(), 21);
    EXPECT_EQ(locked.Cell(), (TGridCoord{5, 19}));
}

// A row the program makes read-only is walked over backwards as forwards: Shift+Tab from the first cell of the row
// below it stopped there.
TEST(GridTab, ShiftTabWalksOverAReadOnlyRowAsTabDoes)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs | TGridOption::goEditing);
    // This event passes the row before the column. Refusing all of row 3 makes Tab from {5, 2}
    // pass over five cells to reach {1, 4}.
    grid.OnCanEditCell = [](QObject*, int ARow, int, bool& can) { can = ARow != 3; };
    grid.SetCol(5);
    grid.SetRow(2);
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 4}));
    grid.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Cell(), (TGridCoord{5, 2}));
}

TEST(GridTab, OnlyFooterRowsLeft)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs | TGridOption::goEditing);
    grid.SetRowCount(3);
    grid.SetFixedFooters(2);   // rows 1 and 2 are footers: no normal row
    grid.SetCol(2);
    grid.SetRow(1);
    // There is no cell the walk could stop on, so it has to return and leave the current cell
    // alone, even though the cursor stands in a footer row.
    EXPECT_TRUE(grid.TabAdvance(false));
    EXPECT_EQ(grid.Cell(), (TGridCoord{2, 1}));
}

TEST(GridTab, AppendsARowAtTheEndWithAdvanceInsert)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs);
    grid.SetRowCount(4);
    // Rows run from 0 to 3 here, so this text waits in the row that the Tab will append and must
    // be gone once row 4 exists.
    grid.SetCells(2, 4, "stale");
    grid.Navigation().SetAdvanceInsert(true);
    int added = -1;
    grid.OnAutoAddRow = [&](QObject*, int row) { added = row; };
    grid.SetCol(5);
    grid.SetRow(3);
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 4}));
    EXPECT_EQ(added, 4);
    EXPECT_EQ(grid.Cells(2, 4), "");

    // Refused: back to the first row.
    grid.OnCanAddRow = [](QObject*, bool& can) { can = false; };
    // The row is already 4, the new last row, so setting the column is enough to stand at the end
    // again.
    grid.SetCol(5);
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(), (TGridCoord{1, 1}));
}

// Tab from the last column needs a row change, so refusing that change keeps the column too: the
// cell stays {5, 2} and does not become {1, 2}.
TEST(GridTab, KeyDownHandlerCancelsAndRowChangingRefuses)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goTabs);
    grid.SetCol(5);
    grid.SetRow(2);
    grid.OnRowChanging = [](QObject*, int, int, bool& allow) { allow = false; };
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{5, 2}));
    // Removed so that the second half tests the key handler alone. Setting the key to 0 cancels
    // it.
    grid.OnRowChanging = nullptr;
    grid.OnKeyDown = [](QObject*, std::uint16_t& key, TShiftState) { key = 0; };
    grid.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(), (TGridCoord{5, 2}));
}

TEST(GridTab, TabToNextAtEndHandsTheTabToTheWindow)
{
    QWidget window;
    auto* grid = new TestGrid;
    // The window owns the grid from here on and deletes it as its child, so the test has no delete
    // of its own.
    grid->setParent(&window);
    grid->SetOptions(grid->Options() | TGridOption::goTabs);
    grid->Navigation().SetTabToNextAtEnd(true);
    grid->SetCol(5);
    grid->SetRow(19);
    // False means the grid did not use the Tab, so focus can move on. From column 3 of the same
    // row the walk still has cells left and returns true.
    EXPECT_FALSE(grid->TabAdvance(false));
    grid->SetCol(3);
    EXPECT_TRUE(grid->TabAdvance(false));
}

// ---- wheel, update lock, timer

TEST(GridWheel, MovesTheSelectionOrScrolls)
{
    TestGrid grid;
    // The step is a setting of the platform, so expected rows are computed from it. One notch is
    // 120 units, and negative values turn the wheel down.
    const int lines = QApplication::wheelScrollLines();
    grid.SetRow(5);
    grid.Wheel(-120);
    EXPECT_EQ(grid.Row(), 5 + lines);
    grid.Wheel(120);
    EXPECT_EQ(grid.Row(), 5);
    grid.Wheel(10 * 120);   // clamped to the normal rows
    EXPECT_EQ(grid.Row(), 1);

    grid.MouseActions().SetWheelAction(TWheelAction::waScroll);
    grid.MouseActions().SetWheelIncrement(3);
    std::vector<TShiftState> downs;
    grid.OnMouseWheelDown = [&](QObject*, TShiftState shift, TPoint, bool&) { downs.push_back(shift); };
    grid.Wheel(-120, Qt::ShiftModifier);
    // One notch scrolls by the increment, from top row 1 to 4, and leaves the current row alone.
    EXPECT_EQ(grid.TopRow(), 4);
    EXPECT_EQ(grid.Row(), 1);
    // Stops the test if no event came, since the next line reads the first element.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_TRUE(downs[0].testFlag(TShiftStateItem::ssShift));

    // Without an increment the scroll fires no event.
    grid.MouseActions().SetWheelIncrement(0);
    grid.Wheel(-120);
    EXPECT_EQ(downs.size(), 1u);
}

TEST(GridWheel, CtrlZoomsAndADisabledWheelDoesNothing)
{
    TestGrid grid;
    const int width = grid.ColWidths(2);
    grid.Wheel(-120, Qt::ControlModifier);
    // Turning down with Ctrl widens the column, by as many pixels as the platform scrolls lines
    // per notch.
    EXPECT_EQ(grid.ColWidths(2), width + QApplication::wheelScrollLines());
    grid.SetEnableWheel(false);
    grid.SetRow(3);
    grid.Wheel(-120);
    EXPECT_EQ(grid.Row(), 3);
}

// Panning outlasts the release of the button that started it. The second click ends it with its
// press, and its release must not start it again.
TEST(GridWheel, MiddlePressStartsAndAnyPressEndsPanning)
{
    TestGrid grid;
    QTest::mousePress(grid.viewport(), Qt::MiddleButton, {}, QPoint(60, 60));
    QTest::mouseRelease(grid.viewport(), Qt::MiddleButton, {}, QPoint(60, 60));
    EXPECT_TRUE(grid.WheelPanning());
    QTest::mouseClick(grid.viewport(), Qt::MiddleButton, {}, QPoint(60, 60));
    EXPECT_FALSE(grid.WheelPanning());

    grid.SetIntelliPan(TIntelliPan::ipNone);
    QTest::mouseClick(grid.viewport(), Qt::MiddleButton, {}, QPoint(60, 60));
    EXPECT_FALSE(grid.WheelPanning());
}

// Painting is off while the count is above 0: after two BeginUpdate calls the first EndUpdate
// leaves it off and the second turns it on. A surplus EndUpdate must not make the count negative,
// or the next BeginUpdate would fail to lock.
TEST(GridUpdateLock, NestsAndAlwaysCounts)
{
    TestGrid grid;
    grid.BeginUpdate();
    grid.BeginUpdate();
    EXPECT_FALSE(grid.viewport()->updatesEnabled());
    grid.EndUpdate();
    EXPECT_TRUE(grid.LockUpdate());
    EXPECT_FALSE(grid.viewport()->updatesEnabled());
    grid.EndUpdate();
    EXPECT_FALSE(grid.LockUpdate());
    EXPECT_TRUE(grid.viewport()->updatesEnabled());
    grid.EndUpdate();   // never below 0
    EXPECT_EQ(grid.UpdateCount(), 0);

    // Hidden between the two calls: painting comes back when the lock ends.
    grid.BeginUpdate();
    grid.hide();
    grid.EndUpdate();
    grid.show();
    EXPECT_TRUE(grid.viewport()->updatesEnabled());
    // The reverse order: locked while hidden, shown during the lock, then released.
    grid.hide();
    grid.BeginUpdate();
    grid.show();
    grid.EndUpdate();
    EXPECT_EQ(grid.UpdateCount(), 0);
    EXPECT_TRUE(grid.viewport()->updatesEnabled());

    // Counts as one lock and StartUpdate adds another, which gives 2. ResetUpdate drops them all
    // at once.
    grid.SetLockUpdate(true);
    grid.StartUpdate();
    EXPECT_EQ(grid.UpdateCount(), 2);
    grid.ResetUpdate();
    EXPECT_FALSE(grid.LockUpdate());
}

// Ticks are made by calling WMTimer directly, so the test does not wait for a clock. New text
// restarts the count towards forgetting but not TimerTicks, which ends at 3 + 3 + 1 = 7.
TEST(GridTimer, ForgetsTheIncrementalSearchOnTheFourthTick)
{
    TestGrid grid;
    grid.Navigation().SetAutoGotoIncremental(true);
    grid.SetSearchInc("ab");
    for (int i = 0; i < 3; ++i)
        grid.WMTimer();
    EXPECT_EQ(grid.SearchInc(), "ab");
    grid.SetSearchInc("abc");   // a typed character starts the count again
    for (int i = 0; i < 3; ++i)
        grid.WMTimer();
    EXPECT_EQ(grid.SearchInc(), "abc");
    grid.WMTimer();
    EXPECT_EQ(grid.SearchInc(), "");
    EXPECT_EQ(grid.TimerTicks(), 7);
}

TEST(GridTimer, BlinkFlipsThePhaseOnEveryTick)
{
    TestGrid grid;
    // Columns 0 to 2 remain, so the blinking text stands in the last one, which hiding column 1
    // moves one display position to the left.
    grid.SetColCount(3);
    grid.SetCells(2, 3, "<blink>x</blink>");
    grid.HideColumn(1);   // the scan reaches past the display columns by the hidden ones, never past the last
    grid.SetEnableBlink(true);
    EXPECT_FALSE(grid.GridBlink());
    grid.WMTimer();
    EXPECT_TRUE(grid.GridBlink());
    grid.WMTimer();
    EXPECT_FALSE(grid.GridBlink());
    // The phase is false at this point, and a further tick must no longer flip it.
    grid.SetEnableBlink(false);
    grid.WMTimer();
    EXPECT_FALSE(grid.GridBlink());
}

// PostEditingDone calls OnEditingDone at once but queues OnEditCellDone with the column and row it
// was given. The second event is therefore missing until the posted events are delivered.
TEST(GridEditDone, EditCellDoneArrivesAfterTheCurrentEvent)
{
    TestGrid grid;
    QStringList order;
    grid.OnEditingDone = [&](QObject*) { order << "done"; };
    grid.OnEditCellDone = [&](QObject*, int c, int r) { order << QStringLiteral("cell %1,%2").arg(c).arg(r); };
    grid.PostEditingDone(2, 5);
    EXPECT_EQ(order, QStringList{"done"});
    // Delivers what is queued for this grid without running an event loop.
    QCoreApplication::sendPostedEvents(&grid);
    EXPECT_EQ(order, (QStringList{"done", "cell 2,5"}));
}

// A selection the program hid comes back at a later row insertion only while nothing moved it: a key of the
// user's since then is the selection that stays.
TEST(GridInteraction, AHiddenSelectionComesBackOnlyWhileUntouched)
{
    const struct {
        const char* Road;
        std::function<void(TestGrid&)> Move;
        TGridCoord After;   // the current cell once rows were inserted after it
    } roads[] = {
        {"nothing", [](TestGrid&) {}, {2, 3}},
        {"key", [](TestGrid& g) { g.Key(Qt::Key_Up); }, {5, 18}},
        {"keys", [](TestGrid& g) { g.Key(Qt::Key_Home, Qt::ControlModifier); }, {1, 1}},
        // Back on the cell the hiding left it on: moved all the same.
        {"a key and its way back",
         [](TestGrid& g) {
             g.Key(Qt::Key_Up);
             g.Key(Qt::Key_Down);
         },
         {5, 19}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Road);
        TestGrid g;
        // Hiding this selection leaves the cursor on the last cell, {5, 19}. That is why one Up in
        // the table gives {5, 18}, and Up followed by Down gives {5, 19}.
        g.SetSelection(TGridRect{2, 3, 2, 3});
        g.HideSelection();
        road.Move(g);
        // The insertion is what brings the hidden selection back to {2, 3} if nothing has moved
        // it. After a key press the cell stays where the key put it, and in either case the
        // selection no longer counts as hidden.
        g.InsertRows(19, 1);
        EXPECT_EQ(g.Cell(), road.After);
        EXPECT_FALSE(g.SelectionHidden());
    }
}
