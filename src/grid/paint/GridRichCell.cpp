// Rich-text cells on the screen and on paper, laid out from their runs: painting builds no widget.
#include "grid/paint/GridRichCell.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/io/PrintTypes.h"
#include "platform/Canvas.h"
#include "platform/RichTextLayout.h"
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {
// The bytes kept of cells no longer on the screen; the cells of the last paint stay besides, whatever they weigh,
// so that a repaint never lays out again a cell it drew.
constexpr qsizetype kKeptBytes = qsizetype(64) << 20;
}

TRichCellLayouts::TRichCellLayouts() = default;
TRichCellLayouts::~TRichCellLayouts() = default;

qsizetype TRichCellLayouts::Weight(const TEntry& Entry) const
{
    return Entry.Rtf.size() * 2 + Entry.Layout->Bytes() + qsizetype(Entry.Picture.width()) * Entry.Picture.height() * 4;
}

TRichCellLayouts::TEntry& TRichCellLayouts::Find(const QString& Rtf, const QFont& DefaultFont, bool OnScreen)
{
    if (const auto found = FIndex.constFind(Rtf); found != FIndex.constEnd()) {
        const auto it = *found;
        if (it->Font != DefaultFont) {
            FKept -= Weight(*it);
            it->Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
            it->Font = DefaultFont;
            it->Picture = QPixmap();
            FKept += Weight(*it);
        }
        if (OnScreen)
            it->Paint = FPaint;
        FEntries.splice(FEntries.begin(), FEntries, it);
        return *it;
    }
    TEntry entry;
    entry.Rtf = Rtf;
    entry.Font = DefaultFont;
    entry.Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
    entry.Paint = OnScreen ? FPaint : 0;
    FEntries.push_front(std::move(entry));
    FIndex.insert(Rtf, FEntries.begin());
    FKept += Weight(FEntries.front());
    // The ones painted longest ago go while the kept ones weigh too much, never one this paint drew: the oldest
    // of those stands last, behind every other.
    while (FEntries.size() > 1 && FKept > kKeptBytes && FEntries.back().Paint != FPaint) {
        FKept -= Weight(FEntries.back());
        FIndex.remove(FEntries.back().Rtf);
        FEntries.pop_back();
    }
    return FEntries.front();
}

const TRichTextLayout& TRichCellLayouts::For(const QString& Rtf, const QFont& DefaultFont)
{
    return *Find(Rtf, DefaultFont, false).Layout;
}

void TRichCellLayouts::DrawOnScreen(QPainter& Painter, const QString& Rtf, const QFont& DefaultFont,
                                    const QRect& Area, bool Wrap, const QColor& SelectionText)
{
    if (Area.isEmpty())
        return;
    TEntry& entry = Find(Rtf, DefaultFont, true);
    const qreal ratio = Painter.device()->devicePixelRatioF();
    const QSize pixels = (QSizeF(Area.size()) * ratio).toSize();
    if (entry.Picture.size() != pixels || entry.Picture.devicePixelRatioF() != ratio || entry.PictureWrap != Wrap ||
        entry.PictureSelection != SelectionText) {
        FKept -= Weight(entry);
        entry.Picture = QPixmap(pixels);
        entry.Picture.setDevicePixelRatio(ratio);
        entry.Picture.fill(Qt::transparent);
        QPainter picture(&entry.Picture);
        picture.setRenderHints(Painter.renderHints());
        entry.Layout->DrawInto(picture, QRect(QPoint(0, 0), Area.size()), Wrap, SelectionText, 1.0);
        entry.PictureWrap = Wrap;
        entry.PictureSelection = SelectionText;
        FKept += Weight(entry);
    }
    Painter.drawPixmap(Area.topLeft(), entry.Picture);
}

TPoint RichTextSize(const QString& Rtf, const QFont& DefaultFont, int WrapWidth)
{
    const QSize size = TRichTextLayout(ReadRichText(Rtf), DefaultFont).RequiredSize(WrapWidth);
    return {size.width(), size.height() + 4};
}

void TVxStringGrid::DrawRichCell(TRealCol ACol, int ARow, const TRect& Rect, TCanvas& Canvas)
{
    if (IsDesigning())
        return;
    QPainter* painter = Canvas.PainterFor(Rect);
    if (!painter || !painter->device())
        return;
    // Selected cells colour their text on the screen, never on paper.
    const bool paper = dynamic_cast<QPagedPaintDevice*>(painter->device()) != nullptr;   // a printer, a PDF
    const int shown = d->ShownOf(ACol).Value();
    const bool current = shown == Col() && ARow == Row();
    const bool shownSelected = Selection().Contains(shown, ARow) &&
                               !(current && hasFocus() && !Options().testFlag(TGridOption::goDrawFocusSelected));
    QColor selectionText;
    if (shownSelected && !paper && !SelectionRTFKeep() && SelectionTextColor() != clNone)
        selectionText = ToQColor(SelectionTextColor());
    const int pad = XYOffset().X;   // the rectangle is in screen pixels, on paper too
    const QRect area = Rect.toQRect().adjusted(pad, pad, -pad, -pad);
    // A page that scales its fonts to fit the grid scales the rich text with them.
    const double scale = paper ? PrintState().FontScaleFactor : 1.0;
    if (!d->Aux.FRichLayouts)
        d->Aux.FRichLayouts = std::make_unique<TRichCellLayouts>();
    if (paper)
        d->Aux.FRichLayouts->For(Cells(ACol.Value(), ARow), QWidget::font())
            .DrawInto(*painter, area, WordWrap(), selectionText, scale);
    else
        d->Aux.FRichLayouts->DrawOnScreen(*painter, Cells(ACol.Value(), ARow), QWidget::font(), area, WordWrap(),
                                          selectionText);
}
