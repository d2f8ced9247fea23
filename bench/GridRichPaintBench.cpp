// Repainting a grid whose view holds 400, 1,000 and 2,000 small rich-text cells, against the same cells as plain
// text: the layouts kept from the paint before serve every cell in view.
#include "BenchMain.h"
#include "FairTable.h"
#include "grid/core/VxStringGrid.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCols = 40;
constexpr int kSmallWidth = 48;
constexpr int kSmallHeight = 18;

void BM_RepaintSmallCells(benchmark::State& state)
{
    const int cells = int(state.range(0));
    const bool rich = state.range(1) != 0;
    const int rows = (cells + kCols - 1) / kCols;
    TVxStringGrid grid;
    grid.SetColCount(kCols + 1);
    grid.SetRowCount(rows + 1);
    grid.SetDefaultColWidth(kSmallWidth);
    grid.SetDefaultRowHeight(kSmallHeight);
    grid.resize(kSmallWidth * (kCols + 1) + 40, kSmallHeight * (rows + 1) + 40);
    for (int k = 0; k < cells; ++k) {
        const int c = 1 + k % kCols, r = 1 + k / kCols;
        const QString text = QStringLiteral("w%1").arg(k);
        grid.SetCells(c, r, rich ? QStringLiteral(R"({\rtf1\ansi \b %1\b0  x\par})").arg(text) : text);
    }
    ShowFocused(grid);
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);   // the first paint lays the rich cells out
    for (auto _ : state) {
        grid.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["cells"] = cells;
}

} // namespace

BENCHMARK(BM_RepaintSmallCells)->ArgsProduct({{400, 1000, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
