// A value typed into a merged range, by each editor kind, under each footer kind: the footer the grid followed
// write by write is the footer its columns give read whole, in the covered column or row too.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"

TEST(FooterOverRanges, ATypedValueInARangeLeavesTheFooterAsARecountGivesIt)
{
    auto locale = DotDecimals();
    const TColumnCalcType kinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN,
                                     TColumnCalcType::acMAX, TColumnCalcType::acCOUNT, TColumnCalcType::acDISTINCT,
                                     TColumnCalcType::acSTDDEV};
    const TEditorType editors[] = {TEditorType::edNormal, TEditorType::edNumeric, TEditorType::edSpinEdit,
                                   TEditorType::edFloatSpinEdit};
    struct Shape {
        const char* name;
        int spanx, spany;
    };
    const Shape shapes[] = {{"across columns 1 and 2", 2, 1}, {"down rows 1 and 2", 1, 2}};
    for (const Shape& shape : shapes)
        for (const TColumnCalcType kind : kinds)
            for (const TEditorType editor : editors) {
                SCOPED_TRACE(testing::Message() << shape.name << ", footer kind " << int(kind) << ", editor "
                                                << int(editor));
                EditFixture f;
                f.kinds[1] = f.kinds[2] = editor;
                for (int r = 1; r <= 3; ++r) {
                    f.g->SetCells(1, r, QString::number(r));
                    f.g->SetCells(2, r, QString::number(10 * r));
                }
                f.g->FloatingFooter().SetVisible(true);
                f.g->FloatingFooter().SetColumnCalc(1, kind);
                f.g->FloatingFooter().SetColumnCalc(2, kind);
                const int last = f.g->RowCount() - 1;
                f.g->MergeCells(1, 1, shape.spanx, shape.spany);
                f.Go(1, 1);
                f.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
                f.Press(Qt::Key_A, Qt::ControlModifier);
                f.Press("7");
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
                ASSERT_EQ(f.g->Cells(1, 1).toDouble(), 7.0) << f.g->Cells(1, 1).toStdString();
                for (int c : {1, 2}) {
                    SCOPED_TRACE(c);
                    QCoreApplication::sendPostedEvents(f.g, QEvent::MetaCall);
                    const QString followed = f.g->Cells(c, last);
                    f.g->CalcFloatingFooter(c);
                    EXPECT_EQ(followed, f.g->Cells(c, last));
                }
                f.g->SplitCells(1, 1);
                for (int c : {1, 2}) {
                    SCOPED_TRACE(testing::Message() << "split, column " << c);
                    QCoreApplication::sendPostedEvents(f.g, QEvent::MetaCall);
                    const QString followed = f.g->Cells(c, last);
                    f.g->CalcFloatingFooter(c);
                    EXPECT_EQ(followed, f.g->Cells(c, last));
                }
            }
}
