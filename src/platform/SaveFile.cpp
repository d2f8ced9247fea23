#include "platform/SaveFile.h"
#include "platform/Paths.h"
#include "platform/ReasonText.h"
#include "platform/UniqueFd.h"
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A link is saved through: the file it leads to is replaced and the link stays.
QString Final_Path(const QString& path)
{
    QFileInfo info(path);
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
        const QString to = Link_Target(info.filePath());
        if (to.isEmpty())
            return path;
        info.setFile(to);
    }
    return info.isSymLink() ? path : info.filePath();
}

// The one name a save of `target` gives its new content before the rename: what a killed save left there is
// taken over by the next save of the same file instead of piling up beside it.
QByteArray Temp_Name(const QString& target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.dir().filePath(QStringLiteral(".%1.saving").arg(info.fileName())));
}

constexpr int Free_Name_Digits = 8;

// A name of its own beside the target, for when something the save cannot remove (a folder, say) stands at
// the fixed one.
QByteArray Free_Temp_Name(const QString& target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.dir().filePath(QStringLiteral(".%1.%2.saving")
                                                     .arg(info.fileName())
                                                     .arg(QRandomGenerator::global()->generate(), Free_Name_Digits,
                                                          16, QLatin1Char('0'))));
}

TSaveStepHook Step_Hook = nullptr;

} // namespace

void Set_Save_Step_Hook(TSaveStepHook hook)
{
    Step_Hook = hook;
}

void Save_Step()
{
    if (Step_Hook)
        Step_Hook();
}

namespace {

// ".<name>.saving" or ".<name>.<8 hex digits>.saving", for the target of that name, or any when Name is empty.
bool Is_Leftover(const QString& Entry, const QString& Name)
{
    const QString end = QStringLiteral(".saving");
    if (!Entry.startsWith(QLatin1Char('.')) || !Entry.endsWith(end) || Entry.size() <= 1 + end.size())
        return false;
    const QStringView inner = QStringView(Entry).sliced(1).chopped(end.size());
    if (inner == Name || Name.isEmpty())
        return true;
    const qsizetype own = Name.size() + 1;
    if (inner.size() != own + Free_Name_Digits || !inner.startsWith(Name) || inner[Name.size()] != u'.')
        return false;
    for (const QChar c : inner.sliced(own))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

const QStringList Leftover_Filter{QStringLiteral(".*.saving")};
constexpr QDir::Filters Leftover_Kinds = QDir::Files | QDir::Hidden | QDir::System;

} // namespace

// What killed saves of `target` left beside it, under the fixed temporary name or a free one, goes before
// the next save of the same file, so nothing piles up.
void Remove_Save_Leftovers(const QString& target)
{
    const QFileInfo info(target);
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(Leftover_Filter, Leftover_Kinds))
        if (Is_Leftover(name, info.fileName()))
            ::unlink(QFile::encodeName(dir.filePath(name)).constData());
}

void Remove_Save_Leftovers_Below(const QString& folder, int depth)
{
    const QDir dir(folder);
    // A save that is running now has its copy open for a moment only.
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-Leftover_Age_Seconds);
    for (const QFileInfo& entry : dir.entryInfoList(Leftover_Filter, Leftover_Kinds))
        if (Is_Leftover(entry.fileName(), QString()) && entry.lastModified().toUTC() < settled)
            ::unlink(QFile::encodeName(entry.filePath()).constData());
    if (depth > 0)
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden))
            Remove_Save_Leftovers_Below(dir.filePath(sub), depth - 1);
}

namespace {

// A file without a name where the system offers one: a save killed while writing leaves nothing. Else the
// fixed temporary name, else a free one, created here so that no other save takes it.
int Open_Temp(const QString& target, QByteArray& temp, bool& named)
{
#ifdef O_TMPFILE
    named = false;
    const int unnamed = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                               O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0)
        return unnamed;
#endif
    named = true;
    for (int tries = 0; tries < 100; ++tries, temp = Free_Temp_Name(target)) {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The unnamed file, whole on disk, takes the temporary name, or a free one when something stands there.
bool Link_Temp(int fd, const QString& target, QByteArray& temp)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int tries = 0; tries < 100; ++tries, temp = Free_Temp_Name(target)) {
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Again after a short write, until the system says why.
bool Write_All(int fd, const QByteArray& data)
{
    for (qint64 done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Not a number of the system's: what stands at the target is a FIFO, a device or a socket, which a rename would
// replace for good while a program reading it, or the system, still counts on it.
constexpr int Not_Regular = -1;

// Whether something other than a regular file (or nothing) stands at the target, or why that cannot be told.
int Refusal_Of_Target(const QByteArray& final, struct stat& st, bool& exists)
{
    exists = ::stat(final.constData(), &st) == 0;
    if (!exists)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : Not_Regular;
}

// Only once the content is whole on disk does it take the temporary name and replace the target by a rename.
// Returns the system's error number, Not_Regular, or 0.
int Write_Then_Rename(const QString& target, const QByteArray& data)
{
    const QByteArray final = QFile::encodeName(target);
    QByteArray temp = Temp_Name(target);
    struct stat old {};
    bool exists = false;
    if (const int refused = Refusal_Of_Target(final, old, exists))
        return refused;
    if (exists && ::access(final.constData(), W_OK) != 0)
        return errno;
    Remove_Save_Leftovers(target);
    bool named = false;
    TUniqueFd file(Open_Temp(target, temp, named));
    if (file.Fd() < 0)
        return errno;
    Save_Step();
    const auto fail = [&] {
        const int error = errno;
        if (named)
            ::unlink(temp.constData());
        return error;
    };
    if ((exists && ::fchmod(file.Fd(), old.st_mode & 07777) != 0) || !Write_All(file.Fd(), data) ||
        ::fsync(file.Fd()) != 0)
        return fail();
    Save_Step();
    if (!named) {
        if (!Link_Temp(file.Fd(), target, temp))
            return errno;
        named = true;
        Save_Step();
    }
    if (!file.Close())
        return fail();
    // Looked at again: something put in the target's place while the content was written stays too.
    struct stat now {};
    bool still = false;
    if (const int refused = Refusal_Of_Target(final, now, still)) {
        ::unlink(temp.constData());
        return refused;
    }
    if (::rename(temp.constData(), final.constData()) != 0)
        return fail();
    Save_Step();
    return 0;
}

} // namespace

namespace {

QString Reason(int failure)
{
    return failure == Not_Regular ? Reason_Text(TReasonText::NotRegular) : System_Reason(failure);
}

} // namespace

QString Save_Target_Refusal(const QString& path)
{
    struct stat st {};
    bool exists = false;
    const int refused = Refusal_Of_Target(QFile::encodeName(Final_Path(path)), st, exists);
    return refused == 0 ? QString() : Reason(refused);
}

QString Save_Final_Path(const QString& path)
{
    return Final_Path(path);
}

bool SaveWholeFile(const QString& path, const QByteArray& data, QString* error)
{
    const int failure = Write_Then_Rename(Final_Path(path), data);
    if (failure != 0 && error)
        *error = Reason(failure);
    return failure == 0;
}
QString Save_Failure_Text(const TSaveFailure& failure)
{
    switch (failure.Kind) {
    case TSaveFailure::TKind::kNoContent:
        return QStringLiteral("Error! The file %1 cannot be written: its XML could not be made").arg(failure.Path);
    case TSaveFailure::TKind::kOutsideFolder:
        return QStringLiteral("Error! %1 leads outside the folder %2: nothing was written")
            .arg(failure.Path, failure.Folder);
    case TSaveFailure::TKind::kSystem:
        break;
    }
    return QStringLiteral("Error! The file %1 cannot be written: %2").arg(failure.Path, failure.Reason);
}

bool SaveWholeFileTold(const QString& path, const QByteArray& data, TSaveFailure* failure)
{
    QString reason;
    if (SaveWholeFile(path, data, &reason))
        return true;
    if (failure)
        *failure = TSaveFailure{TSaveFailure::TKind::kSystem, QDir::toNativeSeparators(path), reason, {}};
    return false;
}

bool SaveWrittenFileTold(const QString& path, const std::function<void(QIODevice&)>& write, TSaveFailure* failure)
{
    QByteArray data;
    {
        QBuffer memory(&data);
        memory.open(QIODevice::WriteOnly);   // memory, not the file: the file is written whole below
        write(memory);
    }
    return SaveWholeFileTold(path, data, failure);
}

TSaveFailure Outside_Folder_Failure(const QString& folder, const QString& path)
{
    // A loop of links leads nowhere, not outside: the system's own reason is said.
    if (Links_Loop(path))
        return {TSaveFailure::TKind::kSystem, QDir::toNativeSeparators(path),
                System_Reason(ELOOP), {}};
    return {TSaveFailure::TKind::kOutsideFolder, QDir::toNativeSeparators(path), {}, QDir::toNativeSeparators(folder)};
}

bool SaveWholeFileInside(const QString& folder, const QString& path, const QByteArray& data, TSaveFailure* failure)
{
    if (Resolves_Inside(folder, path))
        return SaveWholeFileTold(path, data, failure);
    if (failure)
        *failure = Outside_Folder_Failure(folder, path);
    return false;
}
