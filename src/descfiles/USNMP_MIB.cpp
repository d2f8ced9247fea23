/*
 * Turns the project's table of SNMP objects into the lines of a MIB module and saves them.
 * Load_SNMP_Trap_Objects fills two shared lists of descriptions and a parallel array of type
 * flags; MIB_Lines takes the lists as arguments but reads the flags directly, so both must stem
 * from the same load. Create_MIB_File keeps that order, loading before it writes, and
 * Build_MIB_File puts the dialogs around it. MIB_Own_Name runs the same generator with empty
 * descriptions to learn which names the module already uses.
 */
#include "descfiles/USNMP_MIB.h"
#include "core/UComon.h"
#include "core/tables/TableSchemas.h"
#include "core/ULanguage.h"
#include "descfiles/DescProject.h"
#include "descfiles/DescText.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Also the distance from the read flags to the write flags in the array below. The loader stops
// each list at this length, which keeps the index inside its half.
constexpr int Max_Objects = 256;   // per direction

// Byte i: the read object at list position i is of type Int; byte 256 + j: the write object at j.
std::array<std::uint8_t, 2 * Max_Objects> MIB_Int_Flags{};

// Creates the list on first use, so writing before a load gives a module without value objects
// instead of following a null pointer.
QStringList& List(std::unique_ptr<QStringList>& list)
{
    if (!list)
        list = std::make_unique<QStringList>();
    return *list;
}

const char* const MIB_Head[] = {
    "GATEWAY DEFINITIONS ::= BEGIN",
    "IMPORTS",
    "       MODULE-IDENTITY,OBJECT-TYPE",
    "         FROM SNMPv2-SMI",
    "         DisplayString, TimeStamp",
    "         FROM SNMPv2-TC",
    "         enterprises",
    "         FROM RFC1155-SMI;",
    "",
    "identity MODULE-IDENTITY",
    "    LAST-UPDATED \"201701310000Z\"",
    "    ORGANIZATION \"www.velmor.example\"",
    "    CONTACT-INFO",
    "\t \"Via dell'Industria 12",
    "    00100 Borgo Velmor (VM)",
    "    Italy",
    "    email:    velmor.example\"",
    "    DESCRIPTION",
    "\t\"MIB objects for agent module \"",
    "    REVISION     \"201701310000Z\"",
    "    DESCRIPTION",
    "\t\"Corrected notification \"",
    "    REVISION     \"200202060000Z\"",
    "    DESCRIPTION",
    "\t\"First draft\"",
    "    ::= { velmor 2 }",
    "velmor          OBJECT IDENTIFIER ::= { enterprises 51873 }",
    "gateway OBJECT IDENTIFIER::= { velmor 1 }",
    "application OBJECT IDENTIFIER::= { gateway 1 }",
    "data OBJECT IDENTIFIER::= { application 1 }",
    "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
    "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
    "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
    "bufferin OBJECT IDENTIFIER::= { data 4 }",
};

// The eight data blocks of one direction ("in" or "out") and the node of its value objects.
void Blocks(QStringList& L, const char* dir, const char* access)
{
    // Blocks take nodes 1 to 8, which leaves 9 free for the value node below: k = 3 with "in"
    // gives bufferinblk3 at { bufferin 3 }.
    for (int k = 1; k <= 8; ++k)
        L << QStringLiteral("buffer%1blk%2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS %3 STATUS current DESCRIPTION "
                            "\"data block n.%2\" ::= { buffer%1 %2 }")
                 .arg(QLatin1String(dir))
                 .arg(k)
                 .arg(QLatin1String(access));
    L << QStringLiteral(" buffer%1val OBJECT IDENTIFIER::= { buffer%1 9 }").arg(QLatin1String(dir));
}

// One line per object of a list: `name` gives the object's name for an empty description.
void Objects(QStringList& L, const QStringList& descs, int flags, const char* kind, const char* access,
             const std::function<QString(int, const QString&)>& name, const QString& parent)
{
    // n starts at 1 because it becomes the last number of the object identifier, while the list
    // and the flags count from 0. With flags = 256, the first write object reads byte 256. A list
    // longer than 256 would run out of its half.
    for (int n = 1; n <= descs.size(); ++n) {
        const QString& desc = descs[n - 1];
        const bool isInt = MIB_Int_Flags[static_cast<std::size_t>(flags + n - 1)] == 1;
        // Joined, not formatted: a description may hold "%".
        L << name(n, desc) + QLatin1Char(' ') + QLatin1String(kind) + QStringLiteral(" SYNTAX ") +
                 (isInt ? QStringLiteral("INTEGER") : QStringLiteral("OCTET STRING")) + QStringLiteral(" MAX-ACCESS ") +
                 QLatin1String(access) + QStringLiteral(" STATUS current DESCRIPTION \"") + desc +
                 QStringLiteral("\" ::= { ") + parent + QLatin1Char(' ') + QString::number(n) + QStringLiteral(" }");
    }
}

QString Object_Name(const char* fallback, int n, const QString& desc)
{
    // A description doubles as the object's name: "Temp" stays "Temp", and an empty one at n = 3
    // becomes "bufferinval3".
    return desc.isEmpty() ? QLatin1String(fallback) + QString::number(n) : desc;
}

} // namespace

bool Load_SNMP_Trap_Objects(QString* error)
{
    QStringList& read = List(SL_MIB_Read_Desc);
    QStringList& write = List(SL_MIB_Write_Desc);
    // Emptied before the read, so a failed load leaves no objects of an earlier project. The flags
    // need no reset, because each row that is kept sets its own byte.
    read.clear();
    write.clear();
    std::vector<TTableSection> sections;
    if (Read_Table_Sections(File_SNMP_Trap, SNMP_Trap_Schema, sections, error) == TProjectFileLoad::Failed)
        return false;
    // Section 0 feeds the read list and section 1 the write list; the flag array has room for just
    // these two.
    for (std::size_t s = 0; s < sections.size(); ++s) {
        QStringList& list = s == 0 ? read : write;
        for (const TTableRow& row : sections[s]) {
            // Ends only the current section; enabled rows beyond the 256th are left out without a
            // message.
            if (list.size() == Max_Objects)
                break;
            // A disabled row takes no index.
            if (row.value(QStringLiteral("Enable")).toUpper() != QLatin1String("Y"))
                continue;
            // Has to come before the row is appended, while the list size is still the index the
            // row will get. The third write object has s = 1 and size 2, hence byte 258.
            MIB_Int_Flags[s * Max_Objects + static_cast<std::size_t>(list.size())] =
                row.value(QStringLiteral("Type")).toUpper() == QLatin1String("INT") ? 1 : 0;
            list << row.value(QStringLiteral("Description"));
        }
    }
    return true;
}

// The module's lines for the two lists of descriptions.
QStringList MIB_Lines(const QStringList& read, const QStringList& write)
{
    QStringList L;
    for (const char* line : MIB_Head)
        L << QLatin1String(line);
    Blocks(L, "in", "read-only");
    const auto inName = [](int n, const QString& d) { return Object_Name("bufferinval", n, d); };
    // The offset 0 selects the read half of the flags; the write objects further down pass
    // Max_Objects for theirs.
    Objects(L, read, 0, "OBJECT-TYPE", "read-only", inName, QStringLiteral("bufferinval"));
    L << QStringLiteral("bufferout OBJECT IDENTIFIER::= { data 5 }");
    Blocks(L, "out", "read-write");
    const auto outName = [](int n, const QString& d) { return Object_Name("bufferoutval", n, d); };
    Objects(L, write, Max_Objects, "OBJECT-TYPE", "read-write", outName, QStringLiteral("bufferoutval"));
    L << QStringLiteral("traps OBJECT IDENTIFIER::= { application 2 }")
      << QStringLiteral(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    const auto trapName = [](int n, const QString&) { return QStringLiteral("trapval%1").arg(n); };
    // Traps reuse the read list and its flags, so trapval3 has the type and description of read
    // object 3. Its name ignores the description, which would otherwise be defined twice in the
    // module.
    Objects(L, read, 0, "NOTIFICATION-TYPE", "read-only", trapName, QStringLiteral("trapsval"));
    L << QStringLiteral("END");
    return L;
}

bool Write_MIB_File(const QString& File_Name, QString* error)
{
    // Writes what the lists hold at this moment; it loads nothing itself.
    return Save_Ansi_Lines(File_Name, MIB_Lines(List(SL_MIB_Read_Desc), List(SL_MIB_Write_Desc)), error);
}

bool MIB_Own_Name(const QString& Description)
{
    // Read off the lines the module has with every object of both tables left without a description: each
    // defined name opens its line, each imported one stands between IMPORTS and the ";" that ends them.
    static const QSet<QString> names = [] {
        // Built once, on the first call, and kept in lower case, so the lookup ignores case. The
        // 256 empty descriptions bring in all fallback names: "BufferInVal7" counts as taken.
        QSet<QString> own;
        const QStringList empty(Max_Objects, QString());
        bool imports = false;
        for (const QString& line : MIB_Lines(empty, empty)) {
            // Splitting at commas and semicolons as well separates "MODULE-IDENTITY,OBJECT-TYPE"
            // into two names; skipping empty parts copes with lines that start with a blank.
            const QStringList words = line.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            if (words.front() == QLatin1String("IMPORTS")) {
                imports = true;
                continue;
            }
            if (imports) {
                for (qsizetype i = 0; i < words.size(); ++i)
                    if (words[i] == QLatin1String("FROM"))
                        ++i;   // the module imported from
                    else
                        own.insert(words[i].toLower());
                // The line with the semicolon is still read as imports, and the definitions begin
                // after it.
                imports = !line.contains(QLatin1Char(';'));
            } else if (words.size() > 1 && (line.contains(QLatin1String(" OBJECT")) ||
                                            line.contains(QLatin1String(" NOTIFICATION-TYPE")) ||
                                            line.contains(QLatin1String(" MODULE-IDENTITY")))) {
                // " OBJECT" matches both OBJECT-TYPE and OBJECT IDENTIFIER. The match is
                // case-sensitive, so the description text "MIB objects for agent module" adds no
                // name.
                own.insert(words.front().toLower());
            }
        }
        return own;
    }();
    return names.contains(Description.toLower());
}

bool Create_MIB_File(const QString& File_Name, QString* error)
{
    // A failed load stops before the writing starts, so an existing file of that name keeps its
    // content.
    return Load_SNMP_Trap_Objects(error) && Write_MIB_File(File_Name, error);
}

void Build_MIB_File()
{
    TFileDialogRequest SaveMIB;
    SaveMIB.InitialDir = Project_Dir;
    SaveMIB.DefaultExt = QStringLiteral("*.mib");
    SaveMIB.Filter = QStringLiteral("Management Information Base (*.mib)|*.mib");
    QString name;
    if (!PromptForSaveFile(SaveMIB, name))
        return;
    // An answer other than Yes, like a cancelled dialog, ends the step silently.
    if (!Path_Missing(name) &&
        MessageDlg(Lang(1105), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
        return;
    QString error;
    // The tables are read only now, after both questions, so a table that cannot be read is
    // reported after the user has picked a name.
    if (!Create_MIB_File(name, &error))
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}
