// Each column of a column grid edited under its own mask, by the keys a user walks a row with: the shared text
// editor leaves one column for the next, so a mask must never leak into a neighbour, whatever order, hidden
// column or moved column brings them together.
#include "EditFixture.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"

namespace {

constexpr const char* kPhone = "000-000;1;_";
constexpr const char* kCode = "(00) 00;1;_";

// The editing fixture's shown grid as a column grid of five columns: a phone mask, a code mask, a combo and a
// plain column; Tab walks the row.
struct ColumnMaskGrid : BasicEditFixture<TVxColumnGrid> {
    ColumnMaskGrid()
    {
        g->SetColCount(5);
        g->SetOptions(g->Options() | TGridOption::goTabs);
        Column(1).SetEditMask(QString::fromLatin1(kPhone));
        Column(2).SetEditMask(QString::fromLatin1(kCode));
        Column(3).SetEditor(TEditorType::edComboEdit);
        dialog.resize(700, 250);
    }
    TGridColumnItem& Column(int real) { return *g->Columns().GetItem(real); }
    // Opens the current cell by F2 or by its first typed character, types the rest and ends by Key.
    void Edit(bool byF2, const QString& text, Qt::Key end, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (byF2) {
            Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditMode() && Focused() != g; }, 5000));
            Press(qPrintable(text));
        } else {
            Press(qPrintable(text.left(1)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditMode() && Focused() != g; }, 5000));
            Press(qPrintable(text.mid(1)));
        }
        Press(end, mods);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g->EditMode() || Focused() == g; }, 5000));
    }
};

}   // namespace

TEST(ColumnMaskRoads, EachColumnKeepsItsOwnMaskAlongARowInEitherDirection)
{
    for (bool byF2 : {true, false}) {
        SCOPED_TRACE(byF2 ? "opened by F2" : "opened by the first key");
        {
            SCOPED_TRACE("left to right");
            ColumnMaskGrid f;
            f.g->SetCells(4, 1, QStringLiteral("abc"));
            f.Go(1, 1);
            f.Edit(byF2, QStringLiteral("123456"), Qt::Key_Tab);
            f.Edit(byF2, QStringLiteral("1234"), Qt::Key_Tab);
            f.Edit(byF2, QStringLiteral("Zed"), Qt::Key_Tab);   // no item starts so: kept as typed
            f.Edit(byF2, QStringLiteral("xy"), Qt::Key_Return);
            EXPECT_EQ(f.g->Cells(1, 1), "123-456");
            EXPECT_EQ(f.g->Cells(2, 1), "(12) 34");
            EXPECT_EQ(f.g->Cells(3, 1), "Zed");
            EXPECT_EQ(f.g->Cells(4, 1), byF2 ? "abcxy" : "xy");
        }
        {
            SCOPED_TRACE("right to left");
            ColumnMaskGrid f;
            f.Go(4, 2);
            f.Edit(byF2, QStringLiteral("Anna"), Qt::Key_Tab, Qt::ShiftModifier);
            f.Edit(byF2, QStringLiteral("Yo"), Qt::Key_Tab, Qt::ShiftModifier);
            f.Edit(byF2, QStringLiteral("5678"), Qt::Key_Tab, Qt::ShiftModifier);
            f.Edit(byF2, QStringLiteral("987654"), Qt::Key_Return);
            EXPECT_EQ(f.g->Cells(4, 2), "Anna");
            EXPECT_EQ(f.g->Cells(3, 2), "Yo");
            EXPECT_EQ(f.g->Cells(2, 2), "(56) 78");
            EXPECT_EQ(f.g->Cells(1, 2), "987-654");
        }
    }
}

TEST(ColumnMaskRoads, AHiddenOrMovedColumnTakesItsMaskAlong)
{
    {
        SCOPED_TRACE("the phone column hidden: the code column is shown second");
        ColumnMaskGrid f;
        f.g->HideColumn(1);
        f.Go(1, 1);
        f.Edit(true, QStringLiteral("1234"), Qt::Key_Tab);
        f.Edit(true, QStringLiteral("Zed"), Qt::Key_Tab);
        f.Edit(true, QStringLiteral("plain"), Qt::Key_Return);
        f.g->UnHideColumn(1);
        EXPECT_EQ(f.g->Cells(1, 1), "");
        EXPECT_EQ(f.g->Cells(2, 1), "(12) 34");
        EXPECT_EQ(f.g->Cells(3, 1), "Zed");
        EXPECT_EQ(f.g->Cells(4, 1), "plain");
    }
    {
        SCOPED_TRACE("the phone column moved to the end");
        ColumnMaskGrid f;
        f.g->MoveColumn(1, 4);
        ASSERT_EQ(f.g->Columns().GetItem(4)->EditMask(), kPhone);
        f.Go(3, 1);
        f.Edit(true, QStringLiteral("xy"), Qt::Key_Tab);
        f.Edit(true, QStringLiteral("123456"), Qt::Key_Return);
        EXPECT_EQ(f.g->Cells(3, 1), "xy");   // the plain column, shown third now
        EXPECT_EQ(f.g->Cells(4, 1), "123-456");
        f.Go(1, 1);
        f.Edit(true, QStringLiteral("4321"), Qt::Key_Return);
        EXPECT_EQ(f.g->Cells(1, 1), "(43) 21");
    }
}
