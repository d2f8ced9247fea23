#include "platform/MaskEdit.h"
#include "platform/EditMenu.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <utility>

QChar ToolkitCharOf(const QKeyEvent* e)
{
    const auto mods = e->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(char16_t(e->key() - Qt::Key_A + 1));
    switch (e->key()) {
    case Qt::Key_Backspace: return QChar(char16_t(8));
    case Qt::Key_Tab: return QChar(char16_t(9));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(char16_t(13));
    case Qt::Key_Escape: return QChar(char16_t(27));
    case Qt::Key_Delete: return {};
    default: break;
    }
    const QString text = e->text();
    if (text.size() != 1 || (text[0].unicode() < 32 || text[0].unicode() == 127))
        return {};
    return text[0];
}

std::vector<bool> MaskPlaces(const QLineEdit& Edit)
{
    const QString mask = Edit.inputMask();
    std::vector<bool> places;
    if (mask.isEmpty())
        return places;
    const qsizetype split = mask.lastIndexOf(QLatin1Char(';'));
    const QString pattern = split < 0 ? mask : mask.left(split);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;   // case switches take no place
        if (c == QLatin1Char('\\')) {
            ++i;
            places.push_back(false);
            continue;
        }
        places.push_back(QStringLiteral("AaNnXx90Dd#HhBb").contains(c));
    }
    return places;
}

QChar MaskBlank(const QLineEdit& Edit)
{
    // Qt writes the mask back as "pattern;blank", the default blank (a space) as the pattern alone.
    const QString mask = Edit.inputMask();
    const qsizetype split = mask.lastIndexOf(QLatin1Char(';'));
    return split < 0 || split + 1 >= mask.size() ? QLatin1Char(' ') : mask.at(split + 1);
}

QString MaskedEditText(const QLineEdit& Edit, bool KeepLiterals)
{
    const QString mask = Edit.inputMask();
    // A hidden text shows no places: it gives what Qt gives.
    if (mask.isEmpty() || Edit.echoMode() != QLineEdit::Normal)
        return Edit.text();
    const QChar blank = MaskBlank(Edit);
    const QString shown = Edit.displayText();
    const std::vector<bool> places = MaskPlaces(Edit);
    const qsizetype count = std::min<qsizetype>(shown.size(), qsizetype(places.size()));
    qsizetype last = -1;   // the last place filled
    for (qsizetype i = 0; i < count; ++i)
        if (places[std::size_t(i)] && shown.at(i) != blank)
            last = i;
    if (last < 0)
        return {};
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        if (places[std::size_t(i)] ? i <= last : KeepLiterals)
            text += shown.at(i);
    return text;
}

TCustomMaskEdit::TCustomMaskEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

int TCustomMaskEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TCustomMaskEdit::SetSelStart(int value)
{
    setCursorPosition(value);
}

void TCustomMaskEdit::SetSelLength(int value)
{
    const int start = SelStart();
    setSelection(start, value);
}

void TCustomMaskEdit::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    setFrame(value == TBorderStyle::bsSingle);
}

void TCustomMaskEdit::SetColor(TColor value)
{
    FColor = value;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(value));
    setPalette(p);
}

void TCustomMaskEdit::WMPaste(QClipboard::Mode Mode)
{
    if (Mode == QClipboard::Clipboard)
        paste();
    else if (!isReadOnly())
        insert(QGuiApplication::clipboard()->text(Mode));
}

void TCustomMaskEdit::WMCut()
{
    cut();
}

bool TCustomMaskEdit::WMKeyDown(std::uint16_t, TShiftState)
{
    return false;
}

void TCustomMaskEdit::WMChar(QChar&, bool) {}

void TCustomMaskEdit::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TCustomMaskEdit::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TCustomMaskEdit::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TCustomMaskEdit::DoEnter()
{
    if (FAutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
    if (OnEnter)
        OnEnter(this);
}

void TCustomMaskEdit::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TCustomMaskEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomMaskEdit::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), QApplication::mouseButtons());
    if (key != 0) {
        if (WMKeyDown(key, shift))
            return;
        KeyDown(key, shift);
        if (key == 0)
            return;
    }
    QChar ch = ToolkitCharOf(e);
    if (!ch.isNull()) {
        const QChar typed = ch;
        WMChar(ch, e->modifiers().testFlag(Qt::KeypadModifier));
        if (!ch.isNull())
            KeyPress(ch);
        if (ch.isNull())
            return;
        if (ch != typed) {
            if (!isReadOnly() && ch.unicode() >= 32)
                insert(QString(ch));
            return;
        }
    }
    if (e->matches(QKeySequence::Paste))
        WMPaste(QClipboard::Clipboard);
    else if (e->matches(QKeySequence::Cut))
        WMCut();
    else
        QLineEdit::keyPressEvent(e);
}

void TCustomMaskEdit::keyReleaseEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key != 0)
        KeyUp(key, ShiftStateFromQt(e->modifiers(), QApplication::mouseButtons()));
    QLineEdit::keyReleaseEvent(e);
}

// The focus coming back from the field's own menu enters nothing: its Paste goes where the caret stood.
// Nor does the window's activation coming back: the typing goes on where it stood.
void TCustomMaskEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    const bool back = std::exchange(FWindowAway, false) && e->reason() == Qt::ActiveWindowFocusReason;
    if (e->reason() != Qt::PopupFocusReason && !back)
        DoEnter();
}

void TCustomMaskEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    FWindowAway = e->reason() == Qt::ActiveWindowFocusReason;
    if (!FWindowAway)
        DoExit();
}

void TCustomMaskEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt's own middle-click paste would go in at the caret past every rule a descendant keeps for pasting.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        e->accept();
        deselect();
        WMPaste(QClipboard::Selection);
    } else {
        QLineEdit::mouseReleaseEvent(e);
    }
    if (OnClick)
        OnClick(this);
}

void TCustomMaskEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's paste and cut go through the same messages as the keys.
    QMenu* menu = createStandardContextMenu();
    RouteEditMenuAction(*menu, QKeySequence::Paste, QLatin1String("edit-paste"), this,
                        [this] { WMPaste(QClipboard::Clipboard); });
    RouteEditMenuAction(*menu, QKeySequence::Cut, QLatin1String("edit-cut"), this, [this] { WMCut(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
