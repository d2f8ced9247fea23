// DirectComboDrop opens a cell's list or pop-up with its editor. While it is open, a press outside it ends the edit
// as it ends a text cell's, and Enter with no row moved to takes none: what the cell held stays until the user picks
// or types.
#include "GridDropDownFixture.h"
#include "grid/model/GridText.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The other cell lies above the edited one: the pop-up opens below it.
constexpr int kComboCol = 1, kEditRow = 3, kOtherRow = 1;

struct OpenListGrid : DropDownGrid {
    explicit OpenListGrid(TEditorType Kind)
    {
        g->SetColCount(2);
        ListColumn(kComboCol, Kind);
    }
    bool PopupOpen() const { return QApplication::activePopupWidget() != nullptr; }
    // Opens the cell's editor with F2; its list opens with it.
    void Open(int Row)
    {
        Go(kComboCol, Row);
        Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([this] { return PopupOpen(); }, 5000));
    }
};

struct TOpenKind {
    const char* Name;
    TEditorType Kind;
};
const TOpenKind kOpenKinds[] = {{"combo edit", TEditorType::edComboEdit},
                                {"combo list", TEditorType::edComboList},
                                {"time", TEditorType::edTimePickerDropDown}};

} // namespace

TEST(OpenListEnd, EnterWithNoRowMovedToKeepsATextNoItemHas)
{
    for (const char* cell : {"Zed", "", "<b>x</b> y"}) {
        SCOPED_TRACE(cell);
        OpenListGrid f(TEditorType::edComboEdit);
        f.g->SetCells(kComboCol, kEditRow, QString::fromLatin1(cell));
        f.Open(kEditRow);
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), QString::fromLatin1(cell));
    }
}

TEST(OpenListEnd, DownThenEnterPicksTheRowMovedTo)
{
    OpenListGrid f(TEditorType::edComboEdit);
    f.g->SetCells(kComboCol, kEditRow, QStringLiteral("Zed"));
    f.Open(kEditRow);
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
    EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), QStringLiteral("Apple"));
}

// A press on another cell while the pop-up is open ends the edit as a press ends a text cell's, then reaches the
// cell: nothing was typed, so the edited cell keeps its text, and the pressed cell is current.
TEST(OpenListEnd, APressOutsideTheOpenPopupEndsTheEditAndMovesThere)
{
    for (const bool goTabs : {false, true})
    for (const TOpenKind& k : kOpenKinds) {
        SCOPED_TRACE(testing::Message() << k.Name << (goTabs ? ", goTabs" : ""));
        OpenListGrid f(k.Kind);
        if (goTabs)
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
        f.g->SetCells(kComboCol, kEditRow, QStringLiteral("Zed"));
        f.Open(kEditRow);
        const QPoint other = f.g->viewport()->mapTo(&f.dialog, f.g->CellRect(kComboCol, kOtherRow).toQRect().center());
        QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, other);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.g->Row() == kOtherRow; }, 5000))
            << "edit " << f.g->EditMode() << " row " << f.g->Row() << " popup " << f.PopupOpen();
        EXPECT_FALSE(f.PopupOpen());
        EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), QStringLiteral("Zed"));
    }
}

// A paste while the pop-up is open goes into the edit as typing does, by either shortcut; a text field of the
// pop-up's own (the memo's) takes its paste itself, the cell following it as the edit's text.
TEST(OpenListEnd, APasteIntoTheOpenPopupGoesIntoItsEdit)
{
    const auto local = [](const char* Time) { return QString::fromLatin1(Time).replace(u':', TimeSeparatorChar()); };
    struct TPasted {
        TEditorType Kind;
        QString Cell, Pasted, Written;   // the combo's F2 puts the caret after the text, the time's selects it
    };
    const TPasted kinds[] = {
        {TEditorType::edComboEdit, QStringLiteral("Zed"), QStringLiteral("kiwi"), QStringLiteral("Zedkiwi")},
        {TEditorType::edTimePickerDropDown, local("10:15:30"), local("23:59:59"), local("23:59:59")}};
    const std::pair<Qt::Key, Qt::KeyboardModifier> shortcuts[] = {{Qt::Key_V, Qt::ControlModifier},
                                                                   {Qt::Key_Insert, Qt::ShiftModifier}};
    for (const TPasted& k : kinds)
        for (const auto& [key, modifier] : shortcuts) {
            SCOPED_TRACE(testing::Message() << int(k.Kind) << ", key " << key);
            OpenListGrid f(k.Kind);
            f.g->SetCells(kComboCol, kEditRow, k.Cell);
            f.Open(kEditRow);
            QGuiApplication::clipboard()->setText(k.Pasted);
            f.Press(key, modifier);
            EXPECT_TRUE(f.PopupOpen());
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), k.Written);
        }
    OpenListGrid f(TEditorType::edMemoDropDown);
    f.g->SetCells(kComboCol, kEditRow, QStringLiteral("memo"));
    f.Open(kEditRow);
    auto* memo = qobject_cast<QPlainTextEdit*>(f.Focused());
    ASSERT_TRUE(memo);
    QGuiApplication::clipboard()->setText(QStringLiteral("kiwi"));
    f.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("kiwimemo"));
    EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), QStringLiteral("kiwimemo")) << "the memo's text is the edit text";
}

// The three lists of rows.
const TOpenKind kRowLists[] = {{"detail", TEditorType::edDetailDropDown},
                               {"multi-column", TEditorType::edGridDropDown},
                               {"grid list", TEditorType::edVxGridDropDown}};

// The three lists of rows (the detail picker, the multi-column list, the grid list) with a text typed while the list
// is open: a press on another cell or on a button closes the list and ends the edit as a press ends a text cell's,
// writing what the editor shows, and the press reaches what it fell on. The list only closed, the edit stayed open
// and the cell kept its old text.
TEST(OpenListEnd, APressElsewhereEndsTheEditOfAListOfRowsWithWhatWasTyped)
{
    for (const bool onButton : {false, true})
        for (const TOpenKind& k : kRowLists) {
            SCOPED_TRACE(testing::Message() << k.Name << (onButton ? ", a button" : ", another cell"));
            OpenListGrid f(k.Kind);
            int clicks = 0;
            QObject::connect(f.after, &QPushButton::clicked, [&] { ++clicks; });
            f.g->SetCells(kComboCol, kEditRow, QStringLiteral("Zed"));
            f.Open(kEditRow);
            f.Press("kiwi");
            QWidget* editor = f.g->EditCtrl();
            ASSERT_TRUE(editor);
            auto* field = qobject_cast<QLineEdit*>(editor);
            if (!field)
                field = editor->findChild<QLineEdit*>();
            ASSERT_TRUE(field);
            const QString shown = field->text();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("kiwi"))) << shown.toStdString();
            ASSERT_TRUE(f.PopupOpen());
            const QPoint at = onButton ? f.after->mapTo(&f.dialog, f.after->rect().center())
                                       : f.g->viewport()->mapTo(&f.dialog,
                                                                f.g->CellRect(kComboCol, kOtherRow).toQRect().center());
            QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_FALSE(f.PopupOpen());
            EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), shown);
            if (onButton) {
                EXPECT_EQ(clicks, 1);
                EXPECT_EQ(f.Focused(), f.after);
            } else {
                EXPECT_EQ(f.g->Row(), kOtherRow);
            }
        }
}

namespace {

// The three lists of rows and the combo get the items Abcd, Axe and Banana when the grid asks for their properties.
void GiveRowListsItems(OpenListGrid& f)
{
    f.g->OnGetEditorProp = [&f](QObject*, int, int, QObject*) {
        const QStringList names{QStringLiteral("Abcd"), QStringLiteral("Axe"), QStringLiteral("Banana")};
        f.g->ClearComboString();
        for (const QString& name : names)
            f.g->AddComboString(name);
        if (auto* detail = dynamic_cast<TGridDetailPickerDropDown*>(f.g->DropDownEditor(TEditorType::edDetailDropDown));
            detail && detail->Items().Count() == 0)
            for (const QString& name : names)
                detail->Items().Add()->SetCaption(name);
        if (auto* list = dynamic_cast<TGridGridDropDown*>(f.g->DropDownEditor(TEditorType::edGridDropDown));
            list && list->Items().Count() == 0) {
            list->Columns().Add()->SetHeader(QStringLiteral("Name"));
            for (const QString& name : names)
                list->Items().Add()->SetText({name});
        }
        if (auto* grid = dynamic_cast<TGridVxGridDropDown*>(f.g->DropDownEditor(TEditorType::edVxGridDropDown));
            grid && grid->Items().Count() == 0) {
            grid->Columns().Add()->SetHeader(QStringLiteral("Name"));
            for (const QString& name : names)
                grid->Items().Add()->SetText({name});
        }
    };
}

}   // namespace

// The same with items in the lists, none of which the typed text begins: the multi-column list took the row it had
// moved to on the press outside and dropped the typed "kiwi", where the detail picker and the grid list keep it.
TEST(OpenListEnd, TheListsOfRowsKeepATypedTextNoItemHasOnAPressOutside)
{
    for (const TOpenKind& k : kRowLists) {
        SCOPED_TRACE(k.Name);
        OpenListGrid f(k.Kind);
        GiveRowListsItems(f);
        f.g->SetColCount(10);
        // The cell above, and cells far from the list: in another column above it and beside it.
        for (const QPoint target : {QPoint(kComboCol, kOtherRow), QPoint(8, 1), QPoint(7, 4)})
        for (const bool typedOnCell : {false, true}) {
            SCOPED_TRACE(testing::Message() << "on cell " << target.x() << "," << target.y()
                                            << (typedOnCell ? ", typed on the cell" : ", F2, then typed"));
            f.g->SetCells(kComboCol, kEditRow, QStringLiteral("Axe"));
            if (typedOnCell)
                f.Go(kComboCol, kEditRow);
            else
                f.Open(kEditRow);
            f.Press("kiwi");
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.PopupOpen(); }, 5000));
            auto* field = qobject_cast<QLineEdit*>(f.g->EditCtrl());
            if (!field)
                field = f.g->EditCtrl()->findChild<QLineEdit*>();
            ASSERT_TRUE(field);
            const QString shown = field->text();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("kiwi"))) << shown.toStdString();
            const QPoint other = f.g->viewport()->mapTo(&f.dialog, f.g->CellRect(target.x(), target.y()).toQRect().center());
            QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, other);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !f.g->EditMode() && f.g->Row() == target.y() && f.g->Col() == target.x();
            }, 5000));
            EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), shown);
        }
    }
}

namespace {

// How the user opens the list and what they type or choose in it, and what the field then shows ("" where it
// follows the caret the opening left: the typed word is its end).
struct TListRoad {
    const char* Name;
    bool Direct;        // DirectComboDrop: the list opens with the editor; otherwise F2, then Alt+Down
    bool TypedOnCell;   // the first key starts the edit on the cell
    bool SelectAllBeforeOpen;
    bool SelectAllInList;
    const char* Typed;   // nullptr: Down moves the list's row instead
    const char* Shown;
};
const TListRoad kListRoads[] = {
    {"typed on the cell, first letter names an item", true, true, false, false, "Apfel", "Apfel"},
    {"F2, Ctrl+A in the list, kiwi", true, false, false, true, "kiwi", "kiwi"},
    {"F2, first letter names an item", true, false, false, false, "Apfel", ""},
    {"Alt+Down, Ctrl+A in the list, first letter names an item", false, false, false, true, "Apfel", "Apfel"},
    {"Ctrl+A, Alt+Down, typed over the selected text", false, false, true, false, "kiwi", ""},
    {"F2, Down picks the next row", true, false, false, false, nullptr, "Banana"},
    {"Alt+Down, Down picks the next row", false, false, false, false, nullptr, "Banana"},
};

enum class TListEnd { Enter, Tab, Escape, OtherCell, Button, OtherWindow };
const std::pair<TListEnd, const char*> kListEnds[] = {{TListEnd::Enter, "Enter"},
                                                      {TListEnd::Tab, "Tab"},
                                                      {TListEnd::Escape, "Escape"},
                                                      {TListEnd::OtherCell, "a click on another cell"},
                                                      {TListEnd::Button, "a click on a button"},
                                                      {TListEnd::OtherWindow, "a click on another window"}};

QLineEdit* EditorField(TVxStringGrid& g)
{
    QWidget* editor = g.EditCtrl();
    auto* field = qobject_cast<QLineEdit*>(editor);
    return field || !editor ? field : editor->findChild<QLineEdit*>();
}

}   // namespace

// The detail picker, the multi-column list, the grid list and the editable combo over the items Abcd, Axe and
// Banana, the cell holding Axe: whatever the user typed into the open list (a first letter that names an item,
// after Ctrl+A, over a selected text) or picked in it, every end of the edit writes what the field shows, and
// Escape what the cell held. A first letter moved the list's row by its own search and Ctrl+A reached the list, and
// a press outside then wrote that row (Abcd) or the opening one (Axe). The combo's open list stood on its first
// item, not on the one its field named; Ctrl+A there reached the list, and the arrows moved its row with the field
// left behind.
TEST(OpenListEnd, EveryEndOfAnOpenListWritesWhatTheFieldShows)
{
    QPushButton otherWindow(QStringLiteral("elsewhere"));
    otherWindow.setGeometry(900, 50, 160, 60);
    otherWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
    for (const TOpenKind& k : {kRowLists[0], kRowLists[1], kRowLists[2], kOpenKinds[0]})
        for (const TListRoad& road : kListRoads)
            for (const auto& [end, endName] : kListEnds) {
                SCOPED_TRACE(testing::Message() << k.Name << ", " << road.Name << ", ended by " << endName);
                OpenListGrid f(k.Kind);
                GiveRowListsItems(f);
                f.g->MouseActions().SetDirectComboDrop(road.Direct);
                f.g->SetCells(kComboCol, kEditRow, QStringLiteral("Axe"));
                f.dialog.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
                if (road.TypedOnCell) {
                    f.Go(kComboCol, kEditRow);
                } else if (road.Direct) {
                    f.Open(kEditRow);
                } else {
                    f.Go(kComboCol, kEditRow);
                    f.Press(Qt::Key_F2);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorField(*f.g) && EditorField(*f.g)->hasFocus(); }));
                    if (road.SelectAllBeforeOpen)
                        f.Press(Qt::Key_A, Qt::ControlModifier);
                    f.Press(Qt::Key_Down, Qt::AltModifier);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PopupOpen(); }, 5000));
                }
                if (road.SelectAllInList)
                    f.Press(Qt::Key_A, Qt::ControlModifier);
                if (road.Typed)
                    f.Press(road.Typed);
                else
                    f.Press(Qt::Key_Down);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.PopupOpen() && EditorField(*f.g); }, 5000));
                const QString shown = EditorField(*f.g)->text();
                if (*road.Shown)
                    EXPECT_EQ(shown, QString::fromLatin1(road.Shown));
                else
                    EXPECT_TRUE(shown.endsWith(QString::fromLatin1(road.Typed))) << shown.toStdString();
                const auto clickOn = [&](QWidget* w, QPoint at) {
                    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(w->window(), at));
                };
                switch (end) {
                case TListEnd::Enter:
                    f.Press(Qt::Key_Return);
                    break;
                case TListEnd::Tab:
                    f.Press(Qt::Key_Tab);
                    break;
                case TListEnd::Escape:
                    f.Press(Qt::Key_Escape);
                    break;
                case TListEnd::OtherCell:
                    clickOn(f.g->viewport(), f.g->CellRect(kComboCol, kOtherRow).toQRect().center());
                    break;
                case TListEnd::Button:
                    clickOn(f.after, f.after->rect().center());
                    break;
                case TListEnd::OtherWindow:
                    // The list closes; the edit waits for its window, and ends by Enter there.
                    clickOn(&otherWindow, otherWindow.rect().center());
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.PopupOpen(); }, 5000));
                    ASSERT_TRUE(f.g->EditMode());
                    EXPECT_EQ(EditorField(*f.g)->text(), shown);
                    f.dialog.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
                    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorField(*f.g) && EditorField(*f.g)->hasFocus(); }));
                    f.Press(Qt::Key_Return);
                    break;
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
                EXPECT_FALSE(f.PopupOpen());
                EXPECT_EQ(f.g->Cells(kComboCol, kEditRow), end == TListEnd::Escape ? QStringLiteral("Axe") : shown);
            }
}
