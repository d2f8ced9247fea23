/*
 * Carries what a cell graphic owns through the stream as one component image per graphic, and back
 * in separate stages. WritePayload picks the record by cell type. On loading, ReadPayload checks a
 * record and copies its raw data into a TBinPayload, PayloadPictureBytes tells the memory its
 * picture would take, DecodePayload turns the raw bytes into an image, and ApplyPayload builds the
 * graphic's objects. The stages run in that order, since decoding drops the bytes that the size is
 * taken from. PictureFormat, set while reading, later tells a picture held in the record from one
 * in a named file.
 */
#include "grid/io/BinStreamPayload.h"
#include "grid/core/CellGraphic.h"
#include "grid/foundation/FilePicture.h"
#include "grid/foundation/PictureReader.h"
#include "grid/io/ComponentStream.h"
#include "grid/model/IntList.h"
#include "platform/Canvas.h"
#include "platform/UserFile.h"
#include <QBuffer>
#include <QtEndian>
#include <limits>
#include <memory>

namespace {
using CT = TCellType;

// An array, not a pointer, so that sizeof counts its characters and the closing zero: 8 - 1 gives
// the length byte 7.
const char kBitmapClass[] = "TBitmap";

// The image file's bytes in memory, for the stream: nothing is written to disk here.
QByteArray ImageFile(const QImage& Image, const char* Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);   // a memory buffer, not a file: the stream's own save writes the file
    Image.save(&buffer, Format);
    return bytes;
}

// A bitmap as the stream keeps it: its byte count, then the BMP file.
QByteArray CountedBitmap(const QImage& Image)
{
    const QByteArray file = ImageFile(Image, "BMP");
    QByteArray out(4, '\0');
    // Low byte first on any host: a file of 70 bytes is led by 46 00 00 00.
    qToLittleEndian<qint32>(qint32(file.size()), out.data());
    return out + file;
}

bool ReadCountedBitmap(const QByteArray& Data, TBinPayload& Payload)
{
    if (Data.size() < 4)
        return false;
    const qint32 count = qFromLittleEndian<qint32>(Data.constData());
    // The count must cover the rest exactly: 74 bytes with a count of 70 pass, while a cut or
    // padded value is refused.
    if (count < 0 || count != Data.size() - 4)
        return false;
    // Even a count of 0 sets the format, so DecodePayload does not take the empty picture for an
    // absent one.
    Payload.Picture = Data.mid(4);
    Payload.PictureFormat = "BMP";
    return true;
}

const TBitmap* NonEmpty(const TBitmap* B) { return B && !B->Empty() ? B : nullptr; }

// Writing, reading and CarriesPayload all ask this one table, so a new kind needs its class here
// as well as a case in each switch below. Null means that no record follows the graphic.
const char* RecordClass(CT Type)
{
    switch (Type) {
    case CT::ctBitmap:
    case CT::ctBitButton: return "TGridBMPIO";
    case CT::ctIcon: return "TGridIconIO";
    case CT::ctRadio:
    case CT::ctImages: return "TGridSLIO";
    case CT::ctPicture: return "TGridPicIO";
    case CT::ctFilePicture: return "TGridFilePicIO";
    default: return nullptr;
    }
}
} // namespace

bool CarriesPayload(TCellType Type)
{
    return RecordClass(Type) != nullptr;
}

// Call it only for kinds that CarriesPayload accepts. A graphic that owns nothing still gets its
// record, without properties, and ReadPayload takes that as valid.
void WritePayload(TComponentWriter& W, const TCellGraphic& Graphic)
{
    const CT type = Graphic.CellType();
    W.BeginImage(RecordClass(type));
    switch (type) {
    case CT::ctBitmap:
    case CT::ctBitButton:
        if (const TBitmap* b = NonEmpty(Graphic.CellBitmap().As<TBitmap>()))
            W.WriteBinary("Bitmap.Data", CountedBitmap(b->Image()));
        break;
    case CT::ctIcon:
        // The icon file stands without a count of its own, unlike the bitmap's.
        if (const TBitmap* b = NonEmpty(Graphic.CellIcon().As<TBitmap>()))
            W.WriteBinary("Icon.Data", ImageFile(b->Image(), "ICO"));
        break;
    case CT::ctRadio:
        if (const QStringList* items = Graphic.CellBitmap().As<QStringList>())
            W.WriteTextList("Strings.Strings", *items);
        break;
    case CT::ctImages:
        // An empty list is left out: splitting an empty text gives one empty line, which
        // ReadPayload would refuse as no number.
        if (const TIntList* list = Graphic.CellBitmap().As<TIntList>(); list && list->Count() > 0)
            W.WriteTextList("Strings.Strings", list->StrValue().split(QLatin1Char(',')));
        break;
    case CT::ctPicture:
        // The graphic's class name goes first, as a length byte and its characters, then the
        // counted bitmap: 1 + 7 + 4 = 12 bytes stand before the BMP file.
        if (const TBitmap* b = NonEmpty(Graphic.CellBitmap().As<TBitmap>()))
            W.WriteBinary("Picture.Data", char(sizeof(kBitmapClass) - 1) + QByteArray(kBitmapClass) +
                                              CountedBitmap(b->Image()));
        break;
    case CT::ctFilePicture:
        if (const TFilePicture* picture = Graphic.CellBitmap().As<TFilePicture>())
            W.WriteText("Picture.Filename", picture->Filename());
        break;
    default: break;
    }
    W.EndImage();
}

// A missing property is no damage: the payload then stays empty and the answer is true. After
// false the payload may be partly filled and is not to be used.
bool ReadPayload(const TComponentImage& Record, TCellType Type, TBinPayload& Payload)
{
    if (Record.ClassName != RecordClass(Type))
        return false;
    switch (Type) {
    case CT::ctBitmap:
    case CT::ctBitButton:
        if (const TStreamValue* v = Record.Find("Bitmap.Data"))
            return v->Kind == TValueKind::vaBinary && ReadCountedBitmap(v->Bytes, Payload);
        return true;
    case CT::ctIcon:
        if (const TStreamValue* v = Record.Find("Icon.Data")) {
            Payload.Picture = v->Bytes;
            Payload.PictureFormat = "ICO";
            return v->Kind == TValueKind::vaBinary;
        }
        return true;
    case CT::ctRadio:
    case CT::ctImages:
        if (const TStreamValue* v = Record.Find("Strings.Strings")) {
            if (v->Kind != TValueKind::vaList)
                return false;
            Payload.Lines = v->List;
        }
        // Checked here because ApplyPayload converts the lines without looking at the result: "
        // 12" passes, while "x" or a number too large for an int refuses the record.
        if (Type == CT::ctImages)
            for (const QString& line : Payload.Lines) {
                bool ok = false;
                line.trimmed().toInt(&ok);
                if (!ok)
                    return false;
            }
        return true;
    case CT::ctPicture:
        if (const TStreamValue* v = Record.Find("Picture.Data")) {
            if (v->Kind != TValueKind::vaBinary || v->Bytes.isEmpty())
                return false;
            // Unsigned, so that a length byte above 127 does not become a negative length.
            const int nameLength = quint8(v->Bytes[0]);
            if (v->Bytes.size() < 1 + nameLength)
                return false;
            // Graphics of other classes are known only to the toolkit that wrote them: the cell keeps no picture.
            if (v->Bytes.mid(1, nameLength) == kBitmapClass)
                return ReadCountedBitmap(v->Bytes.mid(1 + nameLength), Payload);
        }
        return true;
    case CT::ctFilePicture:
        if (const TStreamValue* v = Record.Find("Picture.Filename"))
            Payload.FileName = v->Text;
        return true;
    default: return false;
    }
}

// Must run before DecodePayload, which for a file picture decodes the bytes fetched here. A
// missing or unreadable file counts 0. For a picture past the limit, half the largest value leaves
// a caller's running sum room before it overflows.
long long PayloadPictureBytes(TBinPayload& Payload)
{
    // Looks at Picture when called, not when defined, as the file's bytes may arrive in between.
    // The product is taken in 64 bits: 100000 x 100000 would not fit in 32.
    const auto pastTheLimit = [&] {
        const QSize size = StatedPictureSize(Payload.Picture, Payload.PictureFormat);
        return size.isValid() && qint64(size.width()) * size.height() > Max_Picture_Pixels;
    };
    // A picture of the block past the pixel limit is never decoded: it counts as more than any load keeps, so
    // that the block is refused with the budget's message, not dropped as damaged without a word. A file past it
    // leaves its cell without a picture.
    if (Payload.PictureFormat)
        return pastTheLimit() ? std::numeric_limits<long long>::max() / 2
                              : StatedPictureBytes(Payload.Picture, Payload.PictureFormat);
    if (Payload.FileName.isEmpty() || !Read_User_File(Payload.FileName, Payload.Picture))
        return 0;
    if (!pastTheLimit())
        return StatedPictureBytes(Payload.Picture);
    // With neither bytes nor format left, DecodePayload finds nothing to do and succeeds.
    Payload.Picture = QByteArray();
    return 0;
}

bool DecodePayload(TBinPayload& Payload)
{
    if (!Payload.PictureFormat && Payload.Picture.isEmpty())
        return true;
    Payload.Image = TBitmap::KeptImage(ReadPicture(Payload.Picture, Payload.PictureFormat));
    // Freed at once, so that the file's bytes and the decoded image are not both held while the
    // rest of the block is decoded. A payload is therefore decoded only once.
    Payload.Picture = QByteArray();
    return !Payload.PictureFormat || !Payload.Image.isNull();
}

// The graphic's own cell type picks the case, so it must be the type the payload was read for, and
// DecodePayload must have run.
void ApplyPayload(const TBinPayload& Payload, TCellGraphic& Graphic, int Col, int Row)
{
    auto bitmap = [&]() {
        auto b = std::make_unique<TBitmap>();
        b->SetImage(Payload.Image);
        return b.release();
    };
    switch (Graphic.CellType()) {
    case CT::ctBitmap:
    case CT::ctBitButton:
    case CT::ctPicture:
        if (!Payload.Image.isNull())
            Graphic.CellBitmap().Set(bitmap());
        break;
    case CT::ctIcon:
        if (!Payload.Image.isNull())
            Graphic.CellIcon().Set(bitmap());
        break;
    case CT::ctRadio: Graphic.CellBitmap().Set(std::make_unique<QStringList>(Payload.Lines).release()); break;
    case CT::ctImages: {
        // Inserting at Count appends, which keeps the order of the lines.
        auto list = std::make_unique<TIntList>(Col, Row);
        for (const QString& line : Payload.Lines)
            list->Insert(list->Count(), line.trimmed().toInt());
        Graphic.CellBitmap().Set(list.release());
        break;
    }
    case CT::ctFilePicture: {
        auto picture = std::make_unique<TFilePicture>();
        // The name is set even when the file gave no image, so the cell still knows its file.
        picture->SetFilename(Payload.FileName, Payload.Image);
        Graphic.CellBitmap().Set(picture.release());
        break;
    }
    default: break;
    }
    Graphic.SetCellCreated(true);
}
