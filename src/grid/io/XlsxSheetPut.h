#pragma once
// A table of texts written into an existing worksheet part: the range from A1 takes the table, as a spreadsheet
// assigns an array to a range, and every other cell, row, merged range, column width, drawing and relationship
// of the sheet stays as it was.
#include "grid/io/XlsxWorkbook.h"
#include <QByteArray>
#include <QPoint>
#include <QSet>
#include <optional>

class QXmlStreamWriter;

// One cell as the grid writes it, its elements named with Prefix ("x:" or none): a number as NumberText writes
// it (CanonicalNumber) as a number, any other text as an inline string; for an empty text, nothing, or the cell
// with no value when it has a Style (an index into the workbook's cell formats). AsText writes a number as a text.
void WriteSheetCell(QXmlStreamWriter& Xml, const QString& Prefix, const QString& Text, int Col, int Row,
                    const QLocale& Locale, const QString& Style = {}, bool AsText = false);

struct TPutSheet {
    QByteArray Xml;
    bool FormulaOverwritten = false;   // a formula of the range was written over or emptied
};
// Sheet with the range A1 to the table's widest column and last row holding Cells: cells of the range whose text
// is empty are emptied. A shared formula whose first cell is written over leaves the cells that shared it their
// values. Nothing when Sheet is no worksheet part that can be read, or when the range would take a part of an
// array formula's or of merged cells, with the reason in Why.
// TextCells (column, row) are written as texts whatever they hold.
std::optional<TPutSheet> PutCellsIntoSheet(const QString& Sheet, const TTextTable& Cells, const QLocale& Locale,
                                           QString& Why, const QSet<QPoint>& TextCells = {});

// A table (list object) names each column by the text of its header cell, and spreadsheets take one whose names
// and header cells differ for damaged: each column of Table whose header cell the range writes is named by the
// text Cells puts there, as a spreadsheet renames it when the cell is typed over: "Column" and the column's
// number for an empty text, a number after a name another column has. Cells takes the names, TextCells their
// cells. The table part again, or nothing when no name changes.
std::optional<QString> NameTableColumns(const QString& Table, TTextTable& Cells, QSet<QPoint>& TextCells);

