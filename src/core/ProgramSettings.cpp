/*
 * Moves the program's settings between global variables and an XML document. Reading sets every
 * global to its default first and then overwrites them from the file, so a failed load still
 * leaves a usable set. A file that is there but cannot be read is renamed out of the way, and the
 * caller gets false and a message. Writing only produces the bytes; saving them is left to the
 * caller.
 */
#include "core/ProgramSettings.h"
#include "core/UComon.h"
#include "platform/XmlDoc.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString Program_Settings_File = QStringLiteral("Vostrelant.xml");

namespace {

const QString kDefaultIP = QStringLiteral("192.168.2.205");
const QString kDefaultLanguage = QStringLiteral("English");

// Only the text 1 switches a flag on; "true" reads as off.
bool FlagOf(const Xml::TElement* parent, const QString& name)
{
    return Xml::ChildText(parent, name) == QLatin1String("1");
}

QString FlagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// No file is the first start, and no news. Anything else standing at the path is the user's last settings
// or something in their way: either way it is not written over.
bool Keep_Unreadable(const QString& path, const QString& why, QString* error)
{
    const QFileInfo file(path);
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked as
    // well to notice such a link.
    if (!file.exists() && !file.isSymLink())
        return true;
    // A free name: an earlier kept copy may be the one the user still wants.
    QString kept = path + QStringLiteral(".bad");
    // Tries .bad, then .bad2, .bad3 and so on until nothing, not even a broken link, has the name.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = path + QStringLiteral(".bad%1").arg(n);
    QString message = QStringLiteral("The settings file %1 could not be read: %2. The program starts with the "
                                     "default settings")
                          .arg(QDir::toNativeSeparators(path), why);
    // The rename decides how the sentence begun above ends, so the user learns whether the old
    // file survives the next save.
    if (QFile::rename(path, kept))
        message += QStringLiteral("; the file was kept as %1.").arg(QDir::toNativeSeparators(kept));
    else
        message += QStringLiteral(", and the file could not be kept as %1: saving them will replace it.")
                       .arg(QDir::toNativeSeparators(kept));
    if (error)
        *error = message;
    return false;
}

} // namespace

bool Read_Program_Settings(const QString& path, QString* error)
{
    Project_Name.clear();
    Device_IP = kDefaultIP;
    Language_Name = kDefaultLanguage;
    Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Double_Click_Auto_Size = false;

    Xml::TElement document;
    QString why;
    // A missing file also lands here; Keep_Unreadable tells it from a damaged one and returns true
    // for it, with the defaults standing.
    if (Xml::Load(path, document, &why) != Xml::LoadResult::Ok)
        return Keep_Unreadable(path, why, error);
    const Xml::TElement* root = &document;
    Project_Name = Xml::ChildText(Xml::Child(root, QStringLiteral("lastproj")), QStringLiteral("projectname"));
    Device_IP = Xml::ChildText(Xml::Child(root, QStringLiteral("lastipadd")), QStringLiteral("ipaddress"), kDefaultIP);
    Language_Name =
        Xml::ChildText(Xml::Child(root, QStringLiteral("lastlang")), QStringLiteral("language"), kDefaultLanguage);
    const Xml::TElement* internet = Xml::Child(root, QStringLiteral("lastinternet"));
    Enable_Internet = FlagOf(internet, QStringLiteral("enable_internet"));
    Enable_Update = FlagOf(internet, QStringLiteral("enable_update"));
    Enable_Jump_Field_Tables = FlagOf(internet, QStringLiteral("enable_jump_field_tables"));
    // This tag is capitalised unlike its neighbours. It must match the one
    // Program_Settings_Content writes, or the saved choice is lost at the next start.
    Double_Click_Auto_Size = FlagOf(internet, QStringLiteral("Double_Click_Auto_Size"));
    return true;
}

QByteArray Program_Settings_Content()
{
    XmlWriter w(QStringLiteral("Conf_Settings"));
    // Writes a section holding a single value. The flags share one section, so theirs is opened
    // and closed by hand below.
    auto section = [&w](const char* name, const char* child, const QString& value) {
        w.StartElement(QString::fromLatin1(name));
        w.TextElement(QString::fromLatin1(child), value);
        w.EndElement();
    };
    section("lastproj", "projectname", Project_Name);
    section("lastipadd", "ipaddress", Device_IP);
    section("lastlang", "language", Language_Name);
    w.StartElement(QStringLiteral("lastinternet"));
    w.TextElement(QStringLiteral("enable_internet"), FlagText(Enable_Internet));
    w.TextElement(QStringLiteral("enable_update"), FlagText(Enable_Update));
    w.TextElement(QStringLiteral("enable_jump_field_tables"), FlagText(Enable_Jump_Field_Tables));
    w.TextElement(QStringLiteral("Double_Click_Auto_Size"), FlagText(Double_Click_Auto_Size));
    w.EndElement();
    return w.Finish();
}
