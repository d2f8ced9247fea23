/*
 * Recognises binary Office formats by their leading bytes and words the refusal of the oldest
 * ones.
 */
#include "grid/io/OfficeFileKind.h"
#include <QtEndian>

bool IsXlsWorkbook(const QByteArray& Bytes)
{
    return Bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

int OldBiffVersion(QByteArrayView Bytes)
{
    if (Bytes.size() < 8)
        return 0;
    // Type and length are little-endian: 09 02 06 00 is type 0x0209 with length 6, so version 3.
    const quint16 size = qFromLittleEndian<quint16>(Bytes.data() + 2);
    if (size < 4 || size > 20)
        return 0;
    switch (qFromLittleEndian<quint16>(Bytes.data())) {
    case 0x0009: return 2;
    case 0x0209: return 3;
    case 0x0409: return 4;
    default: return 0;
    }
}

QString OldBiffReason(int Version)
{
    return QStringLiteral("it is a workbook of the binary format BIFF%1 (Excel %2), older than the ones read")
        .arg(QString::number(Version), QLatin1String(Version == 2 ? "2.x" : Version == 3 ? "3.0" : "4.0"));
}
