#pragma once
// An event filter that collects the regions a widget is asked to paint.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

struct PaintLog : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
