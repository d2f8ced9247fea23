#include "platform/RichEdit.h"
#include "platform/Types.h"
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The exact baseline offset and the script of RTF, which Qt's vertical alignment holds only roughly.
constexpr int kOffsetProperty = QTextFormat::UserProperty + 1;
constexpr int kScriptProperty = QTextFormat::UserProperty + 2;

TColor FromBrush(const QTextCharFormat& f, int Property)
{
    if (!f.hasProperty(Property) || f.brushProperty(Property).style() == Qt::NoBrush)
        return kRichAutoColor;
    const QColor c = f.brushProperty(Property).color();
    return RGB(c.red(), c.green(), c.blue());
}

std::unique_ptr<QTextDocument> LayoutCopy(const QTextDocument& Source, double TextWidth)
{
    std::unique_ptr<QTextDocument> d(Source.clone());
    d->setDocumentMargin(0);
    d->setTextWidth(TextWidth);
    return d;
}
} // namespace

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);   // pasted HTML would bring formats the RTF writer cannot keep
    setLineWrapMode(QTextEdit::NoWrap);
    QFont font = document()->defaultFont();
    font.setStyleStrategy(QFont::NoAntialias);
    document()->setDefaultFont(font);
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
    if (OnRequestResize && !FLoading)
        OnRequestResize(RequiredSize(FWordWrap ? viewport()->width() : -1));
}

QTextCharFormat TRichEdit::ToCharFormat(const TRichFormat& F)
{
    QTextCharFormat f;
    if (!F.FontName.isEmpty())
        f.setFontFamilies(QStringList{F.FontName});
    f.setFontPointSize(F.FontSize / 2.0);
    f.setFontWeight(F.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(F.Italic);
    f.setFontUnderline(F.Underline);
    f.setFontStrikeOut(F.StrikeOut);
    if (F.Color != kRichAutoColor)
        f.setForeground(ToQColor(F.Color));
    if (F.BackColor != kRichAutoColor)
        f.setBackground(ToQColor(F.BackColor));
    f.setProperty(kOffsetProperty, F.Offset);
    f.setProperty(kScriptProperty, int(F.Script));
    const bool raised = F.Script == TRichScript::rsSuperscript || (F.Script == TRichScript::rsNormal && F.Offset > 0);
    const bool lowered = F.Script == TRichScript::rsSubscript || (F.Script == TRichScript::rsNormal && F.Offset < 0);
    f.setVerticalAlignment(raised    ? QTextCharFormat::AlignSuperScript
                           : lowered ? QTextCharFormat::AlignSubScript
                                     : QTextCharFormat::AlignNormal);
    return f;
}

TRichFormat TRichEdit::FromCharFormat(const QTextCharFormat& f, double DefaultPointSize)
{
    TRichFormat F;
    F.FontName = f.fontFamilies().toStringList().value(0);
    F.FontSize = int(std::lround(2 * (f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : DefaultPointSize)));
    F.Bold = f.fontWeight() >= QFont::DemiBold;
    F.Italic = f.fontItalic();
    F.Underline = f.fontUnderline();
    F.StrikeOut = f.fontStrikeOut();
    F.Color = FromBrush(f, QTextFormat::ForegroundBrush);
    F.BackColor = FromBrush(f, QTextFormat::BackgroundBrush);
    F.Offset = f.intProperty(kOffsetProperty);
    if (f.hasProperty(kScriptProperty))
        F.Script = TRichScript(std::clamp(f.intProperty(kScriptProperty), 0, 2));
    else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        F.Script = TRichScript::rsSuperscript;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        F.Script = TRichScript::rsSubscript;
    return F;
}

void TRichEdit::SetRichDocument(const TRichDocument& Document)
{
    FLoading = true;
    document()->clear();
    QTextCursor c(document());
    for (const TRichRun& run : Document.Runs)
        c.insertText(run.Text, ToCharFormat(run.Format));
    FLoading = false;
    setTextCursor(QTextCursor(document()));
    ContentChanged();
}

TRichDocument TRichEdit::RichDocument() const
{
    TRichDocument out;
    const double defaultSize = document()->defaultFont().pointSizeF();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            out.Append(u"\n", out.Runs.empty() ? FromCharFormat(b.charFormat(), defaultSize) : out.Runs.back().Format);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QString text = it.fragment().text();
            text.remove(QChar::ObjectReplacementCharacter);
            out.Append(text, FromCharFormat(it.fragment().charFormat(), defaultSize));
        }
    }
    return out;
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
        return FromCharFormat(currentCharFormat(), defaultSize);
    QTextCursor first(document());
    first.setPosition(c.selectionStart() + 1);
    return FromCharFormat(first.charFormat(), defaultSize);
}

void TRichEdit::ApplySelFormat(const std::function<void(TRichFormat&)>& Change)
{
    const QTextCursor c = textCursor();
    const double defaultSize = document()->defaultFont().pointSizeF();
    if (!c.hasSelection()) {
        TRichFormat f = SelAttributes();
        Change(f);
        setCurrentCharFormat(ToCharFormat(f));
        return;
    }
    // Each fragment keeps its own format; only the change is applied to it.
    struct TPiece {
        int Start, End;
        TRichFormat Format;
    };
    std::vector<TPiece> pieces;
    const int start = c.selectionStart(), end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int s = std::max(start, fr.position()), e = std::min(end, fr.position() + fr.length());
            if (s < e) {
                pieces.push_back({s, e, FromCharFormat(fr.charFormat(), defaultSize)});
                Change(pieces.back().Format);
            }
        }
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const TPiece& p : pieces) {
        edit.setPosition(p.Start);
        edit.setPosition(p.End, QTextCursor::KeepAnchor);
        edit.setCharFormat(ToCharFormat(p.Format));
    }
    edit.endEditBlock();
}

void TRichEdit::SelectAll() { QTextEdit::selectAll(); }

void TRichEdit::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    setLineWrapMode(Value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

QSize TRichEdit::RequiredSize(int WrapWidth) const
{
    const auto d = LayoutCopy(*document(), WrapWidth > 0 ? WrapWidth : -1);
    return QSize(int(std::ceil(d->idealWidth())), int(std::ceil(d->size().height())));
}

void TRichEdit::DrawInto(QPainter& Painter, const QRect& Rect, bool Wrap, const QColor& SelectionTextColor) const
{
    if (Rect.isEmpty())
        return;
    const auto d = LayoutCopy(*document(), Wrap ? Rect.width() : -1);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), QSizeF(Rect.size()));
    context.palette.setColor(QPalette::Text, Qt::black);
    if (SelectionTextColor.isValid()) {
        QAbstractTextDocumentLayout::Selection all;
        all.cursor = QTextCursor(d.get());
        all.cursor.select(QTextCursor::Document);
        all.format.setForeground(SelectionTextColor);
        context.selections.append(all);
    }
    Painter.save();
    Painter.setClipRect(Rect, Qt::IntersectClip);
    Painter.translate(Rect.topLeft());
    d->documentLayout()->draw(&Painter, context);
    Painter.restore();
}
