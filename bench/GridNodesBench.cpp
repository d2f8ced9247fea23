// Closing and opening every group at once: a grid grouped into 10,000 groups (100,000 and 1,000,000 rows),
// ContractAll and ExpandAll, against Qt's QTreeView collapseAll and expandAll on the same tree (10,000 parents with
// their rows as children), each side filled on its own and timed alone. Read "grid" against "qt" per size.
// And a FindFirst with AutoGoto of a record under 10 nested closed nodes, which opens the nodes over it, against
// the same search that goes to nothing, back to back: read "ratio".
#include "BackToBack.h"
#include "BenchMain.h"
#include "grid/core/GridFind.h"
#include "grid/core/VxStringGrid.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kGroups = 10'000;

std::unique_ptr<TVxStringGrid> MakeGroupedGrid(int rows)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->BeginLoading();
    grid->SetColCount(4);
    grid->SetRowCount(rows + 1);
    grid->EndLoading();
    for (int r = 1; r <= rows; ++r) {
        grid->SetCells(1, r, QStringLiteral("g%1").arg((r - 1) % kGroups, 5, 10, QLatin1Char('0')));
        grid->SetCells(2, r, QStringLiteral("k%1").arg(r));
        grid->SetCells(3, r, QString::number(r));
    }
    grid->Group(1);
    return grid;
}

// Step 0 ContractAll on the open tree, step 1 ExpandAll on the closed one.
void BM_GridContractExpandAll(benchmark::State& state)
{
    const bool expand = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGroupedGrid(int(state.range(0)));
        if (expand)
            grid->ContractAll();
        state.ResumeTiming();
        if (expand)
            grid->ExpandAll();
        else
            grid->ContractAll();
        benchmark::DoNotOptimize(grid->RowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

void BM_QtCollapseExpandAll(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const bool expand = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        model->setColumnCount(3);
        QList<QStandardItem*> parents;
        for (int g = 0; g < kGroups; ++g) {
            parents << new QStandardItem(QStringLiteral("g%1").arg(g, 5, 10, QLatin1Char('0')));
            model->appendRow(parents.back());
        }
        for (int r = 1; r <= rows; ++r)
            parents[(r - 1) % kGroups]->appendRow({new QStandardItem(QStringLiteral("k%1").arg(r)),
                                                   new QStandardItem(QString::number(r))});
        auto view = std::make_unique<QTreeView>();
        view->setModel(model.get());
        view->resize(800, 600);
        view->show();
        if (expand)
            view->collapseAll();
        else
            view->expandAll();
        state.ResumeTiming();
        if (expand)
            view->expandAll();
        else
            view->collapseAll();
        benchmark::DoNotOptimize(view->isExpanded(model->index(0, 0)));
        state.PauseTiming();
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}

// Records k1.. with one "needle" near the end, under 10 nested nodes from the top to the last row, each closed,
// the innermost first.
std::unique_ptr<TVxStringGrid> MakeNestedGrid(int rows)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->BeginLoading();
    grid->SetColCount(3);
    grid->SetRowCount(rows + 1);
    grid->EndLoading();
    for (int r = 1; r <= rows; ++r) {
        grid->SetCells(1, r, r == rows - 5 ? QStringLiteral("needle") : QStringLiteral("k%1").arg(r));
        grid->SetCells(2, r, QString::number(r));
    }
    for (int n = 0; n < 10; ++n)
        grid->AddNode(1 + n, rows - n);
    for (int n = 9; n >= 0; --n)
        grid->ContractNode(1 + n);
    return grid;
}

void BM_AutoGotoUnderNestedNodes(benchmark::State& state)
{
    const int rows = int(state.range(0));
    std::unique_ptr<TVxStringGrid> gotoGrid, searchGrid;
    const auto find = [](std::unique_ptr<TVxStringGrid>& g, bool AutoGoto) {
        return Timed([&g, AutoGoto] {
            TFindParams params{TFindParameters::fnIncludeHiddenRows};
            if (AutoGoto)
                params.Include(TFindParameters::fnAutoGoto);
            benchmark::DoNotOptimize(g->FindFirst(QStringLiteral("needle"), params));
        });
    };
    BackToBack(
        state, "goto", "search", rows, [&] { gotoGrid = MakeNestedGrid(rows); }, find(gotoGrid, true),
        [&] { searchGrid = MakeNestedGrid(rows); }, find(searchGrid, false));
}

void RowsAndStep(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "expand"})
        ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

BENCHMARK(BM_GridContractExpandAll)->Apply(RowsAndStep);
BENCHMARK(BM_QtCollapseExpandAll)->Apply(RowsAndStep);
BENCHMARK(BM_AutoGotoUnderNestedNodes)->ArgName("rows")->Arg(100'000)->Arg(1'000'000)->UseManualTime()
    ->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
