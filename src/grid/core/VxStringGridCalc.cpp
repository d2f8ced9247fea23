// Column and row aggregates of the string grid, the floating footer's settings and its per-column calculation.
#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/model/GridCalc.h"
#include "grid/model/HiddenRows.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/SearchPanel.h"
#include "grid/foundation/CellProperties.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtml.h"
#include <algorithm>
#include <charconv>
#include <optional>

void TFloatingFooter::Assign(const TFloatingFooter& Source)
{
    FCalculateHiddenRows = Source.FCalculateHiddenRows;
    FColor = Source.FColor;
    FColumn = Source.FColumn;
    FCustomTemplate = Source.FCustomTemplate;
    FFooterStyle = Source.FFooterStyle;
    SetVisible(Source.FVisible);
    FShowHint = Source.FShowHint;
}

void TFloatingFooter::Invalidate() { FGrid.UpdateFooter(); }

void TFloatingFooter::SetVisible(bool Value)
{
    FVisible = Value;
    FGrid.d->FloatingFooterChanged(true);
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value)
{
    FFooterStyle = Value;
    FGrid.d->FloatingFooterChanged(false);
}

void TFloatingFooter::SetHeight(int Value)
{
    FHeight = Value;
    if (Value > 0)
        FGrid.d->FloatingFooterChanged(false);
}

void TFloatingFooter::SetBorderColor(TColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Invalidate();
}

TColumnCalcType TFloatingFooter::ColumnCalc(int c) const { return FGrid.ColumnCalc(c); }
void TFloatingFooter::SetColumnCalc(int c, TColumnCalcType Value) { FGrid.SetColumnCalc(c, Value); }

// The footer row is the grid's own last row while the footer shows it; the panel paints it under the cells.
// Only showing or hiding the footer changes the fixed footer rows.
void TVxStringGridPrivate::FloatingFooterChanged(bool VisibilityChanged)
{
    const TFloatingFooter& ff = *Order.FFloatingFooter;
    const bool lastRow = ff.Visible() && ff.FooterStyle() == TFooterStyle::fsFixedLastRow;
    if (VisibilityChanged)
        q->SetFixedFooters(lastRow ? 1 : 0);
    q->FHideLastRow = lastRow;
    q->CellStore().SetWatchWrites(ff.Visible());
    if (ff.Visible() && !Order.FFooterPanel) {
        Order.FFooterPanel = new TFooterPanel(*q);
        if (q->OnCreatedFloatingFooter)
            q->OnCreatedFloatingFooter(q);
    }
    if (Order.FFooterPanel) {
        Order.FFooterPanel->resize(Order.FFooterPanel->width(), FooterPanelHeight());
        Order.FFooterPanel->setVisible(ff.Visible());
    }
    PlaceBelowCells();
    q->Invalidate();
    q->UpdateFooter();
}

int TVxStringGridPrivate::FooterPanelHeight() const
{
    const TFloatingFooter& ff = *Order.FFloatingFooter;
    return ff.Visible() ? std::max((ff.Height() > 0 ? ff.Height() : q->DefaultRowHeight()) - 1, 0) : 0;
}

// The floating footer and the search strip each take their room below the cells, the footer over the strip: the
// cells' area ends above both, so no row, the current one included, is ever behind either.
void TVxStringGridPrivate::PlaceBelowCells()
{
    const int strip = Shared.FSearchFooter->Visible() ? TSearchPanel::PanelHeight : 0;
    q->setViewportMargins(0, 0, 0, FooterPanelHeight() + strip);
    if (Order.FFooterPanel)
        Order.FFooterPanel->Place();
    if (Aux.FSearchPanel)
        Aux.FSearchPanel->FollowGrid();
    PlaceMetroBars();
}

void TVxStringGrid::UpdateFooter()
{
    if (d->Order.FFooterPanel)
        d->Order.FFooterPanel->update();
}

TColumnCalcType TVxStringGrid::ColumnCalc(int c)
{
    const TCellProperties* p = d->ExistingProps(c, RowCount() - 1);
    return p ? TColumnCalcType(int(p->CalcType()) & 0x7F) : TColumnCalcType::acNONE;
}

void TVxStringGrid::SetColumnCalc(int c, TColumnCalcType Value)
{
    GetCellProperties(c, RowCount() - 1)->SetCalcType(Value);
    CalcFooter(c);
}

// A cell as a number: mini-HTML removed, thousand separators dropped, empty or "-" as 0.
double TVxStringGridPrivate::CalcFloat(const QString& Text)
{
    return CalcFloat(Text, DecimalSeparatorChar(), ThousandSeparatorChar());
}

// A plain number (digits, a sign, a decimal separator, an exponent) read without a copy of the text: the value
// toDouble gives, or none for any other text, which takes the general road. Null separators: the locale's are not
// known yet, and a text with any of them is not plain.
std::optional<double> TVxStringGridPrivate::PlainNumber(const QString& Text, QChar Dec, QChar Thousand)
{
    char buf[64];
    std::size_t n = 0;
    bool digit = false;
    for (const QChar ch : Text) {
        if (ch == Thousand && !Thousand.isNull())
            continue;
        const char16_t u = ch.unicode();
        char c = 0;
        if (ch == Dec && !Dec.isNull())
            c = '.';
        else if (u >= u'0' && u <= u'9')
            c = char(u), digit = true;
        else if (u == u'-' || u == u'e' || u == u'E')
            c = char(u);
        else
            return std::nullopt;   // blanks, tags, a plus sign, another separator
        if (n == sizeof buf)
            return std::nullopt;
        buf[n++] = c;
    }
    double v = 0;
    if (!digit)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(buf, buf + n, v);
    if (ec != std::errc() || end != buf + n)
        return std::nullopt;
    return v;
}

// The same with the locale's separators taken once for a whole read; a text without a tag skips the stripper.
double TVxStringGridPrivate::CalcFloat(const QString& Text, QChar Dec, QChar Thousand)
{
    if (const auto v = PlainNumber(Text, Dec, Thousand))
        return *v;
    QString s = Text.contains(u'<') ? MiniHtmlToPlainText(Text).trimmed() : Text.trimmed();
    if (s.contains(Thousand))
        s.remove(Thousand);
    if (s.isEmpty() || s == QLatin1String("-"))
        return 0;
    const QChar dec = Dec;
    if (dec != QLatin1Char('.'))
        s.replace(dec, QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        throw EVxGridError("Cell does not contain a float value");
    return v;
}

// A range past the grid is clipped to its rows, hidden ones included: the aggregate never walks rows that are not there.
void TVxStringGridPrivate::ResolveCalcRange(int& FromRow, int& ToRow)
{
    if (FromRow == -1 || ToRow == -1) {
        FromRow = q->FixedRows();
        ToRow = q->RowCount() - q->FixedFooters() - 1;
    }
    FromRow = std::max(FromRow, 0);
    ToRow = std::min(ToRow, q->TotalRowCount() - 1);
}

void TVxStringGridPrivate::ClipCalcCols(int& FromCol, int& ToCol)
{
    FromCol = std::max(FromCol, 0);
    ToCol = std::min(ToCol, q->AllColCount() - 1);
}

// A range past the shown rows counts real rows (the footer passes one extended by the hidden rows).
TCalcSource TVxStringGridPrivate::CalcSourceFor(int ToRow)
{
    return CalcSource(ToRow > q->RowCount() - (Order.FFloatingFooter->Visible() ? 1 : 0));
}

// Node and summary rows of a grouped grid, and cells inside a merged range, are left out; a hidden row counts.
TCalcSource TVxStringGridPrivate::CalcSource(bool RealRows)
{
    TCalcSource s;
    const auto text = [this, RealRows](int c, int r) { return !RealRows || Find.FAllRows ? q->Cells(c, r)
                                : q->IsHiddenRow(r)         ? q->AllGridCells(c, r)   // its own text, parked
                                                            : q->Cells(c, ShownOf(TRealRow(r)).Value()); };
    s.Floats = [this, text, dec = DecimalSeparatorChar(), thousand = ThousandSeparatorChar()](int c, int r) {
        q->ExportNotification(TGridExportState::esExportNextRow, r);
        return CalcFloat(text(c, r), dec, thousand);
    };
    s.Cells = [this, text](int c, int r) {
        q->ExportNotification(TGridExportState::esExportNextRow, r);
        return text(c, r);
    };
    s.Counted = [this, RealRows](int c, int r) { return CalcCounted(RealRows, c, r); };
    return s;
}

// By real rows a range counts at its own base, hidden or not, and nowhere else; by shown rows where it shows.
bool TVxStringGridPrivate::CalcCounted(bool RealRows, int c, int r)
{
    if (RealRows && q->RangeTextCell(c, r) != TPoint{c, r})
        return false;
    if (RealRows && q->IsHiddenRow(r))
        return true;
    const int row = RealRows ? ShownOf(TRealRow(r)).Value() : r;
    if (!RealRows && !q->IsBaseCell(c, row))
        return false;
    return Settings.GroupColumn == -1 || (!q->IsNode(row) && !q->IsSummary(row));
}

namespace {
// The export hook brackets every column aggregate, also one that raises.
template <typename F>
auto Bracketed(TVxStringGrid& G, int FromRow, F Body)
{
    struct Done {
        TVxStringGrid& G;
        ~Done() { G.ExportNotification(TGridExportState::esExportDone, -1); }
    } done{G};
    G.ExportNotification(TGridExportState::esExportStart, FromRow);
    return Body();
}
} // namespace

double TVxStringGrid::ColumnSum(int ACol, int FromRow, int ToRow)
{
    d->ResolveCalcRange(FromRow, ToRow);
    return Bracketed(*this, FromRow, [&] { return ::ColumnSum(d->CalcSourceFor(ToRow), ACol, FromRow, ToRow); });
}

double TVxStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    d->ResolveCalcRange(FromRow, ToRow);
    return Bracketed(*this, FromRow, [&] { return ::ColumnAvg(d->CalcSourceFor(ToRow), ACol, FromRow, ToRow); });
}

double TVxStringGrid::ColumnMin(int ACol, int FromRow, int ToRow)
{
    d->ResolveCalcRange(FromRow, ToRow);
    return Bracketed(*this, FromRow, [&] { return ::ColumnMin(d->CalcSourceFor(ToRow), ACol, FromRow, ToRow); });
}

double TVxStringGrid::ColumnMax(int ACol, int FromRow, int ToRow)
{
    d->ResolveCalcRange(FromRow, ToRow);
    return Bracketed(*this, FromRow, [&] { return ::ColumnMax(d->CalcSourceFor(ToRow), ACol, FromRow, ToRow); });
}

double TVxStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    d->ResolveCalcRange(FromRow, ToRow);
    return Bracketed(*this, FromRow, [&] { return ::ColumnStdDev(d->CalcSourceFor(ToRow), ACol, FromRow, ToRow); });
}

int TVxStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    d->ResolveCalcRange(FromRow, ToRow);
    return Bracketed(*this, FromRow, [&] { return ::ColumnDistinct(d->CalcSourceFor(ToRow), ACol, FromRow, ToRow); });
}

double TVxStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow)
{
    double res = 0;
    if (OnColumnCalc)
        OnColumnCalc(this, ACol, FromRow, ToRow, res);
    return res;
}

double TVxStringGrid::DoGroupCalc(int ACol, int FromRow, int ToRow)
{
    double res = 0;
    if (OnGroupCalc)
        OnGroupCalc(this, ACol, FromRow, ToRow, res);
    return res;
}

double TVxStringGrid::RowSum(int ARow, int fromCol, int toCol)
{
    d->ClipCalcCols(fromCol, toCol);
    return ::RowSum(d->CalcSourceFor(ARow), ARow, fromCol, toCol);
}
double TVxStringGrid::RowAvg(int ARow, int fromCol, int toCol)
{
    d->ClipCalcCols(fromCol, toCol);
    return ::RowAvg(d->CalcSourceFor(ARow), ARow, fromCol, toCol);
}
double TVxStringGrid::RowMin(int ARow, int fromCol, int toCol)
{
    d->ClipCalcCols(fromCol, toCol);
    return ::RowMin(d->CalcSourceFor(ARow), ARow, fromCol, toCol);
}
double TVxStringGrid::RowMax(int ARow, int fromCol, int toCol)
{
    d->ClipCalcCols(fromCol, toCol);
    return ::RowMax(d->CalcSourceFor(ARow), ARow, fromCol, toCol);
}

QString TVxStringGridPrivate::CalcValueText(double Value, bool IsInteger) const
{
    QString s = IsInteger ? QString::number(qint64(Value))
                          : QString::asprintf(Settings.FloatFormat.toLatin1().constData(), Value);
    if (!IsInteger && DecimalSeparatorChar() != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), DecimalSeparatorChar());
    return s;
}

QString TVxStringGridPrivate::WriteCalcValue(int c, int r, double Value, bool IsInteger)
{
    const QString s = CalcValueText(Value, IsInteger);
    q->SetCells(c, r, s);
    return s;
}

// A value kept by difference at every write is formatted once the cell is read: the store makes its text before any
// read or change, so a burst of writes formats it once and a read right after a write reads the new value. A footer
// cell that shows a range's text, or draws a scroll bar from its own, takes the text at once.
void TVxStringGridPrivate::WriteFooterValue(int c, double Value)
{
    const int r = q->RowCount() - 1;
    const int real = RealOf(TShownRow(r)).Value();
    if ((q->MayHoldRanges() && q->RangeTextCell(c, real) != TPoint{c, real}) ||
        GraphicOfKind(c, r, TCellType::ctScrollbar)) {
        WriteCalcValue(c, r, Value, false);
        return;
    }
    q->CellStore().SetLateText(c, r, [this, Value] { return CalcValueText(Value, false); });
    q->InvalidateCell(c, r);
    if (q->parentWidget())
        q->RepaintCell(c, r);
    q->FooterChanged();
}

int TVxStringGridPrivate::FooterHiddenRows() const
{
    return Order.FFloatingFooter->CalculateHiddenRows() ? q->NumHiddenRows() : 0;
}

TCalcSource TVxStringGridPrivate::FooterSource(int Hidden)
{
    TCalcSource s = CalcSource(Hidden > 0);
    s.Floats = [this, floats = std::move(s.Floats)](int c, int r) {
        ++Order.FFooterRowsRead;
        return floats(c, r);
    };
    s.Cells = [this, cells = std::move(s.Cells)](int c, int r) {
        ++Order.FFooterRowsRead;
        return cells(c, r);
    };
    return s;
}

// The footer is derived from its columns' cells: a write the footer does not follow by difference, and a change
// of rows, ranges or nodes that counts other cells, marks a column dirty; the first read of a dirty footer cell, by
// any door, counts the dirty columns again. The marks are real columns and follow every change of columns.
void TVxStringGridPrivate::MarkFooterDirty(int c)
{
    if (!Order.FFloatingFooter->Visible() || !Order.FFooterDirty.insert(c).second)
        return;   // a column marked already is read whole at its next read, whatever came since
    Order.FFooterRuns.erase(c);
    q->CellStore().SetReadsPending(true);
    q->UpdateFooter();
}

// Any road that writes a text into the store, the toolkit's own included: a record's cell the footer reads, a range
// base whose text shows in other columns, or the footer's row itself written past the footer's own door.
void TVxStringGridPrivate::FooterCellWritten(int c, int r)
{
    if (q->FFooterTold || r < q->FixedRows())
        return;
    const int footer = q->RowCount() - 1;
    const auto counted = [this](int col) {
        const TColumnCalcType kind = q->ColumnCalc(col);
        return kind != TColumnCalcType::acNONE && kind != TColumnCalcType::acSPREAD;
    };
    if (r == footer) {
        if (counted(c))
            MarkFooterDirty(c);
        return;
    }
    if (r > footer)
        return;   // past the count: no record
    if (q->FooterReads(c))
        MarkFooterDirty(c);
    const int real = Find.FAllRows ? r : RealOf(TShownRow(r)).Value();
    if (TVxStringGrid::TMergeRange m; q->MayHoldRanges() && q->RealRowMergeRange(c, real, m) && m.Col == c && m.Row == real)
        for (int col = c + 1; col <= c + m.SpanX; ++col)
            if (counted(col))
                MarkFooterDirty(col);
}

// A read of the footer's row (by its shown place, or its real one while every row is read as shown).
void TVxStringGridPrivate::FooterCellRead(int c, int r)
{
    const int footer = q->RowCount() - 1;
    if (r != footer && !(Find.FAllRows && footer >= 0 && r == RealOf(TShownRow(footer)).Value()))
        return;
    if (Order.FFooterDirty.count(c) || Order.FFooterFirstDirty.count(c))
        SettleFooter();
}

void TVxStringGridPrivate::SettleFooter()
{
    q->CellStore().SetReadsPending(false);
    const std::set<int> cols = std::exchange(Order.FFooterDirty, {});
    for (const int col : cols)
        q->CalcFloatingFooter(col);
    const std::set<int> firsts = std::exchange(Order.FFooterFirstDirty, {});
    const int hidden = FooterHiddenRows();
    for (const int col : firsts) {
        const auto runs = Order.FFooterRuns.find(col);
        if (runs == Order.FFooterRuns.end() ||
            !runs->second.Holds(q->ColumnCalc(col), q->FixedRows(), q->RowCount(), hidden))
            continue;   // read whole since
        if (const auto v = runs->second.ReadFirst(FooterSource(hidden)))
            WriteCalcValue(col, q->RowCount() - 1, *v, false);
    }
    q->CellStore().SetReadsPending(!Order.FFooterDirty.empty() || !Order.FFooterFirstDirty.empty());
}

// The marks are kept by real column: a change of columns carries them where their columns go.
void TVxStringGridPrivate::FooterMarksFollow(const TColChange& Change)
{
    for (std::set<int>* marks : {&Order.FFooterDirty, &Order.FFooterFirstDirty}) {
        std::set<int> moved;
        for (const int c : *marks)
            if (const int to = Change.At(c); to >= 0)
                moved.insert(to);
        *marks = std::move(moved);
    }
}

// The footer's columns FromCol..ToCol count other cells than it followed: each is read whole at its next read.
void TVxStringGridPrivate::FooterColumnsDirty(int FromCol, int ToCol)
{
    Order.FFooterRuns.clear();
    if (!Order.FFloatingFooter->Visible())
        return;
    for (int col = FromCol; col <= ToCol; ++col)
        if (q->FooterReads(col) || q->ColumnCalc(col) == TColumnCalcType::acCUSTOM)
            MarkFooterDirty(col);
}

// A range made or split over (c, r), a shown cell: the footer counts other cells of its columns, and of any older
// range the new one cut.
void TVxStringGridPrivate::RangeCountChanged(int, int)
{
    FooterColumnsDirty(0, q->AllColCount() - 1);
}

// A grouped grid's footer leaves node and summary rows out (unless hidden), so making, removing, hiding or showing
// one changes what it counts.
void TVxStringGridPrivate::NodesCountChanged()
{
    if (Settings.GroupColumn != -1)
        FooterColumnsDirty(0, q->AllColCount() - 1);
}

// Rows that only traded places leave every value the footer counts, but an extreme starts from the first row's
// value; any other change of rows counts other rows: those columns are read whole once the burst is done.
void TVxStringGridPrivate::FooterRowsChanged(bool Reordered)
{
    const TFloatingFooter& ff = *Order.FFloatingFooter;
    if (!ff.Visible() || ff.FooterStyle() != TFooterStyle::fsFixedLastRow || !ff.EnableCalculation()) {
        Order.FFooterRuns.clear();
        return;
    }
    const int hidden = FooterHiddenRows();
    for (int c = 0; c < q->AllColCount(); ++c) {
        const TColumnCalcType kind = q->ColumnCalc(c);
        if (kind == TColumnCalcType::acNONE || kind == TColumnCalcType::acSPREAD || kind == TColumnCalcType::acCUSTOM)
            continue;
        const auto runs = Order.FFooterRuns.find(c);
        if (!Reordered || runs == Order.FFooterRuns.end() ||
            !runs->second.Holds(kind, q->FixedRows(), q->RowCount(), hidden)) {
            if (runs != Order.FFooterRuns.end())
                Order.FFooterRuns.erase(runs);
            MarkFooterDirty(c);
        } else if (runs->second.FirstMayHaveMoved()) {
            // Read once the rows stand where they go: some roads move the store after this.
            Order.FFooterFirstDirty.insert(c);
            q->CellStore().SetReadsPending(true);
        }
    }
}

void TVxStringGridPrivate::CustomFooterDirty()
{
    if (!Order.FFloatingFooter->Visible())
        return;
    for (int c = 0; c < q->AllColCount(); ++c)
        if (q->ColumnCalc(c) == TColumnCalcType::acCUSTOM)
            MarkFooterDirty(c);
}

bool TVxStringGrid::FooterReads(int ACol)
{
    const TFloatingFooter& ff = *d->Order.FFloatingFooter;
    if (!ff.Visible() || ff.FooterStyle() != TFooterStyle::fsFixedLastRow || !ff.EnableCalculation())
        return false;
    const TColumnCalcType kind = ColumnCalc(ACol);
    // A count and a spread read no value.
    return kind != TColumnCalcType::acNONE && kind != TColumnCalcType::acCOUNT && kind != TColumnCalcType::acSPREAD;
}

// Once per change, whatever road made it: a sum or an average by difference, a minimum or a maximum read whole only
// when the value changed was its extreme; the other kinds read their column whole once the turn's changes are done.
void TVxStringGrid::FooterCellChanged(int ACol, int ARealRow, const QString& Old, const QString& New)
{
    const int hidden = d->FooterHiddenRows();
    if (IsHiddenRow(ARealRow) && hidden == 0) {
        // A hidden row the footer does not count, unless it parks a range's base, whose text a shown row shows in
        // each column the range covers.
        TMergeRange m;
        if (MayHoldRanges() && RealRowMergeRange(ACol, ARealRow, m) && (m.SpanX > 0 || m.SpanY > 0))
            for (int col = ACol; col <= m.Col + m.SpanX; ++col)
                d->MarkFooterDirty(col);
        return;
    }
    const int row = hidden > 0 ? ARealRow : ShownOf(TRealRow(ARealRow)).Value();
    if (row < FixedRows() || row > RowCount() - 2 + hidden)
        return;
    // A range's text shows in the cells it covers in other columns: their footers read it there where they read
    // every row's value (a spread, a count of distinct texts, an extreme's first row, the program's own); with the
    // base's column hidden, the first shown column counts the range where it shows, as every kind does.
    if (TMergeRange m; MayHoldRanges() && RealRowMergeRange(ACol, ARealRow, m) && m.Col == ACol &&
                       m.Row == ARealRow) {
        const bool baseHidden = IsHiddenColumn(m.Col);
        for (int col = m.Col + 1; col <= m.Col + m.SpanX; ++col)
            switch (ColumnCalc(col)) {
            case TColumnCalcType::acNONE:
            case TColumnCalcType::acSPREAD: break;
            case TColumnCalcType::acMIN:
            case TColumnCalcType::acMAX:
            case TColumnCalcType::acDISTINCT:
            case TColumnCalcType::acSTDDEV:
            case TColumnCalcType::acCUSTOM: d->MarkFooterDirty(col); break;
            default:
                if (baseHidden)
                    d->MarkFooterDirty(col);
                break;
            }
    }
    const TColumnCalcType kind = ColumnCalc(ACol);
    // Every row's shown text is its stored one unless a range shows its text in other rows or a hook changes it.
    const bool rowsOwnTexts = !MayHoldRanges() && !HasDisplayHooks();
    if (!TFooterColumn::FollowsChanges(kind) ||
        (!rowsOwnTexts && (kind == TColumnCalcType::acDISTINCT || kind == TColumnCalcType::acSTDDEV))) {
        d->MarkFooterDirty(ACol);
        return;
    }
    const auto runs = d->Order.FFooterRuns.find(ACol);
    if (runs == d->Order.FFooterRuns.end() || !runs->second.Holds(kind, FixedRows(), RowCount(), hidden)) {
        CalcFloatingFooter(ACol);
        return;
    }
    const bool counted = d->CalcCounted(hidden > 0, ACol, row);
    // A count of distinct texts reads no number; the locale's separators are asked only of a text that may hold
    // one, and the source is made only where the column is read again.
    const bool numbers = kind != TColumnCalcType::acDISTINCT;
    QChar dec, thousand;
    const auto number = [numbers, &dec, &thousand](const QString& Text) -> std::optional<double> {
        if (!numbers)
            return std::nullopt;
        if (const auto v = TVxStringGridPrivate::PlainNumber(Text, {}, {}))
            return v;
        if (dec.isNull())
            dec = DecimalSeparatorChar(), thousand = ThousandSeparatorChar();
        try {
            return TVxStringGridPrivate::CalcFloat(Text, dec, thousand);
        } catch (const EVxGridError&) {
            return std::nullopt;
        }
    };
    std::optional<double> v;
    try {
        v = runs->second.Changed([this, hidden] { return d->FooterSource(hidden); }, row, counted, Old, New,
                                 number(Old), number(New));
    } catch (const EVxGridError&) {
    }
    if (v)
        d->WriteFooterValue(ACol, *v);
}

void TVxStringGrid::CalcFloatingFooter(int ACol)
{
    const TFloatingFooter& ff = *d->Order.FFloatingFooter;
    if (!ff.Visible() || ff.FooterStyle() != TFooterStyle::fsFixedLastRow || !ff.EnableCalculation())
        return;
    const int last = RowCount() - 1;
    const int hidden = d->FooterHiddenRows();
    const int from = ACol == -1 ? 0 : ACol;
    const int to = ACol == -1 ? AllColCount() - 1 : ACol;
    for (int c = from; c <= to; ++c) {
        const TColumnCalcType kind = ColumnCalc(c);
        if (kind == TColumnCalcType::acNONE || kind == TColumnCalcType::acSPREAD)
            continue;
        d->Order.FFooterDirty.erase(c);   // read now: not again at the next read
        if (kind == TColumnCalcType::acCUSTOM) {
            QString value;
            if (OnFooterCalc)
                OnFooterCalc(this, c, last + hidden, value);
            else if (ff.OnCalcFooter)
                ff.OnCalcFooter(this, c, last + hidden, value);
            SetCells(c, last, value);
        } else if (kind == TColumnCalcType::acCOUNT) {
            d->WriteCalcValue(c, last, hidden + RowCount() - FixedRows() - 1, true);
        } else {
            // With hidden rows counted the range is real rows, also with one hidden row, whose range ends on
            // the shown footer row's display index.
            const int fromRow = FixedRows();
            const auto v = Bracketed(*this, fromRow, [&]() -> std::optional<double> {
                // Every call that changes rows recalculates: a column it cannot read must not fail that call.
                try {
                    return d->Order.FFooterRuns[c].Read(kind, d->FooterSource(hidden), c, FixedRows(), RowCount(),
                                                        hidden);
                } catch (const EVxGridError&) {
                    return std::nullopt;
                }
            });
            if (v)
                d->WriteCalcValue(c, last, *v, false);
        }
    }
    if (d->Order.FFooterDirty.empty() && d->Order.FFooterFirstDirty.empty())
        CellStore().SetReadsPending(false);
}

QString TVxStringGrid::ExpandFooterTemplate(const QString& Template)
{
    return ::ExpandFooterTemplate(Template, AllColCount(), [this](int c) { return Cells(c, Row()); });
}
