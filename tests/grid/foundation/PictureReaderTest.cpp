#include "grid/foundation/PictureReader.h"
#include "support/HostileFiles.h"
#include "support/PeakMemory.h"
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace hostile;

namespace {

QByteArray IcoWrittenByQt(const QImage& Image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, "ICO");
    return bytes;
}

// An icon entry of 24 or 16 bits a pixel: Colours' pixels, and its mask, in which a set bit stands for a pixel that
// shows what lies behind the icon; Masked names them.
QByteArray MaskedIconEntry(const QImage& Colours, const std::function<bool(int, int)>& Masked, int Bits = 24)
{
    const int width = Colours.width(), height = Colours.height();
    QByteArray pixels, mask;
    for (int y = height - 1; y >= 0; --y) {   // the bottom row first
        QByteArray row, bits((width + 31) / 32 * 4, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = Colours.pixel(x, y);
            if (Bits == 16) {
                const int v = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3;
                row += char(v & 0xff);
                row += char(v >> 8);
            } else {
                row += char(qBlue(c));
                row += char(qGreen(c));
                row += char(qRed(c));
            }
            if (Masked(x, y))
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        pixels += row + QByteArray((4 - row.size() % 4) % 4, '\0');
        mask += bits;
    }
    return IconEntryHeader(width, height, Bits) + pixels + mask;
}

} // namespace

// The mask of an icon entry without alpha was read as nothing: its masked pixels were opaque. They are transparent,
// and the others keep their colours. An entry of 16 bits a pixel, which Qt's reader does not take, showed nothing.
TEST(PictureReader, AnIconsMaskMakesItsPixelsTransparent)
{
    QImage colours(19, 3, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(8 * x, 66 * y, 255));   // five bits a channel keep each of them
    const auto masked = [](int x, int y) { return (x + y) % 3 == 0 || x == 18; };
    for (const int bits : {24, 16}) {
        SCOPED_TRACE(bits);
        const QImage read = ReadPicture(IconOf(MaskedIconEntry(colours, masked, bits), 19, 3));
        ASSERT_EQ(read.size(), colours.size());
        const auto inFive = [bits](int c) { return bits == 24 ? c : (c >> 3) << 3 | (c >> 3) >> 2; };
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x) {
                SCOPED_TRACE(testing::Message() << x << ", " << y);
                const QRgb c = colours.pixel(x, y);
                if (masked(x, y))
                    EXPECT_EQ(qAlpha(read.pixel(x, y)), 0);
                else
                    EXPECT_EQ(read.pixel(x, y), qRgb(inFive(qRed(c)), inFive(qGreen(c)), inFive(qBlue(c))));
            }
    }
}

// A 154 KB PNG held the reader 7-26 s and 1.4 GB, and each image kept 316 MB of text: the text chunks were
// inflated before the size was even asked. They never reach the decoder now, in a PNG or in an icon's entry.
TEST(PictureReader, APngsTextNeverReachesTheDecoder)
{
    const QByteArray png = GreyPng(16, 8, 0x80, {PngTextChunk(64 << 20), PngChunk("tEXt", "Title\0words")});
    ASSERT_LT(png.size(), 200 << 10);
    const QByteArray icon = IconOf(png, 16, 8);
    const struct {
        const char* what;
        const QByteArray& bytes;
        const char* format;
    } cases[] = {{"a PNG", png, nullptr}, {"a PNG named", png, "PNG"}, {"an icon", icon, "ICO"}, {"an icon found", icon, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image;
        ExpectPeakUnder(16LL << 20, c.what, [&] { image = ReadPicture(c.bytes, c.format); });
        ASSERT_EQ(image.size(), QSize(16, 8));
        EXPECT_EQ(qGray(image.pixel(15, 7)), 0x80);
        EXPECT_TRUE(image.textKeys().isEmpty());
        EXPECT_EQ(StatedPictureSize(c.bytes, c.format), QSize(16, 8));
    }
}

// An 8.3 MB PNG of one pixel held the reader 25.7 s: the decoder inflates whatever data follows the rows. Data
// that does not end with the rows, or ends before them, is refused; a picture's own data loads.
TEST(PictureReader, APngWhoseDataDoesNotEndWithItsRowsIsRefused)
{
    ExpectPeakUnder(8LL << 20, "32 MB past one pixel", [&] { EXPECT_TRUE(ReadPicture(GreyPng(1, 1, 9, {}, 32 << 20)).isNull()); });
    const QByteArray whole = GreyPng(64, 64, 9);
    const qsizetype data = whole.indexOf("IDAT");
    const quint32 length = qFromBigEndian<quint32>(whole.constData() + data - 4);
    EXPECT_TRUE(ReadPicture(whole.left(data - 4) + PngChunk("IDAT", whole.mid(data + 4, length / 2)) +
                            PngChunk("IEND", {})).isNull());
    EXPECT_TRUE(ReadPicture(GreyPng(64, 64, 9).chopped(12)).isNull());   // no end
    EXPECT_EQ(qGray(ReadPicture(GreyPng(64, 64, 9)).pixel(63, 63)), 9);

    // Qt's own PNGs, in colour and with transparency, load as they were written.
    QImage source(40, 30, QImage::Format_ARGB32);
    source.fill(qRgba(10, 200, 30, 128));
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "PNG"));
    EXPECT_EQ(ReadPicture(written).convertToFormat(QImage::Format_ARGB32), source);
}

// A 122 KB icon whose directory said 256 x 256 made a 5600 x 5600 picture: Qt's reader takes the entry's own
// header. That header is what counts, and a PNG entry's is its image header.
TEST(PictureReader, AnIconCountsThePictureItsEntryHolds)
{
    const QByteArray large = IconOf(MonoIconEntry(5600, 5600), 0, 0);
    EXPECT_EQ(StatedPictureSize(large, "ICO"), QSize(5600, 5600));
    EXPECT_EQ(StatedPictureBytes(large, "ICO"), 5600LL * 5600 * 4);
    ExpectPeakUnder(16LL << 20, "an icon of 5600 x 5600", [&] { EXPECT_TRUE(ReadPicture(large, "ICO").isNull()); });

    const QByteArray small = IconOf(MonoIconEntry(40, 30), 40, 30);
    EXPECT_EQ(StatedPictureSize(small, "ICO"), QSize(40, 30));
    EXPECT_EQ(ReadPicture(small, "ICO").size(), QSize(40, 30));
    EXPECT_EQ(StatedPictureSize(IconOf(GreyPng(300, 20), 0, 0), "ICO"), QSize(300, 20));
    const QByteArray largePng = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                                PngChunk("IHDR", BigEndian32(5000) + BigEndian32(4000) + QByteArray("\x08\0\0\0\0", 5)) +
                                PngChunk("IEND", {});
    EXPECT_EQ(StatedPictureSize(IconOf(largePng, 0, 0), "ICO"), QSize(5000, 4000));
    EXPECT_TRUE(ReadPicture(IconOf(largePng, 0, 0)).isNull());

    QImage source(24, 16, QImage::Format_ARGB32);
    source.fill(qRgb(200, 0, 0));
    const QByteArray written = IcoWrittenByQt(source);
    EXPECT_EQ(StatedPictureSize(written, "ICO"), QSize(24, 16));
    EXPECT_EQ(ReadPicture(written, "ICO").pixel(23, 15), qRgb(200, 0, 0));
    EXPECT_FALSE(StatedPictureSize(QByteArray("\0\0\1\0\1\0", 6), "ICO").isValid());
}

// Bitmaps read from files take the same door: a user's file under its bounds, the program's resources too.
TEST(PictureReader, PictureFiles)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("p.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GreyPng(3, 2, 7, {PngTextChunk(1 << 20)}));
    file.close();
    const QImage image = ReadPictureFile(file.fileName());
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_TRUE(image.textKeys().isEmpty());
    EXPECT_TRUE(ReadPictureFile(dir.filePath("missing.png")).isNull());
    EXPECT_TRUE(ReadPictureFile(dir.path()).isNull());
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(ReadPictureFile(fifo).isNull());
}
