#include "platform/GridEdit.h"

#include "platform/EditMenu.h"
#include "platform/Grids.h"
#include "platform/MaskEdit.h"
#include <QContextMenuEvent>
#include <algorithm>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

QString One_Line(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    QString line = end < 0 ? text : text.left(end);
    return line.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

namespace {

// A multi-line cell takes the text whole, but for the line break that ends a single copied line.
QString Whole_Text(const QString& text)
{
    for (const QLatin1String end : {QLatin1String("\r\n"), QLatin1String("\n")})
        if (text.endsWith(end) && text.indexOf(end) == text.size() - end.size())
            return text.chopped(end.size());
    return text;
}

// Under a mask the text leaves its blanks and keeps its literals: the caret goes after the last place filled, or
// to the first place, never to a position counted in the text without its blanks.
int EntryEnd(const QLineEdit& edit)
{
    if (edit.inputMask().isEmpty())
        return int(edit.text().size());
    const QString shown = edit.displayText();
    const QChar blank = MaskBlank(edit);
    const std::vector<bool> places = MaskPlaces(edit);
    int first = -1, end = -1;
    for (int pos = 0; pos < int(places.size()) && pos < shown.size(); ++pos) {
        if (!places[std::size_t(pos)])
            continue;
        if (first < 0)
            first = pos;
        if (shown.at(pos) != blank)
            end = pos + 1;
    }
    return end >= 0 ? end : std::max(first, 0);
}

} // namespace

TInplaceEdit::TInplaceEdit(TCustomGrid* grid)
    : QLineEdit(grid->viewport()), FGrid(grid)
{
    setFrame(false);
    hide();
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (FGrid && FGrid->FInplaceCell.X >= 0)
            FGrid->SetEditText(FGrid->FInplaceCell.X, FGrid->FInplaceCell.Y, CellText());
    });
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}


void TInplaceEdit::Deselect()
{
    deselect();
    setCursorPosition(EntryEnd(*this));
}

void TInplaceEdit::UpdateContents()
{
    const int limit = FGrid->GetEditLimit();
    setMaxLength(limit > 0 ? limit : 32767);
    FEditMask = FGrid->GetEditMask(FGrid->Col(), FGrid->Row());
    ApplyMask(FEditMask);
    setText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
}

void TInplaceEdit::UpdateLoc(const TRect& loc)
{
    setGeometry(loc.toQRect());
    BoundsChanged();
}

bool TInplaceEdit::ForwardsKey(const QKeyEvent* e) const
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return FGrid->Options().testFlag(TGridOption::goTabs);
    case Qt::Key_Home:
    case Qt::Key_End:
        return ctrl;
    // Left and Right leave the editor only from the edge of an unselected text.
    case Qt::Key_Left:
        return ctrl || (!hasSelectedText() && cursorPosition() == 0);
    case Qt::Key_Right:
        return ctrl || (!hasSelectedText() && cursorPosition() == int(text().size()));
    default:
        return false;
    }
}

bool TInplaceEdit::event(QEvent* e)
{
    // Tab would otherwise move the focus before the key handler sees it.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (FGrid && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && ForwardsKey(key)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    if (FGrid && ForwardsKey(e)) {
        FGrid->keyPressEvent(e);
        e->accept();   // handled once, by the grid
        return;
    }
    // A typed character passes the grid's key press first, which may drop it or type another one instead.
    if (FGrid && e->text().size() == 1) {
        QChar ch = e->text().at(0);
        FGrid->KeyPress(ch);
        if (ch != e->text().at(0)) {
            if (!ch.isNull())
                insert(QString(ch));
            e->accept();
            return;
        }
    }
    if (e->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        CopyOut(e->matches(QKeySequence::Cut));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QString TInplaceEdit::Pasted(const QString& text) const
{
    return TakesPastedLines() ? Whole_Text(text) : One_Line(text);
}

void TInplaceEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty() || hasSelectedText()) {
        insert(Pasted(text));
        emit textEdited(this->text());   // the user's change, written through to the cell as a typed one
    }
}

void TInplaceEdit::DropText(const QString& text)
{
    insert(Pasted(text));
    emit textEdited(this->text());
}

void TInplaceEdit::CopyOut(bool Cut)
{
    if (Cut)
        cut();
    else
        copy();
}

void TInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    RouteEditMenuAction(*menu, QKeySequence::Paste, QLatin1String("edit-paste"), this,
                        [this] { Paste(QClipboard::Clipboard); });
    RouteEditMenuAction(*menu, QKeySequence::Cut, QLatin1String("edit-cut"), this, [this] { CopyOut(true); });
    RouteEditMenuAction(*menu, QKeySequence::Copy, QLatin1String("edit-copy"), this, [this] { CopyOut(false); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TInplaceEdit::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    // Text from elsewhere comes in as a paste does; a move inside the field only rearranges what it took.
    if (e->source() != this) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (isReadOnly())
            return;
        deselect();
        setCursorPosition(PositionAt(e->position().toPoint()));
        DropText(e->mimeData()->text());
        return;
    }
    QMimeData line;
    line.setText(Pasted(e->mimeData()->text()));
    QDropEvent one(e->position(), e->possibleActions(), &line, e->buttons(), e->modifiers(), e->type());
    one.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&one);
    e->setDropAction(one.dropAction());
    e->setAccepted(one.isAccepted());
}

void TInplaceEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (FGrid)
        FGrid->FocusChanged();
}

void TInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (FGrid)
        FGrid->FocusChanged();
}
