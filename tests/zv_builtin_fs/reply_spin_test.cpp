// The poll for a quick reply before a receive sleeps: what it returns for bytes, none, the
// peer's end and a reset; that it keeps to its bound, reads nothing while off, turns on and off
// by how long the last wait took, and backs off after polls that found nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../support/loopback_pair.hpp"
#include "net/reply_spin.hpp"

namespace {

using namespace std::chrono_literals;
using zelv::net::reply_spin;
using clock_type = reply_spin::clock;

// Both ends of a loopback TCP connection.
struct socket_pair {
    int near = -1, far = -1;
    socket_pair() { zvtest::loopback_pair(near, far); }
    ~socket_pair() {
        if (near >= 0) ::close(near);
        if (far >= 0) ::close(far);
    }
    void reset_far() {
        linger l{1, 0};
        setsockopt(far, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(far);
        far = -1;
    }
};

// After a quick reply: it polls, unless this thread may run on one processor only.
reply_spin spinning() {
    reply_spin spin;
    spin.arrived(clock_type::now());
    return spin;
}

#define SKIP_ON_ONE_PROCESSOR()                                                   \
    if (!spinning().polls()) GTEST_SKIP() << "one processor: replies are not polled for"

TEST(ReplySpin, ReturnsWhatAReceiveWouldAndGivesUpAfterItsBound) {
    enum class peer_does { sends, nothing, ends, resets };
    struct Case {
        const char* name;
        peer_does peer;
        ssize_t result;
        int error;  // errno when result is -1
    };
    const Case cases[] = {
        {"bytes", peer_does::sends, 3, 0},
        {"nothing", peer_does::nothing, -1, EAGAIN},
        {"the end", peer_does::ends, 0, 0},
        {"a reset", peer_does::resets, -1, ECONNRESET},
    };
    SKIP_ON_ONE_PROCESSOR();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        socket_pair p;
        ASSERT_GE(p.far, 0);
        switch (k.peer) {
            case peer_does::sends: ::send(p.far, "abc", 3, 0); break;
            case peer_does::nothing: break;
            case peer_does::ends: ::shutdown(p.far, SHUT_WR); break;
            case peer_does::resets: p.reset_far(); break;
        }
        // What the peer did reaches the near end before the poll starts.
        std::this_thread::sleep_for(20ms);
        reply_spin spin = spinning();
        char buffer[16];
        const auto start = clock_type::now();
        // A caller's limit far off: only the bound ends a poll that finds nothing.
        const ssize_t n = spin.receive(p.near, buffer, sizeof buffer, start, start + 20s);
        const int error = errno;
        const auto took = clock_type::now() - start;
        EXPECT_EQ(n, k.result);
        if (n < 0) {
            EXPECT_EQ(error, k.error);
        } else if (n > 0) {
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "abc");
        }
        if (k.peer == peer_does::nothing) {
            EXPECT_GE(took, reply_spin::bound);
            EXPECT_LT(took, 5s);
        }
    }
}

TEST(ReplySpin, TheCallersLimitEndsThePollWhenItComesFirst) {
    SKIP_ON_ONE_PROCESSOR();
    socket_pair p;
    ASSERT_GE(p.far, 0);
    reply_spin spin = spinning();
    char buffer[4];
    // Counted from ten seconds on, the bound is far off: the limit ends the poll.
    auto now = clock_type::now();
    EXPECT_EQ(spin.receive(p.near, buffer, sizeof buffer, now + 10s, now + 30ms), -1);
    EXPECT_EQ(errno, EAGAIN);
    const auto took = clock_type::now() - now;
    EXPECT_GE(took, 30ms);
    EXPECT_LT(took, 5s);
    // A limit that has passed still lets it look once: what the socket holds counts.
    spin = spinning();
    ::send(p.far, "x", 1, 0);
    std::this_thread::sleep_for(20ms);
    now = clock_type::now();
    EXPECT_EQ(spin.receive(p.near, buffer, sizeof buffer, now, now - 1s), 1);
}

TEST(ReplySpin, WhileOffItLeavesTheBytesToTheReceive) {
    socket_pair p;
    ASSERT_GE(p.far, 0);
    ::send(p.far, "ab", 2, 0);
    std::this_thread::sleep_for(20ms);
    reply_spin off;
    char buffer[4];
    const auto now = clock_type::now();
    EXPECT_EQ(off.receive(p.near, buffer, sizeof buffer, now, now + 1s), -1);
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(::recv(p.near, buffer, sizeof buffer, MSG_DONTWAIT), 2);
}

TEST(ReplySpin, PollsOnlyAfterAWaitThatEndedWithinTheBound) {
    SKIP_ON_ONE_PROCESSOR();
    struct Case {
        const char* name;
        bool quick_before;
        clock_type::duration waited;  // by the last wait, which got its bytes
        bool missed;                  // or it ran out of time
        bool polls_after;
    };
    const Case cases[] = {
        {"a quick reply turns it on", false, 0s, false, true},
        {"a quick reply keeps it on", true, 0s, false, true},
        {"a slow reply turns it off", true, reply_spin::bound * 3, false, false},
        {"a slow reply keeps it off", false, 1s, false, false},
        {"a time-out turns it off", true, 0s, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reply_spin spin = k.quick_before ? spinning() : reply_spin();
        ASSERT_EQ(spin.polls(), k.quick_before);
        if (k.missed)
            spin.missed();
        else
            spin.arrived(clock_type::now() - k.waited);
        EXPECT_EQ(spin.polls(), k.polls_after);
    }
}

// Polls that find nothing in a row let ever more receives go without one, up to max_backoff;
// a poll that finds its bytes shortens that again. The replies stay quick meanwhile, as on a
// busy machine where the peer answers as soon as the receive sleeps.
TEST(ReplySpin, PollsThatFindNothingBackOff) {
    SKIP_ON_ONE_PROCESSOR();
    socket_pair p;
    ASSERT_GE(p.far, 0);
    reply_spin spin = spinning();
    char buffer[4];
    // A poll that finds nothing (its limit passed: one look), then the receives until the next
    // poll, each of which finds nothing at once; how many went without a poll.
    const auto fail_and_count = [&] {
        const auto now = clock_type::now();
        EXPECT_EQ(spin.receive(p.near, buffer, sizeof buffer, now, now), -1);
        unsigned skipped = 0;
        while (!spin.polls() && skipped <= reply_spin::max_backoff) {
            EXPECT_EQ(spin.receive(p.near, buffer, sizeof buffer, now, now + 1s), -1);
            EXPECT_EQ(errno, EAGAIN);
            spin.arrived(clock_type::now());
            ++skipped;
        }
        return skipped;
    };
    unsigned last = 0;
    for (int k = 0; k < 12; ++k) {
        const unsigned skipped = fail_and_count();
        EXPECT_GE(skipped, std::max(1u, last)) << k;
        last = skipped;
    }
    EXPECT_EQ(last, reply_spin::max_backoff);
    // Bytes there at once leave it as it was.
    ::send(p.far, "ab", 2, 0);
    std::this_thread::sleep_for(20ms);
    auto now = clock_type::now();
    EXPECT_EQ(spin.receive(p.near, buffer, sizeof buffer, now, now + 1s), 2);
    EXPECT_EQ(fail_and_count(), reply_spin::max_backoff);
    // Bytes that a poll waited for shorten it (counted from a second on, the poll lasts until
    // they come).
    std::thread peer([&] {
        std::this_thread::sleep_for(20ms);
        ::send(p.far, "cd", 2, 0);
    });
    now = clock_type::now();
    const ssize_t n = spin.receive(p.near, buffer, sizeof buffer, now + 1s, now + 10s);
    peer.join();
    EXPECT_EQ(n, 2);
    EXPECT_LT(fail_and_count(), reply_spin::max_backoff);
}

TEST(ReplySpin, NeverPollsWhereThisThreadMayRunOnOneProcessorOnly) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    reply_spin spin = spinning();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_FALSE(spin.polls());
    socket_pair p;
    ASSERT_GE(p.far, 0);
    ::send(p.far, "ab", 2, 0);
    std::this_thread::sleep_for(20ms);
    char buffer[4];
    const auto now = clock_type::now();
    EXPECT_EQ(spin.receive(p.near, buffer, sizeof buffer, now, now + 1s), -1);
    EXPECT_EQ(::recv(p.near, buffer, sizeof buffer, MSG_DONTWAIT), 2);
}

}  // namespace
