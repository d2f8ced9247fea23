#pragma once
// The regional date and time formats as Qt format texts.
#include <QString>
#include <QTime>

// The locale's short date format, the year always with four digits.
QString ShortDateFormat();
// The locale's long time format without a time zone.
QString LongTimeFormat();
inline QString GetLongTimeFormat() { return LongTimeFormat(); }
// The year of a two-digit year (its last two digits): the one within the fifty years before and after this one, as
// the system's date reading takes it.
int YearNearToday(int TwoDigits);
// A time pasted into a time field: in the locale's long or short form, or hours, minutes and seconds or hours and
// minutes with the locale's time separator, blanks around it ignored; invalid when the text is no such time.
QTime PastedTime(const QString& Text);
