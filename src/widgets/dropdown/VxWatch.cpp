/*
 * Draws an analogue clock whose hour, minute and AM/PM half the mouse and keys can set. The face
 * is painted into a cached image, and the hands are drawn over it at each paint. A new hour or
 * minute is either set directly or stored as a target for the animation timer, whose ticks call
 * the same setters with FInternalCall raised until the target is reached. With Auto on, the time
 * shown comes from the time source instead of FTime, and clicks and keys change nothing. The
 * current time, the timers and the pauses between label frames come from a replaceable
 * TWatchTimeSource.
 */
#include "widgets/dropdown/VxWatch.h"
#include "grid/core/DropDownDraw.h"
#include "grid/model/GridText.h"
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <stdexcept>

namespace {
constexpr double kMSecPerDay = 86400000.0;
constexpr double kPi = 3.14159265358979323846;

class TQtWatchTimer : public TWatchTimer {
public:
    explicit TQtWatchTimer(int Interval)
    {
        FTimer.setInterval(Interval);
        // OnTimer is looked up at each tick, so it may be assigned after the timer is made. The
        // connection ends with FTimer, its sender.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (OnTimer)
                OnTimer();
        });
    }
    void SetEnabled(bool value) override
    {
        if (value)
            FTimer.start();
        else
            FTimer.stop();
    }
    bool Enabled() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

class TSystemWatchTimeSource : public TWatchTimeSource {
public:
    // A time is a fraction of a day: noon is 43200000 of 86400000 milliseconds, or 0.5.
    TDateTime CurrentTime() override { return QTime::currentTime().msecsSinceStartOfDay() / kMSecPerDay; }
    std::unique_ptr<TWatchTimer> CreateTimer(int Interval) override { return std::make_unique<TQtWatchTimer>(Interval); }
    void Pause(int Milliseconds) override { QThread::msleep(std::uint32_t(Milliseconds)); }
};

// Borrowed, not owned: nothing here deletes it. Null selects the system source.
TWatchTimeSource* gInstalledSource = nullptr;

// The point at Angle degrees clockwise from 12 o'clock and Distance from the centre.
TPoint PointAt(TPoint c, double Angle, double Distance)
{
    const double a = Angle * kPi / 180.0;
    // At 90 degrees the sine is 1 and the cosine 0, which gives a point to the right of the
    // centre. The cosine is subtracted because Y grows downwards.
    return {Nearest(c.X + Distance * std::sin(a)), Nearest(c.Y - Distance * std::cos(a))};
}

TPoint Shifted(TPoint p, int dx, int dy)
{
    return {p.X + dx, p.Y + dy};
}

void Line(TCanvas& Canvas, TPoint From, TPoint To)
{
    Canvas.MoveTo(From.X, From.Y);
    Canvas.LineTo(To.X, To.Y);
}

void SetPen(TCanvas& Canvas, TColor Color, int Width)
{
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    Canvas.Pen().SetColor(Color);
    Canvas.Pen().SetWidth(Width);
}
} // namespace

bool TryEncodeTime(int Hour, int Minute, int Second, int MSec, TDateTime& T)
{
    // A part out of range leaves T untouched, which is why the callers start it at 0.
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || MSec < 0 || MSec > 999)
        return false;
    // 6:30 gives 23400000 milliseconds, about 0.2708 of a day.
    T = (Hour * 3600000.0 + Minute * 60000.0 + Second * 1000.0 + MSec) / kMSecPerDay;
    return true;
}

void DecodeTime(TDateTime T, int& Hour, int& Minute, int& Second, int& MSec)
{
    // Whole days are dropped, so 1.75 reads as 18:00. Rounding to the millisecond absorbs
    // floating-point error, and the remainder turns a fraction that rounds up to a full day into
    // midnight instead of hour 24.
    long long ms = std::llround(std::fabs(T - std::trunc(T)) * kMSecPerDay) % 86400000LL;
    Hour = int(ms / 3600000);
    ms %= 3600000;
    Minute = int(ms / 60000);
    ms %= 60000;
    Second = int(ms / 1000);
    MSec = int(ms % 1000);
}

TWatchTimeSource& WatchTimeSource()
{
    static TSystemWatchTimeSource system;
    return gInstalledSource ? *gInstalledSource : system;
}

void SetWatchTimeSource(TWatchTimeSource* Source)
{
    // A watch fetches its source in its constructor, so a new source serves the watches made after
    // this call.
    gInstalledSource = Source;
}

// ---- TWatchAppearance ----

TWatchAppearance::TWatchAppearance()
{
    SetDefaults();
}

// Writes the fields directly, so no OnChange follows.
void TWatchAppearance::SetDefaults()
{
    // Zero fits the dial to the control, see GetWatchRect.
    FSize = 0;
    FShape = TWatchShape::wsCircle;
    FBackgroundColor = clWhite;
    FBackgroundColorTo = clNone;
    FBackgroundGradient = TWatchGradient::wgVertical;
    FBorderColor = clBlack;
    FBorderWidth = 4;
    FPicture = QImage();
    FTickMarks = TTickMarks::tmAll;
    FHourColor = clBlack;
    FHourMarkWidth = 1;
    // Zero makes the hour marks a tenth of the marks' outer radius long; for the minute marks
    // below it means a twentieth.
    FHourMarkLength = 0;
    FHourMarkStyle = THourMarkStyle::hmsLine;
    FMinuteColor = clGray;
    FMinuteMarkWidth = 1;
    FMinuteMarkLength = 0;
    FHourFont = TFont();
    FHourFont.SetName(QStringLiteral("Tahoma"));
    FHourFont.SetSize(8);
    FPointerStyle = TPointerStyle::psLine;
    FHourPointer = clBlack;
    FHourPointerSize = 4;
    FHourPointerShadow = clBtnShadow;
    FMinutePointer = clBlack;
    FMinutePointerSize = 3;
    FMinutePointerShadow = clBtnShadow;
    FSecondPointer = clRed;
    FSecondPointerSize = 1;
    FCenterPointSize = 4;
    FCenterPointColor = clBlack;
    FCenterPointBorderColor = clNone;
    FCenterPointOuterBorderColor = clNone;
    FAMPMFont = TFont();
    FAMPMFont.SetName(QStringLiteral("Tahoma"));
    FAMPMFont.SetSize(10);
    FAMPMColor = clWhite;
    FAMPMBorderColor = clBlack;
    FAMPMFrame = TAMPMFrame::apRect;
}

void TWatchAppearance::Assign(const TWatchAppearance& Source)
{
    if (&Source == this)
        return;
    // The handler belongs to this object's owner and is kept out of the copy. Otherwise this
    // appearance would take over the source's handler, and changes here would be reported to the
    // wrong place. It has to be back before Changed calls it.
    TNotifyEvent keep = std::move(OnChange);
    *this = Source;
    OnChange = std::move(keep);
    Changed();
}

// Stores both colours without firing OnChange.
void TWatchAppearance::StoreAMPMColors(TColor Color, TColor BorderColor)
{
    FAMPMColor = Color;
    FAMPMBorderColor = BorderColor;
}

void TWatchAppearance::Changed()
{
    if (OnChange)
        OnChange(nullptr);
}

// ---- TWatchSettings ----

void TWatchSettings::Assign(const TWatchSettings& Source)
{
    FSecond = Source.FSecond;
    FTimeOffset = Source.FTimeOffset;
    // Comes last, so that whatever the setter sets off already finds the new Second and
    // TimeOffset.
    SetAuto(Source.FAuto);
}

void TWatchSettings::Changed()
{
    if (OnChange)
        OnChange(nullptr);
}

// ---- TVxWatch ----

TVxWatch::TVxWatch(QWidget* AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()), FSource(WatchTimeSource()),
      FWatchTimer(FSource.CreateTimer(100)), FAnimationTimer(FSource.CreateTimer(1))
{
    setMouseTracking(true);
    // The appearance goes into the cached face, so a repaint alone would still show the old look.
    FAppearance->OnChange = [this](QObject*) {
        FCacheValid = false;
        Invalidate();
    };
    FSettings->OnChange = [this](QObject*) { SettingsChanged(); };
    // Created above with an interval of 100 ms, this timer repaints a running clock about ten
    // times a second. The animation timer has an interval of 1 ms.
    FWatchTimer->OnTimer = [this] { WatchTimerTick(); };
    FAnimationTimer->OnTimer = [this] { AnimationTimerTick(); };
    resize(180, 180);
}

TVxWatch::~TVxWatch()
{
    // Both timers stop first, so that no tick reaches a watch whose members are being destroyed.
    FAnimationTimer->SetEnabled(false);
    FWatchTimer->SetEnabled(false);
}

bool TVxWatch::Animating() const
{
    return FAnimationTimer->Enabled();
}

void TVxWatch::FinishAnimation()
{
    if (!Animating())
        return;
    // Stopped before the jump, so that no further tick steps the hand. FHourAnimating tells which
    // of the two targets was being approached.
    FAnimationTimer->SetEnabled(false);
    if (FHourAnimating)
        SetHourDirectly(FCurrentHourTo);
    else
        SetMinuteDirectly(FCurrentMinuteTo);
}

void TVxWatch::SetShowAMPM(bool value)
{
    SetProperty(FShowAMPM, value, [this] {
        FCacheValid = false;
        Invalidate();
    });
}

void TVxWatch::SetShowNumbers(bool value)
{
    SetProperty(FShowNumbers, value, [this] {
        FCacheValid = false;
        Invalidate();
    });
}

TDateTime TVxWatch::DisplayTime() const
{
    if (!FSettings->Auto())
        return FTime;
    // The offset counts minutes, 1440 to the day: 90 adds 0.0625, an hour and a half. A sum past
    // midnight is brought back by DecodeTime, which ignores whole days.
    return FSource.CurrentTime() + FSettings->TimeOffset() / 1440.0;
}

void TVxWatch::InternalSetTime(TDateTime value)
{
    FTime = value;
    int h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    // FInternalSet keeps SetAM from rolling the label when the half of the day follows from a new
    // time instead of a click.
    FInternalSet = true;
    SetAM(h < 12);
    FInternalSet = false;
}

// Sets hour and minute together and at once, without animation and without firing OnChange.
void TVxWatch::SetTime(TDateTime value)
{
    if (value == FTime)
        return;
    InternalSetTime(value);
    UpdatePointers();
}

void TVxWatch::UpdatePointers()
{
    // The hands are composed on the cached face at the next paint, which Qt buffers.
    update();
}

void TVxWatch::SettingsChanged()
{
    // The timer runs exactly while Auto was last seen on, so its state stands for the previous
    // setting. A change that leaves Auto alone ends here.
    if (FSettings->Auto() == FWatchTimer->Enabled())
        return;
    FWatchTimer->SetEnabled(FSettings->Auto());
    if (FSettings->Auto())
        InternalSetTime(FSource.CurrentTime());
    FCacheValid = false;
    Invalidate();
}

void TVxWatch::WatchTimerTick()
{
    UpdatePointers();
}

void TVxWatch::SetAM(bool AM)
{
    if (AM == FAM)
        return;
    // Changed before the roll, while the cached face still holds the old label; the strip is
    // painted over that until the cache is rebuilt.
    FAM = AM;
    // The roll needs a visible label with a fill colour, since the moving strip has to cover the
    // label on the face.
    if (FAnimation && FShowAMPM && FAppearance->AMPMColor() != clNone && !FInternalSet && isVisible()) {
        TRect box = GetAMPMRect();
        InflateRect(box, -1, -1);
        const int h = box.Height();
        // The strip's window moves one pixel a frame, from the "PM" half up to "AM" or down the other way.
        for (int frame = 1; frame <= h; ++frame) {
            // Offset 0 shows "AM" and offset h shows "PM": towards AM it runs from h - 1 down to
            // 0, towards PM from 1 up to h.
            FRollOffset = AM ? h - frame : frame;
            // A repaint is immediate, where an update would be merged with later ones and the
            // frames lost. The loop blocks the calling thread: 14 frames with pauses of 10 ms take
            // at least 140 ms.
            repaint();
            FSource.Pause(10);
        }
        // A negative offset tells Paint that no roll is running.
        FRollOffset = -1;
    }
    FCacheValid = false;
    Invalidate();
}

// ---- setting hour and minute ----

void TVxWatch::SetHourDirectly(int Value)
{
    // Makes SetHour skip the animation and store the hour at once; the animation ticks rely on
    // this for their steps.
    FInternalCall = true;
    SetHour(Value);
    FInternalCall = false;
}

void TVxWatch::SetMinuteDirectly(int Value)
{
    FInternalCall = true;
    SetMinute(Value);
    FInternalCall = false;
}

void TVxWatch::SetHour(int Value)
{
    // Refused before any animation starts: no time of day has that hour.
    if (Value < 0 || Value > 23)
        return;
    int h, m, s, ms;
    DecodeTime(DisplayTime(), h, m, s, ms);
    if (Value == h)
        return;
    // Just the target is stored here, and the ticks do the moving. Another call before the end
    // replaces the target, and the hand goes on from where it is.
    if (FAnimation && !FInternalCall) {
        FCurrentHourTo = Value;
        FHourAnimating = true;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    TDateTime t = 0;
    TryEncodeTime(Value, m, s, ms, t);
    InternalSetTime(t);
    UpdatePointers();
    // Hours passed on the way to the target stay silent: going from 3 to 6 in steps of one, 4 and
    // 5 are set without OnChange and 6 fires it.
    if (Value == FCurrentHourTo && OnChange)
        OnChange(this);
}

void TVxWatch::SetMinute(int Value)
{
    // Unlike SetHour, which ignores a value out of range, this throws.
    if (Value < 0 || Value >= 60)
        throw std::invalid_argument("Invalid time");
    int h, m, s, ms;
    DecodeTime(DisplayTime(), h, m, s, ms);
    if (Value == m)
        return;
    if (FAnimation && !FInternalCall) {
        FCurrentMinuteTo = Value;
        FHourAnimating = false;
        // The ticks overwrite the minute as they go, so the starting minute is kept for the carry
        // into the next hour below.
        FMinuteFrom = m;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    if (!FAnimation)
        FMinuteFrom = m;
    // Reaching 0 from the second half of the hour counts as going forward: 10:45 becomes 11:00,
    // while 10:20 becomes 10:00. Hour 23 wraps to 0. Clearing FMinuteFrom keeps the carry from
    // happening twice.
    if (Value == 0 && FMinuteFrom > 30) {
        h = (h + 1) % 24;
        FMinuteFrom = 0;
    }
    TDateTime t = 0;
    TryEncodeTime(h, Value, s, ms, t);
    InternalSetTime(t);
    UpdatePointers();
    if (Value == FCurrentMinuteTo && OnChange)
        OnChange(this);
}

void TVxWatch::AnimationTimerTick()
{
    if (!FAnimation)
        return;
    int h, m, s, ms;
    DecodeTime(DisplayTime(), h, m, s, ms);
    const double f = Factor();
    if (FHourAnimating) {
        // OnChange came with the step that reached the target, one tick earlier. During a handler
        // called from a tick, Animating is therefore still true.
        if (h == FCurrentHourTo) {
            SetHourDirectly(FCurrentHourTo);
            FAnimationTimer->SetEnabled(false);
            return;
        }
        // A step covers a share of the distance left, but at least one hour, so the hand cannot
        // stall when the share rounds to 0.
        const int step = std::max(1, Nearest(std::abs(FCurrentHourTo - h) / f));
        SetHourDirectly(h < FCurrentHourTo ? h + step : h - step);
        return;
    }
    if (m == FCurrentMinuteTo) {
        SetMinuteDirectly(FCurrentMinuteTo);
        FAnimationTimer->SetEnabled(false);
        return;
    }
    int next;
    // The way to 0 from beyond the half hour leads forward through 59. With a factor of 10, minute
    // 50 steps to 51, and a step that reaches 60 becomes 0, where SetMinute moves the hour on.
    if (FCurrentMinuteTo == 0 && m > 30) {
        next = m + std::max(1, Nearest((60 - m) / f));
        if (next >= 60)
            next = 0;
    } else {
        // The step shrinks as the hand gets closer: with a factor of 10, 30 minutes to go give a
        // step of 3, and 10 minutes give 1.
        const int step = std::max(1, Nearest(std::abs(FCurrentMinuteTo - m) / f));
        next = m < FCurrentMinuteTo ? m + step : m - step;
    }
    SetMinuteDirectly(next);
}

void TVxWatch::WatchKeyDown(std::uint16_t Key)
{
    if (FSettings->Auto())
        return;
    int h, m, s, ms;
    DecodeTime(DisplayTime(), h, m, s, ms);
    switch (Key) {
    case 'A':
        if (h >= 12)
            SetHour(h - 12);
        break;
    case 'P':
        if (h < 12)
            SetHour(h + 12);
        break;
    case VK_PRIOR:
        // Animated, the change from 23 to 0 would run backwards through the hours between, so the
        // wrap is set at once. VK_NEXT does the same from 0 to 23.
        if (h == 23)
            SetHourDirectly(0);
        else
            SetHour(h + 1);
        break;
    case VK_NEXT:
        if (h == 0)
            SetHourDirectly(23);
        else
            SetHour(h - 1);
        break;
    case VK_END: SetMinute(0); break;
    case VK_HOME: SetHourDirectly(12); break;
    case VK_LEFT:
        if (m == 0) {
            TDateTime t = 0;
            // From 8:00 back to 7:59 both parts change, which SetMinute(59) would not do. Adding
            // 23 and taking the remainder gives the hour before, 23 for hour 0.
            TryEncodeTime((h + 23) % 24, 59, s, ms, t);
            SetTime(t);
        } else {
            SetMinute(m - 1);
        }
        break;
    // At 59 the 0 carries into the next hour, as SetMinute sees it come from beyond the half hour:
    // 7:59 becomes 8:00.
    case VK_RIGHT: SetMinute(m == 59 ? 0 : m + 1); break;
    default: break;
    }
}

// ---- geometry and the mouse ----

TRect TVxWatch::GetWatchRect() const
{
    const int w = width(), h = height();
    // A fixed size is cut down to the control. The fitted one leaves 10 pixels on either side: a
    // control of 180 by 180 gets a dial of 160, starting at 10, 10.
    const int side = FAppearance->Size() > 0 ? std::min({FAppearance->Size(), w, h}) : std::min(w, h) - 20;
    const int left = (w - side) / 2, top = (h - side) / 2;
    return Rect(left, top, left + side, top + side);
}

TPoint TVxWatch::GetCenter() const
{
    const TRect r = GetWatchRect();
    return {r.Left + r.Width() / 2, r.Top + r.Width() / 2};
}

int TVxWatch::GetRadius() const
{
    return GetWatchRect().Width() / 2;
}

TRect TVxWatch::GetAMPMRect()
{
    // A hidden label gets an empty rectangle outside the control, so the mouse handlers find no
    // point in it.
    if (!FShowAMPM)
        return Rect(-1, -1, -1, -1);
    // Measured on a canvas of its own, because the mouse handlers need the rectangle outside
    // painting too.
    TCanvas measure;
    measure.SetFont(FAppearance->AMPMFont());
    const TTextSize text = GetTextSize(measure, QStringLiteral("AM"));
    const TPoint c = GetCenter();
    const int w = text.Width + 8;
    const int left = c.X - w / 2;
    // With a radius of 80 and a text 16 high, the label starts 21 pixels below the centre.
    const int top = c.Y + Nearest((GetRadius() - text.Height) / 3.0);
    return Rect(left, top, left + w, top + text.Height);
}

int TVxWatch::MinuteAtPos(int X, int Y) const
{
    const TPoint c = GetCenter();
    // At least 1, so that a point level with the centre or straight above or below it causes no
    // division by zero.
    const int dx = std::max(1, std::abs(c.X - X)), dy = std::max(1, std::abs(c.Y - Y));
    // The angle from the horizontal in minutes of 6 degrees, between 0 and 15. A point 52 across
    // and 30 down or up is at about 30 degrees, so k is 5: minute 20 at the lower right, 40 at the
    // lower left, 50 at the upper left and 10 at the upper right.
    const int k = Nearest(std::atan(double(dy) / dx) * 180.0 / kPi / 6.0);
    int minute;
    if (X >= c.X && Y >= c.Y)
        minute = 15 + k;
    else if (X <= c.X && Y >= c.Y)
        minute = 45 - k;
    else if (X <= c.X && Y <= c.Y)
        minute = 45 + k;
    else
        minute = 15 - k;
    // Straight above the centre, 45 + 15 gives 60, which is minute 0.
    return minute >= 0 && minute <= 59 ? minute : 0;
}

int TVxWatch::HourAtPos(int X, int Y) const
{
    // An hour spans five minutes of the dial: minute 20 is hour 4 while the label says AM, and 16
    // while it says PM.
    const int n = Nearest(MinuteAtPos(X, Y) / 5.0);
    if (n == 0)
        return FAM ? 0 : 12;
    const int hour = FAM ? n : n + 12;
    return hour == 24 ? 0 : hour;
}

void TVxWatch::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    setCursor(GetAMPMRect().Contains({X, Y}) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TVxWatch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FSettings->Auto())
        return;
    const TPoint c = GetCenter();
    const double r = GetRadius();
    const double dx = X - c.X, dy = Y - c.Y;
    // Three zones: outside the dial a click sets the minute, on the label it switches the half of
    // the day, and elsewhere inside it sets the hour. The label lies within the dial, so it is
    // tested before the hour.
    if (dx * dx + dy * dy > r * r) {
        SetMinute(MinuteAtPos(X, Y));
    } else if (GetAMPMRect().Contains({X, Y})) {
        if (FAnimation)
            SetAM(!FAM);
        int h, m, s, ms;
        DecodeTime(DisplayTime(), h, m, s, ms);
        // Stored as the target first, because SetHour fires OnChange for the target hour alone: 9
        // becomes 21, and 21 becomes 9.
        FCurrentHourTo = h < 12 ? h + 12 : h - 12;
        SetHourDirectly(FCurrentHourTo);
    } else {
        SetHour(HourAtPos(X, Y));
    }
}

TDlgCodes TVxWatch::GetDlgCode() const
{
    return TabStop() ? TDlgCodes(TDlgCode::dlgWantArrows) | TDlgCode::dlgWantAllKeys : TDlgCodes();
}

void TVxWatch::resizeEvent(QResizeEvent* e)
{
    TCustomControl::resizeEvent(e);
    FCacheValid = false;
}

// ---- painting ----

void TVxWatch::Paint()
{
    // The size is compared as well, so the face is never drawn from an image made for other
    // dimensions.
    if (!FCacheValid || FBKGCache.size() != size()) {
        FBKGCache = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        FBKGCache.fill(Qt::transparent);
        TCanvas cache(&FBKGCache);
        DrawBackground(cache);
        DrawTickMarks(cache);
        DrawNumbers(cache);
        DrawAMPM(cache);
        cache.Release();
        FCacheValid = true;
    }
    TCanvas& canvas = Canvas();
    TBitmap face;
    face.SetImage(FBKGCache);
    canvas.Draw(0, 0, face);
    if (FRollOffset >= 0) {
        // The label's strip: "AM" above "PM", seen through the box less its frame.
        const TRect box = GetAMPMRect();
        TRect inner = box;
        InflateRect(inner, -1, -1);
        const int h = inner.Height();
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(FAppearance->AMPMColor());
        // Without a border colour the frame takes the fill colour, so the box still covers the old
        // label completely.
        SetPen(canvas, FAppearance->AMPMBorderColor() == clNone ? FAppearance->AMPMColor() : FAppearance->AMPMBorderColor(), 1);
        if (FAppearance->AMPMFrame() == TAMPMFrame::apRect)
            canvas.Rectangle(box);
        else
            canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 5, 5);
        canvas.SetClipRect(inner);
        canvas.SetFont(FAppearance->AMPMFont());
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        // With h 14 and an offset of 5, "AM" lies from 5 above the window to 9 within it, and "PM"
        // follows from there: the window shows the last 9 rows of one and the first 5 of the
        // other.
        TRect am = Rect(inner.Left, inner.Top - FRollOffset, inner.Right, inner.Top - FRollOffset + h);
        TRect pm = Rect(inner.Left, am.Bottom, inner.Right, am.Bottom + h);
        canvas.DrawText(QStringLiteral("AM"), am, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        canvas.DrawText(QStringLiteral("PM"), pm, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        canvas.ResetClipRect();
    }
    // Last, so that the hands lie over the face and over a rolling label.
    DrawPointers(canvas);
}

void TVxWatch::DrawBackground(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    const TRect dial = GetWatchRect();
    const TRect client = ClientRect();
    // A circle fills just the dial's square; the other shapes take the whole client area.
    const TRect face = a.Shape() == TWatchShape::wsCircle ? dial : client;
    if (a.BackgroundColor() != clNone && !face.IsEmpty()) {
        QImage fill(face.Width(), face.Height(), QImage::Format_ARGB32_Premultiplied);
        {
            TCanvas c(&fill);
            const TRect r = Rect(0, 0, face.Width(), face.Height());
            if (a.BackgroundColorTo() != clNone) {
                DrawGradient(c, a.BackgroundColor(), a.BackgroundColorTo(), 80, r,
                             a.BackgroundGradient() == TWatchGradient::wgRadial);
            } else {
                c.Brush().SetColor(a.BackgroundColor());
                c.FillRect(r);
            }
        }
        // A QImage takes one active painter at a time, so the canvas lets go of FBKGCache before p
        // opens on it. The block's end closes p before the canvas draws the border.
        Canvas.Release();
        QPainter p(&FBKGCache);
        const QRect clip(face.Left - 1, face.Top - 1, face.Width() + 3, face.Height() + 3);
        if (a.Shape() == TWatchShape::wsCircle) {
            // The fill is a full rectangle; clipping it to the shape leaves the corners of the
            // cached image transparent.
            p.setClipRegion(QRegion(clip, QRegion::Ellipse));
        } else if (a.Shape() == TWatchShape::wsRoundRect) {
            QPainterPath path;
            path.addRoundedRect(clip, 10, 10);
            p.setClipPath(path);
        }
        p.drawImage(face.Left, face.Top, fill);
    }
    if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        SetPen(Canvas, a.BorderColor(), a.BorderWidth());
        if (a.Shape() == TWatchShape::wsCircle)
            Canvas.Ellipse(dial.Left, dial.Top, dial.Right, dial.Bottom);
        else if (a.Shape() == TWatchShape::wsRect)
            Canvas.Rectangle(client);
        else
            Canvas.RoundRect(client.Left, client.Top, client.Right, client.Bottom, 20, 20);
    }
    // Drawn after the fill and the border and so over them, but under the marks, numbers and label
    // that Paint adds next.
    if (!a.Picture().isNull()) {
        TBitmap picture;
        picture.SetImage(a.Picture());
        picture.SetTransparent(true);
        Canvas.Draw(0, 0, picture);
    }
}

void TVxWatch::DrawTickMarks(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    if (a.TickMarks() == TTickMarks::tmNone)
        return;
    const TPoint c = GetCenter();
    // The marks end halfway into the border: a radius of 80 and a border of 4 give 78, and hour
    // marks of automatic length then start at 70.2.
    const double ro = GetRadius() - a.BorderWidth() / 2;
    const double hourFrom = a.HourMarkLength() > 0 ? ro - a.HourMarkLength() : 0.9 * ro;
    SetPen(Canvas, a.HourColor(), a.HourMarkWidth());
    const bool allHours = a.TickMarks() == TTickMarks::tmAll || a.TickMarks() == TTickMarks::tmHours;
    for (int i = 0; i < 12; ++i) {
        const bool quarter = i % 3 == 0;
        // The marks at 12, 3, 6 and 9 appear with any setting but tmNone; the other eight need
        // tmAll or tmHours.
        if (!quarter && !allHours)
            continue;
        const TPoint from = PointAt(c, i * 30, hourFrom), to = PointAt(c, i * 30, ro);
        if (quarter && a.HourMarkStyle() == THourMarkStyle::hmsQuartDblLine) {
            // Two lines either side of the mark's own: above and below it at 3 and 9, beside it at 6 and 12.
            const int dx = i == 3 || i == 9 ? 0 : 2, dy = i == 3 || i == 9 ? 2 : 0;
            Line(Canvas, Shifted(from, -dx, -dy), Shifted(to, -dx, -dy));
            Line(Canvas, Shifted(from, dx, dy), Shifted(to, dx, dy));
        } else {
            Line(Canvas, from, to);
        }
    }
    if (a.TickMarks() != TTickMarks::tmAll)
        return;
    const double minuteFrom = a.MinuteMarkLength() > 0 ? ro - a.MinuteMarkLength() : 0.95 * ro;
    SetPen(Canvas, a.MinuteColor(), a.MinuteMarkWidth());
    // Every fifth position is left out, as an hour mark already stands there.
    for (int i = 0; i < 60; ++i)
        if (i % 5 != 0)
            Line(Canvas, PointAt(c, i * 6, minuteFrom), PointAt(c, i * 6, ro));
}

void TVxWatch::DrawNumbers(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    // The numbers depend on the tick marks too: tmNone and tmHours hide them even when ShowNumbers
    // is on.
    if (!FShowNumbers || a.TickMarks() == TTickMarks::tmNone || a.TickMarks() == TTickMarks::tmHours)
        return;
    const TPoint c = GetCenter();
    const double ro = GetRadius() - a.BorderWidth() / 2;
    // With ro 78 and automatic marks, b is 8 + 2 = 10 and the radius 78 - 12 - 10 = 56. Adding b /
    // 2 below centres most numbers 61 pixels out; 10 and 11 sit slightly further in.
    const int b = a.HourMarkLength() > 0 ? a.HourMarkLength() : Nearest(ro - 0.9 * ro) + 2;
    const double radius = ro - (b + 2) - b;
    Canvas.SetFont(a.HourFont());
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    for (int i = 1; i <= 12; ++i) {
        if (a.TickMarks() == TTickMarks::tmQuartHours && i % 3 != 0)
            continue;
        const QString number = QString::number(i);
        const TTextSize size = GetTextSize(Canvas, number);
        double d = radius;
        if (i == 10)
            d -= Nearest(0.2 * size.Height);
        else if (i == 11)
            d -= Nearest(0.15 * size.Height);
        d += b / 2;
        const TPoint p = Shifted(PointAt(c, i * 30, d), 1, 1);
        Canvas.TextOut(p.X - size.Width / 2 - 1, p.Y - size.Height / 2 - 1, number);
    }
}

void TVxWatch::DrawAMPM(TCanvas& Canvas)
{
    if (!FShowAMPM)
        return;
    const TWatchAppearance& a = *FAppearance;
    const TRect box = GetAMPMRect();
    if (a.AMPMColor() != clNone || a.AMPMBorderColor() != clNone) {
        Canvas.Brush().SetStyle(a.AMPMColor() == clNone ? TBrushStyle::bsClear : TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(a.AMPMColor());
        SetPen(Canvas, a.AMPMBorderColor(), 1);
        // Has to follow SetPen, which makes the pen solid again.
        if (a.AMPMBorderColor() == clNone)
            Canvas.Pen().SetStyle(TPenStyle::psClear);
        if (a.AMPMFrame() == TAMPMFrame::apRect)
            Canvas.Rectangle(box);
        else
            Canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 5, 5);
    }
    Canvas.SetFont(a.AMPMFont());
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRect r = box;
    Canvas.DrawText(FAM ? QStringLiteral("AM") : QStringLiteral("PM"), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void TVxWatch::DrawPointers(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    const TDateTime shown = DisplayTime();
    int h, m, s, ms;
    DecodeTime(shown, h, m, s, ms);
    // A running clock passes noon or midnight without any setter being called, so the label
    // catches up here. FInternalSet prevents the roll, whose repaints would start another paint
    // inside this one. SetAM drops the cache, and the next paint shows the new label.
    if (FSettings->Auto() && (h < 12) != FAM) {
        FInternalSet = true;
        SetAM(h < 12);
        FInternalSet = false;
    }
    const TPoint c = GetCenter();
    const double r = GetRadius();
    // The hour hand moves on half a degree a minute: at 15:20 it stands at 90 + 10 = 100 degrees
    // and the minute hand at 120.
    const double hourAngle = 30.0 * (h % 12) + m / 2.0, minuteAngle = 6.0 * m, secondAngle = 6.0 * s;
    auto lineHand = [&](double angle, double length, TColor color, int width, int dx, int dy) {
        SetPen(Canvas, color, width);
        // The hand reaches a tenth of the radius behind the centre; dx and dy move the whole line,
        // which is how the shadows are offset.
        Line(Canvas, Shifted(PointAt(c, angle + 180, 0.1 * r), dx, dy), Shifted(PointAt(c, angle, length), dx, dy));
    };
    auto pointerHand = [&](double angle, double length, TColor color, int dx, int dy) {
        SetPen(Canvas, color, 1);
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(color);
        // A slim four-cornered shape: the tail behind the centre, a corner on either side of it
        // and the tip at the full length.
        Canvas.Polygon({Shifted(PointAt(c, angle + 180, 0.1 * r), dx, dy), Shifted(PointAt(c, angle + 90, 0.05 * r), dx, dy),
                        Shifted(PointAt(c, angle, length), dx, dy), Shifted(PointAt(c, angle - 90, 0.05 * r), dx, dy)});
    };
    const bool drawn = a.PointerStyle() == TPointerStyle::psLine || a.PointerStyle() == TPointerStyle::psPointer;
    if (a.PointerStyle() == TPointerStyle::psLine) {
        // Shadows come before both hands, so that neither hand is covered by the other's shadow.
        if (a.HourPointerShadow() != clNone)
            lineHand(hourAngle, 0.46 * r, a.HourPointerShadow(), a.HourPointerSize(), -1, 3);
        if (a.MinutePointerShadow() != clNone)
            lineHand(minuteAngle, 0.65 * r, a.MinutePointerShadow(), a.MinutePointerSize(), 0, 3);
        lineHand(hourAngle, 0.5 * r, a.HourPointer(), a.HourPointerSize(), 0, 0);
        lineHand(minuteAngle, 0.7 * r, a.MinutePointer(), a.MinutePointerSize(), 0, 0);
    } else if (a.PointerStyle() == TPointerStyle::psPointer) {
        if (a.HourPointerShadow() != clNone)
            pointerHand(hourAngle, 0.5 * r, a.HourPointerShadow(), 1, 3);
        pointerHand(hourAngle, 0.5 * r, a.HourPointer(), 0, 0);
        if (a.MinutePointerShadow() != clNone)
            pointerHand(minuteAngle, 0.7 * r, a.MinutePointerShadow(), 1, 3);
        pointerHand(minuteAngle, 0.7 * r, a.MinutePointer(), 0, 0);
    }
    // The second hand needs Auto, as a clock set by hand does not run.
    if (drawn && FSettings->Auto() && FSettings->Second()) {
        SetPen(Canvas, a.SecondPointer(), a.SecondPointerSize());
        Line(Canvas, PointAt(c, secondAngle + 180, 0.2 * r), PointAt(c, secondAngle, 0.9 * r));
    }
    const int size = a.CenterPointSize();
    if (size <= 0)
        return;
    auto hub = [&](int side) {
        const int left = Nearest(c.X - side / 2.0), top = Nearest(c.Y - side / 2.0);
        return Rect(left, top, left + side, top + side);
    };
    const TRect square = hub(size);
    if (a.CenterPointColor() != clNone) {
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(a.CenterPointColor());
        SetPen(Canvas, a.CenterPointColor(), 1);
        Canvas.Ellipse(square.Left, square.Top, square.Right, square.Bottom);
    }
    // Stays 0 without an outer ring, so the inner ring then uses the full size.
    int outer = 0;
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (a.CenterPointOuterBorderColor() != clNone) {
        // For a size of 20 the outer ring is 4 wide, and the inner one is drawn 2 wide around a
        // square of 16.
        outer = Nearest(0.2 * size);
        SetPen(Canvas, a.CenterPointOuterBorderColor(), outer);
        Canvas.Ellipse(square.Left, square.Top, square.Right, square.Bottom);
    }
    if (a.CenterPointBorderColor() != clNone) {
        const TRect inner = hub(size - outer);
        SetPen(Canvas, a.CenterPointBorderColor(), Nearest(0.1 * size));
        Canvas.Ellipse(inner.Left, inner.Top, inner.Right, inner.Bottom);
    }
}
