// Every text column of every table editor, tried with the character table: a character its file cannot hold is
// refused by the window's check at the cell it stands in, in a row switched off too; every other comes back from
// the file as it was typed.
#include "core/ULanguage.h"
#include "support/CharacterTable.h"
#include "support/QStringPrinter.h"
#include "tables/TableEditor.h"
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
#include "tables/ip/BACnetMasterTable.h"
#include "tables/ip/ModbusMasterTable.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TNamedEditor {
    const char* Name;
    const TTableEditor& (*Editor)();
};

const TNamedEditor kEditors[] = {
    {"BACnet server objects", BACnet_Slave_Editor},
    {"BACnet client, IP", [] () -> const TTableEditor& { return BACnet_Master_Editor(0); }},
    {"BACnet client, MS/TP", [] () -> const TTableEditor& { return BACnet_Master_Editor(1); }},
    {"Modbus master", ModbusM_Editor},
    {"Modbus TCP master", ModbusTCPM_Editor},
    {"known certificates", Known_Cert_Editor},
    {"IEC 61850 variables", IEC61850_Editor},
    {"SNMP manager", SNMPManager_Editor},
    {"SNMP traps", SNMPTrap_Editor},
    {"CAN transmit", TransmitCAN_Editor},
    {"CAN receive", ReceiveCAN_Editor},
    {"J1939 receive", ReceiveJ1939_Editor},
    {"J1939 transmit", TransmitJ1939_Editor},
    {"SDO client", SDO_Client_Editor},
    {"SDO server", SDO_Server_Editor},
    {"KNX", KNXAccess_Editor},
    {"MQTT topics", MQTT_Set_Topic_Editor},
    {"NMEA receive", ReceiveNMEA_Editor},
    {"NMEA transmit", TransmitNMEA_Editor},
    {"PDO", PDO_Editor},
    {"DeviceNet", DNet_Editor},
};

// A column a user types text into: stored, and no list to choose from.
bool Text_Column(const TTableEditor& editor, const TTableEditorColumn& column, std::size_t c)
{
    return column.Stored && !column.Hidden && column.Items.empty() && !column.Positions &&
           column.Kind != TEditorType::edDataCheckBox && !(c == 1 && (editor.Enable_Column || editor.Check_Boxes));
}

// The text tried for a character: between two letters, so that a mark has a base and a blank is inside.
QString Tried(const QString& character)
{
    return QLatin1Char('a') + character + QLatin1Char('b');
}

} // namespace

TEST(TextColumns, ACharacterNoFileHoldsIsRefusedWhereItIsTyped)
{
    const std::vector<QString> characters = Character_Table();
    RecordProperty("characters", int(characters.size()));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("table.xml"));
    int columns = 0;
    for (const TNamedEditor& named : kEditors) {
        const TTableEditor& editor = named.Editor();
        for (std::size_t g = 0; g < editor.Grids.size(); ++g) {
            const TTableEditorGrid& grid = editor.Grids[g];
            for (std::size_t c = 1; c < grid.Columns.size(); ++c) {
                if (!Text_Column(editor, grid.Columns[c], c))
                    continue;
                ++columns;
                // Switched on, and off where the editor has a switch.
                for (const QString& enabled : editor.Enable_Column ? QStringList{"Y", "N"} : QStringList{"Y"}) {
                    SCOPED_TRACE(testing::Message() << named.Name << ", grid " << g << ", column " << c << " ("
                                                    << Lang(grid.Columns[c].Header).simplified().toStdString()
                                                    << "), Enable " << enabled.toStdString());
                    QStringList blank(static_cast<qsizetype>(grid.Columns.size() - 1));
                    if (editor.Enable_Column)
                        blank[0] = enabled;
                    if (c != static_cast<std::size_t>(grid.Key_Column))
                        blank[grid.Key_Column - 1] = QStringLiteral("1");
                    std::vector<TTableRows> tables(editor.Grids.size());
                    // The file is written with a character a row, the rows the grid holds at a time.
                    for (std::size_t first = 0; first < characters.size(); first += std::size_t(grid.Capacity)) {
                        const std::size_t count = std::min(std::size_t(grid.Capacity), characters.size() - first);
                        TTableRows& rows = tables[g];
                        rows.assign(count, blank);
                        std::vector<bool> refused(count);
                        for (std::size_t i = 0; i < count; ++i) {
                            rows[i][c - 1] = Tried(characters[first + i]);
                            const std::vector<TTableRows> one = [&] {
                                std::vector<TTableRows> t(editor.Grids.size());
                                t[g] = {rows[i]};
                                return t;
                            }();
                            TTable_Place place;
                            refused[i] = !Check_Table_Editor(editor, one, &place).isEmpty() &&
                                         place.Grid == int(g) && place.Row == 1 && place.Column == int(c);
                        }
                        QFile file(path);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                        file.write(Table_Editor_XML(editor, tables));
                        file.close();
                        std::vector<int> bounds;
                        for (const TTableEditorGrid& each : editor.Grids)
                            bounds.push_back(each.Capacity);
                        const std::vector<TTableLoad> read = Load_Table_Editor(editor, path, bounds);
                        ASSERT_TRUE(read.front().Error.isEmpty()) << read.front().Error.toStdString();
                        ASSERT_EQ(read[g].Rows.size(), count);
                        for (std::size_t i = 0; i < count; ++i)
                            EXPECT_TRUE(refused[i] || read[g].Rows[i][c - 1] == rows[i][c - 1])
                                << Code_Points(characters[first + i]).toStdString() << " came back as "
                                << Code_Points(read[g].Rows[i][c - 1]).toStdString();
                    }
                }
            }
        }
    }
    RecordProperty("columns", columns);
}

// A key of blanks, or with blanks before or after it, in every key column: the end-row check, the writer and the
// reader judge it alike. A row that holds something besides its key is either refused at its key cell, or written
// and read back as typed and within the table; never dropped from the file without a word.
TEST(TextColumns, AKeyOfBlanksIsRefusedAtItsCellOrKeptAsTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("table.xml"));
    const std::vector<QString> blanks = {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t"),
                                         QString(QChar(0x00A0)), QString(QChar(0x3000))};
    Set_Default_Language();
    int columns = 0;
    for (const TNamedEditor& named : kEditors) {
        const TTableEditor& editor = named.Editor();
        for (std::size_t g = 0; g < editor.Grids.size(); ++g) {
            const TTableEditorGrid& grid = editor.Grids[g];
            const std::size_t key = static_cast<std::size_t>(grid.Key_Column);
            // Another text column holds something, so the row is one the user filled.
            std::size_t other = 0;
            for (std::size_t c = 1; c < grid.Columns.size() && !other; ++c)
                if (c != key && Text_Column(editor, grid.Columns[c], c))
                    other = c;
            ASSERT_NE(other, 0u) << named.Name;
            ++columns;
            std::vector<QString> keys;
            for (const QString& blank : blanks)
                keys.insert(keys.end(), {blank, blank + QStringLiteral("1"), QStringLiteral("1") + blank});
            for (const QString& typed : keys) {
                SCOPED_TRACE(testing::Message() << named.Name << ", grid " << g << ", key column " << key << " ("
                                                << Lang(grid.Columns[key].Header).simplified().toStdString()
                                                << "), key " << Code_Points(typed).toStdString());
                QStringList row(static_cast<qsizetype>(grid.Columns.size() - 1));
                if (editor.Enable_Column || editor.Check_Boxes)
                    row[0] = QStringLiteral("Y");
                row[static_cast<qsizetype>(other) - 1] = QStringLiteral("1");
                row[static_cast<qsizetype>(key) - 1] = typed;
                std::vector<TTableRows> tables(editor.Grids.size());
                tables[g] = {row};
                TTable_Place place;
                const QString refusal = Check_Table_Gaps(editor, tables, &place);
                if (!refusal.isEmpty()) {
                    EXPECT_EQ(place.Row, 1) << refusal.toStdString();
                    EXPECT_EQ(place.Column, int(key)) << refusal.toStdString();
                    EXPECT_TRUE(typed.trimmed().isEmpty()) << "a key with text in it was taken for none";
                    continue;
                }
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(Table_Editor_XML(editor, tables));
                file.close();
                const std::vector<TTableLoad> read = Load_Table_Editor(editor, path);
                ASSERT_TRUE(read.front().Error.isEmpty()) << read.front().Error.toStdString();
                ASSERT_EQ(read[g].Rows.size(), 1u) << "the row passed the end-row check and was not written";
                EXPECT_EQ(read[g].Rows[0][static_cast<qsizetype>(key) - 1], typed);
                EXPECT_EQ(Table_Editor_End(editor, int(g), read[g].Rows), 1) << "the table read ends before the row";
            }
        }
    }
    RecordProperty("key columns", columns);
}

// Every table that can refuse a row says so with its own window's words for a refused row and the row's number,
// never with a text of another window (text 0 is the main window's "Begin").
TEST(TextColumns, EveryRowRefusalBeginsWithItsWindowsRowWords)
{
    Set_Default_Language();
    const QString unheld = QStringLiteral("a") + QChar(0xFFFF);
    for (const TNamedEditor& named : kEditors) {
        const TTableEditor& editor = named.Editor();
        for (std::size_t g = 0; g < editor.Grids.size(); ++g) {
            SCOPED_TRACE(testing::Message() << named.Name << ", grid " << g);
            const TTableEditorGrid& grid = editor.Grids[g];
            const int words = grid.Row_Error ? grid.Row_Error : editor.Row_Error;
            EXPECT_NE(words, 0);
            for (std::size_t c = 1; c < grid.Columns.size(); ++c) {
                if (!Text_Column(editor, grid.Columns[c], c))
                    continue;
                QStringList row(static_cast<qsizetype>(grid.Columns.size() - 1));
                row[grid.Key_Column - 1] = QStringLiteral("1");
                row[static_cast<qsizetype>(c) - 1] = unheld;
                std::vector<TTableRows> tables(editor.Grids.size());
                tables[g] = {row};
                const QString refusal = Check_Table_Editor(editor, tables);
                EXPECT_TRUE(refusal.startsWith(Lang(words) + QStringLiteral("1!! "))) << refusal.toStdString();
                EXPECT_FALSE(refusal.startsWith(Lang(0))) << refusal.toStdString();
                break;
            }
        }
    }
}
