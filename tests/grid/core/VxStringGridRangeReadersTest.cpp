// Every reader and writer of a cell beside Cells meets a merged range as Cells does: the editor opens with the text
// the range shows, also on a covered cell or under a hidden base; the floating footer counts a range once, at its
// base, hidden or not, and follows merges, splits and every end of a special editor; a cell of a hidden row or
// column read or written by real index is its own; hiding rows keeps the cursor on its record, off the footer.
#include "RecordsFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/IntList.h"
#include "platform/GridEdit.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using records_fixture::Records;

// Records k1..k<n> with "Num" 10, 20, ... in column 3 (the categories of Cats in column 2), shown on screen.
struct NumGrid : Records {
    explicit NumGrid(const QStringList& Cats)
        : Records(Cats, {"Key", "Cat", "Num"})
    {
        for (int r = 1; r < g.RowCount(); ++r)
            g.SetCells(3, r, QString::number(r * 10));
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.resize(500, 500);
    }
    void Show()
    {
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.setFocus();
    }
    // The record's shown row, -1 while it is hidden.
    int RowOf(const QString& Key)
    {
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.Cells(1, r) == Key)
                return r;
        return -1;
    }
    // F2, the End key, Text and Enter on the current cell, as a user types.
    void TypeAtEnd(const QString& Text, QString* Opened = nullptr)
    {
        QTest::keyClick(&g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &g) << "no editor opened";
        if (Opened)
            *Opened = g.InplaceEditor() ? g.InplaceEditor()->text() : QString();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, Text);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g.EditorMode(); }));
    }
};

struct HideRoad {
    const char* name;
    std::function<void(TVxStringGrid&, int Real)> hide;   // hides the record at real row Real
};

// Every road that hides a record: the program's two calls, a filter applied or switched on, and the filter list.
const HideRoad kHideRoads[] = {
    {"HideRow", [](TVxStringGrid& g, int Real) { g.HideRow(Real); }},
    {"HideRowList",
     [](TVxStringGrid& g, int Real) {
         TIntList list(0, 0);
         list.Add(g.DisplRowIndex(Real));
         g.HideRowList(list);
     }},
    {"ApplyFilter", [](TVxStringGrid& g, int) { records_fixture::Filter(g, 2, "!X"); }},
    {"FilterActive",
     [](TVxStringGrid& g, int) {
         g.Filter().Clear();
         TFilterData* item = g.Filter().Add();
         item->Column = 2;
         item->Condition = "!X";
         g.SetFilterActive(true);
     }},
};

// Num of k2..k4 merged (20, covered 30, 40) and k2 hidden: the range shows 20, F2 on it opens with 20, and End,
// "x", Enter store 20x in k2's cell; the covered cells keep their own texts.
TEST(VxStringGridRangeReaders, TheEditorUnderAHiddenBaseOpensWithTheRangesText)
{
    for (const HideRoad& road : kHideRoads) {
        SCOPED_TRACE(road.name);
        NumGrid t({"A", "X", "A", "A", "A"});
        t.Show();
        t.g.MergeCells(3, 2, 1, 3);
        road.hide(t.g, 2);
        ASSERT_TRUE(t.g.IsHiddenRow(2));
        const int k3 = t.RowOf("k3");
        EXPECT_EQ(t.g.Cells(3, k3), "20");
        t.g.FocusCell(3, k3);
        QString opened;
        t.TypeAtEnd("x", &opened);
        EXPECT_EQ(opened, "20");
        EXPECT_EQ(t.g.AllGridCells(3, 2), "20x");
        EXPECT_EQ(t.g.AllGridCells(3, 3), "30");
        EXPECT_EQ(t.g.AllGridCells(3, 4), "40");
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// A click on the lower row of a vertical range, then F2: the range's editor opens with the text it shows and the
// value typed lands in the base. Then the undo of a later cut writes exactly the cells the cut wrote, after the
// range was split over a hidden row.
TEST(VxStringGridRangeReaders, F2OnACoveredCellEditsTheRangeAndUndoWritesOnlyItsCells)
{
    Records t({"A", "B", "C", "D", "E", "F", "G", "H"}, {"Key", "Cat", "Word"});
    ZIveDoziVadeZizi undo;
    undo.SetGrid(&t.g);
    t.g.SetUndoRedo(&undo);
    int undos = 0;
    undo.OnUndo = [&](QObject*, TBaseGrid*, int, int, const QString&, const QString&) { ++undos; };
    t.g.SetOptions(t.g.Options() | TGridOption::goEditing | TGridOption::goRangeSelect);
    t.g.Navigation().SetAllowClipboardShortCuts(true);
    t.g.resize(500, 500);
    t.g.show();
    QApplication::setActiveWindow(&t.g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
    t.g.setFocus();
    t.g.SetCells(3, 6, "E6");
    t.g.MergeCells(3, 5, 1, 2);
    const TRect lower = t.g.CalcCellRect(3, 6);
    QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, QPoint((lower.Left + lower.Right) / 2, (lower.Top + lower.Bottom) / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.Row() == 6 || t.g.Row() == 5; }));
    QTest::keyClick(&t.g, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &t.g) << "F2 on the covered cell opened no editor";
    ASSERT_TRUE(t.g.InplaceEditor());
    EXPECT_EQ(t.g.InplaceEditor()->text(), "w5");
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "y");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g.EditorMode(); }));
    EXPECT_EQ(t.g.AllGridCells(3, 5), "w5y");
    EXPECT_EQ(t.g.AllGridCells(3, 6), "E6");

    t.g.HideRow(2);
    t.g.SplitAllCells();
    const int k8 = t.g.DisplRowIndex(8);
    t.g.FocusCell(1, k8);
    t.g.SetSelection(TGridRect{1, k8, 3, k8});
    const int undosBefore = undos;
    QTest::sendKeyEvent(QTest::Click, &t.g, Qt::Key_X, QString(QChar(0x18)), Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.AllGridCells(3, 8).isEmpty(); }));
    undo.Undo();
    EXPECT_EQ(t.g.AllGridCells(1, 8), "k8");
    EXPECT_EQ(t.g.AllGridCells(2, 8), "H");
    EXPECT_EQ(t.g.AllGridCells(3, 8), "w8");
    EXPECT_EQ(t.g.AllGridCells(3, 6), "E6");
    EXPECT_EQ(t.g.AllGridCells(3, 5), "w5y");
    EXPECT_EQ(undos - undosBefore, 3);   // one for each cell the cut wrote
    EXPECT_EQ(CheckConsistency(t.g), QString());
}

// A cell of a hidden row or of a hidden column, read and written by real index, is its own: Num of k2..k4 merged,
// whatever is hidden, AllCells of a hidden cell gives what it stores and SetAllCells there writes it alone; a shown
// cell of the range reads and writes the range's text.
TEST(VxStringGridRangeReaders, AHiddenCellByRealIndexIsItsOwn)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> hide;
        int col, real;        // the cell read and written
        const char* reads;    // before the write
        bool own;             // the write stays in the cell, else it reaches the base (k2)
    };
    const Case cases[] = {
        {"covered row hidden", [](TVxStringGrid& g) { g.HideRow(3); }, 3, 3, "30", true},
        {"base row hidden", [](TVxStringGrid& g) { g.HideRow(2); }, 3, 2, "20", true},
        {"shown covered row under a hidden base", [](TVxStringGrid& g) { g.HideRow(2); }, 3, 4, "20", false},
        {"all three rows hidden", [](TVxStringGrid& g) { g.HideRows(2, 4); }, 3, 4, "40", true},
        {"the range's column hidden", [](TVxStringGrid& g) { g.HideColumn(3); }, 3, 3, "30", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumGrid t({"A", "B", "C", "D", "E"});
        t.g.MergeCells(3, 2, 1, 3);
        c.hide(t.g);
        EXPECT_EQ(t.g.AllCells(c.col, c.real), c.reads);
        t.g.SetAllCells(c.col, c.real, "Z");
        EXPECT_EQ(t.g.AllCells(c.col, c.real), "Z");
        EXPECT_EQ(t.g.AllGridCells(c.col, c.real), c.own ? QString("Z") : QString::number(c.real * 10));
        EXPECT_EQ(t.g.AllGridCells(3, 2), c.own && c.real != 2 ? "20" : "Z");
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// Records k1..k9 under a floating footer row: hiding k3 by every road with the cursor on the last record keeps the
// cursor on k9, and "9" typed there stays in k9; hiding the record under the cursor leaves it on the next shown
// record, never on the footer's row.
TEST(VxStringGridRangeReaders, HidingKeepsTheCursorOnItsRecordAndOffTheFooter)
{
    struct CursorCase {
        const char* from;      // the record under the cursor
        int hidden;            // the real row hidden
        const char* to;        // the record under the cursor after
    };
    const CursorCase cases[] = {{"k9", 3, "k9"}, {"k8", 3, "k8"}, {"k9", 9, "k8"}, {"k4", 4, "k5"}};
    for (const HideRoad& road : kHideRoads)
        for (const CursorCase& c : cases) {
            SCOPED_TRACE(testing::Message() << road.name << " " << c.from << " hiding row " << c.hidden);
            QStringList cats{"A", "A", "A", "A", "A", "A", "A", "A", "A", ""};
            cats[c.hidden - 1] = "X";
            NumGrid t(cats);
            t.g.SetCells(1, 10, "Total");
            t.g.FloatingFooter().SetVisible(true);
            t.g.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acSUM);
            t.Show();
            t.g.FocusCell(3, t.RowOf(c.from));
            road.hide(t.g, c.hidden);
            ASSERT_TRUE(t.g.IsHiddenRow(c.hidden));
            ASSERT_LT(t.g.Row(), t.g.RowCount() - 1) << "the cursor stands on the footer's row";
            EXPECT_EQ(t.g.Cells(1, t.g.Row()), c.to);
            const int real = t.g.RealRowIndex(t.g.Row());
            const QString before = t.g.AllGridCells(3, real);
            t.TypeAtEnd("9");
            EXPECT_EQ(t.g.AllGridCells(3, real), before + "9");
            EXPECT_EQ(t.g.Cells(1, t.g.RowCount() - 1), "Total");
            EXPECT_EQ(CheckConsistency(t.g), QString());
        }
}

// Num 10..80 with a summing footer: a range over k2..k4 counts once, at its base, whatever hides which of its
// rows, hidden rows counted or not; a merge and a split recount.
TEST(VxStringGridRangeReaders, TheFooterCountsARangeOnceAtItsBase)
{
    const LocaleScope locale = DotDecimals();
    struct Case {
        const char* name;
        bool countHidden;
        std::function<void(TVxStringGrid&)> step;
        const char* sum;
    };
    const auto merged = [](TVxStringGrid& g) { g.MergeCells(3, 2, 1, 3); };
    // 25 typed where the range shows under its hidden base.
    const auto baseWritten = [merged](TVxStringGrid& g) {
        merged(g);
        g.HideRow(2);
        g.SetCells(3, g.DisplRowIndex(3), "25");
    };
    const Case cases[] = {
        {"nothing merged", true, [](TVxStringGrid&) {}, "360.00"},
        {"merged", true, merged, "290.00"},
        {"merged, then split", true, [merged](TVxStringGrid& g) { merged(g); g.SplitCells(3, 3); }, "360.00"},
        {"covered row hidden", true, [merged](TVxStringGrid& g) { merged(g); g.HideRow(3); }, "290.00"},
        {"base row hidden", true, [merged](TVxStringGrid& g) { merged(g); g.HideRow(2); }, "290.00"},
        {"base row filtered", true, [merged](TVxStringGrid& g) { merged(g); records_fixture::Filter(g, 2, "!X"); },
         "290.00"},
        {"covered row hidden, not counted", false, [merged](TVxStringGrid& g) { merged(g); g.HideRow(3); }, "290.00"},
        {"base row hidden, not counted", false, [merged](TVxStringGrid& g) { merged(g); g.HideRow(2); }, "290.00"},
        {"base row hidden, then written", true, baseWritten, "295.00"},
        {"base row hidden and not counted, then written", false, baseWritten, "295.00"},
        {"a hidden covered cell written by real index", true,
         [merged](TVxStringGrid& g) {
             merged(g);
             g.HideRow(3);
             g.SetAllCells(3, 3, "1000");
         },
         "290.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumGrid t({"A", "X", "A", "A", "A", "A", "A", "A", ""});
        t.g.SetCells(1, 9, "Total");
        t.g.FloatingFooter().SetVisible(true);
        t.g.FloatingFooter().SetCalculateHiddenRows(c.countHidden);
        t.g.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acSUM);
        ASSERT_EQ(t.g.Cells(3, t.g.RowCount() - 1), "360.00");
        c.step(t.g);
        EXPECT_TRUE(QTest::qWaitFor([&] { return t.g.Cells(3, t.g.RowCount() - 1) == c.sum; }))
            << t.g.Cells(3, t.g.RowCount() - 1).toStdString();
        t.g.CalcFooter(3);   // read whole: the same
        EXPECT_EQ(t.g.Cells(3, t.g.RowCount() - 1), c.sum);
    }
}

} // namespace

namespace {

// A filter "Cat != B" over records A B A B A: the Cat column moved to the end, or a column inserted before it, the
// Insert key lays the filter again on Cat where it went, and the B records stay hidden.
TEST(VxStringGridRangeReaders, AFilterFollowsItsColumn)
{
    struct Case {
        const char* name;
        std::function<void(TVxStringGrid&)> change;
    };
    const Case cases[] = {
        {"Cat moved to the end", [](TVxStringGrid& g) { g.MoveColumn(2, 3); }},
        {"a column inserted before Cat", [](TVxStringGrid& g) { g.InsertCols(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "B", "A", "B", "A"});
        t.g.resize(500, 400);
        t.g.show();
        QApplication::setActiveWindow(&t.g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
        t.g.setFocus();
        t.g.Filter().Clear();
        TFilterData* item = t.g.Filter().Add();
        item->Column = 2;
        item->Condition = "!B";
        t.g.SetFilterActive(true);
        ASSERT_EQ(t.g.RowCount(), 4);
        c.change(t.g);
        t.g.Navigation().SetAllowInsertRow(true);
        t.g.FocusCell(1, 2);
        QTest::keyClick(&t.g, Qt::Key_Insert);
        int keyCol = 0;
        while (t.g.Cells(keyCol, 0) != "Key")
            ++keyCol;
        QStringList keys;
        for (int r = 1; r < t.g.RowCount(); ++r)
            keys << t.g.Cells(keyCol, r);
        keys.removeAll(QString());
        EXPECT_EQ(keys, (QStringList{"k1", "k3", "k5"}));
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

} // namespace
