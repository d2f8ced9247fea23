// Row heights edited in runs (a block removed, inserted or rotated, one moved): the sums stay those of the sizes,
// though the tree is built again only past the first size that changed, or written only where a size changed.
#include "grid/model/GridAxis.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

void ExpectSums(const TGridAxis& axis, const std::vector<int>& sizes)
{
    std::int64_t sum = 0;
    for (int i = 0; i <= int(sizes.size()); ++i) {
        ASSERT_EQ(axis.Offset(i), sum) << "offset " << i;
        if (i < int(sizes.size()))
            sum += sizes[std::size_t(i)];
    }
}

} // namespace

// Sizes all different, or alike but for a few (where a rotation changes only some of the tree, or none of it once
// no size is left unlike the default), on an axis small enough for every kind of step and one whose tree is deep.
struct TAxisCase {
    int Count;
    int Odd;   // 1 in Odd sizes differs from the default; 1: all drawn at random
};

class GridAxisRuns : public testing::TestWithParam<TAxisCase> {};

TEST_P(GridAxisRuns, RunsEditedInPlaceKeepEveryOffset)
{
    std::mt19937 rng(7);
    const auto pick = [&rng](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    const int count = GetParam().Count;
    const auto size = [&] { return pick(GetParam().Odd) == 0 ? 1 + pick(30) : 10; };
    TGridAxis axis(count, 1, 10);
    std::vector<int> sizes(std::size_t(count), 10);
    for (int i = 0; i < count; ++i) {
        sizes[std::size_t(i)] = size();
        axis.SetSize(i, sizes[std::size_t(i)]);
    }
    for (int step = 0; step < 300; ++step) {
        const int n = int(sizes.size());
        const int at = pick(n), k = 1 + pick(std::min(5, n - at));
        switch (pick(4)) {
        case 0:   // a block removed: the sizes before it stay
            axis.EditSizes([&](std::vector<int>& s) { s.erase(s.begin() + at, s.begin() + at + k); }, at);
            axis.SetCount(n - k);
            sizes.erase(sizes.begin() + at, sizes.begin() + at + k);
            axis.SetCount(n);   // the count back: new cells at the default size
            sizes.resize(std::size_t(n), 10);
            break;
        case 1: {   // a block inserted
            const int inserted = size();
            axis.EditSizes([&](std::vector<int>& s) { s.insert(s.begin() + at, std::size_t(k), inserted); }, at);
            sizes.insert(sizes.begin() + at, std::size_t(k), inserted);
            sizes.resize(std::size_t(n));
            break;
        }
        case 2: {   // one size moved to another place, near or far
            const int to = pick(n);
            axis.Move(at, to);
            const int size = sizes[std::size_t(at)];
            sizes.erase(sizes.begin() + at);
            sizes.insert(sizes.begin() + to, size);
            break;
        }
        default: {   // a block rotated with the run after it
            const int last = at + k + pick(n - at - k + 1);
            axis.RotateSizes(at, at + k, last);
            if (at + k < last)
                std::rotate(sizes.begin() + at, sizes.begin() + at + k, sizes.begin() + last);
            break;
        }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSums(axis, sizes)) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(GridAxis, GridAxisRuns,
                         testing::Values(TAxisCase{37, 1}, TAxisCase{37, 8}, TAxisCase{700, 1}, TAxisCase{700, 20},
                                         TAxisCase{700, 300}),
                         [](const testing::TestParamInfo<TAxisCase>& Info) {
                             return "cells" + std::to_string(Info.param.Count) + "odd" + std::to_string(Info.param.Odd);
                         });

// A size unlike the default, however it came or went beside others, still moves with its cell: with none left a
// move changes no sum, so each road must say whether one is left.
TEST(GridAxis, ASizeUnlikeTheDefaultMovesWithItsCellWhateverRoadItCameBy)
{
    struct Road {
        const char* name;
        std::function<void(TGridAxis&, std::vector<int>&)> take;
    };
    const auto set = [](TGridAxis& a, std::vector<int>& s, int i, int v) {
        a.SetSize(i, v);
        s[std::size_t(i)] = v;
    };
    const Road roads[] = {
        {"set", [&](TGridAxis& a, std::vector<int>& s) { set(a, s, 3, 25); }},
        {"inserted by an edit",
         [](TGridAxis& a, std::vector<int>& s) {
             a.EditSizes([](std::vector<int>& e) { e.insert(e.begin() + 5, 2, 25); }, 5);
             s.insert(s.begin() + 5, 2, 25);
             s.resize(20);
         }},
        {"the other one cut off by a shrink",
         [&](TGridAxis& a, std::vector<int>& s) {
             set(a, s, 3, 25);
             set(a, s, 18, 30);
             a.SetCount(15);
             a.SetCount(20);
             std::fill(s.begin() + 15, s.end(), 10);
         }},
        {"the other one deleted",
         [&](TGridAxis& a, std::vector<int>& s) {
             set(a, s, 3, 25);
             set(a, s, 8, 30);
             a.Delete(8);
             s.erase(s.begin() + 8);
         }},
        {"the other one erased by an edit",
         [&](TGridAxis& a, std::vector<int>& s) {
             set(a, s, 3, 25);
             set(a, s, 8, 30);
             a.EditSizes([](std::vector<int>& e) { e.erase(e.begin() + 8); }, 8);
             s.erase(s.begin() + 8);
             s.push_back(10);
         }},
        {"set back, then another set",
         [&](TGridAxis& a, std::vector<int>& s) {
             set(a, s, 3, 25);
             set(a, s, 3, 10);
             set(a, s, 6, 40);
         }},
        {"left at the old default",
         [&](TGridAxis& a, std::vector<int>& s) {
             set(a, s, 2, 30);
             a.SetDefaultSize(30);
             std::fill(s.begin(), s.end(), 30);
             set(a, s, 4, 10);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TGridAxis axis(20, 1, 10);
        std::vector<int> sizes(20, 10);
        road.take(axis, sizes);
        const int n = axis.Count();
        axis.Move(0, n - 1);
        std::rotate(sizes.begin(), sizes.begin() + 1, sizes.begin() + n);
        ASSERT_NO_FATAL_FAILURE(ExpectSums(axis, sizes));
        axis.RotateSizes(1, 4, n);
        std::rotate(sizes.begin() + 1, sizes.begin() + 4, sizes.begin() + n);
        ASSERT_NO_FATAL_FAILURE(ExpectSums(axis, sizes));
    }
}
