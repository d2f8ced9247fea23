/*
 * Builds, places and paints the button strips of a pop-up. SetVxDropDown copies the drop-down's
 * appearance and takes its images, and BuildButtons then makes the buttons. The base class does
 * the building, placing and caption, while header and footer supply appearance, items and button
 * area. Painting uses the strip's own appearance copy, but button items are read from the bound
 * drop-down. A click finds its way back to the drop-down's handler through the index kept in the
 * button's Tag.
 */
#include "widgets/dropdown/PopupPanels.h"
#include "grid/core/DropDownDraw.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "platform/ImageList.h"
#include "widgets/dropdown/GradientButton.h"
#include <QCursor>
#include <stdexcept>

TVxButton* TDbgList::GetItemsEx(int Index) const
{
    // A negative index passes this test, but becomes a huge size_t and makes at() throw the same
    // exception type.
    if (Index >= Count())
        throw std::out_of_range("Index out of bounds in list read access");
    return FItems.at(size_t(Index));
}

void TDbgList::SetItemsEx(int Index, TVxButton* Value)
{
    // An index equal to Count is refused too: writing replaces an entry and does not extend the
    // list.
    if (Index >= Count())
        throw std::out_of_range("Index out of bounds in list write access");
    FItems.at(size_t(Index)) = Value;
}

TVxPopupStrip::TVxPopupStrip(QWidget* AOwner) : TCustomControl(AOwner)
{
    // Paint may leave pixels untouched, for instance when both background colours are clNone, so
    // the strip must not claim to be opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TVxPopupStrip::~TVxPopupStrip() = default;

void TVxPopupStrip::BuildButtons()
{
    if (FVxDropDown)
        UpdateButtons();
}

// The derived constructors hook this to the OnChange of their appearance; the base constructor
// could not, as StripAppearance is still pure virtual there.
void TVxPopupStrip::AppearanceChanged()
{
    setVisible(StripAppearance().Visible());
    SetHeight(StripAppearance().Height());
}

bool TVxPopupStrip::FramesItself() const
{
    // The pop-up's border replaces the strip's side lines only if it has both a positive width and
    // a colour; an unbound strip frames itself.
    return !FVxDropDown || FVxDropDown->DropDownBorderWidth() <= 0 || FVxDropDown->DropDownBorderColor() == clNone;
}

void TVxPopupStrip::ClearButtons()
{
    // A button may be rebuilt from its own click handler, so it goes when the event is over.
    for (int i = FButtonList.Count() - 1; i >= 0; --i) {
        // Hidden at once, because deleteLater keeps the widget until control is back in the event
        // loop and it would show among the new buttons.
        FButtonList.GetItemsEx(i)->hide();
        FButtonList.GetItemsEx(i)->deleteLater();
    }
    FButtonList.Clear();
}

// Needs a bound drop-down; UpdateButtons returns early without one.
void TVxPopupStrip::PrepareButton(TVxButton& Button, const TAppearanceButton& Item)
{
    Button.SetAppearance(&FVxDropDown->ButtonAppearance());
    Button.SetCaption(Item.Caption());
    Button.SetImages(FImages);
    Button.SetImageIndex(Item.ImageIndex());
    Button.setEnabled(Item.Enabled());
}

void TVxPopupStrip::UpdateButtons()
{
    if (!FVxDropDown)
        return;
    ClearButtons();
    const int maxHeight = GetButtonArea().Height();
    for (int i = 0; i < ButtonCount(); ++i) {
        const TAppearanceButton& item = ButtonItem(i);
        auto* button = new TVxButton(this);
        PrepareButton(*button, item);
        // Caption and image must be set before this measuring. A positive item width or height
        // then overrides the result, while 0 keeps it.
        button->SizeToContent();
        if (item.Width() > 0)
            button->SetWidth(item.Width());
        if (item.Height() > 0)
            button->SetHeight(item.Height());
        // The cap comes last so that it also limits an explicit height: in a header 30 high the
        // area runs from 2 to 27, and an item height of 40 ends as 25.
        if (button->height() > maxHeight)
            button->SetHeight(maxHeight);
        // The tag is the item's position at build time, so the buttons must be rebuilt after items
        // are added, removed or reordered, or clicks report the wrong index.
        button->SetTag(i);
        button->OnClick = [this](QObject* Sender) {
            if (auto* b = dynamic_cast<TVxButton*>(Sender))
                ButtonClicked(b->Tag());
        };
        button->show();
        FButtonList.Add(button);
    }
    ArrangeButtons();
}

void TVxPopupStrip::ArrangeButtons()
{
    if (FButtonList.Count() == 0)
        return;
    const TRect area = GetButtonArea();
    const bool right = StripAppearance().ButtonAlignment() == TButtonAlignment::baRight;
    int edge = right ? area.Right : area.Left;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TVxButton* b = FButtonList.GetItemsEx(i);
        // With area.Bottom 27, a button 21 high stands at 3; one 25 high would get 1 and is held
        // at area.Top, 2.
        const int top = std::max(area.Top, (area.Bottom - b->height()) / 2);
        // Right-aligned buttons are laid from the edge inwards, so item 0 is the rightmost: with
        // the edge at 198 and widths 50 and 40 they stand at 148 and 108.
        if (right) {
            edge -= b->width();
            b->move(edge, top);
        } else {
            b->move(edge, top);
            edge += b->width();
        }
    }
}

void TVxPopupStrip::resizeEvent(QResizeEvent* e)
{
    TCustomControl::resizeEvent(e);
    // The right edge of the button area depends on the width, so right-aligned buttons must follow
    // each resize.
    ArrangeButtons();
}

void TVxPopupStrip::PaintCaption(const TRect& ClientArea)
{
    const TStripAppearance& a = StripAppearance();
    TCanvas& c = Canvas();
    TRect area = ClientArea;
    // Negative amounts shrink the rectangle, keeping image and text inside the border.
    InflateRect(area, -a.BorderWidth(), -a.BorderWidth());
    if (a.ImageIndex() >= 0 && FImages) {
        FImages->Draw(c, area.Left + 4, area.Top + (area.Height() - FImages->Height()) / 2, a.ImageIndex());
        // The text starts 8 pixels after the image: from Left 1 with an image 16 wide, it starts
        // at 29.
        area.Left += 4 + FImages->Width() + 8;
    }
    QString caption = a.Caption();
    // The handler may replace the caption for this painting only; the appearance keeps its own.
    // Emptying it leaves the image alone on the strip.
    if (OnGetText)
        OnGetText(this, caption);
    if (caption.isEmpty())
        return;
    if (FButtonList.Count() > 0)
        area.Right = FButtonList.GetItemsEx(FButtonList.Count() - 1)->x() - 2;
    c.SetFont(a.Font());
    c.Brush().SetStyle(TBrushStyle::bsClear);
    TMiniHtmlParams params;
    params.Rect = area;
    params.URLColor = 0xFF0000;
    params.HoverColor = clNone;
    params.HoverFontColor = clNone;
    params.ShadowColor = 0x808080;
    params.WordWrap = true;
    // The text is rendered twice: this pass measures its height for centring, the second one draws
    // it.
    params.CheckHeight = true;
    TMiniHtmlResult size;
    RenderMiniHtml(c, caption, params, size);
    // Text 16 high in an area of 40 moves down by 12; text as high as the area or higher starts at
    // the top.
    if (size.YSize < area.Height())
        area.Top += (area.Height() - size.YSize) / 2;
    params.Rect = area;
    params.CheckHeight = false;
    TMiniHtmlResult drawn;
    RenderMiniHtml(c, caption, params, drawn);
}

namespace {
void PaintBackground(TCanvas& c, const TStripAppearance& a, const TRect& r)
{
    // A ColorTo of clNone means a plain fill instead of a gradient; if Color is clNone as well,
    // nothing is painted.
    if (a.ColorTo() == clNone) {
        if (a.Color() != clNone)
            FillRectColor(c, r, a.Color());
    } else {
        DrawGradient(c, a.Color(), a.ColorTo(), 80, r, a.GradientDirection() == TGradientDirection::gdHorizontal);
    }
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void BorderPen(TCanvas& c, const TStripAppearance& a)
{
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetWidth(a.BorderWidth());
    c.Pen().SetColor(a.BorderColor());
}

// Changes the canvas pen, so it has to come after the lines drawn with BorderPen.
void LightFrame(TCanvas& c, const TStripAppearance& a, const TRect& r)
{
    c.Pen().SetWidth(1);
    c.Pen().SetColor(BlendColor(a.BorderColor(), clWhite, 20));
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Rectangle(r);
}

bool HasBorder(const TStripAppearance& a)
{
    return a.BorderColor() != clNone && a.BorderWidth() > 0;
}
} // namespace

TVxHeader::TVxHeader(QWidget* AOwner)
    : TVxPopupStrip(AOwner), FAppearance(std::make_unique<THeaderAppearance>(AOwner))
{
    FAppearance->OnChange = [this](QObject*) { AppearanceChanged(); };
    // Nothing to do here: the strip shows the bound drop-down's buttons, not those of its
    // appearance copy.
    FAppearance->OnButtonsChanged = [](QObject*) {};
}

TVxHeader::~TVxHeader() = default;

void TVxHeader::SetAppearance(const THeaderAppearance& value)
{
    FAppearance->Assign(&value);
}

TStripAppearance& TVxHeader::StripAppearance() const
{
    return *FAppearance;
}

// Existing buttons are not rebuilt here, so BuildButtons must follow. Unbinding drops the images
// but keeps the copied appearance.
void TVxHeader::SetVxDropDown(TVxCustomDropDown* value)
{
    FVxDropDown = value;
    if (!value) {
        FImages = nullptr;
        return;
    }
    FImages = value->Images();
    FAppearance->Assign(&value->DropDownHeader());
}

THeaderButtons* TVxHeader::Buttons() const
{
    return FVxDropDown ? &FVxDropDown->DropDownHeader().Buttons() : nullptr;
}

int TVxHeader::ButtonCount() const
{
    return Buttons() ? Buttons()->Count() : 0;
}

// Valid only while bound and for an index below ButtonCount, as the item is dereferenced
// unchecked.
const TAppearanceButton& TVxHeader::ButtonItem(int Index) const
{
    return *Buttons()->GetItem(Index);
}

TRect TVxHeader::GetButtonArea() const
{
    return Rect(2, 2, width() - 2, height() - 3);
}

void TVxHeader::ButtonClicked(int Index)
{
    if (FVxDropDown && FVxDropDown->OnDropDownHeaderButtonClick)
        FVxDropDown->OnDropDownHeaderButtonClick(FVxDropDown, Index);
}

void TVxHeader::Paint()
{
    TCanvas& c = Canvas();
    const TRect r = ClientRect();
    // A handler takes over the whole painting, including border and caption.
    if (OnDrawBackGround) {
        OnDrawBackGround(this, c, r);
        return;
    }
    const THeaderAppearance& a = *FAppearance;
    PaintBackground(c, a, r);
    if (HasBorder(a)) {
        BorderPen(c, a);
        // The line towards the control below belongs to every bordered header; the other three
        // sides are drawn only when the pop-up has no border.
        Line(c, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
        if (FramesItself()) {
            Line(c, r.Left, r.Bottom - 1, r.Left, r.Top);
            Line(c, r.Left, r.Top, r.Right, r.Top);
            Line(c, r.Right, r.Top, r.Right, r.Bottom - 1);
        }
        // Ends above the bottom border: with height 30 and border width 1, the frame's rectangle
        // ends at 29.
        LightFrame(c, a, Rect(r.Left, r.Top, r.Right, r.Bottom - a.BorderWidth()));
    }
    PaintCaption(r);
}

TVxFooter::TVxFooter(QWidget* AOwner)
    : TVxPopupStrip(AOwner), FAppearance(std::make_unique<TFooterAppearance>(AOwner))
{
    FAppearance->OnChange = [this](QObject*) { AppearanceChanged(); };
}

TVxFooter::~TVxFooter() = default;

void TVxFooter::SetAppearance(const TFooterAppearance& value)
{
    FAppearance->Assign(&value);
}

TStripAppearance& TVxFooter::StripAppearance() const
{
    return *FAppearance;
}

void TVxFooter::SetVxDropDown(TVxCustomDropDown* value)
{
    FVxDropDown = value;
    if (!value) {
        FImages = nullptr;
        return;
    }
    FImages = value->Images();
    FAppearance->Assign(&value->DropDownFooter());
}

TFooterButtons* TVxFooter::Buttons() const
{
    return FVxDropDown ? &FVxDropDown->DropDownFooter().Buttons() : nullptr;
}

int TVxFooter::ButtonCount() const
{
    return Buttons() ? Buttons()->Count() : 0;
}

const TAppearanceButton& TVxFooter::ButtonItem(int Index) const
{
    return *Buttons()->GetItem(Index);
}

bool TVxFooter::SizeGripShown() const
{
    return FAppearance->SizeGrip() && FVxDropDown && FVxDropDown->DropDownSizeable();
}

TRect TVxFooter::GetButtonArea() const
{
    // While the grip shows, buttons stay clear of its corner: at width 200 they end at 186, and
    // InGrip begins at 189.
    return Rect(2, 2, width() - (SizeGripShown() ? 14 : 2), height() - 2);
}

void TVxFooter::PrepareButton(TVxButton& Button, const TAppearanceButton& Item)
{
    TVxPopupStrip::PrepareButton(Button, Item);
    Button.SetVxDropDown(FVxDropDown);
    // The cast relies on the item coming from the footer's own collection, which is where
    // ButtonItem takes it from.
    Button.SetModalResult(static_cast<const TFooterButton&>(Item).ModalResult());
}

void TVxFooter::ButtonClicked(int Index)
{
    if (FVxDropDown && FVxDropDown->OnDropDownFooterButtonClick)
        FVxDropDown->OnDropDownFooterButtonClick(FVxDropDown, Index);
}

void TVxFooter::Paint()
{
    TCanvas& c = Canvas();
    const TRect r = ClientRect();
    if (OnDrawBackGround) {
        OnDrawBackGround(this, c, r);
        return;
    }
    const TFooterAppearance& a = *FAppearance;
    PaintBackground(c, a, r);
    if (HasBorder(a)) {
        BorderPen(c, a);
        // The mirror of the header: here the top line, towards the control, is the one drawn with
        // any border.
        Line(c, r.Left, r.Top, r.Right, r.Top);
        if (FramesItself()) {
            Line(c, r.Left, r.Top, r.Left, r.Bottom);
            Line(c, r.Left, r.Bottom, r.Right, r.Bottom);
            Line(c, r.Right, r.Bottom, r.Right, r.Top);
        }
        LightFrame(c, a, Rect(r.Left, r.Top + a.BorderWidth(), r.Right, r.Bottom));
    }
    PaintCaption(r);
    // Drawn last so that background and caption do not cover it.
    if (SizeGripShown())
        DrawSizeGrip(c, r, a.BorderWidth(), a.BorderColor());
}

void TVxFooter::DrawSizeGrip(TCanvas& Canvas, const TRect& R, int BorderWidth, TColor BorderColor)
{
    const int L = R.Right - BorderWidth - 16, B = R.Bottom;
    // Offsets from the bottom-left of the grip, forming a triangle: three squares in the lowest
    // row, two above them and one on top.
    const TPoint squares[] = {{5, -4}, {9, -4}, {13, -4}, {13, -8}, {13, -12}, {9, -8}};
    auto square = [&](int x, int y, TColor color) { FillRectColor(Canvas, Rect(x, y, x + 2, y + 2), color); };
    for (const TPoint& p : squares)
        square(L + p.X, B + p.Y, BlendColor(clWhite, clWhite, 50));
    // Drawn second and shifted one pixel up and left, so the white squares show only along the
    // lower right edges.
    for (const TPoint& p : squares)
        square(L + p.X - 1, B + p.Y - 1, BlendColor(BorderColor, BorderColor, 100));
}

void TVxFooter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Without a parent, window() would be the strip itself and the drag would resize the footer.
    if (Button != TMouseButton::mbLeft || !InGrip(X, Y) || !SizeGripShown() || !parentWidget())
        return;
    FSizing = true;
    // Kept in screen coordinates, because the footer moves with the window's bottom edge during
    // the drag and local positions would shift.
    FSizeStart = mapToGlobal(QPoint(X, Y));
    FStartSize = window()->size();
}

void TVxFooter::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (FSizing) {
        // Always measured from the start of the drag, so rounding or size limits do not add up: a
        // start size of 200 by 150 and a pointer moved by 30 and 20 give 230 by 170.
        const QPoint delta = mapToGlobal(QPoint(X, Y)) - FSizeStart;
        window()->resize(FStartSize.width() + delta.x(), FStartSize.height() + delta.y());
        // Leaving here keeps the sizing cursor even when the pointer runs out of the grip.
        return;
    }
    if (InGrip(X, Y) && SizeGripShown())
        setCursor(Qt::SizeFDiagCursor);
    else
        unsetCursor();
}

void TVxFooter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // The release of any mouse button ends the drag.
    FSizing = false;
    unsetCursor();
}

void TDbgList::Add(TVxButton* Item)
{
    // Stored as a QPointer, so an entry reads as null once its button is destroyed elsewhere, yet
    // still counts in Count.
    FItems.push_back(Item);
}
