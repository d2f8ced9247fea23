#include "grid/edit/editors/GridEditors.h"

#include "grid/core/VxStringGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/edit/GridInplaceEdit.h"
#include "grid/model/GridFilter.h"
#include "platform/KeyCodes.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

namespace {

// After a validated key: the editor closes, the key moves the grid, and the next cell's editor may open.
void EndByKey(TVxStringGrid* g, std::uint16_t& Key, TShiftState Shift)
{
    g->DoneInplaceEdit(Key, Shift);
    if (g->Navigation().AdvanceOnEnter() && g->Navigation().AdvanceAutoEdit())
        g->ShowInplaceEdit();
    Key = 0;
}

// Tab stays with an editor whose grid validates on it.
// The grid is asked only for a key: other events also reach an editor while its grid is being destroyed.
bool IsTabPress(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Tab || k == Qt::Key_Backtab;
}

// Tab the editor claimed, its value accepted: the edit ends and the Tab moves on from the grid.
bool TabLeavesEditor(TVxStringGrid* g, std::uint16_t& Key, TShiftState Shift)
{
    if (Key != VK_TAB)
        return false;
    g->EditSession().LeaveByTab(Shift.testFlag(TShiftStateItem::ssShift));
    Key = 0;
    return true;
}

bool EndingKey(std::uint16_t Key)
{
    return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_UP || Key == VK_DOWN;
}

// A day picked in the picker's calendar is chosen, the one it shows already too.
void ChosenInCalendar(TDateTimePicker& Picker, TVxStringGrid* g)
{
    const auto chosen = [&Picker, g] {
        if (Picker.isVisible())
            g->EditSession().ValueChosen();
    };
    QObject::connect(&Picker, &TDateTimePicker::DayPicked, &Picker, chosen);
}

}  // namespace

// ---- check box

TGridCheckBox::TGridCheckBox(TVxStringGrid* AGrid)
    : QCheckBox(AGrid), FGrid(AGrid)
{
}

void TGridCheckBox::keyPressEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (key == VK_ESCAPE)
            setText(FGrid->GetCurrentCell());
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        if (key == VK_RETURN)
            FGrid->AdvanceEditCell(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
        else if (key == VK_UP || key == VK_DOWN)
            FGrid->DoneInplaceEdit(key, ShiftStateFromQt(e->modifiers()));
        e->accept();
        return;
    default:
        QCheckBox::keyPressEvent(e);
    }
}

void TGridCheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
}

// ---- combo

TGridCombo::TGridCombo(TVxStringGrid* AGrid)
    : TVxgComboBox(AGrid), FGrid(AGrid)
{
    SetButtonWidth(16);
    OnChange = [this](QObject*) {
        if (FGrid->EditSession().LoadingEditor())
            return;
        if (FGrid->OnEditChange)
            FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
        if (isVisible())
            FGrid->EditSession().ComboChanged(*this, FGrid->RealCol(), FGrid->Row(), false);
    };
    // An item taken by the user (from the list, by its first letter) is reported; with
    // MouseActions.DirectComboClose one chosen in the open list is also the cell's value at once, else it waits
    // in the editor for the edit's end.
    OnSelect = [this](QObject*) {
        const bool fromList = std::exchange(FListClosing, false);
        if (!isVisible())
            return;
        ReportChange();
        // Taken once the list has closed and given the focus back.
        if (fromList && FGrid->MouseActions().DirectComboClose())
            QMetaObject::invokeMethod(this, [this] { TakeListChoice(); }, Qt::QueuedConnection);
    };
    // Letters typed into the open list search as they do in the closed one.
    view()->installEventFilter(this);
}

void TGridCombo::showPopup()
{
    FGrid->DoComboDropDown(FGrid->Row(), FGrid->RealCol());
    TVxgComboBox::showPopup();
    if (view())
        TGridEditSession::PopupOpened(*view()->window());
    // An editable combo's list stands on the item its text names, whatever item the combo last stood on; a list
    // with no item chosen, or a text that names none, on none.
    if (!view())
        return;
    if (const int chosen = IsList() ? ItemIndex() : NamedItem(Text()); chosen >= 0)
        view()->setCurrentIndex(model()->index(chosen, modelColumn(), rootModelIndex()));
    else
        view()->selectionModel()->clear();
}

void TGridCombo::hidePopup()
{
    FFieldTyped = false;
    FListClosing = DroppedDown();
    TVxgComboBox::hidePopup();
    if (FListClosing)
        FGrid->DoComboCloseUp(FGrid->Row(), FGrid->RealCol());
    // A list closed without a choice (Escape, a click outside) leaves nothing to take.
    if (FListClosing)
        QTimer::singleShot(0, this, [this] { FListClosing = false; });
}

void TGridCombo::TakeListChoice()
{
    if (!isVisible())
        return;
    if (!FGrid->EditSession().WriteCurrent(Text())) {
        SetText(FGrid->NewCellText());
        return;
    }
    FGrid->HideInplaceEdit();
    FGrid->setFocus(Qt::OtherFocusReason);
}

bool TGridCombo::event(QEvent* e)
{
    if (IsTabPress(e) && FGrid->HasCellValidation()) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    // The keypad's decimal key types what it types in every editor of the grid: the field takes the turned
    // character as if it had been typed.
    if (e->type() == QEvent::KeyPress && lineEdit()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().size() == 1 && key->modifiers().testFlag(Qt::KeypadModifier)) {
            const QChar turned = FGrid->EditSession().TypedChar(key->text().front(), true);
            if (turned != key->text().front()) {
                QKeyEvent changed(key->type(), key->key(), key->modifiers(), QString(turned));
                keyPressEvent(&changed);
                return true;
            }
        }
    }
    return TVxgComboBox::event(e);
}

void TGridCombo::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    FForced = false;
    FWorkMode = Key != VK_BACK && Key != VK_DELETE;
    const bool open = view() && view()->isVisible();
    const bool listLike = IsList() || open;
    const bool alt = Shift.testFlag(TShiftStateItem::ssAlt);
    const bool handled = listLike ? (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_LEFT ||
                                     Key == VK_RIGHT)
                                  : (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                                     Key == VK_NEXT || Key == VK_END || Key == VK_UP || Key == VK_DOWN);
    if (!open && (Key == VK_UP || Key == VK_DOWN) && !alt && !FGrid->Navigation().ComboGetUpDown()) {
        if (!ValueAccepted()) {
            Key = 0;
            return;
        }
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        FGrid->DoneInplaceEdit(Key, Shift);
        Key = 0;
        return;
    }
    if (!listLike && (Key == VK_LEFT || Key == VK_RIGHT) && lineEdit() && !lineEdit()->hasSelectedText() &&
        lineEdit()->cursorPosition() == (Key == VK_LEFT ? 0 : int(lineEdit()->text().size())) &&
        TGridEditSession::WalksSideways(*FGrid, Shift.testFlag(TShiftStateItem::ssShift) ||
                                                    Shift.testFlag(TShiftStateItem::ssCtrl))) {
        if (ValueAccepted())
            FGrid->EditSession().WalkSideways(Key == VK_RIGHT);
        Key = 0;
        return;
    }
    if (!handled || (alt && Key == VK_DOWN)) {
        TVxgComboBox::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        FCancelled = true;
        FGrid->HideInplaceEdit();
        FCancelled = false;
        FGrid->setFocus(Qt::OtherFocusReason);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN || Key == VK_TAB) {
        if (!ValueAccepted()) {
            Key = 0;
            return;
        }
        if (TabLeavesEditor(FGrid, Key, Shift))
            return;
    }
    if (!listLike && Key == VK_END) {
        TVxgComboBox::KeyDown(Key, Shift);
        return;
    }
    if (listLike && (Key == VK_LEFT || Key == VK_RIGHT)) {
        if (!ValueAccepted()) {
            Key = 0;
            return;
        }
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        FGrid->DoneInplaceEdit(Key, Shift);
        Key = 0;
        return;
    }
    const bool enter = Key == VK_RETURN;
    EndByKey(FGrid, Key, Shift);
    // The Enter's character still reaches the key press, as it does after the text editor's Enter: a handler
    // there (a window's Enter jump) sees the key that ended the edit.
    if (enter) {
        QChar cr(13);
        KeyPress(cr);
    }
}

// A list with no item chosen ends with the cell as it was. A completion still offered (its tail selected) is taken
// as the item it completes to; a text typed whole stays as typed, but for the case of an item it names, which the
// edit's focus loss would take as well. Refused, the editor shows the grid's corrected text and the key is spent.
bool TGridCombo::ValueAccepted()
{
    QString value = IsList() && ItemIndex() < 0 ? FGrid->GetCurrentCell() : Text();
    if (const int i = OfferedCompletion(); i >= 0)
        value = itemText(i);
    else if (const int named = IsList() ? -1 : NamedItem(value); named >= 0)
        value = itemText(named);
    if (!FGrid->EditSession().WriteCurrent(value)) {
        SetText(FGrid->NewCellText());
        if (!IsList() && lineEdit())
            lineEdit()->selectAll();
        FGrid->SetNoAutoAdvance(true);
        return false;
    }
    SetText(FGrid->GetCurrentCell());
    return true;
}

void TGridCombo::KeyPress(QChar& Key)
{
    if (FGrid->OnKeyPress)
        FGrid->OnKeyPress(this, Key);
    if (Key == QChar(13) && OnReturnKey)
        OnReturnKey(this);
    if (Key == QChar(27) || Key == QChar(13) || Key == QChar(9)) {
        Key = QChar();
        return;
    }
    TVxgComboBox::KeyPress(Key);
    if (!IsList() || Key.isNull())
        return;
    const int i = TypeAhead(Key);
    if (i == -2)
        return;
    // The search is ours, not the list's, which would start after the current item.
    Key = QChar();
    if (i < 0)
        return;
    // The list may stand on the item already for a cell naming it in another spelling: the letter still picks it.
    if (i == ItemIndex()) {
        FGrid->EditSession().ValueChosen();
        return;
    }
    setCurrentIndex(i);
    emit activated(i);
    emit textActivated(itemText(i));
}

int TGridCombo::TypeAhead(QChar c)
{
    const bool goingOn = FTypedAt.isValid() && FTypedAt.elapsed() <= QApplication::keyboardInputInterval();
    // One letter typed again steps on however long the pause; a search of several letters starts over.
    const bool sameLetter = !FTyped.isEmpty() && FTyped.front().toCaseFolded() == c.toCaseFolded() &&
                            FTyped.count(FTyped.front(), Qt::CaseInsensitive) == FTyped.size();
    if (!goingOn && !sameLetter)
        FTyped.clear();
    // A blank that starts nothing is the list's own key (it drops the list down).
    if (c < QChar(' ') || (c == QChar(' ') && FTyped.isEmpty()))
        return -2;
    FTypedAt.start();
    FTyped += c;
    const auto starts = [this](int i, const QString& p) { return itemText(i).startsWith(p, Qt::CaseInsensitive); };
    for (int i = 0; i < count(); ++i)
        if (starts(i, FTyped))
            return i;
    // One letter typed again steps through the items it starts, back to the first after the last.
    if (FTyped.count(FTyped.front(), Qt::CaseInsensitive) == FTyped.size()) {
        std::vector<int> hits;
        for (int i = 0; i < count(); ++i)
            if (starts(i, QString(c)))
                hits.push_back(i);
        if (!hits.empty())
            return hits[static_cast<std::size_t>(FTyped.size() - 1) % hits.size()];
    }
    return -1;
}

namespace {
// A key typed into an editable combo's edit field, also with its list open: text, a paste and the caret's keys.
bool IsFieldKey(const QKeyEvent& Key)
{
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo})
        if (Key.matches(edit))
            return true;
    if (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (Key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return Key.text().size() == 1 && Key.text().front().isPrint();
    }
}
} // namespace

int TGridCombo::OfferedCompletion() const
{
    const QLineEdit* field = IsList() ? nullptr : lineEdit();
    if (!field || !field->hasSelectedText() || field->selectionStart() == 0 ||
        field->selectionEnd() != int(field->text().size()))
        return -1;
    return NamedItem(field->text());
}

int TGridCombo::NamedItem(const QString& Text) const
{
    const int exact = findText(Text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : findText(Text, Qt::MatchFixedString);
}

// The open list of an editable combo keeps the arrows; what is typed goes into the edit field, as in the closed
// combo, and the list follows the text. Enter after typing takes the text, completed where an item matched.
bool TGridCombo::FieldKeyInOpenList(QEvent* e)
{
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && FFieldTyped && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        e->accept();
        if (e->type() == QEvent::KeyPress) {
            hidePopup();
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(this, &again);
        }
        return true;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    if (e->type() == QEvent::KeyPress && FollowRowStep(*key))
        return true;
    if (!IsFieldKey(*key)) {
        if (e->type() == QEvent::KeyPress)
            FFieldTyped = false;   // the arrows pick from the list again
        return false;
    }
    QKeyEvent copy(e->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(this, &copy);
    if (e->type() == QEvent::KeyPress) {
        FFieldTyped = true;
        QLineEdit* field = lineEdit();
        const QString typed = field->text().left(field->cursorPosition());
        const int i = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
        // Completed as the closed combo completes it, the rest selected for the next key to replace.
        const bool text = key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete && !key->text().isEmpty();
        if (i >= 0 && text && !field->hasSelectedText() && typed.size() == field->text().size()) {
            field->setText(typed + itemText(i).mid(typed.size()));
            field->setSelection(int(typed.size()), int(field->text().size() - typed.size()));
        }
        if (i >= 0) {
            view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
        } else {
            view()->clearSelection();
            view()->setCurrentIndex(QModelIndex());
        }
    }
    return true;
}

// The open list would swallow Tab: it closes with the row Enter would take (none when the text was typed or
// nothing was moved to), and the Tab goes on as from the closed combo.
// The arrows and page keys step through the open list with the field showing the row they reach, as the closed
// combo's arrows do: every end of the edit then takes what the field shows.
bool TGridCombo::FollowRowStep(const QKeyEvent& Key)
{
    int step = 0;
    switch (Key.key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_PageUp: step = -std::max(1, maxVisibleItems() - 1); break;
    case Qt::Key_PageDown: step = std::max(1, maxVisibleItems() - 1); break;
    default: return false;
    }
    if (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier) ||
        count() == 0)
        return false;
    const QModelIndex current = view()->currentIndex();
    const bool on = current.isValid() && view()->selectionModel()->isSelected(current);
    const int row = on ? std::clamp(current.row() + step, 0, count() - 1) : 0;
    FFieldTyped = false;
    view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
    lineEdit()->setText(itemText(row));
    lineEdit()->selectAll();
    return true;
}

void TGridCombo::TabInOpenList(const QKeyEvent& Key)
{
    const QModelIndex at = view()->currentIndex();
    const bool picked = !FFieldTyped && at.isValid() && (ItemIndex() >= 0 || view()->selectionModel()->hasSelection());
    hidePopup();
    if (picked && at.row() != currentIndex()) {
        setCurrentIndex(at.row());
        ReportChange();
    }
    QKeyEvent again(QEvent::KeyPress, Key.key(), Key.modifiers(), Key.text());
    QCoreApplication::sendEvent(this, &again);
}

bool TGridCombo::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == view() && IsTabPress(e) && view()->isVisible()) {
        TabInOpenList(*static_cast<QKeyEvent*>(e));
        return true;
    }
    if (watched == view() && view()->isVisible() && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(e);
        // The list highlights its first item on its own when it opens with none chosen, and takes the highlighted
        // item on Enter (already at the shortcut check): Enter then chooses nothing, and ends the edit as it does
        // in the closed combo, with the text the edit holds.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !FFieldTyped &&
            !view()->selectionModel()->hasSelection()) {
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            hidePopup();
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(this, &again);
            return true;
        }
    }
    if (watched == view() && !IsList() && lineEdit() && view()->isVisible() &&
        (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride) &&
        FieldKeyInOpenList(e))
        return true;
    if (watched == view() && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && IsList()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (e->type() != QEvent::KeyPress)
            return TVxgComboBox::eventFilter(watched, e);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && key->text().size() == 1) {
            const int i = TypeAhead(key->text().front());
            if (i != -2) {
                if (i >= 0)
                    view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
                return true;
            }
        }
    }
    return TVxgComboBox::eventFilter(watched, e);
}

void TGridCombo::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    FGrid->SetNoAutoAdvance(false);
    if (Key != VK_RETURN)
        TVxgComboBox::KeyUp(Key, Shift);
    AutoComplete();
}

// With the grid's lookup on, the first item starting with the text before the caret completes it.
void TGridCombo::AutoComplete()
{
    if (!FWorkMode || !FGrid->Lookup() || !lineEdit())
        return;
    QLineEdit* edit = lineEdit();
    // Only at the end of the text: a caret moved back into it must not cost what follows it.
    if (edit->cursorPosition() != int(edit->text().size()))
        return;
    QString p = edit->text();
    if (p.isEmpty())
        return;
    const Qt::CaseSensitivity cs = FGrid->LookupCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto complete = [&](const QString& item) {
        edit->setText(edit->text().left(int(p.size())) + item.mid(p.size(), 255));
        edit->setSelection(int(p.size()), int(edit->text().size() - p.size()));
        FItemChange = true;
    };
    for (int i = 0; i < count(); ++i)
        if (itemText(i).startsWith(p, cs)) {
            setCurrentIndex(i);
            complete(itemText(i));
            FItemIdx = i;
            return;
        }
    const QStringList& lookup = FGrid->LookupItems();
    for (int i = 0; i < lookup.size(); ++i)
        if (lookup[i].startsWith(p, cs)) {
            complete(lookup[i]);
            FItemIdx = i;
            return;
        }
}

void TGridCombo::ReportChange()
{
    const int rc = FGrid->RealCol();
    const int i = ItemIndex();
    if (FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, rc, FGrid->Row(), itemText(i));
    FGrid->EditSession().ComboChanged(*this, rc, FGrid->Row(), false);
}

void TGridCombo::WheelStep(bool Down)
{
    if (count() == 0)
        return;
    const int i = ItemIndex();
    SetItemIndex(Down ? std::min(i + 1, count() - 1) : std::max(i - 1, 0));
    ReportChange();
}

void TGridCombo::wheelEvent(QWheelEvent* e)
{
    WheelStep(e->angleDelta().y() < 0);
    e->accept();
}

void TGridCombo::DoEnter()
{
    TVxgComboBox::DoEnter();
    FGrid->EditSession().PlaceCaretAtPointer(lineEdit());
}

void TGridCombo::DoExit()
{
    // Its own list taking the focus (a window manager may activate it) does not end the edit, nor does the
    // window losing its activation: the focus comes back to the editor with it.
    if ((view() && view()->window()->isVisible()) || TGridEditSession::WindowInactive(*this))
        return;
    if (FGrid->LookupHistory() && !Text().isEmpty() && findText(Text()) < 0 &&
        !FGrid->HidesCellText(FGrid->RealCol(), FGrid->Row()))
        addItem(Text());
    if (FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
    TVxgComboBox::DoExit();
}

// The list is made wide enough for its longest item.
void TGridCombo::SizeDropDownWidth()
{
    int w = width();
    const QFontMetrics fm(font());
    for (int i = 0; i < count(); ++i) {
        const int tw = fm.horizontalAdvance(itemText(i));
        if (count() > DropDownCount() && tw > w - 25)
            w = tw + 25;
        else if (tw > w - 5)
            w = tw + 8;
    }
    SetDropWidth(w);
}

// ---- edit with button

namespace {

// A paste or a drop into an edit-button editor: a single copied line without its break, in place as the kind
// takes it (a number kind no letter), written through to the cell.
void TakeEditBtnPiece(TVxStringGrid& Grid, QLineEdit& Edit, QString Value)
{
    const QLatin1String lineEnd("\r\n");
    if (Value.endsWith(lineEnd) && Value.indexOf(lineEnd) == Value.size() - 2)
        Value.chop(2);
    if (TVxInplaceEdit::PlacePiece(Edit, Value, Grid.EditControl(), 0, QString(), TCharSet()))
        Grid.SetCurrentEditText(Edit.text());
}

// A drop of text from another widget, taken at the pointer as a paste is; false for a move inside the field, which
// is the field's own.
bool DropAsPiece(TVxStringGrid& Grid, QLineEdit& Edit, QDropEvent* e, bool Enabled)
{
    if (e->source() == &Edit || !e->mimeData()->hasText())
        return false;
    e->setDropAction(Qt::CopyAction);
    e->accept();
    if (Enabled && !Edit.isReadOnly()) {
        Edit.deselect();
        Edit.setCursorPosition(Edit.cursorPositionAt(e->position().toPoint()));
        TakeEditBtnPiece(Grid, Edit, e->mimeData()->text());
    }
    return true;
}

} // namespace

TGridEditBtn::TGridEditBtn(TVxStringGrid* AGrid)
    : TVxgEditBtn(AGrid), FGrid(AGrid)
{
}

bool TGridEditBtn::event(QEvent* e)
{
    if (IsTabPress(e) && FGrid->HasCellValidation()) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return TVxgEditBtn::event(e);
}

void TGridEditBtn::DoClickBtn(QObject*)
{
    QString s = Text();
    FGrid->DoEllipsClick(FGrid->Col(), FGrid->Row(), s);
    SetText(s);
    selectAll();
    if (FStopEditAfterClick) {
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
    }
}

void TGridEditBtn::WMChar(QChar& Key, bool Keypad)
{
    if (Key == QChar(13) || Key == QChar(9)) {
        Key = QChar();
        return;
    }
    Key = FGrid->EditSession().TypedChar(Key, Keypad);
    if (!TVxInplaceEdit::TakesTyped(FGrid->EditControl(), Key, *this, QString(),
                                    QApplication::keyboardModifiers() & Qt::ControlModifier)) {
        Key = QChar();
        return;
    }
    TVxgEditBtn::WMChar(Key, Keypad);
}

void TGridEditBtn::WMPaste(QClipboard::Mode Mode)
{
    QString value;
    if (!EditorEnabled() || isReadOnly() || !TVxInplaceEdit::OfferPaste(FGrid, this, Mode, value))
        return;
    TakeEditBtnPiece(*FGrid, *this, value);
}

void TGridEditBtn::dropEvent(QDropEvent* e)
{
    if (!DropAsPiece(*FGrid, *this, e, EditorEnabled()))
        TVxgEditBtn::dropEvent(e);
}

void TGridEditBtn::Change()
{
    TVxgEditBtn::Change();
    FGrid->EditSession().ShowProcess(*this, Text());
    if (!FGrid->EditSession().LoadingEditor() && isVisible() && FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

void TGridEditBtn::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool own = EndingKey(Key) || Key == VK_PRIOR || Key == VK_NEXT;
    if (!own && FGrid->OnKeyDown) {
        FGrid->OnKeyDown(FGrid, Key, Shift);
        if (Key == 0)
            return;
    }
    FWorkMode = Key != VK_BACK && Key != VK_DELETE;
    if ((Key == VK_LEFT || Key == VK_RIGHT) && !hasSelectedText() &&
        cursorPosition() == (Key == VK_LEFT ? 0 : int(text().size())) &&
        TGridEditSession::WalksSideways(*FGrid, Shift.testFlag(TShiftStateItem::ssShift) ||
                                                    Shift.testFlag(TShiftStateItem::ssCtrl))) {
        const bool ok = FGrid->EditSession().WriteCurrent(Text());
        SetText(FGrid->NewCellText());
        if (ok)
            FGrid->EditSession().WalkSideways(Key == VK_RIGHT);
        else
            selectAll();
        Key = 0;
        return;
    }
    if (Shift.testFlag(TShiftStateItem::ssCtrl) || !own) {
        TVxgEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        // A paste wrote the cell as it went: the cell's text comes back with the editor's.
        SetText(FGrid->CellCache());
        FGrid->CancelCellEdit();
        FGrid->EditSession().Cancel();
    } else if (Key != VK_PRIOR && Key != VK_NEXT) {
        const bool ok = FGrid->EditSession().WriteCurrent(Text());
        SetText(FGrid->NewCellText());
        if (!ok) {
            selectAll();
            Key = 0;
            return;
        }
        if (TabLeavesEditor(FGrid, Key, Shift))
            return;
    }
    EndByKey(FGrid, Key, Shift);
}

void TGridEditBtn::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (FGrid->OnKeyUp)
        FGrid->OnKeyUp(FGrid, Key, Shift);
    if (Key != VK_RETURN)
        TVxgEditBtn::KeyUp(Key, Shift);
    if (FWorkMode && isVisible())
        TVxInplaceEdit::CompleteFromLookup(*this, *FGrid);
}

void TGridEditBtn::KeyPress(QChar& Key)
{
    if (FGrid->OnKeyPress)
        FGrid->OnKeyPress(FGrid, Key);
    if (Key == QChar(9))
        Key = QChar();
    if (!Key.isNull())
        TVxgEditBtn::KeyPress(Key);
}

void TGridEditBtn::mouseDoubleClickEvent(QMouseEvent* e)
{
    TVxgEditBtn::mouseDoubleClickEvent(e);
    if (FGrid->OnDblClickCell)
        FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TGridEditBtn::DoExit()
{
    if (FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
    TVxgEditBtn::DoExit();
}

// ---- unit edit with button

TGridUnitEditBtn::TGridUnitEditBtn(TVxStringGrid* AGrid)
    : TVxgUnitEditBtn(AGrid), FGrid(AGrid)
{
    OnUnitChanged = [this](QObject*, const QString& NewUnit) {
        if (FGrid->OnUnitChanged)
            FGrid->OnUnitChanged(FGrid, FGrid->Col(), FGrid->RealRow(), NewUnit);
    };
}

bool TGridUnitEditBtn::event(QEvent* e)
{
    if (IsTabPress(e) && FGrid->Options().testFlag(TGridOption::goTabs)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return TVxgUnitEditBtn::event(e);
}

void TGridUnitEditBtn::WMChar(QChar& Key, bool Keypad)
{
    if (Key == QChar(13)) {
        Key = QChar();
        return;
    }
    Key = FGrid->EditSession().TypedChar(Key, Keypad);
    if (!TVxInplaceEdit::TakesTyped(FGrid->EditControl(), Key, *this, QString(),
                                    QApplication::keyboardModifiers() & Qt::ControlModifier)) {
        Key = QChar();
        return;
    }
    TVxgUnitEditBtn::WMChar(Key, Keypad);
}

void TGridUnitEditBtn::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (!EndingKey(Key) && Key != VK_PRIOR && Key != VK_NEXT) {
        TVxgUnitEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
        if (!FGrid->EditSession().WriteCurrent(TextAndUnit())) {
            SetText(FGrid->GetCurrentCell());
            Key = 0;
            return;
        }
        SetTextAndUnit(FGrid->GetCurrentCell());
    }
    if (Key == VK_RETURN && FGrid->Navigation().AdvanceOnEnter()) {
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        Key = 0;
        FGrid->AdvanceEditCell(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
        return;
    }
    if (Key == VK_TAB && FGrid->Options().testFlag(TGridOption::goTabs)) {
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        Key = 0;
        FGrid->TabAdvance(Shift.testFlag(TShiftStateItem::ssShift));
        return;
    }
    if (Key == VK_ESCAPE) {
        SetUnitID(QString());
        SetText(FGrid->GetCurrentCell());
        FGrid->EditSession().Cancel();
    }
    FGrid->DoneInplaceEdit(Key, Shift);
    Key = 0;
}

// In a cell the button is the grid's, as the edit-button editor's is: the program's OnEllipsClick gives the value,
// and no unit menu opens (one without units would take every key unseen).
void TGridUnitEditBtn::DoClickBtn(QObject*)
{
    QString s = Text();
    FGrid->DoEllipsClick(FGrid->Col(), FGrid->Row(), s);
    SetText(s);
    selectAll();
}

// Neither paste nor drop gets a letter into a number, as typing does not.
void TGridUnitEditBtn::WMPaste(QClipboard::Mode Mode)
{
    if (EditorEnabled() && !isReadOnly())
        TakeEditBtnPiece(*FGrid, *this, QGuiApplication::clipboard()->text(Mode));
}

void TGridUnitEditBtn::dropEvent(QDropEvent* e)
{
    if (!DropAsPiece(*FGrid, *this, e, EditorEnabled()))
        TVxgUnitEditBtn::dropEvent(e);
}

void TGridUnitEditBtn::DoExit()
{
    if (FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
    TVxgUnitEditBtn::DoExit();
}

// ---- spin

TGridSpin::TGridSpin(TVxStringGrid* AGrid)
    : TVxgSpinEdit(AGrid), FGrid(AGrid)
{
    SetMaxValue(100);
    SetMinValue(0);
    SetIncrement(1);
}

bool TGridSpin::event(QEvent* e)
{
    if (IsTabPress(e) && FGrid->HasCellValidation()) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return TVxgSpinEdit::event(e);
}

void TGridSpin::Change()
{
    TVxgSpinEdit::Change();
    FGrid->EditSession().ShowProcess(*this, Text());
    if (!FGrid->EditSession().LoadingEditor() && isVisible() && FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

// A value pasted or dropped is chosen, as one typed is, though it be the 0 shown for an empty cell.
void TGridSpin::Pasted()
{
    if (isVisible())
        FGrid->EditSession().ValueChosen();
}

void TGridSpin::SpinUpClick(QObject* Sender)
{
    TVxgSpinEdit::SpinUpClick(Sender);
    ReportSpin(true);
}

void TGridSpin::SpinDownClick(QObject* Sender)
{
    TVxgSpinEdit::SpinDownClick(Sender);
    ReportSpin(false);
}

void TGridSpin::ReportSpin(bool Up)
{
    const int c = FGrid->Col(), r = FGrid->Row();
    switch (SpinType()) {
    case TVxgSpinType::sptNormal:
        if (FGrid->OnSpinClick)
            FGrid->OnSpinClick(FGrid, c, r, Value(), Up);
        break;
    case TVxgSpinType::sptFloat:
        if (FGrid->OnFloatSpinClick)
            FGrid->OnFloatSpinClick(FGrid, c, r, FloatValue(), Up);
        break;
    case TVxgSpinType::sptDate:
        if (FGrid->OnDateSpinClick)
            FGrid->OnDateSpinClick(FGrid, c, r, DateValue(), Up);
        break;
    case TVxgSpinType::sptTime:
        if (FGrid->OnTimeSpinClick)
            FGrid->OnTimeSpinClick(FGrid, c, r, TimeValue(), Up);
        break;
    }
}

// The page keys and Home and End step the value here, before the spin edit's own page step.
bool TGridSpin::WMKeyDown(std::uint16_t Key, TShiftState Shift)
{
    if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END) {
        KeyDown(Key, Shift);
        return true;
    }
    return TVxgSpinEdit::WMKeyDown(Key, Shift);
}

QString TGridSpin::CellText() const
{
    if (AllowEmptyValue() && Text().trimmed().isEmpty())
        return QString();
    // Within the range, as leaving the field brings it: the field is settled only after the cell is written.
    switch (SpinType()) {
    case TVxgSpinType::sptNormal:
        return QString::number(ClampValue(Value()));
    case TVxgSpinType::sptFloat:
        return QLocale().toString(ClampFloatValue(FloatValue()), 'f', 2);
    case TVxgSpinType::sptTime: {
        const TDateTime t = TimeValue();
        return ClampDateValue(t) == t ? Text() : FormatTimeOfDay(ClampDateValue(t), ShowSeconds());
    }
    default:
        return FormatShortDate(ClampDateValue(DateValue()));
    }
}

void TGridSpin::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool numeric = SpinType() == TVxgSpinType::sptNormal || SpinType() == TVxgSpinType::sptFloat;
    const bool isFloat = SpinType() == TVxgSpinType::sptFloat;
    if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END) {
        if (numeric) {
            if (Key == VK_PRIOR) {
                if (isFloat ? FloatValue() + IncrementFloat() <= MaxFloatValue() : Value() + Increment() <= MaxValue())
                    isFloat ? SetFloatValue(FloatValue() + IncrementFloat()) : SetValue(Value() + Increment());
            } else if (Key == VK_NEXT) {
                if (isFloat ? FloatValue() - IncrementFloat() >= MinFloatValue() : Value() - Increment() >= MinValue())
                    isFloat ? SetFloatValue(FloatValue() - IncrementFloat()) : SetValue(Value() - Increment());
            } else if (Key == VK_END) {
                isFloat ? SetFloatValue(MinFloatValue()) : SetValue(MinValue());
            } else {
                isFloat ? SetFloatValue(MaxFloatValue()) : SetValue(MaxValue());
            }
        }
        // Page Up and Home move the value up, as the up button does.
        if (FGrid->OnSpinClick)
            FGrid->OnSpinClick(FGrid, FGrid->Col(), FGrid->Row(), Value(), Key == VK_PRIOR || Key == VK_HOME);
        Key = 0;
        return;
    }
    if (!EndingKey(Key)) {
        TVxgSpinEdit::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        SetText(FGrid->CellCache());
        FGrid->EditSession().Cancel();
    } else {
        if (!FGrid->EditSession().WriteCurrent(CellText())) {
            SetText(FGrid->GetCurrentCell());
            deselect();
            setCursorPosition(int(Text().size()));
            FGrid->SetNoAutoAdvance(true);
            Key = 0;
            return;
        }
        if (TabLeavesEditor(FGrid, Key, Shift))
            return;
    }
    EndByKey(FGrid, Key, Shift);
}

void TGridSpin::DoExit()
{
    if (FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
    TVxgSpinEdit::DoExit();
}

// ---- date picker

TGridDatePicker::TGridDatePicker(TVxStringGrid* AGrid)
    : TVxgDateTimePicker(AGrid), FGrid(AGrid)
{
    ChosenInCalendar(*this, AGrid);
    SetWeeknumbers(false);
}

bool TGridDatePicker::Weeknumbers() const
{
    return calendarWidget()->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
}

void TGridDatePicker::SetWeeknumbers(bool Value)
{
    Calendar()->setVerticalHeaderFormat(Value ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void TGridDatePicker::Change()
{
    TVxgDateTimePicker::Change();
    if (!isVisible())
        return;   // the cell's value being loaded
    const QDateTime v = DateTimeValue();
    if (FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), text());
    FGrid->EditSession().DateTimeChanged(ToDateTime(QDateTime(v.date(), v.time(), Qt::UTC)), !Checked());
}

void TGridDatePicker::KeyPress(QChar& Key)
{
    TVxgDateTimePicker::KeyPress(Key);
    QChar heard = Key;   // told, not asked: the picker handles the key as it stands
    if (!Key.isNull() && FGrid->OnKeyPress)
        FGrid->OnKeyPress(FGrid, heard);
}

bool TGridDatePicker::event(QEvent* e)
{
    if (IsTabPress(e) && FGrid->HasCellValidation()) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    const bool tab = std::exchange(FTabPressed, IsTabPress(e));
    const bool handled = TVxgDateTimePicker::event(e);
    FTabPressed = tab;
    return handled;
}

// A Tab the grid does not claim leaves the editor for the next control at once, from any of the date's fields;
// the date edit's own Tab would step to its next field and end the edit on the grid.
bool TGridDatePicker::focusNextPrevChild(bool next)
{
    return FTabPressed ? QWidget::focusNextPrevChild(next) : TVxgDateTimePicker::focusNextPrevChild(next);
}

void TGridDatePicker::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_PRIOR && Key != VK_NEXT &&
        Key != VK_END) {
        TVxgDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        ShowCellValue();
        if (!DroppedDown())
            FGrid->EditSession().Cancel();
    } else if (Key == VK_RETURN || (Key == VK_TAB && FGrid->HasCellValidation())) {
        interpretText();
        if (!FGrid->EditSession().WriteCurrent(text())) {
            FGrid->SetNoAutoAdvance(true);
            Key = 0;
            return;
        }
        if (!DroppedDown() && TabLeavesEditor(FGrid, Key, Shift))
            return;
    }
    if (!DroppedDown())
        FGrid->DoneInplaceEdit(Key, Shift);
    Key = 0;
}

void TGridDatePicker::ShowCellValue()
{
    const QString cell = FGrid->GetCurrentCell();
    if (Kind() == TDateTimeKind::dtkTime) {
        setTime(QTime::fromString(cell));
    } else {
        TDateTime d = 0;
        setDate(ParseShortDate(cell, d) ? DateOf(d) : QDate::currentDate());
    }
}

// Escape in the open calendar puts the cell's value back, as the editor's own Escape does; the edit goes on.
void TGridDatePicker::CalendarCancelled()
{
    ShowCellValue();
}

void TGridDatePicker::focusOutEvent(QFocusEvent* e)
{
    TVxgDateTimePicker::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && !DroppedDown() && FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
}

// ---- date-time picker

TGridDateTimePicker::TGridDateTimePicker(TVxStringGrid* AGrid)
    : TVxDateTimePicker(AGrid), FGrid(AGrid)
{
    SetAutoTab(true);
    ChosenInCalendar(*this, AGrid);
    TimePicker()->installEventFilter(this);
    OnTimeChange = [this](QObject*) { ReportChange(); };
}

void TGridDateTimePicker::ReportChange()
{
    // Loading the cell's value into the hidden editor is no change of the user's.
    if (isVisible())
        FGrid->EditSession().DateTimeChanged(DateTime(), !Checked());
}

void TGridDateTimePicker::Change()
{
    TVxDateTimePicker::Change();
    ReportChange();
}

bool TGridDateTimePicker::event(QEvent* e)
{
    return TabKey(e) || TVxDateTimePicker::event(e);
}

// The focus passing from its date or its time to another control of the window ends the edit, as every editor's
// focus loss does (its calendar and another window taking it do not). Ended here, before the control taking it
// sees it come: the grid judges the value written when it gets the focus.
void TGridDateTimePicker::PartLeft(QFocusEvent* e)
{
    QWidget* now = QApplication::focusWidget();
    if (e->reason() != Qt::PopupFocusReason && now && now != this && !isAncestorOf(now) &&
        now->window() == window() && FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
}

void TGridDateTimePicker::focusOutEvent(QFocusEvent* e)
{
    TVxDateTimePicker::focusOutEvent(e);
    PartLeft(e);
}

bool TGridDateTimePicker::eventFilter(QObject* Watched, QEvent* e)
{
    if (Watched == TimePicker() && e->type() == QEvent::FocusOut)
        PartLeft(static_cast<QFocusEvent*>(e));
    return (Watched == TimePicker() && TabKey(e)) || TVxDateTimePicker::eventFilter(Watched, e);
}

// Tab and Shift+Tab leave the editor at once from any field of the date or the time, as from the date editor: one
// a validation handler claims ends the edit first, one it does not goes on as the grid's own. The date edit's Tab
// would step to its next field.
bool TGridDateTimePicker::TabKey(QEvent* e)
{
    if (!IsTabPress(e))
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (FGrid->HasCellValidation())
        keyPressEvent(key);
    else
        QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier));
    e->accept();
    return true;
}

void TGridDateTimePicker::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool tab = Key == VK_TAB && FGrid->HasCellValidation();
    if (Key != VK_ESCAPE && Key != VK_RETURN && !tab) {
        TVxDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        SetDateTime(FGrid->EditSession().OriginalDateTime());
        FGrid->EditSession().Cancel();
    }
    // Closing stores the date and the time; the picker's own text would be the date alone.
    if (tab) {
        TabLeavesEditor(FGrid, Key, Shift);
        return;
    }
    FGrid->HideInplaceEdit();
    FGrid->setFocus(Qt::OtherFocusReason);
    if (Key == VK_RETURN && FGrid->Navigation().AdvanceOnEnter())
        FGrid->AdvanceEditCell(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
    Key = 0;
}

// ---- button

TGridButton::TGridButton(TVxStringGrid* AGrid)
    : QPushButton(AGrid), FGrid(AGrid)
{
}

void TGridButton::Press()
{
    QString s = text();
    FGrid->DoEllipsClick(FGrid->Col(), FGrid->Row(), s);
    setText(s);
    FGrid->SetCurrentCell(s);
}

void TGridButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Press();
    QPushButton::mouseReleaseEvent(e);
}

void TGridButton::keyPressEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key == VK_SPACE) {
        Press();
        e->accept();
        return;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_ESCAPE) {
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        if (key == VK_ESCAPE)
            FGrid->CancelCellEdit();
        else
            FGrid->DoneInplaceEdit(key, ShiftStateFromQt(e->modifiers()));
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void TGridButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    if (FGrid->EditSession().EndsOnFocusLoss(*this))
        FGrid->HideInplaceEdit();
}
