#include "core/USaveBinccBACnet.h"
#include "core/BACnetKinds.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/ProjectFile.h"
#include "core/tables/TableSchemas.h"
#include "core/USaveBinccState.h"

namespace {

// The cells of an object row, found once per section.
struct TObject_Cells {
    explicit TObject_Cells(const TSchemaSection& schema)
    {
        for (std::size_t i = 0; i < Names.size(); ++i)
            Index[i] = static_cast<std::size_t>(schema.Index(QLatin1String(Names[i])));
    }
    static constexpr std::array<const char*, 6> Names = {"Data_Type", "Bit", "Mnemonic", "Eng_Unit", "Position", "Length"};
    std::array<std::size_t, 6> Index{};
};

// A row as the table needs it, or the attribute that fails it; its row number comes once the sections are
// counted.
struct TObject_Row {
    int Kind = -1;                  // in BACnet_Kinds, -1 for none
    QByteArray Name;                // the mnemonic, cut to the name mode's length, as the pool holds it
    TBACnet_Object Entry;           // all but the row number and the name address
    const char* Failed = nullptr;   // the first attribute missing (or not a number, with Number)
    bool Number = false;
    bool Unknown_Kind = false;      // its Data_Type names no kind: the row has no place in the image
    QString Data_Type;
    bool Unheld_Name = false;       // its Mnemonic holds a character the device cannot
    QString Mnemonic;
};

TObject_Row Read_Row(const TTableRow_View& row, const TObject_Cells& cells, std::uint8_t direction, int name_length)
{
    TObject_Row out;
    const auto text = [&](std::size_t k) { return row[cells.Index[k]]; };
    for (std::size_t k = 0; k < 3; ++k)
        if (!text(k)) {
            out.Failed = TObject_Cells::Names[k];
            return out;
        }
    out.Kind = BACnet_Kind_Of(*text(0));
    if (out.Kind < 0) {
        out.Failed = TObject_Cells::Names[0];
        out.Unknown_Kind = true;
        out.Data_Type = text(0)->toString();
        return out;
    }
    // Read as the object window reads them, so what its OK accepted is what the image holds.
    const auto number = [&](std::size_t k) {
        const std::optional<QStringView> cell = text(k);
        return cell ? Read_Cell_Int64(*cell) : std::nullopt;
    };
    // A binary object's value is one bit: nothing uses its length, so one that is no number is 0, not an error.
    const bool binary = BACnet_Kinds[std::size_t(out.Kind)].Binary();
    std::array<std::int64_t, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::optional<std::int64_t> n = number(3 + i);
        if (!n && i == 2 && binary)
            n = 0;
        if (!n) {
            out.Failed = TObject_Cells::Names[3 + i];
            out.Number = true;
            return out;
        }
        numbers[i] = *n;
    }
    // The whole mnemonic, as the EDE file's key name holds it, not only what the pool keeps of it.
    if (First_Unheld_Name_Char(*text(2)) >= 0) {
        out.Failed = TObject_Cells::Names[2];
        out.Unheld_Name = true;
        out.Mnemonic = text(2)->toString();
        return out;
    }
    out.Name = Low_Bytes(*text(2), name_length);
    TBACnet_Object& e = out.Entry;
    e.Eng_Unit = static_cast<std::uint16_t>(numbers[0]);
    e.Position = static_cast<std::uint32_t>(numbers[1]);
    e.Length = static_cast<std::uint8_t>(numbers[2]);
    e.Direction = direction;
    e.Bit = static_cast<std::uint8_t>(number(1).value_or(0));
    return out;
}

// What stops the compile at a row, and where the user mends it: the window, its table and the row.
QString Object_Row_Message(const QString& path, std::size_t section, int row, const TObject_Row& failed)
{
    const QString& name = BACnet_Slave_Schema.Sections[section].Name;
    return (failed.Unknown_Kind  ? BACnet_Kind_Message(path, name, row, failed.Data_Type)
            : failed.Unheld_Name ? BACnet_Name_Message(path, name, row, failed.Mnemonic)
                                 : Row_Attribute_Message(path, name, row, QLatin1String(failed.Failed), failed.Number)) +
           Lang(218).arg(Lang(2300).trimmed(), Lang(section == 0 ? 2308 : 2309).trimmed(), QString::number(row));
}

} // namespace

int Object_Capacity(bool Long_Object_Names) { return Long_Object_Names ? 1023 : 2047; }
int Object_Limit(bool Long_Object_Names) { return Long_Object_Names ? 1000 : 2000; }
int Object_Name_Length(bool Long_Object_Names) { return Long_Object_Names ? 32 : 16; }

std::uint32_t Name_Pool_Address(std::uint32_t Table_Address, bool Long_Object_Names)
{
    return Table_Address + static_cast<std::uint32_t>(Object_Capacity(Long_Object_Names) * Object_Entry_Size);
}

void Clear_Object_Table(TBincc_State& state)
{
    state.Object_Table.clear();
    state.Name_Pool = QByteArray(1, '\0');   // pool offset 0 is the empty name
}

bool Read_BACnet_Slave_XML(TBincc_State& state, const QString& path, std::uint32_t Table_Address, QString* error)
{
    // Switching the name mode after the table was saved can leave more objects than fit.
    const bool long_names = state.Long_Object_Names;
    const int limit = Object_Limit(long_names);
    const int name_length = Object_Name_Length(long_names);
    const std::array<TObject_Cells, 2> cells = {TObject_Cells(BACnet_Slave_Schema.Sections[0]),
                                                TObject_Cells(BACnet_Slave_Schema.Sections[1])};
    // Past the limit the rows are only counted: the file fails on their number.
    std::array<std::vector<TObject_Row>, 2> sections;
    std::size_t count = 0;
    const TTableFile_Pass file = Pass_Table_File(path, BACnet_Slave_Schema, [&](std::size_t s, const TTableRow_View& row) {
        if (++count <= static_cast<std::size_t>(limit))
            sections[s].push_back(Read_Row(row, cells[s], static_cast<std::uint8_t>(s), name_length));
    });
    if (file.Load != TProjectFileLoad::Loaded) {
        if (error && file.Load == TProjectFileLoad::Failed)
            *error = file.Error;
        return file.Load == TProjectFileLoad::Missing;
    }
    for (std::size_t s = 0; s < file.Present.size(); ++s)
        if (!file.Present[s]) {
            if (error)
                *error = Missing_Element_Message(path, BACnet_Slave_Schema.Sections[s].Name);
            return false;
        }
    if (count > static_cast<std::size_t>(limit)) {
        if (error)
            *error = Lang(2359) + QString::number(limit);
        return false;
    }

    // Row numbers run on from the read section into the write section.
    std::uint16_t row_number = 0;
    for (std::size_t s = 0; s < sections.size(); ++s)
        for (std::size_t r = 0; r < sections[s].size(); ++r) {
            TObject_Row& row = sections[s][r];
            ++row_number;
            if (row.Failed) {
                if (error)
                    *error = Object_Row_Message(path, s, static_cast<int>(r) + 1, row);
                return false;
            }
            row.Entry.Row = row_number;
        }

    const std::uint32_t pool_address = Name_Pool_Address(Table_Address, long_names);
    TBinImage& block = state.Parameter_Block;
    for (std::size_t k = 0; k < BACnet_Kinds.size(); ++k)
        for (const std::vector<TObject_Row>& rows : sections)
            for (const TObject_Row& row : rows) {
                if (row.Kind != static_cast<int>(k))
                    continue;
                TBACnet_Object entry = row.Entry;
                entry.Name_Add = pool_address;
                if (!row.Name.isEmpty()) {
                    entry.Name_Add += static_cast<std::uint32_t>(state.Name_Pool.size());
                    state.Name_Pool += row.Name;
                    state.Name_Pool += '\0';
                }
                state.Object_Table.push_back(entry);
                block.Put_U32(BACnet_Kinds[k].Count_Offset, block.U32(BACnet_Kinds[k].Count_Offset) + 1);
            }
    return true;
}

int Put_NTP_Server(const QString& name, int Position, TBinImage& Buffer)
{
    // At most 1023 characters, so the block always ends with a zero byte.
    return Buffer.Put_Bytes(Position, Low_Bytes(name, NTP_Block_Size - 1).leftJustified(NTP_Block_Size, '\0'));
}

int Put_Object_Table(const TBincc_State& state, int Position, TBinImage& Buffer)
{
    const int capacity = Object_Capacity(state.Long_Object_Names);
    const int filled = std::min(capacity, static_cast<int>(state.Object_Table.size()));
    int pos = Position;
    for (int i = 0; i < filled; ++i) {
        const TBACnet_Object& e = state.Object_Table[static_cast<std::size_t>(i)];
        pos = Buffer.Put_U32(pos, e.Position);
        pos = Buffer.Put_U16(pos, e.Eng_Unit);
        pos = Buffer.Put_U8(pos, e.Length);
        pos = Buffer.Put_U8(pos, e.Direction);
        pos = Buffer.Put_U32(pos, e.Name_Add);
        pos = Buffer.Put_U16(pos, e.Row);
        pos = Buffer.Put_U8(pos, e.Bit);
        pos = Buffer.Put_U8(pos, 0);
    }
    pos = Buffer.Put_Zeros(pos, (capacity - filled) * Object_Entry_Size);
    pos = Buffer.Put_Bytes(pos, state.Name_Pool.left(Name_Pool_Size).leftJustified(Name_Pool_Size, '\0'));
    return Buffer.Put_Zeros(pos, Position + Object_Area_Size - pos);
}
