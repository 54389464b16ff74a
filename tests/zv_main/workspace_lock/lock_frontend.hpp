#pragma once
// A small front-end for the workspace-lock tests: the real command loop on an interpreter
// thread, lines committed as a front-end commits them, a named GUI thread that runs probes, and
// the workspace keys asked the way the desktop asks them.

#include <zelvara/zv_core/za_obj.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zv_lock_test {

using namespace std::chrono_literals;

// The one thread named as the GUI thread (for the whole test program: an ended thread's id may
// be given to the next thread), running the functions handed to it one after another.
class gui_thread {
public:
    static gui_thread& instance();
    ~gui_thread();
    template <class F> auto run(F f) -> decltype(f()) {
        auto task = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
        auto result = task->get_future();
        post([task] { (*task)(); });
        return result.get();
    }

private:
    gui_thread();
    void post(std::function<void()> f);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

class lock_frontend {
public:
    lock_frontend();
    ~lock_frontend();

    // Commits a line once the loop waits for one (or, with at_prompt false, at once: the answer
    // to input).
    void commit(const std::string& line, bool at_prompt = true);
    // Waits until the loop reports the line finished; false on timeout.
    bool finished(std::chrono::milliseconds timeout = 10s);
    // Acknowledges the output; the loop then goes back to the prompt.
    void acknowledge();
    // commit, finished and acknowledge.
    bool run(const std::string& line);
    // Quits and waits for the loop; false when it did not end within the bound.
    bool quit(std::chrono::milliseconds bound = 10s);
    std::string out();

    gui_thread& gui = gui_thread::instance();

private:
    void wait_until_ready();
    std::future<void> loop_;
    bool ended_ = false;
};

// The keys, as any thread asks them.
std::string brief(const char* name = nullptr);            // the answer text, "<null>" for none
std::shared_ptr<zelv::za_obj> detail(const char* name);    // a payload-sharing copy taken under a hold
const zelv::za_obj* borrowed_detail(const char* name);    // the key's own answer
bool register_value(const char* name, zelv::za_obj value);
// "evalc_internal" in the base workspace: its output, or "<unserved>".
std::string evalc_output(const char* text);

// Seconds since start.
inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zv_lock_test
