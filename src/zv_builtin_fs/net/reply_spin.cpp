/*
 * Polls a socket briefly for a reply before the caller falls back to a sleeping wait. The
 * constructor decides once whether polling can pay at all; receive then combines that with the
 * quick_ flag, which the caller maintains through arrived and missed, and with its own count of
 * waits to skip. The caller therefore has to report the end of each wait, or polling never starts.
 */
#include "reply_spin.hpp"

#include <sched.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace zelv::net {

reply_spin::reply_spin() {
    cpu_set_t cpus;
    // The affinity is read only here, so a later change of the thread's processors goes unnoticed.
    // If the query fails, polling stays off.
    can_poll_ = sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1;
}

ssize_t reply_spin::receive(int fd, char* to, std::size_t size, clock::time_point start, clock::time_point until) {
    if (can_poll_ && quick_ && skip_ > 0) {
        --skip_;
    } else if (can_poll_ && quick_) {
        // The limit counts from the start of the wait, not from this call. Even if it has passed
        // already, the loop makes one receive before it looks at the clock.
        const clock::time_point end = std::min(until, start + bound);
        for (bool first = true;; first = false) {
            const ssize_t n = ::recv(fd, to, size, MSG_DONTWAIT);
            // A result of 0 is the end of the stream and is returned like data, as are real
            // errors; only "nothing yet" and an interrupted call keep the loop going.
            if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                // Bytes that were there at once say nothing of whether polling pays.
                if (!first) backoff_ = std::max(1u, backoff_ / 2);
                return n;
            }
            if (clock::now() >= end) break;
        }
        // Failed polls in a row skip 1, 2, 4 and so on up to 256 later receives.
        skip_ = backoff_;
        backoff_ = std::min(max_backoff, backoff_ * 2);
    }
    // Set explicitly, because no receive may have been made at all or the last one may have ended
    // with EINTR.
    errno = EAGAIN;
    return -1;
}

}  // namespace zelv::net
