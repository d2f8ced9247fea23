// TVxStringGrid's painting area: the cell look decided by the colour rules and the cell painter, each fed
// from the grid through its hosts.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "grid/paint/GridRichCell.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/paint/GridPaintHost.h"
#include "grid/interaction/GridCursorPictures.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/CellTextPaint.h"
#include "grid/paint/GridPaintPass.h"
#include <QRegularExpression>
#include "platform/GridEdit.h"
#include "grid/core/DropDownDraw.h"
#include "grid/foundation/GridDraw.h"

namespace {
// Blanks around the number are accepted, anything else throws: " 12 " gives 12, while "12.5", an
// empty text or a value beyond int raises EConvertError.
int ToInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError("not an integer");
    return value;
}

double ToFloat(const QString& text)
{
    bool ok = false;
    const double value = ExtractNumberText(text).toDouble(&ok);
    if (!ok)
        throw EConvertError("not a number");
    return value;
}
} // namespace

// The order here is the stacking order: the base class paints the cells, then come the editor's
// frame, the background outside the cells, the panning marker and the design helper, and OnPainted
// may draw over them all. The picture cache starts its round before the cells are drawn and is
// asked about refusals only after them. The repaint that may follow is queued, so it is requested
// once this paint has returned.
void TVxStringGrid::Paint()
{
    ImageCache().StartRound();
    TCanvas& c = *Canvas();
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    // Set only while the base class paints; everything drawn after it runs with the flag off.
    d->Aux.FPainting = true;
    if (d->Aux.FRichLayouts)
        d->BeginRichPaint();
    TBaseGrid::Paint();
    d->Aux.FPainting = false;
    if (d->Aux.FRichLayouts)
        d->Aux.FRichLayouts->EndPaint();
    const TGridOptions options = Options();
    if (EditorMode() && InplaceEditor() && InplaceEditor()->isVisible()) {
        // The frame of the cell under the in-place editor.
        const bool lines = options.testFlag(TGridOption::goHorzLine) || options.testFlag(TGridOption::goVertLine);
        // Without visible lines the frame takes the grid's own colour, so it does not show up as a
        // border that the other cells lack.
        c.Pen().SetColor(GridLineWidth() < 1 || !lines ? Color() : GridLineColor());
        // A clear brush leaves the inside of the rectangle unfilled; the solid style is restored
        // for the drawing that follows.
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Rectangle(CellRect(Col(), Row()));
        c.Brush().SetStyle(TBrushStyle::bsSolid);
    }
    c.Pen().SetColor(clBlack);
    const TBackGround& bg = BackGround();
    if (!bg.Bitmap().Empty() || bg.ColorTo() != clNone)
        d->PaintOutsideCells(c);
    if (d->Interaction.FWheelPan) {
        TBitmap marker;
        marker.SetImage(PanMarkerImage(d->Settings.IntelliPan));
        marker.SetTransparent(true);
        marker.SetTransparentMode(TTransparentMode::tmFixed);
        // The marker's top-left pixel names the colour that is left out when it is drawn, so that
        // pixel must belong to the image's background.
        marker.SetTransparentColor(FromQColor(marker.Image().pixelColor(0, 0)));
        c.Draw(d->Interaction.FWheelPanPos.x(), d->Interaction.FWheelPanPos.y(), marker);
    }
    PaintDesignHelper();
    // A picture the spent budget left empty: room is made, and the cells show again.
    if (ImageCache().Refused() && d->MakeRoomForPicturesInView())
        QMetaObject::invokeMethod(this, [this] { Invalidate(); }, Qt::QueuedConnection);
    if (OnPainted)
        OnPainted(this);
}

// Finds where the last column and the last row end in the viewport, then fills the strips right of
// and below them with the grid's background, each strip under its own clip.
void TVxStringGridPrivate::PaintOutsideCells(TCanvas& c)
{
    const TBackGround& bg = q->BackGround();
    if (bg.IsGradient() && bg.ColorTo() == clNone)
        return;
    const TRect client = TRect::fromQRect(q->viewport()->rect());
    const int lastCol = q->ColCount() - 1, lastRow = q->RowCount() - 1;
    // The first scrolled column in view, never below the fixed ones. When every column is fixed
    // the last one stands in, which makes the sums below come out as the full width.
    const int leftCol = lastCol < q->FixedCols() ? lastCol : std::max(q->LeftCol(), q->FixedCols());
    const int topRow = lastRow < q->FixedRows() ? lastRow : std::max(q->TopRow(), q->FixedRows());
    // The scrolled columns from leftCol on, plus the fixed ones before them. With ten columns of
    // 50, one of them fixed, and leftCol 4, this is 500 - 200 + 50 = 350. With two columns, both
    // fixed, leftCol is 1 and the sum is 100 - 50 + 50 = 100. Rows go the same way.
    const int lastColRight =
        int(q->ColOffset(q->ColCount()) - q->ColOffset(leftCol) + q->ColOffset(std::min(q->FixedCols(), leftCol)));
    const int lastRowBottom =
        int(q->RowOffset(q->RowCount()) - q->RowOffset(topRow) + q->RowOffset(std::min(q->FixedRows(), topRow)));
    const TOutsideArea area = OutsideCellsArea(client, lastColRight, lastColRight < client.Right, lastRowBottom,
                                               lastRowBottom < client.Bottom, q->GridLineWidth());
    if (area.IsEmpty())
        return;
    // One rectangle serves both strips, so a gradient runs over the whole client area and each
    // strip shows its piece of it instead of starting anew. The visible search footer takes its 32
    // pixels off the bottom.
    TRect drawing = client;
    if (q->SearchFooter().Visible())
        drawing.Bottom -= 32;
    for (const TRect& part : {area.Right, area.Below}) {
        if (part.IsEmpty())
            continue;
        c.SetClipRect(part);
        if (bg.Bitmap().Empty()) {
            // Only a gradient background draws here; any other leaves the grid's colour the cells' paint put there.
            if (bg.IsGradient())
                DrawGradient(c, bg.Color(), bg.ColorTo(), 128, drawing,
                             bg.Display() == TBackGroundDisplay::bdGradientHorz);
        } else if (bg.Display() != TBackGroundDisplay::bdTile)
            c.Draw(bg.Left(), bg.Top(), bg.Bitmap());
        else if (bg.Cells() != TBackGroundCells::bcFixed) {
            c.ResetClipRect();   // the tiles clip themselves
            TRect tiles = drawing;
            // Normal tiles begin after the fixed cells; otherwise they begin at the client's
            // corner. This origin is where the pattern starts, not where drawing starts.
            if (bg.Cells() == TBackGroundCells::bcNormal) {
                tiles.Left = q->FixedColsWidth();
                tiles.Top = q->FixedRowsHeight();
            }
            tiles.Left += q->XYOffset().X;
            tiles.Top += q->XYOffset().Y;
            TRect shown;
            // The distance from the origin keeps the pattern in step: with tiles from 50 and a
            // strip from 350, drawing starts 300 pixels into the pattern. A strip wholly outside
            // the tiles draws nothing.
            if (IntersectRect(shown, part, tiles))
                DrawTiledBitmap(c, bg.Bitmap(), shown, shown.Left - tiles.Left, shown.Top - tiles.Top);
        }
        c.ResetClipRect();
    }
}

// The node glyph comes after the content so that it lies on top, and only in column 0.
void TVxStringGrid::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TGridPaintHost host(*this);
    PaintCellContent(*ACanvas, host, ACol, ARow, ARect, AState);
    if (ACol == 0 && HasNodes())
        PaintNodeGlyph(*ACanvas, ARow, ARect);
}

// Collects the grid's settings and the facts about this cell into plain structs, lets
// DecideCellLook choose, and copies the result out. AState and WW are read as well as written: the
// caller's values go into the decision.
void TVxStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                        bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                        TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                        bool& WW, TCellGradientDirection& GD)
{
    // Contents, properties and events go by the real column; fixed areas, selection and the
    // current cell go by ACol as shown. Without Remap the caller's column serves as both.
    const int realCol = (Remap ? d->RealOf(TShownCol(ACol)) : TRealCol(ACol)).Value();
    TCellLookSettings s;
    s.Font = Font();
    s.FixedFont = FixedFont();
    s.PrintFont = s.Font;
    s.PrintFixedFont = s.FixedFont;
    s.Color = Color();
    s.FixedColor = FixedColor();
    s.Appearance = d->Shared.FAppearance;
    s.SelectionColorMixer = SelectionColorMixer();
    s.SelectionColorMixerFactor = SelectionColorMixerFactor();
    s.ShowSelection = ShowSelection();
    s.DisjunctRowSelect = d->Shared.FMouseActions->DisjunctRowSelect();
    s.DisjunctColSelect = d->Shared.FMouseActions->DisjunctColSelect();
    s.DisjunctCellSelect = d->Shared.FMouseActions->DisjunctCellSelect();
    s.UseEnabledRows = d->Cells.FUseEnabledRows;
    s.UseDisabledFont = UseDisabledFont();
    s.DisabledFontColor = DisabledFontColor();
    s.GridEnabled = isEnabled();
    s.BandsActive = d->Shared.FBands->Active();
    s.BandsPrint = d->Shared.FBands->Print();
    s.BandsTotalLength = d->Shared.FBands->TotalLength();
    s.BandsPrimaryLength = d->Shared.FBands->PrimaryLength();
    s.BandsPrimaryColor = d->Shared.FBands->PrimaryColor();
    s.BandsSecondaryColor = d->Shared.FBands->SecondaryColor();
    s.FixedRows = FixedRows();
    s.MouseDown = d->Mouse.FMouseDown;

    TCellLookFacts c;
    c.Row = ARow;
    c.Normal = ACol >= FixedCols() && ARow >= FixedRows();
    c.FixedLook = IsFixed(ACol, ARow) || !c.Normal;
    c.FixedRightOrFooter = (d->Shared.FFixedRightCols > 0 && ACol >= ColCount() - d->Shared.FFixedRightCols) ||
                           (d->Shared.FFixedFooters > 0 && ARow >= RowCount() - d->Shared.FFixedFooters);
    c.Props = HasCellProperties(realCol, ARow) ? GetCellProperties(realCol, ARow) : nullptr;
    const TCellType kind = GetCellType(realCol, ARow);
    c.PlainKind = kind == TCellType::ctNone || kind == TCellType::ctRotated || kind == TCellType::ctEmpty;
    // A hidden selection is parked on the last cell: no cell shows selected, current or focused then.
    const bool selectionShown = !SelectionHidden();
    if (!selectionShown)
        AState &= ~TGridDrawState(TGridDrawStateItem::gdSelected | TGridDrawStateItem::gdFocused);
    c.InSelection = selectionShown && Selection().Contains(ACol, ARow);
    // The bounds are tested before the flag is looked up, so a row or column past the end counts
    // as not selected and is never asked for.
    c.RowSelected = s.DisjunctRowSelect && c.Normal && ARow < RowCount() && d->RowFlagOf(ARow);
    c.ColSelected = s.DisjunctColSelect && c.Normal && ACol < ColCount() && GetColSelect(ACol);
    c.InSelectedCells = s.DisjunctCellSelect && c.Normal && IsSelected(ACol, ARow);
    // While enabled rows are not in use, each row counts as enabled and its flag is not read.
    c.RowEnabled = !s.UseEnabledRows || GetRowEnabled(ARow);
    c.CurrentRow = selectionShown && ARow == Row();
    c.CurrentCol = selectionShown && ACol == Col();
    c.CurrentCell = c.CurrentRow && c.CurrentCol;

    // The hooks capture no more than two pointers, which a std::function holds without allocating: asked
    // for every cell a paint draws.
    const struct {
        int Col, Row;
        bool Print;
    } at{realCol, ARow, Print};
    // The hooks refer to the local struct above, so they must not be kept beyond this call.
    TCellLookHooks hooks;
    hooks.CellColor = [this, &at](TFont& font, TBrush& brush, TGridDrawState state) {
        if (at.Print)
            GetCellPrintColor(at.Col, at.Row, state, &brush, &font);
        else
            GetCellColor(at.Col, at.Row, state, &brush, &font);
    };
    if (OnGetCellGradient)
        hooks.Gradient = [this, &at](TColor& color, TColor& to, TColor& mirror, TColor& mirrorTo,
                                     TCellGradientDirection& gd) {
            // The event takes the row before the column, the reverse of the calls in the other
            // hooks.
            OnGetCellGradient(this, at.Row, at.Col, color, to, mirror, mirrorTo, gd);
        };
    hooks.WordWrap = [this, &at](bool& ww) { DoGetWordWrap(at.Col, at.Row, ww); };
    hooks.Alignment = [this, &at](TAlignment& ha, TVAlignment& va) { GetCellAlignment(at.Col, at.Row, ha, va); };

    TCellLook look;
    // Seeds the decision with the caller's wrapping.
    look.WW = WW;
    DecideCellLook(s, c, hooks, AState, Print, Select, look);
    // Only the colour is taken over; the brush keeps the style the caller gave it.
    ABrush.SetColor(look.Brush.Color());
    AFont = look.Font;
    AColorTo = look.ColorTo;
    AMirrorColor = look.MirrorColor;
    AMirrorColorTo = look.MirrorColorTo;
    HA = look.HA;
    VA = look.VA;
    WW = look.WW;
    GD = look.GD;
}

// ACol is a real column here. The text is read only for automatic number alignment and otherwise
// stays empty, which spares the lookup for each cell painted.
void TVxStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA)
{
    TAlignmentInput in;
    in.AutoNumAlign = AutoNumAlign();
    if (in.AutoNumAlign)
        in.Text = Cells(ACol, ARow);
    in.DefaultAlignment = DefaultAlignment();
    in.VAlignment = VAlignment();
    in.Props = HasCellProperties(ACol, ARow) ? GetCellProperties(ACol, ARow) : nullptr;
    const TGridCoord cell{ACol, ARow};   // captured with the grid alone, so the hooks need no allocation
    in.CalcFormula = [this, &cell](const QString& formula) {
        // CalcFormulaCell writes its result over its argument, so it works on a copy.
        QString value = formula;
        CalcFormulaCell(cell.X, cell.Y, value);
        return value;
    };
    in.OnGetAlignment = [this, &cell](TAlignment& ha, TVAlignment& va) { DoGetAlignment(cell.X, cell.Y, ha, va); };
    DecideCellAlignment(in, HA, VA);
}

// The corner cells' own rectangles, also out of view, so that a block scrolled partly away repaints what shows.
void TVxStringGrid::InvalidateCellRange(const TGridRect& R)
{
    if (!viewport()->isVisible())
        return;
    auto rectOf = [this](int c, int r) {
        // Merging is looked up by real column, while both rectangles are asked for by shown
        // column.
        return (IsMergedCell(d->RealOf(TShownCol(c)).Value(), r) ? CellRect(c, r) : CalcCellRect(c, r)).toQRect();
    };
    // Opposite corners united give the box around the whole block, so one update covers it however
    // many cells it has.
    viewport()->update(rectOf(R.Left, R.Top).united(rectOf(R.Right, R.Bottom)));
}

// ARow is a shown row: painting, measuring, exporting and printing all read the record the user sees there.
QString TVxStringGrid::GetFormattedCell(int ACol, int ARow)
{
    const QString& shown = CellsView(ACol, ARow);
    if (!OnGetFloatFormat || ClassifyCellText(shown, false) == TCellTextKind::ctkRich)
        return shown;
    const QString text = shown;   // the event may write cells: it is given a text of its own
    // The conversions are passed as callbacks, so the text is converted only when the formatting
    // asks for it, and a failed conversion throws from inside FormatCellText.
    return FormatCellText(
        text, FloatFormat(),
        [&](bool& isFloat, QString& format) { OnGetFloatFormat(this, ACol, ARow, isFloat, format); },
        [&] { return ToInt(text); }, [&] { return ToFloat(text); });
}

// Takes a real column and measures the text unwrapped, with no extra room taken off.
TPoint TVxStringGrid::GetCellTextSize(int ACol, int ARow)
{
    TPoint size{0, 0};
    CalcCellTextSize(d->ShownOf(TRealCol(ACol)).Value(), ACol, size, false, false, ARow);
    return size;
}

// ACol is the shown and RCol the real number of the same column: the first gives position and
// rectangle, the second contents and colours. HTML and rich text are measured by their own layouts
// and return early; other text goes through the canvas and may be rotated at the end.
void TVxStringGrid::CalcCellTextSize(int ACol, int RCol, TPoint& Size, bool Extra, bool Wrapped, int ARow)
{
    QString text = GetFormattedCell(RCol, ARow);
    TCellTextKind kind = ClassifyCellText(text, EnableHTML());
    if (kind == TCellTextKind::ctkFormula) {
        CalcFormulaCell(RCol, ARow, text);
        // A formula's result may itself be HTML or rich text, so it is classified again before a
        // way of measuring is chosen.
        kind = ClassifyCellText(text, EnableHTML());
    }
    const bool fixedLook = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    TCanvas measure;
    TFont font = fixedLook ? FixedFont() : Font();
    TBrush brush;
    // The cell's property font comes with the colour hook, as it does when the cell is painted.
    GetCellColor(RCol, ARow, TGridDrawState(), &brush, &font);
    // The active header is drawn bold: it must fit bold too.
    if (fixedLook && ActiveCellShow() && ActiveCellFont().Style().testFlag(TFontStyle::fsBold))
        font.SetStyle(font.Style() | TFontStyle::fsBold);
    // Zoom is added last, on top of whatever size the colour hook chose.
    font.SetSize(font.Size() + ZoomFactor());
    measure.SetFont(font);

    TRect r = CalcCellRect(ACol, ARow);
    r.Left += d->Shared.FXYOffset.X;
    r.Top += d->Shared.FXYOffset.Y;
    if (!XYOffsetTopLeftOnly()) {
        r.Right -= d->Shared.FXYOffset.X;
        r.Bottom -= d->Shared.FXYOffset.Y;
    }
    if (Extra)
        r.Right -= 17;
    if (kind == TCellTextKind::ctkHtml) {
        TMiniHtmlParams params = MiniHtmlParams(r);
        // Without wrapping the right edge is moved far out, and the bottom always is, so the
        // result is the text's own size and not the cell's.
        if (!Wrapped)
            params.Rect.Right = 65535;
        params.Rect.Bottom = 65535;
        params.WordWrap = Wrapped;
        params.CheckHeight = true;
        TMiniHtmlResult result;
        RenderMiniHtml(measure, text, params, result);
        Size = {result.XSize + 2, result.YSize + 2};
        return;
    }
    if (kind == TCellTextKind::ctkRich) {
        // A width of -1 turns wrapping off.
        Size = RichTextSize(text, QWidget::font(), Wrapped ? r.Width() : -1);
        return;
    }
    const TCellGraphic* graphic = GetCellGraphic(RCol, ARow);
    const bool rotated = graphic && graphic->CellType() == TCellType::ctRotated;
    if (Wrapped) {
        InflateRect(r, -2, -2);
        if (EditorMode() && Col() == ACol && Row() == ARow && text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('w');   // the new empty line counts
        // DT_CALCRECT changes the rectangle it is given, so it gets a copy. The reported width
        // remains that of the cell less 2 pixels on each side, 96 for a cell of 100; only the
        // height comes from the text.
        TRect calc = r;
        const unsigned breaks = rotated ? DT_SINGLELINE : DT_WORDBREAK | DT_EDITCONTROL;
        measure.DrawText(text, calc, breaks | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT);
        Size = {r.Width(), calc.Height()};
    } else {
        // The two-character break stands first in the pattern, so "a\r\nb" is two lines and not
        // three.
        const QStringList lines =
            Multilinecells() ? text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))) : QStringList{text};
        int widest = 0;
        for (QString line : lines) {
            // The scheme is dropped before measuring when URL display is on. The loop variable is
            // a copy, so the list stays as it was.
            if (URLShow() && kind == TCellTextKind::ctkPlain && HasUrlScheme(line))
                StripUrlScheme(line);
            widest = std::max(widest, measure.TextWidth(line));
        }
        // Each line counts the height of "gh", which reaches above and below the middle of the
        // line, whatever it contains. An empty text is still one line.
        Size = {widest, measure.TextHeight(QStringLiteral("gh")) * int(lines.size())};
    }
    // The size so far is that of the upright text; the angle turns it into the room the rotated
    // text takes.
    if (rotated)
        Size = RotatedCellSize(Size.X, Size.Y, graphic->CellAngle());
}
