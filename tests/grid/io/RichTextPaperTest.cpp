// A rich cell on paper as on the screen: printed to PDF and read back as text and as a page image.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/RichText.h"
#include "support/FileDialogRecorder.h"
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The boxes pdftotext finds for a word on the first page, in points, left to right.
std::vector<QRectF> WordBoxes(const QString& Pdf, const QString& Word)
{
    QProcess text;
    text.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", Pdf, "-"});
    EXPECT_TRUE(text.waitForFinished(30000));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<QRectF> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == Word)
            boxes.emplace_back(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return boxes;
}

// The height of the glyphs' ink inside a box of the page (points, the page rendered at Dpi): from its first to
// its last row with dark pixels, leaving out the rows a cell's border line fills.
int InkHeight(const QImage& Page, const QRectF& Box, int Dpi)
{
    const double px = Dpi / 72.0;
    const QRect r = QRect(QPoint(int(Box.left() * px), int(Box.top() * px)),
                          QPoint(int(Box.right() * px), int(Box.bottom() * px)))
                        .intersected(Page.rect());
    int top = -1, bottom = -1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int dark = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(Page.pixel(x, y)) < 128;
        if (dark > 0 && dark < r.width() * 9 / 10) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The words pdftotext reads from the whole file.
QStringList PrintedWords(const QString& Pdf)
{
    QProcess text;
    text.start("pdftotext", {"-raw", Pdf, "-"});
    EXPECT_TRUE(text.waitForFinished(30000));
    return QString::fromUtf8(text.readAllStandardOutput()).split(QRegularExpression(R"(\s+)"));
}

// The first page as pdftoppm renders it in grey at Dpi, beside the file.
QImage RenderedPage(const QString& Pdf, int Dpi)
{
    QProcess picture;
    const QString stem = Pdf + QStringLiteral("-page");
    picture.start("pdftoppm", {"-png", "-gray", "-r", QString::number(Dpi), "-f", "1", "-l", "1", Pdf, stem});
    EXPECT_TRUE(picture.waitForFinished(60000));
    return QImage(stem + QStringLiteral("-1.png"));
}

// Printing goes to a PDF file the print dialog's hook names, where no printer is set up to take it.
class RichTextPaper : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a printer is set up here; printing would go to it";
    }
    QString PdfNamed(const QString& Name)
    {
        const QString pdf = Dir.filePath(Name);
        Dialogs.choose(pdf);
        return pdf;
    }
    QTemporaryDir Dir;
    FileDialogRecorder Dialogs;
};
} // namespace

// A rich cell in the grid's own font prints the size the plain cell beside it does, and whole, also on a page the
// grid is shrunk to fit: on paper the rich text takes points as the page's plain text does.
TEST_F(RichTextPaper, PrintedRichTextHasThePlainTextsSize)
{
    const QString pdf = PdfNamed("sizes.pdf");
    TVxStringGrid g;
    TFont font = g.Font();
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetSize(9);
    g.SetFont(font);
    g.SetColCount(4);
    g.SetRowCount(2);
    TRichDocument doc;
    TRichFormat nine;
    nine.FontName = font.Name();
    nine.FontSize = 18;
    doc.Append(u"own-k1 rich", nine);
    g.SetCells(1, 1, WriteRichText(doc));
    g.SetCells(2, 1, QStringLiteral("own-k1 plain"));
    // Room for the text at 9 pt, not for it a third larger.
    const int room = QFontMetrics(font.toQFont()).horizontalAdvance(QStringLiteral("own-k1 rich")) * 5 / 4;
    g.SetColWidths(1, room);
    g.SetColWidths(2, room);
    g.SetColWidths(3, 1000);   // wider than the page with the others: all shrink to fit
    g.PrintSettings().SetNoAutoSize(true);
    g.PrintSettings().SetFitToPage(TFitToPage::fpShrink);
    g.Print();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QLatin1String("own-k1 rich"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("own-k1 plain"))) << printed.toStdString();

    const std::vector<QRectF> words = WordBoxes(pdf, QStringLiteral("own-k1"));
    ASSERT_EQ(words.size(), 2u);
    constexpr int dpi = 300;
    const QImage page = RenderedPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const int rich = InkHeight(page, words[0], dpi), plain = InkHeight(page, words[1], dpi);
    ASSERT_GT(plain, 10);
    EXPECT_NEAR(double(rich) / plain, 1.0, 0.05) << "rich " << rich << " px, plain " << plain << " px";
}

// With the print settings a user has, the page sizes a rich cell's column and row by the rich text as it is drawn,
// not by its plain words in the page's font: every word prints whole, at 100 %, at 50 % and fitted to the page, and
// a rich cell larger than the grid's font keeps its line off the row below.
TEST_F(RichTextPaper, RichCellsPrintWholeWithTheDefaultSettings)
{
    const struct {
        const char* Name;
        TFitToPage Fit;
        double Custom;   // the factor a fpCustom handler answers
    } scales[] = {
        {"100 %", TFitToPage::fpNever, 0},
        {"50 %", TFitToPage::fpCustom, 0.5},
        {"fitted to the page", TFitToPage::fpAlways, 0},
    };
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.Name);
        const QString pdf = PdfNamed(QStringLiteral("rich-%1.pdf").arg(&scale - scales));
        TVxStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        TRichFormat bold;
        bold.Bold = true;
        TRichDocument own;
        own.Append(u"Hxbold", bold);
        g.SetCells(1, 1, WriteRichText(own));
        TRichFormat big = bold, bigPlain;
        big.FontSize = bigPlain.FontSize = 2 * 12;   // half points
        TRichDocument large;
        large.Append(u"BoldRun", big);
        large.Append(u" plainrun", bigPlain);
        g.SetCells(2, 1, WriteRichText(large));
        g.SetCells(1, 2, QStringLiteral("belowone"));
        g.SetCells(2, 2, QStringLiteral("belowtwo"));
        g.PrintSettings().SetFitToPage(scale.Fit);
        g.OnFitToPage = [&](QObject*, double& Factor, bool&) { Factor = scale.Custom; };
        g.Print();
        ASSERT_TRUE(QFile::exists(pdf));
        const QStringList words = PrintedWords(pdf);
        for (const char* word : {"Hxbold", "BoldRun", "plainrun", "belowone", "belowtwo"})
            EXPECT_TRUE(words.contains(QLatin1String(word))) << word << " in " << words.join(u' ').toStdString();
        for (const auto& [rich, below] : {std::pair{"Hxbold", "belowone"}, std::pair{"BoldRun", "belowtwo"}}) {
            const std::vector<QRectF> over = WordBoxes(pdf, QLatin1String(rich));
            const std::vector<QRectF> under = WordBoxes(pdf, QLatin1String(below));
            ASSERT_EQ(over.size(), 1u) << rich;
            ASSERT_EQ(under.size(), 1u) << below;
            EXPECT_LE(over[0].bottom(), under[0].top()) << rich << " reaches into the row below";
        }
    }
}

// A rich cell merged over two columns wraps inside their width with the default settings; its row is as high as
// the lines it wraps to, so every word prints whole, off the row below and inside the page.
TEST_F(RichTextPaper, MergedRichCellPrintsWholeWithTheDefaultSettings)
{
    const QString pdf = PdfNamed("merged.pdf");
    TVxStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    TRichFormat bold;
    bold.Bold = true;
    TRichDocument doc;
    doc.Append(u"Alphaword Bravoword ", bold);
    doc.Append(u"Charlieword Deltaword Echoword Foxtrotword Golfword Hotelword", TRichFormat());
    g.SetCells(1, 1, WriteRichText(doc));
    g.MergeCells(1, 1, 2, 1);
    g.SetCells(1, 2, QStringLiteral("belowone"));
    g.SetCells(2, 2, QStringLiteral("belowtwo"));
    g.SetCells(3, 1, QStringLiteral("besideit"));
    g.Print();
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList words = PrintedWords(pdf);
    const char* const rich[] = {"Alphaword", "Bravoword", "Charlieword", "Deltaword",
                                "Echoword",  "Foxtrotword", "Golfword",  "Hotelword"};
    for (const char* word : rich)
        EXPECT_TRUE(words.contains(QLatin1String(word))) << word << " in " << words.join(u' ').toStdString();

    constexpr int dpi = 300;
    const QImage page = RenderedPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const std::vector<QRectF> below = WordBoxes(pdf, QStringLiteral("belowone"));
    const std::vector<QRectF> beside = WordBoxes(pdf, QStringLiteral("besideit"));
    ASSERT_EQ(below.size(), 1u);
    ASSERT_EQ(beside.size(), 1u);
    const std::vector<QRectF> first = WordBoxes(pdf, QStringLiteral("Charlieword"));
    ASSERT_EQ(first.size(), 1u);
    const int full = InkHeight(page, first[0], dpi);
    ASSERT_GT(full, 10);
    for (const char* word : rich) {
        const std::vector<QRectF> box = WordBoxes(pdf, QLatin1String(word));
        ASSERT_EQ(box.size(), 1u) << word;
        EXPECT_LE(box[0].right(), beside[0].left()) << word << " runs past the merged columns";
        EXPECT_LE(box[0].bottom(), below[0].top()) << word << " reaches into the row below";
        // Ink as high as an unclipped word's: the glyphs are not cut at the row's foot or the cell's end.
        EXPECT_GE(InkHeight(page, box[0], dpi), full * 9 / 10) << word;
    }
    const std::vector<QRectF> start = WordBoxes(pdf, QStringLiteral("Alphaword"));
    const std::vector<QRectF> end = WordBoxes(pdf, QStringLiteral("Hotelword"));
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_GT(end[0].top(), start[0].bottom()) << "the cell wraps inside its merged width";
}
