#include "grid/io/SheetDates.h"
#include "support/QStringPrinter.h"
#include <QLocale>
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

// The last moment of 9999 rounds past the last day a sheet holds: its serial was shown as 1 January 10000. It reads
// as a number; a second earlier, and the first day, still read as dates.
TEST(SheetDates, TheLastSecondOf9999RoundsToNoDayPastIt)
{
    TSheetDateFormat format;
    format.Kind = TSheetDateKind::sdDate;
    format.Seconds = true;
    const double lastDay = 2958465;   // 31 December 9999
    EXPECT_EQ(SheetDateText(lastDay + 86399.6 / 86400, format), QString());
    EXPECT_TRUE(SheetDateText(lastDay + 86399.4 / 86400, format).contains(QLatin1String("9999")));
    EXPECT_TRUE(SheetDateText(lastDay, format).contains(QLatin1String("9999")));
    const std::optional<QString> shown = SheetNumberText(lastDay + 86399.6 / 86400, false, format, false, QLocale::c());
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->startsWith(QLatin1String("2958465"))) << shown->toStdString();
}
