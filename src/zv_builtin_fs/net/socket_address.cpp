/*
 * Classifies address texts, looks up host names on a libuv loop and implements the queue of
 * received bytes. A lookup lives on the heap from resolve until on_resolved, which turns the first
 * result into text, port and kind, frees everything and reports. The queue is a deque of chunks
 * with an offset into the front one; append and adopt add whole chunks, and the take functions
 * move the offset and drop chunks as they are used up. The queue has no lock of its own, so
 * callers on different threads must serialise their access.
 */
#include "socket_address.hpp"

#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>

namespace zelv::internal {

namespace {

// Compiled on the first call and reused afterwards, since building a regex is costly; the
// initialisation of a local static is thread-safe.
const std::regex& ipv4_pattern() {
    static const std::regex re(R"(^((\d|[1-9]\d|1\d\d|2[0-4]\d|25[0-5])\.){3}(\d|[1-9]\d|1\d\d|2[0-4]\d|25[0-5])$)",
                               std::regex::ECMAScript);
    return re;
}

const std::regex& ipv6_pattern() {
    static const std::regex re(
        R"(^(?:(?:(?:[0-9A-Fa-f]{1,4}:){7}[0-9A-Fa-f]{1,4})|(([0-9A-Fa-f]{1,4}:){6}:[0-9A-Fa-f]{1,4})|)"
        R"((([0-9A-Fa-f]{1,4}:){5}:([0-9A-Fa-f]{1,4}:)?[0-9A-Fa-f]{1,4})|(([0-9A-Fa-f]{1,4}:){4}:([0-9A-Fa-f]{1,4}:){0,2}[0-9A-Fa-f]{1,4})|)"
        R"((([0-9A-Fa-f]{1,4}:){3}:([0-9A-Fa-f]{1,4}:){0,3}[0-9A-Fa-f]{1,4})|(([0-9A-Fa-f]{1,4}:){2}:([0-9A-Fa-f]{1,4}:){0,4}[0-9A-Fa-f]{1,4})|)"
        R"((([0-9A-Fa-f]{1,4}:){6}((\b((25[0-5])|(1\d{2})|(2[0-4]\d)|(\d{1,2}))\b)\.){3}(\b((25[0-5])|(1\d{2})|(2[0-4]\d)|(\d{1,2}))\b))|)"
        R"((([0-9A-Fa-f]{1,4}:){0,5}:((\b((25[0-5])|(1\d{2})|(2[0-4]\d)|(\d{1,2}))\b)\.){3}(\b((25[0-5])|(1\d{2})|(2[0-4]\d)|(\d{1,2}))\b))|)"
        R"((::([0-9A-Fa-f]{1,4}:){0,5}((\b((25[0-5])|(1\d{2})|(2[0-4]\d)|(\d{1,2}))\b)\.){3}(\b((25[0-5])|(1\d{2})|(2[0-4]\d)|(\d{1,2}))\b))|)"
        R"(([0-9A-Fa-f]{1,4}::([0-9A-Fa-f]{1,4}:){0,5}[0-9A-Fa-f]{1,4})|(::([0-9A-Fa-f]{1,4}:){0,6}[0-9A-Fa-f]{1,4})|(([0-9A-Fa-f]{1,4}:){1,7}:))$)",
        std::regex::ECMAScript);
    return re;
}

// One lookup in flight: the request and the callback it reports to; freed when it completes.
struct lookup {
    // libuv uses this request until the callback runs, so the lookup must not move or be freed
    // before then.
    uv_getaddrinfo_t request{};
    HostResolver::callback report;
};

void on_resolved(uv_getaddrinfo_t* request, int status, addrinfo* result) {
    // Takes back the ownership that resolve released, so the lookup is freed on leaving, after the
    // report has been made.
    std::unique_ptr<lookup> self(static_cast<lookup*>(request->data));
    std::string address;
    std::uint16_t port = 0;
    ProtocolType kind = neither;
    // Only the head of the result list is examined. With a failure or another address family the
    // initial values stand and are reported as they are.
    if (status >= 0 && result) {
        // Room for the longest IPv6 text, 45 characters, and its terminator.
        char text[46] = {};
        if (result->ai_family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
            uv_ip4_name(a, text, sizeof text);
            address = text;
            port = ntohs(a->sin_port);
            kind = ipv4;
        } else if (result->ai_family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(result->ai_addr);
            uv_ip6_name(a, text, sizeof text);
            address = text;
            port = ntohs(a->sin6_port);
            kind = ipv6;
        }
    }
    // The address has been copied into a string by now, so the list can go before the callback
    // runs.
    if (result) uv_freeaddrinfo(result);
    if (self->report) self->report(address, port, kind);
}

}  // namespace

ProtocolType classify_host_address(const std::string& text) {
    // No address text is longer (an IPv6 address with an IPv4 tail has at most 45 characters); the
    // matcher recurses per character, so a long text never reaches it.
    if (text.size() > 45) return neither;
    // The order does not matter for the result: an IPv6 match needs a colon, which the IPv4
    // pattern never accepts.
    if (std::regex_match(text, ipv4_pattern())) return ipv4;
    if (std::regex_match(text, ipv6_pattern())) return ipv6;
    return neither;
}

int HostResolver::resolve(const std::string& host, const std::string& service) {
    auto job = std::make_unique<lookup>();
    // The callback is copied into the job, so a later setCallback affects only lookups started
    // after it.
    job->report = callback_;
    job->request.data = job.get();
    const int status = uv_getaddrinfo(loop_, &job->request, on_resolved, host.c_str(), service.c_str(), nullptr);
    // If the start failed, job keeps the ownership and frees the lookup on return, as on_resolved
    // will not run.
    if (status >= 0) job.release();  // on_resolved owns it now
    return status;
}

}  // namespace zelv::internal

namespace zelv::fs {

void byte_queue::append(const char* data, std::size_t n) {
    // Empty chunks are never queued, so the deque is empty exactly when size_ is 0.
    if (n == 0) return;
    chunks_.push_back({std::string(data, n), nullptr, n});
    size_ += n;
}

void byte_queue::adopt(std::unique_ptr<char[]> data, std::size_t n) {
    if (n == 0) return;
    // With copied left empty, the non-null block is what makes data() read from the adopted
    // memory. The block may be larger than n; only the first n bytes count.
    chunks_.push_back({std::string(), std::move(data), n});
    size_ += n;
}

void byte_queue::clear() {
    chunks_.clear();
    head_ = 0;
    size_ = 0;
}

std::string byte_queue::contents() const {
    std::string out;
    out.reserve(size_);
    bool first = true;
    for (const chunk& c : chunks_) {
        // Only the front chunk can be partly read, so the offset applies to it alone.
        const std::size_t from = first ? head_ : 0;
        out.append(c.data() + from, c.size - from);
        first = false;
    }
    return out;
}

std::string takeFromByteQueue(byte_queue& queue, std::size_t n) {
    std::string out;
    // Limiting n to what is queued meets the precondition of takeFromByteQueueInto, so asking for
    // too much returns everything there is.
    n = std::min(n, queue.size_);
    out.resize(n);
    takeFromByteQueueInto(queue, n, out.data());
    return out;
}

// Example: with chunks "abc" and "de" and head_ 1, taking 3 copies "bc", drops the first chunk,
// then copies "d", leaving head_ 1 and size_ 1. If n exceeded the size, front() would be called on
// an empty deque.
void takeFromByteQueueInto(byte_queue& queue, std::size_t n, char* out) {
    for (std::size_t done = 0; done < n;) {
        const byte_queue::chunk& front = queue.chunks_.front();
        const std::size_t part = std::min(n - done, front.size - queue.head_);
        std::memcpy(out + done, front.data() + queue.head_, part);
        done += part;
        queue.head_ += part;
        if (queue.head_ == front.size) {
            queue.chunks_.pop_front();
            queue.head_ = 0;
        }
    }
    queue.size_ -= n;
}

}  // namespace zelv::fs
