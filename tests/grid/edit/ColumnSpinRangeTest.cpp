// A spin column's range and step reach the spin editor, stepped by the arrow keys in a shown column grid.
#include "grid/core/VxColumnGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ColumnSpinRange, TheColumnsMinMaxAndStepBoundTheSpinEditor)
{
    struct Case {
        const char* cell;
        Qt::Key key;
        int presses;
        const char* written;
    };
    // The range is 0 to 5 with a step of 2. From 4 a step up would give 6 and is held at 5; from 1
    // a step down would give -1 and is held at 0, where the second press leaves it.
    const Case cases[] = {
        {"1", Qt::Key_Up, 1, "3"},     // the column's step
        {"4", Qt::Key_Up, 1, "5"},     // held at the column's maximum
        {"1", Qt::Key_Down, 2, "0"},   // held at its minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " " << c.key << " x" << c.presses);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* g = new TVxColumnGrid(&dialog);
        layout->addWidget(g);
        g->SetColCount(3);
        g->SetRowCount(3);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        TGridColumnItem* item = g->Columns().GetItem(1);
        item->SetEditor(TEditorType::edSpinEdit);
        item->SetSpinMin(0);
        item->SetSpinMax(5);
        item->SetSpinStep(2);
        g->SetCells(1, 1, QString::fromLatin1(c.cell));
        dialog.resize(400, 200);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        g->SetCol(1);
        g->SetRow(1);
        g->setFocus();
        // Sent to the window, not to the grid, so that Qt passes each key to the focused widget:
        // first the grid, then the editor.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F2);
        // Until the editor has the focus, an arrow key would go to the grid instead of changing
        // the number.
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditMode() && QApplication::focusWidget() != g; }, 5000));
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(dialog.windowHandle(), c.key);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        // The cell is read only after editing has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g->EditMode(); }, 5000));
        EXPECT_EQ(g->Cells(1, 1), c.written);
    }
}
