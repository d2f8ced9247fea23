/*
 * Masking works on the by-value parameter, so the caller's own string stays unchanged.
 */
#include "grid/interaction/CellShownText.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridText.h"

QString CellShownText(TVxStringGrid& Grid, int RealCol, int Row, QString Text)
{
    if (Grid.HidesCellText(RealCol, Row))
        FillWithChar(Text, Grid.PasswordChar());
    return Text;
}
