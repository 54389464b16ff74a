#include "objects/graphics_lock.hpp"

namespace zelv::graph {

std::mutex graphicsMutex;
std::atomic<int> graphicsCallDepth{0};

}  // namespace zelv::graph
