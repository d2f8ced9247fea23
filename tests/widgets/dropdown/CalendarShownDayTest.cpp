// A day picked in a date editor's calendar is chosen when it is the day the calendar shows already: on a cell
// holding no date the editor shows today, and a click on today wrote nothing in the date-time editor.
#include "EditChoiceFixture.h"
#include "platform/DateTimePicker.h"
#include <QTableView>
#include <gtest/gtest.h>
#include <cmath>

TEST(CalendarShownDay, ADayPickedThatTheCalendarShowsIsWritten)
{
    for (const TEditorType kind : {TEditorType::edDateEdit, TEditorType::edDateTimeEdit})
        for (const char* cell : {"n/a", ""}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " on \"" << cell << "\"");
            ChoiceGrid f;
            f.own = kind;
            f.g->SetCells(ChoiceGrid::kOwnCol, kRow, QString::fromLatin1(cell));
            f.Go(ChoiceGrid::kOwnCol, kRow);
            f.Press(Qt::Key_F2);
            // The date-time editor stands apart from the grid's other editors: the shown picker on the grid.
            const auto shown = [&]() -> TDateTimePicker* {
                for (auto* p : f.g->findChildren<TDateTimePicker*>())
                    if (p->isVisible() && p->parentWidget() == f.g)
                        return p;
                return nullptr;
            };
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && shown() && !f.GridFocused(); }, 5000));
            TDateTimePicker* picker = shown();
            QWidget* editor = picker;
            f.ClickArrow(editor);
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->DroppedDown(); }, 5000));
            auto* days = picker->Calendar()->findChild<QTableView*>();
            ASSERT_TRUE(days);
            const QDate today = picker->Calendar()->selectedDate();
            ASSERT_EQ(today, QDate::currentDate());
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->currentIndex()).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown(); }, 5000));
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            const QString written = f.g->Cells(ChoiceGrid::kOwnCol, kRow);
            TDateTime v = 0;
            ASSERT_TRUE(kind == TEditorType::edDateEdit ? ParseShortDate(written, v) : ParseShortDateTime(written, v))
                << written.toStdString();
            EXPECT_EQ(DateOf(std::floor(v)), today);
        }
}
