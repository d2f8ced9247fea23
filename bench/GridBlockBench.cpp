// A block of 1,000 rows on 10 columns with a tenth of the rows hidden (in blocks of five), side by side with Qt's
// models doing the same in one call:
// - removed through a plain (shift-click) selection, beside QStandardItemModel::removeRows of the block;
// - moved 5,000 rows down and back, beside moveRows of a table model over rows (QStandardItemModel has none);
// at 100,000 and 1,000,000 rows. Read the median of "ratio" (grid time / Qt's).
// Hiding rows on the same grids: one HideRows(r, r) call, timed alone; and the tenth hidden in blocks of five
// (20,000 blocks at 1,000,000 rows) one HideRows call per block beside one HideRowList of the same rows.
// Besides: the resident memory of a 1,000,000 x 10 grid before and after column changes (inserts, removals, a
// move, and ten inserts each undone by a removal), and a repaint of a shown grid holding a 100 KB rich cell
// beside the same grid with a plain cell there.
#include "RowsLanded.h"
#include "SideBySide.h"
#include "grid/model/ModelTypes.h"
#include "grid/model/RichText.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QStandardItemModel>
#include <array>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kBlock = 1000;
constexpr int kMoveBy = 5000;

// The plain table model Qt's documentation describes, its rows in one vector: moveRows rotates them in place.
class TRowsModel : public QAbstractTableModel {
public:
    explicit TRowsModel(int Rows)
        : FRows(std::size_t(Rows))
    {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < kSideCols; ++c)
                FRows[std::size_t(r)][std::size_t(c)] = SideCell(c, r);
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FRows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kSideCols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return FRows[std::size_t(index.row())][std::size_t(index.column())];
    }
    bool moveRows(const QModelIndex& from, int row, int count, const QModelIndex& to, int dest) override
    {
        if (!beginMoveRows(from, row, row + count - 1, to, dest))
            return false;
        const auto at = [this](int i) { return FRows.begin() + i; };
        if (dest > row)
            std::rotate(at(row), at(row + count), at(dest));
        else
            std::rotate(at(dest), at(row), at(row + count));
        endMoveRows();
        return true;
    }

private:
    std::vector<std::array<QString, kSideCols>> FRows;
};

// Grids and models live across rounds at each size (each round puts back what it took or moved), until main
// lets them go while the application still runs.
std::map<int, std::unique_ptr<TVxStringGrid>> grids;
std::map<int, std::unique_ptr<QStandardItemModel>> itemModels;
std::map<int, std::unique_ptr<TRowsModel>> rowModels;

TVxStringGrid& SharedGrid(int rows)
{
    auto& g = grids[rows];
    if (!g)
        g = MakeTenthHiddenGrid(rows);
    return *g;
}

void BM_RemoveSelectedBlock(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVxStringGrid& grid = SharedGrid(rows);
    auto& model = itemModels[rows];
    if (!model)
        model = MakeSideModel(rows);
    const int top = rows / 2;
    SideBySide(
        state,
        [&] {
            if (grid.RowCount() < rows * 9 / 10)
                grid.InsertRows(top, kBlock);
            grid.SetSelection(TGridRect{0, top, kSideCols - 1, top + kBlock - 1});
        },
        [&] { grid.RemoveSelectedRows(); },
        [&] {
            if (model->rowCount() < rows)
                model->insertRows(top, kBlock);
        },
        [&] { model->removeRows(top, kBlock); });
}

void BM_MoveBlock(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVxStringGrid& grid = SharedGrid(rows);
    auto& model = rowModels[rows];
    if (!model)
        model = std::make_unique<TRowsModel>(rows);
    const int top = rows / 4;
    const auto nothing = [] {};
    SideBySide(
        state, nothing,
        [&] {
            CheckedMoveRows(grid, top, top + kMoveBy, kBlock);
            CheckedMoveRows(grid, top + kMoveBy - kBlock, top, kBlock);
        },
        nothing,
        [&] {
            model->moveRows({}, top, kBlock, {}, top + kMoveBy);
            model->moveRows({}, top + kMoveBy - kBlock, kBlock, {}, top);
        });
}

void BM_HideOneRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVxStringGrid& grid = SharedGrid(rows);
    const int real = rows / 2 + 1;   // shown: the hidden blocks start at real rows 46, 96, ...
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        grid.HideRows(real, real);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        grid.UnHideRows(real, real);
    }
}

// Two grids without hidden rows, one for each side; each round shows every row again before it hides.
std::map<int, std::unique_ptr<TVxStringGrid>> callGrids, listGrids;

void BM_HideBlocksOneByOne(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto& calls = callGrids[rows];
    auto& list = listGrids[rows];
    if (!calls) {
        calls = MakeSideGrid(rows, false);
        list = MakeSideGrid(rows, false);
    }
    TIntList hidden(0, 0);   // display rows before the list applies: the real rows, none hidden yet
    std::vector<int> firsts;
    for (int r = 1; r <= rows; ++r)
        if (((r - 1) / 5) % 10 == 9) {
            hidden.Add(r);
            if ((r - 1) % 5 == 0)
                firsts.push_back(r);
        }
    state.counters["blocks"] = double(firsts.size());
    BackToBack(
        state, "calls", "list", rows, [&] { calls->UnHideRowsAll(); },
        Timed([&] {
            for (int first : firsts)
                calls->HideRows(first, first + 4);
        }),
        [&] { list->UnHideRowsAll(); }, Timed([&] { list->HideRowList(hidden); }));
    if (calls->RowCount() != list->RowCount())
        state.SkipWithError("the two sides hid different rows");
}

// One round: the grid made and filled, then each column change in turn; the counters are the resident memory
// after each.
void BM_ColumnChangesMemory(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        grids.clear();
        state.ResumeTiming();
        std::unique_ptr<TVxStringGrid> grid = MakeSideGrid(rows, false);
        state.counters["filled_MB"] = ResidentMB();
        grid->InsertCols(3, 1);
        state.counters["inserted_MB"] = ResidentMB();
        grid->RemoveCols(3, 1);
        state.counters["removed_MB"] = ResidentMB();
        grid->MoveColumn(2, 7);
        state.counters["moved_MB"] = ResidentMB();
        grid->InsertCols(1, 1);
        grid->InsertCols(8, 1);
        state.counters["two_more_MB"] = ResidentMB();
        // Past the room each row keeps: every row moves into a longer list.
        grid->InsertCols(2, 1);
        state.counters["third_MB"] = ResidentMB();
        for (int k = 0; k < 10; ++k) {
            grid->InsertCols(2 + k % 5, 1);
            grid->RemoveCols(4, 1);
        }
        state.counters["ten_pairs_MB"] = ResidentMB();
    }
}

// About 100 KB of alternating plain and bold words.
QString HundredKilobytesOfRtf()
{
    TRichDocument doc;
    TRichFormat plain, bold;
    bold.Bold = true;
    QString rtf;
    for (int i = 0; rtf.size() < 100 * 1024; i += 500) {
        for (int k = 0; k < 500; ++k)
            doc.Append(QStringLiteral("word%1 ").arg(i + k), k % 2 ? bold : plain);
        rtf = WriteRichText(doc);
    }
    return rtf;
}

// The same shown grid, one cell holding the rich text on one side and a plain text on the other, painted whole.
void BM_RepaintRichCell(benchmark::State& state)
{
    auto rich = MakeSideGrid(20);
    auto plain = MakeSideGrid(20);
    rich->SetColWidths(2, 300);
    plain->SetColWidths(2, 300);
    rich->SetCells(2, 3, HundredKilobytesOfRtf());
    plain->SetCells(2, 3, QStringLiteral("word0 word1 word2"));
    const auto nothing = [] {};
    BackToBack(state, "rich", "plain", 100, nothing, Timed([&] { PaintWhole(*rich); }), nothing,
               Timed([&] { PaintWhole(*plain); }));
}

} // namespace

BENCHMARK(BM_RemoveSelectedBlock)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);
BENCHMARK(BM_MoveBlock)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);
BENCHMARK(BM_RemoveSelectedBlock)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(4)->Iterations(1);
BENCHMARK(BM_MoveBlock)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(4)->Iterations(1);
BENCHMARK(BM_HideOneRow)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(5);
BENCHMARK(BM_HideBlocksOneByOne)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_HideBlocksOneByOne)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(1)->Iterations(1);
BENCHMARK(BM_ColumnChangesMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RepaintRichCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(10);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, [] {
        grids.clear();
        callGrids.clear();
        listGrids.clear();
        itemModels.clear();
        rowModels.clear();
    });
}
