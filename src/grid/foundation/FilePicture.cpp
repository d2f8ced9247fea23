#include "grid/foundation/FilePicture.h"
#include "grid/foundation/PictureReader.h"
#include "platform/Canvas.h"
#include "platform/UserFile.h"
#include <QImage>

namespace {

// The picture the file holds, read under the picture reader's bounds; empty when there is none.
void LoadPicture(TBitmap& Picture, const QString& FileName)
{
    QByteArray bytes;
    if (Read_User_File(FileName, bytes))
        Picture.SetImage(ReadPicture(bytes));
}

} // namespace

void TFilePicture::SetFilename(const QString& value)
{
    FFilename = value;
    TBitmap picture;
    LoadPicture(picture, value);
    FWidth = picture.Width();
    FHeight = picture.Height();
}

void TFilePicture::DrawPicture(TCanvas& Canvas, const TRect& R) const
{
    if (FFilename.isEmpty())
        return;
    TBitmap picture;
    LoadPicture(picture, FFilename);
    if (!picture.Empty())
        Canvas.StretchDraw(R, picture);
}

void TFilePicture::Assign(const TFilePicture& Source)
{
    FFilename = Source.FFilename;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
}
