/*
 * Checks how a string grid hides and restores rows by conditions, by text narrowed step by step,
 * by a column's drop-down list and by overridden row matching. Each test fills a fresh grid with
 * numbers or words, changes the conditions or the search text, and compares the rows still
 * displayed with a list worked out by hand. Hiding a row shortens the display and renumbers the
 * rows after it, so the expectations depend on whether a call takes a display row or a real row.
 * Levels of hiding stack, and several tests take them off again to prove that the rows return in
 * their old places.
 */
#include "grid/model/RowFilter.h"
#include "grid/model/IntList.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxStringGrid.h"
#include "support/QStringPrinter.h"
#include <functional>
#include <QTest>
#include "grid/interaction/FilterDropDown.h"
#include <gtest/gtest.h>

namespace {
// Column 1 holds 1..n, column 2 a tag per row, so a row that comes back in the wrong place shows.
struct NumberGrid {
    TVxStringGrid g;
    explicit NumberGrid(int n)
    {
        g.SetColCount(3);
        g.SetRowCount(n + 1);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        for (int r = 1; r <= n; ++r) {
            g.SetCells(1, r, QString::number(r));
            g.SetCells(2, r, QStringLiteral("t%1").arg(r));
        }
    }
    // Walks the display rows only, from the first row below the fixed ones to the current
    // RowCount. A filtered-out row is therefore missing from the result, and a grid with nothing
    // but its fixed row gives an empty list.
    QStringList Shown(int c)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            out << g.Cells(c, r);
        return out;
    }
    // Both ends are included: Range(3, 6, "t") gives t3, t4, t5, t6. Its results are compared with
    // Shown, for column 1 without a prefix and for column 2 with "t".
    static QStringList Range(int from, int to, const char* prefix = "")
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QLatin1String(prefix) + QString::number(i);
        return out;
    }
    // Only adds an entry to the filter on column 1. No row goes until the test calls ApplyFilter
    // or SetFilterActive, and earlier entries stay unless the test clears them.
    void AddCondition(const char* condition)
    {
        TFilterData* item = g.Filter().Add();
        item->Column = 1;
        item->Condition = QLatin1String(condition);
    }
};
} // namespace

TEST(VxStringGridFilter, LevelsStackAndComeOffOneByOneInTheirOrder)
{
    NumberGrid t(8);
    t.AddCondition(">2");
    t.g.ApplyFilter();
    // Clearing the conditions does not bring rows back: the level made by ">2" stays applied, and
    // the next ApplyFilter puts "<7" on top of it as a second level.
    t.g.Filter().Clear();
    t.AddCondition("<7");
    t.g.ApplyFilter();
    EXPECT_EQ(t.g.FilterLevel(), 2);
    EXPECT_EQ(t.Shown(1), NumberGrid::Range(3, 6));
    EXPECT_EQ(t.Shown(2), NumberGrid::Range(3, 6, "t"));

    t.g.RemoveLastFilter();
    // Only the "<7" level came off, so 7 and 8 return while 1 and 2 stay hidden by the first
    // level.
    EXPECT_EQ(t.Shown(1), NumberGrid::Range(3, 8));
    EXPECT_EQ(t.Shown(2), NumberGrid::Range(3, 8, "t"));
    t.g.RemoveLastFilter();
    EXPECT_EQ(t.g.FilterLevel(), 0);
    EXPECT_EQ(t.Shown(1), NumberGrid::Range(1, 8));
    EXPECT_EQ(t.Shown(2), NumberGrid::Range(1, 8, "t"));
    // With no level left, the call reports false instead of taking anything off.
    EXPECT_FALSE(t.g.RemoveLastFilter());
}

TEST(VxStringGridFilter, FilterActiveRejectingEveryRowHidesTheSelectionAndComesBack)
{
    NumberGrid t(4);
    t.AddCondition(">9");
    t.g.SetFilterActive(true);
    // Only the fixed row remains. There is no normal row for the selection to stand on, so it must
    // be reported as hidden until the rows return.
    EXPECT_EQ(t.g.RowCount(), 1);
    EXPECT_TRUE(t.g.SelectionHidden());
    t.g.SetFilterActive(false);
    EXPECT_EQ(t.g.RowCount(), 5);
    EXPECT_EQ(t.g.FixedRows(), 1);
    EXPECT_FALSE(t.g.SelectionHidden());
    EXPECT_EQ(t.Shown(2), NumberGrid::Range(1, 4, "t"));
}

// Switching the filter on asks the program about every normal row with the conditions' answer, and reports the
// progress after each row and once more at the end.
TEST(VxStringGridFilter, FilterActiveAsksTheProgramAndReportsProgress)
{
    NumberGrid t(8);
    t.AddCondition(">2");
    std::vector<std::pair<int, bool>> asked;
    // AcceptRow arrives holding the verdict of the conditions and leaves holding the final one.
    // Row 5 comes in as true because 5 is above 2, and is turned down here.
    t.g.OnCustomFilter = [&](QObject*, int ARow, bool& AcceptRow) {
        asked.push_back({ARow, AcceptRow});
        if (t.g.Cells(1, ARow) == "5")
            AcceptRow = false;
    };
    std::vector<int> progress;
    t.g.OnFilterProgress = [&](QObject*, int p) { progress.push_back(p); };
    t.g.SetFilterActive(true);
    EXPECT_EQ(t.Shown(1), (QStringList{"3", "4", "6", "7", "8"}));
    // The row numbers run 1 to 8 without a gap although rows 1 and 2 are rejected, so rows keep
    // their numbers while they are being judged.
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{
                         {1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}}));
    // One row of eight is 12.5 percent, and halves round to the even neighbour: 12.5 gives 12,
    // 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88.
    EXPECT_EQ(progress, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100, 100}));
}

TEST(VxStringGridFilter, NarrowDownStacksWidensAndRebuilds)
{
    const QStringList words{"abc", "abd", "axe", "xab", "b"};
    NumberGrid t(int(words.size()));
    for (int i = 0; i < words.size(); ++i)
        t.g.SetCells(1, i + 1, words[i]);

    // Each text extends the one before, so each call adds a level. The text may stand anywhere in
    // the cell: "ab" keeps "xab" as well as "abc" and "abd".
    t.g.NarrowDown("a", 1);
    t.g.NarrowDown("ab", 1);
    t.g.NarrowDown("abc", 1);
    EXPECT_EQ(t.g.FilterLevel(), 3);
    EXPECT_EQ(t.Shown(1), QStringList{"abc"});
    // Going back to a shorter text returns to the level made for it, which brings "abd" and "xab"
    // back.
    t.g.NarrowDown("ab", 1);
    EXPECT_EQ(t.g.FilterLevel(), 2);
    EXPECT_EQ(t.Shown(1), (QStringList{"abc", "abd", "xab"}));
    // "x" does not continue "ab", so the old levels go and a single new one is built from all the
    // words. "axe" shows again although "ab" had hidden it.
    t.g.NarrowDown("x", 1);
    EXPECT_EQ(t.g.FilterLevel(), 1);
    EXPECT_EQ(t.Shown(1), (QStringList{"axe", "xab"}));
    t.g.NarrowDown("", 1);
    EXPECT_EQ(t.g.FilterLevel(), 0);
    EXPECT_EQ(t.Shown(1), words);
}

TEST(VxStringGridFilter, ChoosingTheClearEntryRemovesTheColumnCondition)
{
    NumberGrid t(3);
    t.g.SetFilterDropDownAuto(true);
    t.g.SetFilterCol(1);
    t.g.FilterSelected(1);   // "(All)" first, then the sorted values
    EXPECT_EQ(t.g.Filter().Count(), 1);
    EXPECT_EQ(t.Shown(1), QStringList{"1"});
    EXPECT_EQ(t.g.FilterCol(), -1);

    // The pick before reset FilterCol to -1, so the column has to be set again before another
    // entry is chosen.
    t.g.SetFilterCol(1);
    t.g.FilterSelected(0);
    EXPECT_FALSE(t.g.Filter().HasFilter(1));
    EXPECT_EQ(t.Shown(1), NumberGrid::Range(1, 3));
}

TEST(VxStringGridFilter, NarrowingToNothingKeepsRowsHiddenOtherwise)
{
    NumberGrid t(6);
    t.g.HideRow(2);   // real row 2 holds 2
    // Row 2 was already hidden when this level was made. Taking the level off must return rows 3
    // to 6 only, not each row that is out of sight.
    t.g.NarrowDown("1", 1);
    t.g.NarrowDown("", 1);
    EXPECT_EQ(t.g.FilterLevel(), 0);
    EXPECT_TRUE(t.g.IsHiddenRow(2));
    EXPECT_EQ(t.Shown(1), (QStringList{"1", "3", "4", "5", "6"}));
    EXPECT_EQ(t.Shown(2), (QStringList{"t1", "t3", "t4", "t5", "t6"}));
}

// A level the program hid with HideRowList is its own: every road that takes the filter's levels off leaves it,
// below the filter's level or above it, and UnHideRowList still lifts it.
TEST(VxStringGridFilter, TakingTheFiltersLevelsOffLeavesTheProgramsLevel)
{
    const std::pair<const char*, std::function<void(TVxStringGrid&)>> roads[] = {
        {"RemoveLastFilter", [](TVxStringGrid& g) { g.RemoveLastFilter(); }},
        {"RemoveAllFilters", [](TVxStringGrid& g) { g.RemoveAllFilters(); }},
        {"NarrowDown of nothing", [](TVxStringGrid& g) { g.NarrowDown("", 1); }},
    };
    for (const bool programFirst : {true, false})
        for (const auto& [name, road] : roads) {
            SCOPED_TRACE(std::string(name) + (programFirst ? ", program's level first" : ", filter's first"));
            NumberGrid t(12);
            // Looks the row up by its text because its display number depends on the order: 10
            // stands at row 10 in the full grid, but at row 2 once narrowing has left 1, 10, 11
            // and 12.
            const auto hide = [&] {
                TIntList list(0, 0);
                for (int r = 1; r < t.g.RowCount(); ++r)
                    if (t.g.Cells(1, r) == "10")
                        list.Add(r);
                t.g.HideRowList(list);
            };
            if (programFirst)
                hide();
            t.g.NarrowDown("1", 1);   // leaves 1, 10, 11 and 12
            if (!programFirst)
                hide();
            ASSERT_EQ(t.Shown(1), (QStringList{"1", "11", "12"}));
            road(t.g);
            QStringList but10 = NumberGrid::Range(1, 12), but10Tags = NumberGrid::Range(1, 12, "t");
            but10.removeAll("10");
            but10Tags.removeAll("t10");
            EXPECT_EQ(t.Shown(1), but10);
            EXPECT_EQ(t.Shown(2), but10Tags);
            t.g.UnHideRowList();
            EXPECT_EQ(t.Shown(1), NumberGrid::Range(1, 12));
            EXPECT_EQ(t.Shown(2), NumberGrid::Range(1, 12, "t"));
        }
}

TEST(VxStringGridFilter, ConditionsJoinByTheirOperations)
{
    struct Case {
        TFilterOperation second;
        QStringList shown;
    };
    // The first condition matches rows 1 and 2, the second 2, 3 and 4. Row 2 matches both, so
    // foXOR drops it, and row 5 matches neither, so no operation shows it.
    const Case cases[] = {
        {TFilterOperation::foAND, {"2"}},
        {TFilterOperation::foOR, {"1", "2", "3", "4"}},
        {TFilterOperation::foXOR, {"1", "3", "4"}},
    };
    for (const Case& c : cases) {
        NumberGrid t(5);
        t.AddCondition("<3");             // 1, 2
        TFilterData* tag = t.g.Filter().Add();
        tag->Column = 2;
        tag->Condition = "t2|t3|t4";      // 2, 3, 4 (an or-term of the condition language)
        tag->Operation = c.second;
        t.g.ApplyFilter();
        EXPECT_EQ(t.Shown(1), c.shown) << int(c.second);
    }
}

// A user picks an entry of a column's own filter list from the header's filter button: its name becomes the
// header, its condition filters, and the program hears of the pick and of the filter done.
TEST(VxStringGridFilter, ColumnGridEntryNamesTheHeaderAndFilters)
{
    TVxColumnGrid g;
    g.SetColCount(2);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    for (int r = 1; r < 5; ++r)
        g.SetCells(1, r, QString::number(r * 50));
    TGridColumnItem* item = g.Columns().GetItem(1);
    // An entry splits at its first "=": "High=>100" gives the name "High" and the condition
    // ">100".
    item->SetFilter({"High=>100", "50"});
    item->SetFilterCaseSensitive(true);
    g.SetAutoFilterDisplay(true);
    g.SetFilterDropDownAuto(true);
    QStringList picks;
    int done = 0;
    g.OnFilterSelect = [&](QObject*, int Column, int ItemIndex, const QString& FriendlyName, QString& Condition) {
        // Both texts go in with one arg call, so a place marker inside the name would not be
        // replaced by the condition.
        picks << QStringLiteral("%1 %2 %3 %4").arg(Column).arg(ItemIndex).arg(FriendlyName, Condition);
    };
    g.OnFilterDone = [&](QObject*) { ++done; };
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // An ASSERT that fails in here leaves only this lambda, and the test goes on after the call.
    // Moving the cursor to the last row first makes the later check of row 1 meaningful.
    auto pick = [&](int Row) {
        g.SetRow(g.RowCount() - 1);   // the cursor goes to the first record
        const TRect header = g.CellRect(1, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
        ASSERT_TRUE(g.DropList()->isVisible());
        ASSERT_EQ(g.DropList()->count(), 2) << "the names of the column's own entries";
        g.DropList()->setCurrentRow(Row);
        QTest::keyClick(g.DropList(), Qt::Key_Return);
        ASSERT_FALSE(g.DropList()->isVisible());
    };
    pick(0);
    EXPECT_EQ(item->Header(), "High");
    EXPECT_EQ(g.Filter().GetColFilter(1)->Condition, ">100");
    EXPECT_TRUE(g.Filter().GetColFilter(1)->CaseSensitive);
    EXPECT_EQ(g.RowCount(), 3);   // 150 and 200 left
    EXPECT_EQ(g.FilterCol(), -1);
    EXPECT_EQ(g.Row(), 1);

    pick(1);   // no "=": the whole entry is name and condition
    EXPECT_EQ(item->Header(), "50");
    EXPECT_EQ(g.Filter().GetColFilter(1)->Condition, "50");
    EXPECT_EQ(picks, (QStringList{"1 0 High >100", "1 1 50 50"}));
    EXPECT_EQ(done, 2);
}

// Once a user filters a table, the real-row accessors still read and write the row asked for, shown or filtered out.
TEST(VxStringGridFilter, RealRowAccessorsReadAndWriteTheRealRowWhenFiltered)
{
    NumberGrid t(6);
    t.AddCondition(">3");
    t.g.ApplyFilter();   // rows 1..3 go, 4..6 show at display rows 1..3
    ASSERT_EQ(t.Shown(1), NumberGrid::Range(4, 6));
    EXPECT_EQ(t.g.AllCells(2, 5), "t5");
    EXPECT_EQ(t.g.AllCells(2, 2), "t2") << "a filtered-out row answers its own text";
    EXPECT_EQ(t.g.GetAllInts(1, 6), 6);
    EXPECT_EQ(t.g.GetAllFloats(1, 4), 4.0);
    t.g.SetAllCells(2, 5, "five");
    // Real row 1 is filtered out at this point, so the write shows only in the last check, after
    // the filter is removed.
    t.g.SetAllCells(2, 1, "one");
    EXPECT_EQ(t.g.Cells(2, 2), "five");

    t.g.CreateCellGraphic(2, 2)->SetCellType(TCellType::ctDataCheckBox);   // display row 2 is real row 5
    // The cell's text decides the state of this check box: real row 5 holds "five", so making that
    // the checked text turns the box on. Unchecking it later writes the CheckFalse text into the
    // cell.
    t.g.SetCheckTrue("five");
    bool state = false;
    ASSERT_TRUE(t.g.GetCheckBoxState(2, 5, state));
    EXPECT_TRUE(state);
    EXPECT_TRUE(t.g.SetCheckBoxState(2, 5, false));
    EXPECT_EQ(t.g.Cells(2, 2), t.g.CheckFalse());
    EXPECT_EQ(t.g.Cells(2, 1), "t4") << "the display row of the same number is untouched";

    t.g.RemoveLastFilter();
    EXPECT_EQ(t.Shown(2), (QStringList{"one", "t2", "t3", "t4", t.g.CheckFalse(), "t6"}));
}

namespace {
// A grid that also turns away rows whose tag is odd, whatever the conditions say.
class EvenTagGrid : public TVxStringGrid {
public:
    // Counts the call before judging, so rows the conditions reject are counted too. The tag's
    // number is read behind its first letter, "t4" giving 4, and only for rows the base class
    // accepts.
    bool MatchFilterRow(int ARow) override
    {
        ++Asked;
        return TVxStringGrid::MatchFilterRow(ARow) && Cells(2, ARow).mid(1).toInt() % 2 == 0;
    }
    int Asked = 0;
};
} // namespace

TEST(VxStringGridFilter, ASubclassJudgesTheRowsOfEveryLevel)
{
    EvenTagGrid g;
    g.SetColCount(3);
    g.SetRowCount(9);
    g.SetFixedRows(1);
    for (int r = 1; r <= 8; ++r) {
        g.SetCells(1, r, QString::number(r));
        g.SetCells(2, r, QStringLiteral("t%1").arg(r));
    }
    const auto shown = [&g] {
        QStringList out;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            out << g.Cells(1, r);
        return out;
    };
    TFilterData* item = g.Filter().Add();
    item->Column = 1;
    item->Condition = QStringLiteral(">2");
    g.SetFilterActive(true);
    EXPECT_EQ(shown(), QStringList({"4", "6", "8"}));
    EXPECT_EQ(g.Asked, 8);

    g.SetFilterActive(false);
    // Every tag contains "t", so the text itself rejects nothing. The odd rows can be missing only
    // because narrowing asks the override as well.
    g.NarrowDown(QStringLiteral("t"), 2);
    EXPECT_EQ(shown(), QStringList({"2", "4", "6", "8"}));
}
