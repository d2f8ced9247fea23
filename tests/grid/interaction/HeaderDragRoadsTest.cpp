// A user resizes columns and rows by dragging a header border with the mouse, and moves a column by dragging its
// header: what the grid does when the border or header is let go (the other columns or rows follow, the program
// is told and may correct, a column definition's bounds hold, the definitions move along) is reached by that drag,
// and by the double click that sizes a column to its content.
#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/GridEdit.h"
#include "support/PaintedRegion.h"
#include <QApplication>
#include <QLineEdit>
#include "grid/foundation/GridOptionGroups.h"
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A shown grid of 6 columns of 64 pixels and 8 rows, one fixed of each, whose borders the mouse drags.
template <class Grid>
struct SizingWindow {
    QWidget window;
    Grid& g = *new Grid(&window);
    SizingWindow()
    {
        g.SetColCount(6);
        g.SetRowCount(8);
        g.SetOptions(g.Options() | TGridOption::goColSizing | TGridOption::goRowSizing);
        g.setFrameShape(QFrame::NoFrame);
        window.resize(700, 400);
        g.resize(700, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void Drag(QPoint From, QPoint To)
    {
        QWidget* view = g.viewport();
        QTest::mouseMove(view, From);
        QTest::mousePress(view, Qt::LeftButton, {}, From);
        QTest::mouseMove(view, To);
        QTest::mouseRelease(view, Qt::LeftButton, {}, To);
    }
    // The header of display column From dropped on column To.
    void DragHeader(int From, int To)
    {
        const auto at = [this](int c) { return QPoint(g.CellRect(c, 0).Left + 20, 5); };
        QWidget* view = g.viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, at(From));
        QTest::mouseMove(view, at(From + (To > From ? 1 : -1)));
        QTest::mouseMove(view, at(To));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(To));
    }
    // The right border of column c (display index) in the header row, moved by dx.
    void DragColumnBorder(int c, int dx)
    {
        const QPoint border(g.CellRect(c, 0).Right, 5);
        Drag(border, border + QPoint(dx, 0));
    }
    void DragRowBorder(int r, int dy)
    {
        const QPoint border(5, g.CellRect(0, r).Bottom);
        Drag(border, border + QPoint(0, dy));
    }
};

} // namespace

TEST(BorderSizingRoads, ADraggedColumnKeepsItsDefinitionsBounds)
{
    struct Case {
        const char* name;
        int hidden;      // real column hidden first, -1 for none
        int dragged;     // display column whose border is dragged
        int defined;     // the real column whose definition bounds it
        int dx, width;
    };
    const Case cases[] = {
        {"wider than MaxSize", -1, 2, 2, 47, 70},
        {"narrower than MinSize", -1, 3, 3, -40, 40},
        {"within the bounds", -1, 2, 2, 4, 68},
        {"a hidden column before it: the real column's definition", 1, 2, 3, -40, 40},
        {"a fixed column sized with SizeFixedCol", -1, 0, 0, 47, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizingWindow<TVxColumnGrid> w;
        w.g.Columns().Items(2)->SetMaxSize(70);
        w.g.Columns().Items(3)->SetMinSize(40);
        w.g.Columns().Items(0)->SetMaxSize(70);
        w.g.MouseActions().SetSizeFixedCol(true);
        if (c.hidden >= 0)
            w.g.HideColumn(c.hidden);
        std::vector<int> ended;
        w.g.OnEndColumnSize = [&](QObject*, int ACol) { ended.push_back(ACol); };
        w.DragColumnBorder(c.dragged, c.dx);
        EXPECT_EQ(w.g.ColWidths(c.dragged), c.width);
        EXPECT_EQ(w.g.Columns().Items(c.defined)->Width(), c.width);
        EXPECT_EQ(ended, std::vector<int>{c.dragged});
    }
}

TEST(BorderSizingRoads, AllColumnSizeScalesTheOthersAndTheProgramMayCorrect)
{
    SizingWindow<TVxStringGrid> w;
    TVxStringGrid& g = w.g;
    for (int c = 1; c < 6; ++c)
        g.SetColWidths(c, 40 * c);
    std::vector<int> ended;
    g.OnEndColumnSize = [&](QObject*, int ACol) { ended.push_back(ACol); };
    g.MouseActions().SetAllColumnSize(true);
    w.DragColumnBorder(2, 40);   // 80 to 120
    EXPECT_EQ(g.ColWidths(2), 120);
    EXPECT_EQ(g.ColWidths(1), 60);
    EXPECT_EQ(g.ColWidths(3), 180);
    EXPECT_EQ(g.ColWidths(4), 240);
    EXPECT_EQ(g.ColWidths(0), 64) << "the fixed column keeps its width";
    EXPECT_EQ(ended, std::vector<int>{2});

    g.MouseActions().SetAllColumnSize(false);
    std::vector<int> asked;
    g.OnUpdateColumnSize = [&](QObject*, int ACol, int& AWidth) {
        asked.push_back(AWidth);
        if (ACol == 1)
            AWidth = 60;
    };
    w.DragColumnBorder(1, 30);   // the user's 90 becomes the program's 60
    EXPECT_EQ(g.ColWidths(1), 60);
    EXPECT_EQ(asked, std::vector<int>{90});
    EXPECT_EQ(ended, (std::vector<int>{2, 1})) << "the correction ends no second time";

    w.DragColumnBorder(3, 0);
    EXPECT_EQ(ended, (std::vector<int>{2, 1})) << "a border let go where it was taken sized nothing";
}

TEST(BorderSizingRoads, AllRowSizeScalesTheOtherRows)
{
    SizingWindow<TVxStringGrid> w;
    TVxStringGrid& g = w.g;
    const int h = g.RowHeights(3);
    std::vector<int> ended;
    std::vector<std::pair<int, int>> sizing;
    g.OnEndRowSize = [&](QObject*, int ARow) { ended.push_back(ARow); };
    g.OnRowSizing = [&](QObject*, int ARow, int Size) { sizing.push_back({ARow, Size}); };
    g.MouseActions().SetAllRowSize(true);
    w.DragRowBorder(3, h);   // twice as high
    ASSERT_FALSE(sizing.empty());
    EXPECT_EQ(sizing.back(), (std::pair<int, int>{3, 2 * h})) << "told while the border moves";
    EXPECT_EQ(g.RowHeights(3), 2 * h);
    EXPECT_EQ(g.RowHeights(4), 2 * h);
    EXPECT_EQ(g.RowHeights(7), 2 * h);
    EXPECT_EQ(g.RowHeights(0), g.FixedRowHeight()) << "the fixed row keeps its height";
    EXPECT_EQ(ended, std::vector<int>{3});

    g.MouseActions().SetAllRowSize(false);
    w.DragRowBorder(5, -h / 2);
    EXPECT_EQ(g.RowHeights(5), 2 * h - h / 2);
    EXPECT_EQ(g.RowHeights(6), 2 * h);
    EXPECT_EQ(ended, (std::vector<int>{3, 5}));
}

namespace {
// Where a control placed in cell (c, r) stands: over the cell and its grid lines.
QRect ControlPlace(const TVxStringGrid& g, int c, int r)
{
    const TRect R = g.CellRect(c, r);
    return QRect(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1);
}
} // namespace

// Column 2 widened by 30 pixels with the mouse: a control in column 4 and the floating footer follow the cells;
// with Stretch on, the stretched last column gives the 30 pixels back. (The press on the header ends an edit, so
// an open editor follows a width only the program sets.)
TEST(BorderSizingRoads, ADraggedColumnBorderTakesAlongWhatStandsOnTheCells)
{
    SizingWindow<TVxStringGrid> w;
    TVxStringGrid& g = w.g;
    g.FloatingFooter().SetVisible(true);
    auto* control = new QLineEdit;
    g.SetCellControls(4, 3, control);
    QApplication::processEvents();
    PaintedRegion footer;
    g.FooterPanel()->installEventFilter(&footer);

    w.DragColumnBorder(2, 30);
    ASSERT_EQ(g.ColWidths(2), 94);
    EXPECT_EQ(control->geometry(), ControlPlace(g, 4, 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return footer.paints > 0; }, 2000)) << "the footer's columns moved";

    g.ColumnSize().SetStretch(true);
    const int last = g.ColWidths(5);
    w.DragColumnBorder(2, 30);
    ASSERT_EQ(g.ColWidths(2), 124);
    EXPECT_EQ(g.ColWidths(5), last - 30);

    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetCol(3);
    g.SetRow(2);
    QTest::keyClick(g.viewport(), Qt::Key_F2);
    ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->isVisible());
    const int editorLeft = g.InplaceEditor()->x();
    g.SetColWidths(2, 94);
    EXPECT_EQ(g.InplaceEditor()->x(), editorLeft - 30);
}

// A row border dragged down moves the control of a row below it.
TEST(BorderSizingRoads, ADraggedRowBorderMovesTheControlsBelow)
{
    SizingWindow<TVxStringGrid> w;
    TVxStringGrid& g = w.g;
    auto* control = new QLineEdit;
    g.SetCellControls(2, 5, control);
    const int top = control->y();
    w.DragRowBorder(3, 15);
    EXPECT_EQ(control->y(), top + 15);
    EXPECT_EQ(control->geometry(), ControlPlace(g, 2, 5));
}

// A double click on a header border sizes the column before it to its content, within its definition's
// automatic bounds, and ends the sizing once.
TEST(BorderSizingRoads, DoubleClickSizesToTheContentWithinTheAutomaticBounds)
{
    SizingWindow<TVxColumnGrid> w;
    TVxColumnGrid& g = w.g;
    g.MouseActions().SetAutoSizeColOnDblClick(true);
    g.Columns().Items(2)->SetAutoMaxSize(90);
    g.SetCells(2, 3, "a text far wider than ninety pixels in any font");
    g.SetCells(3, 3, "a text far wider than ninety pixels in any font");
    std::vector<int> ended;
    g.OnEndColumnSize = [&](QObject*, int ACol) { ended.push_back(ACol); };
    for (int c : {2, 3})
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, QPoint(g.CellRect(c, 0).Right - 2, 5));
    EXPECT_EQ(g.ColWidths(2), 90);
    EXPECT_GT(g.ColWidths(3), 90) << "no bound of its own";
    EXPECT_EQ(ended, (std::vector<int>{2, 3}));
}

// A column dragged by its header takes its definition along; the program hears of the move in real columns, the
// hidden one counted, and in the toolkit's shown ones.
TEST(HeaderMoveRoads, ADraggedHeaderMovesItsDefinitionAndReportsRealColumns)
{
    SizingWindow<TVxColumnGrid> w;
    TVxColumnGrid& g = w.g;
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    const QStringList names{"", "Key", "Cat", "Num", "Word", "End"};
    for (int c = 1; c < 6; ++c)
        g.Columns().Items(c)->SetHeader(names[c]);
    g.Columns().Items(4)->SetEditor(TEditorType::edComboList);
    g.HideColumn(2);
    std::vector<std::pair<int, int>> after, toolkit;
    g.OnAfterColumnMoved = [&](QObject*, int From, int To) { after.push_back({From, To}); };
    g.OnColumnMoved = [&](QObject*, int From, int To) { toolkit.push_back({From, To}); };
    w.DragHeader(3, 1);   // Word onto Key
    EXPECT_EQ(after, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_EQ(toolkit, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(g.Columns().Items(1)->Header(), "Word");
    EXPECT_EQ(g.Columns().Items(1)->Editor(), TEditorType::edComboList);
    EXPECT_EQ(g.Cells(1, 0), "Word");
}

// Columns dragged by their headers keep their first order known: where each original column stands now, which
// one stands at a place, and the way back.
TEST(HeaderMoveRoads, DraggedHeadersKeepTheOriginalOrderKnown)
{
    SizingWindow<TVxStringGrid> w;
    TVxStringGrid& g = w.g;
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    for (int c = 0; c < 6; ++c)
        g.SetCells(c, 0, QStringLiteral("H%1").arg(c));
    w.DragHeader(1, 3);
    w.DragHeader(5, 2);
    const QStringList now{"H0", "H2", "H5", "H3", "H1", "H4"};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(g.Cells(c, 0), now[c]);
        const int original = now[c].mid(1).toInt();
        EXPECT_EQ(g.ColumnPosition(original), c);
        EXPECT_EQ(g.ColumnAtPosition(c), original);
        EXPECT_EQ(g.OriginalCells(original, 0), now[c]);
    }
    g.ResetColumnOrder();
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.Cells(c, 0), QStringLiteral("H%1").arg(c));
}
