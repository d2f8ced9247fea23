// Every data file the grid writes of cells that try each format's quoting and escaping comes back as it was, read
// by the matching load with its defaults: for CSV that is the delimiter's guess.
#include "grid/core/VxStringGrid.h"
#include "grid/io/CsvText.h"
#include "grid/model/RichText.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "support/QStringPrinter.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A rich text as the grid's rich edit writes it: two formats, a paragraph, characters past Latin-1.
QString RichCell()
{
    TRichDocument doc;
    TRichFormat plain;
    TRichFormat bold = plain;
    bold.Bold = true;
    doc.Append(u"Ωμέγα ", plain);
    doc.Append(u"bold; 日本", bold);
    doc.Append(u"\nnext, line", plain);
    return WriteRichText(doc);
}

// A few rows; the rich cell and a cell of lines stand in the first record, where the guess reads. The text files
// are written as Unicode: some cells hold what no 8-bit page has.
QList<QStringList> OwnCells()
{
    return {{RichCell(), QStringLiteral("two\r\nlines"), QString()},
            {QStringLiteral("He said \"hi\""), QStringLiteral(" lead"), QStringLiteral("a;b,c")},
            {QStringLiteral("x\ty"), QStringLiteral("Ωμέγα 日本 ü"), QStringLiteral("\"quoted\", then")}};
}

struct OwnFile {
    const char* name;
    bool lfBreaks;   // a workbook cell breaks its lines with LF alone, as spreadsheets do
    std::function<void(TVxStringGrid&, const QString&)> save;   // the grid is set up for the file's kind
    std::function<void(TVxStringGrid&, const QString&)> load;   // a grid with its defaults
};

std::function<void(TVxStringGrid&, const QString&)> SaveCsv(QChar Delimiter, bool AlwaysQuotes)
{
    return [=](TVxStringGrid& g, const QString& f) {
        g.SetDelimiter(Delimiter);
        g.SetAlwaysQuotes(AlwaysQuotes);
        g.SaveToCSV(f, true);
    };
}

void LoadCsv(TVxStringGrid& g, const QString& f)
{
    g.LoadFromCSV(f);
}

const OwnFile kOwnFiles[] = {
    {"comma.csv", false, SaveCsv(u',', false), LoadCsv},
    {"comma quoted.csv", false, SaveCsv(u',', true), LoadCsv},
    {"semicolon.csv", false, SaveCsv(u';', false), LoadCsv},
    {"semicolon quoted.csv", false, SaveCsv(u';', true), LoadCsv},
    {"tab.csv", false, SaveCsv(u'\t', false), LoadCsv},
    {"tab quoted.csv", false, SaveCsv(u'\t', true), LoadCsv},
    {"native.txt", false, [](TVxStringGrid& g, const QString& f) { g.SaveToFile(f, true); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }},
    {"cells.xml", false, [](TVxStringGrid& g, const QString& f) { g.SaveToXML(f, "LIST", "ROW", nullptr, true); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }},
    {"cells.bin", false, [](TVxStringGrid& g, const QString& f) { g.SaveToBinFile(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }},
    {"book.xlsx", true, [](TVxStringGrid& g, const QString& f) { g.SaveToXLS(f, true); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromXLS(f); }},
};

} // namespace

namespace {
// One cell and no fixed ones: a load that adds rows and columns adds only what the file holds.
void EmptyForLoad(TVxStringGrid& g)
{
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(1);
    g.SetRowCount(1);
}
} // namespace

TEST(GridOwnFiles, EveryFileTheGridWritesComesBack)
{
    const QList<QStringList> cells = OwnCells();
    QTemporaryDir dir;
    for (const OwnFile& file : kOwnFiles) {
        SCOPED_TRACE(file.name);
        const QString path = dir.filePath(QString::fromUtf8(file.name));
        // Both grids show the cells' lines: a grid that does not keeps the first line of each.
        TVxStringGrid g;
        FillWithoutFixedCells(g, 3, cells);
        g.SetMultilinecells(true);
        g.SetSaveWithRTF(true);
        file.save(g, path);
        TVxStringGrid back;
        EmptyForLoad(back);
        back.SetMultilinecells(true);
        file.load(back, path);
        ASSERT_EQ(back.RowCount(), int(cells.size()));
        ASSERT_EQ(back.ColCount(), 3);
        for (int r = 0; r < back.RowCount(); ++r)
            for (int c = 0; c < back.ColCount(); ++c)
                if (r == 0 && c == 0)   // written on one line: the same runs
                    EXPECT_EQ(ReadRichText(back.Cells(c, r)).Runs, ReadRichText(cells[0][0]).Runs);
                else
                    EXPECT_EQ(back.Cells(c, r).toStdString(),
                              QString(cells[r][c])
                                  .replace(QStringLiteral("\r\n"), QLatin1String(file.lfBreaks ? "\n" : "\r\n"))
                                  .toStdString())
                        << "row " << r << " column " << c;
    }
}

// The guess reads records, not lines, and counts the delimiters between fields: a quoted field's line breaks and
// delimiters are no part of it, and quoted fields side by side count as many delimiters as they have.
TEST(CsvDelimiterGuess, CountsFieldsOfRecords)
{
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"\"a\tb\r\nc\td\",e\r\nf,g\r\n", ','},   // the first record's lines hold a tab each
        {"\"1\",\"2\",3;4\r\n\"5\",\"6\",7;8\r\n", ','},
        {"\"x;y\";\"\";z\r\n\"\";\"u,v\";w\r\n", ';'},
        {"one\ttwo\r\n", '\t'},   // one record: the candidate it holds most
        {"\"a,b\"\r\n\"c;d\"\r\n", '\0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GuessCsvDelimiter(QString::fromLatin1(c.text)), QChar(QLatin1Char(c.delimiter)));
    }
}

// A lone column of dates, signed numbers, phone numbers or "A & B" was cut at a rare candidate, and a ";", tab or
// "|" file with one decimal comma or "Name, First" per row was cut at its commas, dates beside times by "&" or "+"
// at the dates' dashes: LibreOffice and Python's csv module write all of these unquoted.
TEST(CsvDelimiterGuess, ARareCandidateDelimitsOnlyWhereItPlausiblyStands)
{
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"2024-03-15\r\n2024-03-16\r\n", '\0'},
        {"d\n2024-03-15\n2024-03-16\n", '\0'},   // sqlite3's header above the dates
        {"-1\r\n-2.5\r\n", '\0'},
        {"1,5E+10\r\n-3,1E-02\r\n42\r\n2,25e3\r\n", '\0'},   // decimal commas in scientific form
        {"1,5E+10;2\r\n-3,1E-02;4\r\n", ';'},
        {"+49 30 1234\r\n+1 555 0100\r\n", '\0'},
        {"Tom & Jerry\r\nSalt & Pepper\r\n", '\0'},
        {"1-5\r\n7*3\r\n", '\0'},
        {"a-b\r\nc-d\r\n", '\0'},   // a dash inside a word is a hyphen
        {"x &-1\r\ny &2\r\n", '&'},
        {"Apfel;1,50\r\nBirne;2,00\r\n", ';'},
        {"Apfel|1.234,50 \xE2\x82\xAC\r\nBirne|2,00 \xE2\x82\xAC\r\n", '|'},
        {"M\xC3\xBCller, Hans\t42\r\nMeier, Eva\t7\r\n", '\t'},
        {"Apple\t1,234.50\r\nPear\t2,000.00\r\n", '\t'},
        {"Apfel#1,50\r\nBirne#2,00\r\n", '#'},
        {"a,b;c\r\nd,e;f\r\ng;h\r\n", ';'},   // the third record breaks the tie
        {"a,b;c\r\nd,e;f\r\ng,h\r\n", ','},
        {"1,2\r\n3,4\r\n", ','},               // commas alone still delimit
        {"a,b\tc\r\nd,e\tf\r\n", '\t'},        // a comma tying with a tab in every record is text
        // A rare candidate between values of two kinds delimits: the dates were cut at their dashes.
        {"2024-01-02&12:30\r\n2023-05-06&08:15\r\n", '&'},
        {"2024-01-02+12:30\n2023-05-06+08:15\n", '+'},
        {"3.5*12:30\r\n7*08:15\r\n", '*'},
        {"12:30-13:30\r\n08:15-09:00\r\n", '\0'},   // a span of times is one value
        // Beside them: seconds, other dates, offsets inside a datetime, URLs holding "&" in their query alone.
        {"2024-01-02&12:30:45\r\n2023-05-06&08:15:00\r\n", '&'},
        {"02/01/2024&12:30\r\n06/05/2023&08:15\r\n", '&'},
        {"02.01.2024&12:30\r\n06.05.2023&08:15\r\n", '&'},
        {"2024-01-02T12:30&5\r\n2023-05-06T08:15&7\r\n", '&'},
        {"12:30&2024-01-02\r\n08:15&2023-05-06\r\n", '&'},
        {"2024-01-02T12:30+01:00\r\n2023-05-06T08:15+02:00\r\n", '\0'},
        {"2024-01-02T12:30-05:00\r\n2023-05-06T08:15-04:00\r\n", '\0'},
        {"2024-01-02 12:30:45+01:00\r\n2023-05-06 08:15:00+02:00\r\n", '\0'},
        {"+5&+3\r\n-2&+7\r\n", '&'},
        {"a&b\r\nc&d\r\n", '\0'},
        {"https://example.com/q?a=1&b=2\r\nhttps://example.org/?x=3&y=4\r\n", '\0'},
        {"https://example.com/q?a=1&b=2,5\r\nhttps://example.org/?x=3&y=4,6\r\n", ','},
        {"bob@example.com&42\r\nann@example.org&7\r\n", '&'},
        {"https://example.com&42\r\nhttps://example.org&7\r\n", '&'},   // was one URL
        {"12:30+5\r\n08:15+7\r\n", '+'},
        {"12:30:00-13:30:00\r\n08:15:00-09:00:00\r\n", '\0'},
        {"2024-01-02-2024-01-05\r\n2023-05-06-2023-05-09\r\n", '\0'},
        // Addresses beside the rule that "&" stands in a URL's query alone: a mail link, a numeric host and a port,
        // a fragment, a path holding "&" (these were cut at "@" or "&"), each beside a value too.
        {"mailto:anna@example.com\r\nmailto:bob@example.org\r\n", '\0'},
        {"mailto:anna@example.com&42\r\nmailto:bob@example.org&7\r\n", '&'},
        {"192.168.2.205\r\n10.0.0.1\r\n", '\0'},
        {"http://192.168.2.205:8080/status\r\nhttp://10.0.0.1:443/\r\n", '\0'},
        {"http://192.168.2.205:8080&42\r\nhttp://10.0.0.1:443&7\r\n", '&'},
        {"https://example.com/page#top\r\nhttps://example.org/#a-b\r\n", '\0'},
        {"https://example.com/#a=1&b=2\r\nhttps://example.org/app#x&y\r\n", '\0'},
        {"https://en.wikipedia.org/wiki/AT&T\r\nhttps://example.com/R&D/plan\r\n", '\0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GuessCsvDelimiter(QString::fromUtf8(c.text)), QChar(QLatin1Char(c.delimiter)));
    }
}

// Notes of several lines in a file of two columns made the guess choose no delimiter: its reading was measured
// over the physical lines, the candidates' over whole records. Loaded as a user loads it, with the defaults, the
// table comes back whole under every delimiter, the grid's own saved file too; and a first record longer than the
// guess's head leaves it two whole records.
TEST(CsvDelimiterGuess, MultiLineNotesInANarrowFileAreReadAsRecords)
{
    QList<QStringList> cells = {{"Name", "Notiz"}};
    for (int r = 1; r <= 10; ++r)
        cells << QStringList{QStringLiteral("Kunde %1").arg(r),
                             QStringLiteral("Anruf am Montag\r\nR\u00fcckruf, bitte\r\nAngebot folgt\r\n"
                                            "Termin offen\r\nErledigt %1")
                                 .arg(r)};
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.csv");
    for (const char delimiter : {',', ';', '\t'}) {
        SCOPED_TRACE(delimiter);
        QStringList lines;
        for (const QStringList& row : cells)
            lines << row[0] + QLatin1Char(delimiter) + u'"' + row[1] + u'"';
        WriteBytes(path, lines.join(QLatin1String("\n")).toUtf8() + "\n");
        TVxStringGrid g;
        EmptyForLoad(g);
        g.LoadFromCSV(path);
        EXPECT_EQ(AllCells(g), cells);

        g.SetDelimiter(QLatin1Char(delimiter));
        g.SaveToCSV(path, true);
        TVxStringGrid back;
        EmptyForLoad(back);
        back.LoadFromCSV(path);
        EXPECT_EQ(AllCells(back), AllCells(g));
    }
    const QString longText = QStringLiteral("Text, mit Kommas, ").repeated(4000);
    WriteBytes(path, (QStringLiteral("a;") + longText + QStringLiteral(";b\r\nc;d;e\r\n")).toUtf8());
    TVxStringGrid g;
    EmptyForLoad(g);
    g.LoadFromCSV(path);
    EXPECT_EQ(AllCells(g), (QList<QStringList>{{"a", longText, "b"}, {"c", "d", "e"}}));
}

// A cell holding half of a surrogate pair (pasted from another program) made the Unicode native file one that its
// own load refused whole: every cell was lost. Each own file loads back; such a half comes back as itself or as
// U+FFFD, and every other cell, one that starts with U+FEFF and one past the Basic Plane among them, as it was.
TEST(GridOwnFiles, ACellHoldingHalfOfASurrogatePairCostsNoOtherCell)
{
    const QString high = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const QString low = QString(QChar(0xDC00));
    const QList<QStringList> cells = {{QStringLiteral("x"), high, QStringLiteral("y")},
                                      {QStringLiteral("\uFEFFmark"), QStringLiteral("\U0001F600 face"), low},
                                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}};
    QTemporaryDir dir;
    for (const OwnFile& file : kOwnFiles) {
        SCOPED_TRACE(file.name);
        const QString path = dir.filePath(QString::fromUtf8(file.name));
        TVxStringGrid g;
        FillWithoutFixedCells(g, 3, cells);
        file.save(g, path);
        TVxStringGrid back;
        EmptyForLoad(back);
        ASSERT_NO_THROW(file.load(back, path));
        ASSERT_EQ(back.RowCount(), 3);
        ASSERT_EQ(back.ColCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const QString want = cells[r][c];
                QString replaced = want;
                if (want == high || want == low)
                    for (QChar& ch : replaced)
                        if (ch.isSurrogate())
                            ch = QChar::ReplacementCharacter;
                const QString got = back.Cells(c, r);
                EXPECT_TRUE(got == want || got == replaced)
                    << "row " << r << " column " << c << ": " << got.toStdString();
            }
    }
}
