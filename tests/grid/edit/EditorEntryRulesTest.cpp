// What the text editor and the edit-button editor open on and take, by real keys and drops: a mask stays with
// its own cell, a masked cell opened by F2 fills from its first place, a sign typed over a selected number is
// its first character, and a drop from another widget is held to the rule a paste is.
#include "EditFixture.h"
#include "support/DropRunner.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

namespace {

QLineEdit* Field()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// Opens (col, row) by F2 in the fixture's grid: true once an editor of the grid has the focus on it.
bool OpenByF2(EditFixture& t, int col, int row)
{
    t.Go(col, row);
    t.Press(Qt::Key_F2);
    return QTest::qWaitFor([&] { return t.g->EditMode() && Field() && t.g->isAncestorOf(Field()); }, 5000);
}

// Enter ends the edit; true once the editor is gone.
bool Commit(EditFixture& t)
{
    t.Press(Qt::Key_Return);
    return QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000);
}

} // namespace

// A mask belongs to its cell: after a masked cell, an unmasked one opens on its own text and keeps what is typed.
// The masked one, opened by F2 with nothing in it, fills from its first place.
TEST(EditorEntryRules, AMaskStaysWithItsCellAndFillsFromItsFirstPlace)
{
    EditFixture t;
    t.kinds[1] = TEditorType::edNormal;
    t.g->OnGetEditMask = [](QObject*, int, int ARow, QString& Value) {
        if (ARow == 1)
            Value = QStringLiteral("000-000;1;_");
    };
    ASSERT_FALSE(t.g->Navigation().ImproveMaskSel());
    t.g->SetCells(1, 2, "abc");
    ASSERT_TRUE(OpenByF2(t, 1, 1));
    EXPECT_EQ(Field()->cursorPosition(), 0) << "the first place, where nothing is entered yet";
    t.Type("123456");
    ASSERT_TRUE(Commit(t));
    EXPECT_EQ(t.g->Cells(1, 1), "123-456");

    ASSERT_TRUE(OpenByF2(t, 1, 2));
    EXPECT_EQ(Field()->text(), "abc");
    t.Press(Qt::Key_End);
    t.Type("d");
    ASSERT_TRUE(Commit(t));
    EXPECT_EQ(t.g->Cells(1, 2), "abcd");

    // An edit started by typing on an empty cell after the masked one.
    ASSERT_TRUE(OpenByF2(t, 1, 1));
    t.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    t.Go(1, 3);
    t.Press("Anna");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode(); }, 5000));
    ASSERT_TRUE(Commit(t));
    EXPECT_EQ(t.g->Cells(1, 3), "Anna");
}

// A partly filled masked cell opened by F2 goes on after what was entered.
TEST(EditorEntryRules, APartlyFilledMaskGoesOnAfterItsLastPlace)
{
    EditFixture t;
    t.kinds[1] = TEditorType::edNormal;
    t.g->OnGetEditMask = [](QObject*, int, int, QString& Value) { Value = QStringLiteral("000-000;1;_"); };
    t.g->SetCells(1, 1, "1234");
    ASSERT_TRUE(OpenByF2(t, 1, 1));
    EXPECT_EQ(Field()->displayText(), "123-4__");
    t.Type("56");
    ASSERT_TRUE(Commit(t));
    EXPECT_EQ(t.g->Cells(1, 1), "123-456");
}

// A "-" typed over the selected number is its sign, in the text editor's and the edit-button editor's number
// kinds, whether the edit starts by the key or the text is selected after F2.
TEST(EditorEntryRules, ASignTypedOverTheSelectionIsTaken)
{
    struct Case {
        TEditorType kind;
        const char* cell;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {TEditorType::edNumeric, "12", "-5", "-5"},
        {TEditorType::edFloat, "1.5", "-2.5", "-2.5"},
        {TEditorType::edNumericEditBtn, "12", "-5", "-5"},
        {TEditorType::edFloatEditBtn, "1.5", "-2.5", "-2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        {
            SCOPED_TRACE("after F2, all selected");
            EditFixture t;
            ASSERT_TRUE(t.OpenFirstCell(c.kind, c.cell));
            ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
            t.Press(Qt::Key_End);
            t.Press(Qt::Key_Home, Qt::ShiftModifier);
            ASSERT_EQ(Field()->selectedText(), c.cell);
            t.Press(c.typed);
            ASSERT_TRUE(Commit(t));
            EXPECT_EQ(t.g->Cells(1, 1), c.written);
        }
        if (c.kind == TEditorType::edNumeric || c.kind == TEditorType::edFloat) {
            SCOPED_TRACE("the edit started by the key");
            EditFixture t;
            t.kinds[1] = c.kind;
            t.g->SetCells(1, 1, c.cell);
            t.Go(1, 1);
            t.Press(c.typed);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode(); }, 5000));
            ASSERT_TRUE(Commit(t));
            EXPECT_EQ(t.g->Cells(1, 1), c.written);
        }
    }
}

// A text dropped from another widget on a number editor goes through the paste's rule: letters never, a sign
// only where a number keeps it, nothing past the length limit; a number it makes goes in where it fell.
TEST(EditorEntryRules, ADropIsTakenAsAPasteIs)
{
    struct Case {
        TEditorType kind;
        const char* cell;
        const char* dropped;
        int limit;
        const char* written;
    };
    const Case cases[] = {
        {TEditorType::edNumeric, "12", "abc", 0, "12"},
        {TEditorType::edNumeric, "12", "34", 0, "1234"},
        {TEditorType::edPositiveNumeric, "12", "-5", 0, "12"},
        {TEditorType::edFloat, "1.5", "abc", 0, "1.5"},
        {TEditorType::edNormal, "ab", "cdef", 4, "ab"},   // refused whole, as the paste is, not cut
        {TEditorType::edNormal, "ab", "cd", 4, "abcd"},
        {TEditorType::edNumericEditBtn, "12", "abc", 0, "12"},
        {TEditorType::edNumericEditBtn, "12", "34", 0, "1234"},
        {TEditorType::edFloatEditBtn, "1.5", "abc", 0, "1.5"},
        {TEditorType::edNumericUnitEditBtn, "12", "abc", 0, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1, %2 dropped on %3").arg(int(c.kind)).arg(c.dropped, c.cell).toStdString());
        EditFixture t;
        t.g->SetMaxEditLength(c.limit);
        ASSERT_TRUE(t.OpenFirstCell(c.kind, c.cell));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Field() && t.g->isAncestorOf(Field()); }, 5000));
        QLineEdit* field = Field();
        t.Press(Qt::Key_End);
        QMimeData data;
        data.setText(QString::fromLatin1(c.dropped));
        // After the text: the caret's own place.
        const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(4, 0);
        EXPECT_EQ(DeliverDrop(field, at, &data, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
        ASSERT_TRUE(Commit(t));
        EXPECT_EQ(t.g->Cells(1, 1), c.written);
    }
}
