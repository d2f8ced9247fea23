#include "grid/core/CellGraphic.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/DragDrop.h"
#include "grid/foundation/FilePicture.h"
#include "grid/io/ComponentStream.h"
#include "grid/io/GridLimits.h"
#include "grid/model/GridNodes.h"
#include "grid/model/IntList.h"
#include "platform/Canvas.h"
#include "support/PeakMemory.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An expected stream written by hand: hex bytes, "characters", ?? for any byte, # to the end of a line.
struct THexPattern {
    QByteArray Bytes;
    QList<bool> Any;
};

THexPattern ReadHexPattern(const QString& Case)
{
    QFile f(QStringLiteral(VX_TEST_DATA "/%1/expected.hex").arg(Case));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Case.toStdString();
    THexPattern p;
    for (QByteArray line : f.readAll().split('\n')) {
        if (const qsizetype hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        for (qsizetype i = 0; i < line.size();) {
            if (line[i] == ' ') {
                ++i;
            } else if (line[i] == '"') {
                const qsizetype end = line.indexOf('"', i + 1);
                for (const char ch : line.mid(i + 1, end - i - 1))
                    p.Bytes += ch, p.Any << false;
                i = end + 1;
            } else {
                const QByteArray tok = line.mid(i, 2);
                p.Bytes += tok == "??" ? '\0' : char(tok.toInt(nullptr, 16));
                p.Any << (tok == "??");
                i += 2;
            }
        }
    }
    return p;
}

void ExpectMatches(const QByteArray& Actual, const QString& Case)
{
    const THexPattern p = ReadHexPattern(Case);
    ASSERT_EQ(Actual.size(), p.Bytes.size()) << Actual.toHex(' ').toStdString();
    for (qsizetype i = 0; i < Actual.size(); ++i)
        if (!p.Any[i]) {
            ASSERT_EQ(quint8(Actual[i]), quint8(p.Bytes[i])) << "byte " << i << " of " << Case.toStdString();
        }
}

struct BinGrid : TVxStringGrid {
    BinGrid(int cols, int rows)
    {
        SetFixedCols(0);
        SetFixedRows(0);
        SetColCount(cols);
        SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    }
};

// One fixed column and row, as a form's grid has them; the saves leave them out or take them.
void FixedCorner(TVxStringGrid& g, bool SaveFixedCells)
{
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetSaveFixedCells(SaveFixedCells);
}

void FooterSums(TVxStringGrid& g, int c)
{
    g.FloatingFooter().SetVisible(true);
    g.FloatingFooter().SetColumnCalc(c, TColumnCalcType::acSUM);
}

// The kind byte of the first cell's text, right after its name "Cell".
int TextKind(const QByteArray& Stream)
{
    const qsizetype at = Stream.indexOf(QByteArray("\x04" "Cell"));
    return at < 0 ? -1 : quint8(Stream[at + 5]);
}

} // namespace

TEST(VxStringGridBinStream, GoldenStreams)
{
    TVxStringGrid empty;
    empty.SetColCount(6);
    empty.SetRowCount(8);
    empty.SetColWidths(3, 50);
    empty.SetRowHeights(4, 20);
    empty.SetCells(3, 4, QString());
    ExpectMatches(empty.SaveRectToBinStream(TGridRect{3, 4, 3, 4}), "binstream_one_empty_cell");

    TVxStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(400);
    g.SetColWidths(1, 64);
    g.SetColWidths(2, 300);
    g.SetRowHeights(300, 24);
    g.SetCells(1, 300, QStringLiteral("Grüße"));
    g.SetCells(2, 300, QStringLiteral("x"));
    TCellProperties* p = g.GetCellProperties(1, 300);
    p->SetBrushColor(0x00FFFF);
    p->SetFontColor(0x123456);
    p->SetFontName(QStringLiteral("Arial"));
    p->SetFontSize(10);
    p->SetFontStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
    p->SetReadOnly(true);
    p->SetWordWrap(false);
    ExpectMatches(g.SaveRectToBinStream(TGridRect{1, 300, 2, 300}), "binstream_cell_with_properties");

    // Read at another place, the cells keep their offsets and the properties come along.
    TVxStringGrid h;
    h.SetColCount(5);
    h.SetRowCount(5);
    ASSERT_TRUE(h.LoadAtPointFromBinStream(TPoint{2, 3}, g.SaveRectToBinStream(TGridRect{1, 300, 2, 300})));
    EXPECT_EQ(h.Cells(2, 3), "Grüße");
    EXPECT_EQ(h.Cells(3, 3), "x");
    ASSERT_TRUE(h.HasCellProperties(2, 3));
    const TCellProperties* q = h.GetCellProperties(2, 3);
    EXPECT_EQ(q->BrushColor(), TColor(0x00FFFF));
    EXPECT_EQ(q->FontColor(), TColor(0x123456));
    EXPECT_EQ(q->FontName(), "Arial");
    EXPECT_EQ(q->FontStyle(), TFontStyle::fsBold | TFontStyle::fsItalic);
    EXPECT_TRUE(q->ReadOnly());
    EXPECT_EQ(q->OwnerCol(), 2);
    EXPECT_EQ(q->OwnerRow(), 3);
}

TEST(VxStringGridBinStream, TextKindsByTheirUtf8Form)
{
    struct Case { QString text; int kind; };
    const Case cases[] = {
        {QStringLiteral("abc"), 6},
        {QString(300, QLatin1Char('x')), 12},
        {QStringLiteral("aé"), 20},          // 3 UTF-8 bytes for 2 characters
        {QStringLiteral("é"), 18},           // 2 bytes for 1 character: twice as many
        {QStringLiteral("中文"), 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        BinGrid a(2, 2), b(2, 2);
        a.SetCells(0, 0, c.text);
        const QByteArray s = a.SaveRectToBinStream(TGridRect{0, 0, 0, 0});
        EXPECT_EQ(TextKind(s), c.kind);
        ASSERT_TRUE(b.LoadAtPointFromBinStream(TPoint{1, 1}, s));
        EXPECT_EQ(b.Cells(1, 1), c.text);
    }
}

TEST(VxStringGridBinStream, FullGridThroughAFileWithGraphicsAndProgress)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.bin");
    BinGrid a(3, 4);
    a.SetColWidths(2, 123);
    a.SetRowHeights(3, 31);
    TCellGraphic* check = a.CreateCellGraphic(1, 2);
    check->SetCellType(TCellType::ctCheckBox);
    check->SetCellBoolean(true);
    check->SetCellValue(-2.5);
    QList<int> progress;
    a.OnFileProgress = [&](QObject*, int p) { progress << p; };
    a.SaveToBinFile(file);
    EXPECT_EQ(progress, (QList<int>{0, 33, 67, 100}));

    BinGrid b(7, 9);
    b.SetColWidths(0, 10);
    b.LoadFromBinFile(file);
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.RowCount(), 4);
    EXPECT_EQ(b.ColWidths(2), 123);
    EXPECT_EQ(b.ColWidths(0), a.ColWidths(0));
    EXPECT_EQ(b.RowHeights(3), 31);
    EXPECT_EQ(b.Cells(2, 3), "23");
    ASSERT_NE(b.GetCellGraphic(1, 2), nullptr);
    EXPECT_EQ(b.GetCellGraphic(1, 2)->CellType(), TCellType::ctCheckBox);
    EXPECT_TRUE(b.GetCellGraphic(1, 2)->CellBoolean());
    EXPECT_EQ(b.GetCellGraphic(1, 2)->CellValue(), -2.5);

    EXPECT_THROW(b.LoadFromBinFile(dir.filePath("missing.bin")), EVxGridError);
    EXPECT_THROW(a.SaveToBinFile(dir.filePath("no/such/folder/grid.bin")), EVxGridError);

    // A stream cut short loads nothing, and says it is damaged.
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    QFile cut(dir.filePath("cut.bin"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 3));
    cut.close();
    try {
        b.LoadFromBinFile(dir.filePath("cut.bin"));
        ADD_FAILURE() << "loaded";
    } catch (const EVxGridError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Stream read error: " + dir.filePath("cut.bin").toStdString() + " is damaged; nothing was loaded");
    }
    EXPECT_EQ(b.Cells(2, 3), "23");
}

TEST(VxStringGridBinStream, AWholeGridSavedWithoutItsFixedCellsLoadsBackInPlace)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.bin");
    BinGrid a(4, 3);
    FixedCorner(a, false);
    a.SetColWidths(3, 77);
    a.SaveToBinFile(file);

    BinGrid b(7, 9);
    FixedCorner(b, true);
    b.LoadFromBinFile(file);
    EXPECT_EQ(b.ColCount(), 4);
    EXPECT_EQ(b.RowCount(), 3);
    EXPECT_EQ(b.ColWidths(3), 77);
    EXPECT_EQ(b.Cells(0, 0), "");   // the fixed cells were not saved
    EXPECT_EQ(b.Cells(0, 1), "");
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < 4; ++c)
            EXPECT_EQ(b.Cells(c, r), a.Cells(c, r));
}

// A grid of no records saved without its fixed cells is an empty block with its columns: it loads back as such,
// where the footer's row, computed, is not a record.
TEST(VxStringGridBinStream, AWholeGridOfNoRecordsLoadsBackWithItsColumns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("empty.bin");
    BinGrid a(4, 2);
    FixedCorner(a, false);
    FooterSums(a, 2);
    ASSERT_EQ(a.RowCount(), 2);   // the fixed row and the footer's
    a.SaveToBinFile(file);

    BinGrid b(7, 9);
    FixedCorner(b, false);
    FooterSums(b, 2);
    ASSERT_NO_THROW(b.LoadFromBinFile(file));
    EXPECT_EQ(b.ColCount(), 4);
    EXPECT_EQ(b.RowCount(), 2);
    EXPECT_EQ(b.Cells(1, 0), "");   // the fixed cells were not saved
}

TEST(VxStringGridBinStream, RowsPast65535KeepTheirPlace)
{
    BinGrid a(2, 65540), b(2, 6);
    const QByteArray s = a.SaveRectToBinStream(TGridRect{1, 65535, 1, 65536});
    ASSERT_TRUE(b.LoadAtPointFromBinStream(TPoint{1, 1}, s));
    EXPECT_EQ(b.Cells(1, 1), "165535");
    EXPECT_EQ(b.Cells(1, 2), "165536");
}

TEST(VxStringGridBinStream, CellsPastTheGridsEdgeAreLeftOut)
{
    BinGrid a(4, 4), b(3, 3);
    ASSERT_TRUE(b.LoadAtPointFromBinStream(TPoint{2, 1}, a.SaveRectToBinStream(TGridRect{0, 0, 1, 0})));
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.Cells(2, 1), "00");
    EXPECT_EQ(b.Cells(0, 1), "01");   // nothing wrapped round
}

TEST(VxStringGridBinStream, DamagedStreamsChangeNothing)
{
    BinGrid a(3, 3);
    const QByteArray good = a.SaveRectToBinStream(TGridRect{0, 0, 1, 1});
    const auto stream = [](qint64 cols, qint64 rows, bool full, const QString& widths,
                           std::initializer_list<std::pair<int, int>> cells) {
        QByteArray out;
        TComponentWriter w(out);
        w.BeginImage("TGridPropIO");
        w.WriteInteger("ColCount", cols);
        w.WriteInteger("RowCount", rows);
        w.WriteText("ColWidths", widths);
        w.WriteText("RowHeights", QStringLiteral("20,20"));
        w.WriteBoolean("FullGrid", full);
        w.EndImage();
        for (const auto& [c, r] : cells) {
            w.BeginImage("TGridCellIO");
            w.WriteInteger("Col", c);
            w.WriteInteger("Row", r);
            w.WriteText("Cell", QStringLiteral("bad"));
            w.WriteBoolean("HasProp", false);
            w.EndImage();
        }
        return out;
    };
    QByteArray unknownClass = good;
    unknownClass.replace("TGridCellIO", "TGridCellXX");
    QByteArray badSignature = good;
    badSignature[0] = 'X';
    const QByteArray cases[] = {
        good.left(good.size() - 3),
        badSignature,
        unknownClass,
        QByteArray(),
        stream(1, 2000000, false, {}, {}),                       // two million rows on a few bytes
        stream(0, 5, false, {}, {}),                             // rows without columns
        stream(Max_Exchange_Cols + 1, 1, false, {}, {{0, 0}}),
        stream(1, 1, false, {}, {{0, 0}, {0, 1}}),               // more cells than the block declares
        stream(2, 1, false, {}, {{5, 5}, {9, 5}}),               // a cell outside the declared block
        stream(2, 2, true, QStringLiteral("20"), {{0, 0}}),      // a full grid with one width for two columns
        stream(2, 2, true, QStringLiteral("20,x"), {{0, 0}}),
    };
    for (const QByteArray& bad : cases) {
        SCOPED_TRACE(bad.toHex().left(80).toStdString());
        BinGrid c(3, 3);
        EXPECT_FALSE(c.LoadAtPointFromBinStream(TPoint{1, 1}, bad));
        EXPECT_EQ(c.RowCount(), 3);
        EXPECT_EQ(c.ColCount(), 3);
        EXPECT_EQ(c.Cells(1, 1), "11");
    }
    // A terminating zero after the last record is no record.
    BinGrid d(3, 3);
    EXPECT_TRUE(d.LoadAtPointFromBinStream(TPoint{1, 1}, good + '\0'));
    EXPECT_EQ(d.Cells(2, 2), "11");
}

TEST(VxStringGridBinStream, RadioOptionsTravelWithTheirGroupButABorrowedListStays)
{
    BinGrid a(3, 2), b(3, 2);
    *a.CreateRadio(0, 0, 1, 2) << "Ü" << "" << "three";
    QStringList borrowed{"x", "y"};
    a.AddRadio(1, 0, 0, 1, &borrowed);
    const QByteArray s = a.SaveRectToBinStream(TGridRect{0, 0, 2, 1});
    EXPECT_TRUE(s.contains("TGridSLIO"));
    EXPECT_EQ(s.count("TGridSLIO"), 1);
    ASSERT_TRUE(b.LoadFromBinStream(s));
    ASSERT_NE(b.GetRadioStrings(0, 0), nullptr);
    EXPECT_NE(b.GetRadioStrings(0, 0), a.GetRadioStrings(0, 0));
    EXPECT_EQ(*b.GetRadioStrings(0, 0), (QStringList{"Ü", "", "three"}));
    int index = 0;
    EXPECT_TRUE(b.GetRadioIdx(0, 0, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(b.GetCellGraphic(0, 0)->CellBoolean());
    EXPECT_TRUE(b.GetCellGraphic(0, 0)->CellCreated());
    EXPECT_FALSE(b.IsRadio(1, 0));
    EXPECT_TRUE(b.HasCellProperties(1, 0));
    EXPECT_EQ(b.Cells(1, 0), "10");
}

namespace {
QImage Picture(QRgb Color)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Color);
    image.setPixel(4, 2, qRgb(1, 2, 3));   // one odd corner, so a flipped or shifted copy shows
    return image;
}

QRgb PixelOf(const TBitmap* B, int X, int Y) { return B ? B->Image().pixel(X, Y) : 0; }
} // namespace

// The grid's own clipboard and drop format carries what its graphics own, not only their settings.
TEST(VxStringGridBinStream, GraphicsOwnedByTheCellRoundTripWithTheirPictures)
{
    QTemporaryDir dir;
    const QString picturePath = dir.filePath("logo.png");
    ASSERT_TRUE(Picture(qRgb(0, 0, 255)).save(picturePath));
    BinGrid a(4, 3);
    a.CreateBitmap(0, 0, true, TCellHAlign::haLeft, TCellVAlign::vaTop)->SetImage(Picture(qRgb(255, 0, 0)));
    a.CreateIcon(1, 0, TCellHAlign::haRight, TCellVAlign::vaCenter)->SetImage(Picture(qRgb(0, 255, 0)));
    a.CreatePicture(2, 0, false, TStretchMode::Stretch, 2, TCellHAlign::haCenter, TCellVAlign::vaBottom)
        ->SetImage(Picture(qRgb(9, 9, 9)));
    a.CreateFilePicture(3, 0, false, TStretchMode::noStretch, 0, TCellHAlign::haLeft, TCellVAlign::vaTop)
        ->SetFilename(picturePath);
    TCellGraphic* radio = a.CreateCellGraphic(0, 1);
    radio->SetCellType(TCellType::ctRadio);
    radio->CellBitmap().Set(std::make_unique<QStringList>(QStringList{"Low", "Médium", ""}).release());
    radio->SetCellCreated(true);
    radio->SetCellIndex(1);
    TCellGraphic* multi = a.CreateCellGraphic(1, 1);
    multi->SetMultiImage(1, 1, 0, TCellHAlign::haLeft, TCellVAlign::vaTop, {});
    TIntList* indexes = multi->CellBitmap().As<TIntList>();
    ASSERT_NE(indexes, nullptr);
    indexes->Add(3);
    indexes->Add(-1);
    TBitmap borrowed;   // the application's own: its cell keeps its properties but no graphic
    borrowed.SetImage(Picture(qRgb(7, 7, 7)));
    a.AddBitmap(2, 1, &borrowed, false, TCellHAlign::haLeft, TCellVAlign::vaTop);

    BinGrid b(4, 3);
    ASSERT_TRUE(b.LoadFromBinStream(a.SaveToBinStream()));

    const struct {
        int Col, Row;
        TCellType Type;
        QRgb Color;   // of the picture's first pixel; 0 for the kinds without one
    } kinds[] = {
        {0, 0, TCellType::ctBitmap, qRgb(255, 0, 0)},  {1, 0, TCellType::ctIcon, qRgb(0, 255, 0)},
        {2, 0, TCellType::ctPicture, qRgb(9, 9, 9)},   {3, 0, TCellType::ctFilePicture, 0},
        {0, 1, TCellType::ctRadio, 0},                 {1, 1, TCellType::ctImages, 0},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(testing::Message() << k.Col << "," << k.Row);
        TCellGraphic* g = b.GetCellGraphic(k.Col, k.Row);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->CellType(), k.Type);
        EXPECT_TRUE(g->CellCreated());
        if (k.Color != 0) {
            const TBitmap* image = (k.Type == TCellType::ctIcon ? g->CellIcon() : g->CellBitmap()).As<TBitmap>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->Image().size(), QSize(5, 3));
            EXPECT_EQ(PixelOf(image, 0, 0), k.Color);
            EXPECT_EQ(PixelOf(image, 4, 2), qRgb(1, 2, 3));
        }
    }
    EXPECT_TRUE(b.GetCellGraphic(0, 0)->CellTransparent());
    EXPECT_EQ(b.GetCellGraphic(1, 0)->CellHAlign(), TCellHAlign::haRight);
    ASSERT_NE(b.GetCellGraphic(3, 0)->CellBitmap().As<TFilePicture>(), nullptr);
    EXPECT_EQ(b.GetCellGraphic(3, 0)->CellBitmap().As<TFilePicture>()->Filename(), picturePath);
    EXPECT_EQ(b.GetCellGraphic(3, 0)->CellBitmap().As<TFilePicture>()->Width(), 5);
    ASSERT_NE(b.GetCellGraphic(0, 1)->CellBitmap().As<QStringList>(), nullptr);
    EXPECT_EQ(*b.GetCellGraphic(0, 1)->CellBitmap().As<QStringList>(), (QStringList{"Low", "Médium", ""}));
    EXPECT_EQ(b.GetCellGraphic(0, 1)->CellIndex(), 1);
    ASSERT_NE(b.GetCellGraphic(1, 1)->CellBitmap().As<TIntList>(), nullptr);
    EXPECT_EQ(b.GetCellGraphic(1, 1)->CellBitmap().As<TIntList>()->StrValue(), "3,-1");
    EXPECT_EQ(b.GetCellGraphic(2, 1), nullptr);
    EXPECT_TRUE(b.HasCellProperties(2, 1));

    // A payload record whose picture is damaged makes the whole stream damaged.
    QByteArray damaged = a.SaveToBinStream();
    const qsizetype bmp = damaged.indexOf("BM");
    ASSERT_GT(bmp, 0);
    damaged[bmp + 1] = 'X';
    BinGrid c(4, 3);
    EXPECT_FALSE(c.LoadFromBinStream(damaged));
    EXPECT_EQ(c.GetCellGraphic(0, 0), nullptr);
}

// 25 cells holding 54 KB pictures that state 4096 x 4096 each took 42.6 s and 2.07 GB when pasted: only the cells'
// text was counted. Each picture counts what its header states against the same budget, before any picture is
// decoded, and a block past the budget is refused whole.
TEST(VxStringGridBinStream, PicturesCountAgainstTheLoadBudgetBeforeAnyIsDecoded)
{
    BinGrid a(4, 3);
    QImage large(300, 200, QImage::Format_RGB32);
    large.fill(qRgb(40, 50, 60));
    a.CreateBitmap(0, 0, false, TCellHAlign::haLeft, TCellVAlign::vaTop)->SetImage(large);
    a.CreatePicture(1, 0, false, TStretchMode::noStretch, 0, TCellHAlign::haLeft, TCellVAlign::vaTop)->SetImage(large);
    const QByteArray stream = a.SaveToBinStream();
    const qint64 pictures = 2 * 300 * 200 * 4;

    BinGrid b(4, 3);
    SetGridLoadBudgetBytes(pictures);   // the cells' text passes it with the pictures
    EXPECT_THROW(b.LoadFromBinStream(stream), EVxGridError);
    SetGridLoadBudgetBytes(0);
    EXPECT_EQ(b.Cells(0, 0), "00");
    EXPECT_EQ(b.GetCellGraphic(0, 0), nullptr);
    EXPECT_EQ(b.GetCellGraphic(1, 0), nullptr);

    SetGridLoadBudgetBytes(pictures + 64 * 1024);
    EXPECT_TRUE(b.LoadFromBinStream(stream));
    SetGridLoadBudgetBytes(0);
    ASSERT_NE(b.GetCellGraphic(1, 0), nullptr);
    ASSERT_NE(b.GetCellGraphic(1, 0)->CellBitmap().As<TBitmap>(), nullptr);
    EXPECT_EQ(b.GetCellGraphic(1, 0)->CellBitmap().As<TBitmap>()->Image().size(), QSize(300, 200));
}

// 25 pasted icon cells of 122 KB each took 70 s and 6 GB: an icon counted the size its directory states, 256 x 256
// at most, while Qt's reader makes the size its entry's own header states. That size is what the budget counts.
TEST(VxStringGridBinStream, AnIconCountsThePictureItsEntryMakesAgainstTheBudget)
{
    BinGrid a(2, 2);
    QImage icon(40, 30, QImage::Format_ARGB32);
    icon.fill(qRgb(0, 0, 255));
    a.CreateIcon(0, 0, TCellHAlign::haLeft, TCellVAlign::vaTop)->SetImage(icon);
    QByteArray stream = a.SaveToBinStream();
    // The directory now says 0 (256 or more), the entry's header 5000 x 5000, in as many bytes.
    const qsizetype ico = stream.indexOf(QByteArray("\0\0\1\0\1\0\x28\x1E", 8));
    ASSERT_GT(ico, 0);
    stream[ico + 6] = 0;
    stream[ico + 7] = 0;
    qToLittleEndian<qint32>(5000, stream.data() + ico + 22 + 4);
    qToLittleEndian<qint32>(2 * 5000, stream.data() + ico + 22 + 8);

    BinGrid b(2, 2);
    SetGridLoadBudgetBytes(4 << 20);
    ExpectPeakUnder(16LL << 20, "an icon cell of 5000 x 5000",
                    [&] { EXPECT_THROW(b.LoadFromBinStream(stream), EVxGridError); });
    SetGridLoadBudgetBytes(0);
    EXPECT_EQ(b.GetCellGraphic(0, 0), nullptr);
    // Past the pixel limit it is never decoded, whatever the budget: refused with its message, not as damaged.
    EXPECT_THROW(b.LoadFromBinStream(stream), EVxGridError);
}

// A file picture cell is decoded from its file when the cell is made: a block naming one large picture in many
// cells decoded it in each, past the budget. The picture a file holds counts, once for all the cells naming it,
// which share its decoding.
TEST(VxStringGridBinStream, AFilePictureCountsItsFilesPictureAgainstTheBudget)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.png");
    QImage large(600, 500, QImage::Format_RGB32);
    large.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(large.save(path));
    BinGrid a(3, 1);
    for (int c = 0; c < 3; ++c)
        a.CreateFilePicture(c, 0, false, TStretchMode::noStretch, 0, TCellHAlign::haLeft, TCellVAlign::vaTop)
            ->SetFilename(path);
    const QByteArray stream = a.SaveToBinStream();

    BinGrid b(3, 1);
    SetGridLoadBudgetBytes(600 * 500 * 4);   // the cells' text passes it with the picture
    EXPECT_THROW(b.LoadFromBinStream(stream), EVxGridError);
    EXPECT_EQ(b.GetCellGraphic(0, 0), nullptr);
    SetGridLoadBudgetBytes(600 * 500 * 4 + 64 * 1024);
    EXPECT_TRUE(b.LoadFromBinStream(stream));
    SetGridLoadBudgetBytes(0);
    ASSERT_NE(b.GetFilePicture(2, 0), nullptr);
    EXPECT_EQ(b.GetFilePicture(2, 0)->Width(), 600);
}

TEST(VxStringGridBinStream, NodesTravelWithTheirRowsAndAFullLoadReplacesTheOutline)
{
    BinGrid a(2, 8);
    a.AddNode(1, 4);   // rows 1-4, holding the node of rows 2-3
    a.AddNode(2, 2);
    a.AddNode(5, 3);   // rows 5-7, contracted: its children are hidden rows
    a.ContractNode(5);
    ASSERT_EQ(a.RowCount(), 6);

    BinGrid b(3, 3);
    b.AddNode(0, 3);
    ASSERT_TRUE(b.LoadFromBinStream(a.SaveToBinStream()));
    ASSERT_EQ(b.RowCount(), 6);
    EXPECT_FALSE(b.IsNode(0));
    EXPECT_EQ(b.Nodes().NodeCount(), 3);
    EXPECT_EQ(b.GetNodeSpan(1), 4);
    EXPECT_EQ(b.GetNodeSpan(2), 2);
    EXPECT_EQ(b.GetNodeLevel(2), 2);
    // The stream holds only the rows it showed: the closed node comes open over its own row.
    EXPECT_TRUE(b.IsNode(5));
    EXPECT_EQ(b.GetNodeSpan(5), 1);
    EXPECT_FALSE(b.GetNodeState(5));
    EXPECT_EQ(b.Cells(0, 5), "05");
    b.ContractNode(1);
    EXPECT_EQ(b.RowCount(), 3);   // rows 2-4 hidden under the first node

    // Dropped below a column: only column 0 holds nodes, and the node's text still arrives.
    BinGrid c(3, 6);
    ASSERT_TRUE(c.LoadAtPointFromBinStream(TPoint{1, 0}, a.SaveRectToBinStream(TGridRect{0, 1, 0, 2})));
    EXPECT_FALSE(c.HasNodes());
    EXPECT_EQ(c.Cells(1, 0), "01");
    EXPECT_EQ(c.GetCellType(1, 0), TCellType::ctNode);
}
