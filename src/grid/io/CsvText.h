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
// One written record: the fields of Texts joined by the delimiter. A record of empty fields beside "#" or a rarer
// delimiter starts with two double quotes, or it would read as a lone column of marks ("-", "@@").
QString CsvRecord(const QStringList& Texts, const TCsvDialect& Dialect);
// The same record appended to Line.
void AppendCsvRecord(QString& Line, const QStringList& Texts, const TCsvDialect& Dialect);
// The delimiter of a text's first records, or null for none. Each candidate's reading (as the load reads it, or with
// quotes as text where that cuts or runs on past a quoted field in a file no candidate reads as quoted whole) is
// ranked by its data consistency: how alike its records split times the share of its fields of a known kind
// (CsvCellKind.h), less its quoted fields cut apart and its unquoted ones holding a quote another candidate reads as
// opening a field. Two readings are also weighed over the records that the other's quoted fields join, the less
// consistent counting. Of equal ones the reading whose quotes all hold whole fields wins, then the finer split, then
// a comma yields to another of ",", ";", "#", tab and "|", then the earlier candidate. The best delimits where no
// delimiter, each line a value, makes no better table.
QChar GuessCsvDelimiter(const QString& Text);
// The delimiter a first line such as "sep=;" names, as spreadsheets write it, with that line's length and line
// break in Length; null, and Length 0, when the text starts with no such line.
QChar NamedCsvDelimiter(const QString& Text, qsizetype& Length);
// Every field of a logical line, line breaks decoded; a line ending in the delimiter ends in an empty field. No
// more than MaxFields when that is not negative: a line of a million empty fields would cost a list entry each.
QStringList SplitCsvLine(const QString& Line, const TCsvDialect& Dialect, qsizetype MaxFields = -1);
// The text's records: lines, except that a line ending inside quotes goes on, line break and all, with the next.
// No more than MaxRecords when that is not negative: a file of empty lines would cost a list entry each.
QStringList SplitCsvRecords(const QString& Text, QChar Delimiter, qsizetype MaxRecords = -1);
