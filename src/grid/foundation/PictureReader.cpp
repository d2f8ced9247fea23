#include "grid/foundation/PictureReader.h"
#include "grid/foundation/JpegCodec.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace {

bool IsJpeg(const QByteArray& Bytes, const char* Format)
{
    return !Format && Bytes.startsWith("\xFF\xD8");
}

// The frame size of the first start-of-frame marker, walking the segments before it; none when a scan or the
// end comes first.
QSize JpegFrameSize(const QByteArray& Bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(Bytes.constData());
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

// What a reader's format states, and a GIF's logical screen besides: Qt's GIF reader states its first frame's
// size but sets aside its logical screen.
QSize StatedBy(QImageReader& Reader, const QByteArray& Bytes)
{
    QSize stated = Reader.size();
    if (Bytes.startsWith("GIF8") && Bytes.size() >= 10)
        stated = stated.expandedTo(QSize(qFromLittleEndian<quint16>(Bytes.constData() + 6),
                                         qFromLittleEndian<quint16>(Bytes.constData() + 8)));
    return stated;
}

bool PastTheLimit(QSize Stated)
{
    return Stated.isValid() && qint64(Stated.width()) * Stated.height() > Max_Picture_Pixels;
}

} // namespace

QSize StatedPictureSize(const QByteArray& Bytes, const char* Format)
{
    if (IsJpeg(Bytes, Format))
        return JpegFrameSize(Bytes);
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, Format);
    return StatedBy(reader, Bytes);
}

long long StatedPictureBytes(const QByteArray& Bytes, const char* Format)
{
    const QSize stated = StatedPictureSize(Bytes, Format);
    const long long pixels =
        stated.isValid() ? static_cast<long long>(stated.width()) * stated.height() : Max_Picture_Pixels;
    return pixels * 4;
}

// Qt's own limit holds each allocation alone, and a GIF's screen is allocated more than once: the size the header
// states is checked before any of them, with the reader that then decodes. A JPEG states its size before its first
// scan.
QImage ReadPicture(const QByteArray& Bytes, const char* Format)
{
    if (IsJpeg(Bytes, Format)) {
        const QSize stated = JpegFrameSize(Bytes);
        return stated.isValid() && !PastTheLimit(stated) ? DecodeJpeg(Bytes) : QImage();
    }
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, Format);
    if (PastTheLimit(StatedBy(reader, Bytes)))
        return QImage();
    QImage image;
    reader.read(&image);
    return image;
}
