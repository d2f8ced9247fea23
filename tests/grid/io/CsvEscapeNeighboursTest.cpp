// Beside the quoting grammar's corpus: the escapes of other writers, each read as its writer reads it back. A quote
// escaped with a backslash inside a quoted field (MySQL's OUTFILE, Python's csv with an escape character), a quote
// inside an unquoted field (inches, a naive writer), a CR alone inside a quoted field under LF and CR LF line ends,
// fields that are only "". Appends onto each file keep its bytes and read back with the new row.
#include "GridCells.h"
#include "grid/core/VxStringGrid.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TEscapeCase {
    const char* What;
    QByteArray Bytes;
    QList<QStringList> Rows;
};

const TEscapeCase Cases[] = {
    {"backslash-escaped quotes", "\"a \\\"b\\\" c\",2\n6,3\n", {{"a \"b\" c", "2"}, {"6", "3"}}},
    {"one backslash-escaped quote", "\"a \\\"b c\",2\n6,3\n7,4\n", {{"a \"b c", "2"}, {"6", "3"}, {"7", "4"}}},
    {"an escaped quote last", "1;\"Zitat \\\"gut\\\"\"\n2;\"n\\\"a\"\n3;x\n", {{"1", "Zitat \"gut\""}, {"2", "n\"a"}, {"3", "x"}}},
    {"a path ending in a backslash", "\"C:\\\",2\n\"D:\\x\\\",3\n", {{"C:\\", "2"}, {"D:\\x\\", "3"}}},
    {"a quote inside an unquoted field", "5\" Zoll,2\n6,3\n7,4\n", {{"5\" Zoll", "2"}, {"6", "3"}, {"7", "4"}}},
    {"quotes inside an unquoted last field", "x;a\"b\"c\n6;3\n", {{"x", "a\"b\"c"}, {"6", "3"}}},
    {"a CR alone inside quotes, LF ends", "\"a\rb\",2\n6,3\n", {{"a\rb", "2"}, {"6", "3"}}},
    {"a CR alone inside quotes, CR LF ends", "\"a\rb\",2\r\n6,3\r\n", {{"a\rb", "2"}, {"6", "3"}}},
    {"fields that are only two quotes", "1,\"\",3\n\"\",\"\",6\n", {{"1", "", "3"}, {"", "", "6"}}},
};

QList<QStringList> Read(const QByteArray& Bytes)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.LoadFromCSVStream(buffer, 0);
    return AllCells(g);
}

} // namespace

TEST(CsvEscapeNeighbours, OtherWritersEscapesReadAsTheirWritersReadThem)
{
    for (const TEscapeCase& c : Cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Read(c.Bytes), c.Rows);
    }
}

TEST(CsvEscapeNeighbours, AnAppendKeepsEachFileAndReadsBackWithItsRow)
{
    QTemporaryDir dir;
    for (const TEscapeCase& c : Cases) {
        SCOPED_TRACE(c.What);
        const QString path = dir.filePath("f.csv");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Bytes);
        f.close();
        const qsizetype width = c.Rows.front().size();
        QStringList added;
        for (qsizetype i = 0; i < width; ++i)
            added << QString::number(90 + i);
        TVxStringGrid g;
        FillWithoutFixedCells(g, int(width), {added});
        g.SetDelimiter(c.Bytes.contains(';') ? QLatin1Char(';') : QLatin1Char(','));
        g.AppendToCSV(path, false);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        f.close();
        EXPECT_TRUE(after.startsWith(c.Bytes));
        EXPECT_EQ(Read(after), c.Rows + QList<QStringList>{added});
    }
}
