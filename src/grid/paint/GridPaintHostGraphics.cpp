// The graphic step of the string grid's cell painter: each kind of cell graphic measured and drawn, the
// node glyphs of column 0, the sort marks and the hot state of fixed cells.
#include "grid/model/GridNodes.h"
#include "grid/core/SortSettings.h"
#include "grid/foundation/FilePicture.h"
#include "grid/interaction/FilterDropDown.h"
#include "grid/model/RowFilter.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/GridProgress.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "grid/foundation/ThemeBinding.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/CellTextPaint.h"
#include "grid/paint/GridPaintHost.h"
#include "grid/core/VxStringGridPrivate.h"
#include "platform/ImageList.h"
#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>

namespace {
using CT = TCellType;

bool In(CT kind, TCellTypes kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// For these kinds DrawGraphic lets a vertical alignment set for the cell override the one stored
// in the graphic.
constexpr TCellTypes kCheckKinds{CT::ctCheckBox, CT::ctDataCheckBox, CT::ctVirtCheckBox, CT::ctRowCheckBox,
                                 CT::ctRadioButton, CT::ctTriStateCheckBox};
// GetCellGraphicInfo reports TextShown as false for these kinds, because the cell's text is their
// data (a number, an index, a check value) or is drawn by the graphic itself.
constexpr TCellTypes kReplacesText{CT::ctDataImage, CT::ctDataCheckBox, CT::ctVirtCheckBox, CT::ctRowCheckBox,
                                   CT::ctRotated, CT::ctRadio, CT::ctProgress, CT::ctRangeIndicator,
                                   CT::ctXPProgress, CT::ctRating};

// Text without a readable number counts as 0, so an empty progress or rating cell draws as zero.
double CellNumber(const QString& Text)
{
    bool ok = false;
    const double value = ExtractNumberText(Text).toDouble(&ok);
    return ok ? value : 0.0;
}

// Folds two cases into null, a slot that holds something else and a bitmap without content, so
// callers need a single test before drawing.
const TBitmap* BitmapOf(const TGraphicSlot& Slot)
{
    const TBitmap* b = Slot.As<TBitmap>();
    return b && !b->Empty() ? b : nullptr;
}
} // namespace

// Returns 0 for a cell that is not hot, 1 for hot and 2 for hot with the left button held.
// ButtonPressed can become true only together with 2, and tells that the press is on the cell's
// drop-down button.
int TVxStringGrid::FixedCellHotState(int ACol, int ARow, bool& ButtonPressed)
{
    ButtonPressed = false;
    if (IsDesigning())
        return 0;
    // The list-view look follows the pointer over every fixed cell; the gradient looks only where asked.
    const TGridMouseState& m = d->Mouse;
    // While a column moves, its own header is drawn held, wherever the pointer is.
    const bool hot = Look() == TGridLook::glListView
                         ? (ACol < FixedCols() || ARow < FixedRows()) && m.FHotFixedCell == Point(ACol, ARow)
                     : GridState() == TGridState::gsColMoving ? IsHoverFixedCell(ACol, ARow) && ACol == m.Movecell
                         : IsHoverFixedCell(ACol, ARow) && m.FHoverFixedX == ACol && m.FHoverFixedY == ARow;
    if (!hot)
        return 0;
    // The button state is read at painting time and not from a stored press, so a cell needs a
    // repaint after the button goes down or up to change its look.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return 1;
    ButtonPressed = m.FDropDownDown;
    return 2;
}

bool TGridPaintHost::DesignColumnNumbers()
{
    return G.IsDesigning() && G.d->Shared.FDesignColNumbers;
}

TMiniHtmlParams TGridPaintHost::HtmlParams(TRealCol RealCol, int Row, const TRect& Rect)
{
    TMiniHtmlParams Params = G.MiniHtmlParams(Rect);
    // A form BUTTON held down is drawn pressed while the pointer stays on it.
    const TGridMouseState& mouse = G.d->Mouse;
    if (G.URLUnderlineOnHover()) {
        Params.HoverStyle = true;
        // The hover cell is kept in shown columns, so the real column is translated before
        // comparing. The pressed control below is kept in real columns and is compared directly;
        // mixing the two up goes unnoticed until columns are hidden or moved.
        if (mouse.FHoverCell == Point(G.d->ShownOf(RealCol).Value(), Row))
            Params.HoverLink = mouse.FHoverlink;
    }
    if (mouse.FCtrlDown && G.d->Aux.FCtrlXY.X == RealCol.Value() && G.d->Aux.FCtrlXY.Y == Row) {
        Params.MouseDown = true;
        Params.XPos = mouse.FCtrlPos.x();
        Params.YPos = mouse.FCtrlPos.y();
    }
    return Params;
}

TGlyphContext TGridPaintHost::GlyphContext() const
{
    TGlyphContext ctx;
    ctx.Look = &G.ControlLook();
    ctx.Window = &G;
    ctx.Themed = VxXPVS().ThemedDrawing();
    ctx.ClientWidth = G.viewport()->width();
    ctx.XYOffsetX = G.XYOffset().X;
    ctx.ShowSelection = G.ShowSelection();
    ctx.SelectionTextColor = G.SelectionTextColor();
    return ctx;
}

// Returns the cell's graphic and measures it, with ACol as a real column. Without a graphic the
// result is null, the size 0 by 0, the alignment top left and the text shown. Kinds that fill the
// cell or place themselves, such as the progress bars, keep a size of 0.
TCellGraphic* TVxStringGrid::GetCellGraphicInfo(int ACol, int ARow, TCellVAlign& CellVAlign, TCellHAlign& CellHAlign,
                                                bool& TextShown, int& Height, int& Width)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    CellVAlign = g ? g->CellVAlign() : TCellVAlign::vaTop;
    CellHAlign = g ? g->CellHAlign() : TCellHAlign::haLeft;
    TextShown = !g || !In(g->CellType(), kReplacesText);
    Width = Height = 0;
    if (!g)
        return nullptr;
    TCustomImageList* images = GetImageList();
    const int iw = images ? images->Width() : 0, ih = images ? images->Height() : 0;
    const TControlLook& look = ControlLook();
    int& w = Width;
    int& h = Height;
    switch (g->CellType()) {
    case CT::ctBitmap:
        std::tie(w, h) = std::pair(g->CellBitmap().NaturalSize().X, g->CellBitmap().NaturalSize().Y);
        break;
    case CT::ctIcon: std::tie(w, h) = std::pair(g->CellIcon().NaturalSize().X, g->CellIcon().NaturalSize().Y); break;
    case CT::ctImageList:
    case CT::ctDataImage: w = iw; h = ih; break;
    case CT::ctCheckBox:
    case CT::ctTriStateCheckBox:
    case CT::ctDataCheckBox:
    case CT::ctVirtCheckBox:
    case CT::ctRowCheckBox: w = h = look.CheckSize(); break;
    case CT::ctImages:
        // CellBoolean chooses the direction: three 16 by 16 images need 48 by 16 side by side, or
        // 16 by 48 stacked. DrawGraphic must step through the list in the same direction, or the
        // images leave the measured box.
        if (const TIntList* list = g->CellBitmap().As<TIntList>()) {
            w = g->CellBoolean() ? list->Count() * iw : iw;
            h = g->CellBoolean() ? ih : list->Count() * ih;
        }
        break;
    case CT::ctPicture:
    case CT::ctFilePicture: {
        // CalcCellRect works on shown columns, unlike the rest of this method, hence the
        // translation.
        const TRect cell = CalcCellRect(d->ShownOf(TRealCol(ACol)).Value(), ARow);
        // The picture is measured against the room inside the cell: one pixel goes to the line and
        // the offset is taken off on both sides. A cell 100 wide with an offset of 2 leaves 95.
        const TPoint size = g->GetPictureSize(cell.Width() - 1 - 2 * XYOffset().X,
                                              cell.Height() - 1 - 2 * XYOffset().Y, true);
        w = size.X;
        h = size.Y;
        break;
    }
    case CT::ctButton:
    // Buttons carry their size packed in CellIndex, width in the low 16 bits and height in the
    // high 16. For example 0x00140040 means 64 wide and 20 high.
    case CT::ctBitButton: w = g->CellIndex() & 0xFFFF; h = (g->CellIndex() >> 16) & 0xFFFF; break;
    case CT::ctProgressPie: w = h = 20; break;
    case CT::ctInterface:
        if (ICellGraphic* object = g->CellBitmap().As<ICellGraphic>()) {
            w = object->GetWidth();
            h = object->GetHeight();
        }
        break;
    case CT::ctRadioButton: w = h = look.RadioSize() + 4; break;
    // A shape is square and sized by its row: a height of 22 with a vertical offset of 2 gives 18
    // by 18, whatever the column's width.
    case CT::ctShape: w = h = RowHeights(ARow) - 2 * XYOffset().Y; break;
    // CellAngle holds the number of rating positions here, at 18 pixels apiece, so 5 of them take
    // 90.
    case CT::ctRating: w = g->CellAngle() * 18; h = 16; break;
    default: break;
    }
    return g;
}

// Fills the graphic part of the TPaintCell: which graphic, how large, and on which side of the
// text it takes room. DrawGraphic depends on these values, so this has to run first for a cell.
void TGridPaintHost::GraphicInfo(TRealCol RealCol, int Row, TPaintCell& Cell)
{
    TCellGraphic* g = G.GetCellGraphicInfo(RealCol.Value(), Row, Cell.CellVAlign, Cell.CellHAlign, Cell.TextShown,
                                           Cell.GraphicHeight, Cell.GraphicWidth);
    // Nodes belong to real column 0, so they follow that column when it is shown elsewhere.
    const bool nodeColumn = RealCol == TRealCol(0) && G.HasNodes();
    if (nodeColumn && !G.IsNode(Row))
        Cell.TextIndent = G.GetNodeIndent(Row);
    // A graphic set for the cell itself wins over the node glyph. Otherwise FNode is set up as a
    // stand-alone graphic before the text, with CellBoolean carrying the node's state, which
    // DrawNodeGlyph reads as contracted.
    if (!g && nodeColumn && G.IsNode(Row)) {
        FNode.SetCellType(CT::ctNode);
        FNode.SetCellHAlign(TCellHAlign::haBeforeText);
        FNode.SetCellVAlign(TCellVAlign::vaCenter);
        FNode.SetCellBoolean(G.GetNodeState(Row));
        g = &FNode;
        Cell.CellHAlign = g->CellHAlign();
        Cell.CellVAlign = g->CellVAlign();
    }
    if (!g)
        return;
    Cell.HasGraphic = true;
    Cell.Graphic = g;
    // The node glyph's room grows with the node's level.
    if (g->CellType() == CT::ctNode)
        Cell.GraphicWidth = G.GetNodeLevel(Row) * 12 + 4;
    // The horizontal alignment is tested first, so a graphic before or after the text never takes
    // room above or under it. With neither, the graphic reserves no room.
    switch (Cell.CellHAlign) {
    case TCellHAlign::haBeforeText: Cell.Room = TGraphicRoom::BeforeText; break;
    case TCellHAlign::haAfterText: Cell.Room = TGraphicRoom::AfterText; break;
    default:
        Cell.Room = Cell.CellVAlign == TCellVAlign::vaAboveText   ? TGraphicRoom::AboveText
                    : Cell.CellVAlign == TCellVAlign::vaUnderText ? TGraphicRoom::UnderText
                                                                  : TGraphicRoom::None;
        break;
    }
    Cell.GraphicLeads = Cell.CellHAlign == TCellHAlign::haLeft || Cell.CellHAlign == TCellHAlign::haBeforeText;
}

void TGridPaintHost::DrawGraphic(TCanvas& Canvas, TPaintCell& Cell, bool BeforeText)
{
    // Interface objects here draw with the others, after the text: they cannot ask to come first.
    if (BeforeText || !Cell.Graphic)
        return;
    TCellGraphic& g = *Cell.Graphic;
    const CT kind = g.CellType();
    const TControlLook& look = G.ControlLook();
    const TPoint xy = G.XYOffset();
    const TRect outer = Cell.Rect;
    TRect r = Cell.Rect;
    // Node glyphs and bars work out their own margins from the full cell. The other kinds are
    // moved in by one pixel less than the offset, so an offset of 2 shrinks the rectangle by 1 on
    // each side.
    if (!In(kind, {CT::ctNode, CT::ctProgress, CT::ctRangeIndicator, CT::ctXPProgress}))
        InflateRect(r, -(xy.X - 1), -(xy.Y - 1));
    // The room taken by the text plus a gap of 2 pixels; a cell without text gets no gap, so the
    // graphic is not pushed aside for nothing.
    const int T = Cell.TextWidth > 0 ? Cell.TextWidth + 2 : 0;
    TCellVAlign valign = Cell.CellVAlign;
    // A cell alignment that differs from the grid's default was chosen for this cell, so the check
    // box follows it and stays level with the text. Otherwise the graphic's own alignment holds.
    if (In(kind, kCheckKinds) && Cell.Look.VA != G.VAlignment())
        valign = Cell.Look.VA == TVAlignment::vtaTop      ? TCellVAlign::vaTop
                 : Cell.Look.VA == TVAlignment::vtaCenter ? TCellVAlign::vaCenter
                                                          : TCellVAlign::vaBottom;
    const TRect box = PlaceGraphic(r, Cell.CellHAlign, valign, Cell.Look.HA, Cell.GraphicWidth, Cell.GraphicHeight, T);
    TCustomImageList* images = G.GetImageList();
    const QString text = G.Cells(Cell.RealCol.Value(), Cell.Row);
    // Starts as true and may be cleared by CanEditCell; check boxes, radio buttons and push
    // buttons use it to draw themselves disabled.
    bool canEdit = true;
    G.CanEditCell(Cell.RealCol.Value(), Cell.Row, canEdit);

    switch (kind) {
    case CT::ctBitmap:
    case CT::ctIcon:
        if (const TBitmap* b = BitmapOf(kind == CT::ctBitmap ? g.CellBitmap() : g.CellIcon())) {
            // Transparency is set on a copy, because the bitmap in the cell must keep its own
            // setting.
            TBitmap copy;
            copy.Assign(*b);
            copy.SetTransparent(kind == CT::ctIcon || g.CellTransparent());
            Canvas.Draw(box.Left, box.Top, copy);
        }
        break;
    case CT::ctImageList:
        if (images)
            images->Draw(Canvas, box.Left, box.Top, g.CellIndex(), true);
        break;
    case CT::ctDataImage: {
        int index = 0;
        if (images && DataImageIndex(text, g.CellIndex(), images->Count(), index))
            images->Draw(Canvas, box.Left, box.Top, index, true);
        break;
    }
    case CT::ctImages:
        if (const TIntList* list = g.CellBitmap().As<TIntList>(); list && images)
            for (int i = 0; i < list->Count(); ++i) {
                // Walks in the direction in which GetCellGraphicInfo measured: with CellBoolean
                // the second 16-pixel image starts at x + 16, without it at y + 16.
                const int x = box.Left + (g.CellBoolean() ? i * images->Width() : 0);
                const int y = box.Top + (g.CellBoolean() ? 0 : i * images->Height());
                images->Draw(Canvas, x, y, list->Items(i), true);
            }
        break;
    case CT::ctCheckBox:
    case CT::ctDataCheckBox:
    case CT::ctVirtCheckBox:
    case CT::ctRowCheckBox:
    case CT::ctTriStateCheckBox:
    case CT::ctRadioButton: {
        // These kinds replace the text, so no text width is passed on and the box is aligned as
        // the cell's sole content.
        const bool alone = In(kind, {CT::ctDataCheckBox, CT::ctVirtCheckBox, CT::ctRowCheckBox});
        int left = CheckBoxLeft(r, Cell.Look.HA, Cell.GraphicWidth, alone ? 0 : T, alone);
        const TGlyphContext ctx = GlyphContext();
        if (kind == CT::ctRadioButton) {
            left += xy.X;
            const TRect radio = Rect(left, box.Top, left + look.RadioSize(), box.Top + look.RadioSize());
            // The last two arguments are the chosen index and the number of buttons, as in the
            // ctRadio case. With one button, index 0 selects it and index 1 matches none, which
            // draws it unchecked.
            DrawRadioGlyph(Canvas, ctx, radio, false, 1.0, look.ControlStyle(), false, nullptr, !canEdit, false,
                           g.CellBoolean() ? 0 : 1, 1);
            break;
        }
        const TRect check = Rect(left, box.Top, left + Cell.GraphicWidth, box.Top + Cell.GraphicHeight);
        if (kind == CT::ctTriStateCheckBox) {
            DrawCheckGlyph(Canvas, ctx, check, false, g.CellCheckBoxState(), true, look.ControlStyle(),
                           g.CellAngle() > 0, canEdit);
        } else if (alone && kind != CT::ctRowCheckBox) {
            // Data and virtual check boxes have no state of their own: they are checked when the
            // cell's text equals the text that GetCheckTrue supplies. The row check box goes to
            // the branch below, where CellBoolean decides.
            QString checkTrue;
            G.GetCheckTrue(Cell.RealCol.Value(), Cell.Row, checkTrue);
            DrawCheckGlyph(Canvas, ctx, check, text == checkTrue, TCheckBoxState::cbUnchecked, false,
                           look.ControlStyle(), false, canEdit);
        } else {
            DrawCheckGlyph(Canvas, ctx, check, g.CellBoolean(), TCheckBoxState::cbUnchecked, false,
                           look.ControlStyle(), g.CellAngle() > 0, canEdit);
        }
        break;
    }
    case CT::ctRadio: {
        const QStringList* options = g.CellBitmap().As<QStringList>();
        const TGlyphContext ctx = GlyphContext();
        DrawRadioGlyph(Canvas, ctx, r, false, 1.0, look.ControlStyle(),
                       Cell.State.testFlag(TGridDrawStateItem::gdSelected), options, !canEdit, g.CellBoolean(),
                       g.CellIndex(), options ? int(options->size()) : 0, text);
        break;
    }
    case CT::ctRotated: {
        // The font is saved before the rotated text is measured and drawn, and put back afterwards
        // so later steps do not inherit changes to it.
        const TFont saved = Canvas.Font();
        const TRect start = CalcRotatedRect(Canvas, outer, g.CellAngle(), Cell.Look.VA, Cell.Look.HA, text);
        TRect clip = outer;
        InflateRect(clip, -2, -2);
        Canvas.SetClipRect(clip);
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        TextOutRotated(Canvas, start.Left, start.Top, text, g.CellAngle());
        Canvas.ResetClipRect();
        Canvas.SetFont(saved);
        TSortMark mark;
        // Rotated text stands in for the normal header text, so the sort mark is drawn here. It
        // comes after the clip is lifted, or the inset of 2 pixels could cut it off.
        if (SortedHeaderCell(Cell.RealCol, Cell.Row, mark) && SortMarkShown(mark))
            DrawSortIndicator(Canvas, mark, box.Top + 8, box.Right - 10);
        break;
    }
    case CT::ctNode: DrawNodeGlyph(Canvas, Cell, r); break;
    case CT::ctPicture:
        if (const TBitmap* b = BitmapOf(g.CellBitmap())) {
            // For a picture CellAngle is a flag: any value but 0 stretches it to the measured box,
            // and 0 draws it unscaled at the box's corner.
            if (g.CellAngle() != 0)
                Canvas.StretchDraw(box, *b);
            else
                Canvas.Draw(box.Left, box.Top, *b);
        }
        break;
    case CT::ctFilePicture:
        if (const TFilePicture* picture = g.CellBitmap().As<TFilePicture>())
            picture->DrawPicture(Canvas, box);
        break;
    case CT::ctProgress:
    case CT::ctXPProgress: DrawProgressKind(Canvas, g, r, CellNumber(text)); break;
    case CT::ctComment:
        if (look.CommentColor() != clNone)
            DrawCommentMark(Canvas, outer, g.CellAngle() != int(clNone) ? TColor(g.CellIndex()) : look.CommentColor());
        Canvas.Brush().SetColor(G.Color());
        break;
    case CT::ctButton:
    case CT::ctBitButton:
    case CT::ctExpand:
        // The expand button has no measured size, so its box is fixed at 13 by 13 in the top right
        // corner: with a right edge of 100 it spans 87 to 100. Ordinary buttons use the placed
        // box.
        DrawButtonKind(Canvas, Cell, g, kind == CT::ctExpand ? Rect(r.Right - 13, r.Top, r.Right, r.Top + 13) : box,
                       canEdit);
        break;
    case CT::ctProgressPie:
        DrawPiePercent(Canvas, Rect(box.Left, box.Top, box.Left + 20, box.Top + 20), g.CellBitmap().Value,
                       std::clamp(g.CellAngle(), 0, 100), false);
        break;
    case CT::ctRangeIndicator: {
        TRect bar = r;
        InflateRect(bar, -look.ProgressMarginX(), -look.ProgressMarginY());
        // The value is cut to a whole number before drawing, so 49.9 counts as 49 and -49.9 as
        // -49.
        DrawSignedBar(Canvas, bar, int(CellNumber(text)), g.CellIndex(), g.CellBoolean(), g.CellBitmap().Value,
                      g.CellIcon().Value);
        break;
    }
    case CT::ctInterface:
        if (ICellGraphic* object = g.CellBitmap().As<ICellGraphic>()) {
            const TRect at = Rect(r.Left - 1, r.Top - 1, r.Right, r.Bottom);
            object->Draw(&Canvas, at, Cell.RealCol.Value(), Cell.Row,
                         Cell.State.testFlag(TGridDrawStateItem::gdSelected), nullptr);
        }
        break;
    case CT::ctShape:
        // The general fields take other roles for a shape: CellAngle is the kind of shape,
        // CellIndex one colour and the bitmap slot's value another.
        PaintCellShape(Canvas, box.Left, box.Top, box.Width() - 1, box.Height() - 1, TCellShape(g.CellAngle()),
                       TColor(g.CellIndex()), g.CellBitmap().Value);
        break;
    case CT::ctRating:
        DrawRating(Canvas, box.Left, box.Top, CellNumber(text), g.CellAngle(), g.CellBitmap().Value,
                   TColor(g.CellIndex()));
        break;
    default: break;
    }
}

// Draws a bar in one of three ways: the grid's own levelled progress bar for ctXPProgress, the
// theme's bar when the control style and themed drawing allow it, and otherwise a flat bar with
// formatted text. The rectangle is a copy, so shrinking it here does not affect the cell.
void TGridPaintHost::DrawProgressKind(TCanvas& Canvas, const TCellGraphic& g, TRect r, double Value)
{
    const TControlLook& look = G.ControlLook();
    if (g.CellType() == CT::ctXPProgress) {
        InflateRect(r, -look.ProgressMarginX(), -look.ProgressMarginY());
        r.Right -= 1;
        r.Bottom -= 1;
        const TGridProgressAppearance& a = G.ProgressAppearance();
        TProgressPaintParams p;
        p.Level0Color = a.Level0Color();
        p.Level0ColorTo = a.Level0ColorTo();
        p.Level1Color = a.Level1Color();
        p.Level1ColorTo = a.Level1ColorTo();
        p.Level2Color = a.Level2Color();
        p.Level2ColorTo = a.Level2ColorTo();
        p.Level3Color = a.Level3Color();
        p.Level3ColorTo = a.Level3ColorTo();
        p.Level1Perc = a.Level1Perc();
        p.Level2Perc = a.Level2Perc();
        p.BorderColor = a.BorderColor();
        p.ShowBorder = a.ShowBorder();
        p.Stacked = a.Stacked();
        p.ShowPercentage = a.ShowPercentage();
        p.Font = G.Font();
        p.TextColor = a.CompleteFontColor();
        p.CompletionSmooth = a.CompletionSmooth();
        p.ShowGradient = a.ShowGradient();
        p.Steps = a.Steps();
        // A colour of clNone for the unfinished part means the grid's background shows there.
        p.Color = a.UnCompleteColor() != clNone ? a.UnCompleteColor() : G.Color();
        // An empty range shows nothing done rather than dividing by zero.
        PaintProgressBar(Canvas, r, RangePercent(int(Value), g.CellErrFrom(), g.CellErrLen()), p);
        return;
    }
    const TControlStyle style = look.ControlStyle();
    TThemeBinding& themes = VxXPVS();
    if ((style == TControlStyle::csWinXP || style == TControlStyle::csTheme) && themes.ThemedDrawing() &&
        look.ProgressXP()) {
        // The margins are taken off in this branch, while the flat bar below hands them on to
        // DrawFormattedProgress; doing both would apply them twice.
        InflateRect(r, -look.ProgressMarginX(), -look.ProgressMarginY());
        const TThemeApiTable& api = themes.ThemeApi();
        const HTHEME theme = api.OpenThemeData(&G, QStringLiteral("Progress"));
        api.DrawThemeBackground(theme, Canvas, 1, 1, r);
        TRect chunk = r;
        InflateRect(chunk, -2, -2);
        // Clamping keeps the chunk within its frame for values outside 0 to 100. A bar 104 wide
        // leaves 100 inside the 2-pixel inset, so a value of 35 gives a chunk of 35 and a value of
        // 130 one of 100.
        chunk.Right = chunk.Left + Nearest(chunk.Width() * std::clamp(Value, 0.0, 100.0) / 100.0);
        api.DrawThemeBackground(theme, Canvas, 3, 1, chunk);
        // The handle is opened for this one bar, so a return added above this line would leak it.
        api.CloseThemeData(theme);
        return;
    }
    InflateRect(r, -2, -2);
    const TColor fill = g.CellBitmap().Value, rest = g.CellIcon().Value;
    // With CellBoolean set, CellIndex and CellAngle hold the text colours; otherwise the text gets
    // the inverse of what lies behind it, for example 0xFFFF00 on 0x0000FF. ColorToRGB comes first
    // because a system colour constant is not an RGB value that can be inverted.
    const TColor fillText = g.CellBoolean() ? TColor(g.CellIndex()) : (ColorToRGB(fill) ^ 0xFFFFFF);
    const TColor restText = g.CellBoolean() ? TColor(g.CellAngle()) : (ColorToRGB(rest) ^ 0xFFFFFF);
    DrawFormattedProgress(Canvas, r, fill, fillText, rest, restText, Value, look.ProgressMarginX(),
                          look.ProgressMarginY(), g.CellErrFrom(), g.CellErrLen(), g.CellText(),
                          look.ProgressBorderColor(), false);
}

void TGridPaintHost::DrawButtonKind(TCanvas& Canvas, const TPaintCell& Cell, TCellGraphic& g, TRect box, bool Enabled)
{
    const TControlLook& look = G.ControlLook();
    const CT kind = g.CellType();
    // Painting records where the button landed, relative to the cell's corner, in the graphic
    // itself. That is why g is not const, and why the recorded offset is only as recent as the
    // last painting.
    g.SetCellValue(PackButtonOffset(box.Left - Cell.Rect.Left, box.Top - Cell.Rect.Top));
    if (look.NoDisabledButtonLook())
        Enabled = true;
    const TColorTones& tones = G.Appearance().Tones;
    const int face = ButtonFace();
    const bool hot = G.d->Mouse.FHoverButton == Point(Cell.Col, Cell.Row);
    // Pressed wins over hot, and disabled wins over both. The expand button is exempt from
    // disabled, because opening a row does not depend on the cell being editable.
    int state = g.CellBoolean() ? bsDown : hot ? bsHot : bsNormal;
    if (!Enabled && kind != CT::ctExpand)
        state = bsDisabled;
    DrawPushButton(Canvas, &G, box, face, state, tones);
    // Moves the contents, not the button already drawn, by one pixel so that they appear pressed
    // in.
    if (state == bsDown)
        OffsetRect(box, 1, 1);
    if (kind == CT::ctExpand) {
        DrawExpandChevron(Canvas, box.Right, box.Top, g.CellVar().toBool());
        return;
    }
    const QString caption = g.CellText();
    TRect text = box;
    InflateRect(text, -1, -1);
    if (kind == CT::ctBitButton)
        if (const TBitmap* glyph = BitmapOf(g.CellBitmap())) {
            // A glyph that fits is centred vertically: 16 high in a box of 24 starts 4 pixels
            // down. A taller one starts 3 pixels from the top, so its upper part stays inside the
            // button.
            const bool fits = glyph->Height() <= box.Height();
            const int y = fits ? box.Top + (box.Height() - glyph->Height()) / 2 : box.Top + 3;
            // Next to a caption, or when wider than the button, the glyph sits 3 pixels from the
            // left; alone it is centred. A 16-pixel glyph beside a caption moves the start of the
            // text to 3 + 16 + 4 = 23 pixels from the button's left.
            const bool beside = !caption.isEmpty() || glyph->Width() > box.Width();
            const int x = beside ? box.Left + 3 : box.Left + (box.Width() - glyph->Width()) / 2;
            TBitmap copy;
            copy.Assign(*glyph);
            copy.SetTransparent(true);
            Canvas.Draw(x, y, copy);
            if (beside)
                text.Left = x + glyph->Width() + 4;
        }
    if (caption.isEmpty())
        return;
    // Tones bring their own text colour for each state. With the other faces the caption keeps the
    // colour the canvas font already has.
    if (face == bkTones) {
        const TColorTone& tone = state == bsDown ? tones.Selected : state == bsHot ? tones.Hover
                                 : state == bsDisabled                             ? tones.Disabled
                                                                                   : tones.Background;
        Canvas.Font().SetColor(tone.TextColor);
    }
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    // Captions with a line break are wrapped; others stay on one line and end in an ellipsis when
    // too long.
    const bool lines = caption.contains(QLatin1Char('\n')) || caption.contains(QLatin1Char('\r'));
    Canvas.DrawText(caption, text,
                    DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | (lines ? DT_WORDBREAK : DT_SINGLELINE));
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

// Draws the tree lines that pass a node row first, then the glyph over them. Leaf, XP and complete
// custom glyphs are bitmaps and return at once; the other types fall through to the plus or minus
// box at the end.
void TGridPaintHost::DrawNodeGlyph(TCanvas& Canvas, const TPaintCell& Cell, TRect r)
{
    const TCellNode& node = G.CellNode();
    const int I = node.NodeIndent();
    const int row = Cell.Row;
    const int indent = G.GetNodeIndent(row);
    const int x0 = indent - I;
    if (node.ShowTree() && row >= G.FixedRows()) {
        Canvas.Pen().SetColor(node.TreeColor());
        Canvas.Pen().SetWidth(1);
        const int x = x0 + I / 2 + 2, middle = (r.Top + r.Bottom) / 2;
        // Past the last row the value is -1, so no line is drawn downwards from there.
        const int next = row + 1 < G.RowCount() ? G.GetNodeIndent(row + 1) : -1;
        // The line goes on downwards when the next row is indented too, unless this node is
        // contracted and the next row is less deep, in which case the branch ends here.
        if (next > 0 && !(G.GetNodeState(row) && next < indent)) {
            Canvas.MoveTo(x, middle);
            Canvas.LineTo(x, r.Bottom);
        }
        // A row above that is at least as deep belongs to the same branch or one within it, so a
        // stroke of 6 pixels joins this glyph to it.
        if (row > 0 && G.GetNodeIndent(row - 1) >= indent) {
            Canvas.MoveTo(x, r.Top);
            Canvas.LineTo(x, r.Top + 6);
        }
    }
    // Centres the glyph on the last indent step: an indent of 24 with steps of 12 gives 24 - 6 - 4
    // = 14, and the drawn box below starts 4 further in, at 18.
    const int left = indent - I / 2 - 4;
    const bool contracted = Cell.Graphic->CellBoolean();
    // This colour goes to DrawTransparentBitmap as the background of the bitmap glyphs. A brush of
    // clNone cannot serve as one, so the fixed or grid colour replaces it, and a selected row uses
    // the selection colour so that no patch shows around the glyph.
    TColor back = Canvas.Brush().Color();
    if (back == clNone)
        back = G.FixedCols() > 0 ? G.FixedColor() : G.Color();
    if (G.ShowSelection() && Cell.State.testFlag(TGridDrawStateItem::gdSelected))
        back = G.SelectionColor();
    const int middle = (r.Top + r.Bottom) / 2;
    switch (node.NodeType()) {
    case TNodeType::cnLeaf:
        DrawTransparentBitmap(Canvas, GlyphBitmap(contracted ? TGlyphId::LeafClose : TGlyphId::LeafOpen), back,
                              Rect(left, middle - 6, left + 12, middle + 6));
        return;
    case TNodeType::cnXP:
        DrawTransparentBitmap(Canvas, GlyphBitmap(contracted ? TGlyphId::XPNodeClosed : TGlyphId::XPNodeOpen), back,
                              Rect(left + 4, middle - 5, left + 14, middle + 5));
        return;
    case TNodeType::cnGlyph:
        // Custom glyphs are used when both are set; with one missing, the drawn box serves for
        // both states, so a node never lacks a glyph in one of them.
        if (!node.ExpandGlyph().Empty() && !node.ContractGlyph().Empty()) {
            const TBitmap& glyph = contracted ? node.ContractGlyph() : node.ExpandGlyph();
            const int top = middle - glyph.Height() / 2;
            DrawTransparentBitmap(Canvas, glyph, back, Rect(left, top, left + glyph.Width(), top + glyph.Height()));
            return;
        }
        break;
    case TNodeType::cn3D:
        // This type fills the rest of the row's cell as a raised panel, and then still gets the
        // box below.
        FillRectColor(Canvas, Rect(left, r.Top, r.Right, r.Bottom), node.Color());
        Canvas.Pen().SetColor(clWhite);
        Canvas.Polyline({{left, r.Bottom - 1}, {left, r.Top}, {r.Right - 1, r.Top}});
        Canvas.Pen().SetColor(clGray);
        Canvas.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {left, r.Bottom - 1}});
        break;
    default: break;
    }
    const int x = left + 4, y = middle - 4;
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(node.Color());
    if (node.NodeType() == TNodeType::cnFlat) {
        Canvas.Pen().SetColor(node.NodeColor());
        Canvas.Rectangle(x, y, x + 9, y + 9);
    } else {
        FillRectColor(Canvas, Rect(x, y, x + 8, y + 8), node.Color());
        // Swapping the two edge colours makes a contracted node look raised and an expanded one
        // sunken.
        Canvas.Pen().SetColor(contracted ? clWhite : clGray);
        Canvas.Polyline({{x, y + 7}, {x, y}, {x + 7, y}});
        Canvas.Pen().SetColor(contracted ? clGray : clWhite);
        Canvas.Polyline({{x + 7, y}, {x + 7, y + 7}, {x, y + 7}});
    }
    Canvas.Pen().SetColor(node.NodeColor());
    Canvas.MoveTo(x + 2, y + 4);
    Canvas.LineTo(x + 7, y + 4);
    // The horizontal stroke above is the minus of an expanded node; the vertical one added here
    // turns it into the plus of a contracted node.
    if (contracted) {
        Canvas.MoveTo(x + 4, y + 2);
        Canvas.LineTo(x + 4, y + 7);
    }
}

// The filter row's cells show the button where the column offers a list; the list a user has open stays as it is.
bool TGridPaintHost::FilterButtonCell(TRealCol RealCol, int Row)
{
    if (Row != G.FilterDropDownRow())
        return false;
    // BuildColumnFilterList leaves its result in the shared list that an open drop-down uses. The
    // list is saved and put back around the call, because otherwise painting a neighbouring header
    // would replace the entries the user is looking at.
    const QStringList open = G.d->Shared.FFilterList;
    const bool offered = G.BuildColumnFilterList(RealCol.Value());
    G.d->Shared.FFilterList = open;
    return offered;
}

const TBitmap* TGridPaintHost::FilterGlyph(TRealCol RealCol)
{
    return G.Filter().HasFilter(RealCol.Value()) ? &G.FilterDropDown().GlyphActive() : &G.FilterDropDown().Glyph();
}

bool TGridPaintHost::SortHeaderGradientCell(TRealCol RealCol, int Row)
{
    const TSortSettings& s = G.SortSettings();
    // A sort column of -1 means nothing is sorted. The gradient belongs to the lowest fixed row,
    // row 1 when there are two, whereas the sort mark in SortedHeaderCell follows the row set in
    // the sort settings. Fixed columns take part only if the settings say so.
    return s.Column() != -1 && RealCol == G.d->SortedRealCol() && Row == G.FixedRows() - 1 &&
           (G.d->ShownOf(RealCol).Value() >= G.FixedCols() || s.FixedCols());
}

bool TGridPaintHost::SortedHeaderCell(TRealCol RealCol, int Row, TSortMark& Mark)
{
    const TSortSettings& s = G.SortSettings();
    if (!s.Show() || G.FixedRows() == 0 || Row != s.Row())
        return false;
    // A negative position means the column is not among the sort indexes. It can still get a mark
    // as the single sorted column, so the next test rejects it only if it is neither.
    const int position = G.d->SortIndexOf(RealCol);
    if (RealCol != G.d->SortedRealCol() && position < 0)
        return false;
    if (G.d->ShownOf(RealCol).Value() < G.FixedCols() && !s.FixedCols())
        return false;
    Mark.IndexShow = s.IndexShow();
    Mark.IndexPosition = position;
    // The position is tested first, because a column outside the sort indexes has no direction to
    // look up.
    Mark.IndexOtherDirection = position >= 0 && !G.SortIndexes().SortDirections(position);
    Mark.IndexColor = s.IndexColor();
    Mark.Descending = s.Direction() == TSortDirection::sdDescending;
    Mark.UpGlyph = s.UpGlyph();
    Mark.DownGlyph = s.DownGlyph();
    Mark.IndexUpGlyph = s.IndexUpGlyph();
    Mark.IndexDownGlyph = s.IndexDownGlyph();
    Mark.ClientWidth = G.viewport()->width();
    return true;
}

int TGridPaintHost::ButtonFace() const
{
    // Tones come before the other faces, but need both a flat grid and a background tone that is
    // set. After them the order is flat, then themed, then classic.
    if (G.Flat() && G.Appearance().Tones.Background.BrushColor != clNone)
        return bkTones;
    return G.ControlLook().FlatButton() ? bkFlat : VxXPVS().ThemedDrawing() ? bkTheme : bkClassic;
}

int TGridPaintHost::DrawRowIndicator(TCanvas& Canvas, const TPaintCell& Cell)
{
    const TBitmap& bitmap = G.RowIndicator();
    // The indicator marks the current row in real column 0, and needs a fixed column to stand in.
    // A grid that keeps its fixed row while holding no other rows has no current row to mark.
    if (Cell.RealCol != TRealCol(0) || Cell.Row != G.Row() || G.FixedCols() == 0 || bitmap.Empty() ||
        (G.FixedRowAlways() && G.RowCount() == G.FixedRows()))
        return 0;
    const TRect& r = Cell.Rect;
    const int y = G.VAlignment() == TVAlignment::vtaCenter ? r.Top + (r.Height() - bitmap.Height()) / 2
                  : G.VAlignment() == TVAlignment::vtaBottom ? r.Bottom - bitmap.Height()
                                                             : r.Top;
    TBitmap copy;
    copy.Assign(bitmap);
    copy.SetTransparent(true);
    Canvas.Draw(r.Left + 2, y, copy);
    // Returns the width the bitmap takes so the caller can make room for it; 0 above means nothing
    // was drawn.
    return bitmap.Width();
}

void TGridPaintHost::DrawCellScrollBar(TCanvas& Canvas, TPaintCell& Cell)
{
    if (!G.d->CellScrollBarShown(Cell.RealCol, Cell.Row))
        return;
    // One scroll bar serves for painting all cells, so it has to be set up and sized for this cell
    // before it is rendered.
    QScrollBar* bar = G.d->PaintScrollBar();
    G.d->SetUpCellScrollBar(*bar, Cell.RealCol, Cell.Row);
    const TRect& r = Cell.Rect;
    bar->resize(kCellScrollBarWidth, r.Height());
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; parts the style leaves
    // unpainted then stay transparent.
    image.fill(Qt::transparent);
    bar->render(&image);
    TBitmap drawn;
    drawn.SetImage(image);
    Canvas.Draw(r.Right - kCellScrollBarWidth, r.Top, drawn);
    // The bar has been drawn at the old right edge, so the cell can shrink now. Shrinking it
    // earlier would place the bar one width too far left.
    Cell.Rect.Right -= kCellScrollBarWidth;
    Cell.ScrollOffset = G.d->CellScrollOffset(Cell.RealCol, Cell.Row);
}

void TGridPaintHost::DrawEditorButtons(TCanvas& Canvas, TPaintCell& Cell)
{
    const TControlLook& look = G.ControlLook();
    // Two conditions have to hold: the control look keeps the buttons visible outside editing, and
    // this cell really has such an editor.
    const bool combo = look.DropDownAlwaysVisible() && G.HasComboBox(Cell.RealCol.Value(), Cell.Row);
    const bool spin = look.SpinButtonsAlwaysVisible() && G.HasSpinEdit(Cell.RealCol.Value(), Cell.Row);
    if (!combo && !spin)
        return;
    bool canEdit = true;
    G.CanEditCell(Cell.RealCol.Value(), Cell.Row, canEdit);
    const int state = canEdit ? bsNormal : bsDisabled;
    const TColorTones& tones = G.Appearance().Tones;
    if (combo) {
        const TRect r = Rect(Cell.Rect.Left - 2, Cell.Rect.Top - 1, Cell.Rect.Right + 1, Cell.Rect.Bottom);
        DrawComboButton(Canvas, &G, r, ButtonFace(), state, tones);
        // The space is taken away after drawing, so with both buttons the spin buttons stand to
        // the left of the combo button. A cell 100 wide then keeps 68 for its text.
        Cell.Rect.Right -= 16;
    }
    if (spin) {
        DrawSpinButtons(Canvas, &G, Cell.Rect, ButtonFace(), state, tones);
        Cell.Rect.Right -= 16;
    }
}

void TGridPaintHost::DrawTreeLines(TCanvas& Canvas, TPaintCell& Cell)
{
    const TCellNode& node = G.CellNode();
    const int row = Cell.Row;
    if (Cell.RealCol != TRealCol(0) || !G.HasNodes() || row < G.FixedRows() || !node.ShowTree())
        return;
    const TGridNodes& nodes = G.Nodes();
    const int L = nodes.RowLevel(row), I = node.NodeIndent();
    TRect& r = Cell.Rect;
    // r refers to the cell's own rectangle, so this also moves the start of what is drawn later to
    // the right of the tree.
    r.Left = G.GetNodeIndent(row);
    // The same line position that DrawNodeGlyph uses, so the pieces join up from row to row: an
    // indent of 24 with steps of 12 gives 24 + 6 - 12 + 2 = 20.
    const int x = r.Left + I / 2 - I + 2, middle = (r.Top + r.Bottom) / 2;
    Canvas.Pen().SetColor(node.TreeColor());
    Canvas.Pen().SetWidth(1);
    auto line = [&](int x1, int y1, int x2, int y2) {
        Canvas.MoveTo(x1, y1);
        Canvas.LineTo(x2, y2);
    };
    if (L > 0)
        line(x, middle, node.ShowTreeFull() ? r.Right : r.Left + 4, middle);
    // 0 a node row, 1 the last row of a node's span, 2 a row further up in it.
    const int parent = nodes.GetParentRow(row);
    // NodeEnd is the row after the span, so a node ending at 9 has row 8 as its last. That row's
    // line stops halfway to form a corner, while rows further up run through; a row without a
    // parent gets no such line.
    const int spanType = nodes.IsNode(row) || parent < 0 ? 0 : row == nodes.NodeEnd(parent) - 1 ? 1 : 2;
    if (spanType == 1)
        line(x, r.Top, x, middle);
    else if (spanType == 2)
        line(x, r.Top, x, r.Bottom + 4);
    const bool lastRow = row == G.RowCount() - 1;
    // The last row counts as followed by level 0, which also avoids asking for the level of a row
    // that does not exist.
    const int nextLevel = lastRow ? 0 : nodes.RowLevel(row + 1);
    // Draws the lines of the enclosing levels, one step further left each time: level 2 with x at
    // 44 and steps of 12 gives 32 and 20. They continue while the next row is still inside a node.
    // Where the tree ends, a short line joins each to the one on its right, except for the
    // outermost.
    for (int i = 1; i <= L; ++i) {
        const int xi = x - I * i;
        line(xi, r.Top, xi, middle);
        if (!lastRow && nextLevel != 0)
            line(xi, middle, xi, r.Bottom + 4);
        else if (i < L)
            line(xi, middle, x + I - I * i, middle);
    }
}
