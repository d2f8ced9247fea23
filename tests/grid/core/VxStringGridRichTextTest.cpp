// A rich-text cell is sorted, copied and exported as its plain text.
#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxStringGrid.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The space after \'e9 is text, while the one after \b only ends the control word, so "Caf\'e9 \b
// bar" reads "Café bar" with a single space; the closing \par must add no line break to the plain
// text.
const QString kRich = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Caf\'e9 \b bar\b0\par})");
}

TEST(GridRichTextCells, ShowTheirPlainTextThroughTheConverter)
{
    TVxStringGrid rich;
    rich.SetColCount(3);
    rich.SetRowCount(3);
    rich.SetCells(1, 1, kRich);
    rich.SetCells(2, 1, QStringLiteral("plain"));
    EXPECT_EQ(rich.RichCellPlainText(1, 1), QStringLiteral("Café bar"));
    EXPECT_EQ(rich.RichCellPlainText(2, 1), QStringLiteral("plain"));

    TVxColumnGrid columns;   // its columns format numbers; a rich text keeps its markup for the painter
    columns.SetColCount(3);
    columns.SetCells(1, 1, kRich);
    EXPECT_EQ(columns.GetFormattedCell(1, 1), kRich);
}

TEST(GridRichTextCells, SortCopyAndExportTheirText)
{
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(4);
    // Compared as raw code units, "{" comes after "m" and monkey would lead; aardvark in row 1
    // shows that the sort read the text inside the markup.
    g.SetCells(1, 1, QStringLiteral(R"({\rtf1 zebra})"));
    g.SetCells(1, 2, QStringLiteral("monkey"));
    g.SetCells(1, 3, QStringLiteral(R"({\rtf1\b aardvark})"));
    g.Sort(1, TSortDirection::sdAscending);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral(R"({\rtf1\b aardvark})"));   // the cell keeps its markup
    EXPECT_EQ(g.Cells(1, 3), QStringLiteral(R"({\rtf1 zebra})"));

    // Column 1, rows 1 to 2: zebra in row 3 stays out, and the last copied row ends in a line
    // break too.
    g.SetSelection(TGridRect{1, 1, 1, 2});
    g.CopySelectionToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "aardvark\r\nmonkey\r\n");

    // Declared before the file, so the file closes before the directory is deleted.
    QTemporaryDir dir;
    g.SaveToCSV(dir.filePath("rich.csv"));
    QFile f(dir.filePath("rich.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    EXPECT_TRUE(csv.contains("aardvark")) << csv.constData();
    // The check above would also pass if the cell were written with its markup; this one rules
    // that out.
    EXPECT_FALSE(csv.contains("rtf1")) << csv.constData();
}
