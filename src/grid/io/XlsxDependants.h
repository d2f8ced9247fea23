#pragma once
// What in a workbook refers to the cells of one of its sheets: formulas that read them, structured references that
// name a table's columns, pivot tables standing on them, charts and pivot caches that keep copies of them.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Whether a formula may read the cells of the sheet: it names the sheet, a defined name of WorkbookXml or one of
// Tables standing on it (or a name standing on such a name), or finds its cells by a text (INDIRECT).
std::function<bool(const QString&)> FormulaReadsSheet(const QString& WorkbookXml, const QString& SheetName,
                                                      const QStringList& Tables);
// A table part's name and display name; the names of its columns, in order.
QStringList TableNames(const QString& TableXml);
QStringList TableColumnNames(const QString& TableXml);
// Whether the text of an XML part holds a structured reference to a column of that name ("[Menge]", "[@Menge]").
bool NamesTableColumn(const QString& PartXml, const QString& Column);
// The area a pivot table part says its output stands on ("A3:B7"); empty when it says none.
QString PivotTableLocation(const QString& PivotXml);

// A chart part without its copies of the cells a series reads (the cache beside each reference) where the reference
// may read the sheet (Reads), so that every reader takes the cells; nothing when no copy goes.
std::optional<QByteArray> ChartWithoutStaleCaches(const QString& ChartXml, const std::function<bool(const QString&)>& Reads);
// A pivot cache part whose source may be the cells of SheetName, asking to be refreshed when the workbook opens;
// nothing when its source lies elsewhere.
std::optional<QByteArray> PivotCacheRefreshedOnLoad(const QString& CacheXml, const QString& SheetName,
                                                    const std::function<bool(const QString&)>& Reads);
