/*
 * Keeps a button's behaviour apart from its colours: several buttons can point at one appearance
 * object, while each has its own latch, hover and press state. A button holds its appearance,
 * images and drop-down by QPointer, so it owns none of them and sees null once one is destroyed.
 * Style and group index should be set before SetDown, whose outcome depends on them. Mouse, key
 * and accelerator input all end in Click, which callers may also run themselves.
 */
#pragma once
// The small push buttons of a drop-down pop-up's header and footer strips, and the colour set they share.
#include "grid/foundation/VxButtonState.h"
#include "platform/CustomControl.h"
#include "platform/ImageList.h"
#include "platform/ModalResult.h"
#include <QObject>
#include <QPointer>

class QTimer;
class TVxCustomDropDown;
// An enum class declared without its enumerators has int as its underlying type, so FGradient can
// be a member here without the header that lists them. The full definition must keep that type.
enum class TGradientDirection;

// The colours of the strip buttons; every setter notifies OnChange when the value changes.
class TVxButtonAppearance : public QObject {
public:
    TVxButtonAppearance();
    ~TVxButtonAppearance() override;

// Makes a getter and a notifying setter for a member that has to be declared below by hand:
// BorderColor gives BorderColor() and SetBorderColor(), both working on FBorderColor.
#define VX_APPEARANCE_COLOR(Name)                                                                                   \
    TColor Name() const { return F##Name; }                                                                          \
    void Set##Name(TColor value) { SetProperty(F##Name, value, [this] { Changed(); }); }
    VX_APPEARANCE_COLOR(BorderColor)
    VX_APPEARANCE_COLOR(BorderColorHot)
    VX_APPEARANCE_COLOR(BorderColorDown)
    VX_APPEARANCE_COLOR(BorderColorDisabled)
    VX_APPEARANCE_COLOR(BorderColorChecked)
    VX_APPEARANCE_COLOR(Color)
    VX_APPEARANCE_COLOR(ColorTo)
    VX_APPEARANCE_COLOR(ColorDown)
    VX_APPEARANCE_COLOR(ColorDownTo)
    VX_APPEARANCE_COLOR(ColorHot)
    VX_APPEARANCE_COLOR(ColorHotTo)
    VX_APPEARANCE_COLOR(ColorCheckedTo)
    VX_APPEARANCE_COLOR(ColorDisabled)
    VX_APPEARANCE_COLOR(ColorDisabledTo)
    VX_APPEARANCE_COLOR(ColorChecked)
#undef VX_APPEARANCE_COLOR
    TGradientDirection Gradient() const { return FGradient; }
    void SetGradient(TGradientDirection value);
    const TFont& Font() const { return FFont; }
    // Stores the font without calling Changed, so OnChange stays quiet; buttons use the new font
    // when they next paint or run SizeToContent.
    void SetFont(const TFont& value) { FFont = value; }

    // Every colour and the gradient; not the font.
    void Assign(const TVxButtonAppearance& Source);

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FBorderColor;
    TColor FBorderColorHot;
    TColor FBorderColorDown;
    TColor FBorderColorDisabled;
    TColor FBorderColorChecked;
    TColor FColor;
    TColor FColorTo;
    TColor FColorDown;
    TColor FColorDownTo;
    TColor FColorHot;
    TColor FColorHotTo;
    // This and FColorChecked are missing from the constructor's initialiser list; its body derives
    // them from the hot colours.
    TColor FColorCheckedTo;
    TColor FColorDisabled;
    TColor FColorDisabledTo;
    TColor FColorChecked;
    TGradientDirection FGradient;
    TFont FFont;
};

// A tasButton springs back unless it has a group index other than 0, which lets it latch and
// release its siblings. A tasCheck latches by itself and leaves its siblings alone.
enum class TVxButtonStyle { tasButton, tasCheck };

class TVxButton : public TCustomControl {
public:
    explicit TVxButton(QWidget* AOwner = nullptr);
    ~TVxButton() override;

    // Not owned; nullptr paints nothing but the parent's background.
    TVxButtonAppearance* Appearance() const { return FAppearance; }
    void SetAppearance(TVxButtonAppearance* value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // The drop-down whose pop-up a modal result closes.
    void SetVxDropDown(TVxCustomDropDown* value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    TVxButtonStyle Style() const { return FStyle; }
    void SetStyle(TVxButtonStyle value) { FStyle = value; }
    int GroupIndex() const { return FGroupIndex; }
    // Only stores the number: a button that is already down stays down, and its new group is not
    // checked for a second one.
    void SetGroupIndex(int value) { FGroupIndex = value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    // Reaches the other buttons of the group only when this one latches, through GroupRelease.
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }
    bool Down() const { return FDown; }
    void SetDown(bool value);
    // Changes to and from absDisabled are made in Paint, so after enabling or disabling the old
    // state is reported until the button is painted.
    TVxButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    // Width and height for the caption (in the appearance's font) and the image.
    void SizeToContent();
    // Applies the modal result to the pop-up, then fires OnClick unless a key press runs it.
    void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Paint() override;
    // An override finds FState already brought up to date by Paint.
    virtual void DrawFace();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    bool DialogChar(QChar Key, TShiftState Shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void EnabledChanged() override { Invalidate(); }
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool Inside(int X, int Y) const { return X >= 0 && X < width() && Y >= 0 && Y <= height(); }
    void CheckMouseOver();
    void UnHotTick();
    void ShowPressed();
    void ReleaseOthers();
    void GroupRelease(const TVxButton& Sender);

    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FMouseInControl = false;
    TVxButtonStyle FStyle = TVxButtonStyle::tasButton;
    TVxButtonState FState = TVxButtonState::absUp;
    // Set by a left press and cleared by the next release of whichever button; the down colours
    // need FMouseInControl as well.
    bool FMouseDownInControl = false;
    // Set by the same press, but also cleared when the button is painted disabled, which makes
    // MouseUp stop early.
    bool FDragging = false;
    QTimer* FUnHotTimer;
    bool FInternalClick = false;
    QPointer<TVxButtonAppearance> FAppearance;   // its drop-down's or the program's
    QPointer<TCustomImageList> FImages;
    // A negative index means no image when SizeToContent measures.
    int FImageIndex = -1;
    TModalResult FModalResult = mrNone;
    QPointer<TVxCustomDropDown> FVxDropDown;
    QString FCaption;
    int FTag = 0;
};
