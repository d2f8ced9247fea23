/*
 * Makes an edit in a shown grid with real key presses, changes the grid's layout, then undoes and
 * redoes, to check that the old text returns to the record that was edited and not to whatever now
 * stands at its old place. UndoGrid holds the dialog, the grid and the undo object that the tests
 * share. Results are read by record key, or as a dump of the cells with hidden ones included. The
 * dialog has to be active before keys are sent, because typing goes to the widget that has the
 * focus.
 */
#include "grid/model/RowFilter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Records k1..k6 in column 1, their values v1..v6 in column 2; the user edits the value of k4.
struct UndoGrid {
    QDialog dialog;
    // Owned by the dialog through its Qt parent, so it is not deleted here.
    TVxStringGrid* g;
    ZIveDoziVadeZizi undo;
    UndoGrid()
    {
        auto* layout = new QVBoxLayout(&dialog);
        g = new TVxStringGrid(&dialog);
        layout->addWidget(g);
        g->SetColCount(3);
        g->SetRowCount(7);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        for (int r = 1; r < 7; ++r) {
            g->SetCells(1, r, QStringLiteral("k%1").arg(r));
            g->SetCells(2, r, QStringLiteral("v%1").arg(r));
        }
        // Linked only after the fill, so the fill cannot stand among the entries and the first
        // Undo meets the edit made by a test.
        g->SetUndoRedo(&undo);
        dialog.resize(400, 300);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void TypeInto(int c, int r, const QString& text)
    {
        g->SetCol(c);
        g->SetRow(r);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_F2);
        // The editor opened by F2 is found through the focus, which is null unless the dialog is
        // the active window.
        QWidget* editor = QApplication::focusWidget();
        // Selecting the old text first makes the typed text replace it instead of being added to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The value of record k<n>, wherever it stands, hidden or shown.
    QString ValueOf(int n)
    {
        for (int r = 0; r < g->TotalRowCount(); ++r)
            if (g->AllCells(1, r) == QStringLiteral("k%1").arg(n))
                return g->AllCells(2, r);
        // Returned for a record that was removed; no cell holds this text, so a caller can tell it
        // from a changed value.
        return "missing";
    }
};

struct UndoCase {
    const char* name;
    // Runs after the edit and before its undo.
    std::function<void(TVxStringGrid&)> between;
};
} // namespace

TEST(VxStringGridUndo, UndoRestoresTheRecordThatWasEdited)
{
    // In these cases row 4 no longer shows k4 when the undo runs. With row 2 hidden, for instance,
    // k4 is shown in row 3 and k5 in row 4, so an undo by the old row number would overwrite v5.
    const UndoCase cases[] = {
        {"a row above hidden", [](TVxStringGrid& g) { g.HideRow(2); }},
        {"the edited row hidden", [](TVxStringGrid& g) { g.HideRow(4); }},
        {"a row above filtered out",
         [](TVxStringGrid& g) {
             TFilterData* item = g.Filter().Add();
             item->Column = 1;
             item->Condition = "!k1";
             g.ApplyFilter();
         }},
        {"sorted descending", [](TVxStringGrid& g) { g.Sort(1, TSortDirection::sdDescending); }},
        {"moved to the top", [](TVxStringGrid& g) { g.MoveRow(4, 1); }},
        {"a row inserted above", [](TVxStringGrid& g) { g.InsertRows(1, 1, true); }},
        {"a row above removed", [](TVxStringGrid& g) { g.RemoveRows(2, 1); }},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        UndoGrid t;
        t.TypeInto(2, 4, "edited");
        ASSERT_EQ(t.ValueOf(4), "edited");
        c.between(*t.g);
        t.undo.Undo();
        EXPECT_EQ(t.ValueOf(4), "v4");
        // k2 is left out because one case removes it.
        for (int n : {1, 3, 5, 6}) {
            if (t.ValueOf(n) != "missing") {
                EXPECT_EQ(t.ValueOf(n), QStringLiteral("v%1").arg(n)) << "k" << n;
            }
        }
        t.undo.Redo();
        EXPECT_EQ(t.ValueOf(4), "edited");
    }
}

TEST(VxStringGridUndo, AnEntryOfARemovedRowChangesNothing)
{
    UndoGrid t;
    t.TypeInto(2, 4, "edited");
    // k5 moves up into row 4, so an undo that went by row number would put v4 into it.
    t.g->RemoveRows(4, 1);
    t.undo.Undo();
    for (int n : {1, 2, 3, 5, 6})
        EXPECT_EQ(t.ValueOf(n), QStringLiteral("v%1").arg(n));
}

TEST(VxStringGridUndo, ToggledDataCheckBoxIsUndoneAndRedone)
{
    UndoGrid t;
    t.g->SetCells(2, 3, QStringLiteral("N"));
    t.g->AddCheckBox(2, 3, false, true);
    t.g->AddCheckBox(1, 5, false, false);   // its state is no text: nothing to write back
    t.g->SetCol(2);
    t.g->SetRow(3);
    t.g->setFocus();
    QTest::keyClick(t.g, Qt::Key_Space);
    ASSERT_EQ(t.g->Cells(2, 3), "Y");
    t.g->SetCol(1);
    t.g->SetRow(5);
    QTest::keyClick(t.g, Qt::Key_Space);
    ASSERT_TRUE(t.g->IsChecked(1, 5));
    // A single Undo has to bring back N although the box of k5 was toggled later, so that toggle
    // must leave no entry in the way.
    t.undo.Undo();
    EXPECT_EQ(t.g->Cells(2, 3), "N");
    EXPECT_EQ(t.g->Cells(1, 5), "k5");
    t.undo.Redo();
    EXPECT_EQ(t.g->Cells(2, 3), "Y");
}

// Every cell of the grid, hidden ones included, by real column and row.
static QStringList AllCellsOf(TVxStringGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.TotalRowCount(); ++r)
        for (int c = 0; c < g.AllColCount(); ++c)
            out << g.AllCells(c, r);
    return out;
}

// Column and row doors of the base classes between the edit and its undo: the undo writes back the edited cell only.
TEST(VxStringGridUndo, UndoAfterABaseClassDoorTouchesOnlyTheEditedCell)
{
    // The casts reach the method as a caller holding a TCustomGrid reference would, even where the
    // derived class declares one of the same name.
    const UndoCase cases[] = {
        {"TCustomGrid& MoveColumn of the edited column", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).MoveColumn(2, 1); }},
        {"TCustomGrid& MoveColumn past it", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).MoveColumn(1, 3); }},
        {"MoveColumn", [](TVxStringGrid& g) { g.MoveColumn(2, 1); }},
        {"HideColumn before it", [](TVxStringGrid& g) { g.HideColumn(1); }},
        {"HideColumn of it", [](TVxStringGrid& g) { g.HideColumn(2); }},
        {"TCustomGrid& DeleteColumn before it", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).DeleteColumn(1); }},
        {"TCustomGrid& SetColCount growing", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).SetColCount(5); }},
        {"InsertCols before it", [](TVxStringGrid& g) { g.InsertCols(1, 1); }},
        {"TCustomGrid& DeleteRow above", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).DeleteRow(2); }},
        {"TCustomGrid& MoveRow to the top", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).MoveRow(4, 1); }},
        {"TCustomGrid& SetRowCount dropping a row below", [](TVxStringGrid& g) { static_cast<TCustomGrid&>(g).SetRowCount(6); }},
        {"SwapColumns", [](TVxStringGrid& g) { g.SwapColumns(1, 2); }},
        {"HideColumn before it, then MoveColumn", [](TVxStringGrid& g) { g.HideColumn(1); g.MoveColumn(1, 2); }},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        UndoGrid t;
        t.g->SetColCount(4);
        for (int r = 1; r < 7; ++r)
            t.g->SetCells(3, r, QStringLiteral("x%1").arg(r));
        t.TypeInto(2, 4, "edited");
        ASSERT_EQ(t.ValueOf(4), "edited");
        c.between(*t.g);
        // Taken after the layout change, since ValueOf looks in columns 1 and 2 and cannot follow
        // a moved column.
        QStringList expected = AllCellsOf(*t.g);
        // With exactly one match, the replacement below surely hits the edited cell, and a stray
        // write elsewhere shows up when the whole lists are compared.
        ASSERT_EQ(expected.count("edited"), 1);
        expected.replace(expected.indexOf("edited"), "v4");
        t.undo.Undo();
        EXPECT_EQ(AllCellsOf(*t.g), expected);
        t.undo.Redo();
        EXPECT_EQ(AllCellsOf(*t.g).count("edited"), 1);
    }
}
