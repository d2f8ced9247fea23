#include "grid/io/GridDatabase.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int Rows = 2000;
constexpr int Readings = 1000;

// The sqlite3 shell on File, taking its statements as they are written to it.
class TShellWriter {
public:
    explicit TShellWriter(const QString& File)
    {
        const QString shell = QStandardPaths::findExecutable("sqlite3");
        EXPECT_FALSE(shell.isEmpty()) << "the sqlite3 shell is missing";
        FShell.start(shell, {"-bail", File});
        EXPECT_TRUE(FShell.waitForStarted(30000));
    }
    ~TShellWriter()
    {
        FShell.closeWriteChannel();
        if (!FShell.waitForFinished(60000))
            FShell.kill();
        FShell.waitForFinished(10000);
    }
    void Write(const QString& Statements)
    {
        FShell.write(Statements.toUtf8());
        FShell.waitForBytesWritten(30000);
    }
    // Waits until the shell has run what was written to it so far: it then leaves a mark in Folder.
    bool Reached(const QString& Folder)
    {
        const QString mark = QDir(Folder).filePath("reached");
        Write(".system touch '" + mark + "'\n");
        return QTest::qWaitFor([&] { return QFile::exists(mark); }, 30000);
    }
    // Waits until the shell has run what was written to it, and says whether it ran all of it.
    bool Finish()
    {
        FShell.closeWriteChannel();
        return FShell.waitForFinished(120000) && FShell.exitStatus() == QProcess::NormalExit &&
               FShell.exitCode() == 0;
    }

private:
    QProcess FShell;
};

// Rows keep their count and their sum through every change: the first row moves past the last with an amount
// the next row gives back, so a reading of pages from before and after a change shows another count or sum.
const QString Change = "BEGIN; "
                       "UPDATE t SET id = (SELECT max(id) FROM t) + 1, v = v + 3, pad = randomblob(300) "
                       "WHERE id = (SELECT min(id) FROM t); "
                       "UPDATE t SET v = v - 3 WHERE id = (SELECT min(id) FROM t); "
                       "COMMIT;\n";

struct TWriterCase {
    const char* Name;
    const char* JournalMode;
    bool Reopens;   // a connection of its own for each change: the WAL and its index come and go
};

void MakeTable(const QString& File, const char* JournalMode)
{
    TShellWriter make(File);
    make.Write(QString("PRAGMA journal_mode = %1;\n"
                       "CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER, pad BLOB);\n"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                       "INSERT INTO t SELECT i, i, randomblob(300) FROM n;\n")
                   .arg(JournalMode)
                   .arg(Rows));
    ASSERT_TRUE(make.Finish());
}

class GridDatabaseBesideAWriter : public testing::TestWithParam<TWriterCase> {};

// Another program commits while the door reads the file: each reading holds one committed state, or is
// refused and says why. Read without the engine's locks, a WAL file gave rows of several states.
TEST_P(GridDatabaseBesideAWriter, EveryReadingHoldsOneCommittedState)
{
    const TWriterCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("logger.db");
    ASSERT_NO_FATAL_FAILURE(MakeTable(file, c.JournalMode));
    const qint64 sum = qint64(Rows) * (Rows + 1) / 2;
    const QString open = ".open " + file + "\n.timeout 60000\nPRAGMA synchronous = OFF;\n";

    TShellWriter writer(file);
    writer.Write(open);
    int held = 0;
    QStringList refusals;
    for (int i = 0; i < Readings; ++i) {
        writer.Write(c.Reopens ? open + Change + Change : Change + Change + Change);
        try {
            const TQueryResult read = RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c());
            qint64 total = 0;
            for (const QStringList& record : read.Records)
                total += record.value(0).toLongLong();
            ASSERT_EQ(read.Records.size(), Rows) << "reading " << i;
            ASSERT_EQ(total, sum) << "reading " << i;
            ++held;
        } catch (const std::runtime_error& e) {
            refusals << QString::fromStdString(e.what());
        }
    }
    ASSERT_TRUE(writer.Finish());
    // A refusal says the file is in use; most readings get through.
    refusals.removeDuplicates();
    for (const QString& refusal : refusals)
        EXPECT_EQ(refusal, file + " cannot be read: it is in use by another program, which is changing it");
    EXPECT_GT(held, Readings / 2);
    // What the writer did stands after it: every change was made.
    const TQueryResult after = RunDatabaseQuery(file, "SELECT count(*), sum(v), max(id) FROM t", QLocale::c());
    const int changes = Readings * (c.Reopens ? 2 : 3);
    EXPECT_EQ(after.Records, (QList<QStringList>{{QString::number(Rows), QString::number(sum),
                                                  QString::number(Rows + changes)}}));
}

INSTANTIATE_TEST_SUITE_P(, GridDatabaseBesideAWriter,
                         testing::Values(TWriterCase{"Rollback", "DELETE", false},
                                         TWriterCase{"Wal", "WAL", false},
                                         TWriterCase{"WalReopened", "WAL", true}),
                         [](const testing::TestParamInfo<TWriterCase>& Info) { return Info.param.Name; });

// A writer that opens the file, commits and closes, again and again, while the door reads it: a writer's close
// takes its WAL and index away, and one that went between the door's look and its open was made again, empty,
// beside the user's file, and stayed there. Nothing the door made stands beside the file once the writer is gone.
TEST(GridDatabaseBesideAClosingWriter, LeavesNothingTheDoorMadeBesideTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("logger.db");
    ASSERT_NO_FATAL_FAILURE(MakeTable(file, "WAL"));
    constexpr int Writers = 100;
    for (int run = 0; run < Writers; ++run) {
        QProcess writer;
        // The door's reading may rebuild the index a closed writer left, holding the file a moment, as any reader
        // of the engine does: the writer waits for it, as every other writer here.
        writer.start(QStandardPaths::findExecutable("sqlite3"), {"-cmd", ".timeout 60000", file, Change});
        ASSERT_TRUE(writer.waitForStarted(30000));
        do {
            try {
                RunDatabaseQuery(file, "SELECT count(*) FROM t", QLocale::c());
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()),
                          (file + " cannot be read: it is in use by another program, which is changing it").toStdString());
            }
        } while (!writer.waitForFinished(0));
        ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        // A writer that closed while the door read leaves its WAL, with its changes, and their index: those stay.
        const QFileInfo wal(file + "-wal"), index(file + "-shm");
        ASSERT_TRUE(!wal.exists() || wal.size() > 0) << "an empty WAL after writer " << run;
        ASSERT_TRUE(!index.exists() || wal.exists()) << "an index without a WAL after writer " << run;
    }
}

// A reading that fails by itself (here past its deadline) while a writer commits beside it says why it failed. A
// failed reading with the engine's locks was read again whenever the file changed, so a busy writer turned every
// such failure into "in use by another program".
TEST(GridDatabaseBesideAClosingWriter, AReadingThatFailsByItselfSaysWhyWhileAWriterCommits)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("logger.db");
    ASSERT_NO_FATAL_FAILURE(MakeTable(file, "WAL"));
    TShellWriter writer(file);
    writer.Write(".timeout 60000\nPRAGMA synchronous = OFF;\n" + Change);
    ASSERT_TRUE(writer.Reached(dir.path()));
    const qint64 walBefore = QFileInfo(file + "-wal").size();
    writer.Write(Change.repeated(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file + "-wal").size() != walBefore; }, 30000));
    TQueryLimits limits;
    limits.Deadline = std::chrono::milliseconds(500);
    std::string refusal = "no refusal";
    try {
        RunDatabaseQuery(file, "SELECT count(*) FROM t a, t b, t c", QLocale::c(), limits);
    } catch (const std::runtime_error& e) {
        refusal = e.what();
    }
    EXPECT_EQ(refusal, "The query was stopped: it took longer than 0.5 seconds");
}

// A writer that keeps the file to itself (a long transaction, or its exclusive locking mode) is waited for while
// the deadline lasts; the reading is then refused as in use by it. It was refused as a query that took too long.
// A WAL file's readers share it with a writer's transaction: they read what was committed.
TEST(GridDatabaseHeldByAWriter, IsWaitedForThenRefusedAsInUse)
{
    struct THold {
        const char* JournalMode;
        const char* Hold;
        bool Shared;
    };
    const THold holds[] = {
        {"DELETE", "BEGIN EXCLUSIVE; UPDATE t SET v = v + 1;\n", false},
        {"DELETE", "PRAGMA locking_mode = EXCLUSIVE;\n", false},
        {"WAL", "BEGIN EXCLUSIVE; UPDATE t SET v = v + 1;\n", true},
        {"WAL", "PRAGMA locking_mode = EXCLUSIVE;\n", false},
        // A writer that has only begun its change (a reserved lock) lets readers in, in either mode.
        {"DELETE", "BEGIN IMMEDIATE; UPDATE t SET v = v + 1;\n", true},
        {"WAL", "BEGIN IMMEDIATE; UPDATE t SET v = v + 1;\n", true},
        // One whose change outgrew its cache writes it into the file before it commits: it holds the file.
        {"DELETE", "PRAGMA cache_size = 5; BEGIN; UPDATE t SET v = v + 1, pad = randomblob(300);\n", false},
    };
    for (const THold& hold : holds) {
        SCOPED_TRACE(QString("%1 %2").arg(hold.JournalMode, hold.Hold).toStdString());
        QTemporaryDir dir;
        const QString file = dir.filePath("logger.db");
        ASSERT_NO_FATAL_FAILURE(MakeTable(file, hold.JournalMode));
        TShellWriter writer(file);
        writer.Write(QString(hold.Hold) + (hold.Shared || QString(hold.Hold).contains("BEGIN") ? "" : Change));
        ASSERT_TRUE(writer.Reached(dir.path()));
        TQueryLimits limits;
        // A writer that holds the file is waited for until the deadline ends; one that does not is read at once,
        // within the default deadline however slow the machine.
        if (!hold.Shared)
            limits.Deadline = std::chrono::milliseconds(1000);
        std::string refusal = "no refusal";
        try {
            const TQueryResult read = RunDatabaseQuery(file, "SELECT sum(v) FROM t", QLocale::c(), limits);
            EXPECT_EQ(read.Records, (QList<QStringList>{{QString::number(qint64(Rows) * (Rows + 1) / 2)}}));
        } catch (const std::runtime_error& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, hold.Shared ? std::string("no refusal")
                                       : (file + " cannot be read: it is in use by another program, which is "
                                                 "changing it")
                                             .toStdString());
    }
}

} // namespace
