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

std::size_t stream_state::available() {
    std::lock_guard lk(lock);
    return received.size();
}

std::string stream_state::take_all() {
    std::lock_guard lk(lock);
    return fs::takeFromByteQueue(received, received.size());
}

std::optional<std::string> stream_state::take(std::size_t count, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lk(lock);
    if (!arrived.wait_until(lk, deadline, [&] { return received.size() >= count; })) return std::nullopt;
    return fs::takeFromByteQueue(received, count);
}

bool stream_state::take_into(std::size_t count, std::chrono::steady_clock::time_point deadline, char* out) {
    std::unique_lock lk(lock);
    if (!arrived.wait_until(lk, deadline, [&] { return received.size() >= count; })) return false;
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
