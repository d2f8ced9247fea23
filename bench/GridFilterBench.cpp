// The string grid filtering its own rows against QSortFilterProxyModel over QStandardItemModel: 10 columns, the
// same header texts (see SideBySide.h). Two rows each: the filter alone, against the proxy with no view attached;
// and what a user waits for, against the proxy shown in a table view, both widgets painted whole after each step.
// Filter: a numeric rule on column 1 or a wildcard text pattern on column 2, applied; unfilter: the level taken
// off again (applied untimed first). Re-filters (each side has filtered before) and first passes (a fresh proxy, a
// fresh grid) are timed apart. The rows the grid parks carry all their cells.
#include "SideBySide.h"
#include "grid/model/RowFilter.h"

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <optional>

namespace {

// The numeric rule as a proxy must write it: the text of column 0 read as a number, compared.
class GreaterThanProxy : public QSortFilterProxyModel {
public:
    void SetLimit(std::optional<double> limit)
    {
        FLimit = limit;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!FLimit)   // the text rule, if any
            return QSortFilterProxyModel::filterAcceptsRow(row, parent);
        bool ok = false;
        const double v = sourceModel()->index(row, 0, parent).data().toString().toDouble(&ok);
        return !ok || v > *FLimit;
    }

private:
    std::optional<double> FLimit;
};

struct Sides {
    std::unique_ptr<TVxStringGrid> grid;
    std::unique_ptr<QStandardItemModel> model;
    GreaterThanProxy proxy;
    std::unique_ptr<QTableView> view;

    Sides(int rows, bool shown) : grid(MakeSideGrid(rows, shown)), model(MakeSideModel(rows))
    {
        proxy.setSourceModel(model.get());
        if (shown)
            view = MakeSideView(proxy);
    }
    // The proxy filters when its rows are asked for: the view asks as it paints, the filter alone here.
    void QtRows()
    {
        if (view)
            PaintWhole(*view);
        else
            benchmark::DoNotOptimize(proxy.rowCount());
    }
    void GridCondition(bool text)
    {
        TFilterData* item = grid->Filter().GetColFilter(text ? 1 : 0);
        item->Condition = text ? QStringLiteral("*ab*") : QStringLiteral(">500");
        item->CaseSensitive = false;
    }
    void GridRows()
    {
        if (view)
            PaintWhole(*grid);
    }
    void QtCondition(bool text, bool on)
    {
        if (!text) {
            proxy.SetLimit(on ? std::optional<double>(500) : std::nullopt);
            return;
        }
        proxy.setFilterKeyColumn(1);
        proxy.setFilterRegularExpression(on ? QRegularExpression(QRegularExpression::wildcardToRegularExpression("*ab*"),
                                                                 QRegularExpression::CaseInsensitiveOption)
                                            : QRegularExpression());
    }
    void Check(benchmark::State& state)
    {
        if (grid->RowCount() - 1 != proxy.rowCount())
            state.SkipWithError(QStringLiteral("the two sides show different rows: %1 and %2").arg(grid->RowCount() - 1).arg(proxy.rowCount()).toStdString().c_str());
    }
};

// Before every round both sides are made afresh (grid; model, proxy and view) and brought to the same state the
// same way, untimed: Filtered, the level applied; otherwise applied and taken off again, so that the timed step
// is a re-filter on both sides (the proxy has mapped its rows, the grid has filtered once). A proxy whose mapping
// lives on from round to round pays for what earlier rounds left (one unfilter at 1M took seconds after a filter,
// milliseconds after another unfilter): the same start every round is the fair one.
template <typename GridStep, typename QtStep>
void FromFreshSides(benchmark::State& state, bool text, bool shown, bool Filtered, GridStep gridStep, QtStep qtStep)
{
    const int rows = int(state.range(0));
    std::unique_ptr<Sides> s;
    SideBySide(
        state,
        [&] {
            s.reset();
            s = std::make_unique<Sides>(rows, shown);
            s->GridCondition(text);
            s->grid->ApplyFilter();
            if (!Filtered)
                s->grid->RemoveLastFilter();
            s->GridRows();
            s->QtCondition(text, true);
            s->QtRows();
            if (!Filtered) {
                s->QtCondition(text, false);
                s->QtRows();
            }
        },
        [&] { gridStep(*s); }, [] {}, [&] { qtStep(*s); });
    if (s)
        s->Check(state);
}

void Filter(benchmark::State& state, bool text, bool shown)
{
    FromFreshSides(
        state, text, shown, false,
        [](Sides& s) {
            s.grid->ApplyFilter();
            s.GridRows();
        },
        [text](Sides& s) {
            s.QtCondition(text, true);
            s.QtRows();
        });
}

void Unfilter(benchmark::State& state, bool shown)
{
    FromFreshSides(
        state, false, shown, true,
        [](Sides& s) {
            s.grid->RemoveLastFilter();
            s.GridRows();
        },
        [](Sides& s) {
            s.QtCondition(false, false);
            s.QtRows();
        });
}

// First passes on both sides: a proxy set on the model just before (untimed) builds its mapping as it filters,
// which a re-filter of the same proxy (BM_Filter*) finds made; the grid, made afresh just before (untimed),
// filters for the first time, into memory it has not used yet.
void FirstPass(benchmark::State& state, bool text)
{
    const int rows = int(state.range(0));
    Sides s(rows, false);
    std::unique_ptr<GreaterThanProxy> fresh;
    SideBySide(
        state,
        [&] {
            s.grid.reset();
            s.grid = MakeSideGrid(rows, false);
            s.GridCondition(text);
        },
        [&] { s.grid->ApplyFilter(); },
        [&] {
            fresh.reset();
            fresh = std::make_unique<GreaterThanProxy>();
            fresh->setSourceModel(s.model.get());
        },
        [&] {
            if (text) {
                fresh->setFilterKeyColumn(1);
                fresh->setFilterRegularExpression(QRegularExpression(
                    QRegularExpression::wildcardToRegularExpression("*ab*"), QRegularExpression::CaseInsensitiveOption));
            } else {
                fresh->SetLimit(500);
            }
            benchmark::DoNotOptimize(fresh->rowCount());
        });
    if (fresh && s.grid->RowCount() - 1 != fresh->rowCount())
        state.SkipWithError("the two sides show different rows");
}

void BM_FilterNumeric(benchmark::State& state) { Filter(state, false, false); }
void BM_FilterNumericFirstPass(benchmark::State& state) { FirstPass(state, false); }
void BM_FilterTextFirstPass(benchmark::State& state) { FirstPass(state, true); }
void BM_FilterText(benchmark::State& state) { Filter(state, true, false); }
void BM_Unfilter(benchmark::State& state) { Unfilter(state, false); }
void BM_FilterNumericShown(benchmark::State& state) { Filter(state, false, true); }
void BM_FilterTextShown(benchmark::State& state) { Filter(state, true, true); }
void BM_UnfilterShown(benchmark::State& state) { Unfilter(state, true); }

} // namespace

BENCHMARK(BM_FilterNumeric)->Apply(SideSizes);
BENCHMARK(BM_FilterNumeric)->Apply(SideMillion);
BENCHMARK(BM_FilterText)->Apply(SideSizes);
BENCHMARK(BM_FilterText)->Apply(SideMillion);
BENCHMARK(BM_FilterNumericFirstPass)->Apply(SideSizes);
BENCHMARK(BM_FilterNumericFirstPass)->Apply(SideMillion);
BENCHMARK(BM_FilterTextFirstPass)->Apply(SideSizes);
BENCHMARK(BM_FilterTextFirstPass)->Apply(SideMillion);
BENCHMARK(BM_Unfilter)->Apply(SideSizes);
BENCHMARK(BM_Unfilter)->Apply(SideMillion);
BENCHMARK(BM_FilterNumericShown)->Apply(SideSizes);
BENCHMARK(BM_FilterNumericShown)->Apply(SideMillion);
BENCHMARK(BM_FilterTextShown)->Apply(SideSizes);
BENCHMARK(BM_FilterTextShown)->Apply(SideMillion);
BENCHMARK(BM_UnfilterShown)->Apply(SideSizes);
BENCHMARK(BM_UnfilterShown)->Apply(SideMillion);

int main(int argc, char** argv)
{
    return RunSideBySide(argc, argv);
}
