#pragma once
// A libuv event loop on a thread of its own, for the network builtins. The interpreter thread
// hands it work and waits, with or without a time limit, for the report of that work alone;
// every handle on the loop is made, closed and freed on the loop thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include <uv.h>

namespace zelv::net {

// The outcome of one piece of work: an error text (empty for success) and a code that the
// work's owner gives a meaning to.
struct report {
    std::string error;
    int code = 0;
};

class event_loop;

// Hands the outcome of one call's work back to that call. Only its first use counts, and a use
// after the call stopped waiting (a late completion) is dropped, so it can never satisfy the wait
// of another call. Loop thread only; cheap to copy into requests and callbacks.
class reporter {
public:
    reporter() = default;
    void operator()(std::string error = {}, int code = 0) const;

private:
    friend class event_loop;
    reporter(event_loop* loop, std::uint64_t seq) : loop_(loop), seq_(seq) {}
    event_loop* loop_ = nullptr;
    std::uint64_t seq_ = 0;
};

class event_loop {
public:
    using work = std::function<void(const reporter&)>;
    using milliseconds = std::chrono::milliseconds;

    // init_error: message id raised when the loop cannot be set up. failure_error: message id
    // reported to waiting calls when an exception ends the loop (null: the exception's own text).
    // teardown runs on the loop thread whenever the loop ends, before the remaining handles are
    // closed: the owner closes what it made there and forgets it.
    event_loop(const char* init_error, const char* failure_error, std::function<void()> teardown);
    ~event_loop();
    event_loop(const event_loop&) = delete;
    event_loop& operator=(const event_loop&) = delete;

    // Runs w on the loop thread (starting the loop first when it is not running, also after it
    // ended on an error) and waits for its report: at most limit, without a limit when none is
    // given. Empty when the limit passed first; the work still runs to its end, and its report
    // is then dropped. Throws std::runtime_error when the loop cannot be set up.
    std::optional<report> call(work w, std::optional<milliseconds> limit = std::nullopt);

    // Runs w on the loop thread without waiting; dropped when the loop is not running (what it
    // would close was closed when the loop ended).
    void post(std::function<void()> w);

    // Ends the loop: teardown, every handle closed, the thread joined. Nothing is waiting then.
    void stop();

    // The running loop; for the loop thread.
    uv_loop_t* uv() const { return loop_.get(); }

    // Runs f for a libuv callback: an exception ends the loop and is reported to the waiting
    // calls instead of unwinding through libuv.
    template <class F> static void guarded(uv_loop_t* loop, F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            static_cast<event_loop*>(loop->data)->fail(e.what());
        } catch (...) {
            static_cast<event_loop*>(loop->data)->fail("");
        }
    }

private:
    friend class reporter;
    void ensure_running();
    void start();
    void run();
    void deliver(std::uint64_t seq, report r);
    void fail(const std::string& what);
    std::string failure_text() const;
    void wake();
    static void on_wakeup(uv_poll_t* handle, int status, int events);

    const char* init_error_;
    const char* failure_error_;
    std::function<void()> teardown_;

    std::mutex start_lock_;  // one start or stop at a time
    std::thread thread_;
    std::unique_ptr<uv_loop_t> loop_;
    // Wakes the loop to run the queue: an event counter written by other threads, watched by a
    // poll handle. (An async handle makes the woken loop spin until the sender has returned.)
    int wakeup_fd_ = -1;
    uv_poll_t* wakeup_ = nullptr;
    std::optional<std::string> failed_;  // loop thread: the exception that ends the loop

    std::mutex lock_;
    std::condition_variable reported_;
    std::condition_variable ended_;
    bool running_ = false;
    bool ending_ = false;  // the loop thread is closing down: no more wake-ups
    std::deque<std::function<void()>> queue_;
    std::uint64_t next_seq_ = 0;
    std::unordered_map<std::uint64_t, std::optional<report>> waiting_;
};

// A zeroed handle for uv_*_init on the loop thread. Once initialised it is given back with
// close_handle; a handle whose initialisation failed, with discard_handle.
template <class H> H* new_handle() {
    void* p = std::calloc(1, sizeof(H));
    if (!p) throw std::bad_alloc();
    return static_cast<H*>(p);
}
template <class H> void discard_handle(H* h) { std::free(h); }

// Closes an initialised handle unless it is closing already; its data pointer is cleared first,
// so no callback that libuv still makes for it (cancelled requests) reaches its former owner,
// and its memory is freed when libuv has finished with it.
void close_uv_handle(uv_handle_t* h);
// The same for a handle the caller keeps a pointer to, which is cleared.
template <class H> void close_handle(H*& h) {
    if (h) close_uv_handle(reinterpret_cast<uv_handle_t*>(h));
    h = nullptr;
}

}  // namespace zelv::net
