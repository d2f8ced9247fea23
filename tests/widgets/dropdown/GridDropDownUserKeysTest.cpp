// The drop-down cell editors driven only by keys sent where a user's keys go: through the window system, which
// hands them to the open pop-up (its focused control, else the pop-up itself) or to the focused widget.
#include "GridDropDownFixture.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/paint/ControlLook.h"
#include "support/QStringPrinter.h"
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
TVxCustomDropDown* EditorOf(DropDownGrid& f, int Col)
{
    return dynamic_cast<TVxCustomDropDown*>(f.g->DropDownEditor(kColumnKinds[Col - 1])->Widget());
}

// F2 on the cell, then Alt+Down: the editor with its pop-up open, or nullptr.
TVxCustomDropDown* OpenDropped(DropDownGrid& f, int Col, int Row)
{
    f.Go(Col, Row);
    f.Press(Qt::Key_F2);
    if (!QTest::qWaitFor([&] { return dynamic_cast<TVxCustomDropDown*>(f.Focused()) != nullptr; }, 5000))
        return nullptr;
    auto* editor = dynamic_cast<TVxCustomDropDown*>(f.Focused());
    f.Press(Qt::Key_Down, Qt::AltModifier);
    return QTest::qWaitFor([&] { return editor->DroppedDown(); }, 5000) ? editor : nullptr;
}
} // namespace

// The open memo takes the keyboard: typed text, Return and the arrows edit its lines, and what it holds is what
// the cell gets. One Esc in it drops the changes and ends the edit.
TEST(GridDropDownUserKeys, OpenMemoTakesWhatIsTyped)
{
    DropDownGrid f;
    f.g->SetCells(1, 1, QStringLiteral("memo text"));
    auto* memo = dynamic_cast<TGridMemoDropDown*>(OpenDropped(f, 1, 1));
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == memo->Memo(); }, 5000));
    f.Press(Qt::Key_End, Qt::ControlModifier);
    f.Press(" more");
    f.Press(Qt::Key_Return);
    f.Press("next");
    f.Press(Qt::Key_Home, Qt::ControlModifier);
    f.Press(Qt::Key_Right);
    f.Press(">");
    EXPECT_TRUE(memo->DroppedDown()) << "Return and the arrows are the memo's";
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("m>emo text more\nnext"));
    f.Press(Qt::Key_Up, Qt::AltModifier);   // closes the pop-up keeping the lines
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo->DroppedDown() && f.Focused() == memo; }, 5000));
    f.Press(Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("m>emo text more\r\nnext"));
    EXPECT_FALSE(memo->isVisible());
    EXPECT_TRUE(f.GridFocused());

    ASSERT_EQ(OpenDropped(f, 1, 1), memo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == memo->Memo(); }, 5000));
    f.Press("gone");
    f.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo->isVisible() && f.GridFocused(); }, 5000));
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("m>emo text more\r\nnext"));
    EXPECT_FALSE(f.g->EditMode());
}

// With the pop-up open, one Esc goes back to the cell's value and ends the edit, and one Enter takes the pick,
// validates it and ends the edit, moving on and opening the next cell with AdvanceOnEnter and AdvanceAutoEdit.
// The memo keeps Return for its lines.
TEST(GridDropDownUserKeys, OneEnterOrEscInTheOpenPopupEndsTheEdit)
{
    DropDownGrid f;
    f.g->Navigation().SetAdvanceOnEnter(true);
    f.g->Navigation().SetAdvanceAutoEdit(true);
    f.g->Navigation().SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    f.g->SetAlwaysValidate(true);
    int validated = 0;
    f.g->OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++validated; };
    for (int col = 1; col <= int(std::size(kColumnKinds)); ++col) {
        SCOPED_TRACE(testing::Message() << "column " << col);
        f.g->SetCells(col, 1, QStringLiteral("12"));
        f.g->SetColors(col, 1, clRed);
        TVxCustomDropDown* editor = OpenDropped(f, col, 1);
        ASSERT_NE(editor, nullptr);
        f.Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
        EXPECT_FALSE(f.g->EditMode());
        EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("12"));
        EXPECT_EQ(f.g->Colors(col, 1), clRed);
        EXPECT_EQ(f.g->Row(), 1);

        validated = 0;
        ASSERT_EQ(OpenDropped(f, col, 1), editor);
        f.Press(Qt::Key_Return);
        if (col == 1) {
            EXPECT_TRUE(editor->DroppedDown());
            EXPECT_EQ(dynamic_cast<TGridMemoDropDown*>(editor)->Memo()->toPlainText(), QStringLiteral("\n12"));
            f.Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("12"));
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() == 2 && f.Focused() == editor; }, 5000))
            << "row " << f.g->Row();
        EXPECT_FALSE(editor->DroppedDown());
        EXPECT_EQ(editor->y(), f.g->CellRect(col, 2).Top) << "the editor opened again on the next cell";
        EXPECT_EQ(validated, 1);
        f.Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
    }
}

// Keys typed into the open calculator make its pick; Enter writes the result. A value the grid refuses keeps the
// editor, pop-up closed, with the value selected for the next try.
TEST(GridDropDownUserKeys, OpenCalculatorEnterWritesTheResultOrKeepsARefusedOne)
{
    DropDownGrid f;
    f.g->OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) { valid = value.toDouble() <= 5; };
    f.g->SetCells(kCalcCol, 1, QStringLiteral("0"));
    TVxCustomDropDown* calc = OpenDropped(f, kCalcCol, 1);
    ASSERT_NE(calc, nullptr);
    f.Press("2+3");
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calc->isVisible() && f.GridFocused(); }, 5000));
    EXPECT_EQ(f.g->Cells(kCalcCol, 1), QStringLiteral("5.00"));

    ASSERT_EQ(OpenDropped(f, kCalcCol, 1), calc);
    f.Press("9");
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calc->DroppedDown() && f.Focused() == calc; }, 5000));
    EXPECT_TRUE(calc->isVisible());
    EXPECT_EQ(f.g->Cells(kCalcCol, 1), QStringLiteral("5.00"));
    EXPECT_EQ(calc->selectedText(), calc->text());
    f.Press("4");
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calc->isVisible() && f.GridFocused(); }, 5000));
    EXPECT_EQ(f.g->Cells(kCalcCol, 1), QStringLiteral("4.00"));
}

// "57" typed on a cell goes whole into its editor, with DirectComboDrop too: the first key goes where the keys
// after it go, into the pop-up that opened with the editor.
TEST(GridDropDownUserKeys, TypedStartReachesTheEditorWholeWithDirectComboDrop)
{
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "DirectComboDrop" : "no pop-up");
        DropDownGrid f;
        f.g->MouseActions().SetDirectComboDrop(direct);
        const struct {
            int Col;
            const char* Cell;
        } cases[] = {{1, "57"}, {kCalcCol, "57.00"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Col);
            f.g->SetCells(c.Col, 1, QStringLiteral("old"));
            f.Go(c.Col, 1);
            f.Press("57");
            TVxCustomDropDown* editor = EditorOf(f, c.Col);
            ASSERT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->DroppedDown(), direct);
            if (c.Col == 1 && direct) {
                f.Press(Qt::Key_Up, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->DroppedDown() && f.Focused() == editor; }, 5000));
            }
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            EXPECT_EQ(f.g->Cells(c.Col, 1), QString::fromLatin1(c.Cell));
        }
    }
}

namespace {
// F2, then Alt+Down unless the pop-up opened with the editor: the editor with its pop-up open, or nullptr.
TVxCustomDropDown* OpenWithPopup(DropDownGrid& f, int Col, int Row)
{
    if (!f.g->MouseActions().DirectComboDrop())
        return OpenDropped(f, Col, Row);
    f.Go(Col, Row);
    f.Press(Qt::Key_F2);
    TVxCustomDropDown* editor = EditorOf(f, Col);
    return QTest::qWaitFor([&] { return editor->isVisible() && editor->DroppedDown(); }, 5000) ? editor : nullptr;
}
} // namespace

// Enter in the open list with nothing moved takes the row the list opened on, that of the cell's value.
TEST(GridDropDownUserKeys, EnterInTheOpenListWithNothingMovedKeepsTheCell)
{
    for (const bool direct : {false, true})
        for (const int col : {kListCol, kGridCol}) {
            SCOPED_TRACE(testing::Message() << "column " << col << (direct ? ", DirectComboDrop" : ""));
            DropDownGrid f;
            f.FillLists();
            f.g->MouseActions().SetDirectComboDrop(direct);
            f.g->SetCells(col, 1, QStringLiteral("Axe"));
            TVxCustomDropDown* editor = OpenWithPopup(f, col, 1);
            ASSERT_NE(editor, nullptr);
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("Axe"));
        }
}

// With goTabs, Tab in any open pop-up ends the edit as Enter does and moves to the next cell, Shift+Tab to the
// previous one; the memo too, where Ctrl+Tab types a tab.
TEST(GridDropDownUserKeys, TabLeavesEveryOpenPopupToTheNextCell)
{
    DropDownGrid f;
    f.FillLists();
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    f.g->SetCells(1, 1, QStringLiteral("memo"));
    auto* memo = dynamic_cast<TGridMemoDropDown*>(OpenDropped(f, 1, 1));
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == memo->Memo(); }, 5000));
    f.Press(Qt::Key_End, Qt::ControlModifier);
    f.Press(Qt::Key_Tab, Qt::ControlModifier);
    f.Press("x");
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("memo\tx"));
    f.Press(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo->isVisible() && f.GridFocused(); }, 5000));
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("memo\tx"));
    EXPECT_EQ(f.g->Col(), 2);

    for (int col = 2; col <= int(std::size(kColumnKinds)); ++col)
        for (const bool back : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << col << (back ? ", Shift+Tab" : ", Tab"));
            f.g->SetCells(col, 1, col == kListCol || col == kGridCol ? QStringLiteral("Axe")
                                  : col == kTimeCol                  ? QStringLiteral("10:30:00")
                                                                     : QStringLiteral("7"));
            const QString before = f.g->Cells(col, 1);
            TVxCustomDropDown* editor = OpenDropped(f, col, 1);
            ASSERT_NE(editor, nullptr);
            f.Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            // From the last column Tab goes on to the first of the next row.
            const bool wraps = !back && col == f.g->ColCount() - 1;
            EXPECT_EQ(f.g->Col(), back ? col - 1 : wraps ? f.g->FixedCols() : col + 1);
            EXPECT_EQ(f.g->Row(), wraps ? 2 : 1);
            f.g->SetRow(1);
            // Nothing typed, nothing written: not even the calculator's two decimals.
            EXPECT_EQ(f.g->Cells(col, 1), before);
        }
}

// The open track bar takes the arrows, Up towards its minimum as in the closed editor, and the open multi-column
// list takes the arrows and the type-ahead; Enter writes what they picked.
TEST(GridDropDownUserKeys, OpenTrackBarAndListTakeTheirKeys)
{
    DropDownGrid f;
    f.FillLists();
    f.g->SetCells(2, 1, QStringLiteral("3"));
    TVxCustomDropDown* bar = OpenDropped(f, 2, 1);
    ASSERT_NE(bar, nullptr);
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Down);
    EXPECT_TRUE(bar->DroppedDown());
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 5000));
    EXPECT_EQ(f.g->Cells(2, 1), QStringLiteral("5"));
    ASSERT_EQ(OpenDropped(f, 2, 1), bar);
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 5000));
    EXPECT_EQ(f.g->Cells(2, 1), QStringLiteral("4"));

    f.g->SetCells(kListCol, 1, QStringLiteral("Abcd"));
    TVxCustomDropDown* list = OpenDropped(f, kListCol, 1);
    ASSERT_NE(list, nullptr);
    f.Press(Qt::Key_Down);
    EXPECT_TRUE(list->DroppedDown());
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    EXPECT_EQ(f.g->Cells(kListCol, 1), QStringLiteral("Axe"));
    ASSERT_EQ(OpenDropped(f, kListCol, 1), list);
    f.Press("b");
    EXPECT_TRUE(list->DroppedDown());
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    EXPECT_EQ(f.g->Cells(kListCol, 1), QStringLiteral("Banana"));
}

// In the open track bar Page Up goes the way Up goes, towards Min, by a page; Page Down with Down; Home goes to Min
// and End to Max.
TEST(GridDropDownUserKeys, OpenTrackBarPagesTheWayTheArrowsStep)
{
    DropDownGrid f;
    const struct {
        Qt::Key Key;
        const char* Cell;
    } cases[] = {{Qt::Key_Down, "4"},     {Qt::Key_Up, "2"},   {Qt::Key_PageDown, "5"},
                 {Qt::Key_PageUp, "1"},   {Qt::Key_Home, "0"}, {Qt::Key_End, "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell);
        f.g->SetCells(2, 1, QStringLiteral("3"));
        TVxCustomDropDown* bar = OpenDropped(f, 2, 1);
        ASSERT_NE(bar, nullptr);
        dynamic_cast<TVxTrackBarDropDown&>(*bar).SetPageSize(2);
        f.Press(c.Key);
        EXPECT_TRUE(bar->DroppedDown());
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 5000));
        EXPECT_EQ(f.g->Cells(2, 1), QString::fromLatin1(c.Cell));
    }
}
