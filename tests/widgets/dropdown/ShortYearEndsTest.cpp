// A year typed short into the grid's date editor, ended or stepped every way.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>

// A year typed short into the grid's date editor is read as Enter reads it by every other end and step: Tab with
// goTabs, Page Down, Ctrl+Home, a click on another cell, and Down, which steps the year read.
TEST(ShortYearEnds, AShortYearIsReadByEveryEndAndStep)
{
    const LocaleScope german = CommaDecimals();   // dd.MM.yy, shown with four digits of year
    enum class TEnd { Enter, Tab, PageDown, CtrlHome, ClickCell, Down };
    const char* const names[] = {"Enter", "Tab", "Page Down", "Ctrl+Home", "click on another cell", "Down"};
    for (const TEnd end : {TEnd::Enter, TEnd::Tab, TEnd::PageDown, TEnd::CtrlHome, TEnd::ClickCell, TEnd::Down}) {
        SCOPED_TRACE(names[int(end)]);
        ChoiceGrid f;
        f.own = TEditorType::edDateEdit;
        f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
        ASSERT_TRUE(f.Open(ChoiceGrid::kOwnCol, FormatShortDate(EncodeDate(2023, 6, 15))));
        const int year = YearNearToday(26);
        f.Press("150626");
        switch (end) {
        case TEnd::Enter: f.Press(Qt::Key_Return); break;
        case TEnd::Tab: f.Press(Qt::Key_Tab); break;
        case TEnd::PageDown: f.Press(Qt::Key_PageDown); break;
        case TEnd::CtrlHome: f.Press(Qt::Key_Home, Qt::ControlModifier); break;
        case TEnd::ClickCell: f.ClickOn(f.g->viewport(), f.g->CellRect(1, 3).toQRect().center()); break;
        case TEnd::Down:
            f.Press(Qt::Key_Down);
            f.Press(Qt::Key_Return);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(ChoiceGrid::kOwnCol, kRow), FormatShortDate(EncodeDate(end == TEnd::Down ? year - 1 : year, 6, 15)));
    }
}
