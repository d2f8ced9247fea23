#pragma once
// The one reader of the grid's pictures (picture cells, file pictures, pictures in a pasted or dropped block, HTML
// pictures, bitmaps read from files): JPEG through libjpeg, the other formats through Qt's readers, each under a
// limit on the picture the decoder will make, read from the header that decoder reads, since a file of a few
// bytes may state one of gigabytes.
#include <QByteArray>
#include <QSize>

class QImage;
class QString;

// The most pixels a picture may have: 4096 x 4096, 64 MB as 32-bit pixels. An animation's frames together
// hold no more.
constexpr long long Max_Picture_Pixels = 4096LL * 4096;
// A progressive JPEG is decoded once per scan: an encoder writes about ten, a hostile file thousands.
constexpr int Max_Jpeg_Scans = 100;

// The size of the picture the decoder will make, read without decoding it: a PNG's image header, an icon's
// first picture (the one decoded) by its own header; invalid when the bytes state none. Format as for ReadPicture.
QSize StatedPictureSize(const QByteArray& Bytes, const char* Format = nullptr);
// The memory the decoded picture takes in the format its decoder makes (64 bits a pixel for a PNG of 16 bits a
// channel, else 32); Max_Picture_Pixels' worth when it states no size.
long long StatedPictureBytes(const QByteArray& Bytes, const char* Format = nullptr);

// A null image when the bytes are no picture that can be read, or the decoder would make more than
// Max_Picture_Pixels, or a PNG's image data runs on past its rows. A PNG's text and other metadata never reach
// the decoder. Format names the format (as Qt's readers do) when it is known; otherwise it is found from the
// bytes.
QImage ReadPicture(const QByteArray& Bytes, const char* Format = nullptr);
// The picture in a file a user may have been handed (regular files of up to 16 MB), or in one of the program's
// own resources (":/..."), read by ReadPicture; a null image when there is none.
QImage ReadPictureFile(const QString& FileName);
