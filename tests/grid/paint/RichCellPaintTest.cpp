// Rich-text cells drawn with their formatting: a formatted cell differs from the same text plain only where its
// formatted runs are.
#include "grid/core/VxStringGrid.h"
#include "grid/paint/GridRichCell.h"
#include "platform/RichEdit.h"
#include "platform/RichTextLayout.h"
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct RichGrid {
    TVxStringGrid grid;
    RichGrid()
    {
        grid.SetColCount(2);
        grid.SetRowCount(4);
        grid.SetColWidths(1, 360);
        grid.SetDefaultRowHeight(40);
        grid.SetColor(clWhite);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.resize(480, 180);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.FocusCell(0, 0);
    }
    QImage Cell(int row)
    {
        const TRect r = grid.CellRect(1, row);
        return grid.viewport()->grab().toImage().copy(r.toQRect()).convertToFormat(QImage::Format_RGB32);
    }
    // Where text of the rich text's shape ends in the cell: the padding plus the width its layout gives it.
    int EndOf(const char* Rtf) { return grid.XYOffset().X + RichTextSize(QString::fromLatin1(Rtf), grid.font(), -1).X; }
};

bool ColumnDiffers(const QImage& a, const QImage& b, int x)
{
    for (int y = 0; y < a.height(); ++y)
        if (a.pixel(x, y) != b.pixel(x, y))
            return true;
    return false;
}
bool IsRed(QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; }
} // namespace

TEST(RichCellPaint, FormattedRunsDifferFromPlainTextExactlyWhereTheyAre)
{
    RichGrid g;
    // A large first letter sets the line's height in both, so that the raised run moves no other text.
    const char* rich = R"({\rtf1{\colortbl ;\red255\green0\blue0;}{\fs48 X}aaaa {\b bbbb} {\cf1 cccc} {\super dddd}})";
    const char* plainText = R"({\rtf1{\fs48 X}aaaa bbbb cccc dddd})";
    g.grid.SetCells(1, 2, QString::fromLatin1(rich));   // away from the current cell, (1, 1)
    g.grid.SetCells(1, 3, QString::fromLatin1(plainText));
    const QImage formatted = g.Cell(2), plain = g.Cell(3);
    ASSERT_EQ(formatted.size(), plain.size());

    const int boldStart = g.EndOf(R"({\rtf1{\fs48 X}aaaa })");
    const int boldEnd = g.EndOf(R"({\rtf1{\fs48 X}aaaa {\b bbbb}})");
    const int redStart = g.EndOf(R"({\rtf1{\fs48 X}aaaa {\b bbbb} })");
    const int redEnd = g.EndOf(R"({\rtf1{\fs48 X}aaaa {\b bbbb} cccc})");
    const int superStart = g.EndOf(R"({\rtf1{\fs48 X}aaaa {\b bbbb} cccc })");
    const int end = std::max(g.EndOf(rich), g.EndOf(plainText));
    ASSERT_LT(boldStart, boldEnd);
    ASSERT_LT(superStart, end);

    for (int x = 0; x < formatted.width(); ++x) {
        SCOPED_TRACE(x);
        if (x < boldStart - 1 || x > end + 1) {
            EXPECT_FALSE(ColumnDiffers(formatted, plain, x));   // the plain run and the empty rest
        }
        for (int y = 0; y < formatted.height(); ++y) {
            EXPECT_FALSE(IsRed(plain.pixel(x, y)));
            if (IsRed(formatted.pixel(x, y))) {
                EXPECT_GE(x, redStart - 1);
                EXPECT_LE(x, redEnd + 1);
            }
        }
    }
    auto differsIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            if (ColumnDiffers(formatted, plain, x))
                return true;
        return false;
    };
    EXPECT_TRUE(differsIn(boldStart, boldEnd));
    EXPECT_TRUE(differsIn(superStart, end));
    int red = 0;
    for (int y = 0; y < formatted.height(); ++y)
        for (int x = 0; x < formatted.width(); ++x)
            red += IsRed(formatted.pixel(x, y));
    EXPECT_GT(red, 10);
}

TEST(RichCellPaint, SelectedCellsColourTheirTextUnlessSelectionRTFKeep)
{
    RichGrid g;
    for (int row : {1, 2})
        g.grid.SetCells(1, row, QStringLiteral(R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 red text})"));
    g.grid.SetSelectionTextColor(RGB(0, 0, 255));
    g.grid.SetOptions(g.grid.Options() | TGridOption::goRangeSelect);
    g.grid.SetSelection(TGridRect{1, 1, 1, 2});
    const int row = g.grid.Row() == 1 ? 2 : 1;   // selected, not current
    ASSERT_TRUE(g.grid.Selection().Contains(1, row));
    auto count = [](const QImage& img, bool (*is)(QRgb)) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += is(img.pixel(x, y));
        return n;
    };
    auto blue = [](QRgb p) { return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80; };
    QImage img = g.Cell(row);
    EXPECT_EQ(count(img, IsRed), 0);
    EXPECT_GT(count(img, blue), 10);
    g.grid.SetSelectionRTFKeep(true);
    img = g.Cell(row);
    EXPECT_GT(count(img, IsRed), 10);
}

TEST(RichCellPaint, AutoSizeTakesTheSizeTheFormattedTextNeeds)
{
    RichGrid g;
    g.grid.SetCells(1, 1, QStringLiteral(R"({\rtf1\fs72 big})"));
    g.grid.SetCells(1, 2, QStringLiteral(R"({\rtf1\fs16 small})"));
    const TPoint big = g.grid.GetCellTextSize(1, 1), small = g.grid.GetCellTextSize(1, 2);
    EXPECT_GT(big.Y, 2 * small.Y);
    EXPECT_EQ(big, RichTextSize(g.grid.Cells(1, 1), g.grid.font(), -1));
}

// A rich cell is painted and measured from its runs: the grid makes no rich edit for either.
TEST(RichCellPaint, PaintingAndMeasuringBuildNoWidget)
{
    RichGrid g;
    g.grid.SetCells(1, 2, QStringLiteral(R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 red text})"));
    const QImage img = g.Cell(2);
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            red += IsRed(img.pixel(x, y));
    EXPECT_GT(red, 10);
    g.grid.AutoSizeCol(1, 0);
    EXPECT_EQ(g.grid.ColWidths(1) - g.grid.TotalXOffset() - 2 * g.grid.GridLineWidth() - 2,
              RichTextSize(g.grid.Cells(1, 2), g.grid.font(), -1).X);
    EXPECT_TRUE(g.grid.findChildren<TRichEdit*>().isEmpty());
}

// The layout a paint keeps for a rich cell gives way as soon as the cell's text, or the grid's font, changes.
TEST(RichCellPaint, APaintShowsTheCellsTextAsItIsNow)
{
    const QString first = QStringLiteral(R"({\rtf1 first text})");
    const QString second = QStringLiteral(R"({\rtf1\b other words})");
    RichGrid g, fresh;
    g.grid.SetCells(1, 2, first);
    const QImage before = g.Cell(2);
    g.grid.SetCells(1, 2, second);
    fresh.grid.SetCells(1, 2, second);
    EXPECT_NE(g.Cell(2), before);
    EXPECT_EQ(g.Cell(2), fresh.Cell(2));

    const QImage sans = g.Cell(2);
    QFont mono = g.grid.font();
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));   // the family of runs that name none
    g.grid.setFont(mono);
    fresh.grid.setFont(mono);
    fresh.grid.SetCells(1, 2, first);   // a layout of its own, in the new font
    fresh.grid.SetCells(1, 2, second);
    EXPECT_NE(g.Cell(2), sans);
    EXPECT_EQ(g.Cell(2), fresh.Cell(2)) << "laid out again in the new font";
}

namespace {
// Thirty rich cells of 800 x 800 pixels in view: their pictures alone weigh more than the layouts kept besides
// the screen's.
struct HeavyScreen {
    TVxStringGrid grid;
    HeavyScreen()
    {
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetColCount(6);
        grid.SetRowCount(5);
        grid.SetDefaultColWidth(800);
        grid.SetDefaultRowHeight(800);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.resize(6 * 802, 5 * 802);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 5; ++r)
                grid.SetCells(c, r, QStringLiteral(R"({\rtf1 cell %1})").arg(c * 5 + r));
    }
};
} // namespace

// A screen of rich cells weighing more than the layouts kept between paints: each paint laid every cell out again,
// the ones drawn first pushed out by the ones drawn after them. What a paint drew stays for the next one.
TEST(RichCellPaint, ARepaintLaysOutNoCellAgainWhateverTheCellsWeigh)
{
    HeavyScreen s;
    TVxStringGrid& grid = s.grid;
    const qint64 first = TRichTextLayout::Made();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.viewport()->grab();
    ASSERT_GE(TRichTextLayout::Made() - first, 30) << "every cell is laid out once";
    const qint64 made = TRichTextLayout::Made();
    grid.viewport()->grab();
    EXPECT_EQ(TRichTextLayout::Made(), made);
}

// A cell whose text changes is painted alone: that paint drew one cell, and the other cells of the screen, heavy
// as they are together, stay for the next paint of the whole view.
TEST(RichCellPaint, ACellChangedAloneLeavesTheRestOfTheScreenLaidOut)
{
    HeavyScreen s;
    s.grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.grid));
    s.grid.viewport()->grab();
    const qint64 made = TRichTextLayout::Made();
    s.grid.SetCells(2, 3, QStringLiteral(R"({\rtf1 changed})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return TRichTextLayout::Made() > made; })) << "the changed cell repaints";
    s.grid.viewport()->grab();
    EXPECT_EQ(TRichTextLayout::Made(), made + 1);
}

namespace {
// HeavyScreen with a fixed row and column: a paint of the data cells alone covers less than the whole view.
struct FixedHeavyScreen : HeavyScreen {
    FixedHeavyScreen()
    {
        grid.SetColCount(7);
        grid.SetRowCount(6);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetColWidths(0, 40);
        grid.SetRowHeights(0, 20);
        grid.SetOptions(grid.Options() | TGridOption::goRangeSelect);
        grid.resize(6 * 802 + 42, 5 * 802 + 22);
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 6; ++r)
                grid.SetCells(c, r, QString());
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.viewport()->grab();
    }
    QPoint Centre(int c, int r) { return grid.CellRect(c, r).toQRect().center(); }
};
} // namespace

// Cells a program writes into a shown grid are painted by repaints of themselves alone, and stay laid out while
// they stay in view: a repaint of any size (one cell, the selection of every data cell by the mouse, the whole
// view) lays none out again, though together they weigh more than the bound of the cells out of view.
TEST(RichCellPaint, EveryCellInViewStaysLaidOutWhateverPaintDrewIt)
{
    FixedHeavyScreen s;
    TVxStringGrid& grid = s.grid;
    const qint64 first = TRichTextLayout::Made();
    for (int c = 1; c < 7; ++c)
        for (int r = 1; r < 6; ++r)
            grid.SetCells(c, r, QStringLiteral(R"({\rtf1 written %1})").arg(c * 5 + r));
    ASSERT_TRUE(QTest::qWaitFor([&] { return TRichTextLayout::Made() - first >= 30; })) << "each cell is painted";
    const qint64 made = TRichTextLayout::Made();
    EXPECT_EQ(made - first, 30);
    const std::pair<const char*, std::function<void()>> repaints[] = {
        {"one cell", [&] { grid.viewport()->repaint(grid.CellRect(3, 3).toQRect()); }},
        {"the data cells", [&] { grid.viewport()->repaint(QRect(s.Centre(1, 1), s.Centre(6, 5)).adjusted(-400, -400, 400, 400)); }},
        {"the selection", [&] {
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, s.Centre(1, 1));
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.Centre(6, 5));
             ASSERT_TRUE(QTest::qWaitFor([&] { return grid.Selection().Right == 6 && grid.Selection().Bottom == 5; }));
             grid.viewport()->repaint(grid.CellRect(1, 1).toQRect().united(grid.CellRect(6, 5).toQRect()));
         }},
        {"the whole view", [&] { grid.viewport()->grab(); }},
    };
    for (const auto& [name, repaint] : repaints) {
        SCOPED_TRACE(name);
        repaint();
        EXPECT_EQ(TRichTextLayout::Made(), made);
    }
}

// A cell drawn over with another text again and again by paints of itself alone keeps within the bound: the texts
// it showed before leave the view, the oldest going first, while the other cell in view stays laid out; a view
// moved leaves every cell it no longer shows among the others.
TEST(RichCellPaint, TextsNoLongerInViewKeepWithinTheBound)
{
    TRichCellLayouts layouts(1 << 20);
    const QFont font;
    QImage screen(200, 80, QImage::Format_ARGB32_Premultiplied);
    const QString other = QStringLiteral(R"({\rtf1 the other cell})");
    const auto paint = [&](const TRichCellLayouts::TView& View, bool Whole, const QString& Rtf) {
        QPainter painter(&screen);
        layouts.BeginPaint(Whole, View);
        if (Whole)
            layouts.DrawOnScreen(painter, other, font, QRect(0, 40, 200, 40), false, QColor(), QPoint(1, 2));
        layouts.DrawOnScreen(painter, Rtf, font, QRect(0, 0, 200, 40), false, QColor(), QPoint(1, 1));
        layouts.EndPaint();
    };
    const TRichCellLayouts::TView view{1, 1, 200, 80};
    const auto text = [](int i) { return QStringLiteral(R"({\rtf1 text %1})").arg(i); };
    paint(view, true, text(0));
    for (int i = 1; i < 100; ++i)   // each layout holds at least 16 KB
        paint(view, false, text(i));
    qint64 made = TRichTextLayout::Made();
    paint(view, false, text(98));
    EXPECT_EQ(TRichTextLayout::Made(), made) << "a text drawn lately is kept";
    paint(view, false, text(0));
    EXPECT_EQ(TRichTextLayout::Made(), made + 1) << "the first text went";
    made = TRichTextLayout::Made();
    paint(view, true, text(0));
    EXPECT_EQ(TRichTextLayout::Made(), made) << "the other cell stayed in view";
    paint({1, 9, 200, 80}, false, text(1000));   // scrolled: the other cell is out of view
    for (int i = 101; i < 200; ++i)
        paint({1, 9, 200, 80}, false, text(i));
    made = TRichTextLayout::Made();
    paint(view, true, text(0));
    EXPECT_EQ(TRichTextLayout::Made(), made + 2) << "out of view, the other cell and text 0 went";
}

// Cells laid out for paper after a paint of the screen are kept up to the bound, the oldest going first, and the
// screen's cells stay through them.
TEST(RichCellPaint, CellsLaidOutForPaperKeepWithinTheBound)
{
    TRichCellLayouts layouts(1 << 20);
    const QFont font;
    const QString onScreen = QStringLiteral(R"({\rtf1 on the screen})");
    QImage screen(200, 40, QImage::Format_ARGB32_Premultiplied);
    const auto paintScreen = [&] {
        QPainter painter(&screen);
        layouts.BeginPaint(true, {});
        layouts.DrawOnScreen(painter, onScreen, font, QRect(0, 0, 200, 40), false, QColor(), QPoint(1, 1));
        layouts.EndPaint();
    };
    paintScreen();
    const auto paper = [](int i) { return QStringLiteral(R"({\rtf1 page cell %1})").arg(i); };
    for (int i = 0; i < 100; ++i)   // each layout holds at least 16 KB
        layouts.For(paper(i), font);
    qint64 made = TRichTextLayout::Made();
    layouts.For(paper(99), font);
    EXPECT_EQ(TRichTextLayout::Made(), made) << "the last one is kept";
    layouts.For(paper(0), font);
    EXPECT_EQ(TRichTextLayout::Made(), made + 1) << "the first one went";
    made = TRichTextLayout::Made();
    paintScreen();
    EXPECT_EQ(TRichTextLayout::Made(), made) << "the screen's cell stayed";
}

// The roads that change what the view shows without moving it, on a screen of rich cells written by the program:
// each road lays out only the texts it brings, the font's change every cell once, and every cell then shows its
// text as a grid given that text from the start shows it.
TEST(RichCellPaint, EachRoadLaysOutOnlyWhatItChanged)
{
    const auto written = [](int c, int r) { return QStringLiteral(R"({\rtf1 written %1})").arg(c * 5 + r); };
    const QString changed = QStringLiteral(R"({\rtf1\b changed})");
    const auto fill = [&](TVxStringGrid& Grid) {
        for (int c = 1; c < 7; ++c)
            for (int r = 1; r < 6; ++r)
                Grid.SetCells(c, r, written(c, r));
    };
    struct Road {
        const char* name;
        std::function<void(TVxStringGrid&)> step;
        int layouts;   // made by the step and the paints after it
    };
    QFont larger;
    const Road roads[] = {
        {"a cell written with a paint pending", [&](TVxStringGrid& g) { g.SetCells(3, 3, changed); }, 1},
        {"a cell written and written back before the paint",
         [&](TVxStringGrid& g) {
             g.SetCells(3, 3, changed);
             g.SetCells(3, 3, written(3, 3));
         },
         0},
        {"the font", [&](TVxStringGrid& g) { larger = g.font(); larger.setPointSize(larger.pointSize() + 4); g.setFont(larger); }, 30},
        {"a zoom", [](TVxStringGrid& g) { g.Zoom(3); }, 0},
        {"a column resized", [](TVxStringGrid& g) { g.SetColWidths(2, 500); }, 0},
        {"a column hidden and shown",
         [](TVxStringGrid& g) {
             g.HideColumn(2);
             g.viewport()->grab();
             g.UnHideColumn(2);
         },
         0},
        {"a row hidden and shown",
         [](TVxStringGrid& g) {
             g.HideRow(2);
             g.viewport()->grab();
             g.UnHideRow(2);
         },
         0},
        {"the grid cleared and one cell written", [&](TVxStringGrid& g) { g.Clear(); g.SetCells(3, 3, changed); }, 1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        FixedHeavyScreen s;
        fill(s.grid);
        s.grid.viewport()->grab();
        const qint64 made = TRichTextLayout::Made();
        road.step(s.grid);
        s.grid.viewport()->grab();
        EXPECT_EQ(TRichTextLayout::Made() - made, road.layouts);
        // The same cells written into a grid in the state the road left.
        FixedHeavyScreen fresh;
        fresh.grid.setFont(s.grid.font());
        for (int c = 0; c < 7; ++c) {
            fresh.grid.SetColWidths(c, s.grid.ColWidths(c));
            for (int r = 0; r < 6; ++r) {
                fresh.grid.SetRowHeights(r, s.grid.RowHeights(r));
                fresh.grid.SetCells(c, r, s.grid.Cells(c, r));
            }
        }
        const QRect cells = s.grid.CellRect(2, 2).toQRect().united(s.grid.CellRect(3, 3).toQRect());
        EXPECT_EQ(s.grid.viewport()->grab(cells).toImage(), fresh.grid.viewport()->grab(cells).toImage());
    }
}
