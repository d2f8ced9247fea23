// The grid's own state areas on large grids. Hidden rows: hide every other row of n and map every display row
// to its real row; insert and remove 1,000 rows in the middle of 1,000,000 with half of them hidden. Sorting:
// n rows of 10 columns by a text column and by a numeric column (every value distinct), the permutation applied
// to the rows, against
// QStandardItemModel::sort and QSortFilterProxyModel on the same data; and the string grid's own sort (QSort),
// which also moves the rows' cells, heights and marks.
#include "BenchMain.h"
#include "grid/model/GridIndex.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/core/RowSorter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/IntList.h"

#include <QApplication>
#include <algorithm>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>

namespace {

// Takes the odd rows, exactly n / 2 of them in ascending order: 1 and 3 for n = 5, and 1, 3, 5, 7
// and 9 for n = 10. Row 0 stays shown.
std::vector<int> EveryOther(int n)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(n / 2));
    for (int r = 1; r < n; r += 2)
        rows.push_back(r);
    return rows;
}

void BM_HideEveryOtherRow(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<int> rows = EveryOther(n);
    for (auto _ : state) {
        // A new map each round, since hiding changes it. Making the map is part of the time,
        // making the list of rows is not.
        THiddenIndexMap map(n);
        benchmark::DoNotOptimize(map.HideList(rows));
    }
    state.SetComplexityN(n);
}

void BM_MapDisplayToRealAcross(benchmark::State& state)
{
    const int n = int(state.range(0));
    THiddenIndexMap map(n);
    map.HideList(EveryOther(n));
    for (auto _ : state) {
        // 64 bits wide, because the even rows below 1,000,000 add up to about 2.5e11, far past an
        // int. Handing the sum to DoNotOptimize keeps the loop from being dropped.
        std::int64_t sum = 0;
        for (int d = 0; d < map.ShownCount(); ++d)
            sum += map.RealOf(d);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}

// Goes over all n real rows, so half of the calls ask for a hidden row and a round makes twice the
// calls of the display loop above.
void BM_MapRealToDisplayAcross(benchmark::State& state)
{
    const int n = int(state.range(0));
    THiddenIndexMap map(n);
    map.HideList(EveryOther(n));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int r = 0; r < n; ++r)
            sum += map.DisplayOf(r);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}

// One block of 1,000 rows in and out again.
void BM_InsertRemoveBlockMiddle(benchmark::State& state)
{
    const int n = int(state.range(0));
    THiddenIndexMap map(n);
    map.HideList(EveryOther(n));
    for (auto _ : state) {
        // Insert and Remove name the same 1,000 rows from n / 2 on, so each round leaves the map
        // at n rows for the next. The block keeps its size whatever n is.
        map.Follow(TRowChange::Insert(TRealRow(n / 2), 1000));
        map.Follow(TRowChange::Remove(TRealRow(n / 2), 1000));
    }
    state.SetComplexityN(n);
}

// 1,000 single rows in, then out again one at a time.
void BM_InsertRemoveSinglesMiddle(benchmark::State& state)
{
    const int n = int(state.range(0));
    THiddenIndexMap map(n);
    map.HideList(EveryOther(n));
    for (auto _ : state) {
        // Each row goes in at n / 2 and pushes the one before it down; taking out row n / 2 a
        // thousand times then removes just these rows.
        for (int i = 0; i < 1000; ++i)
            map.Follow(TRowChange::Insert(TRealRow(n / 2), 1));
        for (int i = 0; i < 1000; ++i)
            map.Follow(TRowChange::Remove(TRealRow(n / 2), 1));
    }
    state.SetComplexityN(n);
}

constexpr int kSortCols = 10;

// Column 0: eight random letters; column 1: an amount with two decimals, each row's its own (a shuffle of
// 0.25 .. n - 0.75); the others what a table holds besides.
struct SortData {
    // All three are indexed by row; number[r] is value[r] written out, the text for the grid and
    // the double for Qt's model.
    std::vector<QString> text, number;
    std::vector<double> value;
    explicit SortData(int n)
    {
        std::mt19937 rng(42);
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            order[std::size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int i = 0; i < n; ++i) {
            QString s(8, QLatin1Char(' '));
            for (QChar& c : s)
                c = QChar(u'a' + char16_t(rng() % 26));
            text.push_back(s);
            // order holds each of 0 .. n - 1 once, so no two amounts are equal. A row with order 7
            // gets 7.25 and the text "7.25"; a quarter is exact in binary, so text and double
            // agree.
            const double v = order[std::size_t(i)] + 0.25;
            value.push_back(v);
            number.push_back(QString::number(v, 'f', 2));
        }
    }
    QString Cell(int c, int r) const
    {
        if (c == 0)
            return text[std::size_t(r)];
        if (c == 1)
            return number[std::size_t(r)];
        return QStringLiteral("R%1C%2").arg(r).arg(c);
    }
};

// Makes the data of a size at the first call and keeps it, so every sort of that size gets the
// same rows. The reference stays good when other sizes are added, as the map holds only pointers.
const SortData& Data(int n)
{
    static std::map<int, std::unique_ptr<SortData>> cache;
    auto& d = cache[n];
    if (!d)
        d = std::make_unique<SortData>(n);
    return *d;
}

// A grid's rows as the grid keeps them: one list of cell texts per row.
class RowsSource : public TSortCellSource {
public:
    std::vector<QStringList> rows;
    int SortColCount() const override { return kSortCols; }
    QString SortCellText(int c, int r) const override { return rows[std::size_t(r)][c]; }
    QString SortStrippedCellText(int c, int r) const override { return SortCellText(c, r); }
    bool SortIsCheckBox(int, int) const override { return false; }
    bool SortCheckBoxState(int, int) const override { return false; }
    std::int64_t SortGraphicKey(int, int) const override { return -1; }
};

// Lets TSortSettings work without a grid: requests to repaint or sort do nothing, so only the sort
// the benchmark calls itself takes time. The index list is borrowed and must outlive the host.
class TBenchHost : public TSortSettingsHost {
public:
    explicit TBenchHost(TSortIndexList& indexes) : FIndexes(indexes) {}
    int SortHostFixedRows() const override { return 1; }
    TSortIndexList& SortHostIndexes() override { return FIndexes; }
    void SortHostRepaint(int) override {}
    void SortHostSort(bool) override {}

private:
    TSortIndexList& FIndexes;
};

void SortGrid(benchmark::State& state, int col)
{
    const int n = int(state.range(0));
    const SortData& data = Data(n);
    RowsSource source;
    for (int i = 0; i < n; ++i) {
        QStringList row;
        for (int c = 0; c < kSortCols; ++c)
            row << data.Cell(c, i);
        source.rows.push_back(row);
    }
    // The first order, put back before each round so that none starts with sorted rows.
    // QStringList shares its data, so putting it back copies no cell text.
    const std::vector<QStringList> unsorted = source.rows;
    TSortIndexList indexes;
    TBenchHost host(indexes);
    TSortSettings settings(host);
    settings.SetFull(false);
    for (auto _ : state) {
        state.PauseTiming();
        source.rows = unsorted;
        state.ResumeTiming();
        // Both halves are timed: SortByColumn gives the new order of rows 0 to n - 1 as a vector,
        // then ApplyRowPermutation moves the rows.
        TRowSorter sorter(source, settings);
        const std::vector<int> perm = sorter.SortByColumn(col, 0, n - 1);
        ApplyRowPermutation(source.rows, perm, 0);
    }
    state.SetComplexityN(n);
}
void BM_Sort_Text_Grid(benchmark::State& state) { SortGrid(state, 0); }
void BM_Sort_Numeric_Grid(benchmark::State& state) { SortGrid(state, 1); }

// The grid sorts its own rows; each round starts from the unsorted order (QUnSort, not timed).
void SortWholeGrid(benchmark::State& state, int col)
{
    const int n = int(state.range(0));
    const SortData& data = Data(n);
    TVxStringGrid grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(kSortCols);
    grid.SetRowCount(n);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < kSortCols; ++c)
            grid.SetCells(c, i, data.Cell(c, i));
    // Keep this after the filling and before the first Sort: the order the rows have here is the
    // one QUnSort is to bring back in the loop.
    grid.InitSortXRef();
    for (auto _ : state) {
        // The grid is never shown, so no painting is in this time.
        grid.Sort(col, TSortDirection::sdAscending);
        state.PauseTiming();
        grid.QUnSort();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
void BM_Sort_Text_VxStringGrid(benchmark::State& state) { SortWholeGrid(state, 0); }
void BM_Sort_Numeric_VxStringGrid(benchmark::State& state) { SortWholeGrid(state, 1); }

// The same data as Qt keeps it: texts as strings, numbers as doubles (so Qt compares them as numbers).
std::unique_ptr<QStandardItemModel> MakeModel(const SortData& data, int n)
{
    auto model = std::make_unique<QStandardItemModel>(n, kSortCols);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < kSortCols; ++c) {
            auto* item = new QStandardItem;
            // The sort compares the display role, so the double goes there; as texts, "10.25"
            // would come before "9.25".
            if (c == 1)
                item->setData(data.value[std::size_t(i)], Qt::DisplayRole);
            else
                item->setText(data.Cell(c, i));
            model->setItem(i, c, item);
        }
    return model;
}

// Sorting moves the model's own items, so each round builds a model in the first order. reset()
// destroys it while the clock is stopped; left to the end of the loop body, freeing n * 10 items
// would be timed.
void SortModel(benchmark::State& state, int col)
{
    const int n = int(state.range(0));
    const SortData& data = Data(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = MakeModel(data, n);
        state.ResumeTiming();
        model->sort(col);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
void BM_Sort_Text_QStandardItemModel(benchmark::State& state) { SortModel(state, 0); }
void BM_Sort_Numeric_QStandardItemModel(benchmark::State& state) { SortModel(state, 1); }

// The proxy keeps its order in a mapping of its own and leaves the source as it was, so one model
// serves all rounds. It does not own the model, which has to outlive it.
void SortProxy(benchmark::State& state, int col)
{
    const int n = int(state.range(0));
    const SortData& data = Data(n);
    auto model = MakeModel(data, n);
    for (auto _ : state) {
        state.PauseTiming();
        auto proxy = std::make_unique<QSortFilterProxyModel>();
        proxy->setSourceModel(model.get());
        state.ResumeTiming();
        proxy->sort(col);
        state.PauseTiming();
        proxy.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
void BM_Sort_Text_QSortFilterProxyModel(benchmark::State& state) { SortProxy(state, 0); }
void BM_Sort_Numeric_QSortFilterProxyModel(benchmark::State& state) { SortProxy(state, 1); }

} // namespace

// Sizes 10,000, 100,000 and 1,000,000; Complexity() fits a growth curve to the times by the n
// given to SetComplexityN.
BENCHMARK(BM_HideEveryOtherRow)->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity();
BENCHMARK(BM_MapDisplayToRealAcross)->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity();
BENCHMARK(BM_MapRealToDisplayAcross)->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity();
BENCHMARK(BM_InsertRemoveBlockMiddle)->Unit(benchmark::kMicrosecond)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity();
BENCHMARK(BM_InsertRemoveSinglesMiddle)->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity();
// Between its two ends a range takes the powers of the multiplier, not multiples of the lower end:
// the sizes are 12,500, 16,384, 32,768, 65,536 and 100,000.
BENCHMARK(BM_Sort_Text_Grid)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Text_VxStringGrid)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Text_QStandardItemModel)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Text_QSortFilterProxyModel)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Numeric_Grid)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Numeric_VxStringGrid)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Numeric_QStandardItemModel)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_Sort_Numeric_QSortFilterProxyModel)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
