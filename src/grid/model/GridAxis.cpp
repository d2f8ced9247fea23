#include "grid/model/GridAxis.h"

#include <algorithm>

TGridAxis::TGridAxis(int count, int fixed, int defaultSize)
    : FCount(count), FFixed(fixed), FDefaultSize(defaultSize), FFirst(fixed), FSizes(std::size_t(count), defaultSize)
{
    Rebuild();
}

void TGridAxis::Rebuild()
{
    FTree.clear();
    RebuildFrom(0);
}

// Nodes up to From cover sizes before From alone and stay; of those, the ones whose parent lies past From (the
// nodes a prefix sum up to From visits) are added into it again, and the nodes past From are built as Rebuild does.
void TGridAxis::RebuildFrom(int From)
{
    const std::size_t n = FSizes.size();
    const std::size_t from = std::size_t(std::clamp(From, 0, int(std::min(n, FTree.empty() ? 0 : FTree.size() - 1))));
    FTree.resize(n + 1);
    for (std::size_t k = from + 1; k <= n; ++k)
        FTree[k] = FSizes[k - 1];
    const auto addToParent = [this, n](std::size_t k) {
        if (const std::size_t parent = k + (k & (~k + 1)); parent <= n)
            FTree[parent] += FTree[k];
    };
    for (std::size_t k = from; k > 0; k -= k & (~k + 1))
        addToParent(k);
    for (std::size_t k = from + 1; k <= n; ++k)
        addToParent(k);
}

void TGridAxis::SetCount(int value)
{
    const std::size_t oldCount = FSizes.size();
    if (std::size_t(value) < oldCount)
        FUnlike -= UnlikeFrom(value);
    FCount = value;
    FSizes.resize(std::size_t(value), FDefaultSize);
    // Nodes below the new count cover only cells below it, so shrinking keeps them and growing fills in the
    // new ones alone: adding rows one at a time stays cheap on a large grid.
    // Growing past twice the old count (rows coming back from a filter) is cheaper rebuilt in one pass.
    if (FSizes.size() > 2 * oldCount) {
        Rebuild();
        return;
    }
    FTree.resize(FSizes.size() + 1);
    for (std::size_t i = oldCount + 1; i <= FSizes.size(); ++i) {
        const std::size_t low = i & (~i + 1);
        FTree[i] = FSizes[i - 1] + Prefix(int(i - 1)) - Prefix(int(i - low));
    }
}

void TGridAxis::SetDefaultSize(int value)
{
    FDefaultSize = std::clamp(value, 0, MaxSize);
    std::fill(FSizes.begin(), FSizes.end(), FDefaultSize);
    FUnlike = 0;
    Rebuild();
}

int TGridAxis::Size(int i) const
{
    return i >= 0 && i < FCount ? FSizes[std::size_t(i)] : FDefaultSize;
}

void TGridAxis::SetSize(int i, int value)
{
    if (i < 0 || i >= FCount)
        return;
    value = std::clamp(value, 0, MaxSize);
    const std::int64_t delta = value - FSizes[std::size_t(i)];
    FUnlike += int(value != FDefaultSize) - int(FSizes[std::size_t(i)] != FDefaultSize);
    FSizes[std::size_t(i)] = value;
    AddToTree(i, delta);
}

void TGridAxis::AddToTree(int i, std::int64_t delta)
{
    for (std::size_t k = std::size_t(i) + 1; k < FTree.size(); k += k & (~k + 1))
        FTree[k] += delta;
}

std::int64_t TGridAxis::Prefix(int n) const
{
    std::int64_t sum = 0;
    for (std::size_t k = std::size_t(n); k > 0; k -= k & (~k + 1))
        sum += FTree[k];
    return sum;
}

std::int64_t TGridAxis::Offset(int i) const
{
    if (i <= 0)
        return 0;
    if (i <= FCount)
        return Prefix(i);
    return Prefix(FCount) + std::int64_t(i - FCount) * FDefaultSize;
}

std::int64_t TGridAxis::Pos(int i) const
{
    if (i < FFixed)
        return Offset(i);
    return FixedExtent() + Offset(i) - Offset(FFirst);
}

int TGridAxis::LastWithPrefixAtMost(std::int64_t target) const
{
    if (target < 0)
        return -1;
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < FTree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step < FTree.size() && FTree[pos + step] <= target) {
            pos += step;
            target -= FTree[pos];
        }
    }
    return int(pos);
}

int TGridAxis::CellAt(int pos, int clientExtent) const
{
    if (pos < 0 || pos >= clientExtent)
        return -1;
    std::int64_t target = pos;
    if (pos >= FixedExtent())
        target = pos - FixedExtent() + Offset(FFirst);
    const int i = LastWithPrefixAtMost(target);
    if (i >= FCount || (pos < FixedExtent() && i >= FFixed) || (pos >= FixedExtent() && i < FFirst))
        return -1;
    return i;
}

int TGridAxis::VisibleCount(int clientExtent) const
{
    const std::int64_t room = std::int64_t(clientExtent) - FixedExtent();
    const int end = std::min(FCount, LastWithPrefixAtMost(Offset(FFirst) + room));
    return std::max(0, end - FFirst);
}

int TGridAxis::MaxFirst(int clientExtent) const
{
    const std::int64_t room = std::int64_t(clientExtent) - FixedExtent();
    const std::int64_t need = Prefix(FCount) - room;   // scrolled-away extent that lets the last cell fit
    if (need <= Offset(FFixed))
        return FFixed;
    // The first index whose offset reaches the needed extent.
    const int last = LastWithPrefixAtMost(need - 1);
    return std::min(FCount - 1, std::max(FFixed, last + 1));
}

bool TGridAxis::IsShown(int i, int clientExtent) const
{
    if (i < 0 || i >= FCount)
        return false;
    if (i < FFixed)
        return true;
    return i >= FFirst && Pos(i) < clientExtent;
}

int TGridAxis::ScrollTarget(int i, int clientExtent) const
{
    if (i < FFixed || i >= FCount)
        return FFirst;
    if (i < FFirst)
        return i;
    const std::int64_t room = std::int64_t(clientExtent) - FixedExtent();
    const std::int64_t need = Offset(i + 1) - room;
    if (need <= Offset(FFirst))
        return FFirst;
    return std::clamp(LastWithPrefixAtMost(need - 1) + 1, FFixed, i);
}

bool TGridAxis::Span(int a, int b, int clientExtent, int& p0, int& p1) const
{
    a = std::max(a, 0);
    b = std::min(b, FCount - 1);
    if (a > b)
        return false;
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (a < FFixed) {
        from = Pos(a);
        to = b < FFixed || b < FFirst ? Pos(std::min(b, FFixed - 1)) + Size(std::min(b, FFixed - 1)) : Pos(b) + Size(b);
    } else {
        if (b < FFirst)
            return false;
        from = a >= FFirst ? Pos(a) : FixedExtent();
        to = Pos(b) + Size(b);
    }
    if (from >= clientExtent || to <= from)
        return false;
    p0 = int(from);
    p1 = int(std::min<std::int64_t>(to, clientExtent));
    return true;
}

void TGridAxis::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= FCount || to >= FCount || from == to)
        return;
    if (from < to)
        RotateSizes(from, from + 1, to + 1);
    else
        RotateSizes(to, from, from + 1);
}

// Tree node k sums the sizes of cells k - low(k) .. k - 1, so it changes by D(k) - D(k - low(k)), D(i) being how
// much the sum of the first i sizes changes: zero outside first + 1 .. last - 1, and read off the sizes in one pass
// over the span. The nodes that start at i are i + 2^e for each 2^e below low(i). Nothing past the span is read, and
// nothing is written where the sizes are alike.
void TGridAxis::RotateSizes(int first, int middle, int last)
{
    last = std::min(last, FCount);
    if (first < 0 || first >= middle || middle >= last || FUnlike == 0)
        return;
    // Sizes all alike over the span, as rows usually are: nothing changes. One pass with no early exit, so that it
    // runs as wide as the machine allows.
    const int one = FSizes[std::size_t(first)];
    int differ = 0;
    for (int i = first; i < last; ++i)
        differ |= FSizes[std::size_t(i)] ^ one;
    if (differ == 0)
        return;
    const std::size_t n = FSizes.size();
    std::int64_t d = 0;
    // Cells From..To-1 take the sizes Shift cells away; D of the prefix that ends past each is added up as it goes.
    const auto stream = [&](int From, int To, int Shift) {
        for (int i = From; i < To; ++i) {
            d += FSizes[std::size_t(i + Shift)] - FSizes[std::size_t(i)];
            if (d == 0)
                continue;
            const std::size_t k = std::size_t(i) + 1, low = k & (~k + 1);
            FTree[k] += d;
            for (std::size_t step = 1; step < low && k + step <= n; step <<= 1)
                FTree[k + step] -= d;
        }
    };
    const int front = first + (last - middle);   // where the cells first.. land
    stream(first, front, middle - first);
    stream(front, last - 1, -(last - middle));
    std::rotate(FSizes.begin() + first, FSizes.begin() + middle, FSizes.begin() + last);
}

int TGridAxis::UnlikeFrom(int From) const
{
    const auto from = FSizes.begin() + std::clamp(From, 0, int(FSizes.size()));
    return int(std::count_if(from, FSizes.end(), [this](int size) { return size != FDefaultSize; }));
}

void TGridAxis::Delete(int i)
{
    if (i < 0 || i >= FCount)
        return;
    FUnlike -= int(FSizes[std::size_t(i)] != FDefaultSize);
    FSizes.erase(FSizes.begin() + i);
    --FCount;
    Rebuild();
}
