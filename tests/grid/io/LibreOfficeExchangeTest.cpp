// The grid's workbooks and documents judged by LibreOffice, and LibreOffice's workbooks read by the grid.
#include "grid/core/VxStringGrid.h"
#include "grid/io/ZipArchive.h"
#include "LibreOffice.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList AllCells(TVxStringGrid& G)
{
    QStringList cells;
    for (int r = 0; r < G.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < G.ColCount(); ++c)
            row << G.Cells(c, r);
        cells << row.join('|');
    }
    return cells;
}

// A CSV file's rows (AllCells), loaded told Delimiter, or guessed where it is null.
QStringList CsvRows(const QString& Name, QChar Delimiter)
{
    TVxStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.SetColCount(1);
    g.SetDelimiter(Delimiter);
    g.LoadFromCSV(Name);
    return AllCells(g);
}

void Fill(TVxStringGrid& G, const QList<QStringList>& Rows)
{
    G.SetColCount(int(Rows.front().size()));
    G.SetRowCount(int(Rows.size()));
    for (int r = 0; r < Rows.size(); ++r)
        for (int c = 0; c < Rows[r].size(); ++c)
            G.SetCells(c, r, Rows[r][c]);
}

// An entry's packed bytes as they stand in the archive, found through zipinfo's account of its header.
QByteArray RawEntry(const QString& Archive, const char* Name)
{
    QProcess p;
    p.start(QStringLiteral("zipinfo"), {"-v", Archive, Name});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto number = [&](const char* label) {
        const QRegularExpressionMatch m = QRegularExpression(QString(label) + ":\\s+(\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    };
    const qint64 local = number("offset of local header from start of archive");
    const qint64 packed = number("compressed size");
    QFile f(Archive);
    if (local < 0 || packed < 0 || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (local + 30 > bytes.size())
        return {};
    const auto u16 = [&](qint64 at) { return qint64(uchar(bytes[at])) | qint64(uchar(bytes[at + 1])) << 8; };
    return bytes.mid(local + 30 + u16(local + 26) + u16(local + 28), packed);
}

const QList<QStringList> Grid_Cells{{"Name", "Value", "Code", "Note"},
                                    {"alpha", "3.5", "007", "two\nlines"},
                                    {"Ünïcödé", "-2", "1.50", "a, \"quoted\" one"},
                                    {"", "0.25", "", "last"}};

} // namespace

TEST_F(LibreOffice, ItsWorkbooksReadBackAndItReadsOurs)
{
    Write("made.csv", "Name,Value,Note\nalpha,3.5,\"two\nlines\"\nÜnïcödé,-2,TRUE\n,,last\n");
    Write("corner.csv", ",,\n,,\n,x,\n");
    Write("dates.csv", "When,At,Both\n2024-03-15,08:30:00,2024-03-15 18:45:00\n1999-12-31,23:59:00,2000-01-01 00:00:00\n");
    // Dates are read as dates: special numbers are detected.
    const QStringList made{Path("made.csv"), Path("corner.csv"), Path("dates.csv")};
    const QStringList asDates{"--infilter=CSV:44,34,76,1,,1033,false,true"};
    Convert("xlsx", made, asDates);
    Convert("xls:MS Excel 97", made, asDates);

    // LibreOffice gives the times it reads formats with seconds.
    const QStringList dates{"When|At|Both", "3/15/2024|8:30:00 AM|3/15/2024 6:45:00 PM",
                            "12/31/1999|11:59:00 PM|1/1/2000"};
    TVxStringGrid g;
    for (const char* kind : {"xlsx", "xls"}) {
        SCOPED_TRACE(kind);
        g.LoadFromXLS(Path("out/made.") + kind);
        EXPECT_EQ(AllCells(g), (QStringList{"Name|Value|Note", "alpha|3.5|two\nlines", "Ünïcödé|-2|True", "||last"}));
        g.LoadFromXLS(Path("out/dates.") + kind);
        EXPECT_EQ(AllCells(g), dates);
        EXPECT_EQ(g.GetXLSSheets(Path("out/dates.") + kind), QStringList{"dates"});
        g.LoadFromXLSSheet(Path("out/dates.") + kind, "dates");
        EXPECT_EQ(AllCells(g), dates);
    }
    g.LoadFromXLS(Path("out/made.xlsx"));
    g.LoadFromXLS(Path("out/corner.xlsx"));   // a used range of one cell fills one grid cell
    EXPECT_EQ(AllCells(g), QStringList{"x"});
    const QStringList sheets = g.GetXLSSheets(Path("out/made.xlsx"));
    ASSERT_EQ(sheets.size(), 1);

    // Our sheet added to LibreOffice's workbook; its own parts stay byte for byte.
    const QString theirs = Path("out/made.xlsx");
    QFile::copy(theirs, Path("before.xlsx"));
    TVxStringGrid ours;
    Fill(ours, Grid_Cells);
    ours.SetCells(0, 0, "first");
    ours.SaveToXLSSheet(theirs, "Grid");
    ours.SetCells(0, 0, "Name");
    ours.SaveToXLSSheet(theirs, "Grid");   // once more: replaced, not added twice
    EXPECT_EQ(ours.GetXLSSheets(theirs), (QStringList{sheets.front(), "Grid"}));
    for (const char* part :
         {"xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "docProps/app.xml"}) {
        const QByteArray raw = RawEntry(theirs, part);
        EXPECT_FALSE(raw.isEmpty()) << part;
        EXPECT_EQ(raw, RawEntry(Path("before.xlsx"), part)) << part;
    }
    ours.SaveToXLS(Path("own.xlsx"), true);

    // Every sheet to its own CSV file, UTF-8, as shown.
    QDir().mkpath(Path("csv"));
    QFile::copy(theirs, Path("csv/theirs.xlsx"));
    QFile::copy(Path("own.xlsx"), Path("csv/own.xlsx"));
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
            {Path("csv/theirs.xlsx"), Path("csv/own.xlsx")});
    // Told the delimiter, and as a user loads them: guessed.
    for (const QChar delimiter : {QChar(u','), QChar()}) {
        SCOPED_TRACE(delimiter.isNull() ? "guessed" : "given");
        const auto readCsv = [delimiter](const QString& Name) { return CsvRows(Name, delimiter); };
        EXPECT_EQ(readCsv(Path("out/own-Sheet1.csv")), AllCells(ours));
        EXPECT_EQ(readCsv(Path("out/theirs-Grid.csv")), AllCells(ours));
        EXPECT_EQ(readCsv(Path("out/theirs-" + sheets.front() + ".csv")).value(1), "alpha|3.5|two\nlines");
    }
}

TEST_F(LibreOffice, ItReadsOurDocuments)
{
    TVxStringGrid g;
    Fill(g, Grid_Cells);
    g.SaveToDOC(Path("new.docx"), true);
    g.SaveToDOC(Path("appended.docx"), true);
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetCells(0, 0, "more");
    g.SetCells(1, 0, "cells");
    g.AppendToDoc(Path("appended.docx"), "none");
    Convert("txt:Text (encoded):UTF8,LF,,,", {Path("new.docx"), Path("appended.docx")});

    // Each table cell is a paragraph of its own in the text.
    QStringList lines;
    for (const QStringList& row : Grid_Cells)
        for (const QString& cell : row)
            lines << cell;
    EXPECT_EQ(Text("out/new.txt"), lines.join('\n').trimmed());
    EXPECT_EQ(Text("out/appended.txt"), (lines + QStringList{"", "more", "cells"}).join('\n').trimmed());
}

// One unclosed quote folded the rest of the file into one row, its text lost, without a word. LibreOffice reads
// such a quote as text and every later line as a row; the grid reads the file as LibreOffice does.
TEST_F(LibreOffice, AQuoteNothingClosesIsTextAsLibreOfficeReadsIt)
{
    QByteArray csv;
    for (int i = 1; i <= 40; ++i)
        csv += i == 20 ? QByteArray("\"open,b20,c20\n") : QStringLiteral("a%1,b%1,c%1\n").arg(i).toUtf8();
    Write("open.csv", csv);
    Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", {Path("open.csv")},
            {"--infilter=CSV:44,34,76,1"});
    // Told the delimiter, and as a user loads them: guessed.
    for (const QChar delimiter : {QChar(u','), QChar()}) {
        SCOPED_TRACE(delimiter.isNull() ? "guessed" : "given");
        const auto read = [delimiter](const QString& Name) { return CsvRows(Name, delimiter); };
        const QStringList theirs = read(Path("out/open-open.csv"));   // every sheet to a file of its own
        ASSERT_EQ(theirs.size(), 40);
        EXPECT_EQ(theirs[19], "\"open|b20|c20");
        EXPECT_EQ(read(Path("open.csv")), theirs);
    }
}
