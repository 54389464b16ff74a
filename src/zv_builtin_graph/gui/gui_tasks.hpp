#pragma once
// Work handed to the GUI thread without waiting for it: kept in a list under a mutex of its own
// and run, in order, by the GUI thread's event loop, which a byte on a pipe wakes. Nothing but
// that byte crosses from the posting thread to the toolkit.
#include <functional>

namespace zelv::graph {

// On the GUI thread, once, before the first task can be posted (the first figure request makes
// it); the waking ends with the application.
void startGuiTasks();
// False, and nothing queued, when there is no GUI thread to run the task.
bool postToGuiThread(std::function<void()> task);
// Runs what is queued; the GUI thread does this when it is woken.
void runGuiTasks();

}  // namespace zelv::graph
