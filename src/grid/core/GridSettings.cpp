/*
 * Does the copying for the settings objects and the setters that check a value or act on the grid.
 * Each Assign tests its source's class at run time and copies the record F in one assignment, so a
 * field added to F is copied with no further code, while a member outside F needs its own line.
 * Copying neither repaints nor stretches the grid.
 */
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridAxis.h"
#include "grid/model/IntList.h"

TCellNode::TCellNode(TVxStringGrid* AOwner)
    : FOwner(AOwner), FExpandGlyph(std::make_unique<TBitmap>()), FContractGlyph(std::make_unique<TBitmap>())
{
}

TCellNode::~TCellNode() = default;

void TCellNode::Repaint()
{
    if (FOwner)
        FOwner->Invalidate();
}

void TCellNode::Assign(const QObject* Source)
{
    const auto* other = dynamic_cast<const TCellNode*>(Source);
    if (!other)
        return;
    F = other->F;
    // The bitmaps' contents are copied into this node's own objects, so the pointers stay as they
    // were.
    FExpandGlyph->Assign(*other->FExpandGlyph);
    FContractGlyph->Assign(*other->FContractGlyph);
}

void TColumnSize::SetStretch(bool value)
{
    // Compared before the flag is overwritten: setting true twice stretches only once.
    const bool on = value && !F.Stretch;
    F.Stretch = value;
    // Only a grid placed in a window stretches; one still on its own keeps the flag for later.
    if (on && FOwner && FOwner->parentWidget() && F.StretchColumn < FOwner->ColCount())
        FOwner->ApplyColumnStretch(F.StretchColumn);
}

void TBalloonSettings::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TBalloonSettings*>(Source)) {
        const std::uint8_t transparency = F.Transparency;
        F = other->F;
        F.Transparency = transparency;
    }
}

void TColumnSize::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TColumnSize*>(Source))
        F = other->F;
}

THTMLSettings::THTMLSettings() : FColWidths(std::make_unique<TIntList>(0, 0)) {}

THTMLSettings::~THTMLSettings() = default;

void THTMLSettings::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const THTMLSettings*>(Source))
        F = other->F;
}

void TPrintSettings::Assign(const QObject* Source)
{
    const auto* other = dynamic_cast<const TPrintSettings*>(Source);
    if (!other)
        throw EInvalidCast("Invalid class typecast");
    F = other->F;
}

// The page adds its own gap to the spacing: a value past a cell's widest would overflow the page's sums.
void TPrintSettings::SetColumnSpacing(int value)
{
    // Checked before storing, so a refused value leaves the old one in place.
    if (value < 0 || value > TGridAxis::MaxSize)
        throw EConvertError("Column spacing out of range");
    F.ColumnSpacing = value;
}
