#include "grid/foundation/FilePicture.h"
#include "grid/foundation/PictureReader.h"
#include "platform/Canvas.h"

void TFilePicture::SetFilename(const QString& value)
{
    SetFilename(value, value.isEmpty() ? QImage() : ReadPictureFile(value));
}

void TFilePicture::SetFilename(const QString& value, const QImage& Picture)
{
    FFilename = value;
    // As it is drawn: a picture of 16 bits a channel is not held at twice its size, nor made again at each paint.
    FPicture = TBitmap::KeptImage(Picture);
}

void TFilePicture::DrawPicture(TCanvas& Canvas, const TRect& R) const
{
    if (FPicture.isNull())
        return;
    TBitmap picture;
    picture.SetImage(FPicture);   // shares the kept pixels
    Canvas.StretchDraw(R, picture);
}

void TFilePicture::Assign(const TFilePicture& Source)
{
    FFilename = Source.FFilename;
    FPicture = Source.FPicture;
}
