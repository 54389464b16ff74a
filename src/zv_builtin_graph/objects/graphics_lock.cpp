#include "objects/graphics_lock.hpp"

namespace zelv::graph {

GraphicsMutex graphicsMutex;
std::atomic<int> graphicsCallDepth{0};

}  // namespace zelv::graph
