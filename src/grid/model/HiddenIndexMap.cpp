#include "grid/model/HiddenIndexMap.h"
#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Sorted, without duplicates, inside 0..count-1.
void Normalize(std::vector<int>& reals, int count)
{
    std::erase_if(reals, [count](int r) { return r < 0 || r >= count; });
    if (std::adjacent_find(reals.begin(), reals.end(), std::greater_equal<int>()) == reals.end())
        return;   // already strictly ascending, as the grid's own lists are
    std::sort(reals.begin(), reals.end());
    reals.erase(std::unique(reals.begin(), reals.end()), reals.end());
}

std::vector<int> Range(int from, int to, int count)
{
    from = std::max(from, 0);
    to = std::min(to, count - 1);
    std::vector<int> reals;
    if (from <= to) {
        reals.reserve(std::size_t(to - from + 1));
        for (int r = from; r <= to; ++r)
            reals.push_back(r);
    }
    return reals;
}

} // namespace

THiddenIndexMap::THiddenIndexMap(int Count) : FCount(std::max(Count, 0)) {}

void THiddenIndexMap::SetCount(int Value)
{
    FCount = std::max(Value, 0);
    while (!FHidden.empty() && FHidden.back().Real >= FCount)
        FHidden.pop_back();
}

std::vector<THiddenIndexMap::THidden>::const_iterator THiddenIndexMap::Find(int Real) const
{
    ++FSearches;
    auto it = std::lower_bound(FHidden.begin(), FHidden.end(), Real,
                               [](const THidden& h, int r) { return h.Real < r; });
    return it != FHidden.end() && it->Real == Real ? it : FHidden.end();
}

bool THiddenIndexMap::IsHidden(int Real) const { return Find(Real) != FHidden.end(); }

int THiddenIndexMap::LevelOf(int Real) const
{
    const auto it = Find(Real);
    return it == FHidden.end() ? -1 : it->Level;
}

std::vector<int> THiddenIndexMap::Hidden() const
{
    std::vector<int> reals;
    reals.reserve(FHidden.size());
    for (const THidden& h : FHidden)
        reals.push_back(h.Real);
    return reals;
}

int THiddenIndexMap::RealOf(int Display) const
{
    if (Display < 0)
        return -1;
    ++FSearches;
    // Before the i-th hidden index stand Real - i shown ones; that count never falls along the array, so the
    // hidden indexes before the wanted one are those with Real - i <= Display.
    int lo = 0, hi = HiddenCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (FHidden[std::size_t(mid)].Real - mid <= Display)
            lo = mid + 1;
        else
            hi = mid;
    }
    return Display + lo;
}

int THiddenIndexMap::HiddenBefore(int Real) const
{
    ++FSearches;
    return int(std::lower_bound(FHidden.begin(), FHidden.end(), Real,
                                [](const THidden& h, int r) { return h.Real < r; }) -
               FHidden.begin());
}

int THiddenIndexMap::HiddenBefore(int Real, int Near) const
{
    const int n = HiddenCount();
    // Place b answers for Real exactly when the hidden index before it lies below Real and the one at it does not.
    for (const int b : {Near, Near + 1, Near - 1})
        if (b >= 0 && b <= n && (b == 0 || FHidden[std::size_t(b - 1)].Real < Real) &&
            (b == n || FHidden[std::size_t(b)].Real >= Real))
            return b;
    return HiddenBefore(Real);
}

int THiddenIndexMap::DisplayOf(int Real) const { return Real - HiddenBefore(Real); }

int THiddenIndexMap::MergeIn(std::vector<int> Reals, int Level)
{
    Normalize(Reals, FCount);
    // A run that no hidden index interleaves (HideRows of a block) goes in as one insertion.
    if (const int at = Reals.empty() ? 0 : HiddenBefore(Reals.front());
        !Reals.empty() && at == HiddenBefore(Reals.back() + 1)) {
        std::vector<THidden> run;
        run.reserve(Reals.size());
        for (int r : Reals)
            run.push_back({r, Level});
        FHidden.insert(FHidden.begin() + at, run.begin(), run.end());
        return int(Reals.size());
    }
    std::vector<THidden> merged = std::exchange(FSpare, {});
    merged.clear();
    merged.reserve(FHidden.size() + Reals.size());
    std::size_t i = 0, j = 0;
    int added = 0;
    while (i < FHidden.size() || j < Reals.size()) {
        if (j == Reals.size() || (i < FHidden.size() && FHidden[i].Real <= Reals[j])) {
            if (j < Reals.size() && FHidden[i].Real == Reals[j])
                ++j;   // already hidden: keeps what hid it
            merged.push_back(FHidden[i++]);
        } else {
            merged.push_back({Reals[j++], Level});
            ++added;
        }
    }
    FHidden.swap(merged);
    FSpare = std::move(merged);
    return added;
}

int THiddenIndexMap::Drop(std::vector<int> Reals, int Level)
{
    Normalize(Reals, FCount);
    std::size_t j = 0;
    const std::size_t before = FHidden.size();
    std::erase_if(FHidden, [&](const THidden& h) {
        while (j < Reals.size() && Reals[j] < h.Real)
            ++j;
        return j < Reals.size() && Reals[j] == h.Real && (Level < 0 || h.Level == Level);
    });
    return int(before - FHidden.size());
}

int THiddenIndexMap::Hide(int FromReal, int ToReal) { return MergeIn(Range(FromReal, ToReal, FCount), 0); }
int THiddenIndexMap::HideList(std::vector<int> Reals) { return MergeIn(std::move(Reals), 0); }
int THiddenIndexMap::Show(int FromReal, int ToReal) { return Drop(Range(FromReal, ToReal, FCount), -1); }
int THiddenIndexMap::ShowList(std::vector<int> Reals) { return Drop(std::move(Reals), -1); }

void THiddenIndexMap::ShowAll()
{
    FHidden.clear();
    FFilterLevel = 0;
}

std::vector<int> THiddenIndexMap::PushFilterLevel(const std::vector<int>& DisplayIndexes)
{
    std::vector<int> reals;
    reals.reserve(DisplayIndexes.size());
    for (int d : DisplayIndexes)
        if (d >= 0 && d < ShownCount())
            reals.push_back(RealOf(d));
    ++FFilterLevel;
    MergeIn(reals, FFilterLevel);
    Normalize(reals, FCount);
    return reals;
}

std::vector<int> THiddenIndexMap::PopFilterLevel()
{
    std::vector<int> reals;
    for (const THidden& h : FHidden)
        if (FFilterLevel > 0 && h.Level == FFilterLevel)
            reals.push_back(h.Real);
    LiftFilterLevel();
    return reals;
}

void THiddenIndexMap::LiftFilterLevel(int Level)
{
    if (Level < 0)
        Level = FFilterLevel;
    if (Level < 1 || Level > FFilterLevel)
        return;
    std::erase_if(FHidden, [Level](const THidden& h) { return h.Level == Level; });
    if (Level < FFilterLevel)
        for (THidden& h : FHidden)
            h.Level -= h.Level > Level ? 1 : 0;
    --FFilterLevel;
}

void THiddenIndexMap::PushFilterLevelAscending(std::span<const int> Displays)
{
    ++FFilterLevel;
    std::vector<THidden> merged = std::exchange(FSpare, {});
    merged.clear();
    merged.reserve(FHidden.size() + Displays.size());
    // The hidden indexes before display d are those with Real - i <= d (see RealOf); d only grows, so one cursor
    // walks them once.
    std::size_t i = 0;
    for (const int d : Displays) {
        while (i < FHidden.size() && FHidden[i].Real - int(i) <= d)
            merged.push_back(FHidden[i++]);
        merged.push_back({d + int(i), FFilterLevel});
    }
    merged.insert(merged.end(), FHidden.begin() + std::ptrdiff_t(i), FHidden.end());
    FHidden.swap(merged);
    FSpare = std::move(merged);
}

THiddenIndexMap::TSpan THiddenIndexMap::Rotate(int First, int Middle, int End)
{
    const TSpan span{HiddenBefore(First), HiddenBefore(Middle), HiddenBefore(End)};
    const auto at = [this](int i) { return FHidden.begin() + i; };
    for (auto it = at(span.Lo); it != at(span.Mid); ++it)
        it->Real += End - Middle;
    for (auto it = at(span.Mid); it != at(span.Hi); ++it)
        it->Real -= Middle - First;
    std::rotate(at(span.Lo), at(span.Mid), at(span.Hi));
    return span;
}

void THiddenIndexMap::FollowSpan(int Lo, int Hi, const std::vector<int>& To, int Delta, int NewCount)
{
    int write = Lo;
    for (int i = Lo; i < Hi; ++i)
        if (const int to = To[std::size_t(i - Lo)]; to >= 0)
            FHidden[std::size_t(write++)] = {to, FHidden[std::size_t(i)].Level};
    if (Delta != 0)
        for (std::size_t i = std::size_t(Hi); i < FHidden.size(); ++i)
            FHidden[i].Real += Delta;
    FHidden.erase(FHidden.begin() + write, FHidden.begin() + Hi);
    SetCount(NewCount);
}

void THiddenIndexMap::ReorderSpan(int Lo, const std::vector<int>& Order, const std::vector<int>& To)
{
    std::vector<THidden> span(Order.size());
    for (std::size_t k = 0; k < Order.size(); ++k)
        span[k] = {To[std::size_t(Order[k])], FHidden[std::size_t(Lo + Order[k])].Level};
    std::copy(span.begin(), span.end(), FHidden.begin() + Lo);
}

// A reorder may change the order of the hidden indexes: the list is sorted again, From alongside.
void THiddenIndexMap::SortByReal(std::vector<THidden>& Hidden, std::vector<int>& From)
{
    const auto byReal = [](const THidden& a, const THidden& b) { return a.Real < b.Real; };
    if (std::is_sorted(Hidden.begin(), Hidden.end(), byReal))
        return;
    std::vector<std::size_t> order(Hidden.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Hidden[a].Real < Hidden[b].Real; });
    std::vector<THidden> hidden;
    std::vector<int> from;
    for (std::size_t k : order) {
        hidden.push_back(Hidden[k]);
        from.push_back(From[k]);
    }
    Hidden.swap(hidden);
    From.swap(from);
}
