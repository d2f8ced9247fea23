// The day a date editor's calendar shows is a pick like any other once the user accepts it: Return in the opened
// calendar or a click on that day writes it, also on a cell holding no date, where the editor shows today (a click on
// today wrote nothing in the date-time editor). Escape and a press beside the calendar choose nothing.
#include "EditChoiceFixture.h"
#include "platform/DateTimePicker.h"
#include <QTableView>
#include <gtest/gtest.h>
#include <cmath>

TEST(CalendarShownDay, ADayPickedThatTheCalendarShowsIsWritten)
{
    enum class TRoad { Return, Click, Escape, Beside };
    const struct {
        TRoad Road;
        const char* Name;
        bool Picks;
    } roads[] = {{TRoad::Return, "Return", true},
                 {TRoad::Click, "a click on the day shown", true},
                 {TRoad::Escape, "Escape", false},
                 {TRoad::Beside, "a press on another cell", false}};
    const LocaleScope scope = DotDecimals();
    for (const TEditorType kind : {TEditorType::edDateEdit, TEditorType::edDateTimeEdit})
        for (const char* cell : {"n/a", "", "6/1/2020"})
            for (const auto& r : roads) {
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " on \"" << cell << "\", " << r.Name);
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
                f.ClickArrow(picker);
                ASSERT_TRUE(QTest::qWaitFor([&] { return picker->DroppedDown(); }, 5000));
                auto* days = picker->Calendar()->findChild<QTableView*>();
                ASSERT_TRUE(days);
                const QDate day = picker->Calendar()->selectedDate();
                ASSERT_EQ(day, *cell == '6' ? QDate(2020, 6, 1) : QDate::currentDate());
                switch (r.Road) {
                case TRoad::Return:
                    f.Press(Qt::Key_Return);
                    break;
                case TRoad::Click:
                    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->currentIndex()).center());
                    break;
                case TRoad::Escape:
                    f.Press(Qt::Key_Escape);
                    break;
                case TRoad::Beside:
                    f.ClickOn(f.g->viewport(), f.g->CellRect(1, 3).toQRect().center());
                    break;
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown(); }, 5000));
                if (f.g->EditMode())
                    f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
                const QString written = f.g->Cells(ChoiceGrid::kOwnCol, kRow);
                if (!r.Picks || (kind == TEditorType::edDateEdit && *cell == '6')) {
                    EXPECT_EQ(written, QString::fromLatin1(cell));   // the date edit writes the cell's own date as it was
                    continue;
                }
                TDateTime v = 0;
                ASSERT_TRUE(kind == TEditorType::edDateEdit ? ParseShortDate(written, v) : ParseShortDateTime(written, v))
                    << written.toStdString();
                EXPECT_EQ(DateOf(std::floor(v)), day);
            }
}
