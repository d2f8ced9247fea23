// Escape in any editor puts the cell's text back: nothing is written, whatever the cell held or the editor made of
// it. The spin editors wrote 0, 0.00 or a date, the date-time editor a midnight, the date editor today.
#include "grid/edit/EditFixture.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

TEST(EscapeWritesNothing, EveryEditorKindKeepsTheCellsText)
{
    const struct {
        const char* Name;
        TEditorType Kind;
        const char* Cell;
    } cases[] = {
        {"spin", TEditorType::edSpinEdit, ""},
        {"spin", TEditorType::edSpinEdit, "abc"},
        {"float spin", TEditorType::edFloatSpinEdit, ""},
        {"float spin", TEditorType::edFloatSpinEdit, "1.5"},
        {"date spin", TEditorType::edDateSpinEdit, ""},
        {"date spin", TEditorType::edDateSpinEdit, "n/a"},
        {"time spin", TEditorType::edTimeSpinEdit, "n/a"},
        {"date-time", TEditorType::edDateTimeEdit, "15 Jun 2023"},
        {"date-time", TEditorType::edDateTimeEdit, ""},
        {"date", TEditorType::edDateEdit, "n/a"},
        {"time", TEditorType::edTimeEdit, "n/a"},
        {"edit button", TEditorType::edEditBtn, "abc"},
        {"unit edit", TEditorType::edUnitEditBtn, "12 kg"},
    };
    for (const bool typed : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << ", cell \"" << c.Cell << '"' << (typed ? ", 5 typed" : ""));
            EditFixture f;
            ASSERT_TRUE(f.OpenFirstCell(c.Kind, QString::fromLatin1(c.Cell)));
            if (typed)
                f.Press("5");
            f.Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Cell));
        }
}
