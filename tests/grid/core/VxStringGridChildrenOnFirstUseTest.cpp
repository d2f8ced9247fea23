/*
 * Checks that a string grid starts without its helper widgets and that a given use creates just
 * the ones that use needs. A table of cases pairs a user action or call with the helper names
 * expected afterwards. Each case runs on a fresh, shown and focused grid: the children are listed
 * before the action, the action runs, and they are listed again. Focus matters because several
 * actions are real key presses and mouse clicks.
 */
#include "grid/core/VxStringGrid.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/FilterDropDown.h"
#include "grid/interaction/GridFormControls.h"
#include "grid/interaction/SearchPanel.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The cast also accepts classes derived from W, so one object can answer to two kinds. As a plain
// function per type, it can be stored in a table of function pointers.
template <class W>
bool Is(QObject* o)
{
    return dynamic_cast<W*>(o) != nullptr;
}

// The grid's own helpers by kind (not all of them declare themselves to Qt's casts), an open filter list in
// the viewport included; the scroll area's own bars live in their containers, not here.
QStringList MadeChildren(const TVxStringGrid& g)
{
    using Kind = std::pair<const char*, bool (*)(QObject*)>;
    // Names come out in the order of this table, not in the order of creation, so a case expecting
    // several helpers must list them in this order.
    const Kind kinds[] = {
        {"search panel", Is<TSearchPanel>},      {"drop list", Is<TDropList>},
        {"drop check list", Is<TDropCheckList>}, {"check box", Is<TGridCheckBox>},
        {"unit edit button", Is<TGridUnitEditBtn>}, {"edit button", Is<TGridEditBtn>},
        {"push button", Is<TGridButton>},        {"fixed edit", Is<TGridTransEdit>},
        {"fixed combo", Is<TGridTransCombo>},    {"control edit", Is<TControlEdit>},
        {"control combo", Is<TControlCombo>},    {"scroll bar", Is<QScrollBar>},
    };
    QStringList made;
    // Only direct children of the grid and its viewport are looked at, and two of a kind give the
    // name twice. A unit edit button is kept out of the "edit button" kind, so it is reported
    // once, under its own name.
    for (const auto& [name, is] : kinds)
        for (QObject* child : g.children() + g.viewport()->children())
            if (is(child) && !(is == Is<TGridEditBtn> && Is<TGridUnitEditBtn>(child)))
                made << QString::fromLatin1(name);
    return made;
}

// The window is declared before the grid because the grid's initializer takes its address; as the
// Qt parent it also deletes the grid. The editor hook captures this object, so it must stay in
// place while the grid lives.
struct ShownGrid {
    QWidget window;
    TVxStringGrid* g = new TVxStringGrid(&window);
    TEditorType kind = TEditorType::edNormal;
    ShownGrid()
    {
        g->SetColCount(4);
        g->SetRowCount(5);
        g->SetEnableHTML(true);
        // The hook reads the field at each call, so EditWith can choose the editor long after
        // construction.
        g->OnGetEditorType = [this](QObject*, int, int, TEditorType& e) { e = kind; };
        g->resize(500, 300);
        window.resize(520, 320);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        g->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }, 5000));
    }
    // Keys go to whichever widget holds the focus, which may be an open editor and not the grid.
    void Key(Qt::Key k)
    {
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClick(w, k);
    }
    // The kind is set before F2, since the grid asks the hook for the editor type of the cell.
    void EditWith(TEditorType Kind)
    {
        kind = Kind;
        g->SetOptions(g->Options() | TGridOption::goEditing);
        g->SetCol(2);
        g->SetRow(2);
        Key(Qt::Key_F2);
    }
    // X and Y count from the top left corner of column 2's header cell.
    void ClickHeader(int X, int Y)
    {
        const TRect header = g->CellRect(2, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(header.Left + X, header.Top + Y));
    }
    void EnterOnControl(const char* Type)
    {
        g->SetCells(2, 2, QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"c\" VALUE=\"x\" WIDTH=\"60\">").arg(Type));
        g->SetCol(2);
        g->SetRow(2);
        Key(Qt::Key_Return);
    }
    // Rows 1 to 4 get the distinct values v1 to v4, so the list has something to offer. The click
    // lands 8 pixels inside the right edge: in a header 100 wide, at X 92.
    void OpenFilter(bool Check)
    {
        g->SetFilterDropDownAuto(true);
        g->SetFilterDropDownCheck(Check);
        for (int r = 1; r < 5; ++r)
            g->SetCells(2, r, QStringLiteral("v%1").arg(r));
        ClickHeader(g->CellRect(2, 0).Width() - 8, 5);
    }
};

} // namespace

// A table window's grid makes its hidden helpers only when they are first used, each by its own use.
TEST(VxStringGrid, MakesEachHiddenHelperOnlyWhenFirstUsed)
{
    struct Case {
        const char* name;
        std::function<void(ShownGrid&)> use;
        QStringList made;
        // Left null where no single helper is shown, which skips the visibility checks.
        std::function<QWidget*(TVxStringGrid&)> shown;   // the helper the use shows, if any
    };
    const Case cases[] = {
        {"showing the search footer", [](ShownGrid& s) { s.g->SearchFooter().SetVisible(true); },
         {"search panel"}, [](TVxStringGrid& g) -> QWidget* { return g.SearchPanel(); }},
        {"opening a filter list", [](ShownGrid& s) { s.OpenFilter(false); }, {"drop list"},
         [](TVxStringGrid& g) -> QWidget* { return g.DropList(); }},
        {"opening a checked filter list", [](ShownGrid& s) { s.OpenFilter(true); }, {"drop check list"},
         [](TVxStringGrid& g) -> QWidget* { return g.DropCheckList(); }},
        {"editing a check-box cell", [](ShownGrid& s) { s.EditWith(TEditorType::edCheckBox); }, {"check box"},
         [](TVxStringGrid& g) -> QWidget* { return g.EditCheck(); }},
        {"editing an edit-button cell", [](ShownGrid& s) { s.EditWith(TEditorType::edEditBtn); }, {"edit button"},
         [](TVxStringGrid& g) -> QWidget* { return g.EditBtn(); }},
        {"editing a unit cell", [](ShownGrid& s) { s.EditWith(TEditorType::edUnitEditBtn); },
         {"unit edit button"}, [](TVxStringGrid& g) -> QWidget* { return g.UnitEditBtn(); }},
        {"editing a button cell", [](ShownGrid& s) { s.EditWith(TEditorType::edButton); }, {"push button"},
         [](TVxStringGrid& g) -> QWidget* { return g.GridButton(); }},
        {"clicking an editable header",
         [](ShownGrid& s) {
             s.g->MouseActions().SetFixedRowsEdit(TGridFixedCellEdit::fceLeftClick);
             // Near the left edge, away from the right end where OpenFilter clicks.
             s.ClickHeader(5, 5);
         },
         {"fixed edit"}, [](TVxStringGrid& g) -> QWidget* { return g.TransEdit(); }},
        {"clicking a header edited by a list",
         [](ShownGrid& s) {
             s.g->MouseActions().SetFixedRowsEdit(TGridFixedCellEdit::fceLeftClick);
             s.g->MouseActions().SetFixedRowsEditor(TGridFixedCellEditor::fceComboList);
             s.ClickHeader(5, 5);
         },
         {"fixed combo"}, [](TVxStringGrid& g) -> QWidget* { return g.TransCombo(); }},
        {"Enter on an edit control in a cell", [](ShownGrid& s) { s.EnterOnControl("EDIT"); }, {"control edit"},
         [](TVxStringGrid& g) -> QWidget* { return g.ControlEdit(); }},
        {"Enter on a combo control in a cell", [](ShownGrid& s) { s.EnterOnControl("COMBO"); },
         {"control combo"}, [](TVxStringGrid& g) -> QWidget* { return g.ControlCombo(); }},
        {"listing the editor controls", [](ShownGrid& s) { s.g->EditorControls(); },
         {"check box", "unit edit button", "edit button", "push button", "fixed edit", "fixed combo",
          "control edit", "control combo", "scroll bar", "scroll bar"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownGrid s;
        // Without this check a helper made by the constructor or by showing the window could pass
        // as made by the use.
        EXPECT_EQ(MadeChildren(*s.g), QStringList());
        c.use(s);
        // The whole list is compared, so an extra helper fails the case just as a lacking one
        // does.
        EXPECT_EQ(MadeChildren(*s.g), c.made);
        if (c.shown) {
            QWidget* helper = c.shown(*s.g);
            // A null here ends the whole test, leaving out the remaining cases; the EXPECT checks
            // let them go on.
            ASSERT_NE(helper, nullptr);
            EXPECT_TRUE(s.g->isAncestorOf(helper));
            EXPECT_TRUE(helper->isVisible());
        }
        // Both calls run after every case, whichever editor it opened, while the grid still
        // exists; the window and grid go at the end of this pass.
        s.g->HideInplaceEdit();
        s.g->EndHTMLControlEdit();
    }
}
