// A merged range over hidden rows and columns: every cell of it, read or written by shown or real index, reaches
// the range's base cell whatever hides it; splitting all ranges reaches the hidden ones; undo writes back where the
// paste and the cut wrote.
#include "RecordsFixture.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using records_fixture::Records;

// Records k1..k5 with categories A B A A A and numbers 10..50 in column 3 ("Num").
struct NumRecords : Records {
    NumRecords()
        : Records({"A", "B", "A", "A", "A"}, {"Key", "Cat", "Num"})
    {
        for (int r = 1; r < g.RowCount(); ++r)
            g.SetCells(3, r, QString::number(r * 10));
    }
};

struct HideCase {
    const char* name;
    std::function<void(TVxStringGrid&)> hide;
};

// Num of k2..k4 merged, reading "20": whatever hides k2, the range shows "20", by shown index and by the real index
// of its shown cells, and a write to any of its shown cells lands in k2's cell, seen again once k2 shows.
TEST(VxStringGridMergedRange, AHiddenBaseRowKeepsTheRangesText)
{
    const HideCase cases[] = {
        {"HideRow", [](TVxStringGrid& g) { g.HideRow(2); }},
        {"a filter", [](TVxStringGrid& g) { records_fixture::Filter(g, 2, "A"); }},
        {"the base column too",
         [](TVxStringGrid& g) {
             g.HideRow(2);
             g.HideColumn(3);
         }},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        NumRecords t;
        t.g.MergeCells(3, 2, 1, 3);
        c.hide(t.g);
        ASSERT_TRUE(t.g.IsHiddenRow(2));
        // By real index a cell of the hidden column is its own; the shown covered rows read the range's text.
        for (int real = 2; real <= 4; ++real)
            EXPECT_EQ(t.g.AllCells(3, real), t.g.IsHiddenColumn(3) ? QString::number(real * 10) : "20")
                << "real row " << real;
        const int k3 = t.g.DisplRowIndex(3);
        EXPECT_EQ(t.g.Cells(3, k3), "20");
        t.g.SetCells(3, k3, "Z");
        EXPECT_EQ(t.g.AllGridCells(3, 2), "Z");
        EXPECT_EQ(t.g.AllGridCells(3, 3), "30");
        t.g.RemoveAllFilters();
        t.g.UnHideRowsAll();
        t.g.UnHideColumnsAll();
        ASSERT_FALSE(t.g.IsHiddenRow(2));
        EXPECT_EQ(t.g.Cells(3, 2), "Z");
        EXPECT_EQ(t.g.Cells(3, 4), "Z");
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// The same range typed into where it shows while its base row is hidden.
TEST(VxStringGridMergedRange, ATypedValueUnderAHiddenBaseRowGoesToTheBase)
{
    NumRecords t;
    t.g.SetOptions(t.g.Options() | TGridOption::goEditing);
    t.g.resize(400, 300);
    t.g.show();
    QApplication::setActiveWindow(&t.g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
    t.g.MergeCells(3, 2, 1, 3);
    t.g.HideRow(2);
    t.g.setFocus();
    t.g.FocusCell(3, t.g.DisplRowIndex(3));
    QTest::keyClick(&t.g, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &t.g);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "77");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.AllGridCells(3, 2) == "77"; }));
    EXPECT_EQ(t.g.AllGridCells(3, 3), "30");
    t.g.UnHideRow(2);
    EXPECT_EQ(t.g.Cells(3, 2), "77");
}

// A range over the category and number of k2 (base "B", covered "20"): its base column or its row hidden, the base
// cell read by its real index gives its own text; its covered neighbour gives the range's text while it shows, its
// own while its row is hidden.
TEST(VxStringGridMergedRange, AHiddenBaseColumnReadByRealIndexGivesTheBasesText)
{
    const HideCase cases[] = {
        {"column 2", [](TVxStringGrid& g) { g.HideColumn(2); }},
        {"row 3, then column 2",
         [](TVxStringGrid& g) {
             g.HideRow(3);
             g.HideColumn(2);
         }},
        {"its row", [](TVxStringGrid& g) { g.HideRow(2); }},
        {"its row and column 2",
         [](TVxStringGrid& g) {
             g.HideRow(2);
             g.HideColumn(2);
         }},
        {"rows inserted, then column 2",
         [](TVxStringGrid& g) {
             g.InsertRows(1, 2);
             g.SetCells(1, 1, "new");
             g.HideColumn(2);
         }},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        NumRecords t;
        t.g.MergeCells(2, 2, 2, 1);
        c.hide(t.g);
        int real = 0;
        while (real < t.g.AllRowCount() && t.g.AllGridCells(1, real) != "k2")
            ++real;
        ASSERT_LT(real, t.g.AllRowCount()) << "no row holds k2";
        EXPECT_EQ(t.g.AllCells(2, real), "B");
        EXPECT_EQ(t.g.AllCells(3, real), t.g.IsHiddenRow(real) ? "20" : "B");
        EXPECT_EQ(t.g.AllGridCells(3, real), "20");
        if (!t.g.IsHiddenRow(real)) {
            EXPECT_EQ(t.g.Cells(3, t.g.DisplRowIndex(real)), "B");
        }
    }
}

// SplitAllCells splits a range some of whose rows or columns are hidden: it does not come back when they show,
// and meanwhile a write to the shown cell stays in it. IsMergedCell reads the stored range, shown span or not.
TEST(VxStringGridMergedRange, SplitAllCellsSplitsRangesOverHiddenRowsAndColumns)
{
    struct SplitCase {
        const char* name;
        int c, r, spanx, spany;
        std::function<void(TVxStringGrid&)> hide;
        int writeCol, writeReal;   // a shown cell of the range, real column and row
    };
    const SplitCase cases[] = {
        {"base column hidden", 2, 2, 2, 1, [](TVxStringGrid& g) { g.HideColumn(2); }, 3, 2},
        {"covered column hidden", 2, 2, 2, 1, [](TVxStringGrid& g) { g.HideColumn(3); }, 2, 2},
        {"base row hidden", 3, 2, 1, 2, [](TVxStringGrid& g) { g.HideRow(2); }, 3, 3},
        {"covered row hidden", 3, 2, 1, 2, [](TVxStringGrid& g) { g.HideRow(3); }, 3, 2},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        NumRecords t;
        const QStringList before = t.Rows();
        t.g.MergeCells(c.c, c.r, c.spanx, c.spany);
        c.hide(t.g);
        const int shownRow = t.g.DisplRowIndex(c.writeReal);
        EXPECT_TRUE(t.g.IsMergedCell(c.writeCol, shownRow));
        t.g.SplitAllCells();
        EXPECT_FALSE(t.g.IsMergedCell(c.writeCol, shownRow));
        const QString own = t.g.AllGridCells(c.writeCol, c.writeReal);
        EXPECT_EQ(t.g.Cells(c.writeCol, shownRow), own);
        t.g.SetCells(c.writeCol, shownRow, "Z");
        EXPECT_EQ(t.g.AllGridCells(c.writeCol, c.writeReal), "Z");
        t.g.UnHideRowsAll();
        t.g.UnHideColumnsAll();
        for (int col = 1; col < 4; ++col)
            for (int r = 1; r < t.g.RowCount(); ++r)
                EXPECT_FALSE(t.g.IsMergedCell(col, r)) << col << "," << r;
        QStringList want = before;
        QStringList row = want[c.writeReal].split(u'|');
        row[c.writeCol - 1] = "Z";
        want[c.writeReal] = row.join(u'|');
        EXPECT_EQ(t.Rows(), want);
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// Num..Word of k2..k3 merged (base "20", covered "w2", "30", "w3"), with the clipboard keys of a user: a 2 x 2 paste
// at the base, or a cut of a block reaching into the range, and Undo puts back the range's text and leaves the
// covered cells as they were; Redo gives what the step gave.
TEST(VxStringGridMergedRange, UndoAndRedoOfAPasteOrCutOverARangeWriteTheBase)
{
    struct ClipCase {
        const char* name;
        TGridRect selection;   // shown columns and rows
        int key;
        QString shownAfter;    // the range's text after the step
    };
    const ClipCase cases[] = {
        {"a paste at the base", TGridRect{2, 2, 2, 2}, Qt::Key_V, "d"},
        {"a cut of a block touching the range", TGridRect{1, 1, 2, 2}, Qt::Key_X, ""},
        {"a paste over a hidden base row", TGridRect{2, 2, 2, 2}, Qt::Key_V, "b"},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Records t({"A", "B", "C", "D"}, {"Key", "Num", "Word"});
        for (int r = 1; r < t.g.RowCount(); ++r)
            t.g.SetCells(2, r, QString::number(r * 10));
        ZIveDoziVadeZizi undo;
        undo.SetGrid(&t.g);
        t.g.SetUndoRedo(&undo);
        t.g.SetOptions(t.g.Options() | TGridOption::goEditing | TGridOption::goRangeSelect);
        t.g.Navigation().SetAllowClipboardShortCuts(true);
        t.g.resize(400, 300);
        t.g.show();
        t.g.MergeCells(2, 2, 2, 2);
        const bool hiddenBase = QString(c.name).contains("hidden");
        if (hiddenBase)
            t.g.HideRow(2);
        const QStringList before{t.g.AllGridCells(2, 2), t.g.AllGridCells(3, 2), t.g.AllGridCells(2, 3),
                                 t.g.AllGridCells(3, 3)};
        ASSERT_EQ(before, (QStringList{"20", "w2", "30", "w3"}));
        const auto stored = [&] {
            return QStringList{t.g.AllGridCells(2, 2), t.g.AllGridCells(3, 2), t.g.AllGridCells(2, 3),
                               t.g.AllGridCells(3, 3)};
        };
        const int top = hiddenBase ? 2 : c.selection.Top;   // k3 stands at shown row 2 while k2 is hidden
        QGuiApplication::clipboard()->setText("a\tb\nc\td");
        t.g.setFocus();
        t.g.FocusCell(c.selection.Left, top);
        t.g.SetSelection(TGridRect{c.selection.Left, top, c.selection.Right, c.selection.Bottom});
        QTest::sendKeyEvent(QTest::Click, &t.g, Qt::Key(c.key), QString(QChar(c.key - Qt::Key_A + 1)),
                            Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.AllCells(3, 3) == c.shownAfter; }));
        const QStringList after = stored();
        EXPECT_EQ(after.mid(1), before.mid(1));   // the covered cells keep what they stored
        undo.Undo();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(t.g.AllCells(3, 3), "20");
        undo.Redo();
        EXPECT_EQ(stored(), after);
        EXPECT_EQ(t.g.AllCells(3, 3), c.shownAfter);
        EXPECT_EQ(CheckConsistency(t.g), QString());
    }
}

// Seven columns, Col 4 and 5 of row 6 merged (base "c4r6", covered "c5r6"). HideColumn takes real indexes: the order
// the columns hide in does not matter. The covered cell hidden answers and takes its own text by real index; shown
// while the base hides, it answers and takes the range's.
TEST(VxStringGridMergedRange, HiddenColumnsInAnyOrderAnswerByRealIndex)
{
    const std::vector<std::vector<int>> orders[] = {
        {{5}, {3, 5}, {5, 3}, {1, 5}, {5, 1}, {4, 5}, {5, 4}, {3, 4, 5}, {5, 4, 3}},   // the covered column hides
        {{4}, {3, 4}, {4, 3}, {1, 4}, {4, 1}},                                        // only the base's
    };
    for (int covered = 0; covered < 2; ++covered)
        for (const std::vector<int>& order : orders[covered]) {
            SCOPED_TRACE(testing::Message() << "hidden in order " << testing::PrintToString(order));
            TVxStringGrid g;
            g.SetColCount(7);
            g.SetRowCount(8);
            for (int c = 0; c < 7; ++c)
                for (int r = 0; r < 8; ++r)
                    g.SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
            g.MergeCells(4, 6, 2, 1);
            for (const int c : order)
                g.HideColumn(c);
            const bool own = covered == 0;
            EXPECT_EQ(g.AllCells(5, 6), own ? "c5r6" : "c4r6");
            g.SetAllCells(5, 6, "NEW");
            g.UnHideColumnsAll();
            EXPECT_EQ(g.AllGridCells(5, 6), own ? "NEW" : "c5r6");
            EXPECT_EQ(g.Cells(4, 6), own ? "c4r6" : "NEW");
            EXPECT_EQ(CheckConsistency(g), QString());
        }
}

} // namespace

