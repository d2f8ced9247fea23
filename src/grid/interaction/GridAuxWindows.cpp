/*
 * Measures, places and paints the windows around the grid's cells. The HTML hint and the balloon
 * measure their text first, size the window by it, let FitHintRect keep it on the monitor and
 * paint from the stored measures. The scroll indicator holds no position: it works its thumb out
 * from the grid when it paints or takes a press, and moves the grid's top row or left column. An
 * application-wide event filter, switched by SetApplicationHTMLHints, turns tool-tip events into
 * HTML hints. The balloon runs on two single-shot timers, to appear and to go.
 */
#include "grid/interaction/GridAuxWindows.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtmlRender.h"
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace {

constexpr int kHintLayoutWidth = 1008;
constexpr int kBalloonMaxWidth = 300;
constexpr int kBalloonMargin = 6;
constexpr int kBalloonIconSize = 16;

// A point outside the screens falls back to the primary one. With no screen at all a square of
// 65536 pixels is returned, so FitHintRect leaves ordinary positions alone.
QRect MonitorAt(QPoint Pos)
{
    QScreen* screen = QGuiApplication::screenAt(Pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

} // namespace

// QRect::right() is the last pixel inside, hence the + 1 to compare it with TRect's exclusive
// edge. On a monitor 1920 wide, a 100-pixel hint at 1900 would end at 2000; its Right becomes 1918
// and its Left 1818. Width and height are kept.
TRect FitHintRect(TRect Rect, const QRect& Monitor)
{
    const int w = Rect.Width(), h = Rect.Height();
    if (Rect.Right > Monitor.right() + 1) {
        Rect.Right = Monitor.right() + 1 - 2;
        Rect.Left = Rect.Right - w;
    }
    if (Rect.Bottom > Monitor.bottom() + 1) {
        Rect.Bottom = Monitor.bottom() + 1 - 2;
        Rect.Top = Rect.Bottom - h;
    }
    return Rect;
}

// ---- THTMLHintWindow ----

THTMLHintWindow::THTMLHintWindow(QWidget* AOwner)
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

QString& THTMLHintWindow::HintFontName()
{
    static QString name;
    return name;
}

bool THTMLHintWindow::IsWide(const QString& AHint) const
{
    return ClassifyCellText(AHint, true) == TCellTextKind::ctkWide;
}

// Gives the size of the text alone; ActivateHint adds the margins. Escaped-wide text is measured
// as a single line and ignores MaxWidth, while mini-HTML is wrapped at it. The font has to match
// the one paintEvent picks, or the text no longer fits the window.
QSize THTMLHintWindow::Measure(const QString& AHint, int MaxWidth)
{
    if (IsWide(AHint)) {
        QFont f = font();
        if (!HintFontName().isEmpty())
            f.setFamily(HintFontName());
        const QFontMetrics fm(f);
        return {fm.horizontalAdvance(DecodeWideCellText(AHint)), fm.height()};
    }
    TCanvas canvas;
    TMiniHtmlParams params = Params(TRect{0, 0, MaxWidth, 4096});
    params.CheckHeight = true;
    params.WordWrap = true;
    TMiniHtmlResult result;
    RenderMiniHtml(canvas, AHint, params, result);
    return {result.XSize, result.YSize};
}

TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const QString& AHint)
{
    const QSize size = Measure(AHint, MaxWidth);
    return TRect{0, 0, size.width(), size.height()};
}

void THTMLHintWindow::ActivateHint(TRect Rect, const QString& AHint)
{
    FText = AHint;
    const QSize size = Measure(AHint, kHintLayoutWidth);
    FTextWidth = size.width();
    FTextHeight = size.height();
    // paintEvent keeps 4 pixels free on either side. A mini-HTML text measured at 200 gets a
    // window of 216 and is painted 208 wide, so there are 8 spare pixels before a line that fitted
    // when measured would wrap.
    Rect.Right = Rect.Left + FTextWidth + (IsWide(AHint) ? 8 : 16);
    Rect.Bottom = Rect.Top + FTextHeight + 4;
    Rect = FitHintRect(Rect, MonitorAt(QPoint(Rect.Left, Rect.Top)));
    setGeometry(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    show();
    raise();
    update();
}

void THTMLHintWindow::ActivateHintData(TRect Rect, const QString& AHint, TVxStringGrid* AData)
{
    // Without a grid the one set earlier stays in use. FData has to be set before ActivateHint,
    // which already measures through Params.
    if (AData)
        FData = AData;
    ActivateHint(Rect, AHint);
}

// FData empties itself when its grid is destroyed, and the hint then renders with default
// parameters.
TMiniHtmlParams THTMLHintWindow::Params(const TRect& Rect) const
{
    if (FData)
        return FData->MiniHtmlParams(Rect);
    TMiniHtmlParams params;
    params.Rect = Rect;
    return params;
}

void THTMLHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(clInfoBk));
    const QRect r = rect();
    p.setPen(ToQColor(cl3DLight));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(ToQColor(cl3DDkShadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const int top = (height() - FTextHeight) / 2;
    const TRect text{4, top, width() - 4, top + FTextHeight + 8};
    if (IsWide(FText)) {
        QFont f = font();
        if (!HintFontName().isEmpty())
            f.setFamily(HintFontName());
        p.setFont(f);
        p.setPen(ToQColor(clInfoText));
        p.drawText(QRect(text.Left, text.Top, text.Width(), FTextHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   DecodeWideCellText(FText));
        return;
    }
    TCanvas canvas;
    canvas.BeginPaint(&p);
    canvas.Font().SetColor(clInfoText);
    TMiniHtmlParams params = Params(text);
    params.WordWrap = true;
    params.URLColor = clBlue;
    TMiniHtmlResult result;
    RenderMiniHtml(canvas, FText, params, result);
    canvas.EndPaint();
}

// ---- TScrollControl ----

TScrollControl::TScrollControl(TVxStringGrid* AOwner, int Direction)
    : TCustomControl(AOwner), FGrid(AOwner), FDirection(Direction)
{
    TCustomControl::SetColor(clSilver);
}

void TScrollControl::SetColor(TColor Value)
{
    if (Value != Color())
        TCustomControl::SetColor(Value);
}

// Fixed cells, footers and fixed right columns are left out of the track. With 100 rows, the first
// fixed and 20 high, no footers, a control 420 high and 20 rows visible from row 34, the track is
// 400, Size is 400 * 20 / 100 = 80 and Pos is 20 + 400 * 33 / 99 = 153.
TScrollThumb TScrollControl::Thumb() const
{
    const TVxStringGrid& g = *FGrid;
    TScrollThumb t;
    int offset = 0, tail = 0, count, fixed, first, visible;
    if (Vertical()) {
        for (int r = 0; r < g.FixedRows(); ++r)
            offset += g.RowHeights(r);
        for (int r = g.RowCount() - g.FixedFooters(); r < g.RowCount(); ++r)
            tail += g.RowHeights(r);
        count = g.RowCount(), fixed = g.FixedRows(), first = g.TopRow(), visible = g.VisibleRowCount();
    } else {
        for (int c = 0; c < g.FixedCols(); ++c)
            offset += g.ColWidths(c);
        for (int c = g.ColCount() - g.FixedRightCols(); c < g.ColCount(); ++c)
            tail += g.ColWidths(c);
        count = g.ColCount(), fixed = g.FixedCols(), first = g.LeftCol(), visible = g.VisibleColCount();
    }
    const int length = Vertical() ? height() : width();
    const int track = length - offset - tail;
    // Past this test both count - fixed and track are positive, so the divisions below cannot be
    // by zero.
    t.Shown = visible + fixed < count && count - fixed > 0 && track > 0;
    if (!t.Shown)
        return t;
    t.Pos = offset + int(std::lround(double(track) * (first - fixed) / (count - fixed)));
    // A thumb held at 20 pixels can be longer than its share of the track, so near the end Pos is
    // pulled back to keep the thumb inside the control.
    t.Size = std::max(20, int(std::lround(double(track) * visible / count)));
    t.Pos = std::max(0, std::min(t.Pos, length - t.Size));
    return t;
}

void TScrollControl::Paint()
{
    const TScrollThumb t = Thumb();
    if (!t.Shown)
        return;
    TCanvas& c = Canvas();
    c.Pen().SetColor(Color());
    c.Brush().SetColor(Color());
    c.FillRect(Vertical() ? TRect{0, t.Pos, FScrollWidth, t.Pos + t.Size}
                          : TRect{t.Pos, 0, t.Pos + t.Size, FScrollWidth});
}

// A press before the thumb pages back, one behind it pages forward, and one on it starts a drag.
// The thumb tested is the one from before the paging, so a press that pages does not also grab the
// moved thumb.
void TScrollControl::MouseDown(TMouseButton, TShiftState, int X, int Y)
{
    const TScrollThumb t = Thumb();
    const int at = Vertical() ? Y : X;
    TVxStringGrid& g = *FGrid;
    if (Vertical()) {
        if (at < t.Pos)
            g.SetTopRow(std::max(g.FixedRows(), g.TopRow() - g.VisibleRowCount()));
        else if (at >= t.Pos + t.Size)
            g.SetTopRow(std::min(g.RowCount() - g.VisibleRowCount(), g.TopRow() + g.VisibleRowCount()));
    } else {
        if (at < t.Pos)
            g.SetLeftCol(std::max(g.FixedCols(), g.LeftCol() - g.VisibleColCount()));
        else if (at >= t.Pos + t.Size)
            g.SetLeftCol(std::min(g.ColCount() - g.VisibleColCount(), g.LeftCol() + g.VisibleColCount()));
    }
    if (at >= t.Pos && at < t.Pos + t.Size) {
        FDownOnScroller = true;
        FDownPos = at;
        FDownRow = Vertical() ? g.TopRow() : g.LeftCol();
    }
    Invalidate();
}

// The new first row comes from the whole distance since the press, so rounding does not add up
// over many moves. With 100 rows and a span of 400 pixels, dragging 40 pixels moves 40 / 400 * 100
// = 10 rows.
void TScrollControl::MouseMove(TShiftState, int X, int Y)
{
    if (!FDownOnScroller)
        return;
    TVxStringGrid& g = *FGrid;
    if (Vertical()) {
        const int span = height() - g.RowHeights(0);
        if (span <= 0)
            return;   // no track to drag along
        const int row = FDownRow + int(std::lround(double(Y - FDownPos) / span * g.RowCount()));
        // std::clamp needs a lower bound no greater than its upper one; the inner max provides
        // that when all the rows fit.
        g.SetTopRow(std::clamp(row, g.FixedRows(), std::max(g.FixedRows(), g.RowCount() - g.VisibleRowCount())));
    } else {
        const int span = width() - g.ColWidths(0);
        if (span <= 0)
            return;
        const int col = FDownRow + int(std::lround(double(X - FDownPos) / span * g.ColCount()));
        g.SetLeftCol(std::clamp(col, g.FixedCols(), std::max(g.FixedCols(), g.ColCount() - g.VisibleColCount())));
    }
    Invalidate();
}

void TScrollControl::MouseUp(TMouseButton, TShiftState, int, int)
{
    FDownOnScroller = false;
}

// ---- THeaderDragButton ----

THeaderDragButton::THeaderDragButton(TVxStringGrid* AOwner)
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint), FGrid(AOwner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    hide();
}

void THeaderDragButton::SetCaption(const QString& Value)
{
    FCaption = Value;
    update();
}

void THeaderDragButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TCanvas canvas;
    canvas.BeginPaint(&p);
    const TRect r{0, 0, width(), height()};
    FGrid->PaintCellExt(&canvas, 0, 0, r, TGridDrawState(TGridDrawStateItem::gdFixed));
    canvas.EndPaint();
    p.setPen(ToQColor(clBtnShadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // A closing tag is what marks the caption as mini-HTML; without one it is drawn as plain text,
    // centred and cut with an ellipsis.
    if (FCaption.contains(QLatin1String("</"))) {
        TCanvas html;
        html.BeginPaint(&p);
        TMiniHtmlParams params = FGrid->MiniHtmlParams(TRect{2, 2, width() - 2, height() - 2});
        TMiniHtmlResult result;
        RenderMiniHtml(html, FCaption, params, result);
        html.EndPaint();
        return;
    }
    p.setPen(ToQColor(FGrid->FixedFont().Color()));
    const QString shown = p.fontMetrics().elidedText(FCaption, Qt::ElideRight, width() - 4);
    p.drawText(rect(), Qt::AlignCenter, shown);
}

// ---- the program's HTML hint window class

namespace {

// Installed on the application, so it sees events before the objects they are meant for. The hint
// window belongs to its parent and dies with it; FWindow then empties and the next tool tip makes
// a new one.
class THTMLHintClass : public QObject {
public:
    explicit THTMLHintClass(QObject* AOwner) : QObject(AOwner) {}
    QPointer<THTMLHintWindow> FWindow;   // belongs to the window of the control it last served
    QPointer<QWidget> FShownFor;

protected:
    bool eventFilter(QObject* Watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip: {
            auto* w = qobject_cast<QWidget*>(Watched);
            if (!w || w->toolTip().isEmpty())
                return false;   // the control draws its own hints (a grid's cells)
            // The hint moves along to the top-level window of the control. Its flags are handed
            // back to setParent, because the call without them would make the hint an ordinary
            // child widget.
            if (!FWindow)
                FWindow = new THTMLHintWindow(w->window());
            else if (FWindow->parentWidget() != w->window())
                FWindow->setParent(w->window(), FWindow->windowFlags());
            const QPoint at = static_cast<QHelpEvent*>(e)->globalPos() + QPoint(0, 20);
            FWindow->ActivateHint(TRect{at.x(), at.y(), at.x(), at.y()}, w->toolTip());
            FShownFor = w;
            // Taking the event keeps Qt's own tool tip from showing as well.
            return true;
        }
        // Leaving some other widget does not hide the hint; a press, key, wheel turn or hide does,
        // whichever object it goes to. These events still go on to their receivers.
        case QEvent::Leave:
            if (Watched == FShownFor)
                Hide();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Hide:
            Hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Hide()
    {
        if (FWindow && FWindow->isVisible())
            FWindow->hide();
        FShownFor = nullptr;
    }
};

QPointer<THTMLHintClass>& HintClass()
{
    static QPointer<THTMLHintClass> filter;
    return filter;
}

}  // namespace

// Repeating the same value changes nothing, and switching on before the application object exists
// has no effect. Switching off clears the pointer at once, so a new filter can be installed before
// the old one is deleted.
void SetApplicationHTMLHints(bool Use)
{
    QPointer<THTMLHintClass>& filter = HintClass();
    if (Use && !filter && qApp) {
        filter = new THTMLHintClass(qApp);
        qApp->installEventFilter(filter);
    } else if (!Use && filter) {
        if (filter->FWindow)
            filter->FWindow->hide();
        qApp->removeEventFilter(filter);
        // Deleted from the event loop, since the call may come from inside an event this filter is
        // still handling.
        filter->deleteLater();
        filter = nullptr;
    }
}

THTMLHintWindow* ApplicationHTMLHintWindow()
{
    return HintClass() ? HintClass()->FWindow.data() : nullptr;
}

// ---- TBalloonWindow ----

// The pointer passes through the balloon to the cells below it.
TBalloonWindow::TBalloonWindow(QWidget* AOwner)
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FWait.setSingleShot(true);
    FAutoHide.setSingleShot(true);
    QObject::connect(&FWait, &QTimer::timeout, this, [this] { Popup(); });
    QObject::connect(&FAutoHide, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void TBalloonWindow::SetTitle(const QString& Title, int Icon)
{
    FTitle = Title;
    FIcon = Icon >= 0 && Icon <= 3 ? Icon : 0;
    Layout();
}

void TBalloonWindow::SetText(const QString& Text)
{
    FText = Text;
    Layout();
}

void TBalloonWindow::SetTipColors(TColor TextColor, TColor BackgroundColor)
{
    FTextColor = TextColor;
    FBackgroundColor = BackgroundColor;
    update();
}

void TBalloonWindow::SetDelays(int Initial, int Reshow, int AutoHide)
{
    FInitialDelay = Initial;
    FReshowDelay = Reshow;
    FAutoHideDelay = AutoHide;
}

// Delays left to the system follow the platform's rule: a fifth of the initial one to reshow, ten times it to stay.
int TBalloonWindow::InitialWait() const
{
    return FInitialDelay != -1 ? FInitialDelay : style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

// Starting a running timer begins its wait again, so the balloon comes up once the moves stop. A
// visible balloon stays put and the position is just noted. With an initial delay of 500 and the
// others at -1, the reshow wait is 500 / 5 = 100 and the stay 500 * 10 = 5000.
void TBalloonWindow::RelayMove(QPoint Pos)
{
    FPos = Pos;
    if (isVisible())
        return;
    FWait.start(FReshow ? (FReshowDelay != -1 ? FReshowDelay : InitialWait() / 5) : InitialWait());
}

void TBalloonWindow::Pop()
{
    FWait.stop();
    FAutoHide.stop();
    // Asked before hide(), which would make the answer false. A balloon that ran out of time is
    // hidden by its timer instead, so the next one waits the full initial delay.
    if (isVisible())
        FReshow = true;
    hide();
}

// Runs when the wait ends. OnNeedText is expected to call SetTitle and SetText, whose Layout gives
// the window its size before ShowAt places it by that size.
void TBalloonWindow::Popup()
{
    // As the platform's tool tips: no text, no balloon, whatever the title.
    if (!OnNeedText || !OnNeedText(FPos) || FText.isEmpty())
        return;
    FReshow = false;
    QWidget* owner = parentWidget();
    ShowAt((owner ? owner->mapToGlobal(FPos) : FPos) + QPoint(2, 16));
}

void TBalloonWindow::ShowAt(QPoint At)
{
    const TRect r = FitHintRect(TRect{At.x(), At.y(), At.x() + width(), At.y() + height()}, MonitorAt(At));
    move(r.Left, r.Top);
    show();
    raise();
    FAutoHide.start(FAutoHideDelay != -1 ? FAutoHideDelay : InitialWait() * 10);
}

// Works out the rectangles paintEvent uses and the window's size, so it has to run after a change
// of title, icon or text. The inner width is at most 300 - 2 * 6 = 288, and an icon takes 16 + 4
// of the title's line. A title 100 wide with an icon over a text 60 wide gives a window 120 + 12 =
// 132 wide.
void TBalloonWindow::Layout()
{
    QFont bold = font();
    bold.setBold(true);
    const int inner = kBalloonMaxWidth - 2 * kBalloonMargin;
    const int iconWidth = FIcon != 0 ? kBalloonIconSize + 4 : 0;
    const QFontMetrics titleMetrics(bold);
    const int titleWidth = std::min(inner - iconWidth, titleMetrics.horizontalAdvance(FTitle));
    const int titleHeight = std::max(FIcon != 0 ? kBalloonIconSize : 0, titleMetrics.height());
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, FText);
    const int top = kBalloonMargin + titleHeight + 4;
    FIconRect = QRect(kBalloonMargin, kBalloonMargin + (titleHeight - kBalloonIconSize) / 2, kBalloonIconSize,
                      kBalloonIconSize);
    FTitleRect = QRect(kBalloonMargin + iconWidth, kBalloonMargin, titleWidth, titleHeight);
    // Kept at the full inner width even in a narrower balloon, so that painting breaks the lines
    // where measuring did.
    FTextRect = QRect(kBalloonMargin, top, inner, text.height());
    // A word longer than the line is cut at the border rather than widening the balloon.
    const int contentWidth = std::min(inner, std::max(iconWidth + titleWidth, text.width()));
    resize(contentWidth + 2 * kBalloonMargin, top + text.height() + kBalloonMargin);
    update();
}

void TBalloonWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor text = ToQColor(FTextColor != clNone ? FTextColor : clInfoText);
    p.fillRect(rect(), ToQColor(FBackgroundColor != clNone ? FBackgroundColor : clInfoBk));
    p.setPen(text);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    static constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxInformation,
                                                        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    // SetTitle keeps FIcon within 0 to 3, so the index stays within 0 to 2.
    if (FIcon != 0)
        p.drawPixmap(FIconRect, style()->standardIcon(kIcons[FIcon - 1], nullptr, this).pixmap(kBalloonIconSize));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(FTitleRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(FTitle, Qt::ElideRight, FTitleRect.width()));
    p.setFont(font());
    p.drawText(FTextRect, Qt::TextWordWrap, FText);
}
