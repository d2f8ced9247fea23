/*
 * Drives the grid's in-place editors as a user does: a cell is made current, F2, a typed key or a
 * click opens the editor of the cell's kind, keys or clicks change it, and Enter, Tab, Escape, a
 * press elsewhere or a loss of focus ends the edit. The tests then compare the cell's text, the
 * edit mode, the current cell, the focused widget and the events the grid raised. Tables of cases
 * build the grid anew inside their loop, so one case leaves nothing in the grid for the next.
 * Handlers write into locals captured by reference; where an editor may still be open at the end
 * of a test, those locals stand before the fixture, whose destruction closes the editor and can
 * call the handlers again. A few tests call the advance, combo list, character filter and date
 * range functions directly, without going through a key.
 */
#include "grid/core/VxColumnGrid.h"
#include "grid/paint/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/edit/EditFixture.h"
#include "grid/edit/GridInplaceEdit.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "platform/LocaleFormats.h"
#include "grid/model/GridText.h"
#include "support/LocaleScope.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Per editor kind: open with F2, type, commit with Enter or cancel with Esc.
struct KindCase {
    // Goes into SCOPED_TRACE, so a failed check names the row of the table it came from.
    const char* name;
    TEditorType kind;
    // Text of cell (1, 1) before the edit. A combo list case has to start on an item of the list,
    // because pick counts its steps from there: two steps from "Alpha" reach "Gamma".
    const char* start;
    const char* typed;      // keys typed into the editor (text kinds and combo edit)
    int pick;               // combo list: the item chosen with Down presses
    bool cancel;
    // The cell's text once the end key has been handled; in the rows that cancel it equals start.
    const char* expected;
};

// In "numeric drops letters" the keys 1, a, 2, - arrive one by one: 1 and 2 go in, the letter is
// dropped, and the minus is dropped too because the caret then stands behind "12" and not at the
// start, which leaves "12".
const KindCase kKindCases[] = {
    {"text commit", TEditorType::edNormal, "old", "new", 0, false, "new"},
    {"text cancel", TEditorType::edNormal, "old", "new", 0, true, "old"},
    {"numeric drops letters", TEditorType::edNumeric, "", "1a2-", 0, false, "12"},
    {"upper case", TEditorType::edUpperCase, "", "abc", 0, false, "ABC"},
    {"mixed case", TEditorType::edMixedCase, "", "jOHN o'neil-smith", 0, false, "John O'Neil-Smith"},
    {"combo edit commit", TEditorType::edComboEdit, "Beta", "Zeta", 0, false, "Zeta"},
    {"combo edit cancel", TEditorType::edComboEdit, "Beta", "Zeta", 0, true, "Beta"},
    {"combo list commit", TEditorType::edComboList, "Alpha", "", 2, false, "Gamma"},
    {"combo list cancel", TEditorType::edComboList, "Alpha", "", 1, true, "Alpha"},
};

}  // namespace

// One path serves all kinds: the case's kind is set for column 1, the cell is filled, F2 opens the
// editor, its whole text is selected, then the keys or the list steps follow. A case fills only
// typed or only pick, so the step it does not need does nothing.
TEST(GridEditing, EachKindOpensTypesCommitsAndCancels)
{
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.kinds[1] = c.kind;
        f.g->SetCells(1, 1, QString::fromLatin1(c.start));
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        ASSERT_TRUE(f.g->EditMode());
        // With a combo kind the combo itself has the focus, not the line edit inside it; the
        // selecting below depends on that.
        if (c.kind == TEditorType::edComboList || c.kind == TEditorType::edComboEdit) {
            ASSERT_EQ(f.Focused(), f.g->EditCombo());
        }
        // The focused widget is the combo here, so a cast of it to QLineEdit would give null and
        // the typed text would be added to "Beta" instead of replacing it. The combo's own line
        // edit has to be asked.
        if (c.kind == TEditorType::edComboEdit)
            f.g->EditCombo()->lineEdit()->selectAll();
        else if (auto* edit = qobject_cast<QLineEdit*>(f.Focused()))
            edit->selectAll();   // F2 leaves the caret at the end
        // The combo list cases have an empty text here, so nothing is typed and only the steps
        // below change the choice.
        f.Type(QString::fromLatin1(c.typed));
        for (int i = 0; i < c.pick; ++i)
            f.g->EditCombo()->WheelStep(true);
        // The same keys were typed in the commit and the cancel rows; this key alone decides
        // whether "new" or "old" is left in the cell.
        f.Key(c.cancel ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.expected));
        EXPECT_FALSE(f.g->EditMode());
        EXPECT_TRUE(f.dialog.isVisible()) << "Esc or Enter in an editor leaves the dialog open";
    }
}

// Two events mark the end of an edit at different times. OnEditingDone is raised while the ending
// key is still being handled, so its count is 1 right after the key; OnEditCellDone comes later
// from the event loop, so it must still be missing then and has to be waited for.
TEST(GridEditing, EndOfAnEditIsReportedNowAndAfterTheEvent)
{
    for (TEditorType kind : {TEditorType::edNormal, TEditorType::edComboList, TEditorType::edComboEdit}) {
        SCOPED_TRACE(int(kind));
        EditFixture f;
        f.kinds[1] = kind;
        f.g->SetCells(1, 2, QStringLiteral("Beta"));
        int done = 0;
        std::vector<std::pair<int, int>> cellDone;
        f.g->OnEditingDone = [&](QObject*) { ++done; };
        f.g->OnEditCellDone = [&](QObject*, int ACol, int ARow) { cellDone.emplace_back(ACol, ARow); };
        f.Go(1, 2);
        f.Key(Qt::Key_F2);
        ASSERT_TRUE(f.g->EditMode());
        // Opening the editor must not count as an end, otherwise the count of 1 below would prove
        // nothing.
        EXPECT_EQ(done, 0);
        f.Key(Qt::Key_Return);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(cellDone.empty()) << "reported once the key has been handled";
        // Lets the event loop run until the late report arrives; without it the vector would still
        // be empty at the comparison.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cellDone.empty(); }, 5000));
        // Comparing the whole vector checks the cell, column first, and also that it was reported
        // one time and not twice.
        EXPECT_EQ(cellDone, (std::vector<std::pair<int, int>>{{1, 2}}));
    }
}

// A data check box cell has no text to type, so neither F2 nor a letter may open an editor or
// change the "Y". The second half goes to a cell of an ordinary kind in the same grid, to show
// that the refused attempt left no half-open edit behind.
TEST(GridEditing, DataCheckBoxCellOpensNoTextEditor)
{
    EditFixture f;
    f.kinds[2] = TEditorType::edDataCheckBox;
    f.g->SetCells(2, 1, QStringLiteral("Y"));
    f.Go(2, 1);
    f.Key(Qt::Key_F2);
    f.Type(QStringLiteral("x"));
    EXPECT_EQ(f.g->Cells(2, 1), QStringLiteral("Y"));
    // InplaceEditor() may be null when the grid has not needed a text editor yet, so the pointer
    // is tested before it is asked for its visibility.
    EXPECT_FALSE(f.g->InplaceEditor() && f.g->InplaceEditor()->isVisible());

    // Nothing was opened, so nothing holds the grid: the next cell's editor opens and commits.
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.g->InplaceEditor() && f.g->InplaceEditor()->isVisible());
    f.Type(QStringLiteral("new"));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("new"));
}

// The same rule for a column grid, where the editor kind comes from the column's definition and
// not from a handler or the fixture. F2, a letter and Return are tried in turn, and the text, the
// editor and the edit mode are checked after each key.
TEST(GridEditing, DataCheckBoxColumnOfAColumnGridIsNeverTypedInto)
{
    QDialog dialog;
    auto* g = new TVxColumnGrid(&dialog);
    g->SetColCount(3);
    // The option is added to those already set; a plain assignment of goEditing would switch the
    // others off.
    g->SetOptions(g->Options() | TGridOption::goEditing);
    g->Columns().Items(1)->SetEditor(TEditorType::edDataCheckBox);
    g->SetCells(1, 1, QStringLiteral("1"));
    dialog.resize(400, 200);
    dialog.show();
    // focusWidget() gives null while no window of the application is active, and the keys below
    // are sent to what it returns.
    QApplication::setActiveWindow(&dialog);
    g->SetCol(1);
    g->SetRow(1);
    g->setFocus();
    for (int key : {int(Qt::Key_F2), int(Qt::Key_X), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key);
        // The receiver is looked up again for each key: if a key did open an editor, the next one
        // would go into it, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        EXPECT_EQ(g->Cells(1, 1), QStringLiteral("1"));
        EXPECT_FALSE(g->InplaceEditor() && g->InplaceEditor()->isVisible());
        EXPECT_FALSE(g->EditMode());
    }
    g->SetCol(2);
    g->SetRow(1);
    g->setFocus();
    // The first letter goes to the grid and must both open the editor and be its first character;
    // the second goes to the editor that now has the focus. "ab" therefore fails if the opening
    // key is lost.
    QTest::keyClick(g, Qt::Key_A);   // opens the text editor, which takes the rest
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("ab"));
}

namespace {
// A shown column grid of four columns and three rows, editing on, its window active.
struct ColumnGridWindow {
    // Declared before the grid because the grid's initialiser takes the dialog's address. As the
    // grid's parent the dialog also deletes it, so nothing here frees g.
    QDialog dialog;
    TVxColumnGrid* g = new TVxColumnGrid(&dialog);
    ColumnGridWindow()
    {
        g->SetColCount(4);
        g->SetRowCount(3);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        dialog.resize(400, 200);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    // Makes the cell current before the grid takes the focus, so the next key acts on that cell.
    void Go(int c, int r)
    {
        g->SetCol(c);
        g->SetRow(r);
        g->setFocus();
    }
    // Null until the grid has made its text editor, which counts as not shown.
    bool EditorShown() const { return g->InplaceEditor() && g->InplaceEditor()->isVisible(); }
};
} // namespace

// A click on a data check box and Space on it write the definition's words for checked and unchecked.
TEST(GridEditing, ADataCheckBoxColumnTakesAClickAndSpaceAndWritesItsWords)
{
    struct Case {
        const char* name;
        const char* on;
        const char* off;
    };
    const Case cases[] = {{"the default words", "Y", "N"}, {"its own words", "yes", "no"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnGridWindow w;
        TVxColumnGrid& g = *w.g;
        TGridColumnItem& item = *g.Columns().Items(1);
        item.SetEditor(TEditorType::edDataCheckBox);
        item.SetCheckTrue(QString::fromLatin1(c.on));
        item.SetCheckFalse(QString::fromLatin1(c.off));
        // The cell starts with the word for unchecked, so the click has to check it and Space has
        // to uncheck it again; this order of the two states is what told is compared with.
        g.SetCells(1, 2, QString::fromLatin1(c.off));
        std::vector<bool> told;
        g.OnCheckBoxClick = [&](QObject*, int, int, bool State) { told.push_back(State); };
        const TRect R = g.CellRect(1, 2);
        // The click aims at the middle of the cell rectangle, which is in viewport coordinates, so
        // the viewport has to receive it.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
        EXPECT_EQ(g.Cells(1, 2), c.on);
        // The click also moves the current cell to row 2. Space relies on this, since it acts on
        // the current cell.
        EXPECT_EQ(g.Row(), 2);
        QTest::keyClick(g.viewport(), Qt::Key_Space);
        EXPECT_EQ(g.Cells(1, 2), c.off);
        // One report for each change, with the new state: true for the click, false for Space. A
        // second report for one press would make the vector longer.
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        EXPECT_FALSE(w.EditorShown());
    }
}

// A read-only or fixed definition refuses typing and F2, and the program's OnCanEditCell hears the cell and has
// the last word; a plain column takes the typing.
TEST(GridEditing, ReadOnlyAndFixedColumnsRefuseTyping)
{
    struct Case {
        const char* name;
        // Changes the definition of column 2 before the edit is tried; the plain cases leave it as
        // it is.
        std::function<void(TGridColumnItem&)> set;
        bool programAllows;   // what OnCanEditCell answers
        // Also tells whether an editor may open at all: "ab" means the column takes typing, "old"
        // means it refuses.
        QString after;
    };
    const Case cases[] = {
        {"plain", [](TGridColumnItem&) {}, true, "ab"},
        {"read-only", [](TGridColumnItem& i) { i.SetReadOnly(true); }, true, "old"},
        {"fixed", [](TGridColumnItem& i) { i.SetFixed(true); }, true, "old"},
        {"plain, the program refuses", [](TGridColumnItem&) {}, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnGridWindow w;
        TVxColumnGrid& g = *w.g;
        c.set(*g.Columns().Items(2));
        g.SetCells(2, 1, QStringLiteral("old"));
        std::vector<std::pair<int, int>> asked;
        // This event passes the row before the column, unlike the validation and combo events used
        // in this program. The pair is stored column first, so cell (2, 1) is recorded as {2, 1}.
        g.OnCanEditCell = [&](QObject*, int ARow, int ACol, bool& CanEdit) {
            if (ACol == 2)
                asked.emplace_back(ACol, ARow);
            // Joins its answer to the one that came in, so a program that allows everything does
            // not open a read-only or fixed column by accident; it can only refuse more.
            CanEdit = CanEdit && c.programAllows;
        };
        w.Go(2, 1);
        QTest::keyClick(g.viewport(), Qt::Key_F2);
        EXPECT_EQ(w.EditorShown(), c.after == "ab");
        // Where F2 opened the editor it has to be closed again, so that the letters below test the
        // other road: an edit begun by typing, which replaces "old" and does not add to it.
        if (w.EditorShown())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(g.viewport(), Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(g.Cells(2, 1), c.after);
        ASSERT_FALSE(asked.empty());
        // The first cell of column 2 that was asked about is the current one. Later questions may
        // follow, as two attempts are made, so only the first is compared.
        EXPECT_EQ(asked.front(), (std::pair<int, int>{2, 1}));
    }
}

// With the drop-down buttons always shown, a click on a combo column's cell opens its combo at once, unless the
// program answers that the cell has no combo: then the click only selects it.
TEST(GridEditing, AColumnGridsProgramMayTakeTheComboAway)
{
    for (const bool combo : {true, false}) {
        SCOPED_TRACE(combo);
        ColumnGridWindow w;
        TVxColumnGrid& g = *w.g;
        g.ControlLook().SetDropDownAlwaysVisible(true);
        g.Columns().Items(2)->SetEditor(TEditorType::edComboList);
        g.Columns().Items(2)->SetComboItems({QStringLiteral("Read"), QStringLiteral("Write")});
        g.OnHasComboBox = [&](QObject*, int ACol, int, bool& Has) {
            if (ACol == 2)
                Has = combo;
        };
        // Starts on another cell, so the click both selects (2, 2) and, where a combo is allowed,
        // opens it; with that cell current already, the single click would not be shown to do
        // both.
        w.Go(1, 1);
        const TRect R = g.CellRect(2, 2);
        // Five pixels from the left edge is over the cell's text, not over the button at its
        // right: the whole cell has to react, not only the arrow.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(R.Left + 5, (R.Top + R.Bottom) / 2));
        // The row moves in both cases; only the opening of the combo depends on the program's
        // answer.
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.EditCombo()->isVisible(), combo);
    }
}

// Enter on a refused value must write nothing and still leave the user in the editor at the same
// cell. The modified marks stay off because they stand for stored changes, and a refusal stores
// none.
TEST(GridEditing, RefusedValueRestoresTheOldTextKeepsTheEditorAndMarksNothing)
{
    for (TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit}) {
        SCOPED_TRACE(int(kind));
        int calls = 0;   // before the fixture: closing the open editor at its end still validates
        EditFixture f;
        f.kinds[1] = kind;
        f.g->SetFixedCols(1);
        f.g->SetCells(1, 1, QStringLiteral("old"));
        f.g->OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
            ++calls;
            Valid = false;
        };
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        // The text editor is itself the focused QLineEdit, while a combo has its line edit inside,
        // so the two kinds select their text in different ways.
        if (kind == TEditorType::edComboEdit)
            f.g->EditCombo()->lineEdit()->selectAll();
        else
            static_cast<QLineEdit*>(f.Focused())->selectAll();
        f.Type(QStringLiteral("bad"));
        f.Key(Qt::Key_Return);
        // Exactly one question for one Enter, although the editor stays open afterwards; a second
        // question here would show the user the program's message twice.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("old"));
        EXPECT_TRUE(f.g->EditMode());
        EXPECT_EQ(f.g->Row(), 1);
        EXPECT_FALSE(f.g->GridModified());
        EXPECT_FALSE(f.g->RowModified(1));
        EXPECT_TRUE(f.dialog.isVisible());
    }
}

// Leaving the grid for another control ends the edit even when the value is refused: the editor goes and the
// cell keeps its old text.
TEST(GridEditing, RefusedValueOnFocusLossHidesTheEditor)
{
    EditFixture f;
    auto* other = new QLineEdit(&f.dialog);
    f.dialog.layout()->addWidget(other);
    // The dialog is on screen already; showing the new field at once makes sure the click further
    // down finds it.
    other->show();
    f.g->SetFixedCols(1);
    f.g->SetCells(1, 1, QStringLiteral("old"));
    f.g->OnCellValidate = [](QObject*, int, int, QString&, bool& Valid) { Valid = false; };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.g->InplaceEditor() && f.g->InplaceEditor()->isVisible());
    static_cast<QLineEdit*>(f.Focused())->selectAll();
    f.Type(QStringLiteral("bad"));
    // The click moves the focus as a real one would, which is the road under test. Unlike Enter on
    // a refused value, it has to let the user go: keeping the editor would pull the focus back
    // from the other control.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(f.Focused(), other);
    EXPECT_FALSE(f.g->InplaceEditor()->isVisible());
    EXPECT_FALSE(f.g->EditMode());
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("old"));
}

// First an edit that changes nothing: the text equals the cell's, so the handler is not asked and
// no mark is set. Then a real change in row 2, which the handler turns from "abc" into "ABC"; the
// corrected text is stored and both the grid and that row are marked.
TEST(GridEditing, AcceptedValueMarksTheRowAndAnEqualValueIsNotValidated)
{
    EditFixture f;
    f.g->SetFixedCols(1);
    f.g->SetCells(1, 1, QStringLiteral("same"));
    int calls = 0;
    f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool&) {
        ++calls;
        Value = Value.toUpper();   // the handler's correction is what is stored
    };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    f.Key(Qt::Key_Return);
    // The same handler would have turned "same" into "SAME", so asking it here would also have
    // altered a cell the user only looked at.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(f.g->GridModified());

    f.Go(1, 2);
    f.Key(Qt::Key_F2);
    f.Type(QStringLiteral("abc"));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.g->Cells(1, 2), QStringLiteral("ABC"));
    EXPECT_TRUE(f.g->GridModified());
    EXPECT_TRUE(f.g->RowModified(2));
}

TEST(GridEditing, EnterMovesOnAsTheAdvanceOptionsSay)
{
    struct Case {
        const char* name;
        TAdvanceDirection dir;
        bool loop;
        // The cell Enter is pressed in.
        int c, r;
        // The cell that must be current afterwards.
        int ec, er;
    };
    // The free cells are columns 1 to 3 and rows 1 to 4. From (3, 1) a step to the right leaves
    // the last column and lands on (1, 2). From (2, 4) a step down within the column returns to
    // (2, 1) even with loop off, whereas a step right within the row from (3, 2) stays there
    // unless loop is on, which gives (1, 2).
    const Case cases[] = {
        {"right", TAdvanceDirection::adLeftRight, true, 1, 1, 2, 1},
        {"wraps to the next row", TAdvanceDirection::adLeftRight, true, 3, 1, 1, 2},
        {"down", TAdvanceDirection::adTopBottom, true, 1, 1, 1, 2},
        {"last row in column goes back up", TAdvanceDirection::adTopBottomInCol, false, 2, 4, 2, 1},
        {"row end without loop stays", TAdvanceDirection::adLeftRightInRow, false, 3, 2, 3, 2},
        {"row end with loop returns", TAdvanceDirection::adLeftRightInRow, true, 3, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        // Column 0 becomes a heading, so a wrap to the start of a row lands in column 1.
        f.g->SetFixedCols(1);
        f.g->Navigation().SetAdvanceOnEnter(true);
        f.g->Navigation().SetAdvanceDirection(c.dir);
        f.g->Navigation().SetAdvanceOnEnterLoop(c.loop);
        f.Go(c.c, c.r);
        f.Key(Qt::Key_F2);
        // Nothing was typed, so this also shows that Enter moves on after an edit that left the
        // text unchanged.
        f.Key(Qt::Key_Return);
        EXPECT_EQ(f.g->Col(), c.ec);
        EXPECT_EQ(f.g->Row(), c.er);
    }
}

// The advance looks for the next cell that may be edited. With none in the grid it must come back
// to its start and stop, not go round for ever; with one, it must land there, however many
// read-only cells lie between.
TEST(GridEditing, SkippingReadOnlyCellsStopsWhereItStarted)
{
    EditFixture f;
    f.g->SetFixedCols(1);
    f.g->Navigation().SetAdvanceOnEnter(true);
    f.Go(2, 2);
    // Set after the cell is current, so the answer affects only the walk that follows.
    f.g->OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = false; };
    f.g->AdvanceEditCell(2, 2, false, false, true, false, false);
    EXPECT_EQ(f.g->Col(), 2);
    EXPECT_EQ(f.g->Row(), 2);

    // Only (1, 3) may be edited: the walk passes the read-only cells and reports where it started.
    f.g->OnCanEditCell = [](QObject*, int ARow, int ACol, bool& CanEdit) { CanEdit = ACol == 1 && ARow == 3; };
    // From (2, 2) the walk goes over (3, 2), wraps to (1, 3) and stops. The event must name (2, 2)
    // as the old cell, not the last one skipped; -1 shows that it was raised at all. It passes the
    // old row before the old column.
    int oldRow = -1, oldCol = -1;
    f.g->OnAutoAdvance = [&](QObject*, int OldRow, int OldCol, int&, int&, bool&) {
        oldRow = OldRow;
        oldCol = OldCol;
    };
    f.g->AdvanceEditCell(2, 2, false, false, true, false, false);
    EXPECT_EQ(f.g->Col(), 1);
    EXPECT_EQ(f.g->Row(), 3);
    EXPECT_EQ(oldCol, 2);
    EXPECT_EQ(oldRow, 2);
}

TEST(GridEditing, SkippingReadOnlyCellsEndsWhereTheWalkCannotReachItsStart)
{
    // Every cell read-only; walks that stick at a row end or circle in the last row never pass the start.
    struct Case {
        // The setting that keeps the walk from returning to its start, or the one that brings it
        // round, in words for the trace.
        const char* name;
        TAdvanceDirection dir;
        bool loop;
        bool insert;
        int c, r;
    };
    // From (3, 2) without loop each step ends on (3, 2) again. From (2, 2) with insertion wanted
    // but refused, the walk runs down to row 4 and then only from (3, 4) back to (1, 4), never
    // over row 2. Down the column from (2, 1) it goes through rows 2 to 4 and back to 1. All three
    // have to end with the current cell unchanged.
    const Case cases[] = {
        {"row end without loop", TAdvanceDirection::adLeftRightInRow, false, false, 3, 2},
        {"last row when no row may be added", TAdvanceDirection::adLeftRight, false, true, 2, 2},
        {"column loop", TAdvanceDirection::adTopBottomInCol, false, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.g->SetFixedCols(1);
        f.g->Navigation().SetAdvanceOnEnter(true);
        f.g->Navigation().SetAdvanceDirection(c.dir);
        f.g->Navigation().SetAdvanceOnEnterLoop(c.loop);
        f.g->Navigation().SetAdvanceInsert(c.insert);
        // Only the case with insertion on asks this. A refusal makes the end of the last row a
        // loop within that row instead of a way to a new one.
        f.g->OnCanAddRow = [](QObject*, bool& CanAdd) { CanAdd = false; };
        f.Go(c.c, c.r);
        f.g->OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = false; };
        f.g->AdvanceEditCell(c.c, c.r, false, false, true, false, false);
        EXPECT_EQ(f.g->Col(), c.c);
        EXPECT_EQ(f.g->Row(), c.r);
        // A walk that finds no cell must not have added rows on its way.
        EXPECT_EQ(f.g->RowCount(), 5);
    }
}

// Cell (3, 4) is the last of the grid's five rows, heading included. If the program agrees, the
// row count becomes 6, the new row 5 is reported and (1, 5) is current; if it refuses, the count
// stays 5, nothing is reported and the walk returns to (1, 4), the start of the same last row.
TEST(GridEditing, AdvanceInsertAppendsARowUnlessRefused)
{
    for (bool canAdd : {true, false}) {
        SCOPED_TRACE(canAdd);
        EditFixture f;
        f.g->SetFixedCols(1);
        f.g->Navigation().SetAdvanceOnEnter(true);
        f.g->Navigation().SetAdvanceInsert(true);
        // Not a row number, so the refused case can tell that no report came from a report for
        // some row.
        int added = -1;
        f.g->OnCanAddRow = [&](QObject*, bool& CanAdd) { CanAdd = canAdd; };
        f.g->OnAutoAddRow = [&](QObject*, int ARow) { added = ARow; };
        f.Go(3, 4);
        f.g->AdvanceEditCell(3, 4, false, false, true, false, false);
        EXPECT_EQ(f.g->RowCount(), canAdd ? 6 : 5);
        EXPECT_EQ(added, canAdd ? 5 : -1);
        EXPECT_EQ(f.g->Col(), 1);
        EXPECT_EQ(f.g->Row(), canAdd ? 5 : 4);
    }
}

TEST(GridEditing, ComboListOpenedOnItsEditTextReportsTheSelectedItemAndDoesNotCommit)
{
    // Before the fixture: closing the open editor at its end still reports to the handlers.
    std::vector<std::pair<int, QString>> reports;
    // Counts writes into cells: opening a combo list may show or choose an item, but must not
    // store it before the edit ends.
    int changes = 0;
    EditFixture f;
    f.kinds[1] = TEditorType::edComboList;
    f.g->SetCells(1, 1, QStringLiteral("Omega"));   // not in the list: no item is chosen, none reported
    f.g->OnComboChange = [&](QObject*, int, int, int Index, const QString& S) { reports.emplace_back(Index, S); };
    f.g->OnCellsChanged = [&](QObject*, const TRect&) { ++changes; };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    // "Omega" is not among the items, so the combo stands on no item (index -1) and there is no
    // choice to report. The cell keeps its text, which would be lost if the opening wrote the
    // combo's choice.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(f.g->EditCombo()->ItemIndex(), -1);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Omega"));
    EXPECT_EQ(changes, 0);
    f.Key(Qt::Key_Escape);

    // A cell whose edit text names an item (the display hook changes it): that item is the one reported.
    reports.clear();
    // The cell will hold "g", but the editor is given "Gamma", so the item is found by the edit
    // text and not by the stored text.
    f.g->OnGetEditText = [](QObject*, int, int, QString& Value) { Value = QStringLiteral("Gamma"); };
    f.Go(1, 2);
    f.g->SetCells(1, 2, QStringLiteral("g"));
    f.Key(Qt::Key_F2);
    ASSERT_EQ(reports.size(), 1u);
    // Index 2, the third item, reported one time by the opening itself. Here the opening does
    // report; the item clicked in a list and the item set by the program are tested apart.
    EXPECT_EQ(reports[0], std::make_pair(2, QStringLiteral("Gamma")));
    EXPECT_EQ(f.g->EditCombo()->Text(), QStringLiteral("Gamma"));
}

// A press on the arrow drops the list; the item clicked in it is reported and is the cell's at once. Escape
// writes nothing, so a text the list does not hold stays.
// An item clicked in the open list is reported; with DirectComboClose it is the cell's value at once and the edit
// ends, without it the choice waits in the editor, which Escape still takes back and Enter writes.
TEST(GridEditing, ComboListItemClickedInThePopUpIsReportedAndTaken)
{
    for (const bool directClose : {true, false}) {
        SCOPED_TRACE(directClose ? "DirectComboClose" : "the choice waits");
        std::vector<std::pair<int, QString>> reports;   // before the fixture, which closes an open editor at its end
        EditFixture f;
        f.g->MouseActions().SetDirectComboClose(directClose);
        f.kinds[1] = TEditorType::edComboList;
        f.g->SetCells(1, 1, QStringLiteral("Omega"));
        f.g->OnComboChange = [&](QObject*, int, int, int Index, const QString& S) { reports.emplace_back(Index, S); };
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        // An opening and an Escape without any choice: "Omega" has to survive, though the list
        // could not show it.
        f.Key(Qt::Key_Escape);
        EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Omega"));
        EXPECT_FALSE(f.g->EditMode());

        // What the first opening may have reported is dropped here, so the vector compared below
        // holds reports from the second edit only.
        reports.clear();
        f.Key(Qt::Key_F2);
        TGridCombo* combo = f.g->EditCombo();
        // Five pixels from the right edge lies on the arrow, which drops the list; the view is
        // checked right after, before anything is clicked in it.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_TRUE(combo->isVisible());
        QAbstractItemView* list = combo->view();
        QTest::qWait(QApplication::doubleClickInterval() + 50);   // the list ignores a release this soon after
        // Row 2 of the list's model is "Gamma". The position comes from the view's own rectangle
        // for that row, so it does not depend on the font or the row height.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
        EXPECT_EQ(reports, (std::vector<std::pair<int, QString>>{{2, "Gamma"}}));   // the choice, not the opening
        if (directClose) {
            // taken once the list has closed
            ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->isVisible(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Gamma"));
            continue;
        }
        // Without the direct close only the list goes away; the combo has to stay. So the wait is
        // for the list and the combo is checked after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
        QTest::qWait(50);   // the queued end a direct close would take
        EXPECT_TRUE(combo->isVisible() && f.g->EditMode()) << "the edit goes on";
        EXPECT_EQ(combo->Text(), QStringLiteral("Gamma"));
        // The choice is in the editor and not yet in the cell, which is what leaves Escape
        // something to take back.
        EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Omega"));
        f.Key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Gamma"));
    }
}

TEST(GridEditing, PreselectedComboItemIsTakenWithoutReport)
{
    int reports = 0;   // before the fixture: closing the open editor at its end still reports
    EditFixture f;
    f.kinds[1] = TEditorType::edComboList;
    f.g->OnComboChange = [&](QObject*, int, int, int, const QString&) { ++reports; };
    f.g->SetCells(1, 1, QStringLiteral("Omega"));
    // Called as the editor opens. It replaces the list and chooses item 2 itself, so the combo
    // shows "Gamma" although the cell holds "Omega". A choice made by the program is none made by
    // the user, so the change event stays silent.
    f.g->OnGetEditorProp = [&f](QObject*, int, int, QObject*) {
        f.g->ClearComboString();
        for (const char* s : {"Alpha", "Beta", "Gamma"})
            f.g->AddComboString(QString::fromLatin1(s));
        f.g->SetComboSelection(2);
    };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    EXPECT_EQ(f.g->EditCombo()->Text(), QStringLiteral("Gamma"));
    EXPECT_EQ(reports, 0);
}

// Works on the combo's list without opening an editor: adding, removing, choosing by text, and the
// index functions that tie a cell's text to its place in the list.
TEST(GridEditing, ComboItemList)
{
    EditFixture f;
    f.g->ClearComboString();
    for (const char* s : {"a", "b", "a"})
        f.g->AddComboString(QString::fromLatin1(s));
    // Removes one entry, not every match: "a", "b", "a" without its first "a" is "b", "a", so two
    // items are left and index 1 holds the other "a".
    EXPECT_TRUE(f.g->RemoveComboString(QStringLiteral("A")));   // the list compares without case
    EXPECT_EQ(f.g->GetComboCount(), 2);
    EXPECT_EQ(f.g->EditCombo()->itemText(1), QStringLiteral("a"));
    // A text that is not in the list is answered with false, both when removing and when choosing,
    // and changes no count.
    EXPECT_FALSE(f.g->RemoveComboString(QStringLiteral("z")));
    EXPECT_TRUE(f.g->SetComboSelectionString(QStringLiteral("b")));
    EXPECT_FALSE(f.g->SetComboSelectionString(QStringLiteral("z")));

    // ComboIndex loads the cell's list first.
    f.g->SetCells(1, 1, QStringLiteral("Beta"));
    // The list above held only "b" and "a"; that "Beta" is found at 1 shows that the cell's own
    // list has replaced it. A text without an item gives -1.
    EXPECT_EQ(f.g->ComboIndex(1, 1), 1);
    f.g->SetCells(1, 1, QStringLiteral("none"));
    EXPECT_EQ(f.g->ComboIndex(1, 1), -1);
    f.g->SetComboIndex(1, 1, 2);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Gamma"));
    // The list has three items, so 3 is the first index past its end. The call throws before it
    // writes, and the cell keeps the "Gamma" from the call above.
    EXPECT_THROW(f.g->SetComboIndex(1, 1, 3), std::out_of_range);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("Gamma"));
}

// The unit editor splits a text into a number and a unit. "12 kg" ends in a known unit and "12
// parsecs" does not; opening and closing without a key must give back both exactly, so an unknown
// unit may not be cut off or replaced.
TEST(GridEditing, UnitEditKeepsATextWithoutKnownUnit)
{
    for (const char* text : {"12 kg", "12 parsecs"}) {
        SCOPED_TRACE(text);
        EditFixture f;
        f.kinds[1] = TEditorType::edUnitEditBtn;
        // The units carry their leading space, so number and unit joined give "12 kg" again with
        // the space in place.
        f.g->UnitEditBtn()->SetUnits({QStringLiteral(" kg"), QStringLiteral(" g")});
        f.g->SetCells(1, 1, QString::fromLatin1(text));
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        ASSERT_TRUE(f.g->UnitEditBtn()->isVisible());
        // Ends the edit by a call instead of a key, so the editor's text is written back without
        // the user having changed it.
        f.g->HideCellEdit();
        EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(text));
    }
}

// Calls the filter directly with the editor's state at the moment of a key: the text, the caret,
// the selection and the character. No grid or window is needed, and each rule can be tried at a
// chosen caret position.
TEST(GridEditing, TextKindsFilterTypedCharacters)
{
    struct Case {
        TEditorType kind;
        const char* text;
        // Caret position in text before the character goes in; the minus is allowed only at 0.
        int caret;
        // The selected part, which the character would replace, so the filter must not count what
        // stands in it.
        const char* selected;
        char key;
        bool passes;
        // The character the filter leaves in key, compared only when it passes; 0 fills the rows
        // that refuse.
        char becomes;
    };
    // The decimal sign is that of the locale the tests run under, so the float rows are built for
    // a point or a comma.
    const QString dec = QLocale().decimalPoint();
    const char d = dec.at(0).toLatin1();
    // "1.5" with the caret at 3 refuses a second decimal sign, but with all of "1.5" selected the
    // sign passes, since the old one goes with the selection. A minus passes into an empty text,
    // not behind "1", and not before "-1", where it would be the second.
    const Case cases[] = {
        {TEditorType::edNumeric, "", 0, "", '-', true, '-'},
        {TEditorType::edNumeric, "1", 1, "", '-', false, 0},
        {TEditorType::edNumeric, "-1", 0, "", '-', false, 0},
        {TEditorType::edNumeric, "1", 1, "", 'a', false, 0},
        {TEditorType::edPositiveNumeric, "", 0, "", '-', false, 0},
        {TEditorType::edPositiveNumeric, "1", 1, "", '7', true, '7'},
        {TEditorType::edFloat, "1", 1, "", d, true, d},
        {TEditorType::edFloat, dec == QLatin1String(".") ? "1.5" : "1,5", 3, "", d, false, 0},
        {TEditorType::edFloat, dec == QLatin1String(".") ? "1.5" : "1,5", 0, dec == QLatin1String(".") ? "1.5" : "1,5",
         d, true, d},
        {TEditorType::edFloat, "", 0, "", '-', true, '-'},
        {TEditorType::edFloat, "1", 1, "", '-', false, 0},
        {TEditorType::edFloat, "1", 1, "", 'x', false, 0},
        {TEditorType::edPositiveFloat, "", 0, "", '-', false, 0},
        {TEditorType::edLowerCase, "", 0, "", 'Q', true, 'q'},
        {TEditorType::edValidChars, "", 0, "", 'b', true, 'b'},
        {TEditorType::edValidChars, "", 0, "", 'z', false, 0},
        {TEditorType::edNormal, "", 0, "", '#', true, '#'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key + " kind " + std::to_string(int(c.kind)));
        // Passed by reference: the filter may change the character as well as judge it, as the
        // lower-case kind turns Q into q. So it needs a variable of its own in each round.
        QChar key = QLatin1Char(c.key);
        // "abc" is the set of valid characters. The row with b passes because of it and the row
        // with z fails; the other kinds do not depend on it.
        const bool passes = TVxInplaceEdit::FilterChar(c.kind, key, QString::fromLatin1(c.text), c.caret,
                                                       QString::fromLatin1(c.selected), QStringLiteral("abc"), false);
        EXPECT_EQ(passes, c.passes);
        if (passes) {
            EXPECT_EQ(key, QLatin1Char(c.becomes));
        }
    }
}

// With its text empty, the valid-character kind takes the characters of the set; a text given rules instead.
TEST(GridEditing, ValidCharsKindTakesTheCharacterSetWhenItsTextIsEmpty)
{
    EditFixture f;
    f.kinds[1] = TEditorType::edValidChars;
    TCharSet hex;
    // The cast keeps the position from being negative where char is signed.
    for (const char c : std::string("0123456789ABCDEF"))
        hex.set(static_cast<unsigned char>(c));
    f.g->SetValidCharSet(hex);
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    auto* editor = dynamic_cast<TVxInplaceEdit*>(f.Focused());
    ASSERT_NE(editor, nullptr);
    // The set holds only capitals among its letters, so "a" is refused, and "G" lies outside it:
    // "1aF9G" leaves "1F9".
    f.Type(QStringLiteral("1aF9G"));
    EXPECT_EQ(editor->text(), QStringLiteral("1F9"));
    // Changes the rule while the editor is open, and it holds from the next key. The set's
    // characters no longer pass, so "1" is refused and "x" goes in; the "1F9" already there is not
    // judged again.
    f.g->SetValidChars(QStringLiteral("xy"));
    f.Type(QStringLiteral("x1"));
    EXPECT_EQ(editor->text(), QStringLiteral("1F9x"));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("1F9x"));
}

// Ctrl+V in the text editor: the pasted text goes in at the caret when the result fits the length limit and the
// kind's rule; otherwise the text stays as it was. The after-paste report names the editor's text either way.
TEST(GridEditing, PasteInTheEditorKeepsToTheLimitAndTheKind)
{
    struct Case {
        const char* name;
        TEditorType kind;
        const char* start;   // the cell's text; the caret goes to its end
        const char* clip;
        // Longest text allowed in the editor; with 0 the pastes of this table go in whatever their
        // length.
        int limit;
        const char* expected;
        bool oneLine = false;   // the cell neither wraps nor holds lines: it shows one line
    };
    // A paste is judged by the whole text it would give and taken or refused as one: "ab" with
    // "cd" would be 4 characters against a limit of 3 and stays "ab", not "abc"; "2a" into a
    // number stays out completely, where typed keys would have let the 2 in. Mixed case works on
    // the result as well, so "john " with "SMITH" becomes "John Smith", the part already there
    // included.
    const Case cases[] = {
        {"a single line loses its break", TEditorType::edNormal, "", "abc\r\n", 0, "abc"},
        {"a single line in a one-line cell", TEditorType::edNormal, "", "abc\r\n", 0, "abc", true},
        {"two lines keep both breaks in a one-line cell", TEditorType::edNormal, "", "ab\r\ncd\r\n", 0,
         "ab\r\ncd\r\n", true},
        {"a password takes the first line", TEditorType::edPassword, "", "ab\r\ncd", 0, "ab", true},
        {"inserted at the caret", TEditorType::edNormal, "x", "yz", 0, "xyz"},
        {"longer than the limit", TEditorType::edNormal, "ab", "cd", 3, "ab"},
        {"an integer", TEditorType::edNumeric, "1", "23", 0, "123"},
        {"not an integer", TEditorType::edNumeric, "1", "2a", 0, "1"},
        {"a minus where none may be", TEditorType::edPositiveNumeric, "", "-5", 0, ""},
        {"upper-cased", TEditorType::edUpperCase, "A", "bc", 0, "ABC"},
        {"names re-cased", TEditorType::edMixedCase, "john ", "SMITH", 0, "John Smith"},
        {"a character not valid", TEditorType::edValidChars, "a", "bz", 0, "a"},
        {"valid characters", TEditorType::edValidChars, "a", "cb", 0, "acb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.kinds[1] = c.kind;
        // Set for every case, but it matters only to the two of the valid-character kind.
        f.g->SetValidChars(QStringLiteral("abc"));
        f.g->SetMaxEditLength(c.limit);
        f.g->SetWordWrap(!c.oneLine);
        f.g->SetCells(1, 1, QString::fromLatin1(c.start));
        QStringList after;
        // Writes column, row and value into one string, so a single comparison checks the place,
        // the text and the number of reports.
        f.g->OnClipboardAfterPasteCell = [&](QObject*, int ACol, int ARow, const QString& Value) {
            after << QStringLiteral("%1,%2:%3").arg(ACol).arg(ARow).arg(Value);
        };
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        auto* editor = dynamic_cast<TVxInplaceEdit*>(f.Focused());
        ASSERT_NE(editor, nullptr);
        // The pasted text goes in at the caret, and the expected texts are built for a paste
        // behind start.
        f.Key(Qt::Key_End);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.expected));
        // One report in every case; after a refused paste it carries the text the editor kept.
        EXPECT_EQ(after, QStringList{QStringLiteral("1,1:") + QString::fromLatin1(c.expected)});
        f.Key(Qt::Key_Return);
        // The end of the edit must not alter the pasted text again: the cell gets what the editor
        // showed, line breaks included.
        EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.expected));
    }
}

// The application may refuse the clipboard, or change or refuse the value for the cell; a refusal changes nothing
// and reports nothing after it.
TEST(GridEditing, PasteInTheEditorMayBeChangedOrRefused)
{
    EditFixture f;
    f.g->SetCells(1, 2, QStringLiteral("ab"));
    f.Go(1, 2);
    f.Key(Qt::Key_F2);
    auto* editor = dynamic_cast<TVxInplaceEdit*>(f.Focused());
    ASSERT_NE(editor, nullptr);
    f.Key(Qt::Key_End);
    // The handlers read these when called, so one set of handlers serves the three pastes and the
    // test changes only the answers between them.
    bool clipboardAllowed = true, cellAllowed = true;
    QStringList seen;
    // The first question concerns the clipboard as a whole and is sent by the editor. The next one
    // concerns the cell's value and is sent by the grid, which the "?" below would give away if it
    // were not so.
    f.g->OnClipboardPaste = [&](QObject* Sender, bool& Allow) {
        seen << (Sender == editor ? "paste" : "paste from elsewhere");
        Allow = clipboardAllowed;
    };
    f.g->OnClipboardBeforePasteCell = [&](QObject* Sender, int ACol, int ARow, QString& Value, bool& Allow) {
        seen << QStringLiteral("before %1,%2:%3%4").arg(ACol).arg(ARow).arg(Value, Sender == f.g ? "" : "?");
        // Only the pasted part is offered and changed: "cd" becomes "CD" and the "ab" before it
        // stays small, which gives "abCD".
        Value = Value.toUpper();
        Allow = cellAllowed;
    };
    f.g->OnClipboardAfterPasteCell = [&](QObject*, int, int, const QString& Value) { seen << "after " + Value; };
    QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
    const auto paste = [&] { QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier); };

    paste();
    EXPECT_EQ(editor->text(), QStringLiteral("abCD"));
    // The order matters as well: the clipboard, then the value, then the report, which names the
    // editor's full text and not only the pasted part.
    EXPECT_EQ(seen, (QStringList{"paste", "before 1,2:cd", "after abCD"}));
    seen.clear();
    cellAllowed = false;
    paste();
    // The handler still turned the value into capitals before it refused, and nothing of that may
    // reach the editor; the text is checked after the third paste.
    EXPECT_EQ(seen, (QStringList{"paste", "before 1,2:cd"}));
    seen.clear();
    clipboardAllowed = false;
    paste();
    // With the clipboard refused the value is not even offered to the program.
    EXPECT_EQ(seen, QStringList{"paste"});
    EXPECT_EQ(editor->text(), QStringLiteral("abCD"));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(1, 2), QStringLiteral("abCD"));
}

// The edit-button editor offers a paste to the same events; it has no after-paste report.
TEST(GridEditing, PasteInTheEditButtonEditorGoesThroughTheEvents)
{
    EditFixture f;
    f.kinds[1] = TEditorType::edEditBtn;
    f.g->SetCells(1, 1, QStringLiteral("ab"));
    QStringList seen;
    f.g->OnClipboardPaste = [&](QObject* Sender, bool&) { seen << (Sender == f.g->EditBtn() ? "paste" : "?"); };
    f.g->OnClipboardBeforePasteCell = [&](QObject*, int ACol, int ARow, QString& Value, bool& Allow) {
        seen << QStringLiteral("before %1,%2:%3").arg(ACol).arg(ARow).arg(Value);
        // Decided before the value is turned into capitals, since "NO" would no longer match.
        Allow = Value != QLatin1String("no");
        Value = Value.toUpper();
    };
    f.g->OnClipboardAfterPasteCell = [&](QObject*, int, int, const QString&) { seen << "after"; };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_EQ(f.Focused(), f.g->EditBtn());
    // The expected text "abCD" needs the caret behind the two letters of the cell.
    f.g->EditBtn()->setCursorPosition(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("cd\r\n"));
    QTest::keyClick(f.g->EditBtn(), Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("no"));
    QTest::keyClick(f.g->EditBtn(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.g->EditBtn()->text(), QStringLiteral("abCD"));
    // The program sees "cd\r\n" with its line break, though the editor holds one line and ends
    // with "abCD". The "no" was asked about and refused, and no "after" follows either paste.
    EXPECT_EQ(seen, (QStringList{"paste", "before 1,1:cd\r\n", "paste", "before 1,1:no"}));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("abCD"));
}

// Shows how a date is brought into the picker's range: inside it or on its limits it stays, above
// it becomes the upper limit, below it the lower one. So 44197 gives 44196 and 43821 gives 43831.
TEST(GridEditing, DateForPickerKeepsDatesInsideTheRange)
{
    const TDateTime lo = 43831, hi = 44196;   // 1 Jan 2020, 31 Dec 2020
    EXPECT_EQ(DateForPicker(lo, lo, hi), lo);
    EXPECT_EQ(DateForPicker(hi, lo, hi), hi);
    EXPECT_EQ(DateForPicker(44000, lo, hi), 44000);
    EXPECT_EQ(DateForPicker(hi + 1, lo, hi), hi);
    EXPECT_EQ(DateForPicker(lo - 10, lo, hi), lo);
    // Two limits of 0 mean that no range is set; otherwise 5 would be pulled down to 0.
    EXPECT_EQ(DateForPicker(5, 0, 0), 5);
}

// The cell's date is the first one the picker allows, where a limit handled as excluded would
// shift it. Opening and closing the editor without a key must write back the very same text.
TEST(GridEditing, DateCellOpenedAndClosedKeepsItsDate)
{
    EditFixture f;
    f.kinds[1] = TEditorType::edDateEdit;
    const QString date = QLocale().toString(QDate(2020, 1, 1), QLocale::ShortFormat);
    // The limits are set before the editor opens, because loading the cell is the step that could
    // move the date.
    f.g->DatePicker()->setMinimumDate(QDate(2020, 1, 1));
    f.g->DatePicker()->setMaximumDate(QDate(2020, 12, 31));
    f.g->SetCells(1, 1, date);
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.g->DatePicker()->isVisible());
    EXPECT_EQ(f.g->DatePicker()->date(), QDate(2020, 1, 1));
    f.g->HideCellEdit();
    EXPECT_EQ(f.g->Cells(1, 1), date);
}

TEST(GridEditing, SpinPageKeysReportTheirDirection)
{
    std::vector<bool> ups;   // before the fixture, which closes the open editor at its end
    EditFixture f;
    f.kinds[1] = TEditorType::edSpinEdit;
    f.g->SetCells(1, 1, QStringLiteral("98"));
    f.g->OnSpinClick = [&](QObject*, int, int, int, bool UpDown) { ups.push_back(UpDown); };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_EQ(f.Focused(), f.g->SpinEdit());
    // With a step of 5, Page Up would go from 98 to 103. The value is left alone then and not cut
    // to 100.
    f.g->SpinEdit()->SetIncrement(5);
    f.Key(Qt::Key_PageUp);
    EXPECT_EQ(f.g->SpinEdit()->Value(), 98);   // 103 would pass the maximum of 100
    // Home goes to the largest value and counts as up; End further down goes to the smallest and
    // counts as down.
    f.Key(Qt::Key_Home);
    EXPECT_EQ(f.g->SpinEdit()->Value(), 100);
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_End);
    EXPECT_EQ(f.g->SpinEdit()->Value(), 0);
    // Four keys, four reports. The first Page Up is reported although it could not change the
    // value, so the event tells which way the user pressed and not that the number moved.
    EXPECT_EQ(ups, (std::vector<bool>{true, true, false, false}));
}

// With ComboGetUpDown off, the arrows belong to the grid and not to the list: Up in the open combo
// ends the edit, hides the combo and goes from row 2 to row 1.
TEST(GridEditing, ComboUpWithoutComboGetUpDownLeavesToTheRowAbove)
{
    EditFixture f;
    f.kinds[1] = TEditorType::edComboEdit;
    f.g->Navigation().SetComboGetUpDown(false);
    f.Go(1, 2);
    f.Key(Qt::Key_F2);
    ASSERT_EQ(f.Focused(), f.g->EditCombo());
    f.Key(Qt::Key_Up);
    EXPECT_EQ(f.g->Row(), 1);
    EXPECT_FALSE(f.g->EditCombo()->isVisible());
}

// The list of a combo in a column grid comes from the column's definition. ComboIndex finds
// "Write" at 1 before the grid has even been shown; the opened combo then offers the same three
// items and starts on that one.
TEST(GridEditing, ComboColumnOfAColumnGridOffersItsComboItems)
{
    QDialog dialog;
    auto* g = new TVxColumnGrid(&dialog);
    g->SetColCount(3);
    g->SetOptions(g->Options() | TGridOption::goEditing);
    g->Columns().Items(2)->SetEditor(TEditorType::edComboList);
    g->Columns().Items(2)->SetComboItems({QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Both")});
    g->SetCells(2, 1, QStringLiteral("Write"));
    EXPECT_EQ(g->ComboIndex(2, 1), 1);
    dialog.resize(400, 200);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    g->SetCol(2);
    g->SetRow(1);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->EditCombo()->isVisible());
    EXPECT_EQ(g->EditCombo()->Items(), QStringList({"Read", "Write", "Both"}));
    EXPECT_EQ(g->EditCombo()->Text(), QStringLiteral("Write"));
    // One step down from "Write" at index 1 reaches "Both" at 2, which Return writes.
    g->EditCombo()->WheelStep(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("Both"));
}

// The focus frame is a window of its own laid round the edited cell. It must stay away while the
// helper is off, appear with the editor once it is on, stay through a refused value because the
// edit goes on, and go when a value is accepted.
TEST(GridEditing, FocusHaloShowsWhileEditingAndGoesWithAnAcceptedValue)
{
    for (TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit}) {
        SCOPED_TRACE(int(kind));
        EditFixture f;
        f.kinds[1] = kind;
        f.g->OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) { valid = value != "bad"; };
        // A plain widget class: findChild cannot tell it. The grid makes it when it first shows it.
        const auto findHalo = [&f]() -> TGridFocusWindow* {
            for (QObject* child : f.g->children())
                if (auto* w = dynamic_cast<TGridFocusWindow*>(child))
                    return w;
            return nullptr;
        };
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        ASSERT_TRUE(f.g->EditMode());
        EXPECT_FALSE(findHalo() && findHalo()->isVisible()) << "no halo without the focus helper";
        f.Key(Qt::Key_Escape);

        f.g->FocusHelper().SetEnabled(true);
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        ASSERT_TRUE(f.g->EditMode());
        TGridFocusWindow* halo = findHalo();
        ASSERT_NE(halo, nullptr);
        EXPECT_TRUE(halo->isVisible());
        // Around the cell: 4 pixels out at the left and top, 5 at the right and bottom.
        const TRect cell = f.g->CellRect(1, 1);
        // The cell rectangle is in viewport coordinates and the geometry of a window is in screen
        // coordinates, so the corner has to be mapped before they can be compared.
        const QPoint topLeft = f.g->viewport()->mapToGlobal(QPoint(cell.Left - 4, cell.Top - 4));
        // The size grows by both margins together: 4 at one side and 5 at the other make 9 in each
        // direction.
        EXPECT_EQ(halo->geometry(), QRect(topLeft, QSize(cell.Width() + 9, cell.Height() + 9)));

        if (auto* edit = qobject_cast<QLineEdit*>(f.Focused()))
            edit->selectAll();
        if (kind == TEditorType::edComboEdit)
            f.g->EditCombo()->lineEdit()->selectAll();
        f.Type(QStringLiteral("bad"));
        f.Key(Qt::Key_Return);
        EXPECT_TRUE(halo->isVisible()) << "a refused value keeps the edit and its halo";
        // "bad" is still in the editor after the refusal; without selecting it the next keys would
        // give "badgood".
        if (auto* edit = qobject_cast<QLineEdit*>(f.Focused()))
            edit->selectAll();
        if (kind == TEditorType::edComboEdit)
            f.g->EditCombo()->lineEdit()->selectAll();
        f.Type(QStringLiteral("good"));
        f.Key(Qt::Key_Return);
        EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("good"));
        EXPECT_FALSE(halo->isVisible());
    }
}

// One Tab may change the column, or the row and the column. The program must be asked once for
// each change and once for the cell, with no question about a cell in between that the move never
// stops at.
TEST(GridEditing, TabAsksEachChangingEventOnce)
{
    EditFixture f;
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    std::vector<std::string> asked;
    f.g->OnRowChanging = [&](QObject*, int from, int to, bool&) {
        asked.push_back("row " + std::to_string(from) + ">" + std::to_string(to));
    };
    f.g->OnColChanging = [&](QObject*, int from, int to, bool&) {
        asked.push_back("col " + std::to_string(from) + ">" + std::to_string(to));
    };
    f.g->OnCellChanging = [&](QObject*, int, int, int r, int c, bool&) {
        // The event passes the new row before the new column; the text is written column first, as
        // the cells are elsewhere.
        asked.push_back("cell " + std::to_string(c) + "," + std::to_string(r));
    };
    f.Go(2, 1);
    // Making (2, 1) current raised events of its own, which do not belong to the Tab.
    asked.clear();
    QTest::keyClick(f.g, Qt::Key_Tab);   // within the row
    EXPECT_EQ(asked, (std::vector<std::string>{"col 2>3", "cell 3,1"}));
    asked.clear();
    QTest::keyClick(f.g, Qt::Key_Tab);   // from the last column to the next row
    EXPECT_EQ(f.g->Col(), 1);
    EXPECT_EQ(f.g->Row(), 2);
    // From (3, 1) to (1, 2): the row is asked about first, then the cell, then the column. The
    // cell question already names column 1, so it speaks of the place where the move ends and not
    // of (3, 2).
    EXPECT_EQ(asked, (std::vector<std::string>{"row 1>2", "cell 1,2", "col 3>1"}));
}

// The same four letters are typed under each setting and the cell shows what the combo made of
// them. The letter case is set on the combo itself and not on the column's editor kind.
TEST(GridEditing, ComboEditorTurnsTypedLettersToItsCharCase)
{
    const struct {
        TEditCharCase charCase;
        const char* expected;
    } cases[] = {
        {TEditCharCase::ecNormal, "ZeTa"},
        {TEditCharCase::ecUpperCase, "ZETA"},
        {TEditCharCase::ecLowerCase, "zeta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        QString seen;   // the grid's key-press event sees the key as typed, and the Enter that ends the edit
        EditFixture f;
        f.kinds[1] = TEditorType::edComboEdit;
        f.g->EditCombo()->SetCharCase(c.charCase);
        f.g->OnKeyPress = [&](QObject*, QChar& Key) { seen += Key; };
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        ASSERT_EQ(f.Focused(), f.g->EditCombo());
        f.g->EditCombo()->lineEdit()->selectAll();
        f.Type(QStringLiteral("ZeTa"));
        f.Key(Qt::Key_Return);
        EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.expected));
        // Equal in the three cases: the grid's event comes before the letters are changed. The
        // trailing return is the Enter, which shows that this key passes through the event too.
        EXPECT_EQ(seen, QStringLiteral("ZeTa\r"));
    }
}

TEST(GridEditing, DateTimeCellIsEditedInTheDateAndTimePicker)
{
    auto locale = DotDecimals();
    std::vector<TDateTime> changes;   // before the fixture, which closes the open editor at its end
    EditFixture f;
    f.kinds[1] = TEditorType::edDateTimeEdit;
    TDateTime start = 0;
    const QString text = FormatShortDateTime(43831 + 0.5);   // 1 Jan 2020, noon
    // The value to compare with is read back from the text and not taken as 43831.5, because the
    // picker too can know only what the cell's text holds.
    ASSERT_TRUE(ParseShortDateTime(text, start));
    f.g->SetCells(1, 1, text);
    f.g->SetCells(1, 2, text);
    f.g->OnDateTimeChange = [&](QObject*, int ACol, int ARow, TDateTime Value) {
        EXPECT_EQ(ACol, 1);
        // The first edit is in row 1 and the later ones are in row 2, so the reported row is
        // compared with the current one.
        EXPECT_EQ(ARow, f.g->Row());
        changes.push_back(Value);
    };

    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    TGridDateTimePicker* picker = f.g->DateAndTimePicker();
    ASSERT_TRUE(picker->isVisible());
    ASSERT_EQ(f.Focused(), picker);
    EXPECT_EQ(picker->DateTime(), start);
    EXPECT_TRUE(changes.empty()) << "loading the cell is no change";
    // Changes one part of the date or time by a step; which part is left open, so the test only
    // asks that the value differs from the start and is the one reported.
    f.Key(Qt::Key_Up);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes.back(), start);
    EXPECT_EQ(changes.back(), picker->DateTime());
    // Taken before Return, so that the comparison does not depend on what a hidden picker still
    // holds.
    const TDateTime picked = picker->DateTime();
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(f.g->EditMode());
    EXPECT_EQ(f.g->Cells(1, 1), FormatShortDateTime(picked));

    // Esc puts back the value the editor opened with.
    f.Go(1, 2);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(picker->isVisible());
    // The value has to be changed first, or Escape would have nothing to take back and the check
    // would hold by itself.
    f.Key(Qt::Key_Up);
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(f.g->Cells(1, 2), text);

    // Tab, taken by a grid that moves on Tab, keeps the time as well.
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    f.Go(1, 2);
    f.Key(Qt::Key_F2);
    ASSERT_EQ(f.Focused(), picker);
    f.Key(Qt::Key_Up);
    const TDateTime tabbed = picker->DateTime();
    f.Key(Qt::Key_Tab);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(f.g->Col(), 2);
    EXPECT_EQ(f.g->Cells(1, 2), FormatShortDateTime(tabbed));
}

TEST(GridEditing, DatePickerReportsItsChangesAndReadsCellsThroughTheProgram)
{
    auto locale = DotDecimals();
    std::vector<QString> edits;
    std::vector<TDateTime> changes;
    EditFixture f;
    f.kinds[1] = TEditorType::edDateEdit;
    f.g->SetCells(1, 1, QStringLiteral("the fifth of May"));
    // A text such as "the fifth of May" is no date in any short format, so the program supplies
    // the value; the picker must then open on 5 May 2020.
    f.g->OnCustomStrToDate = [](QObject*, const QString& Value, TDateTime& ADate) {
        if (Value.contains(QStringLiteral("May")))
            ADate = 43956;   // 5 May 2020
    };
    f.g->OnEditChange = [&](QObject*, int, int, const QString& Value) { edits.push_back(Value); };
    f.g->OnDateTimeChange = [&](QObject*, int, int, TDateTime Value) { changes.push_back(Value); };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    TGridDatePicker* picker = f.g->DatePicker();
    ASSERT_EQ(f.Focused(), picker);
    EXPECT_EQ(picker->date(), QDate(2020, 5, 5));
    // Loading the cell's date into the picker must not look like a change made by the user.
    EXPECT_TRUE(changes.empty());
    f.Key(Qt::Key_Up);
    ASSERT_EQ(changes.size(), 1u);
    // One key, one report in each event: the edit event gets the text the picker shows, the date
    // event gets the value.
    EXPECT_EQ(edits, (std::vector<QString>{picker->text()}));
    EXPECT_NE(std::floor(changes[0]), 43956);
    // A date value counts days from 30 December 1899. The comparison is of whole days, so a time
    // of day in the reported value does not disturb it.
    EXPECT_EQ(std::floor(changes[0]), double(QDate(1899, 12, 30).daysTo(picker->date())));
}

// A date the locale writes with two-digit years (M/d/yy) opens in the editor in the fifty years either side of
// this one, not in the 1900s; a four-digit year opens as written.
TEST(GridEditing, DatePickerReadsTwoDigitYearsNearToday)
{
    auto locale = DotDecimals();
    const int now = QDate::currentDate().year();
    const struct {
        // The year as the cell writes it and the full year the picker has to show.
        int Written, Read;
    } years[] = {{now % 100, now}, {(now + 49) % 100, now + 49}, {(now - 50) % 100, now - 50}, {1923, 1923}};
    // With a current year of 2026 the cells hold 26, 75, 76 and 1923, and the picker must show
    // 2026, 2075, 1976 and 1923. The second and third are the two ends of the range: 75 still lies
    // ahead, 76 already lies behind.
    for (const auto& y : years) {
        SCOPED_TRACE(y.Written);
        EditFixture f;
        f.kinds[1] = TEditorType::edDateEdit;
        // Padded with zeros to two digits, or to four for the full year: 2005 has to be written
        // "05", since a single "5" would test another way of writing.
        f.g->SetCells(1, 1, QStringLiteral("6/15/%1").arg(y.Written, y.Written < 100 ? 2 : 4, 10, QLatin1Char('0')));
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        ASSERT_EQ(f.Focused(), f.g->DatePicker());
        EXPECT_EQ(f.g->DatePicker()->date(), QDate(y.Read, 6, 15));
    }
}

// The calendar opens by a click on its button, by F4 and by Alt+Down; the grid's drop-down event fires, row first.
// Open, its day table takes the keyboard: the arrows move the day, Return or Space picks it. However it closes (a
// day clicked, Return or Space, Escape, a click outside), the grid hears of it once; with DirectDateClose the edit
// ends then, with the day picked, or with the date the picker had for Escape and the click outside. Escape sets
// back the date of the drop-down, whatever day the arrows moved to, also after Tab took the keyboard off the days. Keys go where the keyboard sends them: to the
// focused widget.
TEST(GridEditing, DatePickerCalendarDropAndCloseUpReachTheGrid)
{
    enum Close { ByClickOnADay, ByReturn, BySpace, ByEscape, ByTabEscape, ByClickOutside };
    const struct {
        const char* Name;
        // Key_unknown stands for the way without a key.
        Qt::Key OpenKey;   // none: a click on the button
        Qt::KeyboardModifiers OpenMods;
        Close How;
    } ways[] = {
        {"click, click on a day", Qt::Key_unknown, Qt::NoModifier, ByClickOnADay},
        {"F4, Return", Qt::Key_F4, Qt::NoModifier, ByReturn},
        {"Alt+Down, Space", Qt::Key_Down, Qt::AltModifier, BySpace},
        {"Alt+Down, Escape", Qt::Key_Down, Qt::AltModifier, ByEscape},
        {"F4, Tab, Escape", Qt::Key_F4, Qt::NoModifier, ByTabEscape},
        {"F4, a click outside", Qt::Key_F4, Qt::NoModifier, ByClickOutside},
    };
    // Turns a calendar date into the grid's day count, days since 30 December 1899, and then into
    // the text a cell holds.
    const auto shortDate = [](QDate d) { return FormatShortDate(double(QDate(1899, 12, 30).daysTo(d))); };
    const auto type = [](Qt::Key key) {
        // Looked up for each key, because the focus moves from the picker to the day table and,
        // with Tab, onwards. The assertion leaves only this lambda and not the test.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
    };
    for (const auto& way : ways)
        for (const bool directClose : {false, true}) {
            SCOPED_TRACE(std::string(way.Name) + (directClose ? ", DirectDateClose" : ""));
            EditFixture f;
            f.kinds[1] = TEditorType::edDateEdit;
            f.g->MouseActions().SetDirectDateClose(directClose);
            f.g->SetCells(1, 2, shortDate(QDate(2026, 3, 14)));
            std::vector<std::pair<int, int>> drops, closes;
            // Both events pass the row before the column, so cell (1, 2) is recorded as {2, 1}.
            f.g->OnDatePickerDropDown = [&](QObject*, int ARow, int ACol) { drops.emplace_back(ARow, ACol); };
            f.g->OnDatePickerCloseUp = [&](QObject*, int ARow, int ACol) { closes.emplace_back(ARow, ACol); };
            f.Go(1, 2);
            f.Key(Qt::Key_F2);
            TGridDatePicker* picker = f.g->DatePicker();
            ASSERT_TRUE(picker->isVisible());
            const QDate start = picker->date();
            ASSERT_EQ(start, QDate(2026, 3, 14));
            // Four pixels from the right edge is on the button that drops the calendar.
            if (way.OpenKey == Qt::Key_unknown)
                QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
            else
                QTest::keyClick(f.Focused(), way.OpenKey, way.OpenMods);
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->DroppedDown(); }, 5000));
            EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{2, 1}}));
            auto* days = picker->Calendar()->findChild<QTableView*>();
            ASSERT_NE(days, nullptr);
            // Stays invalid for the click outside, where the checks on the picked date are left
            // out.
            QDate picked;   // none: the calendar's own choice
            if (way.How == ByClickOnADay) {
                // Row 3, column 3 of the day table lies well inside it, clear of headings at the
                // top or left edge, so the click meets a day.
                const QRect day = days->visualRect(days->model()->index(3, 3));
                QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, day.center());
                picked = picker->Calendar()->selectedDate();
            } else {
                // The day table gets the focus only after the calendar has opened; a key sent
                // earlier would go to the picker and change its date there.
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == days; }, 5000));
                // Moves to 15 March before any way of closing. Return and Space have to keep that
                // day, and the two ways with Escape have to undo it, which would not show if the
                // day had not moved.
                type(Qt::Key_Right);
                EXPECT_EQ(picker->Calendar()->selectedDate(), start.addDays(1));
                if (way.How == ByReturn)
                    type(Qt::Key_Return), picked = start.addDays(1);
                else if (way.How == BySpace)
                    type(Qt::Key_Space), picked = start.addDays(1);
                else if (way.How == ByEscape)
                    type(Qt::Key_Escape), picked = start;
                else if (way.How == ByTabEscape) {
                    type(Qt::Key_Tab);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() && f.Focused() != days; }, 5000));
                    // Tab has to go to another control of the same calendar. If the focus had left
                    // the calendar, Escape would be tested on some other widget.
                    ASSERT_TRUE(picker->Calendar()->isAncestorOf(f.Focused()));
                    type(Qt::Key_Escape), picked = start;
                }
                else {   // on the dialog's margin: the open calendar holds the pointer and gets the press
                    QWidget* popup = QApplication::activePopupWidget();
                    ASSERT_NE(popup, nullptr);
                    // The point is two pixels inside the dialog, given in the popup's own
                    // coordinates because the popup is the receiver. Seen from there it lies
                    // outside, which is what closes it.
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(f.dialog.mapToGlobal(QPoint(2, 2))));
                }
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown(); }, 5000));
            // Exactly one report: a pick closes the calendar by more than one route at once, and
            // the program must not hear of each.
            EXPECT_EQ(closes, (std::vector<std::pair<int, int>>{{2, 1}}));
            if (picked.isValid()) {
                EXPECT_EQ(picker->date(), picked);
            }
            // Without the direct close only the calendar goes and the edit continues in the
            // picker.
            EXPECT_EQ(f.g->EditMode(), !directClose);
            EXPECT_EQ(picker->isVisible(), !directClose);
            if (directClose) {
                EXPECT_EQ(f.g->Cells(1, 2), picker->text());
                if (picked.isValid()) {
                    // For the two ways with Escape this is 14 March again, so the edit ends with
                    // the old date and not with the day the arrows had reached.
                    EXPECT_EQ(f.g->Cells(1, 2), shortDate(picked));
                }
            }
        }
}

// With DirectDateDrop the calendar opens with the editor.
TEST(GridEditing, DirectDateDropOpensTheCalendarWithTheEditor)
{
    for (const bool directDrop : {false, true}) {
        SCOPED_TRACE(directDrop);
        EditFixture f;
        f.kinds[1] = TEditorType::edDateEdit;
        f.g->MouseActions().SetDirectDateDrop(directDrop);
        int drops = 0;
        f.g->OnDatePickerDropDown = [&](QObject*, int, int) { ++drops; };
        f.Go(1, 2);
        f.Key(Qt::Key_F2);
        TGridDatePicker* picker = f.g->DatePicker();
        ASSERT_TRUE(picker->isVisible());
        // Checked without waiting: the calendar has to be open by the time F2 has been handled.
        EXPECT_EQ(picker->DroppedDown(), directDrop);
        EXPECT_EQ(drops, directDrop ? 1 : 0);
    }
}

// Escape in the open calendar's month menu closes the menu only, as the keyboard sends it; a second Escape closes
// the calendar, back on the date of the drop-down.
TEST(GridEditing, EscapeInTheCalendarsMonthMenuClosesTheMenuOnly)
{
    EditFixture f;
    f.kinds[1] = TEditorType::edDateEdit;
    f.g->SetCells(1, 2, FormatShortDate(double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 14)))));
    f.Go(1, 2);
    f.Key(Qt::Key_F2);
    TGridDatePicker* picker = f.g->DatePicker();
    ASSERT_TRUE(picker->isVisible());
    f.Press(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->DroppedDown(); }, 5000));
    // The object name Qt's calendar widget gives its month button.
    auto* month = picker->Calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month && month->menu());
    QMenu* menu = month->menu();
    // Filled inside the menu's loop and checked after it, since an assertion there would leave
    // only the lambda.
    bool menuShown = false, calendarKept = false;
    // The menu runs its own loop from the press on the button: the keys come from inside it.
    QTimer::singleShot(0, &f.dialog, [&] {
        menuShown = QTest::qWaitFor([&] { return menu->isVisible(); }, 5000);
        if (!menuShown)
            return;
        f.Press(Qt::Key_Escape);
        // Needs both: the menu has gone and the calendar is still down. An Escape that closed both
        // would satisfy the first alone.
        calendarKept = QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000) && picker->DroppedDown();
        menu->close();   // a menu the Escape left open would hold the test in its loop
    });
    // Returns only when the menu has closed, so the timer has to be started before this click.
    QTest::mouseClick(month, Qt::LeftButton, {}, QPoint(month->width() / 2, month->height() / 2));
    ASSERT_TRUE(menuShown);
    EXPECT_TRUE(calendarKept) << "the first Escape closes the month menu and leaves the calendar open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
    f.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown(); }, 5000));
    EXPECT_EQ(picker->date(), QDate(2026, 3, 14));
    EXPECT_TRUE(f.g->EditMode());
}

TEST(GridEditing, WideCellLeftWithASpecialEditorOpenIsValidatedAsWideText)
{
    std::vector<QString> narrow, wide;
    EditFixture f;
    f.kinds[1] = TEditorType::edDateTimeEdit;
    // The stored form marks the text as wide, and that decides which of the two validation events
    // is asked.
    const QString stored = EncodeWideCellText(QStringLiteral("x"));
    f.g->SetCells(1, 1, stored);
    // The text is not changed here, and an unchanged value would otherwise not be validated at
    // all.
    f.g->SetAlwaysValidate(true);
    f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool&) { narrow.push_back(Value); };
    f.g->OnCellValidateWide = [&](QObject*, int ACol, int ARow, QString& Value, bool& Valid) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        wide.push_back(Value);
        Valid = false;
    };
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.g->DateAndTimePicker()->isVisible());
    const TRect other = f.g->CellRect(2, 3);
    // Leaves by a press on cell (2, 3) with the date and time picker open. The handler refuses, so
    // the current cell has to stay (1, 1).
    QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, QPoint(other.Left + 5, other.Top + 5));
    // The handler may be asked more than once on this road, so each value is compared, and at
    // least one is needed for that to mean something.
    ASSERT_FALSE(wide.empty());
    for (const QString& v : wide)
        EXPECT_EQ(v, stored);
    EXPECT_TRUE(narrow.empty());
    EXPECT_EQ(f.g->Row(), 1) << "a refused value keeps the cell";
    EXPECT_EQ(f.g->Col(), 1);
    EXPECT_EQ(f.g->Cells(1, 1), stored);
}

TEST(GridEditing, CtrlEnterMakesRoomForOneMoreLine)
{
    // What the row needs for a number of lines, as the grid sizes rows to their lines.
    const auto heightFor = [](TVxStringGrid& g, const QString& text) {
        // A second grid with the same numbers of rows and columns sizes its row by the ordinary
        // way, so the expected height comes from the program's own measure and not from a number
        // that changes with the font.
        TVxStringGrid ref;
        ref.SetColCount(g.ColCount());
        ref.SetRowCount(g.RowCount());
        ref.SetMultilinecells(true);
        ref.SetWordWrap(false);
        ref.SetCells(1, 1, text);
        ref.AutoSizeRows(false, g.TotalYOffset());
        return ref.RowHeights(1);
    };
    for (const bool tallerNeighbour : {false, true}) {
        SCOPED_TRACE(tallerNeighbour);
        EditFixture f;
        f.g->SetMultilinecells(true);
        f.g->SetWordWrap(false);   // a row of wrapped text grows at every key besides: only Ctrl+Enter sizes here
        f.g->SizeWhileTyping().SetHeight(true);
        f.g->Navigation().SetAllowCtrlEnter(true);
        if (tallerNeighbour)
            f.g->SetCells(2, 1, QStringLiteral("1\r\n2\r\n3\r\n4"));
        std::vector<int> sized;
        f.g->OnEndRowSize = [&](QObject*, int ARow) { sized.push_back(ARow); };
        const int before = f.g->RowHeights(1);
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        f.Type(QStringLiteral("a"));
        QTest::keyClick(f.Focused(), Qt::Key_Return, Qt::ControlModifier);
        // One report for row 1. The "a" typed before must not have caused one, because without
        // word wrap only the new line changes the row.
        EXPECT_EQ(sized, std::vector<int>{1});
        EXPECT_GT(f.g->RowHeights(1), before);
        if (!tallerNeighbour) {
            // A line break and a space give a second line with something in it, so two lines are
            // measured although the user has not typed in the second yet.
            EXPECT_EQ(f.g->RowHeights(1), heightFor(*f.g, QStringLiteral("a\r\n ")));
        }
        f.Key(Qt::Key_Escape);
    }
}

// SizeWhileTyping, at each key: the column widens to the typed text, and with WordWrap the row grows to it and
// the program hears of the row's height. The editor keeps to the cell; sideways keys size nothing.
TEST(GridEditing, SizeWhileTypingFollowsTheTypedText)
{
    const QString typed = QStringLiteral("a text far wider than the narrow column");
    for (const bool height : {false, true}) {
        SCOPED_TRACE(height ? "Height, WordWrap" : "Width");
        EditFixture f;
        f.g->SetWordWrap(height);
        f.g->SizeWhileTyping().SetWidth(!height);
        f.g->SizeWhileTyping().SetHeight(height);
        f.g->SetColWidths(1, 40);
        const int rowBefore = f.g->RowHeights(1);
        std::vector<int> sized;
        f.g->OnEndRowSize = [&](QObject*, int ARow) { sized.push_back(ARow); };
        f.Go(1, 1);
        f.Key(Qt::Key_F2);
        QWidget* editor = f.Focused();
        ASSERT_NE(qobject_cast<TVxInplaceEdit*>(editor), nullptr);
        // The difference between the editor's size and the cell's. It is compared again after the
        // typing, so the editor has to grow with the cell by the same amount.
        const QSize margin = editor->size() - QSize(f.g->ColWidths(1), f.g->RowHeights(1));
        f.Type(typed);
        const int width = f.g->ColWidths(1), rowHeight = f.g->RowHeights(1);
        if (height) {
            EXPECT_EQ(width, 40);
            EXPECT_GT(rowHeight, 3 * rowBefore);
            // A vector of as many entries as there are keys, each of them row 1: one report for
            // each key, whether or not the text broke into a new line at it.
            EXPECT_EQ(sized, std::vector<int>(typed.size(), 1));
        } else {
            EXPECT_GT(width, 3 * 40);
            EXPECT_EQ(rowHeight, rowBefore);
            EXPECT_TRUE(sized.empty());
        }
        EXPECT_EQ(editor->size() - QSize(width, rowHeight), margin);
        // Left moves the caret only, so from here on not a single report may come.
        sized.clear();
        f.Key(Qt::Key_Left);
        EXPECT_TRUE(sized.empty());
        f.Key(Qt::Key_Escape);
        // The size the grid gives the same text, as a sizing of the column or row to its content does.
        f.g->SetCells(1, 1, typed);
        if (height) {
            // Put back to the old height first; otherwise a sizing that did nothing would leave
            // the typed height and pass.
            f.g->SetRowHeights(1, rowBefore);
            f.g->AutoSizeRow(1, 0);
            EXPECT_EQ(f.g->RowHeights(1), rowHeight);
        } else {
            f.g->SetColWidths(1, 40);
            f.g->AutoSizeCol(1, 0);
            EXPECT_EQ(f.g->ColWidths(1), width);
        }
    }
}

// A value refused by the handler, in any editor, on any road that validates: the handler is asked once; a press on
// another cell, Tab or Enter keep the edit open at its own cell, which keeps its text; a press on another control
// ends the edit there.
TEST(GridEditing, RefusedValueOfEveryEditorOnEveryRoad)
{
    struct Kind {
        const char* name;
        TEditorType kind;
        // Brings a new value into the opened editor in the way its kind allows: typed text, a step
        // in the list or a step of the number.
        std::function<void(EditFixture&)> change;
    };
    const Kind kinds[] = {
        {"text", TEditorType::edNormal,
         [](EditFixture& f) {
             static_cast<QLineEdit*>(f.Focused())->selectAll();
             f.Type("bad");
         }},
        {"combo list", TEditorType::edComboList, [](EditFixture& f) { f.Key(Qt::Key_Down); }},
        {"combo edit", TEditorType::edComboEdit,
         [](EditFixture& f) {
             f.g->EditCombo()->lineEdit()->selectAll();
             f.Type("bad");
         }},
        {"edit button", TEditorType::edEditBtn,
         [](EditFixture& f) {
             if (auto* edit = qobject_cast<QLineEdit*>(f.Focused()))
                 edit->selectAll();
             f.Type("bad");
         }},
        {"spin", TEditorType::edSpinEdit, [](EditFixture& f) { f.Key(Qt::Key_Up); }},
    };
    // The values index roadNames, so the two lists have to keep the same order.
    enum Road { press, tab, enter, focusLoss };
    const char* roadNames[] = {"press on another cell", "Tab", "Enter", "focus to another control"};
    for (const Kind& k : kinds)
        for (Road road : {press, tab, enter, focusLoss}) {
            SCOPED_TRACE(std::string(k.name) + ", " + roadNames[road]);
            // Stands before the fixture: on three of the four roads the edit is still open at the
            // end of the case, and closing it can ask the handler again.
            int calls = 0;
            EditFixture f;
            auto* other = new QLineEdit(&f.dialog);
            f.dialog.layout()->addWidget(other);
            other->show();
            f.kinds[1] = k.kind;
            // The spin editor needs a number to step from; the other kinds start on "Alpha", an
            // item of the list.
            f.g->SetCells(1, 1, k.kind == TEditorType::edSpinEdit ? QStringLiteral("1") : QStringLiteral("Alpha"));
            const QString old = f.g->Cells(1, 1);
            f.g->OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
                ++calls;
                Valid = false;
            };
            f.Go(1, 1);
            f.Key(Qt::Key_F2);
            ASSERT_TRUE(f.g->EditMode());
            // The editor has to hold the focus before the value is changed, since change() sends
            // its keys to the focused widget.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() && f.g->isAncestorOf(f.Focused()); }, 5000));
            k.change(f);
            switch (road) {
            case press: {
                const TRect R = f.g->CellRect(2, 3);
                QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, QPoint(R.Left + 5, R.Top + 5));
                break;
            }
            case tab:
                f.Key(Qt::Key_Tab);
                break;
            case enter:
                f.Key(Qt::Key_Return);
                break;
            case focusLoss:
                QTest::mouseClick(other, Qt::LeftButton);
                break;
            }
            // Where the other control was clicked, the question alone is not enough: the focus
            // must have arrived there too before the checks below can be made.
            ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0 && (road != focusLoss || f.Focused() == other); },
                                        5000));
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(f.g->Cells(1, 1), old);
            if (road == focusLoss) {
                EXPECT_EQ(f.Focused(), other);
                EXPECT_FALSE(f.g->EditMode());
                continue;
            }
            EXPECT_EQ(f.g->Col(), 1);
            EXPECT_EQ(f.g->Row(), 1);
            EXPECT_TRUE(f.g->EditMode()) << "the edit stays open at its cell";
            // The grid or one of its editors must have the focus, so the user can go on typing to
            // correct the value.
            EXPECT_TRUE(f.Focused() && (f.Focused() == f.g || f.g->isAncestorOf(f.Focused())));
        }
}

// A year typed short into the grid's date editors, where the locale writes four-digit years, is read near this one
// and the cell holds it, whether Return, Tab or a click on another cell ends the edit.
TEST(GridEditing, AShortYearTypedInTheDateEditorsReachesTheCellNearThisYear)
{
    const LocaleScope locale(QLocale::Russian, QLocale::Russia);
    enum class TEnd { Return, Tab, Click };
    for (const TEditorType kind : {TEditorType::edDateEdit, TEditorType::edDateTimeEdit})
        for (const char* typed : {"24", "7", "2024", "1999"})
            for (const TEnd end : {TEnd::Return, TEnd::Tab, TEnd::Click}) {
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", typed " << typed << ", end " << int(end));
                const QString digits = QString::fromLatin1(typed);
                // One or two digits are a short year and are read near the current one; "2024" and
                // "1999" are taken as they stand, also when 1999 is far back.
                const int year = digits.size() > 2 ? digits.toInt() : YearNearToday(digits.toInt());
                EditFixture f;
                f.kinds[1] = kind;
                // 15 June 2023 at noon. Only the year is typed over, so day and month have to come
                // back unchanged.
                const TDateTime start = QDate(1899, 12, 30).daysTo(QDate(2023, 6, 15)) + 0.5;
                f.g->SetCells(1, 1, kind == TEditorType::edDateEdit ? FormatShortDate(start) : FormatShortDateTime(start));
                f.Go(1, 1);
                f.Key(Qt::Key_F2);
                // The two pickers are of different classes, and both arms of the conditional need
                // one type, so each is cast to the class they share.
                TDateTimePicker* picker = kind == TEditorType::edDateEdit
                                              ? static_cast<TDateTimePicker*>(f.g->DatePicker())
                                              : static_cast<TDateTimePicker*>(f.g->DateAndTimePicker());
                ASSERT_EQ(f.Focused(), picker);
                ASSERT_TRUE(picker->displayFormat().contains(QLatin1String("yyyy"))) << picker->displayFormat().toStdString();
                // The year is the last field of the date: Home, then Ctrl+Right twice.
                QWindow* window = picker->window()->windowHandle();
                QTest::keyClick(window, Qt::Key_Home);
                QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
                QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
                for (const QChar c : digits)
                    QTest::keyClick(window, c.toLatin1());
                if (end == TEnd::Return) {
                    f.Key(Qt::Key_Return);
                } else if (end == TEnd::Tab) {
                    f.Key(Qt::Key_Tab);
                } else {
                    const TRect other = f.g->CellRect(1, 2);
                    QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, QPoint(other.Left + 5, other.Top + 5));
                }
                // A click or Tab may leave the grid in edit mode at the next cell, so the picker
                // losing the focus also counts as the end.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() || f.Focused() != picker; }, 5000));
                TDateTime held = 0;
                // Cuts the text at its first space, so a cell with date and time is read by its
                // date alone and one check serves both kinds.
                ASSERT_TRUE(ParseShortDate(f.g->Cells(1, 1).section(QLatin1Char(' '), 0, 0), held)) << f.g->Cells(1, 1).toStdString();
                EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(std::floor(held))), QDate(year, 6, 15));
            }
}

// A key that ends a text edit where it moves the current cell, pressed at the grid's edge where it moves nothing,
// leaves the edit open, and what is typed after it is written: Enter put back the text judged at the key.
TEST(GridEditing, TheTextEditGoesOnAfterAKeyThatMovesNothing)
{
    const struct {
        const char* name;
        int col, row;
        // Keys pressed after "12" has been typed. Only the last of them has nowhere to go; a Home
        // before it brings the caret to the start.
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    } cases[] = {
        {"Up in the first row", 1, 1, {{Qt::Key_Up, {}}}},
        {"Page Up in the first row", 2, 1, {{Qt::Key_PageUp, {}}}},
        {"Down in the last row", 1, 4, {{Qt::Key_Down, {}}}},
        {"Page Down in the last row", 2, 4, {{Qt::Key_PageDown, {}}}},
        {"Left at the start of the first column", 1, 2, {{Qt::Key_Home, {}}, {Qt::Key_Left, {}}}},
        {"Right at the end of the last column", 3, 2, {{Qt::Key_Right, {}}}},
        {"Ctrl+Tab", 2, 2, {{Qt::Key_Tab, Qt::ControlModifier}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.Go(c.col, c.row);
        f.Press("12");
        for (const auto& [key, mods] : c.keys)
            f.Press(key, mods);
        // The key must not have closed the editor, since no other cell became current.
        ASSERT_TRUE(f.g->EditorMode());
        f.Press("9");
        f.Press(Qt::Key_Return);
        // The "9" goes in at the caret. It stands behind "12" and gives "129", except in the one
        // case with two keys, where Home put it at the start and the result is "912".
        EXPECT_EQ(f.g->Cells(c.col, c.row), c.keys.size() > 1 ? QStringLiteral("912") : QStringLiteral("129"));
    }
}

// Left at the start of a text leaves the editor for the cell before, the text written.
TEST(GridEditing, LeftAtTheStartOfATextLeavesForTheCellBefore)
{
    EditFixture f;
    f.Go(2, 2);
    f.Press("12");
    // With the caret still behind "12", Left would only move it one place within the text.
    f.Press(Qt::Key_Home);
    f.Press(Qt::Key_Left);
    EXPECT_EQ(f.g->Col(), 1);
    EXPECT_FALSE(f.g->EditorMode());
    // Leaving by an arrow writes the text just as Enter does.
    EXPECT_EQ(f.g->Cells(2, 2), QStringLiteral("12"));
}
