#include "grid/foundation/FilePicture.h"
#include "grid/foundation/PictureReader.h"
#include "platform/Canvas.h"

void TFilePicture::SetFilename(const QString& value)
{
    FFilename = value;
    FPicture = value.isEmpty() ? QImage() : ReadPictureFile(value);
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
