// A structural change described once in real indexes: where each index goes, which blocks stay whole, and how a
// list kept by index follows.
#include "grid/model/GridIndex.h"
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <type_traits>

// Keeps the index types apart at compile time: a real column doesn't pass as a shown one, a plain
// int doesn't become a real column, and a row doesn't become a column. That is why the tests spell
// out TRealCol(2) and the like.
static_assert(!std::is_convertible_v<TRealCol, TShownCol> && !std::is_convertible_v<int, TRealCol> &&
              !std::is_convertible_v<TRealRow, TRealCol>);

TEST(GridIndexChange, FollowsEveryKind)
{
    // One change together with its expected effect on a list, on the axis length and on two
    // blocks. The list may be shorter than the axis, because entries past its end don't have to be
    // stored.
    struct Case {
        const char* name;
        TColChange change;
        std::vector<int> list;       // before, by index
        std::vector<int> after;      // the list that follows
        int newCount;                // of an axis of 5
        bool keeps12, keeps03;       // blocks 1..2 and 0..3 stay whole
    };
    // Entries hold their own old index, so after shows where each one came from, and -1 marks a
    // place with no stored entry. Map and Reorder take the new place of each old index: Map({2, 0,
    // 1, 3}) sends 0 to 2, giving {1, 2, 0, 3}. Rotate(0, 1, 3) brings the part from 1 up to 3
    // ahead of 0. Moving 1 to 4 in a list of three makes the list grow to five, with -1 where 3
    // and 4 went, whereas an insert past the end leaves it alone.
    const Case cases[] = {
        {"insert inside", TColChange::Insert(TRealCol(2), 2), {0, 1, 2, 3}, {0, 1, -1, -1, 2, 3}, 7, false, false},
        {"insert before", TColChange::Insert(TRealCol(1), 1), {0, 1, 2, 3}, {0, -1, 1, 2, 3}, 6, true, false},
        {"insert past the list", TColChange::Insert(TRealCol(4), 1), {0, 1}, {0, 1}, 6, true, true},
        {"remove", TColChange::Remove(TRealCol(1), 1), {0, 1, 2, 3}, {0, 2, 3}, 4, false, false},
        {"remove a huge count", TColChange::Remove(TRealCol(3), INT_MAX), {0, 1, 2, 3, 4}, {0, 1, 2}, 3, true, false},
        {"move forward", TColChange::Move(TRealCol(0), TRealCol(3)), {0, 1, 2, 3}, {1, 2, 3, 0}, 5, true, false},
        {"move back", TColChange::Move(TRealCol(3), TRealCol(1)), {0, 1, 2, 3}, {0, 3, 1, 2}, 5, true, false},
        {"move past the list", TColChange::Move(TRealCol(1), TRealCol(4)), {0, 1, 2}, {0, 2, -1, -1, 1}, 5, false,
         false},
        {"swap", TColChange::Swap(TRealCol(3), TRealCol(0)), {0, 1, 2, 3}, {3, 1, 2, 0}, 5, true, false},
        {"swap past the list", TColChange::Swap(TRealCol(1), TRealCol(3)), {0, 1}, {0, -1, -1, 1}, 5, false, false},
        {"map", TColChange::Map({2, 0, 1, 3}), {0, 1, 2, 3}, {1, 2, 0, 3}, 5, true, false},
        {"remove some", TColChange::RemoveSome({1, 3}), {0, 1, 2, 3, 4}, {0, 2, 4}, 3, false, false},
        {"remove some past the list", TColChange::RemoveSome({0, 4}), {0, 1}, {1}, 3, true, false},
        {"rotate a block down", TColChange::Rotate(TRealCol(0), TRealCol(1), TRealCol(3)), {0, 1, 2, 3}, {1, 2, 0, 3},
         5, true, false},
        {"rotate a block up", TColChange::Rotate(TRealCol(1), TRealCol(3), TRealCol(4)), {0, 1, 2, 3}, {0, 3, 1, 2},
         5, true, false},
        {"reorder a span", TColChange::Reorder(TRealCol(1), {3, 1, 2}), {0, 1, 2, 3}, {0, 2, 3, 1}, 5, false, false},
        {"reorder past the list", TColChange::Reorder(TRealCol(1), {2, 1}), {0, 1}, {0, -1, 1}, 5, false, false},
        {"rotate past the list", TColChange::Rotate(TRealCol(1), TRealCol(2), TRealCol(5)), {0, 1}, {0, -1, -1, -1, 1},
         5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Apply rewrites the list in place, so it works on a copy and the case table stays as it
        // is.
        std::vector<int> list = c.list;
        c.change.Apply(list, -1);
        EXPECT_EQ(list, c.after);
        EXPECT_EQ(c.change.NewCount(5), c.newCount);
        // A block is whole when its indexes still follow one another in the same order, even at
        // another place. Inserting at 1 shifts block 1..2 to 2..3 and keeps it, but splits 0..3.
        EXPECT_EQ(c.change.KeepsBlock(TRealCol(1), TRealCol(2)), c.keeps12);
        EXPECT_EQ(c.change.KeepsBlock(TRealCol(0), TRealCol(3)), c.keeps03);
    }
    // Called with an index, a change returns its new place, or -1 if it was removed. With 1 and 2
    // gone, 4 becomes 2.
    EXPECT_EQ(TColChange::Remove(TRealCol(1), 2)(TRealCol(2)), TRealCol(-1));
    EXPECT_EQ(TColChange::Remove(TRealCol(1), 2)(TRealCol(4)), TRealCol(2));

    // Flags and ordered lists of indexes follow the same way.
    TIndexFlags<TRealCol> flags;
    flags.Set(TRealCol(1), true);
    flags.Set(TRealCol(4), true);
    // The swap takes the flag from 1 to 2, then the removal of 3 brings the flag from 4 down to 3,
    // so 2 and 3 end up set.
    flags.Follow(TColChange::Swap(TRealCol(1), TRealCol(2)));
    flags.Follow(TColChange::Remove(TRealCol(3), 1));
    EXPECT_FALSE(flags.Test(TRealCol(1)));
    EXPECT_TRUE(flags.Test(TRealCol(2)));
    EXPECT_TRUE(flags.Test(TRealCol(3)));
    EXPECT_EQ(flags.CountSet(), 2);
    // This list is in an order of its own, not sorted. Removing 2 drops that entry and turns 4
    // into 3, while the remaining entries keep their order.
    std::vector<TRealCol> order{TRealCol(4), TRealCol(0), TRealCol(2)};
    FollowIndexes(order, TColChange::Remove(TRealCol(2), 1));
    EXPECT_EQ(order, (std::vector<TRealCol>{TRealCol(3), TRealCol(0)}));
}

// A row's cell list that was full takes the inserted cells in just the room they need: a million rows would each
// keep twice their room otherwise.
TEST(GridIndexChange, InsertTakesJustTheRoomItNeeds)
{
    std::vector<int> cells(10, 7);
    cells.shrink_to_fit();
    // shrink_to_fit is only a request, so the starting condition of a full list is asserted before
    // the insert is judged.
    ASSERT_EQ(cells.capacity(), 10u);
    TColChange::Insert(TRealCol(3), 1).Apply(cells, -1);
    // A plain vector insert into a full list may grow the capacity by a factor, so exactly 11
    // shows that the room was reserved for the one new cell.
    EXPECT_EQ(cells.capacity(), 11u);
    EXPECT_EQ(cells, (std::vector<int>{7, 7, 7, -1, 7, 7, 7, 7, 7, 7, 7}));
}

// Every block of up to Extent + 1 indexes that a change breaks starts inside one of its windows; a window that
// misses one lets a merged range stay over rows that no longer follow each other.
TEST(GridIndexChange, WindowsHoldEveryBlockBroken)
{
    constexpr int kCount = 12;
    // Each kind except Map appears, with changes at the first row, at the last row and between
    // them. Insert at kCount appends after the last row.
    const std::vector<TRowChange> changes{
        TRowChange::Insert(TRealRow(0), 2),          TRowChange::Insert(TRealRow(5), 1),
        TRowChange::Insert(TRealRow(kCount), 1),     TRowChange::Remove(TRealRow(0), 1),
        TRowChange::Remove(TRealRow(4), 3),          TRowChange::Remove(TRealRow(kCount - 1), 1),
        TRowChange::RemoveSome({2, 3, 7}),           TRowChange::Move(TRealRow(2), TRealRow(9)),
        TRowChange::Move(TRealRow(9), TRealRow(2)),  TRowChange::Move(TRealRow(0), TRealRow(kCount - 1)),
        TRowChange::Move(TRealRow(4), TRealRow(5)),  TRowChange::Swap(TRealRow(3), TRealRow(8)),
        TRowChange::Swap(TRealRow(6), TRealRow(7)),  TRowChange::Rotate(TRealRow(2), TRealRow(5), TRealRow(10)),
        TRowChange::Rotate(TRealRow(10), TRealRow(11), TRealRow(12)),
        TRowChange::Reorder(TRealRow(4), {6, 4, 5}),
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const TRowChange& change = changes[k];
        // Extent is the last row of a block minus its first, so 0 stands for blocks of a single
        // row.
        for (int extent = 0; extent < kCount; ++extent) {
            SCOPED_TRACE(testing::Message() << "change " << k << ", extent " << extent);
            std::vector<std::pair<int, int>> windows;
            ASSERT_TRUE(change.Windows(extent, windows));
            for (std::size_t w = 1; w < windows.size(); ++w)
                EXPECT_LT(windows[w - 1].second, windows[w].first);   // ascending and apart
            // Windows include their first index and exclude their second, and both count rows as
            // they were before the change.
            const auto inWindow = [&](int i) {
                return std::any_of(windows.begin(), windows.end(),
                                   [i](const auto& w) { return i >= w.first && i < w.second; });
            };
            for (int first = 0; first < kCount; ++first)
                for (int last = first; last <= std::min(first + extent, kCount - 1); ++last)
                    if (!change.KeepsBlock(TRealRow(first), TRealRow(last))) {
                        // The check runs in one direction: a broken block must start inside a
                        // window, but a window may also cover blocks that stay whole.
                        EXPECT_TRUE(inWindow(first)) << "block " << first << ".." << last;
                    }
        }
    }
    std::vector<std::pair<int, int>> windows;
    // For an arbitrary map no windows are given, and the false result tells the caller so.
    EXPECT_FALSE(TRowChange::Map({1, 0}).Windows(3, windows));
}
