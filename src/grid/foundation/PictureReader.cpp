#include "grid/foundation/PictureReader.h"
#include "grid/foundation/JpegCodec.h"
#include "platform/UserFile.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <zlib.h>

namespace {

// Qt's own limit on one image's memory, as the backstop behind the checks below: a picture at the limit in 16
// bits a channel.
constexpr int Allocation_Limit_Mb = int(Max_Picture_Pixels * 8 >> 20);
// What a PNG's image data may make past its rows: an encoder ends the data with the last row.
constexpr qint64 Png_Data_Slack = 1024;

enum class TKind { Jpeg, Png, Ico, Other };

TKind KindOf(const QByteArray& Bytes, const char* Format)
{
    QByteArray format = QByteArray(Format).toLower();
    if (!Format) {
        QBuffer buffer;
        buffer.setData(Bytes);
        buffer.open(QIODevice::ReadOnly);
        format = Bytes.startsWith("\xFF\xD8") ? QByteArray("jpeg") : QImageReader::imageFormat(&buffer);
    }
    if (format == "jpeg" || format == "jpg")
        return TKind::Jpeg;
    if (format == "png")
        return TKind::Png;
    return format == "ico" || format == "cur" ? TKind::Ico : TKind::Other;
}

const unsigned char* Data(const QByteArray& Bytes)
{
    return reinterpret_cast<const unsigned char*>(Bytes.constData());
}

bool PastTheLimit(QSize Size)
{
    return Size.isValid() && qint64(Size.width()) * Size.height() > Max_Picture_Pixels;
}

// ---- JPEG ----

// The frame size of the first start-of-frame marker, walking the segments before it; none when a scan or the
// end comes first.
QSize JpegFrameSize(const QByteArray& Bytes)
{
    const auto* d = Data(Bytes);
    const qsizetype n = Bytes.size();
    qsizetype i = 2;
    while (i < n) {
        if (d[i] != 0xFF)
            return {};
        while (i < n && d[i] == 0xFF)   // fill bytes
            ++i;
        if (i >= n)
            return {};
        const unsigned char marker = d[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))   // markers without a segment
            continue;
        if (marker == 0xD9 || marker == 0xDA || i + 2 > n)
            return {};
        const int length = (d[i] << 8) | d[i + 1];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || i + 7 > n)
                return {};
            const int height = (d[i + 3] << 8) | d[i + 4];
            const int width = (d[i + 5] << 8) | d[i + 6];
            return width > 0 && height > 0 ? QSize(width, height) : QSize();
        }
        if (length < 2)
            return {};
        i += length;
    }
    return {};
}

// ---- PNG ----

struct TPngHeader {
    QSize Size;
    int BitsPerPixel = 0;
    int Depth = 0;   // bits a channel
    bool Interlaced = false;
};

std::optional<TPngHeader> PngHeader(const QByteArray& Bytes)
{
    if (Bytes.size() < 33 || !Bytes.startsWith("\x89PNG\r\n\x1A\n") || qFromBigEndian<quint32>(Data(Bytes) + 8) != 13 ||
        std::memcmp(Bytes.constData() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto* d = Data(Bytes);
    const quint32 width = qFromBigEndian<quint32>(d + 16), height = qFromBigEndian<quint32>(d + 20);
    const int depth = d[24];
    int channels = 0;
    switch (d[25]) {
    case 0:
    case 3: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return std::nullopt;
    }
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX || depth == 0 || depth > 16)
        return std::nullopt;
    return TPngHeader{QSize(int(width), int(height)), channels * depth, depth, d[28] == 1};
}

// The bytes the image data inflates to: each row's filter byte and pixels, pass by pass when interlaced.
qint64 PngRowBytes(const TPngHeader& Header)
{
    const auto pass = [&](qint64 Width, qint64 Height) {
        return Width > 0 && Height > 0 ? Height * (1 + (Width * Header.BitsPerPixel + 7) / 8) : 0;
    };
    const qint64 w = Header.Size.width(), h = Header.Size.height();
    if (!Header.Interlaced)
        return pass(w, h);
    struct TPass { int X, Y, Dx, Dy; };
    constexpr std::array<TPass, 7> passes{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    qint64 total = 0;
    for (const TPass& p : passes)
        total += pass((w - p.X + p.Dx - 1) / p.Dx, (h - p.Y + p.Dy - 1) / p.Dy);
    return total;
}

// The chunks a picture is drawn from; text, profiles and the rest are inflated and kept by the decoder, and
// change no pixel.
bool KeptChunk(const char* Type)
{
    static const char* const kept[] = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "pHYs"};
    for (const char* k : kept)
        if (std::memcmp(Type, k, 4) == 0)
            return true;
    return false;
}

// Inflates the image data into a small window, only to learn that it ends with the picture's rows: the decoder
// would inflate whatever follows them.
class TPngDataCheck {
public:
    explicit TPngDataCheck(qint64 Rows) : FLeft(Rows + Png_Data_Slack) { FOk = inflateInit(&FStream) == Z_OK; }
    ~TPngDataCheck() { inflateEnd(&FStream); }
    TPngDataCheck(const TPngDataCheck&) = delete;
    TPngDataCheck& operator=(const TPngDataCheck&) = delete;

    void Feed(const unsigned char* Bytes, quint32 Size)
    {
        FStream.next_in = const_cast<unsigned char*>(Bytes);
        FStream.avail_in = Size;
        while (FOk && !FEnded && FStream.avail_in > 0) {
            std::array<unsigned char, 1 << 16> window;
            FStream.next_out = window.data();
            FStream.avail_out = uInt(window.size());
            const int result = inflate(&FStream, Z_NO_FLUSH);
            FLeft -= qint64(window.size() - FStream.avail_out);
            FEnded = result == Z_STREAM_END;
            FOk = FLeft >= 0 && (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR);
            if (result == Z_BUF_ERROR)   // no progress: the rest comes with the next chunk
                break;
        }
    }
    bool EndedWithTheRows() const { return FOk && FEnded; }

private:
    z_stream FStream{};
    qint64 FLeft;
    bool FOk = false;
    bool FEnded = false;
};

// The picture's own chunks, in their order: empty when a chunk runs past the file, nothing ends it, or its image
// data does not end with its rows.
QByteArray PlainPng(const QByteArray& Bytes, const TPngHeader& Header)
{
    const auto* d = Data(Bytes);
    const qsizetype n = Bytes.size();
    QByteArray plain = Bytes.left(8);
    TPngDataCheck data(PngRowBytes(Header));
    for (qsizetype at = 8; at + 12 <= n;) {
        const quint32 length = qFromBigEndian<quint32>(d + at);
        if (length > quint64(n - at - 12))
            return {};
        const char* type = Bytes.constData() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            data.Feed(d + at + 8, length);
        if (KeptChunk(type))
            plain.append(Bytes.constData() + at, 12 + qsizetype(length));
        at += 12 + qsizetype(length);
        if (std::memcmp(type, "IEND", 4) == 0)
            return data.EndedWithTheRows() ? plain : QByteArray();
    }
    return {};
}

// ---- icons ----

// Where the icon's first picture, the one Qt decodes, lies in the file; none when the directory is short.
std::optional<std::pair<qsizetype, qsizetype>> IconEntry(const QByteArray& Bytes)
{
    if (Bytes.size() < 22 || qFromLittleEndian<quint16>(Data(Bytes) + 4) == 0)
        return std::nullopt;
    const quint32 size = qFromLittleEndian<quint32>(Data(Bytes) + 14);
    const quint32 offset = qFromLittleEndian<quint32>(Data(Bytes) + 18);
    if (offset >= quint64(Bytes.size()))
        return std::nullopt;
    return std::pair(qsizetype(offset), qsizetype(std::min<quint64>(size, quint64(Bytes.size()) - offset)));
}

bool IsPngEntry(const QByteArray& Bytes, qsizetype Offset)
{
    return Bytes.size() - Offset >= 8 && std::memcmp(Bytes.constData() + Offset, "\x89PNG\r\n\x1A\n", 8) == 0;
}

// A bitmap entry's size: its bitmap header's, which Qt's reader takes where the directory says 0 and which may
// state any size at all; the larger of the two counts.
QSize IconBitmapSize(const QByteArray& Bytes, qsizetype Offset)
{
    if (Bytes.size() - Offset < 12)
        return {};
    const qint64 width = std::max<qint64>(quint8(Bytes[6]), qFromLittleEndian<qint32>(Data(Bytes) + Offset + 4));
    const qint64 height = std::max<qint64>(quint8(Bytes[7]), qFromLittleEndian<qint32>(Data(Bytes) + Offset + 8) / 2);
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return {};
    return QSize(int(width), int(height));
}

QSize IconSize(const QByteArray& Bytes)
{
    const auto entry = IconEntry(Bytes);
    if (!entry)
        return {};
    if (IsPngEntry(Bytes, entry->first)) {
        const auto header = PngHeader(Bytes.mid(entry->first, std::min<qsizetype>(entry->second, 33)));
        return header ? header->Size : QSize();
    }
    return IconBitmapSize(Bytes, entry->first);
}

// An entry of 16 or 32 bits may state which bits make each channel: three masks after a header of 40 bytes, or
// inside a longer one. A longer header too short to hold them states nothing readable.
constexpr quint32 Bit_Fields = 3;
bool StatesMasks(quint16 Bits, quint32 Compression, quint32 HeaderSize)
{
    return (Bits == 16 || Bits == 32) && Compression == Bit_Fields && (HeaderSize == 40 || HeaderSize >= 52);
}
qint64 PixelsAt(quint32 HeaderSize, quint32 Compression)
{
    return qint64(HeaderSize) + (Compression == Bit_Fields && HeaderSize == 40 ? 12 : 0);
}

// Qt's icon reader leaves the mask of an entry without alpha unread, so that its masked pixels stay opaque: they are
// made transparent here, from the mask after the entry's palette and pixels. An entry whose header Qt read
// otherwise is left as Qt read it.
QImage WithIconMask(QImage Image, const QByteArray& Bytes, qsizetype Offset, qsizetype Size)
{
    if (Image.isNull() || Size < 40)
        return Image;
    const unsigned char* entry = Data(Bytes) + Offset;
    const quint32 headerSize = qFromLittleEndian<quint32>(entry);
    const qint32 width = qFromLittleEndian<qint32>(entry + 4);
    const qint32 height = qFromLittleEndian<qint32>(entry + 8) / 2;
    const quint16 bits = qFromLittleEndian<quint16>(entry + 14);
    const quint32 compression = qFromLittleEndian<quint32>(entry + 16);
    const quint32 colours = qFromLittleEndian<quint32>(entry + 32);
    if (headerSize < 40 || bits == 0 || bits >= 32 ||
        (compression != 0 && !StatesMasks(bits, compression, headerSize)) || width != Image.width() ||
        height != Image.height())
        return Image;
    const qint64 palette = bits <= 8 ? qint64(colours ? colours : 1u << bits) * 4 : 0;
    const qint64 pixelRow = (qint64(width) * bits + 31) / 32 * 4;
    const qint64 maskRow = (qint64(width) + 31) / 32 * 4;
    const qint64 maskAt = PixelsAt(headerSize, compression) + palette + pixelRow * height;
    if (maskAt + maskRow * height > Size)
        return Image;
    if (Image.format() != QImage::Format_ARGB32 && Image.format() != QImage::Format_ARGB32_Premultiplied)
        Image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const unsigned char* mask = entry + maskAt + maskRow * (height - 1 - y);   // the bottom row first
        auto* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (mask[x / 8] & (0x80 >> (x % 8)))
                line[x] = 0;
    }
    return Image;
}

// One channel of a pixel of 16 or 32 bits out to eight bits, its bits repeated below themselves as far as they
// reach.
struct TChannel {
    quint32 Mask = 0;
    int Shift = 0;
    int Bits = 0;

    TChannel(quint32 M, int PixelBits) : Mask(PixelBits == 16 ? M & 0xffff : M)
    {
        if (Mask == 0)
            return;
        while (!(Mask >> Shift & 1))
            ++Shift;
        while (Bits + Shift < PixelBits && (Mask >> (Shift + Bits) & 1))
            ++Bits;
    }
    int Of(quint32 Pixel) const
    {
        if (Bits == 0)
            return 0;
        const quint32 v = (Pixel & Mask) >> Shift;
        if (Bits >= 8)
            return int(v >> (Bits - 8));
        quint32 out = 0;
        for (int at = 8 - Bits; at > -Bits; at -= Bits)
            out |= at >= 0 ? v << at : v >> -at;
        return int(out & 0xff);
    }
};

// Qt's icon reader takes no entry of 16 bits a pixel, and reads the masks a 32-bit entry states as its first
// pixels: such entries are read here, a 16-bit one five bits a channel (the top bit unused) or as the masks it
// states say, its mask then as any other's; a 32-bit one as its masks say, its top byte the alpha, as other
// programs read it. Null for any other entry.
QImage ReadMaskedIconEntry(const QByteArray& Bytes, qsizetype Offset, qsizetype Size)
{
    if (Size < 40)
        return {};
    const unsigned char* entry = Data(Bytes) + Offset;
    const quint32 headerSize = qFromLittleEndian<quint32>(entry);
    const qint32 width = qFromLittleEndian<qint32>(entry + 4);
    const qint32 height = qFromLittleEndian<qint32>(entry + 8) / 2;
    const quint16 bits = qFromLittleEndian<quint16>(entry + 14);
    const quint32 compression = qFromLittleEndian<quint32>(entry + 16);
    const bool stated = compression == Bit_Fields;
    if (headerSize < 40 || !(bits == 16 || (bits == 32 && stated)) ||
        (compression != 0 && !StatesMasks(bits, compression, headerSize)) || width <= 0 || height <= 0)
        return {};
    const qint64 pixelsAt = PixelsAt(headerSize, compression);
    const qint64 pixelRow = (qint64(width) * bits + 31) / 32 * 4;
    if (pixelsAt + pixelRow * height > Size)
        return {};
    const TChannel red(stated ? qFromLittleEndian<quint32>(entry + 40) : 0x7c00, bits);
    const TChannel green(stated ? qFromLittleEndian<quint32>(entry + 44) : 0x03e0, bits);
    const TChannel blue(stated ? qFromLittleEndian<quint32>(entry + 48) : 0x001f, bits);
    QImage image(width, height, bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = entry + pixelsAt + pixelRow * (height - 1 - y);   // the bottom row first
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 v = bits == 32 ? qFromLittleEndian<quint32>(row + 4 * x) : qFromLittleEndian<quint16>(row + 2 * x);
            line[x] = qRgba(red.Of(v), green.Of(v), blue.Of(v), bits == 32 ? int(v >> 24) : 255);
        }
    }
    return image;
}

// ---- Qt's readers ----

// What Qt's reader states, and a GIF's logical screen besides: Qt's GIF reader states its first frame's size but
// sets aside its logical screen, more than once.
QSize QtStatedSize(const QByteArray& Bytes, const char* Format)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, Format);
    QSize stated = reader.size();
    if (Bytes.startsWith("GIF8") && Bytes.size() >= 10)
        stated = stated.expandedTo(QSize(qFromLittleEndian<quint16>(Bytes.constData() + 6),
                                         qFromLittleEndian<quint16>(Bytes.constData() + 8)));
    return stated;
}

QImage QtRead(const QByteArray& Bytes, const char* Format)
{
    QImageReader::setAllocationLimit(Allocation_Limit_Mb);
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, Format);
    QImage image;
    reader.read(&image);
    return image;
}

QImage ReadPng(const QByteArray& Bytes)
{
    const auto header = PngHeader(Bytes);
    if (!header || PastTheLimit(header->Size))
        return {};
    const QByteArray plain = PlainPng(Bytes, *header);
    return plain.isEmpty() ? QImage() : QtRead(plain, "PNG");
}

// The bytes a pixel takes in the image the decoder makes: a PNG of 16 bits a channel is decoded at 64 bits a
// pixel, whatever it becomes after; never fewer than the 32 bits a picture is kept in.
int DecodedPixelBytes(const QByteArray& Bytes, const char* Format)
{
    std::optional<TPngHeader> png;
    switch (KindOf(Bytes, Format)) {
    case TKind::Jpeg: return 4;
    case TKind::Png: png = PngHeader(Bytes); break;
    case TKind::Ico:
        if (const auto entry = IconEntry(Bytes); entry && IsPngEntry(Bytes, entry->first))
            png = PngHeader(Bytes.mid(entry->first, std::min<qsizetype>(entry->second, 33)));
        break;
    case TKind::Other: {
        QBuffer buffer;
        buffer.setData(Bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage::Format format = QImageReader(&buffer, Format).imageFormat();
        if (format != QImage::Format_Invalid)
            return std::max(4, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
        return 8;
    }
    }
    return png && png->Depth > 8 ? 8 : 4;
}

} // namespace

QSize StatedPictureSize(const QByteArray& Bytes, const char* Format)
{
    switch (KindOf(Bytes, Format)) {
    case TKind::Jpeg: return JpegFrameSize(Bytes);
    case TKind::Png: {
        const auto header = PngHeader(Bytes);
        return header ? header->Size : QSize();
    }
    case TKind::Ico: return IconSize(Bytes);
    case TKind::Other: break;
    }
    return QtStatedSize(Bytes, Format);
}

long long StatedPictureBytes(const QByteArray& Bytes, const char* Format)
{
    const QSize stated = StatedPictureSize(Bytes, Format);
    const long long pixels =
        stated.isValid() ? static_cast<long long>(stated.width()) * stated.height() : Max_Picture_Pixels;
    return pixels * DecodedPixelBytes(Bytes, Format);
}

// The size is checked before any allocation, with the header the decoder then reads: Qt's own limit holds each
// allocation alone, its icon reader allocates past it, and a GIF's screen is allocated more than once.
QImage ReadPicture(const QByteArray& Bytes, const char* Format)
{
    switch (KindOf(Bytes, Format)) {
    case TKind::Jpeg: {
        const QSize stated = JpegFrameSize(Bytes);
        return stated.isValid() && !PastTheLimit(stated) ? DecodeJpeg(Bytes) : QImage();
    }
    case TKind::Png: return ReadPng(Bytes);
    case TKind::Ico: {
        // A PNG in an icon is read as any PNG is; Qt's icon reader would hand it to the PNG reader whole.
        const auto entry = IconEntry(Bytes);
        if (entry && IsPngEntry(Bytes, entry->first))
            return ReadPng(Bytes.mid(entry->first, entry->second));
        const QSize size = IconSize(Bytes);
        if (!entry || !size.isValid() || PastTheLimit(size))
            return {};
        QImage image = ReadMaskedIconEntry(Bytes, entry->first, entry->second);
        if (image.isNull())
            image = QtRead(Bytes, "ICO");
        return WithIconMask(std::move(image), Bytes, entry->first, entry->second);
    }
    case TKind::Other: break;
    }
    const QSize stated = QtStatedSize(Bytes, Format);
    return PastTheLimit(stated) ? QImage() : QtRead(Bytes, Format);
}

QImage ReadPictureFile(const QString& FileName)
{
    QByteArray bytes;
    if (FileName.startsWith(QLatin1String(":/"))) {
        QFile resource(FileName);   // the program's own
        if (!resource.open(QIODevice::ReadOnly))
            return {};
        bytes = resource.readAll();
    } else if (!Read_User_File(FileName, bytes)) {
        return {};
    }
    return ReadPicture(bytes);
}
