#pragma once
// Every step of a walk over the grid's records taken while the user's edit stands open in a record's cell with
// something typed, ended by Enter after the step. An edit belongs to its record: the typed text lands in that
// record's cell or nowhere, and the walk's own comparison finds every other record as its model has it.
//
// The walk names what only it knows: EditId (a record and a column as its model keeps them), EditableCells() (the
// shown cells the user may open, shown column and row), EditIdOf(shown column, shown row), EditRealCell(id) (the
// real column and row of that cell now; none once the record or the column went), EditModel(id) (what its model
// holds there), and EditStepStarts() / EditEnded(id, at open, now) for what the end of an edit adds to its model.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include <QApplication>
#include <QTest>
#include <optional>
#include <random>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

template <typename Walk>
struct UnderEdit : Walk {
    using Id = typename Walk::EditId;

    explicit UnderEdit(std::mt19937& r)
        : Walk(r)
    {
        this->g.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&this->g));
    }

    void Step()
    {
        TVxStringGrid& g = this->g;
        const bool editing = g.Options().testFlag(TGridOption::goEditing);
        this->EditStepStarts();
        const std::optional<Id> edited = OpenEdit();
        QString atOpen, typed;
        if (edited) {
            atOpen = this->EditModel(*edited);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
            // The text editor writes what it shows through to its cell as it changes.
            typed = CellNow(*edited).value_or(QString());
            this->EditModel(*edited) = typed;
        }
        Walk::Step();
        if (!edited)
            return;
        if (g.EditorMode() || g.EditMode()) {
            this->log << "Enter";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The walk's steps run under its own options again.
        if (!editing && g.Options().testFlag(TGridOption::goEditing))
            g.SetOptions(g.Options() & ~TGridOptions(TGridOption::goEditing));
        const std::optional<QString> now = CellNow(*edited);
        if (!now)
            return;   // the record or the column went
        const QString model = this->EditModel(*edited);
        if (*now != typed && *now != atOpen && *now != model)
            ADD_FAILURE() << "the edited record holds " << now->toStdString() << ", typed " << typed.toStdString()
                          << ", at the edit's start " << atOpen.toStdString() << ", model " << model.toStdString();
        this->EditModel(*edited) = *now;
        this->EditEnded(*edited, atOpen, *now);
    }

private:
    std::optional<QString> CellNow(const Id& Edited)
    {
        const std::optional<std::pair<int, int>> cell = this->EditRealCell(Edited);
        if (!cell)
            return std::nullopt;
        return this->g.AllGridCells(cell->first, cell->second);
    }

    // F2 on a cell the walk offers, as the user opens it.
    std::optional<Id> OpenEdit()
    {
        TVxStringGrid& g = this->g;
        const std::vector<std::pair<int, int>> cells = this->EditableCells();
        if (cells.empty())
            return std::nullopt;
        const auto [dc, dr] = cells[std::size_t(this->Pick(int(cells.size())))];
        const Id id = this->EditIdOf(dc, dr);
        const TGridOptions options = g.Options();
        g.SetOptions(options | TGridOption::goEditing);
        g.SetCol(dc);
        g.SetRow(dr);
        g.setFocus();
        if (g.Col() == dc && g.Row() == dr)   // else a cell the grid does not move to
            QTest::keyClick(&g, Qt::Key_F2);
        if (!g.EditorMode()) {
            g.SetOptions(options);
            return std::nullopt;   // a disabled record
        }
        this->log << QStringLiteral("F2 at (%1,%2), x").arg(dc).arg(dr);
        return id;
    }
};
