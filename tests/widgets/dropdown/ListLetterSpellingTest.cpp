// A list cell whose text names an item in another spelling: the item's letter typed picks the item.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>

// The letter of the item the cell names, typed into any list kind, picks that item: the cell then holds the item's
// own spelling, as for any other item the letter picks.
TEST(ListLetterSpelling, TheItemsLetterWritesTheItemsSpelling)
{
    const struct {
        TEditorType Kind;
        const char* Cell;
        const char* Letter;
        const char* Item;
    } cases[] = {
        {TEditorType::edComboList, "cherry", "c", "Cherry"},
        {TEditorType::edComboList, "APPLE", "a", "Apple"},
        {TEditorType::edGridDropDown, "banana", "b", "Banana"},
        {TEditorType::edVxGridDropDown, "banana", "b", "Banana"},
        {TEditorType::edDetailDropDown, "banana", "b", "Banana"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " on \"" << c.Cell << "\"");
        ChoiceGrid f;
        int col = ChoiceGrid::kOwnCol;
        if (c.Kind == TEditorType::edGridDropDown)
            col = kListCol;
        else if (c.Kind == TEditorType::edVxGridDropDown)
            col = kGridCol;
        else if (c.Kind == TEditorType::edDetailDropDown)
            col = kDetailCol;
        if (col == ChoiceGrid::kOwnCol)
            f.own = c.Kind;
        else
            f.FillLists();   // the drop-down lists' own items in place of the combo's
        ASSERT_TRUE(f.Open(col, QString::fromLatin1(c.Cell)));
        f.Press(c.Letter);
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
        EXPECT_EQ(f.g->Cells(col, kRow), QString::fromLatin1(c.Item));
    }
}
