#pragma once
// Which rows (or columns) of a grid are hidden, and the mapping between display and real indexes.
// The hidden indexes are one sorted array: both mappings are a binary search, and hiding or showing
// k of n indexes is one sort of the k plus one merge, O(n + k log k).
#include <cstddef>
#include <span>
#include <vector>

class THiddenIndexMap {
public:
    explicit THiddenIndexMap(int Count = 0);

    // Real indexes run 0..Count-1; growing adds shown indexes, shrinking forgets hidden ones past the end.
    int Count() const { return FCount; }
    void SetCount(int Value);
    int HiddenCount() const { return int(FHidden.size()); }
    int ShownCount() const { return FCount - HiddenCount(); }

    bool IsHidden(int Real) const;
    // -1 when shown, 0 when hidden by Hide/HideList (HideRow, contracted nodes), n >= 1 for filter level n.
    int LevelOf(int Real) const;
    std::vector<int> Hidden() const;                     // ascending real indexes
    // The i-th hidden index, ascending, and what hid it; the place among them of the first not below Real.
    int HiddenAt(int i) const { return FHidden[std::size_t(i)].Real; }
    int LevelAt(int i) const { return FHidden[std::size_t(i)].Level; }
    int HiddenBefore(int Real) const;
    // The same, tried first beside Near (what was answered for a row next to Real): a walk up or down the rows pays
    // no search. Any Near gives the right answer.
    int HiddenBefore(int Real, int Near) const;
    long long Searches() const { return FSearches; }   // searches of the hidden indexes, all told: their cost

    // -1 for a negative index; past the shown indexes the count runs on beyond the last real index.
    int RealOf(int Display) const;
    // The number of shown indexes before Real: a hidden index maps to the next shown one's place.
    int DisplayOf(int Real) const;

    // By real index, at level 0; indexes outside 0..Count-1 are ignored. Each returns how many changed.
    int Hide(int FromReal, int ToReal);
    int HideList(std::vector<int> Reals);
    // Shows whatever hid them, filter levels included.
    int Show(int FromReal, int ToReal);
    int ShowList(std::vector<int> Reals);
    void ShowAll();
    void ShowEvery() { FHidden.clear(); }   // ShowList of every hidden index: the filter levels stay counted

    // Filter levels stack from 1. A level hides display indexes (taken before it applies) and is lifted whole,
    // newest first; lifting never shows what Hide or another level hid. Both return the real indexes touched,
    // ascending (as they stand after the call).
    int FilterLevel() const { return FFilterLevel; }
    std::vector<int> PushFilterLevel(const std::vector<int>& DisplayIndexes);
    std::vector<int> PopFilterLevel();
    // The same without the sort and the searches, for display indexes already strictly ascending and shown: one
    // pass over the hidden ones. The new level's reals follow in Displays' order: ForEachAtLevel gives them.
    void PushFilterLevelAscending(std::span<const int> Displays);
    template <typename F>
    void ForEachAtLevel(int Level, F f) const
    {
        for (const THidden& h : FHidden)
            if (h.Level == Level)
                f(h.Real);
    }
    // PopFilterLevel without the list; a level below the newest goes too, the ones above it come down by one.
    void LiftFilterLevel(int Level = -1);

    // A structural change (an index change of GridIndex.h): each hidden index follows its index with its level,
    // the ones gone are forgotten, new ones come shown. Answers, in the new order, each kept hidden index's old
    // place among the hidden ones, for whatever is kept beside them.
    template <class Change>
    std::vector<int> Follow(const Change& C)
    {
        FCount = C.NewCount(FCount);
        std::vector<int> from;
        std::vector<THidden> kept;
        for (std::size_t i = 0; i < FHidden.size(); ++i)
            if (const int to = C.At(FHidden[i].Real); to >= 0 && to < FCount) {
                kept.push_back({to, FHidden[i].Level});
                from.push_back(int(i));
            }
        SortByReal(kept, from);
        FHidden.swap(kept);
        return from;
    }

    // Real indexes First..Middle-1 and Middle..End-1 trade places; the hidden ones among them keep their order in
    // each part. Answers where those hidden ones stand among all hidden indexes: [Lo, Mid) and [Mid, Hi) before.
    struct TSpan {
        int Lo, Mid, Hi;
    };
    TSpan Rotate(int First, int Middle, int End);
    // The hidden indexes at places Lo..Hi-1 take To (ascending, -1: gone), the ones after move by Delta.
    void FollowSpan(int Lo, int Hi, const std::vector<int>& To, int Delta, int NewCount);
    // The hidden indexes at places Lo.. take To (by place, each kept, the span's own indexes among themselves) and
    // stand in the order Order gives (places from Lo, ascending by To).
    void ReorderSpan(int Lo, const std::vector<int>& Order, const std::vector<int>& To);

private:
    struct THidden {
        int Real;
        int Level;
    };
    std::vector<THidden>::const_iterator Find(int Real) const;
    static void SortByReal(std::vector<THidden>& Hidden, std::vector<int>& From);
    int MergeIn(std::vector<int> Reals, int Level);
    int Drop(std::vector<int> Reals, int Level);   // Level -1: any level

    int FCount = 0;
    int FFilterLevel = 0;
    std::vector<THidden> FHidden;            // ascending Real
    std::vector<THidden> FSpare;             // the merge's buffer, kept so that a large merge meets paged-in memory
    mutable long long FSearches = 0;
};
