// The grid's PictureContainer serves mini-HTML's <IMG src="name"> wherever the grid renders mini-HTML: the
// painted cell, its measure for sizing and the pointer's hit test; a container destroyed is forgotten.
#include "grid/core/VxStringGrid.h"
#include "support/SolidPicture.h"
#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int PictureWidth = 30;
constexpr int PictureHeight = 40;

void AddPicture(TPictureContainer& Container, const QString& Name, QColor Color)
{
    AddSolidPicture(Container, Name, Color, QSize(PictureWidth, PictureHeight));
}

// Grabbing renders the viewport anew, so a change to the grid needs no wait for a repaint. One
// pixel of pure red anywhere in the cell is enough, which leaves the picture's exact place open.
bool ShowsRed(TVxStringGrid& Grid, int Col, int Row)
{
    const QImage shown = Grid.viewport()->grab().toImage();
    // Clipped to the grabbed image, as a cell may reach past the viewport and pixel() needs
    // coordinates inside.
    const QRect cell = Grid.CellRect(Col, Row).toQRect() & shown.rect();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (QColor(shown.pixel(x, y)) == QColor(Qt::red))
                return true;
    return false;
}

struct PictureGrid {
    TVxStringGrid grid;
    PictureGrid()
    {
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetColWidths(1, 120);
        grid.resize(400, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

} // namespace

TEST(PictureContainerPaint, ACellShowsAndMeasuresTheContainersPicture)
{
    PictureGrid t;
    // On the heap so that the test can destroy it while the grid still refers to it; the grid does
    // not own it.
    auto* container = new TPictureContainer;
    AddPicture(*container, "Logo", Qt::red);
    // Spelled "logo" where the container has "Logo": the name must be found whatever its case.
    t.grid.SetCells(1, 1, "<IMG src=\"logo\">");
    EXPECT_FALSE(ShowsRed(t.grid, 1, 1)) << "no container, no picture";

    t.grid.SetPictureContainer(container);
    EXPECT_EQ(t.grid.PictureContainer(), container);
    EXPECT_TRUE(ShowsRed(t.grid, 1, 1));
    t.grid.AutoSizeRow(1, 0);
    EXPECT_GE(t.grid.RowHeights(1), PictureHeight);

    delete container;
    EXPECT_EQ(t.grid.PictureContainer(), nullptr);
    EXPECT_FALSE(ShowsRed(t.grid, 1, 1));
}

// A link made of a container's picture is clicked where the picture stands.
TEST(PictureContainerPaint, AClickOnAPictureLinkFollowsIt)
{
    PictureGrid t;
    TPictureContainer container;
    AddPicture(container, "go", Qt::red);
    t.grid.SetPictureContainer(&container);
    // 48 pixels, so that the 40 pixel high picture fits with room to spare.
    t.grid.SetRowHeights(1, PictureHeight + 8);
    t.grid.SetCells(1, 1, "<A href=\"target\"><IMG src=\"go\"></A>");
    QStringList followed;
    t.grid.OnAnchorClick = [&](QObject*, int, int, const QString& Anchor, bool& AutoHandle) {
        followed.append(Anchor);
        AutoHandle = false;   // no browser for the test
    };
    ASSERT_TRUE(ShowsRed(t.grid, 1, 1));
    const QRect cell = t.grid.CellRect(1, 1).toQRect();
    // 8 pixels in and 20 down from the cell's corner: inside the 30 x 40 picture even if it is
    // drawn a few pixels off that corner.
    QTest::mouseClick(t.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 8, cell.top() + PictureHeight / 2));
    EXPECT_EQ(followed, QStringList{"target"});
    // The container is declared after the grid and so destroyed before it; detaching it first
    // leaves the grid no reference to it.
    t.grid.SetPictureContainer(nullptr);
}
