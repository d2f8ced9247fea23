// The rich-text writer on documents of very many fonts and colours, each run its own: its time should grow in
// proportion to the runs (compare the time per run across sizes).
#include "BenchMain.h"
#include "grid/model/RichText.h"

#include <benchmark/benchmark.h>

namespace {

TRichDocument ManyFormats(int64_t Runs, bool Fonts)
{
    TRichDocument doc;
    for (int64_t i = 0; i < Runs; ++i) {
        TRichFormat f;
        if (Fonts)
            f.FontName = QStringLiteral("Font %1").arg(i);
        else
            f.Color = TColor(i);
        doc.Append(u"x", f);
    }
    return doc;
}

void WriteMany(benchmark::State& state, bool Fonts)
{
    const TRichDocument doc = ManyFormats(state.range(0), Fonts);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRichText(doc));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RichTextWriteFonts(benchmark::State& state) { WriteMany(state, true); }
void BM_RichTextWriteColors(benchmark::State& state) { WriteMany(state, false); }
BENCHMARK(BM_RichTextWriteFonts)->Arg(1 << 12)->Arg(1 << 14)->Arg(1 << 16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextWriteColors)->Arg(1 << 12)->Arg(1 << 14)->Arg(1 << 16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunCoreBenchmarks(argc, argv); }
