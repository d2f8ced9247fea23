// Printing to PDF read back with poppler's tools, and the preview window driven by keys.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/Printers.h"
#include "support/FileDialogRecorder.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <gtest/gtest.h>

namespace {

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PageText(const QString& pdf, int page)
{
    return RunTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

int PageCount(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Cells that say where they are ("C<col>R<row>"), each column 500 pixels wide: wider than half a page, so
// every column is a page strip of its own.
void FillWideGrid(TVxStringGrid& g, int cols, int rows)
{
    g.SetColCount(cols);
    g.SetRowCount(rows);
    for (int c = 0; c < cols; ++c) {
        g.SetColWidths(c, 500);
        for (int r = 0; r < rows; ++r)
            g.SetCells(c, r, QStringLiteral("C%1R%2").arg(c).arg(r));
    }
    TPrintSettings& ps = g.PrintSettings();
    ps.SetNoAutoSize(true);
    ps.SetPageNr(TPrintPosition::ppBottomCenter);
    ps.SetPagePrefix("Page");
    ps.SetJobName("Stock list");
}

// Keeps the export notifications the grid sends.
class NotedGrid : public TVxStringGrid {
public:
    void ExportNotification(TGridExportState AState, int ARow) override { Notes.push_back({int(AState), ARow}); }
    std::vector<std::pair<int, int>> Notes;
};

// Print() on a machine without a printer: the grid asks for a PDF file through the dialog hook.
class PrintToPdf : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a printer is set up here; printing would go to it";
        FillWideGrid(g, 3, 6);
    }
    QTemporaryDir dir;
    NotedGrid g;
    FileDialogRecorder dialogs;
};

TEST_F(PrintToPdf, ThreeColumnStripsGoToAPdfPageEachWithTheirPageNumbers)
{
    const QString pdf = dir.filePath("stock.pdf");
    dialogs.choose(pdf);

    g.Print();

    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_TRUE(dialogs.requests()[0].Save);
    EXPECT_EQ(dialogs.requests()[0].FileName, "Stock list.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(PageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString text = PageText(pdf, page);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 6; ++r)
                EXPECT_EQ(text.contains(QStringLiteral("C%1R%2").arg(c).arg(r)), c == page - 1) << text.toStdString();
        // The page within its strip, "-", the strip.
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1-%1").arg(page))) << text.toStdString();
    }

    // The first page as a picture beside the test binary, for a person to look at.
    const QString picture = QDir(QCoreApplication::applicationDirPath()).filePath("grid_print_page");
    QFile::remove(picture + "-1.png");
    RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, picture});
    EXPECT_GT(QFileInfo(picture + "-1.png").size(), 0);
}

TEST_F(PrintToPdf, CancellingTheFileDialogPrintsNothing)
{
    g.Print();   // the recorder answers Cancel
    EXPECT_EQ(dialogs.requests().size(), 1u);
    EXPECT_TRUE(g.Notes.empty());   // no print run started
}

TEST(GridPrint, PrintStartChoosesThePagesThatArePrinted)
{
    QTemporaryDir dir;
    TVxStringGrid g;
    FillWideGrid(g, 5, 6);
    int offered = 0;
    g.OnPrintStart = [&](QObject*, int pages, int& from, int& to) {
        offered = pages;
        from = 2;
        to = 3;
    };
    const QString pdf = dir.filePath("part.pdf");
    {
        QPdfWriter writer(pdf);
        g.PrintGridRect(writer, {0, 0, 4, 5}, false);
    }
    EXPECT_EQ(offered, 5);
    EXPECT_EQ(g.PrintNrOfPages(), 3);
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_TRUE(PageText(pdf, 1).contains("C1R5"));
    EXPECT_TRUE(PageText(pdf, 2).contains("C2R5"));

    // A veto prints nothing.
    g.OnPrintStart = [](QObject*, int, int& from, int&) { from = 0; };
    const QString none = dir.filePath("none.pdf");
    {
        QPdfWriter writer(none);
        g.PrintGridRect(writer, {0, 0, 4, 5}, false);
    }
    EXPECT_LE(QFileInfo(none).size(), 0);
}

// A word of a PDF page as pdftotext places it, in points from the page's top-left corner.
struct PdfWord {
    QString Text;
    double Left, Top, Right, Bottom;
};

// The words of every page, in reading order.
std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf)
{
    std::vector<std::vector<PdfWord>> pages;
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QString& page : RunTool("pdftotext", {"-bbox", pdf, "-"}).split("<page ").mid(1)) {
        pages.emplace_back();
        for (const QRegularExpressionMatch& m : word.globalMatch(page))
            pages.back().push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                    m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pages;
}

const PdfWord* FindWord(const std::vector<PdfWord>& Page, const QString& Text)
{
    for (const PdfWord& w : Page)
        if (w.Text == Text)
            return &w;
    return nullptr;
}

constexpr double PointsPerTenthMm = 72.0 / 254.0;

// An A4 page without printer margins (2100 by 2970 in 0.1 mm), 20 mm left and right. Four columns of 100 screen
// pixels (265) and their spacing (20) are stretched onto the 1700 between the margins: 405 + 20 each, so the
// columns start at 200, 625, 1050 and 1475. A title of two lines stands at the top left, 10 mm down; the page
// number at the bottom right ends 2 mm before the right margin, its line 10 mm above the bottom. The fixed row and
// column repeat on every page.
TEST(GridPrint, ATitledStretchedGridRepeatsItsFixedCellsAndNumbersItsPages)
{
    QTemporaryDir dir;
    TVxStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(80);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    for (int c = 0; c < 4; ++c) {
        g.SetColWidths(c, 100);
        for (int r = 0; r < 80; ++r)
            g.SetCells(c, r, QStringLiteral("C%1R%2").arg(c).arg(r));
    }
    TPrintSettings& ps = g.PrintSettings();
    ps.SetNoAutoSize(true);
    ps.SetCentered(false);
    ps.SetLeftSize(200);
    ps.SetRightSize(200);
    ps.SetHeaderSize(100);
    ps.SetFooterSize(100);
    ps.SetFitToPage(TFitToPage::fpAlways);
    ps.SetRepeatFixedRows(true);
    ps.SetRepeatFixedCols(true);
    ps.SetTitle(TPrintPosition::ppTopLeft);
    ps.SetTitleLines({"Inventory", "Warehouse"});
    ps.SetPageNr(TPrintPosition::ppBottomRight);
    ps.SetPagePrefix("Page");
    const QString pdf = dir.filePath("titled.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        g.PrintGridRect(writer, {0, 0, 3, 79}, false);
    }
    const std::vector<std::vector<PdfWord>> pages = PdfWords(pdf);
    const int count = int(pages.size());
    ASSERT_GE(count, 2);
    EXPECT_EQ(PageCount(pdf), count);
    const double left[] = {200, 625, 1050, 1475};
    int nextRow = 1;
    for (int page = 0; page < count; ++page) {
        SCOPED_TRACE(page + 1);
        const std::vector<PdfWord>& words = pages[std::size_t(page)];
        const PdfWord* title = FindWord(words, "Inventory");
        const PdfWord* second = FindWord(words, "Warehouse");
        ASSERT_TRUE(title && second);
        EXPECT_NEAR(title->Left, 200 * PointsPerTenthMm, 0.5);
        EXPECT_NEAR(second->Left, 200 * PointsPerTenthMm, 0.5);
        EXPECT_NEAR(title->Top, 100 * PointsPerTenthMm, 2.0);
        EXPECT_GT(second->Top, title->Bottom - 1.0);   // one header line lower

        const PdfWord* number = FindWord(words, QStringLiteral("%1/%2").arg(page + 1).arg(count));
        ASSERT_NE(number, nullptr);
        EXPECT_NE(FindWord(words, "Page"), nullptr);
        EXPECT_LE(number->Right, 1880 * PointsPerTenthMm + 0.5);   // a blank follows the number
        EXPECT_GE(number->Right, 1850 * PointsPerTenthMm);
        EXPECT_NEAR(number->Bottom, (2970 - 100) * PointsPerTenthMm, 4.0);

        // The fixed row heads every page below the title, each column where the stretch puts it.
        std::vector<const PdfWord*> cells;
        for (const PdfWord& w : words)
            if (w.Text.startsWith("C"))
                cells.push_back(&w);
        std::sort(cells.begin(), cells.end(), [](const PdfWord* a, const PdfWord* b) {
            return std::make_pair(std::lround(a->Top), a->Left) < std::make_pair(std::lround(b->Top), b->Left);
        });
        ASSERT_GE(cells.size(), 8u);
        ASSERT_EQ(cells.size() % 4, 0u);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(cells[std::size_t(c)]->Text, QStringLiteral("C%1R0").arg(c));
            EXPECT_GT(cells[std::size_t(c)]->Top, second->Bottom);
            EXPECT_GE(cells[std::size_t(c)]->Left, left[c] * PointsPerTenthMm);
            EXPECT_LE(cells[std::size_t(c)]->Left, (left[c] + 40) * PointsPerTenthMm);
        }
        // Then the rows go on from where the last page stopped, the fixed column first in each.
        for (std::size_t k = 4; k < cells.size(); k += 4) {
            EXPECT_EQ(cells[k]->Text, QStringLiteral("C0R%1").arg(nextRow));
            EXPECT_EQ(cells[k + 3]->Text, QStringLiteral("C3R%1").arg(nextRow));
            EXPECT_NEAR(cells[k + 2]->Left, cells[2]->Left, 0.5);
            ++nextRow;
        }
    }
    EXPECT_EQ(nextRow, 80);
}

// The rows the print run announced, in order.
std::vector<int> AnnouncedRows(const std::vector<std::pair<int, int>>& Notes)
{
    std::vector<int> rows;
    for (const auto& [state, row] : Notes)
        if (state == int(TGridExportState::esExportNewRow) || state == int(TGridExportState::esExportSelRow))
            rows.push_back(row);
    return rows;
}

// FastPrint: no count before the output. Printing offers the program the largest page count, the preview one
// page; either stops after the last page asked for, and page numbers go without a total.
TEST(GridPrint, FastPrintCountsNoPagesAndStopsAfterTheLastPageAsked)
{
    QTemporaryDir dir;
    NotedGrid g;
    FillWideGrid(g, 1, 200);
    g.SetFastPrint(true);
    int offered = 0;
    g.OnPrintStart = [&](QObject*, int pages, int& from, int& to) {
        offered = pages;
        from = 2;
        to = 3;
    };
    const QString pdf = dir.filePath("fast.pdf");
    {
        QPdfWriter writer(pdf);
        g.PrintGridRect(writer, {0, 0, 0, 199}, false);
    }
    EXPECT_EQ(offered, INT_MAX);
    ASSERT_EQ(PageCount(pdf), 2);
    const QString first = PageText(pdf, 1), last = PageText(pdf, 2);
    EXPECT_TRUE(first.contains("Page 2") && !first.contains('/')) << first.toStdString();
    EXPECT_TRUE(last.contains("Page 3") && !last.contains('/')) << last.toStdString();
    int lastRow = -1;
    for (const QRegularExpressionMatch& m : QRegularExpression(R"(C0R(\d+))").globalMatch(last))
        lastRow = std::max(lastRow, m.captured(1).toInt());
    ASSERT_GT(lastRow, 0);
    ASSERT_LT(lastRow, 199);
    std::vector<int> rows(std::size_t(lastRow) + 1);
    std::iota(rows.begin(), rows.end(), 0);
    EXPECT_EQ(AnnouncedRows(g.Notes), rows);   // nothing after the third page was laid out

    // Counted pages print their total beside the number.
    g.SetFastPrint(false);
    const QString counted = dir.filePath("counted.pdf");
    {
        QPdfWriter writer(counted);
        g.PrintGridRect(writer, {0, 0, 0, 199}, false);
    }
    const QString numbered = PageText(counted, 1);
    EXPECT_TRUE(numbered.contains(QStringLiteral("Page 2/%1").arg(offered))) << numbered.toStdString();

    // The preview of page 3.
    g.SetFastPrint(true);
    g.Notes.clear();
    g.SetPreviewPage(3);
    g.OnPrintStart = [&](QObject*, int pages, int&, int&) { offered = pages; };
    std::vector<int> drawn;
    int nextRow = -1;
    g.OnPrintPage = [&](QObject*, TPrintCanvas*, int page, int, int) { drawn.push_back(page); };
    g.OnPrintPageDone = [&](QObject*, TPrintCanvas*, int row, int, int page, int, int) {
        if (page == 3)
            nextRow = row;
    };
    QImage image(400, 560, QImage::Format_RGB32);
    QPainter painter(&image);
    g.PrintPreview(&painter, Rect(0, 0, 400, 560));
    painter.end();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(drawn, std::vector<int>{3});
    ASSERT_GT(nextRow, 0);
    ASSERT_LT(nextRow, 200);
    rows.resize(std::size_t(nextRow));
    std::iota(rows.begin(), rows.end(), 0);
    EXPECT_EQ(AnnouncedRows(g.Notes), rows);
}

// The pixels of a page's picture that Match, at 50 pixels per inch.
int CountPixels(const QString& pdf, const QString& stem, const std::function<bool(QRgb)>& Match)
{
    RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", pdf, stem});
    const QImage page(stem + "-1.png");
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            n += Match(page.pixel(x, y)) ? 1 : 0;
    return page.isNull() ? -1 : n;
}

bool Red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool Blue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }
bool Yellow(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60; }

// What the screen shows goes on paper: mini-HTML rendered rather than its tags, a mini-HTML title, the cell's
// colour-to gradient, and the cell graphics only when they are asked for.
TEST(GridPrint, PrintsRenderedHtmlGradientsAndGraphicsAsTheScreenShowsThem)
{
    QTemporaryDir dir;
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetColWidths(0, 200);
    g.SetColWidths(1, 200);
    g.SetCells(0, 0, "<b>Bold</b> words");
    g.SetCells(1, 0, "50");
    g.AddProgress(1, 0, clRed, clWhite);
    g.SetCells(0, 1, "Boxed");
    g.AddCheckBox(0, 1, true, false);
    g.SetCells(1, 1, "Fade");
    g.SetColors(1, 1, clYellow);
    g.SetColorsTo(1, 1, clBlue);
    TPrintSettings& ps = g.PrintSettings();
    ps.SetTitle(TPrintPosition::ppTopLeft);
    ps.SetTitleText("<i>Quarterly</i> report");
    ps.SetPrintGraphics(true);
    int customDraws = 0;
    g.OnCustomCellDraw = [&](QObject*, TCanvas* canvas, int, int, TGridDrawState, TRect r, bool printing) {
        customDraws += printing && canvas && r.Width() > 0 ? 1 : 0;
    };

    const QString pdf = dir.filePath("look.pdf");
    {
        QPdfWriter writer(pdf);
        g.PrintGridRect(writer, {0, 0, 1, 1}, false);
    }
    const QString text = PageText(pdf, 1);
    for (const char* shown : {"Bold words", "Quarterly report", "Boxed", "Fade"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("<")) << text.toStdString();
    EXPECT_EQ(customDraws, 4);
    EXPECT_GT(CountPixels(pdf, dir.filePath("look"), Red), 5);      // the progress bar's bar
    EXPECT_GT(CountPixels(pdf, dir.filePath("look"), Yellow), 5);   // both ends of the gradient
    EXPECT_GT(CountPixels(pdf, dir.filePath("look"), Blue), 5);

    ps.SetPrintGraphics(false);
    const QString plain = dir.filePath("plain.pdf");
    {
        QPdfWriter writer(plain);
        g.PrintGridRect(writer, {0, 0, 1, 1}, false);
    }
    EXPECT_EQ(CountPixels(plain, dir.filePath("plain"), Red), 0);
    EXPECT_GT(CountPixels(plain, dir.filePath("plain"), Yellow), 5);
}

TEST(GridPrintPreview, DrawsThePreviewPageOnlyBetweenStartAndEndNotifications)
{
    NotedGrid g;
    FillWideGrid(g, 1, 200);
    g.SetPreviewPage(3);
    std::vector<int> pages;
    g.OnPrintPage = [&](QObject*, TPrintCanvas*, int page, int, int) { pages.push_back(page); };
    QImage image(400, 560, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    g.PrintPreview(&painter, Rect(0, 0, 400, 560));
    painter.end();

    EXPECT_EQ(pages, std::vector<int>{3});
    EXPECT_GE(g.PrintNrOfPages(), 3);
    ASSERT_GE(g.Notes.size(), 2u);
    EXPECT_EQ(g.Notes.front(), std::make_pair(0, -1));
    EXPECT_EQ(g.Notes.back(), std::make_pair(2, -1));
    EXPECT_FALSE(g.IsPrintPreview());
    int inked = 0;   // text and cell borders
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 100);
}

TEST(GridPrintPreview, ShowsTheGridsPagesAndClosesOnEscape)
{
    TVxStringGrid g;
    FillWideGrid(g, 2, 40);
    int pagesDrawn = 0;
    g.OnPrintPage = [&](QObject*, TPrintCanvas*, int, int, int) { ++pagesDrawn; };
    OnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ExecGridPrintPreview(g, {0, 0, 1, 39}, false), QDialog::Rejected);
    EXPECT_GE(pagesDrawn, 2);
    EXPECT_FALSE(g.IsPrintPreview());
}

} // namespace

// A handler written as the event is declared measures with the canvas it is given; printing handed it none and
// it crashed. The canvas measures in the page's units: a cell's text measures there as the page measured it.
TEST(GridPrint, CustomCellSizeMeasuresOnACanvasAsThePageDoes)
{
    QTemporaryDir dir;
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCells(1, 1, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    g.PrintSettings().SetNoAutoSize(false);
    int measured = -1, page = -1;
    g.OnCustomCellSize = [&](QObject*, TCanvas* Canvas, int ACol, int ARow, TPoint& ASize, bool) {
        if (ACol == 1 && ARow == 1) {
            page = ASize.X;
            measured = Canvas->TextWidth(g.Cells(ACol, ARow));
        }
    };
    {
        QPdfWriter writer(dir.filePath("sized.pdf"));
        g.PrintGridRect(writer, {0, 0, 1, 1}, false);
    }
    ASSERT_GT(page, 0);
    EXPECT_NEAR(measured, page, page / 10.0);
}
