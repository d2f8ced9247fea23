// The drop-down editors opened by F2 on a merged range whose base row is hidden, and ended without a change by
// Enter, Tab, Escape or a click on another cell: the range keeps its text, the covered cells theirs, nothing is
// recorded for undo.
#include "GridDropDownFixture.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "support/QStringPrinter.h"

namespace {

TEST(HiddenBaseUnchangedEnd, EveryDropDownKindWritesNothing)
{
    const struct {
        int col;
        const char* texts[3];   // base, covered, covered
    } cases[] = {
        {1, {"memo", "other", "third"}},   // memo
        {2, {"3", "4", "5"}},              // track bar
        {3, {"12", "13", "14"}},           // calculator
        {4, {"10:15:30", "11:15:30", "12:15:30"}},   // time picker
        {kDetailCol, {"Axe", "Abcd", "Banana"}},
        {kColorCol, {"red", "blue", "green"}},
        {kListCol, {"Axe", "Abcd", "Banana"}},
        {kGridCol, {"Axe", "Abcd", "Banana"}},
    };
    int tried = 0;
    for (const auto& c : cases)
        for (int end = 0; end < 4; ++end) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kColumnKinds[c.col - 1]) << " end " << end);
            DropDownGrid t;
            t.FillLists();
            ZIveDoziVadeZizi undo;
            undo.SetGrid(t.g);
            t.g->SetUndoRedo(&undo);
            for (int r = 2; r <= 4; ++r)
                t.g->SetCells(c.col, r, QString::fromUtf8(c.texts[r - 2]));
            t.g->MergeCells(c.col, 2, 1, 3);
            t.g->HideRow(2);
            const auto own = [&] {
                return QStringList{t.g->AllGridCells(c.col, 2), t.g->AllGridCells(c.col, 3),
                                   t.g->AllGridCells(c.col, 4)};
            };
            const QStringList before = own();
            ASSERT_EQ(t.g->Cells(c.col, 2), QString::fromUtf8(c.texts[0]));
            t.Go(c.col, 2);
            t.Key(t.g->viewport(), Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && !t.GridFocused(); }, 5000));
            if (end == 3) {   // as the window system delivers it: an open pop-up closes, the cell takes the click
                const QPoint at = t.g->CellRect(c.col == 1 ? 2 : 1, 3).toQRect().center();
                QTest::mouseClick(t.dialog.windowHandle(), Qt::LeftButton, {}, t.g->viewport()->mapTo(&t.dialog, at));
            } else {
                t.Press(QList<Qt::Key>{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}[end]);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() && !QApplication::activePopupWidget(); },
                                        5000));
            EXPECT_EQ(t.g->Cells(c.col, 2), QString::fromUtf8(c.texts[0]));
            EXPECT_EQ(own(), before);
            EXPECT_FALSE(undo.CanUndo());
            EXPECT_EQ(CheckConsistency(*t.g), "");
            ++tried;
        }
    EXPECT_EQ(tried, int(std::size(cases)) * 4);
}

} // namespace
