/*
 * Checks the editors that stand over form controls written as CONTROL tags in a cell's HTML text,
 * and those over header cells. A control has no storage of its own: its value is an attribute in
 * the cell text, so the tests read it back with GetHtmlControlValue after an edit or click.
 * Editors open through a direct call, the keyboard or a mouse click, and their text reaches the
 * cell when the edit ends. Callbacks collect what the grid reports in local lists, which are
 * compared in order.
 */
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/interaction/GridFormControls.h"
#include "support/QStringPrinter.h"
#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct FormGrid : TVxStringGrid {
    FormGrid()
    {
        SetColCount(4);
        SetRowCount(5);
        SetEnableHTML(true);
        resize(500, 300);
        show();
        activateWindow();
    }
    // Takes the start value from the cell's own text, but the editor kind from the type argument,
    // so a test may open a control as another kind than its tag names. Cells takes column before
    // row, whereas ShowHTMLControlEditor takes the row first. The rectangle is fixed and has
    // nothing to do with where the control is painted.
    void Open(const QString& type, const QString& id, int col = 1, int row = 1)
    {
        const QString s = Cells(col, row);
        QString value;
        GetHtmlControlValue(s, id, value);
        ShowHTMLControlEditor(s, type, row, col, col, TRect{10, 30, 110, 50}, value, id);
    }
};

const QString kTwoEdits = QStringLiteral(
    "Name <CONTROL TYPE=\"EDIT\" ID=\"a\" VALUE=\"x\" WIDTH=\"60\"> code <CONTROL TYPE=\"MASK\" ID=\"b\" VALUE=\"\" "
    "WIDTH=\"40\" PROP=\"000;1;_\"> end");

} // namespace

TEST(GridFormControls, AMaskedValueReplacesOnlyItsOwnControl)
{
    FormGrid g;
    g.SetCells(1, 1, kTwoEdits);
    QStringList done;
    // Row comes before column here, the reverse of SetCells. The single arg call for the three
    // strings fills them in one pass, so a percent sign in a value is not taken for a place
    // marker.
    g.OnControlEditDone = [&](QObject*, int r, int c, const QString& id, const QString& type, const QString& v) {
        done << QStringLiteral("%1,%2,%3,%4,%5").arg(r).arg(c).arg(id, type, v);
    };
    g.Open("MASK", "b");
    // An assertion rather than an expectation, because the following lines use the editor and make
    // no sense without one.
    ASSERT_TRUE(g.ControlEditing());
    EXPECT_EQ(g.ControlEdit()->mapToGlobal(QPoint(0, 0)), g.viewport()->mapToGlobal(QPoint(11, 38)))
        << "over the control's place in the cell, as the viewport shows it";
    QTest::keyClicks(g.ControlEdit(), "12a3");   // the letter does not fit the mask
    QTest::keyClick(g.ControlEdit(), Qt::Key_Return);
    EXPECT_FALSE(g.ControlEditing());
    QString a, b;
    GetHtmlControlValue(g.Cells(1, 1), "a", a);
    GetHtmlControlValue(g.Cells(1, 1), "b", b);
    EXPECT_EQ(a, "x");
    EXPECT_EQ(b, "123");
    // Writing a value rewrites the cell text, so the plain text around the tags has to survive it.
    EXPECT_TRUE(g.Cells(1, 1).startsWith("Name ") && g.Cells(1, 1).endsWith(" end"));
    EXPECT_EQ(done, QStringList{"1,1,b,MASK,123"});
}

TEST(GridFormControls, OpeningASecondEditWritesTheFirstBack)
{
    FormGrid g;
    g.SetCells(1, 1, kTwoEdits);
    g.Open("EDIT", "a");
    // Selecting the old text makes the typing replace "x"; the cell should then hold "first" and
    // not a mix of both.
    g.ControlEdit()->selectAll();
    QTest::keyClicks(g.ControlEdit(), "first");
    // No call ends the first edit, so the value found for a below can only have been written by
    // this second opening. The tag of b says MASK, yet the editor hides its text because PASSWORD
    // is passed.
    g.Open("PASSWORD", "b");
    QString a;
    GetHtmlControlValue(g.Cells(1, 1), "a", a);
    EXPECT_EQ(a, "first");
    EXPECT_EQ(g.ControlEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(g.ControlEdit(), "pw");
    g.EndHTMLControlEdit();
    QString b;
    GetHtmlControlValue(g.Cells(1, 1), "b", b);
    EXPECT_EQ(b, "pw");
}

TEST(GridFormControls, AComboListPreselectsTheValueAndIsTenEntriesTall)
{
    FormGrid g;
    g.SetCells(2, 2, "<CONTROL TYPE=\"COMBO\" ID=\"c\" VALUE=\"beta\" WIDTH=\"80\">");
    // The entries come from the program at the moment of opening, and edit = false makes the combo
    // a pure list. The cell's "beta" is then looked up in them, giving index 1.
    g.OnControlComboList = [](QObject*, int, int, const QString&, const QString&, const QString&,
                              QStringList& values, bool& edit, int&) {
        values = {"alpha", "beta", "gamma"};
        edit = false;
    };
    std::vector<int> selected;
    g.OnControlComboSelect = [&](QObject*, int, int, int index, const QString&, const QString&) {
        selected.push_back(index);
    };
    g.Open("COMBO", "c", 2, 2);
    TControlCombo* c = g.ControlCombo();
    EXPECT_FALSE(c->isEditable());
    EXPECT_EQ(c->currentIndex(), 1);
    // The height counts ten entries although the list has three: with a font height of 15 it would
    // be (15 + 2) * 10 = 170 pixels.
    EXPECT_EQ(c->height(), (c->fontMetrics().height() + 2) * 10);
    c->hidePopup();
    c->setCurrentIndex(2);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal is
    // sent by hand to reach OnControlComboSelect.
    emit c->activated(2);
    EXPECT_EQ(selected, std::vector<int>{2});
    QString v;
    GetHtmlControlValue(g.Cells(2, 2), "c", v);
    EXPECT_EQ(v, "beta");   // not written until the edit ends
    g.EndHTMLControlEdit();
    GetHtmlControlValue(g.Cells(2, 2), "c", v);
    EXPECT_EQ(v, "gamma");
}

TEST(GridFormControls, HeaderEditorsFollowTheSettingsAndTheEvent)
{
    FormGrid g;
    g.SetCells(2, 0, "Head");
    g.MouseActions().SetFixedRowsEditor(TGridFixedCellEditor::fceComboList);
    g.MouseActions().SetFixedComboValues({"Head", "Other"});
    g.EditFixedCell(2, 0);
    TGridTransCombo* combo = g.TransCombo();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "Head");
    // Over its cell as the viewport shows it, though the editor is a child of the grid.
    const TRect cell = g.CalcCellRect(2, 0);
    EXPECT_EQ(combo->mapToGlobal(QPoint(0, 0)), g.viewport()->mapToGlobal(QPoint(cell.Left, cell.Top)));
    EXPECT_EQ(combo->size(), QSize(cell.Width() - 1, cell.Height() - 2));
    // Changing the index alone is not the commit; StopEdit returns true once the text is accepted,
    // and the cell then holds "Other".
    combo->setCurrentIndex(1);
    EXPECT_TRUE(combo->StopEdit());
    EXPECT_EQ(g.Cells(2, 0), "Other");

    // Column 0 takes the column setting even in a fixed row; the event has the last word.
    g.OnFixedEdit = [](QObject*, int, int, TGridFixedCellEditor& editor, QStringList&) {
        editor = TGridFixedCellEditor::fceEdit;
    };
    // Set to a combo on purpose: the plain edit seen below then proves that the handler's choice
    // replaced the setting for cell (0, 0).
    g.MouseActions().SetFixedColsEditor(TGridFixedCellEditor::fceComboEdit);
    g.EditFixedCell(0, 0);
    EXPECT_TRUE(g.TransEdit()->isVisible());
    const TRect first = g.CalcCellRect(0, 0);
    EXPECT_EQ(g.TransEdit()->mapToGlobal(QPoint(0, 0)),
              g.viewport()->mapToGlobal(QPoint(first.Left + 1, first.Top + 1)));
}

TEST(GridFormControls, ARefusedHeaderTextKeepsTheEditorAndTheCell)
{
    FormGrid g;
    g.SetCells(1, 0, "Head");
    g.OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) { valid = !value.isEmpty(); };
    bool refusedEdit = false;
    // The flag latches, so it stays true after column 3 was asked about once, whatever cells are
    // asked about later.
    g.OnCanEditCell = [&](QObject*, int, int c, bool& can) {
        can = c != 3;
        refusedEdit = refusedEdit || c == 3;
    };
    g.EditFixedCell(1, 0);
    g.TransEdit()->clear();
    // The validator refuses the empty text, so StopEdit returns false and the editor stays open
    // with the cell untouched.
    EXPECT_FALSE(g.TransEdit()->StopEdit());
    EXPECT_TRUE(g.TransEdit()->isVisible());
    EXPECT_EQ(g.Cells(1, 0), "Head");
    g.TransEdit()->setText("New");
    g.EditFixedCell(3, 0);   // ends the open one first, then is refused
    EXPECT_TRUE(refusedEdit);
    EXPECT_EQ(g.Cells(1, 0), "New");
    EXPECT_FALSE(g.TransEdit()->isVisible());
}

TEST(GridFormControls, ToolkitMasksInQtSpelling)
{
    // The toolkit's 0, a required digit, is Qt's 9, and its optional 9 is Qt's 0, so the two swap.
    // The middle field has no counterpart and is dropped; the third becomes the blank character,
    // "_" if absent. A literal X gets a backslash because Qt would read it as a mask character. An
    // empty mask stays empty, without a blank suffix.
    EXPECT_EQ(ToolkitMaskToInputMask("000;1;_"), "999;_");
    EXPECT_EQ(ToolkitMaskToInputMask("000;0;*"), "999;*");
    EXPECT_EQ(ToolkitMaskToInputMask("!99/LL"), "00/AA;_");
    EXPECT_EQ(ToolkitMaskToInputMask("\\0X"), "\\0\\X;_");
    EXPECT_EQ(ToolkitMaskToInputMask(""), "");
}

TEST(GridFormControls, EnterOpensTheFirstControlAndTabTheNextOfTheSameCell)
{
    FormGrid g;
    g.SetCells(1, 1, kTwoEdits);
    // Wide enough for both controls and the text between them to lie on one line, which the
    // comparison of x positions needs.
    g.SetColWidths(1, 300);
    g.SetRowHeights(1, 30);
    g.SetCol(1);
    g.SetRow(1);
    g.setFocus();
    QTest::keyClick(g.viewport(), Qt::Key_Return);
    ASSERT_TRUE(g.ControlEditing());
    EXPECT_EQ(g.EditedControlID(), QStringLiteral("a"));
    EXPECT_EQ(g.ControlEdit()->Text(), QStringLiteral("x"));
    // Kept as a number, since ControlEdit is asked for its position again after Tab has moved on
    // to b.
    const int firstX = g.ControlEdit()->x();
    EXPECT_GT(firstX, g.CellRect(1, 1).Left) << "over the control, after the text before it";

    // Typed without selecting first: the result "y" instead of "xy" shows that the editor opens
    // with its text selected.
    QTest::keyClicks(g.ControlEdit(), "y");
    QTest::keyClick(g.ControlEdit(), Qt::Key_Tab);
    ASSERT_TRUE(g.ControlEditing());
    EXPECT_EQ(g.EditedControlID(), QStringLiteral("b"));
    EXPECT_GT(g.ControlEdit()->x(), firstX) << "the second control lies further right";
    QString a;
    GetHtmlControlValue(g.Cells(1, 1), "a", a);
    EXPECT_EQ(a, QStringLiteral("y")) << "the first control's value was written back";

    QTest::keyClick(g.ControlEdit(), Qt::Key_Tab);
    EXPECT_FALSE(g.ControlEditing()) << "after the last control the grid takes the focus";
    // Tab past the last control leaves the editor but not the cell, so the current column is still
    // 1.
    EXPECT_EQ(g.Col(), 1);
}

namespace {
// One control first in a cell of a tall, wide column, hit by a click 8 pixels into it.
struct ClickedControls : FormGrid {
    QStringList clicks;
    ClickedControls()
    {
        SetColWidths(1, 300);
        // Starts at 1 to leave the header row at its own height.
        for (int r = 1; r < RowCount(); ++r)
            SetRowHeights(r, 30);
        OnControlClick = [this](QObject*, int r, int c, const QString& id, const QString& type, const QString& v) {
            clicks << QStringLiteral("%1,%2,%3,%4,%5").arg(r).arg(c).arg(id, type, v);
        };
    }
    // The 3 pixels are the distance from the cell's corner to the control, so the default hits
    // Left + 11, Top + 11. That lies inside even a 16 pixel wide check box.
    void ClickControl(int row, int x = 8)
    {
        const TRect r = CellRect(1, row);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(r.Left + 3 + x, r.Top + 3 + 8));
    }
    QString Value(int row, const char* id)
    {
        QString v;
        GetHtmlControlValue(Cells(1, row), QString::fromLatin1(id), v);
        return v;
    }
};
} // namespace

TEST(GridFormControls, AClickTurnsAChoiceOverAndOpensAnEditInAnEditableGrid)
{
    ClickedControls g;
    // Without goEditing a click changes no control, as the next test shows.
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetCells(1, 1, "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\"> agreed");
    g.SetCells(1, 2, "<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"FALSE\" WIDTH=\"16\">"
                     "<CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"TRUE\" WIDTH=\"16\">");
    g.SetCells(1, 3, "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"50\">");
    g.SetCells(1, 4, "<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"x\" WIDTH=\"60\">");

    g.ClickControl(1);
    EXPECT_EQ(g.Value(1, "c"), "FALSE");
    g.ClickControl(1);
    EXPECT_EQ(g.Value(1, "c"), "TRUE");
    EXPECT_TRUE(g.Cells(1, 1).endsWith(" agreed"));
    g.ClickControl(2);
    EXPECT_EQ(g.Value(2, "r1"), "TRUE");
    EXPECT_EQ(g.Value(2, "r2"), "FALSE") << "one radio of the text is chosen";
    const QString button = g.Cells(1, 3);
    g.ClickControl(3);
    EXPECT_EQ(g.Cells(1, 3), button);
    EXPECT_FALSE(g.ControlEditing());
    g.ClickControl(4, 20);
    ASSERT_TRUE(g.ControlEditing()) << "an edit opens by a click as by Enter";
    EXPECT_EQ(g.EditedControlID(), "e");
    g.ControlEdit()->selectAll();
    QTest::keyClicks(g.ControlEdit(), "typed");
    QTest::keyClick(g.ControlEdit(), Qt::Key_Return);
    EXPECT_EQ(g.Value(4, "e"), "typed");
    // A choice is reported with the value it has after the click, FALSE for a box that was TRUE.
    // The edit is reported with "x", its value before anything was typed.
    EXPECT_EQ(g.clicks, (QStringList{"1,1,c,CHECK,FALSE", "1,1,c,CHECK,TRUE", "2,1,r1,RADIO,TRUE",
                                     "3,1,b,BUTTON,Go", "4,1,e,EDIT,x"}));
}

TEST(GridFormControls, AClickInAReadOnlyGridOnlyTellsTheAnchor)
{
    ClickedControls g;
    g.SetCells(1, 1, "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\">");
    QStringList anchors;
    // The anchor handler gets "ctrl" for a click on a control, not the control's ID.
    g.OnAnchorClick = [&](QObject*, int, int, const QString& anchor, bool&) { anchors << anchor; };
    g.ClickControl(1);
    EXPECT_EQ(g.Value(1, "c"), "TRUE");
    EXPECT_TRUE(g.clicks.isEmpty());
    EXPECT_EQ(anchors, QStringList{"ctrl"});
    // An editable grid whose cell refuses editing does the same.
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = false; };
    g.ClickControl(1);
    EXPECT_EQ(g.Value(1, "c"), "TRUE");
    EXPECT_EQ(anchors.size(), 2);
}

// A current cell that refuses editing switches editing off only for the moment: a click on another cell's
// control still turns it over.
TEST(GridFormControls, AReadOnlyCurrentCellDoesNotLockTheOtherCellsControls)
{
    QWidget window;   // a grid in a window asks its cells at every move
    // Declared after the window so that it is destroyed first and leaves its parent's child list.
    // In the other order the window would delete a grid that lives on the stack.
    ClickedControls g;
    g.setParent(&window);
    window.resize(520, 320);
    window.show();
    // setParent hides a widget, so the grid has to be shown again.
    g.show();
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.SetCells(1, 1, "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\">");
    g.OnCanEditCell = [](QObject*, int, int ACol, bool& CanEdit) {
        if (ACol == 2)
            CanEdit = false;
    };
    const TRect other = g.CellRect(2, 3);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(other.Left + 10, other.Top + 10));
    ASSERT_EQ(g.Col(), 2);
    // Makes sure the situation exists: entering column 2 has taken goEditing out of the options.
    // The click on column 1 must still turn TRUE into FALSE, so it has to depend on that cell's
    // own answer and not on the option as it stands now.
    ASSERT_FALSE(g.Options().testFlag(TGridOption::goEditing));
    g.ClickControl(1);
    EXPECT_EQ(g.Value(1, "c"), "FALSE");
    EXPECT_EQ(g.clicks, QStringList{"1,1,c,CHECK,FALSE"});
}
