/*
 * Moves the grid's first shown column and row and keeps the scroll bars in step with them. Thumb
 * messages arrive in WMHScroll and WMVScroll, which update the drag hint, may turn the position
 * into an index through ThumbToIndex, and then hand over to the base grid. The proportional mode
 * runs the other way: it measures columns or rows in pixels and sets the thumb from the sums. A
 * timer scrolls while a drag hovers near an edge, and a set of thin bars can stand in for the
 * platform's. The timer, the hint and the scroll lock share the Sizing state.
 */
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/GridAuxWindows.h"
#include <QCursor>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

// A cell outside the view becomes the current cell and is brought to the middle of it.
void TVxStringGrid::ScrollInView(int ColIndex, int RowIndex)
{
    if (ColIndex >= ColCount() || RowIndex >= RowCount())
        return;
    // Both are read before the current cell moves, so an axis on which the cell is already in view
    // starts from its present position.
    int left = LeftCol();
    int top = TopRow();
    if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisibleColCount()) {
        SetCol(ColIndex);
        // With 10 columns visible, column 50 gives 50 - 5 = 45. The lower bound keeps the first
        // scrolled column from falling among the fixed ones.
        left = std::max(ColIndex - VisibleColCount() / 2, FixedCols());
    }
    if (RowIndex < TopRow() || RowIndex >= TopRow() + VisibleRowCount()) {
        SetRow(RowIndex);
        top = std::max(RowIndex - VisibleRowCount() / 2, FixedRows());
    }
    left = std::min(left, ColCount() - VisibleColCount() + 1);
    // When the fixed and visible columns already cover the whole count there is nothing to scroll,
    // and the position is left alone.
    if (FixedCols() + VisibleColCount() < ColCount())
        SetLeftCol(left);
    top = std::min(top, RowCount() - VisibleRowCount() + 1);
    if (FixedRows() + VisibleRowCount() < RowCount())
        SetTopRow(top);
}

void TVxStringGrid::ScreenToCell(TPoint pt, int& ACol, int& ARow) const
{
    const QPoint p = viewport()->mapFromGlobal(QPoint(pt.X, pt.Y));
    MouseToCell(p.x(), p.y(), ACol, ARow);
}

// Within 4 pixels of a header cell's side with column sizing, or of a fixed column cell's top or bottom with
// row sizing.
bool TVxStringGrid::IsOnSizingEdge(int X, int Y)
{
    int c = -1;
    int r = -1;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0)
        return false;
    const TRect rc = CellRect(c, r);
    bool result = false;
    // The comparison is strict: with a side at 100, X from 97 to 103 counts and 96 or 104 does
    // not.
    if (r <= FixedRows() && Options().testFlag(TGridOption::goColSizing))
        result = std::abs(X - rc.Left) < 4 || std::abs(X - rc.Right) < 4;
    if (c <= FixedCols() && Options().testFlag(TGridOption::goRowSizing))
        result = std::abs(Y - rc.Top) < 4 || std::abs(Y - rc.Bottom) < 4;
    return result;
}

void TVxStringGrid::SetScrollBarAlways(TScrollBarAlways Value)
{
    d->Settings.ScrollBarAlways = Value;
    d->ApplyScrollBarAlways();
}

// Bars named here stay visible; the others show only when something scrolls.
void TVxStringGridPrivate::ApplyScrollBarAlways()
{
    const TScrollStyle bars = q->ScrollBars();
    const bool v =
        Settings.ScrollBarAlways == TScrollBarAlways::saVert || Settings.ScrollBarAlways == TScrollBarAlways::saBoth;
    const bool h =
        Settings.ScrollBarAlways == TScrollBarAlways::saHorz || Settings.ScrollBarAlways == TScrollBarAlways::saBoth;
    const bool hasV = bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth;
    const bool hasH = bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth;
    // ScrollBars decides whether an axis may have a bar at all, and ScrollBarAlways only chooses
    // between always and as needed. With ssVertical and saBoth the vertical bar is always on and
    // the horizontal one stays off.
    q->setVerticalScrollBarPolicy(!hasV ? Qt::ScrollBarAlwaysOff : v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    q->setHorizontalScrollBarPolicy(!hasH ? Qt::ScrollBarAlwaysOff : h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TVxStringGrid::SetScrollProportional(bool Value)
{
    d->Settings.ScrollProportional = Value;
    if (Value) {
        UpdateVScrollProportional();
        UpdateHScrollProportional();
    } else {
        // Page 0 gives up the proportional length, while the thumb keeps its current position.
        SetScrollThumb(Qt::Vertical, verticalScrollBar()->value(), 0);
        SetScrollThumb(Qt::Horizontal, horizontalScrollBar()->value(), 0);
    }
}

void TVxStringGrid::ScrollRangeUpdated()
{
    if (d->Settings.ScrollProportional) {
        UpdateVScrollProportional();
        UpdateHScrollProportional();
    }
}

namespace {
// Pixel sums along one axis, from which both the length and the position of a thumb are worked
// out.
struct TAxisExtent {
    double Fixed;        // the fixed part with its lines
    double Scrollable;   // every scrollable index with its line
    double Before;       // the scrollable indexes before the first one shown
};

// Walks every index once, so the cost grows with Count. With lines of 1, five columns of 20, one
// of them fixed, and First 3, each part is 21, giving Fixed 22, Scrollable 85 and Before 43.
TAxisExtent MeasureAxis(int Count, int FixedCount, int First, int Line, const std::function<int(int)>& Size)
{
    TAxisExtent e{double(Line), double(Line), double(Line)};
    for (int i = 0; i < Count; ++i) {
        const double part = Line + Size(i);
        if (i < FixedCount)
            e.Fixed += part;
        else {
            e.Scrollable += part;
            if (i < First)
                e.Before += part;
        }
    }
    return e;
}

// The thumb's page for a bar whose visible share is e: the toolkit's maximum (e + 127) / (1 - e) less 126.
int ProportionalPage(float e)
{
    // A share of 0.5 gives 127.5 / 0.5 = 255, less 126 = 129; a share of 0.25 gives 169 - 126 =
    // 43. A share of 1 would divide by zero, which is why both callers return from 0.9999 upwards.
    return int(std::trunc((e + 127.0f) / (1.0f - e))) - 126;
}
} // namespace

// The thumb's length follows the share of the columns' pixels that the grid shows.
void TVxStringGrid::UpdateHScrollProportional()
{
    if (d->Shared.FLoading || IsDesigning() || !d->Settings.ScrollProportional || d->Sizing.FScrollLock)
        return;
    const TAxisExtent x =
        MeasureAxis(ColCount(), FixedCols(), LeftCol(), GridLineWidth(), [this](int c) { return ColWidths(c); });
    const int w = width();
    // The share is what remains beside the fixed part, over all scrollable pixels: a width of 322
    // with Fixed 22 and Scrollable 1000 gives 0.3.
    const float e = float((w - x.Fixed) / x.Scrollable);
    if (e >= 0.9999f)
        return;
    // With fewer than 5 pixels out of view the thumb is left as it is.
    if (x.Fixed + x.Scrollable - w < 5)
        return;
    // Before is scaled against the pixels that cannot be shown: 339 of 1000 - 322 = 678 gives 64.
    // The test keeps the divisor positive. A wide fixed part can fail it while the share is still
    // below 1, as with width 300, Fixed 100 and Scrollable 250, and then the thumb stays where it
    // is.
    const int pos = w < x.Scrollable ? int(x.Before / (x.Scrollable - w) * 128) : horizontalScrollBar()->value();
    SetScrollThumb(Qt::Horizontal, pos, ProportionalPage(e));
}

void TVxStringGrid::UpdateVScrollProportional()
{
    if (d->Shared.FLoading || IsDesigning() || !d->Settings.ScrollProportional || d->Sizing.FScrollLock)
        return;
    // Tested before measuring, so a grid whose rows all fit is spared the walk over every row
    // height.
    if (VisibleRowCount() + FixedRows() >= RowCount())
        return;
    const TAxisExtent y =
        MeasureAxis(RowCount(), FixedRows(), TopRow(), GridLineWidth(), [this](int r) { return RowHeights(r); });
    // Without grid lines, scrollable rows of height 0 add up to 0, and the share below would
    // divide by it.
    if (y.Scrollable == 0)
        return;
    const int h = height();
    const float e = float((h - y.Fixed) / y.Scrollable);
    if (e >= 0.9999f)
        return;
    // Unlike the horizontal bar, which keeps its position in this case, the vertical thumb goes to
    // the end of its range.
    const int pos = h < y.Scrollable ? int(y.Before / (y.Scrollable - h) * 128) : kScrollBarMax;
    SetScrollThumb(Qt::Vertical, pos, ProportionalPage(e));
}

// The scrollable index a thumb position stands for, over the toolkit's range of visible counts.
int TVxStringGridPrivate::ThumbToIndex(bool Horizontal, int Pos)
{
    // Position 0 gives the first scrollable index, and kScrollBarMax gives the count less the
    // visible ones. With 50 columns, 10 visible and 1 fixed, the result runs from 1 to 40.
    if (Horizontal)
        return q->FixedCols() + MulDiv(Pos, q->ColCount() - q->VisibleColCount() - q->FixedCols(), kScrollBarMax);
    return q->FixedRows() + MulDiv(Pos, q->RowCount() - q->VisibleRowCount() - q->FixedRows(), kScrollBarMax);
}

void TVxStringGridPrivate::ReleaseScrollHint()
{
    // The flag tells that the tooltip on screen is a scroll hint, so a tooltip shown for another
    // reason is not closed here.
    if (Sizing.FScrollHintShow)
        QToolTip::hideText();
    Sizing.FScrollHintShow = false;
}

// While the thumb is dragged a hint names the column or row it stands on.
void TVxStringGridPrivate::ScrollHint(bool Horizontal, TScrollCode Code, int Pos)
{
    const TScrollHintType want = Horizontal ? TScrollHintType::shHorizontal : TScrollHintType::shVertical;
    if (Settings.ScrollHints != want && Settings.ScrollHints != TScrollHintType::shBoth)
        return;
    if (Code == TScrollCode::scEndScroll) {
        ReleaseScrollHint();
        return;
    }
    if (Code != TScrollCode::scTrack)
        return;
    const int n = ThumbToIndex(Horizontal, Pos);
    QString text = (Horizontal ? QStringLiteral("Col : ") : QStringLiteral("Row : ")) + QString::number(n);
    // The handler runs before the text is stored and shown, so whatever text holds after the call
    // is what the user sees.
    if (q->OnScrollHint)
        q->OnScrollHint(q, n, text);
    Sizing.FScrollHintText = text;
    Sizing.FScrollHintShow = true;
    QToolTip::showText(QCursor::pos() + QPoint(10, 0), text, q);
}

void TVxStringGrid::WMHScroll(TScrollCode Code, int Pos)
{
    d->ScrollHint(true, Code, Pos);
    const int n = d->ThumbToIndex(true, Pos);
    // With ScrollSynch the cells follow the thumb during the drag; otherwise a track message is
    // left to the base grid alone.
    if (Code == TScrollCode::scTrack && d->Settings.ScrollSynch)
        SetLeftCol(n);
    if (FixedCols() == 0 && n >= Col())
        HideEditor();
    TBaseGrid::WMHScroll(Code, Pos);
    if (Code == TScrollCode::scEndScroll && (ColCount() == 1 || (UseRightToLeftAlignment() && FMergeCount > 0)))
        Invalidate();
    // Checked after the base grid has scrolled, so that no editor is left open over a current cell
    // that has a check box.
    if (HasCheckBox(d->CurrentRealCol().Value(), Row()))
        HideEditor();
}

void TVxStringGrid::WMVScroll(TScrollCode Code, int Pos)
{
    if (IsDesigning()) {
        TBaseGrid::WMVScroll(Code, Pos);
        return;
    }
    // The hint has to be handled before the early return below, because scEndScroll is what takes
    // it down.
    d->ScrollHint(false, Code, Pos);
    if (Code == TScrollCode::scTrack && d->Settings.ScrollSynch)
        SetTopRow(d->ThumbToIndex(false, Pos));
    // The end of a thumb drag is treated like a line down, since it too can stop with the last row
    // not yet clear of the search footer.
    const bool down = Code == TScrollCode::scLineDown || Code == TScrollCode::scEndScroll;
    // Once the last row stands clear above the footer, the base grid does not get the message, so
    // the view goes no further.
    if (down && IsLastRowAboveSearchFooter())
        return;
    TBaseGrid::WMVScroll(Code, Pos);
    if (down && SearchFooter().Visible() && TopRow() == RowCount() - VisibleRowCount())
        ScrollForSearchFooter();
    if (HasCheckBox(d->CurrentRealCol().Value(), Row()))
        HideEditor();
}

// The search footer's strip stands below the cell area here (the viewport ends at its top), so the bottom of
// the cells is the strip's top.
bool TVxStringGrid::IsLastRowAboveSearchFooter()
{
    const int last = RowCount() - 1;
    // A cheap way out: while the last row lies beyond the visible ones, its rectangle need not be
    // asked for.
    if (!SearchFooter().Visible() || TopRow() + VisibleRowCount() < last)
        return false;
    const TRect R = CellRect(0, last);
    // The first test rejects an empty rectangle. The 2 pixels are slack: with a client height of
    // 300, a bottom edge at 301 still counts as above the strip.
    return R.Bottom > R.Top && R.Bottom < ClientHeight() + 2;
}

void TVxStringGrid::ScrollForSearchFooter()
{
    if (!SearchFooter().Visible() || ClientHeight() <= DefaultRowHeight())
        return;
    const int last = RowCount() - 1;
    // Goes down one row at a time until the last row's bottom clears the strip. Each pass either
    // raises TopRow or leaves the loop, so it ends.
    while (Row() <= last && TopRow() < RowCount()) {
        const TRect R = CellRect(0, last);
        if (R.Bottom <= ClientHeight() + 2)
            break;
        const int top = TopRow();
        SetTopRow(top + 1);
        if (TopRow() == top)
            break;   // the toolkit's last top row
    }
}

void TVxStringGrid::DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax)
{
    if (OnScrollCell)
        OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}

bool TVxStringGrid::DragScrollTimerActive() const
{
    return d->Sizing.FDragTmr && d->Sizing.FDragTmr->isActive();
}

// The timer lives only while a drag hovers near an edge; it belongs to the grid so that it cannot outlive it.
void TVxStringGrid::DragScrollOver(int X, int Y, TDragState State)
{
    // deleteLater keeps the timer object alive until control is back in the event loop, so this
    // may run even during its own timeout. With the pointer cleared, DragScrollTick returns at
    // once and the next hover creates a new timer.
    const auto stop = [this] {
        if (d->Sizing.FDragTmr) {
            d->Sizing.FDragTmr->stop();
            d->Sizing.FDragTmr->deleteLater();
            d->Sizing.FDragTmr = nullptr;
        }
    };
    if (!d->Sizing.FDragScrollOptions.Active) {
        stop();
        return;
    }
    const TDragScrollDirections old = d->Sizing.FDragScrollDirection;
    d->Sizing.FDragScrollDirection = {};
    if (State == TDragState::dsDragLeave) {
        stop();
        return;
    }
    const TDragScrollMargins& m = d->Sizing.FDragScrollOptions.Margins;
    // The four tests are independent, so a corner gives two directions at once. With a height of
    // 300 and margins of 20, Y 19 scrolls up and 281 down, while 20 and 280 do neither.
    if (Y < m.TopMargin)
        d->Sizing.FDragScrollDirection.Include(TDragScrollDirection::dsdUp);
    if (Y > height() - m.BottomMargin)
        d->Sizing.FDragScrollDirection.Include(TDragScrollDirection::dsdDown);
    if (X < m.LeftMargin)
        d->Sizing.FDragScrollDirection.Include(TDragScrollDirection::dsdLeft);
    if (X > width() - m.RightMargin)
        d->Sizing.FDragScrollDirection.Include(TDragScrollDirection::dsdRight);
    if (d->Sizing.FDragScrollDirection.IsEmpty()) {
        stop();
        return;
    }
    if (!d->Sizing.FDragTmr) {
        d->Sizing.FDragTmr = new QTimer(this);
        connect(d->Sizing.FDragTmr, &QTimer::timeout, this, [this] { DragScrollTick(); });
        d->Sizing.FDragTmr->start(d->Sizing.FDragScrollOptions.Delays.InitialDelay);
    } else if (!old.IsEmpty()) {
        // Setting the interval of a running QTimer restarts it, so a further move within the
        // margins waits InitialDelay again. An empty old set beside a living timer can come from a
        // handler that cleared the directions in DragScrollTick.
        d->Sizing.FDragTmr->setInterval(d->Sizing.FDragScrollOptions.Delays.InitialDelay);
    }
}

void TVxStringGrid::DragScrollTick()
{
    if (!d->Sizing.FDragTmr)
        return;
    // The timer is only stopped here; the next DragScrollOver finds the option off and disposes of
    // it.
    if (!d->Sizing.FDragScrollOptions.Active) {
        d->Sizing.FDragTmr->stop();
        return;
    }
    // From the first tick on the shorter or longer RepeatDelay applies, in place of InitialDelay.
    d->Sizing.FDragTmr->setInterval(d->Sizing.FDragScrollOptions.Delays.RepeatDelay);
    bool canScroll = true;
    TDragScrollDirections dir = d->Sizing.FDragScrollDirection;
    if (OnDragScroll)
        OnDragScroll(this, TopRow(), LeftCol(), dir, canScroll);
    // The handler's directions are kept even when it refuses the step. The timer goes on running,
    // so the handler is asked again at the next tick.
    d->Sizing.FDragScrollDirection = dir;
    if (!canScroll)
        return;
    if (dir.Contains(TDragScrollDirection::dsdUp) && TopRow() > FixedRows())
        SetTopRow(TopRow() - 1);
    // With 100 rows and 10 visible the last step goes from 89 to 90, and from then on the ticks
    // change nothing.
    if (dir.Contains(TDragScrollDirection::dsdDown) && TopRow() + VisibleRowCount() < RowCount())
        SetTopRow(TopRow() + 1);
    if (dir.Contains(TDragScrollDirection::dsdLeft) && LeftCol() > FixedCols())
        SetLeftCol(LeftCol() - 1);
    if (dir.Contains(TDragScrollDirection::dsdRight) && LeftCol() + VisibleColCount() < ColCount())
        SetLeftCol(LeftCol() + 1);
}

TScrollType TVxStringGrid::ScrollType() const
{
    return d->Aux.FScrollType;
}

// The Metro kind draws the grid's own thin bars along its edges in place of the platform's, which go.
void TVxStringGrid::SetScrollType(TScrollType Value)
{
    if (Value == d->Aux.FScrollType)
        return;
    d->Aux.FScrollType = Value;
    auto& bars = d->Aux.FMetroBars;
    // The first element stands for the pair: both bars are created together and dropped together,
    // so testing one is enough.
    if (Value == TScrollType::ssMetro && !bars[0]) {
        for (int direction : {0, 1}) {
            bars[std::size_t(direction)] = std::make_unique<TScrollControl>(this, direction);
            bars[std::size_t(direction)]->setFocusPolicy(Qt::NoFocus);
            bars[std::size_t(direction)]->show();
        }
        d->PlaceMetroBars();
        SetScrollBars(TScrollStyle::ssNone);
    } else if (Value != TScrollType::ssMetro && bars[0]) {
        // Emptying the array destroys both controls, after which the platform's bars are switched
        // on for both axes.
        bars = {};
        SetScrollBars(TScrollStyle::ssBoth);
    }
    Invalidate();
}

void TVxStringGridPrivate::PlaceMetroBars()
{
    constexpr int kThickness = 6;
    auto& bars = Aux.FMetroBars;
    if (!bars[0])
        return;
    // Beside the panels below the cells, as aligned controls stack: a bar over the search strip or the floating
    // footer would hide the find edit and take its clicks.
    const QRect r = q->viewport()->geometry();
    // QRect::right() is the last pixel inside, hence the + 1: a viewport 400 wide at 0 has right()
    // 399, so the bar starts at 394 and covers 394 to 399. bars[0] is the vertical bar and bars[1]
    // the horizontal one.
    bars[0]->setGeometry(r.right() + 1 - kThickness, r.top(), kThickness, r.height());
    bars[1]->setGeometry(r.left(), r.bottom() + 1 - kThickness, r.width(), kThickness);
    for (const auto& bar : bars)
        bar->raise();
}

void TVxStringGridPrivate::RepaintMetroBars()
{
    // The elements are null unless the Metro kind is on, so this may be called for either kind.
    for (const auto& bar : Aux.FMetroBars)
        if (bar)
            bar->update();
}
