// Structural changes of the string grid on 10 columns with a tenth of its rows hidden (in blocks of five), side by
// side with Qt's item model doing the same where it has the operation, and with the floor of the work (the
// cells rearranged in place through the grid's raw cell access) where it has none:
// - a column inserted and removed again, a column moved and back, two columns swapped and back;
// - 100 pairs of shown rows swapped;
// - 1,000 marked rows removed at once, hidden rows among them.
// Read the median of "ratio" (grid time / the other side's).
#include "RowsLanded.h"
#include "SideBySide.h"
#include "grid/foundation/GridOptionGroups.h"

#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>

namespace {

// Grids and models live across rounds at each size (the steps of the first four benchmarks undo themselves),
// until main lets them go while the application still runs.
std::map<int, std::unique_ptr<TVxStringGrid>> grids;
std::map<int, std::unique_ptr<QStandardItemModel>> models;

TVxStringGrid& SharedGrid(int rows)
{
    auto& g = grids[rows];
    if (!g)
        g = MakeTenthHiddenGrid(rows);
    return *g;
}

QStandardItemModel& SharedModel(int rows)
{
    auto& m = models[rows];
    if (!m)
        m = MakeSideModel(rows);
    return *m;
}

void Nothing() {}

void BM_InsertRemoveColumn(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVxStringGrid& grid = SharedGrid(rows);
    QStandardItemModel& model = SharedModel(rows);
    SideBySide(
        state, Nothing,
        [&] {
            grid.InsertCols(3, 1);
            grid.RemoveCols(3, 1);
        },
        Nothing,
        [&] {
            model.insertColumn(3);
            model.removeColumn(3);
        });
}

// The floor of a change of columns Qt's model does not offer (its moveColumn answers false): every real row's
// cells rearranged in place through the grid's raw cell access.
template <typename Row>
void FloorSide(benchmark::State& state, TVxStringGrid& grid, const std::function<void()>& gridStep, Row row)
{
    BackToBack(state, "grid", "floor", state.range(0), Nothing, Timed(gridStep), Nothing, Timed([&grid, row] {
                   for (int r = 0; r < grid.TotalRowCount(); ++r)
                       row(r);
               }));
}

// Column 2 to 7 and back: every row's six cells rotated one way and the other.
void BM_MoveColumn(benchmark::State& state)
{
    TVxStringGrid& grid = SharedGrid(int(state.range(0)));
    FloorSide(
        state, grid,
        [&grid] {
            CheckedMoveColumn(grid, 2, 7);
            CheckedMoveColumn(grid, 7, 2);
        },
        [&grid](int r) {
            QString cells[6];
            for (int k = 0; k < 6; ++k)
                cells[k] = grid.AllGridCells(2 + k, r);
            for (int k = 0; k < 6; ++k)
                grid.SetAllGridCells(2 + k, r, cells[(k + 1) % 6]);
            for (int k = 0; k < 6; ++k)
                grid.SetAllGridCells(2 + k, r, cells[k]);
        });
}

// Columns 2 and 7 traded and traded back.
void BM_SwapColumns(benchmark::State& state)
{
    TVxStringGrid& grid = SharedGrid(int(state.range(0)));
    FloorSide(
        state, grid,
        [&grid] {
            CheckedSwapColumns(grid, 2, 7);
            CheckedSwapColumns(grid, 2, 7);
        },
        [&grid](int r) {
            for (int k = 0; k < 2; ++k) {
                const QString a = grid.AllGridCells(2, r);
                grid.SetAllGridCells(2, r, grid.AllGridCells(7, r));
                grid.SetAllGridCells(7, r, a);
            }
        });
}

// 100 pairs of shown rows; Qt's model trades two rows by taking them out and putting them back.
void BM_SwapRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVxStringGrid& grid = SharedGrid(rows);
    QStandardItemModel& model = SharedModel(rows);
    const int shown = grid.RowCount();
    SideBySide(
        state, Nothing,
        [&] {
            for (int k = 0; k < 100; ++k)
                CheckedSwapRows(grid, 1 + k * 37 % (shown - 1), 1 + (k * 7919 + shown / 2) % (shown - 1));
        },
        Nothing,
        [&] {
            for (int k = 0; k < 100; ++k) {
                int a = k * 37 % (rows - 1), b = (k * 7919 + rows / 2) % (rows - 1);
                if (a == b)
                    continue;
                if (a > b)
                    std::swap(a, b);
                QList<QStandardItem*> lower = model.takeRow(b);
                QList<QStandardItem*> upper = model.takeRow(a);
                model.insertRow(a, lower);
                model.insertRow(b, upper);
            }
        });
}

// Every hundredth shown row marked (1,000 at 100,000 rows), hidden rows among them; Qt's model removes the
// same rows one by one from the bottom, as a view's disjunct selection is removed.
void BM_RemoveSelectedRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    std::unique_ptr<TVxStringGrid> grid;
    std::unique_ptr<QStandardItemModel> model;
    SideBySide(
        state,
        [&] {
            grid = MakeTenthHiddenGrid(rows);
            grid->MouseActions().SetDisjunctRowSelect(true);
            for (int r = 1; r < grid->RowCount(); r += 100)
                grid->SelectRows(r, 1);
        },
        [&] { grid->RemoveSelectedRows(); },
        [&] { model = MakeSideModel(rows); },
        [&] {
            for (int r = (rows - 1) / 100 * 100; r >= 0; r -= 100)
                model->removeRows(r, 1);
        });
}

void Hundred(benchmark::internal::Benchmark* b)
{
    b->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(3);
}

// A round at a million rows takes seconds: two samples of one, each side first in one.
void Million(benchmark::internal::Benchmark* b)
{
    b->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(2)->Iterations(1);
}

} // namespace

BENCHMARK(BM_InsertRemoveColumn)->Apply(Hundred);
BENCHMARK(BM_MoveColumn)->Apply(Hundred);
BENCHMARK(BM_SwapColumns)->Apply(Hundred);
BENCHMARK(BM_SwapRows)->Apply(Hundred);
BENCHMARK(BM_RemoveSelectedRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_InsertRemoveColumn)->Apply(Million);
BENCHMARK(BM_MoveColumn)->Apply(Million);
BENCHMARK(BM_SwapColumns)->Apply(Million);
BENCHMARK(BM_SwapRows)->Apply(Million);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, [] {
        grids.clear();
        models.clear();
    });
}
