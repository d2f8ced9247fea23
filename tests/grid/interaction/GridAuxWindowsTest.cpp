/*
 * Checks the grid's hint window and its slim scroll bar through real widgets, so a QApplication
 * must exist before the tests run. The hint tests go from the pure placement rule to a shown
 * window's geometry, then to the switch that replaces tool tips across the application. The scroll
 * bar tests share one small grid type and compare the thumb with the grid's top row in both
 * directions: the grid moves the thumb, and mouse input on the bar moves the grid.
 */
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridText.h"
#include "grid/interaction/GridAuxWindows.h"
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

// Lets gtest print both rectangles of a failed comparison, and serves the explicit `<< c.In`
// below.
static std::ostream& operator<<(std::ostream& os, const TRect& r)
{
    return os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}

TEST(GridHintWindow, HintsStayInsideTheMonitor)
{
    const QRect monitor(0, 0, 800, 600);
    struct Case {
        // A hint that sticks out is shifted, not shrunk: 700..900 becomes 598..798, still 200
        // wide.
        TRect In, Out;
    } cases[] = {
        {{100, 100, 300, 120}, {100, 100, 300, 120}},
        {{700, 100, 900, 120}, {598, 100, 798, 120}},   // ends 2 pixels before the right edge
        {{100, 590, 300, 610}, {100, 578, 300, 598}},
        {{790, 595, 990, 615}, {598, 578, 798, 598}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitHintRect(c.In, monitor), c.Out) << c.In;
}

TEST(GridHintWindow, SizedByItsTextAndMovedInOnScreen)
{
    THTMLHintWindow hint;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The one-pixel rectangle gives only the position; the size comes from the text.
    hint.ActivateHint(TRect{10, 10, 11, 11}, "<b>bold</b> and plain");
    const TRect text = hint.CalcHintRect(1008, "<b>bold</b> and plain");
    ASSERT_GT(text.Width(), 0);
    EXPECT_EQ(hint.geometry(), QRect(10, 10, text.Width() + 16, text.Height() + 4));
    hint.ActivateHint(TRect{screen.right() - 5, 10, screen.right(), 11}, "a rather long hint text");
    // QRect::right() is the last pixel inside, so both sides add 1 to compare exclusive edges.
    EXPECT_EQ(hint.geometry().right() + 1, screen.right() + 1 - 2);
}

TEST(GridHintWindow, AnEscapedWideHintIsOneLineOfPlainText)
{
    THTMLHintWindow hint;
    const QString wide = EncodeWideCellText(QStringLiteral("Ωmega <b>not bold</b>"));
    ASSERT_EQ(ClassifyCellText(wide, true), TCellTextKind::ctkWide);
    hint.ActivateHint(TRect{10, 10, 11, 11}, wide);
    const QFontMetrics fm(hint.font());
    // The width is measured with the tags as literal characters; if they were read as markup, the
    // window would come out narrower.
    EXPECT_EQ(hint.width(), fm.horizontalAdvance(QStringLiteral("Ωmega <b>not bold</b>")) + 8);
    EXPECT_EQ(hint.height(), fm.height() + 4);
}

namespace {

struct ScrollGrid : TVxStringGrid {
    explicit ScrollGrid(int rows)
    {
        SetColCount(3);
        SetRowCount(rows);
        resize(300, 230);   // room for ten rows of 22 pixels
        show();
    }
};

} // namespace

TEST(GridScrollControl, ThumbFollowsTheTopRowAndIsNeverShorterThan20)
{
    ScrollGrid g(1001);
    TScrollControl bar(&g, 0);
    bar.setGeometry(0, 0, 4, 222);
    const TScrollThumb top = bar.Thumb();
    ASSERT_TRUE(top.Shown);
    EXPECT_EQ(top.Pos, 22);   // below the fixed row
    // About 10 of 1000 scrolling rows are in view, so a proportional thumb on the 200 pixel track
    // would be 2 pixels long; the minimum applies.
    EXPECT_EQ(top.Size, 20);
    // The last full page, the furthest the grid scrolls without leaving blank space.
    g.SetTopRow(g.RowCount() - g.VisibleRowCount());
    const TScrollThumb bottom = bar.Thumb();
    EXPECT_LE(bottom.Pos + bottom.Size, 222);
    EXPECT_GT(bottom.Pos, 180);
}

TEST(GridScrollControl, NoThumbWhenEveryRowFits)
{
    ScrollGrid g(4);
    TScrollControl bar(&g, 0);
    bar.setGeometry(0, 0, 4, 222);
    EXPECT_FALSE(bar.Thumb().Shown);
}

TEST(GridScrollControl, PressesBesideTheThumbPageAndDraggingItScrolls)
{
    ScrollGrid g(101);
    TScrollControl bar(&g, 0);
    bar.setGeometry(0, 0, 4, 222);
    bar.show();
    const int page = g.VisibleRowCount();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(2, 200));
    EXPECT_EQ(g.TopRow(), 1 + page);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(2, 1));
    EXPECT_EQ(g.TopRow(), 1);
    const TScrollThumb t = bar.Thumb();
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(2, t.Pos + 2));
    QTest::mouseMove(&bar, QPoint(2, t.Pos + 2 + 40));
    // The track is 222 - 22 = 200 pixels for 101 rows: 40 pixels give 20.2, rounded to 20, so the
    // top row goes from 1 to 21.
    EXPECT_EQ(g.TopRow(), 1 + int(std::lround(40.0 / (222 - 22) * 101)));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(2, t.Pos + 42));
}

TEST(GridHintWindow, UseHTMLHintsSetsTheHintWindowOfEveryControl)
{
    QWidget form;
    form.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("Save"), &form);
    button->setToolTip(QStringLiteral("<B>Save</B> the table"));
    auto* g = new TVxStringGrid(&form);
    // Starts at y 50 to leave the button above it uncovered.
    g->setGeometry(0, 50, 300, 150);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Sends the tool tip event directly, so the test needs neither a real pointer nor Qt's hover
    // delay.
    const auto hover = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &help);
    };

    g->SetUseHTMLHints(true);
    EXPECT_TRUE(g->UseHTMLHints());
    hover();
    THTMLHintWindow* hint = ApplicationHTMLHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Hint(), button->toolTip());
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(hint->isVisible()) << "a click ends the hint";

    g->SetUseHTMLHints(false);
    // The window may go some time after the switch, so this polls for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return ApplicationHTMLHintWindow() == nullptr; }, 5000));
    hover();
    EXPECT_EQ(ApplicationHTMLHintWindow(), nullptr);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(QToolTip::text(), button->toolTip()) << "Qt's own tool tip";
    // The tool tip is shared by the whole application and would otherwise stay up for later tests.
    QToolTip::hideText();
}
