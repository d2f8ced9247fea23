// Opening nodes beside a floor, back to back in one process, at 100,000 and 1,000,000 records: a node of five rows
// opened and closed again in a grid where 10 nested closed nodes hold the first half, beside the same grid without
// them; ExpandAll over the 10 nested closed nodes beside ExpandAll over one closed node of the same rows; and
// AutoGoto to a record under one closed node over every row beside the search alone. Read "ratio".
#include "BackToBack.h"
#include "BenchMain.h"
#include "grid/core/GridFind.h"
#include "grid/core/VxStringGrid.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

enum TCase { cSmallNode, cExpandAll, cAutoGotoOneLevel };

// Records k1.. with one "needle" near the end. Nested: 10 nested nodes over the first half (Case cSmallNode) or
// over every row (cExpandAll), each closed, the innermost first; otherwise one closed node over the same rows
// (none for cSmallNode). cSmallNode adds an open node of five rows in the second half.
std::unique_ptr<TVxStringGrid> MakeGrid(int Rows, TCase Case, bool Nested)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->BeginLoading();
    grid->SetColCount(3);
    grid->SetRowCount(Rows + 1);
    grid->EndLoading();
    for (int r = 1; r <= Rows; ++r) {
        grid->SetCells(1, r, r == Rows - 5 ? QStringLiteral("needle") : QStringLiteral("k%1").arg(r));
        grid->SetCells(2, r, QString::number(r));
    }
    const int end = Case == cSmallNode ? Rows / 2 : Rows;
    if (Nested) {
        for (int n = 0; n < 10; ++n)
            grid->AddNode(1 + n, end - n);
        for (int n = 9; n >= 0; --n)
            grid->ContractNode(1 + n);
    } else if (Case != cSmallNode) {
        grid->AddNode(1, end);
        grid->ContractNode(1);
    }
    if (Case == cSmallNode)
        grid->AddNode(Rows / 2 + 100, 5);
    QCoreApplication::processEvents();
    return grid;
}

void BM_OpenNodes(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto c = TCase(state.range(1));
    std::unique_ptr<TVxStringGrid> a, b;
    const auto step = [rows, c](std::unique_ptr<TVxStringGrid>& g, bool Nested) {
        return Timed([&g, rows, c, Nested] {
            if (c == cSmallNode) {
                const int node = rows / 2 + 100;
                for (int k = 0; k < 20; ++k) {
                    g->ContractNode(node);
                    g->ExpandNode(node);
                }
            } else if (c == cExpandAll) {
                g->ExpandAll();
            } else {
                TFindParams params{TFindParameters::fnIncludeHiddenRows};
                if (Nested)
                    params.Include(TFindParameters::fnAutoGoto);
                benchmark::DoNotOptimize(g->FindFirst(QStringLiteral("needle"), params));
            }
            QCoreApplication::processEvents();
        });
    };
    // AutoGoto: the goto (one closed level) against the search alone on the same grid.
    BackToBack(
        state, c == cAutoGotoOneLevel ? "goto" : "nested", c == cAutoGotoOneLevel ? "search" : "floor",
        std::int64_t(rows) * 10 + int(c), [&] { a = MakeGrid(rows, c, c != cAutoGotoOneLevel); }, step(a, true),
        [&] { b = MakeGrid(rows, c, false); }, step(b, false));
    double l[1] = {0};
    state.counters["load1"] = getloadavg(l, 1) == 1 ? l[0] : -1;
}

} // namespace

BENCHMARK(BM_OpenNodes)
    ->ArgNames({"rows", "case"})
    ->ArgsProduct({{100'000, 1'000'000}, {cSmallNode, cExpandAll, cAutoGotoOneLevel}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Iterations(1);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
