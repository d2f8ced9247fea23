// Far moves beside the same move in a grid with no outline, back to back in one process, at 100,000 and 1,000,000
// records in 1,000 groups: a group header carried to near the end and back in a grouped grid whose own filter
// hides a tenth of the records; a whole group with its summary row carried far and back; and in a grid whose
// nodes the program made (a node of 50 rows every 100, the first closed), a record and a block of 100 records
// carried past the closed node to near the end and back; the same record and block moves in a grouped grid.
// Read "ratio" (outline / plain).
#include "BackToBack.h"
#include "BenchMain.h"
#include "RowsLanded.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kGroups = 1'000;

enum TCase { cHeaderFiltered, cSummaryGroup, cNodeRow, cNodeBlock, cGroupedRow, cGroupedBlock };

bool Grouped(TCase c) { return c == cHeaderFiltered || c == cSummaryGroup || c == cGroupedRow || c == cGroupedBlock; }

// Records lying group after group (sorted on the group column when not grouped). Outline: grouped, or nodes made
// by the program; without it the same records with none.
std::unique_ptr<TVxStringGrid> MakeGrid(int Rows, TCase Case, bool Outline)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->Grouping().SetSummary(Outline && Case == cSummaryGroup);
    grid->BeginLoading();
    grid->SetColCount(4);
    grid->SetRowCount(Rows + 1);
    grid->EndLoading();
    for (int r = 1; r <= Rows; ++r) {
        grid->SetCells(1, r, QStringLiteral("g%1").arg((r - 1) % kGroups, 5, 10, QLatin1Char('0')));
        grid->SetCells(2, r, QStringLiteral("k%1").arg(r));
        grid->SetCells(3, r, QString::number((r * 7919) % 100003));
    }
    if (Outline && Grouped(Case)) {
        grid->Group(1);
    } else {
        grid->SortSettings().SetColumn(1);
        grid->QSort();
    }
    if (Case == cHeaderFiltered) {
        TFilterData* item = grid->Filter().Add();
        item->Column = Outline ? 1 : 2;   // grouping takes the group column out
        item->Condition = "!k*7";
        grid->SetFilterActive(true);
    }
    if (Outline && (Case == cNodeRow || Case == cNodeBlock)) {
        for (int r = 1; r + 50 < grid->RowCount(); r += 100)
            grid->AddNode(r, 50);
        grid->ContractNode(1);
    }
    QCoreApplication::processEvents();
    return grid;
}

std::map<std::pair<int, int>, std::unique_ptr<TVxStringGrid>> gGrids;

TVxStringGrid& Grid(int Rows, TCase Case, bool Outline)
{
    auto& g = gGrids[{Rows * 2 + (Outline ? 1 : 0), int(Case)}];
    if (!g)
        g = MakeGrid(Rows, Case, Outline);
    return *g;
}

// The rows a step moves: on the grid with the outline, a header (or a record clear of headers) near the top and a
// place near the end; the plain grid moves the same places.
struct TMove {
    int From = 0, To = 0, Count = 1;
};

TMove PickMove(TVxStringGrid& g, TCase Case)
{
    TMove m;
    const int last = g.RowCount() - 1;
    if (Case == cHeaderFiltered || Case == cSummaryGroup) {
        int h = 200;
        while (h < last && !g.IsNode(h))
            ++h;
        m.From = h;
        if (Case == cSummaryGroup) {   // the header through its summary row
            int end = h + 1;
            while (end < last && !g.IsSummary(end))
                ++end;
            m.Count = end - h + 1;
        }
    } else {
        m.From = 200;
        m.Count = Case == cNodeBlock || Case == cGroupedBlock ? 100 : 1;
    }
    m.To = last - 300;
    if (Case == cSummaryGroup) {
        // A whole group lands before another group's header: before a record it would cut that group.
        while (m.To > m.From + m.Count && !g.IsNode(m.To))
            --m.To;
    } else if (Grouped(Case)) {
        while (m.To > m.From && (g.IsNode(m.To) || g.IsSummary(m.To)))
            --m.To;
    }
    return m;
}

// There and back, so that the grid stays as it was made; after each move the rows stand where it put them.
void MoveThereAndBack(TVxStringGrid& g, const TMove& m)
{
    const std::vector<QString> texts = BlockTexts(g, m.From, m.Count);
    if (m.Count == 1) {
        g.MoveRow(m.From, m.To);
        ExpectBlockAt(g, texts, m.To, 1, "MoveRow there");
        g.MoveRow(m.To, m.From);
    } else {
        g.MoveRows(m.From, m.To, m.Count);
        ExpectBlockAt(g, texts, m.To - m.Count, m.Count, "MoveRows there");
        g.MoveRows(m.To - m.Count, m.From, m.Count);
    }
    ExpectBlockAt(g, texts, m.From, m.Count, "back");
}

void BM_FarMove(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto c = TCase(state.range(1));
    TMove move, plainMove;
    // The plain grid has no header rows: the same rows, and a place as far from its own end.
    const auto pick = [&] {
        move = PickMove(Grid(rows, c, true), c);
        plainMove = move;
        plainMove.To = Grid(rows, c, false).RowCount() - 1 - (Grid(rows, c, true).RowCount() - 1 - move.To);
    };
    const auto step = [&](bool Outline) {
        return Timed([&, Outline] {
            TVxStringGrid& g = Grid(rows, c, Outline);
            for (int k = 0; k < 5; ++k)
                MoveThereAndBack(g, Outline ? move : plainMove);
            QCoreApplication::processEvents();
        });
    };
    BackToBack(state, "outline", "plain", std::int64_t(rows) * 10 + int(c), pick, step(true), [] {}, step(false));
    double l[1] = {0};
    state.counters["load1"] = getloadavg(l, 1) == 1 ? l[0] : -1;
}

} // namespace

BENCHMARK(BM_FarMove)
    ->ArgNames({"rows", "case"})
    ->ArgsProduct({{100'000, 1'000'000},
                   {cHeaderFiltered, cSummaryGroup, cNodeRow, cNodeBlock, cGroupedRow, cGroupedBlock}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Iterations(1);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, [] { gGrids.clear(); });
}
