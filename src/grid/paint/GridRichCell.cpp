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
    if (Entry.InView > 0)
        FScreenBytes += delta;
}

void TRichCellLayouts::BeginPaint(bool WholeView, const TView& View)
{
    FPainting = true;
    if (!WholeView && View == FView)
        return;
    FView = View;
    // The cells in view before stay until this paint has drawn its own, so that none is pushed out meanwhile.
    for (auto it = FInView.cbegin(); it != FInView.cend(); ++it)
        if (FLeaving.contains(it.key()))
            Leave(it.value());   // a paint begun within one not ended
        else
            FLeaving.insert(it.key(), it.value());
    FInView.clear();
}

void TRichCellLayouts::EndPaint()
{
    FPainting = false;
    if (FLeaving.isEmpty())
        return;
    for (const TEntries::iterator entry : std::as_const(FLeaving))
        Leave(entry);
    FLeaving.clear();
    Trim(nullptr);
}

// One cell in view shows Entry no more; with none left it joins the others as the one used last.
void TRichCellLayouts::Leave(TEntries::iterator Entry)
{
    if (--Entry->InView > 0)
        return;
    FScreenBytes -= Weight(*Entry);
    FEntries.splice(FEntries.begin(), FScreen, Entry);
}

TRichCellLayouts::TEntries::iterator TRichCellLayouts::Find(const QString& Rtf, const QFont& DefaultFont)
{
    if (const auto found = FIndex.constFind(Rtf); found != FIndex.constEnd()) {
        const auto it = *found;
        if (it->Font != DefaultFont) {
            const qsizetype before = Weight(*it);
            it->Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
            it->Font = DefaultFont;
            it->Picture = QPixmap();
            Reweighed(*it, before);
        }
        TEntries& list = it->InView > 0 ? FScreen : FEntries;
        list.splice(list.begin(), list, it);
        return it;
    }
    TEntry& entry = FEntries.emplace_front();
    entry.Rtf = Rtf;
    entry.Font = DefaultFont;
    entry.Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
    FIndex.insert(Rtf, FEntries.begin());
    FKept += Weight(entry);
    return FEntries.begin();
}

// The cell shows Entry now; the text it showed before, when no other cell in view shows it, goes out of view.
void TRichCellLayouts::Show(QPoint Cell, TEntries::iterator Entry)
{
    if (const auto slot = FInView.find(Cell); slot != FInView.end()) {
        if (*slot == Entry)
            return;
        Leave(*slot);
        *slot = Entry;
    } else {
        FInView.insert(Cell, Entry);
    }
    if (Entry->InView++ == 0) {
        FScreenBytes += Weight(*Entry);
        FScreen.splice(FScreen.begin(), FEntries, Entry);
    }
}

// The ones used longest ago go while those out of view weigh too much; Keep, the one just used, stays.
void TRichCellLayouts::Trim(const TEntry* Keep)
{
    while (!FEntries.empty() && &FEntries.back() != Keep && FKept - FScreenBytes > FBound) {
        FKept -= Weight(FEntries.back());
        FIndex.remove(FEntries.back().Rtf);
        FEntries.pop_back();
    }
}

const TRichTextLayout& TRichCellLayouts::For(const QString& Rtf, const QFont& DefaultFont)
{
    const auto it = Find(Rtf, DefaultFont);
    Trim(&*it);
    return *it->Layout;
}

void TRichCellLayouts::DrawOnScreen(QPainter& Painter, const QString& Rtf, const QFont& DefaultFont,
                                    const QRect& Area, bool Wrap, const QColor& SelectionText, QPoint Cell)
{
    if (Area.isEmpty())
        return;
    const auto it = Find(Rtf, DefaultFont);
    TEntry& entry = *it;
    if (FPainting)
        Show(Cell, it);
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
    Trim(&entry);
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
    const bool shownSelected = !SelectionHidden() && Selection().Contains(shown, ARow) &&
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
        if (d->Aux.FPainting)
            d->BeginRichPaint();
    }
    if (paper)
        d->Aux.FRichLayouts->For(Cells(ACol.Value(), ARow), QWidget::font())
            .DrawInto(*painter, area, WordWrap(), selectionText, scale);
    else
        d->Aux.FRichLayouts->DrawOnScreen(*painter, Cells(ACol.Value(), ARow), QWidget::font(), area, WordWrap(),
                                          selectionText, QPoint(ACol.Value(), ARow));
}

// The rich cells a paint draws are the ones in view; a paint of all of it, or of a view moved, starts them afresh.
void TVxStringGridPrivate::BeginRichPaint()
{
    const TRect area = q->PaintRect();
    const bool whole =
        area.Left <= 0 && area.Top <= 0 && area.Right >= q->ClientWidth() && area.Bottom >= q->ClientHeight();
    Aux.FRichLayouts->BeginPaint(whole, {q->LeftCol(), q->TopRow(), q->ClientWidth(), q->ClientHeight()});
}
