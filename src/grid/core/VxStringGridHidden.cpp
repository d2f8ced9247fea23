#include "grid/model/HiddenIndexMap.h"
#include "grid/model/GridNodes.h"
#include "grid/model/HiddenRows.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/model/IntList.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/CellProperties.h"
#include "grid/model/GridText.h"
#include "grid/core/VxGridError.h"
#include <algorithm>
#include <numeric>
#include <set>
#include <span>

// ---- columns: real indexes below MaxHiddenColumns take part

bool TVxStringGrid::IsHiddenColumn(int ACol) const
{
    return ACol >= 0 && ACol < MaxHiddenColumns && d->Shared.FHiddenColumns->IsHidden(ACol);
}

int TVxStringGrid::NumHiddenColumns() const
{
    return d->Shared.FHiddenColumns->HiddenCount();
}

int TVxStringGrid::RealColIndex(int ACol) const
{
    if (ACol >= MaxHiddenColumns || NumHiddenColumns() == 0)
        return ACol;
    if (ACol < 0 || ACol >= ColCount())
        return 0;
    return d->Shared.FHiddenColumns->RealOf(ACol);
}

int TVxStringGrid::DisplColIndex(int ACol) const
{
    if (ACol >= MaxHiddenColumns || ACol < 0 || NumHiddenColumns() == 0)
        return ACol;
    return d->Shared.FHiddenColumns->DisplayOf(ACol);
}

void TVxStringGrid::HideColumn(int ACol)
{
    HideColumns(ACol, ACol);
}

void TVxStringGrid::UnHideColumn(int ACol)
{
    UnHideColumns(ACol, ACol);
}

void TVxStringGrid::UnHideColumnsAll()
{
    UnHideColumns(0, ColCount() + NumHiddenColumns());
}

// The sort column follows its data across a hide or show, and is marked nowhere while its column is hidden.
void TVxStringGridPrivate::KeepSortColumnOnData(const std::function<void()>& Change)
{
    const TRealCol sorted = SortedRealCol();
    Change();
    PlaceSortColumn(sorted);
}

// The real columns First..Last that show (that are hidden, Showing) change their visibility: an open edit's
// column after one of them shifts, or goes.
static void EditBeforeShownCols(TVxStringGrid& g, TVxStringGridPrivate& d, int First, int Last, bool Showing)
{
    d.EditBeforeChange([&](TVxStringGridPrivate::TEditCellMove& m) {
        for (int c = First; c <= Last && c <= m.RealCol; ++c)
            if (g.IsHiddenColumn(c) == Showing) {
                m.ShownCol = -1;
                return;
            }
    });
}

void TVxStringGrid::HideColumns(int FromCol, int ToCol)
{
    // Only normal columns hide: the fixed columns on either side stay where they are.
    ToCol = std::min(ToCol, AllColCount() - FixedRightCols() - 1);
    EditBeforeShownCols(*this, *d, std::max(FromCol, FixedCols()), ToCol, false);
    HideEditor();   // the step ends the edit as it stands
    // The footer's door: a range whose base column hides counts where it shows.
    const std::vector<std::pair<int, int>> ranged = d->FooterRangeCells(std::max(FromCol, FixedCols()), ToCol);
    d->FooterStepBegin();
    for (const auto& [c, r] : ranged)
        d->FooterLeave(c, r);
    d->KeepSortColumnOnData([&] {
        for (int c = std::max(FromCol, FixedCols()); c <= ToCol; ++c) {
            if (c >= MaxHiddenColumns || IsHiddenColumn(c) || ColCount() < 2)
                continue;
            const int displ = ShownOf(TRealCol(c)).Value();
            d->Shared.FAllColWidths[std::size_t(c)] = ColWidths(displ);
            d->Shared.FHiddenColumns->Hide(c, c);
            d->ApplyColumnWidthsAfterHide(displ, true);
        }
    });
    for (const auto& [c, r] : ranged)
        d->FooterEnter(c, r);
    d->FooterStepEnd();
    Invalidate();
    CellControlsUpdate(false);
}

void TVxStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    EditBeforeShownCols(*this, *d, std::max(FromCol, 0), std::min(ToCol, MaxHiddenColumns - 1), true);
    HideEditor();   // the step ends the edit as it stands
    const std::vector<std::pair<int, int>> ranged =
        d->FooterRangeCells(std::max(FromCol, 0), std::min(ToCol, MaxHiddenColumns - 1));
    d->FooterStepBegin();
    for (const auto& [c, r] : ranged)
        d->FooterLeave(c, r);
    d->KeepSortColumnOnData([&] {
        for (int c = std::max(FromCol, 0); c <= ToCol && c < MaxHiddenColumns; ++c) {
            if (!IsHiddenColumn(c))
                continue;
            d->Shared.FHiddenColumns->Show(c, c);
            d->ApplyColumnWidthsAfterHide(ShownOf(TRealCol(c)).Value(), false);
            SetColWidths(ShownOf(TRealCol(c)).Value(), d->Shared.FAllColWidths[std::size_t(c)]);
        }
    });
    for (const auto& [c, r] : ranged)
        d->FooterEnter(c, r);
    d->FooterStepEnd();
    Invalidate();
    CellControlsUpdate(false);
}

// The toolkit keeps widths by display position: they shift with the columns that follow.
void TVxStringGridPrivate::ApplyColumnWidthsAfterHide(int DisplCol, bool Hiding)
{
    const int count = q->TBaseGrid::ColCount();
    if (Hiding) {
        for (int d = DisplCol; d + 1 < count; ++d)
            q->SetColWidths(d, q->ColWidths(d + 1));
        q->TBaseGrid::SetColCount(count - 1);
        if (q->Col() >= q->ColCount())
            q->SetCol(q->ColCount() - 1);
    } else {
        q->TBaseGrid::SetColCount(count + 1);
        for (int d = count; d > DisplCol; --d)
            q->SetColWidths(d, q->ColWidths(d - 1));
        RestoreUserFixedCounts();
    }
}

// ---- rows: hidden rows leave the grid and are parked with their cells and heights

// The grid's row count can change behind the map's back (SetRowCount): the map follows before it is asked.
void TVxStringGridPrivate::SyncHiddenMaps()
{
    Cells.FHiddenRows->SetTotal(q->TBaseGrid::RowCount() + Cells.FHiddenRows->Count());
}

bool TVxStringGrid::IsHiddenRow(int RowIndex) const
{
    return d->Cells.FHiddenRows->Map().IsHidden(RowIndex);
}

int TVxStringGrid::NumHiddenRows() const
{
    return d->Cells.FHiddenRows->Count();
}

int TVxStringGrid::FilterLevel() const
{
    return d->Cells.FHiddenRows->Map().FilterLevel();
}

int TVxStringGrid::RealRowIndex(int ARow) const
{
    if (d->Cells.FHiddenRows->Count() == 0)
        return ARow;
    return d->Cells.FHiddenRows->Map().RealOf(ARow);
}

int TVxStringGrid::DisplRowIndex(int ARow) const
{
    if (d->Cells.FHiddenRows->Count() == 0)
        return ARow;
    return d->Cells.FHiddenRows->Map().DisplayOf(ARow);
}

// A parked row holds the cells of the columns it had; Grow gives it the column asked for.
TObject** TVxStringGrid::HiddenRowObjectSlot(int ACol, int ARealRow, bool Grow) const
{
    return d->ParkedObjectSlot(ACol, ARealRow, Grow);
}

TObject** TVxStringGridPrivate::ParkedObjectSlot(int ACol, int ARealRow, bool Grow) const
{
    TGridCells* cells = static_cast<THiddenRows&>(*Cells.FHiddenRows).Find(ARealRow);
    if (!cells || ACol < 0 || (ACol >= int(cells->size()) && !(Grow && ACol < q->AllColCount())))
        return nullptr;
    if (ACol >= int(cells->size()))
        cells->resize(std::size_t(ACol) + 1);
    return &(*cells)[std::size_t(ACol)].Object;
}

const TGridCells* TVxStringGridPrivate::ParkedCells(int ARealRow) const
{
    return static_cast<const THiddenRows&>(*Cells.FHiddenRows).Find(ARealRow);
}

void TVxStringGrid::HideRows(int FromRow, int ToRow)
{
    d->SyncHiddenMaps();
    // Only normal rows hide: the fixed rows and the footer rows stay.
    FromRow = std::max(FromRow, FixedRows());
    ToRow = std::min(ToRow, TotalRowCount() - FixedFooters() - 1);
    if (FromRow > ToRow)
        return;
    HideEditor();   // the step ends the edit as it stands
    // Rows of the range still shown stand one after the other from FromRow's display index.
    const int first = ShownOf(TRealRow(FromRow)).Value();
    const int end = ShownOf(TRealRow(std::min(ToRow + 1, TotalRowCount()))).Value();
    if (end <= first)
        return;
    std::vector<int> displays(std::size_t(end - first));
    std::iota(displays.begin(), displays.end(), first);
    d->HideShownRowList(displays);
}

void TVxStringGrid::HideRowsEx(int FromRow, int ToRow)
{
    d->SyncHiddenMaps();
    if (IsHiddenRow(FromRow))
        return;
    HideRows(FromRow, ToRow);
}

void TVxStringGrid::HideRowList(const TIntList& RowList)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(RowList.Count()));
    for (int i = 0; i < RowList.Count(); ++i)
        rows.push_back(RowList.Items(i));
    d->HideFilterRows(rows);
}

// Rows that are no display row, or not past the one before, are skipped; the filter's own list is taken as it is.
void TVxStringGridPrivate::HideFilterRows(const std::vector<int>& Rows)
{
    SyncHiddenMaps();
    const int count = q->RowCount();
    std::vector<int> valid;
    std::span<const int> rows(Rows);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i] >= 0 && Rows[i] < count && (i == 0 || Rows[i] > Rows[i - 1]))
            continue;
        for (int r : Rows)
            if (r >= 0 && r < count && (valid.empty() || r > valid.back()))
                valid.push_back(r);
        rows = valid;
        break;
    }
    // A grid keeps one row: hiding them all would leave an empty row in their place, one more each level.
    if (!rows.empty() && int(rows.size()) >= count)
        rows = rows.subspan(1);
    ParkShownRows(rows, true);
}

// The one road from the store to the parking: the shown rows Displays (strictly ascending) leave with their cells
// and heights, hidden (level 0) or as a new filter level; the rows that stay close up. Heights move only where they
// differ, as the usual grid has one height.
void TVxStringGridPrivate::ParkShownRows(std::span<const int> Displays, bool FilterLevel)
{
    EditBeforeShownRows(Displays, false);
    const int count = q->RowCount();
    std::vector<int> reals;
    std::vector<std::uint16_t> heights;
    heights.reserve(Displays.size());
    for (int r : Displays) {
        heights.push_back(std::uint16_t(std::clamp(q->RowHeights(r), 0, 0x7fff)));
        reals.push_back(RealOf(TShownRow(r)).Value());
    }
    // The footer's door: each row hidden counts otherwise (or not at all) for its columns.
    FooterStepBegin();
    const TFooterCells footerCells = FooterCellsOfRows(reals, true);
    FooterPass(footerCells, true, true);
    if (FilterLevel)
        reals.clear();
    std::vector<TGridCells> cells = q->CellStore().SplitRows(Displays, count, Cells.FHiddenRows->SpareCells());
    if (FilterLevel)
        Cells.FHiddenRows->ParkShownLevel(Displays, std::move(cells), std::move(heights));
    else
        Cells.FHiddenRows->Park(TParkedRows{std::move(reals), std::move(cells), std::move(heights)});
    CloseUpHeights(Displays, count, true);
    // The rows are hidden now: where hidden rows do not count, they count nothing.
    FooterPass(footerCells, false, Order.FFloatingFooter->CalculateHiddenRows());
    FooterStepEnd();
}

void TVxStringGridPrivate::CloseUpShownRows(std::span<const int> Displays)
{
    EditBeforeShownRows(Displays, false);
    const int count = q->RowCount();
    q->CellStore().CloseUpRows(Displays, count);
    CloseUpHeights(Displays, count);
}

// The rows that stay after Displays left the store close up: their heights, the count and the current row. Parked
// rows keep their records: the cursor stays on its record, or on the next shown one when its own left (the one
// before at the end), never on the footer's row, which no key reaches.
void TVxStringGridPrivate::CloseUpHeights(std::span<const int> Displays, int Count, bool Parked)
{
    int kept = Count;
    MoveRowHeights(
        [&](std::vector<int>& h) {
            kept = CloseUpOver(Displays, Count, [&h](int to, int from) { h[std::size_t(to)] = h[std::size_t(from)]; });
        },
        Displays.empty() ? Count : Displays.front());
    const int keepRow = q->Row();
    SetStoreRowCount(std::max(kept, 1));
    if (Parked && keepRow >= q->FixedRows()) {
        const int above = int(std::lower_bound(Displays.begin(), Displays.end(), keepRow) - Displays.begin());
        const int row = std::min(keepRow - above, q->RowCount() - q->FixedFooters() - 1);
        if (row >= q->FixedRows() && row != q->Row())
            q->SetRow(row);
    }
    if (keepRow >= q->RowCount() && q->Row() >= q->RowCount() - 1 && q->RowCount() > q->FixedRows())
        q->SetRow(q->RowCount() - 1);
    q->CellControlsUpdate(false);
}

std::vector<char> TVxStringGridPrivate::RowsShow(const std::vector<int>& Reals) const
{
    std::vector<char> shows(Reals.size(), 1);
    if (Order.FNodes->HasNodes()) {
        const std::vector<char> covered = Order.FNodes->CoveredByContracted(Reals);
        for (std::size_t k = 0; k < Reals.size(); ++k)
            shows[k] = !covered[k];
    }
    const THiddenRowStore& hidden = *Cells.FHiddenRows;
    if (hidden.Count() > 0) {
        const std::vector<std::uint8_t> states = hidden.States(Reals);
        for (std::size_t k = 0; k < Reals.size(); ++k)
            if (states[k] == THiddenRows::kHidden)
                shows[k] = 0;
    }
    return shows;
}

// Rows come back in ascending real order: each lands at its display place among the rows shown. A row whose
// last reason but a contracted node went stays parked, hidden by that node alone; a relayout takes every row.
void TVxStringGridPrivate::RestoreRecords(TParkedRows Rows, bool EveryRow)
{
    if (Rows.Size() == 0)
        return;
    if (const std::vector<char> shows = EveryRow ? std::vector<char>() : RowsShow(Rows.Reals);
        std::find(shows.begin(), shows.end(), 0) != shows.end()) {
        TParkedRows back, kept;
        for (std::size_t k = 0; k < Rows.Size(); ++k)
            (shows[k] ? back : kept)
                .Add(Rows.Reals[k], Rows.Heights[k], std::move(Rows.Cells[k]));
        const std::vector<int> byNode = kept.Reals;
        Cells.FHiddenRows->Park(std::move(kept));
        MarkHiddenByNode(byNode);
        Rows = std::move(back);
        if (Rows.Size() == 0)
            return;
    }
    // The footer's door: each row shown counts otherwise (or again) for its columns. The rows come here taken out
    // of the parking already: what each counted there is read from its parked cells, among the rows the footer
    // counted before they left (the hidden ones too, where they count). The caller's step began before the take.
    FooterStepBegin();
    const TGridOrderState::TFooterStep& step = Order.FFooterStep;
    const bool countHidden = Order.FFloatingFooter->CalculateHiddenRows();
    if (step.On) {
        const QChar dec = DecimalSeparatorChar(), thousand = ThousandSeparatorChar();
        for (const int c : FooterColumns()) {
            TGridOrderState::TFooterStep::TColumn* col = FooterStepColumn(c);
            if (!col)
                continue;
            col->Changed = true;
            TFooterColumn* run = FooterRunOf(c, *col);
            if (!run || !countHidden)
                continue;   // hidden rows the footer did not count
            for (std::size_t k = 0; k < Rows.Size(); ++k) {
                const TGridCells& cells = Rows.Cells[k];
                const TGridCell* cell = std::size_t(c) < cells.size() ? &cells[std::size_t(c)] : nullptr;
                const auto* props = cell ? dynamic_cast<const TCellProperties*>(cell->Object) : nullptr;
                TFooterCount old;
                old.Present = true;
                const QString text = cell ? cell->Text : QString();
                if (TFooterColumn::ReadsTexts(col->Kind)) {
                    old.Text = text;
                } else if (col->Kind != TColumnCalcType::acCOUNT) {
                    old.Value = CellNumber(text, dec, thousand);
                    old.Counted = !props || props->IsBaseCell();
                }
                run->Changed(old, TFooterCount());
            }
        }
    }
    struct TStepEnd {
        TVxStringGridPrivate& D;
        const std::vector<int> Reals;
        ~TStepEnd()
        {
            D.FooterRows(Reals, false);
            D.FooterStepEnd();
        }
    } stepEnd{*this, step.On ? Rows.Reals : std::vector<int>()};
    const int oldCount = q->RowCount();
    // With no row left hidden each row shows at its real index: no look-up per row.
    std::vector<int> at;
    if (Cells.FHiddenRows->Count() == 0) {
        at = Rows.Reals;
    } else {
        at.reserve(Rows.Size());
        for (int real : Rows.Reals)
            at.push_back(ShownOf(TRealRow(real)).Value());
    }
    EditBeforeShownRows(at, true);
    const int keepRow = q->Row();
    SetStoreRowCount(oldCount + int(Rows.Size()));
    MoveRowHeights(
        [&](std::vector<int>& h) {
            OpenUpAt(
                at, oldCount,
                [&](int to, int k) {
                    const int height = Rows.Heights[std::size_t(k)];
                    h[std::size_t(to)] = height > 0 ? height : q->DefaultRowHeight();
                },
                [&h](int to, int from) { h[std::size_t(to)] = h[std::size_t(from)]; });
        },
        at.front());
    Cells.FHiddenRows->Recycle(q->CellStore().OpenRows(at, std::move(Rows.Cells), oldCount));
    // The cursor stays on its record as the rows shown again above it push it down.
    if (keepRow >= q->FixedRows() && keepRow < oldCount - q->FixedFooters()) {
        int row = keepRow;
        for (const int a : at)
            row += a <= row ? 1 : 0;
        if (row != q->Row())
            q->SetRow(row);
    }
    q->Invalidate();
    q->CellControlsUpdate(false);
}

// A range over rows shown again counts otherwise in its other rows as well (its base back among the rows counts
// where the first shown cell counted for it), and those rows read the range rightly only while its rows are parked:
// their cells leave the footer before the take and come back once the rows show.
void TVxStringGridPrivate::ShowParkedRows(const std::function<bool(int Real, int Level)>& Taken,
                                          const std::function<TParkedRows()>& Take, bool EveryRow)
{
    const TFooterStepScope scope(*this);
    const TFooterCells beside = FooterRangesBeside(Taken);
    FooterPass(beside, true, false);
    RestoreRecords(Take(), EveryRow);
    FooterPass(beside, false, false);
}

// Every cell of a range over the parked rows Taken picks, outside those rows, while the footer counts.
TVxStringGridPrivate::TFooterCells TVxStringGridPrivate::FooterRangesBeside(
    const std::function<bool(int Real, int Level)>& Taken)
{
    TFooterCells beside;
    if (!Order.FFooterStep.On || !q->MayHoldRanges())
        return beside;
    const std::vector<int> cols = FooterColumns();
    std::vector<int> taken;
    std::set<std::pair<int, int>> bases;
    Cells.FHiddenRows->ForEach([&](int real, int level, bool) {
        if (!Taken(real, level))
            return;
        taken.push_back(real);
        const TGridCells* cells = ParkedCells(real);
        TVxStringGrid::TMergeRange m;
        for (const int c : cols) {
            const TGridCell* cell = cells && std::size_t(c) < cells->size() ? &(*cells)[std::size_t(c)] : nullptr;
            const auto* props = cell ? dynamic_cast<const TCellProperties*>(cell->Object) : nullptr;
            if (!props || (props->CellSpanX() <= 0 && props->CellSpanY() <= 0 && props->IsBaseCell()) ||
                !q->RealRowMergeRange(c, real, m) || (m.SpanX == 0 && m.SpanY == 0) ||
                !bases.emplace(m.Col, m.Row).second)
                continue;
            for (int row = m.Row; row <= m.Row + m.SpanY; ++row)
                for (int col = m.Col; col <= m.Col + m.SpanX; ++col)
                    beside.Ranged.emplace(col, row);
        }
    });
    std::erase_if(beside.Ranged,
                  [&](const auto& cell) { return std::binary_search(taken.begin(), taken.end(), cell.second); });
    return beside;
}

void TVxStringGrid::UnHideRows(int FromRow, int ToRow)
{
    d->SyncHiddenMaps();
    HideEditor();   // the step ends the edit as it stands
    d->ShowParkedRows([FromRow, ToRow](int real, int) { return real >= FromRow && real <= ToRow; },
                      [&] { return d->Cells.FHiddenRows->Take(FromRow, ToRow); });
}

void TVxStringGrid::UnHideRowsAll()
{
    d->SyncHiddenMaps();
    std::fill(d->Find.FFilterLevels.begin(), d->Find.FFilterLevels.end(), 0);
    d->ShowParkedRows([](int, int) { return true; }, [&] { return d->Cells.FHiddenRows->TakeAll(); });
}

void TVxStringGrid::UnHideRowList()
{
    d->LiftHiddenLevel(FilterLevel());
}

// The levels above a lifted one come down by one: the filter's record of its own follows.
void TVxStringGridPrivate::LiftHiddenLevel(int Level)
{
    SyncHiddenMaps();
    if (Level < 1 || Level > q->FilterLevel())
        return;
    if (q->Row() >= q->RowCount())
        q->FocusCell(q->FixedCols(), q->FixedRows());
    for (int& own : Find.FFilterLevels)
        own = own == Level ? 0 : own - (own > Level ? 1 : 0);
    ShowParkedRows([Level](int, int level) { return level == Level; },
                   [&] { return Cells.FHiddenRows->TakeLevel(Level); });
}

void TVxStringGridPrivate::RelayoutWithHiddenRows(const std::function<std::vector<int>()>& Work)
{
    SyncHiddenMaps();
    if (Cells.FHiddenRows->Count() == 0) {
        Work();
        return;
    }
    const int levels = q->FilterLevel();
    std::vector<std::pair<int, int>> hidden;   // old real row, level
    std::vector<int> byNode;                    // old real rows a contracted node hid
    Cells.FHiddenRows->ForEach([&](int real, int level, bool node) {
        hidden.emplace_back(real, level);
        if (node)
            byNode.push_back(real);
    });
    ShowParkedRows([](int, int) { return true; }, [&] { return Cells.FHiddenRows->TakeAll(); }, true);
    const std::vector<int> to = Work();

    std::vector<std::vector<int>> byLevel(std::size_t(levels) + 1);
    for (const auto& [real, level] : hidden)
        if (real < int(to.size()) && to[std::size_t(real)] >= 0)
            byLevel[std::size_t(std::clamp(level, 0, levels))].push_back(to[std::size_t(real)]);
    for (std::vector<int>& rows : byLevel)
        std::sort(rows.begin(), rows.end());
    HideRealRows(byLevel[0]);
    std::vector<int> movedByNode;
    for (int real : byNode)
        if (real < int(to.size()) && to[std::size_t(real)] >= 0)
            movedByNode.push_back(to[std::size_t(real)]);
    MarkHiddenByNode(movedByNode);
    // Every level comes back, an empty one too, so that the filter lifts as many levels as it laid.
    for (int level = 1; level <= levels; ++level) {
        TIntList list(0, 0);
        for (int real : byLevel[std::size_t(level)])
            list.Add(ShownOf(TRealRow(real)).Value());
        q->HideRowList(list);
    }
}

// Real rows shown, ascending, hidden at level 0 in one pass; the fixed and footer rows stay.
void TVxStringGridPrivate::HideRealRows(const std::vector<int>& Reals)
{
    SyncHiddenMaps();
    const int first = q->FixedRows(), last = q->TotalRowCount() - q->FixedFooters() - 1;
    std::vector<int> displays;
    displays.reserve(Reals.size());
    for (int real : Reals)
        if (real >= first && real <= last && !q->IsHiddenRow(real))
            displays.push_back(ShownOf(TRealRow(real)).Value());
    HideShownRowList(displays);
}

std::vector<int> TVxStringGridPrivate::WithHiddenRowsShown(const std::function<void()>& Work)
{
    std::vector<int> to;
    RelayoutWithHiddenRows([this, &Work, &to] {
        to.resize(std::size_t(q->TotalRowCount()));
        std::iota(to.begin(), to.end(), 0);
        Order.FRowTracks.push_back(&to);
        struct Untrack {
            std::vector<std::vector<int>*>& Tracks;
            ~Untrack() { Tracks.pop_back(); }
        } untrack{Order.FRowTracks};
        Work();
        return to;
    });
    return to;
}

bool TVxStringGrid::IsIgnoredColumn(int ACol) const { return IgnoreColumns().HasValue(ACol); }

void TVxStringGrid::SetRowEx(int Value)
{
    if (Col() < 0 || Col() >= ColCount())
        MoveToCell(FixedCols(), Value);
    const int before = Row();
    SetRow(Value);
    if (Row() != before && OnRowUpdate)
        OnRowUpdate(this, before, Row());
    if (d->Shared.FMouseActions->DisjunctRowSelect())
        SelectionToRowSelect(false);
}

void TVxStringGrid::SetTopRowEx(int Value)
{
    if (Value >= FixedRows() && Value <= RowCount() - 1)
        SetTopRow(Value);
}
