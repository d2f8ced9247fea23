/*
 * Finishes the loading of a string grid and copies one string grid into another, with a few small
 * helpers for repainting and for finding the enclosing window. Ending a load records the grid's
 * present state as the baseline in the shared and settings data. Copying runs in a fixed order:
 * look and option groups, then removal of this grid's own filters, hiding and merges, then counts
 * and sizes, and the cell texts last, when both grids show the same layout.
 */
#include "grid/core/GridSettings.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/paint/ControlLook.h"
#include <QDialog>
#include <QMainWindow>

void TVxStringGrid::EndLoading()
{
    if (!d->Shared.FLoading)
        return;
    // Cleared before Loaded runs, so an EndLoading call made from inside it returns at once.
    d->Shared.FLoading = false;
    Loaded();
}

void TVxStringGrid::Loaded()
{
    d->Shared.FRememberedCursor = Cursor();
    ShowColumnHeaders();
    ShowRowHeaders();
    // The qualified calls read the base grid's own counts, and the minimum and the given count
    // start out equal.
    d->Shared.FFixedRowsMin = d->Shared.FFixedRowsGiven = TBaseGrid::FixedRows();
    d->Shared.FFixedColsMin = d->Shared.FFixedColsGiven = TBaseGrid::FixedCols();
    d->Settings.MinRowHeight = DefaultRowHeight();
    d->LoadSavedColSizes();
    // Set after LoadSavedColSizes, so this minimum is not yet in place while the saved widths are
    // loaded.
    d->Settings.MinColWidth = 10;
    d->Shared.FLargestRowCount = RowCount();
    d->Shared.FLoaded = true;
    // The option is turned into the navigation setting and then taken out of the option set, the
    // other options staying as they are; from here on Options no longer reports it.
    if (Options().testFlag(TGridOption::goAlwaysShowEditor)) {
        d->Shared.FNavigation->SetAlwaysEdit(true);
        SetOptions(Options() & ~TGridOptions(TGridOption::goAlwaysShowEditor));
    }
    d->Shared.FSearchFooter->SetAutoThemeAdapt(d->Shared.FAutoThemeAdapt);
}

// Layout, settings and cells of another string grid; any other source is ignored.
void TVxStringGrid::Assign(const QObject* Source)
{
    const auto* src = dynamic_cast<const TVxStringGrid*>(Source);
    // A grid assigned to itself must stop here, or the steps below would drop its own filters,
    // hidden rows and columns and merged ranges.
    if (!src || src == this)
        return;
    SetFont(src->Font());
    d->Shared.FAppearance.ActiveCellColor = src->d->Shared.FAppearance.ActiveCellColor;
    d->Shared.FAppearance.ActiveCellColorTo = src->d->Shared.FAppearance.ActiveCellColorTo;
    *d->Shared.FActiveCellFont = *src->d->Shared.FActiveCellFont;
    d->Shared.FActiveCellShow = src->d->Shared.FActiveCellShow;
    SetActiveRowShow(src->ActiveRowShow());
    d->Settings.AnchorHint = src->d->Settings.AnchorHint;
    d->Settings.AutoNumAlign = src->d->Settings.AutoNumAlign;
    d->Settings.AutoSize = src->d->Settings.AutoSize;
    d->Shared.FAutoThemeAdapt = src->d->Shared.FAutoThemeAdapt;
    d->Settings.AutoFilterUpdate = src->d->Settings.AutoFilterUpdate;
    d->Shared.FMouseActions->Assign(src->d->Shared.FMouseActions.get());
    d->Shared.FNavigation->Assign(src->d->Shared.FNavigation.get());
    d->Shared.FSearchFooter->Assign(src->d->Shared.FSearchFooter.get());
    d->Shared.FPrintSettings->Assign(src->d->Shared.FPrintSettings.get());
    d->Shared.FHTMLSettings->Assign(src->d->Shared.FHTMLSettings.get());
    d->Shared.FBands->Assign(src->d->Shared.FBands.get());
    d->Shared.FCellNode->Assign(src->d->Shared.FCellNode.get());
    d->Shared.FColumnSize->Assign(src->d->Shared.FColumnSize.get());
    d->Shared.FSyncGrid->Assign(src->d->Shared.FSyncGrid.get());
    d->Shared.FFocusHelper->Assign(src->d->Shared.FFocusHelper.get());
    d->Shared.FControlLook->Assign(src->d->Shared.FControlLook.get());
    d->Shared.FFixedRowAlways = src->d->Shared.FFixedRowAlways;
    // The copy shows what the source shows: none of this grid's own hidden or filtered rows may come back later.
    RemoveAllFilters();
    UnHideRowsAll();
    UnHideColumnsAll();
    // Nor any of its merged ranges: they would cover the source's cells.
    d->SplitRangesCutBy(true, [](int, int) { return false; });
    // The source's ColCount leaves out its hidden columns: with 10 columns, 3 of them hidden, this
    // grid gets 7.
    SetColCount(src->ColCount());
    SetRowCount(src->RowCount());
    SetFixedRows(src->FixedRows());
    SetFixedCols(src->FixedCols());
    SetDefaultColWidth(src->DefaultColWidth());
    SetDefaultRowHeight(src->DefaultRowHeight());
    SetFixedRowHeight(src->FixedRowHeight());
    SetFixedColWidth(src->FixedColWidth());
    d->Settings.InvalidEntryTitle = src->d->Settings.InvalidEntryTitle;
    d->Settings.InvalidEntryIcon = src->d->Settings.InvalidEntryIcon;
    d->Settings.InvalidEntryText = src->d->Settings.InvalidEntryText;
    d->Settings.EditMask = src->d->Settings.EditMask;
    SetOptions(src->Options());
    // Runs after the default and fixed widths are set, so the widths of single columns have the
    // last word over them.
    for (int c = 0; c < ColCount(); ++c)
        SetColWidths(c, src->ColWidths(c));
    d->Shared.FColumnHeaders = src->d->Shared.FColumnHeaders;
    for (int r = 0; r < RowCount(); ++r)
        SetRowHeights(r, src->RowHeights(r));
    d->Settings.ScrollProportional = src->d->Settings.ScrollProportional;
    d->Settings.ScrollSynch = src->d->Settings.ScrollSynch;
    d->Settings.ScrollHints = src->d->Settings.ScrollHints;
    d->Settings.ScrollBarAlways = src->d->Settings.ScrollBarAlways;
    SetScrollBars(src->ScrollBars());
    d->Settings.ScrollColor = src->d->Settings.ScrollColor;
    SetScrollType(src->ScrollType());
    d->Settings.ScrollWidth = src->d->Settings.ScrollWidth;
    AssignCells(Source);
}

// The raw texts of the cells the source shows, each into the cell this grid shows at the same place: the native
// text stream would pass them through the export hooks and the save range.
void TVxStringGrid::AssignCells(const QObject* Source)
{
    const auto* src = dynamic_cast<const TVxStringGrid*>(Source);
    if (!src || src == this)
        return;
    for (int c = 0; c < src->ColCount(); ++c) {
        const int from = src->RealOf(TShownCol(c)).Value();
        // When this grid shows fewer columns than the source, the surplus goes behind all its real
        // columns, so its hidden ones are not overwritten. With 4 shown of 6 columns, source
        // column 4 goes to 6 and column 5 to 7.
        const int to = c < ColCount() ? RealOf(TShownCol(c)).Value() : AllColCount() + c - ColCount();
        for (int r = 0; r < src->RowCount(); ++r)
            SetGridCell(to, r, src->GetGridCell(from, r));
    }
}

// Right after an edit change one repaint is skipped: the editor already shows the text.
void TVxStringGrid::Invalidate()
{
    // The flag serves for one call only: the next Invalidate repaints again unless another edit
    // change has set it.
    if (d->Shared.FEditChange) {
        d->Shared.FEditChange = false;
        return;
    }
    InvalidateGrid();
}

void TVxStringGrid::SetBorderColor(TColor Value)
{
    // Repaints through update() and not Invalidate, so a pending FEditChange neither swallows this
    // repaint nor is used up by it.
    SetProperty(d->Shared.FAppearance.BorderColor, Value, [this] { update(); });
}

// Climbs from Control itself and passes over windows that have a parent and are neither dialog nor
// main window: from an editor in a popup owned by a dialog, the dialog is returned. A null Control
// gives null.
QWidget* TVxStringGrid::FindParentForm(QWidget* Control)
{
    for (QWidget* w = Control; w; w = w->parentWidget())
        if (w->isWindow() && (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w) || !w->parentWidget()))
            return w;
    return nullptr;
}
