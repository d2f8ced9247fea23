// The delimiter's guess over the value shapes that define what other programs write: every locale the system knows
// writes its numbers (grouped, signed, with decimals), currencies, per cents, short and long dates, times and
// date-times;
// Python, pandas and PostgreSQL write date-times with zones of their own forms; codes join words and numbers with
// "-", "+", "#" and "@". Each shape is written by Python's csv module, pandas and the sqlite3 shell with every
// candidate delimiter, as a lone column and beside two other columns. The answer is the writer's own reading, the
// peer clevercsv told the same candidates (CsvPeer.h).
#include "CsvPeer.h"
#include "GridCells.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <zlib.h>

namespace {

// One list of values per shape a locale writes, named after the first locale that writes it; locales whose values
// differ only in their digits and letters write the same shape.
QJsonObject LocaleShapes()
{
    const QDate date(2024, 3, 15), date2(1999, 12, 1);
    const QTime time(14, 30, 5), time2(8, 5, 0);
    QJsonObject shapes;
    QSet<QString> seen;
    const auto add = [&](const QString& Name, const QStringList& Values) {
        QString shape = Values.join(u'\n');
        for (QChar& c : shape)
            c = c.isDigit() ? u'9' : c.isLetter() ? u'a' : c;
        if (!seen.contains(shape)) {
            seen << shape;
            shapes[Name] = QJsonArray::fromStringList(Values);
        }
    };
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString name = l.name();
        add(name + "-numbers", {l.toString(1234.5, 'f', 2), l.toString(-12.25, 'f', 2), l.toString(0.5, 'f', 1),
                                l.toString(1234567.0, 'f', 0)});
        add(name + "-decimals", {l.toString(12.5, 'f', 1), l.toString(3.75, 'f', 2), l.toString(-0.125, 'f', 3)});
        add(name + "-currencies", {l.toCurrencyString(1234.5), l.toCurrencyString(-7.25), l.toCurrencyString(0.99)});
        add(name + "-percents", {l.toString(12.5, 'f', 1) + l.percent(), l.toString(100) + l.percent(),
                                 l.toString(-3.25, 'f', 2) + l.percent()});
        add(name + "-dates", {l.toString(date, QLocale::ShortFormat), l.toString(date2, QLocale::ShortFormat)});
        add(name + "-times", {l.toString(time, QLocale::ShortFormat), l.toString(time2, QLocale::ShortFormat),
                              l.toString(time, l.timeFormat(QLocale::LongFormat).remove(u't').trimmed())});
        add(name + "-datetimes", {l.toString(QDateTime(date, time), QLocale::ShortFormat),
                                  l.toString(QDateTime(date2, time2), QLocale::ShortFormat)});
        add(name + "-long-dates", {l.toString(date, QLocale::LongFormat), l.toString(date2, QLocale::LongFormat)});
        add(name + "-long-datetimes", {l.toString(QDateTime(date, time), QLocale::LongFormat),
                                       l.toString(QDateTime(date2, time2), QLocale::LongFormat)});
        add(name + "-negatives", {l.toString(-5), l.toString(-0.25, 'f', 2), l.toString(-12345),
                                  l.toString(-1234567.89, 'f', 2)});
    }
    return shapes;
}

const char* const kScript = R"PY(
import csv, datetime, json, os, sqlite3, subprocess, sys
import pandas
folder, delimiter, sqlite = sys.argv[1], sys.argv[2], sys.argv[3]
shapes = json.load(sys.stdin)
# The writers' own forms of a date-time with a zone
zones = [datetime.timezone(datetime.timedelta(hours=h, minutes=m)) for h, m in ((1, 0), (-4, 0), (5, 30), (0, 0))]
stamps = [datetime.datetime(2024, 3, 15, 12, 30, 0, us, tzinfo=z) for us, z in zip((0, 123456, 0, 500000), zones)]
def postgres(t):   # timestamptz as PostgreSQL writes it: a whole-hour offset as "+01"
    o = t.strftime("%z")
    return t.strftime("%Y-%m-%d %H:%M:%S") + ("." + ("%06d" % t.microsecond).rstrip("0") if t.microsecond else "") + \
        o[:3] + (":" + o[3:] if o[3:] != "00" else "")
shapes["python-datetimes"] = [str(t) for t in stamps]
shapes["python-isoformat"] = [t.isoformat() for t in stamps]
shapes["python-naive"] = [str(t.replace(tzinfo=None)) for t in stamps]
shapes["pandas-timestamps"] = [str(pandas.Timestamp(t)) for t in stamps]
shapes["postgres-timestamptz"] = [postgres(t) for t in stamps]
shapes["postgres-timetz"] = [postgres(t)[11:] for t in stamps]
# Codes: identifiers joined by "-", "+", "#" and "@"
shapes["codes-dash"] = ["PROJ-123", "OPS-7", "ISO-8859-1", "D-80331", "N-methyl-2-pyrrolidone"]
shapes["codes-plus"] = ["C++", "C++17", "Rust", "A+", "Notepad++"]
shapes["codes-hash"] = ["C#", "F#", "#42", "Ticket #7"]
shapes["codes-at"] = ["@anna", "@bob", "@carl"]
others = [["Anna", "Bob", "Carl", "Dora", "Emil"], ["42", "7", "1995", "3", "12"]]
out = {}
con = sqlite3.connect(os.path.join(folder, "t.db"))
script = [".mode csv", ".headers on", ".separator %s" % ("\\t" if delimiter == "\t" else '"%s"' % delimiter)]
for n, (name, values) in enumerate(shapes.items()):
    for width in (1, 3):
        rows = [[v] + [others[k][i % 5] for k in range(width - 1)] for i, v in enumerate(values)]
        table = "%s.%d" % (name, width)
        f = os.path.join(folder, "python-%s.csv" % table)
        with open(f, "w", newline="", encoding="utf-8") as h:
            csv.writer(h, delimiter=delimiter).writerows(rows)
        out[f] = table
        f = os.path.join(folder, "pandas-%s.csv" % table)
        pandas.DataFrame(rows, columns=["c%d" % i for i in range(width)]).to_csv(f, sep=delimiter, index=False)
        out[f] = table
        con.execute("create table t%d_%d(%s)" % (n, width, ",".join("c%d" % i for i in range(width))))
        con.executemany("insert into t%d_%d values(%s)" % (n, width, ",".join("?" * width)), rows)
        f = os.path.join(folder, "sqlite-%s.csv" % table)
        script += [".output %s" % f, "select * from t%d_%d;" % (n, width)]
        out[f] = table
con.commit()
con.close()
subprocess.run([sqlite, os.path.join(folder, "t.db")], check=True, text=True, input="\n".join(script) + "\n")
json.dump(out, sys.stdout)
)PY";

struct CsvLocaleShapes : testing::TestWithParam<TWriterDelimiter> {
    void SetUp() override
    {
        Sqlite = QStandardPaths::findExecutable("sqlite3");
        if (Sqlite.isEmpty() || !Python({"-c", "import clevercsv, pandas"}, {}, false))
            GTEST_SKIP() << "sqlite3, python3-clevercsv or python3-pandas is not installed";
    }
    QString Sqlite;
    QTemporaryDir Dir;
};

} // namespace

TEST_P(CsvLocaleShapes, EveryLocalesValuesReadAsTheirWriterMeantThem)
{
    const QJsonObject shapes = LocaleShapes();
    const QChar delimiter = QLatin1Char(GetParam().delimiter);
    const std::optional<QByteArray> written =
        Python({"-c", kScript, Dir.path(), delimiter, Sqlite}, QJsonDocument(shapes).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(written);
    const QJsonObject files = JudgedByWriterAndPeer(*written, delimiter);
    ASSERT_GE(files.size(), 6 * shapes.size());   // three writers, a lone column and a table of each
    const TPeerCount count = JudgeByWriterAndPeer(files, Dir.path(), Sqlite);
    std::cout << "writer's delimiter " << GetParam().name << ": " << count << "\n";
    EXPECT_GE(count.agreeWriter, count.peerRight);
}

INSTANTIATE_TEST_SUITE_P(EachCandidate, CsvLocaleShapes, testing::ValuesIn(kWriterDelimiters), WriterDelimiterName);

// Every file another program wrote that the guess once read as its writer meant, kept with the writer's reading
// (the corpora here add to it when VX_CSV_FIXTURES names a file; kept sorted, without repeats, and gzipped): a
// change of the guess drops none unseen. Read in shards, so that each stays short of ctest's time for one test.
constexpr int kFixtureShards = 4;

struct CsvFilesOnceReadRight : testing::TestWithParam<int> {};

TEST_P(CsvFilesOnceReadRight, StillReadAsTheirWritersMeantThem)
{
    gzFile list = gzopen(VX_TEST_DATA "/csv_files_once_read_right/files.jsonl.gz", "rb");
    ASSERT_NE(list, nullptr);
    QByteArray lines;
    char chunk[1 << 16];
    for (int n; (n = gzread(list, chunk, sizeof chunk)) > 0;)
        lines.append(chunk, n);
    gzclose(list);
    int files = 0, index = 0;
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty() || index++ % kFixtureShards != GetParam())
            continue;
        const QJsonObject f = QJsonDocument::fromJson(line).object();
        QBuffer bytes;
        bytes.setData(f["text"].toString().toUtf8());
        SCOPED_TRACE(bytes.data().toStdString());
        bytes.open(QIODevice::ReadOnly);
        TVxStringGrid g;
        FillWithoutFixedCells(g, 1, {});
        g.LoadFromCSVStream(bytes, 0);
        EXPECT_EQ(AllCells(g), Rows(f["rows"], Widest(f["rows"])));
        ++files;
    }
    EXPECT_GT(files, 0);
    RecordProperty("files", files);
}

INSTANTIATE_TEST_SUITE_P(EachShard, CsvFilesOnceReadRight, testing::Range(0, kFixtureShards));
