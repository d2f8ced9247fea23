// The quoting grammar at every position, as other programs write it: a quote doubled at a field's start and end,
// before the delimiter, before LF, CR LF and CR, after a line break and before the closing quote, inside
// multi-line fields, in the first, middle and last column, with and without a final line end. Python's csv module
// (three line ends, two quotings), pandas (two line ends, two quotings), the sqlite3 shell and LibreOffice headless
// (two quotings) write each shape at test time; the answer is the writer's own reading told its delimiter
// (CsvPeer.h), and the grid's guess reads every file so.
#include "CsvPeer.h"
#include "support/QStringPrinter.h"
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Takes the folder, the delimiter and the paths of sqlite3 and soffice, and prints a JSON object
// of each file's path and its shape. Both paths must be passed even when empty: the script unpacks
// four arguments and skips a program whose path is empty. With ";" the cell a";b is written
// "a"";b", so a doubled quote stands right before the delimiter. Eleven shapes give 66 files by
// Python, 44 by pandas, 11 by sqlite3 and 22 by LibreOffice; keep() doubles them to 286. A new
// file name must start with its writer and a hyphen, since the test counts by that part.
const char* const kScript = R"PY(
import csv, json, os, sqlite3, subprocess, sys
import pandas
folder, d, sqlite, soffice = sys.argv[1:5]
shapes = {
    "end": 'say "hi"', "start": '"hi" said', "only": '"', "pair": '""', "delimiter": 'a"' + d + 'b',
    "lf": 'Zitat: "Alles gut"\nGru\u00df', "crlf": 'a "x"\r\nb', "cr": 'a "x"\rb', "breakfirst": '\n"b"',
    "breaklast": '"a"\n', "lines": '"1"\n"2"\n"3"',
}
def rows(cell):   # the shape in each column in turn
    out = []
    for i in range(3):
        row = ["%d" % (i + 2), "Gru\u00df %d" % i, "%d0" % (i + 2)]
        row[i] = cell
        out.append(row)
    return out
written = {}
def keep(f, shape):
    written[f] = shape + ".3"
    # The same file without its final line end.
    with open(f, "rb") as h:
        b = h.read()
    cut = f[:-4] + "-noend.csv"
    with open(cut, "wb") as h:
        h.write(b[:-2] if b.endswith(b"\r\n") else b[:-1])
    written[cut] = shape + ".3"
for shape, cell in shapes.items():
    for ends, eol in (("crlf", "\r\n"), ("lf", "\n"), ("cr", "\r")):
        for quoting in ("QUOTE_MINIMAL", "QUOTE_ALL"):
            f = os.path.join(folder, "python-%s-%s-%s.csv" % (shape, ends, quoting))
            with open(f, "w", newline="", encoding="utf-8") as h:
                csv.writer(h, delimiter=d, lineterminator=eol, quoting=getattr(csv, quoting)).writerows(rows(cell))
            keep(f, shape)
    for ends, eol in (("lf", "\n"), ("crlf", "\r\n")):
        for quoting in ("QUOTE_MINIMAL", "QUOTE_ALL"):
            f = os.path.join(folder, "pandas-%s-%s-%s.csv" % (shape, ends, quoting))
            pandas.DataFrame(rows(cell), columns=["c0", "c1", "c2"]).to_csv(
                f, sep=d, index=False, lineterminator=eol, quoting=getattr(csv, quoting))
            keep(f, shape)
if sqlite:
    con = sqlite3.connect(os.path.join(folder, "t.db"))
    script = [".mode csv", ".separator %s" % ("\\t" if d == "\t" else '"%s"' % d)]
    for n, (shape, cell) in enumerate(shapes.items()):
        con.execute("create table t%d(c0, c1, c2)" % n)
        con.executemany("insert into t%d values(?, ?, ?)" % n, rows(cell))
        f = os.path.join(folder, "sqlite-%s.csv" % shape)
        script += [".output %s" % f, "select * from t%d;" % n]
    con.commit()
    con.close()
    subprocess.run([sqlite, os.path.join(folder, "t.db")], check=True, text=True, input="\n".join(script) + "\n")
    for shape in shapes:
        keep(os.path.join(folder, "sqlite-%s.csv" % shape), shape)
if soffice:
    # LibreOffice reads each table from a file Python wrote with every field quoted, and writes it with the delimiter.
    sources = []
    for shape, cell in shapes.items():
        f = os.path.join(folder, "lo", "libreoffice-%s.csv" % shape)
        os.makedirs(os.path.dirname(f), exist_ok=True)
        with open(f, "w", newline="", encoding="utf-8") as h:
            csv.writer(h, quoting=csv.QUOTE_ALL).writerows(rows(cell))
        sources.append(f)
    for quote_all in ("false", "true"):
        out = os.path.join(folder, "lo-" + quote_all)
        subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(folder, "profile"), "--headless",
                        "--norestore", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):%d,34,76,1,,0,%s,true,false,false,false" % (ord(d), quote_all),
                        "--infilter=CSV:44,34,76,1,1/2/2/2/3/2,1033,false,false", "--outdir", out] + sources,
                       check=True, capture_output=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        for shape in shapes:
            f = os.path.join(out, "libreoffice-%s.csv" % shape)
            renamed = os.path.join(folder, "libreoffice-%s-%s.csv" % (shape, quote_all))
            os.rename(f, renamed)
            keep(renamed, shape)
json.dump(written, sys.stdout)
)PY";

// One instance runs per delimiter, and googletest builds a new fixture for each, so no two
// delimiters share a folder or overwrite each other's files.
struct CsvQuotingGrammar : testing::TestWithParam<TWriterDelimiter> {
    // A skip here keeps the test's body from running. Only the Python modules decide it; without
    // sqlite3 or soffice the test still runs on the other writers' files.
    void SetUp() override
    {
        Sqlite = QStandardPaths::findExecutable("sqlite3");
        Soffice = QStandardPaths::findExecutable("soffice");
        if (!Python({"-c", "import clevercsv, pandas"}, {}, false))
            GTEST_SKIP() << "python3-clevercsv or python3-pandas is not installed";
    }
    // Empty when the program is not on the PATH, which the script takes as false.
    QString Sqlite, Soffice;
    // The folder is deleted with the fixture, so the files last through the whole test, failure
    // messages included.
    QTemporaryDir Dir;
};

} // namespace

TEST_P(CsvQuotingGrammar, EveryWritersQuotesReadAsTheWriterReadsThem)
{
    const QChar delimiter = QLatin1Char(GetParam().delimiter);
    // The order after the script must match its sys.argv[1:5]. The delimiter must be a single
    // character, as the script calls ord() on it for LibreOffice's filter options.
    const std::optional<QByteArray> written = Python({"-c", kScript, Dir.path(), delimiter, Sqlite, Soffice});
    ASSERT_TRUE(written);
    const QJsonObject files = JudgedByWriterAndPeer(*written, delimiter);
    // Without files the loop would check nothing and the last comparison could hold as 0 equal to
    // 0.
    ASSERT_FALSE(files.isEmpty());
    QMap<QString, int> perWriter, perShape;
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        // The folder is dropped first, as its own path may hold hyphens:
        // "python-end-crlf-QUOTE_ALL-noend.csv" gives "python".
        const QString writer = QFileInfo(it.key()).fileName().section('-', 0, 0);
        SCOPED_TRACE(it.key().toStdString());
        ++perWriter[writer];
        // The part before the dot, so "breakfirst.3" counts under "breakfirst".
        ++perShape[f["table"].toString().section('.', 0, 0)];
        // Strict: every file here is a table of three columns its writer reads back whole.
        EXPECT_EQ(GridReading(it.key()), Rows(f["truth"], Widest(f["truth"]))) << Bytes(it.key()).toStdString();
    }
    const TPeerCount count = JudgeByWriterAndPeer(files, Dir.path(), Sqlite);
    std::cout << "writer's delimiter " << GetParam().name << ": " << count << "\n  per writer:";
    // QMap iterates in key order, so the printed counts keep the same order from run to run.
    for (auto it = perWriter.begin(); it != perWriter.end(); ++it)
        std::cout << " " << it.key().toStdString() << " " << it.value();
    std::cout << "\n  per shape:";
    for (auto it = perShape.begin(); it != perShape.end(); ++it)
        std::cout << " " << it.key().toStdString() << " " << it.value();
    std::cout << "\n";
    // Stands after the printing, so the counts are shown even when it fails; one file read
    // otherwise is enough to fail it.
    EXPECT_EQ(count.agreeWriter, count.files);
}

// The delimiters are picked by index and index 2 is left out, so reordering kWriterDelimiters
// changes which ones run here.
INSTANTIATE_TEST_SUITE_P(CommonDelimiters, CsvQuotingGrammar,
                         testing::Values(kWriterDelimiters[0], kWriterDelimiters[1], kWriterDelimiters[3],
                                         kWriterDelimiters[4]),
                         WriterDelimiterName);
