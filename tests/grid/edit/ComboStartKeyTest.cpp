// The key that starts the edit of a combo cell, typed as a user types it: it goes where the keys after it go,
// into the list when the list opens with the editor (DirectComboDrop), else into the editor. The open list of an
// editable combo hands typed keys on to its edit field.
#include "grid/edit/EditFixture.h"
#include "grid/edit/editors/GridEditors.h"
#include "support/QStringPrinter.h"
#include <QAbstractItemView>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ComboStartKey, TypedStartPicksTheSameItemWithTheListOpenOrClosed)
{
    const struct {
        TEditorType Kind;
        const char* Typed;
        const char* Cell;
    } cases[] = {
        {TEditorType::edComboEdit, "b", "Banana"},   {TEditorType::edComboEdit, "ch", "Cherry"},
        {TEditorType::edComboList, "b", "Banana"},   {TEditorType::edComboList, "ch", "Cherry"},
        // An editable combo takes a free text typed with its list open as with it closed, completed where it
        // matches an item; the list kind keeps its search, and letters that start no item leave its choice.
        {TEditorType::edComboEdit, "kiwi", "kiwi"},  {TEditorType::edComboEdit, "chx", "chx"},
        {TEditorType::edComboEdit, "chest", "Chestnut"},
        // A text typed whole that names an item but for its case is that item, however the edit ends; one that
        // names an item exactly is that one, whatever items differ from it only in case.
        {TEditorType::edComboEdit, "banana", "Banana"}, {TEditorType::edComboEdit, "CHERRY", "Cherry"},
        {TEditorType::edComboEdit, "BANANA", "BANANA"},
        {TEditorType::edComboList, "kiwi", "Apple"}, {TEditorType::edComboList, "chx", "Cherry"},
    };
    // The edit ends alike by Enter and by Tab, which leaves the grid for the control after it, or moves to the next
    // cell with goTabs; the open list does not keep the Tab.
    enum class End { Enter, Tab, TabToCell };
    for (const End end : {End::Enter, End::Tab, End::TabToCell})
    for (const bool direct : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.Kind == TEditorType::edComboEdit ? "combo edit" : "combo list")
                                            << ", typed " << c.Typed << (direct ? ", DirectComboDrop" : "")
                                            << (end == End::Enter ? "" : end == End::Tab ? ", Tab" : ", Tab, goTabs"));
            EditFixture f;
            auto* after = new QPushButton(QStringLiteral("after"), &f.dialog);
            f.dialog.layout()->addWidget(after);
            if (end == End::TabToCell)
                f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
            f.kinds[1] = c.Kind;
            f.g->OnGetEditorProp = [&](QObject*, int, int, QObject*) {
                f.g->ClearComboString();
                for (const char* s : {"Apple", "Banana", "BANANA", "Cherry", "Chestnut"})
                    f.g->AddComboString(QString::fromLatin1(s));
            };
            f.g->MouseActions().SetDirectComboDrop(direct);
            f.g->SetCells(1, 1, QStringLiteral("Apple"));
            f.Go(1, 1);
            f.Press(c.Typed);
            ASSERT_TRUE(f.g->EditMode());
            EXPECT_EQ(f.g->EditCombo()->view()->isVisible(), direct);
            if (c.Kind == TEditorType::edComboEdit) {
                const QString shown = f.g->EditCombo()->lineEdit()->text();
                EXPECT_TRUE(shown.startsWith(QString::fromLatin1(c.Typed), Qt::CaseInsensitive)) << shown.toStdString();
            }
            f.Press(end == End::Enter ? Qt::Key_Return : Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Cell));
            if (end == End::Tab) {
                EXPECT_EQ(f.Focused(), after);
            } else if (end == End::TabToCell) {
                EXPECT_EQ(f.g->Col(), 2);
                EXPECT_EQ(f.Focused(), f.g);
            }
        }
}
