#include "grid/io/GridDatabase.h"
#include "support/PeakMemory.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A database file made by the statements given.
QString MadeDatabase(const QTemporaryDir& Dir, const QString& Name, const QStringList& Statements)
{
    const QString path = Dir.filePath(Name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& statement : Statements)
            EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(Name);
    return path;
}

// A few bytes of file whose views never end: one counts up for good, one sorts that count first.
QString EndlessDatabase(const QTemporaryDir& Dir)
{
    return MadeDatabase(Dir, "endless.db",
                        {"CREATE VIEW counting AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                         "SELECT x, 'some text to sort' AS t FROM c",
                         "CREATE VIEW sorted AS SELECT * FROM counting ORDER BY x DESC",
                         "CREATE TABLE \"odd \"\"name\" (v)", "INSERT INTO \"odd \"\"name\" VALUES (1), (2), (3)"});
}

std::string Refusal(const QString& File, const QString& Sql, const TQueryLimits& Limits)
{
    try {
        RunDatabaseQuery(File, Sql, QLocale::c(), Limits);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no refusal";
}

// Each entry of Dir, "." and ".." left out: its name, size and time of last change, to the nanosecond.
QStringList Listing(const QString& Dir)
{
    QStringList listed;
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(Dir).entryList(all)) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(Dir + "/" + name).constData(), &st), 0) << name.toStdString();
        listed << QString("%1 %2 %3.%4").arg(name).arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
    }
    return listed;
}

QStringList Names(const QStringList& Listed)
{
    QStringList names;
    for (const QString& entry : Listed)
        names << entry.section(' ', 0, -3);
    return names;
}

// Copies File and the file named Beside next to it into Copy while a writer on another connection is between
// the statements Before and After.
void CopyBesideAWriter(const QString& File, const QString& Copy, const QString& Beside, const QStringList& Before,
                       const QStringList& After = {})
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
        db.setDatabaseName(File);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& sql : Before)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        ASSERT_TRUE(QFile::copy(File, Copy));
        ASSERT_TRUE(QFile::copy(File + Beside, Copy + Beside));
        for (const QString& sql : After)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase("writer");
}

// While it lives, this thread reads no file its mode denies it, even as root: the capabilities that read past a
// file's mode are out of its effective set (they stay permitted, and come back).
class TModeHolds {
public:
    TModeHolds()
    {
        syscall(SYS_capget, &FHeader, FSaved);
        __user_cap_data_struct lowered[2] = {FSaved[0], FSaved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &FHeader, lowered);
    }
    ~TModeHolds() { syscall(SYS_capset, &FHeader, FSaved); }

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
};

} // namespace

TEST(GridDatabase, RowsPastTheLimitAreCountedNotKept)
{
    QTemporaryDir dir;
    const QString file = EndlessDatabase(dir);
    TQueryLimits limits;
    limits.MaxRows = 5;
    const TQueryResult some = RunDatabaseQuery(file, "SELECT x FROM counting LIMIT 1000", QLocale::c(), limits);
    EXPECT_EQ(some.Records.size(), 5);
    EXPECT_EQ(some.Records.back(), QStringList{"5"});
    EXPECT_EQ(some.RowsLeftOut, 995);
    EXPECT_FALSE(some.MoreLeftOut);

    // Cells count as well as rows: two fields a row, six cells.
    limits.MaxCells = 6;
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM counting LIMIT 10", QLocale::c(), limits).Records.size(), 3);

    // Rows that never end are counted until the deadline, far past what reading six rows costs; what was read stands.
    limits.Deadline = std::chrono::milliseconds(2000);
    const TQueryResult endless = RunDatabaseQuery(file, "SELECT x FROM counting", QLocale::c(), limits);
    EXPECT_EQ(endless.Records.size(), 5);
    EXPECT_GT(endless.RowsLeftOut, 0);
    EXPECT_TRUE(endless.MoreLeftOut);
}

// A sort over rows that never end gives no first row: the engine's memory stops it. A count over them ends only by
// its deadline, on any machine: however fast, it never finishes first.
TEST(GridDatabase, AQueryPastItsMemoryOrDeadlineIsStopped)
{
    QTemporaryDir dir;
    const QString file = EndlessDatabase(dir);
    TQueryLimits limits;
    limits.MaxEngineMemory = 16 << 20;
    EXPECT_EQ(Refusal(file, "SELECT * FROM sorted", limits), "The query was stopped: it needed more than 16 MB");
    limits.MaxEngineMemory = qint64(1) << 40;
    limits.Deadline = std::chrono::milliseconds(300);
    EXPECT_EQ(Refusal(file, "SELECT count(*) FROM counting", limits),
              "The query was stopped: it took longer than 0.3 seconds");
}

// An 8 KB file with a view of ten rows of 50 MB values took 2.77 GB and ran 112 s past its 20 s deadline: the
// engine's watch sees few steps in such rows, so the row loop keeps the budget and the deadline itself.
TEST(GridDatabase, FewHugeRowsKeepTheBudgetAndTheDeadline)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "huge.db",
                                      {"CREATE VIEW huge AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                       "FROM c WHERE x < 10) SELECT x, printf('%.*c', 1000000, 'v') AS v FROM c",
                                       // Huge rows that never end: the deadline stops them on any machine.
                                       "CREATE VIEW endless AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                       "FROM c) SELECT x, printf('%.*c', 1000000, 'v') AS v FROM c"});
    TQueryLimits limits;
    limits.MaxBytes = 5 << 20;   // two rows of two million bytes each; the third passes the budget
    const TQueryResult some = RunDatabaseQuery(file, "SELECT * FROM huge", QLocale::c(), limits);
    EXPECT_TRUE(some.OverBudget);
    ASSERT_EQ(some.Records.size(), 2);
    EXPECT_EQ(some.Records[1].value(0), "2");
    EXPECT_EQ(some.Records[1].value(1).size(), 1000000);

    limits.MaxBytes = qint64(1) << 40;
    limits.Deadline = std::chrono::milliseconds(1);
    EXPECT_EQ(Refusal(file, "SELECT * FROM endless", limits),
              "The query was stopped: it took longer than 0.001 seconds");
}

// An 8 KB file holding one value of 800 M characters reached 4.3 GB before the budget was asked: the engine now
// refuses any value past it, stored or made by the query.
TEST(GridDatabase, AValuePastTheBudgetIsRefusedBeforeItIsBuilt)
{
    QTemporaryDir dir;
    const QString file =
        MadeDatabase(dir, "one.db",
                     {"CREATE TABLE stored (v)", "INSERT INTO stored VALUES (printf('%.*c', 3000, 'v'))",
                      "CREATE VIEW made AS SELECT 1 AS x, hex(zeroblob(1500)) AS v"});
    TQueryLimits limits;
    limits.MaxBytes = 4096;
    for (const char* sql : {"SELECT * FROM stored", "SELECT * FROM made"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Refusal(file, sql, limits), "The query was stopped: a value was longer than 1365 bytes");
    }
    limits.MaxBytes = 9600;   // the engine's 3,000 bytes beside the text's 6,000
    const TQueryResult kept = RunDatabaseQuery(file, "SELECT * FROM stored", QLocale::c(), limits);
    EXPECT_EQ(kept.Records.value(0).value(0).size(), 3000);
}

// A value just under the length limit took 33.7 s and 1.86 GB, and one within a 64 MB budget peaked at 176 MB:
// the engine built it in one step its watch never saw, and its text was made beside the engine's copy. The engine
// builds no value past half its memory, nor one whose copy and text together pass the budget.
TEST(GridDatabase, OneLongValueIsHeldByTheEnginesMemoryAndTheBudget)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "long.db",
                                      {"CREATE VIEW long AS SELECT hex(zeroblob(20000000)) AS v",
                                       "CREATE VIEW kept AS SELECT hex(zeroblob(600000)) AS v"});
    TQueryLimits limits;
    limits.MaxBytes = qint64(1) << 40;
    limits.MaxEngineMemory = 16 << 20;
    ExpectPeakUnder(24LL << 20, "a value of 40 MB on an engine of 16 MB", [&] {
        EXPECT_EQ(Refusal(file, "SELECT * FROM long", limits),
                  "The query was stopped: a value was longer than 8388608 bytes");
    });

    limits = {};
    limits.MaxBytes = 3 << 20;
    EXPECT_EQ(Refusal(file, "SELECT * FROM kept", limits),
              "The query was stopped: a value was longer than 1048576 bytes");
    limits.MaxBytes = 4 << 20;
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM kept", QLocale::c(), limits).Records.value(0).value(0).size(),
              1200000);
}

// The engine's printf grows its text a character at a time once it passes half the length limit: one step of
// the engine, where the watch never looks, held the load for minutes past its deadline (33.7 s for 20 s). The
// engine's allocations stop at the deadline, so that step ends there too. At this length the step runs for hours
// under the sanitizers: a deadline that does not stop it holds the suite past any limit a run is given.
TEST(GridDatabase, TheDeadlineStopsOneLongStepOfTheEngine)
{
    constexpr int length = 12000000;
    QTemporaryDir dir;
    const QString file = MadeDatabase(
        dir, "slow.db", {QStringLiteral("CREATE VIEW slow AS SELECT printf('%.*c', %1, 'v') AS v").arg(length)});
    TQueryLimits limits;
    limits.MaxBytes = 39000 << 10;   // the value passes the last doubling of the text below the length limit
    limits.Deadline = std::chrono::milliseconds(300);
    try {
        // A machine that builds it before the deadline (in doublings, without the sanitizers) keeps it whole.
        const TQueryResult result = RunDatabaseQuery(file, "SELECT * FROM slow", QLocale::c(), limits);
        EXPECT_EQ(result.Records.value(0).value(0).size(), length);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The query was stopped: it took longer than 0.3 seconds");
    }
}

// An 8 KB file held the load 88 s past its 20 s deadline: one call of instr on long texts, where the engine's watch
// never looks. Searches are linear in the text now, a pattern's work is bounded, and each call keeps the deadline.
TEST(GridDatabase, OneCallOfATextSearchKeepsTheDeadline)
{
    QTemporaryDir dir;
    // The column is added after the row, so that making the file does not search.
    const QString file = MadeDatabase(
        dir, "search.db",
        {"CREATE TABLE t (n)", "INSERT INTO t VALUES (4000000)",
         "ALTER TABLE t ADD COLUMN found AS (instr(printf('%.*c', n, 'a'), printf('%.*c', n / 10, 'a') || 'b'))",
         "CREATE VIEW replaced AS SELECT length(replace(printf('%.*c', 4000000, 'a'), "
         "printf('%.*c', 400000, 'a') || 'b', 'x')) AS v",
         "CREATE VIEW matched AS SELECT printf('%.*c', 4000000, 'a') LIKE '%' || printf('%.*c', 40000, 'a') || 'b%'"});
    // A linear search takes milliseconds: the default deadline is far past it, where the engine's own took 108 s.
    const TQueryLimits limits;
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT found FROM t", QLocale::c(), limits).Records,
              QList<QStringList>{{"0"}});
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM replaced", QLocale::c(), limits).Records,
              QList<QStringList>{{"4000000"}});
    EXPECT_EQ(Refusal(file, "SELECT * FROM matched", limits),
              "The query was stopped: a pattern with wildcards was to match a text too long for it");

    // They answer as the engine's own do.
    const TQueryResult answers = RunDatabaseQuery(
        file,
        "SELECT instr('h\u00e9llo', 'l'), instr(x'00ff01', x'01'), instr('abc', ''), instr(NULL, 'a'), "
        "replace('aXbXc', 'X', '--'), replace(12, '', 'z'), 'abc' LIKE 'A_C', 'abc' GLOB 'A*', 'abc' GLOB 'a*', "
        "'a%b' LIKE 'a!%b' ESCAPE '!', 'axb' LIKE 'a!%b' ESCAPE '!'",
        QLocale::c(), limits);
    EXPECT_EQ(answers.Records,
              (QList<QStringList>{{"3", "3", "1", "", "a--b--c", "12", "1", "0", "1", "1", "0"}}));
    EXPECT_EQ(Refusal(file, "SELECT 'a' LIKE 'a' ESCAPE 'xy'", limits), "ESCAPE expression must be a single character");
}

// trim with a set of characters tried each of them at every character it removed: a 4 MB text and a 40 KB set held
// one call for minutes. The set is looked up, and the three trims answer as the engine's own do.
TEST(GridDatabase, OneCallOfATrimKeepsTheDeadline)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(
        dir, "trim.db",
        {"CREATE VIEW trimmed AS SELECT length(trim(printf('%.*c', 4000000, 'a') || 'b', "
         "printf('%.*c', 40000, 'c') || 'a')) AS v"});
    // A linear trim takes milliseconds: the default deadline is far past it, where the engine's own took minutes.
    const TQueryLimits limits;
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM trimmed", QLocale::c(), limits).Records, QList<QStringList>{{"1"}});
    const TQueryResult answers = RunDatabaseQuery(
        file,
        "SELECT trim('xyhixy', 'yx'), ltrim('xyhixy', 'x'), rtrim('xyhixy', 'y'), trim('\u00e9a\u00e9', '\u00e9'), "
        "trim('abc', ''), trim(NULL, 'a'), trim('aaa', 'a'), trim(12, '1'), trim('  a  ')",
        QLocale::c(), limits);
    EXPECT_EQ(answers.Records, (QList<QStringList>{{"hi", "yhixy", "xyhix", "a", "abc", "", "", "2", "a"}}));
}

// The engine's printf gives NULL for a text past the length limit: the value loaded as an empty cell without a
// word. It is refused as any value past the limit is, a repeated character at once (the engine went on repeating
// it past the limit, a second for a hundred million); a NULL format still gives NULL.
TEST(GridDatabase, APrintfPastTheLengthLimitIsRefusedAsALongValue)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(
        dir, "printf.db", {"CREATE VIEW made AS SELECT printf('%.*c', 3000, 'v') AS v, format('%.*c', 3000, 'f') AS f"});
    TQueryLimits limits;
    limits.MaxBytes = 4096;
    for (const char* sql : {"SELECT v FROM made", "SELECT f FROM made", "SELECT printf('%-3d%.*c', 1, 100000000, 'v')"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Refusal(file, sql, limits), "The query was stopped: a value was longer than 1365 bytes");
    }
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT printf(NULL), printf(), printf('%s|%d|%5.1f|%.3c|%.*c', 'a', 3, 2.5, 'x', 2, 'y'), format('%q', 'it''s')",
                               QLocale::c(), limits)
                  .Records,
              (QList<QStringList>{{"", "", "a|3|  2.5|xxx|yy", "it''s"}}));
}

TEST(GridDatabase, OnlyRegularFilesAreOpenedAndNamesAreIdentifiers)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.db");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString link = dir.filePath("link.db");
    ASSERT_TRUE(QFile::link(fifo, link));
    // Not even opened to be looked at: opening a device may act on it (a serial port's line drops at its close),
    // and a FIFO's open lets a writer waiting on it go.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, fifo.toLocal8Bit().constData(), IN_OPEN), 0);
    for (const QString& name : {fifo, link})
        EXPECT_EQ(Refusal(name, "SELECT 1", {}), (name + " cannot be read: it is not a regular file").toStdString());
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the FIFO was opened";
    ::close(watch);

    const QString file = EndlessDatabase(dir);
    EXPECT_EQ(QuotedTableName("odd \"name"), "\"odd \"\"name\"");
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM " + QuotedTableName("odd \"name"), QLocale::c()).Records.size(), 3);
}

// A FIFO named <file>-journal beside a database held the query door for good: the engine opened it before its
// first read, where no deadline looks. What the engine would open beside a file is a regular file or refused.
TEST(GridDatabase, OnlyRegularFilesBesideTheFileAreRead)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "beside.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath("pipe");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const auto made = [&](const QString& Kind, const QString& Name) {
        const QByteArray name = Name.toLocal8Bit();
        if (Kind == "FIFO")
            return mkfifo(name.constData(), 0600) == 0;
        if (Kind == "folder")
            return QDir().mkdir(Name);
        if (Kind == "device")   // where this user may make one
            return mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
        if (Kind == "link to a FIFO")
            return QFile::link(fifo, Name);
        return QFile::link(file, Name);   // a link to a regular file
    };
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        for (const QString kind : {"FIFO", "link to a FIFO", "folder", "device", "link to a database"}) {
            const QString name = file + suffix;
            if (!made(kind, name))
                continue;
            SCOPED_TRACE((kind + " named " + suffix).toStdString());
            // Run where a wait for good does not hold the test: it fails, and a writer lets the engine go.
            auto refusal = std::async(std::launch::async, [&] { return Refusal(file, "SELECT * FROM t", {}); });
            if (refusal.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
                ADD_FAILURE() << "the query did not return";
                for (const QString& pipe : {name, fifo})
                    if (const int fd = ::open(pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                        ::close(fd);
            }
            EXPECT_EQ(refusal.get(),
                      (file + " cannot be read: beside.db" + suffix + " beside it is not a regular file").toStdString());
            QFileInfo(name).isDir() ? QDir().rmdir(name) : QFile::remove(name);
        }
}

// A WAL or index beside the database that this user may not read is named with the reason, as every other file
// beside it that the door cannot take is: the door said "unable to open database file". A journal the engine
// does not need (no writer left a change in it) keeps nothing from being read.
TEST(GridDatabase, AFileBesideItThatCannotBeOpenedIsNamed)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        SCOPED_TRACE(suffix);
        QTemporaryDir dir, copied;
        const bool wal = std::string(suffix) != "-journal";
        const QString file = MadeDatabase(dir, "beside.db",
                                          {wal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE",
                                           "CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
        const QString copy = copied.filePath("beside.db");
        if (wal) {
            // The file, its WAL and their index as a writer on another connection holds them.
            QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "beside writer");
            writer.setDatabaseName(file);
            ASSERT_TRUE(writer.open());
            ASSERT_TRUE(QSqlQuery(writer).exec("INSERT INTO t VALUES (2)"));
            for (const char* part : {"", "-wal", "-shm"})
                ASSERT_TRUE(QFile::copy(file + part, copy + part));
            writer.close();
        } else {
            ASSERT_TRUE(QFile::copy(file, copy));
            QFile journal(copy + suffix);
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        }
        QSqlDatabase::removeDatabase("beside writer");
        ASSERT_TRUE(QFile::setPermissions(copy + suffix, QFileDevice::WriteOwner));
        std::string refusal;
        {
            const TModeHolds denied;
            refusal = Refusal(copy, "SELECT * FROM t", {});
        }
        EXPECT_EQ(refusal, wal ? (copy + " cannot be read: beside.db" + suffix + " beside it cannot be opened: " +
                                  QString::fromLocal8Bit(std::strerror(EACCES)))
                                     .toStdString()
                               : std::string("no refusal"));
    }
}

// A journal that a writer keeps between its changes (journal_mode PERSIST: its header cleared, its pages left) and
// that this user may not read is named as the file beside it that cannot be opened. It was told as a change left
// unfinished, which no program that may write the file would find.
TEST(GridDatabase, AKeptJournalThatCannotBeOpenedIsNamedNotTakenForAnUnfinishedChange)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "kept.db",
                                      {"PRAGMA journal_mode = PERSIST", "CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    ASSERT_GT(QFileInfo(file + "-journal").size(), 0);
    EXPECT_EQ(Refusal(file, "SELECT * FROM t", {}), "no refusal");
    ASSERT_TRUE(QFile::setPermissions(file + "-journal", QFileDevice::WriteOwner));
    std::string refusal;
    {
        const TModeHolds denied;
        refusal = Refusal(file, "SELECT * FROM t", {});
    }
    EXPECT_EQ(refusal, (file + " cannot be read: kept.db-journal beside it cannot be opened: " +
                        QString::fromLocal8Bit(std::strerror(EACCES)))
                           .toStdString());
}

// Reading a WAL-mode file left an empty -wal and a 32 KB -shm beside the user's file. A file is read without
// anything made beside it, and what a -wal beside it holds is read too.
TEST(GridDatabase, ReadingAFileMakesNothingBesideIt)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(
        dir, "wal.db", {"PRAGMA journal_mode = WAL", "CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    // A copy taken while a writer holds its last row in the WAL: that row is in the -wal alone.
    QTemporaryDir copied;
    const QString copy = copied.filePath("wal.db");
    ASSERT_NO_FATAL_FAILURE(CopyBesideAWriter(file, copy, "-wal", {"INSERT INTO t VALUES (2)"}));
    const QStringList listed = Listing(dir.path());
    ASSERT_EQ(Names(listed), (QStringList{"wal.db"}));
    const QStringList listedCopy = Listing(copied.path());
    ASSERT_EQ(Names(listedCopy), (QStringList{"wal.db", "wal.db-wal"}));

    EXPECT_EQ(RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c()).Records, (QList<QStringList>{{"1"}, {"2"}}));
    EXPECT_EQ(Listing(dir.path()), listed);
    EXPECT_EQ(RunDatabaseQuery(copy, "SELECT v FROM t", QLocale::c()).Records, (QList<QStringList>{{"1"}, {"2"}}));
    EXPECT_EQ(Listing(copied.path()), listedCopy);

    // A rollback file is read with the engine's locks, which make nothing beside it either.
    QTemporaryDir plainDir;
    const QString plain = MadeDatabase(plainDir, "plain.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (3)"});
    const QStringList listedPlain = Listing(plainDir.path());
    EXPECT_EQ(RunDatabaseQuery(plain, "SELECT v FROM t", QLocale::c()).Records, QList<QStringList>{{"3"}});
    EXPECT_EQ(Listing(plainDir.path()), listedPlain);
}

// A writer that stopped in the middle of a change leaves the file half changed and the pages to put back in its
// -journal: the door said "attempt to write a readonly database" of a query that only reads. It names the journal,
// and leaves both as they were.
TEST(GridDatabase, AFileWithAChangeLeftUnfinishedIsRefusedForWhatItIs)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "torn.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    QTemporaryDir copied;
    const QString copy = copied.filePath("torn.db");
    // A cache of one page spills the change into the file before it ends.
    QStringList change{"PRAGMA cache_size = 1", "BEGIN", "INSERT INTO t VALUES (printf('%.*c', 2000, 'v'))"};
    for (int i = 0; i < 6; ++i)
        change << "INSERT INTO t SELECT v FROM t";
    ASSERT_NO_FATAL_FAILURE(CopyBesideAWriter(file, copy, "-journal", change, {"ROLLBACK"}));
    const QStringList listed = Listing(copied.path());
    ASSERT_EQ(Names(listed), (QStringList{"torn.db", "torn.db-journal"}));

    EXPECT_EQ(Refusal(copy, "SELECT count(*) FROM t", {}),
              (copy + " cannot be read: torn.db-journal beside it holds a change left unfinished, which only a "
                      "program that may write the file can undo")
                  .toStdString());
    EXPECT_EQ(Listing(copied.path()), listed);
}

// The file is named to the engine as a URI: what a URI reads as its query, its fragment or an escape is the name's.
TEST(GridDatabase, AnyCharacterOfAFileNameIsTheName)
{
    QTemporaryDir dir;
    for (const QString name :
         {"a %25 b.db", "q?vfs=none&mode=rwc.db", "h#frag.db", "\u00e9t\u00e9 \u20ac.db", "p%2Fq"}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = MadeDatabase(dir, name, {"CREATE TABLE t (v)", "INSERT INTO t VALUES ('" + name + "')"});
        EXPECT_EQ(RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c()).Records, QList<QStringList>{{name}});
    }
}

// A name the system takes is read, though the names the engine looks for beside it are too long to be there.
TEST(GridDatabase, ANameTooLongForWhatStandsBesideItIsRead)
{
    QTemporaryDir dir;
    const QString made = MadeDatabase(dir, "short.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (7)"});
    for (const int length : {248, 255}) {
        SCOPED_TRACE(length);
        const QString file = dir.filePath(QString(length - 3, 'n') + ".db");
        ASSERT_TRUE(QFile::copy(made, file));
        EXPECT_EQ(RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c()).Records, QList<QStringList>{{"7"}});
    }
}

// The engine's memory limits are the process's: a query keeps them only while it runs.
TEST(GridDatabase, AQueryPutsTheEnginesMemoryLimitsBack)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "limits.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c());
    // The engine the module loaded, asked directly.
    void* engine = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(engine, nullptr);
    using TLimit = long long (*)(long long);
    const auto soft = reinterpret_cast<TLimit>(::dlsym(engine, "sqlite3_soft_heap_limit64"));
    const auto hard = reinterpret_cast<TLimit>(::dlsym(engine, "sqlite3_hard_heap_limit64"));
    ASSERT_TRUE(soft && hard);
    // A limit of the program's own, above the engine's own for a query.
    const long long softBefore = soft(3LL << 30), hardBefore = hard(-1);
    RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c());
    EXPECT_EQ(soft(-1), 3LL << 30);
    EXPECT_EQ(hard(-1), hardBefore);
    soft(softBefore);
    ::dlclose(engine);
}

// The engine's printf gives NULL for an empty text and for an unknown first conversion, as for a text past the
// limit: one such row refused the whole query as too long. Only a text past the limit is refused now.
TEST(GridDatabase, AnEmptyPrintfIsNullNotTooLong)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "formats.db",
                                      {"CREATE TABLE t (fmt, v)",
                                       "INSERT INTO t VALUES ('%d', 1), ('', 2), ('%y', 3), ('a%yb', 4), (NULL, 5)"});
    TQueryLimits limits;
    limits.MaxBytes = 4096;
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT printf(fmt, v), format(fmt, v), printf(fmt) IS NULL FROM t", QLocale::c(),
                               limits)
                  .Records,
              (QList<QStringList>{{"1", "1", "0"}, {"", "", "1"}, {"", "", "1"}, {"a", "a", "0"}, {"", "", "1"}}));
    EXPECT_EQ(Refusal(file, "SELECT printf('%.*c', 1400, 'v')", limits),
              "The query was stopped: a value was longer than 1365 bytes");
}

// The file is opened read-only, yet the query door ran any statement: VACUUM INTO wrote a new file wherever it was
// told, and ATTACH of a FIFO held the window for good. Only a statement that reads runs, on the file alone.
TEST(GridDatabase, OnlyAQueryThatReadsTheFileRuns)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "door.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString copy = dir.filePath("copy.db");
    const std::string refused = "The query was refused: only a query that reads the file is run, and no other file "
                                "is attached";
    for (const QString& sql :
         {"VACUUM INTO '" + copy + "'", "ATTACH '" + fifo + "' AS other", "ATTACH '" + copy + "' AS other",
          QString("DETACH main"), QString("CREATE TEMP TABLE x (v)"), QString("INSERT INTO t VALUES (2)")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(Refusal(file, sql, {}), refused);
    }
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT v FROM t", QLocale::c()).Records, QList<QStringList>{{"1"}});
    EXPECT_EQ(RunDatabaseQuery(file, "PRAGMA user_version", QLocale::c()).Records, QList<QStringList>{{"0"}});
}

// PRAGMA temp_store_directory set the folder of every connection after it, and fts3_tokenizer handed out the address
// of the engine's own code and replaced it: a PRAGMA that sets anything and fts3_tokenizer are refused by name.
TEST(GridDatabase, WhatChangesMoreThanTheQueryIsRefusedByName)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(dir, "settings.db", {"CREATE TABLE t (v)", "INSERT INTO t VALUES (1)"});
    const struct {
        QString Sql;
        QString Named;
    } cases[] = {
        {"PRAGMA temp_store_directory = '" + dir.path() + "'", "PRAGMA temp_store_directory"},
        {"PRAGMA user_version = 3", "PRAGMA user_version"},
        {"PRAGMA main.Cache_Size(10)", "PRAGMA cache_size"},
        {"PRAGMA case_sensitive_like = 1", "PRAGMA case_sensitive_like"},
        {"SELECT hex(fts3_tokenizer('simple'))", "fts3_tokenizer()"},
        {"SELECT FTS3_TOKENIZER('simple', x'0000000000000000')", "fts3_tokenizer()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql.toStdString());
        EXPECT_EQ(Refusal(file, c.Sql, {}), ("The query was refused: " + c.Named +
                                             " could change more than this query, and only a query that reads the "
                                             "file is run")
                                                .toStdString());
    }
    // No folder was set for the connections after it.
    EXPECT_EQ(RunDatabaseQuery(file, "PRAGMA temp_store_directory", QLocale::c()).Records, QList<QStringList>{});
    // What only reads runs, a PRAGMA naming what it reads among them.
    EXPECT_EQ(RunDatabaseQuery(file, "PRAGMA user_version", QLocale::c()).Records, QList<QStringList>{{"0"}});
    EXPECT_EQ(RunDatabaseQuery(file, "PRAGMA table_info(t)", QLocale::c()).Records.value(0).value(1), "v");
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT name FROM pragma_table_info('t')", QLocale::c()).Records,
              QList<QStringList>{{"v"}});
}

// This engine does not let a file's schema call its JSON functions with the schema untrusted: one generated column
// with json_extract made every table of the file "malformed". They run now, as the engine's own; what cannot run
// for a file from elsewhere is named.
TEST(GridDatabase, AFileWhoseSchemaCallsJsonLoads)
{
    QTemporaryDir dir;
    const QString file = MadeDatabase(
        dir, "json.db",
        {"CREATE TABLE j (a TEXT, b AS (json_extract(a, '$.x')), c AS (json_object('k', json_extract(a, '$.y'))))",
         "INSERT INTO j (a) VALUES ('{\"x\":5,\"y\":[1,2]}')", "CREATE TABLE t (v)", "INSERT INTO t VALUES (1), (2)",
         "CREATE VIEW seen AS SELECT a ->> '$.x' AS x, instr(a, 'y') AS at FROM j",
         "CREATE VIEW grouped AS SELECT json_group_array(v) AS a FROM t"});
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM t", QLocale::c()).Records, (QList<QStringList>{{"1"}, {"2"}}));
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM j", QLocale::c()).Records,
              (QList<QStringList>{{"{\"x\":5,\"y\":[1,2]}", "5", "{\"k\":[1,2]}"}}));
    EXPECT_EQ(RunDatabaseQuery(file, "SELECT * FROM seen", QLocale::c()).Records, (QList<QStringList>{{"5", "9"}}));
    EXPECT_EQ(Refusal(file, "SELECT * FROM grouped", {}),
              "The query was refused: the file calls json_group_array(), which only reads, but which this engine "
              "does not run for a file from elsewhere");
}
