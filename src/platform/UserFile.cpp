#include "platform/UserFile.h"
#include "platform/ReasonText.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Refuse(QByteArray& bytes, QString* error, const QString& reason)
{
    bytes.clear();
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString Unreadable_Size(const QByteArray& bytes, qint64 max_size)
{
    return bytes.size() > max_size ? Size_Reason(max_size) : QString();
}

bool Read_User_File(const QString& path, QByteArray& bytes, QString* error, qint64 max_size)
{
    // What is no regular file is not opened at all: opening a device may act on it, and a FIFO's open lets a
    // waiting writer go. The open does not block, for a FIFO put in its place in between, and looks again.
    const QByteArray name = QFile::encodeName(path);
    const QString notRegular = Reason_Text(TReasonText::NotRegular);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return Refuse(bytes, error, notRegular);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Refuse(bytes, error, System_Reason(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(bytes, error, notRegular);
    }
    if (st.st_size > max_size) {
        ::close(fd);
        return Refuse(bytes, error, Size_Reason(max_size));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refuse(bytes, error, Reason_Text(TReasonText::ReadBroken));
    }
    // Room for the size it has (asking for the limit would allocate 16 MB each time); a file that grows while
    // it is read is followed up to the limit only.
    bytes = file.read(st.st_size + 1);
    if (bytes.size() > st.st_size)
        bytes += file.read(max_size + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        return Refuse(bytes, error, Reason_Text(TReasonText::ReadBroken));
    if (bytes.size() > max_size)
        return Refuse(bytes, error, Size_Reason(max_size));
    return true;
}
