#include "platform/LocaleFormats.h"
#include "grid/io/CopiedBytes.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QTime>
#include <gtest/gtest.h>
#include <utility>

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

namespace {

// The reading before the day-period words were swapped in one pass: each word replaced through the whole text in
// turn, the longer first. Kept as the model a time of every locale is read against.
QTime ModelReadTime(const QString& Text, const QString& Format)
{
    const QLocale locale;
    const QTime t = locale.toTime(Text, Format);
    if (t.isValid())
        return t;
    const char32_t zero = locale.zeroDigit().toUcs4().value(0, U'0');
    QString out;
    for (const char32_t c : Text.toUcs4())
        out += c >= zero && c <= zero + 9 ? QString(QChar(u'0' + (c - zero))) : QString::fromUcs4(&c, 1);
    std::pair<QString, QString> periods[] = {{locale.amText(), "AM"}, {locale.pmText(), "PM"}};
    if (periods[0].first.size() < periods[1].first.size())
        std::swap(periods[0], periods[1]);
    for (const auto& [word, c] : periods)
        if (!word.isEmpty())
            out.replace(word, c);
    return QLocale::c().toTime(out, Format);
}

} // namespace

// Times in the locale's own short and long forms and in a 12-hour form with a quoted word read as the step-by-step
// swap read them: Greek, Korean, Chinese and Japanese day periods, digits of their own, periods of one word and of
// several, and the two locales whose C word joined the next letters into the other period word ("Mambia" + "og").
TEST(LocaleFormats, TimesOfManyLocalesReadAsBeforeTheOnePassSwap)
{
    const QTime times[] = {QTime(0, 0), QTime(9, 5, 7), QTime(12, 0), QTime(12, 30, 1), QTime(23, 59, 59)};
    const char* names[] = {"el_GR", "ko_KR", "zh_CN", "zh_TW", "ja_JP", "ar_EG", "fa_IR", "hi_IN", "bn_BD",
                           "vi_VN", "en_US", "de_DE", "es_ES", "sq_AL", "ta_IN", "my_MM", "guz_KE", "lag_TZ",
                           "ms_MY", "am_ET", "fr_CA", "pt_PT", "ur_PK", "mr_IN", "ne_NP", "th_TH", "he_IL", "ps_AF", "te_IN"};
    const LocaleScope saved(QLocale().language(), QLocale().territory());
    int read = 0, compared = 0;
    for (const char* name : names) {
        const QLocale l(QString::fromLatin1(name));
        ASSERT_EQ(l.name(), QString::fromLatin1(name));
        QLocale::setDefault(l);
        for (const QString& format : {ShortTimeFormat(), LongTimeFormat(), QStringLiteral("h 'h' mm:ss ap")})
            for (const QTime& t : times) {
                const QString text = QLocale().toString(t, format);
                const QTime got = ReadTime(text, format);
                ASSERT_EQ(got, ModelReadTime(text, format)) << l.name().toStdString() << " " << text.toStdString() << " / " << format.toStdString();
                ++compared;
                read += got == QTime(t.hour(), t.minute(), format.contains(u's') ? t.second() : 0);
            }
    }
    EXPECT_EQ(compared, int(std::size(names) * 3 * std::size(times)));
    EXPECT_GT(read, compared * 9 / 10);
}

// Every locale's own 12-hour writing reads back as its time. Qt 6.4 alone read past the end of its text on the
// day-period words of 38 of them (Lithuanian, Macedonian, Serbian, Ewe...), so a pasted time was a crash there.
TEST(LocaleFormats, EveryLocalesOwnTwelveHourTimeReadsBack)
{
    const LocaleScope saved(QLocale().language(), QLocale().territory());
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 500);
    for (const QLocale& l : locales) {
        // A locale writing the same word for both halves of the day cannot tell them apart.
        if (l.amText().compare(l.pmText(), Qt::CaseInsensitive) == 0)
            continue;
        QLocale::setDefault(l);
        for (const QString& format : {QStringLiteral("AP h:mm"), QStringLiteral("h:mm ap"), QStringLiteral("A h 'h' mm")})
            for (const QTime t : {QTime(3, 4), QTime(15, 4)}) {
                const QString text = l.toString(t, format);
                EXPECT_EQ(ReadTime(text, format), t) << l.name().toStdString() << ": " << text.toStdString();
            }
    }
}
