// A date typed into the grid's date or date-time editor with the separators of its format steps from field to
// field and reaches the cell whole; only Tab leaves the editor. A separator ended the edit after the day and sent
// the rest of the typing to the button after the grid; in the date-time editor a separator right after a field its
// digits filled stepped once more, and the month went into the year.
#include "grid/edit/EditFixture.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QPushButton>
#include <gtest/gtest.h>

TEST(DateFieldKeys, ASeparatorStepsToTheNextFieldAndTheDateReachesTheCell)
{
    const struct {
        const char* Name;
        QLocale::Language Language;
        QLocale::Territory Territory;
        const char* Cell;
        const char* Typed;
        const char* Result;
        const char* Time;   // the date-time cell's time, as the locale's short time writes it
    } cases[] = {
        {"dots", QLocale::German, QLocale::Germany, "15.06.2023", "28.02.2024", "28.02.2024", "14:25"},
        {"slashes", QLocale::English, QLocale::UnitedStates, "6/15/2023", "2/28/2024", "2/28/2024", "2:25 PM"},
        {"dashes", QLocale::Swedish, QLocale::Sweden, "2023-06-15", "2024-02-28", "2024-02-28", "14:25"},
        {"blanks", QLocale::C, QLocale::AnyTerritory, "15 Jun 2023", "28 feb 2024", "28 Feb 2024", "14:25:36"},
        // A leap day typed over a common year: the day stands once the year is typed.
        {"leap day", QLocale::German, QLocale::Germany, "15.06.2023", "29.02.2024", "29.02.2024", "14:25"},
        {"leap day, slashes", QLocale::English, QLocale::UnitedStates, "6/15/2023", "2/29/2024", "2/29/2024",
         "2:25 PM"},
        // A separator typed in the last field steps nowhere.
        {"dots, one past the year", QLocale::German, QLocale::Germany, "15.06.2023", "28.02.2024.", "28.02.2024",
         "14:25"},
    };
    for (const TEditorType kind : {TEditorType::edDateEdit, TEditorType::edDateTimeEdit})
    for (const bool calendar : {false, true})
        for (const auto& c : cases) {
            // Space on the open calendar's days picks the day, as Return does: the blank of "d MMM yyyy" is left
            // out there.
            if (calendar && c.Language == QLocale::C)
                continue;
            const bool dateTime = kind == TEditorType::edDateTimeEdit;
            SCOPED_TRACE(testing::Message() << c.Name << (calendar ? ", calendar open" : "")
                                            << (dateTime ? ", date-time" : ""));
            const LocaleScope locale(c.Language, c.Territory);
            const QString time = dateTime ? QLatin1Char(' ') + QString::fromLatin1(c.Time) : QString();
            EditFixture f;
            auto* after = new QPushButton(QStringLiteral("after"), &f.dialog);
            f.dialog.layout()->addWidget(after);
            after->show();
            ASSERT_TRUE(f.OpenFirstCell(kind, QString::fromLatin1(c.Cell) + time));
            if (calendar) {
                f.Press(Qt::Key_Down, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
            }
            for (const char* k = c.Typed; *k; ++k) {
                QTest::keyClick(f.dialog.windowHandle(), *k);
                ASSERT_TRUE(f.g->EditMode()) << "at " << k;
                ASSERT_NE(f.Focused(), after);
            }
            f.Press(Qt::Key_Return);
            if (calendar) {
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
                f.Press(Qt::Key_Return);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Result) + time);
            EXPECT_TRUE(f.Focused() == f.g || f.Focused() == f.g->viewport());
        }
}

// Ctrl+Right and Ctrl+Left step from field to field, over the date-time editor's border between date and time,
// and stay at the last and the first field; a digit typed there goes into that field. From the time's last field
// the step left the editor, and the keys after it moved the current cell.
TEST(DateFieldKeys, CtrlArrowsWalkEveryFieldAndStayInTheEditor)
{
    const struct {
        TEditorType Kind;
        const char* Cell;
        const char* AtLast;   // typed in the last field, and the cell then
        const char* Last;
        const char* First;    // the cell after "3" typed in the first field
    } cases[] = {
        {TEditorType::edDateEdit, "15 Jun 2023", "2024", "15 Jun 2024", "3 Jun 2023"},
        {TEditorType::edDateTimeEdit, "15 Jun 2023 14:25:36", "07", "15 Jun 2023 14:25:07", "3 Jun 2023 14:25:36"},
    };
    for (const auto& c : cases)
        for (const bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.Cell << (right ? ", Ctrl+Right" : ", Ctrl+Left"));
            EditFixture f;
            ASSERT_TRUE(f.OpenFirstCell(c.Kind, QString::fromLatin1(c.Cell)));
            QWidget* editor = f.Focused();
            // Left walks back from the last field.
            for (int i = 0; i < (right ? 8 : 16); ++i) {
                f.Press(right || i < 8 ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
                ASSERT_TRUE(f.g->EditMode()) << "step " << i;
                ASSERT_TRUE(f.Focused() == editor || editor->isAncestorOf(f.Focused())) << "step " << i;
            }
            f.Press(right ? c.AtLast : "3");
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(right ? c.Last : c.First));
            EXPECT_EQ(f.g->Col(), 1);
        }
}

// The grid's OnKeyPress hears every character typed into the date editor, with the grid as sender; the picker
// handles the digits as it does without the event.
TEST(DateFieldKeys, TheGridHearsTheCharactersTypedIntoTheDateEditor)
{
    const LocaleScope german(QLocale::German, QLocale::Germany);
    for (const TEditorType kind : {TEditorType::edDateEdit, TEditorType::edTimeEdit}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        QString heard;
        t.g->OnKeyPress = [&](QObject* sender, QChar& Key) {
            EXPECT_EQ(sender, t.g);
            heard += Key;
            Key = QLatin1Char('9');   // has no say
        };
        ASSERT_TRUE(t.OpenFirstCell(kind, kind == TEditorType::edDateEdit ? "15.06.2023" : "14:25:00"));
        heard.clear();
        t.Press("12");
        EXPECT_EQ(heard, "12");
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
        EXPECT_TRUE(t.g->Cells(1, 1).startsWith(QStringLiteral("12"))) << t.g->Cells(1, 1).toStdString();
    }
}
