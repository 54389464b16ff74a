/*
 * Copies what Qt reports about the screens into plain ScreenInfo records, with
 * guiApplicationRunning as the gate: without a GUI application the list stays empty.
 */
#include "gui/screens.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace zelv::graph {

// A plain QCoreApplication fails the cast, so a console event loop does not count.
bool guiApplicationRunning() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

ScreenList collectScreens() {
    ScreenList list;
    if (!guiApplicationRunning()) return list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    int index = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        const QSizeF mm = screen->physicalSize();
        // The values follow the field order of ScreenInfo. Millimetres become inches: 508 mm gives
        // 20.
        list.screens.push_back({available.x(), available.y(), available.width(), screen->geometry().height(),
                                screen->depth(), mm.width() / 25.4, mm.height() / 25.4, screen->logicalDotsPerInch(),
                                screen->devicePixelRatio()});
        if (screen == primary) list.primaryIndex = index;
        ++index;
    }
    return list;
}

}  // namespace zelv::graph
