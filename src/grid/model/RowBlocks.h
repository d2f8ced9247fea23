#pragma once
// Values kept per row in blocks that each turn in place. A row moved far shifts every row between by one: here each
// whole block crossed turns by one slot and hands one value on, so the move costs the blocks it crosses, not the
// rows, as a flat array's block copy would. Values that are not plain bytes (a row's cells) are moved, never
// copied, so each is still moved as often as a plain one and owns what it owned.
#include "grid/model/GridIndex.h"
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T, int Shift = 12>
class TRowBlocks {
public:
    static constexpr int kBlock = 1 << Shift;

    TRowBlocks() = default;
    explicit TRowBlocks(int Count, const T& Fill = T()) { Resize(Count, Fill); }
    friend void swap(TRowBlocks& A, TRowBlocks& B) noexcept
    {
        A.FValues.swap(B.FValues);
        A.FHead.swap(B.FHead);
        std::swap(A.FCount, B.FCount);
    }

    int Count() const { return FCount; }
    // Slots held: Adopt takes a vector of Room(Count) slots or more without moving it to fresh memory.
    std::size_t Capacity() const { return FValues.capacity(); }
    static std::size_t Room(std::size_t Count) { return (Count + kMask) & ~std::size_t(kMask); }
    T& operator[](int Row) { return FValues[Slot(Row)]; }
    const T& operator[](int Row) const { return FValues[Slot(Row)]; }

    // The values from Row on that lie side by side in memory, none at or past End: a scan reads them wide.
    std::span<const T> Run(int Row, int End) const
    {
        return {FValues.data() + Slot(Row), std::size_t(std::min(End - Row, Ahead(Row)))};
    }
    // The same backwards: the values side by side that end at row Before - 1, none before Begin.
    std::span<const T> RunBefore(int Before, int Begin) const
    {
        const int n = std::min(Before - Begin, Behind(Before - 1));
        return {FValues.data() + Slot(Before - 1) + 1 - std::size_t(n), std::size_t(n)};
    }

    void Resize(int Count, const T& Fill = T())
    {
        const int count = std::max(Count, 0);
        // Slots of the last block past the count keep plain values that stood there; other values are let go.
        if constexpr (!std::is_trivially_copyable_v<T>)
            for (int r = count; r < std::min(FCount, int(Room(std::size_t(count)))); ++r)
                (*this)[r] = T();
        for (int r = FCount; r < std::min(count, Blocks() * kBlock); ++r)
            (*this)[r] = Fill;
        FValues.resize(Room(std::size_t(count)), Fill);
        const int blocks = Blocks();
        FHead.resize(Room(std::size_t(count)) >> Shift, 0);
        for (int b = blocks; b < Blocks(); ++b)
            FHead[std::size_t(b)] = Stagger(b);
        FCount = count;
    }

    // The values in order, handed out with the slots that held them; the blocks are left empty.
    std::vector<T> Release()
    {
        for (int b = 0; b < Blocks(); ++b)
            if (const int head = FHead[std::size_t(b)]) {
                const auto first = FValues.begin() + std::ptrdiff_t(b) * kBlock;
                std::rotate(first, first + head, first + kBlock);
                FHead[std::size_t(b)] = 0;
            }
        FValues.resize(std::size_t(FCount));
        FHead.clear();
        FCount = 0;
        return std::exchange(FValues, {});
    }
    // The reverse: Values become the rows, in their order, in the vector's own memory when it has the room.
    void Adopt(std::vector<T> Values)
    {
        FCount = int(Values.size());
        Values.resize(Room(Values.size()));
        FValues = std::move(Values);
        FHead.assign(FValues.size() >> Shift, 0);
    }

    // First..Middle-1 and Middle..End-1 trade places, each in its order.
    void Rotate(int First, int Middle, int End)
    {
        if (First >= Middle || Middle >= End)
            return;
        // Rows side by side, as a move by one row mostly finds them: turned where they lie.
        if (End - First <= Ahead(First)) {
            T* first = At(First);
            std::rotate(first, first + (Middle - First), first + (End - First));
            return;
        }
        const int left = Middle - First, right = End - Middle;
        // A long part to carry: each block it crosses would hand on as many values as a flat copy moves.
        if (std::min(left, right) * 8 > kBlock) {
            std::vector<T> span(std::size_t(End - First));
            for (int r = First; r < End; ++r)
                span[std::size_t(r - First)] = std::move((*this)[r]);
            for (int r = First; r < End; ++r)
                (*this)[r] = std::move(span[std::size_t((r - First + left) % (End - First))]);
            return;
        }
        if (left <= right) {
            std::vector<T> aside(static_cast<std::size_t>(left));
            for (int k = 0; k < left; ++k)
                aside[std::size_t(k)] = std::move((*this)[First + k]);
            ShiftDown(First, End - left, left);
            for (int k = 0; k < left; ++k)
                (*this)[End - left + k] = std::move(aside[std::size_t(k)]);
        } else {
            std::vector<T> aside(static_cast<std::size_t>(right));
            for (int k = 0; k < right; ++k)
                aside[std::size_t(k)] = std::move((*this)[Middle + k]);
            ShiftUp(First + right, End, right);
            for (int k = 0; k < right; ++k)
                (*this)[First + k] = std::move(aside[std::size_t(k)]);
        }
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
            std::vector<T> flat(static_cast<std::size_t>(count));
            for (int r = 0; r < count; ++r)
                flat[std::size_t(r)] = std::move((*this)[r]);
            Change.Apply(flat, Fill);
            FCount = 0;
            Resize(int(flat.size()), Fill);
            for (int r = 0; r < FCount; ++r)
                (*this)[r] = std::move(flat[std::size_t(r)]);
        }
        Resize(Change.NewCount(count), Fill);
    }

private:
    static constexpr int kMask = kBlock - 1;
    int Blocks() const { return int(FHead.size()); }
    // A new block's first row sits a few cache lines on from its neighbour's: a far move touches one slot in
    // every block it crosses, and slots a power of two apart would all fall in one cache set and evict each other.
    static int Stagger(int Block) { return int((std::size_t(Block) * (7 * 64 / sizeof(T) + 1)) & kMask); }
    std::size_t Slot(int Row) const
    {
        const auto r = std::size_t(Row);
        return (r & ~std::size_t(kMask)) | ((std::size_t(FHead[r >> Shift]) + r) & kMask);
    }
    // Rows First..Last-1 take the values Step rows below them (ShiftDown), or above them (ShiftUp), for Step up to
    // a block; the Step rows past them, from which values went, are the caller's to fill. A block wholly among them
    // turns by Step and takes Step values from its neighbour, not yet shifted. A block at either end that they fill
    // for the most part turns too, and its few rows outside them take their values back: an end costs the smaller
    // part of its block.
    void ShiftDown(int First, int Last, int Step)
    {
        int r = std::min(Last, (First + kMask) & ~kMask);
        if (const int keep = First & kMask; (r & kMask) == 0 && keep < r - First && r - First >= Step) {
            const int start = r - kBlock;
            Turn(start, Step);
            CopyUp(start + Step, First, Step);
            for (int k = std::min(keep, Step) - 1; k >= 0; --k)   // the rows the turn took round the block
                (*this)[start + k] = std::move((*this)[r - Step + k]);
            CopyDown(r - Step, r, Step);
        } else {
            CopyDown(First, r, Step);
        }
        for (; r + kBlock <= Last; r += kBlock) {
            Turn(r, Step);
            CopyDown(r + kBlock - Step, r + kBlock, Step);
        }
        if (const int keep = r + kBlock - Last - Step; keep >= 0 && keep < Last - r) {
            Turn(r, Step);
            CopyUp(Last + Step, r + kBlock, Step);
        } else {
            CopyDown(r, Last, Step);
        }
    }
    void ShiftUp(int First, int Last, int Step)
    {
        int r = std::max(First, Last & ~kMask);
        if (const int keep = r + kBlock - Last; (r & kMask) == 0 && keep < Last - r && Last - r >= Step) {
            Turn(r, -Step);
            CopyDown(Last, r + kBlock - Step, Step);
            const int wrapped = std::min(keep, Step);   // the rows the turn took round the block
            for (int k = 0; k < wrapped; ++k)
                (*this)[r + kBlock - wrapped + k] = std::move((*this)[r + Step - wrapped + k]);
            CopyUp(r, r + Step, Step);
        } else {
            CopyUp(r, Last, Step);
        }
        for (; r - kBlock >= First; r -= kBlock) {
            Turn(r - kBlock, -Step);
            CopyUp(r - kBlock, r - kBlock + Step, Step);
        }
        if (const int keep = First - (r - kBlock); keep >= Step && keep < r - First) {
            Turn(r - kBlock, -Step);
            CopyDown(r - kBlock, First - Step, Step);
        } else {
            CopyUp(First, r, Step);
        }
    }
    // Row k of the block at Start becomes what row k + By was.
    void Turn(int Start, int By)
    {
        int& head = FHead[std::size_t(Start >> Shift)];
        head = (head + By) & kMask;
    }
    // Rows From..To-1 take the values Step rows on, from the first row (CopyDown) or the last (CopyUp), a stretch
    // at a time that lies side by side both where it is read and where it is written.
    void CopyDown(int From, int To, int Step)
    {
        for (int n = 0; From < To; From += n) {
            n = std::min({To - From, Ahead(From), Ahead(From + Step)});
            Relocate(At(From), At(From + Step), n);
        }
    }
    void CopyUp(int From, int To, int Step)
    {
        for (int n = 0; To > From;) {
            n = std::min({To - From, Behind(To - 1), Behind(To - 1 - Step)});
            To -= n;
            Relocate(At(To), At(To - Step), n);
        }
    }
    // N values from From to To, the two stretches perhaps overlapping.
    static void Relocate(T* To, T* From, int N)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memmove(To, From, sizeof(T) * std::size_t(N));
        else if (To < From)
            std::move(From, From + N, To);
        else
            std::move_backward(From, From + N, To + N);
    }
    T* At(int Row) { return FValues.data() + Slot(Row); }
    // How many rows from Row on lie side by side with it, and how many up to it.
    int Ahead(int Row) const { return std::min(kBlock - int(Slot(Row) & kMask), kBlock - (Row & kMask)); }
    int Behind(int Row) const { return std::min(int(Slot(Row) & kMask), Row & kMask) + 1; }

    std::vector<T> FValues;   // whole blocks; row k of a block lies at slot (head + k) mod the block size
    std::vector<int> FHead;   // per block
    int FCount = 0;
};
