// SaveToCSV of a table of 10 MB and 100 MB beside the peers a user would pick, in the same run on the same rows:
// Python's csv writer (its writerows timed inside the process, the rows read beforehand) and LibreOffice headless
// driven through its Python bridge (the grid's file loaded first, then its CSV save alone timed, in the grid's
// code page). Counters: the grid's seconds, each peer's, and the grid's time as a share of each.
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

// LibreOffice started on a pipe of its own, the file loaded, then only its store to CSV timed; the office is asked
// to end, and killed when it does not. Prints "load SECONDS save SECONDS".
const char* const kOfficeSaveScript = R"PY(
import os, subprocess, sys, tempfile, time, uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

def props(**values):
    out = []
    for name, value in values.items():
        p = PropertyValue()
        p.Name, p.Value = name, value
        out.append(p)
    return tuple(out)

source, target = (os.path.abspath(a) for a in sys.argv[1:3])
profile = tempfile.mkdtemp()
pipe = "vxbench%d" % os.getpid()
office = subprocess.Popen(["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
                           "--invisible", "--norestore", "--nologo",
                           "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(600):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except NoConnectException:
            time.sleep(0.1)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    # Comma, double quotes, Windows-1252: the grid's own file as the grid wrote it.
    csv = props(FilterName="Text - txt - csv (StarCalc)", FilterOptions="44,34,1,1")
    t = time.perf_counter()
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(source), "_blank", 0, props(Hidden=True) + csv)
    load = time.perf_counter() - t
    t = time.perf_counter()
    doc.storeToURL(uno.systemPathToFileUrl(target), csv)
    save = time.perf_counter() - t
    doc.close(True)
    print("load", load, "save", save)
    try:
        desktop.terminate()
    except Exception:
        pass   # the bridge goes as the office ends
finally:
    try:
        office.wait(60)
    except subprocess.TimeoutExpired:
        office.kill()
        office.wait()
)PY";

struct TOfficeSeconds {
    double load = -1, save = -1;
};

TOfficeSeconds LibreOfficeSeconds(const QString& From, const QString& To)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kOfficeSaveScript), From, To});
    if (!python.waitForFinished(1800000) || python.exitCode() != 0)
        return {};
    const QList<QByteArray> words = python.readAllStandardOutput().simplified().split(' ');
    if (words.size() != 4 || words[0] != "load" || words[2] != "save")
        return {};
    return {words[1].toDouble(), words[3].toDouble()};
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
    double grid = 0, python = 0;
    TOfficeSeconds office;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        g.SaveToCSV(path);
        grid = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(grid);
        python = PythonWriterSeconds(path, dir.filePath("python.csv"));
        if (state.range(1))
            office = LibreOfficeSeconds(path, dir.filePath("office.csv"));
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["grid_s"] = grid;
    state.counters["python_s"] = python;
    state.counters["grid_per_python"] = python > 0 ? grid / python : -1;
    state.counters["office_load_s"] = office.load;
    state.counters["office_save_s"] = office.save;
    state.counters["grid_per_office_save"] = office.save > 0 ? grid / office.save : -1;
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
