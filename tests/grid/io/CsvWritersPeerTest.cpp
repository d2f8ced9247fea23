// The delimiter's guess beside clevercsv's consistency measure over the files of writers that quote (Python's csv in
// each dialect, pandas, the sqlite3 shell's csv mode) and of writers that quote nothing (awk, paste, the sqlite3
// shell's tabs and list modes): random tables of 1 to 60 records, with ",", ";", tab and "|", whose cells hold notes
// of several lines, quoted words at a field's start, inch marks, JSON, tabs, decimal commas and other delimiters.
// Wherever clevercsv, told the candidates, reads a file as its writer wrote it, the grid's guess reads it as the grid
// does told the writer's delimiter; a file whose writer escaped its quotes or line breaks with a backslash, a form
// the grid's format lacks, is named below by its rule and counted. The seeds are fixed, so a failure names a file
// that the next run writes again. VX_CSV_PEER_FILES sets how many files each writer writes (200); the counts per
// writer are printed.
#include "CsvPeer.h"
#include "grid/io/CsvText.h"
#include "support/QStringPrinter.h"
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// "FOLDER FILES SQLITE": FILES random tables per writer; prints {path: {"writer", "delimiter", "peer": whether
// clevercsv's guess reads the file as its writer's reading told the delimiter (quotes taken as text where the
// writer quotes nothing), "escaped": whether its writer escaped a quote or a line break with a backslash}}.
const char* const kWritersScript = R"PY(
import csv, io, json, os, random, sys

folder, per_writer, sqlite = sys.argv[1], int(sys.argv[2]), sys.argv[3]
CANDIDATES = [",", ";", "#", "\t", "|", "@", "*", "-", "+", "&"]
DELIMITERS = [",", ";", "\t", "|"]
WORDS = ['Rohr', 'Ventil', 'Schraube', 'pipe', 'valve', 'bolt', 'Monitor', 'cable', 'Kabel', 'M\u00fcller', 'Anna',
         'box', '\u0141ucja', '\u05e2\u05d1\u05d3', 'Stra\u00dfe', '\u65e5\u672c\u8a9e', 'offen', 'erledigt',
         'call back', '\u041c\u043e\u0441\u043a\u0432\u0430', '\u03a9\u03bc\u03ad\u03b3\u03b1',
         '\u0627\u0644\u0639\u0631\u0628\u064a\u0629', '\u0939\u093f\u0928\u094d\u0926\u0940',
         '\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22', '\U0001F600']

def kinds(rng):
    w = lambda: rng.choice(WORDS)
    n = lambda: rng.randint(1, 99)
    return {
        'id': lambda: str(rng.randint(1, 9999)),
        'price': lambda: "%d.%02d" % (rng.randint(0, 999), rng.randint(0, 99)),
        'comma': lambda: "%d,%02d" % (rng.randint(0, 999), rng.randint(0, 99)),
        'date': lambda: "2024-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28)),
        'name': lambda: "%s %d" % (w(), n()),
        'word': w,
        'note': lambda: rng.choice(["\n", "\r\n"]).join(" ".join(w() for _ in range(rng.randint(1, 4)))
                                                       for _ in range(rng.choice([1, 2, 3, 5, 30]))),
        'log': lambda: "\n".join("2024-01-%02d\t%s\t%s" % (rng.randint(1, 28), w(), w())
                                 for _ in range(rng.randint(1, 8))),
        'range': lambda: rng.choice(['%d-%d' % (n(), n()), '%d,%d-%d,%d' % (n(), n(), n(), n()),
                                     '%d,%d,%d' % (n(), n(), n()), '[%d, %d]' % (n(), n())]),
        'start': lambda: rng.choice(['"%s" %s' % (w(), w()), '"%s"' % w(), '"%s" %d' % (w(), n())]),
        'said': lambda: rng.choice(['Typ "%s"' % w(), 'He said "yes", but left', '5\' 11"', '%d" %s' % (n(), w()),
                                    '{"id": %d}' % n()]),
        'tabs': lambda: rng.choice(['%s\t%s' % (w(), w()), '\t%s' % w(), '\t', '%s\t%d\t%s' % (w(), n(), w())]),
        'text': lambda: rng.choice(['M\u00fcller, Hans', 'Berlin; Mitte', '%s | %s' % (w(), w()), 'x, y', 'a-b']),
    }

QUOTING = {"python", "pandas", "sqlite-csv"}

def table(rng, writer, d):
    k = kinds(rng)
    names = list(k)
    if writer not in QUOTING:
        names.remove('note')
        names.remove('log')
    cols = [rng.choice(names) for _ in range(rng.randint(1, 6))]
    rows = [["c%d" % i for i in range(len(cols))]] if rng.random() < 0.5 else []
    for _ in range(rng.randint(1, 60) - len(rows) or 1):
        row = []
        for kind in cols:
            c = d
            while d in c or (writer not in QUOTING and ("\n" in c or "\r" in c)):
                c = k[kind]() if rng.random() > 0.08 else ''
            row.append(c)
        rows.append(row)
    # awk and paste write an empty line for a record of one empty field
    return rows

PYTHON = [("excel", {}), ("excel-tab", {}), ("unix", {}), ("excel", {"delimiter": ";"}),
          ("excel", {"delimiter": "|"}), ("excel", {"delimiter": ";", "quoting": csv.QUOTE_NONNUMERIC}),
          ("excel", {"delimiter": "|", "quoting": csv.QUOTE_NONE, "escapechar": "\\"})]

def write(writer, n, rng, path):
    if writer == "python":
        name, extra = PYTHON[n % len(PYTHON)]
        d = extra.get("delimiter", csv.get_dialect(name).delimiter)
        rows = table(rng, writer, d)
        if extra.get("quoting") == csv.QUOTE_NONE:   # it cannot write a record of one empty field
            rows = [r if r != [""] else ["x"] for r in rows]
        with open(path, "w", newline="", encoding="utf-8") as h:
            csv.writer(h, dialect=name, **extra).writerows(rows)
        if extra.get("quoting") == csv.QUOTE_NONE:
            return d, {"quoting": csv.QUOTE_NONE, "escapechar": "\\"}
        return d, {}
    d = "\t" if writer == "sqlite-tabs" else DELIMITERS[n % 4]
    rows = table(rng, writer, d)
    if writer == "pandas":
        import pandas
        header = rows[0]
        pandas.DataFrame(rows[1:], columns=header).to_csv(path, sep=d, index=False)
        return d, {}
    write_joined(writer, path, rows, d, sqlite)
    return d, {} if writer in QUOTING else {"quoting": csv.QUOTE_NONE}

def read(text, d, reading):
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=d, **reading)) if d else None

import clevercsv, multiprocessing
WRITERS = ["python", "pandas", "awk", "paste", "sqlite-csv", "sqlite-tabs", "sqlite-list"]

def judged(writer):
    out = {}
    rng = random.Random("%s-%d" % (writer, 178))
    for n in range(per_writer):
        path = os.path.join(folder, "%s-%04d.csv" % (writer, n))
        d, reading = write(writer, n, rng, path)
        with open(path, newline="", encoding="utf-8-sig") as h:
            text = h.read()
        truth = read(text, d, reading)
        try:
            found = clevercsv.Detector().detect(text, delimiters=CANDIDATES)
        except Exception:
            found = None
        peer = read(text, found.delimiter if found else None, reading) == truth
        escaped = "escapechar" in reading and any(reading["escapechar"] + c in text for c in '"\r\n')
        out[path] = {"writer": writer, "delimiter": d, "peer": peer, "escaped": escaped}
    return out

# clevercsv takes most of the time: one process per writer.
out = {}
with multiprocessing.Pool(len(WRITERS)) as pool:
    for files in pool.map(judged, WRITERS):
        out.update(files)
json.dump(out, sys.stdout)
)PY";

// Files the guess reads otherwise than the grid told their writer's delimiter, where clevercsv reads them as
// written, are regressions but for those named by this rule: Python's csv without quotes escapes a note's line
// breaks and its quotes with a backslash, which the grid's format lacks (its quotes double). Told the delimiter, the
// grid cuts each note at its escaped line breaks into records of their own, which the guess weighs as the file's
// records: another candidate may split those more alike. Such files are counted per writer.

struct TWriterCount {
    int files = 0, grid = 0, peer = 0, both = 0, neither = 0, escaped = 0;
};

} // namespace

TEST(CsvWritersPeer, TheGuessReadsAsTheWriterWhereClevercsvDoes)
{
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");
    if (sqlite.isEmpty() || !Python({"-c", "import clevercsv, pandas"}, {}, false))
        GTEST_SKIP() << "sqlite3, python3-clevercsv or python3-pandas is not installed";
    QTemporaryDir dir;
    const QString perWriter = qEnvironmentVariable("VX_CSV_PEER_FILES", QStringLiteral("200"));
    const std::optional<QByteArray> written = Python({"-c", QString::fromUtf8(kJoinedWritersScript) + QString::fromUtf8(kWritersScript),
                                                                dir.path(), perWriter, sqlite});
    ASSERT_TRUE(written);
    const QJsonObject files = QJsonDocument::fromJson(*written).object();
    ASSERT_EQ(files.size(), 7 * perWriter.toInt());
    QMap<QString, TWriterCount> counts;
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        const QString name = QFileInfo(it.key()).fileName();
        const bool grid = GridReading(it.key()) == GridReading(it.key(), f["delimiter"].toString().front());
        const bool peer = f["peer"].toBool();
        TWriterCount& count = counts[f["writer"].toString()];
        ++count.files;
        count.grid += grid;
        count.peer += peer;
        count.both += grid && peer;
        count.neither += !grid && !peer;
        count.escaped += f["escaped"].toBool() && peer && !grid;
        if (peer && !grid && !f["escaped"].toBool())
            ADD_FAILURE() << name.toStdString() << ": clevercsv reads it as its writer wrote it\n"
                          << Bytes(it.key()).toStdString() << "\nthe grid reads, told, "
                          << RowsShown(GridReading(it.key(), f["delimiter"].toString().front()))
                          << "\nthe grid reads, guessed, " << RowsShown(GridReading(it.key()));
    }
    for (auto it = counts.begin(); it != counts.end(); ++it)
        std::cout << it.key().toStdString() << ": " << it->files << " files, the grid reads " << it->grid
                  << " as its writer, clevercsv " << it->peer << ", both " << it->both << ", neither "
                  << it->neither << "; read otherwise where clevercsv reads it, escaped with a backslash, "
                  << it->escaped << "\n";
}
