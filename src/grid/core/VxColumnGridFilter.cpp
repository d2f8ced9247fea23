// The column grid's answers to a chosen filter entry and to saving and loading column positions.
#include "grid/core/GridSettings.h"
#include "grid/model/RowFilter.h"
#include "grid/core/VxColumnGrid.h"
#include "grid/io/GridIniFile.h"

// FilterCol must already hold the column when this is called, and ItemIndex counts within that
// column's Filter list. If either is out of range no condition changes, but the pending column is
// still reset to -1.
void TVxColumnGrid::FilterSelected(int ItemIndex)
{
    const int col = FilterCol();
    TGridColumnItem* item = col >= 0 && col < Collection()->Count() ? Definition(col) : nullptr;
    if (item && ItemIndex >= 0 && ItemIndex < item->Filter().size()) {
        QString name, condition;
        SplitFilterEntry(item->Filter().at(ItemIndex), name, condition);
        if (FAutoFilterDisplay)
            item->SetHeader(name);
        // The filter comes off before the condition changes; with AutoFilterUpdate,
        // FilterEntryChosen puts it on again under the new one.
        if (AutoFilterUpdate())
            SetFilterActive(false);
        // The handler runs while the column's old condition is still stored.
        if (OnFilterSelect)
            OnFilterSelect(this, col, ItemIndex, name, condition);
        TFilterData* data = Filter().GetColFilter(col);
        data->Condition = condition;
        data->CaseSensitive = item->FilterCaseSensitive();
        FilterEntryChosen();
    }
    SetFilterCol(-1);
}

void TVxColumnGrid::SaveColPositions()
{
    if (ColumnSize().Location() == TColumnSizeLocation::clIniFile)
    {
        // With clIniFile the key serves as the file name, and a failed write reaches the caller as
        // EInOutError.
        if (!SaveColumnPositions(ColumnSize().Key(), ColumnSize().Section()))
            throw EInOutError(("Cannot write " + ColumnSize().Key()).toStdString());
    } else
        TVxStringGrid::SaveColPositions();
}

void TVxColumnGrid::LoadColPositions()
{
    if (ColumnSize().Location() == TColumnSizeLocation::clIniFile)
        LoadColumnPositions(ColumnSize().Key(), ColumnSize().Section());
    else
        TVxStringGrid::LoadColPositions();
}
