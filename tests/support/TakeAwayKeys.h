#pragma once
// The ways a user takes away from a field, keys and the mouse sent through the field's window as a user's go: Backspace,
// Delete, Ctrl+X, Shift+Delete on what is selected, the whole text selected by Ctrl+A or a drag first, Backspace twice,
// Backspace then a letter no number takes, a digit typed and taken away again.
#include "support/DragSelect.h"
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <iterator>

enum class TTakeAway {
    Backspace, Delete, CtrlX, ShiftDelete, CtrlADelete, CtrlABackspace, DragDelete, BackspaceTwice, BackspaceLetter,
    DigitBackspace
};
inline const char* const kTakeAwayNames[] = {"Backspace",       "Delete",
                                             "Ctrl+X",          "Shift+Delete",
                                             "Ctrl+A, Delete",  "Ctrl+A, Backspace",
                                             "a mouse selection, Delete", "Backspace twice",
                                             "Backspace, a refused letter", "a digit, Backspace"};
constexpr int kTakeAwayCount = int(std::size(kTakeAwayNames));

inline void TakeAway(QWidget& Field, TTakeAway Way)
{
    QWindow* window = Field.window()->windowHandle();
    const auto press = [window](Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        QTest::keyClick(window, Key, Mods);
    };
    switch (Way) {
    case TTakeAway::Backspace: press(Qt::Key_Backspace); break;
    case TTakeAway::Delete: press(Qt::Key_Delete); break;
    case TTakeAway::CtrlX: press(Qt::Key_X, Qt::ControlModifier); break;
    case TTakeAway::ShiftDelete: press(Qt::Key_Delete, Qt::ShiftModifier); break;
    case TTakeAway::CtrlADelete:
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        break;
    case TTakeAway::CtrlABackspace:
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        break;
    case TTakeAway::DragDelete:
        DragAcross(Field);
        press(Qt::Key_Delete);
        break;
    case TTakeAway::BackspaceTwice:
        press(Qt::Key_Backspace);
        press(Qt::Key_Backspace);
        break;
    case TTakeAway::BackspaceLetter:
        press(Qt::Key_Backspace);
        QTest::keyClick(window, 'q');
        break;
    case TTakeAway::DigitBackspace:
        QTest::keyClick(window, '1');
        press(Qt::Key_Backspace);
        break;
    }
}
