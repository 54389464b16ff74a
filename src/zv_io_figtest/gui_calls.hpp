#pragma once
// Functions run on the GUI thread for other threads (the "callback" key): the caller waits until
// the function ran. Once the event loop has ended, or when there is none, nothing runs.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zelv::figtest {

class GuiCalls {
public:
    // On the GUI thread, before its event loop runs.
    void start();
    // On the GUI thread, after its event loop ended: calls waiting or coming later are refused.
    void finish();
    // True after fn(context) ran on the GUI thread (at once when called there).
    bool run(void (*fn)(void*), void* context);

private:
    struct Call {
        void (*fn)(void*);
        void* context;
        bool done = false;
        bool ran = false;
    };
    static void drain();

    std::mutex mutex_;
    std::condition_variable doneCondition_;
    std::deque<Call*> pending_;
    bool running_ = false;
    std::thread::id guiThread_;
};

GuiCalls& guiCalls();

}  // namespace zelv::figtest
