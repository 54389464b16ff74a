// A TCP socket's reading handed from the loop thread to another thread and taken back once that
// thread stopped reading: every byte reaches one of the two, once and in order, the end of the
// stream is reported after the loop took reading back, a read that waits is never cut off, and
// a close while reading is handed over lets a waiting read go. A read after quick replies, which
// polls for the next one before it sleeps, gets what a sleeping one would, and a long wait costs
// it next to no processor time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../support/loopback_pair.hpp"
#include "net/event_loop.hpp"
#include "net/tcp_stream.hpp"

namespace {

using namespace std::chrono_literals;
using zelv::net::direct_socket;
using zelv::net::event_loop;
using zelv::net::reporter;

// Long enough that a read the test starts right after a hand-over claims it first.
constexpr auto idle = 100ms;

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// What the loop reads, and the end it saw (0: none).
class loop_reader : public zelv::net::tcp_stream {
public:
    using tcp_stream::tcp_stream;
    std::string got() {
        std::lock_guard lk(lock_);
        return got_;
    }
    int end() {
        std::lock_guard lk(lock_);
        return end_;
    }

protected:
    void on_data(const char* data, std::size_t n) override {
        std::lock_guard lk(lock_);
        got_.append(data, n);
    }
    void on_end(int status) override {
        {
            std::lock_guard lk(lock_);
            end_ = status;
        }
        close();
    }

private:
    std::mutex lock_;
    std::string got_;
    int end_ = 0;
};

// A loopback connection: the test's plain socket at one end, a stream on a loop at the other,
// shared with this thread.
class connection {
public:
    connection() {
        int near = -1;
        zvtest::loopback_pair(near, peer_);
        ok_ = peer_ >= 0 &&
              on_loop([&] {
                  stream_ = std::make_unique<loop_reader>(loop_.uv());
                  if (stream_->init_status() != 0 || uv_tcp_open(stream_->handle(), near) != 0) return false;
                  stream_->share_socket(socket_);
                  return stream_->start_reading() == 0;
              });
    }
    ~connection() {
        loop_.stop();
        if (peer_ >= 0) ::close(peer_);
    }

    bool ok() const { return ok_; }
    bool on_loop(const std::function<bool()>& f) {
        const auto r = loop_.call([&](const reporter& report) { report(f() ? "" : "failed"); }, 5s);
        return r && r->error.empty();
    }
    bool hand_over() {
        return on_loop([&] { return stream_ && stream_->hand_over_reading(idle); });
    }
    void close() {
        on_loop([&] {
            stream_->close();
            return true;
        });
    }
    void send(const std::string& bytes) { ::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void end_stream() {
        ::close(peer_);
        peer_ = -1;
    }
    // One read on this thread of at most room bytes, waiting up to limit (asking for reading
    // again, as a client does, when the loop took it back first).
    direct_socket::outcome read(std::string& into, std::size_t room, std::chrono::milliseconds limit = 5s,
                                bool ask_again = true) {
        int status = 0;
        std::string buffer(room, '\0');
        for (;;) {
            const auto got = socket_->read_now(
                std::chrono::steady_clock::now() + limit, true,
                [&](const char* d, std::size_t n) { into.append(d, n); }, status, buffer.data(), room);
            if (got != direct_socket::outcome::not_held || !ask_again || !hand_over()) return got;
        }
    }
    direct_socket& socket() { return *socket_; }
    std::string loop_got() { return on_loop_value([&] { return stream_ ? stream_->got() : std::string(); }); }
    int loop_end() {
        int end = 0;
        on_loop([&] {
            end = stream_ ? stream_->end() : 0;
            return true;
        });
        return end;
    }

private:
    std::string on_loop_value(const std::function<std::string()>& f) {
        std::string v;
        on_loop([&] {
            v = f();
            return true;
        });
        return v;
    }

    event_loop loop_{"初始化失败", nullptr, [this] { stream_.reset(); }};
    std::shared_ptr<direct_socket> socket_ = std::make_shared<direct_socket>();
    std::unique_ptr<loop_reader> stream_;  // loop thread
    int peer_ = -1;
    bool ok_ = false;
};

TEST(TcpHandOver, TheLoopTakesReadingBackOnceIdleAndEveryByteArrivesOnce) {
    struct Case {
        const char* name;
        std::string sent;       // by the peer while reading is handed over
        std::size_t read_here;  // of which this thread reads so many first
        bool peer_ends;         // and then the peer ends the stream
    };
    const Case cases[] = {
        {"nothing read here", "abc", 0, false}, {"a part read here", "abcdef", 2, false},
        {"all read here", "abc", 3, false},      {"the end after a part", "abcd", 1, true},
        {"the end alone", "", 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        connection c;
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.hand_over());
        EXPECT_TRUE(c.socket().reading_handed_over());
        if (!k.sent.empty()) c.send(k.sent);
        if (k.peer_ends) c.end_stream();
        std::string here;
        if (k.read_here > 0) {
            ASSERT_EQ(c.read(here, k.read_here), direct_socket::outcome::got);
            ASSERT_EQ(here, k.sent.substr(0, k.read_here));
        }
        // Nobody reads here now: the loop takes reading back and reads the rest itself.
        ASSERT_TRUE(wait_until([&] { return !c.socket().reading_handed_over(); }));
        const std::string rest = k.sent.substr(k.read_here);
        EXPECT_TRUE(wait_until([&] { return c.loop_got() == rest; })) << c.loop_got();
        if (k.peer_ends) {
            EXPECT_TRUE(wait_until([&] { return c.loop_end() == UV_EOF; }));
            continue;
        }
        EXPECT_EQ(c.loop_end(), 0);
        // The loop reads on, and hands reading over again as often as asked.
        c.send("more");
        EXPECT_TRUE(wait_until([&] { return c.loop_got() == rest + "more"; })) << c.loop_got();
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(c.hand_over());
            c.send("again");
            std::string again;
            while (again.size() < 5 && c.read(again, 5) == direct_socket::outcome::got) {}
            EXPECT_EQ(again, "again");
            EXPECT_TRUE(wait_until([&] { return !c.socket().reading_handed_over(); }));
        }
        EXPECT_EQ(c.loop_got(), rest + "more");
    }
}

TEST(TcpHandOver, AReadThatWaitsLongerThanTheIdleTimeKeepsReading) {
    connection c;
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.hand_over());
    bool held = false;
    std::thread peer([&] {
        std::this_thread::sleep_for(idle * 3);
        // The waiting read holds on to reading past the idle time.
        held = c.socket().reading_handed_over();
        c.send("late");
    });
    std::string here;
    EXPECT_EQ(c.read(here, 4), direct_socket::outcome::got);
    peer.join();
    EXPECT_TRUE(held);
    EXPECT_EQ(here, "late");
    EXPECT_TRUE(wait_until([&] { return !c.socket().reading_handed_over(); }));
    EXPECT_EQ(c.loop_got(), "");
}

TEST(TcpHandOver, ACloseWhileHandedOverLetsAWaitingReadGoAndNothingFiresAfter) {
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "a read waits" : "no read");
        connection c;
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.hand_over());
        direct_socket::outcome outcome = direct_socket::outcome::got;
        std::thread reader;
        if (reading) {
            reader = std::thread([&] {
                std::string here;
                outcome = c.read(here, 4, 10s, false);
            });
            std::this_thread::sleep_for(idle / 2);
        }
        const auto start = std::chrono::steady_clock::now();
        c.close();
        if (reading) {
            reader.join();
            // The loop's close is not the peer's end.
            EXPECT_EQ(outcome, direct_socket::outcome::not_held);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_FALSE(c.socket().reading_handed_over());
        // Past the idle time the loop still serves calls.
        std::this_thread::sleep_for(idle * 3);
        EXPECT_TRUE(c.on_loop([] { return true; }));
    }
}

// Reads that got their bytes at once: the next read polls for its reply before it sleeps.
void quick_replies(connection& c) {
    for (int k = 0; k < 5; ++k) {
        c.send("q");
        std::this_thread::sleep_for(5ms);
        std::string r;
        ASSERT_EQ(c.read(r, 1), direct_socket::outcome::got);
    }
}

TEST(TcpHandOver, AReadThatPollsForAQuickReplyGetsWhatASleepingOneWould) {
    using outcome = direct_socket::outcome;
    struct Case {
        const char* name;
        std::string at_once;               // sent by the peer before the read
        std::string later;                 // and after a pause far longer than the poll
        bool peer_ends;                    // then the peer ends the stream
        std::chrono::milliseconds limit;   // of each read
        std::string read;                  // what reads of at most 4 bytes get until one stops
        outcome last;                      // that read's outcome
    };
    const Case cases[] = {
        {"a reply within the poll", "abcd", "", false, 5s, "abcd", outcome::got},
        {"a reply after the poll", "", "abcd", false, 5s, "abcd", outcome::got},
        {"a reply split across the poll's end", "ab", "cd", false, 5s, "abcd", outcome::got},
        {"the end within the poll", "", "", true, 5s, "", outcome::ended},
        {"bytes, then the end", "ab", "", true, 5s, "ab", outcome::ended},
        {"bytes, then the end after the poll", "ab", "cd", true, 5s, "abcd", outcome::ended},
        {"no reply", "", "", false, 200ms, "", outcome::nothing},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        connection c;
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.hand_over());
        quick_replies(c);
        if (!k.at_once.empty()) c.send(k.at_once);
        if (k.peer_ends && k.later.empty()) c.end_stream();
        std::thread peer([&] {
            if (k.later.empty()) return;
            std::this_thread::sleep_for(30ms);
            c.send(k.later);
            if (k.peer_ends) c.end_stream();
        });
        std::string here;
        outcome last = outcome::got;
        auto stopped = std::chrono::steady_clock::now();
        // Until 4 bytes came (and then once more where the end follows them).
        while (last == outcome::got && (here.size() < 4 || k.peer_ends)) {
            const auto read_start = std::chrono::steady_clock::now();
            last = c.read(here, 4 - std::min<std::size_t>(here.size(), 3), k.limit);
            stopped = read_start;
        }
        peer.join();
        EXPECT_EQ(here, k.read);
        EXPECT_EQ(last, k.last);
        if (k.last != outcome::nothing) continue;
        // The time-out is the one asked for, and what comes after it is read next.
        EXPECT_GE(std::chrono::steady_clock::now() - stopped, k.limit);
        c.send("late");
        std::string late;
        while (late.size() < 4 && c.read(late, 4) == outcome::got) {}
        EXPECT_EQ(late, "late");
    }
}

TEST(TcpHandOver, ALongWaitAfterQuickRepliesCostsLittleProcessorTime) {
    connection c;
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.hand_over());
    quick_replies(c);
    std::thread peer([&] {
        std::this_thread::sleep_for(500ms);
        c.send("late");
    });
    const double before = thread_seconds();
    std::string here;
    while (here.size() < 4 && c.read(here, 4) == direct_socket::outcome::got) {}
    const double used = thread_seconds() - before;
    peer.join();
    EXPECT_EQ(here, "late");
    // A poll that ran on for the whole wait would take most of its half second.
    EXPECT_LT(used, 0.1);
}

}  // namespace
