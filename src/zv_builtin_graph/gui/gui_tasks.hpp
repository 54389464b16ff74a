#pragma once
// Work handed to the GUI thread without waiting for it: kept in a list under a mutex of its own
// and run, in order, by the GUI thread's event loop.
#include <functional>

namespace zelv::graph {

// False, and nothing queued, when the process has no GUI application.
bool postToGuiThread(std::function<void()> task);
bool hasGuiApplication();
bool onGuiThread();
// Runs what is queued; the GUI thread does this from its event loop.
void runGuiTasks();

}  // namespace zelv::graph
