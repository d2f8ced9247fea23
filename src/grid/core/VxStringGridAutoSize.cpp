/*
 * Fits column widths and row heights to the cells' contents, stretches columns to the widget's
 * width and resizes the widget to its cells. Columns come in by their shown index: RealOf gives
 * the real column whose text, graphic and ranges are read, while the width is set on the shown
 * one. CellTextExtent supplies the text size for the measured fits, and rows without word wrap are
 * sized by a count of lines instead. Wrapped heights are taken at the columns' present widths, so
 * columns need sizing before rows. The content fits pass their results through ClampToLimits;
 * AutoFitColumns does not.
 */
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridRichCell.h"
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>
#include <cmath>

// Measured with the font the cell is painted with, so sizes fit what is drawn.
TFont TVxStringGridPrivate::CellMeasureFont(TRealCol ACol, int ARow, bool Zoom)
{
    TGridDrawState state;
    TBrush brush;
    TColor colorTo, mirror, mirrorTo;
    TFont font;
    TAlignment ha;
    TVAlignment va;
    bool ww = q->WordWrap();
    TCellGradientDirection gd;
    q->GetVisualProperties(ShownOf(ACol).Value(), ARow, state, false, false, true, brush, colorTo, mirror,
                           mirrorTo, font, ha, va, ww, gd);
    // The zoom is added to the font size, not multiplied: size 9 with a factor of 2 is measured at
    // 11.
    if (Zoom && Shared.FZoomFactor != 0)
        font.SetSize(font.Size() + Shared.FZoomFactor);
    return font;
}

// Size of a cell's formatted text by its kind; WrapWidth 0 means no wrapping, and an empty text
// takes no room at all.
TPoint TVxStringGridPrivate::CellTextExtent(TRealCol Real, int ARow, int WrapWidth)
{
    QString text = q->GetFormattedCell(Real.Value(), ARow);
    if (text.isEmpty())
        return {0, 0};
    // Asked with mini-HTML off, so rich text is found whatever EnableHTML says. It is measured
    // from the widget's font, not from CellMeasureFont.
    if (ClassifyCellText(text, false) == TCellTextKind::ctkRich)
        return RichTextSize(text, q->QWidget::font(), WrapWidth);
    // Mini-HTML is measured as it is drawn: its pictures and tags count.
    if (ClassifyCellText(text, Settings.EnableHTML) == TCellTextKind::ctkHtml) {
        TPoint size{0, 0};
        q->CalcCellTextSize(ShownOf(Real).Value(), Real.Value(), size, false, WrapWidth > 0, ARow);
        return size;
    }
    // A text with a tag character that was not classed as mini-HTML still loses its markup here,
    // before its characters are measured.
    if (Settings.EnableHTML && text.contains(u'<'))
        text = MiniHtmlToPlainText(text);
    const QFontMetrics fm(CellMeasureFont(Real, ARow, true).toQFont());
    // The two-character break stands first, so a CR LF pair counts as one break; otherwise it
    // would add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Empty parts are kept: a text ending in a break has one more line, and the height counts it.
    const QStringList lines = text.split(breaks);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    int height = int(lines.size()) * fm.height();
    if (WrapWidth > 0) {
        // The rectangle is made very tall so that only the width limits the layout. Just the
        // height is replaced; the width returned stays that of the widest unwrapped line.
        const QRect r = fm.boundingRect(QRect(0, 0, WrapWidth, 1 << 20), Qt::TextWordWrap, lines.join(u'\n'));
        height = r.height();
    }
    return {widest, height};
}

void TVxStringGrid::AutoSizeColumnWidth(int ACol, bool GrowOnly)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    const TRealCol real = RealOf(TShownCol(ACol));
    const int rc = real.Value();
    int first = 0;
    int last = RowCount() - 1;
    // With 10 rows, 1 fixed row and 1 fixed footer, arNormal measures rows 1 to 8 and arFixed row
    // 0 alone. Without fixed rows arFixed leaves last at -1, and no row is measured.
    switch (d->Shared.FColumnSize->Rows()) {
    case TAutoSizeRows::arAll:
        break;
    case TAutoSizeRows::arNormal:
        first = FixedRows();
        last = RowCount() - d->Shared.FFixedFooters - 1;
        break;
    case TAutoSizeRows::arFixed:
        last = FixedRows() - 1;
        break;
    }
    bool filterList = false;
    if (d->Settings.FilterDropDownAuto) {
        // Building the list is only a question here, whether this column has one, so the shared
        // list is put back afterwards.
        const QStringList keep = d->Shared.FFilterList;
        filterList = BuildColumnFilterList(rc);
        d->Shared.FFilterList = keep;
    }
    const bool sortShown =
        d->Order.FSortSettings->Show() && RowCount() > FixedRows() + 1 && ACol == d->Order.FSortSettings->Column();
    int widest = 0;
    for (int r = first; r <= last; ++r) {
        const TPoint b = BaseCell(rc, r);
        if (b.X != rc || CellSpan(rc, r).X > 0)
            continue;   // part of a range merged across columns
        const TPoint graphic = GetCellGraphicSize(rc, r);
        // The extras below are added per row before the maximum is taken, so a button widens the
        // column only where its own row needs it: 40 with a 16 wide combo button gives 56 and wins
        // over a plain 50.
        int c = graphic.X + d->CellTextExtent(real, r).X;
        if (d->Shared.FControlLook->DropDownAlwaysVisible() && HasComboBox(rc, r))
            c += 16;
        if (filterList && r == d->Settings.FilterDropDownRow)
            c += 12;
        // The second test finds a range that ends on the sort row: based at row 0 and spanning 1
        // more, it matches sort row 1.
        if (sortShown &&
            (r == d->Order.FSortSettings->Row() || b.Y + CellSpan(rc, r).Y == d->Order.FSortSettings->Row()))
            c += 10;
        // A fully stretched graphic replaces the sum, text and buttons included. Line widths and
        // offset are taken off because the total below adds such margins again; where TotalXOffset
        // equals FXYOffset.X, the column gets exactly graphic.X.
        if (TCellGraphic* g = GetCellGraphic(rc, r); g && g->CellHAlign() == TCellHAlign::haFull)
            c = graphic.X - 2 * GridLineWidth() - d->Shared.FXYOffset.X - 2;
        widest = std::max(widest, c);
    }
    int w = widest + TotalXOffset() + 2 * GridLineWidth() + 2;
    if (GrowOnly && ColWidths(ACol) >= w)
        return;
    // Gets the real column and the width before the limits; the grid's own width below takes the
    // shown column and the limited value.
    UpdateAutoColumnSize(rc, w);
    SetColWidths(ACol, ClampToLimits(w, d->Settings.MinColWidth, d->Settings.MaxColWidth));
}

void TVxStringGrid::AutoSizeCol(int ACol, int Padding)
{
    AutoSizeColumnWidth(ACol, d->Settings.SizeGrowOnly);
    // The index is tested again because the call above returns silently for a column outside the
    // grid.
    if (Padding != 0 && ACol >= 0 && ACol < ColCount())
        SetColWidths(ACol, ClampToLimits(ColWidths(ACol) + Padding, d->Settings.MinColWidth, d->Settings.MaxColWidth));
}

void TVxStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int first = DoFixedCols ? 0 : FixedCols();
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - d->Shared.FFixedRightCols - 1;
    for (int c = first; c <= last; ++c)
        AutoSizeCol(c, Padding);
}

void TVxStringGrid::AutoSizeRowHeight(int ARow, bool GrowOnly, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    int tallest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        const TRealCol real = RealOf(TShownCol(c));
        const int rc = real.Value();
        if (d->IsIgnored(real))
            continue;
        const TPoint b = BaseCell(rc, ARow);
        if (CellSpan(b.X, b.Y).Y > 0 && b.Y != ARow)
            continue;   // covered by a range merged across rows
        // The text wraps at the column's present width less the offsets.
        int th = d->CellTextExtent(real, ARow, WordWrap() ? ColWidths(c) - TotalXOffset() : 0).Y;
        int gh = CalcCellGraphicSize(rc, ARow, Padding).Y;
        int h = 0;
        if (TCellGraphic* g = GetCellGraphic(rc, ARow)) {
            // A fully stretched graphic follows the row rather than setting it: it adds nothing
            // beside a text, and asks for the default height when alone.
            if (g->CellVAlign() == TCellVAlign::vaFull)
                gh = th != 0 ? 0 : DefaultRowHeight();
            const TCellType kind = g->CellType();
            if ((kind == TCellType::ctDataCheckBox || kind == TCellType::ctVirtCheckBox) && gh > 0)
                th = 0;
            h = th + gh;
            // For these kinds the default height replaces the sum, so a long caption does not
            // raise the row.
            if (kind == TCellType::ctCheckBox || kind == TCellType::ctDataCheckBox ||
                kind == TCellType::ctVirtCheckBox || kind == TCellType::ctRadioButton)
                h = DefaultRowHeight();
        } else {
            h = th + gh;
        }
        // Only a range's base cell counts, with its whole height, in the row where it stands.
        if (b.X != rc || b.Y != ARow)
            h = 0;
        tallest = std::max(tallest, h);
    }
    int height = TotalYOffset() + tallest + 2 * GridLineWidth() + (d->Settings.XYOffsetTopLeftOnly ? 2 : 0);
    if (GrowOnly && RowHeights(ARow) >= height)
        return;
    SetRowHeights(ARow, ClampToLimits(height, d->Settings.MinRowHeight, d->Settings.MaxRowHeight));
}

void TVxStringGrid::AutoSizeRow(int ARow, int Padding)
{
    AutoSizeRowHeight(ARow, d->Settings.SizeGrowOnly, Padding);
    if (Padding != 0 && ARow >= 0 && ARow < RowCount())
        SetRowHeights(ARow,
                      ClampToLimits(RowHeights(ARow) + Padding, d->Settings.MinRowHeight, d->Settings.MaxRowHeight));
}

// Gives each line its font height plus an eighth, in whole numbers: a height of 16 with 3 lines
// and a padding of 4 makes 4 + 3 * 18 = 58.
void TVxStringGrid::SizeRowToLines(int ARow, int Lines, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    TFont font = Canvas()->Font();
    TBrush brush;
    // One cell, in the first column after the fixed ones, decides the font for the whole row.
    GetCellColor(RealOf(TShownCol(FixedCols())).Value(), ARow, TGridDrawState(), &brush, &font);
    const int t = QFontMetrics(font.toQFont()).height();
    SetRowHeights(ARow,
                  ClampToLimits(Padding + Lines * (t + t / 8), d->Settings.MinRowHeight, d->Settings.MaxRowHeight));
}

void TVxStringGrid::AutoSizeRows(bool DoFixedRows, int Padding)
{
    // Leaves before the start notice, so that no start is sent without its done.
    if (RowCount() == 0)
        return;
    ExportNotification(TGridExportState::esExportStart, -1);
    for (int r = DoFixedRows ? 0 : FixedRows(); r < RowCount(); ++r) {
        ExportNotification(TGridExportState::esExportNextRow, r);
        if (WordWrap()) {
            // Padding is withheld here because AutoSizeRow would also hand it to the graphic's
            // measurement; it is added once below.
            AutoSizeRow(r, 0);
            if (Padding != 0)
                SetRowHeights(
                    r, ClampToLimits(RowHeights(r) + Padding, d->Settings.MinRowHeight, d->Settings.MaxRowHeight));
        } else {
            SizeRowToLines(r, MaxLinesInRow(r), Padding);
        }
    }
    d->ApplyScrollBarAlways();
    ExportNotification(TGridExportState::esExportDone, -1);
}

// Sizes only grow within one call.
void TVxStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    BeginUpdate();
    for (int c = DoFixedCells ? 0 : FixedCols(); c < ColCount(); ++c) {
        const TRealCol real = RealOf(TShownCol(c));
        const int rc = real.Value();
        // Starting from 0 lets the first measured cell narrow a wide column, after which it only
        // widens. Rows are compared with their present height instead, so they never shrink here.
        int w = d->Settings.SizeGrowOnly ? ColWidths(c) : 0;
        for (int r = DoFixedCells ? 0 : FixedRows(); r < RowCount(); ++r) {
            const TPoint g = GetCellGraphicSize(rc, r);
            const TPoint t = d->CellTextExtent(real, r);
            int cw = t.X + g.X + PaddingX + d->Shared.FXYOffset.X;
            int ch = t.Y + g.Y + PaddingY + d->Shared.FXYOffset.Y;
            const TPoint span = CellSpan(rc, r);
            // A span bars a cell only in its own direction: one merged across columns can still
            // raise its row.
            if (span.X == 0 && cw > w) {
                cw = ClampToLimits(cw, d->Settings.MinColWidth, d->Settings.MaxColWidth);
                // Tested again after the limits: at a maximum of 100, a cell needing 150 in a
                // column already 100 wide sets nothing.
                if (cw > w) {
                    SetColWidths(c, cw);
                    w = cw;
                }
            }
            if (span.Y == 0 && ch > RowHeights(r)) {
                ch = ClampToLimits(ch, d->Settings.MinRowHeight, d->Settings.MaxRowHeight);
                if (ch > RowHeights(r))
                    SetRowHeights(r, ch);
            }
        }
    }
    EndUpdate();
}

// Scales the range's columns so that, with the fixed ones, they fill the client width. Columns that all have
// no width share it equally instead of being divided by nothing.
void TVxStringGrid::AutoFitColumns(bool DoFixedCells)
{
    // The bar's room is reserved when it is always shown, or when it is allowed and the rows do
    // not all fit.
    const bool vertBar = d->Settings.ScrollBarAlways == TScrollBarAlways::saVert ||
                         ((ScrollBars() == TScrollStyle::ssVertical || ScrollBars() == TScrollStyle::ssBoth) &&
                          VisibleRowCount() + FixedRows() < RowCount());
    const int S = vertBar ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int B = 2 * frameWidth();
    const int first = DoFixedCells ? 0 : FixedCols();
    const int last = DoFixedCells ? ColCount() - 1 : ColCount() - d->Shared.FFixedRightCols - 1;
    int W = width();
    // Columns outside the range keep their widths, so these come off the room to share.
    if (!DoFixedCells)
        for (int c = 0; c < ColCount(); ++c)
            if (c < first || c > last)
                W -= ColWidths(c);
    const int room = W - S - B;
    if (ColCount() < 2) {
        SetColWidths(0, width() - S - 5);
        return;
    }
    const int n = last - first + 1;
    if (n <= 0)
        return;
    int T = 0;
    for (int c = first; c <= last; ++c)
        T += ColWidths(c);
    // Columns that fit already are left untouched, so a repeated call does not shift them by
    // rounding.
    if (T == room)
        return;
    if (T > 0) {
        const bool lines = Options().testFlag(TGridOption::goVertLine);
        int L = lines ? GridLineWidth() * (ColCount() - FixedCols() - d->Shared.FFixedRightCols) : 0;
        if (lines && DoFixedCells && Options().testFlag(TGridOption::goFixedVertLine))
            L += FixedCols() + d->Shared.FFixedRightCols;
        // Three columns of 10 in a room of 100 without lines: the factor is 3.33, each rounds to
        // 33, N is 99, and each column becomes 10 * 99 / 30 = 33.
        const double f = double(room - L) / T;
        int N = 0;
        for (int c = first; c <= last; ++c)
            N += int(std::nearbyint(ColWidths(c) * f));
        for (int c = first; c <= last; ++c)
            SetColWidths(c, int(std::nearbyint(double(ColWidths(c)) * N / T)));
    } else {
        for (int c = first; c <= last; ++c)
            SetColWidths(c, 0);
    }
    // The widths are read back, so the remainder rests on what the columns really hold.
    int sum = 0;
    for (int c = first; c <= last; ++c)
        sum += ColWidths(c);
    int R = room - sum;
    // Only a remainder larger than the number of columns is spread evenly; a smaller or negative
    // one goes whole to the widest column below.
    if (n >= 2 && R > n) {
        for (int c = first; c <= last; ++c)
            SetColWidths(c, ColWidths(c) + R / n);
        R %= n;
    }
    int widest = first;
    for (int c = first; c <= last; ++c)
        if (ColWidths(c) > ColWidths(widest))
            widest = c;
    // The first of equally wide columns takes the rest, so 33, 33, 33 in a room of 100 ends as 34,
    // 33, 33.
    SetColWidths(widest, ColWidths(widest) + R);
}

void TVxStringGrid::SizeToCols()
{
    int w = 0;
    for (int c = 0; c < ColCount(); ++c)
        w += ColWidths(c);
    // What the widget has around its client area is kept: 310 wide with a client width of 300 and
    // columns totalling 450 becomes 460.
    resize(width() - ClientWidth() + w, height());
}

void TVxStringGrid::SizeToRows()
{
    int h = 0;
    for (int r = 0; r < RowCount(); ++r)
        h += RowHeights(r);
    resize(width(), height() - ClientHeight() + h);
}

void TVxStringGrid::SizeToCells()
{
    const TScrollStyle bars = ScrollBars();
    // The bars go first, so that their room is not counted as part of the surround kept by the two
    // calls below; the former setting returns at the end.
    SetScrollBars(TScrollStyle::ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}

int TVxStringGrid::MaxLinesInRow(int ARow)
{
    int lines = 1;
    // With Multilinecells off the loop never starts and the row counts as one line. The stored
    // text is counted, not the formatted one.
    for (int c = 0; c < ColCount() && d->Settings.Multilinecells; ++c)
        lines = std::max(lines, CountLines(Cells(RealOf(TShownCol(c)).Value(), ARow), true));
    return lines;
}
