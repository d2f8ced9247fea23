// A database file from anywhere, written by the target and queried as the grid queries it: its tables and
// views by name. All queries of one input share half a second, not the grid's twenty each: a file of several
// endless views stopped each at its own deadline ran past the fuzzer's time-out.
#include "grid/io/GridDatabase.h"
#include "ProjectFuzzInput.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {
QString Db_Path;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The application is never destroyed: at exit it would reach the SQL module's registry after that is gone.
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    static QTemporaryDir folder;
    Db_Path = folder.filePath(QStringLiteral("grid.db"));
    Q_UNUSED(app);
    // The module and Qt's driver load here, not within the first input's half second.
    Write_Fuzz_File(Db_Path, QByteArray());
    try {
        RunDatabaseQuery(Db_Path, QStringLiteral("SELECT 1"), QLocale::c());
    } catch (const std::runtime_error&) {
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Write_Fuzz_File(Db_Path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QDeadlineTimer input(500);
    TQueryLimits limits;
    limits.MaxRows = 1000;
    limits.MaxEngineMemory = 64 << 20;
    limits.MaxBytes = 64 << 20;
    const auto left = [&] {
        limits.Deadline = std::chrono::milliseconds(std::max<qint64>(1, input.remainingTime()));
        return !input.hasExpired();
    };
    try {
        left();
        const TQueryResult names = RunDatabaseQuery(Db_Path, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                                             "type IN ('table', 'view')"),
                                                    QLocale::c(), limits);
        for (const QStringList& name : names.Records)
            try {
                if (!left())
                    break;
                const TQueryResult rows = RunDatabaseQuery(Db_Path, "SELECT * FROM " + QuotedTableName(name.value(0)),
                                                           QLocale::c(), limits);
                if (rows.Records.size() > limits.MaxRows)
                    __builtin_trap();
            } catch (const std::runtime_error&) {
            }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
