/*
 * Reads a project's variable and certificate tables and lays them out as a binary section whose
 * parts point at each other by device address. The two readers take enabled rows through
 * Enabled_Rows and fill a list in TIEC61850 only once the whole file has been accepted.
 * Put_IEC61850_Section then goes over the same data twice: first to give the strings their
 * addresses, then to write header, tables and strings. Both passes must agree in order and in byte
 * counts, so the counts and stored lengths have to be current before it runs.
 */
#include "core/USaveBinccIEC61850.h"
#include "core/UComon.h"
#include "core/USaveBinccImage.h"
#include "core/ProjectFile.h"
#include "core/tables/TableSchemas.h"

#include <functional>

namespace {

// One enabled row of a table file read through its schema; the compiler reads a missing attribute as empty.
struct TRow {
    // The references are borrowed from the table pass, so a TRow is for use inside the callback
    // that receives it. Value copies the cell into a QString, and that copy may be kept.
    const TSchemaSection& Schema;
    const TTableRow_View& Cells;
    int File_Row;   // from 1, disabled rows counted
    std::optional<QString> Value(const char* name) const
    {
        // The index is used unchecked, so the name has to be an attribute of this schema.
        const std::optional<QStringView>& cell = Cells[static_cast<std::size_t>(Schema.Index(QLatin1String(name)))];
        return cell ? std::optional<QString>(cell->toString()) : std::nullopt;
    }
    QString Text(const char* name) const { return Value(name).value_or(QString()); }
    bool Flag(const char* name) const
    {
        const int a = Schema.Index(QLatin1String(name));
        return Table_Flag(Schema.Attributes[static_cast<std::size_t>(a)], Cells[static_cast<std::size_t>(a)]);
    }
    // Read as the table window reads it, so what its OK accepted is what the image holds.
    std::uint32_t Number(const char* name) const
    {
        // An empty or unreadable cell gives 0. The cast keeps the low 32 bits, so -1 would be
        // stored as 4294967295.
        return static_cast<std::uint32_t>(Read_Cell_Int64(Text(name)).value_or(0));
    }
};

TIEC61850_Var Read_Variable(const TRow& row)
{
    TIEC61850_Var var;
    var.Name = row.Text("Name");
    var.Data_Type = IEC61850_Data_Type(row.Text("Type"));
    // A digital variable is a single bit, so its Length cell is ignored.
    var.Length = var.Data_Type == IEC61850_Digital ? 1 : row.Number("Length");
    var.Read_Only = row.Flag("ReadOnly") ? 1 : 0;
    var.Position = row.Number("Position");
    var.Start_Bit = row.Number("StartBit");
    const QString conversion = row.Text("Conversion").trimmed().toUpper();
    // Case and outer blanks do not matter: " int to float " gives 1. Any other text, or a missing
    // cell, gives 0.
    var.Operation = conversion == QStringLiteral("INT TO FLOAT") ? 1 : conversion == QStringLiteral("FLOAT TO INT") ? 2 : 0;
    // Text that is neither "None" nor a number falls back to 1.0 instead of failing the read.
    var.Multiplication_Factor = IEC61850_Factor(row.Text("MultiplicationFactor")).value_or(1.0f);
    var.Options = (row.Flag("Swap") ? 1 : 0) | (row.Flag("SwapWord") ? 2 : 0);
    return var;
}

// Calls `read` with every enabled row of a table file; false when the file is there but unreadable, and
// then what `read` was given is to be dropped.
bool Enabled_Rows(const QString& path, const TTableSchema& schema, const std::function<void(const TRow&)>& read,
                  QString* error)
{
    const TSchemaSection& section = schema.Sections.front();
    const auto enable = static_cast<std::size_t>(section.Index(QStringLiteral("Enable")));
    int number = 0;
    const TTableFile_Pass file = Pass_Table_File(path, schema, [&](std::size_t, const TTableRow_View& cells) {
        // Counted before the Enable test so that File_Row matches the file: with row 2 disabled,
        // the next row still arrives as 3 and a message names the right one.
        ++number;
        if (Table_Flag(section.Attributes[enable], cells[enable]))
            read(TRow{section, cells, number});
    });
    if (file.Load == TProjectFileLoad::Failed && error)
        *error = file.Error;
    // A missing file is no failure; the caller ends up with an empty list.
    return file.Load != TProjectFileLoad::Failed;
}

// Address of a string that takes `size` bytes at offset o, or of the shared zero byte when empty.
std::uint32_t Place(bool empty, std::uint32_t size, std::uint32_t section, std::uint32_t zero, std::uint32_t& o)
{
    // Nothing is reserved for an empty string, just as the Put_ string functions write nothing for
    // one. Otherwise `size` must be exactly what they write, closing zero included, or the
    // addresses after it are wrong.
    if (empty)
        return section + zero;
    const std::uint32_t address = section + o;
    o += size;
    return address;
}

int Put_Certificate_Entry(const TTLS_Certificate& cert, int pos, TBinImage& buffer)
{
    pos = buffer.Put_U32(pos, cert.Certificate_Add);
    // The stored length counts the closing zero and the written one does not. An empty certificate
    // has a stored length of 1 and so gives 0.
    return buffer.Put_U32(pos, cert.Certificate_Length - 1);
}

} // namespace

std::uint32_t IEC61850_Data_Type(const QString& Type)
{
    const QString type = Type.trimmed().toUpper();
    // An unknown or empty type name is no error; it reads as integer, 4.
    return type == QStringLiteral("FLOAT") ? 6 : type == QStringLiteral("DIGITAL (BIT)") ? IEC61850_Digital : 4;
}

std::optional<float> IEC61850_Factor(const QString& Factor)
{
    const QString factor = Factor.trimmed().toUpper();
    float value = 1.0f;
    if (factor == QStringLiteral("NONE"))
        return value;
    // Either mark reads alike: the user's is not asked for, which would cost a fresh process the locale's set-up.
    return Str_To_Float_Dec(factor, QLatin1Char('.'), value) ? std::optional<float>(value) : std::nullopt;
}

// Counts encoded bytes, not QString units: "é" is one unit but two bytes, so it needs 3. Empty
// text gives 1.
std::uint32_t UTF8_Length(const QString& text)
{
    return static_cast<std::uint32_t>(text.toUtf8().size()) + 1;
}

void Reset_IEC61850_Data(TIEC61850& data)
{
    // The defaults matter to the writer: the stored lengths start at 1, so the header's length
    // minus one is 0 and does not wrap.
    data = TIEC61850{};
}

bool Read_IEC61850_Variables_XML(TIEC61850& data, const QString& path, QString* error)
{
    // Emptied before reading, so a failed read leaves no variables of an earlier project and the
    // count still matches the list.
    data.Variables.clear();
    data.Var_Number = 0;
    decltype(data.Variables) variables;
    QString unheld;   // the first name the device cannot hold
    const auto read = [&](const TRow& row) {
        const TIEC61850_Var var = Read_Variable(row);
        // Names are written one byte per character, so one outside printable ASCII has to be
        // refused here. Only the first is kept for the message; the pass goes on.
        if (const qsizetype at = First_Unheld_Char(var.Name); at >= 0 && unheld.isEmpty())
            unheld = Unheld_Row_Char_Message(path, IEC61850_Variables_Schema.Root, row.File_Row, QStringLiteral("Name"),
                                             var.Name, at);
        variables.append(var);
    };
    if (!Enabled_Rows(path, IEC61850_Variables_Schema, read, error))
        return false;
    if (!unheld.isEmpty()) {
        if (error)
            *error = unheld;
        return false;
    }
    data.Variables = std::move(variables);
    data.Var_Number = static_cast<std::uint32_t>(data.Variables.size());
    return true;
}

bool Read_TLS_Known_Cert_XML(TIEC61850& data, const QString& path, QString* error)
{
    TTLS_Bank& tls = data.TLS_Data;
    tls.Known_Cert.clear();
    tls.Known_Cert_Num = 0;
    decltype(tls.Known_Cert) known;
    const auto read = [&](const TRow& row) {
        TTLS_Certificate cert;
        cert.Certificate = row.Text("Certificate");
        // Certificates are written as UTF-8, so they need no character check, but this length must
        // match the text because it reserves the room later.
        cert.Certificate_Length = UTF8_Length(cert.Certificate);
        known.append(cert);
    };
    if (!Enabled_Rows(path, Known_Cert_Schema, read, error))
        return false;
    tls.Known_Cert = std::move(known);
    tls.Known_Cert_Num = static_cast<std::uint32_t>(tls.Known_Cert.size());
    return true;
}

int Put_UTF8_String(const QString& text, int Position, TBinImage& Buffer)
{
    if (text.isEmpty())
        return Position;
    return Buffer.Put_U8(Buffer.Put_Bytes(Position, text.toUtf8()), 0);
}

int Put_Byte_String(const QString& text, int Position, TBinImage& Buffer)
{
    if (text.isEmpty())
        return Position;
    // Takes size() + 1 bytes, one per UTF-16 unit, which is how the section writer measures
    // passwords and names written this way.
    return Buffer.Put_U8(Buffer.Put_Bytes(Position, Low_Bytes(text)), 0);
}

int Put_IEC61850_Section(TIEC61850& data, std::uint32_t Section_Address, int Position, TBinImage& Buffer)
{
    TTLS_Bank& tls = data.TLS_Data;
    // Section_Address is the device address of the byte at Position; the stored addresses count
    // from it, while writing counts from Position.
    const std::uint32_t S = Section_Address;
    const bool known_table = data.TLS_Enable == 1 && tls.Known_Cert_En == 1;
    // Without the table the count is 0 and its certificates take no room, even if the list was
    // filled. With it, Known_Cert_Num must equal the list's size.
    const std::uint32_t known_count = known_table ? tls.Known_Cert_Num : 0;

    // Addresses first, in the order the strings are written below.
    tls.Known_Cert_Add = S + IEC61850_Header_Size;
    // With no known certificates and 2 variables the table starts at 54, the shared zero byte is
    // at 54 + 2 * 32 = 118 and the strings start at 119.
    std::uint32_t o = IEC61850_Header_Size + IEC61850_Known_Cert_Entry_Size * known_count;
    data.Var_Add = S + o;
    o += IEC61850_Var_Entry_Size * data.Var_Number;
    const std::uint32_t Z = o++;   // the zero byte every absent string points at
    tls.key_add = Place(tls.key.isEmpty(), tls.Key_Length, S, Z, o);
    // An absent password has address 0, unlike the other absent strings, which point at the shared
    // zero byte.
    tls.Key_Password_Add = tls.Key_Password.isEmpty() ? 0 : Place(false, UTF8_Length(tls.Key_Password), S, Z, o);
    for (TTLS_Certificate* cert : {&tls.Server_Cert, &tls.Root_Cert})
        cert->Certificate_Add = Place(cert->Certificate.isEmpty(), cert->Certificate_Length, S, Z, o);
    data.Password_Add = data.Password.isEmpty() ? 0 : Place(false, static_cast<std::uint32_t>(data.Password.size()) + 1, S, Z, o);
    if (known_table)
        for (TTLS_Certificate& cert : tls.Known_Cert)
            cert.Certificate_Add = Place(cert.Certificate.isEmpty(), cert.Certificate_Length, S, Z, o);
    for (TIEC61850_Var& var : data.Variables)
        var.Name_Add = Place(var.Name.isEmpty(), static_cast<std::uint32_t>(var.Name.size()) + 1, S, Z, o);

    // The header is one 2-byte port and thirteen 4-byte fields, 2 + 13 * 4 = 54. A field added
    // here must be added to IEC61850_Header_Size too.
    int pos = Buffer.Put_U16(Position, data.port);
    pos = Buffer.Put_U32(pos, data.TLS_Enable);
    pos = Buffer.Put_U32(pos, tls.key_add);
    pos = Buffer.Put_U32(pos, tls.Key_Length - 1);
    pos = Buffer.Put_U32(pos, tls.Key_Password_Add);
    pos = Put_Certificate_Entry(tls.Server_Cert, pos, Buffer);
    pos = Put_Certificate_Entry(tls.Root_Cert, pos, Buffer);
    pos = Buffer.Put_U32(pos, known_count);
    pos = Buffer.Put_U32(pos, tls.Known_Cert_Add);
    pos = Buffer.Put_U32(pos, data.Password_Add);
    pos = Buffer.Put_U32(pos, data.Var_Number);
    pos = Buffer.Put_U32(pos, data.Var_Add);
    if (known_table)
        for (const TTLS_Certificate& cert : tls.Known_Cert)
            pos = Put_Certificate_Entry(cert, pos, Buffer);
    for (const TIEC61850_Var& var : data.Variables) {
        pos = Buffer.Put_U32(pos, var.Name_Add);
        pos = Buffer.Put_U32(pos, var.Data_Type);
        pos = Buffer.Put_U32(pos, var.Position);
        pos = Buffer.Put_U32(pos, var.Start_Bit);
        pos = Buffer.Put_U32(pos, var.Length);
        pos = Buffer.Put_U32(pos, var.Read_Only);
        pos = Buffer.Put_Float(pos, var.Multiplication_Factor);
        pos = Buffer.Put_U16(pos, var.Operation);
        pos = Buffer.Put_U16(pos, var.Options);
    }
    // This byte lands at offset Z; the strings follow in the order their addresses were given out
    // above.
    pos = Buffer.Put_U8(pos, 0);
    pos = Put_UTF8_String(tls.key, pos, Buffer);
    pos = Put_UTF8_String(tls.Key_Password, pos, Buffer);
    pos = Put_UTF8_String(tls.Server_Cert.Certificate, pos, Buffer);
    pos = Put_UTF8_String(tls.Root_Cert.Certificate, pos, Buffer);
    pos = Put_Byte_String(data.Password, pos, Buffer);
    if (known_table)
        for (const TTLS_Certificate& cert : tls.Known_Cert)
            pos = Put_UTF8_String(cert.Certificate, pos, Buffer);
    for (const TIEC61850_Var& var : data.Variables)
        pos = Put_Byte_String(var.Name, pos, Buffer);
    // The position advances even when the buffer drops bytes that do not fit, so only Overflowed()
    // tells whether the section is complete.
    return pos;
}
