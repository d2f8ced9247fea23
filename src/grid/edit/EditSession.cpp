#include "grid/edit/EditSession.h"

#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>

bool TGridEditSession::Commit(const QString& Value, QString& Shown)
{
    const QString oldText = FOldCellText;
    const bool accepted = G.ValidateCell(Value);
    Shown = FNewCellText;
    if (!accepted)
        FOldCellText = oldText;
    return accepted;
}

bool TGridEditSession::MultiLine() const
{
    if (FEditControl == TEditorType::edPassword)
        return false;
    if (G.Multilinecells())
        return true;
    // The grid-wide word wrap only lays text out; a cell asked for by the hook holds lines of its own.
    bool wrap = false;
    G.DoGetWordWrap(G.RealCol(), G.Row(), wrap);
    return wrap;
}

void TGridEditSession::FocusLost(const QString& Value)
{
    FEditorLeaving = true;
    G.ValidateCell(Value);
    FEditorLeaving = false;
}

void TGridEditSession::CustomEditorActive(QWidget* Control, QChar StartChar)
{
    // The focus change may have ended both.
    FEditActive = true;
    FStartEditChar = StartChar;
    G.d->PostStartChar(Control);
}

bool TGridEditSession::InvokedFocusChange() const
{
    return G.d->Interaction.FInvokedFocusChange;
}

void TGridEditSession::EditorLeftCell(int Col, int Row)
{
    G.PostEditingDone(G.d->RealOf(TShownCol(Col)).Value(), Row);
}

void TGridEditSession::FocusMovedByEditor()
{
    G.d->Interaction.FInvokedFocusChange = true;
}

void TGridEditSession::EndKey(std::uint16_t Key, TShiftState Shift)
{
    G.KeyDown(Key, Shift);
}

void TGridEditSession::LeaveByTab(bool Backward)
{
    G.HideInplaceEdit();
    G.setFocus(Qt::OtherFocusReason);
    if (G.Options().testFlag(TGridOption::goTabs)) {
        G.TabAdvance(Backward);
        return;
    }
    QKeyEvent tab(QEvent::KeyPress, Backward ? Qt::Key_Backtab : Qt::Key_Tab,
                  Backward ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(&G, &tab);
}

void TGridEditSession::DateTimeChanged(TDateTime Value, bool Empty)
{
    if (G.OnDateTimeChange)
        G.OnDateTimeChange(&G, G.Col(), G.Row(), Empty ? 0 : Value);
}

void TGridEditSession::PlaceCaretAtPointer(QLineEdit* Edit)
{
    if (!std::exchange(LButFlg, false) || !Edit)
        return;
    const QPoint at = Edit->mapFromGlobal(QCursor::pos());
    if (!Edit->rect().contains(at))
        return;
    Edit->deselect();
    Edit->setCursorPosition(Edit->cursorPositionAt(at));
}
