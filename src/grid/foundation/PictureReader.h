#pragma once
// The one reader of the grid's pictures (picture cells, file pictures, pictures in a pasted or dropped block):
// JPEG through libjpeg, the other formats through Qt's readers, each under a limit on the picture its header
// states, since a file of a few bytes may state one of gigabytes.
#include <QByteArray>
#include <QSize>

class QImage;

// The most pixels a picture may state: 4096 x 4096, 64 MB as 32-bit pixels. An animation's frames together
// hold no more.
constexpr long long Max_Picture_Pixels = 4096LL * 4096;
// A progressive JPEG is decoded once per scan: an encoder writes about ten, a hostile file thousands.
constexpr int Max_Jpeg_Scans = 100;

// The size the picture's header states, read without decoding it; invalid when the bytes state none. Format
// as for ReadPicture.
QSize StatedPictureSize(const QByteArray& Bytes, const char* Format = nullptr);
// The memory the decoded picture takes, 32 bits a pixel, as its header states it; Max_Picture_Pixels' worth when
// it states no size.
long long StatedPictureBytes(const QByteArray& Bytes, const char* Format = nullptr);

// A null image when the bytes are no picture that can be read, or state more than Max_Picture_Pixels. Format
// names the format (as Qt's readers do) when it is known; otherwise it is found from the bytes.
QImage ReadPicture(const QByteArray& Bytes, const char* Format = nullptr);
