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
