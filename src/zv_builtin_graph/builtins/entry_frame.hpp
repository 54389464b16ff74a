#pragma once
// How a graphics builtin runs: after any queued close has been handled, under graphicsMutex;
// directly when a graphics builtin that holds the lock already is running user code.
#include <mutex>

#include "builtins/graph_builtins.hpp"
#include "objects/graphics_lock.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

// A user's function that failed under a graphics builtin: the interpreter's error value, handed
// back as the builtin's result so that the user's own report is shown, as other builtins that
// call user functions do.
struct UserFunctionFailure {
    std::shared_ptr<za_obj> error;
};

// Taking the lock runs the refreshes a set put off; `keepPending` (set's own frame) leaves them.
template <class Body> void runGraphicsBody(Body&& body, bool keepPending = false) {
    if (graphicsCallDepth.load() > 0) {
        body();
        return;
    }
    CallBack::instance().waitIdle();
    if (keepPending)
        graphicsMutex.lockKeepingPending();
    else
        graphicsMutex.lock();
    std::lock_guard lock(graphicsMutex, std::adopt_lock);
    body();
}

// The registered entry of a graphics builtin: the body inside the frame above, with the fixed
// arguments of its row (a name, a property stem, a flag) after the inputs and outputs.
template <auto Body, auto... Bound> void graphicsEntry(inputs_t& in, outputs_t& out) {
    try {
        runGraphicsBody([&] { Body(in, out, Bound...); });
    } catch (const UserFunctionFailure& failure) {
        if (out.empty()) out.resize(1);
        out[0] = failure.error;
    }
}

}  // namespace zelv::graph
