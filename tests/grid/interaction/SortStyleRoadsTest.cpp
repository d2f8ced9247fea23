// Header clicks on a shown grid order the rows by what each sort style and each kind the automatic recognition
// finds compares, one way and then the other; the texts' own order differs from it in every case.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct StyleCase {
    const char* name;
    TSortStyle style;   // from OnGetFormat; ssAutomatic leaves it to the recognition
    QString prefix, suffix;
    QStringList texts;   // column 2 of the rows labelled c, a and b in column 1
    QStringList ascending = {"a", "b", "c"};   // the labels after one click
    std::function<void(TVxStringGrid&)> set = [](TVxStringGrid&) {};
};

QStringList Labels(TVxStringGrid& g)
{
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r)
        out << g.Cells(1, r);
    return out;
}

// One click on the header of column 2 orders the labels as the case says, a second the other way.
void ClickSorts(const StyleCase& c)
{
    SCOPED_TRACE(c.name);
    TVxStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    const char* labels[] = {"c", "a", "b"};
    for (int r = 1; r <= 3; ++r) {
        g.SetCells(1, r, labels[r - 1]);
        g.SetCells(2, r, c.texts[r - 1]);
    }
    c.set(g);
    if (c.style != TSortStyle::ssAutomatic)
        g.OnGetFormat = [&](QObject*, int ACol, TSortStyle& AStyle, QString& APrefix, QString& ASuffix) {
            if (ACol == 2) {
                AStyle = c.style;
                APrefix = c.prefix;
                ASuffix = c.suffix;
            }
        };
    g.SortSettings().SetShow(true);
    g.resize(400, 200);
    g.show();
    const TRect header = g.CellRect(2, 0);
    const QPoint at(header.Left + 20, header.Top + 6);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(g.SortSettings().Column(), 2);
    EXPECT_EQ(Labels(g), c.ascending);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(g.SortSettings().Direction(), TSortDirection::sdDescending);
    QStringList descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(Labels(g), descending);
}

} // namespace

TEST(SortStyleRoads, HeaderClicksOrderByEachStyleAndRecognisedKind)
{
    const LocaleScope us = DotDecimals();   // "/" dates in month-day-year order, ":" times, "," groups
    const auto byLength = [](TVxStringGrid& g) {
        g.OnCustomCompare = [](QObject*, const QString& S1, const QString& S2, int& Res) {
            Res = S1.size() < S2.size() ? -1 : S1.size() > S2.size() ? 1 : 0;
        };
    };
    const auto byColumn3 = [](TVxStringGrid& g) {
        g.SetCells(3, 1, "3");
        g.SetCells(3, 2, "1");
        g.SetCells(3, 3, "2");
        g.OnRawCompare = [&g](QObject*, int, int Row1, int Row2, int& Res) {
            Res = g.Cells(3, Row1).toInt() - g.Cells(3, Row2).toInt();
        };
    };
    const StyleCase cases[] = {
        {"numbers recognised", TSortStyle::ssAutomatic, {}, {}, {"10", "2", "9"}},
        {"numbers", TSortStyle::ssNumeric, {}, {}, {"10", "-2", "9.5"}},
        {"numbers with a prefix and a suffix", TSortStyle::ssNumeric, "$", " EUR", {"$10 EUR", "$2 EUR", "$9 EUR"}},
        {"financial", TSortStyle::ssFinancial, {}, {}, {"1,000.5", "2.25", "999"}},
        {"alpha-numeric of numbers", TSortStyle::ssAlphaNumeric, {}, {}, {"10", "2", "9"}},
        {"alphabetic without case", TSortStyle::ssAlphaNoCase, {}, {}, {"C", "a", "B"}},
        {"alphabetic with case", TSortStyle::ssAlphaCase, {}, {}, {"b", "B", "a"}},
        {"recognised text, case ignored", TSortStyle::ssAutomatic, {}, {}, {"C", "a", "B"}, {"a", "b", "c"},
         [](TVxStringGrid& g) { g.SortSettings().SetIgnoreCase(true); }},
        {"numbers as text without AutoFormat", TSortStyle::ssAutomatic, {}, {}, {"10", "2", "9"}, {"c", "a", "b"},
         [](TVxStringGrid& g) { g.SortSettings().SetAutoFormat(false); }},
        {"locale's order without case", TSortStyle::ssAnsiAlphaNoCase, {}, {}, {"cherry", "apple", "Banana"}},
        {"locale's order with case", TSortStyle::ssAnsiAlphaCase, {}, {}, {"cherry", "apple", "Banana"}},
        {"dates recognised", TSortStyle::ssAutomatic, {}, {}, {"2/20/2024", "12/31/2023", "1/15/2024"}},
        {"dates", TSortStyle::ssDate, {}, {}, {"2/20/2024", "12/31/2023", "1/15/2024"}},
        {"date-times recognised", TSortStyle::ssAutomatic, {}, {}, {"1/15/2024 9:30", "12/31/2023 10:00", "1/15/2024 8:00"}},
        {"day-month-year dates", TSortStyle::ssShortDateEU, {}, {}, {"01/03/2024", "15/01/2024", "20/02/2024"}},
        {"month-day-year dates", TSortStyle::ssShortDateUS, {}, {}, {"2/20/2024", "12/31/2023", "1/15/2024"}},
        {"times recognised", TSortStyle::ssAutomatic, {}, {}, {"23:15", "9:00", "10:30"}},
        {"times", TSortStyle::ssTime, {}, {}, {"23:15", "9:00", "10:30"}},
        {"the program's comparison", TSortStyle::ssCustom, {}, {}, {"xxx", "z", "yy"}, {"a", "b", "c"}, byLength},
        {"the program's comparison of rows", TSortStyle::ssRaw, {}, {}, {"a", "c", "b"}, {"a", "b", "c"}, byColumn3},
    };
    for (const StyleCase& c : cases)
        ClickSorts(c);
}

// Under a locale of decimal commas, "." groups and day-month-year dates with ".", the recognition and the styles read
// its numbers and dates.
TEST(SortStyleRoads, HeaderClicksReadTheLocalesNumbersAndDates)
{
    const LocaleScope german = CommaDecimals();
    const StyleCase cases[] = {
        {"decimal commas recognised", TSortStyle::ssAutomatic, {}, {}, {"10,5", "-2,25", "9,75"}},
        {"financial", TSortStyle::ssFinancial, {}, {}, {"1.000,5", "2,25", "999"}},
        {"dates recognised", TSortStyle::ssAutomatic, {}, {}, {"01.03.2024", "15.01.2024", "20.02.2024"}},
        {"dates", TSortStyle::ssDate, {}, {}, {"01.03.2024", "15.01.2024", "20.02.2024"}},
    };
    for (const StyleCase& c : cases)
        ClickSorts(c);
}
