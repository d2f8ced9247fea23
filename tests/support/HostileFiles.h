#pragma once
// Files made byte by byte in the shapes that cost a reader far more than their size: PNG text that inflates to
// many megabytes, image data running on past the rows, icons whose entry holds a larger picture than the
// directory says, a workbook's long number format on many cells. Shared by the tests and the hostile-file
// benchmark.
#include "support/BinaryWorkbook.h"
#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <algorithm>
#include <zlib.h>

namespace hostile {

inline QByteArray BigEndian32(quint32 Value)
{
    QByteArray b(4, '\0');
    qToBigEndian(Value, b.data());
    return b;
}

inline QByteArray PngChunk(const char* Type, const QByteArray& Data)
{
    const QByteArray body = QByteArray(Type, 4) + Data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    return BigEndian32(quint32(Data.size())) + body + BigEndian32(quint32(crc));
}

// A zlib stream of Data followed by Zeros zero bytes, rounded up to whole megabytes: a megabyte of zeros after a
// full flush compresses to the same bytes each time, so it is made once and repeated, and the stream's checksum
// is worked out for what it holds.
inline QByteArray Deflated(const QByteArray& Data, qint64 Zeros = 0)
{
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const auto feed = [&](const QByteArray& In, int Flush) {
        QByteArray out;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(In.constData()));
        z.avail_in = uInt(In.size());
        do {
            char piece[1 << 16];
            z.next_out = reinterpret_cast<Bytef*>(piece);
            z.avail_out = sizeof(piece);
            deflate(&z, Flush);
            out.append(piece, qsizetype(sizeof(piece) - z.avail_out));
        } while (z.avail_out == 0);
        return out;
    };
    const QByteArray megabyte(1 << 20, '\0');
    QByteArray out = feed(Data, Z_FULL_FLUSH);
    uLong check = adler32(1, reinterpret_cast<const Bytef*>(Data.constData()), uInt(Data.size()));
    const qint64 megabytes = (Zeros + megabyte.size() - 1) / megabyte.size();
    if (megabytes > 0) {
        feed(megabyte, Z_FULL_FLUSH);   // the first after the data may differ
        const QByteArray repeated = feed(megabyte, Z_FULL_FLUSH);
        const uLong zeros = adler32(1, reinterpret_cast<const Bytef*>(megabyte.constData()), uInt(megabyte.size()));
        for (qint64 i = 0; i < megabytes; ++i) {
            out += repeated;
            check = adler32_combine(check, zeros, megabyte.size());
        }
    }
    out += feed(QByteArray(), Z_FINISH).chopped(4) + BigEndian32(quint32(check));
    deflateEnd(&z);
    return out;
}

// A compressed text chunk whose text inflates to Bytes bytes.
inline QByteArray PngTextChunk(qint64 Bytes)
{
    return PngChunk("zTXt", QByteArray("Comment\0\0", 9) + Deflated(QByteArray(), Bytes));
}

// A grey PNG of Width x Height, every pixel Grey, with Chunks before its image data, whose compressed data holds
// ExtraZeros bytes past the rows.
inline QByteArray GreyPng(int Width, int Height, int Grey = 0x80, const QList<QByteArray>& Chunks = {},
                          qint64 ExtraZeros = 0)
{
    QByteArray header = BigEndian32(quint32(Width)) + BigEndian32(quint32(Height));
    header += QByteArray("\x08\x00\x00\x00\x00", 5);   // 8 bits of grey, not interlaced
    QByteArray rows;
    for (int y = 0; y < Height; ++y)
        rows += '\0' + QByteArray(Width, char(Grey));
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header);
    for (const QByteArray& chunk : Chunks)
        png += chunk;
    return png + PngChunk("IDAT", Deflated(rows, ExtraZeros)) + PngChunk("IEND", {});
}

// An icon of one entry, stating DirWidth x DirHeight (0 stands for 256 or more) in its directory.
inline QByteArray IconOf(const QByteArray& Entry, int DirWidth, int DirHeight)
{
    QByteArray ico("\0\0\1\0\1\0", 6);
    ico += char(DirWidth);
    ico += char(DirHeight);
    ico += QByteArray("\0\0\1\0\x20\0", 6);   // colours, reserved, planes, bits
    QByteArray counts(8, '\0');
    qToLittleEndian<quint32>(quint32(Entry.size()), counts.data());
    qToLittleEndian<quint32>(22, counts.data() + 4);
    return ico + counts + Entry;
}

// The bitmap header of an icon entry of Width x Height in Bits a pixel: the height it states counts its mask too.
inline QByteArray IconEntryHeader(int Width, int Height, int Bits)
{
    QByteArray header(40, '\0');
    qToLittleEndian<qint32>(40, header.data());
    qToLittleEndian<qint32>(Width, header.data() + 4);
    qToLittleEndian<qint32>(2 * Height, header.data() + 8);
    qToLittleEndian<quint16>(1, header.data() + 12);
    qToLittleEndian<quint16>(quint16(Bits), header.data() + 14);
    return header;
}

// An icon entry of Width x Height in one bit a pixel: its bitmap header, two colours, the picture and its mask.
inline QByteArray MonoIconEntry(int Width, int Height)
{
    const qsizetype row = (qsizetype(Width) + 31) / 32 * 4;
    return IconEntryHeader(Width, Height, 1) + QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8) +
           QByteArray(2 * row * Height, '\0');
}

// A workbook whose number cells all show one number format of FormatLength characters, not a date's.
inline QByteArray LongFormatWorkbook(int FormatLength, int Cells)
{
    const quint16 format = 200;
    QByteArray xf(20, '\0');
    qToLittleEndian<quint16>(format, xf.data() + 2);
    const QByteArray globals = BiffRecord(0x041E, LittleEndian(format, 2) +
                                                      BiffString("0.00\"" + QString(FormatLength - 6, u'x') + "\"")) +
                               BiffRecord(0x00E0, xf);
    QByteArray cells;
    for (int i = 0; i < Cells; ++i)
        cells += BiffNumber(i / 100, i % 100, i + 0.5, 0);
    return CompoundFile(BiffWorkbook({TBiffSheet{QStringLiteral("S"), cells}}, globals));
}

} // namespace hostile
