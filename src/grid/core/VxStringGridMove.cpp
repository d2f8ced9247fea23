// Moving rows and columns by program, and the record of the initial column order.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridNodes.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/HiddenRows.h"
#include "grid/model/IntList.h"
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

// The toolkit grid moved the shown widths and the current cell of display column FromIndex; everything else
// follows the real column, hidden columns keeping their places among the others.
void TVxStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    d->SyncHiddenMaps();
    const TRealCol from = RealOf(TShownCol(FromIndex)), to = RealOf(TShownCol(ToIndex));
    // The order holds every column by its real place, hidden ones too.
    TIntList& order = *d->Order.FColumnOrder;
    if (order.Count() > 0 && from.Value() >= 0 && from.Value() < order.Count()) {
        const int initial = order.Items(from.Value());
        order.Delete(from.Value());
        order.Insert(std::min(to.Value(), order.Count()), initial);
    }
    d->ApplyColChange(TColChange::Move(from, to), true);
    TCustomGrid::ColumnMoved(FromIndex, ToIndex);   // the event; the store has moved already
    if (d->Settings.EnhRowColMove)
        d->Mouse.ColMoveFlg = true;
    if (d->Order.FFloatingFooter->Visible())
        UpdateFooter();
    d->MoveSyncGrid(false, FromIndex, ToIndex);
}

// The row the floating footer shows is no record: it neither moves nor takes a record's place. A move that
// would cut a group at a summary row, or take a hidden record into another group or sub-group, is refused too.
bool TVxStringGrid::CanMoveRow(int FromIndex, int ToIndex) const
{
    if (FHideLastRow && (FromIndex == RowCount() - 1 || ToIndex == RowCount() - 1))
        return false;
    if (FromIndex == ToIndex || !d->Order.FNodes->HasMarks())
        return true;
    d->SyncHiddenMaps();
    bool strands = false;
    TRowChange change =
        d->ShownBlockMove(FromIndex, FromIndex + 1, ToIndex < FromIndex ? ToIndex : ToIndex + 1, &strands);
    const bool can = !strands && !d->CutsAGroup(change);
    if (can && d->Order.FJudgingMove)
        d->Order.FJudgedMove.emplace(std::pair(FromIndex, ToIndex), std::move(change));
    return can;
}

// A summary row closes the group above it: a row that is no group header right under it stands in no group (and
// UnGroup would give it the group above), a summary row under another, or under no group, closes none, and a group
// header under a row of a group cuts that group, taking its summary row. A row change is refused when it makes
// more such places than there were, so a grid already cut elsewhere (rows added after the last summary row) still
// moves its rows.
bool TVxStringGridPrivate::CutsAGroup(const TRowChange& Change)
{
    const TGridNodes& nodes = NodesInStep();
    const bool hidden = nodes.HasGroupRows() && q->NumHiddenRows() > 0;
    if (!nodes.HasSummaries() && !hidden)
        return false;
    const int total = q->TotalRowCount(), footer = q->FHideLastRow ? total - 1 : total;
    int first = 0, end = total, delta = 0;
    if (!Change.Span(first, end, delta))
        first = 0, end = total;
    first = std::clamp(first, 0, total);
    end = std::clamp(end, first, total);
    if (!nodes.HasSummaries())
        return MovesAHiddenRecord(first, end, Change);
    // Rows outside first..end-1 keep their places; a block moved needs no list of where each row went.
    const bool rotates = Change.Rotates() && Change.First().Value() == first && Change.End().Value() == end;
    const int middle = rotates ? Change.Middle().Value() : first;
    std::vector<int> now(rotates ? 0 : std::size_t(end - first));
    for (int r = first; r < end && !rotates; ++r)
        if (const int to = Change(TRealRow(r)).Value(); to >= first && to < end)
            now[std::size_t(to - first)] = r;
    const auto rowAt = [&](int p) {
        if (p < first || p >= end)
            return p;
        if (rotates)
            return p - first < end - middle ? middle + (p - first) : first + (p - first - (end - middle));
        return now[std::size_t(p - first)];
    };
    const int fixed = q->FixedRows();   // asked once: a far move reads a pair at every marked row it crosses
    const auto cut = [&](int Above, int Below) {
        const bool closed = Above < fixed || nodes.IsSummary(Above);
        if (nodes.IsSummary(Below) || nodes.IsGroupHeader(Below))
            return closed == nodes.IsSummary(Below);
        return nodes.IsSummary(Above) && Below < footer;
    };
    // Pairs p, p + 1 from lo to hi. Only a pair with a header or a summary row in it can be a cut. A block moved
    // keeps every pair inside its two parts, which count alike before and after it: only the pairs at the three
    // seams, where it is taken out and put in, are read.
    const int lo = std::max(first - 1, 0), hi = std::min(end + 1, total) - 1;
    std::vector<int> pairsBefore, pairsAfter;
    if (rotates) {
        const auto seams = [lo, hi](std::vector<int>& Pairs, std::initializer_list<int> Places) {
            for (const int p : Places)
                if (p >= lo && p < hi)
                    Pairs.push_back(p);
        };
        seams(pairsBefore, {first - 1, middle - 1, end - 1});
        seams(pairsAfter, {first - 1, first + (end - middle) - 1, end - 1});
        Order.FRowsRead += int(pairsBefore.size() + pairsAfter.size());
    } else {
        Order.FRowsRead += end - first;
    }
    const auto cuts = [&](const auto& RowAt, const std::vector<int>& pairs) {
        int n = 0;
        if (rotates) {
            for (const int p : pairs)
                n += cut(RowAt(p), RowAt(p + 1));
            return n;
        }
        for (int p = lo; p < hi; ++p)
            n += cut(RowAt(p), RowAt(p + 1));
        return n;
    };
    // The last group closes at a summary row too: a header left last, or a block that takes the last group's records
    // and summary row away, leaves it open to the end. Rows after the last mark keep it as it stands.
    const auto open = [&](const auto& RowAt) {
        if (end <= nodes.LastMarkedRow())
            return 0;
        for (int p = footer - 1; p >= fixed; --p)
            if (const int r = RowAt(p); nodes.IsSummary(r) || nodes.IsGroupHeader(r))
                return int(!nodes.IsSummary(r));
        return 0;
    };
    const auto same = [](int p) { return p; };
    return cuts(rowAt, pairsAfter) + open(rowAt) > cuts(same, pairsBefore) + open(same) ||
           MovesAHiddenRecord(first, end, Change);
}

// A row a filter or the program hid keeps its group and sub-group, which UnGroup reads from the headers above it:
// inside a group ShownBlockMove keeps it there, but after a summary row no header carries it, and a header landing
// above it would take it unseen. Rows after End keep their places: they read on from what stands at End, up to the
// next group header.
bool TVxStringGridPrivate::MovesAHiddenRecord(int First, int End, const TRowChange& Change)
{
    const TGridNodes& nodes = NodesInStep();
    const int total = q->TotalRowCount();
    const THiddenIndexMap& hidden = Cells.FHiddenRows->Map();
    // Only a hidden row from First on can change its group, up to the group header where the reading past the span
    // stops, and not one a closed node hides: it goes with its node.
    if (q->NumHiddenRows() == 0 || First >= total || hidden.HiddenBefore(First) == hidden.HiddenCount())
        return false;
    const int spanEnd = std::min(End, total), reach = nodes.GroupHeaderBelow(spanEnd);
    const int firstRecord = HiddenOutsideClosedNodes(First, reach);
    if (firstRecord == reach)
        return false;
    // What UnGroup has read at a row: its group header and its sub-header, the sub-header above it inside its group,
    // or one standing right above its group's header outside every group.
    struct TSubReading {
        int Header = -1, Sub = -1;
        bool InGroup = false, Lent = false;
        bool operator==(const TSubReading&) const = default;
        bool SameGroups(const TSubReading& Other) const { return Header == Other.Header && Sub == Other.Sub; }
    };
    const auto read = [&nodes](TSubReading& s, int r) {
        if (nodes.IsGroupRow(r)) {
            const bool header = nodes.IsGroupHeader(r);
            if (!(header && s.Lent))
                s.Sub = -1;
            s.Lent = false;
            s.InGroup = header;
            s.Header = header ? r : s.Header;
        } else if (nodes.IsOutlineHeader(r)) {
            s.Sub = r;
            s.Lent = !s.InGroup;
        }
    };
    const int fixed = q->FixedRows();
    // What UnGroup has read after the real rows [first, second) of Ranges, in that order: of the rows, only the last
    // two group rows and the last sub-header after each say anything, found from the end by lookups.
    using TRanges = std::vector<std::pair<int, int>>;
    const auto readingAfter = [&](const TRanges& ranges) {
        struct TAt {
            int Range = -1, Row = -1;   // none
            bool After(const TAt& Other) const { return std::pair(Range, Row) > std::pair(Other.Range, Other.Row); }
        };
        // The last row Above finds before Before: in its range before its row, or in a range before it.
        const auto last = [&ranges](const auto& Above, TAt Before) {
            for (int k = Before.Range; k >= 0; --k) {
                const auto [from, to] = ranges[std::size_t(k)];
                const int until = k == Before.Range ? Before.Row : to;
                if (const int r = until > from ? Above(until - 1) : -1; r >= from)
                    return TAt{k, r};
            }
            return TAt{};
        };
        const auto groupRow = [&nodes](int r) { return nodes.GroupRowAbove(r); };
        const auto sub = [&nodes](int r) { return nodes.OutlineHeaderAbove(r); };
        const TAt end{int(ranges.size()) - 1, ranges.back().second};
        TSubReading s;
        s.Header = last([&nodes](int r) { return nodes.GroupHeaderAbove(r); }, end).Row;
        const auto readFrom = [&](TAt GroupRow, TAt Until) {
            if (GroupRow.Row >= fixed)
                read(s, GroupRow.Row);
            if (const TAt header = last(sub, Until); header.After(GroupRow) && header.Row >= fixed)
                read(s, header.Row);
        };
        const TAt lastGroupRow = last(groupRow, end);
        if (lastGroupRow.Row >= fixed)
            readFrom(last(groupRow, lastGroupRow), lastGroupRow);
        readFrom(lastGroupRow, end);
        return s;
    };
    const auto stays = [&nodes, this](int r) { return !q->IsHiddenRow(r) || nodes.IsHiddenByNode(r); };
    const int middle = Change.Rotates() ? Change.Middle().Value() : First;
    const bool rotates = Change.Rotates() && Change.First().Value() == First && Change.End().Value() == spanEnd &&
                         middle > First && middle < spanEnd;
    // A block moved past the rest of the span with few hidden rows to judge: each is judged alone, by what UnGroup
    // reads at it before the move and after it.
    if (rotates) {
        constexpr std::size_t kFew = 16;
        // A hidden row with no marked row since the last record is one too: a closed node over it would hold that
        // record, so no look for one is needed.
        const auto nextRecord = [&](int r) {
            if (const int k = hidden.HiddenBefore(r + 1); k < hidden.HiddenCount() && hidden.HiddenAt(k) < reach)
                if (const int next = hidden.HiddenAt(k); nodes.NextMarkedRow(r + 1, next + 1) > next)
                    return next;
            return HiddenOutsideClosedNodes(r + 1, reach);
        };
        std::vector<int> records;   // the hidden rows no closed node hides
        for (int r = firstRecord; r < reach && records.size() <= kFew; r = nextRecord(r))
            records.push_back(r);
        if (records.size() <= kFew) {
            for (const int r : records) {
                const TSubReading was = readingAfter({{0, r + 1}});
                const TSubReading now =
                    r < middle    ? readingAfter({{0, First}, {middle, spanEnd}, {First, r + 1}})
                    : r < spanEnd ? readingAfter({{0, First}, {middle, r + 1}})
                                  : readingAfter({{0, First}, {middle, spanEnd}, {First, middle}, {spanEnd, r + 1}});
                Order.FRowsRead += 2;
                if (!was.SameGroups(now) && !stays(r))
                    return true;
            }
            return false;
        }
    }
    // Records that trade places among themselves, no group or sub-group row among them, keep the headers above.
    bool outline = false;
    for (int r = nodes.NextMarkedRow(First, spanEnd); r < spanEnd && !outline;
         r = nodes.NextMarkedRow(r + 1, spanEnd)) {
        ++Order.FRowsRead;
        outline = nodes.IsGroupRow(r) || nodes.IsOutlineHeader(r);
    }
    if (!outline)
        return false;
    const TSubReading start = readingAfter({{0, First}});
    // The rows of the span in pieces the change keeps whole, each landing as one: a block moved is two. Between two
    // marked rows of a piece every row reads alike, before the change and after it, so the readings are taken at the
    // marked rows alone and the hidden rows between are looked at only where the two differ.
    struct TPiece {
        int From, To, Lands;
        TSubReading Was, Now;
    };
    std::vector<TPiece> pieces;
    if (rotates) {
        pieces.push_back({First, middle, spanEnd - (middle - First), {}, {}});
        pieces.push_back({middle, spanEnd, First, {}, {}});
    } else {
        for (int r = First; r < spanEnd;) {
            const int lands = Change(TRealRow(r)).Value();
            int to = r + 1;
            while (to < spanEnd && Change(TRealRow(to)).Value() == lands + (to - r))
                ++to;
            pieces.push_back({r, to, lands, {}, {}});
            r = to;
        }
    }
    Order.FRowsRead += std::ssize(pieces);
    // A piece with more than a few marked rows is read from its end by lookups, as the rows before it: a piece
    // that spans many groups costs no walk over them.
    const auto readPiece = [&](TSubReading& s, TRanges& Read, const TPiece& p) {
        Read.emplace_back(p.From, p.To);
        int marks = 0;
        for (int r = nodes.NextMarkedRow(p.From, p.To); r < p.To; r = nodes.NextMarkedRow(r + 1, p.To)) {
            ++Order.FRowsRead;
            if (++marks > 4) {
                s = readingAfter(Read);
                return;
            }
            read(s, r);
        }
    };
    TSubReading was = start, now = start;
    TRanges readWas{{0, First}}, readNow{{0, First}};
    for (TPiece& p : pieces) {
        p.Was = was;
        readPiece(was, readWas, p);
    }
    std::vector<TPiece*> landed;
    landed.reserve(pieces.size());
    for (TPiece& p : pieces)
        landed.push_back(&p);
    std::sort(landed.begin(), landed.end(), [](const TPiece* a, const TPiece* b) { return a->Lands < b->Lands; });
    for (TPiece* p : landed) {
        p->Now = now;
        readPiece(now, readNow, *p);
    }
    // The hidden rows of From..To-1, where the two readings differ: one that leaves its group tells.
    const auto leaves = [&](int From, int To) {
        for (int h = hidden.HiddenBefore(From); h < hidden.HiddenCount() && hidden.HiddenAt(h) < To; ++h) {
            ++Order.FRowsRead;
            if (!stays(hidden.HiddenAt(h)))
                return true;
        }
        return false;
    };
    for (const TPiece& p : pieces) {
        TSubReading w = p.Was, n = p.Now;
        // Once the two read alike they read alike to the piece's end: the marks past there need no look.
        for (int from = p.From, r = nodes.NextMarkedRow(p.From, p.To);; r = nodes.NextMarkedRow(r + 1, p.To)) {
            if (!w.SameGroups(n) && leaves(from, r))
                return true;
            if (r >= p.To || w == n)
                break;
            read(w, r);
            read(n, r);
            from = r;
        }
    }
    // Read on alike once they read alike at a row; between two marked rows the readings stand.
    for (int r = spanEnd; r < total && !(was == now);) {
        const int mark = nodes.NextMarkedRow(r, total);
        ++Order.FRowsRead;
        if (!was.SameGroups(now) && leaves(r, mark))
            return true;
        if (mark >= total || nodes.IsGroupHeader(mark))
            break;
        read(was, mark);
        read(now, mark);
        if (!was.SameGroups(now) && !stays(mark))
            return true;
        r = mark + 1;
    }
    return false;
}

// The rows of a closed node are passed whole, one search among the hidden rows each: a far move past closed
// sub-groups looks at each once, not at each row it crosses.
int TVxStringGridPrivate::HiddenOutsideClosedNodes(int From, int To)
{
    const TGridNodes& nodes = NodesInStep();
    const THiddenIndexMap& hidden = Cells.FHiddenRows->Map();
    for (int k = hidden.HiddenBefore(From); k < hidden.HiddenCount() && hidden.HiddenAt(k) < To;) {
        const int r = hidden.HiddenAt(k), node = nodes.ContractedNodeOver(r);
        ++Order.FRowsRead;
        if (node < 0)
            return r;
        k = hidden.HiddenBefore(nodes.NodeEnd(node), k);
    }
    return To;
}

// Every road of a row move ends here: MoveRow, Ctrl+Up/Down and the toolkit's own header drag. The toolkit grid
// moved the shown heights and the current row; the store moves below, and every other record follows first, while
// the hidden rows still stand where the move was described.
void TVxStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    // The toolkit moves the shown rows' cells after the records: the footer reads its first row once both moved.
    const TVxStringGridPrivate::TFooterStepScope step(*d);
    if (FromIndex != ToIndex) {
        TVxStringGridPrivate::TRowFollow follow;
        follow.ShownRowsMoved = true;
        d->SyncHiddenMaps();
        std::optional<std::pair<std::pair<int, int>, TRowChange>> judged = std::exchange(d->Order.FJudgedMove, {});
        d->ApplyRowChange(judged && judged->first == std::pair(FromIndex, ToIndex)
                              ? std::move(judged->second)
                              : d->ShownBlockMove(FromIndex, FromIndex + 1, ToIndex < FromIndex ? ToIndex : ToIndex + 1),
                          follow);
    }
    TBaseGrid::RowMoved(FromIndex, ToIndex);
    d->MoveSyncGrid(true, FromIndex, ToIndex);
}

// The grid synchronised for moves moves its row (any grid) or column (a grid of this kind) along; while it does,
// its own move does not come back to this grid.
void TVxStringGridPrivate::MoveSyncGrid(bool Rows, int FromIndex, int ToIndex)
{
    const TSyncGrid& sync = *Shared.FSyncGrid;
    TStringGrid* other = sync.Grid();
    auto* vx = dynamic_cast<TVxStringGrid*>(other);
    if (!other || !(Rows ? sync.MoveRow() : (vx && sync.MoveColumn())) || (vx && vx->d->Mouse.FSyncMoving))
        return;
    Mouse.FSyncMoving = true;
    if (!Rows)
        vx->MoveColumn(FromIndex, ToIndex);
    else if (vx)
        vx->MoveRow(FromIndex, ToIndex);
    else
        other->MoveRow(FromIndex, ToIndex);
    Mouse.FSyncMoving = false;
}

void TVxStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (d->Order.FColumnOrder->Count() == 0)
        SetColumnOrder();
    TBaseGrid::MoveColumn(FromIndex, ToIndex);
    CellControlsUpdate(false);
}

void TVxStringGrid::MoveRow(int FromIndex, int ToIndex)
{
    d->Order.FJudgingMove = true;
    d->Order.FJudgedMove.reset();
    TBaseGrid::MoveRow(FromIndex, ToIndex);   // CanMoveRow, then RowMoved
    d->Order.FJudgingMove = false;
    d->Order.FJudgedMove.reset();
    CellControlsUpdate(false);
}

// The block is taken out and put back at ToIndex of the shortened grid (less Count when it lay after the block),
// before the real row of the shown row it is put back before; which hidden rows go with it, ShownBlockMove says.
// While the floating footer shows the last row, that row stays where it is and a block put at the end lands
// before it.
void TVxStringGrid::MoveRows(int FromIndex, int ToIndex, int Count)
{
    const int end = d->RecordsEnd();
    if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || FromIndex + Count > end)
        return;
    if (FromIndex + Count < ToIndex)
        ToIndex -= Count;
    ToIndex = std::max(ToIndex, 0);
    const int to = std::min(ToIndex < FromIndex ? ToIndex : ToIndex + Count, end);
    d->SyncHiddenMaps();
    if (to < FromIndex || to > FromIndex + Count) {
        bool strands = false;
        if (TRowChange change = d->ShownBlockMove(FromIndex, FromIndex + Count, to, &strands);
            !strands && !d->CutsAGroup(change))
            d->ApplyRowChange(change);
    }
    Invalidate();
}

// The shown rows First..End-1 go before shown row To (To < First) or before To with the block out of the way
// (To >= End; RowCount and past: to the end). A hidden row goes with the record it belongs to, so that no record
// changes its group unseen: the rows of a closed node go with the node's row; a row hidden otherwise while the grid
// is grouped stays in its innermost group or sub-group, moving only with that header row, and a header that lands
// inside another group leaves that group's hidden rows above it; outside every group it goes with the shown row
// above it. Its group comes first: a sub-header that lands outside its group would leave its hidden rows under
// another sub-header (Strands is set, and the callers refuse the move), and a group header that moves past its
// own sub-header takes that sub-header's hidden rows along.
TRowChange TVxStringGridPrivate::ShownBlockMove(int First, int End, int To, bool* Strands)
{
    const int total = q->TotalRowCount();
    const auto realAt = [this, total](int Shown) {
        return Shown < q->RowCount() ? RealOf(TShownRow(Shown)).Value() : total;
    };
    const int first = realAt(First), end = realAt(End), at = realAt(To);
    if (!Order.FNodes->HasMarks() || q->NumHiddenRows() == 0)
        return To < First ? TRowChange::Rotate(TRealRow(at), TRealRow(first), TRealRow(end))
                          : TRowChange::Rotate(TRealRow(first), TRealRow(end), TRealRow(at));
    const TGridNodes& nodes = NodesInStep();
    const THiddenIndexMap& hidden = Cells.FHiddenRows->Map();
    // The rows above the block and above the place it lands stay: the walk starts there, from what stands above.
    const int lo = std::min(first, at);
    // Records alone, none hidden among them, inside the outline, where a hidden row goes only with its header, or
    // with no hidden row from the first of them to the place they land but the rows of closed nodes, which go with
    // their nodes: nothing goes along; nor with no hidden row from there on at all, whatever rows the block holds.
    if (const int reach = std::min(std::max(end, at) + 1, total);
        hidden.HiddenBefore(lo) == hidden.HiddenCount() ||
        (nodes.NextMarkedRow(first, end) == end && hidden.HiddenBefore(first) == hidden.HiddenBefore(end) &&
         (nodes.OutlineHeaderAbove(lo - 1) >= 0 || HiddenOutsideClosedNodes(lo, reach) == reach)))
        return To < First ? TRowChange::Rotate(TRealRow(at), TRealRow(first), TRealRow(end))
                          : TRowChange::Rotate(TRealRow(first), TRealRow(end), TRealRow(at));
    enum : char { Stays, Goes, Lifted };   // Lifted: stays in its group, above the block that lands there
    std::vector<char> moved;   // from lo on, but for the rows the walk leaps over, which all stay
    int leapAt = 0, leapt = 0;   // where it leaps, and over how many rows
    // From at on, the group header above each row, up to rows leapt over there: past them none is asked for.
    std::vector<int> groupOf;
    const auto addGroup = [&](int From, int Count, int Group) {
        if (const int n = From + Count - std::max(From, at); n > 0 && (leapt == 0 || leapAt < at))
            groupOf.insert(groupOf.end(), std::size_t(n), Group);
    };
    const auto slot = [&](int r) { return std::size_t(r - lo - (leapt > 0 && r >= leapAt ? leapt : 0)); };
    const auto movedAt = [&](int r) {
        return r >= lo && (leapt == 0 || r < leapAt || r >= leapAt + leapt) && slot(r) < moved.size() ? moved[slot(r)]
                                                                                                    : char(Stays);
    };
    struct TInSubGroup {
        int Row, Group, Sub;
    };
    std::vector<TInSubGroup> inSub;   // hidden rows under a sub-header, with their headers
    bool shownMoved = false, headerMoved = false, headerGoes = false, landsInGroup = false;
    int shown = 0;
    int closedEnd = 0;   // the rows of the closed node shown last end here
    const auto standAt = [&](int Row) {   // what the walk knows of the rows above Row
        shown = hidden.DisplayOf(Row);
        const int above = shown > 0 ? hidden.RealOf(shown - 1) : -1;
        closedEnd = above < 0 ? 0 : nodes.GetNodeState(above) ? nodes.NodeEnd(above) : above + 1;
    };
    standAt(lo);
    const int outlineAbove = nodes.OutlineHeaderAbove(lo - 1), groupAbove = nodes.GroupHeaderAbove(lo - 1);
    bool inGroup = outlineAbove >= 0;
    // A row hidden above every group goes with the shown row above it while that row stays above every group: one
    // that goes into a group leaves it there, as it would leave it shown.
    const bool landsAmongGroups = nodes.OutlineHeaderAbove(at - 1) >= 0;
    int group = groupAbove;   // the group header and the sub-header above the row
    int sub = outlineAbove >= 0 && !nodes.IsGroupHeader(outlineAbove) ? outlineAbove : -1;
    std::vector<int> groupRows;
    // Between the group the block leaves and the group it lands in every row stays: the walk leaps from the first
    // group header there to the last, and reads on from what stands above it.
    const int leapFrom = at >= end ? end : at + 1, leapTo = nodes.GroupHeaderAbove(std::max(first, at) - 1);
    int hi = lo, reads = 0;   // the rows the walk reads: a run of shown records is read as one
    for (int h = hidden.HiddenBefore(lo); hi < total; ++hi) {
        const int r = hi;
        ++reads;
        // Records up to the next marked row inside a group, clear of a closed node's rows and of the block's edges:
        // the shown ones all go or all stay, the hidden ones go with their header. Taken whole, the hidden ones
        // counted by range and visited only where they go otherwise than the shown ones or have a sub-header.
        if (inGroup && r >= closedEnd && nodes.IsPlainRow(r) && (headerGoes || r < std::max(end, at))) {
            int segEnd = total;
            for (const int edge : {first, end, headerGoes ? total : std::max(end, at)})
                if (r < edge)
                    segEnd = std::min(segEnd, edge);
            segEnd = nodes.NextMarkedRow(r, segEnd);
            const int hiddenEnd = hidden.HiddenBefore(segEnd), n = segEnd - r, nHidden = hiddenEnd - h;
            const char shownKind = r >= first && r < end ? Goes : Stays, hiddenKind = headerMoved ? Goes : Stays;
            moved.insert(moved.end(), std::size_t(n), nHidden == n ? hiddenKind : shownKind);
            addGroup(r, n, group);
            if ((nHidden > 0 && nHidden < n && shownKind != hiddenKind) || sub >= 0) {
                for (int k = h; k < hiddenEnd; ++k) {
                    const int row = hidden.HiddenAt(k);
                    moved[slot(row)] = hiddenKind;
                    if (sub >= 0)
                        inSub.push_back({row, group, sub});
                }
                reads += nHidden;
            }
            if (nHidden < n) {
                shownMoved = shownKind == Goes;
                shown += n - nHidden;
                int last = segEnd - 1;   // the last shown row
                for (int k = hiddenEnd - 1; k >= h && hidden.HiddenAt(k) == last; --k)
                    --last;
                closedEnd = last + 1;
            }
            landsInGroup = landsInGroup || (at >= r && at < segEnd);
            h = hiddenEnd;
            hi = segEnd - 1;
            continue;
        }
        const bool isHidden = h < hidden.HiddenCount() && hidden.HiddenAt(h) == r;
        if (!isHidden && nodes.IsPlainRow(r)) {
            // A run of shown records up to the next hidden or marked row, the block's edges and the landing place
            // all go or all stay: taken whole, as each of its rows would be.
            const bool goes = shown >= First && shown < End;
            if (r >= end && r >= at && !goes && !headerGoes)
                break;
            landsInGroup = landsInGroup || (r == at && inGroup);
            // The marked row is looked for only up to the nearest of the others: a search to the end would read
            // every row past the run again at each one.
            int run = nodes.NextMarkedRow(r + 1, std::min({h < hidden.HiddenCount() ? hidden.HiddenAt(h) : total,
                                                           r < end ? end : total, r < at ? at : total}));
            if (shown < End)
                run = std::min(run, r + (shown < First ? First : End) - shown);
            const int n = run - r;
            shownMoved = goes;
            shown += n;
            closedEnd = run;
            moved.insert(moved.end(), std::size_t(n), goes ? Goes : Stays);
            addGroup(r, n, group);
            hi = run - 1;
            continue;
        }
        const bool isGroup = nodes.IsGroupRow(r) && nodes.IsGroupHeader(r);
        bool goes;
        if (!isHidden) {
            goes = shown >= First && shown < End;
        } else {
            goes = r < closedEnd ? shownMoved : inGroup ? headerMoved : shownMoved && !landsAmongGroups;
        }
        // Past the block and its landing place, a group header that stays ends what the move reaches; with no
        // header moved, so does any shown row that stays.
        if (r >= end && r >= at && !goes && (isGroup || (!headerGoes && !isHidden)))
            break;
        if (isGroup && !isHidden && !goes && r >= leapFrom && r < leapTo) {
            leapAt = r, leapt = leapTo - r;
            h = hidden.HiddenBefore(leapTo, h);
            standAt(leapTo);
            shownMoved = headerMoved = false;
            hi = leapTo - 1;
            continue;
        }
        landsInGroup = landsInGroup || (r == at && inGroup);
        const bool outline = nodes.IsNode(r) && nodes.IsOutlineHeader(r);
        if (!isHidden) {
            shownMoved = goes;
            ++shown;
            closedEnd = nodes.GetNodeState(r) ? nodes.NodeEnd(r) : r + 1;
        } else {
            ++h;
            if (r >= closedEnd && sub >= 0 && !outline)
                inSub.push_back({r, group, sub});
        }
        if (outline) {
            inGroup = true;
            headerMoved = goes;
            headerGoes = headerGoes || goes;
            group = isGroup ? r : group;
            sub = isGroup ? -1 : r;
            if (isGroup)
                groupRows.push_back(r);
        }
        moved.push_back(goes ? Goes : Stays);
        addGroup(r, 1, group);
    }
    Order.FRowsRead += reads;
    // The group a moved sub-header lands in: the group header moved in the block before it, else the one above the
    // place the block lands.
    const auto landingGroup = [&](int Sub) {
        int inBlock = -1, above = groupAbove;
        for (int r : groupRows)
            if (movedAt(r) == Goes)
                inBlock = r < Sub ? r : inBlock;
            else if (r < at)
                above = r;
        return inBlock >= 0 ? inBlock : above;
    };
    int subLanding = -2, landingOf = -1;
    for (const TInSubGroup& s : inSub) {
        const bool groupGoes = movedAt(s.Group) == Goes;
        const bool subGoes = movedAt(s.Sub) == Goes;
        if (subGoes && !groupGoes) {
            if (landingOf != s.Sub)
                subLanding = landingGroup(s.Sub), landingOf = s.Sub;
            if (subLanding != s.Group) {
                moved[slot(s.Row)] = Stays;
                if (Strands)
                    *Strands = true;
            }
        } else if (groupGoes && !subGoes && !(at > s.Group && at <= s.Row)) {
            moved[slot(s.Row)] = Goes;
        }
    }
    // A group header that lands inside another group would take the rest of that group: its hidden rows, down to
    // the next group, stay in it, above the block (a group's own rows stay with its header); a sub-header's reach
    // ends at the next header.
    const bool groupGoes =
        std::any_of(groupRows.begin(), groupRows.end(), [&movedAt](int r) { return movedAt(r) == Goes; });
    const auto reaches = [&nodes, groupGoes](int r) {
        return !nodes.IsSummary(r) && !nodes.IsGroupRow(r) && (groupGoes || !nodes.IsOutlineHeader(r));
    };
    bool lifted = false;
    if (headerGoes && landsInGroup) {
        // Only the hidden rows up to the first row out of reach are looked at, each after the shown row above it.
        int stop = at;
        while ((stop = nodes.NextMarkedRow(stop, hi)) < hi && reaches(stop))
            ++stop;
        closedEnd = at;
        for (int k = hidden.HiddenBefore(at), above = at - 1; k < hidden.HiddenCount() && hidden.HiddenAt(k) < stop;
             ++k) {
            const int r = hidden.HiddenAt(k);
            if (r - 1 > above)
                closedEnd = nodes.GetNodeState(r - 1) ? nodes.NodeEnd(r - 1) : r;
            above = r;
            if (const int g = groupOf[std::size_t(r - at)];
                r >= closedEnd && moved[slot(r)] == Stays && (g < 0 || movedAt(g) != Goes))
                moved[slot(r)] = Lifted, lifted = true;
        }
    }
    // One block next to the place it goes to: a rotation, the common case, which the records follow in place.
    // memchr reads the widest words the machine has; std::find here reads the span a byte at a time.
    const auto find = [&moved](std::size_t From, char Kind) {
        const void* at = From < moved.size() ? std::memchr(moved.data() + From, Kind, moved.size() - From) : nullptr;
        return at ? std::size_t(static_cast<const char*>(at) - moved.data()) : moved.size();
    };
    const std::size_t goesFrom = find(0, Goes), goesTo = find(goesFrom, Stays);
    const auto rowOf = [&](std::size_t Slot) {
        return lo + int(Slot) + (leapt > 0 && lo + int(Slot) >= leapAt ? leapt : 0);
    };
    const int blockFirst = rowOf(goesFrom), blockEnd = goesTo > goesFrom ? rowOf(goesTo - 1) + 1 : blockFirst;
    if (!lifted && find(goesTo, Goes) == moved.size() && blockEnd - blockFirst == int(goesTo - goesFrom)) {
        if (at <= blockFirst)
            return TRowChange::Rotate(TRealRow(at), TRealRow(blockFirst), TRealRow(blockEnd));
        if (at >= blockEnd)
            return TRowChange::Rotate(TRealRow(blockFirst), TRealRow(blockEnd), TRealRow(at));
    }
    // The rows that stay keep their order; the ones that go land together before real row at.
    if (leapt > 0)
        moved.insert(moved.begin() + std::ptrdiff_t(leapAt - lo), std::size_t(leapt), Stays);
    leapt = 0;
    std::vector<int> to(moved.size());
    int next = lo;
    const auto place = [&](char Kind, int From, int Until) {
        for (int r = From; r < Until; ++r)
            if (moved[std::size_t(r - lo)] == Kind)
                to[std::size_t(r - lo)] = next++;
    };
    place(Stays, lo, at);
    place(Lifted, at, hi);
    place(Goes, lo, hi);
    place(Stays, at, hi);
    return TRowChange::Reorder(TRealRow(lo), std::move(to));
}

// A row moved, inserted, removed or swapped in a grouped grid may leave a group or join one: the spans are read
// again from the header marks, where Change reached them (null: everywhere). A row put after a closed group joins
// it and shows until the group is opened and closed again.
void TVxStringGridPrivate::RespanOutline(const TRowChange* Change)
{
    if (Settings.GroupColumn == -1)
        return;
    const int footers = q->FixedFooters();
    const int endRow = footers > 0 && q->RowCount() > footers ? RealOf(TShownRow(q->RowCount() - footers)).Value()
                                                               : q->TotalRowCount();
    if (Change)
        NodesInStep().RespanOutline(*Change, endRow);
    else
        NodesInStep().RespanOutline(endRow);
    q->Invalidate();
}

void TVxStringGrid::SetColumnOrder()
{
    d->Order.FColumnOrder->Clear();
    for (int c = 0; c < AllColCount(); ++c)
        d->Order.FColumnOrder->Add(c);
}

void TVxStringGrid::ResetColumnOrder()
{
    UnHideColumnsAll();
    if (d->Order.FColumnOrder->Count() == 0) {
        SetColumnOrder();
        return;
    }
    // Each move takes a column to its smaller initial index, so the passes reach the initial order.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < ColCount() && i < d->Order.FColumnOrder->Count(); ++i)
            if (d->Order.FColumnOrder->Items(i) < i) {
                MoveColumn(i, d->Order.FColumnOrder->Items(i));
                moved = true;
            }
    }
}

int TVxStringGrid::ColumnPosition(int ACol)
{
    int pos = ACol;
    const int n = std::min(d->Order.FColumnOrder->Count(), ColCount() + NumHiddenColumns());
    for (int k = 0; k < n; ++k)
        if (d->Order.FColumnOrder->Items(k) == ACol) {
            pos = k;
            break;
        }
    if (d->Settings.GroupColumn != -1 && ACol >= d->Settings.GroupColumn)
        --pos;
    return pos;
}

int TVxStringGrid::ColumnAtPosition(int ACol)
{
    if (d->Order.FColumnOrder->Count() == 0)
        SetColumnOrder();
    if (ACol < 0 || ACol >= d->Order.FColumnOrder->Count())
        return ACol;
    int v = d->Order.FColumnOrder->Items(ACol);
    if (d->Settings.GroupColumn != -1 && v >= d->Settings.GroupColumn)
        ++v;
    return v;
}

int TVxStringGrid::ColumnByHeader(const QString& AValue)
{
    for (int c = 0; c < TotalColCount(); ++c)
        if (GetCellEx(c, 0) == AValue)
            return c;
    return -1;
}

void TVxStringGrid::AddRotated(int ACol, int ARow, std::int16_t AAngle, const QString& s)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetAngle(AAngle);
    SetCells(ACol, ARow, s);
}

void TVxStringGrid::SetRotated(int ACol, int ARow, std::int16_t AAngle)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetAngle(AAngle);
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
}

void TVxStringGrid::RemoveRotated(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, TCellType::ctRotated); }

bool TVxStringGrid::IsRotated(int ACol, int ARow, int& aAngle)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != TCellType::ctRotated)
        return false;
    aAngle = g->CellAngle();
    return true;
}
