// The grid's cells in spreadsheets, documents and databases. The file formats are in XlsxWorkbook,
// DocxDocument and GridDatabase; here the grid's side: the save range, the hooks and the sizes.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/io/DocxDocument.h"
#include "grid/io/GridDatabase.h"
#include "grid/io/GridFile.h"
#include "grid/io/GridFileProgress.h"
#include "grid/io/GridLimits.h"
#include "grid/io/OfficePackage.h"
#include "grid/io/WaitCursor.h"
#include "grid/io/XlsWorkbook.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/interaction/CellShownText.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The save range's export texts, row by row, with the export notifications around them; Make gets each
// cell's real column.
template <typename TCell, typename MakeCell>
QList<QList<TCell>> ExportRows(TVxStringGrid& G, MakeCell Make)
{
    const TVxStringGridPrivate& d = TVxStringGridPrivate::Of(G);
    QList<QList<TCell>> rows;
    G.ExportNotification(TGridExportState::esExportStart, G.SaveStartRow());
    for (int r = G.SaveStartRow(); r <= G.SaveEndRow(); ++r) {
        G.ExportNotification(TGridExportState::esExportNextRow, r);
        QList<TCell> row;
        for (int c = G.SaveStartCol(); c <= G.SaveEndCol(); ++c) {
            const TRealCol real = d.RealOf(TShownCol(c));
            QString text;
            G.SaveCellText(real.Value(), r, text);
            text.remove(QLatin1Char('\r'));
            row << Make(real, r, text);
        }
        rows << row;
    }
    G.ExportNotification(TGridExportState::esExportDone, -1);
    return rows;
}

TTextTable SheetTable(TVxStringGrid& G)
{
    return ExportRows<QString>(G, [](TRealCol, int, const QString& text) { return text; });
}

TDocTable DocumentTable(TVxStringGrid& G)
{
    return ExportRows<TDocCell>(G, [&G](TRealCol c, int r, const QString& text) {
        TAlignment horizontal = TAlignment::taLeftJustify;
        TVAlignment vertical = TVAlignment::vtaTop;
        G.GetCellAlignment(c.Value(), r, horizontal, vertical);
        return TDocCell{CellShownText(G, c.Value(), r, text), horizontal};
    });
}

// Where the data starts: fixed cells stay in front unless they are saved (and so loaded) too.
TPoint DataOrigin(const TVxStringGrid& G)
{
    return TPoint{G.SaveFixedCells() || G.SaveFixedCols() ? 0 : G.FixedCols(),
                  G.SaveFixedCells() || G.SaveFixedRows() ? 0 : G.FixedRows()};
}

// Sizes the grid for Cols x Rows of data from Origin on, keeping its fixed cells.
void SizeForData(TVxStringGrid& G, TPoint Origin, int Cols, int Rows)
{
    const int fixedCols = G.FixedCols(), fixedRows = G.FixedRows();
    G.SetColCount(Origin.X + Cols);
    G.SetRowCount(Origin.Y + Rows + G.FixedFooters());   // every record, and the footer's row after them
    if (fixedCols < G.ColCount())
        G.SetFixedCols(fixedCols);
    if (fixedRows < G.RowCount())
        G.SetFixedRows(fixedRows);
}

void LoadSheet(TVxStringGrid& G, const QString& FileName, const QString* SheetName, QString* LeftOut)
{
    TWaitCursor wait;
    struct TFinish {
        TVxStringGrid& G;
        ~TFinish()
        {
            G.CellsChanged(TRect{0, 0, G.ColCount(), G.RowCount()});
            G.CellsLoaded();
        }
    } finish{G};
    const TPoint origin = DataOrigin(G);
    const auto read = [&](auto& Book) {
        const int index = SheetName ? int(Book.SheetNames().indexOf(*SheetName)) : Book.ActiveSheet();
        if (index < 0 && SheetName)
            throw EVxGridError(("Excel worksheet " + *SheetName + " not found").toStdString());
        return Book.ReadSheet(index, QLocale(),
                              TSheetRoom{Max_Exchange_Cols - origin.X, Max_Exchange_Rows - origin.Y, GridLoadBudgetBytes()});
    };
    const QByteArray bytes = ReadOfficeFile(FileName);
    TSheetCells sheet;
    if (IsXlsWorkbook(bytes)) {
        TXlsWorkbook book(bytes);
        sheet = read(book);
    } else {
        TXlsxWorkbook book(bytes);
        sheet = read(book);
    }
    if (sheet.Over)
        throw EVxGridError(HoldsMoreThanAGridTakes(FileName, *sheet.Over).toStdString());
    const int cols = sheet.Right - sheet.Left + 1, rows = sheet.Bottom - sheet.Top + 1;
    const auto at = [&](const TSheetCell& cell) { return TPoint{cell.Col - sheet.Left, cell.Row - sheet.Top}; };
    const auto put = [&](TPoint cell, const QString& text) {
        const TRealCol col = TVxStringGridPrivate::Of(G).RealOf(TShownCol(origin.X + cell.X));
        G.LoadCellText(col.Value(), origin.Y + cell.Y, text);
    };
    G.BeginUpdate();
    // What the grid held in the range goes, except under an error value, which keeps the cell's text. Only the
    // cells the grid stores are visited (a shown column is stored at or after its place), so neither a range
    // of far-apart cells nor an earlier such load costs more than the cells there are.
    const int oldCols = std::clamp(G.ColCount() - origin.X, 0, cols);
    const int oldRows = std::clamp(std::min(G.RowCount(), G.StoreRowExtent()) - origin.Y, 0, rows);
    auto next = sheet.Cells.cbegin();
    for (int r = 0; r < oldRows; ++r)
        for (int c = 0, stored = std::min(oldCols, G.StoreColExtent(origin.Y + r) - origin.X); c < stored; ++c) {
            while (next != sheet.Cells.cend() && std::pair(at(*next).Y, at(*next).X) < std::pair(r, c))
                ++next;
            const bool error = next != sheet.Cells.cend() && at(*next) == TPoint{c, r} && !next->Text;
            if (!error)
                put(TPoint{c, r}, QString());
        }
    SizeForData(G, origin, cols, rows);
    TFileProgress progress(G.OnFileProgress, &G);
    for (qsizetype i = 0; i < sheet.Cells.size(); ++i) {
        if (const std::optional<QString>& text = sheet.Cells[i].Text)
            put(at(sheet.Cells[i]), *text);
        progress.Report(double(i + 1), double(sheet.Cells.size()));
    }
    G.EndUpdate();
    if (!LeftOut)
        return;
    const auto places = [](const QStringList& First, qsizetype Count) {
        QString cells = First.join(QStringLiteral(", "));
        if (Count > First.size())
            cells += TVxStringGrid::tr(" and %1 more").arg(Count - First.size());
        return cells;
    };
    const QString file = QFileInfo(FileName).fileName();
    QStringList said;
    if (sheet.UnreadableCount > 0)
        said << TVxStringGrid::tr("\"%1\" holds cells whose values cannot be read; they were left out: %2.")
                    .arg(file, places(sheet.Unreadable, sheet.UnreadableCount));
    // The grid does not calculate: such a formula's cell loads empty.
    if (sheet.NoResultCount > 0)
        said << TVxStringGrid::tr("\"%1\" holds formulas without a stored result; they load empty: %2.")
                    .arg(file, places(sheet.NoResult, sheet.NoResultCount));
    *LeftOut = said.join(QLatin1Char(' '));
}

void SaveSheet(TVxStringGrid& G, const QString& FileName, const QString* SheetName)
{
    // Spreadsheet programs take no such name; LibreOffice would rename the sheet without a word.
    // A tab or another control character was dropped from a new workbook's name, and refused without the reason in
    // an existing one.
    static const QRegularExpression refused(QStringLiteral("[/\\\\?*\\[\\]:\\x00-\\x1f\\x7f]|^'|'$"));
    if (SheetName && (SheetName->isEmpty() || SheetName->contains(refused)))
        throw EVxGridError(TVxStringGrid::tr("The sheet name \"%1\" cannot be used: a sheet's name is not empty, "
                                             "holds none of / \\ ? * [ ] : nor a tab or other control character, "
                                             "and neither starts nor ends with '")
                               .arg(*SheetName)
                               .toStdString());
    TWaitCursor wait;
    const TTextTable table = SheetTable(G);
    // An existing file that is no workbook is refused rather than overwritten with a new one.
    const QByteArray bytes = SheetName && !Path_Missing(FileName)
                                 ? PutXlsxSheet(ReadOfficeFile(FileName), *SheetName, table, QLocale(), FileName)
                                 : NewXlsxWorkbook(SheetName ? *SheetName : QStringLiteral("Sheet1"), table, QLocale());
    WriteGridFile(FileName, bytes);
}

} // namespace

QStringList TVxStringGrid::GetXLSSheets(const QString& FileName)
{
    TWaitCursor wait;
    const QByteArray bytes = ReadOfficeFile(FileName);
    return IsXlsWorkbook(bytes) ? TXlsWorkbook(bytes).SheetNames() : TXlsxWorkbook(bytes).SheetNames();
}

void TVxStringGrid::LoadFromXLS(const QString& FileName, QString* LeftOut)
{
    LoadSheet(*this, FileName, nullptr, LeftOut);
}

void TVxStringGrid::LoadFromXLSSheet(const QString& FileName, const QString& SheetName, QString* LeftOut)
{
    LoadSheet(*this, FileName, &SheetName, LeftOut);
}

void TVxStringGrid::SaveToXLS(const QString& FileName, bool)
{
    SaveSheet(*this, FileName, nullptr);
}

void TVxStringGrid::SaveToXLSSheet(const QString& FileName, const QString& SheetName)
{
    SaveSheet(*this, FileName, &SheetName);
}

void TVxStringGrid::SaveToDOC(const QString& FileName, bool)
{
    TWaitCursor wait;
    WriteGridFile(FileName, NewDocxDocument(DocumentTable(*this), windowTitle()));
}

void TVxStringGrid::AppendToDoc(const QString& FileName, const QString& Bookmark)
{
    TWaitCursor wait;
    WriteGridFile(FileName, InsertDocxTable(ReadOfficeFile(FileName), DocumentTable(*this), Bookmark));
}

void TVxStringGrid::LoadFromMDBTable(const QString& FileName, const QString& Table, QString* LeftOut)
{
    LoadFromMDBSQL(FileName, QStringLiteral("SELECT * FROM ") + QuotedTableName(Table), LeftOut);
}

void TVxStringGrid::LoadFromMDBSQL(const QString& FileName, const QString& SQL, QString* LeftOut)
{
    TQueryLimits limits;
    limits.MaxRows = Max_Exchange_Rows - FixedRows();
    const TQueryResult result = RunDatabaseQuery(FileName, SQL, QLocale(), limits);
    const int fields = int(result.FieldNames.size()), records = int(result.Records.size());
    // Refused whole, as every other reader refuses a file past the budget, before the grid changes.
    if (result.OverBudget)
        throw EVxGridError(HoldsMoreThanAGridTakes(FileName, TGridLimit::glBudget).toStdString());
    if (FixedCols() + fields > Max_Exchange_Cols)
        throw EVxGridError(HoldsMoreThanAGridTakes(FileName, TGridLimit::glCols).toStdString());
    BeginUpdate();
    SetColCount(FixedCols() + fields);
    if (FixedRows() > 0)
        for (int i = 0; i < fields; ++i)
            SetCells(d->RealOf(TShownCol(FixedCols() + i)).Value(), FixedRows() - 1, result.FieldNames[i]);
    // Exactly the result's rows: rows of an earlier, longer load would otherwise stay below it.
    SetRowCount(FixedRows() + std::max(records, 1) + FixedFooters());
    if (records == 0)
        for (int i = 0; i < fields; ++i)
            SetCells(d->RealOf(TShownCol(FixedCols() + i)).Value(), FixedRows(), QString());
    for (int r = 0; r < records; ++r)
        for (int i = 0; i < fields; ++i)
            LoadCellText(d->RealOf(TShownCol(FixedCols() + i)).Value(), FixedRows() + r, result.Records[r][i]);
    EndUpdate();
    if (result.RowsLeftOut > 0 && LeftOut)
        *LeftOut = tr("The query on \"%1\" gives more than a grid takes: only its first %2 rows were read, %3%4 "
                      "were left out.")
                       .arg(QFileInfo(FileName).fileName())
                       .arg(records)
                       .arg(result.MoreLeftOut ? tr("at least ") : QString())
                       .arg(result.RowsLeftOut);
}
