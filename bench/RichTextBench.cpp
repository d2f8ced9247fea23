// The rich-text writer on documents of very many fonts and colours, each run its own, and the rich edit loading
// documents of many runs: their time should grow in proportion to the runs (compare the time per run across
// sizes; the fitted complexity says the same).
#include "BenchMain.h"
#include "grid/model/RichText.h"
#include "platform/RichEdit.h"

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

// A pasted text of alternating plain and bold words, as the rich edit gets it from F2 on a rich cell.
QString AlternatingRuns(int64_t Runs)
{
    TRichDocument doc;
    TRichFormat plain;
    TRichFormat bold;
    bold.Bold = true;
    for (int64_t i = 0; i < Runs; ++i)
        doc.Append(u"word ", i % 2 ? bold : plain);
    return WriteRichText(doc);
}

void BM_RichEditLoad(benchmark::State& state)
{
    const QString rtf = AlternatingRuns(state.range(0));
    TRichEdit edit;
    for (auto _ : state)
        edit.LoadFromRtf(rtf);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichEditLoad)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oAuto);

// The widget-free reader on the same texts, the floor of the load.
void BM_RichTextRead(benchmark::State& state)
{
    const QString rtf = AlternatingRuns(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRichText(rtf));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichTextRead)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oAuto);

} // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
