// A middle-click paste of the X selection into the grid's time editors.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

// A time in the X selection, pasted by a middle click anywhere in a time editor's field, is the editor's time at
// once and what Enter writes; a selection that is no time pastes nothing. The same for every editor of a time.
TEST(MiddleClickPaste, ATimePastedIsTheTime)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no X selection to paste";
    const struct {
        const char* Cell;
        const char* Selection;
        const char* Written;
    } cases[] = {
        {"", "07:45:30", "07:45:30"},
        {"08:15:00", "07:45:30", "07:45:30"},
        {"", "7:45", "07:45:00"},
        {"08:15:00", " 23:59:59\n", "23:59:59"},
        {"08:15:00", "abc", "08:15:00"},
        {"08:15:00", "25:00:00", "08:15:00"},
        {"", "12", ""},
    };
    const struct {
        const char* Name;
        int Col;
        TEditorType Own;
    } editors[] = {
        {"time drop-down", kTimeCol, TEditorType::edNormal},
        {"time spin", ChoiceGrid::kOwnCol, TEditorType::edTimeSpinEdit},
        {"time edit", ChoiceGrid::kOwnCol, TEditorType::edTimeEdit},
    };
    for (const auto& ed : editors)
        for (const auto& c : cases)
            for (const double at : {0.1, 0.5, 0.8}) {
                SCOPED_TRACE(testing::Message() << ed.Name << ": \"" << c.Selection << "\" over \"" << c.Cell
                                                << "\" at " << at);
                // An empty time edit shows the present time: only what is pasted is judged there.
                if (ed.Own == TEditorType::edTimeEdit && !*c.Cell)
                    continue;
                QGuiApplication::clipboard()->setText(Local(c.Selection), QClipboard::Selection);
                ChoiceGrid f;
                f.own = ed.Own;
                QWidget* editor = f.Open(ed.Col, Local(c.Cell));
                ASSERT_TRUE(editor);
                auto* line = qobject_cast<QLineEdit*>(editor);
                if (!line)
                    line = editor->findChild<QLineEdit*>();
                ASSERT_TRUE(line);
                const QString before = line->displayText();
                auto* drop = dynamic_cast<TVxCustomDropDown*>(editor);
                const int right = line->width() - (drop ? drop->Button()->width() : 0);
                // In the text, left of any button inside the field.
                const QPoint point(int(right * at), line->height() / 2);
                QTest::mouseClick(f.dialog.windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                                  line->mapTo(&f.dialog, point));
                const bool time = QString::fromLatin1(c.Written) != QString::fromLatin1(c.Cell);
                EXPECT_EQ(line->displayText(), time ? Local(c.Written) : before);
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
                EXPECT_EQ(f.g->Cells(ed.Col, kRow), Local(c.Written));
            }
}

namespace {
// A locale whose written time has a day-half marker and one whose has none, both with a ':' between the fields,
// and one that writes its own digits, read from the locales Qt knows.
std::vector<QLocale> TimeLocales()
{
    std::vector<QLocale> found;
    for (const bool marker : {true, false})
        for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString f = l.timeFormat(QLocale::LongFormat);
            if (l.zeroDigit() == QLatin1String("0") && f.contains(u':') && f.contains(QLatin1String("ap"), Qt::CaseInsensitive) == marker &&
                !l.amText().isEmpty()) {
                found.push_back(l);
                break;
            }
        }
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (l.zeroDigit() != QLatin1String("0") && l.timeFormat(QLocale::LongFormat).contains(u':')) {
            found.push_back(l);
            break;
        }
    return found;
}
}  // namespace

// A time as the program writes it into a cell, in the locale's own form (a 12-hour one too, its own digits too),
// pasted into a time editor is that time: a copied "7:45:30 PM" was no time to the paste, and the paste was lost;
// the time drop-down refused it by Ctrl+V where its middle click took it.
TEST(MiddleClickPaste, ATimeInTheLocalesOwnFormIsTheTime)
{
    const std::vector<QLocale> locales = TimeLocales();
    ASSERT_EQ(locales.size(), 3u);
    const QTime times[] = {QTime(19, 45, 30), QTime(7, 5, 0)};
    const struct {
        const char* Name;
        int Col;
        TEditorType Own;
        bool Middle;   // pasted by the middle click, else by Ctrl+V
    } roads[] = {
        {"time drop-down", kTimeCol, TEditorType::edNormal, true},
        {"time spin", ChoiceGrid::kOwnCol, TEditorType::edTimeSpinEdit, true},
        {"time edit", ChoiceGrid::kOwnCol, TEditorType::edTimeEdit, true},
        {"time spin", ChoiceGrid::kOwnCol, TEditorType::edTimeSpinEdit, false},
        {"time drop-down", kTimeCol, TEditorType::edNormal, false},
    };
    const QLocale saved;
    for (const QLocale& locale : locales)
        for (const auto& road : roads)
            for (const QTime& t : times) {
                if (road.Middle && !QGuiApplication::clipboard()->supportsSelection())
                    continue;
                QLocale::setDefault(locale);
                const QString written = FormatTimeOfDay(t.msecsSinceStartOfDay() / 86400000.0, true);
                SCOPED_TRACE(testing::Message() << road.Name << (road.Middle ? " middle click" : " Ctrl+V") << ", "
                                                << locale.name().toStdString() << ": \"" << written.toStdString() << "\"");
                QGuiApplication::clipboard()->setText(written, road.Middle ? QClipboard::Selection : QClipboard::Clipboard);
                ChoiceGrid f;
                f.own = road.Own;
                // Another time in the cell: only the paste can bring this one.
                QWidget* editor = f.Open(road.Col, FormatTimeOfDay(QTime(3, 3, 3).msecsSinceStartOfDay() / 86400000.0, true));
                ASSERT_TRUE(editor);
                if (road.Middle) {
                    auto* line = qobject_cast<QLineEdit*>(editor);
                    if (!line)
                        line = editor->findChild<QLineEdit*>();
                    ASSERT_TRUE(line);
                    QTest::mouseClick(f.dialog.windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                                      line->mapTo(&f.dialog, QPoint(line->width() / 4, line->height() / 2)));
                } else {
                    f.Press(Qt::Key_V, Qt::ControlModifier);
                }
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
                TDateTime cell = -1;
                EXPECT_TRUE(ParseTimeOfDay(f.g->Cells(road.Col, kRow), cell)) << f.g->Cells(road.Col, kRow).toStdString();
                EXPECT_EQ(QTime::fromMSecsSinceStartOfDay(int(std::lround(cell * 86400000.0))).toString(Qt::ISODate),
                          t.toString(Qt::ISODate))
                    << f.g->Cells(road.Col, kRow).toStdString();
                QLocale::setDefault(saved);
            }
}
