#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/edit/EditLink.h"
#include "grid/edit/editors/GridEditors.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A program's own editor: a line edit, or a list whose current item is the value.
class LineLink : public TEditLink {
public:
    QLineEdit* Edit = nullptr;
    QWidget* GetEditControl() override { return Edit; }
    void CreateEditor(QWidget* AParent) override
    {
        if (!Edit)
            Edit = new QLineEdit(AParent);
        else if (Edit->parentWidget() != AParent)
            Edit->setParent(AParent);
    }
    QString GetEditorValue() override { return Edit->text(); }
    void SetEditorValue(const QString& s) override { Edit->setText(s); }
};

class ListLink : public TEditLink {
public:
    QListWidget* List = nullptr;
    QWidget* GetEditControl() override { return List; }
    void CreateEditor(QWidget* AParent) override
    {
        if (List)
            return;
        List = new QListWidget(AParent);
        List->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    }
    QString GetEditorValue() override { return List->currentItem() ? List->currentItem()->text() : QString(); }
    void SetEditorValue(const QString& s) override
    {
        const auto found = List->findItems(s, Qt::MatchExactly);
        List->setCurrentItem(found.isEmpty() ? List->item(0) : found.first());
    }
};

// A program's own combo box, editable, holding three fruits.
class ComboLink : public TEditLink {
public:
    QPointer<QComboBox> Combo;   // goes with the grid it was made in
    QWidget* GetEditControl() override { return Combo; }
    void CreateEditor(QWidget* AParent) override
    {
        if (Combo)
            return;
        Combo = new QComboBox(AParent);
        Combo->setEditable(true);
        Combo->addItems({QStringLiteral("apple"), QStringLiteral("kiwi"), QStringLiteral("pear")});
    }
    QString GetEditorValue() override { return Combo ? Combo->currentText() : QString(); }
    void SetEditorValue(const QString& s) override
    {
        if (Combo)
            Combo->setCurrentIndex(Combo->findText(s));
    }
};

// A shown grid whose column 1 is edited by the link, moving down after Enter.
struct LinkGrid {
    QWidget window;
    TVxStringGrid& g = *new TVxStringGrid(&window);
    explicit LinkGrid(TEditLink* link)
    {
        g.SetColCount(4);
        g.SetRowCount(5);
        g.SetColWidths(1, 120);
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.Navigation().SetAdvanceOnEnter(true);
        g.Navigation().SetAdvanceDirection(TAdvanceDirection::adTopBottom);
        g.SetEditLink(link);
        g.OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol == 1 || ACol == 2)
                e = TEditorType::edCustom;
        };
        g.resize(500, 300);
        window.resize(500, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        g.setFocus();
    }
    void Open(int c, int r)
    {
        g.SetCol(c);
        g.SetRow(r);
        g.setFocus();
        QTest::keyClick(g.viewport(), Qt::Key_F2);
    }
};

} // namespace

TEST(EditLink, OpensOverTheCellCommitsOnEnterAndRestoresOnEsc)
{
    LineLink link;
    LinkGrid f(&link);
    f.g.SetCells(1, 1, QStringLiteral("before"));
    f.Open(1, 1);
    ASSERT_NE(link.Edit, nullptr);
    EXPECT_TRUE(link.Edit->hasFocus());
    EXPECT_EQ(link.Edit->parentWidget(), &f.g);
    EXPECT_EQ(link.Edit->x(), f.g.CellRect(1, 1).Left);
    EXPECT_EQ(link.Edit->text(), QStringLiteral("before"));
    link.Edit->selectAll();
    QTest::keyClicks(link.Edit, QStringLiteral("after"));
    QTest::keyClick(link.Edit, Qt::Key_Return);
    EXPECT_EQ(f.g.Cells(1, 1), QStringLiteral("after"));
    EXPECT_FALSE(link.Edit->isVisible());
    EXPECT_EQ(f.g.Row(), 2) << "Enter moves on";

    f.Open(1, 1);
    QTest::keyClicks(link.Edit, QStringLiteral(" and more"));
    QTest::keyClick(link.Edit, Qt::Key_Escape);
    EXPECT_EQ(f.g.Cells(1, 1), QStringLiteral("after")) << "Esc puts back the value from before the edit";
    EXPECT_FALSE(link.Edit->isVisible());
}

TEST(EditLink, WantedKeysStayWithTheControl)
{
    struct Case { Qt::Key key; bool wantUpDown, wantHomeEnd; bool leaves; };
    const Case cases[] = {
        {Qt::Key_Down, true, false, false},  {Qt::Key_Down, false, false, true},
        {Qt::Key_Home, false, false, false}, {Qt::Key_End, false, false, true},
        {Qt::Key_End, false, true, false},
    };
    ListLink link;
    LinkGrid f(&link);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1").arg(c.key).toStdString());
        link.SetWantKeyUpDown(c.wantUpDown);
        link.SetWantKeyHomeEnd(c.wantHomeEnd);
        f.Open(1, 1);
        ASSERT_TRUE(link.List && link.List->hasFocus());
        QTest::keyClick(link.List, c.key);
        EXPECT_EQ(link.List->isVisible(), !c.leaves);
        if (!c.leaves)
            QTest::keyClick(link.List, Qt::Key_Escape);
    }
    link.SetWantKeyUpDown(true);
    f.Open(1, 1);
    QTest::keyClick(link.List, Qt::Key_Down);
    EXPECT_EQ(link.GetEditorValue(), QStringLiteral("two")) << "the list moves";
    QTest::keyClick(link.List, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(link.List->isVisible()) << "Alt+Down stays with WantKeyUpDown, Alt before it too";
    const QString shown = link.GetEditorValue();
    QTest::keyClick(link.List, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(link.List->isVisible()) << "Alt with any other key leaves";
    EXPECT_EQ(f.g.Cells(1, 1), shown);
}

TEST(EditLink, TabToNextAtEndOpensTheEditorOfTheNextCell)
{
    LineLink link;
    LinkGrid f(&link);
    f.g.SetOptions(f.g.Options() | TGridOption::goTabs);
    f.g.Navigation().SetTabToNextAtEnd(true);
    f.Open(1, 1);
    QTest::keyClicks(link.Edit, QStringLiteral("x"));
    QTest::keyClick(link.Edit, Qt::Key_Tab);
    EXPECT_EQ(f.g.Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(f.g.Col(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.Edit->isVisible() && link.Edit->hasFocus(); }, 5000))
        << "the editor opens again in the new cell";
    EXPECT_EQ(link.Edit->x(), f.g.CellRect(2, 1).Left);
}

TEST(EditLink, RefusedValueKeepsTheEditorOpenWithTheCorrectedText)
{
    LineLink link;
    LinkGrid f(&link);
    f.g.OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) {
        valid = value != "bad";
        if (!valid)
            value = QStringLiteral("fixed");
    };
    f.Open(1, 1);
    QTest::keyClicks(link.Edit, QStringLiteral("bad"));
    QTest::keyClick(link.Edit, Qt::Key_Return);
    EXPECT_TRUE(link.Edit->isVisible() && link.Edit->hasFocus());
    EXPECT_EQ(link.Edit->text(), QStringLiteral("fixed"));
    EXPECT_EQ(f.g.Row(), 1) << "no move after a refused value";
    link.Edit->setText(QStringLiteral("good"));
    QTest::keyClick(link.Edit, Qt::Key_Return);
    EXPECT_EQ(f.g.Cells(1, 1), QStringLiteral("good"));
    EXPECT_EQ(f.g.Row(), 2);
}

TEST(EditLink, PopupLeftWithEnterKeepsItsValue)
{
    LineLink link;
    link.SetEditStyle(TEditStyle::esPopup);
    link.SetPopupWidth(150);
    link.SetPopupHeight(40);
    LinkGrid f(&link);
    f.Open(1, 1);
    ASSERT_NE(link.Edit, nullptr);
    EXPECT_NE(link.Edit->window(), &f.window) << "the control sits in a pop-up window of its own";
    EXPECT_EQ(link.Edit->width(), 150);
    QTest::keyClicks(link.Edit, QStringLiteral("typed"));
    QTest::keyClick(link.Edit, Qt::Key_Return);
    EXPECT_EQ(f.g.Cells(1, 1), QStringLiteral("typed"));
    EXPECT_FALSE(link.Edit->window()->isVisible());
}

// A program's own combo box reports each pick and each typed text through OnComboChange, as the grid's own combo
// does; loading the cell's value on opening reports nothing.
TEST(EditLink, AComboControlReportsPicksAndTypedTextThroughOnComboChange)
{
    ComboLink link;
    link.SetWantKeyUpDown(true);   // the arrows step through the items instead of leaving the cell
    LinkGrid f(&link);
    f.g.SetCells(1, 2, QStringLiteral("kiwi"));
    QStringList reported;
    f.g.OnComboChange = [&](QObject*, int ACol, int ARow, int AItemIndex, const QString& ASelection) {
        reported << QStringLiteral("%1,%2 %3 %4").arg(ACol).arg(ARow).arg(AItemIndex).arg(ASelection);
    };
    f.Open(1, 2);
    ASSERT_NE(link.Combo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.Combo->hasFocus(); }, 5000));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('|').toStdString();
    QTest::keyClick(link.Combo, Qt::Key_Down);   // the next item: pear
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.first(), "1,2 2 pear");
    reported.clear();
    QTest::keyClick(link.Combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(link.Combo, "fig");
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_TRUE(reported.last().startsWith("1,2 ")) << reported.last().toStdString();
    QTest::keyClick(link.Combo, Qt::Key_Return);
    EXPECT_EQ(f.g.Cells(1, 2), "fig");
    reported.clear();
    QTest::keyClick(link.Combo, Qt::Key_Up);   // the control is closed: nothing more is reported
    EXPECT_TRUE(reported.isEmpty());
}

// Both combo kinds a cell is edited with, the grid's own editable combo and a program's own combo box, report every
// change through OnComboChange once: a pick by Down in the closed combo, a pick in the list Alt+Down opened, text
// typed that names an item, and text that names none (the grid's combo reports it with -1 and its text, a
// program's with -1 and nothing, after an item longer than the 255 characters it reports).
TEST(ComboChange, EveryComboKindReportsEachPickAndEachTypedTextOnce)
{
    const QString longItem(300, u'w');
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "the grid's combo" : "a program's combo box");
        ComboLink link;
        link.SetWantKeyUpDown(true);
        LinkGrid f(&link);
        f.g.OnGetEditorType = [own](QObject*, int, int, TEditorType& e) {
            e = own ? TEditorType::edComboEdit : TEditorType::edCustom;
        };
        f.g.OnGetEditorProp = [&f](QObject*, int, int, QObject*) {
            f.g.ClearComboString();
            for (const char* s : {"apple", "kiwi", "pear"})
                f.g.AddComboString(QString::fromLatin1(s));
        };
        std::vector<std::pair<int, QString>> reports;
        f.g.OnComboChange = [&](QObject*, int, int, int Index, const QString& Text) {
            reports.emplace_back(Index, Text);
        };
        f.g.SetCells(1, 1, QStringLiteral("apple"));
        f.Open(1, 1);
        QComboBox* combo = own ? f.g.EditCombo() : link.Combo.data();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->isVisible() && QApplication::focusWidget() &&
                                                 combo->isAncestorOf(QApplication::focusWidget()); }, 5000));
        if (!own)
            combo->addItem(longItem);
        EXPECT_TRUE(reports.empty()) << "opening is no change";
        // As the keyboard sends them: Qt hands them to an open list, else to the focused widget.
        const auto keyTo = [&](Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
            QTest::keyClick(f.window.windowHandle(), Key, Mods);
        };

        // The grid's combo leaves the cell by Down; a program's steps to the next item.
        if (!own) {
            keyTo(Qt::Key_Down);
            EXPECT_EQ(reports, (std::vector<std::pair<int, QString>>{{1, "kiwi"}})) << "a pick by Down";
            reports.clear();
        }
        keyTo(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000));
        keyTo(Qt::Key_Down);
        keyTo(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 5000));
        const std::pair<int, QString> listed = own ? std::make_pair(1, QStringLiteral("kiwi"))
                                                   : std::make_pair(2, QStringLiteral("pear"));
        EXPECT_EQ(reports, (std::vector<std::pair<int, QString>>{listed})) << "a pick in the opened list";

        if (!own)
            keyTo(Qt::Key_Down);   // the long item
        reports.clear();
        keyTo(Qt::Key_A, Qt::ControlModifier);
        for (const Qt::Key k : {Qt::Key_X, Qt::Key_Y, Qt::Key_Z})
            keyTo(k);
        ASSERT_EQ(reports.size(), 3u) << "one report a key";
        EXPECT_EQ(reports.back(), std::make_pair(-1, own ? QStringLiteral("xyz") : QString())) << "typed, no item";

        reports.clear();
        keyTo(Qt::Key_A, Qt::ControlModifier);
        for (const Qt::Key k : {Qt::Key_K, Qt::Key_I, Qt::Key_W, Qt::Key_I})
            keyTo(k);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), std::make_pair(1, QStringLiteral("kiwi"))) << "typed, naming an item";
        keyTo(Qt::Key_Escape);
    }
}

// The grid's two combo kinds tell the program of each opening and closing of their list once, and report each
// change to the object handler as to the change handler: a pick, a pick in the opened list, a typed text.
TEST(ComboChange, TheGridsCombosReportEachOpeningClosingAndObjectChangeOnce)
{
    for (const TEditorType kind : {TEditorType::edComboEdit, TEditorType::edComboList}) {
        SCOPED_TRACE(int(kind));
        ComboLink link;
        LinkGrid f(&link);
        f.g.OnGetEditorType = [kind](QObject*, int, int, TEditorType& e) { e = kind; };
        f.g.OnGetEditorProp = [&f](QObject*, int, int, QObject*) {
            f.g.ClearComboString();
            for (const char* s : {"apple", "kiwi", "pear"})
                f.g.AddComboString(QString::fromLatin1(s));
        };
        QStringList changes, objects;
        int opened = 0, closed = 0;
        f.g.OnComboChange = [&](QObject*, int, int, int Index, const QString& Text) {
            changes << QStringLiteral("%1 %2").arg(Index).arg(Text);
        };
        f.g.OnComboObjectChange = [&](QObject*, int, int, int Index, const QString& Text, TObject*) {
            objects << QStringLiteral("%1 %2").arg(Index).arg(Text);
        };
        f.g.OnComboDropDown = [&](QObject*, int, int) { ++opened; };
        f.g.OnComboCloseUp = [&](QObject*, int, int) { ++closed; };
        f.g.SetCells(1, 1, QStringLiteral("apple"));
        f.Open(1, 1);
        QComboBox* combo = f.g.EditCombo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->isVisible() && combo->hasFocus(); }, 5000));
        const auto keyTo = [&](Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
            QTest::keyClick(f.window.windowHandle(), Key, Mods);
        };
        keyTo(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000));
        EXPECT_EQ(opened, 1);
        keyTo(Qt::Key_Down);
        keyTo(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 5000));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(changes, QStringList{"1 kiwi"});
        keyTo(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000));
        keyTo(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 5000));
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(closed, 2);
        if (kind == TEditorType::edComboEdit) {
            // Each key changes the edit's text, which names no item: reported with the text, once a key.
            keyTo(Qt::Key_A, Qt::ControlModifier);
            keyTo(Qt::Key_Z);
            keyTo(Qt::Key_Q);
            EXPECT_EQ(changes.mid(1), (QStringList{"-1 z", "-1 zq"}));
        } else {
            // A first letter picks the item it names; one that names none changes nothing.
            keyTo(Qt::Key_P);
            keyTo(Qt::Key_X);
            EXPECT_EQ(changes.mid(1), QStringList{"2 pear"});
        }
        EXPECT_EQ(objects, changes);
        keyTo(Qt::Key_Escape);
    }
}


// A program's link outlives the grid that edited with it, freed with the editor open: the link forgets the grid,
// and what the program then asks of the link reads no freed memory.
TEST(EditLink, AGridFreedFirstIsForgottenByItsLink)
{
    ComboLink link;
    {
        LinkGrid f(&link);
        f.g.SetCells(1, 1, QStringLiteral("apple"));
        f.Open(1, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.Combo && link.Combo->isVisible(); }, 5000));
        EXPECT_EQ(link.Grid(), &f.g);
        QTest::keyClick(link.Combo, Qt::Key_K);
    }
    EXPECT_EQ(link.Grid(), nullptr);
    EXPECT_EQ(link.GetCellValue(), QString());
    link.SetCellValue(QStringLiteral("kiwi"));
    link.HideEditor();
    link.EditExit(nullptr);
    link.FormExit(nullptr);
}

// Each custom column of a column grid edits with its own definition's link; a copied definition takes the link
// along, and a link the program frees is forgotten by the definition that held it.
TEST(EditLink, EachColumnDefinitionEditsWithItsOwnLink)
{
    QWidget window;
    auto& g = *new TVxColumnGrid(&window);
    g.SetColCount(4);
    g.SetRowCount(5);
    g.SetOptions(g.Options() | TGridOption::goEditing);
    auto first = std::make_unique<LineLink>();
    LineLink second;
    for (int c : {1, 2})
        g.Columns().Items(c)->SetEditor(TEditorType::edCustom);
    g.Columns().Items(1)->SetEditLink(first.get());
    g.Columns().Items(2)->SetEditLink(&second);
    g.SetCells(1, 1, QStringLiteral("one"));
    g.SetCells(2, 1, QStringLiteral("two"));
    window.resize(500, 300);
    g.resize(500, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto open = [&](int c) {
        g.SetCol(c);
        g.SetRow(1);
        g.setFocus();
        QTest::keyClick(g.viewport(), Qt::Key_F2);
    };
    open(1);
    ASSERT_NE(first->Edit, nullptr);
    EXPECT_TRUE(first->Edit->isVisible());
    EXPECT_EQ(first->Edit->text(), QStringLiteral("one"));
    QTest::keyClick(first->Edit, Qt::Key_Escape);
    open(2);
    ASSERT_NE(second.Edit, nullptr);
    EXPECT_TRUE(second.Edit->isVisible());
    EXPECT_EQ(second.Edit->text(), QStringLiteral("two"));
    EXPECT_FALSE(first->Edit->isVisible());
    QTest::keyClick(second.Edit, Qt::Key_Escape);

    g.Columns().Items(3)->Assign(*g.Columns().Items(2));
    EXPECT_EQ(g.Columns().Items(3)->EditLink(), &second);
    first.reset();
    EXPECT_EQ(g.Columns().Items(1)->EditLink(), nullptr);
    open(1);   // no link left for the column: nothing opens
    EXPECT_FALSE(second.Edit->isVisible());
    EXPECT_FALSE(g.EditMode());
}
