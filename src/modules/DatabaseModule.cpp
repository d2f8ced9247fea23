// The database module: Qt SQL with its SQLite driver, and SQLite itself, linked by this module alone.
#include "grid/io/DatabaseModule.h"
#include "grid/io/NumberText.h"
#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ValueText(const QVariant& Value, const QLocale& Locale)
{
    if (Value.isNull())
        return QString();
    if (Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::Float)
        return NumberText(Value.toDouble(), Locale);
    if (Value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(Value.toByteArray());
    return Value.toString();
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

// The longest value kept, in the engine's bytes: a byte may become a character of two.
qint64 Max_Value_Bytes(const TQueryLimits& Limits)
{
    return Limits.MaxBytes / qint64(sizeof(QChar));
}

QString Failure(const QSqlError& Error, const TQueryLimits& Limits)
{
    if (Error.nativeErrorCode() == QString::number(SQLITE_TOOBIG))
        return QStringLiteral("The query was stopped: a value was longer than %1 bytes").arg(Max_Value_Bytes(Limits));
    return Error.text();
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
    // A value is built whole, by the engine and again as a text, before it could be counted: the engine
    // refuses any past what its text would take of the budget.
    sqlite3_limit(engine, SQLITE_LIMIT_LENGTH, int(std::clamp<qint64>(Max_Value_Bytes(Limits), 1, INT_MAX)));
    TWatch watch{QDeadlineTimer(Limits.Deadline), Limits.MaxEngineMemory};
    sqlite3_progress_handler(engine, 1000, &TWatch::Check, &watch);
    struct TUnwatch {
        sqlite3* Engine;
        ~TUnwatch() { sqlite3_progress_handler(Engine, 0, nullptr, nullptr); }
    } unwatch{engine};
    // Sorting and grouping stay in memory, where the watch sees them, rather than in files that grow unseen.
    QSqlQuery(QStringLiteral("PRAGMA temp_store = MEMORY"), Db);
    QSqlQuery query(Db);
    query.setForwardOnly(true);
    if (!query.exec(SQL))
        Fail(watch.Stopped != TWatch::Running ? Stopped(watch, Limits) : Failure(query.lastError(), Limits));
    TQueryResult result;
    const QSqlRecord fields = query.record();
    for (int i = 0; i < fields.count(); ++i)
        result.FieldNames << fields.fieldName(i);
    const qsizetype maxRows = std::min(Limits.MaxRows, Limits.MaxCells / std::max(1, fields.count()));
    // A row of huge values costs the engine few steps, so its watch may not look again before the next rows:
    // the deadline is looked at here too, and what the values take is counted as a grid load counts it.
    qint64 room = Limits.MaxBytes;
    bool full = false;
    while (query.next()) {
        if (watch.Deadline.hasExpired()) {
            watch.Stopped = TWatch::Late;
            break;
        }
        if (full || result.Records.size() >= maxRows) {
            ++result.RowsLeftOut;   // only counted
            continue;
        }
        QStringList record;
        qint64 bytes = 0;
        for (int i = 0; i < fields.count(); ++i) {
            record << ValueText(query.value(i), Locale);
            bytes += TGridLoadBudget::Item_Bytes + record.back().size() * qint64(sizeof(QChar));
        }
        room -= bytes;
        full = room < 0;
        if (full)
            ++result.RowsLeftOut;
        else
            result.Records << record;
    }
    if (watch.Stopped != TWatch::Running && result.RowsLeftOut > 0)
        result.MoreLeftOut = true;   // what was read stands; only the count of the rest is open
    else if (watch.Stopped != TWatch::Running)
        Fail(Stopped(watch, Limits));
    else if (query.lastError().isValid())
        Fail(Failure(query.lastError(), Limits));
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
