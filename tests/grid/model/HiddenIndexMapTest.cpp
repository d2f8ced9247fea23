/*
 * Checks how THiddenIndexMap translates between real indexes (places in the whole list) and
 * display indexes (places among the shown ones). Small maps with answers that can be counted by
 * hand come first, then two runs of seeded random operations. One run repeats each operation on a
 * simple model and compares both after every step; the other drives two maps side by side, one
 * through the ordinary filter calls and one through the ascending ones. The model recounts from
 * its levels on each query, so it has no derived state to keep in step.
 */
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/GridIndex.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// The changes the grid describes in real indexes; a removal of shown indexes leaves the hidden ones between.
TRowChange Inserted(int At, int N) { return TRowChange::Insert(TRealRow(At), N); }
TRowChange Removed(int At, int N) { return TRowChange::Remove(TRealRow(At), N); }
TRowChange Moved(int From, int To) { return TRowChange::Move(TRealRow(From), TRealRow(To)); }
// Builds the removal as a full old-to-new table: a removed row gets -1 and each survivor the next
// number in turn, so hidden rows inside the span stay and close up. With 3 and 6 hidden of 10,
// Display 2 and N 3 give 0 1 -1 2 -1 -1 3 4 5 6.
TRowChange ShownRemoved(const THiddenIndexMap& Map, int Display, int N)
{
    std::vector<int> to(std::size_t(Map.Count()));
    int next = 0;
    for (int r = 0; r < Map.Count(); ++r) {
        // A hidden row reports the display index of the next shown row, so without the IsHidden
        // test it would be removed along with that row.
        const bool gone = !Map.IsHidden(r) && Map.DisplayOf(r) >= Display && Map.DisplayOf(r) < Display + N;
        to[std::size_t(r)] = gone ? -1 : next++;
    }
    return TRowChange::Map(std::move(to));
}

// The plain model the map must agree with: one level per real index, -1 when shown.
struct NaiveMap {
    std::vector<int> level;
    int RealOf(int d) const
    {
        if (d < 0)
            return -1;
        int shown = 0;
        // The && skips the increment for hidden rows, so shown counts only rows with a negative
        // level.
        for (int r = 0; r < int(level.size()); ++r)
            if (level[std::size_t(r)] < 0 && shown++ == d)
                return r;
        // Past the last shown row the hidden ones are simply added: with 2 and 3 hidden of 10,
        // display 8 gives 8 + 2 = 10.
        return d + int(std::count_if(level.begin(), level.end(), [](int l) { return l >= 0; }));
    }
    // Counts the shown rows before real, so a hidden row gets the same answer as the next shown
    // one.
    int DisplayOf(int real) const
    {
        int shown = 0;
        for (int r = 0; r < real && r < int(level.size()); ++r)
            shown += level[std::size_t(r)] < 0;
        // Each index past the end adds one, which keeps this the inverse of RealOf there.
        return shown + std::max(0, real - int(level.size()));
    }
};

// The counts are compared first because the loop below indexes naive.level by the map's count.
void ExpectSame(const THiddenIndexMap& map, const NaiveMap& naive)
{
    ASSERT_EQ(map.Count(), int(naive.level.size()));
    for (int r = 0; r < map.Count(); ++r) {
        ASSERT_EQ(map.LevelOf(r), naive.level[std::size_t(r)]) << "real " << r;
        ASSERT_EQ(map.DisplayOf(r), naive.DisplayOf(r)) << "real " << r;
    }
    // Runs from one below the first display row to two past the last, so both out-of-range rules
    // are compared as well.
    for (int d = -1; d <= map.ShownCount() + 1; ++d)
        ASSERT_EQ(map.RealOf(d), naive.RealOf(d)) << "display " << d;
}

} // namespace

// The shown columns are 0, 2, 4 and 5. The two tables are not mirror images: reals 1 and 2 both
// give display 1, while display 1 gives only real 2.
TEST(HiddenIndexMap, ColumnsOneAndThreeHiddenOfSix)
{
    THiddenIndexMap cols(6);
    cols.Hide(1, 1);
    cols.Hide(3, 3);
    EXPECT_EQ(cols.ShownCount(), 4);
    EXPECT_EQ(cols.HiddenCount(), 2);
    const int displayToReal[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {-1, -1}};
    for (auto [d, r] : displayToReal)
        EXPECT_EQ(cols.RealOf(d), r) << d;
    const int realToDisplay[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (auto [r, d] : realToDisplay)
        EXPECT_EQ(cols.DisplayOf(r), d) << r;
}

TEST(HiddenIndexMap, RowsTwoAndThreeHidden)
{
    THiddenIndexMap rows(10);
    // The range includes both ends, and the result counts the rows newly hidden, not the width of
    // the range.
    EXPECT_EQ(rows.Hide(2, 3), 2);
    EXPECT_EQ(rows.Hide(3, 3), 0);   // already hidden
    EXPECT_EQ(rows.RealOf(2), 4);
    EXPECT_EQ(rows.DisplayOf(4), 2);
    EXPECT_EQ(rows.DisplayOf(3), 2);
    EXPECT_EQ(rows.RealOf(7), 9);
    EXPECT_EQ(rows.RealOf(8), 10);   // past the shown rows the count runs on
    EXPECT_EQ(rows.Hidden(), (std::vector<int>{2, 3}));
}

TEST(HiddenIndexMap, InsertAndRemoveAroundHiddenRows)
{
    THiddenIndexMap rows(10);
    // The list is given out of order; Hidden() still reports ascending indexes.
    rows.HideList({7, 2, 5});
    rows.Follow(Inserted(5, 3));                       // before hidden 5: it moves to 8
    EXPECT_EQ(rows.Hidden(), (std::vector<int>{2, 8, 10}));
    EXPECT_EQ(rows.Count(), 13);
    rows.Follow(Removed(7, 2));                       // reals 7 and 8 go, hidden 8 with them
    EXPECT_EQ(rows.Hidden(), (std::vector<int>{2, 8}));
    EXPECT_EQ(rows.Count(), 11);

    // Removing shown rows leaves the hidden rows between them, each moved down by the rows removed before it.
    THiddenIndexMap grid(10);
    grid.HideList({3, 6});                   // shown: 0 1 2 4 5 7 8 9
    grid.Follow(ShownRemoved(grid, 2, 3));                  // shown reals 2, 4 and 5
    EXPECT_EQ(grid.Count(), 7);
    EXPECT_EQ(grid.Hidden(), (std::vector<int>{2, 3}));
    EXPECT_EQ(grid.RealOf(2), 4);            // old real 7

    THiddenIndexMap moved(5);
    moved.Hide(1, 1);
    moved.Follow(Moved(1, 3));                        // the hidden row travels
    EXPECT_EQ(moved.Hidden(), (std::vector<int>{3}));
    // Taking row 0 to the end shifts the rows between down by one, so the hidden row goes from 3
    // to 2.
    moved.Follow(Moved(0, 4));
    EXPECT_EQ(moved.Hidden(), (std::vector<int>{2}));
}

// Level 0 marks rows hidden directly, and each push hides its rows one level higher. A pop lifts
// the top level alone.
TEST(HiddenIndexMap, FilterLevelsLiftInTurnAndLeaveHiddenRowsHidden)
{
    THiddenIndexMap rows(10);
    rows.Hide(4, 4);                                           // HideRow
    EXPECT_EQ(rows.PushFilterLevel({0, 1}), (std::vector<int>{0, 1}));
    EXPECT_EQ(rows.FilterLevel(), 1);
    // Display rows are taken as they stand: 0 is now real 2, 2 is real 5 (past the hidden 4).
    EXPECT_EQ(rows.PushFilterLevel({0, 2}), (std::vector<int>{2, 5}));
    EXPECT_EQ(rows.FilterLevel(), 2);
    EXPECT_EQ(rows.LevelOf(4), 0);
    EXPECT_EQ(rows.LevelOf(5), 2);
    EXPECT_EQ(rows.ShownCount(), 5);

    EXPECT_EQ(rows.PopFilterLevel(), (std::vector<int>{2, 5}));
    EXPECT_EQ(rows.PopFilterLevel(), (std::vector<int>{0, 1}));
    // With no level left a pop returns nothing and the level stays at 0.
    EXPECT_TRUE(rows.PopFilterLevel().empty());
    EXPECT_EQ(rows.FilterLevel(), 0);
    EXPECT_EQ(rows.Hidden(), (std::vector<int>{4}));          // the HideRow row stays hidden
}

TEST(HiddenIndexMap, LargeIndexesAreKeptWhole)
{
    THiddenIndexMap rows(200000);
    rows.Hide(70000, 70000);                                   // past 16 bits
    EXPECT_TRUE(rows.IsHidden(70000));
    // The hidden row lies just before this display row, so the real index is one higher.
    EXPECT_EQ(rows.RealOf(70000), 70001);
    // Only reals 0 to 69999 remain, so the hidden row is cut off with the tail.
    rows.SetCount(70000);
    EXPECT_EQ(rows.HiddenCount(), 0);
}

// Every operation, at random, against the plain model.
TEST(HiddenIndexMap, AgreesWithAPlainModel)
{
    // The fixed seed repeats the same sequence on each run, so the step number in a failure
    // message leads back to the same operation.
    std::mt19937 rng(7);
    THiddenIndexMap map(40);
    NaiveMap naive{std::vector<int>(40, -1)};
    std::vector<std::vector<int>> levels;   // reals hid per filter level, in the naive model's terms
    int filterLevel = 0;
    // Removals can empty the map, and a remainder by zero is undefined, so an empty range gives 0.
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    for (int step = 0; step < 400; ++step) {
        const int n = int(naive.level.size());
        switch (rng() % 9) {
        case 0: case 1: {
            const int a = pick(n), b = a + pick(4);
            map.Hide(a, b);
            // The range may run past the end. Rows already hidden keep their level, so a filtered
            // row is still lifted by its own pop.
            for (int r = a; r <= b && r < n; ++r)
                if (naive.level[std::size_t(r)] < 0)
                    naive.level[std::size_t(r)] = 0;
            break;
        }
        case 2: {
            const int a = pick(n), b = a + pick(3);
            map.Show(a, b);
            // Showing clears a row whatever its level, so a later pop may return fewer rows than
            // its push hid.
            for (int r = a; r <= b && r < n; ++r)
                naive.level[std::size_t(r)] = -1;
            break;
        }
        case 3: {
            std::vector<int> displays;
            const int shown = map.ShownCount();
            for (int d = 0; d < shown; ++d)
                if (rng() % 4 == 0)
                    displays.push_back(d);
            // Resolved before any level changes, because the display rows refer to the view before
            // the push. With nothing hidden, 0 and 1 mean reals 0 and 1; marking real 0 first
            // would turn display 1 into real 2.
            const std::vector<int> expected = [&] {
                std::vector<int> r;
                for (int d : displays)
                    r.push_back(naive.RealOf(d));
                return r;
            }();
            ++filterLevel;
            for (int r : expected)
                naive.level[std::size_t(r)] = filterLevel;
            EXPECT_EQ(map.PushFilterLevel(displays), expected);
            break;
        }
        case 4: {
            std::vector<int> expected;
            // Rows hidden directly have level 0 too, so without the filterLevel test a pop at
            // level 0 would lift them.
            for (int r = 0; r < n; ++r)
                if (filterLevel > 0 && naive.level[std::size_t(r)] == filterLevel) {
                    naive.level[std::size_t(r)] = -1;
                    expected.push_back(r);
                }
            filterLevel = std::max(0, filterLevel - 1);
            EXPECT_EQ(map.PopFilterLevel(), expected);
            break;
        }
        case 5: {
            // The position may equal n, which appends.
            const int at = pick(n + 1), k = 1 + pick(3);
            map.Follow(Inserted(at, k));
            naive.level.insert(naive.level.begin() + at, std::size_t(k), -1);
            break;
        }
        case 6: {
            const int at = pick(n), k = 1 + pick(3);
            map.Follow(Removed(at, k));
            // The removal is clipped at the end of the list, and on an empty list it changes
            // nothing.
            if (n > 0)
                naive.level.erase(naive.level.begin() + at, naive.level.begin() + std::min(n, at + k));
            break;
        }
        case 7: {
            const int shown = map.ShownCount();
            const int d = pick(shown), k = 1 + pick(3);
            map.Follow(ShownRemoved(map, d, k));
            int seen = 0;
            std::vector<int> kept;
            // Here seen is the display index of the next shown row; hidden rows are kept wherever
            // they lie.
            for (int l : naive.level) {
                const bool removed = l < 0 && seen >= d && seen < d + k;
                seen += l < 0;
                if (!removed)
                    kept.push_back(l);
            }
            if (shown > 0)
                naive.level = kept;
            break;
        }
        case 8: {
            const int from = pick(n), to = pick(n);
            map.Follow(Moved(from, to));
            if (n > 0 && from != to) {
                const int l = naive.level[std::size_t(from)];
                naive.level.erase(naive.level.begin() + from);
                // The target is the row's index after the move. Moving 1 to 3 in five rows gives 0
                // 2 3 1 4.
                naive.level.insert(naive.level.begin() + to, l);
            }
            break;
        }
        }
        // A failed ASSERT leaves only the helper it stands in, so this wrapper is needed to stop
        // the test at the first differing step.
        ASSERT_NO_FATAL_FAILURE(ExpectSame(map, naive)) << "step " << step;
        ASSERT_EQ(map.FilterLevel(), filterLevel);
    }
}

// The one-pass level for ascending display rows against the general one, over maps with rows hidden at every
// level and rows hidden otherwise.
TEST(HiddenIndexMap, AscendingLevelAgreesWithTheGeneralOne)
{
    std::mt19937 rng(11);
    THiddenIndexMap fast(60), general(60);
    for (int step = 0; step < 200; ++step) {
        switch (rng() % 4) {
        case 0: {
            const int a = int(rng() % 60), b = a + int(rng() % 3);
            fast.Hide(a, b);
            general.Hide(a, b);
            break;
        }
        case 1:
            fast.LiftFilterLevel();
            general.PopFilterLevel();
            break;
        default: {
            std::vector<int> displays;
            // Collected in rising order, as the ascending call requires. One list serves both maps
            // because the previous step found them equal.
            for (int d = 0; d < general.ShownCount(); ++d)
                if (rng() % 5 == 0)
                    displays.push_back(d);
            const std::vector<int> expected = general.PushFilterLevel(displays);
            fast.PushFilterLevelAscending(displays);
            std::vector<int> got;
            // The rows are read back from the new level, so this also checks that the visit goes
            // in ascending real order.
            fast.ForEachAtLevel(fast.FilterLevel(), [&](int real) { got.push_back(real); });
            ASSERT_EQ(got, expected) << step;
        }
        }
        ASSERT_EQ(fast.FilterLevel(), general.FilterLevel()) << step;
        ASSERT_EQ(fast.Hidden(), general.Hidden()) << step;
        for (int r = 0; r < 60; ++r)
            ASSERT_EQ(fast.LevelOf(r), general.LevelOf(r)) << step << " row " << r;
    }
}
