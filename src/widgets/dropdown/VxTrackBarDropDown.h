#pragma once
// A pick-only numeric drop-down whose pop-up holds a track bar; the Up and Down keys and a sideways drag over
// the edit change the value too.
#include "widgets/dropdown/VxDropDown.h"

class QSlider;

class TVxTrackBarDropDown : public TVxCustomDropDown {
public:
    explicit TVxTrackBarDropDown(QWidget* AOwner = nullptr);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // Held within Min and Max, as the bar holds it.
    int Position() const { return FPosition; }
    void SetPosition(int value);
    // The tick frequency, also the step of the Up and Down keys.
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    // The bar's page step, also the divisor of a drag over the edit; 0 turns dragging off.
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    QSlider* TrackBar();   // made again when a program deleted it, or the pop-up form holding it

    TNotifyEvent OnTrackChange;

protected:
    void CreateDropDownForm() override;
    void UpdateDropDownSize() override;
    void DoBeforeDropDown() override;
    void Change() override;
    // A whole number typed past Max (or below Min when negative) no further digit brings back.
    bool Admits(const QString& Value) const override;
    bool EditKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    // The open bar takes the keyboard; its Up and Down step as the closed edit's, Up towards Min.
    void FocusDropDownControl() override;
    void DoControlKeyDown(std::uint16_t& Key, TShiftState Shift) override;
    // A character typed on the bar goes into the edit once: the bar has no use for it.
    void DoControlKeyPress(QChar& Key) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void TrackChanged();
    // Sets the bar to the position while the edit text leads: the bar follows it, never rewriting it.
    void FollowText(int value);

    QPointer<QSlider> FTrackBar;   // a child of the pop-up form, which a program may delete
    int FMin = 0;
    int FFrequency = 1;
    int FPageSize = 2;
    int FMax = 10;
    int FPosition = 0;
    bool FTextLeads = false;
    bool FMouseDraging = false;
    int FMouseX = 0;
};
