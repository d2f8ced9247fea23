/*
 * Lays items out as a grid of equal cells inside a scroll area, paints them and tracks one hot and
 * one selected index. The host, TVxCustomItemSelector, owns the items, appearance and settings;
 * the panel it scrolls, TCustomItemSelector, reads them through the host and does the measuring,
 * painting and mouse handling. UpdateSelectorPanel leads to UpdateItems, which stores a rectangle
 * in each item. Painting, hit testing and scrolling use those rectangles, so layout has to precede
 * them. A selection travels back from the panel's OnItemSelect to the host's event.
 */
#include "widgets/dropdown/VxItemSelector.h"
#include "grid/core/DropDownDraw.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/MiniHtml.h"
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <stdexcept>

// ---- item appearance ----

namespace {
// The colours a built-in style supplies. The tables below fill it by position, so adding or moving
// a field here shifts their values.
struct TItemPreset {
    TColor ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo, BorderColorTop, BorderColorBottom, BorderColor,
        EdgeColor, ColorSelected, ColorSelectedTo, ColorMirrorSelected, ColorMirrorSelectedTo;
};

// The result points to static data and stays valid; null, for scCustom, means there are no colours
// to apply.
const TItemPreset* ItemPreset(TSelectionColorStyle Style)
{
    static const TItemPreset office2007{0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF,
                                        0x8DD7D3, 0xC3D9DF, 0xA6FFFB, 0x04B9F4, 0x15C1FB, 0x68E3F9};
    static const TItemPreset vista{0xFDF8F1, 0xFCEFD5, clNone,   clNone,   0xFDFBF6, 0xFDF5E7,
                                   0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4, clNone,   clNone};
    static const TItemPreset windows7{0xFCEBDC, 0xFCDBC1, clNone,   clNone,   0xFDF4EB, 0xFDEADB,
                                      0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, clNone,   clNone};
    switch (Style) {
    case TSelectionColorStyle::scOffice2007: return &office2007;
    case TSelectionColorStyle::scWindowsVista: return &vista;
    case TSelectionColorStyle::scWindows7: return &windows7;
    case TSelectionColorStyle::scCustom: break;
    }
    return nullptr;
}
} // namespace

TItemAppearance::TItemAppearance()
{
    Font.SetName(QStringLiteral("Tahoma"));
    // SetColorStyle returns early on an unchanged style, so this loads the preset only if
    // FColorStyle starts out as another one.
    SetColorStyle(TSelectionColorStyle::scOffice2007);
}

void TItemAppearance::Assign(const TItemAppearance& Source)
{
    if (&Source == this)
        return;
    BorderColor = Source.BorderColor;
    BorderColorTop = Source.BorderColorTop;
    BorderColorBottom = Source.BorderColorBottom;
    BorderColorHot = Source.BorderColorHot;
    BorderColorSelected = Source.BorderColorSelected;
    ColorHot = Source.ColorHot;
    ColorHotTo = Source.ColorHotTo;
    ColorHotText = Source.ColorHotText;
    ColorMirrorHot = Source.ColorMirrorHot;
    ColorMirrorHotTo = Source.ColorMirrorHotTo;
    ColorSelected = Source.ColorSelected;
    ColorSelectedTo = Source.ColorSelectedTo;
    ColorMirrorSelected = Source.ColorMirrorSelected;
    ColorMirrorSelectedTo = Source.ColorMirrorSelectedTo;
    ColorSelectedText = Source.ColorSelectedText;
    EdgeColor = Source.EdgeColor;
    Font = Source.Font;
    // Copied as a field, because SetColorStyle would overwrite the colours just copied with the
    // preset's.
    FColorStyle = Source.FColorStyle;
}

void TItemAppearance::SetColorStyle(TSelectionColorStyle AStyle)
{
    if (AStyle == FColorStyle)
        return;
    // Stored before the lookup, so scCustom is recorded too and leaves the present colours as they
    // are.
    FColorStyle = AStyle;
    const TItemPreset* p = ItemPreset(AStyle);
    if (!p)
        return;
    // The hot and selected border colours, the text colours and the font are not part of a preset
    // and survive a change of style.
    ColorHot = p->ColorHot;
    ColorHotTo = p->ColorHotTo;
    ColorMirrorHot = p->ColorMirrorHot;
    ColorMirrorHotTo = p->ColorMirrorHotTo;
    BorderColorTop = p->BorderColorTop;
    BorderColorBottom = p->BorderColorBottom;
    BorderColor = p->BorderColor;
    EdgeColor = p->EdgeColor;
    ColorSelected = p->ColorSelected;
    ColorSelectedTo = p->ColorSelectedTo;
    ColorMirrorSelected = p->ColorMirrorSelected;
    ColorMirrorSelectedTo = p->ColorMirrorSelectedTo;
}

// ---- items ----

void TSelectorItem::Assign(const TSelectorItem& Source)
{
    // These three setters can each notify the collection; the picture, enabled state and hint are
    // copied without notice.
    SetCaption(Source.FCaption);
    SetColor(Source.FColor);
    SetImageIndex(Source.FImageIndex);
    FImage.Assign(Source.FImage);
    FEnabled = Source.FEnabled;
    FHint = Source.FHint;
}

void TSelectorItem::SetCaption(const QString& Value)
{
    SetProperty(FCaption, Value, [this] { FCollection->Changed(); });
}

void TSelectorItem::SetColor(TColor Value)
{
    SetProperty(FColor, Value, [this] { FCollection->Changed(); });
}

void TSelectorItem::SetImageIndex(int Value)
{
    SetProperty(FImageIndex, Value, [this] { FCollection->Changed(); });
}

// ---- the panel ----

namespace {
// A null or foreign owner throws while the panel is being constructed, so the panel's methods can
// use FVxItemSelector without checking it.
TVxCustomItemSelector* HostOf(QObject* AOwner)
{
    auto* host = dynamic_cast<TVxCustomItemSelector*>(AOwner);
    if (!host)
        throw std::runtime_error("Invalid parent");
    return host;
}

// A caption's size as the mini-HTML renderer lays it out.
TTextSize MeasureCaption(TCanvas& Canvas, const QString& Caption, const TCustomImageList* Images)
{
    // The box is fixed and not taken from a cell, because GetItemSize derives the cell from this
    // very result.
    return DrawHtmlText(Canvas, Caption, Rect(0, 0, 1000, 500), Images, false, nullptr);
}
} // namespace

// No parent is passed on; the host's setWidget call makes the panel a child of the scroll area.
TCustomItemSelector::TCustomItemSelector(QObject* AOwner) : TCustomControl(nullptr), FVxItemSelector(HostOf(AOwner))
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt reports moves only while a button is down, and hovering would mark
    // nothing.
    setMouseTracking(true);
}

// These accessors ask the host each time, so the panel keeps no copies that could go stale.
int TCustomItemSelector::Columns() const { return FVxItemSelector->Columns(); }
TSelectorItems& TCustomItemSelector::Items() const { return FVxItemSelector->Items(); }
TSelectorType TCustomItemSelector::SelectorType() const { return FVxItemSelector->SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return FVxItemSelector->ItemLayout(); }
TCustomImageList* TCustomItemSelector::Images() const { return FVxItemSelector->Images(); }
TSelectionColorStyle TCustomItemSelector::ItemColorStyle() const
{
    return FVxItemSelector->ItemAppearance().ColorStyle();
}
TColor TCustomItemSelector::ItemColorHot() const { return FVxItemSelector->ItemAppearance().ColorHot; }
TColor TCustomItemSelector::ItemColorHotTo() const { return FVxItemSelector->ItemAppearance().ColorHotTo; }
TColor TCustomItemSelector::ItemColorSelected() const { return FVxItemSelector->ItemAppearance().ColorSelected; }
TColor TCustomItemSelector::ItemColorSelectedTo() const { return FVxItemSelector->ItemAppearance().ColorSelectedTo; }
int TCustomItemSelector::ColorBoxHeight() const { return FVxItemSelector->ColorBoxHeight(); }
int TCustomItemSelector::ColorBoxWidth() const { return FVxItemSelector->ColorBoxWidth(); }

bool TCustomItemSelector::ItemEnabled(int Index) const
{
    const TSelectorItem* item = Items().GetItem(Index);
    // An index without an item counts as enabled, which lets -1 through SetItemIndex and
    // SetItemHot to clear the mark.
    return !item || item->Enabled();
}

void TCustomItemSelector::SetItemIndex(int Value)
{
    if (!ItemEnabled(Value))
        return;
    // The old cell needs its own repaint, or it would go on showing the selected background.
    if (FItemIndex >= 0 && FItemIndex != Value) {
        const int old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(old);
    }
    FItemIndex = Value;
    if (Value < 0)
        return;
    InvalidateItem(Value);
    // Choosing the current item again is reported as well; the image picker relies on this to
    // close its pop-up on a click on the item already chosen. Clearing with a negative index
    // reports nothing.
    if (OnItemSelect)
        OnItemSelect(this);
}

void TCustomItemSelector::SetItemHot(int Index)
{
    if (Index == FItemHot || !ItemEnabled(Index))
        return;
    // The cell losing the mark and the one gaining it are both repainted. No event is fired, so a
    // hot item is not yet a choice.
    const int old = FItemHot;
    FItemHot = -1;
    InvalidateItem(old);
    FItemHot = Index;
    InvalidateItem(Index);
}

void TCustomItemSelector::SelectFirst()
{
    if (Items().Count() > 0)
        SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (Items().Count() > 0)
        SetItemIndex(Items().Count() - 1);
}

// With nothing selected it starts at item 0. It does not wrap, and a disabled neighbour is refused
// by SetItemIndex, so the selection then stays.
void TCustomItemSelector::SelectNext()
{
    if (FItemIndex < 0)
        SelectFirst();
    else if (FItemIndex + 1 < Items().Count())
        SetItemIndex(FItemIndex + 1);
}

void TCustomItemSelector::SelectPrevious()
{
    // Stepping back from no selection also goes to the first item, not the last.
    if (FItemIndex < 0)
        SelectFirst();
    else if (FItemIndex > 0)
        SetItemIndex(FItemIndex - 1);
}

void TCustomItemSelector::HotNext()
{
    if (Items().Count() == 0)
        return;
    if (FItemHot < 0)
        SetItemHot(0);
    else if (FItemHot + 1 < Items().Count())
        SetItemHot(FItemHot + 1);
}

void TCustomItemSelector::HotPrevious()
{
    if (Items().Count() == 0)
        return;
    if (FItemHot < 0)
        SetItemHot(0);
    else if (FItemHot > 0)
        SetItemHot(FItemHot - 1);
}

bool TCustomItemSelector::LookupItem(const QString& s)
{
    // An empty text would match the first caption, as every string starts with it.
    if (s.isEmpty())
        return false;
    for (int i = 0; i < Items().Count(); ++i) {
        // The caption is stripped of markup, trimmed and case-prepared, but s is compared as it
        // comes, so the caller has to pass it in the same prepared form. The first match wins:
        // with Red before Rose, the prefix they share finds Red.
        const QString text = PrepareCaseText(MiniHtmlToPlainText(Items()[i].Caption()).trimmed(), false);
        if (text.startsWith(s)) {
            SetItemIndex(i);
            return true;
        }
    }
    return false;
}

// Uses the rectangles from the last UpdateItems; the margins and the unused end of the last row
// give -1.
int TCustomItemSelector::ItemAtPoint(int X, int Y) const
{
    for (int i = 0; i < Items().Count(); ++i)
        if (Items()[i].FRect.Contains({X, Y}))
            return i;
    return -1;
}

TRect TCustomItemSelector::GetItemRect(int Index) const
{
    const TSelectorItem* item = Items().GetItem(Index);
    return item ? item->FRect : Rect(-1, -1, -1, -1);
}

void TCustomItemSelector::GetItemArea(TRect& R) const
{
    R = ClientRect();
    // Negative amounts shrink the rectangle: an offset of 2 turns 0..100 into 2..98.
    InflateRect(R, -FOffSetX, -FOffSetY);
}

// Colour box first, then the item's own picture, then the image list, and zero if there is none.
// DrawContent picks in the same order, and the two have to agree or content would be placed by the
// wrong size.
TSize TCustomItemSelector::ContentSize(const TSelectorItem& Item) const
{
    const TVxCustomItemSelector& host = *FVxItemSelector;
    if (host.SelectorType() == TSelectorType::stColor)
        return {host.ColorBoxWidth(), host.ColorBoxHeight()};
    if (!Item.Image().Empty())
        return {Item.Image().Width(), Item.Image().Height()};
    if (host.Images() && Item.ImageIndex() >= 0)
        return {host.Images()->Width(), host.Images()->Height()};
    return {};
}

TSize TCustomItemSelector::GetItemSize()
{
    const TVxCustomItemSelector& host = *FVxItemSelector;
    // A handler decides the cell size alone; nothing is measured and no offsets are added.
    if (host.OnItemSize) {
        TSize size;
        host.OnItemSize(FVxItemSelector, size);
        return size;
    }
    TSize content;
    if (host.SelectorType() == TSelectorType::stColor)
        content = {host.ColorBoxWidth(), host.ColorBoxHeight()};
    else
        for (int i = 0; i < Items().Count(); ++i) {
            const TSize s = ContentSize(Items()[i]);
            // Width and height are maximised separately, so contents of 10x30 and 20x15 need
            // 20x30.
            content = {std::max(content.cx, s.cx), std::max(content.cy, s.cy)};
        }
    TCanvas measure;
    measure.SetFont(host.ItemAppearance().Font);
    TSize caption;
    for (int i = 0; i < Items().Count(); ++i) {
        const TTextSize s = MeasureCaption(measure, Items()[i].Caption(), host.Images());
        caption = {std::max(caption.cx, s.Width), std::max(caption.cy, s.Height)};
    }
    if (caption.cx > 0)
        caption.cx += 4;
    TSize size;
    if (host.ItemLayout() == TItemLayout::ilCaptionLeft || host.ItemLayout() == TItemLayout::ilCaptionRight) {
        // The gap counts only when there is both content and caption. With an offset of 3, a gap
        // of 4, content 16 wide and a caption of 44, the cell is 6 + 16 + 4 + 44 = 70 wide.
        size.cx = 2 * FItemOffSetX + std::max(0, content.cx) + (content.cx > 0 && caption.cx > 0 ? FCaptionGap : 0) +
                  std::max(0, caption.cx);
        size.cy = std::max(caption.cy, content.cy) + 2 * FItemOffSetY;
    } else {
        // Stacked layouts swap the roles: the wider part sets the width, and the heights add up
        // with the gap between them.
        size.cx = std::max(caption.cx, content.cx) + 2 * FItemOffSetX;
        size.cy = 2 * FItemOffSetY + std::max(0, content.cy) + (content.cy > 0 && caption.cy >= 1 ? FCaptionGap : 0) +
                  (caption.cy >= 1 ? caption.cy : 0);
    }
    return size;
}

// Places the cells row by row and sizes the panel to hold them. With 5 items in 3 columns, cells
// of 20x10 and offsets of 2, the columns start at 2, 22 and 42 and the rows at 2 and 12, so the
// panel becomes 64 by 24.
void TCustomItemSelector::UpdateItems()
{
    const int count = Items().Count();
    if (count == 0) {
        // An empty panel gets a fixed size, the same one GetSelectorSize gives without a panel.
        resize(100, 50);
        return;
    }
    // The items may have changed, so the old hot index could name a different one.
    FItemHot = -1;
    const TSize cell = GetItemSize();
    TRect area;
    GetItemArea(area);
    const int columns = FVxItemSelector->Columns();
    int x = area.Left, y = area.Top, column = 0, right = x;
    for (int i = 0; i < count; ++i) {
        Items()[i].FRect = Rect(x, y, x + cell.cx, y + cell.cy);
        right = std::max(right, x);
        // Leaving before the step keeps y on the last used row; otherwise 6 items in 3 columns
        // would add an empty third row.
        if (i == count - 1)
            break;
        if (++column == columns) {
            column = 0;
            x = area.Left;
            y += cell.cy;
        } else {
            x += cell.cx;
        }
    }
    // right is the left edge of the rightmost cell, hence the added cell width; the left and top
    // offsets are repeated as right and bottom margins.
    resize(right + cell.cx + area.Left, y + cell.cy + area.Top);
    update();
}

void TCustomItemSelector::InvalidateItem(int Index)
{
    // Index -1 has no item and is skipped, so callers can pass an old mark unchecked.
    if (const TSelectorItem* item = Items().GetItem(Index))
        update(item->FRect.toQRect());
}

void TCustomItemSelector::Paint()
{
    // The whole panel is filled first, since the cells leave the margins and the end of the last
    // row uncovered.
    FillRectColor(Canvas(), ClientRect(), FVxItemSelector->Color());
    for (int i = 0; i < Items().Count(); ++i)
        DrawItem(i, Canvas());
}

void TCustomItemSelector::DrawContent(TCanvas& Canvas, const TSelectorItem& Item, int Left, int Top)
{
    const TVxCustomItemSelector& host = *FVxItemSelector;
    const TSize size = ContentSize(Item);
    if (host.SelectorType() == TSelectorType::stColor) {
        Canvas.Pen().SetColor(clBlack);
        Canvas.Pen().SetStyle(TPenStyle::psSolid);
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(Item.Color());
        Canvas.Rectangle(Rect(Left, Top, Left + size.cx, Top + size.cy));
    } else if (!Item.Image().Empty()) {
        Canvas.Draw(Left, Top, Item.Image());
    } else if (host.Images() && Item.ImageIndex() >= 0) {
        host.Images()->Draw(Canvas, Left, Top, Item.ImageIndex(), Item.Enabled());
    }
}

void TCustomItemSelector::DrawItem(int Index, TCanvas& Canvas)
{
    const TSelectorItem* item = Items().GetItem(Index);
    if (!item || !Canvas.CanDraw())
        return;
    const TVxCustomItemSelector& host = *FVxItemSelector;
    const TItemAppearance& a = host.ItemAppearance();
    const TRect cell = item->FRect;
    const bool hot = Index == FItemHot, selected = Index == FItemIndex;
    if (!hot && !selected) {
        FillRectColor(Canvas, cell, host.Color());
    } else {
        TColor color = a.ColorHot, colorTo = a.ColorHotTo, mirror = a.ColorMirrorHot, mirrorTo = a.ColorMirrorHotTo;
        // Selected colours replace the hot ones when an item is both.
        if (selected) {
            color = a.ColorSelected;
            colorTo = a.ColorSelectedTo;
            mirror = a.ColorMirrorSelected;
            mirrorTo = a.ColorMirrorSelectedTo;
        }
        TColor border = a.BorderColor, top = a.BorderColorTop, bottom = a.BorderColorBottom, edge = a.EdgeColor;
        const TColor own = selected ? a.BorderColorSelected : a.BorderColorHot;
        if (own != clNone) {
            border = own;
            // A border colour set for the state replaces the style's layered borders; clearing top
            // also sends the drawing to the plain gradient below.
            top = bottom = edge = clNone;
        }
        if (top == clNone)
            DrawRectBackground(&Canvas, cell, color, colorTo, border, 1, TGradientDirection::gdVertical);
        else
            DrawSelectionBlock(Canvas, color, colorTo, mirror, mirrorTo, top, bottom, border, edge, host.Color(), cell, 0);
    }
    if (host.OnDrawItem) {
        host.OnDrawItem(this, Canvas, cell, Index);
        // The handler's drawing stands for picture and caption, so the default ones are left out.
        return;
    }
    const TSize content = ContentSize(*item);
    TRect text = cell;
    InflateRect(text, -FItemOffSetX, -FItemOffSetY);
    const TRect inner = text;
    TFont font = a.Font;
    if (hot)
        font.SetColor(a.ColorHotText);
    // Tested after hot, so the selected text colour wins, as with the background.
    if (selected)
        font.SetColor(a.ColorSelectedText);
    Canvas.SetFont(font);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const QString caption = item->Caption();
    const bool hasCaption = !caption.isEmpty();
    const bool colorBox = host.SelectorType() == TSelectorType::stColor;
    auto drawCaption = [&](TRect r) { DrawHtmlText(Canvas, caption, r, host.Images(), true, this); };
    // With an inner top of 2, a height of 30 and content 16 high this gives 2 + 7 = 9.
    const int middleTop = inner.Top + (inner.Height() - content.cy) / 2;
    switch (host.ItemLayout()) {
    case TItemLayout::ilCaptionLeft: {
        int left = inner.Left;
        if (hasCaption) {
            // Keeps the caption out of the width the content needs.
            text.Right -= content.cx;
            const TTextSize s = MeasureCaption(Canvas, caption, host.Images());
            // Only a caption lower than the area is centred; a taller one starts at the top so
            // that its beginning shows.
            if (s.Height < text.Height())
                text.Top += (text.Height() - s.Height) / 2;
            drawCaption(text);
            // The content follows the measured text and is not aligned to the right edge, so its
            // position varies with the caption.
            left = text.Left + s.Width + FCaptionGap;
        }
        DrawContent(Canvas, *item, left, colorBox ? inner.Top : middleTop);
        break;
    }
    case TItemLayout::ilCaptionRight: {
        DrawContent(Canvas, *item, inner.Left, colorBox ? inner.Top : middleTop);
        // The text starts one gap after the content; an item without content keeps its text at the
        // inner left edge.
        if (item->Image().Empty() && !colorBox && host.Images() && item->ImageIndex() >= 0)
            text.Left = inner.Left + host.Images()->Width() + FCaptionGap;
        else if (content.cx > 0)
            text.Left = inner.Left + content.cx + FCaptionGap;
        const TTextSize s = MeasureCaption(Canvas, caption, host.Images());
        if (s.Height < text.Height())
            text.Top += (text.Height() - s.Height) / 2;
        drawCaption(text);
        break;
    }
    case TItemLayout::ilCaptionTop: {
        int top = middleTop;
        if (hasCaption) {
            text.Bottom -= content.cy;
            drawCaption(text);
            // The content sits one gap below the measured caption; without a caption it is centred
            // vertically.
            top = text.Top + MeasureCaption(Canvas, caption, host.Images()).Height + FCaptionGap;
        }
        DrawContent(Canvas, *item, inner.Left + (inner.Width() - content.cx) / 2, top);
        break;
    }
    case TItemLayout::ilCaptionBottom: {
        // A caption needs the space below, so the content moves to the top; alone it is centred.
        const int top = hasCaption ? inner.Top : middleTop;
        DrawContent(Canvas, *item, inner.Left + (inner.Width() - content.cx) / 2, top);
        text.Top = top + content.cy + FCaptionGap;
        drawCaption(text);
        break;
    }
    }
}

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int index = ItemAtPoint(X, Y);
    // The button is not looked at, so any of them selects.
    if (index >= 0 && ItemEnabled(index))
        SetItemIndex(index);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    int index = ItemAtPoint(X, Y);
    // A disabled item counts as empty space, so moving onto it clears the hot mark.
    if (index >= 0 && !ItemEnabled(index))
        index = -1;
    // Moves within one cell end here, which keeps the tooltip from being reset on each of them.
    if (index == FItemHot)
        return;
    if (index < 0) {
        const int old = FItemHot;
        FItemHot = -1;
        InvalidateItem(old);
        return;
    }
    SetItemHot(index);
    setToolTip(Items()[index].Hint());
    // A tip on screen still belongs to the previous item; Qt shows the new hint after its usual
    // delay.
    QToolTip::hideText();
}

void TCustomItemSelector::MouseLeave()
{
    const int old = FItemHot;
    // A mark left behind would matter beyond painting: the image picker's Return key chooses the
    // hot item.
    FItemHot = -1;
    InvalidateItem(old);
}

// ---- the host ----

TVxCustomItemSelector::TVxCustomItemSelector(QWidget* AOwner)
    : QScrollArea(AOwner), FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>())
{
    // LoadItems takes this handler off while it fills the items, so that they are laid out once.
    FItems->OnChange = [this](QObject*) { UpdateSelectorPanel(); };
    setFrameShape(QFrame::NoFrame);
    // UpdateItems sets the panel's size; a resizable widget would be stretched to the viewport
    // instead.
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    FItemSelectorPanel = new TCustomItemSelector(this);
    setWidget(FItemSelectorPanel);
    // Passes the event on with the host as sender. OnItemSelect is looked up at each call, so it
    // can be replaced or cleared later.
    FItemSelectorPanel->OnItemSelect = [this](QObject*) {
        if (OnItemSelect)
            OnItemSelect(this);
    };
    SetColor(clWindow);
    UpdateSelectorPanel();
}

TVxCustomItemSelector::~TVxCustomItemSelector()
{
    // The panel reads the items while Qt deletes it; it goes first.
    delete takeWidget();
    // The methods test this pointer, so a call made during the rest of the teardown, such as a
    // change of the items, finds no panel to lay out.
    FItemSelectorPanel = nullptr;
}

void TVxCustomItemSelector::SetColor(TColor Value)
{
    FColor = Value;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(Value));
    setPalette(p);
    // The viewport is a widget of its own and shows wherever the panel does not reach, so it needs
    // the colour too.
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    if (FItemSelectorPanel)
        FItemSelectorPanel->update();
}

void TVxCustomItemSelector::SetColumns(int Value)
{
    // UpdateItems breaks a row when its counter equals the column count, which would never happen
    // with 0 or less.
    if (Value > 0)
        SetProperty(FColumns, Value, [this] { UpdateSelectorPanel(); });
}

void TVxCustomItemSelector::SetSelectorType(TSelectorType Value)
{
    SetProperty(FSelectorType, Value, [this] { UpdateSelectorPanel(); });
}

void TVxCustomItemSelector::SetColorBoxWidth(int Value)
{
    SetProperty(FColorBoxWidth, Value, [this] { UpdateSelectorPanel(); });
}

void TVxCustomItemSelector::SetColorBoxHeight(int Value)
{
    SetProperty(FColorBoxHeight, Value, [this] { UpdateSelectorPanel(); });
}

void TVxCustomItemSelector::SetImages(TCustomImageList* Value)
{
    if (Value == FImages)
        return;
    FImages = Value;
    UpdateSelectorPanel();
}

int TVxCustomItemSelector::ItemIndex() const
{
    return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1;
}

void TVxCustomItemSelector::SetItemIndex(int Value)
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->SetItemIndex(Value);
    // The index is read back because the panel may have refused a disabled item; the view then
    // stays with the actual selection.
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

int TVxCustomItemSelector::ItemHot() const
{
    return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1;
}

void TVxCustomItemSelector::UpdateSelectorPanel()
{
    if (FItemSelectorPanel)
        FItemSelectorPanel->UpdateItems();
}

void TVxCustomItemSelector::SelectFirst()
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->SelectFirst();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TVxCustomItemSelector::SelectLast()
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->SelectLast();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TVxCustomItemSelector::SelectNext()
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->SelectNext();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TVxCustomItemSelector::SelectPrevious()
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->SelectPrevious();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TVxCustomItemSelector::HotNext()
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->HotNext();
    // Follows the hot item, not the selected one, so keyboard and wheel steps in an open pop-up
    // stay in sight.
    ScrollItemInView(FItemSelectorPanel->ItemHot());
}

void TVxCustomItemSelector::HotPrevious()
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->HotPrevious();
    ScrollItemInView(FItemSelectorPanel->ItemHot());
}

bool TVxCustomItemSelector::LookupItem(const QString& s)
{
    return FItemSelectorPanel && FItemSelectorPanel->LookupItem(s);
}

bool TVxCustomItemSelector::VertScrollBarVisible() const
{
    // Asks relative to the selector, so the answer also holds while the pop-up itself is not yet
    // shown.
    return verticalScrollBar()->isVisibleTo(this);
}

void TVxCustomItemSelector::ScrollItemInView(int Index)
{
    if (!FItemSelectorPanel || !FItems->GetItem(Index) || !VertScrollBarVisible())
        return;
    const TRect cell = FItemSelectorPanel->GetItemRect(Index);
    // The panel's y is minus the scrolled distance, so adding it turns panel coordinates into
    // viewport ones.
    const int top = cell.Top + FItemSelectorPanel->y();
    const int bottom = cell.Bottom + FItemSelectorPanel->y();
    const int client = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls no further than needed. At position 100 a cell from 90 to 120 lies at -10, so the
    // bar goes to 90. Below a viewport of 150, a bottom of 170 moves it by 20; a cell taller than
    // the viewport is aligned by its top.
    if (top < 0)
        bar->setValue(bar->value() + top);
    else if (bottom > client)
        bar->setValue(bar->value() + (cell.Height() > client ? top : bottom - client));
}

int TVxCustomItemSelector::GetVisibleItemCount() const
{
    if (!FItemSelectorPanel || FItems->Count() == 0)
        return 0;
    // The cells are equal, so the first one stands for all.
    const int cell = FItemSelectorPanel->GetItemRect(0).Height();
    if (cell <= 0)
        return 0;
    const int h = height() - (horizontalScrollBar()->isVisibleTo(this) ? 20 : 0);
    // Integer division counts whole rows only: 150 high with cells of 40 and 4 columns gives 3 * 4
    // = 12.
    return h / cell * FColumns;
}

TSize TVxCustomItemSelector::GetSelectorSize() const
{
    if (!FItemSelectorPanel)
        return {100, 50};
    // The size of the whole content, not of the part in view; the image picker uses it to fit its
    // pop-up.
    return {FItemSelectorPanel->width(), FItemSelectorPanel->height()};
}

void TVxCustomItemSelector::SelectBy(int Delta)
{
    if (!FItemSelectorPanel)
        return;
    const int from = ItemIndex();
    // With nothing selected, any delta leads to item 0. A target outside the items is dropped and
    // not clamped: from item 8 of 10, a step of 4 does nothing.
    const int target = from < 0 ? 0 : from + Delta;
    if (target < 0 || target >= FItems->Count())
        return;
    SetItemIndex(target);
}

void TVxCustomItemSelector::SelectPage(bool Down)
{
    const int n = GetVisibleItemCount();
    if (n < 1)
        return;
    const int last = FItems->Count() - 1;
    // Clamped, unlike SelectBy: with 10 items, a page of 6 and item 7 selected, down goes to 9 and
    // up to 1.
    const int target = Down ? std::min(ItemIndex() + n, last) : std::max(ItemIndex() - n, 0);
    if (target >= 0 && target <= last)
        SetItemIndex(target);
}

void TVxCustomItemSelector::LoadItems(int AColumns, TCustomImageList* AImages, TItemLayout ALayout, TColor AColor,
                                      const TItemAppearance& Appearance, int Count,
                                      const std::function<void(int, TSelectorItem&)>& Fill, int AItemIndex)
{
    // Keeps the closing SetItemIndex from looking like a user's choice. It is not put back, so the
    // caller attaches its handler after each load.
    OnItemSelect = nullptr;
    SetColumns(AColumns);
    SetImages(AImages);
    SetItemLayout(ALayout);
    SetColor(AColor);
    SetItemAppearance(Appearance);
    // Detached while filling, since each added or changed item would otherwise measure and lay out
    // the whole panel again.
    const TNotifyEvent relayout = std::exchange(FItems->OnChange, nullptr);
    FItems->Clear();
    for (int i = 0; i < Count; ++i)
        Fill(i, *FItems->Add());
    FItems->OnChange = relayout;
    UpdateSelectorPanel();
    // Comes after the layout because scrolling needs the new rectangles. Passing -1 also clears
    // the index left by the previous load, which UpdateItems does not reset.
    SetItemIndex(AItemIndex);
}

void TVxCustomItemSelector::keyPressEvent(QKeyEvent* e)
{
    // Accepted without action: the scroll area does not scroll by keys, and the parent does not
    // receive them.
    e->accept();
}

void TVxCustomItemSelector::wheelEvent(QWheelEvent* e)
{
    // Left to the parent, so the view does not scroll by itself when the wheel turns.
    e->ignore();
}

bool TVxCustomItemSelector::viewportEvent(QEvent* e)
{
    // The base goes first, so OnResize runs after the scroll area has dealt with the new size.
    const bool result = QScrollArea::viewportEvent(e);
    if (e->type() == QEvent::Resize && OnResize)
        OnResize(this);
    return result;
}
