// A click on a list cell that is not current, under every setting of the four switches that steer it: the editor
// opens by the click where DirectEdit or an always shown drop-down asks it (else F2 opens it), its list opens with
// it where DirectComboDrop or the always shown drop-down asks it (else the arrow opens it), and an item clicked in
// the list is the cell's at once with DirectComboClose, else it waits in the editor for Enter.
#include "grid/edit/EditFixture.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/paint/ControlLook.h"
#include "support/QStringPrinter.h"
#include <QAbstractItemView>
#include <gtest/gtest.h>

TEST(ComboSwitches, AClickOnAListCellUnderEverySettingOfTheSwitches)
{
    for (int bits = 0; bits < 16; ++bits) {
        const bool directEdit = bits & 1, directDrop = bits & 2, directClose = bits & 4, alwaysVisible = bits & 8;
        SCOPED_TRACE(testing::Message() << "DirectEdit " << directEdit << ", DirectComboDrop " << directDrop
                                        << ", DirectComboClose " << directClose << ", DropDownAlwaysVisible "
                                        << alwaysVisible);
        EditFixture f;
        f.kinds[2] = TEditorType::edComboList;
        f.g->MouseActions().SetDirectEdit(directEdit);
        f.g->MouseActions().SetDirectComboDrop(directDrop);
        f.g->MouseActions().SetDirectComboClose(directClose);
        f.g->ControlLook().SetDropDownAlwaysVisible(alwaysVisible);
        f.g->SetCells(2, 2, QStringLiteral("Beta"));
        f.Go(1, 1);
        const QRect cell = f.g->CellRect(2, 2).toQRect();
        QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 8, cell.center().y()));
        EXPECT_EQ(std::make_pair(f.g->Col(), f.g->Row()), std::make_pair(2, 2));
        TGridCombo* combo = f.g->EditCombo();
        const bool opensByClick = directEdit || alwaysVisible;
        EXPECT_EQ(combo->isVisible(), opensByClick);   // the click opens it, or nothing does
        if (!opensByClick)
            f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->isVisible(); }, 5000));
        QAbstractItemView* list = combo->view();
        const bool listWithEditor = directDrop || alwaysVisible;
        EXPECT_EQ(list->isVisible(), listWithEditor);   // it opens with the editor, or stays closed
        if (!list->isVisible())
            QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
        QTest::qWait(QApplication::doubleClickInterval() + 50);   // the list ignores a release this soon after
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
        if (!directClose) {
            QTest::qWait(50);   // the queued end a direct close would take
            EXPECT_TRUE(f.g->EditMode()) << "the choice waits in the editor";
            EXPECT_EQ(f.g->Cells(2, 2), "Beta");
            f.Press(Qt::Key_Return);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(2, 2), "Gamma");
        for (const int r : {1, 3, 4})
            EXPECT_EQ(f.g->Cells(2, r), "") << "row " << r;
    }
}
