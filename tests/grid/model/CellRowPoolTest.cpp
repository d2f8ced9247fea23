#include "grid/model/CellRowPool.h"
#include "grid/model/GridStore.h"
#include <cerrno>
#include <set>
#include <sys/mman.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::size_t kCell = sizeof(TGridCell);

// What the grid does to every row when a column goes in: each row's list moves to a longer one. The pages of
// the shorter lists go back as they empty, so the pool ends with what the longer lists need (and a spare).
TEST(CellRowPool, ListsMovingToALongerLengthGiveTheirPagesBack)
{
    TCellRowPool pool;
    constexpr int kRows = 20000;
    std::vector<void*> rows(kRows);
    for (void*& p : rows)
        p = pool.Allocate(12 * kCell);
    const std::size_t twelve = pool.Pages();
    ASSERT_GE(twelve, kRows * 12 * kCell / TCellRowPool::kPageBytes);
    for (int round = 13; round < 16; ++round)
        for (void*& p : rows) {
            void* longer = pool.Allocate(std::size_t(round) * kCell);
            pool.Free(p, std::size_t(round - 1) * kCell);
            p = longer;
        }
    const std::size_t fifteen = (kRows * 15 * kCell + TCellRowPool::kPageBytes - 1) / TCellRowPool::kPageBytes;
    EXPECT_LE(pool.Pages(), fifteen + 4) << "three spares at most beside the pages in use";
    for (void* p : rows)
        pool.Free(p, 15 * kCell);
    EXPECT_LE(pool.Pages(), 4u);
}

// Lists freed in any order come back as new ones of their length, each a list of its own, none overlapping.
TEST(CellRowPool, FreedListsAreHandedOutAgainWhole)
{
    TCellRowPool pool;
    std::vector<char*> lists;
    for (int i = 0; i < 30000; ++i)
        lists.push_back(static_cast<char*>(pool.Allocate(3 * kCell)));
    for (std::size_t i = 0; i < lists.size(); i += 3)
        pool.Free(lists[i], 3 * kCell);
    const std::size_t pages = pool.Pages();
    for (std::size_t i = 0; i < lists.size(); i += 3)
        lists[i] = static_cast<char*>(pool.Allocate(3 * kCell));
    EXPECT_EQ(pool.Pages(), pages) << "the freed lists are used again before a new page";
    for (std::size_t i = 0; i < lists.size(); ++i)
        std::fill(lists[i], lists[i] + 3 * kCell, char(i & 0x7F));
    for (std::size_t i = 0; i < lists.size(); ++i)
        ASSERT_EQ(lists[i][3 * kCell - 1], char(i & 0x7F)) << i;
    for (char* p : lists)
        pool.Free(p, 3 * kCell);
}

// Lists longer than the pool's largest come from the heap; the pool maps no page for them.
TEST(CellRowPool, LongListsComeFromTheHeap)
{
    TCellRowPool pool;
    void* p = pool.Allocate(TCellRowPool::kLargest + kCell);
    EXPECT_EQ(pool.Pages(), 0u);
    pool.Free(p, TCellRowPool::kLargest + kCell);
}

// The pages a pool empties go back to the system, the sanitizer's build included: the shipped paging code is the
// one the suite runs. A page given back is no longer mapped.
TEST(CellRowPool, EmptiedPagesAreUnmapped)
{
    TCellRowPool pool;
    std::vector<void*> lists;
    std::set<std::uintptr_t> pages;
    while (pages.size() < 4) {
        lists.push_back(pool.Allocate(8 * kCell));
        pages.insert(reinterpret_cast<std::uintptr_t>(lists.back()) & ~(std::uintptr_t(TCellRowPool::kPageBytes) - 1));
    }
    for (void* p : lists)
        pool.Free(p, 8 * kCell);
    EXPECT_EQ(pool.Pages(), 1u) << "one spare";
    int unmapped = 0;
    std::vector<unsigned char> resident(TCellRowPool::kPageBytes / 4096 + 1);
    for (std::uintptr_t page : pages)
        if (mincore(reinterpret_cast<void*>(page), TCellRowPool::kPageBytes, resident.data()) != 0 && errno == ENOMEM)
            ++unmapped;
    EXPECT_EQ(unmapped, 3);
}

// A grid store's rows grow and shrink through the shared pool as they always did.
TEST(CellRowPool, AStoreRowGrowsAndShrinksThroughThePool)
{
    TGridStore store;
    for (int r = 0; r < 500; ++r)
        for (int c = 0; c < 40; ++c)
            store.SetText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    store.ForEachRow([](TGridCells& row) { row.insert(row.begin() + 3, TGridCell{QStringLiteral("new"), nullptr}); });
    EXPECT_EQ(store.Text(3, 499), "new");
    EXPECT_EQ(store.Text(40, 499), "39,499");
    store.ForEachRow([](TGridCells& row) { row.erase(row.begin() + 3); });
    EXPECT_EQ(store.Text(3, 499), "3,499");
}

} // namespace
