// Every data file the grid writes, it reads back whole, and each load shows its progress to the end. The same
// round trip at 200,000 rows, past the small cap of project files, is measured in bench/GridExchangeBench.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/CsvText.h"
#include "grid/io/GridLimits.h"
#include "grid/model/IntList.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct RoundTrip {
    const char* name;
    std::function<void(TVxStringGrid&, const QString&)> save;
    std::function<void(TVxStringGrid&, const QString&)> load;
};

const RoundTrip kFormats[] = {
    {"csv", [](TVxStringGrid& g, const QString& f) { g.SaveToCSV(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
    {"native", [](TVxStringGrid& g, const QString& f) { g.SaveToFile(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }},
    {"binary", [](TVxStringGrid& g, const QString& f) { g.SaveToBinFile(f); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }},
    {"xml", [](TVxStringGrid& g, const QString& f) { g.SaveToXML(f, "LIST", "ROW", nullptr, true); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }},
    {"xlsx", [](TVxStringGrid& g, const QString& f) { g.SaveToXLS(f, true); },
     [](TVxStringGrid& g, const QString& f) { g.LoadFromXLS(f); }},
};

class GridFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Each cell its own text, `length` characters long.
QString CellText(int c, int r, int length)
{
    QString text = QStringLiteral("r%1c%2_").arg(r).arg(c);
    return text + QString(std::max(0, length - int(text.size())), QLatin1Char('x'));
}

} // namespace

TEST_P(GridFileRoundTrip, EveryCellComesBackWithTheProgressToTheEnd)
{
    // Thousands of rows of short cells; and a file past the 16 MB cap of project files, which a grid's own
    // data file never meets.
    const struct {
        int rows, length;
    } sizes[] = {{3000, 8}, {600, 3000}};
    constexpr int cols = 10;
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.rows);
        TVxStringGrid g;
        g.SetFixedCols(0);
        g.SetFixedRows(0);
        g.SetColCount(cols);
        g.SetRowCount(size.rows);
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < cols; ++c)
                g.SetCells(c, r, CellText(c, r, size.length));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grid.") + GetParam().name);
        GetParam().save(g, file);
        if (size.length > 8 && QString(GetParam().name) != "xlsx") {
            EXPECT_GT(QFileInfo(file).size(), 16 * 1024 * 1024);
        }

        TVxStringGrid back;
        back.SetFixedCols(0);
        back.SetFixedRows(0);
        int progress = -1;
        back.OnFileProgress = [&](QObject*, int percent) { progress = percent; };
        GetParam().load(back, file);
        EXPECT_EQ(progress, 100);
        ASSERT_EQ(back.ColCount(), cols);
        ASSERT_EQ(back.RowCount(), size.rows);
        int wrong = 0;
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < cols; ++c)
                wrong += back.Cells(c, r) != CellText(c, r, size.length);
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, GridFileRoundTrip, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

namespace {

// A budget of a thousand empty cells for the test's loads (a cell of one character costs 66 bytes of 64,000,
// so 969 fit), and the built-in one again after it.
class SmallLoadBudget {
public:
    SmallLoadBudget() { SetGridLoadBudgetBytes(1000 * TGridLoadBudget::Item_Bytes); }
    ~SmallLoadBudget() { SetGridLoadBudgetBytes(0); }
};

struct BudgetCase {
    const char* name;
    QByteArray within, past;   // just within the budget, and past it
    std::function<void(TVxStringGrid&, const QString&)> load;
};

QByteArray Lines(int count, const QByteArray& line)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(line).replace("#", QByteArray::number(i)) + "\r\n";
    return bytes;
}

// A binary stream of one column of one-character cells.
QByteArray BinColumn(int rows)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        g.SetCells(0, r, QStringLiteral("a"));
    return g.SaveToBinStream();
}

const QList<QStringList> kUsersRows{{"u1", "u2", "u3"}, {"v1", "v2", "v3"}, {"w1", "w2", "w3"}, {"x1", "x2", "x3"}};

} // namespace

// A 32 MB CSV took 1.98 GB and a 32 MB XML of empty elements 1.93 GB for a 1x1 grid: what a load keeps is
// counted, cells, tree nodes and characters, and a file past the budget is refused as a workbook is, before
// the grid changes, with the limit it passes.
TEST(GridLoadBudget, EveryReaderRefusesAFilePastTheBudget)
{
    const SmallLoadBudget budget;
    TIntList oneColumn(0, 0);
    oneColumn.Add(1);
    oneColumn.Add(3);
    const BudgetCase cases[] = {
        {"empty cells.csv", QByteArray(999, ';'), QByteArray(1000, ';'),
         [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
        {"rows.csv", Lines(969, "a"), Lines(970, "a"), [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
        {"one long cell.csv", QByteArray(31000, 'x'), QByteArray(32000, 'x'),
         [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
        {"native.txt", "1,969\r\n" + Lines(969, "0,#,v"), "1,970\r\n" + Lines(970, "0,#,v"),
         [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }},
        {"fixed.txt", Lines(941, "ab"), Lines(942, "ab"),
         [&](TVxStringGrid& g, const QString& f) { g.LoadFromFixed(f, oneColumn); }},
        {"empty elements.xml", "<l>" + QByteArray("<a/>").repeated(328) + "</l>",
         "<l>" + QByteArray("<a/>").repeated(329) + "</l>",
         [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }},
        {"cells.bin", BinColumn(969), BinColumn(970), [](TVxStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }},
    };
    QTemporaryDir dir;
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        WriteBytes(file, c.within);
        TVxStringGrid g;
        g.SetFixedCols(0);
        g.SetFixedRows(0);
        EXPECT_NO_THROW(c.load(g, file));
        WriteBytes(file, c.past);
        FillWithoutFixedCells(g, 3, kUsersRows);
        try {
            c.load(g, file);
            ADD_FAILURE() << "read past the budget";
        } catch (const EVxGridError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("\"%1\" holds more than a grid takes: its cells and their text need more than "
                                     "the 64000 bytes a load may keep.")
                          .arg(c.name));
        }
        EXPECT_EQ(AllCells(g), kUsersRows);   // the user's rows stand as they were
    }
}

TEST(GridLoadBudget, ANativeStreamKeepsTheBudgetToo)
{
    const SmallLoadBudget budget;
    for (const int cells : {969, 970}) {
        SCOPED_TRACE(cells);
        QByteArray text = "1," + QByteArray::number(cells) + "\r\n";
        for (int r = 0; r < cells; ++r)
            text += "0," + QByteArray::number(r) + ",v\r\n";
        const QString utf16 = QString::fromLatin1(text);
        QByteArray bytes(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        TVxStringGrid g;
        FillWithoutFixedCells(g, 3, kUsersRows);
        if (cells == 969) {
            EXPECT_NO_THROW(g.LoadFromStream(stream));
        } else {
            EXPECT_THROW(g.LoadFromStream(stream), EVxGridError);
            EXPECT_EQ(AllCells(g), kUsersRows);
        }
    }
}

// A CSV line of many fields held some 24 times the file's size, every field in its list, before the column limit
// cut them: the line is cut into no more fields than a grid takes, one past them telling that it was cut.
TEST(GridLoadBudget, ACsvLineIsCutIntoNoMoreFieldsThanAGridTakes)
{
    TCsvDialect dialect;
    const QString line = QStringLiteral("1,").repeated(200000);
    EXPECT_EQ(SplitCsvLine(line, dialect, 5), (QStringList{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(SplitCsvLine(QStringLiteral("a,\"b,c\",d"), dialect, 2), (QStringList{"a", "b,c"}));
    EXPECT_EQ(SplitCsvLine(QStringLiteral("a,b"), dialect, 0), QStringList());
    EXPECT_EQ(SplitCsvLine(line, dialect).size(), 200001);
    QTemporaryDir dir;
    const QString file = dir.filePath("wide.csv");
    WriteBytes(file, line.toLatin1() + "\r\n2\r\n");
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.SetDelimiter(u',');   // one line of 200,000 fields beside one of one field is no table a guess reads
    QString leftOut;
    g.LoadFromCSV(file, 0, &leftOut);
    EXPECT_EQ(g.ColCount(), Max_Exchange_Cols);
    EXPECT_EQ(g.Cells(Max_Exchange_Cols - 1, 0), "1");
    EXPECT_EQ(g.Cells(0, 1), "2");
    // What was cut is named, and where; a stream's reader is told too.
    EXPECT_EQ(leftOut, QStringLiteral("\"wide.csv\" holds more than a grid takes: record 1 has more than 16384 fields, "
                                      "of which only the first 16384 were read."));
    QByteArray bytes = "sep=,\r\n2\r\n" + line.toLatin1() + "\r\n" + line.toLatin1();
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    g.SetDelimiter(QChar());   // named by the file
    g.LoadFromCSVStream(stream, 0, &leftOut);
    EXPECT_EQ(g.Cells(Max_Exchange_Cols - 1, 2), "1");
    EXPECT_EQ(leftOut, QStringLiteral("The data holds more than a grid takes: record 3 has more than 16384 fields, of "
                                      "which only the first 16384 were read, and so have 1 more."));
}
