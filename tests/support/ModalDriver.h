#pragma once
// Acts on the next modal window once it is up, from inside its modal loop.
#include <functional>

class QWidget;

// `act` runs once, with the modal window, as soon as one is showing (checked every few milliseconds, for as long
// as the test that asked runs). A window `act` leaves open, by a failed check, an exception or a forgotten click,
// is closed after it with a failure, so the test ends with that failure instead of waiting in the modal loop.
void OnNextModal(std::function<void(QWidget* modal)> act);
