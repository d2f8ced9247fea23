// The grid's readers on the hostile shapes of file that once ran them quadratic, at growing sizes: each should
// take time in proportion to the file (compare the time per byte across sizes).
#include "BenchMain.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/ZipArchive.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

void Write(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(Bytes);
}

QByteArray ManyAttributes(int64_t Count)
{
    QByteArray tag = "<r";
    for (int64_t i = 0; i < Count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"1\"";
    return tag + "/>";
}

// A quote left open on the first line: every later line belongs to one record.
void BM_CsvOpenQuote(benchmark::State& state)
{
    QByteArray text = "a,\"open\r\n";
    while (text.size() < state.range(0))
        text += "0123456789\r\n";
    QTemporaryDir dir;
    Write(dir.filePath("open.csv"), text);
    for (auto _ : state) {
        TVxStringGrid g;
        g.LoadFromCSV(dir.filePath("open.csv"));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CsvOpenQuote)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// One tag of very many attributes in the grid's XML: refused by the guard before the parser sees it.
void BM_GridXmlManyAttributes(benchmark::State& state)
{
    const QByteArray text = "<l>" + ManyAttributes(state.range(0)) + "</l>";
    QTemporaryDir dir;
    Write(dir.filePath("many.xml"), text);
    for (auto _ : state) {
        TVxStringGrid g;
        try {
            g.LoadFromXML(dir.filePath("many.xml"), false, false);
        } catch (const std::runtime_error&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_GridXmlManyAttributes)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The same tag in a workbook's sheet.
void BM_WorkbookManyAttributes(benchmark::State& state)
{
    const QByteArray book = *ReplaceZipEntries(NewXlsxWorkbook("S", {{"a"}}, QLocale::c()),
                                               {{"xl/worksheets/sheet1.xml",
                                                 "<worksheet><sheetData>" + ManyAttributes(state.range(0)) +
                                                     "</sheetData></worksheet>"}});
    for (auto _ : state) {
        try {
            TXlsxWorkbook(book).ReadSheet(0, QLocale::c());
        } catch (const std::runtime_error&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * book.size());
}
BENCHMARK(BM_WorkbookManyAttributes)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// A visual-properties file of many lines: read once for all its properties.
void BM_VisualPropsManyLines(benchmark::State& state)
{
    QTemporaryDir dir;
    TVxStringGrid source;
    source.SaveVisualProps(dir.filePath("props.txt"));
    QFile f(dir.filePath("props.txt"));
    f.open(QIODevice::Append);
    for (int64_t i = 0; i < state.range(0); ++i)
        f.write("Unknown" + QByteArray::number(i) + "=v\r\n");
    f.close();
    for (auto _ : state) {
        TVxStringGrid g;
        g.LoadVisualProps(dir.filePath("props.txt"));
    }
}
BENCHMARK(BM_VisualPropsManyLines)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
