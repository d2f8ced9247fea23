// An edit left open in a table window while something else happens to the window: what the user chose in it is
// never lost without the window's own question, and an edit nobody typed into changes nothing.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "support/QStringPrinter.h"
#include "tables/fieldbus/UKNXAccess.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

struct OpenEdit : ::testing::Test, TableProject {};

// The three table windows of the built model.
struct Window_Kind {
    const char* name;
    std::unique_ptr<TTableWindow> (*make)();
};
const Window_Kind kWindows[] = {
    {"KNX", [] { return std::unique_ptr<TTableWindow>(new TFKNXAccess); }},
    {"BACnet", [] { return std::unique_ptr<TTableWindow>(new TFBACnetSlaveSetAccess); }},
    {"IEC 61850", [] { return std::unique_ptr<TTableWindow>(new TFIEC61850_Variables); }},
};

// The kinds of column a user types into.
bool Typed_Kind(TEditorType kind)
{
    return kind == TEditorType::edNormal || kind == TEditorType::edComboList || kind == TEditorType::edComboEdit;
}

// Per kind of typed column in the window's first grid, the first shown column of that kind and the key a user
// types into it: a list's first item's letter, else a digit.
struct Typed_Column {
    int real;
    QChar key;
};
std::vector<Typed_Column> Typed_Columns(const TTableEditor& editor)
{
    std::vector<Typed_Column> columns;
    std::vector<TEditorType> seen;
    const std::vector<TTableEditorColumn>& cs = editor.Grids.front().Columns;
    for (int c = 1; c < static_cast<int>(cs.size()); ++c) {
        if (cs[c].Hidden || !Typed_Kind(cs[c].Kind) || std::find(seen.begin(), seen.end(), cs[c].Kind) != seen.end())
            continue;
        seen.push_back(cs[c].Kind);
        columns.push_back({c, cs[c].Items.isEmpty() ? QChar('7') : cs[c].Items.front().front()});
    }
    return columns;
}

// The close box, or Alt+F4: the window system asks the window to close.
void Close_Box(QWidget& window)
{
    QCloseEvent close;
    QApplication::sendEvent(window.windowHandle(), &close);
}

// Clicks the cell, opens its editor with F2 and types the key into it.
void Open_And_Type(TVxStringGrid& grid, int real, QChar key)
{
    const int shown = grid.DisplColIndex(real);
    Click_Cell(grid, shown, 1);
    ASSERT_EQ(grid.Col(), shown);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    if (!key.isNull())
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QCoreApplication::processEvents();
}

} // namespace

// The close box with an edit open in a cell of each kind: typed, it asks as Cancel does (No keeps the window with
// what was typed, Yes closes it writing nothing); untouched, it closes without a question.
TEST_F(OpenEdit, TheCloseBoxAsksForWhatTheOpenEditHolds)
{
    int roads = 0;
    for (const Window_Kind& w : kWindows) {
        const std::unique_ptr<TTableWindow> window = w.make();
        for (const Typed_Column& c : Typed_Columns(window->Editor())) {
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(std::string(w.name) + " column " + std::to_string(c.real) + (typed ? " typed" : " untouched"));
                boxes.clear();
                boxes.answerNext({mrNo, mrYes});
                QString kept;
                bool stayed = false;
                const TModalResult result = Show_While(*window, [&] {
                    Activate(*window);
                    TVxColumnGrid& grid = window->Active_Grid();
                    Open_And_Type(grid, c.real, typed ? c.key : QChar());
                    Close_Box(*window);
                    stayed = window->isVisible();
                    kept = grid.Cells(c.real, 1);
                    if (stayed)
                        Close_Box(*window);
                });
                ++roads;
                EXPECT_EQ(result, mrCancel);
                EXPECT_FALSE(QFile::exists(*window->Editor().File));
                if (typed) {
                    EXPECT_EQ(boxes.texts(), QStringList({Lang(441), Lang(441)}));
                    EXPECT_TRUE(stayed);
                    EXPECT_FALSE(kept.isEmpty());
                } else {
                    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
                    EXPECT_EQ(kept, "");
                }
            }
        }
    }
    EXPECT_EQ(roads, 16);   // text, list and free list in KNX and IEC 61850, no free list in BACnet; typed and not
}

// With the program's Enter jump on, Enter ends the edit of a cell of every kind the window types into and the
// next keys go to the next cell: a list or free list kept the current cell, and the next key replaced the value
// just chosen.
TEST_F(OpenEdit, EnterJumpsOnFromEveryKindOfCell)
{
    const bool jump = std::exchange(Enable_Jump_Field_Tables, true);
    int roads = 0;
    for (const Window_Kind& w : kWindows) {
        const std::unique_ptr<TTableWindow> window = w.make();
        for (const Typed_Column& c : Typed_Columns(window->Editor())) {
            SCOPED_TRACE(std::string(w.name) + " column " + std::to_string(c.real));
            Show_While(*window, [&] {
                Activate(*window);
                TVxColumnGrid& grid = window->Active_Grid();
                Open_And_Type(grid, c.real, c.key);
                const int shown = grid.Col();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                const QString chosen = grid.Cells(c.real, 1);
                EXPECT_FALSE(chosen.isEmpty());
                EXPECT_FALSE(grid.EditorMode());
                EXPECT_EQ(grid.Row(), 1);
                EXPECT_EQ(grid.Col(), shown + 1);
                QTest::keyClick(QApplication::focusWidget(), '3');
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                EXPECT_EQ(grid.Cells(c.real, 1), chosen);
            });
            ++roads;
        }
    }
    Enable_Jump_Field_Tables = jump;
    EXPECT_EQ(roads, 8);
}

// A key that ends a text edit where it moves the current cell, pressed where it moves nothing (Up and Page Up in
// the first row, Right at the end of the last column, Ctrl+Tab), leaves the edit open: what is typed after it is
// written. The edit was over for the grid while its editor stayed, and Enter put back the text before the key.
TEST_F(OpenEdit, TypingGoesOnAfterAKeyThatMovesNothing)
{
    struct Edge_Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool last_column;
    };
    const Edge_Key keys[] = {
        {"Up", Qt::Key_Up, {}, false},
        {"Page Up", Qt::Key_PageUp, {}, false},
        {"Right", Qt::Key_Right, {}, true},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const Window_Kind& w : kWindows) {
        const std::unique_ptr<TTableWindow> window = w.make();
        const std::vector<TTableEditorColumn>& columns = window->Editor().Grids.front().Columns;
        // The first and the last text column of the first grid.
        int first = 0, last = 0;
        for (int c = 1; c < static_cast<int>(columns.size()); ++c)
            if (!columns[c].Hidden && columns[c].Kind == TEditorType::edNormal) {
                first = first ? first : c;
                last = c;
            }
        ASSERT_EQ(last, static_cast<int>(columns.size()) - 1) << w.name;
        for (const Edge_Key& k : keys) {
            SCOPED_TRACE(std::string(w.name) + ", " + k.name);
            const int real = k.last_column ? last : first;
            Show_While(*window, [&] {
                Activate(*window);
                TVxColumnGrid& grid = window->Active_Grid();
                Open_And_Type(grid, real, '1');
                QTest::keyClick(QApplication::focusWidget(), '2');
                QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
                QCoreApplication::processEvents();
                ASSERT_TRUE(grid.EditorMode());
                QTest::keyClick(QApplication::focusWidget(), '9');
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                EXPECT_FALSE(grid.EditorMode());
                EXPECT_EQ(grid.Cells(real, 1), QString("129"));
            });
        }
    }
}
