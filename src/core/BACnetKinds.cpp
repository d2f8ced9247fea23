/*
 * Turns the names of object kinds into indexes of one table, and that table into the two Data Type
 * lists. Both lookups compare against an upper-cased copy of the names and give the position in
 * the table, or -1. The messages for a bad kind or object name are put together here too, so that
 * every caller words them alike.
 */
#include "core/BACnetKinds.h"
#include "core/ULanguage.h"
#include "core/ProjectFile.h"
#include "core/USaveBinccImage.h"

#include <QDir>
#include <algorithm>

// The lookups return positions in this table, so moving a row changes the index of a kind. Read
// and Write are places in the lists and need not follow the row order.
constinit const std::array<TBACnet_Kind, 19> BACnet_Kinds = {{
    {"Analog Input", 312, 0, 0, -1},
    {"Analog Out", 316, 1, -1, 0},
    {"Binary Input", 324, 3, 2, -1},
    {"Binary Out", 328, 4, -1, 2},
    {"Large Analog Value", 336, 46, 5, 5},
    {"DateTime Value", 340, 44, -1, -1},   // offered in neither list, yet a file may hold it
    {"Positive Integer Value", 344, 48, 4, 4},
    {"CharacterString Value", 348, 40, 14, 11},
    {"Integer Value", 352, 45, 6, 6},
    {"Multi State Input", 356, 13, 7, -1},
    {"Multi State Output", 360, 14, -1, 7},
    {"Multi State Value", 364, 19, 8, 8},
    {"Analog Value", 320, 2, 1, 1},
    {"Binary Value", 332, 5, 3, 3},
    {"Life Safety Point", 368, 21, 9, -1},
    {"Life Safety Zone", 372, 22, 10, -1},
    {"Access Door", 376, 30, 11, 9},
    {"Accumulator", 380, 23, 12, -1},
    {"Octet String", 1792, 47, 13, 10},
}};

namespace {

// Upper-cased once: the compiler asks for every object row.
const std::array<QString, 19>& Upper_Names()
{
    static const std::array<QString, 19> upper = [] {
        std::array<QString, 19> names;
        for (std::size_t k = 0; k < names.size(); ++k)
            names[k] = QString::fromLatin1(BACnet_Kinds[k].Name).toUpper();
        return names;
    }();
    return upper;
}

} // namespace

// Expects a name already trimmed and upper-cased; "Analog Input" gives -1 where "ANALOG INPUT"
// gives 0.
int BACnet_Kind_Index(const QString& Upper_Name)
{
    const std::array<QString, 19>& upper = Upper_Names();
    for (std::size_t k = 0; k < upper.size(); ++k)
        if (Upper_Name == upper[k])
            return static_cast<int>(k);
    return -1;
}

int BACnet_Kind_Of(QStringView Name)
{
    Name = Name.trimmed();
    // The compiler asks for every object row: an ASCII name is upper-cased as it is compared, without the copy.
    // Any other is upper-cased as Unicode has it, where a dotless i reads as "I".
    if (!std::all_of(Name.begin(), Name.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return BACnet_Kind_Index(Name.toString().toUpper());
    // Only the caller's side is converted, since the stored names are upper case already: " analog
    // input " is trimmed, then matches entry 0.
    const auto upper = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c; };
    const std::array<QString, 19>& names = Upper_Names();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (std::equal(Name.begin(), Name.end(), names[k].begin(), names[k].end(),
                       [&](QChar a, QChar b) { return upper(a) == b; }))
            return static_cast<int>(k);
    return -1;
}

QStringList BACnet_Kind_List(bool Write)
{
    QStringList list;
    for (const TBACnet_Kind& kind : BACnet_Kinds) {
        const int place = Write ? kind.Write : kind.Read;
        if (place < 0)
            continue;
        // Places come out of order, so the list grows as needed. For reading, Binary Input at
        // place 2 stretches it from one entry to three, and entry 1 stays empty until Analog Value
        // fills it.
        if (list.size() <= place)
            list.resize(place + 1);
        list[place] = QLatin1String(kind.Name);
    }
    return list;
}

QString BACnet_Kind_Message(const QString& Path, const QString& Section, int Row, const QString& Data_Type)
{
    return Lang(219).arg(QDir::toNativeSeparators(Path), Section, QString::number(Row), Data_Type);
}

qsizetype First_Unheld_Name_Char(QStringView Name)
{
    return First_Unheld_Char(Name, BACnet_Name_Refused);
}

QString BACnet_Name_Message(const QString& Path, const QString& Section, int Row, QStringView Mnemonic)
{
    // Meant for a Mnemonic already known to hold a refused character; for any other the position
    // passed on is -1.
    return Unheld_Row_Char_Message(Path, Section, Row, QStringLiteral("Mnemonic"), Mnemonic,
                                   First_Unheld_Name_Char(Mnemonic), BACnet_Name_Refused);
}
