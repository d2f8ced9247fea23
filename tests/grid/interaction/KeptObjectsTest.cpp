// Objects a grid points at and does not own, each destroyed by the program before the grid: the grid forgets it,
// and its next paint, scroll or key reads no freed memory (the sanitizer build says so).
#include "grid/core/VxStringGrid.h"
#include "grid/core/CellGraphic.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/ImageList.h"
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ShownGrid {
    TVxStringGrid grid;
    ShownGrid()
    {
        grid.SetColCount(30);
        grid.SetRowCount(200);
        grid.resize(400, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

}   // namespace

// An image list freed before the grid: the image-list cells paint nothing, as with no list.
TEST(KeptObjects, AnImageListFreedFirstIsForgotten)
{
    ShownGrid f;
    auto images = std::make_unique<TCustomImageList>(8, 8);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    images->Add(red);
    f.grid.SetGridImages(images.get());
    f.grid.SetCells(1, 1, QStringLiteral("0"));
    f.grid.CreateCellGraphic(1, 1)->SetDataImage(0, TCellHAlign::haLeft, TCellVAlign::vaTop);
    EXPECT_FALSE(f.grid.grab().isNull());
    images.reset();
    EXPECT_EQ(f.grid.GridImages(), nullptr);
    EXPECT_FALSE(f.grid.grab().isNull()) << "the next paint";
}

// A linked grid closed first: scrolling the other grid moves nothing else.
TEST(KeptObjects, ALinkedGridClosedFirstIsForgotten)
{
    ShownGrid f;
    auto other = std::make_unique<TVxStringGrid>();
    other->SetColCount(30);
    other->SetRowCount(200);
    f.grid.SyncGrid().SetGrid(other.get());
    f.grid.SyncGrid().SetScrollVertical(true);
    f.grid.SyncGrid().SetScrollHorizontal(true);
    f.grid.SetTopRow(20);
    EXPECT_EQ(other->TopRow(), 20);
    other.reset();
    EXPECT_EQ(f.grid.SyncGrid().Grid(), nullptr);
    f.grid.setFocus();
    QTest::keyClick(&f.grid, Qt::Key_PageDown);
    QTest::keyClick(&f.grid, Qt::Key_Right);
    f.grid.SetTopRow(40);
    f.grid.SetLeftCol(5);
    EXPECT_EQ(f.grid.TopRow(), 40);
}
