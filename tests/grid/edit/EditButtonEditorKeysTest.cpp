// The edit-button and unit editors' keys as the program hears them, their completion from the lookup list, a
// double click, and Tab in the unit editor.
#include "EditFixture.h"
#include "support/QStringPrinter.h"
#include "grid/edit/editors/VXGEdit.h"
#include <QLineEdit>
#include <vector>

namespace {

QLineEdit* FocusedEdit()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

// The grid's OnKeyDown, OnKeyPress and OnKeyUp hear the keys typed in the edit-button editor, with the grid as
// sender; a character OnKeyPress drops never lands; typing completes from LookupItems with the rest selected, and
// Backspace takes the completion back without completing again.
TEST(EditButtonEditorKeys, TheGridHearsTheKeysAndTypingCompletesFromTheLookupList)
{
    EditFixture t;
    t.g->SetLookup(true);
    t.g->LookupItems() = QStringList{QStringLiteral("planet"), QStringLiteral("plasma")};
    std::vector<std::string> heard;
    t.g->OnKeyDown = [&](QObject* sender, std::uint16_t& Key, TShiftState) {
        EXPECT_EQ(sender, t.g);
        heard.push_back("down " + std::to_string(Key));
    };
    t.g->OnKeyPress = [&](QObject* sender, QChar& Key) {
        EXPECT_EQ(sender, t.g);
        heard.push_back("press " + QString(Key).toStdString());
        if (Key == QLatin1Char('x'))
            Key = QChar();
    };
    t.g->OnKeyUp = [&](QObject*, std::uint16_t& Key, TShiftState) { heard.push_back("up " + std::to_string(Key)); };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edEditBtn, ""));
    QLineEdit* edit = FocusedEdit();
    ASSERT_TRUE(edit);
    heard.clear();
    t.Press("x");
    EXPECT_EQ(edit->text(), "") << "the dropped character";
    EXPECT_EQ(heard, (std::vector<std::string>{"down 88", "press x", "up 88"}));
    t.Press("pl");
    EXPECT_EQ(edit->text(), "planet");
    EXPECT_EQ(edit->selectedText(), "anet");
    t.Press(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "pl") << "Backspace takes the completion back";
    t.Press("as");
    EXPECT_EQ(edit->text(), "plasma");
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    EXPECT_EQ(t.g->Cells(1, 1), "plasma");
}

// A double click in the edit-button editor is a double click on its cell for the program, row first.
TEST(EditButtonEditorKeys, DoubleClickReportsTheCell)
{
    EditFixture t;
    std::vector<std::pair<int, int>> clicks;
    t.g->OnDblClickCell = [&](QObject*, int ARow, int ACol) { clicks.emplace_back(ARow, ACol); };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edEditBtn, "v"));
    ASSERT_TRUE(FocusedEdit());
    QTest::mouseDClick(FocusedEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(1, 1));
}

// With goTabs, Tab and Shift+Tab in the unit editor write the value and move on to the next or previous cell.
TEST(EditButtonEditorKeys, TabInTheUnitEditorMovesOnWithGoTabs)
{
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        EditFixture t;
        t.g->SetOptions(t.g->Options() | TGridOption::goTabs);
        t.kinds[2] = TEditorType::edUnitEditBtn;
        t.g->SetCells(2, 1, QStringLiteral("5"));
        t.Go(2, 1);
        t.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && FocusedEdit(); }, 5000));
        t.Press(Qt::Key_End);
        t.Press("7");
        t.Press(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Col() != 2; }, 5000));
        EXPECT_EQ(t.g->Col(), back ? 1 : 3);
        EXPECT_EQ(t.g->Row(), 1);
        EXPECT_EQ(t.g->Cells(2, 1), "57");
    }
}

// The button of both button editors is the grid's: the program's OnEllipsClick gives the value and the keys after
// it reach the editor (the unit editor opens no unit menu, which without units took every key unseen).
TEST(EditButtonEditorKeys, TheButtonOfEveryButtonEditorTakesTheProgramsValue)
{
    // The program gives a number, which every kind takes: the text, number, unit and mask editors alike.
    for (const TEditorType kind :
         {TEditorType::edEditBtn, TEditorType::edUnitEditBtn, TEditorType::edNumericEditBtn,
          TEditorType::edFloatEditBtn, TEditorType::edNumericUnitEditBtn, TEditorType::edFloatUnitEditBtn,
          TEditorType::edMaskEditBtn}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->OnEllipsClick = [](QObject*, int, int, QString& Value) { Value = QStringLiteral("75"); };
        ASSERT_TRUE(t.OpenFirstCell(kind, "12"));
        auto* editor = qobject_cast<TVxgEditBtn*>(t.g->EditCtrl());
        ASSERT_NE(editor, nullptr);
        QWidget* button = editor->Button()->Button();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->Text() == "75"; }, 5000));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        t.Press(Qt::Key_End);
        t.Press("9");
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), "759");
    }
}
