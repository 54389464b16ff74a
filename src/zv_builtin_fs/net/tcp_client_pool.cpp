/*
 * Opens, reads, writes and drops TCP client connections for the interpreter thread, while their
 * sockets live on one libuv loop thread. Each connection has two halves: a Connection, kept in
 * connections_ under map_lock_, and a link, kept in links_ for the loop thread, which share one
 * stream_state. The halves refer to each other by link number, so a task posted to the loop simply
 * finds nothing once the link is gone. Opening and queued writes are blocking calls into the loop
 * that return a report, where an empty error means success. Dropping the last reference to a
 * Connection posts the removal of its link.
 */
#include "tcp_client_pool.hpp"

#include <stdexcept>

#include "tcp_stream.hpp"

namespace zelv {

namespace {

// The loop's own timers end a connect or a write at its time-out; the interpreter waits this
// much longer before it gives up on a report.
constexpr auto grace = std::chrono::milliseconds(500);

// The loop takes reading back from the interpreter thread once it has not read the socket for
// this long, so that what arrives meanwhile is buffered here.
constexpr std::chrono::milliseconds idle_reading(25);

constexpr const char* closed_by_server_text = "服务器已关闭连接，需重新建立连接。";
constexpr const char* write_timeout_text = "发送消息超时，请重新建立连接。";
constexpr const char* closed_write_text = "写入失败，需重新建立连接。";

// Only UV_EADDRINUSE gets its own text; any other status is shown as a refusal by the server.
std::string connect_failure(int status) {
    return fs::tr(status == UV_EADDRINUSE ? "客户端创建频率过快。" : "连接 TCP/IP 服务器失败，服务器拒绝连接。");
}

struct connect_request {
    uv_connect_t req{};
    net::reporter report;
};

}  // namespace

// The loop side of a connection: its socket and its connect timer.
class ConnectionPool::link : public net::tcp_stream {
public:
    link(ConnectionPool* pool, std::uint64_t id, std::shared_ptr<net::stream_state> state, uv_loop_t* loop)
        : tcp_stream(loop), pool_(pool), id_(id), state_(std::move(state)) {}
    // The timer's data points at this link, so the timer must not outlive it.
    ~link() override { net::close_handle(connect_timer_); }

    // Hands reading to the interpreter thread, which asked for it, until it stops reading
    // (without a timer to take it back, reading stays here).
    void give_reading() {
        hand_over_reading(idle_reading);
        { std::lock_guard lk(state_->lock); }
        // wait_for tests reading_handed_over under the lock. Taking the lock between the handover
        // and this call means a waiter has either seen the change or is already waiting, so the
        // wake-up cannot fall between its test and its wait.
        state_->arrived.notify_all();
    }

    // Starts connecting; the outcome goes to report.
    void connect(const sockaddr_in& address, double seconds, const net::reporter& report) {
        // Every attempt has a request of its own, which lives until libuv calls back.
        auto request = std::make_unique<connect_request>();
        request->report = report;
        request->req.data = request.get();
        const int rc = uv_tcp_connect(&request->req, handle(), reinterpret_cast<const sockaddr*>(&address), on_connect);
        // When the call itself fails, libuv does not call back, so the outcome is reported here
        // and request is freed on return.
        if (rc != 0) return report(connect_failure(rc));
        // From here the request belongs to libuv until on_connect takes it back.
        request.release();
        // Kept for on_connect_timeout, which has no access to the request.
        connect_report_ = report;
        connect_timer_ = net::new_handle<uv_timer_t>();
        uv_timer_init(handle()->loop, connect_timer_);
        connect_timer_->data = this;
        // A repeat of 0 makes the timer fire once; 2.5 seconds become 2500 ms.
        uv_timer_start(connect_timer_, on_connect_timeout, static_cast<std::uint64_t>(net::milliseconds_of(seconds).count()), 0);
    }

protected:
    void on_data(const char* data, std::size_t n) override { state_->append(data, n); }
    void on_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n) override { state_->append_read(buffer, n); }
    // Bytes already received are left in the state, so they can still be read after the end.
    void on_end(int status) override {
        ended(*state_, status);
        close();
    }
    void timed_out() override {
        {
            std::lock_guard lk(state_->lock);
            state_->closed = true;
        }
        close();
    }

public:
    // The flags of a stream that ended or failed (status: libuv's UV_EOF or error).
    static void ended(net::stream_state& state, int status) {
        // Works on the state alone, because ended_here also calls this on the reading thread,
        // where a link must not be touched.
        std::lock_guard lk(state.lock);
        state.closed = true;
        // Only an orderly end leaves a notice for the next write; after an error the write falls
        // back to closed_write_text.
        if (status == UV_EOF) state.notice = net::report{fs::tr(closed_by_server_text), 0};
    }

private:
    static void on_connect(uv_connect_t* req, int status) {
        // Takes back the ownership released in connect, so the request is freed on each path,
        // including the early return.
        std::unique_ptr<connect_request> request(static_cast<connect_request*>(req->data));
        auto* self = static_cast<link*>(static_cast<net::tcp_stream*>(req->handle->data));
        // An attempt that timed out or was released has closed its socket: nothing to do.
        if (!self) return;
        net::event_loop::guarded(req->handle->loop, [&] {
            // Closed before any report, so that the time-out cannot report the same attempt a
            // second time.
            net::close_handle(self->connect_timer_);
            if (status != 0) return request->report(connect_failure(status));
            if (self->start_reading() != 0) return request->report(connect_failure(UV_ECONNREFUSED));
            // Must come before the success report: that report wakes the interpreter thread, whose
            // first write may go straight to the shared socket.
            self->share_socket(self->state_->socket);
            request->report();
        });
    }
    static void on_connect_timeout(uv_timer_t* timer) {
        auto* self = static_cast<link*>(timer->data);
        if (!self) return;
        net::event_loop::guarded(timer->loop, [&] {
            // Reported before the erase, because connect_report_ is a member of the link that the
            // erase destroys; self must not be used after it.
            self->connect_report_(fs::tr("连接 TCP/IP 服务器超时。"));
            // The abandoned attempt's socket closes with its link.
            self->pool_->links_.erase(self->id_);
        });
    }

    ConnectionPool* pool_;
    std::uint64_t id_;
    // Shared with the Connection, so received bytes and the closed flag outlast the link.
    std::shared_ptr<net::stream_state> state_;
    uv_timer_t* connect_timer_ = nullptr;
    net::reporter connect_report_;
};

Connection::Connection(ConnectionPool* pool, std::uint64_t link, std::string id)
    : pool_(pool), link_(link), id_(std::move(id)) {
    // Reads wait on the socket itself instead of for the loop thread's wake-up.
    state_->ask_for_reading = [pool, link] {
        // Captures the link number, not the link: by the time the task runs the link may have been
        // erased, and then the request is dropped.
        pool->loop_.post([pool, link] {
            if (auto it = pool->links_.find(link); it != pool->links_.end()) it->second->give_reading();
        });
    };
    // Runs on the reading thread. The flags are set at once, so that the caller's next check sees
    // the end, while the socket is closed by a posted task because its handle belongs to the loop.
    state_->ended_here = [pool, link](net::stream_state& state, int status) {
        ConnectionPool::link::ended(state, status);
        pool->loop_.post([pool, link] {
            if (auto it = pool->links_.find(link); it != pool->links_.end()) it->second->close();
        });
    };
}

// The task runs after this object is gone, so it gets copies of the pool pointer and the number.
// Erasing a number that a connect time-out has already removed does nothing.
Connection::~Connection() {
    ConnectionPool* pool = pool_;
    const std::uint64_t link = link_;
    pool->loop_.post([pool, link] { pool->links_.erase(link); });
}

// An empty text stands for a time-out as well as for a count of 0; readBytes tells the two apart
// by the count.
std::string Connection::read(std::size_t count, bool all) {
    if (all) return state_->take_all();
    return state_->take(count, net::deadline_after(timeout)).value_or(std::string());
}

ConnectionPool::ConnectionPool()
    : loop_("初始化客户端连接池失败。", nullptr, [this] { links_.clear(); }) {}

// Stopped before the members are destroyed, since links_ goes ahead of loop_. As loop_ is declared
// first it still exists when connections_ drops its entries, whose destructors post to it.
ConnectionPool::~ConnectionPool() { loop_.stop(); }

ConnectionPool& ConnectionPool::getInstance() {
    static ConnectionPool pool;
    return pool;
}

std::shared_ptr<Connection> ConnectionPool::addConnection(std::string address, std::uint16_t port, double timeout,
                                                          double connectTimeout, bool enableTransferDelay,
                                                          const std::string& tag) {
    if (address == "localhost") address = "127.0.0.1";
    std::string ip = address;
    switch (internal::classify_host_address(address)) {
        case internal::ipv4:
            break;
        case internal::ipv6:
            throw std::runtime_error(fs::tr("暂不支持解析 IPV6 网络地址。"));
        case internal::neither: {
            struct resolution {
                std::string address;
                internal::ProtocolType kind = internal::neither;
            };
            // Shared with the callback, which may still write to it after the call below has timed
            // out and this function has left.
            auto found = std::make_shared<resolution>();
            // The lookup has the connect time-out to itself: with 10 seconds, up to 10 may pass
            // here and a further 10.5 in connect.
            auto r = loop_.call(
                [this, found, address, port](const net::reporter& report) {
                    internal::HostResolver resolver(loop_.uv());
                    resolver.setCallback([found, report](const std::string& a, std::uint16_t, internal::ProtocolType k) {
                        found->address = a;
                        found->kind = k;
                        report();
                    });
                    const int rc = resolver.resolve(address, std::to_string(port));
                    if (rc < 0) report(net::format_message("DNS 解析失败: %s ", uv_strerror(rc)));
                },
                net::milliseconds_of(connectTimeout));
            if (!r) throw std::runtime_error(fs::tr("DNS 域名解析超时。"));
            if (!r->error.empty()) throw std::runtime_error(r->error);
            if (found->address.empty()) throw std::runtime_error(fs::tr("域名解析失败，检查域名是否存在。"));
            if (found->kind == internal::ipv6) throw std::runtime_error(fs::tr("暂不支持解析 IPV6 网络地址。"));
            ip = found->address;
            break;
        }
    }
    // Built from the address as given, not from the resolved ip: "example.com" and 80 give
    // "example.com:80". Different tags allow several connections to one host and port.
    const std::string id = tag.empty() ? address + ":" + std::to_string(port) : tag;
    {
        std::lock_guard lk(map_lock_);
        // Checked before connecting, so a duplicate opens no socket. The lock is released again
        // because connecting may block for seconds.
        if (connections_.count(id))
            throw std::runtime_error(
                fs::formatText(fs::tr("连接 %s 已存在，暂不支持创建多个具有相同 IP 和端口的连接。"), id.c_str()));
    }
    // Link numbers start at 1 and are not taken from the id, so a late task for a dropped
    // connection cannot reach a newer one with the same id.
    auto c = std::make_shared<Connection>(this, ++next_link_, id);
    c->timeout = timeout;
    c->connectTimeout = connectTimeout;
    c->enableTransferDelay = enableTransferDelay;
    c->tag = tag;
    c->ip = ip;
    c->address = address;
    c->port = port;
    // Throws on failure, before the connection enters the map; c is then dropped and its
    // destructor removes the link.
    connect(c);
    std::lock_guard lk(map_lock_);
    connections_[id] = c;
    return c;
}

void ConnectionPool::connect(const std::shared_ptr<Connection>& c) {
    sockaddr_in where{};
    if (uv_ip4_addr(c->ip.c_str(), c->port, &where) != 0)
        throw std::runtime_error(fs::tr("连接 TCP/IP 服务器失败，服务器拒绝连接。"));
    // The task gets copies and the shared state, since it may outlast this call. It does not hold
    // the Connection, whose last reference must be able to go for the socket to be closed.
    auto r = loop_.call(
        [this, id = c->link_, state = c->state_, where, delay = c->enableTransferDelay,
         seconds = c->connectTimeout](const net::reporter& report) {
            auto l = std::make_unique<link>(this, id, state, loop_.uv());
            if (const int rc = l->init_status(); rc != 0)
                return report(net::format_message("初始化 TCP/IP 连接失败: %s", uv_strerror(rc)));
            // The option is inverted: allowing transfer delay leaves TCP_NODELAY off.
            if (uv_tcp_nodelay(l->handle(), !delay) != 0)
                return report(fs::tr("发生错误，设置是否允许来自服务器的延迟确认失败。"));
            link* attempt = l.get();
            // Entered before the attempt starts, because the time-out and the Connection's
            // destructor find the link through this map.
            links_[id] = std::move(l);
            attempt->connect(where, seconds, report);
        },
        net::milliseconds_of(c->connectTimeout) + grace);
    // A failed attempt's link is closed when the connection is dropped.
    if (!r) throw std::runtime_error(fs::tr("连接 TCP/IP 服务器超时。"));
    if (!r->error.empty()) throw std::runtime_error(r->error);
}

void ConnectionPool::sendToLoop(const std::shared_ptr<Connection>& c, net::held_bytes bytes) {
    // Taken before any prefix is cut off, so that written grows by the full length.
    const std::size_t n = bytes.view.size();
    const double seconds = c->timeout;
    const std::shared_ptr<net::stream_state>& state = c->state_;
    // What the socket takes at once is sent from here; the rest, and the reports of a closed
    // connection, go through the loop.
    std::shared_ptr<void> queued;
    std::optional<std::size_t> sent = state->socket->send_while_watched(bytes.view, queued);
    if (!sent) {
        bool closed = false;
        // An end of the stream that the socket holds is seen before anything is sent.
        if (state->socket->may_have_ended()) state->read_held();
        {
            std::lock_guard lk(state->lock);
            closed = state->closed;
        }
        // Skipped for a closed stream: sent stays empty, and the loop task below produces the
        // error text.
        if (!closed) sent = state->socket->send_now(bytes.view, queued);
    }
    if (sent) {
        if (*sent == n) {
            state->written += n;
            return;
        }
        // With 1000 bytes of which 600 were sent, the loop gets the remaining 400, and written
        // grows by 1000 once they are out.
        bytes.view.remove_prefix(*sent);
    }
    // The bytes move into the task, so they stay valid even if this call gives up waiting first.
    auto r = loop_.call(
        [this, id = c->link_, state, bytes = std::move(bytes), n, seconds, queued](const net::reporter& report) mutable {
            {
                std::lock_guard lk(state->lock);
                // Tested again on the loop thread, as the stream may have ended since the check
                // above. A pending notice is consumed here and supplies the text.
                if (state->closed) {
                    std::string text = state->notice ? std::move(state->notice->error) : fs::tr(closed_write_text);
                    state->notice.reset();
                    return report(std::move(text));
                }
            }
            auto it = links_.find(id);
            if (it == links_.end()) return report(fs::tr(closed_write_text));
            // What arrives during a long send is read here, so neither side stalls on a full buffer.
            if (!it->second->take_back_reading()) return report(fs::tr("写入数据失败。"));
            // A cancelled write is reported as a time-out. The callback holds state and queued
            // until the write is done, whether or not the caller still waits.
            it->second->send_held(std::move(bytes), net::milliseconds_of(seconds), [report, state, n, queued](int status) {
                if (status == 0) {
                    state->written += n;
                    return report();
                }
                report(fs::tr(status == UV_ECANCELED ? write_timeout_text : "写入数据失败。"));
            });
        },
        net::milliseconds_of(seconds) + grace);
    // An empty r means that no report came within the time-out plus grace.
    if (!r || !r->error.empty()) {
        // The failed connection is dropped; the user makes it again.
        release(c);
        throw std::runtime_error(r ? r->error : fs::tr(write_timeout_text));
    }
}

// Removes the entry only if it is still this very connection, since the id may by now belong to a
// newer one.
void ConnectionPool::release(const std::shared_ptr<Connection>& c) {
    // Declared before the lock guard, so it is destroyed after the unlock and a Connection
    // destructor does not run under map_lock_.
    std::shared_ptr<Connection> dropped;
    std::lock_guard lk(map_lock_);
    auto it = connections_.find(c->id());
    if (it != connections_.end() && it->second == c) {
        if (found_ == it->second) found_.reset();
        dropped = std::move(it->second);
        connections_.erase(it);
    }
}

void ConnectionPool::releaseConnection(const std::string& id) {
    std::shared_ptr<Connection> dropped;
    std::lock_guard lk(map_lock_);
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    // Without this the remembered entry would keep the connection alive, and its socket open,
    // after its removal.
    if (found_ == it->second) found_.reset();
    dropped = std::move(it->second);
    connections_.erase(it);
}

// Gives the remembered entry when the id matches, otherwise searches and remembers the result.
// Both release functions clear found_, which keeps it from naming a removed connection.
std::shared_ptr<Connection> ConnectionPool::findConnection(const std::string& id) {
    std::lock_guard lk(map_lock_);
    if (found_ && found_->id() == id) return found_;
    auto it = connections_.find(id);
    if (it == connections_.end()) throw std::runtime_error(fs::formatText(fs::tr("未找到连接： %s"), id.c_str()));
    found_ = it->second;
    return found_;
}

// Returns a copy whose references keep the connections alive while the caller walks through it
// without the lock.
std::map<std::string, std::shared_ptr<Connection>> ConnectionPool::connectionMap() {
    std::lock_guard lk(map_lock_);
    return connections_;
}

std::string ConnectionPool::readBytes(const std::shared_ptr<Connection>& c, long count) {
    if (count < 0) return c->read(0, true);
    std::string bytes = c->read(static_cast<std::size_t>(count), false);
    // A read gives all count bytes or none: for 4, either 4 bytes or an empty text, which can then
    // only mean a time-out.
    if (bytes.empty() && count != 0) throw std::runtime_error(fs::tr("请求已接收数据超时。"));
    return bytes;
}

}  // namespace zelv
