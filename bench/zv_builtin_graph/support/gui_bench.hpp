#pragma once
// The GUI of the window benches: an application on the calling thread that answers the graphics
// library's "callback" key through the test front-end's GUI calls, as the test front-end does.
#include <cstdint>

#include <QCoreApplication>

#include "window/canvas_window.hpp"

namespace zelv::graph::bench {

// Makes the application once, named name.
void startGui(const char* name);

template <class F> void pumpUntil(F done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The current figure and its window once the window has painted (null before).
struct ShownFigure {
    std::int32_t handle = -1;
    CanvasWindow* window = nullptr;
};
ShownFigure newestFigure();

}  // namespace zelv::graph::bench
