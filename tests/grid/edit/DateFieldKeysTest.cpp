// A date typed into the grid's date editor with the separators of its format steps from field to field and
// reaches the cell whole; only Tab leaves the editor. A separator ended the edit after the day and sent the rest of
// the typing to the button after the grid.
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
    } cases[] = {
        {"dots", QLocale::German, QLocale::Germany, "15.06.2023", "28.02.2024", "28.02.2024"},
        {"slashes", QLocale::English, QLocale::UnitedStates, "6/15/2023", "2/28/2024", "2/28/2024"},
        {"dashes", QLocale::Swedish, QLocale::Sweden, "2023-06-15", "2024-02-28", "2024-02-28"},
        // A leap day typed over a common year: the day stands once the year is typed.
        {"leap day", QLocale::German, QLocale::Germany, "15.06.2023", "29.02.2024", "29.02.2024"},
        {"leap day, slashes", QLocale::English, QLocale::UnitedStates, "6/15/2023", "2/29/2024", "2/29/2024"},
    };
    for (const bool calendar : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << (calendar ? ", calendar open" : ""));
            const LocaleScope locale(c.Language, c.Territory);
            EditFixture f;
            auto* after = new QPushButton(QStringLiteral("after"), &f.dialog);
            f.dialog.layout()->addWidget(after);
            after->show();
            f.kinds[1] = TEditorType::edDateEdit;
            f.g->SetCells(1, 1, QString::fromLatin1(c.Cell));
            f.Go(1, 1);
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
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
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Result));
            EXPECT_TRUE(f.Focused() == f.g || f.Focused() == f.g->viewport());
        }
}
