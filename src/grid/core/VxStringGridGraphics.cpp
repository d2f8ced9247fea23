/*
 * Keeps the graphic attached to a grid cell and answers questions about it: its type, its sort
 * key, and the room it takes on screen and in print. Lookups go through GetCellGraphic, which
 * returns the object stored with the cell, or one row check box shared by all of column 0 when row
 * selection by check box is on. The type queries build on that lookup, and many of them ask the
 * base cell first. Creating a graphic removes the old one before the cell takes ownership of the
 * new one. Screen sizes depend on alignment and on whether the cell has text; print sizes follow
 * simpler rules of their own.
 */
#include "grid/core/CellGraphic.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include "platform/ImageList.h"
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
bool In(TCellType kind, TCellTypes kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
} // namespace

// Looks up the graphic by real column and displayed row. The result is null for negative indexes
// and for cells that hold none, so callers must check it.
TCellGraphic* TVxStringGrid::GetCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    TObject* slot = HasCellProperties(ACol, ARow) ? GetGraphicObjectEx(ACol, ARow) : nullptr;
    auto* graphic = dynamic_cast<TCellGraphic*>(slot);
    // The slot can hold an object of another class. Such a cell counts as having no graphic, and
    // this return also keeps the row check box from standing in for it.
    if (slot && !graphic)
        return nullptr;
    // In this mode the check box is returned instead of whatever graphic column 0 stores; the
    // stored one stays in its cell.
    if (ACol == 0 && MouseActions().HotmailRowSelect()) {
        if (!d->Cells.FRowCheckBox)
            d->Cells.FRowCheckBox = std::make_unique<TCellGraphic>();
        // One object serves every row and is set up afresh on each call, so a pointer kept from
        // one row shows the state of whichever row was asked last. Read it before asking for
        // another.
        TCellGraphic& box = *d->Cells.FRowCheckBox;
        box.SetCellType(TCellType::ctRowCheckBox);
        box.SetCellTransparent(ControlLook().ControlStyle() == TControlStyle::csFlat);
        if (ARow == 0) {
            const int selected = GetRowSelectCount();
            const int normal = RowCount() - FixedRows();
            // The angle serves as the flag for a partial selection. With 10 rows, 1 of them fixed,
            // 3 selected rows give angle 1 and false, while 9 give angle 0 and true.
            box.SetCellAngle(selected > 0 && selected < normal ? 1 : 0);
            box.SetCellBoolean(selected >= normal);
        } else {
            box.SetCellAngle(0);
            // Row selection is kept by real row, so the displayed row is converted first; with
            // hidden rows above it the two numbers differ.
            box.SetCellBoolean(GetRowSelect(RealOf(TShownRow(ARow)).Value()));
        }
        return &box;
    }
    return graphic;
}

TCellType TVxStringGrid::GetCellType(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return TCellType::ctEmpty;
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic ? graphic->CellType() : TCellType::ctEmpty;
}

TCellGraphic* TVxStringGrid::CreateCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    // The old graphic goes first, by the ownership rules of RemoveCellGraphic, so a shared or
    // unowned object is only detached when it is replaced.
    RemoveCellGraphic(ACol, ARow);
    auto graphic = std::make_unique<TCellGraphic>();
    // The raw pointer is taken before the move empties the unique_ptr. The cell owns the graphic
    // from then on, and the caller only borrows it.
    TCellGraphic* raw = graphic.get();
    SetGraphicObjectEx(ACol, ARow, std::move(graphic));
    // With hidden columns a real column can stand at another display position; only then is this
    // extra repaint needed.
    if (NumHiddenColumns() > 0 && ShownOf(TRealCol(ACol)).Value() != ACol)
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
    return raw;
}

// Returns true only when the slot held something. It reads the slot itself rather than calling
// GetCellGraphic, which could return the row check box in place of the stored object.
bool TVxStringGrid::RemoveCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || !HasCellProperties(ACol, ARow))
        return false;
    TCellProperties* props = GetCellProperties(ACol, ARow);
    TObject* slot = props->GraphicObject();
    if (!slot)
        return false;
    // Detaching through the base grid frees an owned graphic; the shared check boxes are never owned by a cell.
    const auto* graphic = dynamic_cast<const TCellGraphic*>(slot);
    const bool shared = graphic && (graphic->CellType() == TCellType::ctVirtCheckBox ||
                                    graphic->CellType() == TCellType::ctRowCheckBox);
    // An object the cell does not own is only unlinked, since its owner still uses it.
    if (shared || !props->GraphicOwned())
        props->SetGraphicObject(nullptr);
    else
        SetGraphicObjectEx(ACol, ARow, std::unique_ptr<TObject>());
    // While the grid is being destroyed there is nothing left worth painting, so the repaint is
    // skipped.
    if (!d->Shared.FDestroying)
        RepaintCell(ShownOf(TRealCol(ACol)).Value(), ARow);
    return true;
}

bool TVxStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind)
{
    // The type is compared first, so a cell of another type is left untouched and the answer is
    // false.
    return GetCellType(ACol, ARow) == Kind && RemoveCellGraphic(ACol, ARow);
}

bool TVxStringGrid::HasCellTypeIn(int ACol, int ARow, TCellTypes Kinds)
{
    if (ACol < 0 || ARow < 0)
        return false;
    // The question goes to the base cell, so every cell that BaseCell maps to the same place gives
    // the same answer.
    const TPoint b = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(b.X, b.Y);
    return graphic && In(graphic->CellType(), Kinds);
}

bool TVxStringGrid::HasBalloon(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {TCellType::ctBalloon}); }
bool TVxStringGrid::IsRadio(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {TCellType::ctRadio}); }
bool TVxStringGrid::HasExpand(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {TCellType::ctExpand}); }
bool TVxStringGrid::HasProgress(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {TCellType::ctProgress}); }
bool TVxStringGrid::HasRating(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {TCellType::ctRating}); }
bool TVxStringGrid::HasScrollBar(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {TCellType::ctScrollbar}); }

bool TVxStringGrid::HasButton(int ACol, int ARow)
{
    return HasCellTypeIn(ACol, ARow, {TCellType::ctButton, TCellType::ctBitButton});
}

bool TVxStringGrid::HasCheckBox(int ACol, int ARow)
{
    return HasDataCheckBox(ACol, ARow) ||
           HasCellTypeIn(ACol, ARow,
                         {TCellType::ctCheckBox, TCellType::ctDataCheckBox, TCellType::ctVirtCheckBox,
                          TCellType::ctRowCheckBox, TCellType::ctTriStateCheckBox});
}

bool TVxStringGrid::HasDataCheckBox(int ACol, int ARow)
{
    return HasCellTypeIn(ACol, ARow, {TCellType::ctDataCheckBox, TCellType::ctVirtCheckBox, TCellType::ctRowCheckBox});
}

bool TVxStringGrid::HasClickableGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return false;
    const TPoint b = BaseCell(ACol, ARow);
    return In(GetCellType(b.X, b.Y),
              {TCellType::ctCheckBox, TCellType::ctDataCheckBox, TCellType::ctRadio, TCellType::ctButton,
               TCellType::ctVirtCheckBox, TCellType::ctRowCheckBox, TCellType::ctRadioButton,
               TCellType::ctTriStateCheckBox, TCellType::ctExpand});
}

bool IsDataGraphicCell(TVxStringGrid* Grid, int ACol, int ARow)
{
    const TPoint b = Grid->BaseCell(ACol, ARow);
    // Unlike HasDataCheckBox, this also counts ctDataImage.
    return In(Grid->GetCellType(b.X, b.Y), {TCellType::ctDataCheckBox, TCellType::ctDataImage,
                                            TCellType::ctVirtCheckBox, TCellType::ctRowCheckBox});
}

TIntList* TVxStringGrid::GetCellImages(int ACol, int ARow)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // CellBitmap holds different kinds of object depending on the type, so the type is checked
    // before it is read as a list.
    return graphic && graphic->CellType() == TCellType::ctImages ? graphic->CellBitmap().As<TIntList>() : nullptr;
}

std::intptr_t TVxStringGrid::GetGraphicSortKey(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic)
        return -1;
    switch (graphic->CellType()) {
    case TCellType::ctBitmap:
        // The address serves as the key: cells sharing one bitmap sort together, but the order
        // between different bitmaps means nothing and can change from run to run.
        return reinterpret_cast<std::intptr_t>(graphic->CellBitmap().Address());
    case TCellType::ctIcon:
        return reinterpret_cast<std::intptr_t>(graphic->CellIcon().Address());
    case TCellType::ctImageList:
        return graphic->CellIndex();
    default:
        return -1;
    }
}

// ---- sizes

TPoint TVxStringGrid::CalcCellGraphicSize(int ACol, int ARow, int Reserve)
{
    // The graphic's own size as painting takes it; sizing then counts only what does not overlap the text.
    TCellVAlign va;
    TCellHAlign ha;
    bool textShown = true;
    int w = 0, h = 0;
    TCellGraphic* g = GetCellGraphicInfo(ACol, ARow, va, ha, textShown, h, w);
    if (!g)
        return {0, 0};
    const bool hasText = !GetGridCell(BaseCell(ACol, ARow).X, BaseCell(ACol, ARow).Y).isEmpty();
    // Width counts only where the graphic stands beside the text, or where there is no text. A 16
    // by 16 image with haBeforeText and a vertical alignment that neither stacks nor fills gives
    // 16 by 0.
    const bool widthCounts = g->CellHAlign() == TCellHAlign::haBeforeText ||
                             g->CellHAlign() == TCellHAlign::haAfterText || !hasText;
    const bool heightCounts = g->CellVAlign() == TCellVAlign::vaUnderText ||
                              g->CellVAlign() == TCellVAlign::vaAboveText || !hasText;
    const int radioSize = ControlLook().RadioSize();
    TPoint size{0, 0};
    bool keepWidth = false;
    auto textWidth = [this](const QString& s) { return Canvas()->TextWidth(s); };
    const int lineHeight = Canvas()->TextHeight(QStringLiteral("gh"));
    switch (g->CellType()) {
    case TCellType::ctBitmap:
    case TCellType::ctIcon:
        // An icon keeps its height even where it overlaps the text; a bitmap does not.
        size = {widthCounts ? w : 0, (heightCounts || g->CellType() == TCellType::ctIcon) ? h : 0};
        break;
    case TCellType::ctImageList:
    case TCellType::ctDataImage:
        size = {widthCounts ? w : 0, heightCounts ? h : 0};
        break;
    case TCellType::ctCheckBox:
    case TCellType::ctDataCheckBox:
    case TCellType::ctVirtCheckBox:
    case TCellType::ctRowCheckBox:
    case TCellType::ctTriStateCheckBox:
    case TCellType::ctImages:
    case TCellType::ctProgressPie:
        size = {w, h};
        break;
    case TCellType::ctRadioButton:
        // Sizing leaves out the room the painter keeps around the circle.
        size = {radioSize, radioSize};
        break;
    case TCellType::ctRadio:
        if (const QStringList* options = g->CellBitmap().As<QStringList>()) {
            // True lays the options side by side, false stacks them. Texts 30 and 40 wide with a
            // line height of 14 give 94 by 14 in a row, or 52 by 32 stacked, as each stacked line
            // takes at least 16.
            if (g->CellBoolean()) {
                for (const QString& o : *options)
                    size.X += textWidth(o) + 12;
                size.Y = lineHeight;
            } else {
                size.X = 12;
                for (const QString& o : *options)
                    size.X = std::max(size.X, textWidth(o) + 12);
                size.Y = std::max(16, lineHeight) * int(options->size());
            }
        }
        break;
    case TCellType::ctPicture:
    case TCellType::ctFilePicture: {
        const TPoint cell = CellSize(ACol, ARow);
        // Reserve reduces the height only. A 100 by 40 cell with offsets of 2 and a Reserve of 10
        // leaves the picture 95 by 25.
        size = g->GetPictureSize(cell.X - 1 - 2 * XYOffset().X, cell.Y - 1 - 2 * XYOffset().Y - Reserve, hasText);
        break;
    }
    case TCellType::ctButton:
    case TCellType::ctBitButton: {
        size = {w, h};
        const bool vaText = g->CellVAlign() == TCellVAlign::vaUnderText || g->CellVAlign() == TCellVAlign::vaAboveText;
        if (hasText) {
            if (g->CellHAlign() == TCellHAlign::haCenter)
                size.X = 0;
            if (g->CellHAlign() == TCellHAlign::haFull)
                size.X = textWidth(g->CellText()) + 4;
            if (!vaText)
                size.Y = 0;
            else
                size.X = 0;
        } else if (g->CellHAlign() == TCellHAlign::haFull) {
            // The canvas may still carry another font, so the grid's own is set before the caption
            // is measured. It stays set afterwards.
            Canvas()->SetFont(Font());
            size.X = textWidth(g->CellText()) + 4;
            // A button with a caption keeps its measured width; without one, the haFull step at
            // the end widens it to the cell.
            keepWidth = !g->CellText().isEmpty();
        }
        break;
    }
    case TCellType::ctInterface:
        // Both sizes must be nonzero, otherwise the whole cell is taken. Printing replaces each
        // missing side on its own.
        size = w && h ? TPoint{w, h} : CellSize(ACol, ARow);
        break;
    case TCellType::ctRating:
        size = {w, h};
        // Keeps haFull from stretching the rating to the cell's width.
        keepWidth = true;
        break;
    default:
        break;
    }
    const TPoint cell = CellSize(ACol, ARow);
    // Full alignment is applied last because it overrides the sizes worked out per type, including
    // the zeros of types without a case above.
    if (g->CellVAlign() == TCellVAlign::vaFull)
        size.Y = cell.Y;
    if (g->CellHAlign() == TCellHAlign::haFull && !keepWidth)
        size.X = cell.X;
    return size;
}

TPoint TVxStringGrid::CalcPrintGraphicSize(int ACol, int ARow, int AvailWidth, int AvailHeight, double Scale)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return {0, 0};
    // Text is looked for in the cell itself here, not in its base cell as on screen.
    const bool hasText = !GetGridCell(ACol, ARow).isEmpty();
    TCustomImageList* images = GetImageList();
    switch (g->CellType()) {
    case TCellType::ctBitmap:
        return g->CellBitmap().NaturalSize();
    case TCellType::ctIcon:
        return g->CellIcon().NaturalSize();
    case TCellType::ctImageList:
        if (!images)
            return {0, 0};
        // Only the width depends on the text; the height counts in every alignment, unlike on
        // screen.
        return {g->CellHAlign() == TCellHAlign::haBeforeText || g->CellHAlign() == TCellHAlign::haAfterText || !hasText
                    ? images->Width() : 0,
                images->Height()};
    case TCellType::ctDataImage:
        return images ? TPoint{images->Width(), images->Height()} : TPoint{0, 0};
    case TCellType::ctCheckBox:
    case TCellType::ctDataCheckBox:
    case TCellType::ctVirtCheckBox:
    case TCellType::ctRowCheckBox:
    case TCellType::ctTriStateCheckBox:
        return {ControlLook().CheckSize(), ControlLook().CheckSize()};
    case TCellType::ctRadioButton:
        return {ControlLook().RadioSize(), ControlLook().RadioSize()};
    case TCellType::ctNode:
    case TCellType::ctProgressPie:
        return {20, 20};
    case TCellType::ctRadio:
    case TCellType::ctImages:
        // These two are measured as on screen, with nothing reserved.
        return CalcCellGraphicSize(ACol, ARow, 0);
    case TCellType::ctPicture:
    case TCellType::ctFilePicture: {
        const TPoint p = g->GetPictureSize(AvailWidth, AvailHeight, hasText);
        // The picture is fitted to the available room first and then divided by Scale, so a width
        // of 300 at scale 1.5 becomes 200. Scale must not be zero.
        return {int(std::nearbyint(p.X / Scale)), int(std::nearbyint(p.Y / Scale))};
    }
    case TCellType::ctProgress:
    case TCellType::ctXPProgress:
        // The width is looked up by display column, so the real column is converted first.
        return {ColWidths(ShownOf(TRealCol(ACol)).Value()), RowHeights(ARow)};
    case TCellType::ctButton:
    case TCellType::ctBitButton:
        // A button packs its size into CellIndex, width in the low 16 bits and height in the high
        // 16: 0x00140050 gives 80 by 20.
        return {g->CellIndex() & 0xFFFF, (g->CellIndex() >> 16) & 0xFFFF};
    case TCellType::ctInterface: {
        ICellGraphic* object = g->CellBitmap().As<ICellGraphic>();
        const TPoint cell = CellSize(ACol, ARow);
        const int w = object ? object->GetWidth() : 0;
        const int h = object ? object->GetHeight() : 0;
        return {w ? w : cell.X, h ? h : cell.Y};
    }
    case TCellType::ctShape: {
        // A shape prints as a square set by the row height alone: a row of 24 with an offset of 2
        // gives 20 by 20, whatever the column's width.
        const int side = RowHeights(ARow) - 2 * XYOffset().Y;
        return {side, side};
    }
    default:
        return {0, 0};
    }
}
