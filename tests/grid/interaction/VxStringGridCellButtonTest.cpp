// Cell buttons and always-visible spin buttons, pressed and released through the viewport as a user's mouse is.
#include "InteractionTestGrid.h"
#include "grid/core/CellGraphic.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/paint/ControlLook.h"
#include <QMouseEvent>

namespace {

struct ButtonGrid : TestGrid {
    static constexpr int kCol = 3, kRow = 2;
    explicit ButtonGrid(TCellHAlign align)
    {
        SetOptions(Options() | TGridOption::goEditing);
        SetColWidths(kCol, 120);
        CreateCellGraphic(kCol, kRow)->SetButton(40, 16, "Go", align, TCellVAlign::vaTop);
        // The painter leaves the button's place behind; a user sees the grid before pressing it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        viewport()->repaint();
        OnButtonClick = [this](QObject*, int, int) { ++clicks; };
    }
    QPoint Inside(const TRect& r) const { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    int clicks = 0;
};

}   // namespace

// Only a press and a release both on the button click it; a press beside it is an ordinary press on the cell.
TEST(GridCellButton, ClickNeedsPressAndReleaseOnTheButton)
{
    struct Case { const char* name; bool pressOnButton, releaseOnButton; int clicks; };
    const Case cases[] = {{"on the button", true, true, 1},
                          {"released beside it", true, false, 0},
                          {"pressed beside it", false, true, 0},
                          {"beside it", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonGrid g(TCellHAlign::haRight);
        const TRect cell = g.CellRect(ButtonGrid::kCol, ButtonGrid::kRow);
        const QPoint on = g.Inside(g.GetCellGraphicRect(ButtonGrid::kCol, ButtonGrid::kRow));
        const QPoint beside(cell.Left + 10, on.y());
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, c.pressOnButton ? on : beside);
        EXPECT_EQ(g.GetCellGraphic(ButtonGrid::kCol, ButtonGrid::kRow)->CellBoolean(), c.pressOnButton)
            << "the button is drawn pushed only when the press is on it";
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, c.releaseOnButton ? on : beside);
        EXPECT_EQ(g.clicks, c.clicks);
        EXPECT_FALSE(g.GetCellGraphic(ButtonGrid::kCol, ButtonGrid::kRow)->CellBoolean());
        EXPECT_EQ(g.Cell(), (TGridCoord{ButtonGrid::kCol, ButtonGrid::kRow}));
    }
}

// A press on the upper or lower half of an always-visible spin button opens the editor one step on.
TEST(GridCellButton, AlwaysVisibleSpinHalvesStepTheValue)
{
    struct Case { const char* name; int dx; int dy; int value; };
    // dx from the cell's right edge, dy from its top; the rows are 24 pixels high.
    const Case cases[] = {{"upper half", -6, 4, 6}, {"lower half", -6, 20, 4}, {"beside the buttons", -40, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.MouseActions().SetDirectEdit(true);
        g.ControlLook().SetSpinButtonsAlwaysVisible(true);
        g.SetDefaultEditor(TEditorType::edSpinEdit);
        g.SetRowHeights(2, 24);
        g.SetCells(2, 2, "5");
        const TRect cell = g.CellRect(2, 2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Right + c.dx, cell.Top + c.dy));
        ASSERT_TRUE(g.SpinEdit()->isVisible());
        EXPECT_EQ(g.SpinEdit()->Value(), c.value);
    }
}

// A press on a spin half that opens no editor (no direct editing) arms no step for a later opening elsewhere.
TEST(GridCellButton, SpinPressThatOpensNoEditorStepsNothingLater)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.ControlLook().SetSpinButtonsAlwaysVisible(true);
    g.SetDefaultEditor(TEditorType::edSpinEdit);
    g.SetRowHeights(2, 24);
    g.SetCells(2, 2, "5");
    g.SetCells(2, 3, "7");
    const TRect cell = g.CellRect(2, 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Right - 6, cell.Top + 4));
    ASSERT_EQ(g.Cell(), (TGridCoord{2, 2}));
    ASSERT_FALSE(g.EditorShown());
    g.Key(Qt::Key_Down);
    g.Key(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.SpinEdit()->isVisible(); }, 5000));
    EXPECT_EQ(g.SpinEdit()->Value(), 7);
    QTest::keyClick(g.SpinEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.SpinEdit()->isVisible(); }, 5000));
    EXPECT_EQ(g.Cells(2, 3), "7");
}
