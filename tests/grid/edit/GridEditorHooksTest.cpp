// What the grid's editors hand to the grid's overridable steps and events while the user edits.
#include "grid/core/VxStringGrid.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/edit/editors/vxgspin.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/FilterDropDown.h"
#include "platform/GridEdit.h"
#include "platform/KeyCodes.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A descendant that takes the digits from the text editor and notes the end of formula entry.
class HookGrid : public TVxStringGrid {
public:
    using TVxStringGrid::TVxStringGrid;
    // Setting Key to 0 swallows the keystroke, so the editor never inserts the character. The
    // range test covers the digit keys '0' to '9' only, and other keys pass through unchanged.
    void EditorKeyDown(std::uint16_t& Key, TShiftState) override
    {
        if (Key >= '0' && Key <= '9')
            Key = 0;
    }
    // Keeps one entry per call, in order, so a test can check both how often the step ran and with
    // which flag.
    void EditorFormulaMode(bool IsFormula) override { formulaModes.push_back(IsFormula); }
    std::vector<bool> formulaModes;
};

struct HookFixture {
    TEditorType kind = TEditorType::edNormal;   // outlives the dialog, whose closing still asks the grid
    QDialog dialog;
    // Parented to the dialog, which deletes it, so the fixture must not.
    HookGrid* g;
    HookFixture()
    {
        auto* layout = new QVBoxLayout(&dialog);
        g = new HookGrid(&dialog);
        layout->addWidget(g);
        g->SetColCount(4);
        g->SetRowCount(5);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        // The lambda reads kind each time the grid asks, so a test may change it after
        // construction as long as it does so before opening the editor.
        g->OnGetEditorType = [this](QObject*, int, int, TEditorType& e) { e = kind; };
        dialog.resize(500, 300);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        g->SetCol(1);
        g->SetRow(1);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. The window has to be active before the grid can take the keyboard
        // focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        g->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }, 5000));
    }
};
} // namespace

TEST(GridEditorHooks, TheTextEditorOffersItsKeysAndEndsFormulaEntryWhenItLosesTheFocus)
{
    HookFixture f;
    EXPECT_EQ(f.g->GetNormalEdit(), nullptr);   // made on first use
    QTest::keyClick(f.g, Qt::Key_F2);
    ASSERT_NE(f.g->GetNormalEdit(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), f.g->GetNormalEdit());
    QTest::keyClicks(f.g->GetNormalEdit(), "a1b2");
    EXPECT_EQ(f.g->GetNormalEdit()->text(), "ab");
    EXPECT_EQ(f.g->formulaModes, std::vector<bool>(4, false)) << "each key tells that no formula is typed";
    // Drops the four entries from typing, so that whatever arrives next comes from the focus
    // change.
    f.g->formulaModes.clear();
    // Declared after the fixture, so it is destroyed first and leaves the dialog's child list
    // before the dialog deletes its children.
    QLineEdit other(&f.dialog);
    other.show();
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->formulaModes.empty(); }, 5000));
    EXPECT_EQ(f.g->formulaModes, std::vector<bool>{false});
    // Leaving the editor has also stored its text in the cell where editing began.
    EXPECT_EQ(f.g->Cells(1, 1), "ab");
}

TEST(GridEditorHooks, SpinButtonsReportTheValueOfTheirKind)
{
    struct Case {
        TEditorType kind;
        const char* cell;
    };
    // The date and time cells start empty, and their handlers report only the direction, so no
    // expectation depends on a particular date or time.
    const Case cases[] = {{TEditorType::edSpinEdit, "5"},
                          {TEditorType::edFloatSpinEdit, "1.5"},
                          {TEditorType::edDateSpinEdit, ""},
                          {TEditorType::edTimeSpinEdit, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        QStringList reports;   // before the fixture, which closes the open editor at its end
        HookFixture f;
        f.kind = c.kind;
        f.g->SetCells(1, 1, c.cell);
        f.g->OnSpinClick = [&](QObject*, int, int, int v, bool up) { reports << QStringLiteral("int %1 %2").arg(v).arg(up); };
        f.g->OnFloatSpinClick = [&](QObject*, int, int, double v, bool up) {
            reports << QStringLiteral("float %1 %2").arg(v).arg(up);
        };
        f.g->OnDateSpinClick = [&](QObject*, int, int, TDateTime, bool up) { reports << QStringLiteral("date %1").arg(up); };
        f.g->OnTimeSpinClick = [&](QObject*, int, int, TDateTime, bool up) { reports << QStringLiteral("time %1").arg(up); };
        QTest::keyClick(f.g, Qt::Key_F2);
        TVxgSpinEdit* spin = f.g->SpinEdit();
        ASSERT_TRUE(spin && spin->isVisible());
        // Read before any click, as the float expectations are built from this starting value.
        const double before = spin->FloatValue();
        QTest::mouseClick(spin->Button()->UpButton(), Qt::LeftButton);
        QTest::mouseClick(spin->Button()->DownButton(), Qt::LeftButton);
        // Must stop here on a wrong count, since first() and last() below need a non-empty list.
        ASSERT_EQ(reports.size(), 2);
        switch (c.kind) {
        // From 5, the up click reports 6 with up printed as 1, then the down click reports 5 with
        // up printed as 0.
        case TEditorType::edSpinEdit: EXPECT_EQ(reports, (QStringList{"int 6 1", "int 5 0"})); break;
        case TEditorType::edFloatSpinEdit:
            // Both sides format the double through the same arg() call, so the texts agree
            // whatever the step size is.
            EXPECT_EQ(reports.first(), QStringLiteral("float %1 1").arg(before + spin->IncrementFloat()));
            EXPECT_EQ(reports.last(), QStringLiteral("float %1 0").arg(before));
            break;
        case TEditorType::edDateSpinEdit: EXPECT_EQ(reports, (QStringList{"date 1", "date 0"})); break;
        default: EXPECT_EQ(reports, (QStringList{"time 1", "time 0"})); break;
        }
    }
}

TEST(GridEditorHooks, ANewFilterGlyphRepaintsTheGrid)
{
    HookFixture f;
    int painted = 0;
    f.g->OnPainted = [&](QObject*) { ++painted; };
    // repaint() paints at once instead of queueing, so the counter has already moved when the next
    // line checks it.
    f.g->viewport()->repaint();   // the paint that showing asked for is behind us
    ASSERT_GE(painted, 1);
    painted = 0;
    TBitmap glyph(8, 8);
    f.g->FilterDropDown().SetGlyph(glyph);
    // Waiting runs the event loop, which lets a queued repaint arrive; any count above zero
    // passes, as several updates may be merged into one paint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted > 0; }, 5000));
}
