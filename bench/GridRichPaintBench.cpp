// Repainting a grid whose view holds 400, 1,000 and 2,000 small rich-text cells, against the same cells as plain
// text: the layouts kept from the paint before serve every cell in view. And large rich cells as a word processor
// pastes them (font, colour and style tables around a line): 1,200 and 2,000 cells of 10,000 characters and 200 of
// 100,000, their first paint against the repaint, with the memory resident after it; and a repaint of the data
// cells alone (what a selection or the program's writes repaint) of 1,200 such cells, against the same words as
// plain text, back to back. Read "ratio".
#include "BackToBack.h"
#include "BenchMain.h"
#include "FairTable.h"
#include "grid/core/VxStringGrid.h"

#include <QCoreApplication>
#include <QImage>
#include <map>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCols = 40;
constexpr int kSmallWidth = 48;
constexpr int kSmallHeight = 18;
// Cells whose pictures on the screen, 1,200 of them, weigh more than the bound of the layouts kept out of view.
constexpr int kLargeWidth = 160;
constexpr int kLargeHeight = 90;

// Cells small cells in view, kCols a row, each holding Text(k), written into the grid once it shows: nothing
// has painted them yet.
template <typename TText>
void ShowCells(TVxStringGrid& Grid, int Cells, TText Text, int Width = kSmallWidth, int Height = kSmallHeight)
{
    const int rows = (Cells + kCols - 1) / kCols;
    Grid.SetColCount(kCols + 1);
    Grid.SetRowCount(rows + 1);
    Grid.SetDefaultColWidth(Width);
    Grid.SetDefaultRowHeight(Height);
    Grid.resize(Width * (kCols + 1) + 40, Height * (rows + 1) + 40);
    ShowFocused(Grid);
    for (int k = 0; k < Cells; ++k)
        Grid.SetCells(1 + k % kCols, 1 + k / kCols, Text(k));
}

void BM_RepaintSmallCells(benchmark::State& state)
{
    const int cells = int(state.range(0));
    const bool rich = state.range(1) != 0;
    TVxStringGrid grid;
    ShowCells(grid, cells, [rich](int k) {
        const QString text = QStringLiteral("w%1").arg(k);
        return rich ? QStringLiteral(R"({\rtf1\ansi \b %1\b0  x\par})").arg(text) : text;
    });
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);   // the first paint lays the rich cells out
    for (auto _ : state) {
        grid.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["cells"] = cells;
}

// A cell as a word processor writes one line: tables of fonts, colours and styles, then the text.
QString PastedRtf(int Cell, int Characters)
{
    QString rtf = QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl)");
    for (int f = 0; rtf.size() < Characters / 2; ++f)
        rtf += QStringLiteral(R"({\f%1\fswiss\fcharset0 Font Family %1;})").arg(f);
    rtf += QStringLiteral(R"(}{\colortbl;)");
    for (int c = 0; rtf.size() < Characters * 3 / 4; ++c)
        rtf += QStringLiteral(R"(\red%1\green%2\blue%3;)").arg(c % 256).arg((c * 7) % 256).arg((c * 13) % 256);
    rtf += QStringLiteral(R"(}{\stylesheet)");
    for (int s = 0; rtf.size() < Characters - 40; ++s)
        rtf += QStringLiteral(R"({\s%1\f0\fs20 Style %1;})").arg(s);
    return rtf + QStringLiteral(R"(}\f0\fs20 \b cell %1\b0  text\par})").arg(Cell);
}

// Step 0 the first paint of the cells, step 1 a repaint.
void BM_PaintLargeRichCells(benchmark::State& state)
{
    const int cells = int(state.range(0)), characters = int(state.range(1));
    const bool repaint = state.range(2) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TVxStringGrid grid;
        ShowCells(grid, cells, [characters](int k) { return PastedRtf(k, characters); });
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        if (repaint)
            grid.viewport()->render(&image);
        state.ResumeTiming();
        grid.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
        state.PauseTiming();
        state.counters["resident_MB"] = ResidentMB();
        state.ResumeTiming();
    }
}

// The data cells without the fixed row and column repainted, after the cells were written into the shown grid and
// painted by the repaints of themselves alone, as a program's writes paint them; the cells in view weigh more than
// the bound of those kept out of view.
// Made once per kind, let go of while the application stands.
std::map<bool, std::unique_ptr<TVxStringGrid>> gPartialGrids;

void Release() { gPartialGrids.clear(); }

void BM_PartialRepaintLargeCells(benchmark::State& state)
{
    const int cells = int(state.range(0)), characters = int(state.range(1));
    const auto grid = [&](bool Rich) -> TVxStringGrid& {
        auto& g = gPartialGrids[Rich];
        if (!g) {
            g = std::make_unique<TVxStringGrid>();
            ShowCells(
                *g, cells,
                [characters, Rich](int k) {
                    return Rich ? PastedRtf(k, characters) : QStringLiteral("cell %1 text").arg(k);
                },
                kLargeWidth, kLargeHeight);
            QCoreApplication::processEvents();
        }
        return *g;
    };
    const auto repaint = [&](bool Rich) {
        return Timed([&grid, Rich] {
            TVxStringGrid& g = grid(Rich);
            g.viewport()->repaint(g.CellRect(1, 1).toQRect().united(g.CellRect(g.ColCount() - 1, g.RowCount() - 1).toQRect()));
        });
    };
    BackToBack(state, "rich", "plain", cells * 1000 + characters, [&] { grid(true); }, repaint(true),
               [&] { grid(false); }, repaint(false));
    state.counters["cells"] = cells;
}

} // namespace

BENCHMARK(BM_PartialRepaintLargeCells)->Args({1200, 10'000})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLargeRichCells)
    ->Args({1200, 10'000, 0})->Args({1200, 10'000, 1})
    ->Args({2000, 10'000, 0})->Args({2000, 10'000, 1})
    ->Args({200, 100'000, 0})->Args({200, 100'000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RepaintSmallCells)->ArgsProduct({{400, 1000, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, Release);
}
