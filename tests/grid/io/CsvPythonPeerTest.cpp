// The grid's CSV reader beside Python's csv module on random tables: fields of quotes, backslashes, delimiters, line
// ends, JSON, Windows paths and many scripts, written by Python in each of its dialects and read by the grid with the
// delimiter given and guessed, cell for cell; and the same tables written by the grid's SaveToCSV, read back by the grid and by
// Python. The seed is fixed, so a failure names a file that the next run writes again.
#include "CsvPeer.h"
#include "GridCells.h"
#include "grid/core/VxStringGrid.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// "write FOLDER": random tables written in each dialect; prints {"files": {path: [delimiter, rows]}, "tables":
// [rows]}. "notes FOLDER": lists of two and three columns whose notes run over several lines, as people keep them,
// written in each dialect; the same shape of output. "read DELIMITER PATH...": each file as the csv module reads
// it, {path: rows}.
const char* const kPeerScript = R"PY(
import csv, json, os, random, sys

PIECES = ['"', '""', '\\', '\\"', '"\\', 'C:\\Backup\\', '"C:\\Temp\\"', '{"path":"C:\\\\Temp\\\\","n":2}',
          ',', ';', '\t', '|', '\n', '\r\n', '\r', "'", ' ', '  ', '~', '^', '#', '-', '0', '1.5', '-2,5',
          'abc', 'Kopie nach ', 'dann Neustart', 'Stra\u00dfe', '\u03a9\u03bc\u03ad\u03b3\u03b1', '\u65e5\u672c\u8a9e',
          '\u0627\u0644\u0639\u0631\u0628\u064a\u0629', '\u0939\u093f\u0928\u094d\u0926\u0940', '\U0001F600',
          'e\u0301', '\u00a0', '=1+2', 'NULL', 'x' * 40]

def field(rng):
    text = "".join(rng.choice(PIECES) for _ in range(rng.randint(0, 5)))
    # The grid drops the blanks a field starts with where no quote protects them, as its format says.
    return text.lstrip(" ")

def table(rng):
    width = rng.randint(1, 6)
    return [[field(rng) for _ in range(width if rng.random() < 0.8 else rng.randint(1, 6))]
            for _ in range(rng.randint(1, 6))]

DIALECTS = [("excel", {}), ("excel-tab", {}), ("unix", {}),
            ("excel", {"delimiter": ";", "quoting": csv.QUOTE_NONNUMERIC}),
            ("excel", {"delimiter": "|"}),
            ("excel", {"quoting": csv.QUOTE_ALL})]

WORDS = ['Anruf', 'R\u00fcckruf', 'Angebot', 'Termin', 'offen', 'erledigt', 'Kunde', 'M\u00fcller', 'Meier',
         'call back', 'invoice', 'sent', 'ticket', 'closed', 'see log', 'Stra\u00dfe 5', '12', '3.5', '2024-03-15']

def note(rng):
    lines = [" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4))) for _ in range(rng.randint(1, 6))]
    if rng.random() < 0.3:
        lines[0] += ", " + rng.choice(WORDS)
    return rng.choice(["\n", "\r\n"]).join(lines)

def notes_table(rng):
    width = rng.randint(2, 3)
    header = ["Name", "Notiz", "Stand"][:width]
    rows = [header]
    for _ in range(rng.randint(3, 12)):
        row = [rng.choice(WORDS[:10]) + " " + str(rng.randint(1, 99)), note(rng)]
        if width == 3:
            row.append(rng.choice([str(rng.randint(0, 500)), "2024-0%d-1%d" % (rng.randint(1, 9), rng.randint(0, 9))]))
        rows.append(row)
    return rows

def write_files(folder, rng, count, prefix, make):
    files = {}
    for n in range(count):
        name, extra = DIALECTS[n % len(DIALECTS)]
        rows = make(rng)
        path = os.path.join(folder, "%s%04d-%s.csv" % (prefix, n, name))
        with open(path, "w", newline="", encoding="utf-8") as h:
            csv.writer(h, dialect=name, **extra).writerows(rows)
        with open(path, newline="", encoding="utf-8") as h:
            delimiter = extra.get("delimiter", csv.get_dialect(name).delimiter)
            files[path] = [delimiter, [list(r) for r in csv.reader(h, delimiter=delimiter)]]
    return files

if sys.argv[1] == "notes":
    json.dump({"files": write_files(sys.argv[2], random.Random(20261217), 300, "notes-", notes_table)}, sys.stdout)
elif sys.argv[1] == "write":
    rng = random.Random(20261216)
    files = write_files(sys.argv[2], rng, 2400, "", table)
    json.dump({"files": files, "tables": [table(rng) for _ in range(300)]}, sys.stdout)
else:
    delimiter = sys.argv[2]
    out = {}
    for path in sys.argv[3:]:
        with open(path, newline="", encoding="utf-8-sig") as h:
            out[path] = [list(r) for r in csv.reader(h, delimiter=delimiter)]
    json.dump(out, sys.stdout)
)PY";

QList<QStringList> Table(const QJsonValue& Rows)
{
    QList<QStringList> table;
    for (const QJsonValue& row : Rows.toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        table << cells;
    }
    return table;
}

// The table as a grid holds it: every row as wide as the widest.
QList<QStringList> Padded(QList<QStringList> Rows)
{
    qsizetype width = 1;
    for (const QStringList& row : Rows)
        width = std::max(width, row.size());
    for (QStringList& row : Rows)
        while (row.size() < width)
            row << QString();
    return Rows;
}

QList<QStringList> GridRead(const QString& Path, QChar Delimiter)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.SetDelimiter(Delimiter);
    g.LoadFromCSV(Path);
    return AllCells(g);
}

// The files a mode of the script writes, each as Python reads it: [delimiter, rows] by path.
QJsonObject PeerFiles(const char* Mode, const QTemporaryDir& Dir)
{
    const std::optional<QByteArray> written = Python({"-c", kPeerScript, Mode, Dir.path()});
    return written ? QJsonDocument::fromJson(*written).object()["files"].toObject() : QJsonObject();
}

// How many of the files the grid reads otherwise than Python, each file's delimiter given or (Guessed) left to
// the guess as a user leaves it; the first few are reported.
int ReadOtherwise(const QJsonObject& Files, bool Guessed, QStringList* Names = nullptr)
{
    int differ = 0;
    for (auto it = Files.begin(); it != Files.end(); ++it) {
        const QJsonArray file = it.value().toArray();
        const QList<QStringList> want = Padded(Table(file[1]));
        const QList<QStringList> got = GridRead(it.key(), Guessed ? QChar() : file[0].toString().at(0));
        if (got == want)
            continue;
        ++differ;
        if (Names)
            *Names << QFileInfo(it.key()).fileName();
        else if (differ <= 5)
            ADD_FAILURE() << QFileInfo(it.key()).fileName().toStdString() << "\n" << Bytes(it.key()).toStdString()
                          << "\nPython reads " << RowsShown(want) << "\nthe grid reads " << RowsShown(got);
    }
    return differ;
}

// The random tables are made of delimiters, quotes and line breaks, so in some the writer's delimiter splits the
// records no better than a character their fields hold, and no guess can tell which one the writer meant. Each file
// the guess reads otherwise than Python is named here by the rule that decides it.
// A lone column whose values hold a candidate as alike in every record: Python quotes no value for a delimiter it
// was not given, so the candidate splits them.
const char* const kLoneColumnsSplit[] = {
    "0000-excel", "0025-excel-tab", "0028-excel", "0094-excel", "0126-excel", "0169-excel-tab", "0181-excel-tab",
    "0223-excel-tab", "0370-excel", "0487-excel-tab", "0622-excel", "0700-excel", "0774-excel", "0882-excel",
    "1045-excel-tab", "1087-excel-tab", "1110-excel", "1132-excel", "1356-excel", "1476-excel",
    "1660-excel", "1822-excel", "2136-excel", "2166-excel", "2176-excel", "2266-excel", "2284-excel"};
// The writer's delimiter splits the records no more evenly, or into no more known values, than another candidate
// that its fields hold.
const char* const kAnotherDelimiterSplitsAsWell[] = {
    "0133-excel-tab", "0187-excel-tab", "0288-excel",
    "0340-excel", "0601-excel-tab",
    "1344-excel", "1422-excel", "1561-excel-tab", "2011-excel-tab", "2140-excel",
    "2329-excel-tab", "2353-excel-tab"};
// The writer's delimiter splits one or two records, the others blank or lone values, into fields no more known
// than the whole lines.
const char* const kLinesReadAsWell[] = {
    "2035-excel-tab"};

} // namespace

TEST(CsvPythonPeer, EveryTablePythonsCsvWritesReadsCellForCell)
{
    QTemporaryDir dir;
    const QJsonObject files = PeerFiles("write", dir);
    ASSERT_GE(files.size(), 2000);
    EXPECT_EQ(ReadOtherwise(files, false), 0) << "of " << files.size() << " files";
}

// The same files as a user loads them, the delimiter guessed: every one reads as Python reads it but those named
// above by their rule (40 of 2,400). Another one read otherwise is a regression; a named one that reads right now
// comes off its list.
TEST(CsvPythonPeer, EveryTablePythonsCsvWritesReadsAsItDoesWithTheDelimiterGuessed)
{
    QTemporaryDir dir;
    const QJsonObject files = PeerFiles("write", dir);
    ASSERT_GE(files.size(), 2000);
    QSet<QString> known;
    const auto add = [&](const auto& List) {
        for (const char* file : List)
            known << QString::fromLatin1(file) + QStringLiteral(".csv");
    };
    add(kLoneColumnsSplit);
    add(kAnotherDelimiterSplitsAsWell);
    add(kLinesReadAsWell);
    QStringList otherwise;
    ReadOtherwise(files, true, &otherwise);
    for (const QString& name : otherwise) {
        if (known.contains(name))
            continue;
        const QString path = dir.filePath(name);
        ADD_FAILURE() << name.toStdString() << " reads otherwise than Python, guessed\n" << Bytes(path).toStdString()
                      << "\nPython reads " << RowsShown(Padded(Table(files[path].toArray()[1])))
                      << "\nthe grid reads " << RowsShown(GridRead(path, QChar()));
    }
    const QSet<QString> otherwiseNow(otherwise.begin(), otherwise.end());
    for (const QString& name : known)
        EXPECT_TRUE(otherwiseNow.contains(name)) << name.toStdString() << " reads as Python does now: take it off its list";
}

// The road a user takes: the file loaded with the defaults, its delimiter guessed. Lists of two and three columns
// whose notes run over several lines were read as one column of lines: the guess measured no delimiter over the
// physical lines and every candidate over whole records. Each file is read with its delimiter given too.
TEST(CsvPythonPeer, NotesOfSeveralLinesReadCellForCellWithTheDelimiterGuessed)
{
    QTemporaryDir dir;
    const QJsonObject files = PeerFiles("notes", dir);
    ASSERT_EQ(files.size(), 300);
    EXPECT_EQ(ReadOtherwise(files, true), 0) << "of " << files.size() << " files, guessed";
    EXPECT_EQ(ReadOtherwise(files, false), 0) << "of " << files.size() << " files, given";
}

// What the grid writes, another program reads as the grid does, and the grid reads back told its delimiter and as a
// user loads it, guessed. The grid writes the line breaks of a field with a quote before one as vertical tabs, which
// it reads back as CR LF; every break it writes is CR LF.
TEST(CsvPythonPeer, EveryTableTheGridWritesReadsBackAndInPython)
{
    QTemporaryDir dir;
    const std::optional<QByteArray> written = Python({"-c", kPeerScript, "write", dir.path()});
    ASSERT_TRUE(written);
    const QJsonArray tables = QJsonDocument::fromJson(*written).object()["tables"].toArray();
    ASSERT_GE(tables.size(), 300);
    const QString own = dir.filePath("own");
    ASSERT_TRUE(QDir().mkpath(own));
    for (const QChar delimiter : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}) {
        SCOPED_TRACE(delimiter == u'\t' ? "tab" : QString(delimiter).toStdString());
        QStringList paths;
        QList<QList<QStringList>> wanted;
        for (qsizetype n = 0; n < tables.size(); ++n) {
            QList<QStringList> cells = Padded(Table(tables[n]));
            for (QStringList& row : cells)
                for (QString& cell : row)
                    cell.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r')
                        .replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
            const QString path = QStringLiteral("%1/%2.csv").arg(own).arg(n);
            TVxStringGrid g;
            FillWithoutFixedCells(g, int(cells.front().size()), cells);
            g.SetDelimiter(delimiter);
            g.SaveToCSV(path, true);
            paths << path;
            wanted << cells;
        }
        const std::optional<QByteArray> read = Python(QStringList{"-c", kPeerScript, "read", delimiter} + paths);
        ASSERT_TRUE(read);
        const QJsonObject python = QJsonDocument::fromJson(*read).object();
        int differ = 0;
        for (qsizetype n = 0; n < paths.size(); ++n) {
            const QList<QStringList> grid = GridRead(paths[n], delimiter);
            const QList<QStringList> guessed = GridRead(paths[n], QChar());
            QList<QStringList> peer = Padded(Table(python[paths[n]]));
            for (QStringList& row : peer)
                for (QString& cell : row)
                    cell.replace(QChar(0x0b), QStringLiteral("\r\n"));
            if ((grid != wanted[n] || guessed != wanted[n] || peer != wanted[n]) && ++differ <= 5)
                ADD_FAILURE() << paths[n].toStdString() << "\n" << Bytes(paths[n]).toStdString() << "\nwritten "
                              << RowsShown(wanted[n]) << "\nthe grid reads " << RowsShown(grid)
                              << "\nthe grid reads, guessed, " << RowsShown(guessed) << "\nPython reads "
                              << RowsShown(peer);
        }
        EXPECT_EQ(differ, 0) << "of " << paths.size() << " files";
    }
}
