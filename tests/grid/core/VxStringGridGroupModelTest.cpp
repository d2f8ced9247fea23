// Random sequences of grouping, sub-grouping, node, hiding and filtering operations on a small grid, checked
// against a plain list of records: whatever the order, every record comes back with all of its cells.
#include "grid/model/RowFilter.h"
#include "grid/core/VxStringGrid.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>
#include <random>

namespace {
constexpr int kRecords = 10;
constexpr int kCols = 4;   // column 0 fixed; 1 a unique key, 2 and 3 values with repeats

QStringList Records()
{
    QStringList out;
    for (int i = 0; i < kRecords; ++i)
        out << QStringLiteral("k%1|%2|%3").arg(i).arg(QChar(u'A' + i % 3)).arg(i % 4);
    return out;
}

void Fill(TVxStringGrid& g)
{
    g.SetColCount(kCols);
    g.SetRowCount(kRecords + 1);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetFixedRowAlways(true);   // a filter that hides every record keeps the header row fixed
    const QStringList records = Records();
    for (int r = 0; r < kRecords; ++r) {
        const QStringList cells = records[r].split(u'|');
        for (int c = 1; c < kCols; ++c)
            g.SetCells(c, r + 1, cells[c - 1]);
    }
}

void ApplyFilter(TVxStringGrid& g, int Column, const QString& Condition)
{
    g.Filter().Clear();
    TFilterData* item = g.Filter().Add();
    item->Column = Column;
    item->Condition = Condition;
    g.ApplyFilter();
}

// The grid as its records, once everything is lifted: ungrouped, unfiltered, expanded, nothing hidden.
QStringList RecordsBack(TVxStringGrid& g)
{
    g.UnGroup();
    g.RemoveAllFilters();
    g.ExpandAll();
    g.UnHideRowsAll();
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < g.ColCount(); ++c)
            cells << g.Cells(c, r);
        out << cells.join(u'|');
    }
    out.sort();
    return out;
}

struct Step {
    std::mt19937& rng;
    TVxStringGrid& g;
    QStringList& log;

    int Pick(int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(rng) : 0; }
    int AnyRealRow() { return 1 + Pick(std::max(g.TotalRowCount() - 1, 1)); }

    void Run()
    {
        switch (Pick(12)) {
        case 0: {
            const int c = 1 + Pick(g.ColCount() - 1);
            log << QStringLiteral("Group(%1)").arg(c);
            g.Group(c);
            break;
        }
        case 1:
            log << "UnGroup";
            g.UnGroup();
            break;
        case 2: {
            const int r = AnyRealRow();
            const bool contract = Pick(2) == 0;
            log << QStringLiteral("%1(%2)").arg(contract ? "ContractNode" : "ExpandNode").arg(r);
            contract ? g.ContractNode(r) : g.ExpandNode(r);
            break;
        }
        case 3:
            log << (Pick(2) ? "ContractAll" : "ExpandAll");
            log.back() == "ContractAll" ? g.ContractAll() : g.ExpandAll();
            break;
        case 4: {
            const int r = AnyRealRow();
            log << QStringLiteral("HideRow(%1)").arg(r);
            g.HideRow(r);
            break;
        }
        case 5: {
            const int r = AnyRealRow();
            log << QStringLiteral("UnHideRow(%1)").arg(r);
            g.UnHideRow(r);
            break;
        }
        case 6:
            log << "UnHideRowsAll";
            g.UnHideRowsAll();
            break;
        case 7: {
            const int c = 1 + Pick(g.ColCount() - 1);
            const QString condition = QStringList{"A", "!B", "<2", "k*", "C"}[Pick(5)];
            log << QStringLiteral("Filter(%1, %2)").arg(c).arg(condition);
            ApplyFilter(g, c, condition);
            break;
        }
        case 8:
            log << "RemoveLastFilter";
            g.RemoveLastFilter();
            break;
        case 9: {
            // Inside a grouping only: a column of the grid as it stands, the grouped one out.
            const int c = 1 + Pick(g.ColCount() - 1);
            if (g.GroupColumn() <= 0)
                break;
            log << QStringLiteral("SubGroup(%1)").arg(c);
            g.SubGroup(c);
            break;
        }
        case 10: {
            const int c = 1 + Pick(g.ColCount() - 1);
            log << QStringLiteral("SubUnGroup(%1)").arg(c);
            g.SubUnGroup(c);
            break;
        }
        default: {
            // A node of the user's over two shown records side by side in one group.
            const int r = 1 + Pick(std::max(g.RowCount() - 2, 1));
            if (r + 1 >= g.RowCount() || g.IsNode(r) || g.IsNode(r + 1) || g.IsSummary(r) || g.IsSummary(r + 1) ||
                g.GetParentRow(r) != g.GetParentRow(r + 1) || g.RealRowIndex(r + 1) != g.RealRowIndex(r) + 1)
                break;
            log << QStringLiteral("AddNode(%1,2)").arg(g.RealRowIndex(r));
            g.AddNode(g.RealRowIndex(r), 2);
            break;
        }
        }
    }
};
} // namespace

// 2000 sequences, each from its own seed so that one found failing runs again alone; in blocks that run side by
// side.
constexpr int kSequencesPerBlock = 500;

class VxStringGridGroupModelSequences : public ::testing::TestWithParam<int> {};

TEST_P(VxStringGridGroupModelSequences, EveryRecordComesBackWhateverTheOrderOfOperations)
{
    QStringList expected = Records();
    expected.sort();
    const int first = GetParam() * kSequencesPerBlock;
    for (int sequence = first; sequence < first + kSequencesPerBlock; ++sequence) {
        std::mt19937 rng(57 + sequence);
        TVxStringGrid g;
        Fill(g);
        QStringList log;
        Step step{rng, g, log};
        const int length = 1 + step.Pick(12);
        for (int i = 0; i < length; ++i)
            step.Run();
        const QStringList back = RecordsBack(g);
        ASSERT_EQ(back.join(" ").toStdString(), expected.join(" ").toStdString())
            << "sequence " << sequence << " after " << log.join(", ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, VxStringGridGroupModelSequences, ::testing::Range(0, 4));

TEST(VxStringGridGroupModel, AGroupedFilteredGridGivesBackItsRecords)
{
    // 40 records, some hidden and some filtered out, grouped, collapsed, expanded and ungrouped.
    TVxStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(41);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    QStringList expected;
    for (int r = 1; r <= 40; ++r) {
        g.SetCells(1, r, QStringLiteral("k%1").arg(r));
        g.SetCells(2, r, QString(QChar(u'A' + r % 5)));
        g.SetCells(3, r, QString::number(r % 7));
        expected << QStringLiteral("k%1|%2|%3").arg(r).arg(QChar(u'A' + r % 5)).arg(r % 7);
    }
    for (int r : {3, 4, 11, 25, 38})
        g.HideRow(r);
    ApplyFilter(g, 3, "!2");
    g.Group(2);
    EXPECT_EQ(g.GroupColumn(), 2);
    g.ContractAll();
    g.ExpandAll();
    g.UnGroup();
    g.RemoveAllFilters();
    g.UnHideRowsAll();
    QStringList back;
    for (int r = 1; r < g.RowCount(); ++r)
        back << QStringList{g.Cells(1, r), g.Cells(2, r), g.Cells(3, r)}.join(u'|');
    back.sort();
    expected.sort();
    EXPECT_EQ(back, expected);
}
TEST(VxStringGridGroupModel, FiltersThatHideEveryRecordAddNoEmptyRows)
{
    // Without FixedRowAlways the header row stops being fixed once no record is left, and later levels see it.
    TVxStringGrid g;
    Fill(g);
    g.SetFixedRowAlways(false);
    for (const auto& [column, condition] : {std::pair{3, "C"}, std::pair{2, "A"}, std::pair{3, "A"}})
        ApplyFilter(g, column, condition);
    QStringList expected = Records();
    expected.sort();
    EXPECT_EQ(RecordsBack(g).join(" ").toStdString(), expected.join(" ").toStdString());
    EXPECT_EQ(g.RowCount(), kRecords + 1);
}
