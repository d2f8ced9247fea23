// Controls embedded in cells.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/ControlList.h"
#include <algorithm>
#include <unordered_map>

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
    const int real = RealRowIndex(r);
    if (!Value) {
        if (p->Control()) {
            if (const int i = list.ControlIndex(c, real); i >= 0)
                list.RemoveControl(i);
        }
        p->SetControl(nullptr);
        return;
    }
    if (const int i = list.ControlIndex(c, real); i >= 0)
        list.RemoveControl(i);
    list.AddControl(c, real, Value);
    p->SetControl(Value);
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
                    list.AddControl(c, RealRowIndex(r), w);
    }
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
        const int r = DisplRowIndex(item->Y());
        const bool fixedCol = c < FixedCols(), fixedRow = r < FixedRows();
        if ((!fixedCol && (c < LeftCol() || c > lastCol)) || (!fixedRow && (r < TopRow() || r > lastRow))) {
            w->hide();
            continue;
        }
        const TRect R = CellRect(c, r);
        w->setGeometry(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
        w->show();
    }
}

void TVxStringGridPrivate::RenumberControls(bool Rows, const std::function<int(int)>& NewIndex)
{
    TControlList& list = *Shared.FControlList;
    for (int i = list.Count() - 1; i >= 0; --i) {
        TControlItem* item = list.Control(i);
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

// Called before the rows go, while their real numbers can still be read.
void TVxStringGridPrivate::ControlRowsRemoved(int DisplRow, int Count)
{
    if (Shared.FControlList->Count() == 0)
        return;
    std::vector<int> gone;
    for (int k = 0; k < Count; ++k)
        gone.push_back(q->RealRowIndex(DisplRow + k));
    RenumberControls(true, [&gone](int r) {
        if (std::find(gone.begin(), gone.end(), r) != gone.end())
            return -1;
        return r - int(std::count_if(gone.begin(), gone.end(), [r](int g) { return g < r; }));
    });
}

// A sort or block move carries the cells of the rows it moves, and so their controls; Perm names display rows.
// OnlyCol >= 0: only that real column moved; KeepCol0: column 0 stayed where it was.
void TVxStringGridPrivate::ControlRowsReordered(const std::vector<int>& Perm, int First, const std::vector<int>& Moved,
                                                int OnlyCol, bool KeepCol0)
{
    TControlList& list = *Shared.FControlList;
    if (list.Count() == 0)
        return;
    std::unordered_map<int, int> to;
    for (int i : Moved)
        to[q->RealRowIndex(Perm[std::size_t(i)])] = q->RealRowIndex(First + i);
    for (int i = 0; i < list.Count(); ++i) {
        TControlItem* item = list.Control(i);
        if ((OnlyCol >= 0 && item->X() != OnlyCol) || (KeepCol0 && item->X() == 0))
            continue;
        if (const auto it = to.find(item->Y()); it != to.end())
            item->MoveTo(item->X(), it->second);
    }
    q->CellControlsUpdate(false);
}

void TVxStringGrid::TopLeftChanged()
{
    TBaseGrid::TopLeftChanged();
    CellControlsUpdate(false);
}
