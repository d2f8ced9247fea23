// What the pointer resting on the grid shows: hovered headers, the list-view look's hot header, hot cell buttons,
// the link underlined under the pointer, the shared cell scroll bar, and the caret put where a click pointed.
#include "grid/core/CellGraphic.h"
#include "grid/core/VxStringGrid.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/foundation/VxStyleIF.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/paint/ControlLook.h"
#include "platform/GridEdit.h"
#include "support/PointerMove.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Collects what the viewport was asked to paint.
class PaintLog : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// 6 columns of 80 pixels and 8 rows of 24, one fixed of each, with headers and row names.
class HoverGrid : public TVxStringGrid {
public:
    HoverGrid()
    {
        SetColCount(6);
        SetRowCount(8);
        SetDefaultColWidth(80);
        SetDefaultRowHeight(24);
        for (int c = 1; c < ColCount(); ++c)
            SetCells(c, 0, QString(QChar('A' + c - 1)));
        for (int r = 1; r < RowCount(); ++r)
            SetCells(0, r, QStringLiteral("r%1").arg(r));
        resize(520, 240);
        viewport()->installEventFilter(&log);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        // The first paint comes by itself: only what a later step asks for counts.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.painted.contains(viewport()->rect()); }, 5000));
        Away();
        ForgetPaints();
    }
    QWidget* View() { return viewport(); }
    QPoint Mid(int c, int r) const
    {
        const TRect rc = CellRect(c, r);
        return {(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
    }
    // The pointer moves with no button held, as a user's does; a previous test may have left it anywhere.
    void Hover(QPoint p) { EXPECT_TRUE(MovePointer(viewport(), p)) << "the pointer's move never came"; }
    void Away() { EXPECT_TRUE(MovePointerAway(viewport())) << "the pointer never left"; }
    QImage Shot() { return viewport()->grab().toImage(); }
    QImage Of(const QImage& shot, int c, int r) const { return shot.copy(CellRect(c, r).toQRect()); }
    QImage CellShot(int c, int r) { return Of(Shot(), c, r); }
    // Forgets what was asked to be painted so far.
    void ForgetPaints()
    {
        viewport()->repaint();   // paints whatever is still asked for now
        log.painted = QRegion();
    }
    // Whether each cell was asked to be painted since the last look, waiting for a paint still to come.
    bool Repainted(std::initializer_list<TGridCoord> Cells)
    {
        const auto all = [&] {
            for (const TGridCoord& c : Cells)
                if (!log.painted.contains(CellRect(c.X, c.Y).toQRect()))
                    return false;
            return true;
        };
        const bool seen = QTest::qWaitFor(all, 5000);
        log.painted = QRegion();
        return seen;
    }
    // The fixed cells a shot draws hot (or, with Pressed, pressed).
    QList<TGridCoord> HotCells(bool Pressed = false)
    {
        hot.clear();
        pressed.clear();
        Shot();
        return Pressed ? pressed : hot;
    }
    // The left button goes down and up, and the pointer moves with it held, through the window as the
    // platform delivers them: the application then knows the button is held.
    QPoint InWindow(QPoint p) { return viewport()->mapTo(window(), p); }
    void Down(QPoint p) { QTest::mousePress(windowHandle(), Qt::LeftButton, {}, InWindow(p)); }
    void Up(QPoint p) { QTest::mouseRelease(windowHandle(), Qt::LeftButton, {}, InWindow(p)); }
    void DragTo(QPoint p) { QTest::mouseMove(windowHandle(), InWindow(p)); }
    PaintLog log;
    QList<TGridCoord> hot, pressed;

protected:
    int FixedCellHotState(int ACol, int ARow, bool& ButtonPressed) override
    {
        const int state = TVxStringGrid::FixedCellHotState(ACol, ARow, ButtonPressed);
        if (state > 0)
            (state == 2 ? pressed : hot) << TGridCoord{ACol, ARow};
        return state;
    }
};

}   // namespace

// A header under the pointer is drawn hot where HoverFixedCells asks for it; moving on draws the header left
// plain again, and both are repainted.
TEST(GridHover, TheHoveredHeaderFollowsThePointer)
{
    struct Case {
        const char* name;
        THoverFixedCells hover;
        bool columnHeaders, rowHeaders;
    };
    const Case cases[] = {{"all", THoverFixedCells::hfAll, true, true},
                          {"fixed rows", THoverFixedCells::hfFixedRows, true, false},
                          {"fixed columns", THoverFixedCells::hfFixedColumns, false, true},
                          {"none", THoverFixedCells::hfNone, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoverGrid g;
        g.SetLook(TGridLook::glOffice2007);
        g.SetHoverFixedCells(c.hover);
        const QImage plain = g.Shot();
        g.ForgetPaints();
        g.Hover(g.Mid(2, 0));
        EXPECT_EQ(g.CellShot(2, 0) != g.Of(plain, 2, 0), c.columnHeaders);
        if (c.columnHeaders) {
            EXPECT_TRUE(g.Repainted({{2, 0}}));
        }
        g.ForgetPaints();
        g.Hover(g.Mid(3, 0));
        EXPECT_EQ(g.CellShot(2, 0), g.Of(plain, 2, 0)) << "the header left is plain again";
        EXPECT_EQ(g.CellShot(3, 0) != g.Of(plain, 3, 0), c.columnHeaders);
        if (c.columnHeaders) {
            EXPECT_TRUE(g.Repainted({{2, 0}, {3, 0}}));
        }
        g.Hover(g.Mid(0, 4));
        EXPECT_EQ(g.CellShot(3, 0), g.Of(plain, 3, 0));
        EXPECT_EQ(g.CellShot(0, 4) != g.Of(plain, 0, 4), c.rowHeaders);
        // A normal cell is never drawn hot.
        g.Hover(g.Mid(3, 4));
        EXPECT_EQ(g.Shot(), plain);
    }
}

namespace {
// Headers that light under the pointer, each with a drop-down button that opens one menu.
struct MenuHeaderGrid : HoverGrid {
    QMenu menu{this};
    MenuHeaderGrid()
    {
        SetLook(TGridLook::glOffice2007);
        SetHoverFixedCells(THoverFixedCells::hfAll);
        ControlLook().SetFixedDropDownButton(true);
        menu.addAction("Sort");
        SetFixedDropDownMenu(&menu);
    }
    // A click on the header's drop-down button, which leaves its menu open.
    void OpenMenu(int ACol)
    {
        const TRect r = CellRect(ACol, 0);
        const QPoint button(r.Right - 8, r.Top + 8);
        Hover(button);
        QTest::mousePress(View(), Qt::LeftButton, {}, button);
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, button);
    }
};
} // namespace

// Leaving the grid draws the hovered header plain, unless the header's drop-down menu is open: then it stays
// hovered until the menu closes.
TEST(GridHover, LeavingTheGridUnhoversTheHeaderUnlessItsMenuIsOpen)
{
    MenuHeaderGrid g;
    QMenu& menu = g.menu;
    const QImage plain = g.CellShot(2, 0);
    g.Hover(g.Mid(2, 0));
    const QImage hot = g.CellShot(2, 0);
    ASSERT_NE(hot, plain);
    g.ForgetPaints();
    g.Away();
    EXPECT_TRUE(g.Repainted({{2, 0}}));
    EXPECT_EQ(g.CellShot(2, 0), plain);

    ASSERT_NO_FATAL_FAILURE(g.OpenMenu(2));
    // The open menu holds the pointer: the grid is told it left, as the platform tells it.
    QCursor::setPos(g.View()->mapToGlobal(QPoint(-300, -300)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(g.View(), &leave);
    EXPECT_NE(g.CellShot(2, 0), plain) << "the menu holds the header hovered";
    menu.close();
    ASSERT_FALSE(menu.isVisible());
    QApplication::sendEvent(g.View(), &leave);
    EXPECT_EQ(g.CellShot(2, 0), plain);
}

// A header the drop-down handler keeps lit stays lit after its menu closes, whatever the pointer does, until the
// program releases it: then it is plain and the headers light under the pointer again.
TEST(GridHover, AHeaderKeptLitByTheDropDownHandlerIsReleasedByTheProgram)
{
    MenuHeaderGrid g;
    QMenu& menu = g.menu;
    g.OnFixedDropDownClick = [](QObject*, int, int, QMenu*&, bool& keep) { keep = true; };
    const QImage plain2 = g.CellShot(2, 0);
    const QImage plain3 = g.CellShot(3, 0);
    ASSERT_NO_FATAL_FAILURE(g.OpenMenu(2));
    menu.close();
    ASSERT_FALSE(menu.isVisible());
    g.Hover(g.Mid(3, 0));
    EXPECT_NE(g.CellShot(2, 0), plain2) << "kept lit";
    EXPECT_EQ(g.CellShot(3, 0), plain3) << "no other header lights while one is kept";

    g.ForgetPaints();
    g.ResetFixedCellHighlight();
    EXPECT_TRUE(g.Repainted({{2, 0}}));
    EXPECT_EQ(g.CellShot(2, 0), plain2);
    g.Hover(g.Mid(4, 0));
    g.Hover(g.Mid(3, 0));
    EXPECT_NE(g.CellShot(3, 0), plain3) << "the headers light under the pointer again";
}

// The drop-down handler is asked with the header pressed and may take the menu away or give its own; the press on
// the button sorts nothing, and the header, not kept lit, goes plain once the pointer has left it, the menu closed.
TEST(GridHover, TheDropDownHandlerChoosesTheHeadersMenu)
{
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "its own menu" : "no menu");
        MenuHeaderGrid g;
        QMenu other;
        other.addAction("Filter");
        QList<TGridCoord> asked;
        g.OnFixedDropDownClick = [&](QObject*, int ACol, int ARow, QMenu*& AMenu, bool&) {
            asked << TGridCoord{ACol, ARow};
            AMenu = own ? &other : nullptr;
        };
        g.SortSettings().SetShow(true);
        for (int r = 1; r < g.RowCount(); ++r)
            g.SetCells(2, r, QString::number(9 - r));
        const QImage plain = g.CellShot(2, 0);
        const TRect r = g.CellRect(2, 0);
        const QPoint button(r.Right - 8, r.Top + 8);
        g.Hover(button);
        QTest::mousePress(g.View(), Qt::LeftButton, {}, button);
        EXPECT_EQ(asked, (QList<TGridCoord>{{2, 0}}));
        EXPECT_EQ(QApplication::activePopupWidget(), own ? &other : nullptr);
        EXPECT_FALSE(g.menu.isVisible());
        QTest::mouseRelease(g.View(), Qt::LeftButton, {}, button);
        EXPECT_EQ(g.SortSettings().Column(), -1) << "the button sorts nothing";
        EXPECT_EQ(g.Cells(2, 1), "8");
        if (own) {
            // An item picked away from the grid: the menu closes with the pointer outside, which it held.
            QCursor::setPos(g.View()->mapToGlobal(QPoint(-300, -300)));
            other.close();
        } else {
            g.Away();
        }
        EXPECT_EQ(g.CellShot(2, 0), plain) << "nothing holds the header lit";
    }
}

// The list-view look draws the fixed cell under the pointer hot, any fixed cell, and plain again once the
// pointer moves on or leaves. (The platform's header face shows no hover here: what the painter is told is
// checked.)
TEST(GridHover, ListViewHeaderUnderThePointerIsHot)
{
    HoverGrid g;
    g.SetLook(TGridLook::glListView);
    using Cells = QList<TGridCoord>;
    EXPECT_EQ(g.HotCells(), Cells{});
    g.ForgetPaints();
    g.Hover(g.Mid(4, 0));
    EXPECT_TRUE(g.Repainted({{4, 0}}));
    EXPECT_EQ(g.HotCells(), (Cells{{4, 0}}));
    g.Hover(g.Mid(0, 3));
    EXPECT_TRUE(g.Repainted({{4, 0}, {0, 3}}));
    EXPECT_EQ(g.HotCells(), (Cells{{0, 3}}));
    g.Hover(g.Mid(3, 3));
    EXPECT_EQ(g.HotCells(), Cells{}) << "a normal cell is not a header";
    g.Hover(g.Mid(0, 3));
    g.ForgetPaints();
    g.Away();
    EXPECT_TRUE(g.Repainted({{0, 3}}));
    EXPECT_EQ(g.HotCells(), Cells{});
    // A press on the hot header draws it pressed at once.
    g.Hover(g.Mid(4, 0));
    g.ForgetPaints();
    g.Down(g.Mid(4, 0));
    EXPECT_TRUE(g.Repainted({{4, 0}}));
    EXPECT_EQ(g.HotCells(true), (Cells{{4, 0}}));
    g.Up(g.Mid(4, 0));
}

// With a gradient look the hovered header is drawn pressed as the button goes down and hovered again as it comes
// up, each at once.
TEST(GridHover, GradientHeaderIsDrawnPressedWhileTheButtonIsDown)
{
    HoverGrid g;
    g.SetLook(TGridLook::glOffice2007);
    g.SetHoverFixedCells(THoverFixedCells::hfAll);
    using Cells = QList<TGridCoord>;
    g.Hover(g.Mid(4, 0));
    g.ForgetPaints();
    g.Down(g.Mid(4, 0));
    EXPECT_TRUE(g.Repainted({{4, 0}}));
    EXPECT_EQ(g.HotCells(true), (Cells{{4, 0}}));
    g.ForgetPaints();
    g.Up(g.Mid(4, 0));
    EXPECT_TRUE(g.Repainted({{4, 0}}));
    EXPECT_EQ(g.HotCells(), (Cells{{4, 0}}));
    EXPECT_EQ(g.pressed, Cells{});
}

// While a column is moved its own header is drawn held; the headers the pointer crosses are not hovered.
TEST(GridHover, TheMovedColumnsHeaderIsDrawnHeld)
{
    HoverGrid g;
    g.SetLook(TGridLook::glOffice2007);
    g.SetHoverFixedCells(THoverFixedCells::hfAll);
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    using Cells = QList<TGridCoord>;
    g.Hover(g.Mid(2, 0));
    g.Down(g.Mid(2, 0));
    g.DragTo(g.Mid(3, 0) + QPoint(0, 2));
    g.DragTo(g.Mid(4, 0));
    ASSERT_EQ(g.GridState(), TGridState::gsColMoving);
    EXPECT_EQ(g.HotCells(true), (Cells{{2, 0}}));
    EXPECT_EQ(g.hot, Cells{});
    g.Up(g.Mid(4, 0));
    EXPECT_EQ(g.Cells(4, 0), "B") << "the column moved";
}

// A cell button or expand button is drawn hot while the pointer is on it, and normal again when it moves
// beside it or leaves the grid.
TEST(GridHover, CellButtonIsHotUnderThePointer)
{
    struct Case {
        const char* name;
        bool expand;
    };
    for (const Case& c : {Case{"button", false}, Case{"expand button", true}}) {
        SCOPED_TRACE(c.name);
        HoverGrid g;
        // Tone colours make the button's face tell its state.
        TColorTones tones;
        tones.Background = {0xE0E0E0, 0x808080, 0x000000};
        tones.Hover = {0x00FFFF, 0x808080, 0x000000};
        tones.Selected = {0xFF8000, 0x808080, 0x000000};
        tones.Disabled = {0xC0C0C0, 0x808080, 0x808080};
        g.SetColorTones(tones);
        g.SetOptions(g.Options() | TGridOption::goEditing);   // a button the user cannot use is drawn disabled
        g.SetColWidths(3, 120);
        g.SetRowHeights(2, 30);
        if (c.expand)
            g.AddExpand(3, 2, 60);
        else
            g.CreateCellGraphic(3, 2)->SetButton(50, 20, "Go", TCellHAlign::haRight, TCellVAlign::vaTop);
        g.Shot();   // the painter leaves the button's place behind
        const TRect b = c.expand ? g.GetExpandButtonRect(3, 2) : g.GetCellGraphicRect(3, 2);
        const QPoint on((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
        auto face = [&] { return g.Shot().pixel(b.Left + 2, b.Top + 2); };
        const QRgb normal = qRgb(0xE0, 0xE0, 0xE0), hot = qRgb(0xFF, 0xFF, 0x00);
        EXPECT_EQ(face(), normal);
        const TRect cell = g.CellRect(3, 2);
        g.ForgetPaints();
        g.Hover(on);
        EXPECT_TRUE(g.Repainted({{3, 2}}));
        EXPECT_EQ(face(), hot);
        g.Hover(QPoint(cell.Left + 6, on.y()));
        EXPECT_TRUE(g.Repainted({{3, 2}}));
        EXPECT_EQ(face(), normal) << "beside the button";
        g.Hover(on);
        g.ForgetPaints();
        g.Away();
        EXPECT_TRUE(g.Repainted({{3, 2}}));
        EXPECT_EQ(face(), normal) << "off the grid";
    }
}

// With URLUnderlineOnHover a link is underlined only while the pointer is on it; without, always.
TEST(GridHover, LinkIsUnderlinedUnderThePointer)
{
    for (const bool onHover : {true, false}) {
        SCOPED_TRACE(onHover ? "underline on hover" : "always underlined");
        HoverGrid g;
        g.SetColWidths(2, 160);
        g.SetCells(2, 3, "<a href=\"one\">first link</a>");
        g.SetCells(3, 3, "plain");
        g.SetURLUnderlineOnHover(onHover);
        const TRect cell = g.CellRect(2, 3);
        // The link's pixels in URL blue, row by row: the underline runs wider than any letter, along each word.
        auto underlined = [&] {
            const QImage img = g.CellShot(2, 3);
            const QRgb blue = qRgb(0, 0, 255);
            for (int y = 0; y < img.height(); ++y) {
                int run = 0;
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == blue && ++run > 15)
                        return true;
                    else if (img.pixel(x, y) != blue)
                        run = 0;
            }
            return false;
        };
        EXPECT_EQ(underlined(), !onHover);
        g.ForgetPaints();
        g.Hover(QPoint(cell.Left + 12, cell.Top + 10));
        if (onHover) {
            EXPECT_TRUE(g.Repainted({{2, 3}}));
        }
        EXPECT_TRUE(underlined());
        g.Hover(g.Mid(3, 3));
        if (onHover) {
            EXPECT_TRUE(g.Repainted({{2, 3}}));
        }
        EXPECT_EQ(underlined(), !onHover);
    }
}

// The grid's one cell scroll bar stands at the right edge of a hovered cell whose text does not fit its page,
// moves the cell's content position when used, and hides over other cells.
TEST(GridHover, CellScrollBarShowsOverItsCell)
{
    HoverGrid g;
    g.SetRowHeights(2, 60);
    g.SetColWidths(2, 120);
    g.AddScrollBar(2, 2, false);
    g.SetScrollProp(2, 2, {40, 100});
    g.AddScrollBar(3, 2, false);
    g.SetScrollProp(3, 2, {100, 100});   // the page covers the range: no bar
    QStringList scrolled;
    g.OnScrollCell = [&](QObject*, int c, int r, int pos, int min, int max) {
        scrolled << QStringLiteral("%1,%2 %3 [%4..%5]").arg(c).arg(r).arg(pos).arg(min).arg(max);
    };
    auto bar = [&]() -> QScrollBar* {
        for (QScrollBar* b : g.View()->findChildren<QScrollBar*>())
            if (b->isVisible())
                return b;
        return nullptr;
    };
    ASSERT_EQ(bar(), nullptr);
    g.Hover(g.Mid(2, 2));
    QScrollBar* shown = bar();
    ASSERT_NE(shown, nullptr);
    const TRect r = g.CellRect(2, 2);
    EXPECT_EQ(shown->geometry(), QRect(r.Right - 17 - 1, r.Top + 1, 17, r.Height() - 2));
    EXPECT_EQ(shown->value(), 0);
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(8, shown->height() - 3));   // the arrow down: a line
    EXPECT_EQ(shown->value(), 10);
    EXPECT_EQ(g.GetScrollPosition(2, 2), 10);
    EXPECT_EQ(scrolled, QStringList{"2,2 10 [0..100]"});
    g.Hover(g.Mid(3, 2));
    EXPECT_EQ(bar(), nullptr) << "the page covers the range";
    g.Hover(g.Mid(2, 2));
    EXPECT_NE(bar(), nullptr);
    g.Hover(g.Mid(4, 4));
    EXPECT_EQ(bar(), nullptr);
    // The grid scrolled under a resting pointer: the bar follows its cell to where it now stands.
    g.SetRowCount(20);
    g.Hover(g.Mid(2, 2));
    g.SetTopRow(2);
    g.Hover(g.Mid(2, 2));
    const TRect moved = g.CellRect(2, 2);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->geometry(), QRect(moved.Right - 17 - 1, moved.Top + 1, 17, moved.Height() - 2));
}

// With CaretPositioning a click that opens the editor, the text editor or an editable combo, puts its caret at
// the character under the pointer.
TEST(GridHover, ClickPutsTheCaretUnderThePointer)
{
    struct Case {
        const char* name;
        TEditorType editor;
        bool positioning;
    };
    const Case cases[] = {{"text editor", TEditorType::edNormal, true},
                          {"text editor, no positioning", TEditorType::edNormal, false},
                          {"combo", TEditorType::edComboEdit, true},
                          {"combo, no positioning", TEditorType::edComboEdit, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoverGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.MouseActions().SetDirectEdit(true);
        g.MouseActions().SetCaretPositioning(c.positioning);
        g.SetDefaultEditor(c.editor);
        g.SetColWidths(2, 200);
        g.SetCells(2, 3, "abcdefghijklmnop");
        const TRect cell = g.CellRect(2, 3);
        const QPoint p(cell.Left + 40, cell.Top + 10);
        g.Hover(p);
        QTest::mouseClick(g.View(), Qt::LeftButton, {}, p);
        QLineEdit* editor = c.editor == TEditorType::edNormal ? g.InplaceEditor() : g.EditCombo()->lineEdit();
        ASSERT_TRUE(editor && editor->isVisible());
        ASSERT_TRUE(editor->hasFocus());
        ASSERT_EQ(editor->text(), "abcdefghijklmnop");
        const int under = editor->cursorPositionAt(editor->mapFromGlobal(g.View()->mapToGlobal(p)));
        ASSERT_GT(under, 0);
        ASSERT_LT(under, 16);
        if (c.positioning) {
            EXPECT_EQ(editor->cursorPosition(), under);
            EXPECT_FALSE(editor->hasSelectedText());
        } else {
            EXPECT_TRUE(editor->cursorPosition() != under || editor->hasSelectedText());
        }
    }
}

// Where the text editor and the editable combo put the caret as they open, by a click (with and without
// CaretPositioning) and by F2, beside an edit mask with ImproveMaskSel and EditSelectAll: a click that positions
// the caret wins; else the mask's first place is selected; else everything where EditSelectAll keeps the opening's
// selection (F2 deselects, as the toolkit's key does); else the caret goes to the end.
TEST(GridHover, TheOpeningCaretUnderEveryStartAndSelectionSwitch)
{
    enum Start { Click, Positioning, F2 };
    enum Expect { Under, FirstPlace, All, End };
    struct Case {
        TEditorType kind;
        Start start;
        bool mask, improve, selectAll;
        Expect expect;
    };
    const TEditorType text = TEditorType::edNormal, combo = TEditorType::edComboEdit;
    const Case cases[] = {
        {text, Positioning, false, false, false, Under}, {text, Positioning, true, true, false, Under},
        {text, Positioning, false, false, true, Under},  {text, Positioning, true, true, true, Under},
        {text, Click, true, true, false, FirstPlace},    {text, F2, true, true, false, FirstPlace},
        {text, F2, true, true, true, FirstPlace},        {text, Click, false, false, true, All},
        {text, Click, true, false, true, All},           {text, F2, false, false, true, End},
        {text, F2, true, false, false, End},             {text, F2, false, true, false, End},
        {text, Click, false, false, false, End},         {text, Click, true, false, false, End},
        {combo, Positioning, false, false, false, Under}, {combo, Positioning, false, false, true, Under},
        {combo, Click, false, false, false, End},        {combo, F2, false, false, false, End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", start " << c.start << ", mask " << c.mask
                                        << ", ImproveMaskSel " << c.improve << ", EditSelectAll " << c.selectAll);
        HoverGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.SetDefaultEditor(c.kind);
        g.MouseActions().SetDirectEdit(true);
        g.MouseActions().SetCaretPositioning(c.start == Positioning);
        g.Navigation().SetImproveMaskSel(c.improve);
        g.Navigation().SetEditSelectAll(c.selectAll);
        if (c.mask)
            g.SetEditMask(QStringLiteral("aaaaaaaaaaaaaaaa;1;_"));
        g.SetColWidths(2, 200);
        g.SetCells(2, 3, "abcdefghijklmnop");
        const TRect cell = g.CellRect(2, 3);
        const QPoint p(cell.Left + 40, cell.Top + 10);
        if (c.start == F2) {
            g.FocusCell(2, 3, true);
            QTest::keyClick(g.View(), Qt::Key_F2);
        } else {
            g.Hover(p);
            QTest::mouseClick(g.View(), Qt::LeftButton, {}, p);
        }
        QLineEdit* editor = c.kind == text ? g.InplaceEditor() : g.EditCombo()->lineEdit();
        ASSERT_TRUE(editor && editor->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 5000));
        ASSERT_EQ(editor->text(), "abcdefghijklmnop");
        switch (c.expect) {
        case Under: {
            const int under = editor->cursorPositionAt(editor->mapFromGlobal(g.View()->mapToGlobal(p)));
            ASSERT_GT(under, 0);
            EXPECT_EQ(editor->cursorPosition(), under);
            EXPECT_FALSE(editor->hasSelectedText());
            break;
        }
        case FirstPlace:
            EXPECT_EQ(editor->selectionStart(), 0);
            EXPECT_EQ(editor->selectedText(), "a");
            break;
        case All:
            EXPECT_EQ(editor->selectedText(), editor->text());
            break;
        case End:
            EXPECT_FALSE(editor->hasSelectedText());
            EXPECT_EQ(editor->cursorPosition(), 16);
            break;
        }
    }
}

namespace {

// Ten short lines in a 60-pixel row: the cell's own scroll bar (range from its lines) shows a page of them.
// Cell (3,2) holds the same text without a bar, as the picture the scrolled cell is compared with.
struct ScrolledCellGrid : HoverGrid {
    ScrolledCellGrid()
    {
        SetMultilinecells(true);
        SetRowCount(20);
        SetRowHeights(2, 60);
        SetColWidths(2, 120);
        SetColWidths(3, 120);
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral("line %1").arg(i);
        SetCells(2, 2, lines.join("\r\n"));
        SetCells(3, 2, lines.join("\r\n"));
        AddScrollBar(2, 2, true);
    }
    QScrollBar* LiveBar()
    {
        for (QScrollBar* b : View()->findChildren<QScrollBar*>())
            if (b->isVisible())
                return b;
        return nullptr;
    }
    // The live bar over the hovered cell, scrolled by its down arrow as a user clicks it.
    void ClickDownArrow(int Times)
    {
        Hover(Mid(2, 2));
        QScrollBar* bar = LiveBar();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < Times; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 3));
    }
    // The cell's inside, less the bar's strip at its right (the grid line is 1 pixel).
    QImage TextArea(const QImage& cell) const { return cell.copy(1, 1, cell.width() - 2 - 17, cell.height() - 2); }
    QImage BarStrip(const QImage& cell) const { return cell.copy(cell.width() - 1 - 17, 1, 17, cell.height() - 2); }
};

bool Uniform(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != img.pixel(0, 0))
                return false;
    return true;
}

}   // namespace

// A cell whose lines do not fit its page is drawn with its bar at the right edge, the pointer elsewhere; using
// the bar moves the text up by the bar's position, clipped to the cell, and the drawn bar follows.
TEST(GridCellScroll, ScrolledCellShowsItsBarAndMovesItsTextUp)
{
    ScrolledCellGrid g;
    ASSERT_EQ(g.LiveBar(), nullptr);
    const QImage before = g.CellShot(2, 2);
    const QImage plain = g.CellShot(3, 2);
    EXPECT_FALSE(Uniform(g.BarStrip(before))) << "no bar drawn at the cell's right edge";
    EXPECT_TRUE(Uniform(g.BarStrip(plain)));
    EXPECT_EQ(g.TextArea(before), g.TextArea(plain)) << "unscrolled, the text stands as in a cell without a bar";

    g.ClickDownArrow(2);
    EXPECT_EQ(g.GetScrollPosition(2, 2), 20);
    g.Hover(g.Mid(4, 4));
    ASSERT_EQ(g.LiveBar(), nullptr);
    const QImage after = g.CellShot(2, 2);
    const QImage text = g.TextArea(after), reference = g.TextArea(plain);
    EXPECT_NE(text, g.TextArea(before));
    // Each row of the scrolled text is the row 20 pixels lower in the unscrolled cell (which leaves out the line
    // its bottom would cut); the text stays inside.
    EXPECT_EQ(text.copy(0, 0, text.width(), 24), reference.copy(0, 20, text.width(), 24));
    EXPECT_EQ(g.CellShot(2, 1), g.CellShot(3, 1)) << "the text moved up out of its cell";
    EXPECT_NE(g.BarStrip(after), g.BarStrip(before)) << "the drawn bar's thumb moved";
}

// Links in a scrolled mini-HTML cell are found where the cell draws them.
TEST(GridCellScroll, LinkUnderThePointerIsFoundInTheScrolledCell)
{
    ScrolledCellGrid g;
    g.SetCells(2, 2, "a<br>b<br><a href=\"go\">the link</a><br>c<br>d<br>e<br>f<br>g");
    g.SetScrollProp(2, 2, {60, 200});
    QStringList entered;
    g.OnAnchorEnter = [&](QObject*, int, int, const QString& a) { entered << a; };
    // Where the link's blue letters are drawn, in viewport coordinates.
    auto linkAt = [&]() -> std::optional<QPoint> {
        const TRect r = g.CellRect(2, 2);
        const QImage img = g.CellShot(2, 2);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width() - 18; ++x)
                if (img.pixel(x, y) == qRgb(0, 0, 255))
                    return QPoint(r.Left + x, r.Top + y);
        return std::nullopt;
    };
    const std::optional<QPoint> first = linkAt();
    ASSERT_TRUE(first.has_value());
    g.ClickDownArrow(3);
    ASSERT_EQ(g.GetScrollPosition(2, 2), 30);
    g.Hover(g.Mid(4, 4));
    const std::optional<QPoint> scrolled = linkAt();
    ASSERT_TRUE(scrolled.has_value());
    ASSERT_NEAR(scrolled->y(), first->y() - 30, 1);
    g.Hover(*first);
    EXPECT_TRUE(entered.isEmpty()) << "the link is no longer drawn there";
    g.Hover(*scrolled);
    EXPECT_EQ(entered, QStringList{"go"});
    EXPECT_EQ(g.View()->cursor().shape(), Qt::PointingHandCursor);
}

// The bar over its cell follows the cell when the wheel or a key scrolls the grid, and hides when the cell
// leaves the view.
TEST(GridCellScroll, BarFollowsItsCellWhenTheGridScrolls)
{
    struct Case {
        const char* name;
        std::function<void(ScrolledCellGrid&)> scroll;
    };
    auto wheel = [](ScrolledCellGrid& g) {
        const QPointF at = g.Mid(2, 2);
        QWheelEvent e(at, g.View()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.View(), &e);
    };
    auto key = [](ScrolledCellGrid& g) {
        g.setFocus();
        QTest::keyClick(g.View(), Qt::Key_Down);
    };
    for (const Case& c : {Case{"wheel", wheel}, Case{"key", key}}) {
        SCOPED_TRACE(c.name);
        ScrolledCellGrid g;
        g.SetRowHeights(2, 24);
        g.SetRowHeights(4, 60);
        g.SetCells(2, 4, g.Cells(3, 2));
        g.AddScrollBar(2, 4, true);
        g.FocusCell(2, 6, true);   // the bottom row in view: the next row down scrolls
        ASSERT_EQ(g.TopRow(), 1);
        g.Hover(g.Mid(2, 4));
        ASSERT_NE(g.LiveBar(), nullptr);
        for (int i = 0; i < 10 && g.TopRow() == 1; ++i)
            c.scroll(g);
        ASSERT_GT(g.TopRow(), 1);
        const auto inView = [&] { return g.TopRow() <= 4; };
        ASSERT_TRUE(inView());
        const TRect r = g.CellRect(2, 4);
        ASSERT_NE(g.LiveBar(), nullptr);
        EXPECT_EQ(g.LiveBar()->geometry(), QRect(r.Right - 17 - 1, r.Top + 1, 17, r.Height() - 2));
        for (int i = 0; i < 20 && inView(); ++i)
            c.scroll(g);
        ASSERT_FALSE(inView());
        EXPECT_EQ(g.LiveBar(), nullptr) << "its cell left the view";
    }
}
