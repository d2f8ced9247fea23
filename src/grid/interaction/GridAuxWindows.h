#pragma once
// Windows the grid keeps beside its cells: the hint window that renders mini-HTML, the thin painted scroll
// indicator, the header button that follows the mouse while a column or row is moved, and the cells' balloon.
#include "platform/CustomControl.h"
#include "platform/Types.h"
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class THTMLPictureCache;
class TVxStringGrid;
struct TMiniHtmlParams;

// Where a hint of Rect's size stands on a monitor: moved left or up so that it ends 2 pixels inside it.
TRect FitHintRect(TRect Rect, const QRect& Monitor);

class THTMLHintWindow : public QWidget {
public:
    explicit THTMLHintWindow(QWidget* AOwner = nullptr);

    // Rect is in screen coordinates; only its top-left counts, the size follows the text.
    void ActivateHint(TRect Rect, const QString& AHint);
    // With a grid as the data, its picture cache serves the hint's pictures.
    void ActivateHintData(TRect Rect, const QString& AHint, TVxStringGrid* AData);
    TRect CalcHintRect(int MaxWidth, const QString& AHint);
    QString Hint() const { return FText; }
    // The font of escaped-wide hints: that of the grid whose hint was prepared last.
    static QString& HintFontName();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize Measure(const QString& AHint, int MaxWidth);
    bool IsWide(const QString& AHint) const;
    QString FText;
    TMiniHtmlParams Params(const TRect& Rect) const;   // the pictures of the grid whose hint this is
    QPointer<TVxStringGrid> FData;
    int FTextWidth = 0;
    int FTextHeight = 0;
};

// The program's hint window class: with Use, every control's hint of the program shows in an HTML hint window
// (mini-HTML rendered); without, Qt's own tool tips show them. The window in use, none before a hint showed.
void SetApplicationHTMLHints(bool Use);
THTMLHintWindow* ApplicationHTMLHintWindow();

// The thumb of the flat scroll style: position and length in pixels along the control.
struct TScrollThumb {
    int Pos = 0;
    int Size = 0;
    bool Shown = false;   // false when every row (column) fits
};

class TScrollControl : public TCustomControl {
public:
    // Direction 0 is vertical, anything else horizontal.
    TScrollControl(TVxStringGrid* AOwner, int Direction);
    void SetColor(TColor Value);   // repaints when it changes
    int ScrollWidth() const { return FScrollWidth; }
    TScrollThumb Thumb() const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool Vertical() const { return FDirection == 0; }
    TVxStringGrid* FGrid;
    int FScrollWidth = 4;
    int FDirection;
    bool FDownOnScroller = false;
    int FDownPos = 0;
    int FDownRow = 0;
};

// The moved header's text on a small bordered pop-up with the fixed cells' background.
class THeaderDragButton : public QWidget {
public:
    explicit THeaderDragButton(TVxStringGrid* AOwner);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TVxStringGrid* FGrid;
    QString FCaption;
};

// A balloon tool tip over its owner: it waits for the pointer to rest, asks for its texts, and shows an icon and a
// bold title over the text, at most 300 pixels wide, until it is popped or its time runs out.
class TBalloonWindow : public QWidget {
public:
    explicit TBalloonWindow(QWidget* AOwner);

    // Icons: 0 none, 1 information, 2 warning, 3 error; any other becomes 0.
    void SetTitle(const QString& Title, int Icon);
    void SetText(const QString& Text);
    QString Title() const { return FTitle; }
    QString Text() const { return FText; }
    int Icon() const { return FIcon; }
    // clNone takes the system's tool-tip colour.
    void SetTipColors(TColor TextColor, TColor BackgroundColor);
    // Milliseconds; -1 takes the system's delay.
    void SetDelays(int Initial, int Reshow, int AutoHide);

    // The pointer rested at Pos (owner coordinates): fills the texts, false when there is nothing to show.
    std::function<bool(QPoint Pos)> OnNeedText;
    // The pointer moved over the owner at Pos: the wait starts again.
    void RelayMove(QPoint Pos);
    // Takes the balloon away; the next one, if this one was showing, comes after the reshow delay.
    void Pop();
    // Shown at once at At (global), with the texts set, until its auto-hide time: a balloon pointing at a control.
    void ShowAt(QPoint At);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int InitialWait() const;
    void Popup();
    void Layout();
    QString FTitle;
    QString FText;
    int FIcon = 0;
    TColor FTextColor = clNone;
    TColor FBackgroundColor = clNone;
    int FInitialDelay = -1;
    int FReshowDelay = -1;
    int FAutoHideDelay = -1;
    bool FReshow = false;
    QPoint FPos;
    QTimer FWait;
    QTimer FAutoHide;
    QRect FIconRect;
    QRect FTitleRect;
    QRect FTextRect;
};
