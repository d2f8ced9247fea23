// The grid's find against the plain loop a program would write over the same texts held in a
// std::vector<QString>, row by row (BM_Find), and against the item-by-item loop over Qt's model, which copies each
// cell (BM_FindModel): the same 10 columns (see SideBySide.h), the text sought in the last cell. BM_FindFloor
// gives the least any find must do there against the same plain loop. The first show is FirstShowBench's, a
// process per side.
#include "SideBySide.h"

#include <vector>

namespace {

const QString kNeedle = QStringLiteral("Needle");
const QString kSought = QStringLiteral("needle");   // any case, anywhere in the text

// The grid with the needle in its last cell; Other makes the other side's table and returns the loop that finds
// the row of the needle in it.
template <typename MakeOther>
void Find(benchmark::State& state, MakeOther makeOther)
{
    const int rows = int(state.range(0));
    auto grid = MakeSideGrid(rows);
    grid->SetCells(kSideCols - 1, rows, kNeedle);
    auto otherFind = makeOther(rows);
    TPoint found{-1, -1};
    int foundRow = -1;
    SideBySide(
        state, [] {}, [&] { found = grid->FindFirst(kSought, {TFindParameters::fnDirectionLeftRight}); }, [] {},
        [&] { foundRow = otherFind(); });
    if (found.Y != rows || foundRow != rows - 1)
        state.SkipWithError("the two sides find different cells");
}

void BM_Find(benchmark::State& state)
{
    Find(state, [](int rows) {
        auto texts = std::make_shared<std::vector<QString>>();
        texts->reserve(std::size_t(rows) * kSideCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kSideCols; ++c)
                texts->push_back(SideCell(c, r));
        texts->back() = kNeedle;
        return [texts] {
            const std::size_t n = texts->size();
            for (std::size_t i = 0; i < n; ++i)
                if ((*texts)[i].contains(kSought, Qt::CaseInsensitive))
                    return int(i / kSideCols);
            return -1;
        };
    });
}

void BM_FindModel(benchmark::State& state)
{
    Find(state, [](int rows) {
        std::shared_ptr<QStandardItemModel> model = MakeSideModel(rows);
        model->item(rows - 1, kSideCols - 1)->setText(kNeedle);
        return [model, rows] {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < kSideCols; ++c)
                    if (model->item(r, c)->text().contains(kSought, Qt::CaseInsensitive))
                        return r;
            return -1;
        };
    });
}

// The floor of a find at the last cell: every character of every text looked at once, for the sought text's
// first letter in either case (no match, no case folding), against the plain loop of BM_Find.
void BM_FindFloor(benchmark::State& state)
{
    const int rows = int(state.range(0));
    std::vector<QString> texts;
    texts.reserve(std::size_t(rows) * kSideCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kSideCols; ++c)
            texts.push_back(SideCell(c, r));
    texts.back() = kNeedle;
    const char16_t lower = kSought.front().toLower().unicode(), upper = kSought.front().toUpper().unicode();
    std::size_t seen = 0;
    int foundRow = -1;
    BackToBack(
        state, "floor", "loop", state.range(0) + 1, [] {},
        Timed([&] {
            seen = 0;
            for (const QString& text : texts)
                for (const QChar ch : text)
                    seen += ch.unicode() == lower || ch.unicode() == upper;
            benchmark::DoNotOptimize(seen);
        }),
        [] {},
        Timed([&] {
            foundRow = -1;
            for (std::size_t i = 0; i < texts.size() && foundRow < 0; ++i)
                if (texts[i].contains(kSought, Qt::CaseInsensitive))
                    foundRow = int(i / kSideCols);
        }));
    if (foundRow != rows - 1 || seen == 0)
        state.SkipWithError("the loop did not find the last row");
}

} // namespace

BENCHMARK(BM_FindFloor)->Apply(SideSizes);
BENCHMARK(BM_FindFloor)->Apply(SideMillion);
BENCHMARK(BM_Find)->Apply(SideSizes);
BENCHMARK(BM_Find)->Apply(SideMillion);
BENCHMARK(BM_FindModel)->Apply(SideSizes);
BENCHMARK(BM_FindModel)->Apply(SideMillion);

int main(int argc, char** argv)
{
    return RunSideBySide(argc, argv);
}
