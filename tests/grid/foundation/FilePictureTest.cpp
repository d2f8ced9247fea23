#include "grid/foundation/FilePicture.h"
#include "support/PaintSurface.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TFilePicture, SizeFromTheFileAndDrawnStretched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::red);
    ASSERT_TRUE(source.save(path));

    TFilePicture picture;
    picture.SetFilename(path);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 2);

    PaintSurface s(20, 20);
    picture.DrawPicture(s.canvas, Rect(2, 2, 12, 8));
    EXPECT_EQ(s.Pixel(2, 2), clRed);
    EXPECT_EQ(s.Pixel(11, 7), clRed);
    EXPECT_EQ(s.Pixel(12, 8), clWhite);

    // The picture is decoded once and drawn from what was kept: a slow file no longer holds each paint, and a
    // file changed or removed later changes nothing drawn. Assigning copies the kept picture.
    source.fill(Qt::blue);
    ASSERT_TRUE(source.save(path));
    PaintSurface later(20, 20);
    picture.DrawPicture(later.canvas, Rect(0, 0, 20, 20));
    EXPECT_EQ(later.Pixel(5, 5), clRed);
    QFile::remove(path);
    TFilePicture copy;
    copy.Assign(picture);
    EXPECT_EQ(copy.Filename(), path);
    EXPECT_EQ(copy.Width(), 4);
    PaintSurface again(20, 20);
    copy.DrawPicture(again.canvas, Rect(0, 0, 20, 20));
    EXPECT_EQ(again.Pixel(5, 5), clRed);

    TFilePicture missing;
    missing.SetFilename(dir.filePath("none.png"));
    EXPECT_EQ(missing.Width(), 0);
    PaintSurface none(20, 20);
    missing.DrawPicture(none.canvas, Rect(0, 0, 20, 20));
    EXPECT_EQ(none.Pixel(5, 5), clWhite);
}
