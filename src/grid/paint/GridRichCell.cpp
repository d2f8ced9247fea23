// Rich-text cells on the screen and on paper, laid out from their runs: painting builds no widget.
#include "grid/paint/GridRichCell.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/io/PrintTypes.h"
#include "platform/Canvas.h"
#include "platform/RichTextLayout.h"
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

TRichCellLayouts::TRichCellLayouts(qsizetype KeptBytes) : FBound(KeptBytes) {}
TRichCellLayouts::~TRichCellLayouts() = default;

qsizetype TRichCellLayouts::Weight(const TEntry& Entry) const
{
    return Entry.Rtf.size() * 2 + Entry.Layout->Bytes() + qsizetype(Entry.Picture.width()) * Entry.Picture.height() * 4;
}

void TRichCellLayouts::Reweighed(const TEntry& Entry, qsizetype Before)
{
    const qsizetype delta = Weight(Entry) - Before;
    FKept += delta;
    if (Entry.OnScreen)
        FScreenBytes += delta;
}

void TRichCellLayouts::BeginPaint(bool WholeView)
{
    FWholeView = WholeView;
    if (!WholeView)
        return;
    // The last screen joins the others as the ones used last.
    for (TEntry& entry : FScreen)
        entry.OnScreen = false;
    FEntries.splice(FEntries.begin(), FScreen);
    FScreenBytes = 0;
}

TRichCellLayouts::TEntry& TRichCellLayouts::Find(const QString& Rtf, const QFont& DefaultFont, bool OnScreen)
{
    const bool screen = OnScreen && FWholeView;
    if (const auto found = FIndex.constFind(Rtf); found != FIndex.constEnd()) {
        const auto it = *found;
        if (it->Font != DefaultFont) {
            const qsizetype before = Weight(*it);
            it->Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
            it->Font = DefaultFont;
            it->Picture = QPixmap();
            Reweighed(*it, before);
        }
        if (it->OnScreen)
            return *it;
        if (screen) {
            it->OnScreen = true;
            FScreenBytes += Weight(*it);
        }
        std::list<TEntry>& to = screen ? FScreen : FEntries;
        to.splice(to.begin(), FEntries, it);
        return *it;
    }
    std::list<TEntry>& list = screen ? FScreen : FEntries;
    TEntry& entry = list.emplace_front();
    entry.Rtf = Rtf;
    entry.Font = DefaultFont;
    entry.Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
    entry.OnScreen = screen;
    FIndex.insert(Rtf, list.begin());
    FKept += Weight(entry);
    if (screen)
        FScreenBytes += Weight(entry);
    // The ones used longest ago go while those off the screen weigh too much; the new one stays.
    while (!FEntries.empty() && &FEntries.back() != &entry && FKept - FScreenBytes > FBound) {
        FKept -= Weight(FEntries.back());
        FIndex.remove(FEntries.back().Rtf);
        FEntries.pop_back();
    }
    return entry;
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
        const qsizetype before = Weight(entry);
        entry.Picture = QPixmap(pixels);
        entry.Picture.setDevicePixelRatio(ratio);
        entry.Picture.fill(Qt::transparent);
        QPainter picture(&entry.Picture);
        picture.setRenderHints(Painter.renderHints());
        entry.Layout->DrawInto(picture, QRect(QPoint(0, 0), Area.size()), Wrap, SelectionText, 1.0);
        entry.PictureWrap = Wrap;
        entry.PictureSelection = SelectionText;
        Reweighed(entry, before);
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
    if (!d->Aux.FRichLayouts) {
        d->Aux.FRichLayouts = std::make_unique<TRichCellLayouts>();
        d->Aux.FRichLayouts->BeginPaint(d->Aux.FPaintingWholeView);
    }
    if (paper)
        d->Aux.FRichLayouts->For(Cells(ACol.Value(), ARow), QWidget::font())
            .DrawInto(*painter, area, WordWrap(), selectionText, scale);
    else
        d->Aux.FRichLayouts->DrawOnScreen(*painter, Cells(ACol.Value(), ARow), QWidget::font(), area, WordWrap(),
                                          selectionText);
}
