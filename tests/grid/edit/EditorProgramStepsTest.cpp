// Steps a program built on the grid calls or relies on while a cell is edited: the unit editor's button asks the
// program's OnEllipsClick as the edit-button editor's does, and UpdateEditMode lets a cell made editable after it
// was entered take keys.
#include "EditFixture.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/edit/editors/VXGEdit.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <QMenu>

TEST(EditorProgramSteps, TheUnitEditorsButtonAsksOnEllipsClick)
{
    for (const TEditorType kind : {TEditorType::edEditBtn, TEditorType::edUnitEditBtn}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        int asked = 0;
        t.g->OnEllipsClick = [&](QObject*, int ACol, int ARow, QString& S) {
            ++asked;
            EXPECT_EQ(ACol, 1);
            EXPECT_EQ(ARow, 1);
            EXPECT_EQ(S, "12");
            S = QStringLiteral("42");
        };
        ASSERT_TRUE(t.OpenFirstCell(kind, "12"));
        TVxgEditBtn* editor = kind == TEditorType::edEditBtn ? static_cast<TVxgEditBtn*>(t.g->EditBtn())
                                                             : static_cast<TVxgEditBtn*>(t.g->UnitEditBtn());
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible() && editor->hasFocus(); }, 5000));
        TVxSpeedButton* button = editor->Button()->Button();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(editor->Text(), "42");
        EXPECT_EQ(editor->selectedText(), "42");
        // The unit editor's menu of units follows; it is closed as the user would, by Esc.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 5000));
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), "42");
    }
}

// A cell the program did not let edit when it was entered is made editable: after UpdateEditMode a typed key
// starts its edit, where before it the key is refused.
TEST(EditorProgramSteps, UpdateEditModeLetsACellMadeEditableTakeKeys)
{
    EditFixture t;
    bool editable = false;
    t.g->OnCanEditCell = [&](QObject*, int, int ACol, bool& CanEdit) {
        if (ACol == 1)
            CanEdit = editable;
    };
    t.g->SetCells(1, 1, "old");
    t.Go(2, 1);
    t.Press(Qt::Key_Left);
    ASSERT_EQ(t.g->Col(), 1);
    t.Press("x");
    EXPECT_FALSE(t.g->EditMode());
    EXPECT_EQ(t.g->Cells(1, 1), "old");

    editable = true;
    t.g->UpdateEditMode();
    t.Press("new");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode(); }, 5000));
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    EXPECT_EQ(t.g->Cells(1, 1), "new");
}

// An edPassword cell is edited behind the grid's PasswordChar, not the platform's dot.
TEST(EditorProgramSteps, APasswordIsEditedBehindTheGridsCharacter)
{
    EditFixture t;
    t.g->SetPasswordChar(QLatin1Char('#'));
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edPassword, "ab"));
    auto* field = qobject_cast<QLineEdit*>(t.Focused());
    ASSERT_NE(field, nullptr);
    t.Press(Qt::Key_End);
    t.Press("c");
    EXPECT_EQ(field->displayText(), "###");
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    EXPECT_EQ(t.g->Cells(1, 1), "abc");
    // An ordinary cell after it shows its text.
    t.kinds[2] = TEditorType::edNormal;
    t.g->SetCells(2, 1, "plain");
    t.Go(2, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() == field; }, 5000));
    EXPECT_EQ(field->displayText(), "plain");
}

// In a cell of several lines Up and Down move between its lines; they leave the cell only from its first and last
// line, so what is typed next lands in the edited cell, never over the record above.
TEST(EditorProgramSteps, UpAndDownLeaveAMultiLineCellOnlyFromItsEdgeLines)
{
    EditFixture t;
    t.g->SetMultilinecells(true);
    t.kinds[1] = TEditorType::edNormal;
    t.g->SetCells(1, 1, "above");
    t.g->SetCells(1, 2, "a\nb\nc");
    t.Go(1, 2);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() != t.g; }, 5000));
    t.Press(Qt::Key_End);
    t.Press(Qt::Key_Up);   // the caret after "c" goes after "b"
    t.Press("Y");
    t.Press(Qt::Key_Up);
    t.Press("X");
    ASSERT_TRUE(t.g->EditMode());
    EXPECT_EQ(t.g->Row(), 2);
    t.Press(Qt::Key_Down);
    t.Press(Qt::Key_Down);
    t.Press(Qt::Key_Down);   // from the last line: the edit ends and the grid moves on
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Row() == 3; }, 5000));
    EXPECT_EQ(t.g->Cells(1, 2), "aX\nbY\nc");
    EXPECT_EQ(t.g->Cells(1, 1), "above");
}
