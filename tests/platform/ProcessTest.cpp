#include "platform/Process.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// A stand-in program: a shell script with the given body, executable unless asked otherwise.
QString WriteScript(const QTemporaryDir& dir, const QString& name, const QByteArray& body, bool executable = true)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A program that waits until the test says "go" (or, should the test never say it, a minute), then leaves a mark.
QString WaitingScript(const QTemporaryDir& dir, const QString& go, const QString& marker)
{
    return WriteScript(dir, "waiting", "for i in $(seq 600); do [ -e '" + go.toUtf8() + "' ] && break; sleep 0.1; done\n"
                                       "touch '" + marker.toUtf8() + "'\n");
}

// Whether Condition holds within a minute of looking, in small steps.
bool Eventually(const std::function<bool()>& Condition)
{
    for (int i = 0; i < 6000; ++i) {
        if (Condition())
            return true;
        QThread::msleep(10);
    }
    return Condition();
}

} // namespace

TEST(RunProgram, WaitsForTheEndAndIgnoresTheExitCode)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const QString program = WriteScript(dir, "prog", "touch '" + marker.toUtf8() + "'\nexit 3\n");
    const TProgramResult r = Run_Program(program, 5000);
    EXPECT_EQ(r.Run, TProgramRun::prEnded);
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(RunProgram, RunsInItsOwnFolderWhereItsJobFileLies)
{
    QTemporaryDir dir;
    const QString program = WriteScript(dir, "prog", "cat job.xml > seen\n");
    QFile job(dir.filePath("job.xml"));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.write("<job/>");
    job.close();
    // The configurator's own current folder is elsewhere.
    QTemporaryDir elsewhere;
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const TProgramResult r = Run_Program(program, 5000);
    QDir::setCurrent(current);
    EXPECT_EQ(r.Run, TProgramRun::prEnded);
    QFile seen(dir.filePath("seen"));
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    EXPECT_EQ(seen.readAll(), "<job/>");
}

TEST(RunProgram, WaitsInSmallStepsHandingControlBack)
{
    QTemporaryDir dir;
    const QString go = dir.filePath("go");
    const QString marker = dir.filePath("finished");
    int waits = 0;
    // The program ends only once the caller has been handed control five times.
    const TProgramResult r = Run_Program(WaitingScript(dir, go, marker), 120000, [&] {
        if (++waits == 5)
            QFile(go).open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(r.Run, TProgramRun::prEnded);
    EXPECT_GE(waits, 5);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(RunProgram, LeavesAProgramRunningAtTheLimit)
{
    QTemporaryDir dir;
    const QString go = dir.filePath("go");
    const QString marker = dir.filePath("finished");
    const TProgramResult r = Run_Program(WaitingScript(dir, go, marker), 200);
    EXPECT_EQ(r.Run, TProgramRun::prStillRunning);
    EXPECT_FALSE(QFileInfo::exists(marker));
    // Not killed: it finishes its work after the wait gave up.
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Eventually([&] { return QFileInfo::exists(marker); }));
    // Once it has ended, it is collected: no ended child is left waiting (looked at without collecting it).
    EXPECT_TRUE(Eventually([] {
        siginfo_t info{};
        return !(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0);
    }));
}

TEST(RunProgram, ReportsWhyAProgramCouldNotBeStarted)
{
    QTemporaryDir dir;
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {dir.filePath("missing"), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {WriteScript(dir, "not_executable", "exit 0\n", false), QString::fromLocal8Bit(std::strerror(EACCES))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TProgramResult r = Run_Program(c.path, 1000);
        EXPECT_EQ(r.Run, TProgramRun::prNotStarted);
        EXPECT_EQ(r.Error, c.reason);
    }
}
