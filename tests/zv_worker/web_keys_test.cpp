// The web keys are registered from the start, while their library (libzv_web, with the HTTP
// library and its TLS stack) loads only when one of them needs it. This program does not link it.
#include "worker_test_support.hpp"

#include <gtest/gtest.h>

#include <zelvara/zv_worker/query_registry.hpp>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace {

bool web_loaded()
{
    return dlopen("libzv_web.so", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

bool accepts_connections(std::uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

}  // namespace

TEST(WebKeys, LoadTheirLibraryOnlyWhenUsed)
{
    ASSERT_FALSE(web_loaded());
    for (const char* key : {"start_http_server", "stop_http_server", "get_lastversion", "download_lastverison",
                            "terminate_download_lastversion", "get_download_progress", "free_updatememory"})
        EXPECT_TRUE(zelv::has_export_function(key)) << key;

    // Stopping a server never started, and offering the help pages where none are installed,
    // need nothing from the library.
    void* none = nullptr;
    EXPECT_TRUE(zelv::call_export_funtion("stop_http_server", nullptr, none));
    std::uint16_t port = 1;
    ASSERT_TRUE(F2KQueryInplace("start_http_server", nullptr, &port));
    EXPECT_EQ(port, 0);
    EXPECT_FALSE(web_loaded());

    // An update key loads it and is answered by the library's own handler.
    auto* progress = static_cast<float*>(F2KQuery("get_download_progress", nullptr));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(*progress, 0.0f);
    EXPECT_TRUE(web_loaded());
    F2KQuery("free_updatememory", progress);
    EXPECT_TRUE(zelv::call_export_funtion("terminate_download_lastversion", nullptr, none));

    zvtest::temp_folder site;
    zvtest::write_file(site.path() / "index.html", "x");
    const std::uint16_t wanted = 0;
    const std::string folder = site.path().string();
    struct {
        const std::uint16_t* port;
        const char* folder;
    } record{&wanted, folder.c_str()};
    port = 0;
    ASSERT_TRUE(F2KQueryInplace("start_http_server", &record, &port));
    ASSERT_NE(port, 0);
    EXPECT_TRUE(accepts_connections(port));
    EXPECT_TRUE(zelv::call_export_funtion("stop_http_server", nullptr, none));
    EXPECT_FALSE(accepts_connections(port)) << "stopped";
}
