// An edit left open in a table window while something else happens to the window: what the user chose in it is
// never lost without the window's own question, and an edit nobody typed into changes nothing.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/fieldbus/UKNXAccess.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
void Open_And_Type(TVxStringGrid& grid, int real, QChar key, int row = 1)
{
    const int shown = grid.DisplColIndex(real);
    Click_Cell(grid, shown, row);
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
    EXPECT_EQ(roads, 8);   // text, list and free list in KNX and IEC 61850, text and list in BACnet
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

namespace {

// What a window holds after a step: its rows, the boxes it showed, the copied row, whether it stayed open.
struct Outcome {
    std::vector<TTableRows> tables;
    QStringList boxes;
    QStringList copied;
    bool open = false;
    bool operator==(const Outcome&) const = default;
};

// The letter after the caption's "&".
QChar Accelerator(const TSbButton& button)
{
    const QString caption = button.Caption();
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1] : QChar();
}

} // namespace

// A language may give the buttons of the bar an accelerator: pressed by it with an edit open in a text or a list
// cell, each button does to the rows what its click does. The click's press takes the focus, ending the edit as
// leaving it does; the accelerator took none, so Insert and Delete Row moved the records under the edit and Enter
// wrote the typed value into the record that came to stand there, Paste Row's values were overwritten by it, and
// OK's refusal dropped it.
TEST_F(OpenEdit, AButtonPressedByItsAcceleratorDoesWhatItsClickDoes)
{
    // Every bar button of the three windows gets the first letter of its caption that no button before it took.
    QByteArray language;
    for (const Window_Kind& w : kWindows) {
        const TTableEditor& e = w.make()->Editor();
        QString taken;
        for (int i = 0; i < e.Bar_Buttons; ++i) {
            QString caption = Lang(e.Caption + 2 + i);
            qsizetype at = 0;
            while (at < caption.size() && (!caption[at].isLetter() || taken.contains(caption[at].toUpper())))
                ++at;
            ASSERT_LT(at, caption.size()) << caption.toStdString();
            taken += caption[at].toUpper();
            caption.insert(at, '&');
            language += "STR" + QByteArray::number(e.Caption + 2 + i) + " = " + caption.toUtf8() + "\n";
        }
    }
    ASSERT_TRUE(Load_Language_File(folder.writeFile(QStringLiteral("LANGUAGE/Keys.lng"), language)));
    boxes.answerAll(mrYes);

    int roads = 0;
    for (const Window_Kind& w : kWindows) {
        // A text and a list column of the window: the last column (a text in each) and its first list.
        const std::vector<TTableEditorColumn>& columns = w.make()->Editor().Grids.front().Columns;
        const int last = static_cast<int>(columns.size()) - 1;
        ASSERT_EQ(columns[last].Kind, TEditorType::edNormal);
        int list = 1;
        while (columns[list].Kind != TEditorType::edComboList)
            ++list;
        const int bar = w.make()->Editor().Bar_Buttons;
        for (const auto& [real, key] : {std::pair{last, QChar('X')}, std::pair{list, columns[list].Items.front().front()}})
            for (int button = 0; button < bar; ++button) {
                SCOPED_TRACE(std::string(w.name) + " column " + std::to_string(real) + " button " + std::to_string(button));
                // Rows 1 to 3 named, row 1 copied, an edit open in row 2 with a key typed, then the button.
                const auto press = [&](bool accelerator) {
                    const std::unique_ptr<TTableWindow> window = w.make();
                    Outcome outcome;
                    boxes.clear();
                    Show_While(*window, [&] {
                        Activate(*window);
                        TVxColumnGrid& grid = window->Active_Grid();
                        const int text = grid.DisplColIndex(last);
                        Type_Cell(grid, text, 1, "one");
                        Type_Cell(grid, text, 2, "two");
                        Type_Cell(grid, text, 3, "three");
                        Click_Cell(grid, text, 1);
                        QTest::mouseClick(window->Btn_CopyRow, Qt::LeftButton);
                        Open_And_Type(grid, real, key, 2);
                        const QList<TSbButton*> buttons = window->P_Button->findChildren<TSbButton*>();
                        ASSERT_GT(buttons.size(), button);
                        TSbButton& b = *buttons[button];
                        ASSERT_FALSE(Accelerator(b).isNull()) << b.Caption().toStdString();
                        if (accelerator)
                            QTest::keyClick(QApplication::focusWidget(), Accelerator(b).toLower().toLatin1(),
                                            Qt::AltModifier);
                        else
                            QTest::mouseClick(&b, Qt::LeftButton);
                        QCoreApplication::processEvents();
                        // An edit still open is ended as the user ends it.
                        if (window->isVisible() && grid.EditorMode())
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        outcome = {window->Tables(), boxes.texts(), *Row_Clipboard, window->isVisible()};
                    });
                    return outcome;
                };
                const Outcome clicked = press(false);
                const Outcome pressed = press(true);
                EXPECT_EQ(pressed.boxes, clicked.boxes);
                EXPECT_EQ(pressed.open, clicked.open);
                EXPECT_EQ(pressed.copied, clicked.copied);
                EXPECT_TRUE(pressed.tables == clicked.tables);   // every row of every grid
                for (std::size_t r = 0; r < 4; ++r)
                    EXPECT_EQ(pressed.tables.front()[r].join('|').toStdString(),
                              clicked.tables.front()[r].join('|').toStdString()) << "row " << r + 1;
                ++roads;
            }
    }
    EXPECT_EQ(roads, 36);   // six buttons, a text and a list column, three windows
}
