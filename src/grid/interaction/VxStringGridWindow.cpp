// The grid's window side: Qt's events turned into the grid's handlers, the update lock, the 500 ms grid
// timer, the wheel with wheel panning, and the small in-place editor steps.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/paint/GridPaintPass.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridInplaceEdit.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/interaction/GridCursorPictures.h"
#include "grid/model/GridText.h"
#include "platform/GridEdit.h"
#include <QApplication>
#include <QPainter>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {

// The grid's own "GridEditDone" message: the end of an edit, handled after the event that ended it.
class TGridEditDoneEvent : public QEvent {
public:
    TGridEditDoneEvent(int ACol, int ARow) : QEvent(Type()), Col(ACol), Row(ARow) {}
    static QEvent::Type Type()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    int Col;
    int Row;
};

// The text editor of an edit going on while its cell is scrolled out of view, else null.
TVxInplaceEdit* ScrolledTextEdit(TVxStringGrid& Grid, bool SpecialEditor)
{
    auto* text = qobject_cast<TVxInplaceEdit*>(Grid.InplaceEditor());
    return text && !SpecialEditor && Grid.EditSession().Editing() && Grid.EditorMode() && !text->isVisible() ? text
                                                                                                              : nullptr;
}

constexpr int kWheelNotch = 120;
constexpr int kPanDeadZone = 5;

} // namespace

// ---- dispatch

bool TVxStringGrid::event(QEvent* e)
{
    if (e->type() == TGridEditDoneEvent::Type()) {
        const auto* done = static_cast<TGridEditDoneEvent*>(e);
        if (OnEditCellDone)
            OnEditCellDone(this, done->Col, done->Row);
        if (d->Shared.FMouseActions->EditOnDblClickOnly()) {
            HideEditor();
            SetOptions(Options() & ~TGridOptions(TGridOption::goEditing));
        }
        return true;
    }
    // Another window taking the activation is the cancel mode of a move in progress.
    if (e->type() == QEvent::WindowDeactivate)
        d->CancelHeaderMove();
    // A text edit scrolled out of view goes on without its editor's focus: the focus leaving the grid ends it as it
    // ends the shown editor's.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        QWidget* to = QApplication::focusWidget();
        if (TVxInplaceEdit* text = ScrolledTextEdit(*this, d->Edit.FSpecialEditor);
            text && to && to != viewport() && !isAncestorOf(to))
            text->EndAsLeft();
    }
    if (e->type() == QEvent::Hide) {
        // A balloon is a window of its own: it goes when its grid's window does (a drop-down closed by Escape).
        d->PopBalloon();
        // Hidden with its page or its window, the grid ends an open edit as the focus leaving it does: an editor
        // nobody sees must not keep the keyboard and take the keys typed on another cell.
        auto* text = qobject_cast<TVxInplaceEdit*>(InplaceEditor());
        if (!e->spontaneous() && d->Edit.FSpecialEditor)
            HideInplaceEdit();
        else if (!e->spontaneous() && text && text->isVisibleTo(this) && d->Edit.FEditing)
            text->EndAsLeft();
    }
    if (e->type() == QEvent::Show) {
        d->ChainOwnerForm();
        if (!std::exchange(d->Interaction.FWindowCreated, true)) {
            d->LoadSavedColSizes();
            if (d->Shared.FBalloon->Enable())
                BalloonInit();
        }
    }
    if (e->type() == QEvent::Paint) {
        // The frame is painted with the grid's own paint event, not the cells': the look's border goes over it.
        const bool handled = TBaseGrid::event(e);
        d->PaintBorder(*this, QPoint());
        return handled;
    }
    return TBaseGrid::event(e);
}

// The looks that draw a border of their own draw it in BorderColor on the grid's outer edge; with FitCellsInGrid
// one pixel inside, the outer edge taking the colour of what the grid stands on. Drawn on the grid (the frame) and
// on the viewport (Offset from the grid's corner), whichever holds the line.
void TVxStringGridPrivate::PaintBorder(QWidget& On, QPoint Offset)
{
    if (Interaction.FUpdateCount > 0 || !LookDrawsBorder(Shared.FAppearance))
        return;
    QPainter p(&On);
    p.translate(Offset);
    const QRect outer = q->rect().adjusted(0, 0, -1, -1);
    const bool fit = q->FitCellsInGrid();
    p.setPen(ToQColor(Shared.FAppearance.BorderColor));
    p.drawRect(fit ? outer.adjusted(1, 1, -1, -1) : outer);
    if (QWidget* parent = q->parentWidget(); fit && parent) {
        p.setPen(parent->palette().color(parent->backgroundRole()));
        p.drawRect(outer);
    }
}

bool TVxStringGrid::viewportEvent(QEvent* e)
{
    if (d->Edit.FPressRefused && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
                                  e->type() == QEvent::MouseButtonRelease)) {
        if (e->type() == QEvent::MouseButtonRelease)
            d->Edit.FPressRefused = false;
        return true;
    }
    // Balloons keep their own time: the tool-tip request is for hints only.
    if (e->type() == QEvent::ToolTip)
        return d->Shared.FBalloon->Enable() || d->ShowCellHint(e);
    // After a movement: the pointer's cursor, and the balloon follows the cell under it.
    if (e->type() == QEvent::MouseMove && !d->Interaction.FWheelPan) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        const bool result = d->MouseEvent(e) || TBaseGrid::viewportEvent(e);
        d->ApplyMouseCursor(p.x(), p.y());
        d->RelayBalloonMove(p);
        return result;
    }
    if (e->type() == QEvent::Leave)
        d->PopBalloon();
    else if (e->type() == QEvent::MouseButtonPress && d->Interaction.FHToolTip)
        d->Interaction.FHToolTip->Pop();   // it stays away while the pointer keeps to its cell
    if (e->type() == QEvent::Resize) {
        d->SynchColumnSizes(width());
        const bool result = TBaseGrid::viewportEvent(e);
        d->AfterResize();
        return result;
    }
    // A second quick press comes as a press and then a double click: the press alone counts here.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        // Any press ends panning and then counts as itself; a middle press starts it.
        if (d->Interaction.FWheelPan)
            d->EndWheelPan();
        else if (mouse->button() == Qt::MiddleButton && d->Settings.IntelliPan != TIntelliPan::ipNone &&
                 RowCount() > FixedRows())
            d->StartWheelPan(mouse->position().toPoint());
    }
    if (d->MouseEvent(e))
        return true;
    return TBaseGrid::viewportEvent(e);
}

// Keys typed in a burst are all queued for the grid before the first of them opens its editor: a character
// that reaches the grid while the editor is open belongs to the editor, after what it already holds. A key the
// editor passes back up is the grid's again.
bool TVxStringGridPrivate::KeyToOpenEditor(QKeyEvent* e)
{
    const QString text = e->text();
    if (Edit.FForwardingKey || text.isEmpty() || text.front() < QChar(32) || text.front() == QChar(127))
        return false;
    QWidget* editor = Edit.FEditCtrl && Edit.FEditCtrl->isVisible() ? Edit.FEditCtrl : nullptr;
    if (!editor && q->InplaceEditor() && q->InplaceEditor()->isVisible())
        editor = q->InplaceEditor();
    if (!editor)
        return false;
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && (focus == editor || editor->isAncestorOf(focus)) ? focus : editor;
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), text, e->isAutoRepeat(), e->count());
    Edit.FForwardingKey = true;
    QApplication::sendEvent(target, &copy);
    Edit.FForwardingKey = false;
    e->accept();
    return true;
}

// A key press is the key-down step, then the characters it types; the toolkit grid's own handling is not run.
void TVxStringGrid::keyPressEvent(QKeyEvent* e)
{
    if (d->KeyToOpenEditor(e))
        return;
    if (d->Interaction.FWheelPan)
        d->EndWheelPan();
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const TShiftState shift = ShiftStateFromQt(e->modifiers());
    // Escape cancels a text edit scrolled out of view as it cancels the shown one.
    if (TVxInplaceEdit* text = ScrolledTextEdit(*this, d->Edit.FSpecialEditor); text && key == VK_ESCAPE) {
        QApplication::sendEvent(text, e);
        return;
    }
    // Ctrl with a key that moves the current cell, let go by an open special editor (the keys alone it keeps or
    // ends itself), ends that edit in its own cell first, as the wheel does; a refused value keeps the edit there
    // and the key is spent.
    if (d->Edit.FSpecialEditor && key >= VK_PRIOR && key <= VK_DOWN && shift.testFlag(TShiftStateItem::ssCtrl)) {
        HideInplaceEdit();
        if (d->Edit.FSpecialEditor) {
            e->accept();
            return;
        }
        setFocus(Qt::OtherFocusReason);
    }
    // Enter and Esc go on to the window (its default and cancel buttons) unless the grid used them.
    bool used = key != VK_RETURN && key != VK_ESCAPE;
    if (key != 0 && WMKeyDown(key, shift))
        used = true;
    // Like the platform's translated characters, they follow whatever the key-down step did.
    for (QChar ch : e->text()) {
        if (ch == QChar(127) || !TypesCharacter(ch, e->modifiers()))   // Delete types nothing, nor Ctrl
            continue;
        QChar c = d->Edit.TypedChar(ch, e->modifiers().testFlag(Qt::KeypadModifier));
        if (WMChar(c))
            used = true;
    }
    e->setAccepted(used);
}

void TVxStringGrid::keyReleaseEvent(QKeyEvent* e)
{
    if (!d->KeyToOpenEditor(e))
        TBaseGrid::keyReleaseEvent(e);
}

void TVxStringGrid::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == d->Interaction.FGridTimerID)
        WMTimer();
    else if (e->timerId() == d->Interaction.FWheelTimerID)
        d->WheelPanTick();
    else
        TBaseGrid::timerEvent(e);
}

// ---- update lock

void TVxStringGrid::BeginUpdate()
{
    if (d->Interaction.FUpdateCount++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TVxStringGrid::EndUpdate()
{
    if (d->Interaction.FUpdateCount == 0 || --d->Interaction.FUpdateCount > 0 || d->Shared.FDestroying)
        return;
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
    update();
}

// ---- grid timer

void TVxStringGrid::SetSearchInc(const QString& Value)
{
    d->Interaction.FSearchInc = Value;
    d->Interaction.FSearchTics = 0;
}

void TVxStringGrid::WMTimer()
{
    ++d->Interaction.FTimerTicks;
    if (d->Shared.FNavigation->AutoGotoIncremental() && d->Interaction.FSearchTics++ == 3) {
        d->Interaction.FSearchInc.clear();
        d->Interaction.FSearchTics = 0;
    }
    if (d->Shared.FHovering && !IsDesigning())
        d->HoverFocus();
    if (d->Interaction.FEnableBlink) {
        d->Interaction.FGridBlink = !d->Interaction.FGridBlink;
        d->BlinkScan();
    }
}

void TVxStringGridPrivate::HoverFocus()
{
    const QPoint global = QCursor::pos();
    if (QApplication::widgetAt(global) != q->viewport())
        return;
    const QPoint p = q->viewport()->mapFromGlobal(global);
    if (!q->viewport()->rect().contains(p))
        return;
    const TGridCoord cell = q->MouseCoord(p.x(), p.y());
    if (cell.X < q->FixedCols() || cell.Y < q->FixedRows() || cell.X >= q->ColCount() || cell.Y >= q->RowCount())
        return;
    q->setFocus(Qt::OtherFocusReason);
    if (cell.X != q->Col() || cell.Y != q->Row())
        q->FocusCell(cell.X, cell.Y, true);
}

// Repaints every cell in view whose text blinks: the scrollable area (hidden columns skipped, never past the
// last real column), the fixed rows across it and the fixed columns down it.
void TVxStringGridPrivate::BlinkScan()
{
    auto blinks = [this](int realCol, int row) {
        return PosInUpperCase(QStringLiteral("<BLI"), q->GetGridCell(realCol, row)) > 0;
    };
    const int lastRow = std::min(q->RowCount() - 1, q->TopRow() + q->VisibleRowCount());
    const int lastCol = std::min(q->ColCount() - 1, q->LeftCol() + q->VisibleColCount());
    const int firstReal = RealOf(TShownCol(q->LeftCol())).Value();
    const int lastReal = std::min(q->AllColCount() - 1, firstReal + q->VisibleColCount() + q->NumHiddenColumns());
    for (int r = q->TopRow(); r <= lastRow; ++r)
        for (int c = firstReal; c <= lastReal; ++c)
            if (!q->IsHiddenColumn(c) && blinks(c, r))
                q->RepaintCell(ShownOf(TRealCol(c)).Value(), r);
    for (int r = 0; r < q->FixedRows(); ++r)
        for (int c = q->LeftCol(); c <= lastCol; ++c)
            if (blinks(RealOf(TShownCol(c)).Value(), r))
                q->RepaintCell(c, r);
    for (int c = 0; c < q->FixedCols(); ++c)
        for (int r = q->TopRow(); r <= lastRow; ++r)
            if (blinks(RealOf(TShownCol(c)).Value(), r))
                q->RepaintCell(c, r);
}

// ---- wheel

void TVxStringGrid::wheelEvent(QWheelEvent* e)
{
    e->accept();
    if (d->Interaction.FWheelPan)
        return;
    d->Interaction.FWheelAccumulator += e->angleDelta().y();
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    const QPoint global = e->globalPosition().toPoint();
    while (d->Interaction.FWheelAccumulator >= kWheelNotch) {
        d->Interaction.FWheelAccumulator -= kWheelNotch;
        d->MouseWheelStep(false, shift, global);
    }
    while (d->Interaction.FWheelAccumulator <= -kWheelNotch) {
        d->Interaction.FWheelAccumulator += kWheelNotch;
        d->MouseWheelStep(true, shift, global);
    }
}

void TVxStringGrid::DoWheelScroll(int, bool&) {}

void TVxStringGridPrivate::MouseWheelStep(bool Down, TShiftState Shift, QPoint GlobalPos)
{
    const int lines = std::max(1, QApplication::wheelScrollLines());
    if (Shift.testFlag(TShiftStateItem::ssCtrl) && Settings.IntelliZoom) {
        q->Zoom(Down ? lines : -lines);
        return;
    }
    if (!Settings.EnableWheel || (Shared.FFixedRowAlways && q->RowCount() == 1))
        return;
    const int step = Shared.FMouseActions->WheelIncrement() >= 1 ? Shared.FMouseActions->WheelIncrement() : lines;
    const bool scroll = Shared.FMouseActions->WheelAction() == TWheelAction::waScroll;
    const TGridRect oldSel = q->Selection();
    const int oldRow = q->Row();
    const int oldTop = q->TopRow();
    const int oldLeft = q->LeftCol();
    int target = q->Row();
    if (scroll) {
        if (Down && q->TopRow() < q->RowCount() - q->VisibleRowCount())
            q->SetTopRow(q->TopRow() + step);
        else if (!Down && q->TopRow() > q->FixedRows())
            q->SetTopRow(std::max(q->FixedRows(), q->TopRow() - step));
    } else {
        target += Down ? step : -step;
    }
    const int lastNormal = std::max(q->FixedRows(), q->RowCount() - Shared.FFixedFooters - 1);
    target = std::clamp(target, q->FixedRows(), lastNormal);
    int col = std::clamp(q->Col(), q->FixedCols(), q->ColCount() - 1);
    if (!scroll && target >= 0 && target < q->RowCount()) {
        // An open special editor stays where it is: it ends first, with what was typed, in its own cell, as the
        // text editor does when the current cell moves on. A refused value keeps the edit there and the step is
        // spent, as Ctrl with a key that moves the cell does.
        if (Edit.FSpecialEditor && target != q->Row()) {
            q->HideInplaceEdit();
            if (Edit.FSpecialEditor)
                return;
        }
        // The text editor's value is judged before the cell moves on, as its own keys judge it.
        auto* text = qobject_cast<TVxInplaceEdit*>(q->InplaceEditor());
        if (text && text->isVisible() && Edit.FEditing && target != q->Row() && !q->ValidateCell(text->CellText()))
            return;
        q->BeginUpdate();
        if (target != q->Row() || col != q->Col())
            q->FocusCell(col, target, true);
        if (q->Row() != target) {
            // A row navigation skips is passed as Down and Up pass it; another refusal tries half the way.
            const int refused = q->Row();
            SkipDisabledRow(oldRow, target);
            if (q->Row() == refused) {
                const int half = oldRow + int(std::lround((target - oldRow) / 2.0));
                if (half != q->Row())
                    q->FocusCell(col, half, true);
                if (q->TopRow() > q->FixedRows())
                    q->SetTopRow(q->TopRow() - 1);
            }
        }
        if (q->Options().testFlag(TGridOption::goRowSelect) && Shared.FNavigation->KeepHorizScroll())
            q->SetLeftCol(oldLeft);
        q->EndUpdate();
    }
    bool handled = true;
    q->DoWheelScroll(scroll ? q->TopRow() - oldTop : q->Row() - oldRow, handled);
    if ((Shared.FMouseActions->WheelIncrement() != 0 || Shared.FMouseActions->DisjunctRowSelect()) && handled) {
        bool eventHandled = false;
        const TWheelEvent& event = Down ? q->OnMouseWheelDown : q->OnMouseWheelUp;
        if (event)
            event(q, Shift, Point(GlobalPos.x(), GlobalPos.y()), eventHandled);
    }
    if (q->Selection() != oldSel) {
        const TGridRect s = q->Selection();
        q->DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
}

// ---- wheel panning: the view or the current cell follows the pointer's side of where the middle press was

void TVxStringGridPrivate::StartWheelPan(QPoint Pos)
{
    Interaction.FWheelPan = true;
    Interaction.FWheelPanPos = Pos;
    SetWheelPanCursor({0, 0});
    Interaction.FWheelTimerID = q->startTimer(10);
    // The pointer keeps steering when it leaves the grid.
    q->viewport()->grabMouse();
    InvalidateWheelPanMarker();
}

void TVxStringGridPrivate::EndWheelPan()
{
    Interaction.FWheelPan = false;
    if (Interaction.FWheelTimerID)
        q->killTimer(Interaction.FWheelTimerID);
    Interaction.FWheelTimerID = 0;
    q->viewport()->releaseMouse();
    q->viewport()->setCursor(Shared.FRememberedCursor);
    InvalidateWheelPanMarker();
}

void TVxStringGridPrivate::SetWheelPanCursor(QPoint Direction)
{
    if (q->viewport()->cursor().shape() == Qt::BitmapCursor && Direction == Interaction.FWheelPanDirection)
        return;
    Interaction.FWheelPanDirection = Direction;
    q->viewport()->setCursor(QCursor(QPixmap::fromImage(PanCursorImage(Direction.x(), Direction.y())),
                                  kPanCursorSize / 2, kPanCursorSize / 2));
}

// The marker's square is repainted without erasing; painting draws the marker while panning.
void TVxStringGridPrivate::InvalidateWheelPanMarker()
{
    q->viewport()->update(QRect(Interaction.FWheelPanPos, QSize(kPanMarkerSize, kPanMarkerSize)));
}

void TVxStringGridPrivate::WheelPanTick()
{
    const QPoint p = q->viewport()->mapFromGlobal(QCursor::pos());
    int dy = p.y() < Interaction.FWheelPanPos.y() - kPanDeadZone   ? -1
             : p.y() > Interaction.FWheelPanPos.y() + kPanDeadZone ? 1
                                                                   : 0;
    int dx = p.x() > Interaction.FWheelPanPos.x() + kPanDeadZone   ? 1
             : p.x() < Interaction.FWheelPanPos.x() - kPanDeadZone ? -1
                                                                   : 0;
    if (Settings.IntelliPan == TIntelliPan::ipHorizontal)
        dy = 0;
    if (Settings.IntelliPan == TIntelliPan::ipVertical)
        dx = 0;
    SetWheelPanCursor({dx, dy});
    const TGridRect oldSel = q->Selection();
    const int lastNormalRow = std::max(q->FixedRows(), q->RowCount() - Shared.FFixedFooters - 1);
    const int lastNormalCol = std::max(q->FixedCols(), q->ColCount() - Shared.FFixedRightCols - 1);
    int row = std::clamp(q->Row(), q->FixedRows(), lastNormalRow);
    int col = std::clamp(q->Col(), q->FixedCols(), lastNormalCol);
    if (Shared.FMouseActions->WheelAction() == TWheelAction::waScroll) {
        if (dx != 0)
            q->SetLeftCol(std::clamp(q->LeftCol() + dx, q->FixedCols(),
                                     std::max(q->FixedCols(), q->ColCount() - q->VisibleColCount())));
        if (dy != 0)
            q->SetTopRow(std::clamp(q->TopRow() + dy, q->FixedRows(),
                                    std::max(q->FixedRows(), q->RowCount() - q->VisibleRowCount())));
    } else {
        if ((dx < 0 && col > q->FixedCols()) || (dx > 0 && col < lastNormalCol))
            col += dx;
        row = std::clamp(row + dy, q->FixedRows(), lastNormalRow);
    }
    const int fromRow = q->Row();
    if (col != q->Col() || row != q->Row())
        q->FocusCell(col, row, true);
    if (q->Row() != row)
        SkipDisabledRow(fromRow, row);
    if (q->Selection() != oldSel) {
        const TGridRect s = q->Selection();
        q->DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
}

// ---- in-place editor steps

void TVxStringGrid::ShowInplaceEdit()
{
    if (Row() < TopRow())
        SetTopRow(Row());
    if (Col() < LeftCol())
        SetLeftCol(Col());
    ShowEditor();
}

void TVxStringGrid::HideInplaceEdit()
{
    if (!EditorMode() && !EditMode())
        return;
    // A special editor that lost the focus is validated as the text editor is: to a press in the grid, a refused
    // value keeps the edit open at its own cell and the press is let go; to another control, the edit ends there.
    QWidget* focus = QApplication::focusWidget();
    const bool special = d->Edit.FSpecialEditor;
    const bool pressHere = special && (focus == this || focus == viewport()) && QApplication::mouseButtons();
    const bool elsewhere = special && ((focus && focus != this && !isAncestorOf(focus)) || !isVisible());
    // The focus comes back to the grid before the editor goes, so that it never passes to another control.
    if (InplaceEditor() && InplaceEditor()->hasFocus()) {
        d->Interaction.FInvokedFocusChange = true;
        setFocus(Qt::OtherFocusReason);
        d->Interaction.FInvokedFocusChange = false;
    }
    HideEditor();
    HideCellEdit();
    const bool leaving = std::exchange(d->Edit.FEditorLeaving, d->Edit.FEditorLeaving || elsewhere);
    SelectCell(Col(), Row());
    d->Edit.FEditorLeaving = leaving;
    if (elsewhere)
        d->Edit.FEditing = false;
    else if (pressHere && d->Edit.FEditing)
        d->Edit.FPressRefused = true;
}

void TVxStringGrid::PostEditingDone(int ACol, int ARow)
{
    if (OnEditingDone)
        OnEditingDone(this);
    QCoreApplication::postEvent(this, new TGridEditDoneEvent(ACol, ARow));
}

// A left click 2 pixels inside the cell, as the mouse steps see it, without the application's mouse events.
void TVxStringGrid::SimulateCellClick(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    if (r.IsEmpty())
        return;
    auto down = std::move(TBaseGrid::OnMouseDown);
    auto up = std::move(TBaseGrid::OnMouseUp);
    TBaseGrid::OnMouseDown = nullptr;
    TBaseGrid::OnMouseUp = nullptr;
    MouseDown(TMouseButton::mbLeft, {}, r.Left + 2, r.Top + 2);
    MouseUp(TMouseButton::mbLeft, {}, r.Left + 2, r.Top + 2);
    TBaseGrid::OnMouseDown = std::move(down);
    TBaseGrid::OnMouseUp = std::move(up);
}

bool TVxStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    const bool inRows = ARow < FixedRows();
    const bool inCols = ACol < FixedCols();
    switch (d->Settings.HoverFixedCells) {
    case THoverFixedCells::hfAll:
        return inRows || inCols;
    case THoverFixedCells::hfFixedRows:
        return inRows;
    case THoverFixedCells::hfFixedColumns:
        return inCols;
    default:
        return false;
    }
}
