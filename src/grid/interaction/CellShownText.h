#pragma once
#include <QString>

class TVxStringGrid;

// What a cell shows of Text, for every road that shows it outside the painted cell (the hint, the balloon, the
// page, the clipboard's and a drag's text, the exports): a password cell's text is masked as it is painted.
QString CellShownText(TVxStringGrid& Grid, int RealCol, int Row, QString Text);
