// Column and row aggregates of the string grid, the floating footer's settings and its per-column calculation.
#include "grid/core/CellGraphic.h"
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
#include "platform/SaveFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <optional>
#include <typeinfo>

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

void TFloatingFooter::SetCalculateHiddenRows(bool Value)
{
    if (FCalculateHiddenRows == Value)
        return;
    FCalculateHiddenRows = Value;
    FGrid.d->FooterSwitched();
}

void TFloatingFooter::SetEnableCalculation(bool Value)
{
    if (FEnableCalculation == Value)
        return;
    FEnableCalculation = Value;
    FGrid.d->FooterSwitched();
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
    FooterSwitched();
    q->CellStore().SetReadsPending(FooterReadsWatched());
}

// A switch of the footer turned: while it was off no change reached it, so each column counts once at its next read.
void TVxStringGridPrivate::FooterSwitched()
{
    Order.FFooterRuns.clear();
    ++Order.FFooterRunsAge;
    Order.FFooterKept.clear();
    Order.FFooterKeptBase = {};
    if (!Order.FFloatingFooter->Visible())
        return;
    for (int c = 0; c < q->AllColCount(); ++c)
        if (const TColumnCalcType kind = q->ColumnCalc(c);
            kind != TColumnCalcType::acNONE && kind != TColumnCalcType::acSPREAD)
            MarkFooterDirty(c);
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

namespace {
// The calculation a footer cell's properties hold (none without them).
TColumnCalcType CalcKindOf(const TCellProperties* Props)
{
    return Props ? TColumnCalcType(int(Props->CalcType()) & 0x7F) : TColumnCalcType::acNONE;
}
} // namespace

TColumnCalcType TVxStringGrid::ColumnCalc(int c) { return CalcKindOf(d->ExistingProps(c, RowCount() - 1)); }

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
    if (const auto v = PlainInteger(Text))
        return v;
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

namespace {
// Every character a number's text may hold besides blanks and the locale's separators ("inf", "nan" included).
constexpr QLatin1String kNumberChars("0123456789+-.eEiInNfFaAtTyY");

// An untagged text holding a letter that no number spells: none whatever the separators, which are never letters.
bool IsWord(const QString& Text)
{
    bool word = false;
    for (const QChar ch : Text) {
        if (ch == u'<')
            return false;   // a tag, whose letters may go
        if (!word && ch.isLetter() && !kNumberChars.contains(ch))
            word = true;
    }
    return word;
}
} // namespace

// The same with the locale's separators taken once for a whole read.
double TVxStringGridPrivate::CalcFloat(const QString& Text, QChar Dec, QChar Thousand)
{
    if (const auto v = CellNumber(Text, Dec, Thousand))
        return *v;
    throw EVxGridError("Cell does not contain a float value");
}

// The cell as a number, none where it is none: the footer's door meets such cells at every step, where a raise
// would cost more than the step. A text without a tag skips the stripper.
std::optional<double> TVxStringGridPrivate::CellNumber(const QString& Text, QChar Dec, QChar Thousand)
{
    if (const auto v = PlainNumber(Text, Dec, Thousand))
        return v;
    // A character no number holds ends it here: a word is met often and the parser is slow to say no. Without a
    // tag the text is looked at as it stands, before any copy.
    const auto noNumber = [Dec, Thousand](const QString& S) {
        return std::any_of(S.begin(), S.end(), [&](QChar ch) {
            return !kNumberChars.contains(ch) && !ch.isSpace() && ch != Dec && ch != Thousand;
        });
    };
    const bool tagged = Text.contains(u'<');
    if (!tagged && noNumber(Text))
        return std::nullopt;
    QString s = tagged ? MiniHtmlToPlainText(Text).trimmed() : Text.trimmed();
    if (s.contains(Thousand))
        s.remove(Thousand);
    if (s.isEmpty() || s == QLatin1String("-"))
        return 0.0;
    if (tagged && noNumber(s))
        return std::nullopt;
    if (Dec != QLatin1Char('.'))
        s.replace(Dec, QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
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
    return CalcCounted(RealRows, c, r, RealRows && q->IsHiddenRow(r));
}

// Hidden: whether real row r is hidden, known already (by real rows alone).
bool TVxStringGridPrivate::CalcCounted(bool RealRows, int c, int r, bool Hidden)
{
    if (RealRows && q->MayHoldRanges() && q->RangeTextCell(c, r) != TPoint{c, r})
        return false;
    if (Hidden)
        return true;
    const int row = RealRows ? ShownOf(TRealRow(r)).Value() : r;
    return (RealRows || q->IsBaseCell(c, row)) && RecordRow(row);
}

// Neither a node nor a summary row of a grouped grid (shown row).
bool TVxStringGridPrivate::GroupedRecordRow(int Row) { return !q->IsNode(Row) && !q->IsSummary(Row); }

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

namespace {
// QString::number(Value, 'f', Digits), its rounding of a half away from zero included, without its general
// formatter, which cost more than a footer's step: the value scaled to a whole number, where the product's exact
// error (fma) decides a value that lands on a half. Values too large for that take the general road.
// Written into Out, whose room a text made again in place reuses.
void FixedText(double Value, int Digits, QString& Out)
{
    static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (Digits > 9 || !std::isfinite(Value)) {
        Out = QString::number(Value, 'f', Digits);
        return;
    }
    const double scaled = Value * kTens[Digits];
    if (!(std::abs(scaled) < 0x1p52)) {   // below it every half is a double
        Out = QString::number(Value, 'f', Digits);
        return;
    }
    // A whole number of the last digit (a sum or a count of whole values) has nothing to round: told without a
    // call into the math library. Else the exact product's error decides a half.
    double rounded = double(std::int64_t(scaled));
    if (rounded != scaled) {
        const double error = std::fma(Value, kTens[Digits], -scaled);
        const double whole = std::trunc(scaled);
        const double away = whole + (scaled > 0 ? 1 : -1);
        rounded = std::abs(scaled - whole) != 0.5           ? std::round(scaled)
                  : error == 0 || (error > 0) == (scaled > 0) ? away
                                                             : whole;
    }
    // The decimals, the point, then the whole part two digits at a time.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    auto left = std::uint64_t(std::abs(rounded));
    char16_t buf[32];
    int at = int(std::size(buf));
    for (int i = 0; i < Digits; ++i, left /= 10)
        buf[--at] = char16_t(u'0' + left % 10);
    if (Digits > 0)
        buf[--at] = u'.';
    for (; left >= 100; left /= 100) {
        const auto pair = std::size_t(left % 100) * 2;
        buf[--at] = char16_t(kPairs[pair + 1]);
        buf[--at] = char16_t(kPairs[pair]);
    }
    if (left >= 10) {
        buf[--at] = char16_t(kPairs[left * 2 + 1]);
        buf[--at] = char16_t(kPairs[left * 2]);
    } else {
        buf[--at] = char16_t(u'0' + left);
    }
    if (Value < 0)   // a negative value that rounds to nothing keeps its sign; -0 has none
        buf[--at] = u'-';
    if (const qsizetype size = qsizetype(std::size(buf)) - at; Out.size() != size)
        Out.resize(size);
    std::copy(buf + at, std::end(buf), reinterpret_cast<char16_t*>(Out.data()));
}
} // namespace

QString TVxStringGridPrivate::CalcValueText(double Value, bool IsInteger) const
{
    QString s;
    CalcValueText(Value, IsInteger, s);
    return s;
}

void TVxStringGridPrivate::CalcValueText(double Value, bool IsInteger, QString& Out) const
{
    // The usual "%.<n>f" goes straight to the number formatter that the printf road ends in: the footer is read
    // after every step, and parsing the format cost as much as the step.
    const QString& format = Settings.FloatFormat;
    if (const int digits = IsInteger ? -1 : FixedFormatDigits(); digits >= 0)
        FixedText(Value, digits, Out);
    else
        Out = IsInteger ? QString::number(qint64(Value)) : QString::asprintf(format.toLatin1().constData(), Value);
    if (const QChar dec = IsInteger ? QChar() : DecimalSeparatorChar(); !dec.isNull() && dec != QLatin1Char('.'))
        Out.replace(QLatin1Char('.'), dec);
}

int TVxStringGridPrivate::ParseFixedFormatDigits() const
{
    const QString& format = Settings.FloatFormat;
    int digits = -1;
    if (format.size() >= 4 && format.size() <= 5 && format.startsWith(QLatin1String("%.")) &&
        format.back() == QLatin1Char('f')) {
        digits = 0;
        for (qsizetype i = 2; i + 1 < format.size() && digits >= 0; ++i)
            digits = format[i] >= u'0' && format[i] <= u'9' ? digits * 10 + (format[i].unicode() - u'0') : -1;
    }
    FDigitsFormat = format;
    FDigits = digits;
    return digits;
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
void TVxStringGridPrivate::WriteFooterValue(int c, double Value, bool IsInteger, const TCellProperties* const* Props)
{
    const int r = q->RowCount() - 1;   // shown: its properties are its real row's
    // The cell holds its calculation, so it has properties: one look answers both (none where the step looked).
    const TCellProperties* props = Props ? *Props : ExistingProps(c, r);
    const TObject* graphic = props ? props->GraphicObject() : nullptr;
    const auto* scrollbar = graphic ? dynamic_cast<const TCellGraphic*>(graphic) : nullptr;
    if ((q->MayHoldRanges() && TVxStringGrid::RangeTextOf(props, c, r) != TPoint{c, r}) ||
        (scrollbar && scrollbar->CellType() == TCellType::ctScrollbar)) {
        WriteCalcValue(c, r, Value, IsInteger);
        return;
    }
    // Two captures alone, which the function holds without an allocation.
    if (Props)
        q->CellStore().SetMadeText(c, r, [this, Value, IsInteger](QString& Text) { CalcValueText(Value, IsInteger, Text); });
    else if (IsInteger)
        q->CellStore().SetLateText(c, r, [this, Value](QString& Text) { CalcValueText(Value, true, Text); });
    else
        q->CellStore().SetLateText(c, r, [this, Value](QString& Text) { CalcValueText(Value, false, Text); });
    if (!q->isVisible())
        return;   // drawn whole once shown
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
    if (Order.FFooterReading > 0)
        Order.FFooterRunsToDrop.push_back(c);   // a hook's write: the reading under way still holds the value
    else
        FooterDropRun(c);
    q->CellStore().SetReadsPending(true);
    q->UpdateFooter();
}

void TVxStringGridPrivate::FooterDropRun(int c)
{
    Order.FFooterRuns.erase(c);
    ++Order.FFooterRunsAge;
}

void TVxStringGridPrivate::FooterDropRuns()
{
    for (const int c : std::exchange(Order.FFooterRunsToDrop, {}))
        if (c >= 0 && Order.FFooterDirty.count(c))   // not read whole since
            FooterDropRun(c);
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
    if (Order.FFooterStep.Depth > 0)
        return;   // halfway through a step: counted once it is done
    if (Order.FFooterDirty.count(c))
        SettleFooter();
#ifdef VX_FOOTER_SELF_CHECK
    FooterSelfCheck(c);
#endif
}

#ifdef VX_FOOTER_SELF_CHECK
namespace {
// The reads the self-check compared in this process, saved whole at its end into the folder VX_FOOTER_CHECKS names:
// a file of its own per process (its id and a random tag), so that processes running side by side lose none.
struct TFooterChecks {
    long long Count = 0;
    ~TFooterChecks()
    {
        const QString folder = qEnvironmentVariable("VX_FOOTER_CHECKS");
        if (folder.isEmpty() || Count <= 0)
            return;
        const QString name = QStringLiteral("%1-%2.count")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        SaveWholeFile(QDir(folder).filePath(name), QByteArray::number(Count) + '\n');
    }
};
TFooterChecks& FooterChecks()
{
    static TFooterChecks checks;
    return checks;
}
} // namespace

// The test build's check, as a span collection's tests check it after every case: the footer's value of column c,
// read now, is the value a recount of the column gives; a difference stops the program, naming both.
void TVxStringGridPrivate::FooterSelfCheck(int c)
{
    if (Order.FFooterStep.Depth > 0 || !FooterCounts() || Find.FAllRows)
        return;
    const TColumnCalcType kind = q->ColumnCalc(c);
    if (kind == TColumnCalcType::acNONE || kind == TColumnCalcType::acSPREAD || kind == TColumnCalcType::acCUSTOM)
        return;
    const int hidden = FooterHiddenRows();
    const int footer = q->RowCount() - 1;
    if (footer - 1 + hidden < q->FixedRows())
        return;   // no row to count
    // A source that tells nobody: no export notice, no rows counted as the footer's cost.
    const bool realRows = hidden > 0;
    TCalcSource source;
    const auto text = [this, realRows](int col, int r) {
        return !realRows || Find.FAllRows ? q->Cells(col, r)
               : q->IsHiddenRow(r)        ? q->AllGridCells(col, r)
                                          : q->Cells(col, ShownOf(TRealRow(r)).Value());
    };
    source.Floats = [text, dec = DecimalSeparatorChar(), thousand = ThousandSeparatorChar()](int col, int r) {
        return CalcFloat(text(col, r), dec, thousand);
    };
    source.Cells = text;
    source.Counted = [this, realRows](int col, int r) { return CalcCounted(realRows, col, r); };
    std::optional<double> want;
    try {
        want = FooterCalcValue(kind, source, c, q->FixedRows(), q->RowCount(), hidden);
    } catch (const EVxGridError&) {
        return;   // a recount that raises writes nothing: the footer keeps what it showed
    }
    if (!want)
        return;
    ++FooterChecks().Count;
    const QString shown = q->GetGridCell(c, footer);
    const QString wanted = CalcValueText(*want, kind == TColumnCalcType::acCOUNT);
    if (shown == wanted)
        return;
    // The last digit may round the other way where the value was kept by difference.
    if (const auto runs = Order.FFooterRuns.find(c); runs != Order.FFooterRuns.end())
        if (const auto kept = runs->second.Value();
            kept && CalcValueText(*kept, false) == shown &&
            std::abs(*kept - *want) <= 1e-9 * std::max({1.0, std::abs(*kept), std::abs(*want)}))
            return;
    std::fprintf(stderr,
                 "Footer self-check: column %d (calculation %d) shows \"%s\" where a recount of the column gives "
                 "\"%s\" (%.17g)\n",
                 c, int(kind), qPrintable(shown), qPrintable(wanted), *want);
    std::fflush(stderr);
    if (!qEnvironmentVariableIsSet("VX_FOOTER_CHECK_GOES_ON"))   // set: the difference is told, and the run goes on
        std::abort();
}
#endif

void TVxStringGridPrivate::SettleFooter()
{
    q->CellStore().SetReadsPending(false);
    const std::set<int> cols = std::exchange(Order.FFooterDirty, {});
    for (const int col : cols)
        q->CalcFloatingFooter(col);
    q->CellStore().SetReadsPending(FooterReadsWatched());
}

// Reads of the footer's row are heard while a column waits to be counted, and always in the test build, whose
// self-check compares every read with a recount.
bool TVxStringGridPrivate::FooterReadsWatched() const
{
#ifdef VX_FOOTER_SELF_CHECK
    if (Order.FFloatingFooter->Visible())
        return true;
#endif
    return !Order.FFooterDirty.empty();
}

// The marks and the kept columns are by real column: a change of columns carries them where their columns go.
void TVxStringGridPrivate::FooterMarksFollow(const TColChange& Change)
{
    std::set<int> moved;
    for (const int c : Order.FFooterDirty)
        if (const int to = Change.At(c); to >= 0)
            moved.insert(to);
    Order.FFooterDirty = std::move(moved);
    std::map<int, TFooterColumn> runs;
    for (auto& [c, run] : Order.FFooterRuns)
        if (const int to = Change.At(c); to >= 0)
            runs.emplace(to, std::move(run));
    Order.FFooterRuns = std::move(runs);
    ++Order.FFooterRunsAge;
    for (int& c : Order.FFooterRunsToDrop)
        c = Change.At(c);
}

// ---- The footer's one door ----
// Every change of what a cell counts for its column (its text written, the cell covered or uncovered by a range,
// hidden or shown, its row made a node or summary row, a row added or removed) is a step that hands the cell's count
// to its column before the change (FooterLeave) and after it (FooterEnter), between FooterStepBegin and
// FooterStepEnd; each column keeps its value by difference from those calls (TFooterColumn). A step that moves cells
// without changing what they count calls nothing but has the first row read again. A column the door cannot follow
// (a program's own calculation, a column not read yet) is asked again at its next read, alone.

namespace {
// Past this many cells kept, a range's cells are read again as it is split.
constexpr std::size_t kFooterKeptCells = 1 << 12;

const TCellProperties* PropsOf(const TObject* Object)
{
    return Object && typeid(*Object) == typeid(TCellProperties) ? static_cast<const TCellProperties*>(Object)
                                                                : nullptr;
}

const TCellProperties* ParkedProps(const TGridCell* Cell) { return PropsOf(Cell ? Cell->Object : nullptr); }

// A cell's text is mostly the very copy kept: one look at where it is stored answers.
bool SameText(const QString& Kept, const QString& Now)
{
    return (Kept.constData() == Now.constData() && Kept.size() == Now.size()) || Kept == Now;
}
} // namespace

TVxStringGridPrivate::TFooterView TVxStringGridPrivate::FooterViewNow()
{
    TFooterView view;
    const int hiddenRows = q->NumHiddenRows();
    view.Hidden = Order.FFloatingFooter->CalculateHiddenRows() ? hiddenRows : 0;
    view.Total = q->TotalRowCount();
    view.FixedRows = q->FixedRows();
    view.Last = q->RowCount() - 2 + view.Hidden;
    view.Unhidden = !Find.FAllRows && hiddenRows == 0 && q->NumHiddenColumns() == 0;
    return view;
}

TFooterCount TVxStringGridPrivate::FooterCountOf(const TFooterView& View, int c, int RealRow, TColumnCalcType Kind,
                                                 bool FirstRow, TFooterTextMemo* Memo, TFooterKeep Keep)
{
    const TFooterReading reading(*this);
    TFooterCount count;
    const bool realRows = View.Hidden > 0;
    if (RealRow < 0 || RealRow >= View.Total)
        return count;
    // A row read by real rows: one search tells whether it is hidden and hands its parked cells.
    const bool parkedRead = realRows && !Find.FAllRows;
    const TGridCells* parked = parkedRead ? ParkedCells(RealRow) : nullptr;
    const bool isHidden = parkedRead ? parked != nullptr : !View.Unhidden && q->IsHiddenRow(RealRow);
    if (!realRows && isHidden)
        return count;
    const int row = realRows || View.Unhidden ? RealRow : ShownOf(TRealRow(RealRow)).Value();
    if (row < View.FixedRows || row > View.Last)
        return count;
    count.Present = true;
    if (Kind == TColumnCalcType::acCOUNT)
        return count;
    // With nothing hidden, the usual grid, one look at the cell's properties answers both where its text is and
    // whether it counts.
    const bool unhidden = View.Unhidden;
    const TPoint at = unhidden ? q->UnhiddenTextCell(c, row) : TPoint{c, row};
    // The text as the footer's source reads it (CalcSource).
    const TGridCell* own = parked && c >= 0 && c < int(parked->size()) ? &(*parked)[std::size_t(c)] : nullptr;
    const auto textOf = [&] {
        return unhidden                   ? q->UnhiddenCell(c, row, at)
               : !realRows || Find.FAllRows ? q->Cells(c, row)
               : isHidden                 ? (own ? own->Text : QString())
                                          : q->Cells(c, ShownOf(TRealRow(row)).Value());
    };
    // The cells of a range read its base's text: read once for a run of them.
    const bool remembered = Memo && unhidden && Memo->At == at;
    // A cell a range covers next, or just left, holding its own text: what it counts is kept with that text.
    const bool keeps = Keep != TFooterKeep::No && unhidden && at == TPoint{c, row};
    QString stored;
    const TGridOrderState::TFooterKept* kept = nullptr;
    if (keeps) {
        stored = q->GetGridCell(c, row);
        if (Keep == TFooterKeep::Use)
            kept = FooterKeptOf(c, row, stored, false);
    }
    const auto shown = [&] { return keeps ? q->ShownStoredText(c, row, stored) : textOf(); };
    if (TFooterColumn::ReadsTexts(Kind)) {
        count.Text = remembered ? Memo->Text : shown();   // a text costs its count more than its read
        if (Memo && unhidden)
            *Memo = {at, count.Text, std::nullopt};
        return count;
    }
    if (unhidden)
        count.Counted = at == TPoint{c, row} && RecordRow(row);
    else if (parked)   // a hidden row counts where it holds its own text (CalcCounted)
        count.Counted = !q->MayHoldRanges() || TVxStringGrid::RangeTextOf(ParkedProps(own), c, row) == TPoint{c, row};
    else
        count.Counted = CalcCounted(realRows, c, row, realRows && isHidden);
    if (!count.Counted && Kind != TColumnCalcType::acSTDDEV && !FirstRow)
        return count;   // only the spread, and an extreme at its first row, read a cell they do not count
    if (remembered) {
        count.Value = Memo->Value;
        return count;
    }
    if (kept) {
        count.Value = kept->Value;
        return count;
    }
    count.Value = FooterNumber(shown());
    if (keeps && Keep == TFooterKeep::Keep)
        FooterKeep(c, row, stored, false, count.Value);
    if (Memo && unhidden)
        *Memo = {at, QString(), count.Value};
    return count;
}

// The cells of one column of a range made or split on its own with nothing hidden: each shows its own text or,
// covered, the base's (read once for them all, and counted by none); the base itself counts the same merged or not.
// A kind that reads nothing of a covered cell takes each cell's change whole on the side where it holds its own text.
void TVxStringGridPrivate::FooterHandPlaced(TFooterColumn& Run, int c, int FromRow, int ToRow, bool Leave,
                                            const TFooterView& View, TFooterKeep Keep, const TFooterPlace& Place)
{
    const TFooterReading reading(*this);
    const TColumnCalcType kind = Run.Kind();
    const bool texts = TFooterColumn::ReadsTexts(kind), spread = kind == TColumnCalcType::acSTDDEV;
    const bool coverRead = texts || spread;
    // Rows outside those read stand in no count, before or after.
    const int from = std::max(FromRow, View.FixedRows), to = std::min(ToRow, View.Last);
    TFooterCount covered;
    covered.Present = true;
    if (Place.Covered) {
        if (!coverRead || from > to)
            return;
        // The base's text as the covered cells show it, read as the range comes and met again as it goes.
        TGridOrderState::TFooterKeptBase& kept = Order.FFooterKeptBase;
        const QString& stored = q->TStringGrid::Cells(Place.Base.X, Place.Base.Y);
        if (kept.Base != Place.Base || !SameText(kept.Stored, stored)) {
            // The hooks are handed a copy, taken before they run (they may write the grid). A text they show as
            // stored is kept, one copy for both; one they change is read again at the range's next pass.
            const QChar* const storedData = stored.constData();
            const qsizetype storedSize = stored.size();
            kept.Stored = q->ShownStoredText(Place.Base.X, Place.Base.Y, stored);
            kept.Base = kept.Stored.constData() == storedData && kept.Stored.size() == storedSize ? Place.Base
                                                                                                 : TPoint{-1, -1};
            kept.Value.reset();
            kept.Parsed = false;
        }
        if (!texts && !kept.Parsed) {
            kept.Value = FooterNumber(kept.Stored);
            kept.Parsed = true;
        }
        // The text is lent to the count and taken back: a copy of a text costs two atomic counts.
        if (texts)
            covered.Text = std::move(kept.Stored);
        else
            covered.Value = kept.Value;
        const int cells = to - from + 1;
        Leave ? Run.Changed(covered, TFooterCount(), cells) : Run.Changed(TFooterCount(), covered, cells);
        if (texts)
            kept.Stored = std::move(covered.Text);
        return;
    }
    const TFooterCount none;
    const TFooterCount& other = coverRead ? none : covered;   // the covered side, where it was not handed
    TFooterCount count;
    count.Present = true;
    for (int r = from; r <= to; ++r) {
        // The store's own text, read in place: copied where it is kept or handed to the display hooks, which may
        // write the grid.
        const QString& stored = q->TStringGrid::Cells(c, r);
        TGridOrderState::TFooterKept* kept = Keep == TFooterKeep::Use ? FooterKeptOf(c, r, stored, texts) : nullptr;
        if (!texts)
            count.Counted = RecordRow(r);
        bool keep = false;
        if (kept) {
            if (texts)
                count.Text = std::move(kept->Stored);   // lent, as above
            count.Value = kept->Value;
        } else if (texts || count.Counted || spread) {
            // The hooks are handed a copy, taken before they run: they may write the grid.
            const QChar* const storedData = stored.constData();
            const qsizetype storedSize = stored.size();
            QString shown = q->ShownStoredText(c, r, stored);
            // A text the hooks showed as stored is kept (the copy holds it); one they changed is read again later.
            keep = Keep == TFooterKeep::Keep && shown.constData() == storedData && shown.size() == storedSize;
            if (texts) {
                count.Text = std::move(shown);
            } else {
                count.Value = FooterNumber(shown);
                if (keep)
                    FooterKeep(c, r, std::move(shown), false, count.Value);
            }
        } else {
            count.Value.reset();
        }
        Leave ? Run.Changed(count, other) : Run.Changed(other, count);
        if (kept && texts)
            kept->Stored = std::move(count.Text);
        else if (keep && texts)
            FooterKeep(c, r, std::move(count.Text), true, count.Value);
    }
}

// A text other than digits as a number for the footer; the locale's separators asked once a step, where a text
// needs them.
std::optional<double> TVxStringGridPrivate::FooterNumberRead(const QString& Text)
{
    if (const auto v = PlainNumber(Text, {}, {}))
        return v;
    if (IsWord(Text))   // the locale is not asked for it
        return std::nullopt;
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (step.Dec.isNull()) {
        step.Dec = DecimalSeparatorChar();
        step.Thousand = ThousandSeparatorChar();
    }
    return CellNumber(Text, step.Dec, step.Thousand);
}

// What cell (c, Row) counted as the last range came over it (its shown text for a count of texts, else its value),
// while it holds the same text; the split's next cell is looked for after it.
TGridOrderState::TFooterKept* TVxStringGridPrivate::FooterKeptOf(int c, int Row, const QString& Stored, bool Texts)
{
    std::vector<TGridOrderState::TFooterKept>& list = Order.FFooterKept;
    const std::size_t i = Order.FFooterKeptAt;
    if (i >= list.size() || list[i].Col != c || list[i].Row != Row)
        return nullptr;
    ++Order.FFooterKeptAt;
    return list[i].Texts == Texts && SameText(list[i].Stored, Stored) ? &list[i] : nullptr;
}

void TVxStringGridPrivate::FooterKeep(int c, int Row, QString Stored, bool Texts, const std::optional<double>& Value)
{
    std::vector<TGridOrderState::TFooterKept>& list = Order.FFooterKept;
    if (std::exchange(Order.FFooterKeptFresh, false))
        list.clear();
    if (list.size() < kFooterKeptCells)
        list.push_back({c, Row, std::move(Stored), Texts, Value});
}

bool TVxStringGridPrivate::FooterCounts() const
{
    const TFloatingFooter& ff = *Order.FFloatingFooter;
    return ff.Visible() && ff.FooterStyle() == TFooterStyle::fsFixedLastRow && ff.EnableCalculation();
}

void TVxStringGridPrivate::FooterStepBegin()
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (step.Depth++ > 0) {
        step.WroteWhileReading = step.WroteWhileReading || Order.FFooterReading > 0;
        return;
    }
    if (!FooterCounts()) {
        FooterStepFresh(false, 0, 0, 0, -1);
        return;
    }
    const int fixedRows = q->FixedRows(), rowCount = q->RowCount(), hidden = FooterHiddenRows();
    FooterStepFresh(true, fixedRows, rowCount, hidden, FooterFirstReal(fixedRows, rowCount, hidden));
}

// The state of a step that starts from these rows, no column in it yet.
void TVxStringGridPrivate::FooterStepFresh(bool On, int FixedRows, int RowCount, int Hidden, int FirstReal)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    for (const int c : step.Touched)
        step.Columns[std::size_t(c)].In = false;
    step.Touched.clear();
    step.RangeAlone = false;
    step.On = On;
    if (!On)
        return;
    step.RowsMoved = false;
    step.FixedRows = FixedRows;
    step.RowCount = RowCount;
    step.Hidden = Hidden;
    step.FirstReal = FirstReal;
    step.FirstHanded = false;
    step.WroteWhileReading = false;
    step.Dec = step.Thousand = QChar();
    step.Cols = -1;
}

// The real row where the footer's reading starts; -1: no row is read.
int TVxStringGridPrivate::FooterFirstReal(int FixedRows, int RowCount, int Hidden)
{
    return RowCount - 2 + Hidden < FixedRows ? -1 : Hidden > 0 ? FixedRows : RealOf(TShownRow(FixedRows)).Value();
}

// The column joins the step: whether its value follows the step by difference.
TGridOrderState::TFooterStep::TColumn* TVxStringGridPrivate::FooterStepJoin(int c)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (std::size_t(c) >= step.Columns.size())
        step.Columns.resize(std::size_t(c) + 1);
    TGridOrderState::TFooterStep::TColumn& col = step.Columns[std::size_t(c)];
    if (!col.In) {
        col = {};
        col.In = true;
        if (step.RangeAlone) {
            // A range made or split on its own leaves every row and column where it was: the footer's row is the
            // one the step began with, and its cells' properties stand through the step.
            if (step.Cols < 0)
                step.Cols = q->AllColCount();
            col.Props = FooterCellProps(c, step.Cols, step.RowCount);
            col.Kind = CalcKindOf(col.Props);
        } else {
            col.Kind = q->ColumnCalc(c);
        }
        if (col.Kind != TColumnCalcType::acNONE && col.Kind != TColumnCalcType::acSPREAD &&
            TFooterColumn::FollowsChanges(col.Kind)) {
            const auto runs = Order.FFooterRuns.find(c);
            col.Followed = runs != Order.FFooterRuns.end() &&
                           runs->second.Holds(col.Kind, step.FixedRows, step.RowCount, step.Hidden);
            if (col.Followed) {
                col.Before = runs->second.Value();
                col.Run = &runs->second;
                col.RunAge = Order.FFooterRunsAge;
            }
        }
        step.Touched.push_back(c);
    }
    return &col;
}

void TVxStringGridPrivate::FooterLeave(int c, int RealRow) { FooterHand(c, RealRow, RealRow, true, nullptr); }

void TVxStringGridPrivate::FooterEnter(int c, int RealRow) { FooterHand(c, RealRow, RealRow, false, nullptr); }

// The cells of column c in real rows FromRow..ToRow handed on before a change (Leave) or after it, the column and
// the grid's layout (View; none: as it is now) looked up once for them all.
void TVxStringGridPrivate::FooterHand(int c, int FromRow, int ToRow, bool Leave, const TFooterView* View)
{
    if (TGridOrderState::TFooterStep::TColumn* col = FooterStepColumn(c))
        FooterHandColumn(*col, c, FromRow, ToRow, Leave, View, TFooterKeep::No, {});
}

// The same for a column of the step already looked up; Place: where the cells take their texts, where the step
// knows it (a range it makes or splits itself).
void TVxStringGridPrivate::FooterHandColumn(TGridOrderState::TFooterStep::TColumn& Col, int c, int FromRow, int ToRow,
                                            bool Leave, const TFooterView* View, TFooterKeep Keep,
                                            const TFooterPlace& Place)
{
    if (Col.Kind == TColumnCalcType::acNONE || Col.Kind == TColumnCalcType::acSPREAD)
        return;
    Col.Changed = true;
    TFooterColumn* run = FooterRunOf(c, Col);
    if (!run)
        return;
    const TFooterView view = View ? *View : FooterViewNow();
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (FromRow <= step.FirstReal && step.FirstReal <= ToRow)
        step.FirstHanded = true;
    if (Place.Known && view.Unhidden && Col.Kind != TColumnCalcType::acCOUNT) {
        FooterHandPlaced(*run, c, FromRow, ToRow, Leave, view, Keep, Place);
        return;
    }
    TFooterTextMemo memo;
    for (int r = FromRow; r <= ToRow; ++r) {
        const TFooterCount count = FooterCountOf(view, c, r, Col.Kind, false, &memo, Keep);
        Leave ? run->Changed(count, TFooterCount()) : run->Changed(TFooterCount(), count);
    }
}

// The column's kept value looked up again after the kept values changed.
TFooterColumn* TVxStringGridPrivate::FooterRunFind(int c, TGridOrderState::TFooterStep::TColumn& Col)
{
    const auto runs = Order.FFooterRuns.find(c);
    if (runs == Order.FFooterRuns.end()) {
        Col.Followed = false;
        return nullptr;
    }
    Col.Run = &runs->second;
    Col.RunAge = Order.FFooterRunsAge;
    return Col.Run;
}

// Every counted column whose cells moved takes part in the step (rows came, went or moved).
void TVxStringGridPrivate::FooterTouchAll(const std::function<bool(int)>& Moved)
{
    if (!Order.FFooterStep.On)
        return;
    Order.FFooterStep.RowsMoved = true;
    for (int c : FooterColumns())
        if (!Moved || Moved(c))
            if (TGridOrderState::TFooterStep::TColumn* col = FooterStepColumn(c))
                col->Changed = true;
}

std::vector<int> TVxStringGridPrivate::FooterColumns()
{
    std::vector<int> cols;
    if (!FooterCounts())
        return cols;
    for (int c = 0; c < q->AllColCount(); ++c)
        if (const TColumnCalcType kind = q->ColumnCalc(c);
            kind != TColumnCalcType::acNONE && kind != TColumnCalcType::acSPREAD)
            cols.push_back(c);
    return cols;
}

// Each cell of real rows Reals in every counted column, and with ranges every cell of a range over them (hidden, a
// range's row counts its own text, and the range counts where it shows).
void TVxStringGridPrivate::FooterRows(const std::vector<int>& Reals, bool Leave, bool WithRanges)
{
    if (Order.FFooterStep.On && !Reals.empty())
        FooterPass(FooterCellsOfRows(Reals, WithRanges), Leave, true);
}

TVxStringGridPrivate::TFooterCells TVxStringGridPrivate::FooterCellsOfRows(const std::vector<int>& Reals,
                                                                           bool WithRanges)
{
    TFooterCells cells;
    if (!Order.FFooterStep.On || Reals.empty())
        return cells;
    const std::vector<int> cols = FooterColumns();
    cells.Own.reserve(cols.size() * Reals.size());
    const bool ranges = WithRanges && q->MayHoldRanges();
    TVxStringGrid::TMergeRange m;
    for (const int r : Reals)
        for (const int c : cols)
            if (ranges && q->RealRowMergeRange(c, r, m) && (m.SpanX > 0 || m.SpanY > 0)) {
                // A range that reaches a counted column is met at its cells there.
                for (int col = m.Col; col <= m.Col + m.SpanX; ++col)
                    for (int row = m.Row; row <= m.Row + m.SpanY; ++row)
                        cells.Ranged.emplace(col, row);
            } else {
                cells.Own.emplace_back(c, r);
            }
    return cells;
}

// Own: the cells outside ranges too (a pass after rows were hidden that the footer does not count leaves them out).
void TVxStringGridPrivate::FooterPass(const TFooterCells& Cells, bool Leave, bool Own)
{
    const TFooterView view = FooterViewNow();
    if (Own)
        for (const auto& [c, r] : Cells.Own)
            FooterHand(c, r, r, Leave, &view);
    for (const auto& [c, r] : Cells.Ranged)
        FooterHand(c, r, r, Leave, &view);
}

std::vector<std::pair<int, int>> TVxStringGridPrivate::FooterRangeCells(int FromCol, int ToCol)
{
    std::vector<std::pair<int, int>> cells;
    if (!q->MayHoldRanges() || !FooterCounts())
        return cells;
    TVxStringGrid::TMergeRange m;
    for (int r = 0; r < q->TotalRowCount(); ++r)
        for (int c = std::max(FromCol, 0); c <= ToCol && c < q->AllColCount(); ++c)
            if (q->RealRowMergeRange(c, r, m) && m.Col == c && m.Row == r && (m.SpanX > 0 || m.SpanY > 0))
                for (int col = m.Col; col <= m.Col + m.SpanX; ++col)
                    for (int row = m.Row; row <= m.Row + m.SpanY; ++row)
                        cells.emplace_back(col, row);
    return cells;
}

// The cells whose counts a write of (c, RealRow) changes: the cell, and every cell of a range based there, which
// shows its text.
void TVxStringGridPrivate::FooterCellAndRange(int c, int RealRow, bool Leave)
{
    TVxStringGrid::TMergeRange m;
    if (q->MayHoldRanges() && q->RealRowMergeRange(c, RealRow, m) && m.Col == c && m.Row == RealRow &&
        (m.SpanX > 0 || m.SpanY > 0)) {
        for (int col = m.Col; col <= m.Col + m.SpanX; ++col)
            for (int r = m.Row; r <= m.Row + m.SpanY; ++r)
                Leave ? FooterLeave(col, r) : FooterEnter(col, r);
        return;
    }
    Leave ? FooterLeave(c, RealRow) : FooterEnter(c, RealRow);
}

void TVxStringGridPrivate::FooterStepEnd()
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (--step.Depth > 0)
        return;
    if (!step.On)
        return;
    // Taken out of the step: writing the values below is a step of its own.
    auto touched = std::exchange(step.Ending, {});
    touched.clear();
    for (const int c : step.Touched) {
        touched.emplace_back(c, step.Columns[std::size_t(c)]);
        step.Columns[std::size_t(c)].In = false;
    }
    step.Touched.clear();
    const bool rangeAlone = step.RangeAlone;   // the writes below are steps of their own
    // A range made or split on its own leaves every row where it was.
    const int fixedRows = rangeAlone ? step.FixedRows : q->FixedRows();
    const int rowCount = rangeAlone ? step.RowCount : q->RowCount();
    const int hidden = rangeAlone ? step.Hidden : FooterHiddenRows();
    // A column that was followed shows its value in the footer's row still where no row came, went or moved: a
    // value the step left as it was is not written again (most steps leave a count or an extreme alone).
    const bool sameRows = !step.RowsMoved && fixedRows == step.FixedRows && rowCount == step.RowCount &&
                          hidden == step.Hidden;
    // The first row's value, where an extreme starts: read again where the step may have changed it.
    const int firstReal = rangeAlone ? step.FirstReal : FooterFirstReal(fixedRows, rowCount, hidden);
    const bool sameFirst = sameRows && !step.FirstHanded && firstReal == step.FirstReal;
    const bool wroteWhileReading = step.WroteWhileReading;
    for (auto& [c, col] : touched) {
        if (!col.Changed || col.Kind == TColumnCalcType::acNONE || col.Kind == TColumnCalcType::acSPREAD)
            continue;
        if (wroteWhileReading) {
            MarkFooterDirty(c);
            continue;
        }
        if (!rangeAlone && q->ColumnCalc(c) != col.Kind) {
            MarkFooterDirty(c);   // its calculation went with the step (the footer's cell cleared)
            continue;
        }
        if (col.Kind == TColumnCalcType::acCOUNT) {
            if (!sameRows)   // the rows alone: nothing to keep
                WriteFooterValue(c, hidden + rowCount - fixedRows - 1, true);
            continue;
        }
        TFooterColumn* const found = FooterRunOf(c, col);
        if (!found) {
            MarkFooterDirty(c);   // asked again, or read whole once, at its next read
            continue;
        }
        found->Stamp(fixedRows, rowCount, hidden);
        FooterShowRun(*found, c, !sameFirst, firstReal, sameRows ? &col.Before : nullptr,
                      rangeAlone ? &col.Props : nullptr);
    }
    step.Ending = std::move(touched);   // its room kept for the next step
}

// The layout as a range made or split on its own leaves it: the step's own rows where nothing is hidden.
TVxStringGridPrivate::TFooterView TVxStringGridPrivate::FooterViewOfRange()
{
    const TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (!step.RangeAlone || Find.FAllRows || q->NumHiddenRows() > 0 || q->NumHiddenColumns() > 0)
        return FooterViewNow();
    return {0, step.RowCount, step.FixedRows, step.RowCount - 2, true};
}

// A range made or split on its own with nothing hidden stands whole where it is: its cells show its base's text
// while it covers them and their own before and after, and its base counts the same throughout. The other cells'
// counts are kept as it comes, for its split.
void TVxStringGridPrivate::FooterHandRangeAlone(const TVxStringGrid::TMergeRange& Range, bool Before, bool Made,
                                                const TFooterView& View)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    const int last = Range.Row + Range.SpanY;
    for (int col = Range.Col; col <= Range.Col + Range.SpanX; ++col) {
        const int from = col == Range.Col ? Range.Row + 1 : Range.Row;
        TGridOrderState::TFooterStep::TColumn* column = from <= last ? FooterStepColumn(col) : nullptr;
        if (!column || column->Kind == TColumnCalcType::acNONE || column->Kind == TColumnCalcType::acSPREAD ||
            column->Kind == TColumnCalcType::acCOUNT)
            continue;
        column->Changed = true;
        TFooterColumn* run = FooterRunOf(col, *column);
        if (!run)
            continue;
        if (from <= step.FirstReal && step.FirstReal <= last)
            step.FirstHanded = true;
        FooterHandRangeColumn(*run, col, Range, Before, Made, View);
    }
}

// The cells of column Col that such a range covers or shows again, handed on.
void TVxStringGridPrivate::FooterHandRangeColumn(TFooterColumn& Run, int Col, const TVxStringGrid::TMergeRange& Range,
                                                 bool Before, bool Made, const TFooterView& View)
{
    const TFooterPlace cells{true, Before != Made, {Range.Col, Range.Row}};
    const int from = Col == Range.Col ? Range.Row + 1 : Range.Row, last = Range.Row + Range.SpanY;
    // A covered cell counts for none but a count of texts and the spread.
    if (from <= last && (!cells.Covered || TFooterColumn::ReadsTexts(Run.Kind()) ||
                         Run.Kind() == TColumnCalcType::acSTDDEV))
        FooterHandPlaced(Run, Col, from, last, Before, View, Before ? TFooterKeep::Keep : TFooterKeep::Use, cells);
}

// The step of a range made or split outside any other, where nothing is hidden and every column whose cells it
// changes keeps its value by difference: its start looks up those columns alone, where the usual one also reads
// the layout of every row and joins each column (both cost the step as much as its counts). A grid that counts
// nothing takes it too, as a step that counts nothing. False: the usual step.
bool TVxStringGridPrivate::FooterRangeAloneBegin(const TVxStringGrid::TMergeRange& Range, bool Made)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    if (step.Depth != 0)
        return false;
    if (FooterCounts())
        return FooterRangeAloneLeave(Range, Made);
    step.Depth = 1;
    FooterStepFresh(false, 0, 0, 0, -1);
    step.Lean = true;
    return true;
}

// The columns looked up, and their cells handed on as they are before the range is made or split.
bool TVxStringGridPrivate::FooterRangeAloneLeave(const TVxStringGrid::TMergeRange& Range, bool Made)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    std::vector<TGridOrderState::TFooterStep::TLeanColumn>& lean = step.LeanColumns;
    lean.clear();
    if (Find.FAllRows || q->NumHiddenRows() > 0 || q->NumHiddenColumns() > 0)
        return false;
    const int fixedRows = q->FixedRows(), rowCount = q->RowCount();
    const int firstReal = rowCount - 2 < fixedRows ? -1 : fixedRows;   // nothing hidden: the first shown row is real
    const int cols = q->AllColCount();
    const int last = Range.Row + Range.SpanY;
    bool firstHanded = false;
    for (int col = Range.Col; col <= Range.Col + Range.SpanX; ++col) {
        const int from = col == Range.Col ? Range.Row + 1 : Range.Row;
        if (from > last)
            continue;
        const TCellProperties* props = FooterCellProps(col, cols, rowCount);
        const TColumnCalcType kind = CalcKindOf(props);
        if (kind == TColumnCalcType::acNONE || kind == TColumnCalcType::acSPREAD || kind == TColumnCalcType::acCOUNT)
            continue;   // a range leaves it as it was
        const auto runs = Order.FFooterRuns.find(col);
        if (!TFooterColumn::FollowsChanges(kind) || runs == Order.FFooterRuns.end() ||
            !runs->second.Holds(kind, fixedRows, rowCount, 0))
            return false;   // asked again, or read whole: the usual step marks it
        lean.push_back({col, &runs->second, Order.FFooterRunsAge, runs->second.Value(), props});
        firstHanded = firstHanded || (from <= firstReal && firstReal <= last);
    }
    // The step's state as the usual start leaves it, which a step inside this one reads.
    step.Depth = 1;
    FooterStepFresh(true, fixedRows, rowCount, 0, firstReal);
    step.RangeAlone = true;
    step.FirstHanded = firstHanded;
    step.RangeView.reset();
    step.Lean = true;
    Order.FFooterKeptFresh = true;
    const TFooterView view{0, rowCount, fixedRows, rowCount - 2, true};
    for (const auto& column : lean)
        FooterHandRangeColumn(*column.Run, column.Col, Range, true, Made, view);
    return true;
}

void TVxStringGridPrivate::FooterRangeAloneEnd(const TVxStringGrid::TMergeRange& Range, bool Made)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    step.Lean = false;
    if (step.On)
        FooterRangeAloneEnter(Range, Made);
    else
        step.Depth = 0;
}

// The cells handed on as the range left them, and the columns' values written.
void TVxStringGridPrivate::FooterRangeAloneEnter(const TVxStringGrid::TMergeRange& Range, bool Made)
{
    TGridOrderState::TFooterStep& step = Order.FFooterStep;
    Order.FFooterKeptAt = 0;
    const TFooterView view{0, step.RowCount, step.FixedRows, step.RowCount - 2, true};
    // The display hooks run inside: a column they had read whole again has gone from the kept values.
    const auto runOf = [this](TGridOrderState::TFooterStep::TLeanColumn& Column) -> TFooterColumn* {
        if (Column.RunAge != Order.FFooterRunsAge) {
            const auto runs = Order.FFooterRuns.find(Column.Col);
            Column.Run = runs == Order.FFooterRuns.end() ? nullptr : &runs->second;
            Column.RunAge = Order.FFooterRunsAge;
        }
        return Column.Run;
    };
    std::vector<TGridOrderState::TFooterStep::TLeanColumn>& lean = step.LeanColumns;
    for (auto& column : lean)
        if (TFooterColumn* run = runOf(column))
            FooterHandRangeColumn(*run, column.Col, Range, false, Made, view);
    if (!step.Touched.empty() || step.WroteWhileReading) {
        // A step inside joined other columns, or a hook wrote the grid: these join too, as they were at the start,
        // and the usual end writes or marks all.
        for (const auto& column : lean)
            if (TGridOrderState::TFooterStep::TColumn* col = FooterStepColumn(column.Col)) {
                col->Changed = true;
                col->Before = column.Before;
            }
        FooterStepEnd();
        return;
    }
    step.Depth = 0;
    for (auto& column : lean)
        if (TFooterColumn* run = runOf(column))   // none: read whole at its next read
            FooterShowRun(*run, column.Col, step.FirstHanded, step.FirstReal, &column.Before, &column.Props);
}

// A followed column's value after a step, written into the footer: an extreme's first row read again where the step
// may have changed it (FirstAgain), and no write where the value stands as Before (none: written whatever it is).
void TVxStringGridPrivate::FooterShowRun(TFooterColumn& Run, int c, bool FirstAgain, int FirstReal,
                                         const std::optional<double>* Before, const TCellProperties* const* Props)
{
    if (TFooterColumn::ReadsFirst(Run.Kind()) && FirstAgain)
        Run.SetFirst(FirstReal < 0 ? std::nullopt
                                   : FooterCountOf(FooterViewNow(), c, FirstReal, Run.Kind(), true).Value);
    // None: the cell keeps its text, as a recount that raises leaves it.
    if (const auto v = Run.Value(); v && !(Before && *Before == v))
        WriteFooterValue(c, *v, false, Props);
}

// The footer cell's properties of real column c, where a step that leaves every row and column where they were
// looks them up (Cols, RowCount: the grid's as it began).
const TCellProperties* TVxStringGridPrivate::FooterCellProps(int c, int Cols, int RowCount)
{
    return c >= 0 && c < Cols && RowCount > 0 ? PropsOf(q->GetGridObject(c, RowCount - 1)) : nullptr;
}

// The same for a range cut by a change of rows or columns, or one with hidden rows or columns: each cell is looked
// at.
void TVxStringGridPrivate::FooterHandRange(const TVxStringGrid::TMergeRange& Range, bool Before, bool Made,
                                           const TFooterView& View)
{
    const bool alone = Order.FFooterStep.RangeAlone;
    const TFooterPlace own{alone, false, {}};
    const TFooterPlace cells{alone, Before != Made, {Range.Col, Range.Row}};
    const TFooterKeep keep = Before ? TFooterKeep::Keep : TFooterKeep::Use;
    for (int col = Range.Col; col <= Range.Col + Range.SpanX; ++col) {
        TGridOrderState::TFooterStep::TColumn* step = FooterStepColumn(col);
        if (!step || step->Kind == TColumnCalcType::acNONE || step->Kind == TColumnCalcType::acSPREAD ||
            step->Kind == TColumnCalcType::acCOUNT)
            continue;
        int from = Range.Row;
        if (col == Range.Col) {
            FooterHandColumn(*step, col, from, from, Before, &View, TFooterKeep::No, own);
            ++from;
        }
        if (from <= Range.Row + Range.SpanY)
            FooterHandColumn(*step, col, from, Range.Row + Range.SpanY, Before, &View, keep, cells);
    }
}

// Every range made or split, by any road (a merge, a split, a row or column step that cuts it): its cells count
// otherwise for their columns. One made or split alone mostly takes the lean step (FooterRangeAloneBegin).
void TVxStringGrid::RangeCover(const TMergeRange& Range, bool Before, bool Made)
{
    TGridOrderState::TFooterStep& footerStep = d->Order.FFooterStep;
    if (Before ? d->FooterRangeAloneBegin(Range, Made) : footerStep.Lean && footerStep.Depth == 1) {
        if (!Before)
            d->FooterRangeAloneEnd(Range, Made);
        return;
    }
    if (Before) {
        const bool alone = footerStep.Depth == 0;
        d->FooterStepBegin();
        if (alone)
            footerStep.RangeAlone = true;
        footerStep.RangeView.reset();
    }
    if (footerStep.On) {
        // A range leaves every row where it was: a count, which counts rows alone, takes no part.
        std::optional<TVxStringGridPrivate::TFooterView>& view = footerStep.RangeView;
        if (!view)
            view = d->FooterViewOfRange();
        if (Before)
            d->Order.FFooterKeptFresh = true;
        else
            d->Order.FFooterKeptAt = 0;
        if (footerStep.RangeAlone && view->Unhidden)
            d->FooterHandRangeAlone(Range, Before, Made, *view);
        else
            d->FooterHandRange(Range, Before, Made, *view);
    }
    if (!Before) {
        footerStep.RangeView.reset();
        d->FooterStepEnd();
    }
}

// A text written by the grid's own doors (SetCellEx, SetAllGridCells): the cell and a range based there.
void TVxStringGrid::FooterCellWrite(int ACol, int ARealRow, bool Before)
{
    if (Before)
        d->FooterStepBegin();
    if (d->Order.FFooterStep.On)
        d->FooterCellAndRange(ACol, ARealRow, Before);
    if (!Before)
        d->FooterStepEnd();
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
        // Halfway through a step of the footer's door the column is counted once the step is done, not now, when
        // the cells the step hands on later would count twice.
        if (TGridOrderState::TFooterStep::TColumn* col = d->FooterStepColumn(c)) {
            col->Followed = false;
            col->Changed = true;
            continue;
        }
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
            // A column followed through every step since it was read holds its value for these rows: a step that
            // asks for the whole footer costs no row of it.
            if (const auto runs = d->Order.FFooterRuns.find(c);
                runs != d->Order.FFooterRuns.end() && runs->second.Holds(kind, FixedRows(), RowCount(), hidden)) {
                if (const auto v = runs->second.Value())
                    d->WriteFooterValue(c, *v, false);
                continue;
            }
            // With hidden rows counted the range is real rows, also with one hidden row, whose range ends on
            // the shown footer row's display index.
            const int fromRow = FixedRows();
            // Read aside and kept once read: a display hook that writes the column meanwhile marks it, and it is
            // read again (a few times at most, a hook may write at every call).
            TFooterColumn run;
            std::optional<double> v;
            bool read = false;
            for (int reads = 0; reads < 3 && !read; ++reads) {
                const TVxStringGridPrivate::TFooterReading reading(*d);
                v = Bracketed(*this, fromRow, [&]() -> std::optional<double> {
                    // Every call that changes rows recalculates: a column it cannot read must not fail that call.
                    try {
                        return run.Read(kind, d->FooterSource(hidden), c, FixedRows(), RowCount(), hidden);
                    } catch (const EVxGridError&) {
                        return std::nullopt;
                    }
                });
                read = !d->Order.FFooterDirty.erase(c);
            }
            if (!read) {
                d->MarkFooterDirty(c);   // written at every read: read whole again at the next one
                continue;
            }
            d->Order.FFooterRuns[c] = std::move(run);
            if (v)
                d->WriteCalcValue(c, last, *v, false);
        }
    }
    CellStore().SetReadsPending(d->FooterReadsWatched());
}

QString TVxStringGrid::ExpandFooterTemplate(const QString& Template)
{
    return ::ExpandFooterTemplate(Template, AllColCount(), [this](int c) { return Cells(c, Row()); });
}
