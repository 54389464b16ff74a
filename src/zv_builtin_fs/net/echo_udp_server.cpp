// echoudp: a UDP echo server on the local host, served by an event loop on its own thread.
#include <netinet/in.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "event_loop.hpp"
#include "net_builtins.hpp"
#include "stream_state.hpp"
#include "udp_port.hpp"

namespace zelv {

namespace {

// A reply the socket did not take at once: it owns its bytes until libuv calls back.
struct echo_send {
    uv_udp_send_t req{};
    std::string bytes;
};

}  // namespace

class EchoUdpLoop {
public:
    static EchoUdpLoop& instance() {
        static EchoUdpLoop owner;
        return owner;
    }
    ~EchoUdpLoop() { loop_.stop(); }

    void setEchoUdpOn(int port) {
        UdpportLoop& ports = UdpportLoop::instance();
        if (echoOn_) throw std::invalid_argument(net::format_message("回显服务器已在端口 %d 开启。", port_));
        if (ports.getConnection("127.0.0.1:" + std::to_string(port)))
            throw std::invalid_argument(fs::tr("该端口已被使用。"));
        port_ = port;
        auto r = loop_.call([this, port](const net::reporter& report) { report(open(port)); });
        if (!r->error.empty()) throw std::invalid_argument(r->error);
        echoOn_ = true;
    }

    void setEchoUdpOff() {
        if (!echoOn_) return;
        loop_.call([this](const net::reporter& report) {
            close();
            report();
        });
        echoOn_ = false;
    }

    // Starts the loop thread, as a first "off" does too.
    void start() {
        loop_.call([](const net::reporter& report) { report(); });
    }

private:
    EchoUdpLoop()
        : loop_("初始化回显服务器事件循环失败。", nullptr, [this] {
              close();
              // A loop that ended on an error took the server with it.
              echoOn_ = false;
          }) {}

    // Loop thread: binds 127.0.0.1:port and starts echoing; the failure text, or empty.
    std::string open(int port) {
        auto* h = net::new_handle<uv_udp_t>();
        if (uv_udp_init_ex(loop_.uv(), h, AF_INET) != 0) {
            net::discard_handle(h);
            return fs::tr("创建 Udp 回显服务器失败。");
        }
        h->data = this;
        sockaddr_in where{};
        uv_ip4_addr("127.0.0.1", port, &where);
        if (bind_udp(h, where) != 0) {
            net::close_handle(h);
            return fs::tr("创建 Udp 回显服务器失败。");
        }
        if (uv_udp_recv_start(h, on_alloc, on_receive) != 0) {
            net::close_handle(h);
            return fs::tr("设置回调接收失败。");
        }
        handle_ = h;
        return {};
    }

    void close() {
        if (handle_) uv_udp_recv_stop(handle_);
        net::close_handle(handle_);
    }

    static void on_alloc(uv_handle_t* handle, std::size_t, uv_buf_t* buf) {
        auto* self = static_cast<EchoUdpLoop*>(handle->data);
        if (!self) {
            *buf = uv_buf_init(nullptr, 0);
            return;
        }
        *buf = uv_buf_init(self->buffer_, sizeof self->buffer_);
    }

    static void on_receive(uv_udp_t* handle, ssize_t n, const uv_buf_t* buf, const sockaddr* from, unsigned) {
        // Empty datagrams and errors get no reply.
        if (!handle->data || n <= 0 || !from) return;
        const uv_buf_t reply = uv_buf_init(buf->base, static_cast<unsigned>(n));
        // The socket mostly takes the reply at once; otherwise it is queued with its own copy.
        const int sent = uv_udp_try_send(handle, &reply, 1, from);
        if (sent >= 0 || (sent != UV_EAGAIN && sent != UV_ENOBUFS)) return;
        auto* s = new (std::nothrow) echo_send;
        if (!s) return;
        s->bytes.assign(buf->base, static_cast<std::size_t>(n));
        s->req.data = s;
        const uv_buf_t copy = uv_buf_init(s->bytes.data(), static_cast<unsigned>(s->bytes.size()));
        if (uv_udp_send(&s->req, handle, &copy, 1, from, [](uv_udp_send_t* req, int) {
                delete static_cast<echo_send*>(req->data);
            }) != 0)
            delete s;
    }

    net::event_loop loop_;
    std::atomic<bool> echoOn_{false};
    int port_ = 0;
    uv_udp_t* handle_ = nullptr;  // loop thread
    char buffer_[65536];          // loop thread: receive buffer, reused
};

namespace fs {

void builtin_echoudp(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 1);
    constexpr const char* bad_state = "回显服务器的状态只能为 'on' 或 'off'。";
    const std::optional<std::string> state = in[0]->try_as_string();
    if (!state || (*state != "on" && *state != "off")) arg_error(bad_state);
    const bool on = *state == "on";
    if (on && in.size() == 1) arg_error("输入参数过少，请指定回显服务器端口号。");
    if (!on && in.size() == 2) arg_error("参数组合错误，有效语法为 echoudp('on', port) 和 echoudp('off')。");
    int port = 0;
    if (on) {
        const std::optional<long> p = in[1]->try_as_int();
        if (!p || *p < 1 || *p > 65535) arg_error("回显服务器端口只能指定为 1 到 65535 之间的整数。");
        port = static_cast<int>(*p);
    }
    EchoUdpLoop& server = EchoUdpLoop::instance();
    if (on)
        server.setEchoUdpOn(port);
    else {
        server.start();
        server.setEchoUdpOff();
    }
}

}  // namespace fs

}  // namespace zelv
