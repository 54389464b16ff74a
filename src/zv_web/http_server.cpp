#include <zelvara/zv_web/http_server.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <httplib.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace zelv {
namespace {

constexpr std::size_t chunk_size = 131072;
// Connections served at once; an idle one holds its worker only until the read timeout.
constexpr std::size_t worker_threads = 16;
constexpr time_t read_timeout_seconds = 2;
// A GET needs no body; anything larger is refused before it is read.
constexpr std::size_t max_request_body = 8192;

// A failed request: its status and a reason that never names a file-system path.
struct request_error {
    int status;
    const char* reason;
};

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool inside(const fs::path& root, const fs::path& p)
{
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *r != *q)
            return false;
    return true;
}

// Resolves links of an existing path and checks the result stays below root.
fs::path resolved_inside(const fs::path& root, const fs::path& p)
{
    boost::system::error_code ec;
    const fs::path canonical = fs::canonical(p, ec);
    if (ec)
        throw request_error{404, "file not found"};
    if (!inside(root, canonical))
        throw request_error{400, "path must be within root path"};
    return canonical;
}

// Each step of the request path is checked, so neither ".." nor a link leaves the root.
fs::path target_of(const fs::path& root, const std::string& decoded)
{
    if (decoded.find('\0') != std::string::npos)
        throw request_error{400, "invalid url"};
    fs::path current = root;
    std::size_t at = 0;
    while (at <= decoded.size()) {
        std::size_t next = decoded.find('/', at);
        if (next == std::string::npos)
            next = decoded.size();
        const std::string step = decoded.substr(at, next - at);
        at = next + 1;
        if (step.empty() || step == ".")
            continue;
        if (step == "..") {
            if (current == root)
                throw request_error{400, "path must be within root path"};
            current = current.parent_path();
            continue;
        }
        current = resolved_inside(root, current / step);
    }
    boost::system::error_code ec;
    if (fs::is_directory(current, ec))
        current = resolved_inside(root, current / "index.html");
    if (!fs::is_regular_file(current, ec))
        throw request_error{404, "file not found"};
    return current;
}

// The part of a file a request asks for.
struct byte_range {
    std::size_t first = 0, count = 0;
    bool partial = false, unsatisfiable = false;
};

// One range is answered with its part, clamped to the file; one that starts past the end is
// unsatisfiable; several are answered with the whole file, as HTTP allows. The request's ranges
// are taken from it, so that the library does not apply them a second time.
byte_range requested_range(const httplib::Request& req, std::size_t size)
{
    auto& ranges = const_cast<httplib::Request&>(req).ranges;
    byte_range whole{0, size, false, false};
    if (ranges.empty())
        return whole;
    const auto [a, b] = ranges.front();
    const bool single = ranges.size() == 1;
    ranges.clear();
    if (!single)
        return whole;
    byte_range r;
    r.partial = true;
    if (a < 0) {
        // The last b bytes.
        if (b <= 0 || size == 0) {
            r.unsatisfiable = true;
            return r;
        }
        r.count = std::min(static_cast<std::size_t>(b), size);
        r.first = size - r.count;
        return r;
    }
    if (static_cast<std::size_t>(a) >= size) {
        r.unsatisfiable = true;
        return r;
    }
    const std::size_t last = b < 0 || static_cast<std::size_t>(b) >= size ? size - 1 : static_cast<std::size_t>(b);
    if (last < static_cast<std::size_t>(a))
        return whole;  // not a valid range: ignored
    r.first = static_cast<std::size_t>(a);
    r.count = last - r.first + 1;
    return r;
}

void serve_file(const std::string& root_folder, const httplib::Request& req, httplib::Response& res)
{
    const std::string raw = req.target.substr(0, req.target.find('?'));
    try {
        const std::string decoded = url_decode(raw);
        static const std::string install = ansi_to_utf8(install_root());
        const fs::path configured(root_folder);
        boost::system::error_code ec;
        const fs::path root = fs::canonical(configured.is_absolute() ? configured : fs::path(install) / configured, ec);
        if (ec)
            throw request_error{404, "file not found"};
        const fs::path target = target_of(root, decoded);

        std::string ext = target.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        auto file = std::make_shared<std::ifstream>(target.string(), std::ios::binary | std::ios::ate);
        if (!file->is_open())
            throw request_error{400, "could not read file"};
        const auto size = static_cast<std::size_t>(file->tellg());
        file->seekg(0);
        const std::string type = get_mime_type(ext);
        const byte_range range = requested_range(req, size);
        if (range.unsatisfiable) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(size));
            res.set_content(std::string(), "text/plain");
            return;
        }
        res.status = range.partial ? 206 : 200;
        if (range.partial)
            res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                std::to_string(range.first + range.count - 1) + "/" +
                                                std::to_string(size));
        if (range.count == 0) {
            res.set_content(std::string(), type.c_str());
            return;
        }
        res.set_content_provider(range.count, type.c_str(),
            [file, start = range.first, buffer = std::make_shared<std::vector<char>>(chunk_size)](
                std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                file->seekg(static_cast<std::streamoff>(start + offset));
                file->read(buffer->data(), static_cast<std::streamsize>(std::min(length, chunk_size)));
                const auto got = file->gcount();
                if (got <= 0)
                    return false;
                return sink.write(buffer->data(), static_cast<std::size_t>(got));
            });
    } catch (const request_error& e) {
        res.status = e.status;
        res.set_content("Could not open path " + raw + ": " + e.reason, "text/plain");
    } catch (const std::invalid_argument& e) {
        res.status = 400;
        res.set_content("Could not open path " + raw + ": " + e.what(), "text/plain");
    } catch (const std::exception&) {
        // File-system errors name paths of this machine; the client gets none of them.
        res.status = 400;
        res.set_content("Could not open path " + raw + ": could not read file", "text/plain");
    }
}

}  // namespace

std::string url_decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            throw std::invalid_argument("invalid url");
        const int hi = hex_digit(text[i + 1]);
        const int lo = hex_digit(text[i + 2]);
        // Not a hexadecimal pair: kept as written.
        if (hi < 0 || lo < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string get_mime_type(const std::string& extension)
{
    static const std::map<std::string, std::string> types = {
        {".html", "text/html"}, {".htm", "text/html"}, {".css", "text/css"},
        {".js", "application/javascript"}, {".json", "application/json"}, {".xml", "application/xml"},
        {".svg", "image/svg+xml"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
        {".gif", "image/gif"}, {".ico", "image/x-icon"}, {".woff", "font/woff"}, {".woff2", "font/woff2"},
        {".ttf", "font/ttf"}, {".otf", "font/opentype"},
    };
    auto it = types.find(extension);
    return it == types.end() ? "application/octet-stream" : it->second;
}

HttpServerManager& HttpServerManager::getInstance()
{
    static HttpServerManager manager;
    return manager;
}

HttpServerManager::HttpServerManager() = default;

HttpServerManager::~HttpServerManager()
{
    stop();
}

std::uint16_t HttpServerManager::start(std::uint16_t port, const std::string& folder)
{
    std::lock_guard lock(mutex_);
    if (running_)
        return bound_port_;
    if (server_thread_.joinable())
        server_thread_.join();
    root_folder_ = folder;

    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(worker_threads); };
    server->set_read_timeout(read_timeout_seconds, 0);
    server->set_keep_alive_timeout(read_timeout_seconds);
    server->set_write_timeout(300, 0);
    server->set_payload_max_length(max_request_body);
    // Address reuse only: a shared port would let a second server take this one's requests.
    server->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const std::string root = root_folder_;
    server->Get(".*", [root](const httplib::Request& req, httplib::Response& res) { serve_file(root, req, res); });

    int bound = 0;
    if (port == 0)
        bound = server->bind_to_any_port("127.0.0.1");
    else if (server->bind_to_port("127.0.0.1", port))
        bound = port;
    if (bound <= 0)
        return 0;

    httplib::Server* raw = server.get();
    server_thread_ = std::thread([raw] { raw->listen_after_bind(); });
    // stop() only reaches a server that has begun listening.
    for (int i = 0; i < 2000 && !raw->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_ = std::move(server);
    running_ = true;
    bound_port_ = static_cast<std::uint16_t>(bound);
    return bound_port_;
}

void HttpServerManager::stop()
{
    std::lock_guard lock(mutex_);
    if (server_)
        server_->stop();
    if (server_thread_.joinable())
        server_thread_.join();
    server_.reset();
    running_ = false;
    bound_port_ = 0;
}

}  // namespace zelv

extern "C" std::uint16_t zv_web_start_http_server(std::uint16_t port, const char* folder)
{
    return zelv::HttpServerManager::getInstance().start(port, folder);
}

extern "C" void zv_web_stop_http_server()
{
    zelv::HttpServerManager::getInstance().stop();
}
