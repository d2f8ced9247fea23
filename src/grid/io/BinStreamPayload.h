#pragma once
// The records after a cell graphic in the binary cell stream that carry what the graphic owns: its bitmap,
// icon, picture, file picture, radio items or image indexes.
#include <QImage>
#include <QStringList>

class TCellGraphic;
class TComponentWriter;
struct TComponentImage;
enum class TCellType;

// What a payload record held, checked; its picture is decoded apart, once the whole block is known to fit.
struct TBinPayload {
    QImage Image;         // bitmap, icon and picture, once decoded; null when the record had none
    QStringList Lines;    // radio items, or image indexes
    QString FileName;     // file picture
    QByteArray Picture;   // the picture's file, before it is decoded
    const char* PictureFormat = nullptr;
};

// Whether graphics of the kind are followed by a payload record.
bool CarriesPayload(TCellType Type);
void WritePayload(TComponentWriter& W, const TCellGraphic& Graphic);
// False when the record is not the one the kind is followed by, or its data is damaged.
bool ReadPayload(const TComponentImage& Record, TCellType Type, TBinPayload& Payload);
// The memory the payload's picture takes once decoded, as the header its decoder reads states it: counted before
// any decoding; a picture past the pixel limit, more than any load keeps. A file picture's is its file's, read
// when the cell is made.
long long PayloadPictureBytes(const TBinPayload& Payload);
// Decodes the picture; false when it is damaged.
bool DecodePayload(TBinPayload& Payload);
// Gives the graphic new objects of its own, made from the payload; Col and Row are the cell's.
void ApplyPayload(const TBinPayload& Payload, TCellGraphic& Graphic, int Col, int Row);
