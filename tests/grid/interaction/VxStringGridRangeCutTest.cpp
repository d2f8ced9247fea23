// Row and column steps split exactly the merged ranges they cut, whoever takes the step: the user's drags, keys and
// header clicks, or the program's calls. Each range is named by its cells' row keys and column names, so the answer
// is worked out from where rows and columns went, apart from how the grid finds the ranges to look at.
#include "InteractionTestGrid.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/model/IntList.h"
#include <QHash>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

constexpr int kKeyCol = 5;   // never merged; names its row

using TCellId = std::pair<QString, QString>;   // row key, column name
using TRange = std::set<TCellId>;

// Normal rows 1..23 keyed out of order (a sort moves them), the floating footer in row 24, and ranges: a tall one
// (rows 4..11: the row extent), ranges ending and starting beside its end, one as wide as the grid's merged columns
// (the column extent), ones over the rows that get hidden, and ones at the top and the bottom.
class RangeGrid : public TestGrid {
public:
    explicit RangeGrid(const std::vector<int>& HiddenRows)
    {
        SetRowCount(25);
        resize(700, 900);
        FloatingFooter().SetFooterStyle(TFooterStyle::fsFixedLastRow);
        FloatingFooter().SetVisible(true);
        for (int c = 1; c < ColCount(); ++c)
            SetCells(c, 0, c == kKeyCol ? QStringLiteral("K") : QString(QChar('A' + c - 1)));
        for (int r = 1; r < RowCount() - 1; ++r)
            SetCells(kKeyCol, r, QStringLiteral("k%1").arg(r * 7 % 23, 2, 10, QLatin1Char('0')));
        struct Made {
            int c, r, spanx, spany;
        };
        for (const Made& m : {Made{1, 4, 1, 8}, Made{2, 3, 1, 2}, Made{2, 10, 1, 2}, Made{2, 12, 1, 2},
                              Made{3, 5, 2, 3}, Made{1, 15, 4, 1}, Made{2, 17, 2, 3}, Made{4, 18, 1, 3},
                              Made{1, 21, 1, 3}, Made{3, 1, 1, 2}})
            MergeCells(m.c, m.r, m.spanx, m.spany);
        for (int r = 1; r < RowCount(); ++r)
            FRowBefore[Cells(kKeyCol, r)] = r;
        for (int c = 1; c < ColCount(); ++c)
            FColBefore[Cells(c, 0)] = c;
        Before = Ranges();
        TIntList hide(0, 0);
        for (const int r : HiddenRows)
            hide.Add(r);
        HideRowList(hide);
    }

    // The ranges as they stand, read with every row shown.
    std::set<TRange> Ranges()
    {
        std::map<std::pair<int, int>, TRange> byBase;
        for (int r = 1; r < RowCount(); ++r)
            for (int c = 1; c < ColCount(); ++c)
                if (const TPoint base = RangeTextCell(c, r); base.X != c || base.Y != r) {
                    byBase[{base.X, base.Y}].insert(Id(c, r));
                    byBase[{base.X, base.Y}].insert(Id(base.X, base.Y));
                }
        std::set<TRange> ranges;
        for (auto& [base, cells] : byBase)
            ranges.insert(cells);
        return ranges;
    }

    // The ranges Before that still cover rows and columns standing one block in their order, found by where each
    // row key and column name stands now.
    std::set<TRange> RangesKept()
    {
        QHash<QString, int> rowOf, colOf;
        for (int r = 1; r < RowCount(); ++r)
            rowOf.insert(Cells(KeyCol(), r), r);
        for (int c = 1; c < ColCount(); ++c)
            colOf.insert(Cells(c, 0), c);
        const auto oneBlock = [](const std::set<QString>& Names, const QHash<QString, int>& At,
                                 const std::map<QString, int>& Old) {
            std::vector<std::pair<int, int>> places;   // old, new
            for (const QString& n : Names) {
                if (!At.contains(n))
                    return false;
                places.emplace_back(Old.at(n), At.value(n));
            }
            std::sort(places.begin(), places.end());
            for (std::size_t i = 1; i < places.size(); ++i)
                if (places[i].second != places[i - 1].second + 1)
                    return false;
            return true;
        };
        std::set<TRange> kept;
        for (const TRange& range : Before) {
            std::set<QString> rows, cols;
            for (const auto& [row, col] : range) {
                rows.insert(row);
                cols.insert(col);
            }
            if (oneBlock(rows, rowOf, FRowBefore) && oneBlock(cols, colOf, FColBefore))
                kept.insert(range);
        }
        return kept;
    }

    std::set<TRange> Before;

private:
    int KeyCol()
    {
        for (int c = 1; c < ColCount(); ++c)
            if (Cells(c, 0) == "K")
                return c;
        return -1;
    }
    TCellId Id(int c, int r) { return {Cells(KeyCol(), r), Cells(c, 0)}; }
    std::map<QString, int> FRowBefore, FColBefore;   // where each name stood as the ranges were made
};

// Drags a header cell of row or column From (by shown index) onto To, as a user does.
void DragHeader(RangeGrid& g, bool Row, int From, int To)
{
    const auto at = [&g, Row](int i) {
        const TRect rc = Row ? g.CellRect(0, i) : g.CellRect(i, 0);
        return QPoint(rc.Left + 8, rc.Top + 6);
    };
    g.SetOptions(g.Options() | TGridOption::goRowMoving | TGridOption::goColMoving);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at(From));
    for (const int i : {From + (To > From ? 1 : -1), To}) {
        QMouseEvent e(QEvent::MouseMove, at(i), g.viewport()->mapToGlobal(at(i)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &e);
    }
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at(To));
}

struct StepCase {
    const char* name;
    std::function<void(RangeGrid&)> step;
};

} // namespace

// Each step taken on the grid as made, and again with rows hidden (the tall range's base among them, and a range's
// base with only hidden rows before the step's place): the ranges left are exactly those the step keeps whole.
TEST(VxStringGridRangeCut, EveryStepSplitsTheRangesItCutsAndKeepsTheOthers)
{
    const StepCase cases[] = {
        // The user's.
        {"row 11 dragged onto row 14", [](RangeGrid& g) { DragHeader(g, true, 11, 14); }},
        {"row 10 dragged onto row 13", [](RangeGrid& g) { DragHeader(g, true, 10, 13); }},
        {"row 13 dragged onto row 4", [](RangeGrid& g) { DragHeader(g, true, 13, 4); }},
        {"row 18 dragged onto row 21", [](RangeGrid& g) { DragHeader(g, true, 18, 21); }},
        {"column D dragged onto K", [](RangeGrid& g) { DragHeader(g, false, 4, 5); }},
        {"column A dragged onto B", [](RangeGrid& g) { DragHeader(g, false, 1, 2); }},
        {"Insert key on row 11",
         [](RangeGrid& g) {
             g.Navigation().SetAllowInsertRow(true);
             g.Navigation().SetInsertPosition(TInsertPosition::pInsertBefore);
             g.FocusCell(1, 11);
             g.Key(Qt::Key_Insert);
         }},
        {"Delete key on row 11",
         [](RangeGrid& g) {
             g.Navigation().SetAllowDeleteRow(true);
             g.FocusCell(1, 11);
             g.Key(Qt::Key_Delete);
         }},
        {"Delete key on row 17",
         [](RangeGrid& g) {
             g.Navigation().SetAllowDeleteRow(true);
             g.FocusCell(1, 17);
             g.Key(Qt::Key_Delete);
         }},
        {"Tab from the last cell",
         [](RangeGrid& g) {
             g.SetOptions(g.Options() | TGridOption::goEditing | TGridOption::goTabs);
             g.Navigation().SetAdvanceInsert(true);
             g.setFocus();
             g.FocusCell(g.ColCount() - 1, g.RowCount() - 2);
             const int rows = g.RowCount();
             g.Key(Qt::Key_Tab);
             ASSERT_EQ(g.RowCount(), rows + 1);
         }},
        {"key column's header clicked",
         [](RangeGrid& g) {
             g.SortSettings().SetShow(true);
             const TRect rc = g.CellRect(kKeyCol, 0);
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(rc.Left + 8, rc.Top + 6));
         }},
        // The program's.
        {"InsertRows at 10", [](RangeGrid& g) { g.InsertRows(10, 1); }},
        {"InsertRows at 11", [](RangeGrid& g) { g.InsertRows(11, 1); }},
        {"InsertRows at 12", [](RangeGrid& g) { g.InsertRows(12, 2); }},
        {"InsertRows at 4", [](RangeGrid& g) { g.InsertRows(4, 1); }},
        {"RemoveRows 11", [](RangeGrid& g) { g.RemoveRows(11, 1); }},
        {"RemoveRows 12..13", [](RangeGrid& g) { g.RemoveRows(12, 2); }},
        {"RemoveRows 3..5", [](RangeGrid& g) { g.RemoveRows(3, 3); }},
        {"MoveRow 11 to 14", [](RangeGrid& g) { g.MoveRow(11, 14); }},
        {"MoveRow 20 to 2", [](RangeGrid& g) { g.MoveRow(20, 2); }},
        {"MoveRows 12..13 to 1", [](RangeGrid& g) { g.MoveRows(12, 1, 2); }},
        {"MoveRows 3..4 to 9", [](RangeGrid& g) { g.MoveRows(3, 9, 2); }},
        {"SwapRows 11 and 12", [](RangeGrid& g) { g.SwapRows(11, 12); }},
        {"SwapRows 1 and 22", [](RangeGrid& g) { g.SwapRows(1, 22); }},
        {"InsertCols at 4", [](RangeGrid& g) { g.InsertCols(4, 1); }},
        {"InsertCols at 2", [](RangeGrid& g) { g.InsertCols(2, 1); }},
        {"MoveColumn 4 to 2", [](RangeGrid& g) { g.MoveColumn(4, 2); }},
        {"MoveColumn 5 to 1", [](RangeGrid& g) { g.MoveColumn(5, 1); }},
        {"SetRowCount grows", [](RangeGrid& g) { g.SetRowCount(g.RowCount() + 2); }},
        {"SetRowCount shrinks", [](RangeGrid& g) { g.SetRowCount(g.RowCount() - 2); }},
    };
    for (const std::vector<int>& hidden : {std::vector<int>{}, std::vector<int>{4, 17, 20}}) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (hidden.empty() ? "" : ", rows 4, 17 and 20 hidden"));
            RangeGrid g(hidden);
            ASSERT_EQ(g.Before.size(), 10u);
            c.step(g);
            g.UnHideRowsAll();
            const std::set<TRange> kept = g.RangesKept();
            EXPECT_EQ(g.Ranges(), kept);
        }
    }
}
