// A write into a sheet judged by LibreOffice recalculating the whole workbook: a chain of sheets ("Summe" reads the
// written "Daten", "Bericht" reads "Summe" by its name, through a name and as a range, and holds an array formula over
// "Daten"), written by openpyxl and given its results by LibreOffice. After the grid writes "Daten", no cell of any
// sheet keeps a result, for the grid's own reader or openpyxl's, that the recalculation does not give.
#include "grid/core/VxStringGrid.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

const char* const kScript = R"PY(
import json, sys
import openpyxl
mode, path = sys.argv[1], sys.argv[2]
if mode == "write":
    book = openpyxl.Workbook()
    daten = book.active
    daten.title = "Daten"
    for row in (("Name", "Menge"), ("Apfel", 2), ("Birne", 3), ("Kiwi", 4)):
        daten.append(row)
    summe = book.create_sheet("Summe")
    for ref, f in (("A1", "=SUM(Daten!B2:B4)"), ("A2", "=A1*2"), ("A3", "=Daten!B2"), ("A4", "=Daten!B3"),
                   ("A5", "=Daten!B4"), ("A6", "=1+1"), ("B1", "=Bericht!A4+1")):
        summe[ref] = f
    bericht = book.create_sheet("Bericht")
    for ref, f in (("A1", "=Summe!A1*10"), ("A2", "=Gesamt*2"), ("A3", "=SUM(Summe!A3:A5)"), ("A4", "=1+1"),
                   ("B1", "=Daten!B2:B4*10"), ("C1", "=Kette+1")):
        bericht[ref] = f
    bericht.formula_attributes["B1"] = {"t": "array", "ref": "B1:B3"}
    book.create_named_range("Gesamt", summe, "$A$1")
    book.create_named_range("Kette", bericht, "$A$2")
    book.save(path)
else:   # the results the workbook keeps, as openpyxl reads them
    book = openpyxl.load_workbook(path, data_only=True)
    json.dump({s.title: {c.coordinate: str(c.value) for row in s.iter_rows() for c in row if c.value is not None}
               for s in book.worksheets}, sys.stdout)
)PY";

struct LibreOfficeRecalculates : LibreOffice {
    static std::optional<QByteArray> Python(const QStringList& Args) { return RunPython(kScript, Args); }
    // LibreOffice calculating every formula of every workbook it loads, whatever results the file keeps.
    void AlwaysRecalculate()
    {
        QDir().mkpath(Path("profile/user"));
        Write("profile/user/registrymodifications.xcu",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
              "oor:op=\"fuse\"><value>0</value></prop></item></oor:items>");
    }
    // openpyxl.xlsx as LibreOffice saves it (with the results and chart caches it keeps), as book.xlsx with "Daten"
    // written by the grid, and converted to CSV by LibreOffice recalculating.
    void WrittenAfterLibreOffice()
    {
        AlwaysRecalculate();
        Convert("xlsx:Calc MS Excel 2007 XML", {Path("openpyxl.xlsx")});
        ASSERT_TRUE(QFile::copy(Path("out/openpyxl.xlsx"), Path("book.xlsx")));
        TVxStringGrid g;
        FillWithoutFixedCells(g, 2, {{"Name", "Menge"}, {"Kirsche", "20"}, {"Birne", "30"}, {"Kiwi", "40"}});
        g.SaveToXLSSheet(Path("book.xlsx"), "Daten");
        Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", {Path("book.xlsx")});
    }
    // The workbook Script writes, saved by LibreOffice and written into by the grid (WrittenAfterLibreOffice), and no
    // cell of Sheets keeping a result the recalculation does not give; false when the script failed.
    bool WrittenWithNoStaleCell(const char* Script, const QStringList& Sheets)
    {
        if (!RunPython(Script, {"write", Path("openpyxl.xlsx")}))
            return false;
        WrittenAfterLibreOffice();
        ExpectNoStaleCell(Sheets);
        return true;
    }
    // No cell of Sheets keeps a result, for the grid's own reader or openpyxl's, that the recalculation does not give.
    void ExpectNoStaleCell(const QStringList& Sheets)
    {
        const std::optional<QByteArray> kept = Python({"read", Path("book.xlsx")});
        ASSERT_TRUE(kept);
        const QJsonObject openpyxl = QJsonDocument::fromJson(*kept).object();
        for (const QString& sheet : Sheets) {
            SCOPED_TRACE(sheet.toStdString());
            const QMap<QString, QString> right = Recalculated(Path("out/book-" + sheet + ".csv"));
            ASSERT_FALSE(right.isEmpty());
            TVxStringGrid ours;
            FillWithoutFixedCells(ours, 1, {});
            ours.LoadFromXLSSheet(Path("book.xlsx"), sheet);
            const QList<QStringList> rows = AllCells(ours);
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    if (!rows[r][c].isEmpty()) {
                        const QString at = QString(QChar(u'A' + c)) + QString::number(r + 1);
                        EXPECT_EQ(rows[r][c], right.value(at)) << "the grid reads " << at.toStdString();
                    }
            const QJsonObject theirs = openpyxl[sheet].toObject();
            for (auto it = theirs.begin(); it != theirs.end(); ++it) {
                QString value = it.value().toString();
                if (value.endsWith(".0"))
                    value.chop(2);
                EXPECT_EQ(value, right.value(it.key())) << "openpyxl reads " << it.key().toStdString();
            }
        }
    }
    // Each cell of Right in Sheet as LibreOffice recalculated it.
    void ExpectRecalculated(const QString& Sheet, const QMap<QString, QString>& Right)
    {
        const QMap<QString, QString> cells = Recalculated(Path("out/book-" + Sheet + ".csv"));
        for (auto it = Right.begin(); it != Right.end(); ++it)
            EXPECT_EQ(cells.value(it.key()), it.value()) << Sheet.toStdString() << "!" << it.key().toStdString();
    }
    // A sheet of a workbook LibreOffice wrote as CSV, every cell by its address.
    QMap<QString, QString> Recalculated(const QString& Csv)
    {
        TVxStringGrid g;
        FillWithoutFixedCells(g, 1, {});
        g.SetDelimiter(',');
        g.LoadFromCSV(Csv);
        QMap<QString, QString> cells;
        const QList<QStringList> rows = AllCells(g);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    cells.insert(QString(QChar(u'A' + c)) + QString::number(r + 1), rows[r][c]);
        return cells;
    }
};

} // namespace

TEST_F(LibreOfficeRecalculates, NoCellKeepsAResultTheRecalculationDoesNotGive)
{
    if (!WrittenWithNoStaleCell(kScript, {"Daten", "Summe", "Bericht"}))
        return;
    // The recalculation itself: the chain reached through three sheets and two names.
    ExpectRecalculated("Bericht", {{"A1", "900"}, {"A2", "180"}, {"C1", "181"}, {"B3", "400"}});
}

namespace {

// Other things that read "Daten": a name over its column used by a validation list, a count and a product; a
// validation list on its cells directly; a conditional format comparing with one of them; a hyperlink formula
// showing one; a chart on a sheet of its own over its numbers.
const char* const kOtherDependantsScript = R"PY(
import re, sys, zipfile
import openpyxl
from openpyxl.chart import BarChart, Reference
from openpyxl.formatting.rule import CellIsRule
from openpyxl.styles import PatternFill
from openpyxl.worksheet.datavalidation import DataValidation
mode, path = sys.argv[1], sys.argv[2]
if mode == "charts":   # every number a chart keeps of the cells it shows, its namespace prefixed or not
    with zipfile.ZipFile(path) as z:
        print(" ".join(v for n in sorted(z.namelist()) if n.startswith("xl/charts/chart")
                       for cache in re.findall(r"<(?:c:)?numCache>.*?</(?:c:)?numCache>", z.read(n).decode(), re.S)
                       for v in re.findall(r"<(?:c:)?v>([^<]*)</(?:c:)?v>", cache)))
    sys.exit(0)
book = openpyxl.Workbook()
daten = book.active
daten.title = "Daten"
for row in (("Name", "Menge"), ("Apfel", 2), ("Birne", 3), ("Kiwi", 4)):
    daten.append(row)
book.create_named_range("Liste", daten, "$A$2:$A$4")
bericht = book.create_sheet("Bericht")
for ref, f in (("A1", '=HYPERLINK("#Daten!A2",Daten!A2)'), ("A2", '=COUNTIF(Liste,"Kiwi")'),
               ("A3", '=SUMPRODUCT((Liste="Birne")*Daten!B2:B4)'), ("A4", "=Daten!B4")):
    bericht[ref] = f
bericht["B1"] = "zu den Daten"
bericht["B1"].hyperlink = "#Daten!A1"
for formula, cell in (("Liste", "C1"), ("Daten!$A$2:$A$4", "C2")):
    dv = DataValidation(type="list", formula1=formula)
    bericht.add_data_validation(dv)
    dv.add(cell)
bericht.conditional_formatting.add("A4", CellIsRule(operator="greaterThan", formula=["Daten!$B$3"],
                                                    fill=PatternFill("solid", start_color="FFFF00")))
grafik = book.create_sheet("Grafik")
chart = BarChart()
chart.add_data(Reference(daten, min_col=2, min_row=1, max_row=4), titles_from_data=True)
chart.set_categories(Reference(daten, min_col=1, min_row=2, max_row=4))
grafik.add_chart(chart, "A1")
book.save(path)
)PY";

} // namespace

// Beside the formulas above, what else reads a written sheet: names used by validation lists and formulas, the lists
// themselves, conditional formats, hyperlinks and a chart on another sheet. None shows a value the recalculation
// does not: a chart keeps no copy of the old numbers.
TEST_F(LibreOfficeRecalculates, OtherDependantsShowNoValueTheRecalculationDoesNot)
{
    if (!WrittenWithNoStaleCell(kOtherDependantsScript, {"Daten", "Bericht"}))
        return;
    ExpectRecalculated("Bericht", {{"A1", "Kirsche"}, {"A2", "1"}, {"A3", "30"}});
    const std::optional<QByteArray> before = RunPython(kOtherDependantsScript, {"charts", Path("out/openpyxl.xlsx")});
    const std::optional<QByteArray> charts = RunPython(kOtherDependantsScript, {"charts", Path("book.xlsx")});
    ASSERT_TRUE(before && charts);
    EXPECT_EQ(QString::fromUtf8(*before).trimmed(), "2 3 4");   // LibreOffice keeps a copy
    const QString kept = QString::fromUtf8(*charts).trimmed();
    EXPECT_TRUE(kept.isEmpty() || kept == "20 30 40") << kept.toStdString();
}

namespace {

// A workbook whose "Bericht" reads its own "Daten" and "Summe" (which sums "Daten") through links: the layout, in JSON,
// gives each link's target and the copy it keeps, [sheet index, cell, value] each, and the formulas of "Bericht".
const char* const kLinkScript = R"PY(
import json, os, re, sys, zipfile
import openpyxl
from openpyxl.chart import BarChart, Reference
from openpyxl.workbook.defined_name import DefinedName
from openpyxl.worksheet.table import Table
path, layout = sys.argv[1], sys.argv[2]
if layout == "read":   # each link's target and the copy it keeps, as openpyxl reads them
    json.dump([[link.file_link.Target] + ["%s=%s" % (c.r, c.v) for data in link.externalBook.sheetDataSet.sheetData
                                          for row in data.row for c in row.cell]
               for link in openpyxl.load_workbook(path)._external_links], sys.stdout)
    sys.exit(0)
layout = json.loads(layout)
book = openpyxl.Workbook()
daten = book.active
daten.title = "Daten"
for row in (("Name", "Menge"), ("Apfel", 2), ("Birne", 3)):
    daten.append(row)
book.create_sheet("Summe")["A1"] = "=SUM(Daten!B2:B3)"
bericht = book.create_sheet("Bericht")
for ref, f in layout["formulas"]:
    bericht[ref] = f
for name, text in layout.get("names", []):
    book.defined_names.append(DefinedName(name, attr_text=text))
for title, cells, table in layout.get("sheets", []):   # after "Bericht": its part stays sheet3.xml
    sheet = book.create_sheet(title)
    for ref, f in cells:
        sheet[ref] = f
    sheet.add_table(Table(displayName=table, ref="A1:A%d" % len(cells)))
charts = layout.get("charts", [])   # each series' reference and the copy it keeps, put in after the save
for _ in charts:
    chart = BarChart()
    chart.add_data(Reference(bericht, min_col=1, min_row=1, max_row=2))
    bericht.add_chart(chart, "H1")
book.save(path + ".tmp")
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
def sheet_data(cells):
    data = ""
    for sheet in sorted({c[0] for c in cells}):
        rows = {}
        for _, ref, value in (c for c in cells if c[0] == sheet):
            rows.setdefault(int(re.sub("[A-Z]", "", ref)), []).append(
                "<cell r='%s'><v>%s</v></cell>" % (ref, value) if isinstance(value, (int, float))
                else "<cell r='%s' t='str'><v>%s</v></cell>" % (ref, value))
        data += "<sheetData sheetId='%d'>%s</sheetData>" % (sheet, "".join(
            "<row r='%d'>%s</row>" % (r, "".join(rows[r])) for r in sorted(rows)))
    return data
links = layout["links"]
with zipfile.ZipFile(path + ".tmp") as src, zipfile.ZipFile(path, "w") as out:
    for item in src.infolist():
        data = src.read(item.filename).decode()
        if item.filename == "xl/worksheets/sheet3.xml":   # "Bericht", its formulas' results as a calculation left them
            for ref, value in layout.get("results", {}).items():
                data = re.sub(r'(<c r="%s"[^>]*>\s*<f>[^<]*</f>)\s*(?:<v\s*/>|<v>[^<]*</v>)?' % ref,
                              lambda m: m.group(1) + "<v>%s</v>" % value, data)
        chart = re.fullmatch(r"xl/charts/chart(\d+)\.xml", item.filename)
        if chart:
            ref, copy = charts[int(chart.group(1)) - 1]
            data = re.sub(r"<numRef><f>[^<]*</f></numRef>", lambda m: (
                "<numRef><f>%s</f><numCache><formatCode>General</formatCode><ptCount val='%d'/>%s</numCache></numRef>"
                % (ref, len(copy), "".join("<pt idx='%d'><v>%s</v></pt>" % (i, v) for i, v in enumerate(copy)))), data)
        if item.filename == "[Content_Types].xml":
            data = data.replace("</Types>", "".join(
                "<Override PartName='/xl/externalLinks/externalLink%d.xml' ContentType='application/"
                "vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml'/>" % (i + 1)
                for i in range(len(links))) + "</Types>")
        elif item.filename == "xl/workbook.xml":
            data = data.replace("</sheets>", "</sheets><externalReferences xmlns:r='%s'>" % R + "".join(
                "<externalReference r:id='rIdL%d'/>" % (i + 1) for i in range(len(links))) + "</externalReferences>")
        elif item.filename == "xl/_rels/workbook.xml.rels":
            data = data.replace("</Relationships>", "".join(
                "<Relationship Id='rIdL%d' Type='%s/externalLink' Target='externalLinks/externalLink%d.xml'/>"
                % (i + 1, R, i + 1) for i in range(len(links))) + "</Relationships>")
        out.writestr(item, data)
    for i, (target, cells) in enumerate(links):
        out.writestr("xl/externalLinks/externalLink%d.xml" % (i + 1),
                     "<externalLink xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' xmlns:r='%s'>"
                     "<externalBook r:id='rId1'><sheetNames>%s</sheetNames><sheetDataSet>%s</sheetDataSet>"
                     "</externalBook></externalLink>"
                     % (R, "".join("<sheetName val='%s'/>" % n for n in layout.get("linkSheets", ["Daten", "Summe"])),
                        sheet_data(cells)))
        out.writestr("xl/externalLinks/_rels/externalLink%d.xml.rels" % (i + 1),
                     "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                     "<Relationship Id='rId1' Type='%s/externalLinkPath' Target='%s' TargetMode='External'/>"
                     "</Relationships>" % (R, target.replace("&", "&amp;").replace("'", "&apos;")))
)PY";

// The links, each a target and its copy ([sheet index, cell, value] each), the formulas of "Bericht" and the
// numbers they keep as results, in JSON; with More's keys beside them: "names" ([name, text] each), "sheets" after
// "Bericht" ([title, [[cell, formula]...], the name of the table over its column A] each), "charts" on "Bericht"
// ([the series' reference, [the values its copy keeps]] each) and "linkSheets" (the sheets the links name).
QString LinkLayout(const QList<std::pair<QString, QJsonArray>>& Links,
                   const QList<std::pair<QString, QString>>& Formulas, const QJsonObject& Results = {},
                   QJsonObject More = {})
{
    QJsonArray links, formulas;
    for (const auto& [target, copy] : Links)
        links.append(QJsonArray{target, copy});
    for (const auto& [cell, formula] : Formulas)
        formulas.append(QJsonArray{cell, formula});
    More.insert("links", links);
    More.insert("formulas", formulas);
    More.insert("results", Results);
    return QString::fromUtf8(QJsonDocument(More).toJson());
}

// Each link's target and copy, as openpyxl reads them after the write.
QStringList LinkCopies(const std::optional<QByteArray>& Read)
{
    QStringList links;
    if (Read)
        for (const QVariant& link : QJsonDocument::fromJson(*Read).toVariant().toList())
            links << link.toStringList().join(" ");
    return links;
}

} // namespace

// A program that does not follow links shows what a link keeps: a link to the workbook itself kept the old cells
// after a write. Its copy is what the cells now hold; another book's copy stays; LibreOffice, which follows the
// links it can, agrees.
TEST_F(LibreOfficeRecalculates, ALinkToTheWorkbookItselfShowsTheWrittenCells)
{
    const QString url = "file://" + Path("book.xlsx");
    const QJsonArray bookCopy{QJsonArray{0, "B2", 2}, QJsonArray{0, "A2", "Apfel"}, QJsonArray{1, "A1", 5}};
    const QString layout =
        LinkLayout({{"book.xlsx", bookCopy}, {url, QJsonArray{QJsonArray{0, "B3", 3}}},
                    {"other.xlsx", QJsonArray{QJsonArray{0, "B2", 7}}}},
                   {{"A1", "=[1]Daten!B2*10"}, {"A2", "=[2]Daten!B3*10"}, {"A3", "=[3]Daten!B2*10"},
                    {"A4", "=[1]Daten!A2"}, {"A5", "=[1]Summe!A1*10"}},
                   {{"A1", 20}, {"A2", 30}, {"A3", 70}, {"A5", 50}});
    if (!RunPython(kLinkScript, {Path("book.xlsx"), layout}))
        return;
    AlwaysRecalculate();
    TVxStringGrid g;
    FillWithoutFixedCells(g, 2, {{"Name", "Menge"}, {"Kirsche", "20"}, {"Birne", "30"}});
    g.SaveToXLSSheet(Path("book.xlsx"), "Daten");
    EXPECT_EQ(LinkCopies(RunPython(kLinkScript, {Path("book.xlsx"), "read"})),
              (QStringList{"book.xlsx B2=20 A2=Kirsche A1=5", url + " B3=30", "other.xlsx B2=7"}));
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", {Path("book.xlsx")});
    const QMap<QString, QString> bericht = Recalculated(Path("out/book-Bericht.csv"));
    EXPECT_EQ(bericht.value("A1"), "200");
    EXPECT_EQ(bericht.value("A2"), "300");
    EXPECT_EQ(bericht.value("A3"), "70");
    EXPECT_EQ(bericht.value("A4"), "Kirsche");
    // The copy of a cell the grid cannot calculate ("Summe"!A1, the sum of the written cells) keeps its old value:
    // LibreOffice takes the workbook's own cells for a link to it, and the formula reading it keeps no result.
    EXPECT_EQ(bericht.value("A5"), "500");
    ExpectNoStaleCell({"Bericht", "Summe"});
    // A formula reading the other book's "Daten" keeps its result, which a reader that does not calculate shows.
    TVxStringGrid read;
    FillWithoutFixedCells(read, 1, {});
    read.LoadFromXLSSheet(Path("book.xlsx"), "Bericht");
    EXPECT_EQ(read.Cells(0, 2), "70");
}

// A workbook beyond ASCII, "#" and blanks in its name, linked to itself in every spelling its writers use: each copy
// holds the written cells, and LibreOffice, which shows the copy where it does not follow the link, the new values.
// A link naming a file that is not here keeps its copy: it may be another book of that name or one renamed since.
TEST_F(LibreOfficeRecalculates, ALinkToTheWorkbookItselfInEverySpellingShowsTheWrittenCells)
{
    const QString name = QStringLiteral("B\u00FCcher 2024 #1.xlsx"), book = Path(name);
    const QString folder = QFileInfo(Dir.path()).fileName();
    ASSERT_TRUE(QDir(Dir.path()).mkdir("sub"));
    const QStringList self = {name,
                              QString::fromLatin1(QUrl::toPercentEncoding(name)),
                              "sub/../" + name,
                              "..\\" + folder + "\\" + name,
                              book,
                              QUrl::fromLocalFile(book).toString(QUrl::FullyEncoded),
                              "file://localhost" + QUrl::fromLocalFile(book).path(QUrl::FullyEncoded),
                              "file://" + book,
                              "link.xlsx"};
    const QStringList elsewhere = {QStringLiteral("B\u00DCCHER 2024 #1.xlsx"), "C:\\Users\\anna\\" + name,
                                   "file:///C:/Users/anna/" + QString::fromLatin1(QUrl::toPercentEncoding(name))};
    QList<std::pair<QString, QJsonArray>> links;
    QList<std::pair<QString, QString>> formulas;
    QStringList copies, values;
    for (const QString& target : self + elsewhere) {
        const bool mine = self.contains(target);
        links.push_back({target, QJsonArray{QJsonArray{0, "B2", 2}}});
        formulas.push_back({"A" + QString::number(links.size()), QStringLiteral("=[%1]Daten!B2*10").arg(links.size())});
        copies << target + (mine ? " B2=20" : " B2=2");
        values << (mine ? "200" : "20");
    }
    if (!RunPython(kLinkScript, {book, LinkLayout(links, formulas)}))
        return;
    ASSERT_TRUE(QFile::link(book, Path("link.xlsx")));
    AlwaysRecalculate();
    TVxStringGrid g;
    FillWithoutFixedCells(g, 2, {{"Name", "Menge"}, {"Kirsche", "20"}, {"Birne", "30"}});
    g.SaveToXLSSheet(book, "Daten");
    EXPECT_EQ(LinkCopies(RunPython(kLinkScript, {book, "read"})), copies);
    ASSERT_TRUE(QFile::copy(book, Path("book.xlsx")));
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", {Path("book.xlsx")});
    const QMap<QString, QString> bericht = Recalculated(Path("out/book-Bericht.csv"));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(bericht.value("A" + QString::number(i + 1)), values[i]) << links[i].first.toStdString();
}

// The twins of a formula reading another book's "Daten" and of a table on a sheet the write reaches: a defined
// name and a chart series reading another book's "Daten" keep what they show, one reading the workbook's own shows
// the written cells; tables on sheets reaching "Daten" through a name, INDIRECT or a link to the workbook itself,
// a name over such a table, and a formula reaching "Daten" through two links to the workbook itself show what
// LibreOffice recalculates.
TEST_F(LibreOfficeRecalculates, NamesChartsAndTablesReachingTheSheetThroughLinksShowWhatTheRecalculationDoes)
{
    const QString url = "file://" + Path("book.xlsx");
    const QJsonObject more{
        {"linkSheets", QJsonArray{"Daten", "Summe", "Bericht", "Mitte"}},
        {"names", QJsonArray{QJsonArray{"Rel", "Daten!$B$3"}, QJsonArray{"Fremd", "[3]Daten!$B$2"},
                             QJsonArray{"Eigen", "[1]Daten!$B$2"}, QJsonArray{"WerteMitte", "TabMitte[Wert]"}}},
        {"sheets", QJsonArray{QJsonArray{"Mitte", QJsonArray{QJsonArray{"A1", "Wert"}, QJsonArray{"A2", "=Rel*1"},
                                                           QJsonArray{"A3", "=INDIRECT(\"Daten!B2\")*1"}},
                                         "TabMitte"},
                              QJsonArray{"Ecke", QJsonArray{QJsonArray{"A1", "Wert"}, QJsonArray{"A2", "=[1]Daten!B2*1"}},
                                         "TabEcke"}}},
        {"charts", QJsonArray{QJsonArray{"[3]Daten!$B$2:$B$3", QJsonArray{7, 8}},
                              QJsonArray{"[1]Daten!$B$2:$B$3", QJsonArray{2, 3}}}}};
    const QString layout =
        LinkLayout({{"book.xlsx", QJsonArray{QJsonArray{0, "B2", 2}, QJsonArray{0, "B3", 3}}},
                    {url, QJsonArray{QJsonArray{3, "A2", 3}}},
                    {"other.xlsx", QJsonArray{QJsonArray{0, "B2", 7}, QJsonArray{0, "B3", 8}}}},
                   {{"A1", "=Fremd*10"}, {"A2", "=Eigen*10"}, {"A3", "=SUM(TabMitte[Wert])"},
                    {"A4", "=SUM(TabEcke[Wert])"}, {"A5", "=[2]Mitte!A2*10"}, {"A6", "=SUM(WerteMitte)*2"}},
                   {{"A1", 70}, {"A2", 20}, {"A3", 5}, {"A4", 2}, {"A5", 30}, {"A6", 10}}, more);
    if (!RunPython(kLinkScript, {Path("book.xlsx"), layout}))
        return;
    const std::optional<QByteArray> before = RunPython(kOtherDependantsScript, {"charts", Path("book.xlsx")});
    ASSERT_TRUE(before);
    EXPECT_EQ(QString::fromUtf8(*before).trimmed(), "7 8 2 3");
    AlwaysRecalculate();
    TVxStringGrid g;
    FillWithoutFixedCells(g, 2, {{"Name", "Menge"}, {"Kirsche", "20"}, {"Birne", "30"}});
    g.SaveToXLSSheet(Path("book.xlsx"), "Daten");
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", {Path("book.xlsx")});
    const QMap<QString, QString> bericht = Recalculated(Path("out/book-Bericht.csv"));
    const QMap<QString, QString> right = {{"A1", "70"}, {"A2", "200"}, {"A3", "50"},
                                          {"A4", "20"}, {"A5", "300"}, {"A6", "100"}};
    for (auto it = right.begin(); it != right.end(); ++it)
        EXPECT_EQ(bericht.value(it.key()), it.value()) << it.key().toStdString();
    ExpectNoStaleCell({"Bericht", "Mitte", "Ecke"});
    TVxStringGrid read;
    FillWithoutFixedCells(read, 1, {});
    read.LoadFromXLSSheet(Path("book.xlsx"), "Bericht");
    EXPECT_EQ(read.Cells(0, 0), "70");
    const std::optional<QByteArray> charts = RunPython(kOtherDependantsScript, {"charts", Path("book.xlsx")});
    ASSERT_TRUE(charts);
    const QString kept = QString::fromUtf8(*charts).trimmed();
    EXPECT_TRUE(kept == "7 8" || kept == "7 8 20 30") << kept.toStdString();
}

namespace {

// Formulas that reach the written "Daten" in other ways: a table's column on it and one on "Summe", which reads it,
// directly and through a name; a name with relative references; INDIRECT and OFFSET naming it, or INDIRECT taking
// its name from a cell; a range of sheets it stands in. "Daten" itself keeps a conditional format and a validation
// list over the written cells.
const char* const kOtherWaysScript = R"PY(
import json, sys
import openpyxl
from openpyxl.formatting.rule import CellIsRule
from openpyxl.styles import PatternFill
from openpyxl.workbook.defined_name import DefinedName
from openpyxl.worksheet.datavalidation import DataValidation
from openpyxl.worksheet.table import Table
mode, path = sys.argv[1], sys.argv[2]
if mode == "kept":   # what "Daten" keeps beside its cells
    daten = openpyxl.load_workbook(path)["Daten"]
    json.dump([[str(r.sqref) for r in daten.conditional_formatting],
               [str(v.sqref) + " " + str(v.formula1) for v in daten.data_validations.dataValidation]], sys.stdout)
    sys.exit(0)
book = openpyxl.Workbook()
book.active.title = "Anfang"
book.active["B2"] = 1
daten = book.create_sheet("Daten")
for row in (("Name", "Menge"), ("Apfel", 2), ("Birne", 3), ("Kiwi", 4)):
    daten.append(row)
daten.add_table(Table(displayName="TabDaten", ref="A1:B4"))
for ref, f in (("D1", "=Summe!A2*2"), ("D2", "=SUM(B2:B4)"), ("D3", "=SUM(TabSumme[Wert])"), ("D4", "=Rel+1"),
               ("D5", '=INDIRECT("B3")'), ("D6", "=D2+1")):
    daten[ref] = f
daten.conditional_formatting.add("B2:B4", CellIsRule(operator="greaterThan", formula=["10"],
                                                     fill=PatternFill("solid", start_color="FFFF00")))
dv = DataValidation(type="list", formula1='"Apfel,Birne,Kiwi,Kirsche"')
daten.add_data_validation(dv)
dv.add("A2:A4")
book.create_sheet("Ende")["B2"] = 100
summe = book.create_sheet("Summe")
for row in (("Wert",), ("=Daten!B2*1",), ("=Daten!B3*1",), ("=Daten!B4*1",)):
    summe.append(row)
summe.add_table(Table(displayName="TabSumme", ref="A1:A4"))
bericht = book.create_sheet("Bericht")
for ref, f in (("A1", "=Rel*10"), ("A2", "=SUM(TabSumme[Wert])"), ("A3", "=SUM(TabDaten[Menge])"),
               ("A4", '=INDIRECT("Daten!B2")*10'), ("A5", "=OFFSET(Daten!A1,2,1)"),
               ("A6", '=INDIRECT(B6&"!B4")'), ("B6", "Daten"), ("A7", "=SUM(Anfang:Ende!B2)"),
               ("A8", "=SUM(Anfang:Ende!B3:B4)"), ("A9", "=SUM(Werte)*2")):
    bericht[ref] = f
book.defined_names.append(DefinedName("Rel", attr_text="Daten!B3"))
book.defined_names.append(DefinedName("Werte", attr_text="TabSumme[Wert]"))
book.save(path)
)PY";

} // namespace

// Tables, a name with relative references, INDIRECT, OFFSET and ranges of sheets reach the written sheet: none shows
// a value the recalculation does not, and the written sheet keeps its conditional format and validation list.
TEST_F(LibreOfficeRecalculates, OtherWaysOfReachingTheSheetShowNoValueTheRecalculationDoesNot)
{
    if (!WrittenWithNoStaleCell(kOtherWaysScript, {"Daten", "Summe", "Bericht"}))
        return;
    ExpectRecalculated("Bericht", {{"A1", "300"}, {"A2", "90"}, {"A3", "90"}, {"A4", "200"}, {"A5", "30"},
                                   {"A6", "40"}, {"A7", "121"}, {"A8", "70"}, {"A9", "180"}});
    const std::optional<QByteArray> kept = RunPython(kOtherWaysScript, {"kept", Path("book.xlsx")});
    ASSERT_TRUE(kept);
    EXPECT_EQ(QString::fromUtf8(*kept), "[[\"B2:B4\"], [\"A2:A4 \\\"Apfel,Birne,Kiwi,Kirsche\\\"\"]]");
}

namespace {

// Formula shapes other writers put beside those above: references in lower case, whole columns and rows inside
// INDEX, MATCH, COUNTIF, SUMIF and VLOOKUP, a criterion text holding "Daten!", names scoped to one sheet, a name over
// a name over a whole column, sheets whose quoted names hold blanks and an apostrophe,
// a range of cells on a sheet the write reaches, and a chain three sheets deep read back through whole rows.
const char* const kShapesScript = R"PY(
import sys
import openpyxl
from openpyxl.workbook.defined_name import DefinedName
book = openpyxl.Workbook()
book.active.title = "Anfang"
book.active["B2"] = 1
daten = book.create_sheet("Daten")
for row in (("Name", "Menge"), ("Apfel", 2), ("Birne", 3), ("Kiwi", 4)):
    daten.append(row)
book.create_sheet("Ende")["B2"] = 100
summe = book.create_sheet("Summe 2024")
for ref, f in (("A1", "=sum(daten!b:b)"), ("A2", '=COUNTIF(Daten!A:A,"Kiwi")'),
               ("A3", '=SUMIF(Daten!A:A,"<>Daten!x",Daten!B:B)'), ("A4", '=VLOOKUP("Kiwi",Daten!A:B,2,0)'),
               ("C1", "=INDEX(A:A,1)*2"), ("C2", "=MATCH(40,A:A,0)"), ("C3", "=SUM(1:1)")):
    summe[ref] = f
max_ = book.create_sheet("Max's")
for ref, f in (("A1", "='Summe 2024'!A1+1"), ("A2", "=Lokal*3"), ("A3", "=Doppelt"), ("A4", "=sum(a1:a1)*2")):
    max_[ref] = f
bericht = book.create_sheet("Bericht")
for ref, f in (("A1", "='Max''s'!A1*10"), ("A2", "=SUM('Max''s'!1:1)"), ("A3", "=SUM('Max''s'!A:A)")):
    bericht[ref] = f
book.defined_names.append(DefinedName("Spalte", attr_text="Daten!$B:$B"))
book.defined_names.append(DefinedName("Doppelt", attr_text="SUM(Spalte)*2"))
book.defined_names.append(DefinedName("Lokal", attr_text="Daten!$B$3", localSheetId=book.sheetnames.index("Max's")))
book.save(sys.argv[2])
)PY";

} // namespace

// What other writers' formulas read of the written sheet, in shapes the tests above do not spell: none shows a value
// the recalculation does not.
TEST_F(LibreOfficeRecalculates, OtherFormulaShapesShowNoValueTheRecalculationDoesNot)
{
    if (!WrittenWithNoStaleCell(kShapesScript, {"Daten", "Summe 2024", "Max's", "Bericht"}))
        return;
    ExpectRecalculated("Summe 2024", {{"A1", "90"}, {"A2", "1"}, {"A3", "90"}, {"A4", "40"}, {"C1", "180"},
                                      {"C2", "4"}, {"C3", "270"}});
    ExpectRecalculated("Max's", {{"A2", "90"}, {"A3", "180"}});
    ExpectRecalculated("Bericht", {{"A1", "910"}, {"A2", "91"}, {"A3", "543"}});
}
