// An edit left open on a page of a table window while the user switches pages: it ends as the focus leaving it
// ends it, and the keys typed after go to the cell the user clicks. Keys go as a keyboard sends them, through
// the window.
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/TableEditor.h"
#include "tables/TableWindow.h"
#include "tables/fieldbus/MQTTTopicTable.h"
#include "tables/fieldbus/PDOTable.h"
#include "tables/fieldbus/SDOClientTable.h"
#include "tables/fieldbus/SDOServerTable.h"
#include "tables/fieldbus/SNMPTrapTable.h"
#include "tables/ip/BACnetMasterTable.h"
#include "tables/ip/ModbusMasterTable.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TablePages : ::testing::Test, TableProject {};

void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, mods);
}

void Type(QWidget& window, const char* text)
{
    for (; *text; ++text)
        QTest::keyClick(window.windowHandle(), *text);
}

// A click on the page's tab, as the user switches pages.
void Click_Tab(TTableWindow& window, int page)
{
    QTabBar* bar = window.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.PageControl1->currentIndex() == page; }, 5000));
}

const TTableEditor& BACnet_Master_IP_Editor() { return BACnet_Master_Editor(0); }
const TTableEditor& BACnet_Master_MSTP_Editor() { return BACnet_Master_Editor(1); }

// Every table window of the program with pages.
const std::pair<const char*, const TTableEditor& (*)()> kPagedTables[] = {
    {"BACnet server", BACnet_Slave_Editor}, {"BACnet client IP", BACnet_Master_IP_Editor},
    {"BACnet client MS/TP", BACnet_Master_MSTP_Editor}, {"Modbus", ModbusM_Editor},
    {"Modbus TCP", ModbusTCPM_Editor}, {"PDO", PDO_Editor}, {"SDO client", SDO_Client_Editor},
    {"SDO server", SDO_Server_Editor}, {"MQTT", MQTT_Set_Topic_Editor}, {"SNMP trap", SNMPTrap_Editor},
};

// The kinds of column a table edits by typing, and the first character a test types into one.
const TEditorType kTypedKinds[] = {TEditorType::edNormal, TEditorType::edComboList, TEditorType::edComboEdit};

// What a cell of the kind holds once an edit of Typed ends without a refusal: the text editor keeps the text, a
// list takes its first item the text starts, an editable combo completes the text to the first such item.
QString End_Value(TEditorType Kind, const QStringList& Items, const QString& Typed)
{
    if (Kind == TEditorType::edNormal)
        return Typed;
    for (const QString& item : Items)
        if (item.startsWith(Typed, Qt::CaseInsensitive))
            return item;
    return Kind == TEditorType::edComboList ? QString() : Typed;
}

struct TablePagesEveryWindow : TablePages, ::testing::WithParamInterface<std::size_t> {};

std::string Window_Name(const ::testing::TestParamInfo<std::size_t>& info)
{
    return Caption_Test_Name(kPagedTables[info.param].first);
}

} // namespace

// F2 on a type opened its list; the Read tab and back left the list holding the keyboard: the text typed on
// another cell went nowhere, and a letter changed the row of the list.
TEST_F(TablePages, AListLeftOpenOnThePageSwitchedAwayTakesNoKeyTypedOnAnotherCell)
{
    TFBACnetSlaveSetAccess window;
    Show_While(window, [&] {
        Activate(window);
        Click_Tab(window, 1);
        TVxColumnGrid& write = *window.VCG_BACnet_in_Write;
        const int mnemonic = write.DisplColIndex(7);
        Click_Cell(write, 1, 1);
        Type(window, "A");
        Press(window, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return write.Cells(1, 1) == "Analog Out"; }, 5000));
        Press(window, Qt::Key_F2);
        ASSERT_TRUE(write.EditCombo()->isVisible());
        Click_Tab(window, 0);
        Click_Tab(window, 1);
        EXPECT_FALSE(write.EditCombo()->isVisible());
        EXPECT_FALSE(write.EditMode());
        Click_Cell(write, mnemonic, 3);
        Type(window, "XX");
        Press(window, Qt::Key_Return);
        EXPECT_EQ(write.Cells(7, 3), "XX");
        Type(window, "B");
        Press(window, Qt::Key_Return);
        EXPECT_EQ(write.Cells(1, 1), "Analog Out");
    });
}

// An edit left open in each kind of column, its page switched away and back: a click on another cell and what is
// typed there land in that cell, and the first cell holds what its editor's end gives.
TEST_P(TablePagesEveryWindow, AnEditLeftOpenEndsWithThePageAndTheNextClickTypesIntoItsCell)
{
    const TTableEditor& e = kPagedTables[GetParam()].second();
    ASSERT_GT(e.Grids.size(), 1u);
    TTableWindow window(e);
    Show_While(window, [&] {
        Activate(window);
        for (std::size_t g = 0; g < e.Grids.size(); ++g) {
            TVxColumnGrid& grid = *window.Grids[g];
            const std::vector<TTableEditorColumn>& columns = e.Grids[g].Columns;
            int text = -1;   // the first shown text column: the other cell clicked
            for (int c = 1; c < int(columns.size()) && text < 0; ++c)
                if (columns[std::size_t(c)].Kind == TEditorType::edNormal && !columns[std::size_t(c)].Hidden)
                    text = c;
            ASSERT_GE(text, 0);
            for (const TEditorType kind : kTypedKinds) {
                int c = 1;
                while (c < int(columns.size()) && (columns[std::size_t(c)].Kind != kind || columns[std::size_t(c)].Hidden))
                    ++c;
                if (c == int(columns.size()))
                    continue;   // no column of this kind on this page
                const TTableEditorColumn& column = columns[std::size_t(c)];
                const QStringList items = column.Positions ? Position_Items(e.Data_Area) : column.Items;
                QString typed = QStringLiteral("7");
                if (kind == TEditorType::edComboList)
                    for (const QString& item : items)
                        if (!item.isEmpty() && typed == QStringLiteral("7"))
                            typed = item.left(1);
                SCOPED_TRACE(testing::Message() << "page " << g << ", column " << c << ", typed " << typed.toStdString());
                Click_Tab(window, int(g));
                Click_Cell(grid, grid.DisplColIndex(c), 1);
                Type(window, typed.toLatin1().constData());
                ASSERT_TRUE(grid.EditMode() || grid.EditorMode());
                Click_Tab(window, g == 0 ? 1 : 0);
                Click_Tab(window, int(g));
                const int other = c == text ? 2 : 3;
                Click_Cell(grid, grid.DisplColIndex(text), other);
                Type(window, "12");
                Press(window, Qt::Key_Return);
                EXPECT_EQ(grid.Cells(text, other), "12");
                EXPECT_EQ(grid.Cells(c, 1), End_Value(kind, items, typed));
                for (const int row : {1, other})
                    for (int col = 1; col < int(columns.size()); ++col)
                        grid.SetCells(col, row, QString());
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, TablePagesEveryWindow, ::testing::Range(std::size_t{0}, std::size(kPagedTables)),
                         Window_Name);
