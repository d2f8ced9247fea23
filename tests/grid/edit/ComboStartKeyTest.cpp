// The key that starts the edit of a combo cell, typed as a user types it: it goes where the keys after it go,
// into the list when the list opens with the editor (DirectComboDrop), else into the editor.
#include "grid/edit/EditFixture.h"
#include "grid/edit/editors/GridEditors.h"
#include "support/QStringPrinter.h"
#include <QAbstractItemView>
#include <gtest/gtest.h>

TEST(ComboStartKey, TypedStartPicksTheSameItemWithTheListOpenOrClosed)
{
    const struct {
        TEditorType Kind;
        const char* Typed;
        const char* Cell;
    } cases[] = {
        {TEditorType::edComboEdit, "b", "banana"},
        {TEditorType::edComboEdit, "ch", "cherry"},
        {TEditorType::edComboList, "b", "banana"},
        {TEditorType::edComboList, "ch", "cherry"},
    };
    for (const bool direct : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.Kind == TEditorType::edComboEdit ? "combo edit" : "combo list")
                                            << ", typed " << c.Typed << (direct ? ", DirectComboDrop" : ""));
            EditFixture f;
            f.kinds[1] = c.Kind;
            f.g->OnGetEditorProp = [&](QObject*, int, int, QObject*) {
                f.g->ClearComboString();
                for (const char* s : {"Apple", "banana", "cherry"})
                    f.g->AddComboString(QString::fromLatin1(s));
            };
            f.g->MouseActions().SetDirectComboDrop(direct);
            f.g->SetCells(1, 1, QStringLiteral("Apple"));
            f.Go(1, 1);
            f.Press(c.Typed);
            ASSERT_TRUE(f.g->EditMode());
            EXPECT_EQ(f.g->EditCombo()->view()->isVisible(), direct);
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Cell));
        }
}

// An editable combo takes a free text typed on its cell with its list open as with it closed; what matches an item
// is completed. The list kind keeps its search: letters that start no item leave its choice.
TEST(ComboStartKey, TypedTextReachesTheEditFieldWithTheListOpen)
{
    const struct {
        TEditorType Kind;
        const char* Typed;
        const char* Cell;
    } cases[] = {
        {TEditorType::edComboEdit, "kiwi", "kiwi"},  {TEditorType::edComboEdit, "chx", "chx"},
        {TEditorType::edComboEdit, "b", "Banana"},   {TEditorType::edComboEdit, "chest", "Chestnut"},
        {TEditorType::edComboList, "kiwi", "Apple"}, {TEditorType::edComboList, "chx", "Cherry"},
        {TEditorType::edComboList, "b", "Banana"},
    };
    for (const bool direct : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.Kind == TEditorType::edComboEdit ? "combo edit" : "combo list")
                                            << ", typed " << c.Typed << (direct ? ", DirectComboDrop" : ""));
            EditFixture f;
            f.kinds[1] = c.Kind;
            f.g->OnGetEditorProp = [&](QObject*, int, int, QObject*) {
                f.g->ClearComboString();
                for (const char* s : {"Apple", "Banana", "Cherry", "Chestnut"})
                    f.g->AddComboString(QString::fromLatin1(s));
            };
            f.g->MouseActions().SetDirectComboDrop(direct);
            f.g->SetCells(1, 1, QStringLiteral("Apple"));
            f.Go(1, 1);
            f.Press(c.Typed);
            ASSERT_TRUE(f.g->EditMode());
            EXPECT_EQ(f.g->EditCombo()->view()->isVisible(), direct);
            if (c.Kind == TEditorType::edComboEdit) {
                EXPECT_TRUE(f.g->EditCombo()->lineEdit()->text().startsWith(QString::fromLatin1(c.Typed),
                                                                            Qt::CaseInsensitive))
                    << f.g->EditCombo()->lineEdit()->text().toStdString();
            }
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Cell));
        }
}
