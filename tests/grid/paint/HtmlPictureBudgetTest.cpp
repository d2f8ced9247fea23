// The pictures of a grid's HTML cells: one decoding per file however its address is spelled, and all of them
// together within the grid's load budget.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/io/GridLimits.h"
#include "support/PeakMemory.h"
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int Side = 2000;   // 16 MB decoded
constexpr qint64 Decoded = qint64(Side) * Side * 4;

QString SolidPng(const QTemporaryDir& dir, const QString& name, QColor color)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

struct PictureGrid {
    TVxStringGrid grid;
    explicit PictureGrid(const QStringList& addresses)
    {
        grid.SetColCount(int(addresses.size()) + 1);
        grid.SetRowCount(2);
        grid.SetColor(clWhite);
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.resize(64 * int(addresses.size() + 1) + 20, 80);
        for (int c = 0; c < addresses.size(); ++c)
            grid.SetCells(c + 1, 1, QStringLiteral("<IMG SRC=\"%1\">").arg(addresses[c]));
    }
    QImage Paint()
    {
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        return grid.viewport()->grab().toImage();
    }
    std::string Middle(const QImage& shown, int col) const
    {
        return QColor(shown.pixel(grid.CellRect(col, 1).toQRect().center())).name().toStdString();
    }
};

} // namespace

// Ten cells naming one picture each in a spelling of its own decoded it ten times (614 MB for a 4000² picture).
TEST(HtmlPictureBudget, CellsNamingOneFileShareOneDecoding)
{
    QTemporaryDir dir;
    const QString file = SolidPng(dir, "green.png", QColor(0, 200, 0));
    const QString d = dir.path(), up = "/../" + QFileInfo(d).fileName();
    const QStringList addresses = {"file://" + file,
                                   "FILE://" + file,
                                   "File://" + d + "/./green.png",
                                   "file://" + d + "//green.png",
                                   "file://" + d + up + "/green.png",
                                   "FiLe://" + file,
                                   "file://" + d + "/." + up + "/green.png",
                                   "file://" + d + "///green.png",
                                   "file://" + d + "/././green.png",
                                   "file://" + file};
    PictureGrid g(addresses);
    QImage shown;
    ExpectPeakUnder(2 * Decoded + (8 << 20), "ten cells naming one 2000 x 2000 picture", [&] { shown = g.Paint(); });
    for (int c = 1; c <= addresses.size(); ++c)
        EXPECT_EQ(g.Middle(shown, c), "#00c800") << addresses[c - 1].toStdString();
}

// A grid's pictures had no budget together: as many files, as many decodings. A picture past the budget shows
// nothing, as a missing one, and a file already decoded still shows in any cell that names it.
TEST(HtmlPictureBudget, PicturesPastTheBudgetStayEmpty)
{
    QTemporaryDir dir;
    const QString green = SolidPng(dir, "green.png", QColor(0, 200, 0));
    const QString blue = SolidPng(dir, "blue.png", QColor(0, 0, 200));
    SetGridLoadBudgetBytes(Decoded * 3 / 2);
    PictureGrid g({"file://" + green, "file://" + blue, "FILE://" + green});
    SetGridLoadBudgetBytes(0);
    QImage shown;
    ExpectPeakUnder(Decoded * 3 / 2 + (8 << 20), "two pictures on a budget for one and a half",
                    [&] { shown = g.Paint(); });
    EXPECT_EQ(g.Middle(shown, 1), "#00c800");
    EXPECT_EQ(g.Middle(shown, 2), "#ffffff");
    EXPECT_EQ(g.Middle(shown, 3), "#00c800");
}

// A picture no cell names any more gives its share of the budget back: after a clear, and when a cell names another
// picture in place of the old one, the new picture shows where the budget had been spent, and the old decoding
// is gone.
TEST(HtmlPictureBudget, PicturesNoCellNamesGiveTheirBudgetBack)
{
    QTemporaryDir dir;
    const QString green = SolidPng(dir, "green.png", QColor(0, 200, 0));
    const QString blue = SolidPng(dir, "blue.png", QColor(0, 0, 200));
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "cleared" : "written over");
        SetGridLoadBudgetBytes(Decoded * 3 / 2);
        PictureGrid g({"file://" + green});
        SetGridLoadBudgetBytes(0);
        EXPECT_EQ(g.Middle(g.Paint(), 1), "#00c800");
        if (clear)
            g.grid.Clear();
        g.grid.SetCells(1, 1, QStringLiteral("<IMG SRC=\"file://%1\">").arg(blue));
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.Middle(g.Paint(), 1) == "#0000c8"; }));
        EXPECT_EQ(g.grid.ImageCache().Count(), 1);
    }
}

// Pictures a display hook names are shown ones too: a paint that met the spent budget keeps the decodings it
// drew, where dropping them decoded them again at every paint, without end.
TEST(HtmlPictureBudget, PicturesADisplayHookNamesStayDecodedWhileShown)
{
    QTemporaryDir dir;
    const QString green = SolidPng(dir, "green.png", QColor(0, 200, 0));
    const QString blue = SolidPng(dir, "blue.png", QColor(0, 0, 200));
    SetGridLoadBudgetBytes(Decoded * 3 / 2);
    PictureGrid g({"green", "blue"});
    SetGridLoadBudgetBytes(0);
    g.grid.OnGetDisplText = [&](QObject*, int c, int r, QString& v) {
        if (r == 1 && c >= 1)
            v = QStringLiteral("<IMG SRC=\"file://%1\">").arg(c == 1 ? green : blue);
    };
    EXPECT_EQ(g.Middle(g.Paint(), 1), "#00c800");
    EXPECT_EQ(g.grid.ImageCache().Count(), 2);   // the green decoding, the blue one left empty
    g.grid.Invalidate();
    EXPECT_EQ(g.Middle(g.Paint(), 1), "#00c800");
    EXPECT_EQ(g.grid.ImageCache().Count(), 2);
}

// Pictures named by cells off the screen kept the whole budget: in a list of photos longer than the budget, every
// later photo showed as an empty cell once the user scrolled down. The decodings not in view make room.
TEST(HtmlPictureBudget, EveryPictureScrolledIntoViewShows)
{
    QTemporaryDir dir;
    const QList<QColor> colors = {QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 0, 0), QColor(200, 200, 0),
                                  QColor(0, 200, 200)};
    SetGridLoadBudgetBytes(Decoded * 3 / 2);
    TVxStringGrid grid;
    SetGridLoadBudgetBytes(0);
    grid.SetColCount(2);
    grid.SetRowCount(int(colors.size()) + 1);
    grid.SetColor(clWhite);
    grid.SetScrollBars(TScrollStyle::ssNone);
    grid.SetDefaultRowHeight(40);
    grid.resize(200, 85);   // the header row and one row of pictures
    for (int r = 1; r <= colors.size(); ++r)
        grid.SetCells(1, r, QStringLiteral("<IMG SRC=\"file://%1\">")
                                .arg(SolidPng(dir, QStringLiteral("p%1.png").arg(r), colors[r - 1])));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    const auto shown = [&grid](int Row) {
        return QColor(grid.viewport()->grab().toImage().pixel(grid.CellRect(1, Row).toQRect().center())).name();
    };
    for (int r = 1; r <= colors.size(); ++r) {
        SCOPED_TRACE(r);
        if (r > 1)
            QTest::keyClick(&grid, Qt::Key_Down);
        ASSERT_EQ(grid.TopRow(), r);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(r) == colors[r - 1].name(); })) << shown(r).toStdString();
        EXPECT_LE(grid.ImageCache().Count(), 2);
    }
}

namespace {

struct TScrollCase {
    const char* Name;
    int PictureCols;      // normal columns holding a picture in each row
    bool FixedPicture;    // the fixed column holds one too
    double Budget;        // in decoded pictures; 0: what the largest picture needs, exactly
    bool TwoSizes;        // the second column names the first one's picture, drawn smaller
};

class HtmlPictureBudgetScrolled : public testing::TestWithParam<TScrollCase> {};

// Scrolled down to the end and back up with the keys, a row of pictures in view and the next row shown in part.
// Scrolling up, the pictures of the row shown in part kept the budget the row shown whole needed: it stayed empty.
TEST_P(HtmlPictureBudgetScrolled, EveryPictureOfARowShownWholeShows)
{
    const TScrollCase& c = GetParam();
    constexpr int rows = 5;
    QTemporaryDir dir;
    QStringList files;
    QList<QColor> colours;
    std::vector<std::vector<int>> picture(rows + 1, std::vector<int>(c.PictureCols + 1, -1));   // into files
    for (int r = 1; r <= rows; ++r)
        for (int col = c.FixedPicture ? 0 : 1; col <= c.PictureCols; ++col) {
            if (c.TwoSizes && col == 2) {
                picture[r][col] = picture[r][1];
                continue;
            }
            const int n = int(files.size());
            colours << QColor((n * 37) % 200 + 20, (n * 91) % 200 + 20, (n * 53) % 200 + 20);
            files << SolidPng(dir, QStringLiteral("p%1.png").arg(n), colours.back());
            picture[r][col] = n;
        }
    qint64 largest = 0;
    for (const QString& file : files)
        largest = std::max(largest, Decoded + QFileInfo(file).size());
    SetGridLoadBudgetBytes(c.Budget > 0 ? qint64(Decoded * c.Budget) : largest);
    TVxStringGrid grid;
    SetGridLoadBudgetBytes(0);
    grid.SetColCount(c.PictureCols + 1);
    grid.SetRowCount(rows + 1);
    grid.SetColor(clWhite);
    grid.SetScrollBars(TScrollStyle::ssNone);
    grid.SetDefaultRowHeight(40);
    grid.resize(std::max(200, 64 * (c.PictureCols + 1) + 20), 85);   // the header, a row, 5 pixels of the next
    for (int r = 1; r <= rows; ++r)
        for (int col = 0; col <= c.PictureCols; ++col)
            if (picture[r][col] >= 0)
                grid.SetCells(col, r, QStringLiteral("<IMG SRC=\"file://%1\"%2>")
                                          .arg(files[picture[r][col]],
                                               c.TwoSizes && col == 2 ? " WIDTH=20 HEIGHT=20" : ""));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    const auto shown = [&](int Col, int Row) {
        const TRect r = grid.CellRect(Col, Row);
        const QPoint at = c.TwoSizes && Col == 2 ? QPoint(r.Left + 12, r.Top + 12) : r.toQRect().center();
        return QColor(grid.viewport()->grab().toImage().pixel(at)).name();
    };
    std::vector<int> path;
    for (int r = 1; r <= rows; ++r)
        path.push_back(r);
    for (int r = rows - 1; r >= 1; --r)
        path.push_back(r);
    for (std::size_t step = 0; step < path.size(); ++step) {
        const int r = path[step];
        if (step > 0)
            QTest::keyClick(&grid, r > grid.Row() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(grid.TopRow(), r);
        for (int col = 0; col <= c.PictureCols; ++col)
            if (picture[r][col] >= 0) {
                SCOPED_TRACE(QStringLiteral("step %1, column %2").arg(step).arg(col).toStdString());
                const QString want = colours[picture[r][col]].name();
                EXPECT_TRUE(QTest::qWaitFor([&] { return shown(col, r) == want; })) << shown(col, r).toStdString();
            }
    }
}

const TScrollCase Scroll_Cases[] = {
    {"OneColumn", 1, false, 1.5, false},
    {"TwoColumns", 2, false, 2.5, false},
    {"ABudgetOfOnePictureExactly", 1, false, 0, false},
    {"AFixedColumnToo", 1, true, 2.5, false},
    {"OnePictureAtTwoSizes", 2, false, 1.5, true},
};
INSTANTIATE_TEST_SUITE_P(, HtmlPictureBudgetScrolled, testing::ValuesIn(Scroll_Cases),
                         [](const testing::TestParamInfo<TScrollCase>& Info) { return std::string(Info.param.Name); });

} // namespace

// One row of six pictures of their own colours, wider than the view (the fixed column, two columns and 20 pixels of
// the next), in a budget of two and a half pictures.
struct WidePictureRow {
    static constexpr int Cols = 6;
    QTemporaryDir dir;
    QList<QColor> colours;
    bool budgetSet = (SetGridLoadBudgetBytes(Decoded * 5 / 2), true);
    TVxStringGrid grid;
    WidePictureRow()
    {
        SetGridLoadBudgetBytes(0);
        grid.SetColCount(Cols + 1);
        grid.SetRowCount(2);
        grid.SetColor(clWhite);
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.resize(64 * 3 + 20, 80);
        for (int c = 1; c <= Cols; ++c) {
            colours << QColor((c * 37) % 200 + 20, (c * 91) % 200 + 20, (c * 53) % 200 + 20);
            grid.SetCells(c, 1,
                          QStringLiteral("<IMG SRC=\"file://%1\">")
                              .arg(SolidPng(dir, QStringLiteral("p%1.png").arg(c), colours.back())));
        }
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QString Shown(int Col)
    {
        return QColor(grid.viewport()->grab().toImage().pixel(grid.CellRect(Col, 1).toQRect().center())).name();
    }
    // The two columns wholly in view show their own pictures.
    void ExpectShown(const QString& Step)
    {
        for (int c = grid.LeftCol(); c <= grid.LeftCol() + 1; ++c) {
            SCOPED_TRACE(QStringLiteral("%1, column %2").arg(Step).arg(c).toStdString());
            const QString want = colours[grid.RealColIndex(c) - 1].name();
            EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(c) == want; })) << Shown(c).toStdString();
        }
    }
};

// Scrolled right to its end and back: the pictures of the columns off the screen kept the budget, as the row was
// in view, and the columns scrolled into view stayed empty.
TEST(HtmlPictureBudget, EveryPictureOfAColumnScrolledIntoViewShows)
{
    WidePictureRow row;
    std::vector<int> path;
    for (int left = 1; left + 1 <= WidePictureRow::Cols; ++left)
        path.push_back(left);
    for (int left = WidePictureRow::Cols - 2; left >= 1; --left)
        path.push_back(left);
    for (const int left : path) {
        row.grid.SetLeftCol(left);
        ASSERT_EQ(row.grid.LeftCol(), left);
        row.ExpectShown(QStringLiteral("first column %1").arg(left));
    }
}

// A hidden column's cells are stored where they were: the columns in view were counted by their stored places, so
// a hidden column's picture kept its budget as if shown, and the column shown in its place stayed empty.
TEST(HtmlPictureBudget, EveryPictureShowsBesideHiddenColumns)
{
    WidePictureRow row;
    row.ExpectShown(QStringLiteral("at the start"));
    row.grid.HideColumn(1);
    row.ExpectShown(QStringLiteral("the first hidden"));
    row.grid.HideColumn(2);   // the first shown one then
    row.ExpectShown(QStringLiteral("two hidden"));
    row.grid.SetLeftCol(2);
    row.ExpectShown(QStringLiteral("scrolled right"));
    row.grid.UnHideColumnsAll();
    row.grid.SetLeftCol(1);
    row.ExpectShown(QStringLiteral("all shown again"));
}
