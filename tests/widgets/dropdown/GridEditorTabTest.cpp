// Without goTabs, Tab in a cell's editor, of any kind, its list or pop-up open or closed, leaves the grid as the
// dialog's Tab leaves it: to the control after the grid, Shift+Tab to the one before it, whatever the order the
// editors were made in.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/GridDropDownEditors.h"
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The kinds of every editor family, one a column from 1 on.
const TEditorType kKinds[] = {
    TEditorType::edNormal,             TEditorType::edComboEdit,           TEditorType::edComboList,
    TEditorType::edSpinEdit,           TEditorType::edDateEdit,            TEditorType::edMemoDropDown,
    TEditorType::edTrackbarDropDown,   TEditorType::edCalculatorDropDown,  TEditorType::edTimePickerDropDown,
    TEditorType::edDetailDropDown,     TEditorType::edColorPickerDropDown, TEditorType::edImagePickerDropDown,
    TEditorType::edGridDropDown,       TEditorType::edVxGridDropDown};

// The kinds with a list or pop-up to open. The date editor's calendar keeps Tab for its own parts.
bool HasPopup(TEditorType Kind)
{
    return Kind != TEditorType::edNormal && Kind != TEditorType::edSpinEdit && Kind != TEditorType::edDateEdit;
}

// A dialog with a button before the grid and one after it, or with the grid as its first control; the grid has
// neither goTabs nor validation handlers.
struct TabDialog {
    QDialog dialog;
    QPushButton* before = nullptr;
    TVxStringGrid* g;
    QPushButton* after;
    explicit TabDialog(bool GridFirst)
    {
        RegisterGridDropDownEditors();
        auto* layout = new QVBoxLayout(&dialog);
        if (!GridFirst) {
            before = new QPushButton(QStringLiteral("before"), &dialog);
            layout->addWidget(before);
        }
        g = new TVxStringGrid(&dialog);
        layout->addWidget(g);
        after = new QPushButton(QStringLiteral("after"), &dialog);
        layout->addWidget(after);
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
    }
    ~TabDialog() { RegisterDropDownEditorFactory(nullptr); }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    bool InGrid() const { return Focused() && (Focused() == g || g->isAncestorOf(Focused())); }
    // The focused button's caption, else what else has the focus.
    QString FocusName() const
    {
        if (auto* button = qobject_cast<QPushButton*>(Focused()))
            return button->text();
        return InGrid() ? QStringLiteral("grid") : Focused() ? QString::fromLatin1(Focused()->metaObject()->className())
                                                             : QStringLiteral("none");
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, mods);
    }
};
} // namespace

// Each road: the dialog's layout, Tab or Shift+Tab, and the control that gets the focus. With the grid first,
// Shift+Tab goes round to the last control.
TEST(GridEditorTab, TabFromEveryEditorLeavesTheGridForTheNextControl)
{
    const struct {
        bool GridFirst;
        bool Back;
        const char* Focus;
    } roads[] = {
        {false, false, "after"},
        {false, true, "before"},
        {true, false, "after"},
        {true, true, "after"},
    };
    for (const auto& road : roads) {
        TabDialog f(road.GridFirst);
        for (int col = 1; col <= int(std::size(kKinds)); ++col)
            for (const bool open : {false, true}) {
                const TEditorType kind = kKinds[col - 1];
                if (open && !HasPopup(kind))
                    continue;
                SCOPED_TRACE(testing::Message() << (road.GridFirst ? "grid first" : "button before the grid") << ", "
                                                << (road.Back ? "Shift+Tab" : "Tab") << ", column " << col
                                                << (open ? ", pop-up open" : ""));
                f.g->SetCells(col, 1, QString());
                f.g->SetCol(col);
                f.g->SetRow(1);
                f.g->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == f.g; }, 5000));
                f.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.InGrid() && f.Focused() != f.g; }, 5000));
                if (kind == TEditorType::edNormal || kind == TEditorType::edComboEdit)
                    f.Press(Qt::Key_X);
                if (open) {
                    f.Press(Qt::Key_Down, Qt::AltModifier);
                    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
                }
                f.Press(road.Back ? Qt::Key_Backtab : Qt::Key_Tab, road.Back ? Qt::ShiftModifier : Qt::NoModifier);
                // A date editor's Tab walks its fields first.
                for (int i = 0; i < 3 && kind == TEditorType::edDateEdit && f.InGrid(); ++i)
                    f.Press(road.Back ? Qt::Key_Backtab : Qt::Key_Tab, road.Back ? Qt::ShiftModifier : Qt::NoModifier);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.InGrid(); }, 5000));
                EXPECT_EQ(f.FocusName(), QString::fromLatin1(road.Focus));
                if (kind == TEditorType::edNormal || kind == TEditorType::edComboEdit) {
                    EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("x")) << "the typed text is kept as the edit ends";
                }
            }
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
            f.g->SetCells(col, 1, QString());
            f.g->SetCol(col);
            f.g->SetRow(1);
            f.g->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == f.g; }, 5000));
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.InGrid() && f.Focused() != f.g; }, 5000));
            if (kind == TEditorType::edNormal || kind == TEditorType::edComboEdit)
                f.Press(Qt::Key_X);
            f.Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Col(), back ? col - 1 : col + 1);
            EXPECT_EQ(f.g->Row(), 1);
            EXPECT_EQ(f.FocusName(), QStringLiteral("grid"));
            if (kind == TEditorType::edNormal || kind == TEditorType::edComboEdit) {
                EXPECT_EQ(f.g->Cells(col, 1), QStringLiteral("x"));
            }
        }
}
