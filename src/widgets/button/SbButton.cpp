/*
 * Runs a custom-painted push button: it turns mouse, keyboard, accelerator and dialog-key input
 * into clicks and keeps the state its picture is drawn from. Those inputs all end in Click, which
 * arms bDown and hands over to PerformClick for the handler, the modal result and the menu, in
 * that order. Paint copies the current fields into a TSbButtonFace and leaves the drawing to
 * DrawSbButtonFace. Hovering sets FHotTrackStep, which a timer can count down after the pointer
 * leaves. Code that goes on after a click has to check a QPointer first, since the handler may
 * delete the button.
 */
#include "widgets/button/SbButton.h"
#include "platform/Form.h"
#include "widgets/button/SbButtonGlyphs.h"
#include <QDialog>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace {
// BlendHotTrackColor divides the step by 8, so at this value the face is entirely the hot-track
// colour; change the two together.
constexpr int kFullHighlight = 8;
// Eight steps at this pace let a full highlight fade out in about 240 ms.
constexpr int kFadeIntervalMs = 30;

// What SetKind copies into the button. The bitmap is a name LoadSbButtonBitmap knows; with mrNone
// a click leaves the window open.
struct KindDef {
    TModalResult modalResult;
    const char* bitmap;
    const char* caption;
};

// Indexed by TSbButtonKind, from bkOK on.
const KindDef kKinds[] = {
    {mrOk, "LBOK", "OK"},
    {mrCancel, "LBCANCEL", "Abbrechen"},
    {mrNone, "LBHELP", "Hilfe"},
    {mrYes, "LBYES", "Ja"},
    {mrNo, "LBNO", "Nein"},
    {mrNone, "LBCLOSE", "Schließen"},
    {mrAbort, "LBABORT", "Abbrechen"},
    {mrRetry, "LBRETRY", "Wiederholen"},
    {mrIgnore, "LBIGNORE", "Ignorieren"},
    {mrAll, "LBALL", "Alle"},
};

// Qt paints no background behind a widget marked opaque, so a style that leaves corners uncovered
// has to be listed here.
bool SeeThrough(TSbButtonStyle s)
{
    return s == TSbButtonStyle::bsModern || s == TSbButtonStyle::bsShape || s == TSbButtonStyle::bsQuicken;
}
} // namespace

TSbButton::TSbButton(QWidget* owner) : TCustomControl(owner)
{
    // Only a window passes its font on as the hot-track font; under another owner FHTFont keeps
    // its default.
    if (owner && owner->isWindow())
        FHTFont = TFont::fromQFont(owner->font());
    resize(100, 23);
    SetTabStop(true);
    SetDoubleClicks(false); // a quick second click is a second press
    SetColor(clBtnFace);
    setAttribute(Qt::WA_OpaquePaintEvent, !SeeThrough(FStyle));
}

// Defined here because the header only forward-declares QTimer, and unique_ptr needs the complete
// type to delete it.
TSbButton::~TSbButton() = default;

void TSbButton::SetAlignment(TAlignment value)
{
    SetPropertyAlways(FAlignment, value, [this] { Repaint(); });
}

void TSbButton::SetCaption(const QString& value)
{
    FCaption = value;
    // For "&Ja" this is Alt+J; a caption without an accelerator gives an empty sequence.
    const QKeySequence key = QKeySequence::mnemonic(value);
    // Most captions carry no accelerator: a program has hundreds of buttons, so the shortcut waits for one.
    if (!FAccel && !key.isEmpty()) {
        FAccel = new QShortcut(this);
        FAccel->setContext(Qt::WindowShortcut);
        QObject::connect(FAccel, &QShortcut::activated, this, [this] { Accelerate(); });
        // Qt sends this signal instead of activated when shortcuts in the window share a key;
        // without it such a key would press neither button.
        QObject::connect(FAccel, &QShortcut::activatedAmbiguously, this, [this] { Accelerate(); });
    }
    // An empty key is passed on as well, so the accelerator of the previous caption stops working.
    if (FAccel)
        FAccel->setKey(key);
    updateGeometry();
    Invalidate();
}

void TSbButton::SetColorStyle(TSbColorStyle value)
{
    // ColorStyle() reports lcsCustom whatever was applied, so writing that value back must change
    // nothing.
    if (value == TSbColorStyle::lcsCustom)
        return;
    const TSbColorStyleColors c = GetColorStyleColors(value);
    SetColor(c.Color);
    FLightColor = c.LightColor;
    FShadowColor = c.ShadowColor;
    FColorWhenDown = c.ColorWhenDown;
    FHotTrackColor = c.HotTrackColor;
    TFont font = Font();
    font.SetColor(c.FontColor);
    SetFont(font);
    FFlat = c.Flat;
    FStyle = c.Style; // the window's transparency stays as it was until Style itself is set
    Repaint();
}

void TSbButton::SetFlat(bool value)
{
    SetPropertyAlways(FFlat, value, [this] { Repaint(); });
}

void TSbButton::SetGlyph(const TBitmap* value)
{
    if (value && !value->Empty()) {
        FGlyph.Assign(*value);
        // Takes the cells as square: 36 by 18 gives 2, 16 by 16 gives 1.
        FNumGlyphs = FGlyph.Height() > 0 ? FGlyph.Width() / FGlyph.Height() : 0;
    } else {
        FGlyph.SetSize(0, 0);
        FNumGlyphs = 0;
    }
    FKind = TSbButtonKind::bkCustom;
    updateGeometry();
    Invalidate();
}

// bkCustom changes only the label and keeps picture, caption and result. Another kind overwrites
// all three, so values of one's own have to be set after the kind.
void TSbButton::SetKind(TSbButtonKind value)
{
    if (value != TSbButtonKind::bkCustom) {
        const KindDef& k = kKinds[int(value) - int(TSbButtonKind::bkOK)];
        // Set outright, since width over height does not work for LBALL: its strip is 36 by 19,
        // which would give 1.
        FNumGlyphs = 2;
        FModalResult = k.modalResult;
        LoadSbButtonBitmap(FGlyph, QLatin1String(k.bitmap));
        SetCaption(QString::fromUtf8(k.caption));
        Invalidate();
    }
    FKind = value;
}

void TSbButton::SetLayout(TSbButtonLayout value)
{
    SetPropertyAlways(FLayout, value, [this] { Repaint(); });
}

void TSbButton::SetLightColor(TColor value)
{
    SetPropertyAlways(FLightColor, value, [this] { Repaint(); });
}

void TSbButton::SetModalResult(TModalResult value)
{
    FModalResult = value;
    FKind = TSbButtonKind::bkCustom;
}

void TSbButton::SetNumGlyphs(int value)
{
    SetPropertyAlways(FNumGlyphs, value, [this] { Invalidate(); });
}

void TSbButton::SetShadowColor(TColor value)
{
    SetPropertyAlways(FShadowColor, value, [this] { Repaint(); });
}

void TSbButton::CreateFadeTimer()
{
    // Made without a Qt parent, as the unique_ptr owns it.
    FFadeTimer = std::make_unique<QTimer>();
    FFadeTimer->setInterval(kFadeIntervalMs);
    FFadeTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FFadeTimer.get(), &QTimer::timeout, this, [this] { FadeStep(); });
}

void TSbButton::SetSlowDecease(bool value)
{
    FSlowDecease = value;
    if (value && !FFadeTimer) {
        CreateFadeTimer();
    } else if (!value) {
        // A fade cut short would otherwise leave the face partly tinted, with no timer left to
        // finish it.
        FHotTrackStep = 0;
        FFadeTimer.reset();
    }
    Invalidate();
}

void TSbButton::SetStyle(TSbButtonStyle value)
{
    FStyle = value;
    // The see-through styles let the parent show in the corners they leave unpainted.
    setAttribute(Qt::WA_OpaquePaintEvent, !SeeThrough(value));
    Invalidate();
}

void TSbButton::SetWordWrap(bool value)
{
    SetPropertyAlways(FWordWrap, value, [this] { Repaint(); });
}

QMenu* TSbButton::PopupMenu() const
{
    // The cast holds because SetPopupMenu is the only writer and takes a QMenu. The QPointer turns
    // null when the menu is destroyed.
    return static_cast<QMenu*>(FPopupMenu.data());
}

void TSbButton::SetPopupMenu(QMenu* value)
{
    SetPropertyAlways(FPopupMenu, value, [this] { Invalidate(); });
}

void TSbButton::Click()
{
    // PerformClick ignores a button that is not down, so a click that had no press before it must
    // arm the button first.
    bDown = true;
    PerformClick();
}

// FModalResult is read after OnClick, so the handler can still change it, for instance to mrNone
// to keep the dialog open.
void TSbButton::PerformClick()
{
    if (!Visible() || !Enabled() || !bDown)
        return;
    // Cleared before the handler, so a repaint while it runs shows the button released.
    bDown = false;
    const QPointer<TSbButton> alive(this);
    if (OnClick)
        OnClick(this);
    // The handler may have destroyed the button with its window.
    if (!alive)
        return;
    if (FModalResult != mrNone) {
        // A modal dialog closes with the result; a modeless one has it recorded, and only if it is
        // a TForm. In other windows the result has no effect.
        if (auto* dialog = qobject_cast<QDialog*>(window())) {
            if (dialog->isModal())
                dialog->done(FModalResult);
            else if (auto* form = dynamic_cast<TForm*>(dialog))
                form->SetModalResult(FModalResult);
        }
    }
    // Checked again, as closing the dialog can destroy the button too. The menu opens at the
    // bottom-left corner, and popup() returns without waiting for a choice.
    if (alive && FPopupMenu)
        PopupMenu()->popup(mapToGlobal(QPoint(0, height())));
}

QSize TSbButton::sizeHint() const
{
    TCanvas measure;
    measure.SetFont(Font());
    // The width of one cell: a 36-pixel strip with 2 glyphs counts 18. A caption 90 wide then
    // needs 90 + 22 + 16 = 128; one 40 wide needs 78 and is raised to 100.
    const int glyphWidth = FNumGlyphs > 0 ? FGlyph.Width() / FNumGlyphs : 0;
    const int width = measure.TextWidth(FCaption) + (glyphWidth > 0 ? glyphWidth + 4 : 0) + 16;
    const int height = std::max(measure.TextHeight(FCaption), FGlyph.Height()) + 8;
    return QSize(std::max(100, width), std::max(23, height));
}

void TSbButton::Paint()
{
    if (!Visible())
        return;
    const int W = width(), H = height();
    TBitmap face(W, H);
    if (SeeThrough(FStyle)) {
        // What the style leaves in this colour is skipped when the bitmap is copied to the widget,
        // and the parent shows there.
        face.Canvas().Brush().SetColor(kSbTransparentKey);
        face.Canvas().FillRect(Rect(0, 0, W, H));
        face.SetTransparentColor(kSbTransparentKey);
        face.SetTransparent(true);
    }
    // Keyboard focus counts as hot for frame, glyph and font. The face tint follows FHotTrackStep,
    // which focus does not move.
    const bool hot = bCursorOnButton || Focused();
    TSbButtonFace f;
    f.Width = W;
    f.Height = H;
    f.HotTrackStep = FHotTrackStep;
    f.NumGlyphs = FNumGlyphs;
    f.Glyph = &FGlyph;
    f.Down = bDown;
    f.Hot = hot;
    f.Enabled = Enabled();
    f.Flat = FFlat;
    f.WordWrap = FWordWrap;
    f.HasPopupMenu = !FPopupMenu.isNull();
    f.Style = FStyle;
    f.Color = Color();
    f.ColorWhenDown = FColorWhenDown;
    f.HotTrackColor = FHotTrackColor;
    f.LightColor = FLightColor;
    f.ShadowColor = FShadowColor;
    f.Font = FUseHTFont && hot ? FHTFont : Font();
    f.Layout = FLayout;
    f.Caption = FCaption;
    f.Alignment = FAlignment;
    TCanvas& c = face.Canvas();
    if (FStyle == TSbButtonStyle::bsOld && Focused()) {
        // The focused classic button: a flat sunken face when pressed, inside a black frame.
        f.Width = W - 2;
        f.Height = H - 2;
        if (bDown)
            f.LightColor = FShadowColor;
        DrawSbButtonFace(c, f);
        c.Draw(1, 1, face);
        c.Pen().SetStyle(TPenStyle::psSolid);
        c.Pen().SetColor(clBlack);
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Rectangle(0, 0, W, H);
    } else {
        DrawSbButtonFace(c, f);
    }
    Canvas().Draw(0, 0, face);
    if (Focused() && Enabled() && FStyle != TSbButtonStyle::bsShape)
        Canvas().DrawFocusRect(Rect(4, 4, W - 4, H - 4));
}

bool TSbButton::Reachable() const
{
    return Enabled() && Visible() && (!parentWidget() || parentWidget()->isVisible());
}

void TSbButton::MouseEnter()
{
    if (!Reachable())
        return;
    bCursorOnButton = true;
    FHotTrackStep = kFullHighlight;
    Repaint();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TSbButton::MouseLeave()
{
    // Cleared even when the button is unreachable: one disabled under the pointer must not stay
    // hot.
    bCursorOnButton = false;
    if (FSlowDecease) {
        // Nothing is repainted yet; the first tick, 30 ms later, draws the next weaker step.
        if (FFadeTimer && !FFadeTimer->isActive())
            FFadeTimer->start();
    } else {
        FHotTrackStep = 0;
        Repaint();
    }
    if (Reachable() && OnMouseExit)
        OnMouseExit(this);
}

void TSbButton::FadeStep()
{
    --FHotTrackStep;
    // From 8 the steps run down to 0 in eight ticks. A leave with the step already at 0 gives -1
    // here, which is reset before painting.
    if (FHotTrackStep <= 0) {
        FFadeTimer->stop();
        FHotTrackStep = 0;
    }
    Repaint();
}

void TSbButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !Enabled())
        return;
    bDown = true;
    SetFocus();
    Repaint();
}

void TSbButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    const QPointer<TSbButton> alive(this);
    if (bDown)
        Click();
    if (!alive)
        return;
    // Still set if PerformClick refused the click because the button was hidden or disabled.
    bDown = false;
    Repaint();
}

void TSbButton::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if ((Key == VK_RETURN || Key == VK_SPACE) && Enabled()) {
        // A repeat of a key that went down elsewhere does not arm the button.
        if (!KeyRepeated())
            FPressedKey = Key;
        if (FPressedKey == Key) {
            bDown = true;
            Repaint();
        }
    }
}

void TSbButton::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyUp(Key, Shift);
    // Only the release of a key this button saw going down clicks it: a release left over from a
    // keystroke that began elsewhere (focus moved, a window opened or closed) does nothing.
    if ((Key == VK_RETURN || Key == VK_SPACE) && Key == FPressedKey) {
        // Forgotten before the click, since the handler may open a window and take the focus away.
        FPressedKey = 0;
        const QPointer<TSbButton> alive(this);
        Click();
        if (!alive)
            return;
    }
    Repaint();
}

void TSbButton::focusOutEvent(QFocusEvent* e)
{
    // A key held while the focus left (to another control or window) is no longer released here.
    if (FPressedKey != 0) {
        // Only a key press is dropped; a press held with the mouse survives the loss of focus.
        FPressedKey = 0;
        bDown = false;
    }
    TCustomControl::focusOutEvent(e);
}

void TSbButton::EnabledChanged()
{
    // A button disabled while held must not click on release: MouseUp then finds bDown false, and
    // KeyUp finds no pressed key.
    bDown = false;
    FPressedKey = 0;
    Repaint();
}

bool TSbButton::DialogChar(QChar Key, TShiftState)
{
    if (!IsAccel(Key, FCaption) || !Reachable())
        return false;
    Click();
    return true;
}

void TSbButton::Accelerate()
{
    if (Reachable())
        Click();
}

bool TSbButton::DialogKey(std::uint16_t Key, TShiftState Shift)
{
    const bool noModifiers = !(Shift & (TShiftStateItem::ssShift | TShiftStateItem::ssCtrl | TShiftStateItem::ssAlt));
    const bool enter = Key == VK_RETURN && FDefault;
    const bool escape = Key == VK_ESCAPE && FCancel && noModifiers && Visible() && Enabled();
    if (!enter && !escape)
        return false;
    // A focused push button takes Enter itself; this one, focused, does so here. No push button takes Escape,
    // so the form's Cancel button does whatever has the focus.
    if (const QWidget* active = window()->focusWidget(); enter && active && active != this) {
        // Goes by class name: a focused QPushButton or another TSbButton keeps its Enter, while a
        // QRadioButton lets it through to the default button.
        const QString cls = QString::fromLatin1(active->metaObject()->className()).toUpper();
        if (cls.contains(QLatin1String("BUTTON")) && !cls.contains(QLatin1String("RADIOBUTTON")))
            return false;
    }
    Click();
    return true;
}
