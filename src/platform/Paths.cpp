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

QString Link_Target(const QString& link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n >= target.size())
        return {};
    target.truncate(n);
    QString to = QFile::decodeName(target);
    if (!to.startsWith(QLatin1Char('/')))
        to.prepend(link.left(link.lastIndexOf(QLatin1Char('/')) + 1));
    // Qt cleans a target as text; the system climbs a ".." from where a link before it leads. A folder that is
    // there is made canonical, after which cleaning as text is right.
    const qsizetype slash = to.lastIndexOf(QLatin1Char('/'));
    const QString folder = QFileInfo(slash > 0 ? to.left(slash) : QStringLiteral("/")).canonicalFilePath();
    return folder.isEmpty() ? to : JoinPath(folder, to.mid(slash + 1));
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
        at = Link_Target(at);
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

bool Links_Loop(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP;
}
