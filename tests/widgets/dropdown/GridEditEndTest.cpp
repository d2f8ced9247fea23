// Whatever ends an edit of a time or a combo cell, the cell holds what was typed, validated as it is written, or
// its old value when nothing was typed or the value was refused; a refused edit stays open in its own cell.
#include "GridDropDownFixture.h"
#include "grid/model/GridText.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

namespace {
constexpr int kComboCol = 10;

QString Local(const char* Time)
{
    return QString::fromLatin1(Time).replace(u':', TimeSeparatorChar());
}

// The drop-down grid with an editable combo of three fruits in column 10.
struct ComboGrid : DropDownGrid {
    ComboGrid()
    {
        FillLists();
        const auto lists = g->OnGetEditorProp;
        g->SetColCount(kComboCol + 1);
        g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol == kComboCol)
                e = TEditorType::edComboEdit;
            else if (ACol >= 1 && ACol <= int(std::size(kColumnKinds)))
                e = kColumnKinds[ACol - 1];
        };
        g->OnGetEditorProp = [this, lists](QObject* Sender, int ACol, int ARow, QObject* Editor) {
            lists(Sender, ACol, ARow, Editor);
            if (ACol != kComboCol)
                return;
            g->ClearComboString();
            for (const char* s : {"Apple", "Banana", "Cherry"})
                g->AddComboString(QString::fromLatin1(s));
        };
    }
    QWidget* Editor() const { return g->EditCtrl(); }
    bool EditorShown() const { return Editor() && Editor()->isVisible(); }
    // The grid is in edit mode exactly while an editor shows.
    bool EditStateSound() const { return g->EditMode() == EditorShown(); }
    void OpenAndType(int Col, int Row, const char* Typed)
    {
        Go(Col, Row);
        Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return EditorShown() && Focused() != g; }, 5000));
        Press(Typed);
    }
    void ClickCell(int Col, int Row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->CellRect(Col, Row).toQRect().center());
    }
};
} // namespace

// The time picker fell back to the time it held for the last cell it edited.
TEST(GridEditEnd, ATimeCellThatHoldsNoTimeKeepsItsTextWhenNothingIsTyped)
{
    for (const bool direct : {false, true})
        for (const bool click : {false, true})
            for (const char* cell : {"", "abc"}) {
                if (direct && click)
                    continue;   // the click closes the open clock first; Enter is the road
                SCOPED_TRACE(testing::Message() << (direct ? "DirectComboDrop, " : "") << (click ? "click" : "Enter")
                                                << ", cell \"" << cell << '"');
                ComboGrid f;
                f.g->MouseActions().SetDirectComboDrop(direct);
                f.g->SetCells(kTimeCol, 1, Local("17:45:00"));
                f.g->SetCells(kTimeCol, 2, QString::fromLatin1(cell));
                f.OpenAndType(kTimeCol, 1, "");
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
                ASSERT_EQ(f.g->Cells(kTimeCol, 1), Local("17:45:00"));
                f.OpenAndType(kTimeCol, 2, "");
                if (click)
                    f.ClickCell(kTimeCol, 3);
                else
                    f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.EditorShown(); }, 5000));
                EXPECT_EQ(f.g->Cells(kTimeCol, 2), QString::fromLatin1(cell));
                EXPECT_TRUE(f.EditStateSound());
            }
}

// "9" typed over a time is 09:00:00: every key that ends the edit asks the handler about that time, which it
// refuses, and the cell keeps its time. Tab was asked about the mask's text and wrote the time made of it.
TEST(GridEditEnd, EveryKeyFromATimeCellValidatesTheTimeItWrites)
{
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        bool Tabs;
    } roads[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, false},  {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Tab, goTabs", Qt::Key_Tab, Qt::NoModifier, true}, {"Shift+Tab, goTabs", Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Down", Qt::Key_Down, Qt::NoModifier, false},      {"Up", Qt::Key_Up, Qt::NoModifier, false},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, false},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, false},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, false},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        QStringList asked;   // outlives the grid, whose closing may still validate
        ComboGrid f;
        if (road.Tabs)
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
        f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool& Valid) {
            asked << Value;
            Valid = Value != Local("09:00:00");
        };
        f.g->SetCells(kTimeCol, 2, Local("10:15:30"));
        f.OpenAndType(kTimeCol, 2, "9");
        f.Press(road.Key, road.Mods);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
        EXPECT_EQ(asked, QStringList{Local("09:00:00")});
        EXPECT_EQ(f.g->Cells(kTimeCol, 2), Local("10:15:30"));
        for (int r = 1; r < f.g->RowCount(); ++r) {
            if (r != 2) {
                EXPECT_EQ(f.g->Cells(kTimeCol, r), "") << "row " << r;
            }
        }
        EXPECT_EQ(f.g->Row(), 2);
        EXPECT_TRUE(f.EditStateSound());
    }
}

// The wheel moved the current cell on from a refused edit and left the grid in edit mode with no editor: no key
// opened an editor again.
TEST(GridEditEnd, TheWheelLeavesARefusedEditOpenInItsOwnCell)
{
    const struct {
        const char* Kind;
        int Col;
        const char* Typed;
    } kinds[] = {{"editable combo", kComboCol, "Chx"}, {"time", kTimeCol, "9"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Kind);
        ComboGrid f;
        f.g->OnCellValidate = [](QObject*, int, int, QString&, bool& Valid) { Valid = false; };
        f.OpenAndType(k.Col, 1, k.Typed);
        f.Wheel(f.g->viewport(), 1);
        EXPECT_EQ(f.g->Row(), 1);
        EXPECT_TRUE(f.g->EditMode());
        EXPECT_TRUE(f.EditorShown());
        EXPECT_EQ(f.g->Cells(k.Col, 1), "");
        f.Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.GridFocused(); }, 5000));
        EXPECT_EQ(f.g->Cells(k.Col, 1), "");
        f.Press(Qt::Key_F2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.EditorShown() && f.g->Row() == 1; }, 5000))
            << "the grid takes edits again";
    }
}

// With DirectComboDrop the VxGrid, multi-column and detail lists sent what was typed on the cell to their search
// and kept the cell's value; the keys go into the edit, the list following, as they do without it.
TEST(GridEditEnd, TextTypedOnAListCellGoesIntoItsEditWithThePopUpOpenOrClosed)
{
    for (const bool direct : {false, true})
        for (const bool tab : {false, true})
            for (const int col : {kListCol, kGridCol, kDetailCol}) {
                SCOPED_TRACE(testing::Message() << "column " << col << (direct ? ", DirectComboDrop" : "")
                                                << (tab ? ", Tab" : ", Enter"));
                ComboGrid f;
                f.g->MouseActions().SetDirectComboDrop(direct);
                f.g->SetCells(col, 1, QStringLiteral("Axe"));
                f.Go(col, 1);
                f.Press("kiwi");
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditorShown(); }, 5000));
                f.Press(tab ? Qt::Key_Tab : Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
                EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("kiwi"));
                EXPECT_EQ(f.Focused(), tab ? static_cast<QWidget*>(f.after) : f.g);
            }
}
