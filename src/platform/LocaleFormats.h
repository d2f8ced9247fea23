#pragma once
// The regional date and time formats as Qt format texts.
#include <QString>

// The locale's short date format, the year always with four digits.
QString ShortDateFormat();
// The locale's long time format without a time zone.
QString LongTimeFormat();
inline QString GetLongTimeFormat() { return LongTimeFormat(); }
// The year of a two-digit year (its last two digits): the one within the fifty years before and after this one, as
// the system's date reading takes it.
int YearNearToday(int TwoDigits);
