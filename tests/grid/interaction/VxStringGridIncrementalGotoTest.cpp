#include "InteractionTestGrid.h"
#include "grid/core/SortSettings.h"
#include <functional>

namespace {
struct GotoGrid : TestGrid {
    explicit GotoGrid(bool incremental)
    {
        const char* fruits[] = {"apple", "banana", "blueberry", "cherry", "Blackcurrant"};
        for (int r = 0; r < 5; ++r)
            SetCells(1, r + 1, fruits[r]);
        Navigation().SetAutoGotoWhenSorted(true);
        Navigation().SetAutoGotoIncremental(incremental);
        setFocus();
    }
};
} // namespace

TEST(GridIncrementalGoto, TypedCharactersFindTheRowAndTheTimerForgetsThem)
{
    GotoGrid g(true);
    g.Type('b');
    EXPECT_EQ(g.Row(), 2);
    g.Type('L');
    EXPECT_EQ(g.Row(), 3);
    g.Type('a');
    EXPECT_EQ(g.Row(), 5);
    g.Key(Qt::Key_Backspace);
    g.Key(Qt::Key_Backspace);
    EXPECT_EQ(g.Row(), 2);
    // Three ticks keep the text, the fourth forgets it.
    for (int i = 0; i < 3; ++i)
        g.WMTimer();
    g.Type('l');
    EXPECT_EQ(g.Row(), 3);
    for (int i = 0; i < 4; ++i)
        g.WMTimer();
    g.Type('c');
    EXPECT_EQ(g.Row(), 4);
}

TEST(GridIncrementalGoto, WithoutIncrementEachKeySearchesAloneAndEditingGridsType)
{
    GotoGrid g(false);
    g.Type('c');
    EXPECT_EQ(g.Row(), 4);
    g.Type('b');
    EXPECT_EQ(g.Row(), 2);
    g.Type('z');   // no row: the current row stays
    EXPECT_EQ(g.Row(), 2);

    GotoGrid editing(true);
    editing.SetOptions(editing.Options() | TGridOption::goEditing);
    editing.Type('c');
    EXPECT_EQ(editing.Row(), 1);
}

// Typing searches the column the grid is sorted by: the first normal column while sorting shows nothing, the column
// a header click sorted, or the first column of the index list (each sort made by a click on its header). Each of
// columns 1..3 holds one text starting with c, each in another record.
TEST(GridIncrementalGoto, TypingSearchesTheColumnTheGridIsSortedBy)
{
    const auto clickHeader = [](GotoGrid& g, int c) {
        const TRect R = g.CellRect(c, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(R.Left + 5, R.Top + 5));
    };
    struct Case {
        const char* name;
        std::function<void(GotoGrid&)> sort;
        int column;
    };
    const Case cases[] = {
        {"no sort shown", [](GotoGrid&) {}, 1},
        {"sorted by column 2",
         [&](GotoGrid& g) {
             g.SortSettings().SetShow(true);
             clickHeader(g, 2);
         },
         2},
        {"index list on column 3",
         [&](GotoGrid& g) {
             g.SortSettings().SetShow(true);
             g.SortSettings().SetIndexShow(true);
             clickHeader(g, 3);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GotoGrid g(true);
        const char* second[] = {"d", "cx", "f", "g", "h"};
        const char* third[] = {"a", "b", "m", "n", "cy"};
        for (int r = 1; r < 6; ++r) {
            g.SetCells(2, r, second[r - 1]);
            g.SetCells(3, r, third[r - 1]);
        }
        c.sort(g);
        g.SetRow(1);
        g.setFocus();
        g.Type('c');
        EXPECT_TRUE(g.Cells(c.column, g.Row()).startsWith("c")) << g.Row();
    }
}
