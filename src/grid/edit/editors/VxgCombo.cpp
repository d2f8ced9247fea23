/*
 * Lets Qt run the combo box and paints a flat frame and button over the result. Qt events come in
 * through the overrides, which update the hover, focus and drop-down flags, call the notification
 * handlers and ask for a repaint; paintEvent then reads those flags to decide what to draw. Key
 * presses pass the handlers first and reach Qt only if none of them swallows the key. Every colour
 * change goes through ApplyColor, while separate fields remember which colour to go back to after
 * focus, after being disabled or when the flat look is turned off.
 */
#include "grid/edit/editors/VxgCombo.h"
#include "platform/Property.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/VxStyleIF.h"
#include "grid/foundation/ThemeBinding.h"
#include "grid/edit/editors/FlatFrame.h"
#include "platform/MaskEdit.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

TVxgCustomCombo::TVxgCustomCombo(QWidget* AOwner) : QComboBox(AOwner)
{
    // The scroll bar extent varies with the style, so the width is derived from it: an extent of
    // 16 gives a button of 18.
    FButtonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    FIsThemed = CommonControlsAtLeastV6();
    FLabel = new TControlLabel(this);
    // A combo made at run time starts from its own colour, so that leaving the focus goes back to it.
    FNormalColor = FColor;
    // A QComboBox starts without an edit, but the initial FStyle is csDropDown, which has one.
    setEditable(true);
    setMaxVisibleItems(8);
    // Without tracking, Qt sends move events only while a button is held, and FButtonHover would
    // not follow the pointer.
    setMouseTracking(true);
    // This signal follows typing, a choice in the list and changes by the program alike, so
    // OnChange runs for all three.
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    // Qt emits activated only for a choice by the user, not for setCurrentIndex; focusOutEvent
    // emits it by hand to reach OnSelect too.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (OnSelect)
            OnSelect(this);
    });
}

TVxgCustomCombo::~TVxgCustomCombo() = default;

void TVxgCustomCombo::SelectItem(const QString& AString)
{
    const int i = findText(AString, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        setCurrentIndex(i);
}

void TVxgCustomCombo::SetButtonWidth(int value)
{
    if (value > 13 && value <= 32) {
        FButtonWidth = value;
        update();
    }
}

void TVxgCustomCombo::SetFlat(bool value)
{
    // Applying the same value again would run ApplyColor and wipe out a focus colour now showing.
    if (value == FFlat)
        return;
    FFlat = value;
    SetCtl3D(!value);
    // The parent's colour goes only into FColor; FLoadedColor keeps the assigned one, so turning
    // the flat look off finds it again.
    if (FFlatParentColor && FFlat && parentWidget())
        ApplyColor(ParentColor());
    else
        ApplyColor(FLoadedColor);
    update();
}

void TVxgCustomCombo::SetEtched(bool value)
{
    SetPropertyAlways(FEtched, value, [this] { update(); });
}

void TVxgCustomCombo::SetFlatLineColor(TColor value)
{
    SetPropertyAlways(FFlatLineColor, value, [this] { update(); });
}

void TVxgCustomCombo::SetFlatParentColor(bool value)
{
    SetPropertyAlways(FFlatParentColor, value, [this] { update(); });
}

void TVxgCustomCombo::SetBorderColor(TColor value)
{
    SetProperty(FBorderColor, value, [this] { update(); });
}

void TVxgCustomCombo::SetDropWidth(int value)
{
    FDropWidth = value;
    // This is a lower bound: a list that is already wider is not narrowed.
    if (value > 0)
        view()->setMinimumWidth(value);
}

void TVxgCustomCombo::SetCtl3D(bool value)
{
    FCtl3D = value;
    setFrame(value);
}

void TVxgCustomCombo::SetStyle(TComboBoxStyle value)
{
    FStyle = value;
    // A line edit the combo drops is deleted later and stays its focus proxy until then: the focus given to the
    // combo in between lands on the hidden edit, and its deletion takes the focus away from the open editor.
    QLineEdit* dropped = value == TComboBoxStyle::csDropDownList ? lineEdit() : nullptr;
    // The edit has to be fetched before this call, since lineEdit() returns null after it. Only
    // csDropDownList goes without an edit; csSimple keeps one and differs in painting, where its
    // button is left out.
    setEditable(value != TComboBoxStyle::csDropDownList);
    if (dropped) {
        // The proxy is cleared first so that the combo itself takes the focus; deleting the edit
        // at once also discards the deferred deletion Qt has queued for it.
        setFocusProxy(nullptr);
        delete dropped;
    }
    update();
}

// What the program assigns is the colour the combo returns to: the run-time counterpart of a colour read from
// a form.
void TVxgCustomCombo::SetColor(TColor value)
{
    FLoadedColor = value;
    if (!(FHasFocus && FFocusColor != clNone))
        FNormalColor = value;
    ApplyColor(value);
}

// The one place that writes FColor, which keeps it in step with the palette. Both roles are set
// because a combo with an edit is filled from Base and one without is usually filled from Button.
// The fields holding the colours to return to are left to the callers.
void TVxgCustomCombo::ApplyColor(TColor value)
{
    FColor = value;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(value));
    p.setColor(QPalette::Button, ToQColor(value));
    setPalette(p);
}

TColor TVxgCustomCombo::ParentColor() const
{
    // Without a parent the combo's own colour stands in, so applying the result changes nothing.
    return parentWidget() ? FromQColor(parentWidget()->palette().color(QPalette::Window)) : FColor;
}

void TVxgCustomCombo::SetEnabled(bool value)
{
    setEnabled(value);
}

void TVxgCustomCombo::SetText(const QString& value)
{
    // Without an edit the text can only be that of an item: an unknown text gives index -1, which
    // clears the selection, whereas SelectItem leaves it alone.
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QStringList TVxgCustomCombo::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TVxgCustomCombo::SetItems(const QStringList& value)
{
    // Clearing drops the current item, and Qt normally makes the first item added to an empty
    // combo current, so OnChange can run while the list is being replaced.
    clear();
    addItems(value);
}

void TVxgCustomCombo::SetLabelFont(const TFont& value)
{
    if (!ParentFont())
        FLabel->SetFont(value);
}

void TVxgCustomCombo::showPopup()
{
    // Called before the list opens, so a handler can still fill or change the items.
    if (OnDropDown)
        OnDropDown(this);
    QComboBox::showPopup();
    FDroppedDown = true;
    // Only the button strip depends on the flag: with a width of 100 and a button of 18 it starts
    // at x = 82.
    update(QRect(width() - FButtonWidth, 0, FButtonWidth, height()));
}

void TVxgCustomCombo::hidePopup()
{
    QComboBox::hidePopup();
    FDroppedDown = false;
    update(QRect(width() - FButtonWidth, 0, FButtonWidth, height()));
    // Called last, so a handler already sees DroppedDown() as false.
    if (OnDropUp)
        OnDropUp(this);
}

void TVxgCustomCombo::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TVxgCustomCombo::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TVxgCustomCombo::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TVxgCustomCombo::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TVxgCustomCombo::DoExit()
{
    if (OnExit)
        OnExit(this);
}

// Runs KeyDown, then KeyPress, then Qt. A handler that sets the key to 0 or the character to null
// ends the processing there. Any other key code a handler writes is not passed on, as Qt receives
// the original event.
void TVxgCustomCombo::keyPressEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key != 0) {
        KeyDown(key, ShiftStateFromQt(e->modifiers(), QApplication::mouseButtons()));
        if (key == 0)
            return;
    }
    QChar ch = ToolkitCharOf(e);
    if (!ch.isNull()) {
        // Kept from before the handlers, so that a character replaced by a handler is noticed as
        // well as one changed by the case.
        const QChar typed = ch;
        KeyPress(ch);
        if (ch.isNull())
            return;
        if (FCharCase == TEditCharCase::ecUpperCase)
            ch = ch.toUpper();
        else if (FCharCase == TEditCharCase::ecLowerCase)
            ch = ch.toLower();
        // With ecUpperCase a typed "a" becomes "A" and is inserted here, replacing any selected
        // text. The return is needed, or Qt would also insert the "a" of the original event. An
        // unchanged character takes Qt's normal path.
        if (ch != typed && lineEdit()) {
            lineEdit()->insert(QString(ch));
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void TVxgCustomCombo::keyReleaseEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key != 0)
        KeyUp(key, ShiftStateFromQt(e->modifiers(), QApplication::mouseButtons()));
    QComboBox::keyReleaseEvent(e);
}

void TVxgCustomCombo::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    // Focus coming back from a popup is not a new entry, so OnEnter is not called a second time.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    FHasFocus = true;
    if (FFocusColor != clNone)
        ApplyColor(FFocusColor);
    update();
    DoEnter();
}

void TVxgCustomCombo::focusOutEvent(QFocusEvent* e)
{
    // As its edit finishes, Qt makes the first item that names the text but for its case the current one, and
    // its text the edit's: an item spelt alike is taken first, as Qt would take it.
    const QLineEdit* edit = lineEdit();
    // With the items "abc" and "ABC" and the typed text "ABC", Qt alone would settle on "abc".
    // This has to run before the base handler, which does that matching. When the current item
    // already has the text nothing is done, so OnSelect is not called needlessly.
    if (edit && !edit->text().isEmpty() && itemText(currentIndex()) != edit->text()) {
        if (const int exact = findText(edit->text(), Qt::MatchFixedString | Qt::MatchCaseSensitive); exact >= 0) {
            setCurrentIndex(exact);
            emit activated(exact);
        }
    }
    QComboBox::focusOutEvent(e);
    // Opening a popup, such as the list, is not an exit: FHasFocus and the focus colour stay, and
    // OnExit is not called.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    FHasFocus = false;
    // Restored before DoExit, so an exit handler reads the normal colour.
    if (FFocusColor != clNone && FNormalColor != clNone)
        ApplyColor(FNormalColor);
    update();
    DoExit();
}

void TVxgCustomCombo::enterEvent(QEnterEvent* e)
{
    QComboBox::enterEvent(e);
    if (FMouseInControl || !isEnabled())
        return;
    FMouseInControl = true;
    update();
    // Only in the active window, so that moving the pointer over a background window does not pull
    // the focus there.
    if (FAutoFocus && (!window() || window()->isActiveWindow()))
        setFocus(Qt::MouseFocusReason);
}

void TVxgCustomCombo::leaveEvent(QEvent* e)
{
    QComboBox::leaveEvent(e);
    if (FMouseInControl && isEnabled())
        FMouseInControl = false;
    FButtonHover = false;
    update();
}

void TVxgCustomCombo::mouseMoveEvent(QMouseEvent* e)
{
    QComboBox::mouseMoveEvent(e);
    const int x = int(e->position().x());
    const bool hover = width() - FButtonWidth < x && x < width();
    if (hover != FButtonHover) {
        FButtonHover = hover;
        update();
    }
}

void TVxgCustomCombo::changeEvent(QEvent* e)
{
    // A flat combo shows its parent's colour while disabled.
    if (e->type() == QEvent::EnabledChange && FFlat) {
        // Qt sends this event after the change, so isEnabled() gives the new state. FOldColor has
        // to be saved before ApplyColor overwrites FColor.
        if (!isEnabled()) {
            FOldParentColor = FParentColor;
            FOldColor = FColor;
            FParentColor = true;
            ApplyColor(ParentColor());
        } else {
            FParentColor = FOldParentColor;
            ApplyColor(FOldColor);
        }
    }
    QComboBox::changeEvent(e);
}

bool TVxgCustomCombo::ThemesActive() const
{
    return FIsThemed && VxXPVS().ThemedDrawing();
}

bool TVxgCustomCombo::Active() const
{
    return FMouseInControl || hasFocus();
}

bool TVxgCustomCombo::FocusBorderActive() const
{
    return Active() && FFocusBorder;
}

// The button's own colour goes first, then the theme, then the classic frame control. At 100 by 22
// with a button width of 18 the common rectangle is (85, 1, 99, 21); the coloured face shifts it
// to (84, 2, 98, 20) and the classic one widens it to (81, 2, 99, 20).
void TVxgCustomCombo::DrawButton(TCanvas& c)
{
    const bool mouseDown = QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
    TRect r = Rect(width() - FButtonWidth + 2, 0, width(), height());
    InflateRect(r, -1, -1);
    if (FButtonColor != clNone) {
        TColor brush = FButtonHover ? (mouseDown ? FButtonColorDown : FButtonColorHot) : FButtonColor;
        // A hot or pressed colour left at clNone falls back to the normal button colour.
        if (brush == clNone)
            brush = FButtonColor;
        r = Rect(r.Left - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        FillRectColor(c, r, brush);
        if (FButtonBorderColor != clNone) {
            c.Pen().SetColor(FButtonBorderColor);
            c.MoveTo(r.Left, r.Top);
            c.LineTo(r.Left, r.Bottom);
        }
        TColor text = mouseDown && FButtonTextColorDown != clNone ? FButtonTextColorDown : FButtonTextColor;
        if (text == clNone)
            text = clBlack;
        c.Brush().SetColor(text);
        c.Pen().SetColor(text);
        c.Polygon({{r.Left + 4, r.Top + 7}, {r.Left + 10, r.Top + 7}, {r.Left + 7, r.Top + 10}});
    } else if (ThemesActive()) {
        // The order matters: disabled wins over everything, then a press with the list open, then
        // hovering with no button held and the list closed.
        const int state = !isEnabled()                                  ? 4
                          : mouseDown && FDroppedDown                   ? 3
                          : FButtonHover && !mouseDown && !FDroppedDown ? 2
                                                                        : 1;
        const TThemeApiTable& api = VxXPVS().ThemeApi();
        const HTHEME theme = api.OpenThemeData(this, QStringLiteral("combobox"));
        api.DrawThemeBackground(theme, c, 1, state, r);
        api.CloseThemeData(theme);
    } else {
        r.Left -= 4;
        InflateRect(r, 0, -1);
        DrawFrameControl(c, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (isEnabled() ? DFCS_FLAT : DFCS_INACTIVE));
    }
}

void TVxgCustomCombo::DrawBorder(TCanvas& c)
{
    if ((isEnabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) ||
        (FIsVista && FBorderColor == clNone))
        return;
    TFlatFrame frame;
    frame.Enabled = isEnabled();
    frame.Themed = FIsThemed;
    frame.DisabledBorder = FDisabledBorder;
    frame.HasFocus = FHasFocus;
    frame.FocusBorderActive = FocusBorderActive();
    frame.BorderColor = FBorderColor;
    frame.FocusBorderColor = FFocusBorderColor;
    frame.ParentColor = ParentColor();
    frame.Color = FColor;
    frame.ButtonWidth = FButtonWidth;
    frame.FlatLineColor = FFlat ? FFlatLineColor : clNone;
    DrawFlatFrame(c, Rect(0, 0, width(), height()), frame);
    // csSimple has no button to cover, and on XP the themed button must stay visible.
    if (FStyle != TComboBoxStyle::csSimple && !(FIsWinXP && ThemesActive()))
        DrawFlatButtonFace(c, width(), height(), FButtonWidth, Active(), false);
}

void TVxgCustomCombo::paintEvent(QPaintEvent* e)
{
    // Qt paints first and closes its painter before ours opens, since a widget takes one active
    // painter at a time.
    QComboBox::paintEvent(e);
    if (FIsVista && FButtonColor == clNone)
        return;
    // A focus border colour alone counts only while focused; a disabled themed combo also counts
    // when its border is switched off.
    const bool own = FFlat || FButtonColor != clNone || FBorderColor != clNone ||
                     (FFocusBorderColor != clNone && FHasFocus) || (!isEnabled() && ThemesActive() && !FDisabledBorder);
    if (!own)
        return;
    QPainter painter(this);
    TCanvas c;
    c.BeginPaint(&painter);
    if (FStyle != TComboBoxStyle::csSimple)
        DrawButton(c);
    DrawBorder(c);
    c.EndPaint();
}
