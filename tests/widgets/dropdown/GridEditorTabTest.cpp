// Without goTabs, Tab in a cell's editor, of any kind, its list or pop-up open or closed, leaves the grid as the
// dialog's Tab leaves it: to the control after the grid, Shift+Tab to the one before it, whatever the order the
// editors were made in.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/GridDropDownEditors.h"
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The kinds of every editor family, one a column from 1 on.
const TEditorType kKinds[] = {
    TEditorType::edNormal,             TEditorType::edComboEdit,           TEditorType::edComboList,
    TEditorType::edSpinEdit,           TEditorType::edEditBtn,             TEditorType::edDateEdit,
    TEditorType::edMemoDropDown,
    TEditorType::edTrackbarDropDown,   TEditorType::edCalculatorDropDown,  TEditorType::edTimePickerDropDown,
    TEditorType::edDetailDropDown,     TEditorType::edColorPickerDropDown, TEditorType::edImagePickerDropDown,
    TEditorType::edGridDropDown,       TEditorType::edVxGridDropDown};

// The kinds with a list or pop-up to open. The date editor's calendar keeps Tab for its own parts.
bool HasPopup(TEditorType Kind)
{
    return Kind != TEditorType::edNormal && Kind != TEditorType::edSpinEdit && Kind != TEditorType::edDateEdit &&
           Kind != TEditorType::edEditBtn;
}

// The kinds whose editor takes a typed "x" as the cell's text.
bool TakesText(TEditorType Kind)
{
    return Kind == TEditorType::edNormal || Kind == TEditorType::edComboEdit || Kind == TEditorType::edEditBtn;
}

// Where the grid stands among the dialog's controls.
enum class TLayout {
    ButtonBefore,   // a button before the grid and one after it
    GridFirst,      // the grid, then a button
    GridOnly,       // the grid alone
    InGroupBox,     // the grid alone in a group box, the buttons outside it
    Nested,         // the button before inside a panel with a group box that holds the grid, the button after outside
    TabPage,        // a button, then a tab widget whose first page holds the grid and the button after it
    AddedLater,     // the button before put above the grid once the dialog was shown and an editor made
};

// A dialog with the grid placed as the layout says; the grid has neither goTabs nor validation handlers.
struct TabDialog {
    QDialog dialog;
    TVxStringGrid* g;
    explicit TabDialog(bool GridFirst) : TabDialog(GridFirst ? TLayout::GridFirst : TLayout::ButtonBefore) {}
    explicit TabDialog(TLayout Layout)
    {
        RegisterGridDropDownEditors();
        auto* layout = new QVBoxLayout(&dialog);
        const auto button = [](const char* name, QWidget* parent, QBoxLayout* into) {
            auto* b = new QPushButton(QString::fromLatin1(name), parent);
            into->addWidget(b);
        };
        QWidget* gridParent = &dialog;
        QBoxLayout* gridLayout = layout;
        QBoxLayout* afterLayout = layout;
        switch (Layout) {
        case TLayout::ButtonBefore:
            button("before", &dialog, layout);
            break;
        case TLayout::InGroupBox:
        case TLayout::Nested: {
            QWidget* panel = &dialog;
            QBoxLayout* panelLayout = layout;
            if (Layout == TLayout::Nested) {
                panel = new QWidget(&dialog);
                layout->addWidget(panel);
                panelLayout = new QHBoxLayout(panel);
            }
            button("before", panel, Layout == TLayout::Nested ? panelLayout : layout);
            auto* box = new QGroupBox(QStringLiteral("box"), panel);
            panelLayout->addWidget(box);
            gridParent = box;
            gridLayout = new QVBoxLayout(box);
            break;
        }
        case TLayout::TabPage: {
            button("before", &dialog, layout);
            auto* tabs = new QTabWidget(&dialog);
            layout->addWidget(tabs);
            auto* page = new QWidget(tabs);
            gridParent = page;
            gridLayout = afterLayout = new QVBoxLayout(page);
            tabs->addTab(page, QStringLiteral("grid"));
            auto* other = new QWidget(tabs);
            button("hidden", other, new QVBoxLayout(other));
            tabs->addTab(other, QStringLiteral("other"));
            tabs->tabBar()->setObjectName(QStringLiteral("tabs"));
            break;
        }
        default:
            break;
        }
        g = new TVxStringGrid(gridParent);
        gridLayout->addWidget(g);
        if (Layout != TLayout::GridOnly)
            button("after", Layout == TLayout::TabPage ? gridParent : &dialog, afterLayout);
        g->SetColCount(int(std::size(kKinds)) + 1);
        g->SetRowCount(4);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol >= 1 && ACol <= int(std::size(kKinds)))
                e = kKinds[ACol - 1];
        };
        g->OnGetEditorProp = [this](QObject*, int, int, QObject*) {
            g->ClearComboString();
            for (const char* s : {"Alpha", "Beta", "Gamma"})
                g->AddComboString(QString::fromLatin1(s));
        };
        dialog.resize(900, 300);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (Layout == TLayout::AddedLater) {
            g->SetCol(1);
            g->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == g; }, 5000));
            Press(Qt::Key_F2);
            EXPECT_TRUE(QTest::qWaitFor([&] { return g->EditMode(); }, 5000));
            Press(Qt::Key_Escape);
            auto* b = new QPushButton(QStringLiteral("before"), &dialog);
            layout->insertWidget(0, b);
            b->show();
        }
    }
    ~TabDialog() { RegisterDropDownEditorFactory(nullptr); }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    bool InGrid() const { return Focused() && (Focused() == g || g->isAncestorOf(Focused())); }
    // The focused button's caption or the tab bar's name, else what else has the focus.
    QString FocusName() const
    {
        if (auto* button = qobject_cast<QPushButton*>(Focused()))
            return button->text();
        if (Focused() && !Focused()->objectName().isEmpty())
            return Focused()->objectName();
        return InGrid() ? QStringLiteral("grid") : Focused() ? QString::fromLatin1(Focused()->metaObject()->className())
                                                             : QStringLiteral("none");
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, mods);
    }
    // F2 on an emptied cell of row 1, and "x" typed where the editor takes text.
    void EditWithX(int Col)
    {
        g->SetCells(Col, 1, QString());
        g->SetCol(Col);
        g->SetRow(1);
        g->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == g; }, 5000));
        Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditMode() && InGrid() && Focused() != g; }, 5000));
        if (TakesText(kKinds[Col - 1]))
            Press(Qt::Key_X);
    }
};
} // namespace

// Each road: the dialog's layout, Tab or Shift+Tab, and the control that gets the focus: the one the dialog's own
// Tab reaches from the grid. With the grid first, Shift+Tab goes round to the last control; with the grid alone,
// the edit ends and the grid keeps the focus. The date editor leaves from the field it opened on. A validation
// handler that accepts the value changes nothing: the text editor stayed open over its cell as the focus went
// on, and the other editors ended their edit and kept the focus in the grid.
TEST(GridEditorTab, TabFromEveryEditorLeavesTheGridForTheNextControl)
{
    const struct {
        TLayout Layout;
        bool Back;
        const char* Focus;
    } roads[] = {
        {TLayout::ButtonBefore, false, "after"}, {TLayout::ButtonBefore, true, "before"},
        {TLayout::GridFirst, false, "after"},    {TLayout::GridFirst, true, "after"},
        {TLayout::GridOnly, false, "grid"},      {TLayout::GridOnly, true, "grid"},
        {TLayout::InGroupBox, false, "after"},   {TLayout::InGroupBox, true, "before"},
        {TLayout::Nested, false, "after"},       {TLayout::Nested, true, "before"},
        {TLayout::TabPage, false, "after"},      {TLayout::TabPage, true, "tabs"},
        {TLayout::AddedLater, false, "after"},   {TLayout::AddedLater, true, "before"},
    };
    for (const bool handler : {false, true})
    for (const auto& road : roads) {
        QStringList asked;   // outlives the grid, whose closing may still validate
        TabDialog f(road.Layout);
        if (handler)
            f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool&) { asked << Value; };
        for (int col = 1; col <= int(std::size(kKinds)); ++col)
            for (const bool open : {false, true}) {
                const TEditorType kind = kKinds[col - 1];
                if (open && !HasPopup(kind))
                    continue;
                SCOPED_TRACE(testing::Message() << "layout " << int(road.Layout) << ", "
                                                << (road.Back ? "Shift+Tab" : "Tab") << ", column " << col
                                                << (open ? ", pop-up open" : "") << (handler ? ", handler" : ""));
                ASSERT_NO_FATAL_FAILURE(f.EditWithX(col));
                if (open) {
                    f.Press(Qt::Key_Down, Qt::AltModifier);
                    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
                }
                f.Press(road.Back ? Qt::Key_Backtab : Qt::Key_Tab, road.Back ? Qt::ShiftModifier : Qt::NoModifier);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.FocusName() == road.Focus; }, 5000))
                    << f.FocusName().toStdString() << (f.g->EditMode() ? ", still editing" : "");
                EXPECT_EQ(f.g->Col(), col);
                if (TakesText(kind)) {
                    EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("x")) << "the typed text is kept as the edit ends";
                    if (handler) {
                        EXPECT_EQ(asked.value(asked.size() - 1), QStringLiteral("x"));
                    }
                }
                EXPECT_FALSE(f.g->EditCtrl() && f.g->EditCtrl()->isVisible());
                EXPECT_FALSE(f.g->InplaceEditor() && f.g->InplaceEditor()->isVisible());
            }
    }
}

// A merged cell beside the fixed column leaves by Tab as a single one: the grid's own cell moves have no say.
TEST(GridEditorTab, TabFromAMergedCellBesideTheFixedColumnLeavesTheGrid)
{
    TabDialog f(TLayout::ButtonBefore);
    f.g->MergeCells(1, 2, 3, 2);
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        f.g->SetCells(1, 2, QString());
        f.g->SetCol(1);
        f.g->SetRow(2);
        f.g->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == f.g; }, 5000));
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
        f.Press(back ? Qt::Key_Y : Qt::Key_X);
        f.Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.InGrid(); }, 5000));
        EXPECT_EQ(f.FocusName(), back ? QStringLiteral("before") : QStringLiteral("after"));
        EXPECT_EQ(f.g->Cells(1, 2), back ? QStringLiteral("y") : QStringLiteral("x"));
    }
}

// With goTabs, Tab from the closed editor of every kind ends the edit with the typed text kept and moves to the
// next cell, Shift+Tab to the one before; the focus stays with the grid.
TEST(GridEditorTab, TabWithGoTabsMovesFromEveryEditorToTheNextCell)
{
    TabDialog f(false);
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    for (const bool back : {false, true})
        for (int col = 2; col < int(std::size(kKinds)); ++col) {
            const TEditorType kind = kKinds[col - 1];
            SCOPED_TRACE(testing::Message() << (back ? "Shift+Tab" : "Tab") << ", column " << col);
            ASSERT_NO_FATAL_FAILURE(f.EditWithX(col));
            f.Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Col(), back ? col - 1 : col + 1);
            EXPECT_EQ(f.g->Row(), 1);
            EXPECT_EQ(f.FocusName(), QStringLiteral("grid"));
            if (TakesText(kind)) {
                EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("x"));
            }
        }
}
