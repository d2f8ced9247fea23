#include "grid/edit/EditSession.h"
#include "platform/Canvas.h"

#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "platform/GridEdit.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <optional>

namespace {

// What a field of an editor holds: a key the field refuses (a letter in a number or a date, a letter no item of a
// list starts) leaves it as it was. The caret is no part of it: some editors move it on every key they refuse, and a
// character typed over the same one changes nothing the cell could be given; but the field's undo step does, since
// a key it took over the same text is typing all the same. Nothing for a part that is no such field.
struct TFieldState {
    QString Text;
    int Index = -1;         // the item of a list that takes no text
    bool Undoable = false;  // the field keeps a step its undo can take back
    bool SameValue(const TFieldState& Other) const { return Text == Other.Text && Index == Other.Index; }
    bool operator==(const TFieldState&) const = default;
};

std::optional<TFieldState> FieldState(QWidget* W)
{
    auto* combo = qobject_cast<QComboBox*>(W);
    if (combo && !combo->isEditable())
        return TFieldState{combo->currentText(), combo->currentIndex()};
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(W);
    if (!line && qobject_cast<QAbstractSpinBox*>(W))
        line = W->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!line)
        return std::nullopt;
    return TFieldState{line->text(), -1, line->isUndoAvailable()};
}

// Everything an editor shows that the cell could be given: the texts of its fields, the items of its lists and its
// check boxes. A press is judged by it, so that one that only opens, closes or looks into a pop-up chooses nothing.
TFieldState EditorState(QWidget* Editor)
{
    TFieldState state;
    QList<QWidget*> parts = Editor->findChildren<QWidget*>();
    parts.prepend(Editor);
    for (QWidget* w : parts) {
        if (w->window() != Editor->window())
            continue;   // its pop-up: what it shows is the editor's once picked
        if (auto* combo = qobject_cast<QComboBox*>(w))
            state.Text += QString::number(combo->currentIndex()) + QChar(0x1f);
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            state.Text += line->text() + QChar(0x1f);
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(w))
            state.Text += lines->toPlainText() + QChar(0x1f);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            state.Text += QLatin1Char(button->isChecked() ? '1' : '0');
    }
    return state;
}

// After is Before with one run of characters taken out.
bool OnlyRemoved(const QString& Before, const QString& After)
{
    if (After.size() >= Before.size())
        return false;
    qsizetype head = 0;
    while (head < After.size() && After[head] == Before[head])
        ++head;
    return Before.endsWith(QStringView(After).mid(head));
}

} // namespace

// Watches the application's input while an editor stands loaded: what reaches a widget inside the grid other than
// the grid itself, or an open pop-up, is the user's. A key counts once its field took it, a press once the editor
// shows another value after it (or the editor reports a pick).
class TEditInputWatch : public QObject {
public:
    explicit TEditInputWatch(TGridEditSession& Session) : S(Session) {}
    bool eventFilter(QObject* Watched, QEvent* E) override
    {
        if (!S.FValueLoaded) {
            qApp->removeEventFilter(this);
            return false;
        }
        if (!Watched->isWidgetType() || !IsInput(E) || (S.FTouched && !FByKeysOnly))
            return false;
        Judge();
        auto* w = static_cast<QWidget*>(Watched);
        // A press in a text field only places its caret.
        if (E->type() != QEvent::KeyPress && IsTextField(w))
            return false;
        if (!IsEditorPart(w))
            return false;
        const bool key = E->type() == QEvent::KeyPress;
        // The key is judged by its field once it has been handled: at the next input or at the end of the edit. A
        // key typed on an open pop-up is the editor's, whose field shows what it takes.
        QWidget* field = key && w->window()->windowType() == Qt::Popup ? S.G.EditCtrl() : key ? w : EditorOf(w);
        if (!field) {
            S.FTouched = true;
            FByKeysOnly = false;
            return false;
        }
        if (!key) {
            // A press on the editor's own menu acts as its keys do: its Undo and Delete take away, its Paste types.
            FPending = {field, EditorState(field), IsMenu(w) ? TPending::pkMenu : TPending::pkPress};
            return false;
        }
        if (const std::optional<TFieldState> state = FieldState(field)) {
            const auto* k = static_cast<QKeyEvent*>(E);
            // A key that only takes away types nothing: what it leaves is judged by the value the end writes.
            // Emptying the 0 or the date an editor shows for an empty cell gives that same value back.
            if (Removes(*k)) {
                FLastTyped = false;
                return false;
            }
            FPending = {field, *state, k->matches(QKeySequence::Undo) ? TPending::pkMenu : TPending::pkKey};
            if (!FFirstField) {
                FFirstField = field;
                FFirstState = *state;
            }
        } else {
            S.FTouched = true;
            FByKeysOnly = false;
        }
        return false;
    }
    // The last input reached a field that changed with it, or took a key over the same text.
    bool Taken() const
    {
        if (!FPending.Field)
            return false;
        if (FPending.Kind != TPending::pkKey) {
            const TFieldState now = EditorState(FPending.Field);
            return now != FPending.Before && !PendingRemovedByMenu();
        }
        const std::optional<TFieldState> now = FieldState(FPending.Field);
        return !now || *now != FPending.Before;
    }
    // Keys alone (or the editor's menu) took the field back to what it showed before the first of them, or emptied
    // it, and no character typed since: what was typed was taken away again, and the field is judged as a key that
    // only takes away is, by the value the end writes.
    bool TypedTakenAway() const
    {
        if (!FByKeysOnly || !FFirstField || (Taken() && FPending.Kind == TPending::pkPress))
            return false;
        if (Taken() ? FPending.Kind == TPending::pkKey : FLastTyped && !PendingRemovedByMenu())
            return false;
        const std::optional<TFieldState> now = FieldState(FFirstField);
        return now && (now->SameValue(FFirstState) || now->Text.isEmpty());
    }
    // The last input was an item of the editor's menu that only took characters away (its Cut, its Delete): it
    // types nothing, as their keys do not, and what it leaves is judged by the value the end writes.
    bool PendingRemovedByMenu() const
    {
        return FPending.Field && FPending.Kind == TPending::pkMenu &&
               OnlyRemoved(FPending.Before.Text, EditorState(FPending.Field).Text);
    }
    void Reset()
    {
        FPending = {};
        FFirstField = nullptr;
        FByKeysOnly = true;
        FLastTyped = false;
    }
    // The pending input is judged: taken, it touched the editor.
    void Judge()
    {
        if (PendingRemovedByMenu()) {
            FLastTyped = false;
        } else if (Taken()) {
            S.FTouched = true;
            if (FPending.Kind == TPending::pkPress)
                FByKeysOnly = false;
            FLastTyped = FPending.Kind == TPending::pkKey;
        }
        FPending = {};
    }
    // A pick the editor reported, whatever value it showed before.
    void Chosen()
    {
        Judge();
        S.FTouched = true;
        FByKeysOnly = false;
    }

private:
    static bool IsInput(QEvent* E)
    {
        switch (E->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(E);
            const QString text = key->text();
            return (text.size() == 1 && text.front().isPrint()) || key->key() == Qt::Key_Backspace ||
                   key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste) ||
                   key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }
    static bool Removes(const QKeyEvent& Key)
    {
        return Key.key() == Qt::Key_Backspace || Key.key() == Qt::Key_Delete || Key.matches(QKeySequence::Cut);
    }
    static bool IsTextField(QWidget* W)
    {
        for (QWidget* w : {W, W->parentWidget()})
            if (w && w->window() == W->window() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)))
                return true;
        return false;
    }
    static bool IsMenu(QWidget* W) { return qobject_cast<QMenu*>(W->window()) != nullptr; }
    bool IsEditorPart(QWidget* W) const
    {
        if (W->window()->windowType() == Qt::Popup)
            return true;
        return W != &S.G && W != S.G.viewport() && S.G.isAncestorOf(W);
    }
    // The editor a widget belongs to: the grid's child it lies in, a pop-up's or a menu's through its owner.
    QWidget* EditorOf(QWidget* W) const
    {
        for (QWidget* w = W; w; w = w->parentWidget())
            if (w->parentWidget() == &S.G || w->parentWidget() == S.G.viewport())
                return w;
        return S.G.EditCtrl();
    }
    struct TPending {
        enum TKind { pkKey, pkPress, pkMenu };
        QPointer<QWidget> Field;   // the field (or editor) the last input went to, not judged yet
        TFieldState Before;        // and what it showed before it
        TKind Kind = pkKey;
    };
    TGridEditSession& S;
    TPending FPending;
    QPointer<QWidget> FFirstField; // the field the first key went to
    TFieldState FFirstState;       // and what it showed before that key
    bool FByKeysOnly = true;       // nothing but keys (and the editor's menu) changed the editor
    bool FLastTyped = false;       // the last change was a character typed, not a key or an item that takes away
};

TGridEditSession::TGridEditSession(TVxStringGrid& AGrid) : G(AGrid)
{
    WatchEditorPopups();
}

TGridEditSession::~TGridEditSession() = default;

void TGridEditSession::ValueLoaded(const QString& Value)
{
    if (!FInputWatch)
        FInputWatch = std::make_unique<TEditInputWatch>(*this);
    if (!FValueLoaded)
        qApp->installEventFilter(FInputWatch.get());
    FValueLoaded = true;
    FTouched = false;
    FTypedBeforeSettling = false;
    FInputWatch->Reset();
    FLoadedCell = G.d->CurrentBaseCell();
    FLoadedValue = Value;
    FLoadedCellText = G.GetCurrentCell();
    FWrote.reset();
}

bool TGridEditSession::Typed() const
{
    return FTypedBeforeSettling || ((FTouched || FInputWatch->Taken()) && !FInputWatch->TypedTakenAway());
}

void TGridEditSession::ValueChosen()
{
    if (FValueLoaded)
        FInputWatch->Chosen();
}

void TGridEditSession::TypedWithdrawn()
{
    if (!FValueLoaded)
        return;
    FTypedBeforeSettling = false;
    FTouched = false;
    FInputWatch->Reset();
}

void TGridEditSession::FieldSettling()
{
    if (!FValueLoaded)
        return;
    FTypedBeforeSettling = Typed();
    FTouched = false;
    FInputWatch->Reset();
}

std::optional<QString> TGridEditSession::Written(int ACol, int ARow, const QString& Value) const
{
    if (!FValueLoaded || G.BaseCell(ACol, ARow) != FLoadedCell)
        return FAbandoned ? std::nullopt : std::optional<QString>(Value);
    // What the edit wrote through to its cell while typed (then taken away, or the edit abandoned) is taken back.
    const bool wroteThrough = FWrote && G.StoredText(FLoadedCell.X, FLoadedCell.Y) == *FWrote;
    // Every end of an edit passes here: one that ends with the text the cell showed when it opened (a range's
    // text, not its covered cell's own) changes nothing and writes nothing.
    if (!FAbandoned && Value == FLoadedCellText)
        return wroteThrough && *FWrote != Value ? std::optional<QString>(Value) : std::nullopt;
    if (!FAbandoned && (Typed() || Value != FLoadedValue)) {
        FWrote = Value;
        return Value;
    }
    if (wroteThrough)
        return FLoadedCellText;
    return std::nullopt;
}

void TGridEditSession::GoesOn()
{
    if (G.EditorMode() && G.Col() == FOldCol && G.Row() == FOldRow)
        FEditing = true;
}

void TGridEditSession::Abandon()
{
    if (!FEditMode && !G.EditorMode())
        return;
    FAbandoned = true;
    G.HideInplaceEdit();
    FAbandoned = false;
}

bool TGridEditSession::WriteCurrent(const QString& Value)
{
    const TPoint b = G.d->CurrentBaseCell();
    if (const std::optional<QString> written = Written(b.X, b.Y, Value))
        G.SetCurrentCell(*written);
    return G.ValidateCell(Value);
}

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
    return FEditControl != TEditorType::edPassword && (G.Multilinecells() || WrapsLines());
}

void TGridEditSession::ShowProcess(QWidget& Editor, const QString& Text)
{
    if (!G.ShowEditProcess() || LoadingEditor() || !G.EditMode() || !Editor.isVisible())
        return;
    // The write repaints the cell beneath; the editor over it is not redrawn meanwhile.
    Editor.setUpdatesEnabled(false);
    WriteThrough(Text);
    Editor.setUpdatesEnabled(true);
}

void TGridEditSession::WriteThrough(const QString& Text)
{
    G.SetEditText(G.Col(), G.Row(), Text);
}

bool TGridEditSession::WrapsLines() const
{
    bool wrap = G.WordWrap() || G.WordWraps(G.Col(), G.Row());
    G.DoGetWordWrap(G.RealCol(), G.Row(), wrap);
    return wrap;
}

bool TGridEditSession::EndsOnFocusLoss(const QWidget& Editor) const
{
    return Editor.isVisible() && !FBlockKill && !WindowInactive(Editor) && !OwnPopupOpen(Editor);
}

bool TGridEditSession::OwnPopupOpen(const QWidget& Editor)
{
    for (const QWidget* w = QApplication::activePopupWidget(); w; w = w->parentWidget())
        if (w == &Editor)
            return true;
    return false;
}

bool TGridEditSession::WindowInactive(const QWidget& Editor)
{
    return !Editor.window()->isActiveWindow();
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

QChar TGridEditSession::TypedChar(QChar Key, bool Keypad) const
{
    return Keypad && Key == QLatin1Char('.') && G.ExcelStyleDecimalSeparator() ? DecimalSeparatorChar() : Key;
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
    auto* own = qobject_cast<TInplaceEdit*>(Edit);
    Edit->setCursorPosition(own ? own->PositionAt(at) : Edit->cursorPositionAt(at));
}

namespace {

// A press outside an editor's open pop-up: the pop-up closes on it as it closes on any press, then the press goes on
// to the window it fell in, as a press there with no pop-up open goes, before its release comes. The window systems
// differ (some replay the press later, some never): the press goes on here, once.
class TPressThrough : public QObject {
public:
    static constexpr const char* Name = "vxPressThrough";
    explicit TPressThrough(QWidget& Popup) : QObject(&Popup)
    {
        setObjectName(QLatin1String(Name));
        Popup.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* e) override
    {
        // A press soon after another one at that place comes as a double click alone.
        const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        if (!press || FPassing)
            return false;
        auto* popup = static_cast<QWidget*>(Watched);
        auto* mouse = static_cast<QMouseEvent*>(e);
        const QPoint global = mouse->globalPosition().toPoint();
        if (popup->rect().contains(popup->mapFromGlobal(global)))
            return false;
        popup->setAttribute(Qt::WA_NoMouseReplay);
        FPassing = true;
        QCoreApplication::sendEvent(popup, mouse);   // the pop-up's own closing
        FPassing = false;
        QWidget* under = popup->isVisible() ? nullptr : QApplication::widgetAt(global);
        // A press on the editor the pop-up belongs to (its button, its field) only closes it, as Qt's own combo does.
        const QWidget* owner = popup->parentWidget();
        if (under && owner && (under == owner || owner->isAncestorOf(under)))
            under = nullptr;
        QWindow* window = under ? under->window()->windowHandle() : nullptr;
        if (window && !QApplication::activePopupWidget()) {
            const QPointF at = window->mapFromGlobal(mouse->globalPosition());
            QMouseEvent again(QEvent::MouseButtonPress, at, at, mouse->globalPosition(), mouse->button(),
                              mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            again.setTimestamp(mouse->timestamp());   // a press soon after an earlier one there is a double click
            QCoreApplication::sendEvent(window, &again);
        }
        return true;
    }

private:
    bool FPassing = false;
};

} // namespace

void TGridEditSession::PopupOpened(QWidget& Popup)
{
    if (!Popup.findChild<QObject*>(QLatin1String(TPressThrough::Name), Qt::FindDirectChildrenOnly))
        new TPressThrough(Popup);
}

namespace {

// Every pop-up window an open editor of a grid shows registers, whoever made it: a combo's list, a drop-down's
// form, Qt's own calendar of the date editor, the list of a program's own editor. A menu is no value's pop-up.
class TEditorPopupWatch : public QObject {
public:
    explicit TEditorPopupWatch(QObject* Owner) : QObject(Owner) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && Watched->isWidgetType()) {
            auto* popup = static_cast<QWidget*>(Watched);
            if (popup->isWindow() && popup->windowType() == Qt::Popup && !qobject_cast<QMenu*>(popup) &&
                OpenedByEditor(*popup))
                TGridEditSession::PopupOpened(*popup);
        }
        return false;
    }

private:
    // Its owner lies in a grid that edits: the editors are the grid's children (the date-time editor too).
    static bool OpenedByEditor(const QWidget& Popup)
    {
        for (const QWidget* w = Popup.parentWidget(); w; w = w->parentWidget())
            if (const auto* grid = qobject_cast<const TVxStringGrid*>(w))
                return grid->EditMode();
        return false;
    }
};

}   // namespace

void TGridEditSession::WatchEditorPopups()
{
    static const char* const kName = "vxEditorPopupWatch";
    if (!qApp || qApp->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new TEditorPopupWatch(qApp);
    watch->setObjectName(QLatin1String(kName));
    qApp->installEventFilter(watch);
}

bool TGridEditSession::WalksSideways(const TVxStringGrid& Grid, bool ShiftOrCtrl)
{
    return Grid.Navigation().CursorWalkEditor() && !ShiftOrCtrl;
}

void TGridEditSession::WalkSideways(bool Forward)
{
    TNavigation& nav = G.Navigation();
    const int col = G.Col(), row = G.Row();
    G.HideInplaceEdit();
    G.setFocus(Qt::OtherFocusReason);
    const TAdvanceDirection direction = nav.AdvanceDirection();
    nav.SetAdvanceDirection(TAdvanceDirection::adLeftRight);
    G.AdvanceEditCell(col, row, true, false, Forward, false, false);
    nav.SetAdvanceDirection(direction);
    if (!nav.CursorWalkAlwaysEdit() || (G.Col() == col && G.Row() == row))
        return;
    G.ShowInplaceEdit();
    // The field of whatever editor opened, a combo's or a button editor's included.
    QWidget* focused = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focused);
    if (auto* combo = qobject_cast<QComboBox*>(focused))
        field = combo->lineEdit();
    if (field && G.isAncestorOf(field)) {
        field->deselect();
        field->setCursorPosition(Forward ? 0 : int(field->text().size()));
    }
}

void TGridEditSession::CurrentCellLook(TColor& Color, TFont& Font, TAlignment& HA) const
{
    TGridDrawState state;
    TBrush brush;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TVAlignment va = TVAlignment::vtaTop;
    bool wordWrap = false;
    TCellGradientDirection direction{};
    G.GetVisualProperties(G.Col(), G.Row(), state, false, false, true, brush, colorTo, mirror, mirrorTo, Font, HA, va,
                          wordWrap, direction);
    Color = brush.Color();
}
