// The drop-down edit's look beyond the edit itself: its custom border, the highlighted value of a focused
// pick-only edit, the attached label, and copying the settings of another drop-down.
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/foundation/GridDraw.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/GradientButton.h"
#include "widgets/dropdown/VxDropDown.h"
#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>

// Paints a frame and a focus highlight over what QLineEdit has drawn, keeps a separate label
// widget in step with the field, and copies settings from another drop-down. The label is created
// by its first caption. Its setters store a value and call UpdateLabel, which works out look, size
// and place afresh; moving or showing the field does the same. Mouse and focus state choose the
// frame at each paint, so a change to what the frame depends on has to be followed by update().
QLabel* TVxCustomDropDown::Label() const
{
    return FLabel;
}

QString TVxCustomDropDown::LabelCaption() const
{
    return FLabel ? FLabel->text() : QString();
}

void TVxCustomDropDown::SetLabelCaption(const QString& value)
{
    if (!FLabel) {
        // The label is a sibling of the field, owned by the same parent. Without a parent the call
        // does nothing, so the caption has to be set once the field has one.
        if (!parentWidget())
            return;
        FLabel = new QLabel(parentWidget());
        // As the label's buddy, the field gets the focus when the caption's "&" shortcut is
        // pressed.
        FLabel->setBuddy(this);
        FLabel->installEventFilter(this);
    }
    FLabel->setText(value);
    UpdateLabel();
}

void TVxCustomDropDown::SetLabelPosition(TLabelPosition value)
{
    // Stored even while there is no label: UpdateLabel then returns at once, and SetLabelCaption
    // applies the value when it creates one.
    FLabelPosition = value;
    UpdateLabel();
}

void TVxCustomDropDown::SetLabelMargin(int value)
{
    FLabelMargin = value;
    UpdateLabel();
}

void TVxCustomDropDown::SetLabelTransparent(bool value)
{
    FLabelTransparent = value;
    UpdateLabel();
}

void TVxCustomDropDown::SetLabelAlwaysEnabled(bool value)
{
    FLabelAlwaysEnabled = value;
    UpdateLabel();
}

void TVxCustomDropDown::SetLabelFont(const TFont& value)
{
    FLabelFont = value;
    UpdateLabel();
}

void TVxCustomDropDown::UpdateLabel()
{
    if (!FLabel)
        return;
    FLabel->setAutoFillBackground(!FLabelTransparent);
    FLabel->setFont(FLabelFont.toQFont());
    QPalette palette = FLabel->palette();
    palette.setColor(QPalette::WindowText, ToQColor(FLabelFont.Color()));
    FLabel->setPalette(palette);
    const QFontMetrics fm(FLabel->font());
    // A single "&" marks the shortcut letter and takes no room on screen, so "&Name" is measured
    // as "Name".
    const QString shown = QString(FLabel->text()).remove(QLatin1Char('&'));
    const int w = fm.boundingRect(QRect(0, 0, 1000, 255), Qt::TextSingleLine, shown).width();
    const int h = fm.height();
    FLabel->resize(w, h);
    // geometry() is in the parent's coordinates, which the label shares, so the result needs no
    // mapping.
    const TPoint at = LabelOrigin(FLabelPosition, geometry(), w, QSize(w, h), FLabelMargin);
    FLabel->move(at.X, at.Y);
    // Asks whether the field would show if its parent did. isVisible() would be false under a
    // parent not yet shown, and the label would be hidden explicitly.
    FLabel->setVisible(isVisibleTo(parentWidget()));
    FLabel->setEnabled(isEnabled() || FLabelAlwaysEnabled);
}

void TVxCustomDropDown::DoLabelClick()
{
    if (OnLabelClick)
        OnLabelClick(this);
}

void TVxCustomDropDown::DoLabelDblClick()
{
    if (OnLabelDblClick)
        OnLabelDblClick(this);
}

void TVxCustomDropDown::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    UpdateLabel();
}

void TVxCustomDropDown::showEvent(QShowEvent* e)
{
    QLineEdit::showEvent(e);
    UpdateLabel();
}

void TVxCustomDropDown::hideEvent(QHideEvent* e)
{
    QLineEdit::hideEvent(e);
    // A spontaneous hide comes from the window system, for instance when the window is minimized,
    // and takes the label along anyway. A hide by the program has to be passed on, as the label is
    // no child of the field; showEvent brings it back.
    if (FLabel && !e->spontaneous())
        FLabel->hide();
}

void TVxCustomDropDown::enterEvent(QEnterEvent* e)
{
    QLineEdit::enterEvent(e);
    FMouseInControl = true;
    update();
}

void TVxCustomDropDown::leaveEvent(QEvent* e)
{
    QLineEdit::leaveEvent(e);
    FMouseInControl = false;
    update();
}

void TVxCustomDropDown::SetFocusBorderColor(TColor value)
{
    FFocusBorderColor = value;
    update();
}

void TVxCustomDropDown::SetDisabledBorder(bool value)
{
    FDisabledBorder = value;
    update();
}

void TVxCustomDropDown::SetDropDownButtonHint(const QString& value)
{
    // Kept in the field as well, since the button may not exist yet.
    FButtonHint = value;
    if (FButton)
        FButton->SetHint(value);
}

void TVxCustomDropDown::paintEvent(QPaintEvent* e)
{
    // The base has to paint first, or it would cover the frame and the highlight.
    QLineEdit::paintEvent(e);
    UpdateBorder();
    DrawFocusedText();
}

void TVxCustomDropDown::UpdateBorder()
{
    const bool hot = FMouseInControl || hasFocus();
    if (FButton)
        FButton->InnerButton()->SetFocused(hot);
    // An enabled edit that is not flat and has no colour set keeps its stock border. A disabled
    // one goes on, as it may need the disabled border.
    if (isEnabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone)
        return;
    QPainter painter(this);
    TCanvas canvas;
    canvas.BeginPaint(&painter);
    // With a clear brush Rectangle draws the outline alone and leaves the text inside untouched.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Pen().SetWidth(1);
    const TRect r = Rect(0, 0, width(), height());
    auto frame = [&](const TRect& f, TColor color) {
        canvas.Pen().SetColor(color);
        canvas.Rectangle(f);
    };
    // The first match wins. The border colour gives way to the focus colour only while the field
    // has the focus and a focus colour is set. With just a focus colour, an unfocused field gets
    // no frame, and the flat look is not reached.
    if (!isEnabled() && FDisabledBorder) {
        frame(r, 0xC0C0C0);
    } else if (FBorderColor != clNone && (!hasFocus() || FFocusBorderColor == clNone)) {
        frame(r, FBorderColor);
    } else if (FFocusBorderColor != clNone) {
        if (hasFocus())
            frame(r, FFocusBorderColor);
    } else if (FFlat) {
        // At rest both one-pixel frames take the parent's background, so the border seems to
        // vanish. Under the mouse or with the focus the outer one turns to clBtnShadow and the
        // inner one to clBtnFace.
        const TColor parent = parentWidget() ? FromQColor(parentWidget()->palette().color(QPalette::Window)) : clBtnFace;
        frame(r, hot ? clBtnShadow : parent);
        frame(Rect(1, 1, width() - 1, height() - 1), hot ? clBtnFace : parent);
    }
    canvas.EndPaint();
}

void TVxCustomDropDown::DrawFocusedText()
{
    // Just a pick-only edit needs this: it shows its focus by a highlighted value.
    if (FEditorEnabled || !hasFocus() || !FFocusDraw)
        return;
    QPainter painter(this);
    TCanvas canvas;
    canvas.BeginPaint(&painter);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(clHighlight);
    canvas.Pen().SetColor(clBlack);
    // Leaves the button free. With a width of 120, a height of 24 and a button of 17, the box runs
    // from 2 to 102 across and 2 to 22 down, and the text from 4 to 99.
    const TRect r = Rect(2, 2, width() - FButtonWidth - 1, height() - 2);
    canvas.Rectangle(r);
    canvas.SetFont(TFont::fromQFont(font()));
    canvas.Font().SetColor(clHighlightText);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRect text = Rect(r.Left + 2, r.Top, r.Right - 3, r.Bottom);
    canvas.DrawText(GetText(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    canvas.EndPaint();
}

// Copies settings, not the text, the label or the border colours. A null source or one of another
// class changes nothing.
void TVxCustomDropDown::Assign(const QObject* Source)
{
    const auto* d = dynamic_cast<const TVxCustomDropDown*>(Source);
    if (!d)
        return;
    FFocusDraw = d->FFocusDraw;
    FForceShadow = d->FForceShadow;
    FDropDownEnabled = d->FDropDownEnabled;
    FDropDownColor = d->FDropDownColor;
    FDropDownColorTo = d->FDropDownColorTo;
    FDropDownGradient = d->FDropDownGradient;
    FDropDownBorderColor = d->FDropDownBorderColor;
    FDropDownBorderWidth = d->FDropDownBorderWidth;
    FDropDownShadow = d->FDropDownShadow;
    SetDropDownWidth(d->FDropDownWidth);
    SetDropDownHeight(d->FDropDownHeight);
    FDropDownSizeable = d->FDropDownSizeable;
    SetEditType(d->FEditType);
    FReturnIsTab = d->FReturnIsTab;
    FLengthLimit = d->FLengthLimit;
    SetPrecision(d->FPrecision);
    SetPrefix(d->FPrefix);
    SetSuffix(d->FSuffix);
    FDefaultHandling = d->FDefaultHandling;
    FCanUndo = d->FCanUndo;
    FExcelStyleDecimalSeparator = d->FExcelStyleDecimalSeparator;
    FValidChars = d->FValidChars;
    FSigned = d->FSigned;
    FAutoThousandSeparator = d->FAutoThousandSeparator;
    // The appearance, header and footer are copied by content, so each edit keeps its own objects.
    FButtonAppearance->Assign(*d->FButtonAppearance);
    FDropDownHeader->Assign(d->FDropDownHeader.get());
    FDropDownFooter->Assign(d->FDropDownFooter.get());
    FDropPosition = d->FDropPosition;
    FFlat = d->FFlat;
    SetDropDownButtonWidth(d->FButtonWidth);
    SetDropDownButtonHint(d->FButtonHint);
    FEditorEnabled = d->FEditorEnabled;
    // Glyph and caption live in the button itself, so they are copied only if both edits have one.
    if (FButton && d->FButton) {
        FButton->InnerButton()->Glyph().Assign(d->FButton->InnerButton()->Glyph());
        FButton->InnerButton()->SetCaption(d->FButton->InnerButton()->Caption());
    }
    FEtched = d->FEtched;
    FImages = d->FImages;
    FSelectionColorStyle = d->FSelectionColorStyle;
    FSelectionColor = d->FSelectionColor;
    FSelectionColorTo = d->FSelectionColorTo;
}
