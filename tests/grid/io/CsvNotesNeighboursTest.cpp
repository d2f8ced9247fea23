// Lists whose notes run over several lines and hold tabs, as people paste a table of a mail or a sheet into a note:
// written by pandas with ",", ";", tab and "|", by LibreOffice headless with ";" and tab, and by the grid's own
// SaveToCSV under every delimiter and quoting option; each loaded with the defaults, the delimiter guessed, as its
// writer reads it. A ";" file whose notes' tabs stood alike in every line was guessed as tab: the tab reading left
// the quotes of every note inside its pieces ("Kunde 4;\"Anruf"), which no writer that quotes does.
#include "CsvPeer.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "grid/core/VxStringGrid.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// "pandas FOLDER": random lists written by pandas with each delimiter; prints {path: [delimiter, rows]}, rows as
// Python's csv reads the file told its delimiter. "read DELIMITER PATH...": each file so read, {path: rows}.
const char* const kNotesScript = R"PY(
import csv, json, os, random, sys

WORDS = ['Anruf', 'R\u00fcckruf', 'Angebot', 'Termin', 'offen', 'erledigt', 'Kunde', 'M\u00fcller', 'call back',
         'invoice', 'sent', '12', '3.5', '2024-03-15', 'Stra\u00dfe 5', 'a, b', 'x;y', 'say "hi"']

def note(rng, multi, tabs):
    columns = rng.randint(3, 8)
    lines = []
    for _ in range(rng.randint(2, 5) if rng.random() < multi else 1):
        if rng.random() < tabs:
            lines.append("\t".join(rng.choice(WORDS) for _ in range(columns)))
        else:
            lines.append(" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4))))
    return rng.choice(["\n", "\r\n"]).join(lines)

def read(path, delimiter):
    with open(path, newline="", encoding="utf-8-sig") as h:
        return [list(r) for r in csv.reader(h, delimiter=delimiter)]

if sys.argv[1] == "pandas":
    import pandas
    rng = random.Random(17)
    files = {}
    for n in range(200):
        width = rng.randint(2, 4)
        multi, tabs = rng.choice([0, 0.1, 0.3, 0.7, 1]), rng.choice([0.2, 0.5, 0.9, 1])
        rows = []
        for _ in range(rng.randint(2, 14)):
            row = {"Name": rng.choice(WORDS[:8]) + " " + str(rng.randint(1, 99)), "Notiz": note(rng, multi, tabs)}
            if width >= 3:
                row["Stand"] = rng.randint(0, 500)
            if width >= 4:
                row["Datum"] = "2024-0%d-1%d" % (rng.randint(1, 9), rng.randint(0, 9))
            rows.append(row)
        frame = pandas.DataFrame(rows)
        for delimiter, name in ((",", "comma"), (";", "semicolon"), ("\t", "tab"), ("|", "bar")):
            path = os.path.join(sys.argv[2], "%03d-%s.csv" % (n, name))
            frame.to_csv(path, sep=delimiter, index=False)
            files[path] = [delimiter, read(path, delimiter)]
    json.dump(files, sys.stdout)
else:
    json.dump({path: read(path, sys.argv[2]) for path in sys.argv[3:]}, sys.stdout)
)PY";

// The table as a grid holds it: every row as wide as the widest.
QList<QStringList> Table(const QJsonValue& Value)
{
    return Rows(Value, Widest(Value));
}

// The files the writer's reading of which (path: [delimiter, rows]) the grid's guess reads otherwise; the first few
// are reported.
int GuessedOtherwise(const QJsonObject& Files)
{
    int differ = 0;
    for (auto it = Files.begin(); it != Files.end(); ++it) {
        const QList<QStringList> want = Table(it.value().toArray()[1]);
        const QList<QStringList> got = GridReading(it.key());
        if (got != want && ++differ <= 5)
            ADD_FAILURE() << QFileInfo(it.key()).fileName().toStdString() << "\n" << Bytes(it.key()).toStdString()
                          << "\nits writer reads " << RowsShown(want) << "\nthe grid reads " << RowsShown(got);
    }
    return differ;
}

QJsonObject PandasFiles(const QTemporaryDir& Dir)
{
    const std::optional<QByteArray> written = Python({"-c", kNotesScript, "pandas", Dir.path()});
    return written ? QJsonDocument::fromJson(*written).object() : QJsonObject();
}

} // namespace

TEST(CsvNotesNeighbours, PandasListsOfNotesHoldingTabsReadAsPandasWroteThem)
{
    QTemporaryDir dir;
    const QJsonObject files = PandasFiles(dir);
    ASSERT_EQ(files.size(), 800);
    EXPECT_EQ(GuessedOtherwise(files), 0) << "of " << files.size() << " files";
}

// Lists from writers that quote only what needs it (Python's csv, LibreOffice), whose first column joins words with
// tabs and whose quoted notes hold more tabs and quotes: the tab reading over its own lines cut every note into
// pieces that read as words, and won over the writer's delimiter, which reads each note whole.
namespace {

struct TQuotedNotes {
    const char* What;
    char Delimiter;
    const char* LineEnd;
    QList<QStringList> Rows;
};

// A ";" list of tab-joined texts whose notes with tabs start only past the records the guess reads.
QList<QStringList> NotesPastTheSample()
{
    const QStringList words = {"Anruf", "Termin", "Rohr", "Ventil", "cable"};
    QList<QStringList> rows;
    for (int i = 0; i < 22; ++i)
        rows << QStringList{words.mid(0, 2 + i % 4).join(u'\t'), QStringLiteral("Kunde %1").arg(i + 1)};
    rows << QStringList{"Rohr\tVentil\tcable", "a\tb\nc\td\te"} << QStringList{"Kunde\tTermin", "x\ty\nz"};
    return rows;
}

// Such a list at its shortest.
const QList<QStringList> kTwoRecords = {{"call back\tVentil\tinvoice", "erledigt\tvalve\r\nVentil offen Rohr"},
                                        {"Rohr\t3.5", "Kunde\tTermin\tsent\r\nMonitor"}};

const TQuotedNotes kQuotedNotes[] = {
    {"Python's csv with \";\"", ';', "\r\n",
     {{"Kunde\toffen\tMonitor\tMonitor\tMonitor",
       "12 12\nsent\tAngebot\tpipe\n2024-03-15 Ventil pipe 3.5 Rohr\nTermin, Termin; M\u00fcller | Kunde\n"
       "cable call back Monitor call back R\u00fcckruf\n83\" cable"},
      {"Kunde\tsent\tMonitor\tM\u00fcller\tAnruf",
       "12\nMonitor Ventil Termin R\u00fcckruf valve\n92\" erledigt\nbolt 2024-03-15 2024-03-15 Anruf Rohr\n"
       "he said \"invoice\", then Termin"}}},
    {"LibreOffice with \";\"", ';', "\n",
     {{"3.5\tvalve\t2024-03-15\tVentil\tMonitor\tcall back",
       "he said \"offen\", then Anruf\npipe\tcall back\tM\u00fcller\tTermin\tKunde\nRohr Angebot\ncall back\ncable\n"
       "65\" Angebot",
       "sent invoice call back cable cable\nM\u00fcller 3.5 12 2024-03-15\nTermin\terledigt\t3.5\n"
       "Termin\tvalve\tcable\tMonitor\t2024-03-15\nRohr\tR\u00fcckruf\tvalve\tAngebot\tKunde"},
      {"12\t3.5",
       "Kunde\tTermin\tsent\t12\nMonitor\nMonitor Angebot 12 R\u00fcckruf\nAngebot\nhe said \"Anruf\", then Kunde",
       "offen 12\n20\" invoice\n12 R\u00fcckruf"},
      {"call back\t2024-03-15\tRohr",
       "invoice, Rohr; M\u00fcller | 12\nVentil, 12; 3.5 | sent\nR\u00fcckruf Termin R\u00fcckruf Anruf\n"
       "call back Termin\nM\u00fcller cable invoice bolt valve",
       "call back sent\n92\" 3.5\n99\" valve\npipe M\u00fcller sent bolt"}}},
    {"Python's csv with \"|\"", '|', "\r\n",
     {{"pipe\tR\u00fcckruf\t2024-03-15\tTermin\tAnruf",
       "60\" Monitor\r\nhe said \"12\", then Anruf\r\n2024-03-15\r\nM\u00fcller cable valve\r\n"
       "Monitor\tRohr\r\nVentil"},
      {"", "valve cable\r\nVentil Ventil\r\n30\" Ventil\r\n2024-03-15 Ventil sent\r\ncable\r\n"
           "{\"id\": 87, \"tags\": [\"Monitor\"]}"},
      {"3.5\t12\tM\u00fcller\tcall back\toffen\tM\u00fcller",
       "pipe pipe 3.5\nVentil R\u00fcckruf M\u00fcller Monitor valve\n20\" cable\ninvoice 12 sent invoice M\u00fcller\n"
       "Kunde\t3.5\tVentil\t3.5\nR\u00fcckruf 3.5 cable"},
      {"call back\tVentil\tinvoice", "erledigt\tvalve\r\nVentil offen Rohr"}}},
    // Three records: over the ";" records the tab reading leaves a note's line breaks in fields no quote holds.
    {"Python's csv with \";\", three records", ';', "\r\n",
     {{"2024-03-15\tcall back\tinvoice\toffen",
       "99\" cable\nhe said \"Rohr\", then Anruf\nRohr 12 2024-03-15 2024-03-15 bolt\n12\tRohr\tcall back\tKunde\n"
       "M\u00fcller 12"},
      {"bolt\terledigt\terledigt",
       "Rohr 3.5 Kunde R\u00fcckruf\n12\tAngebot\tAnruf\tM\u00fcller\ncall back Rohr valve R\u00fcckruf\n"
       "12 invoice Kunde Anruf erledigt\nsent\tsent\tR\u00fcckruf\tsent\tKunde"},
      {"3.5\t3.5\t12\tcall back\tpipe", "2024-03-15\tTermin"}}},
    {"Python's csv with \"|\", three records", '|', "\r\n",
     {{"erledigt\tM\u00fcller\tRohr\t12\tMonitor", "valve\toffen\t12"},
      {"call back\tsent\toffen\tAngebot", "Ventil erledigt 12\ncall back offen bolt\nRohr\tAngebot"},
      {"bolt\terledigt\tMonitor",
       "Monitor pipe Rohr M\u00fcller\nVentil Kunde call back sent\n3.5\tsent\tVentil\tAnruf\t2024-03-15\n"
       "sent cable Rohr invoice bolt\n2024-03-15 invoice valve M\u00fcller Monitor\nhe said \"call back\", then 3.5"}}},
    {"Python's csv with \";\", two records", ';', "\r\n", kTwoRecords},
    {"Python's csv with \"|\", two records", '|', "\r\n", kTwoRecords},
    {"Python's csv with \",\"", ',', "\r\n",
     {{"Kunde\toffen\tMonitor", "12 12\r\nsent\tAngebot\tpipe\r\nTermin\tM\u00fcller"},
      {"Kunde\tsent\tMonitor", "Monitor\tVentil\tTermin\r\n92\" erledigt"}}},
    {"Python's csv with \";\", the notes past the records the guess reads", ';', "\n", NotesPastTheSample()},
    // The comma's quotes hold the decimal commas of the prices it stands beside.
    {"pandas with \",\", tab-joined texts beside prices of a decimal comma", ',', "\n",
     {{"Rohr\tAnruf\t12\tR\u00fcckruf\terledigt", "792,00"}, {"Ventil\tAngebot\t3.5", "573,25"},
      {"erledigt\tAnruf", "418,20"}, {"M\u00fcller\tRohr\tVentil", "912,87"}, {"Angebot\tAngebot\tpipe\tinvoice", ""},
      {"cable\tR\u00fcckruf\tM\u00fcller\tcall back\tRohr", "394,93"}}},
    // As they hold ranges and lists of numbers.
    {"Python's csv with \",\", tab-joined texts beside quoted ranges and lists", ',', "\r\n",
     {{"sent\tAnruf", "7,1-10,5"}, {"Termin\tAngebot\tinvoice\terledigt", "5,3,4"}, {"offen\tM\u00fcller", "6,5-18,4"}}},
    // Their neighbours keep the tab: another candidate's quotes inside the tab file's quoted fields open nothing.
    {"Python's csv with tab, texts with a quote after \";\" and \"|\"", '\t', "\r\n",
     {{"a;\"b", "x|\"y\"", "2024-04-13"}, {"Kunde;\"Anruf\"", "ref|\"96\"|ok", "2024-02-22"}}},
    {"Python's csv with tab, notes whose lines join words with \";\" beside texts that do", '\t', "\r\n",
     {{"Kunde;offen;Monitor", "Anruf;Termin;12\nsent;Angebot;pipe\nhe said \"ja\", then Rohr"},
      {"Kunde;sent;M\u00fcller", "12\nMonitor;Ventil;Termin\n92\" erledigt"}}},
    {"Python's csv with tab, notes whose lines join words with \"|\" beside texts that do", '\t', "\n",
     {{"pipe|R\u00fcckruf|Termin", "60\" Monitor\nRohr|Ventil|sent\n2024-03-15"},
      {"3.5|12|M\u00fcller", "valve|cable\nx|\"y\"\nVentil"}}},
    {"pandas with tab, notes with a quote after \";\" and \"|\"", '\t', "\n",
     {{"Name", "Notiz"},
      {"Kunde 4", "Kunde;\"Anruf\"\nRohr|\"Ventil\"\n12\" Rohr"},
      {"M\u00fcller 7", "a;\"b\nx|\"y\""}}},
    {"LibreOffice with tab, notes holding tabs and the other delimiters", '\t', "\n",
     {{"Name", "Notiz", "Stand"},
      {"Kunde 4", "Anruf\tTermin\tRohr\nR\u00fcckruf; Termin | x\n12\" Rohr", "12"},
      {"M\u00fcller 7", "a;\"b\"\nhe said \"ja\"", "3"},
      {"Rohr 1", "x|\"y\"", ""}}},
};

} // namespace

TEST(CsvNotesNeighbours, QuotingWritersListsOfTabJoinedTextsAndNotesReadAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.csv");
    for (const TQuotedNotes& t : kQuotedNotes) {
        SCOPED_TRACE(t.What);
        QByteArray bytes;
        for (const QStringList& row : t.Rows) {
            QStringList fields;
            for (const QString& cell : row) {
                const bool quoted = cell.contains(QLatin1Char(t.Delimiter)) || cell.contains(u'"') ||
                                    cell.contains(u'\r') || cell.contains(u'\n');
                fields << (quoted ? u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"' : cell);
            }
            bytes += fields.join(QLatin1Char(t.Delimiter)).toUtf8() + t.LineEnd;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(GridReading(path), t.Rows) << bytes.toStdString();
    }
}

// The same lists written by the grid under every delimiter and quoting option come back whole through the guess.
// A note's line breaks come back as CR LF, whichever its writer used.
TEST(CsvNotesNeighbours, TheGridsOwnFileOfEveryOptionReadsBackGuessed)
{
    QTemporaryDir dir;
    const QJsonObject files = PandasFiles(dir);
    ASSERT_EQ(files.size(), 800);
    const QString path = dir.filePath("own.csv");
    const QChar delimiters[] = {QChar(), u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
    int written = 0, differ = 0;
    for (auto it = files.begin(); it != files.end(); ++it) {
        // Ten lists of each option are plenty: the own writer has no part of the guess to itself.
        if (!it.key().endsWith("-comma.csv") || QFileInfo(it.key()).fileName() >= QStringLiteral("010"))
            continue;
        QList<QStringList> cells = Table(it.value().toArray()[1]);
        for (QStringList& row : cells)
            for (QString& cell : row)
                cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        for (const QChar delimiter : delimiters)
            for (int options = 0; options < 8; ++options) {
                const bool always = options & 1, quoteEmpty = options & 2, java = options & 4;
                TVxStringGrid g;
                FillWithoutFixedCells(g, int(cells.front().size()), cells);
                g.SetDelimiter(delimiter);
                g.SetAlwaysQuotes(always);
                g.SetQuoteEmptyCells(quoteEmpty);
                g.SetJavaCSV(java);
                g.SaveToCSV(path, true);
                TVxStringGrid back;
                FillWithoutFixedCells(back, 1, {});
                back.SetJavaCSV(java);
                back.LoadFromCSV(path);
                ++written;
                if (AllCells(back) != cells && ++differ <= 5)
                    ADD_FAILURE() << QFileInfo(it.key()).fileName().toStdString() << " delimiter "
                                  << int(delimiter.unicode()) << " always " << always << " quote empty "
                                  << quoteEmpty << " Java " << java << "\n" << Bytes(path).toStdString()
                                  << "\nwritten " << RowsShown(cells) << "\nread back " << RowsShown(AllCells(back));
            }
    }
    EXPECT_EQ(written, 10 * 11 * 8);
    EXPECT_EQ(differ, 0) << "of " << written << " files";
}

struct LibreOfficeNotes : LibreOffice {};

// LibreOffice keeps each pandas list as text and writes it with ";" and with tab; the guess reads each of its files
// as Python's csv reads it told that delimiter.
TEST_F(LibreOfficeNotes, ItsListsOfNotesReadAsItWroteThem)
{
    QTemporaryDir source;
    const QJsonObject files = PandasFiles(source);
    ASSERT_EQ(files.size(), 800);
    QStringList lists;
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it.key().endsWith("-comma.csv"))
            lists << it.key();
    const QString asText = QStringLiteral("--infilter=CSV:44,34,76,1,1/2/2/2/3/2/4/2");
    QJsonObject written;
    for (const auto& [code, name] : {std::pair{59, "semicolon"}, std::pair{9, "tab"}}) {
        Convert(QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1,,0,false,true,false,false,false").arg(code),
                lists, {asText});
        QStringList paths;
        for (const QString& list : lists) {
            const QString path = Path(QStringLiteral("%1-lo-%2.csv").arg(QFileInfo(list).completeBaseName(), name));
            ASSERT_TRUE(QFile::rename(Path("out/" + QFileInfo(list).fileName()), path)) << path.toStdString();
            paths << path;
        }
        const std::optional<QByteArray> read =
            Python(QStringList{"-c", kNotesScript, "read", code == 9 ? "\t" : ";"} + paths);
        ASSERT_TRUE(read);
        const QJsonObject readings = QJsonDocument::fromJson(*read).object();
        for (auto it = readings.begin(); it != readings.end(); ++it)
            written[it.key()] = QJsonArray{code == 9 ? "\t" : ";", it.value()};
    }
    ASSERT_EQ(written.size(), 400);
    EXPECT_EQ(GuessedOtherwise(written), 0) << "of " << written.size() << " files";
}
