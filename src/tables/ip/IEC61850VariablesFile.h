#pragma once
// IEC61850_Variables.xml: the IEC 61850 variables table, and the checks OK makes before writing it.
#include "tables/TableFile.h"

constexpr int IEC61850_Variable_Rows = 50;
constexpr int IEC61850_NByte_IN = 1438;

// The message of the first error, empty when every row passes.
// Cells per row, columns 1 to 12: Enable, Name, Type, Length, ReadOnly, Position, StartBit, Conversion,
// MultiplicationFactor, Swap, SwapWord, Mnemonic.
QString Check_IEC61850_Variables(const TTableRows& rows, TTable_Place* place = nullptr);
