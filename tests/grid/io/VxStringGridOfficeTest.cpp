#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/GridLimits.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/ZipArchive.h"
#include "support/HostileXml.h"
#include "support/PeakMemory.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Keeps the export notifications it is given.
class LoggingGrid : public TVxStringGrid {
public:
    QStringList Log;
    void ExportNotification(TGridExportState AState, int ARow) override
    {
        Log << QStringLiteral("%1:%2").arg(int(AState)).arg(ARow);
    }
};

// A fixed row and column around three by two data cells.
void Fill(TVxStringGrid& G)
{
    G.SetColCount(4);
    G.SetRowCount(3);
    const QStringList texts{"", "Name", "Value", "Note", "1", "alpha", "3.5", "two\nlines", "2", "beta", "-2", ""};
    for (int i = 0; i < texts.size(); ++i)
        G.SetCells(i % 4, i / 4, texts[i]);
}

QStringList AllCells(TVxStringGrid& G)
{
    QStringList cells;
    for (int r = 0; r < G.RowCount(); ++r)
        for (int c = 0; c < G.ColCount(); ++c)
            cells << G.Cells(c, r);
    return cells;
}

QByteArray ReadFile(const QString& Name)
{
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& Name, const QByteArray& Bytes)
{
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

// "A1:s" for each cell of the part: its reference and its type attribute.
QStringList CellTypes(const QByteArray& SheetXml)
{
    QStringList cells;
    QXmlStreamReader xml(SheetXml);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("c"))
            cells << xml.attributes().value("r").toString() + ":" + xml.attributes().value("t").toString();
    return cells;
}

class GridOffice : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(GridOffice, SheetRoundTripOverTheSaveRange)
{
    LoggingGrid g;
    Fill(g);
    g.SaveToXLS(Path("a.xlsx"), true);
    EXPECT_EQ(g.Log, (QStringList{"0:0", "5:0", "5:1", "5:2", "2:-1"}));

    TVxStringGrid back;
    back.LoadFromXLS(Path("a.xlsx"));
    EXPECT_EQ(back.ColCount(), 4);
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(AllCells(back), AllCells(g));

    // Without fixed cells only the data goes out, and comes back behind the fixed ones.
    g.SetSaveFixedCells(false);
    g.SaveToXLS(Path("b.xlsx"), false);
    TVxStringGrid data;
    data.SetSaveFixedCells(false);
    data.SetColCount(2);
    data.SetRowCount(2);
    data.SetCells(0, 0, "kept");
    data.LoadFromXLS(Path("b.xlsx"));
    EXPECT_EQ(data.ColCount(), 4);
    EXPECT_EQ(data.RowCount(), 3);
    EXPECT_EQ(data.Cells(0, 0), "kept");
    EXPECT_EQ(data.Cells(1, 1), "alpha");
    EXPECT_EQ(data.Cells(3, 1), "two\nlines");
}

// A character XML cannot hold is stored as "_xHHHH_", so a text that looks like such an escape keeps its "_" escaped:
// each comes back as typed.
TEST_F(GridOffice, TextsThatLookLikeEscapesComeBackAsTyped)
{
    TVxStringGrid g;
    const QStringList texts{"_x000D_", "a\nb\x01", "_x000D_\n_x000A_", "_x005F_x000D_", "__x0041__", "_x00D_", "x_x"};
    g.SetColCount(int(texts.size()));
    g.SetRowCount(1);
    for (int c = 0; c < texts.size(); ++c)
        g.SetCells(c, 0, texts[c]);
    g.SaveToXLS(Path("e.xlsx"), true);
    TVxStringGrid back;
    back.LoadFromXLS(Path("e.xlsx"));
    EXPECT_EQ(AllCells(back), texts);
}

TEST_F(GridOffice, NumbersAreWrittenAsNumbersAndEveryOtherTextAsAnInlineString)
{
    TVxStringGrid g;
    g.SetColCount(6);
    g.SetRowCount(1);
    const QStringList texts{"3.5", "007", "1.50", "-2", "x", ""};
    for (int c = 0; c < texts.size(); ++c)
        g.SetCells(c, 0, texts[c]);
    g.SaveToXLS(Path("n.xlsx"), true);
    TZipReader zip(ReadFile(Path("n.xlsx")));
    EXPECT_EQ(CellTypes(*zip.Read("xl/worksheets/sheet1.xml")),
              (QStringList{"A1:", "B1:inlineStr", "C1:inlineStr", "D1:", "E1:inlineStr"}));
    TVxStringGrid back;
    back.LoadFromXLS(Path("n.xlsx"));
    // The range is what the values reach, as in a binary workbook: the empty last column is not kept.
    EXPECT_EQ(AllCells(back), (QStringList{"3.5", "007", "1.50", "-2", "x"}));

    // The user's decimal separator reads and writes the numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    back.LoadFromXLS(Path("n.xlsx"));
    EXPECT_EQ(back.Cells(0, 0), "3,5");
}

TEST_F(GridOffice, ANamedSheetIsAddedOrReplacedAndTheOthersKept)
{
    TVxStringGrid g;
    Fill(g);
    g.SaveToXLSSheet(Path("s.xlsx"), "First");
    g.SetCells(1, 1, "changed");
    g.SaveToXLSSheet(Path("s.xlsx"), "Second");
    EXPECT_EQ(g.GetXLSSheets(Path("s.xlsx")), (QStringList{"First", "Second"}));
    g.SetCells(1, 1, "again");
    g.SaveToXLSSheet(Path("s.xlsx"), "second");
    EXPECT_EQ(g.GetXLSSheets(Path("s.xlsx")), (QStringList{"First", "Second"}));

    TVxStringGrid back;
    back.LoadFromXLSSheet(Path("s.xlsx"), "First");
    EXPECT_EQ(back.Cells(1, 1), "alpha");
    back.LoadFromXLSSheet(Path("s.xlsx"), "Second");
    EXPECT_EQ(back.Cells(1, 1), "again");
    back.LoadFromXLS(Path("s.xlsx"));   // the new workbook's sheet stays the active one
    EXPECT_EQ(back.Cells(1, 1), "alpha");

    try {
        back.LoadFromXLSSheet(Path("s.xlsx"), "second");
        ADD_FAILURE() << "a sheet name differing in case was loaded";
    } catch (const EVxGridError& e) {
        EXPECT_STREQ(e.what(), "Excel worksheet second not found");
    }
    EXPECT_EQ(back.Cells(1, 1), "alpha");
}

TEST_F(GridOffice, FailuresNameTheFileAndLeaveItAlone)
{
    TVxStringGrid g;
    Fill(g);
    bool hourglass = false;
    g.OnSaveCell = [&](QObject*, int, int, QString&) {
        hourglass = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    const QString missing = Path("no/such/folder/a.xlsx");
    try {
        g.SaveToXLS(missing, true);
        ADD_FAILURE() << "reported as saved";
    } catch (const EVxGridError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_THROW(g.SaveToDOC(Path("no/such/folder/a.docx"), true), EVxGridError);

    // A file that is no workbook is not replaced by one.
    const QByteArray legacy = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x');
    WriteFile(Path("old.xls"), legacy);
    try {
        g.SaveToXLSSheet(Path("old.xls"), "Sheet1");
        ADD_FAILURE() << "an old workbook was overwritten";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Incorrect XLS file: it is in the binary format of Office 97-2003, which is read "
                               "but cannot be written into");
    }
    EXPECT_EQ(ReadFile(Path("old.xls")), legacy);
    // An old workbook is read; a damaged one is refused as one.
    for (const auto& load : {std::function<void()>([&] { g.LoadFromXLS(Path("old.xls")); }),
                             std::function<void()>([&] { g.GetXLSSheets(Path("old.xls")); })}) {
        try {
            load();
            ADD_FAILURE() << "a damaged old workbook was read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Incorrect XLS file: ")) << e.what();
        }
    }
    EXPECT_EQ(g.Cells(1, 1), "alpha");
    EXPECT_THROW(g.LoadFromXLS(Path("none.xlsx")), std::runtime_error);
}

// A part declaring UTF-16 without a byte-order mark walked its entities past the guard, which read its bytes
// as ASCII: parts are decoded once, and the guard and the parser read the same characters.
TEST_F(GridOffice, PartsAreReadInTheEncodingTheyDeclareBehindTheGuard)
{
    const auto utf16 = [](const QString& Text) { return Declared_In("UTF-16LE", Text); };
    const QString bomb = Entity_Bomb(QStringLiteral("w"));
    const QString refusal = QStringLiteral(" holds a document type with declarations of its own (line 2, column 1)");
    TVxStringGrid g;
    Fill(g);
    g.SaveToXLS(Path("a.xlsx"), true);
    const QByteArray book = ReadFile(Path("a.xlsx"));
    const QString workbook = QString::fromUtf8(*TZipReader(book).Read("xl/workbook.xml"));
    ASSERT_TRUE(workbook.startsWith(QStringLiteral("<?xml ")));
    const QString body = workbook.mid(workbook.indexOf(QStringLiteral("?>")) + 2);

    // The same workbook in the encoding it names reads as before.
    WriteFile(Path("b.xlsx"), ReplaceZipEntries(book, {{"xl/workbook.xml", utf16(body)}}).value());
    TVxStringGrid h;
    h.LoadFromXLS(Path("b.xlsx"));
    EXPECT_EQ(h.Cells(1, 1), "alpha");

    // Each part the reader meets, the sheet's after the grid was asked for its room: refused, the grid as it was.
    h.SetCells(2, 2, "kept");
    const QStringList before = AllCells(h);
    for (const char* part : {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml"}) {
        SCOPED_TRACE(part);
        WriteFile(Path("c.xlsx"), ReplaceZipEntries(book, {{part, utf16(bomb)}}).value());
        try {
            h.LoadFromXLS(Path("c.xlsx"));
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Incorrect XLS file: the part " + QString(part) + refusal);
        }
        EXPECT_EQ(AllCells(h), before);
    }

    g.SaveToDOC(Path("d.docx"), true);
    WriteFile(Path("d.docx"),
              ReplaceZipEntries(ReadFile(Path("d.docx")), {{"word/document.xml", utf16(bomb)}}).value());
    try {
        g.AppendToDoc(Path("d.docx"), "here");
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith("the part word/document.xml" + refusal)) << e.what();
    }
}

// A sheet's cells may lie at its two far corners: the grid is sized to the range, but only the cells the sheet
// holds are written; a range that does not fit beside the grid's fixed cells is refused.
TEST_F(GridOffice, ASheetOfTwoFarCellsWritesTwoCells)
{
    WriteFile(Path("corners.xlsx"), ReplaceZipEntries(
        NewXlsxWorkbook("Sheet1", {{"x"}}, QLocale()),
        {{"xl/worksheets/sheet1.xml",
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first</t></is></c></row>"
          "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row></sheetData></worksheet>"}}).value());
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(2, 2, "old");
    g.SetSaveFixedCells(false);
    try {
        g.LoadFromXLS(Path("corners.xlsx"));   // one fixed column and row stay in front
        ADD_FAILURE() << "no refusal";
    } catch (const EVxGridError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "\"corners.xlsx\" holds more than a grid takes: more than 1048576 rows.");
    }
    EXPECT_EQ(g.Cells(2, 2), "old");

    g.SetSaveFixedCells(true);
    g.LoadFromXLS(Path("corners.xlsx"));
    EXPECT_EQ(g.ColCount(), 16384);
    EXPECT_EQ(g.RowCount(), 1048576);
    EXPECT_EQ(g.Cells(0, 0), "first");
    EXPECT_EQ(g.Cells(16383, 1048575), "2");
    EXPECT_EQ(g.Cells(2, 2), "");   // what the grid held in the range is gone
    g.SetCells(5, 5, "again");
    g.LoadFromXLS(Path("corners.xlsx"));   // over a grid that size, only the cells it stores are visited
    EXPECT_EQ(g.Cells(5, 5), "");
    EXPECT_EQ(g.Cells(16383, 1048575), "2");
}

namespace {

// The texts of the document's table cells, row by row, "|" between cells, and the alignment of right and
// centred ones; paragraphs outside tables as "p:text".
QStringList DocumentBody(const QByteArray& Docx)
{
    TZipReader zip(Docx);
    QXmlStreamReader xml(*zip.Read("word/document.xml"));
    QStringList body;
    QString row, text, align;
    int inTable = 0, cellsInRow = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("tbl"))
                ++inTable;
            else if (name == QLatin1String("p"))
                text.clear(), align.clear();
            else if (name == QLatin1String("t"))
                text += xml.readElementText();
            else if (name == QLatin1String("br"))
                text += "\n";
            else if (name == QLatin1String("jc"))
                align = "@" + xml.attributes().value("w:val").toString();
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("tbl"))
                --inTable;
            else if (name == QLatin1String("tc"))
                row += (cellsInRow++ ? "|" : "") + text + align;
            else if (name == QLatin1String("tr"))
                body << row, row.clear(), cellsInRow = 0;
            else if (name == QLatin1String("p") && !inTable)
                body << "p:" + text;
        }
    }
    return body;
}

} // namespace

TEST_F(GridOffice, DocumentsGetTheGridAsATable)
{
    TVxStringGrid g;
    Fill(g);
    g.OnGetAlignment = [](QObject*, int, int ACol, TAlignment& HA, TVAlignment&) {
        if (ACol == 2)
            HA = TAlignment::taRightJustify;
        if (ACol == 3)
            HA = TAlignment::taCenter;
    };
    g.SaveToDOC(Path("t.docx"), true);
    EXPECT_EQ(DocumentBody(ReadFile(Path("t.docx"))),
              (QStringList{"|Name|Value@right|Note@center", "1|alpha|3.5@right|two\nlines@center",
                           "2|beta|-2@right|@center", "p:"}));
}

TEST_F(GridOffice, AppendingGoesToTheBookmarkOrTheEndAndKeepsTheRest)
{
    const QByteArray styles = "<?xml version=\"1.0\"?><w:styles xmlns:w=\"x\"><!-- kept --></w:styles>";
    const TZipEntries parts{
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
         "<w:p><w:r><w:t>Before</w:t></w:r></w:p>"
         "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"here\"/><w:r><w:t>Mark</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>"
         "<w:p><w:r><w:t>After</w:t></w:r></w:p><w:sectPr/></w:body></w:document>"},
        {"word/styles.xml", styles},
    };
    WriteFile(Path("d.docx"), NewZipArchive(parts).value());
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetCells(0, 0, "a&b");
    g.SetCells(1, 0, "<c>");
    g.AppendToDoc(Path("d.docx"), "here");
    // A table cannot stand inside a paragraph: it goes after the one holding the bookmark.
    EXPECT_EQ(DocumentBody(ReadFile(Path("d.docx"))), (QStringList{"p:Before", "p:Mark", "a&b|<c>", "p:After"}));
    g.SetCells(0, 0, "end");
    g.AppendToDoc(Path("d.docx"), "elsewhere");
    EXPECT_EQ(DocumentBody(ReadFile(Path("d.docx"))),
              (QStringList{"p:Before", "p:Mark", "a&b|<c>", "p:After", "end|<c>", "p:"}));
    TZipReader zip(ReadFile(Path("d.docx")));
    EXPECT_EQ(zip.Read("word/styles.xml"), styles);
    EXPECT_TRUE(zip.Read("word/document.xml")->contains("<w:sectPr/></w:body>"));

    // A bookmark between paragraphs, as word processors leave one around a whole paragraph, went unseen.
    WriteFile(Path("between.docx"),
              NewZipArchive({{"word/document.xml",
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                              "<w:body><w:p><w:r><w:t>Before</w:t></w:r></w:p><w:bookmarkStart w:id=\"1\" "
                              "w:name=\"here\"/><w:p><w:r><w:t>After</w:t></w:r></w:p><w:bookmarkEnd w:id=\"1\"/>"
                              "<w:sectPr/></w:body></w:document>"}}).value());
    g.AppendToDoc(Path("between.docx"), "here");
    EXPECT_EQ(DocumentBody(ReadFile(Path("between.docx"))), (QStringList{"p:Before", "end|<c>", "p:After"}));

    WriteFile(Path("broken.docx"), ReadFile(Path("d.docx")).left(100));
    EXPECT_THROW(g.AppendToDoc(Path("broken.docx"), "here"), std::runtime_error);
}

// A document whose body stands in the default namespace got a table whose attributes stood in none: LibreOffice
// showed it without borders, widths or alignment. Every attribute of the table is in the document's namespace,
// whatever prefix the body has and wherever it is declared.
TEST_F(GridOffice, AnAppendedTablesAttributesStandInTheDocumentsNamespace)
{
    const QString main = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    const QString bodies[] = {
        "<document xmlns=\"%1\"><body><p><r><t>Text</t></r></p><sectPr/></body></document>",
        "<w:document xmlns:w=\"%1\"><x:body xmlns:x=\"%1\"><x:p/><x:sectPr/></x:body></w:document>",
    };
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetCells(0, 0, "a");
    for (const QString& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        WriteFile(Path("d.docx"), NewZipArchive({{"word/document.xml", body.arg(main).toUtf8()}}).value());
        g.AppendToDoc(Path("d.docx"), "none");
        QXmlStreamReader xml(*TZipReader(ReadFile(Path("d.docx"))).Read("word/document.xml"));
        int inTable = 0, attributes = 0;
        QStringList elsewhere;   // the table's elements and attributes outside the document's namespace
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (inTable > 0 || xml.name() == QLatin1String("tbl"))) {
                ++inTable;
                if (xml.namespaceUri() != main)
                    elsewhere << xml.qualifiedName().toString();
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    if (a.prefix() == QLatin1String("xml"))
                        continue;   // xml:space
                    ++attributes;
                    if (a.namespaceUri() != main)
                        elsewhere << xml.name().toString() + QLatin1Char('@') + a.qualifiedName().toString();
                }
            } else if (xml.isEndElement() && inTable > 0) {
                --inTable;
            }
        }
        EXPECT_FALSE(xml.hasError());
        EXPECT_GT(attributes, 0);
        EXPECT_EQ(elsewhere, QStringList());
    }
}

namespace {

void MakeDatabase(const QString& FileName,
                  const QStringList& Statements = {"CREATE TABLE parts (id INTEGER, name TEXT, price REAL)",
                                                   "INSERT INTO parts VALUES (1, 'bolt', 0.25), (2, NULL, 3.5), "
                                                   "(3, 'nut', NULL)"})
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
        db.setDatabaseName(FileName);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& statement : Statements)
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase("make");
}

// A budget for the test's loads, and the built-in one again after it.
class LoadBudget {
public:
    explicit LoadBudget(qint64 Bytes) { SetGridLoadBudgetBytes(Bytes); }
    ~LoadBudget() { SetGridLoadBudgetBytes(0); }
};

} // namespace

TEST_F(GridOffice, DatabaseTablesAndQueriesLoad)
{
    MakeDatabase(Path("parts.db"));
    const QByteArray before = ReadFile(Path("parts.db"));
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(10);
    g.SetCells(1, 9, "stale");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    g.LoadFromMDBTable(Path("parts.db"), "parts");
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.RowCount(), 4);   // the header row and exactly the three records
    EXPECT_EQ(AllCells(g), (QStringList{"", "id", "name", "price", "", "1", "bolt", "0,25", "", "2", "", "3,5",
                                        "", "3", "nut", ""}));

    g.LoadFromMDBSQL(Path("parts.db"), "SELECT name FROM parts WHERE id > 5");
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(1, 0), "name");
    EXPECT_EQ(g.Cells(1, 1), "");

    // Read-only: a query cannot change the file.
    EXPECT_THROW(g.LoadFromMDBSQL(Path("parts.db"), "DELETE FROM parts"), std::runtime_error);
    EXPECT_EQ(ReadFile(Path("parts.db")), before);

    WriteFile(Path("real.mdb"), QByteArray("\0\1\0\0Standard Jet DB\0", 19) + QByteArray(4096, '\0'));
    try {
        g.LoadFromMDBTable(Path("real.mdb"), "parts");
        ADD_FAILURE() << "read an .mdb file";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("not a database")) << e.what();
    }
    EXPECT_THROW(g.LoadFromMDBTable(Path("missing.db"), "parts"), std::runtime_error);
    EXPECT_FALSE(QFile::exists(Path("missing.db")));
}

// A result past the budget loaded its first 27 of 40 rows, told only through LeftOut; it is refused as every
// other reader refuses a file past the budget, and the grid stays as it was.
TEST_F(GridOffice, ADatabaseResultPastTheBudgetIsRefusedWhole)
{
    MakeDatabase(Path("forty.db"), {"CREATE VIEW forty AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                    "FROM c WHERE x < 40) SELECT x, printf('%.*c', 100, 'v') AS v FROM c"});
    const LoadBudget budget(27 * 2 * TGridLoadBudget::Item_Bytes + 27 * 102 * 2);   // 27 rows of "x" and "v"
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCells(1, 1, "kept");
    QString leftOut;
    try {
        g.LoadFromMDBSQL(Path("forty.db"), "SELECT * FROM forty", &leftOut);
        ADD_FAILURE() << "loaded in part";
    } catch (const EVxGridError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), HoldsMoreThanAGridTakes(Path("forty.db"), TGridLimit::glBudget));
    }
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(1, 1), "kept");
    EXPECT_TRUE(leftOut.isEmpty());
    g.LoadFromMDBSQL(Path("forty.db"), "SELECT * FROM forty LIMIT 27", &leftOut);
    EXPECT_EQ(g.RowCount(), 28);
}

// A value just under the limit on one value was built several times over: 500 M characters loaded at 3.2 GB
// of a 2 GB budget, and one of 32 M characters peaked at 176 MB on a 64 MB budget. The engine's copy and the
// text made beside it count together, and the text is copied once on its way into the grid, so a load keeps
// within twice the bytes its cells may keep (the budget's other half is the file's and the engine's).
TEST_F(GridOffice, ADatabaseValueJustUnderTheLimitKeepsTheLoadInItsBudget)
{
    constexpr qint64 keep = 64 << 20;
    const LoadBudget budget(keep);
    MakeDatabase(Path("one.db"), {"CREATE TABLE one (v)", QStringLiteral("INSERT INTO one VALUES (printf('%.*c', "
                                                                         "%1, 'v'))").arg(keep / 3 - 1024)});
    TVxStringGrid g;
    ExpectPeakUnder(2 * keep, "a database value of 21 M characters", [&] {
        g.LoadFromMDBSQL(Path("one.db"), "SELECT * FROM one");
    });
    EXPECT_EQ(g.Cells(1, 1).size(), keep / 3 - 1024);
}
