// The date-time editor's fields hold the focus, not the editor: the focus passing from them to another control ends
// the edit as every editor's focus loss does, so that no editor stays open over a cell nobody edits.
#include "GridDropDownFixture.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

TEST(DateTimeEditorFocus, AClickOnAnotherControlOrCellEndsTheEdit)
{
    for (const bool onCell : {false, true}) {
        SCOPED_TRACE(onCell ? "click on another cell" : "click on the button after the grid");
        DropDownGrid f;
        f.g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol == 1)
                e = TEditorType::edDateTimeEdit;
        };
        f.g->SetCells(1, 1, QStringLiteral("abc"));
        f.Go(1, 1);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
        QWidget* target = onCell ? f.g->viewport() : static_cast<QWidget*>(f.after);
        const QPoint at = onCell ? f.g->CellRect(1, 3).toQRect().center() : f.after->rect().center();
        QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(&f.dialog, at));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("abc"));
    }
}
