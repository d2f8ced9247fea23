#include "grid/core/VxStringGridPrivate.h"
#include "grid/model/FindMatcher.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridNodes.h"
#include "grid/model/GridStore.h"
#include "grid/model/GridText.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/HiddenRows.h"
#include "grid/core/FloatingFooter.h"
#include "grid/paint/ControlLook.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include "grid/foundation/MiniHtml.h"
#include <QLocale>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace {
using fn = TFindParameters;

constexpr int kIgnoredColumn = std::numeric_limits<int>::min();   // in a search's column table: not searched

// The cells a search visits: columns Left..Right, rows Top..Bottom.
struct TFindRange {
    int Left, Top, Right, Bottom;
};
} // namespace

// Cells are visited in display columns unless hidden columns are searched too, then in real columns; rows
// likewise. The traversal never wraps around, so going on from a match never comes back to the cells before it.
void TVxStringGrid::FindCell(TPoint StartCell, const QString& s, TPoint& Result, TFindParams FindParams)
{
    // Hidden rows are searched where they stand among the others, real rows in order, so that a search costs the
    // distance to its match; the display-text hooks are told the real row, as when every row shows.
    Result = Point(-1, -1);
    d->Find.FFindParams = FindParams;
    d->Settings.FindBusy = true;
    struct TIdle {
        bool& Busy;
        ~TIdle() { Busy = false; }
    } idle{d->Settings.FindBusy};
    d->Find.FHiddenCursor = {};
    d->Find.FFindMatcher->Start(s, FindParams.Contains(fn::fnMatchCase));
    d->Find.FSearchCache = d->Find.FFindMatcher->Search();
    d->Find.FFindCondition =
        FindParams.Contains(fn::fnMatchRegular)
            ? std::make_unique<TFilterCondition>(d->Find.FSearchCache, FindParams.Contains(fn::fnMatchCase))
            : nullptr;
    const int hiddenRows = AllRowCount() - RowCount();
    if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() + hiddenRows == FixedRows() || RowCount() == 0)
        return;
    TFindRange rg = FindParams.Contains(fn::fnIncludeFixed)
                        ? TFindRange{0, 0, ColCount() - 1, RowCount() - 1}
                        : TFindRange{FixedCols(), FixedRows(), ColCount() - FixedRightCols() - 1,
                                     RowCount() - FixedFooters() - 1};
    if (FindParams.Contains(fn::fnSelectedCells)) {
        const TGridRect sel = Selection();
        rg = {sel.Left, sel.Top, sel.Right, sel.Bottom};
    }
    if (FindParams.Contains(fn::fnIncludeHiddenColumns))
        rg.Right += NumHiddenColumns();
    if (FindParams.Contains(fn::fnIncludeHiddenRows))
        rg.Bottom += hiddenRows;

    // A restricted axis holds one row or column; a step off it goes on with the next line.
    if (FindParams.Contains(fn::fnFindInCurrentRow))
        rg.Top = rg.Bottom = Row();
    if (FindParams.Contains(fn::fnFindInPresetRow))
        rg.Top = rg.Bottom = d->Find.FFindRow;
    if (FindParams.Contains(fn::fnFindInCurrentCol))
        rg.Left = rg.Right = Col();
    if (FindParams.Contains(fn::fnFindInPresetCol))
        rg.Left = rg.Right = d->Find.FFindCol;

    const bool back = FindParams.Contains(fn::fnBackward);
    const bool byRow = FindParams.Contains(fn::fnDirectionLeftRight);
    const int step = back ? -1 : 1;
    int x, y;
    if (StartCell.X == -1 && StartCell.Y == -1) {
        x = back ? rg.Right : rg.Left;
        y = back ? rg.Bottom : rg.Top;
    } else {
        x = StartCell.X;
        y = StartCell.Y;
        // One step along the inner axis while it lasts, else along the outer one, else the range's first cell.
        int& inner = byRow ? x : y;
        int& outer = byRow ? y : x;
        const int innerEnd = byRow ? (back ? rg.Left : rg.Right) : (back ? rg.Top : rg.Bottom);
        const int outerEnd = byRow ? (back ? rg.Top : rg.Bottom) : (back ? rg.Left : rg.Right);
        if (back ? inner >= innerEnd : inner <= innerEnd)
            inner += step;
        else if (back ? outer >= outerEnd : outer <= outerEnd)
            outer += step;
        else {
            x = back ? rg.Right : rg.Left;
            y = back ? rg.Bottom : rg.Top;
        }
    }

    const int colRestart = back ? rg.Right : rg.Left;
    // Resolved once per search: each visited column's place in the store, or that it is ignored, and whether
    // the cells show what they store.
    const int lo = std::min({rg.Left, rg.Right, x}), hi = std::max({rg.Left, rg.Right, x});
    std::vector<int> storeCols;
    storeCols.reserve(std::size_t(hi - lo + 1));
    for (int c = lo; c <= hi; ++c) {
        // The ignored columns are real ones.
        const int real = FindParams.Contains(fn::fnIncludeHiddenColumns) ? c : RealOf(TShownCol(c)).Value();
        storeCols.push_back(d->IsIgnored(TRealCol(real)) ? kIgnoredColumn : real);
    }
    const bool asStored = !FHasCellProps && !HasDisplayHooks();
    auto inRange = [back](int v, int first, int last) { return back ? v >= first : v <= last; };
    // Real rows are read while hidden rows are searched: a display-text hook that inserts or removes rows meanwhile
    // moves the row read, the next one and the range's ends along, and the search reads on where it stood.
    std::vector<int> track;
    const bool tracked = !asStored && FindParams.Contains(fn::fnIncludeHiddenRows);
    if (tracked)
        d->Order.FRowTracks.push_back(&track);
    struct TUntrack {
        std::vector<std::vector<int>*>* Tracks;
        ~TUntrack()
        {
            if (Tracks)
                Tracks->pop_back();
        }
    } untrack{tracked ? &d->Order.FRowTracks : nullptr};
    auto visit = [&](int c, int& r) {
        ExportNotification(TGridExportState::esExportNewRow, r);
        const int storeCol = storeCols[std::size_t(c - lo)];
        if (tracked)
            track = {r, r + step, rg.Top, rg.Bottom + 1};
        // A password is found by no search: a match would tell what it holds.
        const bool match = storeCol != kIgnoredColumn && !HidesCellText(storeCol, r) && MatchFindCell(storeCol, r, asStored);
        const auto moved = [&] {
            return track.size() != 4 || track[0] != r || track[1] != r + step || track[2] != rg.Top ||
                   track[3] != rg.Bottom + 1;
        };
        if (tracked && moved()) {
            r = track[0] >= 0 ? track[0] : track[1] >= 0 ? track[1] - step : r;
            rg.Top = track[2] >= 0 ? track[2] : rg.Top;
            rg.Bottom = track[3] - 1;
            d->Find.FHiddenCursor = {};
        }
        if (!match)
            return false;
        Result = d->Find.FSearchCell = Point(c, r);
        return true;
    };
    bool found = false;
    if (byRow) {
        for (int r = y; !found && inRange(r, rg.Top, rg.Bottom); r += step) {
            for (int c = x; !found && inRange(c, rg.Left, rg.Right); c += step)
                found = visit(c, r);
            x = colRestart;
        }
    } else {
        for (int c = x; !found && inRange(c, rg.Left, rg.Right); c += step) {
            for (int r = y; !found && inRange(r, rg.Top, rg.Bottom); r += step)
                found = visit(c, r);
            y = back ? rg.Bottom : rg.Top;
        }
    }
    if (found && FindParams.Contains(fn::fnAutoGoto))
        d->GotoFoundCell(Result, FindParams);
}

// The shown row of real row ARow, -1 while it is hidden. A walk down or up the rows, or along one, reads on from
// the row it asked last.
int TVxStringGridPrivate::ShownRowOfReal(int ARow)
{
    const THiddenIndexMap& map = Cells.FHiddenRows->Map();
    TGridFindState::THiddenCursor& at = Find.FHiddenCursor;
    at.Before = map.HiddenBefore(ARow, at.Before);
    at.Row = ARow;
    return at.Before < map.HiddenCount() && map.HiddenAt(at.Before) == ARow ? -1 : ARow - at.Before;
}

// Column c of hidden row ARow, read where it is parked: the search asked for that row last.
const QString& TVxStringGridPrivate::ParkedAtCursor(int c, int ARow)
{
    static const QString none;
    if (Find.FHiddenCursor.Row != ARow)
        ShownRowOfReal(ARow);
    const std::vector<TGridCells>& parked = static_cast<const THiddenRows&>(*Cells.FHiddenRows).Cells();
    const auto place = std::size_t(Find.FHiddenCursor.Before);
    return c >= 0 && place < parked.size() && std::size_t(c) < parked[place].size() ? parked[place][std::size_t(c)].Text
                                                                                   : none;
}

// Merged cells read their base cell, of a shown row; a hidden row's cell is read as it is parked. For the hooks'
// call the grid reads and writes rows as the grid with every row shown does: row r, by display or real index, is
// real row r, found where it stands through a view of the store (no row moves), and the hooks run on all of them.
QString TVxStringGridPrivate::ShownAsAllRows(int c, int ARow, int Shown)
{
    TPoint base{c, Shown};
    if (Shown >= 0)
        base = q->BaseCell(c, Shown);
    QString text = Shown >= 0 ? q->GetGridCell(base.X, base.Y) : ParkedAtCursor(c, ARow);
    if (Shown >= 0 && base.Y >= q->FNormalRowCount)
        return text;
    const int real = Shown >= 0 && base.Y != Shown ? RealOf(TShownRow(base.Y)).Value() : ARow;
    // The rows are read in place again however the hooks return, a throw included.
    struct TAsAllRows {
        TVxStringGridPrivate& D;
        TAllRowsView View;
        int Normal, AllNormal, Rows;
        explicit TAsAllRows(TVxStringGridPrivate& D_)
            : D(D_), View(*D_.Cells.FHiddenRows, D_.Find.FHiddenCursor.Before), Normal(D_.q->FNormalRowCount),
              AllNormal(Normal + D_.q->NumHiddenRows()), Rows(D_.q->RowCount())
        {
            D.q->FNormalRowCount = AllNormal;
            D.q->CellStore().SetView(&View);
            D.Find.FAllRows = true;
        }
        ~TAsAllRows()
        {
            D.Find.FAllRows = false;
            D.q->CellStore().SetView(nullptr);
            // A hook that changed the row count set the normal rows to it; a value alone cannot tell.
            if (D.q->RowCount() == Rows)
                D.q->FNormalRowCount = Normal;
            if (View.Written())   // repainted by real row meanwhile
                D.q->InvalidateGrid();
        }
    } asAllRows(*this);
    q->ApplyDisplayHooks(base.X, real, text);
    return text;
}

// A match under a contracted node is shown by opening the node; one hidden otherwise (by the program, a filter)
// stands on no shown row, and the cursor stays rather than land on another record. A hidden column likewise.
TPoint TVxStringGridPrivate::ShowFoundCell(TPoint Found, TFindParams FindParams)
{
    TPoint shown = Found;
    if (FindParams.Contains(fn::fnIncludeHiddenRows)) {
        if (const int node = q->Nodes().ContractedNodeOver(Found.Y); node >= 0)
            q->ExpandNode(node);
        shown.Y = q->IsHiddenRow(Found.Y) ? -1 : ShownOf(TRealRow(Found.Y)).Value();
    }
    if (FindParams.Contains(fn::fnIncludeHiddenColumns))
        shown.X = q->IsHiddenColumn(Found.X) ? -1 : ShownOf(TRealCol(Found.X)).Value();
    return shown;
}

void TVxStringGridPrivate::GotoFoundCell(TPoint Found, TFindParams FindParams)
{
    const TPoint shown = ShowFoundCell(Found, FindParams);
    if (shown.Y < 0)
        return;
    if (q->MouseActions().DisjunctRowSelect()) {
        q->ClearRowSelect();
        q->SetRowSelect(shown.Y, true);
        q->SetRow(shown.Y);
    } else {
        q->SetRow(shown.Y);
        if (shown.X >= 0)
            q->SetCol(shown.X);
    }
}

// Plain searches compare the cell as read; the other kinds work on its text as compared.
bool TVxStringGrid::MatchFindCell(int StoreCol, int ARow, bool AsStored)
{
    const int c = StoreCol;
    // The text is read in place: a copy per cell costs more than most matches.
    QString parked;
    const bool all = d->Find.FFindParams.Contains(fn::fnIncludeHiddenRows);
    const int shown = all && c >= 0 && ARow >= 0 ? d->ShownRowOfReal(ARow) : -1;
    const QString& text = !all && AsStored  ? TStringGrid::Cells(c, ARow)
                          : !all            ? CellsView(c, ARow)
                          : !AsStored       ? (parked = d->ShownAsAllRows(c, ARow, shown))
                          : shown >= 0      ? TStringGrid::Cells(c, shown)
                                            : d->ParkedAtCursor(c, ARow);
    const bool html = d->Find.FFindParams.Contains(fn::fnIgnoreHTMLTags);
    const bool regular = d->Find.FFindParams.Contains(fn::fnMatchRegular);
    const bool empty = d->Find.FSearchCache.size() == 2 && d->Find.FSearchCache == QLatin1String("\"\"");
    const auto plain = [this](qsizetype at, const auto& equal) {
        const bool found = d->Find.FFindParams.Contains(fn::fnMatchStart) ? at == 0 : at >= 0;
        return found && (!d->Find.FFindParams.Contains(fn::fnMatchFull) || equal());
    };
    if (!html && !regular && !empty)
        return plain(d->Find.FFindMatcher->IndexIn(text), [&] { return d->Find.FFindMatcher->Equals(text); });
    QString folded = d->Find.FFindMatcher->Fold(text);
    if (html)
        folded = MiniHtmlToPlainText(folded);
    if (empty)
        return folded.isEmpty();
    if (regular) {
        try {
            return d->Find.FFindCondition->Match(folded);
        } catch (const std::exception&) {
            return false;   // an expression the matcher cannot use does not match
        }
    }
    return plain(d->Find.FFindMatcher->IndexInFolded(folded), [&] { return folded == d->Find.FSearchCache; });
}

// One search at a time: a search asked for while one runs (from a display-text hook, a notification or a move to
// the match) finds nothing and changes nothing, so that the running one goes on from its own state and no hook
// starts the search that calls it again.
TPoint TVxStringGrid::FindWide(TPoint StartCell, const QString& s, TFindParams FindParams)
{
    if (d->Find.FSearchRuns)
        return Point(-1, -1);
    struct TRun {
        bool& Runs;
        ~TRun() { Runs = false; }
    } run{d->Find.FSearchRuns = true};
    ExportNotification(TGridExportState::esExportStart, -1);
    TPoint result;
    FindCell(StartCell, s, result, FindParams);
    ExportNotification(result.X == -1 ? TGridExportState::esExportDone : TGridExportState::esExportFail, -1);
    return result;
}

TPoint TVxStringGrid::Find(TPoint StartCell, const QString& s, TFindParams FindParams)
{
    if (d->Find.FSearchRuns)
        return Point(-1, -1);
    const TPoint result = FindWide(StartCell, s, FindParams);
    const int a = FloatingFooter().Visible() ? 2 : 0;
    if (FindParams.Contains(fn::fnAutoGoto) && TopRow() + VisibleRowCount() - 2 - a < Row() &&
        VisibleRowCount() + FixedRows() + a < RowCount())
        SetTopRow(TopRow() + 1 + a);
    return result;
}

TPoint TVxStringGrid::FindFirst(const QString& s, TFindParams FindParams)
{
    return d->FindAndKeep(Point(-1, -1), s, FindParams);
}

TPoint TVxStringGrid::FindNext()
{
    return d->FindAndKeep(d->Find.FSearchCell, d->Find.FSearchCache, d->Find.FFindParams);
}

// The match is kept for the next search to go on from; a refused search keeps nothing.
TPoint TVxStringGridPrivate::FindAndKeep(TPoint StartCell, const QString& s, TFindParams FindParams)
{
    if (Find.FSearchRuns)
        return Point(-1, -1);
    Find.FSearchCell = q->Find(StartCell, s, FindParams);
    return Find.FSearchCell;
}

// Replaces with the letter case the search used: with fnMatchCase only exact occurrences change.
int TVxStringGrid::Replace(const QString& OrigStr, const QString& NewStr, TFindParams FindParams)
{
    if (d->Find.FSearchRuns)
        return 0;
    const Qt::CaseSensitivity cs = FindParams.Contains(fn::fnMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = 0;
    // The text written back is read through the display-text hook: a hidden row is read in its place, as Find does.
    if (FindParams.Contains(fn::fnIncludeHiddenRows) && NumHiddenRows() > 0) {
        d->WithHiddenRowsShown([&] { count = Replace(OrigStr, NewStr, FindParams); });
        return count;
    }
    TPoint at = Point(-1, -1);
    for (;;) {
        at = Find(at, OrigStr, FindParams);
        if (at.X == -1)
            break;
        const int c = FindParams.Contains(fn::fnIncludeHiddenColumns) ? at.X : RealOf(TShownCol(at.X)).Value();
        const QString text = ReplacedInOnePass(
            FindParams.Contains(fn::fnIncludeHiddenRows) ? AllCells(c, at.Y) : Cells(c, at.Y), OrigStr, NewStr, cs);
        if (FindParams.Contains(fn::fnIncludeHiddenRows))
            SetAllCells(c, at.Y, text);
        else
            SetCells(c, at.Y, text);
        if (ShowModified().Enabled())
            SetRowModified(FindParams.Contains(fn::fnIncludeHiddenRows) ? at.Y : RealOf(TShownRow(at.Y)).Value(), true);
        ++count;
    }
    return count;
}

// The prefix search of typing in a sorted grid, in the column the grid is sorted on.
int TVxStringGrid::Search(const QString& s)
{
    if (RowCount() < 2)
        return -1;
    TRealCol c = RealOf(TShownCol(FixedCols()));
    if (SortSettings().Show() && SortSettings().IndexShow() && SortIndexes().Count() > 0)
        c = d->SortIndexCol(0);
    else if (SortSettings().Show() && !SortSettings().IndexShow())
        c = SortSettings().Column() < 0 ? TRealCol() : RealOf(TShownCol(SortSettings().Column()));
    if (!c.Valid())
        return -1;
    const QLocale locale;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (locale.toUpper(MiniHtmlToPlainText(Cells(c.Value(), r)).left(s.size())) == s)
            return r;
    return -1;
}
