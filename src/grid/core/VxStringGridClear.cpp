#include "grid/model/HiddenRows.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/ControlList.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/model/GridText.h"
#include <QScopedValueRollback>
#include <algorithm>

void TVxStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    const bool mapped = SaveHiddenCells();
    if (mapped)
        ACol2 = std::min(ACol2, ColCount() - 1);   // shown columns: the hidden ones are past the count
    if (ARow2 < ARow1)
        return;
    // The footer's door: each record's cell cleared hands its column the count it leaves; the footer's own row
    // cleared takes the kept values again.
    const bool footed = !d->Shared.FDestroying;
    const QScopedValueRollback told(FFooterTold, true);
    if (footed)
        d->FooterStepBegin();
    struct TStepEnd {
        TVxStringGridPrivate& D;
        bool On;
        ~TStepEnd()
        {
            if (On)
                D.FooterStepEnd();
        }
    } stepEnd{*d, footed};
    const bool footerRow = FHideLastRow && ARow1 <= RowCount() - 1 && RowCount() - 1 <= ARow2;
    // A range the rectangle reaches is split before its cells go: no covered cell, outside the rectangle or in a
    // hidden row, may go on naming a base whose span is freed.
    bool split = false;
    if (!ClearTextOnly() && MayHoldRanges()) {
        TMergeRange m;
        for (int r = std::max(ARow1, 0); r <= ARow2 && r < RowCount(); ++r)
            for (int i = std::max(ACol1, 0); i <= ACol2; ++i)
                if (RealMergeRange(mapped ? RealOf(TShownCol(i)).Value() : i, r, m)) {
                    SplitRange(m);
                    split = true;
                }
    }
    for (int r = ARow1; r <= ARow2; ++r) {
        const int real =
            footed && d->Order.FFooterStep.On && r >= 0 && r < RowCount() - 1 ? RealOf(TShownRow(r)).Value() : -1;
        for (int i = ACol1; i <= ACol2; ++i) {
            const int c = mapped ? RealOf(TShownCol(i)).Value() : i;
            if (real >= 0)
                d->FooterCellAndRange(c, real, true);   // a range's base shows its text over the range
            if (!ClearTextOnly() && HasCellProperties(c, r)) {
                // No cell owns its control any more: it leaves the screen with the cell's properties.
                if (QWidget* control = CellControls(c, r)) {
                    SetCellControls(c, r, nullptr);
                    control->hide();
                }
                if (d->Cells.FNilObjects) {
                    SetGridCell(c, r, QString());
                    SetGridObject(c, r, nullptr);
                } else {
                    RemoveCellGraphic(c, r);
                    FreeCellObjects(c, r, c, r);
                }
            }
            if (!d->Shared.FDestroying && !GetGridCell(c, r).isEmpty()) {
                SetGridCell(c, r, QString());
                if (c != i)
                    RepaintCell(i, r);
            }
            if (real >= 0)
                d->FooterCellAndRange(c, real, false);
        }
    }
    // Hidden rows and columns may still hold properties, merged ranges among them; so does every cell when only
    // texts are cleared, and a range made later must not bring those back unsplit and uncounted.
    if (!ClearTextOnly() && ACol1 <= 0 && ARow1 <= 0 && ACol2 >= ColCount() - 1 && ARow2 >= RowCount() - 1 &&
        NumHiddenRows() == 0 && NumHiddenColumns() == 0) {
        FHasCellProps = false;
        FRangesMade = false;
        FRangeCols = FRangeRows = 0;
    }
    if (!d->Shared.FDestroying) {
        CellsChanged(TRect{mapped ? RealOf(TShownCol(ACol1)).Value() : ACol1, ARow1,
                           mapped ? RealOf(TShownCol(ACol2)).Value() : ACol2, ARow2});
        if (footerRow)
            d->FooterTouchAll();
    }
    if (split)
        CellControlsUpdate(false);   // a control the range covered stands over its own cell again
}

void TVxStringGrid::ClearRows(int RowIndex, int RCount)
{
    if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
        ClearRect(0, RowIndex, AllColCount() - 1, RowIndex + RCount - 1);
}

void TVxStringGrid::ClearCols(int ColIndex, int CCount)
{
    if (RowCount() > 0 && ColCount() > 0 && CCount > 0)
        ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TVxStringGrid::ClearNormalRows(int RowIndex, int RCount)
{
    if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
        ClearRect(FixedCols(), RowIndex, AllColCount() - FixedRightCols() - 1, RowIndex + RCount - 1);
}

void TVxStringGrid::ClearNormalCols(int ColIndex, int CCount)
{
    if (RowCount() > 0 && ColCount() > 0 && CCount > 0)
        ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FixedFooters() - 1);
}

void TVxStringGrid::ClearNormalCells()
{
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(FixedCols(), FixedRows(), AllColCount() - FixedRightCols() - 1, RowCount() - FixedFooters() - 1);
}

// Flags and the selection hold display columns: each is cleared at its storage column, mapped once (by ClearRect
// itself while SaveHiddenCells is on).
void TVxStringGrid::ClearSelection()
{
    const auto door = [this](int c) { return SaveHiddenCells() ? c : RealOf(TShownCol(c)).Value(); };
    if (MouseActions().DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (d->RowFlagOf(r))
                ClearRows(r, 1);
    } else if (MouseActions().DisjunctColSelect()) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (GetColSelect(c))
                ClearCols(door(c), 1);
    } else {
        const TGridRect s = Selection();
        for (int c = s.Left; c <= s.Right; ++c)
            ClearRect(door(c), s.Top, door(c), s.Bottom);
    }
}

void TVxStringGrid::Clear()
{
    if (RowCount() == 0 || ColCount() == 0)
        return;
    ClearRect(0, 0, AllColCount() - 1, RowCount() - 1);
    IncrSearchText.clear();
    d->DropUnnamedPictures();
    if (NumHiddenColumns() > 0)
        Invalidate();
}

void TVxStringGrid::CellsLoaded()
{
    d->DropUnnamedPictures();
    CalcFooter(-1);
}

// The decodings of the pictures no cell names any more go and give their share of the budget back. Cells name
// a picture by its address in their stored text; one named only through a display hook is decoded again when
// next shown.
void TVxStringGridPrivate::DropUnnamedPictures()
{
    THTMLPictureCache& cache = *Shared.FImageCache;
    if (cache.Count() == 0)
        return;
    QStringList texts;
    const auto collect = [&texts](const TGridCells& cells) {
        for (const TGridCell& cell : cells)
            if (cell.Text.contains(QLatin1String("://")))
                texts << cell.Text;
    };
    q->CellStore().ForEachRow(collect);
    for (const TGridCells& parked : static_cast<const THiddenRows&>(*Cells.FHiddenRows).Cells())
        collect(parked);
    cache.DropUnnamed([&texts](const QString& URL) {
        return std::any_of(texts.begin(), texts.end(), [&URL](const QString& t) { return t.contains(URL); });
    });
}

// A picture in view that the spent budget left empty: the decodings neither drawn by the paint that ended nor
// named by a cell in view make room, least recently drawn first, whatever cells off the screen name them. They
// are decoded again when their cells come back into view. A row or column shown only in part (the last one) gives
// its decodings up for cells shown whole. The columns count as the rows do: a row in view is mostly off the
// screen when it is wider than the view. Cells are stored at their columns' real places, counted here where they
// are shown; a hidden column is off the screen.
bool TVxStringGridPrivate::MakeRoomForPicturesInView()
{
    THTMLPictureCache& cache = *Shared.FImageCache;
    QStringList whole, inPart;
    const int partRow = q->TopRow() + q->VisibleRowCount();
    const int partCol = q->LeftCol() + q->VisibleColCount();
    const auto wholeCol = [&](int C) { return C < q->FixedCols() || (C >= q->LeftCol() && C < partCol); };
    const auto collect = [&](int First, int Last) {
        for (int r = std::max(First, 0); r <= Last && r < q->StoreRowExtent(); ++r)
            for (int real = 0; real < q->StoreColExtent(r); ++real) {
                if (q->IsHiddenColumn(real))
                    continue;
                const int c = q->DisplColIndex(real);
                if (wholeCol(c) || c == partCol)
                    if (const QString& text = q->TStringGrid::Cells(real, r); text.contains(QLatin1String("://")))
                        (r != partRow && wholeCol(c) ? whole : inPart) << text;
            }
    };
    collect(0, q->FixedRows() - 1);
    collect(q->TopRow(), partRow);
    const auto named = [](const QStringList& Texts, const QString& URL) {
        return std::any_of(Texts.begin(), Texts.end(), [&URL](const QString& t) { return t.contains(URL); });
    };
    return cache.MakeRoom(
        [&](const QString& URL) { return cache.Asked(URL) || named(whole, URL) || named(inPart, URL); },
        [&](const QString& URL) { return named(whole, URL); });
}

void TVxStringGrid::ClearAll()
{
    Clear();
    for (TGridCells& parked : static_cast<THiddenRows&>(*d->Cells.FHiddenRows).Cells()) {
        for (TGridCell& cell : parked)
            if (auto* props = dynamic_cast<TCellProperties*>(cell.Object)) {
                // The grid frees cell objects from a storage slot: the parked one passes through the slot past the rows.
                const int r = RowCount();
                SetGridObject(0, r, props);
                RemoveCellGraphic(0, r);
                FreeCellObjects(0, r, 0, r);
                SetGridObject(0, r, nullptr);
            }
        parked.clear();
    }
    // The controls of the parked cells went with their properties.
    TControlList& list = *d->Shared.FControlList;
    for (int i = list.Count() - 1; i >= 0; --i)
        if (IsHiddenRow(list.Control(i)->Y())) {
            if (QWidget* w = list.Control(i)->Control())
                w->hide();
            list.RemoveControl(i);
        }
}

void TVxStringGrid::ClearModifiedRows()
{
    d->Cells.FModifiedRows.clear();
    Invalidate();
}

void TVxStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (ARow2 < ARow1)
        return;
    for (int r = ARow1; r <= ARow2; ++r)
        for (int i = ACol1; i <= ACol2; ++i) {
            const int c = SaveHiddenCells() ? RealOf(TShownCol(i)).Value() : i;
            SetCells(c, r, Cells(c, r).trimmed());
        }
}

void TVxStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c)
            SetColors(c, r, AColor);
}

void TVxStringGrid::MergeColumnCells(int ColIndex, bool MainMerge)
{
    int start = FixedRows();
    int length = 1;
    const int last = RowCount() - FixedFooters() - 1;
    for (int r = FixedRows() + 1; r <= last; ++r) {
        // A range joins rows that stand together: a hidden record between two equal texts ends the run.
        const bool adjacent = RealRowIndex(r) == RealRowIndex(r - 1) + 1;
        if (adjacent && Cells(ColIndex, r) == Cells(ColIndex, r - 1) && (MainMerge || RowSpanIdentical(r, r - 1))) {
            ++length;
            continue;
        }
        if (length > 1)
            MergeCells(ColIndex, start, 1, length);
        start = r;
        length = 1;
    }
    if (length > 1)
        MergeCells(ColIndex, start, 1, length);
}

void TVxStringGrid::MergeRowCells(int RowIndex, bool MainMerge)
{
    int start = FixedCols();
    int length = 1;
    const int last = ColCount() - FixedRightCols() - 1;
    for (int c = FixedCols() + 1; c <= last; ++c) {
        if (Cells(c, RowIndex) == Cells(c - 1, RowIndex) && (MainMerge || ColSpanIdentical(c, c - 1))) {
            ++length;
            continue;
        }
        if (length > 1)
            MergeCells(start, RowIndex, length, 1);
        start = c;
        length = 1;
    }
    if (length > 1)
        MergeCells(start, RowIndex, length, 1);
}

void TVxStringGrid::SplitColumnCells(int ColIndex)
{
    int r = 0;
    while (r < RowCount() - FixedFooters() - 1) {
        if (IsYMergedCell(ColIndex, r)) {
            const int extra = CellSpan(ColIndex, r).Y;
            SplitCells(ColIndex, r);
            r += extra + 1;
        } else {
            ++r;
        }
    }
}

void TVxStringGrid::SplitRowCells(int RowIndex)
{
    int c = 0;
    while (c < ColCount() - FixedRightCols() - 1) {
        if (IsMergedCell(c, RowIndex) && CellSpan(c, RowIndex).X >= 0) {
            const int extra = CellSpan(c, RowIndex).X;
            SplitCells(c, RowIndex);
            c += extra + 1;
        } else {
            ++c;
        }
    }
}

void TVxStringGrid::MergeCells(int c, int r, int spanx, int spany)
{
    // A range over the open edit's cell gives its value to the range's base cell, perhaps another record's.
    d->EditBeforeChange([&](TVxStringGridPrivate::TEditCellMove& m) {
        if (m.RealCol >= c && m.RealCol < c + spanx && m.ShownRow >= r && m.ShownRow < r + spany)
            m.RealCol = m.RealRow = -1;
    });
    TBaseGrid::MergeCells(c, r, spanx, spany);
    CellControlsUpdate(false);
}

void TVxStringGrid::SplitCells(int c, int r)
{
    TBaseGrid::SplitCells(c, r);
    CellControlsUpdate(false);
}

// Every stored range, its hidden rows and columns included: none comes back when they show again.
void TVxStringGrid::SplitAllCells()
{
    if (!MayHoldRanges())
        return;
    TMergeRange m;
    for (int r = 0; r < TotalRowCount(); ++r)
        for (int c = 0; c < AllColCount(); ++c)
            if (RealRowMergeRange(c, r, m)) {
                if (m.SpanX > 0 || m.SpanY > 0)
                    --FMergeCount;   // one split for each range, as SplitCells counts it
                SplitRange(m);
            }
    CellControlsUpdate(false);
}

void TVxStringGrid::AutoNumberCol(int ACol)
{
    if (RowCount() == 0)
        return;
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters() - 1;
    for (int k = 0; first + AutoNumberStart + k <= last; ++k) {
        const int r = AutoNumberDirection == TSortDirection::sdAscending ? first + AutoNumberStart + k
                                                                         : last - AutoNumberStart - k;
        SetCells(ACol, r, QString::number(AutoNumberStart + k + 1 + AutoNumberOffset));
    }
}

void TVxStringGrid::AutoNumberRow(int ARow)
{
    if (ColCount() == 0)
        return;
    const int first = FixedCols();
    const int last = ColCount() - FixedRightCols() - 1;
    for (int k = 0; first + AutoNumberStart + k <= last; ++k) {
        const int c = AutoNumberDirection == TSortDirection::sdAscending ? first + AutoNumberStart + k
                                                                         : last - AutoNumberStart - k;
        SetCells(c, ARow, QString::number(AutoNumberStart + k + 1 + AutoNumberOffset));
    }
}

bool TVxStringGrid::IsCell(const QString& SubStr, int& ACol, int& ARow)
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (GetGridCell(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

bool TVxStringGrid::IsWideCell(int ACol, int ARow)
{
    return GetGridCell(ACol, ARow).startsWith(QStringLiteral("|\\"));
}

double TVxStringGrid::CellToReal(int ACol, int ARow)
{
    const QString text = Cells(ACol, ARow);
    if (text.isEmpty())
        return 0;
    const QString number = ExtractNumberText(text);
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // The position of the first character the conversion could not take, counted from 1.
    int p = int(number.size());
    for (; p > 0; --p) {
        number.left(p).toDouble(&ok);
        if (ok)
            break;
    }
    throw EVxGridError(QStringLiteral("Error at position: %1 in Cell [%2, %3].")
                           .arg(p + 1)
                           .arg(ACol)
                           .arg(ARow)
                           .toStdString());
}
