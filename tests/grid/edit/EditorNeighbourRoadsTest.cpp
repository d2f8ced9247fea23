// The editors' neighbouring roads in a shown grid: completion with the caret moved back into the text in every
// editor that completes, the edit-button editor's mask on a second opening, the page and end keys over rows that
// navigation skips, the footers beside the scroll bars, the editors under a scroll and the wheel, the cursor walk
// over a merged range and a hidden column, clicks on forbidden cells, and the mask with each text kind.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/foundation/GridWindows.h"
#include "grid/foundation/VxGridButton.h"
#include "grid/foundation/VxCheckBox.h"
#include "grid/interaction/SearchPanel.h"
#include "support/QStringPrinter.h"
#include "platform/GridEdit.h"
#include <QScrollBar>
#include <QWheelEvent>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The focused editor's text field.
QLineEdit* Field()
{
    QWidget* w = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// The grid's focus halo, made when it first showed; null before.
TGridFocusWindow* Halo(TVxStringGrid& Grid)
{
    for (QObject* child : Grid.children())
        if (auto* w = dynamic_cast<TGridFocusWindow*>(child))
            return w;
    return nullptr;
}

} // namespace

// A caret moved back into a typed text completes nothing: Right from the first character of "Bzz" keeps the
// "zz" after it, in the text, combo and edit-button editors alike; typed at the end, the text still completes.
TEST(EditorNeighbourRoads, ACaretMovedBackIntoTheTextCompletesNothing)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetLookup(true);
        t.g->LookupItems() = QStringList{QStringLiteral("Bravo")};
        ASSERT_TRUE(t.OpenFirstCell(kind, ""));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
        t.Type(QStringLiteral("B"));
        EXPECT_EQ(Field()->selectedText().toLower(), kind == TEditorType::edComboEdit ? "eta" : "ravo")
            << "typed at the end, the text completes";
        t.Type(QStringLiteral("zz"));
        ASSERT_EQ(Field()->text(), "Bzz");
        t.Press(Qt::Key_Home);
        t.Press(Qt::Key_Right);
        EXPECT_EQ(Field()->text(), "Bzz");
        EXPECT_EQ(Field()->cursorPosition(), 1);
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1; }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), "Bzz");
    }
}

// The edit-button editor of edMaskEditBtn shows each cell's text under that cell's mask: a second opening under
// another mask keeps the cell's digits, which the first mask would have refused.
TEST(EditorNeighbourRoads, TheMaskEditorLaysEachCellIntoItsOwnMask)
{
    EditFixture t;
    t.kinds[1] = t.kinds[2] = TEditorType::edMaskEditBtn;
    t.g->OnGetEditMask = [](QObject*, int ACol, int, QString& Value) {
        Value = ACol == 1 ? QStringLiteral("LLL;1;_") : QStringLiteral("000;1;_");
    };
    t.g->SetCells(1, 1, "abc");
    t.g->SetCells(2, 1, "123");
    t.Go(1, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
    EXPECT_EQ(Field()->text(), "abc");
    t.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    t.Go(2, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && Field()->isVisible() && t.g->Col() == 2; }, 5000));
    EXPECT_EQ(Field()->text(), "123");
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1; }, 5000));
    EXPECT_EQ(t.g->Cells(2, 1), "123");
}

// Page Up, Page Down, Ctrl+Home and Ctrl+End that end on a row navigation skips go on to the nearest enabled row,
// as Up and Down do: onward in the key's direction, else back towards where they started; so do Home and End where
// Navigation.HomeEndKey makes them go to the first or last row.
TEST(EditorNeighbourRoads, PageAndEndKeysSkipDisabledRows)
{
    struct Case {
        const char* name;
        int disabled;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
        THomeEndAction homeEnd = THomeEndAction::heFirstLastColumn;
    };
    const Case cases[] = {
        {"PgDn", 4, 1, Qt::Key_PageDown, Qt::NoModifier, 3},
        {"Ctrl+End", 4, 1, Qt::Key_End, Qt::ControlModifier, 3},
        {"PgUp", 1, 3, Qt::Key_PageUp, Qt::NoModifier, 2},
        {"Ctrl+Home", 1, 3, Qt::Key_Home, Qt::ControlModifier, 2},
        {"Home to the first row", 1, 3, Qt::Key_Home, Qt::NoModifier, 2, THomeEndAction::heFirstLastRow},
        {"End to the last cell", 4, 1, Qt::Key_End, Qt::NoModifier, 3, THomeEndAction::heFirstLastCell},
        {"Home in the row stays in it", 1, 3, Qt::Key_Home, Qt::NoModifier, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture t;
        t.g->Navigation().SetSkipDisabledRows(true);
        t.g->Navigation().SetHomeEndKey(c.homeEnd);
        t.g->SetRowEnabled(c.disabled, false);
        t.Go(1, c.from);
        t.Press(c.key, c.mods);
        EXPECT_EQ(t.g->Row(), c.to);
    }
}

// The floating footer and the search strip stand between the cells and the horizontal scroll bar, in each footer
// style and after the grid is resized: neither covers a scroll bar, each stays where a click scrolls.
TEST(EditorNeighbourRoads, TheFootersLeaveTheHorizontalScrollBarFree)
{
    for (const TFooterStyle style : {TFooterStyle::fsFixedLastRow, TFooterStyle::fsColumnPreview}) {
        SCOPED_TRACE(int(style));
        EditFixture t;
        TVxStringGrid& g = *t.g;
        g.SetColCount(30);
        g.SetRowCount(40);
        g.FloatingFooter().SetFooterStyle(style);
        g.FloatingFooter().SetVisible(true);
        g.SearchFooter().SetVisible(true);
        for (const QSize size : {QSize(500, 300), QSize(640, 360)}) {
            t.dialog.resize(size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.SearchPanel()->isVisible() && g.horizontalScrollBar()->isVisible(); }, 5000));
            QScrollBar* bar = g.horizontalScrollBar();
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.dialog.size() == size; }, 5000));
            QApplication::processEvents();
            const QRect barRect(bar->mapTo(&g, QPoint(0, 0)), bar->size());
            const QRect strip = g.SearchPanel()->geometry();
            const QRect footer = g.FooterPanel()->geometry();
            EXPECT_FALSE(strip.intersects(barRect)) << "the strip covers the scroll bar";
            EXPECT_FALSE(footer.intersects(barRect)) << "the footer covers the scroll bar";
            QScrollBar* side = g.verticalScrollBar();
            ASSERT_TRUE(side->isVisible());
            EXPECT_FALSE(strip.intersects(QRect(side->mapTo(&g, QPoint(0, 0)), side->size())))
                << "the strip covers the vertical bar's end";
            EXPECT_FALSE(strip.intersects(footer));
            EXPECT_FALSE(g.viewport()->geometry().intersects(strip));
        }
    }
}

// The text editor moves with its cell under the scroll bar: out of sight while its cell is, back over it and still
// holding what was typed when the cell comes back.
TEST(EditorNeighbourRoads, TheTextEditorFollowsItsCellUnderTheScrollBar)
{
    EditFixture t;
    t.g->SetRowCount(60);
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, "7"));
    t.Press("8");
    QWidget* editor = t.g->InplaceEditor();
    ASSERT_TRUE(editor);
    const auto overItsCell = [&] {
        return editor->geometry() == t.g->CellRect(1, 1).toQRect().adjusted(0, 0, -1, -1) ||
               editor->geometry().topLeft() == t.g->CellRect(1, 1).toQRect().topLeft();
    };
    EXPECT_TRUE(overItsCell());
    t.g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(t.g->TopRow(), 2);
    EXPECT_TRUE(!editor->isVisible() || !t.g->viewport()->rect().intersects(editor->geometry()))
        << "the editor stands over row " << t.g->MouseCoord(editor->x() + 2, editor->y() + 2).Y;
    t.g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(t.g->TopRow(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 5000));
    EXPECT_TRUE(overItsCell());
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "78");
}

// The cursor walk leaves a merged range past its far edge, and Left from the cell after it lands on the range's
// base, in each editor that walks.
TEST(EditorNeighbourRoads, TheCursorWalkCrossesAMergedRange)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetColCount(6);
        for (int c = 1; c < 6; ++c)
            t.kinds[c] = kind;
        t.g->Navigation().SetCursorWalkEditor(true);
        t.g->MergeCells(2, 1, 2, 1);   // columns 2..3 of row 1
        t.g->SetCells(2, 1, "ab");
        t.g->SetCells(4, 1, "cd");
        t.Go(2, 1);
        t.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
        Field()->deselect();
        Field()->setCursorPosition(int(Field()->text().size()));
        t.Press(Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Col() == 4; }, 5000)) << "at " << t.g->Col();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && Field()->text() == "cd"; }, 5000));
        Field()->deselect();
        Field()->setCursorPosition(0);
        t.Press(Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Col() == 2; }, 5000)) << "at " << t.g->Col();
        EXPECT_EQ(t.g->Cells(2, 1), "ab");
        EXPECT_EQ(t.g->Cells(4, 1), "cd");
    }
}

// The edit mask and the kind's filter both act on what is typed into the text editor: the kind changes or drops a
// character, the mask keeps its places.
TEST(EditorNeighbourRoads, TheMaskAndTheKindShapeTheTypedTextTogether)
{
    struct Case {
        TEditorType kind;
        const char* stored;
    };
    const Case cases[] = {{TEditorType::edUpperCase, "AB1"}, {TEditorType::edLowerCase, "ab1"},
                          {TEditorType::edMixedCase, "Ab1"}, {TEditorType::edNumeric, "1"},
                          {TEditorType::edNormal, "aB1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EditFixture t;
        t.g->SetEditMask(QStringLiteral("aaa;1;_"));
        ASSERT_TRUE(t.OpenFirstCell(c.kind, ""));
        t.Type(QStringLiteral("aB1"));
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1; }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), c.stored);
    }
}

// The wheel turned over the cells while an editor is open: moving the selection, the edit ends with what was typed
// in its own cell; scrolling, the edit goes on out of view and Enter ends it there. No other cell takes it.
TEST(EditorNeighbourRoads, TheWheelEndsAnEditAtItsOwnCell)
{
    for (const TWheelAction action : {TWheelAction::waMoveSelection, TWheelAction::waScroll})
        for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn,
                                       TEditorType::edSpinEdit}) {
            SCOPED_TRACE(testing::Message() << "action " << int(action) << ", kind " << int(kind));
            EditFixture t;
            t.g->SetRowCount(60);
            t.g->MouseActions().SetWheelAction(action);
            ASSERT_TRUE(t.OpenFirstCell(kind, "7"));
            t.Press(Qt::Key_Backspace);
            t.Press("8");
            const QRect cell = t.g->CellRect(2, 3).toQRect();
            const QPointF at = cell.center();
            QWheelEvent e(at, t.g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(t.g->viewport(), &e);
            if (action == TWheelAction::waScroll) {
                EXPECT_TRUE(t.g->EditMode()) << "the edit goes on out of view";
                t.Press(Qt::Key_Return);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000)) << "the edit ended";
            EXPECT_EQ(t.g->Cells(1, 1), "8");
            for (int r = 2; r < t.g->RowCount(); ++r)
                ASSERT_EQ(t.g->Cells(1, r), "") << "row " << r;
        }
}

// The cursor walk passes a hidden column: Right at the end of the text goes to the shown column after it, whose
// editor opens on that column's own text; Left comes back; each cell keeps its own value.
TEST(EditorNeighbourRoads, TheCursorWalkPassesAHiddenColumn)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetColCount(5);
        for (int c = 1; c < 5; ++c)
            t.kinds[c] = kind;
        t.g->Navigation().SetCursorWalkEditor(true);
        t.g->SetCells(1, 1, "ab");
        t.g->SetCells(2, 1, "hidden");
        t.g->SetCells(3, 1, "cd");
        t.g->HideColumn(2);
        t.Go(1, 1);
        t.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
        Field()->deselect();
        Field()->setCursorPosition(int(Field()->text().size()));
        t.Press("x");
        t.Press(Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Col() == 2; }, 5000)) << "at " << t.g->Col();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && Field()->text() == "cd"; }, 5000));
        Field()->deselect();
        Field()->setCursorPosition(0);
        t.Press(Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Col() == 1; }, 5000)) << "at " << t.g->Col();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && Field()->text() == "abx"; }, 5000));
        t.Press(Qt::Key_Escape);
        EXPECT_EQ(t.g->AllCells(1, 1), "abx");
        EXPECT_EQ(t.g->AllCells(2, 1), "hidden");
        EXPECT_EQ(t.g->AllCells(3, 1), "cd");
    }
}

// A click on a cell no road may enter, with an editor open and a value typed: the cursor stays, and the typed
// value is neither lost nor written anywhere else, however the edit then ends.
TEST(EditorNeighbourRoads, AClickOnAForbiddenCellKeepsTheTypedValue)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn}) {
        for (const bool nodeColumn : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << (nodeColumn ? ", node column" : ", disabled row"));
            EditFixture t;
            if (nodeColumn) {
                t.g->SetFixedCols(0);
                t.g->AddNode(1, 3);
            } else {
                t.g->Navigation().SetSkipDisabledRows(true);
                t.g->SetRowEnabled(3, false);
            }
            t.kinds[1] = kind;
            t.g->SetCells(1, 2, "7");
            t.Go(1, 2);
            t.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
            Field()->deselect();
            Field()->setCursorPosition(int(Field()->text().size()));
            t.Press("8");
            const TRect rc = nodeColumn ? t.g->CellRect(0, 2) : t.g->CellRect(1, 3);
            QTest::mouseClick(t.g->viewport(), Qt::LeftButton, {}, QPoint(rc.Left + 3, rc.Top + 3));
            EXPECT_EQ(std::make_pair(t.g->Col(), t.g->Row()), std::make_pair(1, 2));
            if (t.g->EditMode())
                t.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 2), "78");
            EXPECT_EQ(t.g->Cells(1, 3), "");
            EXPECT_EQ(t.g->Cells(0, 2), "");
        }
    }
}

// Enter and Ctrl+Enter in the text editor under LineFeedOnEnter, AllowCtrlEnter and multi-line cells: a break is
// typed where the switches ask for one; Ctrl+Enter that may not break is spent in the editor, which stays on its
// cell; plain Enter without LineFeedOnEnter ends the edit.
TEST(EditorNeighbourRoads, EnterAndCtrlEnterBreakLinesAsTheSwitchesSay)
{
    struct Case {
        bool lineFeed, allowCtrl, multi, ctrl;
        const char* text;   // in the editor after the key; nullptr: the edit ended
    };
    const Case cases[] = {
        {true, false, true, false, "ab\n"},  {false, false, true, false, nullptr},
        {false, true, true, true, "ab\n"},   {false, false, true, true, "ab"},
        {false, true, false, true, "ab"},    {true, false, true, true, "ab"},
        {true, true, true, true, "ab\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line feed " << c.lineFeed << ", allow ctrl " << c.allowCtrl << ", multi "
                                        << c.multi << ", ctrl " << c.ctrl);
        EditFixture t;
        t.g->Navigation().SetLineFeedOnEnter(c.lineFeed);
        t.g->Navigation().SetAllowCtrlEnter(c.allowCtrl);
        t.g->SetMultilinecells(c.multi);
        t.g->SetWordWrap(c.multi);
        ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, ""));
        t.Type(QStringLiteral("ab"));
        t.Press(Qt::Key_Return, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        if (!c.text) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 1), "ab");
            continue;
        }
        EXPECT_TRUE(t.g->EditMode());
        EXPECT_EQ(std::make_pair(t.g->Col(), t.g->Row()), std::make_pair(1, 1));
        auto* edit = qobject_cast<QLineEdit*>(t.g->InplaceEditor());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), c.text);
    }
}

// A wheel that scrolls takes a special editor along with its cell: out of sight while the cell is out of view, so it
// never stands over another record, and back on its cell when the rows come back; the edit goes on throughout.
TEST(EditorNeighbourRoads, ASpecialEditorGoesWithItsCellAsTheRowsScroll)
{
    for (const TEditorType kind : {TEditorType::edComboEdit, TEditorType::edEditBtn, TEditorType::edSpinEdit}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetRowCount(60);
        t.g->MouseActions().SetWheelAction(TWheelAction::waScroll);
        ASSERT_TRUE(t.OpenFirstCell(kind, "7"));
        QWidget* editor = t.g->EditCtrl();
        ASSERT_TRUE(editor);
        const QPoint home = editor->pos();
        const auto wheel = [&](int delta) {
            const QPointF at = t.g->viewport()->rect().center();
            QWheelEvent e(at, t.g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(t.g->viewport(), &e);
        };
        wheel(-120);
        ASSERT_GT(t.g->TopRow(), 1);
        ASSERT_TRUE(t.g->EditMode());
        EXPECT_FALSE(editor->geometry().intersects(t.g->viewport()->geometry())) << "out of sight";
        for (int turn = 0; turn < 100 && t.g->TopRow() > 1; ++turn)
            wheel(120);
        ASSERT_EQ(t.g->TopRow(), 1) << "the wheel did not scroll back";
        EXPECT_EQ(editor->pos(), home) << "back on its cell";
        EXPECT_TRUE(t.g->EditMode());
    }
}

// The focus halo frames the edited cell only while the cell is in view: a scroll that takes the cell away takes the
// halo out of sight (it never frames another cell), and scrolled back the halo stands round the cell again; on both
// axes: rows by the wheel, columns by clicks on the scroll bar; in the list, date and time editors too.
TEST(EditorNeighbourRoads, TheFocusHaloGoesWithItsCellAsTheGridScrolls)
{
    for (const bool rows : {true, false})
        for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn,
                                       TEditorType::edSpinEdit, TEditorType::edComboList, TEditorType::edDateEdit,
                                       TEditorType::edTimeEdit, TEditorType::edDateTimeEdit}) {
            SCOPED_TRACE(testing::Message() << (rows ? "rows" : "columns") << ", kind " << int(kind));
            EditFixture t;
            t.g->SetRowCount(60);
            t.g->SetColCount(30);
            t.g->MouseActions().SetWheelAction(TWheelAction::waScroll);
            t.g->FocusHelper().SetEnabled(true);
            ASSERT_TRUE(t.OpenFirstCell(kind, "7"));
            TGridFocusWindow* halo = Halo(*t.g);
            ASSERT_TRUE(halo && halo->isVisible());
            const QRect home = halo->geometry();
            const QRect cells(t.g->viewport()->mapToGlobal(QPoint(0, 0)), t.g->viewport()->size());
            const auto scroll = [&](bool away) {
                if (rows) {
                    const QPointF at = t.g->viewport()->rect().center();
                    QWheelEvent e(at, t.g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, away ? -120 : 120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(t.g->viewport(), &e);
                    return;
                }
                QScrollBar* bar = t.g->horizontalScrollBar();
                const int arrow = bar->height() + 2;   // past the arrow button, on the page track
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(away ? bar->width() - arrow : arrow, bar->height() / 2));
            };
            const auto offset = [&] { return rows ? t.g->TopRow() : t.g->LeftCol(); };
            scroll(true);
            ASSERT_GT(offset(), 1);
            EXPECT_FALSE(halo->isVisible() && halo->geometry().intersects(cells)) << "no halo over another cell";
            ASSERT_TRUE(t.g->EditMode());
            for (int i = 0; i < 50 && offset() > 1; ++i)
                scroll(false);
            ASSERT_EQ(offset(), 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return halo->isVisible() && halo->geometry() == home; }, 5000))
                << "round its cell again";
            EXPECT_TRUE(t.g->EditMode());
        }
}

// A click on the grid's scroll bars takes no focus, as the toolkit's scroll bars outside the cells take none: the
// edit of every editor goes on through the scroll, and what is typed after it joins what was typed before, at its
// own cell, on both bars.
TEST(EditorNeighbourRoads, AClickOnAScrollBarKeepsTheEditGoing)
{
    for (const Qt::Orientation along : {Qt::Vertical, Qt::Horizontal})
        for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn,
                                       TEditorType::edSpinEdit}) {
            SCOPED_TRACE(testing::Message() << "bar " << int(along) << ", kind " << int(kind));
            EditFixture t;
            t.g->SetRowCount(60);
            t.g->SetColCount(30);
            ASSERT_TRUE(t.OpenFirstCell(kind, "7"));
            QWidget* editor = t.Focused();
            t.Press(Qt::Key_Backspace);
            t.Press("8");
            QScrollBar* bar = along == Qt::Vertical ? t.g->verticalScrollBar() : t.g->horizontalScrollBar();
            const int arrow = (along == Qt::Vertical ? bar->width() : bar->height()) + 2;
            const QPoint page = along == Qt::Vertical ? QPoint(bar->width() / 2, bar->height() - arrow)
                                                      : QPoint(bar->width() - arrow, bar->height() / 2);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, page);
            ASSERT_TRUE(along == Qt::Vertical ? t.g->TopRow() > 1 : t.g->LeftCol() > 1) << "scrolled";
            EXPECT_TRUE(t.g->EditMode());
            // The text editor hides out of view and leaves the focus to the grid, which hands it the next key.
            EXPECT_EQ(t.Focused(), kind == TEditorType::edNormal ? static_cast<QWidget*>(t.g) : editor);
            t.Press("9");
            t.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 1), "89");
            for (int c = 1; c < t.g->ColCount(); ++c)
                for (int r = 1; r < t.g->RowCount(); ++r)
                    ASSERT_TRUE((c == 1 && r == 1) || t.g->Cells(c, r).isEmpty()) << c << "," << r;
        }
}

// The wheel that moves the selection passes rows navigation skips, down and up, as Down and Up do: a step that
// would land on one goes on to the next enabled row, however many it must pass, and stays where no row is left.
TEST(EditorNeighbourRoads, TheWheelMovingTheSelectionSkipsDisabledRows)
{
    struct Case {
        int increment;   // 0: the desktop's lines per notch
        std::vector<int> disabled;
        int from, down, up;
    };
    const int lines = std::max(1, QApplication::wheelScrollLines());
    const Case cases[] = {{1, {3, 4, 5}, 2, 6, 2}, {0, {2 + lines}, 2, 3 + lines, 3}, {1, {9, 10, 11}, 8, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "increment " << c.increment << ", from " << c.from);
        EditFixture t;
        t.g->SetRowCount(12);
        t.g->MouseActions().SetWheelAction(TWheelAction::waMoveSelection);
        t.g->MouseActions().SetWheelIncrement(c.increment);
        t.g->Navigation().SetSkipDisabledRows(true);
        for (const int r : c.disabled)
            t.g->SetRowEnabled(r, false);
        t.Go(1, c.from);
        const auto turn = [&](int Delta) {
            const QPointF at = t.g->CellRect(1, 1).toQRect().center();
            QWheelEvent e(at, t.g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(t.g->viewport(), &e);
        };
        turn(-120);
        EXPECT_EQ(t.g->Row(), c.down);
        turn(120);
        EXPECT_EQ(t.g->Row(), c.up);
    }
}

// The footers clicked while an editor is open and a value typed. A field of the search strip (its text, its case
// box) takes the focus: the edit ends with the typed value in its own cell, and the keys after the click go to that
// field, never into the cell; a special editor's end took the focus back to the grid, and the next key typed over
// the cell. The floating footer (in both styles) and the strip's buttons take no focus, as the scroll bars take
// none: the edit goes on, and what is typed next joins the value.
TEST(EditorNeighbourRoads, AClickOnTheFootersKeepsTheTypedValueAndTheKeysTheirTarget)
{
    struct Target {
        const char* name;
        TFooterStyle style;
        QWidget* (*Widget)(TVxStringGrid&);
        bool takesFocus;
    };
    const Target targets[] = {
        {"the search text", TFooterStyle::fsColumnPreview, [](TVxStringGrid& g) -> QWidget* { return g.SearchPanel()->Edit(); }, true},
        {"the case box", TFooterStyle::fsColumnPreview, [](TVxStringGrid& g) -> QWidget* { return g.SearchPanel()->MatchCase(); }, true},
        {"the strip's forward button", TFooterStyle::fsColumnPreview,
         [](TVxStringGrid& g) -> QWidget* { return g.SearchPanel()->ForwardButton(); }, false},
        {"the preview footer", TFooterStyle::fsColumnPreview, [](TVxStringGrid& g) -> QWidget* { return g.FooterPanel(); }, false},
        {"the last-row footer", TFooterStyle::fsFixedLastRow, [](TVxStringGrid& g) -> QWidget* { return g.FooterPanel(); }, false},
    };
    for (const Target& target : targets)
        for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn,
                                       TEditorType::edSpinEdit, TEditorType::edDateEdit}) {
            SCOPED_TRACE(testing::Message() << target.name << ", kind " << int(kind));
            const bool date = kind == TEditorType::edDateEdit;
            EditFixture t;
            t.g->SetRowCount(60);
            t.g->SetColCount(30);
            t.g->FloatingFooter().SetFooterStyle(target.style);
            t.g->FloatingFooter().SetVisible(true);
            t.g->SearchFooter().SetVisible(true);
            ASSERT_TRUE(t.OpenFirstCell(kind, date ? "01.02.2020" : "7"));
            QWidget* editor = t.Focused();
            if (!date) {
                t.Press(Qt::Key_Backspace);
                t.Press("8");
            }
            QWidget* clicked = target.Widget(*t.g);
            ASSERT_TRUE(clicked && clicked->isVisible());
            QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            if (target.takesFocus) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
                const QString value = t.g->Cells(1, 1);
                if (!date) {
                    EXPECT_EQ(value, "8");
                }
                EXPECT_EQ(t.Focused(), clicked);
                t.Press("9");
                EXPECT_FALSE(t.g->EditMode());
                EXPECT_EQ(t.g->Cells(1, 1), value);
                if (clicked == t.g->SearchPanel()->Edit()) {
                    EXPECT_EQ(t.g->SearchPanel()->Edit()->text(), "9");
                }
                continue;
            }
            EXPECT_TRUE(t.g->EditMode());
            EXPECT_EQ(t.Focused(), editor);
            if (date)
                continue;
            t.Press("9");
            t.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 1), "89");
        }
}

// A merged range two columns (two rows) wide, edited, scrolled one column (row) by the scroll bar's arrow: the part
// still in view is framed by the focus halo, which never stands over the fixed columns (rows), as the range's
// painting is clipped to the cells' area; scrolled wholly under the fixed area, the halo goes; scrolled back, it
// frames the whole range again. With one and two fixed columns (rows), on both axes.
TEST(EditorNeighbourRoads, TheFocusHaloFramesOnlyTheRangesPartInTheCellsArea)
{
    for (const bool rows : {false, true})
        for (const int fixed : {1, 2})
            for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit}) {
                SCOPED_TRACE(testing::Message() << (rows ? "rows" : "columns") << ", fixed " << fixed << ", kind "
                                                << int(kind));
                EditFixture t;
                t.g->SetRowCount(60);
                t.g->SetColCount(30);
                if (rows)
                    t.g->SetFixedRows(fixed);
                else
                    t.g->SetFixedCols(fixed);
                const int c = t.g->FixedCols(), r = t.g->FixedRows();
                t.g->MergeCells(c, r, rows ? 1 : 2, rows ? 2 : 1);
                t.g->FocusHelper().SetEnabled(true);
                t.kinds[c] = kind;
                t.g->SetCells(c, r, "7");
                t.Go(c, r);
                t.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() != t.g; }, 5000));
                TGridFocusWindow* halo = Halo(*t.g);
                ASSERT_TRUE(halo && halo->isVisible());
                const QRect home = halo->geometry();
                QWidget* vp = t.g->viewport();
                const QPoint origin = vp->mapToGlobal(QPoint(0, 0));
                const QRect cells = rows ? QRect(origin.x(), origin.y() + t.g->FixedRowsHeight(), vp->width(),
                                                 vp->height() - t.g->FixedRowsHeight())
                                         : QRect(origin.x() + t.g->FixedColsWidth(), origin.y(),
                                                 vp->width() - t.g->FixedColsWidth(), vp->height());
                QScrollBar* bar = rows ? t.g->verticalScrollBar() : t.g->horizontalScrollBar();
                const auto arrow = [&](bool away) {
                    const int end = (rows ? bar->width() : bar->height()) / 2;
                    const int at = away ? (rows ? bar->height() : bar->width()) - end : end;
                    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rows ? QPoint(end, at) : QPoint(at, end));
                };
                const auto offset = [&] { return rows ? t.g->TopRow() - r : t.g->LeftCol() - c; };
                arrow(true);
                ASSERT_EQ(offset(), 1);
                ASSERT_TRUE(halo->isVisible()) << "half the range is in view";
                const QRect framed = halo->geometry().adjusted(4, 4, -5, -5);
                EXPECT_TRUE(cells.contains(framed)) << "the halo stands over the fixed area";
                EXPECT_EQ(rows ? framed.bottom() : framed.right(), rows ? home.bottom() - 5 - t.g->RowHeights(r)
                                                                        : home.right() - 5 - t.g->ColWidths(c));
                arrow(true);
                ASSERT_EQ(offset(), 2);
                EXPECT_FALSE(halo->isVisible() && halo->geometry().intersects(cells)) << "no halo over another cell";
                arrow(false);
                arrow(false);
                ASSERT_EQ(offset(), 0);
                ASSERT_TRUE(QTest::qWaitFor([&] { return halo->isVisible() && halo->geometry() == home; }, 5000));
                EXPECT_TRUE(t.g->EditMode());
            }
}

// An edit started on a current cell out of view, by F2 or by a typed key after the program put the cursor far
// below (FocusCell, which shows the cell, or the current cell set) and scrolled back to the top, brings the cell
// into view and its editor takes the keys: none is lost, none lands elsewhere.
TEST(EditorNeighbourRoads, AnEditStartedOutOfViewBringsItsCellIn)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn})
        for (const bool byF2 : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << (byF2 ? ", F2" : ", typed"));
            EditFixture t;
            t.kinds[1] = kind;
            t.g->SetRowCount(1000);
            t.g->SetCells(1, 500, "old");
            if (byF2)
                t.g->FocusCell(1, 500);
            else
                t.Go(1, 500);
            t.g->SetTopRow(1);
            ASSERT_TRUE(t.g->CellRect(1, 500).IsEmpty()) << "the cell starts out of view";
            if (byF2) {
                t.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() != t.g; }, 5000));
                t.Press(Qt::Key_End);
                t.Press("X");
            } else {
                t.Press("n");
                t.Press("X");
            }
            EXPECT_FALSE(t.g->CellRect(1, 500).IsEmpty());
            t.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 500), byF2 ? "oldX" : "nX");
        }
}
