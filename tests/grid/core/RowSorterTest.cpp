/*
 * Checks that rows of cell texts are ordered as their contents and the sort settings demand, and
 * that settings survive a trip through their text form. An in-memory table feeds texts and column
 * formats to a sorter, and a fake host takes the sort requests the settings send out. A sort
 * returns a permutation of row numbers and leaves the table as it is; a test that wants the rows
 * moved applies the permutation itself. Expected orders are written out by hand or built with
 * std::stable_sort. Locales are set explicitly where decimal signs or date forms matter.
 */
#include "grid/core/RowSorter.h"
#include "grid/model/IntList.h"
#include "support/LocaleScope.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <random>

namespace {

// Rows of cell texts; a column may be given a format, check boxes or be ignored.
class TableSource : public TSortCellSource {
public:
    explicit TableSource(std::vector<QStringList> rows) : Rows(std::move(rows)) {}
    // The first row sets the width for the whole table, so a shorter later row would be indexed
    // past its end in SortCellText.
    int SortColCount() const override { return Rows.empty() ? 0 : int(Rows[0].size()); }
    QString SortCellText(int c, int r) const override
    {
        // Stripped texts, check box states and graphic keys are all fetched through this method,
        // so they raise the count as well.
        ++Reads;
        return Rows[std::size_t(r)][c];
    }
    void SortColFormat(int c, TSortStyle& style, QString& prefix, QString& suffix) const override
    {
        const auto f = Formats.find(c);
        // A column with no entry leaves the three arguments as the caller set them, so the
        // caller's defaults stay in force.
        if (f == Formats.end())
            return;
        style = f->second.style;
        prefix = f->second.prefix;
        suffix = f->second.suffix;
    }
    bool SortIsIgnoredColumn(int c) const override { return c == Ignored; }
    QString SortStrippedCellText(int c, int r) const override
    {
        // Takes out everything from a "<" to the next ">", so "<b>x</b>" becomes "x".
        return SortCellText(c, r).remove(QRegularExpression("<[^>]*>"));
    }
    bool SortIsCheckBox(int c, int) const override { return c == CheckBoxColumn; }
    bool SortCheckBoxState(int c, int r) const override { return SortCellText(c, r) == "1"; }
    // toLongLong gives 0 for a text that is no integer, so such cells share the key 0.
    std::int64_t SortGraphicKey(int c, int r) const override { return SortCellText(c, r).toLongLong(); }

    struct Format { TSortStyle style; QString prefix, suffix; };
    std::vector<QStringList> Rows;
    std::map<int, Format> Formats;
    // Column numbers start at 0, so -1 here and in CheckBoxColumn matches no column and turns the
    // feature off.
    int Ignored = -1;
    int CheckBoxColumn = -1;
    mutable int Reads = 0;
};

// Keeps the index list the settings work on and writes down each sort request instead of carrying
// it out, so a test can tell which kind was asked for and how often.
class FakeHost : public TSortSettingsHost {
public:
    int SortHostFixedRows() const override { return FixedRows; }
    TSortIndexList& SortHostIndexes() override { return Indexes; }
    void SortHostRepaint(int) override {}
    void SortHostSort(bool indexed) override { Sorts << (indexed ? "indexed" : "column"); }
    int FixedRows = 1;
    TSortIndexList Indexes;
    QStringList Sorts;
};

// The texts of column c in the order a permutation gives.
QStringList Column(const TableSource& t, const std::vector<int>& perm, int c)
{
    QStringList out;
    for (int r : perm)
        out << t.Rows[std::size_t(r)][c];
    return out;
}

// s1 becomes row 0 and s2 row 1 of a one-column table. The notes in why count from one, so "row 1"
// there means s1 and "row 2" means s2.
struct RecognitionCase {
    const char* s1;
    const char* s2;
    int expected;
    const char* why;
};

// Compares each pair in a table and sorter of its own, so the kind found for one pair cannot carry
// over to the next. The result must equal expected exactly; a positive value other than 1 would
// fail. The caller sets the locale first.
void CheckRecognition(const RecognitionCase* cases, std::size_t n)
{
    FakeHost host;
    TSortSettings settings(host);
    for (std::size_t i = 0; i < n; ++i) {
        const RecognitionCase& c = cases[i];
        SCOPED_TRACE(std::string(c.s1) + " vs " + c.s2 + ": " + c.why);
        TableSource t({{QString::fromUtf8(c.s1)}, {QString::fromUtf8(c.s2)}});
        TRowSorter sorter(t, settings);
        EXPECT_EQ(sorter.CompareCells(0, 0, 1, TSortDirection::sdAscending), c.expected);
    }
}

} // namespace

TEST(RowSorterRecognition, WithDotDecimalsAndSlashDates)
{
    // The result is kept in a named variable so that it lives until the test ends; a discarded
    // temporary would be destroyed before CheckRecognition runs.
    auto locale = DotDecimals();
    // Several pairs are picked because text order would give the opposite sign. "10" against "9"
    // is 1 as numbers but -1 as text, and "1e3" beats "999" only when read as 1000. "9:30" against
    // "10:15" is -1 as times but 1 as text, which is also why "9:30" against "10" shows the fall
    // back to text.
    const RecognitionCase cases[] = {
        {"10", "9", 1, "numbers"},
        {"10a", "9", -1, "text"},
        {"10.5", "9.75", 1, "decimal numbers"},
        {"-3", "2", -1, "negative number"},
        {"1e3", "999", 1, "exponent"},
        {"abc", "5", 1, "row 1 decides: text"},
        {"5", "abc", 1, "row 1 decides: number, abc counts 0"},
        {"1/2/2020", "3/4/2019", 1, "dates month first"},
        {"2020/1/2", "3/4/2019", -1, "separator at 5: text"},
        {"1/2/2020 10:00", "1/2/2020 9:00", 1, "date and time"},
        {"9:30", "10:15", -1, "times"},
        {"9:30", "10", 1, "no time separator in row 2: text"},
        {"b", "B", 1, "case counts"},
    };
    CheckRecognition(cases, std::size(cases));
}

TEST(RowSorterRecognition, WithCommaDecimalsAndDotDates)
{
    auto locale = CommaDecimals();
    // As text, "10,5" would come before "9,75" and "01.02.2020" before "15.01.2020". The expected
    // 1 shows that they are read as 10.5 against 9.75, and as 1 February against 15 January.
    const RecognitionCase cases[] = {
        {"10,5", "9,75", 1, "decimal comma"},
        {"1.234,5", "999", 1, "thousands: 1.234,5 is a number, read as 12345"},
        {"01.02.2020", "15.01.2020", 1, "dates day first"},
        {"x1,5", "1,25", 1, "text"},
    };
    CheckRecognition(cases, std::size(cases));
}

TEST(RowSorterCompare, FormatsPrefixesBlanksAndFallbacks)
{
    auto locale = DotDecimals();
    FakeHost host;
    TSortSettings settings(host);
    // Each column serves one check: 0 a money format with a prefix, 1 a forced number, 2 text
    // without case, 3 a blank against a filled cell. In column 1 the forced style matters: 12.5
    // would be below 100, while 125 is above it. In column 2, counting case would put "abc" after
    // "ABD".
    TableSource t({{"$1,234.50", "12.5x", "abc", ""}, {"$999", "100", "ABD", "x"}});
    t.Formats[0] = {TSortStyle::ssFinancial, "$", ""};
    t.Formats[1] = {TSortStyle::ssNumeric, "", ""};
    t.Formats[2] = {TSortStyle::ssAlphaNoCase, "", ""};
    TRowSorter sorter(t, settings);
    EXPECT_EQ(sorter.CompareCells(0, 0, 1, TSortDirection::sdAscending), 1);    // 1234.5 > 999
    EXPECT_EQ(sorter.CompareCells(1, 0, 1, TSortDirection::sdAscending), 1);    // 12.5x counts 125
    EXPECT_EQ(sorter.CompareCells(2, 0, 1, TSortDirection::sdAscending), -1);   // ABC < ABD

    settings.SetIgnoreBlanks(true);
    settings.SetBlankPos(TSortBlankPosition::blLast);
    // A new sorter is built after each change of the settings, so the checks do not rest on a
    // living sorter noticing the change.
    TRowSorter blanks(t, settings);
    EXPECT_EQ(blanks.CompareCells(3, 0, 1, TSortDirection::sdAscending), 1);
    // The sign turns with the direction although blanks stay last in a descending sort too (see
    // IgnoredColumnAndBlanksLastBothWays). The value is therefore one still to be reversed for
    // descending order, not the final order of the two rows.
    EXPECT_EQ(blanks.CompareCells(3, 0, 1, TSortDirection::sdDescending), -1);

    // Full: a tie goes to the next column; without it the rows are equal.
    TableSource tie({{"a", "2"}, {"a", "1"}});
    // Full is on without being set: column 0 ties on "a", and column 1 decides with 2 over 1.
    TRowSorter full(tie, settings);
    EXPECT_EQ(full.CompareRowsByColumn(0, 0, 1), 1);
    settings.SetFull(false);
    TRowSorter single(tie, settings);
    EXPECT_EQ(single.CompareRowsByColumn(0, 0, 1), 0);

    TSortIndexList descending;
    descending.AddIndex(1, false);
    // The order comes from the list passed in, not from the host's own list, which is empty here.
    // Column 1 holds "2" and "1", which is 1 ascending and is turned to -1 by the descending
    // entry.
    EXPECT_EQ(single.CompareRowsByIndex(descending, 0, 0, 1), -1);
}

TEST(RowSorterSort, TwoColumnsWithMixedFormats)
{
    auto locale = DotDecimals();
    FakeHost host;
    TSortSettings settings(host);
    TableSource t({{"b", "10"}, {"a", "9"}, {"b", "9.5"}, {"a", "100"}, {"a", "20"}});
    TSortIndexList indexes;
    indexes.AddIndex(0, true);    // text up
    indexes.AddIndex(1, false);   // numbers down
    TRowSorter sorter(t, settings);
    // The permutation names rows 3, 4, 1, 0, 2. Within "a" the values fall 100, 20, 9; as
    // descending text they would run 9, 20, 100.
    const std::vector<int> perm = sorter.SortByIndexes(indexes, 0, 4);
    EXPECT_EQ(Column(t, perm, 0), (QStringList{"a", "a", "a", "b", "b"}));
    EXPECT_EQ(Column(t, perm, 1), (QStringList{"100", "20", "9", "10", "9.5"}));

    // One column, descending, over a part of the rows only.
    settings.SetDirection(TSortDirection::sdDescending);
    TRowSorter part(t, settings);
    // Rows 1 to 3 hold 9, 9.5 and 100. The result names rows by their number in the table, not by
    // their distance from the first sorted row.
    EXPECT_EQ(part.SortByColumn(1, 1, 3), (std::vector<int>{3, 2, 1}));
}

TEST(RowSorterSort, StableAndEachCellReadOnce)
{
    FakeHost host;
    TSortSettings settings(host);
    // Seven values over 1000 rows make ties certain. With Full on, they would go on to column 1,
    // adding reads there and hiding whether equal rows keep their order.
    settings.SetFull(false);
    std::mt19937 rng(3);
    std::vector<QStringList> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({QString::number(rng() % 7), QString::number(i)});
    TableSource t(rows);
    for (TSortDirection direction : {TSortDirection::sdAscending, TSortDirection::sdDescending}) {
        settings.SetDirection(direction);
        // The source outlives both passes, so the count starts again for each direction; 1000 then
        // means one read per row.
        t.Reads = 0;
        TRowSorter sorter(t, settings);
        const std::vector<int> perm = sorter.SortByColumn(0, 0, 999);
        EXPECT_EQ(t.Reads, 1000);
        std::vector<int> expected(1000);
        std::iota(expected.begin(), expected.end(), 0);
        // Descending order uses its own comparison rather than the ascending result reversed,
        // since reversing would also turn equal rows around.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int ka = rows[std::size_t(a)][0].toInt(), kb = rows[std::size_t(b)][0].toInt();
            return direction == TSortDirection::sdAscending ? ka < kb : ka > kb;
        });
        EXPECT_EQ(perm, expected);
    }
}

// A sort tries each text as a number once and reads it as one once at most, whatever its column holds and however
// the sort goes: the kind of a cell is known before the comparisons, not found again at each of them.
TEST(RowSorterSort, EachTextIsReadAsANumberOncePerSort)
{
    // Multiplying by 7919 modulo 1000 scatters the values without repeats: 0, 919, 838 and so on.
    // The mixed kinds start with a word or a blank at i = 0 and go on with numbers, so the first
    // cell does not speak for the column.
    const std::map<std::string, std::function<QString(int)>> kinds{
        {"words", [](int i) { return QStringLiteral("w%1").arg(i * 7919 % 1000); }},
        {"numbers", [](int i) { return QString::number(i * 7919 % 1000); }},
        {"numbers and words", [](int i) { return i % 3 ? QString::number(i % 17) : QStringLiteral("n%1").arg(i); }},
        {"numbers and blanks", [](int i) { return i % 4 ? QString::number(i % 13) : QString(); }},
        {"dates", [](int i) { return QStringLiteral("%1/%2/2020").arg(i % 12 + 1).arg(i % 28 + 1); }},
    };
    const TSortStyle styles[] = {TSortStyle::ssAutomatic, TSortStyle::ssAlphaNumeric, TSortStyle::ssNumeric};
    // The limit checked below is then 1001 readings. Sorting 500 scattered rows takes thousands of
    // comparisons, so reading numbers inside the comparison would go well past it.
    constexpr int kRows = 500;
    for (const auto& [kind, text] : kinds)
        for (const TSortStyle style : styles)
            for (const bool ignoreBlanks : {false, true})
                for (const TSortDirection direction : {TSortDirection::sdAscending, TSortDirection::sdDescending}) {
                    SCOPED_TRACE(kind + ", style " + std::to_string(int(style)) +
                                 (ignoreBlanks ? ", blanks apart" : "") + ", direction " +
                                 std::to_string(int(direction)));
                    std::vector<QStringList> rows;
                    for (int i = 0; i < kRows; ++i)
                        rows.push_back({text(i)});
                    TableSource t(rows);
                    t.Formats[0] = {style, {}, {}};
                    FakeHost host;
                    TSortSettings settings(host);
                    settings.SetIgnoreBlanks(ignoreBlanks);
                    settings.SetDirection(direction);
                    TRowSorter sorter(t, settings);
                    sorter.SortByColumn(0, 0, kRows - 1);
                    // One more: the look for one compact array of keys gives up at a text that is neither.
                    EXPECT_LE(sorter.NumberReadings(), 2 * kRows + 1);
                }
}

TEST(RowSorterSort, IgnoredColumnAndBlanksLastBothWays)
{
    FakeHost host;
    TSortSettings settings(host);
    TableSource t({{"3"}, {""}, {"1"}, {""}, {"2"}});
    t.Ignored = 0;
    // The texts 3, blank, 1, blank, 2 would move if they were compared; an ignored column leaves
    // the rows in place.
    EXPECT_EQ(TRowSorter(t, settings).SortByColumn(0, 0, 4), (std::vector<int>{0, 1, 2, 3, 4}));
    t.Ignored = -1;
    settings.SetIgnoreBlanks(true);
    settings.SetBlankPos(TSortBlankPosition::blLast);
    EXPECT_EQ(Column(t, TRowSorter(t, settings).SortByColumn(0, 0, 4), 0), (QStringList{"1", "2", "3", "", ""}));
    settings.SetDirection(TSortDirection::sdDescending);
    // Only the filled cells turn around. A plain reversal of the ascending order would bring the
    // two blanks to the front.
    EXPECT_EQ(Column(t, TRowSorter(t, settings).SortByColumn(0, 0, 4), 0), (QStringList{"3", "2", "1", "", ""}));
}

TEST(RowSorterSort, UnSortRestoresTheOrderBeforeTheSorts)
{
    FakeHost host;
    TSortSettings settings(host);
    std::vector<QStringList> rows = {{"c", "2"}, {"a", "3"}, {"b", "1"}, {"a", "0"}};
    const std::vector<QStringList> original = rows;
    TSortXRef xref;
    xref.EnsureCount(4);
    for (int col : {0, 1}) {
        // The table takes a copy of the rows as they stand now, so the second pass sorts the
        // outcome of the first.
        TableSource t(rows);
        const std::vector<int> perm = TRowSorter(t, settings).SortByColumn(col, 1, 3);   // row 0 stays
        ApplyRowPermutation(rows, perm, 1);
        // Each permutation must go to both the rows and the cross reference, with the same first
        // row, or the way back no longer fits the rows. Column 0 gives c2, a0, a3, b1 (the tie on
        // "a" falls to column 1), then column 1 gives c2, a0, b1, a3.
        xref.Apply(perm, 1);
    }
    EXPECT_EQ(rows[1][1], "0");
    const std::vector<int> back = xref.UnSortPermutation();
    // The way back covers the whole table, so it is applied from row 0, whereas the sorts started
    // at row 1.
    ApplyRowPermutation(rows, back, 0);
    xref.Apply(back, 0);
    EXPECT_EQ(rows, original);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(xref.Items(i), i);
    xref.EnsureCount(5);   // the row count changed: a new start
    EXPECT_EQ(xref.Items(4), 4);
}

TEST(SortSettings, TextFormRoundTrip)
{
    FakeHost host;
    TSortSettings settings(host);
    // Fresh settings stand for ascending order with column -1.
    EXPECT_EQ(settings.SaveToString(), "u-1");
    const char* texts[] = {"u3", "d7", "u-1", "i;u2;d5"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        FakeHost h;
        TSortSettings s(h);
        s.LoadFromString(text);
        EXPECT_EQ(s.SaveToString(), text);
        EXPECT_TRUE(s.Show());
        // Loading asks the host for exactly one sort, and the leading "i" decides which kind. Even
        // "u-1" leads to a column request.
        EXPECT_EQ(h.Sorts, QStringList{text[0] == 'i' ? "indexed" : "column"});
    }
    settings.LoadFromString("d7");
    EXPECT_EQ(settings.Column(), 7);
    EXPECT_EQ(settings.Direction(), TSortDirection::sdDescending);
    EXPECT_FALSE(settings.IndexShow());

    FakeHost h;
    TSortSettings indexOnly(h);
    // An index form with an empty list switches the index display on but has nothing to sort by,
    // so no request reaches the host.
    indexOnly.LoadFromString("i;");
    EXPECT_TRUE(indexOnly.IndexShow());
    EXPECT_TRUE(h.Sorts.isEmpty());
    indexOnly.LoadFromString("");   // nothing at all
    EXPECT_TRUE(h.Sorts.isEmpty());
}

TEST(SortSettings, BadTextIsRefusedWithNothingChanged)
{
    FakeHost host;
    TSortSettings settings(host);
    settings.LoadFromString("i;u2;d5");
    settings.SetColumn(4);
    // Drops the requests made while setting up, so an entry found later can only come from a
    // refused text.
    host.Sorts.clear();
    for (const char* bad : {"x", "u", "i;x", "i;;"}) {
        SCOPED_TRACE(bad);
        // Show is switched off before each try, so a text that turned it on before being refused
        // would be noticed.
        settings.SetShow(false);
        try {
            settings.LoadFromString(bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid sort settings specifier");
        }
        EXPECT_FALSE(settings.Show());
        EXPECT_TRUE(settings.IndexShow());
        EXPECT_EQ(settings.Column(), 4);
        EXPECT_EQ(settings.Direction(), TSortDirection::sdAscending);
        // The settings work on the host's own list. For "i;x" and "i;;" the fault lies inside the
        // list part, and the old entries must still be there after the refusal.
        EXPECT_EQ(host.Indexes.SaveToString(), "u2;d5");
        EXPECT_TRUE(host.Sorts.isEmpty());
    }

    // A text whose rest is no column number shows the sort and takes its direction, and nothing more.
    for (const char* rest : {"ux", "uabc", "d2x"}) {
        SCOPED_TRACE(rest);
        settings.SetShow(false);
        settings.LoadFromString(rest);
        EXPECT_TRUE(settings.Show());
        EXPECT_FALSE(settings.IndexShow());
        // The column is not taken from the leading digits: "d2x" leaves it at 4 rather than 2.
        EXPECT_EQ(settings.Column(), 4);
        EXPECT_EQ(settings.Direction(), rest[0] == 'u' ? TSortDirection::sdAscending : TSortDirection::sdDescending);
        EXPECT_TRUE(host.Sorts.isEmpty());
    }
    // The host reports one fixed row, so row 0 is accepted and row 1 is refused.
    EXPECT_THROW(settings.SetRow(1), std::runtime_error);
    settings.SetRow(0);
    EXPECT_EQ(settings.Row(), 0);
}

// The sort reads a compact copy of the sort column where it can; its order must be the one the cell
// comparison gives, for columns of numbers, plain texts (with and without case), texts sharing long heads, and
// numbers with a blank (which the compact copy does not take).
TEST(RowSorterSort, SameOrderAsTheCellComparison)
{
    auto locale = DotDecimals();
    std::mt19937 rng(11);
    std::vector<QStringList> rows;
    for (int i = 0; i < 300; ++i) {
        QString word;
        // The limit is drawn anew at each pass. k = 0 always passes and k = 3 never does, so a
        // word has one to three letters.
        for (int k = 0; k < 1 + int(rng() % 3); ++k)
            word += QChar(u"aAbB\u00e9"[rng() % 5]);
        rows.push_back({QString::number(int(rng() % 2000) - 1000) + "." + QString::number(rng() % 10), word,
                        QStringLiteral("Item %1").arg(rng() % 50), i == 7 ? QString() : QString::number(rng() % 9)});
    }
    TableSource t(rows);
    for (bool ignoreCase : {false, true})
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "column " << col << " ignore case " << ignoreCase);
            FakeHost host;
            TSortSettings settings(host);
            settings.SetIgnoreCase(ignoreCase);
            TRowSorter reference(t, settings);
            std::vector<int> expected(rows.size());
            std::iota(expected.begin(), expected.end(), 0);
            // Returning true only below 0 leaves tied rows in their old order, which the sort must
            // match. Ties are certain in the "Item" column, with at most 50 texts over 300 rows.
            std::stable_sort(expected.begin(), expected.end(),
                             [&](int a, int b) { return reference.CompareRowsByColumn(col, a, b) < 0; });
            EXPECT_EQ(TRowSorter(t, settings).SortByColumn(col, 0, int(rows.size()) - 1), expected);
        }
}

TEST(RowSorterSort, ASecondSortReadsTheRowsAsTheyStandAfterTheFirst)
{
    FakeHost host;
    TSortSettings settings(host);
    TableSource t({{"b", "1"}, {"a", "2"}, {"c", "0"}});
    TRowSorter sorter(t, settings);
    const std::vector<int> first = sorter.SortByColumn(0, 0, 2);
    EXPECT_EQ(first, (std::vector<int>{1, 0, 2}));
    ApplyRowPermutation(t.Rows, first, 0);
    // The same sorter is used again after the rows moved. Keys or texts kept from the first sort
    // would give 1, 0, 2 once more instead of the order as it stands.
    EXPECT_EQ(sorter.SortByColumn(0, 0, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sorter.CompareCells(0, 0, 1, TSortDirection::sdAscending), -1);   // "a" now stands first
}
