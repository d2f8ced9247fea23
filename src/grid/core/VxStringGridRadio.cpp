// Radio groups: one cell offering a list of options, chosen by a click on an option or stepped by Space.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/CellGraphic.h"
#include "grid/paint/ControlLook.h"
#include <algorithm>

namespace {
// Keeps a radio group as the graphic of one cell, and picks or steps its option. The index methods
// reach the graphic through RadioGraphic, which gives null for a cell that is no radio and
// otherwise looks at the base cell, so a cell inside a merged block finds the group too. AddRadio
// and CreateRadio fill the graphic alike through SetRadioKind and differ in who owns the list. A
// click ends in SetRadioIdx, while ToggleRadioCell writes index and text itself.
TCellGraphic* RadioGraphic(TVxStringGrid& Grid, int ACol, int ARow)
{
    if (!Grid.IsRadio(ACol, ARow))
        return nullptr;
    const TPoint b = Grid.BaseCell(ACol, ARow);
    return Grid.GetCellGraphic(b.X, b.Y);
}

void SetRadioKind(TCellGraphic& g, int DirRadio, int IdxRadio, QStringList* sl, bool Owned)
{
    g.SetCellType(TCellType::ctRadio);
    g.CellBitmap().Set(sl);
    g.SetCellCreated(Owned);
    // The count is taken at this moment; stepping and clicking measure the list itself, so options
    // added later are included.
    g.SetCellAngle(int(sl->size()));
    g.SetCellBoolean(DirRadio != 0);
    g.SetCellIndex(IdxRadio);
}
} // namespace

void TVxStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, QStringList* sl)
{
    if (!sl)
        return;
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow)) {
        // Not owned: the caller keeps the list and must let it outlive the graphic.
        SetRadioKind(*g, DirRadio, IdxRadio, sl, false);
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
    }
}

QStringList* TVxStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    auto* options = new QStringList;   // the graphic frees what it created
    SetRadioKind(*g, DirRadio, IdxRadio, options, true);
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
    // The list is still empty: the caller fills it, but must not delete it.
    return options;
}

void TVxStringGrid::RemoveRadio(int ACol, int ARow)
{
    RemoveCellGraphicOfType(ACol, ARow, TCellType::ctRadio);
}

bool TVxStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio)
{
    const TCellGraphic* g = RadioGraphic(*this, ACol, ARow);
    if (g)
        IdxRadio = g->CellIndex();
    return g != nullptr;
}

bool TVxStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    TCellGraphic* g = RadioGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    g->SetCellIndex(IdxRadio);
    // Taking the choice away also empties the cell's text; for other indexes the text is left
    // alone.
    if (IdxRadio == -1)
        SetCells(ACol, ARow, QString());
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
    return true;
}

QStringList* TVxStringGrid::GetRadioStrings(int ACol, int ARow)
{
    const TCellGraphic* g = RadioGraphic(*this, ACol, ARow);
    return g ? g->CellBitmap().As<QStringList>() : nullptr;
}

int TVxStringGrid::ToggleRadioCell(int ACol, int ARow, bool ByUser)
{
    TCellGraphic* g = RadioGraphic(*this, ACol, ARow);
    const QStringList* options = g ? g->CellBitmap().As<QStringList>() : nullptr;
    if (!options || options->isEmpty())
        return -1;
    if (!d->UserMayToggle(TRealCol(ACol), ARow, ByUser, d->Shared.FControlLook->RadioAlwaysActive()))
        return -1;
    // Without a chosen index the cell's text tells the position. Of three options, index 1 steps
    // to 2 and index 2 wraps to 0; a text that is not in the list gives -1 + 1, the first option.
    int next = g->CellIndex() >= 0 ? g->CellIndex() + 1 : int(options->indexOf(Cells(ACol, ARow))) + 1;
    if (next >= options->size())
        next = 0;
    // Below -1 the group is driven by its text alone.
    if (g->CellIndex() >= -1)
        g->SetCellIndex(next);
    g->SetCellVar(next);
    SetCells(ACol, ARow, options->at(next));
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
    return next;
}

void TVxStringGridPrivate::RadioGroupClick(TRealCol Real, int ARow, int X, int Y)
{
    const int ACol = Real.Value();
    TCellGraphic* g = q->GetCellGraphic(ACol, ARow);
    const QStringList* options = g ? g->CellBitmap().As<QStringList>() : nullptr;
    if (!options)
        return;
    TBrush brush;
    TFont font = q->Canvas()->Font();
    q->GetCellColor(ACol, ARow, TGridDrawState(), &brush, &font);
    // The option widths below are measured on the canvas, so the cell's own font has to be set
    // first.
    q->Canvas()->SetFont(font);
    const int displCol = ShownOf(Real).Value();
    if (!q->IsFixed(displCol, ARow))
        q->MoveCurrent(displCol, ARow, true, true);
    const TControlLook& look = *Shared.FControlLook;
    const int spacing = look.ControlStyle() >= TControlStyle::csWinXP ? 16 : look.RadioSize();
    const bool horizontal = g->CellBoolean();
    const int pitch = std::max(spacing, q->Canvas()->TextHeight(QStringLiteral("gh")));
    const int at = horizontal ? X : Y;
    int end = 0, chosen = -1;
    for (int i = 0; i < options->size() && chosen < 0; ++i) {
        const int start = end;
        end += horizontal ? q->Canvas()->TextWidth(options->at(i)) + spacing : pitch;
        // With a pitch of 16, a click at Y 20 falls between 16 and 32 and picks option 1.
        if (at > start && at < end)
            chosen = i;
    }
    if (chosen < 0)
        return;
    if (g->CellIndex() == -1)
        q->SetCells(ACol, ARow, options->at(chosen));
    else
        g->SetCellIndex(chosen);
    q->SetCells(ACol, ARow, q->Cells(ACol, ARow));   // tells the change and repaints
    q->SetRadioIdx(ACol, ARow, chosen);
    if (q->OnRadioClick)
        q->OnRadioClick(q, ACol, ARow, chosen);
}
