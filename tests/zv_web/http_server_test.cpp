/*
 * Starts the static file server on a free port over a temporary folder and checks over HTTP what
 * it serves and what it refuses. The fixture puts some files inside the served folder "web" and
 * others beside it, so that tests can tell an escape from a missing file. Further tests cover byte
 * ranges, request limits, idle connections, repeated starts and stops, and the query keys. A
 * returned port of 0 means that the server did not start.
 */
#include "../zv_worker/worker_test_support.hpp"

#include <gtest/gtest.h>

#include <httplib.h>

#include <zelvara/zv_web/http_server.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct http_server : ::testing::Test {
    zvtest::temp_folder site;
    zelv::HttpServerManager server;
    std::uint16_t port = 0;

    void SetUp() override
    {
        fs::create_directories(site.path() / "web" / "docs");
        zvtest::write_file(site.path() / "web" / "index.html", "<p>home</p>");
        zvtest::write_file(site.path() / "web" / "Page.HTML", "page");
        zvtest::write_file(site.path() / "web" / "data.bin", "bin");
        zvtest::write_file(site.path() / "web" / "中.html", "zh");
        // Lies next to "web", not in it, as does the folder "outside", so no request may reach
        // either. "web/docs" stays empty to stand for a folder without an index page.
        zvtest::write_file(site.path() / "secret.txt", "secret");
        fs::create_directories(site.path() / "outside");
        zvtest::write_file(site.path() / "outside" / "index.html", "outside");
        // Port 0 asks for any free port, and the return value is the one actually in use.
        port = server.start(0, (site.path() / "web").string());
        ASSERT_NE(port, 0);
    }

    httplib::Result get(const std::string& target)
    {
        httplib::Client client("127.0.0.1", port);
        return client.Get(target.c_str());
    }
};

TEST_F(http_server, ServesFilesWithTheirTypes)
{
    struct file_case {
        const char* target;
        const char* type;
        const char* body;
    };
    // The cases cover the index page for "/", a query string that is ignored, an extension in
    // capitals, the fallback type, and a percent-encoded name with hex digits in either case.
    const file_case cases[] = {
        {"/", "text/html", "<p>home</p>"},
        {"/index.html?x=1", "text/html", "<p>home</p>"},
        {"/Page.HTML", "text/html", "page"},
        {"/data.bin", "application/octet-stream", "bin"},
        {"/%E4%B8%AD.html", "text/html", "zh"},
        {"/%e4%b8%ad.html", "text/html", "zh"},
    };
    for (const auto& c : cases) {
        auto res = get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, 200) << c.target;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.target;
        EXPECT_EQ(res->body, c.body) << c.target;
    }
}

TEST_F(http_server, LargeAndEmptyFilesArriveWhole)
{
    // Covers an empty file, exactly 131072 bytes, one byte more, and 400000, which is three such
    // blocks and 6784 bytes.
    for (std::size_t size : {std::size_t{0}, std::size_t{131072}, std::size_t{131073}, std::size_t{400000}}) {
        std::string data(size, '\0');
        // i * 7 alone repeats every 256 bytes, so all blocks of 131072 would look alike. Adding
        // the block number makes them differ: byte 0 is 0 and byte 131072 is 1, so a swapped or
        // repeated block is noticed.
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>(i * 7 + i / 131072);
        zvtest::write_file(site.path() / "web" / "big.dat", data);
        auto res = get("/big.dat");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(size));
        EXPECT_TRUE(res->body == data) << size;
    }
}

TEST_F(http_server, RefusesEscapesAndHidesFolders)
{
    // The links live inside the served folder but point out of it, so a check of the path text
    // alone would let them through. "trap" is a real folder whose index page is such a link.
    fs::create_directory_symlink(site.path() / "outside", site.path() / "web" / "out");
    fs::create_symlink(site.path() / "secret.txt", site.path() / "web" / "secret.txt");
    fs::create_directories(site.path() / "web" / "trap");
    fs::create_symlink(site.path() / "outside" / "index.html", site.path() / "web" / "trap" / "index.html");
    struct refusal {
        const char* target;
        int status;
        const char* reason;
    };
    // Dots are refused plain and percent-encoded, and index pages are resolved before the check,
    // as "/trap/" shows. An existing folder without an index gets the same answer as a missing
    // file.
    const refusal cases[] = {
        {"/../secret.txt", 400, "path must be within root path"},
        {"/docs/../../secret.txt", 400, "path must be within root path"},
        {"/%2e%2e/secret.txt", 400, "path must be within root path"},
        {"/out/index.html", 400, "path must be within root path"},
        {"/out/", 400, "path must be within root path"},
        {"/secret.txt", 400, "path must be within root path"},
        {"/trap/", 400, "path must be within root path"},
        {"/missing.html", 404, "file not found"},
        {"/docs/", 404, "file not found"},
        {"/abc%4", 400, "invalid url"},
    };
    const std::string root = site.path().string();
    for (const auto& c : cases) {
        auto res = get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, c.status) << c.target;
        EXPECT_NE(res->body.find(c.reason), std::string::npos) << c.target << ": " << res->body;
        EXPECT_EQ(res->body.find(root), std::string::npos) << "no file-system path in " << res->body;
        // The reply may repeat the requested name "secret.txt" but not the file's contents
        // "secret". Both searches then find the same position, or both find nothing.
        EXPECT_EQ(res->body.find("secret"), res->body.find("secret.txt")) << res->body;
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << res->body;
    }
}

TEST_F(http_server, BoundsRequestsAndListensOnLoopbackOnly)
{
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    auto res = client.Get("/", {{"X-Fill", std::string(20000, 'x')}});
    // The server may answer with an error or just drop the connection; both count as a refusal.
    EXPECT_TRUE(!res || res->status >= 400) << "an oversized header is refused";
    res = client.Post("/", std::string(100000, 'x'), "text/plain");
    EXPECT_TRUE(!res || res->status >= 400) << "an oversized body is refused";

    // Another address of this machine must not reach the server.
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    in_addr other{};
    bool have_other = false;
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
            const auto addr = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr;
            // In host byte order the top byte is the first number of the address, and 127 there
            // marks the loopback range.
            if ((ntohl(addr.s_addr) >> 24) != 127) {
                other = addr;
                have_other = true;
                break;
            }
        }
    // The address was copied into other, so the list can be freed here, before the test may skip.
    freeifaddrs(list);
    if (!have_other)
        GTEST_SKIP() << "no address besides the loopback";
    int s = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr = other;
    EXPECT_NE(connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    close(s);
}

TEST(HttpServerLifecycle, StartTwiceStopTwiceAndRestartAfterFailure)
{
    zvtest::temp_folder site;
    zvtest::write_file(site.path() / "index.html", "x");
    zelv::HttpServerManager a;
    a.stop();
    const std::uint16_t first = a.start(0, site.path().string());
    ASSERT_NE(first, 0);
    // A second start on a running server ignores the new port and returns the one already in use.
    EXPECT_EQ(a.start(first + 1, site.path().string()), first);

    zelv::HttpServerManager b;
    EXPECT_EQ(b.start(first, site.path().string()), 0) << "a taken port cannot be bound";
    // The failed start leaves b usable: it can still be started on another port.
    const std::uint16_t second = b.start(0, site.path().string());
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    b.stop();
    b.stop();

    a.stop();
    const std::uint16_t again = a.start(0, site.path().string());
    EXPECT_NE(again, 0);
    httplib::Client client("127.0.0.1", again);
    auto res = client.Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST(HttpServerKeys, StartAndStopThroughQueries)
{
    zvtest::temp_folder site;
    zvtest::write_file(site.path() / "index.html", "x");
    const std::uint16_t wanted = 0;
    const std::string folder = site.path().string();
    // The key takes its record as an untyped pointer, so the order of the fields matters: first a
    // pointer to the port, then the folder's text. Both must outlive the call.
    struct { const std::uint16_t* port; const char* folder; } record{&wanted, folder.c_str()};
    std::uint16_t port = 0;
    ASSERT_TRUE(F2KQueryInplace("start_http_server", &record, &port));
    EXPECT_NE(port, 0);
    F2KQuery("stop_http_server", nullptr);
    httplib::Client client("127.0.0.1", port);
    EXPECT_FALSE(client.Get("/")) << "stopped";
}

}  // namespace

TEST_F(http_server, RangesAreClampedToTheFile)
{
    const std::string data = "0123456789abcdefghijklmnopqr";  // 28 bytes
    zvtest::write_file(site.path() / "web" / "r.txt", data);
    struct range_case {
        const char* range;
        int status;
        const char* content_range;
        std::string body;
    };
    // The last byte is number 27, so ends beyond it are cut back, while a start of 28 gives 416.
    // "bytes=20-" yields 28 - 20 = 8 bytes, and "bytes=-3" the last three, 25 to 27. A suffix
    // longer than the file yields all of it, still as 206. Two ranges at once are answered with
    // the whole file and 200.
    const range_case cases[] = {
        {"bytes=5-9", 206, "bytes 5-9/28", "56789"},
        {"bytes=20-", 206, "bytes 20-27/28", "klmnopqr"},
        {"bytes=0-99999999999", 206, "bytes 0-27/28", data},
        {"bytes=-3", 206, "bytes 25-27/28", "pqr"},
        {"bytes=-100000000000", 206, "bytes 0-27/28", data},
        {"bytes=27-27", 206, "bytes 27-27/28", "r"},
        {"bytes=28-30", 416, "bytes */28", ""},
        {"bytes=99999999999-", 416, "bytes */28", ""},
        {"bytes=0-1,4-5", 200, "", data},
    };
    for (const auto& c : cases) {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get("/r.txt", {{"Range", c.range}});
        ASSERT_TRUE(res) << c.range;
        EXPECT_EQ(res->status, c.status) << c.range;
        EXPECT_EQ(res->get_header_value("Content-Range"), c.content_range) << c.range;
        EXPECT_EQ(res->body, c.body) << c.range;
        if (c.status != 416) {
            EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(c.body.size())) << c.range;
        }
    }
}

TEST_F(http_server, IdleConnectionsDoNotHoldUpOthers)
{
    // Eight clients connect and send nothing; a page must still come at once.
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        idle.push_back(fd);
    }
    auto res = get("/index.html");
    // The page came while every idle connection was still open: it did not wait for their read
    // timeout (a server that did would have closed them by then). No clock, so load cannot fail it.
    for (int fd : idle) {
        char byte = 0;
        // Reading without waiting tells the states apart: -1 with EAGAIN means open but silent,
        // while 0 would mean that the server had closed the connection.
        const ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT);
        EXPECT_TRUE(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) << "an idle connection was closed first";
        close(fd);
    }
    // Checked only after the loop, so that a failed request still lets the idle sockets be closed.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "<p>home</p>");
}
