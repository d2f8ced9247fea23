// A cell of a calculated column changed on large grids (3 columns, every cell a number), with and without the
// floating footer showing each kind it keeps (sum, average, minimum, maximum, distinct values, standard deviation):
// the footer should cost the change, not the column. A program's write of one cell, and a user's typed value of 9
// digits, each key written through to the cell as the editor writes it and the event loop turning after it, then
// committed by Enter.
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
    }
    benchmark::DoNotOptimize(grid->Cells(2, grid->RowCount() - 1));
}

void Key(QWidget* To, int Key, const QString& Text = QString())
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(To, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(To, &release);
    QCoreApplication::processEvents();   // the event loop turns between two keys
}

// F2 on a cell of the middle, 9 digits typed over its text, Enter.
void BM_TypedValueCommitted(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows, TColumnCalcType(state.range(1)));
    grid->SetOptions(grid->Options() | TGridOption::goEditing);
    grid->resize(400, 300);
    grid->show();
    grid->setFocus();
    QCoreApplication::processEvents();
    int k = 0;
    for (auto _ : state) {
        grid->FocusCell(2, rows / 2 + 10 + ++k % 100);
        Key(grid.get(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == grid.get()) {
            state.SkipWithError("no editor opened");
            break;
        }
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(editor, &all);
        for (const char digit : QByteArray::number(100'000'000 + k % 899'999'999))
            Key(editor, Qt::Key_0 + (digit - '0'), QString(QChar::fromLatin1(digit)));
        Key(editor, Qt::Key_Return, QStringLiteral("\r"));
    }
    benchmark::DoNotOptimize(grid->Cells(2, grid->RowCount() - 1));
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
BENCHMARK(BM_TypedValueCommitted)->Apply(Cases);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
