#pragma once
// The BACnet object kinds, written once for the three that name them: the object window's Data Type lists,
// the compiler's object table and counts, and the EDE file's object types.
#include <QStringList>
#include <array>

struct TBACnet_Kind {
    const char* Name;    // as the object window offers it; upper-cased, what a row's Data_Type must read
    int Count_Offset;    // where the parameter image counts the objects of this kind
    int Type;            // the BACnet object type number
    int Read, Write;     // place in the read and the write table's Data Type list; -1 where it is not offered
    // BACnet's binary input, output and value: the object is one bit, its length is not used.
    constexpr bool Binary() const { return Type >= 3 && Type <= 5; }
};
// In the order the object table groups them.
extern const std::array<TBACnet_Kind, 19> BACnet_Kinds;

// The index in BACnet_Kinds of an upper-case kind name (compared as it stands), -1 for none.
int BACnet_Kind_Index(const QString& Upper_Name);
// The same for a name as a file spells it, whatever its letter case and the blanks around it: the one reading
// of a Data_Type for the object window's check, the compiler and the EDE writer.
int BACnet_Kind_Of(QStringView Name);
// What stops the compile or the EDE file at a row whose Data_Type names no kind.
QString BACnet_Kind_Message(const QString& Path, const QString& Section, int Row, const QString& Data_Type);
// The Data Type list of the read or the write table, in its order.
QStringList BACnet_Kind_List(bool Write);

// The characters an object name cannot hold beside those the images cannot: the EDE file's separator.
inline constexpr QStringView BACnet_Name_Refused = u";";
// The first character of an object name that the device or the EDE file cannot hold, -1 when none: the one
// rule of the object window's check, the compiler and the EDE writer.
qsizetype First_Unheld_Name_Char(QStringView Name);
// What stops the compile or the EDE file at a row whose Mnemonic holds one.
QString BACnet_Name_Message(const QString& Path, const QString& Section, int Row, QStringView Mnemonic);
