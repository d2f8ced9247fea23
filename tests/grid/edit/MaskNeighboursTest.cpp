// A column grid's own masks by real keys: optional places, case marks, escaped literals and the literal-dropping
// second field, with a paste, a refusal and its undo, and a grid whose editor stays shown.
#include "EditFixture.h"
#include "grid/core/VxColumnGrid.h"
#include "grid/foundation/UndoRedo.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QLineEdit>

namespace {

struct MaskColumnsGrid : BasicEditFixture<TVxColumnGrid> {
    ZIveDoziVadeZizi undo;
    MaskColumnsGrid()
    {
        g->SetColCount(3);
        g->SetOptions(g->Options() | TGridOption::goTabs);
        g->SetUndoRedo(&undo);
        dialog.resize(600, 250);
    }
    void Mask(const char* m)
    {
        g->Columns().GetItem(1)->SetEditMask(QString::fromLatin1(m));
        g->SetCells(1, 1, QString());
        Go(1, 1);
    }
    QLineEdit* OpenByF2()
    {
        Press(Qt::Key_F2);
        if (!QTest::qWaitFor([&] { return g->EditMode() && Focused() != g; }, 5000))
            return nullptr;
        return qobject_cast<QLineEdit*>(Focused());
    }
};

}   // namespace

// Each mask typed into by keys and ended by Enter: the cell reads what the mask's second field says, and the text
// opens again as it was shown.
TEST(MaskNeighbours, EachMaskMarkWritesWhatWasTypedAndOpensAgainOnIt)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"999;1;_", "5", "5"},                     // optional places left blank
        {"999;0;_", "57", "57"},
        {"009;1;_", "12", "12"},
        {">LL-00;1;_", "ab12", "AB-12"},           // upper case
        {"<LL-00;0;_", "XY34", "xy34"},            // lower case, literals dropped
        {"LL<>LL;1;_", "abcd", "abcd"},            // both marks together: the case as typed
        {">LL<>LL;1;_", "abcD", "ABcD"},
        {"00\\-00;1;_", "1234", "12-34"},          // an escaped literal is a literal
        {"00\\-00;0;_", "1234", "1234"},
        {"\\0\\9-00;1;_", "12", "09-12"},          // escaped place characters stand as themselves
        {"(000) 000;0;_", "123456", "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.typed);
        MaskColumnsGrid f;
        f.Mask(c.mask);
        QLineEdit* field = f.OpenByF2();
        ASSERT_TRUE(field);
        f.Press(c.typed);
        const QString shown = field->displayText();
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() || f.Focused() == f.g; }, 5000));
        EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.written));
        field = f.OpenByF2();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->displayText(), shown) << "opened again on what was written";
        f.Press(Qt::Key_Escape);
    }
}

// Ctrl+V of a text with the mask's literals into a mask that drops them: the places take the digits, the cell the
// places alone; a paste that leaves a required place blank is refused at Enter and undo has nothing of it.
TEST(MaskNeighbours, APasteUnderADroppingMaskAndARefusalLeaveNothingToUndo)
{
    MaskColumnsGrid f;
    f.Mask("000-000;0;_");
    f.g->SetCells(1, 1, QStringLiteral("111222"));
    QLineEdit* field = f.OpenByF2();
    ASSERT_TRUE(field);
    field->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("123-456"));
    f.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->displayText(), "123-456");
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(1, 1) == "123456"; }, 5000)) << f.g->Cells(1, 1).toStdString();

    field = f.OpenByF2();
    ASSERT_TRUE(field);
    field->selectAll();
    f.Press(Qt::Key_Delete);
    f.Press("98");
    f.Press(Qt::Key_Return);   // refused: the editor stays on "98"
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() == field; }, 5000));
    EXPECT_EQ(f.g->Cells(1, 1), "123456");
    f.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() || f.Focused() == f.g; }, 5000));
    EXPECT_EQ(f.g->Cells(1, 1), "123456");
    ASSERT_TRUE(f.undo.CanUndo());
    f.undo.Undo();   // the paste's write, not the refused value
    EXPECT_EQ(f.g->Cells(1, 1), "111222");
    EXPECT_FALSE(f.undo.CanUndo());
}

namespace {

// A masked column walked by keys: each row's value is written, and the next row's editor opens on its own cell
// under the mask.
void WalkAMaskedColumn(bool Always)
{
    MaskColumnsGrid f;
    f.Mask("000-000;0;_");
    if (Always)
        f.g->Navigation().SetAlwaysEdit(true);   // what goAlwaysShowEditor becomes once the grid is loaded
    else
        f.g->MouseActions().SetDirectEdit(true);
    f.g->SetCells(1, 2, QStringLiteral("777888"));
    f.Go(1, 1);
    f.Press("1");   // the first key opens the editor with it
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QLineEdit*>(f.Focused()); }, 5000));
    f.Press("23456");
    f.Press(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() == 2; }, 5000));
    if (!Always)
        f.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QLineEdit*>(f.Focused()); }, 5000));
    EXPECT_EQ(f.g->Cells(1, 1), "123456");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.Focused())->displayText(), "777-888");
    f.Press(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() == 3; }, 5000));
    EXPECT_EQ(f.g->Cells(1, 1), "123456");
    EXPECT_EQ(f.g->Cells(1, 2), "777888") << "a cell passed over keeps its text";
}

}   // namespace

TEST(MaskNeighbours, ADirectEditKeepsTheMaskAlongAColumn)
{
    WalkAMaskedColumn(false);
}

// With AlwaysEdit the editor's hide hands the focus to the grid, which opens the editor again on the next cell: the
// cell left must get what was typed, not the next cell's text.
TEST(MaskNeighbours, AnEditorAlwaysShownKeepsTheMaskAlongAColumn)
{
    WalkAMaskedColumn(true);
}
