/*
 * Paints single grid cells onto small in-memory surfaces and judges the result by reading pixels
 * back. A test sets plain fields on a host object, then hands it to PaintCellContent or
 * PaintCellText, and the painter calls back into the host's overrides for look, text, graphic and
 * borders. PaintCellContent takes a column, a row and a rectangle, while PaintCellText needs a
 * TPaintCell that the test has filled in itself. Drawing that ends in a callback is also tallied
 * in host counters, so a test can check that a stage ran as well as what it left on the surface.
 */
#include "FakeLookHost.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/paint/CellPainter.h"
#include "grid/paint/CellTextPaint.h"
#include "support/PaintSurface.h"
#include <QHash>
#include <gtest/gtest.h>

namespace {
using DS = TGridDrawStateItem;

// A 4 x 4 grid with one fixed row and column, answering the painter from plain fields.
struct FakePaintHost : TCellPaintHost {
    FakeLookHost look;
    // The input for DecideCellLook. Its Appearance member is overwritten from look on every
    // VisualProperties call, so appearance changes belong in A(), not here.
    TCellLookSettings settings;
    TGridOptions options{TGridOption::goFixedHorzLine, TGridOption::goFixedVertLine, TGridOption::goHorzLine,
                         TGridOption::goVertLine};
    TShowModified showModified;
    // Keyed by real column and row. A cell without an entry reads as an empty string, which is how
    // a test gets a cell without text.
    QHash<QPair<int, int>, QString> texts;
    int hotCol = -1, hotState = 0;
    int modifiedRow = -1;
    // No painted cell has the position -1, -1, so no cell is current, and none gets a focus frame,
    // until a test sets this.
    TPoint current{-1, -1};
    bool focused = true, noDefaultDraw = false, noImageAndText = false, drawEvents = false;
    bool graphic = false, password = false;
    int sortCol = -1;
    int drawEventCalls = 0, graphicCalls = 0;
    TCellBorders borders;
    TColor borderColor = clBlack;

    FakePaintHost()
    {
        settings.Color = clWhite;
        settings.FixedColor = clSilver;
        settings.Font.SetColor(clBlack);
        settings.FixedFont.SetColor(clBlack);
        settings.FixedRows = 1;
    }
    TGridAppearance& A() { return look.appearance; }
    const TGridAppearance& Appearance() const override { return look.appearance; }
    const TControlLook& ControlLook() const override { return look.controlLook; }
    TGridOptions Options() const override { return options; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    int GridLineWidth() const override { return 1; }
    TColor GridColor() const override { return settings.Color; }
    TColor GridFixedColor() const override { return settings.FixedColor; }
    bool ShowSelection() const override { return true; }
    bool HasFocus() const override { return focused; }
    bool GridEnabled() const override { return true; }
    int ZoomFactor() const override { return 0; }
    // Text starts 2 pixels in from the cell's left and top. The expected images below repeat this
    // number, as in TextOut(2, 2) and Rect(2, 2, 88, 60), so they must change along with it.
    TPoint XYOffset() const override { return {2, 2}; }
    bool XYOffsetTopLeftOnly() const override { return false; }
    bool MultilineCells() const override { return false; }
    bool EnhTextSize() const override { return false; }
    bool EnableHTML() const override { return true; }
    bool HideFocusRect() const override { return false; }
    bool NoImageAndText() const override { return noImageAndText; }
    bool NoDefaultDraw() const override { return noDefaultDraw; }
    bool HasCellDrawEvents() const override { return drawEvents; }
    const TShowModified& ShowModified() const override { return showModified; }
    // Built with a null owner, so setting its properties in a test has no look host to invalidate.
    TBackGround background{nullptr};
    const TBackGround& BackGround() const override { return background; }
    // The height of 200 is what the background gradient test counts on: a band at y = 100 is half
    // way down.
    TRect ClientRect() const override { return Rect(0, 0, 400, 200); }
    bool BackgroundShowsThrough(TRealCol, int) override { return true; }
    TPoint CellOffsets(int Col, int Row, bool) override { return {Col * 50, Row * 20}; }
    TRect selectionBlock{-1, -1, -1, -1};
    bool SelectionBlock(int Col, int Row, TRect& Block) override
    {
        // Block is filled in even when the cell lies outside it. The comparisons include Right and
        // Bottom, unlike a pixel rectangle, so Rect(1, 1, 3, 3) means three columns by three rows.
        Block = selectionBlock;
        return Col >= Block.Left && Col <= Block.Right && Row >= Block.Top && Row <= Block.Bottom;
    }
    bool selectionRectangle = false;
    bool SelectionRectangle() const override { return selectionRectangle; }
    TColor SelectionRectangleColor() const override { return clRed; }
    bool SelectionResizer() const override { return true; }
    TRealCol RealCol(int Col) const override { return TRealCol(Col); }
    bool IsFixed(int Col, int Row) override { return Col < 1 || Row < 1; }
    bool InFixedRightCols(TRealCol) const override { return false; }
    int FixedCellHotState(int Col, int, bool& ButtonPressed) override
    {
        // The row is ignored, so a hot column is hot in any row the painter asks about, and the
        // button never counts as pressed.
        ButtonPressed = false;
        return Col == hotCol ? hotState : 0;
    }
    bool FixedDropDownAllowed(TRealCol) override { return true; }
    bool ActiveCellHeader(int, int) override { return false; }
    bool SortHeaderGradientCell(TRealCol, int) override { return false; }
    bool FilterButtonCell(TRealCol, int) override { return false; }
    const TBitmap* FilterGlyph(TRealCol) override { return nullptr; }
    bool RowModified(int Row) override { return Row == modifiedRow; }
    bool CurrentCell(int Col, int Row) override { return current == TPoint{Col, Row}; }
    bool RowSelectedUnderRowSelect(int) override { return false; }
    bool HasCheckBox(TRealCol, int) override { return false; }
    void VisualProperties(int Col, int Row, TGridDrawState& State, bool Select, TCellLook& Out) override
    {
        // Copied at the time of the call, because tests change the appearance through A() after
        // the constructor has filled in settings.
        settings.Appearance = look.appearance;
        TCellLookFacts facts;
        facts.Row = Row;
        // This must agree with IsFixed: a cell in column 0 or row 0 is fixed and takes the fixed
        // look, any other one the normal look.
        facts.Normal = Col >= 1 && Row >= 1;
        facts.FixedLook = !facts.Normal;
        DecideCellLook(settings, facts, {}, State, false, Select, Out);
    }
    void GraphicInfo(TRealCol, int, TPaintCell& Cell) override
    {
        Cell.HasGraphic = graphic;
        if (graphic) {
            // The size reported here matches the 10 x 10 square that DrawGraphic fills, so the
            // room kept beside the text fits what is drawn.
            Cell.GraphicWidth = Cell.GraphicHeight = 10;
            Cell.Room = TGraphicRoom::BeforeText;
        }
    }
    QString FormattedText(TRealCol Col, int Row) override { return texts.value({Col.Value(), Row}); }
    bool PasswordCell(TRealCol, int, QChar& c) override
    {
        // The character is set whether or not the cell is a password cell; the return value alone
        // says if it applies.
        c = '*';
        return password;
    }
    void ErrorMarker(TRealCol, int, int& Pos, int& Length) override { Pos = Length = 0; }
    // The sort mark argument is left untouched, so the painter keeps whatever mark it passed in.
    // With sortCol at -1 no real header matches.
    bool SortedHeaderCell(TRealCol Col, int Row, TSortMark&) override { return Row == 0 && Col.Value() == sortCol; }
    TMiniHtmlParams HtmlParams(TRealCol, int, const TRect& Rect) override
    {
        TMiniHtmlParams params;
        params.Rect = Rect;
        return params;
    }
    void CellBorders(TRealCol, int, TPen& Pen, TCellBorders& Borders, TCellBorderPens& Pens) override
    {
        Borders = borders;
        Pen.SetColor(borderColor);
        // The four sides share one pen, so a test picks the sides through borders and a single
        // colour through borderColor.
        Pens = {Pen, Pen, Pen, Pen};
    }
    void DrawGraphic(TCanvas& c, TPaintCell& Cell, bool BeforeText) override
    {
        // Calls with BeforeText set are ignored, so a graphicCalls of 1 means exactly one call
        // with the flag off. That call leaves 10 x 10 = 100 lime pixels, the number the tests look
        // for.
        if (BeforeText)
            return;
        ++graphicCalls;
        FillRectColor(c, Rect(Cell.Rect.Left + 1, Cell.Rect.Top + 1, Cell.Rect.Left + 11, Cell.Rect.Top + 11), clLime);
    }
    void CustomBackground(TCanvas&, const TPaintCell&) override {}
    void DrawCellEvents(TCanvas&, const TPaintCell&) override { ++drawEventCalls; }
};

// Right and Bottom are excluded: Rect(26, 0, 30, 20) covers 4 x 20 = 80 pixels. The rectangle has
// to lie within the surface, as coordinates are not clipped here.
int CountIn(PaintSurface& s, const TRect& r, TColor c)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += s.Pixel(x, y) == c;
    return n;
}
} // namespace

TEST(PaintCellContent, FixedHeaderOfTheXPLookIsAGradientAndStandardLeavesTheFill)
{
    FakePaintHost host;
    host.A().Look = TGridLook::glXP;
    host.A().Zarn.From = RGB(255, 255, 255);
    host.A().Zarn.To = RGB(0, 0, 255);
    // Starting from black makes any pixel the gradient fails to reach stand out from its white and
    // blue ends.
    PaintSurface s(60, 20, Qt::black);
    PaintCellContent(s.canvas, host, 1, 0, Rect(0, 0, 60, 20), {});
    EXPECT_EQ(s.Pixel(30, 0), RGB(255, 255, 255));
    // Near the far end of the gradient at the bottom.
    EXPECT_LT(GetRValue(s.Pixel(30, 18)), 20);
    // Both end colours have a blue of 255, so blue stays constant down the cell while red falls
    // from 255. That is why red is used to tell the position in the gradient.
    EXPECT_EQ(GetBValue(s.Pixel(30, 18)), 255);

    FakePaintHost standard;
    standard.A().Look = TGridLook::glStandard;
    // The header has no text, so all 1200 pixels staying black shows that the painter added
    // nothing of its own.
    PaintSurface t(60, 20, Qt::black);
    PaintCellContent(t.canvas, standard, 1, 0, Rect(0, 0, 60, 20), {});
    EXPECT_EQ(t.Count(clBlack), 60 * 20);   // the base painter's fill is all a standard header gets
}

TEST(PaintCellContent, HotHeaderGetsTheHoverGradientAndFrame)
{
    FakePaintHost host;
    host.A().Look = TGridLook::glXP;
    // With equal end colours the gradient is plain yellow, so the pixel checked in the middle does
    // not depend on how the steps are rounded.
    host.A().Zarn.HoverFrom = host.A().Zarn.HoverTo = clYellow;
    host.A().Zarn.HoverMirrorFrom = host.A().Zarn.HoverMirrorTo = clNone;
    host.A().Zarn.HoverBorder = clRed;
    host.hotCol = 1;
    host.hotState = 1;
    // Without options no grid lines are asked for, which could otherwise cover the frame being
    // checked.
    host.options = {};
    // One row taller than the cell, because the bottom of the hover frame is expected at y = 20,
    // just past the cell's last row, 19.
    PaintSurface s(40, 21);
    PaintCellContent(s.canvas, host, 1, 0, Rect(0, 0, 40, 20), {});
    EXPECT_EQ(s.Pixel(0, 10), clRed);
    EXPECT_EQ(s.Pixel(20, 20), clRed);     // the bottom moved down by one
    EXPECT_EQ(s.Pixel(20, 10), clYellow);
}

TEST(PaintCellContent, DefaultDrawingOffLeavesTextButKeepsGraphicBordersAndFocus)
{
    FakePaintHost host;
    host.texts[{1, 1}] = "Text";
    host.drawEvents = true;
    host.noDefaultDraw = true;
    host.graphic = true;
    host.borders = {TCellBorder::cbTop};
    host.borderColor = clBlue;
    host.current = {1, 1};
    PaintSurface s(60, 20);
    PaintCellContent(s.canvas, host, 1, 1, Rect(1, 1, 59, 19), {});
    // The area begins at x = 14, to the right of the graphic, and stays clear of the focus frame,
    // whose black pixels would be counted as text.
    EXPECT_EQ(CountIn(s, Rect(14, 3, 56, 16), clBlack), 0);   // no text inside the focus frame
    EXPECT_EQ(host.graphicCalls, 1);
    EXPECT_EQ(host.drawEventCalls, 1);
    // The cell begins at y = 1, so this border sits one grid line width above it, at y = 0.
    EXPECT_EQ(s.Pixel(30, 0), clBlue);                      // the top border
    EXPECT_EQ(s.Count(clLime), 100);
    EXPECT_GT(s.Count(ColorToRGB(clWhite) ^ 0xFFFFFF), 20); // the focus frame inverts white to black

    // The counterpart with default drawing on: the same text in the same rectangle leaves black
    // pixels, so the zero above comes from noDefaultDraw and not from text that would not have
    // shown anyway.
    FakePaintHost drawn;
    drawn.texts[{1, 1}] = "Text";
    PaintSurface t(60, 20);
    PaintCellContent(t.canvas, drawn, 1, 1, Rect(1, 1, 59, 19), {});
    EXPECT_GT(CountIn(t, Rect(3, 3, 58, 17), clBlack), 10);
}

TEST(PaintCellContent, NoImageAndTextShowsOnlyTheGraphic)
{
    FakePaintHost host;
    host.texts[{1, 1}] = "Text";
    host.graphic = true;
    host.noImageAndText = true;
    PaintSurface s(60, 20);
    PaintCellContent(s.canvas, host, 1, 1, Rect(1, 1, 59, 19), {});
    // The whole surface can be counted here, since no cell is current and no borders are set,
    // which leaves text as the source of black.
    EXPECT_EQ(s.Count(clBlack), 0);
    EXPECT_EQ(s.Count(clLime), 100);
}

TEST(PaintCellContent, ModifiedRowsGetABarInTheFirstColumn)
{
    FakePaintHost host;
    host.A().Look = TGridLook::glStandard;
    host.showModified.SetEnabled(true);
    host.showModified.SetColor(clFuchsia);
    host.modifiedRow = 2;
    PaintSurface s(30, 20);
    PaintCellContent(s.canvas, host, 0, 2, Rect(0, 0, 30, 20), {});
    // The bar is 4 pixels wide at the right edge of the cell, x = 26 to 29 over 20 rows, which
    // makes 80.
    EXPECT_EQ(CountIn(s, Rect(26, 0, 30, 20), clFuchsia), 80);
    EXPECT_EQ(s.Pixel(25, 10), clWhite);
    PaintSurface t(30, 20);
    PaintCellContent(t.canvas, host, 0, 1, Rect(0, 0, 30, 20), {});
    EXPECT_EQ(t.Count(clFuchsia), 0);
}

TEST(PaintCellText, PasswordCellsShowOneCharacterPerLetterAndSortedCentredTextMovesRight)
{
    FakePaintHost host;
    host.texts[{1, 1}] = "abc";
    host.password = true;
    PaintSurface s(80, 20), expected(80, 20);
    PaintCellContent(s.canvas, host, 1, 1, Rect(0, 0, 80, 20), {});
    // A clear brush keeps TextOut from filling a box behind the characters.
    expected.canvas.Brush().SetStyle(TBrushStyle::bsClear);
    expected.canvas.TextOut(2, 2, "***");
    // The comma operator evaluates the pixel read first, drops its value and passes on
    // expected.image for the comparison.
    EXPECT_EQ(s.image, (expected.Pixel(0, 0), expected.image));

    // Scans column by column from the left and returns the first x holding a pure black pixel, or
    // -1 for a blank surface. Two blank surfaces would give a difference of 0 and still fail the
    // check for 5.
    auto inkLeft = [](PaintSurface& p) {
        for (int x = 0; x < p.image.width(); ++x)
            for (int y = 0; y < p.image.height(); ++y)
                if (p.Pixel(x, y) == clBlack)
                    return x;
        return -1;
    };
    FakePaintHost centred;
    centred.A().Look = TGridLook::glStandard;
    centred.texts[{1, 0}] = "Name";
    centred.options = {};
    TCellLookHooks unused;
    PaintSurface plain(100, 20, Qt::white), sorted(100, 20, Qt::white);
    // The cell is filled in by hand because PaintCellText is called directly. The host is captured
    // by reference, so setting sortCol between the two calls is the one thing that differs.
    auto paintCentred = [&](PaintSurface& p) {
        TPaintCell cell;
        cell.Col = 1;
        cell.RealCol = TRealCol(1);
        cell.Row = 0;
        cell.Rect = Rect(0, 0, 100, 20);
        cell.Look.HA = TAlignment::taCenter;
        cell.Look.Font.SetColor(clBlack);
        PaintCellText(p.canvas, centred, cell);
    };
    paintCentred(plain);
    centred.sortCol = 1;
    paintCentred(sorted);
    EXPECT_EQ(inkLeft(sorted) - inkLeft(plain), 5);   // half of the 10 pixels, as the text is centred
}

// A pasted cell of 50 MB kept the next paint busy for minutes: only what the cell can show is measured and
// drawn, and the cell looks as it did with the whole text drawn (the overflowing runs are of a letter whose
// advance is a whole pixel: with a fractional one a right-aligned cut may sit a pixel apart).
TEST(PaintCellText, ALongTextIsDrawnOnlyAsFarAsTheCellShowsIt)
{
    // Short words come first, 7 characters for each of the first rounds, so after four of them, at
    // index 28, follow 3000 letters without a break and 2000 spaces. This puts a word far wider
    // than the cell and a long blank run near the start, where wrapping and cutting have to cope
    // with them.
    QString words;
    for (int i = 0; words.size() < 20000; ++i)
        words += QStringLiteral("w%1 iii ").arg(i) + (i == 3 ? QString(3000, 'x') + QString(2000, ' ') : QString());
    const QString same(20000, 'x');
    struct Case {
        QString text;
        TAlignment ha;
        bool wrap;
    };
    const Case cases[] = {
        {words, TAlignment::taLeftJustify, false}, {same, TAlignment::taRightJustify, false},
        {same, TAlignment::taCenter, false},       {words, TAlignment::taLeftJustify, true},
        {words, TAlignment::taRightJustify, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ha) * 2 + c.wrap);
        FakePaintHost host;
        host.A().Look = TGridLook::glStandard;
        TPaintCell cell;
        cell.Col = cell.Row = 1;
        cell.RealCol = TRealCol(1);
        cell.Rect = Rect(0, 0, 90, 60);
        cell.Look.HA = c.ha;
        cell.Look.WW = c.wrap;
        cell.Look.Font.SetColor(clBlack);
        // What the cell looked like with the whole text laid out: the cell without text, the text over it.
        PaintSurface got(90, 60), expected(90, 60);
        // This has to run before host.texts is filled: it paints the cell without text, and the
        // full text is then drawn over it as the reference.
        PaintCellText(expected.canvas, host, cell);
        // The two false arguments for multiline and enhanced size repeat what the host answers, so
        // the reference is laid out under the same settings as the painted cell.
        const TPlainTextLayout layout = PlainTextLayout(c.text, false, c.wrap, false, c.ha, cell.Look.VA);
        expected.canvas.SetFont(cell.Look.Font);
        expected.canvas.Brush().SetStyle(TBrushStyle::bsClear);
        TRect r = Rect(2, 2, 88, 60);
        expected.canvas.DrawText(layout.Text, r, layout.Format);

        host.texts[{1, 1}] = c.text;
        PaintCellText(got.canvas, host, cell);
        EXPECT_EQ(got.image, (expected.Pixel(0, 0), expected.image));
        // Two blank images would be equal as well, so some ink is required.
        EXPECT_GT(got.Count(clBlack), 50);
    }

    // Millions of characters laid out in a cell of 90 x 60 pixels: a few hundred are kept, whatever the size.
    const QString huge(5'000'000, 'w');
    // Shared by the three rounds on purpose of the last check: after the right-aligned round it
    // holds 4,999,908, so the word-wrapped round gets 0 only if VisibleCellText writes it itself.
    qsizetype dropped = 0;
    for (const unsigned format : {DT_SINGLELINE | DT_LEFT, DT_SINGLELINE | DT_RIGHT, DT_WORDBREAK | DT_LEFT}) {
        EXPECT_LT(VisibleCellText(huge, format, Rect(0, 0, 90, 60), 16, dropped).size(), 2000);
        // Right-aligned text shows its end, so the characters are dropped from the front and 92
        // remain. The left-aligned formats keep the start and drop nothing there.
        EXPECT_EQ(dropped, format & DT_RIGHT ? huge.size() - 92 : 0);
    }
}

TEST(PaintCellText, BackgroundGradientContinuesAcrossTheGrid)
{
    FakePaintHost host;
    host.background.SetDisplay(TBackGroundDisplay::bdGradientVert);
    host.background.SetColor(RGB(0, 0, 0));
    host.background.SetColorTo(RGB(200, 0, 0));
    PaintSurface s(50, 200);
    TPaintCell cell;
    cell.Col = 1;
    cell.RealCol = TRealCol(1);
    cell.Row = 2;
    cell.Rect = Rect(1, 101, 50, 121);
    PaintCellText(s.canvas, host, cell);
    // The band starts at y = 100 (top - grid line width): half way down a gradient over 200 pixels.
    EXPECT_EQ(s.Pixel(20, 100), RGB(100, 0, 0));
    // The row above the band stays white, so the cell paints its own slice of the gradient and not
    // the part above.
    EXPECT_EQ(s.Pixel(20, 99), clWhite);
}

TEST(PaintCellText, SelectionRectangleFramesTheBlockNotEachCell)
{
    FakePaintHost host;
    host.selectionRectangle = true;
    host.selectionBlock = Rect(1, 1, 3, 3);
    PaintSurface s(200, 100);
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 3; ++row) {
            TPaintCell cell;
            cell.Col = col;
            cell.RealCol = TRealCol(col);
            cell.Row = row;
            // Cells are 48 x 18 pixels at a spacing of 50 x 20, which leaves gaps for grid lines:
            // cell 1, 1 covers x = 1 to 48 and cell 2, 1 starts at x = 51. The checks at x = 50
            // and y = 20 below fall in those gaps.
            cell.Rect = Rect(col * 50 - 49, row * 20 - 19, col * 50 - 1, row * 20 - 1);
            PaintCellText(s.canvas, host, cell);
        }
    EXPECT_EQ(s.Pixel(75, 1), clRed);    // the block's top edge over the middle column
    EXPECT_EQ(s.Pixel(1, 30), clRed);    // its left edge by the middle row
    EXPECT_EQ(s.Pixel(50, 30), clWhite); // no frame between cells
    EXPECT_EQ(s.Pixel(75, 20), clWhite);
    EXPECT_EQ(s.Pixel(146, 56), clRed);  // the resizer square of the bottom-right cell
}
