#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"
#include "support/LocaleScope.h"
#include <QDateTime>
#include <optional>
#include <gtest/gtest.h>

namespace {
struct FilterCase { const char* condition; const char* value; bool result; };

void RunFilterCases(const FilterCase* begin, const FilterCase* end, bool caseSensitive = false)
{
    for (const FilterCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->condition) + " | " + c->value);
        EXPECT_EQ(MatchFilterExpression(c->condition, c->value, caseSensitive), c->result);
    }
}

const FilterCase kCommonCases[] = {
    {"=5", "5", true},
    {"= >5", "7", true},
    {">10", "9", false},
    {">10", "abc", true},
    {">=10&<20", "15", true},
    {">=10&<20", "20", false},
    {"a*", "abc", true},
    {"a*", "a", true},
    {"*c", "abc", true},
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"!a*", "bcd", true},
    {"!a*", "abc", false},
    {"", "", true},
    {"", "x", false},
    {"A*", "abc", true},               // case-insensitive
    {"a|b&c", "a", false},             // (a or b) and c
    {"(a|b)&c", "b", false},
    {"c&(a|b)", "c", false},
    {"x|(a|b)", "b", true},
    {"(a|b)|x", "x", true},
    {"\"a b\"", "a b", true},          // blanks inside quotes are kept
    {"\"a&b\"", "a&b", true},          // so are operators
    {"*", "", true},
    {">5", "nan", true},               // words, not numbers: compared as text
    {"<=10", "Nan", false},
    {"<10", "inf", false},
};
} // namespace

TEST(MatchFilterExpression, CasesWithDotDecimals)
{
    const auto scope = DotDecimals();
    RunFilterCases(std::begin(kCommonCases), std::end(kCommonCases));
    const FilterCase cases[] = {
        {">1.5", "1.75", true},
        {"<1,000", "999", true},
        {">=2/1/2020", "2/1/2020", true},
        {">2/1/2020", "1/31/2020", false},
    };
    RunFilterCases(std::begin(cases), std::end(cases));
}

TEST(MatchFilterExpression, CasesWithCommaDecimals)
{
    const auto scope = CommaDecimals();
    RunFilterCases(std::begin(kCommonCases), std::end(kCommonCases));
    const FilterCase cases[] = {
        {">=01.02.2020", "01.02.2020", true},   // a date, not the number 1022020
        {">01.02.2020", "31.01.2020", false},
        {">1,5", "1,75", true},
        {"<1.000", "999", true},
    };
    RunFilterCases(std::begin(cases), std::end(cases));
}

TEST(MatchFilterExpression, CaseSensitiveMatch)
{
    EXPECT_FALSE(MatchFilterExpression("A*", "abc", true));
    EXPECT_TRUE(MatchFilterExpression("a*", "abc", true));
}

// A condition reads its bounds once and then meets values of every kind in turn: what one value was read as
// (number, date, text) must not carry over to the next.
TEST(FilterCondition, OnePreparedConditionOverValuesOfEveryKind)
{
    const auto scope = DotDecimals();
    const TFilterCondition numbers(">5|<2/1/2020", false);
    const FilterCase cases[] = {
        {"", "7", true},   {"", "1/31/2020", true}, {"", "3", false},  {"", "abc", true},
        {"", "4.5", false}, {"", "2/2/2020", false}, {"", "1e3", true}, {"", "", true},   // the empty text sorts before the date's text
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numbers.Match(c.value), c.result);
        EXPECT_EQ(MatchFilterExpression(">5|<2/1/2020", c.value, false), c.result);   // prepared afresh
    }
}

// Case does not count: a value is compared as its upper case, whatever its letters; the text bounds order
// by the upper case too ("_" sorts after every capital).
TEST(MatchFilterExpression, CaseFoldingOfEveryKindOfLetter)
{
    const auto scope = DotDecimals();
    const FilterCase cases[] = {
        {"*É*", "café", true},
        {"CAF?", "café", true},
        {"*SS*", "straße", true},       // "ß" upper-cases to two letters
        {"STRASSE", "Straße", true},
        {"Ω*", "ωμέγα", true},          // outside Latin-1
        {"ÿ", "Ÿ", true},
        {"µ*", "Μ", true},              // the micro sign's upper case is the Greek capital
        {">A_", "ab", false},           // "AB" < "A_"
        {"<A_", "ab", true},
        {">=ABC", "abc", true},
        {"<abd", "ABC", true},
        {"!*x*", "XYZ", false},
    };
    RunFilterCases(std::begin(cases), std::end(cases));
}

// Plain decimals read as numbers in every regional setting, as the locale's parser reads them.
TEST(MatchFilterExpression, PlainDecimals)
{
    const FilterCase dotCases[] = {
        {">-2", "-1.5", true}, {"<-2", "-12", true}, {">=0", "-0", true}, {">9", "0010", true},
        {">100", "1e3", true}, {"<5", "-", true},    // no number: compared as text
        {">1", "12345678901234567890123456789012345678901234567890123456789012345678901234567890", true},
    };
    {
        const auto scope = DotDecimals();
        RunFilterCases(std::begin(dotCases), std::end(dotCases));
    }
    const FilterCase commaCases[] = {
        {">1000", "1.500", true},   // the thousands mark
        {"<2", "1,5", true},
        {">-2", "-1,5", true},
    };
    const auto scope = CommaDecimals();
    RunFilterCases(std::begin(commaCases), std::end(commaCases));
}

TEST(MatchFilterExpression, UnclosedGroupEnds)
{
    // Once looped for ever: the rest of the condition is taken as the group.
    EXPECT_TRUE(MatchFilterExpression("(a|b", "b", false));
    EXPECT_FALSE(MatchFilterExpression("(a|b", "c", false));
    EXPECT_TRUE(MatchFilterExpression("x|(a", "a", false));
}

TEST(MatchFilterExpression, DeepGroupsDoNotExhaustTheStack)
{
    const int depth = 100000;
    const QString open(depth, QChar('(')), close(depth, QChar(')'));
    EXPECT_TRUE(MatchFilterExpression(open + "a|b" + close, "b", false));
    EXPECT_FALSE(MatchFilterExpression(open + "a|b" + close, "c", false));
    EXPECT_TRUE(MatchFilterExpression(open + "=a*", "abc", false));          // unclosed, and "=" inside
    EXPECT_TRUE(MatchFilterExpression("x|" + open + "a" + close, "a", false));
    EXPECT_TRUE(MatchFilterExpression("( = ( a ) )", "a", false));
}

TEST(MatchFilterTerm, ManyStarsOnALongValueEnd)
{
    // Each "*" tries every tail of the value; once this took exponential time and hung the filter.
    const QString term = QString("*a").repeated(15) + "*b";
    const QString value = QString(80, QChar('a'));
    EXPECT_FALSE(MatchFilterTerm(term, value));
    EXPECT_TRUE(MatchFilterTerm(term, value + "b"));
    EXPECT_TRUE(MatchFilterTerm("!" + term, value));
    EXPECT_FALSE(MatchFilterTerm(term, QString(14, QChar('a')) + "b"));   // one "a" short
}

namespace {
// The steps one call takes, counted instead of timed.
template <typename F>
qint64 StepsOf(F&& f)
{
    const qint64 before = FilterSteps();
    f();
    return FilterSteps() - before;
}
} // namespace

// A "*" gives back one character at a time to the last "*" only: the steps grow with the value, not with its
// square or cube (a 160,000-character cell took 78 s for "*a*b"). Each shape at two sizes, both case rules.
TEST(MatchFilterTerm, StarsWalkTheValueInLinearSteps)
{
    struct Case { const char* name; QString condition; QString value; bool match; };
    for (const int n : {10000, 40000}) {
        const Case cases[] = {
            {"*a*b", "*a*b", QString(n, u'a'), false},
            {"*a*b, then b", "*a*b", QString(n, u'a') + u'b', true},
            {"*e*t*", "*e*t*", QStringLiteral("error ").repeated(n / 6), false},
            {"*error*timeout", "*error*timeout", QStringLiteral("error timeou").repeated(n / 12), false},
            {"many stars", QStringLiteral("*a").repeated(n / 20) + u'b', QString(n / 20, u'a'), false},
            {"many stars, then b", QStringLiteral("*a").repeated(n / 20) + u'b', QString(n / 20, u'a') + u'b', true},
            {"!*a*b", "!*a*b", QString(n, u'a'), true},
        };
        for (const Case& c : cases)
            for (const bool caseSensitive : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(c.value.size()) +
                             (caseSensitive ? ", case counted" : ""));
                bool matched = false;
                const qint64 steps = StepsOf([&] { matched = MatchFilterExpression(c.condition, c.value, caseSensitive); });
                EXPECT_EQ(matched, c.match);
                EXPECT_LE(steps, 4 * (c.condition.size() + c.value.size()));
            }
    }
}

// A plain "contains" pattern is looked for by a searcher that reads each character of the value once, upper-cased
// as it is read when case does not count (a 16,000-letter pattern over 160,000 characters took 3.5 s), and whose
// table is made in steps in proportion to the pattern.
TEST(FilterCondition, PlainContainsSearchesInLinearSteps)
{
    const int n = 160000, m = 16000;
    struct Case { const char* name; QString literal; QString value; bool match; };
    const Case cases[] = {
        {"a near miss at every place", u'b' + QString(m - 1, u'a'), QString(n, u'a'), false},
        {"a miss at the end of each", QString(m - 1, u'a') + u'b', QString(n, u'a'), false},
        {"found at the end", QString(m - 1, u'a') + u'b', QString(n, u'a') + u'b', true},
        {"a period short of it", QStringLiteral("ab").repeated(m / 2) + u'c', QStringLiteral("ab").repeated(n / 2), false},
    };
    for (const Case& c : cases)
        for (const bool caseSensitive : {true, false})
            for (const QString& value : {c.value, c.value.toUpper()}) {
                SCOPED_TRACE(std::string(c.name) + (caseSensitive ? ", case counted" : "") +
                             (value == c.value ? "" : ", upper case"));
                bool matched = false;
                const qint64 steps = StepsOf([&] {
                    const TFilterCondition condition(u'*' + c.literal + u'*', caseSensitive);
                    ASSERT_TRUE(condition.IsPlain());
                    matched = condition.MatchPlain(value);
                });
                EXPECT_EQ(matched, c.match && (!caseSensitive || value == c.value));
                EXPECT_LE(steps, 4 * (n + m));
            }
}

// Groups nested in every shape are read once over one text, not by a call on a copy of each group's text
// (16,000 levels took 15 s and 4 GB, 32,000 ended the program): steps in proportion to the characters, both
// to read the condition and to match a value.
TEST(FilterCondition, NestedGroupsOfEveryShapeReadAndMatchInLinearSteps)
{
    struct Shape { const char* name; QString open, inner, close; bool matchesA; };
    for (const int levels : {1000, 4000}) {
        const Shape shapes[] = {
            {"a&(a&(...", QStringLiteral("a&(").repeated(levels), "a", QString(levels, u')'), true},
            {"a|(a|(...", QStringLiteral("a|(").repeated(levels), "b", QString(levels, u')'), true},
            {"(a)&((a)&(...", QStringLiteral("(a)&(").repeated(levels), "(b)", QString(levels, u')'), false},
            {"((a)&a)&a...", QString(levels - 1, u'(') + "(a)", "", QStringLiteral("&a)").repeated(levels - 1) + "&a", true},
            {"((((a))))", QString(levels, u'('), "a", QString(levels, u')'), true},
            {"unclosed a&(a&(...", QStringLiteral("a&(").repeated(levels), "a", "", true},
        };
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(s.name) + " of " + std::to_string(levels) + " levels");
            const QString text = s.open + s.inner + s.close;
            std::optional<TFilterCondition> condition;
            const qint64 read = StepsOf([&] { condition.emplace(text, false); });
            EXPECT_TRUE(condition->Refusal().isEmpty());
            EXPECT_LE(read, 4 * text.size());
            bool matched = false;
            const qint64 matching = StepsOf([&] { matched = condition->Match("a"); });
            EXPECT_EQ(matched, s.matchesA);
            EXPECT_LE(matching, 4 * text.size());
        }
    }
}

// Past its bounds a condition is refused in words of its own, which a filter takes as a failed match; it never
// ends the program. At the bound it is read.
TEST(FilterCondition, ALongerOrDeeperConditionIsRefusedInWords)
{
    const TFilterCondition longer(QString(TFilterCondition::MaxLength + 1, u'a'), true);
    EXPECT_EQ(longer.Refusal(), QStringLiteral("The filter condition is longer than 16777216 characters"));
    EXPECT_THROW(longer.Match("a"), EConvertError);
    EXPECT_THROW(MatchFilterExpression(QString(TFilterCondition::MaxLength + 1, u'a'), "a", false), EConvertError);

    const int depth = TFilterCondition::MaxDepth;
    const TFilterCondition deepest(QStringLiteral("a&(").repeated(depth) + "a", false);
    EXPECT_TRUE(deepest.Refusal().isEmpty());
    EXPECT_TRUE(deepest.Match("a"));
    const TFilterCondition deeper(QStringLiteral("a&(").repeated(depth + 1) + "a", false);
    EXPECT_EQ(deeper.Refusal(), QStringLiteral("The filter condition nests its groups more than 1048576 deep"));
    EXPECT_THROW(deeper.Match("a"), EConvertError);
    // A group that is the whole of what holds it nests nothing: a million of them are read as the one inside.
    EXPECT_TRUE(TFilterCondition(QString(depth + 1, u'(') + "a|b" + QString(depth + 1, u')'), false).Match("b"));
}

TEST(MatchFilterTerm, QuotedOperandKeepsItsBlanks)
{
    EXPECT_TRUE(MatchFilterTerm(">\"b c\"", "b d"));
    EXPECT_FALSE(MatchFilterTerm(">\"b c\"", "b b"));
    EXPECT_TRUE(MatchFilterTerm("<\"b c\"", "b b"));
    EXPECT_FALSE(MatchFilterTerm("<\"b c\"", "b d"));
    EXPECT_TRUE(MatchFilterTerm(">=\"b c\"", "b c"));
}

TEST(MatchFilterTerm, CaseFoldsOnlyWhenNotCaseSensitive)
{
    struct Case { const char* term; const char* value; bool sensitive, match; };
    const Case cases[] = {
        {"Apple", "apple", false, true}, {"Apple", "apple", true, false}, {"ap*", "APPLE", false, true},
        {"ap*", "APPLE", true, false},   {">b", "C", false, true},        {"!ÄPFEL", "äpfel", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " / " + c.value);
        EXPECT_EQ(MatchFilterTermCase(QString::fromUtf8(c.term), QString::fromUtf8(c.value), c.sensitive), c.match);
    }
}

TEST(FilterHelpers, QuotesParenthesesAndNumbers)
{
    EXPECT_EQ(StripSpacesOutsideQuotes(" a \" b \" c "), "a\" b \"c");
    EXPECT_EQ(MatchingParenPos("(a(b)c)d"), 7);
    EXPECT_EQ(MatchingParenPos("(a"), 0);
    EXPECT_EQ(MatchingParenPos("a)"), 0);
    {
        const auto scope = CommaDecimals();
        EXPECT_EQ(NormalizeNumberText("1.234,5"), "1234.5");
    }
    const auto scope = DotDecimals();
    EXPECT_EQ(NormalizeNumberText("1,234.5"), "1234.5");
}

TEST(ParseDateByLocaleOrder, FieldsFollowTheShortDateFormat)
{
    const auto scope = CommaDecimals();   // dd.MM.yy
    TDateTime dt = 0;
    ASSERT_TRUE(ParseDateByLocaleOrder("31.12.2020", dt));
    EXPECT_EQ(DateOf(dt), QDate(2020, 12, 31));
    ASSERT_TRUE(ParseDateByLocaleOrder("1.2.2020 12:30", dt));
    EXPECT_EQ(FromDateTime(dt).time(), QTime(12, 30));
    ASSERT_TRUE(ParseDateByLocaleOrder("1.2.2020 12:30:45", dt));
    EXPECT_EQ(FromDateTime(dt).time(), QTime(12, 30, 45));

    dt = 0;
    EXPECT_FALSE(ParseDateByLocaleOrder("1.2.2020 1230", dt));   // date stored, no time
    EXPECT_EQ(DateOf(dt), QDate(2020, 2, 1));

    const char* bad[] = {"31.04.2020", "32.1.2020", "1.13.2020", "1.2", "x.2.2020", "1.2.2020 24:00",
                         "1.2.2020 12:60", "1.2.2020 12:30:60", "1.2.2020 12:30:61"};
    for (const char* s : bad) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(ParseDateByLocaleOrder(s, dt));
    }
}

TEST(ParseDateByLocaleOrder, MonthFirstLocale)
{
    const auto scope = DotDecimals();   // M/d/yy
    TDateTime dt = 0;
    ASSERT_TRUE(ParseDateByLocaleOrder("12/31/2020", dt));
    EXPECT_EQ(DateOf(dt), QDate(2020, 12, 31));
}

TEST(ParseDateMDY, YearsAndSeparators)
{
    const struct { const char* text; QDate mdy; QDate dmy; } cases[] = {
        {"12/31/99", QDate(1999, 12, 31), QDate()},
        {"1/2/05", QDate(2005, 1, 2), QDate(2005, 2, 1)},
        {"1.2.2021", QDate(2021, 1, 2), QDate(2021, 2, 1)},   // four digits as written
        {"3-4-25", QDate(2025, 3, 4), QDate(2025, 4, 3)},
        {"3-4-26", QDate(1926, 3, 4), QDate(1926, 4, 3)},
        {"3/4/0", QDate(2000, 3, 4), QDate(2000, 4, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateOf(ParseDateMDY(c.text)), c.mdy);
        if (c.dmy.isValid()) {
            EXPECT_EQ(DateOf(ParseDateDMY(c.text)), c.dmy);
        }
    }
    EXPECT_EQ(ParseDateMDY("12312020"), 0);
    EXPECT_EQ(ParseDateMDY("12/31"), 0);
    EXPECT_EQ(ParseDateMDY("a/1/2020"), 0);
    EXPECT_THROW(ParseDateMDY("2/30/2020"), EConvertError);
    EXPECT_THROW(ParseDateDMY("12/31/99"), EConvertError);
}

TEST(LooksLikeDate, SeparatorPositions)
{
    const auto scope = DotDecimals();
    EXPECT_TRUE(LooksLikeDate("1/2/3"));
    EXPECT_TRUE(LooksLikeDate("1/2/"));
    EXPECT_FALSE(LooksLikeDate("/1/2"));
    EXPECT_FALSE(LooksLikeDate("1//2"));
    EXPECT_FALSE(LooksLikeDate("1.2.3"));
}

TEST(IncDateParts, SinglePartSteps)
{
    const TDateTime base = EncodeDate(2020, 1, 31);
    EXPECT_EQ(IncDateParts(0, 0, 3, base, 99), base + 3);
    EXPECT_EQ(DateOf(IncDateParts(2, 0, 0, base, 99)), QDate(2022, 1, 31));
    EXPECT_EQ(IncDateParts(1, 1, 0, base, 7), base + 7);
    const TDateTime march = EncodeDate(2020, 3, 15);
    EXPECT_EQ(DateOf(IncDateParts(0, 11, 0, march, 0)), QDate(2021, 2, 15));
    EXPECT_EQ(DateOf(IncDateParts(0, -1, 0, EncodeDate(2020, 1, 15), 0)), QDate(2019, 12, 15));   // one back
    EXPECT_EQ(DateOf(IncDateParts(0, 0, -2, EncodeDate(2024, 1, 18), 0)), QDate(2024, 1, 16));    // days back
    EXPECT_THROW(IncDateParts(0, 1, 0, base, 0), EConvertError);                    // 31 February
    EXPECT_THROW(IncDateParts(1, 0, 0, EncodeDate(2020, 2, 29), 0), EConvertError);
}

TEST(MatchFilterExpression, EveryShortConditionEnds)
{
    // All conditions of up to four characters over the operator alphabet: each evaluation ends, and
    // blanks around a condition never change its result.
    const QString alphabet = "()&|;^\"><=!*?a ";
    QStringList conditions{""};
    for (int length = 1; length <= 4; ++length) {
        QStringList longer;
        for (const QString& c : conditions)
            if (c.size() == length - 1)
                for (QChar ch : alphabet)
                    longer << c + ch;
        conditions << longer;
    }
    // Each condition is read once and asked for both values, as a filter asks it for each row.
    int mismatches = 0;
    for (const QString& c : conditions) {
        const TFilterCondition bare(c, true), padded("  " + c + " ", true);
        for (const char* value : {"a", ""})
            mismatches += bare.Match(value) != padded.Match(value);
    }
    EXPECT_EQ(conditions.size(), 1 + 15 + 225 + 3375 + 50625);
    EXPECT_EQ(mismatches, 0);
}

namespace {
// The condition read as the toolkit reads it: a call on a copy of each group's text, and each "*" trying every
// tail of the value, where a "!" the tries reach negates. Slow, and the reading the one-pass matcher must give.
bool TailMatches(const QString& t, qsizetype ti, const QString& v, qsizetype vi, bool& negated)
{
    while (ti < t.size() && vi < v.size()) {
        const QChar c = t[ti];
        if (c == u'!') {
            negated = true;
            ++ti;
        } else if (c == u'"') {
            ++ti;
        } else if (c == u'*') {
            while (ti < t.size() && t[ti] == u'*')
                ++ti;
            for (qsizetype k = v.size(); k >= vi; --k)
                if (TailMatches(t, ti, v, k, negated))
                    return true;
            return false;
        } else if (c == u'?' || c == v[vi]) {
            ++ti;
            ++vi;
        } else {
            return false;
        }
    }
    for (; ti < t.size() && (t[ti] == u'*' || t[ti] == u'"' || t[ti] == u'!'); ++ti)
        negated = negated || t[ti] == u'!';
    return ti == t.size() && vi == v.size();
}

bool ToolkitTerm(const QString& term, const QString& value)
{
    const bool bang = term.contains(u'!');
    if (bang && (term.contains(u'^') || term.contains(u'&')))
        return true;   // a negation stands for both bounds, and neither fails
    bool negated = false;
    const bool matched = TailMatches(term, 0, value, 0, negated);
    return negated ? !matched : matched;
}

bool ToolkitCombine(QChar op, bool result, bool item)
{
    return op.isNull() ? item : op == u'&' ? result && item : op == u'(' ? result : result || item;
}

bool ToolkitExpression(QString cond, const QString& value)
{
    cond = StripSpacesOutsideQuotes(cond.trimmed());
    if (cond.startsWith(u'='))
        cond.remove(0, 1);
    bool result = true;
    QChar previous;
    for (;;) {
        int p = 0;
        const QChar found = FindFirstOfOutsideQuotes(QStringLiteral("(;^&|"), cond, p);
        if (found.isNull())
            break;
        bool item;
        if (cond.startsWith(u'(')) {
            const int close = MatchingParenPos(cond);
            item = ToolkitExpression(close == 0 ? cond.mid(1) : cond.mid(1, close - 2), value);
            cond.remove(0, close == 0 ? cond.size() : close);
        } else {
            item = ToolkitTerm(cond.left(p - 1), value);
            cond.remove(0, p);
        }
        result = ToolkitCombine(previous, result, item);
        previous = found;
    }
    return ToolkitCombine(previous, result, ToolkitTerm(cond, value));
}
} // namespace

// Every condition of up to four characters over the operator alphabet, and longer ones of groups, quotes and
// stars, means what the toolkit's reading means, for values that match, miss and stop half way.
TEST(FilterCondition, ReadsAsTheToolkitReadsOnCopies)
{
    const QString alphabet = "()&|;^\"=!*?a ";
    QStringList conditions{""};
    for (int length = 1, from = 0; length <= 4; ++length) {
        const qsizetype to = conditions.size();
        for (qsizetype i = from; i < to; ++i)
            for (QChar ch : alphabet)
                conditions << conditions[i] + ch;
        from = int(to);
    }
    conditions << "(a|b)&c" << "c&(a|b)" << "a|b&c" << "((a)&b)|c" << "(a)(b)" << "a(b)c" << "((a|b)" << "(a))|b"
               << "( = ( a ) )" << "(\"(\"|a)" << "\"a)\"|(b" << "*a*b*" << "!a*|b" << "a*!b" << "*!?" << "(!a)&!b"
               << "=(=a)|(=b)" << "(a|(b&(c|(a))))" << "a&(b|" << "\"a b\"|(a & b)";
    int mismatches = 0;
    for (const QString& c : conditions)
        for (const bool caseSensitive : {true, false}) {
            const TFilterCondition condition(c, caseSensitive);
            for (const char* value : {"a", "", "aa", "ba", "b", "c", "A"}) {
                const QString v = QString::fromLatin1(value);
                const bool expected = caseSensitive ? ToolkitExpression(c, v) : ToolkitExpression(c.toUpper(), v.toUpper());
                if (condition.Match(v) != expected && ++mismatches <= 10)
                    ADD_FAILURE() << c.toStdString() << " | " << value << (caseSensitive ? " | case" : "");
            }
        }
    EXPECT_EQ(mismatches, 0);
}

// A plain pattern is decided by a contains / starts / ends / equals test instead of the general matcher; both
// roads must agree on every text, letter case included. "P|P" means what "P" means but is never plain.
TEST(FilterCondition, PlainPatternsAgreeWithTheGeneralMatcher)
{
    const struct { const char* pattern; bool plain; } patterns[] = {
        {"*ab*", true}, {"ab*", true}, {"*ab", true}, {"ab", true}, {"**ab**", true}, {"*", true}, {"*É*", true},
        {"*SS*", true}, {"straße*", true}, {"*Ω", true}, {"*a)b*", true}, {"a?b*", false}, {"!*ab*", false},
        {"*\"ab\"*", false}, {">ab", false}, {"*a*b*", false},
    };
    const char* texts[] = {"", "ab", "AB", "aB", "xaby", "XABY", "abab", "a", "ba", "b ab", "café", "CAFÉ",
                           "straße", "STRASSE", "ωΩ", "ΩΩ", "a)b", "A)B", "µab", "ÿAB", "ab ", " ab"};
    for (const auto& p : patterns)
        for (const bool caseSensitive : {false, true}) {
            const TFilterCondition fast(QString::fromUtf8(p.pattern), caseSensitive);
            const QString both = QString::fromUtf8(p.pattern) + QLatin1Char('|') + QString::fromUtf8(p.pattern);
            const TFilterCondition general(both, caseSensitive);
            ASSERT_EQ(fast.IsPlain(), p.plain) << p.pattern;
            ASSERT_FALSE(general.IsPlain());
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(p.pattern) + " | " + text + (caseSensitive ? " | case" : ""));
                const QString value = QString::fromUtf8(text);
                EXPECT_EQ(fast.Match(value), general.Match(value));
                if (fast.IsPlain()) {
                    EXPECT_EQ(fast.MatchPlain(value), general.Match(value));
                }
            }
        }
}
