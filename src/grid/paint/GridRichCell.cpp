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
// Room for every rich cell a screen can show, so that a paint of them all never pushes out the one it needs next;
// the texts kept are bounded as well.
constexpr std::size_t kKeptLayouts = 512;
constexpr qsizetype kKeptCharacters = qsizetype(16) << 20;
}

TRichCellLayouts::TRichCellLayouts() = default;
TRichCellLayouts::~TRichCellLayouts() = default;

const TRichTextLayout& TRichCellLayouts::For(const QString& Rtf, const QFont& DefaultFont)
{
    const auto same = [&](const TEntry& e) {
        return e.Rtf.size() == Rtf.size() && (e.Rtf.constData() == Rtf.constData() || e.Rtf == Rtf) &&
               e.Font == DefaultFont;
    };
    auto it = std::find_if(FEntries.begin(), FEntries.end(), same);
    if (it == FEntries.end()) {
        while (!FEntries.empty() && (FEntries.size() >= kKeptLayouts || FCharacters + Rtf.size() > kKeptCharacters)) {
            FCharacters -= FEntries.back().Rtf.size();
            FEntries.pop_back();
        }
        FEntries.push_back({Rtf, DefaultFont, std::make_unique<TRichTextLayout>(ReadRichText(Rtf), DefaultFont)});
        FCharacters += Rtf.size();
        it = FEntries.end() - 1;
    }
    std::rotate(FEntries.begin(), it, it + 1);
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
