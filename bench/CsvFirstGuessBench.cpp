// A process's first CSV load of a 20-line file, the delimiter guessed against the delimiter given: each load runs in
// a process of its own (CsvFirstLoadProbe), where nothing was guessed before, so what the guess gathers once per
// process is in its time.
#include "BenchMain.h"
#include "BackToBack.h"
#include "ProbeSeconds.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <utility>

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

// The line numbered N of a pattern whose %1 to %3 take N, thrice it and seven times it, each where it stands: a
// pattern may leave one out ("words"), where a chain of QString::arg warns of the argument it has no place for.
QString NumberedLine(const char* Pattern, int N)
{
    QString line = QString::fromUtf8(Pattern);
    const int values[] = {N, N * 3, N * 7};
    for (int i = 0; i < 3; ++i)
        line.replace(u'%' + QString::number(i + 1), QString::number(values[i]));
    return line;
}

// Line is the pattern of each line (NumberedLine).
void BM_FirstGuessBesidePythonSniffer(benchmark::State& state, const char* Line)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("twenty.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (int i = 1; i <= 20; ++i)
        f.write(NumberedLine(Line, i).toUtf8() + "\r\n");
    f.close();
    BackToBack(
        state, "grid", "python", -2, [] {}, [&] { return ProbeSeconds("CsvFirstLoadProbe", {"guess", path}); }, [] {},
        [&] { return PythonSnifferSeconds(path); });
}
// The numbers first; beside them the shapes other small files take: quoted texts holding the delimiter, tabs,
// decimal commas under ";", ISO dates and times, and quoted fields all through.
const bool kShapesRegistered = [] {
    const std::pair<const char*, const char*> shapes[] = {
        {"numbers", "%1,%2,%3"},
        {"quoted_texts", "\"M\u00fcller, Hans %1\";%2;\"Stra\u00dfe %3, 1\""},
        {"tabs", "Artikel %1\t%2\t%3,50"},
        {"decimal_commas", "%1;%2,5;%3,25"},
        {"dates_and_times", "2024-03-%1,10:%2,x%3"},
        {"all_quoted", "\"%1\",\"%2\",\"%3\""},
        {"plain_mixed_rows", "Artikel %1,%2,ja,%3.5,Lager %1"},
        {"floats", "%1.25,%2.125,-%3.5"},
        {"words", "Apfel %1,Birne,Kirsche %2,Pflaume"},
        {"locale_numbers", "%1;1.%2,50 \u20ac;-%3,25"},
    };
    for (const auto& [name, line] : shapes)
        benchmark::RegisterBenchmark((std::string("BM_FirstGuessBesidePythonSniffer/") + name).c_str(),
                                     BM_FirstGuessBesidePythonSniffer, line)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
