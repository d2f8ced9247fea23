// The string grid against Qt's item model with a table view and against the table widget, on the same work
// at 10,000, 100,000 and 1,000,000 rows of 10 columns: fill (with the heap each cell costs), read every cell,
// paint a full viewport and scroll from top to bottom a page at a time (the first show is FirstShowBench's).
// Both sides draw grid lines and the focus rectangle with the same font and no text antialiasing.
#include "BackToBack.h"
#include "BenchMain.h"
#include "FairTable.h"
#include "grid/core/VxStringGrid.h"
#include "platform/Grids.h"

#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kCols = 10;

// The string grid draws the focus rectangle on its current cell itself.
using FocusedGrid = TVxStringGrid;

// Data rows 1..rows and columns 1..kCols; row 0 and column 0 are the headers, as Qt's views have them.
std::unique_ptr<FocusedGrid> MakeGrid(int rows)
{
    auto grid = std::make_unique<FocusedGrid>();
    grid->BeginLoading();
    grid->SetColCount(kCols + 1);
    grid->SetRowCount(rows + 1);
    grid->SetDefaultColWidth(kColWidth);
    grid->SetDefaultRowHeight(kRowHeight);
    grid->resize(800, 600);
    grid->EndLoading();
    return grid;
}

void FillGrid(TVxStringGrid& grid, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c + 1, r + 1, CellText(c, r));
}

void FillModel(QStandardItemModel& model, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            model.setItem(r, c, new QStandardItem(CellText(c, r)));
}

std::unique_ptr<QTableWidget> MakeWidget(int rows)
{
    auto table = std::make_unique<QTableWidget>(rows, kCols);
    SetUpView(*table);
    return table;
}

void FillWidget(QTableWidget& table, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(CellText(c, r)));
}

// A model shown in a view, the model owned with it.
struct ModelView {
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
};

ModelView MakeModelView(int rows)
{
    ModelView mv{std::make_unique<QStandardItemModel>(rows, kCols), std::make_unique<QTableView>()};
    FillModel(*mv.model, rows);
    mv.view->setModel(mv.model.get());
    SetUpView(*mv.view);
    mv.view->setCurrentIndex(mv.model->index(0, 0));
    return mv;
}

void SetCounters(benchmark::State& state, std::size_t heap)
{
    state.counters["heap_bytes_per_cell"] = double(heap) / (double(state.range(0)) * kCols);
}

// ---- fill ----
// Only the filling is timed: the empty table is made before and the full one destroyed after, untimed.

template <typename Make, typename FillIt>
void FillLoop(benchmark::State& state, Make make, FillIt fill)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = make();
        const std::size_t before = HeapInUse();
        state.ResumeTiming();
        fill(*table);
        state.PauseTiming();
        SetCounters(state, HeapInUse() - before);
        table.reset();
        state.ResumeTiming();
    }
}

void BM_Fill_VxStringGrid(benchmark::State& state)
{
    const int rows = int(state.range(0));
    FillLoop(state, [rows] { return MakeGrid(rows); }, [rows](TVxStringGrid& grid) { FillGrid(grid, rows); });
}

void BM_Fill_QStandardItemModel(benchmark::State& state)
{
    const int rows = int(state.range(0));
    FillLoop(
        state, [rows] { return std::make_unique<QStandardItemModel>(rows, kCols); },
        [rows](QStandardItemModel& model) { FillModel(model, rows); });
}

void BM_Fill_QTableWidget(benchmark::State& state)
{
    const int rows = int(state.range(0));
    FillLoop(state, [rows] { return MakeWidget(rows); }, [rows](QTableWidget& table) { FillWidget(table, rows); });
}

// ---- read every cell, each side through its fastest public path ----

// Qt's side of every read-all: its model read item by item.
void ReadModel(QStandardItemModel& model, int rows)
{
    qsizetype total = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            total += model.item(r, c)->text().size();
    benchmark::DoNotOptimize(total);
}

// Cells() as an application reads; the view is what the grid's own readers (filter, find, sort, export, paint) use:
// the stored text in place. Both against Qt's model read item by item, timed back to back in each round.
void ReadAll(benchmark::State& state, bool view)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows);
    FillGrid(*grid, rows);
    QStandardItemModel model(rows, kCols);
    FillModel(model, rows);
    BackToBack(
        state, "grid", "qt", 2 * rows + (view ? 1 : 0), [] {},   // the two reads warm up apart
        Timed([&] {
            qsizetype total = 0;
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= kCols; ++c)
                    total += view ? grid->CellsView(c, r).size() : grid->Cells(c, r).size();
            benchmark::DoNotOptimize(total);
        }),
        [] {},
        Timed([&] { ReadModel(model, rows); }));
}

void BM_ReadAll(benchmark::State& state) { ReadAll(state, false); }
void BM_ReadAllView(benchmark::State& state) { ReadAll(state, true); }

// The floor of Cells(): the least a read that hands out each text as a QString of its own must do, a copy of
// each from a plain std::vector<QString> (a reference taken and given back), against the same Qt read.
void BM_ReadAllFloor(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QStandardItemModel model(rows, kCols);
    FillModel(model, rows);
    std::vector<QString> texts;
    texts.reserve(std::size_t(rows) * kCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            texts.push_back(model.item(r, c)->text());
    BackToBack(
        state, "floor", "qt", 2 * rows + 2, [] {},
        Timed([&] {
            qsizetype total = 0;
            for (const QString& text : texts) {
                const QString copy = text;
                total += copy.size();
            }
            benchmark::DoNotOptimize(total);
        }),
        [] {},
        Timed([&] { ReadModel(model, rows); }));
}

void BM_ReadAll_QTableWidget(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto table = MakeWidget(rows);
    FillWidget(*table, rows);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                total += table->item(r, c)->text().size();
        benchmark::DoNotOptimize(total);
    }
}

// ---- paint a full viewport ----

void PaintLoop(benchmark::State& state, QAbstractScrollArea& area)
{
    QImage image(area.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        area.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["focused"] = area.hasFocus() ? 1 : 0;
}

void BM_PaintViewport_VxStringGrid(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows);
    FillGrid(*grid, rows);
    ShowFocused(*grid);
    PaintLoop(state, *grid);
}

void BM_PaintViewport_QTableView(benchmark::State& state)
{
    ModelView mv = MakeModelView(int(state.range(0)));
    ShowFocused(*mv.view);
    PaintLoop(state, *mv.view);
}

void BM_PaintViewport_QTableWidget(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto table = MakeWidget(rows);
    FillWidget(*table, rows);
    table->setCurrentCell(0, 0);
    ShowFocused(*table);
    PaintLoop(state, *table);
}

// ---- scroll from top to bottom a page at a time, painting each page ----

void BM_ScrollTopToBottom_VxStringGrid(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto grid = MakeGrid(rows);
    FillGrid(*grid, rows);
    ShowFocused(*grid);
    QImage image(grid->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        grid->SetTopRow(grid->FixedRows());
        while (true) {
            const int top = grid->TopRow();
            grid->viewport()->render(&image);
            grid->SetTopRow(top + grid->VisibleRowCount());
            if (grid->TopRow() == top)
                break;
        }
    }
}

void ScrollView(benchmark::State& state, QTableView& view)
{
    ShowFocused(view);
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->minimum());
        while (true) {
            const int top = bar->value();
            view.viewport()->render(&image);
            bar->setValue(top + bar->pageStep());
            if (bar->value() == top)
                break;
        }
    }
}

void BM_ScrollTopToBottom_QTableView(benchmark::State& state)
{
    ModelView mv = MakeModelView(int(state.range(0)));
    ScrollView(state, *mv.view);
}

void BM_ScrollTopToBottom_QTableWidget(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto table = MakeWidget(rows);
    FillWidget(*table, rows);
    table->setCurrentCell(0, 0);
    ScrollView(state, *table);
}

void Rows(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Fill_VxStringGrid)->Apply(Rows)->Iterations(1);
BENCHMARK(BM_Fill_QStandardItemModel)->Apply(Rows)->Iterations(1);
BENCHMARK(BM_Fill_QTableWidget)->Apply(Rows)->Iterations(1);
BENCHMARK(BM_ReadAll)->Apply(Rows)->UseManualTime()->Iterations(5)->Repetitions(7);
BENCHMARK(BM_ReadAllView)->Apply(Rows)->UseManualTime()->Iterations(5)->Repetitions(7);
BENCHMARK(BM_ReadAllFloor)->Apply(Rows)->UseManualTime()->Iterations(5)->Repetitions(7);
BENCHMARK(BM_ReadAll_QTableWidget)->Apply(Rows);
BENCHMARK(BM_PaintViewport_VxStringGrid)->Apply(Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintViewport_QTableView)->Apply(Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintViewport_QTableWidget)->Apply(Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollTopToBottom_VxStringGrid)->Apply(Rows)->Iterations(1);
BENCHMARK(BM_ScrollTopToBottom_QTableView)->Apply(Rows)->Iterations(1);
BENCHMARK(BM_ScrollTopToBottom_QTableWidget)->Apply(Rows)->Iterations(1);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
