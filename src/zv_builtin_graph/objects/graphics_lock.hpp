#pragma once
// The one lock over every graphics object and the handle registry, on every thread, and the count
// of graphics builtins running inside a graphics builtin (which then hold it already).
#include <atomic>
#include <mutex>

namespace zelv::graph {

// Not recursive. Nobody waits for another thread while holding it.
extern std::mutex graphicsMutex;
extern std::atomic<int> graphicsCallDepth;

}  // namespace zelv::graph
