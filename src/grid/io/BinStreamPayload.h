#pragma once
// The records after a cell graphic in the binary cell stream that carry what the graphic owns: its bitmap,
// icon, picture, file picture, radio items or image indexes.
#include <QImage>
#include <QStringList>

class TCellGraphic;
class TComponentWriter;
struct TComponentImage;
enum class TCellType;

// What a payload record held, checked and decoded.
struct TBinPayload {
    QImage Image;         // bitmap, icon and picture; null when the record had none
    QStringList Lines;    // radio items, or image indexes
    QString FileName;     // file picture
};

// Whether graphics of the kind are followed by a payload record.
bool CarriesPayload(TCellType Type);
void WritePayload(TComponentWriter& W, const TCellGraphic& Graphic);
// False when the record is not the one the kind is followed by, or its data is damaged.
bool ReadPayload(const TComponentImage& Record, TCellType Type, TBinPayload& Payload);
// Gives the graphic new objects of its own, made from the payload; Col and Row are the cell's.
void ApplyPayload(const TBinPayload& Payload, TCellGraphic& Graphic, int Col, int Row);
