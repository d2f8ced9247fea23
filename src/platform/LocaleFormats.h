#pragma once
// The regional date and time formats as Qt format texts, and the reading of what they write.
#include <QDate>
#include <QString>
#include <QTime>

// The locale's short date format, the year always with four digits.
QString ShortDateFormat();
// The locale's long and short time formats without a time zone or a day period Qt does not write.
QString LongTimeFormat();
QString ShortTimeFormat();
inline QString GetLongTimeFormat() { return LongTimeFormat(); }
// A date or time in Format as the present locale writes it: in its own digits and day-period words too, which
// Qt's own reading misses in some locales (digits outside the BMP, a period word it does not match). Invalid when
// the text is no such value.
QDate ReadDate(const QString& Text, const QString& Format);
QTime ReadTime(const QString& Text, const QString& Format);
// The year of a two-digit year (its last two digits): the one within the fifty years before and after this one, as
// the system's date reading takes it.
int YearNearToday(int TwoDigits);
// A number in a form the program writes for the locale: its own (ASCII digits and the program's decimal separator)
// or the locale's (its digits, separators and signs); false for any other text.
bool ReadNumber(const QString& Text, double& Value);
// A time pasted into a time field: in the locale's long or short form, or hours, minutes and seconds or hours and
// minutes with the locale's time separator, blanks around it ignored; invalid when the text is no such time.
QTime PastedTime(const QString& Text);
