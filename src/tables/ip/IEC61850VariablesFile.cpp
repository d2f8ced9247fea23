#include "tables/ip/IEC61850VariablesFile.h"

#include "core/tables/TableSchemas.h"
#include "core/USaveBinccIEC61850.h"
#include "core/UComon.h"
#include "core/ULanguage.h"

namespace {

enum Cell { cEnable, cName, cType, cLength, cReadOnly, cPosition, cStartBit, cConversion, cFactor };

// The text of the row's first failing check, empty when it passes.
QString Check_Row(const QStringList& row)
{
    const int length = Cell_Int(row.value(cLength));
    if (length < 1 || length > 4)
        return Lang(941);
    const int position = Cell_Int(row.value(cPosition));
    if (position < 0 || position > IEC61850_NByte_IN - 1)
        return Lang(930) + QString::number(IEC61850_NByte_IN - 1);
    // The bit a digital variable takes, as the compiler reads it: one of the list's "0" to "7". Digital as
    // the compiler decides it, whatever the case and blanks of a type name from a file.
    const int bit = Cell_Int(row.value(cStartBit));
    if (IEC61850_Data_Type(row.value(cType)) == IEC61850_Digital && (bit < 0 || bit > 7))
        return Lang(938);
    if (row.value(cConversion).trimmed().isEmpty())
        return Lang(939);
    if (!IEC61850_Factor(row.value(cFactor)))
        return Lang(940);
    return {};
}

} // namespace

QString Check_IEC61850_Variables(const TTableRows& rows)
{
    const int end = Table_End(rows, cName);
    for (int r = 0; r < end; ++r) {
        if (rows[r].value(cEnable).trimmed() != QLatin1String("Y"))
            continue;
        const QString error = Check_Row(rows[r]);
        if (!error.isEmpty())
            return Lang(929) + QString::number(r + 1) + error;
    }
    return {};
}
