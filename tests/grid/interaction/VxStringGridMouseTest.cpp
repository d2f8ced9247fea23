#include "grid/core/CellGraphic.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/FilterDropDown.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include "platform/GridEdit.h"
#include "platform/ImageList.h"
#include "platform/LinkOpener.h"
#include "support/QStringPrinter.h"
#include "support/PaintedRegion.h"
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

static std::ostream& operator<<(std::ostream& os, const TGridCoord& c) { return os << "(" << c.X << "," << c.Y << ")"; }
static std::ostream& operator<<(std::ostream& os, const TGridRect& r)
{
    return os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}

namespace {

// 8 columns of 64 pixels (1 fixed), 12 rows (1 fixed); driven through the viewport as a user's mouse is.
class MouseGrid : public TVxStringGrid {
public:
    MouseGrid()
    {
        SetColCount(8);
        SetRowCount(12);
        resize(700, 400);
        show();
    }
    QWidget* View() { return viewport(); }
    QPoint At(int c, int r, int dx = 20, int dy = 6) const
    {
        const TRect rc = CellRect(c, r);
        return {rc.Left + dx, rc.Top + dy};
    }
    int RightEdge(int c) const { return CellRect(c, 0).Right; }
    void Press(QPoint p, Qt::KeyboardModifiers mods = {}) { QTest::mousePress(viewport(), Qt::LeftButton, mods, p); }
    void Release(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(viewport(), Qt::LeftButton, mods, p);
    }
    void Click(QPoint p, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(viewport(), Qt::LeftButton, mods, p); }
    void RightClick(QPoint p) { QTest::mouseClick(viewport(), Qt::RightButton, {}, p); }
    void DragTo(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
    }
    void Hover(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
    }
    void AddDataCheckBox(int c, int r)
    {
        CreateCellGraphic(c, r)->SetCheckBox(false, true, false, TCellHAlign::haLeft, TCellVAlign::vaTop);
    }
    TGridCoord Cell() const { return {Col(), Row()}; }
};

struct ClickCase {
    const char* name;
    bool editing;
    bool checkAlwaysActive;
    bool refuse;          // OnCanClickCell answers false
    TGridCoord target;
    bool checkBox;        // the target holds a data check box
    TGridCoord current;   // the current cell after the click (it starts at (1,1))
    int clickCells;       // OnClickCell calls
    bool toggled;
};

const ClickCase kClickCases[] = {
    {"normal cell becomes current", false, false, false, {3, 4}, false, {3, 4}, 1, false},
    {"header cell: current stays", false, false, false, {2, 0}, false, {1, 1}, 1, false},
    {"fixed column cell: current stays", false, false, false, {0, 5}, false, {1, 1}, 1, false},
    {"refused by OnCanClickCell", true, false, true, {3, 4}, true, {1, 1}, 0, false},
    {"check box in an editable grid toggles", true, false, false, {3, 4}, true, {3, 4}, 0, true},
    {"check box in a read-only grid does not toggle", false, false, false, {3, 4}, true, {3, 4}, 1, false},
    {"check box always active toggles", false, true, false, {3, 4}, true, {3, 4}, 0, true},
};

} // namespace

TEST(GridMouse, ClicksOnCellsFixedCellsAndCheckBoxes)
{
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        if (c.editing)
            g.SetOptions(g.Options() | TGridOption::goEditing);
        g.ControlLook().SetCheckAlwaysActive(c.checkAlwaysActive);
        if (c.checkBox)
            g.AddDataCheckBox(c.target.X, c.target.Y);
        int clicks = 0;
        std::vector<bool> checkClicks;
        g.OnClickCell = [&](QObject*, int ARow, int ACol) {
            EXPECT_EQ((TGridCoord{ACol, ARow}), c.target);
            ++clicks;
        };
        g.OnCanClickCell = [&](QObject*, int, int, bool& Allow) { Allow = !c.refuse; };
        g.OnCheckBoxClick = [&](QObject*, int ACol, int ARow, bool State) {
            EXPECT_EQ((TGridCoord{ACol, ARow}), c.target);
            checkClicks.push_back(State);
        };
        g.Click(g.At(c.target.X, c.target.Y));
        EXPECT_EQ(g.Cell(), c.current);
        EXPECT_EQ(clicks, c.clickCells);
        EXPECT_EQ(g.IsChecked(c.target.X, c.target.Y), c.toggled);
        EXPECT_EQ(checkClicks, c.toggled ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST(GridMouse, HeaderCheckBoxChecksTheWholeColumn)
{
    MouseGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.MouseActions().SetCheckAllCheck(true);
    for (int r = 0; r < g.RowCount(); ++r)
        g.AddDataCheckBox(3, r);
    g.SetCheckBoxState(3, 4, true);
    g.Click(g.At(3, 0));
    for (int r = 0; r < g.RowCount(); ++r)
        EXPECT_TRUE(g.IsChecked(3, r)) << r;
    g.Click(g.At(3, 0));
    for (int r = 0; r < g.RowCount(); ++r)
        EXPECT_FALSE(g.IsChecked(3, r)) << r;
}

// The pointer resting on a header decides what the press there selects.
TEST(GridMouse, HeaderPressesSelectRowsColumnsOrAll)
{
    struct Case {
        const char* name;
        bool rowSelect, colSelect, allSelect;
        TGridCoord at;
        TGridRect selection;
    };
    const Case cases[] = {
        {"row header", true, false, false, {0, 4}, {1, 4, 7, 4}},
        {"column header", false, true, false, {3, 0}, {3, 1, 3, 11}},
        {"top-left cell", false, false, true, {0, 0}, {1, 1, 7, 11}},
        {"column header without column select", false, false, false, {3, 0}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        g.SetOptions(g.Options() | TGridOption::goRangeSelect);
        g.MouseActions().SetRowSelect(c.rowSelect);
        g.MouseActions().SetColSelect(c.colSelect);
        g.MouseActions().SetAllSelect(c.allSelect);
        g.Hover(g.At(c.at.X, c.at.Y));
        g.Click(g.At(c.at.X, c.at.Y));
        EXPECT_EQ(g.Selection(), c.selection);
    }
}

TEST(GridMouse, ButtonCellClicksOnlyWhenEnabled)
{
    for (bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editable grid" : "read-only grid");
        MouseGrid g;
        if (editing)
            g.SetOptions(g.Options() | TGridOption::goEditing);
        g.CreateCellGraphic(4, 3)->SetButton(30, 16, "", TCellHAlign::haLeft, TCellVAlign::vaTop);
        std::vector<TGridCoord> buttons;
        g.OnButtonClick = [&](QObject*, int ACol, int ARow) { buttons.push_back({ACol, ARow}); };
        g.Click(g.At(4, 3));
        EXPECT_EQ(buttons, (editing ? std::vector<TGridCoord>{{4, 3}} : std::vector<TGridCoord>{}));
        EXPECT_EQ(g.Cell(), (TGridCoord{4, 3}));
    }
}

// A right click with select-on-right-click moves the current cell through the mouse steps alone: the check box
// under it is not the left press's business.
TEST(GridMouse, RightClickSelectsWithoutToggling)
{
    MouseGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.MouseActions().SetSelectOnRightClick(true);
    g.SetCells(3, 4, "x");
    g.AddDataCheckBox(5, 6);
    std::vector<TGridCoord> rightClicks;
    g.OnRightClickCell = [&](QObject*, int ARow, int ACol) { rightClicks.push_back({ACol, ARow}); };
    g.RightClick(g.At(5, 6));
    EXPECT_EQ(g.Cell(), (TGridCoord{5, 6}));
    EXPECT_FALSE(g.IsChecked(5, 6));
    EXPECT_EQ(rightClicks, (std::vector<TGridCoord>{{5, 6}}));
}

// The platform delivers a double click as press, release, press, double click, release; QTest sends only the
// double click in place of the second press. Either way the box toggles once.
TEST(GridMouse, DoubleClickOnDataCheckBoxTogglesOnce)
{
    for (bool platformOrder : {true, false}) {
        SCOPED_TRACE(platformOrder ? "platform order" : "test order");
        MouseGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.AddDataCheckBox(2, 3);
        int toggles = 0;
        g.OnCheckBoxClick = [&](QObject*, int, int, bool) { ++toggles; };
        const QPoint p = g.At(2, 3);
        if (platformOrder) {
            const QPoint gp = g.View()->mapToGlobal(p);
            auto send = [&](QEvent::Type type, ulong t, Qt::MouseButtons held) {
                QMouseEvent e(type, p, gp, Qt::LeftButton, held, Qt::NoModifier);
                e.setTimestamp(t);
                QApplication::sendEvent(g.View(), &e);
            };
            const ulong t0 = 100000;
            send(QEvent::MouseButtonPress, t0, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, t0 + 20, Qt::NoButton);
            send(QEvent::MouseButtonPress, t0 + 60, Qt::LeftButton);
            send(QEvent::MouseButtonDblClick, t0 + 60, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, t0 + 80, Qt::NoButton);
        } else {
            g.Click(p);
            QTest::mouseDClick(g.View(), Qt::LeftButton, {}, p);
        }
        EXPECT_TRUE(g.IsChecked(2, 3));
        EXPECT_EQ(toggles, 1);
    }
}

// The second press of a platform double click is the double click: one cell click, one double click.
TEST(GridMouse, PlatformDoubleClickOnPlainCell)
{
    MouseGrid g;
    int clicks = 0;
    std::vector<TGridCoord> doubleClicks;
    g.OnClickCell = [&](QObject*, int, int) { ++clicks; };
    g.OnDblClickCell = [&](QObject*, int ARow, int ACol) { doubleClicks.push_back({ACol, ARow}); };
    const QPoint p = g.At(4, 5);
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    auto send = [&](QEvent::Type type, ulong t, Qt::MouseButtons held) {
        QMouseEvent e(type, p, g.View()->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        e.setTimestamp(t);
        QApplication::sendEvent(g.View(), &e);
    };
    ulong t = 500000;
    send(QEvent::MouseButtonPress, t, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, t + 10, Qt::NoButton);
    send(QEvent::MouseButtonPress, t + 40, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, t + 40, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, t + 50, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, (std::vector<TGridCoord>{{4, 5}}));
    // A later press is a press again.
    t += 50 + ulong(interval) * 2;
    send(QEvent::MouseButtonPress, t, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, t + 10, Qt::NoButton);
    EXPECT_EQ(clicks, 2);
}

TEST(GridMouse, ColumnSizingByDraggingWithHint)
{
    MouseGrid g;
    g.SetOptions(g.Options() | TGridOption::goColSizing);
    g.SetHintShowSizing(true);
    g.SortSettings().SetShow(true);
    std::vector<std::pair<int, int>> sizing;
    g.OnColumnSizing = [&](QObject*, int ACol, int Size) { sizing.push_back({ACol, Size}); };
    int sorts = 0;
    g.OnClickSort = [&](QObject*, int) { ++sorts; };
    ASSERT_EQ(g.ColWidths(2), 64);
    const int border = g.RightEdge(2);
    g.Press({border, 5});
    g.DragTo({border + 16, 5});
    ASSERT_FALSE(sizing.empty());
    EXPECT_EQ(sizing.back(), (std::pair<int, int>{2, 80}));
    EXPECT_EQ(g.SizingHint(), QString("cw=<b>80</b>"));
    g.Release({border + 16, 5});
    EXPECT_EQ(g.ColWidths(2), 80);
    EXPECT_TRUE(g.SizingHint().isEmpty());
    EXPECT_EQ(sorts, 0);   // a sizing release is no header click
}

// The application is asked before a border is sized, and a refusal leaves the column or row as it was.
TEST(GridMouse, ColumnAndRowSizingAsksTheApplicationFirst)
{
    MouseGrid g;
    g.SetOptions(g.Options() | TGridOption::goColSizing | TGridOption::goRowSizing);
    std::vector<int> askedCols, askedRows;
    g.OnColumnSize = [&](QObject*, int ACol, bool& Allow) {
        askedCols.push_back(ACol);
        Allow = ACol != 2;
    };
    g.OnRowSize = [&](QObject*, int ARow, bool& Allow) {
        askedRows.push_back(ARow);
        Allow = ARow != 3;
    };
    const int h = g.RowHeights(3);
    for (int c : {2, 3}) {
        const int border = g.RightEdge(c);
        g.Press({border, 5});
        g.DragTo({border + 16, 5});
        g.Release({border + 16, 5});
    }
    EXPECT_EQ(g.ColWidths(2), 64) << "refused";
    EXPECT_EQ(g.ColWidths(3), 80);
    for (int r : {3, 4}) {
        const int border = g.CellRect(0, r).Bottom;
        g.Press({20, border});
        g.DragTo({20, border + 9});
        g.Release({20, border + 9});
    }
    EXPECT_EQ(g.RowHeights(3), h) << "refused";
    EXPECT_EQ(g.RowHeights(4), h + 9);
    EXPECT_NE(std::find(askedCols.begin(), askedCols.end(), 3), askedCols.end());
    EXPECT_NE(std::find(askedRows.begin(), askedRows.end(), 4), askedRows.end());
}

struct FixedSizeCase {
    const char* name;
    int releaseX;   // the sized column starts at 64
    int width;
};
const FixedSizeCase kFixedSizeCases[] = {
    {"released right of the start", 64 + 30, 30},
    {"released left of the start", 40, 0},
};

TEST(GridMouse, FixedColumnSizingKeepsWidthAtLeastZero)
{
    for (const FixedSizeCase& c : kFixedSizeCases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        g.SetFixedCols(2);
        g.MouseActions().SetSizeFixedCol(true);
        std::vector<int> ended;
        std::vector<int> updated;
        g.OnEndColumnSize = [&](QObject*, int ACol) { ended.push_back(ACol); };
        g.OnUpdateColumnSize = [&](QObject*, int, int& AWidth) { updated.push_back(AWidth); };
        const QPoint border(g.RightEdge(1), g.At(1, 4).y());
        g.Hover(border);
        g.Press(border);
        g.DragTo({c.releaseX, border.y()});
        g.Release({c.releaseX, border.y()});
        EXPECT_EQ(g.ColWidths(1), c.width);
        EXPECT_EQ(ended, std::vector<int>{1});
        EXPECT_EQ(updated, std::vector<int>{c.width});
        EXPECT_EQ(g.ColWidths(0), 64);
    }
}

TEST(GridMouse, DoubleClickOnHeaderBorderSizesColumnAndSkipsOneSort)
{
    MouseGrid g;
    g.SetRowCount(6);
    g.SetOptions(g.Options() | TGridOption::goColSizing);
    g.MouseActions().SetAutoSizeColOnDblClick(true);
    g.SortSettings().SetShow(true);
    g.SetCells(2, 3, "a text far wider than sixty-four pixels");
    std::vector<int> ended;
    g.OnEndColumnSize = [&](QObject*, int ACol) { ended.push_back(ACol); };
    const QPoint border(g.RightEdge(2) - 2, 5);
    QTest::mouseDClick(g.View(), Qt::LeftButton, {}, border);
    g.Release(g.At(2, 0));   // away from the border, where a release would sort
    EXPECT_GT(g.ColWidths(2), 64);
    EXPECT_EQ(ended, std::vector<int>{2});
    EXPECT_EQ(g.SortSettings().Column(), -1);
    g.Click(g.At(2, 0));   // the next header click sorts again
    EXPECT_EQ(g.SortSettings().Column(), 2);
}

namespace {

void FillSortRows(MouseGrid& g, int rows)
{
    g.SetRowCount(rows);
    const char* values[] = {"pear", "apple", "fig", "kiwi", "lime"};
    for (int r = 1; r < rows; ++r)
        g.SetCells(2, r, values[(r - 1) % 5]);
}

QStringList Column(MouseGrid& g, int c)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        out << g.Cells(c, r);
    return out;
}

} // namespace

TEST(GridMouse, HeaderClicksCycleAscendingDescendingUnsorted)
{
    MouseGrid g;
    FillSortRows(g, 6);
    g.SortSettings().SetShow(true);
    g.SortSettings().SetUndoSort(true);
    std::vector<int> clickSorts;
    g.OnClickSort = [&](QObject*, int ACol) { clickSorts.push_back(ACol); };
    const QStringList original = Column(g, 2);
    g.Click(g.At(2, 0));
    EXPECT_EQ(Column(g, 2), (QStringList{"apple", "fig", "kiwi", "lime", "pear"}));
    g.Click(g.At(2, 0));
    EXPECT_EQ(Column(g, 2), (QStringList{"pear", "lime", "kiwi", "fig", "apple"}));
    EXPECT_EQ(g.SortSettings().Column(), 2);
    g.Click(g.At(2, 0));
    EXPECT_EQ(Column(g, 2), original);
    EXPECT_EQ(g.SortSettings().Column(), -1);
    EXPECT_EQ(clickSorts, (std::vector<int>{2, 2, -1}));
}

// The sort mark and the next click follow the sorted data when a column before it is hidden or shown.
TEST(GridMouse, SortColumnFollowsItsDataThroughHiddenColumns)
{
    MouseGrid g;
    g.SetRowCount(6);
    const char* values[] = {"pear", "apple", "fig", "kiwi", "lime"};
    for (int r = 1; r < 6; ++r)
        g.SetCells(3, r, values[r - 1]);
    g.SortSettings().SetShow(true);
    g.Click(g.At(3, 0));
    ASSERT_EQ(g.SortSettings().Column(), 3);
    g.HideColumn(1);
    EXPECT_EQ(g.SortSettings().Column(), 2);
    EXPECT_EQ(CheckConsistency(g), QString());
    g.Click(g.At(2, 0));   // the second click on the same data: the other way
    EXPECT_EQ(Column(g, 3), (QStringList{"pear", "lime", "kiwi", "fig", "apple"}));
    g.HideColumn(3);       // the sorted column itself: marked nowhere while hidden
    EXPECT_EQ(g.SortSettings().Column(), -1);
    EXPECT_EQ(CheckConsistency(g), QString());
    g.UnHideColumnsAll();
    EXPECT_EQ(g.SortSettings().Column(), 3);
    EXPECT_EQ(g.SortSettings().Direction(), TSortDirection::sdDescending);
}

// Each style that compares something beside the text: a header click orders the rows by what it compares (the
// labels in column 1 tell the rows apart), in a plain grid and in a column grid whose column gives the style.
TEST(GridMouse, HeaderClickOrdersByWhatEachSortStyleCompares)
{
    struct Case {
        const char* name;
        TSortStyle style;   // from OnGetFormat; ssAutomatic leaves the recognition to the sort
        std::function<void(TVxStringGrid&)> fill;   // column 2 of rows 1..3 labelled c, a, b in column 1
    };
    const auto texts = [](const char* t1, const char* t2, const char* t3) {
        return [=](TVxStringGrid& g) {
            g.SetCells(2, 1, t1);
            g.SetCells(2, 2, t2);
            g.SetCells(2, 3, t3);
        };
    };
    TCustomImageList images;
    const Case cases[] = {
        // By the tags the order would be <b>, <i>, b.
        {"mini-HTML", TSortStyle::ssHTML, texts("<b>c</b>", "<i>a</i>", "b")},
        {"check boxes", TSortStyle::ssCheckBox,
         [](TVxStringGrid& g) {
             g.AddCheckBox(2, 1, true, false);
             g.AddCheckBox(2, 2, false, false);
             g.AddCheckBox(2, 3, false, false);
             g.SetCells(2, 1, "a");   // the texts would order the checked row first
         }},
        {"a check-box column recognised", TSortStyle::ssAutomatic,
         [](TVxStringGrid& g) {
             g.AddCheckBoxColumn(2);
             bool state = true;
             g.SetCheckBoxState(2, 1, state);
         }},
        {"images", TSortStyle::ssImages,
         [&images](TVxStringGrid& g) {
             g.SetGridImages(&images);
             g.AddImageIdx(2, 1, 7, TCellHAlign::haLeft, TCellVAlign::vaTop);
             g.AddImageIdx(2, 2, 2, TCellHAlign::haLeft, TCellVAlign::vaTop);
             g.AddImageIdx(2, 3, 5, TCellHAlign::haLeft, TCellVAlign::vaTop);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        g.SetRowCount(4);
        g.SetCells(1, 1, "c");
        g.SetCells(1, 2, "a");
        g.SetCells(1, 3, "b");
        c.fill(g);
        g.SortSettings().SetShow(true);
        if (c.style != TSortStyle::ssAutomatic)
            g.OnGetFormat = [&](QObject*, int ACol, TSortStyle& AStyle, QString&, QString&) {
                if (ACol == 2)
                    AStyle = c.style;
            };
        g.Click(g.At(2, 0));
        ASSERT_EQ(g.SortSettings().Column(), 2);
        EXPECT_EQ(Column(g, 1), (QStringList{"a", "b", "c"}));
    }

    TVxColumnGrid columns;
    columns.SetColCount(3);
    columns.SetRowCount(4);
    columns.Columns().GetItem(2)->SetSortStyle(TSortStyle::ssHTML);
    const char* labels[] = {"c", "a", "b"};
    const char* html[] = {"<b>c</b>", "<i>a</i>", "b"};
    for (int r = 1; r <= 3; ++r) {
        columns.SetCells(1, r, labels[r - 1]);
        columns.SetCells(2, r, html[r - 1]);
    }
    columns.resize(400, 200);
    columns.show();
    columns.SortSettings().SetShow(true);
    const TRect header = columns.CellRect(2, 0);
    QTest::mouseClick(columns.viewport(), Qt::LeftButton, {}, QPoint(header.Left + 20, header.Top + 6));
    ASSERT_EQ(columns.SortSettings().Column(), 2);
    QStringList order;
    for (int r = 1; r <= 3; ++r)
        order << columns.Cells(1, r);
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
}

TEST(GridMouse, HeaderClickSortsOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        int rows;
        bool show;
        bool canSort;
        int dx;   // from the header cell's left edge
        bool sorts;
    };
    const Case cases[] = {
        {"sorts", 6, true, true, 20, true},
        {"two rows never sort", 2, true, true, 20, false},
        {"sorting off", 6, false, true, 20, false},
        {"refused by OnCanSort", 6, true, false, 20, false},
        {"near a border with column sizing", 6, true, true, 62, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        FillSortRows(g, c.rows);
        g.SetOptions(g.Options() | TGridOption::goColSizing);
        g.SortSettings().SetShow(c.show);
        g.OnCanSort = [&](QObject*, int, bool& DoSort) { DoSort = c.canSort; };
        const QStringList before = Column(g, 2);
        g.Click(g.At(2, 0, c.dx));
        EXPECT_EQ(g.SortSettings().Column() == 2, c.sorts);
        if (!c.sorts) {
            EXPECT_EQ(Column(g, 2), before);
        }
    }
}

TEST(GridMouse, ColumnMoveCarriesSortColumnAndCurrentColumnOnce)
{
    struct Case {
        int from, to, sortCol, sortAfter, col, colAfter;
    };
    const Case cases[] = {
        {2, 5, 5, 4, 2, 5},
        {2, 5, 2, 5, 4, 3},
        {2, 5, 6, 6, 6, 6},
        {5, 2, 3, 4, 5, 2},
        {5, 2, 1, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " sort " << c.sortCol << " col " << c.col);
        MouseGrid g;
        g.SortSettings().SetColumn(c.sortCol);
        g.SetCol(c.col);
        g.MoveColumn(c.from, c.to);
        EXPECT_EQ(g.SortSettings().Column(), c.sortAfter);
        EXPECT_EQ(g.Col(), c.colAfter);
    }
}

// A header dragged to another place moves its column; the release is no sort click.
TEST(GridMouse, HeaderDragMovesColumnWithoutSorting)
{
    MouseGrid g;
    FillSortRows(g, 6);
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    g.SortSettings().SetShow(true);
    g.SortSettings().SetColumn(2);
    g.SetCells(2, 0, "fruit");
    g.SetCol(2);
    g.Press(g.At(2, 0));
    g.DragTo(g.At(4, 0));
    g.Release(g.At(4, 0));
    EXPECT_EQ(g.Cells(4, 0), "fruit");
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.SortSettings().Column(), 4);
    EXPECT_EQ(g.Cells(4, 1), "pear");   // not sorted
}

namespace {

class OpenRecorder : public TLinkOpener {
public:
    OpenRecorder() { SetLinkOpener(this); }
    ~OpenRecorder() override { SetLinkOpener(nullptr); }
    void Open(const QString& Link) override { opened << Link; }
    QStringList opened;
};

} // namespace

TEST(GridMouse, LinksOpenThroughTheOpener)
{
    struct Case {
        const char* text;
        bool urlShow;
        bool autoHandle;
        bool opens;
    };
    const Case cases[] = {
        {"http://example.com/a", true, true, true},
        {"mailto:someone@example.com", true, true, true},
        {"ftp://files.example.com/x.txt", true, true, true},
        {"http://example.com/a", false, true, false},
        {"http://example.com/a", true, false, false},
        {"javascript://alert(1)", true, true, false},
        {"file:///tmp/setup.exe", true, true, false},
        {"smb://server/share", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OpenRecorder recorder;
        MouseGrid g;
        g.SetURLShow(c.urlShow);
        g.SetCells(3, 4, c.text);
        QStringList anchors;
        g.OnAnchorClick = [&](QObject*, int ARow, int ACol, const QString& Anchor, bool& AutoHandle) {
            EXPECT_EQ((TGridCoord{ACol, ARow}), (TGridCoord{3, 4}));
            anchors << Anchor;
            AutoHandle = c.autoHandle;
        };
        g.Click(g.At(3, 4));
        EXPECT_EQ(recorder.opened, c.opens ? QStringList{c.text} : QStringList{});
        EXPECT_EQ(anchors, c.urlShow ? QStringList{c.text} : QStringList{});
    }
}

TEST(GridMouse, CellLinkMovesTheCurrentCellInsideTheGridOnly)
{
    for (const auto& [ref, expected] : {std::pair<QString, TGridCoord>{"R3C2", {2, 3}}, {"R99C2", {1, 1}}}) {
        SCOPED_TRACE(ref.toStdString());
        OpenRecorder recorder;
        MouseGrid g;
        g.SetColWidths(3, 200);
        g.SetCells(3, 6, "<a href=\"CELL://" + ref + "\">go to the cell</a>");
        g.Click(g.At(3, 6, 12, g.RowHeights(6) / 2));
        EXPECT_EQ(g.Cell(), expected);
        EXPECT_TRUE(recorder.opened.isEmpty());
    }
}

TEST(GridMouse, SelectedCellsHoldAnyRowAndColumn)
{
    MouseGrid g;
    g.MouseActions().SetDisjunctCellSelect(true);
    g.SetSelectedCells(2, 70000, true);
    EXPECT_TRUE(g.GetSelectedCells(2, 70000));
    EXPECT_FALSE(g.GetSelectedCells(2, 70000 - 65536));
    g.SetSelectedCells(70000, 3, true);
    EXPECT_FALSE(g.GetSelectedCells(70000 - 65536, 3));
    EXPECT_EQ(g.SelectedCellsCount(), 2);
}

TEST(GridMouse, CtrlClicksPickCellsOneByOne)
{
    MouseGrid g;
    g.MouseActions().SetDisjunctCellSelect(true);
    g.Click(g.At(2, 2));
    g.Click(g.At(4, 5), Qt::ControlModifier);
    g.Click(g.At(3, 7), Qt::ControlModifier);
    g.Click(g.At(4, 5), Qt::ControlModifier);   // a second Ctrl-click takes it out again
    EXPECT_TRUE(g.GetSelectedCells(2, 2));
    EXPECT_TRUE(g.GetSelectedCells(3, 7));
    EXPECT_FALSE(g.GetSelectedCells(4, 5));
    EXPECT_EQ(g.SelectedCellsCount(), 2);
    g.Click(g.At(5, 3));   // a plain click starts again
    EXPECT_EQ(g.SelectedCellsCount(), 1);
    EXPECT_TRUE(g.GetSelectedCells(5, 3));
}

// What the clipboard holds when the handle is let go does not replace the block taken when it was grabbed.
TEST(GridMouse, SelectionResizerRepeatsTheGrabbedBlock)
{
    MouseGrid g;
    g.SetSelectionRectangle(true);
    g.SetSelectionResizer(true);
    g.SetCells(1, 1, "a");
    g.SetCells(1, 2, "b");
    g.SetSelection({1, 1, 1, 2});
    std::vector<std::pair<TGridRect, TGridRect>> resized;
    g.OnSelectionResized = [&](QObject*, const TGridRect& Orig, const TGridRect& New) { resized.push_back({Orig, New}); };
    const TRect corner = g.CellRect(1, 2);
    g.Press({corner.Right - 2, corner.Bottom - 2});
    EXPECT_EQ(QApplication::clipboard()->text(), "a\nb");
    QApplication::clipboard()->setText("zzz");
    g.DragTo(g.At(1, 5));
    g.Release(g.At(1, 5));
    EXPECT_EQ((QStringList{g.Cells(1, 1), g.Cells(1, 2), g.Cells(1, 3), g.Cells(1, 4), g.Cells(1, 5)}),
              (QStringList{"a", "b", "a", "b", "a"}));
    EXPECT_EQ(g.Cells(1, 6), "");
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].first, (TGridRect{1, 1, 1, 2}));
    EXPECT_EQ(resized[0].second, (TGridRect{1, 1, 1, 5}));
}

namespace {
// A grid that lets the user pick cells: each press goes to the selector.
class PickingGrid : public MouseGrid {
public:
    QList<TGridCoord> picked;
    void Pick(bool on) { SetCellSelectorMode(on); }

protected:
    void CellSelectorClick(int ACol, int ARow) override { picked << TGridCoord{ACol, ARow}; }
};
} // namespace

TEST(GridMouse, CellSelectorModeHandsEveryPressToTheSelector)
{
    PickingGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.MouseActions().SetDirectEdit(true);
    int clicks = 0;
    g.OnClickCell = [&](QObject*, int, int) { ++clicks; };
    g.Pick(true);
    g.Click(g.At(3, 4));
    g.Click(g.At(2, 0));
    EXPECT_EQ(g.picked, (QList<TGridCoord>{{3, 4}, {2, 0}}));
    EXPECT_EQ(g.Cell(), (TGridCoord{1, 1})) << "no cell is selected and no editor opens";
    EXPECT_FALSE(g.InplaceEditor() && g.InplaceEditor()->isVisible());
    EXPECT_EQ(clicks, 0);
    g.Pick(false);
    g.Click(g.At(3, 4));
    EXPECT_EQ(g.picked.size(), 2);
    EXPECT_EQ(g.Cell(), (TGridCoord{3, 4}));
}

TEST(GridMouse, ExpandButtonSwitchesTheRowHeightAndTells)
{
    MouseGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetRowHeights(3, 20);
    g.AddExpand(2, 3, 60);
    QStringList told;
    g.OnExpandClick = [&](QObject*, int ACol, int ARow, bool Expanded) {
        told << QStringLiteral("%1,%2 %3").arg(ACol).arg(ARow).arg(Expanded);
    };
    auto clickButton = [&] {
        const TRect b = g.GetExpandButtonRect(2, 3);
        g.Click(QPoint(b.Left + 3, b.Top + 3));
    };
    clickButton();
    EXPECT_TRUE(g.GetExpandState(2, 3));
    EXPECT_EQ(g.RowHeights(3), 60);
    clickButton();
    EXPECT_FALSE(g.GetExpandState(2, 3));
    EXPECT_EQ(g.RowHeights(3), 20);
    // Beside the button the cell is only clicked.
    const TRect cell = g.CellRect(2, 3);
    g.Click(QPoint(cell.Left + 3, cell.Top + 3));
    EXPECT_FALSE(g.GetExpandState(2, 3));
    EXPECT_EQ(told, (QStringList{"2,3 1", "2,3 0"}));
}

// A radio button takes a press as a check box does: it turns on, its cell becomes current, its row is marked
// modified and the mouse-down and click are told. Only the check box tells the check-box event.
TEST(GridMouse, RadioButtonPressGoesTheCheckBoxWay)
{
    for (const bool radio : {true, false}) {
        SCOPED_TRACE(radio ? "radio button" : "check box");
        MouseGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.ShowModified().SetEnabled(true);
        if (radio)
            g.AddRadioButtonColumn(3);
        else
            g.AddDataCheckBox(3, 5);
        QStringList told;
        g.OnRadioButtonClick = [&](QObject*, int ACol, int ARow) { told << QStringLiteral("radio %1,%2").arg(ACol).arg(ARow); };
        g.OnCheckBoxClick = [&](QObject*, int ACol, int ARow, bool State) {
            told << QStringLiteral("check %1,%2 %3").arg(ACol).arg(ARow).arg(State);
        };
        g.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { told << "down"; };
        g.OnClick = [&](QObject*) { told << "click"; };
        g.Press(g.At(3, 5));
        EXPECT_EQ(radio ? g.IsRadioButtonChecked(3, 5) : g.IsChecked(3, 5), true);
        EXPECT_EQ(g.Cell(), (TGridCoord{3, 5}));
        EXPECT_TRUE(g.RowModified(5));
        EXPECT_EQ(told, (QStringList{radio ? "radio 3,5" : "check 3,5 1", "down", "click"}));
        g.Release(g.At(3, 5));
    }
}

// Only the button of a button or expand cell takes a double click for itself; beside it the cell is
// double-clicked as any other and the editor opens.
TEST(GridMouse, DoubleClickBesideACellButtonReachesTheCell)
{
    struct Case {
        const char* name;
        bool expand;
        bool onButton;
    };
    const Case cases[] = {
        {"on the button", false, true},
        {"beside the button", false, false},
        {"on the expand button", true, true},
        {"beside the expand button", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.SetRowHeights(3, 20);
        if (c.expand)
            g.AddExpand(2, 3, 60);
        else
            g.CreateCellGraphic(2, 3)->SetButton(20, 14, "", TCellHAlign::haRight, TCellVAlign::vaTop);
        g.View()->repaint();   // the button is where it was painted
        const TRect button = c.expand ? g.GetExpandButtonRect(2, 3) : g.GetCellGraphicRect(2, 3);
        const TRect cell = g.CellRect(2, 3);
        QPoint p(button.Left + 3, button.Top + 3);
        if (!c.onButton)
            p = button.Contains({cell.Left + 4, cell.Top + 4}) ? QPoint(cell.Right - 4, cell.Bottom - 4)
                                                               : QPoint(cell.Left + 4, cell.Top + 4);
        ASSERT_EQ(button.Contains({p.x(), p.y()}), c.onButton);
        int doubles = 0;
        g.OnDblClick = [&](QObject*) { ++doubles; };
        g.Click(p);
        QTest::mouseDClick(g.View(), Qt::LeftButton, {}, p);
        EXPECT_EQ(doubles, c.onButton ? 0 : 1);
        EXPECT_EQ(g.EditorMode(), !c.onButton);
    }
}

// A click and the program's setters of the current row and column move a synchronised grid along, as the keys do.
TEST(GridMouse, ClickAndTheProgramsCurrentCellMoveTheSynchronisedGridAlong)
{
    struct Case {
        const char* name;
        std::function<void(MouseGrid&)> act;
        bool row, column;
        TGridCoord other;   // the other grid's current cell after the act; it starts at (1,1)
    };
    const auto click = [](MouseGrid& g) {
        g.Click(g.At(3, 5));
        EXPECT_EQ(g.Cell(), (TGridCoord{3, 5}));
    };
    const Case cases[] = {
        {"click, row follows", click, true, false, {1, 5}},
        {"click, column follows", click, false, true, {3, 1}},
        {"click, both follow", click, true, true, {3, 5}},
        {"click, neither", click, false, false, {1, 1}},
        {"Row property", [](MouseGrid& g) { g.SetRowEx(6); }, true, false, {1, 6}},
        {"SetRow", [](MouseGrid& g) { g.SetRow(4); }, true, true, {1, 4}},
        {"SetRow, rows not followed", [](MouseGrid& g) { g.SetRow(4); }, false, true, {1, 1}},
        {"SetCol", [](MouseGrid& g) { g.SetCol(5); }, true, true, {5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g, other;
        g.SyncGrid().SetGrid(&other);
        g.SyncGrid().SetSelectionRow(c.row);
        g.SyncGrid().SetSelectionColumn(c.column);
        c.act(g);
        EXPECT_EQ(other.Cell(), c.other);
    }
}

// A whole-row drag taken over the header row scrolls up a row at each movement and goes on selecting rows.
TEST(GridMouse, RowDragOverTheHeaderScrollsUpAndGoesOn)
{
    MouseGrid g;
    g.SetRowCount(40);
    g.MouseActions().SetRowSelect(true);
    g.SetTopRow(6);
    const QPoint start = g.At(0, 9, 20, 8);
    g.Hover(start);
    g.Press(start);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 9, 7, 9}));
    g.DragTo(g.At(0, 7, 20, 8));
    EXPECT_EQ(g.Selection(), (TGridRect{1, 7, 7, 9}));
    const QPoint header = g.At(0, 0, 20, 8);
    g.DragTo(header);
    g.DragTo(header + QPoint(1, 0));
    EXPECT_EQ(g.TopRow(), 4);
    g.DragTo(g.At(0, 4, 20, 8));
    EXPECT_EQ(g.Selection(), (TGridRect{1, 4, 7, 9}));
    g.Release(g.At(0, 4, 20, 8));
    EXPECT_EQ(g.Selection(), (TGridRect{1, 4, 7, 9}));
}

namespace {

void NameRows(MouseGrid& g)
{
    for (int r = 1; r < g.RowCount(); ++r)
        g.SetCells(1, r, QStringLiteral("r%1").arg(r));
}

void NameColumns(MouseGrid& g)
{
    for (int c = 1; c < g.ColCount(); ++c)
        g.SetCells(c, 0, QString(QChar('A' + c - 1)));
}

// Drags row From by its header in column 0 and drops it on row To.
void DragRowHeader(MouseGrid& g, int From, int To)
{
    g.Press(g.At(0, From, 20, 8));
    g.DragTo(g.At(0, From + (To > From ? 1 : -1), 20, 8));
    g.DragTo(g.At(0, To, 20, 8));
    g.Release(g.At(0, To, 20, 8));
}

void DragColumnHeader(MouseGrid& g, int From, int To)
{
    g.Press(g.At(From, 0));
    g.DragTo(g.At(From + (To > From ? 1 : -1), 0));
    g.DragTo(g.At(To, 0));
    g.Release(g.At(To, 0));
}

} // namespace

// The floating footer's row is the last row: a row dropped on it stays where it was and no move is reported,
// with the feedback move and with the toolkit's own.
TEST(GridMouse, RowDroppedOnTheFooterRowStays)
{
    for (bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "feedback move" : "toolkit move");
        MouseGrid g;
        NameRows(g);
        g.SetOptions(g.Options() | TGridOption::goRowMoving);
        g.SetEnhRowColMove(enhanced);
        g.FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
        g.FloatingFooter().SetVisible(true);
        int moves = 0;
        g.OnRowMoved = [&](QObject*, int, int) { ++moves; };
        DragRowHeader(g, 3, 11);
        EXPECT_EQ(g.Cells(1, 3), "r3");
        EXPECT_EQ(g.Cells(1, 11), "r11");
        EXPECT_EQ(moves, 0);
        DragRowHeader(g, 3, 6);   // any other row takes it
        EXPECT_EQ(g.Cells(1, 6), "r3");
        EXPECT_EQ(moves, 1);
    }
}

// A grid synchronised to another for moves carries its rows and columns along, once, even when the other grid
// is synchronised back to it.
TEST(GridMouse, SyncGridMovesItsRowsAndColumnsAlong)
{
    MouseGrid a, b;
    for (MouseGrid* g : {&a, &b}) {
        NameRows(*g);
        NameColumns(*g);
        g->SetOptions(g->Options() | TGridOption::goRowMoving | TGridOption::goColMoving);
        g->SyncGrid().SetMoveRow(true);
        g->SyncGrid().SetMoveColumn(true);
    }
    a.SyncGrid().SetGrid(&b);
    b.SyncGrid().SetGrid(&a);
    DragRowHeader(a, 3, 6);
    for (MouseGrid* g : {&a, &b}) {
        EXPECT_EQ(g->Cells(1, 6), "r3");
        EXPECT_EQ(g->Cells(1, 3), "r4");
    }
    DragColumnHeader(b, 2, 5);
    for (MouseGrid* g : {&a, &b}) {
        EXPECT_EQ(g->Cells(5, 0), "B");
        EXPECT_EQ(g->Cells(2, 0), "C");
    }
}

// A header dragged while a column is hidden moves the column under the pointer: the hidden one stays hidden, and
// every column keeps its own cells.
TEST(GridMouse, HeaderDragWithAHiddenColumnMovesTheDraggedColumn)
{
    MouseGrid g;
    g.SetColCount(5);
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    const QStringList names{"", "Key", "Cat", "Num", "Word"};
    for (int c = 1; c < 5; ++c) {
        g.SetCells(c, 0, names[c]);
        g.SetCells(c, 1, names[c].toLower());
    }
    g.HideColumn(2);
    DragColumnHeader(g, 3, 1);   // Word onto Key
    QStringList shown;
    for (int c = 1; c < g.ColCount(); ++c)
        shown << g.Cells(g.RealColIndex(c), 0);
    EXPECT_EQ(shown, (QStringList{"Word", "Key", "Num"}));
    EXPECT_EQ(CheckConsistency(g), QString());
    g.UnHideColumnsAll();
    ASSERT_EQ(g.ColCount(), 5);
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(g.Cells(c, 1), g.Cells(c, 0).toLower()) << "column " << c;
    EXPECT_EQ(g.Cells(3, 0), "Cat");
}

// The floating footer shows each column's sum under it: a moved column has it repainted in its new place.
TEST(GridMouse, ColumnMoveRepaintsTheFloatingFooter)
{
    MouseGrid g;
    NameColumns(g);
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    g.FloatingFooter().SetVisible(true);
    QWidget* footer = nullptr;
    for (QWidget* w : g.findChildren<QWidget*>())
        if (w->isVisible() && w != g.View() && w->geometry().top() >= g.View()->geometry().bottom())
            footer = w;
    ASSERT_NE(footer, nullptr);
    PaintedRegion counter;
    footer->installEventFilter(&counter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    footer->repaint();   // the first paint is behind us
    counter.paints = 0;
    DragColumnHeader(g, 2, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
}

// Ctrl-clicks pick rows one by one and take a picked row back; with hidden rows the marks belong to the records
// shown, not to the display positions.
TEST(GridMouse, CtrlClickTakesBackThePickedRecordWithRowsHidden)
{
    for (bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "by display row");
        MouseGrid g;
        NameRows(g);
        g.MouseActions().SetDisjunctRowSelect(true);
        g.MouseActions().SetRowSelectPersistent(persistent);
        g.HideRow(2);   // display row 2 shows record 3
        g.Click(g.At(3, 2), Qt::ControlModifier);
        ASSERT_EQ(g.Cells(1, 2), "r3");
        EXPECT_TRUE(g.RowSelect(persistent ? 3 : 2));
        g.Click(g.At(3, 2), Qt::ControlModifier);
        EXPECT_EQ(g.RowSelectCount(), 0);
        // A right click picks the same way.
        g.MouseActions().SetSelectOnRightClick(true);
        QTest::mouseClick(g.View(), Qt::RightButton, Qt::ControlModifier, g.At(3, 2));
        EXPECT_TRUE(g.RowSelect(persistent ? 3 : 2));
        EXPECT_EQ(g.RowSelectCount(), 1);
    }
}

// A press on the covered part of a merged range starts on its base cell, with range selection and without.
TEST(GridMouse, PressOnACoveredCellStartsOnItsBaseCell)
{
    for (bool rangeSelect : {false, true}) {
        SCOPED_TRACE(rangeSelect ? "range select" : "no range select");
        QWidget window;   // in a window, as the configurator's grids are
        MouseGrid g;
        g.setParent(&window);
        window.resize(720, 420);
        window.show();
        g.show();
        g.SetOptions(rangeSelect ? g.Options() | TGridOption::goRangeSelect
                                 : g.Options() & ~TGridOptions(TGridOption::goRangeSelect));
        g.MergeCells(2, 2, 2, 2);
        g.Press(g.At(3, 3));
        EXPECT_EQ(g.Cell(), (TGridCoord{2, 2}));
        g.Release(g.At(3, 3));
        EXPECT_EQ(g.Cell(), (TGridCoord{2, 2}));
        EXPECT_EQ(g.Selection().Left, 2);
        EXPECT_EQ(g.Selection().Top, 2);
    }
}

// A header click over a column that AutoColumnMerge merges merges it anew over the sorted rows.
TEST(GridMouse, HeaderSortMergesTheListedColumnsAnew)
{
    MouseGrid g;
    g.SetRowCount(6);
    const char* group[] = {"x", "x", "y", "y", "x"};
    for (int r = 1; r < 6; ++r) {
        g.SetCells(2, r, group[r - 1]);
        g.SetCells(3, r, QString::number(6 - r));
    }
    g.SortSettings().SetShow(true);
    g.SortSettings().SetAutoColumnMerge(true);
    g.MergedColumns().Add(2);
    g.MergedColumnsChanged();
    ASSERT_EQ(g.BaseCell(2, 2), Point(2, 1));
    g.Click(g.At(3, 0));
    EXPECT_EQ(Column(g, 3), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(g, 2), (QStringList{"x", "y", "y", "x", "x"}));
    EXPECT_FALSE(g.IsMergedCell(2, 1));
    EXPECT_EQ(g.BaseCell(2, 3), Point(2, 2));
    EXPECT_EQ(g.BaseCell(2, 5), Point(2, 4));
}

// In a grid with nodes a header click sorts the rows inside each node; the node rows keep their places.
TEST(GridMouse, HeaderSortKeepsRowsInsideTheirNodes)
{
    MouseGrid g;
    g.SetRowCount(8);
    const char* values[] = {"n1", "c", "a", "b", "n2", "z", "y"};
    for (int r = 1; r < 8; ++r)
        g.SetCells(2, r, values[r - 1]);
    g.AddNode(1, 4);
    g.AddNode(5, 3);
    g.SortSettings().SetShow(true);
    g.Click(g.At(2, 0));
    EXPECT_EQ(Column(g, 2), (QStringList{"n1", "a", "b", "c", "n2", "y", "z"}));
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_TRUE(g.IsNode(5));
}

// One header click on column 2 (pear apple fig kiwi lime, the fixed column and column 3 naming the rows) under each
// sort option: which cells move, where the cursor (on "apple", row 2) goes, and what OnRowUpdate hears.
TEST(GridMouse, HeaderClickSortHonoursEachOption)
{
    struct Case {
        const char* name;
        std::function<void(MouseGrid&)> set;
        QStringList fixedCol, sorted, names;
        int rowAfter;
        std::vector<std::pair<int, int>> rowUpdates;
    };
    const QStringList kSorted{"apple", "fig", "kiwi", "lime", "pear"};
    const QStringList kFixedMoved{"f2", "f3", "f4", "f5", "f1"}, kNamesMoved{"n2", "n3", "n4", "n5", "n1"};
    const QStringList kFixedStay{"f1", "f2", "f3", "f4", "f5"}, kNamesStay{"n1", "n2", "n3", "n4", "n5"};
    const Case cases[] = {
        {"plain: whole rows, the cursor keeps its row", [](MouseGrid&) {}, kFixedMoved, kSorted, kNamesMoved, 2,
         {{2, 2}}},
        {"NormalCellsOnly: the fixed column stays",
         [](MouseGrid& g) { g.SortSettings().SetNormalCellsOnly(true); }, kFixedStay, kSorted, kNamesMoved, 2,
         {{2, 2}}},
        {"SingleColumn: only the sorted cells move",
         [](MouseGrid& g) { g.SortSettings().SetSingleColumn(true); }, kFixedStay, kSorted, kNamesStay, 2, {{2, 2}}},
        {"MoveRowOnSort: the cursor follows its record, no OnRowUpdate",
         [](MouseGrid& g) { g.Navigation().SetMoveRowOnSort(true); }, kFixedMoved, kSorted, kNamesMoved, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g;
        FillSortRows(g, 6);
        for (int r = 1; r < 6; ++r) {
            g.SetCells(0, r, QStringLiteral("f%1").arg(r));
            g.SetCells(3, r, QStringLiteral("n%1").arg(r));
        }
        g.SortSettings().SetShow(true);
        c.set(g);
        g.SetRow(2);
        std::vector<std::pair<int, int>> updates;
        g.OnRowUpdate = [&](QObject*, int OldRow, int NewRow) { updates.emplace_back(OldRow, NewRow); };
        g.Click(g.At(2, 0));
        EXPECT_EQ(Column(g, 2), c.sorted);
        EXPECT_EQ(Column(g, 0), c.fixedCol);
        EXPECT_EQ(Column(g, 3), c.names);
        EXPECT_EQ(g.Row(), c.rowAfter);
        EXPECT_EQ(updates, c.rowUpdates);
    }
}

// A header click keeps the floating footer's row last and the footer shown; with KeepScrollOnSort the rows scrolled
// to stay in view while the cursor follows its record out of it.
TEST(GridMouse, HeaderClickKeepsTheFooterRowAndTheScrollWhereAsked)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "KeepScrollOnSort" : "scrolls to the cursor");
        MouseGrid g;
        FillSortRows(g, 61);
        g.SetCells(2, 60, "total");
        g.FloatingFooter().SetVisible(true);
        g.SortSettings().SetShow(true);
        g.Navigation().SetMoveRowOnSort(true);
        g.Navigation().SetKeepScrollOnSort(keep);
        g.SetTopRow(30);
        g.SetRow(31);   // "pear": sorted to the bottom
        ASSERT_EQ(g.Cells(2, 31), "pear");
        g.Click(g.At(2, 0));
        EXPECT_EQ(g.Cells(2, 1), "apple");
        EXPECT_EQ(g.Cells(2, 59), "pear");
        EXPECT_EQ(g.Cells(2, 60), "total");
        EXPECT_EQ(g.RowCount(), 61);
        EXPECT_TRUE(g.FloatingFooter().Visible());
        EXPECT_EQ(g.Cells(2, g.Row()), "pear");
        if (keep)
            EXPECT_EQ(g.TopRow(), 30);
        else
            EXPECT_GT(g.TopRow(), 30);
    }
}

// With IndexShow a click sorts by the index list: a plain click makes its column the only index, Shift+click adds
// the next one, and the ties of the first are ordered by the second.
TEST(GridMouse, HeaderClickWithIndexShowSortsByTheIndexList)
{
    MouseGrid g;
    g.SetRowCount(6);
    const char* group[] = {"x", "y", "x", "y", "x"};
    const char* number[] = {"5", "4", "3", "2", "1"};
    for (int r = 1; r < 6; ++r) {
        g.SetCells(2, r, group[r - 1]);
        g.SetCells(3, r, number[r - 1]);
    }
    g.SortSettings().SetShow(true);
    g.SortSettings().SetIndexShow(true);
    g.Click(g.At(3, 0));
    EXPECT_EQ(Column(g, 3), (QStringList{"1", "2", "3", "4", "5"}));
    g.Click(g.At(2, 0));
    ASSERT_EQ(g.SortIndexes().Count(), 1);
    EXPECT_EQ(g.SortIndexes().SortColumns(0), 2);
    g.Click(g.At(3, 0), Qt::ShiftModifier);
    ASSERT_EQ(g.SortIndexes().Count(), 2);
    EXPECT_EQ(Column(g, 2), (QStringList{"x", "x", "x", "y", "y"}));
    EXPECT_EQ(Column(g, 3), (QStringList{"1", "3", "5", "2", "4"}));
    g.Click(g.At(3, 0), Qt::ShiftModifier);   // the second index turns round
    EXPECT_EQ(Column(g, 3), (QStringList{"5", "3", "1", "4", "2"}));
}

// The filter button of a header opens the column's values; its release does not sort the column as well.
TEST(GridMouse, FilterButtonReleaseDoesNotSort)
{
    MouseGrid g;
    FillSortRows(g, 6);
    g.SetFilterDropDownAuto(true);
    g.SortSettings().SetShow(true);
    const QStringList original = Column(g, 2);
    const TRect header = g.CellRect(2, 0);
    g.Click(QPoint(header.Right - 8, header.Top + 5));
    ASSERT_TRUE(g.DropList()->isVisible());
    EXPECT_EQ(Column(g, 2), original);
    EXPECT_EQ(g.SortSettings().Column(), -1);
}

// With NoScrollOnPartialRow a press on the partly shown last row scrolls nothing and ends there: the button held
// on and moved up the rows drags no range selection.
TEST(GridMouse, PressOnThePartlyShownRowNeitherScrollsNorDragsARange)
{
    MouseGrid g;
    g.SetRowCount(40);
    g.SetOptions(g.Options() | TGridOption::goRangeSelect);
    g.MouseActions().SetNoScrollOnPartialRow(true);
    // A height that shows the first 10 pixels of a row.
    g.resize(700, 200);
    g.resize(700, 200 + g.CellRect(1, 8).Top + 10 - g.View()->height());
    const int partial = g.TopRow() + g.VisibleRowCount();
    ASSERT_EQ(g.CellRect(1, partial).Top + 10, g.View()->height());
    g.Press(g.At(2, partial, 20, 3));
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.Cell(), (TGridCoord{2, partial}));
    g.DragTo(g.At(2, partial - 3));
    g.Release(g.At(2, partial - 3));
    EXPECT_EQ(g.Selection(), (TGridRect{2, partial, 2, partial}));
}

// The pointer over the row header of the floating footer's row or over a node's glyph does not prepare a row
// selection: the footer row is not selected by a press, and the glyph shows no row-select cursor.
TEST(GridMouse, NoRowSelectOnTheFooterRowOrANodeGlyph)
{
    MouseGrid g;
    g.SetOptions(g.Options() | TGridOption::goRangeSelect);
    g.MouseActions().SetRowSelect(true);
    g.FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
    g.FloatingFooter().SetVisible(true);
    g.Hover(g.At(0, 11, 20, 3));
    g.Click(g.At(0, 11, 20, 3));
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 1}));

    MouseGrid n;
    n.MouseActions().SetRowSelect(true);
    n.AddNode(3, 2);
    n.Hover(n.At(0, 3, 8));   // on the glyph
    EXPECT_NE(n.View()->cursor().shape(), Qt::BitmapCursor);
    n.Hover(n.At(0, 5));
    EXPECT_EQ(n.View()->cursor().shape(), Qt::BitmapCursor);   // an ordinary row header selects its row
}

// A press on a selected cell arms a drag of the selection; the pointer moved onto the resizer's square with the
// button held starts none there, and moved anywhere else it does.
TEST(GridMouse, NoSelectionDragStartsOnTheResizer)
{
    MouseGrid g;
    g.SetSelectionRectangle(true);
    g.SetSelectionResizer(true);
    g.DragDropSettings().SetOleDropSource(true);
    g.SetSelection({2, 2, 3, 3});
    int drags = 0;
    g.OnOleDrag = [&](QObject*, int, int, const QString&, bool& Allow) {
        ++drags;
        Allow = false;   // a refused drag selects a range instead: no drag loop in the test
    };
    const TRect corner = g.CellRect(3, 3);
    g.Press(g.At(2, 2));
    g.DragTo({corner.Right - 2, corner.Bottom - 2});
    EXPECT_EQ(drags, 0);
    g.DragTo(g.At(2, 3));
    EXPECT_EQ(drags, 1);
    g.Release(g.At(2, 3));
}

// Grabbing the selection resizer is a press of the grid's own: a grid synchronised on rows follows it.
TEST(GridMouse, GrabbingTheResizerMovesTheSyncGridAlong)
{
    MouseGrid a, b;
    a.SyncGrid().SetGrid(&b);
    a.SyncGrid().SetSelectionRow(true);
    a.SetSelectionRectangle(true);
    a.SetSelectionResizer(true);
    a.SetSelection({1, 1, 1, 4});
    ASSERT_EQ(b.Row(), 1);
    const TRect corner = a.CellRect(1, 4);
    a.Press({corner.Right - 2, corner.Bottom - 2});
    EXPECT_EQ(a.Selection(), (TGridRect{1, 1, 1, 4}));
    EXPECT_EQ(b.Row(), 4);
    a.Release({corner.Right - 2, corner.Bottom - 2});
}
