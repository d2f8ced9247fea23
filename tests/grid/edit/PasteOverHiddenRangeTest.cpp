// Ctrl+V of a few lines over a merged range whose inner records are hidden, by HideRow or by a filter, hidden before
// the range was drawn over them or after: each line lands on the shown row it is pasted at, a line on the range
// writes the range's text, and no hidden record's own text changes; unhidden, the range shows what was pasted last
// into it, and an undo gives every cell back.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QClipboard>

namespace {

// Records k1..k13, their words w1..w13 in column 2, the words of k7..k10 merged while k8 and k9 are hidden (or
// merged first and hidden after), a sum footer under the words.
struct WordRange : EditFixture {
    ZIveDoziVadeZizi undo;
    WordRange(bool Filter, bool HideFirst)
    {
        g->SetColCount(3);
        g->SetRowCount(15);
        g->Navigation().SetAllowClipboardShortCuts(true);
        undo.SetGrid(g);
        g->SetUndoRedo(&undo);
        for (int r = 1; r <= 13; ++r) {
            g->SetCells(1, r, QStringLiteral("k%1").arg(r));
            g->SetCells(2, r, QStringLiteral("w%1").arg(r));
        }
        g->FloatingFooter().SetVisible(true);
        g->FloatingFooter().SetColumnCalc(2, TColumnCalcType::acCOUNT);
        const auto hide = [&] {
            if (Filter) {
                TFilterData* fd = g->Filter().Add();
                fd->Column = 1;
                fd->Condition = "!k8 & !k9";
                g->ApplyFilter();
            } else {
                g->HideRow(8);
                g->HideRow(9);
            }
        };
        if (HideFirst) {
            hide();
            g->MergeCells(2, 7, 1, 2);   // shown rows 7 and 8: k7 and k10
        } else {
            g->MergeCells(2, 7, 1, 4);
            hide();
        }
    }
    QStringList Own() const
    {
        QStringList out;
        for (int r = 1; r <= 13; ++r)
            out << g->AllGridCells(2, r);
        return out;
    }
    QStringList Shown() const
    {
        QStringList out;
        for (int r = 1; r <= 11; ++r)
            out << g->Cells(2, r);
        return out;
    }
};

// The shown records in order: k1..k7, k10..k13.
constexpr int kShownRecord[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13};

TEST(PasteOverHiddenRange, EachLineLandsOnTheShownCellItIsPastedAt)
{
    for (const bool own : {false, true})
    for (const bool filter : {false, true})
        for (const bool hideFirst : {false, true})
            for (int at = 5; at <= 9; ++at) {
                SCOPED_TRACE(testing::Message() << "grid's own format " << own << " filter " << filter << " hidden first " << hideFirst << " at "
                                                << at);
                WordRange t(filter, hideFirst);
                ASSERT_TRUE(t.g->IsMergedCell(2, 7));
                ASSERT_EQ(t.g->Cells(2, 8), "w7");
                if (own) {   // three cells copied from the grid itself, in its own format
                    t.g->Navigation().SetAllowFmtClipboard(true);
                    for (int r = 1; r <= 3; ++r)
                        t.g->SetCells(1, r, QStringLiteral("v%1").arg(2 + r));
                    t.Go(1, 1);
                    t.Press(Qt::Key_Down, Qt::ShiftModifier);
                    t.Press(Qt::Key_Down, Qt::ShiftModifier);
                    t.Press(Qt::Key_C, Qt::ControlModifier);
                } else {
                    QApplication::clipboard()->setText("v3\r\nv4\r\nv5\r\n");
                }
                const QStringList before = t.Own();
                t.Go(2, at);
                t.Press(Qt::Key_V, Qt::ControlModifier);

                // The cursor on the range's second shown row stands on the range: the paste starts at its top.
                const int from = at == 8 ? 7 : at;
                QStringList texts = before, shown;
                for (int i = 0; i < 3; ++i) {
                    const int record = kShownRecord[from + i];
                    texts[(record >= 7 && record <= 10 ? 7 : record) - 1] = QStringLiteral("v%1").arg(3 + i);
                }
                for (int d = 1; d <= 11; ++d) {
                    const int record = kShownRecord[d];
                    shown << texts[(record >= 7 && record <= 10 ? 7 : record) - 1];
                }
                EXPECT_EQ(t.Own(), texts);
                EXPECT_EQ(t.Shown(), shown);
                EXPECT_EQ(t.g->Cells(2, t.g->RowCount() - 1), "13");   // the hidden records counted
                EXPECT_EQ(CheckConsistency(*t.g), "");

                filter ? t.g->RemoveAllFilters() : t.g->UnHideRowsAll();
                for (int r = 7; r <= 10; ++r)
                    EXPECT_EQ(t.g->Cells(2, r), texts[6]) << "k" << r;
                EXPECT_EQ(t.g->AllGridCells(2, 8), "w8");
                EXPECT_EQ(t.g->AllGridCells(2, 9), "w9");
                t.undo.Undo();
                EXPECT_EQ(t.Own(), before);
                EXPECT_EQ(CheckConsistency(*t.g), "");
            }
}

// Equal shown words with hidden records between them, hidden by HideRow or by a filter, are no run: MergeColumnCells
// draws no range over a hidden record, and shown again every record shows its own word.
TEST(PasteOverHiddenRange, MergeColumnCellsDrawsNoRangeOverHiddenRecords)
{
    for (const bool filter : {false, true}) {
        SCOPED_TRACE(filter);
        EditFixture t;
        t.g->SetColCount(3);
        t.g->SetRowCount(12);
        for (int r = 1; r <= 11; ++r) {
            t.g->SetCells(1, r, QStringLiteral("k%1").arg(r));
            t.g->SetCells(2, r, r >= 7 && r <= 11 && r != 8 && r != 9 ? "same" : QStringLiteral("w%1").arg(r));
        }
        if (filter) {
            TFilterData* fd = t.g->Filter().Add();
            fd->Column = 1;
            fd->Condition = "!k8 & !k9";
            t.g->ApplyFilter();
        } else {
            t.g->HideRow(8);
            t.g->HideRow(9);
        }
        t.g->MergeColumnCells(2, true);   // shown: k7, k10, k11 all "same"
        EXPECT_FALSE(t.g->IsMergedCell(2, 7));
        EXPECT_TRUE(t.g->IsMergedCell(2, 8));
        filter ? t.g->RemoveAllFilters() : t.g->UnHideRowsAll();
        EXPECT_EQ(t.g->Cells(2, 8), "w8");
        EXPECT_EQ(t.g->Cells(2, 9), "w9");
        EXPECT_EQ(t.g->CellSpan(2, 10), (TPoint{0, 1}));
        EXPECT_EQ(CheckConsistency(*t.g), "");
    }
}

} // namespace
