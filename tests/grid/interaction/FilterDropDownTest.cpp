#include "grid/interaction/FilterDropDown.h"
#include "support/QStringPrinter.h"
#include <QDialog>
#include <functional>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with an edit and an open list of three values.
template <typename List>
struct ListWindow {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    List* list = new List(&window);
    ListWindow()
    {
        window.resize(300, 300);
        edit->setGeometry(0, 250, 100, 20);
        for (const char* v : {"alpha", "beta", "gamma"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(v), list);
            if constexpr (std::is_same_v<List, TDropCheckList>)
                item->setCheckState(Qt::Unchecked);
        }
        window.show();
        list->setGeometry(10, 10, 150, 150);
        list->show();
    }
};

} // namespace

TEST(FilterDropDown, APressOutsideClosesTheListWithoutAChoice)
{
    ListWindow<TDropList> w;
    int cancels = 0, selects = 0;
    w.list->OnCancel = [&](QObject*) { ++cancels; };
    w.list->OnSelect = [&](QObject*, int) { ++selects; };
    QTest::mousePress(w.list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));   // inside: stays
    EXPECT_TRUE(w.list->isVisible());
    QTest::mousePress(w.edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.list->isVisible());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(selects, 0);
}

TEST(FilterDropDown, EnterChoosesTheHighlightedValue)
{
    ListWindow<TDropList> w;
    std::vector<int> chosen;
    w.list->OnSelect = [&](QObject*, int i) { chosen.push_back(i); };
    w.list->setCurrentRow(0);
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_TRUE(chosen.empty());
    QTest::keyClick(w.list, Qt::Key_Return);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(w.list->isVisible());
}

TEST(FilterDropDown, CheckingValuesKeepsTheCheckListOpen)
{
    ListWindow<TDropCheckList> w;
    std::vector<int> reports;
    w.list->OnSelect = [&](QObject*, int i) { reports.push_back(i); };
    w.list->item(2)->setCheckState(Qt::Checked);
    w.list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(reports, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(w.list->isVisible());
    EXPECT_EQ(w.list->CheckedItems(), (std::vector<int>{0, 2}));
}

TEST(FilterDropDown, SettingsAssignAllButAutoSizeAndGlyphsNotify)
{
    TFilterDropDown a, b;
    int changes = 0;
    b.OnChange = [&](QObject*) { ++changes; };
    a.SetAutoSize(true);
    a.SetColor(clRed);
    a.SetHeight(80);
    a.SetWidth(90);
    a.SetColumnWidth(true);
    TBitmap glyph(8, 8);
    a.SetGlyph(glyph);
    b.Assign(a);
    EXPECT_FALSE(b.AutoSize());
    EXPECT_EQ(b.Color(), clRed);
    EXPECT_EQ(b.Height(), 80);
    EXPECT_EQ(b.Width(), 90);
    EXPECT_TRUE(b.ColumnWidth());
    EXPECT_EQ(b.Glyph().Width(), 8);
    EXPECT_EQ(changes, 2);
}

TEST(FilterDropDown, TheNoActiveFormLeavesTheFocusWhereItIs)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(edit->hasFocus());
    TNoActiveForm form(&window);
    form.resize(50, 20);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));   // an activation its showing brought has come by then
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

#include "grid/core/VxStringGrid.h"

namespace {
// A shown grid whose column 1 holds five fruits, with the filter drop-down on.
struct FruitGrid : TVxStringGrid {
    FruitGrid()
    {
        SetColCount(3);
        SetRowCount(6);
        SetFilterDropDownAuto(true);
        resize(400, 300);
        show();
        const char* fruit[] = {"pear", "apple", "pear", "fig", "apple"};
        for (int r = 1; r < 6; ++r)
            SetCells(1, r, fruit[r - 1]);
    }
};
} // namespace

TEST(FilterDropDown, TheHeaderButtonOpensTheColumnsValuesAndEnterFilters)
{
    FruitGrid g;
    const TRect header = g.CellRect(1, 0);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Left + 5, header.Top + 5));   // not the button
    EXPECT_FALSE(g.DropList()->isVisible());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
    ASSERT_TRUE(g.DropList()->isVisible());
    EXPECT_EQ(g.FilterCol(), 1);
    QStringList shown;
    for (int i = 0; i < g.DropList()->count(); ++i)
        shown << g.DropList()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"(All)", "apple", "fig", "pear"}));
    EXPECT_EQ(g.DropList()->geometry().topLeft(), QPoint(header.Right - 16, header.Top + 16));
    g.DropList()->setCurrentRow(3);
    QTest::keyClick(g.DropList(), Qt::Key_Return);
    EXPECT_FALSE(g.DropList()->isVisible());
    EXPECT_EQ(g.RowCount(), 3);   // the header and the two pears
    EXPECT_EQ(g.Cells(1, 1), "pear");
    EXPECT_EQ(g.Cells(1, 2), "pear");
}

// In a check list each value the user checks (Space on it) filters at once, and the program hears of each entry.
TEST(FilterDropDown, TheCheckListFiltersByTheCheckedValues)
{
    FruitGrid g;
    g.SetFilterDropDownCheck(true);
    QStringList told;
    g.OnFilterCheck = [&](QObject*, int Column, int ItemIndex, const QString& FriendlyName, QString& Condition) {
        told << QStringLiteral("%1 %2 %3 %4").arg(Column).arg(ItemIndex).arg(FriendlyName, Condition);
    };
    const TRect header = g.CellRect(1, 0);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
    ASSERT_TRUE(g.DropCheckList()->isVisible());
    g.DropCheckList()->setCurrentRow(3);   // pear
    QTest::keyClick(g.DropCheckList(), Qt::Key_Space);
    EXPECT_EQ(told, QStringList{"1 3 pear pear"});
    EXPECT_EQ(g.RowCount(), 3);   // the header and the two pears
    EXPECT_EQ(g.Cells(1, 1), "pear");
}

// Once filtered, the list still offers the values of the rows the filter took out, unless filtering is incremental.
TEST(FilterDropDown, TheListOffersTheValuesOfFilteredOutRows)
{
    for (const bool incremental : {false, true}) {
        FruitGrid g;
        g.SetFilterIncremental(incremental);
        const TRect header = g.CellRect(1, 0);
        const auto open = [&] {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
            QStringList shown;
            for (int i = 0; i < g.DropList()->count(); ++i)
                shown << g.DropList()->item(i)->text();
            return shown;
        };
        open();
        ASSERT_TRUE(g.DropList()->isVisible());
        g.DropList()->setCurrentRow(3);   // pear
        QTest::keyClick(g.DropList(), Qt::Key_Return);
        ASSERT_EQ(g.RowCount(), 3);
        const QStringList shown = open();
        EXPECT_EQ(shown, incremental ? QStringList({"(All)", "pear"}) : QStringList({"(All)", "apple", "fig", "pear"}))
            << incremental;
        QTest::keyClick(g.DropList(), Qt::Key_Escape);
    }
}

// Escape closed the dialog around the list instead of the list, and the list came back with the dialog.
TEST(FilterDropDown, EscapeClosesTheListAloneAndAListHiddenWithItsWindowStaysClosed)
{
    int cancels = 0;
    QDialog dialog;
    dialog.resize(300, 300);
    auto* list = new TDropList(&dialog);
    new QListWidgetItem(QStringLiteral("alpha"), list);
    list->OnCancel = [&](QObject*) { ++cancels; };
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    list->setGeometry(10, 10, 150, 150);
    list->show();
    list->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cancels, 1);
    list->show();
    dialog.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancels == 2; }, 5000));
    dialog.show();
    EXPECT_FALSE(list->isVisible());
}

// The program filtered on column 2, hid a row of its own, then took the filter away by each of its calls; the user
// then picks "pear" in column 1's list. The list switches the filter off and on around the choice: only pears show,
// and once the filter is switched off every row shows but the one the program hid (unless UnHideRowsAll showed it).
TEST(FilterDropDown, AChoiceAfterTheProgramTookTheFilterAwayKeepsTheProgramsHiddenRow)
{
    struct Road {
        const char* name;
        void (*Remove)(TVxStringGrid&);
        bool showsOwn;   // the call shows the program's own hidden row too
    };
    const Road roads[] = {
        {"nothing taken away", [](TVxStringGrid&) {}, false},
        {"RemoveAllFilters", [](TVxStringGrid& g) { g.RemoveAllFilters(); }, false},
        {"RemoveLastFilter", [](TVxStringGrid& g) { g.RemoveLastFilter(); }, false},
        {"UnHideRowsAll", [](TVxStringGrid& g) { g.UnHideRowsAll(); }, true},
        {"UnHideRowList", [](TVxStringGrid& g) { g.UnHideRowList(); }, false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        FruitGrid g;
        g.SetRowCount(8);
        g.SetCells(1, 6, "apple");
        g.SetCells(1, 7, "pear");
        for (int r = 1; r < 8; ++r) {
            g.SetCells(0, r, QStringLiteral("r%1").arg(r));
            g.SetCells(2, r, r % 2 ? "x" : "y");
        }
        g.HideRow(6);   // the program's own
        TFilterData* item = g.Filter().Add();
        item->Column = 2;
        item->Condition = "x";
        g.SetFilterActive(true);
        road.Remove(g);
        const auto shown = [&g] {
            QStringList rows;
            for (int r = 1; r < g.RowCount(); ++r)
                rows << g.Cells(0, r);
            return rows;
        };
        const TRect header = g.CellRect(1, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
        ASSERT_TRUE(g.DropList()->isVisible());
        g.DropList()->setCurrentRow(3);   // pear
        QTest::keyClick(g.DropList(), Qt::Key_Return);
        ASSERT_FALSE(shown().isEmpty());
        for (int r = 1; r < g.RowCount(); ++r)
            EXPECT_EQ(g.Cells(1, r), "pear") << g.Cells(0, r).toStdString();
        g.SetFilterActive(false);
        QStringList all{"r1", "r2", "r3", "r4", "r5", "r6", "r7"};
        if (!road.showsOwn)
            all.removeAll("r6");
        EXPECT_EQ(shown(), all);
    }
}

// A choice by Enter, the filter on a later row: the program hears the entry and may change its condition, the grid
// takes the focus back, the cursor goes to the first record, the filter-done event fires once and no column is
// left open; "(All)" takes the column's condition away.
TEST(FilterDropDown, EnterOnAnEntryTellsTheProgramAndEndsOnTheFirstRecord)
{
    struct Case {
        const char* name;
        int entry;
        const char* changedTo;   // what OnFilterSelect makes of the condition; null: left alone
        QStringList shown;
        QString told;
    };
    const Case cases[] = {
        {"pear", 3, nullptr, {"pear", "pear"}, "1 3 pear pear"},
        {"pear, the program asks for apples", 3, "apple", {"apple", "apple"}, "1 3 pear pear"},
        {"(All) after a filter on fig", 0, nullptr, {"pear", "apple", "pear", "fig", "apple"}, "1 0 (All) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FruitGrid g;
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        const TRect header = g.CellRect(1, 0);
        const auto choose = [&](int entry) {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
            ASSERT_TRUE(g.DropList()->isVisible());
            g.DropList()->setCurrentRow(entry);
            QTest::keyClick(g.DropList(), Qt::Key_Return);
        };
        if (c.entry == 0) {
            choose(2);   // fig
            ASSERT_EQ(g.RowCount(), 2);
        }
        g.SetRow(g.RowCount() - 1);
        QStringList told;
        g.OnFilterSelect = [&](QObject*, int Column, int ItemIndex, const QString& FriendlyName, QString& Condition) {
            told << QStringLiteral("%1 %2 %3 %4").arg(Column).arg(ItemIndex).arg(FriendlyName, Condition);
            if (c.changedTo)
                Condition = QString::fromLatin1(c.changedTo);
        };
        int done = 0;
        g.OnFilterDone = [&](QObject*) { ++done; };
        choose(c.entry);
        EXPECT_EQ(told, QStringList{c.told});
        QStringList shown;
        for (int r = 1; r < g.RowCount(); ++r)
            shown << g.Cells(1, r);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(g.FilterCol(), -1);
        EXPECT_TRUE(g.hasFocus() || g.viewport()->hasFocus());
        if (c.entry == 0) {
            EXPECT_EQ(g.Filter().Count(), 0);
        }
    }
}

// Under two fixed rows the program may put the filter buttons on the second; a row that is no fixed row is refused.
TEST(FilterDropDown, TheButtonsStandOnTheFixedRowTheProgramGives)
{
    FruitGrid g;
    g.SetFixedRows(2);
    g.SetFilterDropDownRow(1);
    g.SetFilterDropDownRow(2);
    EXPECT_EQ(g.FilterDropDownRow(), 1);
    const auto clickButton = [&](int r) {
        const TRect R = g.CellRect(1, r);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(R.Right - 8, R.Top + 5));
    };
    clickButton(0);
    EXPECT_FALSE(g.DropList()->isVisible());
    clickButton(1);
    ASSERT_TRUE(g.DropList()->isVisible());
    QStringList shown;
    for (int i = 0; i < g.DropList()->count(); ++i)
        shown << g.DropList()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"(All)", "apple", "fig", "pear"}));
    QTest::keyClick(g.DropList(), Qt::Key_Escape);
}

// A grid made in code, taller than its window, narrowed down by the header's list or by the program: the header
// stays fixed at the top, also scrolled to the end, and its button opens the list again; "(All)" picked there, or
// the program's narrowing to nothing, brings every record back.
TEST(FilterDropDown, ATallGridKeepsItsHeaderFixedAndItsButtonOpensTheListAgain)
{
    const auto choose = [](FruitGrid& g, int entry) {
        const TRect header = g.CellRect(1, 0);
        ASSERT_FALSE(header.IsEmpty());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
        ASSERT_TRUE(g.DropList()->isVisible());
        g.DropList()->setCurrentRow(entry);
        QTest::keyClick(g.DropList(), Qt::Key_Return);
    };
    const struct {
        const char* name;
        std::function<void(FruitGrid&)> narrow, widen;
    } roads[] = {
        {"pear picked from the header's list", [&](FruitGrid& g) { choose(g, 3); },   // "(All)", apple, fig, pear
         [&](FruitGrid& g) { choose(g, 0); }},
        {"NarrowDown to pear", [](FruitGrid& g) { g.NarrowDown("pear", 1); },
         [&](FruitGrid& g) {
             choose(g, 0);   // the list opens; its "(All)" takes away the column's filter, not the narrowing
             g.NarrowDown("", 1);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        FruitGrid g;
        g.SetRowCount(61);
        const char* fruit[] = {"pear", "apple", "fig"};
        for (int r = 1; r < 61; ++r)
            g.SetCells(1, r, fruit[r % 3]);
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        road.narrow(g);
        ASSERT_EQ(g.RowCount(), 21);
        g.setFocus();
        QTest::keyClick(g.viewport(), Qt::Key_End, Qt::ControlModifier);
        ASSERT_EQ(g.Row(), 20);
        EXPECT_GT(g.TopRow(), 1);
        EXPECT_EQ(g.CellRect(1, 0).Top, 0);
        EXPECT_EQ(g.MouseCoord(5, 5).Y, 0) << "the header under the pointer";
        road.widen(g);
        EXPECT_EQ(g.RowCount(), 61);
        EXPECT_EQ(g.Filter().Count(), 0);
    }
}
