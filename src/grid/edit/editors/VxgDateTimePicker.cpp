#include "grid/edit/editors/VxgDateTimePicker.h"
#include "platform/Property.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/VxStyleIF.h"
#include "grid/foundation/ThemeBinding.h"
#include "grid/edit/editors/FlatFrame.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <utility>

TFlatDateTimePicker::TFlatDateTimePicker(QWidget* AOwner, bool Custom)
    : TDateTimePicker(AOwner), FCustom(Custom), FBorderColor(Custom ? clBlack : clNone)
{
    FButtonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    FIsWinXP = WindowsAtLeastXP();
    FIsThemed = CommonControlsAtLeastV6();
    SetCtl3D(!Custom);
    setMouseTracking(true);
    // A date set otherwise than by typing (the arrows, the wheel, the calendar, the program) replaces the day typed,
    // and so does a day picked in the calendar that was the date already.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (!FTyping)
            FTypedDay = 0;
    });
    connect(this, &TDateTimePicker::DayPicked, this, [this] { FTypedDay = 0; });
}

void TFlatDateTimePicker::SetBorderStyle(TBorderStyle value)
{
    SetProperty(FBorderStyle, value, [this] { update(); });
}

void TFlatDateTimePicker::SetBorderColor(TColor value)
{
    SetProperty(FBorderColor, value, [this] { update(); });
}

void TFlatDateTimePicker::SetMetroStyle(bool value)
{
    SetProperty(FMetroStyle, value, [this] { update(); });
}

void TFlatDateTimePicker::SetCtl3D(bool value)
{
    FCtl3D = value;
    setFrame(value);
    update();
}

void TFlatDateTimePicker::DoEnter()
{
    FHasFocus = true;
    update();
    TDateTimePicker::DoEnter();
}

void TFlatDateTimePicker::DoExit()
{
    FHasFocus = false;
    update();
    TDateTimePicker::DoExit();
}

void TFlatDateTimePicker::enterEvent(QEnterEvent* e)
{
    TDateTimePicker::enterEvent(e);
    if (isEnabled()) {
        FMouseInControl = true;
        update();
    }
}

void TFlatDateTimePicker::leaveEvent(QEvent* e)
{
    TDateTimePicker::leaveEvent(e);
    if (isEnabled())
        FMouseInControl = false;
    FButtonHover = false;
    update();
}

void TFlatDateTimePicker::mouseMoveEvent(QMouseEvent* e)
{
    TDateTimePicker::mouseMoveEvent(e);
    const int x = int(e->position().x());
    const bool hover = width() - FButtonWidth < x && x < width();
    if (hover != FButtonHover) {
        FButtonHover = hover;
        update();
    }
}

// The focus coming back (from the calendar too) or a click ends the typing: a step after it is a step of its own.
bool TFlatDateTimePicker::event(QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
        FMovedOn = false;
        FDayDigit = false;
    }
    return TDateTimePicker::event(e);
}

bool TFlatDateTimePicker::ModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta;
}

// A separator, or Ctrl+Right, right after a character that filled its field and moved on steps nowhere: the move
// was its step, and a second would skip the next field ("28.02" gave the year the month's digits). Ctrl+Left and
// Ctrl+Right walk the fields and stay in the picker, or its joined part, at the first and the last: the date
// edit's own step there handed the keyboard, and the rest of the typing, to another control.
void TFlatDateTimePicker::keyPressEvent(QKeyEvent* e)
{
    if (ModifierKey(e->key())) {
        TDateTimePicker::keyPressEvent(e);
        return;
    }
    const QString text = e->text();
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    const bool plain = !ctrl && !e->modifiers().testFlag(Qt::AltModifier);
    const bool typed = plain && text.size() == 1 && text.front().isLetterOrNumber();
    const bool next = e->key() == Qt::Key_Right && ctrl, back = e->key() == Qt::Key_Left && ctrl;
    const bool step = next || (plain && text.size() == 1 && text.front().isPrint() && !text.front().isLetterOrNumber());
    if (std::exchange(FMovedOn, false) && step) {
        e->accept();
        return;
    }
    if ((next || back) && currentSectionIndex() == (back ? 0 : sectionCount() - 1)) {
        TFlatDateTimePicker* part = back ? FPartBefore : FPartAfter;
        if (part && part->isVisible() && part->isEnabled()) {
            part->setFocus(Qt::TabFocusReason);
            part->SelectField(back ? part->sectionCount() - 1 : 0);
        }
        e->accept();
        return;
    }
    const int field = currentSectionIndex();
    const bool inDay = currentSection() == QDateTimeEdit::DaySection;
    const QScopedValueRollback<bool> typing(FTyping, typed);
    TDateTimePicker::keyPressEvent(e);
    FMovedOn = typed && currentSectionIndex() != field;
    // "29" typed before the month and year of a leap day: the date edit kept the day within the month typed over a
    // common year; the month or year typed that has it gives it back.
    const bool dayDigit = typed && inDay && text.front().isDigit();
    if (dayDigit)
        FTypedDay = (FDayDigit && FTypedDay < 10 ? FTypedDay * 10 : 0) + text.front().digitValue();
    FDayDigit = dayDigit;
    const QDate d = date();
    if (typed && FTypedDay > d.day() && QDate::isValid(d.year(), d.month(), FTypedDay))
        setDate(QDate(d.year(), d.month(), FTypedDay));
}

void TFlatDateTimePicker::SelectField(int field)
{
    setCurrentSectionIndex(field);
    setSelectedSection(sectionAt(field));
}

void TFlatDateTimePicker::JoinPart(TFlatDateTimePicker& After)
{
    FPartAfter = &After;
    After.FPartBefore = this;
}

void TFlatDateTimePicker::EnterPartAfter()
{
    if (!FPartAfter)
        return;
    FPartAfter->setFocus(Qt::TabFocusReason);
    FPartAfter->SelectField(0);
    FPartAfter->FMovedOn = true;
}

void TFlatDateTimePicker::showEvent(QShowEvent* e)
{
    FTypedDay = 0;
    TDateTimePicker::showEvent(e);
}

bool TFlatDateTimePicker::ThemesActive() const
{
    return FIsThemed && VxXPVS().ThemedDrawing();
}

TColor TFlatDateTimePicker::FlatLineColor() const
{
    if (FBorderStyle == TBorderStyle::bsNone && parentWidget())
        return FromQColor(parentWidget()->palette().color(QPalette::Window));
    return FIsThemed ? clDisabledFrame : FBorderColor;
}

void TFlatDateTimePicker::DrawFlatLines(TCanvas& c)
{
    if (FCtl3D || (!FCustom && FBorderColor == clNone))
        return;
    const int W = width(), H = height();
    c.Pen().SetColor(FlatLineColor());
    c.Polyline({{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    if (parentWidget() && FBorderStyle == TBorderStyle::bsSingle)
        c.Pen().SetColor(FromQColor(parentWidget()->palette().color(QPalette::Window)));
    c.Polyline({{1, H - 2}, {1, 1}, {W - 1, 1}});
}

void TFlatDateTimePicker::DrawButton(TCanvas& c)
{
    const bool mouseDown = QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
    TRect r = Rect(width() - FButtonWidth + 2, 0, width(), height());
    InflateRect(r, -1, -1);
    if (FButtonColor != clNone) {
        TColor brush = FButtonHover ? (mouseDown ? FButtonColorDown : FButtonColorHot) : FButtonColor;
        if (brush == clNone)
            brush = FButtonColor;
        const TRect face = Rect(r.Left + 2, r.Top, r.Right, r.Bottom);
        FillRectColor(c, face, brush);
        if (FButtonBorderColor != clNone) {
            c.Pen().SetColor(FButtonBorderColor);
            c.MoveTo(face.Left, face.Top);
            c.LineTo(face.Left, face.Bottom);
        }
        TColor text = mouseDown && FButtonTextColorDown != clNone ? FButtonTextColorDown : FButtonTextColor;
        if (text == clNone)
            text = clBlack;
        c.Brush().SetColor(text);
        c.Pen().SetColor(text);
        c.Polygon({{r.Left + 5, r.Top + 7}, {r.Left + 11, r.Top + 7}, {r.Left + 8, r.Top + 10}});
    } else if (ThemesActive()) {
        const bool dropped = DroppedDown();
        const int state = !isEnabled() ? 4 : mouseDown && dropped ? 3 : FButtonHover && !mouseDown && !dropped ? 2 : 1;
        const TThemeApiTable& api = VxXPVS().ThemeApi();
        const HTHEME theme = api.OpenThemeData(this, QStringLiteral("combobox"));
        api.DrawThemeBackground(theme, c, 1, state, r);
        api.CloseThemeData(theme);
    } else {
        DrawFrameControl(c, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (isEnabled() ? DFCS_FLAT : DFCS_INACTIVE));
    }
}

void TFlatDateTimePicker::DrawBorder(TCanvas& c)
{
    if (!MetroPaintingActive())
        return;
    if (isEnabled() && FBorderColor == clNone && FFocusBorderColor == clNone)
        return;
    const bool active = FMouseInControl || hasFocus();
    TFlatFrame frame;
    frame.Enabled = isEnabled();
    frame.Themed = FIsThemed;
    frame.DisabledBorder = FDisabledBorder;
    frame.HasFocus = FHasFocus;
    frame.FocusBorderActive = active && FFocusBorder;
    frame.BorderColor = FBorderColor;
    frame.FocusBorderColor = FFocusBorderColor;
    frame.ParentColor = parentWidget() ? FromQColor(parentWidget()->palette().color(QPalette::Window)) : clBtnFace;
    frame.Color = Color();
    frame.ButtonWidth = FButtonWidth;
    DrawFlatFrame(c, Rect(0, 0, width(), height()), frame);
    if (!(FIsWinXP && ThemesActive()))
        DrawFlatButtonFace(c, width(), height(), FButtonWidth, active, true, DroppedDown());
}

void TFlatDateTimePicker::paintEvent(QPaintEvent* e)
{
    TDateTimePicker::paintEvent(e);
    QPainter painter(this);
    TCanvas c;
    c.BeginPaint(&painter);
    // What the frame area gets: the flat lines and, when asked for, the border.
    DrawFlatLines(c);
    const bool metro = MetroPaintingActive();
    if (!(FCtl3D && !metro)) {
        const int W = width(), H = height();
        if (metro && Kind() != TDateTimeKind::dtkTime) {
            // Cover the control's own button with the picker's colour, then draw ours.
            TRect cover = ThemesActive() ? Rect(W - FButtonWidth - (FCustom ? 4 : 15), 1, W, H)
                                         : Rect(W - FButtonWidth - 2, 4, W - 2, H - 4);
            FillRectColor(c, cover, Color());
            DrawButton(c);
        }
        if (FCustom && !FCtl3D) {
            c.Pen().SetColor(FlatLineColor());
            c.Polyline({{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
            if (!ThemesActive())
                c.Polyline({{1, H}, {1, 1}, {W - 2, 1}, {W - 2, H - 2}, {0, H - 2}});
        }
    }
    DrawBorder(c);
    c.EndPaint();
}

TVxgDateTimePicker::TVxgDateTimePicker(QWidget* AOwner) : TFlatDateTimePicker(AOwner, false) {}
