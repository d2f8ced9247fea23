// Grouping at the cost of what it changes, on grids of 10,000, 100,000 and 1,000,000 records with a tenth of the
// rows hidden: Group on a column of 10 values, against SubGroup on a column whose value changes every fifth record of
// a group (about one sub-header for five records), the UnGroup that undoes both, and one FindFirst that searches
// the hidden rows too. The rows are hidden by a filter (every tenth) or by the program (HideSelectedRows, in
// blocks of five): a relayout hides each again in one pass, so both cost the same. Read "hidden" 0 (filter) and
// 1 (program) side by side.
#include "BenchMain.h"
#include "grid/core/GridFind.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/IntList.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Program hides the tenth of the rows in blocks of five; else a filter hides every tenth.
std::unique_ptr<TVxStringGrid> MakeGrid(int rows, bool Program)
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
    if (Program) {
        for (int r = 46; r <= rows; r += 50)
            for (int k = 0; k < 5 && r + k <= rows; ++k)
                grid->SetRowSelect(r + k, true);
        grid->HideSelectedRows();
        return grid;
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
        auto grid = MakeGrid(int(state.range(0)), state.range(1) != 0);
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
    const bool unGroup = state.range(2) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGrid(int(state.range(0)), state.range(1) != 0);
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

void BM_FindIncludingHidden(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGrid(int(state.range(0)), state.range(1) != 0);
        state.ResumeTiming();
        const TPoint p = grid->FindFirst(QStringLiteral("nowhere"), {TFindParameters::fnDirectionLeftRight,
                                                                    TFindParameters::fnIncludeHiddenRows});
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

void RowsAndHidden(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "hidden"})
        ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void RowsHiddenAndStep(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "hidden", "ungroup"})
        ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}, {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

BENCHMARK(BM_Group)->Apply(RowsAndHidden);
BENCHMARK(BM_SubGroupStep)->Apply(RowsHiddenAndStep);
BENCHMARK(BM_FindIncludingHidden)->Apply(RowsAndHidden);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
