/*
 * Tests the multi-column drop-down on two levels. Two tests feed number tables to the free
 * functions that size the pop-up and share out its width. The others build a window around a real
 * drop-down, send it keys or clicks, and read back the text, the item index and the grid's row.
 * Items count from 0, while the grid's row 0 is the header, so item n stands on row n + 1. Each of
 * these tests makes its own window, but within a test the steps build on the state the earlier
 * ones left.
 */
#include "DropDownFixture.h"
#include "support/QStringPrinter.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/VxMultiColumnDropDown.h"
#include <gtest/gtest.h>

using namespace VxMultiColumn;

namespace {
// A shown multi-column drop-down with two columns and one item per name: the name and its length.
struct MultiWindow : DropDownWindow<TVxMultiColumnDropDown> {
    // Bound to the edit of the base, which is constructed before this member, so the constructor
    // body can already use it.
    TVxMultiColumnDropDown& d = *edit;
    explicit MultiWindow(const QStringList& names = {QStringLiteral("Cherry"), QStringLiteral("Abcd"),
                                                     QStringLiteral("Axe"), QStringLiteral("Banana")})
    {
        for (const char* header : {"Name", "Length"})
            d.Columns().Add()->SetHeader(QString::fromLatin1(header));
        // "Cherry" becomes the strings "Cherry" and "6", so a test can tell which column a text
        // was taken from.
        for (const QString& name : names)
            d.Items().Add()->SetText({name, QString::number(name.size())});
        d.EndUpdate();
    }
    TVxColGrid* Grid() const { return d.ColGrid(); }
};
} // namespace

TEST(MultiColumnDropDown, PopupHeightSnapsToWholeRows)
{
    // Whole rows fill what is left of the height after chrome, header and the last argument, 2.
    // For 200, 0, 25, 22: 173 left holds 7 rows, and 25 + 154 + 2 = 181. At 203 exactly 176 is
    // left, which is 8 rows.
    struct Case { int height, chrome, header, row, snapped; };
    const Case cases[] = {
        {200, 0, 25, 22, 181},   // seven rows under the header
        {202, 0, 25, 22, 181},
        {203, 0, 25, 22, 203},   // room for an eighth row
        {200, 30, 25, 22, 189},  // the pop-up's own header and footer come first
        {200, 0, 40, 20, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(SnappedDropDownHeight(c.height, c.chrome, c.header, c.row, 2), c.snapped);
    }
}

TEST(MultiColumnDropDown, ColumnsShareThePopupWidthCarryingTheRounding)
{
    // Widths grow in proportion: 50 and 100 become 100 and 200. The shares may add up to less than
    // the room (338 of 340, 240 of 241, 300 of 302), and the extra pixels fall on columns along
    // the way, here the fourth and the seventh, not all on the last.
    struct Case { std::vector<int> widths; int room; std::vector<int> shared; };
    const Case cases[] = {
        {std::vector<int>(8, 30), 340, {42, 42, 42, 43, 42, 42, 43, 42}},
        {{80, 80, 80}, 241, {80, 80, 80}},
        {{50, 100}, 302, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(SharedColumnWidths(c.widths, c.room), c.shared);
    }
}

TEST(MultiColumnDropDown, ItemIndexShowsTheLookupTextAndIgnoresIndexesPastTheItems)
{
    MultiWindow w;
    w.d.SetItemIndex(2);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));
    // Four items end at index 3, so 4 is refused and the earlier choice stays.
    w.d.SetItemIndex(4);
    EXPECT_EQ(w.d.ItemIndex(), 2);
    w.d.SetLookupColumn(1);
    w.d.SetItemIndex(0);
    EXPECT_EQ(w.d.Text(), QStringLiteral("6"));
    w.d.SetLookupColumn(5);   // beyond every item's strings
    w.d.SetItemIndex(1);
    EXPECT_EQ(w.d.Text(), QString());
    // Back to the names, so that the search below can find them.
    w.d.SetLookupColumn(0);
    EXPECT_EQ(w.d.GetItemIndex(QStringLiteral("Banana")), 3);
    EXPECT_EQ(w.d.GetItemIndex(QStringLiteral("banana")), -1) << "exact, with letter case";
}

TEST(MultiColumnDropDown, KeysOfTheClosedEditStepThroughTheItems)
{
    // A page is ten items, cut off at either end: 15 goes up to 5, 5 of 8 goes down to 7. With no
    // item chosen (-1), Page Down and Up both land on the first.
    struct Case { int items, from; Qt::Key key; int to; };
    const Case cases[] = {
        {8, 5, Qt::Key_PageDown, 7}, {8, -1, Qt::Key_PageDown, 0}, {8, 5, Qt::Key_PageUp, 0},
        {20, 15, Qt::Key_PageUp, 5}, {8, 0, Qt::Key_Up, 0},        {8, 7, Qt::Key_Down, 7},
        {8, 3, Qt::Key_Down, 4},     {8, -1, Qt::Key_Up, 0},
        {8, 3, Qt::Key_Home, 3},     {8, 3, Qt::Key_End, 3},       // editable: Home and End move the caret
    };
    MultiWindow w(QStringList{});
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2, key %3").arg(c.from).arg(c.items).arg(c.key).toStdString());
        w.d.Items().Clear();
        for (int i = 0; i < c.items; ++i)
            w.d.Items().Add()->SetText({QStringLiteral("item %1").arg(i)});
        w.d.EndUpdate();
        w.d.SetItemIndex(c.from);
        QTest::keyClick(&w.d, c.key);
        EXPECT_EQ(w.d.ItemIndex(), c.to);
    }
    // The eight items of the last case are still there, with item 3 chosen.
    w.d.SetEditorEnabled(false);
    QTest::keyClick(&w.d, Qt::Key_End);
    EXPECT_EQ(w.d.ItemIndex(), 7) << "a pick-only edit goes to the last item";
    QTest::keyClick(&w.d, Qt::Key_Home);
    EXPECT_EQ(w.d.ItemIndex(), 0);
}

TEST(MultiColumnDropDown, PopupListsTheItemsAndTakesTheClickedRow)
{
    MultiWindow w;
    // Without its header and footer the pop-up has no chrome, which the height of 181 below relies
    // on.
    w.d.DropDownHeader().SetVisible(false);
    w.d.DropDownFooter().SetVisible(false);
    w.d.SetItemIndex(1);
    QTest::keyClick(&w.d, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.d.DroppedDown());
    TVxColGrid* grid = w.Grid();
    // The header row and four items. The pop-up keeps its seven-row height although fewer rows are
    // filled.
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->Row(), 2) << "the selected item's row";
    EXPECT_EQ(w.d.DropDownForm()->height(), 181) << "200 snapped to seven rows under the header";

    // A cell of the Length column in Banana's row: the whole row picks, and the text still comes
    // from the lookup column.
    const TRect r = grid->CellRect(1, 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.ItemIndex(), 3);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Banana"));

    // Opened again and left with Esc, the item stays what it was at the opening.
    QTest::keyClick(&w.d, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.d.DroppedDown());
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(w.d.ItemIndex(), 2) << "the text follows the row at once";
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.ItemIndex(), 3);
}

TEST(MultiColumnDropDown, TypeAheadInThePopupSelectsTheItemAndItsRow)
{
    MultiWindow w;
    QTest::keyClick(&w.d, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.d.DroppedDown());
    TVxColGrid* grid = w.Grid();
    // "a" alone would find Abcd first, so Axe shows that the two letters were searched together.
    QTest::keyClicks(grid, QStringLiteral("ax"));
    EXPECT_EQ(w.d.ItemIndex(), 2);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));
    EXPECT_EQ(grid->Row(), 3);
    QTest::keyClicks(grid, QStringLiteral("b"));   // "axb" matches nothing; "b" alone does
    EXPECT_EQ(w.d.ItemIndex(), 3);
    EXPECT_EQ(grid->Row(), 4);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.Text(), QStringLiteral("Banana"));
}

namespace {
// Only the press, so that a test can hold one key while the next goes down. The key code is the
// upper-case letter, as Qt numbers its letter keys, while the text keeps the typed case.
void Press(QWidget* w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
}
void Release(QWidget* w, QChar c)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
}
} // namespace

TEST(MultiColumnDropDown, TypingCompletesFromTheLookupTexts)
{
    MultiWindow w({QStringLiteral("Abcd"), QStringLiteral("Axe")});
    // Two keys down before the first is up: completed in the typed case, then in the item's at the release.
    Press(&w.d, u'a');
    // The "b" replaces the tail completed after "a", leaving the typed "ab" with the item's "cd"
    // selected behind it.
    Press(&w.d, u'b');
    EXPECT_EQ(w.d.Text(), QStringLiteral("abcd"));
    EXPECT_EQ(w.d.selectedText(), QStringLiteral("cd"));
    EXPECT_EQ(w.d.cursorPosition(), 2);
    // The "a" is still down here: this one release is enough to bring in the item's case and
    // choose the item.
    Release(&w.d, u'b');
    EXPECT_EQ(w.d.Text(), QStringLiteral("Abcd"));
    EXPECT_EQ(w.d.selectedText(), QStringLiteral("cd"));
    EXPECT_EQ(w.d.cursorPosition(), 2);
    EXPECT_EQ(w.d.ItemIndex(), 0);
    Release(&w.d, u'a');

    // Backspace takes the completed tail away and completes nothing.
    TypeKey(&w.d, Qt::Key_Backspace);
    // The capital stays, as the release had already rewritten the text.
    EXPECT_EQ(w.d.Text(), QStringLiteral("Ab"));
    // At a person's pace each key completes in turn; the next key replaces the completed tail.
    w.d.SetText(QString());
    TypeChars(&w.d, QStringLiteral("ax"));
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));
    EXPECT_EQ(w.d.selectedText(), QStringLiteral("e"));
    EXPECT_EQ(w.d.ItemIndex(), 1);
    // Nothing matches: what stood after the caret goes.
    w.d.setCursorPosition(1);
    // The caret stands after the "A" of "Axe", so "xe" is what goes.
    TypeChars(&w.d, QStringLiteral("z"));
    EXPECT_EQ(w.d.Text(), QStringLiteral("Az"));
    EXPECT_EQ(w.d.cursorPosition(), 2);

    // With MatchCase only the item's own letter case completes.
    w.d.SetMatchCase(true);
    w.d.SetText(QString());
    TypeChars(&w.d, QStringLiteral("ab"));
    EXPECT_EQ(w.d.Text(), QStringLiteral("ab"));
    w.d.SetText(QString());
    // Both items begin with "A"; the earlier one completes.
    TypeChars(&w.d, QStringLiteral("A"));
    EXPECT_EQ(w.d.Text(), QStringLiteral("Abcd"));

    // A text the program writes is left as it is.
    w.d.SetText(QStringLiteral("A"));
    EXPECT_EQ(w.d.Text(), QStringLiteral("A"));
}
