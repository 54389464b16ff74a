#pragma once
// How a graphics builtin runs: after any queued close has been handled, under graphicsMutex;
// directly when a graphics builtin that holds the lock already is running user code.
#include <mutex>

#include "objects/graphics_lock.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

template <class Body> void runGraphicsBody(Body&& body) {
    if (graphicsCallDepth.load() > 0) {
        body();
        return;
    }
    CallBack::instance().waitIdle();
    std::lock_guard lock(graphicsMutex);
    body();
}

}  // namespace zelv::graph
