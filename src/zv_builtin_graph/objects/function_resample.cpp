// Re-sampling of function plots on the interpreter thread after a zoom, pan or home view in the
// window: the GUI thread only changes the limits and queues this.
#include "objects/function_resample.hpp"

#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "builtins/entry_frame.hpp"
#include "objects/axes.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

std::mutex pendingMutex;
// Axes handles with a request queued; a burst of wheel events makes one re-sampling.
std::set<std::int32_t> pending;
// How the last failed re-sampling failed, until reported (interpreter thread only).
std::shared_ptr<za_obj> failedValue;
std::string failedMessage;

bool holdsFunctionPlots(const Axes& axes) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (const std::int32_t h : axes.children) {
        const GraphicsBase* child = registry.find(h);
        if (child && (child->typeName == "FunctionLine" || child->typeName == "FunctionSurface")) return true;
    }
    return false;
}

}  // namespace

void queueFunctionResample(const Axes& axes) {
    if (!holdsFunctionPlots(axes)) return;
    const std::int32_t handle = axes.handle;
    const std::uint64_t serial = axes.serial;
    {
        std::lock_guard lock(pendingMutex);
        if (!pending.insert(handle).second) return;
    }
    HandleRegistry::instance().pushTask([handle, serial] {
        {
            std::lock_guard lock(pendingMutex);
            pending.erase(handle);
        }
        std::lock_guard lock(graphicsMutex);
        GraphicsBase* axes = HandleRegistry::instance().find(handle);
        if (!axes || axes->serial != serial || axes->beingDeleted) return;
        // The refresh re-samples the function plots under manual limits before measuring them.
        try {
            axes->refresh();
        } catch (const UserFunctionFailure& failure) {
            failedValue = failure.error;
        } catch (const std::exception& e) {
            failedMessage = e.what();
        }
        CallBack::instance().post(axes->parent, -1, -1);
    });
    commitTaskBuiltin();
}

void reportResampleFailure(outputs_t& out) {
    if (failedValue) {
        if (out.empty()) out.resize(1);
        out[0] = std::move(failedValue);
        failedValue.reset();
        failedMessage.clear();
        return;
    }
    if (failedMessage.empty()) return;
    const std::string message = std::move(failedMessage);
    failedMessage.clear();
    throw std::invalid_argument(message);
}

}  // namespace zelv::graph
