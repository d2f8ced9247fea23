/*
 * Checks how a table is grouped by one column and ungrouped again, and how group totals and
 * grouping settings behave. PlanGroup turns the column's values into a list of header, data and
 * summary rows. GroupedTable carries that plan out on text rows and a node outline, then uses
 * PlanUnGroup to reverse it. Group must run before UnGroup, because UnGroup needs the column
 * index, caption and nodes that Group stored. The tests compare plans as short strings, or compare
 * the whole table before and after a round trip.
 */
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Turns a plan into one line of tokens so that a test can compare it as text: a header is H, value
// and span, a data row is D and its source index, a summary row is S. A header A over two records
// reads "HA:3 D0 D1".
QString Describe(const std::vector<TGroupRow>& rows)
{
    QStringList out;
    for (const TGroupRow& row : rows) {
        switch (row.Kind) {
        case TGroupRowKind::grHeader: out << QString("H%1:%2").arg(row.Value).arg(row.Span); break;
        case TGroupRowKind::grSummary: out << "S"; break;
        case TGroupRowKind::grData:
            // A data row prints its span only when it isn't zero, so a span set on a data row by
            // mistake changes the text and fails the comparison.
            out << (row.Span ? QString("D%1:%2").arg(row.Source).arg(row.Span) : QString("D%1").arg(row.Source));
            break;
        }
    }
    return out.join(' ');
}

// A grid of text rows with one fixed row, grouped and ungrouped the way the string grid applies the plans.
struct GroupedTable {
    // Row 0 is the fixed row with the captions, so the value with index i in a plan belongs to
    // rows[i + 1].
    std::vector<QStringList> rows;
    TGridNodes nodes;
    // Index of the grouped column in the full table, or -1 while the table isn't grouped.
    int column = -1;
    QString caption;
    bool summary = false;

    // Replaces the table with its grouped form: plans from the column's values, lays out the rows,
    // builds the nodes to match, and takes the grouped column out last.
    void Group(int Col, bool Summary)
    {
        column = Col;
        summary = Summary;
        std::vector<QString> values;
        for (std::size_t r = 1; r < rows.size(); ++r)
            values.push_back(rows[r][Col]);
        const std::vector<TGroupRow> plan = PlanGroup(values, Summary);
        // This index still counts the grouped column, which is removed further down. Grouping by
        // column 1 must therefore put the header text in column 2 for it to end up in column 1.
        const int k = GroupTextColumn(Col);
        std::vector<QStringList> grouped{rows[0]};
        for (const TGroupRow& g : plan) {
            if (g.Kind == TGroupRowKind::grData) {
                grouped.push_back(rows[std::size_t(g.Source) + 1]);
            } else {
                QStringList blank;
                for (int c = 0; c < rows[0].size(); ++c)
                    blank << QString();
                if (g.Kind == TGroupRowKind::grHeader)
                    blank[k] = g.Value;
                grouped.push_back(blank);
            }
        }
        // The outline counts the fixed row too, so entry i of the plan is row i + 1 here.
        nodes = TGridNodes(int(grouped.size()));
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (plan[i].Span > 0)
                nodes.AddNode(int(i) + 1, plan[i].Span);
            if (plan[i].Kind == TGroupRowKind::grSummary)
                nodes.MarkSummaryRow(int(i) + 1);
            if (plan[i].Kind != TGroupRowKind::grData)
                nodes.MarkGroupRow(int(i) + 1, plan[i].Kind == TGroupRowKind::grHeader);
        }
        // The caption leaves with the column below, so it is saved first for UnGroup to put back.
        caption = grouped[0][Col];
        for (QStringList& row : grouped)
            row.removeAt(Col);
        rows = grouped;
    }

    // Reverses Group: puts the column back, drops the rows the plan lists, and writes the planned
    // values into the rows that stay.
    void UnGroup()
    {
        nodes.ExpandAll();
        // The empty column goes in before any header text is read, so that GroupTextColumn gives
        // the same index as it did in Group.
        for (QStringList& row : rows)
            row.insert(column, QString());
        rows[0][column] = caption;
        const int k = GroupTextColumn(column);
        const TUnGroupPlan plan =
            PlanUnGroup(nodes, 1, int(rows.size()), [&](int r) { return rows[std::size_t(r)][k]; });
        std::vector<QStringList> kept{rows[0]};
        // One cursor walks plan.Remove alongside the rows, which works only if the plan lists them
        // in ascending order. The check after the loop fails if an entry was never reached.
        std::size_t removed = 0;
        for (int r = 1; r < int(rows.size()); ++r) {
            if (removed < plan.Remove.size() && plan.Remove[removed] == r) {
                ++removed;
                continue;
            }
            kept.push_back(rows[std::size_t(r)]);
            // The new row is already in kept, along with the fixed row, so the first data row sees
            // size 2 and takes Values[0].
            kept.back()[column] = plan.Values[kept.size() - 2];
        }
        EXPECT_EQ(removed, plan.Remove.size());
        EXPECT_EQ(plan.Values.size(), kept.size() - 1);
        rows = kept;
        nodes = TGridNodes(int(rows.size()));
        column = -1;
    }
};

GroupedTable Sample()
{
    GroupedTable t;
    // Kind holds runs of two, one and two rows, while the names are all different and give groups
    // of one. The quantities are powers of two, so a sum shows which rows went into it: 24 can
    // only be 8 + 16.
    t.rows = {{"", "Name", "Kind", "Qty"}, {"", "n1", "A", "1"}, {"", "n2", "A", "2"}, {"", "n3", "B", "4"},
              {"", "n4", "C", "8"}, {"", "n5", "C", "16"}};
    return t;
}
} // namespace

TEST(GridGrouping, PlanPutsAHeaderBeforeEachRunAndSummariesAfter)
{
    const std::vector<QString> values = {"A", "A", "B", "C", "C"};
    // A header's span counts itself and its records but not the summary row, so A with two records
    // has span 3 with or without summaries.
    EXPECT_EQ(Describe(PlanGroup(values, false)), "HA:3 D0 D1 HB:2 D2 HC:3 D3 D4");
    EXPECT_EQ(Describe(PlanGroup(values, true)), "HA:3 D0 D1 S HB:2 D2 S HC:3 D3 D4 S");
    // An empty string is a value like any other here and gets a header with empty text.
    EXPECT_EQ(Describe(PlanGroup({"", "", "x"}, false)), "H:3 D0 D1 Hx:2 D2");
    EXPECT_EQ(Describe(PlanGroup({}, true)), "");
}

TEST(GridGrouping, TheNoValueTextContinuesTheRun)
{
    const QString none = NoGroupValue();
    // Only at the start: further down the text is compared with the previous value like any other.
    EXPECT_EQ(Describe(PlanGroup({"A", none, "B"}, false)), "HA:2 D0 H" + none + ":2 D1 HB:2 D2");
    EXPECT_EQ(Describe(PlanGroup({none, "B"}, true)), "D0 HB:2 D1 S");   // no header, no summary above the first run
    EXPECT_EQ(Describe(PlanGroup({none, none}, true)), "H" + none + ":3 D0 D1 S");   // one group over everything
}

TEST(GridGrouping, UnGroupingRowsOfNoValueKeepsEveryRow)
{
    GroupedTable t;
    const QString none = NoGroupValue();
    // With one value throughout, the plan has a header and a summary row, and both must go again
    // without taking a record along.
    t.rows = {{"", "Name", "Kind"}, {"", "n1", none}, {"", "n2", none}};
    const std::vector<QStringList> before = t.rows;
    t.Group(2, true);
    t.UnGroup();
    EXPECT_EQ(t.rows, before);

    t.rows = {{"", "Name", "Kind"}, {"", "n1", none}, {"", "n2", "B"}};
    t.Group(2, true);
    t.UnGroup();
    ASSERT_EQ(t.rows.size(), 3u);   // the leading row of no value is back without a summary row after it
    EXPECT_EQ(t.rows[1][1], "n1");
    EXPECT_EQ(t.rows[2][2], "B");
}

TEST(GridGrouping, GroupThenUnGroupGivesTheTableBack)
{
    for (int col : {1, 2, 3})
        for (bool summary : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << col << " summary " << summary);
            GroupedTable t = Sample();
            const std::vector<QStringList> before = t.rows;
            t.Group(col, summary);
            EXPECT_EQ(t.rows[0].size(), 3);                  // the grouped column left
            EXPECT_TRUE(t.nodes.IsNode(1));
            EXPECT_EQ(t.rows[1][1], before[1][col]);       // header text in column 1 either way
            // Closes the first group so that ungrouping is also tried on an outline with a
            // contracted node.
            t.nodes.ContractNode(1);
            t.UnGroup();
            EXPECT_EQ(t.rows, before);
        }
}

TEST(GridGrouping, GroupedRowsAndNodes)
{
    GroupedTable t = Sample();
    t.Group(2, true);
    QStringList names;
    for (const QStringList& row : t.rows)
        names << row[1];
    // The empty names are the summary rows 4, 7 and 11; the last one leaves the trailing comma.
    EXPECT_EQ(names.join(','), "Name,A,n1,n2,,B,n3,,C,n4,n5,");
    EXPECT_EQ(t.nodes.NodeRows(), (std::vector<int>{1, 5, 8}));
    EXPECT_EQ(t.nodes.GetNodeSpan(1), 3);
    EXPECT_EQ(t.nodes.GetNodeSpan(5), 2);
    EXPECT_TRUE(t.nodes.IsSummary(4));
    EXPECT_TRUE(t.nodes.IsSummary(11));
    EXPECT_EQ(t.nodes.RowLevel(3), 1);
    EXPECT_EQ(t.nodes.RowLevel(4), 0);
}

TEST(GridGrouping, GroupCalcWritesEachExpandedGroup)
{
    GroupedTable t = Sample();
    t.Group(2, true);   // Qty now in column 2
    TCalcSource source;
    // The callback is given the column first and the row second, the reverse of how rows is
    // indexed.
    source.Floats = [&](int c, int r) {
        const QString& text = t.rows[std::size_t(r)][c];
        return text.isEmpty() ? 0.0 : text.toDouble();
    };
    const auto written = [](const std::vector<TGroupCalcResult>& results) {
        QStringList out;
        for (const TGroupCalcResult& r : results)
            out << QString("%1=%2%3").arg(r.Row).arg(r.Value).arg(r.IsInteger ? "i" : "");
        return out.join(' ');
    };
    const int end = int(t.rows.size());
    // The flag after the kind picks the row written to: true gives the summary rows 4, 7 and 11,
    // false the header rows 1, 5 and 8.
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 1, true, source)), "4=3 7=4 11=24");
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 1, false, source)), "1=3 5=4 8=24");
    // Kind 5 yields the number of records, marked as an integer. Kind 4 below gives 2, 4 and 16,
    // and kind 9 writes nothing at all.
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 5, true, source)), "4=2i 7=1i 11=2i");
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 4, true, source)), "4=2 7=4 11=16");
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 9, true, source)), "");
    std::vector<std::pair<int, int>> asked;
    const auto custom = [&](int from, int to) { asked.emplace_back(from, to); return 7.0; };
    t.nodes.ContractNode(5);   // a contracted group is passed over
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 6, false, source, custom)), "1=7 8=7");
    // The callback gets the first and last record row of a group, both included, without its
    // header or summary row.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 3}, {9, 10}}));
    // Without a callback, kind 6 still writes a result for each expanded group, and that result is
    // 0.
    EXPECT_EQ(written(GroupCalc(t.nodes, 1, end, 2, 6, false, source)), "1=0 8=0");
}

TEST(GridGrouping, AssignCopiesColoursButNotLinesNorSummary)
{
    TGrouping a, b;
    a.SetHeaderColor(0x0000FFu);
    a.SetSummary(true);
    a.SetHeaderLineWidth(5);
    a.SetSummaryLineColor(0x00FF00u);
    a.SetAutoSelectGroup(true);
    b.Assign(a);
    EXPECT_EQ(b.HeaderColor(), 0x0000FFu);
    EXPECT_TRUE(b.AutoSelectGroup());
    EXPECT_FALSE(b.Summary());
    // The width and line colour expected here are those b was constructed with, not the 5 and
    // 0x00FF00 set on a.
    EXPECT_EQ(b.HeaderLineWidth(), 2);
    EXPECT_EQ(b.SummaryLineColor(), 0xFF0000u);
}
