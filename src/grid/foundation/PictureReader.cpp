#include "grid/foundation/PictureReader.h"
#include "grid/foundation/JpegCodec.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

QImage ReadPicture(const QByteArray& Bytes, const char* Format)
{
    if (!Format && Bytes.startsWith("\xFF\xD8"))
        return DecodeJpeg(Bytes);
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, Format);
    // Qt's own limit holds each allocation alone, and a GIF's screen is allocated more than once: the size its
    // header states is checked before any of them.
    // Qt's GIF reader states its first frame's size but sets aside its logical screen.
    QSize stated = reader.size();
    if (Bytes.startsWith("GIF8") && Bytes.size() >= 10)
        stated = stated.expandedTo(QSize(qFromLittleEndian<quint16>(Bytes.constData() + 6),
                                         qFromLittleEndian<quint16>(Bytes.constData() + 8)));
    if (stated.isValid() && qint64(stated.width()) * stated.height() > Max_Picture_Pixels)
        return QImage();
    QImage image;
    reader.read(&image);
    return image;
}
