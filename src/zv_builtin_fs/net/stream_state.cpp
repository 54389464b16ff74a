#include "stream_state.hpp"

#include <cmath>
#include <limits>

namespace zelv::net {

void stream_state::append(const char* data, std::size_t n) {
    {
        std::lock_guard lk(lock);
        received.append(data, n);
    }
    arrived.notify_one();
}

// A read of this many bytes or more gives its buffer to the queue instead of a copy: a buffer
// so held is at least a quarter full.
constexpr std::size_t adopted_read_bytes = 16 * 1024;

void stream_state::append_read(std::unique_ptr<char[]>& buffer, std::size_t n) {
    if (n < adopted_read_bytes) return append(buffer.get(), n);
    {
        std::lock_guard lk(lock);
        received.adopt(std::move(buffer), n);
    }
    arrived.notify_one();
}

direct_socket::outcome stream_state::read_here(std::chrono::steady_clock::time_point deadline, bool wait, char* into,
                                               std::size_t want, bool* whole) {
    int status = 0;
    // Small enough for the sink to hold without an allocation.
    struct target {
        stream_state* state;
        std::size_t want;
        bool* whole;
    } const to{this, want, whole};
    const direct_socket::outcome got = socket->read_now(
        deadline, wait,
        [t = &to, into](const char* data, std::size_t n) {
            if (into && n == t->want) {
                *t->whole = true;
                return;
            }
            std::lock_guard lk(t->state->lock);
            t->state->received.append(data, n);
        },
        status, into, want);
    if (got == direct_socket::outcome::ended) ended_here(*this, status);
    return got;
}

void stream_state::read_held() {
    if (!ask_for_reading) return;
    // A peer that keeps sending cannot hold the caller here: at most this many reads.
    for (int k = 0; k < 16; ++k)
        if (read_here(std::chrono::steady_clock::now(), false) != direct_socket::outcome::got) return;
}

std::size_t stream_state::available() {
    read_held();
    std::lock_guard lk(lock);
    return received.size();
}

std::string stream_state::take_all() {
    read_held();
    std::lock_guard lk(lock);
    return fs::takeFromByteQueue(received, received.size());
}

bool stream_state::wait_for(std::unique_lock<std::mutex>& lk, std::size_t count,
                            std::chrono::steady_clock::time_point deadline) {
    const auto enough = [&] { return received.size() >= count; };
    while (!enough()) {
        if (!ask_for_reading || closed) return arrived.wait_until(lk, deadline, enough);
        if (socket->reading_handed_over()) {
            lk.unlock();
            const direct_socket::outcome got = read_here(deadline, true);
            lk.lock();
            if (got == direct_socket::outcome::nothing) return enough();
            continue;
        }
        if (socket->ask_for_reading()) {
            lk.unlock();
            ask_for_reading();
            lk.lock();
        }
        // Until the loop has appended enough or handed reading over.
        if (!arrived.wait_until(lk, deadline, [&] { return enough() || closed || socket->reading_handed_over(); }))
            return false;
    }
    return true;
}

std::optional<std::string> stream_state::take(std::size_t count, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lk(lock);
    if (!wait_for(lk, count, deadline)) return std::nullopt;
    return fs::takeFromByteQueue(received, count);
}

bool stream_state::take_into(std::size_t count, std::chrono::steady_clock::time_point deadline, char* out) {
    std::unique_lock lk(lock);
    // Nothing held here and reading handed over: the loop appends nothing until it takes reading
    // back, so the socket's next bytes are the stream's next ones and may go straight to out.
    if (count > 0 && received.empty() && ask_for_reading && !closed && socket->reading_handed_over()) {
        lk.unlock();
        bool whole = false;
        read_here(deadline, true, out, count, &whole);
        if (whole) return true;
        lk.lock();
    }
    if (!wait_for(lk, count, deadline)) return false;
    fs::takeFromByteQueueInto(received, count, out);
    return true;
}

void stream_state::set_notice(std::string text, int code) {
    std::lock_guard lk(lock);
    notice = report{std::move(text), code};
}

std::optional<report> stream_state::take_notice() {
    std::lock_guard lk(lock);
    std::optional<report> pending = std::move(notice);
    notice.reset();
    return pending;
}

std::chrono::milliseconds milliseconds_of(double seconds) {
    const double ms = std::floor(seconds * 1000.0);
    // A time-out beyond any wait the machine could see counts as a year.
    constexpr double year = 365.0 * 24 * 3600 * 1000;
    return std::chrono::milliseconds(static_cast<long long>(std::isfinite(ms) ? std::min(std::max(ms, 0.0), year) : year));
}

std::chrono::steady_clock::time_point deadline_after(double seconds) {
    return std::chrono::steady_clock::now() + milliseconds_of(seconds);
}

}  // namespace zelv::net
