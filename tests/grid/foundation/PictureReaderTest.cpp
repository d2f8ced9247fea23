#include "grid/foundation/PictureReader.h"
#include "support/HostileFiles.h"
#include "support/PeakMemory.h"
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <QProcess>
#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>
#include <vector>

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

namespace {

// A 16- or 32-bit icon entry in one of the layouts other programs write: five bits a channel with no masks stated,
// or the masks stated after a 40-byte header or inside a 108-byte one.
struct TStatedLayout {
    const char* Name;
    int Bits;
    int Header;   // 0: no masks stated
    quint32 Red, Green, Blue;
};
const TStatedLayout Stated_Layouts[] = {
    {"16 bits, five a channel", 16, 0, 0x7c00, 0x03e0, 0x001f},
    {"16 bits, five a channel, stated", 16, 40, 0x7c00, 0x03e0, 0x001f},
    {"16 bits, six of green, stated", 16, 40, 0xf800, 0x07e0, 0x001f},
    {"32 bits, stated after the header", 32, 40, 0xff0000, 0xff00, 0xff},
    {"32 bits, stated inside a 108-byte header", 32, 108, 0xff0000, 0xff00, 0xff},
    {"32 bits, red and blue swapped, inside a 108-byte header", 32, 108, 0xff, 0xff00, 0xff0000},
    {"16 bits, six of green, inside a 108-byte header", 16, 108, 0xf800, 0x07e0, 0x001f},
    {"16 bits, six of green, inside a 124-byte header", 16, 124, 0xf800, 0x07e0, 0x001f},
    {"32 bits, red and blue swapped, inside a 124-byte header", 32, 124, 0xff, 0xff00, 0xff0000},
};

QByteArray StatedIconEntry(const TStatedLayout& Layout, int Width, int Height, quint32 Seed)
{
    QByteArray header = IconEntryHeader(Width, Height, Layout.Bits);
    if (Layout.Header) {
        qToLittleEndian<quint32>(3, header.data() + 16);   // the masks follow the header, or stand inside it
        QByteArray masks(Layout.Header == 40 ? 12 : Layout.Header - 40, '\0');
        qToLittleEndian<quint32>(Layout.Red, masks.data());
        qToLittleEndian<quint32>(Layout.Green, masks.data() + 4);
        qToLittleEndian<quint32>(Layout.Blue, masks.data() + 8);
        if (Layout.Header != 40)
            qToLittleEndian<quint32>(quint32(Layout.Header), header.data());
        if (Layout.Header >= 56)
            qToLittleEndian<quint32>(0xff000000u, masks.data() + 12);   // alpha
        header += masks;
    }
    QByteArray pixels, mask;
    quint32 state = Seed;
    const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    const int bytes = Layout.Bits / 8;
    for (int y = 0; y < Height; ++y) {
        QByteArray row((Width * bytes + 3) / 4 * 4, '\0'), bits((Width + 31) / 32 * 4, '\0');
        for (int x = 0; x < Width; ++x) {
            if (bytes == 2)
                qToLittleEndian<quint16>(quint16(next()), row.data() + 2 * x);
            else   // a fifth of the pixels wholly transparent, the others of any alpha
                qToLittleEndian<quint32>(next() % 5 == 0 ? next() & 0xffffff : next() << 8 ^ next(), row.data() + 4 * x);
            if (next() % 4 == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        pixels += row;
        mask += bits;
    }
    return header + pixels + mask;
}

// Each icon as Pillow reads it: its width, its height and its pixels as RGBA bytes.
std::vector<std::tuple<int, int, QByteArray>> Pillow_RGBA(const QStringList& Files)
{
    QProcess pillow;
    pillow.start("/usr/bin/python3", QStringList{"-c", R"(
import sys
from PIL import Image
for name in sys.argv[1:]:
    im = Image.open(name).convert("RGBA")
    print(im.size[0], im.size[1], im.tobytes().hex())
)"} + Files);
    EXPECT_TRUE(pillow.waitForFinished(120000) && pillow.exitCode() == 0) << pillow.readAllStandardError().toStdString();
    std::vector<std::tuple<int, int, QByteArray>> read;
    for (const QByteArray& line : pillow.readAllStandardOutput().trimmed().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3)
            read.emplace_back(fields[0].toInt(), fields[1].toInt(), QByteArray::fromHex(fields[2]));
    }
    return read;
}

} // namespace

// Icon entries of 16 and 32 bits against Pillow's reading of them: the same pixels (within one step of rounding a
// channel out to eight bits), the same transparent ones. A 16-bit entry stating its masks showed nothing; a 32-bit
// one showed its masks as its first three pixels, every pixel the one three places before it.
TEST(PictureReader, StatedMaskIconEntriesReadAsPillowReadsThem)
{
    QTemporaryDir dir;
    QStringList files;
    std::vector<QImage> ours;
    std::vector<const char*> names;
    for (const TStatedLayout& layout : Stated_Layouts)
        for (const int width : {1, 2, 3, 5, 17, 33})
            for (const int height : {1, 3, 16}) {
                QByteArray icon = IconOf(StatedIconEntry(layout, width, height, quint32(width * 31 + height)),
                                         width, height);
                icon[12] = char(layout.Bits);   // the bits a pixel the directory states, as the entry's
                files << dir.filePath(QStringLiteral("%1.ico").arg(files.size()));
                QFile file(files.back());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(icon) == icon.size());
                ours.push_back(ReadPicture(icon));
                names.push_back(layout.Name);
            }
    const auto theirs = Pillow_RGBA(files);
    ASSERT_EQ(theirs.size(), size_t(files.size()));
    for (size_t i = 0; i < theirs.size(); ++i) {
        const auto& [width, height, pixels] = theirs[i];
        const QImage& read = ours[i];
        SCOPED_TRACE(testing::Message() << names[i] << ", " << width << " x " << height);
        ASSERT_EQ(read.size(), QSize(width, height));
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char* p = pixels.constData() + (y * width + x) * 4;
                const QRgb c = read.pixel(x, y);
                const int alpha = quint8(p[3]);
                if (qAlpha(c) != alpha || (alpha != 0 && (std::abs(qRed(c) - quint8(p[0])) > 1 ||
                                                          std::abs(qGreen(c) - quint8(p[1])) > 1 ||
                                                          std::abs(qBlue(c) - quint8(p[2])) > 1)))
                    ++differ;
            }
        EXPECT_EQ(differ, 0);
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

// An entry stating its masks with a header longer than 40 bytes and too short to hold them: the masks were read
// from past its header, and at the end of the file past the file itself. Such an entry shows nothing.
TEST(PictureReader, ASixteenBitIconEntryWhoseHeaderCannotHoldItsMasksShowsNothing)
{
    for (const int headerSize : {41, 44, 48, 51}) {
        SCOPED_TRACE(headerSize);
        QByteArray entry = IconEntryHeader(1, 1, 16) + QByteArray(headerSize - 40, '\xff');
        qToLittleEndian<quint32>(quint32(headerSize), entry.data());
        qToLittleEndian<quint32>(3, entry.data() + 16);
        entry += QByteArray(4, '\x7f');   // the one pixel's row, and no mask
        QByteArray icon = IconOf(entry, 1, 1);
        icon[12] = 16;
        const QByteArray exact(icon.constData(), icon.size());   // nothing readable past its end
        EXPECT_TRUE(ReadPicture(exact).isNull());
    }
}
