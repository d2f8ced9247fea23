/*
 * Runs the row filter against a small in-memory grid and compares the rows left on display, mostly
 * as one comma-joined column. A test fills the host's rows, builds the filter on that host, sets
 * conditions and applies them. The filter reads cells through the host and hands back row indexes
 * to hide, which the host parks under a level number. Taking a level off makes the host merge
 * those rows in again by their recorded positions, so levels have to come off in the reverse order
 * of their making. The remaining tests call the condition list, the restore order and the entry
 * splitting directly.
 */
#include "grid/model/RowFilter.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {
// A grid as a list of display rows. Rows parked by a filter level are kept per level, rows hidden one by one
// apart from them, as the string grid keeps them.
class TableHost : public TFilterHost {
public:
    // Indexed by display row: fixed rows first, footers last. Hiding a row erases it here, so the
    // indexes below it shift up and an index is good only until the next hide or restore.
    std::vector<QStringList> Rows;
    int Fixed = 1;
    int Footers = 0;
    std::map<int, std::vector<QStringList>> Parked;
    std::vector<QStringList> HiddenOneByOne;

    int FixedRows() const override { return Fixed; }
    void SetFixedRows(int Value) override { Fixed = Value; }
    int RowCount() const override { return int(Rows.size()); }
    int FixedFooters() const override { return Footers; }
    int ColCount() const override { return Rows.empty() ? 0 : int(Rows[0].size()); }
    QString FilterCellText(TFilterCells Data, int Col, int Row) const override
    {
        // value() gives an empty string for a column the row lacks, so rows of unequal length can
        // be read; the "edited" cell appended in one test relies on this.
        const QString raw = Rows[std::size_t(Row)].value(Col);
        return Data == TFilterCells::fcVirtual ? raw.toUpper() : raw;   // the shown text differs from the stored
    }
    // The text "N" in column 0 marks a node row, which is why ordinary test rows leave that column
    // blank.
    bool IsNodeOrSummaryRow(int Row) const override { return Rows[std::size_t(Row)].value(0) == "N"; }
    // Splits the rows in one pass with a single cursor into Hide, so Hide must be ascending and
    // without duplicates: an index out of order would stop the cursor and leave the later ones on
    // display. With rows 0 to 3 and Hide {1, 3}, rows 1 and 3 are parked in that order and 0 and 2
    // stay.
    void HideFilterLevel(const std::vector<int>& Hide, int Level) override
    {
        ASSERT_EQ(Parked.count(Level), 0u);
        std::vector<QStringList> kept;
        // Creates the level's entry even when Hide is empty, so a level that parks no row still
        // passes the check in UnHideFilterLevel.
        auto& parked = Parked[Level];
        std::size_t h = 0;
        for (int r = 0; r < RowCount(); ++r) {
            if (h < Hide.size() && Hide[h] == r) {
                parked.push_back(Rows[std::size_t(r)]);
                ++h;
            } else {
                kept.push_back(Rows[std::size_t(r)]);
            }
        }
        Rows = kept;
    }
    // Rebuilds the display from the merge order. An entry of 0 or more is a row now on display, a
    // negative one is parked row -from - 1, so -1 is the first parked row and -2 the second.
    // Parked rows must still be in the order HideFilterLevel stored them. Rows on display are
    // taken as they are now, so edits made while filtered survive.
    void UnHideFilterLevel(const std::vector<int>& Positions, int Level) override
    {
        ASSERT_EQ(Parked.count(Level), 1u);
        const std::vector<QStringList>& parked = Parked[Level];
        std::vector<QStringList> all;
        for (int from : FilterRestoreOrder(RowCount(), Positions))
            all.push_back(from >= 0 ? Rows[std::size_t(from)] : parked[std::size_t(-from - 1)]);
        Rows = all;
        // Frees the level number, so that a later filter can park rows under it again.
        Parked.erase(Level);
    }
    // Stands for the grid hiding a row by itself. The row goes outside Parked, so no level coming
    // off can bring it back.
    void HideRow(int Row)
    {
        HiddenOneByOne.push_back(Rows[std::size_t(Row)]);
        Rows.erase(Rows.begin() + Row);
    }
    // Covers fixed rows and footers too, which is why the expected lists begin with the header
    // text.
    QStringList Column(int Col) const
    {
        QStringList out;
        for (const auto& row : Rows)
            out << row.value(Col);
        return out;
    }
};

// One header row, fixed by the host's default, then 1 to n, so the number i stands at display row
// i and RowCount() is n + 1.
TableHost NumberTable(int n)
{
    TableHost t;
    t.Rows.push_back({"", "H"});
    for (int i = 1; i <= n; ++i)
        t.Rows.push_back({"", QString::number(i)});
    return t;
}
} // namespace

// The four data rows hold each pairing of a and b, so the passing list is the truth table of the
// joined conditions. Condition "A" finds "a" because case is ignored unless asked for. In the last
// case "ab" passes and "ba" does not, so the column 1 condition alone decides.
TEST(RowFilter, OperationsJoinConditionsInOrder)
{
    struct Case { TFilterOperation first, second; const char* passing; };
    const Case cases[] = {
        {TFilterOperation::foNONE, TFilterOperation::foAND, "aa"},
        {TFilterOperation::foNONE, TFilterOperation::foOR, "aa,ab,ba"},
        {TFilterOperation::foNONE, TFilterOperation::foXOR, "ab,ba"},
        {TFilterOperation::foSHORT, TFilterOperation::foOR, "aa,ab"},   // a failing first condition ends it
    };
    for (const Case& c : cases) {
        TableHost t;
        t.Rows = {{"", "h", "h"}, {"", "a", "a"}, {"", "a", "b"}, {"", "b", "a"}, {"", "b", "b"}};
        TRowFilter f(t);
        TFilterData* one = f.Filter().Insert(0);
        one->Column = 1;
        one->Condition = "A";
        one->Operation = c.first;
        TFilterData* two = f.Filter().Insert(0);
        two->Column = 2;
        two->Condition = "A";
        two->Operation = c.second;
        f.ApplyFilter();
        QStringList shown;
        for (std::size_t r = 1; r < t.Rows.size(); ++r)
            shown << t.Rows[r][1] + t.Rows[r][2];
        EXPECT_EQ(shown.join(','), c.passing) << int(c.second);
    }
}

// Asks MatchFilterRow about a single row, so nothing is hidden and no level is made. Fixed is 0
// because the tested row is row 0.
TEST(RowFilter, ConditionTestsTheChosenTextAfterPrefixAndSuffix)
{
    struct Case {
        TFilterCells data; TFilterMethod method; const char* prefix; const char* suffix; const char* condition;
        const char* cell; bool match;
    };
    const Case cases[] = {
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "", "", "", "anything", true},
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "", "", "ab*", "  abc  ", true},   // trimmed
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "$", "", "5", "$5", true},
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "$", "", "5", "5", true},     // no prefix: whole
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "$", "", "5", "#5", false},
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "", " EUR", "10", "10 EUR", true},
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "", "ab", "ab", "abab", false},  // "ab" first ends early
        {TFilterCells::fcNormal, TFilterMethod::fmLiteral, "", "", "a*", "a*", true},
        {TFilterCells::fcNormal, TFilterMethod::fmLiteral, "", "", "a*", "abc", false},
        {TFilterCells::fcNormal, TFilterMethod::fmLiteral, "", "", "abc", "ABC", false},
        {TFilterCells::fcVirtual, TFilterMethod::fmLiteral, "", "", "ABC", "abc", true},   // the shown text
        {TFilterCells::fcRow, TFilterMethod::fmExpression, "", "", "x\r\nab", "ab", true},  // cells joined
        {TFilterCells::fcRow, TFilterMethod::fmExpression, "", "", "b", "AB", true},
        {TFilterCells::fcNormal, TFilterMethod::fmExpression, "", "", "wide", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " | " + c.cell);
        TableHost t;
        // The table holds plain C strings, so the word "wide" in the condition marks the case
        // whose cell is built in the encoded form; the condition must then match the decoded text.
        const QString cell = QString(c.condition) == "wide" ? EncodeWideCellText("wide") : QString(c.cell);
        t.Rows = {{"x", cell}};
        t.Fixed = 0;
        TRowFilter f(t);
        TFilterData* item = f.Filter().Add();
        item->Column = 1;
        item->Data = c.data;
        item->Method = c.method;
        item->Prefix = c.prefix;
        item->Suffix = c.suffix;
        item->Condition = c.condition;
        EXPECT_EQ(f.MatchFilterRow(0), c.match);
    }
}

// A host that keeps its cells, as the string grid does, and counts the copies the filter asks for.
class KeptCellsHost : public TableHost {
public:
    // Mutable because the counted call is const.
    mutable int Copies = 0;
    QString FilterCellText(TFilterCells Data, int Col, int Row) const override
    {
        ++Copies;
        return TableHost::FilterCellText(Data, Col, Row);
    }
    // Only the stored text can be lent out: the shown text is upper-cased on the fly and a whole
    // row has to be joined, so for those there is no string to point at. The pointer goes into
    // Rows and lasts only until they change. Unlike value(), the index here needs Col to exist in
    // the row.
    const QString* FilterCellRef(TFilterCells Data, int Col, int Row) const override
    {
        return Data == TFilterCells::fcNormal ? &Rows[std::size_t(Row)][Col] : nullptr;
    }
};

// In the first case 2.5 fails because the comparison is strict, 1e1 passes as the number 10, and
// the date does not count as a number above 2.5. An empty condition lets all the rows pass without
// asking for a text, which is why even the shown text and the whole row end with no copies.
TEST(RowFilter, KeptCellsAreMatchedInPlaceAndAnEmptiedConditionReadsNone)
{
    struct Case { TFilterCells data; const char* condition; const char* passing; };
    const Case cases[] = {
        {TFilterCells::fcNormal, ">2.5", " 3, 12.75,1e1"},    // numbers, the blanks around one kept in the cell
        {TFilterCells::fcNormal, "", "1,2.5, 3, 12.75,01/01/2020,1e1"},
        {TFilterCells::fcVirtual, "", "1,2.5, 3, 12.75,01/01/2020,1e1"},
        {TFilterCells::fcRow, "", "1,2.5, 3, 12.75,01/01/2020,1e1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        KeptCellsHost t;
        t.Rows = {{"", "H"}, {"", "1"}, {"", "2.5"}, {"", " 3"}, {"", " 12.75"}, {"", "01/01/2020"}, {"", "1e1"}};
        TRowFilter f(t);
        TFilterData* item = f.Filter().Add();
        item->Column = 1;
        item->Data = c.data;
        item->Condition = c.condition;
        f.ApplyFilter();
        // mid(1) drops the header, which filtering leaves in place.
        EXPECT_EQ(t.Column(1).mid(1).join(','), QString(c.passing));
        EXPECT_EQ(t.Copies, 0);
    }
}

// Display rows are H, 1, 2 (node), 3, 4, F. The callback is asked for 1, 3 and 4 only: header,
// node row and footer are passed over. It gets the verdict of the conditions in accept and may
// overturn it, as it does for "4".
TEST(RowFilter, CustomFilterHasTheLastWordAndNodeRowsAndFootersStay)
{
    TableHost t = NumberTable(4);
    t.Rows[2][0] = "N";      // a node row is not filtered
    t.Rows.push_back({"", "F"});
    t.Footers = 1;
    TRowFilter f(t);
    f.Filter().Add()->Condition = ">9";   // column 0: every row fails
    f.Filter().Items(0)->Column = 1;
    std::vector<int> asked;
    // Looks the row up by its index during the pass, which works because rows are hidden only
    // after the asking is done.
    f.OnCustomFilter = [&](QObject*, int row, bool& accept) {
        asked.push_back(row);
        accept = accept || t.Rows[std::size_t(row)][1] == "4";
    };
    f.ApplyFilter();
    EXPECT_EQ(asked, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(t.Column(1).join(','), "H,2,4,F");
    asked.clear();
    // Node rows are now tested as well. The display is H, 2, 4, F by this time, so the rows asked
    // about are 1 and 2, and the node row fails.
    f.SetFilterNormalCellsOnly(false);
    f.ApplyFilter();
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.Column(1).join(','), "H,4,F");
}

// Each condition works on what the level before left: >3 parks 1 to 3, <8 parks 8 to 10, !5 parks
// 5. Positions refer to the display at the time of hiding, hence the last level must come off
// first.
TEST(RowFilter, LevelsStackAndComeOffLastFirstInTheirPlaces)
{
    TableHost t = NumberTable(10);
    const QStringList all = t.Column(1);
    TRowFilter f(t);
    TFilterData* item = f.Filter().Add();
    item->Column = 1;
    const char* conditions[] = {">3", "<8", "!5"};
    for (const char* condition : conditions) {
        item->Condition = condition;
        f.ApplyFilter();
    }
    EXPECT_EQ(f.FilterLevel(), 3);
    EXPECT_EQ(t.Column(1).join(','), "H,4,6,7");
    t.Rows[2].append("edited");   // an edit while filtered travels with its row
    // The result does not tell whether a level came off: it is true here with two levels left, but
    // false below both when one is left and when none is.
    EXPECT_TRUE(f.RemoveLastFilter());
    EXPECT_EQ(t.Column(1).join(','), "H,4,5,6,7");
    EXPECT_EQ(t.Rows[3].value(2), "edited");
    EXPECT_FALSE(f.RemoveLastFilter());
    EXPECT_EQ(t.Column(1).join(','), "H,4,5,6,7,8,9,10");
    EXPECT_FALSE(f.RemoveLastFilter());
    EXPECT_EQ(t.Column(1), all);
    EXPECT_FALSE(f.RemoveLastFilter());   // none left
    EXPECT_EQ(f.FilterLevel(), 0);
    EXPECT_TRUE(t.Parked.empty());
    EXPECT_EQ(f.Filter().Count(), 1);
    f.RemoveAllFilters();                 // no level: the conditions go
    EXPECT_EQ(f.Filter().Count(), 0);
}

TEST(RowFilter, LevelThatHidesNothingStillCountsAndFixedRowsComeBack)
{
    TableHost t = NumberTable(3);
    TRowFilter f(t);
    f.ApplyFilter();   // no condition: every row passes
    EXPECT_EQ(f.FilterLevel(), 1);
    f.Filter().Add()->Condition = "x";
    f.Filter().Items(0)->Column = 1;
    f.ApplyFilter();
    EXPECT_EQ(t.RowCount(), 1);
    // The host itself never raises Fixed again, so the 1 expected below can only come from the
    // filter calling SetFixedRows.
    t.Fixed = 0;   // the grid lowered its fixed rows while everything was filtered out
    f.RemoveAllFilters();
    EXPECT_EQ(f.FilterLevel(), 0);
    EXPECT_EQ(t.RowCount(), 4);
    EXPECT_EQ(t.Fixed, 1);
    EXPECT_EQ(f.Filter().Count(), 1);   // levels removed, conditions kept
}

// GetColFilter makes the column's condition on the first call and returns the same one on the
// second. Switching active on adds one level, and switching it off takes that level away.
TEST(RowFilter, FilterActiveAppliesAndShowsOneLevel)
{
    TableHost t = NumberTable(5);
    TRowFilter f(t);
    TFilterData* item = f.Filter().GetColFilter(1);
    item->Condition = "<3";
    EXPECT_EQ(f.Filter().GetColFilter(1), item);
    f.SetFilterActive(true);
    f.SetFilterActive(true);   // unchanged: no second level
    EXPECT_EQ(f.FilterLevel(), 1);
    EXPECT_EQ(t.Column(1).join(','), "H,1,2");
    f.SetFilterActive(false);
    EXPECT_EQ(f.FilterLevel(), 0);
    EXPECT_EQ(t.RowCount(), 6);
}

// Eight rows step by 12.5 percent: 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88,
// each half going to the even neighbour. A closing 100 follows the one of the last row.
TEST(RowFilter, ProgressRoundsHalvesToEvenAndRepeatsTheLast)
{
    TableHost t = NumberTable(8);
    TRowFilter f(t);
    std::vector<int> seen;
    f.OnFilterProgress = [&](QObject*, int p) { seen.push_back(p); };
    f.ApplyFilter();
    EXPECT_EQ(seen, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100, 100}));
}

// A text longer by one character adds a level on top of the rows already narrowed, and one shorter
// by one character takes the last level off. So "a", "ab", "abc" make three levels and going back
// to "ab" leaves two. A text unrelated to the last, such as "x", drops the levels and starts again
// at one.
TEST(RowFilter, NarrowDownStacksWidensAndRebuilds)
{
    TableHost t;
    t.Rows = {{"", "h"}, {"", "abc"}, {"", "abd"}, {"", "ax"}, {"", "x y"}, {"", "b"}};
    TRowFilter f(t);
    f.NarrowDown("a", 1);
    f.NarrowDown("ab", 1);
    f.NarrowDown("abc", 1);
    EXPECT_EQ(f.FilterLevel(), 3);
    EXPECT_EQ(t.Column(1).join(','), "h,abc");
    EXPECT_EQ(f.Filter().Items(0)->Condition, "*abc*");
    EXPECT_FALSE(f.Filter().Items(0)->CaseSensitive);
    f.NarrowDown("ab", 1);
    EXPECT_EQ(f.FilterLevel(), 2);
    EXPECT_EQ(t.Column(1).join(','), "h,abc,abd");
    f.NarrowDown("x", 1);
    EXPECT_EQ(f.FilterLevel(), 1);
    EXPECT_EQ(t.Column(1).join(','), "h,ax,x y");
    f.NarrowDown("x ", 1);    // narrowing with a blank: the wildcard condition is quoted
    EXPECT_EQ(f.Filter().Items(0)->Condition, "\"*x *\"");
    f.NarrowDown("Y", 1);     // neither one more nor one less: rebuilt
    f.NarrowDown("X Y", -1);  // the whole row, upper-cased
    EXPECT_EQ(f.Filter().Items(0)->Data, TFilterCells::fcRow);
    EXPECT_EQ(f.Filter().Items(0)->Condition, "X Y");
    EXPECT_EQ(t.Column(1).join(','), "h,x y");
    EXPECT_EQ(f.LastFilter(), "X Y");
}

// A long text searched for in long rows, by narrowing the whole row or as a suffix to come off, reads each row
// once, whatever the two hold: a text that nearly matches everywhere took time of row x text.
TEST(RowFilter, ALongTextIsFoundInEachRowByOneReading)
{
    // The searched text is 2000 a's, a b and 2000 a's. In a row of 40000 a's each start matches
    // 2000 characters before failing, some 80 million steps if tried one by one, while the upper
    // bound below is 8 * 48000 = 384000.
    constexpr int n = 40000, m = 4000;
    const QString half(m / 2, u'a'), text = half + u'b' + half, upper = half + u'B' + half;
    // The lower bound guards the test itself: a search that bypassed the step counter would show
    // too few steps and pass the upper bound for nothing.
    const auto expectLinear = [&](qint64 steps) {
        EXPECT_GE(steps, n) << "the long row read by the counted search";
        EXPECT_LE(steps, 8 * (n + 2 * m));
    };
    {
        SCOPED_TRACE("narrowed over the whole row");
        TableHost t;
        t.Rows = {{"", "h"}, {"", QString(n, u'a')}, {"", upper}};
        TRowFilter f(t);
        // The counter keeps running between calls, so only the difference belongs to the search at
        // hand.
        const qint64 before = FilterSteps();
        f.NarrowDown(text, -1);
        expectLinear(FilterSteps() - before);
        EXPECT_EQ(t.Column(1).join(','), "h," + upper);
    }
    {
        SCOPED_TRACE("a suffix");
        TableHost t;
        // The first place the suffix fits in row 0 is after exactly 40000 a's, so what remains
        // equals the condition. In row 1 a c remains as well, and the literal comparison fails.
        t.Rows = {{"", QString(n, u'a') + text}, {"", QString(n, u'a') + u'c' + text}};
        t.Fixed = 0;
        TRowFilter f(t);
        TFilterData* item = f.Filter().Add();
        item->Column = 1;
        item->Data = TFilterCells::fcNormal;
        item->Method = TFilterMethod::fmLiteral;
        item->Suffix = text;
        item->Condition = QString(n, u'a');
        const qint64 before = FilterSteps();
        EXPECT_TRUE(f.MatchFilterRow(0));
        expectLinear(FilterSteps() - before);
        EXPECT_FALSE(f.MatchFilterRow(1));
    }
}

// Here the blank is in the very first text, so the quotes must come from building the condition
// afresh, not from extending an earlier one.
TEST(RowFilter, NarrowDownQuotesABlankWhenRebuilding)
{
    TableHost t;
    t.Rows = {{"", "h"}, {"", "x y"}, {"", "xy"}};
    TRowFilter f(t);
    f.NarrowDown("x y", 1);
    EXPECT_EQ(f.Filter().Items(0)->Condition, "\"*x y*\"");
    EXPECT_EQ(t.Column(1).join(','), "h,x y");
}

// Emptying the text takes off both levels at once. Only rows parked by the filter return; a2 stays
// with the rows the grid hid.
TEST(RowFilter, NarrowDownToNothingLeavesRowsHiddenOtherwise)
{
    TableHost t;
    t.Rows = {{"", "h"}, {"", "a1"}, {"", "a2"}, {"", "b1"}, {"", "b2"}};
    TRowFilter f(t);
    t.HideRow(2);   // a2, hidden by the grid itself before filtering
    f.NarrowDown("b", 1);
    f.NarrowDown("b1", 1);
    EXPECT_EQ(t.Column(1).join(','), "h,b1");
    f.NarrowDown("", 1);
    EXPECT_EQ(f.FilterLevel(), 0);
    EXPECT_TRUE(t.Parked.empty());
    EXPECT_EQ(t.Column(1).join(','), "h,a1,b1,b2");
    ASSERT_EQ(t.HiddenOneByOne.size(), 1u);
    EXPECT_EQ(t.HiddenOneByOne[0][1], "a2");
}

// Positions are places in the restored list, not among the rows left. For 3 rows and {0, 2, 4} the
// parked rows take places 0, 2 and 4, and rows 0, 1, 2 fill the gaps in order.
TEST(RowFilter, RestoreOrderMergesFromTheBottom)
{
    EXPECT_EQ(FilterRestoreOrder(3, {}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FilterRestoreOrder(0, {0, 1}), (std::vector<int>{-1, -2}));
    EXPECT_EQ(FilterRestoreOrder(3, {0, 2, 4}), (std::vector<int>{-1, 0, -2, 1, -3, 2}));
    EXPECT_EQ(FilterRestoreOrder(2, {2, 3}), (std::vector<int>{0, 1, -1, -2}));
}

// The operation depends on how an item is made: NONE for the first added, AND for later ones,
// SHORT for an inserted one. With two items on one column GetColFilter returns the first, while
// RemoveColumnFilter drops both, so four items become two.
TEST(Filter, AddGetAndRemoveByColumn)
{
    TFilter filter;
    EXPECT_EQ(filter.Add()->Operation, TFilterOperation::foNONE);
    EXPECT_EQ(filter.Add()->Operation, TFilterOperation::foAND);
    EXPECT_EQ(filter.Insert(0)->Operation, TFilterOperation::foSHORT);
    filter.Items(1)->Column = 3;
    filter.Items(2)->Column = 3;
    EXPECT_TRUE(filter.HasFilter(3));
    EXPECT_EQ(filter.GetColFilter(3), filter.Items(1));
    TFilterData* added = filter.GetColFilter(7);
    EXPECT_EQ(added->Column, 7);
    EXPECT_EQ(added->Operation, TFilterOperation::foAND);
    int repainted = -1;
    filter.OnColumnFilterRemoved = [&](int col) { repainted = col; };
    filter.RemoveColumnFilter(3);
    EXPECT_EQ(filter.Count(), 2);
    EXPECT_FALSE(filter.HasFilter(3));
    EXPECT_EQ(repainted, 3);

    TFilterData source;
    source.Condition = "c";
    source.Method = TFilterMethod::fmLiteral;
    source.Prefix = "p";
    filter.SetItem(0, source);
    EXPECT_EQ(filter.Items(0)->Condition, "c");
    EXPECT_EQ(filter.Items(0)->Prefix, "p");
    EXPECT_EQ(filter.Items(0)->Method, TFilterMethod::fmExpression);   // not copied
}

// An entry without an equals sign serves as both name and condition. Later equals signs belong to
// the condition, so "x=>5=6" gives ">5=6", and quotes are kept.
TEST(RowFilter, FilterListEntrySplitsAtTheFirstEqualsSign)
{
    struct Case { const char* entry; const char* name; const char* condition; };
    const Case cases[] = {{"plain", "plain", "plain"}, {"a b=\"a b\"", "a b", "\"a b\""}, {"x=>5=6", "x", ">5=6"},
                          {"=", "", ""}};
    for (const Case& c : cases) {
        QString name, condition;
        SplitFilterEntry(c.entry, name, condition);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(condition, c.condition);
    }
}

TEST(RowFilter, ChosenEntriesSetTheColumnsConditions)
{
    TableHost t = NumberTable(3);
    TRowFilter f(t);
    // A condition on another column, to show that choosing an entry leaves it alone while checking
    // entries does not.
    f.Filter().GetColFilter(0)->Condition = "keep";
    f.SelectFilterEntry(1, 2, "two=2", "(All)");
    EXPECT_EQ(f.Filter().GetColFilter(1)->Condition, "2");
    // The callback sees the name and may replace the condition: "three" has no equals sign, so the
    // text itself would have been the condition without it.
    f.SelectFilterEntry(1, 3, "three", "(All)",
                        [](int index, const QString& name, QString& condition) {
                            EXPECT_EQ(index, 3);
                            EXPECT_EQ(name, "three");
                            condition = "3";
                        });
    EXPECT_EQ(f.Filter().GetColFilter(1)->Condition, "3");
    // Still one condition for each of columns 0 and 1: the second choice replaced the first.
    EXPECT_EQ(f.Filter().Count(), 2);
    f.SelectFilterEntry(1, 0, "(All)", "(All)");
    EXPECT_FALSE(f.Filter().HasFilter(1));
    EXPECT_TRUE(f.Filter().HasFilter(0));

    // Several checked entries become alternatives on one column: the first starts the chain and
    // the next joins by OR, so rows 1 and 3 both pass.
    f.CheckFilterEntries(1, {{1, "1"}, {3, "three=3"}}, "(All)");
    ASSERT_EQ(f.Filter().Count(), 2);   // every other column's condition went
    EXPECT_EQ(f.Filter().Items(0)->Operation, TFilterOperation::foNONE);
    EXPECT_EQ(f.Filter().Items(1)->Operation, TFilterOperation::foOR);
    EXPECT_EQ(f.Filter().Items(1)->Condition, "3");
    f.ApplyFilter();
    EXPECT_EQ(t.Column(1).join(','), "H,1,3");
}
