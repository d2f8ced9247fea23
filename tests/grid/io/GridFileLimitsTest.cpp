// Every data file the grid writes, it reads back: at 200,000 rows of ten cells the files pass the small cap
// of project files (the CSV 24 MB, the native file 50 MB, the binary stream more), and each load shows its
// progress to the end.
#include "grid/core/VxStringGrid.h"
#include "GridCells.h"
#include "support/QStringPrinter.h"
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

QString CellText(int c, int r)
{
    return QStringLiteral("r%1c%2_x").arg(r).arg(c);
}

} // namespace

TEST_P(GridFileRoundTrip, TwoHundredThousandRowsOfTenCellsComeBack)
{
    constexpr int cols = 10, rows = 200000;
    TVxStringGrid g;
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(cols);
    g.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.SetCells(c, r, CellText(c, r));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.") + GetParam().name);
    GetParam().save(g, file);

    TVxStringGrid back;
    back.SetFixedCols(0);
    back.SetFixedRows(0);
    int progress = -1;
    back.OnFileProgress = [&](QObject*, int percent) { progress = percent; };
    GetParam().load(back, file);
    EXPECT_EQ(progress, 100);
    ASSERT_EQ(back.ColCount(), cols);
    ASSERT_EQ(back.RowCount(), rows);
    int wrong = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            wrong += back.Cells(c, r) != CellText(c, r);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, GridFileRoundTrip, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
