// Rows marked all over a large grid (5 columns, every cell filled, a disjunct row selection), each call taking
// many rows at once: hide every tenth row marked, remove every row but every other one marked, and remove the
// second of every pair of equal texts.
#include "BenchMain.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCols = 5;

// Column 1 holds each text twice, on neighbouring rows.
std::unique_ptr<TVxStringGrid> MakeGrid(int rows, int MarkEvery)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->SetColCount(kCols);
    grid->SetRowCount(rows);
    grid->MouseActions().SetDisjunctRowSelect(true);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kCols; ++c)
            grid->SetCells(c, r, QString::number(c == 1 ? r / 2 : r));
        if (MarkEvery > 0 && r > 0 && r % MarkEvery == 0)
            grid->SetRowSelect(r, true);
    }
    return grid;
}

template <typename Step>
void MarkedRows(benchmark::State& state, int MarkEvery, Step step)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGrid(rows, MarkEvery);
        state.ResumeTiming();
        step(*grid);
        benchmark::DoNotOptimize(grid->RowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

void BM_HideSelectedRows(benchmark::State& state)
{
    MarkedRows(state, 10, [](TVxStringGrid& g) { g.HideSelectedRows(); });
}

void BM_RemoveUnSelectedRows(benchmark::State& state)
{
    MarkedRows(state, 2, [](TVxStringGrid& g) { g.RemoveUnSelectedRows(); });
}

void BM_RemoveDuplicates(benchmark::State& state)
{
    MarkedRows(state, 0, [](TVxStringGrid& g) { g.RemoveDuplicates(1, true); });
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_HideSelectedRows)->Apply(Sizes);
BENCHMARK(BM_RemoveUnSelectedRows)->Apply(Sizes);
BENCHMARK(BM_RemoveDuplicates)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
