#include "tables/ip/IEC61850VariablesFile.h"

#include "core/tables/TableSchemas.h"
#include "core/USaveBinccIEC61850.h"
#include "core/USaveBinccImage.h"
#include "core/UComon.h"
#include "core/ULanguage.h"

namespace {

enum Cell { cEnable, cName, cType, cLength, cReadOnly, cPosition, cStartBit, cConversion, cFactor };

// The row's first failing check: its text, empty when it passes, and the cell it names (cells from column 1).
std::pair<QString, int> Check_Row(const QStringList& row)
{
    const int length = Cell_Int(row.value(cLength));
    if (length < 1 || length > 4)
        return {Lang(941), cLength};
    const int position = Cell_Int(row.value(cPosition));
    if (position < 0 || position > IEC61850_NByte_IN - 1)
        return {Lang(930) + QString::number(IEC61850_NByte_IN - 1), cPosition};
    // The bit a digital variable takes, as the compiler reads it: one of the list's "0" to "7". Digital as
    // the compiler decides it, whatever the case and blanks of a type name from a file.
    const int bit = Cell_Int(row.value(cStartBit));
    if (IEC61850_Data_Type(row.value(cType)) == IEC61850_Digital && (bit < 0 || bit > 7))
        return {Lang(938), cStartBit};
    if (row.value(cConversion).trimmed().isEmpty())
        return {Lang(939), cConversion};
    if (!IEC61850_Factor(row.value(cFactor)))
        return {Lang(940), cFactor};
    // The device takes the name one byte per character.
    const QString name = row.value(cName);
    if (const qsizetype at = First_Unheld_Char(name); at >= 0)
        return {Lang(946) + Char_Name(name, at), cName};
    return {};
}

} // namespace

QString Check_IEC61850_Variables(const TTableRows& rows, TTable_Place* place)
{
    const int end = Table_End(rows, cName);
    for (int r = 0; r < end; ++r) {
        if (!Table_Flag(rows[r].value(cEnable), true))
            continue;
        const auto [error, cell] = Check_Row(rows[r]);
        if (error.isEmpty())
            continue;
        if (place)
            *place = {0, r + 1, cell + 1};
        return Lang(929) + QString::number(r + 1) + error;
    }
    return {};
}
