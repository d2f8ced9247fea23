/*
 * Paints the inside of one grid cell in a fixed order: ground, indicator and marks, text, borders,
 * edges, graphic, then focus frame. PaintCellContent fills a TPaintCell from the host and hands
 * the same context to the helpers, so a step that narrows or moves its rectangle changes what
 * later steps see. PaintCellText does the text part, choosing between mini-HTML, rich and plain
 * drawing, and writes the measured text size back into the context. Grid state is read through
 * TCellPaintHost, and the looks and colours come from its appearance. The look must be resolved
 * before any step paints, because brush and font come from it.
 */
#include "grid/paint/CellPainter.h"
#include "grid/core/DropDownDraw.h"
#include "grid/foundation/GridDraw.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/foundation/ThemeBinding.h"
#include "grid/paint/GridGlyphs.h"
#include "grid/paint/GridColors.h"
#include <algorithm>
#include <optional>

namespace {
using DS = TGridDrawStateItem;
using TGL = TGridLook;

// Gates FixedGradientBackground. The list-view look is left out because it has its own header
// painter, so a fixed cell runs at most one of the two.
bool LookHasFixedGradients(TGridLook Look)
{
    return Look == TGL::glZarn || Look == TGL::glXP || Look == TGL::glVista || Look == TGL::glWin7 ||
           Look == TGL::glOffice2007;
}

// Fixes the flags of DrawMirrorGradient in one place, so that the callers differ only in rectangle
// and colours.
void Gradient(TCanvas& c, const TRect& r, TColor from, TColor to, TColor mirror, TColor mirrorTo, TColor border)
{
    DrawMirrorGradient(c, r, from, to, mirror, mirrorTo, true, border, false, true);
}

// Changes the pen colour and leaves it changed. Width and style are whatever the pen already has,
// so callers set those first.
void Line(TCanvas& c, TColor color, int x1, int y1, int x2, int y2)
{
    c.Pen().SetColor(color);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Step 8: the fixed-cell backgrounds of the gradient looks.
void FixedGradientBackground(TCanvas& c, TCellPaintHost& host, TPaintCell& cell)
{
    const TGridAppearance& A = host.Appearance();
    const TFixedGradients& Z = A.Zarn;
    // A reference, not a copy: the extra bottom pixel and the 16 pixels taken for a drop-down
    // button stay in the context for the text, border and edge steps.
    TRect& r = cell.Rect;
    bool buttonPressed = false;
    const int hot = host.FixedCellHotState(cell.Col, cell.Row, buttonPressed);
    // The first case that applies wins: hot or pressed, then active header, then sort header, then
    // the plain look gradient. A hot cell therefore hides its active or sorted colours.
    if (hot > 0) {
        r.Bottom += 1;
        const bool dropDown = host.ControlLook().FixedDropDownButton() && host.FixedDropDownAllowed(cell.RealCol);
        auto hover = [&](const TRect& part) {
            Gradient(c, part, Z.HoverFrom, Z.HoverTo, Z.HoverMirrorFrom, Z.HoverMirrorTo, Z.HoverBorder);
        };
        auto down = [&](const TRect& part) {
            Gradient(c, part, Z.DownFrom, Z.DownTo, Z.DownMirrorFrom, Z.DownMirrorTo, Z.DownBorder);
        };
        if (hot == 1) {
            hover(r);
        } else if (dropDown) {
            // The button takes the right 16 pixels. A cell from 0 to 100 gives a body of 0 to 84
            // and a button of 84 to 100, with the arrow at 92.
            const TRect body = Rect(r.Left, r.Top, r.Right - 16, r.Bottom);
            const TRect button = Rect(r.Right - 16, r.Top, r.Right, r.Bottom);
            // Only the pressed half is drawn down; the other half keeps the hover colours, so the
            // user sees whether the button or the header was hit.
            if (buttonPressed) {
                hover(body);
                down(button);
            } else {
                down(body);
                hover(button);
            }
        } else {
            down(r);
        }
        if (dropDown) {
            c.Pen().SetWidth(1);
            Line(c, hot == 2 ? Z.DownBorder : Z.HoverBorder, r.Right - 16, r.Top, r.Right - 16, r.Bottom);
            DrawDropArrow(c, r.Right - 8, r.Top + 8, clBlack);
            // Must follow the separator and the arrow, which are measured from the full right
            // side. From here on the cell ends at the button, so its text cannot run under it.
            r.Right -= 16;
        }
        return;
    }
    if (host.ActiveCellHeader(cell.Col, cell.Row)) {
        Gradient(c, r, A.ActiveCellColor, A.ActiveCellColorTo, clNone, clNone, clNone);
        return;
    }
    // A sort colour of clNone switches this case off, and the sorted header then falls through to
    // the ordinary gradient.
    if (A.SortHeaderColor != clNone && host.SortHeaderGradientCell(cell.RealCol, cell.Row)) {
        Gradient(c, r, A.SortHeaderColor, A.SortHeaderColorTo, A.SortHeaderMirrorColor, A.SortHeaderMirrorColorTo, clNone);
        return;
    }
    // A flat grid keeps the ground it already has; only the hot, active and sorted cases above
    // paint over it.
    if (A.Flat)
        return;
    // Takes its colours from the cell's own look, so VisualProperties must have filled it before
    // this step.
    Gradient(c, r, cell.Look.Brush.Color(), cell.Look.ColorTo, cell.Look.MirrorColor, cell.Look.MirrorColorTo, clNone);
    if (A.Look == TGL::glVista) {
        c.Pen().SetWidth(1);
        Line(c, clWhite, r.Left, r.Top, r.Left, r.Bottom);
        Line(c, clWhite, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
    }
}

// Step 10: the list-view look's header cells.
void ListViewHeader(TCanvas& c, TCellPaintHost& host, TPaintCell& cell)
{
    TRect& r = cell.Rect;
    if (VxXPVS().ThemedDrawing()) {
        // Lowers the cell's bottom in the shared context too, but only on the themed path.
        r.Bottom += 1;
        bool buttonPressed = false;
        const int hot = host.FixedCellHotState(cell.Col, cell.Row, buttonPressed);
        const TThemeApiTable& api = VxXPVS().ThemeApi();
        const HTHEME theme = api.OpenThemeData(nullptr, QStringLiteral("header"));
        // The hot state picks part and state: 0 gives part 3, state 1; 1 gives part 1, state 2; 2
        // gives part 1, state 3.
        api.DrawThemeBackground(theme, c, hot == 0 ? 3 : 1, hot == 2 ? 3 : hot == 1 ? 2 : 1, r);
        // The theme handle is opened and closed within each cell's painting, so a new return
        // between the two calls would leak it.
        api.CloseThemeData(theme);
        Line(c, clWhite, r.Left, r.Top, r.Right, r.Top);
        return;
    }
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clBtnFace);
    c.Pen().SetColor(clWhite);
    c.Rectangle(r);
}

// Step 18: the 3D edges of fixed cells.
void FixedEdges(TCanvas& c, TCellPaintHost& host, TRect r, TGridLook look, bool ctl3D)
{
    // The rectangle comes in by value, so the shifts below stay in this function and do not reach
    // the graphic step.
    const TGridOptions options = host.Options();
    // A system colour is an index and not a mix of channels, so it is turned into RGB before it is
    // halved.
    const TColor half = HalveColor(ColorToRGB(host.GridFixedColor()));
    c.Pen().SetWidth(1);
    c.Pen().SetStyle(TPenStyle::psSolid);
    // Looks not listed here get no edges from this step.
    switch (look) {
    case TGL::glClassic:
        // For a cell of 0,0 to 50,20 the highlight runs up x = 0 and along y = 0, the shadow lies
        // at x = 48 and y = 19, and the black line at x = 49 and y = 20. The bottom line thus
        // falls one pixel below the cell's inside.
        r.Top += 1;
        r.Bottom += 1;
        r.Left += 1;
        Line(c, clBtnHighlight, r.Left - 1, r.Bottom - 1, r.Left - 1, r.Top - 1);
        Line(c, clBtnHighlight, r.Left - 1, r.Top - 1, r.Right - 1, r.Top - 1);
        Line(c, clBtnShadow, r.Right - 2, r.Top, r.Right - 2, r.Bottom - 1);
        Line(c, clBtnShadow, r.Right - 2, r.Bottom - 2, r.Left - 1, r.Bottom - 2);
        c.Pen().SetColor(clBlack);
        c.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}});
        break;
    case TGL::glZarn:
    case TGL::glXP:
        r.Bottom += 1;
        // This one option governs the white left side as well as the horizontal lines; the
        // vertical-line option is not asked in these two looks.
        if (options.testFlag(TGridOption::goFixedHorzLine)) {
            Line(c, half, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
            c.Pen().SetColor(clWhite);
            c.Polyline({{r.Right - 2, r.Top + 1}, {r.Left + 1, r.Top + 1}, {r.Left + 1, r.Bottom - 1}});
        }
        break;
    case TGL::glSoft:
        if (ctl3D) {
            r.Right += 1;
            r.Bottom += 1;
            if (options.testFlag(TGridOption::goFixedHorzLine)) {
                Line(c, half, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
                c.Pen().SetColor(clWhite);
                c.Polyline({{r.Right, r.Top + 1}, {r.Left + 1, r.Top + 1}, {r.Left + 1, r.Bottom - 1}});
            }
            if (options.testFlag(TGridOption::goFixedVertLine)) {
                Line(c, half, r.Right - 2, r.Top, r.Right - 2, r.Bottom - 1);
                Line(c, clWhite, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
            }
        } else {
            if (options.testFlag(TGridOption::goFixedHorzLine)) {
                Line(c, clBlack, r.Left - 1, r.Top - 1, r.Right + 1, r.Top - 1);
                Line(c, clBlack, r.Left - 1, r.Bottom, r.Right + 1, r.Bottom);
            }
            if (options.testFlag(TGridOption::goFixedVertLine)) {
                Line(c, clBlack, r.Left - 1, r.Top - 1, r.Left - 1, r.Bottom + 1);
                Line(c, clBlack, r.Right, r.Top - 1, r.Right, r.Bottom + 1);
            }
        }
        break;
    default:
        break;
    }
}
// Steps 7 and 8 of the text step: the background picture or gradient behind a normal or fixed cell.
void CellBackground(TCanvas& c, TCellPaintHost& host, const TPaintCell& cell)
{
    const TBackGround& bg = host.BackGround();
    const TBackGroundDisplay display = bg.Display();
    const bool gradient = display == TBackGroundDisplay::bdGradientHorz || display == TBackGroundDisplay::bdGradientVert;
    // A gradient needs no bitmap, and when a gradient display is chosen a bitmap that is also set
    // is ignored.
    if (bg.Bitmap().Empty() && !gradient)
        return;
    if (!bg.Covers(cell.State.testFlag(DS::gdFixed)) || !host.BackgroundShowsThrough(cell.RealCol, cell.Row))
        return;
    const int lw = host.GridLineWidth();
    const bool selected = cell.State.testFlag(DS::gdSelected), focused = cell.State.testFlag(DS::gdFocused);
    if (!bg.Bitmap().Empty() && !gradient) {
        // With a picture, a selected cell keeps its selection colour as long as selections are
        // shown.
        if (host.ShowSelection() && selected)
            return;
        TRect r = cell.Rect;
        // Covers the part of a thick grid line beyond its first pixel: a line width of 1 moves
        // nothing, a width of 3 moves left and top out by 2.
        r.Left -= lw - 1;
        r.Top -= lw - 1;
        if (display == TBackGroundDisplay::bdTile) {
            // The offsets tell how far the cell lies from the start of the tiled area, so the
            // pattern runs on from cell to cell instead of starting anew in each.
            const TPoint offsets = host.CellOffsets(cell.Col, cell.Row, bg.Cells() == TBackGroundCells::bcNormal);
            DrawTiledBitmap(c, bg.Bitmap(), r, offsets.X, offsets.Y);
        } else {
            // The picture has one place on the canvas, and each cell shows the piece that falls
            // inside it. ResetClipRect drops the clip altogether, so this has to run before the
            // text step sets its TCellClip.
            c.SetClipRect(r);
            c.Draw(bg.Left(), bg.Top(), bg.Bitmap());
            c.ResetClipRect();
        }
        return;
    }
    // With selections shown, a selected cell without focus gets no gradient, and a focused cell
    // gets it only when goDrawFocusSelected is off. With selections hidden every covered cell gets
    // it.
    const bool drawnUnselected = !host.ShowSelection() ||
                                 ((!selected || focused) &&
                                  (!focused || !host.Options().testFlag(TGridOption::goDrawFocusSelected)));
    if (!drawnUnselected)
        return;
    const TRect band = Rect(cell.Rect.Left - 1, cell.Rect.Top - lw, cell.Rect.Right, cell.Rect.Bottom + lw - 1);
    const bool horizontal = display == TBackGroundDisplay::bdGradientHorz;
    // The cell's edges are passed together with the client size, so that the cell gets its own
    // stretch of one gradient across the grid and neighbours join up.
    const TRect client = host.ClientRect();
    TColor from, to;
    if (horizontal)
        GradientBandColors(bg.Color(), bg.ColorTo(), band.Left, band.Right, client.Width(), from, to);
    else
        GradientBandColors(bg.Color(), bg.ColorTo(), band.Top, band.Bottom, client.Height(), from, to);
    DrawGradient(c, from, to, 128, band, horizontal);
}

// Step 9 of the text step: the frame around the selection block and its resize handle.
void SelectionFrame(TCanvas& c, TCellPaintHost& host, const TPaintCell& cell)
{
    TRect block;
    if (!host.SelectionRectangle() || cell.FixedLook || !host.SelectionBlock(cell.Col, cell.Row, block))
        return;
    // The frame needs a pen of width 2, which would otherwise carry over into the lines drawn
    // later.
    const TPen saved = c.Pen();
    c.Pen().SetColor(host.SelectionRectangleColor());
    c.Pen().SetWidth(2);
    const int lw = host.GridLineWidth();
    const TRect& r = cell.Rect;
    // Each cell draws just the sides it shares with the block's border. In a block of columns 2 to
    // 4 and rows 3 to 5, cell 2,3 draws left and top, cell 3,4 draws nothing, and cell 4,5 draws
    // right, bottom and the handle.
    const bool left = cell.Col == block.Left, right = cell.Col == block.Right;
    const bool top = cell.Row == block.Top, bottom = cell.Row == block.Bottom;
    auto line = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    if (left)
        line(r.Left - lw + 1, r.Bottom, r.Left - lw + 1, r.Top - lw);
    if (right)
        line(r.Right - 1, r.Bottom, r.Right - 1, r.Top - lw);
    if (top)
        line(r.Left - lw, r.Top - lw + 1, right ? r.Right - 1 : r.Right, r.Top - lw + 1);
    if (bottom)
        line(r.Left - lw, r.Bottom, right ? r.Right - 1 : r.Right, r.Bottom);
    c.Pen() = saved;
    // The handle belongs to the block's bottom right cell alone and is a filled square of 4 pixels
    // in its corner.
    if (host.SelectionResizer() && right && bottom)
        FillRectColor(c, Rect(r.Right - 4, r.Bottom - 4, r.Right, r.Bottom), host.SelectionRectangleColor());
}

// A scrolled cell's content stays inside the cell; the clip set before comes back after it.
class TCellClip {
public:
    // ClipRect fills FOuter while FHad is being initialised.
    TCellClip(TCanvas& Canvas, const TRect& Cell) : C(Canvas), FHad(Canvas.ClipRect(FOuter))
    {
        TRect clip = Cell;
        // When cell and outer clip do not meet, an empty rectangle is set, so that nothing is
        // drawn. Leaving the cell's rectangle would paint outside the outer clip.
        if (FHad && !IntersectRect(clip, Cell, FOuter))
            clip = Rect(Cell.Left, Cell.Top, Cell.Left, Cell.Top);
        C.SetClipRect(clip);
    }
    ~TCellClip() { FHad ? C.SetClipRect(FOuter) : C.ResetClipRect(); }
    // A copy would restore the outer clip a second time when it is destroyed, possibly while the
    // first is still in use.
    TCellClip(const TCellClip&) = delete;
    TCellClip& operator=(const TCellClip&) = delete;

private:
    TCanvas& C;
    // Must stay declared before FHad: members are initialised in declaration order, and FOuter has
    // to exist before the FHad initialiser writes into it.
    TRect FOuter;
    bool FHad;
};
} // namespace

// Runs the steps on one context. ARect itself is never moved, so the focus frame and the design
// numbers use the cell as it came in, whatever the steps did to cell.Rect.
void PaintCellContent(TCanvas& Canvas, TCellPaintHost& Host, int ACol, int ARow, const TRect& ARect,
                      TGridDrawState AState)
{
    const TGridAppearance& A = Host.Appearance();
    const bool ctl3D = !A.Flat;
    TPaintCell cell;
    cell.Col = ACol;
    cell.Row = ARow;
    cell.RealCol = Host.RealCol(ACol);
    cell.State = AState;
    cell.Rect = ARect;
    // Wider than IsFixed: a cell inside the fixed column or row counts has the fixed look even if
    // IsFixed denies it. The text step asks IsFixed itself for the selection colours and the
    // inset.
    cell.FixedLook = Host.IsFixed(ACol, ARow) || ACol < Host.FixedCols() || ARow < Host.FixedRows();
    cell.FilterButton = Host.FilterButtonCell(cell.RealCol, ARow);
    // Comes first because it may narrow the rectangle and set ScrollOffset, and the later steps
    // have to respect both.
    Host.DrawCellScrollBar(Canvas, cell);

    // The state goes in by reference and may come back changed, so the tests below read cell.State
    // and not AState.
    Host.VisualProperties(ACol, ARow, cell.State, false, cell.Look);
    Host.GraphicInfo(cell.RealCol, ARow, cell);
    // Without a selection colour of its own, the grid shows selected cells in the system
    // highlight. The focused cell keeps the brush that VisualProperties chose.
    if (cell.State.testFlag(DS::gdSelected) && !cell.State.testFlag(DS::gdFocused) && A.SelectionColor == clNone)
        cell.Look.Brush.SetColor(clHighlight);
    cell.Look.Font.SetSize(cell.Look.Font.Size() + Host.ZoomFactor());
    // Saved after the highlight and before the text step, which may put selection colours into the
    // look. They are put back afterwards so that graphics and event handlers see the cell's own
    // colours.
    cell.SavedBrush = cell.Look.Brush.Color();
    cell.SavedFontColor = cell.Look.Font.Color();

    if (cell.FixedLook && LookHasFixedGradients(A.Look))
        FixedGradientBackground(Canvas, Host, cell);
    if (cell.FixedLook && A.Look == TGL::glListView && !A.Flat)
        ListViewHeader(Canvas, Host, cell);

    const int indicator = Host.DrawRowIndicator(Canvas, cell);
    cell.Rect.Left += indicator > 0 ? indicator + 2 : 0;

    const TShowModified& modified = Host.ShowModified();
    // The mark is a strip of 4 pixels at the right edge of shown column 0, whichever real column
    // is there.
    if (ACol == 0 && modified.Enabled() && Host.RowModified(ARow))
        FillRectColor(Canvas, Rect(cell.Rect.Right - 4, cell.Rect.Top, cell.Rect.Right, cell.Rect.Bottom), modified.Color());

    Host.CustomBackground(Canvas, cell);
    // The editor buttons pull the right side in by 16 each, which only the text and the early
    // graphic should feel. A cell ending at 100 with two buttons has its text end at 68, and its
    // borders at 100 again.
    const int right = cell.Rect.Right;
    if (!cell.FixedLook)
        Host.DrawEditorButtons(Canvas, cell);
    if (cell.HasGraphic) {
        // Works on a copy, so neither the extra pixel on each side nor anything the host changes
        // in it reaches the text step.
        TPaintCell grown = cell;
        InflateRect(grown.Rect, 1, 1);
        Host.DrawGraphic(Canvas, grown, true);
    }
    // NoDefaultDraw counts only when a draw event is assigned; without one the text is still
    // drawn. Skipping the text leaves the graphic, border and edge steps running.
    if (!(cell.HasGraphic && Host.NoImageAndText()) && !(Host.HasCellDrawEvents() && Host.NoDefaultDraw()))
        PaintCellText(Canvas, Host, cell);
    cell.Rect.Right = right;
    cell.Look.Brush.SetColor(cell.SavedBrush);
    cell.Look.Font.SetColor(cell.SavedFontColor);

    TRect borderRect = cell.Rect;
    // The borders belong on the grid lines around the cell, one pixel outside its inside.
    InflateRect(borderRect, 1, 1);
    TPen pen = Canvas.Pen();
    TCellBorders borders;
    // All four sides start as the canvas pen, so a side the host leaves alone still has a usable
    // pen.
    TCellBorderPens pens{pen, pen, pen, pen};
    Host.CellBorders(cell.RealCol, ARow, pen, borders, pens);
    if (!borders.IsEmpty()) {
        const TPen saved = Canvas.Pen();
        Canvas.Pen() = pen;
        const TGridOptions options = Host.Options();
        DrawCellBorderLines(Canvas, borderRect, borders, pens, Host.GridLineWidth(),
                            options.testFlag(TGridOption::goVertLine), options.testFlag(TGridOption::goHorzLine));
        Canvas.Pen() = saved;
    }
    cell.Rect.Left -= indicator;

    if (cell.FixedLook && ctl3D)
        FixedEdges(Canvas, Host, cell.Rect, A.Look, ctl3D);
    if (Host.InFixedRightCols(cell.RealCol) && A.Look != TGL::glClassic && !ctl3D) {
        const TColor edge = A.Flat ? clGray : clBlack;
        const TRect& r = cell.Rect;
        Canvas.Pen().SetWidth(1);
        Line(Canvas, edge, r.Left - 1, r.Top - 1, r.Right + 1, r.Top - 1);
        Line(Canvas, edge, r.Left - 1, r.Bottom, r.Right + 1, r.Bottom);
        Line(Canvas, edge, r.Left - 1, r.Top - 1, r.Left - 1, r.Bottom + 1);
        Line(Canvas, edge, r.Right, r.Top - 1, r.Right, r.Bottom + 1);
    }

    Host.DrawTreeLines(Canvas, cell);
    if (cell.HasGraphic) {
        // Moves the graphic of a fixed cell down one pixel. Text and edges are already painted, so
        // just the graphic and the event handlers see the shift.
        if (cell.FixedLook)
            cell.Rect.Top += 1;
        Host.DrawGraphic(Canvas, cell, false);
    }
    // Runs after the default drawing, so a handler can paint over text, edges and graphic; the
    // focus frame still goes on top.
    Host.DrawCellEvents(Canvas, cell);

    const TGridOptions options = Host.Options();
    if (!Host.HideFocusRect() && Host.CurrentCell(ACol, ARow) && Host.HasFocus() &&
        !options.testFlag(TGridOption::goRowSelect) && !cell.FixedLook) {
        TRect f = ARect;
        // Takes in the grid line beyond its first pixel: width 1 adds nothing, width 3 adds 2 on
        // each side, before right and bottom give back one.
        InflateRect(f, Host.GridLineWidth() - 1, Host.GridLineWidth() - 1);
        f.Right -= 1;
        f.Bottom -= 1;
        Canvas.DrawFocusRect(f);
    }
    if (ARow == 0 && Host.DesignColumnNumbers()) {
        // Font and brush style are put back at the end, so the small numbers do not affect the
        // next cell painted on this canvas.
        const TFont font = Canvas.Font();
        const TBrushStyle brush = Canvas.Brush().Style();
        TFont numbers;
        numbers.SetName(QString());
        numbers.SetSize(8);
        numbers.SetColor(0x808080);
        Canvas.SetFont(numbers);
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        TRect r = ARect;
        r.Right -= 2;
        Canvas.DrawText(QString::number(cell.RealCol.Value()), r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
        Canvas.SetFont(font);
        Canvas.Brush().SetStyle(brush);
    }
}

// Needs a context with rectangle, look, saved colours and graphic fields filled in, as
// PaintCellContent does. It may change the look's colours, which the caller puts back, and it
// leaves TextHeight and TextWidth for the calls that follow.
void PaintCellText(TCanvas& Canvas, TCellPaintHost& Host, TPaintCell& Cell)
{
    const TGridAppearance& A = Host.Appearance();
    const TGridOptions options = Host.Options();
    TCellLook& look = Cell.Look;
    TColor urlColor = Host.URLColor();
    // 2. Selected text colours.
    const bool rowSelected = options.testFlag(TGridOption::goRowSelect) && Host.RowSelectedUnderRowSelect(Cell.Row) &&
                             Cell.Col >= Host.FixedCols() && !Host.InFixedRightCols(Cell.RealCol);
    // With row selection a cell can count as selected although its own state does not say so; the
    // fixed columns on either side are kept out of that.
    if ((Cell.State.testFlag(DS::gdSelected) || rowSelected) && !Host.IsFixed(Cell.Col, Cell.Row)) {
        if (Host.ShowSelection()) {
            if (A.SelectionColor != clNone)
                look.Brush.SetColor(A.SelectionColor);
            // A disabled grid shows the selection ground but keeps the cell's own text colour.
            if (A.SelectionTextColor != clNone && Host.GridEnabled())
                look.Font.SetColor(A.SelectionTextColor);
            urlColor = A.SelectionTextColor;
        } else if (!Host.HasFocus() || Host.HasCheckBox(Cell.RealCol, Cell.Row)) {
            look.Brush.SetColor(Cell.SavedBrush);
            look.Font.SetColor(Cell.SavedFontColor);
        }
    }
    // 3. The text.
    QString text = Host.FormattedText(Cell.RealCol, Cell.Row);
    const TCellTextKind kind = ClassifyCellText(text, Host.EnableHTML());
    int errorPos = 0, errorLength = 0;
    Host.ErrorMarker(Cell.RealCol, Cell.Row, errorPos, errorLength);
    QChar passwordChar;
    if (Host.PasswordCell(Cell.RealCol, Cell.Row, passwordChar))
        FillWithChar(text, passwordChar);
    // 4. The text rectangle.
    TRect r = Cell.Rect;
    if (Host.IsFixed(Cell.Col, Cell.Row)) {
        r.Left += Host.GridLineWidth();
        r.Top += Host.GridLineWidth();
    }
    // 5. The filter button.
    if (Cell.FilterButton) {
        const TBitmap* glyph = Host.FilterGlyph(Cell.RealCol);
        if (!glyph || glyph->Empty()) {
            DrawTransparentBitmap(Canvas, GlyphBitmap(TGlyphId::Filter), Host.GridFixedColor(),
                                  Rect(r.Right - 16, r.Top, r.Right, r.Top + 16));
        } else {
            TBitmap shown;
            // The host's glyph is const and shared, so transparency is set on a local copy.
            shown.Assign(*glyph);
            shown.SetTransparent(true);
            Canvas.Draw(r.Right - 16, r.Top, shown);
        }
    }
    CellBackground(Canvas, Host, Cell);
    SelectionFrame(Canvas, Host, Cell);
    Canvas.SetFont(look.Font);
    // Measured after the font is set and before the return below, so the height is known even for
    // a cell whose text is not shown.
    Cell.TextHeight = Canvas.TextHeight(QStringLiteral("hg"));
    if (!Cell.TextShown)
        return;
    // Lives until the function ends, so every return path gives the old clip back. It is set after
    // background and selection frame, which must not scroll or be cut.
    std::optional<TCellClip> clip;
    if (Cell.ScrollOffset > 0) {
        clip.emplace(Canvas, Cell.Rect);
        // Only the top moves up: with the cell at 40 and an offset of 15 the text starts at 25,
        // and the clip hides what lies above 40.
        r.Top -= Cell.ScrollOffset;
    }
    // 10. Padding and the graphic's room.
    const TPoint offset = Host.XYOffset();
    r.Left += offset.X;
    r.Top += offset.Y;
    if (!Host.XYOffsetTopLeftOnly())
        r.Right -= offset.X;
    r.Left += Cell.TextIndent;
    switch (Cell.Room) {
    case TGraphicRoom::BeforeText: r.Left += Cell.GraphicWidth; break;
    case TGraphicRoom::AfterText: r.Right -= Cell.GraphicWidth; break;
    case TGraphicRoom::AboveText: r.Top += Cell.GraphicHeight; break;
    case TGraphicRoom::UnderText: r.Bottom -= Cell.GraphicHeight; break;
    case TGraphicRoom::None: break;
    }
    // The sort mark is placed from the cell's edge and not from the text's, so a leading graphic's
    // width is handed over separately. If the graphic stands before the text, it counts only for
    // left-justified text.
    const int sortOffset =
        Cell.GraphicLeads && (Cell.Room != TGraphicRoom::BeforeText || look.HA == TAlignment::taLeftJustify)
            ? Cell.GraphicWidth
            : 0;
    TSortMark mark;
    const bool sorted = Host.SortedHeaderCell(Cell.RealCol, Cell.Row, mark);
    Canvas.Brush() = look.Brush;

    if (kind == TCellTextKind::ctkHtml) {
        // 11. Mini-HTML.
        if (Cell.FilterButton)
            r.Right -= 18;
        r.Left -= 1;
        // Keeps 10 pixels free for the sort mark, which is drawn 2 pixels past the shortened side.
        // A right side of 100 becomes 90 and the mark goes to 92; with a filter button it becomes
        // 72 and the mark goes to 74.
        if (sorted)
            r.Right -= 10;
        // The host supplies the base values; those set below follow the look and selection of this
        // painting and win over them.
        TMiniHtmlParams params = Host.HtmlParams(Cell.RealCol, Cell.Row, r);
        params.ShadowColor = clGray;
        params.WordWrap = look.WW;
        params.Selected = Cell.State.testFlag(DS::gdSelected);
        params.URLColor = urlColor;
        TMiniHtmlResult result;
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        RenderMiniHtml(Canvas, text, params, result);
        if (sorted && SortMarkShown(mark)) {
            // The mark follows the vertical alignment: in a rectangle from 0 to 20 it sits at 8,
            // 10 or 12 for top, centre and bottom.
            const int y = look.VA == TVAlignment::vtaTop      ? r.Top + 8
                          : look.VA == TVAlignment::vtaCenter ? (r.Top + r.Bottom) / 2
                                                              : r.Bottom - 8;
            DrawSortIndicator(Canvas, mark, y, r.Right + 2);
        }
        Cell.TextWidth = result.XSize + 2;
        return;
    }
    if (kind == TCellTextKind::ctkRich) {
        // 12. Rich text, over the background already painted.
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        // The host gets the context and not r, so the padding and graphic room worked out above do
        // not apply here.
        Host.DrawRichCell(Canvas, Cell);
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        return;
    }
    // 13. Plain text.
    if (sorted && look.HA == TAlignment::taCenter)
        r.Left += 10;
    // Underline and link colour are set on the canvas font itself, so the unchanged font is kept
    // to be put back at the end.
    const TFont plainFont = Canvas.Font();
    if (Host.URLShow() && kind == TCellTextKind::ctkPlain && HasUrlScheme(text)) {
        StripUrlScheme(text);
        Canvas.Font().SetStyle(Canvas.Font().Style() | TFontStyle::fsUnderline);
        Canvas.Font().SetColor(urlColor);
    }
    TPlainTextLayout layout = PlainTextLayout(text, Host.MultilineCells(), look.WW, Host.EnhTextSize(), look.HA, look.VA);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (Cell.FilterButton)
        r.Right -= 16;
    // A pasted cell of millions of characters is measured and drawn only as far as the cell shows it.
    qsizetype dropped = 0;
    layout.Text = VisibleCellText(layout.Text, layout.Format, r, Cell.TextHeight, dropped);
    // The marker position counts from the start of the full text, so it moves back by what was cut
    // off in front: position 120 with 100 characters dropped becomes 20.
    errorPos = int(std::max<qsizetype>(0, errorPos - dropped));
    if (Cell.HasGraphic && !layout.Text.isEmpty()) {
        // DT_CALCRECT draws nothing and writes the needed size into the rectangle, so it gets a
        // copy; r is still needed for the real drawing.
        TRect measured = r;
        Canvas.DrawText(layout.Text, measured, layout.Format | DT_CALCRECT);
        Cell.TextWidth = measured.Width() + 2;
    }
    Canvas.DrawText(layout.Text, r, layout.Format);
    if (errorLength > 0)
        DrawErrorUnderline(Canvas, layout.Text, r, Cell.TextHeight, errorPos, errorLength);
    if (sorted && SortMarkShown(mark)) {
        // Starts from the whole cell, since r already carries padding and graphic room. The filter
        // button's 16 pixels are taken off again so that the mark stays beside it.
        TRect markRect = Cell.Rect;
        if (Cell.FilterButton)
            markRect.Right -= 16;
        int width = Cell.TextWidth;
        // A cell without a graphic was not measured above, so its width is worked out here, and
        // only when a mark needs it. Empty text leaves the width at 0.
        if (width == 0 && !layout.Text.isEmpty()) {
            TRect measured = r;
            Canvas.DrawText(layout.Text, measured, layout.Format | DT_CALCRECT);
            width = measured.Width();
        }
        const TPoint at = SortMarkPosition(markRect, look.HA, look.VA, width, sortOffset);
        DrawSortIndicator(Canvas, mark, at.Y, at.X);
    }
    Canvas.SetFont(plainFont);
}
