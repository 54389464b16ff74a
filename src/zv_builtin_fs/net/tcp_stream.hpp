#pragma once
// TCP sockets on an event loop's thread: a stream with timed sends, and a listening socket with
// one client slot. Objects of these classes live on the loop thread only; a handle's memory
// stays libuv's until its close completes, so an object may be destroyed right after it closed
// its socket, also from inside one of its own callbacks.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <uv.h>

#include "held_bytes.hpp"
#include "reply_spin.hpp"

namespace zelv::net {

// A stream's socket as other threads use it: sends when nothing is queued on it, and reads once
// the loop has handed reading over, both without a trip through the loop. The descriptor is
// cleared under the lock before the socket closes, and the loop does not close it while another
// thread is reading it, so neither reaches a descriptor that was closed and perhaps reused.
//
// Reading has one owner at a time. The loop reads the socket until, on the loop thread,
// hand_over_reading stops its reading and gives it to the other side; from then on only a thread
// that claimed it in read_now reads, until the loop takes it back (take_back_reading, or by
// itself once no read was claimed for the idle time), which it can only while no read is
// claimed. Whoever reads appends what it read before it lets go, so nothing is reordered.
class direct_socket : public std::enable_shared_from_this<direct_socket> {
public:
    using clock = std::chrono::steady_clock;
    using sink = std::function<void(const char*, std::size_t)>;

    // Sends what the socket takes at once, without waiting; the bytes sent (0 when there is no
    // socket, something is queued, or the send fails: the loop then sends and reports). When that
    // is not all of them the rest must go through the loop, and it is counted as queued, blocking
    // later direct sends, until the returned token is dropped (after the loop's send completed).
    std::size_t send_now(std::string_view bytes, std::shared_ptr<void>& queued);
    // The same, tried only while reading is handed over and the loop watches for the peer's end
    // without having seen it, and no read saw an end: the stream cannot have closed then. None
    // when not tried.
    std::optional<std::size_t> send_while_watched(std::string_view bytes, std::shared_ptr<void>& queued);

    enum class outcome {
        got,        // some bytes went to the sink
        nothing,    // none arrived before the deadline (none were there, without waiting)
        not_held,   // the loop reads this socket, or it is closing
        ended,      // the end of the stream or an error: see status
    };
    // Off the loop thread, while reading is handed over: waits for the socket to be readable
    // until the deadline (not at all unless wait), then passes what it holds to out. With a
    // destination (into, room bytes) one receive of at most room bytes goes straight there, and
    // out is called with into.
    outcome read_now(clock::time_point deadline, bool wait, const sink& out, int& status, char* into = nullptr,
                     std::size_t room = 0);
    // Whether reading is handed over to the other side.
    bool reading_handed_over();
    // Asks for reading once: true for the first ask since the loop last answered one.
    bool ask_for_reading();
    // While handed over: whether the peer may have ended the stream or reset it since reading
    // was handed over (the loop watches for that; without a watch, always).
    bool may_have_ended();

private:
    friend class tcp_stream;
    // Under lock_.
    std::size_t send_locked(std::string_view bytes, std::shared_ptr<void>& queued);
    outcome read_claimed(int fd, clock::time_point now, clock::time_point deadline, bool wait, const sink& out,
                         int& status, char* into, std::size_t room);
    // Sets the idle timer to go off idle_ from now, unless more than half of that is still to run:
    // a reader that keeps reading sets it once in that time, not at every read.
    void put_off_idle_locked(clock::time_point now);

    std::mutex lock_;
    std::condition_variable released_;
    int fd_ = -1;
    std::size_t queued_ = 0;
    bool handed_over_ = false;  // reading is the other side's
    bool asked_ = false;        // an ask for reading is on its way to the loop
    bool reading_ = false;      // a read is claimed
    bool ended_ = false;        // a claimed read saw the end of the stream or an error
    // While handed over the socket blocks, so that a wait is one receive with the socket's
    // receive time-out (its current value in milliseconds, -1 when not set since the hand-over).
    bool blocking_ = false;
    long receive_limit_ms_ = -1;
    bool end_watched_ = false;  // the loop watches for the peer's end
    bool end_seen_ = false;     // and saw it
    // While handed over: a timer descriptor, watched by the loop, that goes off once no read was
    // claimed for idle_; each claimed read puts it off, and one that was still claimed when it
    // went off sets it again when it ends. Nothing wakes the loop while reads go on.
    int idle_fd_ = -1;
    clock::duration idle_{};
    clock::time_point idle_due_{};
    bool idle_missed_ = false;
    std::unique_ptr<char[]> buffer_;
    reply_spin spin_;  // the claimed read's
};

class tcp_stream {
public:
    using milliseconds = std::chrono::milliseconds;

    // Initialises the socket on the loop; init_status() tells whether that worked.
    explicit tcp_stream(uv_loop_t* loop);
    virtual ~tcp_stream();
    tcp_stream(const tcp_stream&) = delete;
    tcp_stream& operator=(const tcp_stream&) = delete;

    int init_status() const { return init_status_; }
    bool is_open() const { return tcp_ != nullptr; }
    uv_tcp_t* handle() const { return tcp_; }
    uv_stream_t* stream() const { return reinterpret_cast<uv_stream_t*>(tcp_); }

    int start_reading();
    void stop_reading();
    // Sends the bytes: what the socket takes at once is written now, the rest is queued. When
    // the rest is not written within limit (none: no limit), timed_out() runs, which closes the
    // stream. done runs once on the loop thread, possibly before send returns, with 0, libuv's
    // UV_ECANCELED (the stream was closed under the send) or another libuv error.
    void send(std::string bytes, std::optional<milliseconds> limit, std::function<void(int)> done);
    // The same for bytes the caller keeps only for this call: only what is queued is copied.
    void send_view(std::string_view bytes, std::optional<milliseconds> limit, std::function<void(int)> done);
    // The same for bytes kept alive by their owner until the send completes: nothing is copied.
    void send_held(held_bytes bytes, std::optional<milliseconds> limit, std::function<void(int)> done);
    // The same for the first n bytes of a read buffer: a long rest that is queued takes the buffer
    // itself (buffer is then null), a short one is copied.
    void send_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n, std::optional<milliseconds> limit,
                          std::function<void(int)> done);
    // Bytes queued and not yet written.
    std::size_t queued_bytes() const;

    // Lets other threads send on this socket (and read it, once handed over) until it closes.
    void share_socket(std::shared_ptr<direct_socket> socket);
    // Loop thread: stops reading here and hands reading to the other side of the shared socket,
    // until that side has claimed no read for idle (then the loop takes reading back by itself);
    // false when the socket is closed or not shared, or no idle timer can be made.
    bool hand_over_reading(milliseconds idle);
    // Loop thread: takes reading back and starts it; false while the other side is reading.
    bool take_back_reading();

    void close();
    // Ends the stream after its queued writes (sending the end of the stream), then closes it.
    void shutdown_and_close();

protected:
    virtual void on_data(const char* data, std::size_t n) = 0;
    // The same for the first n bytes of the read buffer, which an owner that keeps them may take
    // (the next read then gets a new buffer).
    virtual void on_read_buffer(std::unique_ptr<char[]>& buffer, std::size_t n) { on_data(buffer.get(), n); }
    // The peer ended the stream (UV_EOF) or it failed (another libuv error); reading has stopped.
    virtual void on_end(int status) = 0;
    // A queued write completed.
    virtual void on_sent() {}
    virtual void timed_out() { close(); }

private:
    struct send_request;
    void send_owned(held_bytes bytes, std::optional<milliseconds> limit, std::function<void(int)> done);
    static void on_alloc(uv_handle_t* h, std::size_t suggested, uv_buf_t* buf);
    static void on_read(uv_stream_t* s, ssize_t nread, const uv_buf_t* buf);
    static void on_written(uv_write_t* req, int status);
    static void on_send_timer(uv_timer_t* timer);

    // Takes reading back unless a read is claimed; when_idle: also not while the idle timer is
    // put off.
    bool take_back(bool when_idle);
    void unshare_socket();
    void watch_for_end();
    static void on_end_seen(uv_poll_t* watch, int status, int events);
    bool watch_for_idle();
    static void on_idle(uv_poll_t* watch, int status, int events);

    uv_tcp_t* tcp_ = nullptr;
    int init_status_ = 0;
    std::shared_ptr<direct_socket> shared_;
    // While reading is handed over: an epoll set of its own that holds the socket for its end
    // and errors only, watched by the loop, so that data alone never wakes the loop.
    int end_set_ = -1;
    uv_poll_t* end_watch_ = nullptr;
    // The idle timer's descriptor and its watch.
    int idle_fd_ = -1;
    uv_poll_t* idle_watch_ = nullptr;
    std::unique_ptr<char[]> buffer_;
};

// A listening socket with one client slot: a connection that arrives while a client is
// connected closes that client before the newcomer is accepted into a socket of its own.
class tcp_listener {
public:
    enum class stage { init, bind, listen };
    struct failure {
        stage at;
        int code;  // libuv's error
    };

    explicit tcp_listener(uv_loop_t* loop) : loop_(loop) {}
    virtual ~tcp_listener();
    tcp_listener(const tcp_listener&) = delete;
    tcp_listener& operator=(const tcp_listener&) = delete;

    // Binds to the address and listens (backlog 128).
    std::optional<failure> open(const sockaddr* address);
    tcp_stream* client() const { return client_.get(); }
    // Closes the client (also from inside one of the client's own callbacks, as its last step).
    void drop_client() { client_.reset(); }

protected:
    // A client object for an incoming connection; its socket is accepted into next.
    virtual std::unique_ptr<tcp_stream> make_client() = 0;
    virtual void on_accepted(tcp_stream&) {}
    virtual void on_listen_error(int) {}
    uv_loop_t* loop() const { return loop_; }

private:
    static void on_connection(uv_stream_t* server, int status);

    uv_loop_t* loop_;
    uv_tcp_t* listener_ = nullptr;
    std::unique_ptr<tcp_stream> client_;
};

// The peer's address as text and its port, for an accepted socket; empty and 0 when unknown.
void peer_of(uv_tcp_t* tcp, std::string& address, unsigned short& port);

}  // namespace zelv::net
