#include "grid/edit/GridInplaceEdit.h"

#include "grid/core/VxStringGrid.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/EditSession.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/GridFormControls.h"
#include "grid/model/GridText.h"
#include "platform/Beep.h"
#include "platform/KeyCodes.h"
#include "platform/MaskEdit.h"
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextLayout>
#include <QKeyEvent>
#include <QLocale>
#include <algorithm>
#include <functional>

namespace {

bool IsValidChar(QChar Key, const QString& ValidChars, const TCharSet& ValidCharSet)
{
    if (!ValidChars.isEmpty())
        return ValidChars.contains(Key);
    return Key.unicode() < ValidCharSet.size() && ValidCharSet.test(Key.unicode());
}

} // namespace

bool TVxInplaceEdit::TakesText(TEditorType Kind, QString& Text, const QString& ValidChars, const TCharSet& ValidCharSet)
{
    const bool minus = Text.contains(QLatin1Char('-'));
    switch (Kind) {
    case TEditorType::edNumeric:
    case TEditorType::edPositiveNumeric:
        return ClassifyNumberText(Text) == TNumberTextKind::ntInteger &&
               !(Kind == TEditorType::edPositiveNumeric && minus);
    case TEditorType::edFloat:
    case TEditorType::edPositiveFloat: {
        const TNumberTextKind k = ClassifyNumberText(Text);
        return (k == TNumberTextKind::ntInteger || k == TNumberTextKind::ntDecimal) &&
               !(Kind == TEditorType::edPositiveFloat && minus);
    }
    case TEditorType::edMixedCase:
        Text = CapitalizeName(Text);
        return true;
    case TEditorType::edLowerCase:
        Text = QLocale().toLower(Text);
        return true;
    case TEditorType::edUpperCase:
        Text = QLocale().toUpper(Text);
        return true;
    case TEditorType::edValidChars:
        return std::all_of(Text.cbegin(), Text.cend(),
                           [&](QChar c) { return IsValidChar(c, ValidChars, ValidCharSet); });
    default:
        return true;
    }
}

TEditorType TVxInplaceEdit::TextKindOf(TEditorType Kind)
{
    switch (Kind) {
    case TEditorType::edNumericEditBtn:
    case TEditorType::edNumericUnitEditBtn:
        return TEditorType::edNumeric;
    case TEditorType::edFloatEditBtn:
    case TEditorType::edFloatUnitEditBtn:
        return TEditorType::edFloat;
    case TEditorType::edEditBtn:
    case TEditorType::edUnitEditBtn:
    case TEditorType::edMaskEditBtn:
        return TEditorType::edNormal;
    default:
        return Kind;
    }
}

bool TVxInplaceEdit::TakesTyped(TEditorType Kind, QChar& Key, const QLineEdit& Edit, const QString& ValidChars,
                                bool Ctrl, const TCharSet& ValidCharSet)
{
    // Ctrl with a letter is a command (Ctrl+V pastes), held to the kind where the command puts text in.
    if (Ctrl && Key.unicode() < 0x20)
        return true;
    // A character typed over a selection meets the text without it, at the selection's start: a sign typed over a
    // whole selected number is its first character.
    QString rest = Edit.text();
    int caret = Edit.cursorPosition();
    if (Edit.hasSelectedText()) {
        caret = Edit.selectionStart();
        rest.remove(caret, Edit.selectedText().size());
    }
    return FilterChar(TextKindOf(Kind), Key, rest, caret, Edit.selectedText(), ValidChars, Ctrl, ValidCharSet);
}

bool TVxInplaceEdit::PlacePiece(QLineEdit& Edit, const QString& Piece, TEditorType Kind, int Limit,
                                const QString& ValidChars, const TCharSet& ValidCharSet)
{
    const bool replacing = Edit.hasSelectedText();
    const int start = replacing ? Edit.selectionStart() : Edit.cursorPosition();
    QString result = Edit.text();
    result.replace(start, replacing ? Edit.selectedText().size() : 0, Piece);
    if ((Limit > 0 && result.size() > Limit) || !TakesText(TextKindOf(Kind), result, ValidChars, ValidCharSet))
        return false;
    // One step for the editor's undo.
    Edit.selectAll();
    Edit.insert(result);
    if (replacing)
        Edit.setSelection(start, int(Piece.size()));
    else
        Edit.setCursorPosition(start + int(Piece.size()));
    return true;
}

TVxInplaceEdit::TVxInplaceEdit(TVxStringGrid* AGrid)
    : TInplaceEdit(AGrid), FGrid(AGrid)
{
    // The line edit repaints only the one line it knows of.
    const auto repaint = [this] {
        if (ShowsLines())
            update();
    };
    connect(this, &QLineEdit::textChanged, this, repaint);
    connect(this, &QLineEdit::cursorPositionChanged, this, repaint);
    connect(this, &QLineEdit::selectionChanged, this, repaint);
}

bool TVxInplaceEdit::FilterChar(TEditorType Kind, QChar& Key, const QString& Text, int Caret, const QString& Selected,
                                const QString& ValidChars, bool Ctrl, const TCharSet& ValidCharSet)
{
    const bool control = Key == QChar(8) || Key == QChar(9) || Key == QChar(13) || Key == QChar(27);
    const QChar minus(QLatin1Char('-'));
    // The digits 0 to 9 alone, as the program's number columns read them: another script's digit ("3٤", "3４")
    // was taken and read as no number.
    const bool digit = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
    switch (Kind) {
    case TEditorType::edNumeric:
        if (control || digit || (Key == minus && !Text.contains(minus) && Caret == 0))
            return true;
        MessageBeep(0);
        return false;
    case TEditorType::edPositiveNumeric:
        if (control || digit)
            return true;
        MessageBeep(0);
        return false;
    case TEditorType::edFloat:
    case TEditorType::edPositiveFloat: {
        const QLocale locale;
        const QString dec = locale.decimalPoint();
        const QString group = locale.groupSeparator();
        if (control || digit)
            return true;
        if (QString(Key) == dec)
            return !Text.contains(dec) || Selected.contains(dec);
        if (QString(Key) == group)
            return false;
        if (Key == QLatin1Char(',') || Key == QLatin1Char('.'))
            return true;
        if (Key == minus && Kind == TEditorType::edFloat) {
            if (Selected.contains(minus) || (Caret == 0 && !Text.contains(minus)))
                return true;
            MessageBeep(0);
            return false;
        }
        return Ctrl;
    }
    case TEditorType::edCapital:
    case TEditorType::edUpperCase:
        Key = QLocale().toUpper(QString(Key)).at(0);
        return true;
    case TEditorType::edLowerCase:
        Key = QLocale().toLower(QString(Key)).at(0);
        return true;
    case TEditorType::edValidChars:
        if (Key == QChar(8) || Key == QChar(13) || IsValidChar(Key, ValidChars, ValidCharSet))
            return true;
        MessageBeep(0);
        return false;
    default:
        return true;
    }
}

void TVxInplaceEdit::ApplyMask(const QString& Mask)
{
    setInputMask(ToolkitMaskToInputMask(Mask));
}

QString TVxInplaceEdit::CellText() const
{
    return MaskedEditText(*this, ToolkitMaskKeepsLiterals(EditMask()));
}

void TVxInplaceEdit::UpdateContents()
{
    TInplaceEdit::UpdateContents();
    ShowPasswordAs(FGrid->EditSession().Kind() == TEditorType::edPassword ? FGrid->PasswordChar() : QChar());
    TakeCellLook();
    FColE = FGrid->Col();
    FRowE = FGrid->Row();
    FGrid->EditSession().EditorLoaded();
    FGrid->EditSession().ValueLoaded(CellText());
}

namespace {

// The style the editor draws a password with: the grid's character in place of the platform's.
class TPasswordStyle : public QProxyStyle {
public:
    QChar Shown = QLatin1Char('*');
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == SH_LineEdit_PasswordCharacter)
            return Shown.unicode();
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

} // namespace

void TVxInplaceEdit::ShowPasswordAs(QChar Shown)
{
    if (Shown.isNull()) {
        setEchoMode(QLineEdit::Normal);
        return;
    }
    auto* password = static_cast<TPasswordStyle*>(FPasswordStyle);
    if (!password) {
        password = new TPasswordStyle;
        password->setParent(this);
        FPasswordStyle = password;
        setStyle(password);
    }
    if (password->Shown != Shown) {
        password->Shown = Shown;
        // The edit reads its password character when its style changes.
        QEvent changed(QEvent::StyleChange);
        TInplaceEdit::changeEvent(&changed);
    }
    setEchoMode(QLineEdit::Password);
}

// The editor looks as its cell looks unselected: its colour, font and alignment, so that the text does not jump.
void TVxInplaceEdit::TakeCellLook()
{
    TColor colour = clWindow;
    TFont font;
    TAlignment ha = TAlignment::taLeftJustify;
    FGrid->EditSession().CurrentCellLook(colour, font, ha);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(colour));
    colours.setColor(QPalette::Text, ToQColor(font.Color()));
    setPalette(colours);
    setFont(font.toQFont());
    const Qt::Alignment across = ha == TAlignment::taRightJustify ? Qt::AlignRight
                                 : ha == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
    setAlignment(across | Qt::AlignVCenter);
}

bool TVxInplaceEdit::ShowsLines() const
{
    return KeepsLineBreaks() && echoMode() == QLineEdit::Normal && inputMask().isEmpty();
}

namespace {

constexpr int LineMarginX = 2;   // as the line edit leaves beside its text
constexpr int LineMarginY = 1;

} // namespace

// The text as the cell shows it: a line per break, and wrapped at the editor's width where the cell wraps. A break
// becomes the layout's own line separator, one character for one, so text positions are layout positions.
void TVxInplaceEdit::LayOut(QTextLayout& Layout) const
{
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    Layout.setText(shown);
    Layout.setFont(font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    const bool wraps = FGrid->EditSession().WrapsLines();
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    Layout.setTextOption(option);
    const qreal across = std::max(1, width() - 2 * LineMarginX);
    Layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = Layout.createLine(); line.isValid(); line = Layout.createLine()) {
        line.setLineWidth(across);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    Layout.endLayout();
}

// Lines that do not fit move so that the caret's line, and its place on a long unwrapped line, stay in view.
QPointF TVxInplaceEdit::LinesOrigin(const QTextLayout& Layout) const
{
    QPointF origin(LineMarginX, LineMarginY);
    const QTextLine line = Layout.lineForTextPosition(cursorPosition());
    if (!line.isValid())
        return origin;
    const qreal bottom = line.y() + line.height();
    const qreal room = height() - 2 * LineMarginY;
    if (bottom > room)
        origin.ry() -= bottom - room;
    const qreal x = line.cursorToX(cursorPosition());
    const qreal across = width() - 2 * LineMarginX - 1;
    if (x > across)
        origin.rx() -= x - across;
    return origin;
}

void TVxInplaceEdit::paintEvent(QPaintEvent* e)
{
    if (!ShowsLines()) {
        TInplaceEdit::paintEvent(e);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Base));
    QTextLayout layout;
    LayOut(layout);
    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        QTextLayout::FormatRange range;
        range.start = selectionStart();
        range.length = int(selectedText().size());
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selection.append(range);
    }
    const QPointF origin = LinesOrigin(layout);
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin, selection, rect());
    if (hasFocus() && !isReadOnly())
        layout.drawCursor(&painter, origin, cursorPosition(),
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

int TVxInplaceEdit::PositionAt(const QPoint& At)
{
    if (!ShowsLines())
        return TInplaceEdit::PositionAt(At);
    QTextLayout layout;
    LayOut(layout);
    const QPointF p = At - LinesOrigin(layout);
    // Above the first line is the first line, below the last the last.
    QTextLine line = layout.lineAt(0);
    for (int i = 0; i < layout.lineCount(); ++i) {
        line = layout.lineAt(i);
        if (p.y() < line.y() + line.height())
            break;
    }
    return line.isValid() ? line.xToCursor(p.x()) : 0;
}

void TVxInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    if (!ShowsLines() || e->button() != Qt::LeftButton) {
        TInplaceEdit::mousePressEvent(e);
        return;
    }
    const int at = PositionAt(e->position().toPoint());
    if (e->modifiers() & Qt::ShiftModifier) {
        const int anchor = !hasSelectedText()                   ? cursorPosition()
                           : cursorPosition() == selectionStart() ? selectionEnd()
                                                                  : selectionStart();
        setSelection(anchor, at - anchor);
        FDragAnchor = anchor;
    } else {
        deselect();
        setCursorPosition(at);
        FDragAnchor = at;
    }
    update();
    e->accept();
}

void TVxInplaceEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (!ShowsLines() || !(e->buttons() & Qt::LeftButton) || FDragAnchor < 0) {
        TInplaceEdit::mouseMoveEvent(e);
        return;
    }
    setSelection(FDragAnchor, PositionAt(e->position().toPoint()) - FDragAnchor);
    update();
    e->accept();
}

// Up and Down step between the lines the editor shows, wrapped ones too, keeping the caret's place across.
bool TVxInplaceEdit::StepsLine(bool Up)
{
    if (!KeepsLineBreaks())
        return false;
    QTextLayout layout;
    LayOut(layout);
    const int caret = cursorPosition();
    const QTextLine line = layout.lineForTextPosition(caret);
    if (!line.isValid())
        return false;
    const int to = line.lineNumber() + (Up ? -1 : 1);
    if (to < 0 || to >= layout.lineCount())
        return false;
    const QTextLine next = layout.lineAt(to);
    int at = next.xToCursor(line.cursorToX(caret));
    // The break that ends a line belongs to it, but the caret never stands after it on that line.
    if (at > next.textStart() && text().at(at - 1) == QLatin1Char('\n'))
        --at;
    setCursorPosition(at);
    return true;
}

bool TVxInplaceEdit::KeepsLineBreaks() const
{
    return FGrid->EditSession().MultiLine();
}

// Pasted lines stay lines in any cell, as the cell keeps its text; a password or a mask can hold no break.
bool TVxInplaceEdit::TakesPastedLines() const
{
    return KeepsLineBreaks() || (echoMode() == QLineEdit::Normal && inputMask().isEmpty());
}

// The current row sized by Size while the column sizes keep out of it; the program hears of the new height.
void TVxInplaceEdit::SizeRow(const std::function<void(int Row)>& Size)
{
    const int row = FGrid->Row();
    TColumnSize& sizing = FGrid->ColumnSize();
    const bool synch = sizing.SynchWithGrid();
    sizing.SetSynchWithGrid(false);
    Size(row);
    sizing.SetSynchWithGrid(synch);
    if (FGrid->OnEndRowSize)
        FGrid->OnEndRowSize(FGrid, row);
}

// The row makes room for one more line of this text, or fits its content when another cell is taller.
void TVxInplaceEdit::SizeRowForNewLine()
{
    const int lines = int(text().count(QLatin1Char('\n'))) + 2;
    SizeRow([&](int row) {
        if (lines < FGrid->MaxLinesInRow(row))
            FGrid->AutoSizeRow(row, 0);
        else
            FGrid->SizeRowToLines(row, lines, FGrid->TotalYOffset());
    });
}

// The cell holds the typed text: its column widens to it, its row of wrapped text grows to it.
void TVxInplaceEdit::SizeToTypedText()
{
    const TSizeWhileTyping& sizing = FGrid->SizeWhileTyping();
    if (sizing.Width())
        FGrid->AutoSizeCol(FGrid->Col(), 0);
    if (sizing.Height() && FGrid->WordWrap())
        SizeRow([this](int row) { FGrid->AutoSizeRow(row, 0); });
}

bool TVxInplaceEdit::ValidateOrRestore()
{
    QString shown;
    const bool accepted = FGrid->EditSession().Commit(CellText(), shown);
    // The caret stays where the key found it: Left at the start of a text leaves the editor only from there.
    if (shown != CellText())
        setText(shown);
    if (accepted)
        return true;
    if (FGrid->Navigation().EditSelectAll())
        selectAll();
    else
        TInplaceEdit::Deselect();
    return false;
}

bool TVxInplaceEdit::event(QEvent* e)
{
    // Tab is claimed before the focus chain sees it when the grid validates on it.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FGrid->HasCellValidation()) {
            keyPressEvent(key);
            return true;
        }
    }
    return TInplaceEdit::event(e);
}

void TVxInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    const bool typing = e->text().size() == 1 && e->text().at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
    HandleKey(e);
    // Whatever road the character took, a text it filled moves on.
    if (typing)
        AdvanceWhenFull();
}

void TVxInplaceEdit::HandleKey(QKeyEvent* e)
{
    // A descendant may take the key first.
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const std::uint16_t offered = key;
    FGrid->EditorKeyDown(key, ShiftStateFromQt(e->modifiers()));
    if (offered != 0 && key == 0) {
        e->accept();
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Up and Down move within a cell of several lines, and leave it only from its first and last line.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !ctrl && StepsLine(e->key() == Qt::Key_Up)) {
        e->accept();
        return;
    }
    const bool atStart = !hasSelectedText() && cursorPosition() == 0;
    const bool atEnd = !hasSelectedText() && cursorPosition() == int(text().size());
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        FWorkmode = false;
    else if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Up &&
             e->key() != Qt::Key_Down)
        FWorkmode = true;
    bool judged = false;   // the key validated the value as an end does
    switch (e->key()) {
    case Qt::Key_Escape:
        setText(FGrid->EditSession().CachedText());
        FGrid->HideInplaceEdit();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((ctrl || (e->modifiers() & Qt::ShiftModifier)) && FGrid->SizeWhileTyping().Height() &&
            FGrid->Multilinecells())
            SizeRowForNewLine();
        // Ctrl+Enter breaks the line where AllowCtrlEnter lets it into a multi-line cell, and is spent otherwise.
        if (ctrl ? FGrid->Navigation().AllowCtrlEnter() && KeepsLineBreaks() : BreaksLineOnEnter())
            insert(QStringLiteral("\n"));
        if (ctrl || BreaksLineOnEnter()) {
            e->accept();
            return;
        }
        [[fallthrough]];
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        judged = true;
        if (!ValidateOrRestore()) {
            FGrid->SetNoAutoAdvance(true);
            e->accept();
            return;
        }
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && FGrid->HasCellValidation() &&
            !FGrid->Options().testFlag(TGridOption::goTabs)) {
            FGrid->EditSession().LeaveByTab(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
            e->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        judged = e->key() == Qt::Key_Left ? atStart : atEnd;
        if (judged && !ValidateOrRestore()) {
            e->accept();
            return;
        }
        if (judged && TGridEditSession::WalksSideways(*FGrid, e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            FGrid->EditSession().WalkSideways(e->key() == Qt::Key_Right);
            e->accept();
            return;
        }
        break;
    default: {
        if (e->text().size() != 1 || ctrl)
            break;
        QChar ch = FGrid->EditSession().TypedChar(e->text().at(0), e->modifiers().testFlag(Qt::KeypadModifier));
        const int limit = FGrid->MaxEditLength();
        if (limit > 0 && text().size() >= limit && !hasSelectedText() && ch != QChar(8) && ch != QChar(27)) {
            e->accept();
            return;
        }
        const QChar typed = e->text().at(0);
        if (!TakesTyped(FGrid->EditSession().Kind(), ch, *this, FGrid->ValidChars(), ctrl, FGrid->ValidCharSet())) {
            e->accept();
            return;
        }
        if (FGrid->EditSession().Kind() == TEditorType::edMixedCase) {
            // The whole text is re-cased after every character; the caret stays after the typed one, which is the
            // turned one (the keypad's decimal key) as in every kind. The typing and its re-casing are one step of
            // the editor's undo: Ctrl+Z takes them back together. The steps between are no text of the user's:
            // the cell and the program hear the re-cased text once.
            const QString before = text();
            {
                const QSignalBlocker quiet(this);
                QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(ch));
                TInplaceEdit::keyPressEvent(&changed);
                const QString cased = CapitalizeName(text());
                if (text() != before && cased != text()) {
                    const int caret = cursorPosition();
                    undo();
                    selectAll();
                    insert(cased);
                    setCursorPosition(caret);
                }
            }
            if (text() != before) {
                emit textChanged(text());
                emit textEdited(text());
            }
            return;
        }
        if (ch != typed) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(ch));
            TInplaceEdit::keyPressEvent(&changed);
            return;
        }
        break;
    }
    }
    TInplaceEdit::keyPressEvent(e);
    // Where the key moved nothing (Up in the first row, Ctrl+Tab), the editor stays on its cell and the edit goes
    // on, or what is typed next would never be judged nor written.
    if (judged && isVisible())
        FGrid->EditSession().GoesOn();
}

bool TVxInplaceEdit::OfferPaste(TVxStringGrid* Grid, QObject* Editor, QClipboard::Mode Mode, QString& Value)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(Mode);
    bool allow = data && data->hasText();
    Value = allow ? data->text() : QString();
    if (Grid->OnClipboardPaste)
        Grid->OnClipboardPaste(Editor, allow);
    if (allow && Grid->OnClipboardBeforePasteCell)
        Grid->OnClipboardBeforePasteCell(Grid, Grid->Col(), Grid->Row(), Value, allow);
    return allow;
}

// The application may refuse the clipboard, or change or refuse the value for the cell; a value that does not
// fit the length limit or the kind leaves the text as it was, and the after-paste report names the text either way.
void TVxInplaceEdit::Paste(QClipboard::Mode Mode)
{
    QString value;
    if (isReadOnly() || !OfferPaste(FGrid, this, Mode, value))
        return;
    const int col = FGrid->Col(), row = FGrid->Row();
    TakePiece(value);
    if (FGrid->OnClipboardAfterPasteCell)
        FGrid->OnClipboardAfterPasteCell(FGrid, col, row, CellText());
}

// A drop from another widget is held to the paste's rule: the length limit and the kind.
void TVxInplaceEdit::DropText(const QString& Text)
{
    TakePiece(Text);
}

void TVxInplaceEdit::TakePiece(const QString& Value)
{
    const int limit = FGrid->MaxEditLength();
    if (limit > 0 && Value.size() > limit)
        return;
    if (PlacePiece(*this, Pasted(Value), FGrid->EditSession().Kind(), limit, FGrid->ValidChars(), FGrid->ValidCharSet()))
        FGrid->SetCurrentEditText(CellText());
}

// A break typed with Enter is text only where the kind takes any character as text: a number or a password ends
// on Enter as without the switch.
bool TVxInplaceEdit::BreaksLineOnEnter() const
{
    if (!FGrid->Navigation().LineFeedOnEnter())
        return false;
    switch (FGrid->EditSession().Kind()) {
    case TEditorType::edNormal:
    case TEditorType::edCapital:
    case TEditorType::edMixedCase:
    case TEditorType::edLowerCase:
    case TEditorType::edUpperCase:
    case TEditorType::edValidChars:
        return true;
    default:
        return false;
    }
}

void TVxInplaceEdit::CopyOut(bool Cut)
{
    bool allow = true;
    if (const TVxStringGrid::TClipboardEvent& event = Cut ? FGrid->OnClipboardCut : FGrid->OnClipboardCopy)
        event(this, allow);
    if (allow)
        TInplaceEdit::CopyOut(Cut);
}

void TVxInplaceEdit::Change()
{
    if (!FGrid->EditSession().LoadingEditor() && FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), CellText());
}

void TVxInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    TInplaceEdit::mouseDoubleClickEvent(e);
    if (FGrid->OnDblClickCell)
        FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TVxInplaceEdit::ReportCaret()
{
    const int caret = cursorPosition();
    if (caret > 0) {
        // The caret stands at the right edge of the character before it.
        const QRect at = cursorRect();
        const int width = fontMetrics().horizontalAdvance(displayText().at(caret - 1));   // a mask's places count
        FGrid->EditorCaretChanged(text(), TPoint{at.center().x() - width, at.top()}, caret);
    }
    FGrid->EditorFormulaMode(text().startsWith(QLatin1Char('=')));
}

void TVxInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    TInplaceEdit::keyReleaseEvent(e);
    ReportCaret();
    if (FWorkmode)
        CompleteFromLookup(*this, *FGrid);
    if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right)
        SizeToTypedText();
}

// The typed part stays as typed; the rest of the first matching item follows it.
void TVxInplaceEdit::CompleteFromLookup(QLineEdit& Edit, TVxStringGrid& Grid)
{
    const QStringList& items = Grid.LookupItems();
    if (Edit.hasSelectedText() || !Grid.Lookup() || items.isEmpty())
        return;
    const Qt::CaseSensitivity cs = Grid.LookupCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only at the end of a typed text: a caret moved back into the text must not cost what follows it.
    const QString typed = Edit.text();
    if (Edit.cursorPosition() != int(typed.size()) || typed.isEmpty())
        return;
    for (const QString& item : items) {
        if (!item.startsWith(typed, cs))
            continue;
        const QString completed = typed + item.mid(typed.size()).left(255);
        Edit.setText(completed);
        Edit.setSelection(int(typed.size()), int(completed.size() - typed.size()));
        return;
    }
}

void TVxInplaceEdit::focusInEvent(QFocusEvent* e)
{
    const bool opening = !FGotFocus;
    TInplaceEdit::focusInEvent(e);
    FGotFocus = true;
    if (SelectMaskStart())
        return;
    // The opening's whole-text selection stays only with EditSelectAll; a focus coming back keeps what it left.
    if (opening && !FGrid->Navigation().EditSelectAll())
        TInplaceEdit::Deselect();
    FGrid->EditSession().PlaceCaretAtPointer(this);
}

// A mask is filled from its first place on: that place is selected, so the first key replaces it.
bool TVxInplaceEdit::SelectMaskStart()
{
    if (inputMask().isEmpty() || FGrid->EditSession().StartedByPress() || !FGrid->Navigation().ImproveMaskSel())
        return false;
    setSelection(0, 1);
    return true;
}

void TVxInplaceEdit::Deselect()
{
    if (!SelectMaskStart())
        TInplaceEdit::Deselect();
}

// A text that fills its mask, or its length limit, moves on as Enter does, validated on its way.
void TVxInplaceEdit::AdvanceWhenFull()
{
    const TNavigation& nav = FGrid->Navigation();
    if (!isVisible() || !hasFocus() || !nav.AdvanceAuto() || hasSelectedText() ||
        cursorPosition() != int(displayText().size()))
        return;
    const int limit = FGrid->MaxEditLength();
    const bool full = !inputMask().isEmpty() ? !displayText().contains(ToolkitMaskBlank(EditMask()))
                                             : nav.AdvanceOnEnter() && limit > 0 && text().size() == limit;
    if (!full)
        return;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    keyPressEvent(&enter);
}

// Accepted or refused, the edit ends here: the editor shows what the cell kept, then goes, and the focus stays
// where the user put it.
void TVxInplaceEdit::EndAsLeft()
{
    TGridEditSession& session = FGrid->EditSession();
    session.FocusLost(CellText());
    session.EditorLoading();
    setText(FGrid->GetCurrentCellText());
    session.EditorLoaded();
    // The editor shows the cell's text now, as its mask can: its going writes nothing back (a text no mask place
    // takes would come back emptied).
    session.ValueLoaded(CellText());
    FGrid->HideInplaceEdit();
    session.Ended();
}

void TVxInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    TGridEditSession& session = FGrid->EditSession();
    // The window losing the activation, or the editor's own menu, leaves the edit as it stands: the focus comes
    // back to the editor with it.
    if (TGridEditSession::WindowInactive(*this) || TGridEditSession::OwnPopupOpen(*this)) {
        TInplaceEdit::focusOutEvent(e);
        return;
    }
    session.StartCharUsed();
    // A password, masked or not, is offered to no other cell.
    if (const QString value = CellText(); FGrid->LookupHistory() && !value.isEmpty() &&
                                          session.Kind() != TEditorType::edPassword &&
                                          !FGrid->HidesCellText(FGrid->RealColIndex(FColE), FRowE) &&
                                          !FGrid->LookupItems().contains(value))
        FGrid->LookupItems().append(value);
    FGrid->EditorFormulaMode(false);
    QWidget* to = QApplication::focusWidget();
    const bool toGrid = to == FGrid || to == FGrid->viewport();
    if (!toGrid && session.Editing() && session.EndsOnFocusLoss(*this))
        EndAsLeft();
    TInplaceEdit::focusOutEvent(e);
    FGrid->EditorCaretChanged(text(), TPoint{-1, -1}, -1);
    if (FGotFocus) {
        FGotFocus = false;
        session.EditorLeftCell(FColE, FRowE);
    }
}
