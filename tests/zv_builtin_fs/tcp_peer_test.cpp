// The TCP builtins against peers that this test drives with plain sockets on the loopback
// interface: the echo server's address and client slot, a server's one client and its notices,
// and a client's failed writes and abandoned connects. Ports are the test's own: bound to port 0
// and read back.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "fs_support.hpp"

namespace {

using namespace fs_test;
using namespace std::chrono_literals;

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A plain socket of the test.
class peer {
public:
    explicit peer(int family = AF_INET) : fd_(::socket(family, SOCK_STREAM, 0)), family_(family) {}
    ~peer() { close(); }
    peer(const peer&) = delete;

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes with a reset instead of the end of the stream.
    void reset() {
        linger l{1, 0};
        setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close();
    }
    bool connect(int port) {
        if (family_ == AF_INET6) {
            sockaddr_in6 a{};
            a.sin6_family = AF_INET6;
            a.sin6_port = htons(static_cast<std::uint16_t>(port));
            a.sin6_addr = in6addr_loopback;
            return ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // Listens on the loopback interface at a port of its own; returns the port.
    int listen(int backlog = 8) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, backlog);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        return ntohs(a.sin_port);
    }
    std::unique_ptr<peer> accept() {
        std::unique_ptr<peer> p(new peer(-1, family_));
        pollfd pf{fd_, POLLIN, 0};
        if (poll(&pf, 1, 5000) == 1) p->fd_ = ::accept(fd_, nullptr, nullptr);
        return p;
    }
    void send(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
    }
    // Bytes until n arrived, the stream ended or the limit passed.
    std::string receive(std::size_t n, std::chrono::milliseconds limit = 5s) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + limit;
        char buf[65536];
        while (got.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd pf{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&pf, 1, static_cast<int>(left.count())) != 1) break;
            const ssize_t k = ::recv(fd_, buf, std::min(sizeof buf, n - got.size()), 0);
            if (k <= 0) break;
            got.append(buf, static_cast<std::size_t>(k));
        }
        return got;
    }
    // Whether the stream ended (or was reset) within the limit, after what was still to read.
    bool ended(std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        char buf[65536];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd pf{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&pf, 1, static_cast<int>(left.count())) != 1) return false;
            if (::recv(fd_, buf, sizeof buf, MSG_DONTWAIT) <= 0) return true;
        }
    }
    int fd() const { return fd_; }

private:
    peer(int fd, int family) : fd_(fd), family_(family) {}
    int fd_;
    int family_;
};

// A port nothing listens on now: bound and released by the test.
int unused_port() {
    peer p;
    return p.listen();
}

std::size_t open_descriptors() {
    std::size_t n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

value field(const std::shared_ptr<zelv::za_obj>& s, const char* name) {
    return s->payload<zelv::structure>().get_field(name);
}

void run(const char* name, std::vector<value> in) {
    auto out = slots(1, false);
    zelv::lookup_builtin_function(name)(in, out);
}

TEST(EchoServer, ListensOnTheLoopbackAddressOnly) {
    const int port = unused_port();
    run("echotcpip", {chars("on"), num(port)});
    // The kernel's table of listening sockets: local address 127.0.0.1, in state LISTEN (0A).
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string line, address;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == wanted) address = local;
    }
    EXPECT_EQ(address, std::string("0100007F") + wanted);
    run("echotcpip", {chars("off")});
    peer late;
    EXPECT_FALSE(late.connect(port));
}

TEST(EchoServer, ANewClientClosesTheOldOneAndBothAreEchoed) {
    const int port = unused_port();
    run("echotcpip", {chars("on"), num(port)});
    for (int round = 0; round < 3; ++round) {
        peer first, second;
        ASSERT_TRUE(first.connect(port));
        first.send("one");
        EXPECT_EQ(first.receive(3), "one");
        ASSERT_TRUE(second.connect(port));
        second.send(std::string("t\0o", 3));
        EXPECT_EQ(second.receive(3), std::string("t\0o", 3));
        EXPECT_TRUE(first.ended());
    }
    run("echotcpip", {chars("off")});
}

TEST(EchoServer, EverythingSentBeforeTheEndOfTheStreamComesBack) {
    const int port = unused_port();
    run("echotcpip", {chars("on"), num(port)});
    peer p;
    ASSERT_TRUE(p.connect(port));
    std::string block(1 << 20, '\0');
    for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<char>(k * 7 + k / 251);
    std::thread writer([&] {
        p.send(block);
        shutdown(p.fd(), SHUT_WR);
    });
    const std::string back = p.receive(block.size());
    writer.join();
    EXPECT_TRUE(back == block) << back.size();
    EXPECT_TRUE(p.ended());
    run("echotcpip", {chars("off")});
}

TEST(EchoServer, APeerThatDoesNotReadIsNotBufferedWithoutEnd) {
    const int port = unused_port();
    run("echotcpip", {chars("on"), num(port)});
    peer p;
    ASSERT_TRUE(p.connect(port));
    fcntl(p.fd(), F_SETFL, O_NONBLOCK);
    // Without a pause in reading the server would take all of it and hold the echo in memory.
    const std::string chunk(1 << 20, 'x');
    std::size_t accepted = 0;
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (accepted < (std::size_t(256) << 20) && std::chrono::steady_clock::now() < end) {
        const ssize_t n = ::send(p.fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n > 0)
            accepted += static_cast<std::size_t>(n);
        else
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(accepted, std::size_t(64) << 20);
    p.reset();
    peer next;
    ASSERT_TRUE(next.connect(port));
    next.send("ok");
    EXPECT_EQ(next.receive(2), "ok");
    run("echotcpip", {chars("off")});
}

// A client that answers every echo at once keeps the server's loop thread in its own receive:
// a second client still gets in (closing the first) and the server still stops, in bounded time.
TEST(EchoServer, AClientThatAnswersAtOnceHoldsOffNeitherANewClientNorTheStop) {
    const int port = unused_port();
    for (const bool stop_while_busy : {false, true}) {
        run("echotcpip", {chars("on"), num(port)});
        peer busy;
        ASSERT_TRUE(busy.connect(port));
        std::atomic<bool> going{true};
        std::atomic<int> turns{0};
        std::thread pinger([&] {
            char b = 1;
            while (going && ::send(busy.fd(), &b, 1, MSG_NOSIGNAL) == 1) {
                if (busy.receive(1, 2s).size() != 1) break;
                ++turns;
            }
        });
        EXPECT_TRUE(wait_until([&] { return turns > 200; }));
        const auto start = std::chrono::steady_clock::now();
        if (stop_while_busy) {
            auto stopped = std::async(std::launch::async, [] { run("echotcpip", {chars("off")}); });
            EXPECT_EQ(stopped.wait_for(3s), std::future_status::ready);
            going = false;
        } else {
            peer second;
            EXPECT_TRUE(second.connect(port));
            second.send("two");
            EXPECT_EQ(second.receive(3, 3s), "two");
            going = false;
            run("echotcpip", {chars("off")});
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        pinger.join();
    }
}

// Writes of every size after one-byte turns, in one piece or in small ones, read back slowly
// enough that some echoes do not go out whole: everything comes back once and in order, then
// the end of the stream.
TEST(EchoServer, EchoesAfterQuickTurnsKeepEveryByteInOrder) {
    struct Case {
        std::size_t block;
        std::size_t piece;
        std::chrono::milliseconds reader_pause;
    };
    constexpr std::size_t big = std::size_t(6) << 20;
    const Case cases[] = {{3, 3, 0ms}, {100000, 100000, 0ms}, {big, big, 0ms}, {big, big, 300ms}, {big, 1000, 300ms}};
    const int port = unused_port();
    run("echotcpip", {chars("on"), num(port)});
    for (const Case& c : cases) {
        peer p;
        ASSERT_TRUE(p.connect(port));
        std::string sent;
        for (int k = 0; k < 50; ++k) {
            const std::string b(1, static_cast<char>(k));
            p.send(b);
            ASSERT_EQ(p.receive(1), b);
        }
        for (std::size_t k = 0; k < c.block; ++k) sent += static_cast<char>(k * 13 + k / 241);
        std::thread writer([&] {
            for (std::size_t at = 0; at < sent.size(); at += c.piece) p.send(sent.substr(at, c.piece));
            p.send("end");
            shutdown(p.fd(), SHUT_WR);
        });
        std::this_thread::sleep_for(c.reader_pause);
        const std::string back = p.receive(sent.size() + 3, 20s);
        writer.join();
        EXPECT_TRUE(back == sent + "end") << c.block << ": " << back.size();
        EXPECT_TRUE(p.ended());
    }
    run("echotcpip", {chars("off")});
}

struct server_fixture {
    int port = unused_port();
    std::shared_ptr<zelv::za_obj> server;
    explicit server_fixture(double timeout = 2) {
        server = call("tcpserver", {chars("127.0.0.1"), num(port), chars("Timeout"), num(timeout)});
    }
    ~server_fixture() { run("tcpserver_clear", {server}); }
    bool connected() { return field(call("tcpserverfind", {chars("Tag"), key()}), "Connected")->as_bool(); }
    value key() { return chars("127.0.0.1:" + std::to_string(port)); }
    std::string write(const std::string& text) { return failure("tcpserver_write", {server, bytes(text)}); }
};

TEST(TcpServer, AClientResetIsReportedOnceByTheNextWrite) {
    server_fixture s;
    peer p;
    ASSERT_TRUE(p.connect(s.port));
    ASSERT_TRUE(wait_until([&] { return s.connected(); }));
    p.reset();
    ASSERT_TRUE(wait_until([&] { return !s.connected(); }));
    EXPECT_EQ(s.write("x").rfind("读取数据失败: ", 0), 0u) << s.write("x");
    // Reported, then cleared: the server stays, without a client to write to.
    EXPECT_EQ(s.write("x"), "写入失败，需重新建立连接。");
    EXPECT_EQ(failure("tcpserverfind", {chars("Tag"), s.key()}, 1, true), "");
}

TEST(TcpServer, AClosedClientRemovesTheServerAtTheNextWrite) {
    server_fixture s;
    peer p;
    ASSERT_TRUE(p.connect(s.port));
    p.send("AB");
    ASSERT_TRUE(wait_until([&] { return s.connected(); }));
    p.close();
    ASSERT_TRUE(wait_until([&] { return !s.connected(); }));
    // What arrived before the close can still be read until then.
    EXPECT_EQ(text_of(call("tcpserver_read", {s.server, num(2), chars("char")})), "AB");
    EXPECT_EQ(s.write("x"), "客户端已关闭连接，需重新建立连接。");
    EXPECT_EQ(failure("tcpserverfind", {chars("Tag"), s.key()}, 1, true),
              "未找到服务器： 127.0.0.1:" + std::to_string(s.port));
}

TEST(TcpServer, ANewClientAfterAClosedOneIsServed) {
    server_fixture s;
    peer first;
    ASSERT_TRUE(first.connect(s.port));
    ASSERT_TRUE(wait_until([&] { return s.connected(); }));
    first.close();
    ASSERT_TRUE(wait_until([&] { return !s.connected(); }));
    peer second;
    ASSERT_TRUE(second.connect(s.port));
    ASSERT_TRUE(wait_until([&] { return s.connected(); }));
    EXPECT_EQ(s.write("ok"), "");
    EXPECT_EQ(second.receive(2), "ok");
}

TEST(TcpServer, ASendThatDoesNotCompleteInTimeClosesTheClient) {
    server_fixture s(0.5);
    peer p;
    ASSERT_TRUE(p.connect(s.port));
    ASSERT_TRUE(wait_until([&] { return s.connected(); }));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(s.write(std::string(std::size_t(64) << 20, 'z')), "发送消息超时，请重新建立连接。");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(s.connected());
    EXPECT_TRUE(p.ended());
    EXPECT_EQ(s.write("x"), "写入失败，需重新建立连接。");
}

TEST(TcpServer, AnIpv6AddressListensOnIpv6Only) {
    const int port = unused_port();
    auto server = call("tcpserver", {chars("::1"), num(port), chars("Timeout"), num(2)});
    peer v4;
    EXPECT_FALSE(v4.connect(port));
    peer v6(AF_INET6);
    ASSERT_TRUE(v6.connect(port));
    v6.send("hi");
    EXPECT_EQ(text_of(call("tcpserver_read", {server, num(2), chars("char")})), "hi");
    auto found = call("tcpserverfind", {chars("Tag"), chars("::1:" + std::to_string(port))});
    EXPECT_EQ(text_of(std::const_pointer_cast<zelv::za_obj>(field(found, "ClientAddress"))), "::1");
    run("tcpserver_clear", {server});
}

TEST(TcpClient, AFailedWriteReleasesTheConnectionThatFailed) {
    peer first_server, second_server;
    const int first_port = first_server.listen(), second_port = second_server.listen();
    auto first = call("tcpclient", {chars("127.0.0.1"), num(first_port)});
    auto first_peer = first_server.accept();
    auto second = call("tcpclient", {chars("127.0.0.1"), num(second_port)});
    first_peer->close();
    ASSERT_TRUE(wait_until([&] { return !failure("tcpclient_write", {first, chars("x")}).empty(); }));
    const std::string first_id = "127.0.0.1:" + std::to_string(first_port);
    EXPECT_EQ(failure("tcpclientfind", {chars("Tag"), chars(first_id)}, 1, true), "未找到连接： " + first_id);
    EXPECT_EQ(failure("tcpclient_write", {second, chars("x")}), "");
    run("tcpclient_clear", {second});
}

TEST(TcpClient, AWriteAfterTheServerClosedTellsSoAndReleases) {
    peer listener;
    const int port = listener.listen();
    auto c = call("tcpclient", {chars("127.0.0.1"), num(port)});
    auto server_side = listener.accept();
    server_side->send("abc");
    server_side->close();
    ASSERT_TRUE(wait_until([&] { return call("tcpclient_numbytesavailable", {c})->as_double() == 3; }));
    std::this_thread::sleep_for(50ms);
    // The bytes sent before the close are still there to read.
    EXPECT_EQ(text_of(call("tcpclient_read", {c, num(3), chars("char")})), "abc");
    EXPECT_EQ(failure("tcpclient_write", {c, chars("x")}), "服务器已关闭连接，需重新建立连接。");
    EXPECT_NE(failure("tcpclient_read", {c}, 1, true), "");
}

TEST(TcpClient, ReadsThatWaitGetEveryByteOnceInOrderAndThenTheEnd) {
    // The server answers each byte with two copies, at once or a little later, and the client
    // reads one or three at a time, now and then after a pause long enough for the loop to take
    // reading back; then the server closes.
    peer listener;
    const int port = listener.listen();
    auto c = call("tcpclient", {chars("127.0.0.1"), num(port), chars("Timeout"), num(5)});
    auto server_side = listener.accept();
    constexpr int turns = 60;
    std::thread server([&] {
        for (int k = 0; k < turns; ++k) {
            const std::string got = server_side->receive(1);
            if (got.size() != 1) break;
            if (k % 3 == 1) std::this_thread::sleep_for(2ms);
            server_side->send(got + got);
        }
        server_side->close();
    });
    std::string sent, read;
    for (int k = 0; k < turns; ++k) {
        const std::string b(1, static_cast<char>('A' + k % 26));
        sent += b + b;
        EXPECT_EQ(failure("tcpclient_write", {c, chars(b)}), "");
        if (k % 20 == 19) std::this_thread::sleep_for(80ms);
        read += text_of(call("tcpclient_read", {c, num(k % 2 ? 3 : 1), chars("char")}));
    }
    server.join();
    EXPECT_EQ(read, sent);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(call("tcpclient_numbytesavailable", {c})->as_double(), 0);
    EXPECT_EQ(failure("tcpclient_write", {c, chars("x")}), "服务器已关闭连接，需重新建立连接。");
}

// The elements of a uint8, uint16 or double row, each as its bytes most significant first.
std::string big_endian_bytes(const za_obj& v) {
    std::string out;
    const auto put = [&](const auto& m) {
        for (long e = 0; e < m.size(); ++e) {
            const auto x = m.data()[e];
            unsigned char b[sizeof x];
            std::memcpy(b, &x, sizeof x);
            for (std::size_t k = sizeof x; k-- > 0;) out += static_cast<char>(b[k]);
        }
    };
    if (v.type() == zelv::ZA_UINT8) put(v.payload<zelv::matrix<unsigned char>>());
    if (v.type() == zelv::ZA_UINT16) put(v.payload<zelv::matrix<unsigned short>>());
    if (v.type() == zelv::ZA_DOUBLE) put(v.payload<zelv::matrix<double>>());
    return out;
}

TEST(TcpClient, ReadsThatFindNothingHeldKeepWhatComesShortOrLate) {
    // While the client reads its socket itself, a read that finds nothing held receives into its
    // result: the server sends each answer whole, in two pieces with a pause, or only its first
    // piece (the read runs out of time, and later reads get those bytes and the rest in order).
    struct Case {
        const char* datatype;
        std::size_t count, width;
        std::size_t first;  // bytes sent before the pause (all: one piece)
        bool rest_late;     // the rest only after the read gave up
    };
    const Case cases[] = {{"uint8", 1, 1, 1, false},   {"uint8", 4, 1, 2, false},  {"uint8", 4, 1, 4, false},
                          {"uint16", 3, 2, 3, false},  {"double", 2, 8, 16, false}, {"uint8", 100, 1, 30, false},
                          {"uint8", 4, 1, 2, true},    {"uint16", 3, 2, 1, true},   {"uint8", 200, 1, 64, true}};
    peer listener;
    const int port = listener.listen();
    auto c = call("tcpclient", {chars("127.0.0.1"), num(port), chars("Timeout"), num(0.3)});
    auto server_side = listener.accept();
    call("tcpclient_setbyteorder", {c, chars("big-endian")});
    unsigned char next = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.datatype) + " x" + std::to_string(k.count) + " first " + std::to_string(k.first));
        // A turn first, so that the socket is read here when the case's read starts.
        server_side->send("t");
        ASSERT_EQ(text_of(call("tcpclient_read", {c, num(1), chars("char")})), "t");
        std::string answer;
        for (std::size_t b = 0; b < k.count * k.width; ++b) answer += static_cast<char>(next++);
        std::thread server([&] {
            server_side->send(answer.substr(0, k.first));
            std::this_thread::sleep_for(k.rest_late ? 400ms : 30ms);
            if (k.first < answer.size()) server_side->send(answer.substr(k.first));
        });
        std::string got;
        if (k.rest_late) {
            EXPECT_EQ(failure("tcpclient_read", {c, num(static_cast<double>(k.count)), chars(k.datatype)}, 1, true),
                      "请求已接收数据超时。");
            server.join();
            got = text_of(call("tcpclient_read", {c, num(static_cast<double>(k.first)), chars("char")}));
            got += text_of(call("tcpclient_read", {c, num(static_cast<double>(answer.size() - k.first)), chars("char")}));
        } else {
            auto r = call("tcpclient_read", {c, num(static_cast<double>(k.count)), chars(k.datatype)});
            server.join();
            got = big_endian_bytes(*r);
            EXPECT_EQ(got.size(), k.count * k.width);
        }
        EXPECT_EQ(got, answer);
        EXPECT_EQ(call("tcpclient_numbytesavailable", {c})->as_double(), 0);
    }
    run("tcpclient_clear", {c});
}

TEST(TcpClient, AConnectTimeOutClosesTheAbandonedAttempt) {
    // A listener whose queue is full drops further connection requests unanswered.
    peer listener;
    const int port = listener.listen(0);
    peer filler;
    ASSERT_TRUE(filler.connect(port));
    const std::string refused = failure("tcpclient", {chars("127.0.0.1"), num(unused_port())}, 1, true);
    EXPECT_EQ(refused, "连接 TCP/IP 服务器失败，服务器拒绝连接。");
    std::this_thread::sleep_for(100ms);
    const std::size_t before = open_descriptors();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(failure("tcpclient", {chars("127.0.0.1"), num(port), chars("ConnectTimeout"), num(0.3)}, 1, true),
                  "连接 TCP/IP 服务器超时。");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    }
    EXPECT_TRUE(wait_until([&] { return open_descriptors() <= before; }));
}

TEST(TcpClient, AWriteThatDoesNotCompleteInTimeFailsAndReleases) {
    peer listener;
    const int port = listener.listen();
    auto c = call("tcpclient", {chars("127.0.0.1"), num(port), chars("Timeout"), num(0.5)});
    auto silent = listener.accept();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failure("tcpclient_write", {c, bytes(std::string(std::size_t(64) << 20, 'z'))}),
              "发送消息超时，请重新建立连接。");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(silent->ended());
    EXPECT_NE(failure("tcpclient_numbyteswritten", {c}, 1, true), "");
}

}  // namespace
