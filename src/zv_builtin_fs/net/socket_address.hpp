#pragma once
// Host-name lookup, address classification and the receive queue of the network builtins.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <uv.h>

namespace zelv::internal {

// The kind of an address text or of a lookup's first result.
enum ProtocolType : int { ipv4 = 0, ipv6 = 1, neither = 2 };

// 0 for a dotted IPv4 address without leading zeros, 1 for an IPv6 address (full, compressed or
// with an IPv4 tail), 2 for anything else (host names included).
ProtocolType classify_host_address(const std::string& text);

// An asynchronous lookup on a libuv loop, reporting the first address found. Every lookup has a
// request of its own, so a lookup may start while an earlier one (given up on) still runs.
class HostResolver {
public:
    using callback = std::function<void(const std::string& address, std::uint16_t port, ProtocolType kind)>;

    HostResolver() = default;
    explicit HostResolver(uv_loop_t* loop) : loop_(loop) {}

    void setCallback(callback fn) { callback_ = std::move(fn); }
    // Starts the lookup on the loop's thread; libuv's status of the start (negative: it did not
    // start, and the callback is not called). The callback runs on the loop thread, with an empty
    // address, port 0 and kind 2 when the lookup failed or found no IPv4 or IPv6 address first.
    int resolve(const std::string& host, const std::string& service);

private:
    uv_loop_t* loop_ = nullptr;
    callback callback_;
};

}  // namespace zelv::internal

namespace zelv::fs {

// Bytes received and not yet read: appended at the back in the chunks they arrived in, taken
// from the front; neither end shifts the rest.
class byte_queue {
public:
    void append(const char* data, std::size_t n);
    // Appends the first n bytes of data, taking the block itself instead of a copy.
    void adopt(std::unique_ptr<char[]> data, std::size_t n);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    std::string contents() const;

private:
    friend std::string takeFromByteQueue(byte_queue& queue, std::size_t n);
    friend void takeFromByteQueueInto(byte_queue& queue, std::size_t n, char* out);
    // A copy of a few bytes, or a block taken as it was read.
    struct chunk {
        std::string copied;
        std::unique_ptr<char[]> block;
        std::size_t size = 0;
        const char* data() const { return block ? block.get() : copied.data(); }
    };
    std::deque<chunk> chunks_;
    std::size_t head_ = 0;  // bytes of the front chunk already taken
    std::size_t size_ = 0;
};

// Removes up to n bytes from the front of the queue and returns them in order.
std::string takeFromByteQueue(byte_queue& queue, std::size_t n);
// The same into out, which has room for n bytes; n must not exceed the queue's size.
void takeFromByteQueueInto(byte_queue& queue, std::size_t n, char* out);

}  // namespace zelv::fs
