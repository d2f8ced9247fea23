/*
 * Divides the grid's print rectangle into pages and, in the preview and print modes, draws them on
 * the canvas. Run measures the columns, fits them to the page and cuts them into strips, then
 * takes the strips in turn, each from its top row down. Column widths and left edges are kept in
 * the grid's sizing tables, so each stage relies on the ones before it. FY is the top edge of the
 * next row and moves towards negative y. A run that draws nothing goes through the same page
 * breaking, which is how pages are counted.
 */
#include "grid/io/PrintPageEngine.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/model/GridText.h"
#include "grid/io/PrintCanvas.h"
#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {
// A mini-HTML title is laid out at 96 pixels per inch.
constexpr double kTitleUnitsPerPixel = 254.0 / 96.0;

bool AtTop(TPrintPosition p)
{
    return p == TPrintPosition::ppTopLeft || p == TPrintPosition::ppTopRight || p == TPrintPosition::ppTopCenter;
}

bool AtBottom(TPrintPosition p)
{
    return p == TPrintPosition::ppBottomLeft || p == TPrintPosition::ppBottomRight ||
           p == TPrintPosition::ppBottomCenter;
}

// Right and centre positions both answer false here, and DrawHeaderFooter joins their parts in the
// same order.
bool AtLeft(TPrintPosition p) { return p == TPrintPosition::ppTopLeft || p == TPrintPosition::ppBottomLeft; }

// A date format in the toolkit's spelling ("dd/mm/yyyy", "nn" for minutes) in Qt's.
QString QtDateFormat(const QString& Format)
{
    // Qt reads M as month and m as minute, so the letters are exchanged: "dd/mm/yyyy" becomes
    // "dd/MM/yyyy" and "nn" becomes "mm". Other letters go to lower case, except between double
    // quotes, which turn into Qt's single quotes with their content kept.
    QString out;
    bool quoted = false;
    for (const QChar ch : Format) {
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            out += QLatin1Char('\'');
        } else if (quoted) {
            out += ch;
        } else if (ch == QLatin1Char('m') || ch == QLatin1Char('M')) {
            out += QLatin1Char('M');
        } else if (ch == QLatin1Char('n') || ch == QLatin1Char('N')) {
            out += QLatin1Char('m');
        } else {
            out += ch.toLower();
        }
    }
    return out;
}

// The grid's font scale is the fit factor only while a run measures and draws.
class TFontScaleReset {
public:
    explicit TFontScaleReset(TGridPrintState& State) : FState(State) {}
    // Sets 1.0 rather than the value found at construction, whichever way Run is left.
    ~TFontScaleReset() { FState.FontScaleFactor = 1.0; }
    TFontScaleReset(const TFontScaleReset&) = delete;
    TFontScaleReset& operator=(const TFontScaleReset&) = delete;

private:
    TGridPrintState& FState;
};
} // namespace

TPrintPageEngine::TPrintPageEngine(TVxStringGrid& Grid, TPrintCanvas& Canvas)
    : G(Grid), C(Canvas), PS(Grid.PrintSettings()), FRowState(TGridExportState::esExportNewRow)
{
}

// In the other modes pages are laid out and counted but not drawn.
bool TPrintPageEngine::Output() const { return FMode == TPrintMode::pmPreview || FMode == TPrintMode::pmPrint; }

// A reference straight into the grid's table, indexed by displayed column without a bounds check.
// Run sizes the table before the first use.
int& TPrintPageEngine::MaxWidth(int ACol) { return G.d->Sizing.FMaxWidths[std::size_t(ACol)]; }

int& TPrintPageEngine::Indent(int ACol) { return G.d->Sizing.FIndents[std::size_t(ACol)]; }

bool TPrintPageEngine::ColPrintable(int ACol)
{
    if (!FOnlySelected)
        return true;
    const TMouseActions& ma = G.MouseActions();
    if (ma.DisjunctRowSelect())
        return true;
    if (ACol < G.FixedCols() && PS.FixedCellsAlways())
        return true;
    if (ma.DisjunctColSelect())
        return G.GetColSelect(ACol);
    const TGridRect sel = G.Selection();
    return ACol >= sel.Left && ACol <= sel.Right;
}

bool TPrintPageEngine::RowPrintable(int ARow)
{
    if (!FOnlySelected)
        return true;
    if (ARow < G.FixedRows() && PS.FixedCellsAlways())
        return true;
    if (G.MouseActions().DisjunctRowSelect())
        return G.d->RowFlagOf(ARow);   // a persistent mark stays with its record, found by its real row
    const TGridRect sel = G.Selection();
    return ARow >= sel.Top && ARow <= sel.Bottom;
}

// Returns ARow itself if it prints. When no row is left the result lies past PrintRect.Bottom,
// which ends the loops in PrintStrip.
int TPrintPageEngine::NextPrintableRow(int ARow)
{
    const int last = G.PrintState().PrintRect.Bottom;
    while (ARow <= last && !RowPrintable(ARow))
        ++ARow;
    return ARow;
}

// Span counts the columns after ACol, so 0 means one column. Widths of 200 and 150 with a spacing
// of 20 and a span of 1 give 390.
int TPrintPageEngine::SpannedWidth(int ACol, int Span)
{
    int w = 0;
    for (int c = ACol; c <= std::min(ACol + Span, G.ColCount() - 1); ++c)
        w += MaxWidth(c) + FSpacing;
    return w;
}

// Zero when the strip already begins among the fixed columns or they are not repeated.
// PlaceColumns, PrintRow and DrawPageLines take a result above zero as the sign that fixed columns
// stand left of the strip.
int TPrintPageEngine::RepeatedFixedWidth(int ColStart)
{
    if (G.FixedCols() <= 0 || !PS.RepeatFixedCols() || ColStart < G.FixedCols())
        return 0;
    int w = 0;
    for (int c = 0; c < G.FixedCols(); ++c)
        if (ColPrintable(c))
            w += MaxWidth(c) + FSpacing;
    return w;
}

// Sizes are in 0.1 mm. PageCount only serves the page number text, and a run without output can
// supply it. The result also counts pages outside PageFrom to PageTo, since those are laid out
// too.
int TPrintPageEngine::Run(TPrintMode Mode, bool OnlySelected, int PageCount, int PageWidth, int PageHeight)
{
    FMode = Mode;
    FOnlySelected = OnlySelected;
    FPageCount = PageCount;
    FPageWidth = PageWidth;
    FPageHeight = PageHeight;
    G.PrintState().PageRect = Rect(0, 0, PageWidth, PageHeight);
    FStrips.clear();
    FPages.clear();
    FPageNr = 0;
    FOutputStarted = false;
    FCachedRow = -1;
    TGridPrintState& st = G.PrintState();
    // A rectangle reaching past the grid prints the cells that exist.
    TGridRect& r = st.PrintRect;
    // r refers to the grid's own print state, so the trimmed rectangle stays there after the run.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, G.ColCount() - 1);
    r.Bottom = std::min(r.Bottom, G.RowCount() - 1);
    if (r.Left > r.Right || r.Top > r.Bottom)
        return 0;
    // One entry more than there are columns, because PlaceColumns stores the right edge of a strip
    // at ColEnd + 1. Both tables are resized on the size of the first, so they must keep equal
    // lengths.
    const std::size_t tableSize = std::max<std::size_t>(512, std::size_t(G.ColCount()) + 1);
    if (G.d->Sizing.FMaxWidths.size() < tableSize) {
        G.d->Sizing.FMaxWidths.resize(tableSize);
        G.d->Sizing.FIndents.resize(tableSize);
    }
    FSpacing = PS.UseFixedWidth() ? 0 : PS.ColumnSpacing() + 20;
    FRowSpacing = PS.RowSpacing();
    FFactor = 1.0;
    // Columns have to be measured at scale 1.0, as FitToPage works out its factor from unscaled
    // widths.
    const TFontScaleReset reset(st);
    st.FontScaleFactor = 1.0;

    MeasureFonts();
    MeasureColumns();
    FitToPage();
    // From here on rows are measured and cells drawn at the fit factor. The header and footer
    // fonts were mapped earlier and keep their full size.
    st.FontScaleFactor = FFactor;
    // The handler runs after the fit, so its widths are not scaled again, and before the strips
    // are cut, so they count there.
    if (G.OnPrintSetColumnWidth)
        for (int c = r.Left; c <= r.Right; ++c)
            G.OnPrintSetColumnWidth(&G, c, MaxWidth(c));
    BuildStrips();
    MeasureHeaderFooter();
    FRowState = G.d->RowExportState(r);

    bool stopped = false;
    for (int i = 0; i < int(FStrips.size()) && !stopped; ++i)
        PrintStrip(i, stopped);
    return FPageNr;
}

void TPrintPageEngine::MeasureFonts()
{
    // An inch is 254 units of 0.1 mm, so FPx turns the grid's pixels into page units.
    FPx = 254.0 / kPixelsPerInch;
    FFont = PS.Font();
    FFont.SetHeight(G.MapFontHeight(PS.Font().Size()));
    FLineHeight = C.TextHeight(FFont, QStringLiteral("gh"));
    FGap = FLineHeight / 8;
    FPadding = C.TextWidth(FFont, QStringLiteral("g")) / 2;
    FHeaderFont = PS.HeaderFont();
    FHeaderFont.SetHeight(G.MapFontHeight(PS.HeaderFont().Size()));
    FHeaderLine = C.TextHeight(FHeaderFont, QStringLiteral("gh"));
    FFooterFont = PS.FooterFont();
    FFooterFont.SetHeight(G.MapFontHeight(PS.FooterFont().Size()));
    FFooterLine = C.TextHeight(FFooterFont, QStringLiteral("gh"));
}

void TPrintPageEngine::MeasureColumns()
{
    const TGridRect& r = G.PrintState().PrintRect;
    std::vector<int> cols;
    for (int c = r.Left; c <= r.Right; ++c)
        cols.push_back(c);
    // Fixed columns repeated beside a rectangle that leaves them out still need their widths.
    if (PS.RepeatFixedCols() && r.Left >= G.FixedCols())
        for (int c = 0; c < G.FixedCols(); ++c)
            cols.push_back(c);
    // Fixed rows repeated above a rectangle that leaves them out must fit into the columns as
    // well.
    const bool fixedRowsToo = PS.RepeatFixedRows() && r.Top >= G.FixedRows();
    for (const int c : cols) {
        // The table outlives a run, so a column that does not print must not keep an earlier
        // width.
        MaxWidth(c) = 0;
        if (!ColPrintable(c))
            continue;
        if (PS.NoAutoSize()) {
            MaxWidth(c) = int(std::lround(G.ColWidths(c) * FPx));
            continue;
        }
        int w = 0;
        auto measure = [&](int row) {
            // X-merged cells do not widen the column, since their text has several columns to
            // fill.
            if (!G.IsXMergedCell(G.d->RealOf(TShownCol(c)).Value(), row))
                w = std::max(w, PS.UseFixedWidth() ? PS.FixedWidth() : MeasureCell(c, row).X);
        };
        for (int row = r.Top; row <= r.Bottom; ++row)
            measure(row);
        if (fixedRowsToo)
            for (int row = 0; row < G.FixedRows(); ++row)
                measure(row);
        MaxWidth(c) = w;
    }
}

void TPrintPageEngine::FitToPage()
{
    const TFitToPage fit = PS.FitToPage();
    if (fit == TFitToPage::fpNever)
        return;
    const TGridRect& r = G.PrintState().PrintRect;
    // The spacing of the printed columns only: with a selection printed, columns that take no room must not
    // count, or the content width can reach zero or below.
    int content = 0;
    int spacing = 0;
    for (int c = r.Left; c <= r.Right; ++c)
        if (ColPrintable(c)) {
            content += MaxWidth(c);
            spacing += FSpacing;
        }
    // The spacing is not scaled, so it comes off the room first. A page of 2100 with margins of
    // 100 each and five columns spaced by 20 leaves 1800; a content of 2400 then gives 0.75.
    const int room = FPageWidth - PS.RightSize() - PS.LeftSize() - spacing;
    double f = (content > 0 && room > 0) ? double(room) / content : 1.0;
    if ((fit == TFitToPage::fpShrink && f > 1.0) || (fit == TFitToPage::fpGrow && f < 1.0))
        f = 1.0;
    if (fit == TFitToPage::fpCustom && f != 1.0 && G.OnFitToPage) {
        bool allow = true;
        G.OnFitToPage(&G, f, allow);
        // Written as a negated comparison so that NaN is turned down along with zero and negative
        // factors.
        if (!allow || !(f > 0.0))
            f = 1.0;
    }
    FFactor = f;
    if (f == 1.0)
        return;
    // Each column gets its scaled right edge less the scaled edge before it: every width stays within 0.1 mm of
    // its own scaled width, and rounding column by column can no longer make the columns wider than the page
    // (which sent the last one to a page of its own).
    auto scale = [&](int From, int To) {
        // Three columns of 101 at 0.5 have their edges at 51, 101 and 152, so the widths are 51,
        // 50 and 51. Rounded one by one they would add up to 153.
        double unscaled = 0;
        int placed = 0;
        for (int c = From; c <= To; ++c) {
            unscaled += MaxWidth(c);
            const int edge = int(std::lround(unscaled * f));
            MaxWidth(c) = edge - placed;
            placed = edge;
        }
    };
    scale(r.Left, r.Right);
    // This runs only when the fixed columns lie outside the rectangle; otherwise they were scaled
    // above and would be scaled twice.
    if (PS.RepeatFixedCols() && r.Left >= G.FixedCols())
        scale(0, G.FixedCols() - 1);
}

void TPrintPageEngine::BuildStrips()
{
    const TGridRect& r = G.PrintState().PrintRect;
    // Uncentred columns begin at the left margin: a strip as wide as the page less the right margin alone would
    // run its last columns off the paper.
    const int usable = FPageWidth - PS.RightSize() - (PS.Centered() ? 0 : PS.LeftSize());
    auto width = [&](int c) { return ColPrintable(c) ? MaxWidth(c) + FSpacing : 0; };
    int start = r.Left;
    while (start <= r.Right) {
        TPrintStrip s;
        s.ColStart = start;
        int w = RepeatedFixedWidth(start);
        int c = start;
        bool printable = false;
        // The first column is taken without a test, so one wider than the page gets a strip of its
        // own and the loop always moves on. With 1800 usable and columns of 700 including spacing,
        // two make 1400 and the third starts a new strip.
        do {
            printable = printable || ColPrintable(c);
            w += width(c);
            ++c;
        } while (c <= r.Right && w + width(c) <= usable);
        s.ColEnd = c - 1;
        s.Width = w;
        // A strip without a printable column would only give blank pages.
        if (printable)
            FStrips.push_back(s);
        start = c;
    }
}

void TPrintPageEngine::PlaceColumns(const TPrintStrip& Strip)
{
    const int base = PS.Centered() ? 0 : PS.LeftSize();
    const int fixedWidth = RepeatedFixedWidth(Strip.ColStart);
    int x = base;
    for (int c = Strip.ColStart; c <= Strip.ColEnd; ++c) {
        Indent(c) = x;
        x += ColPrintable(c) ? MaxWidth(c) + FSpacing : 0;
    }
    // The entry after the last column holds the strip's right edge, which DrawPageLines reads.
    Indent(Strip.ColEnd + 1) = x;
    const int fixedCount = fixedWidth > 0 ? G.FixedCols() : 0;
    x = base;
    for (int c = 0; c < fixedCount; ++c) {
        Indent(c) = x;
        x += ColPrintable(c) ? MaxWidth(c) + FSpacing : 0;
    }
    // A strip of 1500 on a page of 2100 moves right by 300. Strip.Width already includes the
    // repeated fixed columns, so the two are centred as one block.
    const int shift = PS.Centered() && Strip.Width < FPageWidth ? (FPageWidth - Strip.Width) / 2 : 0;
    for (int c = 0; c < fixedCount; ++c)
        Indent(c) += shift;
    for (int c = Strip.ColStart; c <= Strip.ColEnd + 1; ++c)
        Indent(c) += shift + fixedWidth;
}

void TPrintPageEngine::MeasureHeaderFooter()
{
    const TPrintPosition parts[] = {PS.Time(), PS.Date(), PS.PageNr(), PS.Title()};
    const bool top = std::any_of(std::begin(parts), std::end(parts), AtTop);
    const bool bottom = std::any_of(std::begin(parts), std::end(parts), AtBottom);
    const QString title = PS.TitleText().isEmpty() ? PS.TitleLines().join(QString()) : PS.TitleText();
    FHtmlTitle.clear();
    // From here on a non-empty FHtmlTitle is the sign that the title is drawn as HTML and not as
    // text lines.
    if (PS.Title() != TPrintPosition::ppNone && ClassifyCellText(title, true) == TCellTextKind::ctkHtml)
        FHtmlTitle = title;
    FHtmlTitleHeight = 0;
    if (!FHtmlTitle.isEmpty()) {
        TCanvas measure;
        measure.SetFont(PixelFont(AtTop(PS.Title()) ? FHeaderFont : FFooterFont, kTitleUnitsPerPixel));
        // The width must match the band DrawHeaderFooter paints, from the left margin to the
        // page's edge, or the title would wrap differently from how it was measured.
        const int pixels = RenderHtmlTitle(measure, Rect(0, 0, int((FPageWidth - PS.LeftSize()) / kTitleUnitsPerPixel), 65535));
        FHtmlTitleHeight = int(std::lround(pixels * kTitleUnitsPerPixel));
    }
    const int moreLines = PS.TitleText().isEmpty() && FHtmlTitle.isEmpty()
                              ? std::max(0, int(PS.TitleLines().size()) - 1)
                              : 0;
    FHeaderHeight = PS.HeaderSize();
    if (top)
        FHeaderHeight += FGap + FHeaderLine + (AtTop(PS.Title()) ? moreLines * FHeaderLine : 0);
    // One footer line is reserved even when nothing stands at the bottom. With a gap of 5, a line
    // of 40 and a FooterSize of 100 that is 145, and 190 once a part is placed there.
    FFooterHeight = FGap + FFooterLine + PS.FooterSize();
    if (bottom)
        FFooterHeight += FGap + FFooterLine + (AtBottom(PS.Title()) ? moreLines * FFooterLine : 0);
    // An HTML title at the bottom shortens the room for rows, so it counts here; one at the top is
    // taken off FY in PrintStrip instead.
    if (AtBottom(PS.Title()))
        FFooterHeight += FHtmlTitleHeight;
}

int TPrintPageEngine::RenderHtmlTitle(TCanvas& Canvas, const TRect& R)
{
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TMiniHtmlParams params = G.MiniHtmlParams(R);
    params.CheckHeight = !Canvas.CanDraw();
    TMiniHtmlResult result;
    RenderMiniHtml(Canvas, FHtmlTitle, params, result);
    return result.YSize;
}

void TPrintPageEngine::PrintStrip(int StripIndex, bool& Stopped)
{
    const TPrintStrip& strip = FStrips[std::size_t(StripIndex)];
    TGridPrintState& st = G.PrintState();
    const TGridRect& r = st.PrintRect;
    st.ColStart = strip.ColStart;
    st.ColEnd = strip.ColEnd;
    st.PageWidth = strip.Width;
    PlaceColumns(strip);
    const int usableBottom = -FPageHeight + FFooterHeight;
    int row = NextPrintableRow(r.Top);
    int pageInStrip = 0;
    while (row <= r.Bottom) {
        ++FPageNr;
        ++pageInStrip;
        // Pages outside the range go through the same layout without drawing, so page breaks and
        // numbers do not depend on the range.
        FPageOutput = Output() && FPageNr >= st.PageFrom && FPageNr <= st.PageTo;
        if (FPageOutput) {
            // The device starts with a page ready, so a new one is asked for only from the second
            // drawn page on.
            if (FOutputStarted)
                C.NewPage();
            FOutputStarted = true;
            if (G.OnPrintPage)
                G.OnPrintPage(&G, &C, FPageNr, FPageWidth, FPageHeight);
        }
        TPrintedPage page;
        page.PageNr = FPageNr;
        page.Strip = StripIndex;
        FY = -FHeaderHeight;
        if (FPageOutput)
            DrawHeaderFooter(FPageNr, pageInStrip, StripIndex + 1);
        FY -= PS.TitleSpacing() + (AtTop(PS.Title()) ? FHtmlTitleHeight : 0);
        const int blockTop = FY;
        // The first page of a strip repeats the fixed rows only if the rectangle starts below
        // them; otherwise they come up there as ordinary rows.
        if (PS.RepeatFixedRows() && G.FixedRows() > 0 && row > 0 && (pageInStrip > 1 || r.Top >= G.FixedRows()))
            for (int fixedRow = 0; fixedRow < G.FixedRows(); ++fixedRow)
                if (RowPrintable(fixedRow)) {
                    const int h = RowHeight(fixedRow);
                    PrintRow(fixedRow, h, strip.ColStart, strip.ColEnd);
                    FY -= Pitch(h);
                }
        while (row <= r.Bottom) {
            // With FY at -2700 and the usable bottom at -2820, a row of 110 stays and one of 120
            // moves to the next page, as touching the limit counts as too low. Since the first row
            // is exempt, each page takes at least one row and the outer loop ends.
            const int h = RowHeight(row);
            // A row too high for any page still gets a page of its own.
            if (page.Rows > 0 && FY - h <= usableBottom)
                break;
            PrintRow(row, h, strip.ColStart, strip.ColEnd);
            G.ExportNotification(FRowState, row);
            FY -= Pitch(h);
            if (page.Rows++ == 0)
                page.FirstRow = row;
            page.LastRow = row;
            bool newPage = false;
            if (G.OnPrintNewPage)
                G.OnPrintNewPage(&G, row, newPage);
            // The row moves on before the break, so a page asked for by the handler begins with
            // the following row.
            row = NextPrintableRow(row + 1);
            if (newPage)
                break;
        }
        FPages.push_back(page);
        if (FPageOutput) {
            DrawPageLines(blockTop, FY, strip);
            if (G.OnPrintPageDone)
                G.OnPrintPageDone(&G, &C, row, FY, FPageNr, FPageWidth, FPageHeight);
            bool cancel = false;
            if (G.OnPrintCancel)
                G.OnPrintCancel(&G, FPageNr, cancel);
            if (cancel) {
                Stopped = true;
                return;
            }
        }
        // Pages after the last wanted one are not even laid out, so the count Run returns ends
        // here.
        if (st.FastPrint && Output() && FPageNr >= st.PageTo) {
            Stopped = true;
            return;
        }
    }
}

void TPrintPageEngine::PrintRow(int ARow, int ARowHeight, int ColStart, int ColEnd)
{
    if (!FPageOutput)
        return;
    // The flag marks the leftmost cell drawn in the row. With fixed columns repeated, that is a
    // fixed cell and not the strip's first.
    bool first = true;
    if (RepeatedFixedWidth(ColStart) > 0)
        for (int c = 0; c < G.FixedCols(); ++c)
            if (ColPrintable(c)) {
                DrawCell(c, ARow, ARowHeight, first);
                first = false;
            }
    for (int c = ColStart; c <= ColEnd; ++c)
        if (ColPrintable(c)) {
            DrawCell(c, ARow, ARowHeight, first);
            first = false;
        }
}

void TPrintPageEngine::DrawPageLines(int BlockTop, int Bottom, const TPrintStrip& Strip)
{
    const TPrintBorders b = PS.Borders();
    TPen pen;
    pen.SetColor(clBlack);
    pen.SetStyle(PS.BorderStyle());
    pen.SetWidth(b == TPrintBorders::pbDouble ? 10 : 2);
    const bool fixedRepeat = RepeatedFixedWidth(Strip.ColStart) > 0;
    const int left = fixedRepeat ? Indent(0) : Indent(Strip.ColStart);
    const int right = Indent(Strip.ColEnd + 1);
    if (b == TPrintBorders::pbAround || b == TPrintBorders::pbAroundVertical ||
        b == TPrintBorders::pbAroundHorizontal) {
        // The frame closes half a gap below the last row.
        const int frameBottom = Bottom - FGap / 2;
        C.Line(Point(left, BlockTop), Point(right, BlockTop), pen);
        C.Line(Point(right, BlockTop), Point(right, frameBottom), pen);
        C.Line(Point(right, frameBottom), Point(left, frameBottom), pen);
        C.Line(Point(left, frameBottom), Point(left, BlockTop), pen);
    }
    if (b == TPrintBorders::pbDouble || b == TPrintBorders::pbHorizontal || b == TPrintBorders::pbAroundHorizontal)
        C.Line(Point(left, Bottom), Point(right, Bottom), pen);
    if ((b == TPrintBorders::pbDouble || b == TPrintBorders::pbVertical || b == TPrintBorders::pbAroundVertical) &&
        fixedRepeat)
        for (int c = 0; c < G.FixedCols(); ++c)
            C.Line(Point(Indent(c), BlockTop), Point(Indent(c), Bottom), pen);
}

// With several strips, "2-3" is the second page of the third strip. With one strip, page 2 of 5
// with the separator "/" and no offsets gives "2/5". The grid gets the text last.
QString TPrintPageEngine::PageNumberText(int PageNr, int PageInStrip, int StripNr)
{
    const bool strips = FStrips.size() > 1;
    QString s;
    if (strips) {
        s = QStringLiteral("%1-%2").arg(PageInStrip).arg(StripNr);
    } else {
        s = QString::number(PageNr + PS.PageNumberOffset());
        if (!PS.PageNumSep().isEmpty() && FPageCount > 1)
            s += PS.PageNumSep() + QString::number(FPageCount + PS.MaxPagesOffset());
    }
    G.DoPrintGetPageNum(strips ? PageInStrip : PageNr, StripNr, s);
    return s;
}

void TPrintPageEngine::DrawHeaderFooter(int PageNr, int PageInStrip, int StripNr)
{
    std::array<QString, 7> texts;   // by position
    auto add = [&](TPrintPosition p, const QString& part, bool alwaysBlank) {
        if (p == TPrintPosition::ppNone)
            return;
        QString& t = texts[std::size_t(p)];
        const QString blank = alwaysBlank || (!t.isEmpty() && !part.isEmpty()) ? QStringLiteral(" ") : QString();
        // At the left each new part goes in front, elsewhere it goes behind. Time T and then date
        // D give "D T " at the left and " T D" in the other positions.
        t = AtLeft(p) ? part + blank + t : t + blank + part;
    };
    add(PS.Time(), QTime::currentTime().toString(QStringLiteral("hh:mm")), true);
    add(PS.Date(), QDate::currentDate().toString(QtDateFormat(PS.DateFormat())), true);
    add(PS.PageNr(), PS.PagePrefix() + QLatin1Char(' ') + PageNumberText(PageNr, PageInStrip, StripNr) +
                         QLatin1Char(' ') + PS.PageSuffix(), true);
    const QStringList& lines = PS.TitleLines();
    if (FHtmlTitle.isEmpty() && !PS.TitleText().isEmpty())
        add(PS.Title(), PS.TitleText(), true);
    else if (FHtmlTitle.isEmpty() && !lines.isEmpty())
        add(PS.Title(), lines.first(), false);
    const QStringList moreLines = PS.TitleText().isEmpty() && FHtmlTitle.isEmpty() ? lines.mid(1) : QStringList();

    auto draw = [&](TPrintPosition p, const QString& text, const TFont& font, int lineHeight, int top) {
        const int w = C.TextWidth(font, text);
        int x = PS.LeftSize();
        if (p == TPrintPosition::ppTopRight || p == TPrintPosition::ppBottomRight)
            x = FPageWidth - w - PS.RightSize() - 20;
        else if (p == TPrintPosition::ppTopCenter || p == TPrintPosition::ppBottomCenter)
            x = (FPageWidth - w) / 2;
        C.DrawText(Rect(x, top, x + w + 1, top - lineHeight), text, font, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    };
    const int headerTop = -PS.HeaderSize();
    const int footerExtra = AtBottom(PS.Title()) ? int(moreLines.size()) : 0;
    // The footer block is placed so that its last line ends FooterSize above the page's edge:
    // -2970 + 100 + 3 lines of 40 = -2750, and three lines further down is -2870.
    const int footerTop = -FPageHeight + PS.FooterSize() + FFooterLine * (1 + footerExtra);
    if (!FHtmlTitle.isEmpty()) {
        const bool top = AtTop(PS.Title());
        // At the top the band starts under the header lines, in the room PrintStrip leaves free;
        // at the bottom it sits directly on the footer lines.
        const int bandTop = top ? -FHeaderHeight : footerTop + FHtmlTitleHeight;
        C.PaintPixels(Rect(PS.LeftSize(), bandTop, FPageWidth, bandTop - FHtmlTitleHeight), kTitleUnitsPerPixel,
                      [&](TCanvas& c, const TRect& p) {
                          c.SetFont(PixelFont(top ? FHeaderFont : FFooterFont, kTitleUnitsPerPixel));
                          RenderHtmlTitle(c, p);
                      });
    }
    for (int i = 1; i < 7; ++i) {
        const auto p = TPrintPosition(i);
        const bool header = AtTop(p);
        const TFont& font = header ? FHeaderFont : FFooterFont;
        const int lineHeight = header ? FHeaderLine : FFooterLine;
        const int top = header ? headerTop : footerTop;
        if (!texts[std::size_t(i)].isEmpty())
            draw(p, texts[std::size_t(i)], font, lineHeight, top);
        // The remaining title lines are placed one by one below the line that holds the first.
        if (p == PS.Title())
            for (int k = 0; k < int(moreLines.size()); ++k)
                draw(p, moreLines[k], font, lineHeight, top - (k + 1) * lineHeight);
    }
}
