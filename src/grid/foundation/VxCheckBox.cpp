/*
 * Paints a check box with its caption and turns mouse, space bar and accelerator input into state
 * changes. A press only marks the box as down and repaints it; the release toggles the state and
 * then calls Click, which runs OnClick or, without one, the linked action. FMouseDown remembers
 * that a left press began here, while FDown says whether the box looks pressed at the moment.
 * Paint lays the background first, either the plain colour or a picture of the parent, then the
 * box, the tick, the caption and the focus frame. The parent's picture may be kept between paints
 * and is dropped when the control moves, is resized or changes its transparency.
 */
#include "grid/foundation/VxCheckBox.h"
#include "grid/foundation/GridDraw.h"
#include "platform/ActionLink.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Width of the strip repainted when only the box changes; it must stay at least as wide as the box
// itself.
constexpr int kBoxArea = 20;
constexpr int kClassicBox = 13;
constexpr TColor kDisabledText = 0x808080;

} // namespace

TVxCheckBox::TVxCheckBox(QWidget* AOwner) : TCustomControl(AOwner), FBkgBmp(std::make_unique<TBitmap>())
{
    resize(98, 20);
    SetTabStop(false);
    // The link reads and writes the caption through these two functions, so a caption coming from
    // the action repaints the control as any other does.
    FActionLink = std::make_unique<TControlActionLink>(
        this, [this] { return FCaption; }, [this](const QString& value) { SetCaption(value); });
}

TVxCheckBox::~TVxCheckBox() = default;

QAction* TVxCheckBox::Action() const
{
    return FActionLink->Action();
}

void TVxCheckBox::SetAction(QAction* value)
{
    FActionLink->SetAction(value);
    // Click prefers OnClick, so a handler left from before would keep the action from running.
    if (value)
        OnClick = nullptr;
}

void TVxCheckBox::SetChecked(bool value)
{
    // Replaces a grayed state too; only SetState can set that one.
    FState = value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    Invalidate();
}

void TVxCheckBox::SetState(TCheckBoxState value)
{
    if (FState == value)
        return;
    FState = value;
    InvalidateBox(kBoxArea);
}

void TVxCheckBox::InvalidateBox(int width)
{
    // The strip lies on the side where Paint puts the box: at width 98 and right alignment it
    // covers x from 78 to 98.
    update(FAlignment == TLeftRight::taRightJustify ? Width() - width : 0, 0, width, Height());
}

void TVxCheckBox::Toggle()
{
    if (!FReadOnly)
        SetChecked(!Checked());
}

void TVxCheckBox::Click()
{
    if (OnClick)
        OnClick(this);
    else
        FActionLink->Execute();
}

void TVxCheckBox::SetCaption(const QString& value)
{
    FCaption = value;
    Invalidate();
}

void TVxCheckBox::SetButtonVertAlign(TTextLayout value)
{
    if (FBtnVAlign != value) {
        FBtnVAlign = value;
        Invalidate();
    }
}

void TVxCheckBox::SetAlignment(TLeftRight value)
{
    if (FAlignment != value) {
        FAlignment = value;
        Invalidate();
    }
}

void TVxCheckBox::SetEllipsis(bool value)
{
    if (FEllipsis != value) {
        FEllipsis = value;
        Invalidate();
    }
}

void TVxCheckBox::SetTransparent(bool value)
{
    if (FTransparent != value) {
        FTransparent = value;
        FBkgCache = false;
    }
    Invalidate();
}

void TVxCheckBox::moveEvent(QMoveEvent* e)
{
    // Another piece of the parent now lies behind the control, so the kept picture no longer fits.
    FBkgCache = false;
    if (FTransparent)
        Invalidate();
    TCustomControl::moveEvent(e);
}

void TVxCheckBox::resizeEvent(QResizeEvent* e)
{
    FBkgCache = false;
    if (FTransparent)
        Invalidate();
    TCustomControl::resizeEvent(e);
}

void TVxCheckBox::DrawParentBackground()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // With caching on, the kept picture is drawn until something clears FBkgCache; a repaint of
    // the parent alone does not renew it.
    if (!FTransparentCaching || !FBkgCache) {
        // The fill covers whatever part of the control lies outside the parent. Rendering without
        // the DrawChildren flag matters: with it the parent would paint this control again from
        // within its own Paint.
        QImage image(size(), QImage::Format_RGB32);
        image.fill(ToQColor(Color()));
        // The parent alone, shifted by this control's position and clipped to the parent's client area.
        parent->render(&image, QPoint(), QRegion(geometry().intersected(parent->rect())),
                       QWidget::DrawWindowBackground);
        FBkgBmp->SetImage(image);
        FBkgCache = FTransparentCaching;
    }
    Canvas().Draw(0, 0, *FBkgBmp);
}

void TVxCheckBox::Paint()
{
    TCanvas& c = Canvas();
    if (FTransparent) {
        DrawParentBackground();
    } else {
        FillRectColor(c, ClientRect(), Color());
    }
    const bool right = FAlignment == TLeftRight::taRightJustify;
    // A grayed box gets the face colour of a disabled one, but no tick, since Checked is false for
    // it.
    const bool inactive = !Enabled() || FState == TCheckBoxState::cbGrayed;
    // The classic box: no visual-styles engine is offered on this platform.
    const int x = right ? Width() - kClassicBox : 0;
    // At height 40 the 13-pixel box starts at 4, 14 or 23 for top, centre or bottom.
    const int y = FBtnVAlign == TTextLayout::tlTop ? 4 : FBtnVAlign == TTextLayout::tlCenter ? Height() / 2 - 6
                                                                                            : Height() - 17;
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetColor(clBtnShadow);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(inactive || FDown ? clBtnFace : clWindow);
    c.Rectangle(x, y, x + kClassicBox, y + kClassicBox);
    if (Checked()) {
        c.Pen().SetColor(inactive ? clGrayText : clWindowText);
        // The same line is drawn twice, one pixel apart, to make the tick two pixels thick.
        for (int d = 0; d < 2; ++d)
            c.Polyline({{x + 3, y + 5 + d}, {x + 5, y + 7 + d}, {x + 10, y + 2 + d}});
    }

    TRect text = ClientRect();
    text.Top = 4;
    if (right) {
        text.Left = 6;
        text.Right -= 9;
    } else {
        text.Left = 15;
    }
    c.SetFont(Font());
    c.Brush().SetStyle(TBrushStyle::bsClear);
    const unsigned flags = DT_LEFT | DT_SINGLELINE | (FEllipsis ? DT_END_ELLIPSIS : 0u);
    if (Enabled())
        c.DrawText(FCaption, text, flags);
    else
        DrawDisabledText(c, FCaption, text, flags, clWhite, kDisabledText);
    if (Focused()) {
        // Measured on a copy, because DT_CALCRECT changes the rectangle it is given.
        TRect measured = text;
        c.DrawText(FCaption, measured, flags | DT_CALCRECT);
        c.DrawFocusRect(Rect(measured.Left - 2, measured.Top, measured.Right, measured.Bottom));
    }
}

void TVxCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft && Enabled()) {
        SetFocus();
        FDown = true;
        FMouseDown = true;
        InvalidateBox(kBoxArea);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TVxCheckBox::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FMouseDown) {
        const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
        if (inside != FDown) {
            FDown = inside;
            InvalidateBox(kBoxArea);
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TVxCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft && FMouseDown) {
        FMouseDown = false;
        FDown = false;
        const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
        // A release outside the control, or after the focus has gone elsewhere, cancels the click.
        // Both flags are already cleared, so a handler run by Click finds the button up.
        if (inside && Focused()) {
            Toggle();
            Click();
        }
        InvalidateBox(kBoxArea);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TVxCheckBox::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        // Space only shows the box pressed here; KeyUp does the toggling.
        FDown = true;
        InvalidateBox(kBoxArea);
    } else if (Key == VK_RETURN && FReturnIsTab) {
        // The Tab is posted, so it arrives after this key has been dealt with, and Qt deletes the
        // event. Setting Key to 0 keeps the base class from seeing the Return.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        Key = 0;
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TVxCheckBox::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    // A space released here but pressed in another control finds FDown false and does nothing.
    if (Key == VK_SPACE && FDown) {
        FDown = false;
        Toggle();
        Click();
    }
    TCustomControl::KeyUp(Key, Shift);
}

TDlgCodes TVxCheckBox::GetDlgCode() const
{
    // Asks for all keys only while Return has to reach KeyDown to be turned into a Tab.
    return FReturnIsTab ? TDlgCodes(TDlgCode::dlgWantAllKeys) : TDlgCodes();
}

bool TVxCheckBox::DialogChar(QChar Key, TShiftState)
{
    if (!IsAccel(Key, FCaption) || !Enabled() || !isVisible())
        return false;
    if (TabStop())
        SetFocus();
    // The accelerator toggles without calling Click, so neither OnClick nor the linked action runs
    // from here.
    Toggle();
    return true;
}
