// The editors' neighbouring roads, driven by keys in a shown grid: completion with the caret moved back into the
// text in every editor that completes, the edit-button editor's mask on a second opening, and the page and
// end keys over rows that navigation skips.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/interaction/SearchPanel.h"
#include "support/QStringPrinter.h"
#include "platform/GridEdit.h"
#include <QScrollBar>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The focused editor's text field.
QLineEdit* Field()
{
    QWidget* w = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

} // namespace

// A caret moved back into a typed text completes nothing: Right from the first character of "Bzz" keeps the
// "zz" after it, in the text, combo and edit-button editors alike; typed at the end, the text still completes.
TEST(EditorNeighbourRoads, ACaretMovedBackIntoTheTextCompletesNothing)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetLookup(true);
        t.g->LookupItems() = QStringList{QStringLiteral("Bravo")};
        ASSERT_TRUE(t.OpenFirstCell(kind, ""));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
        t.Type(QStringLiteral("B"));
        EXPECT_EQ(Field()->selectedText().toLower(), kind == TEditorType::edComboEdit ? "eta" : "ravo")
            << "typed at the end, the text completes";
        t.Type(QStringLiteral("zz"));
        ASSERT_EQ(Field()->text(), "Bzz");
        t.Press(Qt::Key_Home);
        t.Press(Qt::Key_Right);
        EXPECT_EQ(Field()->text(), "Bzz");
        EXPECT_EQ(Field()->cursorPosition(), 1);
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1; }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), "Bzz");
    }
}

// The edit-button editor of edMaskEditBtn shows each cell's text under that cell's mask: a second opening under
// another mask keeps the cell's digits, which the first mask would have refused.
TEST(EditorNeighbourRoads, TheMaskEditorLaysEachCellIntoItsOwnMask)
{
    EditFixture t;
    t.kinds[1] = t.kinds[2] = TEditorType::edMaskEditBtn;
    t.g->OnGetEditMask = [](QObject*, int ACol, int, QString& Value) {
        Value = ACol == 1 ? QStringLiteral("LLL;1;_") : QStringLiteral("000;1;_");
    };
    t.g->SetCells(1, 1, "abc");
    t.g->SetCells(2, 1, "123");
    t.Go(1, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
    EXPECT_EQ(Field()->text(), "abc");
    t.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    t.Go(2, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && Field()->isVisible() && t.g->Col() == 2; }, 5000));
    EXPECT_EQ(Field()->text(), "123");
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1; }, 5000));
    EXPECT_EQ(t.g->Cells(2, 1), "123");
}

// Page Up, Page Down, Ctrl+Home and Ctrl+End that end on a row navigation skips go on to the nearest enabled row,
// as Up and Down do: onward in the key's direction, else back towards where they started; so do Home and End where
// Navigation.HomeEndKey makes them go to the first or last row.
TEST(EditorNeighbourRoads, PageAndEndKeysSkipDisabledRows)
{
    struct Case {
        const char* name;
        int disabled;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
        THomeEndAction homeEnd = THomeEndAction::heFirstLastColumn;
    };
    const Case cases[] = {
        {"PgDn", 4, 1, Qt::Key_PageDown, Qt::NoModifier, 3},
        {"Ctrl+End", 4, 1, Qt::Key_End, Qt::ControlModifier, 3},
        {"PgUp", 1, 3, Qt::Key_PageUp, Qt::NoModifier, 2},
        {"Ctrl+Home", 1, 3, Qt::Key_Home, Qt::ControlModifier, 2},
        {"Home to the first row", 1, 3, Qt::Key_Home, Qt::NoModifier, 2, THomeEndAction::heFirstLastRow},
        {"End to the last cell", 4, 1, Qt::Key_End, Qt::NoModifier, 3, THomeEndAction::heFirstLastCell},
        {"Home in the row stays in it", 1, 3, Qt::Key_Home, Qt::NoModifier, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture t;
        t.g->Navigation().SetSkipDisabledRows(true);
        t.g->Navigation().SetHomeEndKey(c.homeEnd);
        t.g->SetRowEnabled(c.disabled, false);
        t.Go(1, c.from);
        t.Press(c.key, c.mods);
        EXPECT_EQ(t.g->Row(), c.to);
    }
}
