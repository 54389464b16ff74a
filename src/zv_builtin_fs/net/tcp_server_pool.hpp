#pragma once
// The TCP servers of the language: one event loop on its own thread for all of them; each
// server listens on one address and port and serves one client at a time.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "event_loop.hpp"
#include "stream_state.hpp"

namespace zelv {

class TCPServerPool;

// The received bytes, counters and notices of a server, with its client's address.
struct server_state : net::stream_state {
    bool connected = false;  // under lock, as the two below
    std::string clientAddress;
    std::uint16_t clientPort = 0;
};

// One server as the interpreter sees it. Its sockets live on the loop thread; when the last
// reference to the server drops, the loop is asked to close them.
class TCPServer {
public:
    TCPServer(TCPServerPool* pool, std::uint64_t link, std::string key, std::string address, std::uint16_t port);
    ~TCPServer();
    TCPServer(const TCPServer&) = delete;
    TCPServer& operator=(const TCPServer&) = delete;

    const std::string address;  // "::" when the creator named none
    const std::uint16_t port;
    double timeout = 10;
    int byteOrder = 0;
    std::string tag;

    const std::string& key() const { return key_; }
    // Exactly count bytes from the front of what was received; after the time-out a warning and
    // an empty text (then nothing is taken).
    std::string read(std::size_t count);
    std::size_t bytesAvailable() const { return state_->available(); }
    std::uint64_t bytesWritten() const { return state_->written.load(); }
    struct client_info {
        bool connected;
        std::string address;
        std::uint16_t port;
    };
    client_info client() const;

private:
    friend class TCPServerPool;
    TCPServerPool* pool_;
    std::uint64_t link_;
    std::string key_;
    std::shared_ptr<server_state> state_ = std::make_shared<server_state>();
};

class TCPServerPool {
public:
    static TCPServerPool& getInstance();
    ~TCPServerPool();

    // Listens on the address ("::": every IPv4 interface) and port under its key (the tag, or
    // address:port).
    std::shared_ptr<TCPServer> addServer(const std::string& address, std::uint16_t port, double timeout,
                                         const std::string& byteOrder, const std::string& tag);
    // Removes the server with the key, if there is one.
    void closeServer(const std::string& key);
    std::shared_ptr<TCPServer> getServer(const std::string& key);
    std::map<std::string, std::shared_ptr<TCPServer>> servers();
    // Sends the bytes to the server's client and waits until they are written. A pending notice
    // of the server is raised instead; after its client closed, the server is removed too.
    void sendToLoop(const std::shared_ptr<TCPServer>& server, std::string bytes);

private:
    friend class TCPServer;
    class link;
    class client_socket;
    TCPServerPool();

    net::event_loop loop_;
    std::mutex map_lock_;
    std::map<std::string, std::shared_ptr<TCPServer>> servers_;
    std::atomic<std::uint64_t> next_link_{0};
    std::unordered_map<std::uint64_t, std::unique_ptr<link>> links_;  // loop thread
};

}  // namespace zelv
