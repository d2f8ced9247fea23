// The database module: Qt SQL with its SQLite driver, and SQLite itself, linked by this module alone.
#include "grid/io/DatabaseModule.h"
#include "grid/io/NumberText.h"
#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A value as a text, read once from the engine's own bytes: numbers in Locale, NULL as the empty text.
QString ValueText(sqlite3_stmt* Statement, int Column, const QLocale& Locale)
{
    switch (sqlite3_column_type(Statement, Column)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(Statement, Column));
    case SQLITE_FLOAT: return NumberText(sqlite3_column_double(Statement, Column), Locale);
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(Statement, Column);
        return QString::fromUtf8(static_cast<const char*>(bytes), sqlite3_column_bytes(Statement, Column));
    }
    default: {
        const unsigned char* text = sqlite3_column_text(Statement, Column);
        return QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(Statement, Column));
    }
    }
}

[[noreturn]] void Fail(const QString& Message)
{
    throw std::runtime_error(Message.toStdString());
}

// A FIFO would block the open for good, and a device is no database.
void NeedRegularFile(const QString& FileName)
{
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Fail(FileName + QStringLiteral(" cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        Fail(FileName + QStringLiteral(" cannot be read: it is not a regular file"));
}

// Asked by the engine every so many steps of its work: a query past the deadline or the memory is stopped.
struct TWatch {
    QDeadlineTimer Deadline;
    qint64 MaxMemory = 0;
    enum { Running, Late, TooBig } Stopped = Running;

    static int Check(void* Self)
    {
        auto& w = *static_cast<TWatch*>(Self);
        if (w.Deadline.hasExpired())
            w.Stopped = Late;
        else if (sqlite3_memory_used() > w.MaxMemory)
            w.Stopped = TooBig;
        return w.Stopped != Running;
    }
};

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

// The longest value that Room bytes still keep, in the engine's bytes: a byte may become a character of two.
int Max_Value_Bytes(qint64 Room)
{
    return int(std::clamp<qint64>(Room / qint64(sizeof(QChar)), 1, INT_MAX));
}

QString Failure(sqlite3* Engine, int Code)
{
    if (Code == SQLITE_TOOBIG)
        return QStringLiteral("The query was stopped: a value was longer than %1 bytes")
            .arg(sqlite3_limit(Engine, SQLITE_LIMIT_LENGTH, -1));
    return QString::fromUtf8(sqlite3_errmsg(Engine));
}

TQueryResult Run(QSqlDatabase& Db, const QString& FileName, const QString& SQL, const QLocale& Locale,
                 const TQueryLimits& Limits)
{
    NeedRegularFile(FileName);
    Db.setDatabaseName(FileName);
    // Read-only: a query cannot change the file, and a missing file is not created.
    Db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!Db.open())
        Fail(Db.lastError().text());
    sqlite3* engine = EngineOf(Db);
    if (!engine)
        Fail(QStringLiteral("Driver not loaded: QSQLITE"));
    // A value is built whole by the engine before it could be counted: the engine refuses any past what its
    // text would take of the budget left.
    sqlite3_limit(engine, SQLITE_LIMIT_LENGTH, Max_Value_Bytes(Limits.MaxBytes));
    TWatch watch{QDeadlineTimer(Limits.Deadline), Limits.MaxEngineMemory};
    sqlite3_progress_handler(engine, 1000, &TWatch::Check, &watch);
    struct TUnwatch {
        sqlite3* Engine;
        ~TUnwatch() { sqlite3_progress_handler(Engine, 0, nullptr, nullptr); }
    } unwatch{engine};
    // Sorting and grouping stay in memory, where the watch sees them, rather than in files that grow unseen.
    sqlite3_exec(engine, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // The engine's own calls, not Qt's: Qt copies each text value twice more on its way out.
    const QByteArray sql = SQL.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int made = sqlite3_prepare_v2(engine, sql.constData(), int(sql.size()), &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    if (made != SQLITE_OK)
        Fail(watch.Stopped != TWatch::Running ? Stopped(watch, Limits) : Failure(engine, made));
    if (!statement)
        Fail(QStringLiteral("The query holds no statement"));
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
        QStringList record;
        for (int i = 0; i < fields; ++i) {
            record << ValueText(statement.get(), i, Locale);
            room -= TGridLoadBudget::Item_Bytes + record.back().size() * qint64(sizeof(QChar));
        }
        if (room < 0) {
            result.OverBudget = true;
            return result;
        }
        result.Records << record;
        sqlite3_limit(engine, SQLITE_LIMIT_LENGTH, Max_Value_Bytes(room));
    }
    // A value past what the rows kept leave of the budget: the rows pass it together.
    if (stepped == SQLITE_TOOBIG && !result.Records.isEmpty()) {
        result.OverBudget = true;
        return result;
    }
    if (watch.Stopped != TWatch::Running && result.RowsLeftOut > 0)
        result.MoreLeftOut = true;   // what was read stands; only the count of the rest is open
    else if (watch.Stopped != TWatch::Running)
        Fail(Stopped(watch, Limits));
    else if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
        Fail(Failure(engine, stepped));
    return result;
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
