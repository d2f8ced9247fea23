#pragma once
// Workbook numbers that are dates: which number formats show a date or a time, and the text such a value
// loads as, in the program's date and time formats.
#include <QString>
#include <optional>

class QDate;
class QDateTime;
class QTime;
class QLocale;

enum class TSheetDateKind { sdNone, sdDate, sdTime };

// What a number format shows of a date or a time.
struct TSheetDateFormat {
    TSheetDateKind Kind = TSheetDateKind::sdNone;
    bool Seconds = false;   // the time with its seconds
    // A duration: its largest unit counted past the day ([h], [mm], [ss]), 'h', 'm' or 's', shown with at least
    // as many digits as the brackets hold letters, 255 at the most; 0 for a time of day.
    char Elapsed = 0;
    int ElapsedDigits = 1;
};

// Built-in formats 14-22 and 45-47 are dates and times; a custom format is one when its first section,
// without quoted text, escaped characters, fills and colours, holds d, m, y, h or s codes.
TSheetDateFormat SheetDateFormat(int NumFmtId, const QString& FormatCode);
// The value as a date, with its time when it has one, or as a time: serial days since 1899-12-30
// (1904-01-01 in a workbook that counts from 1904), in the short date format and the short time format, or the
// long one when the format shows seconds; a duration as the total of its largest unit, then the smaller ones
// to the seconds when shown, negative too. Empty when the serial is no date: before 1900 (a negative serial, but
// in a workbook that counts from 1904, back to its 1 January 1900), or past 9999.
QString SheetDateText(double Serial, const TSheetDateFormat& Format, bool Date1904 = false);
// A day and its time as a sheet's date shows them, by the Kind and Seconds of Format.
QString MomentText(const QDate& Date, const QTime& At, const TSheetDateFormat& Format);
// An ISO 8601 date, date and time or time of a cell as the other dates load: with its time when it has one, the
// seconds when they are not 0; Text itself when it is no such date.
QString IsoDateText(const QString& Text);
// A number cell as a sheet shows it: a date or a time by its format, else the number; a formula's result to 15
// significant digits, as the spreadsheets show it, so that 0.1 + 0.2 stays 0.3. Nothing for a NaN or an
// infinity, which stand for error values.
std::optional<QString> SheetNumberText(double Value, bool Formula, const TSheetDateFormat& Format, bool Date1904,
                                       const QLocale& Locale);
