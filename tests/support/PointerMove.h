#pragma once
// The pointer moved as a user's is, with no button held, and a wait until the application saw it arrive. On a real
// X server the move comes back from the server some time later; offscreen it comes at once.
#include <QPoint>

class QWidget;

// Moves the pointer to Pos in Widget's coordinates; true once a move to that point reached a widget (at once when
// the pointer already stood there), false when none came within TimeoutMs.
bool MovePointer(QWidget* Widget, QPoint Pos, int TimeoutMs = 5000);

// Moves the pointer far off Widget; true once Widget knows the pointer left it.
bool MovePointerAway(QWidget* Widget, int TimeoutMs = 5000);
