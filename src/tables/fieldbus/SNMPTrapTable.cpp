/*
 * Describes the editor for the objects an SNMP agent offers, with a read grid and a write grid,
 * and holds their checks. Check_Row serves both grids: it picks the cell numbers and the texts by
 * grid, stops at the first broken rule and, for a bad description, also returns the cell's place.
 * Check_Tables looks across both grids for descriptions used twice. SNMPTrap_Editor returns the
 * one editor description, built on first use, while Check_Error_CommName_Desc is the name rule,
 * open to other callers as well.
 */
#include "tables/fieldbus/SNMPTrapTable.h"

#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/tables/TableSchemas.h"
#include "descfiles/USNMP_MIB.h"

#include <QSet>

#include <algorithm>

namespace {

enum Grid { gRead, gWrite };
// The rules shared by both grids need two numbers for one datum: the type is cell 2 in both, but
// the position is 7 here and 3 in WriteCell.
enum ReadCell { rEnable, rCommunity, rType, rOnChange, rOnCommand, rOnTimer, rTime, rPosition, rBit, rNumBits,
                rDescription, rIP, rConversion, rMnemonic };
enum WriteCell { wEnable, wCommunity, wType, wPosition, wBit, wNumBits, wDescription, wConversion, wMnemonic };

// The texts of the rules both tables share, read table first.
struct TTrapTexts {
    // kReadTexts and kWriteTexts fill these by position, so reordering the fields mixes up the
    // messages.
    int Community, Type, Position, Bit, String_Bit, Bits, Bytes, Description, Conversion, Own_Name;
};
constexpr TTrapTexts kReadTexts = {4076, 4061, 4063, 4064, 4065, 4066, 4067, 4077, 4085, 4087};
constexpr TTrapTexts kWriteTexts = {4078, 4069, 4070, 4071, 4072, 4073, 4074, 4079, 4086, 4088};

bool Is_Letter_Or_Digit(QChar c)
{
    // Spelled out for ASCII, since QChar::isLetterOrNumber would let accented letters through.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool Is_IP_Address(const QString& text)
{
    QString ip1, ip2, ip3, ip4;
    return Parse_IP_Address(text, ip1, ip2, ip3, ip4);
}

TCheck_Fault Check_Row(const TTableEditor&, int grid, const QStringList& cells)
{
    const bool read = grid == gRead;
    const TTrapTexts& t = read ? kReadTexts : kWriteTexts;
    // Takes one datum's number in each grid and reads the cell that fits this row.
    const auto cell = [&](int readCell, int writeCell) { return cells[read ? readCell : writeCell]; };
    if (Check_Error_CommName_Desc(cell(rCommunity, wCommunity), 0))
        return Lang(t.Community);
    const QString type = cell(rType, wType);
    if (type.trimmed().isEmpty())
        return Lang(t.Type);
    // The read test comes first because write rows have no timer: their cell 5 is wNumBits, not
    // rOnTimer.
    if (read && cells[rOnTimer].toUpper() == QLatin1String("Y")) {
        const int time = Cell_Int(cells[rTime]);
        if (time < 1 || time > 1000000000)
            return Lang(4062);
    }
    if (cell(rPosition, wPosition).trimmed().isEmpty())
        return Lang(t.Position);
    const QString bit = cell(rBit, wBit).trimmed();
    if (bit.isEmpty())
        return Lang(t.Bit);
    const bool isInt = type.toUpper() == QLatin1String("INT");
    // Anything but an Int has to start at bit 0.
    if (!isInt && bit != QLatin1String("0"))
        return Lang(t.String_Bit);
    const int size = Cell_Int(cell(rNumBits, wNumBits));
    // The size counts bits for an Int and bytes otherwise: 32 is fine for an Int, while a String
    // of 17 is refused.
    if (size < 1 || size > (isInt ? 64 : 16))
        return Lang(isInt ? t.Bits : t.Bytes);
    // The refused description is where the user goes on (cells count from column 1).
    const TTable_Place description{grid, 0, (read ? int(rDescription) : int(wDescription)) + 1};
    // Type 1 adds the lower-case start: "tank1" passes, "Tank1" and "tank_1" do not.
    if (Check_Error_CommName_Desc(cell(rDescription, wDescription), 1))
        return {Lang(t.Description), description};
    // The description names the object in the MIB, beside the names the module gives its own.
    if (MIB_Own_Name(cell(rDescription, wDescription)))
        return {Lang(t.Own_Name), description};
    // Write rows end at cell 8, so rIP, cell 11, may be read for the read grid alone.
    if (read && !Is_IP_Address(cells[rIP]))
        return Lang(4068);
    if (cell(rConversion, wConversion).trimmed().isEmpty())
        return Lang(t.Conversion);
    return {};
}

// The descriptions of the enabled objects, read ones first, all differ: they name the MIB's objects, and a MIB
// tells no two names apart by their letters' case.
QString Check_Tables(const TTableEditor&, const std::vector<TTableRows>& tables)
{
    QSet<QString> descriptions;
    // Indexed by grid like tables, which therefore may not hold more than these two.
    const int columns[] = {rDescription, wDescription};
    for (std::size_t g = 0; g < tables.size(); ++g)
        for (const QStringList& cells : tables[g])
            if (cells[0].toUpper() == QLatin1String("Y")) {
                // Lower case makes "tankLevel" and "tanklevel" clash, in one grid or across both;
                // two enabled rows with empty descriptions clash too.
                const QString name = cells[columns[g]].toLower();
                if (descriptions.contains(name))
                    return Lang(4080);
                descriptions.insert(name);
            }
    return {};
}

TTableEditor Make_Editor()
{
    using E = TEditorType;
    const QStringList positions = Number_Items(SNMP_Trap_Data_Area);
    const QStringList bits = Number_Items(8);
    const QStringList communities = {"Tarvek", "Moltrin"};
    const QStringList types = {"Int", "String"};
    const QStringList conversions = {"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"};
    TTableEditorColumn community{4018, 4040, E::edComboEdit, 130, 0xFEFAE0, communities};
    community.Edit_Length = 15;
    TTableEditorColumn description{4027, 4049, E::edNormal, 130, 0xFFD5D5};
    description.Edit_Length = 15;

    TTableEditorGrid readGrid;
    readGrid.Capacity = SNMP_Trap_Rows;
    readGrid.Key_Column = 2;
    readGrid.Tab_Text = 4008;
    // Column c + 1 must stay the one ReadCell numbers c.
    readGrid.Columns = {
        {4016, 0, E::edNormal, 40, clWindow},
        {4017, 4039, E::edDataCheckBox, 50, 0xB0D8FF},
        community,
        {4019, 4041, E::edComboList, 60, 0xFEFAE0, types},
        {4020, 4042, E::edDataCheckBox, 75, 0xA8FFA8},
        {4021, 4043, E::edDataCheckBox, 50, 0xA8FFA8},
        {4022, 4044, E::edDataCheckBox, 60, 0xA8FFA8},
        {4023, 4045, E::edNormal, 65, 0xA8FFA8},
        {4024, 4046, E::edComboList, 60, 0xF4D6FC, positions},
        {4025, 4047, E::edComboList, 60, 0xF4D6FC, bits},
        {4026, 4048, E::edNormal, 95, 0xA8FFFF},
        description,
        {4028, 4050, E::edNormal, 120, 0xE4E4C9},
        {4081, 4083, E::edComboList, 100, 0xB0D8FF, conversions},
        {4029, 4051, E::edNormal, 130, clWhite},
    };

    // readGrid already holds its own copies, so the new texts affect the write grid alone; moving
    // these lines up would relabel the read grid.
    community.Header = 4032;
    community.Hint = 4053;
    description.Header = 4037;
    description.Hint = 4058;
    TTableEditorGrid writeGrid;
    writeGrid.Capacity = SNMP_Trap_Rows;
    writeGrid.Key_Column = 2;
    writeGrid.Tab_Text = 4009;
    writeGrid.Columns = {
        {4030, 0, E::edNormal, 40, clWindow},
        {4031, 4052, E::edDataCheckBox, 50, 0xB0D8FF},
        community,
        {4033, 4054, E::edComboList, 60, 0xFEFAE0, types},
        {4034, 4055, E::edComboList, 60, 0xF4D6FC, positions},
        {4035, 4056, E::edComboList, 60, 0xF4D6FC, bits},
        {4036, 4057, E::edNormal, 95, 0xA8FFFF},
        description,
        {4082, 4084, E::edComboList, 100, 0xB0D8FF, conversions},
        {4038, 4059, E::edNormal, 500, clWhite},
    };

    TTableEditor e;
    e.Width = 1256;
    e.Height = 337;
    e.Caption = 4000;
    e.Button_Hints = {4010, 4011, 4012, 4013, 4014, 4015};
    e.Row_Error = 4060;
    e.Delete_Question = 4075;
    e.File = &File_SNMP_Trap;
    e.Schema = &SNMP_Trap_Schema;
    e.Grids = {readGrid, writeGrid};
    e.Enable_Column = true;
    e.Insert_Enable = true;
    e.Data_Area = SNMP_Trap_Data_Area;
    e.Check_Row = Check_Row;
    e.Check_Tables = Check_Tables;
    return e;
}

} // namespace

const TTableEditor& SNMPTrap_Editor()
{
    static const TTableEditor editor = Make_Editor();
    return editor;
}

bool Check_Error_CommName_Desc(const QString& text, int checkType)
{
    // all_of is true for an empty text, so that is no error here.
    if (!std::all_of(text.begin(), text.end(), Is_Letter_Or_Digit))
        return true;
    // isEmpty has to be tested before text[0] is read.
    return checkType == 1 && !text.isEmpty() && !(text[0] >= u'a' && text[0] <= u'z');
}
