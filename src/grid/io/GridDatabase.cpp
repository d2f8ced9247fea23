/*
 * Passes a query to the database module's C entry point and turns its false-with-a-reason answer
 * back into an exception.
 */
#include "grid/io/GridDatabase.h"
#include "grid/io/DatabaseModule.h"
#include "grid/model/GridText.h"
#include "platform/Module.h"
#include <stdexcept>

TQueryResult RunDatabaseQuery(const QString& FileName, const QString& SQL, const QLocale& Locale,
                              const TQueryLimits& Limits)
{
    // Looked up on the first call and kept for the process, a null result too: later calls then
    // raise the same error without trying again.
    static const auto query = ModuleEntryOf<TDatabaseModuleQuery>(Database_Module_Name, Database_Module_Query);
    if (!query)
        throw std::runtime_error("Driver not loaded: the database module is missing");
    TQueryResult result;
    QString error;
    if (!query(&FileName, &SQL, &Locale, &Limits, &result, &error))
        throw std::runtime_error(error.toStdString());
    return result;
}

QString QuotedTableName(const QString& Table)
{
    return QLatin1Char('"') + DoubleQuoteChars(Table) + QLatin1Char('"');
}
