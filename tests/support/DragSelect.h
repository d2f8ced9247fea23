#pragma once
// A drag with the left button across a text field, from its first character to past its last, through its window
// as a mouse makes it: it selects the field's text as far as the field lets it.
#include <QTest>
#include <QWidget>
#include <QWindow>

inline void DragAcross(QWidget& Field)
{
    QWidget* top = Field.window();
    QWindow* window = top->windowHandle();
    const QPoint from = Field.mapTo(top, QPoint(1, Field.height() / 2));
    const QPoint to = Field.mapTo(top, QPoint(Field.width() - 2, Field.height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}
