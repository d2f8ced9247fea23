/*
 * A text editor whose content goes in and out as a TRichDocument, a list of formatted runs, with
 * RTF read and written through that form. Loading and pasting both build a separate QTextDocument
 * and insert it as a fragment, while saving and measuring walk the control's own document back
 * into runs. Content changes ask the owner for a new size, except during a load, which asks once
 * at its end.
 */
#include "platform/RichEdit.h"
#include "platform/RichTextLayout.h"
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);   // pasted HTML would bring formats the RTF writer cannot keep
    setLineWrapMode(QTextEdit::NoWrap);
    document()->setDefaultFont(RichDefaultFont(document()->defaultFont()));
    // Both signals lead to the same event, since the caret can move without a selection changing;
    // a step that alters both can therefore call the handler more than once.
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (OnSelectionChange)
            OnSelectionChange(this);
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (OnSelectionChange)
            OnSelectionChange(this);
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { ContentChanged(); });
}

void TRichEdit::ContentChanged()
{
    // Without word wrap, -1 is passed in place of a width, as there is no width to break lines at.
    if (OnRequestResize && !FLoading)
        OnRequestResize(RequiredSize(FWordWrap ? viewport()->width() : -1));
}

void TRichEdit::SetRichDocument(const TRichDocument& Document)
{
    // Clearing and inserting below each emit contentsChanged; the flag holds back the size
    // requests for these half-filled states, and ContentChanged at the end sends the one that
    // counts.
    FLoading = true;
    // Filled apart and handed over at once: the control's own document lays itself out again at every insert,
    // which made a load grow with the square of its runs. The load is no step to undo.
    QTextDocument detached;
    FillRichDocument(detached, Document);
    QTextDocument& own = *document();
    // Switching undo off also empties the undo stack, so earlier edits cannot be undone into the
    // new text. The previous setting is put back afterwards.
    const bool undo = own.isUndoRedoEnabled();
    own.setUndoRedoEnabled(false);
    own.clear();
    QTextCursor(&own).insertFragment(QTextDocumentFragment(&detached));
    own.setUndoRedoEnabled(undo);
    FLoading = false;
    setTextCursor(QTextCursor(document()));
    ContentChanged();
}

TRichDocument TRichEdit::RichDocument() const
{
    TRichDocument out;
    const double defaultSize = document()->defaultFont().pointSizeF();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // The break goes before each block but the first, so no newline is added at the end:
        // blocks "ab", "" and "c" give "ab\n\nc". It takes the format of the run before it, or the
        // block's own when there is no run yet.
        if (b != document()->begin())
            out.Append(u"\n", out.Runs.empty() ? RichFormatOf(b.charFormat(), defaultSize) : out.Runs.back().Format);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QString text = it.fragment().text();
            // Qt puts this character where an embedded object such as an image stands; it is not
            // text.
            text.remove(QChar::ObjectReplacementCharacter);
            out.Append(text, RichFormatOf(it.fragment().charFormat(), defaultSize));
        }
    }
    return out;
}

namespace {
const QString kRtfMime = QStringLiteral("text/rtf");
}

bool TRichEdit::canInsertFromMimeData(const QMimeData* Source) const
{
    return Source->hasFormat(kRtfMime) || QTextEdit::canInsertFromMimeData(Source);
}

void TRichEdit::insertFromMimeData(const QMimeData* Source)
{
    if (isReadOnly() || !Source->hasFormat(kRtfMime))
        return QTextEdit::insertFromMimeData(Source);
    // One byte a character, as a stream is loaded; a program may end the block with a NUL.
    QByteArray bytes = Source->data(kRtfMime);
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    const TRichDocument pasted = ReadRichText(QString::fromLatin1(bytes));
    // RTF that yields no runs leaves the paste to the base class, which can still use another
    // format on the clipboard.
    if (pasted.Runs.empty())
        return QTextEdit::insertFromMimeData(Source);
    QTextDocument detached;
    FillRichDocument(detached, pasted);
    // textCursor gives a copy, so the moved caret must be set back. Inserting the fragment
    // replaces any selected text.
    QTextCursor caret = textCursor();
    caret.insertFragment(QTextDocumentFragment(&detached));
    setTextCursor(caret);
    ensureCursorVisible();
}

void TRichEdit::LoadFromRtf(const QString& Rtf)
{
    SetRichDocument(Rtf.isEmpty() ? TRichDocument{} : ReadRichText(Rtf));
}

QString TRichEdit::SaveToRtf() const { return WriteRichText(RichDocument()); }

QString TRichEdit::PlainText() const { return RichDocument().PlainText(); }

TRichFormat TRichEdit::SelAttributes() const
{
    const QTextCursor c = textCursor();
    const double defaultSize = document()->defaultFont().pointSizeF();
    if (!c.hasSelection())
        return RichFormatOf(currentCharFormat(), defaultSize);
    QTextCursor first(document());
    // charFormat describes the character before the position, so one past the start reads the
    // first selected one: a selection from 4 is asked at 5.
    first.setPosition(c.selectionStart() + 1);
    return RichFormatOf(first.charFormat(), defaultSize);
}

void TRichEdit::ApplySelFormat(const std::function<void(TRichFormat&)>& Change)
{
    const QTextCursor c = textCursor();
    const double defaultSize = document()->defaultFont().pointSizeF();
    if (!c.hasSelection()) {
        TRichFormat f = SelAttributes();
        Change(f);
        // With nothing selected no text changes; the format applies to what is typed next.
        setCurrentCharFormat(RichCharFormat(f));
        return;
    }
    // Each fragment keeps its own format; only the change is applied to it.
    struct TPiece {
        int Start, End;
        TRichFormat Format;
    };
    // All pieces are gathered before any is changed, because setting formats can split or join the
    // fragments being walked. Their positions stay valid, as formatting does not alter the text's
    // length.
    std::vector<TPiece> pieces;
    const int start = c.selectionStart(), end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Cuts the fragment to the selection: for a selection 3 to 8 and a fragment at 5 of
            // length 10, the piece is 5 to 8. Fragments outside give s >= e and are skipped.
            const int s = std::max(start, fr.position()), e = std::min(end, fr.position() + fr.length());
            if (s < e) {
                pieces.push_back({s, e, RichFormatOf(fr.charFormat(), defaultSize)});
                Change(pieces.back().Format);
            }
        }
    QTextCursor edit(document());
    // The edit block makes all pieces one undo step.
    edit.beginEditBlock();
    for (const TPiece& p : pieces) {
        edit.setPosition(p.Start);
        edit.setPosition(p.End, QTextCursor::KeepAnchor);
        edit.setCharFormat(RichCharFormat(p.Format));
    }
    edit.endEditBlock();
}

void TRichEdit::SelectAll() { QTextEdit::selectAll(); }

void TRichEdit::SetWordWrap(bool Value)
{
    // ContentChanged reads this field to choose the width it measures with, so it must agree with
    // the wrap mode set below.
    FWordWrap = Value;
    setLineWrapMode(Value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

QSize TRichEdit::RequiredSize(int WrapWidth) const
{
    // Measured from a fresh copy of the runs, so the result does not depend on the control's
    // current size or scroll position.
    return TRichTextLayout(RichDocument(), document()->defaultFont()).RequiredSize(WrapWidth);
}
