// What a user types and picks in a table window, key by key to whatever has the focus, is what the table keeps.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/fieldbus/DNetTable.h"
#include "tables/fieldbus/J1939Tables.h"
#include "tables/fieldbus/KNXAccessTable.h"
#include "tables/fieldbus/MQTTTopicTable.h"
#include "tables/fieldbus/NMEATables.h"
#include "tables/fieldbus/PDOTable.h"
#include "tables/fieldbus/ReceiveCANTable.h"
#include "tables/fieldbus/SDOClientTable.h"
#include "tables/fieldbus/SDOServerTable.h"
#include "tables/fieldbus/SNMPManagerTable.h"
#include "tables/fieldbus/SNMPTrapTable.h"
#include "tables/fieldbus/TransmitCANTable.h"
#include "tables/fieldbus/UKNXAccess.h"
#include "tables/ip/BACnetMasterTable.h"
#include "tables/ip/ModbusMasterTable.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"
#include "tables/fieldbus/USNMPManagerAccess.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "widgets/button/SbButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The loop turn between two keys: what the key posted is handled, deletions the toolkit put off included
// (a nested processEvents leaves those to the window's own loop).
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The widget the keyboard types into; a window system gives the activation back from a closed pop-up in its
// own time.
QWidget* Focus()
{
    return QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000) ? QApplication::focusWidget()
                                                                                       : nullptr;
}

// A key as a keyboard sends it: to the focus, with the events it starts handled before the next key.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = Focus();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    Settle();
}

// Keys as a keyboard sends them; or, in a burst, as a typing tool or a scanner does: with no loop turn between
// two keys.
void Type(const QString& text, bool burst = false)
{
    for (QChar ch : text) {
        QWidget* focus = burst ? QApplication::focusWidget() : Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, ch.toLatin1());
        if (!burst)
            Settle();
    }
    Settle();
}

// Clicks the cell and types into what it opens.
void Type_At(TVxStringGrid& grid, int ACol, int ARow, const QString& text)
{
    Click_Cell(grid, ACol, ARow);
    Type(text);
}

// A KNX row that OK refuses: its destination is no group address.
void Type_Refused_KNX_Row(TVxStringGrid& grid)
{
    Type_At(grid, 2, 1, "1.1.20");
    Type_At(grid, 3, 1, "40/1/1");
    Press(Qt::Key_Return);
}

} // namespace

struct Typing : ::testing::Test, TableProject {};

TEST_F(Typing, TheFirstListEditOfAGridStaysOpenWhenTheWindowIsDeactivated)
{
    TFIEC61850_Variables window;
    QWidget other(&window, Qt::Window);   // a window of its own that the modal table does not block
    // Activated by the test alone: a window manager that activated it as it came up could do so late, after
    // the test had gone back to the table.
    other.setAttribute(Qt::WA_ShowWithoutActivating);
    Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.Grids.front();
        Click_Cell(grid, 3, 1);   // Type, a list; the row is new
        Press(Qt::Key_F2);
        ASSERT_TRUE(grid.EditCombo()->isVisible());
        // A window manager activating another window (the list's own, on first use) and back.
        other.show();
        Activate(other);
        Activate(window);
        EXPECT_TRUE(grid.EditCombo()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid.EditCombo());
        EXPECT_EQ(grid.Cells(3, 1), "");
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(3, 1), "Int");   // the list opened with no item chosen: Down takes the first
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(Focus_In(grid));
    });
}

TEST_F(Typing, TheFirstKeyTypedIntoAFreeTextListCellIsKept)
{
    TFKNXAccess window;
    Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.VCG_KNX_in_Write;
        Type_At(grid, 2, 1, "1.1.20");
        Type_At(grid, 4, 1, "read");
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(2, 1), "1.1.20");
        EXPECT_EQ(grid.Cells(4, 1), "Read");   // typed whole, it names the item "Read"
        Type_At(grid, 3, 1, "1/2/3");
        Press(Qt::Key_Right);
        Type("write");
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(3, 1), "1/2/3");
        EXPECT_EQ(grid.Cells(4, 1), "Write");
    });
}

TEST_F(Typing, KeysTypedInOneBurstIntoAListCellKeepTheirOrder)
{
    TFKNXAccess knx;
    TFSNMPManagerAccess snmp;
    struct Case {
        TTableWindow* window;
        int column;
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {&knx, 4, "read", "Read"},       // APCI: a text typed whole that names an item is that item
        {&snmp, 4, "public", "public"},  // community
        {&knx, 2, "1.1.20", "1.1.20"},   // a text cell, for comparison
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Show_While(*c.window, [&] {
            Activate(*c.window);
            TVxColumnGrid& grid = *c.window->Grids.front();
            Click_Cell(grid, c.column, 1);
            Type(c.text, true);
            Press(Qt::Key_Return);
            EXPECT_EQ(grid.Cells(grid.RealColIndex(c.column), 1), c.kept);
        });
    }
}

// Keys typed faster than the editor opens are all queued for the grid: those after the first reach the editor
// the first one opened, in their order, behind what it holds.
TEST_F(Typing, KeysQueuedForTheGridReachTheEditorTheFirstOpened)
{
    TFKNXAccess knx;
    TFIEC61850_Variables iec;
    struct Case {
        TTableWindow* window;
        int column;
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {&knx, 2, "1.1.20", "1.1.20"},   // a text cell
        {&knx, 4, "writes", "writes"},   // a list with free text
        {&knx, 13, "12", "12"},          // a list of numbers, found by the keys typed
        {&iec, 9, "0,5", "0,5"},         // the factor, a list with free text
        {&knx, 4, "Wr", "Write"},        // completed from the list
    };
    for (const bool posted : {true, false}) {
        // A list finds its item by the keys typed within this interval: the last round's keys are forgotten.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (posted ? " posted" : " sent"));
            Show_While(*c.window, [&] {
                Activate(*c.window);
                TVxColumnGrid& grid = *c.window->Grids.front();
                Click_Cell(grid, c.column, 1);
                if (posted) {
                    for (QChar ch : QString(c.text)) {
                        QCoreApplication::postEvent(&grid, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, ch));
                        QCoreApplication::postEvent(&grid, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, ch));
                    }
                } else {
                    QTest::keyClicks(&grid, c.text);
                }
                Settle();
                Press(Qt::Key_Return);
                EXPECT_EQ(grid.Cells(grid.RealColIndex(c.column), 1), c.kept);
            });
        }
    }
}

TEST_F(Typing, AHiddenColumnBeforeAListColumnIsNeverWritten)
{
    Put("ParGen.xml", "<Par_Gen><BACnet_Master_Type>2</BACnet_Master_Type></Par_Gen>");
    TFBACnetAccess window;
    Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.VCG1;
        ASSERT_TRUE(grid.IsHiddenColumn(2));
        grid.SetCells(8, 1, "7");   // D Net
        // Typed over a free-text list cell (Object Type, display column 2).
        Click_Cell(grid, 2, 1);
        Type("Analog Input");
        Press(Qt::Key_Return);
        // Picked from a list (D Len, display column 8) by the keyboard.
        Click_Cell(grid, 8, 1);
        Press(Qt::Key_F2);
        Type("2");
        Press(Qt::Key_Return);
        // Pasted into a text cell (D Addr, display column 9) and cleared again with Delete.
        QGuiApplication::clipboard()->setText("12");
        Click_Cell(grid, 9, 1);
        Press(Qt::Key_F2);
        Press(Qt::Key_V, Qt::ControlModifier);
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(10, 1), "12");
        Click_Cell(grid, 9, 1);
        Press(Qt::Key_F2);
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(10, 1), "");
        EXPECT_EQ(grid.Cells(2, 1), "");
        EXPECT_EQ(grid.Cells(3, 1), "Analog Input");
        EXPECT_EQ(grid.Cells(8, 1), "7");
        EXPECT_EQ(grid.Cells(9, 1), "2");
        EXPECT_EQ(grid.Cells(11, 1), "");
    });
}

namespace {

// Picks the item from the cell's list as a mouse user does: a click and a double click open the editor, a
// click on its arrow drops the real list, a click on the item takes it.
void Pick_With_Mouse(TVxStringGrid& grid, int ACol, int ARow, const QString& item)
{
    Click_Cell(grid, ACol, ARow);
    // A pause since that click, or the double click would count as a third one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    Double_Click(grid, ACol, ARow);
    QComboBox* combo = grid.EditCombo();
    ASSERT_TRUE(combo->isVisible());
    Press_Arrow(combo);
    ASSERT_TRUE(combo->view()->isVisible());
    ASSERT_TRUE(Click_List_Item(combo, combo->findText(item)));
}

} // namespace

TEST_F(Typing, ALengthTypedAfterListPicksSurvivesTheErrorOfOK)
{
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "picked with the mouse" : "picked with the keyboard");
        TFKNXAccess window;
        Show_While(window, [&] {
            Activate(window);
            TVxColumnGrid& grid = *window.VCG_KNX_in_Write;
            Type_Refused_KNX_Row(grid);
            for (const auto& [c, item] : {std::pair{13, "1"}, std::pair{14, "0"}}) {   // Position and Bit Mode
                if (mouse) {
                    Pick_With_Mouse(grid, c, 1, item);
                } else {
                    Click_Cell(grid, c, 1);
                    Press(Qt::Key_F2);
                    Type(item);
                    Press(Qt::Key_Return);
                }
            }
            Click_Cell(grid, 15, 1);
            Type("2");
            SetMessageHook({});   // the real box this time
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    answer.stop();
                    ActOnModal(box, [](QWidget* box) {
                        // As a window manager does: the box is activated, and the table again once it has gone.
                        box->activateWindow();
                        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                        QTest::keyClick(box, Qt::Key_Return);
                    });
                }
            });
            answer.start(10);
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.isActive(); }, 5000)) << "the box came and was answered";
            Activate(window);
            EXPECT_EQ(boxes.texts(), QStringList{});
            EXPECT_EQ(grid.Cells(13, 1), "1");
            EXPECT_EQ(grid.Cells(14, 1), "0");
            EXPECT_EQ(grid.Cells(15, 1), "2");
        });
    }
}

TEST_F(Typing, EscapeCancelsTheEditThenTheWindowAndARefusalGivesTheFocusBackToTheGrid)
{
    TFKNXAccess window;
    const TModalResult result = Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.VCG_KNX_in_Write;
        Type_Refused_KNX_Row(grid);
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(Focus_In(grid));
        Click_Cell(grid, 2, 1);
        Type("1.1.2");
        Press(Qt::Key_Escape);   // the edit, not the window
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(grid.Cells(2, 1), "1.1.20");
        Press(Qt::Key_Escape);   // the window, after the question on the typed row
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(boxes.texts().back(), Lang(441));
    EXPECT_EQ(result, mrCancel);
}

TEST_F(Typing, AWindowWiderThanTheScreenOpensInsideItAndItsGridScrollsToTheLastColumn)
{
    TFIEC61850_Variables window;
    Show_While(window, [&] {
        const QRect area = window.screen()->availableGeometry();
        if (area.width() >= 1155)
            GTEST_SKIP() << "the screen is as wide as the window's given width";
        EXPECT_TRUE(area.contains(window.frameGeometry()));
        for (const TSbButton* button : {window.Btn_OK, window.Btn_Cancel, window.Btn_PasteRow})
            EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        TVxColumnGrid& grid = *window.Grids.front();
        QScrollBar& bar = *grid.horizontalScrollBar();
        ASSERT_TRUE(bar.isVisible());
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 3, bar.height() / 2));
        for (int i = 0; i < 100 && bar.value() < bar.maximum(); ++i)
            QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 3, bar.height() / 2));
        EXPECT_EQ(bar.value(), bar.maximum());
        EXPECT_GT(bar.maximum(), 0);
    });
}

TEST_F(Typing, TheWideIECWindowIsResizedByTheUserAndItsGridScrolls)
{
    TFIEC61850_Variables window;
    Show_While(window, [&] {
        // Fitted to the screen again once a window manager has told its frame.
        QSize fitted;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QSize frame = window.frameGeometry().size() - window.size();
            fitted = QSize(1155, 337).boundedTo(window.screen()->availableGeometry().size() - frame);
            return window.size() == fitted;
        }, 5000)) << window.width() << "x" << window.height() << " against " << fitted.width() << "x"
                  << fitted.height();
        window.resize(760, 300);   // the user drags its frame, inside the screen
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(760, 300); }, 5000));
        TVxColumnGrid& grid = *window.Grids.front();
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.width() <= 760; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.horizontalScrollBar()->isVisible(); }, 5000));
    });
}

namespace {

const TTableEditor& BACnet_Master_IP_Editor() { return BACnet_Master_Editor(0); }
const TTableEditor& BACnet_Master_MSTP_Editor() { return BACnet_Master_Editor(1); }

// Every table of the program, as its window shows it.
const std::pair<const char*, const TTableEditor& (*)()> kTables[] = {
    {"IEC 61850", IEC61850_Editor},           {"BACnet server", BACnet_Slave_Editor},
    {"TLS", Known_Cert_Editor},               {"BACnet client IP", BACnet_Master_IP_Editor},
    {"BACnet client MS/TP", BACnet_Master_MSTP_Editor},
    {"Modbus", ModbusM_Editor},               {"Modbus TCP", ModbusTCPM_Editor},
    {"CAN receive", ReceiveCAN_Editor},       {"CAN transmit", TransmitCAN_Editor},
    {"PDO", PDO_Editor},                      {"SDO client", SDO_Client_Editor},
    {"SDO server", SDO_Server_Editor},        {"DeviceNet", DNet_Editor},
    {"J1939 receive", ReceiveJ1939_Editor},   {"J1939 transmit", TransmitJ1939_Editor},
    {"NMEA receive", ReceiveNMEA_Editor},     {"NMEA transmit", TransmitNMEA_Editor},
    {"KNX", KNXAccess_Editor},                {"MQTT", MQTT_Set_Topic_Editor},
    {"SNMP manager", SNMPManager_Editor},     {"SNMP trap", SNMPTrap_Editor},
};

QString First_Item(const QStringList& items, QChar letter)
{
    for (const QString& item : items)
        if (item.startsWith(letter, Qt::CaseInsensitive))
            return item;
    return {};
}

// Each table of the window, its tab sheet shown.
void For_Each_Grid(TTableWindow& window, const std::function<void(TVxColumnGrid& grid, std::size_t g)>& f)
{
    for (std::size_t g = 0; g < window.Grids.size(); ++g) {
        SCOPED_TRACE(testing::Message() << "grid " << g);
        if (window.PageControl1)
            window.PageControl1->setCurrentIndex(static_cast<int>(g));
        f(*window.Grids[g], g);
    }
}

// Each shown list column of each table of the window, its table's tab shown.
void For_Each_List_Column(TTableWindow& window, const TTableEditor& e,
                          const std::function<void(TVxColumnGrid& grid, std::size_t g, int c)>& f)
{
    for (std::size_t g = 0; g < e.Grids.size(); ++g) {
        if (window.PageControl1)
            window.PageControl1->setCurrentIndex(static_cast<int>(g));
        const std::vector<TTableEditorColumn>& columns = e.Grids[g].Columns;
        for (int c = 1; c < static_cast<int>(columns.size()); ++c)
            if (columns[static_cast<std::size_t>(c)].Kind == TEditorType::edComboList &&
                !columns[static_cast<std::size_t>(c)].Hidden)
                f(*window.Grids[g], g, c);
    }
}

// One table of kTables a test: each runs on its own, side by side with the others.
struct TypingEveryTable : Typing, ::testing::WithParamInterface<std::size_t> {};

std::string TableName(const ::testing::TestParamInfo<std::size_t>& info)
{
    return Caption_Test_Name(kTables[info.param].first);
}

} // namespace

// Typing "A" on an empty Data Type gave "Analog Value", the second item of that letter: the list opened with
// its first item chosen and searched on after it.
TEST_P(TypingEveryTable, ALetterOnAnEmptyListCellTakesTheFirstItemItStarts)
{
    const auto& editor = kTables[GetParam()].second;
    TTableWindow window(editor());
    Show_While(window, [&, &e = editor()] {
        Activate(window);
        For_Each_List_Column(window, e, [&](TVxColumnGrid& grid, std::size_t g, int c) {
            const TTableEditorColumn& column = e.Grids[g].Columns[static_cast<std::size_t>(c)];
            const QStringList items = column.Positions ? Position_Items(e.Data_Area) : column.Items;
            QString letters;
            for (const QString& item : items)
                if (!item.isEmpty() && !letters.contains(item[0].toLower()))
                    letters += item[0].toLower();
            for (int i = 0; i < letters.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "grid " << g << " column " << c << " letter "
                                                << QString(letters[i]).toStdString());
                Click_Cell(grid, grid.DisplColIndex(c), i + 1);
                Type(QString(letters[i]));
                Press(Qt::Key_Return);
                EXPECT_EQ(grid.Cells(c, i + 1), First_Item(items, letters[i]));
            }
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Tables, TypingEveryTable, ::testing::Range(std::size_t{0}, std::size(kTables)), TableName);

// Enter, Enter on an empty Start Bit wrote "0"; "Binary V" typed into the open list gave "Binary Input".
TEST_F(Typing, AnUntouchedListChangesNothingAndTypedLettersSearchFromTheFirstItem)
{
    TFBACnetSlaveSetAccess window;
    Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.VCG_BACnet_in_Read;
        Click_Cell(grid, 4, 1);   // Start Bit
        Press(Qt::Key_F2);
        ASSERT_TRUE(grid.EditCombo()->isVisible());
        EXPECT_EQ(grid.EditCombo()->ItemIndex(), -1);
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(4, 1), "");
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(4, 1), "");

        // In the closed list, and in the list dropped down, letters typed add up from the first item; the same
        // letter again steps to the next item it starts.
        const struct {
            const char* typed;
            bool dropped;
            const char* taken;
        } picks[] = {{"Binary V", false, "Binary Value"}, {"mult", true, "Multi State Input"}, {"aa", false, "Analog Value"}};
        for (int r = 1; r <= 3; ++r) {
            const auto& pick = picks[r - 1];
            SCOPED_TRACE(pick.typed);
            Click_Cell(grid, 1, r);
            if (pick.dropped) {
                ASSERT_NE(Drop_List(grid), nullptr);
            }
            Type(pick.typed, true);
            Press(Qt::Key_Return);
            EXPECT_EQ(grid.Cells(1, r), QString(pick.taken));
        }
    });
}

// The same letter typed again steps on to the next item it starts, however long the pause between; only a
// search of several letters starts over after the keyboard's interval.
TEST_F(Typing, TheSameLetterAgainStepsOnWhateverThePause)
{
    TFBACnetSlaveSetAccess window;
    Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.VCG_BACnet_in_Read;
        const struct {
            QStringList typed;   // with a pause past the keyboard's interval between
            bool dropped;
            const char* taken;
        } picks[] = {
            {{"a", "a"}, false, "Analog Value"},
            {{"a", "a", "a"}, true, "Access Door"},
            {{"bi", "m"}, false, "Multi State Input"},
            {{"b", "i"}, false, "Integer Value"},
        };
        int r = 0;
        for (const auto& pick : picks) {
            SCOPED_TRACE(pick.typed.join('|').toStdString());
            Click_Cell(grid, 1, ++r);
            if (pick.dropped) {
                ASSERT_NE(Drop_List(grid), nullptr);
            }
            for (int i = 0; i < pick.typed.size(); ++i) {
                if (i > 0)
                    QTest::qWait(QApplication::keyboardInputInterval() + 100);
                Type(pick.typed[i], true);
            }
            Press(Qt::Key_Return);
            EXPECT_EQ(grid.Cells(1, r), QString(pick.taken));
        }
    });
}

namespace {

// The shown columns of the grid that a user fills by typing, other than the key and the Enable check box:
// free text first, then lists.
std::vector<int> Columns_To_Fill(const TTableEditor& e, std::size_t g)
{
    std::vector<int> found;
    const std::vector<TTableEditorColumn>& columns = e.Grids[g].Columns;
    for (TEditorType kind : {TEditorType::edNormal, TEditorType::edComboList})
        for (int c = 1; c < static_cast<int>(columns.size()); ++c) {
            const TTableEditorColumn& column = columns[static_cast<std::size_t>(c)];
            const bool flag = c == 1 && (e.Enable_Column || e.Check_Boxes);
            const bool typeable =
                kind == TEditorType::edNormal || (!column.Positions && !column.Items.value(0).isEmpty());
            if (column.Kind == kind && typeable && !column.Hidden && !flag && c != e.Grids[g].Key_Column)
                found.push_back(c);
        }
    return found;
}

// One such column; 0 for none.
int Column_To_Fill(const TTableEditor& e, std::size_t g)
{
    const std::vector<int> found = Columns_To_Fill(e, g);
    return found.empty() ? 0 : found.front();
}

// Types what a user would into the cell of such a column: a digit, or the first letter of the list's first item.
void Fill_Cell(TVxColumnGrid& grid, const TTableEditorColumn& column, int c, int r)
{
    Click_Cell(grid, grid.DisplColIndex(c), r);
    Type(column.Kind == TEditorType::edComboList ? column.Items.front().left(1) : QStringLiteral("7"));
    Press(Qt::Key_Return);
}

// A message about a table: in a window of several tables it names the table first.
QString In_Table(const TTableEditor& e, std::size_t g, const QString& message)
{
    return e.Grids.size() > 1 ? "[" + Lang(e.Grids[g].Tab_Text).simplified() + "] " + message : message;
}

// The key column's header as a message names it.
QString Key_Header(const TTableEditor& e, std::size_t g)
{
    return Lang(e.Grids[g].Columns[static_cast<std::size_t>(e.Grids[g].Key_Column)].Header).simplified();
}

} // namespace

// A row typed below an empty one was dropped by OK without a word (a table file ends at its first empty key
// cell): OK refuses, names the empty row, shows it with its key cell current, and writes nothing.
TEST_P(TypingEveryTable, OKRefusesARowFilledBelowAnEmptyRowAndWritesNothing)
{
    const TTableEditor& e = kTables[GetParam()].second();
    TTableWindow window(e);
    Show_While(window, [&] {
        Activate(window);
        For_Each_Grid(window, [&](TVxColumnGrid& grid, std::size_t g) {
            const int c = Column_To_Fill(e, g);
            ASSERT_GT(c, 0);
            const TTableEditorColumn& column = e.Grids[g].Columns[static_cast<std::size_t>(c)];
            Fill_Cell(grid, column, c, 3);
            ASSERT_FALSE(grid.Cells(c, 3).trimmed().isEmpty());
            // OK takes the user to the table that holds the gap.
            if (window.PageControl1)
                window.PageControl1->setCurrentIndex(g == 0 ? 1 : 0);
            boxes.clear();
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
            ASSERT_TRUE(window.isVisible());
            EXPECT_EQ(boxes.texts(), QStringList{In_Table(e, g, Table_Gap_Message(1))});
            if (window.PageControl1) {
                EXPECT_EQ(window.PageControl1->currentIndex(), static_cast<int>(g));
            }
            EXPECT_EQ(grid.Row(), 1);
            EXPECT_EQ(grid.RealColIndex(grid.Col()), e.Grids[g].Key_Column);
            EXPECT_FALSE(QFile::exists(*e.File));
            grid.SetCells(c, 3, QString());   // the next table is checked alone
        });
    });
}

// The row that ends a table, typed in every column but its key, was dropped by OK without a word: OK refuses,
// names the key column and what the row holds, and writes nothing; deleting the row, as the message says, lets
// OK save.
TEST_P(TypingEveryTable, OKRefusesTheEndRowWhenItHoldsTypedCells)
{
    const TTableEditor& e = kTables[GetParam()].second();
    TTableWindow window(e);
    boxes.answerAll(mrYes);   // the delete question
    const TModalResult result = Show_While(window, [&] {
        Activate(window);
        For_Each_Grid(window, [&](TVxColumnGrid& grid, std::size_t g) {
            QStringList typed;
            for (int c : Columns_To_Fill(e, g)) {
                const TTableEditorColumn& column = e.Grids[g].Columns[static_cast<std::size_t>(c)];
                Fill_Cell(grid, column, c, 1);
                ASSERT_FALSE(grid.Cells(c, 1).trimmed().isEmpty());
                typed << Lang(column.Header).simplified() + ": " + grid.Cells(c, 1).simplified();
            }
            ASSERT_FALSE(typed.isEmpty());
            if (window.PageControl1)
                window.PageControl1->setCurrentIndex(g == 0 ? 1 : 0);
            boxes.clear();
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
            ASSERT_TRUE(window.isVisible());
            ASSERT_EQ(boxes.texts().size(), 1);
            const QString text = boxes.texts().front();
            EXPECT_TRUE(text.startsWith(In_Table(e, g, "The " + Key_Header(e, g) + " of row 1 is empty"))) << text.toStdString();
            for (const QString& cell : typed)
                EXPECT_TRUE(text.contains(cell)) << cell.toStdString() << " in " << text.toStdString();
            if (window.PageControl1) {
                EXPECT_EQ(window.PageControl1->currentIndex(), static_cast<int>(g));
            }
            EXPECT_EQ(grid.Row(), 1);
            EXPECT_EQ(grid.RealColIndex(grid.Col()), e.Grids[g].Key_Column);
            EXPECT_FALSE(QFile::exists(*e.File));
            QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);
        });
        boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(*e.File));
}

// A data check box ticked and unticked again holds "N" where an untouched one holds "": either way the row holds
// nothing, and OK saves the table it shows, in one row and in the row below it.
TEST_P(TypingEveryTable, ADataCheckBoxTickedAndUntickedIsNoData)
{
    const TTableEditor& e = kTables[GetParam()].second();
    std::vector<std::pair<std::size_t, int>> boxesToClick;
    for (std::size_t g = 0; g < e.Grids.size(); ++g)
        for (std::size_t c = 1; c < e.Grids[g].Columns.size(); ++c) {
            const TTableEditorColumn& column = e.Grids[g].Columns[c];
            const bool flag = c == 1 && (e.Enable_Column || e.Check_Boxes);
            if (column.Kind == TEditorType::edDataCheckBox && !column.Hidden && !flag)
                boxesToClick.emplace_back(g, static_cast<int>(c));
        }
    if (boxesToClick.empty())
        GTEST_SKIP() << "no data check box";
    TTableWindow window(e);
    const TModalResult result = Show_While(window, [&] {
        Activate(window);
        for (const auto& [g, c] : boxesToClick) {
            if (window.PageControl1)
                window.PageControl1->setCurrentIndex(static_cast<int>(g));
            TVxColumnGrid& grid = *window.Grids[g];
            for (int r : {1, 2}) {
                Click_Cell(grid, grid.DisplColIndex(c), r);
                Click_Cell(grid, grid.DisplColIndex(c), r);
                bool checked = true;
                EXPECT_TRUE(grid.GetCheckBoxState(c, r, checked));
                EXPECT_FALSE(checked) << "grid " << g << " column " << c << " row " << r;
            }
        }
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(*e.File));
}

// The refused row was made current but left below the visible part of the grid, and the message stood over the
// page the user was on: the page that holds the row is shown, with the row in view, before the message.
TEST_P(TypingEveryTable, ARefusedRowIsInViewOnItsPageWhenTheMessageShows)
{
    const TTableEditor& e = kTables[GetParam()].second();
    TTableWindow window(e);
    Show_While(window, [&] {
        Activate(window);
        For_Each_Grid(window, [&](TVxColumnGrid& grid, std::size_t g) {
            const int below = grid.TopRow() + grid.VisibleRowCount() + 3;
            ASSERT_LT(below, grid.RowCount());
            // Rows above it filled, as a loaded file fills them.
            for (int r = 1; r < below; ++r)
                grid.SetCells(e.Grids[g].Key_Column, r, QStringLiteral("1"));
            const int c = Column_To_Fill(e, g);
            Fill_Cell(grid, e.Grids[g].Columns[static_cast<std::size_t>(c)], c, below);
            Scroll_To_Row(grid, 1);
            ASSERT_EQ(grid.TopRow(), 1);
            if (window.PageControl1)
                window.PageControl1->setCurrentIndex(g == 0 ? 1 : 0);
            int page = -1;
            bool inView = false;
            boxes.onShow = [&](const TMessageRequest&) {
                page = window.PageControl1 ? window.PageControl1->currentIndex() : 0;
                inView = grid.isVisible() && below >= grid.TopRow() && below < grid.TopRow() + grid.VisibleRowCount();
            };
            boxes.clear();
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
            boxes.onShow = nullptr;
            ASSERT_EQ(boxes.texts().size(), 1);
            EXPECT_TRUE(boxes.texts().front().contains(QString(" of row %1 is empty").arg(below))) << boxes.texts().front().toStdString();
            EXPECT_EQ(page, static_cast<int>(g));
            EXPECT_TRUE(inView);
            EXPECT_EQ(grid.Row(), below);
            // The next table is checked alone.
            for (int r = 1; r <= below; ++r)
                for (int k = 1; k < static_cast<int>(e.Grids[g].Columns.size()); ++k)
                    if (k != 1 || !(e.Enable_Column || e.Check_Boxes))
                        grid.SetCells(k, r, QString());
        });
    });
}

// Alt+Down or F4 on an empty list cell, then Enter, wrote the list's first item ("Int", "System"): the item the
// opened list highlights on its own is no choice, and the cell stays as it was.
TEST_P(TypingEveryTable, EnterInADroppedListNobodyTouchedLeavesTheCellAsItWas)
{
    const TTableEditor& e = kTables[GetParam()].second();
    TTableWindow window(e);
    Show_While(window, [&] {
        Activate(window);
        bool f4 = false;
        For_Each_List_Column(window, e, [&](TVxColumnGrid& grid, std::size_t g, int c) {
            SCOPED_TRACE(testing::Message() << "grid " << g << " column " << c << (f4 ? " F4" : " Alt+Down"));
            Click_Cell(grid, grid.DisplColIndex(c), 2);
            Press(Qt::Key_F2);
            ASSERT_TRUE(grid.EditCombo()->isVisible());
            if (f4)
                Press(Qt::Key_F4);
            else
                Press(Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid.EditCombo()->view()->isVisible(); }, 5000));
            Press(Qt::Key_Return);
            EXPECT_FALSE(grid.EditCombo()->view()->isVisible());
            EXPECT_EQ(grid.Cells(c, 2), "");
            f4 = !f4;
        });
    });
}

// Tab and Shift+Tab from a cell being typed in leave the grid for the control Tab takes from the grid itself: the
// one after it, or before it (in the BACnet window its page tabs), wherever the editor stands in the window's focus
// chain; the typed text is kept.
TEST_F(Typing, TabFromAnEditedCellLeavesTheGridAsFromTheGrid)
{
    TFKNXAccess knx;
    TFBACnetAccess bacnet;
    const struct {
        const char* Name;
        TTableWindow* Window;
        int Column;
        const char* Text;
    } cases[] = {{"KNX", &knx, 2, "1.1.20"}, {"BACnet", &bacnet, 2, "7"}};
    for (const auto& c : cases)
        for (const bool back : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (back ? ", Shift+Tab" : ", Tab"));
            const Qt::Key key = back ? Qt::Key_Backtab : Qt::Key_Tab;
            const Qt::KeyboardModifiers mods = back ? Qt::ShiftModifier : Qt::NoModifier;
            Show_While(*c.Window, [&] {
                Activate(*c.Window);
                TVxColumnGrid& grid = *c.Window->Grids.front();
                Click_Cell(grid, c.Column, 1);
                ASSERT_TRUE(Focus_In(grid));
                Press(key, mods);
                QWidget* fromGrid = QApplication::focusWidget();
                ASSERT_FALSE(Focus_In(grid));
                Type_At(grid, c.Column, 1, c.Text);
                ASSERT_TRUE(QApplication::focusWidget() != &grid && Focus_In(grid)) << "an editor is open";
                Press(key, mods);
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == fromGrid; }, 5000))
                    << QApplication::focusWidget()->metaObject()->className();
                EXPECT_EQ(grid.Cells(grid.RealColIndex(c.Column), 1), c.Text);
            });
        }
}
