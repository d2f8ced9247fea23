#pragma once
// The string grid's node outline as data: node rows with their span, contracted state, sub-node count and value,
// summary rows, and the node level of every row. Rows are real rows (hidden ones counted in their places); the
// grid maps its display rows before asking and hides or shows the rows an expand or contract answers.
#include "grid/model/GridIndex.h"
#include "grid/model/RowBlocks.h"
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

struct TNodeRecord {
    int Span = 0;          // rows covered, its own included; 0 or less: up to the next node row
    bool Contracted = false;
    int SubNodes = 0;
    int MadeAt = 0;        // the display row where the node was made
    int Value = -1;        // the column a sub-group node was made for, -1 otherwise
    QString Text;          // a sub-group node: the value of its run, kept should its header cell's column go
    int Depth = 0;         // a sub-group header's nesting as SubGroup made it, wherever it moves; 0: its row's level
    QString CalcText;      // a group header: what a group calculation last wrote into its label cell, null for none

    static constexpr int GoneColumn = -2;   // Value of a sub-group node whose column was removed
};

// The nodes by row, kept beside the rows: a row change carries each node with its row, as it carries the row's
// level and marks, so a far move re-keys nothing. Read in row order as a map of row to node is read; a step to the
// next or the previous node passes the rows without one a block at a time.
class TNodeRows {
public:
    struct TEntry {
        mutable int first = 0;   // the row, written as the entry is reached from it
        TNodeRecord second;
    };
    template <bool Const>
    class TIter {
        using TRows = std::conditional_t<Const, const TNodeRows, TNodeRows>;

    public:
        using value_type = TEntry;
        using reference = std::conditional_t<Const, const TEntry&, TEntry&>;
        using pointer = std::conditional_t<Const, const TEntry*, TEntry*>;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::bidirectional_iterator_tag;

        TIter() = default;
        TIter(TRows* Rows, int Row) : FRows(Rows), FRow(Row) {}
        reference operator*() const { return FRows->EntryAt(FRow); }
        pointer operator->() const { return &FRows->EntryAt(FRow); }
        TIter& operator++()
        {
            FRow = FRows->NextRow(FRow + 1);
            return *this;
        }
        TIter operator++(int)
        {
            TIter was = *this;
            ++*this;
            return was;
        }
        TIter& operator--()
        {
            FRow = FRows->PrevRow(FRow);
            return *this;
        }
        TIter operator--(int)
        {
            TIter was = *this;
            --*this;
            return was;
        }
        bool operator==(const TIter& Other) const { return FRow == Other.FRow; }

    private:
        TRows* FRows = nullptr;
        int FRow = 0;
    };
    using iterator = TIter<false>;
    using const_iterator = TIter<true>;

    explicit TNodeRows(int RowCount = 0) : FAt(RowCount, 0) {}

    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    iterator begin() { return {this, FirstRow()}; }
    iterator end() { return {this, Rows()}; }
    const_iterator begin() const { return {this, FirstRow()}; }
    const_iterator end() const { return {this, Rows()}; }
    iterator lower_bound(int Row) { return {this, NextRow(Row)}; }
    iterator upper_bound(int Row) { return {this, NextRow(Row + 1)}; }
    const_iterator lower_bound(int Row) const { return {this, NextRow(Row)}; }
    const_iterator upper_bound(int Row) const { return {this, NextRow(Row + 1)}; }
    iterator find(int Row) { return Has(Row) ? iterator(this, Row) : end(); }
    const_iterator find(int Row) const { return Has(Row) ? const_iterator(this, Row) : end(); }
    TNodeRecord& operator[](int Row);   // made empty where there is none
    void erase(int Row);
    // The rows follow the change; a node whose row went goes with it.
    template <typename Change>
    void Follow(const Change& C, bool MayRemove)
    {
        if (MayRemove && FCount > 0) {
            int first = 0, end = Rows(), delta = 0;
            if (!C.Span(first, end, delta))
                first = 0, end = Rows();
            for (int r = NextRow(std::max(first, 0)); r < std::min(end, Rows()); r = NextRow(r + 1))
                if (C.At(r) < 0)
                    erase(r);
        }
        FAt.Follow(C, 0);
        FFirst.reset();
    }

private:
    int Rows() const { return FAt.Count(); }
    bool Has(int Row) const { return Row >= 0 && Row < Rows() && FAt[Row] != 0; }
    const TEntry& EntryAt(int Row) const;
    TEntry& EntryAt(int Row) { return const_cast<TEntry&>(std::as_const(*this).EntryAt(Row)); }
    int FirstRow() const;
    int NextRow(int From) const;   // the first node row from From on, Rows() for none
    int PrevRow(int Before) const;   // the last node row before Before, -1 for none

    TRowBlocks<std::uint32_t, 12> FAt;   // per row: its entry's place in FEntries plus one, 0 for no node
    std::deque<TEntry> FEntries;   // a deque: an entry stays where it is while others come
    std::vector<std::uint32_t> FFree;   // places in FEntries whose node went
    std::size_t FCount = 0;
    mutable std::optional<int> FFirst;   // the first node row, unknown since a node came or went or rows moved
};

// What an operation asks the grid to do with rows, in real rows as they stand after the operation.
struct TNodeChange {
    std::vector<int> Hide;
    std::vector<int> Show;
};

class TGridNodes {
public:
    explicit TGridNodes(int RowCount = 0)
        : FNodes(RowCount), FLevels(RowCount, 0), FMarks(RowCount, 0)
    {
    }

    int RowCount() const { return FLevels.Count(); }
    // Plain rows: nodes, marks and levels move with their rows, no span changes.
    void Follow(const TRowChange& Change);
    void InsertRows(int At, int Count);
    void RemoveRows(int At, int Count);   // a removed node row takes its node along

    void AddNode(int ARow, int Span, int MadeAt = -1);
    void MarkSummaryRow(int ARow);
    // The header and summary rows Group made: the mark moves with its row and outlives RemoveAllNodes, so that
    // UnGroup takes exactly those rows away, whatever nodes the user added or removed meanwhile.
    void MarkGroupRow(int ARow, bool Header);
    bool IsGroupRow(int ARow) const { return HasMark(ARow, kGroupRowMark); }
    bool IsGroupHeader(int ARow) const { return HasMark(ARow, kGroupHeaderMark); }
    int GroupHeaderAbove(int ARow) const;   // the last group header at or above ARow, -1 for none
    int GroupHeaderBelow(int ARow) const;   // the first group header at or below ARow, RowCount() for none
    int GroupRowAbove(int ARow) const;      // the last group header or summary row at or above ARow, -1 for none
    int OutlineHeaderAbove(int ARow) const;   // the last outline header at or above ARow, -1 for none
    // A header of the outline Group or SubGroup made, as opposed to a node of the user's.
    bool IsOutlineHeader(int ARow) const
    {
        return HasMark(ARow, kNodeMark) && HasMark(ARow, kGroupHeaderMark | kSubHeaderMark);
    }
    // After rows moved: each outline header's span runs again to the next outline header of its level or above,
    // the next summary row, or EndRow; every row's level is counted again from the spans.
    void RespanOutline(int EndRow);
    // The same after Follow(Change), reading again only the part of the outline the change reached.
    void RespanOutline(const TRowChange& Change, int EndRow);
    long long RespannedRows() const { return FRespanned; }   // rows whose level was counted again, all told
    TNodeChange RemoveNode(int ARow);     // expands it first; its rows keep their rows, one level lower
    TNodeChange RemoveAllNodes();

    bool IsNode(int ARow) const { return HasMark(ARow, kNodeMark); }
    bool IsSummary(int ARow) const { return HasMark(ARow, kSummaryMark); }
    int NodeCount() const { return int(FNodes.size()); }
    bool HasNodes() const { return !FNodes.empty(); }
    bool HasSummaries() const { return FSummaryRows > 0; }
    bool HasGroupRows() const { return FGroupRows > 0; }
    bool HasMarks() const { return HasNodes() || HasSummaries() || HasGroupRows(); }
    std::vector<int> NodeRows() const;
    int FirstGroupRow() const;   // -1 for none
    int LastMarkedRow() const;   // the last row with a summary or group mark, -1 for none
    const TNodeRecord* Node(int ARow) const;
    // A row that is no node, summary or group row; the first row of From..To-1 that is one, To for none.
    bool IsPlainRow(int ARow) const { return ARow < 0 || ARow >= RowCount() || FMarks[ARow] == 0; }
    int NextMarkedRow(int From, int To) const { return NextMarkedRow(From, To, 0xff); }

    bool GetNodeState(int ARow) const { return HasMark(ARow, kContractedMark); }   // contracted
    int GetNodeLevel(int ARow) const;       // -1 for a row without a node
    int RowLevel(int ARow) const;           // any row: the number of nodes covering it
    void SetRowLevel(int ARow, int Level);
    int GetNodeSpan(int ARow) const;        // -1 for a row without a node
    void SetNodeSpan(int ARow, int Span);
    void UpdateNodeSpan(int ARow, int Delta);
    int GetSubNodeCount(int ARow) const;    // 0 for a row without a node
    void UpdateSubNodeCount(int ARow, int Delta);
    int GetNodeValue(int ARow) const;
    void SetNodeValue(int ARow, int Value);
    void SetNodeText(int ARow, const QString& Text);
    void SetNodeDepth(int ARow, int Depth);
    QString GetNodeText(int ARow) const;
    void SetNodeCalcText(int ARow, const QString& Text);
    QString GetNodeCalcText(int ARow) const;   // null for none
    // The values name real columns: they follow inserted, removed and moved columns; a removed one leaves
    // GoneColumn, so that the sub-group's rows are still known.
    void FollowColumns(const TColChange& Change);
    int GetParentRow(int ARow) const;       // a top-level node row is its own parent; -1 outside every node
    int NodeEnd(int ARow) const;            // the first row after the node's rows
    bool IsHiddenByNode(int ARow) const;    // under a contracted node
    int ContractedNodeOver(int ARow) const;   // the contracted node whose rows hold ARow, -1 for none
    int LevelUnderNodes(int ARow) const;      // the innermost node reaching ARow gives its level; 0 under none
    // Of rows ascending, whether a contracted node above each covers it: one walk over the nodes and the rows.
    std::vector<char> CoveredByContracted(const std::vector<int>& Rows) const;

    // A contracted node never holds another contracted node: contracting takes nested contracted nodes' hidden
    // rows over and marks them expanded, so expanding shows every row of the span. A node under a contracted
    // node is not contracted again; expanding or contracting twice changes nothing.
    TNodeChange ExpandNode(int ARow, bool ExpandOne = false);
    TNodeChange ContractNode(int ARow);
    // Rows ascending: what ContractNode of each in turn does, in one walk over the nodes.
    TNodeChange ContractNodes(const std::vector<int>& Rows);
    TNodeChange ExpandAll();
    TNodeChange ContractAll();

    // Where the grid inserts the new child row (InsertAt 0 at a node row: just below it, the node row's cells
    // moving down into the new row); the parent chain grows and is expanded. Once in, the new row takes the level
    // of where it landed (LevelUnderNodes).
    struct TChildInsert {
        int At = 0;
        bool MoveNodeRowCells = false;
        TNodeChange Change;
    };
    TChildInsert InsertChildRow(int ARow, int InsertAt);
    TNodeChange RemoveChildRow(int ARow);   // the parent chain shrinks and is expanded; the row is removed
    // The two halves for a caller that inserts or removes the row itself (and tells InsertRows or RemoveRows):
    // the parent chain only, rows as they stand before the row comes or goes.
    TChildInsert PrepareChildRow(int ARow, int InsertAt);
    TNodeChange ShrinkParentChain(int ARow);

private:
    TNodeRecord* Find(int ARow);
    TNodeChange ContractRows(int ARow);   // an expanded node that is not hidden
    void AddLevels(int From, int Count, int Delta);
    static void Merge(TNodeChange& Into, const TNodeChange& From);
    void RespanRows(int Lo, int Hi, int EndRow);
    void RespanMarks(int Lo, int Close);
    bool RespanAmongNodes(const TRowChange& Change, int First, int End, int Lo, int Hi, int EndRow);
    bool RespanAfterShift(int First, int Delta, int Lo, int Hi, int EndRow);
    bool RespanRotation(int First, int MFirst, int MEnd, int PFirst, int PEnd, int Shift);
    bool RespanInMarkOrder(const TRowChange& Change, int First, int End);
    void RespanAroundSeams(std::initializer_list<int> Seams, int EndRow);   // ascending
    int LevelAt(int ARow) const;
    int OutlineDepth(int ARow) const;   // of an outline header: a group's 1, a sub-group's deeper
    bool OutlineOnly() const;   // every node an outline header, every summary row a group row
    bool DepthByLevel() const;   // a sub-header whose depth is its row's level
    // The least depth SubGroup gave a sub-header (0 or less: one takes its row's level); none: the int maximum.
    int ShallowestSubDepth() const;
    void ResetOutlineKinds();    // a node or mark came or went

    // What each row is marked as, beside the maps kept in row order: a step asks it of the rows it touches at the
    // cost of an array read, not a walk down three trees.
    // A walk over many rows (a far move) asks a header's kind and a node's state of each row it crosses: they are
    // marked too, so that no row costs a tree search.
    static constexpr std::uint8_t kNodeMark = 1, kSummaryMark = 2, kGroupRowMark = 4, kGroupHeaderMark = 8,
                                  kSubHeaderMark = 16, kContractedMark = 32;
    bool HasMark(int ARow, std::uint8_t Mark) const
    {
        return ARow >= 0 && ARow < RowCount() && (FMarks[ARow] & Mark) != 0;
    }
    void SetMark(int ARow, std::uint8_t Mark, bool On);
    // The first row of From..To-1 with one of Marks, To for none; the last row before Before with one, -1 for none.
    int NextMarkedRow(int From, int To, std::uint8_t Marks) const;
    int PrevMarkedRow(int Before, std::uint8_t Marks) const;
    void SetContracted(int ARow, TNodeRecord& Node, bool On);
    bool AnyMarkIn(int From, int To) const;

    TNodeRows FNodes;
    int FSummaryRows = 0, FGroupRows = 0;   // rows marked so: the rows themselves are found by their marks
    // Per row, in blocks: a far move of a row costs a pass over the starts of the blocks it crosses, not the rows.
    TRowBlocks<int, 12> FLevels;
    TRowBlocks<std::uint8_t, 13> FMarks;   // per row: kNodeMark, kSummaryMark, kGroupRowMark and the kinds
    mutable std::optional<bool> FOutlineOnly;   // unknown since a node or mark came or went
    bool FOutlineOnlyBefore = true;   // OutlineOnly before the last Follow
    mutable std::optional<int> FShallowestSubDepth;
    bool FSpanSet = false;   // a span was set by hand since the whole outline was read
    // Of the rows the last Follow removed: where the nodes among them reached (in rows as they stand now), and
    // whether one reached to the next node row.
    int FRemovedReach = 0;
    bool FRemovedOpen = false;
    long long FRespanned = 0;
};
