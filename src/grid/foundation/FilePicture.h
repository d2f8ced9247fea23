#pragma once
// A picture kept by its file name: decoded once, when the name is set, and drawn from the kept image.
#include "platform/Types.h"
#include <QImage>
#include <QString>

class TCanvas;

class TFilePicture {
public:
    QString Filename() const { return FFilename; }
    // Reads the file's picture; a file that cannot be read gives 0 x 0 and draws nothing.
    void SetFilename(const QString& value);
    // The name with its picture, decoded already: cells naming one file share one decoding.
    void SetFilename(const QString& value, const QImage& Picture);
    int Width() const { return FPicture.width(); }
    int Height() const { return FPicture.height(); }

    // Stretched into R; nothing without a picture.
    void DrawPicture(TCanvas& Canvas, const TRect& R) const;
    // Copies the name and the picture without reading the file again.
    void Assign(const TFilePicture& Source);

private:
    QString FFilename;
    QImage FPicture;
};
