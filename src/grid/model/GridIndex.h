#pragma once
// Row and column indexes of the two kinds a grid that hides rows and columns knows: real ones count every row or
// column it keeps, hidden ones included; shown ones count what the screen shows. Each kind is its own type, made
// explicitly from an int and never from the other kind, so that a mix does not compile.
//
// TIndexChange describes one structural change (insert, remove, move, reorder) as what happens to the real
// indexes of one axis; every record that follows rows or columns applies the same description.
#include <algorithm>
#include <compare>
#include <cstring>
#include <type_traits>
#include <iterator>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Calls Moved(to, from) for every index below End that is not in Gone (strictly ascending) and moves up past them,
// in ascending order: what closing up over Gone does to whatever is kept per index. The indexes before the first gone
// stay where they are, and are not visited.
template <typename F>
int CloseUpOver(std::span<const int> Gone, int End, F Moved)
{
    std::size_t next = 0;
    const int start = Gone.empty() ? End : std::clamp(Gone.front(), 0, End);
    int write = start;
    for (int read = start; read < End; ++read) {
        if (next < Gone.size() && Gone[next] == read) {
            ++next;
            continue;
        }
        if (write != read)
            Moved(write, read);
        ++write;
    }
    return write;   // the indexes kept
}

template <class Tag>
class TGridIndex {
public:
    constexpr TGridIndex() = default;
    constexpr explicit TGridIndex(int Value)
        : FValue(Value)
    {
    }
    constexpr int Value() const { return FValue; }
    constexpr bool Valid() const { return FValue >= 0; }
    constexpr auto operator<=>(const TGridIndex&) const = default;
    constexpr TGridIndex operator+(int N) const { return TGridIndex(FValue + N); }
    constexpr TGridIndex operator-(int N) const { return TGridIndex(FValue - N); }
    constexpr TGridIndex& operator++()
    {
        ++FValue;
        return *this;
    }
    friend constexpr int operator-(TGridIndex A, TGridIndex B) { return A.FValue - B.FValue; }

private:
    int FValue = -1;   // none
};

using TRealCol = TGridIndex<struct TRealColTag>;
using TShownCol = TGridIndex<struct TShownColTag>;
using TRealRow = TGridIndex<struct TRealRowTag>;
using TShownRow = TGridIndex<struct TShownRowTag>;

template <class Index>
class TIndexChange {
public:
    // N new indexes before At; the ones from At on move up by N.
    static TIndexChange Insert(Index At, int N) { return TIndexChange(kInsert, At.Value(), N); }
    // At..At+N-1 go; the ones after move down by N.
    static TIndexChange Remove(Index At, int N) { return TIndexChange(kRemove, At.Value(), N); }
    // From is taken out and put in at To; the ones between close up.
    static TIndexChange Move(Index From, Index To) { return TIndexChange(kMove, From.Value(), To.Value()); }
    // A and B trade places; every other index stays.
    static TIndexChange Swap(Index A, Index B) { return TIndexChange(kSwap, A.Value(), B.Value()); }
    // The blocks First..Middle-1 and Middle..End-1 trade places, each in its order (a block moved up or down);
    // nothing outside First..End-1 moves, so a record can follow it over that span alone.
    static TIndexChange Rotate(Index First, Index Middle, Index End)
    {
        return TIndexChange(kRotate, First.Value(), Middle.Value(), End.Value());
    }
    // Old index First+i goes to NewOfOld[i], a permutation of First..First+size-1; nothing outside moves, so a
    // record can follow it over that span alone, as it follows a rotation.
    static TIndexChange Reorder(Index First, std::vector<int> NewOfOld)
    {
        TIndexChange c(kReorder, First.Value(), First.Value(), First.Value() + int(NewOfOld.size()));
        c.FMap = std::move(NewOfOld);
        return c;
    }
    // The indexes Gone (strictly ascending) go; the ones between and after close up.
    static TIndexChange RemoveSome(std::vector<int> Gone)
    {
        TIndexChange c(kRemoveSome, Gone.empty() ? 0 : Gone.front(), int(Gone.size()));
        c.FMap = std::move(Gone);
        return c;
    }
    // Old index i goes to NewOfOld[i] (-1: gone); indexes past the list stay. The ones kept and Added new ones
    // fill the indexes from 0 without a gap; the new ones are those no old index goes to.
    static TIndexChange Map(std::vector<int> NewOfOld, int Added = 0)
    {
        TIndexChange c(kMap, 0, Added);
        c.FMap = std::move(NewOfOld);
        return c;
    }

    Index operator()(Index Old) const { return Index(At(Old.Value())); }
    // The block an insert adds or a removal takes, for a record that can shift a block in place: false for the
    // other kinds.
    bool Inserts() const { return FKind == kInsert; }
    bool Removes() const { return FKind == kRemove; }
    bool Swaps() const { return FKind == kSwap; }   // First() and Other() trade places
    bool Rotates() const { return FKind == kRotate; }   // First()..Middle()-1 and Middle()..End()-1
    bool Reorders() const { return FKind == kReorder; }   // First()..End()-1 among themselves
    bool RemovesSome() const { return FKind == kRemoveSome; }
    const std::vector<int>& Gone() const { return FMap; }   // of RemoveSome
    // Indexes before First stay and those from End on move by Delta: a record kept in index order need visit only
    // the ones between and shift the rest. False for a general map.
    bool Span(int& First, int& End, int& Delta) const
    {
        switch (FKind) {
        case kInsert:
            First = End = FA;
            Delta = FB;
            return true;
        case kRemove:
            First = FA;
            End = FA + FB;
            Delta = -FB;
            return true;
        case kMove:
        case kSwap:
            First = std::min(FA, FB);
            End = std::max(FA, FB) + 1;
            Delta = 0;
            return true;
        case kRotate:
        case kReorder:
            First = FA;
            End = FC;
            Delta = 0;
            return true;
        case kRemoveSome:
            First = FA;
            End = FMap.empty() ? FA : FMap.back() + 1;
            Delta = -FB;
            return true;
        case kMap:
            break;
        }
        return false;
    }
    // Where the change may break a block apart, as index windows [first, end): a block that KeepsBlock refuses
    // holds an index of one of them, so a record of blocks no longer than Extent + 1 need look only at the blocks
    // starting in Windows(Extent): ascending, apart. False for a general map, which may break any block.
    bool Windows(int Extent, std::vector<std::pair<int, int>>& Out) const
    {
        Out.clear();
        // An index that goes, or whose new place is not its old neighbour's plus one.
        const auto seam = [&Out](int First, int End) { Out.emplace_back(First, End); };
        switch (FKind) {
        case kInsert:
            seam(FA, FA + 1);
            break;
        case kRemove:
            seam(FA, FA + FB);
            break;
        case kRemoveSome:
            for (const int g : FMap)
                seam(g, g + 1);
            break;
        case kMove:
        case kSwap:
            for (const int at : {FA, FA + 1, FB, FB + 1})
                seam(at, at + 1);
            break;
        case kRotate:
            for (const int at : {FA, FB, FC})
                seam(at, at + 1);
            break;
        case kReorder:
            seam(FA, FC + 1);
            break;
        case kMap:
            return false;
        }
        for (auto& w : Out)
            w.first = std::max(w.first - Extent, 0);
        std::sort(Out.begin(), Out.end());
        std::size_t kept = 0;
        for (const auto& w : Out) {
            if (kept > 0 && w.first <= Out[kept - 1].second)
                Out[kept - 1].second = std::max(Out[kept - 1].second, w.second);
            else
                Out[kept++] = w;
        }
        Out.resize(kept);
        return true;
    }
    Index Other() const { return Index(FB); }
    Index First() const { return Index(FA); }
    Index Middle() const { return Index(FB); }
    Index End() const { return Index(FC); }
    int Size() const { return FB; }
    // The indexes First..Last stay one block in their order: a record spanning them may follow it whole.
    bool KeepsBlock(Index First, Index Last) const
    {
        const int first = At(First.Value());
        if (first < 0)
            return false;
        for (int i = First.Value() + 1; i <= Last.Value(); ++i)
            if (At(i) != first + (i - First.Value()))
                return false;
        return true;
    }
    // How many indexes an axis of OldCount has after the change.
    int NewCount(int OldCount) const
    {
        switch (FKind) {
        case kInsert:
            return FA <= OldCount ? OldCount + FB : OldCount;
        case kRemove:
            return FA < OldCount ? OldCount - std::min(FB, OldCount - FA) : OldCount;
        case kRemoveSome:
            return OldCount - int(std::lower_bound(FMap.begin(), FMap.end(), OldCount) - FMap.begin());
        case kMap: {
            const int mapped = std::clamp(int(FMap.size()), 0, std::max(OldCount, 0));
            return OldCount - int(std::count(FMap.begin(), FMap.begin() + mapped, -1)) + FB;
        }
        default:
            return OldCount;
        }
    }

    // A list kept by index follows: entries move with their index, gone ones leave, new ones take Fill. A list
    // shorter than an index holds nothing there, and stays as short as it can. Insert, remove, move and swap work
    // in place; only a general map builds the list anew.
    template <typename T, typename A>
    void Apply(std::vector<T, A>& List, const T& Fill = T()) const
    {
        if (List.empty())
            return;
        const int size = int(List.size());
        switch (FKind) {
        case kInsert:
            if (FA < size) {
                // Just the room needed: a million rows' cell lists would each keep twice their room.
                List.reserve(List.size() + std::size_t(FB));
                List.insert(List.begin() + FA, std::size_t(FB), Fill);
            }
            return;
        case kRemove:
            if (FA < size)
                List.erase(List.begin() + FA, List.begin() + FA + std::min(FB, size - FA));
            return;
        case kMove:
        case kSwap: {
            if (std::min(FA, FB) >= size || FA == FB)
                return;
            if (std::max(FA, FB) >= size)
                List.resize(std::size_t(std::max(FA, FB)) + 1, Fill);
            const auto at = [&List](int i) { return List.begin() + i; };
            if (FKind == kSwap)
                std::swap(List[std::size_t(FA)], List[std::size_t(FB)]);
            else if (FA < FB)
                std::rotate(at(FA), at(FA + 1), at(FB + 1));
            else
                std::rotate(at(FB), at(FA), at(FA + 1));
            return;
        }
        case kRemoveSome:
            if (FA < size)
                List.resize(std::size_t(CloseUpOver(FMap, size, [&List](int to, int from) {
                    List[std::size_t(to)] = std::move(List[std::size_t(from)]);
                })));
            return;
        case kRotate:
            if (FA >= size || FA >= FB || FB >= FC)
                return;
            if (FC > size)
                List.resize(std::size_t(FC), Fill);
            RotateList(List, FA, FB, FC);
            return;
        case kReorder: {
            if (FA >= size || FA >= FC)
                return;
            if (FC > size)
                List.resize(std::size_t(FC), Fill);
            std::vector<T, A> span(std::make_move_iterator(List.begin() + FA), std::make_move_iterator(List.begin() + FC));
            for (std::size_t i = 0; i < span.size(); ++i)
                List[std::size_t(FMap[i])] = std::move(span[i]);
            return;
        }
        case kMap:
            break;
        }
        if (int(FMap.size()) > size)
            List.resize(FMap.size(), Fill);
        const int newSize = NewCount(int(List.size()));
        std::vector<T, A> out(std::size_t(newSize), Fill);
        for (int i = 0; i < int(List.size()); ++i) {
            const int to = At(i);
            if (to >= 0 && to < newSize)
                out[std::size_t(to)] = std::move(List[std::size_t(i)]);
        }
        List = std::move(out);
    }

    // The plain form, for records kept as ints.
    int At(int Old) const
    {
        if (Old < 0)
            return Old;
        switch (FKind) {
        case kInsert:
            return Old >= FA ? Old + FB : Old;
        case kRemove:
            return Old < FA ? Old : Old - FA < FB ? -1 : Old - FB;
        case kSwap:
            return Old == FA ? FB : Old == FB ? FA : Old;
        case kMove:
            if (Old == FA)
                return FB;
            if (FA < FB && Old > FA && Old <= FB)
                return Old - 1;
            if (FB < FA && Old >= FB && Old < FA)
                return Old + 1;
            return Old;
        case kRemoveSome: {
            if (Old < FA)
                return Old;
            const auto k = std::upper_bound(FMap.begin(), FMap.end(), Old) - FMap.begin();
            return k > 0 && FMap[std::size_t(k - 1)] == Old ? -1 : Old - int(k);
        }
        case kRotate:
            if (Old < FA || Old >= FC)
                return Old;
            return Old < FB ? Old + (FC - FB) : Old - (FB - FA);
        case kReorder:
            return Old < FA || Old >= FC ? Old : FMap[std::size_t(Old - FA)];
        case kMap:
            return Old < int(FMap.size()) ? FMap[std::size_t(Old)] : Old;
        }
        return Old;
    }

private:
    // std::rotate trades element by element; a list of plain values (marks, levels, node places) moves its smaller
    // part aside and the larger one by one block copy, as a far move of a block of rows wants.
    template <typename T, typename A>
    static void RotateList(std::vector<T, A>& List, int First, int Middle, int End)
    {
        if constexpr (std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>) {
            T* at = List.data();
            if (Middle - First <= End - Middle) {
                const std::vector<T> aside(at + First, at + Middle);
                std::memmove(at + First, at + Middle, sizeof(T) * std::size_t(End - Middle));
                std::copy(aside.begin(), aside.end(), at + First + (End - Middle));
            } else {
                const std::vector<T> aside(at + Middle, at + End);
                std::memmove(at + First + (End - Middle), at + First, sizeof(T) * std::size_t(Middle - First));
                std::copy(aside.begin(), aside.end(), at + First);
            }
        } else {
            std::rotate(List.begin() + First, List.begin() + Middle, List.begin() + End);
        }
    }

    enum TKind { kInsert, kRemove, kRemoveSome, kMove, kSwap, kRotate, kReorder, kMap };
    TIndexChange(TKind Kind, int A, int B, int C = 0)
        : FKind(Kind), FA(A), FB(B), FC(C)
    {
    }
    TKind FKind;
    int FA;
    int FB;
    int FC;
    std::vector<int> FMap;   // a map's or a reorder's new indexes, or the indexes RemoveSome takes
};

using TColChange = TIndexChange<TRealCol>;
using TRowChange = TIndexChange<TRealRow>;

// Flags kept by index of one kind, unset past their end: reading them by the other kind does not compile.
template <class Index>
class TIndexFlags {
public:
    bool Test(Index I) const { return I.Valid() && I.Value() < Size() && FFlags[std::size_t(I.Value())] != 0; }
    void Set(Index I, bool Value)
    {
        if (!I.Valid())
            return;
        if (I.Value() >= Size()) {
            if (!Value)
                return;
            FFlags.resize(std::size_t(I.Value()) + 1, 0);
        }
        FFlags[std::size_t(I.Value())] = Value ? 1 : 0;
    }
    int Size() const { return int(FFlags.size()); }
    bool Empty() const { return FFlags.empty(); }
    int CountSet() const { return int(std::count(FFlags.begin(), FFlags.end(), std::uint8_t(1))); }
    void Clear() { FFlags.clear(); }
    void Truncate(int Count)
    {
        if (Count < Size())
            FFlags.resize(std::size_t(std::max(Count, 0)));
    }
    template <typename F>
    void ForEachSet(F f) const
    {
        for (int i = 0; i < Size(); ++i)
            if (FFlags[std::size_t(i)])
                f(Index(i));
    }
    void Follow(const TIndexChange<Index>& Change) { Change.Apply(FFlags, std::uint8_t(0)); }

private:
    std::vector<std::uint8_t> FFlags;
};

// Indexes of one kind in an order of their own: each follows a change, the ones gone leave.
template <class Index>
void FollowIndexes(std::vector<Index>& List, const TIndexChange<Index>& Change)
{
    for (Index& i : List)
        i = Change(i);
    std::erase_if(List, [](Index i) { return !i.Valid(); });
}
