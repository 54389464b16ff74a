/*
 * A timer polls the top-level windows, so a box is dealt with from the event loop while the code
 * that opened it may still be waiting.
 */
#pragma once
// Closes every message box as it opens and keeps its text.

#include <zelvara/ZxViewBase/zx_message_box.hpp>

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

struct BoxWatcher {
    QStringList texts;
    QTimer timer;
    BoxWatcher() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible()) {
                    // The visibility test above keeps a closed box that still exists from being
                    // recorded twice.
                    texts << box->form()->label()->text();
                    box->close();
                }
        });
        timer.start(20);
    }
};
