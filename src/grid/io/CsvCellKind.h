#pragma once
// What a field of a CSV file reads as, for the delimiter's guess: a value of a kind other programs write.
#include <QStringView>

// Empty (or blanks only), a number (signs, thousands groups, decimals, exponent, a per cent or currency mark), a
// date, a time, both, as any of the system's locales writes them (short or long, in its own digits), a date-time
// with a zone, a date with the month's name, a duration, a UUID, an e-mail address, a URL, a JSON object or array,
// or a word: text of letters or digits that ends in no blank, holds no control character, no double quote but an
// inch mark ("12\" Rohr") or a pair around a word ("Typ \"A\""), no "|", a "," or ";" only before a blank, no
// "#" between two letters or digits, and no two different delimiter candidates side by side. A field that a wrong
// delimiter cut out of its neighbours ("Tom ", "Mitte<tab>12", "John#42") reads as none of these.
// With DecimalCommas (where the comma does not delimit), "12,5" is a number too.
bool IsKnownCsvCell(QStringView Cell, bool DecimalCommas);
// A number with a decimal comma ("12,5", "-3,1E-02"): what IsKnownCsvCell knows with DecimalCommas and not without.
bool IsDecimalCommaCsvCell(QStringView Cell);
