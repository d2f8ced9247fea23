// Steps a program built on the grid calls or relies on while a cell is edited: the unit editor's button asks the
// program's OnEllipsClick as the edit-button editor's does, UpdateEditMode lets a cell made editable after it
// was entered take keys, and a cell of several lines is edited on its lines.
#include "EditFixture.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/edit/editors/VXGEdit.h"
#include "support/QStringPrinter.h"
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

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

// A unit picked in the grid's unit editor reaches the program with the current column and the real row under a
// hidden one; a pick of the unit already shown reports nothing.
TEST(EditorProgramSteps, TheUnitEditorsUnitChangeReachesTheGrid)
{
    EditFixture t;
    t.g->SetCells(1, 2, "12");
    t.g->HideRow(1);
    QStringList changes;
    t.g->OnUnitChanged = [&](QObject* Sender, int ACol, int ARow, const QString& NewUnit) {
        EXPECT_EQ(Sender, t.g);
        changes << QStringLiteral("%1,%2 %3").arg(ACol).arg(ARow).arg(NewUnit);
    };
    t.kinds[1] = TEditorType::edUnitEditBtn;
    t.Go(1, 1);
    t.Press(Qt::Key_F2);
    TGridUnitEditBtn* editor = t.g->UnitEditBtn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible() && editor->hasFocus(); }, 5000));
    editor->SetUnits({"V", "mV"});
    editor->WMCommand(2);   // the unit menu's choice
    editor->WMCommand(2);
    EXPECT_EQ(changes, QStringList{"1,2 mV"});
    t.Press(Qt::Key_Escape);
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

namespace {

// Whether any pixel of the band [Top, Bottom) of Image differs from its corner's colour: text is drawn there.
bool InkBetween(const QImage& Image, int Top, int Bottom)
{
    const QRgb blank = Image.pixel(Image.width() - 1, Image.height() - 1);
    for (int y = std::max(Top, 0); y < std::min(Bottom, Image.height()); ++y)
        for (int x = 0; x < Image.width() - 1; ++x)
            if (Image.pixel(x, y) != blank)
                return true;
    return false;
}

} // namespace

// A cell of several lines, by MultiLineCells or by the grid's WordWrap, is edited on its lines: it shows them one
// under the other, and a click on the second line puts the caret there.
TEST(EditorProgramSteps, AMultiLineCellIsEditedOnItsLines)
{
    for (const bool wordWrap : {false, true}) {
        SCOPED_TRACE(wordWrap ? "WordWrap" : "MultiLineCells");
        EditFixture t;
        if (wordWrap)
            t.g->SetWordWrap(true);
        else
            t.g->SetMultilinecells(true);
        t.kinds[1] = TEditorType::edNormal;
        t.g->SetColWidths(1, 200);
        t.g->SetRowHeights(2, 4 * t.g->fontMetrics().lineSpacing() + 6);
        t.g->SetCells(1, 2, "first\nsecond");
        t.Go(1, 2);
        t.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() != t.g; }, 5000));
        auto* field = qobject_cast<QLineEdit*>(t.Focused());
        ASSERT_NE(field, nullptr);
        EXPECT_GE(field->height(), 4 * field->fontMetrics().lineSpacing());
        const int line = field->fontMetrics().lineSpacing();
        const QImage shown = field->grab().toImage();
        EXPECT_TRUE(InkBetween(shown, 1, 1 + line));
        EXPECT_TRUE(InkBetween(shown, 1 + line, 1 + 2 * line));
        EXPECT_FALSE(InkBetween(shown, 1 + 2 * line + 2, field->height()));

        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1, 1 + line + line / 2));
        t.Press("X");
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
        EXPECT_EQ(t.g->Cells(1, 2), "first\nXsecond");
    }
}

// Under the grid's WordWrap a text too long for its cell's width is edited on the lines it wraps to: Up from the
// last of them stays in the cell, Up from the first leaves it.
TEST(EditorProgramSteps, UpLeavesAWrappedCellOnlyFromItsFirstLine)
{
    EditFixture t;
    t.g->SetWordWrap(true);
    t.kinds[1] = TEditorType::edNormal;
    t.g->SetColWidths(1, t.g->fontMetrics().horizontalAdvance("wordy wor") + 6);
    t.g->SetRowHeights(2, 3 * t.g->fontMetrics().lineSpacing() + 6);
    t.g->SetCells(1, 1, "above");
    t.g->SetCells(1, 2, "wordy wordy");
    t.Go(1, 2);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() != t.g; }, 5000));
    t.Press(Qt::Key_End);
    t.Press(Qt::Key_Up);
    ASSERT_TRUE(t.g->EditMode());
    EXPECT_EQ(t.g->Row(), 2);
    t.Press("X");
    t.Press(Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Row() == 1; }, 5000));
    EXPECT_EQ(t.g->Cells(1, 2), "wordyX wordy");
    EXPECT_EQ(t.g->Cells(1, 1), "above");
}

// With ShowEditProcess the spin and edit-button editors write each typed change into the cell while the edit goes
// on, and OnEditChange tells each; without it the cell keeps its value until the edit ends. Esc takes the typing
// back either way.
TEST(EditorProgramSteps, ShowEditProcessWritesTheTypedTextAsItGoes)
{
    for (const TEditorType kind : {TEditorType::edSpinEdit, TEditorType::edEditBtn, TEditorType::edNumericEditBtn})
        for (const bool live : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << (live ? ", live" : ", at the end"));
            EditFixture t;
            QStringList told;
            t.g->OnEditChange = [&](QObject*, int, int, const QString& Value) { told.append(Value); };
            t.g->SetShowEditProcess(live);
            ASSERT_TRUE(t.OpenFirstCell(kind, "5"));
            auto* field = qobject_cast<QLineEdit*>(t.Focused());
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(told.isEmpty()) << "opening is no change of the user's";
            for (const char* key : {"7", "8"}) {
                t.Press(key);
                ASSERT_TRUE(t.g->EditMode());
                ASSERT_TRUE(field->text().endsWith(QLatin1String(key)));
                EXPECT_EQ(t.g->Cells(1, 1), live ? field->text() : "5");
                ASSERT_FALSE(told.isEmpty());
                EXPECT_EQ(told.back(), field->text());
            }
            t.Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 1), "5");
        }
}
