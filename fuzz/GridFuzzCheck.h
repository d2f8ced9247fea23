#pragma once
// What every grid target checks after a load: nothing grows a grid past what a grid takes.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/DragDrop.h"
#include "grid/io/GridLimits.h"

inline void Check_Grid_Limits(const TVxStringGrid& g)
{
    if (g.RowCount() > Max_Exchange_Rows || g.ColCount() > Max_Exchange_Cols)
        __builtin_trap();
}

// The grid's own text file brings back every row the grid wrote: rows past the exchange limit are counted
// against the load budget, one cell each.
inline void Check_Own_File_Limits(const TVxStringGrid& g)
{
    if (g.RowCount() > Max_Exchange_Rows + GridLoadBudgetBytes() / TGridLoadBudget::Item_Bytes ||
        g.ColCount() > Max_Exchange_Cols)
        __builtin_trap();
}
