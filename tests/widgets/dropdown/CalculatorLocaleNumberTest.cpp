// The calculator drop-down reads the number a cell holds in either form the program writes it, in right-to-left
// locales too: in Arabic and Persian it read the program's own "12,5" as 0, so "+1" and Enter wrote 1.
#include "GridDropDownFixture.h"
#include "platform/DecimalSeparator.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

TEST(CalculatorLocaleNumber, TheCalculatorReadsBothFormsOfARightToLeftNumber)
{
    const std::pair<QLocale::Language, QLocale::Territory> locales[] = {
        {QLocale::Arabic, QLocale::Egypt}, {QLocale::Persian, QLocale::Iran}, {QLocale::Hebrew, QLocale::Israel}};
    for (const auto& [language, territory] : locales) {
        const LocaleScope scope(language, territory);
        const QString programs = QStringLiteral("12") + DecimalSeparatorOf(QLocale()) + QStringLiteral("5");
        for (const QString& cell : {programs, QLocale().toString(12.5, 'f', 2)}) {
            SCOPED_TRACE(testing::Message() << QLocale().name().toStdString() << ", cell \"" << cell.toStdString() << '"');
            DropDownGrid f;
            f.g->SetCells(kCalcCol, 1, cell);
            f.Go(kCalcCol, 1);
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
            f.Press("+1");
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.GridFocused(); }, 5000));
            EXPECT_EQ(f.g->Cells(kCalcCol, 1), QLocale().toString(13.5, 'f', 2));
        }
    }
}
