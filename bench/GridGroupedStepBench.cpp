// A step of a grouped grid against the same step of the same rows ungrouped, back to back in one process, at
// 100,000 and 1,000,000 records in 10,000 groups: 1,000 swaps of two records of one group, 100 moves of a record one
// row down inside its group (as Ctrl+Down makes them), and a sort inside every group (1,000 or 10,000 groups)
// against one sort of the column; 1,000 swaps of two records far apart on a grid with summary rows; and 200
// FindNext through hidden rows against 200 over shown ones, with and without a display-text hook; and 100 moves and
// 1,000 swaps with one group closed, a tenth of the records hidden (the ungrouped grid hidden alike) or a node
// of the program's own standing in the grouped grid, and 100 records inserted and removed again in those states (by
// RemoveRows, or as a child row of their group);
// moves in ten big groups also with a tenth filtered by the grid's own filter; 20 far moves of a record past most
// groups, and 10 there and back past a closed sub-group where every record is a sub-group of its own, beside the
// same moves on an ungrouped grid of as many rows as that grouped one. Read "ratio".
#include "RowsLanded.h"
#include "BackToBack.h"
#include "BenchMain.h"
#include "grid/core/GridFind.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Records "k<r>" with a number, the group value cycling over Groups values; grouped on it when asked, and then
// the rows lie group after group, as the ungrouped grid's rows are made to lie too.
// What stands in the grid besides its groups when a step is taken.
enum TState {
    kPlain, kClosedGroup, kFiltered, kOwnNode, kRowFilter = 5, kClosedSubGroup,   // 4: summary rows, where asked
    kSubGroupPerRecord
};

std::unique_ptr<TVxStringGrid> MakeGrid(int Rows, int Groups, bool Grouped, bool Summary = false, int State = kPlain)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->Grouping().SetSummary(Summary);
    grid->BeginLoading();
    const bool subGroups = State == kClosedSubGroup || State == kSubGroupPerRecord;
    grid->SetColCount(subGroups ? 5 : 4);
    grid->SetRowCount(Rows + 1);
    grid->EndLoading();
    for (int r = 1; r <= Rows; ++r) {
        const int group = (r - 1) % Groups;
        grid->SetCells(1, r, QStringLiteral("g%1").arg(group, 5, 10, QLatin1Char('0')));
        grid->SetCells(2, r, QStringLiteral("k%1").arg(r));
        grid->SetCells(3, r, QString::number((r * 7919) % 100003));
        if (State == kClosedSubGroup)   // a sub-group for every five records of a group
            grid->SetCells(4, r, QStringLiteral("s%1").arg((r - 1) / Groups / 5));
        if (State == kSubGroupPerRecord)   // a sub-group for every record
            grid->SetCells(4, r, QStringLiteral("s%1").arg(r));
    }
    if (Grouped) {
        grid->Group(1);
        if (State == kClosedSubGroup) {
            grid->SubGroup(3);   // column 4 moved left by one as the group column went
            int sub = 2;
            while (sub < grid->RowCount() && !grid->IsNode(sub))
                ++sub;
            grid->ContractNode(sub);
        }
        if (State == kSubGroupPerRecord) {
            grid->SubGroup(3);
            // A sub-header past the middle: a node row with its record, not another node, below it.
            int sub = grid->RowCount() * 3 / 5;
            while (sub < grid->RowCount() - 1 && !(grid->IsNode(sub) && !grid->IsNode(sub + 1)))
                ++sub;
            grid->ContractNode(sub);
        }
    } else {
        grid->SortSettings().SetColumn(1);
        grid->QSort();
    }
    if (State == kFiltered) {
        TIntList hidden(0, 0);
        for (int r = 3; r < grid->RowCount(); r += 10)
            if (!grid->IsNode(r))
                hidden.Add(r);
        grid->HideRowList(hidden);
    }
    if (State == kRowFilter) {
        // The grid's own filter, switched on: a tenth of the records fail it.
        TFilterData* item = grid->Filter().Add();
        item->Column = Grouped ? 1 : 2;   // grouping takes the group column out
        item->Condition = "!k*7";
        grid->SetFilterActive(true);
    }
    if (Grouped && State == kClosedGroup)
        grid->ContractNode(1);   // the first group
    if (Grouped && State == kOwnNode)
        grid->AddNode(grid->RowCount() / 2 + 2, 3);
    return grid;
}

// Grids made once per size and kind, let go of while the application stands: a step leaves them as large as they
// were.
std::map<std::tuple<int, int, bool, bool, int>, std::unique_ptr<TVxStringGrid>> gGrids;
std::map<std::pair<int, int>, std::unique_ptr<TVxStringGrid>> gFindGrids;

void Release()
{
    gGrids.clear();
    gFindGrids.clear();
}

TVxStringGrid& Grid(int Rows, int Groups, bool Grouped, bool Summary = false, int State = kPlain)
{
    auto& grid = gGrids[{Rows, Groups, Grouped, Summary, State}];
    if (!grid)
        grid = MakeGrid(Rows, Groups, Grouped, Summary, State);
    return *grid;
}

// The first record row of the k-th group of ten rows from the top, clear of the header rows (where a header
// follows every record, clear of the one above it only).
int RecordRow(TVxStringGrid& G, int k, int State)
{
    int r = 2 + 11 * k % std::max(G.RowCount() - 4, 1);
    while (G.IsNode(r) || (State != kSubGroupPerRecord && G.IsNode(r + 1)))
        ++r;
    return r;
}

// Step times over records of one group each, on the grouped grid against the ungrouped one; the rows are picked
// before the steps are timed.
template <typename StepAt>
void GroupedAgainstUngrouped(benchmark::State& state, int Steps, StepAt Step, bool Summary = false,
                             int State = kPlain, int Groups = 10'000)
{
    const int rows = int(state.range(0));
    std::vector<int> groupedRows, plainRows;
    const auto pick = [rows, Steps, Summary, State, Groups](bool Grouped, std::vector<int>& Rows) {
        return [rows, Steps, Grouped, Summary, State, Groups, &Rows] {
            TVxStringGrid& g = Grid(rows, Groups, Grouped, Summary && Grouped, State);
            Rows.clear();
            for (int k = 0; k < Steps; ++k)
                Rows.push_back(RecordRow(g, k, State));
        };
    };
    const auto steps = [rows, Step, Summary, State, Groups](bool Grouped, const std::vector<int>& Rows) {
        return Timed([rows, Step, Grouped, Summary, State, Groups, &Rows] {
            TVxStringGrid& g = Grid(rows, Groups, Grouped, Summary && Grouped, State);
            for (int r : Rows)
                Step(g, r);
        });
    };
    BackToBack(state, "grouped", "ungrouped", (std::int64_t(rows) * 10 + State) * 2 + (Summary ? 1 : 0) +
                                                  (Groups == 10'000 ? 0 : 100'000'000'000LL),
               pick(true, groupedRows),
               steps(true, groupedRows),
               pick(false, plainRows), steps(false, plainRows));
}

void BM_GroupedSwaps(benchmark::State& state)
{
    GroupedAgainstUngrouped(state, 1000, [](TVxStringGrid& g, int r) { CheckedSwapRows(g, r, r + 1); });
}

// A record near the top traded with one near the bottom, on a grid with a summary row under each group.
void BM_GroupedFarSwapsWithSummaries(benchmark::State& state)
{
    GroupedAgainstUngrouped(
        state, 1000,
        [](TVxStringGrid& g, int r) {
            int far = g.RowCount() - 1 - r;
            while (far > r && (g.IsNode(far) || g.IsSummary(far)))
                --far;
            CheckedSwapRows(g, r, far);
        },
        true);
}

void BM_GroupedMoves(benchmark::State& state)
{
    GroupedAgainstUngrouped(state, 100, [](TVxStringGrid& g, int r) { CheckedMoveRow(g, r, r + 1); }, false,
                            int(state.range(1)));
}

// The same rows in 10 groups of 10,000 or 100,000 records: 50 moves of a record one row down (as Ctrl+Down makes
// them), a block of 100 records moved one row down and back, and 5 records moved from the end of a group into the
// group after the next and back, with a group closed, a tenth of the records hidden, or summary rows: each reads
// the rows it crosses, not its group nor the group it joins.
void BM_GroupedMovesInBigGroups(benchmark::State& state)
{
    const int st = int(state.range(1));
    const bool summary = st == 4;
    const int gridState = summary ? int(kPlain) : st;
    if (state.range(2) == 0)
        GroupedAgainstUngrouped(state, 50, [](TVxStringGrid& g, int r) { CheckedMoveRow(g, r, r + 1); }, summary, gridState,
                                10);
    else if (state.range(2) == 2)
        GroupedAgainstUngrouped(
            state, 5,
            [](TVxStringGrid& g, int r) {
                // The record before the second group's header, moved past the next group into the one after it.
                const int per = g.RowCount() / 10;
                int from = r + per - 20, to = from + per + 40;
                while (g.IsNode(from) || g.IsSummary(from))
                    --from;
                while (g.IsNode(to) || g.IsSummary(to))
                    ++to;
                CheckedMoveRow(g, from, to);
                CheckedMoveRow(g, to, from);
            },
            summary, gridState, 10);
    else
        GroupedAgainstUngrouped(
            state, 1,
            [](TVxStringGrid& g, int r) {
                CheckedMoveRows(g, r, r + 101, 100);
                CheckedMoveRows(g, r + 1, r, 100);
            },
            summary, gridState, 10);
}

// The record row as far from the end as row r is from the top, or the nearest one above it.
int FarRecordRow(TVxStringGrid& g, int r)
{
    int far = g.RowCount() - 1 - r;
    while (far > r && g.IsNode(far))
        --far;
    return far;
}

// A record near the top moved to a record row near the bottom, past most of the 10,000 groups, also with the first
// group or the first sub-group closed.
void BM_GroupedFarMoves(benchmark::State& state)
{
    GroupedAgainstUngrouped(
        state, 20, [](TVxStringGrid& g, int r) { CheckedMoveRow(g, r, FarRecordRow(g, r)); }, false,
        int(state.range(1)));
}

// The machine's load beside a figure that it sways.
void NoteLoad(benchmark::State& state)
{
    double load[1] = {0};
    state.counters["load1"] = getloadavg(load, 1) == 1 ? load[0] : -1;
}

// A record near the top moved to a record row near the bottom and back.
void FarMoveThereAndBack(TVxStringGrid& g, int r)
{
    const int far = FarRecordRow(g, r);
    CheckedMoveRow(g, r, far);
    CheckedMoveRow(g, far, r);
}

// Records in 1,000 groups, each record a sub-group of its own (half the shown rows are headers) and one sub-group
// closed past the middle: 10 records near the top moved to a record row near the bottom, past the closed one, and
// back.
void BM_GroupedFarMovesPastAClosedSubGroup(benchmark::State& state)
{
    GroupedAgainstUngrouped(state, 10, FarMoveThereAndBack, false, kSubGroupPerRecord, 1'000);
    NoteLoad(state);
}

// What the ratio above cannot go below: the same moves on an ungrouped grid of as many rows as the grouped one
// holds (a header for each record and each group) against the ungrouped grid of the records alone. The cell store
// and the row heights shift every row a far move crosses, grouped or not.
void BM_UngroupedFarMovesOverAsManyRows(benchmark::State& state)
{
    const int records = int(state.range(0));
    const int rows = Grid(records, 1'000, true, false, kSubGroupPerRecord).RowCount() - 1;
    const auto moves = [](int Records) {
        return Timed([Records] {
            TVxStringGrid& g = Grid(Records, 1'000, false, false, kSubGroupPerRecord);
            for (int k = 0; k < 10; ++k)
                FarMoveThereAndBack(g, RecordRow(g, k, kSubGroupPerRecord));
        });
    };
    BackToBack(state, "as_many_rows", "records", -records, [] {}, moves(rows), [] {}, moves(records));
    NoteLoad(state);
}

void BM_GroupedSwapsBesideStates(benchmark::State& state)
{
    GroupedAgainstUngrouped(state, 1000, [](TVxStringGrid& g, int r) { CheckedSwapRows(g, r, r + 1); }, false,
                            int(state.range(1)));
}

// A record row inserted inside a group and removed again, so that the grid keeps its size.
void BM_GroupedInsertsRemoves(benchmark::State& state)
{
    GroupedAgainstUngrouped(
        state, 100,
        [](TVxStringGrid& g, int r) {
            g.InsertRows(r + 1, 1);
            g.RemoveRows(r + 1, 1);
        },
        false, int(state.range(1)));
}

// A record row inserted inside a group and taken away again as a child row of its group.
void BM_GroupedRemoveChildRows(benchmark::State& state)
{
    GroupedAgainstUngrouped(
        state, 100,
        [](TVxStringGrid& g, int r) {
            g.InsertRows(r + 1, 1);
            g.RemoveChildRow(g.RealRowIndex(r + 1));
        },
        false, int(state.range(1)));
}

// A child row inserted below a record of a group and taken away again.
void BM_GroupedInsertChildRows(benchmark::State& state)
{
    GroupedAgainstUngrouped(
        state, 100,
        [](TVxStringGrid& g, int r) {
            g.InsertChildRow(g.RealRowIndex(r), 1);
            g.RemoveChildRow(g.RealRowIndex(r + 1));
        },
        false, int(state.range(1)));
}

// A sort inside the groups by the numbers against one sort of the numbers, each on a fresh grid.
void BM_SortGroups(benchmark::State& state)
{
    const int rows = int(state.range(0)), groups = int(state.range(1));
    std::unique_ptr<TVxStringGrid> grouped, plain;
    const auto sort = [](std::unique_ptr<TVxStringGrid>& g, bool Grouped) {
        return Timed([&g, Grouped] {
            g->SortSettings().SetColumn(Grouped ? 2 : 3);
            if (Grouped)
                g->QSortGroup();
            else
                g->QSort();
        });
    };
    BackToBack(
        state, "groups", "column", std::int64_t(rows) * 100'000 + groups,
        [&] { grouped = MakeGrid(rows, groups, true); }, sort(grouped, true),
        [&] { plain = MakeGrid(rows, groups, false); }, sort(plain, false));
}

// A grid of Rows records, every tenth hidden, a match in every ninth, with a display-text hook when asked (1: one
// that reads nothing, 2: one that reads the row above by display index): 200 steps of FindNext through the hidden
// rows against 200 over the shown ones; down the column (0), up it (1), or along the rows (2).
void BM_FindNextHidden(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const int hook = int(state.range(1));
    const int direction = int(state.range(2));
    auto& grid = gFindGrids[{rows, hook}];
    if (!grid) {
        grid = std::make_unique<TVxStringGrid>();
        if (hook == 1)
            grid->OnGetDisplText = [](QObject*, int, int, QString&) {};   // changes no text
        if (hook == 2)
            grid->OnGetDisplText = [g = grid.get()](QObject*, int ACol, int ARow, QString&) {
                benchmark::DoNotOptimize(g->GetGridCell(ACol, ARow - 1));
            };
        grid->BeginLoading();
        grid->SetColCount(3);
        grid->SetRowCount(rows + 1);
        grid->EndLoading();
        for (int r = 1; r <= rows; ++r)
            grid->SetCells(1, r, r % 9 == 0 ? QStringLiteral("match %1").arg(r) : QStringLiteral("row %1").arg(r));
        TIntList hidden(0, 0);
        for (int r = 10; r <= rows; r += 10)
            hidden.Add(r);
        grid->HideRowList(hidden);
    }
    const auto walk = [&grid, direction](TFindParams Params) {
        if (direction == 1)
            Params.Include(TFindParameters::fnBackward);
        if (direction == 2)
            Params.Include(TFindParameters::fnDirectionLeftRight);
        return Timed([&grid, Params] {
            benchmark::DoNotOptimize(grid->FindFirst(QStringLiteral("match"), Params));
            for (int k = 1; k < 200; ++k)
                benchmark::DoNotOptimize(grid->FindNext());
        });
    };
    using fn = TFindParameters;
    BackToBack(state, "hidden", "shown", (rows * 3 + hook) * 3 + direction, [] {}, walk({fn::fnIncludeHiddenRows}), [] {},
               walk({}));
}

} // namespace

BENCHMARK(BM_FindNextHidden)->ArgNames({"rows", "hook", "walk"})->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2}, {0, 1, 2}})->UseManualTime()
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedSwaps)->ArgName("rows")->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedFarSwapsWithSummaries)->ArgName("rows")->Arg(100'000)->Arg(1'000'000)->UseManualTime()
    ->Iterations(3)->Unit(benchmark::kMillisecond);
// state: 0 nothing else, 1 a group closed, 2 a tenth filtered, 3 a node of the program's own.
BENCHMARK(BM_GroupedMoves)->ArgNames({"rows", "state"})->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 3}})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// state: 0 nothing else, 1 a group closed, 2 a tenth hidden, 4 summary rows, 5 a tenth filtered by the grid's
// filter; step 0: 50 moves by one, 1: a block, 2: 5 records moved into the group after the next and back.
BENCHMARK(BM_GroupedMovesInBigGroups)->ArgNames({"rows", "state", "step"})
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 4, 5}, {0, 1, 2}})->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// state: 0 nothing else, 1 the first group closed, 6 the first sub-group closed.
BENCHMARK(BM_GroupedFarMoves)->ArgNames({"rows", "state"})->ArgsProduct({{100'000, 1'000'000}, {0, 1, 6}})
    ->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedFarMovesPastAClosedSubGroup)->ArgName("rows")->Arg(100'000)->Arg(1'000'000)->UseManualTime()
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UngroupedFarMovesOverAsManyRows)->ArgName("rows")->Arg(100'000)->Arg(1'000'000)->UseManualTime()
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedSwapsBesideStates)->ArgNames({"rows", "state"})->ArgsProduct({{100'000, 1'000'000}, {1, 2, 3}})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedInsertsRemoves)->ArgNames({"rows", "state"})->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 3}})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedRemoveChildRows)->ArgNames({"rows", "state"})->ArgsProduct({{100'000, 1'000'000}, {0, 3}})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedInsertChildRows)->ArgNames({"rows", "state"})->ArgsProduct({{100'000, 1'000'000}, {0, 3}})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGroups)
    ->ArgNames({"rows", "groups"})
    ->Args({100'000, 1'000})
    ->Args({100'000, 10'000})
    ->Args({1'000'000, 1'000})
    ->Args({1'000'000, 10'000})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, Release);
}
