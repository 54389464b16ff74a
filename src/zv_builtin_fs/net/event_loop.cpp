#include "event_loop.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include <stdexcept>
#include <system_error>

#include "fs_message.hpp"

namespace zelv::net {

void reporter::operator()(std::string error, int code) const {
    if (loop_) loop_->deliver(seq_, report{std::move(error), code});
}

void close_uv_handle(uv_handle_t* h) {
    if (!h || uv_is_closing(h)) return;
    h->data = nullptr;
    uv_close(h, [](uv_handle_t* closed) { std::free(closed); });
}

event_loop::event_loop(const char* init_error, const char* failure_error, std::function<void()> teardown)
    : init_error_(init_error), failure_error_(failure_error), teardown_(std::move(teardown)) {}

event_loop::~event_loop() { stop(); }

std::string event_loop::failure_text() const {
    if (failure_error_ || !failed_ || failed_->empty()) return fs::tr(failure_error_ ? failure_error_ : "发生未知错误");
    return *failed_;
}

void event_loop::ensure_running() {
    std::unique_lock lk(lock_);
    // A loop that ended on an error finishes closing its handles before a new one starts.
    ended_.wait(lk, [&] { return !ending_; });
    if (running_) return;
    lk.unlock();
    if (thread_.joinable()) thread_.join();
    start();
}

void event_loop::start() {
    auto loop = std::make_unique<uv_loop_t>();
    if (uv_loop_init(loop.get()) != 0) throw std::runtime_error(fs::tr(init_error_));
    loop->data = this;
    const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    uv_poll_t* wakeup = fd < 0 ? nullptr : new_handle<uv_poll_t>();
    if (!wakeup || uv_poll_init(loop.get(), wakeup, fd) != 0) {
        if (wakeup) discard_handle(wakeup);
        if (fd >= 0) ::close(fd);
        uv_loop_close(loop.get());
        throw std::runtime_error(fs::tr(init_error_));
    }
    // Started before the loop runs, so the poll cannot fail later for want of memory alone.
    if (uv_poll_start(wakeup, UV_READABLE, on_wakeup) != 0) {
        uv_close(reinterpret_cast<uv_handle_t*>(wakeup), [](uv_handle_t* h) { std::free(h); });
        uv_run(loop.get(), UV_RUN_DEFAULT);
        uv_loop_close(loop.get());
        ::close(fd);
        throw std::runtime_error(fs::tr(init_error_));
    }
    loop_ = std::move(loop);
    wakeup_fd_ = fd;
    wakeup_ = wakeup;
    failed_.reset();
    {
        std::lock_guard lk(lock_);
        running_ = true;
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        {
            std::lock_guard lk(lock_);
            running_ = false;
        }
        uv_close(reinterpret_cast<uv_handle_t*>(wakeup_), [](uv_handle_t* h) { std::free(h); });
        wakeup_ = nullptr;
        uv_run(loop_.get(), UV_RUN_DEFAULT);
        uv_loop_close(loop_.get());
        ::close(wakeup_fd_);
        wakeup_fd_ = -1;
        throw std::runtime_error(fs::tr(init_error_));
    }
}

void event_loop::wake() {
    const std::uint64_t one = 1;
    // A full counter (never reached) or an interrupted write still leaves it readable.
    while (::write(wakeup_fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void event_loop::run() {
    // A write to a socket whose peer is gone fails with EPIPE on this thread instead of raising
    // SIGPIPE, whatever the process does with that signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    uv_loop_t* loop = loop_.get();
    uv_run(loop, UV_RUN_DEFAULT);  // until stop() or a failure stops it
    {
        std::lock_guard lk(lock_);
        ending_ = true;
    }
    try {
        if (teardown_) teardown_();
    } catch (...) {
        // What the owner could not close is closed below.
    }
    // Work that arrived too late is dropped here, on the loop thread.
    std::deque<std::function<void()>> late;
    {
        std::lock_guard lk(lock_);
        late.swap(queue_);
    }
    late.clear();
    wakeup_ = nullptr;
    uv_walk(loop, [](uv_handle_t* h, void*) { close_uv_handle(h); }, nullptr);
    // Closing callbacks and cancelled requests complete; a failure among them cannot stop this.
    while (uv_run(loop, UV_RUN_DEFAULT) != 0) {
    }
    uv_loop_close(loop);
    ::close(wakeup_fd_);
    wakeup_fd_ = -1;
    const std::string text = failure_text();
    std::lock_guard lk(lock_);
    for (auto& [seq, slot] : waiting_)
        if (!slot) slot = report{text, 0};
    running_ = false;
    ending_ = false;
    reported_.notify_all();
    ended_.notify_all();
}

void event_loop::on_wakeup(uv_poll_t* handle, int, int) {
    auto* self = static_cast<event_loop*>(handle->loop->data);
    // Cleared before the queue is read: work queued after this wakes the loop again.
    std::uint64_t count = 0;
    while (::read(self->wakeup_fd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lk(self->lock_);
            if (self->queue_.empty() || self->failed_) return;
            task = std::move(self->queue_.front());
            self->queue_.pop_front();
        }
        guarded(handle->loop, task);
    }
}

void event_loop::fail(const std::string& what) {
    if (!failed_) failed_ = what;
    uv_stop(loop_.get());
}

void event_loop::deliver(std::uint64_t seq, report r) {
    std::lock_guard lk(lock_);
    auto it = waiting_.find(seq);
    if (it == waiting_.end() || it->second) return;
    it->second = std::move(r);
    reported_.notify_all();
}

std::optional<report> event_loop::call(work w, std::optional<milliseconds> limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit.value_or(milliseconds(0));
    std::unique_lock lk(lock_, std::defer_lock);
    std::uint64_t seq = 0;
    {
        std::lock_guard start_guard(start_lock_);
        ensure_running();
        lk.lock();
        // The loop may have failed since; it then reports nothing more.
        if (!running_ || ending_) return report{fs::tr(failure_error_ ? failure_error_ : "发生未知错误"), 0};
        seq = ++next_seq_;
        waiting_[seq];
        queue_.emplace_back([w = std::move(w), r = reporter(this, seq)] { w(r); });
        wake();
    }
    std::optional<report>& slot = waiting_[seq];  // nodes stay put while others come and go
    const auto ready = [&] { return slot.has_value(); };
    if (limit) {
        if (!reported_.wait_until(lk, deadline, ready)) {
            waiting_.erase(seq);
            return std::nullopt;
        }
    } else {
        reported_.wait(lk, ready);
    }
    report r = std::move(*slot);
    waiting_.erase(seq);
    return r;
}

void event_loop::post(std::function<void()> w) {
    std::lock_guard lk(lock_);
    if (!running_ || ending_) return;
    queue_.push_back(std::move(w));
    wake();
}

void event_loop::stop() {
    std::lock_guard start_guard(start_lock_);
    {
        std::lock_guard lk(lock_);
        if (running_ && !ending_) {
            queue_.emplace_back([this] { uv_stop(loop_.get()); });
            wake();
        }
    }
    if (thread_.joinable()) thread_.join();
}

}  // namespace zelv::net
