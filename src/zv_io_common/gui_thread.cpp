/*
 * Runs the GUI function on a detached thread while the caller blocks until it returns, and closes
 * the figure windows at the end.
 */
#include <zelvara/zv_io_common/gui_thread.hpp>

#include <dlfcn.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <zelvara/zv_builtin_graph/figure_functions.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::io_frontend {

void runOnGuiThread(std::function<void()> gui) {
    struct Done {
        std::mutex mutex;
        std::condition_variable condition;
        bool done = false;
    };
    // Never freed: notify_all runs after the lock is released, when the caller may have returned
    // already, so a Done on its stack could be gone.
    static Done* const finished = new Done;
    // This object is linked into the front-end library, so its address names that library.
    Dl_info self{};
    // RTLD_NOLOAD loads nothing new; the call only marks the mapped library as not to be unloaded.
    if (dladdr(reinterpret_cast<void*>(&runOnGuiThread), &self) && self.dli_fname)
        dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    std::thread([gui = std::move(gui)] {
        gui();
        {
            std::lock_guard lock(finished->mutex);
            finished->done = true;
        }
        finished->condition.notify_all();
        for (;;) pause();
    }).detach();
    std::unique_lock lock(finished->mutex);
    // The predicate covers a gui that ended before this wait began.
    finished->condition.wait(lock, [] { return finished->done; });
}

void closeFigureWindows() {
    if (BuiltinFunction close = lookup_internal_function(graph::figure_functions::closeAllWindows)) {
        std::vector<std::shared_ptr<const za_obj>> in;
        std::vector<std::shared_ptr<za_obj>> out;
        close(in, out);
    }
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zelv::io_frontend
