// The floating footer's custom kinds as a program uses them, told of every road that writes, hides, merges or
// moves a cell; the cursor kept on its record by the roads that change which rows show.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QLineEdit>
#include <QWheelEvent>
#include <functional>

namespace {

// Records k1..k8 in column 1; column 2 a number, column 3 a text the program's own footer joins (OnFooterCalc),
// column 4 a number its OnColumnCalc adds up through ColumnCustomCalc.
constexpr int kKey = 1, kNum = 2, kJoin = 3, kAdd = 4, kRecords = 8;

struct CustomFooterGrid {
    EditFixture f;
    TVxStringGrid& g;
    ZIveDoziVadeZizi undo;
    CustomFooterGrid()
        : g(*f.g)
    {
        f.dialog.resize(700, 400);
        g.SetColCount(5);
        g.SetRowCount(kRecords + 2);
        g.SetOptions(g.Options() | TGridOption::goTabs);
        g.Navigation().SetAllowClipboardShortCuts(true);
        for (int r = 1; r <= kRecords; ++r) {
            g.SetCells(kKey, r, QStringLiteral("k%1").arg(r));
            g.SetCells(kNum, r, QString::number(r));
            g.SetCells(kJoin, r, QStringLiteral("t%1").arg(r));
            g.SetCells(kAdd, r, QString::number(r * 10));
        }
        g.SetCells(0, kRecords + 1, "Total");
        // The program's footer reads the rows the grid hands it: the real ones, hidden too, when the row it names
        // lies past the shown ones.
        g.OnFooterCalc = [this](QObject*, int ACol, int ARow, QString& Value) {
            if (ACol == kJoin)
                Value = Join(ARow);
            else if (ACol == kAdd)
                Value = QString::number(g.ColumnCustomCalc(kAdd, g.FixedRows(), ARow - 1));
        };
        g.OnColumnCalc = [this](QObject*, int ACol, int FromRow, int ToRow, double& Res) {
            const bool real = ToRow > g.RowCount() - 2;
            for (int r = FromRow; r <= ToRow; ++r)
                Res += (real ? g.AllCells(ACol, r) : g.Cells(ACol, r)).toDouble();
        };
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(kNum, TColumnCalcType::acSUM);
        g.FloatingFooter().SetColumnCalc(kJoin, TColumnCalcType::acCUSTOM);
        g.FloatingFooter().SetColumnCalc(kAdd, TColumnCalcType::acCUSTOM);
        g.SetUndoRedo(&undo);
    }
    QString Join(int ARow)
    {
        const bool real = ARow > g.RowCount() - 1;
        QStringList parts;
        for (int r = g.FixedRows(); r < ARow; ++r)
            parts << (real ? g.AllCells(kJoin, r) : g.Cells(kJoin, r));
        return parts.join(u'|');
    }
    // What the program's handlers give over the rows as they stand now.
    QString Wanted(int c)
    {
        const int hidden = g.FloatingFooter().CalculateHiddenRows() ? g.NumHiddenRows() : 0;
        const int row = g.RowCount() - 1 + hidden;
        if (c == kJoin)
            return Join(row);
        double sum = 0;
        for (int r = g.FixedRows(); r < row; ++r)
            sum += (hidden > 0 ? g.AllCells(kAdd, r) : g.Cells(kAdd, r)).toDouble();
        return QString::number(sum);
    }
    QString Footer(int c) { return g.Cells(c, g.RowCount() - 1); }
    bool Follows() { return Footer(kJoin) == Wanted(kJoin) && Footer(kAdd) == Wanted(kAdd); }
    // The footers caught up with the steps so far, so that the next is seen on its own.
    void Settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return Follows(); }, 2000)) << Diff(); }
    std::string Diff()
    {
        return QStringLiteral("join '%1', its handler '%2'; sum %3, its handler %4")
            .arg(Footer(kJoin), Wanted(kJoin), Footer(kAdd), Wanted(kAdd))
            .toStdString();
    }
    void Type(int c, int r, const QString& text, int end, bool selectAll = true)
    {
        f.Go(c, r);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.EditMode() && f.Focused() != &g; }, 3000));
        if (selectAll)
            f.Press(Qt::Key_A, Qt::ControlModifier);
        f.Press(text.toLatin1().constData());
        switch (end) {
        case 0: f.Press(Qt::Key_Return); break;
        case 1: f.Press(Qt::Key_Tab); break;
        case 2:
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(kKey, 1).toQRect().center());
            break;
        default: {
            QWidget* w = g.viewport();
            QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            break;
        }
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g.EditMode(); }, 3000));
    }
    void Filter(const QString& Condition)
    {
        g.Filter().Clear();
        TFilterData* fd = g.Filter().Add();
        fd->Column = kKey;
        fd->Condition = Condition;
        g.ApplyFilter();
    }
};

} // namespace

// A footer of the program's own (a text it joins, a sum through ColumnCustomCalc) reads what its handler gives
// over the rows as they stand after each road that writes, hides, shows, merges, splits or moves cells of its
// column, with hidden rows counted or not.
TEST(CustomFooterHears, EveryRoadThatChangesItsColumn)
{
    auto locale = DotDecimals();
    struct Road {
        const char* name;
        std::function<void(CustomFooterGrid&)> take;
    };
    const Road roads[] = {
        {"SetCells", [](CustomFooterGrid& t) { t.g.SetCells(kJoin, 2, "x"); t.g.SetCells(kAdd, 2, "7"); }},
        {"SetAllCells on a hidden row",
         [](CustomFooterGrid& t) {
             t.g.HideRow(3);
             t.Settle();
             t.g.SetAllCells(kJoin, 3, "h");
             t.g.SetAllCells(kAdd, 3, "5");
         }},
        {"HideRow", [](CustomFooterGrid& t) { t.g.HideRow(2); }},
        {"UnHideRow", [](CustomFooterGrid& t) { t.g.HideRow(2); t.Settle(); t.g.UnHideRow(2); }},
        {"a filter", [](CustomFooterGrid& t) { t.Filter("!k3"); }},
        {"a filter lifted", [](CustomFooterGrid& t) { t.Filter("!k3"); t.Settle(); t.g.RemoveAllFilters(); }},
        {"MergeCells", [](CustomFooterGrid& t) { t.g.MergeCells(kJoin, 2, 2, 2); }},
        {"SplitCells",
         [](CustomFooterGrid& t) {
             t.g.MergeCells(kJoin, 2, 2, 2);
             t.Settle();
             t.g.SplitCells(kJoin, 2);
         }},
        {"a write into a horizontal range's base", [](CustomFooterGrid& t) {
             t.g.MergeCells(kJoin, 2, 2, 1);
             t.Settle();
             t.g.SetCells(kJoin, 2, "55");
         }},
        {"a write into a base parked in a hidden row", [](CustomFooterGrid& t) {
             t.g.MergeCells(kJoin, 2, 2, 3);
             t.g.HideRow(2);
             t.Settle();
             t.g.SetCells(kJoin, 2, "66");
         }},
        {"typed, Enter", [](CustomFooterGrid& t) { t.Type(kAdd, 2, "9", 0); }},
        {"typed, Tab", [](CustomFooterGrid& t) { t.Type(kJoin, 2, "q", 1); }},
        {"typed, a click", [](CustomFooterGrid& t) { t.Type(kAdd, 3, "8", 2); }},
        {"typed, the wheel", [](CustomFooterGrid& t) { t.Type(kJoin, 4, "w", 3); }},
        {"undo", [](CustomFooterGrid& t) {
             t.Type(kAdd, 2, "9", 0);
             t.Settle();
             t.undo.Undo();
         }},
        {"redo", [](CustomFooterGrid& t) {
             t.Type(kAdd, 2, "9", 0);
             t.undo.Undo();
             t.Settle();
             t.undo.Redo();
         }},
        {"Ctrl+X", [](CustomFooterGrid& t) {
             t.f.Go(kJoin, 2);
             t.f.Press(Qt::Key_Right, Qt::ShiftModifier);
             t.f.Press(Qt::Key_Down, Qt::ShiftModifier);
             t.f.Press(Qt::Key_X, Qt::ControlModifier);
         }},
        {"Ctrl+V", [](CustomFooterGrid& t) {
             QApplication::clipboard()->setText("p\t3\r\nr\t4\r\n");
             t.f.Go(kJoin, 5);
             t.f.Press(Qt::Key_V, Qt::ControlModifier);
         }},
        {"SortByColumn", [](CustomFooterGrid& t) {
             t.g.SetCells(kJoin, 1, "zz");
             t.g.SortByColumn(kJoin);
         }},
        {"InsertRows", [](CustomFooterGrid& t) { t.g.InsertRows(2, 1); }},
        {"RemoveRows", [](CustomFooterGrid& t) { t.g.RemoveRows(2, 1); }},
        {"a node contracted", [](CustomFooterGrid& t) {
             t.g.AddNode(2, 3);
             t.g.ContractNode(2);
         }},
        {"a node expanded", [](CustomFooterGrid& t) {
             t.g.AddNode(2, 3);
             t.g.ContractNode(2);
             t.Settle();
             t.g.ExpandNode(2);
         }},
    };
    for (const bool countHidden : {true, false})
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << road.name << (countHidden ? ", hidden rows counted" : ""));
            CustomFooterGrid t;
            t.g.FloatingFooter().SetCalculateHiddenRows(countHidden);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.Follows(); }, 2000)) << t.Diff();
            road.take(t);
            EXPECT_TRUE(QTest::qWaitFor([&] { return t.Follows(); }, 2000)) << t.Diff();
        }
}

// The cursor stays on its record, never on the footer's row, when the rows above it change which show.
TEST(CursorKeepsItsRecord, WhenRowsAboveItShowOrHide)
{
    struct Road {
        const char* name;
        std::function<void(CustomFooterGrid&)> take;
    };
    const Road roads[] = {
        {"a node above contracted", [](CustomFooterGrid& t) {
             t.g.AddNode(2, 3);
             t.g.ContractNode(2);
         }},
        {"a node above expanded", [](CustomFooterGrid& t) {
             t.g.AddNode(2, 3);
             t.g.ContractNode(2);
             t.f.Go(kNum, t.g.RowCount() - 2);
             t.g.ExpandNode(2);
         }},
        {"ContractAll", [](CustomFooterGrid& t) {
             t.g.AddNode(2, 3);
             t.g.ContractAll();
         }},
        {"a filter lifted", [](CustomFooterGrid& t) {
             t.Filter("!k3");
             t.f.Go(kNum, t.g.RowCount() - 2);
             t.g.RemoveAllFilters();
         }},
        {"UnHideRowsAll", [](CustomFooterGrid& t) {
             t.g.HideRow(3);
             t.f.Go(kNum, t.g.RowCount() - 2);
             t.g.UnHideRowsAll();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        CustomFooterGrid t;
        t.f.Go(kNum, kRecords);
        road.take(t);
        EXPECT_LT(t.g.Row(), t.g.RowCount() - 1) << "the cursor stands on the footer's row";
        EXPECT_EQ(t.g.Cells(kKey, t.g.Row()), QStringLiteral("k%1").arg(kRecords));
    }
}

namespace {

// Records k1..k6 of groups A (k1..k3) and B (k4..k6), sub-groups x and y in each, their values 1, 2, 4 .. 32 in
// the summed column; grouped with summary rows, sub-grouped when asked.
struct GroupedFooterGrid {
    EditFixture f;
    TVxStringGrid& g;
    static constexpr int kValue = 3;   // once grouped: 1 key, 2 sub, 3 value
    explicit GroupedFooterGrid(bool Sub)
        : g(*f.g)
    {
        const QStringList cat{"A", "A", "A", "B", "B", "B"}, sub{"x", "x", "y", "x", "y", "y"};
        g.SetColCount(5);
        g.SetRowCount(8);
        for (int r = 1; r <= 6; ++r) {
            g.SetCells(1, r, QStringLiteral("k%1").arg(r));
            g.SetCells(2, r, cat[r - 1]);
            g.SetCells(3, r, sub[r - 1]);
            g.SetCells(4, r, QString::number(1 << (r - 1)));
        }
        g.FloatingFooter().SetVisible(true);
        g.Grouping().SetSummary(true);
        g.Group(2);
        if (Sub)
            g.SubGroup(2);
        g.FloatingFooter().SetColumnCalc(kValue, TColumnCalcType::acSUM);
    }
    int RealOf(int k)
    {
        for (int r = 0; r < g.TotalRowCount(); ++r)
            if (g.AllCells(1, r) == QStringLiteral("k%1").arg(k))
                return r;
        return -1;
    }
    QString Footer() { return g.Cells(kValue, g.RowCount() - 1); }
};

} // namespace

// A grouped and sub-grouped grid's footer counts each record once at its range's base, leaves header and summary
// rows out, and counts hidden records (filtered, hidden by the program or in a closed group) only when asked.
TEST(GroupedFooterOverRanges, CountsEachRecordOnceWhereItCounts)
{
    auto locale = DotDecimals();
    struct Case {
        const char* name;
        std::function<void(GroupedFooterGrid&)> take;
        const char* counted;     // the footer with hidden rows counted
        const char* notCounted;  // and without
    };
    const Case cases[] = {
        {"k2 hidden", [](GroupedFooterGrid& t) { t.g.HideRow(t.RealOf(2)); }, "63.00", "61.00"},
        {"k1..k2 merged", [](GroupedFooterGrid& t) {
             t.g.MergeCells(t.kValue, t.RealOf(1), 1, 2);
         }, "61.00", "61.00"},
        {"k1..k2 merged, k1 hidden", [](GroupedFooterGrid& t) {
             t.g.MergeCells(t.kValue, t.RealOf(1), 1, 2);
             t.g.HideRow(t.RealOf(1));
         }, "61.00", "61.00"},
        {"k5..k6 merged, k6 hidden", [](GroupedFooterGrid& t) {
             const int r = t.RealOf(5);
             if (t.RealOf(6) == r + 1) {
                 t.g.MergeCells(t.kValue, r, 1, 2);
                 t.g.HideRow(r + 1);
             } else {   // another sub-group's header between: the same record hidden alone
                 t.g.SetCells(t.kValue, t.RealOf(6), "0");
                 t.g.HideRow(t.RealOf(6));
             }
         }, "31.00", "31.00"},
        {"k2 filtered", [](GroupedFooterGrid& t) {
             TFilterData* fd = t.g.Filter().Add();
             fd->Column = 1;
             fd->Condition = "!k2";
             t.g.ApplyFilter();
         }, "63.00", "61.00"},
        {"k3..k4 merged across the groups", [](GroupedFooterGrid& t) {
             t.g.MergeCells(t.kValue, t.RealOf(3), 1, t.RealOf(4) - t.RealOf(3) + 1);
         }, "55.00", "55.00"},
        {"group A closed", [](GroupedFooterGrid& t) { t.g.ContractNode(1); }, "63.00", "56.00"},
        {"k1..k2 merged, group A closed", [](GroupedFooterGrid& t) {
             t.g.MergeCells(t.kValue, t.RealOf(1), 1, 2);
             t.g.ContractNode(1);
         }, "61.00", "56.00"},
        {"k1..k2 merged, group A closed, then opened", [](GroupedFooterGrid& t) {
             t.g.MergeCells(t.kValue, t.RealOf(1), 1, 2);
             t.g.ContractNode(1);
             t.g.ExpandNode(1);
         }, "61.00", "61.00"},
        {"group A closed, then opened", [](GroupedFooterGrid& t) {
             t.g.ContractNode(1);
             t.g.ExpandNode(1);
         }, "63.00", "63.00"},
        {"k3 written while group A is closed", [](GroupedFooterGrid& t) {
             t.g.ContractNode(1);
             t.g.SetAllCells(t.kValue, t.RealOf(3), "100");
         }, "159.00", "56.00"},
    };
    for (const bool sub : {false, true})
        for (const bool countHidden : {true, false})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << (sub ? ", sub-grouped" : "")
                                                << (countHidden ? ", hidden rows counted" : ""));
                GroupedFooterGrid t(sub);
                t.g.FloatingFooter().SetCalculateHiddenRows(countHidden);
                ASSERT_TRUE(QTest::qWaitFor([&] { return t.Footer() == "63.00"; }, 2000)) << t.Footer().toStdString();
                c.take(t);
                const QString want = countHidden ? c.counted : c.notCounted;
                EXPECT_TRUE(QTest::qWaitFor([&] { return t.Footer() == want; }, 2000))
                    << t.Footer().toStdString() << ", want " << want.toStdString();
            }
}

// The program's own footer of a column edited with a date, time, date-and-time or combo editor follows the value the
// edit leaves, however the edit ends: Enter, Tab, a click on another cell or the wheel.
TEST(CustomFooterHears, EveryEditorKindsEveryEnd)
{
    const LocaleScope german(QLocale::German, QLocale::Germany);
    const struct {
        TEditorType kind;
        const char* start;
        const char* typed;
        bool selectAll;   // Ctrl+A first; a date or time editor takes the digits into its first field
    } kinds[] = {
        {TEditorType::edDateEdit, "15.06.2023", "12", false},
        {TEditorType::edTimeEdit, "14:25:00", "12", false},
        {TEditorType::edDateTimeEdit, "15.06.2023 14:25:00", "12", false},
        {TEditorType::edComboEdit, "Beta", "Gamma", true},
        {TEditorType::edComboList, "Beta", "g", true},
    };
    for (const auto& k : kinds)
        for (int end = 0; end < 4; ++end) {
            SCOPED_TRACE(testing::Message() << "kind " << int(k.kind) << ", end " << end);
            CustomFooterGrid t;
            t.f.kinds[kJoin] = k.kind;
            t.g.SetCells(kJoin, 2, QString::fromLatin1(k.start));
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.Follows(); }, 2000)) << t.Diff();
            t.Type(kJoin, 2, QString::fromLatin1(k.typed), end, k.selectAll);
            EXPECT_NE(t.g.Cells(kJoin, 2), QString::fromLatin1(k.start)) << "the keys changed nothing";
            EXPECT_TRUE(QTest::qWaitFor([&] { return t.Follows(); }, 2000)) << t.Diff();
        }
}

// With rows hidden, the program's row steps leave the cursor where they leave it with none hidden: a sort that
// moves the current row with its contents keeps its record, a removal or an insertion above keeps its index, and
// none leaves it on the footer's row.
TEST(CursorKeepsItsRecord, TheProgramsRowStepsWithRowsHidden)
{
    struct Road {
        const char* name;
        int from;   // the record the cursor stands on
        std::function<void(CustomFooterGrid&)> take;
    };
    const Road roads[] = {
        {"a sort that moves the current row", 2, [](CustomFooterGrid& t) {
             t.g.Navigation().SetMoveRowOnSort(true);
             t.g.Sort(kNum, TSortDirection::sdDescending);
         }},
        {"a sort that keeps the current row's index", 2, [](CustomFooterGrid& t) {
             t.g.Sort(kNum, TSortDirection::sdDescending);
         }},
        {"RemoveRows above", kRecords, [](CustomFooterGrid& t) { t.g.RemoveRows(1, 1); }},
        {"RemoveRows of the last record", kRecords, [](CustomFooterGrid& t) { t.g.RemoveRows(t.g.RowCount() - 2, 1); }},
        {"InsertRows above", kRecords, [](CustomFooterGrid& t) { t.g.InsertRows(1, 1); }},
        {"InsertRows at the footer", kRecords, [](CustomFooterGrid& t) { t.g.InsertRows(t.g.RowCount() - 1, 1); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        QString plain;
        int plainRow = 0;
        {
            CustomFooterGrid t;
            t.g.RemoveRows(3, 1);   // the record the other grid hides
            t.f.Go(kNum, road.from == kRecords ? t.g.RowCount() - 2 : road.from);
            road.take(t);
            plain = t.g.Cells(kKey, t.g.Row());
            plainRow = t.g.Row();
            ASSERT_LT(plainRow, t.g.RowCount() - 1);
        }
        CustomFooterGrid t;
        t.g.HideRow(3);
        t.f.Go(kNum, road.from == kRecords ? t.g.RowCount() - 2 : road.from);
        road.take(t);
        EXPECT_LT(t.g.Row(), t.g.RowCount() - 1) << "the cursor stands on the footer's row";
        EXPECT_EQ(t.g.Row(), plainRow);
        EXPECT_EQ(t.g.Cells(kKey, t.g.Row()), plain);
    }
}

// In a grouped grid, contracting the group the cursor stands in, hiding its record and grouping again leave the
// cursor on a row the keys reach (a summary row is one), never on the footer's.
TEST(CursorKeepsItsRecord, GroupsNeverLeaveItOnTheFooter)
{
    struct Road {
        const char* name;
        std::function<void(GroupedFooterGrid&)> take;
    };
    const Road roads[] = {
        {"its group contracted", [](GroupedFooterGrid& t) {
             t.f.Go(1, t.RealOf(2));
             t.g.ContractNode(1);
         }},
        {"the last group contracted", [](GroupedFooterGrid& t) {
             t.f.Go(1, t.RealOf(6));
             t.g.ContractAll();
         }},
        {"its record filtered away", [](GroupedFooterGrid& t) {
             t.f.Go(1, t.RealOf(6));
             t.g.HideRow(t.RealOf(6));
         }},
        {"grouped again", [](GroupedFooterGrid& t) {
             t.f.Go(1, t.g.RowCount() - 2);
             t.g.UnGroup();
             t.f.Go(1, t.g.RowCount() - 2);
             t.g.Group(2);
         }},
    };
    for (const bool sub : {false, true})
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << road.name << (sub ? ", sub-grouped" : ""));
            GroupedFooterGrid t(sub);
            road.take(t);
            EXPECT_LT(t.g.Row(), t.g.RowCount() - 1) << "the cursor stands on the footer's row";
            EXPECT_GE(t.g.Row(), t.g.FixedRows());
        }
}

// With a column hidden, a summed column beside it follows a value written into it by its own index, one typed into
// it, a range over the hidden column whose base hides or is written through the shown cell, a row hidden and the
// column shown again: its footer reads its base cells as they show.
TEST(CustomFooterHears, ColumnsBesideAHiddenOne)
{
    auto locale = DotDecimals();
    struct Road {
        const char* name;
        std::function<void(CustomFooterGrid&)> take;
        bool covered;   // the summed column's cell of record k2 is covered by a range
    };
    const Road roads[] = {
        {"SetCells", [](CustomFooterGrid& t) {
             t.g.HideColumn(kKey);
             t.Settle();
             t.g.SetCells(kNum, 2, "50");
         }, false},
        {"typed, Enter", [](CustomFooterGrid& t) {
             t.g.HideColumn(kKey);
             t.Settle();
             t.Type(t.g.DisplColIndex(kNum), 2, "9", 0);
         }, false},
        {"a range's base column hidden", [](CustomFooterGrid& t) {
             t.g.MergeCells(kKey, 2, 2, 1);
             t.Settle();
             t.g.HideColumn(kKey);
         }, true},
        {"a range over the hidden column written through its shown cell", [](CustomFooterGrid& t) {
             t.g.MergeCells(kNum, 2, 2, 1);
             t.g.HideColumn(kJoin);
             t.Settle();
             t.g.SetCells(kNum, 2, "70");
         }, false},
        {"a row hidden", [](CustomFooterGrid& t) {
             t.g.HideColumn(kKey);
             t.Settle();
             t.g.HideRow(3);
         }, false},
        {"the column shown again", [](CustomFooterGrid& t) {
             t.g.HideColumn(kKey);
             t.g.SetCells(kNum, 2, "50");
             t.Settle();
             t.g.UnHideColumn(kKey);
         }, false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        CustomFooterGrid t;
        t.g.FloatingFooter().SetCalculateHiddenRows(false);
        const auto sums = [&] {
            double sum = 0;
            for (int r = 1; r < t.g.RowCount() - 1; ++r)
                if (!road.covered || t.g.Cells(kKey, r) != "k2")
                    sum += t.g.Cells(kNum, r).toDouble();
            return std::pair{QString::number(sum, 'f', 2), t.g.Cells(kNum, t.g.RowCount() - 1)};
        };
        road.take(t);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sums().first == sums().second; }, 2000))
            << "footer " << sums().second.toStdString() << ", a recount " << sums().first.toStdString();
    }
}

// F2 on the shown cell of a range whose base column is hidden opens the editor on the range's text; Escape leaves
// every cell as it was, Enter writes the range's base, and the sum of the shown column counts the range where it
// shows, as it counts a range whose base row is hidden, in place of the covered cell's own text.
TEST(CustomFooterHears, AnEditOfARangeWhoseBaseColumnIsHidden)
{
    auto locale = DotDecimals();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Enter");
        CustomFooterGrid t;
        t.g.SetCells(kKey, 2, "40");
        t.g.MergeCells(kKey, 2, 2, 1);
        t.g.HideColumn(kKey);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Footer(kNum) == "74.00"; }, 1000)) << t.Footer(kNum).toStdString();
        t.f.Go(t.g.DisplColIndex(kNum), 2);
        t.f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g.EditMode() && t.f.Focused() != &t.g; }, 3000));
        auto* field = qobject_cast<QLineEdit*>(t.f.Focused());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "40");
        t.f.Press(Qt::Key_End);
        t.f.Press("5");
        t.f.Press(escape ? Qt::Key_Escape : Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g.EditMode(); }, 3000));
        EXPECT_EQ(t.g.AllGridCells(kKey, 2), escape ? "40" : "405");
        EXPECT_EQ(t.g.AllGridCells(kNum, 2), "2") << "the covered cell keeps its own text";
        EXPECT_EQ(t.g.Cells(kNum, 2), escape ? "40" : "405");
        const QString want = escape ? "74.00" : "439.00";
        EXPECT_TRUE(QTest::qWaitFor([&] { return t.Footer(kNum) == want; }, 1000)) << t.Footer(kNum).toStdString();
    }
}
