#pragma once
// What the two sides of a TCP connection share: the loop thread appends what arrives and sets
// the connection's notices, the interpreter thread reads with a deadline. Also the formatted
// messages of the network builtins.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "event_loop.hpp"
#include "format_text.hpp"
#include "fs_message.hpp"
#include "socket_address.hpp"
#include "tcp_stream.hpp"

namespace zelv::net {

struct stream_state {
    std::mutex lock;
    std::condition_variable arrived;
    fs::byte_queue received;              // under lock
    std::atomic<std::uint64_t> written{0};  // bytes of completed writes
    bool closed = false;                  // under lock: the stream carries no more writes
    std::optional<report> notice;         // under lock: reported once, by the next write
    // Sends from the interpreter thread while the socket is open and nothing is queued on it, and
    // reads there once the loop handed reading over.
    const std::shared_ptr<direct_socket> socket = std::make_shared<direct_socket>();
    // Set for a stream whose reads may be made by the waiting thread itself (empty: reads wait for
    // what the loop appends): asks the loop to hand reading over, and handles an end of the stream
    // or an error read on that thread (the flags set here, the socket closed on the loop).
    std::function<void()> ask_for_reading;
    std::function<void(stream_state&, int status)> ended_here;

    void append(const char* data, std::size_t n);
    // Appends a read of n bytes: a long one by taking its buffer, a short one as a copy.
    void append_read(std::unique_ptr<char[]>& buffer, std::size_t n);
    // Reads what the socket holds now, when reading is handed over to this side.
    void read_held();
    std::size_t available();
    std::string take_all();
    // The first count bytes once that many are held, waiting until the deadline; empty when
    // they did not arrive in time, and then nothing is taken.
    std::optional<std::string> take(std::size_t count, std::chrono::steady_clock::time_point deadline);
    // The same into out (room for count bytes); false when they did not arrive in time.
    bool take_into(std::size_t count, std::chrono::steady_clock::time_point deadline, char* out);
    void set_notice(std::string text, int code = 0);
    std::optional<report> take_notice();

private:
    // Under lk: whether count bytes are held by the deadline.
    bool wait_for(std::unique_lock<std::mutex>& lk, std::size_t count, std::chrono::steady_clock::time_point deadline);
    // With a destination (into, want bytes): one receive straight into it, true in *whole when
    // it got all want bytes; a shorter receive is appended as any other.
    direct_socket::outcome read_here(std::chrono::steady_clock::time_point deadline, bool wait, char* into = nullptr,
                                     std::size_t want = 0, bool* whole = nullptr);
};

// A deadline seconds from now: 1000 * seconds milliseconds, truncated.
std::chrono::steady_clock::time_point deadline_after(double seconds);
std::chrono::milliseconds milliseconds_of(double seconds);

// The translated message id filled printf-style (positional placeholders allowed).
template <class... A> std::string format_message(const char* id, A... args) {
    const char* format = fs::tr(id);
    const int n = fs::formatBuffer(nullptr, 0, format, args...);
    if (n < 0) return format;
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    fs::formatBuffer(text.data(), text.size(), format, args...);
    return std::string(text.data(), static_cast<std::size_t>(n));
}

}  // namespace zelv::net
