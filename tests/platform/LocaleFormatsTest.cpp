#include "platform/LocaleFormats.h"
#include "grid/io/CopiedBytes.h"
#include "support/LocaleScope.h"
#include <gtest/gtest.h>

namespace {

// A long cell of the locale's day-period words, read in the C locale's words when the locale cannot read it: the
// words are swapped in one pass, where a replace moved the rest of the text after each batch of them.
TEST(LocaleFormats, DayPeriodWordsOfALongTextAreSwappedInOnePass)
{
    const LocaleScope greek(QLocale::Greek, QLocale::Greece);
    const QString text = QLocale().amText().repeated(1 << 18);
    QDate date;
    ExpectCopiesLinear("day-period words", 2 * text.size(), [&] { date = ReadDate(text, QStringLiteral("d/M/yy")); });
    EXPECT_FALSE(date.isValid());
}

} // namespace
