/*
 * Puts FIFOs, devices and sockets at a path and reads back what stands there. The save hook is a
 * plain function, so its path and counters are shared by the whole file. A second TFifoAtSaveStep
 * would overwrite those of the first.
 */
#include "support/NonRegularFile.h"
#include "platform/SaveFile.h"
#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

bool MakeNonRegularFile(const QString& Kind, const QString& Path)
{
    const QByteArray path = QFile::encodeName(Path);
    if (Kind == QLatin1String("FIFO"))
        return ::mkfifo(path.constData(), 0600) == 0;
    if (Kind == QLatin1String("device"))
        return ::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero needs a byte too: with 108 bytes in sun_path, a path of 107 fits and
    // one of 108 is refused.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

TFileNode NodeAt(const QString& Path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(Path).constData(), &st) != 0)
        return {};
    return {true, st.st_mode, st.st_ino};
}

namespace {
QString Fifo_Path;
int Fifo_At = 0;
int Fifo_Steps = 0;
void Put_Fifo()
{
    // With At 2, the first step only counts, the second swaps the node and later ones count on.
    if (++Fifo_Steps == Fifo_At) {
        // mkfifo fails where something already stands, so that goes first.
        QFile::remove(Fifo_Path);
        MakeNonRegularFile(QStringLiteral("FIFO"), Fifo_Path);
    }
}
} // namespace

TFifoAtSaveStep::TFifoAtSaveStep(const QString& Path, int At)
{
    Fifo_Path = Path;
    Fifo_At = At;
    Fifo_Steps = 0;
    Set_Save_Step_Hook(Put_Fifo);
}

TFifoAtSaveStep::~TFifoAtSaveStep()
{
    Set_Save_Step_Hook(nullptr);
}

int TFifoAtSaveStep::Steps() const
{
    return Fifo_Steps;
}
