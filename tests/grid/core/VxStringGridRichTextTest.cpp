// A rich-text cell, without a rich-text editor here, is shown, measured, copied, sorted and exported as its text.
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
const QString kRich = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Caf\'e9 \b bar\b0\par})");
}

TEST(GridRichTextCells, PaintAndMeasureAsTheirPlainText)
{
    TVxStringGrid rich, plain;
    for (TVxStringGrid* g : {&rich, &plain}) {
        g->SetColCount(3);
        g->SetRowCount(3);
        g->resize(300, 100);
        g->show();
        g->FocusCell(2, 2);
    }
    rich.SetCells(1, 1, kRich);
    plain.SetCells(1, 1, QStringLiteral("Café bar"));
    EXPECT_EQ(rich.GetCellTextSize(1, 1).X, plain.GetCellTextSize(1, 1).X);
    EXPECT_EQ(rich.RichToString(1, 1), QStringLiteral("Café bar"));
    EXPECT_EQ(plain.RichToString(1, 1), QStringLiteral("Café bar"));
    const TRect r = rich.CellRect(1, 1);
    const QRect cell(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    const QImage a = rich.viewport()->grab().toImage().copy(cell), b = plain.viewport()->grab().toImage().copy(cell);
    EXPECT_EQ(a, b);

    TVxColumnGrid columns;   // its columns format numbers; a rich text is none
    columns.SetColCount(3);
    columns.SetCells(1, 1, kRich);
    EXPECT_EQ(columns.GetFormattedCell(1, 1), "Café bar");
}

TEST(GridRichTextCells, SortCopyAndExportTheirText)
{
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(4);
    g.SetCells(1, 1, QStringLiteral(R"({\rtf1 zebra})"));
    g.SetCells(1, 2, QStringLiteral("monkey"));
    g.SetCells(1, 3, QStringLiteral(R"({\rtf1\b aardvark})"));
    g.Sort(1, TSortDirection::sdAscending);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral(R"({\rtf1\b aardvark})"));   // the cell keeps its markup
    EXPECT_EQ(g.Cells(1, 3), QStringLiteral(R"({\rtf1 zebra})"));

    g.SetSelection(TGridRect{1, 1, 1, 2});
    g.CopySelectionToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "aardvark\r\nmonkey\r\n");

    QTemporaryDir dir;
    g.SaveToCSV(dir.filePath("rich.csv"));
    QFile f(dir.filePath("rich.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    EXPECT_TRUE(csv.contains("aardvark")) << csv.constData();
    EXPECT_FALSE(csv.contains("rtf1")) << csv.constData();
}
