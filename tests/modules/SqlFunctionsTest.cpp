// Every function the database module replaces, asked with the same arguments beside the engine's own.
#include "fuzz/SqlFunctionOracle.h"
#include <gtest/gtest.h>
#include <set>

namespace {

using V = TSqlValue;

// Texts as a file may hold them: characters of two to four bytes, bytes that are no UTF-8, NULs, wildcards.
const std::vector<std::string> Texts = {
    "", "a", "abc", "ABC", "aXbXc", "XX", "a%b", "a_b", "%", "_", "!", "*", "?", "[a]", "a!b",
    "\xc3\xa9", "h\xc3\xa9llo", "\xe2\x82\xac" "a", "\xf0\x9f\x98\x80", "\x80", "\x80\x80", "\xc3", "\xc3" "a",
    "a\xa9", "\xa9" "a", "\xc3\xa9\x80", "\xff\xfe", "\xed\xa0\x80", "\xc0\x80", std::string("a\0b", 3),
    std::string("\0", 1), std::string("\0a", 2), "  a  ", "xyhixy", "aaa"};

std::vector<V> Values()
{
    std::vector<V> values = {V::Null(), V::Int(0), V::Int(-12), V::Int(120), V::Int(INT64_MIN), V::Float(0.5),
                             V::Float(-2.0), V::Float(1e300), V::Blob(""), V::Blob(std::string("\0", 1)),
                             V::Blob("a"), V::Blob("\xc3\xa9"), V::Blob("XX"), V::Blob("\x80" "a")};
    for (const std::string& t : Texts)
        values.push_back(V::Text(t));
    return values;
}

struct TCall {
    const char* Sql;
    int Arguments;
};

// Each replaced function by its name, and as the operators that call it.
const TCall Calls[] = {
    {"SELECT instr(?1, ?2)", 2},      {"SELECT replace(?1, ?2, ?3)", 3}, {"SELECT like(?1, ?2)", 2},
    {"SELECT ?2 LIKE ?1", 2},         {"SELECT like(?1, ?2, ?3)", 3},    {"SELECT ?2 NOT LIKE ?1 ESCAPE ?3", 3},
    {"SELECT glob(?1, ?2)", 2},       {"SELECT ?2 GLOB ?1", 2},          {"SELECT trim(?1, ?2)", 2},
    {"SELECT ltrim(?1, ?2)", 2},      {"SELECT rtrim(?1, ?2)", 2},
};

void ExpectSame(TSqlFunctionOracle& Oracle, const char* Sql, const std::vector<V>& Args, int& Asked)
{
    ++Asked;
    const std::string difference = Oracle.Differs(Sql, Args);
    EXPECT_EQ(difference, "");
}

std::set<std::string> NamesCalled(const std::vector<std::string>& Sqls)
{
    std::set<std::string> names;
    for (const std::string& sql : Sqls) {
        for (const TEngineFunction& f : Bounded_Functions)
            if (sql.find(std::string(f.Name) + "(") != std::string::npos)
                names.insert(f.Name);
        for (const TEngineFunction& f : Engine_Functions)
            if (sql.find(std::string(f.Name) + (std::isalpha(f.Name[0]) ? "(" : " ")) != std::string::npos)
                names.insert(f.Name);
    }
    return names;
}

} // namespace

// Every pair, and every triple, of the values above through the searches, LIKE, GLOB and the trims.
TEST(SqlFunctions, TheSearchesAnswerAsTheEnginesOwn)
{
    TSqlFunctionOracle oracle;
    ASSERT_TRUE(oracle.Ready());
    const std::vector<V> values = Values();
    int asked = 0;
    for (const TCall& call : Calls)
        for (const V& a : values)
            for (const V& b : values) {
                if (call.Arguments == 2) {
                    ExpectSame(oracle, call.Sql, {a, b}, asked);
                    continue;
                }
                for (const V& c : values)
                    ExpectSame(oracle, call.Sql, {a, b, c}, asked);
            }
    EXPECT_GT(asked, 100000);
}

// Every character as the escape of LIKE, '%' and '_' among them, which switch their wildcard off; characters of
// several bytes, bytes that are no UTF-8, a NUL, an empty escape and two characters.
TEST(SqlFunctions, EveryEscapeCharacterAnswersAsTheEnginesOwn)
{
    TSqlFunctionOracle oracle;
    ASSERT_TRUE(oracle.Ready());
    std::vector<std::string> escapes = {"", "ab", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3", "\xc3" "a",
                                        "\xff", std::string("\0", 1), std::string("%\0x", 3), "\xc0\x80"};
    for (int c = 1; c < 256; ++c)
        escapes.push_back(std::string(1, char(c)));
    const std::vector<std::string> patterns = {"a%b", "a%%b", "a%", "%", "_", "a_b", "%_", "a!%b", "a!_b", "a__b",
                                               "\xc3\xa9%", "%\xc3\xa9", "a\\%b", "a%_%b", "%a", "a%b%", "A%B", "%%%"};
    const std::vector<std::string> texts = {"a%b", "axb", "ab", "a", "", "%", "_", "a_b", "a!b", "A%B", "a\\b",
                                            "\xc3\xa9x", "x\xc3\xa9", "a%_b", "%a", "a%b%"};
    int asked = 0;
    for (const std::string& escape : escapes)
        for (const std::string& pattern : patterns) {
            // The pattern with the escape where the tests above have '!' and '\', so each character escapes.
            std::string mine = pattern;
            for (char& c : mine)
                if (c == '!' || c == '\\')
                    c = escape.empty() ? c : escape[0];
            for (const std::string& text : texts)
                for (const char* sql : {"SELECT like(?1, ?2, ?3)", "SELECT ?2 LIKE ?1 ESCAPE ?3"})
                    ExpectSame(oracle, sql, {V::Text(mine), V::Text(text), V::Text(escape)}, asked);
        }
    EXPECT_GT(asked, 100000);
}

// printf and format over every conversion the engine knows and some it does not, flags, widths, precisions and
// lengths, with arguments of every kind; a small limit, so that texts pass it.
TEST(SqlFunctions, PrintfAnswersAsTheEnginesOwn)
{
    const std::vector<std::string> formats = {
        "", "%", "%%", "a%", "%y", "a%yb", "%yb%d", "%d", "%i", "%u", "%x", "%X", "%o", "%c", "%.3c", "%.*c",
        "%s", "%.2s", "%-6s|", "%6s|", "%q", "%Q", "%w", "%z", "%f", "%5.2f", "%e", "%E", "%g", "%G", "%!.3g",
        "%,d", "%05d", "%+d", "% d", "%#x", "%lld", "%ld", "%p", "%r", "%n", "%T", "%S", "%*d", "%-*d|", "%.*s",
        "%5%", "%d %s %f", "%.30c", "%.40c", "%.39c", "%38s", "%.*c%d", "%s%s%s",
        // Precision digits past 31 bits: the engine keeps the low 31 (%.1c, %.0c, %.2c); widths alike.
        "%.4294967297c", "%.2147483648c", "%.8589934594c|", "%4294967299c|", "%-4294967299.4294967298c|",
        // Flags and a width before a precision from an argument; precisions that stop at the argument's end.
        "%!.*c", "%-*.*c|", "%*.*Q|", "%.*q", "%.*w", "%.2147483647q", "%.4294967297w", "%!.2147483647Q"};
    std::vector<V> arguments = Values();
    arguments.push_back(V::Int(38));
    arguments.push_back(V::Int(39));
    arguments.push_back(V::Int(40));
    // As an int: INT_MIN (no precision, a width of 0), 2 and 2.
    arguments.push_back(V::Int(2147483648LL));
    arguments.push_back(V::Int(4294967298LL));
    arguments.push_back(V::Int(-4294967294LL));
    arguments.push_back(V::Text(std::string(38, 'v')));
    int asked = 0;
    for (const int limit : {40, 1000000}) {
        TSqlFunctionOracle oracle(limit);
        ASSERT_TRUE(oracle.Ready());
        for (const std::string& format : formats) {
            for (const char* sql : {"SELECT printf(?1)", "SELECT format(?1)"})
                ExpectSame(oracle, sql, {V::Text(format)}, asked);
            for (const V& a : arguments) {
                ExpectSame(oracle, "SELECT printf(?1, ?2)", {V::Text(format), a}, asked);
                for (const V& b : {V::Int(39), V::Text("\xc3\xa9"), V::Null(), V::Float(2.5)})
                    ExpectSame(oracle, "SELECT format(?1, ?2, ?3)", {V::Text(format), a, b}, asked);
            }
        }
        for (const V& a : arguments) {
            ExpectSame(oracle, "SELECT printf(?1)", {a}, asked);
            ExpectSame(oracle, "SELECT printf(?1, 'x')", {a}, asked);
        }
        ExpectSame(oracle, "SELECT printf()", {}, asked);
        // Near the limit the others' long texts are refused where the engine's are.
        for (const V& a : arguments)
            ExpectSame(oracle, "SELECT replace(?1, 'v', 'vv')", {a}, asked);
        for (int n = 15; n <= 45; ++n)
            for (const char* sql : {"SELECT replace(?1, 'v', 'vv')", "SELECT replace(?1, 'vv', 'v')",
                                    "SELECT replace(?1, 'v', 'w')", "SELECT json_array(?1)", "SELECT json_quote(?1)"})
                ExpectSame(oracle, sql, {V::Text(std::string(std::size_t(n), 'v'))}, asked);
    }
    EXPECT_GT(asked, 20000);
}

// The JSON functions, which the module calls on an engine of its own, and what one hands another as JSON.
TEST(SqlFunctions, TheJsonFunctionsAnswerAsTheEnginesOwn)
{
    TSqlFunctionOracle oracle;
    ASSERT_TRUE(oracle.Ready());
    std::vector<V> values = {V::Null(), V::Int(1), V::Float(1.5), V::Blob("[1]"), V::Text(""), V::Text("not json"),
                             V::Text("{\"a\":"), V::Text("[1,2,{\"b\":null}]"), V::Text(" { \"a\" : [1, 2.50] , \"c\":\"x\" } "),
                             V::Text("\"str\""), V::Text("$"), V::Text("$.a"), V::Text("$.a[1]"), V::Text("$.c"),
                             V::Text("$[2].b"), V::Text("$[#-1]"), V::Text("a"), V::Text("$.x.y"), V::Text("\xc3\xa9"),
                             V::Text("\x80"), V::Text(std::string("[\"\0\"]", 5))};
    const std::vector<std::string> calls = {
        "SELECT json(?1)", "SELECT json_array(?1, ?2)", "SELECT json_array_length(?1)",
        "SELECT json_array_length(?1, ?2)", "SELECT json_extract(?1, ?2)", "SELECT json_extract(?1, ?2, '$')",
        "SELECT json_insert(?1, ?2, ?1)", "SELECT json_object(?2, ?1)", "SELECT json_object(?1)",
        "SELECT json_patch(?1, ?2)", "SELECT json_quote(?1)", "SELECT json_remove(?1, ?2)",
        "SELECT json_replace(?1, ?2, 7)", "SELECT json_set(?1, ?2, json_array(?1))", "SELECT json_type(?1)",
        "SELECT json_type(?1, ?2)", "SELECT json_valid(?1)", "SELECT ?1 -> ?2", "SELECT ?1 ->> ?2",
        // What one JSON function made is JSON to the next, not a string.
        "SELECT json_object('k', json_extract(?1, ?2), 'q', json_quote(?2))", "SELECT json_array(?1 -> ?2, ?1 ->> ?2)",
        "SELECT json_set('{}', '$.v', json(?1), '$.w', ?2)", "SELECT json_type(json_array(?1, ?2), '$[0]')",
        "SELECT printf('%s', json_array(?1)) || json_extract(json_array(?2), '$[0]')",
        "SELECT json_array_length(json_extract(?1, ?2))"};
    int asked = 0;
    for (const std::string& sql : calls)
        for (const V& a : values)
            for (const V& b : values)
                ExpectSame(oracle, sql.c_str(), {a, b}, asked);
    EXPECT_GT(asked, 10000);

    // Every function the module puts on the connection is among those asked in this suite.
    std::vector<std::string> all = calls;
    for (const TCall& call : Calls)
        all.push_back(call.Sql);
    all.push_back("printf(");
    all.push_back("format(");
    std::set<std::string> expected;
    for (const TEngineFunction& f : Bounded_Functions)
        expected.insert(f.Name);
    for (const TEngineFunction& f : Engine_Functions)
        expected.insert(f.Name);
    EXPECT_EQ(NamesCalled(all), expected);
}
