// SaveToCSV of a table of 10 MB and 100 MB beside the peers a user would pick, in the same run on the same rows:
// Python's csv writer (its writerows timed inside the process, the rows read beforehand) and LibreOffice headless
// (the whole conversion of the grid's file to CSV: start, load and save; its save alone is a part of that).
// Counters: the grid's seconds, each peer's, and the grid's time as a share of each.
#include "BenchMain.h"
#include "grid/core/VxStringGrid.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCols = 10;

// Numbers, words, dates, texts with the delimiter or a quote now and then: the cells of a list people keep.
QString Cell(int c, int r)
{
    switch (c) {
    case 0: return QString::number(r);
    case 1: return QStringLiteral("Kunde %1").arg(r % 977);
    case 2: return QString::number((r * 7919) % 100000 / 100.0, 'f', 2);
    case 3:
        return QStringLiteral("2024-%1-%2")
            .arg(1 + r % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    case 4: return r % 10 == 0 ? QStringLiteral("M\u00fcller, Hans") : QStringLiteral("Meier");
    case 5: return r % 50 == 0 ? QStringLiteral("sagt \"ja\"") : QStringLiteral("offen");
    default: return QStringLiteral("Stra\u00dfe %1 Lager %2").arg(r % 300).arg(c);
    }
}

double PythonWriterSeconds(const QString& From, const QString& To)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys, time\n"
                                 "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='cp1252')))\n"
                                 "t = time.perf_counter()\n"
                                 "with open(sys.argv[2], 'w', newline='', encoding='cp1252') as h:\n"
                                 "    csv.writer(h).writerows(rows)\n"
                                 "print('seconds', time.perf_counter() - t)\n"),
                  From, To});
    if (!python.waitForFinished(600000))
        return -1;
    const QByteArray output = python.readAllStandardOutput();
    const qsizetype at = output.indexOf("seconds ");
    return at < 0 ? -1 : output.mid(at + 8).trimmed().toDouble();
}

double LibreOfficeSeconds(const QString& From, const QString& Folder)
{
    QProcess office;
    QElapsedTimer clock;
    clock.start();
    office.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                             QStringLiteral("--outdir"), Folder, From});
    if (!office.waitForFinished(1800000) || office.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

void BM_SaveToCsvBesidePeers(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVxStringGrid g;
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(kCols);
    g.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            g.SetCells(c, r, Cell(c, r));
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.csv");
    double grid = 0, python = 0, office = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        g.SaveToCSV(path);
        grid = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(grid);
        python = PythonWriterSeconds(path, dir.filePath("python.csv"));
        QTemporaryDir out;
        office = state.range(1) ? LibreOfficeSeconds(path, out.path()) : -1;
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["grid_s"] = grid;
    state.counters["python_s"] = python;
    state.counters["grid_per_python"] = python > 0 ? grid / python : -1;
    state.counters["office_s"] = office;
    state.counters["grid_per_office"] = office > 0 ? grid / office : -1;
}
// About 10 MB and 100 MB.
BENCHMARK(BM_SaveToCsvBesidePeers)
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
