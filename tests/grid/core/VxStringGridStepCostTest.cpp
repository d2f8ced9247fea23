// What a step of a grouped grid reads: the rows it reaches, not the grid. The counts are the grid's own (rows read
// to judge and place a move or swap, and outline rows read again); their times stand in bench/.
#include "RecordsFixture.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/model/GridGrouping.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

namespace {

// Records in four groups of Per each, grouped by column 2, with or without summary rows.
QStringList FourGroups(int Per)
{
    QStringList cats;
    for (int i = 0; i < 4 * Per; ++i)
        cats << QString(QChar(u'A' + i / Per));
    return cats;
}

} // namespace

// Two records far apart trade places: with summary rows, a filtered record, or both, the swap reads a handful of
// rows, however many stand between the two.
TEST(VxStringGridStepCost, ASwapOfTwoRecordsReadsNoRowBetweenThem)
{
    constexpr int kPer = 5000;
    for (const bool summary : {false, true})
        for (const bool filtered : {false, true}) {
            SCOPED_TRACE(testing::Message() << (summary ? "summary rows" : "") << (filtered ? ", filtered" : ""));
            records_fixture::Records t(FourGroups(kPer));
            t.g.Grouping().SetSummary(summary);
            t.g.Group(2);
            if (filtered)
                t.g.HideRow(t.g.RealRowIndex(10));
            const int a = 3, b = t.g.RowCount() - 3;
            const QString ka = t.g.Cells(1, a), kb = t.g.Cells(1, b);
            ASSERT_TRUE(ka.startsWith('k') && kb.startsWith('k'));
            const long long before = RowsRead(t.g);
            t.g.SwapRows(a, b);
            EXPECT_LT(RowsRead(t.g) - before, 16);
            EXPECT_EQ(t.g.Cells(1, a), kb);
            EXPECT_EQ(t.g.Cells(1, b), ka);
        }
}
