// The overridable steps of the grid, reached through what the user does.
#include "InteractionTestGrid.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridLook.h"
#include <QImage>

TEST(GridHookCalls, AClickOnAnExpandButtonSwitchesTheRowsHeight)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetRowHeights(3, 22);
    g.AddExpand(2, 3, 60);
    QStringList clicks;
    g.OnExpandClick = [&](QObject*, int c, int r, bool expanded) {
        clicks << QStringLiteral("%1,%2,%3").arg(c).arg(r).arg(expanded);
    };
    auto clickButton = [&] {
        const TRect b = g.GetExpandButtonRect(2, 3);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    };
    clickButton();
    EXPECT_EQ(g.RowHeights(3), 60);
    clickButton();
    EXPECT_EQ(g.RowHeights(3), 22);
    // A press beside the button is no click on it.
    const TRect cell = g.CellRect(2, 3);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + 3, cell.Top + 3));
    EXPECT_EQ(g.RowHeights(3), 22);
    EXPECT_EQ(clicks, (QStringList{"2,3,1", "2,3,0"}));
}

TEST(GridHookCalls, EditingOnlyByDoubleClickSwitchesEditingOff)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.MouseActions().SetEditOnDblClickOnly(false);
    EXPECT_TRUE(g.Options().testFlag(TGridOption::goEditing));
    g.MouseActions().SetEditOnDblClickOnly(true);
    EXPECT_FALSE(g.Options().testFlag(TGridOption::goEditing));
}

TEST(GridHookCalls, UsedCellsIsTheBlockOfTheNonEmptyCells)
{
    TestGrid g;
    EXPECT_EQ(g.UsedCells(), (TGridRect{0, 0, 0, 0}));
    g.SetCells(2, 5, "a");
    g.SetCells(4, 1, "b");
    g.SetCells(3, 9, "");
    EXPECT_EQ(g.UsedCells(), (TGridRect{2, 1, 4, 5}));
    g.SetCells(0, 19, "c");
    EXPECT_EQ(g.GetUsedCells(), (TGridRect{0, 1, 4, 19}));
    // Cells kept past a shrunk grid are outside it.
    g.SetRowCount(10);
    EXPECT_EQ(g.UsedCells(), (TGridRect{2, 1, 4, 5}));
    // Columns are counted as shown: a hidden one before the texts moves them left, one holding the only text of its
    // edge takes that edge away.
    g.HideColumn(1);
    EXPECT_EQ(g.UsedCells(), (TGridRect{1, 1, 3, 5}));
    g.HideColumn(4);
    EXPECT_EQ(g.UsedCells(), (TGridRect{1, 5, 1, 5}));
}

TEST(GridHookCalls, PickedColoursAndImagesReachTheGridsEventsWithTheCurrentCell)
{
    TestGrid g;
    g.FocusCell(3, 4);
    QStringList picks;
    g.DoColorSelect(0x0000FF, "clRed");   // unassigned: nothing to call
    g.OnColorSelect = [&](QObject*, int c, int r, TColor color, const QString& text) {
        picks << QStringLiteral("%1,%2:%3 %4").arg(c).arg(r).arg(color, 6, 16, QLatin1Char('0')).arg(text);
    };
    g.OnImageSelect = [&](QObject*, int c, int r, int index) { picks << QStringLiteral("%1,%2:#%3").arg(c).arg(r).arg(index); };
    g.DoColorSelect(0x0000FF, "clRed");
    g.DoImageSelect(7);
    EXPECT_EQ(picks, (QStringList{"3,4:0000ff clRed", "3,4:#7"}));
}

TEST(GridHookCalls, AHeaderShowsItsDropDownButtonOnlyWhereTheGridAllowsIt)
{
    TestGrid g;
    g.SetLook(TGridLook::glOffice2007);
    g.SetHoverFixedCells(THoverFixedCells::hfFixedRows);
    g.ControlLook().SetFixedDropDownButton(true);
    g.OnCanShowFixedDropDown = [](QObject*, int ACol, bool& can) { can = ACol != 2; };
    // The button's black arrow shows in the rightmost 16 pixels of the header under the pointer.
    auto arrowPixels = [&](int ACol) {
        const TRect r = g.CellRect(ACol, 0);
        EXPECT_TRUE(MovePointer(g.viewport(), QPoint(r.Left + 5, r.Top + 5)));
        const QImage img = g.viewport()->grab().toImage();
        int black = 0;
        for (int x = r.Right - 16; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                black += img.pixel(x, y) == qRgb(0, 0, 0);
        return black;
    };
    EXPECT_GT(arrowPixels(1), 0);
    EXPECT_EQ(arrowPixels(2), 0);
}
