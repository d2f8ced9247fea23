/*
 * Drives the drop-down editors of a string grid with key, mouse and wheel events and checks what
 * the cells hold afterwards. Each test builds its own DropDownGrid, opens an editor over a cell,
 * changes its value in the text field or in the pop-up, and ends the edit: Enter, Tab or the loss
 * of the focus writes the value, Esc leaves the cell as it was. The grid brings back the same
 * editor object when a kind is opened again, so whatever one edit left in it has to give way to
 * the next cell's value. Later tests cover the grid's events, its header, footer and style, and
 * the focus after a pop-up closes.
 */
#include "grid/core/VxStringGrid.h"
#include "grid/paint/ControlLook.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/ImageList.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/GradientButton.h"
#include "widgets/dropdown/PopupPanels.h"
#include "widgets/dropdown/VxDropDown.h"
#include "widgets/dropdown/GridDropDownEditors.h"
#include "GridDropDownFixture.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Drops the editor's pop-up with Alt+Down and clicks its header's first button and its footer's second.
void ClickHeaderAndFooterButtons(DropDownGrid& f, TVxCustomDropDown* editor)
{
    // The buttons sit on the drop-down form, so the pop-up has to be open before they can be
    // clicked. An ASSERT that fails here leaves only this helper, which is why callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    f.Key(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->DroppedDown());
    TVxHeader* header = editor->DropDownForm()->Header();
    TVxFooter* footer = editor->DropDownForm()->Footer();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(header->isVisible());
    ASSERT_TRUE(footer->isVisible());
    QTest::mouseClick(header->ButtonList().GetItemsEx(0), Qt::LeftButton);
    // The editor needs at least one header button and two footer buttons. The two indexes differ
    // on purpose: a handler that is given the button's own index reports 0 for the header and 1
    // for the footer.
    QTest::mouseClick(footer->ButtonList().GetItemsEx(1), Qt::LeftButton);
}

// Cell (1, 1), the memo column, holding "first", opened by F2: its editor, when it took the focus.
TGridMemoDropDown* OpenMemoOnFirstCell(DropDownGrid& f)
{
    f.g->SetCells(1, 1, QStringLiteral("first"));
    f.Go(1, 1);
    f.Key(f.g->viewport(), Qt::Key_F2);
    // The cast gives null when the focus is on anything but a memo editor, so a caller has to
    // assert the result before using it.
    return dynamic_cast<TGridMemoDropDown*>(f.Focused());
}

} // namespace

// Follows one cell through two edits with the same editor. In the first, the lines typed in the
// pop-up survive its closing by F4 and are in the cell after Enter; in the second, typed text is
// dropped by Esc and both lines stay.
TEST(GridDropDownEditors, MemoEditsACellThroughItsPopup)
{
    DropDownGrid f;
    auto* memo = OpenMemoOnFirstCell(f);
    ASSERT_NE(memo, nullptr) << "F2 opens the memo drop-down over the cell";
    EXPECT_EQ(memo->Text(), QStringLiteral("first"));
    EXPECT_EQ(memo->parentWidget(), f.g);

    f.Key(memo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(memo->DroppedDown());
    QPlainTextEdit* lines = memo->Memo();
    lines->moveCursor(QTextCursor::End);
    // Return starts a new line while the pop-up's memo has the key; sent to the closed editor
    // further down, the same key ends the edit.
    QTest::keyClick(lines, Qt::Key_Return);
    QTest::keyClicks(lines, QStringLiteral("second"));
    f.Key(lines, Qt::Key_F4);   // closes the pop-up, keeping the lines
    EXPECT_FALSE(memo->DroppedDown());

    f.Key(memo, Qt::Key_Return);
    // The cell holds the memo's lines as one string joined by CR LF. The next opening has to split
    // it again, which the MemoText check below proves with its list of two.
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("first\r\nsecond"));
    EXPECT_FALSE(memo->isVisible());
    EXPECT_TRUE(f.Focused() == f.g || f.Focused() == f.g->viewport()) << "the grid takes the focus back";

    // Opened again, the memo shows both lines, and Esc leaves the cell as it was.
    f.Go(1, 1);
    f.Key(f.g->viewport(), Qt::Key_F2);
    // The pointer is the one from the first edit: the editor is reused, so its lines must come
    // from the cell again at this opening.
    ASSERT_EQ(f.Focused(), memo);
    EXPECT_EQ(memo->MemoText(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QTest::keyClicks(memo, QStringLiteral("gone"));
    f.Key(memo, Qt::Key_Escape);
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("first\r\nsecond"));
    EXPECT_FALSE(memo->isVisible());
}

// The cell's "3 steps" opens the bar at 3, the number the text begins with. After one step the
// cell holds a plain "4": the rest of the old text is not carried over.
TEST(GridDropDownEditors, TrackBarTakesTheLeadingNumberAndCommitsWhenTheFocusLeaves)
{
    DropDownGrid f;
    f.g->SetCells(2, 1, QStringLiteral("3 steps"));
    f.Go(2, 1);
    f.Key(f.g->viewport(), Qt::Key_F2);
    auto* bar = dynamic_cast<TGridTrackbarDropDown*>(f.Focused());
    ASSERT_NE(bar, nullptr) << "F2 opens the track bar drop-down over the cell";
    EXPECT_EQ(bar->Position(), 3);

    // A click on the drop-down button opens the bar; a key on it moves the value.
    QWidget* button = bar->Button()->InnerButton();
    // QTest sends the click to exactly the widget it is given, so it has to be the inner button,
    // the one that reacts, and not the button control around it.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(bar->DroppedDown());
    EXPECT_EQ(bar->TrackBar()->value(), 3);
    // One step to the right takes the bar from 3 to 4, the value looked for in the editor's text
    // and then in the cell.
    QTest::keyClick(bar->TrackBar(), Qt::Key_Right);
    QTest::keyClick(bar->TrackBar(), Qt::Key_Return);
    EXPECT_FALSE(bar->DroppedDown());
    EXPECT_EQ(bar->Text(), QStringLiteral("4"));

    // A click on another cell takes the focus: the value goes into the cell.
    const TRect other = f.g->CellRect(3, 2);
    // Five pixels in from the corner puts the click inside the cell and not on its edge. No Enter
    // is sent: the focus moving away is what has to write the value.
    QTest::mouseClick(f.g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(other.Left + 5, other.Top + 5));
    EXPECT_EQ(f.g->Cells(2, 1), QStringLiteral("4"));
    EXPECT_FALSE(bar->isVisible());
}

TEST(GridDropDownEditors, RefusedValueKeepsTheEditorOpen)
{
    DropDownGrid f;
    // Values up to 5 pass, so the 9 typed below is refused and the 5 after it is taken. Text that
    // is no number would pass too, as toInt gives 0 for it.
    f.g->OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) { valid = value.toInt() <= 5; };
    f.g->SetCells(2, 1, QStringLiteral("2"));
    f.Go(2, 1);
    f.Key(f.g->viewport(), Qt::Key_F2);
    auto* bar = dynamic_cast<TGridTrackbarDropDown*>(f.Focused());
    ASSERT_NE(bar, nullptr);
    QTest::keyClicks(bar, QStringLiteral("9"));   // the opened editor has its text selected
    f.Key(bar, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(2, 1), QStringLiteral("2"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->Text(), QStringLiteral("9")) << "the refused value stays, selected, for the next try";
    // The refused 9 is still selected, so the 5 takes its place. Without the selection the two
    // digits would stand together, as 95 or 59, and be refused again.
    QTest::keyClicks(bar, QStringLiteral("5"));
    f.Key(bar, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(2, 1), QStringLiteral("5"));
    EXPECT_FALSE(bar->isVisible());
}

namespace {
// One kind of editor to open: the column that has it, the name shown in a failure's trace, and a
// check of the widget that took the focus.
struct KindCase {
    int col;
    const char* name;
    bool (*isKind)(QWidget*);
};
// Makes a plain function of a class check, so that a table can hold one for each kind. A null
// widget, as when nothing has the focus, gives false, since dynamic_cast of null is null.
template <typename Editor>
bool Is(QWidget* w)
{
    return dynamic_cast<Editor*>(w) != nullptr;
}
// The memo and the track bar, in columns 1 and 2, are not in this table; the tests above open
// them.
const KindCase kKinds[] = {
    {kCalcCol, "calculator", Is<TGridCalculatorDropDown>}, {kTimeCol, "time picker", Is<TGridTimepickerDropDown>},
    {kDetailCol, "detail", Is<TGridDetailPickerDropDown>}, {kColorCol, "colour", Is<TGridColorDropDown>},
    {kImageCol, "image", Is<TGridImageDropDown>},          {kListCol, "multi-column", Is<TGridGridDropDown>},
    {kGridCol, "grid", Is<TGridVxGridDropDown>},
};
} // namespace

// Goes over the table twice: on row 1 by F2, then, once direct editing is switched on, on row 2 by
// a mouse click. Esc ends each edit, so the next editor opens from the grid and not from another
// editor.
TEST(GridDropDownEditors, EveryKindOpensByKeyAndByClickOverItsCell)
{
    DropDownGrid f;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        f.Go(c.col, 1);
        f.Key(f.g->viewport(), Qt::Key_F2);
        QWidget* editor = f.Focused();
        ASSERT_TRUE(c.isKind(editor)) << "F2 opens the kind's editor";
        EXPECT_EQ(editor->parentWidget(), f.g);
        EXPECT_EQ(editor->x(), f.g->CellRect(c.col, 1).Left);
        f.Key(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(f.GridFocused());
    }
    f.g->MouseActions().SetDirectEdit(true);
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const TRect r = f.g->CellRect(c.col, 2);
        // The clicked cell is not the current one: the first round ended on row 1, and each later
        // click goes to another column. A single click must therefore both select the cell and
        // open its editor.
        QTest::mouseClick(f.g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 5));
        QWidget* editor = f.Focused();
        ASSERT_TRUE(c.isKind(editor)) << "a click opens the editor when the grid edits directly";
        f.Key(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
    }
}

TEST(GridDropDownEditors, TheStartCharacterIsTypedIntoTheEditor)
{
    DropDownGrid f;
    // The calculator's Enter completes the number in its two decimals.
    const std::pair<int, const char*> cases[] = {{kCalcCol, "7.00"}, {kDetailCol, "7"}};
    for (const auto& [col, entered] : cases) {
        SCOPED_TRACE(col);
        f.Go(col, 1);
        // The key goes to the grid's viewport while no editor is open. The grid has to open the
        // editor and hand the character on to it.
        QTest::keyClicks(f.g->viewport(), QStringLiteral("7"));
        // The editor need not have the focus by the time the key press returns, so the event loop
        // runs for up to five seconds until a drop-down editor has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dynamic_cast<TVxCustomDropDown*>(f.Focused()) != nullptr; }, 5000));
        auto* editor = dynamic_cast<TVxCustomDropDown*>(f.Focused());
        // Exactly one 7: the character that opened the editor is neither lost nor entered twice.
        EXPECT_EQ(editor->Text(), QStringLiteral("7"));
        f.Key(editor, Qt::Key_Return);
        EXPECT_EQ(f.g->Cells(col, 1), QString::fromLatin1(entered));
    }
}

TEST(GridDropDownEditors, EscLeavesATextCellAsItWas)
{
    DropDownGrid f;
    // These are the track bar, calculator, time and detail columns. The colour and image pickers,
    // which also write a colour or an image index, have Esc checks of their own below.
    for (int col : {2, kCalcCol, kTimeCol, kDetailCol}) {
        SCOPED_TRACE(col);
        f.g->SetCells(col, 1, QStringLiteral("12"));
        f.Go(col, 1);
        f.Key(f.g->viewport(), Qt::Key_F2);
        auto* editor = dynamic_cast<TVxCustomDropDown*>(f.Focused());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("9"));
        f.Key(editor, Qt::Key_Escape);
        EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("12"));
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(f.GridFocused());
    }
}

TEST(GridDropDownEditors, CalculatorEnterStoresTheResultNotTheExpression)
{
    DropDownGrid f;
    auto* calc = f.Open<TGridCalculatorDropDown>(kCalcCol, 1);
    ASSERT_NE(calc, nullptr);
    // Enter has to work the sum out before it writes: 2+3 gives 5, which goes into the cell as
    // 5.00.
    QTest::keyClicks(calc, QStringLiteral("2+3"));
    f.Key(calc, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(kCalcCol, 1), QStringLiteral("5.00")) << "in the calculator's two decimals";
}

// A colour cell has two values to keep or write, its background colour and its text. The cell
// starts with clRed and "kept", so that each can be checked by itself after Esc and after Enter.
TEST(GridDropDownEditors, ColourTurnedByTheWheelIsWrittenByEnterAndNotByEsc)
{
    DropDownGrid f;
    f.g->SetCells(kColorCol, 1, QStringLiteral("kept"));
    f.g->SetColors(kColorCol, 1, clRed);
    auto* colour = f.Open<TGridColorDropDown>(kColorCol, 1);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->SelectedColor(), clRed);
    f.Wheel(colour, 1);
    // Asserted, because a wheel step that changed nothing would let the Esc checks below pass
    // without proving anything.
    ASSERT_NE(colour->SelectedColor(), clRed);
    f.Key(colour, Qt::Key_Escape);
    EXPECT_EQ(f.g->Colors(kColorCol, 1), clRed);
    EXPECT_EQ(f.g->Cells(kColorCol, 1), QStringLiteral("kept"));

    ASSERT_EQ(f.Open<TGridColorDropDown>(kColorCol, 1), colour);
    EXPECT_EQ(colour->SelectedColor(), clRed) << "the editor opens on the cell's colour, not the one left by Esc";
    f.Wheel(colour, 1);
    const TColor turned = colour->SelectedColor();
    f.Key(colour, Qt::Key_Return);
    EXPECT_EQ(f.g->Colors(kColorCol, 1), turned);
    // Enter also replaces the text "kept" with the text of the chosen colour.
    EXPECT_EQ(f.g->Cells(kColorCol, 1), colour->SelectedColorText());

    // A shape cell's colour is its shape's; the background stays.
    f.g->AddShape(kColorCol, 2, TCellShape::csRectangle, clRed, clRed, TCellHAlign::haLeft, TCellVAlign::vaTop);
    // The same editor now reads its colour from the shape. The cell's own background is remembered
    // next, before the wheel turns, to show that Enter does not touch it.
    ASSERT_EQ(f.Open<TGridColorDropDown>(kColorCol, 2), colour);
    EXPECT_EQ(colour->SelectedColor(), clRed);
    const TColor background = f.g->Colors(kColorCol, 2);
    f.Wheel(colour, 1);
    f.Key(colour, Qt::Key_Return);
    // The shape starts from clRed, as the cell above did, and gets the same single wheel step, so
    // it ends on the same colour, held in turned.
    EXPECT_EQ(f.g->GetShapeColor(kColorCol, 2), turned);
    EXPECT_EQ(f.g->Colors(kColorCol, 2), background);
}

// One column holds three sorts of cell. In row 1 the image index is the cell's text, in row 2 it
// is stored with the image and read by GetImageIdx, and row 3 is plain text without an image. The
// picker has to read and write each in its own way.
TEST(GridDropDownEditors, ImageIndexOfImageCellsIsWrittenByEnterAndNotByEsc)
{
    DropDownGrid f;
    TCustomImageList images(16, 16);
    AddFourImages(images);
    f.g->SetGridImages(&images);
    f.g->AddDataImage(kImageCol, 1, 0, TCellHAlign::haLeft, TCellVAlign::vaTop);
    f.g->SetCells(kImageCol, 1, QStringLiteral("2"));
    f.g->AddImageIdx(kImageCol, 2, 1, TCellHAlign::haLeft, TCellVAlign::vaTop);
    f.g->SetCells(kImageCol, 3, QStringLiteral("plain"));

    auto* image = f.Open<TGridImageDropDown>(kImageCol, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageIndex(), 2);
    f.Wheel(image, 1);
    // One wheel step takes the index from 2 to 3. It is asserted so that Esc has a real change to
    // drop.
    ASSERT_EQ(image->ImageIndex(), 3);
    f.Key(image, Qt::Key_Escape);
    EXPECT_EQ(f.g->Cells(kImageCol, 1), QStringLiteral("2"));
    ASSERT_EQ(f.Open<TGridImageDropDown>(kImageCol, 1), image);
    f.Wheel(image, 1);
    f.Key(image, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(kImageCol, 1), QStringLiteral("3"));

    ASSERT_EQ(f.Open<TGridImageDropDown>(kImageCol, 2), image);
    EXPECT_EQ(image->ImageIndex(), 1);
    f.Wheel(image, 1);
    f.Key(image, Qt::Key_Return);
    // Starts at a value no image has, so an index that was never filled in cannot pass for the
    // expected 2, which is the stored 1 plus one wheel step.
    int index = -1;
    ASSERT_TRUE(f.g->GetImageIdx(kImageCol, 2, index));
    EXPECT_EQ(index, 2);

    // Any other cell keeps its text, and the picker shows what it had selected.
    ASSERT_EQ(f.Open<TGridImageDropDown>(kImageCol, 3), image);
    // The 2 is left over from the edit of row 2, since this cell gives the picker no index. Enter
    // must not write it over the text.
    EXPECT_EQ(image->ImageIndex(), 2);
    f.Key(image, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(kImageCol, 3), QStringLiteral("plain"));
}

TEST(GridDropDownEditors, TabMovesOnInAGridThatHandlesTabAndElseLeavesTheGrid)
{
    DropDownGrid f;
    // The flag is added to the options already set, so the grid's other behaviour stays as the
    // fixture made it.
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    auto* calc = f.Open<TGridCalculatorDropDown>(kCalcCol, 1);
    ASSERT_NE(calc, nullptr);
    QTest::keyClicks(calc, QStringLiteral("4"));
    f.Key(calc, Qt::Key_Tab);
    EXPECT_EQ(f.g->Cells(kCalcCol, 1), QStringLiteral("4.00"));   // in its precision, as leaving it writes it
    EXPECT_EQ(f.g->Col(), kCalcCol + 1);
    EXPECT_TRUE(f.GridFocused());

    auto* time = f.Open<TGridTimepickerDropDown>(kTimeCol, 1);
    ASSERT_NE(time, nullptr);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the test sends that pair.
    // The time column is the one right after the calculator's, which makes kCalcCol the column to
    // land on.
    f.Key(time, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.g->Col(), kCalcCol) << "Shift+Tab goes back";

    // Without goTabs and without validation Tab is the dialog's: the focus leaves and the value is entered.
    f.g->SetOptions(f.g->Options() & ~TGridOptions(TGridOption::goTabs));
    // Only goTabs was cleared, and the calculator is the same object as before. This time the grid
    // does not move to another cell: the 8 is written because the editor loses the focus to
    // f.after.
    ASSERT_EQ(f.Open<TGridCalculatorDropDown>(kCalcCol, 2), calc);
    QTest::keyClicks(calc, QStringLiteral("8"));
    f.Key(calc, Qt::Key_Tab);
    EXPECT_EQ(f.Focused(), f.after);
    EXPECT_EQ(f.g->Cells(kCalcCol, 2), QStringLiteral("8.00")) << "formatted as the calculator leaves it";
    EXPECT_FALSE(calc->isVisible());
}

TEST(GridDropDownEditors, RefusedEnterKeepsTheEditorAndPageUpWritesAndStays)
{
    DropDownGrid f;
    bool refuse = false;
    // The handler reads refuse by reference, so the test can switch it between two key presses.
    // When it refuses it also changes the value, and the editor then shows that value in place of
    // what was typed.
    f.g->OnCellValidate = [&](QObject*, int, int, QString& value, bool& valid) {
        valid = !refuse;
        if (refuse)
            value = QStringLiteral("0");
    };
    f.g->Navigation().SetAdvanceOnEnter(true);
    f.g->Navigation().SetAdvanceAutoEdit(true);
    // With these three settings an accepted Enter goes one row down and opens the editor there, so
    // the keys typed next belong to row 2.
    f.g->Navigation().SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    auto* calc = f.Open<TGridCalculatorDropDown>(kCalcCol, 1);
    ASSERT_NE(calc, nullptr);
    QTest::keyClicks(calc, QStringLiteral("6"));
    f.Key(calc, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(kCalcCol, 1), QStringLiteral("6.00"));
    EXPECT_EQ(f.g->Row(), 2);
    EXPECT_EQ(f.Focused(), calc) << "the editor opens again on the next cell";

    refuse = true;
    QTest::keyClicks(calc, QStringLiteral("7"));
    f.Key(calc, Qt::Key_Return);
    EXPECT_EQ(f.g->Row(), 2);
    EXPECT_EQ(calc->Text(), QStringLiteral("0.00")) << "the grid's corrected text";
    // The whole corrected text is selected, so the 9 typed below replaces it and is written as
    // 9.00.
    EXPECT_EQ(calc->selectedText(), QStringLiteral("0.00"));

    // The refused cell is validated again when the grid selects it; this value passes.
    refuse = false;
    QTest::keyClicks(calc, QStringLiteral("9"));
    f.Key(calc, Qt::Key_PageUp);
    EXPECT_EQ(f.g->Cells(kCalcCol, 2), QStringLiteral("9.00")) << "Page Up writes the value";
    EXPECT_EQ(f.g->Row(), 2);
    EXPECT_EQ(f.Focused(), calc) << "and opens the editor again on the same cell";
}

TEST(GridDropDownEditors, MultiColumnListFilledByTheApplicationCommitsThePickedItem)
{
    DropDownGrid f;
    // Fills the list from the event the grid raises for an editor that is being opened. The editor
    // is reused and the event comes again, so a list that already has items is left alone;
    // otherwise a second opening would double the three items to six.
    f.g->OnGetEditorProp = [&](QObject*, int ACol, int, QObject*) {
        auto* list = dynamic_cast<TGridGridDropDown*>(f.g->DropDownEditor(TEditorType::edGridDropDown));
        if (ACol != kListCol || !list || list->Items().Count() > 0)
            return;
        list->Columns().Add()->SetHeader(QStringLiteral("Name"));
        for (const char* name : {"Abcd", "Axe", "Banana"})
            list->Items().Add()->SetText({QString::fromLatin1(name)});
    };
    f.g->SetCells(kListCol, 1, QStringLiteral("Axe"));
    auto* list = f.Open<TGridGridDropDown>(kListCol, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), 1) << "the item whose lookup text is the cell's";
    // The wheel moves the selection by one item, from index 1, "Axe", to index 2, "Banana".
    f.Wheel(list, 1);
    EXPECT_EQ(list->Text(), QStringLiteral("Banana"));
    f.Key(list, Qt::Key_Escape);
    EXPECT_EQ(f.g->Cells(kListCol, 1), QStringLiteral("Axe"));

    ASSERT_EQ(f.Open<TGridGridDropDown>(kListCol, 1), list);
    f.Key(list, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->DroppedDown());
    // Row 0 of the pop-up's grid is its header, so item 2, "Banana", stands in row 3.
    const TRect r = list->ColGrid()->CellRect(0, 3);
    QTest::mouseClick(list->ColGrid()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
    EXPECT_FALSE(list->DroppedDown());
    f.Key(list, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(kListCol, 1), QStringLiteral("Banana"));

    // An empty cell opens on the first item.
    ASSERT_EQ(f.Open<TGridGridDropDown>(kListCol, 2), list);
    // The items are those added at the first opening. Index 0 is chosen although the empty cell
    // matches none of them.
    EXPECT_EQ(list->ItemIndex(), 0);
}

TEST(GridDropDownEditors, GridDropDownPicksFromItsSortedGridAndCommits)
{
    DropDownGrid f;
    // As with the multi-column list, items are added only while there are none. They go in
    // unsorted, so that after sorting an item's row no longer follows from its index.
    f.g->OnGetEditorProp = [&](QObject*, int ACol, int, QObject*) {
        auto* editor = dynamic_cast<TGridVxGridDropDown*>(f.g->DropDownEditor(TEditorType::edVxGridDropDown));
        if (ACol != kGridCol || !editor || editor->Items().Count() > 0)
            return;
        editor->Columns().Add()->SetHeader(QStringLiteral("Name"));
        for (const char* name : {"Cherry", "Abcd", "Axe", "Banana"})
            editor->Items().Add()->SetText({QString::fromLatin1(name)});
        editor->SetSorting(VxGridDropDown::TGridSorting::gsSingleColumn);
    };
    f.g->SetCells(kGridCol, 1, QStringLiteral("Ax"));
    auto* editor = f.Open<TGridVxGridDropDown>(kGridCol, 1);
    ASSERT_NE(editor, nullptr);
    // Counted in the order they were added, "Axe" is item 2, after "Cherry" and "Abcd". "Ax" is
    // only its beginning, which is enough to select the item but does not complete the editor's
    // text.
    EXPECT_EQ(editor->ItemIndex(), 2) << "the first item whose lookup text begins with the cell's";
    EXPECT_EQ(editor->Text(), QStringLiteral("Ax")) << "the cell's text as it stands";
    f.Key(editor, Qt::Key_Down);   // closed: Down enters the value and moves on
    EXPECT_EQ(f.g->Cells(kGridCol, 1), QStringLiteral("Ax"));
    EXPECT_EQ(f.g->Row(), 2);

    // Opened, sorted by a click on the header, and a row taken by a click: the item that row shows.
    ASSERT_EQ(f.Open<TGridVxGridDropDown>(kGridCol, 1), editor);
    f.Key(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->DroppedDown());
    VxGridDropDown::TVxColGrid* grid = editor->Grid();
    const TRect header = grid->CellRect(0, 0);
    // Row 0 is the header, and a click on it sorts the column upwards: Abcd, Axe, Banana, Cherry
    // in rows 1 to 4.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(header.Left + 5, header.Top + 5));
    ASSERT_EQ(grid->Cells(0, 4), QStringLiteral("Cherry"));
    const TRect r = grid->CellRect(0, 4);
    // Row 4 shows "Cherry", which was added first. Taking the row number for an item index would
    // pick the fourth item added, "Banana", so this click proves that the sorted row is traced
    // back to its item.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 5));
    EXPECT_FALSE(editor->DroppedDown());
    EXPECT_EQ(editor->Text(), QStringLiteral("Cherry"));
    f.Key(editor, Qt::Key_Return);
    EXPECT_EQ(f.g->Cells(kGridCol, 1), QStringLiteral("Cherry"));
    EXPECT_FALSE(editor->isVisible());

    // Esc after a change leaves the cell as it was, and an empty cell opens on the first item.
    ASSERT_EQ(f.Open<TGridVxGridDropDown>(kGridCol, 1), editor);
    QTest::keyClicks(editor, QStringLiteral("B"));
    EXPECT_EQ(editor->Text(), QStringLiteral("Banana")) << "typing finds the item";
    f.Key(editor, Qt::Key_Escape);
    EXPECT_EQ(f.g->Cells(kGridCol, 1), QStringLiteral("Cherry"));
    EXPECT_TRUE(f.GridFocused());
    ASSERT_EQ(f.Open<TGridVxGridDropDown>(kGridCol, 3), editor);
    EXPECT_EQ(editor->ItemIndex(), 0);
    // The first item is selected but its text is not put into the editor, which stays as empty as
    // the cell.
    EXPECT_EQ(editor->Text(), QString());
}

// A pop-up that is opened and closed before any event is handled may leave work behind in the
// event queue. The test runs the queue afterwards and checks that the editor is still there, has
// the focus and has not been altered.
TEST(GridDropDownEditors, PopupClosedBeforeTheEventLoopTurnsLeavesTheEditorFocused)
{
    DropDownGrid f;
    const int kinds[] = {1, 2, kCalcCol, kTimeCol, kDetailCol, kColorCol, kListCol, kGridCol};
    // The keys that close the pop-up and go on with the edit (Esc and Enter end it as well).
    for (Qt::Key close : {Qt::Key_F4, Qt::Key_Up}) {
        // F4 closes the pop-up by itself, Up only together with Alt, so the modifier is chosen
        // with the key.
        const Qt::KeyboardModifiers mods = close == Qt::Key_Up ? Qt::AltModifier : Qt::NoModifier;
        for (int col : kinds) {
            SCOPED_TRACE(testing::Message() << "column " << col << (close == Qt::Key_F4 ? ", F4" : ", Alt+Up"));
            f.g->SetCells(col, 1, QString());
            auto* editor = f.Open<TVxCustomDropDown>(col, 1);
            ASSERT_NE(editor, nullptr);
            // Alt+Down and the closing key at once, as a quick hand types them; then the loop runs.
            f.Type(Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(editor->DroppedDown());
            f.Type(close, mods);
            EXPECT_FALSE(editor->DroppedDown());
            // Text, selection and caret are noted before the loop runs. Getting the focus back
            // must not select the text again or move the caret, or the user's next key would land
            // in the wrong place.
            const QString text = editor->text(), selected = editor->selectedText();
            const int caret = editor->cursorPosition();
            QApplication::processEvents();   // the loop turns
            EXPECT_TRUE(editor->isVisible()) << "the cell is still being edited";
            // The window system gives the activation back from the closed pop-up in its own time.
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.Focused() == editor; }, 5000)) << "the focus is back in the editor";
            EXPECT_EQ(editor->text(), text);
            EXPECT_EQ(editor->selectedText(), selected);
            EXPECT_EQ(editor->cursorPosition(), caret);
            f.Type(Qt::Key_Escape);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_TRUE(f.GridFocused());
        }
    }
}

// Each picker raises two events on Enter. The first only tells what was picked; the second gets it
// by reference, and what it leaves there is what goes into the cell.
TEST(GridDropDownEditors, PickerEventsTellThePickAndMayChangeWhatIsWritten)
{
    DropDownGrid f;
    QStringList told;
    f.g->OnColorSelect = [&](QObject*, int ACol, int ARow, TColor Color, const QString& Value) {
        told << QStringLiteral("colour %1,%2 %3 %4").arg(ACol).arg(ARow).arg(Color, 0, 16).arg(Value);
    };
    f.g->OnColorSelected = [&](QObject*, int ACol, int ARow, TColor& Color, QString& Value) {
        told << QStringLiteral("colour selected %1,%2").arg(ACol).arg(ARow);
        Color = 0x123456;
        Value = QStringLiteral("chosen");
    };
    f.g->SetColors(kColorCol, 1, clRed);
    auto* colour = f.Open<TGridColorDropDown>(kColorCol, 1);
    ASSERT_NE(colour, nullptr);
    f.Wheel(colour, 1);
    const TColor turned = colour->SelectedColor();
    ASSERT_NE(turned, clRed);
    f.Key(colour, Qt::Key_Return);
    // The list fixes the order as well as the content: OnColorSelect comes first, with the colour
    // as picked, and OnColorSelected after it.
    EXPECT_EQ(told, (QStringList{QStringLiteral("colour %1,1 %2 %3")
                                     .arg(kColorCol)
                                     .arg(turned, 0, 16)
                                     .arg(colour->SelectedColorText()),
                                 QStringLiteral("colour selected %1,1").arg(kColorCol)}));
    // Both values come from the OnColorSelected handler, not from the wheel.
    EXPECT_EQ(f.g->Colors(kColorCol, 1), TColor(0x123456));
    EXPECT_EQ(f.g->Cells(kColorCol, 1), QStringLiteral("chosen"));

    TCustomImageList images(16, 16);
    AddFourImages(images);
    f.g->SetGridImages(&images);
    f.g->AddDataImage(kImageCol, 1, 0, TCellHAlign::haLeft, TCellVAlign::vaTop);
    f.g->SetCells(kImageCol, 1, QStringLiteral("1"));
    // Emptied so that the comparison below sees the image event alone, without the two colour
    // entries.
    told.clear();
    f.g->OnImageSelect = [&](QObject*, int ACol, int ARow, int Index) {
        told << QStringLiteral("image %1,%2 %3").arg(ACol).arg(ARow).arg(Index);
    };
    f.g->OnImageSelected = [&](QObject*, int, int, int& Index) { Index = 0; };
    auto* image = f.Open<TGridImageDropDown>(kImageCol, 1);
    ASSERT_NE(image, nullptr);
    f.Wheel(image, 1);
    f.Key(image, Qt::Key_Return);
    // The cell's index 1 and one wheel step make 2, and that is what is told. The cell gets 0,
    // because OnImageSelected changes the index afterwards.
    EXPECT_EQ(told, QStringList{QStringLiteral("image %1,1 2").arg(kImageCol)});
    EXPECT_EQ(f.g->Cells(kImageCol, 1), QStringLiteral("0")) << "the index OnImageSelected gave";
}

// A click on a button of a drop-down editor's pop-up header or footer reaches the grid, with the cell being edited.
TEST(GridDropDownEditors, PopupHeaderAndFooterButtonsReachTheGrid)
{
    DropDownGrid f;
    QStringList clicks;
    // The text ends in a question mark when the sender is not the grid, so a wrong sender fails
    // the same comparison as a wrong cell or index.
    f.g->OnDropDownHeaderButtonClick = [&](QObject* Sender, int ACol, int ARow, int Index) {
        clicks << QStringLiteral("header %1,%2 #%3%4").arg(ACol).arg(ARow).arg(Index).arg(Sender == f.g ? "" : "?");
    };
    f.g->OnDropDownFooterButtonClick = [&](QObject* Sender, int ACol, int ARow, int Index) {
        clicks << QStringLiteral("footer %1,%2 #%3%4").arg(ACol).arg(ARow).arg(Index).arg(Sender == f.g ? "" : "?");
    };
    auto* memo = f.Open<TGridMemoDropDown>(1, 3);
    ASSERT_NE(memo, nullptr);
    // The header and footer are set on the open editor itself here, after Open. The next test sets
    // them on the grid and lets the opening bring them over.
    memo->DropDownHeader().SetVisible(true);
    memo->DropDownHeader().Buttons().Add()->SetCaption(QStringLiteral("H"));
    memo->DropDownFooter().SetVisible(true);
    memo->DropDownFooter().Buttons().Add()->SetCaption(QStringLiteral("A"));
    memo->DropDownFooter().Buttons().Add()->SetCaption(QStringLiteral("B"));
    ASSERT_NO_FATAL_FAILURE(ClickHeaderAndFooterButtons(f, memo));
    EXPECT_EQ(clicks, (QStringList{"header 1,3 #0", "footer 1,3 #1"}));
}

// The header and footer an application sets on the grid reach the editor at each opening, so their buttons show
// and reach the grid, in the kinds whose own look hides them too; a grid that hides them hides them everywhere.
TEST(GridDropDownEditors, GridHeaderAndFooterReachTheEditorAtEachOpening)
{
    DropDownGrid f;
    QStringList clicks;
    f.g->OnDropDownHeaderButtonClick = [&](QObject*, int ACol, int ARow, int Index) {
        clicks << QStringLiteral("header %1,%2 #%3").arg(ACol).arg(ARow).arg(Index);
    };
    f.g->OnDropDownFooterButtonClick = [&](QObject*, int ACol, int ARow, int Index) {
        clicks << QStringLiteral("footer %1,%2 #%3").arg(ACol).arg(ARow).arg(Index);
    };
    f.g->ControlLook().DropDownHeader().SetVisible(true);
    f.g->ControlLook().DropDownHeader().Buttons().Add()->SetCaption(QStringLiteral("H"));
    f.g->ControlLook().DropDownFooter().SetVisible(true);
    f.g->ControlLook().DropDownFooter().Buttons().Add()->SetCaption(QStringLiteral("A"));
    f.g->ControlLook().DropDownFooter().Buttons().Add()->SetCaption(QStringLiteral("B"));
    auto* memo = f.Open<TGridMemoDropDown>(1, 2);
    ASSERT_NE(memo, nullptr);
    // The application gave these buttons to the grid and not to the editor; their number shows
    // that the opening carried them across.
    EXPECT_EQ(memo->DropDownFooter().Buttons().Count(), 2);
    ASSERT_NO_FATAL_FAILURE(ClickHeaderAndFooterButtons(f, memo));
    EXPECT_EQ(clicks, (QStringList{"header 1,2 #0", "footer 1,2 #1"}));
    f.Key(memo, Qt::Key_Escape);   // closes the pop-up and ends the edit

    // The next opening takes the grid's look as it stands then.
    f.g->ControlLook().DropDownFooter().Buttons().Add()->SetCaption(QStringLiteral("C"));
    memo = f.Open<TGridMemoDropDown>(1, 3);
    ASSERT_NE(memo, nullptr);
    // Three and not five: the grid's buttons take the place of the two from the last opening and
    // are not added to them.
    EXPECT_EQ(memo->DropDownFooter().Buttons().Count(), 3);

    f.Key(memo, Qt::Key_Escape);

    for (const int col : {2, kCalcCol, kTimeCol, kColorCol}) {   // track bar, calculator, time and colour pickers
        SCOPED_TRACE(col);
        // The handlers keep appending to one list, so it is emptied for each column, and the
        // comparison sees just this editor's two clicks.
        clicks.clear();
        auto* editor = f.Open<TVxCustomDropDown>(col, 1);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->DropDownHeader().Visible());
        EXPECT_TRUE(editor->DropDownFooter().Visible());
        ASSERT_NO_FATAL_FAILURE(ClickHeaderAndFooterButtons(f, editor));
        EXPECT_EQ(clicks, (QStringList{QStringLiteral("header %1,1 #0").arg(col),
                                       QStringLiteral("footer %1,1 #1").arg(col)}));
        f.Type(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->DroppedDown(); }, 5000));
        // Moving the focus to the grid makes sure the edit is over, whether or not Esc has ended
        // it along with the pop-up. An editor still open would get in the way of the next column.
        f.g->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible(); }, 5000));
    }

    f.g->ControlLook().DropDownHeader().SetVisible(false);
    f.g->ControlLook().DropDownFooter().SetVisible(false);
    // The memo editor had both parts showing when it was last opened, so hiding them has to reach
    // an editor that already exists.
    memo = f.Open<TGridMemoDropDown>(1, 1);
    ASSERT_NE(memo, nullptr);
    f.Key(memo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(memo->DroppedDown());
    EXPECT_FALSE(memo->DropDownForm()->Header()->isVisible());
    EXPECT_FALSE(memo->DropDownForm()->Footer()->isVisible());
}

// With DirectComboDrop every drop-down editor opens with its pop-up, and without it with none; each editor takes
// the grid's style, the one set before it was made and one set later, when it opens again.
TEST(GridDropDownEditors, EveryKindOpensAsTheGridSays)
{
    for (const bool direct : {false, true}) {
        // Each setting gets a new grid. In one kept from the round before, the editors would exist
        // already, and no style could be set ahead of their making.
        DropDownGrid f;
        f.g->MouseActions().SetDirectComboDrop(direct);
        // The first style is set while the grid has no editor, the second when every column has
        // had one.
        for (const TZarnStyle style : {TZarnStyle::tsOffice2007Obsidian, TZarnStyle::tsWindows7}) {
            f.g->SetComponentStyle(style);
            for (int c = 1; c <= int(std::size(kColumnKinds)); ++c) {
                SCOPED_TRACE(testing::Message() << "column " << c << (direct ? ", DirectComboDrop" : "") << ", style "
                                                << int(style));
                f.Go(c, 1);
                f.Key(f.g->viewport(), Qt::Key_F2);
                // The open pop-up may hold the focus: the editor is the grid's of the kind.
                auto* editor = dynamic_cast<TVxCustomDropDown*>(f.g->DropDownEditor(kColumnKinds[c - 1])->Widget());
                ASSERT_NE(editor, nullptr);
                ASSERT_TRUE(editor->isVisible());
                EXPECT_EQ(editor->GetComponentStyle(), style);
                // One Esc ends the edit, in the open pop-up as in the closed editor.
                if (direct)
                    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->DroppedDown(); }, 5000));
                else
                    EXPECT_FALSE(editor->DroppedDown());
                f.Type(Qt::Key_Escape);
                // The next F2 goes to the grid's viewport, so the editor must be gone and the
                // focus back before the loop moves on.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible() && f.GridFocused(); }, 5000));
            }
        }
    }
}

// Each change of the memo is the cell's edit text while the pop-up is open: the cell follows the typing; Esc
// then leaves the cell as it was before the edit.
TEST(GridDropDownEditors, TheMemosTypingIsTheCellsEditText)
{
    DropDownGrid f;
    auto* memo = OpenMemoOnFirstCell(f);
    ASSERT_NE(memo, nullptr);
    f.Key(memo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(memo->DroppedDown());
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("first")) << "opening writes nothing";
    QPlainTextEdit* lines = memo->Memo();
    lines->moveCursor(QTextCursor::End);
    QTest::keyClick(lines, Qt::Key_Return);
    QTest::keyClicks(lines, QStringLiteral("se"));
    // The cell already has the new line and the two letters, with the pop-up still open and no
    // Enter pressed.
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("first\r\nse"));
    EXPECT_TRUE(memo->DroppedDown());
    f.Key(lines, Qt::Key_F4);
    ASSERT_FALSE(memo->DroppedDown());
    // F4 kept the typed lines, and the cell has them by now. Esc therefore has to put the old text
    // back, as merely writing nothing more would leave "se" in the cell.
    f.Key(memo, Qt::Key_Escape);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(f.g->Cells(1, 1), QStringLiteral("first"));
}
