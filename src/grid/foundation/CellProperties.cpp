/*
 * Stores one cell's look and merge state and links it to its owner grid. The setters for the brush
 * colours, vertical alignment and word wrap store the value first and then ask the grid to repaint
 * the cell at the owner position.
 */
#include "grid/foundation/CellProperties.h"

#include "grid/foundation/BaseGrid.h"
#include <QWidget>

TCellProperties::TCellProperties(TBaseGrid* AOwner, int ACol, int ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow), FWordWrap(AOwner ? AOwner->WordWrap() : true)
{
    if (AOwner)
        AOwner->FHasCellProps = true;
}

void TCellProperties::Assign(const TCellProperties& Source)
{
    // The owner position is copied too, so later repaints address the source's cell position until
    // SetOwnerCol and SetOwnerRow are called.
    FIsBaseCell = Source.FIsBaseCell;
    FCellSpanX = Source.FCellSpanX;
    FCellSpanY = Source.FCellSpanY;
    FOwnerRow = Source.FOwnerRow;
    FOwnerCol = Source.FOwnerCol;
    FObject = Source.FObject;
    FAlignment = Source.FAlignment;
    FBorderColor = Source.FBorderColor;
    FBorderWidth = Source.FBorderWidth;
    FBrushColor = Source.FBrushColor;
    FBrushStyle = Source.FBrushStyle;
    FFontColor = Source.FFontColor;
    FFontStyle = Source.FFontStyle;
    FFontName = Source.FFontName;
    FFontSize = Source.FFontSize;
    FReadOnly = Source.FReadOnly;
    FEditor = Source.FEditor;
    FVAlignment = Source.FVAlignment;
    FWordWrap = Source.FWordWrap;
    FNodeLevel = Source.FNodeLevel;
    FControl = Source.FControl;
}

TPoint TCellProperties::BaseCell(int c, int r) const
{
    // In a covered cell the spans hold the distance back to the base: spans 2 and 1 at (5, 4) give
    // (3, 3). A -1 in either span means no merge, so the cell is its own base.
    if (!FIsBaseCell && FCellSpanX != -1 && FCellSpanY != -1)
        return {c - FCellSpanX, r - FCellSpanY};
    return {c, r};
}

void TCellProperties::SetGraphic(TObject* value, bool owned)
{
    FGraphicObject = value;
    // A null graphic is never marked as owned.
    FGraphicOwned = value && owned;
}

void TCellProperties::RepaintOwnerCell()
{
    if (FOwnerGrid)
        FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetBrushColor(TColor value)
{
    FBrushColor = value;
    RepaintOwnerCell();
}

void TCellProperties::SetBrushColorTo(TColor value)
{
    FBrushColorTo = value;
    RepaintOwnerCell();
}

void TCellProperties::SetVAlignment(TVAlignment value)
{
    FVAlignment = value;
    RepaintOwnerCell();
}

void TCellProperties::SetWordWrap(bool value)
{
    FWordWrap = value;
    RepaintOwnerCell();
}

QWidget* TCellProperties::Control() const
{
    return FControl;
}

void TCellProperties::SetControl(QWidget* value)
{
    FControl = value;
}
