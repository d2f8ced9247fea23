/*
 * Builds a Qt text document from rich runs, measures it and paints it into a given rectangle.
 * Formats go both ways between TRichFormat and QTextCharFormat, with two user properties carrying
 * what Qt's own format cannot hold exactly. A layout fills its document once, in the constructor.
 * RequiredSize and DrawInto are const but share that document and change its text width, so each
 * sets the width it needs before it measures or paints.
 */
#include "platform/RichTextLayout.h"
#include "platform/Canvas.h"
#include "platform/Types.h"
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {
// The exact baseline offset and the script of RTF, which Qt's vertical alignment holds only roughly.
constexpr int kOffsetProperty = QTextFormat::UserProperty + 1;
constexpr int kScriptProperty = QTextFormat::UserProperty + 2;

// A device of the canvas's resolution that documents are laid out for.
QPaintDevice* CanvasResolution()
{
    // Built on the first call and kept for the life of the process, because layouts go on using
    // the pointer. Qt images state resolution per metre and an inch is 0.0254 m: 96 pixels per
    // inch, for example, would become 3780.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kPixelsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// A missing brush and an explicit NoBrush both read as the automatic colour; otherwise the alpha
// is dropped.
TColor FromBrush(const QTextCharFormat& f, int Property)
{
    if (!f.hasProperty(Property) || f.brushProperty(Property).style() == Qt::NoBrush)
        return kRichAutoColor;
    const QColor c = f.brushProperty(Property).color();
    return RGB(c.red(), c.green(), c.blue());
}
} // namespace

QTextCharFormat RichCharFormat(const TRichFormat& F)
{
    QTextCharFormat f;
    if (!F.FontName.isEmpty())
        f.setFontFamilies(QStringList{F.FontName});
    // FontSize counts half points: 25 becomes 12.5 pt, and RichFormatOf doubles it back to 25.
    f.setFontPointSize(F.FontSize / 2.0);
    f.setFontWeight(F.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(F.Italic);
    f.setFontUnderline(F.Underline);
    f.setFontStrikeOut(F.StrikeOut);
    // An automatic colour leaves the property unset, which is how FromBrush recognises it on the
    // way back.
    if (F.Color != kRichAutoColor)
        f.setForeground(ToQColor(F.Color));
    if (F.BackColor != kRichAutoColor)
        f.setBackground(ToQColor(F.BackColor));
    f.setProperty(kOffsetProperty, F.Offset);
    f.setProperty(kScriptProperty, int(F.Script));
    // An explicit script wins over the sign of the offset: a subscript with Offset 6 is still
    // lowered, while normal text with Offset 6 is raised.
    const bool raised = F.Script == TRichScript::rsSuperscript || (F.Script == TRichScript::rsNormal && F.Offset > 0);
    const bool lowered = F.Script == TRichScript::rsSubscript || (F.Script == TRichScript::rsNormal && F.Offset < 0);
    f.setVerticalAlignment(raised    ? QTextCharFormat::AlignSuperScript
                           : lowered ? QTextCharFormat::AlignSubScript
                                     : QTextCharFormat::AlignNormal);
    return f;
}

TRichFormat RichFormatOf(const QTextCharFormat& f, double DefaultPointSize)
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
    // The stored script is asked first: normal text raised by its offset also carries
    // AlignSuperScript and would otherwise come back as a superscript. The alignment serves
    // formats that RichCharFormat did not make.
    if (f.hasProperty(kScriptProperty))
        F.Script = TRichScript(std::clamp(f.intProperty(kScriptProperty), 0, 2));
    else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        F.Script = TRichScript::rsSuperscript;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        F.Script = TRichScript::rsSubscript;
    return F;
}

void FillRichDocument(QTextDocument& Document, const TRichDocument& Rich)
{
    Document.clear();
    // One edit: a document finishes an edit after each insert made outside one, which costs its length.
    QTextCursor c(&Document);
    c.beginEditBlock();
    for (const TRichRun& run : Rich.Runs)
        c.insertText(run.Text, RichCharFormat(run.Format));
    c.endEditBlock();
}

QFont RichDefaultFont(const QFont& Base)
{
    QFont font = Base;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

namespace {
qint64 LayoutsMade = 0;
// What an empty document with its layout holds, and what each character adds laid out (the text, its glyphs,
// advances, offsets and attributes), as the heap shows them.
constexpr qsizetype kDocumentBytes = 16 * 1024;
constexpr qsizetype kBytesPerCharacter = 24;
} // namespace

TRichTextLayout::TRichTextLayout(const TRichDocument& Rich, const QFont& DefaultFont)
    : FDocument(std::make_unique<QTextDocument>())
{
    ++LayoutsMade;
    // Without a margin the measured size is that of the text alone. Margin, font and device are
    // set before the text goes in, so it is laid out with them.
    FDocument->setDocumentMargin(0);
    FDocument->setDefaultFont(RichDefaultFont(DefaultFont));
    FDocument->documentLayout()->setPaintDevice(CanvasResolution());
    FillRichDocument(*FDocument, Rich);
}

TRichTextLayout::~TRichTextLayout() = default;

qsizetype TRichTextLayout::Bytes() const
{
    // Qt counts the closing paragraph separator too, so an empty document gives 16384 + 24 = 16408
    // bytes.
    return kDocumentBytes + FDocument->characterCount() * kBytesPerCharacter;
}

qint64 TRichTextLayout::Made()
{
    return LayoutsMade;
}

QSize TRichTextLayout::RequiredSize(int WrapWidth) const
{
    // A width of -1 turns wrapping off. The width stays set afterwards, which is why DrawInto
    // compares before it paints.
    FDocument->setTextWidth(WrapWidth > 0 ? WrapWidth : -1);
    // Rounded up, so a text 40.2 wide asks for 41 and is not cut.
    return QSize(int(std::ceil(FDocument->idealWidth())), int(std::ceil(FDocument->size().height())));
}

void TRichTextLayout::DrawInto(QPainter& Painter, const QRect& Rect, bool Wrap, const QColor& SelectionTextColor,
                               double Scale) const
{
    // Written as a negation so that a NaN scale is turned away as well, before the division below.
    if (Rect.isEmpty() || !(Scale > 0))
        return;
    // The rectangle in the document's own units: 200 pixels at Scale 2 wrap at 100, and the
    // painter's scaling brings them back to 200.
    const QSizeF room = QSizeF(Rect.size()) / Scale;
    if (const qreal width = Wrap ? room.width() : -1; FDocument->textWidth() != width)   // else it lays out anew
        FDocument->setTextWidth(width);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), room);
    context.palette.setColor(QPalette::Text, Qt::black);
    // Selecting the whole document lets one foreground override the runs' own colours.
    if (SelectionTextColor.isValid()) {
        QAbstractTextDocumentLayout::Selection all;
        all.cursor = QTextCursor(FDocument.get());
        all.cursor.select(QTextCursor::Document);
        all.format.setForeground(SelectionTextColor);
        context.selections.append(all);
    }
    Painter.save();
    // Clipped before the translation and scaling, while Rect is still in the painter's
    // coordinates, and only within the clip already set.
    Painter.setClipRect(Rect, Qt::IntersectClip);
    Painter.translate(Rect.topLeft());
    Painter.scale(Scale, Scale);
    FDocument->documentLayout()->draw(&Painter, context);
    Painter.restore();
}
