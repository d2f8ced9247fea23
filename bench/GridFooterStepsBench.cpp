// The floating footer's price per step, beside the same grid without a footer in one run: a value typed by keys and
// committed by Enter, a row inserted, a row deleted, two cells merged, a range split and a group closed, with every
// footer kind the door keeps, on grids of 100,000 and 1,000,000 records that hold a merged range elsewhere and have
// a display-text hook set; and a filter applied and taken off, a row added by Tab at the end, and a rectangle
// cleared. Each iteration times the step on both grids back to back (which goes first alternating)
// and reads the footer's value straight after, so a footer that defers its work pays inside the step. Counters:
// footer_ms, plain_ms and ratio (footer / plain, per iteration); run with --benchmark_repetitions and read the
// median of ratio. The footer should cost the step, not the column: each ratio within 2. VX_ITERS sets the iterations
// of each case (5 without it), for a profiler that needs many of one step. BM_RangeAlive times the row steps on the
// footed grid beside the same grid that never held a range (range_ms, bare_ms, ratio).
#include "BenchMain.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

enum TStep { stTyped, stInsert, stDelete, stMerge, stSplit, stGroupClosed, stFilter, stTabRow, stClearRect };
const char* const kStepNames[] = {"typed value and Enter", "row inserted", "row deleted", "cells merged",
                                  "range split", "group closed", "filter applied and taken off",
                                  "row added by Tab", "rectangle cleared"};

constexpr int kGroupRows = 1000;   // records per group of the grouped grids

// Records r = 1..rows: column 1 a key, column 2 a number r % 1000 + 2; a range merged over rows 3..4 of columns 1..2
// and a display hook that shows every text as it is stored (a hook is set: the grid may not assume it).
std::unique_ptr<TVxStringGrid> MakeGrid(int Rows, bool Footer, bool Grouped, bool Range = true)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->BeginLoading();
    grid->SetColCount(Grouped ? 4 : 3);
    grid->SetRowCount(Rows + 1);
    const int val = Grouped ? 3 : 2;
    for (int r = 1; r <= Rows; ++r) {
        grid->SetCells(1, r, QStringLiteral("k%1").arg(r));
        if (Grouped)
            grid->SetCells(2, r, QStringLiteral("g%1").arg((r - 1) / kGroupRows, 5, 10, QLatin1Char('0')));
        grid->SetCells(val, r, QString::number(r % 1000 + 2));
    }
    grid->EndLoading();
    if (Grouped) {
        grid->Group(2);   // Key, Val: each group's header row above its records
    }
    if (Range)
        grid->MergeCells(1, 3, 2, 2);
    grid->OnGetDisplText = [](QObject*, int, int, QString&) {};
    grid->SetOptions(grid->Options() | TGridOption::goEditing | TGridOption::goTabs);
    grid->Navigation().SetAdvanceInsert(true);   // a Tab from the last cell adds a row
    grid->resize(600, 400);
    if (Footer) {
        grid->FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
        grid->FloatingFooter().SetVisible(true);
    }
    return grid;
}

// The grids of one size, kept across the cases of that size.
struct TGrids {
    int Rows = 0;
    std::unique_ptr<TVxStringGrid> Plain, Footed, PlainGrouped, FootedGrouped;
    std::unique_ptr<TVxStringGrid> FootedBare;   // no range ever merged
};

TGrids& GridsOf(int Rows)
{
    static TGrids grids;
    if (Rows > 0 && grids.Rows != Rows) {
        grids = TGrids();
        grids.Rows = Rows;
        grids.Plain = MakeGrid(Rows, false, false);
        grids.Footed = MakeGrid(Rows, true, false);
        grids.PlainGrouped = MakeGrid(Rows, false, true);
        grids.FootedGrouped = MakeGrid(Rows, true, true);
        grids.FootedBare = MakeGrid(Rows, true, false, false);
    }
    return grids;
}

void PressKey(QWidget* Target, int Key, const QString& Text = {})
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text), release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &press);
    QApplication::sendEvent(Target, &release);
    QCoreApplication::processEvents();
}

// One step on one grid, K the iteration: the timed part, then what puts the grid back (untimed). Answers the
// step's seconds, negative when it failed.
double RunStep(TVxStringGrid& G, TStep Step, int K)
{
    const int footer = G.RowCount() - 1;
    const int val = G.AllColCount() - 1;
    const int r = G.RowCount() / 2 + 10 + K % 100;
    QElapsedTimer t;
    const auto read = [&G, val] { return G.Cells(val, G.RowCount() - 1); };
    double seconds = 0;
    switch (Step) {
    case stTyped: {
        G.show();
        QApplication::setActiveWindow(&G);
        G.setFocus();
        G.FocusCell(val, r);
        QCoreApplication::processEvents();
        t.start();
        for (const char ch : QByteArray::number(100'000'000 + K % 7 * 11))
            PressKey(QApplication::focusWidget(), Qt::Key_0 + (ch - '0'), QString(QChar::fromLatin1(ch)));
        PressKey(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        if (G.EditorMode() || G.Cells(val, r).size() != 9)
            return -1;
        G.SetCells(val, r, QString::number(K % 1000 + 2));
        G.hide();
        break;
    }
    case stInsert:
        t.start();
        G.InsertRows(r, 1);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        G.RemoveRows(r, 1);
        break;
    case stDelete: {
        const QString key = G.Cells(1, r), value = G.Cells(val, r);
        t.start();
        G.RemoveRows(r, 1);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        G.InsertRows(r, 1);
        G.SetCells(1, r, key);
        G.SetCells(val, r, value);
        break;
    }
    case stMerge:
        t.start();
        G.MergeCells(1, r, 2, 2);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        G.SplitCells(1, r);
        break;
    case stSplit:
        G.MergeCells(1, r, 2, 2);
        benchmark::DoNotOptimize(read());
        t.start();
        G.SplitCells(1, r);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        break;
    case stGroupClosed: {
        // The header row of a group in the middle.
        const int header = 1 + ((G.RowCount() / 2) / (kGroupRows + 1) + K % 10) * (kGroupRows + 1);
        if (!G.IsNode(header))
            return -1;
        const int real = G.RealRowIndex(header);
        t.start();
        G.ContractNode(real);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        G.ExpandNode(real);
        break;
    }
    case stFilter: {
        // The keys ending in the iteration's digit hidden, a tenth of the records, then shown again.
        TFilterData* item = G.Filter().Add();
        item->Column = 1;
        item->Condition = QStringLiteral("!*%1").arg(K % 10);
        t.start();
        G.SetFilterActive(true);
        benchmark::DoNotOptimize(read());
        G.SetFilterActive(false);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        G.Filter().Clear();
        break;
    }
    case stTabRow: {
        G.show();
        QApplication::setActiveWindow(&G);
        G.setFocus();
        const int rows = G.RowCount();
        G.FocusCell(val, rows - 1 - G.FixedFooters());
        QCoreApplication::processEvents();
        t.start();
        PressKey(&G, Qt::Key_Tab, QStringLiteral("\t"));
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        if (G.RowCount() != rows + 1)
            return -1;
        G.RemoveRows(G.RowCount() - 1 - G.FixedFooters(), 1);
        G.hide();
        break;
    }
    case stClearRect: {
        std::vector<QString> keys, values;
        for (int k = 0; k < 10; ++k) {
            keys.push_back(G.Cells(1, r + k));
            values.push_back(G.Cells(val, r + k));
        }
        t.start();
        G.ClearRect(1, r, val, r + 9);
        benchmark::DoNotOptimize(read());
        seconds = double(t.nsecsElapsed()) / 1e9;
        for (int k = 0; k < 10; ++k) {
            G.SetCells(1, r + k, keys[std::size_t(k)]);
            G.SetCells(val, r + k, values[std::size_t(k)]);
        }
        break;
    }
    }
    (void)footer;
    return seconds;
}

// Times Step on A and B back to back in each iteration (which goes first alternating); counters A_ms, B_ms and
// ratio (A / B, the median of the iterations').
void Compare(benchmark::State& state, TVxStringGrid& A, TVxStringGrid& B, TStep Step, const char* NameA,
             const char* NameB)
{
    // A warm-up of both, untimed.
    if (RunStep(B, Step, 0) < 0 || RunStep(A, Step, 0) < 0) {
        state.SkipWithError("the step failed");
        return;
    }
    std::vector<double> ratios;
    double totalA = 0, totalB = 0;
    int k = 1;
    bool aFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        for (int side = 0; side < 2; ++side)
            if ((side == 0) == aFirst)
                a = RunStep(A, Step, k);
            else
                b = RunStep(B, Step, k);
        aFirst = !aFirst;
        ++k;
        if (a < 0 || b < 0) {
            state.SkipWithError("the step failed");
            return;
        }
        state.SetIterationTime(a);
        totalA += a;
        totalB += b;
        ratios.push_back(b > 0 ? a / b : 0);
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = double(state.iterations());
    state.counters[NameA] = totalA * 1e3 / n;
    state.counters[NameB] = totalB * 1e3 / n;
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.SetLabel(kStepNames[Step]);
}

void BM_FooterStep(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto kind = TColumnCalcType(state.range(1));
    const auto step = TStep(state.range(2));
    TGrids& grids = GridsOf(rows);
    const bool grouped = step == stGroupClosed;
    TVxStringGrid& plain = grouped ? *grids.PlainGrouped : *grids.Plain;
    TVxStringGrid& footed = grouped ? *grids.FootedGrouped : *grids.Footed;
    const int val = footed.AllColCount() - 1;
    footed.SetColumnCalc(val, kind);
    (void)footed.Cells(val, footed.RowCount() - 1);   // the column read whole once, before the steps
    Compare(state, footed, plain, step, "footer_ms", "plain_ms");
    footed.SetColumnCalc(val, TColumnCalcType::acNONE);
}

// A row step on the footed grid that holds a merged range beside the same grid that never held one: the range
// should cost the rows the step touches, not every row.
void BM_RangeAlive(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto step = TStep(state.range(1));
    TGrids& grids = GridsOf(rows);
    const int val = grids.Footed->AllColCount() - 1;
    for (TVxStringGrid* g : {grids.Footed.get(), grids.FootedBare.get()}) {
        g->SetColumnCalc(val, TColumnCalcType::acSUM);
        (void)g->Cells(val, g->RowCount() - 1);
    }
    Compare(state, *grids.Footed, *grids.FootedBare, step, "range_ms", "bare_ms");
    for (TVxStringGrid* g : {grids.Footed.get(), grids.FootedBare.get()})
        g->SetColumnCalc(val, TColumnCalcType::acNONE);
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const int step : {stTyped, stInsert, stDelete, stMerge, stSplit, stGroupClosed, stFilter, stTabRow,
                               stClearRect})
            for (const TColumnCalcType kind :
                 {TColumnCalcType::acSUM, TColumnCalcType::acAVG, TColumnCalcType::acMIN, TColumnCalcType::acMAX,
                  TColumnCalcType::acCOUNT, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV})
                b->Args({rows, int(kind), step});
    const char* iterations = std::getenv("VX_ITERS");
    b->ArgNames({"rows", "kind", "step"})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations && std::atoi(iterations) > 0 ? std::atoi(iterations) : 5);
}

void RangeCases(benchmark::internal::Benchmark* b)
{
    for (const int rows : {100'000, 1'000'000})
        for (const int step : {stInsert, stDelete, stTabRow})
            b->Args({rows, step});
    const char* iterations = std::getenv("VX_ITERS");
    b->ArgNames({"rows", "step"})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations && std::atoi(iterations) > 0 ? std::atoi(iterations) : 5);
}

} // namespace

BENCHMARK(BM_FooterStep)->Apply(Cases);
BENCHMARK(BM_RangeAlive)->Apply(RangeCases);

int main(int argc, char** argv)
{
    // The grids go while the application stands.
    return RunWidgetBenchmarks(argc, argv, [] { GridsOf(0) = TGrids(); });
}
