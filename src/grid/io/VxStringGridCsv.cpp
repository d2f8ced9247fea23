// The grid's CSV files: the save range written in the grid's dialect, and such text read back.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooter.h"
#include "grid/foundation/DragDrop.h"
#include "grid/io/CsvText.h"
#include "grid/io/GridFile.h"
#include "grid/io/GridFileProgress.h"
#include "grid/io/GridLimits.h"
#include "grid/io/GridTextFile.h"
#include "grid/io/WaitCursor.h"
#include "grid/model/CodePage.h"
#include "grid/model/GridText.h"
#include <QFileInfo>
#include <QIODevice>
#include <stdexcept>
#include <vector>

namespace {

TCsvDialect Dialect(const TVxStringGrid& G, QChar Delimiter)
{
    TCsvDialect d;
    d.Delimiter = Delimiter;
    d.AlwaysQuotes = G.AlwaysQuotes();
    d.QuoteEmptyCells = G.QuoteEmptyCells();
    d.JavaCSV = G.JavaCSV();
    return d;
}

// Hands Line each record of the save range as the file holds it, in one buffer a large save reuses.
template <class TLineSink>
void ForEachCsvLine(TVxStringGrid& G, TLineSink&& Line)
{
    const TCsvDialect dialect = Dialect(G, G.Delimiter().isNull() ? QLatin1Char(',') : G.Delimiter());
    const TVxStringGridPrivate& d = TVxStringGridPrivate::Of(G);
    const int lastCol = d.SavedEndCol();
    TFileProgress progress(G.OnFileProgress, &G);
    QStringList texts;
    QString line;
    G.ExportNotification(TGridExportState::esExportStart, G.SaveStartRow());
    for (int r = G.SaveStartRow(); r <= d.FileEndRow(); ++r) {
        G.ExportNotification(TGridExportState::esExportNextRow, r);
        texts.clear();
        for (int c = G.SaveStartCol(); c <= lastCol; ++c) {
            QString text;
            G.SaveCellText(d.FileCol(c).Value(), r, text);
            if (G.OemConvert())
                StringToOem(text);
            texts << text;
        }
        line.resize(0);
        AppendCsvRecord(line, texts, dialect);
        Line(std::as_const(line));
        progress.Report(r, G.RowCount() - 1);
    }
    G.ExportNotification(TGridExportState::esExportDone, -1);
}

// Reads the text's lines into the grid from the save range's first row, or after the last row.
void LoadCsvText(TVxStringGrid& G, const QString& Text, int MaxRows, bool Insert, const QString& Name,
                 QString* LeftOut)
{
    if (Text.isEmpty())
        throw std::runtime_error("File is empty");
    TWaitCursor wait;
    // The guess holds for this load only; the header line takes part in it. A line naming the delimiter is none
    // of the file's records.
    QChar delimiter = G.Delimiter();
    qsizetype named = 0;
    if (delimiter.isNull())
        delimiter = NamedCsvDelimiter(Text, named);
    if (delimiter.isNull())
        delimiter = GuessCsvDelimiter(Text);
    const TCsvDialect dialect = Dialect(G, delimiter);
    // A footer shown in the last row stays last: the lines go in its place, and it moves below them as rows
    // are added.
    const TFloatingFooter& footer = G.FloatingFooter();
    const bool footerRow = footer.Visible() && footer.FooterStyle() == TFooterStyle::fsFixedLastRow;
    const int startRow = Insert ? G.RowCount() - (footerRow ? 1 : 0) : G.SaveStartRow();
    const int startCol = G.SaveStartCol();
    const bool hidden = G.SaveHiddenCells();
    const int roomRows = std::max(0, Max_Exchange_Rows - startRow - G.FixedFooters());
    const int roomCols = std::max(0, Max_Exchange_Cols - startCol);
    // One record past the room tells that the file was cut.
    const qsizetype wanted = MaxRows > 0 ? std::min(MaxRows, roomRows + 1) : roomRows + 1;
    QStringList lines = SplitCsvRecords(named ? Text.mid(named) : Text, delimiter, wanted + (G.LoadFirstRow() ? 0 : 1));
    if (!G.LoadFirstRow() && !lines.isEmpty())
        lines.removeFirst();
    qsizetype count = MaxRows > 0 ? std::min<qsizetype>(lines.size(), MaxRows) : lines.size();
    const bool rowsCut = count > roomRows;
    count = std::min<qsizetype>(count, roomRows);
    qsizetype cutLines = 0, firstCut = -1;   // records cut at the column limit, and the first of them
    // Every record is cut into its fields and counted before the grid changes: a refused file leaves it as it was.
    TGridLoadBudget budget(Name);
    std::vector<QStringList> records;
    records.reserve(std::size_t(count));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        QString line = lines[i];
        if (G.OemConvert())
            OemToString(line);
        // One field past the room tells that the line was cut.
        QStringList fields = SplitCsvLine(line, dialect, qsizetype(roomCols) + 1);
        if (fields.size() > roomCols) {
            if (cutLines++ == 0)
                firstCut = i;
            fields.resize(roomCols);
        }
        qsizetype characters = 0;
        for (const QString& field : fields)
            characters += field.size();
        budget.Keep(fields.size(), characters);
        widest = std::max(widest, int(fields.size()));
        records.push_back(std::move(fields));
    }
    lines.clear();
    TFileProgress progress(G.OnFileProgress, &G);
    G.BeginUpdate();
    G.SetRowCount(std::max(G.FixedRows() + 1, startRow + int(count) + G.FixedFooters()));   // never below one row
    // Hidden columns count as columns of the file when they are saved too.
    const int needed = startCol + widest - (hidden ? G.NumHiddenColumns() : 0);
    if (G.ColCount() < needed)
        G.SetColCount(needed);
    try {
        for (int i = 0; i < count; ++i) {
            const QStringList& fields = records[std::size_t(i)];
            for (int f = 0; f < fields.size(); ++f)
                G.LoadCellText(TVxStringGridPrivate::Of(G).FileCol(startCol + f).Value(), startRow + i, fields[f]);
            progress.Report(i + 1, double(count));
        }
    } catch (...) {
        G.EndUpdate();   // a handler's error: what was read stands; the grid paints again
        throw;
    }
    G.EndUpdate();
    if (LeftOut && (rowsCut || cutLines > 0)) {
        // What was cut, and where: a record is counted as the file counts it, a line it skipped included.
        QStringList parts;
        if (rowsCut)
            parts << TVxStringGrid::tr("only its first %1 records were read").arg(roomRows);
        if (cutLines > 0)
            parts << TVxStringGrid::tr("record %1 has more than %2 fields, of which only the first %2 were read")
                             .arg(firstCut + 1 + (G.LoadFirstRow() ? 0 : 1) + (named ? 1 : 0))
                             .arg(roomCols) +
                         (cutLines > 1 ? TVxStringGrid::tr(", and so have %1 more").arg(cutLines - 1) : QString());
        *LeftOut = TVxStringGrid::tr("%1 holds more than a grid takes: %2.")
                       .arg(Name.isEmpty() ? TVxStringGrid::tr("The data") : QLatin1Char('"') + Name + QLatin1Char('"'),
                            parts.join(QLatin1String("; ")));
    }
    G.CellsChanged(TRect{0, 0, G.ColCount(), G.RowCount()});
    G.CellsLoaded();
}

void LoadCsvFile(TVxStringGrid& G, const QString& FileName, int MaxRows, bool Insert, QString* LeftOut)
{
    const QByteArray bytes = ReadGridFile(FileName);
    if (!bytes.isEmpty())
        LoadCsvText(G, GridTextOf(bytes, FileName).Text, MaxRows, Insert, QFileInfo(FileName).fileName(), LeftOut);
}

} // namespace

void TVxStringGrid::SaveToCSV(const QString& FileName, bool Unicode)
{
    TWaitCursor wait;
    TGridTextBytes bytes(Unicode ? TGridTextEncoding::teUtf8Bom : EightBitOrAsked(*this, FileName));
    ForEachCsvLine(*this, [&bytes](const QString& Line) { bytes.AppendLine(Line); });
    WriteGridFile(FileName, bytes.Take());
}

void TVxStringGrid::AppendToCSV(const QString& FileName, bool Unicode)
{
    TWaitCursor wait;
    const QByteArray held = ReadGridFile(FileName);
    QStringList lines;
    ForEachCsvLine(*this, [&lines](const QString& Line) { lines << Line; });
    AppendGridLines(*this, FileName, held, lines, Unicode, TGridTextEncoding::teUtf8Bom);
}

void TVxStringGrid::LoadFromCSV(const QString& FileName, int MaxRows, QString* LeftOut)
{
    LoadCsvFile(*this, FileName, MaxRows, false, LeftOut);
}

void TVxStringGrid::InsertFromCSV(const QString& FileName, int MaxRows, QString* LeftOut)
{
    LoadCsvFile(*this, FileName, MaxRows, true, LeftOut);
}

void TVxStringGrid::LoadFromCSVStream(QIODevice& AStream, int MaxRows, QString* LeftOut)
{
    LoadCsvText(*this, GridTextOf(AStream.readAll(), QString()).Text, MaxRows, false, QString(), LeftOut);
}
