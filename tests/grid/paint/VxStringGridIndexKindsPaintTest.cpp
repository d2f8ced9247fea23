// Marks kept by row or column (sort indexes, disjunct row selection) painted where their records show, with rows
// and columns hidden around them.
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include "support/QStringPrinter.h"
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Columns Key|Cat|Num|Word of 64 pixels after a fixed column, records r1..r6 of 24 pixels, shown on white.
struct Painted {
    TVxStringGrid g;
    Painted()
    {
        g.SetColCount(5);
        g.SetRowCount(7);
        g.SetDefaultColWidth(64);
        g.SetDefaultRowHeight(24);
        g.SetFixedRowHeight(24);
        g.setFrameShape(QFrame::NoFrame);
        g.SetScrollBars(TScrollStyle::ssNone);
        g.SetLook(TGridLook::glStandard);
        g.SetColor(clWhite);
        g.SetSelectionColor(RGB(0, 0, 255));
        g.resize(400, 200);
        const QStringList headers{"", "Key", "Cat", "Num", "Word"};
        for (int c = 1; c < 5; ++c)
            g.SetCells(c, 0, headers[c]);
        for (int r = 1; r < 7; ++r) {
            g.SetCells(1, r, QStringLiteral("r%1").arg(r));
            g.SetCells(2, r, QString(QChar(u'A' + r % 2)));
            g.SetCells(3, r, QString::number(7 - r));
            g.SetCells(4, r, QStringLiteral("w%1").arg(r % 3));
        }
        g.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
    }
    QImage Shot() { return g.viewport()->grab().toImage(); }
    void ClickHeader(int shownCol, Qt::KeyboardModifiers mods = {})
    {
        const TRect r = g.CellRect(shownCol, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, QPoint(r.Left + 10, r.Top + 6));
    }
    // Pixels of a colour inside a cell's rectangle.
    static int Count(const QImage& img, const TRect& r, TColor color)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += FromQColor(img.pixelColor(x, y)) == color;
        return n;
    }
    int Marked(int shownCol) { return Count(Shot(), g.CellRect(shownCol, 0), g.SortSettings().IndexColor()); }
};

} // namespace

// The index marks stand on the headers clicked, a hidden column to their left or between them, and follow their
// columns when it shows again.
TEST(VxStringGridIndexKindsPaint, SortIndexMarksStayOnTheirColumns)
{
    Painted t;
    t.g.SortSettings().SetShow(true);
    t.g.SortSettings().SetIndexShow(true);
    t.g.HideColumn(1);   // Key: Cat, Num and Word now show at 1, 2 and 3
    t.ClickHeader(1);
    t.ClickHeader(3, Qt::ShiftModifier);
    ASSERT_EQ(t.g.SortIndexes().Count(), 2);
    EXPECT_GT(t.Marked(1), 20);
    EXPECT_EQ(t.Marked(2), 0);
    EXPECT_GT(t.Marked(3), 20);
    t.g.UnHideColumnsAll();
    EXPECT_EQ(t.Marked(1), 0);
    EXPECT_GT(t.Marked(2), 20);
    EXPECT_EQ(t.Marked(3), 0);
    EXPECT_GT(t.Marked(4), 20);
    // Hidden between them: the second mark stays on Word.
    t.g.HideColumn(3);
    EXPECT_GT(t.Marked(2), 20);
    EXPECT_GT(t.Marked(3), 20);
}

// A disjunct row mark stays on its record through a removal above it, a hidden row above both, in either mode.
TEST(VxStringGridIndexKindsPaint, RowMarksFollowTheirRecordPastHiddenRows)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "by shown row");
        Painted t;
        t.g.MouseActions().SetDisjunctRowSelect(true);
        t.g.MouseActions().SetRowSelectPersistent(persistent);
        t.g.HideRow(2);
        t.g.SelectRows(4, 1);   // the row showing r5
        t.g.RemoveRows(3, 1);   // r4 goes: r5 now shows at 3
        ASSERT_EQ(t.g.Cells(1, 3), "r5");
        const int door = persistent ? t.g.RealRowIndex(3) : 3;
        EXPECT_TRUE(t.g.RowSelect(door));
        EXPECT_EQ(t.g.RowSelectCount(), 1);
        EXPECT_EQ(t.g.SelectedRowList(), std::vector<int>{door});
        // The background right of the text: the marked row's in the selection colour, every other row's white.
        const QImage img = t.Shot();
        for (int r = 1; r < t.g.RowCount(); ++r) {
            const TRect cell = t.g.CellRect(2, r);
            EXPECT_EQ(img.pixelColor(cell.Right - 8, cell.Top + 12) != QColor(Qt::white), r == 3) << r;
        }
    }
}
