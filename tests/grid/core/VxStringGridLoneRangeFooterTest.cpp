// A range made or split on its own, with nothing hidden and every column under it kept, takes a lean footer step;
// beside it stand the roads that must fall back to the usual one. Every footer read here is compared with a
// recount by the test build's self-check; where the value is plain it is asserted as a user reads it too.
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kT = 1, kA = 2, kB = 3, kC = 4, kRecords = 5;

QString Two(double v) { return QString::number(v, 'f', 2); }

// Records 1..5: T (not counted) 1 1 2 2 3, A 4 9 2 7 5, B 10 20 30 40 50; C holds the program's own footer (the
// column's texts joined as they show). A's header is a number, which a range based there shows in the first record.
struct LoneRange {
    ZIveDoziVadeZizi undo;   // outlives the grid, which holds it
    TVxStringGrid g;
    explicit LoneRange(TColumnCalcType Kind, bool Read = true)
    {
        g.SetColCount(5);
        g.SetRowCount(kRecords + 2);
        const int t[kRecords] = {1, 1, 2, 2, 3}, a[kRecords] = {4, 9, 2, 7, 5};
        g.SetCells(kA, 0, "100");
        for (int r = 1; r <= kRecords; ++r) {
            g.SetCells(kT, r, QString::number(t[r - 1]));
            g.SetCells(kA, r, QString::number(a[r - 1]));
            g.SetCells(kB, r, QString::number(10 * r));
            g.SetCells(kC, r, QStringLiteral("c%1").arg(r));
        }
        g.OnFooterCalc = [this](QObject*, int c, int ARow, QString& Value) { Value = Joined(c, ARow); };
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(kA, Kind);
        g.FloatingFooter().SetColumnCalc(kB, Kind);
        g.FloatingFooter().SetColumnCalc(kC, TColumnCalcType::acCUSTOM);
        g.SetUndoRedo(&undo);
        if (Read)
            ReadAll();
    }
    QString Joined(int c, int ARow)
    {
        QStringList texts;
        for (int r = g.FixedRows(); r < ARow && r < g.RowCount() - 1; ++r)
            texts << g.Cells(c, r);
        return texts.join(u'|');
    }
    QString Footer(int c) { return g.Cells(c, g.RowCount() - 1); }
    // Every footer read (the self-check judges each counted one) and the program's own beside what it gives now.
    void ReadAll()
    {
        for (int c = 0; c < g.ColCount(); ++c)
            Footer(c);
        if (g.ColumnCalc(kC) == TColumnCalcType::acCUSTOM && g.NumHiddenRows() == 0) {
            EXPECT_EQ(Footer(kC), Joined(kC, g.RowCount() - 1));
        }
        EXPECT_EQ(CheckConsistency(g), "");
    }
    std::pair<QString, QString> Footers() { return {Footer(kA), Footer(kB)}; }
};

constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG,    TColumnCalcType::acCOUNT,
                                      TColumnCalcType::acMIN, TColumnCalcType::acMAX,    TColumnCalcType::acSTDDEV,
                                      TColumnCalcType::acDISTINCT};

struct Shape {
    const char* name;
    int c, r, spanx, spany;
    double sumA, sumB, minA, maxA;   // a covered cell counts for none of these; an extreme starts at row 1 as shown
};

// Unmerged: A sums 27 (least 2, largest 9), B 150.
const Shape kShapes[] = {
    {"A over the first record row", kA, 1, 1, 3, 16, 150, 4, 7},
    {"A below the first row, over its least value", kA, 2, 1, 2, 25, 150, 4, 9},
    {"one row across A and B: A has no covered cell", kA, 2, 2, 1, 27, 130, 2, 9},
    {"A and B, based in counted A", kA, 2, 2, 3, 18, 60, 4, 9},
    {"based in T, which is not counted, over A", kT, 2, 2, 2, 16, 150, 4, 7},
    {"A over the last record row", kA, 4, 1, 2, 22, 150, 2, 9},
    {"A from its numeric header over the first record row", kA, 0, 1, 2, 23, 150, 2, 100},
};

} // namespace

// Each shape under each kind: merged, the footers show the range; split, what they showed before; merged and split
// again (the values kept as the range came are met again), the same.
TEST(LoneRangeFooter, EveryKindFollowsARangeMadeAndSplitAloneAndAgain)
{
    auto locale = DotDecimals();
    for (const Shape& s : kShapes)
        for (const TColumnCalcType kind : kKinds) {
            SCOPED_TRACE(testing::Message() << s.name << ", kind " << int(kind));
            LoneRange f(kind);
            const auto before = f.Footers();
            std::pair<QString, QString> merged;
            for (int pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(pass);
                f.g.MergeCells(s.c, s.r, s.spanx, s.spany);
                ASSERT_TRUE(f.g.IsMergedCell(s.c, s.r));
                f.ReadAll();
                if (kind == TColumnCalcType::acSUM) {
                    EXPECT_EQ(f.Footer(kA), Two(s.sumA));
                    EXPECT_EQ(f.Footer(kB), Two(s.sumB));
                } else if (kind == TColumnCalcType::acMIN) {
                    EXPECT_EQ(f.Footer(kA), Two(s.minA));
                } else if (kind == TColumnCalcType::acMAX) {
                    EXPECT_EQ(f.Footer(kA), Two(s.maxA));
                } else if (kind == TColumnCalcType::acCOUNT) {
                    EXPECT_EQ(f.Footer(kA), QString::number(kRecords));
                }
                if (pass == 0)
                    merged = f.Footers();
                else
                    EXPECT_EQ(f.Footers(), merged);
                f.g.SplitCells(s.c, s.r);
                f.ReadAll();
                EXPECT_EQ(f.Footers(), before);
            }
        }
}

// The roads beside the lean step, which must take the usual one: a program's own footer under the range, a column
// never read or whose kind changed since, hidden rows or columns elsewhere. A's SUM after the merge of A rows 1..2
// (9 covered) and after its split.
TEST(LoneRangeFooter, AColumnTheLeanStepCannotKeepOrAHiddenCellElsewhereFallsBackToTheUsualStep)
{
    auto locale = DotDecimals();
    const struct {
        const char* name;
        std::function<void(LoneRange&)> setup;
        bool read;
        int spanx;
        double merged, split;
    } cases[] = {
        {"the program's own footer under the range", [](LoneRange&) {}, true, 3, 18, 27},
        {"no column read before the merge", [](LoneRange&) {}, false, 2, 18, 27},
        {"B's kind changed after its last read",
         [](LoneRange& f) { f.g.FloatingFooter().SetColumnCalc(kB, TColumnCalcType::acDISTINCT); }, true, 2, 18, 27},
        {"a hidden row below, not counted",
         [](LoneRange& f) {
             f.g.FloatingFooter().SetCalculateHiddenRows(false);
             f.g.HideRow(5);
         },
         true, 2, 13, 22},
        {"a hidden row below, counted",
         [](LoneRange& f) {
             f.g.FloatingFooter().SetCalculateHiddenRows(true);
             f.g.HideRow(5);
         },
         true, 2, 18, 27},
        {"a hidden column beside", [](LoneRange& f) { f.g.HideColumn(kC); }, true, 2, 18, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoneRange f(TColumnCalcType::acSUM, c.read);
        c.setup(f);
        if (c.read)
            f.ReadAll();
        f.g.MergeCells(kA, 1, c.spanx, 2);
        f.ReadAll();
        EXPECT_EQ(f.Footer(kA), Two(c.merged));
        f.g.SplitCells(kA, 1);
        f.ReadAll();
        EXPECT_EQ(f.Footer(kA), Two(c.split));
    }
}

// A display hook that shows 2 as 1: the lean step counts what each cell shows, the covered cells showing the base's
// shown text, merged and split twice over (the base's text is kept between passes only where shown as stored).
TEST(LoneRangeFooter, ADisplayHookThatChangesTextsIsCountedAsItShows)
{
    auto locale = DotDecimals();
    const struct {
        TColumnCalcType kind;
        const char *merged, *split;
    } cases[] = {
        // Shown 4 9 1 1 1 merged over rows 3..5 (base 2), 4 9 1 7 5 split.
        {TColumnCalcType::acSUM, "14.00", "26.00"},
        {TColumnCalcType::acDISTINCT, "3.00", "5.00"},
        {TColumnCalcType::acMIN, "1.00", "1.00"},
        {TColumnCalcType::acMAX, "9.00", "9.00"},
        {TColumnCalcType::acSTDDEV, "3.15", "2.71"},
        {TColumnCalcType::acAVG, "2.80", "5.20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        LoneRange f(c.kind, false);
        f.g.OnGetDisplText = [](QObject*, int, int, QString& Text) {
            if (Text == "2")
                Text = "1";
        };
        f.ReadAll();
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            f.g.MergeCells(kA, 3, 1, 3);
            f.ReadAll();
            EXPECT_EQ(f.Footer(kA), c.merged);
            f.g.SplitCells(kA, 3);
            f.ReadAll();
            EXPECT_EQ(f.Footer(kA), c.split);
        }
    }
}

// A display hook that writes 40 into a counted cell while a range is made or split (asked for any cell of A or B as
// the step reads it), set before the footer first counts or after it: every footer ends as that write made before
// the step leaves it. Rows 2..4 of A (of A and B where B is written), or of T to B.
struct HookWrite {
    const char* name;
    int col, row;
};
static void HookWritesDuringTheStep(std::initializer_list<HookWrite> Writes, bool OnSplit)
{
    auto locale = DotDecimals();
    const TColumnCalcType kinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acMIN, TColumnCalcType::acDISTINCT,
                                     TColumnCalcType::acSTDDEV};
    for (const bool hookFirst : {true, false})
        for (const int base : {kA, kT})
            for (const HookWrite& w : Writes)
                for (const TColumnCalcType kind : kinds) {
                    SCOPED_TRACE(testing::Message() << (hookFirst ? "hook set first, " : "hook set later, ")
                                                    << "based in " << base << ", " << w.name << ", kind "
                                                    << int(kind));
                    const int spanx = base == kT ? 3 : w.col == kB ? 2 : 1;
                    // The twin takes the write first, then the same steps.
                    LoneRange twin(kind);
                    twin.g.MergeCells(base, 2, spanx, 3);
                    if (!OnSplit)
                        twin.g.SetAllGridCells(w.col, w.row, "40");
                    twin.ReadAll();
                    const auto wantMerged = twin.Footers();
                    if (OnSplit)
                        twin.g.SetAllGridCells(w.col, w.row, "40");
                    twin.g.SplitCells(base, 2);
                    twin.ReadAll();
                    const auto wantSplit = twin.Footers();

                    LoneRange f(kind, !hookFirst);
                    bool armed = false, fired = false;
                    f.g.OnGetDisplText = [&](QObject*, int ACol, int, QString&) {
                        if (armed && (ACol == kA || ACol == kB)) {
                            armed = false;
                            fired = true;
                            f.g.SetAllGridCells(w.col, w.row, "40");
                        }
                    };
                    if (hookFirst)
                        f.ReadAll();
                    armed = !OnSplit;
                    f.g.MergeCells(base, 2, spanx, 3);
                    armed = false;
                    if (!OnSplit && !fired)
                        f.g.SetAllGridCells(w.col, w.row, "40");   // the step read no cell: the write comes after
                    f.ReadAll();
                    if (!OnSplit) {
                        EXPECT_EQ(f.Footers(), wantMerged);
                    }
                    armed = OnSplit;
                    f.g.SplitCells(base, 2);
                    armed = false;
                    if (OnSplit && !fired)
                        f.g.SetAllGridCells(w.col, w.row, "40");
                    f.ReadAll();
                    EXPECT_EQ(f.Footers(), wantSplit);
                }
}

TEST(LoneRangeFooter, AHookThatWritesCountedCellsBesideTheRangeEndsAsTheWriteMadeBefore)
{
    for (const bool onSplit : {false, true}) {
        SCOPED_TRACE(onSplit ? "split" : "merge");
        HookWritesDuringTheStep({{"A below the range", kA, 5}, {"B above the range", kB, 1}}, onSplit);
    }
}

// A hook that writes a cell under the range while the step reads the cells: what the step counted may hold that
// cell twice, so its columns are counted whole at their next read, as the write made before the step gives them.
TEST(LoneRangeFooter, AHookThatWritesACellUnderTheRangeEndsAsTheWriteMadeBefore)
{
    for (const bool onSplit : {false, true}) {
        SCOPED_TRACE(onSplit ? "split" : "merge");
        HookWritesDuringTheStep({{"A row 3, covered", kA, 3}, {"A row 2, the base or covered", kA, 2},
                                 {"B row 3, covered", kB, 3}},
                                onSplit);
    }
}

// The user cuts A's 2 (row 3), a range comes over rows 2..4, undo writes the covered cell's 2 back and
// redo clears it again, the range split and made again between: A's SUM reads what each cell holds at every step.
TEST(LoneRangeFooter, UndoAndRedoOfACoveredCellAroundMergesAndSplits)
{
    auto locale = DotDecimals();
    LoneRange f(TColumnCalcType::acSUM);
    f.g.SetOptions(f.g.Options() | TGridOption::goEditing | TGridOption::goRangeSelect);
    f.g.FocusCell(kA, 3);
    f.g.CutSelectionToClipboard();
    ASSERT_EQ(f.g.Cells(kA, 3), "");
    ASSERT_TRUE(f.undo.CanUndo());
    const struct {
        const char* step;
        std::function<void()> run;
        double sum;   // 4 9 _ 7 5 at the start
    } steps[] = {
        {"merge rows 2..4", [&] { f.g.MergeCells(kA, 2, 1, 3); }, 18},
        {"undo under the range", [&] { f.undo.Undo(); }, 18},
        {"split", [&] { f.g.SplitCells(kA, 2); }, 27},
        {"merge again", [&] { f.g.MergeCells(kA, 2, 1, 3); }, 18},
        {"redo under the range", [&] { f.undo.Redo(); }, 18},
        {"split again", [&] { f.g.SplitCells(kA, 2); }, 25},
        {"undo unmerged", [&] { f.undo.Undo(); }, 27},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        f.ReadAll();
        EXPECT_EQ(f.Footer(kA), Two(s.sum));
    }
}

// Ranges made, swallowed, split, and cut or moved by steps of rows and columns, in turn on one grid: every footer
// reads as the recount gives it after each step, and a sum, all split at the end, is its records' total.
TEST(LoneRangeFooter, ASequenceOfMergesSplitsAndRowAndColumnStepsKeepsEveryFooter)
{
    auto locale = DotDecimals();
    const struct {
        const char* step;
        std::function<void(TVxStringGrid&)> run;
    } steps[] = {
        {"merge A 1..2", [](TVxStringGrid& g) { g.MergeCells(kA, 1, 1, 2); }},
        {"merge B 3..4", [](TVxStringGrid& g) { g.MergeCells(kB, 3, 1, 2); }},
        {"merge A and B 1..4, swallowing both", [](TVxStringGrid& g) { g.MergeCells(kA, 1, 2, 4); }},
        {"split it", [](TVxStringGrid& g) { g.SplitCells(kA, 1); }},
        {"merge A 3..5 over the last record", [](TVxStringGrid& g) { g.MergeCells(kA, 3, 1, 3); }},
        {"a row inserted inside it", [](TVxStringGrid& g) { g.InsertRows(4, 1); }},
        {"a value in the new row", [](TVxStringGrid& g) { g.SetCells(kA, 4, "1"); }},
        {"merge T and A 1..2", [](TVxStringGrid& g) { g.MergeCells(kT, 1, 2, 2); }},
        {"column A moved before T", [](TVxStringGrid& g) { g.MoveColumn(kA, kT); }},
        {"row 1 moved to the end", [](TVxStringGrid& g) { g.MoveRow(1, g.RowCount() - 2); }},
        {"row 2 removed", [](TVxStringGrid& g) { g.RemoveRows(2, 1); }},
        {"every range split", [](TVxStringGrid& g) { g.SplitAllCells(); }},
        {"merge the first two records of every column", [](TVxStringGrid& g) { g.MergeCells(1, 1, 3, 2); }},
        {"split it", [](TVxStringGrid& g) { g.SplitCells(1, 1); }},
    };
    for (const TColumnCalcType kind : kKinds) {
        SCOPED_TRACE(int(kind));
        LoneRange f(kind);
        for (const auto& s : steps) {
            SCOPED_TRACE(s.step);
            s.run(f.g);
            f.ReadAll();
        }
        // All split: each counted column's footer as its records give it, whichever column it moved to.
        for (int c = 1; c <= 3; ++c) {
            if (f.g.ColumnCalc(c) != TColumnCalcType::acSUM)
                continue;
            double sum = 0;
            for (int r = 1; r < f.g.RowCount() - 1; ++r)
                sum += f.g.Cells(c, r).toDouble();
            EXPECT_EQ(f.Footer(c), Two(sum)) << c;
        }
    }
}

// A hook set while a range stands, which writes a cell of A the first time it is asked: the split leaves A to be
// counted at its next read, and the hook writes while that count reads the column, which is then read again (the
// write once freed the value being read).
TEST(LoneRangeFooter, AHookThatWritesWhileTheFooterCountsAfterASplitLeavesTheFooterWhole)
{
    auto locale = DotDecimals();
    LoneRange f(TColumnCalcType::acSUM);
    f.g.MergeCells(kA, 2, 1, 3);
    f.ReadAll();
    ASSERT_EQ(f.Footer(kA), "18.00");
    bool armed = true;
    f.g.OnGetDisplText = [&](QObject*, int ACol, int, QString&) {
        if (armed && ACol == kA) {
            armed = false;
            f.g.SetCells(kA, 3, "40");
        }
    };
    f.g.SplitCells(kA, 2);
    f.ReadAll();
    EXPECT_FALSE(armed);
    EXPECT_EQ(f.Footer(kA), "65.00");   // 4 9 40 7 5
}
