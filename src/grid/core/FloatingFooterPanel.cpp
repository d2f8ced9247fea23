/*
 * Paints the floating footer as a child control of the grid and turns mouse input on it into the
 * grid's own click and hint events. Paint picks a routine by footer style; the row and preview
 * routines return the width of the columns they covered, and Paint then fills what is left and
 * draws the border. Painting, measuring and hit testing walk the columns in the same order, fixed
 * ones first and then those from LeftCol, so a change to one walk belongs in the others too.
 */
#include "grid/core/FloatingFooterPanel.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/MiniHtmlRender.h"
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

TFooterPanel::TFooterPanel(TVxStringGrid& AGrid) : TCustomControl(&AGrid), FGrid(AGrid)
{
    // Without tracking, Qt sends move events only while a button is held, and MouseMove could not
    // take down a hint when the mouse leaves its column.
    setMouseTracking(true);
    // The viewport's events pass through eventFilter first, which is how the panel follows the
    // cell area.
    FGrid.viewport()->installEventFilter(this);
}

void TFooterPanel::Place()
{
    const QRect v = FGrid.viewport()->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a viewport at top 0
    // with height 200 has bottom 199, and the panel starts at 200. The panel keeps its own height.
    setGeometry(v.left(), v.bottom() + 1, v.width(), height());
}

bool TFooterPanel::eventFilter(QObject* Watched, QEvent* e)
{
    if (e->type() == QEvent::Resize || e->type() == QEvent::Move)
        Place();
    return TCustomControl::eventFilter(Watched, e);
}

int TFooterPanel::ColumnsWidth() const
{
    int w = 0;
    for (int c = 0; c < FGrid.FixedCols(); ++c)
        w += FGrid.ColWidths(c);
    // Starting at the larger of the two keeps a fixed column from counting twice. With FixedCols 1
    // and LeftCol 4, columns 1 to 3 are scrolled out and add nothing.
    for (int c = std::max(FGrid.LeftCol(), FGrid.FixedCols()); c < FGrid.ColCount(); ++c)
        w += FGrid.ColWidths(c);
    return w;
}

// After each addition x is the right edge of column c, itself outside the column: with columns 50
// and 80 wide, X 49 hits the first and X 50 the second. From X 0 up, a column of width 0 is never
// hit.
int TFooterPanel::ColumnAt(int X) const
{
    int x = 0;
    for (int c = 0; c < FGrid.FixedCols(); ++c) {
        x += FGrid.ColWidths(c);
        if (X < x)
            return c;
    }
    for (int c = std::max(FGrid.LeftCol(), FGrid.FixedCols()); c < FGrid.ColCount(); ++c) {
        x += FGrid.ColWidths(c);
        if (X < x)
            return c;
    }
    return -1;
}

TRect TFooterPanel::Mirrored(TRect R) const
{
    if (FGrid.UseRightToLeftAlignment()) {
        // Taken from R.Right before that is overwritten. In a panel 300 wide, 0..50 becomes
        // 250..300.
        const int left = width() - R.Right;
        R.Right = width() - R.Left;
        R.Left = left;
    }
    return R;
}

int TFooterPanel::PaintLastRow(TCanvas& C)
{
    const TFloatingFooter& ff = FGrid.FloatingFooter();
    const int w = ColumnsWidth();
    C.Brush().SetStyle(TBrushStyle::bsSolid);
    C.Brush().SetColor(ff.Color());
    C.FillRect(Mirrored(TRect{0, 0, w, height()}));
    const int last = FGrid.RowCount() - 1;
    const bool horz = FGrid.Options().testFlag(TGridOption::goFixedHorzLine);
    const bool vert = FGrid.Options().testFlag(TGridOption::goFixedVertLine);
    const auto cell = [&](int c, int x, bool fixed) {
        const int cw = FGrid.ColWidths(c);
        if (horz) {
            C.Pen().SetColor(FGrid.GridLineColor());
            const TRect line = Mirrored(TRect{x, 0, x + cw, 1});
            C.MoveTo(line.Left, 0);
            C.LineTo(line.Right, 0);
        }
        if (vert && !fixed) {
            C.Pen().SetColor(0x808080);
            const TRect edge = Mirrored(TRect{x + cw - 1, 0, x + cw, height()});
            C.MoveTo(edge.Left, 0);
            C.LineTo(edge.Left, height());
        }
        const TRect r = Mirrored(TRect{x, horz ? 1 : 0, x + cw, height()});
        // Widths and drawing go by the display index c; the base-cell test and the cell colour go
        // by the real column index.
        const int real = FGrid.RealOf(TShownCol(c)).Value();
        if (!FGrid.IsBaseCell(real, last))
            return;
        if (!fixed) {
            const TColor own = FGrid.Colors(real, last);
            if (own != clNone) {
                C.Brush().SetColor(own);
                C.FillRect(r);
            }
            if (FGrid.OnFooterPaint) {
                // The handler replaces the cell's content but finds the background and lines
                // already painted. Fixed columns never reach it.
                FGrid.OnFooterPaint(this, c, &C, r);
                return;
            }
        }
        FGrid.DrawCellContent(&C, c, last, r, TGridDrawStateItem::gdFixed);
    };
    int x = 0;
    for (int c = 0; c < FGrid.FixedCols(); ++c) {
        cell(c, x, true);
        x += FGrid.ColWidths(c);
    }
    for (int c = std::max(FGrid.LeftCol(), FGrid.FixedCols()); c < FGrid.ColCount(); ++c) {
        cell(c, x, false);
        x += FGrid.ColWidths(c);
    }
    return w;
}

int TFooterPanel::PaintPreview(TCanvas& C, bool Template)
{
    const TFloatingFooter& ff = FGrid.FloatingFooter();
    const int w = ColumnsWidth();
    const TRect area = Mirrored(TRect{0, 0, w, height()});
    C.Brush().SetStyle(TBrushStyle::bsSolid);
    C.Brush().SetColor(ff.Color());
    C.FillRect(area);
    // Raised: white top and left, grey bottom and right.
    C.Pen().SetColor(clWhite);
    C.MoveTo(area.Left, area.Bottom - 1);
    C.LineTo(area.Left, area.Top);
    C.LineTo(area.Right - 1, area.Top);
    C.Pen().SetColor(0x808080);
    C.LineTo(area.Right - 1, area.Bottom - 1);
    C.LineTo(area.Left, area.Bottom - 1);
    if (Template) {
        TMiniHtmlParams p = FGrid.MiniHtmlParams(TRect{area.Left, area.Top + 2, area.Right, area.Bottom + 2});
        p.HoverColor = 0x808080;
        TMiniHtmlResult res;
        C.Brush().SetStyle(TBrushStyle::bsClear);
        RenderMiniHtml(C, FGrid.ExpandFooterTemplate(ff.CustomTemplate()), p, res);
    } else if (FGrid.OnFooterPaint) {
        FGrid.OnFooterPaint(this, ff.Column(), &C, area);
    } else if (FGrid.Row() >= 0) {
        // With neither a handler nor a current row, the panel stays an empty raised box.
        FGrid.DrawCellContent(&C, ff.Column(), FGrid.Row(), area, {});
    }
    return w;
}

void TFooterPanel::Paint()
{
    TCanvas& C = Canvas();
    const TFloatingFooter& ff = FGrid.FloatingFooter();
    // The full width stands for fsCustomPaint, so its border spans the whole panel.
    int w = width();
    switch (ff.FooterStyle()) {
    case TFooterStyle::fsFixedLastRow: w = PaintLastRow(C); break;
    case TFooterStyle::fsColumnPreview: w = PaintPreview(C, false); break;
    case TFooterStyle::fsCustomPreview: w = PaintPreview(C, true); break;
    case TFooterStyle::fsCustomPaint:
        if (FGrid.OnFooterPaint)
            FGrid.OnFooterPaint(this, ff.Column(), &C, ClientRect());
        break;
    }
    // Columns 300 wide in a panel of 400 leave 300..400 to fill with the grid's colour. Custom
    // paint owns the whole panel and is left alone.
    if (w < width() && ff.FooterStyle() != TFooterStyle::fsCustomPaint) {
        C.Brush().SetStyle(TBrushStyle::bsSolid);
        C.Brush().SetColor(FGrid.Color());
        C.FillRect(Mirrored(TRect{w, 0, width(), height()}));
    }
    if (ff.BorderColor() != clNone) {
        C.Pen().SetColor(ff.BorderColor());
        C.MoveTo(0, 0);
        C.LineTo(w, 0);
    }
}

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // OnClick comes for a release anywhere on the panel and with any button; OnClickCell below
    // needs a column under the mouse.
    if (FGrid.OnClick)
        FGrid.OnClick(&FGrid);
    // The footer row is the grid's last row; the column is found as for the hint.
    if (const int c = ColumnAt(X); c >= 0 && FGrid.OnClickCell)
        FGrid.OnClickCell(&FGrid, FGrid.RowCount() - 1, c);
}

void TFooterPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const int c = ColumnAt(X);
    // A hint stays up while the mouse keeps to its column; -1 means there is none to take down.
    if (FLastHintX != -1 && c != FLastHintX) {
        QToolTip::hideText();
        FLastHintX = c;
    }
}

bool TFooterPanel::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return TCustomControl::event(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const int c = ColumnAt(help->pos().x());
    QString hint;
    // The handler is asked even when ShowHint is off; its text is then dropped.
    if (FGrid.OnGridHint && c >= 0)
        FGrid.OnGridHint(&FGrid, FGrid.RowCount() - 1, c, hint);
    const bool show = FGrid.FloatingFooter().ShowHint();
    FLastHintX = show ? c : -1;
    if (show && !hint.isEmpty())
        QToolTip::showText(help->globalPos(), hint, this);
    else
        QToolTip::hideText();
    // Marks the event as handled, so Qt shows no tool tip of its own for the panel.
    return true;
}
