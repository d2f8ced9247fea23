// A cell of a calculated column changed on large grids (3 columns, every cell a number), with and without the
// floating footer showing each kind it keeps (sum, average, minimum, maximum, distinct values, standard deviation):
// the footer should cost the change, not the column. Each write is followed by a turn of the event loop, as a
// program's timer writes or the editor writes a key typed: a footer that follows later pays there.
#include "BenchMain.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCols = 3;

// Arg 0: rows; arg 1: the footer's kind (acNONE for no footer).
std::unique_ptr<TVxStringGrid> MakeGrid(int rows, TColumnCalcType kind)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->SetColCount(kCols);
    grid->SetRowCount(rows);
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < kCols; ++c)
            grid->SetCells(c, r, QString::number(r % 1000 + 2));
    if (kind != TColumnCalcType::acNONE) {
        grid->FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
        grid->FloatingFooter().SetVisible(true);
        grid->SetColumnCalc(2, kind);
    }
    return grid;
}

void BM_CellOfACalculatedColumnChanged(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows, TColumnCalcType(state.range(1)));
    int k = 0;
    for (auto _ : state) {
        // A value between the extremes, in a row of the middle: a minimum or maximum need not be read again.
        const int r = rows / 2 + 10 + k % 100;   // values 12 .. 111: neither extreme of 2 .. 1001
        grid->SetCells(2, r, QString::number(500 + ++k % 7));
        QCoreApplication::processEvents();   // the event loop turns between two writes, as between two keys
    }
    benchmark::DoNotOptimize(grid->Cells(2, grid->RowCount() - 1));
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const TColumnCalcType kind :
             {TColumnCalcType::acNONE, TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN,
              TColumnCalcType::acMAX, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV})
            b->Args({rows, int(kind)});
    b->ArgNames({"rows", "kind"})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_CellOfACalculatedColumnChanged)->Apply(Cases);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
