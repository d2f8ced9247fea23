#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/FloatingFooter.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "support/HeapBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// A grid without fixed cells holding the given rows.
struct CsvGrid : TVxStringGrid {
    explicit CsvGrid(const QList<QStringList>& Rows = {{QString()}})
    {
        FillWithoutFixedCells(*this, int(Rows.front().size()), Rows);
    }
    QList<QStringList> All() { return ::AllCells(*this); }
    void Read(const QByteArray& Bytes, int MaxRows = -1)
    {
        QBuffer b;
        b.setData(Bytes);
        b.open(QIODevice::ReadOnly);
        LoadFromCSVStream(b, MaxRows);
    }
};

const QList<QStringList> Quoting = {
    {"plain", "say \"hi\"", "a,b"},
    {"two\r\nlines", "", "x\"y,z"},
    {"Grüße", "1.5", "end"},
};

} // namespace

TEST(VxStringGridCsv, GoldenFilesRoundTrip)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QList<QStringList> cells;
        std::function<void(TVxStringGrid&)> set;
        bool unicode;
    };
    const Case cases[] = {
        {"csv_quotes_delimiters_and_line_breaks", Quoting, [](TVxStringGrid&) {}, false},
        {"csv_always_quotes_semicolon_utf8",
         {{"a", "two\r\nlines", "€ 5"}, {"", "x;y", "q\"t"}},
         [](TVxStringGrid& g) {
             g.SetAlwaysQuotes(true);
             g.SetDelimiter(';');
         },
         true},
        {"csv_java_variant", {{"", "one\r\ntwo", "p,q"}}, [](TVxStringGrid& g) { g.SetJavaCSV(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvGrid g(c.cells);
        c.set(g);
        const QString path = dir.filePath(QString(c.name) + ".csv");
        g.SaveToCSV(path, c.unicode);
        EXPECT_EQ(FileBytes(path), ExpectedBytes(c.name, "expected.csv"));

        CsvGrid back;
        c.set(back);
        back.LoadFromCSV(path);
        EXPECT_EQ(back.All(), c.cells);
    }
}

TEST(VxStringGridCsv, ReadingCases)
{
    struct Case {
        const char* what;
        QByteArray text;
        QList<QStringList> cells;
    };
    const Case cases[] = {
        {"semicolons agree in both lines", "a;b;c\r\nd;e;f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
        {"equal single commas win over a semicolon", "x,y\r\n1,2;3\r\n", {{"x", "y"}, {"1", "2;3"}}},
        {"one line: the most frequent candidate", "a|b|c,d", {{"a", "b", "c,d"}}},
        {"what quoted fields hold is not counted", "a,\"x;y;z\"\r\nb,\"u;v\"\"w;\"\r\n",
         {{"a", "x;y;z"}, {"b", "u;v\"w;"}}},
        {"no candidate: one column", "abc\r\ndef", {{"abc"}, {"def"}}},
        {"a quote nothing closes is text", "a,\"b,c", {{"a", "\"b", "c"}}},
        {"leading blanks are dropped", "  a,  b", {{"a", "b"}}},
        {"a quoted line break spans lines", "\"a\r\nb\",c\r\nd,e\r\n", {{"a\r\nb", "c"}, {"d", "e"}}},
        {"after a quote left open lines end records", "a,\"b\r\nc\r\n", {{"a", "\"b"}, {"c", ""}}},
        {"a quote closed further on spans lines", "a,\"b\r\nc\",d\r\n\"e\r\n", {{"a", "b\r\nc", "d"}, {"\"e", "", ""}}},
        // A doubled quote is a quote of the field wherever it stands, before any line break too.
        {"doubled quotes before LF", "2,\"Zitat: \"\"Alles gut\"\"\nGru\xc3\x9f\",20\n3,x,30\n",
         {{"2", "Zitat: \"Alles gut\"\nGruß", "20"}, {"3", "x", "30"}}},
        {"doubled quotes before CR LF", "\"a\"\"\r\nb\",c\r\nd,e\r\n", {{"a\"\r\nb", "c"}, {"d", "e"}}},
        {"doubled quotes before CR", "x,\"\"\"\rb\"\"\"\rd,e\r", {{"x", "\"\rb\""}, {"d", "e"}}},
        {"a line break before the closing quote", "x,\"a\"\"\n\"\nd,e\n", {{"x", "a\"\n"}, {"d", "e"}}},
        {"doubled quotes before a line break nothing closes", "\"a\"\"\r\nb,c\r\n", {{"a\"", ""}, {"b", "c"}}},
        {"an LF inside quotes stays as it was", "\"a\nb\",c\n", {{"a\nb", "c"}}},
        {"a vertical tab is a line break", "\"a\x0b" "b\",c", {{"a\r\nb", "c"}}},
        {"byte-order mark and UTF-8", "\xef\xbb\xbf\xc3\xa4,\xe2\x82\xac", {{"ä", "€"}}},
        {"system code page without a mark", "\xe4,\x80", {{"ä", "€"}}},
        {"UTF-8 without a mark", "\xc3\xa4,\xe2\x82\xac", {{"ä", "€"}}},
        // Every Unicode form other programs announce by a mark; UTF-16 without one, as Java's "UTF-16LE" writes.
        {"UTF-16 big-endian with its mark", QByteArray("\xfe\xff\x00N\x00,\x00\xe4\x00\r\x00\n\x00" "1\x00,\x20\xac", 18),
         {{"N", "ä"}, {"1", "€"}}},
        {"UTF-32 little-endian with its mark", QByteArray("\xff\xfe\x00\x00N\x00\x00\x00,\x00\x00\x00\x00\xf6\x01\x00", 16),
         {{"N", "😀"}}},
        {"UTF-32 big-endian with its mark", QByteArray("\x00\x00\xfe\xff\x00\x00\x00N\x00\x00\x00,\x00\x00\x00\xe4", 16),
         {{"N", "ä"}}},
        {"UTF-16 little-endian without a mark", QByteArray("N\x00;\x00\xe4\x00\r\x00\n\x00" "1\x00;\x00" "2\x00", 16),
         {{"N", "ä"}, {"1", "2"}}},
        // LibreOffice never quotes a number; dates, signs and "&" outnumbering the delimiter were taken for it.
        {"negative numbers", "-1,-2,-3\r\n-4,-5,-6\r\n", {{"-1", "-2", "-3"}, {"-4", "-5", "-6"}}},
        {"ISO dates", "2024-03-15,Rent\r\n2024-03-16,Food\r\n", {{"2024-03-15", "Rent"}, {"2024-03-16", "Food"}}},
        {"ampersands", "Salt & Pepper,Bread & Butter\r\nA & B,C & D\r\n",
         {{"Salt & Pepper", "Bread & Butter"}, {"A & B", "C & D"}}},
        {"semicolons and dates", "2024-03-15;-7\r\n2024-03-16;-8\r\n", {{"2024-03-15", "-7"}, {"2024-03-16", "-8"}}},
        {"one line of signed numbers", "-1,-2,-3", {{"-1", "-2", "-3"}}},
        {"a rare delimiter between quoted fields still delimits", "\"a\"-\"b\"-\"c\"\r\n\"d\"-\"e\"-\"f\"\r\n",
         {{"a", "b", "c"}, {"d", "e", "f"}}},
        // A rare candidate inside a word, doubled beside one, or not in every record alike is text.
        {"hyphenated words", "a-b-c\r\nd-e-f\r\n", {{"a-b-c"}, {"d-e-f"}}},
        {"e-mail addresses", "anna.berg@example.com\r\nbob@example.org\r\n",
         {{"anna.berg@example.com"}, {"bob@example.org"}}},
        {"addresses", "https://www.example-shop.de/artikel?id=12&farbe=rot\r\nhttps://a-b.de/?x=1&y=2\r\n",
         {{"https://www.example-shop.de/artikel?id=12&farbe=rot"}, {"https://a-b.de/?x=1&y=2"}}},
        {"products", "a*b\r\nSumme*Faktor\r\n", {{"a*b"}, {"Summe*Faktor"}}},
        {"languages", "C++\r\nJava\r\nPython\r\n", {{"C++"}, {"Java"}, {"Python"}}},
        {"doubled signs in every record", "C++\r\nG++\r\n", {{"C++"}, {"G++"}}},
        // Nor does one that starts or ends a record beside a word: options, list marks, prefixes.
        {"options", "-v\r\n-x\r\n", {{"-v"}, {"-x"}}},
        {"list marks", "* Apples\r\n* Pears\r\n", {{"* Apples"}, {"* Pears"}}},
        {"prefixes", "Pre-\r\nPost-\r\n", {{"Pre-"}, {"Post-"}}},
        {"decomposed accents", "Jose\xCC\x81-Maria\r\nRene\xCC\x81-Marc\r\n",
         {{"Jose\u0301-Maria"}, {"Rene\u0301-Marc"}}},
        // A comma tying with the real delimiter in every record is text: nobody quotes it in a tab file.
        {"names beside a tab", "Smith,John\t42\r\nDoe,Jane\t7\r\n", {{"Smith,John", "42"}, {"Doe,Jane", "7"}}},
        {"tags beside a semicolon", "red,green;1\r\nblue,white;2\r\n", {{"red,green", "1"}, {"blue,white", "2"}}},
        {"names beside a bar", "Smith,John|42\r\n", {{"Smith,John", "42"}}},
        {"names beside a hash", "Smith,John#42\r\nDoe,Jane#7\r\n", {{"Smith,John", "42"}, {"Doe,Jane", "7"}}},
        {"a number sign beside the comma is text", "Item #1,Apple\r\nItem #2,Pear\r\n",
         {{"Item #1", "Apple"}, {"Item #2", "Pear"}}},
        {"more commas than tabs still delimit", "a,b,c\tx\r\nd,e,f\ty\r\n", {{"a", "b", "c\tx"}, {"d", "e", "f\ty"}}},
        // Fields other writers leave unquoted that hold a candidate: marks alone, a candidate beside a bracket, a
        // blank or punctuation, "#" in a word beside the real delimiter, "; " inside a text. Each was cut at it.
        {"ratings", "***\r\n*****\r\n****\r\n", {{"***"}, {"*****"}, {"****"}}},
        {"ratings under sqlite3's header", "rating\n***\n*\n", {{"rating"}, {"***"}, {"*"}}},
        {"results", "+\r\n-\r\n+\r\n", {{"+"}, {"-"}, {"+"}}},
        {"amounts with a dash for none", "12.50\r\n-\r\n7.00\r\n", {{"12.50"}, {"-"}, {"7.00"}}},
        {"ampersands alone", "&\r\nR&D\r\n", {{"&"}, {"R&D"}}},
        {"phone numbers in brackets", "(+49) 30 1234567\r\n(+1) 555 0100\r\n", {{"(+49) 30 1234567"}, {"(+1) 555 0100"}}},
        {"chemistry", "(+)-limonene\r\n(-)-menthol\r\n", {{"(+)-limonene"}, {"(-)-menthol"}}},
        {"commands", "ls -l\r\nrm -r\r\n", {{"ls -l"}, {"rm -r"}}},
        {"named ratings", "Adler ***\r\nB\xc3\xa4r **\r\n", {{"Adler ***"}, {"Bär **"}}},
        {"names with stars alike", "Adler ***\r\nFalke ***\r\n", {{"Adler ***"}, {"Falke ***"}}},
        {"languages beside a comma", "C#,2000\r\nF#,2005\r\n", {{"C#", "2000"}, {"F#", "2005"}}},
        {"a language beside a tab", "C#\t2000\r\nF#\t2005\r\n", {{"C#", "2000"}, {"F#", "2005"}}},
        {"hashtags beside a comma", "#python,120\r\n#rust,80\r\n", {{"#python", "120"}, {"#rust", "80"}}},
        {"a semicolon in a text beside a tab", "Berlin; Mitte\t12\r\nHamburg; Nord\t7\r\n",
         {{"Berlin; Mitte", "12"}, {"Hamburg; Nord", "7"}}},
        {"a semicolon in a text beside a comma", "Berlin; Mitte,12\r\nHamburg; Nord,7\r\n",
         {{"Berlin; Mitte", "12"}, {"Hamburg; Nord", "7"}}},
        {"choices beside a comma", "yes|no,1\r\nmaybe,2\r\n", {{"yes|no", "1"}, {"maybe", "2"}}},
        // Decimal commas beside every other common delimiter: they were cut at the comma.
        {"decimal commas beside a semicolon", "12,5;3,75\r\n1,25;10,5\r\n", {{"12,5", "3,75"}, {"1,25", "10,5"}}},
        {"one record of decimal commas", "12,5;3,75", {{"12,5", "3,75"}}},
        {"decimal commas under a header", "Wert;Menge\r\n12,5;3\r\n0,75;12\r\n",
         {{"Wert", "Menge"}, {"12,5", "3"}, {"0,75", "12"}}},
        {"decimal commas beside a tab", "12,5\t3,75\r\n1,25\t10,5\r\n", {{"12,5", "3,75"}, {"1,25", "10,5"}}},
        {"decimal commas beside a bar", "Apfel|1,50\r\nBirne|2,25\r\n", {{"Apfel", "1,50"}, {"Birne", "2,25"}}},
        {"decimal commas beside a hash", "-12,5#3,75\r\n1,25#-10,5\r\n", {{"-12,5", "3,75"}, {"1,25", "-10,5"}}},
        // Codes joined by "-" or "+" in a lone column: a number joined to a word is a word.
        {"languages with versions", "C++\r\nC++17\r\nRust\r\n", {{"C++"}, {"C++17"}, {"Rust"}}},
        {"chemical names", "2-methylpropane\r\ntert-butanol\r\nN-methyl-2-pyrrolidone\r\n",
         {{"2-methylpropane"}, {"tert-butanol"}, {"N-methyl-2-pyrrolidone"}}},
        {"tickets", "PROJ-123\r\nPROJ-7\r\nOPS-4711\r\n", {{"PROJ-123"}, {"PROJ-7"}, {"OPS-4711"}}},
        {"encodings", "ISO-8859-1\r\nUTF-8\r\nUTF-16\r\n", {{"ISO-8859-1"}, {"UTF-8"}, {"UTF-16"}}},
        {"postcodes", "D-80331\r\nA-1010\r\nCH-8001\r\n", {{"D-80331"}, {"A-1010"}, {"CH-8001"}}},
        {"paths, one with a plus", "/srv/a.txt\r\n/srv/a+b.txt\r\n/srv/c.txt\r\n/srv/d.txt\r\n/srv/e.txt\r\n",
         {{"/srv/a.txt"}, {"/srv/a+b.txt"}, {"/srv/c.txt"}, {"/srv/d.txt"}, {"/srv/e.txt"}}},
        // Time zones as a database writes them: whole hours as "+01" or "-04".
        {"date-times with whole-hour offsets", "2024-03-15 12:30:00+01\n2024-03-15 07:30:00-04\n",
         {{"2024-03-15 12:30:00+01"}, {"2024-03-15 07:30:00-04"}}},
        {"times with whole-hour offsets", "12:30:00+01\n07:30:00-04\n", {{"12:30:00+01"}, {"07:30:00-04"}}},
        // A row of empty cells beside a common delimiter, in a file whose records are not all alike.
        {"a report with a title and an empty row", "Umsatz 2024\r\n,,\r\nName,Wert,Datum\r\nAnna,3,2024-01-02\r\n",
         {{"Umsatz 2024", "", ""}, {"", "", ""}, {"Name", "Wert", "Datum"}, {"Anna", "3", "2024-01-02"}}},
        // Other writers' dates, durations and identifiers in a lone column: they were cut at "-", "," or ":".
        {"dates with the month's name", "15-Mar-2024\r\n01-Dec-1999\r\n29-Feb-2000\r\n",
         {{"15-Mar-2024"}, {"01-Dec-1999"}, {"29-Feb-2000"}}},
        {"dates of mail", "Fri, 15 Mar 2024 12:30:00 +0100\nWed, 01 Dec 1999 08:05:00 -0500\n",
         {{"Fri, 15 Mar 2024 12:30:00 +0100"}, {"Wed, 01 Dec 1999 08:05:00 -0500"}}},
        {"dates with the month first", "Mar 15, 2024\nDec 1, 1999\n", {{"Mar 15, 2024"}, {"Dec 1, 1999"}}},
        {"durations of days", "1:30:00\n1 day, 2:03:04\n-1 day, 23:59:55\n2 days, 0:00:00.500000\n",
         {{"1:30:00"}, {"1 day, 2:03:04"}, {"-1 day, 23:59:55"}, {"2 days, 0:00:00.500000"}}},
        {"ISO weeks", "2024-W11\n1999-W48\n2024-W11-5\n", {{"2024-W11"}, {"1999-W48"}, {"2024-W11-5"}}},
        {"UUIDs", "123e4567-e89b-12d3-a456-426614174000\r\n{00000000-0000-0000-0000-00000000000A}\r\n",
         {{"123e4567-e89b-12d3-a456-426614174000"}, {"{00000000-0000-0000-0000-00000000000A}"}}},
        // A first line naming the delimiter, as spreadsheets write it, names it and holds no record.
        {"a line naming the delimiter", "sep=;\r\nName;Wert\r\n;\r\nAnna;3,5\r\n",
         {{"Name", "Wert"}, {"", ""}, {"Anna", "3,5"}}},
        {"a line naming a comma", "sep=,\r\nName,Wert\r\n,\r\nAnna,3\r\n", {{"Name", "Wert"}, {"", ""}, {"Anna", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvGrid g;
        g.Read(c.text);
        EXPECT_EQ(g.All(), c.cells);
    }
}

TEST(VxStringGridCsv, AnEmptyLastFieldEmptiesItsCell)
{
    CsvGrid g(QList<QStringList>{{"old", "old", "old"}});
    g.Read("a,b,\r\n");
    EXPECT_EQ(g.All(), (QList<QStringList>{{"a", "b", ""}}));
}

TEST(VxStringGridCsv, HeaderLineRowLimitAndInsert)
{
    CsvGrid g;
    g.SetLoadFirstRow(false);
    g.Read("h1;h2\r\na;b\r\nc;d\r\ne;f\r\n", 2);   // the header still decides the delimiter
    EXPECT_EQ(g.All(), (QList<QStringList>{{"a", "b"}, {"c", "d"}}));

    QTemporaryDir dir;
    const QString path = dir.filePath("more.csv");
    WriteBytes(path, "x,y\r\n");
    g.SetLoadFirstRow(true);
    g.InsertFromCSV(path);
    EXPECT_EQ(g.All(), (QList<QStringList>{{"a", "b"}, {"c", "d"}, {"x", "y"}}));
}

TEST(VxStringGridCsv, AnInsertGoesBeforeTheFooterShownInTheLastRow)
{
    CsvGrid g({{"a", "b"}, {"c", "d"}, {"sum", "4"}});
    g.FloatingFooter().SetVisible(true);
    QTemporaryDir dir;
    const QString path = dir.filePath("more.csv");
    WriteBytes(path, "x,y\r\nz,w\r\n");
    g.InsertFromCSV(path);
    EXPECT_EQ(g.All(), (QList<QStringList>{{"a", "b"}, {"c", "d"}, {"x", "y"}, {"z", "w"}, {"sum", "4"}}));
}

TEST(VxStringGridCsv, EmptyAndMissingFiles)
{
    QTemporaryDir dir;
    CsvGrid g(QList<QStringList>{{"kept"}});
    const QString zero = dir.filePath("zero.csv");
    WriteBytes(zero, "");
    g.LoadFromCSV(zero);   // nothing to read, nothing changes
    EXPECT_EQ(g.All(), QList<QStringList>{{"kept"}});

    const QString mark = dir.filePath("mark.csv");
    WriteBytes(mark, "\xef\xbb\xbf");
    try {
        g.LoadFromCSV(mark);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "File is empty");
    }
    EXPECT_THROW(g.LoadFromCSV(dir.filePath("missing.csv")), EVxGridError);
    EXPECT_THROW(g.AppendToCSV(dir.filePath("missing.csv")), EVxGridError);
    EXPECT_EQ(g.All(), QList<QStringList>{{"kept"}});
}

TEST(VxStringGridCsv, AppendKeepsTheFileAndOemConverts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    // A header as wide as the records: beneath a lone word, one record the comma splits would read as text.
    WriteBytes(path, "first,line\r\n");
    CsvGrid g(QList<QStringList>{{"Ä", "b"}});
    g.SetOemConvert(true);
    g.AppendToCSV(path);
    EXPECT_EQ(FileBytes(path), QByteArray("first,line\r\n\x8e,b\r\n"));   // Ä is 0x8E in code page 437
    CsvGrid back;
    back.SetOemConvert(true);
    back.SetLoadFirstRow(false);
    back.LoadFromCSV(path);
    EXPECT_EQ(back.All(), (QList<QStringList>{{"Ä", "b"}}));
}

// A file the grid wrote and then appended a narrower grid to, with a rare delimiter, loaded its quotes as text:
// records of other widths, quoted as the grid writes them, still come back through the guess.
TEST(VxStringGridCsv, AppendedRecordsOfAnotherWidthComeBackThroughTheGuess)
{
    QTemporaryDir dir;
    const QList<QStringList> wide = {{"Gr\u00FC\u00DFe-Stra\u00DFe", "C++"}, {"anna@example.com", "Smith,John"}};
    const QList<QStringList> narrow = {{"x"}};
    for (const char delimiter : {';', '\t', '@', '*', '-', '+', '&'}) {
        SCOPED_TRACE(delimiter);
        const QString path = dir.filePath(QString::number(delimiter) + ".csv");
        CsvGrid first(wide), then(narrow);
        first.SetDelimiter(QLatin1Char(delimiter));
        then.SetDelimiter(QLatin1Char(delimiter));
        first.SaveToCSV(path, true);
        then.AppendToCSV(path, true);
        CsvGrid back;
        back.LoadFromCSV(path);
        EXPECT_EQ(back.All(), (QList<QStringList>{wide[0], wide[1], {"x", ""}})) << FileBytes(path).toStdString();
    }
}

// A quote left open on the first line, with many lines after it: reading it must not go over the lines again at
// each line break.
TEST(VxStringGridCsv, AQuoteLeftOpenIsReadInOnePass)
{
    QByteArray text = "a,\"open\r\n";
    for (int i = 0; i < 4000; ++i)
        text += "0123456789\r\n";
    CsvGrid g;
    const std::optional<std::size_t> bytes = BytesAllocated([&] { g.Read(text); });
    if (!bytes)
        GTEST_SKIP() << "allocations are counted under AddressSanitizer only";
    EXPECT_LT(*bytes, std::size_t(40 * text.size()));   // each break's copy of the record was 4,000 of them
    EXPECT_EQ(g.RowCount(), 4001);
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("\"open"));
}

// A field's leading blanks are read only inside quotes, so the writer quotes a field that starts with one.
TEST(VxStringGridCsv, LeadingBlanksComeBack)
{
    const QList<QStringList> cells = {{" lead", "  two", " "}, {"mid dle", " a,b", "end "}};
    CsvGrid g(cells);
    QTemporaryDir dir;
    g.SaveToCSV(dir.filePath("blanks.csv"));
    EXPECT_EQ(FileBytes(dir.filePath("blanks.csv")), "\" lead\",\"  two\",\" \"\r\nmid dle,\" a,b\",end \r\n");
    CsvGrid back;
    back.LoadFromCSV(dir.filePath("blanks.csv"));
    EXPECT_EQ(back.All(), cells);
}

// Without Unicode a save writes the 8-bit page; text that page lacks is never turned into "?" unasked.
TEST(VxStringGridCsv, TextThePageLacksIsWrittenAsUtf8OrNotAtAll)
{
    const QList<QStringList> cells = {{"plain", "漢字"}, {"Grüße €", "smile 😀"}};
    const struct {
        const char* name;
        std::function<void(TVxStringGrid&, const QString&)> save;
        std::function<void(TVxStringGrid&, const QString&)> load;
    } savers[] = {
        {"CSV", [](TVxStringGrid& g, const QString& p) { g.SaveToCSV(p, false); },
         [](TVxStringGrid& g, const QString& p) { g.LoadFromCSV(p); }},
        {"native", [](TVxStringGrid& g, const QString& p) { g.SaveToFile(p, false); },
         [](TVxStringGrid& g, const QString& p) { g.LoadFromFile(p); }},
    };
    for (const auto& s : savers) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        CsvGrid g(cells);
        MessageBoxRecorder boxes;
        boxes.answerNext({mrNo});
        EXPECT_THROW(s.save(g, path), EVxGridError);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains("row 0 column 1, row 1 column 1")) << boxes.texts()[0].toStdString();

        boxes.answerNext({mrYes});
        s.save(g, path);
        EXPECT_TRUE(FileBytes(path).startsWith("\xEF\xBB\xBF"));
        CsvGrid back;
        s.load(back, path);
        EXPECT_EQ(back.All(), cells);

        // Text the page has is written in it without a word.
        CsvGrid latin({{"Grüße €"}});
        boxes.clear();
        s.save(latin, path);
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_TRUE(FileBytes(path).contains("Gr\xFC\xDF" "e \x80"));
    }
}

// Grids of random cells holding every candidate delimiter, quotes, line breaks, blanks, signed numbers, dates,
// decimal commas, phone numbers, "A & B" and text beyond ASCII, written with each delimiter and quoting policy,
// come back whole when read with the defaults.
TEST(VxStringGridCsv, EveryWrittenDialectComesBackThroughTheGuess)
{
    const QStringList pieces = {",", ";", "#", "\t", "|", "@", "*", "-", "+", "&", "\"", "\r\n", " ", "7", "-12",
                                "+3.5", "2024-03-15", "Grüße", "漢字", "a", "x y", "1,50", "Müller, Hans",
                                "+49 30 1234", "Tom & Jerry", ".5", "anna@example.com", "C++", "Rhein-Main",
                                "Smith,John"};
    const char delimiters[] = {0, ',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
    std::mt19937 random(20261213);
    QTemporaryDir dir;
    const QString path = dir.filePath("random.csv");
    for (int n = 0; n < 1000; ++n) {
        const int cols = 1 + int(random() % 4), rows = 1 + int(random() % 4);
        QList<QStringList> cells;
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int c = 0; c < cols; ++c) {
                QString cell;
                for (int k = int(random() % 4); k > 0; --k)
                    cell += pieces[int(random() % pieces.size())];
                row << cell;
            }
            cells << row;
        }
        const char delimiter = delimiters[random() % std::size(delimiters)];
        const bool always = random() % 2, quoteEmpty = random() % 2;
        SCOPED_TRACE(testing::Message() << "grid " << n << " delimiter " << int(delimiter) << " always " << always
                                        << " quote empty " << quoteEmpty);
        CsvGrid g(cells);
        g.SetDelimiter(QChar(delimiter));
        g.SetAlwaysQuotes(always);
        g.SetQuoteEmptyCells(quoteEmpty);
        g.SaveToCSV(path, true);
        CsvGrid back;
        back.LoadFromCSV(path);
        ASSERT_EQ(back.RowCount(), rows) << FileBytes(path).toStdString();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                ASSERT_EQ(back.Cells(c, r), cells[r][c]) << "row " << r << " column " << c << " of "
                                                          << FileBytes(path).toStdString();
    }
}

// A narrow grid whose texts hold tabs, saved with each delimiter and quoting policy, comes back through the guess:
// the tabs stand inside the save's quotes, so they delimit nothing.
TEST(VxStringGridCsv, TabsInsideQuotedTextsOfANarrowGridComeBackThroughTheGuess)
{
    const QList<QList<QStringList>> grids = {
        {{"עבד", "\t"}, {"Łucja", "\tführend"}},
        {{"Name", "Log"}, {"Anna", "start\tok"}, {"Bob", "\tfail\t"}},
        {{"a\tb", "x"}, {"c", "\t"}},
    };
    const char delimiters[] = {0, ',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
    QTemporaryDir dir;
    const QString path = dir.filePath("tabs.csv");
    for (const QList<QStringList>& cells : grids)
        for (const char delimiter : delimiters)
            for (int options = 0; options < 8; ++options) {
                const bool always = options & 1, quoteEmpty = options & 2, java = options & 4;
                SCOPED_TRACE(testing::Message() << cells.front().join(' ').toStdString() << ", delimiter "
                                                << int(delimiter) << " always " << always << " quote empty "
                                                << quoteEmpty << " Java " << java);
                CsvGrid g(cells);
                g.SetDelimiter(QChar(delimiter));
                g.SetAlwaysQuotes(always);
                g.SetQuoteEmptyCells(quoteEmpty);
                g.SetJavaCSV(java);
                g.SaveToCSV(path, true);
                CsvGrid back;
                back.SetJavaCSV(java);
                back.LoadFromCSV(path);
                EXPECT_EQ(back.All(), cells) << FileBytes(path).toStdString();
            }
}
