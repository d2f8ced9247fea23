#pragma once
// The editing tests' grid: shown in an active dialog with the focus, an editor kind per column.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>

// A shown grid of 4 columns and 5 rows (one fixed of each) inside a dialog, with a kind per column; Grid may be a
// descendant that records its hooks.
template <class Grid = TVxStringGrid>
struct BasicEditFixture {
    std::map<int, TEditorType> kinds;   // outlives the dialog, whose closing still asks the grid
    QDialog dialog;
    Grid* g;
    BasicEditFixture()
    {
        auto* layout = new QVBoxLayout(&dialog);
        g = new Grid(&dialog);
        layout->addWidget(g);
        g->SetColCount(4);
        g->SetRowCount(5);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        g->OnGetEditorType = [this](QObject*, int ACol, int, TEditorType& e) {
            if (auto it = kinds.find(ACol); it != kinds.end())
                e = it->second;
        };
        g->OnGetEditorProp = [this](QObject*, int, int, QObject*) {
            g->ClearComboString();
            for (const char* s : {"Alpha", "Beta", "Gamma"})
                g->AddComboString(QString::fromLatin1(s));
        };
        dialog.resize(500, 300);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        g->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }, 5000));
    }
    void Go(int c, int r)
    {
        g->SetCol(c);
        g->SetRow(r);
        g->setFocus();
    }
    // Cell (1, 1) of the kind, holding Cell, opened by F2: true once its editor has the focus.
    bool OpenFirstCell(TEditorType Kind, const QString& Cell)
    {
        kinds[1] = Kind;
        g->SetCells(1, 1, Cell);
        Go(1, 1);
        Press(Qt::Key_F2);
        return QTest::qWaitFor([&] { return g->EditMode() && Focused() != g; }, 5000);
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    void Key(int key)
    {
        QWidget* w = Focused() ? Focused() : g;
        QTest::keyClick(w, Qt::Key(key), Qt::NoModifier);
    }
    void Type(const QString& s) { QTest::keyClicks(Focused(), s); }
    // Keys as the keyboard sends them: to the dialog's window, where Qt hands them to an open pop-up's focus or
    // the pop-up itself, else to the focused widget.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, mods);
    }
    void Press(const char* chars)
    {
        for (; *chars; ++chars)
            QTest::keyClick(dialog.windowHandle(), *chars);
    }
};

using EditFixture = BasicEditFixture<>;
