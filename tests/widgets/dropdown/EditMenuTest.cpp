// The editors' own right-click menus: the edit stays open under them and their items act on it.
#include "EditChoiceFixture.h"
#include "platform/EditMenu.h"
#include <QClipboard>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct MenuGrid : ChoiceGrid {
    // A right click as the mouse makes it: the window turns it into the context menu's event.
    QMenu* RightClick(QWidget* Editor)
    {
        QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, Qt::NoModifier,
                          Editor->mapTo(&dialog, QPoint(4, Editor->height() / 2)));
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 5000))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // A click on the menu's item of that shortcut.
    static bool ClickItem(QMenu* Menu, QKeySequence::StandardKey Key, const char* Name)
    {
        QAction* a = EditMenuAction(*Menu, Key, QLatin1String(Name));
        if (!a || !a->isEnabled())
            return false;
        QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, Menu->actionGeometry(a).center());
        return true;
    }
};

} // namespace

// The editor's own menu leaves the edit open, and its items act on it: Undo takes the typed text back, so the cell
// keeps its text (its mark-up too); Paste pastes into the editor, which writes it. The spin and the edit with a button
// show their menu too.
TEST(EditMenu, TheEditorsMenuKeepsTheEditOpenAndActsOnIt)
{
    const struct {
        TEditorType Kind;
        const char* Cell;
        QKeySequence::StandardKey Key;
        const char* Item;
        const char* Written;   // null: the cell's own text
    } cases[] = {
        {TEditorType::edNormal, "old", QKeySequence::Undo, "edit-undo", nullptr},
        {TEditorType::edNormal, "<b>x</b> y", QKeySequence::Undo, "edit-undo", nullptr},
        {TEditorType::edNormal, "old", QKeySequence::Paste, "edit-paste", "old1pasted"},
        {TEditorType::edEditBtn, "old", QKeySequence::Undo, "edit-undo", nullptr},
        {TEditorType::edEditBtn, "old", QKeySequence::Paste, "edit-paste", "old1pasted"},
        {TEditorType::edSpinEdit, "", QKeySequence::Paste, "edit-paste", "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " on \"" << c.Cell << "\", " << c.Item);
        MenuGrid f;
        f.own = c.Kind;
        QGuiApplication::clipboard()->setText(c.Kind == TEditorType::edSpinEdit ? QStringLiteral("5")
                                                                                 : QStringLiteral("pasted"));
        QWidget* editor = f.Open(ChoiceGrid::kOwnCol, QString::fromLatin1(c.Cell));
        ASSERT_TRUE(editor);
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_TRUE(line);
        line->end(false);   // typed after the text, whatever the opening selected
        f.Press("1");
        QMenu* menu = f.RightClick(editor);
        ASSERT_TRUE(menu) << "no menu";
        EXPECT_TRUE(f.g->EditMode() || f.g->EditorMode()) << "the edit goes on under its menu";
        EXPECT_TRUE(editor->isVisible());
        ASSERT_TRUE(MenuGrid::ClickItem(menu, c.Key, c.Item));
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 5000));
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
        EXPECT_EQ(f.g->Cells(ChoiceGrid::kOwnCol, kRow), QString::fromLatin1(c.Written ? c.Written : c.Cell));
    }
}
