// echotcpip: a TCP echo server on the local host, served by an event loop on its own thread.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "event_loop.hpp"
#include "net_builtins.hpp"
#include "reply_spin.hpp"
#include "stream_state.hpp"
#include "tcp_stream.hpp"

namespace zelv {

namespace {

// Reading pauses while this much is waiting to be echoed, until it falls below the second
// figure: a peer that sends without reading cannot fill the memory.
constexpr std::size_t pause_reading_at = std::size_t(8) << 20;
constexpr std::size_t resume_reading_at = std::size_t(1) << 20;

// After a short echo that went out whole, the loop thread waits for the client's next bytes in
// a receive of its own, this long at most, instead of going back to the loop's poll: a client
// that answers at once then costs one wake-up and two system calls a turn, and no wake-up while
// its answers come soon enough for the receive to poll for them. Tasks and new clients wait for
// the end of such a wait (the kernel rounds it up to its clock tick), or for the loop's look at
// them after a run of turns this long. A read that fills the buffer (a client that
// streams) goes back to the loop, which reads many buffers a wake-up.
constexpr long turn_wait_ms = 2;
constexpr auto turns_between_looks = std::chrono::milliseconds(5);
constexpr std::size_t turn_buffer_size = 64 * 1024;

class echo_client : public net::tcp_stream {
public:
    echo_client(uv_loop_t* loop, net::tcp_listener* owner) : tcp_stream(loop), owner_(owner) {}

protected:
    void on_data(const char* data, std::size_t n) override {
        echo(data, n);
        if (n < turn_buffer_size && !paused_ && queued_bytes() == 0) take_quick_turns();
    }
    void on_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n) override {
        send_read_buffer(buffer, n, std::nullopt, [](int) {});
        pause_when_queued();
        if (n < turn_buffer_size && !paused_ && queued_bytes() == 0) take_quick_turns();
    }
    void on_sent() override {
        if (paused_ && queued_bytes() < resume_reading_at) {
            paused_ = false;
            start_reading();
        }
    }
    void on_end(int status) override {
        // At the end of the stream what is still queued is echoed before the socket closes.
        if (status == UV_EOF)
            shutdown_and_close();
        else
            close();
        owner_->drop_client();
    }

private:
    void echo(const char* data, std::size_t n) {
        send_view(std::string_view(data, n), std::nullopt, [](int) {});
        pause_when_queued();
    }
    void pause_when_queued() {
        if (!paused_ && queued_bytes() >= pause_reading_at) {
            paused_ = true;
            stop_reading();
        }
    }

    // Echoes what the client sends next while it comes within the wait and goes out whole. The
    // socket blocks meanwhile (nothing else uses it on this thread) and does not block again
    // before the loop reads or writes it; an echo that does not go out whole is queued as any other.
    void take_quick_turns() {
        uv_os_fd_t fd = -1;
        if (turns_off_ || uv_fileno(reinterpret_cast<uv_handle_t*>(handle()), &fd) != 0) return;
        if (!turn_buffer_) {
            const timeval wait{0, static_cast<suseconds_t>(turn_wait_ms * 1000)};
            if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0) {
                turns_off_ = true;
                return;
            }
            turn_buffer_.reset(new char[turn_buffer_size]);
        }
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return;
        char* buffer = turn_buffer_.get();
        std::size_t got = 0, sent = 0;
        int ended = 0;
        auto waiting_since = std::chrono::steady_clock::now();
        const auto look = waiting_since + turns_between_looks;
        do {
            ssize_t n = spin_.receive(fd, buffer, turn_buffer_size, waiting_since, look);
            if (n < 0 && errno == EAGAIN) n = ::recv(fd, buffer, turn_buffer_size, 0);
            if (n <= 0) {
                // Out of time or interrupted: the loop takes over again.
                if (n == 0) ended = UV_EOF;
                else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ended = uv_translate_sys_error(errno);
                else spin_.missed();
                break;
            }
            spin_.arrived(waiting_since);
            got = static_cast<std::size_t>(n);
            sent = 0;
            while (sent < got) {
                const ssize_t m = ::send(fd, buffer + sent, got - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (m > 0) sent += static_cast<std::size_t>(m);
                else if (m < 0 && errno == EINTR) continue;
                else break;
            }
            if (sent < got || got == turn_buffer_size) break;
            waiting_since = std::chrono::steady_clock::now();
        } while (waiting_since < look);
        // libuv reads and writes a socket that does not block.
        fcntl(fd, F_SETFL, flags);
        if (sent < got) echo(buffer + sent, got - sent);
        if (ended != 0) {
            stop_reading();
            on_end(ended);  // the last step: it may close this client
        }
    }

    net::tcp_listener* owner_;
    bool paused_ = false;
    bool turns_off_ = false;
    std::unique_ptr<char[]> turn_buffer_;
    net::reply_spin spin_;
};

}  // namespace

// The listening socket of one start, with its client slot.
class echoTCPServer : public net::tcp_listener {
public:
    echoTCPServer(uv_loop_t* loop, int port, std::optional<std::string>* notice)
        : tcp_listener(loop), port_(port), notice_(notice) {}

protected:
    std::unique_ptr<net::tcp_stream> make_client() override { return std::make_unique<echo_client>(loop(), this); }
    void on_listen_error(int status) override {
        *notice_ = net::format_message("无法监听端口 %1$d : %2$s", port_, uv_strerror(status));
    }

private:
    int port_;
    std::optional<std::string>* notice_;
};

class echoTCPServerLoop {
public:
    static echoTCPServerLoop& instance() {
        static echoTCPServerLoop owner;
        return owner;
    }
    ~echoTCPServerLoop() { loop_.stop(); }

    void start(int port) {
        if (state_ == on) throw std::invalid_argument(net::format_message("回显服务器已在端口 %d 开启。", port_));
        port_ = port;
        auto r = loop_.call([this, port](const net::reporter& report) {
            server_.reset();
            notice_.reset();
            // Only this host's programs reach it.
            sockaddr_in where{};
            uv_ip4_addr("127.0.0.1", port, &where);
            auto server = std::make_unique<echoTCPServer>(loop_.uv(), port, &notice_);
            if (auto failed = server->open(reinterpret_cast<const sockaddr*>(&where))) {
                const char* reason = uv_strerror(failed->code);
                switch (failed->at) {
                    case net::tcp_listener::stage::init:
                        return report(net::format_message("初始化 TCP/IP 回显服务器失败：%s", reason));
                    case net::tcp_listener::stage::bind:
                        return report(net::format_message("创建 TCP/IP 回显服务器失败：%s", reason));
                    case net::tcp_listener::stage::listen:
                        return report(net::format_message("无法监听端口 %1$d : %2$s", port, reason));
                }
            }
            server_ = std::move(server);
            report();
        });
        if (!r->error.empty()) throw std::runtime_error(r->error);
        state_ = on;
    }

    void stop() {
        if (state_ != on) return;
        auto r = loop_.call([this](const net::reporter& report) {
            server_.reset();
            std::optional<std::string> notice = std::move(notice_);
            notice_.reset();
            report(notice.value_or(std::string()));
        });
        state_ = off;
        if (!r->error.empty()) throw std::runtime_error(r->error);
    }

private:
    enum : int { off = 0, on = 1, never_started = 2 };
    echoTCPServerLoop()
        : loop_("初始化回显服务器事件循环失败。", "发生未知错误", [this] {
              server_.reset();
              // A loop that ended on an error took the server with it.
              state_ = off;
          }) {}

    net::event_loop loop_;
    std::atomic<int> state_{never_started};
    int port_ = 0;
    std::unique_ptr<echoTCPServer> server_;   // loop thread
    std::optional<std::string> notice_;       // loop thread: a listening error, raised by the next stop
};

namespace fs {

// The state and port of an echotcpip call; raises the argument messages.
struct echo_request {
    bool on;
    int port;
};

echo_request parseEchoArguments(const inputs_t& in) {
    bool on = false;
    if (is_text_arg(*in[0])) {
        const std::string state = in[0]->as_string();
        if (state == "on")
            on = true;
        else if (state != "off")
            arg_error("指定的回显服务状态 state 必须为 \"on\" 或者 \"off\"。");
    } else {
        arg_error("指定的回显服务状态 state 必须为 \"on\" 或者 \"off\"。");
    }
    if (!on) {
        if (in.size() == 2) arg_error("当指定选项为 \"off\" 时，参数个数必须为 1。");
        return {false, 0};
    }
    if (in.size() == 1) arg_error("当指定选项为 \"on\" 时，参数个数必须为 2。");
    const std::optional<long> port = in[1]->try_as_int();
    if (!port || *port < 1 || *port > 65535) arg_error("指定的网络端口 port 必须为 1 至 65535 范围内的整数。");
    return {true, static_cast<int>(*port)};
}

void builtin_echotcpip(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_no_result(out);
    const echo_request request = parseEchoArguments(in);
    echoTCPServerLoop& server = echoTCPServerLoop::instance();
    if (request.on)
        server.start(request.port);
    else
        server.stop();
}

}  // namespace fs

}  // namespace zelv
