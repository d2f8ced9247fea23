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

// The track bar holds its value within Min and Max, as its bar does: a digit that takes the typed number past them
// for good is refused, the bar opening over a value it cannot show leaves the field alone, and a number still short
// of Min when the edit ends is written as Min.
TEST(ShownValuePick, TheTrackBarKeepsItsValueWithinItsRange)
{
    enum class TEnd { Return, OpenedThenOutside };
    const struct {
        const char* Cell;
        bool OnCell;      // typed on the cell, else after F2
        const char* Keys;
        int Min;
        TEnd End;
        const char* Field;   // the field after the keys
        const char* Written;
    } cases[] = {
        {"3", false, "12", 0, TEnd::Return, "1", "1"},
        {"3", true, "12", 0, TEnd::Return, "1", "1"},
        {"3", false, "1234", 0, TEnd::Return, "1", "1"},
        {"3", false, "12", 0, TEnd::OpenedThenOutside, "1", "1"},
        {"3", false, "10", 0, TEnd::Return, "10", "10"},
        {"12", false, "", 0, TEnd::OpenedThenOutside, "12", "12"},   // the program's value past Max, untouched
        {"", false, "3", 5, TEnd::Return, "3", "5"},
        {"7", false, "-", 0, TEnd::Return, "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.Keys << "\" on \"" << c.Cell << "\"" << (c.OnCell ? " typed on the cell" : "")
                                        << ", Min " << c.Min << (c.End == TEnd::Return ? ", Return" : ", opened, then outside"));
        ChoiceGrid f;
        f.g->OnGetEditorProp = [&f, &c](QObject*, int, int, QObject*) {
            if (auto* bar = dynamic_cast<TGridTrackbarDropDown*>(f.g->DropDownEditor(TEditorType::edTrackbarDropDown)))
                bar->SetMin(c.Min);
        };
        constexpr int kBarCol = 2;
        f.g->SetCells(kBarCol, kRow, QString::fromLatin1(c.Cell));
        f.Go(kBarCol, kRow);
        if (!c.OnCell)
            f.Press(Qt::Key_F2);
        f.Press(c.Keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
        auto* bar = dynamic_cast<TGridTrackbarDropDown*>(f.g->EditCtrl());
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->text(), QString::fromLatin1(c.Field));
        if (c.End == TEnd::OpenedThenOutside) {
            f.Press(Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor(PopupOpen, 5000));
            EXPECT_EQ(bar->text(), QString::fromLatin1(c.Field)) << "the bar's opening changes nothing";
            QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&f.dialog, QPoint(2, bar->height() / 2)));
        }
        EndByReturn(f);
        EXPECT_EQ(f.g->Cells(kBarCol, kRow), QString::fromLatin1(c.Written));
    }
}

namespace {

// The cell of a drop-down column set up as the roads table sets it: the lists filled, the colour cells red, the
// image cells data images of the grid's images.
struct ShownGrid : ChoiceGrid {
    TCustomImageList images{16, 16};
    ShownGrid()
    {
        AddFourImages(images);
        g->SetGridImages(&images);
        const auto own = g->OnGetEditorProp;
        FillLists();
        const auto lists = g->OnGetEditorProp;
        g->OnGetEditorProp = [own, lists](QObject* Sender, int ACol, int ARow, QObject* Editor) {
            own(Sender, ACol, ARow, Editor);
            lists(Sender, ACol, ARow, Editor);
        };
        for (int row = 1; row < g->RowCount(); ++row) {
            g->SetColors(kColorCol, row, clRed);
            g->AddDataImage(kImageCol, row, 0, TCellHAlign::haLeft, TCellVAlign::vaTop);
        }
    }
};

// Where the open pop-up shows its value: the list's current row, else nothing to click.
QWidget* ShownRowOf(QWidget* Popup, QPoint& At)
{
    auto* list = Popup->findChild<TStringGrid*>();
    if (!list)
        return nullptr;
    At = list->CellRect(0, list->Row()).toQRect().center();
    return list->viewport();
}

} // namespace

// Every drop-down the user opens on a cell holding no value, a stand-in, or the value it shows first. A pop-up that
// shows one value (the bar's position, the clock's time, the colour, the image) gives it by Return, even when the
// editor showed it already; a list gives the row it stands on by a click on it, while Return with no row moved to
// leaves a text in no row as it was, and the calculator's pad, nothing reckoned, leaves the cell as it was. The memo
// is left out: its Return breaks the line.
TEST(ShownValuePick, ReturnOrAClickInTheOpenedPopUpWritesTheValueItShows)
{
    const struct {
        const char* Name;
        int Col;
        const char* Shown;   // what the pop-up shows on a cell holding none
        bool ReturnTakes;    // Return in it writes that value
        bool Click;          // the value shown is a row to click
    } kinds[] = {{"track bar", 2, "0", true, false},          {"calculator", kCalcCol, "0.00", false, false},
                 {"time", kTimeCol, "00:00:00", true, false}, {"colour", kColorCol, "Red", true, false},
                 {"image", kImageCol, "0", true, false},      {"multi-column", kListCol, "Abcd", false, true},
                 {"grid list", kGridCol, "Abcd", false, true}};
    int cases = 0;
    for (const auto& k : kinds)
        for (const QString& cell : {QString(), QStringLiteral("n/a"), Local(k.Shown)})
            for (const bool click : {false, true}) {
                if (click && !k.Click)
                    continue;
                SCOPED_TRACE(testing::Message() << k.Name << " on \"" << cell.toStdString() << "\", " << (click ? "a click" : "Return"));
                ++cases;
                ShownGrid f;
                QWidget* editor = OpenPopup(f, k.Col, cell);
                ASSERT_TRUE(editor);
                if (click) {
                    QPoint at;
                    QWidget* row = ShownRowOf(QApplication::activePopupWidget(), at);
                    ASSERT_TRUE(row);
                    QTest::mouseClick(row, Qt::LeftButton, {}, at);
                } else {
                    f.Press(Qt::Key_Return);
                }
                EndByReturn(f);
                EXPECT_EQ(f.g->Cells(k.Col, kRow), click || k.ReturnTakes ? Local(k.Shown) : cell);
            }
    RecordProperty("cases", cases);
}

// The detail list opened on a cell whose text is none of its items shows no item, whatever the cell edited before
// held: Return in it picks nothing.
TEST(ShownValuePick, TheDetailListShowsNoItemOfTheCellEditedBefore)
{
    ShownGrid f;
    f.g->SetCells(kDetailCol, kRow + 1, QStringLiteral("Axe"));
    ASSERT_TRUE(OpenPopup(f, kDetailCol, QStringLiteral("Axe")));
    f.Press(Qt::Key_Return);
    EndByReturn(f);
    for (const char* cell : {"", "n/a"}) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(OpenPopup(f, kDetailCol, QString::fromLatin1(cell)));
        f.Press(Qt::Key_Return);
        EndByReturn(f);
        EXPECT_EQ(f.g->Cells(kDetailCol, kRow), QString::fromLatin1(cell));
    }
}
