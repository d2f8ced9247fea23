#include "grid/model/GridNodes.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>
#include <type_traits>

namespace {
void ShiftRows(std::vector<int>& Rows, int At, int Delta)
{
    for (int& r : Rows)
        if (r >= At)
            r += Delta;
}

void Sorted(std::vector<int>& Rows)
{
    std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
}

// Values read 64 bytes a step while none has a bit of Bits: the compiler reads each step in a few wide loads.
template <typename T>
constexpr std::size_t kWide = 64 / sizeof(T);

// The first value of Run with one of Bits set, Run.size() for none.
template <typename T>
std::size_t FirstNonZero(std::span<const T> Run, T Bits = T(~T(0)))
{
    std::size_t k = 0;
    for (; k + kWide<T> <= Run.size(); k += kWide<T>) {
        T any = 0;
        for (std::size_t i = 0; i < kWide<T>; ++i)
            any |= Run[k + i];
        if ((any & Bits) != 0)
            break;
    }
    while (k < Run.size() && (Run[k] & Bits) == 0)
        ++k;
    return k;
}

// The last value of Run with one of Bits set, Run.size() for none.
template <typename T>
std::size_t LastNonZero(std::span<const T> Run, T Bits = T(~T(0)))
{
    std::size_t k = Run.size();
    for (; k >= kWide<T>; k -= kWide<T>) {
        T any = 0;
        for (std::size_t i = 1; i <= kWide<T>; ++i)
            any |= Run[k - i];
        if ((any & Bits) != 0)
            break;
    }
    while (k > 0)
        if ((Run[--k] & Bits) != 0)
            return k;
    return Run.size();
}
} // namespace

TNodeRecord& TNodeRows::operator[](int Row)
{
    std::uint32_t& at = FAt[Row];
    if (at == 0) {
        if (FFree.empty()) {
            FEntries.emplace_back();
            at = std::uint32_t(FEntries.size());
        } else {
            at = FFree.back() + 1;
            FFree.pop_back();
        }
        ++FCount;
        FFirst.reset();
    }
    return FEntries[at - 1].second;
}

void TNodeRows::erase(int Row)
{
    if (!Has(Row))
        return;
    std::uint32_t& at = FAt[Row];
    FEntries[at - 1] = TEntry();
    FFree.push_back(at - 1);
    at = 0;
    --FCount;
    FFirst.reset();
}

const TNodeRows::TEntry& TNodeRows::EntryAt(int Row) const
{
    const TEntry& entry = FEntries[FAt[Row] - 1];
    entry.first = Row;
    return entry;
}

int TNodeRows::FirstRow() const
{
    if (!FFirst)
        FFirst = NextRow(0);
    return *FFirst;
}

int TNodeRows::NextRow(int From) const
{
    const int count = Rows();
    if (FCount == 0)
        return count;
    for (int r = std::max(From, 0); r < count;) {
        const auto run = FAt.Run(r, count);
        if (const std::size_t k = FirstNonZero(run); k < run.size())
            return r + int(k);
        r += int(run.size());
    }
    return count;
}

int TNodeRows::PrevRow(int Before) const
{
    if (FCount == 0)
        return -1;
    for (int r = std::min(Before, Rows()); r > 0;) {
        const auto run = FAt.RunBefore(r, 0);
        if (const std::size_t k = LastNonZero(run); k < run.size())
            return r - int(run.size()) + int(k);
        r -= int(run.size());
    }
    return -1;
}

void TGridNodes::Follow(const TRowChange& Change)
{
    const int count = RowCount();
    const std::size_t nodes = FNodes.size();
    // A change that takes no row away keeps every node: only one that may is asked what the nodes were.
    FOutlineOnlyBefore = Change.Swaps() || Change.Rotates() || Change.Reorders() || Change.Inserts() || OutlineOnly();
    FRemovedReach = 0;
    FRemovedOpen = false;
    if (Change.Removes())
        for (auto it = FNodes.lower_bound(Change.First().Value());
             it != FNodes.end() && it->first < Change.First().Value() + Change.Size(); ++it) {
            FRemovedOpen = FRemovedOpen || it->second.Span <= 0;
            FRemovedReach = std::max(FRemovedReach, std::max(NodeEnd(it->first) - Change.Size(), Change.First().Value()));
        }
    // Nodes and marks move with their rows; those of the rows taken away go, and are no longer counted.
    const bool mayRemove = !(Change.Swaps() || Change.Rotates() || Change.Reorders() || Change.Inserts());
    FNodes.Follow(Change, mayRemove);
    if (mayRemove) {
        int first = 0, end = count, delta = 0;
        if (!Change.Span(first, end, delta))
            first = 0, end = count;
        for (int r = NextMarkedRow(first, end, kSummaryMark | kGroupRowMark); r < end;
             r = NextMarkedRow(r + 1, end, kSummaryMark | kGroupRowMark))
            if (Change.At(r) < 0)
                SetMark(r, kSummaryMark | kGroupRowMark, false);
    }
    FLevels.Follow(Change, 0);
    FMarks.Follow(Change, 0);
    if (FNodes.size() != nodes)
        ResetOutlineKinds();
}

void TGridNodes::SetMark(int ARow, std::uint8_t Mark, bool On)
{
    std::uint8_t& marks = FMarks[ARow];
    const std::uint8_t was = marks;
    marks = On ? marks | Mark : marks & ~Mark;
    FSummaryRows += ((marks & kSummaryMark) != 0) - ((was & kSummaryMark) != 0);
    FGroupRows += ((marks & kGroupRowMark) != 0) - ((was & kGroupRowMark) != 0);
}

void TGridNodes::SetContracted(int ARow, TNodeRecord& Node, bool On)
{
    Node.Contracted = On;
    SetMark(ARow, kContractedMark, On);
}

bool TGridNodes::AnyMarkIn(int From, int To) const
{
    From = std::max(From, 0);
    To = std::min(To, RowCount());
    return From < To && NextMarkedRow(From, To) < To;
}

// A far move's checks read the marks of every row they cross: a run of rows side by side is read wide.
int TGridNodes::NextMarkedRow(int From, int To, std::uint8_t Marks) const
{
    const int end = std::min(To, RowCount());   // no row past the last is marked
    for (int r = std::max(From, 0); r < end;) {
        const auto run = FMarks.Run(r, end);
        if (const std::size_t k = FirstNonZero(run, Marks); k < run.size())
            return r + int(k);
        r += int(run.size());
    }
    return To;
}

int TGridNodes::PrevMarkedRow(int Before, std::uint8_t Marks) const
{
    for (int r = std::min(Before, RowCount()); r > 0;) {
        const auto run = FMarks.RunBefore(r, 0);
        if (const std::size_t k = LastNonZero(run, Marks); k < run.size())
            return r - int(run.size()) + int(k);
        r -= int(run.size());
    }
    return -1;
}

int TGridNodes::FirstGroupRow() const
{
    const int r = NextMarkedRow(0, RowCount(), kGroupRowMark);
    return r < RowCount() ? r : -1;
}

void TGridNodes::InsertRows(int At, int Count)
{
    if (Count > 0 && At >= 0 && At <= RowCount())
        Follow(TRowChange::Insert(TRealRow(At), Count));
}

void TGridNodes::RemoveRows(int At, int Count)
{
    if (Count > 0 && At >= 0 && At < RowCount())
        Follow(TRowChange::Remove(TRealRow(At), Count));
}

TNodeRecord* TGridNodes::Find(int ARow)
{
    const auto it = FNodes.find(ARow);
    return it == FNodes.end() ? nullptr : &it->second;
}

const TNodeRecord* TGridNodes::Node(int ARow) const
{
    const auto it = FNodes.find(ARow);
    return it == FNodes.end() ? nullptr : &it->second;
}

void TGridNodes::AddLevels(int From, int Count, int Delta)
{
    const int to = std::min(From + Count, RowCount());
    for (int r = std::max(From, 0); r < to; ++r)
        FLevels[r] = std::max(FLevels[r] + Delta, 0);
}

void TGridNodes::Merge(TNodeChange& Into, const TNodeChange& From)
{
    Into.Hide.insert(Into.Hide.end(), From.Hide.begin(), From.Hide.end());
    Into.Show.insert(Into.Show.end(), From.Show.begin(), From.Show.end());
}

void TGridNodes::AddNode(int ARow, int Span, int MadeAt)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    TNodeRecord node;
    if (const TNodeRecord* old = Node(ARow)) {
        // Made again over a node row: it stays what it was made for (a sub-group's header, closed or open), and
        // its rows count it once.
        node = *old;
        AddLevels(ARow, old->Span, -1);
    }
    node.Span = Span;
    node.MadeAt = MadeAt < 0 ? ARow : MadeAt;
    FNodes[ARow] = node;
    ResetOutlineKinds();
    SetMark(ARow, kNodeMark, true);
    SetMark(ARow, kSummaryMark, false);
    SetMark(ARow, kSubHeaderMark, node.Value != -1);
    SetMark(ARow, kContractedMark, node.Contracted);
    AddLevels(ARow, Span, 1);
}

void TGridNodes::MarkSummaryRow(int ARow)
{
    if (ARow >= 0 && ARow < RowCount()) {
        FNodes.erase(ARow);
        SetMark(ARow, kSummaryMark, true);
        SetMark(ARow, kNodeMark | kSubHeaderMark | kContractedMark, false);
        ResetOutlineKinds();
    }
}

TNodeChange TGridNodes::RemoveNode(int ARow)
{
    TNodeChange change;
    const TNodeRecord* node = Node(ARow);
    if (!node)
        return change;
    change = ExpandNode(ARow);
    AddLevels(ARow, node->Span, -1);
    FNodes.erase(ARow);
    SetMark(ARow, kNodeMark | kSubHeaderMark | kContractedMark, false);
    ResetOutlineKinds();
    return change;
}

TNodeChange TGridNodes::RemoveAllNodes()
{
    TNodeChange change;
    for (int r : NodeRows())
        Merge(change, RemoveNode(r));
    Sorted(change.Show);
    return change;
}

int TGridNodes::LastMarkedRow() const
{
    return HasMarks() ? PrevMarkedRow(RowCount(), kSummaryMark | kGroupRowMark) : -1;
}

std::vector<int> TGridNodes::NodeRows() const
{
    std::vector<int> rows;
    rows.reserve(FNodes.size());
    for (const auto& [row, node] : FNodes)
        rows.push_back(row);
    return rows;
}

int TGridNodes::GetNodeLevel(int ARow) const { return IsNode(ARow) ? RowLevel(ARow) : -1; }

int TGridNodes::RowLevel(int ARow) const
{
    return ARow >= 0 && ARow < RowCount() ? FLevels[ARow] : 0;
}

void TGridNodes::SetRowLevel(int ARow, int Level)
{
    if (ARow >= 0 && ARow < RowCount())
        FLevels[ARow] = Level;
}

int TGridNodes::GetNodeSpan(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    return node ? node->Span : -1;
}

void TGridNodes::SetNodeSpan(int ARow, int Span)
{
    if (TNodeRecord* node = Find(ARow)) {
        node->Span = Span;
        FSpanSet = true;
    }
}

void TGridNodes::UpdateNodeSpan(int ARow, int Delta)
{
    if (TNodeRecord* node = Find(ARow)) {
        node->Span += Delta;
        FSpanSet = true;
    }
}

int TGridNodes::GetSubNodeCount(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    return node ? node->SubNodes : 0;
}

void TGridNodes::UpdateSubNodeCount(int ARow, int Delta)
{
    if (TNodeRecord* node = Find(ARow))
        node->SubNodes += Delta;
}

int TGridNodes::GetNodeValue(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    return node ? node->Value : -1;
}

void TGridNodes::SetNodeValue(int ARow, int Value)
{
    if (TNodeRecord* node = Find(ARow)) {
        node->Value = Value;
        SetMark(ARow, kSubHeaderMark, Value != -1);
        ResetOutlineKinds();
    }
}

void TGridNodes::SetNodeText(int ARow, const QString& Text)
{
    if (TNodeRecord* node = Find(ARow))
        node->Text = Text;
}

void TGridNodes::SetNodeDepth(int ARow, int Depth)
{
    if (TNodeRecord* node = Find(ARow)) {
        node->Depth = Depth;
        FShallowestSubDepth.reset();
    }
}

// A header keeps the nesting it was made with: moved above every group, a sub-group's header still closes at the
// next group's and at its own kind's, never holding another sub-group's header.
int TGridNodes::OutlineDepth(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    return IsGroupHeader(ARow) ? 1 : node && node->Depth > 0 ? node->Depth : RowLevel(ARow);
}

QString TGridNodes::GetNodeText(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    return node ? node->Text : QString();
}

void TGridNodes::SetNodeCalcText(int ARow, const QString& Text)
{
    if (TNodeRecord* node = Find(ARow))
        node->CalcText = Text;
}

QString TGridNodes::GetNodeCalcText(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    return node ? node->CalcText : QString();
}

void TGridNodes::FollowColumns(const TColChange& Change)
{
    for (auto& [row, node] : FNodes)
        if (node.Value >= 0) {
            const int to = Change.At(node.Value);
            node.Value = to >= 0 ? to : TNodeRecord::GoneColumn;
        }
}

int TGridNodes::GetParentRow(int ARow) const
{
    if (FNodes.empty())
        return -1;
    const bool isNode = IsNode(ARow);
    const int level = isNode ? RowLevel(ARow) : 65535;
    for (auto it = FNodes.upper_bound(ARow); it != FNodes.begin();) {
        --it;
        if (RowLevel(it->first) < level && ARow < it->first + it->second.Span)
            return it->first;
    }
    return isNode ? ARow : -1;
}

int TGridNodes::NodeEnd(int ARow) const
{
    const TNodeRecord* node = Node(ARow);
    if (!node)
        return ARow + 1;
    if (node->Span > 0)
        return std::min(ARow + node->Span, RowCount());
    const auto next = FNodes.upper_bound(ARow);
    return next == FNodes.end() ? RowCount() : next->first;
}

bool TGridNodes::IsHiddenByNode(int ARow) const
{
    for (auto it = FNodes.begin(); it != FNodes.end() && it->first < ARow; ++it)
        if (it->second.Contracted && ARow < NodeEnd(it->first))
            return true;
    return false;
}

// Nodes nest: the walk up from ARow ends at the first top-level node that does not reach it.
int TGridNodes::ContractedNodeOver(int ARow) const
{
    for (auto it = FNodes.lower_bound(ARow); it != FNodes.begin();) {
        --it;
        if (ARow < NodeEnd(it->first)) {
            if (it->second.Contracted)
                return it->first;
        } else if (RowLevel(it->first) <= 1) {
            break;
        }
    }
    return -1;
}

// A row landing below a sub-header is that sub-group's, not its parent's: the nearest node reaching it. Nodes nest,
// so the walk up ends at the first top-level node that does not reach it.
int TGridNodes::LevelUnderNodes(int ARow) const
{
    for (auto it = FNodes.lower_bound(ARow); it != FNodes.begin();) {
        --it;
        if (ARow < NodeEnd(it->first))
            return RowLevel(it->first);
        if (RowLevel(it->first) <= 1)
            break;
    }
    return 0;
}

std::vector<char> TGridNodes::CoveredByContracted(const std::vector<int>& Rows) const
{
    std::vector<char> covered(Rows.size(), 0);
    // A node opened over the whole grid leaves none contracted: the rows are not walked.
    if (NextMarkedRow(0, RowCount(), kContractedMark) == RowCount())
        return covered;
    int hiddenUntil = -1;
    auto it = FNodes.begin();
    for (std::size_t k = 0; k < Rows.size(); ++k) {
        for (; it != FNodes.end() && it->first < Rows[k]; ++it)
            if (it->second.Contracted)
                hiddenUntil = std::max(hiddenUntil, NodeEnd(it->first));
        covered[k] = Rows[k] < hiddenUntil;
    }
    return covered;
}

TNodeChange TGridNodes::ExpandNode(int ARow, bool ExpandOne)
{
    TNodeChange change;
    if (ExpandOne) {
        // One walk from the top, skipping the rows of each contracted node.
        int hiddenUntil = -1;
        for (auto& [r, node] : FNodes) {
            if (r < hiddenUntil || (r <= ARow && ARow < NodeEnd(r)))
                continue;
            if (!node.Contracted)
                Merge(change, ContractRows(r));
            hiddenUntil = NodeEnd(r);
        }
    }
    TNodeRecord* node = Find(ARow);
    if (!node || !node->Contracted)
        return change;
    SetContracted(ARow, *node, false);
    const int end = NodeEnd(ARow);
    change.Show.reserve(change.Show.size() + std::size_t(std::max(end - ARow - 1, 0)));
    for (int r = ARow + 1; r < end; ++r)
        change.Show.push_back(r);
    return change;
}

TNodeChange TGridNodes::ContractNode(int ARow)
{
    const TNodeRecord* node = Node(ARow);
    if (!node || node->Contracted || IsHiddenByNode(ARow))
        return {};
    return ContractRows(ARow);
}

TNodeChange TGridNodes::ContractNodes(const std::vector<int>& Rows)
{
    TNodeChange change;
    int hiddenUntil = -1;   // the rows of the contracted nodes passed so far end here
    std::size_t k = 0;
    for (auto& [r, node] : FNodes) {
        while (k < Rows.size() && Rows[k] < r)
            ++k;
        if (k == Rows.size())
            break;
        if (Rows[k] == r && !node.Contracted && r >= hiddenUntil)
            Merge(change, ContractRows(r));
        if (node.Contracted)
            hiddenUntil = std::max(hiddenUntil, NodeEnd(r));
    }
    return change;
}

TNodeChange TGridNodes::ContractRows(int ARow)
{
    TNodeChange change;
    SetContracted(ARow, *Find(ARow), true);
    const int end = NodeEnd(ARow);
    // Every row of the span: a closed node inside may reach rows that joined it after it closed, and shows them.
    // Its hidden rows now belong to this node.
    change.Hide.reserve(std::size_t(std::max(end - ARow - 1, 0)));
    for (int i = ARow + 1; i < end; ++i) {
        if (TNodeRecord* nested = IsNode(i) ? Find(i) : nullptr)
            SetContracted(i, *nested, false);
        change.Hide.push_back(i);
    }
    return change;
}

TNodeChange TGridNodes::ExpandAll()
{
    TNodeChange change;
    for (int r : NodeRows())
        Merge(change, ExpandNode(r));
    Sorted(change.Show);
    return change;
}

TNodeChange TGridNodes::ContractAll()
{
    const TNodeChange expanded = ExpandAll();
    TNodeChange contracted;
    for (auto it = FNodes.begin(); it != FNodes.end();) {
        const int r = it->first;
        SetContracted(r, it->second, true);
        const int end = std::max(NodeEnd(r), r + 1);
        for (int i = r + 1; i < end; ++i)
            contracted.Hide.push_back(i);
        it = FNodes.lower_bound(end);   // nested nodes stay expanded
    }
    // Rows shown by the expansion and hidden again stay as they were.
    TNodeChange net;
    std::set_difference(contracted.Hide.begin(), contracted.Hide.end(), expanded.Show.begin(), expanded.Show.end(),
                        std::back_inserter(net.Hide));
    std::set_difference(expanded.Show.begin(), expanded.Show.end(), contracted.Hide.begin(), contracted.Hide.end(),
                        std::back_inserter(net.Show));
    return net;
}

TGridNodes::TChildInsert TGridNodes::PrepareChildRow(int ARow, int InsertAt)
{
    TChildInsert result;
    result.MoveNodeRowCells = IsNode(ARow) && InsertAt == 0;
    result.At = result.MoveNodeRowCells ? ARow + 1 : ARow + InsertAt;
    // A node reaching the new row grows by the row about to come, so it covers the same rows and the new one once it
    // came: no span set by hand, which would have the outline read again everywhere. Any other grows as set.
    const auto grow = [this, &result](int Row) {
        if (TNodeRecord* node = Find(Row); node && node->Span > 0 && Row < result.At && NodeEnd(Row) >= result.At)
            ++node->Span;
        else
            UpdateNodeSpan(Row, 1);
    };
    const int parent = GetParentRow(ARow);
    if (parent != -1) {
        // Expanded before growing, so that only the rows it hid come back.
        Merge(result.Change, ExpandNode(parent));
        grow(parent);
        UpdateSubNodeCount(parent, 1);
        int reached = RowLevel(parent);
        int current = parent;
        while (reached > 1) {
            const int ancestor = GetParentRow(current);
            if (ancestor < 0 || ancestor == current || RowLevel(ancestor) >= reached)
                break;
            // An ancestor overlapping the parent without reaching the new row keeps its rows.
            if (NodeEnd(ancestor) >= result.At) {
                Merge(result.Change, ExpandNode(ancestor));
                grow(ancestor);
                UpdateSubNodeCount(parent, 1);
            }
            reached = RowLevel(ancestor);
            current = ancestor;
        }
    }
    Sorted(result.Change.Show);
    return result;
}

TGridNodes::TChildInsert TGridNodes::InsertChildRow(int ARow, int InsertAt)
{
    TChildInsert result = PrepareChildRow(ARow, InsertAt);
    InsertRows(result.At, 1);
    SetRowLevel(result.At, LevelUnderNodes(result.At));
    ShiftRows(result.Change.Show, result.At, 1);
    return result;
}

TNodeChange TGridNodes::ShrinkParentChain(int ARow)
{
    TNodeChange change;
    int parent = GetParentRow(ARow);
    if (parent == -1)
        return change;
    const int level = RowLevel(parent);
    // A node covering the row shrinks by the row about to go, so it covers the same rows once it went: no span set
    // by hand, which would have the outline read again everywhere. The row's own node shrinks as set.
    const auto shrink = [this, ARow](int Row) {
        if (GetNodeSpan(Row) > 1) {
            if (Row < ARow && NodeEnd(Row) > ARow)
                --Find(Row)->Span;
            else
                UpdateNodeSpan(Row, -1);
            UpdateSubNodeCount(Row, -1);
        }
    };
    // Each node is expanded before it shrinks, so that every row it hid comes back. A node of the program's own may
    // overlap the chain's without holding the row: it keeps its rows.
    for (;;) {
        if (parent == ARow || NodeEnd(parent) > ARow) {
            Merge(change, ExpandNode(parent));
            shrink(parent);
        }
        if (RowLevel(parent) <= 1)
            break;
        const int up = GetParentRow(parent);
        if (up == -1 || up == parent || RowLevel(up) >= level)
            break;
        parent = up;
    }
    Sorted(change.Show);
    return change;
}

TNodeChange TGridNodes::RemoveChildRow(int ARow)
{
    TNodeChange change = ShrinkParentChain(ARow);
    RemoveRows(ARow, 1);
    std::erase(change.Show, ARow);
    ShiftRows(change.Show, ARow + 1, -1);
    return change;
}

void TGridNodes::MarkGroupRow(int ARow, bool Header)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    SetMark(ARow, kGroupRowMark, true);
    SetMark(ARow, kGroupHeaderMark, Header);
    ResetOutlineKinds();
}

int TGridNodes::GroupHeaderAbove(int ARow) const
{
    return FGroupRows > 0 ? PrevMarkedRow(ARow + 1, kGroupHeaderMark) : -1;
}

int TGridNodes::GroupHeaderBelow(int ARow) const
{
    return FGroupRows > 0 ? NextMarkedRow(ARow, RowCount(), kGroupHeaderMark) : RowCount();
}

int TGridNodes::GroupRowAbove(int ARow) const
{
    return FGroupRows > 0 ? PrevMarkedRow(ARow + 1, kGroupRowMark) : -1;
}

int TGridNodes::OutlineHeaderAbove(int ARow) const
{
    for (auto it = FNodes.upper_bound(ARow); it != FNodes.begin();)
        if (--it; IsOutlineHeader(it->first))
            return it->first;
    return -1;
}

void TGridNodes::RespanOutline(int EndRow)
{
    RespanRows(0, RowCount(), EndRow);
}

void TGridNodes::ResetOutlineKinds()
{
    FOutlineOnly.reset();
    FShallowestSubDepth.reset();
}

bool TGridNodes::DepthByLevel() const { return ShallowestSubDepth() <= 0; }

int TGridNodes::ShallowestSubDepth() const
{
    if (!FShallowestSubDepth) {
        int depth = std::numeric_limits<int>::max();
        for (const auto& [row, node] : FNodes)
            if (IsOutlineHeader(row) && !IsGroupHeader(row))
                depth = std::min(depth, node.Depth);
        FShallowestSubDepth = depth;
    }
    return *FShallowestSubDepth;
}

bool TGridNodes::OutlineOnly() const
{
    if (!FOutlineOnly) {
        FOutlineOnly = std::all_of(FNodes.begin(), FNodes.end(), [this](const auto& n) { return IsOutlineHeader(n.first); });
        for (int r = NextMarkedRow(0, RowCount(), kSummaryMark); *FOutlineOnly && r < RowCount();
             r = NextMarkedRow(r + 1, RowCount(), kSummaryMark))
            *FOutlineOnly = IsGroupRow(r);
    }
    return *FOutlineOnly;
}

// The group rows bound the outline: each closes every header above it, and no header's span crosses one. A change
// is read again only between the group rows around the rows it changed. While every node and summary row is the
// outline's, a swap or rotation of rows none of which is a header or summary row changes nothing.
void TGridNodes::RespanOutline(const TRowChange& Change, int EndRow)
{
    int first = 0, end = 0, delta = 0;
    // A span set by hand may stand anywhere: the whole outline is read again.
    if (FSpanSet || !Change.Span(first, end, delta)) {
        RespanOutline(EndRow);
        return;
    }
    const int from = first, to = std::min(end + delta, RowCount());
    const int lo = std::max(GroupRowAbove(from - 1), 0);
    const int hi = std::max(FGroupRows > 0 ? NextMarkedRow(to, RowCount(), kGroupRowMark) : RowCount(), to);
    // A node of the program's own taken away may have covered rows past the group rows around the change.
    if (!FOutlineOnlyBefore || !OutlineOnly()) {
        const bool done = delta == 0 ? RespanAmongNodes(Change, first, end, lo, hi, EndRow)
                                     : (Change.Inserts() || Change.Removes()) &&
                                           RespanAfterShift(first, delta, lo, hi, EndRow);
        if (!done)
            RespanOutline(EndRow);
        return;
    }
    // A level belongs to a place in the outline, not to a row: two records that trade places take each other's,
    // and the records of a rotation among records share one.
    if (delta == 0 && to <= EndRow) {
        if (Change.Swaps() && !AnyMarkIn(first, first + 1) && !AnyMarkIn(end - 1, end)) {
            std::swap(FLevels[first], FLevels[end - 1]);
            return;
        }
        if (!Change.Swaps() && !AnyMarkIn(from, to))
            return;
        // Records moved past marks, into another group or sub-group: a block of them read alone, else the rows the
        // change reached.
        if (Change.Rotates()) {
            const int seam = first + (end - Change.Middle().Value());   // where the two blocks meet now
            const bool firstPlain = !AnyMarkIn(first, seam), secondPlain = !AnyMarkIn(seam, end);
            if (firstPlain != secondPlain &&
                (firstPlain ? RespanRotation(first, seam, end, first, seam, seam - first)
                            : RespanRotation(first, first, seam, seam, end, seam - end)))
                return;
            RespanAroundSeams({first, seam, end}, EndRow);
            return;
        }
        if (RespanInMarkOrder(Change, first, end))
            return;
    }
    RespanRows(lo, hi, EndRow);
}

// Rows First.. rotated: the plain rows PFirst..PEnd-1 (no node or mark among them) landed beside the marked ones
// MFirst..MEnd-1, which moved by Shift with their levels. The marks keep their order, so each header closes at the
// mark it closed at: a header's span changes only where its closing mark moved and it did not (one open over the
// row above First), or it moved and its closing mark did not (one of the marked rows open at their end), each
// found among the headers after the group row above. The plain rows take the level of the place they land in.
bool TGridNodes::RespanRotation(int First, int MFirst, int MEnd, int PFirst, int PEnd, int Shift)
{
    const int oldFirst = MFirst - Shift, oldEnd = MEnd - Shift;   // where the marked rows stood
    std::vector<std::pair<int, int>> spans;   // node row, its new span
    long long read = 0;
    const int shallowest = ShallowestSubDepth();
    const auto chain = [&](int Below, int Bound, const auto& NewSpan) {
        for (auto it = FNodes.lower_bound(Below); it != FNodes.begin() && std::prev(it)->first >= Bound;) {
            --it;
            ++read;
            if (it->second.Span <= 0)
                return false;
            if (const int span = NewSpan(it->first, it->second.Span); span != it->second.Span)
                spans.emplace_back(it->first, span);
            // A sub-header as shallow as any closes every sub-header above it: past it, only a group header at
            // Bound can still be open. Each record a sub-group of its own would be read back to its group's top.
            if (it->first > Bound && shallowest > 0 && !IsGroupHeader(it->first) && it->second.Depth <= shallowest)
                it = FNodes.upper_bound(Bound);
        }
        return true;
    };
    const bool spanned =
        chain(First, GroupRowAbove(First - 1),
              [&](int Row, int Span) {
                  const int close = Row + Span;
                  return close >= oldFirst && close < oldEnd ? Span + Shift : Span;
              }) &&
        chain(MEnd, std::max(MFirst, GroupRowAbove(MEnd - 1)),
              [&](int Row, int Span) { return Row - Shift + Span >= oldEnd ? Span - Shift : Span; });
    if (!spanned)
        return false;
    for (const auto& [row, span] : spans)
        Find(row)->Span = span;
    const int level = LevelAt(PFirst);
    if (level < 0)
        return false;
    for (int r = PFirst; r < PEnd; ++r)
        FLevels[r] = level;
    FRespanned += read + (PEnd - PFirst);
    return true;
}

// Rows moved with headers among them (a group or sub-group header carried past other groups): a group row closes
// every header above it, so the outline changes only in the groups around the places where rows meet anew, each
// read again from the group row above that place to the group row after it; the groups a block carries along keep
// their spans and levels.
void TGridNodes::RespanAroundSeams(std::initializer_list<int> Seams, int EndRow)
{
    int lo = -1, hi = -1;   // the part read last, not read yet
    for (const int at : Seams) {
        const int from = std::max(GroupRowAbove(at - 1), 0);
        const int to = FGroupRows > 0 ? NextMarkedRow(at + 1, RowCount(), kGroupRowMark) : RowCount();
        if (lo >= 0 && from <= hi) {
            hi = std::max(hi, to);
            continue;
        }
        if (lo >= 0)
            RespanRows(lo, hi, EndRow);
        lo = from;
        hi = to;
    }
    if (lo >= 0)
        RespanRows(lo, hi, EndRow);
}

// The level of a plain row from the mark nearest above it: the header open there gives its own, a summary or group
// row none; -1 where a header closed before the row, at the outline's end.
int TGridNodes::LevelAt(int ARow) const
{
    const int above = PrevMarkedRow(ARow, kNodeMark | kSummaryMark | kGroupRowMark);
    if (!IsNode(above))
        return 0;
    return NodeEnd(above) > ARow ? FLevels[above] : -1;
}

// Rows First..End-1 changed places with every mark keeping its order among the marks (records moved past group
// and sub-group rows, a header moved among records). Each header then closes at the mark it closed at, wherever the
// two now stand: the headers moved and those open over the row above First take their spans anew. A mark keeps its
// level, as the headers over it are the same; a plain row takes the level of the mark above it, which is that of
// the header open there, or none after a summary or group row. False where the marks changed their order or a node
// reaching to the next node row is met, nothing done, or a header closes at the outline's end over the span: the
// caller then reads the outline around the change again.
bool TGridNodes::RespanInMarkOrder(const TRowChange& Change, int First, int End)
{
    std::vector<int> oldOf(std::size_t(End - First));   // the row each row of the span stood at
    for (int r = First; r < End; ++r)
        oldOf[std::size_t(Change.At(r) - First)] = r;
    long long read = End - First;
    for (int r = First, last = -1; r < End; ++r)
        if (FMarks[r] != 0) {
            if (oldOf[std::size_t(r - First)] < last)
                return false;
            last = oldOf[std::size_t(r - First)];
        }
    const auto closeNow = [&](int Close) { return Close >= First && Close < End ? Change.At(Close) : Close; };
    std::vector<std::pair<int, int>> spans;   // node row, its new span
    // The headers open over row First - 1: no header's rows reach past the group row above it.
    const int groupRow = GroupRowAbove(First - 1);
    for (auto it = FNodes.lower_bound(First); it != FNodes.begin() && std::prev(it)->first >= groupRow;) {
        --it;
        ++read;
        if (it->second.Span <= 0)
            return false;
        if (const int close = it->first + it->second.Span; close >= First)
            spans.emplace_back(it->first, closeNow(close) - it->first);
    }
    for (auto it = FNodes.lower_bound(First); it != FNodes.end() && it->first < End; ++it) {
        if (it->second.Span <= 0)
            return false;
        spans.emplace_back(it->first, closeNow(oldOf[std::size_t(it->first - First)] + it->second.Span) - it->first);
    }
    for (const auto& [row, span] : spans)
        Find(row)->Span = span;
    // Each run of plain rows takes the level of the mark above it.
    int level = -1;   // read at the next plain row
    for (int r = First; r < End; ++r) {
        if (FMarks[r] != 0) {
            level = -1;
            continue;
        }
        if (level < 0 && (level = LevelAt(r)) < 0)
            return false;
        FLevels[r] = level;
    }
    FRespanned += read;
    return true;
}

// Rows First..End-1 traded places among themselves, beside nodes of the program's own that may cover any rows: the
// outline's spans are read again between the group rows Lo and Hi, and a row's level changes only by the nodes that
// moved or were spanned anew, each counted off over the rows it covered and on over the rows it covers. False,
// nothing done, where a node reaching to the next node row may have changed its reach.
bool TGridNodes::RespanAmongNodes(const TRowChange& Change, int First, int End, int Lo, int Hi, int EndRow)
{
    // A sub-header nested as deep as its row's level closes where the nodes covering it say, anywhere.
    if (DepthByLevel())
        return false;
    const auto open = [](const auto& It) { return It->second.Span <= 0; };
    if (const auto above = FNodes.lower_bound(First); above != FNodes.begin() && open(std::prev(above)))
        return false;
    // Records that trade places, no node or mark among them: each place keeps its level.
    if (Change.Swaps() && !AnyMarkIn(First, First + 1) && !AnyMarkIn(End - 1, End)) {
        std::swap(FLevels[First], FLevels[End - 1]);
        return true;
    }
    std::vector<int> oldOf(std::size_t(End - First));   // the row each row of the span stood at
    for (int r = First; r < End; ++r)
        oldOf[std::size_t(Change.At(r) - First)] = r;
    struct TReach {
        int Row, Old, OldEnd;
    };
    std::vector<TReach> changed;
    const int close = std::min(std::clamp(Hi, Lo, RowCount()), std::clamp(EndRow, 0, RowCount()));
    for (auto it = FNodes.lower_bound(std::min(First, Lo)); it != FNodes.end() && it->first < std::max(End, close); ++it) {
        const int r = it->first;
        const bool inSpan = r >= First && r < End;
        if (inSpan && open(it))
            return false;
        const bool moved = inSpan && oldOf[std::size_t(r - First)] != r;
        if (!moved && !(r >= Lo && r < close && IsOutlineHeader(r)))
            continue;
        if (open(it))
            return false;
        const int old = r >= First && r < End ? oldOf[std::size_t(r - First)] : r;
        changed.push_back({r, old, std::min(old + std::max(it->second.Span, 1), RowCount())});
    }
    FRespanned += close - Lo;
    RespanMarks(Lo, close);
    // Follow moved each level with its row: put them back with their places, then count the changed reaches.
    std::vector<int> levels(std::size_t(End - First));
    for (int r = First; r < End; ++r)
        levels[std::size_t(r - First)] = FLevels[r];
    for (int r = First; r < End; ++r)
        FLevels[r] = levels[std::size_t(Change.At(r) - First)];
    std::map<int, int> steps;
    for (const TReach& n : changed) {
        --steps[n.Old];
        ++steps[n.OldEnd];
        ++steps[n.Row];
        --steps[std::min(std::max(NodeEnd(n.Row), n.Row + 1), RowCount())];
    }
    int level = 0, at = steps.empty() ? 0 : steps.begin()->first;
    FRespanned += End - First + (steps.empty() ? 0 : steps.rbegin()->first - at);
    for (const auto& [row, step] : steps) {
        for (; at < row; ++at)
            FLevels[at] = std::max(FLevels[at] + level, 0);
        level += step;
    }
    return true;
}

// Rows inserted or removed at First beside nodes of the program's own: the rows above First keep their levels, and
// from First on they are counted again, from the nodes covering the row above, to where no node's reach changed
// (Hi at least). False, nothing done, where a node reaching to the next node row covers the change.
bool TGridNodes::RespanAfterShift(int First, int Delta, int Lo, int Hi, int EndRow)
{
    if (DepthByLevel() || FRemovedOpen)
        return false;
    const int count = RowCount();
    RespanMarks(Lo, std::min(std::clamp(Hi, Lo, count), std::clamp(EndRow, 0, count)));
    int stop = std::max({Hi, First + std::max(Delta, 0), FRemovedReach});
    // The nodes above First covering the row above it, as many as its level counts: a few, found from First up.
    std::vector<int> above;
    const int want = First > 0 ? FLevels[First - 1] : 0;
    for (auto it = FNodes.lower_bound(First); int(above.size()) < want && it != FNodes.begin();) {
        --it;
        const int r = it->first, reach = NodeEnd(r);
        if (reach < First)
            continue;
        if (it->second.Span <= 0)
            return false;
        // A node of the program's own spans a count of rows: where it reached before, in rows as they stand now.
        // An outline header's reach, before and now, stops at Hi.
        const int was = r + it->second.Span;
        stop = std::max({stop, reach, IsOutlineHeader(r) || was <= First ? reach : std::max(was + Delta, First)});
        above.push_back(r);
    }
    stop = std::min(stop, count);
    FRespanned += stop - Lo;
    std::vector<int> delta(std::size_t(stop - First) + 1, 0);
    for (const int r : above)
        if (const int reach = std::min(NodeEnd(r), stop); reach > First) {
            ++delta[0];
            --delta[std::size_t(reach - First)];
        }
    for (auto it = FNodes.lower_bound(First); it != FNodes.end() && it->first < stop; ++it) {
        ++delta[std::size_t(it->first - First)];
        --delta[std::size_t(std::min(std::max(NodeEnd(it->first), it->first + 1), stop) - First)];
    }
    int level = 0;
    for (int r = First; r < stop; ++r)
        FLevels[r] = level += delta[std::size_t(r - First)];
    return true;
}

// The spans of the outline headers from Lo, and the levels of the rows Lo..Hi-1; nothing before Lo covers a row
// from Lo on, and Hi is a group row or the end.
void TGridNodes::RespanRows(int Lo, int Hi, int EndRow)
{
    EndRow = std::clamp(EndRow, 0, RowCount());
    Hi = std::clamp(Hi, Lo, RowCount());
    const int close = std::min(Hi, EndRow);
    FRespanned += Hi - Lo;
    FSpanSet = FSpanSet && !(Lo == 0 && Hi == RowCount());
    RespanMarks(Lo, close);
    std::vector<int> delta(std::size_t(Hi - Lo) + 1, 0);
    const bool all = Lo == 0 && Hi == RowCount();
    // In row order, each node's end read from the node itself or the next one: no search per node.
    for (auto it = all ? FNodes.begin() : FNodes.lower_bound(Lo); it != FNodes.end() && it->first < Hi;) {
        const int r = it->first, span = it->second.Span;
        ++it;
        const int end = span > 0 ? std::min(r + span, RowCount()) : it == FNodes.end() ? RowCount() : it->first;
        ++delta[std::size_t(r - Lo)];
        --delta[std::size_t(std::min(std::max(end, r + 1), Hi) - Lo)];
    }
    int level = 0;
    for (int r = Lo; r < Hi; ++r)
        FLevels[r] = level += delta[std::size_t(r - Lo)];
}

// The spans of the outline headers from Lo up to Close.
void TGridNodes::RespanMarks(int Lo, int Close)
{
    // The marks in row order, found in one walk over the rows' marks: an outline header closes the open headers of
    // its level and below, a summary row closes them all.
    Close = std::min(Close, RowCount());
    std::vector<std::pair<int, TNodeRecord*>> open;   // header row and its node, by level
    std::vector<int> levels;
    const auto closeTo = [&](int At, int Level) {
        while (!open.empty() && levels.back() >= Level) {
            open.back().second->Span = At - open.back().first;
            open.pop_back();
            levels.pop_back();
        }
    };
    for (int r = NextMarkedRow(Lo, Close); r < Close; r = NextMarkedRow(r + 1, Close)) {
        const std::uint8_t marks = FMarks[r];
        const bool header = (marks & kNodeMark) != 0 && (marks & (kGroupHeaderMark | kSubHeaderMark)) != 0;
        if (!header) {
            if ((marks & kSummaryMark) != 0 || ((marks & kGroupRowMark) != 0 && (marks & kGroupHeaderMark) == 0))
                closeTo(r, 0);
            continue;
        }
        const auto node = FNodes.find(r);
        if (node == FNodes.end())
            continue;
        const int depth = (marks & kGroupHeaderMark) != 0 ? 1
                          : node->second.Depth > 0        ? node->second.Depth
                                                          : FLevels[r];
        closeTo(r, depth);
        open.emplace_back(r, &node->second);
        levels.push_back(depth);
    }
    closeTo(Close, 0);
}
