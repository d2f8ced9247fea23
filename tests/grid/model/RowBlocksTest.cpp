#include "grid/model/RowBlocks.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Blocks of 16 to 64 rows, so that a few hundred rows cross many of them, and parts of 30 to 70 rows make them split
// and join.
template <typename T>
using TSmall = TRowBlocks<T, 5>;
using TSmallBlocks = TSmall<int>;

// Values numbered n, 0 for none: plain ones, and ones that own memory and must be moved, never copied bytewise.
template <typename T>
T Numbered(int n);
template <>
int Numbered<int>(int n)
{
    return n;
}
template <>
std::string Numbered<std::string>(int n)
{
    return n == 0 ? std::string() : "a value too long to be kept in place " + std::to_string(n);
}

template <typename T>
std::vector<T> Values(const TSmall<T>& Blocks)
{
    std::vector<T> v;
    for (int r = 0; r < Blocks.Count(); ++r)
        v.push_back(Blocks[r]);
    return v;
}

// The rows read run by run, forwards from each start and backwards from each end, as the scans read them.
template <typename T>
void ExpectRunsRead(const TSmall<T>& Blocks, const std::vector<T>& Want, int From, int To)
{
    std::vector<T> forwards, backwards;
    for (int r = From; r < To;) {
        const auto run = Blocks.Run(r, To);
        ASSERT_FALSE(run.empty());
        forwards.insert(forwards.end(), run.begin(), run.end());
        r += int(run.size());
    }
    for (int r = To; r > From;) {
        const auto run = Blocks.RunBefore(r, From);
        ASSERT_FALSE(run.empty());
        backwards.insert(backwards.begin(), run.begin(), run.end());
        r -= int(run.size());
    }
    const std::vector<T> part(Want.begin() + From, Want.begin() + To);
    EXPECT_EQ(forwards, part);
    EXPECT_EQ(backwards, part);
}

template <typename T = int>
TSmall<T> Numbered(int Count, std::vector<T>& Plain)
{
    Plain.clear();
    TSmall<T> blocks(Count);
    for (int r = 0; r < Count; ++r)
        Plain.push_back(blocks[r] = Numbered<T>(r + 1));
    return blocks;
}

template <typename T>
class RowBlocksOf : public testing::Test {};
using TValueKinds = testing::Types<int, std::string>;
TYPED_TEST_SUITE(RowBlocksOf, TValueKinds);

// Every kind of change, at random places (block edges and past the count among them), against a plain list that
// follows it as every other record of the grid does; a resize and the rows handed out and taken back too. The
// blocks are checked sound after each step.
TYPED_TEST(RowBlocksOf, FollowsEveryChangeAsAPlainList)
{
    using T = TypeParam;
    const T none = Numbered<T>(0);
    std::mt19937 random(180);
    const auto pick = [&random](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(random); };
    std::vector<T> plain;
    TSmall<T> blocks = Numbered(300, plain);
    int next = 1000;
    for (int step = 0; step < 3000; ++step) {
        const int n = int(plain.size());
        TRowChange change = TRowChange::Swap(TRealRow(0), TRealRow(0));
        std::string what;
        switch (pick(0, 6)) {
        case 0: {
            const int at = pick(0, n + 2), count = pick(0, 2) == 0 ? pick(30, 70) : pick(1, 5);
            change = TRowChange::Insert(TRealRow(at), count);
            what = "insert " + std::to_string(count) + " at " + std::to_string(at);
            break;
        }
        case 1: {
            const int at = pick(0, n), count = pick(0, 2) == 0 ? pick(30, 70) : pick(1, 5);
            change = TRowChange::Remove(TRealRow(at), count);
            what = "remove " + std::to_string(count) + " at " + std::to_string(at);
            break;
        }
        case 2:
        case 3: {
            // A row or a few moved far either way, or a long part traded with a short one.
            const int first = pick(0, n), end = pick(first, n + 3);
            const int part = pick(0, 3) == 0 ? pick(1, std::max(end - first, 1)) : pick(1, 5);
            const int middle = pick(0, 1) == 0 ? first + part : end - part;
            change = TRowChange::Rotate(TRealRow(first), TRealRow(middle), TRealRow(end));
            what = "rotate " + std::to_string(first) + " " + std::to_string(middle) + " " + std::to_string(end);
            break;
        }
        case 4:
            change = TRowChange::Swap(TRealRow(pick(0, n + 2)), TRealRow(pick(0, n + 2)));
            what = "swap";
            break;
        case 5:
            change = TRowChange::Move(TRealRow(pick(0, n)), TRealRow(pick(0, n)));
            what = "move";
            break;
        default: {
            const int first = pick(0, n), size = pick(0, 40);
            std::vector<int> to(static_cast<std::size_t>(size));
            std::iota(to.begin(), to.end(), first);
            std::shuffle(to.begin(), to.end(), random);
            change = TRowChange::Reorder(TRealRow(first), to);
            what = "reorder";
        }
        }
        if (pick(0, 7) == 0) {
            // Grown or shrunk across a block's bounds, or handed out and taken back, in place of the change.
            const int count = pick(0, 3) == 0 ? pick(0, 40) : pick(std::max(n - 70, 0), n + 70);
            what = "resize to " + std::to_string(count);
            if (pick(0, 2) == 0) {
                std::vector<T> out = blocks.Release();
                ASSERT_EQ(out, plain);
                ASSERT_TRUE(blocks.Sound());
                ASSERT_EQ(blocks.Count(), 0);
                out.resize(std::size_t(count), none);
                blocks.Adopt(std::move(out));
            } else {
                blocks.Resize(count, none);
            }
            plain.resize(std::size_t(count), none);
        } else {
            change.Apply(plain, none);
            plain.resize(std::size_t(change.NewCount(n)), none);
            blocks.Follow(change, none);
        }
        SCOPED_TRACE(what + " of " + std::to_string(n));
        ASSERT_TRUE(blocks.Sound());
        ASSERT_EQ(Values(blocks), plain);
        // New rows numbered, so that a row lost or doubled later shows.
        for (int r = 0; r < blocks.Count(); ++r)
            if (plain[std::size_t(r)] == none)
                plain[std::size_t(r)] = blocks[r] = Numbered<T>(next++);
        if (step % 50 == 0) {
            ExpectRunsRead(blocks, plain, 0, blocks.Count());
            const int from = pick(0, blocks.Count());
            ExpectRunsRead(blocks, plain, from, pick(from, blocks.Count()));
        }
        if (plain.size() > 600 || plain.size() < 50) {
            blocks = Numbered(300, plain);
            next = 1000;
        }
    }
}

// A row moved from the top to the bottom and back crosses every block; shrunk and grown again, the rows past the
// old count read the fill, not what the turned blocks left in their slots.
TEST(RowBlocks, AFarMoveAndAShrinkLeaveNoStaleValue)
{
    std::vector<int> plain;
    TSmallBlocks blocks = Numbered(250, plain);
    blocks.Follow(TRowChange::Rotate(TRealRow(0), TRealRow(1), TRealRow(250)));
    EXPECT_EQ(blocks[249], 1);
    EXPECT_EQ(blocks[0], 2);
    EXPECT_EQ(blocks[200], 202);
    blocks.Resize(100);
    blocks.Resize(250, -1);
    for (int r = 100; r < 250; ++r)
        ASSERT_EQ(blocks[r], -1) << r;
    for (int r = 0; r < 100; ++r)
        ASSERT_EQ(blocks[r], r + 2) << r;
}

// Values that own something: a shrink lets go of the rows past the count, also the ones left in a block kept, and
// the values handed out and taken back are each still the one owner's.
TEST(RowBlocks, OwnedValuesAreLetGoWithTheirRowsAndHandedOutWhole)
{
    std::vector<std::shared_ptr<int>> owned;
    TSmall<std::shared_ptr<int>> blocks(250);
    for (int r = 0; r < 250; ++r)
        owned.push_back(blocks[r] = std::make_shared<int>(r));
    blocks.Rotate(0, 1, 250);
    blocks.Rotate(3, 240, 245);
    std::vector<std::shared_ptr<int>> order = blocks.Release();
    ASSERT_EQ(order.size(), 250u);
    EXPECT_EQ(blocks.Count(), 0);
    blocks.Adopt(std::move(order));
    ASSERT_EQ(blocks.Count(), 250);
    for (int r = 0; r < 250; ++r)
        ASSERT_EQ(blocks[r].use_count(), 2) << r;
    std::vector<int> shown;
    for (int r = 0; r < 6; ++r)
        shown.push_back(*blocks[r]);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 241, 242, 243}));
    EXPECT_EQ(*blocks[249], 0);

    blocks.Resize(70);
    int held = 0;
    for (const auto& value : owned)
        held += value.use_count() == 2;
    EXPECT_EQ(held, 70);
}

} // namespace
