// CSV files other programs write unquoted, read by the grid's delimiter guess as the writer reads them back: lone
// columns of dates, signs, phone numbers, "A & B", e-mail addresses, URLs, hyphenated words, options and list
// marks, decimal or thousands commas and "Last,First" texts beside another delimiter, and number signs beside a comma.
// LibreOffice and Python's csv module write them at test time; their own reading of the same file is the answer.
#include "CsvPeer.h"
#include "grid/core/VxStringGrid.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "support/QStringPrinter.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct TShape {
    const char* name;
    QList<QStringList> rows;
};

const QList<TShape>& Shapes()
{
    static const QList<TShape> shapes = {
        {"dates", {{"2024-03-15"}, {"2024-03-16"}, {"2024-12-01"}}},
        {"signs", {{"-1"}, {"+2"}, {"-3.5"}}},
        {"phones", {{"+49 30 1234"}, {"+1 555 0100"}}},
        {"and", {{"Tom & Jerry"}, {"Salt & Pepper"}}},
        {"decimal", {{"Apfel", "1,50"}, {"Birne", "2,00"}, {"Kiwi", "1.234,50 €"}}},
        {"names", {{"Müller, Hans", "42"}, {"Meier, Eva", "7"}}},
        {"thousands", {{"Apple", "1,234.50"}, {"Pear", "2,000.00"}}},
        // Rare candidates inside words: a lone column of them is one column.
        {"mail", {{"anna.berg@example.com"}, {"bob@example.org"}}},
        {"urls", {{"https://www.example-shop.de/artikel?id=12&farbe=rot"}, {"https://a-b.de/?x=1&y=2"}}},
        {"hyphens", {{"Rhein-Main"}, {"Baden-Württemberg"}}},
        {"products", {{"a*b"}, {"Summe*Faktor"}}},
        {"languages", {{"C++"}, {"Java"}, {"Python"}}},
        {"options", {{"-v"}, {"-x"}}},
        {"bullets", {{"* Apples"}, {"* Pears"}}},
        // A comma without a blank inside a text, beside the real delimiter.
        {"lastfirst", {{"Smith,John", "42"}, {"Doe,Jane", "7"}}},
        {"tags", {{"red,green", "x"}, {"blue,white", "y"}}},
        // A number sign in a text beside the comma.
        {"orders", {{"Order #1", "Apple"}, {"Order #2", "Pear"}}},
    };
    return shapes;
}

} // namespace

struct TCsvDelimiter {
    int code;
    const char* name;
};

struct LibreOfficeCsvShapes : LibreOffice, testing::WithParamInterface<TCsvDelimiter> {};

// Each shape written by LibreOffice with the delimiter, quoting only where it must and quoting every text; the
// grid's guess reads what LibreOffice reads of the same file told its delimiter.
TEST_P(LibreOfficeCsvShapes, TheGuessReadsItsFilesAsItReadsThem)
{
    const TCsvDelimiter d = GetParam();
    // Every column text, so that LibreOffice keeps the characters it is given.
    const QString asText = QStringLiteral("CSV:%1,34,76,1,1/2/2/2/3/2,1033,false,false");
    for (const bool quoteAll : {false, true}) {
        QStringList sources;
        for (const TShape& s : Shapes()) {
            QByteArray tsv;
            for (const QStringList& row : s.rows)
                tsv += row.join('\t').toUtf8() + '\n';
            const QString name = QStringLiteral("%1-%2.tsv").arg(s.name, quoteAll ? "all" : "needed");
            Write(name, tsv);
            sources << Path(name);
        }
        Convert(QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1,,0,%2,true,false,false,false")
                    .arg(d.code)
                    .arg(quoteAll ? "true" : "false"),
                sources, {"--infilter=" + asText.arg(9)});
    }
    // LibreOffice's reading of each file it wrote, told the delimiter it wrote with, written with every field quoted.
    QStringList written;
    for (const TShape& s : Shapes())
        for (const char* q : {"all", "needed"}) {
            const QString name = QStringLiteral("%1-%2").arg(s.name, q);
            QFile f(Path("out/" + name + ".csv"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            Write(name + "-theirs.csv", f.readAll());
            written << Path(name + "-theirs.csv");
        }
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false", written,
            {"--infilter=" + asText.arg(d.code)});
    for (const TShape& s : Shapes())
        for (const char* q : {"all", "needed"}) {
            const QString name = QStringLiteral("%1-%2").arg(s.name, q);
            SCOPED_TRACE(name.toStdString());
            const QList<QStringList> theirs = GridReading(Path("out/" + name + "-theirs.csv"), ',');
            EXPECT_EQ(theirs, s.rows);   // LibreOffice read back what it was given
            EXPECT_EQ(GridReading(Path("out/" + name + ".csv")), theirs) << Text("out/" + name + ".csv").toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(EachDelimiter, LibreOfficeCsvShapes,
                         testing::Values(TCsvDelimiter{44, "comma"}, TCsvDelimiter{59, "semicolon"},
                                         TCsvDelimiter{9, "tab"}, TCsvDelimiter{124, "bar"}, TCsvDelimiter{35, "hash"}),
                         [](const testing::TestParamInfo<TCsvDelimiter>& info) { return std::string(info.param.name); });

struct PythonCsv : testing::Test {
    void SetUp() override
    {
        Python = QStandardPaths::findExecutable("python3");
        if (Python.isEmpty())
            GTEST_SKIP() << "python3 is not installed";
    }
    QString Python;
    QTemporaryDir Dir;
};

// Python's csv module writes each shape in each of its dialects, delimiters and quotings, and sqlite3's shell in
// its CSV and tab modes; the grid's guess reads each file as Python's reader with the writer's delimiter does.
TEST_F(PythonCsv, TheGuessReadsItsFilesAsItsReaderDoes)
{
    QJsonObject shapes;
    for (const TShape& s : Shapes()) {
        QJsonArray rows;
        for (const QStringList& row : s.rows)
            rows << QJsonArray::fromStringList(row);
        shapes[s.name] = rows;
    }
    const char* script = R"PY(
import csv, json, os, sqlite3, subprocess, sys
folder = sys.argv[1]
shapes = json.load(sys.stdin)
readings = {}
for n, (dialect, delimiter) in enumerate((("excel", ","), ("excel", ";"), ("excel", "|"), ("excel", "#"),
                                         ("excel-tab", "\t"), ("unix", ","))):
    for quoting in ("QUOTE_MINIMAL", "QUOTE_ALL", "QUOTE_NONNUMERIC"):
        for name, rows in shapes.items():
            file = os.path.join(folder, "%s-%s%d-%s.csv" % (name, dialect, n, quoting))
            with open(file, "w", newline="", encoding="utf-8") as f:
                csv.writer(f, dialect=dialect, delimiter=delimiter, quoting=getattr(csv, quoting)).writerows(rows)
            with open(file, newline="", encoding="utf-8") as f:
                readings[file] = list(csv.reader(f, dialect=dialect, delimiter=delimiter))
# sqlite3's shell writes CSV (quoting as it needs) and tab-separated text (quoting nothing), headers on and off.
if sys.argv[2]:
    for name, rows in shapes.items():
        width = max(len(r) for r in rows)
        db = os.path.join(folder, name + ".db")
        con = sqlite3.connect(db)
        con.execute("create table t(%s)" % ",".join("c%d" % i for i in range(width)))
        con.executemany("insert into t values(%s)" % ",".join("?" * width), rows)
        con.commit()
        con.close()
        for mode, delimiter, commands in (("csv", ",", ".mode csv"), ("semicolon", ";", ".mode csv\n.separator ;"),
                                          ("tabs", "\t", ".mode tabs")):
            for headers in ("on", "off"):
                file = os.path.join(folder, "%s-sqlite-%s-%s.csv" % (name, mode, headers))
                subprocess.run([sys.argv[2], db], check=True, text=True,
                               input="%s\n.headers %s\n.output %s\nselect * from t;\n" % (commands, headers, file))
                with open(file, newline="", encoding="utf-8") as f:
                    readings[file] = list(csv.reader(f, delimiter=delimiter))
json.dump(readings, sys.stdout)
)PY";
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");
    QProcess p;
    p.start(Python, {"-c", script, Dir.path(), sqlite});
    p.write(QJsonDocument(shapes).toJson());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject readings = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    ASSERT_EQ(readings.size(), (sqlite.isEmpty() ? 18 : 24) * Shapes().size());
    for (auto it = readings.begin(); it != readings.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QList<QStringList> theirs;
        for (const QJsonValue& row : it.value().toArray()) {
            QStringList fields;
            for (const QJsonValue& field : row.toArray())
                fields << field.toString();
            theirs << fields;
        }
        QFile file(it.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(GridReading(it.key()), theirs) << file.readAll().toStdString();
    }
}
