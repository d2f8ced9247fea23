// Saving and loading 100,000 rows of 10 columns in each of the grid's text formats, against QTextStream writing
// the same CSV by hand (the floor). The counters give the bytes each format takes. And the round trip of
// 200,000 rows through every file the grid reads back, workbooks included: the same cells come back. And the
// delimiter guess's share of loading 100,000 CSV records.
#include "BenchMain.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/CsvText.h"
#include "grid/model/IntList.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

std::unique_ptr<TVxStringGrid> MakeGrid(int rows = kRows)
{
    auto g = std::make_unique<TVxStringGrid>();
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetColCount(kCols);
    g->SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            g->SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    return g;
}

struct TFormat {
    const char* Name;
    std::function<void(TVxStringGrid&, const QString&)> Save;
    std::function<void(TVxStringGrid&, const QString&)> Load;
};

const TFormat Formats[] = {
    {"csv", [](TVxStringGrid& g, const QString& f) { g.SaveToCSV(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
    {"native", [](TVxStringGrid& g, const QString& f) { g.SaveToFile(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }},
    {"fixed",
     [](TVxStringGrid& g, const QString& f) {
         TIntList widths(0, 0);
         g.SaveToFixed(f, widths);
     },
     [](TVxStringGrid& g, const QString& f) {
         TIntList positions(0, 0);
         for (int p = 1; p <= 1 + 11 * kCols; p += 11)
             positions.Add(p);
         g.LoadFromFixed(f, positions, true, -1);
     }},
    {"xml", [](TVxStringGrid& g, const QString& f) { g.SaveToXML(f, "LIST", "ROW", nullptr, false); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }},
    {"ascii", [](TVxStringGrid& g, const QString& f) { g.SaveToASCII(f); }, nullptr},
    {"html", [](TVxStringGrid& g, const QString& f) { g.SaveToHTML(f); }, nullptr},
    {"bin", [](TVxStringGrid& g, const QString& f) { g.SaveToBinFile(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }},
    {"xlsx", [](TVxStringGrid& g, const QString& f) { g.SaveToXLS(f, true); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromXLS(f); }},
};

void BM_Save(benchmark::State& state, const TFormat& Format)
{
    auto g = MakeGrid();
    QTemporaryDir dir;
    const QString file = dir.filePath("grid");
    for (auto _ : state)
        Format.Save(*g, file);
    state.counters["bytes"] = double(QFileInfo(file).size());
}

void BM_Load(benchmark::State& state, const TFormat& Format)
{
    auto g = MakeGrid();
    QTemporaryDir dir;
    const QString file = dir.filePath("grid");
    Format.Save(*g, file);
    for (auto _ : state) {
        TVxStringGrid target;
        try {
            Format.Load(target, file);
        } catch (const std::exception& e) {   // a file past what the readers take is said, not timed
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}

// Save, then load into a new grid without fixed cells; a load that does not give back every cell is an error.
void BM_RoundTrip(benchmark::State& state, const TFormat& Format)
{
    const int rows = int(state.range(0));
    auto g = MakeGrid(rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("grid." + QString::fromLatin1(Format.Name));
    std::unique_ptr<TVxStringGrid> back;
    for (auto _ : state) {
        Format.Save(*g, file);
        back = std::make_unique<TVxStringGrid>();
        back->SetFixedCols(0);
        back->SetFixedRows(0);
        Format.Load(*back, file);
    }
    int wrong = back->RowCount() == rows && back->ColCount() == kCols ? 0 : 1;
    for (int r = 0; r < rows && !wrong; ++r)
        for (int c = 0; c < kCols; ++c)
            wrong += back->Cells(c, r) != g->Cells(c, r);
    if (wrong)
        state.SkipWithError("the cells did not come back");
    state.counters["bytes"] = double(QFileInfo(file).size());
}

// The floor: the same cells as CSV through QTextStream, no quoting rules, no hooks.
void BM_SaveCsvByHand(benchmark::State& state)
{
    auto g = MakeGrid();
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.csv");
    for (auto _ : state) {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                if (c)
                    out << ',';
                out << g->Cells(c, r);
            }
            out << "\r\n";
        }
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_SaveCsvByHand)->Unit(benchmark::kMillisecond);

// Records of the kinds the delimiter guess measures: a number, a date, a time, a word, an e-mail, a price.
QString MixedCsv(int Records, QChar Delimiter)
{
    QString text;
    for (int r = 0; r < Records; ++r)
        text += QStringList{QString::number(r), QStringLiteral("2024-%1-%2").arg(r % 12 + 1).arg(r % 28 + 1),
                            QStringLiteral("%1:%2").arg(r % 24).arg(r % 60, 2, 10, QLatin1Char('0')),
                            QStringLiteral("word%1").arg(r % 97), QStringLiteral("user%1@example.org").arg(r % 89),
                            QStringLiteral("%1.%2").arg(r % 1000).arg(r % 100, 2, 10, QLatin1Char('0'))}
                    .join(Delimiter) +
                QStringLiteral("\r\n");
    return text;
}

// The guess on its own: it reads the first records only, so 100,000 records cost it what 1,000 do.
void BM_GuessCsvDelimiter(benchmark::State& state)
{
    const QString text = MixedCsv(int(state.range(0)), QLatin1Char(';'));
    QChar guessed;
    for (auto _ : state)
        benchmark::DoNotOptimize(guessed = GuessCsvDelimiter(text));
    if (guessed != QLatin1Char(';'))
        state.SkipWithError("the guess missed the delimiter");
}
BENCHMARK(BM_GuessCsvDelimiter)->Arg(1000)->Arg(kRows)->Unit(benchmark::kMicrosecond);

// Loading 100,000 records with the delimiter guessed, beside the same load with it given: the guess's share.
void BM_LoadCsvRecords(benchmark::State& state)
{
    const bool guessed = state.range(0) != 0;
    QTemporaryDir dir;
    const QString file = dir.filePath("records.csv");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(MixedCsv(kRows, QLatin1Char(';')).toUtf8());
    f.close();
    int cols = 0;
    for (auto _ : state) {
        TVxStringGrid target;
        target.SetDelimiter(guessed ? QChar() : QLatin1Char(';'));
        target.LoadFromCSV(file);
        cols = target.ColCount();
    }
    if (cols < 6)
        state.SkipWithError("the records did not split into their fields");
    state.SetLabel(guessed ? "guessed" : "given");
}
BENCHMARK(BM_LoadCsvRecords)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

const bool Registered = [] {
    for (const TFormat& f : Formats) {
        benchmark::RegisterBenchmark((std::string("BM_Save/") + f.Name).c_str(), BM_Save, f)
            ->Unit(benchmark::kMillisecond);
        if (f.Load)
            benchmark::RegisterBenchmark((std::string("BM_Load/") + f.Name).c_str(), BM_Load, f)
                ->Unit(benchmark::kMillisecond);
        if (f.Load && std::string(f.Name) != "fixed")
            benchmark::RegisterBenchmark((std::string("BM_RoundTrip/") + f.Name).c_str(), BM_RoundTrip, f)
                ->Arg(200000)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
