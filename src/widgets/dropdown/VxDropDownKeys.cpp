// The drop-down edit's keyboard, mouse, focus and clipboard handling: what each edit type lets through.
#include "grid/core/DropDownDraw.h"
#include "grid/model/GridText.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/VxDropDown.h"
#include "platform/EditMenu.h"
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QDropEvent>
#include <QLocale>
#include <algorithm>
#include <utility>

namespace {
// Only the ASCII digits pass, where QChar::isDigit would also take digits of other scripts. The
// two letter tests below are as narrow: an accented letter counts as no letter.
bool IsDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }
bool IsAsciiLetter(QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }
bool IsHexLetter(QChar ch) { return (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f'); }

// All of these but the tab are let through to EditKeyPress by keyPressEvent, although isPrint is
// false for them.
constexpr QChar kBackspace = QChar(8), kTab = QChar(9), kLineFeed = QChar(10), kReturn = QChar(13),
                kEscape = QChar(27);

// The integer digits of a value: thousand separators, a fraction and a sign not counted.
int IntegerLength(QString value, bool skipMinus)
{
    // With a comma for thousands and a point for decimals, "-1,234.56" becomes "-1234.56", then
    // "-1234", then "1234", so the result is 4. Without skipMinus the sign counts and it is 5.
    value = StripThousandSeparators(value);
    const qsizetype dec = value.indexOf(LocaleDecimalSeparator());
    if (dec >= 0)
        value.truncate(dec);
    if (skipMinus && value.startsWith(u'-'))
        value.remove(0, 1);
    return int(value.size());
}
} // namespace

// Returns true when keyPressEvent is to go on with the key, false when the key is used up or
// refused here. The order of the tests matters: Alt with an arrow works in a pick-only edit too,
// and the caret rules for prefix and suffix apply just to an edit that can be typed in.
bool TVxCustomDropDown::EditKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool alt = Shift.testFlag(TShiftStateItem::ssAlt), ctrl = Shift.testFlag(TShiftStateItem::ssCtrl);
    const bool shift = Shift.testFlag(TShiftStateItem::ssShift);
    if (alt && (Key == VK_UP || Key == VK_DOWN)) {
        if (FDroppedDown)
            DoHideDropDown(false);
        else
            DoShowDropDown();
        return false;
    }
    // DoHideDropDown gets true for Esc alone. The F4 test for a visible form has to stand before
    // the plain F4 one, or F4 could open the pop-up but not close it.
    auto popupKeys = [this, &Key] {
        if (Key == VK_RETURN)
            DoHideDropDown(false);
        else if (Key == VK_ESCAPE)
            DoHideDropDown(true);
        else if (Key == VK_F4 && FDropDownForm && FDropDownForm->isVisible())
            DoHideDropDown(false);
        else if (Key == VK_F4)
            DoShowDropDown();
    };
    // In a pick-only edit, false stops the other keys before they reach QLineEdit. Return and Esc
    // go on: EditKeyPress does nothing with them here, but keyPressEvent can still hand Esc to the
    // parent.
    if (!FEditorEnabled) {
        if (!isReadOnly())
            popupKeys();
        return Key == VK_RETURN || Key == VK_ESCAPE;
    }
    // Returned ahead of the next test and of popupKeys, so Ctrl+Return neither moves the focus nor
    // closes the pop-up.
    if (ctrl && (Key == VK_TAB || Key == VK_RETURN))
        return true;
    if (Key == VK_RETURN && FReturnIsTab) {
        focusNextChild();
        return false;
    }
    const int caret = cursorPosition();
    // The suffix is part of the field's text, so the keys have to be stopped at ValueEnd(). With
    // the value "12", the suffix " kg" and no prefix, ValueEnd() is 2: at caret 2 Right and Delete
    // do nothing, and End goes to 2 instead of 5.
    if (!FSuffix.isEmpty()) {
        if (Key == VK_RIGHT && caret >= ValueEnd() && !shift)
            return false;
        if (Key == VK_DELETE && caret >= ValueEnd() && !hasSelectedText())
            return false;
        if (Key == VK_END) {
            if (shift)
                setSelection(caret, ValueEnd() - caret);
            else
                setCursorPosition(ValueEnd());
            return false;
        }
    }
    // The same guard at the front: Left stops at ValueStart() and Home goes there, not to position
    // 0 before the prefix.
    if (!FPrefix.isEmpty()) {
        if (Key == VK_LEFT && caret <= ValueStart() && !shift)
            return false;
        if (Key == VK_HOME) {
            if (shift)
                SelectAll();
            else
                setCursorPosition(ValueStart());
            return false;
        }
    }
    if (Key == VK_DELETE && caret >= ValueStart() && caret < ValueEnd()) {
        // Deleting can make the integer part longer, so the outcome is tried on a copy first. With
        // a limit of 3, removing the point from "12.34" would give "1234", four integer digits,
        // and the key is refused.
        if (FLengthLimit > 0) {
            QString after = GetText();
            const int at = caret - ValueStart();
            if (hasSelectedText())
                after.remove(selectionStart() - ValueStart(), selectedText().size());
            else
                after.remove(at, 1);
            if (IntegerLength(after, FSigned) > FLengthLimit)
                return false;
        }
        SetModifiedState(true);
    }
    // The method still returns true after this, so Return and Esc also reach EditKeyPress once the
    // pop-up has been dealt with.
    if (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_F4)
        popupKeys();
    return true;
}

// The clipboard keys are caught first, since QLineEdit's own paste would skip the checks in
// PasteText. Then EditKeyDown may use up the key, a character goes to EditKeyPress, and what is
// left, such as arrows and Delete, goes to QLineEdit.
void TVxCustomDropDown::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        if (FEditorEnabled)
            PasteFromClipboard();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        CopyToClipboard(e->matches(QKeySequence::Cut));
        return;
    }
    // Whatever text the key brings with it: Ctrl+A types no "a".
    if (e->matches(QKeySequence::SelectAll)) {
        // This is QLineEdit's selectAll, a different method from the SelectAll called elsewhere in
        // this class.
        selectAll();
        return;
    }
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const TShiftState shift = ShiftStateFromQt(e->modifiers());
    // Read before EditKeyDown, which may close the pop-up. Read afterwards, an Esc that had just
    // closed the pop-up would look like one for the parent.
    const bool popupOpen = FDroppedDown;
    // A key without a virtual code is 0 and skips EditKeyDown, but its text can still be typed
    // below.
    if (key != 0 && !EditKeyDown(key, shift))
        return;
    QChar ch = e->text().isEmpty() ? QChar() : e->text().at(0);
    // Backspace is known by its key, so EditKeyPress gets code 8 whatever text the event carries.
    if (key == VK_BACK)
        ch = kBackspace;
    const bool character = !ch.isNull() && (ch.isPrint() || ch == kBackspace || ch == kReturn || ch == kEscape ||
                                            ch == kLineFeed);
    if (character && !shift.testFlag(TShiftStateItem::ssAlt)) {
        EditKeyPress(ch, e->modifiers().testFlag(Qt::KeypadModifier));
        // Esc goes on to the parent (a dialog closes by it), unless it was the pop-up's.
        if (ch == kEscape && FDefaultHandling && !popupOpen)
            e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
    // QLineEdit has done the deletion just above, so the money text can be formatted again only
    // now.
    if (key == VK_DELETE && FEditType == TDropDownEditType::etMoney)
        FormatMoneyText();
    // QLineEdit knows nothing of the prefix and may have moved the caret into it.
    if (cursorPosition() < ValueStart())
        setCursorPosition(ValueStart());
}

// The minus key works as a switch wherever the caret stands. "12" with the caret after the 1
// becomes "-12" with the caret still after the 1, and a second minus takes the sign off again. If
// the whole value is selected, a lone "-" replaces it. The caret counts from the start of the
// text, prefix included.
void TVxCustomDropDown::ToggleSign()
{
    QString value = GetText();
    int caret = cursorPosition();
    if (WholeValueSelected()) {
        value = QStringLiteral("-");
        caret = ValueStart() + 1;
    } else if (!value.startsWith(u'-')) {
        value.prepend(u'-');
        ++caret;
    } else {
        value.remove(0, 1);
        caret = std::max(ValueStart(), caret - 1);
    }
    ShowValue(value);
    setCursorPosition(caret);
    SetModifiedState(true);
}

// True asks the caller to insert Key. False means that the key was refused or that its work is
// already done here: decimals selected, a digit overwritten, "0" put before the separator or the
// sign toggled.
bool TVxCustomDropDown::FilterFloatChar(QChar& Key, bool Money)
{
    const QChar dec = LocaleDecimalSeparator(), thousand = LocaleThousandSeparator();
    const QString value = GetText();
    const int caret = cursorPosition() - ValueStart();
    const QString selection = selectedText();
    if (Key == u',' || Key == u'.') {
        // A float takes both of the locale's separators, money just the decimal one.
        if (Money ? Key != dec : Key != dec && Key != thousand)
            return false;
    } else if (!(Key == kTab || Key == kReturn || Key == u'-' || IsDigit(Key))) {
        return false;
    }
    // A value holds one decimal separator. Typing it again selects the decimals instead, unless
    // the selection about to be replaced contains the old one. With FPrecision 0 it is refused.
    if (Key == dec && !selection.contains(dec) && (value.contains(dec) || FPrecision == 0)) {
        if (FPrecision > 0) {
            if (Money && WholeValueSelected())
                SetText(QStringLiteral("0"));
            SelectAfterDecimal();
        }
        return false;
    }
    if ((Key == dec || Key == thousand) && value.contains(thousand)) {
        int nearest = -1;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != thousand)
                continue;
            // Counts the characters between this separator and the caret. Together the two tests
            // demand exactly 3 to the nearest one: in "1,234567" a separator is taken after the 4,
            // where the distance is 5 - 1 - 1 = 3, but refused after the 3 (2) and after the 5
            // (4).
            const int distance = i < caret ? caret - int(i) - 1 : int(i) - caret;
            if (distance < 3)
                return false;
            nearest = nearest < 0 ? distance : std::min(nearest, distance);
        }
        if (nearest > 3)
            return false;
    }
    // Once the decimals are full, a digit overwrites the one at the caret. With FPrecision 2 and
    // the caret behind the point of "1.25", a 7 gives "1.75" and the caret moves on one. At the
    // end of the value nothing is left to overwrite and the digit is dropped.
    const qsizetype decAt = value.indexOf(dec);
    if (FPrecision > 0 && decAt >= 0 && !hasSelectedText() && caret > decAt &&
        value.size() - decAt - 1 >= FPrecision && IsDigit(Key)) {
        if (caret >= value.size())
            return false;
        QString v = value;
        v[caret] = Key;
        ShowValue(v);
        setCursorPosition(ValueStart() + caret + 1);
        SetModifiedState(true);
        return false;
    }
    if (Key == dec && value.isEmpty() && caret == 0) {
        ShowValue(QStringLiteral("0") + dec);
        setCursorPosition(ValueStart() + 2);
        SetModifiedState(true);
        return false;
    }
    if (Key == u'-' && !hasSelectedText()) {
        ToggleSign();
        return false;
    }
    return true;
}

// The keypad's point or comma becomes the locale's decimal separator: where that is a comma, the
// keypad's "." types ",". The same characters from the main keyboard stay as they are.
QChar TVxCustomDropDown::TypedChar(QChar Key, bool Keypad) const
{
    return FExcelStyleDecimalSeparator && Keypad && (Key == u'.' || Key == u',') ? LocaleDecimalSeparator() : Key;
}

// Takes one character through the rules of the edit type. From the point where the old text is
// remembered, each way out goes through done(), which compares the text with it; a new branch has
// to do the same.
void TVxCustomDropDown::EditKeyPress(QChar Key, bool Keypad)
{
    if (!FEditorEnabled)
        return;
    const QString before = text();
    // Raised before the edit. The plain insert and the backspace lower it again so that their
    // change is reported, and done() lowers it when the text stayed as it was.
    if (WholeValueSelected() && !GetText().isEmpty())
        FBlockChange = true;
    const bool ctrl = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    auto done = [this, &before] {
        // A dropped character leaves no change to swallow.
        if (text() == before)
            FBlockChange = false;
    };
    if (Key == kReturn || Key == kLineFeed) {
        if (Key == kReturn && OnKeyPress)
            OnKeyPress(this, Key);
        return done();
    }
    if (Key == kEscape) {
        // Esc clears both modified marks, as the class keeps FIsModified beside QLineEdit's own
        // flag.
        if (FCanUndo) {
            SelectAll();
            setModified(false);
            FIsModified = false;
        }
        return done();
    }
    Key = TypedChar(Key, Keypad);
    const int caret = cursorPosition();
    // Another backspace here would eat into the prefix.
    if (Key == kBackspace && caret <= ValueStart() && !hasSelectedText())
        return done();
    const bool numeric = FEditType == TDropDownEditType::etNumeric || FEditType == TDropDownEditType::etFloat ||
                         FEditType == TDropDownEditType::etMoney;
    // A full integer part refuses more characters, but decimals may still be typed. With a limit
    // of 3 and "123.4", a digit at caret 2 is dropped, while at caret 4, behind the point, it goes
    // on to the type's rule. Characters typed over a selection are not held back here.
    if (FLengthLimit > 0 && Key != kBackspace && Key != LocaleDecimalSeparator() && !(numeric && FSigned && Key == u'-') &&
        !hasSelectedText() && IntegerLength(GetText(), numeric && FSigned) >= FLengthLimit) {
        const qsizetype dec = GetText().indexOf(LocaleDecimalSeparator());
        if (dec < 0 || caret - ValueStart() <= dec)
            return done();
    }
    if (Key == kBackspace) {
        FBlockChange = false;   // one change, the user's: it is reported
        backspace();
        SetModifiedState(true);
        return done();
    }
    if (Key == u'-' && numeric && !FSigned)
        return done();
    bool take = true;
    switch (FEditType) {
    case TDropDownEditType::etString:
    case TDropDownEditType::etPassword:
        break;
    case TDropDownEditType::etNumeric:
        if (Key == u'-') {
            ToggleSign();
            return done();
        }
        take = IsDigit(Key) || Key == kTab || ctrl;
        break;
    case TDropDownEditType::etFloat:
        take = FilterFloatChar(Key, false);
        break;
    case TDropDownEditType::etUppercase:
        Key = QLocale().toUpper(QString(Key)).at(0);
        break;
    case TDropDownEditType::etLowerCase:
        Key = QLocale().toLower(QString(Key)).at(0);
        break;
    case TDropDownEditType::etMixedCase: {
        // The case of a letter can depend on its neighbours, so the character goes in first and
        // the value is capitalized as a whole. The caret is then set behind the new character.
        insert(QString(Key));
        ShowValue(CapitalizeName(GetText()));
        setCursorPosition(caret + 1);
        SetModifiedState(true);
        return done();
    }
    case TDropDownEditType::etMoney:
        take = FilterFloatChar(Key, true);
        if (take) {
            insert(QString(Key));
            const QString v = GetText();
            // Formatting waits while the value is empty, a lone "-" or just given its decimal
            // separator, so that a half-typed number is left alone.
            if (!v.isEmpty() && v != QLatin1String("-") && Key != LocaleDecimalSeparator())
                FormatMoneyText();
            SetModifiedState(true);
        }
        return done();
    case TDropDownEditType::etRange:
        if (IsRangeSeparator(Key)) {
            const QString v = GetText();
            const int at = caret - ValueStart();
            // A separator may not come first nor stand next to another. The order of the tests
            // also keeps the indexes in range: v[at - 1] is read only when at > 0, v[at] only when
            // at is below the size.
            take = at > 0 && !IsRangeSeparator(v[at - 1]) && !(at < v.size() && IsRangeSeparator(v[at]));
        } else {
            take = IsDigit(Key);
        }
        break;
    case TDropDownEditType::etHex:
        take = Key == u'-' || IsDigit(Key) || IsHexLetter(Key);
        break;
    case TDropDownEditType::etAlphaNumeric:
        take = IsDigit(Key) || IsAsciiLetter(Key);
        break;
    case TDropDownEditType::etValidChars:
        take = FValidChars.contains(Key);
        break;
    }
    // The switch judged the character alone; Admits judges the whole value it would lead to. The
    // tab is left out because it is not inserted.
    if (take && Key != kTab && !Admits(TypedValue(Key)))
        take = false;
    if (take && Key != kTab) {
        // Typed over the whole value this is the key's one change, and the user's: it is reported.
        FBlockChange = false;
        insert(QString(Key));
        SetModifiedState(true);
    }
    done();
}

// Builds the value as an insert would leave it, without touching the field. Positions count from
// the start of the text, so ValueStart() is taken off: with the prefix "$" and "23" selected in
// "$123", from is 1 and length 2, and a 9 gives "19".
QString TVxCustomDropDown::TypedValue(QChar Key) const
{
    const QString value = GetText();
    const int from = std::clamp((hasSelectedText() ? selectionStart() : cursorPosition()) - ValueStart(), 0,
                                int(value.size()));
    const int length = hasSelectedText() ? std::min(int(selectedText().size()), int(value.size()) - from) : 0;
    return value.left(from) + Key + value.mid(from + length);
}

// Judges the whole value after the paste, not just the pasted piece, and refuses it as a whole.
// The upper, lower and mixed case types rewrite Result instead of refusing it. Range and hex edits
// take no paste.
bool TVxCustomDropDown::TakePaste(QString& Result, const QString& Clip) const
{
    const int kind = ClassifyEditNumber(Result);
    auto every = [&Result](auto test) { return std::all_of(Result.begin(), Result.end(), test); };
    switch (FEditType) {
    case TDropDownEditType::etString:
    case TDropDownEditType::etPassword:
        return true;
    case TDropDownEditType::etNumeric:
        return kind == 0 && (FSigned || !Result.contains(u'-'));
    case TDropDownEditType::etFloat:
    case TDropDownEditType::etMoney:
        return (kind == 0 || kind == 1) && !(FPrecision == 0 && Clip.contains(LocaleDecimalSeparator())) &&
               (FSigned || !Result.contains(u'-'));
    case TDropDownEditType::etUppercase:
        Result = QLocale().toUpper(Result);
        return true;
    case TDropDownEditType::etLowerCase:
        Result = QLocale().toLower(Result);
        return true;
    case TDropDownEditType::etMixedCase:
        Result = CapitalizeName(Result);
        return true;
    case TDropDownEditType::etAlphaNumeric:
        return every([](QChar c) { return IsDigit(c) || IsAsciiLetter(c); });
    case TDropDownEditType::etValidChars:
        return every([this](QChar c) { return FValidChars.contains(c); });
    case TDropDownEditType::etRange:
    case TDropDownEditType::etHex:
        return false;
    }
    return false;
}

void TVxCustomDropDown::PasteFromClipboard(QClipboard::Mode Mode)
{
    PasteText(QGuiApplication::clipboard()->text(Mode));
}

void TVxCustomDropDown::dropEvent(QDropEvent* e)
{
    // A move inside the field only rearranges what it took.
    if (e->source() == this || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    // Forced to a copy, so that the source does not remove its text when the paste is refused
    // below.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    if (!FEditorEnabled)
        return;
    // The text goes in where the mouse let go, and the old selection is not replaced.
    deselect();
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    PasteText(e->mimeData()->text());
}

// The common way in for the clipboard, the X selection and drops. The result is built beside the
// field and shown after all checks have passed, so a refused paste leaves text and caret alone.
void TVxCustomDropDown::PasteText(const QString& clip)
{
    if (isReadOnly() || clip.isEmpty())
        return;
    const QString value = GetText();
    const bool replaced = hasSelectedText();
    int from = std::clamp((replaced ? selectionStart() : cursorPosition()) - ValueStart(), 0, int(value.size()));
    const int length = replaced ? std::min(int(selectedText().size()), int(value.size()) - from) : 0;
    QString result = value.left(from) + clip + value.mid(from + length);
    bool allow = true;
    // The handler is asked before the checks below, so its consent does not override them.
    if (OnClipboardPaste)
        OnClipboardPaste(this, result, allow);
    if (!allow)
        return;
    // The prefix and suffix count as well, because the field's text holds them: with maxLength 6
    // and the prefix "$", a value of 6 characters makes 7 and is refused.
    if (maxLength() > 0 && FPrefix.size() + result.size() + FSuffix.size() > maxLength())
        return;
    if (!TakePaste(result, clip) || !Admits(result))
        return;
    ShowValue(result);
    if (FEditType == TDropDownEditType::etFloat || FEditType == TDropDownEditType::etMoney)
        SetFloatValue(GetFloatValue());
    // Formatting may have changed the length, so the place of the pasted part is no longer certain
    // and the whole value is selected.
    if (FEditType == TDropDownEditType::etMoney && GetText().size() > 3) {
        SelectAll();
    } else if (replaced) {
        setSelection(ValueStart() + from, int(clip.size()));
    } else {
        setCursorPosition(std::min(ValueEnd(), ValueStart() + from + int(clip.size())));
    }
    SetModifiedState(true);
}

void TVxCustomDropDown::CopyToClipboard(bool Cut)
{
    bool allow = true;
    if (Cut) {
        if (!FEditorEnabled || isReadOnly())
            return;
        // Set for the length of the cut, so that a copy made on the way does not raise
        // OnClipboardCopy too.
        FBlockCopy = true;
        if (OnClipboardCut)
            OnClipboardCut(this, selectedText(), allow);
        if (allow)
            cut();
        FBlockCopy = false;
        return;
    }
    if (!FBlockCopy && OnClipboardCopy)
        OnClipboardCopy(this, selectedText(), allow);
    if (allow)
        copy();
}

void TVxCustomDropDown::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (!FEditorEnabled && e->button() == Qt::LeftButton)
        ButtonClick();
}

void TVxCustomDropDown::mouseReleaseEvent(QMouseEvent* e)
{
    // The field would take the X selection in at the caret past the edit type's rule.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        e->accept();
        if (FEditorEnabled) {
            deselect();
            PasteFromClipboard(QClipboard::Selection);
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    if (!FEditorEnabled)
        return;
    // Caret and selection stay inside the value part.
    const int caret = cursorPosition();
    // A caret in the prefix selects the whole value. In "$12 kg", where the value spans 1 to 3, a
    // selection from 2 to 6 is cut back to 2 to 3, and a bare caret at 5 moves to 3.
    if (caret < ValueStart()) {
        SelectAll();
    } else if (hasSelectedText() && selectionStart() + int(selectedText().size()) > ValueEnd()) {
        const int start = std::max(ValueStart(), selectionStart());
        setSelection(start, ValueEnd() - start);
    } else if (caret > ValueEnd()) {
        setCursorPosition(ValueEnd());
    }
}

// The menu's Paste, Cut and Copy go the keys' way: the field's own would take any text past the edit type's rule,
// and cut or copy what the clipboard events refuse.
void TVxCustomDropDown::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    RouteEditMenuAction(*menu, QKeySequence::Paste, QLatin1String("edit-paste"), this, [this] {
        if (FEditorEnabled)
            PasteFromClipboard();
    });
    RouteEditMenuAction(*menu, QKeySequence::Cut, QLatin1String("edit-cut"), this, [this] { CopyToClipboard(true); });
    RouteEditMenuAction(*menu, QKeySequence::Copy, QLatin1String("edit-copy"), this, [this] { CopyToClipboard(false); });
    // popup() returns at once, so the menu has to outlive this method and delete itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TVxCustomDropDown::wheelEvent(QWheelEvent* e)
{
    QLineEdit::wheelEvent(e);
    if (e->angleDelta().y() < 0)
        DoWheelNext();
    else if (e->angleDelta().y() > 0)
        DoWheelPrevious();
}

void TVxCustomDropDown::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Both marks count for one focus change: exchange clears them even when the reason turns out
    // to be another. It therefore has to stand left of the && in the next test.
    const bool regained = std::exchange(FRegainFocus, false);
    // The window's activation coming back enters nothing: the typing goes on where it stood.
    const bool back = std::exchange(FWindowAway, false) && e->reason() == Qt::ActiveWindowFocusReason;
    if (e->reason() != Qt::PopupFocusReason && !regained && !back)
        DoEnter();
}

void TVxCustomDropDown::focusOutEvent(QFocusEvent* e)
{
    // A pop-up closed before the window system reported it shown is activated late, hidden: the edit was not
    // left. Its window is asked back, and the focus returns as it does from the pop-up.
    if (e->reason() == Qt::ActiveWindowFocusReason && FDropDownForm && !FDropDownForm->isVisible() &&
        QApplication::activeWindow() == FDropDownForm) {
        // Set before the window is activated, as focusInEvent reads it to skip DoEnter. DoExit is
        // not called on this path either.
        FRegainFocus = true;
        QLineEdit::focusOutEvent(e);
        window()->activateWindow();
        return;
    }
    // Opening the pop-up takes the keyboard, not the focus; another window takes it only for a while.
    FWindowAway = e->reason() == Qt::ActiveWindowFocusReason;
    // DoExit settles the text before QLineEdit handles the event, so listeners to its
    // editingFinished signal find the final value.
    if (e->reason() != Qt::PopupFocusReason && !FWindowAway)
        DoExit();
    QLineEdit::focusOutEvent(e);
}

void TVxCustomDropDown::DoEnter()
{
    if (!FEditorEnabled) {
        update();
        return;
    }
    if (FAutoSelect) {
        // With a button down the focus came by a click, and the click places the caret itself.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            SelectAll();
        return;
    }
    // The line edit selects all on a Tab into it; here the value stays unselected.
    deselect();
    if (FEditType == TDropDownEditType::etFloat || FEditType == TDropDownEditType::etMoney)
        SelectBeforeDecimal();
}

void TVxCustomDropDown::DoExit()
{
    SettleText();
    if (!FEditorEnabled)
        update();
}

// Brings the value into its final form on leaving. For floats with decimals both modified marks
// are saved and put back, so that formatting alone does not count as the user's change. An empty
// value stays empty if FAllowNumericNullValue is set; otherwise number types turn it into zero,
// while a text type keeps it empty.
void TVxCustomDropDown::SettleText()
{
    const QString v = GetText();
    const bool floating = FEditType == TDropDownEditType::etFloat || FEditType == TDropDownEditType::etMoney;
    const bool modified = isModified(), own = FIsModified;
    if (floating && FPrecision > 0 && (!v.isEmpty() || !FAllowNumericNullValue)) {
        SetFloatValue(GetFloatValue());
        setModified(modified);
        FIsModified = own;
    } else if (v.isEmpty() && !FAllowNumericNullValue) {
        if (FEditType == TDropDownEditType::etNumeric)
            SetText(QStringLiteral("0"));
        else if (floating)
            SetFloatValue(0);
    }
}
