/*
 * Builds a test workbook from the inside out: little-endian numbers make records, records make a
 * workbook stream, and CompoundFile wraps that stream in 512-byte sectors. The functions share no
 * state, each returning bytes for the next to embed. Offsets are worked out before the bytes they
 * point to are written, so the size sums and the order of the pieces must agree.
 */
#include "support/BinaryWorkbook.h"
#include <QtEndian>
#include <cstring>

// Keeps the low Bytes bytes only, at most 8: 0x1234 in 2 bytes gives 34 12, and a higher part is
// dropped silently.
QByteArray LittleEndian(quint64 Value, int Bytes)
{
    QByteArray out;
    for (int i = 0; i < Bytes; ++i)
        out += char((Value >> (8 * i)) & 0xFF);
    return out;
}

QByteArray BiffRecord(quint16 Type, const QByteArray& Data)
{
    return LittleEndian(Type, 2) + LittleEndian(quint64(Data.size()), 2) + Data;
}

QByteArray BiffCell(quint16 Type, int Row, int Col, quint16 Xf, const QByteArray& Rest)
{
    return BiffRecord(Type, LittleEndian(quint64(Row), 2) + LittleEndian(quint64(Col), 2) + LittleEndian(Xf, 2) + Rest);
}

QByteArray BiffNumber(int Row, int Col, double Value, quint16 Xf)
{
    quint64 bits;
    std::memcpy(&bits, &Value, sizeof bits);
    return BiffCell(0x0203, Row, Col, Xf, LittleEndian(bits, 8));
}

QByteArray BiffString(const QString& Text, bool Wide)
{
    QByteArray out = LittleEndian(quint64(Text.size()), 2) + char(Wide ? 1 : 0);
    // The count is in UTF-16 units, so a surrogate pair counts as two. Without Wide only the low
    // byte of each unit survives, so text past U+00FF needs Wide.
    for (const QChar ch : Text)
        out += Wide ? LittleEndian(ch.unicode(), 2) : QByteArray(1, char(ch.unicode()));
    return out;
}

QByteArray BiffWorkbook(const QList<TBiffSheet>& Sheets, const QByteArray& Globals, bool Biff5)
{
    const QByteArray version = LittleEndian(Biff5 ? 0x0500 : 0x0600, 2);
    const auto bof = [&](quint16 Kind) { return BiffRecord(0x0809, version + LittleEndian(Kind, 2) + QByteArray(Biff5 ? 4 : 12, '\0')); };
    const QByteArray eof = BiffRecord(0x000A, {});
    const auto bound = [&](const TBiffSheet& Sheet, quint32 At) {
        QByteArray name = char(Sheet.Name.size()) + (Biff5 ? QByteArray() : QByteArray(1, '\0'));
        name += Sheet.Name.toLatin1();
        return BiffRecord(0x0085, LittleEndian(At, 4) + char(0) + char(Sheet.Type) + name);
    };
    // Sheet offsets count from the start of the stream, so the size of all that precedes the first
    // sheet is needed first. A bound record has the same size whatever its offset, so 0 serves for
    // measuring.
    qsizetype globals = bof(0x0005).size() + Globals.size() + eof.size();
    for (const TBiffSheet& sheet : Sheets)
        globals += bound(sheet, 0).size();
    QList<quint32> starts;
    QByteArray sheets;
    for (const TBiffSheet& sheet : Sheets) {
        if (sheet.SharesWith >= 0) {
            // A sharing sheet adds an offset but no bytes, which keeps starts in step with Sheets;
            // SharesWith must therefore be a lower index than its own.
            starts << starts[sheet.SharesWith];
            continue;
        }
        starts << quint32(globals + sheets.size());
        sheets += bof(0x0010) + sheet.Records + eof;
    }
    QByteArray stream = bof(0x0005) + Globals;
    for (qsizetype i = 0; i < Sheets.size(); ++i)
        stream += bound(Sheets[i], starts[i]);
    return stream + eof + sheets;
}

QByteArray CompoundFile(const QByteArray& Stream, quint16 RootNameBytes)
{
    constexpr quint32 End = 0xFFFFFFFE, Free = 0xFFFFFFFF, FatSector = 0xFFFFFFFD;
    // Streams below 4096 bytes would stand in the short-sector stream: the stream is padded past it.
    QByteArray stream = Stream;
    // Rounds up to whole sectors: 5000 bytes become 5120, and 100 become 4096.
    stream.resize(std::max<qsizetype>(4096, (stream.size() + 511) / 512 * 512), '\0');
    const quint32 streamSectors = quint32(stream.size() / 512);
    quint32 fatSectors = 1;
    // A FAT sector holds 128 entries, and the table must cover itself, the directory and the
    // stream. With 126 stream sectors one is enough (128 entries); with 127 it takes two.
    while (fatSectors * 128 < fatSectors + 1 + streamSectors)
        ++fatSectors;
    const quint32 directory = fatSectors, first = fatSectors + 1;
    QByteArray header(512, '\0');
    const auto put = [](QByteArray& To, qsizetype At, const QByteArray& Bytes) { To.replace(At, Bytes.size(), Bytes); };
    put(header, 0, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    put(header, 0x18, LittleEndian(0x003E, 2) + LittleEndian(3, 2) + LittleEndian(0xFFFE, 2) + LittleEndian(9, 2) + LittleEndian(6, 2));
    put(header, 0x2C, LittleEndian(fatSectors, 4) + LittleEndian(directory, 4) + LittleEndian(0, 4) + LittleEndian(4096, 4) +
                          LittleEndian(End, 4) + LittleEndian(0, 4) + LittleEndian(End, 4) + LittleEndian(0, 4));
    // The 109 slots fill the header exactly, 76 + 4 * 109 = 512; unused ones are marked free.
    for (quint32 i = 0; i < 109; ++i)
        put(header, 0x4C + 4 * i, LittleEndian(i < fatSectors ? i : Free, 4));
    QByteArray fat;
    // Sectors lie in the order FAT, directory, stream. For a 4096-byte stream, entry 0 is the FAT,
    // 1 the directory, 2 to 8 each name the next sector and 9 ends the chain.
    for (quint32 i = 0; i < fatSectors * 128; ++i)
        fat += LittleEndian(i < fatSectors ? FatSector : i == directory ? End : i >= first && i < first + streamSectors
                                    ? (i + 1 == first + streamSectors ? End : i + 1) : Free, 4);
    const auto entry = [&](const QString& Name, quint16 NameBytes, quint8 Type, quint32 Child, quint32 Start, quint32 Size) {
        QByteArray e(128, '\0');
        for (qsizetype i = 0; i < Name.size(); ++i)
            put(e, 2 * i, LittleEndian(Name[i].unicode(), 2));
        put(e, 64, LittleEndian(NameBytes, 2) + char(Type) + char(1) + LittleEndian(Free, 4) + LittleEndian(Free, 4) + LittleEndian(Child, 4));
        put(e, 116, LittleEndian(Start, 4) + LittleEndian(Size, 4));
        return e;
    };
    QByteArray entries = entry("Root Entry", RootNameBytes, 5, 1, End, 0) +
                         entry("Workbook", 18, 2, Free, first, quint32(stream.size()));
    // Two empty entries bring the directory to 4 * 128 = 512 bytes, one whole sector, so the
    // stream begins at sector first.
    entries += entry({}, 0, 0, Free, 0, 0) + entry({}, 0, 0, Free, 0, 0);
    return header + fat + entries + stream;
}
