// Every drop-down cell editor on every road a user's keys take, with the pop-up closed at the opening and with
// DirectComboDrop, keys sent as the keyboard sends them; the cell each road leaves is written in the table.
#include "GridDropDownFixture.h"
#include "platform/ImageList.h"
#include "support/QStringPrinter.h"
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
enum class TRoad {
    Enter,           // F2, Enter
    Esc,             // F2, Esc
    TypedStart,      // the kind's start character typed on the cell, Enter
    TypedStartEsc,   // the same, Esc
    DownDownEnter,   // F2, Down, Down, Enter
    UpEnter,         // F2, Up, Enter
    Toggle,          // F2, Alt+Down to open or Alt+Up to close the pop-up, twice, Enter
    PageDown,        // F2, Page Down
    Tab,             // F2, Tab with goTabs
    ShiftTab,        // F2, Shift+Tab with goTabs
    TabNoGoTabs,     // F2, Tab without goTabs: the dialog's
};
const char* const kRoadNames[] = {"Enter",           "Esc",      "typed start",           "typed start, Esc",
                                  "Down Down Enter", "Up Enter", "Alt+Down Alt+Up Enter", "Page Down",
                                  "Tab",             "Shift+Tab", "Tab without goTabs"};
constexpr int kRow = 2;

// The start character of each kind, typed on its cell.
const char* const kStart[] = {"x", "6", "4", "1", "B", "x", "x", "b", "b"};

void FillGrid(DropDownGrid& f, TCustomImageList& Images)
{
    f.g->SetGridImages(&Images);
    f.FillLists();
    const QString start[] = {"memo", "3", "12", "10:30:00", "Axe", "", "1", "Axe", "Axe"};
    for (int col = 1; col <= 9; ++col)
        for (int row = 1; row < f.g->RowCount(); ++row) {
            f.g->SetCells(col, row, start[col - 1]);
            f.g->SetColors(col, row, clRed);
        }
    for (int row = 1; row < f.g->RowCount(); ++row)
        f.g->AddDataImage(kImageCol, row, 0, TCellHAlign::haLeft, TCellVAlign::vaTop);
}

// Where each road leaves the cell (column Col, row 2) and the grid: the cell's text, the current cell, and
// whether an editor is still open there (the memo keeps Return and the arrows for its lines; an open pop-up keeps
// Page Down; Enter on the grid after Down Down or Up opens the editor of the cell reached).
struct TRoadCase {
    int Col;
    bool Direct;   // DirectComboDrop: the pop-up opens with the editor
    TRoad Road;
    const char* Cell;
    int AtCol, AtRow;
    bool Open;
};
using R = TRoad;
const TRoadCase kRoads[] = {
    // memo, pop-up closed
    {1, false, R::Enter, "memo", 1, 2, false},
    {1, false, R::Esc, "memo", 1, 2, false},
    {1, false, R::TypedStart, "x", 1, 2, false},
    {1, false, R::TypedStartEsc, "memo", 1, 2, false},
    {1, false, R::DownDownEnter, "memo", 1, 4, true},
    {1, false, R::UpEnter, "memo", 1, 1, true},
    {1, false, R::Toggle, "memo", 1, 2, false},
    {1, false, R::PageDown, "memo", 1, 2, false},
    {1, false, R::Tab, "memo", 2, 2, false},
    {1, false, R::ShiftTab, "memo", 9, 1, false},
    {1, false, R::TabNoGoTabs, "memo", 1, 2, false},
    // track bar, pop-up closed
    {2, false, R::Enter, "3", 2, 2, false},
    {2, false, R::Esc, "3", 2, 2, false},
    {2, false, R::TypedStart, "6", 2, 2, false},
    {2, false, R::TypedStartEsc, "3", 2, 2, false},
    {2, false, R::DownDownEnter, "3", 2, 4, true},
    {2, false, R::UpEnter, "3", 2, 1, true},
    {2, false, R::Toggle, "3", 2, 2, false},
    {2, false, R::PageDown, "3", 2, 2, false},
    {2, false, R::Tab, "3", 3, 2, false},
    {2, false, R::ShiftTab, "3", 1, 2, false},
    {2, false, R::TabNoGoTabs, "3", 2, 2, false},
    // calculator, pop-up closed; nothing typed leaves the cell as it was, not in two decimals
    {3, false, R::Enter, "12", 3, 2, false},
    {3, false, R::Esc, "12", 3, 2, false},
    {3, false, R::TypedStart, "4.00", 3, 2, false},
    {3, false, R::TypedStartEsc, "12", 3, 2, false},
    {3, false, R::DownDownEnter, "12", 3, 4, true},
    {3, false, R::UpEnter, "12", 3, 1, true},
    {3, false, R::Toggle, "12", 3, 2, false},
    {3, false, R::PageDown, "12", 3, 2, false},
    {3, false, R::Tab, "12", 4, 2, false},
    {3, false, R::ShiftTab, "12", 2, 2, false},
    {3, false, R::TabNoGoTabs, "12", 3, 2, false},
    // time picker, pop-up closed
    {4, false, R::Enter, "10:30:00", 4, 2, false},
    {4, false, R::Esc, "10:30:00", 4, 2, false},
    {4, false, R::TypedStart, "01:00:00", 4, 2, false},   // one hour digit typed is the hour
    {4, false, R::TypedStartEsc, "10:30:00", 4, 2, false},
    {4, false, R::DownDownEnter, "10:30:00", 4, 4, true},
    {4, false, R::UpEnter, "10:30:00", 4, 1, true},
    {4, false, R::Toggle, "10:30:00", 4, 2, false},
    {4, false, R::PageDown, "10:30:00", 4, 2, false},
    {4, false, R::Tab, "10:30:00", 5, 2, false},
    {4, false, R::ShiftTab, "10:30:00", 3, 2, false},
    {4, false, R::TabNoGoTabs, "10:30:00", 4, 2, false},
    // detail picker, pop-up closed
    {5, false, R::Enter, "Axe", 5, 2, false},
    {5, false, R::Esc, "Axe", 5, 2, false},
    {5, false, R::TypedStart, "Banana", 5, 2, false},
    {5, false, R::TypedStartEsc, "Axe", 5, 2, false},
    {5, false, R::DownDownEnter, "Axe", 5, 4, true},
    {5, false, R::UpEnter, "Axe", 5, 1, true},
    {5, false, R::Toggle, "Axe", 5, 2, false},
    {5, false, R::PageDown, "Axe", 5, 2, false},
    {5, false, R::Tab, "Axe", 6, 2, false},
    {5, false, R::ShiftTab, "Axe", 4, 2, false},
    {5, false, R::TabNoGoTabs, "Axe", 5, 2, false},
    // colour picker, pop-up closed
    {6, false, R::Enter, "Red", 6, 2, false},
    {6, false, R::Esc, "", 6, 2, false},
    {6, false, R::TypedStart, "Red", 6, 2, false},
    {6, false, R::TypedStartEsc, "", 6, 2, false},
    {6, false, R::DownDownEnter, "Red", 6, 4, true},
    {6, false, R::UpEnter, "Red", 6, 1, true},
    {6, false, R::Toggle, "Red", 6, 2, false},
    {6, false, R::PageDown, "Red", 6, 2, false},
    {6, false, R::Tab, "Red", 7, 2, false},
    {6, false, R::ShiftTab, "Red", 5, 2, false},
    {6, false, R::TabNoGoTabs, "Red", 6, 2, false},
    // image picker, pop-up closed
    {7, false, R::Enter, "1", 7, 2, false},
    {7, false, R::Esc, "1", 7, 2, false},
    {7, false, R::TypedStart, "1", 7, 2, false},
    {7, false, R::TypedStartEsc, "1", 7, 2, false},
    {7, false, R::DownDownEnter, "1", 7, 4, true},
    {7, false, R::UpEnter, "1", 7, 1, true},
    {7, false, R::Toggle, "1", 7, 2, false},
    {7, false, R::PageDown, "1", 7, 2, false},
    {7, false, R::Tab, "1", 8, 2, false},
    {7, false, R::ShiftTab, "1", 6, 2, false},
    {7, false, R::TabNoGoTabs, "1", 7, 2, false},
    // multi-column list, pop-up closed
    {8, false, R::Enter, "Axe", 8, 2, false},
    {8, false, R::Esc, "Axe", 8, 2, false},
    {8, false, R::TypedStart, "Banana", 8, 2, false},
    {8, false, R::TypedStartEsc, "Axe", 8, 2, false},
    {8, false, R::DownDownEnter, "Axe", 8, 4, true},
    {8, false, R::UpEnter, "Axe", 8, 1, true},
    {8, false, R::Toggle, "Axe", 8, 2, false},
    {8, false, R::PageDown, "Axe", 8, 2, false},
    {8, false, R::Tab, "Axe", 9, 2, false},
    {8, false, R::ShiftTab, "Axe", 7, 2, false},
    {8, false, R::TabNoGoTabs, "Axe", 8, 2, false},
    // grid drop-down, pop-up closed
    {9, false, R::Enter, "Axe", 9, 2, false},
    {9, false, R::Esc, "Axe", 9, 2, false},
    {9, false, R::TypedStart, "Banana", 9, 2, false},
    {9, false, R::TypedStartEsc, "Axe", 9, 2, false},
    {9, false, R::DownDownEnter, "Axe", 9, 4, true},
    {9, false, R::UpEnter, "Axe", 9, 1, true},
    {9, false, R::Toggle, "Axe", 9, 2, false},
    {9, false, R::PageDown, "Axe", 9, 2, false},
    {9, false, R::Tab, "Axe", 1, 3, false},
    {9, false, R::ShiftTab, "Axe", 8, 2, false},
    {9, false, R::TabNoGoTabs, "Axe", 9, 2, false},
    // memo, DirectComboDrop: Enter breaks the open memo's line, the cell following as the edit's text
    {1, true, R::Enter, "\r\nmemo", 1, 2, true},
    {1, true, R::Esc, "memo", 1, 2, false},
    {1, true, R::TypedStart, "x\r\n", 1, 2, true},
    {1, true, R::TypedStartEsc, "memo", 1, 2, false},
    {1, true, R::DownDownEnter, "\r\nmemo", 1, 2, true},
    {1, true, R::UpEnter, "\r\nmemo", 1, 2, true},
    {1, true, R::Toggle, "\r\nmemo", 1, 2, true},
    {1, true, R::PageDown, "memo", 1, 2, true},
    {1, true, R::Tab, "memo", 2, 2, false},
    {1, true, R::ShiftTab, "memo", 9, 1, false},
    {1, true, R::TabNoGoTabs, "memo", 1, 2, false},
    // track bar, DirectComboDrop
    {2, true, R::Enter, "3", 2, 2, false},
    {2, true, R::Esc, "3", 2, 2, false},
    {2, true, R::TypedStart, "6", 2, 2, false},
    {2, true, R::TypedStartEsc, "3", 2, 2, false},
    {2, true, R::DownDownEnter, "5", 2, 2, false},
    {2, true, R::UpEnter, "2", 2, 2, false},
    {2, true, R::Toggle, "3", 2, 2, false},
    {2, true, R::PageDown, "3", 2, 2, true},
    {2, true, R::Tab, "3", 3, 2, false},
    {2, true, R::ShiftTab, "3", 1, 2, false},
    {2, true, R::TabNoGoTabs, "3", 2, 2, false},
    // calculator, DirectComboDrop
    {3, true, R::Enter, "12", 3, 2, false},
    {3, true, R::Esc, "12", 3, 2, false},
    {3, true, R::TypedStart, "4.00", 3, 2, false},
    {3, true, R::TypedStartEsc, "12", 3, 2, false},
    {3, true, R::DownDownEnter, "12", 3, 2, false},
    {3, true, R::UpEnter, "12", 3, 2, false},
    {3, true, R::Toggle, "12", 3, 2, false},
    {3, true, R::PageDown, "12", 3, 2, true},
    {3, true, R::Tab, "12", 4, 2, false},
    {3, true, R::ShiftTab, "12", 2, 2, false},
    {3, true, R::TabNoGoTabs, "12", 3, 2, false},
    // time picker, DirectComboDrop
    {4, true, R::Enter, "10:30:00", 4, 2, false},
    {4, true, R::Esc, "10:30:00", 4, 2, false},
    {4, true, R::TypedStart, "01:00:00", 4, 2, false},
    {4, true, R::TypedStartEsc, "10:30:00", 4, 2, false},
    {4, true, R::DownDownEnter, "10:30:00", 4, 2, false},
    {4, true, R::UpEnter, "10:30:00", 4, 2, false},
    {4, true, R::Toggle, "10:30:00", 4, 2, false},
    {4, true, R::PageDown, "10:30:00", 4, 2, true},
    {4, true, R::Tab, "10:30:00", 5, 2, false},
    {4, true, R::ShiftTab, "10:30:00", 3, 2, false},
    {4, true, R::TabNoGoTabs, "10:30:00", 4, 2, false},
    // detail picker, DirectComboDrop
    {5, true, R::Enter, "Axe", 5, 2, false},
    {5, true, R::Esc, "Axe", 5, 2, false},
    {5, true, R::TypedStart, "Banana", 5, 2, false},
    {5, true, R::TypedStartEsc, "Axe", 5, 2, false},
    {5, true, R::DownDownEnter, "Banana", 5, 2, false},
    {5, true, R::UpEnter, "Abcd", 5, 2, false},
    {5, true, R::Toggle, "Axe", 5, 2, false},
    {5, true, R::PageDown, "Axe", 5, 2, true},
    {5, true, R::Tab, "Axe", 6, 2, false},
    {5, true, R::ShiftTab, "Axe", 4, 2, false},
    {5, true, R::TabNoGoTabs, "Axe", 5, 2, false},
    // colour picker, DirectComboDrop
    {6, true, R::Enter, "Red", 6, 2, false},
    {6, true, R::Esc, "", 6, 2, false},
    {6, true, R::TypedStart, "Red", 6, 2, false},
    {6, true, R::TypedStartEsc, "", 6, 2, false},
    {6, true, R::DownDownEnter, "Yellow", 6, 2, false},
    {6, true, R::UpEnter, "Silver", 6, 2, false},
    {6, true, R::Toggle, "Red", 6, 2, false},
    {6, true, R::PageDown, "", 6, 2, true},
    {6, true, R::Tab, "Red", 7, 2, false},
    {6, true, R::ShiftTab, "Red", 5, 2, false},
    {6, true, R::TabNoGoTabs, "Red", 6, 2, false},
    // image picker, DirectComboDrop
    {7, true, R::Enter, "1", 7, 2, false},
    {7, true, R::Esc, "1", 7, 2, false},
    {7, true, R::TypedStart, "1", 7, 2, false},
    {7, true, R::TypedStartEsc, "1", 7, 2, false},
    {7, true, R::DownDownEnter, "3", 7, 2, false},
    {7, true, R::UpEnter, "0", 7, 2, false},
    {7, true, R::Toggle, "1", 7, 2, false},
    {7, true, R::PageDown, "1", 7, 2, true},
    {7, true, R::Tab, "1", 8, 2, false},
    {7, true, R::ShiftTab, "1", 6, 2, false},
    {7, true, R::TabNoGoTabs, "1", 7, 2, false},
    // multi-column list, DirectComboDrop
    {8, true, R::Enter, "Axe", 8, 2, false},
    {8, true, R::Esc, "Axe", 8, 2, false},
    {8, true, R::TypedStart, "Banana", 8, 2, false},
    {8, true, R::TypedStartEsc, "Axe", 8, 2, false},
    {8, true, R::DownDownEnter, "Banana", 8, 2, false},
    {8, true, R::UpEnter, "Abcd", 8, 2, false},
    {8, true, R::Toggle, "Axe", 8, 2, false},
    {8, true, R::PageDown, "Axe", 8, 2, true},
    {8, true, R::Tab, "Axe", 9, 2, false},
    {8, true, R::ShiftTab, "Axe", 7, 2, false},
    {8, true, R::TabNoGoTabs, "Axe", 8, 2, false},
    // grid drop-down, DirectComboDrop
    {9, true, R::Enter, "Axe", 9, 2, false},
    {9, true, R::Esc, "Axe", 9, 2, false},
    {9, true, R::TypedStart, "Banana", 9, 2, false},
    {9, true, R::TypedStartEsc, "Axe", 9, 2, false},
    {9, true, R::DownDownEnter, "Banana", 9, 2, false},
    {9, true, R::UpEnter, "Abcd", 9, 2, false},
    {9, true, R::Toggle, "Axe", 9, 2, false},
    {9, true, R::PageDown, "Axe", 9, 2, true},
    {9, true, R::Tab, "Axe", 1, 3, false},
    {9, true, R::ShiftTab, "Axe", 8, 2, false},
    {9, true, R::TabNoGoTabs, "Axe", 9, 2, false},
};

// Sends the road's keys as the keyboard sends them.
void Drive(DropDownGrid& f, TVxCustomDropDown* Editor, const TRoadCase& c)
{
    const bool typed = c.Road == R::TypedStart || c.Road == R::TypedStartEsc;
    f.Go(c.Col, kRow);
    if (typed)
        f.Press(kStart[c.Col - 1]);
    else
        f.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor->isVisible() && Editor->DroppedDown() == c.Direct; }, 5000));
    switch (c.Road) {
    case R::Enter:
    case R::TypedStart:
        f.Press(Qt::Key_Return);
        break;
    case R::Esc:
    case R::TypedStartEsc:
        f.Press(Qt::Key_Escape);
        break;
    case R::DownDownEnter:
        f.Press(Qt::Key_Down);
        f.Press(Qt::Key_Down);
        f.Press(Qt::Key_Return);
        break;
    case R::UpEnter:
        f.Press(Qt::Key_Up);
        f.Press(Qt::Key_Return);
        break;
    case R::Toggle:
        for (int i = 0; i < 2; ++i) {
            const bool was = Editor->DroppedDown();
            f.Press(was ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Editor->DroppedDown() != was; }, 5000));
        }
        f.Press(Qt::Key_Return);
        break;
    case R::PageDown:
        f.Press(Qt::Key_PageDown);
        break;
    case R::Tab:
    case R::TabNoGoTabs:
        f.Press(Qt::Key_Tab);
        break;
    case R::ShiftTab:
        f.Press(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    }
}

// One road from a new grid; a road that fails fatally ends only itself.
void RunRoad(const TRoadCase& c)
{
    DropDownGrid f;
    TCustomImageList images(16, 16);
    AddFourImages(images);
    FillGrid(f, images);
    const QString before = f.g->Cells(c.Col, kRow);
    f.g->MouseActions().SetDirectComboDrop(c.Direct);
    if (c.Road == R::Tab || c.Road == R::ShiftTab)
        f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    auto* editor = dynamic_cast<TVxCustomDropDown*>(f.g->DropDownEditor(kColumnKinds[c.Col - 1])->Widget());
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(Drive(f, editor, c));
    if (c.Open) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Col() == c.AtCol && f.g->Row() == c.AtRow; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 5000));
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible(); }, 5000));
    }
    EXPECT_EQ(f.g->Cells(c.Col, kRow), QString::fromUtf8(c.Cell));
    EXPECT_EQ(f.g->Col(), c.AtCol);
    EXPECT_EQ(f.g->Row(), c.AtRow);
    if (c.Open) {
        // Esc ends what is still open and writes nothing; the memo's typing, which the cell followed, is taken back.
        const bool memoTyping = c.Col == 1 && c.AtCol == c.Col && c.AtRow == kRow;
        const QString cell = memoTyping ? before : f.g->Cells(c.AtCol, c.AtRow);
        f.Type(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
        EXPECT_EQ(f.g->Cells(c.AtCol, c.AtRow), cell);
    } else {
        EXPECT_TRUE(c.Road == R::TabNoGoTabs ? f.Focused() == f.after : f.GridFocused());
    }
    EXPECT_FALSE(f.g->EditMode());
    if (c.Road == R::Esc || c.Road == R::TypedStartEsc) {
        EXPECT_EQ(f.g->Cells(c.Col, kRow), before);
    }
}
} // namespace

TEST(GridDropDownRoads, EveryKindOnEveryRoadLeavesTheCellTheTableSays)
{
    ASSERT_EQ(std::size(kRoads), 9u * 2u * 11u);
    for (const TRoadCase& c : kRoads) {
        SCOPED_TRACE(testing::Message() << "column " << c.Col << (c.Direct ? ", DirectComboDrop, " : ", ")
                                        << kRoadNames[int(c.Road)]);
        RunRoad(c);
    }
}
