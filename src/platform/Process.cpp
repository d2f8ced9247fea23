#include "platform/Process.h"
#include "platform/ReasonText.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

TProgramResult Run_Program(const QString& path, int limitMs, const std::function<void()>& onWait)
{
    const QByteArray file = QFile::encodeName(path);
    char* const argv[] = {const_cast<char*>(file.constData()), nullptr};
    // It runs in its own folder, where its job file is written beside it, whatever the configurator's folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, file.constData(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error)
        return {TProgramRun::prNotStarted, System_Reason(error)};

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return {TProgramRun::prEnded, QString()};
        if (clock.elapsed() >= limitMs) {
            // Nobody waits for it any more: collect its end in the background so it leaves no zombie behind.
            std::thread([pid] {
                int ignored = 0;
                while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
                }
            }).detach();
            return {TProgramRun::prStillRunning, QString()};
        }
        ::usleep(10000);
        if (onWait)
            onWait();
    }
}
