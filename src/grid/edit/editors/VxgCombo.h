/*
 * Declares a combo box whose look is set through properties and whose behaviour is extended
 * through handlers or the protected virtual hooks. Some setters repaint at once, while the plain
 * inline ones only store a value that the next event or repaint picks up. The label properties are
 * forwarded to a separate label object, and the button colours come from TEditButtonColors.
 * Painting and colour switching are private, so a derived class works through the hooks and the
 * public properties.
 */
#pragma once
// The flat combo box: the toolkit's combo box with its own flat border, single-colour borders for the normal
// and the focused state, a coloured or themed drop-down button with hot tracking, a focus colour and an
// attached caption label.
#include "grid/edit/editors/EditButtonColors.h"
#include "grid/edit/editors/ControlLabel.h"
#include "platform/CustomControl.h"
#include <QComboBox>
#include <QPointer>

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TVxgCustomCombo : public QComboBox, public TEditButtonColors {
    Q_OBJECT
public:
    explicit TVxgCustomCombo(QWidget* AOwner = nullptr);
    ~TVxgCustomCombo() override;

    // Selects the first item equal to AString; nothing happens without one.
    void SelectItem(const QString& AString);

    int ButtonWidth() const { return FButtonWidth; }
    // Only 14 to 32 are taken.
    void SetButtonWidth(int value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool value);
    bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool value) { FAutoFocus = value; }
    // When set and themes are active, the flat button face is not drawn over the themed button.
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool value) { FIsWinXP = value; }
    // When set, a combo without a button colour is left entirely to Qt's painting; with one, the
    // border is still drawn only if BorderColor is set.
    bool IsVista() const { return FIsVista; }
    void SetIsVista(bool value) { FIsVista = value; }
    int DropWidth() const { return FDropWidth; }
    void SetDropWidth(int value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    // Tells whether there is an edit: csDropDownList has none, so its text is always that of an
    // item or empty.
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    // Typed characters are turned to this case once the key-press handlers have seen them.
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value) { FCharCase = value; }

    // The colour showing now, which may be the focus colour or the parent's rather than the one
    // last assigned.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    // Reports the combo's own hidden flag, so it can be true while a parent is hidden.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool value) { setVisible(value); }
    // Concerns the font of the attached label, not that of the combo.
    bool ParentFont() const { return FLabel->ParentFont(); }
    void SetParentFont(bool value) { FLabel->SetParentFont(value); }

    QString Text() const { return currentText(); }
    void SetText(const QString& value);
    int ItemIndex() const { return currentIndex(); }
    // A value of -1 clears the selection.
    void SetItemIndex(int value) { setCurrentIndex(value); }
    QStringList Items() const;
    void SetItems(const QStringList& value);
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int value) { setMaxVisibleItems(value); }

    QLabel* ComboLabel() const { return FLabel->Label(); }
    QString LabelCaption() const { return FLabel->Caption(); }
    void SetLabelCaption(const QString& value) { FLabel->SetCaption(value); }
    const TFont& LabelFont() const { return FLabel->Font(); }
    // Taken only while ParentFont is off.
    void SetLabelFont(const TFont& value);
    int LabelMargin() const { return FLabel->Margin(); }
    void SetLabelMargin(int value) { FLabel->SetMargin(value); }
    TLabelPosition LabelPosition() const { return FLabel->Position(); }
    void SetLabelPosition(TLabelPosition value) { FLabel->SetPosition(value); }
    bool LabelTransparent() const { return FLabel->Transparent(); }
    void SetLabelTransparent(bool value) { FLabel->SetTransparent(value); }
    bool LabelAlwaysEnabled() const { return FLabel->AlwaysEnabled(); }
    void SetLabelAlwaysEnabled(bool value) { FLabel->SetAlwaysEnabled(value); }
    bool FocusLabel() const { return FLabel->FocusLabel(); }
    void SetFocusLabel(bool value) { FLabel->SetFocusLabel(value); }

    TColor FlatLineColor() const { return FFlatLineColor; }
    void SetFlatLineColor(TColor value);
    bool FlatParentColor() const { return FFlatParentColor; }
    void SetFlatParentColor(bool value);
    TColor FocusColor() const { return FFocusColor; }
    // Taken up at the next focus-in; clNone turns the colour change off.
    void SetFocusColor(TColor value) { FFocusColor = value; }
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor value) { FFocusBorderColor = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    bool FocusBorder() const { return FFocusBorder; }
    void SetFocusBorder(bool value) { FFocusBorder = value; }
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool value) { FDisabledBorder = value; }

    bool DroppedDown() const { return FDroppedDown; }
    bool ButtonHover() const { return FButtonHover; }
    bool MouseInControl() const { return FMouseInControl; }

    void showPopup() override;
    void hidePopup() override;

    // Handlers are optional: an empty one is skipped. OnChange follows every change of the text,
    // also by the program, while OnSelect follows a choice made by the user or matched on leaving
    // the edit.
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnDropUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Key handlers receive the key by reference. Setting it to 0 in OnKeyDown, or the character to
    // null in OnKeyPress, stops the key before Qt sees it; in OnKeyUp it has no such effect.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    // These hooks call the matching handlers, so an override has to call the inherited one to keep
    // them working.
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(QChar& Key);
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void DoEnter();
    virtual void DoExit();

    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool ThemesActive() const;
    bool Active() const;
    // True while the pointer is inside or the combo has the focus, provided FocusBorder is on.
    bool FocusBorderActive() const;
    TColor ParentColor() const;
    void ApplyColor(TColor value);
    void DrawButton(TCanvas& c);
    void DrawBorder(TCanvas& c);

    // No initial value here: the constructor derives it from the style, and SetButtonWidth keeps
    // later values within its range.
    int FButtonWidth;
    bool FFlat = false;
    bool FEtched = false;
    bool FAutoFocus = false;
    bool FMouseInControl = false;
    bool FButtonHover = false;
    // Unlike hasFocus(), this is kept by the focus events and ignores focus moving to and from a
    // popup.
    bool FHasFocus = false;
    // Found out once in the constructor; ThemesActive() also asks the current style at each call.
    bool FIsThemed;
    bool FIsWinXP = false;
    bool FIsVista = false;
    // Set after the list opens and cleared after it closes; it selects the pressed look of a
    // themed button.
    bool FDroppedDown = false;
    bool FCtl3D = true;
    int FDropWidth = 0;
    TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
    TEditCharCase FCharCase = TEditCharCase::ecNormal;
    QPointer<TControlLabel> FLabel;   // handed out by ComboLabel()
    // Written only by ApplyColor, together with the palette.
    TColor FColor = clWindow;
    TColor FFlatLineColor = clNone;
    bool FFlatParentColor = true;
    TColor FFocusColor = clNone;
    TColor FFocusBorderColor = clNone;
    TColor FBorderColor = clNone;
    bool FFocusBorder = false;
    bool FDisabledBorder = true;
    // The colour last given to SetColor, which SetFlat returns to when the parent's colour is not
    // used.
    TColor FLoadedColor = clWindow;
    // Holds the colour from before a flat combo was disabled, to be put back when it is enabled
    // again.
    TColor FOldColor = clWindow;
    bool FOldParentColor = false;
    bool FParentColor = false;
    // Has no initial value here; the constructor copies FColor into it.
    TColor FNormalColor;   // the colour outside the focus
};

// The published flat combo box.
class TVxgComboBox : public TVxgCustomCombo {
    Q_OBJECT
public:
    explicit TVxgComboBox(QWidget* AOwner = nullptr) : TVxgCustomCombo(AOwner) {}
};
