/*
 * Sets up the one Qt application of the test process and lets other threads have functions run on
 * its thread. Such a thread queues a Call, writes a byte to the pipe and sleeps; the byte makes
 * the notifier run drain, which executes the call and wakes the sleeper. This happens only while
 * events are processed, so the GUI thread has to keep pumping or the caller waits forever.
 */
#include "gui_harness.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QSocketNotifier>

#include "support/graph_stand_in.hpp"

namespace graph_test {

namespace {

// Lives on the stack of the waiting thread, which may not return before done is set; mutex guards
// done.
struct Call {
    void (*fn)(void*);
    void* context;
    bool done = false;
};

std::mutex mutex;
std::condition_variable doneCondition;
std::deque<Call*> pending;
std::thread::id guiThread;
// Calls travel through the list; a byte on this pipe wakes the GUI thread for them, so that no
// object of the toolkit crosses threads (the thread checker follows the pipe and the mutex).
int wakeFds[2] = {-1, -1};

void drain() {
    char bytes[64];
    // Reading ends when the non-blocking pipe is empty. It comes before the list is emptied, so a
    // call queued later leaves its own byte and wakes the thread again.
    while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
    }
    for (;;) {
        Call* call = nullptr;
        {
            std::lock_guard lock(mutex);
            if (pending.empty()) return;
            call = pending.front();
            pending.pop_front();
        }
        // Runs without the mutex, so other threads can queue calls meanwhile.
        call->fn(call->context);
        std::lock_guard lock(mutex);
        // Set and announced under the mutex: once it is released the caller may return and its
        // Call is gone, so nothing touches it afterwards.
        call->done = true;
        doneCondition.notify_all();
    }
}

bool runOnGui(void (*fn)(void*), void* context) {
    // On the GUI thread itself, queueing would mean waiting for a drain that cannot run.
    if (std::this_thread::get_id() == guiThread) {
        fn(context);
        return true;
    }
    Call call{fn, context};
    std::unique_lock lock(mutex);
    pending.push_back(&call);
    const char byte = 1;
    // A failed write on a full pipe does no harm, as the bytes already in it wake the thread.
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
    doneCondition.wait(lock, [&call] { return call.done; });
    return true;
}

}  // namespace

void startGui() {
    install();
    if (QCoreApplication::instance()) return;
    // Has to be set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QApplication keeps referring to argc and argv, so they must outlive this function.
    static int argc = 1;
    static char name[] = "graph_window_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Tests close their windows one after another, and the last one must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    guiThread = std::this_thread::get_id();
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) std::abort();
    auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &drain);
    std::lock_guard lock(standIn().mutex);
    standIn().callback = &runOnGui;
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside a running event loop processEvents leaves deleteLater requests undone, so they
        // are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void pumpFor(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    // The extra second leaves the condition, not the limit, to end the wait.
    pumpUntil([until] { return std::chrono::steady_clock::now() > until; }, time + std::chrono::seconds(1));
}

}  // namespace graph_test
