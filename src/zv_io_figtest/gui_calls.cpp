#include "gui_calls.hpp"

#include <QCoreApplication>
#include <QMetaObject>

namespace zelv::figtest {

GuiCalls& guiCalls() {
    // Never destroyed: the graphics callback thread may still call in while the process exits,
    // whichever of the two was made first.
    static GuiCalls* const calls = new GuiCalls;
    return *calls;
}

void GuiCalls::start() {
    std::lock_guard lock(mutex_);
    guiThread_ = std::this_thread::get_id();
    running_ = true;
}

void GuiCalls::finish() {
    std::lock_guard lock(mutex_);
    running_ = false;
    for (Call* call : pending_) call->done = true;
    pending_.clear();
    doneCondition_.notify_all();
}

bool GuiCalls::run(void (*fn)(void*), void* context) {
    std::unique_lock lock(mutex_);
    if (!running_) return false;
    if (std::this_thread::get_id() == guiThread_) {
        lock.unlock();
        fn(context);
        return true;
    }
    Call call{fn, context};
    const bool wake = pending_.empty();
    pending_.push_back(&call);
    // The event carries nothing; the call travels through the list.
    if (wake) QMetaObject::invokeMethod(QCoreApplication::instance(), &GuiCalls::drain, Qt::QueuedConnection);
    doneCondition_.wait(lock, [&call] { return call.done; });
    return call.ran;
}

void GuiCalls::drain() {
    GuiCalls& self = guiCalls();
    for (;;) {
        Call* call = nullptr;
        {
            std::lock_guard lock(self.mutex_);
            if (self.pending_.empty() || !self.running_) return;
            call = self.pending_.front();
            self.pending_.pop_front();
        }
        call->fn(call->context);
        std::lock_guard lock(self.mutex_);
        call->done = call->ran = true;
        self.doneCondition_.notify_all();
    }
}

}  // namespace zelv::figtest
