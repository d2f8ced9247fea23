// A process's first CSV load of a 20-line file, the delimiter guessed against the delimiter given: each load runs in
// a process of its own (CsvFirstLoadProbe), where nothing was guessed before, so what the guess gathers once per
// process is in its time.
#include "BenchMain.h"
#include "BackToBack.h"
#include "ProbeSeconds.h"
#include <QFile>
#include <QProcess>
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

// Twenty lines of small numbers ("1,3,7"), the guess in a fresh process beside Python's csv.Sniffer sniffing the
// same text in one of its own (its time inside the process, as the probe's is): "ratio" is the grid's time over
// Python's.
double PythonSnifferSeconds(const QString& Path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys, time\ntext = open(sys.argv[1], newline='').read()\n"
                                 "t = time.perf_counter()\ncsv.Sniffer().sniff(text)\n"
                                 "print('seconds %.9f' % (time.perf_counter() - t))\n"),
                  Path});
    if (!python.waitForFinished(60000))
        return -1;
    const QByteArray output = python.readAllStandardOutput();
    const qsizetype at = output.indexOf("seconds ");
    return at < 0 ? -1 : output.mid(at + 8).trimmed().toDouble();
}

void BM_FirstGuessBesidePythonSniffer(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (int i = 1; i <= 20; ++i)
        f.write(QByteArray::number(i) + "," + QByteArray::number(i * 3) + "," + QByteArray::number(i * 7) + "\r\n");
    f.close();
    BackToBack(
        state, "grid", "python", -2, [] {}, [&] { return ProbeSeconds("CsvFirstLoadProbe", {"guess", path}); }, [] {},
        [&] { return PythonSnifferSeconds(path); });
}
BENCHMARK(BM_FirstGuessBesidePythonSniffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
