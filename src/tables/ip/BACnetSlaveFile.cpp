#include "tables/ip/BACnetSlaveFile.h"

#include "core/BACnetKinds.h"
#include "core/tables/TableSchemas.h"
#include "core/ULanguage.h"
#include "core/UComon.h"
#include "core/USaveBinccImage.h"

const QStringList BACnet_Read_Types = BACnet_Kind_List(false);
const QStringList BACnet_Write_Types = BACnet_Kind_List(true);

namespace {

enum Cell { cType, cUnit, cPosition, cBit, cLength, cSwap, cMnemonic };

// A length rule: the type, the range and the text of a length outside it.
struct TLengthRule {
    const char* Type;
    int Min, Max, Text;
};

const TLengthRule kReadRules[] = {
    {"Analog Input", 1, 4, 2335},      {"Positive Integer Value", 1, 4, 2336}, {"Large Analog Value", 1, 8, 2337},
    {"Analog Value", 1, 4, 2338},      {"Multi State Input", 1, 4, 2339},      {"Multi State Value", 1, 4, 2340},
    {"Life Safety Point", 1, 2, 2341}, {"Life Safety Zone", 1, 2, 2342},       {"Access Door", 1, 1, 2343},
    {"Accumulator", 1, 4, 2344},
};
const TLengthRule kWriteRules[] = {
    {"Analog Out", 1, 4, 2349},        {"Analog Value", 1, 4, 2350},       {"Positive Integer Value", 1, 4, 2351},
    {"Large Analog Value", 1, 8, 2352}, {"Integer Value", 1, 4, 2353},     {"Multi State Output", 1, 4, 2354},
    {"Multi State Value", 1, 4, 2355}, {"Access Door", 1, 1, 2356},
};

// One table's texts: Eng. Unit, Position, bit, too many bytes, no type of the list, a length past one byte, a
// name the device cannot hold; its length rules.
struct TTableRules {
    int Unit, Position, Bit, End, Type, Length, Name;
    const TLengthRule* Rules;
    std::size_t Count;
};

const TTableRules kRead = {2333, 2334, 2345, 2346, 2361, 2362, 2365, kReadRules, std::size(kReadRules)};
const TTableRules kWrite = {2347, 2348, 2357, 2358, 2363, 2364, 2366, kWriteRules, std::size(kWriteRules)};

// The object entry keeps a length in one byte: a type without a rule of its own still needs one that fits.
constexpr int kMaxLength = 255;

// The row's first failing rule, empty when it passes, and the cell it names (cells from column 1).
std::pair<QString, int> Check_Row(const QStringList& row, const TTableRules& t)
{
    // The kind as the compiler finds it, whatever the letters' case: a type it knows no kind for would leave
    // the object out of the image, and the EDE file would list it all the same.
    const QString& type = row[cType];
    const int kind = BACnet_Kind_Of(type);
    if (kind < 0)
        return {Lang(t.Type), cType};
    const int unit = Cell_Int(row.value(cUnit));
    if (unit < 0 || unit > 65535)
        return {Lang(t.Unit), cUnit};
    const int position = Cell_Int(row.value(cPosition));
    if (position < 0 || position > BACnet_Slave_NByte - 1)
        return {Lang(t.Position) + QString::number(BACnet_Slave_NByte - 1), cPosition};
    qint64 end = position;
    if (BACnet_Kinds[static_cast<std::size_t>(kind)].Binary()) {
        // The bit is what the device takes from a binary object; its length is not used.
        const int bit = Cell_Int(row.value(cBit));
        if (bit < 0 || bit > 7)
            return {Lang(t.Bit), cBit};
        // Nothing uses its length, yet a number there goes into the entry's length byte as typed.
        const std::optional<std::int32_t> length = Read_Cell_Integer(row.value(cLength));
        if (length && (*length < 0 || *length > kMaxLength))
            return {Lang(t.Length), cLength};
    } else {
        const int length = Cell_Int(row.value(cLength));
        bool ruled = false;
        for (std::size_t i = 0; i < t.Count; ++i) {
            const TLengthRule& rule = t.Rules[i];
            if (BACnet_Kind_Of(QString::fromLatin1(rule.Type)) != kind)
                continue;
            ruled = true;
            if (length < rule.Min || length > rule.Max)
                return {Lang(rule.Text), cLength};
        }
        end = qint64(position) + length - 1;
        if (end >= BACnet_Slave_NByte)
            return {Lang(t.End), cLength};
        // No rule: an empty string is an object of no bytes.
        if (!ruled && (length < 0 || length > kMaxLength))
            return {Lang(t.Length), cLength};
    }
    if (end >= BACnet_Slave_NByte)
        return {Lang(t.End), cLength};
    // The name goes into the image and the EDE file as it stands.
    const QString& name = row[cMnemonic];
    if (const qsizetype at = First_Unheld_Name_Char(name); at >= 0)
        return {Lang(t.Name) + Char_Name(name, at), cMnemonic};
    return {};
}

QString Check_Table(const TTableRows& rows, int end, const TTableRules& t, int grid, TTable_Place* place)
{
    for (int r = 0; r < end; ++r) {
        const auto [error, cell] = Check_Row(rows[r], t);
        if (error.isEmpty())
            continue;
        if (place)
            *place = {grid, r + 1, cell + 1};
        return Lang(2332) + QString::number(r + 1) + error;
    }
    return {};
}

} // namespace

int BACnet_Slave_Rows(bool Desc_Lenght)
{
    return Desc_Lenght ? 1000 : 2000;
}

QString Check_BACnet_Slave(const TTableRows& read, const TTableRows& write, bool Desc_Lenght, TTable_Place* place)
{
    const int readEnd = Table_End(read, cType);
    const int writeEnd = Table_End(write, cType);
    QString error = Check_Table(read, readEnd, kRead, 0, place);
    if (error.isEmpty())
        error = Check_Table(write, writeEnd, kWrite, 1, place);
    if (error.isEmpty() && readEnd + writeEnd > BACnet_Slave_Rows(Desc_Lenght))
        error = Lang(2359) + QString::number(BACnet_Slave_Rows(Desc_Lenght));
    return error;
}

QString BACnet_Write_Default_Length(const QString& Data_Type)
{
    const QString type = Data_Type.toUpper();
    for (const char* t : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
                          "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (type == QLatin1String(t))
            return QStringLiteral("4");
    if (type == QLatin1String("LARGE ANALOG VALUE"))
        return QStringLiteral("8");
    for (const char* t : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR", "OCTET STRING", "CHARACTERSTRING VALUE"})
        if (type == QLatin1String(t))
            return QStringLiteral("1");
    return {};
}
