#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/core/VxStringGrid.h"
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include "support/PaintedRegion.h"
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Painted {
    int Column;
    TRect Rect;
};

// Four columns of 30, 40, 50 and 60 pixels, the first fixed, the footer shown; the panel 300 pixels wide.
void ShowFooter(TVxStringGrid& g, std::vector<Painted>& painted)
{
    g.SetColCount(4);
    g.SetRowCount(4);
    const int widths[] = {30, 40, 50, 60};
    for (int c = 0; c < 4; ++c)
        g.SetColWidths(c, widths[c]);
    g.OnFooterPaint = [&painted](QObject*, int AColumn, TCanvas*, const TRect& R) { painted.push_back({AColumn, R}); };
    g.FloatingFooter().SetVisible(true);
    g.FooterPanel()->resize(300, g.FooterPanel()->height());
}
} // namespace

TEST(FloatingFooterPanel, ShownUnderTheCellsWhileTheFooterIsVisible)
{
    TVxStringGrid g;
    g.SetRowCount(5);
    int created = 0;
    g.OnCreatedFloatingFooter = [&created](QObject*) { ++created; };
    EXPECT_EQ(g.FooterPanel(), nullptr);
    g.FloatingFooter().SetVisible(true);
    ASSERT_NE(g.FooterPanel(), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(g.FooterPanel()->isVisibleTo(&g));
    EXPECT_EQ(g.FooterPanel()->height(), g.DefaultRowHeight() - 1);
    EXPECT_EQ(g.FixedFooters(), 1);

    // The style changes what the panel shows, not the grid's footer rows.
    g.FloatingFooter().SetFooterStyle(TFooterStyle::fsColumnPreview);
    EXPECT_EQ(g.FixedFooters(), 1);
    g.FloatingFooter().SetHeight(31);
    EXPECT_EQ(g.FooterPanel()->height(), 30);
    g.SetDefaultRowHeight(26);   // the rows' height is the footer's again
    EXPECT_EQ(g.FloatingFooter().Height(), 26);
    EXPECT_EQ(g.FooterPanel()->height(), 25);

    g.FloatingFooter().SetVisible(false);
    EXPECT_FALSE(g.FooterPanel()->isVisibleTo(&g));
    EXPECT_EQ(g.FixedFooters(), 0);
    g.FloatingFooter().SetVisible(true);
    EXPECT_EQ(created, 1);
}

TEST(FloatingFooterPanel, LastRowPaintsEachScrolledColumnWhereItStands)
{
    TVxStringGrid g;
    std::vector<Painted> painted;
    ShowFooter(g, painted);
    g.SetColor(0x00FF00);
    const QImage image = g.FooterPanel()->grab().toImage();
    ASSERT_EQ(painted.size(), 3u);   // the fixed column is drawn by the grid, the others by the event
    const int lefts[] = {30, 70, 120};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(painted[std::size_t(i)].Column, i + 1);
        EXPECT_EQ(painted[std::size_t(i)].Rect.Left, lefts[i]);
    }
    EXPECT_EQ(painted[2].Rect.Right, 180);
    EXPECT_EQ(image.pixelColor(250, 5), ToQColor(0x00FF00));   // past the columns: the grid's colour

    struct Hit { int x, column; };
    for (const Hit& h : {Hit{0, 0}, Hit{29, 0}, Hit{30, 1}, Hit{179, 3}, Hit{180, -1}})
        EXPECT_EQ(g.FooterPanel()->ColumnAt(h.x), h.column) << h.x;

    int clicks = 0;
    g.OnClick = [&clicks](QObject*) { ++clicks; };
    QTest::mouseClick(g.FooterPanel(), Qt::LeftButton, {}, QPoint(80, 3));
    EXPECT_EQ(clicks, 1);
}

// A click on the footer reports the footer row's cell under the pointer, the grid scrolled or not; past the last
// column there is no cell to report.
TEST(FloatingFooterPanel, AClickReportsTheFooterCellUnderThePointer)
{
    TVxStringGrid g;
    std::vector<Painted> painted;
    ShowFooter(g, painted);
    std::vector<std::pair<int, int>> cells;
    int clicks = 0;
    g.OnClick = [&clicks](QObject*) { ++clicks; };
    g.OnClickCell = [&cells](QObject*, int ARow, int ACol) { cells.push_back({ARow, ACol}); };
    QTest::mouseClick(g.FooterPanel(), Qt::LeftButton, {}, QPoint(50, 3));
    QTest::mouseClick(g.FooterPanel(), Qt::LeftButton, {}, QPoint(250, 3));   // past the last column
    g.resize(120, 200);   // too narrow for every column: it scrolls
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.SetLeftCol(2);
    ASSERT_EQ(g.LeftCol(), 2);
    QTest::mouseClick(g.FooterPanel(), Qt::LeftButton, {}, QPoint(50, 3));   // the second scrolled column
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
    EXPECT_EQ(clicks, 3);
}

TEST(FloatingFooterPanel, CustomPaintGetsTheWholePanel)
{
    TVxStringGrid g;
    std::vector<Painted> painted;
    ShowFooter(g, painted);
    g.FloatingFooter().SetFooterStyle(TFooterStyle::fsCustomPaint);
    g.FloatingFooter().SetColumn(2);
    g.FooterPanel()->grab();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].Column, 2);
    EXPECT_EQ(painted[0].Rect, (TRect{0, 0, g.FooterPanel()->width(), g.FooterPanel()->height()}));
}

// The pointer resting over a footer column asks the program for the hint of that column's footer cell; the hint
// shows only while the footer's ShowHint is on.
TEST(FloatingFooterPanel, ThePointerRestingOnAColumnAsksItsHint)
{
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        TVxStringGrid g;
        std::vector<Painted> painted;
        ShowFooter(g, painted);
        g.resize(320, 200);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.FloatingFooter().SetShowHint(show);
        std::vector<std::pair<int, int>> asked;
        g.OnGridHint = [&](QObject*, int ARow, int ACol, QString& Hint) {
            asked.push_back({ARow, ACol});
            Hint = QStringLiteral("sum of %1").arg(ACol);
        };
        QWidget* panel = g.FooterPanel();
        const QPoint at(100, 3);   // the third column
        QHelpEvent rest(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &rest);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 2}}));
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == "sum of 2", show);
        QToolTip::hideText();
    }
}

namespace {
QRgb PanelPixel(TVxStringGrid& g, int x, int y) { return g.FooterPanel()->grab().toImage().pixel(x, y); }
} // namespace

// The program's colours reach the painted footer: the line along its top in BorderColor, and the colour
// OnGetCellColor gives a scrolled column's footer cell.
TEST(FloatingFooterPanel, TheProgramsColoursReachThePaintedFooter)
{
    TVxStringGrid g;
    std::vector<Painted> painted;
    ShowFooter(g, painted);
    g.OnFooterPaint = nullptr;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QRgb lime = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
    const int y = 1;   // below the top line, where the fixed look's shading starts from the cell's colour
    EXPECT_NE(PanelPixel(g, 10, 0), red);
    g.FloatingFooter().SetBorderColor(0x0000FF);
    EXPECT_EQ(PanelPixel(g, 10, 0), red);
    EXPECT_EQ(PanelPixel(g, 150, 0), red);

    EXPECT_NE(PanelPixel(g, 95, y), lime);
    std::vector<std::pair<int, int>> asked;
    g.OnGetCellColor = [&](QObject*, int ARow, int ACol, TGridDrawState, TBrush* ABrush, TFont*) {
        if (ARow != g.RowCount() - 1)
            return;
        asked.push_back({ARow, ACol});
        if (ACol == 2)
            ABrush->SetColor(0x00FF00);
    };
    EXPECT_EQ(PanelPixel(g, 95, y), lime) << "column 2, from x 71";
    EXPECT_NE(PanelPixel(g, 50, y), lime) << "column 1 keeps its colour";
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair<int, int>{3, 2}), asked.end());

    // A preview fills the columns' width with the footer's colour, the rest with the grid's.
    g.FloatingFooter().SetFooterStyle(TFooterStyle::fsCustomPreview);
    g.FloatingFooter().SetColor(0x00FF00);
    g.SetColor(0xFF0000);
    const int mid = g.FooterPanel()->height() / 2;
    EXPECT_EQ(PanelPixel(g, 150, mid), lime);
    EXPECT_EQ(PanelPixel(g, 250, mid), qRgb(0, 0, 255));
}

// A preview footer shows the current row: the cell of its column, or its template filled from the row; a Down key
// repaints it with the next row. Rows 1 and 2 hold the same text in column 1 and differ in column 3.
TEST(FloatingFooterPanel, APreviewFollowsTheCurrentRow)
{
    struct Case {
        const char* name;
        TFooterStyle style;
        int column;
        QString text;
        bool changes;
    };
    const Case cases[] = {
        {"column 1", TFooterStyle::fsColumnPreview, 1, {}, false},
        {"column 3", TFooterStyle::fsColumnPreview, 3, {}, true},
        {"a template of column 1", TFooterStyle::fsCustomPreview, 0, "ID <#1>", false},
        {"a template of column 3", TFooterStyle::fsCustomPreview, 0, "ID <#3> costs", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVxStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(5);
        g.SetCells(1, 1, "same");
        g.SetCells(1, 2, "same");
        g.SetCells(3, 1, "one");
        g.SetCells(3, 2, "WWWWWW");
        g.FloatingFooter().SetFooterStyle(c.style);
        g.FloatingFooter().SetColumn(c.column);
        g.FloatingFooter().SetCustomTemplate(c.text);
        g.FloatingFooter().SetVisible(true);
        g.resize(300, 200);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.SetRow(1);
        QApplication::processEvents();
        const QImage before = g.FooterPanel()->grab().toImage();
        PaintedRegion repaints;
        g.FooterPanel()->installEventFilter(&repaints);
        QTest::keyClick(g.viewport(), Qt::Key_Down);
        ASSERT_EQ(g.Row(), 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return repaints.paints > 0; }, 2000));
        EXPECT_EQ(g.FooterPanel()->grab().toImage() != before, c.changes);
    }
}
