// Binary workbooks LibreOffice writes, read by the grid: hostile statements, formula results, times.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/io/GridLimits.h"
#include "GridCells.h"
#include "LibreOffice.h"
#include "support/DropRunner.h"
#include "support/MessageBoxRecorder.h"
#include "support/PeakMemory.h"
#include "support/QStringPrinter.h"
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// A flat OpenDocument spreadsheet of the tables given.
QByteArray FlatSpreadsheet(const QByteArray& Tables)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>" +
           Tables + "</office:spreadsheet></office:body></office:document>";
}

// Sheets sheets, each with one cell, "x", at its bottom right corner Cols x Rows.
QByteArray CornerSheets(int Sheets, int Cols, int Rows)
{
    QByteArray body;
    for (int i = 1; i <= Sheets; ++i)
        body += "<table:table table:name=\"S" + QByteArray::number(i) + "\">"
                "<table:table-row table:number-rows-repeated=\"" + QByteArray::number(Rows - 1) + "\"><table:table-cell "
                "table:number-columns-repeated=\"" + QByteArray::number(Cols) + "\"/></table:table-row><table:table-row>"
                "<table:table-cell table:number-columns-repeated=\"" + QByteArray::number(Cols - 1) + "\"/>"
                "<table:table-cell office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>"
                "</table:table>";
    return FlatSpreadsheet(body);
}

QList<QStringList> Loaded(const QString& File)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.LoadFromXLS(File);
    return AllCells(g);
}

} // namespace

// Each group of conversions runs as a suite of its own, side by side with the others.
struct LibreOfficeXls : LibreOffice {};
struct LibreOfficeXlsFormulas : LibreOffice {};

// A 16 KB file of 20 sheets each stating 65,536 x 256 cells took 5.3 GB when opened, even to list its sheets:
// FreeXL set aside every stated cell. The range is what the cells reach: the one cell of the active sheet.
TEST_F(LibreOfficeXls, AWorkbookStatingWholeSheetsCostsOnlyItsCells)
{
    Write("corners.fods", CornerSheets(20, 256, 65536));
    Convert("xls:MS Excel 97", {Path("corners.fods")});
    const QString file = Path("out/corners.xls");
    TVxStringGrid g;
    g.SetCells(1, 1, "old");
    QStringList sheets;
    ExpectPeakUnder(16 << 20, "sheets of a workbook stating 335 M cells", [&] { sheets = g.GetXLSSheets(file); });
    EXPECT_EQ(sheets.size(), 20);
    EXPECT_EQ(sheets.value(19), "S20");
    ExpectPeakUnder(16 << 20, "loading a workbook stating 335 M cells", [&] { g.LoadFromXLS(file); });
    EXPECT_EQ(g.Cells(g.FixedCols(), g.FixedRows()), "x");
    EXPECT_EQ(g.ColCount(), g.FixedCols() + 1);
    EXPECT_EQ(g.RowCount(), g.FixedRows() + 1);
}

// A dropped .xls was refused as a format not read, although the grid reads it.
TEST_F(LibreOfficeXls, ADroppedXlsFileIsLoaded)
{
    Write("book.csv", "a,b\n1,2\n");
    Convert("xls:MS Excel 97", {Path("book.csv")});
    TVxStringGrid g;
    FillWithoutFixedCells(g, 3, {{"old", "old", "old"}});
    g.resize(300, 200);
    g.show();
    g.DragDropSettings().SetOleDropTarget(true);
    MessageBoxRecorder boxes;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("out/book.xls"))});
    DeliverDrop(g.viewport(), QPoint(20, 10), &data, Qt::CopyAction);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(AllCells(g), (QList<QStringList>{{"a", "b"}, {"1", "2"}}));

    // A damaged one says what is wrong with it, not which call of the library gave which error.
    QFile whole(Path("out/book.xls"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    Write("cut.xls", whole.readAll().left(1536));
    try {
        g.LoadFromXLS(Path("cut.xls"));
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Incorrect XLS file: the binary workbook is damaged (a chain of sectors that loops or leaves the file)");
    }
    EXPECT_EQ(AllCells(g), (QList<QStringList>{{"a", "b"}, {"1", "2"}}));
}

// Formula cells of a binary workbook loaded empty without a word: their last results are read from the stream,
// as the same book loads them as .xlsx, an error value as an error.
TEST_F(LibreOfficeXlsFormulas, FormulaResultsOfABinaryWorkbookLoadAsTheyDoFromXlsx)
{
    Write("formulas.csv", "42,=A1*2,=0.1+0.2,=A1/0,=A1>1\n");
    const QStringList evaluated{"--infilter=CSV:44,34,76,1,,1033,false,true,false,false,false,-1,true"};
    Convert("xls:MS Excel 97", {Path("formulas.csv")}, evaluated);
    Convert("xlsx", {Path("formulas.csv")}, evaluated);
    const QList<QStringList> xls = Loaded(Path("out/formulas.xls"));
    EXPECT_EQ(xls, (QList<QStringList>{{"42", "84", "0.3", "", "1"}}));
    EXPECT_EQ(xls, Loaded(Path("out/formulas.xlsx")));
}

// LibreOffice keeps no text result in a binary workbook; Excel keeps it in a record after the formula. That is
// made here in LibreOffice's file: C1's result marked as text, and D1's formula record turned into the text.
TEST_F(LibreOfficeXlsFormulas, AFormulasTextResultIsReadFromTheRecordAfterIt)
{
    Write("formulas.csv", "42,=A1*2,=0.1+0.2,=A1/0,=A1>1\n");
    Convert("xls:MS Excel 97", {Path("formulas.csv")},
            {"--infilter=CSV:44,34,76,1,,1033,false,true,false,false,false,-1,true"});
    QFile file(Path("out/formulas.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const qsizetype c1 = bytes.indexOf(QByteArray::fromHex("06002900000002000f00"));
    ASSERT_GE(c1, 0);
    const qsizetype d1 = c1 + 4 + 0x29;
    ASSERT_EQ(bytes.mid(d1, 8), QByteArray::fromHex("06001f0000000300"));
    bytes.replace(c1 + 10, 8, QByteArray::fromHex("000000000000ffff"));
    bytes.replace(d1, 4 + 0x1f, QByteArray::fromHex("07021f001c0000") + QByteArray(28, 'x'));
    Write("text.xls", bytes);
    EXPECT_EQ(Loaded(Path("text.xls")), (QList<QStringList>{{"42", "84", QString(28, 'x'), "", "1"}}));
}

// Times lost their seconds and durations past a day wrapped: seconds show where the format shows them, and an
// elapsed-time format gives the total hours, a negative duration too (it loaded as "22:30" and as a number).
TEST_F(LibreOfficeXls, WorkbookTimesKeepTheirSecondsAndDurationsTheirHours)
{
    Write("times.csv", "At,Both,Long\n08:30:15,2024-03-15 18:45:30,25:30:00\n08:30:00,2024-03-15 18:45:00,01:30:00\n"
                       ",,-01:30:00\n");
    const QStringList asDates{"--infilter=CSV:44,34,76,1,,1033,false,true"};
    Convert("xlsx", {Path("times.csv")}, asDates);
    Convert("xls:MS Excel 97", {Path("times.csv")}, asDates);
    const QList<QStringList> expected{{"At", "Both", "Long"},
                                      {"8:30:15 AM", "3/15/2024 6:45:30 PM", "25:30:00"},
                                      {"8:30:00 AM", "3/15/2024 6:45:00 PM", "1:30:00 AM"},
                                      {"", "", "-01:30:00"}};
    EXPECT_EQ(Loaded(Path("out/times.xlsx")), expected);
    EXPECT_EQ(Loaded(Path("out/times.xls")), expected);
}
