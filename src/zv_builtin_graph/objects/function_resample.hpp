#pragma once
// Function plots that follow the limits of their axes, after a limit change made in the window.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class Axes;

// When the axes hold function lines or surfaces, queues their re-sampling for the interpreter
// thread (which alone runs user code) and a redraw after it. Takes no lock, waits for nothing; a
// request for axes already queued is not queued again.
void queueFunctionResample(const Axes& axes);
// Reports, once, how the last queued re-sampling failed, as the task builtin's own failure: a
// user function's error value as its result, any other error thrown again.
void reportResampleFailure(outputs_t& out);

}  // namespace zelv::graph
