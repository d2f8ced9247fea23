#pragma once
// What a binary workbook's stream holds that FreeXL does not give: the last result of each formula cell, the
// number format of each number cell, and the ranges the sheets state before FreeXL sets aside their cells, read from the workbook stream of the
// compound file. Bounded by the file: every chain of sectors is followed at most once over.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class QLocale;

// The cells of one worksheet this reader gives, by XlsCellKey; nothing for an error value.
using TXlsOwnCells = QHash<quint32, std::optional<QString>>;

constexpr quint32 XlsCellKey(unsigned Row, unsigned Col)
{
    return (Row << 16) | (Col & 0xFFFF);
}

// A worksheet as the workbook lists it, with the range it states it uses (from A1, as FreeXL takes it).
struct TXlsSheet {
    QString Name;
    quint32 Rows = 0;
    quint16 Cols = 0;
};
// The workbook File's worksheets, in its order: read from the stream alone, as FreeXL sets aside every cell the
// sheets state as soon as it opens the file. Raises as XlsOwnCells does.
QList<TXlsSheet> XlsSheets(const QByteArray& File);

// The worksheet named Sheet of the workbook File (the file's bytes): formula results, and numbers in date and
// time formats as SheetDateText gives them (other numbers of formulas in Locale). Raises std::runtime_error with
// Incorrect_XLS_File, ": " and the reason when the file is damaged or a formula's result cannot be read, naming
// the cell; stops with no more than MaxCells cells, Over then set.
TXlsOwnCells XlsOwnCells(const QByteArray& File, const QString& Sheet, const QLocale& Locale, qsizetype MaxCells,
                         bool& Over);
