#pragma once
// Row and column indexes of the two kinds a grid that hides rows and columns knows: real ones count every row or
// column it keeps, hidden ones included; shown ones count what the screen shows. Each kind is its own type, made
// explicitly from an int and never from the other kind, so that a mix does not compile.
//
// TIndexChange describes one structural change (insert, remove, move, reorder) as what happens to the real
// indexes of one axis; every record that follows rows or columns applies the same description.
#include <algorithm>
#include <compare>
#include <utility>
#include <vector>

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
    Index First() const { return Index(FA); }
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
        case kMap: {
            const int mapped = std::clamp(int(FMap.size()), 0, std::max(OldCount, 0));
            return OldCount - int(std::count(FMap.begin(), FMap.begin() + mapped, -1)) + FB;
        }
        default:
            return OldCount;
        }
    }

    // A list kept by index follows: entries move with their index, gone ones leave, new ones take Fill. A list
    // shorter than an index holds nothing there, and stays as short as it can.
    template <typename T>
    void Apply(std::vector<T>& List, const T& Fill = T()) const
    {
        if (List.empty())
            return;
        const int size = int(List.size());
        int newSize = size;
        switch (FKind) {
        case kInsert:
            if (FA >= size)
                return;
            newSize = size + FB;
            break;
        case kRemove:
            if (FA >= size)
                return;
            newSize = size - std::min(FB, size - FA);
            break;
        case kMove:
            if (std::min(FA, FB) >= size)
                return;
            if (std::max(FA, FB) >= size)
                List.resize(std::size_t(std::max(FA, FB)) + 1, Fill);
            newSize = int(List.size());
            break;
        case kMap:
            if (int(FMap.size()) > size)
                List.resize(FMap.size(), Fill);
            newSize = NewCount(int(List.size()));
            break;
        }
        std::vector<T> out(std::size_t(newSize), Fill);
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
        case kMove:
            if (Old == FA)
                return FB;
            if (FA < FB && Old > FA && Old <= FB)
                return Old - 1;
            if (FB < FA && Old >= FB && Old < FA)
                return Old + 1;
            return Old;
        case kMap:
            return Old < int(FMap.size()) ? FMap[std::size_t(Old)] : Old;
        }
        return Old;
    }

private:
    enum TKind { kInsert, kRemove, kMove, kMap };
    TIndexChange(TKind Kind, int A, int B)
        : FKind(Kind), FA(A), FB(B)
    {
    }
    TKind FKind;
    int FA;
    int FB;
    std::vector<int> FMap;
};

using TColChange = TIndexChange<TRealCol>;
using TRowChange = TIndexChange<TRealRow>;
