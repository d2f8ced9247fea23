#pragma once
// Workbook numbers that are dates: which number formats show a date or a time, and the text such a value
// loads as, in the program's short date and time formats.
#include <QString>

class QDateTime;

enum class TSheetDateKind { sdNone, sdDate, sdTime };

// Built-in formats 14-22 and 45-47 are dates and times; a custom format is one when its first section,
// without quoted text, escaped characters, fills and colours, holds d, m, y, h or s codes.
TSheetDateKind SheetDateKind(int NumFmtId, const QString& FormatCode);
// The value as a date, with its time when it has one, or as a time: serial days since 1899-12-30
// (1904-01-01 in a workbook that counts from 1904). Empty when the serial is no date (negative, too large).
QString SheetDateText(double Serial, TSheetDateKind Kind, bool Date1904 = false);
// The same for a date and time already read.
QString SheetDateText(const QDateTime& Value, TSheetDateKind Kind);
