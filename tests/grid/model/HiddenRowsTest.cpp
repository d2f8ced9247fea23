#include "grid/model/HiddenRows.h"
#include "grid/model/GridIndex.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <random>

namespace {
TParkedRows Rows(std::initializer_list<int> reals)
{
    TParkedRows rows;
    for (int real : reals)
        rows.Add(real, 20, {TGridCell{QString::number(real), nullptr}});
    return rows;
}

// Each hidden row's first cell, which holds its real row when parked: shows that cells stay with their rows.
std::vector<int> Texts(const std::vector<TGridCells>& cells)
{
    std::vector<int> out;
    for (const TGridCells& row : cells)
        out.push_back(row.empty() ? -1 : row[0].Text.toInt());
    return out;
}

void ParkDisplays(THiddenRows& h, const std::vector<int>& displays, const std::vector<QString>& texts)
{
    std::vector<TGridCells> cells;
    for (const QString& text : texts)
        cells.push_back({TGridCell{text, nullptr}});
    h.ParkShownLevel(displays, std::move(cells), std::vector<std::uint16_t>(displays.size(), 20));
}
} // namespace

// The records stay in ascending real order beside the map, whatever order they were parked in.
TEST(HiddenRows, RecordsAndMapStayInStep)
{
    THiddenRows h;
    h.SetTotal(20);
    h.Park(Rows({9, 3}));
    h.Park(Rows({4, 3, 4}));   // 3 is already hidden, 4 is given twice
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{3, 4, 9}));
    EXPECT_EQ(h.Map().Hidden(), (std::vector<int>{3, 4, 9}));
    EXPECT_EQ(h.Map().RealOf(3), 5);

    h.Follow(TRowChange::Insert(TRealRow(4), 2));   // real 4 is hidden: it moves with what follows
    EXPECT_EQ(h.Map().Hidden(), (std::vector<int>{3, 6, 11}));
    h.Follow(TRowChange::Remove(TRealRow(7), 3));   // shown reals 7, 8, 9
    EXPECT_EQ(h.Map().Hidden(), (std::vector<int>{3, 6, 8}));
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{3, 4, 9}));
    EXPECT_EQ((*h.Find(8))[0].Text, "9");
    EXPECT_EQ(h.Find(7), nullptr);

    const TParkedRows taken = h.Take(5, 8);
    EXPECT_EQ(taken.Reals, (std::vector<int>{6, 8}));
    EXPECT_EQ(taken.Cells[1][0].Text, "9");
    EXPECT_EQ(taken.Heights, (std::vector<std::uint16_t>{20, 20}));
    EXPECT_EQ(h.Map().Hidden(), (std::vector<int>{3}));
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{3}));

    // A move that passes parked rows: each keeps its cells in the new real order.
    h.Park(Rows({10, 12}));
    h.Follow(TRowChange::Move(TRealRow(12), TRealRow(0)));
    EXPECT_EQ(h.Map().Hidden(), (std::vector<int>{0, 4, 11}));
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{12, 3, 10}));
}

TEST(HiddenRows, LevelsAreLiftedApartFromRowsHiddenOtherwise)
{
    THiddenRows h;
    h.SetTotal(10);
    h.Park(Rows({2}));
    h.MarkByNode(2);
    ParkDisplays(h, {4, 6}, {"5", "7"});   // reals 5 and 7
    ParkDisplays(h, {5}, {"8"});           // real 8
    EXPECT_EQ(h.Map().FilterLevel(), 2);
    EXPECT_EQ(h.TakeLevel().Reals, (std::vector<int>{8}));
    const TParkedRows first = h.TakeLevel();
    EXPECT_EQ(first.Reals, (std::vector<int>{5, 7}));
    EXPECT_EQ(Texts(first.Cells), (std::vector<int>{5, 7}));
    EXPECT_EQ(h.TakeLevel().Size(), 0u);
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{2}));
    EXPECT_TRUE(h.Map().IsHidden(2));
    EXPECT_TRUE(h.IsByNode(2));
    // The node's mark is no height.
    EXPECT_EQ(h.TakeAll().Heights, (std::vector<std::uint16_t>{20}));
}

// Rows parked by display index land on the real rows they stand for, past rows hidden before.
TEST(HiddenRows, ShownLevelTakesTheRealRowsItsDisplayRowsStandFor)
{
    THiddenRows h;
    h.SetTotal(10);
    h.Park(Rows({1}));
    ParkDisplays(h, {3}, {"4"});   // real 4
    // Display rows 1, 3 and 5 are now reals 2, 5 and 7.
    ParkDisplays(h, {1, 3, 5}, {"2", "5", "last"});
    EXPECT_EQ(h.Map().Hidden(), (std::vector<int>{1, 2, 4, 5, 7}));
    EXPECT_EQ(h.Map().LevelOf(7), 2);
    EXPECT_EQ((*h.Find(7))[0].Text, "last");
    EXPECT_EQ((*h.Find(4))[0].Text, "4");
    EXPECT_EQ(h.TakeLevel().Reals, (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(h.TakeLevel().Reals, (std::vector<int>{4}));
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{1}));
}

// Every kind of change but a general map follows the parked rows over its span alone: it agrees with the same
// change given as a map, level and cells included.
TEST(HiddenRows, ChangesOverASpanAgreeWithTheGeneralMap)
{
    std::mt19937 rng(5);
    const auto pick = [&rng](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    for (int round = 0; round < 300; ++round) {
        const int total = 2 + pick(20);
        THiddenRows span, general;
        for (THiddenRows* h : {&span, &general}) {
            h->SetTotal(total);
            std::mt19937 same{unsigned(round)};
            for (int r = 0; r < total; ++r)
                if (same() % 3 == 0)
                    h->Park(Rows({r}));
        }
        const int a = pick(total), b = pick(total), k = 1 + pick(total - a);
        std::vector<int> gone;
        for (int r = a; r < total; ++r)
            if (pick(3) == 0)
                gone.push_back(r);
        const int lo = std::min(a, b), mid = lo + 1 + pick(total - lo - 1), end = mid + 1 + pick(total - mid);
        std::vector<int> shuffled(static_cast<std::size_t>(std::max(a, b) + 1 - lo));
        std::iota(shuffled.begin(), shuffled.end(), lo);
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        const TRowChange changes[] = {
            TRowChange::Insert(TRealRow(a), k),
            TRowChange::Remove(TRealRow(a), k),
            TRowChange::RemoveSome(gone),
            TRowChange::Move(TRealRow(a), TRealRow(b)),
            TRowChange::Swap(TRealRow(a), TRealRow(b)),
            mid < total && end <= total ? TRowChange::Rotate(TRealRow(lo), TRealRow(mid), TRealRow(end))
                                        : TRowChange::Remove(TRealRow(a), 1),
            TRowChange::Reorder(TRealRow(lo), shuffled),
        };
        const TRowChange& c = changes[std::size_t(pick(7))];
        std::vector<int> map(static_cast<std::size_t>(total), 0);
        for (int r = 0; r < total; ++r)
            map[std::size_t(r)] = c.At(r);
        span.Follow(c);
        general.Follow(TRowChange::Map(map, c.NewCount(total) - (total - int(std::count(map.begin(), map.end(), -1)))));
        SCOPED_TRACE(round);
        ASSERT_EQ(span.Map().Hidden(), general.Map().Hidden());
        ASSERT_EQ(span.Map().Count(), general.Map().Count());
        ASSERT_EQ(Texts(span.Cells()), Texts(general.Cells()));
    }
}

// Through the view every real row reads and writes where it stands, shown or parked, and a change that moves rows
// meanwhile works on the store's own places; without the view the store reads by place again.
TEST(HiddenRows, AllRowsViewFindsRealRowsWhereTheyStand)
{
    THiddenRows h;
    h.SetTotal(8);
    h.Park(Rows({2, 3, 6}));
    TGridStore store;
    const int shownReals[] = {0, 1, 4, 5, 7};
    for (int place = 0; place < 5; ++place)
        store.SetText(0, place, QString::number(shownReals[place]));
    const auto column = [&store](int c, int n) {
        QStringList texts;
        for (int r = 0; r < n; ++r)
            texts << store.Text(c, r);
        return texts.join(',');
    };

    TAllRowsView view(h);
    store.SetView(&view);
    EXPECT_EQ(column(0, 9), "0,1,2,3,4,5,6,7,");
    EXPECT_EQ(store.RowExtent(), 8);
    EXPECT_EQ(store.ColExtent(6), 1);
    EXPECT_FALSE(view.Written());
    store.SetText(1, 3, "w3");   // parked
    store.SetText(1, 7, "w7");   // shown, at place 4
    store.SetText(0, 9, "9");    // past the rows: place 6
    EXPECT_TRUE(view.Written());
    EXPECT_EQ(column(1, 8), ",,,w3,,,,w7");
    EXPECT_EQ(store.RowExtent(), 10);
    store.SwapRows(0, 1);   // places 0 and 1: real rows 0 and 1
    EXPECT_EQ(column(0, 10), "1,0,2,3,4,5,6,7,,9");

    store.SetView(nullptr);
    EXPECT_EQ(column(0, 7), "1,0,4,5,7,,9");
    EXPECT_EQ(store.Text(1, 4), "w7");
    EXPECT_EQ((*h.Find(3))[1].Text, "w3");
    EXPECT_EQ(Texts(h.Cells()), (std::vector<int>{2, 3, 6}));
}
