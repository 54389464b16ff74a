#pragma once
// The local HTTP server for the documentation pages: static files below one folder, on the
// loopback address only.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace zelv {

class HttpServerManager {
public:
    static HttpServerManager& getInstance();
    HttpServerManager();
    ~HttpServerManager();
    HttpServerManager(const HttpServerManager&) = delete;
    HttpServerManager& operator=(const HttpServerManager&) = delete;

    // The port listened on (port 0 asks the system for one), or 0 when the server cannot start.
    // While running, returns the running port and keeps the folder it serves. A relative folder
    // is taken below the installation root.
    std::uint16_t start(std::uint16_t port, const std::string& folder);
    void stop();

private:
    std::mutex mutex_;
    std::unique_ptr<httplib::Server> server_;
    std::thread server_thread_;
    std::string root_folder_ = "help";
    bool running_ = false;
    std::uint16_t bound_port_ = 0;
};

// Throws std::invalid_argument("invalid url") for a "%" without two characters after it.
std::string url_decode(const std::string& text);
// Content type of a lower-case extension with its dot.
std::string get_mime_type(const std::string& extension);

}  // namespace zelv

// The runtime library's start_http_server and stop_http_server keys reach the server through
// these, found by name once this library is loaded (it loads it on the first start).
extern "C" std::uint16_t zv_web_start_http_server(std::uint16_t port, const char* folder);
extern "C" void zv_web_stop_http_server();
