#include "objects/graphics_lock.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"

namespace zelv::graph {

GraphicsMutex graphicsMutex;
std::atomic<int> graphicsCallDepth{0};

namespace {
// The objects whose refresh is put off, by handle and serial (a handle may come to a new object),
// in the order they were first marked.
std::vector<std::pair<std::int32_t, std::uint64_t>> putOff;
}  // namespace

void putOffRefresh(GraphicsBase& object) {
    if (object.refreshPutOff) return;
    object.refreshPutOff = true;
    putOff.emplace_back(object.handle, object.serial);
    graphicsMutex.noteRefreshPending();
}

void runPutOffRefreshes() {
    if (putOff.empty()) return;
    std::vector<std::pair<std::int32_t, std::uint64_t>> due;
    due.swap(putOff);
    HandleRegistry& registry = HandleRegistry::instance();
    for (const auto& [handle, serial] : due) {
        GraphicsBase* object = registry.find(handle);
        if (!object || object->serial != serial || !object->refreshPutOff) continue;
        object->refreshPutOff = false;
        if (object->beingDeleted) continue;
        // The set that asked for it has returned: a failure has nobody to go to, and the other
        // refreshes still run.
        try {
            object->refresh();
        } catch (...) {
        }
        markSceneChanged(*object);
    }
    // Possibly under a ReadingLock, whose release does not count.
    graphicsMutex.noteChange();
}

void GraphicsMutex::runPutOffRefreshes() {
    refreshesPending_ = false;
    graph::runPutOffRefreshes();
}

}  // namespace zelv::graph
