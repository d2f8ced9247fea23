// A cell of a calculated column changed on large grids (3 columns, every cell a number), with and without the
// floating footer showing each kind it keeps (sum, average, minimum, maximum, distinct values, standard deviation):
// the footer should cost the change, not the column. Each write is followed by a turn of the event loop, as a
// program's timer writes or the editor writes a key typed: a footer that follows later pays there. And a value of
// nine digits typed by keys into a cell of the middle of a shown grid and committed by Enter, per kind; and a burst
// of 1,000 program writes followed by one turn of the event loop.
#include "BenchMain.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCols = 3;

// Arg 0: rows; arg 1: the footer's kind (acNONE for no footer).
std::unique_ptr<TVxStringGrid> MakeGrid(int rows, TColumnCalcType kind)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->SetColCount(kCols);
    grid->SetRowCount(rows);
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < kCols; ++c)
            grid->SetCells(c, r, QString::number(r % 1000 + 2));
    if (kind != TColumnCalcType::acNONE) {
        grid->FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
        grid->FloatingFooter().SetVisible(true);
        grid->SetColumnCalc(2, kind);
    }
    return grid;
}

void BM_CellOfACalculatedColumnChanged(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows, TColumnCalcType(state.range(1)));
    int k = 0;
    for (auto _ : state) {
        // A value between the extremes, in a row of the middle: a minimum or maximum need not be read again.
        const int r = rows / 2 + 10 + k % 100;   // values 12 .. 111: neither extreme of 2 .. 1001
        grid->SetCells(2, r, QString::number(500 + ++k % 7));
        QCoreApplication::processEvents();   // the event loop turns between two writes, as between two keys
    }
    benchmark::DoNotOptimize(grid->Cells(2, grid->RowCount() - 1));
}

// A program's burst of 1,000 writes into the calculated column, the event loop turning once after it: per write.
void BM_BurstOfProgramWrites(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows, TColumnCalcType(state.range(1)));
    int k = 0;
    for (auto _ : state) {
        for (int w = 0; w < 1000; ++w, ++k)
            grid->SetCells(2, rows / 2 + 10 + k % 100, QString::number(500 + k % 7));
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(grid->Cells(2, grid->RowCount() - 1));
}

// A key pressed and released where the focus is, as the keyboard sends it.
void PressKey(int Key, const QString& Text = {})
{
    QWidget* target = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text), release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
}

void BM_ValueTypedAndCommitted(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows, TColumnCalcType(state.range(1)));
    grid->SetOptions(grid->Options() | TGridOption::goEditing);
    grid->resize(600, 400);
    grid->show();
    QApplication::setActiveWindow(grid.get());
    grid->setFocus();
    QCoreApplication::processEvents();
    int k = 0;
    for (auto _ : state) {
        const int r = rows / 2 + 10 + k++ % 100;
        grid->FocusCell(2, r);
        QCoreApplication::processEvents();
        for (const char ch : QByteArray::number(100'000'000 + k % 7 * 11))
            PressKey(Qt::Key_0 + (ch - '0'), QString(QChar::fromLatin1(ch)));
        PressKey(Qt::Key_Return, QStringLiteral("\r"));
        if (grid->EditorMode() || grid->Cells(2, r).size() != 9) {
            state.SkipWithError("the typed value did not reach the cell");
            break;
        }
    }
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const TColumnCalcType kind :
             {TColumnCalcType::acNONE, TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN,
              TColumnCalcType::acMAX, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV})
            b->Args({rows, int(kind)});
    b->ArgNames({"rows", "kind"})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_CellOfACalculatedColumnChanged)->Apply(Cases);
BENCHMARK(BM_ValueTypedAndCommitted)->Apply(Cases);
BENCHMARK(BM_BurstOfProgramWrites)->Apply(Cases);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
