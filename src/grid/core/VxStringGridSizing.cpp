/*
 * Keeps column widths, row heights and the grid's own height in step when any of them changes. A
 * finished drag enters through ColumnSized or RowSized, which record the index and the starting
 * size before the change handlers scale the other columns or rows, raise events and refresh what
 * depends on the layout. Count changes and resizes also lead to the stretch column, which takes up
 * the width left over. Because setting a size can bring control back into the same handlers, flags
 * in d->Sizing and d->Mouse mark work in progress.
 */
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include <QResizeEvent>
#include <QStyle>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

void TVxStringGrid::StretchRightColumn()
{
    ApplyColumnStretch(ColCount() - 1);
}

void TVxStringGrid::ApplyColumnStretch(int ACol)
{
    if (d->Shared.FLoading || d->Shared.FDestroying)
        return;
    // -1 stands for the last column. In a grid without columns it stays -1, passes the range check
    // and leaves at the next test.
    if (ACol == -1)
        ACol = ColCount() - 1;
    if (ACol >= ColCount())
        throw std::runtime_error("Stretch column index out of range");
    if (ColCount() == 0 || !d->Shared.FColumnSize->Stretch() || d->Sizing.FIsColChanging || ACol < 0)
        return;
    // Both flags stop recursion: a width set below that comes back through ColWidthsChanged finds
    // FColchgFlg false and skips the stretch, and a direct call returns on FIsColChanging.
    d->Sizing.FIsColChanging = true;
    d->Sizing.FColchgFlg = false;
    if (ColCount() == 1) {
        SetColWidths(0, ClientWidth());
    } else {
        // Summed in 64 bits: widths set by the application can add up past the integer range.
        std::int64_t others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != ACol)
                others += ColWidths(c);
        // With a client width of 500 and 380 taken by the others, the column gets 119, one pixel
        // short of full. When the others already fill the width, it falls back to the default
        // width, but only while the grid is not scrolled sideways.
        if (others < ClientWidth())
            SetColWidths(ACol, int(ClientWidth() - others - 1));
        else if (LeftCol() == FixedCols())
            SetColWidths(ACol, DefaultColWidth());
    }
    d->Sizing.FColchgFlg = true;
    d->Sizing.FIsColChanging = false;
}

// A stretch column that a count change left outside the grid waits until it is back, rather than failing a
// width change or a resize that did not name it.
void TVxStringGridPrivate::StretchOnChange()
{
    // A stretch column of -1 passes this test too, and ApplyColumnStretch turns it into the last
    // column.
    if (Shared.FColumnSize && Shared.FColumnSize->Stretch() && Shared.FColumnSize->StretchColumn() < q->ColCount())
        q->ApplyColumnStretch(Shared.FColumnSize->StretchColumn());
}

namespace {
// Every scrollable index but one scaled by the factor, rounded to the nearest (halves to even).
void ScaleOthers(int First, int Count, int Except, double Factor, const std::function<int(int)>& Size,
                 const std::function<void(int, int)>& SetSize)
{
    for (int i = First; i < Count; ++i)
        if (i != Except)
            SetSize(i, int(std::nearbyint(Size(i) * Factor)));
}
} // namespace

// The start width must be the one from before the drag, since ColWidthsChanged divides the present
// width by it. FColSized tells that handler a drag ended, as opposed to a width set by code.
void TVxStringGrid::ColumnSized(int ACol, int StartWidth)
{
    d->Sizing.FColclicked = ACol;
    d->Sizing.FColclickedsize = StartWidth;
    d->Sizing.FColSized = true;
    ColWidthsChanged();
}

void TVxStringGrid::RowSized(int ARow, int StartHeight)
{
    d->Sizing.FRowclicked = ARow;
    d->Sizing.FRowclickedsize = StartHeight;
    d->Sizing.FRowsized = true;
    RowHeightsChanged();
}

void TVxStringGrid::ColWidthsChanged()
{
    if (d->Sizing.FColchgFlg)
        d->StretchOnChange();
    TBaseGrid::ColWidthsChanged();
    d->Sizing.FColSizeFlg = true;
    // A column dragged from 80 to 120 gives the factor 1.5, so another of 50 becomes 75. A start
    // width of 0 would divide by zero and is left out. FColSized is down during the scaling, so a
    // nested call neither scales again nor resets FColclicked while it is still needed.
    if (d->Sizing.FColSized && d->Shared.FMouseActions->AllColumnSize() && d->Sizing.FColclickedsize > 0) {
        d->Sizing.FColSized = false;
        ScaleOthers(
            FixedCols(), ColCount(), d->Sizing.FColclicked,
            double(ColWidths(d->Sizing.FColclicked)) / d->Sizing.FColclickedsize,
            [this](int c) { return ColWidths(c); }, [this](int c, int w) { SetColWidths(c, w); });
        d->Sizing.FColSized = true;
    }
    if (d->Sizing.FColSized && OnEndColumnSize)
        OnEndColumnSize(this, d->Sizing.FColclicked);
    if (d->Sizing.FColSized) {
        int w = ColWidths(d->Sizing.FColclicked);
        // The handler gets the real column, while OnEndColumnSize above gets the display index. It
        // may change w; the new width is then set with FColSized down, so that it does not count
        // as another drag.
        UpdateColumnSize(RealOf(TShownCol(d->Sizing.FColclicked)).Value(), w);
        if (w != ColWidths(d->Sizing.FColclicked)) {
            d->Sizing.FColSized = false;
            SetColWidths(d->Sizing.FColclicked, w);
        }
    }
    if (d->Sizing.FColSized) {
        d->Sizing.FColclicked = -1;
        d->Sizing.FRowclicked = -1;
    }
    d->Sizing.FColSized = false;
    if (HasCheckBox(d->CurrentRealCol().Value(), Row()))
        HideEditor();
    UpdateFooter();   // its cells stand under the columns
    if (d->Shared.FColumnSize && d->Shared.FColumnSize->Stretch() && d->Settings.ScrollProportional)
        UpdateVScrollProportional();
    CellControlsUpdate(false);
}

void TVxStringGrid::RowHeightsChanged()
{
    TBaseGrid::RowHeightsChanged();
    // Works as for columns: the flag is down while the other rows are scaled, so nested
    // notifications do not scale or raise OnEndRowSize.
    if (d->Sizing.FRowsized && d->Shared.FMouseActions->AllRowSize() && d->Sizing.FRowclickedsize > 0) {
        d->Sizing.FRowsized = false;
        ScaleOthers(
            FixedRows(), RowCount(), d->Sizing.FRowclicked,
            double(RowHeights(d->Sizing.FRowclicked)) / d->Sizing.FRowclickedsize,
            [this](int r) { return RowHeights(r); }, [this](int r, int h) { SetRowHeights(r, h); });
        d->Sizing.FRowsized = true;
    }
    if (d->Sizing.FRowsized) {
        if (OnEndRowSize)
            OnEndRowSize(this, d->Sizing.FRowclicked);
        d->Sizing.FColclicked = -1;
        d->Sizing.FRowclicked = -1;
    }
    d->Sizing.FRowsized = false;
    if (HasCheckBox(d->CurrentRealCol().Value(), Row()))
        HideEditor();
    CellControlsUpdate(false);
}

void TVxStringGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    // A grid not placed in a window has no width of its own to fill yet.
    if (parentWidget())
        d->StretchOnChange();
    TBaseGrid::SizeChanged(OldColCount, OldRowCount);
    d->RepaintMetroBars();
}

void TVxStringGrid::resizeEvent(QResizeEvent* event)
{
    TBaseGrid::resizeEvent(event);
    // Layouts and window managers resize without SetBounds; their heights are corrected too.
    const int corrected = d->IntegralHeightFor(height());
    // SetBounds raises FIntegralSizing, so the resize event its new height causes skips this
    // branch and does the stretching and placing below. That is why this outer call can return at
    // once.
    if (corrected != height() && !d->Mouse.FIntegralSizing) {
        SetBounds(x(), y(), width(), height());
        return;
    }
    d->StretchOnChange();
    CellControlsUpdate(false);   // controls that came into view are shown at their cells
    d->PlaceMetroBars();
}

int TVxStringGridPrivate::IntegralHeightFor(int AHeight)
{
    // The row height test also protects the remainder below from a division by zero.
    if (!Settings.IntegralHeight || q->LockUpdate() || q->DefaultRowHeight() <= 0)
        return AHeight;
    // Only a horizontal bar that the scroll bars setting lets show takes its height off.
    const TScrollStyle bars = q->ScrollBars();
    const bool horizontal = bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth;
    const int s = horizontal && q->VisibleColCount() + q->FixedCols() < q->ColCount()
                      ? q->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                      : 0;
    const int b = q->frameShape() != QFrame::NoFrame ? 2 : 0;
    // A framed height of 205 with rows of 20 and no bar gives 207 - 203 % 20 = 204. Feeding 204
    // back gives 206 - 202 % 20 = 204, so a corrected height stays as it is.
    return AHeight + b - (AHeight - s - b) % q->DefaultRowHeight();
}

void TVxStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The former value is put back rather than false, so a nested call does not end the outer
    // one's protection.
    const bool was = std::exchange(d->Mouse.FIntegralSizing, true);
    setGeometry(ALeft, ATop, AWidth, d->IntegralHeightFor(AHeight));
    d->Mouse.FIntegralSizing = was;
}

void TVxStringGrid::SetIntegralHeight(bool value)
{
    d->Settings.IntegralHeight = value;
    // Turning the setting on snaps the height at once; turning it off keeps the present height and
    // does not bring back an earlier one.
    SetBounds(x(), y(), width(), height());
}

// The width goes by reference: a handler changes it in place, and without one the caller's value
// stands.
void TVxStringGrid::UpdateColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TVxStringGrid::UpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}
