#include "core/USaveBincc.h"
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBinccState.h"
#include "platform/Paths.h"
#include "platform/ReasonText.h"
#include "platform/SaveFile.h"
#include "platform/UserFile.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

void Set_Error(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The pair is whole when bin/banks.sha256 lists the digests of the two files as they stand. Both new images
// are written whole beside the old ones first; the new list then swaps the pair in one step, and the renames
// after it only finish the swap, which the check of the pair finishes too. Whatever moment the program dies
// at, the folder holds the old pair or the new one; the update step checks the same list.
const QString kBank1 = QStringLiteral("bank1.bin");
const QString kBank2 = QStringLiteral("bank2.bin");
const QString kPairSum = QStringLiteral("banks.sha256");
const QString kNew = QStringLiteral(".new");

QByteArray Sum_Line(const QByteArray& bytes, const QString& name)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  " + name.toLatin1() + '\n';
}

QByteArray Pair_Sum(const QByteArray& bank1, const QByteArray& bank2)
{
    return Sum_Line(bank1, kBank1) + Sum_Line(bank2, kBank2);
}

// What stands at an image's name is replaced by a rename of its own: a folder would stop the swap half way, and
// a FIFO, a socket or a device another program counts on would be gone. Refused as every save refuses them.
bool Images_Replaceable(const QString& file1, const QString& file2, QString* error)
{
    for (const QString* path : {&file1, &file2})
        if (const QString refused = Save_Target_Refusal(*path); !refused.isEmpty()) {
            Set_Error(error, Write_Failure_Message(*path, refused));
            return false;
        }
    return true;
}

// Each image to its temporary file beside it; on failure the message names the image.
bool Write_New_Images(const QString& file1, const QString& file2, const TBank_Images& images, QString* error)
{
    for (const auto& [path, bytes] : {std::pair{&file1, &images.Bank1}, std::pair{&file2, &images.Bank2}}) {
        QString reason;
        if (!SaveWholeFile(*path + kNew, *bytes, &reason)) {
            Set_Error(error, Write_Failure_Message(*path, reason));
            return false;
        }
    }
    return true;
}

// A new image takes an old one's place by a rename: through a link, at the file it leads to, as every save does.
int Rename_Into(const QString& path)
{
    return std::rename(QFile::encodeName(path + kNew).constData(),
                       QFile::encodeName(Save_Final_Path(path)).constData());
}

// The new images in, each in one step: rename(2) replaces the old file, where Qt's rename refuses it. What
// another program put at an image's name while the images were written is looked at again, and stays.
bool Replace_Images(const QString& file1, const QString& file2, QString* error)
{
    for (const QString* path : {&file1, &file2}) {
        if (const QString refused = Save_Target_Refusal(*path); !refused.isEmpty()) {
            Set_Error(error, Write_Failure_Message(*path, refused));
            QFile::remove(file1 + kNew);
            QFile::remove(file2 + kNew);
            return false;
        }
        if (Rename_Into(*path) != 0) {
            Set_Error(error, Write_Failure_Message(*path, System_Reason(errno)));
            return false;
        }
        Save_Step();
    }
    return true;
}

// A save stopped after its list: the images the list names are in their new files. A new image the list does
// not name is from a save stopped before the list, and goes, with what any stopped save left half written.
void Finish_Stopped_Save(const QString& bin, const QByteArray* sum)
{
    for (const QString& name : {kBank1, kBank2}) {
        const QString path = JoinPath(bin, name);
        QByteArray next;
        if (sum && Read_User_File(path + kNew, next) && sum->contains(Sum_Line(next, name)) &&
            Save_Target_Refusal(path).isEmpty())
            Rename_Into(path);
        else
            QFile::remove(path + kNew);
        Remove_Save_Leftovers(path);
        Remove_Save_Leftovers(path + kNew);
    }
    Remove_Save_Leftovers(JoinPath(bin, kPairSum));
}

} // namespace

bool Save_Bank_Images(const QString& Project_Folder, const TBank_Images& images, QString* error)
{
    if (Project_Folder.isEmpty()) {
        Set_Error(error, Lang(18));
        return false;
    }
    const QString bin = JoinPath(Project_Folder, QStringLiteral("bin"));
    const QString file1 = JoinPath(bin, kBank1);
    const QString file2 = JoinPath(bin, kBank2);
    const QString sum = JoinPath(bin, kPairSum);
    for (const QString& target : {bin, file1, file2, sum, file1 + kNew, file2 + kNew})
        if (!Resolves_Inside(Project_Folder, target)) {
            Set_Error(error, Save_Failure_Message(Outside_Folder_Failure(Project_Folder, target)));
            return false;
        }
    if (!QDir().mkpath(bin)) {
        Set_Error(error, Lang(223).arg(QDir::toNativeSeparators(bin)));
        return false;
    }
    if (!Images_Replaceable(file1, file2, error))
        return false;
    // Until the new list stands, the old pair stays whole.
    if (!Write_New_Images(file1, file2, images, error) ||
        !Save_File_Told(sum, Pair_Sum(images.Bank1, images.Bank2), error)) {
        QFile::remove(file1 + kNew);
        QFile::remove(file2 + kNew);
        return false;
    }
    return Replace_Images(file1, file2, error);
}

bool Compile_Project(const TProjectFiles& files, TBank_Images& images, QString* error)
{
    images = TBank_Images();
    TBincc_State state;
    TBinImage& block = state.Parameter_Block;
    Reset_Parameter_Block(block);
    Clear_Object_Table(state);
    Reset_IEC61850_Data(state.IEC61850_Data);

    if (!Read_ParGen_XML(state, files.ParGen, error))
        return false;
    block.Put_U32(Par::NTP_Name_Add, state.NTP_Server_Name.isEmpty() ? 0 : Bank2_Device_Address);
    block.Put_U32(Par::Object_Table_Add, Object_Table_Address);
    block.Put_U32(Par::IEC61850_Section_Add, IEC61850_Section_Address);
    if (!Read_BACnet_Slave_XML(state, files.BACnet_Slave_SetAccess, Object_Table_Address, error) ||
        !Read_IEC61850_Variables_XML(state.IEC61850_Data, files.IEC61850_Variables, error) ||
        !Read_TLS_Known_Cert_XML(state.IEC61850_Data, files.TLS_Known_Cert, error))
        return false;

    TBinImage bank2(Bank2_Size);
    int pos = Put_NTP_Server(state.NTP_Server_Name, 0, bank2);
    pos = Put_Object_Table(state, pos, bank2);
    const int section = pos;
    pos = Put_IEC61850_Section(state.IEC61850_Data, IEC61850_Section_Address, pos, bank2);
    if (bank2.Overflowed()) {
        Set_Error(error, Lang(270).arg(pos - section).arg(Bank2_Size - section));
        return false;
    }
    images.Bank2 = bank2.Bytes(pos);
    images.Bank1 = Copy_Parameter_Block(block);
    return true;
}

namespace {

// The program's entry points keep the images of the last compile between its two steps.
std::optional<TBank_Images>& Last_Images()
{
    static std::optional<TBank_Images> images;
    return images;
}

} // namespace

bool Compile_Bincc(QString* error)
{
    Last_Images().reset();
    TBank_Images images;
    if (!Compile_Project(TProjectFiles::Current(), images, error))
        return false;
    Last_Images() = std::move(images);
    return true;
}

bool Save_Bincc(QString* error)
{
    if (!Last_Images()) {
        Set_Error(error, Lang(271));
        return false;
    }
    return Save_Bank_Images(Project_Dir, *Last_Images(), error);
}

bool Bank_Pair_Whole(const QString& Project_Folder, QString* error)
{
    const QString bin = JoinPath(Project_Folder, QStringLiteral("bin"));
    QByteArray sum;
    const bool listed = Read_User_File(JoinPath(bin, kPairSum), sum);
    if (Resolves_Inside(Project_Folder, bin))
        Finish_Stopped_Save(bin, listed ? &sum : nullptr);
    QByteArray bank1;
    QByteArray bank2;
    if (Read_User_File(JoinPath(bin, kBank1), bank1) && Read_User_File(JoinPath(bin, kBank2), bank2) &&
        sum == Pair_Sum(bank1, bank2))
        return true;
    Set_Error(error, Lang(224).arg(QDir::toNativeSeparators(bin)));
    return false;
}
