// The floating footer after a user's edit of a calculated column.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"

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
