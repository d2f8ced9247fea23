#include "platform/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

TForm::TForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

TForm::~TForm()
{
    if (FKeyPreview)
        qApp->removeEventFilter(this);
}

TModalResult TForm::ShowModal()
{
    FModalResult = mrNone;
    FInModal = true;
    exec();
    FInModal = false;
    return FModalResult;
}

void TForm::SetModalResult(TModalResult value)
{
    FModalResult = value;
    if (value != mrNone && FInModal)
        done(value);
}

void TForm::SetKeyPreview(bool value)
{
    if (value == FKeyPreview)
        return;
    FKeyPreview = value;
    if (value)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm::SetFixedClientSize(int w, int h)
{
    setFixedSize(w, h);
}

void TForm::done(int result)
{
    // QDialog's reject (close box, Escape) arrives as 0: the toolkit calls that Cancel.
    const TModalResult r = result == QDialog::Rejected ? mrCancel : result;
    if (!FormCloseQuery()) {
        FModalResult = mrNone;
        return;
    }
    FModalResult = r;
    FormClose();
    QDialog::done(r);
}

void TForm::Build()
{
    if (FBuilt)
        return;
    FBuilt = true;
    Build_Controls();
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        Build();
        if (FFitToScreen)
            Fit_To_Screen(false);
    }
    QDialog::setVisible(visible);
}

QMargins TForm::Frame(bool& known) const
{
    const QRect client = geometry();
    const QRect outer = frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    known = !frame.isNull();
    return known ? frame : Frame_Allowance();
}

const QScreen* TForm::Fit_Screen() const
{
    return parentWidget() ? parentWidget()->screen() : screen();
}

QSize TForm::Room(const QScreen& s, bool& known) const
{
    const QMargins frame = Frame(known);
    return (s.availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo(QSize(1, 1));
}

void TForm::Fit_To_Screen(bool place)
{
    const QScreen* s = Fit_Screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    bool known = false;
    const QSize room = Room(*s, known);
    const QMargins frame = Frame(known);
    // The size wanted before any fitting is kept until the frame is known: every pass before that fits from
    // it, and the one after gives back what the allowance took beyond the frame.
    const QSize wanted = FUnfitted.isValid() ? FUnfitted : size();
    const QSize fitted = wanted.boundedTo(room);
    if (fitted != size()) {
        setMinimumSize(minimumSize().boundedTo(fitted));
        resize(fitted);
    }
    FUnfitted = !known && fitted != wanted ? wanted : QSize();
    if (!place)
        return;
    // The client goes where its frame, title bar included, lies wholly in the area.
    const QRect client = geometry();
    const QRect outer = client.marginsAdded(frame);
    const QPoint at(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                    std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    const QPoint shift = at - outer.topLeft();
    if (!shift.isNull())
        move(pos() + shift);
}

void TForm::Frame_Reported()
{
    if (!FFramePending || !isVisible())
        return;
    bool known = false;
    Frame(known);
    if (!known) {
        // A window manager may report the frame with no move or resize of the client: ask again shortly, for
        // a few seconds at most.
        if (FFrameAsks++ < 60)
            QTimer::singleShot(50, this, [this] { Frame_Reported(); });
        return;
    }
    FFramePending = false;
    // Centred before the frame was known, the window stood apart from where every later showing puts it.
    if (FCentred)
        adjustPosition(parentWidget());
    if (FFitToScreen)
        Fit_To_Screen(true);
}

bool TForm::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // A layout made final after the showing may grow the window, and a screen known late may be smaller than
    // the one it was fitted to: either asks for the fitting again.
    if (event->type() == QEvent::LayoutRequest)
        Refit_If_Too_Large();
    else if (event->type() == QEvent::ScreenChangeInternal)
        Refit_If_Shown();
    return handled;
}

void TForm::Refit_If_Shown()
{
    if (!FFitToScreen || !isVisible())
        return;
    QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    disconnect(FScreenArea);
    if (s)
        FScreenArea = connect(s, &QScreen::availableGeometryChanged, this, [this] { Refit_If_Shown(); });
    Fit_To_Screen(true);
}

void TForm::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    Frame_Reported();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Frame_Reported();
    Refit_If_Too_Large();
}

void TForm::Refit_If_Too_Large()
{
    // A size the program or the layout sets while the window shows never passes the screen; the user's own
    // sizing inside it stands.
    const QScreen* s = Fit_Screen();
    if (!FFitToScreen || !isVisible() || !s)
        return;
    bool known = false;
    const QSize room = Room(*s, known);
    if (width() > room.width() || height() > room.height())
        Refit_If_Shown();
}

void TForm::FormKeyDown(int&, Qt::KeyboardModifiers) {}
void TForm::FormKeyPress(QChar&) {}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    FCentred = !testAttribute(Qt::WA_Moved);
    Refit_If_Shown();
    // Fitted or centred with the frame allowance: done again once the window manager has reported the frame.
    bool known = false;
    Frame(known);
    FFramePending = !known;
    FFrameAsks = 0;
    if (FFramePending)
        QTimer::singleShot(0, this, [this] { Frame_Reported(); });
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // A toolkit form does not close on Escape unless a control asks for it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this || !isVisible())
        return QDialog::eventFilter(watched, event);
    // A key the control ignores travels on to its parents: preview it only at its first receiver.
    const bool passingUp = event == FPreviewedEvent && FPreviewedAt && widget != FPreviewedAt
                           && widget->isAncestorOf(FPreviewedAt);
    FPreviewedEvent = event;
    FPreviewedAt = widget;
    if (passingUp)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A character alone (a key code of 0, as an editor is handed the key that opened it) is not one the form
    // swallowed.
    int code = key->key();
    FormKeyDown(code, key->modifiers());
    if (code == 0 && key->key() != 0)
        return true;
    if (!key->text().isEmpty()) {
        QChar c = key->text().at(0);
        FormKeyPress(c);
        if (c.isNull())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
