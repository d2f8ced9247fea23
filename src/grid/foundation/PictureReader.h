#pragma once
// The one reader of the grid's pictures (picture cells, file pictures, pictures in a pasted or dropped block):
// JPEG through libjpeg, the other formats through Qt's readers, each under a limit on the picture its header
// states, since a file of a few bytes may state one of gigabytes.
#include <QByteArray>

class QImage;

// The most pixels a picture may state: 4096 x 4096, 64 MB as 32-bit pixels.
constexpr long long Max_Picture_Pixels = 4096LL * 4096;

// A null image when the bytes are no picture that can be read, or state more than Max_Picture_Pixels. Format
// names the format (as Qt's readers do) when it is known; otherwise it is found from the bytes.
QImage ReadPicture(const QByteArray& Bytes, const char* Format = nullptr);
