// Ten cells written into one sheet of a workbook beside a sheet of 50,000 rows: the other sheet holds no formula
// (passed over by a scan of its bytes), or a formula that reads the written sheet (read whole, its result taken
// out). The counter gives the workbook's bytes.
#include "BenchMain.h"
#include "BackToBack.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/ZipArchive.h"
#include <QLocale>

namespace {

QByteArray BookBesideFiftyThousandRows(bool Formulas)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    TTextTable big;
    for (int r = 1; r <= 50000; ++r)
        big << QStringList{QStringLiteral("Artikel %1").arg(r), QString::number(r), QString::number(r * 2.5)};
    QByteArray book = NewXlsxWorkbook(QStringLiteral("Gross"), big, english);
    book = PutXlsxSheet(book, QStringLiteral("Klein"), {{QStringLiteral("a")}}, english);
    if (!Formulas)
        return book;
    // The writer keeps the formula's result, as spreadsheets do.
    const QString part = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray sheet = TZipReader(book).Read(part).value_or(QByteArray());
    sheet.replace("<c r=\"B1\"><v>1</v></c>", "<c r=\"B1\"><f>Klein!A1</f><v>1</v></c>");
    return ReplaceZipEntries(book, {{part, sheet}}, {}).value_or(QByteArray());
}

void BM_WriteBesideFiftyThousandRows(benchmark::State& state)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QByteArray book = BookBesideFiftyThousandRows(state.range(0) != 0);
    const TTextTable cells = {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(PutXlsxSheet(book, QStringLiteral("Klein"), cells, english));
    state.counters["book_bytes"] = double(book.size());
}
BENCHMARK(BM_WriteBesideFiftyThousandRows)->ArgName("formulas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The ten cells into the small sheet ("small") beside writing the 50,000 rows into the big one ("big") of the same
// book: "ratio" is the small write's time over the big one's, a twentieth at most.
void BM_TenCellsBesideWritingTheBigSheet(benchmark::State& state)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QByteArray book = BookBesideFiftyThousandRows(state.range(0) != 0);
    const TTextTable cells = {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}};
    TTextTable big;
    for (int r = 1; r <= 50000; ++r)
        big << QStringList{QStringLiteral("Posten %1").arg(r), QString::number(r * 3), QString::number(r * 0.5)};
    const auto write = [&](const QString& Sheet, const TTextTable& Cells) {
        return Timed([&] { benchmark::DoNotOptimize(PutXlsxSheet(book, Sheet, Cells, english)); });
    };
    BackToBack(state, "small", "big", state.range(0), [] {}, write(QStringLiteral("Klein"), cells), [] {},
               write(QStringLiteral("Gross"), big));
}
BENCHMARK(BM_TenCellsBesideWritingTheBigSheet)->ArgName("formulas")->Arg(0)->Arg(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
