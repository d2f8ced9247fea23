#include "grid/core/DragScroll.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/io/GridLimits.h"
#include "support/DropRunner.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

static std::ostream& operator<<(std::ostream& os, const TGridRect& r)
{
    return os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}

namespace {

// Five columns, eight rows, one fixed row and column; column headers "H0".."H4", cells "cr" (column, row).
class DropGrid : public TVxStringGrid {
public:
    DropGrid()
    {
        SetColCount(5);
        SetRowCount(8);
        resize(520, 320);
        show();
        for (int c = 0; c < ColCount(); ++c)
            for (int r = 0; r < RowCount(); ++r)
                SetCells(c, r, r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("%1%2").arg(c).arg(r));
        DragDropSettings().SetOleDropTarget(true);
    }
    QPoint At(int c, int r) const
    {
        const TRect rc = CalcCellRect(c, r);
        return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    QStringList Row(int r)
    {
        QStringList cells;
        for (int c = 0; c < ColCount(); ++c)
            cells << Cells(c, r);
        return cells;
    }
    QStringList Column(int c)
    {
        QStringList cells;
        for (int r = 0; r < RowCount(); ++r)
            cells << Cells(c, r);
        return cells;
    }
};

Qt::DropAction DropText(DropGrid& g, QPoint at, const QString& text)
{
    QMimeData data;
    data.setText(text);
    return DeliverDrop(g.viewport(), at, &data, Qt::CopyAction | Qt::MoveAction);
}

Qt::DropAction DropFiles(DropGrid& g, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    return DeliverDrop(g.viewport(), g.At(2, 2), &data, Qt::CopyAction);
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
}

} // namespace

// The arrow that points at the drop row is made when a drag first comes over, and goes with the drag.
TEST(GridDragDrop, TheRowArrowShowsOverTheGridAndGoesWhenTheDragLeaves)
{
    DropGrid g;
    const auto shownArrows = [&g] {
        int n = 0;
        for (QObject* child : g.children())
            if (auto* arrow = dynamic_cast<TArrowWindow*>(child))
                n += arrow->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownArrows(), 0);
    QMimeData data;
    data.setText(QStringLiteral("a"));
    QDragEnterEvent enter(g.At(2, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(g.viewport(), &enter);
    QDragMoveEvent move(g.At(2, 3) + QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(g.viewport(), &move);
    EXPECT_EQ(shownArrows(), 1);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(g.viewport(), &leave);
    EXPECT_EQ(shownArrows(), 0);
}

// A drag held near the bottom edge scrolls a row at each tick after the first delay, asking the program each time;
// one held in the middle, or a program that refuses, scrolls nothing; leaving the grid stops the ticks.
TEST(GridDragDrop, ADragHeldNearAnEdgeScrollsAfterTheDelay)
{
    struct Case {
        const char* name;
        int fromBottom;   // pixels above the grid's bottom edge
        bool refuse;
        bool scrolls;
    };
    const Case cases[] = {
        {"near the bottom", 60, false, true},
        {"in the middle", 160, false, false},
        {"the program refuses", 60, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropGrid g;
        g.SetRowCount(60);
        g.DragScrollOptions().Active = true;
        g.DragScrollOptions().Delays = {40, 20};
        g.DragScrollOptions().Margins.BottomMargin = 80;   // the pointer stays over a whole row
        std::vector<int> asked;
        g.OnDragScroll = [&](QObject*, int TopRow, int, TDragScrollDirections& Dir, bool& CanScroll) {
            EXPECT_TRUE(Dir.Contains(TDragScrollDirection::dsdDown));
            asked.push_back(TopRow);
            CanScroll = !c.refuse;
        };
        QMimeData data;
        data.setText(QStringLiteral("a"));
        const QPoint at(g.At(2, 1).x(), g.height() - c.fromBottom);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(g.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(g.viewport(), &move);
        EXPECT_EQ(g.TopRow(), 1) << "nothing before the first delay";
        if (c.scrolls) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.TopRow() >= 3; }, 5000));
            EXPECT_EQ(asked.front(), 1);
        } else if (c.refuse) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() >= 2; }, 5000));
            EXPECT_EQ(g.TopRow(), 1);
        } else {
            EXPECT_FALSE(g.DragScrollTimerActive());
        }
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(g.viewport(), &leave);
        EXPECT_FALSE(g.DragScrollTimerActive());
    }
}

TEST(GridDragDrop, TwoLinesOfTextInsertRowsAndBecomeTheSelection)
{
    DropGrid g;
    g.DragDropSettings().SetOleInsertRows(true);
    g.SetDropSelection(TGridRect{1, 5, 2, 6});   // left from a drag that is not running: stays put
    EXPECT_EQ(DropText(g, g.At(2, 3), QStringLiteral("a\tb\nc")), Qt::MoveAction);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.Row(3), (QStringList{"", "", "a", "b", ""}));
    EXPECT_EQ(g.Row(4), (QStringList{"", "", "c", "", ""}));
    EXPECT_EQ(g.Row(5), (QStringList{"03", "13", "23", "33", "43"}));
    EXPECT_EQ(g.Selection(), (TGridRect{2, 3, 3, 4}));
    EXPECT_EQ(g.DropSelection(), (TGridRect{1, 5, 2, 6}));
}

TEST(GridDragDrop, TextBelowTheLastRowIsAppendedWithEntireRows)
{
    DropGrid g;
    g.DragDropSettings().SetOleInsertRows(true);
    g.DragDropSettings().SetOleEntireRows(true);
    g.DragDropSettings().SetOleAppendRows(true);
    const TRect last = g.CalcCellRect(2, g.RowCount() - 1);
    ASSERT_LT(last.Bottom + 10, g.viewport()->height());
    EXPECT_NE(DropText(g, QPoint(last.Left + 5, last.Bottom + 10), QStringLiteral("x\ty")), Qt::IgnoreAction);
    EXPECT_EQ(g.RowCount(), 9);
    EXPECT_EQ(g.Row(8), (QStringList{"", "x", "y", "", ""}));
    EXPECT_EQ(g.Row(7), (QStringList{"07", "17", "27", "37", "47"}));
}

// While the floating footer shows the last row, text dropped below the last record, over the place the footer row
// keeps in the layout or further down, is appended before the footer row, every line kept in its columns.
TEST(GridDragDrop, TextBelowTheLastRecordIsAppendedBeforeTheFloatingFooterRow)
{
    for (const int below : {2, 30}) {
        SCOPED_TRACE(below);
        DropGrid g;   // records in rows 1..6, the footer row 7
        g.SetCells(0, 7, "Total");
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
        g.DragDropSettings().SetOleInsertRows(true);
        g.DragDropSettings().SetOleEntireRows(true);
        g.DragDropSettings().SetOleAppendRows(true);
        const TRect last = g.CalcCellRect(2, 6);
        ASSERT_LT(last.Bottom + below, g.viewport()->height());
        EXPECT_NE(DropText(g, QPoint(last.Left + 5, last.Bottom + below), QStringLiteral("x\ty\nz\tw")),
                  Qt::IgnoreAction);
        ASSERT_EQ(g.RowCount(), 10);
        EXPECT_EQ(g.Row(6), (QStringList{"06", "16", "26", "36", "46"}));
        EXPECT_EQ(g.Row(7), (QStringList{"", "x", "y", "", ""}));
        EXPECT_EQ(g.Row(8), (QStringList{"", "z", "w", "", ""}));
        EXPECT_EQ(g.Cells(0, 9), "Total");
    }
}

TEST(GridDragDrop, TextAndCellBlocksOnAFixedRowAreRefused)
{
    DropGrid g;
    EXPECT_EQ(DropText(g, g.At(2, 0), QStringLiteral("x")), Qt::IgnoreAction);
    DropGrid source;
    source.SetSelection(TGridRect{1, 1, 2, 1});
    const QByteArray stream = source.SaveRectToBinStream(source.Selection());
    TSourceDataObject block(QString(), &stream, -1, QString());
    DeliverDrop(g.viewport(), g.At(2, 0), &block, Qt::CopyAction);
    EXPECT_EQ(g.Row(0), (QStringList{"H0", "H1", "H2", "H3", "H4"}));
    // The same block lands on a normal row.
    DeliverDrop(g.viewport(), g.At(2, 4), &block, Qt::CopyAction);
    EXPECT_EQ(g.Row(4), (QStringList{"04", "14", "11", "21", "44"}));
}

// A block past the load budget ended the program: its refusal reached the event loop.
TEST(GridDragDrop, ACellBlockPastTheLoadBudgetIsRefusedAndNothingDropped)
{
    DropGrid source;
    source.SetSelection(TGridRect{1, 1, 4, 7});
    const QByteArray stream = source.SaveRectToBinStream(source.Selection());
    TSourceDataObject block(QString(), &stream, -1, QString());
    DropGrid g;
    MessageBoxRecorder boxes;
    SetGridLoadBudgetBytes(10 * TGridLoadBudget::Item_Bytes);
    DeliverDrop(g.viewport(), g.At(2, 2), &block, Qt::CopyAction);
    SetGridLoadBudgetBytes(0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("The data holds more than a grid takes: its cells and their text "
                                                        "need more than the 640 bytes a load may keep.")});
    EXPECT_EQ(g.Row(2), (QStringList{"02", "12", "22", "32", "42"}));
    EXPECT_EQ(g.RowCount(), 8);
}

// A block moved onto a grid that refused it was deleted from where it came: the refusal now reaches the source
// as no drop, so a move keeps the cells, as a copy does.
TEST(GridDragDrop, ABlockMovedOntoAGridThatRefusesItStaysWhereItCameFrom)
{
    DropGrid a, b;
    a.Navigation().SetAllowFmtClipboard(true);
    a.DragDropSettings().SetOleDropSource(true);
    a.SetSelection(TGridRect{1, 1, 2, 2});
    int stopEffect = -1;
    a.OnOleDragStop = [&](QObject*, int effect) { stopEffect = effect; };
    MessageBoxRecorder boxes;
    SetGridLoadBudgetBytes(2 * TGridLoadBudget::Item_Bytes);
    {
        EventDropRunner runner(b.viewport(), b.At(2, 4));
        a.StartOleDrag(1, 1);
        EXPECT_EQ(runner.Drags(), 1);
    }
    SetGridLoadBudgetBytes(0);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(b.Row(4), (QStringList{"04", "14", "24", "34", "44"}));
    EXPECT_NE(stopEffect, 2);
    EXPECT_EQ(a.Row(1), (QStringList{"01", "11", "21", "31", "41"}));
    EXPECT_EQ(a.Row(2), (QStringList{"02", "12", "22", "32", "42"}));
}

TEST(GridDragDrop, OneCsvFileIsLoadedOnceTwoFilesNothing)
{
    QTemporaryDir dir;
    const QString csv = WriteFile(dir, "table.xls.csv", "p;\"q;r\"\n\"s\"\"t\";u\n");
    DropGrid g;
    g.SetSaveFixedCells(false);   // the file's rows go below the header, its columns right of the fixed one
    QStringList drops;
    g.OnOleDrop = [&](QObject*, int r, int c, const QString& data, bool&) {
        drops << QStringLiteral("%1,%2,%3").arg(r).arg(c).arg(QFileInfo(data).fileName());
    };
    DropFiles(g, {csv, csv});
    EXPECT_TRUE(drops.isEmpty());
    EXPECT_EQ(g.Cells(1, 1), "11");

    DropFiles(g, {csv});
    EXPECT_EQ(drops, QStringList{"-1,-1,table.xls.csv"});
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Row(1), (QStringList{"01", "p", "q;r", "31", "41"}));
    EXPECT_EQ(g.Cells(1, 2), "s\"t");
    EXPECT_EQ(g.Cells(2, 2), "u");
}

// Lists whose notes run over several lines, as a spreadsheet or pandas writes them with each common delimiter
// (quoting a field that holds the delimiter, a quote or a line break), dropped as a user drops them: each loads as
// the table it was written from. Notes that hold a pasted table's tabs, alike in every line, were guessed as tab
// in all but the tab file; plain notes of a two-column list loaded as one column of lines.
TEST(GridDragDrop, ADroppedListOfNotesOfSeveralLinesLoadsAsWritten)
{
    const QList<QList<QStringList>> lists = {
        {{"Name", "Notiz", "Stand"},
         {"Termin 93",
          "Anruf\terledigt\t3.5\tStra\u00dfe 5\tM\u00fcller\tsay \"hi\"\tKunde\t3.5\r\n"
          "M\u00fcller\tsent\terledigt\tAngebot\t12\tR\u00fcckruf\tAngebot\tStra\u00dfe 5\r\n"
          "erledigt\terledigt\tR\u00fcckruf\tStra\u00dfe 5\tM\u00fcller\tAngebot\tsay \"hi\"\tAngebot\r\n"
          "M\u00fcller\terledigt\tcall back\tAnruf\tx;y\tTermin\tStra\u00dfe 5\tcall back\r\n"
          "Stra\u00dfe 5\tcall back\tinvoice\tTermin\tinvoice\ta, b\ta, b\tR\u00fcckruf",
          "114"},
         {"M\u00fcller 68",
          "12\tStra\u00dfe 5\tinvoice\toffen\t2024-03-15\tAnruf\tAngebot\terledigt\r\n"
          "Kunde\tKunde\terledigt\toffen\tR\u00fcckruf\tR\u00fcckruf\tAngebot\tsent\r\n"
          "R\u00fcckruf\t2024-03-15\tinvoice\ta, b\tStra\u00dfe 5\tTermin\tTermin\tcall back\r\n"
          "call back\tTermin\terledigt\tM\u00fcller\tx;y\ta, b\tStra\u00dfe 5\tM\u00fcller\r\n"
          "call back\tinvoice\t3.5\tAngebot\tx;y\tx;y\tsay \"hi\"\tTermin",
          "142"},
         {"Anruf 23",
          "invoice\tcall back\tKunde\t12\tsent\tAngebot\tR\u00fcckruf\tStra\u00dfe 5\r\n"
          "R\u00fcckruf\toffen\tcall back\tsent\tcall back\tStra\u00dfe 5\tAngebot\tAnruf\r\n"
          "R\u00fcckruf\tsay \"hi\"\tx;y\tStra\u00dfe 5\toffen\t2024-03-15\ta, b\toffen\r\n"
          "3.5\tinvoice\tinvoice\toffen\t2024-03-15\tinvoice\tStra\u00dfe 5\tinvoice",
          "195"}},
        {{"Name", "Notiz"},
         {"Kunde 1", "Anruf am Montag\r\nR\u00fcckruf, bitte\r\nAngebot folgt\r\nTermin offen\r\nErledigt 1"},
         {"Kunde 2", "Anruf am Montag\r\nR\u00fcckruf, bitte\r\nAngebot folgt\r\nTermin offen\r\nErledigt 2"},
         {"Kunde 3", "Anruf am Montag\r\nR\u00fcckruf, bitte\r\nAngebot folgt\r\nTermin offen\r\nErledigt 3"}},
    };
    QTemporaryDir dir;
    for (const QList<QStringList>& list : lists)
        for (const char delimiter : {',', ';', '\t', '|'}) {
            SCOPED_TRACE(testing::Message() << list.front().size() << " columns, delimiter " << int(delimiter));
            QByteArray bytes;
            for (const QStringList& row : list) {
                QStringList fields;
                for (const QString& cell : row) {
                    const bool quoted = cell.contains(QLatin1Char(delimiter)) || cell.contains(u'"') ||
                                        cell.contains(u'\r') || cell.contains(u'\n');
                    fields << (quoted ? u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"' : cell);
                }
                bytes += fields.join(QLatin1Char(delimiter)).toUtf8() + '\n';
            }
            const QString csv = WriteFile(dir, QStringLiteral("notes-%1.csv").arg(int(delimiter)), bytes);
            DropGrid g;
            g.SetSaveFixedCells(false);   // the file's rows go below the header, its columns right of the fixed one
            MessageBoxRecorder boxes;
            EXPECT_EQ(DropFiles(g, {csv}), Qt::CopyAction);
            EXPECT_TRUE(boxes.texts().isEmpty());
            ASSERT_EQ(g.RowCount(), list.size() + 1) << bytes.toStdString();
            for (int r = 0; r < list.size(); ++r)
                EXPECT_EQ(g.Row(r + 1).mid(1, list[r].size()), list[r]) << "row " << r;
        }
}

// A 15 MB file of empty lines gave 15 million rows, and dropped line breaks inserted as many: what a drop adds
// stops at what a grid takes, and the user is told what was left out. Each limit is a test of its own: a grid
// filled to the limit takes seconds, and they run side by side.
TEST(GridDragDrop, ADroppedFileAddsRowsOnlyUpToWhatAGridTakes)
{
    QTemporaryDir dir;
    const QString lines = WriteFile(dir, "lines.csv", QByteArray(Max_Exchange_Rows + 5, '\n'));
    DropGrid g;
    g.SetSaveFixedCells(false);
    MessageBoxRecorder boxes;
    DropFiles(g, {lines});
    EXPECT_EQ(g.RowCount(), Max_Exchange_Rows);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("lines.csv")) << boxes.texts()[0].toStdString();
}

TEST(GridDragDrop, ADroppedFileAddsColumnsOnlyUpToWhatAGridTakes)
{
    QTemporaryDir dir;
    // Both records as wide: beside a record of one field, one the comma splits would read as text.
    const QByteArray commas(Max_Exchange_Cols + 5, ',');
    const QString wide = WriteFile(dir, "wide.csv", "a" + commas + "z\nb" + commas + "y\n");
    DropGrid g;
    g.SetSaveFixedCells(false);
    MessageBoxRecorder boxes;
    DropFiles(g, {wide});
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.ColCount(), Max_Exchange_Cols);
    EXPECT_EQ(g.Row(2).mid(0, 2), (QStringList{"02", "b"}));
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST(GridDragDrop, DroppedLineBreaksInsertRowsOnlyUpToWhatAGridTakes)
{
    DropGrid g;
    g.DragDropSettings().SetOleInsertRows(true);
    MessageBoxRecorder boxes;
    EXPECT_NE(DropText(g, g.At(2, 3), "x\t" + QString(Max_Exchange_Rows, '\n') + "y"), Qt::IgnoreAction);
    EXPECT_EQ(g.RowCount(), Max_Exchange_Rows);
    EXPECT_EQ(g.Cells(2, 3), "x");
    // The lines without a row of their own are left out, not pasted over the rows after them.
    EXPECT_EQ(g.Row(Max_Exchange_Rows - 5), (QStringList{"03", "13", "23", "33", "43"}));
    EXPECT_EQ(g.Row(Max_Exchange_Rows - 1), (QStringList{"07", "17", "27", "37", "47"}));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QString("Only %1 of the %2 dropped rows were added: a grid holds at most %3 rows.")
                                    .arg(Max_Exchange_Rows - 8)
                                    .arg(Max_Exchange_Rows + 1)
                                    .arg(Max_Exchange_Rows));
}

// A dropped .XLS is read as a workbook (a binary one by LibreOffice is loaded in the workbook tests); a file
// that is none says why and changes nothing.
TEST(GridDragDrop, AnXlsFileFiresTheDropAndABrokenOneSaysWhy)
{
    QTemporaryDir dir;
    const QString xls = WriteFile(dir, "book.XLS", "not a workbook");
    DropGrid g;
    int fileEvents = 0, dropEvents = 0;
    g.OnOleDropFile = [&](QObject*, int, int, const QString&, bool&) { ++fileEvents; };
    g.OnOleDrop = [&](QObject*, int, int, const QString&, bool&) { ++dropEvents; };
    MessageBoxRecorder boxes;
    DropFiles(g, {xls});
    EXPECT_EQ(fileEvents, 1);
    EXPECT_EQ(dropEvents, 1);
    EXPECT_EQ(boxes.texts(), QStringList{"\"book.XLS\": Incorrect XLS file: it is no ZIP archive, or a damaged one"});
    EXPECT_EQ(g.Cells(1, 1), "11");
}

TEST(GridDragDrop, AnXlsxFileIsLoadedABrokenOneSaysWhy)
{
    QTemporaryDir dir;
    TVxStringGrid book;
    book.SetColCount(2);
    book.SetRowCount(1);
    book.SetCells(0, 0, "x");
    book.SetCells(1, 0, "y");
    book.SaveToXLS(dir.filePath("book.xlsx"), true);
    const QString broken = WriteFile(dir, "broken.xlsx", "PK not a workbook");
    DropGrid g;
    MessageBoxRecorder boxes;
    DropFiles(g, {dir.filePath("book.xlsx")});
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.Cells(0, 0), "x");
    EXPECT_EQ(g.Cells(1, 0), "y");

    DropFiles(g, {broken});
    EXPECT_EQ(boxes.texts(), QStringList{"\"broken.xlsx\": Incorrect XLS file: it is no ZIP archive, or a damaged one"});
    EXPECT_EQ(g.Cells(1, 0), "y");
}

TEST(GridDragDrop, ACellBlockDraggedToAnotherGridMovesOrCopies)
{
    for (const bool copyAlways : {false, true}) {
        SCOPED_TRACE(copyAlways);
        DropGrid a, b;
        a.Navigation().SetAllowFmtClipboard(true);
        a.DragDropSettings().SetOleDropSource(true);
        a.DragDropSettings().SetOleCopyAlways(copyAlways);
        a.SetSelection(TGridRect{1, 1, 2, 2});
        TGridRect dropped{};
        b.OnOleDropped = [&](QObject*, const TGridRect& r) { dropped = r; };
        int stopEffect = 0;
        a.OnOleDragStop = [&](QObject*, int effect) { stopEffect = effect; };
        QStringList focus;   // a grid in a drop-down keeps its focus while it drags
        a.OnStartBlockFocus = [&](QObject*) { focus << "start"; };
        a.OnEndBlockFocus = [&](QObject*) { focus << "end"; };
        EventDropRunner runner(b.viewport(), b.At(2, 4));
        a.StartOleDrag(1, 1);
        EXPECT_EQ(runner.Drags(), 1);
        EXPECT_EQ(focus, (QStringList{"start", "end"}));
        EXPECT_EQ(b.Row(4), (QStringList{"04", "14", "11", "21", "44"}));
        EXPECT_EQ(b.Row(5), (QStringList{"05", "15", "12", "22", "45"}));
        EXPECT_EQ(stopEffect, 2);
        const QString left = copyAlways ? QStringLiteral("11") : QString();
        EXPECT_EQ(a.Cells(1, 1), left);
        EXPECT_EQ(a.Cells(2, 2), copyAlways ? QStringLiteral("22") : QString());
        EXPECT_EQ(a.Cells(3, 1), "31");
    }
}

// A whole grid dragged onto another lands as a block where it is dropped: the target keeps its other cells.
TEST(GridDragDrop, AWholeGridDroppedLandsAsABlock)
{
    DropGrid b;
    TVxStringGrid a;
    a.SetFixedRows(0);
    a.SetFixedCols(0);
    a.SetColCount(2);
    a.SetRowCount(2);
    a.SetCells(0, 0, "a");
    a.SetCells(1, 0, "b");
    a.SetCells(0, 1, "c");
    a.SetCells(1, 1, "d");
    a.resize(200, 100);
    a.show();
    a.Navigation().SetAllowFmtClipboard(true);
    a.DragDropSettings().SetOleDropSource(true);
    a.DragDropSettings().SetOleCopyAlways(true);
    a.SetSelection(TGridRect{0, 0, 1, 1});
    EventDropRunner runner(b.viewport(), b.At(2, 4));
    a.StartOleDrag(0, 0);
    EXPECT_EQ(runner.Drags(), 1);
    EXPECT_EQ(b.ColCount(), 5);
    EXPECT_EQ(b.RowCount(), 8);
    EXPECT_EQ(b.Row(4), (QStringList{"04", "14", "a", "b", "44"}));
    EXPECT_EQ(b.Row(5), (QStringList{"05", "15", "c", "d", "45"}));
    EXPECT_EQ(b.Row(1), (QStringList{"01", "11", "21", "31", "41"}));
}

TEST(GridDragDrop, AMoveOntoAnOverlappingTargetKeepsThePastedCells)
{
    for (const bool cellFormat : {false, true}) {
        SCOPED_TRACE(cellFormat);
        DropGrid g;
        g.Navigation().SetAllowFmtClipboard(cellFormat);
        g.DragDropSettings().SetOleDropSource(true);
        g.SetSelection(TGridRect{1, 1, 2, 2});
        EventDropRunner runner(g.viewport(), g.At(2, 2));
        g.StartOleDrag(1, 1);
        EXPECT_EQ(g.Row(1), (QStringList{"01", "", "", "31", "41"}));
        EXPECT_EQ(g.Row(2), (QStringList{"02", "", "11", "21", "42"}));
        EXPECT_EQ(g.Row(3), (QStringList{"03", "13", "12", "22", "43"}));
    }
}

TEST(GridDragDrop, RowsMovedUpWithinTheGridAreRemovedWhereTheyWent)
{
    DropGrid g;
    g.SetOptions(g.Options() | TGridOption::goRowSelect);
    g.DragDropSettings().SetOleDropSource(true);
    g.DragDropSettings().SetOleInsertRows(true);
    g.DragDropSettings().SetOleRemoveRows(true);
    g.SetSelection(TGridRect{1, 5, 4, 5});
    EventDropRunner runner(g.viewport(), g.At(2, 2));
    g.StartOleDrag(5, 1);
    EXPECT_EQ(g.RowCount(), 8);
    EXPECT_EQ(g.Column(1), (QStringList{"H1", "11", "15", "12", "13", "14", "16", "17"}));
    EXPECT_EQ(g.Column(4), (QStringList{"H4", "41", "45", "42", "43", "44", "46", "47"}));
}

TEST(GridDragDrop, ColumnDropsOnTheHeaderOnlyAndPastTheLastColumn)
{
    DropGrid g;
    g.DragDropSettings().SetOleColumnReorder(true);
    int droppedOn = -2;
    g.OnOleDropCol = [&](QObject*, int, int, int target) { droppedOn = target; };
    TSourceDataObject column(QString(), nullptr, 1, QString());
    EXPECT_EQ(DeliverDrop(g.viewport(), g.At(3, 2), &column, Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(droppedOn, -2);

    EXPECT_NE(DeliverDrop(g.viewport(), g.At(3, 0), &column, Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(droppedOn, 3);
    EXPECT_EQ(g.Row(0), (QStringList{"H0", "H2", "H3", "H1", "H4"}));

    const TRect last = g.CalcCellRect(4, 0);
    ASSERT_LT(last.Right + 20, g.viewport()->width());
    TSourceDataObject first(QString(), nullptr, 1, QString());   // the column now showing "H2"
    EXPECT_NE(DeliverDrop(g.viewport(), QPoint(last.Right + 20, 10), &first, Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(droppedOn, 5);
    EXPECT_EQ(g.Cells(g.RealColIndex(4), 0), "H2");
}

TEST(GridDragDrop, SwitchingTheTargetOffStopsDropsAtOnce)
{
    DropGrid g;
    EXPECT_TRUE(g.OleDropTargetAssigned());
    g.DragDropSettings().SetOleDropTarget(false);
    EXPECT_FALSE(g.OleDropTargetAssigned());
    EXPECT_EQ(DropText(g, g.At(2, 3), QStringLiteral("x")), Qt::IgnoreAction);
    EXPECT_EQ(g.Cells(2, 3), "23");
}

TEST(GridExchange, CellStreamRoundTrips)
{
    DropGrid a, b;
    a.SetCells(1, 1, QStringLiteral("line\nbreak\tand tab ü"));
    const QByteArray stream = a.SaveRectToBinStream(TGridRect{1, 1, 2, 7});
    ASSERT_TRUE(b.LoadAtPointFromBinStream(TPoint{3, 4}, stream));
    EXPECT_EQ(b.RowCount(), 11);   // rows are added for the block, columns are not
    EXPECT_EQ(b.Cells(3, 4), a.Cells(1, 1));
    EXPECT_EQ(b.Cells(4, 10), "27");
}

TEST(GridExchange, ClipboardCopyAndPasteOnlyIntoEditableCells)
{
    DropGrid g;
    g.SetSelection(TGridRect{1, 1, 2, 2});
    g.CopySelectionToClipboard();
    // The clipboard's rows all end, as spreadsheets write them; the selected text has nothing after the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "11\t21\r\n12\t22\r\n");
    EXPECT_EQ(g.SelectedText(), "11\t21\r\n12\t22");
    g.SetSelection(TGridRect{3, 5, 3, 5});
    g.PasteSelectionFromClipboard();   // not editable: nothing pasted
    EXPECT_EQ(g.Cells(3, 5), "35");
    g.Navigation().SetAllowClipboardAlways(true);
    g.PasteSelectionFromClipboard();
    EXPECT_EQ(g.Row(5), (QStringList{"05", "15", "25", "11", "21"}));
    EXPECT_EQ(g.Row(6), (QStringList{"06", "16", "26", "12", "22"}));
}

TEST(GridExchange, MeasureTabText)
{
    EXPECT_EQ(TVxStringGrid::MeasureTabText("a\tb\nc"), (TPoint{2, 1}));
    EXPECT_EQ(TVxStringGrid::MeasureTabText("a"), (TPoint{1, 0}));
    EXPECT_EQ(TVxStringGrid::MeasureTabText("a\t\t\r\nb\r\n"), (TPoint{3, 1}));
}

TEST(GridDragDrop, APressOnTheSelectionThenAMoveOfFourPixelsStartsTheDrag)
{
    DropGrid a, b;
    a.DragDropSettings().SetOleDropSource(true);
    a.SetSelection(TGridRect{1, 1, 2, 2});
    EventDropRunner runner(b.viewport(), b.At(1, 5));
    const QPoint press = a.At(1, 1);
    QTest::mousePress(a.viewport(), Qt::LeftButton, {}, press);
    EXPECT_EQ(a.Selection(), (TGridRect{1, 1, 2, 2}));   // the press keeps the selection for the drag
    QTest::mouseMove(a.viewport(), press + QPoint(3, 0));
    EXPECT_EQ(runner.Drags(), 0);
    QTest::mouseMove(a.viewport(), press + QPoint(4, 0));
    EXPECT_EQ(runner.Drags(), 1);
    QTest::mouseRelease(a.viewport(), Qt::LeftButton, {}, press + QPoint(4, 0));
    EXPECT_EQ(b.Row(5), (QStringList{"05", "11", "21", "35", "45"}));
    EXPECT_EQ(a.Cells(1, 1), "");
}

// Rows picked one by one travel together: the press on one of them keeps them all picked for the drag, and a
// move carries them all and takes them out of the source; a click without a move picks that row alone.
TEST(GridDragDrop, APressOnPickedRowsKeepsThemForTheDrag)
{
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "dragged" : "clicked");
        DropGrid a, b;
        a.SetOptions(a.Options() | TGridOption::goRowSelect);
        a.MouseActions().SetDisjunctRowSelect(true);
        a.DragDropSettings().SetOleDropSource(true);
        a.DragDropSettings().SetOleRemoveRows(true);
        QTest::mouseClick(a.viewport(), Qt::LeftButton, Qt::ControlModifier, a.At(2, 2));
        QTest::mouseClick(a.viewport(), Qt::LeftButton, Qt::ControlModifier, a.At(2, 4));
        ASSERT_TRUE(a.GetRowSelect(2) && a.GetRowSelect(4));
        int downs = 0;
        a.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        EventDropRunner runner(b.viewport(), b.At(1, 6));
        const QPoint press = a.At(2, 4);
        QTest::mousePress(a.viewport(), Qt::LeftButton, {}, press);
        EXPECT_EQ(downs, 1);
        EXPECT_TRUE(a.GetRowSelect(2) && a.GetRowSelect(4));
        const QPoint release = drag ? press + QPoint(6, 0) : press;
        if (drag)
            QTest::mouseMove(a.viewport(), release);
        QTest::mouseRelease(a.viewport(), Qt::LeftButton, {}, release);
        EXPECT_EQ(runner.Drags(), drag ? 1 : 0);
        if (drag) {
            EXPECT_EQ(a.Column(1), (QStringList{"H1", "11", "13", "15", "16", "17"}));
            EXPECT_EQ(b.Column(1), (QStringList{"H1", "11", "12", "13", "14", "15", "12", "14"}));
        } else {
            EXPECT_EQ(a.Column(1).size(), 8);
            EXPECT_FALSE(a.GetRowSelect(2));
            EXPECT_TRUE(a.GetRowSelect(4));
        }
    }
}

TEST(GridDragDrop, AClickOnTheSelectionWithoutAMoveSelectsTheCell)
{
    DropGrid a;
    a.DragDropSettings().SetOleDropSource(true);
    a.SetSelection(TGridRect{1, 1, 2, 2});
    QTest::mouseClick(a.viewport(), Qt::LeftButton, {}, a.At(2, 2));
    EXPECT_EQ(a.Selection(), (TGridRect{2, 2, 2, 2}));
}

TEST(GridDragDrop, TheDraggedCellsFollowThePointerAsTheirPicture)
{
    for (const bool showCells : {true, false}) {
        SCOPED_TRACE(showCells);
        DropGrid a, b;
        a.DragDropSettings().SetOleDropSource(true);
        a.DragDropSettings().SetOleCopyAlways(true);
        a.DragDropSettings().SetShowCells(showCells);
        a.SetSelection(TGridRect{1, 1, 2, 2});
        EventDropRunner runner(b.viewport(), b.At(2, 4));
        QTest::mousePress(a.viewport(), Qt::LeftButton, {}, a.At(1, 1));
        QMouseEvent move(QEvent::MouseMove, QPointF(a.At(2, 2)), QPointF(a.viewport()->mapToGlobal(a.At(2, 2))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(a.viewport(), &move);
        ASSERT_EQ(runner.Drags(), 1);
        if (!showCells) {
            EXPECT_TRUE(runner.Image().isNull());
            continue;
        }
        // From one pixel inside the first cell to one past the last, a quarter see-through, beside the pointer.
        const TRect first = a.CellRect(1, 1), last = a.CellRect(2, 2);
        const QRect area(first.Left + 1, first.Top + 1, last.Right + 1 - first.Left, last.Bottom + 1 - first.Top);
        ASSERT_EQ(runner.Image().size(), area.size());
        EXPECT_EQ(runner.HotSpot(), QPoint(-4, -4));
        // The drag's picture keeps its alpha premultiplied; the grid's own, alpha 192, the same way.
        const QImage shot = a.viewport()->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage image = runner.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int same = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const QRgb s = shot.pixel(x, y);
                EXPECT_EQ(qAlpha(p), 192);
                same += p == qPremultiply(qRgba(qRed(s), qGreen(s), qBlue(s), 192)) ? 1 : 0;
            }
        EXPECT_EQ(same, area.width() * area.height());
    }
}

// Text and cell blocks dropped on the last records while the floating footer shows land as they land on a grid
// without one, the footer row standing for the row past the records: text pasted over stops at the last record,
// inserted text and a block taller than the rows left add rows before the footer row, which stays last and whole.
TEST(GridDragDrop, DropsOnTheLastRecordsLeaveTheFloatingFooterRowLastAndWhole)
{
    struct Road {
        const char* name;
        bool insert, block;
        int at;
        std::vector<QStringList> rows;   // rows 6.. up to the footer row
    };
    const Road roads[] = {
        {"text over the last record", false, false, 6, {{"06", "16", "x", "y", "46"}}},
        {"text inserted at the last record", true, false, 6,
         {{"", "", "x", "y", ""}, {"", "", "z", "w", ""}, {"", "", "q", "p", ""}, {"06", "16", "26", "36", "46"}}},
        {"a block on the last record", false, true, 6,
         {{"06", "16", "11", "21", "46"}, {"", "", "12", "22", ""}, {"", "", "13", "23", ""}}},
        {"a block on the record before", false, true, 5, {{"06", "16", "12", "22", "46"}, {"", "", "13", "23", ""}}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        DropGrid g;   // records in rows 1..6, the footer row 7
        g.SetCells(0, 7, "Total");
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
        g.DragDropSettings().SetOleInsertRows(road.insert);
        if (road.block) {
            DropGrid source;
            source.SetSelection(TGridRect{1, 1, 2, 3});
            const QByteArray stream = source.SaveRectToBinStream(source.Selection());
            TSourceDataObject block(QString(), &stream, -1, QString());
            DeliverDrop(g.viewport(), g.At(2, road.at), &block, Qt::CopyAction);
        } else {
            EXPECT_NE(DropText(g, g.At(2, road.at), QStringLiteral("x\ty\nz\tw\nq\tp")), Qt::IgnoreAction);
        }
        ASSERT_EQ(g.RowCount(), 6 + int(road.rows.size()) + 1);
        for (std::size_t k = 0; k < road.rows.size(); ++k)
            EXPECT_EQ(g.Row(6 + int(k)), road.rows[k]) << "row " << 6 + k;
        EXPECT_EQ(g.Cells(0, g.RowCount() - 1), "Total");
        EXPECT_EQ(g.FloatingFooter().ColumnCalc(1), TColumnCalcType::acSUM);
    }
}

// A block dragged by the mouse onto a merged range (2,4)-(3,5) of another grid, as text or as the grid's own cells,
// and dropped at its base or on a covered cell: the range takes the text the block gives its base cell, its covered
// cells keep theirs, and undo gives the range its text back, redo the dropped one, leaving the covered cells alone.
TEST(GridDragDrop, ABlockDroppedOnAMergedRangeIsUndoneWhereItWasWritten)
{
    struct Case {
        const char* name;
        bool cells;      // the grid's own cells (a stream), else text
        int col, row;    // where it is dropped
    };
    const Case cases[] = {
        {"text at the base", false, 2, 4},
        {"cells at the base", true, 2, 4},
        {"text on a covered cell", false, 3, 5},
        {"cells on a covered cell", true, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropGrid a, b;
        a.DragDropSettings().SetOleDropSource(true);
        a.DragDropSettings().SetOleCopyAlways(true);
        a.Navigation().SetAllowFmtClipboard(c.cells);
        b.SetOptions(b.Options() | TGridOption::goEditing);
        ZIveDoziVadeZizi undo;
        b.SetUndoRedo(&undo);
        b.MergeCells(2, 4, 2, 2);
        const auto range = [&b] {
            return QStringList{b.GetGridCell(2, 4), b.GetGridCell(3, 4), b.GetGridCell(2, 5), b.GetGridCell(3, 5),
                               b.Cells(3, 5)};
        };
        const QStringList before = range();
        ASSERT_EQ(before, (QStringList{"24", "34", "25", "35", "24"}));
        a.SetSelection(TGridRect{1, 1, 2, 2});
        EventDropRunner runner(b.viewport(), b.At(c.col, c.row));
        const QPoint press = a.At(1, 1);
        QTest::mousePress(a.viewport(), Qt::LeftButton, {}, press);
        QTest::mouseMove(a.viewport(), press + QPoint(8, 0));
        QTest::mouseRelease(a.viewport(), Qt::LeftButton, {}, press + QPoint(8, 0));
        ASSERT_EQ(runner.Drags(), 1);
        const QStringList dropped = range();
        EXPECT_EQ(dropped.mid(1, 3), before.mid(1, 3));   // the covered cells keep their texts
        EXPECT_NE(dropped[0], before[0]);
        EXPECT_EQ(dropped[4], dropped[0]);   // the range shows its base
        EXPECT_EQ(b.Cells(4, 4), "44");
        ASSERT_TRUE(undo.CanUndo());
        while (undo.CanUndo())
            undo.Undo();
        EXPECT_EQ(range(), before);
        while (undo.CanRedo())
            undo.Redo();
        EXPECT_EQ(range(), dropped);
    }
}

// The picture a program asks of a block of cells floats on top, does not take the activation, and is as large as
// the block, half see-through.
TEST(GridDragDrop, SelectionToFormPicturesTheBlockOnAFloatingForm)
{
    DropGrid g;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QWidget* form = g.SelectionToForm(TGridRect{1, 1, 2, 3});
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->parent(), &g);
    const TRect first = g.CellRect(1, 1), last = g.CellRect(2, 3);
    EXPECT_EQ(form->size(), QSize(last.Right + 1 - first.Left, last.Bottom + 1 - first.Top));
    auto* picture = qobject_cast<QLabel*>(form);
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(qAlpha(picture->pixmap().toImage().pixel(5, 5)), 255);
}
