#pragma once
// BACnet_Slave_SetAccess.xml: the BACnet server objects in two tables, the objects BACnet reads and those
// it writes: the checks OK makes before writing them, and the Data Type lists.
#include "tables/TableFile.h"

constexpr int BACnet_Slave_NByte = 1440;

// The rows of each table and the limit on both together: 1000 with 32-character names, else 2000.
int BACnet_Slave_Rows(bool Desc_Lenght);

// The message of the first error, empty when both tables pass. Cells per row, columns 1 to 7: Data_Type,
// Eng_Unit, Position, Bit, Length, Swap, Mnemonic.
// `place` gets the grid (0 read, 1 write), row and column of the error.
QString Check_BACnet_Slave(const TTableRows& read, const TTableRows& write, bool Desc_Lenght,
                           TTable_Place* place = nullptr);
// The Length a type chosen in the write table gives its row; empty for a type that leaves it.
QString BACnet_Write_Default_Length(const QString& Data_Type);

// The Data Type lists of the read and the write table.
extern const QStringList BACnet_Read_Types;
extern const QStringList BACnet_Write_Types;
