/*
 * Steps a number, a date or a time of day held as text in a single-line edit, and guards what can
 * be typed, pasted or dropped into it. A click on a button, first or repeated by the timer, passes
 * through the button pair to the edit's step handlers, where the arrow and page keys arrive too. A
 * step reads the value out of the text, adds a signed increment, clamps the result and writes it
 * back, so the text is the working state and typed but unconfirmed input counts. For dates and
 * times the caret position chooses the field that moves. Typing itself is not clamped; the range
 * is restored when the field is left.
 */
#include "grid/edit/editors/vxgspin.h"
#include "platform/Property.h"
#include "grid/model/GridText.h"
#include "grid/foundation/GridDraw.h"
#include "grid/model/GridFilter.h"
#include "grid/foundation/ThemeBinding.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "platform/Beep.h"
#include "platform/DecimalSeparator.h"
#include "platform/LocaleFormats.h"
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <algorithm>
#include <array>
#include <QFontMetrics>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <cmath>

namespace {

// The built-in arrow of the vertical buttons: black on olive, olive being the transparent bottom-left pixel.
TBitmap BuiltInArrow(bool up)
{
    TBitmap b(9, 6);
    TCanvas& c = b.Canvas();
    FillRectColor(c, Rect(0, 0, 9, 6), clOlive);
    // Row n is 2n + 1 pixels wide and centred on x = 4. For the up arrow the one-pixel tip lies at
    // y = 1 and the seven-pixel base at y = 4; the down arrow mirrors that. The border around it
    // stays olive, the bottom-left pixel included, as the transparency needs.
    for (int row = 0; row < 4; ++row) {
        const int y = 1 + (up ? row : 3 - row);
        FillRectColor(c, Rect(4 - row, y, 5 + row, y + 1), clBlack);
    }
    c.Release();
    b.SetTransparent(true);
    return b;
}

// Position (from 1) of the n-th occurrence of ch in s, 0 when there are fewer.
int NthPos(const QString& s, QChar ch, int n)
{
    // Starting at -1 makes the first search begin at index 0. In "01/02/2024" the first "/" gives
    // 3 and the second 6, which are also the caret offsets just behind those separators; Step
    // relies on that.
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = s.indexOf(ch, at + 1);
        if (at < 0)
            return 0;
    }
    return int(at) + 1;
}

// Built from a fresh QLocale on each call, so a change of the default locale takes effect at once.
QChar DecimalSep() { return DecimalSeparatorOf(QLocale()); }

// A "-" (or the character) somewhere in the text outside the selected range.
bool HoldsOutsideSelection(const QString& text, QChar ch, int selStart, int selLength)
{
    // Characters inside the selection don't count, because the typed key is about to replace them.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == ch && (i < selStart || i >= selStart + selLength))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- TVxTimerSpeedButton

TVxTimerSpeedButton::TVxTimerSpeedButton(TVxgSpinButton* AOwner) : TSpeedButton(AOwner), FOwner(AOwner) {}

// Defined here, where QTimer is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete the timer.
TVxTimerSpeedButton::~TVxTimerSpeedButton() = default;

void TVxTimerSpeedButton::SetButtonDirection(TButtonDirection value)
{
    SetPropertyAlways(FButtonDirection, value, [this] { Invalidate(); });
}

void TVxTimerSpeedButton::SetIsWinXP(bool value)
{
    SetPropertyAlways(FIsWinXP, value, [this] { Invalidate(); });
}

void TVxTimerSpeedButton::SetFlat(bool value)
{
    SetPropertyAlways(FFlat, value, [this] { Invalidate(); });
}

// Starts the repeat on top of the ordinary press. The timer is created on the first press that
// allows repeating and reused afterwards.
void TVxTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (FTimeBtnState.testFlag(TTimeBtnStateItem::tbAllowTimer)) {
        if (!FRepeatTimer) {
            FRepeatTimer = std::make_unique<QTimer>();
            QObject::connect(FRepeatTimer.get(), &QTimer::timeout, this, [this] { TimerExpired(); });
        }
        // The first repeat waits 400 ms. This must be set on each press, since TimerExpired leaves
        // the interval at 100 ms.
        FRepeatTimer->setInterval(400);
        FRepeatTimer->start();
    }
    if (parentWidget())
        parentWidget()->update();
}

void TVxTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    // No timer exists if the button was never pressed with tbAllowTimer set.
    if (FRepeatTimer)
        FRepeatTimer->stop();
    if (parentWidget())
        parentWidget()->update();
}

void TVxTimerSpeedButton::TimerExpired()
{
    FRepeatTimer->setInterval(100);
    // The timer keeps running while the condition fails, so clicks resume without the 400 ms wait
    // once it holds again.
    if (Down() && Dragging()) {
        try {
            Click();
        } catch (...) {
            // Stop before passing the exception on, or a failing click handler would be called
            // again every 100 ms.
            FRepeatTimer->stop();
            throw;
        }
    }
}

// Tries three looks in turn: plain colours if the pair has a button colour, then the system theme,
// then the classic button face. Each look that succeeds returns early.
void TVxTimerSpeedButton::Paint()
{
    TCanvas& c = Canvas();
    const TRect r = ClientRect();
    if (FOwner->ButtonColor() != clNone) {
        const TColor color = Down()             ? FOwner->ButtonColorDown()
                             : MouseInControl() ? FOwner->ButtonColorHot()
                                                : FOwner->ButtonColor();
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.Brush().SetColor(color);
        c.Pen().SetColor(color);
        c.Rectangle(r);
        c.Brush().SetColor(clBlack);
        c.Pen().SetColor(clBlack);
        // The arrow's offsets count from the button's top-left corner and don't depend on its
        // size.
        const int x = r.Left, y = r.Top;
        switch (FButtonDirection) {
        case TButtonDirection::bdLeft: c.Polygon({{x + 5, y + 5}, {x + 3, y + 7}, {x + 5, y + 9}}); break;
        case TButtonDirection::bdRight: c.Polygon({{x + 3, y + 5}, {x + 5, y + 7}, {x + 3, y + 9}}); break;
        case TButtonDirection::bdUp: c.Polygon({{x + 4, y + 4}, {x + 8, y + 4}, {x + 6, y + 2}}); break;
        case TButtonDirection::bdDown: c.Polygon({{x + 4, y + 2}, {x + 8, y + 2}, {x + 6, y + 4}}); break;
        }
        return;
    }
    const TThemeApiTable& api = VxXPVS().ThemeApi();
    if (FIsWinXP && VxXPVS().ThemeApiLoaded()) {
        const HTHEME theme = api.OpenThemeData(FOwner, QStringLiteral("spin"));
        // A zero handle means the theme offers no data for this class, and painting falls through
        // to the classic look.
        if (theme != 0) {
            int part = 1;
            switch (FButtonDirection) {
            case TButtonDirection::bdUp: part = 1; break;
            case TButtonDirection::bdDown: part = 2; break;
            case TButtonDirection::bdRight: part = 3; break;
            case TButtonDirection::bdLeft: part = 4; break;
            }
            // Pressed takes precedence over hovered: state 3 while down, 2 under the mouse, 1
            // otherwise.
            api.DrawThemeBackground(theme, c, part, Down() ? 3 : MouseInControl() ? 2 : 1, r);
            api.CloseThemeData(theme);
            return;
        }
    }
    if (FButtonDirection == TButtonDirection::bdLeft || FButtonDirection == TButtonDirection::bdRight) {
        // The classic frame control has no sideways arrow here: the face, then the arrow drawn on it.
        DrawFrameControl(c, r, DFC_BUTTON, DFCS_BUTTONPUSH | (Down() ? DFCS_PUSHED : 0) | (FFlat ? DFCS_FLAT : 0));
        // The arrow moves one pixel right and down with the pressed face.
        const int shift = Down() ? 1 : 0;
        const int cx = r.Left + r.Width() / 2 + shift, cy = r.Top + r.Height() / 2 + shift;
        c.Brush().SetColor(clBtnText);
        c.Pen().SetColor(clBtnText);
        if (FButtonDirection == TButtonDirection::bdLeft)
            c.Polygon({{cx + 1, cy - 3}, {cx - 2, cy}, {cx + 1, cy + 3}});
        else
            c.Polygon({{cx - 1, cy - 3}, {cx + 2, cy}, {cx - 1, cy + 3}});
        return;
    }
    // The toolkit speed button's face with the glyph.
    const bool down = Down();
    // A flat button gets a raised frame only while pressed or under the mouse. Otherwise it is a
    // plain face, or nothing but the glyph when transparent.
    if (!FFlat || down || MouseInControl())
        DrawFrameControl(c, r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
    else if (!Transparent())
        FillRectColor(c, r, clBtnFace);
    DrawGlyph(c, r);
}

// ---------------------------------------------------------------- TVxgSpinButton

TVxgSpinButton::TVxgSpinButton(QWidget* AOwner) : TCustomControl(AOwner)
{
    // Qt then doesn't erase the background before a paint event.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FUpButton = new TVxTimerSpeedButton(this);
    FDownButton = new TVxTimerSpeedButton(this);
    // Both buttons share the same handlers; the captured pointer tells BtnClick and BtnMouseDown
    // which one was used. Without tbAllowTimer a held button would click only once.
    for (TVxTimerSpeedButton* b : {FUpButton, FDownButton}) {
        b->SetTimeBtnState(TTimeBtnStateItem::tbAllowTimer);
        b->OnClick = [this, b](QObject*) { BtnClick(b); };
        b->OnMouseDown = [this, b](QObject*, TMouseButton Button, TShiftState, int, int) { BtnMouseDown(b, Button); };
        b->show();
    }
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    FUpButton->SetButtonDirection(TButtonDirection::bdUp);
    FDownButton->SetButtonDirection(TButtonDirection::bdDown);
    // Has to be set before any focus or key handling, as SetFocusBtn, DoEnter, DoExit and KeyDown
    // use it without a null check.
    FFocusedButton = FUpButton;
    SetBounds(0, 0, 15, 25);
}

void TVxgSpinButton::SetUpGlyph(const TBitmap* value)
{
    if (value)
        FUpButton->SetGlyph(*value);
    else {
        FUpButton->SetGlyph(BuiltInArrow(true));
        // The built-in bitmap holds a single picture, so a count left over from an earlier glyph
        // with several pictures must be reset.
        FUpButton->SetNumGlyphs(1);
    }
}

void TVxgSpinButton::SetDownGlyph(const TBitmap* value)
{
    if (value)
        FDownButton->SetGlyph(*value);
    else {
        FDownButton->SetGlyph(BuiltInArrow(false));
        FDownButton->SetNumGlyphs(1);
    }
}

// In the horizontal layout "up" is the right-hand button and "down" the left-hand one. The width
// returns to the minimum of the new layout, 20 or 15, and SetBounds lays the buttons out again.
void TVxgSpinButton::SetDirection(TSpinDirection value)
{
    FDirection = value;
    const bool horizontal = value == TSpinDirection::spHorizontal;
    FUpButton->SetButtonDirection(horizontal ? TButtonDirection::bdRight : TButtonDirection::bdUp);
    FDownButton->SetButtonDirection(horizontal ? TButtonDirection::bdLeft : TButtonDirection::bdDown);
    SetBounds(x(), y(), horizontal ? 20 : 15, height());
}

void TVxgSpinButton::SetIsWinXP(bool value)
{
    FIsWinXP = value;
    FUpButton->SetIsWinXP(value);
    FDownButton->SetIsWinXP(value);
}

void TVxgSpinButton::AdjustSize()
{
    // The resize further down can bring resizeEvent back into this method; the flag ends that
    // inner call.
    if (FAdjusting)
        return;
    int w = width();
    const int h = height();
    if (FDirection == TSpinDirection::spVertical) {
        w = std::max(w, 15);
        FUpButton->setGeometry(0, 0, w, h / 2);
        const int uh = FUpButton->height();
        // The buttons share one pixel row, so their borders don't double up. At a height of 25 the
        // upper one covers rows 0 to 11 and the lower one starts at 11 with a height of 14, ending
        // exactly at 25.
        FDownButton->setGeometry(0, uh - 1, w, h - uh + 1);
    } else {
        w = std::max(w, 20);
        FDownButton->setGeometry(0, 0, w / 2, h);
        FUpButton->setGeometry(w / 2 + 1, 0, w / 2, h);
    }
    // The children are already placed for the raised width; only the pair itself still has to grow
    // to it.
    if (w != width()) {
        FAdjusting = true;
        resize(w, h);
        FAdjusting = false;
    }
}

void TVxgSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    setGeometry(ALeft, ATop, AWidth, AHeight);
    AdjustSize();
}

void TVxgSpinButton::resizeEvent(QResizeEvent* e)
{
    TCustomControl::resizeEvent(e);
    AdjustSize();
}

// Moves the current-button role, which the space key acts on. Nothing changes while the pair is no
// tab stop or is disabled.
void TVxgSpinButton::SetFocusBtn(TVxTimerSpeedButton* Btn)
{
    if (!TabStop() || !isEnabled() || Btn == FFocusedButton)
        return;
    // Clears only the focus bit. Assigning an empty state would also drop tbAllowTimer and end the
    // button's auto-repeat.
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~TTimeBtnState(TTimeBtnStateItem::tbFocusRect));
    FFocusedButton->Invalidate();
    FFocusedButton = Btn;
    if (hasFocus())
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | TTimeBtnStateItem::tbFocusRect);
    Invalidate();
    FUpButton->Invalidate();
    FDownButton->Invalidate();
}

void TVxgSpinButton::DoEnter()
{
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | TTimeBtnStateItem::tbFocusRect);
    FFocusedButton->Invalidate();
    TCustomControl::DoEnter();
}

void TVxgSpinButton::DoExit()
{
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~TTimeBtnState(TTimeBtnStateItem::tbFocusRect));
    FFocusedButton->Invalidate();
    TCustomControl::DoExit();
}

// Space clicks the current button, while the arrows first make their own button current. Key is
// left as it is, so the base class sees it as well.
void TVxgSpinButton::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_SPACE: BtnClick(FFocusedButton); break;
    case VK_UP:
        SetFocusBtn(FUpButton);
        BtnClick(FUpButton);
        break;
    case VK_DOWN:
        SetFocusBtn(FDownButton);
        BtnClick(FDownButton);
        break;
    default: break;
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TVxgSpinButton::BtnMouseDown(TVxTimerSpeedButton* Btn, TMouseButton Button)
{
    if (Button != TMouseButton::mbLeft)
        return;
    SetFocusBtn(Btn);
    // A linked control that can take the focus gets it, so typing continues there after a press.
    // The pair takes the focus itself only when no control is linked; a linked but hidden or
    // disabled one leaves the focus where it is.
    QWidget* fc = FFocusControl;
    if (fc && fc->focusPolicy() != Qt::NoFocus && fc->isEnabled() && fc->isVisible() && !fc->hasFocus())
        fc->setFocus(Qt::MouseFocusReason);
    else if (!fc && TabStop() && !hasFocus() && isEnabled())
        SetFocus();
}

void TVxgSpinButton::BtnClick(TVxTimerSpeedButton* Btn)
{
    if (Btn == FUpButton && OnUpClick)
        OnUpClick(this);
    if (Btn == FDownButton && OnDownClick)
        OnDownClick(this);
}

// ---------------------------------------------------------------- TVxgSpinEdit

TVxgSpinEdit::TVxgSpinEdit(QWidget* AOwner) : TCustomMaskEdit(AOwner)
{
    // The button pair comes first, because PlaceButton and AdjustEditRect both read its width.
    FButton = new TVxgSpinButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    // A press on the buttons thus puts the keyboard focus into the edit.
    FButton->SetFocusControl(this);
    FButton->OnUpClick = [this](QObject* Sender) { SpinUpClick(Sender); };
    FButton->OnDownClick = [this](QObject* Sender) { SpinDownClick(Sender); };
    FButton->show();
    setText(QStringLiteral("0"));
    PlaceButton();
    AdjustEditRect();
}

TVxgSpinEdit::~TVxgSpinEdit() = default;

// With the initial limits 0 and 100, 150 becomes 100 and -5 becomes 0.
std::int32_t TVxgSpinEdit::ClampValue(std::int32_t v) const
{
    if (FMinValue == FMaxValue)
        return v;
    return v < FMinValue ? FMinValue : v > FMaxValue ? FMaxValue : v;
}

double TVxgSpinEdit::ClampFloatValue(double v) const
{
    if (FMinFloatValue == FMaxFloatValue)
        return v;
    return v < FMinFloatValue ? FMinFloatValue : v > FMaxFloatValue ? FMaxFloatValue : v;
}

// Both limits start at 0, which counts as no range, so dates and times are unlimited until limits
// are set.
TDateTime TVxgSpinEdit::ClampDateValue(TDateTime v) const
{
    if (FMinDateValue == FMaxDateValue)
        return v;
    return v < FMinDateValue ? FMinDateValue : v > FMaxDateValue ? FMaxDateValue : v;
}

// Empty text counts as 0, while text that is no integer or doesn't fit an int yields the minimum.
// The result is not clamped: a typed 150 comes back as 150 until the field is left.
int TVxgSpinEdit::Value() const
{
    const QString s = text().trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    return ok ? v : FMinValue;
}

void TVxgSpinEdit::SetValue(int NewValue)
{
    setText(QString::number(ClampValue(NewValue)));
    if (!FEditorEnabled)
        selectAll();
}

bool TVxgSpinEdit::ReadFloatText(const QString& Text, double& Value)
{
    return ReadNumber(Text, Value);
}

double TVxgSpinEdit::FloatValue() const
{
    // Preloaded with the minimum, which is the result when the reader leaves the variable
    // untouched; its success flag is not looked at.
    double v = FMinFloatValue;
    ReadFloatText(text(), v);
    return v;
}

void TVxgSpinEdit::SetFloatValue(double NewValue)
{
    // Clamped in both forms, so that leaving the field brings a general-form value back into range too.
    const double v = ClampFloatValue(NewValue);
    // Precision 0 means the general form with up to 15 significant digits: 3.14159 stays as it is,
    // while precision 2 writes 3.14. QString::number writes a dot in either form, hence the
    // replacement that follows.
    QString s = FPrecision != 0 ? QString::number(v, 'f', FPrecision) : QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), DecimalSep());
    setText(s);
}

TDateTime TVxgSpinEdit::DateValue() const
{
    const QString s = text();
    // "0" is the text the constructor puts in, so a fresh edit switched to dates starts from the
    // current moment. Other text that can't be read as a date gives the minimum date.
    if (s == QLatin1String("0") || s.isEmpty())
        return Now();
    TDateTime v = FMinDateValue;
    return ParseShortDate(s, v) ? v : FMinDateValue;
}

void TVxgSpinEdit::SetTextKeepCaret(const QString& s)
{
    // setText moves the cursor to the end. Without restoring it, a second step would hit the last
    // field instead of the one the user is in.
    const int caret = SelStart();
    setText(s);
    setCursorPosition(caret);
}

void TVxgSpinEdit::SetDateValue(TDateTime NewValue)
{
    // Records the last value set; DateValue() doesn't use it and reads the text instead.
    FDateValue = ClampDateValue(NewValue);
    SetTextKeepCaret(FormatShortDate(FDateValue));
}

TDateTime TVxgSpinEdit::TimeValue() const
{
    TDateTime v = 0;
    // Text that is no time of day counts as midnight.
    return ParseTimeOfDay(text(), v) ? v : 0;
}

void TVxgSpinEdit::SetTimeValue(TDateTime NewValue)
{
    FTimeValue = ClampDateValue(NewValue);
    SetTextKeepCaret(FormatTimeOfDay(FTimeValue, FShowSeconds));
}

// Reads the present text by the rules of the new type and writes it back in that type's form.
// "12.5" switched to sptNormal is no integer, for example, so the minimum appears.
void TVxgSpinEdit::SetSpinType(TVxgSpinType value)
{
    FSpinType = value;
    switch (value) {
    case TVxgSpinType::sptNormal: SetValue(Value()); break;
    case TVxgSpinType::sptFloat: SetFloatValue(FloatValue()); break;
    case TVxgSpinType::sptDate: SetDateValue(DateValue()); break;
    case TVxgSpinType::sptTime: SetTimeValue(TimeValue()); break;
    }
}

void TVxgSpinEdit::SetPrecision(std::int32_t value)
{
    FPrecision = value;
    if (FSpinType == TVxgSpinType::sptFloat)
        SetFloatValue(FloatValue());
}

// The pair's width changes with its direction, so it must be turned before it is placed and before
// the text margin is computed from it.
void TVxgSpinEdit::SetDirection(TSpinDirection value)
{
    FDirection = value;
    FButton->SetDirection(value);
    PlaceButton();
    AdjustEditRect();
}

void TVxgSpinEdit::SetEditAlign(TEditAlign value)
{
    FEditAlign = value;
    switch (value) {
    case TEditAlign::eaLeft: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    case TEditAlign::eaRight: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case TEditAlign::eaCenter: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    }
}

void TVxgSpinEdit::SetSpinFlat(bool value)
{
    FButton->UpButton()->SetFlat(value);
    FButton->DownButton()->SetFlat(value);
    FSpinFlat = value;
}

void TVxgSpinEdit::SetSpinTransparent(bool value)
{
    FButton->UpButton()->SetTransparent(value);
    FButton->DownButton()->SetTransparent(value);
    FSpinTransparent = value;
    PlaceButton();
    AdjustEditRect();
}

void TVxgSpinEdit::SetIsWinXP(bool value)
{
    FIsWinXP = value;
    FButton->SetIsWinXP(value);
}

void TVxgSpinEdit::SetBorderStyle(TBorderStyle value)
{
    TCustomMaskEdit::SetBorderStyle(value);
    PlaceButton();
    AdjustEditRect();
}

// Adds a quarter of the smaller of the application font's and the edit font's height as padding.
// With both at 16 that makes 16 + 4 + 2 = 22, or 26 with a single border.
int TVxgSpinEdit::MinimumHeight() const
{
    const int hs = QFontMetrics(QApplication::font()).height();
    const int hf = QFontMetrics(font()).height();
    const int i = std::min(hs, hf);
    return hf + i / 4 + 2 + (BorderStyle() == TBorderStyle::bsSingle ? 4 : 0);
}

void TVxgSpinEdit::PlaceButton()
{
    // Client coordinates start inside the frame.
    const int f = FrameWidth();
    const int d = BorderStyle() == TBorderStyle::bsNone ? 1 : 5;
    // For a width of 100, a 15-pixel pair, a frame of 2 and a single border, the left edge is 2 +
    // 100 - 15 - 5 = 82.
    FButton->SetBounds(f + width() - FButton->width() - d, f, FButton->width(), height() - d);
}

void TVxgSpinEdit::AdjustEditRect()
{
    const int m = BorderStyle() == TBorderStyle::bsNone ? 3 : 0;
    // The right margin keeps the text from running under the buttons: 17 pixels for a 15-pixel
    // pair with a border, 20 without.
    setTextMargins(m, m, FButton->width() + 2 + m, 0);
}

void TVxgSpinEdit::resizeEvent(QResizeEvent* e)
{
    TCustomMaskEdit::resizeEvent(e);
    const int minimum = MinimumHeight();
    if (height() < minimum) {
        // This resize raises another resizeEvent, which does the placing at the corrected height.
        resize(width(), minimum);
        return;
    }
    PlaceButton();
    AdjustEditRect();
}

// Sign is 1 or -1. Page changes the amount for floats only; the other types take their usual step.
void TVxgSpinEdit::Step(int Sign, bool Page)
{
    if (isReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
    case TVxgSpinType::sptNormal: SetValue(Value() + Sign * FIncrement); break;
    case TVxgSpinType::sptFloat:
        SetFloatValue(FloatValue() + Sign * (Page ? FIncrementFloatPage : FIncrementFloat));
        break;
    case TVxgSpinType::sptDate: {
        const QString format = ShortDateFormat().toUpper();
        const qsizetype d = format.indexOf(QLatin1Char('D')), m = format.indexOf(QLatin1Char('M')),
                        y = format.indexOf(QLatin1Char('Y'));
        FUsDates = m < d;
        const int p = SelStart();
        const QChar sep = DateSeparatorChar();
        // In "2024-03-15" these are 5 and 8, so a caret at 0 to 4 means the year, 5 to 7 the month
        // and 8 onwards the day. Text without separators gives 0 for both, and the format's last
        // field moves.
        const int s1 = NthPos(text(), sep, 1), s2 = NthPos(text(), sep, 2);
        const TDateTime v = DateValue();
        const QDateTime dt = FromDateTime(v);
        // The field the caret stands in, in the order the format writes them (a year first in "yyyy-MM-dd").
        enum TPart { Day, Month, Year };
        std::array<std::pair<qsizetype, TPart>, 3> order{{{d, Day}, {m, Month}, {y, Year}}};
        // Sorting by position in the format gives the field order: "yyyy-MM-dd" has its letters at
        // 0, 5 and 8, hence year, month, day.
        std::sort(order.begin(), order.end());
        const TPart part = order[p < s1 ? 0 : p < s2 ? 1 : 2].second;
        // Month and year steps keep the time of day and clamp the day to the target month (29 February
        // stepped by a year becomes 28 February).
        switch (part) {
        // A TDateTime counts in days, so the sign alone is a step of one day.
        case Day: SetDateValue(v + Sign); break;
        // UTC has no daylight-saving gaps, so the kept time of day exists on the target date.
        case Month: SetDateValue(ToDateTime(QDateTime(dt.date().addMonths(Sign), dt.time(), Qt::UTC))); break;
        case Year: SetDateValue(ToDateTime(QDateTime(dt.date().addYears(Sign), dt.time(), Qt::UTC))); break;
        }
        break;
    }
    case TVxgSpinType::sptTime: {
        const int p = SelStart();
        const QChar sep = TimeSeparatorChar();
        const int t1 = NthPos(text(), sep, 1), t2 = NthPos(text(), sep, 2);
        int seconds;
        // In "10:30:45" the positions are 3 and 6: a caret at 0 to 2 moves the hours, 3 to 5 the
        // minutes, 6 onwards the seconds. With seconds hidden, everything behind the first
        // separator is minutes.
        if (p < t1)
            seconds = FIncrementHours * 3600;
        else if (FShowSeconds && p >= t2)
            seconds = FIncrementSeconds;
        else
            seconds = FIncrementMinutes * 60;
        // Times are fractions of a day, so an hour is 3600 / 86400, about 0.0417.
        const TDateTime step = seconds / 86400.0;
        if (Sign > 0)
            SetTimeValue(TimeValue() + step);
        else {
            // Adding a whole day first lets the time wrap backwards past midnight: 00:00 less an
            // hour gives 23:00. For 10:00 the sum is 1.375, and taking the day off again leaves
            // 09:00.
            TDateTime t = TimeValue() + 1.0 - step;
            if (t > 1.0)
                t -= 1.0;
            SetTimeValue(t);
        }
        break;
    }
    }
}

// The buttons and the keys both come through here or StepDown, so a descendant overriding the two
// sees either kind of step.
void TVxgSpinEdit::StepUp(bool Page)
{
    Step(1, Page);
}

void TVxgSpinEdit::StepDown(bool Page)
{
    Step(-1, Page);
}

// Starts from a broad list of possible characters and then only withdraws acceptance, rule by
// rule, for the current type, caret and selection. A later rule can't bring a refused key back.
bool TVxgSpinEdit::AcceptChar(QChar Key)
{
    const char16_t k = Key.unicode();
    if (k == 8)
        return FEditorEnabled;
    const QChar dec = DecimalSep(), thou = ThousandSeparatorChar(), tsep = TimeSeparatorChar(),
                dsep = DateSeparatorChar(), minus = QLatin1Char('-');
    const QString s = text();
    const int selStart = SelStart(), selLength = SelLength();
    const bool numeric = FSpinType == TVxgSpinType::sptNormal || FSpinType == TVxgSpinType::sptFloat;
    // Lets a date or time separator through in a number field when it doubles as a number
    // character, such as a "." that is both date and decimal separator.
    auto numberLike = [&](QChar c) { return c == dec || c == thou || c == minus || c == QLatin1Char('+'); };

    bool accept = Key == dec || Key == thou || Key == tsep || Key == dsep || Key.isNumber() || Key == minus ||
                  (k < 32 && k != 13);
    if (Key == tsep && FSpinType != TVxgSpinType::sptTime && !(numberLike(tsep) && numeric))
        accept = false;
    if (Key == dsep && FSpinType != TVxgSpinType::sptDate && !(numberLike(dsep) && numeric))
        accept = false;
    // With "-5" wholly selected a new minus passes, since it replaces the old one.
    if (Key == minus && (selStart > 0 || HoldsOutsideSelection(s, minus, selStart, selLength)))
        accept = false;
    // Undo, redo and paste (Ctrl+Z, Ctrl+Y, Ctrl+V) pass: Ctrl+Z took nothing back, and a paste keeps the one rule
    // of every road in. Copy and cut stay refused.
    if (FSpinType == TVxgSpinType::sptNormal && !Key.isNumber() && Key != minus && k != 26 && k != 25 && k != 22)
        accept = false;
    if (FSpinType == TVxgSpinType::sptFloat && k != 27 && k != 13 && k != 8) {
        if (Key == thou)
            accept = false;
        if (Key == dec && HoldsOutsideSelection(s, dec, selStart, selLength))
            accept = false;
        // One-based, so it is also the caret offset just behind the separator. With precision 2,
        // "3.14" gives 2 and is full: another digit is refused at offset 2 or later, but accepted
        // before the separator or over a selection.
        const int d = int(s.indexOf(dec)) + 1;
        if (FPrecision > 0 && d > 0 && selStart >= d && selLength == 0 && s.size() >= d + FPrecision)
            accept = false;
    }
    if (FSpinType == TVxgSpinType::sptTime && Key == tsep && s.count(tsep) >= 2)
        accept = false;
    if (!FEditorEnabled && k >= 32)
        accept = false;
    return accept;
}

void TVxgSpinEdit::SpinUpClick(QObject*)
{
    StepUp(false);
}

void TVxgSpinEdit::SpinDownClick(QObject*)
{
    StepDown(false);
}

bool TVxgSpinEdit::WMKeyDown(std::uint16_t Key, TShiftState)
{
    switch (Key) {
    case VK_PRIOR: StepUp(true); return true;
    case VK_NEXT: StepDown(true); return true;
    case VK_UP: StepUp(false); return true;
    case VK_DOWN: StepDown(false); return true;
    default: return false;
    }
}

void TVxgSpinEdit::WMChar(QChar& Key, bool Keypad)
{
    // Where the decimal separator is a comma, the keypad's dot becomes a comma and the main
    // keyboard's dot stays a dot.
    if (FExcelStyleDecimalSeparator && Key == QLatin1Char('.') && Keypad)
        Key = DecimalSep();
}

void TVxgSpinEdit::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        // The Tab is posted, not sent, so Qt handles it as an ordinary key press after this
        // handler has returned.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
    // Delete changes the text without passing AcceptChar, so it has to be stopped here while
    // typing is off.
    if (Key == VK_DELETE && !FEditorEnabled)
        Key = 0;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TVxgSpinEdit::KeyPress(QChar& Key)
{
    if (!AcceptChar(Key)) {
        // The null character tells the caller that nothing is left to insert; the base class isn't
        // called.
        Key = QChar();
        MessageBeep(0);
        return;
    }
    TCustomMaskEdit::KeyPress(Key);
}

void TVxgSpinEdit::WMPaste(QClipboard::Mode Mode)
{
    if (!FEditorEnabled || isReadOnly())
        return;
    if (FSpinType == TVxgSpinType::sptTime) {
        // A whole time is the value, wherever the caret stands; pieces of one go in only where the user put the
        // caret or a selection, never at a middle click's point.
        const QString pasted = QGuiApplication::clipboard()->text(Mode);
        if (const QTime t = PastedTime(pasted); t.isValid()) {
            // Converts milliseconds to a fraction of a day: noon is 43200000 / 86400000 = 0.5.
            SetTimeValue(t.msecsSinceStartOfDay() / 86400000.0);
            Pasted();
            return;
        }
        if (Mode != QClipboard::Clipboard)
            return;
    }
    // One rule for the key, the menu and the middle click: what the field would show is a number, or nothing goes in.
    QString after = text();
    // Works out the result on a copy before the edit changes. With "12" showing, the 2 selected
    // and "34" pasted, the text to check is "134".
    after.replace(SelStart(), SelLength(), QGuiApplication::clipboard()->text(Mode));
    if (!HoldsPasted(after)) {
        MessageBeep(0);
        return;
    }
    TCustomMaskEdit::WMPaste(Mode);
    Pasted();
}

void TVxgSpinEdit::dropEvent(QDropEvent* e)
{
    const QString before = text();
    // Here the base class inserts first and the check follows, so the former text is kept to put
    // back if the result is no number.
    TCustomMaskEdit::dropEvent(e);
    if (!e->isAccepted())
        return;
    if (!HoldsPasted(text())) {
        setText(before);
        MessageBeep(0);
        return;
    }
    Pasted();
}

// Checks only that the text is readable, not that it is in range; DoExit takes care of that. Dates
// and times pass unchecked.
bool TVxgSpinEdit::HoldsPasted(const QString& Text) const
{
    bool ok = true;
    double v = 0;
    switch (FSpinType) {
    case TVxgSpinType::sptNormal:
        Text.trimmed().toInt(&ok, 10);
        return ok;
    case TVxgSpinType::sptFloat:
        return ReadFloatText(Text, v);
    default:
        return true;
    }
}

void TVxgSpinEdit::WMCut()
{
    if (FEditorEnabled && !isReadOnly())
        TCustomMaskEdit::WMCut();
}

void TVxgSpinEdit::DoEnter()
{
    // Entering with the left button down leaves the selection alone, so the click can place the
    // caret. With typing off there is no use for a caret, and the whole text is selected anyway.
    if (AutoSelect() && (!(QApplication::mouseButtons() & Qt::LeftButton) || !FEditorEnabled))
        selectAll();
    TCustomMaskEdit::DoEnter();
}

// Rewrites the text only when clamping changes the value: with the initial limits a typed 150
// becomes 100, while a float in range keeps its typed form instead of being reformatted.
void TVxgSpinEdit::DoExit()
{
    TCustomMaskEdit::DoExit();
    switch (FSpinType) {
    case TVxgSpinType::sptNormal: {
        const int v = Value();
        if (ClampValue(v) != v)
            SetValue(v);
        break;
    }
    case TVxgSpinType::sptFloat: {
        const double v = FloatValue();
        if (ClampFloatValue(v) != v)
            SetFloatValue(v);
        break;
    }
    case TVxgSpinType::sptDate: {
        const TDateTime v = DateValue();
        if (ClampDateValue(v) != v)
            SetDateValue(v);
        break;
    }
    case TVxgSpinType::sptTime: {
        const TDateTime v = TimeValue();
        if (ClampDateValue(v) != v)
            SetTimeValue(v);
        break;
    }
    }
}
