// The writers a program calls over a footed grid with a merged range alive and rows hidden: a CSV load, a random
// fill, numbering, the toolkit's whole row. Read straight after, every footer kind is what a fresh count of its
// column gives, the grid's records hold together, and no writer of shown cells changes a hidden record's own text
// (a hidden base excepted: it holds its range's text).
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM,    TColumnCalcType::acAVG,
                                      TColumnCalcType::acMIN,    TColumnCalcType::acMAX,
                                      TColumnCalcType::acSTDDEV, TColumnCalcType::acDISTINCT,
                                      TColumnCalcType::acCOUNT};

// Ten records, keys in column 1, values in column 2 with k4..k6 merged, one footer kind per column 2.
struct Footed {
    TVxStringGrid g;
    Footed(TColumnCalcType Kind, bool CountHidden, int Hide)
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

TEST(FooterWritersOverRanges, EveryKindIsAFreshCountAfterEachWriter)
{
    const LocaleScope locale = DotDecimals();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Key,Val,N\n");
        for (int r = 1; r <= 10; ++r)
            f.write(QStringLiteral(",k%1,%2,%3\n").arg(r).arg(r * 11).arg(r % 4).toUtf8());
    }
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
                    Footed t(kind, countHidden, hide);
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
