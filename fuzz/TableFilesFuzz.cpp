// A project's table file from anywhere, read through the project-file layer under every table's schema, as
// the windows, the compiler and the description writers read it. What is read and written again must read
// back to the same rows.
#include "core/tables/TableSchema.h"
#include "core/tables/TableSchemas.h"
#include "ProjectFuzzInput.h"
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
QString Table_Path;
QString Again_Path;

// Every table file of the family.
const TTableSchema* const Schemas[] = {
    &IEC61850_Variables_Schema, &Known_Cert_Schema,        &BACnet_Slave_Schema,       &CAN_Rec_Frames_Schema,
    &DNETM_Net_Schema,          &J1939_Rec_Frames_Schema,  &J1939_Send_Frames_Schema,  &NMEA_Rec_Frames_Schema,
    &NMEA_Send_Frames_Schema,   &CAN_Send_Frames_Schema,   &PDO_CANopen_Schema,        &SDO_Client_CANopen_Schema,
    &SDO_Server_CANopen_Schema, &KNX_SetAccess_Schema,     &MQTT_Set_Topic_Schema,     &SNMP_Manager_Schema,
    &SNMP_Trap_Schema,          &ModbusM_Schema,           &ModbusTCPM_Schema,         &BACnet_Master_Schema};

std::vector<TTableRows> Rows(const TTableFile_Read& read, const TTableSchema& schema)
{
    std::vector<TTableRows> tables;
    for (std::size_t s = 0; s < read.Sections.size(); ++s) {
        TTableRows rows;
        for (const TTableRow_Read& row : read.Sections[s].Rows)
            rows.push_back(With_Defaults(row, schema.Sections[s]));
        tables.push_back(rows);
    }
    return tables;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir folder;
    Table_Path = folder.filePath(QStringLiteral("table.xml"));
    Again_Path = folder.filePath(QStringLiteral("again.xml"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Write_Fuzz_File(Table_Path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const TTableSchema* schema : Schemas) {
        const TTableFile_Read read = Read_Table_File(Table_Path, *schema, 512);
        if (read.Load != TProjectFileLoad::Loaded)
            continue;
        const std::vector<TTableRows> rows = Rows(read, *schema);
        Write_Fuzz_File(Again_Path, Write_Table_File(*schema, rows));
        const TTableFile_Read again = Read_Table_File(Again_Path, *schema, 512);
        if (again.Load != TProjectFileLoad::Loaded || Rows(again, *schema) != rows)
            __builtin_trap();
    }
    return 0;
}
