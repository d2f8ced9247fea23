// The keypad's decimal key in the grid's numeric editors.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>

// With ExcelStyleDecimalSeparator on, the keypad's decimal key types the locale's separator in every numeric
// editor, and in the editors of text as the text editor does, not only in the key that opens it.
TEST(KeypadDecimal, TheKeypadsDecimalKeyTypesTheLocalesSeparator)
{
    const LocaleScope german = CommaDecimals();
    const struct {
        int Col;
        TEditorType Own;
    } cases[] = {
        {ChoiceGrid::kOwnCol, TEditorType::edFloat},
        {ChoiceGrid::kOwnCol, TEditorType::edFloatSpinEdit},
        {ChoiceGrid::kOwnCol, TEditorType::edFloatEditBtn},
        {ChoiceGrid::kOwnCol, TEditorType::edFloatUnitEditBtn},
        {kCalcCol, TEditorType::edNormal},
        // Every editor of the grid, numeric or not, as the text editor.
        {ChoiceGrid::kOwnCol, TEditorType::edComboEdit},
        {ChoiceGrid::kOwnCol, TEditorType::edMixedCase},
    };
    for (const auto& c : cases)
        for (const bool opening : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << c.Col << ", kind " << int(c.Own)
                                            << (opening ? ", typed to open it" : ", typed after F2"));
            ChoiceGrid f;
            f.own = c.Own;
            f.g->SetExcelStyleDecimalSeparator(true);
            f.g->SetCells(c.Col, kRow, QString());
            f.Go(c.Col, kRow);
            if (!opening) {
                f.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
                f.Press("1");
            } else {
                QTest::keyClick(f.dialog.windowHandle(), Qt::Key_1, Qt::KeypadModifier);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
            }
            QTest::keyClick(f.dialog.windowHandle(), Qt::Key_Period, Qt::KeypadModifier, '.');
            f.Press("5");
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            bool number = false;
            EXPECT_EQ(QLocale().toDouble(f.g->Cells(c.Col, kRow).trimmed(), &number), 1.5)
                << f.g->Cells(c.Col, kRow).toStdString();
            EXPECT_TRUE(number);
        }
}
