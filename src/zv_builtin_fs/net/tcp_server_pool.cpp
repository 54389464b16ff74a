#include "tcp_server_pool.hpp"

#include <netinet/in.h>

#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>

#include "tcp_stream.hpp"

namespace zelv {

namespace {

// The loop's own timer ends a send at its time-out; the interpreter waits this much longer
// before it gives up on the report.
constexpr auto grace = std::chrono::milliseconds(500);

// The notice of a client that closed its connection: the server is removed when it is raised.
constexpr int client_closed = 1;

constexpr const char* failed_write_text = "写入失败，需重新建立连接。";

}  // namespace

// A server's connected client.
class TCPServerPool::client_socket : public net::tcp_stream {
public:
    client_socket(uv_loop_t* loop, link* owner) : tcp_stream(loop), owner_(owner) {}

protected:
    void on_data(const char* data, std::size_t n) override;
    void on_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n) override;
    void on_end(int status) override;
    void timed_out() override;

private:
    link* owner_;
};

// The loop side of a server: the listening socket and the client slot.
class TCPServerPool::link : public net::tcp_listener {
public:
    link(uv_loop_t* loop, std::shared_ptr<server_state> state, std::uint16_t port)
        : tcp_listener(loop), state(std::move(state)), port(port) {}
    ~link() override { forget_client(); }

    // Clears the client fields and closes the client (its last step when called from its own
    // callbacks); a notice, if given, waits for the next send.
    void client_gone(std::optional<net::report> notice) {
        {
            std::lock_guard lk(state->lock);
            state->connected = false;
            state->clientAddress.clear();
            state->clientPort = 0;
            if (notice) state->notice = std::move(notice);
        }
        drop_client();
    }

    const std::shared_ptr<server_state> state;
    const std::uint16_t port;
    std::uint64_t client_serial = 0;  // counts accepted clients

protected:
    std::unique_ptr<net::tcp_stream> make_client() override { return std::make_unique<client_socket>(loop(), this); }
    void on_accepted(net::tcp_stream& c) override {
        ++client_serial;
        c.share_socket(state->socket);
        std::string address;
        unsigned short port_of = 0;
        net::peer_of(c.handle(), address, port_of);
        std::lock_guard lk(state->lock);
        state->connected = true;
        state->clientAddress = std::move(address);
        state->clientPort = port_of;
        // The close of the previous client says nothing about this one.
        if (state->notice && state->notice->code == client_closed) state->notice.reset();
    }
    void on_listen_error(int status) override {
        state->set_notice(net::format_message("无法监听端口 %1$d: %2$s", static_cast<int>(port), uv_strerror(status)));
    }

private:
    void forget_client() {
        std::lock_guard lk(state->lock);
        state->connected = false;
        state->clientAddress.clear();
        state->clientPort = 0;
    }
};

void TCPServerPool::client_socket::on_data(const char* data, std::size_t n) { owner_->state->append(data, n); }
void TCPServerPool::client_socket::on_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n) {
    owner_->state->append_read(buffer, n);
}

void TCPServerPool::client_socket::on_end(int status) {
    if (status == UV_EOF)
        owner_->client_gone(net::report{fs::tr("客户端已关闭连接，需重新建立连接。"), client_closed});
    else
        owner_->client_gone(net::report{net::format_message("读取数据失败: %s", uv_strerror(status)), 0});
}

void TCPServerPool::client_socket::timed_out() { owner_->client_gone(std::nullopt); }

TCPServer::TCPServer(TCPServerPool* pool, std::uint64_t link, std::string key, std::string address,
                     std::uint16_t port)
    : address(std::move(address)), port(port), pool_(pool), link_(link), key_(std::move(key)) {}

TCPServer::~TCPServer() {
    TCPServerPool* pool = pool_;
    const std::uint64_t link = link_;
    pool->loop_.post([pool, link] { pool->links_.erase(link); });
}

std::string TCPServer::read(std::size_t count) {
    std::optional<std::string> bytes = state_->take(count, net::deadline_after(timeout));
    if (bytes) return std::move(*bytes);
    write_io_flush(ZELV_IO_WARNING, fs::tr("在 'read' 的超时期限内未返回指定的数据量。\n"));
    return std::string();
}

TCPServer::client_info TCPServer::client() const {
    std::lock_guard lk(state_->lock);
    return {state_->connected, state_->clientAddress, state_->clientPort};
}

TCPServerPool::TCPServerPool() : loop_("初始化服务器池失败。", "发生未知错误", [this] { links_.clear(); }) {}

TCPServerPool::~TCPServerPool() { loop_.stop(); }

TCPServerPool& TCPServerPool::getInstance() {
    static TCPServerPool pool;
    return pool;
}

std::shared_ptr<TCPServer> TCPServerPool::addServer(const std::string& address, std::uint16_t port, double timeout,
                                                    const std::string& byteOrder, const std::string& tag) {
    const std::string key = tag.empty() ? address + ":" + std::to_string(port) : tag;
    {
        std::lock_guard lk(map_lock_);
        if (servers_.count(key))
            throw std::invalid_argument(fs::formatText(fs::tr("服务器 %s 已存在，无法重复添加。"), key.c_str()));
    }
    // Without an address the server listens on every IPv4 interface; an IPv6 address gets an
    // IPv6 socket on that address.
    sockaddr_storage where{};
    int rc = 0;
    if (address == "::")
        rc = uv_ip4_addr("0.0.0.0", port, reinterpret_cast<sockaddr_in*>(&where));
    else if (internal::classify_host_address(address) == internal::ipv6)
        rc = uv_ip6_addr(address.c_str(), port, reinterpret_cast<sockaddr_in6*>(&where));
    else
        rc = uv_ip4_addr(address.c_str(), port, reinterpret_cast<sockaddr_in*>(&where));
    if (rc != 0) throw std::runtime_error(net::format_message("创建 TCP/IP 服务器失败：%s", uv_strerror(rc)));

    auto server = std::make_shared<TCPServer>(this, ++next_link_, key, address, port);
    server->timeout = timeout;
    server->byteOrder = byteOrder == "big-endian" ? 1 : 0;
    server->tag = tag;
    auto r = loop_.call([this, id = server->link_, state = server->state_, where, port](const net::reporter& report) {
        auto l = std::make_unique<link>(loop_.uv(), state, port);
        if (auto failed = l->open(reinterpret_cast<const sockaddr*>(&where))) {
            const char* reason = uv_strerror(failed->code);
            switch (failed->at) {
                case net::tcp_listener::stage::init:
                    return report(net::format_message("初始化 TCP/IP 服务器失败：%s", reason));
                case net::tcp_listener::stage::bind:
                    return report(net::format_message("创建 TCP/IP 服务器失败：%s", reason));
                case net::tcp_listener::stage::listen:
                    return report(net::format_message("无法监听端口 %1$d: %2$s", static_cast<int>(port), reason));
            }
        }
        links_[id] = std::move(l);
        report();
    });
    if (!r->error.empty()) throw std::runtime_error(r->error);
    std::lock_guard lk(map_lock_);
    servers_[key] = server;
    return server;
}

void TCPServerPool::closeServer(const std::string& key) {
    std::shared_ptr<TCPServer> dropped;
    {
        std::lock_guard lk(map_lock_);
        auto it = servers_.find(key);
        if (it == servers_.end()) return;
        dropped = std::move(it->second);
        servers_.erase(it);
    }
    if (dropped.use_count() != 1) return;
    // The listener is closed before the call returns, so the port is free again at once.
    loop_.call([this, id = dropped->link_](const net::reporter& report) {
        links_.erase(id);
        report();
    });
}

std::shared_ptr<TCPServer> TCPServerPool::getServer(const std::string& key) {
    std::lock_guard lk(map_lock_);
    auto it = servers_.find(key);
    if (it == servers_.end()) throw std::runtime_error(fs::formatText(fs::tr("未找到服务器： %s"), key.c_str()));
    return it->second;
}

std::map<std::string, std::shared_ptr<TCPServer>> TCPServerPool::servers() {
    std::lock_guard lk(map_lock_);
    return servers_;
}

void TCPServerPool::sendToLoop(const std::shared_ptr<TCPServer>& server, std::string bytes) {
    const std::size_t n = bytes.size();
    const double seconds = server->timeout;
    const std::shared_ptr<server_state>& state = server->state_;
    // What the client's socket takes at once is sent from here; the rest, a pending notice and
    // the want of a client go through the loop.
    std::shared_ptr<void> queued;
    bool noticed = false;
    {
        std::lock_guard lk(state->lock);
        noticed = state->notice.has_value();
    }
    if (!noticed) {
        const std::size_t sent = state->socket->send_now(bytes, queued);
        if (sent == n) {
            state->written += n;
            return;
        }
        bytes.erase(0, sent);
    }
    auto r = loop_.call(
        [this, id = server->link_, state, bytes = std::move(bytes), n, seconds,
         queued](const net::reporter& report) mutable {
            if (std::optional<net::report> notice = state->take_notice()) return report(notice->error, notice->code);
            auto it = links_.find(id);
            if (it == links_.end() || !it->second->client()) return report(fs::tr(failed_write_text));
            link* l = it->second.get();
            l->client()->send(std::move(bytes), net::milliseconds_of(seconds),
                              [this, id, serial = l->client_serial, state, n, report, queued](int status) {
                                  if (status == 0) {
                                      state->written += n;
                                      return report();
                                  }
                                  if (status == UV_ECANCELED) return report(fs::tr("发送消息超时，请重新建立连接。"));
                                  // A broken connection is closed, after this send has returned.
                                  loop_.post([this, id, serial] {
                                      auto it = links_.find(id);
                                      if (it != links_.end() && it->second->client_serial == serial &&
                                          it->second->client())
                                          it->second->client_gone(std::nullopt);
                                  });
                                  report(fs::tr(failed_write_text));
                              });
        },
        net::milliseconds_of(seconds) + grace);
    if (!r) throw std::runtime_error(fs::tr("发送消息超时，请重新建立连接。"));
    if (r->error.empty()) return;
    if (r->code == client_closed) {
        std::shared_ptr<TCPServer> dropped;
        std::lock_guard lk(map_lock_);
        auto it = servers_.find(server->key());
        if (it != servers_.end() && it->second == server) {
            dropped = std::move(it->second);
            servers_.erase(it);
        }
    }
    throw std::runtime_error(r->error);
}

}  // namespace zelv
