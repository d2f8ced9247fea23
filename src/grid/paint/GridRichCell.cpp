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
// Room for every rich cell a screen can show, whatever their number, so that a paint of them all never pushes out
// the one it needs next; bounded by the texts kept, each layout counted as a text of its own besides.
constexpr qsizetype kKeptCharacters = qsizetype(16) << 20;
constexpr qsizetype kLayoutShare = 512;

qsizetype Weight(const QString& Rtf) { return Rtf.size() + kLayoutShare; }
}

TRichCellLayouts::TRichCellLayouts() = default;
TRichCellLayouts::~TRichCellLayouts() = default;

const TRichTextLayout& TRichCellLayouts::For(const QString& Rtf, const QFont& DefaultFont)
{
    if (const auto found = FIndex.constFind(Rtf); found != FIndex.constEnd()) {
        const auto it = *found;
        if (it->Font != DefaultFont) {
            it->Layout = std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont);
            it->Font = DefaultFont;
        }
        FEntries.splice(FEntries.begin(), FEntries, it);
        return *it->Layout;
    }
    while (!FEntries.empty() && FKept + Weight(Rtf) > kKeptCharacters) {
        FKept -= Weight(FEntries.back().Rtf);
        FIndex.remove(FEntries.back().Rtf);
        FEntries.pop_back();
    }
    FEntries.push_front({Rtf, DefaultFont, std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont)});
    FIndex.insert(Rtf, FEntries.begin());
    FKept += Weight(Rtf);
    return *FEntries.front().Layout;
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
    d->Aux.FRichLayouts->For(Cells(ACol.Value(), ARow), QWidget::font())
        .DrawInto(*painter, area, WordWrap(), selectionText, scale);
}
