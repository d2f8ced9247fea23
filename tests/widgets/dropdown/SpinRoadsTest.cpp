// The spin editors by the roads a user takes past typing: Ctrl+Z, a middle-click paste, a
// drop and the menu's Paste.
#include "EditChoiceFixture.h"
#include "platform/EditMenu.h"
#include "support/DropRunner.h"
#include "grid/edit/editors/vxgspin.h"
#include <QMenu>
#include <QMimeData>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The spin of Kind opened on a cell holding Cell: its field, or null when no spin opened.
QLineEdit* OpenSpin(ChoiceGrid& f, TEditorType Kind, const char* Cell)
{
    f.own = Kind;
    return qobject_cast<QLineEdit*>(f.Open(ChoiceGrid::kOwnCol, QString::fromLatin1(Cell)));
}

} // namespace

// Ctrl+Z took nothing back in the spin of whole numbers: its character was refused with a beep, as every Ctrl key's.
TEST(SpinRoads, CtrlZTakesTheTypedKeyBack)
{
    const struct {
        TEditorType Kind;
        const char* Cell;
        const char* Typed;
        const char* Shown;   // after the key, before Ctrl+Z
    } cases[] = {
        {TEditorType::edSpinEdit, "12", "3", "123"},
        {TEditorType::edFloatSpinEdit, "1", "5", "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " on \"" << c.Cell << "\"");
        ChoiceGrid f;
        QLineEdit* line = OpenSpin(f, c.Kind, c.Cell);
        ASSERT_TRUE(line);
        const QString opened = line->text();
        line->end(false);
        f.Press(c.Typed);
        EXPECT_EQ(line->text(), QString::fromLatin1(c.Shown));
        for (std::size_t i = 0; i < std::strlen(c.Typed); ++i)
            f.Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(line->text(), opened);
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
        EXPECT_EQ(f.g->Cells(ChoiceGrid::kOwnCol, kRow), QString::fromLatin1(c.Cell));
    }
}

namespace {

enum class TRoad { CtrlV, Menu, Middle, Drop, ShiftInsert };
const char* const kRoadNames[] = {"Ctrl+V", "the menu's Paste", "a middle click", "a drop", "Shift+Insert"};

// Puts Text into the open spin by the road, over its whole text.
void PasteBy(ChoiceGrid& f, QLineEdit* line, TRoad road, const QString& Text)
{
    switch (road) {
    case TRoad::CtrlV:
    case TRoad::ShiftInsert:
    case TRoad::Menu:
        QGuiApplication::clipboard()->setText(Text);
        line->selectAll();
        if (road != TRoad::Menu) {
            f.Press(road == TRoad::CtrlV ? Qt::Key_V : Qt::Key_Insert,
                    road == TRoad::CtrlV ? Qt::ControlModifier : Qt::ShiftModifier);
            return;
        }
        QTest::mouseClick(f.dialog.windowHandle(), Qt::RightButton, Qt::NoModifier,
                          line->mapTo(&f.dialog, QPoint(4, line->height() / 2)));
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QAction* a = EditMenuAction(*menu, QKeySequence::Paste, QLatin1String("edit-paste"));
            ASSERT_TRUE(a && a->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
        } else {
            FAIL() << "no menu";
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus() && !QApplication::activePopupWidget(); }, 5000));
        return;
    case TRoad::Middle:
        QGuiApplication::clipboard()->setText(Text, QClipboard::Selection);
        line->clear();
        QTest::mouseClick(f.dialog.windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                          line->mapTo(&f.dialog, QPoint(4, line->height() / 2)));
        return;
    case TRoad::Drop: {
        QMimeData data;
        data.setText(Text);
        line->clear();
        DeliverDrop(line, QPoint(4, line->height() / 2), &data, Qt::CopyAction);
        return;
    }
    }
}

} // namespace

// Every road into a spin keeps one rule: a text that is a number goes in and is written, the 0 an empty cell shows
// too; one that is no number changes nothing. A middle-click paste or a drop of "0" on an empty cell wrote nothing,
// the menu's Paste of "abc" wrote 0, and Ctrl+V took nothing into the spin of whole numbers.
TEST(SpinRoads, APasteOrADropIsTakenWhenItIsANumberByEveryRoad)
{
    const struct {
        TEditorType Kind;
        const char* Cell;
        const char* Pasted;
        const char* Written;
    } cases[] = {
        {TEditorType::edSpinEdit, "", "0", "0"},
        {TEditorType::edSpinEdit, "12", "7", "7"},
        {TEditorType::edSpinEdit, "12", "abc", "12"},
        {TEditorType::edSpinEdit, "12", "7x", "12"},
        {TEditorType::edFloatSpinEdit, "", "0", "0.00"},
        {TEditorType::edFloatSpinEdit, "1.00", "abc", "1.00"},
    };
    const LocaleScope scope = DotDecimals();
    const bool selection = QGuiApplication::clipboard()->supportsSelection();
    for (int road = 0; road < int(std::size(kRoadNames)); ++road)
        for (const auto& c : cases) {
            if (TRoad(road) == TRoad::Middle && !selection)
                continue;
            SCOPED_TRACE(testing::Message() << kRoadNames[road] << ": kind " << int(c.Kind) << ", \"" << c.Pasted
                                            << "\" on \"" << c.Cell << "\"");
            ChoiceGrid f;
            QLineEdit* line = OpenSpin(f, c.Kind, c.Cell);
            ASSERT_TRUE(line);
            // A text that is no number leaves the field as the user left it.
            const QString kept = TRoad(road) == TRoad::Middle || TRoad(road) == TRoad::Drop ? QString() : line->text();
            PasteBy(f, line, TRoad(road), QString::fromLatin1(c.Pasted));
            const bool number = QString::fromLatin1(c.Written) != QString::fromLatin1(c.Cell);
            EXPECT_EQ(line->text(), number ? QString::fromLatin1(c.Pasted) : kept);
            if (!number)   // what Enter writes of an emptied field is the editor's own rule
                line->setText(QString::fromLatin1(c.Cell));
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            EXPECT_EQ(f.g->Cells(ChoiceGrid::kOwnCol, kRow), QString::fromLatin1(c.Written));
        }
}

// A value typed or pasted past the spin's range is written as the limit it passed, by Return as by a press beside
// the editor, as leaving the field brings it back: the value past the range reached the cell, and the field showed
// the limit only after. The cell's own value past the range, opened and left alone, stays as it was.
TEST(SpinRoads, AValuePastTheRangeIsWrittenAsTheLimitItPassed)
{
    const LocaleScope scope = DotDecimals();
    const auto day = [](int Year, int Month, int Day) {
        return ToDateTime(QDateTime(QDate(Year, Month, Day), QTime(0, 0), Qt::UTC));
    };
    const struct {
        TEditorType Kind;
        const char* Cell;
        const char* Put;   // typed or pasted over the whole field; none: the field left as it opened
        QString Written;
    } cases[] = {
        {TEditorType::edSpinEdit, "3", "99", "50"},
        {TEditorType::edSpinEdit, "3", "-9", "-5"},
        {TEditorType::edSpinEdit, "3", "12", "12"},
        {TEditorType::edSpinEdit, "99", nullptr, "99"},
        {TEditorType::edFloatSpinEdit, "3.00", "99.5", "50.00"},
        {TEditorType::edFloatSpinEdit, "3.00", "-7", "-5.00"},
        {TEditorType::edDateSpinEdit, "6/1/2020", "6/1/2030", FormatShortDate(day(2020, 12, 31))},
        {TEditorType::edDateSpinEdit, "6/1/2020", "6/1/2019", FormatShortDate(day(2020, 1, 1))},
        {TEditorType::edTimeSpinEdit, "9:00:00 AM", "20:00:00", FormatTimeOfDay(0.75, true)},   // 6 to 18 o'clock
    };
    enum class TEnd { Return, PressBeside };
    const std::optional<TRoad> typed;
    int count = 0;
    for (const auto& c : cases)
        for (const std::optional<TRoad> road : {typed, std::optional(TRoad::CtrlV), std::optional(TRoad::ShiftInsert),
                                                std::optional(TRoad::Menu), std::optional(TRoad::Drop)})
            for (const TEnd end : {TEnd::Return, TEnd::PressBeside}) {
                if (!c.Put && road)
                    continue;
                SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << ", \"" << (c.Put ? c.Put : "") << "\" "
                                                << (road ? kRoadNames[int(*road)] : "typed") << " on \"" << c.Cell
                                                << (end == TEnd::Return ? "\", Return" : "\", a press beside"));
                ++count;
                ChoiceGrid f;
                f.g->OnGetEditorProp = [&](QObject*, int, int, QObject*) {
                    auto* spin = f.g->findChild<TVxgSpinEdit*>();
                    spin->SetMinValue(-5);
                    spin->SetMaxValue(50);
                    spin->SetMinFloatValue(-5);
                    spin->SetMaxFloatValue(50);
                    const bool time = c.Kind == TEditorType::edTimeSpinEdit;
                    spin->SetMinDateValue(time ? 0.25 : day(2020, 1, 1));
                    spin->SetMaxDateValue(time ? 0.75 : day(2020, 12, 31));
                };
                QLineEdit* line = OpenSpin(f, c.Kind, c.Cell);
                ASSERT_TRUE(line);
                const QString opened = line->text();
                if (road) {
                    PasteBy(f, line, *road, QString::fromLatin1(c.Put));
                    ASSERT_NE(line->text(), opened) << "the paste was taken";
                } else if (c.Put) {
                    line->selectAll();
                    f.Press(c.Put);
                }
                if (end == TEnd::Return)
                    f.Press(Qt::Key_Return);
                else
                    f.ClickOn(f.after, f.after->rect().center());
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
                EXPECT_EQ(f.g->Cells(ChoiceGrid::kOwnCol, kRow), c.Written);
            }
    RecordProperty("cases", count);
}
