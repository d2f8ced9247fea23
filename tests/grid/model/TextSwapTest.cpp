#include "grid/model/TextSwap.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>
#include <vector>

// One pass: what an After puts in is not looked at again, and where two Befores start at one place the first
// listed is taken.
TEST(TextSwap, SwappedInOnePass)
{
    const struct {
        const char16_t* text;
        std::vector<TTextSwap> swaps;
        const char16_t* expected;
    } cases[] = {
        {u"a&b<c", {{u"&", u"&amp;"}, {u"<", u"&lt;"}}, u"a&amp;b&lt;c"},
        {u"&lt;", {{u"&", u"&amp;"}, {u"&lt;", u"<"}}, u"&amp;lt;"},   // the first listed wins
        {u"&lt;", {{u"&lt;", u"<"}, {u"&", u"&amp;"}}, u"<"},
        {u"$amp;lt;", {{u"$amp;", u"&"}, {u"&lt;", u"<"}}, u"&lt;"},   // what was put in is not read again
        {u"\r\n\r\n", {{u"\r\n", u"\n"}, {u"\r", u"\n"}, {u"\n", u"\n"}}, u"\n\n"},
        {u"\"\"\"", {{u"\"\"", u"\""}}, u"\"\""},
        {u"none here", {{u"x", u"y"}}, u"none here"},
        {u"", {{u"x", u"y"}}, u""},
        {u"end&", {{u"&", u""}}, u"end"},
        {u"\u0126\u0026", {{u"\u0126", u"H"}, {u"&", u"+"}}, u"H+"},   // a low byte shared with another is no hit
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SwappedInOnePass(text, c.swaps), QString::fromUtf16(c.expected));
    }
    const QString none(100, u's');
    EXPECT_TRUE(SwappedInOnePass(none, {{u"x", u"y"}}).isSharedWith(none));
}

TEST(TextSwap, SplicesAndCharacters)
{
    const std::vector<TTextSplice> splices = {
        {0, 1, QStringLiteral("A")}, {2, 4, QString()}, {5, 5, QStringLiteral("++")}, {6, 7, QStringLiteral("xyz")}};
    EXPECT_EQ(SplicedInOnePass(u"abcdefg", splices), QStringLiteral("Abe++fxyz"));
    EXPECT_EQ(SplicedInOnePass(u"abc", {}), QStringLiteral("abc"));
    EXPECT_EQ(CharsSwapped(QString::fromUtf16(u"a\r\nb\0c", 6),
                           {{u'\r', QChar(9)}, {u'\n', QChar(8)}, {QChar(0), QChar(1)}}),
              QString::fromUtf16(u"a\t\bb\x01" u"c"));
    EXPECT_EQ(CharsSwapped(QStringLiteral("ab"), {{u'a', u'b'}, {u'b', u'a'}}), QStringLiteral("ba"));   // one pass
}
