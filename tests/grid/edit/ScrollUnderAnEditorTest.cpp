// Scrolling the grid while a cell's editor is open.
#include "EditFixture.h"
#include "support/QStringPrinter.h"
#include <QScrollBar>

// A special editor stands where its cell was: once the rows scroll under it, it would stand over another record.
// The scroll ends its edit, what it holds written to its own cell; the text editor moves with its cell and stays.
TEST(ScrollUnderAnEditor, AScrollEndsASpecialEditorsEditAtItsOwnCell)
{
    for (const TEditorType kind : {TEditorType::edComboEdit, TEditorType::edSpinEdit, TEditorType::edNormal}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetRowCount(60);
        ASSERT_TRUE(t.OpenFirstCell(kind, "7"));
        t.Press(Qt::Key_Backspace);
        t.Press("8");
        t.g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        ASSERT_GT(t.g->TopRow(), 1);
        if (kind == TEditorType::edNormal) {
            EXPECT_TRUE(t.g->EditMode()) << "the text editor keeps its edit";
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000)) << "the edit ended";
        EXPECT_EQ(t.g->Cells(1, 1), "8");
        for (int r = 2; r < t.g->RowCount(); ++r)
            ASSERT_EQ(t.g->Cells(1, r), "") << "row " << r;
    }
}
