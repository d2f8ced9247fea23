// The grid written into a sheet of other writers' workbooks (openpyxl, xlsxwriter, and LibreOffice's own of the
// same), each sheet holding cells beside and below the range, formulas in and outside it, merged cells, a column
// width, a chart and a picture: LibreOffice and openpyxl read every old cell, the chart and the picture back, and
// the range as the grid wrote it.
#include "grid/core/VxStringGrid.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

namespace {

// An embedded Python script makes the workbooks and later reports on them as JSON, while the tests
// below save a grid into the sheet Daten and compare what comes back. The script's first argument
// picks the branch and its second is the workbook's path; a mode that matches no named branch
// reads the workbook. Each test first makes its files, lets LibreOffice save its own copy before
// the grid touches anything, then writes the grid into each file in place. Only after that are the
// files converted and inspected, so each later check sees the written workbook.
const char* const kScript = R"PY(
import json, os, re, sys
mode, path = sys.argv[1], sys.argv[2]
if mode == "openpyxl":
    import openpyxl
    from openpyxl.chart import BarChart, Reference
    from openpyxl.drawing.image import Image
    from PIL import Image as Picture
    Picture.new("RGB", (8, 8), (200, 0, 0)).save(path + ".png")
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Daten"
    for ref, value in (("A1", "alt"), ("B1", 1), ("A2", "alt2"), ("B2", "=1+1"), ("D1", "Notiz"),
                       ("A5", "Summe"), ("B5", "=SUM(B1:B3)")):
        sheet[ref] = value
    sheet.merge_cells("D3:E4")
    sheet.column_dimensions["D"].width = 30
    from openpyxl.styles import Font
    sheet["A1"].font = Font(bold=True)
    sheet["B1"].number_format = "0.00"
    sheet["A2"].font = Font(italic=True)
    chart = BarChart()
    chart.add_data(Reference(sheet, min_col=2, min_row=1, max_row=3))
    sheet.add_chart(chart, "G2")
    sheet.add_image(Image(path + ".png"), "G20")
    book.create_sheet("Andere")["A1"] = "bleibt"
    book.save(path)
elif mode == "xlsxwriter":
    import xlsxwriter
    from PIL import Image as Picture
    Picture.new("RGB", (8, 8), (200, 0, 0)).save(path + ".png")
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("Daten")
    sheet.write("A1", "alt", book.add_format({"bold": True}))
    sheet.write("B1", 1, book.add_format({"num_format": "0.00"}))
    sheet.write("A2", "alt2", book.add_format({"italic": True}))
    sheet.write_formula("B2", "=1+1", None, 2)
    sheet.write("D1", "Notiz")
    sheet.write("A5", "Summe")
    sheet.write_formula("B5", "=SUM(B1:B3)", None, 3)
    sheet.merge_range("D3:E4", "")
    sheet.set_column("D:D", 30)
    chart = book.add_chart({"type": "column"})
    chart.add_series({"values": "=Daten!$B$1:$B$3"})
    sheet.insert_chart("G2", chart)
    sheet.insert_image("G20", path + ".png")
    book.add_worksheet("Andere").write("A1", "bleibt")
    book.close()
elif mode == "table-openpyxl":   # a table over the range, its header row the grid's first row
    import openpyxl
    from openpyxl.worksheet.table import Table
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Daten"
    for row in (("Name", "Wert"), ("alt", 1), ("alt2", 2)):
        sheet.append(row)
    sheet.add_table(Table(displayName="Tabelle1", ref="A1:B3"))
    book.save(path)
elif mode == "table-xlsxwriter":
    import xlsxwriter
    book = xlsxwriter.Workbook(path)
    book.add_worksheet("Daten").add_table("A1:B3", {"name": "Tabelle1", "columns": [{"header": "Name"}, {"header": "Wert"}],
                                                    "data": [["alt", 1], ["alt2", 2]]})
    book.close()
elif mode == "tables":   # the tables openpyxl reads, and the texts of their header cells
    import openpyxl
    sheet = openpyxl.load_workbook(path)["Daten"]
    json.dump({name: {"ref": t.ref, "columns": [c.name for c in t.tableColumns],
                      "header": [sheet.cell(row=1, column=i + 1).value for i in range(len(t.tableColumns))]}
               for name, t in ((name, sheet.tables[name]) for name in sheet.tables)}, sys.stdout)
elif mode == "stale":   # each part keeping a copy of the written sheet's cells, and each part of a kind not known
    import posixpath, zipfile, xml.etree.ElementTree as ET
    name = sys.argv[3]
    z = zipfile.ZipFile(path)
    types = ET.fromstring(z.read("[Content_Types].xml"))
    kinds = {o.get("PartName").lstrip("/"): o.get("ContentType") for o in types if o.tag.endswith("Override")}
    defaults = {d.get("Extension").lower(): d.get("ContentType") for d in types if d.tag.endswith("Default")}
    rid = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
    targets = {r.get("Id"): r.get("Target") for r in ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))}
    part_of = lambda t: t.lstrip("/") if t.startswith("/") else posixpath.normpath(posixpath.join("xl", t))
    written = [part_of(targets[s.get(rid)]) for s in ET.fromstring(z.read("xl/workbook.xml")).iter()
               if s.tag.endswith("}sheet") and s.get("name") == name][0]
    reads = lambda f: f is not None and re.search(r"(^|[^\w.'])('?)%s\2!" % re.escape(name), f, re.I) is not None
    local = lambda e: e.tag.rsplit("}", 1)[-1]
    # Parts that keep no value of a cell: they hold formulas, formats, pictures or what a copy is rebuilt from.
    known = ("sheet.main+xml", "styles+xml", "theme+xml", "sharedStrings+xml", "drawing+xml", "vmlDrawing",
             "comments+xml", "table+xml", "core-properties+xml", "extended-properties+xml", "custom-properties+xml",
             "relationships+xml", "calcChain+xml", "printerSettings", "chartsheet+xml", "chartshapes+xml",
             "chartStyle+xml", "chartcolorstyle+xml", "pivotTable+xml", "pivotCacheRecords+xml", "image/")
    found = []
    for part in z.namelist():
        if part.endswith("/"):
            continue
        kind = kinds.get(part) or defaults.get(part.rsplit(".", 1)[-1].lower(), "")
        if kind.endswith("worksheet+xml"):
            for c in ET.fromstring(z.read(part)).iter():
                f = [e for e in c if local(e) == "f"]
                if local(c) == "c" and f and [e for e in c if local(e) == "v"] and (part == written or reads(f[0].text)):
                    found.append("%s %s keeps its result" % (part, c.get("r")))
        elif kind.endswith("drawingml.chart+xml"):
            for ref in ET.fromstring(z.read(part)).iter():
                f = [e.text for e in ref if local(e) == "f"]
                if local(ref).endswith("Ref") and f and reads(f[0]) and [e for e in ref if local(e).endswith("Cache")]:
                    found.append("%s keeps a copy of %s" % (part, f[0]))
        elif kind.endswith("pivotCacheDefinition+xml"):
            root = ET.fromstring(z.read(part))
            if root.get("refreshOnLoad") not in ("1", "true") and any(
                    local(e) == "worksheetSource" and (e.get("sheet") or "").lower() == name.lower() for e in root.iter()):
                found.append("%s is not refreshed" % part)
        elif not any(k in kind for k in known) and kind != "application/xml" or not kind:
            found.append("%s is of a kind not known: %s" % (part, kind))
    json.dump(found, sys.stdout)
else:   # what openpyxl reads of a workbook
    import openpyxl, re, zipfile
    book = openpyxl.load_workbook(path)
    sheet = book["Daten"]
    json.dump({"cells": {c.coordinate: c.value for row in sheet.iter_rows() for c in row if c.value is not None},
               "merged": [str(r) for r in sheet.merged_cells.ranges],
               "width": sheet.column_dimensions["D"].width, "charts": len(sheet._charts),
               "images": len(sheet._images), "other": book["Andere"]["A1"].value,
               "styles": [sheet["A1"].font.b, sheet["B1"].number_format, sheet["A2"].font.i],
               "fullCalcOnLoad": re.search(r'<(\w+:)?calcPr\b[^>]*\bfullCalcOnLoad="(1|true)"',
                                           zipfile.ZipFile(path).read("xl/workbook.xml").decode()) is not None},
              sys.stdout)
)PY";

struct LibreOfficeSheetWrittenInto : LibreOffice {
    // Args become sys.argv[1] onwards, so the mode comes first and the path second. The modes that
    // make a workbook print nothing: ASSERT_TRUE on the result asks whether the optional holds a
    // value, not whether there are bytes in it.
    static std::optional<QByteArray> Python(const QStringList& Args) { return RunPython(kScript, Args); }
};

} // namespace

// The grid covers A1:B3 only, and the old cells are chosen so that each kind of loss shows: B2 is
// a formula inside the range, B5 a formula outside it that sums the range, D1 and A5 are plain
// texts next to it.
TEST_F(LibreOfficeSheetWrittenInto, EveryOldCellTheChartAndThePictureStay)
{
    QDir().mkpath(Path("lo"));
    ASSERT_TRUE(Python({"openpyxl", Path("openpyxl.xlsx")}));
    ASSERT_TRUE(Python({"xlsxwriter", Path("xlsxwriter.xlsx")}));
    // LibreOffice's own workbook of the same sheets, chart and picture.
    Convert("xlsx:Calc MS Excel 2007 XML", {Path("openpyxl.xlsx")});
    // Convert leaves its result in out/ under the source's own name. Moving it gives the third
    // workbook a name of its own, so its later CSV and FODS files do not collide with those of the
    // openpyxl one. This has to happen before the grid is saved, or the copy would start from
    // cells already written over.
    ASSERT_TRUE(QFile::rename(Path("out/openpyxl.xlsx"), Path("libreoffice.xlsx")));

    // The range A1:B3: a text over a text, a number over a formula, an empty text over a text.
    const QList<QStringList> grid = {{"neu", "7"}, {"", "8"}, {"x", "9"}};
    // These stems name everything later: the workbook itself, out/<name>-Daten.csv,
    // out/<name>-Andere.csv and out/<name>.fods.
    const QStringList books = {"openpyxl", "xlsxwriter", "libreoffice"};
    QStringList written;
    for (const QString& name : books) {
        TVxStringGrid g;
        FillWithoutFixedCells(g, 2, grid);
        // The save goes into the existing file, and the same path is what LibreOffice, openpyxl
        // and the grid read afterwards.
        g.SaveToXLSSheet(Path(name + ".xlsx"), "Daten");
        written << Path(name + ".xlsx");
    }
    // One call converts all three workbooks, and each sheet comes out as a CSV file of its own,
    // which is how Andere can be checked apart from Daten. Cells appear as their results, not as
    // formulas, so this route tests what a user would see.
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", written);
    // The flat format is one uncompressed XML file, so the chart, the frames and the merged cell
    // can be found by a plain search of its bytes.
    Convert("fods", written);
    for (const QString& name : books) {
        SCOPED_TRACE(name.toStdString());
        // LibreOffice: the range as written, the cells beside and below it, the other sheet, and the total of the
        // range calculated again (its writer's stored result of the old values was shown).
        TVxStringGrid theirs;
        FillWithoutFixedCells(theirs, 1, {});
        // The delimiter has to be set before the load, since the exported files are separated by
        // commas.
        theirs.SetDelimiter(',');
        theirs.LoadFromCSV(Path("out/" + name + "-Daten.csv"));
        const QList<QStringList> cells = AllCells(theirs);
        // Rows up to index 4, the sheet's row 5 with the total, are indexed below; a shorter
        // result must stop here rather than read past the list.
        ASSERT_GE(cells.size(), 5);
        // The first four columns are A1 to D1: two written cells, C1 which nobody filled, and the
        // old note in D1.
        EXPECT_EQ(cells[0].mid(0, 4), (QStringList{"neu", "7", "", "Notiz"}));
        // The empty text must clear the old "alt2" in A2, and the number must replace the formula
        // in B2, which would have shown 2.
        EXPECT_EQ(cells[1].mid(0, 2), (QStringList{"", "8"}));
        EXPECT_EQ(cells[2].mid(0, 2), (QStringList{"x", "9"}));
        EXPECT_EQ(cells[4].value(0), "Summe");
        // The new values give 7 + 8 + 9 = 24. The old ones gave 1 + 2 = 3, with B3 empty, so a 3
        // here means a stored result was shown instead of a new calculation.
        EXPECT_EQ(cells[4].value(1), "24");
        TVxStringGrid other;
        FillWithoutFixedCells(other, 1, {});
        other.SetDelimiter(',');
        other.LoadFromCSV(Path("out/" + name + "-Andere.csv"));
        // The whole sheet is compared, not just A1, so a grid cell that strayed into the other
        // sheet would fail too.
        EXPECT_EQ(AllCells(other), (QList<QStringList>{{"bleibt"}}));
        QFile flat(Path("out/" + name + ".fods"));
        ASSERT_TRUE(flat.open(QIODevice::ReadOnly));
        const QByteArray document = flat.readAll();
        EXPECT_TRUE(document.contains("application/vnd.oasis.opendocument.chart")) << "no chart";
        // The chart and the picture each sit in a frame, hence at least two; the chart's type is
        // checked separately above, because a count alone cannot tell which one is there.
        EXPECT_GE(document.count("<draw:frame"), 2) << "no chart and picture";
        // D3:E4 is two columns by two rows. The two attributes are searched as one string, so they
        // must stand next to each other in this order.
        EXPECT_TRUE(document.contains("table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\""));

        // openpyxl
        const std::optional<QByteArray> read = Python({"read", Path(name + ".xlsx")});
        // "read" is not a named mode and reaches the script's last branch, which reports cells,
        // merges, sizes and styles in one JSON object.
        ASSERT_TRUE(read);
        const QJsonObject o = QJsonDocument::fromJson(*read).object();
        const QJsonObject c = o["cells"].toObject();
        EXPECT_EQ(c["A1"].toString(), "neu");
        EXPECT_EQ(c["B1"].toDouble(), 7);
        // The script leaves out cells whose value is None, so an emptied A2 has no key at all; the
        // old text would bring the key back.
        EXPECT_FALSE(c.contains("A2"));
        EXPECT_EQ(c["B2"].toDouble(), 8);
        EXPECT_EQ(c["A3"].toString(), "x");
        EXPECT_EQ(c["B3"].toDouble(), 9);
        EXPECT_EQ(c["D1"].toString(), "Notiz");
        EXPECT_EQ(c["A5"].toString(), "Summe");
        // openpyxl returns the formula's text here, so this proves the formula itself survived,
        // where the CSV check proved its result.
        EXPECT_EQ(c["B5"].toString(), "=SUM(B1:B3)");
        EXPECT_TRUE(o["merged"].toArray().contains("D3:E4"));
        // The tolerance lets a width stored slightly off 30 pass.
        EXPECT_NEAR(o["width"].toDouble(), 30, 1);
        EXPECT_EQ(o["charts"].toInt(), 1);
        EXPECT_EQ(o["images"].toInt(), 1);
        EXPECT_EQ(o["other"].toString(), "bleibt");
        // A cell written over keeps its style, a cell emptied too; the workbook asks to be calculated again.
        EXPECT_EQ(o["styles"].toArray(), (QJsonArray{true, "0.00", true}));
        // The flag is searched in the raw xl/workbook.xml rather than asked of openpyxl's objects,
        // and both "1" and "true" count as set.
        EXPECT_TRUE(o["fullCalcOnLoad"].toBool());

        // Every part of the package that keeps a copy of the written cells lost it, or is refreshed when opened.
        const std::optional<QByteArray> stale = Python({"stale", Path(name + ".xlsx"), "Daten"});
        // The script reports formula cells that still store a result, in the written sheet or in
        // others referring to it by name, chart caches of its cells, and pivot caches not
        // refreshed on load. If B5 still held its 3, the list would contain "B5 keeps its result".
        // A part of an unknown kind is reported as well, so a new kind has to be considered before
        // it can pass.
        ASSERT_TRUE(stale);
        EXPECT_EQ(QJsonDocument::fromJson(*stale).array(), QJsonArray{}) << stale->toStdString();

        // The grid reads the range back as it wrote it.
        TVxStringGrid back;
        FillWithoutFixedCells(back, 1, {});
        back.LoadFromXLSSheet(Path(name + ".xlsx"), "Daten");
        const QList<QStringList> ours = AllCells(back);
        // The sheet's old cells load along with the range, so there may be more rows and columns
        // than were written; only the first three rows and two columns are compared.
        ASSERT_GE(ours.size(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(ours[r].mid(0, 2), grid[r]);
    }
}

// A table over the range names its columns by the texts of its header cells: the grid's texts and a number written
// there left the old names, a table other spreadsheets take for damaged. openpyxl reads the grid's texts as the
// names and as texts in the header cells, LibreOffice reads the cells.
TEST_F(LibreOfficeSheetWrittenInto, ATableOverTheRangeTakesTheGridsHeaderTexts)
{
    // The tables start with the headers Name and Wert over A1:B3, exactly the block the grid will
    // cover.
    ASSERT_TRUE(Python({"table-openpyxl", Path("table-openpyxl.xlsx")}));
    ASSERT_TRUE(Python({"table-xlsxwriter", Path("table-xlsxwriter.xlsx")}));
    Convert("xlsx:Calc MS Excel 2007 XML", {Path("table-openpyxl.xlsx")});
    // As in the first test, LibreOffice's copy is taken while the old headers are still in place.
    ASSERT_TRUE(QFile::rename(Path("out/table-openpyxl.xlsx"), Path("table-libreoffice.xlsx")));
    const QStringList books = {"table-openpyxl", "table-xlsxwriter", "table-libreoffice"};
    QStringList written;
    for (const QString& name : books) {
        TVxStringGrid g;
        // The second header is made of digits on purpose: in a plain sheet "7" is written as a
        // number, but a table's header cell has to hold text.
        FillWithoutFixedCells(g, 2, {{"neu", "7"}, {"a", "1"}, {"b", "2"}});
        g.SaveToXLSSheet(Path(name + ".xlsx"), "Daten");
        written << Path(name + ".xlsx");
    }
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1", written);
    for (const QString& name : books) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<QByteArray> read = Python({"tables", Path(name + ".xlsx")});
        ASSERT_TRUE(read);
        // A lost table gives an empty object here, so the comparisons below fail instead of
        // crashing.
        const QJsonObject table = QJsonDocument::fromJson(*read).object()["Tabelle1"].toObject();
        // The grid has as many rows and columns as the table, so its range must neither grow nor
        // shrink.
        EXPECT_EQ(table["ref"].toString(), "A1:B3");
        // These names come from the table's own definition, the next ones from the cells of row 1;
        // both must change together.
        EXPECT_EQ(table["columns"].toArray(), (QJsonArray{"neu", "7"}));
        // A header written as a number would arrive as the JSON number 7, which is not equal to
        // the string "7", so this also checks the cell's type.
        EXPECT_EQ(table["header"].toArray(), (QJsonArray{"neu", "7"}));
        TVxStringGrid theirs;
        FillWithoutFixedCells(theirs, 1, {});
        theirs.SetDelimiter(',');
        theirs.LoadFromCSV(Path("out/" + name + "-Daten.csv"));
        // Nothing else is on this sheet, so all of it is compared. CSV shows 7 the same way for a
        // text and a number, which is why the type is left to the openpyxl check.
        EXPECT_EQ(AllCells(theirs), (QList<QStringList>{{"neu", "7"}, {"a", "1"}, {"b", "2"}}));
    }
}
