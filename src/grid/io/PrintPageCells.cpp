// The print page engine's cells: their look, text, size and drawing.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/io/PrintCanvas.h"
#include "grid/io/PrintPageEngine.h"
#include "grid/foundation/GridDraw.h"
#include "grid/interaction/CellShownText.h"
#include "grid/paint/CellTextPaint.h"
#include "grid/paint/GridRichCell.h"
#include "grid/paint/GridPaintHost.h"
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
// Cells whose content is their graphic print no text.
bool IsDataGraphic(TCellType Kind)
{
    return Kind == TCellType::ctDataCheckBox || Kind == TCellType::ctDataImage ||
           Kind == TCellType::ctVirtCheckBox || Kind == TCellType::ctRowCheckBox;
}

unsigned HorizontalFormat(TAlignment HA)
{
    return HA == TAlignment::taRightJustify ? DT_RIGHT : HA == TAlignment::taCenter ? DT_CENTER : DT_LEFT;
}
} // namespace

// Asks the grid for the look of the cell at displayed column ACol. The font leaves here with its
// height in 0.1 mm, so it must go through PixelFont before a pixel canvas can use it.
TPrintPageEngine::TCellLook TPrintPageEngine::CellLook(int ACol, int ARow)
{
    TGridDrawState state;
    TBrush brush;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    TCellLook look;
    look.HA = TAlignment::taLeftJustify;
    look.VA = TVAlignment::vtaTop;
    G.GetVisualProperties(ACol, ARow, state, true, false, true, brush, colorTo, mirror, mirrorTo, look.Font, look.HA,
                          look.VA, look.WordWrap, gd);
    look.Color = brush.Color();
    look.ColorTo = colorTo;
    look.MirrorColor = mirror;
    look.MirrorColorTo = mirrorTo;
    look.GradientHorizontal = gd == TCellGradientDirection::GradientHorizontal;
    look.Font.SetHeight(G.MapFontHeight(look.Font.Size()));
    return look;
}

// With Html given, markup comes back untouched and the flag is set; without it, as in
// MeasureCellContent, the markup is reduced to its words. A cell that is all graphic returns
// before *Html is written, so the caller must initialise the flag.
QString TPrintPageEngine::CellText(TRealCol Col, int ARow, bool* Html)
{
    const int realCol = Col.Value();
    if (IsDataGraphic(G.GetCellType(realCol, ARow)))
        return {};
    QString text = CellShownText(G, realCol, ARow, G.GetFormattedCell(realCol, ARow));
    TCellTextKind kind = ClassifyCellText(text, G.EnableHTML());
    // The formula's result can itself be HTML or plain text, so it is classified a second time.
    if (kind == TCellTextKind::ctkFormula) {
        G.CalcFormulaCell(realCol, ARow, text);
        kind = ClassifyCellText(text, G.EnableHTML());
    }
    if (Html)
        *Html = kind == TCellTextKind::ctkHtml;
    if (kind == TCellTextKind::ctkRich)
        return G.RichCellPlainText(realCol, ARow);   // its words: the page draws and measures its runs
    if (kind == TCellTextKind::ctkHtml)
        return Html ? text : MiniHtmlToPlainText(text);
    if (G.URLShow() && !G.URLFull() && HasUrlScheme(text))
        StripUrlScheme(text);
    return StripCR(text);
}

TPoint TPrintPageEngine::MeasureCell(int ACol, int ARow)
{
    TPoint size = MeasureCellContent(ACol, ARow);
    if (G.OnCustomCellSize) {
        // The size is in 0.1 mm: the handler measures on a canvas whose pixels are 0.1 mm, in the cell's print font.
        TCanvas measure;
        measure.SetFont(PixelFont(CellLook(ACol, ARow).Font, 1.0));
        G.OnCustomCellSize(&G, &measure, G.d->RealOf(TShownCol(ACol)).Value(), ARow, size, true);
    }
    return size;
}

// Rich text asks its own layout for the size, wrapped text keeps the column's width and measures
// only its height, and other text takes its widest line and its line count.
TPoint TPrintPageEngine::MeasureCellContent(int ACol, int ARow)
{
    const TCellLook look = CellLook(ACol, ARow);
    TPaintCell cell = CellAt(ACol, ARow);
    const int real = cell.RealCol.Value();
    const QString stored = G.Cells(real, ARow);
    int width = 0, height = 0;
    if (!IsDataGraphic(G.GetCellType(real, ARow)) && ClassifyCellText(stored, false) == TCellTextKind::ctkRich) {
        // Measured by the layout it is drawn with: its own fonts, the grid's padding, the page's font scale.
        const int pad = 2 * G.XYOffset().X + 1;   // and a pixel for the rounding of the cell onto the page
        const double scale = G.PrintState().FontScaleFactor;
        // A column of a fixed width wraps the text at the room the drawing leaves it, and so do the columns a
        // merged cell spans, whose widths the other cells set.
        const int spanX = G.CellSpan(real, ARow).X;
        // The room goes from 0.1 mm to pixels, loses the padding and is divided by the scale, as
        // the layout is made unscaled. With FPx 2.5, pad 5 and scale 0.8, a width of 500 gives
        // 200, then 195, then 243 pixels. The lower bound of 1 covers columns narrower than their
        // padding; -1 stands for no wrapping.
        const int wrap = G.WordWrap() && (PS.NoAutoSize() || spanX > 0)
                             ? std::max(1, int((SpannedWidth(ACol, spanX) / FPx - pad) / scale))
                             : -1;
        const TPoint px = RichTextSize(stored, G.QWidget::font(), wrap);
        width = int(std::ceil((px.X * scale + pad) * FPx));
        height = int(std::ceil((px.Y * scale + pad) * FPx));
    } else {
        const QString text = CellText(cell.RealCol, ARow);
        int angle = 0;
        const bool rotated = G.IsRotated(real, ARow, angle);
        if (look.WordWrap && PS.NoAutoSize() && !rotated) {   // turned text is drawn on one line
            // An X-merged cell gets 65535 instead of its column's width, so that one column does
            // not fold text which has several to spread over. Empty text is measured as "gh" to
            // give the row a line of height.
            const int wrap = G.IsXMergedCell(real, ARow) ? 65535 : MaxWidth(ACol);
            return {MaxWidth(ACol), C.WrappedTextHeight(look.Font, text.isEmpty() ? QStringLiteral("gh") : text, wrap)};
        }
        // Splitting empty text still gives one empty line, so an empty cell is one line high.
        // Three lines at a height of 40 make 120.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            width = std::max(width, C.TextWidth(look.Font, line));
        height = int(lines.size()) * C.TextHeight(look.Font, QStringLiteral("gh"));
        if (rotated) {
            // The box that encloses the turned text: 200 by 40 turned 90 degrees measures 40 by
            // 200.
            const double a = qDegreesToRadians(double(angle));
            return {int(std::lround(std::abs(std::cos(a) * width) + std::abs(std::sin(a) * height))),
                    int(std::lround(std::abs(std::sin(a) * width) + std::abs(std::cos(a) * height)))};
        }
    }
    TGridPaintHost host(G);
    GraphicInfo(host, cell);
    if (cell.HasGraphic) {
        const int w = int(std::lround(cell.GraphicWidth * FPx)), h = int(std::lround(cell.GraphicHeight * FPx));
        width += w;
        height = std::max(height, h);
    }
    return {width, height};
}

// The cell a printed column shows: its graphic, text and borders are read at its RealCol.
TPaintCell TPrintPageEngine::CellAt(int ACol, int ARow)
{
    TPaintCell cell;
    cell.Col = ACol;
    cell.RealCol = G.d->RealOf(TShownCol(ACol));
    cell.Row = ARow;
    return cell;
}

void TPrintPageEngine::GraphicInfo(TGridPaintHost& Host, TPaintCell& Cell)
{
    if (PS.PrintGraphics())
        Host.GraphicInfo(Cell.RealCol, Cell.Row, Cell);
}

int TPrintPageEngine::RowHeight(int ARow)
{
    // PrintStrip asks again for a row that did not fit on the page before, and the cache answers
    // unless repeated fixed rows were measured in between. Its key is the row alone, so Run has to
    // clear it: widths, fonts and settings may differ between runs.
    if (ARow == FCachedRow)
        return FCachedHeight;
    int h = 0;
    if (PS.NoAutoSizeRow()) {
        h = int(std::lround(G.RowHeights(ARow) * FPx)) - 4;
    } else if (PS.UseFixedHeight()) {
        h = PS.FixedHeight();
    } else {
        // The row is measured over the whole print rectangle, not just the strip being printed, so
        // its measured height does not depend on the strip. Y-merged cells are passed over because
        // their text has several rows to fill.
        const TGridRect& r = G.PrintState().PrintRect;
        auto measure = [&](int c) {
            if (ColPrintable(c) && !G.IsYMergedCell(G.d->RealOf(TShownCol(c)).Value(), ARow))
                h = std::max(h, MeasureCell(c, ARow).Y);
        };
        for (int c = r.Left; c <= r.Right; ++c)
            measure(c);
        if (PS.RepeatFixedCols() && r.Left >= G.FixedCols())
            for (int c = 0; c < G.FixedCols(); ++c)
                measure(c);
        // An eighth is added, so 80 becomes 90, and the handler sees the enlarged height.
        h += h / 8;
        if (G.OnPrintSetRowHeight)
            G.OnPrintSetRowHeight(&G, ARow, h);
    }
    FCachedRow = ARow;
    FCachedHeight = h;
    return h;
}

// Paints one cell with its top at FY in layers: background, text, graphic, custom drawing, then
// borders, each over the ones before. PlaceColumns must have set the column's Indent. A merged
// area is drawn by its base cell alone.
void TPrintPageEngine::DrawCell(int ACol, int ARow, int ARowHeight, bool FirstInStrip)
{
    TPaintCell cell = CellAt(ACol, ARow);
    const int real = cell.RealCol.Value();
    if (G.IsMergedNonBaseCell(real, ARow))
        return;
    const TPoint span = G.CellSpan(real, ARow);
    TRect r;
    r.Left = Indent(ACol);
    r.Right = r.Left + SpannedWidth(ACol, span.X);
    r.Top = FY;
    r.Bottom = FY - Pitch(ARowHeight);
    // span.Y counts the rows below the base row. Each adds its screen height in 0.1 mm, an eighth
    // of that, two gaps and the row spacing: for h of 80, a gap of 5 and no spacing, 80 + 10 + 10
    // = 100.
    for (int k = 1; k <= span.Y && ARow + k < G.RowCount(); ++k) {
        const int h = int(std::lround((G.RowHeights(ARow + k) - 4) * FPx));
        r.Bottom -= h + h / 8 + 2 * FGap + FRowSpacing;
    }
    // A page 2970 high with a footer of 150 gives -2820. A cell reaching below that counts as cut,
    // and DrawCellBorders then leaves out its bottom line.
    const int usableBottom = -FPageHeight + FFooterHeight;
    const bool cut = r.Bottom < usableBottom;
    if (cut)
        r.Bottom = std::max(FY - Pitch(ARowHeight), std::min(usableBottom, FY - 1));
    const TCellLook look = CellLook(ACol, ARow);
    if (look.Color != clNone && look.ColorTo != clNone)
        C.PaintPixels(r, FPx, [&](TCanvas& c, const TRect& p) {
            FillCellGradient(c, p, look.Color, look.ColorTo, look.MirrorColor, look.MirrorColorTo,
                             look.GradientHorizontal);
        });
    else if (look.Color != clNone)
        C.FillRect(r, look.Color);
    TGridPaintHost host(G);
    // The graphic is looked up before the text because TextShown in the cell decides whether the
    // text is fetched at all.
    GraphicInfo(host, cell);
    bool html = false;
    const QString text = cell.TextShown ? CellText(cell.RealCol, ARow, &html) : QString();
    // The graphic takes its room beside the text, as on the screen.
    TRect textRect = r;
    if (cell.HasGraphic && cell.Room == TGraphicRoom::BeforeText)
        textRect.Left += int(std::lround(cell.GraphicWidth * FPx));
    else if (cell.HasGraphic && cell.Room == TGraphicRoom::AfterText)
        textRect.Right -= int(std::lround(cell.GraphicWidth * FPx));
    int angle = 0;
    // CellText has already reduced rich text to its words, so the kind is read from the stored
    // cell. Rich and HTML come before rotation in the chain below, so their own renderers draw
    // them even in a turned cell.
    const bool rich = cell.TextShown && ClassifyCellText(G.Cells(real, ARow), false) == TCellTextKind::ctkRich;
    if (rich)
        C.PaintPixels(textRect, FPx, [&](TCanvas& c, const TRect& p) {
            G.DrawRichCell(cell.RealCol, ARow, p, c);
        });
    else if (html)
        DrawHtmlCellText(textRect, text, look);
    else if (G.IsRotated(real, ARow, angle))
        DrawRotatedCellText(textRect, text, look, angle);
    else
        DrawCellText(textRect, text, look, span.X > 0 || span.Y > 0);
    if (cell.HasGraphic)
        DrawCellGraphic(host, r, cell, look, html || rich || text.isEmpty() ? 0 : C.TextWidth(look.Font, text));
    // The handler draws at the device's own resolution, while the other pixel canvases of the cell
    // use FPx.
    if (G.OnCustomCellDraw)
        C.PaintPixels(r, C.DeviceUnitsPerPixel(), [&](TCanvas& c, const TRect& p) {
            G.OnCustomCellDraw(&G, &c, real, ARow, TGridDrawState(), p, true);
        });
    DrawCellBorders(cell.RealCol, ARow, r, FirstInStrip, cut);
}

// The screen's drawing of the graphic, in screen pixels scaled onto the page.
void TPrintPageEngine::DrawCellGraphic(TGridPaintHost& Host, const TRect& R, TPaintCell& Cell, const TCellLook& Look,
                                       int TextWidth)
{
    C.PaintPixels(R, FPx, [&](TCanvas& c, const TRect& p) {
        Cell.Rect = p;
        Cell.Look.HA = Look.HA;
        Cell.Look.VA = Look.VA;
        Cell.Look.Font = PixelFont(Look.Font, FPx);
        Cell.TextWidth = int(std::lround(TextWidth / FPx));
        c.SetFont(Cell.Look.Font);
        Host.DrawGraphic(c, Cell, false);
    });
}

void TPrintPageEngine::DrawHtmlCellText(const TRect& R, const QString& Text, const TCellLook& Look)
{
    const TRect box = Rect(R.Left + FPadding, R.Top, R.Right - FPadding, R.Bottom);
    C.PaintPixels(box, FPx, [&](TCanvas& c, const TRect& p) {
        c.SetFont(PixelFont(Look.Font, FPx));
        c.Brush().SetStyle(TBrushStyle::bsClear);
        TMiniHtmlParams params = G.MiniHtmlParams(p);
        params.WordWrap = Look.WordWrap;
        TMiniHtmlResult result;
        RenderMiniHtml(c, Text, params, result);
    });
}

void TPrintPageEngine::DrawCellText(const TRect& R, const QString& Text, const TCellLook& Look, bool Merged)
{
    if (Text.isEmpty())
        return;
    const unsigned horizontal = HorizontalFormat(Look.HA);
    const TRect box = Rect(R.Left + FPadding, R.Top - FGap, R.Right - FPadding, R.Bottom);
    if (Look.WordWrap && PS.NoAutoSize()) {
        C.DrawText(box, Text, Look.Font, horizontal | DT_WORDBREAK | DT_NOPREFIX);
        return;
    }
    const QStringList lines = Text.split(QLatin1Char('\n'));
    if (G.Multilinecells() && lines.size() > 1) {
        // With a text height of 40 and a row spacing of 8, lineText is 48 and linePitch 48 + 6 - 8
        // = 46. Three such lines in a cell 200 high leave 62 to spare: centred text starts 31
        // below the top, bottom-aligned text 62.
        const int lineText = C.TextHeight(Look.Font, QStringLiteral("gh")) + FRowSpacing;
        const int linePitch = lineText + lineText / 8 - FRowSpacing;
        const int spare = (R.Top - R.Bottom) - linePitch * int(lines.size());
        int y = R.Top;
        if (!Merged && Look.VA == TVAlignment::vtaCenter)
            y -= spare / 2;
        else if (!Merged && Look.VA == TVAlignment::vtaBottom)
            y -= spare;
        for (const QString& line : lines) {
            C.DrawText(Rect(box.Left, y, box.Right, y - linePitch), line, Look.Font,
                       horizontal | DT_SINGLELINE | DT_NOPREFIX);
            y -= linePitch;
        }
        return;
    }
    unsigned format = horizontal | DT_SINGLELINE | DT_NOPREFIX;
    format |= Look.VA == TVAlignment::vtaCenter ? DT_VCENTER : Look.VA == TVAlignment::vtaBottom ? DT_BOTTOM : DT_TOP;
    if (G.EnhTextSize() && PS.NoAutoSize())
        format |= DT_END_ELLIPSIS;
    // When the text has several lines but Multilinecells is off, just the first is printed.
    C.DrawText(box, lines.first(), Look.Font, format);
}

// The screen's placement rule for turned text counts y downwards; the page runs to negative y.
void TPrintPageEngine::DrawRotatedCellText(const TRect& R, const QString& Text, const TCellLook& Look, int Angle)
{
    if (Text.isEmpty())
        return;
    const QSize extent = C.TextExtent(Look.Font, Text);
    const TRotatedExtent e = RotatedExtent(extent.width(), extent.height(), Angle);
    // Negating y gives the downward box the rule expects: a cell from -1000 to -1100 becomes 1000
    // to 1100, its top then moved down by FGap. The origin found there is negated again for
    // drawing.
    const TRect down = Rect(R.Left + FPadding, -R.Top + FGap, R.Right - FPadding, -R.Bottom);
    const TRect at = CalcRotatedTextOrigin(down, Look.HA, Look.VA, e, Angle);
    // For drivers that turn printed text the wrong way; one whose landscape is a three-quarter turn does not.
    const bool driverFix = FMode == TPrintMode::pmPrint && G.PrinterDriverFix() && C.LandscapeRotation() != 270;
    C.DrawRotatedText(Point(at.Left, -at.Top), R, Text, Look.Font, driverFix ? -Angle : Angle);
}

void TPrintPageEngine::DrawCellBorders(TRealCol Col, int ARow, const TRect& R, bool FirstInStrip, bool CutBottom)
{
    // Styles without a case below, pbAround among them, start with no sides; DrawPageLines draws
    // that frame round the whole block instead.
    TCellBorders sides;
    switch (PS.Borders()) {
    case TPrintBorders::pbSingle:
    case TPrintBorders::pbDouble:
        sides = {TCellBorder::cbTop, TCellBorder::cbLeft, TCellBorder::cbRight, TCellBorder::cbBottom};
        break;
    case TPrintBorders::pbHorizontal:
    case TPrintBorders::pbAroundHorizontal:
        sides = {TCellBorder::cbTop, TCellBorder::cbBottom};
        break;
    case TPrintBorders::pbVertical:
    case TPrintBorders::pbAroundVertical:
        sides = {TCellBorder::cbLeft, TCellBorder::cbRight};
        break;
    default:
        break;
    }
    TPen pen;
    pen.SetColor(PS.BorderColor());
    G.GetCellPrintBorder(Col.Value(), ARow, &pen, sides);
    if (CutBottom)
        sides.Exclude(TCellBorder::cbBottom);
    // Outside the preview the pen's width is taken as screen pixels and brought to 0.1 mm: 2 at
    // FPx 2.5 becomes 5.
    if (FMode != TPrintMode::pmPreview)
        pen.SetWidth(int(std::lround(pen.Width() * FPx)));
    // R.Left is also the right edge of the cell before, so later cells start their lines one pen
    // width further left to meet its border: 300 with a pen of 3 gives 297.
    const int left = FirstInStrip ? R.Left : R.Left - pen.Width();
    if (sides.Contains(TCellBorder::cbTop))
        C.Line(Point(left, R.Top), Point(R.Right, R.Top), pen);
    if (sides.Contains(TCellBorder::cbBottom))
        C.Line(Point(left, R.Bottom), Point(R.Right, R.Bottom), pen);
    if (sides.Contains(TCellBorder::cbLeft))
        C.Line(Point(left, R.Top), Point(left, R.Bottom), pen);
    if (sides.Contains(TCellBorder::cbRight))
        C.Line(Point(R.Right, R.Top), Point(R.Right, R.Bottom), pen);
}
