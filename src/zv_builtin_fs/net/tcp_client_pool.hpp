#pragma once
// The TCP client connections of the language: one event loop on its own thread for all of them.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "event_loop.hpp"
#include "stream_state.hpp"

namespace zelv {

class ConnectionPool;

// One client connection as the interpreter sees it. Its socket lives on the loop thread; when
// the last reference to the connection drops, the loop is asked to close it.
class Connection {
public:
    Connection(ConnectionPool* pool, std::uint64_t link, std::string id);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    double timeout = 10;
    double connectTimeout = 10;
    bool enableTransferDelay = true;
    std::string tag;
    std::string ip;       // the dotted address connected to
    std::string address;  // as the creator gave it, "localhost" replaced
    int port = 0;
    int byteOrder = 0;

    const std::string& id() const { return id_; }
    // Exactly count bytes from the front of what was received, or an empty text when they did
    // not arrive within the time-out (then nothing is taken); with all, everything held now.
    std::string read(std::size_t count, bool all);
    // Exactly count bytes into out within the time-out; false (nothing taken) when they did not come.
    bool readInto(std::size_t count, char* out) { return state_->take_into(count, net::deadline_after(timeout), out); }
    std::size_t bytesAvailable() const { return state_->available(); }
    std::uint64_t bytesWritten() const { return state_->written.load(); }
    // The address shown to users.
    const std::string& shownAddress() const { return address.empty() ? ip : address; }

private:
    friend class ConnectionPool;
    ConnectionPool* pool_;
    std::uint64_t link_;
    std::string id_;
    std::shared_ptr<net::stream_state> state_ = std::make_shared<net::stream_state>();
};

class ConnectionPool {
public:
    static ConnectionPool& getInstance();
    ~ConnectionPool();

    // Resolves, connects and enters the connection under its id (the tag, or address:port).
    std::shared_ptr<Connection> addConnection(std::string address, std::uint16_t port, double timeout,
                                              double connectTimeout, bool enableTransferDelay, const std::string& tag);
    // Writes the bytes and waits for them to be written; a failed write releases the connection.
    void sendToLoop(const std::shared_ptr<Connection>& connection, net::held_bytes bytes);
    // Removes the connection with the id, if there is one.
    void releaseConnection(const std::string& id);
    std::shared_ptr<Connection> findConnection(const std::string& id);
    std::map<std::string, std::shared_ptr<Connection>> connectionMap();
    // count below 0: everything held; else exactly count bytes within the time-out.
    std::string readBytes(const std::shared_ptr<Connection>& connection, long count);

private:
    friend class Connection;
    class link;
    ConnectionPool();
    void release(const std::shared_ptr<Connection>& connection);
    void connect(const std::shared_ptr<Connection>& connection);

    net::event_loop loop_;
    std::mutex map_lock_;
    std::map<std::string, std::shared_ptr<Connection>> connections_;
    // The entry found last, while it stays in the map: the calls on one connection find it
    // without a search.
    std::shared_ptr<Connection> found_;
    std::atomic<std::uint64_t> next_link_{0};
    std::unordered_map<std::uint64_t, std::unique_ptr<link>> links_;  // loop thread
};

}  // namespace zelv
