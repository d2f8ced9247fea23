// The grid's clipboard: tab-separated text as spreadsheets write and read it, the grid's own cell block, and
// HTML; and the paste of text blocks that drops of text use too.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/DragDrop.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/paint/ControlLook.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"
#include "grid/model/RichText.h"
#include "grid/model/TextSwap.h"
#include "grid/interaction/CellShownText.h"
#include "platform/Dialogs.h"
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

namespace {

const QString CRLF = QStringLiteral("\r\n");
constexpr QChar Quote = QLatin1Char('"');

bool IsLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// A cell as a spreadsheet puts it on the clipboard: quoted once when it holds a line break, a tab or a leading
// quote, with inner quotes doubled and each line break as one LF (a vertical tab for old spreadsheets).
QString ClipboardCell(QString Text, bool VTBreaks)
{
    // A quote further in does not force quoting: `5" pipe` goes out as it stands, while a cell
    // holding `a"b`, a line break and `c` becomes `"a""b`, one LF, `c"`.
    const bool breaks = Text.contains(QLatin1Char('\r')) || Text.contains(QLatin1Char('\n'));
    if (!breaks && !Text.contains(QLatin1Char('\t')) && !Text.startsWith(Quote))
        return Text;
    const QStringView br = VTBreaks ? QStringView(u"\x0b") : QStringView(u"\n");
    return Quote + SwappedInOnePass(Text, {{u"\r\n", br}, {u"\r", br}, {u"\n", br}, {u"\"", u"\"\""}}) + Quote;
}

// Tab-separated lines of fields. A field that starts with a quote and has a closing quote before a tab, a line
// break or the end is quoted: inner quotes are undoubled and its line breaks (LF, CR LF, CR, vertical tab)
// become CR LF. Any other quote is text. A final line break opens no further line.
QList<QStringList> ParseTabText(const QString& Text)
{
    // The text a, tab, b, CR LF, c gives the lines [a, b] and [c]. An empty text gives no line at
    // all, and an empty line in the middle gives a line with one empty field, so row positions are
    // kept.
    QList<QStringList> lines;
    QStringList fields;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        QString field;
        // Stays negative until a properly closed quoted field is found; the plain reading below
        // then takes the field from its first character, quote included.
        qsizetype end = -1;
        if (Text.at(i) == Quote) {
            for (qsizetype j = i + 1; j < n; ++j) {
                if (Text.at(j) != Quote)
                    continue;
                // Doubled quotes are stepped over as a pair, so the first quote that gets past
                // this test is the only one that may close the field.
                if (j + 1 < n && Text.at(j + 1) == Quote) {
                    ++j;
                    continue;
                }
                if (j + 1 == n || Text.at(j + 1) == QLatin1Char('\t') || IsLineBreak(Text.at(j + 1))) {
                    field = SwappedInOnePass(Text.mid(i + 1, j - i - 1), {{u"\"\"", u"\""},
                                                                          {u"\r\n", CRLF},
                                                                          {u"\r", CRLF},
                                                                          {u"\n", CRLF},
                                                                          {u"\x0b", CRLF}});
                    end = j + 1;
                }
                // A lone quote followed by other text ends the search: `"ab"c` is read again as
                // plain text and keeps both quotes. A quote that is never closed ends up the same
                // way, because the loop runs out with no end set.
                break;
            }
        }
        if (end < 0) {
            end = i;
            while (end < n && Text.at(end) != QLatin1Char('\t') && !IsLineBreak(Text.at(end)))
                ++end;
            field = Text.mid(i, end - i);
        }
        fields << field;
        // From here the position is on a tab, on a line break or at the end of the text, whichever
        // way the field was read.
        i = end;
        if (i >= n)
            break;
        if (Text.at(i) == QLatin1Char('\t')) {
            ++i;   // an empty field at the very end of the text is none
            continue;
        }
        // CR LF counts as one break; stepping over the CR alone would make the LF open an extra
        // empty line.
        i += Text.mid(i, 2) == CRLF ? 2 : 1;
        lines << fields;
        fields.clear();
    }
    // Keeps a last line that has no line break behind it. After a final break the list is empty,
    // so nothing is added.
    if (!fields.isEmpty())
        lines << fields;
    return lines;
}

// A series number as the grid shows its numbers: in FloatFormat, the shortest digits without one.
QString FormatSeriesFloat(double Value, const QString& Format)
{
    if (!Format.isEmpty())
        return FormatValue(Format, Value);
    // QString::number writes a dot whatever the locale, so it is swapped for the separator the
    // user types. SmartFill makes the reverse swap before it parses.
    return QString::number(Value).replace(QLatin1Char('.'), DecimalSeparatorChar());
}

// A selection may be drawn from any corner. Loops that run from Left to Right and Top to Bottom
// would visit no cell if the edges were reversed.
TGridRect Normalized(TGridRect R)
{
    if (R.Left > R.Right)
        std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom)
        std::swap(R.Top, R.Bottom);
    return R;
}

// A selection grown so that merged ranges at its top-left and bottom-right corners are taken whole: a copy
// of part of a merged cell would carry its text without its extent.
TGridRect WithMergedCorners(const TVxStringGrid& G, TGridRect R)
{
    // R must already be normalized, since its Left and Top are taken as the upper corner. If
    // column 3 belongs to a merge over columns 2 and 3, a selection that starts in column 3 is
    // widened to start in column 2.
    const TRect topLeft = G.ShownFullCell(R.Left, R.Top), bottomRight = G.ShownFullCell(R.Right, R.Bottom);
    return TGridRect{std::min(R.Left, topLeft.Left), std::min(R.Top, topLeft.Top),
                     std::max(R.Right, bottomRight.Right), std::max(R.Bottom, bottomRight.Bottom)};
}

} // namespace

// X is the field count of the widest line and Y the number of lines less one, so "a, tab, b, line
// break, c" gives 2 and 1. An empty text gives 1 and 0, the same as a single cell.
TPoint TVxStringGrid::MeasureTabText(const QString& Text)
{
    const QList<QStringList> lines = ParseTabText(Text);
    qsizetype fields = 1;
    for (const QStringList& line : lines)
        fields = std::max(fields, line.size());
    // List sizes are wider than int on 64-bit platforms, so they are capped before the cast
    // instead of wrapping round.
    const auto clamp = [](qsizetype v) { return int(std::min<qsizetype>(v, std::numeric_limits<int>::max())); };
    return TPoint{clamp(fields), clamp(std::max<qsizetype>(0, lines.size() - 1))};
}

// Rows are filtered by their selection flag only when disjunct row selection is on and disjunct
// column selection is off; with both on, RectText filters by column instead. Sizing and building
// both take their rows from here, so their notifications name the same rows.
std::vector<int> TVxStringGridPrivate::CopiedRows(const TGridRect& R, bool OnlySelected)
{
    const bool rows =
        OnlySelected && Shared.FMouseActions->DisjunctRowSelect() && !Shared.FMouseActions->DisjunctColSelect();
    std::vector<int> out;
    for (int r = R.Top; r <= R.Bottom; ++r)
        if (!rows || RowFlagOf(r))
            out.push_back(r);
    return out;
}

// Builds the text in shown columns and reads each cell through its real column. With Announce set,
// every row written is reported before its cells are read.
QString TVxStringGridPrivate::RectText(const TGridRect& R, bool OnlySelected, bool Announce)
{
    const bool cols = OnlySelected && Shared.FMouseActions->DisjunctColSelect();
    QString text;
    for (const int r : CopiedRows(R, OnlySelected)) {
        if (Announce)
            q->ExportNotification(TGridExportState::esExportNewRow, r);
        // A flag rather than a test for the left column, because that column may be skipped as
        // unselected and would leave a stray tab at the start of the line.
        bool first = true;
        for (int c = R.Left; c <= R.Right; ++c) {
            if (cols && !q->GetColSelect(c))
                continue;
            if (!first)
                text += QLatin1Char('\t');
            first = false;
            QString cell;
            const int real = RealOf(TShownCol(c)).Value();
            // The text is passed by reference, so SaveCellText supplies what is exported; decoding
            // and the shown form are applied to that result and not to the stored cell.
            q->SaveCellText(real, r, cell);
            cell = CellShownText(*q, real, r, DecodeWideCellText(cell));
            // A closing tag is what marks the cell as markup, so plain text such as `a < b` is
            // left alone.
            if (!Shared.FNavigation->CopyHTMLTagsToClipboard() && cell.contains(QLatin1String("</")))
                cell = MiniHtmlToPlainText(cell);
            text += ClipboardCell(cell, Settings.ExcelClipboardFormat);
        }
        // Decided by the height of the rectangle, not by the number of rows written: a taller
        // rectangle with one selected row still ends in CR LF. BlockText repeats this condition
        // when it removes the last one.
        if (R.Bottom > R.Top)
            text += CRLF;
    }
    return text;
}

QString TVxStringGrid::RectAsText(const TGridRect& R, bool OnlySelected) { return d->RectText(R, OnlySelected, false); }

// Rows joined by CR LF with none after the last; the clipboard copy keeps the one spreadsheets expect.
QString TVxStringGrid::SelectedText()
{
    return d->BlockText(Selection());
}

QString TVxStringGridPrivate::BlockText(const TGridRect& R)
{
    QString text = q->RectAsText(R, true);
    // The second test matters when no row of a taller block was selected: the text is then empty
    // and there is no break to remove.
    if (R.Bottom > R.Top && text.endsWith(CRLF))
        text.chop(CRLF.size());
    return text;
}

// Puts up to three forms of the same cells into one clipboard entry: the text, then RTF and the
// grid's own block where the options allow them. Listeners hear the start, each row while sizing,
// each row while building, and then the end.
void TVxStringGridPrivate::CopyRectToClipboard(const TGridRect& R, bool OnlySelected)
{
    q->ExportNotification(TGridExportState::esExportStart, -1);
    // Remembered for a later paste, which hands it to CellsPasted as the place the cells came
    // from.
    Shared.FClipTopLeft = TPoint{R.Left, R.Top};
    // Rows are announced while the copy is sized, telling a part of the grid from all of it, and again while built.
    const TGridExportState sizing = RowExportState(R);
    for (const int r : CopiedRows(R, OnlySelected))
        q->ExportNotification(sizing, r);
    const QString text = RectText(R, OnlySelected, true);
    q->ExportNotification(TGridExportState::esExportDone, -1);
    auto* data = new QMimeData;
    data->setText(text);
    const int topLeftCol = RealOf(TShownCol(R.Left)).Value();
    // Only the top-left cell can supply the RTF form, however large the block is. A cell whose
    // text is hidden does not supply it, so that text is not given away here.
    const QString topLeft = q->Cells(topLeftCol, R.Top);
    if (Shared.FNavigation->AllowRTFClipboard() && topLeft.contains(QLatin1String("{\\")) &&
        !q->HidesCellText(topLeftCol, R.Top)) {
        // A rich text written by a program may hold characters past Latin-1: the writer escapes them.
        const bool rich = ClassifyCellText(topLeft, false) == TCellTextKind::ctkRich;
        const QByteArray rtf = rich ? RichTextForExchange(topLeft).toLatin1() : topLeft.toLatin1();
        // The native RTF format gets a closing zero byte; the MIME form below carries the same
        // bytes without it.
        data->setData(DragFormatMimeType(CF_RTF_NAME), rtf + '\0');
        if (rich)
            data->setData(QLatin1String(CF_RTF_MIME), rtf);
    }
    if (Shared.FNavigation->AllowFmtClipboard())
        data->setData(DragFormatMimeType(CF_GRIDCELLS_NAME), RectBinStream(R, true));   // no drag head here
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void TVxStringGrid::CopySelectionToClipboard()
{
    // Disjunct rows or columns are picked out only while the formatted block is off. With it on,
    // the whole selection rectangle is copied, because RectBinStream is given a rectangle and no
    // selection filter.
    const bool fmt = d->Shared.FNavigation->AllowFmtClipboard();
    if (d->Shared.FMouseActions->DisjunctRowSelect() && !fmt)
        d->CopyRectToClipboard(
            TGridRect{FixedCols(), SaveStartRow(), ColCount() - FixedRightCols() - 1, SaveEndRow()}, true);
    else if (d->Shared.FMouseActions->DisjunctColSelect() && !fmt)
        d->CopyRectToClipboard(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, true);
    else
        d->CopyRectToClipboard(WithMergedCorners(*this, Normalized(Selection())), false);
    // Kept until the next paste, which passes it to CellsPasted; the cut methods overwrite it once
    // their copy is done.
    d->Shared.FClipLastOp = TClipOperation::coCopy;
}

void TVxStringGrid::CopyToClipBoard()
{
    d->CopyRectToClipboard(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, false);
    d->Shared.FClipLastOp = TClipOperation::coCopy;
}

void TVxStringGridPrivate::MarkRowModified(TShownRow Row)
{
    if (q->ShowModified().Enabled())
        q->SetRowModified(RealOf(Row).Value(), true);
}

void TVxStringGrid::CutToClipboard()
{
    // The copy has to come first, as the loop below empties the same cells. It also records a
    // copy, which is why the cut is recorded at the very end.
    CopyToClipBoard();
    BeginUpdate();
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        // A cell that may not be edited is copied but keeps its text, unless the clipboard is
        // allowed to write everywhere.
        for (int c = SaveStartCol(); c <= SaveEndCol(); ++c)
            if (d->Shared.FNavigation->AllowClipboardAlways() || IsEditable(c, r))
                SetCells(d->RealOf(TShownCol(c)).Value(), r, QString());
        d->MarkRowModified(TShownRow(r));
    }
    EndUpdate();
    d->Shared.FClipLastOp = TClipOperation::coCut;
}

void TVxStringGrid::CutSelectionToClipboard()
{
    CopySelectionToClipboard();
    // The same grown rectangle that a plain copy uses, so a merged cell that was copied whole is
    // also emptied whole.
    const TGridRect s = WithMergedCorners(*this, Normalized(Selection()));
    BeginUpdate();
    if (d->Shared.FMouseActions->DisjunctRowSelect()) {
        // Goes through every row below the fixed ones, since flagged rows need not lie within the
        // current selection rectangle.
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (d->RowFlagOf(r)) {
                ClearRows(r, 1);
                d->MarkRowModified(TShownRow(r));
            }
    } else if (d->Shared.FMouseActions->DisjunctColSelect()) {
        // ClearCols takes a real column, or a shown one that it maps itself while hidden cells are saved.
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (GetColSelect(c))
                ClearCols(SaveHiddenCells() ? c : d->RealOf(TShownCol(c)).Value(), 1);
    } else {
        // May be null when the grid has no undo store, hence the tests. The sequence groups all
        // cells of the cut into one undo step.
        ZIveDoziVadeZizi* undo = UndoRedo();
        if (undo)
            undo->StartSequence();
        for (int r = s.Top; r <= s.Bottom; ++r) {
            for (int c = s.Left; c <= s.Right; ++c) {
                if (!d->Shared.FNavigation->AllowClipboardAlways() && !IsEditable(c, r))
                    continue;
                const int real = d->RealOf(TShownCol(c)).Value();
                // Registered before the cell is emptied, because StoredText must still return the
                // old text.
                if (undo)
                    undo->RegisterChange(real, r, StoredText(real, r), QString());
                SetCells(real, r, QString());
            }
            d->MarkRowModified(TShownRow(r));
        }
        // Column by column: a hidden column between the cut ones keeps its objects.
        if (d->Shared.FNavigation->AllowFmtClipboard())
            for (int c = s.Left; c <= s.Right; ++c) {
                const int real = d->RealOf(TShownCol(c)).Value();
                FreeCellObjects(real, s.Top, real, s.Bottom);
            }
        if (undo)
            undo->StopSequence();
    }
    EndUpdate();
    d->Shared.FClipLastOp = TClipOperation::coCut;
    CellsChanged(d->RealCellsRect(s));   // real columns, as a paste reports them
}

void TVxStringGrid::CopyToClipBoardAsHTML()
{
    // Pictures go where they outlive the copy, linked by their full path; the page is UTF-8 under text/html,
    // and plain text gets the page as it is.
    const QString html = SaveToHTMLString(QDir::tempPath() + QStringLiteral("/VxGridClipboard/"));
    auto* data = new QMimeData;
    data->setHtml(html);
    data->setText(html);
    QGuiApplication::clipboard()->setMimeData(data);
}

// ACol is a real column, unlike the shown columns the paste loops count in. The undo entry is made
// first, while the old text is still stored.
void TVxStringGrid::PasteCellText(int ACol, int ARow, const QString& Value)
{
    if (ZIveDoziVadeZizi* undo = UndoRedo())
        undo->RegisterChange(ACol, ARow, StoredText(ACol, ARow), Value);
    const TCellType type = GetCellType(ACol, ARow);
    // A check box cell is ticked only by text equal to CheckTrue; any other value, an empty one
    // included, unticks it.
    if (type == TCellType::ctCheckBox || type == TCellType::ctVirtCheckBox)
        ChangeCheckBoxState(ACol, ARow, Value == CheckTrue());
    else
        SetCellEx(ACol, ARow, Value);
    // Hidden columns shift positions: real column 5 may be shown as column 3, and then it is
    // column 3 that needs repainting.
    const int shown = d->ShownOf(TRealCol(ACol)).Value();
    if (shown != ACol)
        RepaintCell(shown, ARow);
}

// Only the target rectangle matters here; the source position and the operation are passed in but
// not used.
void TVxStringGrid::CellsPasted(TPoint, const TGridRect& R, TClipOperation)
{
    for (int r = R.Top; r <= R.Bottom; ++r)
        d->MarkRowModified(TShownRow(r));
}

bool TVxStringGrid::AllowFormattedClipboard()
{
    return d->Shared.FNavigation->AllowFmtClipboard();
}

// Takes a shown start column and returns the number of cells written. Rows and Cols report the
// extent of the text that was reached, including cells skipped as not editable or refused by a
// handler, so the count can be smaller than their product.
int TVxStringGrid::PasteTextBlock(int ACol, int ARow, int& Rows, int& Cols, const QString& Text, bool Dropped)
{
    Rows = Cols = 0;
    // Dropped text skips the editing checks, but in return it never inserts rows or enlarges the
    // grid: whatever does not fit is left out.
    const bool always = Dropped || d->Shared.FNavigation->AllowClipboardAlways();
    if (ACol < 0 || ARow < 0 ||
        (!Options().testFlag(TGridOption::goEditing) && !always && !d->Shared.FMouseActions->RangeSelectAndEdit()))
        return 0;
    const QList<QStringList> lines = ParseTabText(Text);
    ZIveDoziVadeZizi* undo = UndoRedo();
    if (undo)
        undo->StartSequence();
    BeginUpdate();
    int count = 0;
    TGridRect pasted{ACol, ARow, ACol, ARow};
    for (int i = 0; i < lines.size(); ++i) {
        const int row = ARow + i;
        ImportNotification(d->Shared.FPasteAll ? TGridImportState::isImportNewRow : TGridImportState::isImportSelRow,
                           row);
        const QStringList& fields = lines[i];
        // An empty line parses as one empty field, and no row is inserted for it.
        const bool emptyLine = fields.size() == 1 && fields[0].isEmpty();
        if (!Dropped && d->Shared.FNavigation->ClipboardPasteAction() == TClipboardPasteAction::paInsert && !emptyLine)
            InsertRows(row, 1);
        // A footer shown from the last row stays last, below the pasted lines.
        const int footer = FHideLastRow ? 1 : 0;
        // With 10 rows and a footer, row 9 is the footer's place, so the grid grows to 9 + 1 + 1 =
        // 11 rows. Where growth is not allowed, the break drops this line and all that follow, and
        // Rows keeps the count reached before it.
        if (row >= RowCount() - footer) {
            if (Dropped || !d->Shared.FNavigation->AllowClipboardRowGrow() || row >= Max_Exchange_Rows)
                break;
            SetRowCount(row + 1 + footer);
        }
        Rows = i + 1;
        // Counts the fields in the text, even those the column limit below cuts off.
        Cols = std::max(Cols, int(fields.size()));
        for (int j = 0; j < fields.size(); ++j) {
            const int col = ACol + j;
            if (col >= ColCount()) {
                if (Dropped || !d->Shared.FNavigation->AllowClipboardColGrow() || col >= Max_Exchange_Cols)
                    break;
                SetColCount(col + 1);
            }
            if (!always && !IsEditable(col, row))
                continue;
            const int real = d->RealOf(TShownCol(col)).Value();
            // The prefix marks an encoded wide text. Handlers get it decoded, and it is encoded
            // again just before it is stored, so a handler's change to the value survives both
            // steps.
            const bool wide = fields[j].startsWith(QLatin1String("|\\"));
            QString value = wide ? DecodeWideCellText(fields[j]) : fields[j];
            bool allow = true;
            const TBeforeCellPasteEvent& before = wide ? OnClipboardBeforePasteWideCell : OnClipboardBeforePasteCell;
            if (before)
                before(this, col, row, value, allow);
            if (!allow)
                continue;
            PasteCellText(real, row, wide ? EncodeWideCellText(value) : value);
            ++count;
            pasted.Right = std::max(pasted.Right, col);
            pasted.Bottom = std::max(pasted.Bottom, row);
            const TAfterCellPasteEvent& after = wide ? OnClipboardAfterPasteWideCell : OnClipboardAfterPasteCell;
            if (after)
                after(this, col, row, value);
        }
    }
    EndUpdate();
    if (undo)
        undo->StopSequence();
    // Called after the update ends and the undo sequence is closed. CellsPasted gets shown
    // columns, whereas CellsChanged gets the rectangle converted to real ones.
    CellsPasted(d->Shared.FClipTopLeft, pasted, d->Shared.FClipLastOp);
    CellsChanged(d->RealCellsRect(pasted));
    return count;
}

// Tries the richest form first: the grid's own block, then RTF, then text. Returns the number of
// cells pasted and sets Rows and Cols to the block's size.
int TVxStringGridPrivate::PasteClipboardAt(int ACol, int ARow, int& Rows, int& Cols)
{
    Rows = Cols = 0;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return 0;
    const QString cellsType = DragFormatMimeType(CF_GRIDCELLS_NAME);
    if (q->AllowFormattedClipboard() && data->hasFormat(cellsType)) {
        const QByteArray stream = data->data(cellsType);
        std::int32_t id = 0;
        // The first tells that the block's size was read and room was made, the second that its
        // cells were loaded. They differ when loading fails after the size is known.
        bool read = false, loaded = false;
        // Read once: the block's size makes room for it before its cells are written.
        const auto makeRoom = [&](int BlockCols, int BlockRows, std::int32_t ID) {
            read = true;
            Cols = BlockCols, Rows = BlockRows, id = ID;
            q->PasteStarting();
            // Pasting 4 columns at column 8 of a 10 column grid asks for 12 columns, capped at the
            // exchange limit.
            if (Shared.FNavigation->AllowClipboardColGrow() && ACol + Cols > q->ColCount())
                q->SetColCount(std::min(ACol + Cols, Max_Exchange_Cols));
            const int footer = q->FHideLastRow ? 1 : 0;   // a footer shown from the last row stays below
            if (Shared.FNavigation->ClipboardPasteAction() == TClipboardPasteAction::paInsert)
                q->InsertRows(ARow, Rows);
            else if (Shared.FNavigation->AllowClipboardRowGrow() && ARow + Rows > q->RowCount() - footer)
                q->SetRowCount(std::min(ARow + Rows + footer, Max_Exchange_Rows));
        };
        try {
            // A paste places the cells where it is made: even a whole grid's copy replaces nothing else.
            loaded = LoadBinStream(TPoint{ACol, ARow}, stream, false, false, QString(), makeRoom);
        } catch (const EVxGridError& e) {   // past the load budget: nothing is pasted
            ShowMessage(QString::fromUtf8(e.what()));
            return 0;
        }
        // Once the size has been read the result is final, with a count of 0 if loading failed:
        // the grid may already have grown, so no other form is tried. If the size was never read,
        // RTF and text get their turn.
        if (read) {
            int count = 0;
            if (loaded) {
                // The stream's id tells whether this grid wrote the block. For a block from
                // elsewhere the remembered copy position means nothing, so -1, -1 is passed
                // instead.
                q->CellsPasted(id == BinStreamID() ? Shared.FClipTopLeft : TPoint{-1, -1},
                               TGridRect{ACol, ARow, ACol + Cols - 1, ARow + Rows - 1}, Shared.FClipLastOp);
                count = Cols * Rows;
            }
            q->PasteFinished();
            return count;
        }
        Rows = Cols = 0;
    }
    const TEnumFormats formats(data);
    if (Shared.FNavigation->AllowRTFClipboard() && formats.HasRTF()) {
        if (q->IsEditable(ACol, ARow))
            q->PasteCellText(RealOf(TShownCol(ACol)).Value(), ARow, formats.RTF());
        Rows = Cols = 1;
        // Reports a size of 1 by 1 but a count of 0, which keeps PasteSelectionFromClipboard from
        // starting a smart fill after RTF.
        return 0;
    }
    if (data->hasText())
        return q->PasteTextBlock(ACol, ARow, Rows, Cols, data->text());
    return 0;
}

void TVxStringGrid::PasteFromClipboard()
{
    ImportNotification(TGridImportState::isImportStart, -1);
    // Makes PasteTextBlock announce its rows as new rows; the selection paste clears this to
    // announce selected rows.
    d->Shared.FPasteAll = true;
    int rows = 0, cols = 0;
    d->PasteClipboardAt(SaveStartCol(), SaveStartRow(), rows, cols);
    ImportNotification(TGridImportState::isImportDone, -1);
    CellsLoaded();
}

void TVxStringGrid::PasteSelectionFromClipboard()
{
    ImportNotification(TGridImportState::isImportStart, -1);
    d->Shared.FPasteAll = false;
    const TGridRect s = WithMergedCorners(*this, Normalized(Selection()));
    // With whole rows selected, the paste starts at the first column that is not fixed, whichever
    // column the selection began in.
    const int left = Options().testFlag(TGridOption::goRowSelect) ? FixedCols() : s.Left;
    int rows = 0, cols = 0;
    const int pasted = d->PasteClipboardAt(left, s.Top, rows, cols);
    const int selected = (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
    // A block pasted into one cell leaves nothing further to fill.
    if (d->Shared.FNavigation->AllowSmartClipboard() && selected > 1 && pasted > 0 && pasted != selected)
        d->SmartFill(TGridRect{left, s.Top, s.Right, s.Bottom}, pasted, rows, cols);
    ImportNotification(TGridImportState::isImportDone, -1);
    CellsLoaded();
}

// Writes the text from the selection's top-left cell onward, past the selection if it is larger.
// Unlike PasteTextBlock it consults neither the growth options nor the paste handlers, and
// enlarges the grid up to the exchange limits.
void TVxStringGrid::SetSelectionAsText(const QString& Value)
{
    const TGridRect s = Normalized(Selection());
    const QList<QStringList> lines = ParseTabText(Value);
    int right = s.Left, bottom = s.Top;
    BeginUpdate();
    for (int i = 0; i < lines.size(); ++i) {
        const int row = s.Top + i;
        if (row >= RowCount()) {
            if (row >= Max_Exchange_Rows)
                break;
            SetRowCount(row + 1);
        }
        for (int j = 0; j < lines[i].size() && s.Left + j < Max_Exchange_Cols; ++j) {
            const int col = s.Left + j;
            if (col >= ColCount())
                SetColCount(col + 1);
            SetGridCell(d->RealOf(TShownCol(col)).Value(), row, lines[i][j]);
            right = std::max(right, col);
        }
        bottom = row;
    }
    EndUpdate();
    CellsChanged(d->RealCellsRect(TGridRect{s.Left, s.Top, right, bottom}));
}

// Dates go on by the first two's difference in years, months and days, times by their difference.
void TVxStringGridPrivate::DateSeries(const std::vector<TPoint>& Cells, const QString& First, const QString& Second,
                                      const std::function<void(int, int, QString)>& Fill)
{
    // The first text alone decides how both are read, so a date followed by a bare time fails to
    // parse and fills nothing.
    const bool dates = First.contains(DateSeparatorChar());
    auto parse = [dates](const QString& t, TDateTime& v) { return dates ? ParseShortDateTime(t, v) : ParseTimeOfDay(t, v); };
    TDateTime d1 = 0, d2 = 0;
    if (!parse(First, d1) || !parse(Second, d2))
        return;
    const QDate a = DateOf(d1), b = DateOf(d2);
    // 15 January and 15 February 2024 give 0 years, 1 month and 0 days, so the step is one month
    // and not the 31 days between them.
    const int years = b.year() - a.year(), months = b.month() - a.month(), days = b.day() - a.day();
    TDateTime running = d2;
    try {
        // The first two cells are the sample and stay untouched. Each later value is built on the
        // one before it.
        for (std::size_t k = 2; k < Cells.size(); ++k) {
            running = IncDateParts(years, months, days, running, d2 - d1);
            Fill(Cells[k].X, Cells[k].Y, dates ? FormatShortDate(running) : FormatTimeOfDay(running, true));
        }
    } catch (const EConvertError&) {
        // a date that does not exist ends the series
    }
}

// Continues a paste over the rest of the selection, with the pasted cells already in place. One
// cell is copied everywhere, a single column or row is continued as a series or repeated, and a
// wider selection repeats a one-row or one-column block.
void TVxStringGridPrivate::SmartFill(const TGridRect& Sel, int Pasted, int Rows, int Cols)
{
    q->PasteStarting();
    const bool always = Shared.FNavigation->AllowClipboardAlways();
    // Applies the same editability test and handlers to each cell as PasteTextBlock. Value is a
    // copy, so what a handler changes in one cell does not carry over to the next.
    auto fill = [&](int c, int r, QString Value) {
        if (!always && !q->IsEditable(c, r))
            return;
        bool allow = true;
        if (q->OnClipboardBeforePasteCell)
            q->OnClipboardBeforePasteCell(q, c, r, Value, allow);
        if (!allow)
            return;
        q->PasteCellText(RealOf(TShownCol(c)).Value(), r, Value);
        if (q->OnClipboardAfterPasteCell)
            q->OnClipboardAfterPasteCell(q, c, r, Value);
    };
    auto textOf = [this](int c, int r) {
        const int real = RealOf(TShownCol(c)).Value();
        bool checked = false;
        // Check boxes are read as the texts PasteCellText compares with, so a repeated tick
        // arrives as a tick.
        if (q->GetCellType(real, r) == TCellType::ctCheckBox && q->GetCheckBoxState(real, r, checked))
            return checked ? q->CheckTrue() : q->CheckFalse();
        return q->Cells(real, r);
    };
    const bool column = Sel.Left == Sel.Right, row = Sel.Top == Sel.Bottom;
    if (Pasted == 1) {
        const QString text = textOf(Sel.Left, Sel.Top);
        for (int r = Sel.Top; r <= Sel.Bottom; ++r)
            for (int c = Sel.Left; c <= Sel.Right; ++c)
                if (c != Sel.Left || r != Sel.Top)
                    fill(c, r, text);
        q->CellsPasted(Shared.FClipTopLeft, Sel, TClipOperation::coCopy);
    } else if (column || row) {
        std::vector<TPoint> cells;
        for (int r = Sel.Top; r <= Sel.Bottom; ++r)
            for (int c = Sel.Left; c <= Sel.Right; ++c)
                cells.push_back(TPoint{c, r});
        // Needs at least two cells, which the caller ensures by calling only when more than one is
        // selected.
        const QString first = textOf(cells[0].X, cells[0].Y), second = textOf(cells[1].X, cells[1].Y);
        bool ok1 = false, ok2 = false;
        const QChar decimal = DecimalSeparatorChar();
        const QChar timeSep = TimeSeparatorChar();
        auto dateLike = [&](const QString& t) { return LooksLikeDate(t) || t.contains(timeSep); };
        if (dateLike(first) && dateLike(second)) {
            DateSeries(cells, first, second, fill);
            ok1 = ok2 = true;   // a series that cannot go on simply ends
        } else if (first.contains(decimal) || second.contains(decimal)) {
            QString a = first, b = second;
            const double v1 = a.replace(decimal, QLatin1Char('.')).toDouble(&ok1);
            const double v2 = b.replace(decimal, QLatin1Char('.')).toDouble(&ok2);
            for (std::size_t k = 2; ok1 && ok2 && k < cells.size(); ++k)
                fill(cells[k].X, cells[k].Y, FormatSeriesFloat(v1 + double(k) * (v2 - v1), q->FloatFormat()));
        } else {
            // Whole numbers stay in 64-bit integers: 10 and 20 go on with 10 + 2 * 10 = 30. If
            // either text is not a number, nothing is filled here and the repetition below takes
            // over.
            const qint64 v1 = first.toLongLong(&ok1), v2 = second.toLongLong(&ok2);
            for (std::size_t k = 2; ok1 && ok2 && k < cells.size(); ++k)
                fill(cells[k].X, cells[k].Y, QString::number(v1 + qint64(k) * (v2 - v1)));
        }
        if (!ok1 || !ok2) {
            // Texts repeat by the copied block's extent along the selection.
            const std::size_t extent = std::size_t(std::max(1, column ? Rows : Cols));
            // Reads cells this loop has already filled, so three texts A, B, C over seven cells
            // give A B C A B C A. The minimum extent of 1 makes every cell read an earlier one and
            // not itself.
            for (std::size_t k = extent; k < cells.size(); ++k)
                fill(cells[k].X, cells[k].Y, textOf(cells[k - extent].X, cells[k - extent].Y));
            q->CellsPasted(Shared.FClipTopLeft, Sel, TClipOperation::coCopy);
        }
    } else if (Rows == 1) {
        // The first row already holds the paste, so the clipboard is pasted again at each row
        // below it. A formatted block calls PasteStarting and PasteFinished on each of these
        // passes, inside the pair made by this method.
        for (int r = Sel.Top + 1; r <= Sel.Bottom; ++r) {
            int rows = 0, cols = 0;
            PasteClipboardAt(Sel.Left, r, rows, cols);
        }
    } else if (Cols == 1) {
        for (int c = Sel.Left + 1; c <= Sel.Right; ++c) {
            int rows = 0, cols = 0;
            PasteClipboardAt(c, Sel.Top, rows, cols);
        }
    }
    q->CellsChanged(RealCellsRect(Sel));
    q->PasteFinished();
}
