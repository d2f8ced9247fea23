#include "support/PointerMove.h"
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
// The global point of the last move of the pointer that the application was given.
class LastMove : public QObject {
public:
    static LastMove& Instance()
    {
        static LastMove* one = [] {
            auto* m = new LastMove;
            m->setParent(qApp);
            qApp->installEventFilter(m);
            return m;
        }();
        return *one;
    }
    QPoint At{-1, -1};
    QPointer<QWindow> In;   // the window the platform gave it to
    int Count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            At = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            if (o->isWindowType())
                In = static_cast<QWindow*>(o);
            ++Count;
        }
        return false;
    }
};

constexpr int kRetryMs = 500;
} // namespace

bool MovePointer(QWidget* Widget, QPoint Pos, int TimeoutMs)
{
    // A window manager places a new window once it shows: its place on the screen is known from then on.
    if (!QTest::qWaitForWindowExposed(Widget->window(), TimeoutMs))
        return false;
    const QPoint global = Widget->mapToGlobal(Pos);
    LastMove& last = LastMove::Instance();
    if (QCursor::pos() == global && last.At == global && last.In == Widget->window()->windowHandle())
        return true;   // no move comes for a pointer that stays
    QElapsedTimer clock;
    clock.start();
    do {
        // A move the server gave to another client (a window manager holding the pointer) is made again.
        if (QCursor::pos() == global)
            QCursor::setPos(global + QPoint(1, 1));
        const int before = last.Count;
        QCursor::setPos(global);
        if (QTest::qWaitFor([&] { return last.Count != before && last.At == global; }, kRetryMs))
            return true;
    } while (clock.elapsed() < TimeoutMs);
    return false;
}

bool MovePointerAway(QWidget* Widget, int TimeoutMs)
{
    // A window that showed under the pointer was told so, the platform maybe not: a move where the pointer stands
    // tells both, so that leaving is seen.
    if (Widget->underMouse() && LastMove::Instance().In != Widget->window()->windowHandle() &&
        !MovePointer(Widget, Widget->mapFromGlobal(QCursor::pos()), TimeoutMs))
        return false;
    QCursor::setPos(Widget->mapToGlobal(QPoint(-300, -300)));
    return QTest::qWaitFor([&] { return !Widget->underMouse(); }, TimeoutMs);
}
