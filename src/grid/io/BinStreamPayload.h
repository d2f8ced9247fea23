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
    QByteArray Picture;   // the picture's file (a file picture's too), before it is decoded
    const char* PictureFormat = nullptr;   // none for a file picture
    qsizetype SameFileAs = -1;   // a file picture naming the file of this earlier cell of the block
};

// Whether graphics of the kind are followed by a payload record.
bool CarriesPayload(TCellType Type);
void WritePayload(TComponentWriter& W, const TCellGraphic& Graphic);
// False when the record is not the one the kind is followed by, or its data is damaged.
bool ReadPayload(const TComponentImage& Record, TCellType Type, TBinPayload& Payload);
// The memory the payload's picture takes once decoded, as the header its decoder reads states it: counted before
// any decoding; a picture past the pixel limit, more than any load keeps. A file picture's file is read here,
// once, and kept for its decoding.
long long PayloadPictureBytes(TBinPayload& Payload);
// Decodes the picture into the format a bitmap keeps, before the next one is decoded; false when the block's own
// picture is damaged (a file picture's file that holds none leaves its cell without a picture).
bool DecodePayload(TBinPayload& Payload);
// Gives the graphic new objects of its own, made from the payload; Col and Row are the cell's.
void ApplyPayload(const TBinPayload& Payload, TCellGraphic& Graphic, int Col, int Row);
