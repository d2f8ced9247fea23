// Controls embedded in cells.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/ControlList.h"
#include <algorithm>

// Keeps widgets in step with the grid cells they belong to. The cell's properties hold the widget,
// while a shared list records it under its real column and row, so entries stay valid when hidden
// rows or columns shift the shown numbers. Setting a control writes to both places, and the update
// pass walks the list to position or hide each widget. Scrolling runs that pass again, and moves
// of rows or columns renumber the list.
QWidget* TVxStringGrid::CellControls(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->Control() : nullptr;
}

void TVxStringGrid::SetCellControls(int c, int r, QWidget* Value)
{
    TControlList& list = *d->Shared.FControlList;
    TCellProperties* p = GetCellProperties(c, r);
    if (!p)
        return;
    // The row arrives as a shown number, but the list is keyed by the real one; the column is used
    // as it comes.
    const int real = RealOf(TShownRow(r)).Value();
    if (!Value) {
        if (p->Control()) {
            if (const int i = list.ControlIndex(c, real); i >= 0)
                list.RemoveControl(i);
        }
        p->SetControl(nullptr);
        return;
    }
    // Dropping the old entry first keeps one list entry per cell, so two widgets are never placed
    // over the same one.
    if (const int i = list.ControlIndex(c, real); i >= 0)
        list.RemoveControl(i);
    list.AddControl(c, real, Value);
    p->SetControl(Value);
    // Geometry is set in viewport coordinates, and Qt hides a widget whose parent changes, so the
    // update that shows it must follow.
    Value->setParent(viewport());
    CellControlsUpdate(false);   // placed over its cell, or hidden with a hidden column
}

void TVxStringGrid::CellControlsUpdate(bool rebuildlist)
{
    d->FollowCellScrollBar();
    TControlList& list = *d->Shared.FControlList;
    if (!rebuildlist && list.Count() == 0)
        return;
    if (rebuildlist) {
        list.Clear();
        for (int c = 0; c < AllColCount(); ++c)
            for (int r = 0; r < RowCount(); ++r)
                if (QWidget* w = CellControls(c, r))
                    list.AddControl(c, RealOf(TShownRow(r)).Value(), w);
    }
    // With LeftCol 3 and VisibleColCount 5, lastCol is 8: column 8 is still placed and column 9 is
    // hidden.
    const int lastCol = LeftCol() + VisibleColCount();   // the partly shown column and row count as in view
    const int lastRow = TopRow() + VisibleRowCount();
    for (int i = 0; i < list.Count(); ++i) {
        const TControlItem* item = list.Control(i);
        QWidget* w = item->Control();
        if (!w)
            continue;
        if (IsHiddenRow(item->Y()) || IsHiddenColumn(item->X())) {
            w->hide();
            continue;
        }
        const int c = ShownOf(TRealCol(item->X())).Value();
        const int r = ShownOf(TRealRow(item->Y())).Value();
        // Fixed columns and rows don't scroll, so each is exempt from the range test on its own
        // axis only.
        const bool fixedCol = c < FixedCols(), fixedRow = r < FixedRows();
        if ((!fixedCol && (c < LeftCol() || c > lastCol)) || (!fixedRow && (r < TopRow() || r > lastRow))) {
            w->hide();
            continue;
        }
        const TRect R = CellRect(c, r);
        // Starts one pixel up and left, keeping the right and bottom edges: a cell from 10 to 60
        // gives x 9 and width 51.
        w->setGeometry(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
        w->show();
    }
}

// NewIndex returns the new real index, or a negative number to drop the entry and hide its widget.
// Carried matters only when rows move: entries in columns it rejects keep their row. The walk runs
// backwards so that a removal doesn't shift entries still to be visited.
void TVxStringGridPrivate::RenumberControls(bool Rows, const std::function<int(int)>& NewIndex,
                                            const std::function<bool(int)>& Carried)
{
    TControlList& list = *Shared.FControlList;
    for (int i = list.Count() - 1; i >= 0; --i) {
        TControlItem* item = list.Control(i);
        if (Rows && Carried && !Carried(item->X()))
            continue;
        const int at = NewIndex(Rows ? item->Y() : item->X());
        if (at >= 0) {
            Rows ? item->MoveTo(item->X(), at) : item->MoveTo(at, item->Y());
            continue;
        }
        if (QWidget* w = item->Control())
            w->hide();
        list.RemoveControl(i);
    }
}

void TVxStringGrid::TopLeftChanged()
{
    TBaseGrid::TopLeftChanged();
    d->FollowEditedCell();
    MoveFocusWindow();
    UpdateFooter();   // it shows the columns from the left one on
    CellControlsUpdate(false);
    d->RepaintMetroBars();
    // A linked grid scrolls along; a link back to this grid stops where the two agree.
    const TSyncGrid& sync = *d->Shared.FSyncGrid;
    if (TStringGrid* other = sync.Grid()) {
        // The bounds test leaves a shorter grid where it is: top row 25 isn't passed on to a grid
        // of 20 rows.
        if (sync.ScrollVertical() && other->TopRow() != TopRow() && TopRow() < other->RowCount())
            other->SetTopRow(TopRow());
        if (sync.ScrollHorizontal() && other->LeftCol() != LeftCol() && LeftCol() < other->ColCount())
            other->SetLeftCol(LeftCol());
    }
}
