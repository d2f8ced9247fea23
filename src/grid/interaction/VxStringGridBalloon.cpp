/*
 * Shows hint balloons for cells and an explaining balloon for refused input. BalloonInit makes the
 * cell balloon window, which calls ShowCellBalloon when it needs a text; RelayBalloonMove feeds it
 * pointer moves and pops it when the pointer leaves the cell held in FLastBalloonPos. The balloon
 * for refused input is a separate window, made on first use.
 */
#include "grid/core/GridCellObjects.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/interaction/CellShownText.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/paint/GridPaintPass.h"
#include "platform/GridEdit.h"

void TVxStringGrid::BalloonInit()
{
    if (d->Interaction.FHToolTip)
        return;
    const TBalloonSettings& settings = *d->Shared.FBalloon;
    auto* tip = new TBalloonWindow(this);
    tip->OnNeedText = [this](QPoint Pos) { return d->ShowCellBalloon(Pos); };
    tip->SetDelays(settings.InitialDelay(), settings.ReshowDelay(), settings.AutoHideDelay());
    // Turns 0 to 255 into an opacity: a transparency of 51 gives 204 / 255 = 0.8.
    if (settings.Transparency() > 0)
        tip->setWindowOpacity((255 - settings.Transparency()) / 255.0);
    d->Interaction.FHToolTip = tip;
    d->Interaction.FLastBalloonPos = {-1, -1};
}

void TVxStringGrid::BalloonDone()
{
    // The field is cleared first, so code reached from Pop finds no balloon. Deletion is deferred
    // because an OnCellBalloon handler may switch balloons off while the window is still waiting
    // for ShowCellBalloon to return.
    if (TBalloonWindow* tip = std::exchange(d->Interaction.FHToolTip, nullptr)) {
        tip->Pop();
        tip->deleteLater();
    }
}

bool TVxStringGridPrivate::ShowCellBalloon(QPoint Pos)
{
    const TGridCoord cell = q->MouseCoord(Pos.x(), Pos.y());
    if (cell.X < 0 || cell.Y < 0)
        return false;
    // The base cell is in shown columns; cell text and IsBalloon want the real column, while
    // OnCellBalloon below gets the shown one.
    const TPoint base = q->ShownBaseCell(cell.X, cell.Y);
    const int realCol = RealOf(TShownCol(base.X)).Value();
    QString text = BalloonCellText(CellShownText(*q, realCol, base.Y, q->Cells(realCol, base.Y)), Settings.EnableHTML);
    QString title = QStringLiteral(" ");
    int icon = int(TBalloonIcon::biInfo);
    TBalloonIcon own = TBalloonIcon::biInfo;
    if (q->IsBalloon(realCol, base.Y, title, text, own))
        icon = int(own);
    if (q->OnCellBalloon)
        q->OnCellBalloon(q, base.X, base.Y, title, text, icon);
    // From here on RelayBalloonMove ignores moves within this cell.
    Interaction.FLastBalloonPos = base;
    TBalloonWindow* tip = Interaction.FHToolTip;
    if (!tip)
        return false;   // the event switched balloons off
    // The lengths hold whoever supplied the texts: the cell, its own balloon or the event.
    tip->SetTipColors(Shared.FBalloon->TextColor(), Shared.FBalloon->BackgroundColor());
    tip->SetTitle(FinishBalloonTitle(title), icon);
    tip->SetText(FinishBalloonText(text));
    return true;
}

// A balloon belongs to its base cell: the pointer leaving it takes the balloon away, and resting on another
// cell brings that one's.
void TVxStringGridPrivate::RelayBalloonMove(QPoint Pos)
{
    if (!Interaction.FHToolTip || !Shared.FBalloon->Enable())
        return;
    const TGridCoord cell = q->MouseCoord(Pos.x(), Pos.y());
    // Off the cells this becomes {-1, -1}, the same value as with no balloon up, so such moves end
    // below without being relayed.
    const TPoint base = cell.X >= 0 && cell.Y >= 0 ? q->ShownBaseCell(cell.X, cell.Y) : TPoint{-1, -1};
    if (base.X == Interaction.FLastBalloonPos.X && base.Y == Interaction.FLastBalloonPos.Y)
        return;
    PopBalloon();
    Interaction.FHToolTip->RelayMove(Pos);
}

void TVxStringGridPrivate::PopBalloon()
{
    if (Interaction.FHToolTip)
        Interaction.FHToolTip->Pop();
    Interaction.FLastBalloonPos = {-1, -1};
}

// A refused value is explained on the editor that holds it again: the special editor in use, else the text editor.
void TVxStringGridPrivate::ShowInvalidEntryBalloon()
{
    if (Settings.InvalidEntryTitle.isEmpty() && Settings.InvalidEntryText.isEmpty())
        return;
    // The in-place editor is the first choice, an active special editor replaces it, and the
    // viewport serves when there is neither.
    QWidget* editor = q->InplaceEditor();
    if (Edit.FSpecialEditor && Edit.FEditCtrl)
        editor = Edit.FEditCtrl;
    if (!editor)
        editor = q->viewport();
    if (!Interaction.FInvalidEntryTip)
        Interaction.FInvalidEntryTip = new TBalloonWindow(q);
    TBalloonWindow* tip = Interaction.FInvalidEntryTip;
    tip->SetTitle(Settings.InvalidEntryTitle, int(Settings.InvalidEntryIcon));
    tip->SetText(Settings.InvalidEntryText);
    // Points at the middle of the editor's lower edge: (60, 20) within an editor of 120 by 20.
    tip->ShowAt(editor->mapToGlobal(QPoint(editor->width() / 2, editor->height())));
}
