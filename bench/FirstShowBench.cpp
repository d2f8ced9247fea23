// The first show of a filled table, as a user meets it: the grid and a table view over QStandardItemModel (the
// same 10 columns, see SideBySide.h), each in a process of its own (FirstShowProbe), back to back. A probe fills
// its table untimed and reports the time to its first painted viewport: cold, from the widget's construction in a
// process where nothing of either side ran before; warm, from show() after a small table of the same side was
// shown. Each at 800x600 and at the desktop size 1920x1080 (the second argument, the width).
// The floor (warm): an empty scroll area of the same size and bar against the same Qt side; its ratio is the least
// any widget reaches on this machine, for the new window's backing store and the bar cost all alike. The loaded
// floor is that scroll area in a process that holds the grid's filled table: the least the grid itself can reach,
// as the same first pages and bar cost more in a process of a large heap.
#include "BenchMain.h"
#include "BackToBack.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Seconds the probe reports; negative when it reports none.
double FirstShowSeconds(const char* side, std::int64_t rows, const char* mode, std::int64_t width)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FirstShowProbe"),
                  {QLatin1String(side), QString::number(rows), QLatin1String(mode), QString::number(width)});
    double seconds = -1;
    QByteArray output;
    while (seconds < 0 && process.waitForReadyRead(120000)) {
        output += process.readAllStandardOutput();
        const qsizetype at = output.indexOf("first show ");
        const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
        if (end > at)
            seconds = output.mid(at + 11, end - at - 11).toDouble() / 1e9;
    }
    if (!process.waitForFinished(120000))
        process.kill();
    return seconds;
}

void FirstShow(benchmark::State& state, const char* mode)
{
    const std::int64_t rows = state.range(0), width = state.range(1);
    BackToBack(
        state, "grid", "qt", rows * 2 + (width > 800), [] {},
        [rows, mode, width] { return FirstShowSeconds("grid", rows, mode, width); }, [] {},
        [rows, mode, width] { return FirstShowSeconds("qt", rows, mode, width); });
}

void BM_FirstShowCold(benchmark::State& state) { FirstShow(state, "cold"); }
void BM_FirstShowWarm(benchmark::State& state) { FirstShow(state, "warm"); }

void WarmFloor(benchmark::State& state, const char* floor)
{
    const std::int64_t rows = state.range(0), width = state.range(1);
    BackToBack(
        state, floor, "qt", rows * 2 + (width > 800), [] {},
        [rows, width, floor] { return FirstShowSeconds(floor, rows, "warm", width); }, [] {},
        [rows, width] { return FirstShowSeconds("qt", rows, "warm", width); });
}

void BM_FirstShowWarmFloor(benchmark::State& state) { WarmFloor(state, "floor"); }
void BM_FirstShowWarmLoadedFloor(benchmark::State& state) { WarmFloor(state, "loaded"); }

// Rows by window width, 800 (800x600) and 1920 (1920x1080).
void SmallerTables(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{10000, 100000}, {800, 1920}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
}

void MillionRows(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{1000000}, {800, 1920}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4);
}

} // namespace

BENCHMARK(BM_FirstShowCold)->Apply(SmallerTables);
BENCHMARK(BM_FirstShowCold)->Apply(MillionRows);
BENCHMARK(BM_FirstShowWarm)->Apply(SmallerTables);
BENCHMARK(BM_FirstShowWarm)->Apply(MillionRows);
BENCHMARK(BM_FirstShowWarmFloor)->Apply(SmallerTables);
BENCHMARK(BM_FirstShowWarmFloor)->Apply(MillionRows);
BENCHMARK(BM_FirstShowWarmLoadedFloor)->Apply(SmallerTables);
BENCHMARK(BM_FirstShowWarmLoadedFloor)->Apply(MillionRows);

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
