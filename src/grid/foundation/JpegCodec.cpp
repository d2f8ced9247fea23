/*
 * Hands JPEG reading and writing to entry points of a separately loaded module, giving an empty
 * result when an entry is not found.
 */
#include "grid/foundation/JpegCodec.h"
#include "grid/foundation/JpegModule.h"
#include "platform/Module.h"
#include <QImage>

QImage DecodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    // Looked up on the first non-empty input and kept from then on, a failed lookup included.
    static const auto decode = ModuleEntryOf<TJpegModuleDecode>(Jpeg_Module_Name, Jpeg_Module_Decode);
    QImage image;
    if (decode)
        decode(&data, &image);
    return image;
}

QByteArray EncodeJpeg(const QImage& image, int Quality)
{
    if (image.isNull())
        return {};
    static const auto encode = ModuleEntryOf<TJpegModuleEncode>(Jpeg_Module_Name, Jpeg_Module_Encode);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    if (encode)
        encode(&rgb, Quality, &bytes);
    return bytes;
}
