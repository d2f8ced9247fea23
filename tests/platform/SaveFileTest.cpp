#include "platform/SaveFile.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/NonRegularFile.h"
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace


namespace {

// A save, its failure worded as the platform words it.
bool SaveTold(const QString& path, const QByteArray& data, QString* message)
{
    TSaveFailure failure;
    const bool saved = SaveWholeFileTold(path, data, &failure);
    if (!saved)
        *message = Save_Failure_Text(failure);
    return saved;
}

bool WrittenTold(const QString& path, const std::function<void(QIODevice&)>& write, QString* message)
{
    TSaveFailure failure;
    const bool saved = SaveWrittenFileTold(path, write, &failure);
    if (!saved)
        *message = Save_Failure_Text(failure);
    return saved;
}

} // namespace

TEST(SaveWholeFile, WritesAndReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    EXPECT_TRUE(SaveWholeFile(path, "first"));
    EXPECT_TRUE(SaveWholeFile(path, "second"));
    EXPECT_EQ(ReadAll(path), QByteArray("second"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.xml")});
}

TEST(SaveWholeFile, ALinkIsSavedThroughAndStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    const QString link = dir.filePath(QStringLiteral("b.xml"));
    ASSERT_TRUE(SaveWholeFile(path, "first"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(SaveWholeFile(link, "second"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), QByteArray("second"));
}

// A link whose target climbs ("..") after a link to a folder elsewhere leads where the system climbs: from the
// folder that link leads to. The save wrote beside the link instead, where the next read through it found nothing.
TEST(SaveWholeFile, ALinkIsSavedThroughWhereTheSystemFollowsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("P")) && QDir().mkpath(dir.filePath("elsewhere/deep")));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere/deep"), dir.filePath("P/up")));
    for (const char* target : {"up/../a.xml", "up/../b.xml"}) {   // the file there, then not yet
        SCOPED_TRACE(target);
        const QString name = QString::fromLatin1(target).mid(6);
        if (name == "a.xml") {
            ASSERT_TRUE(SaveWholeFile(dir.filePath("elsewhere/a.xml"), "first"));
        }
        const QString link = dir.filePath("P/link-" + name);
        ASSERT_TRUE(QFile::link(QString::fromLatin1(target), link));
        EXPECT_TRUE(SaveWholeFile(link, "second"));
        EXPECT_EQ(ReadAll(link), QByteArray("second"));
        EXPECT_EQ(ReadAll(dir.filePath("elsewhere/" + name)), QByteArray("second"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("P/" + name)));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

TEST(SaveWholeFile, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_TRUE(SaveWholeFile(path, "old content"));
    QString error;
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(SaveWholeFile(path, QByteArray(64 * 1024, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), QByteArray("old content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.xml")});  // no temporary left
}

// A small file stays in QSaveFile's buffer, and commit renamed the temporary file even when writing that
// buffer out failed: on a full disk every small file was emptied and reported as saved.
TEST(SaveWholeFile, OnAFullDiskAnyFileKeepsTheOldContentAndTheSystemSaysWhy)
{
    const struct {
        const char* name;
        rlim_t limit;
        int size;
    } cases[] = {
        {"small file, nothing fits", 0, 100},
        {"small file, part fits", 16, 100},
        {"large file, part fits", 4096, 64 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xml"));
        ASSERT_TRUE(SaveWholeFile(path, "old content"));
        QString message;
        bool saved = true;
        {
            const FileSizeLimit full(c.limit);
            saved = SaveTold(path, QByteArray(c.size, 'x'), &message);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(message.toStdString(), QStringLiteral("Error! The file %1 cannot be written: %2").arg(path, FileSizeLimit::Reason()).toStdString());
        EXPECT_EQ(ReadAll(path), QByteArray("old content"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.xml")});
    }
}

// A kill after the content got its temporary name and before the rename leaves that file behind.
TEST(SaveWholeFile, WhatAKilledSaveLeftGoesWithTheNextSaveOfTheFile)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the next save fails" : "the next save succeeds");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xml"));
        ASSERT_TRUE(SaveWholeFile(path, "old content"));
        {
            QFile left(dir.filePath(QStringLiteral(".a.xml.saving")));
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            left.write(QByteArray(100000, 'k'));
        }
        const FileSizeLimit full(fails ? 16 : RLIM_INFINITY);
        EXPECT_EQ(SaveWholeFile(path, "new content, longer than the limit"), !fails);
        EXPECT_EQ(ReadAll(path), fails ? QByteArray("old content") : QByteArray("new content, longer than the limit"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.xml")});
    }
}

// A folder at the fixed temporary name blocked every save of the file, and the message named the file.
TEST(SaveWholeFile, AFolderAtTheTemporaryNameDoesNotBlockTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral(".a.xml.saving/inside"))));
    // What saves killed while writing under free names left, and files that only look alike.
    const QStringList others{QStringLiteral(".a.xml.notmine.saving"), QStringLiteral(".b.xml.0badf00d.saving")};
    const QStringList leftovers{QStringLiteral(".a.xml.0badf00d.saving"), QStringLiteral(".a.xml.12345678.saving")};
    for (const QString& name : leftovers + others) {
        QFile left(dir.filePath(name));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(QByteArray(1000, 'k'));
    }
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second, replacing it")}) {
        QString error;
        EXPECT_TRUE(SaveWholeFile(path, content, &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(path), content);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral(".a.xml.notmine.saving"), QStringLiteral(".a.xml.saving"),
                           QStringLiteral(".b.xml.0badf00d.saving"), QStringLiteral("a.xml")}));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".a.xml.saving/inside"))));
}

TEST(SaveWholeFile, AMissingFolderIsReported)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(SaveWholeFile(dir.filePath(QStringLiteral("no/such/a.xml")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SaveWholeFile(dir.path(), "x"));  // a folder is no file
}

TEST(SaveWholeFileTold, AFailureIsToldWithThePathAndTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/a.xml"));
    QString reason;
    ASSERT_FALSE(SaveWholeFile(path, "x", &reason));
    QString message = QStringLiteral("untouched");
    EXPECT_FALSE(SaveTold(path, "x", &message));
    EXPECT_EQ(message, QStringLiteral("Error! The file %1 cannot be written: %2").arg(path, reason));

    const QString good = dir.filePath(QStringLiteral("a.xml"));
    message = QStringLiteral("untouched");
    EXPECT_TRUE(SaveTold(good, "content", &message));
    EXPECT_EQ(message, QStringLiteral("untouched"));
    EXPECT_EQ(ReadAll(good), QByteArray("content"));
    EXPECT_FALSE(SaveWholeFileTold(dir.path(), "x", nullptr));  // no message asked for
}

TEST(SaveWrittenFileTold, StreamedContentReachesTheFileAndAFailureIsTold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    const auto writeTwice = [](QIODevice& device) {
        device.write("streamed ");
        device.write("content");
    };
    QString message = QStringLiteral("untouched");
    EXPECT_TRUE(WrittenTold(path, writeTwice, &message));
    EXPECT_EQ(ReadAll(path), QByteArray("streamed content"));
    EXPECT_EQ(message, QStringLiteral("untouched"));

    const QString missing = dir.filePath(QStringLiteral("no/such/a.pdf"));
    EXPECT_FALSE(WrittenTold(missing, writeTwice, &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error! The file %1 cannot be written: ").arg(missing)));
    EXPECT_FALSE(QFile::exists(missing));
}

// A save onto a FIFO another program reads, a socket or a device node, or through a link to one, replaced the
// node with a regular file without a word. It is refused and the node stays; a link that leads nowhere in the end
// is refused as the system names it.
TEST(SaveWholeFile, WhatIsNoRegularFileIsRefusedAndStays)
{
    for (const QString kind : {"FIFO", "socket", "device"})
        for (const bool linked : {false, true}) {
            SCOPED_TRACE((kind + (linked ? " through a link" : "")).toStdString());
            QTemporaryDir dir;
            const QString node = dir.filePath(QStringLiteral("node"));
            if (!MakeNonRegularFile(kind, node))
                continue;
            const QString target = linked ? dir.filePath(QStringLiteral("link")) : node;
            if (linked) {
                ASSERT_TRUE(QFile::link(node, target));
            }
            const TFileNode before = NodeAt(node), targetBefore = NodeAt(target);
            QString message;
            EXPECT_FALSE(SaveTold(target, "content", &message));
            EXPECT_EQ(message, QStringLiteral("Error! The file %1 cannot be written: it is not a regular file")
                                   .arg(target));
            EXPECT_TRUE(before.Exists && NodeAt(node) == before);
            EXPECT_TRUE(NodeAt(target) == targetBefore);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot)
                          .size(),
                      linked ? 2 : 1);
        }
    QTemporaryDir dir;
    const QString loop = dir.filePath(QStringLiteral("loop"));
    ASSERT_TRUE(QFile::link(loop, loop));
    QString error;
    EXPECT_FALSE(SaveWholeFile(loop, "content", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
}

// Another program puts a FIFO where the file was while the save writes its content: the FIFO stays, whichever step
// of the save it came at before the rename, and nothing is left beside it.
TEST(SaveWholeFile, ANodePutAtTheTargetDuringTheSaveStays)
{
    for (int at = 1; at <= 3; ++at) {
        SCOPED_TRACE(at);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("table.csv"));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QString error;
        int steps = 0;
        bool saved = false;
        {
            const TFifoAtSaveStep fifo(target, at);
            saved = SaveWholeFile(target, "new", &error);
            steps = fifo.Steps();
        }
        ASSERT_GE(steps, at) << "the save has fewer steps before its rename";
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, QStringLiteral("it is not a regular file"));
        EXPECT_TRUE(S_ISFIFO(NodeAt(target).Mode));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("table.csv")});
    }
}
