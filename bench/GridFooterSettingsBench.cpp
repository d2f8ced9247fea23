// The floating footer's cost per program write where the grid is not plain: grouped (1,000 groups, each with a
// header row the footer leaves out), sub-grouped under that, and under a filter that hides a tenth of the records,
// counted by the footer or not; and the write that follows a row moved in a grouped grid, where an extreme starts
// from the first row again. Each beside the same grid without a footer.
#include "BenchMain.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/RowFilter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

enum TSetting { sGrouped, sSubGrouped, sFilteredCounted, sFilteredLeftOut };

// Columns: 1 the group, 2 the sub-group, 3 the value. Grouping takes column 1 away: the value stands in column 2.
std::unique_ptr<TVxStringGrid> MakeGrid(int rows, TSetting setting, TColumnCalcType kind)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->SetColCount(4);
    grid->SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        grid->SetCells(1, r, QStringLiteral("g%1").arg(r % 1000, 4, 10, QLatin1Char('0')));
        grid->SetCells(2, r, QStringLiteral("s%1").arg(r % 3));
        grid->SetCells(3, r, QString::number(r % 1000 + 2));
    }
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
        grid->MoveRow(r, r + 1);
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

} // namespace

BENCHMARK(BM_ProgramWrite)->Apply(Cases);
BENCHMARK(BM_MoveThenWrite)->Apply(MoveCases);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
