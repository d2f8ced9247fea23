// The floating footer's cost per program write where the grid is not plain: grouped (1,000 groups, each with a
// header row the footer leaves out), sub-grouped under that, and under a filter that hides a tenth of the records,
// counted by the footer or not; and the write that follows a row moved in a grouped grid, where an extreme starts
// from the first row again. Each beside the same grid without a footer.
#include "RowsLanded.h"
#include "BackToBack.h"
#include "BenchMain.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/RowFilter.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

enum TSetting { sGrouped, sSubGrouped, sFilteredCounted, sFilteredLeftOut };

// Column 1 a thousand groups, 2 three sub-groups, 3 the value (2 .. 1001).
void FillGroupsAndValues(TVxStringGrid& grid, int rows)
{
    grid.SetColCount(4);
    grid.SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        grid.SetCells(1, r, QStringLiteral("g%1").arg(r % 1000, 4, 10, QLatin1Char('0')));
        grid.SetCells(2, r, QStringLiteral("s%1").arg(r % 3));
        grid.SetCells(3, r, QString::number(r % 1000 + 2));
    }
}

// Columns: 1 the group, 2 the sub-group, 3 the value. Grouping takes column 1 away: the value stands in column 2.
std::unique_ptr<TVxStringGrid> MakeGrid(int rows, TSetting setting, TColumnCalcType kind)
{
    auto grid = std::make_unique<TVxStringGrid>();
    FillGroupsAndValues(*grid, rows);
    int valueCol = 3;
    if (kind != TColumnCalcType::acNONE) {
        grid->FloatingFooter().SetVisible(true);
        grid->FloatingFooter().SetCalculateHiddenRows(setting != sFilteredLeftOut);
    }
    if (setting == sGrouped || setting == sSubGrouped) {
        grid->Group(1);
        valueCol = 2;
        if (setting == sSubGrouped)
            grid->SubGroup(1);
    } else {
        // Every tenth record hidden: its group ends in 0.
        grid->Filter().GetColFilter(1)->Condition = QStringLiteral("!*0");
        grid->ApplyFilter();
    }
    if (kind != TColumnCalcType::acNONE)
        grid->SetColumnCalc(valueCol, kind);
    QCoreApplication::processEvents();
    return grid;
}

int ValueCol(TSetting setting) { return setting == sGrouped || setting == sSubGrouped ? 2 : 3; }

// Arg 0: rows; 1: the setting; 2: the footer's kind (acNONE: no footer).
void BM_ProgramWrite(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto setting = TSetting(state.range(1));
    auto grid = MakeGrid(rows, setting, TColumnCalcType(state.range(2)));
    const int col = ValueCol(setting);
    int k = 0;
    for (auto _ : state) {
        const int r = grid->RowCount() / 2 + k % 100;
        if (grid->IsNode(r) || grid->IsSummary(r)) {
            ++k;
            continue;
        }
        grid->SetCells(col, r, QString::number(500 + ++k % 7));   // neither extreme of 2 .. 1001
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(grid->Cells(col, grid->RowCount() - 1));
}

// A record moved by one inside its group, then a write: the footer keeps what it read over the move.
void BM_MoveThenWrite(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows, sGrouped, TColumnCalcType(state.range(2)));
    int k = 0;
    for (auto _ : state) {
        const int r = grid->RowCount() / 2 + k % 100;
        if (grid->IsNode(r) || grid->IsNode(r + 1) || grid->IsSummary(r) || grid->IsSummary(r + 1)) {
            ++k;
            continue;
        }
        CheckedMoveRow(*grid, r, r + 1);
        grid->SetCells(2, r, QString::number(500 + ++k % 7));
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(grid->Cells(2, grid->RowCount() - 1));
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const TSetting setting : {sGrouped, sSubGrouped, sFilteredCounted, sFilteredLeftOut})
            for (const TColumnCalcType kind :
                 {TColumnCalcType::acNONE, TColumnCalcType::acSUM, TColumnCalcType::acMIN, TColumnCalcType::acDISTINCT,
                  TColumnCalcType::acSTDDEV})
                b->Args({rows, int(setting), int(kind)});
    b->ArgNames({"rows", "setting", "kind"})->Unit(benchmark::kMicrosecond);
}

void MoveCases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const TColumnCalcType kind : {TColumnCalcType::acNONE, TColumnCalcType::acSUM, TColumnCalcType::acMIN})
            b->Args({rows, int(sGrouped), int(kind)});
    b->ArgNames({"rows", "setting", "kind"})->Unit(benchmark::kMicrosecond);
}

// Beside the same grid without a footer in one process, back to back (BackToBack.h): every kind, in a plain grid,
// grouped, sub-grouped with a sum row under each sub-group, and filtered with the hidden rows counted or not.
enum TNeighbour { nPlain, nGrouped, nSubGroupSums, nFilteredCounted, nFilteredLeftOut };
// What a step does: writes each followed by a turn of the event loop; the same, each followed by a read of the
// footer cell; a burst of writes and then one paint.
enum TStepKind { stWrite, stWriteRead, stBurstPaint };

std::unique_ptr<TVxStringGrid> MakeNeighbour(int rows, TNeighbour setting, TColumnCalcType kind)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->resize(800, 600);
    FillGroupsAndValues(*grid, rows);
    const bool footer = kind != TColumnCalcType::acNONE;
    if (footer) {
        grid->FloatingFooter().SetVisible(true);
        grid->FloatingFooter().SetCalculateHiddenRows(setting != nFilteredLeftOut);
        grid->FloatingFooter().OnCalcFooter = [](QObject*, int, int, QString& Value) { Value = QStringLiteral("c"); };
    }
    int valueCol = 3;
    if (setting == nGrouped || setting == nSubGroupSums) {
        grid->Group(1);
        valueCol = 2;
        if (setting == nSubGroupSums) {
            grid->SubGroup(1);
            grid->GroupSum(valueCol);
        }
    } else if (setting != nPlain) {
        grid->Filter().GetColFilter(1)->Condition = QStringLiteral("!*0");
        grid->ApplyFilter();
    }
    if (footer)
        grid->SetColumnCalc(valueCol, kind);
    QCoreApplication::processEvents();
    return grid;
}

int NeighbourCol(TNeighbour setting) { return setting == nGrouped || setting == nSubGroupSums ? 2 : 3; }

// Writes into plain rows near the middle, neither extreme of the column's 2 .. 1001.
double NeighbourStep(TVxStringGrid& grid, int col, TStepKind step, int& k)
{
    const int writes = step == stBurstPaint ? 1000 : 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < writes; ++i) {
        int r = grid.RowCount() / 2 + k % 100;
        while (grid.IsNode(r) || grid.IsSummary(r))
            ++r;
        grid.SetCells(col, r, QString::number(500 + ++k % 7));
        if (step != stBurstPaint)
            QCoreApplication::processEvents();
        if (step == stWriteRead)
            benchmark::DoNotOptimize(grid.Cells(col, grid.RowCount() - 1));
    }
    if (step == stBurstPaint) {
        QCoreApplication::processEvents();
        QImage image(grid.size(), QImage::Format_RGB32);
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    return double(t.nsecsElapsed()) / 1e9;
}

// The grid without a footer and the one with, kept while the cases of one size and setting run; let go before
// the application.
std::unique_ptr<TVxStringGrid> gNone, gFooter;
std::int64_t noneKey = -1;

// Arg 0: rows; 1: the setting; 2: the footer's kind; 3: the step. Time and ratio are per step (200 or 1,000
// writes), footer / no footer.
void BM_FooterBesideNone(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto setting = TNeighbour(state.range(1));
    const auto kind = TColumnCalcType(state.range(2));
    const auto step = TStepKind(state.range(3));
    const std::int64_t key = rows * 10 + int(setting);
    if (noneKey != key) {
        gNone.reset();
        gNone = MakeNeighbour(rows, setting, TColumnCalcType::acNONE);
        noneKey = key;
    }
    static std::int64_t footerKey = -1;
    if (const std::int64_t k = key * 16 + int(kind); footerKey != k) {
        gFooter.reset();
        gFooter = MakeNeighbour(rows, setting, kind);
        footerKey = k;
    }
    const int col = NeighbourCol(setting);
    int ka = 0, kb = 0;
    BackToBack(
        state, "footer", "none", key, [] {}, [&] { return NeighbourStep(*gFooter, col, step, ka); }, [] {},
        [&] { return NeighbourStep(*gNone, col, step, kb); });
    state.counters["load1"] = [] {
        double l[1] = {0};
        return getloadavg(l, 1) == 1 ? l[0] : -1;
    }();
}

void NeighbourCases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const TNeighbour setting : {nPlain, nGrouped, nSubGroupSums, nFilteredCounted, nFilteredLeftOut})
            for (const TColumnCalcType kind :
                 {TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN, TColumnCalcType::acMAX,
                  TColumnCalcType::acCOUNT, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV,
                  TColumnCalcType::acCUSTOM})
                for (const TStepKind step : {stWrite, stWriteRead, stBurstPaint})
                    b->Args({rows, int(setting), int(kind), int(step)});
    b->ArgNames({"rows", "setting", "kind", "step"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->Iterations(1)
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_ProgramWrite)->Apply(Cases);
BENCHMARK(BM_FooterBesideNone)->Apply(NeighbourCases);
BENCHMARK(BM_MoveThenWrite)->Apply(MoveCases);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, [] {
        gFooter.reset();
        gNone.reset();
    });
}
