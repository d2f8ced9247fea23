#pragma once
// A container item of one colour, as a program adds a picture it loaded.
#include "grid/foundation/PictureContainer.h"
#include <QBuffer>
#include <QImage>

inline void AddSolidPicture(TPictureContainer& Container, const QString& Name, QColor Color, QSize Size)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Color);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    png.close();
    png.open(QIODevice::ReadOnly);
    TPictureItem* item = Container.Items().Add();
    item->SetName(Name);
    item->Picture().LoadFromStream(&png);
}
