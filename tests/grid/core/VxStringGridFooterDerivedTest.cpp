// The floating footer is derived from its column: every writer, every change of ranges and every change of columns
// reaches it, and a read straight after, by any door and with no event-loop turn between, meets the column's value.
#include "FooterRecount.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A header row, ten records valued 3, 6, 9, 1, 4, 7, 10, 2, 5, 8 in column 2 (Val), keys in column 1, the footer
// row showing Kind of Val.
struct Footed {
    TVxStringGrid g;
    explicit Footed(TColumnCalcType Kind, int Cols = 4)
    {
        g.SetColCount(Cols);
        g.SetRowCount(12);
        const int vals[] = {3, 6, 9, 1, 4, 7, 10, 2, 5, 8};
        for (int r = 1; r <= 10; ++r) {
            g.SetCells(1, r, QStringLiteral("k%1").arg(r));
            g.SetCells(2, r, QString::number(vals[r - 1]));
        }
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(2, Kind);
    }
    QString Footer(int c = 2) { return g.Cells(c, g.RowCount() - 1); }
    QString Recount(TColumnCalcType Kind, int c = 2) { return FooterRecount(g, Kind, c); }
};

constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG,     TColumnCalcType::acMIN,
                                      TColumnCalcType::acMAX, TColumnCalcType::acSTDDEV,  TColumnCalcType::acDISTINCT,
                                      TColumnCalcType::acCOUNT};

// With a merged range alive, the kinds that read every row as it shows (a spread, a count of distinct texts) follow
// a program's writes at the first read, as the others do.
TEST(VxStringGridFooterDerived, EveryKindFollowsWritesWithARangeAlive)
{
    const LocaleScope locale = DotDecimals();
    for (const TColumnCalcType kind : kKinds) {
        SCOPED_TRACE(int(kind));
        Footed t(kind);
        t.g.MergeCells(2, 4, 1, 2);
        ASSERT_EQ(t.Footer(), t.Recount(kind));
        t.g.SetCells(2, 2, "40");
        t.g.SetCells(2, 3, "5");
        const QString want = t.Recount(kind);
        EXPECT_EQ(t.g.AllCells(2, t.g.RealRowIndex(t.g.RowCount() - 1)), want);
        EXPECT_EQ(t.Footer(), want);
    }
}

// A merge, a split or a clear of every range, then a column inserted, moved or swapped before anything reads the
// footer: the recount stays with its column.
TEST(VxStringGridFooterDerived, ARecountFollowsItsColumnThroughAColumnChange)
{
    const LocaleScope locale = DotDecimals();
    using TStep = std::function<void(TVxStringGrid&)>;
    const std::pair<const char*, TStep> ranges[] = {
        {"MergeCells", [](TVxStringGrid& g) { g.MergeCells(2, 3, 1, 2); }},
        {"SplitCells", [](TVxStringGrid& g) {
             g.MergeCells(2, 3, 1, 3);
             (void)g.Cells(2, g.RowCount() - 1);
             g.SplitCells(2, 3);
         }},
        {"SplitAllCells", [](TVxStringGrid& g) {
             g.MergeCells(2, 3, 1, 3);
             (void)g.Cells(2, g.RowCount() - 1);
             g.SplitAllCells();
         }},
    };
    // Where Val stands after the change.
    const std::pair<const char*, std::function<int(TVxStringGrid&)>> columns[] = {
        {"InsertCols", [](TVxStringGrid& g) { g.InsertCols(1, 1); return 3; }},
        {"MoveColumn", [](TVxStringGrid& g) { g.MoveColumn(2, 3); return 3; }},
        {"SwapColumns", [](TVxStringGrid& g) { g.SwapColumns(2, 3); return 3; }},
    };
    for (const TColumnCalcType kind : {TColumnCalcType::acSUM, TColumnCalcType::acSTDDEV, TColumnCalcType::acMAX})
        for (const auto& [rname, range] : ranges)
            for (const auto& [cname, column] : columns) {
                SCOPED_TRACE(testing::Message() << rname << " then " << cname << " kind " << int(kind));
                Footed t(kind);
                (void)t.Footer();
                range(t.g);
                const int val = column(t.g);
                EXPECT_EQ(t.Footer(val), t.Recount(kind, val));
                EXPECT_EQ(CheckConsistency(t.g), "");
            }
}

// A CSV file of a header line and ten records, in a folder of its own.
struct TenRecordsFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("in.csv"));
    TenRecordsFile()
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Key,Val\n");
        for (int r = 1; r <= 10; ++r)
            f.write(QStringLiteral(",%1,%2\n").arg(r).arg(r * 11).toUtf8());
    }
};

// Every writer a program calls reaches the footer, read straight after: the raw selection text, Assign from a grid
// without a footer, a CSV load, a random fill, numbering, the toolkit's whole row.
TEST(VxStringGridFooterDerived, EveryWriterReachesTheFooter)
{
    const LocaleScope locale = DotDecimals();
    const TenRecordsFile file;
    const QString& csv = file.path;
    TVxStringGrid plain;
    plain.SetColCount(4);
    plain.SetRowCount(12);
    for (int r = 1; r <= 11; ++r)
        plain.SetCells(2, r, QString::number(r * 3));
    using TWrite = std::function<void(TVxStringGrid&)>;
    const std::pair<const char*, TWrite> writers[] = {
        {"SetSelectionAsText", [](TVxStringGrid& g) {
             g.SetSelection(TGridRect{2, 2, 2, 3});
             g.SetSelectionAsText(QStringLiteral("500\r\n700"));
         }},
        {"Assign", [&plain](TVxStringGrid& g) { g.Assign(&plain); }},
        {"LoadFromCSV", [&csv](TVxStringGrid& g) { g.LoadFromCSV(csv); }},
        {"RandomFill", [](TVxStringGrid& g) { g.RandomFill(false, 1000); }},
        {"AutoNumberCol", [](TVxStringGrid& g) { g.AutoNumberCol(2); }},
        {"Rows", [](TVxStringGrid& g) {
             TGridCells row = g.Rows(4);
             row[2].Text = QStringLiteral("900");
             g.SetRows(4, row);
         }},
    };
    for (const TColumnCalcType kind : kKinds)
        for (const auto& [name, write] : writers) {
            SCOPED_TRACE(testing::Message() << name << " kind " << int(kind));
            Footed t(kind);
            ASSERT_EQ(t.Footer(), t.Recount(kind));
            write(t.g);
            ASSERT_TRUE(t.g.FloatingFooter().Visible());
            EXPECT_EQ(t.Footer(), t.Recount(kind));
        }
}

// A merge that cuts an older range changes what the older range's columns count.
TEST(VxStringGridFooterDerived, AMergeCuttingAnOlderRangeRecountsItsColumns)
{
    const LocaleScope locale = DotDecimals();
    Footed t(TColumnCalcType::acSUM);
    t.g.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acSUM);
    for (int r = 1; r <= 10; ++r)
        t.g.SetCells(3, r, QString::number(100 * r));
    t.g.MergeCells(2, 2, 2, 3);   // Val 6 shows in column 3 on three rows
    const QString before = t.Footer(3);
    ASSERT_EQ(before, t.Recount(TColumnCalcType::acSUM, 3));
    t.g.MergeCells(1, 3, 2, 1);   // cuts the older range
    EXPECT_EQ(t.Footer(3), t.Recount(TColumnCalcType::acSUM, 3));
    EXPECT_EQ(t.Footer(2), t.Recount(TColumnCalcType::acSUM, 2));
}

// UnGroup takes the header and summary rows away: the cursor stays on its record, and off a summary row it stood
// on, on the record before it; never on the footer's row, where a typed value would be lost.
TEST(VxStringGridFooterDerived, UnGroupLeavesTheCursorOnARecord)
{
    const LocaleScope locale = DotDecimals();
    struct Case {
        const char* name;
        bool summary;
        QString onKey;   // the record the cursor stands on before, or the one before the summary row
    };
    const Case cases[] = {{"last record", false, "k6"}, {"summary row", true, "k6"}, {"first record", false, "k1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVxStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(8);
        for (int r = 1; r <= 6; ++r) {
            g.SetCells(1, r, r <= 3 ? "A" : "B");
            g.SetCells(2, r, QStringLiteral("k%1").arg(r));
            g.SetCells(3, r, QString::number(r));
        }
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.FloatingFooter().SetVisible(true);
        g.Grouping().SetSummary(true);
        g.Group(1);
        g.GroupSum(2);
        g.FloatingFooter().SetColumnCalc(2, TColumnCalcType::acSUM);
        int at = -1;
        for (int r = 1; r < g.RowCount() - 1; ++r)
            if (c.summary ? g.IsSummary(r) : g.Cells(1, r) == c.onKey)
                at = r;   // the last summary row: B's
        ASSERT_GE(at, 1);
        g.SetRow(at);
        g.UnGroup();
        ASSERT_LT(g.Row(), g.RowCount() - 1);
        EXPECT_EQ(g.Cells(2, g.Row()), c.onKey);
        EXPECT_EQ(CheckConsistency(g), "");
    }
}

// The writers a program calls over a footed grid with a merged range alive and rows hidden: a CSV load, a random
// fill, numbering, the toolkit's whole row. Read straight after, every footer kind is what a fresh count of its
// column gives, the grid's records hold together, and no writer of shown cells changes a hidden record's own text
// (a hidden base excepted: it holds its range's text).
// Ten records: keys in column 1, values in columns 2 and 3 with k4..k6 of column 2 merged, one footer kind over both.
struct FootedOverRange {
    TVxStringGrid g;
    FootedOverRange(TColumnCalcType Kind, bool CountHidden, int Hide)
    {
        g.SetColCount(4);
        g.SetRowCount(12);
        for (int r = 1; r <= 10; ++r) {
            g.SetCells(1, r, QStringLiteral("k%1").arg(r));
            g.SetCells(2, r, QString::number((r * 7) % 11));
            g.SetCells(3, r, QString::number(r));
        }
        g.MergeCells(2, 4, 1, 3);
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetCalculateHiddenRows(CountHidden);
        g.FloatingFooter().SetColumnCalc(2, Kind);
        g.FloatingFooter().SetColumnCalc(3, Kind);
        if (Hide == 0) {
            g.HideRow(4);   // the range's base
        } else if (Hide == 1) {
            g.HideRow(5);   // a covered record
            g.HideRow(9);
        } else {
            TFilterData* fd = g.Filter().Add();
            fd->Column = 1;
            fd->Condition = "!k4 & !k8";
            g.ApplyFilter();
        }
    }
    QString Footer(int c) { return g.Cells(c, g.RowCount() - 1); }
    QStringList HiddenOwn()
    {
        QStringList out;
        for (int r = 1; r <= 10; ++r)
            if (g.IsHiddenRow(r))
                // A hidden base keeps the text its range shows, which the writers of shown cells write.
                out << g.AllGridCells(1, r) + '|' + (r == 4 ? QString() : g.AllGridCells(2, r)) + '|' +
                           g.AllGridCells(3, r);
        return out;
    }
};

TEST(VxStringGridFooterDerived, EveryWriterOverARangeWithRowsHiddenLeavesAFreshCount)
{
    const LocaleScope locale = DotDecimals();
    const TenRecordsFile file;
    const QString& csv = file.path;
    struct Writer {
        const char* name;
        std::function<void(TVxStringGrid&)> write;
        bool keepsHidden;   // writes shown cells only
    };
    const Writer writers[] = {
        {"LoadFromCSV", [&csv](TVxStringGrid& g) { g.LoadFromCSV(csv); }, false},
        {"RandomFill", [](TVxStringGrid& g) { g.RandomFill(false, 1000); }, true},
        {"AutoNumberCol 2", [](TVxStringGrid& g) { g.AutoNumberCol(2); }, true},
        {"AutoNumberCol 3", [](TVxStringGrid& g) { g.AutoNumberCol(3); }, true},
        {"Rows of a covered row", [](TVxStringGrid& g) {
             TGridCells row = g.Rows(4);
             row[2].Text = QStringLiteral("900");
             row[3].Text = QStringLiteral("90");
             g.SetRows(4, row);
         }, true},
        {"Rows of a plain row", [](TVxStringGrid& g) {
             TGridCells row = g.Rows(7);
             row[2].Text = QStringLiteral("-5");
             row[3].Text = QStringLiteral("55");
             g.SetRows(7, row);
         }, true},
    };
    int tried = 0;
    for (const TColumnCalcType kind : kKinds)
        for (const bool countHidden : {false, true})
            for (int hide = 0; hide < 3; ++hide)
                for (const Writer& w : writers) {
                    SCOPED_TRACE(testing::Message() << w.name << " kind " << int(kind) << " hidden counted "
                                                    << countHidden << " hiding " << hide);
                    FootedOverRange t(kind, countHidden, hide);
                    const QStringList hidden = t.HiddenOwn();
                    w.write(t.g);
                    ++tried;
                    const QString footer[] = {t.Footer(2), t.Footer(3)};
                    t.g.CalcFloatingFooter(-1);
                    EXPECT_EQ(footer[0], t.Footer(2));
                    EXPECT_EQ(footer[1], t.Footer(3));
                    EXPECT_EQ(CheckConsistency(t.g), "");
                    if (w.keepsHidden) {
                        EXPECT_EQ(t.HiddenOwn(), hidden);
                    }
                }
    EXPECT_EQ(tried, 7 * 2 * 3 * 6);
}

} // namespace
