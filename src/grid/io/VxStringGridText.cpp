// The grid's own text forms: the native format in files and streams, fixed-width files and the ASCII table.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/DragDrop.h"
#include "grid/io/GridFile.h"
#include "grid/io/GridFileProgress.h"
#include "grid/io/GridLimits.h"
#include "grid/io/GridTextFile.h"
#include "grid/io/WaitCursor.h"
#include "grid/model/CodePage.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "grid/model/TextSwap.h"
#include "grid/interaction/CellShownText.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The toolkit's strict text-to-integer conversion.
int StrictInt(const QString& S)
{
    bool ok = false;
    const int v = S.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(("'" + S + "' is not a valid integer value").toStdString());
    return v;
}

// Column, row and text of a native cell line; the row reads as 0 when the line has a single comma.
void SplitCellLine(const QString& Line, int& Col, int& Row, QString& Text)
{
    const qsizetype first = Line.indexOf(QLatin1Char(','));
    const QString rest = first < 0 ? Line : Line.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    Col = first < 0 ? 0 : LeadingInt(Line.left(first));
    Row = second < 0 ? 0 : LeadingInt(rest.left(second));
    Text = second < 0 ? rest : rest.mid(second + 1);
}

// A bare LF ends a line of the file as surely as a CR does: masked like one, it cannot spill the rest of the
// text into a cell line of its own.
QString MaskFileLineBreaks(const QString& S)
{
    if (S.contains(QLatin1Char('\r')) || !S.contains(QLatin1Char('\n')))
        return MaskLineBreaks(S);
    return CharsSwapped(S, {{QLatin1Char('\n'), QChar(8)}, {QChar(0), QChar(1)}});
}

// A fixed-width record is one line: a field ends at its first line break.
QString FirstLine(const QString& S)
{
    qsizetype end = 0;
    while (end < S.size() && S.at(end) != QLatin1Char('\r') && S.at(end) != QLatin1Char('\n'))
        ++end;
    return S.left(end);
}

// Fixed-width and ASCII columns count characters, as the programs that write and read them do: an emoji, two
// UTF-16 units, takes one place.
qsizetype CharCount(QStringView S)
{
    qsizetype n = S.size();
    for (qsizetype i = 1; i < S.size(); ++i)
        n -= S.at(i).isLowSurrogate() && S.at(i - 1).isHighSurrogate();
    return n;
}

// Up to N characters of S from character From on; a pair is never cut.
QStringView CharMid(QStringView S, qsizetype From, qsizetype N)
{
    const auto unitAt = [&](qsizetype Start, qsizetype Chars) {
        qsizetype i = Start;
        for (; Chars > 0 && i < S.size(); --Chars)
            i += i + 1 < S.size() && S.at(i).isHighSurrogate() && S.at(i + 1).isLowSurrogate() ? 2 : 1;
        return i;
    };
    const qsizetype start = unitAt(0, From);
    return S.sliced(start, unitAt(start, N) - start);
}

QString Padded(const QString& S, qsizetype Width)
{
    return S + QString(std::max<qsizetype>(0, Width - CharCount(S)), QLatin1Char(' '));
}

// The widest line of a column's export texts over all rows (first lines only without multi-line cells).
int MaxColTextLength(TVxStringGrid& G, TRealCol Col)
{
    int width = 0;
    for (int r = 0; r < G.RowCount(); ++r) {
        QString text;
        G.SaveCellText(Col.Value(), r, text);
        const QStringList lines = text.split(CRLF);
        for (qsizetype i = 0; i < (G.Multilinecells() ? lines.size() : 1); ++i)
            width = std::max(width, int(CharCount(lines[i])));
    }
    return width;
}

void FinishLoad(TVxStringGrid& G)
{
    G.CellsChanged(TRect{0, 0, G.ColCount(), G.RowCount()});
    G.CellsLoaded();
}

// Ends a load begun with BeginUpdate however it ends: a refusal half way leaves what was read, painted.
struct TFinishLoad {
    TVxStringGrid& G;
    ~TFinishLoad()
    {
        G.EndUpdate();
        FinishLoad(G);
    }
};

// Raises ColCount by the hidden columns while the writers address them as ordinary columns.
class THiddenColumnsShown {
public:
    explicit THiddenColumnsShown(TVxStringGrid& G) : G(G), FAdded(G.SaveHiddenCells() ? G.NumHiddenColumns() : 0)
    {
        G.SetColCount(G.ColCount() + FAdded);
    }
    ~THiddenColumnsShown() { G.SetColCount(G.ColCount() - FAdded); }
    THiddenColumnsShown(const THiddenColumnsShown&) = delete;
    THiddenColumnsShown& operator=(const THiddenColumnsShown&) = delete;

private:
    TVxStringGrid& G;
    int FAdded;
};

QString AlignedText(const QString& Text, int Width, TAlignment HA)
{
    QString s = Text;
    if (HA == TAlignment::taRightJustify)
        s.prepend(QString(std::max<qsizetype>(0, Width - CharCount(s)), QLatin1Char(' ')));
    else if (HA == TAlignment::taCenter)
        while (CharCount(s) < Width)
            s = QLatin1Char(' ') + s + QLatin1Char(' ');
    return s;
}

QStringList AsciiLines(TVxStringGrid& G)
{
    THiddenColumnsShown hidden(G);
    const TVxStringGridPrivate& d = TVxStringGridPrivate::Of(G);
    const int firstCol = G.SaveFixedCells() || G.SaveFixedCols() ? 0 : G.FixedCols();
    const int firstRow = G.SaveFixedCells() || G.SaveFixedRows() ? 0 : G.FixedRows();
    std::vector<int> widths;
    for (int c = firstCol; c < G.ColCount(); ++c)
        widths.push_back(MaxColTextLength(G, d.FileCol(c)));
    QStringList lines;
    G.ExportNotification(TGridExportState::esExportStart, firstRow);
    for (int r = firstRow; r < G.RowCount(); ++r) {
        G.ExportNotification(TGridExportState::esExportNextRow, r);
        QString line;
        QStringList more;   // continuation lines of multi-line cells
        for (int c = firstCol; c < G.ColCount(); ++c) {
            const int real = d.FileCol(c).Value();
            const int width = widths[std::size_t(c - firstCol)];
            QString text;
            G.SaveCellText(real, r, text);
            text = CellShownText(G, real, r, text);
            QStringList parts = text.split(CRLF);
            TAlignment ha = TAlignment::taLeftJustify;
            TVAlignment va = TVAlignment::vtaTop;
            G.GetCellAlignment(real, r, ha, va);
            if (G.Multilinecells())
                for (qsizetype i = 1; i < parts.size(); ++i) {
                    if (more.size() < i)
                        more << QString();
                    QString& next = more[i - 1];
                    next = Padded(next, CharCount(line));
                    next += Padded(AlignedText(parts[i], width, ha), width + 1);
                }
            line += Padded(AlignedText(parts.front(), width, ha), width + 1);
        }
        lines << line << more;
    }
    return lines;
}

// The ASCII table's lines, ExportNotification's end sent however they end.
QStringList AsciiExport(TVxStringGrid& G)
{
    struct TDone {
        TVxStringGrid& G;
        ~TDone() { G.ExportNotification(TGridExportState::esExportDone, -1); }
    } done{G};
    return AsciiLines(G);
}

} // namespace

void TVxStringGrid::SaveToFile(const QString& FileName, bool Unicode)
{
    const int lastCol = d->SavedEndCol(), lastRow = d->FileEndRow();
    QStringList lines;
    lines << QStringLiteral("%1,%2").arg(lastCol - SaveStartCol() + 1).arg(lastRow - SaveStartRow() + 1);
    for (int c = SaveStartCol(); c <= lastCol; ++c)
        lines << QStringLiteral("cw %1,%2").arg(c).arg(ColWidths(c));
    TFileProgress progress(OnFileProgress, this);
    ExportNotification(TGridExportState::esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= lastRow; ++r) {
        ExportNotification(TGridExportState::esExportNextRow, r);
        for (int c = SaveStartCol(); c <= lastCol; ++c) {
            QString text;
            SaveCellText(d->FileCol(c).Value(), r, text);
            if (!text.isEmpty())
                lines << QStringLiteral("%1,%2,").arg(c).arg(r) + MaskFileLineBreaks(text);
        }
        progress.Report(r - SaveStartRow(), lastRow - SaveStartRow());
    }
    ExportNotification(TGridExportState::esExportDone, -1);
    SaveGridLines(FileName, lines, Unicode ? TGridTextEncoding::teUtf16Bom : EightBitOrAsked(*this, FileName));
}

void TVxStringGrid::LoadFromFile(const QString& FileName)
{
    const QString content = ReadGridTextFile(FileName);
    TGridLines lines(content);
    QStringView first;
    lines.Next(first);
    const QString head = first.toString();
    const int colOffset = SaveFixedCells() || SaveFixedCols() ? 0 : FixedCols();
    const int rowOffset = SaveFixedCells() || SaveFixedRows() ? 0 : FixedRows();
    const qsizetype comma = head.indexOf(QLatin1Char(','));
    const qint64 cols = qint64(colOffset) + LeadingInt(head.left(comma < 0 ? head.size() : comma));
    const qint64 rows = qint64(rowOffset) + (comma < 0 ? 0 : LeadingInt(head.mid(comma + 1)));
    // No data, or a count no grid has, is a corrupt file; the grid stays as it was.
    if (head.isEmpty() || cols <= 0 || rows <= 0 || cols > Max_Exchange_Cols || rows > INT_MAX)
        throw EVxGridError(("File contains no data or corrupt file " + FileName).toStdString());
    // The grid writes as many rows as it holds, past what other files bring: the budget bounds those past the
    // exchange limit, each counted as a cell, rather than the limit refusing them.
    TGridLoadBudget budget(FileName);
    budget.Keep(std::max<qint64>(0, rows - Max_Exchange_Rows));
    // A file column is a shown column, unless hidden columns are saved: the file then holds the grid's own
    // columns, hidden ones included, and these are not shown ones.
    const bool hidden = SaveHiddenCells();
    const int hiddenCols = hidden ? NumHiddenColumns() : 0;
    TWaitCursor wait;
    const int newCols = int(std::max<qint64>(1, cols - hiddenCols)), newRows = int(rows);
    // The cells the file puts in the grid, or nothing once they pass the budget: counted before the grid changes.
    const auto eachCell = [&](const std::function<void(int, int, const QString&)>& Cell) {
        TGridLines cells(content);
        QStringView next;
        cells.Next(next);   // the head
        while (cells.Next(next)) {
            if (next.isEmpty() || next.startsWith(QLatin1String("cw")))
                continue;
            int col = 0, row = 0;
            QString text;
            SplitCellLine(next.toString(), col, row, text);
            if (col >= 0 && row >= 0 && col < newCols + hiddenCols && row < newRows)
                Cell(col, row, text);
        }
    };
    eachCell([&](int, int, const QString& Text) { budget.Keep(1, Text.size()); });
    BeginUpdate();
    TFinishLoad finish{*this};
    SetColCount(newCols);
    SetRowCount(newRows + FixedFooters());   // every record, and the footer's row after them
    for (QStringView next; lines.Next(next);) {
        if (!next.startsWith(QLatin1String("cw")))
            continue;
        const QString line = next.toString();
        const qsizetype at = line.indexOf(QLatin1Char(','));
        const int index = LeadingInt(line.mid(3, at < 0 ? -1 : at - 3));
        const int width = at < 0 ? -1 : LeadingInt(line.mid(at + 1));
        if (at >= 0 && index >= 0 && index < ColCount() && width >= 0)
            SetColWidths(index, width);
    }
    TFileProgress progress(OnFileProgress, this);
    eachCell([&](int Col, int Row, const QString& Text) {
        LoadCellText(d->FileCol(Col).Value(), Row, UnmaskLineBreaks(Text, Multilinecells()));
        progress.Report(Row, RowCount() - 1);
    });
}

void TVxStringGrid::SaveToStream(QIODevice& Stream)
{
    const int lastRow = d->FileEndRow();
    QString text =
        QStringLiteral("%1,%2").arg(SaveEndCol() - SaveStartCol() + 1).arg(lastRow - SaveStartRow() + 1) + CRLF;
    for (int c = 0; c < ColCount(); ++c)
        text += QStringLiteral("cw %1,%2").arg(c).arg(ColWidths(c)) + CRLF;
    ExportNotification(TGridExportState::esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= lastRow; ++r) {
        ExportNotification(TGridExportState::esExportNextRow, r);
        for (int c = SaveStartCol(); c <= SaveEndCol(); ++c) {
            QString cell;
            SaveCellText(d->RealOf(TShownCol(c)).Value(), r, cell);
            if (!cell.isEmpty())
                text += QStringLiteral("%1,%2,").arg(c - SaveStartCol()).arg(r - SaveStartRow()) +
                        MaskLineBreaks(cell) + CRLF;
        }
    }
    ExportNotification(TGridExportState::esExportDone, -1);
    const QByteArray bytes = Utf16LeWithBom(text).mid(2);
    if (Stream.write(bytes) != bytes.size())
        throw EVxGridError("Stream write error");
}

void TVxStringGrid::LoadFromStream(QIODevice& Stream)
{
    // One line of UTF-16 units up to a CR; the LF after it is skipped.
    auto readLine = [&Stream](QString& Line) {
        Line.clear();
        char unit[2];
        while (Stream.read(unit, 2) == 2) {
            const char16_t ch = char16_t(quint8(unit[0]) | (quint8(unit[1]) << 8));
            if (ch == u'\r') {
                Stream.read(unit, 2);
                return true;
            }
            Line += QChar(ch);
        }
        return !Line.isEmpty();
    };
    QString line;
    if (Stream.atEnd() || !readLine(line) || line.isEmpty())
        return;
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const qint64 cols = qint64(StrictInt(line.left(comma))) + SaveStartCol();
    const qint64 rows = qint64(StrictInt(comma < 0 ? QString() : line.mid(comma + 1))) + SaveStartRow();
    if (cols < 0 || rows < 0 || cols > Max_Exchange_Cols || rows > Max_Exchange_Rows)
        throw EVxGridError("Stream read error");
    // The block is read whole and counted before the grid changes.
    struct TStreamCell {
        qint64 Col, Row;
        QString Text;
    };
    std::vector<std::pair<int, int>> widths;
    std::vector<TStreamCell> cells;
    TGridLoadBudget budget{QString()};
    while (!Stream.atEnd()) {
        const qint64 start = Stream.pos();
        readLine(line);
        if (line.startsWith(QLatin1String("cw"))) {
            const QString rest = line.mid(3);
            const qsizetype at = rest.indexOf(QLatin1Char(','));
            const int index = StrictInt(rest.left(at)), width = StrictInt(at < 0 ? QString() : rest.mid(at + 1));
            if (index >= 0 && index < cols && width >= 0)
                widths.emplace_back(index, width);
            continue;
        }
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (first <= 0 || second < 0) {
            Stream.seek(start);   // the native block ends here; what follows is someone else's
            break;
        }
        const qint64 col = qint64(SaveStartCol()) + StrictInt(line.left(first));
        const qint64 row = qint64(SaveStartRow()) + StrictInt(line.mid(first + 1, second - first - 1));
        if (col >= 0 && row >= 0 && col < cols && row < rows) {
            budget.Keep(1, line.size() - second - 1);
            cells.push_back(TStreamCell{col, row, line.mid(second + 1)});
        }
    }
    TFinishLoad finish{*this};
    BeginUpdate();
    SetColCount(int(cols));
    SetRowCount(int(rows) + FixedFooters());   // every record, and the footer's row after them
    for (const auto& [index, width] : widths)
        SetColWidths(index, width);
    for (const TStreamCell& cell : cells)
        LoadCellText(d->RealOf(TShownCol(int(cell.Col))).Value(), int(cell.Row),
                     UnmaskLineBreaks(cell.Text, Multilinecells()));
}

void TVxStringGrid::SaveToFixed(const QString& FileName, TIntList& Widths)
{
    THiddenColumnsShown hidden(*this);
    for (int c = SaveStartCol() + Widths.Count(); c <= SaveEndCol(); ++c)
        Widths.Add(MaxColTextLength(*this, d->FileCol(c)) + 1);
    QStringList lines;
    struct TDone {
        TVxStringGrid& G;
        ~TDone() { G.ExportNotification(TGridExportState::esExportDone, -1); }
    } done{*this};
    ExportNotification(TGridExportState::esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= d->FileEndRow(); ++r) {
        ExportNotification(TGridExportState::esExportNextRow, r);
        QString line;
        for (int c = SaveStartCol(); c <= SaveEndCol(); ++c) {
            QString text;
            SaveCellText(d->FileCol(c).Value(), r, text);
            const int width = std::max(0, Widths.Items(c - SaveStartCol()));
            line += Padded(CharMid(FirstLine(text), 0, width).toString(), width);
        }
        lines << line;
    }
    CreateGridFile(FileName, GridLinesBytes(lines, EightBitOrAsked(*this, FileName)));
}

void TVxStringGrid::LoadFromFixed(const QString& FileName, TIntList& Positions, bool DoTrim, int MaxRows)
{
    // What is there but cannot be read says why.
    if (Path_Missing(FileName))
        throw EVxGridError(("File " + FileName + " not found").toStdString());
    const QString content = ReadGridTextFile(FileName);
    std::vector<int> p;
    for (int i = 0; i < Positions.Count(); ++i)
        p.push_back(Positions.Items(i));
    std::sort(p.begin(), p.end());
    for (int i = 0; i < int(p.size()); ++i)
        Positions.SetItems(i, p[std::size_t(i)]);
    const int newCols = p.empty() ? ColCount() : std::min<int>(FixedCols() + int(p.size()) - 1, Max_Exchange_Cols);
    // Any limit but -1 loads at least one line.
    const qsizetype count = MaxRows == -1 ? std::numeric_limits<qsizetype>::max() : std::max(1, MaxRows);
    // The fields the lines put in the grid, counted before the grid changes.
    const auto eachLine = [&](const std::function<void(int, QStringView)>& Line) {
        TGridLines lines(content);
        int row = SaveStartRow();
        QStringView line;
        for (qsizetype n = 0; n < count && row < Max_Exchange_Rows && lines.Next(line); ++n, ++row)
            Line(row, line);
    };
    const auto field = [&](QStringView Line, std::size_t K) {
        const QStringView text = CharMid(Line, std::max(0, p[K - 1] - 1), std::max(0, p[K] - p[K - 1]));
        return DoTrim ? text.trimmed() : text;
    };
    const std::size_t fields = std::clamp<qsizetype>(newCols - SaveStartCol() + 1, 0, qsizetype(p.size()));
    TGridLoadBudget budget(FileName);
    eachLine([&](int, QStringView Line) {
        for (std::size_t k = 1; k < fields; ++k)
            budget.Keep(1, field(Line, k).size());
    });
    BeginUpdate();
    TFinishLoad finish{*this};
    SetColCount(newCols);
    eachLine([&](int Row, QStringView Line) {
        if (Row >= RowCount() - FixedFooters())
            SetRowCount(Row + 1 + FixedFooters());   // the footer's row stays after the records
        for (std::size_t k = 1; k < fields; ++k)
            LoadCellText(d->RealOf(TShownCol(SaveStartCol() + int(k) - 1)).Value(), Row, field(Line, k).toString());
    });
}

void TVxStringGrid::SaveToASCII(const QString& FileName, bool Unicode)
{
    TWaitCursor wait;
    const QStringList lines = AsciiExport(*this);
    SaveGridLines(FileName, lines, Unicode ? TGridTextEncoding::teUtf16Bom : EightBitOrAsked(*this, FileName));
}

void TVxStringGrid::AppendToASCII(const QString& FileName, bool Unicode)
{
    TWaitCursor wait;
    const QByteArray held = !Path_Missing(FileName) ? ReadGridFile(FileName) : QByteArray();
    AppendGridLines(*this, FileName, held, AsciiExport(*this), Unicode, TGridTextEncoding::teUtf16Bom);
}
