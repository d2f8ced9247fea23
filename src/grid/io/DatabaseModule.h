#pragma once
// The database module's entry point (C linkage), loaded from the program's folder on the first query, so that
// starting the program does not load Qt SQL and SQLite.
#include "grid/io/GridDatabase.h"

constexpr const char* Database_Module_Name = "vx_database";
constexpr const char* Database_Module_Query = "VxRunDatabaseQuery";

// RunDatabaseQuery: true with Result, or false with the reason in Error. Declared once for the module that
// defines it and the loader that takes its type, so that a change on one side is a compile error.
extern "C" Q_DECL_EXPORT bool VxRunDatabaseQuery(const QString* FileName, const QString* SQL, const QLocale* Locale,
                                                 const TQueryLimits* Limits, TQueryResult* Result, QString* Error);
using TDatabaseModuleQuery = decltype(&VxRunDatabaseQuery);
