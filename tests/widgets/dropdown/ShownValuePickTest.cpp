// The value a pop-up shows first is a pick like any other once the user accepts it: Return in the open pop-up or a
// click on it writes it, also on a cell that held none. Escape and a press outside the pop-up choose nothing.
#include "EditChoiceFixture.h"
#include "widgets/dropdown/VxWatch.h"
#include <gtest/gtest.h>

namespace {

bool PopupOpen()
{
    return QApplication::activePopupWidget() != nullptr;
}

// Opens the cell's editor with F2 and its pop-up with Alt+Down.
QWidget* OpenPopup(ChoiceGrid& f, int Col, const QString& Cell)
{
    QWidget* editor = f.Open(Col, Cell);
    if (!editor)
        return nullptr;
    f.Press(Qt::Key_Down, Qt::AltModifier);
    return QTest::qWaitFor(PopupOpen, 5000) ? editor : nullptr;
}

// Ends the edit by Return where the pop-up's closing did not end it already.
void EndByReturn(ChoiceGrid& f)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return !PopupOpen(); }, 5000));
    if (f.g->EditMode())
        f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
}

} // namespace

// The time drop-down opens at midnight on a cell holding no time: Return in its clock, or a click on the hour its
// hand shows, is that time chosen; a press beside the pop-up closes it choosing nothing, as Escape does.
TEST(ShownValuePick, TheTimeDropDownWritesTheMidnightItShowsOnlyWhenAccepted)
{
    enum class TRoad { Return, ClockThenOutside, Escape, Outside };
    const struct {
        TRoad Road;
        const char* Name;
        bool Written;
    } roads[] = {{TRoad::Return, "Return", true},
                 {TRoad::ClockThenOutside, "a click on the hour shown, then a press outside", true},
                 {TRoad::Escape, "Escape", false},
                 {TRoad::Outside, "a press outside", false}};
    for (const char* cell : {"", "n/a"})
        for (const auto& r : roads) {
            SCOPED_TRACE(testing::Message() << r.Name << " on \"" << cell << '"');
            ChoiceGrid f;
            auto* time = dynamic_cast<TGridTimepickerDropDown*>(OpenPopup(f, kTimeCol, QString::fromLatin1(cell)));
            ASSERT_TRUE(time);
            const QPoint outside = time->mapTo(&f.dialog, QPoint(2, time->height() / 2));
            switch (r.Road) {
            case TRoad::Return:
                f.Press(Qt::Key_Return);
                break;
            case TRoad::ClockThenOutside: {
                TVxWatch* clock = time->Watch();
                // Inside the dial straight above the centre: the hour 0 of a morning.
                QTest::mouseClick(clock, Qt::LeftButton, {}, clock->rect().center() - QPoint(0, clock->height() / 4));
                ASSERT_TRUE(PopupOpen());
                QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, {}, outside);
                break;
            }
            case TRoad::Escape:
                f.Press(Qt::Key_Escape);
                break;
            case TRoad::Outside:
                QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, {}, outside);
                break;
            }
            EndByReturn(f);
            EXPECT_EQ(f.g->Cells(kTimeCol, kRow), r.Written ? Local("00:00:00") : QString::fromLatin1(cell));
        }
}

