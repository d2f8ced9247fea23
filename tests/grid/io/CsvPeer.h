#pragma once
// What the tests of the delimiter's guess beside a peer share: Debian's python3 with clevercsv, the writer's reading
// as rows, and the files whose bytes are also another table (a lone column's twin).
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

// Runs Debian's python3, not another on the path: clevercsv is installed for it. Its output, or nothing when it
// failed (a test failure when Report).
std::optional<QByteArray> Python(const QStringList& Args, const QByteArray& Input = {}, bool Report = true);
// Python that writes rows as programs that join a record's fields by the delimiter and quote nothing or what needs
// it: write_joined(writer, path, rows, delimiter, sqlite) for "awk", "paste" and the sqlite3 shell ("sqlite-csv",
// "sqlite-tabs", else its list mode). A script that uses it starts with it.
extern const char* const kJoinedWritersScript;
// Files (a JSON object of path: table) judged: each with its table, its writer's reading told Delimiter ("truth")
// and whether clevercsv told the candidates reads it so ("peer"); empty when Python failed (a test failure).
QJsonObject JudgedByWriterAndPeer(const QByteArray& Written, QChar Delimiter);
// A JSON array of records as rows of Width cells.
QList<QStringList> Rows(const QJsonValue& Value, qsizetype Width);
// The widest record of a JSON array of records; at least 1.
qsizetype Widest(const QJsonValue& Value);
// Rows as one line of JSON, for a failure's message.
std::string RowsShown(const QList<QStringList>& Rows);
QByteArray Bytes(const QString& Path);
// The grid's reading of a CSV file, told its delimiter or (null) the delimiter guessed.
QList<QStringList> GridReading(const QString& File, QChar Delimiter = {});
// Every record of the file is what a writer of the grid's reading writes with the grid's delimiter, the grid itself
// (records of other widths: an append) or one that quotes only where it must: the same bytes are that table too.
bool WrittenAsRead(const QByteArray& File, QChar Delimiter);
// The files among Files (path: writer, "python" or "sqlite") that have a twin of the same bytes, which the grid reads
// as the lone column its writer was given; each named with its twin's values. A file without one fails the test.
QMap<QString, QString> Twins(const QJsonObject& Files, const QString& Folder, const QString& Sqlite);

struct TPeerCount {
    int files = 0, shapes = 0, lone = 0, peerRight = 0, agreeWriter = 0, agreePeer = 0, tablesAsRead = 0, twins = 0;
};
// Each of Files (path: {"table": "<shape>.<width>", "truth": the writer's reading, "peer": whether the peer reads it
// so}, the path's file name starting with its writer and "-") read by the grid: it reads as the writer wherever the
// peer does and in every lone column (width 1), except where the same bytes are also another table, which no
// reading serves both ways: a lone column whose bytes are the grid's reading as a writer writes it, or a table whose
// bytes the same writer writes for a lone column of its records (its twin). Any other file fails the test. With
// VX_CSV_FIXTURES set, every file read as its writer meant is added to that file as a fixture.
TPeerCount JudgeByWriterAndPeer(const QJsonObject& Files, const QString& Folder, const QString& Sqlite);
std::ostream& operator<<(std::ostream& Out, const TPeerCount& Count);

struct TWriterDelimiter {
    char delimiter;
    const char* name;
};
// Every candidate of the guess, as a writer's delimiter: the cases of a suite over them.
inline constexpr TWriterDelimiter kWriterDelimiters[] = {{',', "comma"}, {';', "semicolon"}, {'#', "hash"},
                                                         {'\t', "tab"},  {'|', "bar"},       {'@', "at"},
                                                         {'*', "star"},  {'-', "dash"},      {'+', "plus"},
                                                         {'&', "and"}};
inline std::string WriterDelimiterName(const testing::TestParamInfo<TWriterDelimiter>& Info)
{
    return Info.param.name;
}
