#pragma once
// UDP sockets of the language: connections named by "host:port", all served by one event loop
// on its own thread. Received datagrams wait in their connection's queue for reads on the
// interpreter thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <uv.h>

#include "event_loop.hpp"

namespace zelv {

class za_obj;

enum UDP_TYPE : int { udp_byte = 0, udp_datagram = 1 };

struct ReceivedDatagram {
    std::string data;
    std::string senderAddress;  // dotted IPv4
    std::uint16_t senderPort = 0;
};

class UdpConnection {
public:
    UdpConnection(std::string localHost, unsigned short localPort, long timeout, UDP_TYPE type,
                  int outputDatagramSize, bool enablePortSharing, int byteOrder, std::string tag);
    UdpConnection(const UdpConnection&) = delete;
    UdpConnection& operator=(const UdpConnection&) = delete;

    std::string getId() const { return id_; }
    std::string getLocalHost() const { return localHost_; }
    unsigned short getLocalPort() const { return localPort_; }
    long getTimeout() const { return timeout_; }  // microseconds
    UDP_TYPE getType() const { return type_; }
    int getOutputDatagramSize() const { return outputDatagramSize_; }
    bool getEnablePortSharing() const { return enablePortSharing_; }
    int getByteOrder() const { return byteOrder_; }
    std::string getTag() const { return tag_; }
    std::string getRemoteAddress() const { return remoteAddress_; }
    double getNumAvailable() const;
    double getNumWritten() const { return static_cast<double>(numWritten_); }

    // Waits up to the time-out for count bytes (byte mode) or datagrams and takes them, or what
    // there is when they did not come (with the time-out warning).
    std::vector<ReceivedDatagram> read(unsigned long count);

private:
    friend class UdpportLoop;
    std::vector<ReceivedDatagram> takeReceived(unsigned long count, bool complete);  // mutex_ held
    void received(const char* data, std::size_t n, const sockaddr* from);            // loop thread

    std::string localHost_;
    unsigned short localPort_;
    std::string id_;
    mutable std::mutex mutex_;  // receiveQueue_, numAvailable_ and wanted_
    std::deque<ReceivedDatagram> receiveQueue_;
    std::condition_variable dataReady_;
    long timeout_;
    std::string remoteAddress_;
    std::uint16_t remotePort_ = 0;
    UDP_TYPE type_;
    int outputDatagramSize_;
    bool enablePortSharing_;
    int byteOrder_;
    std::string tag_;
    std::uint64_t numAvailable_ = 0;
    std::uint64_t wanted_ = 0;  // the amount a waiting read needs; 0 when none waits
    std::uint64_t numWritten_ = 0;

    uv_udp_t* handle_ = nullptr;  // loop thread
    std::string buffer_;          // loop thread: receive buffer, reused
    // The socket's descriptor for sends straight from the interpreter thread; cleared under the
    // lock before the socket closes.
    std::mutex fd_lock_;
    int fd_ = -1;
    std::atomic<int> queued_{0};  // sends handed to the loop and not yet finished
};

class UdpportLoop {
public:
    static UdpportLoop& instance();
    ~UdpportLoop();
    UdpportLoop(const UdpportLoop&) = delete;
    UdpportLoop& operator=(const UdpportLoop&) = delete;

    // Binds and registers a connection; timeout in microseconds.
    std::shared_ptr<UdpConnection> addConnection(const std::string& host, unsigned short port, long timeout,
                                                 UDP_TYPE type, int outputDatagramSize, bool enablePortSharing,
                                                 int byteOrder, const std::string& tag);
    void releaseConnection(const std::string& id);
    // Sends one datagram to ip:port, or to the remembered destination when ip is empty; waits
    // at most the connection's time-out.
    void sendToLoop(const std::shared_ptr<UdpConnection>& conn, const std::string& data, const std::string& ip,
                    unsigned short port);
    // The send through the loop alone, after what is queued there: waits at most the time-out
    // and throws the failure text of a send that ends within it. Counts nothing.
    void sendThroughLoop(const std::shared_ptr<UdpConnection>& conn, const std::string& data, const sockaddr_in& to);
    std::shared_ptr<UdpConnection> getConnection(const std::string& id);
    std::map<std::string, std::shared_ptr<UdpConnection>> getConnections();

    // The loop the sockets live on, for work that has to run on its thread.
    net::event_loop& events() { return loop_; }

private:
    UdpportLoop();
    void bind(const std::shared_ptr<UdpConnection>& conn, const net::reporter& report);  // loop thread
    void close(UdpConnection* conn);                                                      // loop thread

    net::event_loop loop_;
    std::mutex admission_;  // one addConnection at a time
    std::mutex map_lock_;
    std::map<std::string, std::shared_ptr<UdpConnection>> connections_;
    // Loop thread: the connections whose sockets are open, kept alive while libuv may call them.
    std::unordered_map<UdpConnection*, std::shared_ptr<UdpConnection>> open_;
};

// Binds a handle made with uv_udp_init_ex for AF_INET. The port may be shared with other
// sockets of this user (another local address at the same port, say), never with those of
// another user, who could otherwise take its datagrams. libuv's status.
int bind_udp(uv_udp_t* handle, const sockaddr_in& where);

// The identifier a builtin's connection argument names: a struct's field ID, or a text.
std::string udp_connection_id(const za_obj& value);
// The 1-by-1 struct describing a connection.
std::shared_ptr<za_obj> udpport_struct(const std::shared_ptr<UdpConnection>& conn);
// The 1-by-N struct array of the connections, or the 0x0 double without any.
std::shared_ptr<za_obj> udpport_struct_array(const std::map<std::string, std::shared_ptr<UdpConnection>>& all);

}  // namespace zelv
