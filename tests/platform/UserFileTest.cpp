// Files a user was handed: only a regular file is read, and what is not one is never even opened, since opening a
// device may act on it (a serial port's line drops at its close) and a FIFO's open lets a waiting writer go.
#include "platform/UserFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(UserFile, OnlyARegularFileIsOpened)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(fifo, link));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(fifo).constData(), IN_OPEN), 0);
    for (const QString& name : {fifo, link, dir.path()}) {
        QByteArray bytes("left over");
        QString error;
        EXPECT_FALSE(Read_User_File(name, bytes, &error)) << name.toStdString();
        EXPECT_EQ(error, QStringLiteral("it is not a regular file"));
        EXPECT_TRUE(bytes.isEmpty());
    }
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the FIFO was opened";
    ::close(watch);

    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(Read_User_File(file.fileName(), bytes, &error));
    EXPECT_EQ(bytes, QByteArray(3000, 'x'));
    EXPECT_FALSE(Read_User_File(file.fileName(), bytes, &error, 2048));
    EXPECT_EQ(error, QStringLiteral("it is larger than 2 KB"));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(Read_User_File(dir.filePath("missing"), bytes, &error));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}
