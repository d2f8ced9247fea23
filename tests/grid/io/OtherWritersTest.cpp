// Files other programs write, read by the grid as LibreOffice reads them: CSV with each delimiter and with
// negative numbers and dates in its first records, and binary workbooks written the way other writers do.
#include "grid/core/VxStringGrid.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "support/BinaryWorkbook.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QStringEncoder>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

enum : quint16 { rtCodePage = 0x0042, rtSst = 0x00FC, rtLabelSst = 0x00FD, rtLabel = 0x0204 };

// The grid's cells after a load with the grid's defaults but for fixed cells.
template <typename TLoad>
QList<QStringList> Read(TLoad Load)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    Load(g);
    return AllCells(g);
}

} // namespace

// Each group of conversions runs as a suite of its own, side by side with the others.
struct LibreOfficeCsv : LibreOffice {};
// A code page other writers state in a binary workbook, with a text in it.
struct TStatedPage {
    quint16 Page;
    const char* Charset;
    QString Text;
    bool TheirsIn1252 = false;   // LibreOffice does not know the page and reads its bytes as Windows-1252
};

struct LibreOfficeOtherWorkbooks : LibreOffice {
    // A book (Book: the page and its text in it) for each stated page, "<Prefix><page>.xls", converted by
    // LibreOffice to CSV and xlsx; the texts in their pages' bytes.
    QList<QByteArray> StatedPageBooks(const QString& Prefix,
                                      const std::function<QByteArray(const TStatedPage&, const QByteArray&)>& Book);
    // LibreOffice's CSV of "<Base>.xls", read back.
    QList<QStringList> Theirs(const QString& Base)
    {
        return Read([&](TVxStringGrid& g) {
            g.SetDelimiter(',');
            g.LoadFromCSV(Path("out/" + Base + ".csv"));
        });
    }
};
struct LibreOfficeWorkbookCells : LibreOffice {};

// LibreOffice never quotes a number: "-1,-2,-3" loaded as "" / "1," / "2," / "3", and its ISO dates were split at
// each "-". Its CSV with each delimiter, negative numbers, dates and "&" in the first records, loads with the
// defaults as LibreOffice itself reads it.
TEST_F(LibreOfficeCsv, ItsCsvLoadsWithTheDefaultsAsItReadsIt)
{
    // Each of the first two records holds more "-" than delimiters, the same number in both.
    const QByteArray source = "-1\t2024-03-15\t-2.5\tSalt & Pepper\n"
                              "-4\t2024-03-16\t-5\tA & B\n"
                              "5\t2024-03-17\tx-y\tplain\n";
    const int delimiters[] = {44, 59, 9, 124, 35};
    for (int d : delimiters)
        Write(QStringLiteral("d%1.tsv").arg(d), source);
    for (int d : delimiters)
        Convert(QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1,,0,false,true,false,false,false,-1").arg(d),
                {Path(QStringLiteral("d%1.tsv").arg(d))}, {"--infilter=CSV:9,34,76,1,,1033,false,true,true"});
    // What LibreOffice reads of the data: every field quoted, so that no guess is needed to read it back.
    Write("all.tsv", source);
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", {Path("all.tsv")},
            {"--infilter=CSV:9,34,76,1,,1033,false,true,true"});
    const QList<QStringList> theirs = Read([&](TVxStringGrid& g) {
        g.SetDelimiter(',');
        g.LoadFromCSV(Path("out/all-all.csv"));
    });
    ASSERT_EQ(theirs.size(), 3);
    ASSERT_EQ(theirs[0].size(), 4);
    EXPECT_EQ(theirs[0][0], "-1");
    for (int d : delimiters) {
        SCOPED_TRACE(testing::Message() << "delimiter " << d);
        const QString file = Path(QStringLiteral("out/d%1-d%1.csv").arg(d));
        EXPECT_EQ(Read([&](TVxStringGrid& g) { g.LoadFromCSV(file); }), theirs);
    }
}

// A BIFF5 workbook stating the wide code page 1200, as gnumeric's BIFF5 export writes, loaded with every sheet
// name garbled and its text refused: its text is bytes, read as LibreOffice reads them.
TEST_F(LibreOfficeOtherWorkbooks, ABiff5WorkbookStatingTheWideCodePageIsReadAsItReadsIt)
{
    const QByteArray label = BiffCell(rtLabel, 0, 0, 15, LittleEndian(5, 2) + QByteArray("Gr\xFC\xDF" "e")) +
                             BiffCell(rtLabel, 0, 1, 15, LittleEndian(6, 2) + QByteArray("\x80 5,00"));
    Write("cp1200.xls", CompoundFile(BiffWorkbook({{"Texte", label}, {"Daten", label}},
                                                  BiffRecord(rtCodePage, LittleEndian(1200, 2)), true)));
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", {Path("cp1200.xls")});
    Convert("xlsx", {Path("cp1200.xls")});
    const QList<QStringList> theirs = Read([&](TVxStringGrid& g) {
        g.SetDelimiter(',');
        g.LoadFromCSV(Path("out/cp1200-Texte.csv"));
    });
    EXPECT_EQ(theirs, (QList<QStringList>{{"Gr\u00FC\u00DFe", "\u20AC 5,00"}}));
    EXPECT_EQ(Read([&](TVxStringGrid& g) { g.LoadFromXLS(Path("cp1200.xls")); }), theirs);
    TVxStringGrid names;
    EXPECT_EQ(names.GetXLSSheets(Path("cp1200.xls")), names.GetXLSSheets(Path("out/cp1200.xlsx")));
}

namespace {

// The code pages other writers state, each with a text in it.
const TStatedPage kStatedPages[] = {
    {1250, "windows-1250", QStringLiteral("\u0141\u00F3d\u017A P\u0159\u00EDli\u0161")},
    {1251, "windows-1251", QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430")},
    {1252, "windows-1252", QStringLiteral("\u00C4rger \u00BD \u20AC")},
    {1253, "windows-1253", QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1")},
    {1254, "windows-1254", QStringLiteral("\u0130stanbul \u011F\u015F")},
    {1255, "windows-1255", QStringLiteral("\u05E9\u05DC\u05D5\u05DD")},
    {1256, "windows-1256", QStringLiteral("\u0645\u0631\u062D\u0628\u0627")},
    {1257, "windows-1257", QStringLiteral("R\u012Bga \u0160iauliai")},
    {1258, "windows-1258", QStringLiteral("\u0110\u00F4ng H\u00E0")},
    {874, "windows-874", QStringLiteral("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22")},
    {932, "Shift_JIS", QStringLiteral("\u65E5\u672C\uFF76\uFF80\u8A9E")},
    {936, "GBK", QStringLiteral("\u4E2D\u6587 \u7B80\u4F53")},
    {949, "EUC-KR", QStringLiteral("\uD55C\uAD6D\uC5B4")},
    {950, "Big5", QStringLiteral("\u7E41\u9AD4\u4E2D\u6587")},
    {10000, "macintosh", QStringLiteral("\u00C4rger \u0192 \u2211")},
    {437, "IBM437", QStringLiteral("\u00C4rger \u00BD \u2591")},
    {850, "IBM850", QStringLiteral("\u00C4rger \u00BD \u00D8")},
    {866, "IBM866", QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430")},
    {10007, "x-mac-cyrillic", QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"), true},
    {10029, "x-mac-centraleurroman", QStringLiteral("P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD"), true},
    {10006, "x-mac-greek", QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1"), true},
    {10081, "x-mac-turkish", QStringLiteral("\u0130stanbul \u011F\u015F"), true},
    {65001, "UTF-8", QStringLiteral("\u00C4rger \u65E5\u672C"), true},
};

} // namespace

QList<QByteArray> LibreOfficeOtherWorkbooks::StatedPageBooks(
    const QString& Prefix, const std::function<QByteArray(const TStatedPage&, const QByteArray&)>& Book)
{
    QStringList files;
    QList<QByteArray> texts;
    for (const TStatedPage& p : kStatedPages) {
        QStringEncoder encode(p.Charset);
        texts << encode(p.Text);
        EXPECT_FALSE(encode.hasError()) << p.Page;
        files << Path(Prefix + QString::number(p.Page) + ".xls");
        Write(QFileInfo(files.back()).fileName(), Book(p, texts.back()));
    }
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false", files);
    Convert("xlsx", files);
    return texts;
}

// BIFF5 books under each code page other writers state, their texts and sheet name in its bytes: each loads, and
// names its sheet, as LibreOffice reads it, the Japanese one with half-width katakana of one byte between its
// characters of two. Apple's pages but Roman, and UTF-8, were refused as a character set that cannot be read;
// LibreOffice reads them as Windows-1252.
TEST_F(LibreOfficeOtherWorkbooks, Biff5BooksUnderEachCodePageAreReadAsItReadsThem)
{
    const QList<QByteArray> texts = StatedPageBooks("cp", [](const TStatedPage& p, const QByteArray& Text) {
        const QByteArray cells = BiffCell(rtLabel, 0, 0, 15, LittleEndian(Text.size(), 2) + Text) +
                                 BiffCell(rtLabel, 0, 1, 15, LittleEndian(4, 2) + "Name");
        return CompoundFile(BiffWorkbook({{QString::fromLatin1(Text), cells}},
                                         BiffRecord(rtCodePage, LittleEndian(p.Page, 2)), true));
    });
    for (qsizetype i = 0; i < std::ssize(kStatedPages); ++i) {
        const TStatedPage& p = kStatedPages[i];
        SCOPED_TRACE(p.Page);
        const QString base = QStringLiteral("cp%1").arg(p.Page);
        const QString latin = QStringDecoder("windows-1252")(texts[i]);
        EXPECT_EQ(Theirs(base), (QList<QStringList>{{p.TheirsIn1252 ? latin : p.Text, "Name"}}));
        EXPECT_EQ(Read([&](TVxStringGrid& g) { g.LoadFromXLS(Path(base + ".xls")); }),
                  (QList<QStringList>{{p.Text, "Name"}}));
        TVxStringGrid names;
        EXPECT_EQ(names.GetXLSSheets(Path(base + ".xls")), QStringList{p.Text});
        if (!p.TheirsIn1252) {
            EXPECT_EQ(names.GetXLSSheets(Path(base + ".xls")), names.GetXLSSheets(Path("out/" + base + ".xlsx")));
        }
    }
}

// The same pages stated by BIFF8 books: their texts are Unicode, one byte a character (Latin-1) or two, whatever
// page the book states; a book stating a page the BIFF5 reader once refused loads. The wide texts load as
// LibreOffice reads them; it is no peer for the texts of one byte a character beyond ASCII, which it shows empty
// here (with or without a page stated), so those and the sheet names are held to the format's Latin-1.
TEST_F(LibreOfficeOtherWorkbooks, Biff8BooksStatingEachCodePageAreReadAsItReadsThem)
{
    const QList<QByteArray> texts = StatedPageBooks("b8cp", [](const TStatedPage& p, const QByteArray& Text) {
        // Strings as BIFF8 writers keep them: in the shared table, compressed and wide.
        const QByteArray shared = BiffRecord(rtSst, LittleEndian(2, 4) + LittleEndian(2, 4) +
                                                        BiffString(QString::fromLatin1(Text)) + BiffString(p.Text, true));
        const QByteArray cells = BiffCell(rtLabelSst, 0, 0, 15, LittleEndian(0, 4)) +
                                 BiffCell(rtLabelSst, 0, 1, 15, LittleEndian(1, 4));
        return CompoundFile(BiffWorkbook({{QString::fromLatin1(Text.left(31)), cells}},
                                         BiffRecord(rtCodePage, LittleEndian(p.Page, 2)) + shared));
    });
    for (qsizetype i = 0; i < std::ssize(kStatedPages); ++i) {
        const TStatedPage& p = kStatedPages[i];
        SCOPED_TRACE(p.Page);
        const QString base = QStringLiteral("b8cp%1").arg(p.Page);
        const QList<QStringList> theirs = Theirs(base);
        const QList<QStringList> ours = Read([&](TVxStringGrid& g) { g.LoadFromXLS(Path(base + ".xls")); });
        EXPECT_EQ(ours, (QList<QStringList>{{QString::fromLatin1(texts[i]), p.Text}}));
        ASSERT_EQ(theirs.value(0).size(), 2);
        EXPECT_EQ(ours.value(0).value(1), theirs[0][1]);
        TVxStringGrid names;
        EXPECT_EQ(names.GetXLSSheets(Path(base + ".xls")), QStringList{QString::fromLatin1(texts[i].left(31))});
    }
}

// Workbooks LibreOffice writes in each format it writes, with a text longer than a record and empty cells; and
// the grid's own workbook with an empty first column and row: each loads as LibreOffice reads it, cell for cell.
// The text is 9,000 characters: BIFF8 puts it in CONTINUE records. (LibreOffice writes no BIFF5: the kept shapes
// of other writers' BIFF5 are in XlsRecordsTest.)
TEST_F(LibreOfficeWorkbookCells, ItsWorkbooksAndTheGridsOwnLoadAsItReadsThem)
{
    QString longText;
    for (int i = 0; longText.size() < 9000; ++i)
        longText += QStringLiteral("Wort%1 ").arg(i);
    longText.truncate(9000);
    Write("source.tsv", ("Name\t\t" + longText + "\n\t3.5\t\nx\t\tÄnde\n").toUtf8());
    const QStringList formats[] = {{"xlsx", "xlsx"}, {"xls:MS Excel 97", "xls"}};
    for (const QStringList& f : formats) {
        Convert(f[0], {Path("source.tsv")}, {"--infilter=CSV:9,34,76,1,1/2/2/1/3/2,1033"});
        QDir().rename(Path("out/source." + f[1]), Path(f[0].section(':', -1).remove(' ') + "." + f[1]));
    }
    TVxStringGrid own;
    FillWithoutFixedCells(own, 4, {{"", "", "", ""}, {"", "a", "", "b"}, {"", "", "z", ""}});
    own.SaveToXLS(Path("own.xlsx"), true);
    const QStringList books = {"xlsx.xlsx", "MSExcel97.xls", "own.xlsx"};
    QStringList paths;
    for (const QString& b : books)
        paths << Path(b);
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", paths);
    for (const QString& b : books) {
        SCOPED_TRACE(b.toStdString());
        const QString sheet = b == "own.xlsx" ? "Sheet1" : "source";
        const QList<QStringList> theirs = Read([&](TVxStringGrid& g) {
            g.SetDelimiter(',');
            g.LoadFromCSV(Path("out/" + b.section('.', 0, 0) + "-" + sheet + ".csv"));
        });
        EXPECT_EQ(Read([&](TVxStringGrid& g) { g.LoadFromXLS(Path(b)); }), theirs);
    }
}

struct LibreOfficeSheetAdded : LibreOffice {};

// openpyxl with lxml declares the relationships prefix on each <sheet>: a sheet added to its workbook named "r:"
// without it, and neither LibreOffice, openpyxl nor the grid could open the file again. A sheet added to the
// workbooks of LibreOffice, openpyxl (with and without lxml), xlsxwriter and the grid reads back with every old
// sheet, by the grid and by LibreOffice.
TEST_F(LibreOfficeSheetAdded, EveryWritersWorkbookReadsBackWhole)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    const char* script = R"(
import sys
path, writer = sys.argv[1], sys.argv[2]
if writer == "xlsxwriter":
    import xlsxwriter
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("Eins")
    sheet.write_row(0, 0, ["a", 1])
    sheet.write_row(1, 0, ["\u00c4rger", 2.5])
    book.add_worksheet("Zwei").write(0, 0, "z")
    book.close()
else:
    import openpyxl
    book = openpyxl.Workbook()
    book.active.title = "Eins"
    book.active.append(["a", 1])
    book.active.append(["\u00c4rger", 2.5])
    book.create_sheet("Zwei").append(["z"])
    book.save(path)
)";
    const QList<QStringList> eins = {{"a", "1"}, {"Ärger", "2.5"}}, zwei = {{"z"}}, neu = {{"x", "y"}};
    QMap<QString, QList<QPair<QString, QList<QStringList>>>> books;   // file -> its sheets as they should read
    for (const auto& [name, writer, lxml] : {std::tuple{"openpyxl-lxml", "openpyxl", "True"},
                                             std::tuple{"openpyxl", "openpyxl", "False"},
                                             std::tuple{"xlsxwriter", "xlsxwriter", "True"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OPENPYXL_LXML", lxml);
        p.setProcessEnvironment(env);
        p.start(python, {"-c", script, Path(QString(name) + ".xlsx"), writer});
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitCode() != 0)
            GTEST_SKIP() << name << " cannot write here: " << p.readAllStandardError().toStdString();
        books[QString(name) + ".xlsx"] = {{"Eins", eins}, {"Zwei", zwei}};
    }
    Write("Eins.tsv", "a\t1\n\xC3\x84rger\t2.5\n");
    Convert("xlsx", {Path("Eins.tsv")}, {"--infilter=CSV:9,34,76,1,,1033"});
    QDir().rename(Path("out/Eins.xlsx"), Path("libreoffice.xlsx"));
    books["libreoffice.xlsx"] = {{"Eins", eins}};
    TVxStringGrid own;
    FillWithoutFixedCells(own, 2, eins);
    own.SaveToXLSSheet(Path("grid.xlsx"), "Eins");
    FillWithoutFixedCells(own, 1, zwei);
    own.SaveToXLSSheet(Path("grid.xlsx"), "Zwei");
    books["grid.xlsx"] = {{"Eins", eins}, {"Zwei", zwei}};

    TVxStringGrid added;
    FillWithoutFixedCells(added, 2, neu);
    QStringList files;
    for (auto it = books.begin(); it != books.end(); ++it) {
        added.SaveToXLSSheet(Path(it.key()), "Neu");
        it.value() << qMakePair(QStringLiteral("Neu"), neu);
        files << Path(it.key());
    }
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", files);
    for (auto it = books.cbegin(); it != books.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QStringList names;
        for (const auto& [sheet, cells] : it.value())
            names << sheet;
        EXPECT_EQ(added.GetXLSSheets(Path(it.key())), names);
        for (const auto& [sheet, cells] : it.value()) {
            SCOPED_TRACE(sheet.toStdString());
            EXPECT_EQ(Read([&](TVxStringGrid& g) { g.LoadFromXLSSheet(Path(it.key()), sheet); }), cells);
            const QString theirs = Path("out/" + it.key().section('.', 0, 0) + "-" + sheet + ".csv");
            ASSERT_TRUE(QFileInfo::exists(theirs)) << "LibreOffice cannot read the workbook";
            EXPECT_EQ(Read([&](TVxStringGrid& g) {
                          g.SetDelimiter(',');
                          g.LoadFromCSV(theirs);
                      }),
                      cells);
        }
    }
}
