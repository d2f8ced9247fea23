/*
 * Runs a flat or classic push button with glyph, caption, optional drop-down strip and optional
 * group behaviour. FDown is the latched state and FState the face shown. The mouse handlers move
 * FState during a press, and the release settles FDown through SetDown before Click runs the
 * handler or the linked action. When a grouped button goes down, UpdateExclusive has its siblings
 * under the same parent release themselves. Paint first brings FState into line with the enabled
 * state, then draws the face from the colours a look or the setters have stored, and leaves glyph
 * and caption to DrawContent. Hovering is tracked in FMouseInControl, which UpdateTracking
 * corrects when an enter or leave was held back.
 */
#include "grid/foundation/VxGridButton.h"
#include "grid/model/GridText.h"
#include "grid/foundation/GridDraw.h"
#include "platform/ActionLink.h"
#include <QAction>
#include <QMenu>
#include <array>

namespace {

// Used for drawing the arrow's strip and for the hit test in MouseDown; both must agree.
constexpr int kDropDownWidth = 12;
constexpr int kGradientSteps = 16;

// The rows of kLooks are filled by position, so a field added or moved here has to be moved in
// every row. A clNone in one of the "To" colours means a plain fill instead of a gradient.
struct TLookColors {
    TColor Color, ColorTo, ColorHot, ColorHotTo, ColorDown, ColorDownTo, ColorChecked, ColorCheckedTo;
    TColor BorderDownColor, BorderHotColor;
};
// The row's position is the number SetLook takes. Row 0 is the one drawn rounded and row 1 the one
// SetAutoThemeAdapt picks, so the order of the rows matters.
constexpr std::array<TLookColors, 7> kLooks = {{
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080},
}};

} // namespace

TVxGridButton::TVxGridButton(QWidget* AOwner)
    : TCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()), FGlyphDisabled(std::make_unique<TBitmap>()),
      FGlyphHot(std::make_unique<TBitmap>()), FGlyphDown(std::make_unique<TBitmap>()),
      FGlyphShade(std::make_unique<TBitmap>())
{
    resize(22, 23);
    SetColor(clBtnFace);
    FActionLink = std::make_unique<TControlActionLink>(
        this, [this] { return FCaption; }, [this](const QString& value) { SetCaption(value); });
    FActionLink->OnCheckedChange = [this](bool wasChecked, bool checked) {
        // Follows the action only while the button agreed with its old state. After a click has
        // set FDown, an action going from unchecked to checked reports wasChecked false against
        // FDown true, and the button is not toggled twice.
        if (FGroupIndex != 0 && FAllowAllUp && FDown == wasChecked)
            SetDown(checked);
    };
}

TVxGridButton::~TVxGridButton() = default;

QAction* TVxGridButton::Action() const
{
    return FActionLink->Action();
}

void TVxGridButton::SetAction(QAction* value)
{
    FActionLink->SetAction(value);
    if (value)
        OnClick = nullptr;
}

void TVxGridButton::SetCaption(const QString& value)
{
    FCaption = value;
    Invalidate();
}

void TVxGridButton::SetGroupIndex(int value)
{
    if (FGroupIndex == value)
        return;
    FGroupIndex = value;
    // Joining a group while down releases a sibling that is down there, and hands this button's
    // FAllowAllUp to the group.
    UpdateExclusive();
}

void TVxGridButton::SetAllowAllUp(bool value)
{
    if (FAllowAllUp == value)
        return;
    FAllowAllUp = value;
    UpdateExclusive();
}

void TVxGridButton::SetDown(bool value)
{
    // A plain button outside a group cannot latch, so a request for down is turned into up.
    if (FGroupIndex == 0 && FStyle != TVxGridButtonStyle::tasCheck)
        value = false;
    // The check style latches by itself: it neither releases siblings nor touches FState, and
    // Paint derives its pressed face from FDown.
    if (FStyle == TVxGridButtonStyle::tasCheck) {
        FDown = value;
        Invalidate();
        return;
    }
    // In a group without FAllowAllUp a button that is down refuses to go up here; only a sibling
    // going down releases it, through ButtonPressed.
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = value;
    if (value) {
        // Tested before FState changes: from absDown the face already looks pressed, and MouseUp
        // repaints it itself.
        if (FState == TVxButtonState::absUp)
            Invalidate();
        FState = TVxButtonState::absExclusive;
        // FDown has to be set by now, since siblings read it from the sender to decide whether to
        // release.
        UpdateExclusive();
    } else {
        FState = TVxButtonState::absUp;
        Invalidate();
    }
}

void TVxGridButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // Only direct children of the same parent are asked, so equal group numbers under different
    // parents stay independent.
    for (TVxGridButton* b : parentWidget()->findChildren<TVxGridButton*>(Qt::FindDirectChildrenOnly))
        if (b != this)
            b->ButtonPressed(FGroupIndex, this);
}

void TVxGridButton::ButtonPressed(int Group, TVxGridButton* Sender)
{
    if (Group != FGroupIndex)
        return;
    if (Sender->FDown && FDown) {
        // Cleared before the action is unchecked: a change from checked to unchecked reported back
        // by the link then finds FDown false against wasChecked true, and is ignored.
        FDown = false;
        FState = TVxButtonState::absUp;
        if (QAction* action = Action())
            action->setChecked(false);
        Invalidate();
    }
    // Copied even when nothing is released, which keeps the setting the same throughout the group.
    FAllowAllUp = Sender->FAllowAllUp;
}

void TVxGridButton::SetLayout(TVxButtonLayout value)
{
    if (FLayout != value) {
        FLayout = value;
        Invalidate();
    }
}

void TVxGridButton::SetSpacing(int value)
{
    if (FSpacing != value) {
        FSpacing = value;
        Invalidate();
    }
}

void TVxGridButton::SetMargin(int value)
{
    // -1 asks DrawContent to work the margin out; anything lower is ignored.
    if (value >= -1 && FMargin != value) {
        FMargin = value;
        Invalidate();
    }
}

void TVxGridButton::SetFlat(bool value)
{
    if (FFlat != value) {
        FFlat = value;
        Invalidate();
    }
}

void TVxGridButton::SetShowCaption(bool value)
{
    if (FShowCaption != value) {
        FShowCaption = value;
        Invalidate();
    }
}

void TVxGridButton::SetColorTo(TColor value) { FColorTo = value; Invalidate(); }
void TVxGridButton::SetColorChecked(TColor value) { FColorChecked = value; Invalidate(); }
void TVxGridButton::SetColorCheckedTo(TColor value) { FColorCheckedTo = value; Invalidate(); }
void TVxGridButton::SetBorderColor(TColor value) { FBorderColor = value; Invalidate(); }
void TVxGridButton::SetStyle(TVxGridButtonStyle value) { FStyle = value; Invalidate(); }
void TVxGridButton::SetRounded(bool value) { FRounded = value; Invalidate(); }
void TVxGridButton::SetDropDownButton(bool value) { FDropDownButton = value; Invalidate(); }

void TVxGridButton::SetGlyph(const TBitmap& value)
{
    FGlyph->Assign(value);
    if (FGlyphDisabled->Empty() && !value.Empty()) {
        QImage grey = value.Image().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Squeezes brightness into a pale range: black gives 96, white 223, and (200, 100,
                // 0), with a mean of 100, gives 146.
                const int level = Nearest((qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3.0) / 2 + 96;
                line[x] = qRgb(level, level, level);
            }
        }
        FGlyphDisabled->SetImage(grey);
    }
    // The shade is a silhouette of the glyph, so it is rebuilt after the new glyph is in place.
    if (FShaded)
        BuildShade();
    Invalidate();
}

void TVxGridButton::SetShaded(bool value)
{
    FShaded = value;
    if (value)
        BuildShade();
}

void TVxGridButton::BuildShade()
{
    // An empty glyph has no corner pixel to read, so the old shade is simply emptied.
    if (FGlyph->Empty()) {
        FGlyphShade->SetImage(QImage());
        return;
    }
    const QImage glyph = FGlyph->Image().convertToFormat(QImage::Format_RGB32);
    // The bottom left pixel stands for the background. Pixels of that colour keep it in the shade,
    // and all others become one mid grey.
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    QImage shade(glyph.size(), QImage::Format_RGB32);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            shade.setPixel(x, y, glyph.pixel(x, y) == transparent ? transparent : qRgb(0x80, 0x80, 0x80));
    FGlyphShade->SetImage(shade);
    FGlyphShade->SetTransparent(true);
}

QMenu* TVxGridButton::DropDownMenu() const { return FDropDownMenu; }
void TVxGridButton::SetDropDownMenu(QMenu* value) { FDropDownMenu = value; }

void TVxGridButton::SetAutoThemeAdapt(bool value)
{
    FAutoThemeAdapt = value;
    // No desktop colour scheme is readable here: adapting ends in the classic look.
    if (value)
        SetLook(1);
}

void TVxGridButton::SetLook(int value)
{
    // A number outside the table changes nothing, not even FLook.
    if (value < 0 || value >= int(kLooks.size()))
        return;
    FLook = value;
    const TLookColors& l = kLooks[size_t(value)];
    // Overwrites the colours, the border, FFlat and FRounded, so individual settings have to be
    // made after the look is chosen.
    SetColor(l.Color);
    FColorTo = l.ColorTo;
    FColorHot = l.ColorHot;
    FColorHotTo = l.ColorHotTo;
    FColorDown = l.ColorDown;
    FColorDownTo = l.ColorDownTo;
    FColorChecked = l.ColorChecked;
    FColorCheckedTo = l.ColorCheckedTo;
    FBorderDownColor = l.BorderDownColor;
    FBorderHotColor = l.BorderHotColor;
    FBorderColor = clNone;
    FFlat = true;
    FRounded = value == 0;
    Invalidate();
}

// ---- Painting ----

void TVxGridButton::Fill(TRect r, TColor from, TColor to, TColor pen)
{
    TCanvas& c = Canvas();
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    // Without an end colour the fill is plain, and without a pen the edge takes the fill's colour,
    // so no frame shows.
    if (to == clNone) {
        c.Brush().SetColor(from);
        c.Pen().SetColor(pen == clNone ? from : pen);
        c.Rectangle(r);
        return;
    }
    // System colours have to be resolved to real ones before their channels can be blended.
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    const double h = double(r.Bottom - r.Top) / kGradientSteps;
    for (int k = 0; k < kGradientSteps; ++k) {
        // The last band is k = 15, so a channel going from 0 to 160 ends at 150, just short of the
        // end colour.
        auto channel = [&](int s, int e) { return s + Nearest(double(k) * (e - s) / kGradientSteps); };
        const TColor color = RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
                                 channel(GetBValue(a), GetBValue(b)));
        // Each band is a pixel higher than its rounded share so that rounding leaves no gap. At
        // height 23 a share is 1.4375: band 5 starts at 7 and is 2 high, reaching band 6 at 9.
        const int top = r.Top + Nearest(k * h);
        c.Brush().SetColor(color);
        c.Pen().SetColor(color);
        c.Rectangle(r.Left, top, r.Right, top + Nearest(h) + 1);
    }
    // Drawn after the bands, which would otherwise paint over it.
    if (pen != clNone)
        Outline(r, pen, false);
}

void TVxGridButton::Outline(TRect r, TColor color, bool rounded)
{
    TCanvas& c = Canvas();
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetColor(color);
    if (rounded)
        c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 8, 8);
    else
        c.Rectangle(r);
}

void TVxGridButton::Paint()
{
    TCanvas& c = Canvas();
    // FState is brought up to date here, when painting. Disabling also ends a press in progress,
    // so the later release does nothing.
    if (!Enabled()) {
        FState = TVxButtonState::absDisabled;
        FDragging = false;
    } else if (FState == TVxButtonState::absDisabled) {
        // A grouped button that was down when disabled comes back down.
        FState = FDown && FGroupIndex != 0 ? TVxButtonState::absExclusive : TVxButtonState::absUp;
    }
    const bool toggleDown = FStyle == TVxGridButtonStyle::tasCheck && FDown;
    const TVxButtonState state = toggleDown ? TVxButtonState::absDown : FState;
    const bool hot = FMouseInControl && Enabled();
    const bool pressed = state == TVxButtonState::absDown || state == TVxButtonState::absExclusive;
    TRect r = ClientRect();
    if (FFlat) {
        // Leaves a one-pixel margin. With rounded corners the outline goes there: on a width of 22
        // the fill spans 1 to 21 and the outline 0 to 22.
        if (FBorderDownColor == clNone || FRounded)
            InflateRect(r, -1, -1);
        if (hot) {
            TColor from = FColorHot, to = FColorHotTo, pen = FBorderHotColor;
            if (state == TVxButtonState::absDown) {
                from = FColorDown;
                to = FColorDownTo;
                pen = FBorderDownColor;
            }
            // A checked button under the mouse shows its checked colours, except during a press,
            // when the down colours chosen above stay.
            if (toggleDown && !FDragging) {
                from = FColorChecked;
                to = FColorCheckedTo;
                pen = FBorderDownColor;
            }
            Fill(r, from, to, FRounded ? clNone : pen);
            if (FRounded) {
                InflateRect(r, 1, 1);
                Outline(r, pen, true);
            }
            if (FDropDownButton) {
                c.Pen().SetColor(pen);
                c.MoveTo(r.Right - kDropDownWidth, r.Top);
                c.LineTo(r.Right - kDropDownWidth, r.Bottom);
            }
        } else {
            if (toggleDown)
                Fill(r, FColorChecked, FColorCheckedTo, FBorderDownColor);
            else
                Fill(r, Color(), FColorTo, FRounded ? clNone : FDown ? FBorderDownColor : FBorderColor);
            if (FBorderColor != clNone) {
                // The outline grows a copy, since r still sets the room for the content.
                TRect o = r;
                if (FRounded)
                    InflateRect(o, 1, 1);
                Outline(o, FBorderColor, FRounded);
            }
        }
        InflateRect(r, -1, -1);
    } else {
        // The classic push-button frame, sunken while down.
        FillRectColor(c, r, Color());
        c.Pen().SetColor(pressed ? cl3DDkShadow : clBtnHighlight);
        c.Polyline({{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right - 1, r.Top}});
        c.Pen().SetColor(pressed ? clBtnHighlight : cl3DDkShadow);
        c.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}});
        InflateRect(r, -2, -2);
    }
    // A flat button under the mouse keeps its hot face instead. Growing r by one covers the whole
    // flat fill, whose rectangle was shrunk by one, but stops inside the classic frame, where it
    // was shrunk by two.
    if (state == TVxButtonState::absExclusive && (!FFlat || !hot)) {
        TRect e = r;
        InflateRect(e, 1, 1);
        Fill(e, FColorChecked, FColorCheckedTo, clNone);
    }
    // A classic button moves its content down and right when pressed; a shaded flat one lifts it
    // up and left while the mouse is over it.
    TPoint offset;
    if (pressed && !FFlat)
        offset = {1, 1};
    else if (hot && FShaded && FFlat && !pressed)
        offset = {-1, -1};
    if (FDropDownButton) {
        const int m = (r.Top + r.Bottom) / 2;
        c.Pen().SetColor(Font().Color());
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.Brush().SetColor(Font().Color());
        c.Polygon({{r.Right - 8, m - 1}, {r.Right - 4, m - 1}, {r.Right - 6, m + 1}});
        // Takes the strip out of the room for glyph and caption, so they are centred in what
        // remains.
        r.Right -= kDropDownWidth;
    }
    DrawContent(r, offset, hot);
}

void TVxGridButton::DrawContent(TRect r, TPoint offset, bool hot)
{
    TCanvas& c = Canvas();
    c.SetFont(Font());
    const bool horizontal = FLayout == TVxButtonLayout::blGlyphLeft || FLayout == TVxButtonLayout::blGlyphRight;
    const int glyphW = FGlyph->Empty() ? 0 : FGlyph->Width();
    const int glyphH = FGlyph->Empty() ? 0 : FGlyph->Height();
    int textW = 0, textH = 0;
    if (!FCaption.isEmpty()) {
        TRect t = Rect(0, 0, r.Width(), 0);
        c.DrawText(FCaption, t, DT_CALCRECT | DT_SINGLELINE);
        textW = t.Width();
        textH = t.Height();
    }
    const int clientW = r.Width(), clientH = r.Height();
    TPoint glyphPos, textPos;
    if (horizontal) {
        glyphPos.Y = (clientH - glyphH + 1) / 2;
        textPos.Y = (clientH - textH + 1) / 2;
    } else {
        glyphPos.X = (clientW - glyphW + 1) / 2;
        textPos.X = (clientW - textW + 1) / 2;
    }
    const int client = horizontal ? clientW : clientH;
    const int glyphSize = horizontal ? glyphW : glyphH;
    const int textSize = horizontal ? textW : textH;
    // With only a glyph or only a caption there is nothing to separate, so the spacing is 0 and a
    // margin of -1 centres the single item.
    int spacing = (textW == 0 || glyphW == 0) ? 0 : FSpacing;
    int margin = FMargin;
    // For 80 pixels, a glyph of 16 and a text of 40: both values -1 give (80 - 56) / 3 = 8 for
    // each; margin -1 with spacing 4 gives (80 - 60 + 1) / 2 = 10; spacing -1 with margin 4 gives
    // (80 - 20 - 40) / 2 = 10, centring the text in the space beside the glyph.
    if (margin == -1 && spacing == -1) {
        margin = (client - (glyphSize + textSize)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (client - (glyphSize + spacing + textSize) + 1) / 2;
    } else if (spacing == -1) {
        spacing = (client - (margin + glyphSize) - textSize) / 2;
    }
    switch (FLayout) {
    case TVxButtonLayout::blGlyphLeft:
        glyphPos.X = margin;
        textPos.X = glyphPos.X + glyphW + spacing;
        break;
    case TVxButtonLayout::blGlyphRight:
        // The margin counts from the side the glyph is on, so here and for the bottom layout the
        // glyph is placed from the far edge and the text before it.
        glyphPos.X = clientW - margin - glyphW;
        textPos.X = glyphPos.X - spacing - textW;
        break;
    case TVxButtonLayout::blGlyphTop:
        glyphPos.Y = margin;
        textPos.Y = glyphPos.Y + glyphH + spacing;
        break;
    case TVxButtonLayout::blGlyphBottom:
        glyphPos.Y = clientH - margin - glyphH;
        textPos.Y = glyphPos.Y - spacing - textH;
        break;
    }
    // Up to here the positions are relative to r; now they become canvas coordinates.
    glyphPos = {glyphPos.X + r.Left + offset.X, glyphPos.Y + r.Top + offset.Y};
    textPos = {textPos.X + r.Left + offset.X, textPos.Y + r.Top + offset.Y};

    const bool pressed = FState == TVxButtonState::absDown || FState == TVxButtonState::absExclusive;
    if (glyphW > 0) {
        const TBitmap* glyph = FGlyph.get();
        if (!Enabled())
            glyph = FGlyphDisabled.get();
        else if (pressed)
            glyph = FGlyphDown.get();
        else if (hot)
            glyph = FGlyphHot.get();
        // The variants for disabled, down and hot are optional; the normal glyph stands in for an
        // empty one.
        if (glyph->Empty())
            glyph = FGlyph.get();
        const TPoint at = FCaption.isEmpty() ? TPoint{0, 0} : glyphPos;
        // Drawn before the glyph, so only the part sticking out below and to the right remains
        // visible.
        if (hot && FShaded && Enabled() && !pressed && !FGlyphShade->Empty())
            c.Draw(at.X + 2, at.Y + 2, *FGlyphShade);
        TBitmap drawn;
        // A copy carries the transparent flag, and the stored glyph is left as it was set.
        drawn.Assign(*glyph);
        drawn.SetTransparent(true);
        c.Draw(at.X, at.Y, drawn);
    }
    if (!FShowCaption || FCaption.isEmpty())
        return;
    // Cancels the lift of the hot state, so the caption stays put while the glyph rises. When
    // pressed there is no lift, and the caption moves down and right by one.
    if (hot && FShaded && FFlat)
        textPos = {textPos.X + 1, textPos.Y + 1};
    c.Brush().SetStyle(TBrushStyle::bsClear);
    TRect text = Rect(textPos.X, textPos.Y, textPos.X + textW, textPos.Y + textH);
    const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (Enabled())
        c.DrawText(FCaption, text, flags);
    else
        DrawDisabledText(c, FCaption, text, flags, clBtnHighlight, clBtnShadow);
}

// ---- Mouse and keys ----

void TVxGridButton::Click()
{
    if (OnClick)
        OnClick(this);
    else
        FActionLink->Execute();
}

void TVxGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !Enabled())
        return;
    // A press on the strip never sets FDragging, so its release makes no click. OnDropDown runs
    // before the menu opens and can still change it.
    if (FDropDownButton && X > Width() - kDropDownWidth) {
        FState = TVxButtonState::absUp;
        if (OnDropDown)
            OnDropDown(this);
        if (FDropDownMenu)
            FDropDownMenu->popup(mapToGlobal(QPoint(0, Height())));
        return;
    }
    // A button already down keeps its latched face during the press.
    if (!FDown) {
        FState = TVxButtonState::absDown;
        Invalidate();
    }
    if (FStyle == TVxGridButtonStyle::tasCheck) {
        FState = TVxButtonState::absDown;
        Repaint();
    }
    FDragging = true;
}

void TVxGridButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FDragging) {
        if (!FMouseInControl)
            UpdateTracking();
        return;
    }
    // Dragging off the button shows the face it would return to, and dragging back shows it
    // pressed; a checked button stays pressed in both places.
    TVxButtonState state = FDown ? TVxButtonState::absExclusive : TVxButtonState::absUp;
    if (Inside(X, Y))
        state = FDown ? TVxButtonState::absExclusive : TVxButtonState::absDown;
    if (FStyle == TVxGridButtonStyle::tasCheck && FDown)
        state = TVxButtonState::absDown;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TVxGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Only a press that began on the button itself, outside the strip, counts.
    if (!FDragging)
        return;
    FDragging = false;
    const bool inside = Inside(X, Y);
    if (FGroupIndex == 0) {
        FState = TVxButtonState::absUp;
        if (FStyle == TVxGridButtonStyle::tasCheck)
            SetDown(!FDown);
        if (inside && !FDown)
            Invalidate();
    } else if (inside) {
        // In a group without FAllowAllUp a click on the button that is down is refused by SetDown,
        // so FDown stays true and the button stays down.
        SetDown(!FDown);
        if (FDown)
            Repaint();
    } else if (FDown) {
        // Released outside: a latched button goes back to its latched face, and no click follows.
        FState = TVxButtonState::absExclusive;
        Invalidate();
    }
    // Comes after the state is settled, so the handler sees the new FDown. The button is still
    // used after the handler returns and must exist then.
    if (inside)
        Click();
    UpdateTracking();
}

void TVxGridButton::DblClick()
{
    if (FDown)
        TCustomControl::DblClick();
}

void TVxGridButton::UpdateTracking()
{
    // Hovering is corrected only for a flat button, the one whose face depends on it.
    if (!FFlat || !Enabled())
        return;
    const bool under = underMouse();
    if (under != FMouseInControl) {
        if (under)
            MouseEnter();
        else
            MouseLeave();
    }
}

void TVxGridButton::MouseEnter()
{
    // While some widget has grabbed the mouse the button does not turn hot, though OnMouseEnter is
    // still called.
    if (!FMouseInControl && Enabled() && !QWidget::mouseGrabber()) {
        FMouseInControl = true;
        Invalidate();
    }
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TVxGridButton::MouseLeave()
{
    // During a press the hot state is kept even when the mouse leaves. MouseUp clears FDragging
    // first and then calls UpdateTracking, which drops it.
    if (FMouseInControl && Enabled() && !FDragging) {
        FMouseInControl = false;
        Invalidate();
    }
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TVxGridButton::EnabledChanged()
{
    // Does nothing when the button has just been disabled; on enabling it replaces a hover state
    // that went stale meanwhile. The repaint then moves FState into or out of absDisabled.
    UpdateTracking();
    Repaint();
}

bool TVxGridButton::DialogChar(QChar Key, TShiftState)
{
    if (!IsAccel(Key, FCaption) || !Enabled() || !isVisible() || !parentWidget() ||
        !parentWidget()->isVisible())
        return false;
    Click();
    return true;
}
