/*
 * Compares the grid's reading of CSV files with that of other programs, exchanging JSON with
 * Python scripts over standard input and output. JudgedByWriterAndPeer yields the writer's rows
 * and the peer's verdict for each file. JudgeByWriterAndPeer takes such an object, loads each file
 * through GridReading and compares cell for cell, after Rows has padded the writer's records to
 * the width Widest found. A disagreement is accepted if neither the peer nor a lone column demands
 * the match, if WrittenAsRead explains the bytes, or if Twins finds a lone column with the same
 * bytes. Twins runs once, after the loop has collected its candidates.
 */
#include "CsvPeer.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/CsvText.h"
#include "GridCells.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>

namespace {

// The twin of a file the grid reads as a lone column: the lone column of its records as the file holds them, written
// by the program that wrote the file (Python's csv module with the file's line ends and byte-order mark, or pandas
// or the sqlite3 shell, the header its column's name) with a delimiter none of them holds, into "twins". The answer per
// file: the twin's path and the values its writer was given, or nothing where no such delimiter is left.
const char* const kTwinScript = R"PY(
import csv, json, os, sqlite3, subprocess, sys
folder, sqlite = sys.argv[1], sys.argv[2]
CANDIDATES = [",", ";", "#", "\t", "|", "@", "*", "-", "+", "&"]
os.makedirs(os.path.join(folder, "twins"), exist_ok=True)
out = {}
for n, (f, writer) in enumerate(json.load(sys.stdin).items()):
    with open(f, newline="", encoding="utf-8") as h:
        text = h.read()
    bom = "\ufeff" if text.startswith("\ufeff") else ""
    eol = "\r\n" if "\r\n" in text else "\n"
    values = text[len(bom):].split(eol)
    if values and values[-1] == "":
        values.pop()
    free = [c for c in CANDIDATES if c not in text]
    if not free or not values or writer not in ("python", "sqlite", "pandas"):
        out[f] = None
        continue
    twin = os.path.join(folder, "twins", "%d.csv" % n)
    if writer == "sqlite":
        db = os.path.join(folder, "twins", "%d.db" % n)
        con = sqlite3.connect(db)
        con.execute('create table t("%s")' % values[0].replace('"', '""'))
        con.executemany("insert into t values(?)", [[v] for v in values[1:]])
        con.commit()
        con.close()
        separator = "\\t" if free[0] == "\t" else '"%s"' % free[0]
        script = [".mode csv", ".headers on", ".separator %s" % separator, ".output %s" % twin, "select * from t;"]
        subprocess.run([sqlite, db], check=True, text=True, input="\n".join(script) + "\n")
    elif writer == "pandas":
        import pandas
        pandas.DataFrame({values[0]: values[1:]}).to_csv(twin, sep=free[0], index=False)
    else:
        with open(twin, "w", newline="", encoding="utf-8") as h:
            h.write(bom)
            csv.writer(h, delimiter=free[0], lineterminator=eol).writerows([v] for v in values)
    out[f] = {"twin": twin, "values": values}
json.dump(out, sys.stdout)
)PY";

// A record as a writer that quotes only where it must writes it: a field holding the delimiter, a quote or a line
// break, and the one field of a record that is empty.
QString QuotedWhereNeeded(const QStringList& Fields, QChar Delimiter)
{
    QStringList out;
    for (const QString& f : Fields) {
        // A lone empty field is quoted because unquoted it would leave a blank line, which is no
        // longer a record of one field. With ';' the fields a"b and c;d become "a""b";"c;d", while
        // a and an empty second field stay as a; without quotes.
        const bool quote = f.contains(Delimiter) || f.contains(u'"') || f.contains(u'\r') || f.contains(u'\n') ||
                           (Fields.size() == 1 && f.isEmpty());
        // The field is copied first because replace changes its string in place, and the caller's
        // list is const.
        out << (quote ? u'"' + QString(f).replace(u'"', QStringLiteral("\"\"")) + u'"' : f);
    }
    return out.join(Delimiter);
}

// The files read as their writers meant, kept where VX_CSV_FIXTURES names: one JSON object a line, the file's
// text and its writer's reading.
struct TFixtureSink {
    QFile File{qEnvironmentVariable("VX_CSV_FIXTURES")};
    TFixtureSink()
    {
        // An unset variable gives an empty name, so nothing is opened and Add does nothing. Append
        // keeps the lines of earlier sinks, since each call of JudgeByWriterAndPeer makes its own.
        if (!File.fileName().isEmpty() && !File.open(QIODevice::Append))
            ADD_FAILURE() << "cannot add to " << File.fileName().toStdString();
    }
    void Add(const QByteArray& Bytes, const QJsonValue& Truth)
    {
        // Compact JSON escapes the line breaks inside the text, so the one newline added here is
        // what ends the object's line.
        if (File.isOpen())
            File.write(QJsonDocument(QJsonObject{{"text", QString::fromUtf8(Bytes)}, {"rows", Truth}})
                           .toJson(QJsonDocument::Compact) + '\n');
    }
};

// The writer's reading of each file (path: table) told its delimiter, and whether clevercsv's guess told the same
// candidates reads it so.
const char* const kJudgeScript = R"PY(
import csv, io, json, sys
import clevercsv
delimiter = sys.argv[1]
CANDIDATES = [",", ";", "#", "\t", "|", "@", "*", "-", "+", "&"]
out = {}
for f, name in json.load(sys.stdin).items():
    with open(f, newline="", encoding="utf-8-sig") as h:
        text = h.read()
    truth = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))
    try:
        found = clevercsv.Detector().detect(text, delimiters=CANDIDATES)
    except Exception:
        found = None
    peer = found.delimiter if found and found.delimiter else "\x01"
    out[f] = {"table": name, "truth": truth,
              "peer": list(csv.reader(io.StringIO(text, newline=""), delimiter=peer)) == truth}
json.dump(out, sys.stdout)
)PY";

} // namespace

// Rows must not be empty for paste and the sqlite3 shell, as the first row sets the number of
// columns. Fields reach awk joined by \x1f, and $1=$1 makes awk rebuild the record with OFS;
// without it the line would come out with \x1f still in it. Paste reads one temporary file per
// column, one value a line, so a value must hold no line break. A writer name matching no branch
// ends in the shell's list mode.
const char* const kJoinedWritersScript = R"PY(
import os, sqlite3, subprocess

def run(path, args, text):
    with open(path, "wb") as h:
        subprocess.run(args, input=text.encode(), stdout=h, check=True)

def write_joined(writer, path, rows, d, sqlite="sqlite3"):
    if writer == "awk":
        run(path, ["awk", "-v", "OFS=" + d, "-F", "\x1f", "{$1=$1; print}"], "".join("\x1f".join(r) + "\n" for r in rows))
    elif writer == "paste":
        columns = []
        for i in range(len(rows[0])):
            columns.append("%s.%d" % (path, i))
            with open(columns[-1], "w", encoding="utf-8") as h:
                h.write("".join(r[i] + "\n" for r in rows))
        with open(path, "wb") as h:
            subprocess.run(["paste", "-d", d] + columns, stdout=h, check=True)
        for c in columns:
            os.remove(c)
    else:
        db = path + ".db"
        con = sqlite3.connect(db)
        con.execute("create table t(%s)" % ", ".join("c%d text" % i for i in range(len(rows[0]))))
        con.executemany("insert into t values(%s)" % ",".join("?" * len(rows[0])), rows)
        con.commit()
        con.close()
        separator = '.separator "%s"' % ("\\t" if d == "\t" else d)
        mode = {"sqlite-csv": ".mode csv\n" + separator, "sqlite-tabs": ".mode tabs"}.get(writer, ".mode list\n" + separator)
        run(path, [sqlite, db], mode + "\nselect * from t;\n")
        os.remove(db)
)PY";

QJsonObject JudgedByWriterAndPeer(const QByteArray& Written, QChar Delimiter)
{
    // With -c, Python puts the first argument after the script at sys.argv[1], where kJudgeScript
    // takes the delimiter. Written goes to its standard input.
    const std::optional<QByteArray> judged = Python({"-c", kJudgeScript, QString(Delimiter)}, Written);
    return judged ? QJsonDocument::fromJson(*judged).object() : QJsonObject();
}

// Runs Debian's python3, not another on the path: clevercsv is installed for it.
std::optional<QByteArray> Python(const QStringList& Args, const QByteArray& Input, bool Report)
{
    QProcess p;
    p.start("/usr/bin/python3", Args);
    p.write(Input);
    // Scripts that load JSON from standard input read until it ends, so without closing the
    // channel they would wait until the timeout.
    p.closeWriteChannel();
    // The wait is false when the program did not start or ran longer than 300000 ms, five minutes.
    // The exit status is tested before the code because the code means nothing after a crash.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (Report)
            ADD_FAILURE() << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // Only standard output is returned, so warnings on standard error cannot spoil the JSON that
    // callers parse.
    return p.readAllStandardOutput();
}


QList<QStringList> Rows(const QJsonValue& Value, qsizetype Width)
{
    QList<QStringList> rows;
    for (const QJsonValue& row : Value.toArray()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        // The csv module returns short records as they are, but the comparison needs rows of equal
        // width: with Width 2, the record ["c"] becomes c and an empty cell. Longer records are
        // not cut, so Width should come from Widest.
        while (fields.size() < Width)
            fields << QString();
        rows << fields;
    }
    return rows;
}

qsizetype Widest(const QJsonValue& Value)
{
    // Starting at 1 gives a blank line, which the csv module reads as a record of no fields, one
    // empty cell after padding.
    qsizetype widest = 1;
    for (const QJsonValue& row : Value.toArray())
        widest = std::max(widest, row.toArray().size());
    return widest;
}

std::string RowsShown(const QList<QStringList>& Rows)
{
    QJsonArray rows;
    for (const QStringList& row : Rows)
        rows << QJsonArray::fromStringList(row);
    return QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString();
}

bool WrittenAsRead(const QByteArray& File, QChar Delimiter)
{
    TCsvDialect own;
    own.Delimiter = Delimiter;
    own.QuoteEmptyCells = false;
    // The byte-order mark is removed first, or it would count as part of the first field and the
    // rewritten record could not match.
    const QStringList records = SplitCsvRecords(QString::fromUtf8(File).remove(QChar(0xFEFF)), Delimiter);
    // Each record is split and written again on its own, so one may match the grid's form and the
    // next the form of QuotedWhereNeeded. A file without records passes.
    return std::all_of(records.begin(), records.end(), [&](const QString& r) {
        const QStringList fields = SplitCsvLine(r, own);
        return CsvRecord(fields, own) == r || QuotedWhereNeeded(fields, Delimiter) == r;
    });
}

QByteArray Bytes(const QString& Path)
{
    QFile file(Path);
    // The file is not opened in text mode, so CR LF and LF stay distinct in comparisons. A file
    // that cannot be opened gives the same empty array as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QString> Twins(const QJsonObject& Files, const QString& Folder, const QString& Sqlite)
{
    QMap<QString, QString> twins;
    if (Files.isEmpty())
        return twins;
    const std::optional<QByteArray> found =
        Python({"-c", kTwinScript, Folder, Sqlite}, QJsonDocument(Files).toJson(QJsonDocument::Compact));
    // Python has already reported the failure here; the empty map then makes the caller fail every
    // file it asked about.
    if (!found)
        return twins;
    const QJsonObject answers = QJsonDocument::fromJson(*found).object();
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        const QJsonObject twin = it.value().toObject();
        // The script answers null where it wrote no twin, which becomes an empty object. A twin
        // whose bytes differ in anything, even a line end, proves nothing about this file.
        if (twin.isEmpty() || Bytes(twin["twin"].toString()) != Bytes(it.key()))
            continue;
        QList<QStringList> column;
        for (const QJsonValue& v : twin["values"].toArray())
            column << QStringList{v.toString()};
        // The twin is read with its delimiter guessed, as the original was. The values a;b and c;d
        // must come back as two rows of one cell each, not as two columns.
        if (GridReading(twin["twin"].toString()) == column)
            twins[it.key()] = QJsonDocument(twin["values"].toArray()).toJson(QJsonDocument::Compact);
    }
    return twins;
}


QList<QStringList> GridReading(const QString& File, QChar Delimiter)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    // The delimiter is set before the load, which is what uses it. A fresh grid for each call
    // keeps one file's delimiter from reaching the next.
    g.SetDelimiter(Delimiter);
    g.LoadFromCSV(File);
    return AllCells(g);
}

TPeerCount JudgeByWriterAndPeer(const QJsonObject& Files, const QString& Folder, const QString& Sqlite)
{
    TFixtureSink fixtures;
    TPeerCount count;
    QSet<QString> shapes;
    QJsonObject readAsLone;   // the files of several columns the grid reads as one: path, writer
    for (auto it = Files.begin(); it != Files.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        const QString table = f["table"].toString();
        SCOPED_TRACE(it.key().toStdString());
        const QByteArray bytes = Bytes(it.key());
        // EXPECT is needed because ASSERT returns without a value, which a function returning a
        // count cannot do.
        EXPECT_FALSE(bytes.isEmpty());
        const qsizetype width = Widest(f["truth"]);
        const QList<QStringList> truth = Rows(f["truth"], width);

        const QList<QStringList> ours = GridReading(it.key());
        // The width is the part of the table's name after the dot: "notes.1" is a lone column,
        // while "notes.11" does not end in ".1".
        const bool agrees = ours == truth, lone = table.endsWith(".1"), peer = f["peer"].toBool();
        ++count.files;
        shapes << table.section('.', 0, 0);
        count.lone += lone;
        count.peerRight += peer;
        count.agreeWriter += agrees;
        count.agreePeer += peer && agrees;
        // Only readings that match the writer's become fixtures; disputed files are left out, even
        // those accepted below.
        if (agrees)
            fixtures.Add(bytes, f["truth"]);
        // A file of several columns that the peer misreads too is passed over without a failure.
        if (agrees || (!lone && !peer))
            continue;
        // A lone column of values holding a delimiter unquoted is a table of the grid's reading, written.
        if (lone && WrittenAsRead(bytes, GuessCsvDelimiter(QString::fromUtf8(bytes)))) {
            ++count.tablesAsRead;
            continue;
        }
        // Value(0) gives an empty row when the grid read nothing, so such a file goes on to the
        // failure below instead of being indexed out of range.
        if (!lone && ours.value(0).size() == 1) {
            // A file named "sqlite-7.csv" gives the writer "sqlite". The script knows python,
            // sqlite and pandas; another prefix gets no twin and fails in the loop below.
            readAsLone[it.key()] = QFileInfo(it.key()).fileName().section('-', 0, 0);
            continue;
        }
        ADD_FAILURE() << (lone ? "a lone column" : "the peer reads it as written") << ":\n" << bytes.toStdString();
    }
    // All candidates go to Python in one run, rather than one start for each file.
    const QMap<QString, QString> twins = Twins(readAsLone, Folder, Sqlite);
    for (auto it = readAsLone.begin(); it != readAsLone.end(); ++it) {
        if (!twins.contains(it.key())) {
            ADD_FAILURE() << "read as a lone column, which its writer writes otherwise:\n" << Bytes(it.key()).toStdString();
            continue;
        }
        ++count.twins;
        std::cout << "  " << Files[it.key()].toObject()["table"].toString().toStdString() << " by " << it.value().toString().toStdString()
                  << ": the same bytes as the lone column " << twins[it.key()].toStdString() << "\n";
    }
    count.shapes = int(shapes.size());
    return count;
}

// The files counted as agreeing, tables as read and twins need not add up to the total: those the
// grid and the peer both read otherwise are in none of them.
std::ostream& operator<<(std::ostream& Out, const TPeerCount& Count)
{
    return Out << Count.files << " files of " << Count.shapes << " shapes, " << Count.lone
               << " lone columns; the grid reads " << Count.agreeWriter << " as the writer, the peer "
               << Count.peerRight << ", both " << Count.agreePeer << "; a table of the grid's reading as written "
               << Count.tablesAsRead << ", a table whose twin is a lone column " << Count.twins;
}
