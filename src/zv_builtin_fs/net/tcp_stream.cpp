#include "tcp_stream.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <climits>
#include <vector>

#include "event_loop.hpp"

namespace zelv::net {

namespace {

constexpr std::size_t read_buffer_size = 64 * 1024;
// A queued rest of a read buffer this long keeps the buffer instead of a copy: the buffer is then
// at least a quarter full.
constexpr std::size_t adopted_rest_bytes = 16 * 1024;
// What one receive on another thread takes at most.
constexpr std::size_t direct_read_size = 64 * 1024;
// One libuv buffer holds at most this many bytes (its length is an unsigned int).
constexpr std::size_t max_buf = std::size_t(1) << 30;

std::vector<uv_buf_t> buffers_of(char* data, std::size_t n) {
    std::vector<uv_buf_t> bufs;
    for (std::size_t at = 0; at < n; at += max_buf)
        bufs.push_back(uv_buf_init(data + at, static_cast<unsigned>(std::min(max_buf, n - at))));
    return bufs;
}

// Bytes the socket takes at once, or libuv's error other than "would block".
ssize_t try_write(uv_stream_t* s, const char* data, std::size_t n) {
    int taken = 0;
    if (n <= max_buf) {
        const uv_buf_t buf = uv_buf_init(const_cast<char*>(data), static_cast<unsigned>(n));
        taken = uv_try_write(s, &buf, 1);
    } else {
        std::vector<uv_buf_t> bufs = buffers_of(const_cast<char*>(data), n);
        taken = uv_try_write(s, bufs.data(), static_cast<unsigned>(bufs.size()));
    }
    if (taken == UV_EAGAIN) return 0;
    return taken;
}

// Sets a timer descriptor to go off once, after the time given (zero: not at all).
void set_timer(int fd, std::chrono::nanoseconds after) {
    const auto ns = after.count();
    const itimerspec when{{0, 0}, {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}};
    timerfd_settime(fd, 0, &when, nullptr);
}

}  // namespace

struct tcp_stream::send_request {
    uv_write_t req{};
    held_bytes bytes;
    uv_timer_t* timer = nullptr;
    std::function<void(int)> done;
};

tcp_stream::tcp_stream(uv_loop_t* loop) {
    uv_tcp_t* tcp = new_handle<uv_tcp_t>();
    init_status_ = uv_tcp_init(loop, tcp);
    if (init_status_ != 0) {
        discard_handle(tcp);
        return;
    }
    tcp->data = this;
    tcp_ = tcp;
}

std::size_t direct_socket::send_now(std::string_view bytes, std::shared_ptr<void>& queued) {
    std::lock_guard lk(lock_);
    return send_locked(bytes, queued);
}

std::optional<std::size_t> direct_socket::send_while_watched(std::string_view bytes, std::shared_ptr<void>& queued) {
    std::lock_guard lk(lock_);
    if (fd_ < 0 || !handed_over_ || !end_watched_ || end_seen_ || ended_) return std::nullopt;
    return send_locked(bytes, queued);
}

std::size_t direct_socket::send_locked(std::string_view bytes, std::shared_ptr<void>& queued) {
    std::size_t sent = 0;
    if (fd_ >= 0 && queued_ == 0) {
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
    }
    if (sent < bytes.size()) {
        ++queued_;
        queued = std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
            std::lock_guard done(self->lock_);
            --self->queued_;
        });
    }
    return sent;
}

tcp_stream::~tcp_stream() { close(); }

direct_socket::outcome direct_socket::read_now(clock::time_point deadline, bool wait, const sink& out, int& status,
                                               char* into, std::size_t room) {
    int fd = -1;
    clock::time_point now;
    {
        std::lock_guard lk(lock_);
        if (fd_ < 0 || !handed_over_ || ended_) return outcome::not_held;
        reading_ = true;
        fd = fd_;
        now = clock::now();
        put_off_idle_locked(now);
        if (!into && !buffer_) buffer_.reset(new char[direct_read_size]);
    }
    outcome got = read_claimed(fd, now, deadline, wait, out, status, into, room);
    if (wait && got == outcome::got) spin_.arrived(now);
    else if (wait && got == outcome::nothing) spin_.missed();
    {
        std::lock_guard lk(lock_);
        reading_ = false;
        // A socket the loop is closing was shut down to end the wait; that end is not the peer's.
        if (fd_ < 0) {
            if (got == outcome::ended) got = outcome::not_held;
        } else if (got == outcome::ended) {
            ended_ = true;
        }
        // The idle timer went off during this read: it counts from the read's end.
        if (idle_missed_) {
            idle_missed_ = false;
            idle_due_ = {};
            put_off_idle_locked(clock::now());
        }
    }
    released_.notify_all();
    return got;
}

void direct_socket::put_off_idle_locked(clock::time_point now) {
    if (idle_fd_ < 0 || idle_due_ - now >= idle_ / 2) return;
    // The timer counts from a moment after now: it never goes off before idle_due_.
    idle_due_ = now + idle_;
    set_timer(idle_fd_, idle_);
}

// The socket's receive time-out is kept this much below the time left, as the kernel rounds it
// up to its clock tick; the rest of the wait is a poll.
constexpr long receive_limit_margin_ms = 10;
// A receive time-out this much below what is wanted is used as it is, without setting it again.
constexpr long receive_limit_slack_ms = 100;

direct_socket::outcome direct_socket::read_claimed(int fd, clock::time_point now, clock::time_point deadline, bool wait,
                                                   const sink& out, int& status, char* into, std::size_t room) {
    char* const to = into ? into : buffer_.get();
    const std::size_t size = into ? room : direct_read_size;
    const auto received = [&](ssize_t n) {
        if (n > 0) {
            out(to, static_cast<std::size_t>(n));
            return outcome::got;
        }
        status = n == 0 ? UV_EOF : uv_translate_sys_error(errno);
        return outcome::ended;
    };
    // After quick replies the next one is polled for a moment before the thread sleeps on it.
    if (wait) {
        const ssize_t n = spin_.receive(fd, to, size, now, deadline);
        if (n >= 0 || errno != EAGAIN) return received(n);
    }
    if (wait && blocking_) {
        const long left_ms = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        const long want = left_ms - receive_limit_margin_ms;
        if (want >= receive_limit_margin_ms) {
            if (receive_limit_ms_ < 0 || receive_limit_ms_ > want || want - receive_limit_ms_ > receive_limit_slack_ms) {
                const timeval limit{static_cast<time_t>(want / 1000), static_cast<suseconds_t>(want % 1000 * 1000)};
                receive_limit_ms_ = setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 ? want : -1;
            }
            if (receive_limit_ms_ >= 0) {
                const ssize_t n = ::recv(fd, to, size, 0);
                // Out of time (the rest is polled for below) or interrupted.
                if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return received(n);
            }
        }
    }
    for (bool polled = !wait;;) {
        if (polled) {
            const ssize_t n = ::recv(fd, to, size, MSG_DONTWAIT);
            if (n >= 0) return received(n);
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return received(n);
            if (!wait) return outcome::nothing;
        }
        const auto left = deadline - clock::now();
        if (left <= clock::duration::zero()) {
            // Out of time: what the socket holds now still counts.
            if (polled) return outcome::nothing;
            polled = true;
            continue;
        }
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec limit{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, &limit, nullptr);
        if (ready < 0 && errno != EINTR) {
            status = uv_translate_sys_error(errno);
            return outcome::ended;
        }
        polled = ready > 0;
    }
}

bool direct_socket::reading_handed_over() {
    std::lock_guard lk(lock_);
    return handed_over_ && fd_ >= 0 && !ended_;
}

bool direct_socket::may_have_ended() {
    std::lock_guard lk(lock_);
    return !end_watched_ || end_seen_;
}

bool direct_socket::ask_for_reading() {
    std::lock_guard lk(lock_);
    if (asked_ || handed_over_ || fd_ < 0) return false;
    asked_ = true;
    return true;
}

void tcp_stream::share_socket(std::shared_ptr<direct_socket> socket) {
    uv_os_fd_t fd = -1;
    if (!tcp_ || uv_fileno(reinterpret_cast<uv_handle_t*>(tcp_), &fd) != 0) return;
    shared_ = std::move(socket);
    std::lock_guard lk(shared_->lock_);
    shared_->fd_ = fd;
}

bool tcp_stream::hand_over_reading(milliseconds idle) {
    if (!tcp_ || !shared_ || !watch_for_idle()) return false;
    uv_read_stop(stream());
    std::lock_guard lk(shared_->lock_);
    shared_->asked_ = false;
    shared_->handed_over_ = true;
    // Nothing else uses the socket meanwhile: direct sends do not wait whatever its mode, and
    // the loop sends only after it took reading back.
    const int flags = fcntl(shared_->fd_, F_GETFL);
    shared_->blocking_ = flags >= 0 && fcntl(shared_->fd_, F_SETFL, flags & ~O_NONBLOCK) == 0;
    shared_->receive_limit_ms_ = -1;
    shared_->idle_fd_ = idle_fd_;
    shared_->idle_ = idle;
    shared_->idle_due_ = {};
    shared_->idle_missed_ = false;
    shared_->put_off_idle_locked(direct_socket::clock::now());
    watch_for_end();
    return true;
}

bool tcp_stream::watch_for_idle() {
    if (idle_watch_) return true;
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return false;
    uv_poll_t* watch = new_handle<uv_poll_t>();
    if (uv_poll_init(tcp_->loop, watch, fd) != 0) {
        discard_handle(watch);
        ::close(fd);
        return false;
    }
    if (uv_poll_start(watch, UV_READABLE, on_idle) != 0) {
        close_uv_handle(reinterpret_cast<uv_handle_t*>(watch));
        ::close(fd);
        return false;
    }
    watch->data = this;
    idle_fd_ = fd;
    idle_watch_ = watch;
    return true;
}

void tcp_stream::on_idle(uv_poll_t* watch, int, int) {
    auto* self = static_cast<tcp_stream*>(watch->data);
    if (!self) return;
    std::uint64_t expired = 0;
    // Nothing to read: the timer was put off after it went off.
    if (::read(self->idle_fd_, &expired, sizeof expired) < 0 && errno == EAGAIN) return;
    event_loop::guarded(watch->loop, [&] { self->take_back(true); });
}

void tcp_stream::watch_for_end() {
    if (shared_->end_seen_) return;
    if (!end_watch_) {
        const int set = epoll_create1(EPOLL_CLOEXEC);
        if (set < 0) return;
        epoll_event e{};
        e.events = EPOLLRDHUP;  // and always a reset or an error
        uv_poll_t* watch = new_handle<uv_poll_t>();
        if (epoll_ctl(set, EPOLL_CTL_ADD, shared_->fd_, &e) != 0 || uv_poll_init(tcp_->loop, watch, set) != 0) {
            discard_handle(watch);
            ::close(set);
            return;
        }
        watch->data = this;
        end_set_ = set;
        end_watch_ = watch;
    }
    shared_->end_watched_ = uv_poll_start(end_watch_, UV_READABLE, on_end_seen) == 0;
}

void tcp_stream::on_end_seen(uv_poll_t* watch, int, int) {
    auto* self = static_cast<tcp_stream*>(watch->data);
    uv_poll_stop(watch);
    if (!self || !self->shared_) return;
    std::lock_guard lk(self->shared_->lock_);
    self->shared_->end_seen_ = true;
}

bool tcp_stream::take_back_reading() { return take_back(false); }

bool tcp_stream::take_back(bool when_idle) {
    if (!tcp_ || !shared_) return false;
    {
        std::lock_guard lk(shared_->lock_);
        if (!shared_->handed_over_) return true;
        if (shared_->reading_) {
            // The read puts the idle timer off when it ends.
            if (when_idle) shared_->idle_missed_ = true;
            return false;
        }
        if (when_idle) {
            const auto left = shared_->idle_due_ - direct_socket::clock::now();
            if (left > direct_socket::clock::duration::zero()) {
                // Put off since it went off: it goes off again when due.
                set_timer(idle_fd_, left);
                return false;
            }
        } else {
            set_timer(idle_fd_, std::chrono::nanoseconds::zero());
        }
        // libuv reads and writes a socket that does not block.
        if (shared_->blocking_) {
            const int flags = fcntl(shared_->fd_, F_GETFL);
            if (flags < 0 || fcntl(shared_->fd_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
            shared_->blocking_ = false;
        }
        shared_->handed_over_ = false;
        if (shared_->end_watched_) {
            uv_poll_stop(end_watch_);
            shared_->end_watched_ = false;
        }
        // What the other side saw of the end it has reported; the loop does not read past it.
        if (shared_->ended_) return true;
    }
    start_reading();
    return true;
}

void tcp_stream::unshare_socket() {
    if (!shared_) return;
    if (end_watch_) {
        // Polling stops with the close; the set may go at once.
        close_handle(end_watch_);
        ::close(end_set_);
        end_set_ = -1;
    }
    {
        std::unique_lock lk(shared_->lock_);
        const int fd = shared_->fd_;
        shared_->fd_ = -1;
        shared_->handed_over_ = false;
        // A read in progress on another thread is woken and let go before the socket closes.
        if (shared_->reading_) {
            ::shutdown(fd, SHUT_RDWR);
            shared_->released_.wait(lk, [&] { return !shared_->reading_; });
        }
        shared_->idle_fd_ = -1;
    }
    if (idle_watch_) {
        close_handle(idle_watch_);
        ::close(idle_fd_);
        idle_fd_ = -1;
    }
    shared_.reset();
}

void tcp_stream::close() {
    if (!tcp_) return;
    unshare_socket();
    uv_read_stop(stream());
    close_handle(tcp_);
}

void tcp_stream::shutdown_and_close() {
    if (!tcp_) return;
    unshare_socket();
    uv_read_stop(stream());
    auto* req = new uv_shutdown_t{};
    if (uv_shutdown(req, stream(), [](uv_shutdown_t* r, int) {
            close_uv_handle(reinterpret_cast<uv_handle_t*>(r->handle));
            delete r;
        }) != 0) {
        delete req;
        close_handle(tcp_);
        return;
    }
    // The shutdown request closes the socket when it completes.
    tcp_->data = nullptr;
    tcp_ = nullptr;
}

int tcp_stream::start_reading() {
    if (!tcp_) return UV_ENOTCONN;
    return uv_read_start(stream(), on_alloc, on_read);
}

void tcp_stream::stop_reading() {
    if (tcp_) uv_read_stop(stream());
}

std::size_t tcp_stream::queued_bytes() const { return tcp_ ? uv_stream_get_write_queue_size(stream()) : 0; }

void tcp_stream::on_alloc(uv_handle_t* h, std::size_t, uv_buf_t* buf) {
    auto* self = static_cast<tcp_stream*>(h->data);
    if (!self) {
        *buf = uv_buf_init(nullptr, 0);
        return;
    }
    if (!self->buffer_) self->buffer_.reset(new char[read_buffer_size]);
    *buf = uv_buf_init(self->buffer_.get(), read_buffer_size);
}

void tcp_stream::on_read(uv_stream_t* s, ssize_t nread, const uv_buf_t* buf) {
    auto* self = static_cast<tcp_stream*>(s->data);
    if (!self || nread == 0) return;
    event_loop::guarded(s->loop, [&] {
        if (nread > 0) {
            if (buf->base == self->buffer_.get())
                self->on_read_buffer(self->buffer_, static_cast<std::size_t>(nread));
            else
                self->on_data(buf->base, static_cast<std::size_t>(nread));
        } else {
            uv_read_stop(s);
            self->on_end(static_cast<int>(nread));
        }
    });
}

void tcp_stream::send(std::string bytes, std::optional<milliseconds> limit, std::function<void(int)> done) {
    if (bytes.empty()) return done(0);
    if (!tcp_) return done(UV_ENOTCONN);
    const ssize_t taken = try_write(stream(), bytes.data(), bytes.size());
    if (taken < 0) return done(static_cast<int>(taken));
    if (static_cast<std::size_t>(taken) == bytes.size()) return done(0);
    held_bytes rest = held_bytes::of(std::move(bytes));
    rest.view.remove_prefix(static_cast<std::size_t>(taken));
    send_owned(std::move(rest), limit, std::move(done));
}

void tcp_stream::send_view(std::string_view bytes, std::optional<milliseconds> limit, std::function<void(int)> done) {
    if (bytes.empty()) return done(0);
    if (!tcp_) return done(UV_ENOTCONN);
    const ssize_t taken = try_write(stream(), bytes.data(), bytes.size());
    if (taken < 0) return done(static_cast<int>(taken));
    if (static_cast<std::size_t>(taken) == bytes.size()) return done(0);
    send_owned(held_bytes::of(std::string(bytes.substr(static_cast<std::size_t>(taken)))), limit, std::move(done));
}

void tcp_stream::send_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n, std::optional<milliseconds> limit,
                                  std::function<void(int)> done) {
    if (n == 0) return done(0);
    if (!tcp_) return done(UV_ENOTCONN);
    const ssize_t taken = try_write(stream(), buffer.get(), n);
    if (taken < 0) return done(static_cast<int>(taken));
    const std::string_view rest(buffer.get() + taken, n - static_cast<std::size_t>(taken));
    if (rest.empty()) return done(0);
    if (rest.size() < adopted_rest_bytes) return send_owned(held_bytes::of(std::string(rest)), limit, std::move(done));
    std::shared_ptr<const char[]> owner(std::move(buffer));
    send_owned(held_bytes{owner, rest}, limit, std::move(done));
}

void tcp_stream::send_held(held_bytes bytes, std::optional<milliseconds> limit, std::function<void(int)> done) {
    if (bytes.view.empty()) return done(0);
    if (!tcp_) return done(UV_ENOTCONN);
    const ssize_t taken = try_write(stream(), bytes.view.data(), bytes.view.size());
    if (taken < 0) return done(static_cast<int>(taken));
    if (static_cast<std::size_t>(taken) == bytes.view.size()) return done(0);
    bytes.view.remove_prefix(static_cast<std::size_t>(taken));
    send_owned(std::move(bytes), limit, std::move(done));
}

void tcp_stream::send_owned(held_bytes bytes, std::optional<milliseconds> limit, std::function<void(int)> done) {
    auto r = std::make_unique<send_request>();
    r->bytes = std::move(bytes);
    r->done = std::move(done);
    r->req.data = r.get();
    std::vector<uv_buf_t> bufs = buffers_of(const_cast<char*>(r->bytes.view.data()), r->bytes.view.size());
    const int rc = uv_write(&r->req, stream(), bufs.data(), static_cast<unsigned>(bufs.size()), on_written);
    if (rc != 0) return r->done(rc);
    if (limit) {
        r->timer = new_handle<uv_timer_t>();
        uv_timer_init(tcp_->loop, r->timer);
        r->timer->data = r.get();
        uv_timer_start(r->timer, on_send_timer, static_cast<std::uint64_t>(std::max<long>(0, limit->count())), 0);
    }
    r.release();  // on_written owns it now
}

void tcp_stream::on_written(uv_write_t* req, int status) {
    std::unique_ptr<send_request> r(static_cast<send_request*>(req->data));
    close_handle(r->timer);
    auto* self = static_cast<tcp_stream*>(req->handle->data);
    event_loop::guarded(req->handle->loop, [&] {
        if (self) self->on_sent();
        r->done(status);
    });
}

void tcp_stream::on_send_timer(uv_timer_t* timer) {
    auto* r = static_cast<send_request*>(timer->data);
    if (!r) return;
    auto* self = static_cast<tcp_stream*>(r->req.handle->data);
    // The stream closes; the send then completes as cancelled.
    if (self) event_loop::guarded(timer->loop, [&] { self->timed_out(); });
}

tcp_listener::~tcp_listener() {
    client_.reset();
    close_handle(listener_);
}

std::optional<tcp_listener::failure> tcp_listener::open(const sockaddr* address) {
    uv_tcp_t* tcp = new_handle<uv_tcp_t>();
    if (const int rc = uv_tcp_init(loop_, tcp); rc != 0) {
        discard_handle(tcp);
        return failure{stage::init, rc};
    }
    tcp->data = this;
    listener_ = tcp;
    if (const int rc = uv_tcp_bind(listener_, address, 0); rc != 0) return failure{stage::bind, rc};
    if (const int rc = uv_listen(reinterpret_cast<uv_stream_t*>(listener_), 128, on_connection); rc != 0)
        return failure{stage::listen, rc};
    return std::nullopt;
}

void tcp_listener::on_connection(uv_stream_t* server, int status) {
    auto* self = static_cast<tcp_listener*>(server->data);
    if (!self) return;
    event_loop::guarded(server->loop, [&] {
        if (status < 0) return self->on_listen_error(status);
        // The slot is emptied first: the old client's socket closes before the new one opens.
        self->client_.reset();
        std::unique_ptr<tcp_stream> client = self->make_client();
        if (client->init_status() != 0) return;
        if (uv_accept(server, client->stream()) != 0) return;
        if (client->start_reading() != 0) return;
        self->client_ = std::move(client);
        self->on_accepted(*self->client_);
    });
}

void peer_of(uv_tcp_t* tcp, std::string& address, unsigned short& port) {
    address.clear();
    port = 0;
    sockaddr_storage peer{};
    int len = sizeof peer;
    if (uv_tcp_getpeername(tcp, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&peer);
        if (uv_ip4_name(a, text, sizeof text) == 0) address = text;
        port = ntohs(a->sin_port);
    } else if (peer.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&peer);
        if (uv_ip6_name(a, text, sizeof text) == 0) address = text;
        port = ntohs(a->sin6_port);
    }
}

}  // namespace zelv::net
