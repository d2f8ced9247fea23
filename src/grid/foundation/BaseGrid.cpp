#include "grid/foundation/BaseGrid.h"
#include <QScopedValueRollback>

#include "grid/foundation/CellProperties.h"
#include "grid/model/GridText.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/UndoRedo.h"
#include "platform/GridEdit.h"
#include <algorithm>
#include <typeinfo>

TBaseGrid::TBaseGrid(QWidget* AOwner)
    : TStringGrid(AOwner)
{
    OnGetDisplText.OnAssigned([this] { DisplayTextsChanged(); });
    OnGetDisplWideText.OnAssigned([this] { DisplayTextsChanged(); });
}

TBaseGrid::~TBaseGrid()
{
    FDestroying = true;
    FreeAllCellObjects();
}

// ---- ownership ----

TObject* TBaseGrid::Adopt(std::unique_ptr<TObject> object)
{
    TObject* raw = object.get();
    if (raw)
        FOwned[raw] = std::move(object);
    return raw;
}

void TBaseGrid::Release(TObject* object)
{
    FOwned.erase(object);
}

// ---- cell access ----

namespace {
// Every cell read asks for a cell's properties, often several times: a type check costs less than a cast.
TCellProperties* AsProps(TObject* Object)
{
    return Object && typeid(*Object) == typeid(TCellProperties) ? static_cast<TCellProperties*>(Object) : nullptr;
}
} // namespace

TCellProperties* TBaseGrid::PropsAt(int c, int r) const
{
    return AsProps(GetGridObject(c, r));
}

// A search reading hidden rows as shown raises FNormalRowCount over them for its hooks' call.
TCellProperties* TBaseGrid::PropsIn(int ACol, int ARow) const
{
    return ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < std::max(RowCount(), FNormalRowCount)
               ? PropsAt(ACol, ARow)
               : nullptr;
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const
{
    return PropsIn(ACol, ARow) != nullptr;
}

QString TBaseGrid::GetShownCell(int c, int r)
{
    return ShownTextAt(TextPlace(c, r), r);
}

QString TBaseGrid::ShownTextAt(const TTextPlace& At, int r)
{
    // A parked base has no row of its own on screen: the hooks hear of the row read.
    return ShownStoredText(At.Col, At.Parked ? r : At.Row,
                           At.Parked ? AllGridCells(At.Col, At.Row) : GetGridCell(At.Col, At.Row));
}

QString TBaseGrid::StoredText(int ACol, int ARow) const
{
    const TTextPlace at = TextPlace(ACol, ARow);
    return at.Parked ? AllGridCells(at.Col, at.Row) : GetGridCell(at.Col, at.Row);
}

QString TBaseGrid::GetEditText(int ACol, int ARow)
{
    QString value = StoredText(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TBaseGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    if (Value != StoredText(ACol, ARow))
        SetCellEx(ACol, ARow, Value);
    TCustomGrid::SetEditText(ACol, ARow, Value);
}

void TBaseGrid::ApplyDisplayHooks(int ACol, int ARow, QString& Value)
{
    GetDisplText(ACol, ARow, Value);
    if (OnGetDisplWideText) {
        QString wide = DecodeWideCellText(Value);
        GetDisplWideText(ACol, ARow, wide);
        Value = EncodeWideCellText(wide);
    }
}

bool TBaseGrid::FooterHears(int ACol, int ARealRow)
{
    if (FooterReads(ACol))
        return true;
    TMergeRange m;
    return MayHoldRanges() && RealRowMergeRange(ACol, ARealRow, m) && m.Col == ACol && m.Row == ARealRow &&
           m.SpanX > 0;
}

void TBaseGrid::SetCellEx(int c, int r, const QString& Value)
{
    const QScopedValueRollback told(FFooterTold, true);
    const TTextPlace at = TextPlace(c, r);
    // A base parked in a hidden row tells the footer where it is written.
    const bool footed = FHideLastRow && !at.Parked && at.Row < RowCount() - 1 &&
                        FooterHears(at.Col, RealOf(TShownRow(at.Row)).Value());
    const bool heard = footed && GetGridCell(at.Col, at.Row) != Value;
    const int real = heard ? RealOf(TShownRow(at.Row)).Value() : -1;
    if (heard)
        FooterCellWrite(at.Col, real, true);
    if (HasCellProperties(c, r)) {
        if (at.Parked) {
            SetAllGridCells(at.Col, at.Row, Value);
        } else {
            SetGridCell(at.Col, at.Row, Value);
            CellTextChanged(at.Col, at.Row);
        }
        if (parentWidget())
            RepaintCell(c, r);
    } else {
        SetGridCell(c, r, Value);
    }
    if (heard)
        FooterCellWrite(at.Col, real, false);
    if (FHideLastRow && r == RowCount() - 1)
        FooterChanged();
}

TCellProperties* TBaseGrid::GetCellProperties(int c, int r)
{
    if (TCellProperties* props = PropsAt(c, r))
        return props;
    if (c < 0 || r < 0)
        return nullptr;
    // Stored before the look is applied, so that the repaints below find it.
    auto* props = static_cast<TCellProperties*>(Adopt(std::make_unique<TCellProperties>(this, c, r)));
    SetGridObject(c, r, props);
    TFont font;
    TBrush brush;
    TColor colorTo = clNone;
    TColor mirrorColor = clNone;
    TColor mirrorColorTo = clNone;
    TAlignment ha = TAlignment::taLeftJustify;
    TVAlignment va = TVAlignment::vtaTop;
    bool ww = FWordWrap;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    GetDefaultCellProperties(c, r, font, brush, colorTo, mirrorColor, mirrorColorTo, ha, va, ww, gd);
    props->SetCalcType(TColumnCalcType::acNONE);
    props->SetAlignment(ha);
    props->SetVAlignment(va);
    props->SetWordWrap(ww);
    props->SetFontName(font.Name());
    props->SetFontSize(font.Size());
    props->SetFontStyle(font.Style());
    props->SetFontColor(font.Color());
    props->SetBrushColor(brush.Color());
    props->SetBrushColorTo(colorTo);
    props->SetGradientDirection(gd);
    return props;
}

void TBaseGrid::SetCellProperties(int c, int r, std::unique_ptr<TCellProperties> Value)
{
    if (c < 0 || r < 0)
        return;
    if (TCellProperties* old = PropsAt(c, r))
        Release(old);
    SetGridObject(c, r, Adopt(std::move(Value)));
    if (GetGridObject(c, r))
        FHasCellProps = true;
}

TObject* TBaseGrid::GetObjectEx(int c, int r) const
{
    const TCellProperties* props = PropsAt(c, r);
    return props ? props->CellObject() : nullptr;
}

TObject* TBaseGrid::GetGraphicObjectEx(int c, int r) const
{
    const TCellProperties* props = PropsAt(c, r);
    return props ? props->GraphicObject() : nullptr;
}

TObject* TBaseGrid::GraphicOfProps(const TCellProperties* Props)
{
    return Props->GraphicObject();
}

// An empty cell gets a passing blank so that the writes go through the merged-cell path like any other.
void TBaseGrid::StoreCellObject(int c, int r, const std::function<void(TCellProperties*)>& store)
{
    const bool empty = GetCellEx(c, r).isEmpty();
    if (empty)
        SetCellEx(c, r, QStringLiteral(" "));
    if (TCellProperties* props = GetCellProperties(c, r))
        store(props);
    if (empty)
        SetCellEx(c, r, QString());
}

void TBaseGrid::SetObjectEx(int c, int r, TObject* Value)
{
    StoreCellObject(c, r, [Value](TCellProperties* props) { props->SetCellObject(Value); });
}

void TBaseGrid::SetGraphicObjectEx(int c, int r, TObject* Value)
{
    if (FDestroying)
        return;
    StoreCellObject(c, r, [this, Value](TCellProperties* props) {
        if (props->GraphicOwned() && props->GraphicObject() != Value)
            Release(props->GraphicObject());   // a replaced graphic the grid owned goes now, not with the grid
        props->SetGraphic(Value, false);
    });
}

void TBaseGrid::SetGraphicObjectEx(int c, int r, std::unique_ptr<TObject> Value)
{
    if (FDestroying || c < 0 || r < 0)
        return;
    TObject* owned = Adopt(std::move(Value));
    StoreCellObject(c, r, [this, owned](TCellProperties* props) {
        if (props->GraphicOwned() && props->GraphicObject() != owned)
            Release(props->GraphicObject());
        props->SetGraphic(owned, true);
    });
}

void TBaseGrid::FreeCellObjects(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (!FHasCellProps)
        return;
    // Only the part of the rectangle the store can hold is visited.
    const int lastRow = std::min(ARow2, StoreRowExtent() - 1);
    for (int r = std::max(0, ARow1); r <= lastRow; ++r) {
        const int lastCol = std::min(ACol2, StoreColExtent(r) - 1);
        for (int c = std::max(0, ACol1); c <= lastCol; ++c) {
            TCellProperties* props = PropsAt(c, r);
            if (!props)
                continue;
            if (props->GraphicOwned())
                Release(props->GraphicObject());
            SetGridObject(c, r, nullptr);
            Release(props);
        }
    }
}

void TBaseGrid::FreeCellProps(int ACol, int ARow)
{
    if (TCellProperties* props = PropsAt(ACol, ARow)) {
        SetGridObject(ACol, ARow, nullptr);
        Release(props);
    }
}

void TBaseGrid::FreeAllCellObjects()
{
    int widest = 0;
    for (int r = 0; r < StoreRowExtent(); ++r)
        widest = std::max(widest, StoreColExtent(r));
    FreeCellObjects(0, 0, widest - 1, StoreRowExtent() - 1);
}

// ---- merged cells ----

// The store's column of a display column; a column outside the display stays as it is.
int TBaseGrid::StoreCol(int ACol) const
{
    return ACol >= 0 && ACol < ColCount() ? RealOf(TShownCol(ACol)).Value() : ACol;
}

// A range's encoding counts real rows and columns, hidden ones included, and hiding never rewrites it: the range
// is read through what is shown of it, and comes back whole when its rows and columns are shown again.

const TCellProperties* TBaseGrid::PropsAtRealRow(int c, int RealRow) const
{
    if (IsHiddenRow(RealRow)) {
        TObject** slot = HiddenRowObjectSlot(c, RealRow, false);
        return slot ? AsProps(*slot) : nullptr;
    }
    return PropsIn(c, ShownOf(TRealRow(RealRow)).Value());
}

TCellProperties* TBaseGrid::PropsAtRealRow(int c, int RealRow, bool Make)
{
    if (!Make)
        return const_cast<TCellProperties*>(std::as_const(*this).PropsAtRealRow(c, RealRow));
    if (!IsHiddenRow(RealRow))
        return GetCellProperties(c, ShownOf(TRealRow(RealRow)).Value());
    TObject** slot = HiddenRowObjectSlot(c, RealRow, true);
    if (!slot)
        return nullptr;
    if (!*slot)
        *slot = Adopt(std::make_unique<TCellProperties>(this, c, RealRow));
    return AsProps(*slot);
}

bool TBaseGrid::RealMergeRange(int c, int r, TMergeRange& Range) const
{
    return HasCellProperties(c, r) && RealRowMergeRange(c, RealOf(TShownRow(r)).Value(), Range);
}

bool TBaseGrid::RealRowMergeRange(int c, int RealRow, TMergeRange& Range) const
{
    const TCellProperties* props = PropsAtRealRow(c, RealRow);
    if (!props || props->CellSpanX() == -1 || props->CellSpanY() == -1)
        return false;
    Range = {c, RealRow, 0, 0};
    if (!props->IsBaseCell()) {
        Range.Col -= props->CellSpanX();
        Range.Row -= props->CellSpanY();
        props = PropsAtRealRow(Range.Col, Range.Row);
    }
    if (props && props->IsBaseCell()) {
        Range.SpanX = std::max(props->CellSpanX(), 0);
        Range.SpanY = std::max(props->CellSpanY(), 0);
    }
    return true;
}

// What is shown of a range: the base in the store's columns and rows, the spans in shown columns and rows. A
// hidden base cell leaves the first shown cell of the range standing where the range is drawn; the text stays
// the base cell's (TextCell). Nothing outside the range is ever read for it.
bool TBaseGrid::ShownMergeRange(int c, int r, TPoint& Base, TPoint& Span) const
{
    TMergeRange m;
    if (!RealMergeRange(c, r, m))
        return false;
    const int real = RealOf(TShownRow(r)).Value();
    if (c < m.Col || c > m.Col + m.SpanX || real < m.Row || real > m.Row + m.SpanY) {
        // An encoding that does not hold the cell names a base without a range.
        const bool baseShown = !IsHiddenRow(m.Row) && !IsHiddenColumn(m.Col);
        Base = baseShown ? TPoint{m.Col, ShownOf(TRealRow(m.Row)).Value()} : TPoint{c, r};
        Span = {0, 0};
        return true;
    }
    int first = m.Col;
    int shownCols = 0;
    for (int col = m.Col + m.SpanX; col >= m.Col; --col)
        if (!IsHiddenColumn(col)) {
            first = col;
            ++shownCols;
        }
    const int top = ShownOf(TRealRow(m.Row)).Value();   // a hidden row maps to the next shown row's place
    Base = {first, top};
    Span = {std::max(shownCols - 1, 0), ShownOf(TRealRow(m.Row + m.SpanY + 1)).Value() - top - 1};
    return true;
}

TPoint TBaseGrid::BaseCell(int ACol, int ARow) const
{
    // Every cell read asks this: a grid that never had cell properties answers at once.
    TPoint base, span;
    if (!FHasCellProps || !ShownMergeRange(ACol, ARow, base, span))
        return {ACol, ARow};
    return base;
}

TPoint TBaseGrid::RangeTextCell(int ACol, int ARealRow) const
{
    TMergeRange m;
    if (!FHasCellProps || !RealRowMergeRange(ACol, ARealRow, m))
        return {ACol, ARealRow};
    return {m.Col, m.Row};
}

TBaseGrid::TTextPlace TBaseGrid::TextPlace(int c, int r) const
{
    // Every cell read asks this: a cell without properties holds its own text; a shown row's properties are its
    // real row's, and tell at once where its text is.
    if (!FHasCellProps)
        return {c, r, false};
    const TCellProperties* props = PropsIn(c, r);
    if (!props)
        return {c, r, false};
    const int real = RealOf(TShownRow(r)).Value();
    const TPoint t = r < RowCount() ? RangeTextOf(props, c, real) : RangeTextCell(c, real);
    if (t == TPoint{c, real} && r < RowCount())
        return {c, r, false};
    if (IsHiddenRow(t.Y))
        return {t.X, t.Y, true};
    return {t.X, ShownOf(TRealRow(t.Y)).Value(), false};
}

TPoint TBaseGrid::UnhiddenTextCell(int c, int r) const
{
    return RangeTextOf(FHasCellProps ? PropsIn(c, r) : nullptr, c, r);
}

TPoint TBaseGrid::RangeTextOf(const TCellProperties* Props, int c, int r)
{
    if (!Props || Props->CellSpanX() == -1 || Props->CellSpanY() == -1 || Props->IsBaseCell())
        return {c, r};
    return {c - Props->CellSpanX(), r - Props->CellSpanY()};
}

QString TBaseGrid::UnhiddenCell(int c, int r, TPoint At)
{
    return !FHasCellProps && !HasDisplayHooks() ? GetGridCell(c, r) : ShownTextAt({At.X, At.Y, false}, r);
}

TPoint TBaseGrid::TextCell(int ACol, int ARow) const
{
    const TTextPlace at = TextPlace(ACol, ARow);
    return at.Parked ? BaseCell(ACol, ARow) : TPoint{at.Col, at.Row};
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    return BaseCell(ACol, ARow) == TPoint{ACol, ARow};
}

bool TBaseGrid::GetBaseCellOf(int ACol, int ARow, int& BaseCol, int& BaseRow) const
{
    const TPoint b = BaseCell(ACol, ARow);
    BaseCol = b.X;
    BaseRow = b.Y;
    return b == TPoint{ACol, ARow};
}

// From the cell's own encoding: a range stays merged while some of its rows or columns are hidden.
bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    if (!FHasCellProps || !HasCellProperties(ACol, ARow))
        return false;
    const TCellProperties* props = PropsAt(ACol, ARow);
    return props->CellSpanX() > 0 || props->CellSpanY() > 0;
}

bool TBaseGrid::IsMergedNonBaseCell(int ACol, int ARow) const
{
    return IsMergedCell(ACol, ARow) && !IsBaseCell(ACol, ARow);
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    return CellSpan(ACol, ARow).X > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    return CellSpan(ACol, ARow).Y > 0;
}

TPoint TBaseGrid::CellSpan(int ACol, int ARow) const
{
    TPoint base, span;
    if (!FHasCellProps || !ShownMergeRange(ACol, ARow, base, span))
        return {0, 0};
    return span;
}

TPoint TBaseGrid::CellExt(int ACol, int ARow) const
{
    const TPoint span = CellSpan(ACol, ARow);
    if (span == TPoint{0, 0})
        return {0, 0};
    const TPoint b = BaseCell(ACol, ARow);
    return {ShownOf(TRealCol(b.X)).Value() + span.X - ShownOf(TRealCol(ACol)).Value(), b.Y + span.Y - ARow};
}

// The far column is the real column of the range's last shown one, so that the spans stay counts of shown columns.
TRect TBaseGrid::FullCell(int c, int r) const
{
    const TPoint b = BaseCell(c, r);
    const TPoint span = CellSpan(c, r);
    return {b.X, b.Y, span.X > 0 ? StoreCol(ShownOf(TRealCol(b.X)).Value() + span.X) : b.X, b.Y + span.Y};
}

TRect TBaseGrid::ShownFullCell(int ACol, int ARow) const
{
    // Painting asks for every cell: a grid that never had cell properties has no range to map.
    if (!FHasCellProps)
        return {ACol, ARow, ACol, ARow};
    const TRect real = FullCell(StoreCol(ACol), ARow);
    return {ShownOf(TRealCol(real.Left)).Value(), real.Top, ShownOf(TRealCol(real.Right)).Value(), real.Bottom};
}

TPoint TBaseGrid::ShownBaseCell(int ACol, int ARow) const
{
    const TRect range = ShownFullCell(ACol, ARow);
    return {range.Left, range.Top};
}

int TBaseGrid::MinRowSpan(int ARow) const
{
    int result = RowCount();
    for (int c = 0; c < ColCount(); ++c) {
        const int span = CellSpan(c, ARow).Y;
        if (span > 0)
            result = std::min(result, span);
    }
    return result;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    int result = 0;
    for (int c = 0; c < ColCount(); ++c)
        result = std::max(result, CellSpan(c, ARow).Y);
    return result;
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool counted = false;
    for (int c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, ARow1).Y > 0 && CellSpan(c, ARow2).Y > 0) {
            if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y)
                return false;
            counted = true;
        }
    }
    return counted;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    bool counted = false;
    for (int r = 0; r < RowCount(); ++r) {
        const int span1 = CellSpan(ACol1, r).X;
        const int span2 = CellSpan(ACol2, r).X;
        if (span1 > 0 && span2 > 0) {
            if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X)
                return false;
            counted = true;
        } else if (span1 != span2) {
            return false;
        }
    }
    return counted;
}

// The range takes the shown rows r .. r + spany - 1 and every real row between them, hidden ones included, so
// that it stays one block when they are shown.
void TBaseGrid::MergeCells(int c, int r, int spanx, int spany)
{
    ++FMergeCount;
    if (c < 0 || r < 0 || c >= TotalColCount() || r >= RowCount())
        return;
    // A range past the grid would leave cells that no query can see as merged.
    spanx = std::min(spanx, TotalColCount() - c);
    spany = std::min(spany, RowCount() - r);
    if (spanx < 1 || spany < 1)
        return;
    const int top = RealOf(TShownRow(r)).Value();
    const int bottom = RealOf(TShownRow(r + spany - 1)).Value();
    // A range the new one overlaps is split first: none of its cells may keep naming its old base.
    TMergeRange old;
    for (int i = c; i < c + spanx; ++i)
        for (int j = top; j <= bottom; ++j)
            if (RealRowMergeRange(i, j, old))
                SplitRange(old);
    FRangesMade = true;
    const TMergeRange made{c, top, spanx - 1, bottom - top};
    FRangeCols = std::max(FRangeCols, made.SpanX);
    FRangeRows = std::max(FRangeRows, made.SpanY);
    RangeCover(made, true, true);
    for (int i = c; i < c + spanx; ++i) {
        for (int j = top; j <= bottom; ++j) {
            TCellProperties* props = PropsAtRealRow(i, j, true);
            if (!props)
                continue;
            const bool base = i == c && j == top;
            props->SetIsBaseCell(base);
            props->SetCellSpanX(base ? spanx - 1 : i - c);
            props->SetCellSpanY(base ? bottom - top : j - top);
        }
    }
    RangeCover(made, false, true);
    RepaintMergedCells(c, r, c + spanx - 1, r + spany - 1);
}

void TBaseGrid::SplitCells(int c, int r)
{
    TMergeRange m;
    if (GetCellProperties(c, r) && RealMergeRange(c, r, m) && PropsAtRealRow(m.Col, m.Row))
        SplitRange(m);
    --FMergeCount;
}

void TBaseGrid::SplitRange(const TMergeRange& Range)
{
    const TMergeRange m = Range;   // Range may be a cell's own record, rewritten below
    RangeCover(m, true, false);
    for (int i = m.Col; i <= m.Col + m.SpanX; ++i) {
        for (int j = m.Row; j <= m.Row + m.SpanY; ++j) {
            if (TCellProperties* cell = PropsAtRealRow(i, j, !IsHiddenRow(j))) {
                cell->SetIsBaseCell(true);
                cell->SetCellSpanX(-1);
                cell->SetCellSpanY(-1);
            }
        }
    }
    RangeCover(m, false, false);
    const int top = ShownOf(TRealRow(m.Row)).Value();
    RepaintMergedCells(m.Col, top, m.Col + m.SpanX, ShownOf(TRealRow(m.Row + m.SpanY + 1)).Value() - 1);
}

void TBaseGrid::RepaintMergedCells(int c1, int r1, int c2, int r2)
{
    for (int i = c1; i <= c2; ++i)
        for (int j = r1; j <= r2; ++j)
            RepaintCell(ShownOf(TRealCol(i)).Value(), j);
}

// ---- geometry ----

TRect TBaseGrid::CalcCellRect(int ACol, int ARow) const
{
    int x = int(ColOffset(ACol));
    int y = int(RowOffset(ARow));
    TRect r{x, y, x + ColWidths(ACol), y + RowHeights(ARow)};
    if (ACol >= FixedCols())
        OffsetRect(r, -int(ColOffset(LeftCol())), 0);
    if (ARow >= FixedRows())
        OffsetRect(r, 0, -int(RowOffset(TopRow())));
    TRect origin = TStringGrid::CellRect(LeftCol(), TopRow());
    if (ACol < FixedCols())
        origin.Left = 0;
    if (ARow < FixedRows())
        origin.Top = 0;
    OffsetRect(r, origin.Left, origin.Top);
    return r;
}

bool TBaseGrid::HasMergeEncoding(int c, int r) const
{
    if (!HasCellProperties(c, r))
        return false;
    const TCellProperties* props = PropsAt(c, r);
    return props->CellSpanX() != -1 || props->CellSpanY() != -1;
}

// From the range's base cell to its far corner, over what is shown of it; c is a real column. For painting, an
// end cell of zero width still counts one pixel, so that a range ending in a column sized to nothing keeps its edge.
TRect TBaseGrid::RangeRect(int c, int r, bool WidenEmptyEnds) const
{
    const TPoint b = BaseCell(c, r);
    const TPoint span = CellSpan(c, r);
    TRect r1 = CalcCellRect(ShownOf(TRealCol(b.X)).Value(), b.Y);
    TRect r2 = CalcCellRect(ShownOf(TRealCol(b.X)).Value() + span.X, b.Y + span.Y);
    if (WidenEmptyEnds && r1.Width() == 0)
        ++r1.Right;
    if (WidenEmptyEnds && r2.Width() == 0)
        --r2.Left;
    return {std::min(r1.Left, r2.Left), std::min(r1.Top, r2.Top), std::max(r1.Right, r2.Right),
            std::max(r1.Bottom, r2.Bottom)};
}

TRect TBaseGrid::CellRect(int c, int r) const
{
    const int real = StoreCol(c);
    if (HasMergeEncoding(real, r))
        return RangeRect(real, r, true);
    if (HasCellProperties(real, r) && PropsAt(real, r)->Control())
        return CalcCellRect(c, r);
    // Out of view the toolkit gives no place: an empty rectangle, not a cell-sized one at the grid's corner, which
    // would paint and frame another cell.
    const TRect shown = TStringGrid::CellRect(c, r);
    if (shown.IsEmpty())
        return {};
    return {shown.Left, shown.Top, shown.Left + ColWidths(c), shown.Top + RowHeights(r)};
}

TPoint TBaseGrid::CellSize(int c, int r) const
{
    const int real = StoreCol(c);
    const TRect rect = HasMergeEncoding(real, r) ? RangeRect(real, r, false) : CalcCellRect(c, r);
    return {rect.Width(), rect.Height()};
}

void TBaseGrid::RepaintCell(int c, int r)
{
    if (!viewport()->isVisible())
        return;
    const TRect rect = CellRect(c, r);
    if (!rect.IsEmpty())
        viewport()->update(rect.toQRect());
}

void TBaseGrid::MoveToBaseCell()
{
    const int real = StoreCol(Col());
    if (HasCellProperties(real, Row())) {
        const TPoint b = BaseCell(real, Row());
        if (b.X != real)
            SetCol(ShownOf(TRealCol(b.X)).Value());
        if (b.Y != Row())
            SetRow(b.Y);
    }
}

// ---- slots ----

void TBaseGrid::ClearColSlots(int ACol)
{
    for (int r = 0; r < RowCount(); ++r) {
        SetGridObject(ACol, r, nullptr);
        SetCellEx(ACol, r, QString());
    }
}

void TBaseGrid::ClearRowSlots(int ARow)
{
    for (int c = 0; c < ColCount(); ++c) {
        SetGridObject(c, ARow, nullptr);
        SetCellEx(c, ARow, QString());
    }
}

void TBaseGrid::ClearCellSlot(int ACol, int ARow)
{
    SetCellEx(ACol, ARow, QString());
    SetGridObject(ACol, ARow, nullptr);
}

// ---- virtual operations ----

bool TBaseGrid::IsFixed(int, int) { return false; }
int TBaseGrid::GetNodeIndent(int) { return 0; }
bool TBaseGrid::HasNodes() { return false; }
void TBaseGrid::FooterChanged() {}
void TBaseGrid::CellTextChanged(int, int) {}
bool TBaseGrid::UseCellBorders() { return false; }
bool TBaseGrid::IsToolkitStyled() { return false; }

void TBaseGrid::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState)
{
    TRect r = ARect;
    ACanvas->Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas->DrawText(GetCellEx(ACol, ARow), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    ACanvas->Brush().SetStyle(TBrushStyle::bsSolid);
}

void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TBrush&, TColor&, TColor&, TColor&,
                                    TFont&, TAlignment&, TVAlignment&, bool&, TCellGradientDirection&)
{
}

void TBaseGrid::GetDisplText(int ACol, int ARow, QString& Value)
{
    if (OnGetDisplText)
        OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int ACol, int ARow, QString& Value)
{
    if (OnGetDisplWideText)
        OnGetDisplWideText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDefaultCellProperties(int, int, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                         TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                         TVAlignment& VA, bool& WW, TCellGradientDirection& GD)
{
    AFont = Font();
    ABrush.SetColor(Color());
    AColorTo = clNone;
    AMirrorColor = clNone;
    AMirrorColorTo = clNone;
    HA = TAlignment::taLeftJustify;
    VA = TVAlignment::vtaTop;
    WW = FWordWrap;
    GD = TCellGradientDirection::GradientVertical;
}

// ---- toolkit overrides ----

bool TBaseGrid::SelectCell(int ACol, int ARow)
{
    if (UseRightToLeftAlignment()) {
        const bool result = TStringGrid::SelectCell(ACol, ARow);
        InvalidateGrid();
        return result;
    }
    RepaintCell(Col(), Row());
    const bool result = TStringGrid::SelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return result;
}

void TBaseGrid::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // The range in display columns: the store's columns are real ones.
    const int real = StoreCol(Col());
    const bool merged = HasCellProperties(real, Row());
    const TPoint base = BaseCell(real, Row());
    const TPoint b{ShownOf(TRealCol(base.X)).Value(), base.Y};
    switch (Key) {
    // Leaving a range to the left or upwards starts from its base cell, so that the step lands just outside.
    case VK_LEFT:
        if (merged && b.X < Col() && Col() > FixedCols())
            SetCol(b.X);
        break;
    case VK_UP:
        if (merged && b.Y < Row() && Row() > FixedRows())
            SetRow(b.Y);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (merged)
            StepPastRange(Key);
        break;
    // The editor of a range opens on its base cell: moving there afterwards would close it again.
    case VK_F2:
        if (merged)
            MoveToBaseCell();
        break;
    default:
        break;
    }
    const bool pageDown = Key == VK_NEXT;
    TStringGrid::KeyDown(Key, Shift);
    if (pageDown)
        KeepOffFooterRow();
    MoveToBaseCell();
}

// Right and Down leave a range from its far edge, so that the step lands just past it. Where the far edge may not
// be current (a covered cell, refused without goRangeSelect) the key lands past it itself.
void TBaseGrid::StepPastRange(std::uint16_t& Key)
{
    const bool across = Key == VK_RIGHT;
    const int real = StoreCol(Col());
    const TPoint base = BaseCell(real, Row());
    const TPoint span = CellSpan(real, Row());
    const int at = across ? Col() : Row();
    const int count = across ? ColCount() : RowCount();
    const int first = across ? ShownOf(TRealCol(base.X)).Value() : base.Y;
    const int edge = first + (across ? span.X : span.Y);
    if (edge < at || at >= count - 1 || first >= count - 1)
        return;
    const auto go = [&](int to) { across ? SetCol(to) : SetRow(to); };
    if (Options().testFlag(TGridOption::goRangeSelect)) {
        go(std::min(edge, count - 1));
        return;
    }
    if (edge + 1 < count)
        go(edge + 1);
    Key = 0;
}

// The hidden footer row is painted blank under the floating footer: paging and the wheel stop above it.
void TBaseGrid::KeepOffFooterRow()
{
    if (FHideLastRow && RowCount() - 1 > FixedRows() && Row() == RowCount() - 1)
        SetRow(RowCount() - 2);
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // Without this the wheel would step into the range's next row and back to its base cell, forever.
    std::uint16_t key = VK_DOWN;
    if (HasCellProperties(StoreCol(Col()), Row()))
        StepPastRange(key);
    const bool result = key == 0 || TStringGrid::DoMouseWheelDown(Shift, MousePos);
    KeepOffFooterRow();
    if (VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1 && FHideLastRow)
        SetTopRow(TopRow() + 1);
    MoveToBaseCell();
    return result;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool result = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    MoveToBaseCell();
    return result;
}

void TBaseGrid::TopLeftChanged()
{
    TStringGrid::TopLeftChanged();
    if (FixedCols() > 0)
        for (int c = 0; c < FixedCols(); ++c)
            for (int r = TopRow(); r <= TopRow() + VisibleRowCount(); ++r)
                if (IsMergedCell(StoreCol(c), r))
                    RepaintCell(c, r);
    if (FixedRows() > 0)
        for (int r = 0; r < FixedRows(); ++r)
            for (int c = LeftCol(); c <= LeftCol() + VisibleColCount(); ++c)
                if (IsMergedCell(StoreCol(c), r))
                    RepaintCell(c, r);
}

// ---- painting ----

void TBaseGrid::Paint()
{
    FPassCanvas = Canvas();
    TStringGrid::Paint();
    FPassCanvas = nullptr;
    ++FPaintID;
}

// Only the grid's own paint pass marks ranges: a range painted elsewhere (a print, a drag image) between
// two passes must still be painted by the next one.
bool TBaseGrid::PaintedInPass(const TCanvas* ACanvas, int BaseCol, int BaseRow) const
{
    return ACanvas == FPassCanvas && PropsAt(BaseCol, BaseRow)->PaintID() == FPaintID;
}

void TBaseGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    PaintCellCore(Canvas(), ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCell(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    PaintCellCore(ACanvas, ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCellExt(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    PaintCellCore(ACanvas, ACol, ARow, ARect, AState, false);
}

namespace {

struct TSelectionBlockColors {
    TColor Color, ColorTo, MirrorColor, MirrorColorTo, InnerTop, InnerBottom, Border, Corner;
};

const TSelectionBlockColors& SelectionBlockColors(TGridSelectionStyle style, bool focused)
{
    static const TSelectionBlockColors vista{0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB};
    static const TSelectionBlockColors win7{0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE};
    static const TSelectionBlockColors office{0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF};
    static const TSelectionBlockColors unfocused{0xF8F8F8, 0xE5E5E5, clNone, clNone, 0xFBFAFA, 0xF0F0F0, 0xD9D9D9, 0xEFEFEF};
    if (!focused)
        return unfocused;
    return style == TGridSelectionStyle::ssVista ? vista : style == TGridSelectionStyle::ssWin7 ? win7 : office;
}

} // namespace

void TBaseGrid::PaintCellCore(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState, bool Full)
{
    using S = TGridDrawStateItem;
    if (ARow == RowCount() - 1 && FHideLastRow) {
        ACanvas->Brush().SetColor(Color());
        ACanvas->Pen().SetColor(Color());
        ACanvas->FillRect(ARect);
        return;
    }
    // A merged range is painted whole, once per paint pass, by the first of its cells met. ACol is a display
    // column, the range's cells are read at real ones.
    const int real = StoreCol(ACol);
    int b = real;
    int s = ARow;
    if (!GetBaseCellOf(real, ARow, b, s)) {
        if (PropsAt(b, s) && !PaintedInPass(ACanvas, b, s))
            PaintCell(ACanvas, ShownOf(TRealCol(b)).Value(), s, ARect, AState);   // the base cell marks the pass
        return;
    }
    if (Full && IsMergedCell(real, ARow)) {
        if (PaintedInPass(ACanvas, real, ARow))
            return;
        if (ACanvas == FPassCanvas)
            PropsAt(real, ARow)->SetPaintID(FPaintID);
    }
    if (Full && IsFixed(ACol, ARow)) {
        AState |= S::gdFixed;
        AState &= ~TGridDrawState(S::gdSelected);
    }
    const TRect R = Full ? CellRect(ACol, ARow) : ARect;

    // A range scrolled partly under the fixed area must not paint over it. The reduced mode paints
    // elsewhere (a dragged header image), where the grid's fixed area means nothing.
    const int L = ACol >= FixedCols() ? FixedColsWidth() : 0;
    const int T = ARow >= FixedRows() ? FixedRowsHeight() : 0;
    const bool clip = Full && ((ACol >= FixedCols() && FixedCols() > 0 && R.Left < L) ||
                               (ARow >= FixedRows() && FixedRows() > 0 && R.Top < T));
    if (clip)
        ACanvas->SetClipRect({L, T, ClientWidth(), ClientHeight()});

    ACanvas->Pen().SetWidth(1);
    ACanvas->SetFont(Font());
    ACanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas->Brush().SetColor(AState.testFlag(S::gdFixed) ? FixedColor() : Color());
    TColor colorTo = clNone;
    TColor mirrorColor = clNone;
    TColor mirrorColorTo = clNone;
    TAlignment ha = TAlignment::taLeftJustify;
    TVAlignment va = TVAlignment::vtaTop;
    bool ww = FWordWrap;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    GetVisualProperties(ACol, ARow, AState, false, true, true, ACanvas->Brush(), colorTo, mirrorColor, mirrorColorTo,
                        ACanvas->Font(), ha, va, ww, gd);
    // The look may change the state (a row selection of its own, a cell shown as fixed): the rest follows it.
    const bool fixed = AState.testFlag(S::gdFixed);
    const bool selected = AState.testFlag(S::gdSelected);
    ACanvas->Pen().SetColor(ACanvas->Brush().Color());

    if (ARow == FHoverRowIdx && FHoverRow && !(selected && !FHoverRowCells.Contains(THoverRowCell::hcSelected)) &&
        !(fixed && !FHoverRowCells.Contains(THoverRowCell::hcFixed))) {
        ACanvas->Brush().SetColor(FHoverRowColor);
        colorTo = FHoverRowColorTo;
        mirrorColor = clNone;
        mirrorColorTo = clNone;
        gd = TCellGradientDirection::GradientVertical;
    }
    if ((FActiveRowShow && ARow == Row() && (ACol != Col() || !FShowSel) && ACol >= FixedCols()) || (!Full && selected)) {
        ACanvas->Brush().SetColor(FActiveRowColor);
        colorTo = FActiveRowColorTo;
        mirrorColor = FActiveRowMirrorColor;
        mirrorColorTo = FActiveRowMirrorColorTo;
        ACanvas->Pen().SetColor(ACanvas->Brush().Color());
    }

    const TGridOptions options = Options();
    const bool horz = !(ACol == 0 && HasNodes()) && ((options.testFlag(TGridOption::goHorzLine) && !fixed) ||
                                                     (options.testFlag(TGridOption::goFixedHorzLine) && fixed));
    const bool vert =
        (options.testFlag(TGridOption::goVertLine) && !fixed) || (options.testFlag(TGridOption::goFixedVertLine) && fixed);
    const int lw = fixed ? 1 : (FGridLineWidth + 1) / 2;
    // Lines drawn one pixel wide in a plain pen, over the cell's last row and column.
    const bool thin = (fixed || FGridLineWidth == 1) && ACanvas->Pen().Style() == TPenStyle::psSolid &&
                      ACanvas->Pen().Mode() == TPenMode::pmCopy;

    if (selected && FSelectionStyle != TGridSelectionStyle::ssDefault && FShowSel) {
        const TGridRect sel = Selection();
        const int lo = std::min(sel.Left, sel.Right);
        const int hi = std::max(sel.Left, sel.Right);
        const int part = ACol == lo && lo < hi ? 1 : ACol == hi && hi > lo ? 2 : lo < ACol && ACol < hi ? 3 : 0;
        TRect r2 = R;
        if (!Options().testFlag(TGridOption::goHorzLine))
            ++r2.Bottom;
        if (!Options().testFlag(TGridOption::goVertLine))
            ++r2.Right;
        if (UseRightToLeftAlignment()) {
            ++r2.Right;
            ++r2.Bottom;
        }
        const bool focused = hasFocus() || (InplaceEditor() && InplaceEditor()->hasFocus()) ||
                             Options().testFlag(TGridOption::goDrawFocusSelected);
        const TSelectionBlockColors& c = SelectionBlockColors(FSelectionStyle, focused);
        DrawSelectionBlock(*ACanvas, c.Color, c.ColorTo, c.MirrorColor, c.MirrorColorTo, c.InnerTop, c.InnerBottom,
                           c.Border, c.Corner, Color(), r2, part);
    } else if (!(IsToolkitStyled() && (fixed || selected))) {
        // One-pixel lines cover the cell's last row and column: a plain fill leaves them to the lines, so that
        // each pixel is painted once.
        TRect fill = R;
        if (colorTo == clNone && mirrorColorTo == clNone) {
            if (thin) {
                fill.Bottom -= horz ? 1 : 0;
                fill.Right -= vert && !UseRightToLeftAlignment() ? 1 : 0;
            }
            // Most cells: one fill, leaving the pen as the gradient path would, for the lines and the content.
            ACanvas->Pen().SetStyle(TPenStyle::psSolid);
            ACanvas->Pen().SetWidth(1);
            ACanvas->Pen().SetColor(ACanvas->Brush().Color());
            ACanvas->FillRect(fill);
        } else {
            FillCellGradient(*ACanvas, fill, ACanvas->Brush().Color(), colorTo, mirrorColor, mirrorColorTo,
                             gd == TCellGradientDirection::GradientHorizontal);
        }
    }

    if (fixed) {
        ACanvas->Pen().SetColor(FGridFixedLineColor);
        ACanvas->Pen().SetWidth(1);
    } else {
        if (FGridLineWidth > 0)
            ACanvas->Pen().SetColor(FGridLineColor);
        ACanvas->Pen().SetWidth(FGridLineWidth);
    }
    if (horz) {
        ACanvas->MoveTo(R.Left - lw + 1, R.Bottom - lw);
        ACanvas->LineTo(R.Right - lw + 1, R.Bottom - lw);
    }
    if (vert) {
        const int x = R.Right - lw + (UseRightToLeftAlignment() ? 1 : 0);
        // A thin vertical line leaves the corner to the horizontal one.
        ACanvas->MoveTo(x, R.Bottom - lw - (horz && thin ? 1 : 0));
        ACanvas->LineTo(x, R.Top - lw);
    }

    TRect r3 = R;
    if (fixed) {
        r3.Right -= 1;
        r3.Bottom -= 2;
    } else {
        InflateRect(r3, -FGridLineWidth, -FGridLineWidth);
    }
    if (Full)
        DrawCellContent(ACanvas, ACol, ARow, r3, AState);
    if (clip)
        ACanvas->ResetClipRect();
    ACanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas->Pen().SetStyle(TPenStyle::psSolid);
}

// ---- properties ----

void TBaseGrid::SetGridLineWidth(int value)
{
    SetPropertyAlways(FGridLineWidth, value, [this] { InvalidateGrid(); });
}

void TBaseGrid::SetGridLineColor(TColor value)
{
    SetPropertyAlways(FGridLineColor, value, [this] { InvalidateGrid(); });
}

void TBaseGrid::SetGridFixedLineColor(TColor value)
{
    SetPropertyAlways(FGridFixedLineColor, value, [this] { InvalidateGrid(); });
}

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle value) { SetProperty(FSelectionStyle, value, [this] { InvalidateGrid(); }); }
void TBaseGrid::SetActiveRowShow(bool value) { SetProperty(FActiveRowShow, value, [this] { InvalidateGrid(); }); }
void TBaseGrid::SetActiveRowColor(TColor value) { SetProperty(FActiveRowColor, value, [this] { InvalidateGrid(); }); }
void TBaseGrid::SetActiveRowColorTo(TColor value) { SetProperty(FActiveRowColorTo, value, [this] { InvalidateGrid(); }); }
void TBaseGrid::SetActiveRowMirrorColor(TColor value) { SetProperty(FActiveRowMirrorColor, value, [this] { InvalidateGrid(); }); }
void TBaseGrid::SetActiveRowMirrorColorTo(TColor value) { SetProperty(FActiveRowMirrorColorTo, value, [this] { InvalidateGrid(); }); }

ZIveDoziVadeZizi* TBaseGrid::UndoRedo() const
{
    return FUndoRedo;
}

void TBaseGrid::SetUndoRedo(ZIveDoziVadeZizi* value)
{
    FUndoRedo = value;
    if (value)
        value->SetGrid(this);
}
