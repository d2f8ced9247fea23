/*
 * Tracks hover, press and latch from mouse, key and focus events, and turns a click into a modal
 * result, a closed pop-up and OnClick. FState is what State() reports, but DrawFace picks its
 * colours from isEnabled, the focus and the flags FMouseDownInControl, FMouseInControl and FDown,
 * so a change has to keep both in step. A press runs through MouseDown, MouseMove and MouseUp,
 * with FDragging marking it as under way; MouseUp settles the latch through SetDown before it
 * calls Click.
 */
#include "widgets/dropdown/GradientButton.h"
#include "grid/core/DropDownDraw.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "platform/Form.h"
#include "platform/ImageList.h"
#include "widgets/dropdown/VxDropDown.h"
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <algorithm>

TVxButtonAppearance::TVxButtonAppearance()
    : FBorderColor(clNone), FBorderColorHot(0x808080), FBorderColorDown(0x800000), FBorderColorDisabled(0x808080),
      FBorderColorChecked(0xFF0000), FColor(clNone), FColorTo(clNone), FColorDown(0xF5D8CA), FColorDownTo(0xF9BDA0),
      FColorHot(0xF5F0E1), FColorHotTo(0xF9D2B2), FColorDisabled(0xF2F2F2), FColorDisabledTo(clNone),
      FGradient(TGradientDirection::gdVertical)
{
    // The latched state is the hot state a tenth darker in red and green.
    FColorChecked = AdjustColor(FColorHot, -10, -10, 0);
    FColorCheckedTo = AdjustColor(FColorHotTo, -10, -10, 0);
    FFont.SetName(QStringLiteral("Tahoma"));
}

TVxButtonAppearance::~TVxButtonAppearance() = default;

void TVxButtonAppearance::SetGradient(TGradientDirection value)
{
    SetProperty(FGradient, value, [this] { Changed(); });
}

void TVxButtonAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Goes through the setters, so OnChange fires once for each value that differs, up to 16 times,
// and a handler may see a mix of old and new colours.
void TVxButtonAppearance::Assign(const TVxButtonAppearance& Source)
{
    SetBorderColor(Source.BorderColor());
    SetBorderColorHot(Source.BorderColorHot());
    SetBorderColorDown(Source.BorderColorDown());
    SetBorderColorDisabled(Source.BorderColorDisabled());
    SetBorderColorChecked(Source.BorderColorChecked());
    SetColor(Source.Color());
    SetColorTo(Source.ColorTo());
    SetColorDown(Source.ColorDown());
    SetColorDownTo(Source.ColorDownTo());
    SetColorHot(Source.ColorHot());
    SetColorHotTo(Source.ColorHotTo());
    SetColorCheckedTo(Source.ColorCheckedTo());
    SetColorDisabled(Source.ColorDisabled());
    SetColorDisabledTo(Source.ColorDisabledTo());
    SetColorChecked(Source.ColorChecked());
    SetGradient(Source.Gradient());
}

TVxButton::TVxButton(QWidget* AOwner) : TCustomControl(AOwner), FUnHotTimer(new QTimer(this))
{
    resize(23, 22);
    TFont font = Font();
    font.SetName(QStringLiteral("Tahoma"));
    SetFont(font);
    // The timer is started by MouseEnter and polls the cursor every millisecond, only while the
    // button is hot.
    FUnHotTimer->setInterval(1);
    QObject::connect(FUnHotTimer, &QTimer::timeout, this, [this] { UnHotTick(); });
    SetTabStop(false);
}

TVxButton::~TVxButton() = default;

void TVxButton::SetAppearance(TVxButtonAppearance* value)
{
    FAppearance = value;
    // Nothing here subscribes to the appearance's OnChange, so a later colour change shows only at
    // the next repaint.
    Invalidate();
}

void TVxButton::SetVxDropDown(TVxCustomDropDown* value)
{
    FVxDropDown = value;
}

void TVxButton::SetCaption(const QString& value)
{
    SetProperty(FCaption, value, [this] { Invalidate(); });
}

void TVxButton::SetImages(TCustomImageList* value)
{
    FImages = value;
    Invalidate();
}

void TVxButton::SetImageIndex(int value)
{
    SetProperty(FImageIndex, value, [this] { Invalidate(); });
}

void TVxButton::SizeToContent()
{
    if (!FAppearance)
        return;
    TCanvas measure;
    measure.SetFont(FAppearance->Font());
    TTextSize size = GetTextSize(measure, FCaption);
    // Text and image are not added up; the larger one counts on each axis. Text of 30 by 13 with
    // an image of 16 by 16 gives 30 by 16, and the button becomes 38 by 20.
    if (FImages && FImageIndex >= 0) {
        size.Width = std::max(size.Width, FImages->Width());
        size.Height = std::max(size.Height, FImages->Height());
    }
    resize(size.Width + 8, size.Height + 4);
}

void TVxButton::Paint()
{
    // Enabling and disabling only invalidate, so FState catches up here. With FDragging cleared, a
    // release that follows the disabling makes no click.
    if (!isEnabled()) {
        FState = TVxButtonState::absDisabled;
        FDragging = false;
    } else if (FState == TVxButtonState::absDisabled) {
        FState = FDown && FGroupIndex != 0 ? TVxButtonState::absExclusive : TVxButtonState::absUp;
    }
    if (FStyle == TVxButtonStyle::tasCheck && FDown)
        FState = TVxButtonState::absDown;
    // Qt paints the parent before its children, so the strip's background is already behind the button.
    DrawFace();
}

void TVxButton::DrawFace()
{
    if (!FAppearance)
        return;
    const TVxButtonAppearance& a = *FAppearance;
    // A flat face is a gradient from the colour to itself.
    TColor color, colorTo, border;
    // The order is the priority: a latched button under the mouse shows the checked colour, not
    // the hot one, and the down colour only while it is pressed.
    if (!isEnabled()) {
        color = a.ColorDisabled(), colorTo = a.ColorDisabledTo(), border = a.BorderColorDisabled();
    } else if (FMouseDownInControl && FMouseInControl) {
        color = a.ColorDown(), colorTo = a.ColorDown(), border = a.BorderColorDown();
    } else if (FDown) {
        color = a.ColorChecked(), colorTo = a.ColorChecked(), border = a.BorderColorChecked();
    } else if (FMouseInControl || hasFocus()) {
        color = a.ColorHot(), colorTo = a.ColorHot(), border = a.BorderColorHot();
    } else {
        color = a.Color(), colorTo = a.ColorTo(), border = a.BorderColor();
    }
    TCanvas& canvas = Canvas();
    DrawRectBackground(&canvas, ClientRect(), color, colorTo, border, 1, a.Gradient());
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.SetFont(a.Font());
    DrawImageText(&canvas, ClientRect(), FCaption, FImages, FImageIndex);
}

void TVxButton::MouseEnter()
{
    FMouseInControl = true;
    if (isEnabled())
        Invalidate();
    FUnHotTimer->start();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TVxButton::MouseLeave()
{
    FUnHotTimer->stop();
    FMouseInControl = false;
    if (isEnabled())
        Invalidate();
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// Ends the hot state when no leave event has done so. It tests the cursor against the button's own
// rectangle and does not fire OnMouseLeave.
void TVxButton::UnHotTick()
{
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    FUnHotTimer->stop();
    FMouseInControl = false;
    if (isEnabled())
        Invalidate();
}

void TVxButton::ShowPressed()
{
    if (!FDown || FStyle == TVxButtonStyle::tasCheck) {
        FState = TVxButtonState::absDown;
        Repaint();
    }
}

void TVxButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !isEnabled())
        return;
    // Set before ShowPressed, whose repaint reads it in DrawFace.
    FMouseDownInControl = true;
    ShowPressed();
    FDragging = true;
}

void TVxButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FDragging) {
        if (!Inside(X, Y))
            CheckMouseOver();
        return;
    }
    // During a press a plain button is absDown inside and absUp outside. A latched one keeps its
    // state wherever the pointer is: absExclusive in a group, absDown for a check button.
    TVxButtonState state = FDown ? TVxButtonState::absExclusive : TVxButtonState::absUp;
    if (Inside(X, Y))
        state = FDown ? TVxButtonState::absExclusive : TVxButtonState::absDown;
    if (FStyle == TVxButtonStyle::tasCheck && FDown)
        state = TVxButtonState::absDown;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TVxButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    FMouseDownInControl = false;
    Invalidate();
    if (!FDragging)
        return;
    FDragging = false;
    const bool inside = Inside(X, Y);
    if (FGroupIndex != 0) {
        if (inside) {
            // In a group without AllowAllUp, SetDown refuses to raise the latched button, so
            // clicking it again leaves it down.
            SetDown(!FDown);
            if (FDown)
                Repaint();
        } else if (FDown) {
            FState = TVxButtonState::absExclusive;
        }
        Invalidate();
    } else {
        FState = TVxButtonState::absUp;
        FMouseInControl = false;
        if (FStyle == TVxButtonStyle::tasCheck) {
            SetDown(!FDown);
            FState = TVxButtonState::absUp;
        }
        if (inside)
            Invalidate();
    }
    // The latch is settled by now, so OnClick reads the new Down(). CheckMouseOver still uses the
    // button afterwards, so a handler must not delete it directly.
    if (inside && Button == TMouseButton::mbLeft)
        Click();
    CheckMouseOver();
}

void TVxButton::CheckMouseOver()
{
    if (!isEnabled())
        return;
    // widgetAt finds the topmost widget, so a button that is covered or hidden by now counts as
    // left. MouseEnter also runs for a button that is already hot, so OnMouseEnter may fire twice
    // with no leave between.
    const bool under = QApplication::widgetAt(QCursor::pos()) == this;
    if (under)
        MouseEnter();
    else if (FMouseInControl)
        MouseLeave();
}

void TVxButton::SetDown(bool value)
{
    // A plain button outside a group cannot latch.
    if (FStyle == TVxButtonStyle::tasButton && FGroupIndex == 0)
        value = false;
    if (FStyle == TVxButtonStyle::tasCheck) {
        FDown = value;
        FState = value ? TVxButtonState::absDown : TVxButtonState::absUp;
        Repaint();
        return;
    }
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = value;
    if (value) {
        if (FState == TVxButtonState::absUp)
            Invalidate();
        FState = TVxButtonState::absExclusive;
        // FDown must be true by now, because GroupRelease leaves the others down when the sender
        // is not.
        ReleaseOthers();
    } else {
        FState = TVxButtonState::absUp;
        Repaint();
    }
}

void TVxButton::ReleaseOthers()
{
    if (!parentWidget())
        return;
    // The class declares no meta-object of its own: a Qt cast would take any custom control beside it for one.
    for (QObject* child : parentWidget()->children())
        if (auto* other = dynamic_cast<TVxButton*>(child); other && other->FGroupIndex == FGroupIndex)
            other->GroupRelease(*this);
}

// Writes FDown directly, since SetDown(false) would refuse without AllowAllUp. With A down and B
// clicked in the same group, A goes up and B stays down; the siblings also take over the sender's
// AllowAllUp.
void TVxButton::GroupRelease(const TVxButton& Sender)
{
    if (&Sender != this && FDown && Sender.FDown) {
        FDown = false;
        FState = TVxButtonState::absUp;
        Invalidate();
    }
    FAllowAllUp = Sender.FAllowAllUp;
}

void TVxButton::Click()
{
    if (auto* form = dynamic_cast<TForm*>(window()))
        form->SetModalResult(FModalResult);
    const bool cancelling = FModalResult == mrCancel || FModalResult == mrAbort || FModalResult == mrIgnore ||
                            FModalResult == mrNo || FModalResult == mrNoToAll;
    const bool closing = cancelling || FModalResult == mrOk || FModalResult == mrYes || FModalResult == mrAll ||
                         FModalResult == mrYesToAll;
    // mrNo closes the pop-up as cancelled, mrYes as accepted, and mrNone leaves it open. OnClick
    // comes last, so its handler runs after HideDropDown.
    if (FVxDropDown && closing)
        FVxDropDown->HideDropDown(cancelling);
    if (!FInternalClick && OnClick)
        OnClick(this);
}

void TVxButton::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_RETURN || Key == VK_SPACE) {
        ShowPressed();
        // Makes Click skip OnClick but still apply the modal result. Without the reset below,
        // later mouse clicks would stay silent too.
        FInternalClick = true;
        Click();
        FInternalClick = false;
    }
    TCustomControl::KeyDown(Key, Shift);
}

bool TVxButton::DialogChar(QChar Key, TShiftState)
{
    if (!isEnabled() || !IsAccel(Key, FCaption))
        return false;
    // FInternalClick is not set here, so unlike Return and Space the accelerator does fire
    // OnClick.
    Click();
    return true;
}

void TVxButton::focusInEvent(QFocusEvent* e)
{
    TCustomControl::focusInEvent(e);
    // DrawFace gives a focused button the hot colours, so a change of focus changes the face.
    Invalidate();
}

void TVxButton::focusOutEvent(QFocusEvent* e)
{
    TCustomControl::focusOutEvent(e);
    Invalidate();
}
