#pragma once
// The GUI thread of the front-ends that show windows.

#include <functional>

namespace zelv::io_frontend {

// Runs gui on a thread of its own and returns when gui does. The thread then sleeps until the
// process exits: Qt's plug-ins keep objects of the thread that made the application until then,
// and an ended thread's data would be gone. The front-end library holding this code stays mapped,
// so a signal waking that thread at exit never returns into unloaded code.
void runOnGuiThread(std::function<void()> gui);

// Closes every figure window through the graphics library (when it is loaded) and deletes what
// that posted, before the application goes.
void closeFigureWindows();

}  // namespace zelv::io_frontend
