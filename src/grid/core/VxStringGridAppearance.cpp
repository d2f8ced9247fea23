#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/foundation/MiniHtml.h"
#include <algorithm>

void TVxStringGrid::SetSelection(const TGridRect& Value)
{
    TBaseGrid::SetSelection(Value);
    if (d->Shared.FActiveCellShow) {
        for (int c = 0; c < ColCount(); ++c)
            InvalidateCell(c, 0);
        for (int r = 0; r < RowCount(); ++r)
            InvalidateCell(0, r);
    }
    if (ActiveRowShow())
        for (int c = 0; c < ColCount(); ++c)
            InvalidateCell(c, Value.Bottom);
}

// The current cell moves to (ACol, ARow) without passing SetSelection: what marks the current cell outside it
// (the row indicator, the headers, the active row, cell borders) is painted again where it was and where it goes.
void TVxStringGridPrivate::RepaintForMove(const TGridRect& OldSel, int ACol, int ARow)
{
    const int oldCol = q->Col(), oldRow = q->Row();
    if (!q->RowIndicator().Empty() && q->FixedCols() > 0) {
        q->RepaintCell(0, oldRow);
        q->RepaintCell(0, ARow);
    }
    if (Shared.FActiveCellShow) {
        q->RepaintCellHeaders(oldCol, oldRow, ACol, ARow);
        if (OldSel.Left != oldCol && OldSel.Top != oldRow)
            q->RepaintCellHeaders(OldSel.Left, OldSel.Top, OldSel.Left, OldSel.Top);
    }
    if (q->ActiveRowShow()) {
        q->RepaintRow(ARow);
        q->RepaintRow(OldSel.Top);
    }
    if (q->UseCellBorders())
        q->RepaintRect(TRect{q->FixedCols(), OldSel.Top, q->FixedCols() + q->VisibleColCount(), OldSel.Bottom});
}

// The selection moves to a cell past the grid, so nothing shows as selected.
void TVxStringGrid::HideSelection()
{
    d->Shared.FOldSelection = Selection();
    const TGridRect outside{ColCount(), RowCount(), ColCount(), RowCount()};
    TBaseGrid::SetSelection(outside);
    d->Shared.FHiddenSelection = Selection();
    d->Shared.FSelHidden = true;
}

void TVxStringGrid::UnHideSelection()
{
    d->Shared.FSelHidden = false;
    if (d->Shared.FOldSelection.Top < RowCount() && d->Shared.FOldSelection.Left < ColCount()) {
        SetSelection(d->Shared.FOldSelection);
        return;
    }
    const int row = d->Shared.FFixedRowAlways && RowCount() == FixedRows() ? 0 : FixedRows();
    const int col = d->Shared.FFixedColAlways && ColCount() == FixedCols() ? 0 : FixedCols();
    SetSelection(TGridRect{col, row, col, row});
}

void TVxStringGrid::UpdateEditMode()
{
    SelectCell(Col(), Row());
}

void TVxStringGrid::SetHighlightColor(TColor Value)
{
    SetProperty(d->Shared.FHighlightColor, Value, [this] {
        SetHtmlHighlightColors(d->Shared.FHighlightColor, d->Shared.FHighlightTextColor);
        Invalidate();
    });
}

void TVxStringGrid::SetHighlightTextColor(TColor Value)
{
    SetProperty(d->Shared.FHighlightTextColor, Value, [this] {
        SetHtmlHighlightColors(d->Shared.FHighlightColor, d->Shared.FHighlightTextColor);
        Invalidate();
    });
}

TColor TVxStringGrid::ArrowColor() const
{
    return d->Shared.FArrows[0] ? d->Shared.FArrows[0]->Color() : clLime;
}

void TVxStringGrid::SetArrowColor(TColor Value)
{
    for (int i = 0; i < 4; ++i)
        if (TArrowWindow* arrow = d->Arrow(i))
            arrow->SetColor(Value);
}

// Following the office theme lands with the theme area; the search footer follows at once.
void TVxStringGrid::SetAutoThemeAdapt(bool Value)
{
    SetProperty(d->Shared.FAutoThemeAdapt, Value,
                [this] { d->Shared.FSearchFooter->SetAutoThemeAdapt(d->Shared.FAutoThemeAdapt); });
}

namespace {
// The registered notifiers still alive, the one named removed, when it is given, with those a program freed.
void PruneNotifiers(std::vector<std::weak_ptr<TGridChangeNotifier>>& List, const TGridChangeNotifier* Removed)
{
    std::erase_if(List, [Removed](const std::weak_ptr<TGridChangeNotifier>& n) {
        const auto alive = n.lock();
        return !alive || alive.get() == Removed;
    });
}
}  // namespace

void TVxStringGrid::RegisterNotifier(const std::shared_ptr<TGridChangeNotifier>& ANotifier)
{
    auto& list = d->Shared.FNotifierList;
    PruneNotifiers(list, nullptr);
    if (ANotifier && std::none_of(list.begin(), list.end(), [&](const auto& n) { return n.lock() == ANotifier; }))
        list.push_back(ANotifier);
}

void TVxStringGrid::UnRegisterNotifier(const TGridChangeNotifier* ANotifier)
{
    PruneNotifiers(d->Shared.FNotifierList, ANotifier);
}

void TVxStringGrid::CellsChanged(const TRect& R)
{
    if (OnCellsChanged)
        OnCellsChanged(this, R);
    // A notifier may unregister itself, or another, while it is told: the list is read from a copy.
    const auto notifiers = d->Shared.FNotifierList;
    for (const std::weak_ptr<TGridChangeNotifier>& registered : notifiers)
        if (const auto notifier = registered.lock())
            notifier->CellsChanged(R);
}

void TVxStringGrid::Notification(QObject* AComponent)
{
    if (!d->Shared.FDestroying && AComponent && AComponent == d->Shared.FSyncGrid->Grid())
        d->Shared.FSyncGrid->SetGrid(nullptr);
}
