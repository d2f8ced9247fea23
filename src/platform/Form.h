#pragma once
// The toolkit's form over QDialog: modal show with a modal result, key preview and the
// show / close-query / close hooks. A control with a modal result closes its form by calling
// done(result) on its window (QDialog::done is virtual; the form keeps the result).
#include "platform/ModalResult.h"
#include <QDialog>
#include <QMargins>
#include <QPointer>

class QScreen;

class TForm : public QDialog {
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Shows the form modally and returns how it was closed (mrCancel for the window's close box).
    TModalResult ShowModal();

    TModalResult ModalResult() const { return FModalResult; }
    // A value other than mrNone closes the form when it is showing modally.
    void SetModalResult(TModalResult value);

    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& value) { setWindowTitle(value); }

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    // Fixes the client area; the form cannot be resized by the user.
    void SetFixedClientSize(int w, int h);
    // The window keeps its size but never passes its screen's available area: one larger is made to fit
    // (its grid or panel scrolls) and kept on the screen, frame and title bar included, when it shows.
    void SetFitToScreen(bool value) { FFitToScreen = value; }
    // What the fitting allows for the window manager's frame until the manager reports it.
    static QMargins Frame_Allowance() { return {10, 40, 10, 10}; }

    void done(int result) override;

    // Makes the window's controls once (Build_Controls); the first showing does it.
    void Build();
    bool Built() const { return FBuilt; }
    void setVisible(bool visible) override;

protected:
    // The program makes all its windows at start and shows few: a window that waits for its first showing to
    // make its controls makes them here. Until then they are null.
    virtual void Build_Controls() {}
    virtual void FormShow() {}
    // False keeps the form open.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    // With KeyPreview on, the form sees keys before the focused control; Key := 0 swallows it.
    virtual void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void FormKeyPress(QChar& Key);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit_To_Screen(bool place);
    const QScreen* Fit_Screen() const;
    // The client size the screen leaves once the frame, or the allowance for it, is taken off.
    QSize Room(const QScreen& s, bool& known) const;
    // The frame around the client area: as reported, or the allowance while it is not.
    QMargins Frame(bool& known) const;
    // Fits and places again once the window manager has reported the frame of a window just shown.
    void Frame_Reported();
    // Fits again when the size, the layout or the screen changes while the window shows.
    void Refit_If_Shown();
    void Refit_If_Too_Large();

    TModalResult FModalResult = mrNone;
    bool FKeyPreview = false;
    bool FInModal = false;
    bool FBuilt = false;
    bool FFitToScreen = false;
    bool FFramePending = false;   // shown, and placed before the frame was known
    int FFrameAsks = 0;           // times the frame was looked for since
    bool FCentred = false;        // the toolkit centred it at this showing
    QSize FUnfitted;              // the size the allowance took from, while the frame is pending
    const QEvent* FPreviewedEvent = nullptr;
    QPointer<QWidget> FPreviewedAt;
    QMetaObject::Connection FScreenArea;   // the shown window's screen's area, followed
};
