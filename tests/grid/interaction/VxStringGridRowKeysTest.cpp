#include "InteractionTestGrid.h"
#include "grid/edit/editors/BeepCounter.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/paint/ControlLook.h"
#include "grid/model/RowFilter.h"
#include "grid/model/IntList.h"
#include "support/LocaleScope.h"
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

namespace {

// Column 1 of each row names its row, so that moved rows show where they went.
void NameRows(TVxStringGrid& grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(1, r, QStringLiteral("r%1").arg(r));
}

// Rows named r1.., every third holding "B" in column 2, the row keys allowed, a filter on "!B" ready to switch on.
void ShapeForKeysUnderAFilter(TVxStringGrid& grid)
{
    NameRows(grid);
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(2, r, r % 3 == 0 ? "B" : "A");
    grid.Navigation().SetAllowInsertRow(true);
    grid.Navigation().SetAllowDeleteRow(true);
    TFilterData* item = grid.Filter().Add();
    item->Column = 2;
    item->Condition = "!B";
}

// The program hides the rows of these names.
void HideNamedRows(TVxStringGrid& grid, const QStringList& names)
{
    TIntList list(0, 0);
    for (int r = 1; r < grid.RowCount(); ++r)
        if (names.contains(grid.Cells(1, r)))
            list.Add(r);
    grid.HideRowList(list);
}

// Records k1..k8 with Cat A in the odd ones, B in the even ones and the number ten times the key in column 3;
// Cat = Condition switched on, editing and the Insert key allowed.
void FilterOnCat(TVxStringGrid& grid, const QString& Condition)
{
    grid.SetRowCount(9);
    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    for (int r = 1; r < 9; ++r) {
        grid.SetCells(1, r, QStringLiteral("k%1").arg(r));
        grid.SetCells(2, r, r % 2 ? "A" : "B");
        grid.SetCells(3, r, QString::number(r * 10));
    }
    TFilterData* item = grid.Filter().Add();
    item->Column = 2;
    item->Condition = Condition;
    grid.SetFilterActive(true);
    grid.Navigation().SetAllowInsertRow(true);
}

// The names of the shown rows, top down.
QStringList ShownNames(TVxStringGrid& grid)
{
    QStringList names;
    for (int r = 1; r < grid.RowCount(); ++r)
        names << grid.Cells(1, r);
    return names;
}

} // namespace

TEST(GridRowKeys, InsertAddsAnEmptyRowWhereInsertPositionSays)
{
    struct Case {
        const char* name;
        TInsertPosition position;
        int startRow;
        int insertedAt;
        int currentAfter;
    };
    const Case cases[] = {
        {"before", TInsertPosition::pInsertBefore, 4, 4, 4},
        {"after", TInsertPosition::pInsertAfter, 4, 5, 5},
        {"after the last row", TInsertPosition::pInsertAfter, 19, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrid grid;
        NameRows(grid);
        grid.Navigation().SetAllowInsertRow(true);
        grid.Navigation().SetInsertPosition(c.position);
        int reported = -1;
        grid.OnAutoInsertRow = [&](QObject*, int row) { reported = row; };
        grid.SetRow(c.startRow);
        grid.Key(Qt::Key_Insert);
        EXPECT_EQ(grid.RowCount(), 21);
        EXPECT_EQ(reported, c.insertedAt);
        EXPECT_EQ(grid.Cells(1, c.insertedAt), "");
        EXPECT_EQ(grid.Cells(1, c.insertedAt - 1), QStringLiteral("r%1").arg(c.insertedAt - 1));
        EXPECT_EQ(grid.Row(), c.currentAfter);
    }
}

// Rows hidden above the current one by the program or a closed node, with a filter on or off: Insert adds the empty
// row beside the record the cursor stood on, and the cursor stands on the new row.
TEST(GridRowKeys, InsertBesideTheCurrentRecordWithRowsHiddenAbove)
{
    struct Hide {
        const char* name;
        void (*Take)(TVxStringGrid&);
    };
    const Hide hides[] = {
        {"a row hidden", [](TVxStringGrid& g) { g.HideRow(5); }},
        {"a node closed", [](TVxStringGrid& g) {
             g.AddNode(2, 3);
             g.ContractNode(2);
         }},
        {"filtered and a row hidden", [](TVxStringGrid& g) {
             g.HideRow(5);
             TFilterData* item = g.Filter().Add();
             item->Column = 1;
             item->Condition = "!r3";
             g.ApplyFilter();
         }},
    };
    for (const Hide& h : hides)
        for (const TInsertPosition position : {TInsertPosition::pInsertBefore, TInsertPosition::pInsertAfter}) {
            const bool after = position == TInsertPosition::pInsertAfter;
            SCOPED_TRACE(testing::Message() << h.name << (after ? ", after" : ", before"));
            TestGrid grid;
            NameRows(grid);
            h.Take(grid);
            grid.Navigation().SetAllowInsertRow(true);
            grid.Navigation().SetInsertPosition(position);
            int at = -1;
            for (int r = 1; r < grid.RowCount(); ++r)
                if (grid.Cells(1, r) == "r8")
                    at = r;
            ASSERT_GT(at, 0);
            grid.SetRow(at);
            grid.Key(Qt::Key_Insert);
            // Real rows: the empty one stands beside r8.
            QStringList real;
            for (int r = 1; r < grid.TotalRowCount(); ++r)
                real << grid.AllCells(1, r);
            const int r8 = int(real.indexOf("r8"));
            ASSERT_GE(r8, 0);
            EXPECT_EQ(real.value(after ? r8 + 1 : r8 - 1), "");
            EXPECT_EQ(real.count(""), 1);
            EXPECT_EQ(grid.Cells(1, grid.Row()), "");
            EXPECT_EQ(grid.Cells(1, grid.Row() + (after ? -1 : 1)), "r8");
        }
}

// Filter Cat = A switched on by FilterActive, the cursor on k5, Insert: a new empty row the filter would hide is
// refused with a beep and the cursor stays on k5, so the keys typed next write k5, never k7; a row the filter keeps
// is inserted and the cursor stands on it.
TEST(GridRowKeys, InsertUnderAFilterNeverLeavesTheCursorOnAnotherRecord)
{
    struct Case {
        const char* name;
        QString condition;
        bool inserted;
    };
    const Case cases[] = {
        {"the filter hides an empty row", "A", false},
        {"the filter keeps an empty row", "!B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeepCounter beeps;
        TestGrid grid;
        FilterOnCat(grid, c.condition);
        const auto shownKeys = [&] {
            QStringList keys;
            for (int r = 1; r < grid.RowCount(); ++r)
                keys << grid.Cells(1, r);
            return keys;
        };
        ASSERT_EQ(shownKeys(), (QStringList{"k1", "k3", "k5", "k7"}));
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        grid.FocusCell(3, 3);
        grid.Key(Qt::Key_Insert);
        EXPECT_EQ(beeps.Count(), c.inserted ? 0 : 1);
        EXPECT_EQ(grid.TotalRowCount(), c.inserted ? 10 : 9);
        EXPECT_EQ(shownKeys(), c.inserted ? (QStringList{"k1", "k3", "", "k5", "k7"})
                                          : (QStringList{"k1", "k3", "k5", "k7"}));
        EXPECT_EQ(grid.Cells(1, grid.Row()), c.inserted ? "" : "k5");
        grid.Type('Z');
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.EditorShown(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.EditorShown(); }));
        for (int r = 1; r < grid.TotalRowCount(); ++r) {
            const QString key = grid.AllCells(1, r);
            const QString want = key == (c.inserted ? "" : "k5") ? "Z" : key.isEmpty() ? "" : key.mid(1) + "0";
            EXPECT_EQ(grid.AllCells(3, r), want) << key.toStdString();
        }
    }
}

// Cat = A on, k3's Cat typed over with B since: a refused Insert puts back the rows the filter hid, and k3, which
// the user still sees, stays; only laying the filter anew may take it away.
TEST(GridRowKeys, ARefusedInsertLaysNoFilterAnew)
{
    BeepCounter beeps;
    TestGrid grid;
    FilterOnCat(grid, "A");
    ASSERT_EQ(ShownNames(grid), (QStringList{"k1", "k3", "k5", "k7"}));
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.FocusCell(2, 2);   // k3's Cat
    grid.Type('B');
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.EditorShown(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.EditorShown(); }));
    ASSERT_EQ(grid.Cells(2, 2), "B");
    grid.FocusCell(1, 3);   // k5
    grid.Key(Qt::Key_Insert);
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(ShownNames(grid), (QStringList{"k1", "k3", "k5", "k7"}));
    EXPECT_EQ(grid.Cells(1, grid.Row()), "k5");
    EXPECT_TRUE(grid.FilterActive());
    EXPECT_EQ(grid.TotalRowCount(), 9);
    // The level is the filter's own still: switched off, every record shows in its place.
    grid.SetFilterActive(false);
    EXPECT_EQ(ShownNames(grid), (QStringList{"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"}));
}

TEST(GridRowKeys, InsertRefusedOrNotAllowedChangesNothing)
{
    TestGrid grid;
    grid.SetRow(3);
    grid.Key(Qt::Key_Insert);   // not allowed
    EXPECT_EQ(grid.RowCount(), 20);
    grid.Navigation().SetAllowInsertRow(true);
    grid.OnCanInsertRow = [](QObject*, int row, bool& can) { can = row != 3; };
    grid.Key(Qt::Key_Insert);
    EXPECT_EQ(grid.RowCount(), 20);
    grid.Key(Qt::Key_Insert, Qt::ControlModifier);   // Ctrl+Insert is the copy shortcut, never an insert
    grid.SetRow(4);
    grid.Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid.RowCount(), 20);
}

// A grid with only its header row, whichever side the insert takes: the new row goes below the header, which stays
// in row 0, and the cursor stands on the new row.
TEST(GridRowKeys, InsertIntoAGridOfOnlyTheHeader)
{
    for (const TInsertPosition position : {TInsertPosition::pInsertAfter, TInsertPosition::pInsertBefore}) {
        SCOPED_TRACE(position == TInsertPosition::pInsertAfter ? "after" : "before");
        TestGrid grid;
        grid.SetFixedRowAlways(true);
        grid.SetRowCount(1);
        grid.SetCells(1, 0, "header");
        grid.Navigation().SetAllowInsertRow(true);
        grid.Navigation().SetInsertPosition(position);
        grid.Key(Qt::Key_Insert);
        ASSERT_EQ(grid.RowCount(), 2);
        EXPECT_EQ(grid.Cells(1, 0), "header");
        EXPECT_EQ(grid.Row(), 1);

        // Delete has no normal row to take once it is gone again.
        grid.Navigation().SetAllowDeleteRow(true);
        grid.Key(Qt::Key_Delete);
        EXPECT_EQ(grid.RowCount(), 1);
        grid.Key(Qt::Key_Delete);
        EXPECT_EQ(grid.RowCount(), 1);
        EXPECT_EQ(grid.Cells(1, 0), "header");
    }
}

TEST(GridRowKeys, DeleteRemovesTheCurrentRowWhenAllowed)
{
    TestGrid grid;
    NameRows(grid);
    grid.Navigation().SetAllowDeleteRow(true);
    std::vector<int> asked;
    bool allow = false;
    grid.OnCanDeleteRow = [&](QObject*, int row, bool& can) {
        asked.push_back(row);
        can = allow;
    };
    int deleted = -1;
    grid.OnAutoDeleteRow = [&](QObject*, int row) { deleted = row; };
    grid.SetCol(2);
    grid.SetRow(5);
    grid.Key(Qt::Key_Delete);
    EXPECT_EQ(grid.RowCount(), 20);
    EXPECT_EQ(grid.Cells(1, 5), "r5");
    EXPECT_EQ(deleted, -1);
    EXPECT_EQ(grid.Row(), 5);

    allow = true;
    grid.Key(Qt::Key_Delete);
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_EQ(grid.Cells(1, 5), "r6");
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(asked, (std::vector<int>{5, 5}));
    grid.Key(Qt::Key_Delete, Qt::AltModifier);   // Alt+Delete is not a deletion
    EXPECT_EQ(grid.RowCount(), 19);
}

// Insert before row 4 and Delete of row 4, each by its key on a grid whose rows carry everything that follows a
// record: a control in a cell, a coloured cell, the modified, enabled and selection marks, a summed footer. Each
// stays with its record; the deleted row's own colour and control go with it.
TEST(GridRowKeys, InsertAndDeleteCarryEveryRecordOfTheRows)
{
    struct Case {
        const char* name;
        Qt::Key key;
        int shift;   // where a record below row 4 goes
        int sumAfter;
    };
    const Case cases[] = {
        {"Insert", Qt::Key_Insert, +1, 45},
        {"Delete", Qt::Key_Delete, -1, 41},
    };
    const TColor kRed = 0x0000FF, kBlue = 0xFF0000;
    const LocaleScope locale = DotDecimals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrid grid;
        grid.SetRowCount(11);   // records 1..9, the footer's row 10
        NameRows(grid);
        for (int r = 1; r < 10; ++r)
            grid.SetCells(3, r, QString::number(r));
        grid.FloatingFooter().SetVisible(true);
        grid.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acSUM);
        grid.Navigation().SetAllowInsertRow(true);
        grid.Navigation().SetAllowDeleteRow(true);
        grid.ShowModified().SetEnabled(true);
        grid.MouseActions().SetDisjunctRowSelect(true);
        grid.SetColors(2, 4, kRed);
        grid.SetColors(2, 5, kBlue);
        const TColor plain = grid.Colors(2, 3);
        auto* own = new QLineEdit;    // in the row the key acts on
        auto* below = new QLineEdit;
        grid.SetCellControls(4, 4, own);
        grid.SetCellControls(4, 6, below);
        grid.SetRowModified(6, true);
        grid.SetRowEnabled(7, false);
        grid.SetRowSelect(8, true);
        std::vector<TRect> changed;
        grid.OnCellsChanged = [&](QObject*, const TRect& R) { changed.push_back(R); };
        grid.SetCol(1);
        grid.SetRow(4);

        grid.Key(c.key);
        const auto at = [&](int r) { return r + c.shift; };
        ASSERT_EQ(grid.Cells(1, at(6)), "r6");
        EXPECT_EQ(grid.CellControls(4, at(6)), below);
        const TRect R = grid.CellRect(4, at(6));
        EXPECT_EQ(below->geometry(), QRect(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1));
        EXPECT_EQ(grid.Colors(2, at(5)), kBlue);
        for (int r = 1; r < 10 + c.shift; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(grid.RowModified(r), r == at(6));
            EXPECT_EQ(grid.RowEnabled(r), r != at(7));
            EXPECT_EQ(grid.RowSelect(r), r == at(8));
        }
        if (c.key == Qt::Key_Insert) {
            EXPECT_EQ(grid.CellControls(4, 5), own);
            EXPECT_EQ(grid.Colors(2, 4), plain) << "the new row is empty";
            EXPECT_EQ(grid.Colors(2, 5), kRed);
        } else {
            EXPECT_FALSE(own->isVisible());
            for (int r = 1; r < grid.RowCount(); ++r)
                EXPECT_NE(grid.CellControls(4, r), own) << r;
        }
        ASSERT_FALSE(changed.empty());
        EXPECT_EQ(changed.back().Top, 4);
        EXPECT_EQ(grid.Cells(3, grid.RowCount() - 1), QString::number(c.sumAfter) + ".00");
        grid.SetCellControls(4, at(6), nullptr);
        delete below;
        delete own;
    }
}

TEST(GridRowKeys, SpaceTogglesACheckBoxOnlyWhereItMay)
{
    struct Case {
        const char* name;
        bool editing;
        bool readOnly;
        bool alwaysActive;
        int key;
        bool toggles;
    };
    const Case cases[] = {
        {"editable", true, false, false, Qt::Key_Space, true},
        {"read-only", true, true, false, Qt::Key_Space, false},
        {"read-only, always active", true, true, true, Qt::Key_Space, true},
        {"not editing", false, false, false, Qt::Key_Space, false},
        {"Enter never toggles", true, false, true, Qt::Key_Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrid grid;
        if (c.editing)
            grid.SetOptions(grid.Options() | TGridOption::goEditing);
        grid.ControlLook().SetCheckAlwaysActive(c.alwaysActive);
        grid.CreateCellGraphic(2, 3)->SetCheckBox(false, true, false, TCellHAlign::haLeft, TCellVAlign::vaTop);
        grid.SetCells(2, 3, grid.CheckFalse());
        if (c.readOnly)
            grid.OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
        std::vector<bool> clicks;
        grid.OnCheckBoxClick = [&](QObject*, int col, int row, bool state) {
            EXPECT_EQ(col, 2);
            EXPECT_EQ(row, 3);
            clicks.push_back(state);
        };
        grid.SetCol(2);
        grid.SetRow(3);
        grid.Key(c.key);
        EXPECT_EQ(grid.IsChecked(2, 3), c.toggles);
        EXPECT_EQ(clicks, c.toggles ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(grid.RowModified(3), c.toggles);
        // Space on a check box types nothing into an editor.
        if (c.key == Qt::Key_Space) {
            EXPECT_FALSE(grid.EditorShown());
        }
    }
}

TEST(GridRowKeys, EnterAndSpacePressAButtonCell)
{
    TestGrid grid;
    grid.SetOptions(grid.Options() | TGridOption::goEditing);
    grid.CreateCellGraphic(3, 2)->SetButton(30, 16, "Go", TCellHAlign::haLeft, TCellVAlign::vaTop);
    int pressed = 0;
    grid.OnButtonClick = [&](QObject*, int, int) { ++pressed; };
    grid.SetCol(3);
    grid.SetRow(2);
    grid.Key(Qt::Key_Space);
    grid.Key(Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
}

TEST(GridRowKeys, DisjunctRowMarksFollowTheKeys)
{
    TestGrid grid;
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.SetOptions(grid.Options() | TGridOption::goRangeSelect);
    auto marked = [&] {
        std::vector<int> rows;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.RowSelect(r))
                rows.push_back(r);
        return rows;
    };
    grid.SetRow(3);
    grid.Key(Qt::Key_Down);
    EXPECT_EQ(marked(), std::vector<int>{4});
    grid.Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(marked(), (std::vector<int>{4, 5}));
    grid.Key(Qt::Key_Down);   // a plain key leaves only the new row
    EXPECT_EQ(marked(), std::vector<int>{6});
    grid.Key(Qt::Key_Space);
    EXPECT_EQ(marked(), std::vector<int>{});
    grid.Key(Qt::Key_Space);
    EXPECT_EQ(marked(), std::vector<int>{6});
}

TEST(GridRowKeys, ArrowsSkipDisabledRows)
{
    TestGrid grid;
    grid.Navigation().SetSkipDisabledRows(true);
    grid.SetRow(3);
    grid.SetRowEnabled(4, false);
    grid.SetRowEnabled(5, false);
    grid.Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 6);
    grid.Key(Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 3);
    // Nothing enabled past the last disabled row: the cell stays.
    grid.SetRowCount(6);
    grid.Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
}

TEST(GridRowKeys, AppendedRowGoesBeforeTheFloatingFooter)
{
    TestGrid grid;
    grid.SetRowCount(5);
    NameRows(grid);
    grid.SetCells(1, 4, "footer");
    grid.FloatingFooter().SetVisible(true);
    grid.Navigation().SetAppendOnArrowDown(true);
    grid.SetRow(3);   // the last row before the footer
    EXPECT_TRUE(grid.IsLastNormalRow());
    grid.Key(Qt::Key_Down);
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(1, 5), "footer");
    EXPECT_EQ(grid.Cells(1, 4), "");
    EXPECT_EQ(grid.Cells(1, 3), "r3");
    EXPECT_EQ(grid.Row(), 4);
}

TEST(GridRowKeys, KeypadDecimalKeyTypesTheLocaleSeparator)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        bool excelStyle;
        Qt::KeyboardModifiers mods;
        QString typed;
    };
    const Case cases[] = {
        {true, Qt::KeypadModifier, ","},
        {true, Qt::NoModifier, "."},
        {false, Qt::KeypadModifier, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.excelStyle << " " << int(c.mods));
        TestGrid grid;
        grid.SetOptions(grid.Options() | TGridOption::goEditing);
        grid.SetExcelStyleDecimalSeparator(c.excelStyle);
        QTest::keyClick(grid.viewport(), Qt::Key_Period, c.mods);
        ASSERT_TRUE(grid.EditorShown());
        EXPECT_EQ(grid.InplaceEditor()->text(), c.typed);
    }
    QLocale::setDefault(saved);
}

// Tab past the last normal row never enters the floating footer's row: it appends before it (the footer keeps its
// texts) or goes back to the first row.
TEST(GridRowKeys, TabPastTheLastRowLeavesTheFloatingFooterLast)
{
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert);
        TestGrid grid;
        grid.SetRowCount(5);
        NameRows(grid);
        grid.SetCells(1, 4, "footer");
        grid.FloatingFooter().SetVisible(true);
        grid.SetOptions(grid.Options() | TGridOption::goTabs);
        grid.Navigation().SetAdvanceInsert(insert);
        grid.SetCol(4);
        grid.SetRow(3);
        grid.Key(Qt::Key_Tab);
        EXPECT_EQ(grid.Cell(), (TGridCoord{5, 3}));
        grid.Key(Qt::Key_Tab);
        ASSERT_EQ(grid.RowCount(), insert ? 6 : 5);
        EXPECT_EQ(grid.Row(), insert ? 4 : 1);
        EXPECT_EQ(grid.Cells(1, grid.RowCount() - 1), "footer");
        EXPECT_EQ(grid.Cells(1, 3), "r3");
        if (insert) {
            EXPECT_EQ(grid.Cells(1, 4), "");
        }
    }
}

// A filter switched on by FilterActive and rows the program hid with HideRowList, in either order: Insert and
// Delete lift the filter's own level and lay it again, so the program's rows stay hidden; the filter switched off
// later shows its own rows only, and UnHideRowList the program's.
TEST(GridRowKeys, InsertAndDeleteUnderAFilterKeepTheProgramsHiddenRows)
{
    struct Key {
        const char* name;
        int key;
        QStringList shown;   // after the key, the cursor on r7
    };
    const QStringList kept{"r1", "r2", "r5", "r7", "r8", "r11", "r13", "r14", "r16", "r17", "r19"};
    QStringList inserted = kept, deleted = kept;
    inserted.insert(3, "");
    deleted.removeAll("r7");
    const Key keys[] = {{"Insert", Qt::Key_Insert, inserted}, {"Delete", Qt::Key_Delete, deleted}};
    for (const Key& k : keys)
        for (const bool filterFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << k.name << (filterFirst ? ", filter first" : ", HideRowList first"));
            TestGrid grid;
            ShapeForKeysUnderAFilter(grid);
            const auto hideByProgram = [&grid] { HideNamedRows(grid, {"r4", "r10"}); };
            if (filterFirst) {
                grid.SetFilterActive(true);
                hideByProgram();
            } else {
                hideByProgram();
                grid.SetFilterActive(true);
            }
            const auto shown = [&grid] {
                QStringList keys;
                for (int r = 1; r < grid.RowCount(); ++r)
                    keys << grid.Cells(1, r);
                return keys;
            };
            ASSERT_EQ(shown(), kept);
            grid.SetRow(int(kept.indexOf("r7")) + 1);
            grid.Key(k.key);
            EXPECT_EQ(shown(), k.shown);
            EXPECT_TRUE(grid.FilterActive());
            grid.SetFilterActive(false);
            QStringList unfiltered;
            for (int r = 1; r < 20; ++r)
                if (r != 4 && r != 10 && !(k.key == Qt::Key_Delete && r == 7))
                    unfiltered << QStringLiteral("r%1").arg(r);
            if (k.key == Qt::Key_Insert)
                unfiltered.insert(int(unfiltered.indexOf("r7")), "");
            EXPECT_EQ(shown(), unfiltered);
            grid.UnHideRowList();
            EXPECT_EQ(grid.NumHiddenRows(), 0);
            EXPECT_TRUE(shown().contains("r4") && shown().contains("r10"));
        }
}

// Every filter state (FilterActive, ApplyFilter, HideRowList, each filter with HideRowList in either order) and the
// other row keys: Delete and Ctrl+Delete take the current record alone, Ctrl+Insert copies and changes no row, and
// Insert after the last shown row adds an empty row the cursor stands on. No hidden row shows, none that showed
// hides, and lifting the filter and then the program's level shows each its own rows.
TEST(GridRowKeys, TheRowKeysUnderEveryFilterStateKeepEachLevelsRows)
{
    struct State {
        const char* name;
        int filter;      // 0 none, 1 FilterActive, 2 ApplyFilter
        int program;     // 0 none, 1 HideRowList after the filter, 2 before it
    };
    const State states[] = {
        {"FilterActive", 1, 0},
        {"ApplyFilter", 2, 0},
        {"HideRowList", 0, 1},
        {"FilterActive, then HideRowList", 1, 1},
        {"HideRowList, then FilterActive", 1, 2},
        {"ApplyFilter, then HideRowList", 2, 1},
        {"HideRowList, then ApplyFilter", 2, 2},
    };
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        bool last;   // on the last shown row, Insert after it
    };
    const Key keys[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, false},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, false},
        {"Insert at the last row", Qt::Key_Insert, Qt::NoModifier, true},
    };
    for (const State& s : states)
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << s.name << ", " << k.name);
            TestGrid grid;
            ShapeForKeysUnderAFilter(grid);
            grid.Navigation().SetAllowClipboardShortCuts(true);
            grid.Navigation().SetInsertPosition(TInsertPosition::pInsertAfter);
            const auto byProgram = [&grid] { HideNamedRows(grid, {"r4", "r10", "r19"}); };
            const auto filter = [&grid, &s] {
                if (s.filter == 1)
                    grid.SetFilterActive(true);
                else
                    grid.ApplyFilter();
            };
            if (s.program == 2)
                byProgram();
            if (s.filter != 0)
                filter();
            if (s.program == 1)
                byProgram();
            const auto shown = [&grid] {
                QStringList keys;
                for (int r = 1; r < grid.RowCount(); ++r)
                    keys << grid.Cells(1, r);
                return keys;
            };
            const auto hiddenKeys = [&grid] {
                QStringList keys;
                for (int r = 1; r < grid.TotalRowCount(); ++r)
                    if (grid.IsHiddenRow(r))
                        keys << grid.AllCells(1, r);
                return keys;
            };
            QStringList want = shown();
            const QStringList hidden = hiddenKeys();
            ASSERT_FALSE(hidden.isEmpty());
            const int row = k.last ? grid.RowCount() - 1 : int(want.indexOf("r7")) + 1;
            const QString current = grid.Cells(1, row);
            grid.FocusCell(1, row);
            QApplication::clipboard()->clear();
            grid.Key(k.key, k.mods);
            if (k.key == Qt::Key_Delete)
                want.removeAll(current);
            if (k.last)
                want << "";
            EXPECT_EQ(shown(), want);
            EXPECT_EQ(hiddenKeys(), hidden);
            EXPECT_EQ(grid.Cells(1, grid.Row()), k.last ? "" : k.key == Qt::Key_Delete ? want.value(row - 1) : current);
            if (k.key == Qt::Key_Insert && k.mods == Qt::ControlModifier) {
                EXPECT_EQ(QApplication::clipboard()->text().trimmed(), current);
            }
            EXPECT_EQ(grid.FilterActive(), s.filter == 1);
            // The filter's level off first: the program's rows stay hidden, then show.
            if (s.filter == 1)
                grid.SetFilterActive(false);
            else if (s.filter == 2)
                grid.RemoveLastFilter();
            QStringList programs;
            for (const QString& key : hiddenKeys())
                programs << key;
            EXPECT_EQ(programs, s.program ? (QStringList{"r4", "r10", "r19"}) : QStringList());
            if (s.program)
                grid.UnHideRowList();
            EXPECT_EQ(grid.NumHiddenRows(), 0);
        }
}

// The program took the filter's rows back while FilterActive still reads true: Insert and Delete act on the row
// the user sees and lay no filter again, so every shown row stays shown and an empty row the filter would fail is
// not refused. The program's own switch off and on lays the filter again.
TEST(GridRowKeys, RowKeysLayNoFilterTheProgramTookAway)
{
    struct Road {
        const char* name;
        void (*remove)(TVxStringGrid&);
    };
    const Road roads[] = {
        {"RemoveAllFilters", [](TVxStringGrid& g) { g.RemoveAllFilters(); }},
        {"RemoveLastFilter", [](TVxStringGrid& g) { g.RemoveLastFilter(); }},
        {"UnHideRowsAll", [](TVxStringGrid& g) { g.UnHideRowsAll(); }},
        {"UnHideRowList", [](TVxStringGrid& g) { g.UnHideRowList(); }},
    };
    for (const Road& road : roads)
        for (const int key : {Qt::Key_Insert, Qt::Key_Delete}) {
            const bool insert = key == Qt::Key_Insert;
            SCOPED_TRACE(testing::Message() << road.name << (insert ? ", Insert" : ", Delete"));
            BeepCounter beeps;
            TestGrid grid;
            ShapeForKeysUnderAFilter(grid);
            grid.Filter().Items(0)->Condition = "A";   // an empty row fails it
            grid.SetFilterActive(true);
            ASSERT_EQ(grid.RowCount(), 14);
            road.remove(grid);
            QStringList want = ShownNames(grid);
            ASSERT_EQ(want.size(), 19);
            grid.FocusCell(1, 6);   // r6, a row the filter fails
            grid.Key(key);
            if (insert)
                want.insert(5, "");
            else
                want.removeAt(5);
            EXPECT_EQ(ShownNames(grid), want);
            EXPECT_EQ(grid.NumHiddenRows(), 0);
            EXPECT_EQ(grid.Cells(1, grid.Row()), insert ? "" : "r7");
            EXPECT_EQ(beeps.Count(), 0);
            EXPECT_TRUE(grid.FilterActive());
            grid.SetFilterActive(false);
            grid.SetFilterActive(true);
            EXPECT_EQ(grid.NumHiddenRows(), insert ? 7 : 5);
            for (int r = 1; r < grid.RowCount(); ++r)
                EXPECT_EQ(grid.Cells(2, r), "A") << grid.Cells(1, r).toStdString();
        }
}

// A range merged over r4 and r5: Delete removes the record of the row that stood current as the key came, the one
// the row indicator and Row() showed. A click on the range's lower half and the program's FocusCell stand on r5; an
// arrow into the range, like any key the grid takes (Ctrl pressed before Delete among them), stands on its first row.
// The range's text stays with r4 while r5 goes.
TEST(GridRowKeys, DeleteOnAMergedRangeRemovesTheRowThatStoodCurrent)
{
    struct Road {
        const char* name;
        void (*Go)(TestGrid&);
        int stands;   // the current row the road leaves
    };
    const Road roads[] = {
        {"a click on the range's lower half",
         [](TestGrid& g) {
             const TRect rc = g.CellRect(2, 4);
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(rc.Left + 5, rc.Bottom - 4));
         },
         5},
        {"FocusCell on the covered cell", [](TestGrid& g) { g.FocusCell(2, 5); }, 5},
        {"Right from r5 into the range",
         [](TestGrid& g) {
             g.FocusCell(1, 5);
             g.Key(Qt::Key_Right);
         },
         4},
        {"Up from r6 into the range",
         [](TestGrid& g) {
             g.FocusCell(2, 6);
             g.Key(Qt::Key_Up);
         },
         4},
    };
    for (const Road& road : roads)
        for (const bool ctrl : {false, true}) {
            SCOPED_TRACE(testing::Message() << road.name << (ctrl ? ", Ctrl+Delete" : ", Delete"));
            TestGrid grid;
            NameRows(grid);
            grid.SetCells(2, 4, "merged");
            grid.Navigation().SetAllowDeleteRow(true);
            grid.MergeCells(2, 4, 1, 2);
            grid.setFocus();
            road.Go(grid);
            EXPECT_EQ(grid.Row(), road.stands);
            if (ctrl)
                QTest::keyPress(grid.viewport(), Qt::Key_Control);
            const int current = grid.Row();
            EXPECT_EQ(current, ctrl ? 4 : road.stands);
            const QString gone = grid.Cells(1, current);
            int deleted = -1;
            grid.OnAutoDeleteRow = [&](QObject*, int row) { deleted = row; };
            grid.Key(Qt::Key_Delete, ctrl ? Qt::ControlModifier : Qt::NoModifier);
            if (ctrl)
                QTest::keyRelease(grid.viewport(), Qt::Key_Control);
            QStringList names;
            for (int r = 1; r < grid.RowCount(); ++r)
                names << grid.Cells(1, r);
            EXPECT_EQ(grid.RowCount(), 19);
            EXPECT_FALSE(names.contains(gone)) << names.join(u' ').toStdString();
            EXPECT_EQ(deleted, current);
            if (current == 5) {
                EXPECT_EQ(grid.Cells(1, 4).toStdString(), "r4");
                EXPECT_EQ(grid.Cells(2, 4).toStdString(), "merged");
            }
            EXPECT_EQ(CheckConsistency(grid).toStdString(), "");
        }
}

namespace {

// The roads that leave the cursor on a merged range's covered row or column (the cell at Covered), which the keys
// of the toolkit's own processing then take to the range's base cell.
struct CoveredRoad {
    const char* name;
    bool click;
};
const CoveredRoad kCoveredRoads[] = {{"a click on the covered cell", true}, {"FocusCell on the covered cell", false}};

void StandOnCovered(TestGrid& grid, const CoveredRoad& road, TGridCoord Covered)
{
    grid.setFocus();
    if (!road.click) {
        grid.FocusCell(Covered.X, Covered.Y);
        return;
    }
    const TRect rc = grid.CellRect(Covered.X, Covered.Y);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(rc.Right - 5, rc.Bottom - 4));
}

} // namespace

// A range merged over r4 and r5, the cursor on r5: Insert adds the row beside r5, the row the user stood on, as
// Delete takes r5: before it (inside the range, which splits and keeps its text on r4) or after it (below the
// range, which stays whole). It went beside r4, after it into the range's middle.
TEST(GridRowKeys, InsertOnAMergedRangeGoesBesideTheRowThatStoodCurrent)
{
    struct Case {
        TInsertPosition position;
        const char* names;   // rows 3 to 7 afterwards
        int current;
        bool rangeWhole;
    };
    const Case cases[] = {
        {TInsertPosition::pInsertBefore, "r3 r4  r5 r6", 5, false},
        {TInsertPosition::pInsertAfter, "r3 r4 r5  r6", 6, true},
    };
    for (const CoveredRoad& road : kCoveredRoads)
        for (const Case& c : cases) {
            const bool after = c.position == TInsertPosition::pInsertAfter;
            SCOPED_TRACE(testing::Message() << road.name << (after ? ", after" : ", before"));
            TestGrid grid;
            NameRows(grid);
            grid.SetCells(2, 4, "merged");
            grid.Navigation().SetAllowInsertRow(true);
            grid.Navigation().SetInsertPosition(c.position);
            grid.MergeCells(2, 4, 1, 2);
            StandOnCovered(grid, road, {2, 5});
            ASSERT_EQ(grid.Row(), 5);
            int asked = -1, reported = -1;
            grid.OnCanInsertRow = [&](QObject*, int row, bool&) { asked = row; };
            grid.OnAutoInsertRow = [&](QObject*, int row) { reported = row; };
            grid.Key(Qt::Key_Insert);
            EXPECT_EQ(ShownNames(grid).mid(2, 5).join(u' ').toStdString(), c.names);
            EXPECT_EQ(asked, 5);
            EXPECT_EQ(reported, after ? 6 : 5);
            EXPECT_EQ(grid.Row(), c.current);
            EXPECT_EQ(grid.Cells(2, 4), "merged");
            EXPECT_EQ(grid.IsMergedCell(2, 5), c.rangeWhole);
            EXPECT_EQ(CheckConsistency(grid).toStdString(), "");
        }
}

// Under disjunct row or column selection, Space toggles the mark of the row or column the cursor stood on as the
// key came: on a range's covered row (a vertical range) or covered column (a horizontal one) it marked the range's
// base row or column instead, so a click's mark stayed and a second one joined it.
TEST(GridRowKeys, SpaceOnAMergedRangeTogglesTheMarkWhereTheCursorStood)
{
    for (const bool rows : {true, false})
        for (const CoveredRoad& road : kCoveredRoads) {
            SCOPED_TRACE(testing::Message() << (rows ? "rows, " : "columns, ") << road.name);
            TestGrid grid;
            NameRows(grid);
            if (rows) {
                grid.MouseActions().SetDisjunctRowSelect(true);
                grid.MergeCells(2, 4, 1, 2);
            } else {
                grid.MouseActions().SetDisjunctColSelect(true);
                grid.MergeCells(2, 4, 2, 1);
            }
            const TGridCoord covered = rows ? TGridCoord{2, 5} : TGridCoord{3, 4};
            const auto marked = [&](int i) { return rows ? grid.GetRowSelect(i) : grid.GetColSelect(i); };
            StandOnCovered(grid, road, covered);
            const int stood = rows ? covered.Y : covered.X, base = rows ? 4 : 2;
            ASSERT_EQ(rows ? grid.Row() : grid.Col(), stood);
            const bool was = marked(stood);
            grid.Key(Qt::Key_Space);
            EXPECT_EQ(marked(stood), !was);
            EXPECT_FALSE(marked(base));
            grid.Key(Qt::Key_Space);   // the cursor now on the base cell: its own row or column
            EXPECT_TRUE(marked(base));
        }
}

// The other keys and calls that act on the current row or column, with the cursor on a range's covered row (rows
// r4 and r5 merged) or covered column (columns 2 and 3 merged on r4). The Ctrl key itself goes through the
// toolkit's processing, which ends on the base cell, so Ctrl+Up and Ctrl+Down carry the base row, as Ctrl+Delete
// takes it, and Ctrl+Insert copies the range whole; the program's HideRow and HideColumn of the current index take
// the covered one.
TEST(GridRowKeys, CurrentRowAndColumnActsOnAMergedRange)
{
    const auto rows3to6 = [](TestGrid& g) { return ShownNames(g).mid(2, 4).join(u' '); };
    struct Act {
        const char* name;
        bool rows;
        void (*Go)(TestGrid&);
        std::function<QString(TestGrid&)> Read;
        const char* after;
    };
    const Act acts[] = {
        {"Ctrl+Down", true, [](TestGrid& g) { g.Key(Qt::Key_Down, Qt::ControlModifier); }, rows3to6, "r3 r5 r4 r6"},
        {"Ctrl+Up", true, [](TestGrid& g) { g.Key(Qt::Key_Up, Qt::ControlModifier); }, rows3to6, "r4 r3 r5 r6"},
        {"HideRow of the current row", true, [](TestGrid& g) { g.HideRow(g.RealRowIndex(g.Row())); }, rows3to6,
         "r3 r4 r6 r7"},
        {"Ctrl+Insert", true, [](TestGrid& g) { g.Key(Qt::Key_Insert, Qt::ControlModifier); },
         [](TestGrid&) { return QApplication::clipboard()->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).join(u' '); },
         "merged merged"},
        {"HideColumn of the current column", false, [](TestGrid& g) { g.HideColumn(g.Col()); },
         [](TestGrid& g) { return QStringLiteral("%1%2").arg(g.IsHiddenColumn(2)).arg(g.IsHiddenColumn(3)); }, "01"},
        {"Delete", false, [](TestGrid& g) { g.Key(Qt::Key_Delete); }, rows3to6, "r3 r5 r6 r7"},
    };
    for (const CoveredRoad& road : kCoveredRoads)
        for (const Act& a : acts) {
            SCOPED_TRACE(testing::Message() << a.name << ", " << road.name);
            TestGrid grid;
            NameRows(grid);
            grid.SetCells(2, 4, "merged");
            grid.Navigation().SetCursorMoveRows(true);
            grid.Navigation().SetAllowDeleteRow(true);
            grid.Navigation().SetAllowClipboardShortCuts(true);
            QApplication::clipboard()->clear();
            grid.MergeCells(2, 4, a.rows ? 1 : 2, a.rows ? 2 : 1);
            StandOnCovered(grid, road, a.rows ? TGridCoord{2, 5} : TGridCoord{3, 4});
            a.Go(grid);
            EXPECT_EQ(a.Read(grid).toStdString(), a.after);
            EXPECT_EQ(CheckConsistency(grid).toStdString(), "");
        }
}

// A key pressed with Ctrl types nothing into the cells, as the toolkit's keyboard gives no character for it: where
// the keyboard reports one (Ctrl+1 on X11, any Ctrl+letter from QTest) it opened the editor with it, so Ctrl+1 wrote
// "1" over the cell and Ctrl+V typed "v" over what it had pasted. Ctrl+Alt (AltGr on some keyboards) still types.
TEST(GridRowKeys, ACharacterPressedWithCtrlTypesNothing)
{
    struct Press {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* cell;   // the current cell's text afterwards
    };
    const Press presses[] = {
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1", "r5"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "v", "pasted"},
        {"Ctrl+Alt+Q", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", "@"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        TestGrid grid;
        NameRows(grid);
        grid.SetOptions(grid.Options() | TGridOption::goEditing);
        grid.Navigation().SetAllowClipboardShortCuts(true);
        QApplication::clipboard()->setText("pasted");
        grid.setFocus();
        grid.FocusCell(1, 5);
        QKeyEvent press(QEvent::KeyPress, p.key, p.mods, QString::fromLatin1(p.text));
        QApplication::sendEvent(grid.viewport(), &press);
        QKeyEvent release(QEvent::KeyRelease, p.key, p.mods, QString::fromLatin1(p.text));
        QApplication::sendEvent(grid.viewport(), &release);
        if (grid.EditorShown())
            QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        EXPECT_EQ(grid.Cells(1, 5).toStdString(), p.cell);
    }
}
