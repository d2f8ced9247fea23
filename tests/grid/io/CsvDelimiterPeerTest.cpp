// The delimiter's guess beside a peer: CSV files that Python's csv module, the sqlite3 shell and LibreOffice write at
// test time with each candidate as their delimiter, from a table of value shapes (words holding each candidate at
// the start, the end, inside, doubled, beside a bracket, a blank or another candidate; numbers, signs, dates, times,
// phone numbers, prices, ratings, hashtags, options, e-mail addresses, URLs), as a lone column and beside two to
// four other columns. The answer is the writer's own reading (Python's csv reader told the writer's delimiter); the
// peer is clevercsv's dialect detection told the same candidates. The grid reads as the writer wherever the peer
// does and in every lone column, except where the same bytes are also another table, which no reading serves both
// ways: a lone column whose bytes are the grid's reading as a writer writes it, or a table whose bytes the same
// writer writes for a lone column of its records (its twin, written beside it and read whole). Beside
// them, the shapes next to those (quoted delimiters, ragged rows, a header or one record alone, blank lines, a byte-
// order mark, CR LF, a change of shape past the sample) are judged by clevercsv and csv.Sniffer alike.
#include "grid/core/VxStringGrid.h"
#include "grid/io/CsvText.h"
#include "CsvPeer.h"
#include "LibreOffice.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <optional>

namespace {

const char* const kScript = R"PY(
import csv, io, json, os, sqlite3, subprocess, sys
folder, delimiter = sys.argv[1], sys.argv[2]
CANDIDATES = [",", ";", "#", "\t", "|", "@", "*", "-", "+", "&"]

def shapes():
    out = {}
    for n, c in enumerate(CANDIDATES):
        if c == "\t":   # nobody types a tab into a value
            continue
        other = "+" if c == "-" else "-"
        for way, values in (("start", [c + "Berlin", c + "Hamburg", c + "Köln"]),
                            ("end", ["Berlin" + c, "Hamburg" + c, "Köln" + c]),
                            ("inside", ["Ber" + c + "lin", "Ham" + c + "burg", "Kö" + c + "ln"]),
                            ("doubled", ["Ber" + c + c + "lin", "Ham" + c + c + "burg", "Kö" + c + c + "ln"]),
                            ("bracket", ["(" + c + ") Berlin", "Hamburg (" + c + ")", "[" + c + "]Köln"]),
                            ("blank", ["Berlin " + c + " Mitte", "Hamburg " + c + " Nord", "Köln " + c + " Süd"]),
                            ("other", ["Ber" + c + other + "lin", "Ham" + other + c + "burg", "Kö" + c + other + "ln"])):
            out["word%d-%s" % (n, way)] = values
    out.update({
        "numbers": ["42", "-7", "3.25", "1200", "+5"], "signs": ["+", "-", "+", "-"],
        "dates": ["2024-03-15", "2024-12-01", "1999-07-04"], "dates-dotted": ["15.03.2024", "01.12.2024"],
        "dates-us": ["3/15/2024", "12/1/2024"], "times": ["12:30", "08:15:00", "23:59"],
        "datetimes": ["2024-03-15 12:30:00", "2024-12-01T08:00:00"],
        "phones": ["+49 30 1234567", "+1 555 0100", "030-1234567"], "phones-bracket": ["(+49) 30 1234567", "(+1) 555 0100"],
        "prices": ["1,234.50", "12,000.00", "999.99"], "prices-euro": ["1.234,50 €", "12.000,00 €", "999,99 €"],
        "prices-dollar": ["$1,234.50", "$12,000.00"], "ratings": ["***", "*****", "*", "****"],
        "ratings-named": ["Adler ***", "Bär **", "Falke *****"], "amounts": ["12.50", "-", "7.00", "-"],
        "hashtags": ["#python", "#rust", "#1"], "languages": ["C#", "C++", "F#", "Java"],
        "options": ["-v", "--help", "ls -l", "+x"], "emails": ["anna.berg@example.com", "bob@example.org"],
        "urls": ["https://www.example-shop.de/artikel?id=12&farbe=rot", "https://a-b.de/?x=1&y=2", "www.example.com"],
        "chemistry": ["(+)-limonene", "(-)-menthol"], "names": ["Müller, Hans", "Meier, Eva"],
        "places": ["Berlin; Mitte", "Hamburg; Nord"], "lastfirst": ["Smith,John", "Doe,Jane"],
        "choices": ["yes|no", "up|down"]})
    return out

def tables():
    others = [["Anna", "Bob", "Carl", "Dora", "Emil"], ["42", "7", "1995", "3", "12"],
              ["2024-01-02", "2023-05-06", "2022-07-08", "2021-09-10", "2020-11-12"], ["x", "y", "z", "w", "v"]]
    out = {}
    for name, values in shapes().items():
        for width in (1, 2, 3, 5):
            out["%s.%d" % (name, width)] = [[v] + [others[k][i % 5] for k in range(width - 1)]
                                           for i, v in enumerate(values)]
    return out

def write():
    written = {}
    for name, rows in tables().items():
        f = os.path.join(folder, "python-%s.csv" % name)
        with open(f, "w", newline="", encoding="utf-8") as h:
            csv.writer(h, delimiter=delimiter).writerows(rows)
        written[f] = name
        # LibreOffice's sources, every value a text: lone columns and tables of three, for its time
        if not name.endswith((".1", ".3")):
            continue
        with open(os.path.join(folder, "lo", "libreoffice-%s.tsv" % name), "w", encoding="utf-8") as h:
            h.writelines("\t".join(r) + "\n" for r in rows)
        written[os.path.join(folder, "out", "libreoffice-%s.csv" % name)] = name
    db = os.path.join(folder, "t.db")
    con = sqlite3.connect(db)
    script = [".mode csv", ".headers on", ".separator %s" % ("\\t" if delimiter == "\t" else '"%s"' % delimiter)]
    for n, (name, rows) in enumerate(tables().items()):
        cols = ",".join("c%d" % i for i in range(len(rows[0])))
        con.execute("create table t%d(%s)" % (n, cols))
        con.executemany("insert into t%d values(%s)" % (n, ",".join("?" * len(rows[0]))), rows)
        f = os.path.join(folder, "sqlite-%s.csv" % name)
        script += [".output %s" % f, "select * from t%d;" % n]
        written[f] = name
    con.commit()
    con.close()
    subprocess.run([sys.argv[3], db], check=True, text=True, input="\n".join(script) + "\n")
    json.dump(written, sys.stdout)

write()
)PY";

struct CsvDelimiterPeer : LibreOffice, testing::WithParamInterface<TWriterDelimiter> {
    void SetUp() override
    {
        LibreOffice::SetUp();
        if (IsSkipped())
            return;
        Sqlite = QStandardPaths::findExecutable("sqlite3");
        if (Sqlite.isEmpty() || !Python({"-c", "import clevercsv"}, {}, false))
            GTEST_SKIP() << "sqlite3 or python3-clevercsv is not installed";
    }

    QString Sqlite;
};

} // namespace

TEST_P(CsvDelimiterPeer, TheGuessReadsAsTheWriterWhereThePeerDoes)
{
    const QString delimiter(QLatin1Char(GetParam().delimiter));
    QDir().mkpath(Path("lo"));
    const std::optional<QByteArray> written = Python({"-c", kScript, Dir.path(), delimiter, Sqlite});
    ASSERT_TRUE(written);
    QStringList sources;
    for (const QString& name : QDir(Path("lo")).entryList({"*.tsv"}))
        sources << Path("lo/" + name);
    const QString asText = QStringLiteral("CSV:9,34,76,1,1/2/2/2/3/2/4/2/5/2,1033,false,false");
    // A run takes about 250 files at most: it stops, without a word, past its command line's length.
    for (qsizetype i = 0; i < sources.size(); i += 100)
        Convert(QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1,,0,false,true,false,false,false")
                    .arg(int(GetParam().delimiter)),
                sources.mid(i, 100), {"--infilter=" + asText});
    const QJsonObject files = JudgedByWriterAndPeer(*written, delimiter.front());
    ASSERT_EQ(files.size(), 5 * sources.size());   // Python and sqlite3 write twice the tables LibreOffice does

    const TPeerCount count = JudgeByWriterAndPeer(files, Dir.path(), Sqlite);
    std::cout << "writer's delimiter " << GetParam().name << ": " << count << "\n";
    // A twin excuses one file, not a habit: read as one column too often, the grid would read fewer files as
    // their writers meant than the peer.
    EXPECT_GE(count.agreeWriter, count.peerRight);
}

INSTANTIATE_TEST_SUITE_P(EachCandidate, CsvDelimiterPeer, testing::ValuesIn(kWriterDelimiters), WriterDelimiterName);

namespace {

// Tables of the shapes beside those above, each written by Python's csv module with every candidate as its
// delimiter, LF and CR LF, with and without a byte-order mark; judged by the writer's own reading, clevercsv's and
// csv.Sniffer's guesses told the same candidates.
const char* const kNeighbourScript = R"PY(
import csv, io, json, os, sys
import clevercsv
folder = sys.argv[1]
CANDIDATES = [",", ";", "#", "\t", "|", "@", "*", "-", "+", "&"]
rows20 = [["r%d" % i, str(i * 7)] for i in range(20)]
shapes = {
    "quoted": [["Berlin{d} Mitte", "12"], ["Hamburg", "7"], ["K\u00f6ln{d}S\u00fcd", "3"]],
    "ragged": [["a", "1", "x"], ["b", "2"], ["c", "3", "y", "z"], ["d", "4"]],
    "header": [["Name", "Wert", "Datum"]], "header2": [["id", "name"]],
    "blank-lines": [["Name", "Wert"], [], ["Anna", "3"], [], ["Bob", "4"], ["Carl", "5"]],
    "record": [["Anna", "42", "2024-01-02"]], "record2": [["x", "y"]],
    "21st-wider": rows20 + [["r20", "140", "extra"], ["r21", "147"]],
    "21st-quoted": rows20 + [["Berlin{d} Mitte", "140"], ["r21", "147"]],
    "21st-marks": rows20 + [["***", "1"], ["-", "2"]],
    "numbers": [["1.5", "-2"], ["3", "+4"], ["-5.25", "6"]],
    "dates-times": [["2024-01-02", "12:30"], ["2023-05-06", "08:15"], ["2022-07-08", "23:59"]],
}
for c in CANDIDATES[:3] + CANDIDATES[4:]:
    shapes["marks" + str(CANDIDATES.index(c))] = [[c * 3], [c], [c * 2], [c * 5], [c]]
def read(text, d):
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=d)) if d else None
out = {}
for name, rows in shapes.items():
    for d in CANDIDATES[:1] if name.startswith("marks") else CANDIDATES:
        table = [[f.replace("{d}", d) for f in r] for r in rows]
        for eol in ("\n", "\r\n"):
            for bom in ("", "\ufeff"):
                h = io.StringIO()
                csv.writer(h, delimiter=d, lineterminator=eol).writerows(table)
                text = h.getvalue()
                f = os.path.join(folder, "%s.%d.%d.%d.csv" % (name, CANDIDATES.index(d), len(eol), len(bom)))
                with open(f, "w", newline="", encoding="utf-8") as w:
                    w.write(bom + text)
                truth = read(text, d)
                try:
                    found = clevercsv.Detector().detect(text, delimiters=CANDIDATES)
                    clever = found.delimiter if found else None
                except Exception:
                    clever = None
                try:
                    sniffed = csv.Sniffer().sniff(text, delimiters="".join(CANDIDATES)).delimiter
                except Exception:
                    sniffed = None
                out[f] = {"shape": name, "truth": truth, "lone": name.startswith("marks"),
                          "clevercsv": read(text, clever) == truth, "sniffer": read(text, sniffed) == truth}
json.dump(out, sys.stdout)
)PY";

} // namespace

TEST(CsvDelimiterNeighbours, TheGuessReadsAsTheWriterWhereAPeerDoes)
{
    if (!Python({"-c", "import clevercsv"}, {}, false))
        GTEST_SKIP() << "python3-clevercsv is not installed";
    QTemporaryDir dir;
    const std::optional<QByteArray> judged = Python({"-c", kNeighbourScript, dir.path()});
    ASSERT_TRUE(judged);
    const QJsonObject files = QJsonDocument::fromJson(*judged).object();
    struct {
        int files = 0, grid = 0, clevercsv = 0, sniffer = 0, twins = 0;
    } count;
    QSet<QString> shapes;
    QJsonObject readAsLone;   // path: writer
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        SCOPED_TRACE(it.key().toStdString());
        const QByteArray bytes = Bytes(it.key());
        ASSERT_FALSE(bytes.isEmpty());
        const QList<QStringList> ours = GridReading(it.key());
        const bool agrees = ours == Rows(f["truth"], Widest(f["truth"]));
        const bool peer = f["clevercsv"].toBool() || f["sniffer"].toBool();
        ++count.files;
        shapes << f["shape"].toString();
        count.grid += agrees;
        count.clevercsv += f["clevercsv"].toBool();
        count.sniffer += f["sniffer"].toBool();
        if (agrees || (!peer && !f["lone"].toBool()))
            continue;
        if (!f["lone"].toBool() && ours.value(0).size() == 1) {
            readAsLone[it.key()] = QStringLiteral("python");
            continue;
        }
        ADD_FAILURE() << "read otherwise than the writer and a peer:\n" << bytes.toStdString();
    }
    const QMap<QString, QString> twins = Twins(readAsLone, dir.path(), {});
    for (auto it = readAsLone.begin(); it != readAsLone.end(); ++it) {
        if (!twins.contains(it.key())) {
            ADD_FAILURE() << "read as a lone column, which its writer writes otherwise:\n" << Bytes(it.key()).toStdString();
            continue;
        }
        ++count.twins;
        std::cout << "  " << QFileInfo(it.key()).fileName().toStdString() << ": the same bytes as the lone column "
                  << twins[it.key()].toStdString() << "\n";
    }
    std::cout << count.files << " files of " << shapes.size() << " shapes: the grid reads " << count.grid
              << " as the writer, clevercsv " << count.clevercsv << ", csv.Sniffer " << count.sniffer
              << "; a table whose twin is a lone column " << count.twins << "\n";
    EXPECT_GE(count.grid, std::max(count.clevercsv, count.sniffer));
}
