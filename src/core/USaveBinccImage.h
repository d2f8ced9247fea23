#pragma once
// A fixed-size device image, filled little-endian byte by byte at absolute positions. Only the bytes up to about
// the last one written are held, the rest reads as zeros: the half-megabyte bank is mostly space the compile never
// fills, and zeroing all of it took a tenth of a fresh process's compile.
#include <QByteArray>
#include <QString>
#include <cstdint>

class TBinImage {
public:
    explicit TBinImage(int size);   // zero-filled
    explicit TBinImage(const QByteArray& bytes);

    int Size() const { return FSize; }
    // A write that would pass the last byte is dropped and remembered here.
    bool Overflowed() const { return FOverflow; }
    void Clear();                    // all zero, overflow forgotten

    // Each writes at pos and returns the position after what it wrote.
    int Put_U8(int pos, std::uint32_t value);
    int Put_U16(int pos, std::uint32_t value);
    int Put_U32(int pos, std::uint32_t value);
    int Put_Float(int pos, float value);
    int Put_Bytes(int pos, const QByteArray& bytes);
    int Put_Zeros(int pos, int count);

    // Reads past the end give 0.
    std::uint8_t U8(int pos) const;
    std::uint16_t U16(int pos) const;
    std::uint32_t U32(int pos) const;
    // The first `count` bytes of the image, all of them when negative.
    QByteArray Bytes(int count = -1) const;

private:
    bool Fits(int pos, int count);
    // Where `count` bytes at pos go, held from now on; null when they do not fit or there are none.
    char* Span(int pos, int count);
    // The low `count` bytes of value, least significant first.
    int Put_Little(int pos, std::uint32_t value, int count);

    int FSize;
    QByteArray FData;
    bool FOverflow = false;
};

// One byte per character: the low-order byte of each UTF-16 unit of the first `limit` units. Only for texts
// whose every unit passes Image_Char.
QByteArray Low_Bytes(QStringView text, int limit = -1);

// The characters a text written one byte each into the images can hold: the printable ASCII characters,
// blank to "~". The device reads those bytes as ASCII; a byte past them would be another character there.
bool Image_Char(QChar ch);
// The first unit of `text` that fails Image_Char or stands in `refused`, -1 when none does.
qsizetype First_Unheld_Char(QStringView text, QStringView refused = {});
// A character at `at` as a message names it: its code point, after the character in quotes where it can be
// shown alone (a surrogate pair is one character).
QString Char_Name(QStringView text, qsizetype at);
