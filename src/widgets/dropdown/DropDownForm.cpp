/*
 * Keeps a drop-down's pop-up window laid out, painted and in step with the edit that owns it.
 * InitializeAndUpdate takes the strips' settings from the edit and ends in resizeEvent, which
 * places them; painting reads the edit's colours afresh each time. Keys and wheel turns are handed
 * to the callbacks, while an outside click arrives as closeEvent and goes through DeActivate to
 * the edit's HideDropDown. FBlockActivate stops that path at both places, and FSizeFrom carries a
 * corner drag from press to release.
 */
#include "widgets/dropdown/DropDownForm.h"
#include "grid/core/DropDownDraw.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/foundation/GridDraw.h"
#include "platform/Canvas.h"
#include "widgets/dropdown/PopupPanels.h"
#include "widgets/dropdown/VxDropDown.h"
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

TDropDownForm::TDropDownForm(TVxCustomDropDown* AOwner) : TForm(AOwner), FVxDropDown(AOwner)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // With this attribute off Qt erases the window before paintEvent, which matters when
    // DropDownColor is clNone and PaintBackground leaves the interior alone.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TDropDownForm::~TDropDownForm()
{
    // Runs before the QWidget base deletes the children, so the handler can still reach Header()
    // and Footer().
    if (OnDestroy)
        OnDestroy(this);
}

void TDropDownForm::InitializeAndUpdate()
{
    if (!FVxDropDown)
        return;
    TVxCustomDropDown* edit = FVxDropDown;
    const THeaderAppearance& header = edit->DropDownHeader();
    // A strip that exists is refreshed and at most hidden, not deleted; one that has not yet been
    // visible is not created at all.
    if (FHeader) {
        FHeader->SetVxDropDown(edit);
        FHeader->BuildButtons();
        FHeader->setVisible(header.Visible());
    } else if (header.Visible()) {
        FHeader = new TVxHeader(this);
        FHeader->SetHeight(header.Height());
        FHeader->SetVxDropDown(edit);
        FHeader->BuildButtons();
        FHeader->show();
    }
    if (FHeader) {
        FHeader->OnDrawBackGround = edit->OnDrawHeader;
        FHeader->OnGetText = edit->OnGetHeaderText;
    }
    const TFooterAppearance& footer = edit->DropDownFooter();
    if (FFooter) {
        FFooter->SetVxDropDown(edit);
        FFooter->BuildButtons();
        FFooter->setVisible(footer.Visible());
    } else if (footer.Visible()) {
        FFooter = new TVxFooter(this);
        FFooter->SetHeight(footer.Height());
        FFooter->SetVxDropDown(edit);
        FFooter->BuildButtons();
        FFooter->show();
    }
    if (FFooter) {
        FFooter->OnDrawBackGround = edit->OnDrawFooter;
        FFooter->OnGetText = edit->OnGetFooterText;
    }
    // Creating or showing a strip does not resize the pop-up, so the layout is run by hand; the
    // event argument is unused and may be null.
    resizeEvent(nullptr);
}

void TDropDownForm::resizeEvent(QResizeEvent*)
{
    // Header along the top, footer along the bottom, each inside the border; the hosted control places itself.
    const int border = FVxDropDown ? std::max(0, FVxDropDown->DropDownBorderWidth()) : 0;
    if (FHeader)
        FHeader->setGeometry(border, border, width() - 2 * border, FHeader->height());
    // A pop-up of 200 by 150 with a border of 1 and a footer 24 high puts the footer at y = 150 -
    // 1 - 24 = 125, with a width of 198.
    if (FFooter)
        FFooter->setGeometry(border, height() - border - FFooter->height(), width() - 2 * border, FFooter->height());
    if (isVisible() && OnSizing)
        OnSizing(this);
}

void TDropDownForm::SetSizeable(bool value)
{
    FSizeable = value;
    setMouseTracking(value);   // the corner shows its cursor before a button goes down
    // mouseMoveEvent no longer touches the cursor once FSizeable is false, so a diagonal cursor
    // would otherwise stay.
    if (!value)
        unsetCursor();
}

bool TDropDownForm::InSizingCorner(const QPoint& At) const
{
    constexpr int Corner = 10;
    return FSizeable && At.x() >= width() - Corner && At.y() >= height() - Corner && rect().contains(At);
}

void TDropDownForm::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && InSizingCorner(e->position().toPoint())) {
        FSizeFrom = e->globalPosition().toPoint();
        FSizeStart = size();
        e->accept();
        return;
    }
    TForm::mousePressEvent(e);
}

void TDropDownForm::mouseMoveEvent(QMouseEvent* e)
{
    if (FSizeFrom.x() >= 0) {
        const QPoint by = e->globalPosition().toPoint() - FSizeFrom;
        constexpr int Least = 20;
        // Both sizes are reckoned from the start of the drag, not from the last move, so the lower
        // limit loses nothing: from 200 by 150 a drag of (-190, 10) gives 20 by 160, and moving
        // back restores the width.
        resize(std::max(Least, FSizeStart.width() + by.x()), std::max(Least, FSizeStart.height() + by.y()));
        e->accept();
        return;
    }
    if (FSizeable) {
        if (InSizingCorner(e->position().toPoint()))
            setCursor(Qt::SizeFDiagCursor);
        else
            unsetCursor();
    }
    TForm::mouseMoveEvent(e);
}

void TDropDownForm::mouseReleaseEvent(QMouseEvent* e)
{
    if (FSizeFrom.x() >= 0 && e->button() == Qt::LeftButton) {
        FSizeFrom = QPoint(-1, -1);
        e->accept();
        return;
    }
    TForm::mouseReleaseEvent(e);
}

void TDropDownForm::PaintBackground(TCanvas& Canvas)
{
    if (!FVxDropDown)
        return;
    const TVxCustomDropDown& edit = *FVxDropDown;
    const int bw = edit.DropDownBorderWidth();
    TRect r = Rect(0, 0, width(), height());
    TRect inner = r;
    InflateRect(inner, -bw, -bw);
    // clNone as the first colour leaves the interior unpainted; clNone as the second gives a flat
    // fill instead of a gradient.
    if (edit.DropDownColor() != clNone) {
        if (edit.DropDownColorTo() != clNone)
            DrawGradient(Canvas, edit.DropDownColor(), edit.DropDownColorTo(), 80, inner,
                         edit.DropDownGradient() == TGradientDirection::gdHorizontal);
        else
            FillRectColor(Canvas, inner, edit.DropDownColor());
    }
    if (bw > 0) {
        r.Left += bw / 2;
        r.Top += bw / 2;
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        Canvas.Pen().SetStyle(TPenStyle::psSolid);
        Canvas.Pen().SetWidth(bw);
        Canvas.Pen().SetColor(edit.DropDownBorderColor());
        Canvas.Rectangle(r);
    }
}

void TDropDownForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas;
    canvas.BeginPaint(&painter);
    PaintBackground(canvas);
    canvas.EndPaint();
}

void TDropDownForm::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    // A key the hosted control passed on after it closed the pop-up is no key of the pop-up any more.
    if (!isVisible())
        return;
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const TShiftState shift = ShiftStateFromQt(e->modifiers());
    // The handler takes the key by reference: setting it to 0 also suppresses OnKeyPress below.
    // Visibility is tested again there because the handler may have closed the pop-up.
    if (key != 0 && OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key != 0 && !e->text().isEmpty() && OnKeyPress && isVisible()) {
        QChar ch = e->text().at(0);
        OnKeyPress(this, ch);
    }
}

void TDropDownForm::keyReleaseEvent(QKeyEvent* e)
{
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    // Qt also sends releases while a held key repeats; only the real one is passed on.
    if (key != 0 && OnKeyUp && !e->isAutoRepeat())
        OnKeyUp(this, key, ShiftStateFromQt(e->modifiers()));
    e->accept();
}

void TDropDownForm::wheelEvent(QWheelEvent* e)
{
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    const QPoint pos = e->position().toPoint();
    if (e->angleDelta().y() < 0 && OnMouseWheelDown)
        OnMouseWheelDown(this, shift, pos);
    else if (e->angleDelta().y() > 0 && OnMouseWheelUp)
        OnMouseWheelUp(this, shift, pos);
    e->accept();
}

void TDropDownForm::hideEvent(QHideEvent* e)
{
    TForm::hideEvent(e);
    if (OnHide && !e->spontaneous())
        OnHide(this);
}

void TDropDownForm::DeActivate()
{
    if (FBlockActivate || !isVisible())
        return;
    // Stamped before the hiding, so code run by HideDropDown already reads the new time.
    FDeActivate = QDateTime::currentMSecsSinceEpoch();
    if (FVxDropDown)
        FVxDropDown->HideDropDown(FCancelOnDeActivate);
    else
        hide();
}

void TDropDownForm::closeEvent(QCloseEvent* e)
{
    // Qt closes a pop-up when a click lands outside it: that is the lost activation.
    if (FBlockActivate) {
        e->ignore();
        return;
    }
    e->accept();
    // HideDropDown may close this window again; the flag makes a nested event do no more than
    // accept. DeActivate passes its visibility test because Qt sends the close event before it
    // hides the window.
    if (!FClosing) {
        FClosing = true;
        DeActivate();
        FClosing = false;
    }
}

TVxHeader* TDropDownForm::Header() const
{
    return FHeader;
}

TVxFooter* TDropDownForm::Footer() const
{
    return FFooter;
}
