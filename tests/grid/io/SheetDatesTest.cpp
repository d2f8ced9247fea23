#include "grid/io/SheetDates.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

// A workbook of 9,000 cells in an elapsed-time format whose brackets held 60,000 letters made each cell's text
// 60,000 digits long before the budget refused it: 13 s. The digits are held to what a format can hold.
TEST(SheetDates, AnElapsedTimeIsPaddedToNoMoreThanAFormatHolds)
{
    const struct {
        QString Code;
        int Digits;
    } cases[] = {{"[h]:mm", 1}, {"[hh]:mm:ss", 2}, {"[" + QString(255, 'h') + "]", 255},
                 {"[" + QString(60000, 'h') + "]", 255}, {"[" + QString(60000, 's') + "]", 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code.left(20).toStdString());
        const TSheetDateFormat format = SheetDateFormat(164, c.Code);
        EXPECT_EQ(format.ElapsedDigits, c.Digits);
        const QString text = SheetDateText(1.5, format);   // 36 hours
        const QString count = format.Elapsed == 'h' ? QStringLiteral("36") : QStringLiteral("129600");
        EXPECT_EQ(text.left(text.indexOf(QLatin1Char(':'))),
                  count.rightJustified(c.Digits, QLatin1Char('0')));
    }
}
