// The floating footer after a user's edit of a calculated column.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QWheelEvent>
#include <functional>

// A value typed into a calculated column is in its footer once the edit ends: the footer kept the sum from before
// the edit. A text cell in the column is passed over as the calculation passes over it.
TEST(FooterAfterEdit, ATypedValueIsInTheFooter)
{
    auto locale = DotDecimals();
    const struct {
        TColumnCalcType Kind;
        const char* Footer;   // over 5 typed, 2 and a text
    } cases[] = {
        {TColumnCalcType::acSUM, "7.00"},
        {TColumnCalcType::acAVG, "2.33"},
        {TColumnCalcType::acDISTINCT, "3.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        EditFixture f;
        for (const auto& [r, text] : {std::pair{1, "1"}, std::pair{2, "2"}, std::pair{3, "abc"}})
            f.g->SetCells(1, r, QString::fromLatin1(text));
        f.g->FloatingFooter().SetVisible(true);
        f.g->FloatingFooter().SetColumnCalc(1, c.Kind);
        ASSERT_TRUE(f.OpenFirstCell(TEditorType::edNormal, QStringLiteral("1")));
        f.Press(Qt::Key_A, Qt::ControlModifier);
        f.Press("5");
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
        ASSERT_EQ(f.g->Cells(1, 1), "5");
        EXPECT_EQ(f.g->Cells(1, f.g->RowCount() - 1), c.Footer);
    }
}

// "9" typed over 5 in a spin or a float spin of a summed column (5, 1, 2): however the edit ends, by Enter, Tab, a
// click on another cell or the wheel, the cell holds 9 and the footer 12.00 (Home steps a spin's value).
TEST(FooterAfterEdit, EverySpecialEditorsEveryEndReachesTheFooter)
{
    auto locale = DotDecimals();
    const TEditorType kinds[] = {TEditorType::edSpinEdit, TEditorType::edFloatSpinEdit};
    struct End {
        const char* name;
        std::function<void(EditFixture&)> take;
    };
    const End ends[] = {
        {"Enter", [](EditFixture& f) { f.Press(Qt::Key_Return); }},
        {"Tab", [](EditFixture& f) { f.Press(Qt::Key_Tab); }},
        {"a click", [](EditFixture& f) {
             QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, f.g->CellRect(2, 2).toQRect().center());
         }},
        {"the wheel", [](EditFixture& f) {
             QWidget* w = f.g->viewport();
             QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(w, &wheel);
         }},
    };
    for (const TEditorType kind : kinds)
        for (const End& end : ends) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", " << end.name);
            EditFixture f;
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
            f.g->SetCells(1, 2, "1");
            f.g->SetCells(1, 3, "2");
            f.g->FloatingFooter().SetVisible(true);
            f.g->FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
            ASSERT_TRUE(f.OpenFirstCell(kind, QStringLiteral("5")));
            ASSERT_EQ(f.g->Cells(1, f.g->RowCount() - 1), "8.00");
            f.Press(Qt::Key_A, Qt::ControlModifier);
            f.Press("9");
            end.take(f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            ASSERT_EQ(f.g->Cells(1, 1).toDouble(), 9.0) << f.g->Cells(1, 1).toStdString();
            EXPECT_EQ(f.g->Cells(1, f.g->RowCount() - 1), "12.00");
        }
}
