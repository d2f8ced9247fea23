// Named getters of the grid over its rows, columns and settings.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "platform/LocaleFormats.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

// Checks what the grid reports about itself after a series of changes: save ranges, row and column
// mappings, line counts, row removal. Each grid test starts from a fresh TVxStringGrid and changes
// it step by step, so later expectations depend on the calls before them. The last two tests use
// no grid: they read the application-wide locale and version through free functions, and the
// version is put back at the end.
TEST(GridNamedAccess, SaveCountsFollowTheSaveRange)
{
    TVxStringGrid g;   // one fixed row and column
    g.SetColCount(5);
    g.SetRowCount(10);
    g.SetFixedFooters(1);
    EXPECT_EQ(g.SaveColCount(), 5);
    EXPECT_EQ(g.SaveRowCount(), 10);
    g.SetSaveFixedCells(false);
    // Without fixed cells the range also drops the footer: rows 0 to 9 shrink to 1 to 8, which is
    // 8 rows. With one fixed right column below, columns 1 to 3 remain.
    EXPECT_EQ(g.SaveStartCol(), 1);
    EXPECT_EQ(g.SaveEndRow(), 8);
    EXPECT_EQ(g.SaveRowCount(), 8);
    g.SetFixedRightCols(1);
    EXPECT_EQ(g.SaveColCount(), 3);
}

TEST(GridNamedAccess, RowsAndCellsBeforeTheSortsAndBeforeTheColumnMoves)
{
    auto locale = DotDecimals();
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(4);
    const QStringList texts{"c", "a", "b"};
    for (int r = 1; r <= 3; ++r) {
        g.SetCells(1, r, texts[r - 1]);
        g.SetCells(2, r, QStringLiteral("r%1").arg(r));
    }
    EXPECT_EQ(g.UnSortedRowIndex(2), 2);   // nothing sorted yet
    g.InitSortXRef();
    g.Sort(1, TSortDirection::sdAscending);   // a (was 2), b (was 3), c (was 1)
    // The two lookups are inverses: SortedRowIndex takes a current row and gives the one it had
    // before the sort, UnSortedRowIndex goes the other way. "c" went from row 1 to row 3.
    EXPECT_EQ(g.SortedRowIndex(1), 2);
    EXPECT_EQ(g.SortedRowIndex(3), 1);
    EXPECT_EQ(g.UnSortedRowIndex(1), 3);
    EXPECT_EQ(g.UnSortedRowIndex(9), 4);   // no row stood there
    EXPECT_EQ(g.UnSortedCells(2, 1), "r1");
    // Addressed by the row before the sort: old row 2 now stands at row 1, so the text lands
    // there.
    g.SetUnSortedCells(2, 2, "two");
    EXPECT_EQ(g.Cells(2, 1), "two");

    // Records the order that OriginalCells refers to, so it has to come before the move.
    g.SetColumnOrder();
    g.MoveColumn(2, 1);
    EXPECT_EQ(g.Cells(1, 1), "two");
    EXPECT_EQ(g.OriginalCells(2, 1), "two");
    EXPECT_EQ(g.OriginalCells(1, 1), "a");
    g.SetOriginalCells(1, 1, "A");
    EXPECT_EQ(g.Cells(2, 1), "A");

    g.SetCells(1, 3, "<B>bold</B> and<BR>next");
    EXPECT_EQ(g.StrippedCells(1, 3), "bold and\r\nnext");
}

TEST(GridNamedAccess, LinesRowsTopRowAndIgnoredColumns)
{
    TVxStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(30);
    g.SetCells(1, 2, "a\r\nb\r\nc");
    g.SetCells(3, 2, "x\r\ny");
    EXPECT_EQ(g.MaxLinesInRow(2), 1);
    g.SetMultilinecells(true);
    EXPECT_EQ(g.MaxLinesInRow(2), 3);
    EXPECT_EQ(g.MaxLinesInRow(5), 1);

    g.resize(200, 120);
    g.SetTopRowEx(5);
    EXPECT_EQ(g.GetTopRowEx(), 5);
    // Row 0 is fixed and 30 is one past the last row, 29. A refused value leaves the top row as it
    // was.
    for (const int refused : {0, 30, -1}) {
        g.SetTopRowEx(refused);
        EXPECT_EQ(g.GetTopRowEx(), 5) << refused;
    }
    std::vector<std::pair<int, int>> updates;
    g.OnRowUpdate = [&](QObject*, int from, int to) { updates.push_back({from, to}); };
    g.SetRowEx(7);
    // Setting the same row again must not fire OnRowUpdate, so only the change from 1 to 7 is
    // recorded.
    g.SetRowEx(7);
    EXPECT_EQ(g.GetRowEx(), 7);
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 7}}));

    g.IgnoreColumns().Add(2);
    EXPECT_TRUE(g.IsIgnoredColumn(2));
    EXPECT_FALSE(g.IsIgnoredColumn(1));
}

TEST(GridNamedAccess, SortIndicatorRowAndRemovingCheckedRows)
{
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(6);
    g.SortSettings().SetShow(true);
    EXPECT_TRUE(g.IsSortIndicatorRow(1, 0));
    EXPECT_FALSE(g.IsSortIndicatorRow(1, 1));
    g.SetFixedRows(2);
    g.SortSettings().SetRow(1);
    // The merge covers rows 0 and 1 of column 1, so its top cell answers for indicator row 1.
    // Column 2 is unmerged and its row 0 does not.
    g.MergeCells(1, 0, 1, 2);   // the indicator shows in a merged header's bottom row
    EXPECT_TRUE(g.IsSortIndicatorRow(1, 0));
    EXPECT_FALSE(g.IsSortIndicatorRow(2, 0));
    g.SortSettings().SetShow(false);
    EXPECT_FALSE(g.IsSortIndicatorRow(1, 0));

    for (int r = 2; r < 6; ++r) {
        g.SetCells(0, r, QString::number(r));
        g.AddCheckBox(2, r, r % 2 == 0, false);
    }
    // Takes out the checked rows 2 and 4, so "3" and "5" close up to rows 2 and 3. Passing false
    // further down removes the unchecked rows instead.
    g.RemoveCheckedRows(2, true);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(0, 2), "3");
    EXPECT_EQ(g.Cells(0, 3), "5");
    g.SetCheckBoxState(2, 2, true);
    g.RemoveCheckedRows(2, false);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(0, 2), "3");
}

TEST(GridNamedAccess, LocaleGettersReadTheCurrentLocale)
{
    {
        auto locale = CommaDecimals();
        EXPECT_EQ(GetDecimalSeparator(), QChar(','));
        EXPECT_EQ(GetThousandSeparator(), QChar('.'));
        EXPECT_EQ(GetDateSeparator(), QChar('.'));
        EXPECT_EQ(GetTimeSeparator(), QChar(':'));
        // Compared with QLocale rather than a literal, because the pattern comes from Qt's own
        // locale data.
        EXPECT_EQ(GetShortDateFormat(), QLocale().dateFormat(QLocale::ShortFormat));
        EXPECT_EQ(GetShortTimeFormat(), QLocale().timeFormat(QLocale::ShortFormat));
    }
    auto locale = DotDecimals();
    EXPECT_EQ(GetDecimalSeparator(), QChar('.'));
    EXPECT_EQ(GetDateSeparator(), QChar('/'));
    EXPECT_FALSE(GetLongTimeFormat().isEmpty());
}

TEST(GridNamedAccess, FileVersionIsTheRunningProgramsOwn)
{
    const QString saved = QCoreApplication::applicationVersion();
    const QString self = QCoreApplication::applicationFilePath();
    // The major number goes in the high 16 bits and the minor in the low 16: "6.10" gives 393216 +
    // 10 = 393226. Later parts are ignored, a missing minor counts as 0, and 70000 does not fit in
    // 16 bits, so it gives -1.
    const struct {
        const char* version;
        std::int32_t expected;
    } cases[] = {
        {"6.10", (6 << 16) | 10},
        {"2.1.3.4", (2 << 16) | 1},
        {"7", 7 << 16},
        {"", -1},
        {"beta", -1},
        {"1.70000", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.version));
        EXPECT_EQ(GetFileVersion(self), c.expected);
    }
    // The loop ends on a version that gives -1 by itself. A valid one is needed here so that the
    // -1 results below come from the path.
    QCoreApplication::setApplicationVersion(QStringLiteral("6.10"));
    EXPECT_EQ(GetFileVersion(QStringLiteral("/bin/sh")), -1) << "no other file carries a version";
    EXPECT_EQ(GetFileVersion(QString()), -1);
    QCoreApplication::setApplicationVersion(saved);
}
