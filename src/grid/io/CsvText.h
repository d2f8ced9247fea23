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
// The delimiter of a text's first records, or null for none: of no delimiter and each candidate that splits a
// record, the one whose table has the most records of one width times the most fields of a known kind
// (CsvCellKind.h), less unquoted ones holding a quote where another candidate reads a quoted field, each record
// read as the load reads it. Two readings are weighed over the same records: where one's quoted fields join lines
// the other leaves apart, the other is measured over those records too, the worse counting. A tie goes to no
// delimiter, then to the candidates in their order, except that a comma yields to another of ",", ";", "#", tab
// and "|".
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
