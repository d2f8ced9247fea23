#pragma once
// Binary workbooks (.xls) made by a test, record by record: the records of a BIFF8 (or BIFF5) workbook stream
// and the compound file that holds it, so that a test can state what no spreadsheet program writes.
#include <QByteArray>
#include <QList>
#include <QString>

QByteArray BiffRecord(quint16 Type, const QByteArray& Data);
// A cell record: row, column and cell format, then Rest.
QByteArray BiffCell(quint16 Type, int Row, int Col, quint16 Xf, const QByteArray& Rest);
QByteArray BiffNumber(int Row, int Col, double Value, quint16 Xf = 15);
// A string with a 16-bit count and a flags byte: two bytes a character when Wide, else one.
QByteArray BiffString(const QString& Text, bool Wide = false);
QByteArray LittleEndian(quint64 Value, int Bytes);

struct TBiffSheet {
    QString Name;
    QByteArray Records;    // between the sheet's BOF and EOF
    int SharesWith = -1;   // the index of an earlier sheet whose records this one is listed at
    quint8 Type = 0;       // 0 a worksheet, 2 a chart
};
// A workbook stream: BOF, Globals, one BOUNDSHEET a sheet, EOF, then each sheet's own records. Biff5 writes
// the older format's BOF, names and strings (names as Latin-1).
QByteArray BiffWorkbook(const QList<TBiffSheet>& Sheets, const QByteArray& Globals = {}, bool Biff5 = false);
// Stream as the stream "Workbook" of a compound file of 512-byte sectors; the root entry states RootNameBytes
// as the size of its name.
QByteArray CompoundFile(const QByteArray& Stream, quint16 RootNameBytes = 22);
