/*
 * Answers the cell painter's questions about one string grid and carries out the drawing steps
 * that need the grid's own data. Plain properties are forwarded, while the other methods translate
 * between shown and real columns, since the painter counts shown columns but cell contents and
 * events use real ones. For graphics, GraphicInfo first measures and stores the graphic in the
 * TPaintCell, and DrawGraphic later draws from those stored values. Several drawing steps also
 * narrow the cell's rectangle, so what is drawn afterwards gets the space that is left.
 */
#pragma once
// The string grid as its cell painter sees it (VxStringGridPaint.cpp, GridPaintHostGraphics.cpp).
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/paint/CellPainter.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridGlyphs.h"

// The grid as the cell painter sees it; int columns are shown ones, the cells are read at their TRealCol.
class TGridPaintHost : public TCellPaintHost {
public:
    explicit TGridPaintHost(TVxStringGrid& Grid) : G(Grid) {}

    const TGridAppearance& Appearance() const override { return G.Appearance(); }
    const TControlLook& ControlLook() const override { return G.ControlLook(); }
    TGridOptions Options() const override { return G.Options(); }
    int FixedCols() const override { return G.FixedCols(); }
    int FixedRows() const override { return G.FixedRows(); }
    int GridLineWidth() const override { return G.GridLineWidth(); }
    TColor GridColor() const override { return G.Color(); }
    TColor GridFixedColor() const override { return G.FixedColor(); }
    bool ShowSelection() const override { return G.ShowSelection(); }
    bool HasFocus() const override { return G.hasFocus(); }
    bool GridEnabled() const override { return G.isEnabled(); }
    int ZoomFactor() const override { return G.ZoomFactor(); }
    TPoint XYOffset() const override { return G.XYOffset(); }
    bool XYOffsetTopLeftOnly() const override { return G.XYOffsetTopLeftOnly(); }
    bool MultilineCells() const override { return G.Multilinecells(); }
    bool EnhTextSize() const override { return G.EnhTextSize(); }
    bool EnableHTML() const override { return G.EnableHTML(); }
    bool HideFocusRect() const override { return G.HideFocusRect(); }
    bool NoImageAndText() const override { return G.NoImageAndText(); }
    bool NoDefaultDraw() const override { return G.NoDefaultDraw(); }
    bool HasCellDrawEvents() const override { return bool(G.OnDrawCell) || bool(G.OnCustomCellDraw); }
    const TShowModified& ShowModified() const override { return G.ShowModified(); }
    const TBackGround& BackGround() const override { return G.BackGround(); }
    TRect ClientRect() const override { return TRect::fromQRect(G.viewport()->rect()); }

    // The one step from a shown column to a real one; passing a shown number straight to a call
    // that reads cells would pick the wrong column as soon as the two numberings differ.
    TRealCol RealCol(int Col) const override { return G.d->RealOf(TShownCol(Col)); }
    bool DesignColumnNumbers() override;
    bool IsFixed(int Col, int Row) override { return G.IsFixed(Col, Row); }
    bool InFixedRightCols(TRealCol RealCol) const override
    {
        // Right-hand fixed columns are counted from the end of all real columns: with 10 columns
        // and 2 fixed at the right, real columns 8 and 9 qualify. The first test spares the
        // comparison when there are none.
        return G.FixedRightCols() > 0 && RealCol.Value() >= G.AllColCount() - G.FixedRightCols();
    }
    int FixedCellHotState(int Col, int Row, bool& ButtonPressed) override
    {
        return G.FixedCellHotState(Col, Row, ButtonPressed);
    }
    bool FixedDropDownAllowed(TRealCol RealCol) override { return G.CanShowFixedDropDown(RealCol.Value()); }
    bool ActiveCellHeader(int Col, int Row) override
    {
        if (!G.ActiveCellShow())
            return false;
        // The headers nearest the data are the ones marked. With one fixed column, one fixed row
        // and the active cell at column 3, row 5, these are cells (0, 5) and (3, 0).
        return (Row == G.Row() && G.FixedCols() > 0 && Col == G.FixedCols() - 1) ||
               (Col == G.Col() && G.FixedRows() > 0 && Row == G.FixedRows() - 1);
    }
    bool SortHeaderGradientCell(TRealCol RealCol, int Row) override;
    bool FilterButtonCell(TRealCol RealCol, int Row) override;
    const TBitmap* FilterGlyph(TRealCol RealCol) override;
    // The modified flag is looked up by real row, so the shown row is translated first.
    bool RowModified(int Row) override { return G.GetRowModified(G.d->RealOf(TShownRow(Row)).Value()); }
    bool CurrentCell(int Col, int Row) override
    {
        // The cell is compared through its base cell, so that the parts of a merged block count as
        // the block the cursor is on. A hidden selection means no current cell at all.
        return !G.SelectionHidden() && G.ShownBaseCell(Col, Row) == TPoint{G.Col(), G.Row()};
    }
    bool RowSelectedUnderRowSelect(int Row) override
    {
        const TGridRect sel = G.Selection();
        // Columns are ignored on purpose: under row selection the whole row counts, and both ends
        // of the range belong to it.
        return Row >= sel.Top && Row <= sel.Bottom;
    }
    bool HasCheckBox(TRealCol RealCol, int Row) override { return G.HasCheckBox(RealCol.Value(), Row); }
    bool BackgroundShowsThrough(TRealCol RealCol, int Row) override { return G.Colors(RealCol.Value(), Row) == clNone; }
    TPoint CellOffsets(int Col, int Row, bool FromNormal) override
    {
        // Offsets come from the axes' running sums, so a tiled background costs the same on any row.
        const int firstCol = FromNormal ? G.FixedCols() : 0, firstRow = FromNormal ? G.FixedRows() : 0;
        const int lw = G.GridLineWidth();
        // The running sums give the cell sizes and the second term adds one grid line per column
        // or row passed. With column sums 0, 20, 84 and a line width of 1, column 2 lies at 84 + 2
        // = 86 from column 0, or at 64 + 1 = 65 from column 1 when one fixed column is skipped.
        return {int(G.ColOffset(Col) - G.ColOffset(firstCol)) + (Col - firstCol) * lw,
                int(G.RowOffset(Row) - G.RowOffset(firstRow)) + (Row - firstRow) * lw};
    }
    bool SelectionBlock(int Col, int Row, TRect& Block) override
    {
        const TGridRect sel = G.Selection();
        // Outside the selection Block is left as it was, so callers may read it only after a true
        // result.
        if (!sel.Contains(Col, Row))
            return false;
        Block = Rect(sel.Left, sel.Top, sel.Right, sel.Bottom);
        // For a merged cell the block is the full merged cell instead of the selected range.
        if (G.IsMergedCell(RealCol(Col).Value(), Row))
            Block = G.ShownFullCell(Col, Row);
        return true;
    }
    bool SelectionRectangle() const override { return G.SelectionRectangle(); }
    TColor SelectionRectangleColor() const override { return G.SelectionRectangleColor(); }
    bool SelectionResizer() const override { return G.SelectionResizer(); }

    void VisualProperties(int Col, int Row, TGridDrawState& State, bool Select, TCellLook& Look) override
    {
        TBrush brush;
        // Word wrap starts from the grid's setting because GetVisualProperties receives it as an
        // argument and may replace it for this cell.
        Look.WW = G.WordWrap();
        G.GetVisualProperties(Col, Row, State, false, Select, true, brush, Look.ColorTo, Look.MirrorColor,
                              Look.MirrorColorTo, Look.Font, Look.HA, Look.VA, Look.WW, Look.GD);
        Look.Brush = brush;
    }
    void GraphicInfo(TRealCol RealCol, int Row, TPaintCell& Cell) override;
    QString FormattedText(TRealCol RealCol, int Row) override { return G.GetFormattedCell(RealCol.Value(), Row); }
    bool PasswordCell(TRealCol RealCol, int Row, QChar& PasswordChar) override
    {
        // The character is filled in whatever the answer, and the return value alone tells whether
        // the text is to be hidden.
        PasswordChar = G.PasswordChar();
        return G.HidesCellText(RealCol.Value(), Row);
    }
    // A zero length means no part of the text is marked as wrong.
    void ErrorMarker(TRealCol, int, int& Pos, int& Length) override { Pos = Length = 0; }
    bool SortedHeaderCell(TRealCol RealCol, int Row, TSortMark& Mark) override;
    TMiniHtmlParams HtmlParams(TRealCol RealCol, int Row, const TRect& Rect) override;
    void CellBorders(TRealCol RealCol, int Row, TPen& Pen, TCellBorders& Borders, TCellBorderPens& Pens) override
    {
        G.GetCellBorder(RealCol.Value(), Row, &Pen, Borders);
        // All four sides start as copies of the cell's pen, so a handler that changes one side
        // leaves the other three as GetCellBorder set them.
        Pens = {Pen, Pen, Pen, Pen};
        if (G.OnGetCellBorderProp)
            G.OnGetCellBorderProp(&G, Row, RealCol.Value(), &Pens.Left, &Pens.Top, &Pens.Right, &Pens.Bottom);
    }
    void DrawGraphic(TCanvas& Canvas, TPaintCell& Cell, bool BeforeText) override;
    void CustomBackground(TCanvas& Canvas, const TPaintCell& Cell) override
    {
        if (G.OnCustomCellBkgDraw)
            G.OnCustomCellBkgDraw(&G, &Canvas, Cell.RealCol.Value(), Cell.Row, Cell.State, Cell.Rect, false);
    }
    void DrawCellEvents(TCanvas& Canvas, const TPaintCell& Cell) override
    {
        if (G.OnDrawCell) {
            TRect r = Cell.Rect;
            // This event gets the cell without its border and grid lines: a cell of (0, 0, 64, 20)
            // with a line width of 1 arrives as (1, 1, 63, 19). OnCustomCellDraw below gets the
            // full rectangle.
            r.Top += 1;
            r.Left += 1;
            r.Right -= G.GridLineWidth();
            r.Bottom -= G.GridLineWidth();
            G.OnDrawCell(&G, Cell.RealCol.Value(), Cell.Row, r, Cell.State);
        }
        if (G.OnCustomCellDraw)
            G.OnCustomCellDraw(&G, &Canvas, Cell.RealCol.Value(), Cell.Row, Cell.State, Cell.Rect, false);
    }

    bool URLShow() const override { return G.URLShow(); }
    TColor URLColor() const override { return G.URLColor(); }
    int DrawRowIndicator(TCanvas& Canvas, const TPaintCell& Cell) override;
    void DrawCellScrollBar(TCanvas& Canvas, TPaintCell& Cell) override;
    void DrawRichCell(TCanvas& Canvas, const TPaintCell& Cell) override
    {
        G.DrawRichCell(Cell.RealCol, Cell.Row, Cell.Rect, Canvas);
    }
    void DrawEditorButtons(TCanvas& Canvas, TPaintCell& Cell) override;
    void DrawTreeLines(TCanvas& Canvas, TPaintCell& Cell) override;

private:
    int ButtonFace() const;
    void DrawButtonKind(TCanvas& Canvas, const TPaintCell& Cell, TCellGraphic& g, TRect box, bool Enabled);
    void DrawNodeGlyph(TCanvas& Canvas, const TPaintCell& Cell, TRect r);
    void DrawProgressKind(TCanvas& Canvas, const TCellGraphic& g, TRect r, double Value);
    TGlyphContext GlyphContext() const;

    TVxStringGrid& G;
    // TPaintCell::Graphic may point at this member, which GraphicInfo refills for the next node
    // row. A painted cell must therefore be finished before the next one is measured, and must not
    // outlive the host.
    TCellGraphic FNode;   // the node glyph of column 0, which the grid keeps apart from the cell graphics
};

