#include "grid/interaction/CellShownText.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridText.h"

QString CellShownText(TVxStringGrid& Grid, int RealCol, int Row, QString Text)
{
    bool password = false;
    Grid.IsPasswordCell(RealCol, Row, password);
    if (password)
        FillWithChar(Text, Grid.PasswordChar());
    return Text;
}
