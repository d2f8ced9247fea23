/*
 * Checks that grid code obtains drop-down editors through whichever factory is registered. A
 * request gives null with no factory, the factory's own answer while one is registered, including
 * its null for a kind it doesn't make, and null again once a null factory is registered.
 */
#include "grid/core/DropDownEditorFactory.h"
#include "grid/foundation/GridTypes.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
class LineEditor : public QLineEdit, public TDropDownCellEditor {
public:
    using QLineEdit::QLineEdit;
    QWidget* Widget() override { return this; }
    void CopyHeaderFooter(const THeaderAppearance&, const TFooterAppearance&) override {}
    void BindButtonRelays() override {}
    void LoadCell(int, int, const QString& Text) override { setText(Text); }
    void CommitCell(int, int) override {}
};

// Makes an editor for the memo kind only, so a test can tell which kind was asked for.
class MemoOnlyFactory : public TDropDownEditorFactory {
public:
    TDropDownCellEditor* CreateEditor(TEditorType kind, QWidget* grid) const override
    {
        return kind == TEditorType::edMemoDropDown ? new LineEditor(grid) : nullptr;
    }
};
} // namespace

TEST(DropDownEditorFactory, GridGetsEditorsOnlyFromTheRegisteredFactory)
{
    QWidget grid;
    EXPECT_EQ(CreateDropDownEditor(TEditorType::edMemoDropDown, &grid), nullptr);   // nothing registered

    RegisterDropDownEditorFactory(std::make_unique<MemoOnlyFactory>());
    // The editor's Qt parent is the grid, so it is destroyed with the grid and the test never
    // deletes it.
    TDropDownCellEditor* editor = CreateDropDownEditor(TEditorType::edMemoDropDown, &grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Widget()->parent(), &grid);
    EXPECT_EQ(CreateDropDownEditor(TEditorType::edCalculatorDropDown, &grid), nullptr);

    // The registration is not tied to this test, so clearing it keeps the factory from reaching
    // later tests in the same process.
    RegisterDropDownEditorFactory(nullptr);
    EXPECT_EQ(CreateDropDownEditor(TEditorType::edMemoDropDown, &grid), nullptr);
}
