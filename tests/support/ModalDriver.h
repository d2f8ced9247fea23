#pragma once
// Acts on modal windows from inside their modal loops, and closes with a failure what an act leaves open.
#include <QTimer>
#include <functional>

class QWidget;

// `act` runs once, with the modal window, as soon as one is showing (checked every few milliseconds, for as long
// as the test that asked runs). A window `act` leaves open, by a failed check, an exception or a forgotten click,
// is closed after it with a failure, so the test ends with that failure instead of waiting in the modal loop.
void OnNextModal(std::function<void(QWidget* modal)> act);

// Runs `act` on a modal window already showing as OnNextModal does: a throw is a failure, and a window left open
// is closed with one. For a test that finds its window by its own means.
void ActOnModal(QWidget* modal, const std::function<void(QWidget* modal)>& act);

// Acts on a dialog each time it shows, for as long as the driver lives; each act is guarded as ActOnModal's, so
// one that fails is not repeated on the window it left open.
class DialogDriver {
public:
    DialogDriver(QWidget& dialog, std::function<void()> act);
    int Shown = 0;

private:
    QTimer FTimer;
};
