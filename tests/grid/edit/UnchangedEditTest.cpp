// An edit that ends with the text its cell showed when it opened writes nothing and records nothing, in every
// editor kind and however it ends; on a merged range whose base row is hidden that text is the range's, not the
// covered cell's own, and an undo gives the range's text back.
#include "EditFixture.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "support/QStringPrinter.h"

namespace {

// Column 1 of records 2..4 merged (20, covered 30, 40), record 2 hidden: the range shows 20 on record 3's row.
struct HiddenBaseRange : EditFixture {
    ZIveDoziVadeZizi undo;
    explicit HiddenBaseRange(TEditorType Kind)
    {
        undo.SetGrid(g);
        g->SetUndoRedo(&undo);
        kinds[1] = Kind;
        for (int r = 1; r <= 4; ++r)
            g->SetCells(1, r, QString::number(10 * r));
        g->MergeCells(1, 2, 1, 3);
        g->HideRow(2);
    }
    QStringList Own() const
    {
        return {g->AllGridCells(1, 2), g->AllGridCells(1, 3), g->AllGridCells(1, 4)};
    }
    bool Open()
    {
        Go(1, 2);
        Press(Qt::Key_F2);
        return QTest::qWaitFor([&] { return g->EditMode() && Focused() != g; }, 5000);
    }
    bool Closed()
    {
        return QTest::qWaitFor([&] { return !g->EditMode() && Focused() == g; }, 5000);
    }
};

constexpr TEditorType kKinds[] = {TEditorType::edNormal, TEditorType::edNumeric, TEditorType::edSpinEdit,
                                  TEditorType::edFloatSpinEdit};

TEST(UnchangedEdit, AnEndWithTheOpenedTextOfARangeWritesNothing)
{
    for (const TEditorType kind : kKinds)
        for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " key " << int(end));
            HiddenBaseRange t(kind);
            ASSERT_EQ(t.g->Cells(1, 2), "20");
            ASSERT_TRUE(t.Open());
            t.Press(end);
            ASSERT_TRUE(t.Closed());
            EXPECT_EQ(t.g->Cells(1, 2), "20");
            EXPECT_EQ(t.Own(), QStringList({"20", "30", "40"}));
            EXPECT_FALSE(t.undo.CanUndo());
            EXPECT_EQ(CheckConsistency(*t.g), "");
        }
}

// A value typed over the range and undone: the range shows what it showed before the edit.
TEST(UnchangedEdit, UndoOfAnEditOverARangeGivesTheRangesTextBack)
{
    for (const TEditorType kind : kKinds) {
        SCOPED_TRACE(int(kind));
        HiddenBaseRange t(kind);
        ASSERT_TRUE(t.Open());
        t.Press(Qt::Key_End);
        t.Press(Qt::Key_Backspace);
        t.Press(Qt::Key_Backspace);
        t.Press("99");
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(t.Closed());
        ASSERT_EQ(t.g->Cells(1, 2).toDouble(), 99.0);   // a float editor writes its decimals
        ASSERT_TRUE(t.undo.CanUndo());
        t.undo.Undo();
        EXPECT_EQ(t.g->Cells(1, 2), "20");
        EXPECT_EQ(t.Own(), QStringList({"20", "30", "40"}));
    }
}

} // namespace
