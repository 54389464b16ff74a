#include "udp_port.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "byte_codec.hpp"
#include "fs_message.hpp"
#include "stream_state.hpp"

namespace zelv {

namespace {

constexpr std::size_t receive_buffer_size = 65536;

std::string send_error(int status) { return fs::tr("发送错误: ") + std::string(uv_strerror(status)); }

// A datagram handed to the loop: its bytes live with the request until libuv calls back.
struct send_request {
    uv_udp_send_t req{};
    std::string bytes;
    net::reporter report;
    std::shared_ptr<UdpConnection> conn;
};

}  // namespace

UdpConnection::UdpConnection(std::string localHost, unsigned short localPort, long timeout, UDP_TYPE type,
                             int outputDatagramSize, bool enablePortSharing, int byteOrder, std::string tag)
    : localHost_(std::move(localHost)),
      localPort_(localPort),
      timeout_(timeout),
      type_(type),
      outputDatagramSize_(outputDatagramSize),
      enablePortSharing_(enablePortSharing),
      byteOrder_(byteOrder),
      tag_(std::move(tag)) {}

double UdpConnection::getNumAvailable() const {
    std::lock_guard lk(mutex_);
    return static_cast<double>(numAvailable_);
}

void UdpConnection::received(const char* data, std::size_t n, const sockaddr* from) {
    ReceivedDatagram d;
    d.data.assign(data, n);
    if (from && from->sa_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(from);
        char text[INET_ADDRSTRLEN] = {};
        uv_ip4_name(a, text, sizeof text);
        d.senderAddress = text;
        d.senderPort = ntohs(a->sin_port);
    }
    bool wake = false;
    {
        std::lock_guard lk(mutex_);
        receiveQueue_.push_back(std::move(d));
        numAvailable_ += type_ == udp_byte ? n : 1;
        // The reader wakes once, when what it waits for is there.
        wake = wanted_ != 0 && numAvailable_ >= wanted_;
    }
    if (wake) dataReady_.notify_one();
}

std::vector<ReceivedDatagram> UdpConnection::read(unsigned long count) {
    std::vector<ReceivedDatagram> taken;
    bool complete = false;
    {
        std::unique_lock lk(mutex_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout_);
        wanted_ = count;
        complete = dataReady_.wait_until(lk, deadline, [&] { return numAvailable_ >= count; });
        wanted_ = 0;
        taken = takeReceived(count, complete);
    }
    if (!complete) write_io_flush(ZELV_IO_WARNING, fs::tr("在 'read' 的超时期限内未返回指定的数据量。\n"));
    return taken;
}

std::vector<ReceivedDatagram> UdpConnection::takeReceived(unsigned long count, bool complete) {
    if (complete)
        numAvailable_ -= count;
    else
        numAvailable_ = 0;
    std::vector<ReceivedDatagram> out;
    if (type_ == udp_byte) {
        ReceivedDatagram all;
        std::size_t needed = count;
        while (needed > 0 && !receiveQueue_.empty()) {
            std::string& front = receiveQueue_.front().data;
            if (needed >= front.size()) {
                needed -= front.size();
                if (all.data.empty())
                    all.data = std::move(front);
                else
                    all.data += front;
                receiveQueue_.pop_front();
            } else {
                all.data.append(front, 0, needed);
                front.erase(0, needed);
                needed = 0;
            }
        }
        out.push_back(std::move(all));
        return out;
    }
    while (out.size() < count && !receiveQueue_.empty()) {
        out.push_back(std::move(receiveQueue_.front()));
        receiveQueue_.pop_front();
    }
    return out;
}

int bind_udp(uv_udp_t* handle, const sockaddr_in& where) {
    uv_os_fd_t fd = -1;
    if (const int rc = uv_fileno(reinterpret_cast<const uv_handle_t*>(handle), &fd); rc != 0) return rc;
    // Unlike address reuse, port reuse is refused to sockets of other users. A port the system
    // chooses is chosen before the socket shares it: with port reuse on at that moment the system
    // may hand out a port that one of our own sockets already holds.
    const int on = 1;
    const auto share = [&] {
        return setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) == 0 ? 0 : uv_translate_sys_error(errno);
    };
    if (where.sin_port == 0) {
        if (const int rc = uv_udp_bind(handle, reinterpret_cast<const sockaddr*>(&where), 0); rc != 0) return rc;
        return share();
    }
    if (const int rc = share(); rc != 0) return rc;
    return uv_udp_bind(handle, reinterpret_cast<const sockaddr*>(&where), 0);
}

UdpportLoop::UdpportLoop()
    : loop_("连接池初始化失败。", nullptr, [this] {
          // A loop that ends takes every socket with it; their connections keep no pointer.
          while (!open_.empty()) close(open_.begin()->first);
      }) {}

UdpportLoop::~UdpportLoop() { loop_.stop(); }

UdpportLoop& UdpportLoop::instance() {
    static UdpportLoop loop;
    return loop;
}

void UdpportLoop::bind(const std::shared_ptr<UdpConnection>& conn, const net::reporter& report) {
    auto* h = net::new_handle<uv_udp_t>();
    if (const int rc = uv_udp_init_ex(loop_.uv(), h, AF_INET); rc != 0) {
        net::discard_handle(h);
        return report(fs::tr("初始化 UDP 连接失败: ") + std::string(uv_strerror(rc)));
    }
    h->data = conn.get();
    const auto bind_failed = [&] {
        net::close_handle(h);
        report(net::format_message("无法绑定到 %1$s:%2$d，请确保 %3$d 未被使用且 IP 地址和端口号对于 IPV4 有效。",
                                   conn->localHost_.c_str(), static_cast<int>(conn->localPort_),
                                   static_cast<int>(conn->localPort_)));
    };
    sockaddr_in where{};
    if (uv_ip4_addr(conn->localHost_.c_str(), conn->localPort_, &where) != 0 || bind_udp(h, where) != 0)
        return bind_failed();
    if (conn->localPort_ == 0) {
        sockaddr_storage bound{};
        int len = sizeof bound;
        if (uv_udp_getsockname(h, reinterpret_cast<sockaddr*>(&bound), &len) != 0 || bound.ss_family != AF_INET)
            return bind_failed();
        conn->localPort_ = ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    }
    conn->id_ = conn->localHost_ + ":" + std::to_string(conn->localPort_);
    const auto on_alloc = [](uv_handle_t* handle, std::size_t, uv_buf_t* buf) {
        auto* c = static_cast<UdpConnection*>(handle->data);
        if (!c) {
            *buf = uv_buf_init(nullptr, 0);
            return;
        }
        c->buffer_.resize(receive_buffer_size);
        *buf = uv_buf_init(c->buffer_.data(), static_cast<unsigned>(c->buffer_.size()));
    };
    const auto on_receive = [](uv_udp_t* handle, ssize_t n, const uv_buf_t* buf, const sockaddr* from, unsigned) {
        auto* c = static_cast<UdpConnection*>(handle->data);
        // Empty datagrams and errors are not kept.
        if (!c || n <= 0 || !from) return;
        net::event_loop::guarded(handle->loop, [&] { c->received(buf->base, static_cast<std::size_t>(n), from); });
    };
    if (uv_udp_recv_start(h, on_alloc, on_receive) != 0) {
        net::close_handle(h);
        return report(fs::tr("设置 UDP 连接接收数据失败。"));
    }
    conn->handle_ = h;
    uv_os_fd_t fd = -1;
    if (uv_fileno(reinterpret_cast<const uv_handle_t*>(h), &fd) == 0) {
        std::lock_guard lk(conn->fd_lock_);
        conn->fd_ = fd;
    }
    open_[conn.get()] = conn;
    report();
}

void UdpportLoop::close(UdpConnection* conn) {
    auto it = open_.find(conn);
    if (it == open_.end()) return;
    const std::shared_ptr<UdpConnection> keep = std::move(it->second);
    open_.erase(it);
    {
        std::lock_guard lk(conn->fd_lock_);
        conn->fd_ = -1;
    }
    if (conn->handle_) uv_udp_recv_stop(conn->handle_);
    net::close_handle(conn->handle_);
}

std::shared_ptr<UdpConnection> UdpportLoop::addConnection(const std::string& host, unsigned short port, long timeout,
                                                          UDP_TYPE type, int outputDatagramSize,
                                                          bool enablePortSharing, int byteOrder,
                                                          const std::string& tag) {
    std::lock_guard admitted(admission_);
    if (port != 0) {
        const std::string id = host + ":" + std::to_string(port);
        const auto existing = getConnection(id);
        if (existing && !(existing->enablePortSharing_ && enablePortSharing))
            throw std::invalid_argument(net::format_message("连接 %s 已存在，无法重复添加。", id.c_str()));
    }
    auto conn = std::make_shared<UdpConnection>(host, port, timeout, type, outputDatagramSize, enablePortSharing,
                                                byteOrder, tag);
    auto r = loop_.call([this, conn](const net::reporter& report) { bind(conn, report); });
    if (!r->error.empty()) throw std::invalid_argument(r->error);
    std::lock_guard lk(map_lock_);
    std::shared_ptr<UdpConnection>& slot = connections_[conn->id_];
    slot = conn;
    return slot;
}

void UdpportLoop::releaseConnection(const std::string& id) {
    std::shared_ptr<UdpConnection> conn;
    {
        std::lock_guard lk(map_lock_);
        auto it = connections_.find(id);
        if (it == connections_.end()) return;
        conn = std::move(it->second);
        connections_.erase(it);
    }
    loop_.call([this, conn](const net::reporter& report) {
        close(conn.get());
        report();
    });
}

void UdpportLoop::sendToLoop(const std::shared_ptr<UdpConnection>& conn, const std::string& data, const std::string& ip,
                             unsigned short port) {
    std::string address = ip;
    if (ip.empty()) {
        if (conn->remoteAddress_.empty())
            throw std::invalid_argument(fs::tr("请指定要写入数据的 IP 地址和端口号。"));
        address = conn->remoteAddress_;
        port = conn->remotePort_;
    } else {
        // The destination of the last write that named one, port included.
        conn->remoteAddress_ = ip;
        conn->remotePort_ = port;
    }
    sockaddr_in to{};
    if (uv_ip4_addr(address.c_str(), port, &to) != 0) throw std::invalid_argument(send_error(UV_EINVAL));
    const std::uint64_t counted = conn->type_ == udp_byte ? data.size() : 1;
    // While nothing waits on the loop for this socket, the datagram goes out from here when the
    // socket takes it at once; otherwise the loop sends it, after what is queued there.
    if (conn->queued_.load() == 0) {
        std::lock_guard lk(conn->fd_lock_);
        if (conn->fd_ >= 0) {
            const ssize_t sent = ::sendto(conn->fd_, data.data(), data.size(), MSG_DONTWAIT,
                                          reinterpret_cast<const sockaddr*>(&to), sizeof to);
            if (sent >= 0) {
                conn->numWritten_ += counted;
                return;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS && errno != EINTR)
                throw std::invalid_argument(send_error(uv_translate_sys_error(errno)));
        }
    }
    sendThroughLoop(conn, data, to);
    conn->numWritten_ += counted;
}

void UdpportLoop::sendThroughLoop(const std::shared_ptr<UdpConnection>& conn, const std::string& data,
                                  const sockaddr_in& to) {
    ++conn->queued_;
    auto r = loop_.call(
        [conn, data, to](const net::reporter& report) {
            if (!conn->handle_) {
                --conn->queued_;
                return report(send_error(UV_EBADF));
            }
            auto* s = new send_request{{}, data, report, conn};
            s->req.data = s;
            const uv_buf_t buf = uv_buf_init(s->bytes.data(), static_cast<unsigned>(s->bytes.size()));
            const int rc = uv_udp_send(&s->req, conn->handle_, &buf, 1, reinterpret_cast<const sockaddr*>(&to),
                                       [](uv_udp_send_t* req, int status) {
                                           std::unique_ptr<send_request> done(static_cast<send_request*>(req->data));
                                           --done->conn->queued_;
                                           done->report(status < 0 ? send_error(status) : std::string());
                                       });
            if (rc != 0) {
                std::unique_ptr<send_request> failed(s);
                --conn->queued_;
                return report(send_error(rc));
            }
        },
        std::chrono::ceil<std::chrono::milliseconds>(std::chrono::microseconds(conn->timeout_)));
    // A send that outlasts the time-out goes on in the loop; its late outcome reaches no one.
    if (r && !r->error.empty()) throw std::invalid_argument(r->error);
}

std::shared_ptr<UdpConnection> UdpportLoop::getConnection(const std::string& id) {
    std::lock_guard lk(map_lock_);
    auto it = connections_.find(id);
    return it == connections_.end() ? nullptr : it->second;
}

std::map<std::string, std::shared_ptr<UdpConnection>> UdpportLoop::getConnections() {
    std::lock_guard lk(map_lock_);
    return connections_;
}

std::string udp_connection_id(const za_obj& value) {
    constexpr const char* message = "UDP 客户端对象必须为 UDP 连接结构体或 UDP 连接标识字符串。";
    if (value.type() == ZA_STRUCT) {
        const auto& s = value.payload<structure>();
        const structure::field_table* table = s.get_field_table("ID");
        if (!table || table->size() == 0 || !(*table)[0] || !fs::is_text_arg(*(*table)[0])) fs::arg_error(message);
        return (*table)[0]->as_string();
    }
    if (fs::is_text_arg(value)) return value.as_string();
    fs::arg_error(message);
}

namespace {

const char* const port_fields[] = {"ID",        "IPAddressVersion", "LocalHost",         "LocalPort",
                                   "Tag",       "NumAvailable",     "ByteOrder",         "Timeout",
                                   "EnablePortSharing", "OutputDatagramSize", "NumWritten"};

std::vector<za_obj> port_values(const UdpConnection& c) {
    return {za_obj(c.getId()),
            za_obj(std::string("IPV4")),
            za_obj(c.getLocalHost()),
            za_obj(static_cast<unsigned short>(c.getLocalPort())),
            za_obj(c.getTag()),
            za_obj(c.getNumAvailable()),
            za_obj(std::string(c.getByteOrder() == fs::big_endian ? "big_endian" : "little_endian")),
            za_obj(static_cast<double>(c.getTimeout()) / 1e6),
            za_obj(c.getEnablePortSharing()),
            za_obj(static_cast<int>(c.getOutputDatagramSize())),
            za_obj(c.getNumWritten())};
}

}  // namespace

std::shared_ptr<za_obj> udpport_struct(const std::shared_ptr<UdpConnection>& conn) {
    return udpport_struct_array({{conn->getId(), conn}});
}

std::shared_ptr<za_obj> udpport_struct_array(const std::map<std::string, std::shared_ptr<UdpConnection>>& all) {
    if (all.empty()) return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0));
    const long n = static_cast<long>(all.size());
    auto* s = new structure(1, n);
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    std::vector<std::vector<za_obj>> rows;
    for (const auto& [id, c] : all) rows.push_back(port_values(*c));
    for (std::size_t f = 0; f < std::size(port_fields); ++f) {
        structure::field_table* table = s->create_field_table(port_fields[f]);
        for (long k = 0; k < n; ++k)
            (*table)[k] = std::make_shared<za_obj>(std::move(rows[static_cast<std::size_t>(k)][f]));
    }
    return value;
}

}  // namespace zelv
