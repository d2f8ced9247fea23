// Files of writers that quote nothing (awk, paste, the sqlite3 shell's list and tabs modes, Python's csv without
// quoting), whose texts hold the quotes of inch marks ("12\" Rohr", "5' 11\""), of quoted words ("Typ \"A\"",
// "He said \"yes\", but left") and of JSON cells, and the other delimiters: each loaded with the defaults, the
// delimiter guessed, as its writer's table. Such quotes were taken for the remains of quoted fields a wrong delimiter
// cut apart, so the writer's delimiter lost to one that cut a date ("2024-03-15") into numbers or to ";".
#include "CsvPeer.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct TUnquotedTable {
    const char* What;
    QList<QStringList> Rows;
    // What the load makes of them where it differs: a field that starts with a quote ends at its closing quote; the
    // last field of a record loses that quote alone.
    QList<QStringList> Read = {};
};

const TUnquotedTable kTables[] = {
    {"inch marks beside dates",
     {{"2024-12-23", "6\" Kabel", "3/4\" Monitor"}, {"2024-11-20", "5' 11\"", "25\" x 18\""},
      {"2024-10-26", "Rohr 1/2\"", "2.5\" HDD"}, {"2024-08-23", "5' 11\"", "3.5\" HDD"}}},
    {"quoted words and inch marks",
     {{"Artikel", "Notiz", "Stand"}, {"Ventil 82\"", "Typ \"Monitor\"", "12"}, {"99\" Rohr", "the \"best\" pipe", "7"},
      {"51\" cable", "Er sagte \"ja\", dann ging er", ""}, {"5' 11\"", "a \"Rohr\" and a \"bolt\"", "3"}}},
    {"quoted words and inch marks beside texts of a bar",
     {{"Rohr | Ventil", "97\" pipe", ""}, {"", "5' 11\"", "a \"cable\" and a \"valve\""},
      {"bolt | Kabel", "2.5\" HDD", "the \"best\" box"}, {"Anna | Rohr", "Kabel 1/2\"", "Typ \"A\""}}},
    {"quoted words and inch marks beside texts of a semicolon",
     {{"Berlin; Mitte", "97\" pipe", "Typ \"A\""}, {"rot; gr\u00fcn", "5' 11\"", "a \"cable\" and a \"valve\""},
      {"x; y", "2.5\" HDD", "the \"best\" box"}}},
    {"JSON cells beside dates",
     {{"[]", "2024-12-08"}, {"{}", "2024-11-09"}, {"{\"id\":22}", "2024-09-02"}, {"[\"a\",\"b\"]", "2024-07-07"}}},
    {"JSON cells and texts of other delimiters",
     {{"id", "payload", "Ort"}, {"1", "{\"id\": 3, \"tags\": [\"a\", \"b\"]}", "Berlin; Mitte"},
      {"2", "{\"name\": \"Rohr\", \"qty\": 4}", "M\u00fcller, Hans"}, {"3", "[]", "Rohr | Ventil"}}},
    {"quoted words after a comma",
     {{"1", "He said, \"yes\", but left", "2024-03-15"}, {"2", "Sie sagte: \"nein!\"", "2024-03-16"},
      {"3", "(the \"box\")", "2024-03-17"}}},
    {"quotes after a semicolon or a bar beside inch marks and dates",
     {{"a;\"b", "x|\"y\"", "2024-04-13", "12\" Rohr"}, {"Kunde;\"Anruf\"", "ref|\"96\"|ok", "2024-02-22", "5' 11\""},
      {"Typ|\"A\"", "Ort; \"Mitte\"", "2024-01-05", "3.5\" HDD"}}},
    {"tab-joined texts beside dates and texts of a bar",
     {{"2024-05-20", "cable\tR\u00fcckruf\tcable", "Termin|x"}, {"2024-08-08", "Stra\u00dfe 5\tcable", "Ventil | sent"},
      {"2024-08-09", "x\ty", "a|b"}}},
    // One quoted word at a field's start among records that split alike: the guess keeps the delimiter.
    {"a quoted word at a field's start",
     {{"Artikel", "Beschreibung", "Menge", "Preis"}, {"Artikel 0", "Kurz", "5", "12.50"},
      {"Artikel 1", "\"Premium\" Paket", "7", "3.99"}, {"Artikel 2", "lang", "1", "100"}},
     {{"Artikel", "Beschreibung", "Menge", "Preis"}, {"Artikel 0", "Kurz", "5", "12.50"},
      {"Artikel 1", "Premium", "7", "3.99"}, {"Artikel 2", "lang", "1", "100"}}},
    {"a quoted word at a field's start in a list of two columns",
     {{"Artikel", "Beschreibung"}, {"A", "\"Bio\" \u00c4pfel"}, {"B", "Birnen"}, {"C", "Kiwi"}},
     {{"Artikel", "Beschreibung"}, {"A", "Bio\" \u00c4pfel"}, {"B", "Birnen"}, {"C", "Kiwi"}}},
    {"a quoted word at a field's start beside decimal commas",
     {{"Artikel", "Beschreibung", "Preis"}, {"Artikel 0", "Kurz", "12,50"}, {"Artikel 1", "\"Premium\" Paket", "3,99"},
      {"Artikel 2", "lang", "100,00"}},
     {{"Artikel", "Beschreibung", "Preis"}, {"Artikel 0", "Kurz", "12,50"}, {"Artikel 1", "Premium", "3,99"},
      {"Artikel 2", "lang", "100,00"}}},
    // Tab-joined texts beside quoted words at a field's start (paste): tab splits such a list as unevenly as the
    // delimiter does evenly.
    {"tab-joined texts beside quoted words at a field's start",
     {{"M\u00fcller\t27\terledigt", "\"Rohr\" 86"}, {"\t", "\"Anna\" 83"}, {"Schraube\t90\tbox", "\"Kabel\""},
      {"\tSchraube", "\"call back\" M\u00fcller"}},
     {{"M\u00fcller\t27\terledigt", "Rohr\" 86"}, {"\t", "Anna\" 83"}, {"Schraube\t90\tbox", "Kabel"},
      {"\tSchraube", "call back\" M\u00fcller"}}},
    // Rows of a sheet pasted into cells: more tabs in a line than the one delimiter, and as many in no two lines.
    {"texts of tab-joined words",
     {{"Ventil\t12\tpipe\toffen", "Termin\t3.5\tsent"},
      {"R\u00fcckruf\terledigt", "Rohr\tMonitor\t2024-03-15\tVentil\tpipe"},
      {"call back\tsent\tbolt\tinvoice", "3.5\tpipe"},
      {"offen\tMonitor", "Monitor\t12\tAngebot\toffen\terledigt"}}},
};

// "FOLDER": random tables of such texts, each written by one of the writers with each common delimiter (a cell that
// holds it is drawn again: such a writer cannot write it); prints {path: [delimiter, rows]}.
const char* const kUnquotedScript = R"PY(
import csv, json, os, random, sys

rng = random.Random(11)
out = sys.argv[1]
WORDS = ['Rohr', 'Ventil', 'Schraube', 'pipe', 'valve', 'bolt', 'Monitor', 'cable', 'Kabel', 'M\u00fcller', 'Anna', 'box']
w = lambda: rng.choice(WORDS)
n = lambda: rng.randint(1, 99)
KINDS = {
    'id': lambda: str(rng.randint(1, 9999)),
    'price': lambda: "%d.%02d" % (rng.randint(0, 999), rng.randint(0, 99)),
    'date': lambda: "2024-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28)),
    'name': lambda: "%s %d" % (w(), n()),
    'inch': lambda: rng.choice(['%d" %s' % (n(), w()), '%s %d"' % (w(), n()), '3/4" %s' % w(), "5' 11\"",
                                '%d.5" HDD' % rng.randint(1, 3), '%s 1/2"' % w(), '%d" x %d"' % (n(), n())]),
    'said': lambda: rng.choice(['He said "yes"', 'the "best" %s' % w(), 'Er sagte "ja", dann ging er',
                                'so-called "smart" %s; new' % w(), 'a "%s" and a "%s"' % (w(), w()),
                                'Typ "%s"' % w(), '%s "%d"' % (w(), n()), 'note: "call back", %s' % w(),
                                'He said, "yes", but left', 'Sie sagte: "nein!"', '(the "%s")' % w(),
                                'O\'Brien "Bob"', 'ein "%s"; dann %s' % (w(), w()), '%s "%s %s"' % (w(), w(), w())]),
    'json': lambda: rng.choice(['{"id": %d, "tags": ["%s", "%s"]}' % (n(), w(), w()), '{"id":%d}' % n(),
                                '["%s","%s"]' % (w(), w()), '{"name": "%s", "qty": %d}' % (w(), n()),
                                '{"a":{"b":%d}}' % n(), '{}', '[]', '{"k":"v;w|x"}']),
    'text': lambda: rng.choice(['M\u00fcller, Hans', 'Berlin; Mitte', 'a\tb', '%s | %s' % (w(), w()), 'x, y, z',
                                '%s %d' % (w(), n()), 'rot;gr\u00fcn', 'a|b', 'one\ttwo\tthree']),
}

def table(d):
    kinds = [rng.choice(list(KINDS)) for _ in range(rng.randint(2, 6))]
    if not any(k in ('inch', 'said', 'json') for k in kinds):
        kinds[rng.randrange(len(kinds))] = rng.choice(['inch', 'said', 'json'])
    rows = [["c%d_%s" % (i, k) for i, k in enumerate(kinds)]] if rng.random() < 0.5 else []
    for _ in range(rng.randint(2, 20)):
        row = []
        for k in kinds:
            c = d
            while d in c:
                c = KINDS[k]() if rng.random() > 0.08 else ''
            row.append(c)
        rows.append(row)
    return rows

def write(writer, path, rows, d):
    if writer != "python":
        write_joined(writer, path, rows, d)
    else:
        with open(path, "w", newline="", encoding="utf-8") as h:
            csv.writer(h, delimiter=d, quoting=csv.QUOTE_NONE, escapechar="\\", quotechar=None).writerows(rows)

files = {}
for i in range(300):
    for d, name in ((",", "comma"), (";", "semicolon"), ("\t", "tab"), ("|", "bar")):
        rows = table(d)
        writer = ["awk", "paste", "sqlite", "python", "sqlite-tabs"][i % (5 if d == "\t" else 4)]
        path = os.path.join(out, "%03d-%s-%s.csv" % (i, writer, name))
        write(writer, path, rows, d)
        files[path] = [d, rows]
json.dump(files, sys.stdout)
)PY";

} // namespace

// Each table as such a writer writes it with each common delimiter that none of its cells holds.
TEST(CsvUnquotedWriters, TablesWhoseTextsHoldQuotesReadAsWrittenWithTheDelimiterGuessed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("unquoted.csv");
    int files = 0;
    for (const TUnquotedTable& t : kTables)
        for (const char delimiter : {',', ';', '\t', '|'}) {
            const auto holdsIt = [&](const QStringList& Row) {
                return Row.join(QString()).contains(QLatin1Char(delimiter));
            };
            if (std::any_of(t.Rows.begin(), t.Rows.end(), holdsIt))
                continue;
            SCOPED_TRACE(testing::Message() << t.What << ", delimiter " << int(delimiter));
            QByteArray bytes;
            for (const QStringList& row : t.Rows)
                bytes += row.join(QLatin1Char(delimiter)).toUtf8() + '\n';
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            EXPECT_EQ(GridReading(path), t.Read.isEmpty() ? t.Rows : t.Read) << bytes.toStdString();
            ++files;
        }
    EXPECT_EQ(files, 41);
}

// 1,200 random tables written by the programs themselves, read cell for cell as their writer's table.
TEST(CsvUnquotedWriters, TheirProgramsFilesReadAsTheirTablesWithTheDelimiterGuessed)
{
    QTemporaryDir dir;
    const std::optional<QByteArray> written =
        Python({"-c", QString::fromUtf8(kJoinedWritersScript) + QString::fromUtf8(kUnquotedScript), dir.path()});
    ASSERT_TRUE(written);
    const QJsonObject files = QJsonDocument::fromJson(*written).object();
    ASSERT_EQ(files.size(), 1200);
    int differ = 0;
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonValue rows = it.value().toArray()[1];
        const QList<QStringList> want = Rows(rows, Widest(rows)), got = GridReading(it.key());
        if (got != want && ++differ <= 5)
            ADD_FAILURE() << QFileInfo(it.key()).fileName().toStdString() << "\n" << Bytes(it.key()).toStdString()
                          << "\nits writer's table " << RowsShown(want) << "\nthe grid reads " << RowsShown(got);
    }
    EXPECT_EQ(differ, 0) << "of " << files.size() << " files";
}
