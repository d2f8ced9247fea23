/*
 * Keeps a caption label beside a control by watching the control's events and placing the label
 * again whenever something it depends on changes. The label is a sibling of the control and exists
 * only once a caption is set; until then the setters just store their values, which the first
 * SetCaption applies. Setters and the event filter both go through Layout, which measures the
 * caption and asks LabelOrigin for the position.
 */
#include "grid/edit/editors/ControlLabel.h"
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

// The result is in the coordinates of Control, its parent's. Positions left of the control step
// back by the caption's text width, while centred and right-aligned ones use the label's full
// size. With a control at (100, 50) of 80 by 24, a caption 38 wide, a label 16 high and margin 4,
// lpLeftCenter gives (58, 54).
TPoint LabelOrigin(TLabelPosition Position, const QRect& Control, int CaptionWidth, QSize LabelSize, int Margin)
{
    const int L = Control.x(), T = Control.y(), W = Control.width(), H = Control.height();
    const int lw = LabelSize.width(), lh = LabelSize.height(), w = CaptionWidth, m = Margin;
    switch (Position) {
    case TLabelPosition::lpLeftTop: return {L - w - m, T};
    case TLabelPosition::lpLeftCenter: return {L - w - m, T + (H - lh) / 2};
    case TLabelPosition::lpLeftBottom: return {L - w - m, T + H - lh};
    case TLabelPosition::lpTopLeft: return {L, T - lh - m};
    case TLabelPosition::lpBottomLeft: return {L, T + H + m};
    // In these three the margin alone sets the label's left edge, whatever the caption's width.
    case TLabelPosition::lpLeftTopLeft: return {L - m, T};
    case TLabelPosition::lpLeftCenterLeft: return {L - m, T + (H - lh) / 2};
    case TLabelPosition::lpLeftBottomLeft: return {L - m, T + H - lh};
    case TLabelPosition::lpTopCenter: return {L + (W - lw) / 2, T - lh - m};
    case TLabelPosition::lpBottomCenter: return {L + (W - lw) / 2, T + H + m};
    case TLabelPosition::lpRightTop: return {L + W + m, T};
    case TLabelPosition::lpRightCenter: return {L + W + m, T + (H - lh) / 2};
    case TLabelPosition::lpRighBottom: return {L + W + m, T + H - lh};
    case TLabelPosition::lpTopRight: return {L + W - lw, T - lh - m};
    case TLabelPosition::lpBottomRight: return {L + W - lw, T + H + m};
    }
    return {L, T};
}

TControlLabel::TControlLabel(QWidget* Control) : QObject(Control), FControl(Control)
{
    FFont = TFont::fromQFont(Control->font());
    Control->installEventFilter(this);
}

TControlLabel::~TControlLabel()
{
    // The label belongs to the control's parent, not to this object, so it must be deleted here.
    // The filter comes off first, so that no event of the dying label reaches this object.
    if (FLabel) {
        FLabel->removeEventFilter(this);
        delete FLabel.data();
    }
}

QString TControlLabel::Caption() const
{
    return FLabel ? FLabel->text() : QString();
}

void TControlLabel::SetCaption(const QString& value)
{
    if (!FLabel) {
        FLabel = new QLabel(FControl->parentWidget());
        FLabel->setBuddy(FControl);
        FLabel->installEventFilter(this);
        FLabel->setEnabled(FAlwaysEnabled || FControl->isEnabled());
    }
    FLabel->setText(value);
    Layout();
}

void TControlLabel::SetFont(const TFont& value)
{
    FFont = value;
    Layout();
}

void TControlLabel::SetMargin(int value)
{
    FMargin = value;
    Layout();
}

void TControlLabel::SetPosition(TLabelPosition value)
{
    FPosition = value;
    Layout();
}

void TControlLabel::SetTransparent(bool value)
{
    FTransparent = value;
    Layout();
}

void TControlLabel::SetAlwaysEnabled(bool value)
{
    FAlwaysEnabled = value;
    if (FLabel) {
        FLabel->setEnabled(FAlwaysEnabled || FControl->isEnabled());
        FLabel->update();
    }
}

void TControlLabel::SetParentFont(bool value)
{
    FParentFont = value;
    Layout();
}

void TControlLabel::SetBold(bool value)
{
    FBold = value;
    Layout();
}

void TControlLabel::Layout()
{
    if (!FLabel)
        return;
    FLabel->setAutoFillBackground(!FTransparent);
    QFont f = FParentFont ? FControl->font() : FFont.toQFont();
    // FBold only adds weight: a font that is bold itself stays bold when FBold is cleared, as on
    // loss of focus.
    f.setBold(FBold || f.bold());
    FLabel->setFont(f);
    FLabel->adjustSize();
    QString shown = FLabel->text();
    // Drops mnemonic markers, which the label doesn't draw, before measuring: "&Name" becomes
    // "Name", and "R&&D" becomes "R&D" because only the second of the pair is removed.
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int w = QFontMetrics(f).horizontalAdvance(shown);
    const TPoint at = LabelOrigin(FPosition, FControl->geometry(), w, FLabel->size(), FMargin);
    FLabel->move(at.X, at.Y);
    // isHidden rather than isVisible: a control whose parent is not shown yet is not itself
    // hidden, so its label will appear together with it.
    FLabel->setVisible(!FControl->isHidden());
}

bool TControlLabel::eventFilter(QObject* watched, QEvent* e)
{
    if (FLabel && watched == FLabel.data()) {
        // Qt sends a release before and after a double click, so OnClick runs on both sides of
        // OnDblClick.
        if (e->type() == QEvent::MouseButtonRelease && OnClick)
            OnClick(FLabel);
        else if (e->type() == QEvent::MouseButtonDblClick && OnDblClick)
            OnDblClick(FLabel);
        return false;
    }
    if (!FLabel)
        return false;
    switch (e->type()) {
    case QEvent::ParentChange:
        FLabel->setParent(FControl->parentWidget());
        // Qt hides a widget when its parent changes; Layout shows it again and places it in the
        // new parent.
        Layout();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::FontChange:
        Layout();
        break;
    case QEvent::EnabledChange:
        if (!FAlwaysEnabled)
            FLabel->setEnabled(FControl->isEnabled());
        Layout();
        break;
    case QEvent::FocusIn:
        if (FFocusLabel)
            SetBold(true);
        break;
    case QEvent::FocusOut:
        if (FFocusLabel)
            SetBold(false);
        break;
    default: break;
    }
    // The control still receives every event; the filter only observes.
    return false;
}
