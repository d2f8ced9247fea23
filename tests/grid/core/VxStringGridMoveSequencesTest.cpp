// Random sequences of row moves by every road (MoveRow by one and far, MoveRows blocks, SwapRows, Ctrl+Up/Down,
// the row header dragged with the mouse) on grids of differing row heights, with hidden rows, a filter, groups with
// summary rows, closed groups and sub-groups and nodes of the program's own: every record keeps its height, every
// row's top is the sum of the heights above it, no record is lost or doubled, and an edit made before the moves is
// undone and redone on its own record. Without an outline or hidden rows each road lands where a list would.
#include "RecordsFixture.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "support/OracleBlocks.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

constexpr int kKey = 1, kCat = 2, kSub = 3, kNum = 4, kWord = 5;

// What stands in the grid besides its records when the moves begin.
enum TSetUp { sPlain, sHidden, sGrouped, sSummaries, sClosedSub, sFiltered, sOwnNode, sCount };

// Where each row's top stands, counted from the first row.
struct TOffsetsGrid : TVxStringGrid {
    using TVxStringGrid::ColOffset;
    using TVxStringGrid::RowOffset;
};

struct MoveWalk {
    std::mt19937 rng;
    TSetUp setUp;
    TOffsetsGrid g;
    ZIveDoziVadeZizi undo;
    std::map<QString, int> height;   // each record's own height
    QStringList order;               // the records top to bottom, where a list tells it (sPlain)
    QStringList log;

    int Pick(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    MoveWalk(int Seed, TSetUp SetUp)
        : rng(unsigned(Seed))
        , setUp(SetUp)
    {
        const int n = 12 + Pick(20);
        g.SetColCount(6);
        g.SetRowCount(n + 1);
        g.SetOptions(g.Options() | TGridOption::goRowMoving | TGridOption::goEditing);
        g.MouseActions().SetPreciseNodeClick(true);
        g.Grouping().SetSummary(SetUp == sSummaries || SetUp == sClosedSub);
        for (int r = 1; r <= n; ++r) {
            const QString key = QStringLiteral("k%1").arg(r, 2, 10, QLatin1Char('0'));
            const QString cells[] = {key, QString(QChar(u'A' + Pick(4))), Pick(2) ? "x" : "y",
                                     QString::number(Pick(8)), "w" + key};
            for (int c = 0; c < 5; ++c)
                g.SetCells(kKey + c, r, cells[c]);
            order << key;
            g.SetRowHeights(r, 12 + Pick(18));
            height[key] = g.RowHeights(r);
        }
        if (SetUp == sFiltered)
            records_fixture::Filter(g, kNum, "!" + QString::number(Pick(8)));
        if (SetUp >= sGrouped) {
            g.Group(kCat);
            if (SetUp == sClosedSub || Pick(2))
                g.SubGroup(kSub - 1);   // the group column went
        }
        if (SetUp == sOwnNode)
            g.AddNode(Real(FirstRecord() + 1), 2 + Pick(3));
        if (SetUp == sHidden)
            for (int k = 0; k < n / 5; ++k)
                g.HideRow(Real(1 + Pick(g.RowCount() - 1)));
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            if (Key(r).isEmpty())
                g.SetRowHeights(r, 12 + Pick(18));
        if (SetUp == sClosedSub || SetUp == sOwnNode) {
            for (int r = g.FixedRows(); r < g.RowCount(); ++r)
                if (g.Nodes().IsNode(Real(r)) && (SetUp == sOwnNode || !g.Nodes().IsGroupHeader(Real(r)))) {
                    g.ContractNode(Real(r));
                    break;
                }
        }
        g.SetUndoRedo(&undo);
        g.resize(900, 2000);
        g.show();
        QApplication::setActiveWindow(&g);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
    }

    int Real(int Shown) const { return g.RealRowIndex(Shown); }
    bool IsRecordReal(int r) const
    {
        const TGridNodes& nodes = g.Nodes();
        return r >= g.FixedRows() && !nodes.IsGroupRow(r) && !nodes.IsOutlineHeader(r) && !nodes.IsSummary(r);
    }
    // The key of the record in shown row r; empty for a header or summary row.
    QString Key(int Shown) const { return IsRecordReal(Real(Shown)) ? g.AllGridCells(kKey, Real(Shown)) : QString(); }
    int FirstRecord() const
    {
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            if (!Key(r).isEmpty())
                return r;
        return g.FixedRows();
    }
    int WordCol() const { return setUp >= sGrouped ? kWord - 1 : kWord; }   // grouping takes its column out
    bool ListTellsOrder() const { return setUp == sPlain; }

    // The user's edit of one record's word: F2, the new text, Enter.
    QString EditAWord()
    {
        int r = FirstRecord() + Pick(3);
        while (r < g.RowCount() && Key(r).isEmpty())
            ++r;
        if (r >= g.RowCount())
            return {};
        g.setFocus();
        g.FocusCell(WordCol(), r);
        QTest::keyClick(&g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == &g)
            return {};
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "edited");
        QTest::keyClick(editor, Qt::Key_Return);
        return Key(r);
    }

    QString WordOf(const QString& Key) const
    {
        for (int r = 0; r < g.TotalRowCount(); ++r)
            if (IsRecordReal(r) && g.AllGridCells(kKey, r) == Key)
                return g.AllGridCells(WordCol(), r);
        return "missing";
    }

    void MoveInList(int From, int To)
    {
        const int first = g.FixedRows();
        if (!ListTellsOrder() || From < first || To < first || From >= g.RowCount() || To >= g.RowCount())
            return;
        order.move(From - first, To - first);
    }

    void Step()
    {
        const int rows = g.RowCount(), first = g.FixedRows();
        if (rows - first < 2)
            return;
        const int from = first + Pick(rows - first);
        int to = first + Pick(rows - first);
        switch (Pick(7)) {
        case 0:   // by one
            to = std::clamp(from + (Pick(2) ? 1 : -1), first, rows - 1);
            [[fallthrough]];
        case 1:
            log << QStringLiteral("MoveRow(%1, %2)").arg(from).arg(to);
            g.MoveRow(from, to);
            MoveInList(from, to);
            break;
        case 2: {   // a block, by one or far; To is the row it lands before
            const int count = 1 + Pick(std::min(6, rows - from));
            const int near = Pick(2) ? std::min(from + count + 1, rows) : std::max(from - 1, first);
            const int at = Pick(3) ? near : first + Pick(rows - first + 1);
            log << QStringLiteral("MoveRows(%1, %2, %3)").arg(from).arg(at).arg(count);
            g.MoveRows(from, at, count);
            // To is the row the block lands before, or, inside the block's reach, where it begins.
            const int land = std::min(at > from + count ? at : at < from ? at : at + count, rows);
            if (ListTellsOrder() && (land < from || land > from + count)) {
                const int start = land < from ? land : land - count;
                const QStringList block = order.mid(from - first, count);
                order.remove(from - first, count);
                for (int k = 0; k < count; ++k)
                    order.insert(start - first + k, block[k]);
            }
            break;
        }
        case 3:
            log << QStringLiteral("SwapRows(%1, %2)").arg(from).arg(to);
            g.SwapRows(from, to);
            if (ListTellsOrder() && from != to)
                order.swapItemsAt(from - first, to - first);
            break;
        case 4: {
            const bool down = Pick(2);
            const int times = 1 + Pick(3);
            log << QStringLiteral("Ctrl+%1(%2 by %3)").arg(down ? "Down" : "Up").arg(from).arg(times);
            g.Navigation().SetCursorMoveRows(true);
            g.setFocus();
            g.FocusCell(kKey, from);
            for (int k = 0, r = from; k < times; ++k) {
                QTest::keyClick(&g, down ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier);
                const int next = std::clamp(r + (down ? 1 : -1), first, rows - 1);
                MoveInList(r, next);
                r = next;
            }
            break;
        }
        default:
            if (from == to)
                break;
            log << QStringLiteral("header drag(%1 to %2)").arg(from).arg(to);
            g.SetTopRow(first);
            records_fixture::DragRowHeader(g, from, to);
            MoveInList(from, to);
            break;
        }
    }

    // What every step keeps: the records, each with its height, and every row's top.
    std::string Compare() const
    {
        if (const QString check = CheckConsistency(g); !check.isEmpty())
            return check.toStdString();
        QStringList keys;
        for (int r = 0; r < g.TotalRowCount(); ++r)
            if (IsRecordReal(r))
                keys << g.AllGridCells(kKey, r);
        QStringList want = order;
        std::sort(keys.begin(), keys.end());
        std::sort(want.begin(), want.end());
        if (keys != want)
            return "records " + keys.join(' ').toStdString() + ", model " + want.join(' ').toStdString();
        std::int64_t top = 0;
        QStringList shown;
        for (int r = 0; r < g.RowCount(); ++r) {
            if (g.RowOffset(r) != top)
                return "row " + std::to_string(r) + " stands at " + std::to_string(g.RowOffset(r)) +
                       ", the heights above it sum to " + std::to_string(top);
            top += g.RowHeights(r);
            if (const QString key = Key(r); !key.isEmpty()) {
                shown << key;
                if (g.RowHeights(r) != height.at(key))
                    return key.toStdString() + " is " + std::to_string(g.RowHeights(r)) + " high in row " +
                           std::to_string(r) + ", was " + std::to_string(height.at(key));
            }
        }
        if (g.RowOffset(g.RowCount()) != top)
            return "the rows end at " + std::to_string(g.RowOffset(g.RowCount())) + ", their heights sum to " +
                   std::to_string(top);
        if (ListTellsOrder() && shown != order)
            return "rows " + shown.join(' ').toStdString() + ", list " + order.join(' ').toStdString();
        return {};
    }
};

class MoveSequences : public ::testing::TestWithParam<int> {};

constexpr int kSequencesPerBlock = 7 * sCount;
constexpr int kSteps = 24;

} // namespace

TEST_P(MoveSequences, RecordsKeepTheirHeightsAndEditsThroughEveryRoad)
{
    for (int s = GetParam() * kSequencesPerBlock; s < (GetParam() + 1) * kSequencesPerBlock; ++s) {
        MoveWalk w(s, TSetUp(s % sCount));
        SCOPED_TRACE("seed " + std::to_string(s) + " set-up " + std::to_string(s % sCount));
        ASSERT_EQ(w.Compare(), "");
        const QString edited = w.EditAWord();
        ASSERT_FALSE(edited.isEmpty());
        ASSERT_EQ(w.WordOf(edited), "edited");
        for (int k = 0; k < kSteps; ++k) {
            w.Step();
            const std::string error = w.Compare();
            ASSERT_EQ(error, "") << w.log.join("; ").toStdString();
        }
        // What was hidden or closed comes back with its own height.
        w.g.ExpandAll();
        w.g.RemoveAllFilters();
        w.g.UnHideRowsAll();
        ASSERT_EQ(w.Compare(), "") << w.log.join("; ").toStdString();
        w.undo.Undo();
        EXPECT_EQ(w.WordOf(edited), "w" + edited) << w.log.join("; ").toStdString();
        for (const QString& key : w.order) {
            if (key != edited) {
                EXPECT_EQ(w.WordOf(key), "w" + key) << w.log.join("; ").toStdString();
            }
        }
        w.undo.Redo();
        EXPECT_EQ(w.WordOf(edited), "edited") << w.log.join("; ").toStdString();
    }
}

// 7 sequences of each set-up in the suite; VX_MOVE_SEQUENCE_BLOCKS runs more blocks.
INSTANTIATE_TEST_SUITE_P(Sequences, MoveSequences,
                         ::testing::Range(0, OracleBlocks("VX_MOVE_SEQUENCE_BLOCKS", 1)));

// Columns of differing widths moved near and far, by MoveColumn and by the header dragged with the mouse: each
// keeps its width, every column's left edge is the sum of the widths before it, and they stand where a list puts
// them.
TEST(MoveSequences, ColumnsKeepTheirWidthsNearAndFar)
{
    std::mt19937 rng(11);
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    constexpr int kCols = 24;
    TOffsetsGrid g;
    g.SetColCount(kCols);
    g.SetRowCount(3);
    g.SetOptions(g.Options() | TGridOption::goColMoving);
    QStringList order;
    std::map<QString, int> width;
    for (int c = 0; c < kCols; ++c) {
        const QString name = QStringLiteral("c%1").arg(c);
        g.SetCells(c, 0, name);
        g.SetColWidths(c, 15 + pick(30));
        width[name] = g.ColWidths(c);
        order << name;
    }
    g.resize(1300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const auto drag = [&g](int From, int To) {
        records_fixture::DragHeader(g, From, To, [&g](int c) {
            const TRect rc = g.CellRect(c, 0);
            return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
        });
    };
    for (int step = 0; step < 200; ++step) {
        const int from = 1 + pick(kCols - 1);
        const int to = pick(3) ? std::clamp(from + (pick(2) ? 1 : -1), 1, kCols - 1) : 1 + pick(kCols - 1);
        const bool mouse = pick(4) == 0 && from != to;
        if (mouse)
            drag(from, to);
        else
            g.MoveColumn(from, to);
        order.move(from, to);
        std::int64_t left = 0;
        for (int c = 0; c < kCols; ++c) {
            SCOPED_TRACE(std::to_string(step) + (mouse ? " drag " : " MoveColumn ") + std::to_string(from) + " to " +
                         std::to_string(to) + ", column " + std::to_string(c));
            ASSERT_EQ(g.Cells(c, 0), order[c]);
            ASSERT_EQ(g.ColOffset(c), left);
            ASSERT_EQ(g.ColWidths(c), width[order[c]]);
            left += g.ColWidths(c);
        }
    }
}
