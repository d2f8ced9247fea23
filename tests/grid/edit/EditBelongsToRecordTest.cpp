// An open edit belongs to its record: the program changing the rows under it (the count cut, rows removed,
// inserted before it, moved, swapped, sorted, hidden or filtered out, a range merged over it, the fixed rows
// raised over it) or its column (columns inserted or removed before it, the count cut) never gives its value to
// another record or cell. The edit ends writing nothing, or goes with its record.
#include "EditFixture.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/model/GridFilter.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <functional>

namespace {

constexpr int kRows = 12, kEditRow = 8;

QString Record(int Row) { return QStringLiteral("r%1").arg(Row); }

// F2 on the fixture's current cell, "77" typed, Change made while the edit stands open; the edit ended with the
// change, or it ends by Enter as the user goes on.
void TypeThroughAChange(EditFixture& f, const std::function<void(TVxStringGrid&)>& Change)
{
    f.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
    f.Press("77");
    Change(*f.g);
    if (f.g->EditMode() || f.g->EditorMode())
        f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
}

} // namespace

TEST(EditBelongsToRecord, RowsChangedUnderAnOpenEditGiveNoOtherRecordItsValue)
{
    const struct {
        const char* Name;
        std::function<void(TVxStringGrid&)> Change;
    } changes[] = {
        {"RowCount cut", [](TVxStringGrid& g) { g.SetRowCount(5); }},
        {"its row removed", [](TVxStringGrid& g) { g.RemoveRows(kEditRow, 1); }},
        {"rows removed before it", [](TVxStringGrid& g) { g.RemoveRows(2, 2); }},
        {"a row inserted before it", [](TVxStringGrid& g) { g.InsertRows(2, 1); }},
        {"its row moved", [](TVxStringGrid& g) { g.MoveRow(kEditRow, 3); }},
        {"its row swapped", [](TVxStringGrid& g) { g.SwapRows(kEditRow, 2); }},
        {"sorted", [](TVxStringGrid& g) { g.SortByColumn(2); }},
        {"a row hidden before it", [](TVxStringGrid& g) { g.HideRow(3); }},
        {"its row hidden", [](TVxStringGrid& g) { g.HideRow(kEditRow); }},
        {"filtered out",
         [](TVxStringGrid& g) {
             TFilterData* only = g.Filter().Add();
             only->Column = 2;
             only->Condition = Record(kRows - 2);
             g.ApplyFilter();
         }},
        {"a range merged over it", [](TVxStringGrid& g) { g.MergeCells(1, kEditRow - 1, 1, 2); }},
        {"the fixed rows raised over it", [](TVxStringGrid& g) { g.SetFixedRows(kEditRow + 1); }},
    };
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edSpinEdit, TEditorType::edComboEdit})
        for (const auto& c : changes) {
            SCOPED_TRACE(testing::Message() << c.Name << ", kind " << int(kind));
            EditFixture f;
            f.kinds[1] = kind;
            f.g->SetRowCount(kRows);
            for (int r = 1; r < kRows; ++r) {
                f.g->SetCells(1, r, QString::number(r));
                f.g->SetCells(2, r, Record(kRows - r));   // sorted, the rows turn round
            }
            f.Go(1, kEditRow);
            ASSERT_NO_FATAL_FAILURE(TypeThroughAChange(f, c.Change));
            // Every other record keeps its own value: the first column still says which row it was. The edited
            // one holds its own, or what was typed when the edit went with it.
            // The store's cells: a merged range shows its first cell over the others.
            for (int r = 1; r < f.g->RowCount(); ++r) {
                const int real = f.g->RealRowIndex(r);
                const QString key = f.g->AllGridCells(2, real), value = f.g->AllGridCells(1, real);
                if (key.isEmpty())
                    continue;   // a row inserted
                const QString own = QString::number(kRows - key.mid(1).toInt());
                if (key == Record(kRows - kEditRow) && value != own)
                    EXPECT_TRUE(value.endsWith(QStringLiteral("77"))) << value.toStdString();
                else
                    EXPECT_EQ(value, own) << "row " << r;
            }
        }
}

TEST(EditBelongsToRecord, ColumnsChangedUnderAnOpenEditGiveNoOtherCellItsValue)
{
    const struct {
        const char* Name;
        std::function<void(TVxStringGrid&)> Change;
    } changes[] = {
        {"a column inserted before it", [](TVxStringGrid& g) { g.InsertCols(1, 1); }},
        {"a column removed before it", [](TVxStringGrid& g) { g.RemoveCols(1, 1); }},
        {"its column cut by the count", [](TVxStringGrid& g) { g.SetColCount(2); }},
        {"the fixed columns raised over it", [](TVxStringGrid& g) { g.SetFixedCols(3); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Name);
        EditFixture f;
        f.g->SetRowCount(4);
        for (int col = 1; col < 4; ++col)
            f.g->SetCells(col, 1, QStringLiteral("c%1").arg(col));
        f.Go(2, 1);
        ASSERT_NO_FATAL_FAILURE(TypeThroughAChange(f, c.Change));
        // Every cell holds a column's name, at most once; the typed text only follows the edited one's.
        QStringList texts;
        for (int col = 0; col < f.g->ColCount(); ++col)
            if (const QString text = f.g->Cells(col, 1); !text.isEmpty())
                texts << text;
        for (const QString& text : texts) {
            const QString name = text.endsWith(QStringLiteral("77")) ? text.chopped(2) : text;
            EXPECT_TRUE(QStringList({"c1", "c2", "c3"}).contains(name) && (name == text || name == "c2"))
                << text.toStdString();
            EXPECT_EQ(texts.count(text), 1) << text.toStdString();
        }
        EXPECT_FALSE(texts.contains(QStringLiteral("c2")) && texts.contains(QStringLiteral("c277")));
        EXPECT_EQ(CheckConsistency(*f.g), QString()) << "no record, undo step included, lies outside the grid";
    }
}

// A grid of its own window, its edit's record filtered out or hidden from under the edit: the row that shows in its
// place keeps its value.
TEST(EditBelongsToRecord, ItsRecordFilteredOrHiddenGivesTheNextRecordNothing)
{
    for (const bool filtered : {true, false}) {
        SCOPED_TRACE(filtered ? "filtered out" : "hidden");
        TVxStringGrid g;
        g.resize(600, 400);
        g.show();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.SetColCount(4);
        g.SetRowCount(5);
        g.SetOptions(g.Options() | TGridOption::goEditing);
        for (int r = 1; r < 5; ++r) {
            g.SetCells(2, r, QString(QChar(r == 1 ? u'B' : u'A')));
            g.SetCells(3, r, Record(r));
        }
        g.SetCol(3);
        g.SetRow(1);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_F2);
        ASSERT_TRUE(g.EditorMode());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        if (filtered) {
            TFilterData* letters = g.Filter().Add();
            letters->Column = 2;
            letters->Condition = QStringLiteral("A");
            g.ApplyFilter();
        } else {
            g.HideRow(1);
        }
        if (g.EditorMode())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int r = 2; r < 5; ++r)
            EXPECT_EQ(g.AllGridCells(3, r), Record(r));
        EXPECT_TRUE(g.AllGridCells(3, 1) == Record(1) || g.AllGridCells(3, 1) == Record(1) + u'x')
            << g.AllGridCells(3, 1).toStdString();
    }
}

// The program moving the current cell while an edit stands open, not by a step of the user's: the selection set, a
// hidden selection shown again by an insert, the fixed rows raised as a count restores them. The edit stays with
// its cell or ends; the cell the current cell lands on keeps its value.
TEST(EditBelongsToRecord, TheCurrentCellMovedUnderAnOpenEditGivesTheCellItLandsOnNothing)
{
    const struct {
        const char* Name;
        std::function<void(TVxStringGrid&)> Before, Change;
    } changes[] = {
        {"the selection set", {}, [](TVxStringGrid& g) { g.SetSelection(TGridRect{1, 1, 1, 1}); }},
        // Hidden under the open edit: a move of the current cell before it ends the hiding.
        {"an insert showing a hidden selection again", {},
         [](TVxStringGrid& g) {
             g.HideSelection();
             g.InsertRows(g.RowCount(), 1);
         }},
        {"the row count cut to the fixed rows and raised again", {},
         [](TVxStringGrid& g) {
             g.SetRowCount(1);
             g.SetRowCount(kRows);
         }},
    };
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edSpinEdit})
        for (const auto& c : changes) {
            SCOPED_TRACE(testing::Message() << c.Name << ", kind " << int(kind));
            EditFixture f;
            f.kinds[1] = f.kinds[3] = kind;
            f.g->SetRowCount(kRows);
            for (int r = 1; r < kRows; ++r)
                for (const int col : {1, 3})
                    f.g->SetCells(col, r, QStringLiteral("%1%2").arg(col).arg(r));
            if (c.Before)
                c.Before(*f.g);
            f.Go(3, kEditRow);
            ASSERT_NO_FATAL_FAILURE(TypeThroughAChange(f, c.Change));
            for (int r = 1; r < kRows; ++r)
                for (const int col : {1, 3}) {
                    const QString own = QStringLiteral("%1%2").arg(col).arg(r), now = f.g->Cells(col, r);
                    if (col == 3 && r == kEditRow)
                        EXPECT_TRUE(now == own || now == own + "77") << now.toStdString();
                    else
                        EXPECT_EQ(now.toStdString(), own.toStdString()) << col << "," << r;
                }
        }
}

// A column hidden before the open edit's column, or shown again there: the shown columns shift under the editor,
// for the text editor and a special one alike; every other column keeps its text.
TEST(EditBelongsToRecord, ColumnsHiddenOrShownBeforeAnOpenEditGiveNoOtherCellItsValue)
{
    constexpr int kEdited = 3;   // real column
    for (const bool hiding : {true, false})
        for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edSpinEdit}) {
            SCOPED_TRACE(testing::Message() << (hiding ? "hidden" : "shown again") << ", kind " << int(kind));
            EditFixture f;
            f.kinds[kEdited] = kind;
            f.g->SetColCount(5);
            f.g->SetRowCount(3);
            for (int col = 1; col < 5; ++col)
                f.g->SetCells(col, 1, QString::number(col * 11));
            if (!hiding)
                f.g->HideColumn(1);
            f.Go(f.g->DisplColIndex(kEdited), 1);
            ASSERT_NO_FATAL_FAILURE(TypeThroughAChange(f, [hiding](TVxStringGrid& g) {
                hiding ? g.HideColumn(1) : g.UnHideColumn(1);
            }));
            for (int col = 1; col < 5; ++col) {
                const QString now = f.g->AllGridCells(col, 1);
                if (col == kEdited)
                    EXPECT_TRUE(now == QString::number(col * 11) || now.contains(QStringLiteral("77")))
                        << now.toStdString();
                else
                    EXPECT_EQ(now.toStdString(), QString::number(col * 11).toStdString()) << "column " << col;
            }
        }
}
