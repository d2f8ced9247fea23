/*
 * Keeps one number in step across FPosition, the slider in the pop-up and the edit text. When the
 * slider moves, TrackChanged stores its value, writes the text and fires OnTrackChange. When the
 * text changes, Change moves the slider instead, with FTextLeads raised so that the text is not
 * written back over itself. Keys and a drag over the edit go through SetPosition. Without a slider
 * the setters just store their values, and CreateDropDownForm and DoBeforeDropDown hand them over
 * later.
 */
#include "widgets/dropdown/VxTrackBarDropDown.h"
#include "grid/core/HeaderFooterAppearance.h"
#include <QMouseEvent>
#include <QSlider>
#include <algorithm>

namespace {
constexpr int kBarHeight = 40;
}

TVxTrackBarDropDown::TVxTrackBarDropDown(QWidget* AOwner) : TVxCustomDropDown(AOwner)
{
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetEditType(TDropDownEditType::etNumeric);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
}

void TVxTrackBarDropDown::CreateDropDownForm()
{
    TVxCustomDropDown::CreateDropDownForm();
    if (FTrackBar)
        return;
    FTrackBar = new QSlider(Qt::Horizontal, DropDownForm());
    FTrackBar->setGeometry(0, 0, FTrackBar->width(), kBarHeight);
    FTrackBar->setTickPosition(QSlider::TicksBelow);
    FTrackBar->setRange(FMin, FMax);
    FTrackBar->setValue(FPosition);
    // Connected after the range and the value are set, so filling a new slider neither rewrites
    // the text nor fires OnTrackChange.
    QObject::connect(FTrackBar, &QSlider::valueChanged, this, [this] { TrackChanged(); });
}

void TVxTrackBarDropDown::DoBeforeDropDown()
{
    TVxCustomDropDown::DoBeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
    FTrackBar->setRange(FMin, FMax);
    FollowText(FPosition);
    FTrackBar->setPageStep(FPageSize);
    FTrackBar->setTickInterval(FFrequency);
    SetControl(FTrackBar);
}

// The bar was fitted to whatever room the pop-up had when it last opened (none before the first opening): the
// automatic size counts its own height and the edit's width.
void TVxTrackBarDropDown::UpdateDropDownSize()
{
    FTrackBar->resize(width(), kBarHeight);
    TVxCustomDropDown::UpdateDropDownSize();
}

void TVxTrackBarDropDown::SetMin(int value)
{
    FMin = value;
    if (FTrackBar) {
        FTrackBar->setMinimum(value);
        FMin = FTrackBar->minimum();
    }
}

void TVxTrackBarDropDown::SetMax(int value)
{
    FMax = value;
    if (FTrackBar) {
        // A slider value outside the new limit moves to it: at 8, a Max of 5 makes the slider emit
        // 5, and TrackChanged updates FPosition and the text. SetMin works the same way.
        FTrackBar->setMaximum(value);
        FMax = FTrackBar->maximum();
    }
}

void TVxTrackBarDropDown::SetPosition(int value)
{
    // std::clamp is undefined when its lower bound is above its upper one, so crossed limits leave
    // the value unclamped.
    FPosition = FMin <= FMax ? std::clamp(value, FMin, FMax) : value;
    if (FTrackBar) {
        // The slider bounds the value itself and runs TrackChanged within this call if the value
        // changed; an equal value sets nothing off.
        FTrackBar->setValue(value);
        FPosition = FTrackBar->value();
    }
}

void TVxTrackBarDropDown::SetFrequency(int value)
{
    FFrequency = value;
    if (FTrackBar)
        FTrackBar->setTickInterval(value);
}

void TVxTrackBarDropDown::SetPageSize(int value)
{
    FPageSize = value;
    if (FTrackBar)
        FTrackBar->setPageStep(value);
}

void TVxTrackBarDropDown::TrackChanged()
{
    FPosition = FTrackBar->value();
    // While the text leads, writing it back would turn a typed "007" into "7" under the caret.
    // OnTrackChange fires in both cases.
    if (!FTextLeads)
        SetEditText(QString::number(FPosition));
    if (OnTrackChange)
        OnTrackChange(this);
}

void TVxTrackBarDropDown::Change()
{
    TVxCustomDropDown::Change();
    // A text that is no whole number (a program may write one) leaves the position as it was.
    bool ok = false;
    const int value = GetText().toInt(&ok);
    if (ok)
        FollowText(value);
}

void TVxTrackBarDropDown::FollowText(int value)
{
    FTextLeads = true;
    SetPosition(value);
    FTextLeads = false;
}

bool TVxTrackBarDropDown::Admits(const QString& Value) const
{
    bool ok = false;
    const int value = Value.toInt(&ok);
    // With Min 0 and Max 10, "12" and "-3" are refused. With Min 5, "3" passes, as further digits
    // may follow; so does a text that is not a whole number, such as a lone minus sign.
    return !ok || (value >= 0 ? value <= FMax : value >= FMin);
}

bool TVxTrackBarDropDown::EditKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool passOn = TVxCustomDropDown::EditKeyDown(Key, Shift);
    if (EditorEnabled() || Shift.testFlag(TShiftStateItem::ssAlt))
        return passOn;
    // The whole step has to fit: at position 2 with Min 0 and a frequency of 3, Up does nothing.
    if (Key == VK_UP && FPosition - FFrequency >= FMin)
        SetPosition(FPosition - FFrequency);
    else if (Key == VK_DOWN && FPosition + FFrequency <= FMax)
        SetPosition(FPosition + FFrequency);
    return passOn;
}

void TVxTrackBarDropDown::FocusDropDownControl()
{
    if (FocusControl() || !FTrackBar)
        TVxCustomDropDown::FocusDropDownControl();
    else if (!FTrackBar->hasFocus())
        FTrackBar->setFocus(Qt::PopupFocusReason);
}

void TVxTrackBarDropDown::DoControlKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TVxCustomDropDown::DoControlKeyDown(Key, Shift);
    const bool page = Key == VK_PRIOR || Key == VK_NEXT;
    if (Key != VK_UP && Key != VK_DOWN && !page)
        return;
    // With Alt they were the edit's, which closed the pop-up: the bar does not step as well. Page Up goes with Up,
    // towards Min, by a page.
    if (!Shift.testFlag(TShiftStateItem::ssAlt) && DroppedDown()) {
        const int step = page ? FTrackBar->pageStep() : FTrackBar->singleStep();
        const bool towardsMin = Key == VK_UP || Key == VK_PRIOR;
        // Unlike the closed edit's keys, a step past the end stops at it: from 3, a page of 5
        // towards a Min of 0 gives 0.
        SetPosition(std::clamp(FTrackBar->value() + (towardsMin ? -step : step), FMin, FMax));
    }
    Key = 0;
}

void TVxTrackBarDropDown::DoControlKeyPress(QChar& Key)
{
    TVxCustomDropDown::DoControlKeyPress(Key);
    Key = QChar();
}

void TVxTrackBarDropDown::mousePressEvent(QMouseEvent* e)
{
    if (DropDownEnabled() && !EditorEnabled() && e->button() == Qt::LeftButton) {
        FMouseDraging = true;
        FMouseX = e->position().toPoint().x();
    }
    TVxCustomDropDown::mousePressEvent(e);
}

void TVxTrackBarDropDown::mouseMoveEvent(QMouseEvent* e)
{
    TVxCustomDropDown::mouseMoveEvent(e);
    if (!FMouseDraging || FPageSize == 0)
        return;
    const int x = e->position().toPoint().x();
    // At a page size of 2, a move of 6 pixels to the right adds 3, and the same move to the left
    // takes 3 away.
    SetPosition(FPosition + (x - FMouseX) / FPageSize);
    FMouseX = x;
}

void TVxTrackBarDropDown::mouseReleaseEvent(QMouseEvent* e)
{
    FMouseDraging = false;
    TVxCustomDropDown::mouseReleaseEvent(e);
}

QSlider* TVxTrackBarDropDown::TrackBar()
{
    if (!FTrackBar)
        CreateDropDownForm();
    return FTrackBar;
}
