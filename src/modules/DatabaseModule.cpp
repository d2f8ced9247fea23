// The database module: Qt SQL with its SQLite driver, and SQLite itself, linked by this module alone.
#include "grid/io/DatabaseModule.h"
#include "grid/io/NumberText.h"
#include "modules/BoundedSqlFunctions.h"
#include "modules/WalIndexInMemory.h"
#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// UTF-8 as a text, a piece at a time, so that a long value is not converted past the deadline.
std::optional<QString> Utf8Text(const char* Bytes, qsizetype Size, const QDeadlineTimer& Deadline)
{
    constexpr qsizetype Piece = 1 << 20;
    if (Size <= Piece)
        return QString::fromUtf8(Bytes, Size);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text;
    text.reserve(Size);
    for (qsizetype at = 0; at < Size; at += Piece) {
        if (Deadline.hasExpired())
            return std::nullopt;
        text += decoder.decode(QByteArrayView(Bytes + at, std::min(Piece, Size - at)));
    }
    return text;
}

// A value as a text, read once from the engine's own bytes: numbers in Locale, NULL as the empty text. None when
// the deadline came while it was converted.
std::optional<QString> ValueText(sqlite3_stmt* Statement, int Column, const QLocale& Locale,
                                 const QDeadlineTimer& Deadline)
{
    switch (sqlite3_column_type(Statement, Column)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(Statement, Column));
    case SQLITE_FLOAT: return NumberText(sqlite3_column_double(Statement, Column), Locale);
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(Statement, Column);
        return Utf8Text(static_cast<const char*>(bytes), sqlite3_column_bytes(Statement, Column), Deadline);
    }
    default: {
        const unsigned char* text = sqlite3_column_text(Statement, Column);
        return Utf8Text(reinterpret_cast<const char*>(text), sqlite3_column_bytes(Statement, Column), Deadline);
    }
    }
}

// The engine's bytes of a text or blob value: its text takes up to a character of two bytes for each.
qint64 ValueBytes(sqlite3_stmt* Statement, int Column)
{
    const int type = sqlite3_column_type(Statement, Column);
    return type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(Statement, Column) : 0;
}

[[noreturn]] void Fail(const QString& Message)
{
    throw std::runtime_error(Message.toStdString());
}

// A FIFO would block the open for good, and a device is no database. Neither is opened, not even to be looked at:
// opening a device may act on it (a serial port's line drops when it closes). The open looks again, for a file
// changed in between.
void NeedRegularFile(const QString& FileName)
{
    const QString notRegular = FileName + QStringLiteral(" cannot be read: it is not a regular file");
    const QByteArray name = QFile::encodeName(FileName);
    if (struct stat st {}; ::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        Fail(notRegular);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Fail(FileName + QStringLiteral(" cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        Fail(notRegular);
}

// What the engine opens beside a database before it reads it: a journal, a WAL and the WAL's shared memory.
constexpr const char* Beside_Suffixes[] = {"-journal", "-wal", "-shm"};

// What stands beside the file (RealName, its whole path without links). Anything there but a regular file is
// refused: the engine opens them out of the deadline's sight, and a FIFO holds that open for good. A name too long
// for the system names no file that could be there.
struct TBeside {
    bool Wal = false;       // a -wal, empty or not
    bool WalData = false;   // a -wal holding frames
    bool Shm = false;
};

TBeside Beside(const QString& FileName, const QString& RealName)
{
    TBeside beside;
    for (const char* suffix : Beside_Suffixes) {
        const QString name = RealName + QLatin1String(suffix);
        struct stat st {};
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0) {
            if (errno == ENOENT || errno == ENAMETOOLONG)
                continue;
            Fail(FileName + QStringLiteral(" cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (!S_ISREG(st.st_mode))
            Fail(FileName + QStringLiteral(" cannot be read: %1 beside it is not a regular file")
                                .arg(QFileInfo(name).fileName()));

        if (std::strcmp(suffix, "-wal") == 0) {
            beside.Wal = true;
            beside.WalData = st.st_size > 0;
        } else if (std::strcmp(suffix, "-shm") == 0) {
            beside.Shm = true;
        }
    }
    return beside;
}

// Whether the file's header says its changes go to a WAL. The open does not block on a FIFO put in its place.
bool WalHeader(const QString& RealName)
{
    const int fd = ::open(QFile::encodeName(RealName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    char header[20] = {};
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, header, sizeof header, 0) == 20;
    ::close(fd);
    return read && std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] == 2 || header[19] == 2);
}

// How the engine reads the file. With its own locks wherever it can share them with a writer without making a
// file beside the user's: a rollback file (a writer waits for the reading, or the reading for the writer), and a
// WAL whose shared memory a writer made. Otherwise nothing beside the file may be made, so no lock can be shared:
// the file is read as it stands and looked at again afterwards.
enum class TAccess { Locked, Immutable, WalIndexInMemory };

TAccess AccessOf(const QString& RealName, const TBeside& Beside)
{
    // The engine removes a WAL beside a file of no pages, even when it only reads: with a WAL beside it, a file
    // that is no WAL file is not read with the engine's own methods.
    const bool walHeader = WalHeader(RealName);
    if (!Beside.Wal && !walHeader)
        return TAccess::Locked;
    if (Beside.Wal && Beside.Shm && walHeader)
        return TAccess::Locked;
    return Beside.WalData ? TAccess::WalIndexInMemory : TAccess::Immutable;
}

// The engine's name of a file (a whole path without links), for it to read as Access says.
QString EngineName(const QString& RealName, TAccess Access)
{
    const QString name =
        QStringLiteral("file:") + QString::fromLatin1(QFile::encodeName(RealName).toPercentEncoding("/"));
    if (Access == TAccess::Immutable)
        return name + QStringLiteral("?immutable=1");
    const char* vfs = Access == TAccess::Locked ? BesideAsFoundVfs() : WalIndexInMemoryVfs();
    if (!vfs)
        Fail(QStringLiteral("Driver not loaded: QSQLITE"));
    return name + (Access == TAccess::Locked ? QStringLiteral("?mode=ro&vfs=") : QStringLiteral("?vfs=")) +
           QLatin1String(vfs);
}

// The file and what stands beside it, as a reading without locks found them: a writer that came in between
// changed one of them (its shared memory is made, its WAL written, its checkpoint changes the file). Not the time
// of a change of the file's node: the engine run as root hands the WAL to the file's owner, as it stands.
struct TFileState {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};

    bool operator==(const TFileState& Other) const
    {
        const auto same = [](const timespec& A, const timespec& B) {
            return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
        };
        return Exists == Other.Exists && (!Exists || (Device == Other.Device && Inode == Other.Inode &&
                                                      Size == Other.Size && same(Modified, Other.Modified)));
    }
};

std::array<TFileState, 4> StateOf(const QString& RealName)
{
    std::array<TFileState, 4> states;
    const QString names[] = {RealName, RealName + QLatin1String(Beside_Suffixes[0]),
                             RealName + QLatin1String(Beside_Suffixes[1]), RealName + QLatin1String(Beside_Suffixes[2])};
    for (std::size_t i = 0; i < states.size(); ++i) {
        struct stat st {};
        TFileState& state = states[i];
        state.Exists = ::lstat(QFile::encodeName(names[i]).constData(), &st) == 0;
        if (state.Exists) {
            state.Device = st.st_dev;
            state.Inode = st.st_ino;
            state.Size = st.st_size;
            state.Modified = st.st_mtim;
        }
    }
    return states;
}

QString In_Use(const QString& FileName)
{
    return FileName + QStringLiteral(" cannot be read: it is in use by another program, which is changing it");
}

// Asked by the engine every so many steps of its work: a query past the deadline or the memory is stopped.
struct TWatch {
    QDeadlineTimer Deadline;
    qint64 MaxMemory = 0;
    enum { Running, Late, TooBig } Stopped = Running;
    bool Held = false;   // another program held the file until the deadline

    static int Check(void* Self);
    // A writer holding the file is waited for while the deadline lasts.
    static int Wait(void* Self, int)
    {
        auto& w = *static_cast<TWatch*>(Self);
        const qint64 left = w.Deadline.remainingTime();
        w.Held = left == 0;
        if (w.Held)
            return 0;
        sqlite3_sleep(int(std::clamp<qint64>(left, 1, 20)));
        return 1;
    }
};

int TWatch::Check(void* Self)
{
    auto& w = *static_cast<TWatch*>(Self);
    if (w.Deadline.hasExpired())
        w.Stopped = Late;
    else if (sqlite3_memory_used() > w.MaxMemory)
        w.Stopped = TooBig;
    return w.Stopped != Running;
}

sqlite3* EngineOf(const QSqlDatabase& Db)
{
    const QVariant handle = Db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString Stopped(const TWatch& Watch, const TQueryLimits& Limits)
{
    return Watch.Stopped == TWatch::Late
               ? QStringLiteral("The query was stopped: it took longer than %1 seconds")
                     .arg(double(Limits.Deadline.count()) / 1000)
               : QStringLiteral("The query was stopped: it needed more than %1 MB").arg(Limits.MaxEngineMemory >> 20);
}

// The longest value that Room bytes still keep, in the engine's bytes: the engine holds the value while its text,
// a character of two bytes for each byte, is made beside it; and the engine builds it in its own memory.
int Max_Value_Bytes(qint64 Room, const TQueryLimits& Limits)
{
    const qint64 kept = Room / qint64(1 + sizeof(QChar));
    return int(std::clamp<qint64>(std::min(kept, Limits.MaxEngineMemory / 2), 1, INT_MAX));
}

const QString Only_Reading = QStringLiteral("The query was refused: only a query that reads the file is run, and "
                                           "no other file is attached");

// What the door refused by name: what the query would have changed beyond itself.
struct TDoor {
    QString Refused;
};

// Of an engine that could not open what it needed, the file beside the database that cannot be opened, by name:
// the engine says only that it cannot open the database.
std::optional<QString> BesideNotOpened(const QString& FileName, const QString& RealName)
{
    for (const char* suffix : Beside_Suffixes) {
        const QString name = RealName + QLatin1String(suffix);
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else if (errno != ENOENT && errno != ENAMETOOLONG)
            return FileName + QStringLiteral(" cannot be read: %1 beside it cannot be opened: %2")
                                  .arg(QFileInfo(name).fileName(), QString::fromLocal8Bit(std::strerror(errno)));
    }
    return std::nullopt;
}

// FileName is the file as the user named it, RealName the one the engine opened.
QString Failure(sqlite3* Engine, int Code, const TDoor& Door, const QString& FileName, const QString& RealName)
{
    // A journal the engine cannot open it takes for one holding a change left unfinished, as it cannot see otherwise.
    if ((Code & 0xff) == SQLITE_CANTOPEN || sqlite3_extended_errcode(Engine) == SQLITE_READONLY_ROLLBACK)
        if (std::optional<QString> beside = BesideNotOpened(FileName, RealName))
            return *beside;
    // A writer stopped in the middle of a change: the file is half changed, and only a connection that may write
    // puts back the pages its journal keeps.
    if (sqlite3_extended_errcode(Engine) == SQLITE_READONLY_ROLLBACK)
        return FileName + QStringLiteral(" cannot be read: %1-journal beside it holds a change left unfinished, which "
                                         "only a program that may write the file can undo")
                              .arg(QFileInfo(RealName).fileName());
    if (!Door.Refused.isEmpty())
        return QStringLiteral("The query was refused: %1 could change more than this query, and only a query "
                              "that reads the file is run")
            .arg(Door.Refused);
    if (Code == SQLITE_TOOBIG)
        return QStringLiteral("The query was stopped: a value was longer than %1 bytes")
            .arg(sqlite3_limit(Engine, SQLITE_LIMIT_LENGTH, -1));
    if (Code == SQLITE_AUTH)
        return Only_Reading;
    if ((Code & 0xff) == SQLITE_BUSY)
        return In_Use(FileName);
    const QString message = QString::fromUtf8(sqlite3_errmsg(Engine));
    // The engine's words for a function that a file's schema may not call.
    static const QRegularExpression unsafe(QStringLiteral("unsafe use of (.*\\(\\))"));
    const QRegularExpressionMatch found = unsafe.match(message);
    if (!found.hasMatch())
        return message;
    // The JSON aggregates only read, but this engine does not mark them as safe for a file's schema.
    const QString function = found.captured(1);
    if (function == QLatin1String("json_group_array()") || function == QLatin1String("json_group_object()"))
        return QStringLiteral("The query was refused: the file calls %1, which only reads, but which this engine "
                              "does not run for a file from elsewhere")
            .arg(function);
    return QStringLiteral("The query was refused: the file calls %1, which is not run for a file from elsewhere "
                          "since it could do more than read")
        .arg(function);
}

// The PRAGMAs whose argument names what they read; any other given an argument sets something, for the
// connection or for every connection after it (a folder for temporary files, say).
constexpr const char* Reading_Pragmas[] = {"foreign_key_check", "foreign_key_list", "index_info", "index_list",
                                           "index_xinfo",       "integrity_check",  "quick_check", "table_info",
                                           "table_list",        "table_xinfo"};

// ATTACH opens another file, a FIFO among them, whose open no deadline ends; the engine counts it as reading. A
// PRAGMA that sets anything, and fts3_tokenizer, which hands out and replaces the engine's own code, change more
// than the query: refused by name.
int OnlyTheFile(void* Door, int Action, const char* First, const char* Second, const char*, const char*)
{
    if (Action == SQLITE_ATTACH || Action == SQLITE_DETACH)
        return SQLITE_DENY;
    QString& refused = static_cast<TDoor*>(Door)->Refused;
    if (Action == SQLITE_PRAGMA && Second &&
        std::none_of(std::begin(Reading_Pragmas), std::end(Reading_Pragmas),
                     [&](const char* Name) { return qstricmp(Name, First) == 0; })) {
        refused = QStringLiteral("PRAGMA ") + QString::fromUtf8(First).toLower();
        return SQLITE_DENY;
    }
    if (Action == SQLITE_FUNCTION && Second && qstricmp(Second, "fts3_tokenizer") == 0) {
        refused = QStringLiteral("fts3_tokenizer()");
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

// The running query's deadline, for the engine's allocations. Queries run one at a time, on the window thread.
std::atomic<const QDeadlineTimer*> gDeadline{nullptr};
sqlite3_mem_methods gEngineMemory{};

bool PastDeadline()
{
    const QDeadlineTimer* deadline = gDeadline.load(std::memory_order_relaxed);
    return deadline && deadline->hasExpired();
}

void* DeadlineMalloc(int Size)
{
    return PastDeadline() ? nullptr : gEngineMemory.xMalloc(Size);
}

void* DeadlineRealloc(void* Block, int Size)
{
    return PastDeadline() ? nullptr : gEngineMemory.xRealloc(Block, Size);
}

// The watch sees the engine between its steps only, and one step may build one long value for a long time (its
// printf grows a text a character at a time near the length limit): every allocation past the deadline fails, so
// that step ends there too. Set once, before the engine starts, or after it stopped with nothing held.
void WatchEngineAllocations()
{
    [[maybe_unused]] static const bool watched = [] {
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gEngineMemory) != SQLITE_OK) {
            if (sqlite3_memory_used() != 0 || sqlite3_shutdown() != SQLITE_OK ||
                sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gEngineMemory) != SQLITE_OK)
                return false;
        }
        sqlite3_mem_methods methods = gEngineMemory;
        methods.xMalloc = DeadlineMalloc;
        methods.xRealloc = DeadlineRealloc;
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK && sqlite3_initialize() == SQLITE_OK;
    }();
}

// One reading of the file as Access says, RealName its whole path without links.
TQueryResult RunOnce(QSqlDatabase& Db, const QString& FileName, const QString& RealName, TAccess Access,
                     const QString& SQL, const QLocale& Locale, const TQueryLimits& Limits,
                     const QDeadlineTimer& Deadline, bool& NotOpened)
{
    // Read-only: a query cannot change the file, and a missing file is not created.
    Db.setDatabaseName(EngineName(RealName, Access));
    Db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (!Db.open())
        Fail(Db.lastError().text());
    sqlite3* engine = EngineOf(Db);
    if (!engine)
        Fail(QStringLiteral("Driver not loaded: QSQLITE"));
    // A file from elsewhere: its schema may not write through the connection, nor call what a view should not.
    sqlite3_db_config(engine, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(engine, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The WAL is the writer's to fold into the file, never this reader's.
    sqlite3_db_config(engine, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A value is built whole by the engine before it could be counted: the engine refuses any past what its
    // text would take of the budget left.
    sqlite3_limit(engine, SQLITE_LIMIT_LENGTH, Max_Value_Bytes(Limits.MaxBytes, Limits));
    TWatch watch{Deadline, Limits.MaxEngineMemory};
    sqlite3_busy_handler(engine, &TWatch::Wait, &watch);
    TDoor door;
    // Why the reading failed: a writer that held the file to the end is named before what its wait led to.
    const auto failure = [&](int Code) {
        NotOpened = (Code & 0xff) == SQLITE_CANTOPEN;
        if (watch.Held)
            return In_Use(FileName);
        return watch.Stopped != TWatch::Running ? Stopped(watch, Limits)
                                                : Failure(engine, Code, door, FileName, RealName);
    };
    if (!AddBoundedFunctions(engine, &watch.Deadline))
        Fail(QString::fromUtf8(sqlite3_errmsg(engine)));
    gDeadline = &watch.Deadline;
    sqlite3_progress_handler(engine, 1000, &TWatch::Check, &watch);
    // The watch looks between the engine's steps; one step building one long value is held by the engine's
    // own limit on its memory, which fails the allocation that would pass it. Both limits are the process's:
    // each goes back to what it was.
    struct TUnwatch {
        sqlite3* Engine;
        sqlite3_int64 HardLimit;
        sqlite3_int64 SoftLimit;
        ~TUnwatch()
        {
            gDeadline = nullptr;
            sqlite3_progress_handler(Engine, 0, nullptr, nullptr);
            sqlite3_hard_heap_limit64(HardLimit);
            sqlite3_soft_heap_limit64(SoftLimit);
        }
    } unwatch{engine, sqlite3_hard_heap_limit64(-1), sqlite3_soft_heap_limit64(-1)};
    sqlite3_hard_heap_limit64(Limits.MaxEngineMemory);
    // Sorting and grouping stay in memory, where the watch sees them, rather than in files that grow unseen.
    sqlite3_exec(engine, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(engine, OnlyTheFile, &door);
    // The engine's own calls, not Qt's: Qt copies each text value twice more on its way out.
    const QByteArray sql = SQL.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int made = sqlite3_prepare_v2(engine, sql.constData(), int(sql.size()), &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    if (made == SQLITE_NOMEM && watch.Deadline.hasExpired())
        watch.Stopped = TWatch::Late;
    if (made != SQLITE_OK)
        Fail(failure(made));
    if (!statement)
        Fail(QStringLiteral("The query holds no statement"));
    // The file is opened read-only, yet VACUUM INTO writes a new file wherever it is told.
    if (!sqlite3_stmt_readonly(statement.get()))
        Fail(Only_Reading);
    TQueryResult result;
    const int fields = sqlite3_column_count(statement.get());
    for (int i = 0; i < fields; ++i)
        result.FieldNames << QString::fromUtf8(sqlite3_column_name(statement.get(), i));
    const qsizetype maxRows = std::min(Limits.MaxRows, Limits.MaxCells / std::max(1, fields));
    // A row of huge values costs the engine few steps, so its watch may not look again before the next rows:
    // the deadline is looked at here too, and what the values take is counted as a grid load counts it.
    qint64 room = Limits.MaxBytes;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (watch.Deadline.hasExpired()) {
            watch.Stopped = TWatch::Late;
            break;
        }
        if (result.Records.size() >= maxRows) {
            ++result.RowsLeftOut;   // only counted
            continue;
        }
        // Each value is counted before its text is made, and made only while the deadline holds.
        QStringList record;
        for (int i = 0; i < fields && room >= 0 && watch.Stopped == TWatch::Running; ++i) {
            const qint64 bytes = ValueBytes(statement.get(), i);
            room -= TGridLoadBudget::Item_Bytes + bytes * qint64(sizeof(QChar));
            if (room < 0)
                break;
            if (std::optional<QString> text = ValueText(statement.get(), i, Locale, watch.Deadline)) {
                // What was set aside for the bytes comes back for the characters they did not become.
                room += (bytes - text->size()) * qint64(sizeof(QChar));
                record << *text;
            } else {
                watch.Stopped = TWatch::Late;
            }
        }
        if (room < 0) {
            result.OverBudget = true;
            return result;
        }
        if (watch.Stopped != TWatch::Running)
            break;
        result.Records << record;
        sqlite3_limit(engine, SQLITE_LIMIT_LENGTH, Max_Value_Bytes(room, Limits));
    }
    // A value past what the rows kept leave of the budget: the rows pass it together.
    if (stepped == SQLITE_TOOBIG && !result.Records.isEmpty()) {
        result.OverBudget = true;
        return result;
    }
    if (stepped == SQLITE_NOMEM || stepped == SQLITE_INTERRUPT)
        watch.Stopped = watch.Deadline.hasExpired() ? TWatch::Late : TWatch::TooBig;
    if (watch.Stopped != TWatch::Running && result.RowsLeftOut > 0)
        result.MoreLeftOut = true;   // what was read stands; only the count of the rest is open
    else if (watch.Stopped != TWatch::Running || (stepped != SQLITE_ROW && stepped != SQLITE_DONE))
        Fail(failure(stepped));
    return result;
}

TQueryResult Run(QSqlDatabase& Db, const QString& FileName, const QString& SQL, const QLocale& Locale,
                 const TQueryLimits& Limits)
{
    NeedRegularFile(FileName);
    // The engine looks beside the file that a link leads to.
    const QString real = QFileInfo(FileName).canonicalFilePath();
    WatchEngineAllocations();
    const QDeadlineTimer deadline(Limits.Deadline);
    // A reading without locks that a writer came into may hold rows that never stood together: it is read again,
    // a few times at most, and never handed out.
    constexpr int Readings = 3;
    for (int reading = 1;; ++reading) {
        // Taken before the look: a writer that comes or goes between the look and the reading is seen after it.
        const std::array<TFileState, 4> before = StateOf(real);
        const TAccess access = AccessOf(real, Beside(FileName, real));
        std::optional<TQueryResult> result;
        QString failure;
        bool notOpened = false;
        try {
            result = RunOnce(Db, FileName, real, access, SQL, Locale, Limits, deadline, notOpened);
        } catch (const std::runtime_error& e) {
            failure = QString::fromStdString(e.what());
        }
        Db.close();
        // A locked reading is shared with any writer; only one whose engine could not open a file beside may have
        // met a writer closing (its WAL gone before the engine opened it), and the next reading sees the file as
        // that left it. Any other failure is the reading's own, whatever a writer did meanwhile.
        if ((access != TAccess::Locked || notOpened) && StateOf(real) != before) {
            if (reading == Readings || deadline.hasExpired())
                Fail(In_Use(FileName));
            continue;
        }
        if (!result)
            Fail(failure);
        return *std::move(result);
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool VxRunDatabaseQuery(const QString* FileName, const QString* SQL, const QLocale* Locale,
                                                 const TQueryLimits* Limits, TQueryResult* Result, QString* Error)
{
    static QAtomicInt serial;
    const QString connection = QStringLiteral("vx_grid_query_%1").arg(serial.fetchAndAddRelaxed(1));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        *Error = QStringLiteral("Driver not loaded: QSQLITE");
        return false;
    }
    struct TRemove {
        QString Name;
        ~TRemove() { QSqlDatabase::removeDatabase(Name); }
    } remove{connection};
    // Told, not thrown: the connection goes before the caller learns why.
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        *Result = Run(db, *FileName, *SQL, *Locale, *Limits);
        db.close();
        return true;
    } catch (const std::runtime_error& e) {
        *Error = QString::fromStdString(e.what());
        return false;
    }
}
