#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/NumberText.h"
#include "grid/io/XlsxDependants.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/ZipArchive.h"
#include "GridFileBytes.h"
#include "support/QStringPrinter.h"
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

QByteArray Xml(const char* Body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + Body;
}

// The package's content types and its relationship to the workbook, which every workbook here has.
TZipEntries PackageStart()
{
    return TZipEntries{
        {"[Content_Types].xml",
         Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>")},
        {"_rels/.rels", Xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")},
    };
}

// A workbook as another program writes it: shared strings with rich text and phonetic runs, a chart sheet
// between two worksheets, the second one active, a target given as an absolute part name.
QByteArray HandMadeWorkbook()
{
    const TZipEntries entries = PackageStart() + TZipEntries{
        {"xl/workbook.xml",
         Xml("<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<x:bookViews><x:workbookView activeTab=\"2\"/></x:bookViews><x:sheets>"
             "<x:sheet name=\"Data\" sheetId=\"1\" rel:id=\"rId1\"/><x:sheet name=\"Chart\" sheetId=\"5\" rel:id=\"rId3\"/>"
             "<x:sheet name=\"Second\" sheetId=\"2\" rel:id=\"rId2\"/></x:sheets></x:workbook>")},
        {"xl/_rels/workbook.xml.rels",
         Xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")},
        {"xl/sharedStrings.xml",
         Xml("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>plain</t></si>"
             "<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">ch </t></r><rPh><t>PHON</t></rPh></si>"
             "<si><t>tab_x0009_x_x005F_x0041_</t></si></sst>")},
        {"xl/worksheets/sheet1.xml",
         Xml("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
             "<row r=\"2\"><c r=\"A2\" s=\"3\"/></row>"   // formatting alone is no value
             "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>inline</t></is></c>"
             "<c r=\"D3\"><v>3.5</v></c></row>"
             "<row r=\"4\"><c r=\"B4\" t=\"b\"><v>1</v></c><c r=\"C4\" t=\"e\"><v>#DIV/0!</v></c>"
             "<c r=\"D4\" t=\"str\"><f>A1</f><v>calc</v></c></row>"
             "<row r=\"10\"><c r=\"d10\"><v>-2E-3</v></c><c r=\"C10\" t=\"b\"><v>0</v></c></row>"
             "</sheetData></worksheet>")},
        {"xl/worksheets/sheet2.xml",
         Xml("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row><row><c t=\"s\"><v>2</v></c></row>"
             "</sheetData></worksheet>")},
    };
    return NewZipArchive(entries).value();
}

QStringList Texts(const TSheetCells& Sheet)
{
    QStringList texts;
    for (const TSheetCell& c : Sheet.Cells)
        texts << QStringLiteral("%1%2=%3").arg(ColumnLetters(c.Col)).arg(c.Row).arg(c.Text.value_or("<error>"));
    return texts;
}

// The refusal's text, which begins with what the file is not and goes on with why.
std::string Refusal(const QByteArray& Bytes)
{
    try {
        TXlsxWorkbook book(Bytes);
        book.ReadSheet(book.ActiveSheet(), English);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read as a workbook";
}

} // namespace

TEST(XlsxWorkbook, ColumnLettersBothWays)
{
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},   {27, "AA"},   {28, "AB"},   {52, "AZ"},
                                                 {53, "BA"},  {702, "ZZ"}, {703, "AAA"}, {728, "AAZ"}, {16384, "XFD"}};
    for (const auto& [n, letters] : cases) {
        SCOPED_TRACE(letters);
        EXPECT_EQ(ColumnLetters(n), letters);
        EXPECT_EQ(ColumnNumber(QString::fromLatin1(letters)), n);
        EXPECT_EQ(ColumnNumber(QString::fromLatin1(letters).toLower()), n);
    }
    EXPECT_EQ(ColumnLetters(0), "");
    for (const char* bad : {"", "XFE", "AAAA", "A1", "Ä"})
        EXPECT_EQ(ColumnNumber(QString::fromUtf8(bad)), 0) << bad;
}

TEST(XlsxWorkbook, ATextIsANumberOnlyWhenItReadsBackUnchanged)
{
    struct Case {
        const char* text;
        const QLocale* locale;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"3.5", &English, 3.5},       {"-2", &English, -2.0},      {"0.1", &English, 0.1},
        {"1E+20", &English, 1e20},    {"123456789012", &English, 123456789012.0},
        {"3,5", &German, 3.5},        {"3.5", &German, {}},        {"3,5", &English, {}},
        {"007", &English, {}},        {"1.50", &English, {}},      {" 1", &English, {}},
        {"1e5", &English, {}},        {"1,000", &English, {}},     {"12345678901234567890", &English, {}},
        {"-0", &English, {}},         {"abc", &English, {}},       {"", &English, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CanonicalNumber(QString::fromLatin1(c.text), *c.locale), c.number);
    }
    EXPECT_EQ(NumberText(-0.0, English), "0");
    EXPECT_EQ(NumberText(2.5e-7, German), "2,5E-07");
}

TEST(XlsxWorkbook, ReadsAnotherProgramsWorkbook)
{
    TXlsxWorkbook book(HandMadeWorkbook());
    EXPECT_EQ(book.SheetNames(), (QStringList{"Data", "Second"}));
    EXPECT_EQ(book.ActiveSheet(), 1);

    const TSheetCells data = book.ReadSheet(0, German);
    EXPECT_EQ(std::tuple(data.Left, data.Top, data.Right, data.Bottom), std::tuple(2, 3, 4, 10));
    EXPECT_EQ(Texts(data), (QStringList{"B3=plain", "C3=inline", "D3=3,5", "B4=True", "C4=<error>", "D4=calc",
                                        "C10=False", "D10=-0,002"}));

    const TSheetCells second = book.ReadSheet(1, English);
    EXPECT_EQ(Texts(second), (QStringList{"A1=rich ", "A2=tab\tx_x0041_"}));
    EXPECT_FALSE(second.Over);

    // Reading stops at the bytes the cells may take (64 each and their characters), and says so.
    const TSheetCells cut = book.ReadSheet(0, German, TSheetRoom{16384, 1048576, 250});
    EXPECT_EQ(Texts(cut), (QStringList{"B3=plain", "C3=inline", "D3=3,5"}));
    EXPECT_EQ(cut.Over, TGridLimit::glBudget);
}

TEST(XlsxWorkbook, WriterAndReaderAgree)
{
    const TTextTable table{{"name", "", "3.5", "007"},
                           {" lead", "two\nlines", "_x0041_", QString("ctl") + QChar(1)},
                           {"Ünïcödé 😀", "-2", "CR LF\r\nkept"}};   // the CR read back as a bare LF
    TXlsxWorkbook book(NewXlsxWorkbook("Sheet & <1>", table, English));
    EXPECT_EQ(book.SheetNames(), QStringList{"Sheet & <1>"});
    EXPECT_EQ(Texts(book.ReadSheet(book.ActiveSheet(), English)),
              (QStringList{"A1=name", "C1=3.5", "D1=007", "A2= lead", "B2=two\nlines", "C2=_x0041_",
                           QString("D2=ctl") + QChar(1), "A3=Ünïcödé 😀", "B3=-2", "C3=CR LF\r\nkept"}));
}

TEST(XlsxWorkbook, RefusesWhatIsNoWorkbook)
{
    const QByteArray good = NewXlsxWorkbook("S", {{"a", "1"}}, English);
    QByteArray legacy("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    legacy.append(4096, '\0');
    QByteArray damaged = good;
    damaged[damaged.indexOf("xl/worksheets/sheet1.xml") + 40] ^= 0x55;   // inside the entry's compressed data
    QByteArray manyAttributes = "<worksheet><sheetData><row r=\"1\"";
    for (int i = 0; i < 300; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"1\"";
    manyAttributes += "/></sheetData></worksheet>";
    const std::string noArchive = "Incorrect XLS file: it is no ZIP archive, or a damaged one";
    const std::pair<QByteArray, std::string> cases[] = {
        {legacy, "Incorrect XLS file: it is in the binary format of Office 97-2003, which is not supported"},
        {good.left(good.size() / 2), noArchive},
        {damaged, "Incorrect XLS file: the part xl/worksheets/sheet1.xml is damaged"},
        {QByteArray("PK\x03\x04"), noArchive},
        {QByteArray(), noArchive},
        // Every part goes through the guard of every XML reader: the parser is quadratic in a tag's attributes.
        {ReplaceZipEntries(good, {{"xl/worksheets/sheet1.xml", manyAttributes}}).value(),
         "Incorrect XLS file: the part xl/worksheets/sheet1.xml holds a start tag with more than 256 attributes or "
         "longer than 16777216 characters (line 1, column 23)"},
        {ReplaceZipEntries(good, {{"xl/worksheets/sheet1.xml",
                                   "<!DOCTYPE worksheet [<!ENTITY e \"1\">]><worksheet><sheetData/></worksheet>"}})
             .value(),
         "Incorrect XLS file: the part xl/worksheets/sheet1.xml holds a document type with declarations of its own "
         "(line 1, column 1)"},
    };
    for (const auto& [bytes, refusal] : cases)
        EXPECT_EQ(Refusal(bytes), refusal);
}

TEST(ZipArchive, ZipBombsAreRefused)
{
    // One entry that unpacks past the limit; the header's size is not what stops it.
    const QByteArray big(Max_Zip_Entry_Size + 1, ' ');
    const QByteArray bomb = NewZipArchive({{"xl/workbook.xml", big}, {"small", "ok"}}).value();
    EXPECT_LT(bomb.size(), Max_Zip_Entry_Size / 100);
    TZipReader reader(bomb);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_FALSE(reader.Read("xl/workbook.xml"));
    EXPECT_EQ(reader.Why(), "the part xl/workbook.xml unpacks to more than 256 MB");
    EXPECT_EQ(reader.Read("small"), QByteArray("ok"));
    EXPECT_EQ(Refusal(bomb), "Incorrect XLS file: the part xl/workbook.xml unpacks to more than 256 MB");
}

TEST(ZipArchive, ArchivesOfTooManyEntriesAreRefused)
{
    TZipEntries many;
    for (int i = 0; i <= Max_Zip_Entries; ++i)
        many << qMakePair(QStringLiteral("e%1").arg(i), QByteArray());
    EXPECT_FALSE(TZipReader(NewZipArchive(many).value()).IsOpen());
}

TEST(XlsxWorkbook, PuttingASheetKeepsEveryOtherPart)
{
    const QByteArray original = HandMadeWorkbook();
    const QByteArray added = PutXlsxSheet(original, "New", {{"x"}}, English);
    TXlsxWorkbook withNew(added);
    EXPECT_EQ(withNew.SheetNames(), (QStringList{"Data", "Second", "New"}));
    EXPECT_EQ(Texts(withNew.ReadSheet(2, English)), QStringList{"A1=x"});
    EXPECT_EQ(Texts(withNew.ReadSheet(1, English)), (QStringList{"A1=rich ", "A2=tab\tx_x0041_"}));

    const QByteArray replaced = PutXlsxSheet(added, "data", {{"1", "y"}}, English);
    TXlsxWorkbook book(replaced);
    EXPECT_EQ(book.SheetNames(), (QStringList{"Data", "Second", "New"}));
    // The range A1:B1 takes the cells; the sheet's other cells stay.
    EXPECT_EQ(Texts(book.ReadSheet(0, English)), (QStringList{"A1=1", "B1=y", "B3=plain", "C3=inline", "D3=3.5",
                                                              "B4=True", "C4=<error>", "C10=False",
                                                              "D10=-0.002"}));
    TZipReader before(added), after(replaced);
    // The workbook asks to be calculated again: D4's formula kept the result of old values, and no more.
    EXPECT_TRUE(after.Read("xl/workbook.xml")->contains("fullCalcOnLoad=\"1\""));
    for (const char* part : {"xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                             "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml", "_rels/.rels"})
        EXPECT_EQ(before.Read(part), after.Read(part)) << part;

    EXPECT_THROW(PutXlsxSheet(original, "chart", {{"x"}}, English), std::runtime_error);
}

namespace {

// The sheet's cells, then AfterData in its part; Parts beside.
QByteArray WorkbookOfOneSheet(const QString& SheetData, const QString& AfterData = {}, const TZipEntries& Parts = {})
{
    return NewZipArchive(Parts + TZipEntries{
        {"[Content_Types].xml", Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>")},
        PackageStart()[1],
        {"xl/workbook.xml",
         Xml("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://"
             "schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"Data\" "
             "sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr calcId=\"1\" fullCalcOnLoad=\"0\"/></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         Xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>")},
        {"xl/worksheets/sheet1.xml",
         Xml(("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://"
              "schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>" +
              SheetData + "</sheetData>" + AfterData + "</worksheet>").toUtf8().constData())},
    }).value();
}

} // namespace

// A shared formula begun in the range, A1 taking the grid's cell: each cell outside the range that shared it holds
// the formula written out for its place, as a spreadsheet fills it down and across. Its dependants were left with
// their old values and no formula.
TEST(XlsxWorkbook, AFormulaSharedFromACellWrittenOverIsWrittenOutForEachCellThatSharedIt)
{
    struct TCase {
        const char* Shared;   // B1's formula, shared with B3 (two rows down) and D1 (two columns right)
        const char* AtB3;
        const char* AtD1;
    };
    const TCase cases[] = {
        {"A1*2", "A3*2", "C1*2"},
        {"$A1+A$1+$A$1", "$A3+A$1+$A$1", "$A1+C$1+$A$1"},
        {"SUM(A1:A2)", "SUM(A3:A4)", "SUM(C1:C2)"},
        {"Other!A1&\"A1\"", "Other!A3&\"A1\"", "Other!C1&\"A1\""},
        {"'My A1'!B2", "'My A1'!B4", "'My A1'!D2"},
        {"LOG10(A1)", "LOG10(A3)", "LOG10(C1)"},
        {"XFD1+A1048576", "XFD3+#REF!", "#REF!+C1048576"},
        {"a1*2", "A3*2", "C1*2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shared);
        const QString shared = QString::fromUtf8(c.Shared).toHtmlEscaped();
        const QByteArray original = WorkbookOfOneSheet(
            "<row r=\"1\"><c r=\"B1\"><f t=\"shared\" ref=\"B1:D3\" si=\"0\">" + shared +
            "</f><v>1</v></c><c r=\"D1\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>"
            "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>");
        const QByteArray written = PutXlsxSheet(original, "Data", {{"x", "y"}}, English);
        const QString sheet = QString::fromUtf8(*TZipReader(written).Read("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(sheet.contains("<c r=\"B3\"><f>" + QString::fromUtf8(c.AtB3).toHtmlEscaped() + "</f></c>"))
            << sheet.toStdString();
        EXPECT_TRUE(sheet.contains("<c r=\"D1\"><f>" + QString::fromUtf8(c.AtD1).toHtmlEscaped() + "</f></c>"))
            << sheet.toStdString();
        EXPECT_TRUE(TZipReader(written).Read("xl/workbook.xml")->contains("<calcPr fullCalcOnLoad=\"1\" calcId=\"1\"/>"));
    }
}

// An array formula fills its cells together and merged cells show one value: a range that would take a part of
// them is refused, and says which (a merged range across the range's edge took the grid's text into a cell no
// spreadsheet shows, and openpyxl dropped it). An area the range takes whole, or leaves, is written.
TEST(XlsxWorkbook, ARangeThatWouldCutAnArrayFormulaOrMergedCellsIsRefused)
{
    const QByteArray array = WorkbookOfOneSheet("<row r=\"1\"><c r=\"A1\"><f t=\"array\" ref=\"A1:A3\">B1:B3*2</f>"
                                                "<v>2</v></c></row>");
    const auto merged = [](const char* Ref) {
        return WorkbookOfOneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
                                  QStringLiteral("<mergeCells count=\"1\"><mergeCell ref=\"%1\"/></mergeCells>").arg(Ref));
    };
    const struct {
        QByteArray book;
        TTextTable cells;
        const char* refusal;   // or none
    } cases[] = {
        {array, {{"x"}, {"y"}}, "array formula of A1:A3"},
        {array, {{"x"}, {"y"}, {"z"}}, nullptr},
        {merged("B2:C3"), {{"x", "y"}, {"x", "y"}}, "merged cells of B2:C3"},
        {merged("$B$2:$C$3"), {{"x", "y"}, {"x", "y"}, {"x", "y"}}, "merged cells of $B$2:$C$3"},
        {merged("A2:B2"), {{"x", "y"}, {"x", "y"}}, nullptr},
        {merged("C1:D2"), {{"x", "y"}, {"x", "y"}}, nullptr},
        {merged("A3:B4"), {{"x", "y"}, {"x", "y"}}, nullptr},
        // Beside them: an area the range covers exactly, one starting inside it and ending below, one whose corners
        // stand the other way round (it was written into).
        {merged("A1:B2"), {{"x", "y"}, {"x", "y"}}, nullptr},
        {merged("B2:B5"), {{"x", "y"}, {"x", "y"}, {"x", "y"}}, "merged cells of B2:B5"},
        {merged("C3:B2"), {{"x", "y"}, {"x", "y"}}, "merged cells of C3:B2"},
        {merged("B1:A2"), {{"x"}, {"x"}}, "merged cells of B1:A2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "written");
        std::string refusal = "written";
        try {
            PutXlsxSheet(c.book, "Data", c.cells, English);
        } catch (const std::runtime_error& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal ? "Incorrect XLS file: the part xl/worksheets/sheet1.xml cannot take the cells: "
                                       "the range would cut the " + std::string(c.refusal)
                                     : "written");
    }
}

// Every merged area and array formula on a 3 x 3 board, its corners named in each of the four orders, against a
// range of A1:B2: one the range overlaps and does not hold whole is refused, every other is written.
TEST(XlsxWorkbook, AreasAtEachEdgeAndCornerOfTheRangeAreRefusedExactlyWhenCut)
{
    const TTextTable cells(2, QStringList(2, QStringLiteral("x")));
    const auto ref = [](int Col, int Row) { return ColumnLetters(Col) + QString::number(Row); };
    int written = 0, refused = 0;
    for (int r1 = 1; r1 <= 3; ++r1)
        for (int r2 = r1; r2 <= 3; ++r2)
            for (int c1 = 1; c1 <= 3; ++c1)
                for (int c2 = c1; c2 <= 3; ++c2) {
                    const bool overlaps = r1 <= 2 && c1 <= 2, inside = r2 <= 2 && c2 <= 2;
                    const QString orders[] = {ref(c1, r1) + ':' + ref(c2, r2), ref(c2, r2) + ':' + ref(c1, r1),
                                              ref(c2, r1) + ':' + ref(c1, r2), ref(c1, r2) + ':' + ref(c2, r1)};
                    for (const QString& area : orders) {
                        const QByteArray merged = WorkbookOfOneSheet(
                            {}, QStringLiteral("<mergeCells count=\"1\"><mergeCell ref=\"%1\"/></mergeCells>").arg(area));
                        const QByteArray array = WorkbookOfOneSheet(
                            QStringLiteral("<row r=\"%1\"><c r=\"%2\"><f t=\"array\" ref=\"%3\">1</f><v>1</v></c></row>")
                                .arg(r1).arg(ref(c1, r1), area));
                        for (const QByteArray& book : {merged, array}) {
                            SCOPED_TRACE(area.toStdString());
                            bool cut = false;
                            try {
                                PutXlsxSheet(book, "Data", cells, English);
                            } catch (const std::runtime_error& e) {
                                cut = std::string(e.what()).find("the range would cut") != std::string::npos;
                                EXPECT_TRUE(cut) << e.what();
                            }
                            EXPECT_EQ(cut, overlaps && !inside);
                            (cut ? refused : written) += 1;
                        }
                    }
                }
    EXPECT_EQ(written + refused, 36 * 4 * 2);
    RecordProperty("refused", refused);
    RecordProperty("written", written);
}

// A table names each column by the text of its header cell: the grid's texts written over the header row left the
// old names, and a number there, which a spreadsheet takes for a damaged table. Each column the range writes is
// named by the grid's text, and its header cell holds that text as a text, as a spreadsheet renames a column whose
// header is typed over.
TEST(XlsxWorkbook, TableColumnsWhoseHeaderTheRangeWritesTakeItsTexts)
{
    const auto book = [](const char* Ref, const char* Names, const char* Header = "") {
        const TZipEntries parts{
            {"xl/worksheets/_rels/sheet1.xml.rels",
             Xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/table\" Target=\"../tables/table1.xml\"/></Relationships>")},
            {"xl/tables/table1.xml",
             Xml(QStringLiteral("<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"1\" "
                                "name=\"T\" displayName=\"T\" ref=\"%1\"%2><tableColumns count=\"2\">%3</tableColumns>"
                                "</table>").arg(Ref, Header, Names).toUtf8().constData())},
        };
        return WorkbookOfOneSheet({}, "<tableParts count=\"1\"><tablePart r:id=\"rId1\"/></tableParts>", parts);
    };
    const char* const nameAndValue = "<tableColumn id=\"1\" name=\"Name\"/><tableColumn id=\"2\" name='Wert'/>";
    const struct {
        const char* what;
        QByteArray book;
        TTextTable cells;
        QStringList names;      // the table's names after
        QStringList header;     // the header cells written as texts
    } cases[] = {
        {"texts and a number", book("A1:B3", nameAndValue), {{"neu", "7"}, {"a", "1"}}, {"neu", "7"}, {"A1=neu", "B1=7"}},
        {"unchanged", book("A1:B3", nameAndValue), {{"Name", "Wert"}}, {"Name", "Wert"}, {"A1=Name", "B1=Wert"}},
        {"empty", book("A1:B3", nameAndValue), {{"", "x"}}, {"Column1", "x"}, {"A1=Column1", "B1=x"}},
        {"alike but for case", book("A1:B3", nameAndValue), {{"x", "X"}}, {"x", "X2"}, {"A1=x", "B1=X2"}},
        {"a line break and a quote", book("A1:B3", nameAndValue), {{"a\nb", "\"&<"}}, {"a\nb", "\"&<"}, {"A1=a\nb", "B1=\"&<"}},
        {"a CR LF and a tab", book("A1:B3", nameAndValue), {{"a\r\nb", "c\td"}}, {"a_x000D_\nb", "c\td"},
         {"A1=a_x000D_\nb", "B1=c\td"}},
        {"a control character and an escape's look", book("A1:B3", nameAndValue), {{"a\x01" "b", "_x0041_"}},
         {"a_x0001_b", "_x005F_x0041_"}, {"A1=a_x0001_b", "B1=_x005F_x0041_"}},   // both as stored
        {"one column in the range", book("B1:C3", nameAndValue), {{"", "wert"}}, {"wert2", "Wert"}, {"B1=wert2"}},
        {"no header row", book("A1:B3", nameAndValue, " headerRowCount=\"0\""), {{"7"}}, {"Name", "Wert"}, {}},
        {"a header below the range", book("A2:B3", nameAndValue), {{"7"}}, {"Name", "Wert"}, {}},
        // Beside them: a name twice, an empty one beside a column named as it would be, one beside a column whose
        // stored name reads as it (two columns of one name, a damaged table).
        {"twice", book("A1:B3", nameAndValue), {{"x", "x"}}, {"x", "x2"}, {"A1=x", "B1=x2"}},
        {"empty beside its default", book("A1:B3", "<tableColumn id=\"1\" name=\"a\"/><tableColumn id=\"2\" name=\"Column1\"/>"),
         {{""}}, {"Column12", "Column1"}, {"A1=Column12"}},
        {"beside an escaped name", book("A1:B3", "<tableColumn id=\"1\" name=\"a\"/><tableColumn id=\"2\" name=\"a_x000D_b\"/>"),
         {{"a\rb"}}, {"a_x000D_b2", "a_x000D_b"}, {"A1=a_x000D_b2"}},
        // Beside those: an escaped name alike but for case, a name the numbering gave another column already.
        {"beside an escaped name alike but for case",
         book("A1:B3", "<tableColumn id=\"1\" name=\"a\"/><tableColumn id=\"2\" name=\"A_x000D_B\"/>"), {{"a\rb"}},
         {"a_x000D_b2", "A_x000D_B"}, {"A1=a_x000D_b2"}},
        {"a numbered name taken",
         book("A1:C3", "<tableColumn id=\"1\" name=\"a\"/><tableColumn id=\"2\" name=\"b\"/><tableColumn id=\"3\" name=\"c\"/>"),
         {{"x", "X", "x2"}}, {"x", "X2", "x22"}, {"A1=x", "B1=X2", "C1=x22"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray written = PutXlsxSheet(c.book, "Data", c.cells, English);
        TZipReader zip(written);
        QXmlStreamReader table(*zip.Read("xl/tables/table1.xml"));
        QStringList names;
        while (!table.atEnd())
            if (table.readNext() == QXmlStreamReader::StartElement && table.name() == QLatin1String("tableColumn"))
                names << table.attributes().value("name").toString();
        EXPECT_EQ(names, c.names);
        // The cells written as texts, each as "A1=text".
        const QString sheet = QString::fromUtf8(*zip.Read("xl/worksheets/sheet1.xml"));
        QXmlStreamReader cells(sheet);
        QStringList texts;
        QString ref;
        while (!cells.atEnd()) {
            if (cells.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (cells.name() == QLatin1String("c"))
                ref = cells.attributes().value("t") == QLatin1String("inlineStr") ? cells.attributes().value("r").toString()
                                                                                  : QString();
            else if (cells.name() == QLatin1String("t") && !ref.isEmpty())
                texts << ref + "=" + cells.readElementText();
        }
        for (const QString& cell : c.header)
            EXPECT_TRUE(texts.contains(cell)) << cell.toStdString() << " in " << texts.join(", ").toStdString();
        EXPECT_TRUE(sheet.contains("<tablePart r:id=\"rId1\"/>"));
    }
}

// A package whose relationships and content types name their namespace by a prefix got a new sheet's entries in
// no namespace: the grid read them by their names, but LibreOffice found no cells on the new sheet.
TEST(XlsxWorkbook, ASheetsEntriesStandInTheNamespaceOfTheirPart)
{
    const char* types = "http://schemas.openxmlformats.org/package/2006/content-types";
    const char* rels = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray original = NewZipArchive(TZipEntries{
        {"[Content_Types].xml",
         Xml("<ct:Types xmlns:ct=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<ct:Default Extension=\"xml\" ContentType=\"application/xml\"/></ct:Types>")},
        {"_rels/.rels", Xml("<pr:Relationships xmlns:pr=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<pr:Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></pr:Relationships>")},
        {"xl/workbook.xml",
         Xml("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
             "<sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         Xml("<pr:Relationships xmlns:pr=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<pr:Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></pr:Relationships>")},
        {"xl/worksheets/sheet1.xml",
         Xml("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>")},
    }).value();
    TZipReader added(PutXlsxSheet(original, "New", {{"x"}}, English));
    for (const auto& [part, uri] : {std::pair{"[Content_Types].xml", types}, std::pair{"xl/_rels/workbook.xml.rels", rels}}) {
        SCOPED_TRACE(part);
        QXmlStreamReader xml(*added.Read(part));
        int elements = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                ++elements;
                EXPECT_EQ(xml.namespaceUri().toString(), QString::fromLatin1(uri)) << xml.name().toString().toStdString();
            }
        EXPECT_FALSE(xml.hasError());
        EXPECT_EQ(elements, 3);   // the root, the entry it had and the new sheet's
    }
}

// The used range is what the cells reach, whatever range the sheet states, as in a binary workbook: the two
// readers gave different grids for one workbook.
TEST(XlsxWorkbook, TheRangeIsWhatTheCellsReachWhateverTheSheetStates)
{
    const QByteArray good = NewXlsxWorkbook("S", {{"a"}}, English);
    const auto range = [&](const QByteArray& Dimension, const QByteArray& Cells) {
        TXlsxWorkbook book(ReplaceZipEntries(
            good, {{"xl/worksheets/sheet1.xml", "<worksheet>" + Dimension + "<sheetData>" + Cells +
                                                    "</sheetData></worksheet>"}}).value());
        const TSheetCells s = book.ReadSheet(0, English);
        return std::tuple(s.Left, s.Top, s.Right, s.Bottom);
    };
    const QByteArray c3 = "<row r=\"3\"><c r=\"C3\"><v>1</v></c></row>";
    EXPECT_EQ(range("<dimension ref=\"B2:E9\"/>", c3), std::tuple(3, 3, 3, 3));
    EXPECT_EQ(range("<dimension ref=\"D4:E9\"/>", c3), std::tuple(3, 3, 3, 3));
    EXPECT_EQ(range("<dimension ref=\"B2\"/>", ""), std::tuple(1, 1, 1, 1));
    EXPECT_EQ(range("<dimension ref=\"E9:B2\"/>", c3), std::tuple(3, 3, 3, 3));
    EXPECT_EQ(range("", c3), std::tuple(3, 3, 3, 3));
}

namespace {

// A workbook of one sheet with the given styles part and sheet data, counting from 1904 when asked.
QByteArray StyledWorkbook(const char* Styles, const QByteArray& SheetData, bool Date1904 = false,
                          const char* Dimension = "")
{
    const char* rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const TZipEntries entries = PackageStart() + TZipEntries{
        {"xl/workbook.xml",
         Xml(QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">") +
             (Date1904 ? "<workbookPr date1904=\"1\"/>" : "") +
             "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         Xml(QByteArray("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"") + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/></Relationships>")},
        {"xl/styles.xml", Xml(QByteArray("<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                         "main\">") + Styles + "</styleSheet>")},
        {"xl/worksheets/sheet1.xml",
         Xml(QByteArray("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">") +
             Dimension + "<sheetData>" + SheetData + "</sheetData></worksheet>")},
    };
    return NewZipArchive(entries).value();
}

const char* const kDateStyles =
    "<numFmts count=\"5\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"&quot;day&quot; 0.00\"/><numFmt numFmtId=\"166\" formatCode=\"[Red]0.0\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"[$-409]h:mm\\ AM/PM;@\"/><numFmt numFmtId=\"168\" formatCode=\"[hh]:mm\"/>"
    "</numFmts><cellXfs count=\"9\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/>"
    "<xf numFmtId=\"20\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/>"
    "<xf numFmtId=\"47\"/></cellXfs>";

} // namespace

// A date LibreOffice or any spreadsheet wrote came back as "45366": a number in a date or time format loads as
// the date or time text in the program's short formats; other numbers stay numbers.
TEST(XlsxWorkbook, NumbersInDateFormatsLoadAsDates)
{
    const QLocale saved;
    QLocale::setDefault(German);
    QByteArray row = "<row r=\"1\">";
    for (int s = 0; s <= 8; ++s)
        row += QStringLiteral("<c r=\"%1\" s=\"%2\"><v>45366.75</v></c>").arg(ColumnLetters(s + 1) + "1").arg(s).toLatin1();
    row += "<c r=\"J1\" s=\"1\"><v>45366</v></c><c r=\"K1\" s=\"1\" t=\"str\"><v>note</v></c></row>";
    TXlsxWorkbook book(StyledWorkbook(kDateStyles, row));
    const QStringList texts = Texts(book.ReadSheet(0, German));
    TXlsxWorkbook book1904(StyledWorkbook(kDateStyles, "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>", true));
    const QStringList texts1904 = Texts(book1904.ReadSheet(0, German));
    QLocale::setDefault(saved);
    EXPECT_EQ(texts, (QStringList{"A1=45366,75", "B1=15.03.2024 18:00", "C1=15.03.2024 18:00", "D1=18:00",
                                  "E1=15.03.2024 18:00", "F1=45366,75", "G1=45366,75", "H1=18:00", "I1=18:00:00",
                                  "J1=15.03.2024", "K1=note"}));
    EXPECT_EQ(texts1904, QStringList{"A1=02.01.1904"});
}

// openpyxl's ISO dates (t="d") loaded as their raw text: they load as the other dates, with the time they have.
TEST(XlsxWorkbook, IsoDateCellsLoadAsDates)
{
    const QLocale saved;
    QLocale::setDefault(German);
    // Fractions of a second round, as a serial number's do; they were cut. The last second of 9999 rounds to no day
    // past it (it read 01.01.10000) and stays as typed.
    const char* values[] = {"2024-02-29T18:30:00", "2024-02-29", "2024-02-29T00:00:00Z", "18:30:05",
                            "2024-02-29T18:30:05.250+01:00", "2024-02-30", "yesterday", "2024-02-29T18:30:05.5",
                            "2024-02-29T23:59:59.999", "18:30:59.75", "18:30:05.4996", "18:30:05.9999",
                            "2024-12-31T23:59:59.99999", "18:30.5", "9999-12-31T23:59:59.5", "23:59:59.9999", "18:30:05.", "-18:30:05"};
    QByteArray row = "<row r=\"1\">";
    for (int i = 0; i < int(std::size(values)); ++i)
        row += QStringLiteral("<c r=\"%1\" t=\"d\"><v>%2</v></c>").arg(ColumnLetters(i + 1) + "1", values[i]).toLatin1();
    TXlsxWorkbook book(StyledWorkbook("", row + "</row>"));
    const QStringList texts = Texts(book.ReadSheet(0, German));
    QLocale::setDefault(saved);
    EXPECT_EQ(texts, (QStringList{"A1=29.02.2024 18:30", "B1=29.02.2024", "C1=29.02.2024", "D1=18:30:05",
                                  "E1=29.02.2024 18:30:05", "F1=2024-02-30", "G1=yesterday", "H1=29.02.2024 18:30:06",
                                  "I1=01.03.2024", "J1=18:31", "K1=18:30:05", "L1=18:30:06", "M1=01.01.2025",
                                  "N1=18:30.5", "O1=9999-12-31T23:59:59.5", "P1=00:00", "Q1=18:30:05.",
                                  "R1=-18:30:05"}));
}

// A 487 KB workbook of 16.7 M cells took 26 s and 2.27 GB before its refusal: a cell past the rows, columns or
// budget met so far stops the read before it is kept; a stated range, however large, sets nothing aside.
TEST(XlsxWorkbook, ASheetPastItsRoomStopsBeforeItsCells)
{
    const QByteArray cells = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"5\"><c r=\"B5\"><v>2</v></c></row>";
    struct Case {
        const char* dimension;
        TSheetRoom room;
        std::optional<TGridLimit> over;
        int cellsRead;
    };
    const Case cases[] = {
        {"<dimension ref=\"A1:B5\"/>", {2, 5, 1000}, std::nullopt, 2},
        {"<dimension ref=\"A1:B5\"/>", {2, 4, 1000}, TGridLimit::glRows, 1},
        {"<dimension ref=\"A1:B5\"/>", {1, 5, 1000}, TGridLimit::glCols, 1},
        {"<dimension ref=\"A1:XFD1024\"/>", {16384, 1048576, 1000 * 64}, std::nullopt, 2},
        {"", {2, 4, 1000}, TGridLimit::glRows, 1},
        {"", {2, 5, 100}, TGridLimit::glBudget, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dimension);
        TXlsxWorkbook book(StyledWorkbook("", cells, false, c.dimension));
        const TSheetCells sheet = book.ReadSheet(0, English, c.room);
        EXPECT_EQ(sheet.Over, c.over);
        EXPECT_EQ(sheet.Cells.size(), c.cellsRead);
    }
}

// A one-cell workbook stating a huge range was refused as needing more than the budget: a readable file is
// loaded, its one cell.
TEST(XlsxWorkbook, AHugeStatedRangeRefusesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("stated.xlsx");
    const QByteArray one = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    WriteBytes(file, StyledWorkbook("", one, false, "<dimension ref=\"A1:Z900000\"/>"));
    TVxStringGrid g;
    g.LoadFromXLS(file);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Cells(0, 0), "1");
}

// The two readers gave different grids for one workbook: a formula's number is shown to 15 digits from either
// (0.1 + 0.2 stays 0.3), a NaN or an infinity is an error value, and a 1904 workbook's dates reach back to 1900.
TEST(XlsxWorkbook, NumbersReadAsInTheBinaryWorkbooks)
{
    const QByteArray cells = "<row r=\"1\"><c r=\"A1\"><f>0.1+0.2</f><v>0.30000000000000004</v></c>"
                             "<c r=\"B1\"><v>0.30000000000000004</v></c><c r=\"C1\"><v>NaN</v></c>"
                             "<c r=\"D1\"><v>INF</v></c><c r=\"E1\" s=\"1\"><v>-1401</v></c><c r=\"F1\"><v>2</v></c></row>";
    const QLocale saved;
    QLocale::setDefault(German);
    TXlsxWorkbook book(StyledWorkbook(kDateStyles, cells, true));
    QStringList texts;
    for (const TSheetCell& c : book.ReadSheet(0, English).Cells)
        texts << c.Text.value_or("(error)");
    QLocale::setDefault(saved);
    EXPECT_EQ(texts, (QStringList{"0.3", "0.30000000000000004", "(error)", "(error)", "01.03.1900", "2"}));
}

// One cell refused the sheet, and the book when that sheet was active: openpyxl's formulas without a result
// (<v/>), the largest double as openpyxl prints it, a shared text the book lacks. An empty value is none, a number
// past the range an error value, and a cell that cannot be read is left out and named.
TEST(XlsxWorkbook, ACellWithoutAReadableValueCostsOnlyItself)
{
    const QByteArray cells = "<row r=\"1\"><c r=\"A1\"><f>1/3</f><v/></c><c r=\"B1\"><v>1.797693134862316e+308</v></c>"
                             "<c r=\"C1\"><v>-1E+400</v></c><c r=\"D1\"><v>1e-400</v></c><c r=\"E1\" t=\"s\"><v>7</v></c>"
                             "<c r=\"F1\"><v>12abc</v></c><c r=\"G1\" t=\"str\"><f>A1</f><v></v></c><c r=\"H1\"><v>2</v></c>"
                             "</row>";
    TXlsxWorkbook book(StyledWorkbook("", cells));
    const TSheetCells sheet = book.ReadSheet(0, English);
    EXPECT_EQ(Texts(sheet), (QStringList{"B1=<error>", "C1=<error>", "D1=0", "H1=2"}));
    EXPECT_EQ(sheet.Unreadable, (QStringList{"E1", "F1"}));

    QTemporaryDir dir;
    const QString file = dir.filePath("openpyxl.xlsx");
    WriteBytes(file, StyledWorkbook("", cells, false, "<dimension ref=\"A1:H1\"/>"));
    TVxStringGrid g;
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetCells(0, 0, "old");
    QString leftOut;
    g.LoadFromXLS(file, &leftOut);
    EXPECT_EQ(g.ColCount(), 8);
    EXPECT_EQ(g.Cells(0, 0), "");   // no value: the cell's text goes
    EXPECT_EQ(g.Cells(7, 0), "2");
    // The grid does not calculate: the formulas without a stored result are named. A text result that is empty
    // (G1, as LibreOffice and Excel store "") is a result.
    EXPECT_EQ(leftOut, "\"openpyxl.xlsx\" holds cells whose values cannot be read; they were left out: E1, F1. "
                       "\"openpyxl.xlsx\" holds formulas without a stored result; they load empty: A1.");
}

// The grid's own workbook with an empty first or last column or row, or holding one cell in its middle, came back
// with its cells in other columns and rows; with fixed cells saved, the data landed in the fixed cells.
TEST(XlsxWorkbook, TheGridsOwnWorkbookComesBackCellForCell)
{
    const QList<QList<QStringList>> grids = {
        {{"", "a", "b"}, {"", "c", "d"}},                // an empty first column
        {{"", "", ""}, {"a", "b", "c"}, {"d", "", ""}},   // an empty first row
        {{"a", ""}, {"b", ""}, {"", ""}},                 // an empty last column and row
        {{"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", "z"}},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("own.xlsx");
    for (const bool fixedSaved : {true, false})
        for (const QList<QStringList>& cells : grids) {
            SCOPED_TRACE(testing::Message() << "fixed cells saved " << fixedSaved << ", " << cells.size() << " rows");
            const auto grid = [&] {
                auto g = std::make_unique<TVxStringGrid>();
                g->SetSaveFixedCells(fixedSaved);
                g->SetColCount(int(cells[0].size()) + 1);
                g->SetRowCount(int(cells.size()) + 1);
                return g;
            };
            const int origin = fixedSaved ? 0 : 1;   // the fixed column and row are saved empty, or not at all
            auto g = grid();
            for (int r = 0; r < cells.size(); ++r)
                for (int c = 0; c < cells[r].size(); ++c)
                    g->SetCells(c + 1, r + 1, cells[r][c]);
            g->SaveToXLS(file, true);
            auto back = grid();
            back->SetColCount(2);
            back->SetRowCount(2);
            back->LoadFromXLS(file);
            for (int r = 0; r < cells.size(); ++r)
                for (int c = 0; c < cells[r].size(); ++c)
                    EXPECT_EQ(back->Cells(c + 1, r + 1), cells[r][c]) << "row " << r << " column " << c;
            for (int r = 0; r < back->RowCount(); ++r)
                EXPECT_EQ(back->Cells(0, r), "") << "row " << r;
            EXPECT_LE(back->ColCount() - origin, int(cells[0].size()) + 1 - origin);
        }
}

// A name no spreadsheet program takes was written as it was; LibreOffice renamed the sheet without a word. A tab or
// another control character was dropped from a new workbook's name and refused without the reason in an existing
// one: each name is refused alike in a new and an existing workbook, the reason said, the file left as it was.
TEST(XlsxWorkbook, ASheetNameNoProgramTakesIsRefused)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("new.xlsx"), existing = dir.filePath("names.xlsx");
    TVxStringGrid g;
    g.SaveToXLSSheet(existing, "Daten");
    const QByteArray before = [&] {
        QFile f(existing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto refusal = [&](const QString& File, const QString& Name) {
        try {
            g.SaveToXLSSheet(File, Name);
        } catch (const EVxGridError& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("taken");
    };
    for (const char* name : {"a/b:c", "[x]*?", "back\\slash", "", "'quoted'", "'start", "end'", "tab\there",
                             "line\nbreak", "bell\x07", "del\x7f"}) {
        SCOPED_TRACE(name);
        const QString said = refusal(fresh, QString::fromUtf8(name));
        EXPECT_TRUE(said.startsWith("The sheet name \"" + QString::fromUtf8(name) + "\" cannot be used: ")) << said.toStdString();
        EXPECT_TRUE(said.contains("control character")) << said.toStdString();
        EXPECT_EQ(refusal(existing, QString::fromUtf8(name)), said);
        EXPECT_FALSE(QFileInfo::exists(fresh));
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
    g.SaveToXLSSheet(fresh, "Daten 2024 (Ä) l'an");
    EXPECT_EQ(g.GetXLSSheets(fresh), QStringList{"Daten 2024 (Ä) l'an"});
}

// Writing into an existing sheet replaced the sheet's part whole: its cells outside the range, its shared formulas'
// other cells and its drawing went. The range from A1 takes the table, as a spreadsheet assigns an array to a
// range; a calculation chain goes with a formula written over, and stays when none is.
TEST(XlsxWorkbook, WritingIntoASheetKeepsWhatLiesOutsideTheRange)
{
    const char* calcChainType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
    const auto book = [&](const char* Sheet) {
        return NewZipArchive(TZipEntries{
            {"[Content_Types].xml",
             Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-"
                 "officedocument.spreadsheetml.calcChain+xml\"/></Types>")},
            PackageStart()[1],
            {"xl/workbook.xml",
             Xml("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://"
                 "schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"Data\" "
                 "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
            {"xl/_rels/workbook.xml.rels",
             Xml(QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                "2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                "<Relationship Id=\"rId2\" Type=\"%1\" Target=\"calcChain.xml\"/></Relationships>")
                     .arg(calcChainType).toUtf8().constData())},
            {"xl/calcChain.xml", Xml("<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                     "<c r=\"B1\" i=\"1\"/><c r=\"B2\"/><c r=\"C5\"/></calcChain>")},
            {"xl/worksheets/sheet1.xml", Xml(Sheet)},
        }).value();
    };
    // A row spanning the range's edge, a shared formula begun in the range, a row and a column past it, a
    // prefixed namespace, merged cells and a drawing.
    const QByteArray original = book(
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://"
        "schemas.openxmlformats.org/officeDocument/2006/relationships\"><x:dimension ref=\"A1:C5\"/>"
        "<x:cols><x:col min=\"3\" max=\"3\" width=\"30\" customWidth=\"1\"/></x:cols><x:sheetData>"
        "<x:row r=\"1\" spans=\"1:3\" ht=\"30\" customHeight=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>old"
        "</x:t></x:is></x:c><x:c r=\"B1\"><x:f t=\"shared\" ref=\"B1:B5\" si=\"0\">A1*2</x:f><x:v>4</x:v></x:c>"
        "<x:c r=\"C1\" t=\"inlineStr\"><x:is><x:t>note</x:t></x:is></x:c></x:row>"
        "<x:row r=\"3\"><x:c r=\"A3\"><x:v>3</x:v></x:c></x:row>"
        "<x:row r=\"5\"><x:c r=\"A5\" t=\"inlineStr\"><x:is><x:t>total</x:t></x:is></x:c>"
        "<x:c r=\"B5\"><x:f t=\"shared\" si=\"0\"/><x:v>6</x:v></x:c><x:c r=\"C5\"><x:f>SUM(A1:A3)</x:f>"
        "<x:v>3</x:v></x:c></x:row></x:sheetData><x:mergeCells count=\"1\"><x:mergeCell ref=\"C3:C4\"/>"
        "</x:mergeCells><x:drawing r:id=\"rId1\"/></x:worksheet>");
    const QByteArray written = PutXlsxSheet(original, "Data", {{"new", "7"}, {"", "8"}}, English);
    TXlsxWorkbook result(written);
    // The formulas outside the range keep no result of the old values: they are calculated again.
    EXPECT_EQ(Texts(result.ReadSheet(0, English)), (QStringList{"A1=new", "B1=7", "C1=note", "B2=8", "A3=3", "A5=total"}));
    TZipReader zip(written);
    const QString sheet = QString::fromUtf8(*zip.Read("xl/worksheets/sheet1.xml"));
    for (const char* kept : {"<x:dimension ref=\"A1:C5\"/>", "<x:col min=\"3\" max=\"3\" width=\"30\"",
                             "<x:row r=\"1\" ht=\"30\" customHeight=\"1\">", "<x:mergeCell ref=\"C3:C4\"/>",
                             "<x:drawing r:id=\"rId1\"/>", "<x:f>SUM(A1:A3)</x:f>"})
        EXPECT_TRUE(sheet.contains(QLatin1String(kept))) << kept << "\n" << sheet.toStdString();
    // B5 shared the formula B1 held: it is written out for B5's place.
    EXPECT_FALSE(sheet.contains(QLatin1String("si=\"0\""))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QLatin1String("<x:c r=\"B5\"><x:f>A5*2</x:f></x:c>"))) << sheet.toStdString();
    EXPECT_FALSE(zip.Contains("xl/calcChain.xml"));
    EXPECT_FALSE(zip.Read("xl/_rels/workbook.xml.rels")->contains("calcChain"));
    EXPECT_FALSE(zip.Read("[Content_Types].xml")->contains("calcChain"));

    // No formula in the range: the chain stays.
    TZipReader unchanged(PutXlsxSheet(original, "Data", {{"new"}}, English));
    EXPECT_TRUE(unchanged.Contains("xl/calcChain.xml"));
    EXPECT_TRUE(unchanged.Read("xl/_rels/workbook.xml.rels")->contains("calcChain"));
}

namespace {

// "Daten" with a table "Liste" over A1:B4 (columns Name and Menge) and a pivot table's output at D3:E7; "Summe"
// holding SummeCells; the workbook's names Mengen (Daten's quantities) and Teil (Mengen).
// More entries replace those of the same name.
QByteArray WorkbookOfTwoSheets(const QString& SummeCells, const TZipEntries& More = {})
{
    const char* const main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    TZipEntries entries = PackageStart() + TZipEntries{
        {"xl/workbook.xml",
         Xml(QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets><sheet name=\"Daten\" sheetId=\"1\" "
                            "r:id=\"rId1\"/><sheet name=\"Summe\" sheetId=\"2\" r:id=\"rId2\"/></sheets><definedNames>"
                            "<definedName name=\"Mengen\">Daten!$B$2:$B$4</definedName><definedName name=\"Teil\">"
                            "Mengen</definedName></definedNames></workbook>").arg(main, rel).toUtf8().constData())},
        {"xl/_rels/workbook.xml.rels",
         Xml(QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                            "<Relationship Id=\"rId2\" Type=\"%1/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
                            "</Relationships>").arg(rel).toUtf8().constData())},
        {"xl/worksheets/sheet1.xml",
         Xml(QStringLiteral("<worksheet xmlns=\"%1\" xmlns:r=\"%2\"><sheetData>"
                            "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c><c r=\"B1\" t=\"inlineStr\">"
                            "<is><t>Menge</t></is></c></row><row r=\"2\"><c r=\"B2\"><v>2</v></c></row>"
                            "<row r=\"3\"><c r=\"B3\"><v>3</v></c></row><row r=\"4\"><c r=\"B4\"><v>4</v></c></row>"
                            "</sheetData><tableParts count=\"1\"><tablePart r:id=\"rId1\"/></tableParts></worksheet>")
                 .arg(main, rel).toUtf8().constData())},
        {"xl/worksheets/_rels/sheet1.xml.rels",
         Xml(QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"%1/table\" Target=\"../tables/table1.xml\"/>"
                            "<Relationship Id=\"rId2\" Type=\"%1/pivotTable\" Target=\"../pivotTables/pivotTable1.xml\"/>"
                            "</Relationships>").arg(rel).toUtf8().constData())},
        {"xl/tables/table1.xml",
         Xml(QStringLiteral("<table xmlns=\"%1\" id=\"1\" name=\"Liste\" displayName=\"Liste\" ref=\"A1:B4\">"
                            "<tableColumns count=\"2\"><tableColumn id=\"1\" name=\"Name\"/><tableColumn id=\"2\" "
                            "name=\"Menge\"/></tableColumns></table>").arg(main).toUtf8().constData())},
        {"xl/pivotTables/pivotTable1.xml",
         Xml(QStringLiteral("<pivotTableDefinition xmlns=\"%1\" name=\"P\" cacheId=\"1\"><location ref=\"D3:E7\" "
                            "firstHeaderRow=\"1\" firstDataRow=\"1\" firstDataCol=\"1\"/></pivotTableDefinition>")
                 .arg(main).toUtf8().constData())},
        {"xl/worksheets/sheet2.xml",
         Xml(QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>").arg(main, SummeCells)
                 .toUtf8().constData())},
    };
    for (const auto& more : More) {
        entries.removeIf([&](const auto& e) { return e.first == more.first; });
        entries << more;
    }
    return NewZipArchive(entries).value();
}

// A formula cell of "Summe" in column A of the row, with its result.
QString FormulaCell(int Row, const QString& Formula, const QString& Result, const QString& Rest = {})
{
    return QStringLiteral("<row r=\"%1\"><c r=\"A%1\"%4><f%5>%2</f><v>%3</v></c></row>")
        .arg(Row)
        .arg(Formula.toHtmlEscaped(), Result, Result.front().isLetter() ? " t=\"str\"" : "", Rest);
}

} // namespace

// Quantities 2, 3, 4 written over as 20, 30, 40: a formula on another sheet that reads them, by the sheet's name, a
// defined name, the table or a text, kept its old result, which the grid, openpyxl and LibreOffice as installed
// showed. Each such result goes, so that each reader calculates or names it; the others stay.
TEST(XlsxWorkbook, FormulasOfOtherSheetsThatReadTheWrittenCellsLoseTheirResults)
{
    const struct {
        const char* formula;
        bool reads;
    } formulas[] = {
        {"SUM(Daten!B2:B4)", true}, {"Daten!A2", true},          {"'Daten'!B2*2", true},  {"daten!B3", true},
        {"SUM(Mengen)", true},      {"SUM(Teil)", true},         {"SUM(Liste[Menge])", true},
        {"INDIRECT(\"Daten!B2\")", true},
        {"1+1", false},             {"Datenbank!A1", false},     {"Mengen2+1", false},    {"MyDaten!B2", false},
    };
    QString cells;
    int row = 0;
    for (const auto& f : formulas)
        cells += FormulaCell(++row, f.formula, f.reads ? "9" : "2");
    // A shared formula: each cell goes by the text its first cell holds.
    cells += FormulaCell(++row, "Daten!B2", "2", " t=\"shared\" ref=\"A13:A14\" si=\"0\"");
    cells += QStringLiteral("<row r=\"14\"><c r=\"A14\"><f t=\"shared\" si=\"0\"/><v>3</v></c></row>");
    const QByteArray written = PutXlsxSheet(WorkbookOfTwoSheets(cells), "Daten",
                                            {{"Name", "Menge"}, {"Apfel", "20"}, {"Birne", "30"}, {"Kiwi", "40"}}, English);
    TXlsxWorkbook book(written);
    const TSheetCells summe = book.ReadSheet(int(book.SheetNames().indexOf("Summe")), English);
    QStringList kept;
    row = 0;
    for (const auto& f : formulas)
        if (++row && !f.reads)
            kept << QStringLiteral("A%1=2").arg(row);
    EXPECT_EQ(Texts(summe), kept);
    EXPECT_EQ(summe.NoResultCount, 10);
}

// A chart's series keep copies of the cells they read, and a pivot cache keeps the records of its source: after a
// write into "Daten" those copies showed the old quantities to every reader that did not calculate. The copies of
// what reads the sheet (by its name, a defined name or the table) go, and such a pivot cache asks to be refreshed
// when the workbook opens; the others stay as they were.
TEST(XlsxWorkbook, ChartAndPivotCopiesOfTheWrittenCellsGoOrAreRefreshed)
{
    const QString chart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
    const auto series = [](const QString& Kind, const QString& Formula) {
        const QString cache = Kind == "num" ? "numCache" : Kind == "str" ? "strCache" : "multiLvlStrCache";
        return QStringLiteral("<c:ser><c:val><c:%1Ref><c:f>%2</c:f><c:%3><c:ptCount val=\"1\"/><c:pt idx=\"0\">"
                              "<c:v>old</c:v></c:pt></c:%3></c:%1Ref></c:val></c:ser>")
            .arg(Kind, Formula.toHtmlEscaped(), cache);
    };
    const struct {
        const char* formula;
        const char* kind;
        bool reads;
    } references[] = {
        {"Daten!$B$2:$B$4", "num", true}, {"'Daten'!$A$1", "str", true}, {"Mengen", "multiLvlStr", true},
        {"Liste[Menge]", "num", true},    {"Summe!$A$1:$A$2", "num", false}, {"Datenbank!$A$1", "str", false},
    };
    QString chartXml = QStringLiteral("<c:chartSpace xmlns:c=\"%1\"><c:chart><c:plotArea><c:barChart>").arg(chart);
    for (const auto& r : references)
        chartXml += series(r.kind, r.formula);
    chartXml += "</c:barChart></c:plotArea></c:chart></c:chartSpace>";
    const auto pivotCache = [](const QString& Source, const QString& Stated = {}) {
        return Xml(QStringLiteral("<pivotCacheDefinition xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                  "main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
                                  "%2><cacheSource type=\"worksheet\"><worksheetSource %1/></cacheSource>"
                                  "</pivotCacheDefinition>")
                       .arg(Source, Stated)
                       .toUtf8()
                       .constData());
    };
    const struct {
        const char* source;
        bool reads;
    } pivots[] = {{"ref=\"A1:B4\" sheet=\"daten\"", true}, {"name=\"Liste\"", true}, {"name=\"Teil\"", true},
                  {"ref=\"A1:B4\"", true},                 {"ref=\"A1:A2\" sheet=\"Summe\"", false},
                  {"ref=\"A1:B4\" sheet=\"Daten\" r:id=\"rId1\"", false}};
    QString types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/charts/"
                    "chart1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/>";
    TZipEntries more{{"xl/charts/chart1.xml", Xml(chartXml.toUtf8().constData())}};
    for (int i = 0; i < int(std::size(pivots)); ++i) {
        const QString part = QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i + 1);
        types += QStringLiteral("<Override PartName=\"/%1\" ContentType=\"application/vnd.openxmlformats-"
                                "officedocument.spreadsheetml.pivotCacheDefinition+xml\"/>")
                     .arg(part);
        more << qMakePair(part, pivotCache(pivots[i].source, i == 0 ? " refreshOnLoad=\"0\"" : ""));
    }
    more << qMakePair(QString("[Content_Types].xml"), Xml((types + "</Types>").toUtf8().constData()));

    TZipReader written(PutXlsxSheet(WorkbookOfTwoSheets({}, more), "Daten", {{"Name", "Menge"}, {"Apfel", "20"}},
                                    English));
    const QString chartAfter = QString::fromUtf8(*written.Read("xl/charts/chart1.xml"));
    QXmlStreamReader xml(chartAfter);
    QStringList cached;   // the formula of each reference that kept its copy
    QString formula;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("f"))
            formula = xml.readElementText();
        else if (xml.isStartElement() && xml.name().endsWith(QLatin1String("Cache")))
            cached << formula;
    }
    ASSERT_FALSE(xml.hasError());
    QStringList expected;
    for (const auto& r : references)
        if (!r.reads)
            expected << r.formula;
    EXPECT_EQ(cached, expected);
    for (int i = 0; i < int(std::size(pivots)); ++i) {
        SCOPED_TRACE(pivots[i].source);
        const QString after =
            QString::fromUtf8(*written.Read(QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i + 1)));
        EXPECT_EQ(after.contains("refreshOnLoad=\"1\""), pivots[i].reads) << after.toStdString();
        EXPECT_EQ(after.count("refreshOnLoad"), i == 0 || pivots[i].reads ? 1 : 0);
    }
}

// A package may name a part's content type in any letter case, or by the extension of its name (a Default) rather
// than by the part (an Override): the chart and the pivot cache were passed over unless an Override named them in
// the letters of the standard, and kept their copies of the cells written.
TEST(XlsxWorkbook, ChartAndPivotCacheAreFoundByEveryFormOfTheirContentType)
{
    const QString chartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
    const QString pivotType = "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml";
    const auto override = [](const QString& Part, const QString& Type) {
        return QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(Part, Type);
    };
    const auto byExtension = [](const QString& Extension, const QString& Type) {
        return QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>").arg(Extension, Type);
    };
    const struct {
        const char* what;
        QString chartPart, pivotPart, declared;
    } packages[] = {
        {"the letters of the standard", "xl/charts/chart1.xml", "xl/pivotCache/pivotCacheDefinition1.xml",
         override("xl/charts/chart1.xml", chartType) + override("xl/pivotCache/pivotCacheDefinition1.xml", pivotType)},
        {"upper-case types", "xl/charts/chart1.xml", "xl/pivotCache/pivotCacheDefinition1.xml",
         override("xl/charts/chart1.xml", chartType.toUpper()) +
             override("xl/pivotCache/pivotCacheDefinition1.xml", pivotType.toUpper())},
        {"part names in other letters", "xl/charts/chart1.xml", "xl/pivotCache/pivotCacheDefinition1.xml",
         override("XL/Charts/Chart1.xml", chartType) + override("xl/PIVOTCACHE/pivotCacheDefinition1.XML", pivotType)},
        {"by extension", "xl/charts/chart1.cht", "xl/pivotCache/cache1.pcd",
         byExtension("cht", chartType) + byExtension("pcd", pivotType)},
        {"by extension in other letters", "xl/charts/chart1.Cht", "xl/pivotCache/cache1.pcd",
         byExtension("CHT", chartType.toUpper()) + byExtension("Pcd", pivotType)},
    };
    const QString chartXml = "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart>"
                             "<c:plotArea><c:barChart><c:ser><c:val><c:numRef><c:f>Daten!$B$2:$B$4</c:f><c:numCache>"
                             "<c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>2</c:v></c:pt></c:numCache></c:numRef></c:val>"
                             "</c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>";
    const QString pivotXml = "<pivotCacheDefinition xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<cacheSource type=\"worksheet\"><worksheetSource ref=\"A1:B4\" sheet=\"Daten\"/>"
                             "</cacheSource></pivotCacheDefinition>";
    for (const auto& p : packages) {
        SCOPED_TRACE(p.what);
        const TZipEntries more{
            {p.chartPart, Xml(chartXml.toUtf8().constData())},
            {p.pivotPart, Xml(pivotXml.toUtf8().constData())},
            {"[Content_Types].xml",
             Xml(("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                  "Extension=\"xml\" ContentType=\"application/xml\"/>" + p.declared + "</Types>")
                     .toUtf8()
                     .constData())}};
        TZipReader written(PutXlsxSheet(WorkbookOfTwoSheets({}, more), "Daten", {{"Name", "Menge"}, {"Apfel", "20"}},
                                        English));
        const QString chart = QString::fromUtf8(written.Read(p.chartPart).value_or("none"));
        EXPECT_TRUE(chart.contains("Daten!$B$2:$B$4")) << chart.toStdString();
        EXPECT_FALSE(chart.contains("numCache")) << chart.toStdString();
        EXPECT_TRUE(QString::fromUtf8(written.Read(p.pivotPart).value_or("none")).contains("refreshOnLoad=\"1\""));
    }
}

namespace {

// Parts, each named with its content type in the package's content types.
struct TTypedParts {
    QString Types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    TZipEntries Parts;
    void Add(const QString& Part, const QString& Kind, const QString& Body)
    {
        Types += QStringLiteral("<Override PartName=\"/%1\" ContentType=\"application/vnd.openxmlformats-"
                                "officedocument.%2+xml\"/>").arg(Part, Kind);
        Parts << qMakePair(Part, Xml(Body.toUtf8().constData()));
    }
    TZipEntries Entries() const
    {
        return Parts + TZipEntries{{"[Content_Types].xml", Xml((Types + "</Types>").toUtf8().constData())}};
    }
};

} // namespace

// A pivot cache may gather several ranges (a consolidation), each on its sheet or by a name: one of them on the
// sheet written left the cache as it was, showing the old quantities.
TEST(XlsxWorkbook, PivotCacheOverSeveralRangesIsRefreshedWhenOneReadsTheWrittenSheet)
{
    const struct {
        const char* ranges;
        bool reads;
    } caches[] = {
        {"<rangeSet ref=\"A1:A2\" sheet=\"Summe\"/><rangeSet ref=\"A1:B4\" sheet=\"Daten\"/>", true},
        {"<rangeSet name=\"Mengen\"/>", true},
        {"<rangeSet ref=\"A1:B4\" sheet=\"daten\" r:id=\"rId1\"/><rangeSet ref=\"A1:A2\" sheet=\"Summe\"/>", false},
    };
    TTypedParts more;
    for (int i = 0; i < int(std::size(caches)); ++i)
        more.Add(QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i + 1),
                 "spreadsheetml.pivotCacheDefinition",
                 QStringLiteral("<pivotCacheDefinition xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                "<cacheSource type=\"consolidation\"><consolidation><rangeSets>%1</rangeSets>"
                                "</consolidation></cacheSource></pivotCacheDefinition>")
                     .arg(caches[i].ranges));
    TZipReader written(PutXlsxSheet(WorkbookOfTwoSheets({}, more.Entries()), "Daten",
                                    {{"Name", "Menge"}, {"Apfel", "20"}}, English));
    for (int i = 0; i < int(std::size(caches)); ++i) {
        SCOPED_TRACE(caches[i].ranges);
        const QString after =
            QString::fromUtf8(*written.Read(QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i + 1)));
        EXPECT_EQ(after.contains("refreshOnLoad=\"1\""), caches[i].reads);
    }
}

// Pivot caches and charts as other writers spell them: a prefixed root, the refresh flag in single quotes, a root
// tag over several lines after a comment and an instruction, a chart in the default namespace, a formula escaped
// or in a CDATA section. Each cache that reads the written sheet asks once to be refreshed, each chart copy of it
// goes, and every part still parses.
TEST(XlsxWorkbook, PivotCachesAndChartsOfOtherSpellingsAreRefreshedAndStayWellFormed)
{
    const QString main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString chart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
    const QString pivots[] = {
        "<p:pivotCacheDefinition xmlns:p=\"" + main + "\"><p:cacheSource type=\"worksheet\"><p:worksheetSource "
        "ref=\"A1:B4\" sheet=\"Daten\"/></p:cacheSource></p:pivotCacheDefinition>",
        "<pivotCacheDefinition xmlns=\"" + main + "\" refreshOnLoad='0' r=\"x refreshOnLoad\"><cacheSource>"
        "<worksheetSource ref=\"A1:B4\" sheet=\"Daten\"/></cacheSource></pivotCacheDefinition>",
        "<!-- made elsewhere --><?app note?>\n<pivotCacheDefinition\n    xmlns=\"" + main + "\"\n"
        "    refreshOnLoad = \"0\"\n><cacheSource><worksheetSource sheet=\"Daten\" ref=\"A1:B4\"/></cacheSource>"
        "</pivotCacheDefinition>",
    };
    const QString charts[] = {
        "<chartSpace xmlns=\"" + chart + "\"><chart><plotArea><barChart><ser><val><numRef><f>Daten!$B$2:$B$4</f>"
        "<numCache><ptCount val=\"1\"/><pt idx=\"0\"><v>2</v></pt></numCache></numRef></val></ser></barChart>"
        "</plotArea></chart></chartSpace>",
        "<k:chartSpace xmlns:k=\"" + chart + "\"><k:chart><k:plotArea><k:barChart><k:ser><k:val><k:numRef>"
        "<k:f>&apos;Daten&apos;!$B$2:$B$4</k:f><k:numCache><k:ptCount val=\"1\"/></k:numCache></k:numRef></k:val>"
        "</k:ser></k:barChart></k:plotArea></k:chart></k:chartSpace>",
        "<c:chartSpace xmlns:c=\"" + chart + "\"><c:chart><c:plotArea><c:barChart><c:ser><c:val><c:numRef>"
        "<c:f><![CDATA[Daten!$B$2:$B$4]]></c:f><c:numCache><c:ptCount val=\"1\"/></c:numCache></c:numRef></c:val>"
        "</c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>",
    };
    TTypedParts more;
    for (int i = 0; i < int(std::size(pivots)); ++i)
        more.Add(QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i + 1),
                 "spreadsheetml.pivotCacheDefinition", pivots[i]);
    for (int i = 0; i < int(std::size(charts)); ++i)
        more.Add(QStringLiteral("xl/charts/chart%1.xml").arg(i + 1), "drawingml.chart", charts[i]);
    TZipReader written(PutXlsxSheet(WorkbookOfTwoSheets({}, more.Entries()), "Daten",
                                    {{"Name", "Menge"}, {"Apfel", "20"}}, English));
    for (int i = 0; i < int(std::size(pivots)); ++i) {
        SCOPED_TRACE(pivots[i].toStdString());
        QXmlStreamReader xml(*written.Read(QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i + 1)));
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        EXPECT_EQ(xml.attributes().value("refreshOnLoad"), QLatin1String("1"));
        EXPECT_EQ(xml.attributes().value("r"), i == 1 ? QLatin1String("x refreshOnLoad") : QLatin1String(""));
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    for (int i = 0; i < int(std::size(charts)); ++i) {
        SCOPED_TRACE(charts[i].toStdString());
        const QByteArray after = *written.Read(QStringLiteral("xl/charts/chart%1.xml").arg(i + 1));
        QXmlStreamReader xml(after);
        int caches = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("numCache"))
                ++caches;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(caches, 0) << after.toStdString();
        EXPECT_TRUE(after.contains("$B$2:$B$4")) << after.toStdString();
    }
}

// The newer chart kinds (waterfall, histogram, tree map) keep their copies as levels of a dimension and a series'
// name as a value beside its formula, each apart from the chart: after a write into "Daten" they showed the old
// quantities. A multi-level category keeps a level for each; all of them go.
TEST(XlsxWorkbook, NewerChartKindsLoseTheirCopiesOfTheWrittenCells)
{
    const QString chartXml =
        "<cx:chartSpace xmlns:cx=\"http://schemas.microsoft.com/office/drawing/2014/chartex\"><cx:chartData>"
        "<cx:data id=\"0\"><cx:strDim type=\"cat\"><cx:f dir=\"row\">Daten!$A$2:$A$4</cx:f><cx:lvl ptCount=\"1\">"
        "<cx:pt idx=\"0\">Apfel</cx:pt></cx:lvl><cx:lvl ptCount=\"1\"><cx:pt idx=\"0\">Obst</cx:pt></cx:lvl></cx:strDim>"
        "<cx:numDim type=\"val\"><cx:f>Mengen</cx:f><cx:lvl ptCount=\"1\" formatCode=\"General\"><cx:pt idx=\"0\">2"
        "</cx:pt></cx:lvl></cx:numDim></cx:data><cx:data id=\"1\"><cx:numDim type=\"val\"><cx:f>Summe!$A$1:$A$2</cx:f>"
        "<cx:lvl ptCount=\"1\"><cx:pt idx=\"0\">kept</cx:pt></cx:lvl></cx:numDim></cx:data></cx:chartData><cx:chart>"
        "<cx:plotArea><cx:plotAreaRegion><cx:series layoutId=\"waterfall\"><cx:tx><cx:txData><cx:f>Daten!$B$1</cx:f>"
        "<cx:v>Menge</cx:v></cx:txData></cx:tx><cx:dataId val=\"0\"/></cx:series><cx:series layoutId=\"waterfall\">"
        "<cx:tx><cx:txData><cx:v>literal</cx:v></cx:txData></cx:tx><cx:dataId val=\"1\"/></cx:series>"
        "</cx:plotAreaRegion></cx:plotArea></cx:chart></cx:chartSpace>";
    const TZipEntries more{
        {"xl/charts/chartEx1.xml", Xml(chartXml.toUtf8().constData())},
        {"[Content_Types].xml",
         Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"xml\" "
             "ContentType=\"application/xml\"/><Override PartName=\"/xl/charts/chartEx1.xml\" "
             "ContentType=\"application/vnd.ms-office.chartex+xml\"/></Types>")}};
    TZipReader written(PutXlsxSheet(WorkbookOfTwoSheets({}, more), "Daten", {{"Name", "Menge"}, {"Apfel", "20"}},
                                    English));
    const QString after = QString::fromUtf8(*written.Read("xl/charts/chartEx1.xml"));
    QXmlStreamReader xml(after);
    QStringList copies;   // each copy's text, after the formula of its dimension or text
    QString formula;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() &&
            (xml.name().endsWith(QLatin1String("Dim")) || xml.name() == QLatin1String("txData")))
            formula.clear();
        if (xml.isStartElement() && xml.name() == QLatin1String("f"))
            formula = xml.readElementText();
        else if (xml.isStartElement() && (xml.name() == QLatin1String("lvl") || xml.name() == QLatin1String("v")))
            copies << formula + "=" + xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(copies, (QStringList{"Summe!$A$1:$A$2=kept", "=literal"}));
    for (const char* formula : {"Daten!$A$2:$A$4", "Mengen", "Daten!$B$1"})
        EXPECT_TRUE(after.contains(formula)) << formula;
}

// A range of sheets ("Jan:Dez!B2", "'Jan:Dez'!B2") reads every sheet from its first to its last in the workbook's
// order: such a formula on another sheet kept its old result when the written sheet stood at an end of the range or
// between.
TEST(XlsxWorkbook, FormulasReadingTheWrittenSheetThroughARangeOfSheetsLoseTheirResults)
{
    // "Summe" then reads the written cells: its formula reading no cell keeps its result.
    const QString cells = FormulaCell(1, "SUM(Daten:Summe!B2)", "9") + FormulaCell(2, "SUM('Daten:Summe'!B2)", "9") +
                          FormulaCell(3, "SUM(summe:DATEN!B2)", "9") + FormulaCell(4, "1+1", "2");
    const QByteArray written =
        PutXlsxSheet(WorkbookOfTwoSheets(cells), "Daten", {{"Name", "Menge"}, {"Apfel", "20"}}, English);
    TXlsxWorkbook book(written);
    const TSheetCells summe = book.ReadSheet(int(book.SheetNames().indexOf("Summe")), English);
    EXPECT_EQ(Texts(summe), QStringList{"A4=2"});
    EXPECT_EQ(summe.NoResultCount, 3);

    const QString workbook = "<workbook><sheets><sheet name=\"Jan\"/><sheet name=\"Feb\"/><sheet name=\"M\u00e4r\"/>"
                             "<sheet name=\"Anna's Dez\"/></sheets><definedNames><definedName name=\"Alle\">"
                             "'Jan:Anna''s Dez'!$B$2</definedName></definedNames></workbook>";
    const std::function<bool(const QString&)> reads = FormulaReadsSheets(workbook, {"Feb"}, {});
    for (const char* formula :
         {"SUM('Jan:Anna''s Dez'!B2)", "SUM(Jan:M\u00e4r!B2)", "SUM(m\u00e4r:jan!B2)", "SUM(Alle)"})
        EXPECT_TRUE(reads(QString::fromUtf8(formula))) << formula;
    for (const char* formula : {"SUM('M\u00e4r:Anna''s Dez'!B2)", "SUM(Jan:Jan!B2)", "SUM(Jan:Nov!B2)", "Jan!A1:Feb1"})
        EXPECT_FALSE(reads(QString::fromUtf8(formula))) << formula;
}

// Ranges of sheets are read as the pattern that read them before finds them, over formulas made at random of the
// pieces that decide (quotes alone and doubled, ":", "!", names, a "]"); a run of quotes, which the pattern read in
// time of the square of its length, is read in steps linear in it.
TEST(XlsxWorkbook, RangesOfSheetsReadInOnePassAsThePatternFindsThem)
{
    const QStringList order = {"a", "m", "z", "y'", "a.b"};
    const QString workbook = "<workbook><sheets><sheet name=\"a\"/><sheet name=\"m\"/><sheet name=\"z\"/>"
                             "<sheet name=\"y'\"/><sheet name=\"a.b\"/></sheets></workbook>";
    const std::function<bool(const QString&)> reads = FormulaReadsSheets(workbook, {"m"}, {});
    static const QRegularExpression range(
        QStringLiteral("'((?:[^':]|'')+):((?:[^':]|'')+)'!|(?<![\\w.'\\]])([\\w.]+):([\\w.]+)!"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto model = [&](const QString& formula) {
        for (auto m = range.globalMatch(formula); m.hasNext();) {
            const QRegularExpressionMatch r = m.next();
            const int first = r.hasCaptured(1) ? 1 : 3;
            const auto index = [&](int group) { return order.indexOf(r.captured(group).toLower().replace("''", "'")); };
            const qsizetype a = index(first), b = index(first + 1);
            if (a >= 0 && b >= 0 && std::min(a, b) <= 1 && 1 <= std::max(a, b))
                return true;
        }
        return false;
    };
    const QString pieces[] = {"'", "''", ":", "!", "a", "z", "y", "a.b", "]", "(", "A", "\u00e4", "a:", ":z!", "'a:z", "'!"};
    QRandomGenerator rng(179);
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        QString formula;
        for (int k = rng.bounded(1, 12); k > 0; --k)
            formula += pieces[rng.bounded(int(std::size(pieces)))];
        ASSERT_EQ(reads(formula), model(formula)) << formula.toStdString();
        found += model(formula);
    }
    EXPECT_GT(found, 500) << "the pieces make ranges often enough to test";

    constexpr int n = 40000;
    for (const QString& formula : {QString(n, u'\'') + ":!", "'a" + QString(n, u'\'') + ":!", QString("'a''").repeated(n / 4) + ":z'!"}) {
        const qint64 before = SheetRangeSteps();
        EXPECT_FALSE(reads(formula));
        const qint64 steps = SheetRangeSteps() - before;
        EXPECT_GE(steps, formula.size()) << "read by the counted reader";
        EXPECT_LE(steps, 4 * formula.size());
    }
}

// A sheet named after a link's number ("[2]Feb!B2") is the linked book's: a formula reading another book's sheet of
// the written sheet's name lost its result, which only that book's cells change. Through a link to the workbook
// itself, or "[0]", it is the written sheet.
TEST(XlsxWorkbook, AFormulaReadsTheWrittenSheetThroughALinkOnlyToTheWorkbookItself)
{
    const QString workbook = "<workbook><sheets><sheet name=\"Jan\"/><sheet name=\"Feb\"/></sheets></workbook>";
    const std::function<bool(const QString&)> others = FormulaReadsSheets(workbook, {"Feb"}, {});
    const std::function<bool(const QString&)> self = FormulaReadsSheets(workbook, {"Feb"}, {}, {2});
    const struct {
        const char* Formula;
        bool Others, Self;
    } cases[] = {
        {"[2]Feb!B2*10", false, true},       {"'[2]Feb'!B2", false, true},   {"[1]Feb!B2", false, false},
        {"SUM([3]Feb!B2:B4)", false, false}, {"[0]Feb!B2", true, true},      {"Feb!B2+[1]Feb!B2", true, true},
        {"'[12]Feb'!B2", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(others(c.Formula), c.Others) << c.Formula;
        EXPECT_EQ(self(c.Formula), c.Self) << c.Formula;
    }
}

// The grid names a table's column by the header it writes, as a spreadsheet does when the cell is typed over; but
// it does not rewrite the formulas that name the old column, which became #NAME? once LibreOffice calculated them:
// such a write is refused with the reason, and one that renames no named column goes through.
TEST(XlsxWorkbook, AHeaderThatWouldRenameAColumnFormulasNameIsRefused)
{
    const QString named = FormulaCell(1, "SUM(Liste[Menge])", "9") + FormulaCell(2, "Liste[[#This Row],[Name]]", "x");
    try {
        PutXlsxSheet(WorkbookOfTwoSheets(named), "Daten", {{"Name", "Anzahl"}}, English);
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).contains("\"Menge\" of the table Liste")) << e.what();
    }
    EXPECT_THROW(PutXlsxSheet(WorkbookOfTwoSheets(named), "Daten", {{"Artikel", "Menge"}}, English), std::runtime_error);
    // Nothing names the column renamed, or the header stays.
    const QByteArray other = PutXlsxSheet(WorkbookOfTwoSheets(named), "Daten", {{"Name", "Menge", "Preis"}}, English);
    EXPECT_TRUE(TZipReader(other).Read("xl/tables/table1.xml")->contains("name=\"Menge\""));
    const QByteArray renamed =
        PutXlsxSheet(WorkbookOfTwoSheets(FormulaCell(1, "SUM(Liste[Name])", "9")), "Daten", {{"Name", "Anzahl"}}, English);
    EXPECT_TRUE(TZipReader(renamed).Read("xl/tables/table1.xml")->contains("name=\"Anzahl\""));
}

// A pivot table's output at D3:E7 is the spreadsheet's: LibreOffice rebuilt it over the grid's cells on load. A
// range that takes any cell of it is refused; one beside it is written.
TEST(XlsxWorkbook, ARangeOverAPivotTablesOutputIsRefused)
{
    const QByteArray book = WorkbookOfTwoSheets({});
    const TTextTable reaching{{"a", "b", "c", "d"}, {"1"}, {"2"}};   // reaches D3
    EXPECT_THROW(PutXlsxSheet(book, "Daten", reaching, English), std::runtime_error);
    const TTextTable above{{"a", "b", "c", "d", "e"}, {"1"}};         // rows 1 and 2
    const TTextTable left{{"a", "b", "c"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}};
    for (const TTextTable& beside : {above, left})
        EXPECT_NO_THROW(PutXlsxSheet(book, "Daten", beside, English));
}

// Quantities 2, 3, 4 written over as 20, 30, 40 into "Daten": "Summe" reads them, and "Bericht" reads "Summe" by its
// name, through a name standing on it and as a range; "Bericht" holds an array formula over "Daten" and a chart
// reads "Summe". Only the first step lost its results: 90, 18, 9, the array's second and third cells and the
// chart's copies stayed. Every result and copy a chain of sheets and names reaches goes; the others stay.
TEST(XlsxWorkbook, EveryDependantAChainOfSheetsAndNamesReachesLosesItsResult)
{
    const char* const main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QString summe = FormulaCell(1, "SUM(Daten!B2:B4)", "9") + FormulaCell(2, "A1*2", "18") +
                          FormulaCell(3, "Daten!B2", "2") + FormulaCell(4, "Daten!B3", "3") +
                          FormulaCell(5, "Daten!B4", "4") + FormulaCell(6, "1+1", "2");
    const QString bericht =
        "<row r=\"1\"><c r=\"A1\"><f>Summe!A1*10</f><v>90</v></c><c r=\"B1\"><f t=\"array\" ref=\"B1:B3\">"
        "Daten!B2:B4*10</f><v>20</v></c></row><row r=\"2\"><c r=\"A2\"><f>Gesamt*2</f><v>18</v></c><c r=\"B2\">"
        "<v>30</v></c></row><row r=\"3\"><c r=\"A3\"><f>SUM(Summe!A3:A5)</f><v>9</v></c><c r=\"B3\"><v>40</v></c>"
        "</row><row r=\"4\"><c r=\"A4\"><f>1+1</f><v>2</v></c><c r=\"B4\"><v>5</v></c></row>";
    const QString chart = "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart>"
                          "<c:plotArea><c:barChart><c:ser><c:val><c:numRef><c:f>Summe!$A$3:$A$5</c:f><c:numCache>"
                          "<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>2</c:v></c:pt></c:numCache></c:numRef></c:val>"
                          "</c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>";
    const TZipEntries more = {
        {"[Content_Types].xml",
         Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"xml\" "
             "ContentType=\"application/xml\"/><Override PartName=\"/xl/charts/chart1.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.drawingml.chart+xml\"/></Types>")},
        {"xl/workbook.xml",
         Xml(QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets><sheet name=\"Daten\" sheetId=\"1\" "
                            "r:id=\"rId1\"/><sheet name=\"Summe\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Bericht\" "
                            "sheetId=\"3\" r:id=\"rId3\"/></sheets><definedNames><definedName name=\"Gesamt\">"
                            "Summe!$A$1</definedName></definedNames></workbook>").arg(main, rel).toUtf8().constData())},
        {"xl/_rels/workbook.xml.rels",
         Xml(QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                            "<Relationship Id=\"rId2\" Type=\"%1/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
                            "<Relationship Id=\"rId3\" Type=\"%1/worksheet\" Target=\"worksheets/sheet3.xml\"/>"
                            "</Relationships>").arg(rel).toUtf8().constData())},
        {"xl/worksheets/sheet3.xml",
         Xml(QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>").arg(main, bericht)
                 .toUtf8().constData())},
        {"xl/charts/chart1.xml", Xml(chart.toUtf8().constData())},
    };
    const QByteArray written = PutXlsxSheet(WorkbookOfTwoSheets(summe, more), "Daten",
                                            {{"Name", "Menge"}, {"Apfel", "20"}, {"Birne", "30"}, {"Kiwi", "40"}}, English);
    TXlsxWorkbook book(written);
    EXPECT_EQ(Texts(book.ReadSheet(int(book.SheetNames().indexOf("Summe")), English)), QStringList{"A6=2"});
    EXPECT_EQ(Texts(book.ReadSheet(int(book.SheetNames().indexOf("Bericht")), English)),
              (QStringList{"A4=2", "B4=5"}));
    TZipReader zip(written);
    EXPECT_FALSE(zip.Read("xl/charts/chart1.xml")->contains("numCache"));
}

// "Summe" reads "Daten", so a write into "Daten" reaches it, and with it every formula of "Summe" that reads its own
// cells: by whole columns and rows too, which kept their results (20 where 310 was right) as references with a row
// number did not. A sheet the write does not reach keeps them; texts and other sheets' columns are no reference.
TEST(XlsxWorkbook, WholeColumnsAndRowsOfAReachedSheetReadItsCells)
{
    const QString workbook = "<workbook><sheets><sheet name=\"Daten\"/><sheet name=\"Summe\"/><sheet name=\"Andere\"/>"
                             "</sheets></workbook>";
    const QList<std::pair<QString, QString>> sheets = {{"Daten", "d"}, {"Summe", "s"}, {"Andere", "a"}};
    const auto part = [](const QString& Part) {
        return Part == "s" ? QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>Daten!B2</f></c></row>"
                                            "</sheetData></worksheet>")
                           : QStringLiteral("<worksheet/>");
    };
    const TWriteReach reach(workbook, "Daten", [](const QString&) { return QStringList(); }, {}, sheets, part);
    ASSERT_TRUE(reach.Reached("Summe"));
    const struct {
        const char* Formula;
        bool Reads;
    } cases[] = {
        {"SUM(A:A)", true},         {"MAX($A:$A)", true},     {"SUM(2:4)", true},        {"SUM($A:$A,B:B)", true},
        {"SUM($2:$2)*2", true},     {"COUNT(A:XFD)", true},   {"SUM(B2)", true},         {"\"A:A\"&\"2:4\"", false},
        {"SUM(Andere!A:A)", false}, {"1+1", false},           {"TIME(1,2,3)", false},
        // Ranges of cells: none was taken for a reference.
        {"SUM(A1:A3)*2", true},     {"SUM($B$2:C3)", true},   {"a1:b2", true},           {"SUM(Andere!A1:B2)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reach.Reads(c.Formula, "Summe"), c.Reads) << c.Formula;
        EXPECT_FALSE(reach.Reads(c.Formula, "Andere")) << c.Formula;
    }
}

// A what-if table (G2:G4 over G1 = Daten!B3*I1) kept 3, 6, 9 where 30, 60, 90 were right after "Daten" was written:
// only array formulas were taken as areas. A data table's area loses its results on a reached sheet and on the
// written one, and a range that would cut it is refused as a spreadsheet refuses it.
TEST(XlsxWorkbook, DataTablesOfReachedSheetsLoseTheirResults)
{
    const char* const main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString table = "<row r=\"1\"><c r=\"G1\"><f>%1*I1</f><v>3</v></c><c r=\"I1\"><v>1</v></c></row>"
                          "<row r=\"2\"><c r=\"F2\"><v>1</v></c><c r=\"G2\"><f t=\"dataTable\" ref=\"G2:G4\" dt2D=\"0\" "
                          "dtr=\"0\" r1=\"I1\"/><v>3</v></c></row><row r=\"3\"><c r=\"F3\"><v>2</v></c><c r=\"G3\">"
                          "<v>6</v></c></row><row r=\"4\"><c r=\"F4\"><v>3</v></c><c r=\"G4\"><v>9</v></c></row>";
    // The same table on "Daten", reading B3, beside the cells the write takes.
    const QString daten =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c><c r=\"G1\"><f>B3*I1</f><v>3</v></c>"
        "<c r=\"I1\"><v>1</v></c></row><row r=\"2\"><c r=\"F2\"><v>1</v></c><c r=\"G2\"><f t=\"dataTable\" "
        "ref=\"G2:G4\" dt2D=\"0\" dtr=\"0\" r1=\"I1\"/><v>3</v></c></row><row r=\"3\"><c r=\"B3\"><v>3</v></c>"
        "<c r=\"F3\"><v>2</v></c><c r=\"G3\"><v>6</v></c></row><row r=\"4\"><c r=\"F4\"><v>3</v></c><c r=\"G4\">"
        "<v>9</v></c></row>";
    const TZipEntries more = {{"xl/worksheets/sheet1.xml",
                               Xml(QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>")
                                       .arg(main, daten).toUtf8().constData())}};
    const QByteArray written =
        PutXlsxSheet(WorkbookOfTwoSheets(table.arg("Daten!B3"), more), "Daten", {{"Name", "Menge"}, {"", ""}, {"", "30"}}, English);
    TXlsxWorkbook book(written);
    for (const char* sheet : {"Summe", "Daten"}) {
        const QStringList cells = Texts(book.ReadSheet(int(book.SheetNames().indexOf(sheet)), English));
        for (const char* stale : {"G1=3", "G2=3", "G3=6", "G4=9"})
            EXPECT_FALSE(cells.contains(stale)) << sheet << " " << stale;
        EXPECT_TRUE(cells.contains("F3=2")) << sheet;
    }
    const TTextTable cutting{{"a", "b", "c", "d", "e", "f", "g"}, {"1"}};   // G2 of G2:G4, above the pivot table
    try {
        PutXlsxSheet(WorkbookOfTwoSheets({}, more), "Daten", cutting, English);
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).contains("data table of G2:G4")) << e.what();
    }
}
