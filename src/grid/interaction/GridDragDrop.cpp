/*
 * Takes drops into the grid and drags cells, rows and columns out of it. A press on a selected
 * cell only arms a drag; OleDragMove starts it once the pointer has moved far enough, and
 * otherwise OleDragNotStarted treats the release as a click. StartOleDrag notes the source block,
 * waits for the drag to end and clears the source after a move. A drop on the same grid runs
 * meanwhile and records in the shared Aux fields where the data landed, so that RemoveDragSource
 * spares those cells. TargetAt finds the cell both for hovering and for dropping.
 */
#include "grid/interaction/GridDragDrop.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "grid/model/RichText.h"
#include "platform/Dialogs.h"
#include <QLabel>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>

namespace {
// Out of 255: the dragged picture is about three quarters opaque.
constexpr int kDragImageAlpha = 192;
} // namespace

// ---- Settings ----

void TDragDropSettings::Assign(const TDragDropSettings& Source)
{
    const bool target = F.OleDropTarget;
    F = Source.F;
    F.OleDropTarget = target;
    // These two flags act beyond the settings record, so they go through their setters: one
    // registers or revokes the drop target, the other switches rich-text drops.
    SetOleDropTarget(Source.F.OleDropTarget);
    SetOleDropRTF(Source.F.OleDropRTF);
    AcceptChanged();
}

void TDragDropSettings::SetOleAcceptFiles(bool v)
{
    F.OleAcceptFiles = v;
    AcceptChanged();
}

void TDragDropSettings::SetOleAcceptText(bool v)
{
    F.OleAcceptText = v;
    AcceptChanged();
}

void TDragDropSettings::SetOleAcceptURLs(bool v)
{
    F.OleAcceptURLs = v;
    AcceptChanged();
}

void TDragDropSettings::SetOleDropTarget(bool v)
{
    // Stored before the grid is told, and AcceptChanged runs last so that a target made in between
    // gets the accept flags.
    F.OleDropTarget = v;
    if (FOwner)
        FOwner->SetOleDropTargetEnabled(v);
    AcceptChanged();
}

void TDragDropSettings::SetOleDropRTF(bool v)
{
    F.OleDropRTF = v;
    SetRTFDropEnabled(v);
}

// Does nothing while there is no owner or no drop target; a target made later reads the same flags
// in its constructor. Columns are accepted whatever the settings say.
void TDragDropSettings::AcceptChanged()
{
    if (TGridDropTarget* target = FOwner ? FOwner->GridDropTarget() : nullptr) {
        target->SetAcceptText(F.OleAcceptText);
        target->SetAcceptFiles(F.OleAcceptFiles);
        target->SetAcceptURLs(F.OleAcceptURLs);
        target->SetAcceptCols(true);
    }
}

// ---- The grid's side ----

void TVxStringGrid::SetOleDropTargetEnabled(bool Value)
{
    if (IsDesigning())
        return;
    if (Value && !d->Aux.FGridDropTarget) {
        d->Aux.FGridDropTarget = std::make_unique<TGridDropTarget>(this);
        d->Aux.FGridDropTarget->Register(viewport());
        d->Aux.FOleDropTargetAssigned = true;
    } else if (!Value && d->Aux.FGridDropTarget) {
        // Dropping the filter object revokes the registration at once.
        d->Aux.FGridDropTarget.reset();
        viewport()->setAcceptDrops(false);
        d->Aux.FOleDropTargetAssigned = false;
    }
}

// Notes a column dragged out of a list. DropCol uses the three fields and resets them; -1 in
// FOleDragCol means that no list drag is pending.
void TVxStringGrid::OleColumnDragStart(int ACol, int AIndex, QListWidget* AList)
{
    d->Aux.FOleDragCol = ACol;
    d->Aux.FOleDragIndex = AIndex;
    d->Aux.FOleDragList = AList;
}

// ---- Drop target ----

TGridDropTarget::TGridDropTarget(TVxStringGrid* AGrid) : TVXGDropTarget(nullptr), FGrid(AGrid)
{
    const TDragDropSettings& s = AGrid->DragDropSettings();
    SetAcceptText(s.OleAcceptText());
    SetAcceptFiles(s.OleAcceptFiles());
    SetAcceptURLs(s.OleAcceptURLs());
    SetAcceptCols(true);
}

// pt is in screen coordinates, and a negative Col or Row means no cell there. With 10 records and
// both entire rows and appending on, a drop below the bottom of row 9 gives Row 9 with Append set,
// and the data then goes after that row instead of before it.
TGridDropTarget::TTarget TGridDropTarget::TargetAt(QPoint pt, bool Column) const
{
    TTarget t;
    t.Client = FGrid->viewport()->mapFromGlobal(pt);
    FGrid->MouseToCell(t.Client.x(), t.Client.y(), t.Col, t.Row);
    // The row the floating footer shows keeps its place in the layout below the last record: no drop lands on it.
    const int records = FGrid->d->RecordsEnd();
    if (t.Row >= records)
        t.Row = -1;
    const TDragDropSettings& s = FGrid->DragDropSettings();
    if (t.Row < 0 && !Column && s.OleEntireRows() && s.OleAppendRows() && records > 0) {
        const int left = FGrid->LeftCol();
        const TRect last = FGrid->CalcCellRect(left, records - 1);
        if (t.Client.y() >= last.Bottom) {
            t.Row = records - 1;
            t.Col = FGrid->FixedCols();
            t.Append = true;
        }
    }
    return t;
}

void TGridDropTarget::HideArrows()
{
    for (TArrowWindow* arrow : FGrid->d->Shared.FArrows)
        if (arrow)
            arrow->hide();
}

// Scrolls at the edges, decides whether a drop is allowed here and places the marker arrows. The
// order of the tests counts, as later ones can overrule those before them.
void TGridDropTarget::DragMouseMove(QPoint pt, bool& Allow, TDropFormats DropFormats)
{
    TVxStringGrid& g = *FGrid;
    const bool column = DropFormats.Contains(TDropFormat::dfCol);
    TTarget t = TargetAt(pt, column);
    g.DragScrollOver(t.Client.x(), t.Client.y(), TDragState::dsDragMove);
    Allow = t.Row >= 0 && t.Col >= 0;
    if (Allow && !column) {
        if ((t.Row == 0 && g.TopRow() > g.FixedRows()) ||
            (t.Client.y() < 8 && g.FixedRows() == 0 && g.TopRow() > 0))
            g.SetTopRow(g.TopRow() - 1);
        else if (t.Row == g.TopRow() + g.VisibleRowCount())
            g.SetTopRow(g.TopRow() + 1);
        // Horizontal steps at most once per grid-timer tick: the step makes the count odd.
        if (g.d->Interaction.FTimerTicks % 2 == 0) {
            if (t.Col == 0 && g.LeftCol() > g.FixedCols()) {
                g.SetLeftCol(g.LeftCol() - 1);
                ++g.d->Interaction.FTimerTicks;
            } else if (t.Col == g.LeftCol() + g.VisibleColCount()) {
                g.SetLeftCol(g.LeftCol() + 1);
                ++g.d->Interaction.FTimerTicks;
            }
        }
    }
    if (column) {
        // A column may also go behind the last one: ColCount() as the target means the end.
        // Otherwise it has to be dropped on a fixed row, outside the fixed columns.
        if (t.Col < 0 && t.Client.x() >= 0) {
            t.Col = g.ColCount();
            t.Row = 0;
            Allow = true;
        } else {
            Allow = Allow && t.Row < g.FixedRows() && t.Col >= g.FixedCols();
        }
    } else if (Allow && t.Row < g.FixedRows() && !(g.FixedRowAlways() && g.RowCount() == 1)) {
        Allow = false;
    }
    if (DropFormats.Contains(TDropFormat::dfFile) || DropFormats.Contains(TDropFormat::dfGridCells))
        Allow = true;
    if (g.OnOleDragOver)
        g.OnOleDragOver(&g, t.Row, t.Col, Allow);
    // The handler may refuse or allow, but where there is no cell only files stay allowed.
    Allow = Allow && ((t.Row >= 0 && t.Col >= 0) || DropFormats.Contains(TDropFormat::dfFile));

    // Taken down before the test below, so a refused position shows no marker left from the last
    // move.
    HideArrows();
    if (!Allow)
        return;
    if (column && g.d->Arrow(1) && g.d->Arrow(0)) {
        TArrowWindow* arwD = g.d->Arrow(1);
        TArrowWindow* arwU = g.d->Arrow(0);
        const int c = std::min(t.Col, g.ColCount() - 1);
        TRect r = g.CalcCellRect(c, 0);
        const int x = t.Col >= g.ColCount() ? r.Right : r.Left;
        arwD->move(g.viewport()->mapToGlobal(QPoint(x - arwD->width() / 2, r.Top - 8)));
        arwU->move(g.viewport()->mapToGlobal(QPoint(x - arwU->width() / 2, r.Bottom)));
        arwD->show();
        arwU->show();
    } else if (!column && t.Row >= 0 && g.d->Arrow(2)) {
        TArrowWindow* arwL = g.d->Arrow(2);
        int row = t.Row;
        bool append = t.Append;
        // Nothing goes above the permanent fixed row, so the marker moves to the top of row 1, or
        // stays on row 0 when that is the only row.
        if (row == 0 && g.FixedRowAlways()) {
            row = 1;
            append = false;
        }
        const int col = g.DragDropSettings().OleEntireRows() ? g.FixedCols() : std::max(t.Col, 0);
        const TRect r = g.CalcCellRect(col, std::min(row, g.RowCount() - 1));
        const int y = append ? r.Bottom : r.Top;
        arwL->move(g.viewport()->mapToGlobal(QPoint(r.Left - 10, y)));
        arwL->show();
    }
}

void TGridDropTarget::DragMouseLeave()
{
    FGrid->DragScrollOver(-1, -1, TDragState::dsDragLeave);
    HideArrows();
}

// The event may veto first, then rows are inserted if the settings ask for it, and last the text
// is pasted and selected. Returns false when nothing was pasted: after a veto, at a position
// without a cell, or when no row could be added.
bool TGridDropTarget::DropText(QPoint pt, const QString& s)
{
    TVxStringGrid& g = *FGrid;
    const TDragDropSettings& dd = g.DragDropSettings();
    TTarget t = TargetAt(pt, false);
    if (t.Append) {
        t.Col = g.FixedCols();
        t.Row = g.d->RecordsEnd() - 1;
    }
    const TPoint size = TVxStringGrid::MeasureTabText(s);   // fields, line breaks
    const bool rowSelect = g.Options().testFlag(TGridOption::goRowSelect);
    if (rowSelect)
        t.Col = dd.OleEntireRows() ? 0 : g.FixedCols();
    bool allow = true;
    if (g.OnOleDrop)
        g.OnOleDrop(&g, t.Row, t.Col, s, allow);
    TGridRect pasted{-1, -1, -1, -1};
    QString leftOut;
    bool taken = false;
    if (allow && t.Row >= 0 && t.Col >= 0) {
        // Inserted rows stay within what a grid takes; the user is told of the rows left out.
        const qint64 lines = qint64(size.Y) + 1;
        int inserted = int(std::min<qint64>(lines, Max_Exchange_Rows));
        // The sum is taken in 64 bits so that it cannot overflow. With room for 10 more rows and
        // 25 lines dropped, 10 rows are inserted and the message tells of 10 of the 25.
        if (dd.OleInsertRows() && g.RowCount() + qint64(inserted) > Max_Exchange_Rows) {
            inserted = std::max(0, Max_Exchange_Rows - g.RowCount());
            leftOut = TVxStringGrid::tr("Only %1 of the %2 dropped rows were added: a grid holds at most %3 rows.")
                          .arg(inserted)
                          .arg(lines)
                          .arg(Max_Exchange_Rows);
        }
        if (t.Row == 0 && g.FixedRowAlways() && g.RowCount() == 1)
            t.Row = 1;
        if (dd.OleInsertRows()) {
            const int oldTop = g.TopRow();
            // Appending shifts no existing record: the grid grows and the block starts below the
            // last record.
            if (t.Append) {
                g.SetRowCount(g.RowCount() + inserted);
                ++t.Row;
            } else {
                // The row-selection flags move with the inserted rows. The source rectangle of a drag out of
                // this very grid follows only rows really inserted at or above it.
                g.InsertRows(t.Row, inserted);
                // A source at rows 5 to 6 stands at 7 to 8 once 2 rows are inserted at row 3;
                // without this shift RemoveDragSource would take out the wrong rows.
                if (g.d->Aux.FOleDragging && dd.OleRemoveRows() && g.d->Aux.FDropSelection.Top >= t.Row) {
                    g.d->Aux.FDropSelection.Top += inserted;
                    g.d->Aux.FDropSelection.Bottom += inserted;
                }
            }
            if (oldTop > g.FixedRows())
                g.SetTopRow(oldTop + 1);
        }
        if (t.Col < g.FixedCols())
            t.Col = g.FixedCols();
        // Only the lines that got rows are pasted: the rest would overwrite the rows after them.
        QString kept = s;
        if (!leftOut.isEmpty()) {
            qsizetype end = 0;   // the text has more line breaks than rows were inserted
            for (int i = 0; i < inserted; ++i)
                end = s.indexOf(QLatin1Char('\n'), end) + 1;
            kept = s.left(end);
        }
        int rows = 0, cols = 0;
        taken = leftOut.isEmpty() || inserted > 0;
        if (taken)
            g.PasteTextBlock(t.Col, t.Row, rows, cols, kept, true);
        // Without row selection, 3 fields and 2 line breaks dropped at column 1, row 4 give
        // columns 1 to 3 and rows 4 to 6, which are then cut to the grid.
        pasted = {t.Col, t.Row, rowSelect ? t.Col + size.X - g.FixedCols() : t.Col + size.X - 1,
                  leftOut.isEmpty() ? t.Row + size.Y : t.Row + std::max(0, inserted - 1)};
        pasted.Right = std::min(pasted.Right, g.ColCount() - 1);
        pasted.Bottom = std::min(pasted.Bottom, g.RowCount() - 1);
        g.SetSelection(pasted);
        // Kept for RemoveDragSource, which spares these cells when the text came from this grid.
        if (g.d->Aux.FOleDragging)
            g.d->Aux.FOleDropBlock = pasted;
    }
    HideArrows();
    if (!leftOut.isEmpty())
        ShowMessage(leftOut);
    if (g.OnOleDropped)
        g.OnOleDropped(&g, allow ? pasted : TGridRect{});
    return taken;
}

// Takes a block in the grid's binary form. A position without a cell has row -1 and so fails the
// test against FixedRows() as well.
bool TGridDropTarget::DropStream(QPoint pt, const QByteArray& Stream)
{
    TVxStringGrid& g = *FGrid;
    const TTarget t = TargetAt(pt, false);
    bool taken = false;
    // A block on a fixed row is refused, as dropped text is.
    if (t.Row >= g.FixedRows() && t.Col >= 0) {
        const int col = std::max(t.Col, g.FixedCols());
        // A whole grid's copy lands as a block where it is dropped, replacing nothing else. A block past the
        // load budget is refused, as a paste is, before any cell changes.
        try {
            taken = g.d->LoadBinStream(TPoint{col, t.Row}, Stream, false, true);
            if (taken && g.d->Aux.FOleDragging) {
                // The landed block has the size of the source: rows 2 to 4 dropped on row 10 land
                // on rows 10 to 12.
                const TGridRect& s = g.d->Aux.FDropSelection;
                g.d->Aux.FOleDropBlock = TGridRect{col, t.Row, col + s.Right - s.Left, t.Row + s.Bottom - s.Top};
            }
        } catch (const EVxGridError& e) {
            HideArrows();
            ShowMessage(QString::fromUtf8(e.what()));
            return false;
        }
    }
    HideArrows();
    if (g.OnOleDropped)
        g.OnOleDropped(&g, g.Selection());
    return taken;
}

// The whole text goes into a single cell and no row is inserted. SetCells counts real columns
// while the mouse gives shown ones, hence the conversion.
bool TGridDropTarget::DropRTF(QPoint pt, const QString& s)
{
    TVxStringGrid& g = *FGrid;
    const TTarget t = TargetAt(pt, false);
    bool allow = true;
    if (g.OnOleDrop)
        g.OnOleDrop(&g, t.Row, t.Col, s, allow);
    const bool taken = allow && t.Row >= 0 && t.Col >= 0;
    if (taken)
        g.SetCells(g.RealOf(TShownCol(t.Col)).Value(), t.Row, s);
    HideArrows();
    return taken;
}

bool TGridDropTarget::DropURL(QPoint pt, const QString& s)
{
    TVxStringGrid& g = *FGrid;
    const TTarget t = TargetAt(pt, false);
    bool allow = true;
    if (g.OnOleDropURL)
        g.OnOleDropURL(&g, t.Row, t.Col, s, allow);
    const bool taken = allow && t.Row >= 0 && t.Col >= 0;
    if (taken)
        g.SetCells(g.RealOf(TShownCol(t.Col)).Value(), t.Row, s);
    HideArrows();
    return taken;
}

// Takes exactly one file. OnOleDropFile is asked about it whatever its kind; OnOleDrop follows
// only when the file is about to be loaded, with -1 for row and column. True is returned only for
// a file read in full.
bool TGridDropTarget::DropFiles(QPoint pt, const QStringList& Files)
{
    HideArrows();
    if (Files.size() != 1)
        return false;
    TVxStringGrid& g = *FGrid;
    const TTarget t = TargetAt(pt, false);
    const QString& name = Files.first();
    bool allow = true;
    if (g.OnOleDropFile)
        g.OnOleDropFile(&g, t.Row, t.Col, name, allow);
    if (!allow)
        return false;
    const QString upper = name.toUpper();
    const bool csv = upper.contains(QLatin1String(".CSV"));
    // A name holding both is a CSV file that merely mentions a spreadsheet; it is read once.
    if (!csv && !upper.contains(QLatin1String(".XLS")))
        return false;
    if (g.OnOleDrop)
        g.OnOleDrop(&g, -1, -1, name, allow);
    if (!allow)
        return false;
    QString error;
    try {
        // A file read in part is loaded, and what was left out is told. A workbook is read whichever of its
        // formats it is in.
        if (csv)
            g.LoadFromCSV(name, -1, &error);
        else
            g.LoadFromXLS(name, &error);
        if (error.isEmpty())
            return true;
    } catch (const std::exception& e) {   // none may reach the event loop
        error = QStringLiteral("\"%1\": %2").arg(QFileInfo(name).fileName(), QString::fromUtf8(e.what()));
    }
    // A file read only in part is not taken whole: a move must not take it from where it came.
    ShowMessage(error);
    return false;
}

// Two kinds of drag end here. A column from a list, noted by OleColumnDragStart, is unhidden and
// moved to the target; any other column is moved if OleColumnReorder is on. OnOleDropCol is called
// in both cases.
bool TGridDropTarget::DropCol(QPoint pt, int Col)
{
    TVxStringGrid& g = *FGrid;
    TTarget t = TargetAt(pt, true);
    if (t.Col < 0)
        t.Col = g.ColCount();
    HideArrows();
    auto moveTo = [&g](int from, int to) {
        const bool enh = g.EnhRowColMove();
        g.SetEnhRowColMove(true);
        g.MoveColumn(from, to);
        g.SetEnhRowColMove(enh);
    };
    if (g.d->Aux.FOleDragCol != -1) {
        // takeItem() hands the item over to the caller, who has to delete it. The index is checked
        // against the list as it is now.
        if (g.d->Aux.FOleDragList && g.d->Aux.FOleDragIndex >= 0 &&
            g.d->Aux.FOleDragIndex < g.d->Aux.FOleDragList->count())
            delete g.d->Aux.FOleDragList->takeItem(g.d->Aux.FOleDragIndex);
        // The list names the column as it stood before any move; it is found through the column order.
        int real = g.d->Aux.FOleDragCol;
        // With the order 2, 0, 1 the column once numbered 0 is found at index 1. A column the
        // order does not hold gives -1, which becomes 0.
        if (g.d->Order.FColumnOrder->Count() > 0)
            real = std::max(0, g.d->Order.FColumnOrder->IndexOf(g.d->Aux.FOleDragCol));
        g.UnHideColumn(real);
        // A drop behind the last column leaves the column where unhiding it put it.
        if (t.Col < g.ColCount())
            moveTo(g.ShownOf(TRealCol(real)).Value(), t.Col);
        // Reset, or the next column drag would be taken for one from the list.
        g.d->Aux.FOleDragCol = -1;
        g.d->Aux.FOleDragIndex = -1;
        g.d->Aux.FOleDragList = nullptr;
    } else if (g.DragDropSettings().OleColumnReorder()) {
        const int to = std::min(t.Col, g.ColCount() - 1);
        const int from = g.ShownOf(TRealCol(Col)).Value();
        if (from != to && from >= 0)
            moveTo(from, to);
    }
    if (g.OnOleDropCol)
        g.OnOleDropCol(&g, t.Row, Col, t.Col);
    // A column is the program's to place (OnOleDropCol): the drop is taken.
    return true;
}

// ---- Drop source ----

void TGridDropSource::CurrentEffect(Qt::DropAction dwEffect)
{
    // Other actions leave the last effect as it was. The codes are those of EffectCode: 1 for a
    // copy, 2 for a move.
    if (dwEffect == Qt::CopyAction)
        FLastEffect = 1;
    else if (dwEffect == Qt::MoveAction)
        FLastEffect = 2;
}


// ---- Starting a drag ----

namespace {

int EffectCode(Qt::DropAction Effect)
{
    return Effect == Qt::MoveAction ? 2 : Effect == Qt::CopyAction ? 1 : 0;
}

// A Top of -1 means that nothing landed in this grid, so no cell lies in the block.
bool InBlock(const TGridRect& Block, int ACol, int ARow)
{
    return Block.Top >= 0 && Block.Contains(ACol, ARow);
}

} // namespace

// Rows picked one by one travel together, every one of them, however little of them the selection covers: the
// move takes them all out of the source.
TGridRect TVxStringGridPrivate::DraggedBlock()
{
    TGridRect block = q->Selection();
    if (!Shared.FMouseActions->DisjunctRowSelect())
        return block;
    int first = -1;
    int last = -1;
    for (int r = q->FixedRows(); r < q->RowCount(); ++r)
        if (RowFlagOf(r)) {
            first = first < 0 ? r : first;
            last = r;
        }
    // With rows 3, 5 and 9 picked the block runs from row 3 to row 9 and keeps the selection's
    // columns; with none picked it is the selection itself.
    if (first >= 0) {
        block.Top = first;
        block.Bottom = last;
    }
    return block;
}

// Returns when the drag is over. The block focus begun here is ended on either way out, and a
// cancelled drag neither changes the source nor fires OnOleDragStop.
void TVxStringGrid::StartOleDrag(int ARow, int ACol)
{
    TGridDropSource source(this);
    if (OnOleDragStart)
        OnOleDragStart(this, ARow, ACol);
    DoStartBlockFocus();
    Qt::DropAction effect = Qt::IgnoreAction;
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // Set before the drag begins, since a drop on this grid runs during it: FOleDragging makes the
    // drop record its place, and the -1 stays if the data went elsewhere.
    d->Aux.FOleDropBlock = TGridRect{-1, -1, -1, -1};
    d->Aux.FOleDragging = true;
    const bool columnDrag = ARow < FixedRows() && d->Aux.FDragDropSettings->OleColumnDragDrop();
    if (d->Aux.FDragDropSettings->ShowCells()) {
        const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
        const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
        const TGridRect s = Selection();
        // Cut to the cells in view, as the picture is grabbed from the viewport. A selection of
        // rows 2 to 50 with rows 10 to 29 visible shows 10 to 29; one wholly out of view gets no
        // picture.
        const TGridRect shown = columnDrag ? TGridRect{ACol, 0, ACol, lastRow}
                                           : TGridRect{std::max(s.Left, LeftCol()), std::max(s.Top, TopRow()),
                                                       std::min(s.Right, lastCol), std::min(s.Bottom, lastRow)};
        // The picture sits 4 pixels right of and below the pointer.
        if (shown.Left <= shown.Right && shown.Top <= shown.Bottom)
            source.SetDragImage(QPixmap::fromImage(d->SelectionToImage(shown)), QPoint(-4, -4));
    }
    if (columnDrag) {
        const long result = BeginColumnDrag(this, source, ACol, offered, effect);
        d->Aux.FOleDragging = false;
        DoEndBlockFocus();
        if (result != DRAGDROP_S_CANCEL && OnOleDragStop)
            OnOleDragStop(this, EffectCode(effect));
        for (TArrowWindow* arrow : d->Shared.FArrows)
            if (arrow)
                arrow->hide();
        return;
    }
    d->Aux.FDropSelection = d->DraggedBlock();
    QByteArray stream;
    if (d->Shared.FNavigation->AllowFmtClipboard())
        stream = d->RectBinStream(d->Aux.FDropSelection, true);
    // The rich text offered is the dragged cell's own, behind any hidden column, 7-bit as other programs read it; a
    // password offers none.
    const int dragged = RealOf(TShownCol(ACol)).Value();
    QString rtf = HidesCellText(dragged, ARow) ? QString() : Cells(dragged, ARow);
    if (ClassifyCellText(rtf, false) == TCellTextKind::ctkRich)
        rtf = RichTextForExchange(rtf);
    const long result = BeginTextDrag(this, source, d->BlockText(d->Aux.FDropSelection), rtf, effect, offered,
                                      d->Shared.FNavigation->AllowFmtClipboard() ? &stream : nullptr);
    d->Aux.FOleDragging = false;
    DoEndBlockFocus();
    if (result == DRAGDROP_S_CANCEL)
        return;
    // OleCopyAlways keeps the source even when the drag ends as a move.
    if (effect == Qt::MoveAction && !d->Aux.FDragDropSettings->OleCopyAlways())
        d->RemoveDragSource();
    if (OnOleDragStop)
        OnOleDragStop(this, EffectCode(effect));
}

// The cells as painted, half see-through, with the fixed line along an edge the grid's fixed cells give them.
QImage TVxStringGridPrivate::SelectionToImage(const TGridRect& ARect)
{
    const TRect a = q->CellRect(ARect.Left, ARect.Top);
    const TRect b = q->CellRect(ARect.Right, ARect.Bottom);
    const QRect area(a.Left + 1, a.Top + 1, b.Right + 1 - a.Left, b.Bottom + 1 - a.Top);
    // This format is not premultiplied, so the alpha can be set below without scaling the colours.
    QImage img = q->viewport()->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor line = ToQColor(q->GridFixedLineColor());
    const TGridOptions options = q->Options();
    for (int y = 0; ARect.Left == 0 && q->FixedCols() > 0 && options.testFlag(TGridOption::goFixedHorzLine) &&
                    y < img.height();
         ++y)
        img.setPixelColor(0, y, line);
    for (int x = 0; ARect.Top == 0 && q->FixedRows() > 0 && options.testFlag(TGridOption::goFixedVertLine) &&
                    x < img.width();
         ++x)
        img.setPixelColor(x, 0, line);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), kDragImageAlpha);
    }
    return img;
}

// Returned hidden and owned by the grid; showing it is left to the caller.
QWidget* TVxStringGrid::SelectionToForm(const TGridRect& ARect)
{
    auto* form = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    form->setAttribute(Qt::WA_ShowWithoutActivating);
    form->setPixmap(QPixmap::fromImage(d->SelectionToImage(ARect)));
    form->adjustSize();
    return form;
}

// Cells or rows the drop wrote over are the moved data itself and stay.
void TVxStringGridPrivate::RemoveDragSource()
{
    const TGridRect source = Aux.FDropSelection;
    const TGridRect landed = Aux.FOleDropBlock;
    q->BeginUpdate();
    // Rows are removed only with both OleRemoveRows and row selection on; otherwise the cells are
    // emptied and the rows stay.
    if (Aux.FDragDropSettings->OleRemoveRows() && q->Options().testFlag(TGridOption::goRowSelect)) {
        if (q->MouseActions().DisjunctRowSelect() && landed.Top < 0) {
            q->RemoveSelectedRows();
        } else {
            // From the bottom up, so a removal does not shift the rows still to be visited. With
            // the source at rows 2 to 4 and the landed block at 4 to 5, rows 3 and 2 go and row 4
            // stays.
            for (int r = source.Bottom; r >= source.Top; --r)
                if (!(landed.Top >= 0 && r >= landed.Top && r <= landed.Bottom) && r < q->RowCount())
                    q->RemoveRowsDirect(r, 1);
        }
    } else if (q->MouseActions().DisjunctRowSelect() && landed.Top < 0) {
        q->ClearSelection();
    } else {
        // With the source at columns and rows 1 to 2 and the landed block at columns and rows 2 to
        // 3, three cells are emptied and cell 2, 2 stays.
        for (int r = source.Top; r <= source.Bottom && r < q->RowCount(); ++r)
            for (int c = source.Left; c <= source.Right && c < q->ColCount(); ++c)
                if (!InBlock(landed, c, r))
                    q->SetCells(RealOf(TShownCol(c)).Value(), r, QString());
    }
    q->EndUpdate();
}

// ---- The mouse's part: arming on a press, starting on a move, a click when nothing moved ----

bool TVxStringGridPrivate::ArmOleDrag(int ACol, int ARow, TShiftState Modifier, int X, int Y)
{
    const bool fixedRow = ARow < q->FixedRows();
    const TRect cell = q->CellRect(ACol, ARow);
    // In a cell from 100 to 180, presses below 104 and above 176 are left to column sizing when
    // that is on.
    const bool nearSide = X < cell.Left + 4 || X > cell.Right - 4;
    // A cell has to be selected to be dragged, or be a header cell while EnhRowColMove is off.
    // Check boxes, an editable grid and selecting by the header keep their presses.
    if (!Aux.FDragDropSettings->OleDropSource() || q->Options().testFlag(TGridOption::goEditing) ||
        !(q->IsSelected(ACol, ARow) || (fixedRow && !Settings.EnhRowColMove)) ||
        q->HasCheckBox(RealOf(TShownCol(ACol)).Value(), ARow) ||
        ((Shared.FMouseActions->ColSelect() || Shared.FMouseActions->AllSelect()) && fixedRow) ||
        ACol < q->FixedCols() || (nearSide && q->Options().testFlag(TGridOption::goColSizing)))
        return false;
    q->setFocus(Qt::MouseFocusReason);
    if (q->TBaseGrid::OnMouseDown)
        q->TBaseGrid::OnMouseDown(q, TMouseButton::mbLeft, Modifier, X, Y);
    // Arms the drag: a move away from FClickPos can start it, and a release before that counts as
    // a click.
    Aux.FSelectionClick = true;
    Aux.FClickPos = QPoint(X, Y);
    if (q->OnClickCell)
        q->OnClickCell(q, ARow, ACol);
    return true;
}

bool TVxStringGridPrivate::OleDragMove(TShiftState Shift, int X, int Y)
{
    // On the resizer's square the held button resizes the selection; it does not drag it.
    if (!Aux.FSelectionClick || !Shift.testFlag(TShiftStateItem::ssLeft) || !Aux.FDragDropSettings->OleDropSource() ||
        q->GridState() == TGridState::gsColSizing || OnSelectionResizer(X, Y))
        return false;
    // After a press at 50, 50 a move to 53, 53 still counts as a click, while 54, 50 is far enough
    // for a drag.
    if (std::abs(X - Aux.FClickPos.x()) <= 3 && std::abs(Y - Aux.FClickPos.y()) <= 3)
        return false;
    const TGridCoord hit = q->MouseCoord(X, Y);
    if (hit.X < 0 || hit.Y < 0)
        return false;
    // Cleared before the handler and the drag run, so that this press cannot start a second drag
    // or end as a click.
    Aux.FSelectionClick = false;
    const int realCol = RealOf(TShownCol(hit.X)).Value();
    bool allow = !(Aux.FDragDropSettings->OleColumnsOnly() && hit.Y >= q->FixedRows());
    if (allow && q->OnOleDrag)
        q->OnOleDrag(q, hit.Y, realCol, q->Cells(realCol, hit.Y), allow);
    if (!allow) {
        if (q->GridState() == TGridState::gsNormal)
            q->SetGridState(TGridState::gsSelecting);   // the drag turns into a range selection
        return false;
    }
    q->StartOleDrag(hit.Y, realCol);
    return true;
}

// Makes up for the press, which was held back for a drag: the new selection is set on release
// instead. True means the release was dealt with here, including the call of MouseUp.
bool TVxStringGridPrivate::OleDragNotStarted(int ACol, int ARow, TShiftState Shift, int X, int Y)
{
    if (!Aux.FSelectionClick)
        return false;
    Aux.FSelectionClick = false;
    if (ARow < q->FixedRows() || ACol < q->FixedCols())
        return false;
    const bool ctrl = Shift.testFlag(TShiftStateItem::ssCtrl);
    // With Ctrl, or without it if the mouse settings say so, the click toggles this row; a plain
    // click drops the picked rows and selects as usual.
    if (q->MouseActions().DisjunctRowSelect()) {
        if (ctrl || q->MouseActions().DisjunctRowSelectNoCtrl()) {
            q->SetRowSelect(ARow, !q->GetRowSelect(ARow));
            q->MouseUp(TMouseButton::mbLeft, Shift, X, Y);
            return true;
        }
        q->ClearRowSelect();
    }
    // Column 0 is repainted for the current row before and after, as SetSelection can change which
    // row that is.
    q->RepaintCell(0, q->Row());
    if (q->Options().testFlag(TGridOption::goRowSelect))
        q->SetSelection(TGridRect{q->FixedCols(), ARow, q->ColCount() - 1, ARow});
    else
        q->SetSelection(TGridRect{ACol, ARow, ACol, ARow});
    q->RepaintCell(0, q->Row());
    return false;
}
