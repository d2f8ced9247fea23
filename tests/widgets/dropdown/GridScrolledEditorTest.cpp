// A cell's editor while the user scrolls the grid, in a dialog with a control before the grid and one after it:
// scrolled out of view the edit goes on with its text; left by the wheel, which moves the current cell, the edit
// ends with what was typed in its own cell. No other cell changes, and the focus never leaves the grid.
#include "GridDropDownFixture.h"
#include "grid/model/GridText.h"
#include "support/QStringPrinter.h"
#include <QScrollBar>
#include <gtest/gtest.h>
#include <type_traits>

namespace {
constexpr int kTextCol = 10, kDateCol = 11, kComboCol = 12;
constexpr int kRows = 60;

// The dialog of the drop-down tests with a button before the grid, and columns for the text, date and editable
// combo editors besides the drop-down kinds.
struct ScrollDialog : DropDownGrid {
    QPushButton* before = new QPushButton(QStringLiteral("before"), &dialog);
    QStringList left;   // every control outside the grid that took the focus
    ScrollDialog()
    {
        static_cast<QVBoxLayout*>(dialog.layout())->insertWidget(0, before);
        QWidget::setTabOrder(before, g);
        QWidget::setTabOrder(g, after);
        g->SetColCount(kComboCol + 1);
        g->SetRowCount(kRows);
        FillLists();
        const auto lists = g->OnGetEditorProp;
        g->OnGetEditorProp = [this, lists](QObject* Sender, int ACol, int ARow, QObject* Editor) {
            lists(Sender, ACol, ARow, Editor);
            if (ACol == kComboCol) {
                g->ClearComboString();
                for (const char* s : {"Apple", "Banana", "Cherry"})
                    g->AddComboString(QString::fromLatin1(s));
            }
        };
        g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol >= 1 && ACol <= int(std::size(kColumnKinds)))
                e = kColumnKinds[ACol - 1];
            else if (ACol == kDateCol)
                e = TEditorType::edDateEdit;
            else if (ACol == kComboCol)
                e = TEditorType::edComboEdit;
        };
        QObject::connect(qApp, &QApplication::focusChanged, &dialog, [this](QWidget*, QWidget* now) {
            if (now && now != g && !g->isAncestorOf(now) && now->window() == &dialog)
                left << now->objectName() + QString::fromLatin1(now->metaObject()->className());
        });
    }
    bool InGrid() const { return Focused() && (Focused() == g || g->isAncestorOf(Focused())); }
    void PageClick(bool Down)
    {
        QScrollBar* bar = g->verticalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, Down ? bar->height() - 30 : 30));
    }
};

QString Local(const char* Text)
{
    return QString::fromLatin1(Text).replace(u':', TimeSeparatorChar());
}

// What is typed into a cell of each editor kind, and what the cell holds once its edit ends.
const struct {
    const char* Kind;
    int Col;
    const char* Cell;
    const char* Other;   // the cells of the other rows
    const char* Typed;
    const char* Result;
} kKinds[] = {
    {"text", kTextCol, "old", "other", "x", "oldx"},   // F2 leaves the caret at the end
    {"time", kTimeCol, "10:15:30", "08:00:00", "235959", "23:59:59"},
    {"multi-column", kListCol, "Zed", "Axe", "b", "Banana"},
    {"date", kDateCol, "2 Jan 2020", "3 Mar 2021", "15", "15 Jan 2020"},
    {"combo", kComboCol, "Apple", "Cherry", "kiwi", "Applekiwi"},
};

using TKind = std::remove_extent_t<decltype(kKinds)>;

// Row 1 of the kind's column holds its cell, every other row another value; F2 on row 1.
void StartEdit(ScrollDialog& f, const TKind& k)
{
    for (int r = 2; r < kRows; ++r)
        f.g->SetCells(k.Col, r, Local(k.Other));
    f.g->SetCells(k.Col, 1, Local(k.Cell));
    f.Go(k.Col, 1);
    f.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
}

// The edit started and the kind's text typed.
void StartTyped(ScrollDialog& f, const TKind& k)
{
    ASSERT_NO_FATAL_FAILURE(StartEdit(f, k));
    f.Press(k.Typed);
}

// The edit ended in row 1 with the kind's result, no other row changed, and the focus never left the grid.
void ExpectEndedInItsOwnCell(const ScrollDialog& f, const TKind& k)
{
    EXPECT_EQ(f.g->Cells(k.Col, 1), Local(k.Result));
    for (int r = 2; r < kRows; ++r)
        ASSERT_EQ(f.g->Cells(k.Col, r), Local(k.Other)) << "row " << r;
    EXPECT_TRUE(f.InGrid());
    EXPECT_TRUE(f.left.isEmpty()) << f.left.join(u' ').toStdString();
}

enum class Road { Wheel, WheelScroll, ScrollBar };
const char* Name(Road r)
{
    return r == Road::Wheel ? "wheel" : r == Road::WheelScroll ? "wheel that scrolls" : "scroll bar";
}

// Row 1 taken out of view by the road: a page of the scroll bar, or five steps of the wheel.
void ScrollAway(ScrollDialog& f, Road road)
{
    if (road == Road::ScrollBar)
        f.PageClick(true);
    else
        f.Wheel(f.g->viewport(), 5);
    ASSERT_GT(f.g->TopRow(), 3) << "row 1 is out of view";
}
} // namespace

TEST(GridScrolledEditor, EditGoesOnOutOfViewAndEndsInItsOwnCellWhenTheWheelLeavesIt)
{
    for (const Road road : {Road::Wheel, Road::WheelScroll, Road::ScrollBar})
        for (const auto& k : kKinds) {
            SCOPED_TRACE(testing::Message() << k.Kind << ", " << Name(road));
            ScrollDialog f;
            if (road == Road::WheelScroll)
                f.g->MouseActions().SetWheelAction(TWheelAction::waScroll);
            ASSERT_NO_FATAL_FAILURE(StartTyped(f, k));
            ASSERT_NO_FATAL_FAILURE(ScrollAway(f, road));
            EXPECT_TRUE(f.InGrid());
            if (road == Road::Wheel) {
                // The current cell moved on: the edit of row 1 is over.
                EXPECT_GT(f.g->Row(), 1);
                EXPECT_FALSE(f.g->EditMode());
            } else {
                EXPECT_EQ(f.g->Row(), 1);
                EXPECT_TRUE(f.g->EditMode());
                if (road == Road::ScrollBar)
                    f.PageClick(false);
                else
                    f.Wheel(f.g->viewport(), -5);
                ASSERT_EQ(f.g->TopRow(), 1);
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            }
            ExpectEndedInItsOwnCell(f, k);
        }
}

// Left by Ctrl+End, which the editors let go to the grid, or by a click on another cell, an edit ends as it does
// to the wheel: in its own cell, and the cell reached keeps its text.
TEST(GridScrolledEditor, EditEndsInItsOwnCellWhenTheKeysOrAClickMoveOn)
{
    for (const bool click : {false, true})
        for (const auto& k : kKinds) {
            SCOPED_TRACE(testing::Message() << k.Kind << (click ? ", click" : ", Ctrl+End"));
            ScrollDialog f;
            ASSERT_NO_FATAL_FAILURE(StartTyped(f, k));
            if (click)
                QTest::mouseClick(f.g->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  f.g->CellRect(k.Col, 3).toQRect().center());
            else
                f.Press(Qt::Key_End, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() > 1; }, 5000));
            EXPECT_FALSE(f.g->EditMode());
            ExpectEndedInItsOwnCell(f, k);
        }
}

// With the wheel set to scroll, a text edit scrolled out of view kept on after Tab had taken the focus on, and
// Escape did nothing: Tab ends it with what was typed, Escape with the cell's text.
TEST(GridScrolledEditor, TabOrEscapeEndsATextEditScrolledOutOfView)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Tab");
        ScrollDialog f;
        f.g->MouseActions().SetWheelAction(TWheelAction::waScroll);
        f.g->SetCells(kTextCol, 1, QStringLiteral("old"));
        f.Go(kTextCol, 1);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditorMode() && f.Focused() != f.g; }, 5000));
        f.Press("x");
        f.Wheel(f.g->viewport(), 5);
        ASSERT_GT(f.g->TopRow(), 3) << "row 1 is out of view";
        f.Press(escape ? Qt::Key_Escape : Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(kTextCol, 1), escape ? QStringLiteral("old") : QStringLiteral("oldx"));
        EXPECT_EQ(f.Focused(), escape ? static_cast<QWidget*>(f.g) : f.after);
    }
}

// Typed while its cell stands out of view, an edit that goes on takes the keys: nothing typed is lost, and the text
// editor's cell comes back into view with the text going on where the caret stood.
TEST(GridScrolledEditor, KeysTypedOutOfViewGoOnInTheEdit)
{
    for (const Road road : {Road::WheelScroll, Road::ScrollBar})
        for (const auto& k : kKinds) {
            SCOPED_TRACE(testing::Message() << k.Kind << ", " << Name(road));
            ScrollDialog f;
            f.g->MouseActions().SetWheelAction(TWheelAction::waScroll);
            ASSERT_NO_FATAL_FAILURE(StartEdit(f, k));
            ASSERT_NO_FATAL_FAILURE(ScrollAway(f, road));
            ASSERT_TRUE(f.g->EditMode());
            f.Press(k.Typed);
            // The text editor is the grid's own: the grid took the keys and dropped them. The special editors
            // keep the focus out of view and take them where they stand.
            if (k.Col == kTextCol) {
                EXPECT_LE(f.g->TopRow(), 1) << "the cell came back into view";
            }
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            ExpectEndedInItsOwnCell(f, k);
        }
}
