// Row heights edited in runs (a block removed, inserted or rotated, one moved): the sums stay those of the sizes,
// though the tree is built again only past the first size that changed, or written only where a size changed.
#include "grid/model/GridAxis.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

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

TEST(GridAxis, RunsEditedInPlaceKeepEveryOffset)
{
    std::mt19937 rng(7);
    const auto pick = [&rng](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    TGridAxis axis(37, 1, 10);
    std::vector<int> sizes(37, 10);
    for (int i = 0; i < 37; ++i) {
        sizes[std::size_t(i)] = 1 + pick(30);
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
            const int size = 1 + pick(30);
            axis.EditSizes([&](std::vector<int>& s) { s.insert(s.begin() + at, std::size_t(k), size); }, at);
            sizes.insert(sizes.begin() + at, std::size_t(k), size);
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
