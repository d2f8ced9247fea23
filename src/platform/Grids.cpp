/*
 * Runs a scrollable grid of cells on a Qt scroll area, with a current cell, a selection and one
 * in-place editor. Two axis objects hold the counts, sizes and first scrolled index; FCurrent and
 * FAnchor span the selection, and FInplaceCell names the cell whose text the editor holds. Keys,
 * mouse and scroll bars mostly end in MoveCurrent or MoveTopLeft, which change that state and ask
 * for a repaint. Changed counts or options pass through ClampCoords before the editor is brought
 * in line. The string grid adds a cell store that follows moved columns and rows.
 */
#include "platform/Grids.h"

#include "grid/model/GridAxis.h"
#include "platform/GridEdit.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

namespace {

// A press this close to a column or row border of the fixed area starts sizing.
constexpr int kSizingTolerance = 4;

TMouseButton ButtonFromQt(Qt::MouseButton b)
{
    return b == Qt::RightButton ? TMouseButton::mbRight : b == Qt::MiddleButton ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
}

// Where a cell index lands when another one is moved from `from` to `to`.
void MoveAdjust(int& pos, int from, int to)
{
    // Moving 1 to 3 sends index 1 to 3, pulls 2 and 3 down to 1 and 2, and leaves 0 and 4 alone.
    // This must match the order the axes and the cell store take after the same move.
    if (pos == from)
        pos = to;
    else if (pos > from && pos <= to)
        --pos;
    else if (pos >= to && pos < from)
        ++pos;
}

} // namespace

TCustomGrid::TCustomGrid(QWidget* parent)
    : QAbstractScrollArea(parent),
      FCols(std::make_unique<TGridAxis>(5, 1, 64)),
      FRows(std::make_unique<TGridAxis>(5, 1, 24)),
      FOptions(TGridOption::goFixedVertLine | TGridOption::goFixedHorzLine | TGridOption::goVertLine |
               TGridOption::goHorzLine | TGridOption::goRangeSelect),
      FCanvas(std::make_unique<TCanvas>())
{
    FCanvas->SetFont(FFont);
    FCanvas->ResolveFont();
    // A click takes the focus in MouseDown, as the toolkit's grid takes it; Qt's click focus would also take it for
    // a click on the scroll bars, which stand outside the cells and take none, and so end an open editor's edit.
    setFocusPolicy(Qt::TabFocus);
    // Qt clears nothing behind an opaque viewport, so Paint has to cover the exposed area itself,
    // including the part past the last cell.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Moves are reported without a pressed button too; the sizing cursor in MouseMove depends on
    // it.
    viewport()->setMouseTracking(true);
    ConnectScrollBar(Qt::Horizontal);
    ConnectScrollBar(Qt::Vertical);
    // Passing the member to its own setter looks idle, but it applies the side effects: scroll bar
    // tracking, clamped coordinates and editor state.
    SetOptions(FOptions);
    UpdateScrollRange();
}

TCustomGrid::~TCustomGrid()
{
    // The editor outlives this part of the grid as a Qt child; it must not call back while it goes.
    if (FInplaceEdit)
        FInplaceEdit->FGrid = nullptr;
}

// ---- dimensions ----

int TCustomGrid::ColCount() const { return FCols->Count(); }
int TCustomGrid::RowCount() const { return FRows->Count(); }
int TCustomGrid::FixedCols() const { return FCols->Fixed(); }
int TCustomGrid::FixedRows() const { return FRows->Fixed(); }
int TCustomGrid::DefaultColWidth() const { return FCols->DefaultSize(); }
int TCustomGrid::DefaultRowHeight() const { return FRows->DefaultSize(); }
int TCustomGrid::ColWidths(int ACol) const { return FCols->Size(ACol); }
int TCustomGrid::RowHeights(int ARow) const { return FRows->Size(ARow); }
std::int64_t TCustomGrid::ColOffset(int ACol) const { return FCols->Offset(ACol); }
std::int64_t TCustomGrid::RowOffset(int ARow) const { return FRows->Offset(ARow); }
int TCustomGrid::LeftCol() const { return FCols->First(); }
int TCustomGrid::TopRow() const { return FRows->First(); }
int TCustomGrid::ClientWidth() const { return viewport()->width(); }
int TCustomGrid::ClientHeight() const { return viewport()->height(); }
int TCustomGrid::VisibleColCount() const { return FCols->VisibleCount(ClientWidth()); }
int TCustomGrid::VisibleRowCount() const { return FRows->VisibleCount(ClientHeight()); }

void TCustomGrid::SetColCount(int value)
{
    value = std::max(1, value);
    if (value == ColCount())
        return;
    // The fixed columns must stay fewer than all columns, so they give way before the count
    // shrinks: with 2 fixed, a new count of 2 leaves 1 fixed. A count of 1 leaves none.
    if (value <= FixedCols())
        FCols->SetFixed(value - 1);
    ChangeSize(value, RowCount());
}

void TCustomGrid::SetRowCount(int value)
{
    value = std::max(1, value);
    if (value == RowCount())
        return;
    if (value <= FixedRows())
        FRows->SetFixed(value - 1);
    ChangeSize(ColCount(), value);
}

// Both axes take their new counts before anything else runs, so ClampCoords and the SizeChanged
// hook see the final dimensions. The hook gets the old counts, as the new ones can be read from
// the grid.
void TCustomGrid::ChangeSize(int newColCount, int newRowCount)
{
    const int oldCols = ColCount();
    const int oldRows = RowCount();
    FCols->SetCount(newColCount);
    FRows->SetCount(newRowCount);
    ClampCoords();
    SizeChanged(oldCols, oldRows);
    UpdateScrollRange();
    UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::SetFixedCols(int value)
{
    SetFixedCount(*FCols, value, "Fixed column count must be less than column count");
}

void TCustomGrid::SetFixedRows(int value)
{
    SetFixedCount(*FRows, value, "Fixed row count must be less than row count");
}

// Shared by both axes. Unlike the count setters, which adjust a bad value, this one throws, and it
// does so before anything has changed.
void TCustomGrid::SetFixedCount(TGridAxis& axis, int value, const char* tooMany)
{
    if (value < 0)
        throw EInvalidGridOperation("Grid index out of range");
    if (value >= axis.Count())
        throw EInvalidGridOperation(tooMany);
    // The view starts at the first scrollable row or column again: a row that became scrollable must not stand
    // scrolled off above the view.
    const int first = axis.First();
    if (value != axis.Fixed())
        axis.SetFirst(value);
    axis.SetFixed(value);
    // Taken after the view was reset, so the test below tells whether ClampCoords moved the view
    // further. If it did, it has already called TopLeftChanged, and a second call here would
    // report one change twice.
    const TGridCoord topLeft{LeftCol(), TopRow()};
    ClampCoords();
    if (axis.First() != first && TGridCoord{LeftCol(), TopRow()} == topLeft)
        TopLeftChanged();
    UpdateScrollRange();
    UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultColWidth(int value)
{
    FCols->SetDefaultSize(value);
    ClampCoords();
    ColWidthsChanged();
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    FRows->SetDefaultSize(value);
    ClampCoords();
    RowHeightsChanged();
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetColWidths(int ACol, int value)
{
    // A negative width counts as 0 in the comparison, so dragging a border left past the column's
    // start does not report a change again once the column is at 0.
    if (ACol < 0 || ACol >= ColCount() || ColWidths(ACol) == std::max(0, value))
        return;
    FCols->SetSize(ACol, value);
    ColWidthsChanged();
    UpdateScrollRange();
    PlaceEditor();
    InvalidateGrid();
}

void TCustomGrid::SetRowHeights(int ARow, int value)
{
    if (ARow < 0 || ARow >= RowCount() || RowHeights(ARow) == std::max(0, value))
        return;
    FRows->SetSize(ARow, value);
    RowHeightsChanged();
    UpdateScrollRange();
    PlaceEditor();
    InvalidateGrid();
}

// Keeps the current cell, the anchor and the top-left cell inside the counts.
void TCustomGrid::ClampCoords()
{
    // The lower bound wins when the bounds cross, where std::clamp would have undefined behaviour.
    auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    const auto clamped = [&] {
        return TGridCoord{FOptions.testFlag(TGridOption::goRowSelect) ? FixedCols()
                                                                       : clamp(FCurrent.X, FixedCols(), ColCount() - 1),
                          clamp(FCurrent.Y, FixedRows(), RowCount() - 1)};
    };
    // CurrentCellMoving runs while FCurrent still holds the old cell. The bounds are then worked
    // out afresh below, so a change made during that call is clamped as well.
    if (clamped() != FCurrent)
        CurrentCellMoving(clamped());
    FCurrent.X = clamp(FCurrent.X, FixedCols(), ColCount() - 1);
    FCurrent.Y = clamp(FCurrent.Y, FixedRows(), RowCount() - 1);
    FAnchor.X = clamp(FAnchor.X, FixedCols(), ColCount() - 1);
    FAnchor.Y = clamp(FAnchor.Y, FixedRows(), RowCount() - 1);
    if (FOptions.testFlag(TGridOption::goRowSelect)) {
        // A selected row spans every scrollable column, also the ones just added.
        FAnchor.X = ColCount() - 1;
        // Row select keeps the current cell at the first scrollable column and the anchor at the
        // last. With 1 fixed column of 5, the selection covers columns 1 to 4.
        FCurrent.X = FixedCols();
    }
    const int left = clamp(LeftCol(), FixedCols(), FCols->MaxFirst(ClientWidth()));
    const int top = clamp(TopRow(), FixedRows(), FRows->MaxFirst(ClientHeight()));
    if (left != LeftCol() || top != TopRow()) {
        // Both axes are set before the single TopLeftChanged call, so a handler does not see one
        // new and one old coordinate.
        FCols->SetFirst(left);
        FRows->SetFirst(top);
        TopLeftChanged();
    }
}

// ---- view ----

void TCustomGrid::SetLeftCol(int value) { MoveTopLeft(value, TopRow()); }
void TCustomGrid::SetTopRow(int value) { MoveTopLeft(LeftCol(), value); }

// The way to scroll the view from bars, keys and selection. Requests outside the range are
// clamped, so callers may pass First - 1 or a whole page too far; a request that changes nothing
// after clamping returns without event or repaint.
void TCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    ALeft = std::max(FixedCols(), std::min(ALeft, FCols->MaxFirst(ClientWidth())));
    ATop = std::max(FixedRows(), std::min(ATop, FRows->MaxFirst(ClientHeight())));
    if (ALeft == LeftCol() && ATop == TopRow())
        return;
    FCols->SetFirst(ALeft);
    FRows->SetFirst(ATop);
    TopLeftChanged();
    UpdateScrollRange();
    PlaceEditor();
    InvalidateGrid();
}

// Each axis answers on its own which first index brings the cell into view. Both answers go into
// one move, so a diagonal jump fires at most one TopLeftChanged.
void TCustomGrid::ClampInView(TGridCoord cell)
{
    MoveTopLeft(FCols->ScrollTarget(cell.X, ClientWidth()), FRows->ScrollTarget(cell.Y, ClientHeight()));
}

// Gives an empty rectangle when the cell is not shown; ShowEditor and PlaceEditor rely on that to
// tell that a cell is scrolled away. Right and bottom are exclusive: a cell at x 100 and 64 wide
// ends at 164.
TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    if (!FCols->IsShown(ACol, ClientWidth()) || !FRows->IsShown(ARow, ClientHeight()))
        return {};
    const int x = int(FCols->Pos(ACol));
    const int y = int(FRows->Pos(ARow));
    return {x, y, x + ColWidths(ACol), y + RowHeights(ARow)};
}

// Corners may come in either order. The result is empty as soon as one axis has no part of the
// range in view.
TRect TCustomGrid::BoxRect(const TGridRect& r) const
{
    TRect box;
    if (!FCols->Span(std::min(r.Left, r.Right), std::max(r.Left, r.Right), ClientWidth(), box.Left, box.Right) ||
        !FRows->Span(std::min(r.Top, r.Bottom), std::max(r.Top, r.Bottom), ClientHeight(), box.Top, box.Bottom))
        return {};
    return box;
}

// A miss on one axis makes both coordinates -1, so a caller does not get half a cell. A point past
// the last column is therefore no cell, even beside a valid row.
TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    const int c = FCols->CellAt(X, ClientWidth());
    const int r = FRows->CellAt(Y, ClientHeight());
    if (c < 0 || r < 0)
        return {-1, -1};
    return {c, r};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const TGridCoord cell = MouseCoord(X, Y);
    ACol = cell.X;
    ARow = cell.Y;
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    FScrollBars = value;
    const bool h = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
    const bool v = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Computes A * B / C rounded to nearest, halves away from zero, with a 64-bit product so the
// multiplication cannot overflow. For 5, 1, 2 it takes (10 + 2) / 4 = 3, and for -5, 1, 2 it gives
// -3. A zero divisor gives 0.
int MulDiv(int A, int B, int C)
{
    if (C == 0)
        return 0;
    const std::int64_t p = std::int64_t(A) * B;
    const std::int64_t q = (std::abs(p) * 2 + std::abs(C)) / (std::int64_t(std::abs(C)) * 2);
    return int((p < 0) != (C < 0) ? -q : q);
}

// A bar's reports reach the grid as toolkit scroll messages; the bar never moves the view by itself, so after
// each report its thumb shows where the grid stands.
void TCustomGrid::ConnectScrollBar(Qt::Orientation Bar)
{
    QScrollBar* bar = Bar == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Qt emits this signal after it has set the slider position but before it takes that position
    // over as the value. That gap is where the grid decides itself how far to scroll.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, Bar](int action) {
        TScrollCode code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = TScrollCode::scLineDown; break;
        case QAbstractSlider::SliderSingleStepSub: code = TScrollCode::scLineUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = TScrollCode::scPageDown; break;
        case QAbstractSlider::SliderPageStepSub: code = TScrollCode::scPageUp; break;
        case QAbstractSlider::SliderToMinimum: code = TScrollCode::scTop; break;
        case QAbstractSlider::SliderToMaximum: code = TScrollCode::scBottom; break;
        case QAbstractSlider::SliderMove:
            if (bar->isSliderDown())
                return;   // a drag: tracking reports come from sliderMoved
            code = TScrollCode::scPosition;
            break;
        default:
            return;
        }
        const int pos = bar->sliderPosition();
        ScrollMessage(Bar, code, pos);
        ScrollMessage(Bar, TScrollCode::scEndScroll, 0);
        // The press gave the grid the focus (its bars take none): the text editor still shown keeps it.
        if (FEditorMode && FInplaceEdit && FInplaceEdit->isVisible() && hasFocus())
            FInplaceEdit->setFocus(Qt::OtherFocusReason);
        // Qt will take the slider position as the new value once this returns. Setting it back to
        // the value, which UpdateScrollRange has just written if the view moved, keeps Qt from
        // applying its own step on top.
        const QSignalBlocker quiet(bar);   // the action's own result is where the grid now stands
        bar->setSliderPosition(bar->value());
    });
    connect(bar, &QAbstractSlider::sliderMoved, this,
            [this, Bar](int pos) { ScrollMessage(Bar, TScrollCode::scTrack, pos); });
    // Without thumb tracking the reports during the drag are ignored, so this final position is
    // the one that moves the view.
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, Bar] {
        ScrollMessage(Bar, TScrollCode::scPosition, bar->sliderPosition());
        ScrollMessage(Bar, TScrollCode::scEndScroll, 0);
    });
}

void TCustomGrid::ScrollMessage(Qt::Orientation Bar, TScrollCode Code, int Pos)
{
    if (Bar == Qt::Horizontal)
        WMHScroll(Code, Pos);
    else
        WMVScroll(Code, Pos);
}

namespace {
// The first scrollable index a bar report asks for, or -1 when it asks for nothing.
int ScrollTargetOf(TScrollCode Code, int Pos, int First, int Fixed, int MaxFirst, int Page, bool Tracking)
{
    switch (Code) {
    case TScrollCode::scLineUp: return First - 1;
    case TScrollCode::scLineDown: return First + 1;
    // At least one line per page, so paging still moves when a single row is taller than the view
    // and none counts as visible.
    case TScrollCode::scPageUp: return First - std::max(1, Page);
    case TScrollCode::scPageDown: return First + std::max(1, Page);
    case TScrollCode::scTop: return Fixed;
    case TScrollCode::scBottom: return MaxFirst;
    case TScrollCode::scTrack:
        if (!Tracking)
            return -1;
        [[fallthrough]];
    // The reverse of UpdateScrollRange: with Fixed 1 and MaxFirst 11, a thumb halfway along asks
    // for 1 + 5 = 6.
    case TScrollCode::scPosition: return Fixed + MulDiv(Pos, MaxFirst - Fixed, kScrollBarMax);
    case TScrollCode::scEndScroll: return -1;
    }
    return -1;
}
} // namespace

void TCustomGrid::WMHScroll(TScrollCode Code, int Pos)
{
    const int left = ScrollTargetOf(Code, Pos, LeftCol(), FixedCols(), FCols->MaxFirst(ClientWidth()),
                                    VisibleColCount(), FOptions.testFlag(TGridOption::goThumbTracking));
    if (left >= 0)
        MoveTopLeft(left, TopRow());
}

void TCustomGrid::WMVScroll(TScrollCode Code, int Pos)
{
    const int top = ScrollTargetOf(Code, Pos, TopRow(), FixedRows(), FRows->MaxFirst(ClientHeight()),
                                   VisibleRowCount(), FOptions.testFlag(TGridOption::goThumbTracking));
    if (top >= 0)
        MoveTopLeft(LeftCol(), top);
}

void TCustomGrid::SetScrollThumb(Qt::Orientation Bar, int Pos, int Page)
{
    QScrollBar* bar = Bar == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    (Bar == Qt::Horizontal ? FHorzPage : FVertPage) = std::max(0, Page);
    bar->setPageStep(std::max(0, Page));
    if (!bar->isSliderDown())
        bar->setValue(std::clamp(Pos, 0, bar->maximum()));
}

// Positions 0 .. kScrollBarMax stand for the first scrollable index up to the last useful one.
void TCustomGrid::UpdateScrollRange()
{
    const auto update = [](QScrollBar* bar, int first, int fixed, int maxFirst, int page) {
        const int range = maxFirst - fixed;
        bar->setRange(0, range > 0 ? kScrollBarMax : 0);
        bar->setPageStep(page);
        // While the user holds the thumb its position is left alone; writing a rounded value back
        // would pull it away from the mouse.
        if (!bar->isSliderDown())
            bar->setValue(range > 0 ? MulDiv(first - fixed, kScrollBarMax, range) : 0);
    };
    update(horizontalScrollBar(), LeftCol(), FixedCols(), FCols->MaxFirst(ClientWidth()), FHorzPage);
    update(verticalScrollBar(), TopRow(), FixedRows(), FRows->MaxFirst(ClientHeight()), FVertPage);
    ScrollRangeUpdated();
}

void TCustomGrid::scrollContentsBy(int, int)
{
    // The bars' values set the top-left cell; the whole view is repainted from there.
}

void TCustomGrid::resizeEvent(QResizeEvent* e)
{
    // The base class goes first. A larger view can show more cells, which lowers the last useful
    // first index, so ClampCoords may have to move the view back before the bars and the editor
    // are placed.
    QAbstractScrollArea::resizeEvent(e);
    ClampCoords();
    UpdateScrollRange();
    PlaceEditor();
}

// ---- current cell and selection ----

void TCustomGrid::SetCol(int value)
{
    if (value != Col())
        FocusCell(value, Row(), true);
}

void TCustomGrid::SetRow(int value)
{
    if (value != Row())
        FocusCell(Col(), value, true);
}

// The anchor may lie on any side of the current cell, so the corners are sorted: anchor {4,2} and
// current {1,3} give columns 1 to 4 and rows 2 to 3.
TGridRect TCustomGrid::Selection() const
{
    return {std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
            std::max(FAnchor.Y, FCurrent.Y)};
}

// The right bottom corner becomes the current cell and the left top one the anchor. Cells outside
// the counts are pulled in by ClampCoords. Unlike MoveCurrent, this does not ask SelectCell and
// does not scroll the new cell into view.
void TCustomGrid::SetSelection(const TGridRect& value)
{
    const TGridRect old = Selection();
    if (TGridCoord{value.Right, value.Bottom} != FCurrent)
        CurrentCellMoving({value.Right, value.Bottom});
    FAnchor = {value.Left, value.Top};
    FCurrent = {value.Right, value.Bottom};
    ClampCoords();
    InvalidateGridRect(old);
    InvalidateGridRect(Selection());
}

void TCustomGrid::SetOptions(TGridOptions value)
{
    // A selected row has no single cell to edit, so row select takes out the always visible
    // editor; CanEditShow refuses the editor in that mode too.
    if (value.testFlag(TGridOption::goRowSelect))
        value &= ~TGridOptions(TGridOption::goAlwaysShowEditor);
    FOptions = value;
    if (value.testFlag(TGridOption::goAlwaysShowEditor))
        FEditorMode = true;
    else if (!value.testFlag(TGridOption::goEditing))
        HideEditor();
    ClampCoords();
    horizontalScrollBar()->setTracking(value.testFlag(TGridOption::goThumbTracking));
    verticalScrollBar()->setTracking(value.testFlag(TGridOption::goThumbTracking));
    UpdateEdit();
    InvalidateGrid();
}

// The common step behind keys, clicks and drags. It returns false, with nothing changed, when the
// cell is outside the counts or SelectCell refuses it. MoveAnchor false stretches the selection
// from the old anchor, but just with goRangeSelect on; otherwise the anchor follows the current
// cell.
bool TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return false;
    if (!SelectCell(ACol, ARow))
        return false;
    // Taken before the coordinates change, because the old area has to be repainted as well as the
    // new one.
    const TGridRect old = Selection();
    const TGridCoord oldCurrent = FCurrent;
    FCurrent = {ACol, ARow};
    // The edited text still goes to the right cell although FCurrent has moved on, because
    // HideEdit writes to FInplaceCell. With the editor always shown, UpdateEdit makes the switch
    // instead.
    if (!FOptions.testFlag(TGridOption::goAlwaysShowEditor))
        HideEditor();
    if (MoveAnchor || !FOptions.testFlag(TGridOption::goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.testFlag(TGridOption::goRowSelect))
            FAnchor.X = ColCount() - 1;
    }
    // Comes after the anchor is set. In row select mode a click on column 3 of row 2, with 1 fixed
    // column of 5, leaves the anchor at {4,2} and the current cell at {1,2}.
    if (FOptions.testFlag(TGridOption::goRowSelect))
        FCurrent.X = FixedCols();
    if (Show)
        ClampInView(FCurrent);
    InvalidateGridRect(old);
    InvalidateGridRect(Selection());
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(FCurrent.X, FCurrent.Y);
    return true;
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    MoveCurrent(ACol, ARow, MoveAnchor, Show);
}

// UpdateEdit and Click also run when MoveCurrent refused the move, so a Click handler has to read
// the current cell rather than assume a new one.
void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    UpdateEdit();
    Click();
}

// Selection is allowed unless the handler sets the flag to false; the grid has not changed yet
// when it runs.
bool TCustomGrid::SelectCell(int ACol, int ARow)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

void TCustomGrid::Click()
{
    if (OnClick)
        OnClick(this);
}

void TCustomGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TCustomGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColWidthsChanged() {}
void TCustomGrid::RowHeightsChanged() {}

void TCustomGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

// The axis, the current cell, the anchor and the edited cell are renumbered before ColumnMoved
// runs. Leaving out the edited cell would write the editor's text into whichever column took the
// old index. An index outside the counts is ignored.
void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount())
        return;
    FCols->Move(FromIndex, ToIndex);
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    if (FInplaceCell.X >= 0)
        MoveAdjust(FInplaceCell.X, FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    ColWidthsChanged();
    UpdateScrollRange();
    PlaceEditor();
    InvalidateGrid();
}

// Asks CanMoveRow first, while DeleteRow goes to ShiftRow directly and so deletes without that
// question.
void TCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (CanMoveRow(FromIndex, ToIndex))
        ShiftRow(FromIndex, ToIndex);
}

void TCustomGrid::ShiftRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount())
        return;
    FRows->Move(FromIndex, ToIndex);
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    if (FInplaceCell.Y >= 0)
        MoveAdjust(FInplaceCell.Y, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    RowHeightsChanged();
    UpdateScrollRange();
    PlaceEditor();
    InvalidateGrid();
}

// The column is moved to the end and then cut off: deleting 1 of 5 columns shifts 2, 3 and 4 to 1,
// 2 and 3 and drops index 4. ColumnMoved handlers are therefore called for a delete too, unless
// the last column is the one deleted. A sole column stays, as SetColCount takes at least 1.
void TCustomGrid::DeleteColumn(int ACol)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    MoveColumn(ACol, ColCount() - 1);
    SetColCount(ColCount() - 1);
}

void TCustomGrid::DeleteRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    ShiftRow(ARow, RowCount() - 1);
    SetRowCount(RowCount() - 1);
}

// ---- painting ----

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    InvalidateGridRect({ACol, ARow, ACol, ARow});
}

void TCustomGrid::InvalidateGridRect(const TGridRect& r)
{
    // A hidden viewport is painted in full when it is shown, so there is nothing to mark now.
    if (!viewport()->isVisible())
        return;
    const TRect box = BoxRect(r);
    if (!box.IsEmpty())
        viewport()->update(box.toQRect());
}

void TCustomGrid::InvalidateGrid()
{
    viewport()->update();
}

void TCustomGrid::SetColor(TColor value)
{
    SetPropertyAlways(FColor, value, [this] { InvalidateGrid(); });
}

void TCustomGrid::SetFixedColor(TColor value)
{
    SetPropertyAlways(FFixedColor, value, [this] { InvalidateGrid(); });
}

void TCustomGrid::SetFont(const TFont& value)
{
    FFont = value;
    FCanvas->SetFont(value);
    FCanvas->ResolveFont();
    InvalidateGrid();
}

void TCustomGrid::paintEvent(QPaintEvent* e)
{
    QPainter painter(viewport());
    // Kept in a member so Paint can leave out the cells that lie outside the exposed area.
    FPaintRect = TRect::fromQRect(e->rect());
    FCanvas->BeginPaint(&painter, true);
    FCanvas->SetFont(FFont);
    Paint();
    // The canvas draws through a painter that lives just in this function, so it must let go
    // before the function returns. The font is set again because cell drawing may have changed it,
    // as the string grid does with its colour.
    FCanvas->EndPaint();
    FCanvas->SetFont(FFont);
}

void TCustomGrid::Paint()
{
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    const bool focused = hasFocus() || EditorHasFocus();
    const TGridRect sel = Selection();
    const bool editing = FOptions.testFlag(TGridOption::goEditing) && FInplaceEdit && FInplaceEdit->isVisible();
    // Rows and columns in view: the fixed ones, then the scrollable ones from the top-left cell.
    auto shown = [](const TGridAxis& axis, int extent) {
        std::vector<int> cells;
        // Indexes between the fixed ones and the first scrolled one are scrolled off and left out.
        // With 1 fixed row and top row 4 the list starts 0, 4, 5.
        for (int i = 0; i < axis.Fixed() && axis.Pos(i) < extent; ++i)
            cells.push_back(i);
        for (int i = axis.First(); i < axis.Count() && axis.Pos(i) < extent; ++i)
            cells.push_back(i);
        return cells;
    };
    const std::vector<int> cols = shown(*FCols, cw);
    const std::vector<int> rows = shown(*FRows, ch);
    int gridRight = 0;
    int gridBottom = 0;
    for (int r : rows) {
        const int y = int(FRows->Pos(r));
        const int h = RowHeights(r);
        // Measured before the clip test below, so the end of the grid is right even when just a
        // small part is repainted.
        gridBottom = std::max(gridBottom, y + h);
        if (y >= FPaintRect.Bottom || y + h <= FPaintRect.Top)
            continue;
        for (int c : cols) {
            const int x = int(FCols->Pos(c));
            const int w = ColWidths(c);
            if (x >= FPaintRect.Right || x + w <= FPaintRect.Left)
                continue;
            TGridDrawState state;
            if (c < FixedCols() || r < FixedRows())
                state |= TGridDrawStateItem::gdFixed;
            else {
                const bool current = c == FCurrent.X && r == FCurrent.Y;
                if (current && focused)
                    state |= TGridDrawStateItem::gdFocused;
                if (sel.Contains(c, r))
                    state |= TGridDrawStateItem::gdSelected;
                if (current && editing)
                    continue;   // the editor covers it
            }
            DrawCell(c, r, {x, y, x + w, y + h}, state);
        }
    }
    for (int c : cols)
        gridRight = std::max(gridRight, int(FCols->Pos(c)) + ColWidths(c));
    // The area past the last cells shows the grid's colour.
    FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FCanvas->Brush().SetColor(FColor);
    // The right strip takes the full height and the bottom strip stops at the last column, so they
    // do not overlap. With a 400 by 300 view and cells up to 320 by 120, they are 320 to 400 by 0
    // to 300, and 0 to 320 by 120 to 300.
    if (gridRight < cw)
        FCanvas->FillRect({gridRight, 0, cw, ch});
    if (gridBottom < ch)
        FCanvas->FillRect({0, gridBottom, std::min(gridRight, cw), ch});
}

void TCustomGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

// ---- mouse ----

bool TCustomGrid::event(QEvent* e)
{
    // With tabs on, Tab moves the current cell instead of the focus.
    if (e->type() == QEvent::KeyPress && FOptions.testFlag(TGridOption::goTabs)) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool TCustomGrid::focusNextPrevChild(bool next)
{
    // Qt asks this when the focused editor is hidden or disabled (its edit ended, its cell scrolled out of view or
    // left): the focus stays in the grid. Handed to the next control it would end the edit there, and the text
    // editor, taking the current cell's text as it leaves, would write another row's text into its own cell.
    if (QWidget* focused = QApplication::focusWidget();
        focused && isAncestorOf(focused) && (!focused->isVisible() || !focused->isEnabled())) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    // As the window's own Tab chooses, with the grid and everything in it taken as one control.
    QWidget* top = window();
    for (QWidget* w = next ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // Skips the grid's own children, widgets of other windows and widgets that pass their
        // focus on to another. The focus chain is a ring, so the walk ends when it comes back to
        // the grid.
        if (isAncestorOf(w) || w->window() != top || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(top) && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Alone in its window the grid is its own next control: Tab from an editor ends the edit on the grid, as it
    // ends where another control takes the focus (the text editor keeps on when the focus goes to the grid).
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        HideEditor();
        return true;
    }
    return false;
}

void TCustomGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseDown(ButtonFromQt(e->button()), ShiftStateFromQt(QApplication::keyboardModifiers(), e->buttons()), p.x(), p.y());
}

void TCustomGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseDown(ButtonFromQt(e->button()),
              ShiftStateFromQt(QApplication::keyboardModifiers(), e->buttons()) | TShiftStateItem::ssDouble, p.x(), p.y());
}

void TCustomGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseMove(ShiftStateFromQt(QApplication::keyboardModifiers(), e->buttons()), p.x(), p.y());
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseUp(ButtonFromQt(e->button()), ShiftStateFromQt(QApplication::keyboardModifiers(), e->buttons()), p.x(), p.y());
}

// Decides whether a press at (X, Y) starts sizing a column or row at its border in the fixed area.
void TCustomGrid::CalcSizingState(int X, int Y)
{
    // Starts from the normal state, so a press away from a border clears whatever a former call
    // found. MouseMove calls this for the hover cursor too and puts the state back afterwards.
    FGridState = TGridState::gsNormal;
    auto nearBorder = [](const TGridAxis& axis, int pos, int extent) {
        // Just scrollable columns or rows can be sized. The difference must be below 4, so a
        // column at 100 and 64 wide, with its edge at 164, is caught from 161 to 167. Where two
        // edges lie close together the lower index wins.
        for (int i = std::max(axis.First(), axis.Fixed()); i < axis.Count() && axis.Pos(i) < extent; ++i) {
            const int edge = int(axis.Pos(i)) + axis.Size(i);
            if (std::abs(pos - edge) < kSizingTolerance)
                return i;
        }
        return -1;
    };
    // Columns are sized from the fixed rows and rows from the fixed columns. In the corner where
    // both apply, a column border is tried first.
    if (FOptions.testFlag(TGridOption::goColSizing) && Y < FRows->FixedExtent()) {
        const int c = nearBorder(*FCols, X, ClientWidth());
        if (c >= 0) {
            FGridState = TGridState::gsColSizing;
            FSizingIndex = c;
            // The start of the column, not the press point: during the drag the new width is
            // simply X minus this.
            FSizingOrigin = int(FCols->Pos(c));
            return;
        }
    }
    if (FOptions.testFlag(TGridOption::goRowSizing) && X < FCols->FixedExtent()) {
        const int r = nearBorder(*FRows, Y, ClientHeight());
        if (r >= 0) {
            FGridState = TGridState::gsRowSizing;
            FSizingIndex = r;
            FSizingOrigin = int(FRows->Pos(r));
        }
    }
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handler hears every button, while the grid itself goes on with the left one.
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft)
        return;
    if (focusPolicy() != Qt::NoFocus && !hasFocus()) {
        // From the editor too: its edit ends as the focus leaves it. A refused value keeps the focus in its
        // editor, and the click goes no further.
        setFocus(Qt::MouseFocusReason);
        // With no focus widget at all the click still goes on, since then no other control has
        // held on to the focus.
        if (QApplication::focusWidget() && !hasFocus())
            return;
    }
    // Looked up after the focus change, because ending an edit runs handlers that can change the
    // grid under the mouse.
    const TGridCoord hit = MouseCoord(X, Y);
    // Qt sent a normal press before the double click, so the cell has had its chance to become
    // current. The test against FCurrent keeps the editor shut for fixed cells and for a cell that
    // refused the selection.
    if (Shift.testFlag(TShiftStateItem::ssDouble)) {
        DblClick();
        if (hit == FCurrent && FOptions.testFlag(TGridOption::goEditing))
            ShowEditor();
        return;
    }
    CalcSizingState(X, Y);
    if (FGridState == TGridState::gsColSizing)
        FSizingStart = ColWidths(FSizingIndex);
    else if (FGridState == TGridState::gsRowSizing)
        FSizingStart = RowHeights(FSizingIndex);
    if (FGridState != TGridState::gsNormal)
        return;
    if (hit.X >= FixedCols() && hit.Y >= FixedRows()) {
        // With editing on, a press picks the cell and clicks at once, and the state stays normal,
        // so dragging selects nothing. Otherwise the press starts a selection and the click
        // follows in MouseUp. Shift keeps the anchor and stretches the range.
        if (FOptions.testFlag(TGridOption::goEditing)) {
            if (hit != FCurrent) {
                MoveCurrent(hit.X, hit.Y, true, true);
                UpdateEdit();
            }
            Click();
        } else {
            FGridState = TGridState::gsSelecting;
            MoveCurrent(hit.X, hit.Y, !Shift.testFlag(TShiftStateItem::ssShift), true);
        }
    } else if (FOptions.testFlag(TGridOption::goRowMoving) && hit.X >= 0 && hit.X < FixedCols() && hit.Y >= FixedRows()) {
        FGridState = TGridState::gsRowMoving;
        // In a move, FSizingIndex holds the row picked up and FMovePos the row it would drop on.
        // They start equal, so a press without a drag moves nothing.
        FSizingIndex = FMovePos = hit.Y;
    } else if (FOptions.testFlag(TGridOption::goColMoving) && hit.Y >= 0 && hit.Y < FixedRows() && hit.X >= FixedCols()) {
        FGridState = TGridState::gsColMoving;
        FSizingIndex = FMovePos = hit.X;
    }
}

TGridCoord TCustomGrid::ClampedCell(int X, int Y) const
{
    // Beyond an edge the drag reaches one cell past the last shown one, which scrolls.
    auto along = [](const TGridAxis& axis, int pos, int extent) {
        if (pos < axis.FixedExtent())
            return std::max(axis.Fixed(), axis.First() - 1);
        const int i = axis.CellAt(std::min(pos, extent - 1), extent);
        if (pos >= extent || i < 0)
            return std::min(axis.Count() - 1, axis.First() + std::max(1, axis.VisibleCount(extent)));
        return i;
    };
    return {along(*FCols, X, ClientWidth()), along(*FRows, Y, ClientHeight())};
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    switch (FGridState) {
    case TGridState::gsSelecting: {
        const TGridCoord cell = ClampedCell(X, Y);
        if (cell != FCurrent)
            MoveCurrent(cell.X, cell.Y, !FOptions.testFlag(TGridOption::goRangeSelect), true);
        break;
    }
    case TGridState::gsColSizing:
        // A pointer left of the column's start gives a negative width, which SetColWidths compares
        // as 0.
        SetColWidths(FSizingIndex, X - FSizingOrigin);
        break;
    case TGridState::gsRowSizing:
        SetRowHeights(FSizingIndex, Y - FSizingOrigin);
        break;
    case TGridState::gsColMoving:
        FMovePos = ClampedCell(X, Y).X;
        break;
    case TGridState::gsRowMoving:
        FMovePos = ClampedCell(X, Y).Y;
        break;
    case TGridState::gsNormal: {
        // Show where a press would size.
        const TGridState saved = FGridState;
        CalcSizingState(X, Y);
        const bool cols = FGridState == TGridState::gsColSizing;
        const bool rows = FGridState == TGridState::gsRowSizing;
        FGridState = saved;
        if (cols)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (rows)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        break;
    }
    }
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridState state = FGridState;
    // Handles the release point like a last move, so the drag ends exactly there even if no move
    // event came before the release.
    if (state != TGridState::gsNormal)
        MouseMove(Shift, X, Y);
    // Reset before the handlers below run, so a handler that opens a dialog or causes mouse moves
    // does not find a drag still going on.
    FGridState = TGridState::gsNormal;
    switch (state) {
    case TGridState::gsSelecting:
        UpdateEdit();
        Click();
        break;
    case TGridState::gsColMoving:
        // A column dropped where it started is left alone, and it cannot land among the fixed
        // columns.
        if (FMovePos >= FixedCols() && FMovePos != FSizingIndex)
            MoveColumn(FSizingIndex, FMovePos);
        break;
    case TGridState::gsRowMoving:
        if (FMovePos >= FixedRows() && FMovePos != FSizingIndex)
            MoveRow(FSizingIndex, FMovePos);
        break;
    case TGridState::gsColSizing:
        if (ColWidths(FSizingIndex) != FSizingStart)   // a press let go where it began resized nothing
            ColumnSized(FSizingIndex, FSizingStart);
        break;
    case TGridState::gsRowSizing:
        if (RowHeights(FSizingIndex) != FSizingStart)
            RowSized(FSizingIndex, FSizingStart);
        break;
    default:
        break;
    }
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomGrid::wheelEvent(QWheelEvent* e)
{
    // A wheel notch is 120 units, and fine devices send less. Three events of 40 add up to one
    // step, one event of -240 makes two, and a rest stays for the next event.
    FWheelAccumulator += e->angleDelta().y();
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    const QPoint p = e->position().toPoint();
    while (FWheelAccumulator >= 120) {
        FWheelAccumulator -= 120;
        DoMouseWheelUp(shift, {p.x(), p.y()});
    }
    while (FWheelAccumulator <= -120) {
        FWheelAccumulator += 120;
        DoMouseWheelDown(shift, {p.x(), p.y()});
    }
    e->accept();
}

// The wheel moves the current row, not just the view, so SelectCell may refuse it and Click fires
// as for a key. It stops at the last row.
bool TCustomGrid::DoMouseWheelDown(TShiftState, TPoint)
{
    if (Row() < RowCount() - 1)
        SetRow(Row() + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState, TPoint)
{
    if (Row() > FixedRows())
        SetRow(Row() - 1);
    return true;
}

// ---- keyboard ----

void TCustomGrid::keyPressEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const TShiftState shift = ShiftStateFromQt(e->modifiers());
    if (key != 0) {
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
        // Tested again because OnKeyDown gets the key by reference and can swallow it by setting
        // it to 0. That stops KeyDown but not the characters handled below.
        if (key != 0)
            KeyDown(key, shift);
    }
    // Enter and Esc go on to the window (its default and cancel buttons) unless the grid used them.
    bool used = key != VK_RETURN && key != VK_ESCAPE;
    for (QChar ch : e->text()) {
        if (!TypesCharacter(ch, e->modifiers()))
            continue;
        // A typed character or Backspace opens the editor with it when editing is on.
        if (FOptions.testFlag(TGridOption::goEditing) && !EditorHasFocus() && (ch == QChar(8) || ch >= QChar(32)) &&
            ch != QChar(127)) {
            ShowEditorChar(ch);
            continue;
        }
        QChar c = ch;
        KeyPress(c);
        // KeyPress or its handler clears the character to say it was used. That is how Enter, when
        // it opens or closes the editor, is kept from the window's default button.
        if (c.isNull())
            used = true;
    }
    e->setAccepted(used);
}

void TCustomGrid::keyReleaseEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key != 0) {
        const TShiftState shift = ShiftStateFromQt(e->modifiers());
        if (OnKeyUp)
            OnKeyUp(this, key, shift);
        if (key != 0)
            KeyUp(key, shift);
    }
}

void TCustomGrid::KeyUp(std::uint16_t&, TShiftState) {}

void TCustomGrid::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool ctrl = Shift.testFlag(TShiftStateItem::ssCtrl);
    const bool shift = Shift.testFlag(TShiftStateItem::ssShift);
    const bool rowSelect = FOptions.testFlag(TGridOption::goRowSelect);
    // Keys change these copies freely, even past the ends. Both are brought into range below or in
    // MoveTopLeft, so the single cases need no checks.
    TGridCoord target = FCurrent;
    TGridCoord topLeft{LeftCol(), TopRow()};
    const int page = std::max(1, VisibleRowCount());
    switch (Key) {
    case VK_UP:
        --target.Y;
        break;
    case VK_DOWN:
        ++target.Y;
        break;
    case VK_LEFT:
        // With row select there is no column to step to, so left and right scroll the view
        // instead.
        if (rowSelect)
            --topLeft.X;
        else
            --target.X;
        break;
    case VK_RIGHT:
        if (rowSelect)
            ++topLeft.X;
        else
            ++target.X;
        break;
    case VK_PRIOR:
        // Cell and view move by the same amount, so the cell keeps its place on screen: with 6
        // rows visible, row 5 under top row 3 becomes row 11 under top row 9 on Page Down.
        target.Y -= page;
        topLeft.Y -= page;
        break;
    case VK_NEXT:
        target.Y += page;
        topLeft.Y += page;
        break;
    case VK_HOME:
        if (ctrl)
            target.Y = FixedRows();
        target.X = FixedCols();
        break;
    case VK_END:
        if (ctrl)
            target.Y = RowCount() - 1;
        target.X = ColCount() - 1;
        break;
    case VK_TAB:
        if (!FOptions.testFlag(TGridOption::goTabs) || ctrl)
            return;
        // Tab walks the cells row by row and wraps at the grid's ends.
        if (shift) {
            // With 1 fixed and 5 in all on both axes, Shift+Tab from {1,3} goes to {4,2}, and from
            // {1,1} to {4,4}.
            if (--target.X < FixedCols()) {
                target.X = ColCount() - 1;
                if (--target.Y < FixedRows())
                    target.Y = RowCount() - 1;
            }
        } else if (++target.X >= ColCount()) {
            target.X = FixedCols();
            if (++target.Y >= RowCount())
                target.Y = FixedRows();
        }
        FocusCell(target.X, target.Y, true);
        return;
    case VK_F2:
        SetEditorMode(true);
        return;
    default:
        return;
    }
    target.X = std::max(FixedCols(), std::min(target.X, ColCount() - 1));
    target.Y = std::max(FixedRows(), std::min(target.Y, RowCount() - 1));
    // The view moves first, so the scroll that FocusCell may add starts from the new page and does
    // just what is still needed to show the cell.
    if (topLeft.X != LeftCol() || topLeft.Y != TopRow())
        MoveTopLeft(topLeft.X, topLeft.Y);
    // Shift with range select goes through even when the cell stays the same; the anchor is kept
    // either way.
    if (target != FCurrent || (shift && FOptions.testFlag(TGridOption::goRangeSelect)))
        FocusCell(target.X, target.Y, !shift);
}

void TCustomGrid::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
    // Enter opens the editor or closes it, and closing writes the text back. With an always
    // visible editor there is nothing to toggle, so the character stays unused.
    if (Key == QChar(13) && FOptions.testFlag(TGridOption::goEditing) &&
        !FOptions.testFlag(TGridOption::goAlwaysShowEditor)) {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = QChar();
    }
}

// ---- focus ----

bool TCustomGrid::EditorHasFocus() const
{
    return FInplaceEdit && FInplaceEdit->hasFocus();
}

void TCustomGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    InvalidateCell(Col(), Row());
    FocusChanged();
}

void TCustomGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    InvalidateCell(Col(), Row());
    FocusChanged();
}

// The grid and its editor count as one control: moving the focus between them neither enters nor exits; nor does
// the window losing and regaining the activation, which keeps the control that has its focus.
void TCustomGrid::FocusChanged()
{
    if (!isActiveWindow())
        return;
    const bool inside = hasFocus() || EditorHasFocus();
    if (inside == FFocusInside)
        return;
    // Stored before the handlers run, so a focus change made inside OnEnter or OnExit is judged
    // against the new state and does not repeat the event.
    FFocusInside = inside;
    if (inside)
        DoEnter();
    else
        DoExit();
}

void TCustomGrid::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TCustomGrid::DoExit()
{
    if (OnExit)
        OnExit(this);
}

// ---- in-place editor ----

TInplaceEdit* TCustomGrid::CreateEditor()
{
    return new TInplaceEdit(this);
}

// FEditorMode is the user's wish to edit; the options decide whether it can be met. UpdateEdit
// shows the editor just when both agree.
bool TCustomGrid::CanEditShow()
{
    return FOptions.testFlag(TGridOption::goEditing) && !FOptions.testFlag(TGridOption::goRowSelect) && FEditorMode;
}

QString TCustomGrid::GetEditText(int ACol, int ARow)
{
    QString value;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TCustomGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

QString TCustomGrid::GetEditMask(int, int) { return {}; }
int TCustomGrid::GetEditLimit() { return 0; }

void TCustomGrid::SetEditorMode(bool value)
{
    if (!value) {
        EndEditorMode();
        return;
    }
    ShowEditor();
    // Opened this way, by F2 for one, the editor starts with no text selected, so the next key
    // adds to the text rather than replacing it.
    if (FInplaceEdit)
        FInplaceEdit->Deselect();
}

void TCustomGrid::ShowEditor()
{
    FEditorMode = true;
    // An edit starts where the user sees it: an editor over a cell out of view stays hidden and the keys meant
    // for it are lost.
    if (FOptions.testFlag(TGridOption::goEditing) && !FOptions.testFlag(TGridOption::goRowSelect) &&
        CellRect(FCurrent.X, FCurrent.Y).IsEmpty())
        ClampInView(FCurrent);
    UpdateEdit();
}

// A key typed while the edit goes on in a cell scrolled out of view brings the cell back and types where the caret
// stood; a new edit types over the whole text.
void TCustomGrid::ShowEditorChar(QChar Ch)
{
    const bool goesOn = FEditorMode && FInplaceEdit && FInplaceCell == FCurrent;
    if (goesOn)
        ClampInView(FCurrent);
    ShowEditor();
    // The editor may still be hidden here, for example in row select mode; the character is then
    // dropped.
    if (!FInplaceEdit || !FInplaceEdit->isVisible())
        return;
    if (!goesOn)
        FInplaceEdit->selectAll();
    // Backspace needs its key code, while other characters travel as text with key 0. The event is
    // sent, not posted, so it is handled before the next character of the same key press.
    QKeyEvent typed(QEvent::KeyPress, Ch == QChar(8) ? Qt::Key_Backspace : 0, Qt::NoModifier, QString(Ch));
    QApplication::sendEvent(FInplaceEdit, &typed);
}

void TCustomGrid::HideEditor()
{
    // Cleared before HideEdit writes the text back: if a handler there leads to UpdateEdit,
    // CanEditShow already says no and the editor does not reopen.
    FEditorMode = false;
    HideEdit();
}

// Drops what was typed and loads the cell again. With FInplaceCell at -1, HideEdit returns early
// and writes nothing back, and UpdateEdit takes the current cell as a new one.
void TCustomGrid::InvalidateEditor()
{
    FInplaceCell = {-1, -1};
    UpdateEdit();
}

void TCustomGrid::HideEdit()
{
    if (!FInplaceEdit || FInplaceCell.X < 0)
        return;
    const TGridCoord cell = FInplaceCell;
    const bool hadFocus = FInplaceEdit->hasFocus();
    // Cleared first because hiding and SetEditText can lead back here; a nested call then finds no
    // edited cell and returns, so the text is written once.
    FInplaceCell = {-1, -1};
    // Taken before the hide: the focus the hide passes on may open the editor again on the next cell.
    const QString text = FInplaceEdit->CellText();
    FInplaceEdit->hide();
    SetEditText(cell.X, cell.Y, text);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    InvalidateCell(cell.X, cell.Y);
}

void TCustomGrid::UpdateEdit()
{
    // The editor is closed here just when the editing mode itself is off.
    if (!CanEditShow()) {
        if (!FEditorMode)
            HideEdit();
        return;
    }
    if (!FInplaceEdit)
        FInplaceEdit = CreateEditor();
    // A new cell: HideEdit stores the old text under the old cell first, and only then does
    // FInplaceCell change. Swapping the two would write the text into the wrong cell. For the same
    // cell this is skipped, so typed text survives a mere update.
    if (FInplaceCell != FCurrent) {
        HideEdit();
        FInplaceCell = FCurrent;
        FInplaceEdit->UpdateContents();
        FInplaceEdit->selectAll();
    }
    PlaceEditor();
    // An editor hidden because its cell is out of view does not get the focus.
    if (FInplaceEdit->isVisible())
        FInplaceEdit->setFocus(Qt::OtherFocusReason);
}

void TCustomGrid::PlaceEditor()
{
    if (!FInplaceEdit || FInplaceCell.X < 0)
        return;
    const TRect r = CellRect(FInplaceCell.X, FInplaceCell.Y);
    // Only the widget is hidden. FInplaceCell and the typed text stay, so the edit goes on when
    // the cell scrolls back into view.
    if (r.IsEmpty()) {
        FInplaceEdit->hide();
        return;
    }
    FInplaceEdit->UpdateLoc(r);
    FInplaceEdit->show();
}

// ---- string grid ----

TStringGrid::TStringGrid(QWidget* parent)
    : TCustomGrid(parent)
{
}

void TStringGrid::SetCells(int ACol, int ARow, const QString& value)
{
    // Lets the first write to a row reserve room for all columns at once, instead of growing the
    // row cell by cell.
    FStore.SetRowWidthHint(ColCount());
    FStore.SetText(ACol, ARow, value);
    InvalidateCell(ACol, ARow);
}

// Asks for no repaint, because the default drawing shows just the text.
void TStringGrid::SetObjects(int ACol, int ARow, TObject* value)
{
    FStore.SetRowWidthHint(ColCount());
    FStore.SetObject(ACol, ARow, value);
}

// Cells missing from a short list are cleared up to the last column, so the whole row is replaced
// and repainted, fixed columns included.
void TStringGrid::SetRows(int ARow, const TGridCells& value)
{
    FStore.SetRow(ARow, value, ColCount());
    InvalidateGridRect({0, ARow, ColCount() - 1, ARow});
}

void TStringGrid::SetCols(int ACol, const TGridCells& value)
{
    FStore.SetCol(ACol, value, RowCount());
    InvalidateGridRect({ACol, 0, ACol, RowCount() - 1});
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TCanvas* canvas = Canvas();
    // The focused cell keeps the normal colours inside a selection, so it stands out, unless
    // goDrawFocusSelected is on.
    const bool selected = AState.testFlag(TGridDrawStateItem::gdSelected) &&
                          (!AState.testFlag(TGridDrawStateItem::gdFocused) ||
                           Options().testFlag(TGridOption::goDrawFocusSelected));
    canvas->Brush().SetStyle(TBrushStyle::bsSolid);
    canvas->Brush().SetColor(AState.testFlag(TGridDrawStateItem::gdFixed) ? FixedColor()
                             : selected                                  ? clHighlight
                                                                         : Color());
    // Set for each cell, because the canvas font is shared and the cell before may have left the
    // highlight colour in it.
    canvas->Font().SetColor(selected ? clHighlightText : Font().Color());
    canvas->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    // The event comes last, so a handler can paint over the finished cell.
    TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
}

QString TStringGrid::GetEditText(int ACol, int ARow)
{
    // The handler gets the stored text to start from and may change what the editor shows; the
    // store itself is not touched.
    QString value = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    // Unchanged text is not written, which saves a repaint, but the event below still fires at the
    // end of each edit.
    if (Value != Cells(ACol, ARow))
        SetCells(ACol, ARow, Value);
    TCustomGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // The store moves before the event, so a handler already reads the cells at their new places.
    FStore.MoveCol(FromIndex, ToIndex);
    TCustomGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    FStore.MoveRow(FromIndex, ToIndex);
    TCustomGrid::RowMoved(FromIndex, ToIndex);
}
