#include "InteractionTestGrid.h"
#include "grid/core/CellGraphic.h"
#include "grid/paint/ControlLook.h"
#include <memory>

namespace {
struct RadioGrid : TestGrid {
    RadioGrid()
    {
        SetOptions(Options() | TGridOption::goEditing);
        SetRowHeights(2, 80);
        QStringList* options = CreateRadio(2, 2, 0, 0);
        *options << "A" << "B" << "C";
        SetCells(2, 2, "A");
        OnRadioClick = [this](QObject*, int c, int r, int i) { clicks << QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(i); };
    }
    // The middle of option Index of the vertical group in (2, 2): each option takes the larger of 16 pixels
    // and a line of the cell's font.
    QPoint OptionCentre(int Index)
    {
        const int pitch = std::max(16, Canvas()->TextHeight("gh"));
        const TRect cell = CellRect(2, 2);
        return {cell.Left + 5, cell.Top + pitch * Index + pitch / 2};
    }
    QStringList clicks;
};
} // namespace

TEST(GridRadioGroups, StepToTheNextOptionAndWrap)
{
    struct Case {
        int index;
        const char* text;
        int next;
        int indexAfter;
    };
    const Case cases[] = {
        {2, "C", 0, 0},     // the last option wraps to the first
        {0, "A", 1, 1},
        {-1, "B", 2, 2},    // chosen by its text
        {-1, "Z", 0, 0},    // a text that is no option starts over
        {-2, "B", 2, -2},   // below -1 the text alone drives it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RadioGrid g;
        ASSERT_TRUE(g.SetRadioIdx(2, 2, c.index));
        g.SetCells(2, 2, c.text);
        EXPECT_EQ(g.ToggleRadioCell(2, 2, false), c.next);
        EXPECT_EQ(g.Cells(2, 2), QStringList({"A", "B", "C"})[c.next]);
        int index = 99;
        ASSERT_TRUE(g.GetRadioIdx(2, 2, index));
        EXPECT_EQ(index, c.indexAfter);
    }
    // A group without options and a cell without a group stay as they are.
    RadioGrid g;
    g.CreateRadio(3, 4, 0, 0);
    g.SetCells(3, 4, "x");
    EXPECT_EQ(g.ToggleRadioCell(3, 4, false), -1);
    EXPECT_EQ(g.ToggleRadioCell(4, 4, false), -1);
    EXPECT_EQ(g.Cells(3, 4), "x");
}

TEST(GridRadioGroups, AddKeepsTheCallersListAndTheQueriesAnswerOnlyForGroups)
{
    auto mine = std::make_unique<QStringList>(QStringList{"on", "off"});
    RadioGrid g;
    g.AddRadio(3, 3, 1, 1, mine.get());
    EXPECT_TRUE(g.IsRadio(3, 3));
    EXPECT_EQ(g.GetRadioStrings(3, 3), mine.get());
    EXPECT_EQ(g.GetCellGraphic(3, 3)->CellAngle(), 2);
    EXPECT_TRUE(g.GetCellGraphic(3, 3)->CellBoolean());   // side by side
    EXPECT_FALSE(g.GetCellGraphic(3, 3)->CellCreated());
    g.RemoveRadio(3, 3);
    EXPECT_FALSE(g.IsRadio(3, 3));
    EXPECT_EQ(mine->size(), 2);   // still the caller's

    // -1 chooses by the text, so the text goes with it.
    ASSERT_TRUE(g.SetRadioIdx(2, 2, -1));
    EXPECT_EQ(g.Cells(2, 2), "");
    g.SetCells(4, 4, "keep");
    int index = 7;
    EXPECT_FALSE(g.SetRadioIdx(4, 4, -1));
    EXPECT_FALSE(g.GetRadioIdx(4, 4, index));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(g.Cells(4, 4), "keep");
    EXPECT_EQ(g.GetRadioStrings(4, 4), nullptr);
    g.RemoveRadio(2, 2);
    EXPECT_EQ(g.GetRadioStrings(2, 2), nullptr);
}

TEST(GridRadioGroups, AClickChoosesTheOptionUnderIt)
{
    RadioGrid g;
    g.FocusCell(1, 5);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(2));
    EXPECT_EQ(g.Cells(2, 2), "A");   // the index chooses, the text stays
    int index = -1;
    g.GetRadioIdx(2, 2, index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(g.Cell(), (TGridCoord{2, 2}));
    // A group that chooses by its text takes the option's text.
    g.SetRadioIdx(2, 2, -1);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(1));
    EXPECT_EQ(g.Cells(2, 2), "B");
    // Below the last option nothing is chosen.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(4));
    EXPECT_EQ(g.Cells(2, 2), "B");
    EXPECT_EQ(g.clicks, (QStringList{"2,2:2", "2,2:1"}));

    // Side by side, each option spans its text and 16 pixels.
    g.GetCellGraphic(2, 2)->SetCellBoolean(true);
    const TRect cell = g.CellRect(2, 2);
    const int x = g.Canvas()->TextWidth("A") + 16 + 3;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + x, cell.Top + 5));
    EXPECT_EQ(g.Cells(2, 2), "B");
    g.GetRadioIdx(2, 2, index);
    EXPECT_EQ(index, 1);
}

TEST(GridRadioGroups, SpaceStepsTheGroupUnlessTheCellIsReadOnly)
{
    RadioGrid g;
    g.FocusCell(2, 2);
    g.Key(Qt::Key_Space);
    g.Key(Qt::Key_Space);
    EXPECT_EQ(g.Cells(2, 2), "C");
    g.OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    g.Key(Qt::Key_Space);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(0));
    EXPECT_EQ(g.Cells(2, 2), "C");
    EXPECT_EQ(g.clicks, (QStringList{"2,2:1", "2,2:2"}));
    // Always active, the group reacts all the same.
    g.ControlLook().SetRadioAlwaysActive(true);
    g.Key(Qt::Key_Space);
    EXPECT_EQ(g.Cells(2, 2), "A");
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(1));
    int index = -1;
    g.GetRadioIdx(2, 2, index);
    EXPECT_EQ(index, 1);
}

TEST(GridRadioGroups, TheReleaseTellsTheChosenOption)
{
    RadioGrid g;
    QStringList ups;
    g.OnRadioMouseUp = [&](QObject*, int c, int r, int i) { ups << QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(i); };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.OptionCentre(2));
    EXPECT_EQ(ups, (QStringList{"2,2:1", "2,2:2"}));
}
