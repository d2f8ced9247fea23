#pragma once
// What kind of office file some bytes are, told from their first bytes alone, for the readers of both the
// binary workbooks and the ZIP packages.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The compound-file signature every binary workbook (and every binary document) starts with.
bool IsXlsWorkbook(const QByteArray& Bytes);
// The version (2, 3 or 4) of a stream of the binary formats before BIFF5, which starts with a BOF record of its
// own; 0 for any other bytes.
int OldBiffVersion(QByteArrayView Bytes);
// Why a file of such a version is not read.
QString OldBiffReason(int Version);
