// The compiler against a dying program, symbolic links out of the project and files that are no project files.
#include "SaveBinccFixture.h"
#include "core/UComon.h"
#include "core/USaveBincc.h"
#include "platform/SaveFile.h"
#include "support/HostileXml.h"
#include "support/NonRegularFile.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The save step a forked child stops itself at: a kill at that point, on any machine.
int Stop_At_Step = 0;
void Stop_Here()
{
    if (--Stop_At_Step == 0)
        ::raise(SIGKILL);
}

const Elements kPairA = {{"NTP_Server_URL", "a.example"}};
const Elements kPairB = {{"NTP_Server_URL", "b.example"}, {"BACnet_DEV_IDE", "7"}};

// The images and the list a build of `parGen` leaves in the project's folder.
struct TPair {
    QByteArray Bank1, Bank2, Sum;
};
TPair Built(const SaveBinccProject& p, const Elements& parGen)
{
    p.writeParGen(parGen);
    EXPECT_TRUE(p.build());
    return {p.bank1(), p.bank2(), Read_All(p.bin() + QStringLiteral("/banks.sha256"))};
}

} // namespace

// Killing the program while it wrote the images left a new bank1 beside an old bank2: an update would
// have sent a mixed configuration. Later a kill in the middle left no whole pair, the old one lost.
TEST(SaveBinccPair, WhereverTheProgramDiesTheFolderHoldsTheOldPairOrTheNewPair)
{
    SaveBinccProject p;
    p.writeParGen(kPairA);
    ASSERT_TRUE(p.build());
    const QByteArray a1 = p.bank1();
    const QByteArray a2 = p.bank2();
    EXPECT_TRUE(Bank_Pair_Whole(p.dir()));
    p.writeParGen(kPairB);
    ASSERT_TRUE(p.build());
    const QByteArray b1 = p.bank1();
    const QByteArray b2 = p.bank2();
    ASSERT_NE(a1, b1);
    ASSERT_NE(a2, b2);

    // The folder holds pair A; a child of this process, which holds pair B compiled, saves B and kills itself at
    // one step of the save, the next step in the next round, until a round's save ends before its step.
    const QString sum_path = p.bin() + QStringLiteral("/banks.sha256");
    p.writeParGen(kPairA);
    ASSERT_TRUE(p.build());
    const QByteArray a_sum = Read_All(sum_path);
    p.writeParGen(kPairB);
    ASSERT_TRUE(Compile_Bincc());
    const QStringList pair_only = {"bank1.bin", "bank2.bin", "banks.sha256"};
    int stops = 0;
    bool saw_old = false;
    bool saw_new = false;
    for (bool ended = false; !ended && stops < 100;) {
        SCOPED_TRACE(stops + 1);
        p.writeRaw(QStringLiteral("bin/bank1.bin"), a1);
        p.writeRaw(QStringLiteral("bin/bank2.bin"), a2);
        p.writeRaw(QStringLiteral("bin/banks.sha256"), a_sum);
        Stop_At_Step = stops + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Set_Save_Step_Hook(Stop_Here);
            ::_exit(Save_Bincc() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ended = WIFEXITED(status);
        if (ended) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++stops;
        }
        QString error;
        ASSERT_TRUE(Bank_Pair_Whole(p.dir(), &error)) << error.toStdString();
        const QByteArray n1 = p.bank1();
        const QByteArray n2 = p.bank2();
        EXPECT_TRUE((n1 == a1 && n2 == a2) || (n1 == b1 && n2 == b2));
        saw_old = saw_old || n1 == a1;
        saw_new = saw_new || n1 == b1;
        // Nothing the stopped save wrote is left beside the pair once it has been checked.
        EXPECT_EQ(QDir(p.bin()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), pair_only);
    }
    // Every image written, the list, and each rename: a save has many steps, and the rounds reach its end.
    EXPECT_GE(stops, 6);
    EXPECT_LT(stops, 100);
    EXPECT_TRUE(saw_old);
    EXPECT_TRUE(saw_new);

    // A mixed pair, as an older program left it, is never whole, whichever list stands beside it.
    p.writeRaw(QStringLiteral("bin/bank1.bin"), b1);
    p.writeRaw(QStringLiteral("bin/bank2.bin"), a2);
    for (const QByteArray& sum : {a_sum, QByteArray()}) {
        p.writeRaw(QStringLiteral("bin/banks.sha256"), sum);
        QString error;
        EXPECT_FALSE(Bank_Pair_Whole(p.dir(), &error));
        EXPECT_EQ(error, "Error! The device images in " + p.bin() + " are not a whole pair: create them again");
    }
}

// A save stopped after its list and one of its renames: the list swapped the pair, so the check finishes it.
TEST(SaveBinccPair, ASaveStoppedAfterItsListIsFinishedByTheCheck)
{
    SaveBinccProject p;
    const TPair b = Built(p, kPairB);
    const TPair a = Built(p, kPairA);
    p.writeRaw(QStringLiteral("bin/bank1.bin"), b.Bank1);
    p.writeRaw(QStringLiteral("bin/bank2.bin.new"), b.Bank2);
    p.writeRaw(QStringLiteral("bin/banks.sha256"), b.Sum);
    ASSERT_EQ(p.bank2(), a.Bank2);
    QString error;
    EXPECT_TRUE(Bank_Pair_Whole(p.dir(), &error)) << error.toStdString();
    EXPECT_EQ(p.bank1(), b.Bank1);
    EXPECT_EQ(p.bank2(), b.Bank2);
    EXPECT_FALSE(QFileInfo::exists(p.bin() + QStringLiteral("/bank2.bin.new")));
}

TEST(SaveBinccPair, AFailedWriteLeavesTheOldPairWhole)
{
    SaveBinccProject p;
    p.writeParGen(kPairA);
    ASSERT_TRUE(p.build());
    const QByteArray a1 = p.bank1();
    ASSERT_TRUE(QDir().mkpath(p.bin() + QStringLiteral("/bank2.bin.new/x")));   // bank2 cannot be written
    p.writeParGen(kPairB);
    QString error;
    EXPECT_FALSE(p.build(&error));
    EXPECT_TRUE(error.startsWith("Error! The file " + p.bin() + "/bank2.bin cannot be written: ")) << error.toStdString();
    EXPECT_EQ(p.bank1(), a1);
    EXPECT_TRUE(Bank_Pair_Whole(p.dir()));
    EXPECT_FALSE(QFileInfo::exists(p.bin() + QStringLiteral("/bank1.bin.new")));
}

// With bin, an image or ParGen.xml a symbolic link to a place outside the project, saving wrote there.
TEST(SaveBinccLinks, ATargetLeadingOutsideTheProjectIsRefusedAndNothingWritten)
{
    QTemporaryDir outside;
    const struct {
        const char* link;     // below the project
        const char* target;   // below `outside`, "" for the folder itself
        const char* named;    // the path the message names, below the project
    } cases[] = {
        {"bin", "", "bin"},
        {"bin/bank1.bin", "stolen1.bin", "bin/bank1.bin"},
        {"bin/bank2.bin", "stolen2.bin", "bin/bank2.bin"},
        {"bin/banks.sha256", "stolen.sum", "bin/banks.sha256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        SaveBinccProject p(QString(c.link) != "bin");
        const QString link = p.dir() + "/" + c.link;
        const QString target = outside.filePath(QString::fromLatin1(c.target));
        ASSERT_TRUE(QFile::link(target, link));
        QString error;
        EXPECT_FALSE(p.build(&error));
        EXPECT_EQ(error, "Error! " + p.dir() + "/" + c.named + " leads outside the folder " + p.dir() +
                             ": nothing was written");
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }

    // A link that stays inside the project is followed.
    SaveBinccProject p(false);
    QDir().mkpath(p.dir() + "/images");
    ASSERT_TRUE(QFile::link(p.dir() + "/images", p.bin()));
    QString error;
    EXPECT_TRUE(p.build(&error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(p.dir() + "/images/bank1.bin").size(), 2048);
}

// An image, or bin, a link to itself: the compile was refused as leading outside the project; it is a loop, and said so.
TEST(SaveBinccLinks, ALinkLoopIsRefusedAsALoop)
{
    for (const char* named : {"bin", "bin/bank1.bin", "bin/bank2.bin"}) {
        SCOPED_TRACE(named);
        SaveBinccProject p(QString(named) != "bin");
        const QString link = p.dir() + "/" + named;
        ASSERT_TRUE(QFile::link(link, link));
        QString error;
        EXPECT_FALSE(p.build(&error));
        EXPECT_EQ(error, "Error! The file " + link + " cannot be written: " + QString::fromLocal8Bit(std::strerror(ELOOP)));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

// An image that is a link to a file inside the project: the images' own renames, the save's and the one finishing a
// stopped save, replaced the link with a regular file, and the file it leads to kept the old image.
TEST(SaveBinccLinks, AnImageLinkedInsideTheProjectIsSavedThroughAndStays)
{
    SaveBinccProject p;
    const TPair b = Built(p, kPairB);
    const TPair a = Built(p, kPairA);
    const QString images = p.dir() + "/images";
    ASSERT_TRUE(QDir().mkpath(images));
    for (const QString image : {"bank1.bin", "bank2.bin"}) {
        ASSERT_TRUE(QFile::rename(p.bin() + "/" + image, images + "/" + image));
        ASSERT_TRUE(QFile::link(images + "/" + image, p.bin() + "/" + image));
    }
    const auto linksStay = [&] {
        EXPECT_EQ(QFileInfo(p.bin() + "/bank1.bin").symLinkTarget(), images + "/bank1.bin");
        EXPECT_EQ(QFileInfo(p.bin() + "/bank2.bin").symLinkTarget(), images + "/bank2.bin");
    };

    // What a save of pair B stopped after its list leaves: the new images beside the old, and the new list.
    p.writeRaw("bin/bank1.bin.new", b.Bank1);
    p.writeRaw("bin/bank2.bin.new", b.Bank2);
    p.writeRaw("bin/banks.sha256", b.Sum);
    EXPECT_TRUE(Bank_Pair_Whole(p.dir()));
    linksStay();
    EXPECT_EQ(Read_All(images + "/bank1.bin"), b.Bank1);
    EXPECT_EQ(Read_All(images + "/bank2.bin"), b.Bank2);

    p.writeParGen(kPairA);
    QString error;
    EXPECT_TRUE(p.build(&error)) << error.toStdString();
    linksStay();
    EXPECT_EQ(Read_All(images + "/bank1.bin"), a.Bank1);
    EXPECT_EQ(Read_All(images + "/bank2.bin"), a.Bank2);
    EXPECT_TRUE(Bank_Pair_Whole(p.dir()));
}

// The images are put in place by a rename of their own, which replaced a FIFO, a socket or a device at an image's
// name, or at the end of a link there, with a regular file. Refused as every save refuses it; the node stays.
TEST(SaveBinccFiles, AnImageThatIsNoRegularFileIsRefusedAndStays)
{
    for (const QString kind : {"FIFO", "socket", "device"})
        for (const bool linked : {false, true})
            for (const QString image : {"bank1.bin", "bank2.bin"}) {
                SCOPED_TRACE(QString("%1 %2 %3").arg(image, linked ? "a link to a" : "a", kind).toStdString());
                SaveBinccProject p;
                const QString target = p.bin() + "/" + image;
                const QString node = linked ? p.bin() + "/node" : target;
                if (!MakeNonRegularFile(kind, node))
                    continue;
                if (linked) {
                    ASSERT_TRUE(QFile::link(node, target));
                }
                const TFileNode before = NodeAt(node);
                QString error;
                EXPECT_FALSE(p.build(&error));
                EXPECT_EQ(error, "Error! The file " + target + " cannot be written: it is not a regular file");
                EXPECT_TRUE(NodeAt(node) == before);
                const QStringList left = QDir(p.bin()).entryList(QDir::Files | QDir::Hidden | QDir::System);
                EXPECT_TRUE(left.filter(".new").isEmpty()) << left.join(", ").toStdString();
            }
}

// Another program puts a FIFO at an image's name while the images are written: the images' own renames, and the
// next look at the pair finishing a stopped save, replaced it with a regular file. It stays, whatever step of the
// save it came at, and the save that met it says so.
TEST(SaveBinccFiles, ANodePutAtAnImageDuringTheSaveStays)
{
    for (const QString image : {"bank1.bin", "bank2.bin"})
        for (int at = 1;; ++at) {
            SCOPED_TRACE(QString("%1 at step %2").arg(image).arg(at).toStdString());
            SaveBinccProject p;
            ASSERT_TRUE(p.build());
            const QString target = p.bin() + "/" + image;
            QString error;
            int steps = 0;
            bool saved = false;
            {
                const TFifoAtSaveStep put(target, at);
                saved = p.build(&error);
                steps = put.Steps();
            }
            if (steps < at)
                break;   // the save ended before this step
            const TFileNode fifo = NodeAt(target);
            ASSERT_TRUE(S_ISFIFO(fifo.Mode));
            if (!saved) {
                EXPECT_EQ(error, "Error! The file " + target + " cannot be written: it is not a regular file");
            }
            EXPECT_FALSE(Bank_Pair_Whole(p.dir()));
            EXPECT_TRUE(NodeAt(target) == fifo);
        }
}

// A FIFO named ParGen.xml blocked the compiler for good; a 200 MB table took 12 GB before its message.
TEST(SaveBinccFiles, AProjectFileThatIsNoRegularFileOrTooLargeIsRefusedBeforeParsing)
{
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"ParGen.xml", "it is not a regular file"},
        {"BACnet_Slave_SetAccess.xml", "it is larger than 16 MB"},
        {"IEC61850_Variables.xml", "it is larger than 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBinccProject p;
        const QString path = p.dir() + "/" + c.name;
        if (QString(c.reason).contains("regular")) {
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            p.writeRaw(QString::fromLatin1(c.name), "<root>");
            ASSERT_TRUE(QFile::resize(path, 16 * 1024 * 1024 + 1));
        }
        QString error;
        EXPECT_FALSE(Compile_Bincc(&error));
        EXPECT_EQ(error, "Error! The file " + path + " cannot be read: " + c.reason);
    }
}

// A 608 KB file declaring UTF-16 without a byte-order mark grew to 1.6 GB through its entities: every project
// file is read in the encoding it declares, and its document type refused.
TEST(SaveBinccFiles, EntitiesBehindADeclaredEncodingAreRefusedWithTheReason)
{
    for (const char* name : {"ParGen.xml", "BACnet_Slave_SetAccess.xml", "IEC61850_Variables.xml"})
        for (const char* encoding : {"UTF-16LE", "UTF-32BE"}) {
            SCOPED_TRACE(std::string(name) + " " + encoding);
            SaveBinccProject p;
            p.writeRaw(QString::fromLatin1(name), Declared_In(encoding, Entity_Bomb(QStringLiteral("R"))));
            QString error;
            EXPECT_FALSE(Compile_Bincc(&error));
            EXPECT_EQ(error, "Error! The file " + p.dir() + "/" + name +
                                 " is not well-formed XML: a document type with declarations of its own (line 2, "
                                 "column 1)");
        }
}
