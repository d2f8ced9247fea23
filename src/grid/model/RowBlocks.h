#pragma once
// Values kept per row in blocks of varying size, with the row each block starts at. A row moved far leaves one
// block and enters another; the blocks between keep their values and only their starts change by one, so the move
// costs a pass over a small array of starts, not the rows it crosses. Blocks stay between half and twice the
// nominal size: one that grows past it splits, one that shrinks below it joins a neighbour. Values that are not
// plain bytes (a row's cells) are moved, never copied, so each owns what it owned.
#include "grid/model/GridIndex.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

template <typename T, int Shift = 12>
class TRowBlocks {
    static_assert(Shift >= 2);

public:
    static constexpr int kBlock = 1 << Shift;

    TRowBlocks() = default;
    explicit TRowBlocks(int Count, const T& Fill = T()) { Resize(Count, Fill); }
    friend void swap(TRowBlocks& A, TRowBlocks& B) noexcept
    {
        A.FBlocks.swap(B.FBlocks);
        A.FStart.swap(B.FStart);
        A.FFirst.swap(B.FFirst);
        std::swap(A.FFinger, B.FFinger);
        std::swap(A.FDrift, B.FDrift);
        std::swap(A.FCount, B.FCount);
    }

    int Count() const { return FCount; }
    // Slots held, and the slots Adopt wants for Count values: it moves them into blocks of its own.
    std::size_t Capacity() const { return std::size_t(FCount); }
    static std::size_t Room(std::size_t Count) { return Count; }
    T& operator[](int Row)
    {
        const int b = Find(Row);
        return FBlocks[std::size_t(b)][std::size_t(Row - FStart[std::size_t(b)])];
    }
    const T& operator[](int Row) const
    {
        const int b = Find(Row);
        return FBlocks[std::size_t(b)][std::size_t(Row - FStart[std::size_t(b)])];
    }

    // The values from Row on that lie side by side in memory, none at or past End: a scan reads them wide.
    std::span<const T> Run(int Row, int End) const
    {
        const auto b = std::size_t(Find(Row));
        return {FBlocks[b].data() + (Row - FStart[b]), std::size_t(std::min(End, FStart[b + 1]) - Row)};
    }
    // The same backwards: the values side by side that end at row Before - 1, none before Begin.
    std::span<const T> RunBefore(int Before, int Begin) const
    {
        const auto b = std::size_t(Find(Before - 1));
        const int from = std::max(Begin, FStart[b]);
        return {FBlocks[b].data() + (from - FStart[b]), std::size_t(Before - from)};
    }

    void Resize(int Count, const T& Fill = T())
    {
        const int count = std::max(Count, 0);
        if (count == FCount)
            return;
        if (count == 0) {
            FBlocks.clear();
            FStart.assign(1, 0);
            FFirst.clear();
            FFinger = 0;
            FCount = 0;
            return;
        }
        if (count < FCount) {
            const int last = Find(count - 1);
            FBlocks.resize(std::size_t(last) + 1);
            FStart.resize(std::size_t(last) + 2);
            FBlocks.back().resize(std::size_t(count - FStart[std::size_t(last)]));
            FStart.back() = FCount = count;
            Settle(last, last);
            return;
        }
        // The last block filled to the nominal size, then new blocks of it: no value is written twice, and a grid
        // grown by many rows holds them once, not once more while a block too large splits.
        if (FBlocks.empty()) {
            FBlocks.emplace_back();
            FStart.push_back(0);
        }
        const int grown = int(FBlocks.size()) - 1;
        const int first = std::min(count - FCount, std::max(kBlock - int(FBlocks.back().size()), 0));
        FBlocks.back().resize(FBlocks.back().size() + std::size_t(first), Fill);
        FStart.back() += first;
        while (FStart.back() < count) {
            const int n = std::min(kBlock, count - FStart.back());
            FBlocks.emplace_back(std::size_t(n), Fill);
            FStart.push_back(FStart.back() + n);
        }
        FCount = count;
        Settle(grown, int(FBlocks.size()) - 1);
    }

    // The values in order; the blocks are left empty.
    std::vector<T> Release()
    {
        std::vector<T> values;
        values.reserve(std::size_t(FCount));
        for (auto& block : FBlocks)
            std::move(block.begin(), block.end(), std::back_inserter(values));
        Resize(0);
        return values;
    }
    // The reverse: Values become the rows, in their order.
    void Adopt(std::vector<T> Values)
    {
        Resize(0);
        const int count = int(Values.size());
        for (int at = 0; at < count; at += kBlock) {
            const auto from = Values.begin() + at, to = from + std::min(kBlock, count - at);
            FBlocks.emplace_back(std::make_move_iterator(from), std::make_move_iterator(to));
            FStart.push_back(at + int(to - from));
        }
        FCount = count;
        if (count > 0)
            Settle(0, int(FBlocks.size()) - 1);
    }

    // First..Middle-1 and Middle..End-1 trade places, each in its order.
    void Rotate(int First, int Middle, int End)
    {
        if (First >= Middle || Middle >= End)
            return;
        const int left = Middle - First, right = End - Middle;
        const int first = Find(First), last = Find(End - 1);
        // Rows in one block, as a move by one row mostly finds them: turned where they lie.
        if (first == last) {
            auto& block = FBlocks[std::size_t(first)];
            const auto at = block.begin() + (First - FStart[std::size_t(first)]);
            std::rotate(at, at + left, at + (End - First));
            return;
        }
        // Two long parts: each would leave and enter blocks wholesale, so the span is written again in place.
        if (std::min(left, right) > kBlock) {
            std::vector<T> span;
            span.reserve(std::size_t(End - First));
            ForRuns(First, End, [&span](auto From, auto To) { std::move(From, To, std::back_inserter(span)); });
            std::rotate(span.begin(), span.begin() + left, span.end());
            auto value = span.begin();
            ForRuns(First, End, [&value](auto From, auto To) {
                std::move(value, value + (To - From), From);
                value += To - From;
            });
            return;
        }
        // The short part leaves its blocks and enters the block at the far end; the starts between move by its
        // size, and no value between moves.
        if (left <= right)
            Carry(First, Middle, first, Find(Middle - 1), last, End, true);
        else
            Carry(Middle, End, Find(Middle), last, first, First, false);
    }

    // Every block between the bounds (a lone one may be smaller), the starts its sizes summed, and every stretch
    // pointing at the block that holds its first row or a neighbour of it: what tests check after each step.
    bool Sound() const
    {
        if (FStart.size() != FBlocks.size() + 1 || FStart.front() != 0 || FStart.back() != FCount ||
            FFirst.size() != (std::size_t(FCount) + kLeast - 1) >> (Shift - 1))
            return false;
        for (std::size_t b = 0; b < FBlocks.size(); ++b) {
            const int size = int(FBlocks[b].size());
            if (FStart[b + 1] - FStart[b] != size || size > kMost || size == 0 ||
                (size < kLeast && FBlocks.size() > 1))
                return false;
        }
        for (std::size_t j = 0; j < FFirst.size(); ++j) {
            const auto b = std::size_t(FFirst[j]);
            const int row = int(j << (Shift - 1));
            if (b >= FBlocks.size() || FStart[b == 0 ? 0 : b - 1] > row || FStart[std::min(b + 2, FBlocks.size())] <= row)
                return false;
        }
        return true;
    }

    // The rows follow the change as a list kept by index does (TIndexChange::Apply), and the count becomes the
    // change's new count. A rotation, a swap, an insert and a removal go by blocks; the other kinds by a flat copy.
    template <class Index>
    void Follow(const TIndexChange<Index>& Change, const T& Fill = T())
    {
        const int count = FCount, a = Change.First().Value();
        if (Change.Rotates()) {
            if (const int m = Change.Middle().Value(), e = Change.End().Value(); a < count && a < m && m < e) {
                if (e > count)
                    Resize(e, Fill);
                Rotate(a, m, e);
            }
        } else if (Change.Swaps()) {
            if (const int b = Change.Other().Value(); std::min(a, b) < count && a != b) {
                if (std::max(a, b) >= count)
                    Resize(std::max(a, b) + 1, Fill);
                std::swap((*this)[a], (*this)[b]);
            }
        } else if (Change.Inserts()) {
            if (a < count) {
                Resize(count + Change.Size(), Fill);
                Rotate(a, count, FCount);
            }
        } else if (Change.Removes()) {
            if (a < count) {
                const int n = std::min(Change.Size(), count - a);
                Rotate(a, a + n, count);
                Resize(count - n);
            }
        } else {
            std::vector<T> flat = Release();
            Change.Apply(flat, Fill);
            Adopt(std::move(flat));
        }
        Resize(Change.NewCount(count), Fill);
    }

private:
    static constexpr int kLeast = kBlock / 2, kMost = kBlock * 2;

    // The block that holds Row: the last one found, as reads by row mostly go in order, or near the one noted for
    // Row's stretch of kLeast rows, which far moves may have shifted by a block either way.
    int Find(int Row) const
    {
        if (const auto f = std::size_t(FFinger); FStart[f] <= Row && Row < FStart[f + 1])
            return FFinger;
        int b = FFirst[std::size_t(Row) >> (Shift - 1)];
        while (FStart[std::size_t(b)] > Row)
            --b;
        while (FStart[std::size_t(b) + 1] <= Row)
            ++b;
        FFinger = b;
        return b;
    }

    // F(from, to) over the stretches side by side of rows First..End-1, in order.
    template <typename F>
    void ForRuns(int First, int End, F f)
    {
        for (int r = First; r < End;) {
            const auto b = std::size_t(Find(r));
            const auto from = FBlocks[b].begin() + (r - FStart[b]);
            const int n = std::min(End, FStart[b + 1]) - r;
            f(from, from + n);
            r += n;
        }
    }

    // Rows From..To-1, in blocks First..Last, leave them and enter block At before row Into, rows numbered as they
    // stand before: going Down, Into - 1 lies in block At past the part; going up, Into lies in block At at or
    // before From.
    void Carry(int From, int To, int First, int Last, int At, int Into, bool Down)
    {
        const int n = To - From;
        std::vector<T> part;
        part.reserve(std::size_t(n));
        int lost = 0;   // the part's rows that left block At itself
        for (int b = First; b <= Last; ++b) {
            auto& block = FBlocks[std::size_t(b)];
            const int start = FStart[std::size_t(b)];
            const auto lo = block.begin() + (std::max(From, start) - start);
            const auto hi = block.begin() + (std::min(To, FStart[std::size_t(b) + 1]) - start);
            std::move(lo, hi, std::back_inserter(part));
            if (b == At)
                lost = int(hi - lo);
            block.erase(lo, hi);
        }
        auto& into = FBlocks[std::size_t(At)];
        into.insert(into.begin() + (Into - FStart[std::size_t(At)] - (Down ? lost : 0)),
                    std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        // A start moves by the part's rows that crossed it: those before it that left, or all that came past it.
        const auto lower = [From, n](int Start) { return std::min(n, std::max(0, Start - From)); };
        if (Down)
            for (int b = First + 1; b <= At; ++b)
                FStart[std::size_t(b)] -= lower(FStart[std::size_t(b)]);
        else
            for (int b = At + 1; b <= Last; ++b)
                FStart[std::size_t(b)] += n - lower(FStart[std::size_t(b)]);
        const int end = FStart[std::size_t(std::max(Last, At)) + 1];
        bool renumbered = false;
        // Brought back between the bounds from the highest block down, so that a split or a join leaves the
        // numbers of the ones still to come.
        if (Down && At > Last)
            renumbered |= Bound(At);
        for (int b = Last; b >= First; --b)
            renumbered |= Bound(b);
        if (!Down && At < First)
            renumbered |= Bound(At);
        if (renumbered || n >= kLeast) {
            Index(std::max(std::min(First, At) - 1, 0), renumbered ? FCount : end);
            return;
        }
        // The blocks between kept their rows and moved by the part: their stretches are left pointing a little
        // off, which Find walks over, until the moves add up to half a block and every stretch is noted again.
        if (FDrift += n; FDrift >= kLeast / 2) {
            Index(0, FCount);
            return;
        }
        Index(First, FStart[std::size_t(Last) + 1]);
        Index(At, FStart[std::size_t(At) + 1]);
    }

    // Blocks Lo..Hi changed size: each is brought back between the bounds, and the stretches that may now start
    // in another block find theirs again.
    void Settle(int Lo, int Hi)
    {
        const int end = FStart[std::size_t(Hi) + 1];
        bool renumbered = false;
        for (int b = Hi; b >= Lo; --b)
            renumbered |= Bound(b);
        Index(std::max(Lo - 1, 0), renumbered ? FCount : end);
    }
    // Block B split into parts of the nominal size or more, or joined to a neighbour when below half of it; true
    // when blocks were added or taken away.
    bool Bound(int B)
    {
        auto& block = FBlocks[std::size_t(B)];
        const int size = int(block.size());
        if (size > kMost) {
            const int parts = size / kBlock;
            std::vector<std::vector<T>> split(std::size_t(parts - 1));
            std::vector<int> starts(std::size_t(parts - 1));
            for (int k = parts - 1; k >= 1; --k) {
                const int at = int(std::int64_t(size) * k / parts);
                split[std::size_t(k - 1)].assign(std::make_move_iterator(block.begin() + at),
                                                 std::make_move_iterator(block.end()));
                block.erase(block.begin() + at, block.end());
                starts[std::size_t(k - 1)] = FStart[std::size_t(B)] + at;
            }
            block.shrink_to_fit();   // the room its split-off parts took is not wanted again
            FBlocks.insert(FBlocks.begin() + B + 1, std::make_move_iterator(split.begin()),
                           std::make_move_iterator(split.end()));
            FStart.insert(FStart.begin() + B + 1, starts.begin(), starts.end());
            return true;
        }
        if (size < kLeast && FBlocks.size() > 1) {
            // Joined with the next block, or the one before at the end; two too many for one block split again.
            const int keep = B + 1 < int(FBlocks.size()) ? B : B - 1;
            auto& into = FBlocks[std::size_t(keep)];
            auto& gone = FBlocks[std::size_t(keep) + 1];
            into.insert(into.end(), std::make_move_iterator(gone.begin()), std::make_move_iterator(gone.end()));
            FBlocks.erase(FBlocks.begin() + keep + 1);
            FStart.erase(FStart.begin() + keep + 1);
            Bound(keep);
            return true;
        }
        return false;
    }
    // The stretches whose first row lies at or after block From's start and before row To find their blocks.
    void Index(int From, int To)
    {
        FFinger = 0;
        if (From == 0 && To >= FCount)
            FDrift = 0;
        FFirst.resize((std::size_t(FCount) + kLeast - 1) >> (Shift - 1));
        int b = std::min(From, int(FBlocks.size()) - 1);
        if (b < 0)
            return;
        const int end = std::min(To, FCount);
        for (int j = (FStart[std::size_t(b)] + kLeast - 1) >> (Shift - 1); (j << (Shift - 1)) < end; ++j) {
            while (FStart[std::size_t(b) + 1] <= (j << (Shift - 1)))
                ++b;
            FFirst[std::size_t(j)] = b;
        }
    }

    std::vector<std::vector<T>> FBlocks;
    std::vector<int> FStart{0};   // per block its first row, and the count after the last
    std::vector<int> FFirst;      // per stretch of kLeast rows: the block holding its first row
    mutable int FFinger = 0;      // the block of the last row found; reads come from one thread
    int FDrift = 0;               // rows the blocks between far moves shifted by since every stretch was noted
    int FCount = 0;
};
