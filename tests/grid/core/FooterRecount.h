#pragma once
// A footer column's value recounted from the rows as they show, in the footer's format: what the footer must read.
#include "grid/core/VxStringGrid.h"
#include <QString>

inline QString FooterRecount(TVxStringGrid& g, TColumnCalcType Kind, int c)
{
    const int last = g.RowCount() - 2;
    switch (Kind) {
    case TColumnCalcType::acSUM: return QString::number(g.ColumnSum(c, 1, last), 'f', 2);
    case TColumnCalcType::acAVG: return QString::number(g.ColumnAvg(c, 1, last), 'f', 2);
    case TColumnCalcType::acMIN: return QString::number(g.ColumnMin(c, 1, last), 'f', 2);
    case TColumnCalcType::acMAX: return QString::number(g.ColumnMax(c, 1, last), 'f', 2);
    case TColumnCalcType::acSTDDEV: return QString::number(g.ColumnStdDev(c, 1, last), 'f', 2);
    case TColumnCalcType::acDISTINCT: return QString::number(g.ColumnDistinct(c, 1, last), 'f', 2);
    default: return QString::number(last);
    }
}
