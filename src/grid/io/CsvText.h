#pragma once
// The grid's CSV dialect on texts: building a field, guessing the delimiter, splitting a line.
#include <QChar>
#include <QString>
#include <QStringList>

struct TCsvDialect {
    QChar Delimiter = QLatin1Char(',');   // null when no delimiter was found: one field per line
    bool AlwaysQuotes = false;
    bool QuoteEmptyCells = true;
    bool JavaCSV = false;                  // line breaks as "~", empty fields as "^"
};

// One written field; its line breaks stay inside it (a vertical tab, "~", or CR LF inside quotes). A field that
// holds a character the reader may guess as the delimiter is quoted.
QString CsvField(const QString& Text, const TCsvDialect& Dialect);
// The delimiter of a text's first two records, each candidate read as the load reads it: one that leaves no stray
// quote, then one of ",", ";", "#", tab and "|" that gives both the same number of fields, then any other that
// does, then one of those five, then the most fields; null when none occurs outside quoted fields. One of the
// others counts only where it stands as a delimiter would: not as a sign, a date's dash or between blanks, never
// inside a word, doubled beside one or at a record's start or end beside one, and, where it touches text, alike
// in every record read. A tie goes against commas that are decimal marks or stand before a blank, then to the
// candidate more of the next records agree with, then against a comma beside a candidate standing as a delimiter
// would, and for it beside one standing as a number sign.
QChar GuessCsvDelimiter(const QString& Text);
// Every field of a logical line, line breaks decoded; a line ending in the delimiter ends in an empty field.
QStringList SplitCsvLine(const QString& Line, const TCsvDialect& Dialect);
// The text's records: lines, except that a line ending inside quotes goes on, line break and all, with the next.
// No more than MaxRecords when that is not negative: a file of empty lines would cost a list entry each.
QStringList SplitCsvRecords(const QString& Text, QChar Delimiter, qsizetype MaxRecords = -1);
