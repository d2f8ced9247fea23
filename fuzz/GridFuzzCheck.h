#pragma once
// What every grid target checks after a load: nothing grows a grid past what a grid takes.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/DragDrop.h"

inline void Check_Grid_Limits(const TVxStringGrid& g)
{
    if (g.RowCount() > Max_Exchange_Rows || g.ColCount() > Max_Exchange_Cols)
        __builtin_trap();
}
