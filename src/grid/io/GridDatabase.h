#pragma once
// The result of an SQL query over a database file: an SQLite file, opened read-only through Qt SQL, within
// bounds on the rows kept, the time taken and the memory the database engine holds.
#include "grid/io/GridLimits.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>

class QLocale;

struct TQueryLimits {
    qsizetype MaxRows = Max_Exchange_Rows;
    qsizetype MaxCells = Max_Grid_Load_Cells;
    qint64 MaxBytes = GridLoadBudgetBytes();     // the values kept, as a grid load counts them
    std::chrono::milliseconds Deadline{20000};   // for the whole query, counting the rows left out too
    qint64 MaxEngineMemory = Grid_Load_Budget / 4;
};

struct TQueryResult {
    QStringList FieldNames;
    QList<QStringList> Records;   // values as texts, numbers in the user's locale, NULL as the empty text
    qint64 RowsLeftOut = 0;       // past the limits
    bool MoreLeftOut = false;     // the deadline came while they were counted: at least RowsLeftOut
    bool OverBudget = false;      // the values pass MaxBytes: reading stopped there, Records are not all
};

// Raises std::runtime_error with the driver's message when the file does not open or the query fails
// (a file that is no SQLite database among them), and with the reason when the file is no regular file or
// the query runs past the deadline or the memory.
TQueryResult RunDatabaseQuery(const QString& FileName, const QString& SQL, const QLocale& Locale,
                              const TQueryLimits& Limits = {});
// A table's name as an SQL identifier.
QString QuotedTableName(const QString& Table);
