// A process's first CSV load of a 20-line file, the delimiter guessed against the delimiter given: each load runs in
// a process of its own (CsvFirstLoadProbe), where nothing was guessed before, so what the guess gathers once per
// process is in its time.
#include "BenchMain.h"
#include "BackToBack.h"
#include "ProbeSeconds.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

// Twenty lines whose values take the common shapes alone (ISO dates, "7,50 €"), or ask every locale's: a date with
// a month's name and a number grouped with a narrow blank before a currency the common shapes do not hold.
void FirstLoad(benchmark::State& state, const QString& Line)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    f.write("Name;Menge;Preis;Datum\r\n");
    for (int i = 1; i < 20; ++i)
        f.write(Line.arg(i).arg(i * 3).arg(i * 7).arg(i, 2, 10, QLatin1Char('0')).toUtf8() + "\r\n");
    f.close();
    BackToBack(
        state, "guess", "given", -1, [] {}, [&] { return ProbeSeconds("CsvFirstLoadProbe", {"guess", path}); }, [] {},
        [&] { return ProbeSeconds("CsvFirstLoadProbe", {"given", path}); });
}

void BM_FirstCsvLoadOfTwentyLines(benchmark::State& state)
{
    FirstLoad(state, QStringLiteral("Artikel %1;%2;%3,50 €;2024-03-%4"));
}
BENCHMARK(BM_FirstCsvLoadOfTwentyLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

void BM_FirstCsvLoadOfTwentyLocaleLines(benchmark::State& state)
{
    FirstLoad(state, QStringLiteral("Artikel %1;%2;1\u202F%3,50 Kč;%4. März 2024"));
}
BENCHMARK(BM_FirstCsvLoadOfTwentyLocaleLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
