// A value typed into a merged range, by each editor kind, under each footer kind: the footer the grid followed
// write by write is the footer its columns give read whole, in the covered column or row too; the same for a write
// by the program's roads and for a covered row hidden.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <functional>

// F2 on cell (1, Row), Text typed over its whole value, Enter.
static void TypeOver(EditFixture& f, const char* Text, int Row = 1)
{
    f.Go(1, Row);
    f.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
    f.Press(Qt::Key_A, Qt::ControlModifier);
    f.Press(Text);
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
}

TEST(FooterOverRanges, ATypedValueInARangeLeavesTheFooterAsARecountGivesIt)
{
    auto locale = DotDecimals();
    const TColumnCalcType kinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN,
                                     TColumnCalcType::acMAX, TColumnCalcType::acCOUNT, TColumnCalcType::acDISTINCT,
                                     TColumnCalcType::acSTDDEV};
    const TEditorType editors[] = {TEditorType::edNormal, TEditorType::edNumeric, TEditorType::edSpinEdit,
                                   TEditorType::edFloatSpinEdit};
    struct Shape {
        const char* name;
        int spanx, spany;
    };
    const Shape shapes[] = {{"across columns 1 and 2", 2, 1}, {"down rows 1 and 2", 1, 2}};
    for (const Shape& shape : shapes)
        for (const TColumnCalcType kind : kinds)
            for (const TEditorType editor : editors) {
                SCOPED_TRACE(testing::Message() << shape.name << ", footer kind " << int(kind) << ", editor "
                                                << int(editor));
                EditFixture f;
                f.kinds[1] = f.kinds[2] = editor;
                for (int r = 1; r <= 3; ++r) {
                    f.g->SetCells(1, r, QString::number(r));
                    f.g->SetCells(2, r, QString::number(10 * r));
                }
                f.g->FloatingFooter().SetVisible(true);
                f.g->FloatingFooter().SetColumnCalc(1, kind);
                f.g->FloatingFooter().SetColumnCalc(2, kind);
                const int last = f.g->RowCount() - 1;
                f.g->MergeCells(1, 1, shape.spanx, shape.spany);
                TypeOver(f, "7");
                ASSERT_EQ(f.g->Cells(1, 1).toDouble(), 7.0) << f.g->Cells(1, 1).toStdString();
                for (int c : {1, 2}) {
                    SCOPED_TRACE(c);
                    QCoreApplication::sendPostedEvents(f.g, QEvent::MetaCall);
                    const QString followed = f.g->Cells(c, last);
                    f.g->CalcFloatingFooter(c);
                    EXPECT_EQ(followed, f.g->Cells(c, last));
                }
                f.g->SplitCells(1, 1);
                for (int c : {1, 2}) {
                    SCOPED_TRACE(testing::Message() << "split, column " << c);
                    QCoreApplication::sendPostedEvents(f.g, QEvent::MetaCall);
                    const QString followed = f.g->Cells(c, last);
                    f.g->CalcFloatingFooter(c);
                    EXPECT_EQ(followed, f.g->Cells(c, last));
                }
            }
}

// A value written into a range's base by any road reaches the footers of the columns the range covers, where they
// read every row as it shows, also when the base's own column is only counted.
TEST(FooterOverRanges, AWriteInABaseReachesACoveredColumnsFooterWhateverTheBaseColumnsKind)
{
    auto locale = DotDecimals();
    const struct {
        const char* road;
        std::function<void(EditFixture&)> write;
    } roads[] = {
        {"SetCells", [](EditFixture& f) { f.g->SetCells(1, 1, "2"); }},
        {"SetAllCells", [](EditFixture& f) { f.g->SetAllCells(1, 1, "2"); }},
        {"SetAllGridCells", [](EditFixture& f) { f.g->SetAllGridCells(1, 1, "2"); }},
        {"F2", [](EditFixture& f) { TypeOver(f, "2"); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        EditFixture f;
        for (int r = 1; r <= 3; ++r)
            f.g->SetCells(1, r, QString::number(r));
        f.g->SetCells(2, 1, "x");
        f.g->SetCells(2, 2, "2");
        f.g->SetCells(2, 3, "3");
        f.g->FloatingFooter().SetVisible(true);
        f.g->FloatingFooter().SetColumnCalc(1, TColumnCalcType::acCOUNT);
        f.g->FloatingFooter().SetColumnCalc(2, TColumnCalcType::acDISTINCT);
        f.g->MergeCells(1, 1, 2, 1);
        const int last = f.g->RowCount() - 1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(2, last) == "3.00"; }, 2000))
            << f.g->Cells(2, last).toStdString();
        road.write(f);
        ASSERT_EQ(f.g->Cells(2, 1), "2");
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(2, last) == "2.00"; }, 2000))
            << f.g->Cells(2, last).toStdString();
    }
}

// 1, 2, 3 in column 1, the user types 3 over the 2, a range comes over rows 1 and 2, and the program's undo writes
// the covered cell's own 2 back: split again, the column counts the 2 it holds, not the 3 it held as the range came.
TEST(FooterOverRanges, ASplitCountsWhatACoveredCellHoldsThenNotWhatItHeldAsTheRangeCame)
{
    auto locale = DotDecimals();
    const struct {
        TColumnCalcType kind;
        const char *typed, *split;
    } cases[] = {
        {TColumnCalcType::acSUM, "7.00", "6.00"},
        {TColumnCalcType::acAVG, "2.33", "2.00"},
        {TColumnCalcType::acDISTINCT, "2.00", "3.00"},
        {TColumnCalcType::acSTDDEV, "0.94", "0.82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ZIveDoziVadeZizi undo;   // outlives the grid, which holds it
        EditFixture f;
        f.g->SetUndoRedo(&undo);
        for (int r = 1; r <= 3; ++r)
            f.g->SetCells(1, r, QString::number(r));
        f.g->FloatingFooter().SetVisible(true);
        f.g->FloatingFooter().SetColumnCalc(1, c.kind);
        const int last = f.g->RowCount() - 1;
        TypeOver(f, "3", 2);
        ASSERT_EQ(f.g->Cells(1, last), c.typed);
        f.g->MergeCells(1, 1, 1, 2);
        undo.Undo();
        ASSERT_EQ(f.g->AllGridCells(1, 2), "2");
        f.g->SplitCells(1, 1);
        ASSERT_EQ(f.g->Cells(1, 2), "2");
        EXPECT_EQ(f.g->Cells(1, last), c.split);
    }
}

// 1, 2, 1 shown as 1, 1, 1 (a display hook shows 2 as 1), rows 2 and 3 merged under one footer kind, the column's
// kind changed while the range stands, then split: the footer counts what each cell shows for the kind it has
// now, not what a cell counted for the other kind as the range came.
TEST(FooterOverRanges, ASplitAfterTheKindChangedCountsForTheKindTheColumnHasThen)
{
    auto locale = DotDecimals();
    const struct {
        TColumnCalcType merged, split;
        const char *whileMerged, *afterSplit;
    } cases[] = {
        {TColumnCalcType::acDISTINCT, TColumnCalcType::acSUM, "2.00", "3.00"},
        {TColumnCalcType::acSUM, TColumnCalcType::acDISTINCT, "1.00", "1.00"},
        {TColumnCalcType::acDISTINCT, TColumnCalcType::acDISTINCT, "1.00", "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.merged) << " then " << int(c.split));
        EditFixture f;
        for (int r = 1; r <= 3; ++r)
            f.g->SetCells(1, r, r == 2 ? "2" : "1");
        f.g->OnGetDisplText = [](QObject*, int, int, QString& Text) {
            if (Text == "2")
                Text = "1";
        };
        f.g->FloatingFooter().SetVisible(true);
        f.g->FloatingFooter().SetColumnCalc(1, c.merged);
        const int last = f.g->RowCount() - 1;
        f.g->MergeCells(1, 2, 1, 2);
        f.g->FloatingFooter().SetColumnCalc(1, c.split);
        EXPECT_EQ(f.g->Cells(1, last), c.whileMerged);
        f.g->SplitCells(1, 2);
        EXPECT_EQ(f.g->Cells(1, last), c.afterSplit);
    }
}

// A display hook that writes counted cells while a range is made: asked for a cell the range covers (as it comes) or
// for its base (once it stands, which a count of texts reads for the covered cells), it writes 40 into row 3 of the
// range's column and of a column beside it. Both footers show what their columns give, as the range stands and once
// it is split.
TEST(FooterOverRanges, AHookThatWritesCellsWhileARangeIsMadeLeavesEveryFooterAsTheColumnsGiveIt)
{
    auto locale = DotDecimals();
    const struct {
        const char* asked;
        int col, row;
        TColumnCalcType kind;
        const char *merged2, *merged3, *split2;
    } cases[] = {
        {"a covered cell", 2, 2, TColumnCalcType::acSUM, "40.00", "51.00", "43.00"},
        {"a covered cell", 2, 2, TColumnCalcType::acDISTINCT, "2.00", "3.00", "3.00"},
        {"the base", 1, 1, TColumnCalcType::acDISTINCT, "2.00", "3.00", "3.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << ", kind " << int(c.kind));
        EditFixture f;
        const char* keys[] = {"a", "b", "c"};
        for (int r = 1; r <= 3; ++r) {
            f.g->SetCells(1, r, keys[r - 1]);
            f.g->SetCells(2, r, QString::number(r));
            f.g->SetCells(3, r, QString::number(r + 4));
        }
        bool armed = false;
        f.g->OnGetDisplText = [&](QObject*, int ACol, int ARow, QString&) {
            if (armed && ACol == c.col && ARow == c.row) {
                armed = false;
                f.g->SetCells(2, 3, "40");
                f.g->SetCells(3, 3, "40");
            }
        };
        f.g->FloatingFooter().SetVisible(true);
        f.g->FloatingFooter().SetColumnCalc(2, c.kind);
        f.g->FloatingFooter().SetColumnCalc(3, c.kind);
        const int last = f.g->RowCount() - 1;
        ASSERT_FALSE(f.g->Cells(2, last).isEmpty());   // both followed from here on
        ASSERT_FALSE(f.g->Cells(3, last).isEmpty());
        armed = true;
        f.g->MergeCells(1, 1, 2, 2);
        ASSERT_FALSE(armed) << "the hook was not asked";
        EXPECT_EQ(f.g->Cells(2, last), c.merged2);
        EXPECT_EQ(f.g->Cells(3, last), c.merged3);
        f.g->SplitCells(1, 1);
        EXPECT_EQ(f.g->Cells(2, last), c.split2);
        EXPECT_EQ(f.g->Cells(3, last), c.merged3);
    }
}

// The footer's number takes the grid's float format: a program that changes the format and has the footer counted
// again sees it there, and in the footer after the next typed value.
TEST(FooterOverRanges, AChangedFloatFormatShowsInTheFooterAtOnceAndAfterTheNextValue)
{
    auto locale = DotDecimals();
    EditFixture f;
    for (int r = 1; r <= 3; ++r)
        f.g->SetCells(1, r, QString::number(r));
    f.g->FloatingFooter().SetVisible(true);
    f.g->FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
    const int last = f.g->RowCount() - 1;
    const struct {
        const char *format, *before, *typed, *footer;
    } steps[] = {{"%.2f", "6.00", "4", "9.00"},
                 {"%.3f", "9.000", "5", "10.000"},
                 {"%.1f", "10.0", "6", "11.0"},
                 {"%.3f", "11.000", "7", "12.000"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.format);
        f.g->SetFloatFormat(QString::fromLatin1(s.format));
        EXPECT_EQ(f.g->Cells(1, last), s.before);
        TypeOver(f, s.typed);
        EXPECT_EQ(f.g->Cells(1, last), s.footer);
    }
}

// Rows 1 and 2 merged (5, covered 7), 5 and 6 below, hidden rows counted: hidden, the covered row reads its own 7
// where it showed the range's 5, and the kinds that read every row count it so; shown again, the range's 5.
TEST(FooterOverRanges, HidingACoveredRowChangesWhatTheKindsThatReadEveryRowCount)
{
    auto locale = DotDecimals();
    const struct {
        TColumnCalcType kind;
        const char *shown, *hidden;
    } cases[] = {
        {TColumnCalcType::acDISTINCT, "2.00", "3.00"},
        {TColumnCalcType::acSTDDEV, "1.32", "1.94"},
    };
    for (const auto& c : cases) {
        for (bool byFilter : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << (byFilter ? ", a filter" : ", HideRow"));
            EditFixture f;
            f.g->SetRowCount(6);
            const char* values[] = {"5", "7", "5", "6"};
            for (int r = 1; r <= 4; ++r) {
                f.g->SetCells(1, r, values[r - 1]);
                f.g->SetCells(2, r, r == 2 ? "out" : "in");
            }
            f.g->FloatingFooter().SetVisible(true);
            f.g->FloatingFooter().SetCalculateHiddenRows(true);
            f.g->FloatingFooter().SetColumnCalc(1, c.kind);
            f.g->MergeCells(1, 1, 1, 2);
            const int last = f.g->RowCount() - 1;
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(1, last) == c.shown; }, 2000))
                << f.g->Cells(1, last).toStdString();
            if (byFilter) {
                TFilterData* item = f.g->Filter().Add();
                item->Column = 2;
                item->Condition = "in";
                f.g->ApplyFilter();
            } else {
                f.g->HideRow(2);
            }
            ASSERT_TRUE(f.g->IsHiddenRow(2));
            const int footer = f.g->RowCount() - 1;
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(1, footer) == c.hidden; }, 2000))
                << f.g->Cells(1, footer).toStdString();
            byFilter ? f.g->RemoveAllFilters() : f.g->UnHideRow(2);
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(1, last) == c.shown; }, 2000))
                << f.g->Cells(1, last).toStdString();
        }
    }
}

// Columns 1 and 2 of rows 1 and 2 merged, row 1 (the base) hidden and not counted: a value written into the parked
// base shows in row 2 of both columns, and the covered column's footer reads it there.
TEST(FooterOverRanges, AWriteInAHiddenBaseReachesTheFooterOfEveryColumnItShowsIn)
{
    auto locale = DotDecimals();
    EditFixture f;
    const char* texts[3][2] = {{"1", "y"}, {"x", "z"}, {"3", "3"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            f.g->SetCells(c, r, texts[r - 1][c - 1]);
    f.g->FloatingFooter().SetVisible(true);
    f.g->FloatingFooter().SetCalculateHiddenRows(false);
    f.g->FloatingFooter().SetColumnCalc(2, TColumnCalcType::acDISTINCT);
    f.g->MergeCells(1, 1, 2, 2);
    f.g->HideRow(1);
    const int last = f.g->RowCount() - 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(2, last) == "2.00"; }, 2000))
        << f.g->Cells(2, last).toStdString();
    f.g->SetAllCells(1, 1, "3");
    ASSERT_EQ(f.g->Cells(2, 1), "3");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(2, last) == "1.00"; }, 2000))
        << f.g->Cells(2, last).toStdString();
}

// F2 on a range whose base row is hidden, a key typed, Escape: the range keeps what it held.
TEST(FooterOverRanges, EscapeOverARangeWithAHiddenBaseTakesTheTypedKeysBack)
{
    const TEditorType editors[] = {TEditorType::edNormal, TEditorType::edNumeric};
    for (const TEditorType editor : editors) {
        SCOPED_TRACE(int(editor));
        EditFixture f;
        f.g->SetDefaultEditor(editor);
        for (int r = 1; r <= 4; ++r)
            f.g->SetCells(1, r, QString::number(10 + r));
        f.g->MergeCells(1, 1, 1, 3);
        f.g->HideRow(1);
        ASSERT_EQ(f.g->Cells(1, 1), "11");
        f.Go(1, 1);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
        f.Press(Qt::Key_End);
        f.Press("4");
        f.Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(1, 1), "11");
        EXPECT_EQ(f.g->AllGridCells(1, 1), "11");
        EXPECT_EQ(f.g->AllGridCells(1, 2), "12");
    }
}
