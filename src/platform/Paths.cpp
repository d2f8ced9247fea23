#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;   // the links Linux follows in one path before it gives up (ELOOP)

// Where the link at `at` leads, as the system reads it: Qt's target is cleaned as text, and a ".." after a link to a
// folder elsewhere then stood inside, where the system climbs from where that link leads. Empty when not readable.
QString RawLinkTarget(const QString& at)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(QFile::encodeName(at).constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n >= target.size())
        return {};
    target.truncate(n);
    const QString to = QFile::decodeName(target);
    return to.startsWith(QLatin1Char('/')) ? to : at.left(at.lastIndexOf(QLatin1Char('/')) + 1) + to;
}

} // namespace

QString PosixPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString JoinPath(const QString& dir, const QString& name)
{
    const QString d = PosixPath(dir);
    const QString n = PosixPath(name);
    if (d.isEmpty())
        return QLatin1Char('/') + n;
    return d.endsWith(QLatin1Char('/')) ? d + n : d + QLatin1Char('/') + n;
}

bool Resolves_Inside(const QString& folder, const QString& path)
{
    const QString root = QFileInfo(PosixPath(folder)).canonicalFilePath();
    if (root.isEmpty())
        return false;
    QString at = QDir::cleanPath(QFileInfo(PosixPath(path)).absoluteFilePath());
    QString rest;   // the parts not there yet: no links among them
    // A link that leads to nothing yet has no canonical path: it is followed to where a save through it writes, as
    // many links deep as the system follows; a loop of links is there to nowhere.
    for (int links = 0; links <= kMaxLinks; ++links) {
        for (QFileInfo info(at); !info.exists() && !info.isSymLink(); info.setFile(at)) {
            const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
            if (slash <= 0)
                return false;
            rest.prepend(at.mid(slash));
            at.truncate(slash);
        }
        // Only what is there has a canonical path: Qt gives a loop's own name for one.
        const QFileInfo info(at);
        if (info.exists()) {
            const QString real = info.canonicalFilePath();
            // The parts not there yet are made as they read, so their ".." climbs as text.
            const QString resolved = QDir::cleanPath(real + rest);
            return !real.isEmpty() && (resolved == root || resolved.startsWith(root + QLatin1Char('/')));
        }
        if (!info.isSymLink())
            return false;
        at = RawLinkTarget(at);
        if (at.isEmpty())
            return false;
    }
    return false;
}

bool Path_Missing(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}
