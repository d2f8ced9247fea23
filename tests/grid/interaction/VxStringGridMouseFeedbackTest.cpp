// What the mouse sees while it moves and holds: header moves with their floating header and arrows, the cursors
// of the select modes, links entered and left, the drop-down button of a header, held form buttons.
#include "grid/core/CellGraphic.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/interaction/GridCursorPictures.h"
#include "grid/paint/ControlLook.h"
#include "support/PointerMove.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// 8 columns of 64 pixels and 12 rows, one fixed of each; headers A..G over the normal columns, row names in
// column 0.
class FeedbackGrid : public TVxStringGrid {
public:
    FeedbackGrid()
    {
        SetColCount(8);
        SetRowCount(12);
        for (int c = 1; c < ColCount(); ++c)
            SetCells(c, 0, QString(QChar('A' + c - 1)));
        for (int r = 1; r < RowCount(); ++r)
            SetCells(0, r, QStringLiteral("r%1").arg(r));
        resize(700, 400);
        show();
    }
    using TVxStringGrid::SetCellSelectorMode;
    QWidget* View() { return viewport(); }
    QPoint At(int c, int r, int dx = 20, int dy = 6) const
    {
        const TRect rc = CellRect(c, r);
        return {rc.Left + dx, rc.Top + dy};
    }
    void Press(QPoint p) { QTest::mousePress(viewport(), Qt::LeftButton, {}, p); }
    void Release(QPoint p) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p); }
    void Move(QPoint p, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
    }
    void DragTo(QPoint p) { Move(p, Qt::LeftButton); }
    // The helper windows carry no meta-object of their own: found among the grid's children by their type.
    template <typename W>
    QList<W*> Children()
    {
        QList<W*> found;
        for (QWidget* w : findChildren<QWidget*>())
            if (auto* t = dynamic_cast<W*>(w))
                found << t;
        return found;
    }
    THeaderDragButton* FloatingHeader()
    {
        const auto found = Children<THeaderDragButton>();
        return found.isEmpty() ? nullptr : found.front();
    }
    // The arrow windows that show, by direction.
    QList<TArrowDirection> ShownArrows()
    {
        QList<TArrowDirection> shown;
        for (TArrowWindow* a : Children<TArrowWindow>())
            if (a->isVisible())
                shown << a->Dir();
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    QPoint ArrowAt(TArrowDirection Dir)
    {
        for (TArrowWindow* a : Children<TArrowWindow>())
            if (a->Dir() == Dir)
                return viewport()->mapFromGlobal(a->pos());
        return {};
    }
    Qt::CursorShape CursorShape() { return viewport()->cursor().shape(); }
};

} // namespace

// ArrowColor is the up arrow's colour, and what is written colours every arrow a move shows.
TEST(GridHeaderMove, ArrowColorPaintsEveryArrow)
{
    FeedbackGrid g;
    g.SetOptions(g.Options() | TGridOption::goColMoving | TGridOption::goRowMoving);
    EXPECT_EQ(g.ArrowColor(), clLime);
    g.SetArrowColor(clRed);
    EXPECT_EQ(g.ArrowColor(), clRed);
    for (const bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "column move" : "row move");
        auto at = [&](int i) { return columns ? g.At(i, 0) : g.At(0, i, 20, 8); };
        g.Press(at(2));
        g.DragTo(at(3));
        g.DragTo(at(4));
        int painted = 0;
        for (TArrowWindow* a : g.Children<TArrowWindow>()) {
            if (!a->isVisible())
                continue;
            const QImage image = a->grab().toImage();
            EXPECT_EQ(image.pixelColor(5, 5), ToQColor(clRed));
            ++painted;
        }
        EXPECT_EQ(painted, 2);
        g.Release(at(4));
    }
}

// Columns and rows dragged by their header: the moved header's text follows the pointer, the arrows mark the
// place recorded at the movement before, the moving event answers for the place under the pointer, and a
// refused place shows the no-drop cursor and moves nothing.
TEST(GridHeaderMove, FloatingHeaderArrowsAndTheMovingEvent)
{
    struct Case {
        const char* name;
        bool columns;
        bool refuse;
    };
    const Case cases[] = {
        {"column", true, false},
        {"column refused", true, true},
        {"row", false, false},
        {"row refused", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackGrid g;
        g.SetOptions(g.Options() | TGridOption::goColMoving | TGridOption::goRowMoving);
        g.DragDropSettings().SetShowCells(false);   // the floating header, not the moved cells
        g.SortSettings().SetShow(true);
        QStringList asked;
        auto moving = [&](QObject*, int at, bool& allow) {
            asked << QString::number(at);
            allow = !c.refuse;
        };
        g.OnColumnMoving = moving;
        g.OnRowMoving = moving;
        int blocks = 0;
        g.OnStartBlockFocus = [&](QObject*) { ++blocks; };
        g.OnEndBlockFocus = [&](QObject*) { --blocks; };
        auto at = [&](int i) { return c.columns ? g.At(i, 0) : g.At(0, i, 20, 8); };

        g.Press(at(2));
        g.DragTo(at(3));
        ASSERT_NE(g.FloatingHeader(), nullptr);
        EXPECT_TRUE(g.FloatingHeader()->isVisible());
        EXPECT_EQ(g.FloatingHeader()->Caption(), c.columns ? "B" : "r2");
        // It stands where the pressed header would, moved with the pointer.
        const TRect pressed = g.CellRect(c.columns ? 2 : 0, c.columns ? 0 : 2);
        const QPoint shift = at(3) - at(2);
        EXPECT_EQ(g.FloatingHeader()->pos(), g.View()->mapToGlobal(QPoint(pressed.Left, pressed.Top) + shift));
        EXPECT_TRUE(g.ShownArrows().isEmpty()) << "no place recorded yet";
        EXPECT_EQ(g.CursorShape(), c.refuse ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
        EXPECT_EQ(blocks, 1);

        g.DragTo(at(4));
        if (c.columns) {
            EXPECT_EQ(g.ShownArrows(), (QList<TArrowDirection>{TArrowDirection::arrUp, TArrowDirection::arrDown}));
            const TRect r3 = g.CellRect(3, 0);   // right of the moved column: its right edge
            EXPECT_EQ(g.ArrowAt(TArrowDirection::arrDown), QPoint(r3.Right - 5, r3.Top - 8));
            EXPECT_EQ(g.ArrowAt(TArrowDirection::arrUp), QPoint(r3.Right - 5, r3.Bottom));
        } else {
            EXPECT_EQ(g.ShownArrows(),
                      (QList<TArrowDirection>{TArrowDirection::arrLeft, TArrowDirection::arrRight}));
            const TRect r3 = g.CellRect(0, 3);   // below the moved row: its bottom edge
            EXPECT_EQ(g.ArrowAt(TArrowDirection::arrLeft), QPoint(r3.Left - 10, r3.Bottom - 5));
            EXPECT_EQ(g.ArrowAt(TArrowDirection::arrRight), QPoint(r3.Right, r3.Bottom - 5));
        }
        EXPECT_EQ(asked, (QStringList{"3", "4"}));

        g.Release(at(4));
        EXPECT_FALSE(g.FloatingHeader()->isVisible());
        EXPECT_TRUE(g.ShownArrows().isEmpty());
        EXPECT_NE(g.CursorShape(), Qt::DragMoveCursor);
        EXPECT_EQ(blocks, 0);
        EXPECT_EQ(g.GridState(), TGridState::gsNormal);
        const QString landed = c.columns ? g.Cells(4, 0) : g.Cells(0, 4);
        EXPECT_EQ(landed, c.refuse ? (c.columns ? "D" : "r4") : (c.columns ? "B" : "r2"));
        EXPECT_EQ(g.SortSettings().Column(), -1) << "the release of a move never sorts";
    }
}

// Every move starts with no place marked: its first movement shows no arrows, whatever the move before left.
TEST(GridHeaderMove, ANewMoveShowsNoArrowsAtItsFirstMovement)
{
    FeedbackGrid g;
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    g.Press(g.At(2, 0));
    g.DragTo(g.At(3, 0));
    g.DragTo(g.At(4, 0));
    g.Release(g.At(4, 0));
    ASSERT_EQ(g.Cells(4, 0), "B");
    g.Press(g.At(6, 0));
    g.DragTo(g.At(5, 0));
    EXPECT_TRUE(g.ShownArrows().isEmpty());
    g.DragTo(g.At(5, 0, 30));
    EXPECT_EQ(g.ShownArrows(), (QList<TArrowDirection>{TArrowDirection::arrUp, TArrowDirection::arrDown}));
    g.Release(g.At(5, 0, 30));
    EXPECT_EQ(g.Cells(5, 0), "F");
}

// The move event is asked at every movement; a refusal ends the move there and then.
TEST(GridHeaderMove, RefusedMoveEndsTheGesture)
{
    FeedbackGrid g;
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    QList<int> asked;
    g.OnColumnMove = [&](QObject*, int col, bool& allow) {
        asked << col;
        allow = false;
    };
    g.Press(g.At(2, 0));
    g.DragTo(g.At(4, 0));
    EXPECT_EQ(asked, QList<int>{2});
    EXPECT_EQ(g.GridState(), TGridState::gsNormal);
    EXPECT_TRUE(g.FloatingHeader() == nullptr || !g.FloatingHeader()->isVisible());
    g.Release(g.At(4, 0));
    EXPECT_EQ(g.Cells(2, 0), "B");
    EXPECT_EQ(g.Cells(4, 0), "D");
}

// Dragged past the window's right or bottom edge, the header scrolls the view one column or row per movement.
TEST(GridHeaderMove, PastTheEdgeTheViewScrolls)
{
    for (bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "column" : "row");
        FeedbackGrid g;
        g.resize(260, 160);
        g.SetOptions(g.Options() | TGridOption::goColMoving | TGridOption::goRowMoving);
        const QPoint pressed = columns ? g.At(2, 0) : g.At(0, 2, 20, 8);
        g.Press(pressed);
        g.DragTo(pressed + QPoint(4, 4));
        const QPoint beyond = columns ? QPoint(g.View()->width() + 10, pressed.y())
                                      : QPoint(pressed.x(), g.View()->height() + 10);
        g.DragTo(beyond);
        g.DragTo(beyond + QPoint(1, 1));
        EXPECT_EQ(columns ? g.LeftCol() : g.TopRow(), 3);
        g.Release(beyond);
        EXPECT_EQ(g.GridState(), TGridState::gsNormal);
    }
}

// Another window taking the activation ends a move: nothing moves, and no floating header, arrow or drag cursor
// is left behind.
TEST(GridHeaderMove, AnotherWindowActivatedCancelsTheMove)
{
    FeedbackGrid g;
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    g.DragDropSettings().SetShowCells(false);
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    int blocks = 0;
    g.OnStartBlockFocus = [&](QObject*) { ++blocks; };
    g.OnEndBlockFocus = [&](QObject*) { --blocks; };
    g.Press(g.At(2, 0));
    g.DragTo(g.At(3, 0));
    g.DragTo(g.At(4, 0));
    ASSERT_TRUE(g.FloatingHeader() && g.FloatingHeader()->isVisible());
    ASSERT_FALSE(g.ShownArrows().isEmpty());

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(g.GridState(), TGridState::gsNormal);
    EXPECT_FALSE(g.FloatingHeader()->isVisible());
    EXPECT_TRUE(g.ShownArrows().isEmpty());
    EXPECT_NE(g.CursorShape(), Qt::DragMoveCursor);
    EXPECT_EQ(blocks, 0);
    g.Release(g.At(4, 0));
    EXPECT_EQ(g.Cells(2, 0), "B");
    EXPECT_EQ(g.Cells(4, 0), "D");
}

// With ShowCells the moved column's cells follow the pointer in place of the header; the release takes them away.
TEST(GridHeaderMove, ShowCellsFloatsTheMovedCells)
{
    FeedbackGrid g;
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    g.Press(g.At(2, 0));
    g.DragTo(g.At(3, 0));
    QLabel* image = nullptr;
    for (QLabel* l : g.findChildren<QLabel*>())
        if (l->isVisible() && l->isWindow())
            image = l;
    ASSERT_NE(image, nullptr);
    // The column with its grid lines, from the header down to the last row in view.
    EXPECT_EQ(image->pixmap().width(), g.ColWidths(2) + g.GridLineWidth());
    const TRect lastShown = g.CellRect(2, g.TopRow() + g.VisibleRowCount() - 1);
    EXPECT_EQ(image->pixmap().height(), lastShown.Bottom + g.GridLineWidth() - g.CellRect(2, 0).Top);
    const TRect pressed = g.CellRect(2, 0);
    EXPECT_EQ(image->pos(), g.View()->mapToGlobal(QPoint(pressed.Left, pressed.Top) + (g.At(3, 0) - g.At(2, 0))));
    EXPECT_TRUE(g.FloatingHeader() == nullptr || !g.FloatingHeader()->isVisible());
    g.Release(g.At(3, 0));
    for (QLabel* l : g.findChildren<QLabel*>())
        EXPECT_FALSE(l->isWindow() && l->isVisible());
    EXPECT_EQ(g.Cells(3, 0), "B");
}

// Hovering the links of a mini-HTML cell: entering one tells it and shows the hand, leaving it for plain text of
// an HTML cell tells the exit (with the anchor now under the pointer: none); a plain cell tells nothing.
TEST(GridAnchorHover, EnterAndExitFollowThePointer)
{
    FeedbackGrid g;
    g.SetEnableHTML(true);
    g.SetColWidths(2, 300);
    g.SetCells(2, 3, "<A href=\"first\">link one</A> plain words here <A href=\"second\">link two</A>");
    g.SetCells(3, 3, "plain");
    QStringList seen;
    g.OnAnchorEnter = [&](QObject*, int r, int c, const QString& a) { seen << QStringLiteral("enter %1,%2 %3").arg(r).arg(c).arg(a); };
    g.OnAnchorExit = [&](QObject*, int r, int c, const QString& a) { seen << QStringLiteral("exit %1,%2 [%3]").arg(r).arg(c).arg(a); };
    const TRect cell = g.CellRect(2, 3);
    const int y = cell.Top + 8;
    const QString text = g.Cells(2, 3);
    const int wordsX = cell.Left + 4 + g.Canvas()->TextWidth("link one plain wo");
    g.Move({cell.Left + 10, y});
    EXPECT_EQ(g.CursorShape(), Qt::PointingHandCursor);
    g.Move({cell.Left + 14, y});   // the same link again: nothing new
    g.Move({wordsX, y});
    EXPECT_NE(g.CursorShape(), Qt::PointingHandCursor);
    g.Move({cell.Left + 10, y});
    g.Move(g.At(3, 3));            // a plain cell: no exit
    EXPECT_EQ(seen, (QStringList{"enter 3,2 first", "exit 3,2 []", "enter 3,2 first"}));
}

// Over the headers the pointer shows what a press would select, in the grid's own pictures; a select mode off
// or a plain cell leaves the ordinary cursor; cell-selector mode shows the outlined cross everywhere.
TEST(GridSelectCursors, TheSpotUnderThePointerChoosesThePicture)
{
    struct Case {
        const char* name;
        QPoint cell;
        bool selectModes;   // AllSelect, ColSelect and RowSelect on
        bool selector;      // cell-selector mode
        int cursor;         // a TSelectCursor, or -1 for none of them
    };
    const Case cases[] = {
        {"top-left: everything", {0, 0}, true, false, int(TSelectCursor::scCross)},
        {"column header", {3, 0}, true, false, int(TSelectCursor::scColumn)},
        {"row header", {0, 4}, true, false, int(TSelectCursor::scRow)},
        {"normal cell", {3, 4}, true, false, -1},
        {"column header, no select modes", {3, 0}, false, false, -1},
        {"cell-selector mode", {3, 4}, false, true, int(TSelectCursor::scOutlinedCross)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackGrid g;
        g.SetOptions(g.Options() | TGridOption::goRangeSelect);
        g.MouseActions().SetAllSelect(c.selectModes);
        g.MouseActions().SetColSelect(c.selectModes);
        g.MouseActions().SetRowSelect(c.selectModes);
        g.SetCellSelectorMode(c.selector);
        g.Move(g.At(c.cell.x(), c.cell.y(), 30, 10));
        const QCursor shown = g.View()->cursor();
        if (c.cursor < 0) {
            EXPECT_NE(shown.shape(), Qt::BitmapCursor);
            continue;
        }
        ASSERT_EQ(shown.shape(), Qt::BitmapCursor);
        const TSelectCursor kind = TSelectCursor(c.cursor);
        EXPECT_EQ(shown.pixmap().toImage(), SelectCursorImage(kind).convertToFormat(shown.pixmap().toImage().format()));
        EXPECT_EQ(shown.hotSpot(), SelectCursor(kind).hotSpot());
    }
}

// Leaving a spot that chose a picture of its own, the pointer finds the grid's own cursor again wherever no select
// mode or link applies: a header whose mode is off, the top-left cell, a normal cell.
TEST(GridSelectCursors, LeavingASelectSpotBringsTheGridCursorBack)
{
    struct Case {
        const char* name;
        QPoint from, to;
    };
    const Case cases[] = {
        {"row header to a cell", {0, 4}, {3, 4}},
        {"row header to a column header", {0, 4}, {3, 0}},
        {"row header to the top-left cell", {0, 4}, {0, 0}},
        {"link to a cell", {2, 2}, {3, 2}},
    };
    for (const Qt::CursorShape own : {Qt::ArrowCursor, Qt::IBeamCursor})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (own == Qt::ArrowCursor ? ", arrow" : ", I-beam"));
            FeedbackGrid g;
            g.SetCursor(own);
            g.MouseActions().SetRowSelect(true);
            g.MouseActions().SetColSelect(false);
            g.MouseActions().SetAllSelect(false);
            g.SetURLShow(true);
            g.SetCells(2, 2, QStringLiteral("http://host.example/"));
            ASSERT_TRUE(MovePointer(g.View(), g.At(c.from.x(), c.from.y())));
            ASSERT_TRUE(g.View()->cursor().shape() == Qt::BitmapCursor ||
                        g.View()->cursor().shape() == Qt::PointingHandCursor);
            ASSERT_TRUE(MovePointer(g.View(), g.At(c.to.x(), c.to.y())));
            EXPECT_EQ(g.View()->cursor().shape(), own);
        }
}

// The selection resizer's square shows the cross as well; leaving it brings the ordinary cursor back.
TEST(GridSelectCursors, ResizerShowsTheCross)
{
    FeedbackGrid g;
    g.SetSelectionRectangle(true);
    g.SetSelectionResizer(true);
    g.SetSelection({2, 2, 3, 3});
    const TRect corner = g.CellRect(3, 3);
    g.Move({corner.Right - 3, corner.Bottom - 3});
    ASSERT_EQ(g.View()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(g.View()->cursor().hotSpot(), SelectCursor(TSelectCursor::scCross).hotSpot());
    g.Move(g.At(5, 6));
    EXPECT_NE(g.View()->cursor().shape(), Qt::BitmapCursor);
}

// The arrows point at their hot spot, which carries ink; the four pictures differ.
TEST(GridSelectCursors, ArrowsEndAtTheirHotSpot)
{
    QList<QImage> seen;
    for (TSelectCursor kind : {TSelectCursor::scColumn, TSelectCursor::scRow, TSelectCursor::scCross,
                               TSelectCursor::scOutlinedCross}) {
        const QImage img = SelectCursorImage(kind);
        const QPoint hot = SelectCursor(kind).hotSpot();
        EXPECT_GT(qAlpha(img.pixel(hot)), 0);
        EXPECT_FALSE(seen.contains(img));
        seen << img;
    }
    const QImage down = SelectCursorImage(TSelectCursor::scColumn);
    const QPoint tip = SelectCursor(TSelectCursor::scColumn).hotSpot();
    EXPECT_EQ(qAlpha(down.pixel(tip.x(), tip.y() + 1)), 0) << "nothing below the tip of the down arrow";
    const QImage right = SelectCursorImage(TSelectCursor::scRow);
    const QPoint rightTip = SelectCursor(TSelectCursor::scRow).hotSpot();
    EXPECT_EQ(qAlpha(right.pixel(rightTip.x() + 1, rightTip.y())), 0);
}

// The drop-down button at a hovered header's right edge opens the header's menu below the button; the handler
// learns the cell and may give another menu or none. The release on the button never sorts.
TEST(GridFixedDropDown, TheButtonOpensTheMenuTheHandlerChooses)
{
    struct Case {
        const char* name;
        bool onButton;
        int replace;   // 0 keeps the grid's menu, 1 gives another, 2 takes it away
        int shown;     // 0 none, 1 the grid's menu, 2 the other
    };
    const Case cases[] = {
        {"on the button", true, 0, 1},
        {"handler gives its own menu", true, 1, 2},
        {"handler takes the menu away", true, 2, 0},
        {"beside the button", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackGrid g;
        g.SetHoverFixedCells(THoverFixedCells::hfAll);
        g.ControlLook().SetFixedDropDownButton(true);
        g.SortSettings().SetShow(true);
        QMenu own(&g), other(&g);
        own.addAction("Sort");
        other.addAction("Hide");
        g.SetFixedDropDownMenu(&own);
        QStringList asked;
        g.OnFixedDropDownClick = [&](QObject*, int col, int row, QMenu*& menu, bool&) {
            asked << QStringLiteral("%1,%2 tag %3").arg(col).arg(row).arg(menu->property("Tag").toInt());
            menu = c.replace == 1 ? &other : c.replace == 2 ? nullptr : menu;
        };
        const TRect r = g.CellRect(3, 0);
        const QPoint p(c.onButton ? r.Right - 8 : r.Left + 20, r.Top + 8);
        g.Press(p);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, c.shown == 1 ? &own : c.shown == 2 ? static_cast<QWidget*>(&other) : nullptr);
        if (popup) {
            EXPECT_EQ(popup->pos(), g.View()->mapToGlobal(QPoint(r.Right - 16, r.Bottom)));
            popup->close();
        }
        g.Release(p);
        EXPECT_EQ(asked, c.onButton ? QStringList{"3,0 tag 3"} : QStringList{});
        EXPECT_EQ(g.SortSettings().Column(), c.onButton ? -1 : 3);
    }
}

// With NodeAllExpandContract the header's node glyph closes every node, and opens them all again; the header's
// own mark follows.
TEST(GridNodeHeader, TheHeaderGlyphExpandsAndContractsAll)
{
    FeedbackGrid g;
    g.MouseActions().SetNodeAllExpandContract(true);
    g.AddNode(0, 1);
    g.AddNode(1, 4);
    g.AddNode(5, 3);
    const int rows = g.RowCount();
    const QPoint glyph = g.At(0, 0, 6, 8);
    QTest::mouseClick(g.View(), Qt::LeftButton, {}, glyph);
    EXPECT_EQ(g.RowCount(), rows - 5);
    EXPECT_TRUE(g.GetNodeState(0));
    EXPECT_TRUE(g.GetNodeState(1));
    QTest::mouseClick(g.View(), Qt::LeftButton, {}, glyph);
    EXPECT_EQ(g.RowCount(), rows);
    EXPECT_FALSE(g.GetNodeState(0));
    EXPECT_FALSE(g.GetNodeState(5));
    // Without the switch the header glyph does nothing to the nodes.
    g.MouseActions().SetNodeAllExpandContract(false);
    QTest::mouseClick(g.View(), Qt::LeftButton, {}, glyph);
    EXPECT_EQ(g.RowCount(), rows);
}

// A form BUTTON held down is drawn pressed while the pointer stays on it, raised when the pointer leaves it or
// the button comes up.
TEST(GridFormButton, DrawnPressedWhileHeldOnIt)
{
    FeedbackGrid g;
    g.SetEnableHTML(true);
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetColWidths(2, 200);
    g.SetRowHeights(3, 34);
    g.SetCells(2, 3, "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"60\">");
    g.setFocus();
    g.SetCol(5);
    const TRect cell = g.CellRect(2, 3);
    const QRect area(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top);
    auto shot = [&] { return g.View()->grab(area).toImage(); };
    const QImage raised = shot();
    const QPoint on(cell.Left + 20, cell.Top + 20);
    g.Press(on);
    const QImage held = shot();
    EXPECT_NE(held, raised);
    g.DragTo({cell.Left + 150, cell.Top + 20});   // off the button, still in its cell
    EXPECT_EQ(shot(), raised);
    g.DragTo(on);
    EXPECT_EQ(shot(), held);
    g.Release(on);
    EXPECT_EQ(shot(), raised);
}
