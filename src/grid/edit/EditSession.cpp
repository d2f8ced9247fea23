#include "grid/edit/EditSession.h"

#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <optional>

namespace {

// What a field of an editor holds: a key the field refuses (a letter in a number or a date, a letter no item of a
// list starts) leaves it as it was. The caret is no part of it: some editors move it on every key they refuse, and a
// character typed over the same one changes nothing the cell could be given. Nothing for a part that is no such
// field.
struct TFieldState {
    QString Text;
    int Index = -1;   // the item of a list that takes no text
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
    return TFieldState{line->text()};
}

} // namespace

// Watches the application's input while an editor stands loaded: what reaches a widget inside the grid other than
// the grid itself, or an open pop-up, is the user's. A key counts once its field took it.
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
        S.FTouched = S.FTouched || KeyTaken();
        FKeyField = nullptr;
        auto* w = static_cast<QWidget*>(Watched);
        // A press in a text field only places its caret.
        if (E->type() != QEvent::KeyPress && IsTextField(w))
            return false;
        if (!IsEditorPart(w))
            return false;
        // The key is judged by its field once it has been handled: at the next input or at the end of the edit. A
        // key typed on an open pop-up is the editor's, whose field shows what it takes.
        QWidget* field = w->window()->windowType() == Qt::Popup ? S.G.EditCtrl() : w;
        if (const std::optional<TFieldState> state =
                E->type() == QEvent::KeyPress && field ? FieldState(field) : std::nullopt) {
            // A key that only takes away types nothing: what it leaves is judged by the value the end writes.
            // Emptying the 0 or the date an editor shows for an empty cell gives that same value back.
            if (Removes(*static_cast<QKeyEvent*>(E)))
                return false;
            FKeyField = field;
            FBeforeKey = *state;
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
    // The last key reached a field that changed with it.
    bool KeyTaken() const
    {
        if (!FKeyField)
            return false;
        const std::optional<TFieldState> now = FieldState(FKeyField);
        return !now || *now != FBeforeKey;
    }
    // Keys alone took the field back to what it showed before the first of them, or emptied it: what was typed
    // was taken away again, and the field is judged as a key that only takes away is, by the value the end writes.
    bool TypedTakenAway() const
    {
        if (!FByKeysOnly || !FFirstField)
            return false;
        const std::optional<TFieldState> now = FieldState(FFirstField);
        return now && (*now == FFirstState || now->Text.isEmpty());
    }
    void Reset()
    {
        FKeyField = nullptr;
        FFirstField = nullptr;
        FByKeysOnly = true;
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
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
                return true;
        return false;
    }
    bool IsEditorPart(QWidget* W) const
    {
        if (W->window()->windowType() == Qt::Popup)
            return true;
        return W != &S.G && W != S.G.viewport() && S.G.isAncestorOf(W);
    }
    TGridEditSession& S;
    QPointer<QWidget> FKeyField;   // the field the last key went to, not judged yet
    TFieldState FBeforeKey;        // and what it showed before it
    QPointer<QWidget> FFirstField; // the field the first key went to
    TFieldState FFirstState;       // and what it showed before that key
    bool FByKeysOnly = true;       // nothing but keys reached the editor
};

TGridEditSession::TGridEditSession(TVxStringGrid& AGrid) : G(AGrid) {}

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
}

bool TGridEditSession::Typed() const
{
    return FTypedBeforeSettling || ((FTouched || FInputWatch->KeyTaken()) && !FInputWatch->TypedTakenAway());
}

void TGridEditSession::FieldSettling()
{
    if (!FValueLoaded)
        return;
    FTypedBeforeSettling = Typed();
    FTouched = false;
    FInputWatch->Reset();
}

QString TGridEditSession::Written(int ACol, int ARow, const QString& Value) const
{
    if (!FValueLoaded || Typed() || Value != FLoadedValue || G.BaseCell(ACol, ARow) != FLoadedCell)
        return Value;
    return FLoadedCellText;
}

bool TGridEditSession::WriteCurrent(const QString& Value)
{
    const TPoint b = G.d->CurrentBaseCell();
    const QString written = Written(b.X, b.Y, Value);
    G.SetCurrentCell(written);
    return G.ValidateCell(written);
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
    if (FEditControl == TEditorType::edPassword)
        return false;
    if (G.Multilinecells())
        return true;
    // The grid-wide word wrap only lays text out; a cell asked for by the hook holds lines of its own.
    bool wrap = false;
    G.DoGetWordWrap(G.RealCol(), G.Row(), wrap);
    return wrap;
}

bool TGridEditSession::EndsOnFocusLoss(const QWidget& Editor) const
{
    return Editor.isVisible() && !FBlockKill && !WindowInactive(Editor);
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

void TGridEditSession::PopupOpened(QWidget& Popup)
{
    Popup.setAttribute(Qt::WA_NoMouseReplay);
}
