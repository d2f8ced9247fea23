#include "grid/model/GridCalc.h"
#include <QStringList>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {
// Column 0 holds row tags, column 1 the values; "m" in column 0 marks a row that does not count.
struct Table {
    std::vector<QStringList> rows;
    TCalcSource Source() const
    {
        TCalcSource s;
        s.Cells = [this](int c, int r) { return rows[std::size_t(r)].value(c); };
        s.Floats = [this](int c, int r) {
            const QString t = rows[std::size_t(r)].value(c);
            if (t.isEmpty() || t == "-")
                return 0.0;
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok)
                throw std::runtime_error("Cell does not contain a float value");
            return v;
        };
        s.Counted = [this](int, int r) { return rows[std::size_t(r)].value(0) != "m"; };
        return s;
    }
};

Table Column(std::initializer_list<const char*> values)
{
    Table t;
    for (const char* v : values)
        t.rows.push_back({"", v});
    return t;
}
} // namespace

TEST(GridCalc, ColumnAggregatesPassOverTextsAndCountEmptyAsZero)
{
    const Table t = Column({"1", "x", "2.5", ""});
    const TCalcSource s = t.Source();
    EXPECT_DOUBLE_EQ(ColumnSum(s, 1, 0, 3), 3.5);
    EXPECT_DOUBLE_EQ(ColumnAvg(s, 1, 0, 3), 3.5 / 4);
    EXPECT_DOUBLE_EQ(ColumnMax(s, 1, 0, 3), 2.5);
    EXPECT_DOUBLE_EQ(ColumnMin(s, 1, 0, 3), 0.0);
    EXPECT_THROW(ColumnStdDev(s, 1, 0, 3), std::runtime_error);   // every row must be a number
    EXPECT_EQ(ColumnDistinct(s, 1, 0, 3), 4);
}

TEST(GridCalc, MinAndMaxStartFromTheFirstRowUnprotected)
{
    Table a = Column({"5", "3", "x"});
    EXPECT_DOUBLE_EQ(ColumnMin(a.Source(), 1, 0, 2), 3.0);
    EXPECT_DOUBLE_EQ(ColumnMax(a.Source(), 1, 0, 2), 5.0);
    const Table b = Column({"x", "3", "5"});
    EXPECT_THROW(ColumnMin(b.Source(), 1, 0, 2), std::runtime_error);
    EXPECT_THROW(ColumnMax(b.Source(), 1, 0, 2), std::runtime_error);
    Table m = Column({"9", "3", "5"});
    m.rows[0][0] = "m";   // the start value is taken even from a row that does not count
    EXPECT_DOUBLE_EQ(ColumnMax(m.Source(), 1, 0, 2), 9.0);
    EXPECT_DOUBLE_EQ(ColumnSum(m.Source(), 1, 0, 2), 8.0);
}

TEST(GridCalc, RowsThatDoNotCountAreLeftOutButAveragesDivideByTheRange)
{
    Table t = Column({"2", "4", "10"});
    t.rows[2][0] = "m";
    const TCalcSource s = t.Source();
    EXPECT_DOUBLE_EQ(ColumnSum(s, 1, 0, 2), 6.0);
    EXPECT_DOUBLE_EQ(ColumnAvg(s, 1, 0, 2), 2.0);
    EXPECT_DOUBLE_EQ(ColumnMax(s, 1, 0, 2), 4.0);
    // Population deviation around that average, over every row.
    EXPECT_DOUBLE_EQ(ColumnStdDev(s, 1, 0, 2), std::sqrt((0.0 + 4.0 + 64.0) / 3));
}

TEST(GridCalc, StdDevAndDistinctOfSmallTables)
{
    const Table t = Column({"2", "4", "4", "4", "5", "5", "7", "9"});
    EXPECT_DOUBLE_EQ(ColumnStdDev(t.Source(), 1, 0, 7), 2.0);
    EXPECT_DOUBLE_EQ(ColumnStdDev(t.Source(), 1, 3, 3), 0.0);
    EXPECT_EQ(ColumnDistinct(Column({"a", "A", "b", ""}).Source(), 1, 0, 3), 3);
}

TEST(GridCalc, EmptyRanges)
{
    const Table t = Column({"x", "3"});
    const TCalcSource s = t.Source();
    EXPECT_DOUBLE_EQ(ColumnSum(s, 1, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(ColumnAvg(s, 1, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(ColumnAvg(s, 1, 1, -3), 0.0);
    EXPECT_DOUBLE_EQ(ColumnStdDev(s, 1, 1, 0), 0.0);    // no rows: no spread
    EXPECT_DOUBLE_EQ(ColumnStdDev(s, 1, 1, -3), 0.0);
    EXPECT_EQ(ColumnDistinct(s, 1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(ColumnMax(s, 1, 1, 0), 3.0);        // the start value, unchanged
}

TEST(GridCalc, RowAggregatesOverCountedCells)
{
    Table t;
    t.rows = {{"1", "x", "6", "-2", "m"}};
    TCalcSource s = t.Source();
    s.Counted = [](int c, int) { return c != 4; };   // column 4 is covered by a merged cell
    EXPECT_DOUBLE_EQ(RowSum(s, 0, 0, 4), 5.0);
    EXPECT_DOUBLE_EQ(RowAvg(s, 0, 0, 4), 1.0);
    EXPECT_DOUBLE_EQ(RowMin(s, 0, 0, 4), -2.0);
    EXPECT_DOUBLE_EQ(RowMax(s, 0, 0, 4), 6.0);
    EXPECT_DOUBLE_EQ(RowAvg(s, 0, 3, 2), 0.0);
    EXPECT_DOUBLE_EQ(RowSum(s, 0, 3, 2), 0.0);
    EXPECT_DOUBLE_EQ(RowMin(s, 0, 2, 1), 6.0);
    EXPECT_THROW(RowMax(s, 0, 1, 3), std::runtime_error);
}

TEST(GridCalc, KindsComputedHereAndThoseLeftToTheGrid)
{
    const Table t = Column({"1", "2", "2", "7"});
    const TCalcSource s = t.Source();
    struct Case { int method; TColumnCalcType kind; std::optional<double> value; };
    const Case cases[] = {
        {1, TColumnCalcType::acSUM, 12.0}, {2, TColumnCalcType::acAVG, 3.0}, {3, TColumnCalcType::acMIN, 1.0},
        {4, TColumnCalcType::acMAX, 7.0}, {5, TColumnCalcType::acCOUNT, std::nullopt},
        {6, TColumnCalcType::acCUSTOM, std::nullopt}, {7, TColumnCalcType::acDISTINCT, 3.0},
        {8, TColumnCalcType::acSTDDEV, std::sqrt(22.0 / 4)}, {0, TColumnCalcType::acNONE, std::nullopt},
        {9, TColumnCalcType::acNONE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(GroupCalcKind(c.method), c.kind);
        const std::optional<double> v = ColumnCalcValue(c.kind, s, 1, 0, 3);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
    EXPECT_FALSE(ColumnCalcValue(TColumnCalcType::acSPREAD, s, 1, 0, 3));
}

TEST(GridCalc, FooterValueLeavesTheFooterRowOut)
{
    // A fixed row, three data rows and the footer row; two more rows hidden (real rows past the shown ones).
    const Table t = Column({"h", "1", "2", "4", "F", "8", "16"});
    const TCalcSource s = t.Source();
    EXPECT_DOUBLE_EQ(*FooterCalcValue(TColumnCalcType::acSUM, s, 1, 1, 5, 0), 7.0);
    EXPECT_DOUBLE_EQ(*FooterCalcValue(TColumnCalcType::acCOUNT, s, 1, 1, 5, 0), 3.0);
    EXPECT_DOUBLE_EQ(*FooterCalcValue(TColumnCalcType::acCOUNT, s, 1, 1, 5, 2), 5.0);
    EXPECT_DOUBLE_EQ(*FooterCalcValue(TColumnCalcType::acMAX, s, 1, 1, 5, 0), 4.0);
    EXPECT_FALSE(FooterCalcValue(TColumnCalcType::acCUSTOM, s, 1, 1, 5, 0));
    EXPECT_FALSE(FooterCalcValue(TColumnCalcType::acNONE, s, 1, 1, 5, 0));
}

TEST(GridCalc, FooterTemplate)
{
    const QStringList row = {"7", "x", "3.50"};
    const auto cell = [&](int c) { return row.value(c); };
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"ID <#0> costs <#2> EUR", "ID 7 costs 3.50 EUR"},
        {"<#2><#0>", "3.507"},
        {"a <#3> b", "a  b"},          // no such column
        {"a <#-1> b", "a  b"},
        {"a <#x> b", "a  b"},          // not a number: dropped
        {"a <#0", "a <#0"},            // never closed: copied as it stands
        {"<#0> and <#1", "7 and <#1"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandFooterTemplate(c.in, 3, cell), c.out) << c.in;
}

// A footer column kept through random changes of single cells (numbers, infinite and undefined ones, texts, empty,
// rows that do not count, the first row), and through rows that come and go, gives what reading the column whole
// gives, and reads no row to follow a change, whatever the kind: each change hands the column the cell's old and new
// count.
TEST(GridCalc, FooterColumnKeptByChangesAgreesWithReadingItWhole)
{
    const QStringList values{"1", "5", "-3", "5", "x", "X", "", "12.5", "0", "-3", "inf", "-inf", "nan"};
    for (const TColumnCalcType kind :
         {TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN, TColumnCalcType::acMAX,
          TColumnCalcType::acCOUNT, TColumnCalcType::acSTDDEV, TColumnCalcType::acDISTINCT}) {
        SCOPED_TRACE(int(kind));
        unsigned seed = 7;
        const auto pick = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % unsigned(n));
        };
        Table t = Column({"h", "4", "2", "9", "7", "F"});
        t.rows[3][0] = "m";   // counts in no aggregate
        long long reads = 0;
        TCalcSource s = t.Source();
        const auto floats = s.Floats;
        s.Floats = [&reads, floats](int c, int r) {
            ++reads;
            return floats(c, r);
        };
        const auto cells = s.Cells;
        s.Cells = [&reads, cells](int c, int r) {
            ++reads;
            return cells(c, r);
        };
        // What row r counts, as the grid's door hands it.
        const auto countOf = [&](int r) {
            TFooterCount count;
            count.Present = true;
            count.Text = t.rows[std::size_t(r)][1];
            try {
                count.Value = t.Source().Floats(1, r);
            } catch (const std::exception&) {
            }
            count.Counted = t.rows[std::size_t(r)][0] != "m";
            return count;
        };
        TFooterColumn footer;
        try {
            footer.Read(kind, s, 1, 1, int(t.rows.size()), 0);
        } catch (const std::exception&) {
        }
        for (int step = 0; step < 300; ++step) {
            const int records = int(t.rows.size()) - 2;   // a fixed row, the records, the footer row
            const int what = pick(6);
            reads = 0;
            if (what == 0 && records < 8) {   // a row comes
                const int at = 1 + pick(records + 1);
                t.rows.insert(t.rows.begin() + at, QStringList{pick(3) == 0 ? "m" : "", values[pick(int(values.size()))]});
                footer.Changed(TFooterCount(), countOf(at));
            } else if (what == 1 && records > 1) {   // a row goes
                const int at = 1 + pick(records);
                footer.Changed(countOf(at), TFooterCount());
                t.rows.erase(t.rows.begin() + at);
            } else {   // a cell is written
                const int r = 1 + pick(records);
                const TFooterCount old = countOf(r);
                t.rows[std::size_t(r)][1] = values[pick(int(values.size()))];
                footer.Changed(old, countOf(r));
            }
            std::optional<double> first;
            if (t.rows.size() > 2)
                first = countOf(1).Value;
            footer.SetFirst(first);
            const int rowCount = int(t.rows.size());
            std::optional<double> want;
            try {
                want = FooterCalcValue(kind, t.Source(), 1, 1, rowCount, 0);
            } catch (const std::exception&) {
            }
            EXPECT_EQ(reads, 0) << "step " << step;
            if (!want)
                continue;   // a reading that raises shows nothing new
            const std::optional<double> got = footer.Value();
            ASSERT_TRUE(got.has_value()) << "step " << step;
            if (std::isfinite(*want))
                EXPECT_NEAR(*got, *want, 1e-9) << "step " << step;
            else   // an infinite or undefined value, as the recount has it
                EXPECT_EQ(QString::number(*got), QString::number(*want)) << "step " << step;
        }
    }
}

// A minimum or a maximum keeps a count per distinct value: a value held by many rows stays until its last row
// leaves, and the next extreme takes over then.
TEST(GridCalc, FooterExtremeKeepsARowCountPerDistinctValue)
{
    TFooterColumn footer;
    Table t = Column({"h", "3", "1", "1", "7", "F"});
    footer.Read(TColumnCalcType::acMIN, t.Source(), 1, 1, 6, 0);
    EXPECT_EQ(footer.Value(), 1.0);
    const auto value = [](double v) {
        TFooterCount c;
        c.Present = true;
        c.Value = v;
        c.Counted = true;
        return c;
    };
    footer.Changed(value(1), value(5));
    EXPECT_EQ(footer.Value(), 1.0);   // another row holds 1 still
    footer.Changed(value(1), value(6));
    EXPECT_EQ(footer.Value(), 3.0);   // 3, 5, 6, 7
    footer.Changed(value(3), value(9));   // the first row
    footer.SetFirst(9);
    EXPECT_EQ(footer.Value(), 5.0);
}

// A distinct count keeps a text no row holds any longer until most of its texts are such, then lets them go
// together: a cell that takes thousands of texts in turn (integers, and words in upper and lower case) counts right
// throughout.
TEST(GridCalc, FooterDistinctForgetsTextsNoRowHolds)
{
    Table t = Column({"h", "a", "B", "a", "F"});
    TFooterColumn footer;
    footer.Read(TColumnCalcType::acDISTINCT, t.Source(), 1, 1, int(t.rows.size()), 0);
    const auto text = [](int k) {
        return TFooterCount{true, k % 2 ? QString::number(k) : QStringLiteral("%1t%2").arg(k % 3 ? "x" : "X").arg(k),
                            {}, false};
    };
    for (int k = 0; k < 3000; ++k) {
        TFooterCount old{true, t.rows[2][1], {}, false};
        const TFooterCount now = text(k);
        t.rows[2][1] = now.Text;
        footer.Changed(old, now);
        ASSERT_EQ(footer.Value(), FooterCalcValue(TColumnCalcType::acDISTINCT, t.Source(), 1, 1, 5, 0)) << k;
    }
    t.rows[2][1] = "A";   // one text with row 1's, case aside
    footer.Changed(text(2999), {true, "A", {}, false});
    EXPECT_EQ(footer.Value(), 1.0);
}

// A distinct count tells texts apart, not values: each spelling of one number counts once, as it comes and as it
// goes, whether it spells an integer as it prints or not.
TEST(GridCalc, FooterDistinctCountsEachSpellingOfANumberApart)
{
    Table t = Column({"h", "1", "01", "1.0", "+1", "-0", "0", "-1", "1", "123456789012345678", "1234567890123456789",
                      "F"});
    TFooterColumn footer;
    footer.Read(TColumnCalcType::acDISTINCT, t.Source(), 1, 1, int(t.rows.size()), 0);
    const auto expectRecount = [&] {
        const int rowCount = int(t.rows.size());
        EXPECT_EQ(footer.Value(), FooterCalcValue(TColumnCalcType::acDISTINCT, t.Source(), 1, 1, rowCount, 0));
    };
    expectRecount();
    EXPECT_EQ(footer.Value(), 9.0);
    // The records leave from the first on; each leaves its text's count.
    while (t.rows.size() > 2) {
        TFooterCount gone;
        gone.Present = true;
        gone.Text = t.rows[1][1];
        footer.Changed(gone, TFooterCount());
        t.rows.erase(t.rows.begin() + 1);
        SCOPED_TRACE(gone.Text.toStdString());
        expectRecount();
    }
    EXPECT_EQ(footer.Value(), 0.0);
}
