// What a user types or leaves untouched in a drop-down cell reaches the cell as typed, whether the pop-up is open
// or closed: a whole or partial time on the time picker, a date on the date picker, and a value that is no item of
// the lists.
#include "GridDropDownFixture.h"
#include "grid/model/GridText.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>
#include <string_view>

namespace {
TVxCustomDropDown* EditorOf(DropDownGrid& f, int Col)
{
    return dynamic_cast<TVxCustomDropDown*>(f.g->DropDownEditor(kColumnKinds[Col - 1])->Widget());
}

QString Local(const char* Time)
{
    return QString::fromLatin1(Time).replace(u':', TimeSeparatorChar());
}

// The list in the open pop-up of the multi-column or the grid kind.
TCustomGrid* ListOf(TVxCustomDropDown& Editor)
{
    if (auto* multi = dynamic_cast<TVxMultiColumnDropDown*>(&Editor))
        return multi->ColGrid();
    if (auto* grid = dynamic_cast<TCustomVxGridDropDown*>(&Editor))
        return grid->GetGrid();
    return nullptr;
}

QPoint FirstRowPoint(const TCustomGrid& List)
{
    const TRect r = List.CellRect(0, List.FixedRows());
    return QPoint(r.Left + 5, r.Top + 5);
}

// The three ways to a cell's editor with the typing after it: F2 with the pop-up closed, F2 and Alt+Down, and the
// first key typed on the cell with DirectComboDrop, which opens the pop-up with the editor.
enum class Road { Closed, AltDown, Direct };
const char* Name(Road r)
{
    return r == Road::Closed    ? "F2, closed"
           : r == Road::AltDown ? "F2, Alt+Down"
                                : "typed on the cell, DirectComboDrop";
}

// Opens the cell's editor by the road and types Typed into it (its ':' the locale's time separator); the editor.
TVxCustomDropDown* OpenAndType(DropDownGrid& f, Road r, int Col, int Row, const QString& Typed)
{
    f.g->MouseActions().SetDirectComboDrop(r == Road::Direct);
    f.Go(Col, Row);
    TVxCustomDropDown* editor = nullptr;
    if (r != Road::Direct) {
        f.Press(Qt::Key_F2);
        if (!QTest::qWaitFor([&] { return (editor = dynamic_cast<TVxCustomDropDown*>(f.Focused())) != nullptr; }, 5000))
            return nullptr;
        if (r == Road::AltDown) {
            f.Press(Qt::Key_Down, Qt::AltModifier);
            if (!QTest::qWaitFor([&] { return editor->DroppedDown(); }, 5000))
                return nullptr;
        }
    } else if (Typed.isEmpty()) {
        f.Press(Qt::Key_F2);   // the list opens with the editor
    }
    for (const QChar c : Typed)
        QTest::keyClick(f.dialog.windowHandle(), c.toLatin1());
    editor = EditorOf(f, Col);
    return editor->isVisible() && editor->DroppedDown() == (r != Road::Closed) ? editor : nullptr;
}
} // namespace

// A typed time reaches the cell alike with the clock open or closed: a whole one, one typed in part (a lone hour
// digit is the hour), and letters, which the edit refuses and which leave the cell's time. A time no clock has is
// said in the conversion error's box and leaves the cell's time. Enter and Tab take it alike.
TEST(GridDropDownTypedValue, TypedTimeReachesTheCellWithTheClockOpenOrClosed)
{
    const struct {
        const char* Typed;
        const char* Cell;
        bool Error;
    } cases[] = {
        {"23:59:59", "23:59:59", false}, {"123456", "12:34:56", false}, {"ab", "10:15:30", false},
        {"9", "09:00:00", false},        {"1", "01:00:00", false},      {"12:3", "12:30:00", false},
        {"25:00:00", "10:15:30", true},  {"23:60:00", "10:15:30", true},
    };
    for (const bool tab : {false, true})
        for (const Road road : {Road::Closed, Road::AltDown, Road::Direct})
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << Name(road) << ", typed " << c.Typed << (tab ? ", Tab" : ""));
                DropDownGrid f;
                MessageBoxRecorder boxes;
                f.g->SetCells(kTimeCol, 1, Local("10:15:30"));
                TVxCustomDropDown* editor = OpenAndType(f, road, kTimeCol, 1, Local(c.Typed));
                ASSERT_NE(editor, nullptr);
                // Tab, not the grid's, leaves the edit for the button after the grid.
                f.Press(tab ? Qt::Key_Tab : Qt::Key_Return);
                const auto ended = [&] {
                    return !editor->isVisible() && (tab ? f.Focused() == f.after : f.GridFocused());
                };
                ASSERT_TRUE(QTest::qWaitFor(ended, 5000));
                EXPECT_EQ(f.g->Cells(kTimeCol, 1), Local(c.Cell));
                if (c.Error) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); }, 5000));
                    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Invalid argument to time encode")});
                } else {
                    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
                }
            }
}

// A time typed on a cell that holds none is written, also when it is exactly the time the editor last held for
// another cell: typed is typed, whatever the editor showed before the keys.
TEST(GridDropDownTypedValue, TheEditorsLastTimeTypedOnACellWithoutATimeIsWritten)
{
    for (const Road road : {Road::Closed, Road::AltDown, Road::Direct})
        for (const char* cell : {"", "abc"}) {
            SCOPED_TRACE(testing::Message() << Name(road) << ", on \"" << cell << '"');
            DropDownGrid f;
            f.g->SetCells(kTimeCol, 1, Local("10:15:30"));
            f.g->SetCells(kTimeCol, 2, QString::fromLatin1(cell));
            TVxCustomDropDown* editor = OpenAndType(f, road, kTimeCol, 1, Local("17:45:00"));
            ASSERT_NE(editor, nullptr);
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            ASSERT_EQ(f.g->Cells(kTimeCol, 1), Local("17:45:00"));
            editor = OpenAndType(f, road, kTimeCol, 2, Local("17:45:00"));
            ASSERT_NE(editor, nullptr);
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            EXPECT_EQ(f.g->Cells(kTimeCol, 2), Local("17:45:00"));
        }
}

// Enter with nothing moved in the open list leaves the cell as it was, its value in the list or not (the start of an
// item too), an empty cell too, also after rows were picked in the same list before; a row moved, typed or clicked to
// is taken.
TEST(GridDropDownTypedValue, EnterWithNothingMovedLeavesAValueThatIsNoItem)
{
    const struct {
        const char* Cell;
        const char* Typed;   // "v" stands for Down, "m" for a click on the first row
        const char* Result;
    } cases[] = {
        {"Zed", "", "Zed"}, {"", "", ""},           {"Axe", "", "Axe"},   {"Ba", "", "Ba"}, {"Zed", "v", "Axe"},
        {"", "v", "Axe"},   {"Zed", "", "Zed"},     {"Zed", "b", "Banana"}, {"Zed", "m", "Abcd"}, {"", "", ""},
    };
    for (const Road road : {Road::AltDown, Road::Direct})
        for (const int col : {kListCol, kGridCol}) {
            DropDownGrid f;
            f.FillLists();
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << Name(road) << ", column " << col << ", cell \"" << c.Cell
                                                << "\", typed \"" << c.Typed << '"');
                f.g->SetCells(col, 1, QString::fromLatin1(c.Cell));
                TVxCustomDropDown* editor = OpenAndType(f, road, col, 1, QString());
                ASSERT_NE(editor, nullptr);
                if (c.Typed == std::string_view("v")) {
                    f.Press(Qt::Key_Down);
                } else if (c.Typed == std::string_view("m")) {
                    TCustomGrid* list = ListOf(*editor);
                    ASSERT_NE(list, nullptr);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, FirstRowPoint(*list));
                } else {
                    f.Press(c.Typed);
                }
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
                EXPECT_EQ(f.g->Cells(col, 1), QString::fromLatin1(c.Result));
            }
        }
}

// A date typed on the date cell reaches it alike with the calendar open or closed, and typed on the cell as after
// F2: into the picker's field, a field at a time, the calendar following it, so that Enter takes it; never a date of
// the calendar's own reading. Escape drops what was typed, with the calendar open or closed.
TEST(GridDropDownTypedValue, TypedDateReachesTheCellWithTheCalendarOpenOrClosed)
{
    constexpr int kDateCol = 10;
    const struct {
        const char* Cell;
        const char* Typed;
        const char* Result;
    } cases[] = {
        {"2 Jan 2020", "7", "7 Jan 2020"},   {"2 Jan 2020", "15", "15 Jan 2020"},
        {"2 Jan 2020", "31", "31 Jan 2020"}, {"2 Jan 2020", "ab", "2 Jan 2020"},
        {"2 Jan 2020", "150320", "15 Jan 2020"},   // the day's field takes two digits and no more
        {"2 Feb 2020", "31", "3 Feb 2020"},        // no 31st in February: the second digit is refused
    };
    const struct {
        const char* Name;
        bool F2;
        bool Open;   // by Alt+Down after F2, else by DirectDateDrop as the typing starts the edit
    } roads[] = {
        {"F2, closed", true, false},
        {"F2, Alt+Down", true, true},
        {"typed on the cell, closed", false, false},
        {"typed on the cell, DirectDateDrop", false, true},
    };
    for (const auto& road : roads)
        for (const bool escape : {false, true})
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << road.Name << ", cell " << c.Cell << ", typed " << c.Typed
                                                << (escape ? ", Escape" : ""));
                DropDownGrid f;
                f.g->SetColCount(kDateCol + 1);
                f.g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
                    if (ACol == kDateCol)
                        e = TEditorType::edDateEdit;
                };
                f.g->MouseActions().SetDirectDateDrop(road.Open && !road.F2);
                f.g->SetCells(kDateCol, 1, QString::fromLatin1(c.Cell));
                f.Go(kDateCol, 1);
                if (road.F2) {
                    f.Press(Qt::Key_F2);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
                    if (road.Open)
                        f.Press(Qt::Key_Down, Qt::AltModifier);
                }
                for (const char* k = c.Typed; *k; ++k)
                    QTest::keyClick(f.dialog.windowHandle(), *k);
                ASSERT_EQ(QApplication::activePopupWidget() != nullptr, road.Open);
                // Enter or Escape closes the open calendar; the next key ends the edit.
                f.Press(escape ? Qt::Key_Escape : Qt::Key_Return);
                if (road.Open) {
                    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
                    ASSERT_TRUE(f.g->EditMode());
                    f.Press(escape ? Qt::Key_Escape : Qt::Key_Return);
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.GridFocused(); }, 5000));
                EXPECT_EQ(f.g->Cells(kDateCol, 1), QString::fromLatin1(escape ? c.Cell : c.Result));
            }
}
