// The date picker editor's calendar switches.
#include "EditFixture.h"
#include "grid/edit/editors/GridEditors.h"
#include "platform/DateTimePicker.h"
#include <QToolButton>

// The date picker's calendar shows no week numbers unless asked, and its today footer and mark follow their
// switches.
TEST(DatePickerSwitches, DatePickerCalendarFollowsItsSwitches)
{
    EditFixture t;
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edDateEdit, ""));
    TGridDatePicker* picker = t.g->DatePicker();
    EXPECT_FALSE(picker->Weeknumbers());
    EXPECT_EQ(picker->Calendar()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_TRUE(picker->ShowToday());
    EXPECT_TRUE(picker->ShowTodayCircle());
    EXPECT_TRUE(picker->Calendar()->dateTextFormat(QDate::currentDate()).font().bold());
    picker->SetWeeknumbers(true);
    picker->SetShowToday(false);
    picker->SetShowTodayCircle(false);
    EXPECT_EQ(picker->Calendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_TRUE(picker->Calendar()->TodayButton()->isHidden());
    EXPECT_FALSE(picker->Calendar()->dateTextFormat(QDate::currentDate()).font().bold());
}
