#pragma once
// What in a workbook refers to the cells of one of its sheets: formulas that read them, structured references that
// name a table's columns, pivot tables standing on them, charts and pivot caches that keep copies of them.
#include "grid/io/OfficePackage.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/ZipArchive.h"
#include <QByteArray>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Whether a formula may read the cells of the sheets: it names one of them, alone or through one of SelfLinks (the
// numbers of the workbook's links to itself, as formulas write them: "[1]Daten!B2"), a defined name of WorkbookXml
// or one of Tables standing on one (or a name standing on such a name), or finds its cells by a text (INDIRECT).
std::function<bool(const QString&)> FormulaReadsSheets(const QString& WorkbookXml, const QStringList& SheetNames,
                                                       const QStringList& Tables, const QList<int>& SelfLinks = {});

// The steps the reader of ranges of sheets in formulas took on this thread so far: what the tests count instead of
// time. Counted in the test build only; 0 elsewhere.
qint64 SheetRangeSteps();

// The formulas of a worksheet part; none without a scan of its cells when the part holds no formula element.
QStringList SheetFormulas(const QString& SheetXml);

// How far a write into one sheet reaches: the sheets whose formulas may read a written cell, directly or through
// any chain of other such sheets, defined names and tables standing on them. TablesOn gives the names of the tables
// on a sheet, asked once for each sheet reached; SelfLinks as for FormulaReadsSheets; Sheets: every worksheet's
// name and part; Part gives a part's text, asked once for each sheet the closure needs; Bytes, when given, a part's
// bytes, so that a sheet holding no formula is passed over without decoding its text.
class QLocale;

class TWriteReach {
public:
    TWriteReach(const QString& WorkbookXml, const QString& Written,
                const std::function<QStringList(const QString&)>& TablesOn, const QList<int>& SelfLinks,
                const QList<std::pair<QString, QString>>& Sheets, const std::function<QString(const QString&)>& Part,
                const std::function<QByteArray(const QString&)>& Bytes = {});
    bool Reached(const QString& SheetName) const;
    // Whether a formula may read a changed cell: it reads a reached sheet (FormulaReadsSheets), or stands on one
    // (OnSheet) and reads a cell of its own sheet.
    bool Reads(const QString& Formula, const QString& OnSheet = {}) const;

private:
    QStringList FReached;
    std::function<bool(const QString&)> FReads;
};

// A table part's name and display name; the names of its columns, in order.
QStringList TableNames(const QString& TableXml);
// The names of the tables standing on a sheet, from its relationships SheetRels.
QStringList SheetTableNames(const QList<TRelationship>& SheetRels, const std::function<QString(const QString&)>& Part);
QStringList TableColumnNames(const QString& TableXml);
// Whether the text of an XML part holds a structured reference to a column of that name ("[Menge]", "[@Menge]").
bool NamesTableColumn(const QString& PartXml, const QString& Column);
// The area a pivot table part says its output stands on ("A3:B7"); empty when it says none.
QString PivotTableLocation(const QString& PivotXml);

// A chart part without its copies of the cells a series reads (the cache beside each reference) where the reference
// may read a changed cell (Reads), so that every reader takes the cells; nothing when no copy goes.
std::optional<QByteArray> ChartWithoutStaleCaches(const QString& ChartXml, const std::function<bool(const QString&)>& Reads);
// Why Cells, written from A1, may not go into the sheet of the pivot table PivotXml: they would take cells of its
// output, which the spreadsheet rebuilds; empty when they may.
QString PivotOutputTaken(const QString& PivotXml, const TTextTable& Cells);
// Why the columns of Table may not be named as Named names them: a formula in one of Parts (Part gives its text,
// empty for none) names a column the names change, and the grid rewrites no formula; empty when none does.
QString NamedColumnRenamed(const QString& Table, const QString& Named, const QStringList& Parts,
                           const std::function<QString(const QString&)>& Part);

// The parts a write into the sheet at WrittenPart leaves stale, made fresh: every other reached sheet without the
// results of its formulas that may read a changed cell, every chart without such copies, every pivot cache on a
// reached sheet asked to be refreshed. Sheets as for TWriteReach; Parts: each part with its content type.
TZipEntries FreshDependants(const TWriteReach& Reach, const QString& WrittenPart,
                            const QList<std::pair<QString, QString>>& Sheets,
                            const QList<std::pair<QString, QString>>& Parts,
                            const std::function<QString(const QString&)>& Part);

// A pivot cache part whose source may be cells of a sheet Reached says a write reaches, asking to be refreshed when
// the workbook opens; nothing when its source lies elsewhere.
std::optional<QByteArray> PivotCacheRefreshedOnLoad(const QString& CacheXml, const TWriteReach& Reach);
// Sheet, one the write reaches, without the results its formulas keep where Reads says their formula (a shared
// formula's, by the cell that holds its text) may read a changed cell, nor those the other cells of such an array
// formula keep, nor those of its data tables, so that every reader calculates or names them; nothing when no
// result goes or the sheet cannot be read.
std::optional<QByteArray> WithoutStaleResults(const QString& Sheet, const std::function<bool(const QString&)>& Reads);

// What the tables and pivot tables of a sheet (its relationships SheetRels) make of Cells written into it from A1:
// the refusal (Refused), where the range would take a pivot table's output or rename a table's column that a
// formula of FormulaParts names; else the tables' names, the table parts whose columns the header cells rename
// (Entries), and Cells with those names, their cells to be written as texts (TextCells).
struct TSheetTables {
    QString Refused;
    QStringList Tables;
    TZipEntries Entries;
    TTextTable Cells;
    QSet<QPoint> TextCells;
};
TSheetTables SheetTablesTaking(const QList<TRelationship>& SheetRels, const TTextTable& Cells,
                               const QStringList& FormulaParts, const std::function<QString(const QString&)>& Part);

// A write into one sheet as its copies elsewhere see it: the sheet's name, the table written from A1 (TextCells as
// texts), the locale of its numbers and the file the workbook is read from.
struct TSheetWrite {
    QString Sheet;
    TTextTable Cells;
    QSet<QPoint> TextCells;
    const QLocale& Locale;
    QString FileName;
};
// Whether an external link's target (a path beside the workbook, an absolute one or a file URL) is the workbook
// FileName itself; never for an empty FileName.
bool LinkTargetIs(const QString& Target, const QString& FileName);
// The target of the book an external link part (LinkXml, with its relationships LinkRels) names; empty for none.
QString LinkBookTarget(const QString& LinkXml, const QString& LinkRels);
// The numbers formulas give the links of a workbook (WorkbookXml, its relationships WorkbookRels) to itself,
// FileName, counted from 1 in the order of its external references.
QList<int> SelfLinkNumbers(const QString& WorkbookXml, const QList<TRelationship>& WorkbookRels,
                           const QString& FileName, const std::function<QString(const QString&)>& Part);
// An external link part (LinkXml, with its relationships LinkRels) to the workbook itself, its copies of the
// written cells that the write changed holding what they now hold: a program that does not follow the link shows
// its copy. Nothing when the link is to another book or no copy changed.
std::optional<QByteArray> LinkCopyRefreshed(const QString& LinkXml, const QString& LinkRels, const TSheetWrite& Write);
// Every external link part among Parts (each with its content type) made fresh so.
TZipEntries FreshLinkCopies(const TSheetWrite& Write, const QList<std::pair<QString, QString>>& Parts,
                            const std::function<QString(const QString&)>& Part);
