// Grouping at the cost of what it changes, on grids of 10,000, 100,000 and 1,000,000 records with every tenth row
// hidden: Group on a column of 10 values, against SubGroup on a column whose value changes every fifth record of a
// group (about one sub-header for five records), and the UnGroup that undoes both.
#include "BenchMain.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/IntList.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<TVxStringGrid> MakeGrid(int rows)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->BeginLoading();
    grid->SetColCount(5);
    grid->SetRowCount(rows + 1);
    grid->EndLoading();
    for (int r = 1; r <= rows; ++r) {
        grid->SetCells(1, r, QStringLiteral("k%1").arg(r));
        grid->SetCells(2, r, QStringLiteral("c%1").arg(r % 10));
        grid->SetCells(3, r, QStringLiteral("s%1").arg((r / 50) % 9));
        grid->SetCells(4, r, QString::number(r));
    }
    TIntList hidden(0, 0);
    for (int r = 10; r <= rows; r += 10)
        hidden.Add(r);
    grid->HideRowList(hidden);
    return grid;
}

void BM_Group(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGrid(int(state.range(0)));
        state.ResumeTiming();
        grid->Group(2);
        benchmark::DoNotOptimize(grid->RowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

// Step 0: SubGroup on the grouped grid; step 1: the UnGroup after it.
void BM_SubGroupStep(benchmark::State& state)
{
    const bool unGroup = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGrid(int(state.range(0)));
        grid->Group(2);
        if (unGroup)
            grid->SubGroup(2);   // the sub-grouped column, moved left by the grouped one
        state.ResumeTiming();
        if (unGroup)
            grid->UnGroup();
        else
            grid->SubGroup(2);
        benchmark::DoNotOptimize(grid->RowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

void Rows(benchmark::internal::Benchmark* b)
{
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

void RowsAndStep(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

BENCHMARK(BM_Group)->Apply(Rows);
BENCHMARK(BM_SubGroupStep)->Apply(RowsAndStep);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
