// Objects a grid points at and does not own, each destroyed by the program before the grid: the grid forgets it,
// and its next paint, scroll or key reads no freed memory (the sanitizer build says so).
#include "InteractionTestGrid.h"
#include "grid/core/CellGraphic.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/ImageList.h"
#include <QPushButton>
#include <memory>

// An image list freed before the grid: the image-list cells paint nothing, as with no list.
TEST(KeptObjects, AnImageListFreedFirstIsForgotten)
{
    TestGrid grid;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto images = std::make_unique<TCustomImageList>(8, 8);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    images->Add(red);
    grid.SetGridImages(images.get());
    grid.SetCells(1, 1, QStringLiteral("0"));
    grid.CreateCellGraphic(1, 1)->SetDataImage(0, TCellHAlign::haLeft, TCellVAlign::vaTop);
    EXPECT_FALSE(grid.grab().isNull());
    images.reset();
    EXPECT_EQ(grid.GridImages(), nullptr);
    EXPECT_FALSE(grid.grab().isNull()) << "the next paint";
}

// A linked grid closed first: scrolling the other grid moves nothing else.
TEST(KeptObjects, ALinkedGridClosedFirstIsForgotten)
{
    TestGrid grid;
    grid.SetColCount(30);
    grid.SetRowCount(200);
    auto other = std::make_unique<TVxStringGrid>();
    other->SetColCount(30);
    other->SetRowCount(200);
    grid.SyncGrid().SetGrid(other.get());
    grid.SyncGrid().SetScrollVertical(true);
    grid.SyncGrid().SetScrollHorizontal(true);
    grid.SetTopRow(20);
    EXPECT_EQ(other->TopRow(), 20);
    other.reset();
    EXPECT_EQ(grid.SyncGrid().Grid(), nullptr);
    grid.setFocus();
    QTest::keyClick(grid.viewport(), Qt::Key_PageDown);
    QTest::keyClick(grid.viewport(), Qt::Key_Right);
    grid.SetTopRow(40);
    grid.SetLeftCol(5);
    EXPECT_EQ(grid.TopRow(), 40);
}

// A program's control in a cell, freed by the program: the cell forgets it, and the grid's next scroll, paint,
// row move and column hiding place no freed control.
TEST(KeptObjects, ACellsControlFreedFirstIsForgotten)
{
    TestGrid grid;
    grid.SetRowCount(200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto* button = new QPushButton(QStringLiteral("go"));
    auto* kept = new QPushButton(QStringLiteral("kept"));
    grid.SetCellControls(2, 3, button);
    grid.SetCellControls(1, 4, kept);
    ASSERT_EQ(button->parentWidget(), grid.viewport());
    delete button;
    EXPECT_EQ(grid.CellControls(2, 3), nullptr);
    grid.setFocus();
    QTest::keyClick(grid.viewport(), Qt::Key_PageDown);
    QTest::keyClick(grid.viewport(), Qt::Key_PageUp);
    EXPECT_FALSE(grid.grab().isNull()) << "the next paint";
    grid.MoveRow(3, 6);
    grid.HideColumn(2);
    grid.UnHideColumn(2);
    grid.SetTopRow(50);
    grid.SetTopRow(1);
    EXPECT_TRUE(kept->isVisible()) << "the other cell's control still follows its cell";
}
