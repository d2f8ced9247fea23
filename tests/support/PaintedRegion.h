#pragma once
// What a widget is asked to paint again, gathered from its paint events once installed as its event filter.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

struct PaintedRegion : QObject {
    QRegion region;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};
