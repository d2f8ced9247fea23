/*
 * Finds the paths of a project's files, reads and saves them, and words failures in the chosen
 * language. A read goes through Project_File, which sorts the loader's result into Loaded, Missing
 * or Failed; the lambda passed to it decides whether a tree is built or tokens are handed on.
 * TParGen then looks up single values with their fallbacks, and TTableWriter produces the content
 * of a table file. A save checks the size of the content first, then calls the platform's
 * whole-file writer, and any refusal becomes text through Save_Failure_Message.
 */
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBinccImage.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "platform/UserFile.h"
#include <QDir>

namespace {

// The members in the order of Project_Files.
constexpr std::array<QString TProjectFiles::*, 22> kPaths = {
    &TProjectFiles::ParGen, &TProjectFiles::TLS_Known_Cert, &TProjectFiles::IEC61850_Variables,
    &TProjectFiles::ModbusM_SetAccess, &TProjectFiles::ModbusTCPM_SetAccess, &TProjectFiles::BACnet_Master_Access,
    &TProjectFiles::BACnet_Slave_SetAccess, &TProjectFiles::CAN_Rec_Frames, &TProjectFiles::CAN_Send_Frames,
    &TProjectFiles::SDO_Server_CANopen, &TProjectFiles::SDO_Client_CANopen, &TProjectFiles::PDO_CANopen,
    &TProjectFiles::DNETM_Net, &TProjectFiles::DNETM_DefOff, &TProjectFiles::J1939_Rec_Frames,
    &TProjectFiles::J1939_Send_Frames, &TProjectFiles::KNX_SetAccess, &TProjectFiles::MQTT_Set_Topic,
    &TProjectFiles::NMEA_Rec_Frames, &TProjectFiles::NMEA_Send_Frames, &TProjectFiles::SNMP_Manager,
    &TProjectFiles::SNMP_Trap,
};

} // namespace

// kPaths and Project_Files are walked with one index, so entry i must stand for the same file in
// both: index 0 pairs the member ParGen with "ParGen.xml". A file added to or moved in one list
// needs the same change in the other, or paths land in the wrong members.
TProjectFiles TProjectFiles::In(const QString& dir)
{
    TProjectFiles files;
    files.Dir = dir;
    for (std::size_t i = 0; i < kPaths.size(); ++i)
        files.*kPaths[i] = JoinPath(dir, QString::fromLatin1(Project_Files[i].name));
    return files;
}

// The strings are copied, so a struct taken here does not follow later changes of the program-wide
// paths.
TProjectFiles TProjectFiles::Current()
{
    TProjectFiles files;
    files.Dir = Project_Dir;
    for (std::size_t i = 0; i < kPaths.size(); ++i)
        files.*kPaths[i] = *Project_Files[i].path;
    return files;
}

namespace {

// `load` runs once and gets a local string for its reason, so it has somewhere to write even when
// the caller passes no `error`. On Loaded and Missing, `error` keeps what it held.
template <typename LoadIt>
TProjectFileLoad Project_File(const QString& path, QString* error, LoadIt load)
{
    QString reason;
    switch (load(&reason)) {
    case Xml::LoadResult::Ok:
        return TProjectFileLoad::Loaded;
    case Xml::LoadResult::Malformed:
        if (error)
            *error = Lang(211).arg(QDir::toNativeSeparators(path), reason);
        break;
    case Xml::LoadResult::Missing:
        // Asked only when it could not be read: a file that is there costs no second look-up.
        if (Path_Missing(path))
            return TProjectFileLoad::Missing;
        if (error)
            *error = Lang(210).arg(QDir::toNativeSeparators(path), reason);
        break;
    }
    return TProjectFileLoad::Failed;
}

} // namespace

// The root is emptied before the read, so a missing file cannot leave the elements of an earlier
// load behind.
TProjectFileLoad Load_Project_File(const QString& path, Xml::TElement& root, QString* error)
{
    root = Xml::TElement();
    return Project_File(path, error, [&](QString* reason) { return Xml::Load(path, root, reason); });
}

TProjectFileLoad Read_Project_File(const QString& path, Xml::TTokens& tokens, QString* error)
{
    return Project_File(path, error, [&](QString* reason) { return Xml::Read_File(path, tokens, reason); });
}

// Every message takes its values in one pass, so a path or a name holding "%1" stays as it is.
QString Missing_Element_Message(const QString& path, const QString& element)
{
    return Lang(212).arg(QDir::toNativeSeparators(path), element);
}

QString Row_Attribute_Message(const QString& path, const QString& section, int row, const QString& attribute, bool number)
{
    // The row is printed as given, so the caller decides whether counting starts at 0 or 1.
    return Lang(number ? 214 : 213).arg(QDir::toNativeSeparators(path), section, QString::number(row), attribute);
}

namespace {

// Quotes each character and joins them with commas: a and b come out as "a", "b". With nothing
// refused the result is empty, and so this part of the message disappears.
QString Refused_Except(QStringView refused)
{
    if (refused.isEmpty())
        return {};
    QString list;
    for (const QChar ch : refused)
        list += (list.isEmpty() ? QStringLiteral("\"") : QStringLiteral(", \"")) + ch + QLatin1Char('"');
    return Lang(217).arg(list);
}

} // namespace

QString Unheld_Element_Char_Message(const QString& path, const QString& element, QStringView text, qsizetype at)
{
    return Lang(215).arg(QDir::toNativeSeparators(path), element, Char_Name(text, at), QString());
}

QString Unheld_Row_Char_Message(const QString& path, const QString& section, int row, const QString& attribute,
                                QStringView text, qsizetype at, QStringView refused)
{
    return Lang(216).arg(QDir::toNativeSeparators(path), section, QString::number(row), attribute, Char_Name(text, at),
                         Refused_Except(refused));
}

// The older name is tried only when no element has the new one. An element that is present under
// the new name wins, whatever its text.
std::optional<QString> TParGen::Text(const QString& name, const QString& older) const
{
    const Xml::TElement* e = Xml::Child(FRoot, name);
    if (!e && !older.isEmpty())
        e = Xml::Child(FRoot, older);
    if (!e)
        return std::nullopt;
    return e->Text();
}

// Text has already chosen the element, so an unreadable number falls back to `def` and not to the
// older name: "abc" under `name` and "5" under `older` still give `def`.
std::int64_t TParGen::Number(const QString& name, std::int64_t def, const QString& older) const
{
    const std::optional<QString> text = Text(name, older);
    return text ? Read_Whole_Number(*text).value_or(def) : def;
}

bool TParGen::Flag(const QString& name, const QString& older) const
{
    return Text(name, older) == QStringLiteral("1");
}

TAddress TParGen::Address(const QString& prefix, const QString& older, const TAddress& def) const
{
    TAddress a{};
    for (int i = 0; i < 4; ++i) {
        // Names count from 1, the arrays from 0. An empty `older` has to stay empty, because with
        // the digit added it would become "1" and be looked up as an element name.
        const QString n = QString::number(i + 1);
        a[i] = Number(prefix + n, def[i], older.isEmpty() ? QString() : older + n);
    }
    return a;
}

const QString Project_File_Comment = QStringLiteral("SW_VERSION = 1.001");

TTableWriter::TTableWriter(const QString& root, const QStringList& attributes, const QString& comment)
    : FWriter(root), FAttributes(attributes), FComment(comment)
{
}

void TTableWriter::Start_Section(const QString& name) { FWriter.StartElement(name); }
void TTableWriter::End_Section() { FWriter.EndElement(); }

// Values are matched to attributes by position. QStringList::value gives an empty string past the
// end, so two values for three attributes leave the third empty; surplus values are dropped.
void TTableWriter::Add_Row(const QStringList& values)
{
    FWriter.StartElement(QStringLiteral("row"));
    for (qsizetype i = 0; i < FAttributes.size(); ++i)
        FWriter.Attribute(FAttributes[i], values.value(i));
    FWriter.EndElement();
}

QByteArray TTableWriter::Finish()
{
    return FWriter.Finish(FComment);
}

QString Save_Failure_Message(const TSaveFailure& failure)
{
    switch (failure.Kind) {
    case TSaveFailure::TKind::kNoContent:
        return Lang(221).arg(failure.Path);
    case TSaveFailure::TKind::kOutsideFolder:
        return Lang(222).arg(failure.Path, failure.Folder);
    case TSaveFailure::TKind::kSystem:
        break;
    }
    return Lang(220).arg(failure.Path, failure.Reason);
}

// Converts the separators here because Save_Failure_Message puts the path into the text as it
// stands.
QString Write_Failure_Message(const QString& path, const QString& reason)
{
    return Save_Failure_Message({TSaveFailure::TKind::kSystem, QDir::toNativeSeparators(path), reason, {}});
}

namespace {

// `failure` must stay a reference: callers fill it in the same argument list that passes it, and a
// copy could be made before the save has run.
bool Told(bool saved, const TSaveFailure& failure, QString* error)
{
    if (!saved && error)
        *error = Save_Failure_Message(failure);
    return saved;
}

// The program reads its project, settings and description files within Max_User_File_Size: one larger is
// refused before anything is written, so the old file stays whole and the user keeps what is still open.
bool Refused_As_Too_Large(const QString& path, const QByteArray& content, QString* error)
{
    const QString reason = Unreadable_Size(content);
    if (!reason.isEmpty() && error)
        *error = Write_Failure_Message(path, reason);
    return !reason.isEmpty();
}

} // namespace

bool Save_File_Told(const QString& path, const QByteArray& content, QString* error)
{
    if (Refused_As_Too_Large(path, content, error))
        return false;
    TSaveFailure failure;
    return Told(SaveWholeFileTold(path, content, &failure), failure, error);
}

// The size is checked before the folder, so content that is too large is reported as such even for
// a path outside `projectDir`.
bool Save_Project_File(const QString& projectDir, const QString& path, const QByteArray& content, QString* error)
{
    if (Refused_As_Too_Large(path, content, error))
        return false;
    TSaveFailure failure;
    return Told(SaveWholeFileInside(projectDir, path, content, &failure), failure, error);
}
