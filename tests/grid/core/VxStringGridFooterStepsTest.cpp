// The steps that change the rows a footer counts, each by the user's own keys and clicks on a shown grid: the footer
// follows them by difference, reading no row of a column it kept, and a program's own footer is asked again only for
// the columns whose cells changed. The test build's self-check compares every footer read with a recount; the value
// is compared here with a recount as well.
#include "FooterRecount.h"
#include "RecordsFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/FilterDropDown.h"
#include "grid/model/GridGrouping.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QTest>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

constexpr int kKey = 1, kVal = 2, kCat = 3, kCust = 4, kRecords = 300, kGroupedRecords = 12;

constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG,    TColumnCalcType::acCOUNT,
                                      TColumnCalcType::acMIN, TColumnCalcType::acMAX,    TColumnCalcType::acSTDDEV,
                                      TColumnCalcType::acDISTINCT};

// A header row over Records records: keys k001.., Val (r * 7) % 50 + 1 (above the empty cells of header rows), Cat A, B, C in turn and Cust r. The footer
// shows Kind of Val and the program's own footer under Cust, each time it is asked counted by column.
struct Footed {
    TVxStringGrid g;
    std::map<int, int> asked;
    explicit Footed(TColumnCalcType Kind, int Records = kRecords)
    {
        g.SetColCount(5);
        g.SetRowCount(Records + 2);
        g.SetCells(kKey, 0, "Key");
        g.SetCells(kVal, 0, "Val");
        g.SetCells(kCat, 0, "Cat");
        g.SetCells(kCust, 0, "Cust");
        for (int r = 1; r <= Records; ++r) {
            g.SetCells(kKey, r, QStringLiteral("k%1").arg(r, 3, 10, QLatin1Char('0')));
            g.SetCells(kVal, r, QString::number((r * 7) % 50 + 1));
            g.SetCells(kCat, r, QString(QChar(u'A' + r % 3)));
            g.SetCells(kCust, r, QString::number(r));
        }
        g.OnFooterCalc = [this](QObject*, int c, int, QString& Value) { Value = QString::number(++asked[c]); };
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(kVal, Kind);
        g.FloatingFooter().SetColumnCalc(kCust, TColumnCalcType::acCUSTOM);
    }
    QString Footer(int c) { return g.Cells(c, g.RowCount() - 1); }
    int ColumnOf(const QString& Caption)
    {
        for (int c = 0; c < g.ColCount(); ++c)
            if (g.Cells(c, 0) == Caption)
                return c;
        return -1;
    }
    void Show()
    {
        g.resize(600, 600);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.setFocus();
    }
    QPoint Centre(int c, int r)
    {
        const TRect rc = g.CellRect(c, r);
        return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    // The entry Entry of the filter list under the header of column c, picked by the mouse and Return.
    void PickFilter(int c, int Entry)
    {
        const TRect header = g.CellRect(c, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
        ASSERT_TRUE(g.DropList()->isVisible());
        g.DropList()->setCurrentRow(Entry);
        QTest::keyClick(g.DropList(), Qt::Key_Return);
        ASSERT_FALSE(g.DropList()->isVisible());
    }
};

struct Road {
    const char* name;
    std::function<void(Footed&)> take;
    bool custom;   // whether the step changes Cust's cells: the program's own footer is asked again
};

// The footer's value after the road, the rows its kept column read to get there, and the program's footer asked.
void ExpectFollowed(Footed& t, TColumnCalcType Kind, const Road& road)
{
    const int cust = t.ColumnOf("Cust");   // grouping takes Cat out
    ASSERT_EQ(t.Footer(kVal), FooterRecount(t.g, Kind, kVal));
    t.Footer(cust);
    const long long read = FooterRowsRead(t.g);
    const int asked = t.asked[cust];
    road.take(t);
    // The recount here reads the shown rows; the self-check judges a footer that counts hidden ones too.
    if (!t.g.FloatingFooter().CalculateHiddenRows() || t.g.NumHiddenRows() == 0) {
        EXPECT_EQ(t.Footer(kVal), FooterRecount(t.g, Kind, kVal));
    }
    t.Footer(cust);
    EXPECT_EQ(FooterRowsRead(t.g) - read, 0) << "rows of the column read again";
    if (road.custom) {
        EXPECT_GE(t.asked[cust] - asked, 1) << "the program's own footer asked again";
    } else {
        EXPECT_EQ(t.asked[cust] - asked, 0) << "the program's own footer asked for a column that did not change";
    }
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

} // namespace

// On a plain grid, the rows a filter hides counted or not: a filter picked from a header's list and taken off again,
// and a row added by Tab from the last cell.
TEST(VxStringGridFooterSteps, RowStepsOfAPlainGridReadNoRowOfTheColumn)
{
    const LocaleScope locale = DotDecimals();
    const Road roads[] = {
        {"a filter picked from Cat's list",
         [](Footed& t) {
             t.g.SetFilterDropDownAuto(true);
             t.PickFilter(kCat, 2);   // "(All)", then A, B, C: B's records stay
             ASSERT_EQ(t.g.RowCount(), kRecords / 3 + 2);
         },
         true},
        {"a filter picked, then switched off by the program",
         [](Footed& t) {
             t.g.SetFilterDropDownAuto(true);
             t.PickFilter(kCat, 1);
             t.Footer(kVal);
             t.g.SetFilterActive(false);
             ASSERT_EQ(t.g.RowCount(), kRecords + 2);
         },
         true},
        {"Tab from the last cell",
         [](Footed& t) {
             t.g.SetOptions(t.g.Options() | TGridOption::goTabs);
             t.g.Navigation().SetAdvanceInsert(true);
             t.g.FocusCell(kCust, kRecords);
             QTest::keyClick(&t.g, Qt::Key_Tab);
             ASSERT_EQ(t.g.RowCount(), kRecords + 3);
             EXPECT_EQ(t.g.Cells(kVal, kRecords + 1), "");
         },
         true},
    };
    for (const bool hiddenCount : {true, false})
        for (const TColumnCalcType kind : kKinds)
            for (const Road& road : roads) {
                SCOPED_TRACE(testing::Message() << road.name << ", kind " << int(kind)
                                                << (hiddenCount ? ", hidden rows counted" : ""));
                Footed t(kind);
                t.g.FloatingFooter().SetCalculateHiddenRows(hiddenCount);
                t.Show();
                ExpectFollowed(t, kind, road);
            }
}

// On a grid grouped by Cat, whose header rows count for no column: a record inserted and one deleted by their keys,
// the first group's header row dragged down with its records (the first row is a record then, where an extreme
// starts), and a header click that sorts Val alone inside the groups.
TEST(VxStringGridFooterSteps, RowStepsOfAGroupedGridReadNoRowOfTheColumn)
{
    const LocaleScope locale = DotDecimals();
    const Road roads[] = {
        {"Insert",
         [](Footed& t) {
             t.g.Navigation().SetAllowInsertRow(true);
             t.g.FocusCell(1, 5);
             QTest::keyClick(&t.g, Qt::Key_Insert);
             ASSERT_EQ(t.g.RowCount(), kGroupedRecords + 3 + 3);
         },
         true},
        {"Delete of a row",
         [](Footed& t) {
             t.g.Navigation().SetAllowDeleteRow(true);
             t.g.FocusCell(1, 5);
             QTest::keyClick(&t.g, Qt::Key_Delete);
             ASSERT_EQ(t.g.RowCount(), kGroupedRecords + 3 + 1);
         },
         true},
        {"the first group's header dragged onto the third group's",
         [](Footed& t) {
             t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving);
             ASSERT_TRUE(t.g.IsNode(1));
             ASSERT_TRUE(t.g.IsNode(11));
             const QString first = t.g.Cells(1, 1);
             records_fixture::DragRowHeader(t.g, 1, 11);
             ASSERT_NE(t.g.Cells(1, 1), first) << "the drag moved no row";
         },
         true},
        {"a header click sorting Val alone",
         [](Footed& t) {
             t.g.SortSettings().SetShow(true);
             t.g.SortSettings().SetSingleColumn(true);
             const QString top = t.g.Cells(kVal, 2);
             QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, t.Centre(kVal, 0));
             ASSERT_NE(t.g.Cells(kVal, 2), top) << "the click sorted nothing";
         },
         false},
    };
    for (const TColumnCalcType kind : kKinds)
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << road.name << ", kind " << int(kind));
            Footed t(kind, kGroupedRecords);
            t.g.Group(kCat);   // Key, Val, Cust: groups A, B, C of four records under header rows 1, 6 and 11
            ASSERT_EQ(t.g.Cells(kVal, 0), "Val");
            t.Show();
            ExpectFollowed(t, kind, road);
        }
}

// Rows holding a merged range shown again: a kept column outside the range reads no row.
TEST(VxStringGridFooterSteps, RowsOfARangeShownAgainReadOnlyTheRangesColumns)
{
    const LocaleScope locale = DotDecimals();
    Footed t(TColumnCalcType::acSUM);
    t.g.FloatingFooter().SetColumnCalc(kKey, TColumnCalcType::acDISTINCT);
    t.g.MergeCells(kVal, 20, 2, 2);   // Val and Cat of records 20 and 21
    t.g.HideRows(20, 21);
    t.Footer(kKey);
    t.Footer(kVal);
    const long long read = FooterRowsRead(t.g);
    t.g.UnHideRows(20, 21);
    EXPECT_EQ(t.Footer(kKey), FooterRecount(t.g, TColumnCalcType::acDISTINCT, kKey));
    EXPECT_EQ(FooterRowsRead(t.g) - read, 0) << "Key's rows read again";
    EXPECT_EQ(t.Footer(kVal), FooterRecount(t.g, TColumnCalcType::acSUM, kVal));
}

// A range of Val over records 20..22 (its base 41 on record 20, then 48 and 5) with some of its rows hidden and some
// shown, by the program or by a filter picked from Cat's list (20 is C, 21 A, 22 B), then every row shown again: the
// footer follows by difference, reading no row of Val, whether hidden rows count or not.
TEST(VxStringGridFooterSteps, RangeOverHiddenAndShownRowsShownAgainReadsNoRow)
{
    const LocaleScope locale = DotDecimals();
    struct RangeRoad {
        const char* name;
        std::function<void(Footed&)> hide, show;
    };
    const RangeRoad roads[] = {
        {"the base and the row below it hidden, shown by UnHideRows",
         [](Footed& t) { t.g.HideRows(20, 21); }, [](Footed& t) { t.g.UnHideRows(20, 21); }},
        {"the rows below the base hidden, shown by UnHideRowsAll",
         [](Footed& t) { t.g.HideRows(21, 22); }, [](Footed& t) { t.g.UnHideRowsAll(); }},
        {"B picked from Cat's list (the base hidden), then its level lifted",
         [](Footed& t) {
             t.g.SetFilterDropDownAuto(true);
             t.PickFilter(kCat, 2);
             ASSERT_EQ(t.g.RowCount(), kRecords / 3 + 2);
         },
         [](Footed& t) { t.g.UnHideRowList(); }},
        {"C picked from Cat's list (the base shown alone), then \"(All)\" picked",
         [](Footed& t) {
             t.g.SetFilterDropDownAuto(true);
             t.PickFilter(kCat, 3);
             ASSERT_EQ(t.g.RowCount(), kRecords / 3 + 2);
         },
         [](Footed& t) { t.PickFilter(kCat, 0); }},
    };
    for (const bool hiddenCount : {true, false})
        for (const TColumnCalcType kind :
             {TColumnCalcType::acSUM, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV})
            for (const RangeRoad& road : roads) {
                SCOPED_TRACE(testing::Message() << road.name << ", kind " << int(kind)
                                                << (hiddenCount ? ", hidden rows counted" : ""));
                Footed t(kind);
                t.g.FloatingFooter().SetCalculateHiddenRows(hiddenCount);
                t.g.MergeCells(kVal, 20, 1, 3);
                t.Show();
                road.hide(t);
                ASSERT_TRUE(t.g.IsHiddenRow(21));
                if (!hiddenCount) {
                    EXPECT_EQ(t.Footer(kVal), FooterRecount(t.g, kind, kVal));
                }
                t.Footer(kVal);
                const long long read = FooterRowsRead(t.g);
                road.show(t);
                ASSERT_EQ(t.g.NumHiddenRows(), 0);
                EXPECT_EQ(t.Footer(kVal), FooterRecount(t.g, kind, kVal));
                EXPECT_EQ(FooterRowsRead(t.g) - read, 0) << "Val's rows read again";
                EXPECT_EQ(CheckConsistency(t.g), QString());
            }
}
