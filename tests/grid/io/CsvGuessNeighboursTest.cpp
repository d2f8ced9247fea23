// Tables whose notes hold tabs and line breaks, quoted words at a field's start, decimal commas and dates, as pandas
// writes them with every delimiter and quoting, as LibreOffice headless writes them with ",", ";", tab and "|",
// quoting text or not, and as the grid's own SaveToCSV writes random tables under every delimiter and quoting
// option: each loaded with the delimiter guessed, and dropped on a shown grid, comes back cell for cell as written.
// The seeds are fixed; VX_CSV_NEIGHBOUR_TABLES sets how many tables each writer writes (12; the grid a quarter as
// many under each of its 88 options); the files tried per writer are printed.
#include "CsvPeer.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "grid/core/VxStringGrid.h"
#include "grid/interaction/GridDragDrop.h"
#include "support/DropRunner.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>
#include <iostream>
#include <algorithm>
#include <random>

namespace {

// "FOLDER TABLES": random tables, each written by pandas with every candidate delimiter and quoting minimal, all and
// non-numeric ("pandas-...csv"), and once for LibreOffice to read as text, every field quoted ("source-...csv").
// Prints {path: {"delimiter", "rows", "twin"}}, rows the table written, its numbers as pandas writes them; twin the
// lone column of the file's lines where pandas writes the same bytes for it with another separator.
const char* const kTablesScript = R"PY(
import csv, json, os, random, sys
import pandas

folder, tables = sys.argv[1], int(sys.argv[2])
SEPS = {",": "comma", ";": "semicolon", "#": "hash", "\t": "tab", "|": "bar", "@": "at", "*": "star", "-": "dash",
        "+": "plus", "&": "and"}
WORDS = ['Anruf', 'R\u00fcckruf', 'Angebot', 'Termin', 'offen', 'Kunde', 'M\u00fcller', 'call back', 'invoice',
         'Rohr', 'Ventil', '\u0141ucja', '\u05e2\u05d1\u05d3', 'Stra\u00dfe 5']
rng = random.Random(178)
w = lambda: rng.choice(WORDS)
KINDS = {
    'Name': lambda: "%s %d" % (w(), rng.randint(1, 99)),
    'Notiz': lambda: "\n".join(rng.choice(["\t".join(w() for _ in range(rng.randint(2, 5))),
                                           " ".join(w() for _ in range(rng.randint(1, 4))),
                                           '"%s" %s' % (w(), w()), '12" %s' % w(), "%s, %s; %s | %s" % (w(), w(), w(), w())])
                               for _ in range(rng.choice([1, 1, 2, 3, 6]))),
    'Start': lambda: rng.choice(['"%s" %s' % (w(), w()), '"%s"' % w(), '"%s" %d' % (w(), rng.randint(1, 99))]),
    'Betrag': lambda: "%d,%02d" % (rng.randint(0, 9999), rng.randint(0, 99)),
    'Datum': lambda: "2024-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28)),
    'Tag': lambda: "%02d.%02d.2024" % (rng.randint(1, 28), rng.randint(1, 12)),
    'Menge': lambda: rng.randint(0, 500),
    'Tabs': lambda: "\t".join(w() for _ in range(rng.randint(2, 4))),
}
out = {}
for n in range(tables):
    names = ['Name'] + rng.sample(sorted(k for k in KINDS if k != 'Name'), rng.randint(1, 4))
    rows = []
    for _ in range(rng.randint(1, 25)):
        rows.append([KINDS[k]() if k == 'Name' or rng.random() > 0.1 else '' for k in names])
    frame = pandas.DataFrame(rows, columns=names)
    shown = [names] + [[str(c) for c in r] for r in rows]
    for sep, sepName in SEPS.items():
        for quoting, quotingName in ((csv.QUOTE_MINIMAL, "minimal"), (csv.QUOTE_ALL, "all"),
                                     (csv.QUOTE_NONNUMERIC, "nonnumeric")):
            path = os.path.join(folder, "pandas-%03d-%s-%s.csv" % (n, sepName, quotingName))
            frame.to_csv(path, sep=sep, index=False, quoting=quoting)
            with open(path, newline="", encoding="utf-8") as h:
                text = h.read()
            lines = text.split("\n")[:-1]
            lone = pandas.DataFrame([[l] for l in lines[1:]], columns=lines[:1])
            twin = any(lone.to_csv(sep=s, index=False, quoting=quoting) == text for s in SEPS if s != sep)
            out[path] = {"delimiter": sep, "rows": shown, "twin": [[l] for l in lines] if twin else []}
    path = os.path.join(folder, "source-%03d.csv" % n)
    with open(path, "w", newline="", encoding="utf-8") as h:
        csv.writer(h, quoting=csv.QUOTE_ALL).writerows(shown)
    out[path] = {"delimiter": ",", "rows": shown}
json.dump(out, sys.stdout)
)PY";

struct TWritten {
    QString Path;
    QList<QStringList> Rows;
    QList<QStringList> Twin;   // the other table of the same bytes, if any
};

int Tables()
{
    return qEnvironmentVariable("VX_CSV_NEIGHBOUR_TABLES", QStringLiteral("12")).toInt();
}

QList<QStringList> Loaded(const QString& Path, bool Java)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.SetJavaCSV(Java);
    g.LoadFromCSV(Path);
    return AllCells(g);
}

// The file dropped on a shown empty grid, as a user drops it from a file manager.
QList<QStringList> Dropped(const QString& Path, bool Java)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.SetJavaCSV(Java);
    g.resize(300, 200);
    g.show();
    g.DragDropSettings().SetOleDropTarget(true);
    MessageBoxRecorder boxes;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path)});
    DeliverDrop(g.viewport(), QPoint(20, 10), &data, Qt::CopyAction);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    return AllCells(g);
}

// Each file loaded with the delimiter guessed and dropped on a grid: the files either road reads otherwise than
// written or as its twin (counted in Twins), the first few reported.
int ReadOtherwise(const std::vector<TWritten>& Files, bool Java = false, int* Twins = nullptr)
{
    int differ = 0;
    for (const TWritten& f : Files) {
        bool twin = false;
        const std::pair<const char*, QList<QStringList>> roads[] = {{"loaded", Loaded(f.Path, Java)},
                                                                    {"dropped", Dropped(f.Path, Java)}};
        for (const auto& [road, got] : roads) {
            if (got == f.Rows)
                continue;
            if (Twins && !f.Twin.isEmpty() && got == f.Twin) {
                twin = true;
                continue;
            }
            if (++differ <= 5)
                ADD_FAILURE() << QFileInfo(f.Path).fileName().toStdString() << " " << road << "\n"
                              << Bytes(f.Path).toStdString() << "\nwritten " << RowsShown(f.Rows) << "\nread "
                              << RowsShown(got);
            break;
        }
        if (twin)
            ++*Twins;
    }
    return differ;
}

std::vector<TWritten> FromJson(const QJsonObject& Files, const QString& Prefix)
{
    std::vector<TWritten> written;
    for (auto it = Files.begin(); it != Files.end(); ++it)
        if (QFileInfo(it.key()).fileName().startsWith(Prefix)) {
            const QJsonObject f = it.value().toObject();
            written.push_back({it.key(), Rows(f["rows"], Widest(f["rows"])), Rows(f["twin"], 1)});
        }
    return written;
}

QJsonObject PandasTables(const QString& Folder)
{
    const std::optional<QByteArray> out = Python({"-c", kTablesScript, Folder, QString::number(Tables())});
    return out ? QJsonDocument::fromJson(*out).object() : QJsonObject();
}

// Texts a random table of the grid's own is made of: tabs, quotes at a field's start and inside, line breaks,
// every candidate delimiter, numbers of either decimal mark, dates, blanks and empty cells.
const QString kOwnTexts[] = {"", "", "Anruf", "Kunde 4", "M\u00fcller, Hans", "a;b", "x|y", "#12", "a@b.de",
                             "2*3", "2024-03-15", "+49 30 1234", "Tom & Jerry", "12", "-0,25", "3.5", "1.234,50",
                             "\t", "\tR\u00fcckruf", "Anruf\tTermin\tRohr", "\"Premium\" Paket", "\"Bio\"",
                             "12\" Rohr", "he said \"ja\", then", "Zeile 1\r\nZeile 2", "a\tb\r\nc\td",
                             "\"x\"\r\n\"y\"", " vorn", "\u05e2\u05d1\u05d3", "\"\""};

std::vector<TWritten> OwnFiles(const QString& Folder, QChar Delimiter, int Options)
{
    std::mt19937 rng(178 + Options * 100 + Delimiter.unicode());
    const auto pick = [&rng](int From, int To) { return std::uniform_int_distribution<int>(From, To)(rng); };
    std::vector<TWritten> written;
    for (int n = 0; n < std::max(1, Tables() / 4); ++n) {
        const int cols = pick(1, 5);
        QList<QStringList> rows(pick(1, 12));
        for (QStringList& row : rows)
            for (int c = 0; c < cols; ++c)
                row << kOwnTexts[pick(0, int(std::size(kOwnTexts)) - 1)];
        TVxStringGrid g;
        FillWithoutFixedCells(g, cols, rows);
        g.SetDelimiter(Delimiter);
        g.SetAlwaysQuotes(Options & 1);
        g.SetQuoteEmptyCells(Options & 2);
        g.SetJavaCSV(Options & 4);
        const QString path =
            QStringLiteral("%1/own-%2-%3-%4.csv").arg(Folder).arg(int(Delimiter.unicode())).arg(Options).arg(n);
        g.SaveToCSV(path, true);
        written.push_back({path, rows, {}});
    }
    return written;
}

struct LibreOfficeGuess : LibreOffice {};

} // namespace

// A file that quotes nothing, of names and numbers joined by "-", "+", "*" or "&" ("Rohr 11&218"), is also what
// pandas writes with another separator for a lone column of its lines: the grid reads such texts as a lone column,
// and either reading is counted as right.
TEST(CsvGuessNeighbours, PandasFilesOfEverySeparatorAndQuotingReadAsWritten)
{
    QTemporaryDir dir;
    const std::vector<TWritten> files = FromJson(PandasTables(dir.path()), "pandas-");
    ASSERT_EQ(files.size(), std::size_t(Tables() * 30));
    int twins = 0;
    EXPECT_EQ(ReadOtherwise(files, false, &twins), 0) << "of " << files.size() << " files";
    std::cout << "pandas: " << files.size() << " files, each loaded and dropped; read as the lone column of the same "
              << "bytes " << twins << "\n";
}

TEST_F(LibreOfficeGuess, ItsFilesOfEveryDelimiterQuotedOrNotReadAsWritten)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("tables"));
    const std::vector<TWritten> sources = FromJson(PandasTables(Path("tables")), "source-");
    ASSERT_EQ(sources.size(), std::size_t(Tables()));
    QStringList paths;
    for (const TWritten& s : sources)
        paths << s.Path;
    // Every column read as text, so that dates and decimal commas stay as written.
    const QString asText = QStringLiteral("--infilter=CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2");
    std::vector<TWritten> files;
    for (const auto& [code, name] : {std::pair{44, "comma"}, std::pair{59, "semicolon"}, std::pair{9, "tab"},
                                     std::pair{124, "bar"}})
        for (const bool quoteText : {false, true}) {
            Convert(QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1,,0,%2,true,false,false,false")
                        .arg(code)
                        .arg(quoteText ? "true" : "false"),
                    paths, {asText});
            for (const TWritten& s : sources) {
                const QString path = Path(QStringLiteral("lo-%1-%2-%3.csv")
                                              .arg(QFileInfo(s.Path).completeBaseName(), name)
                                              .arg(quoteText));
                ASSERT_TRUE(QFile::rename(Path("out/" + QFileInfo(s.Path).fileName()), path)) << path.toStdString();
                files.push_back({path, s.Rows, {}});
            }
        }
    EXPECT_EQ(ReadOtherwise(files), 0) << "of " << files.size() << " files";
    std::cout << "LibreOffice: " << files.size() << " files, each loaded and dropped\n";
}

TEST(CsvGuessNeighbours, TheGridsOwnFilesOfEveryOptionReadBackAsTheTable)
{
    QTemporaryDir dir;
    const QChar delimiters[] = {QChar(), u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
    int files = 0, differ = 0;
    for (const QChar delimiter : delimiters)
        for (int options = 0; options < 8; ++options) {
            SCOPED_TRACE(testing::Message() << "delimiter " << int(delimiter.unicode()) << " options " << options);
            const std::vector<TWritten> written = OwnFiles(dir.path(), delimiter, options);
            files += int(written.size());
            differ += ReadOtherwise(written, options & 4);
        }
    EXPECT_EQ(differ, 0) << "of " << files << " files";
    std::cout << "the grid: " << files << " files, each loaded and dropped\n";
}
