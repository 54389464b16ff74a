/*
 * Runs the update client against a small HTTP server on the loopback address and checks the JSON
 * texts it returns, the files it leaves on disk and its progress value. For each fixture test the
 * server is bound and running before the manager is built with its port, and it is stopped and
 * joined afterwards. Texts and progress come back as blocks that the caller must free through the
 * manager or the matching query key. The last test needs no server and checks a refused connection
 * and the keys.
 */
#include "../zv_worker/worker_test_support.hpp"

#include <gtest/gtest.h>

#include <httplib.h>

#include <zelvara/zv_web/auto_update.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A plain-HTTP stand-in for the update service.
struct update_service : ::testing::Test {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Written by the handler on a server thread; a test reads it once the reply has arrived.
    std::string last_target;
    std::unique_ptr<zelv::AutoUpdateManager> manager;
    zvtest::temp_folder dir;

    void SetUp() override
    {
        server.Get("/index/search/getDownUrl.html", [this](const httplib::Request& req, httplib::Response& res) {
            last_target = req.target;
            res.set_content("{\"url\": \"/file\"}", "application/json");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'z'), "application/octet-stream");
        });
        // Announces more than it sends.
        server.Get("/short", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes, sends 5, and then fails at offset 5, so the client sees the
            // transfer break off.
            res.set_content_provider(1000, "application/octet-stream",
                [](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset > 0)
                        return false;
                    sink.write("12345", 5);
                    return true;
                });
        });
        // No announced length.
        server.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // Writes at offsets 0 and 10 and finishes at offset 20, so the body is 20 bytes long
            // and its length is never announced.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 20)
                    sink.done();
                else
                    sink.write("0123456789", 10);
                return true;
            });
        });
        // Streams slowly until the client gives up.
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // 1 MiB in pieces of 1024 bytes with 5 ms before each takes more than five seconds,
            // which leaves ample time to cancel. A failed write is returned and ends the stream.
            res.set_content_provider(1 << 20, "application/octet-stream",
                [](size_t, size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    return sink.write(std::string(1024, 's').data(), 1024);
                });
        });
        // Binding is separate from listening so that the chosen port is known here, before the
        // thread starts and the manager gets its address.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
        manager = std::make_unique<zelv::AutoUpdateManager>("http://127.0.0.1:" + std::to_string(port));
    }
    void TearDown() override
    {
        // The thread sits in listen_after_bind until stop is called, so joining first would never
        // return.
        server.stop();
        thread.join();
    }
    std::string take(char* block)
    {
        // An ASSERT cannot be used in a function that returns a value, so a null block is recorded
        // as a failure and read as an empty text. The text is copied before the block is freed.
        EXPECT_NE(block, nullptr);
        std::string text = block ? block : "";
        zelv::AutoUpdateManager::free_memory(block);
        return text;
    }
};

TEST_F(update_service, VersionQueryEncodesValues)
{
    EXPECT_EQ(take(manager->get_lastversion("1.0 beta", "a&b=c", "linux", nullptr)), "{\"url\": \"/file\"}");
    // Space, & and = inside a value are escaped; left raw, "a&b=c" would add a parameter b of its
    // own. A null framework is sent as an empty value.
    EXPECT_EQ(last_target,
              "/index/search/getDownUrl.html?version=1.0%20beta&versionType=a%26b%3Dc&system=linux&framework=");
}

TEST_F(update_service, DownloadReplacesOnlyWholeFiles)
{
    const fs::path target = dir.path() / "client.bin";
    struct download_case {
        const char* link;
        const char* result;
        bool replaced;
    };
    // The order matters: "/file" comes last because the checks after the loop expect its 300000
    // bytes on disk and its finished progress.
    const download_case cases[] = {
        {"/missing", "{\"code\": 1,\"msg\": \"下载失败，请检查网络后重试！\"}", false},
        {"/short", "{\"code\": 1,\"msg\": \"下载失败，请检查网络后重试！\"}", false},
        {"/chunked", "{\"code\": 200,\"msg\": \"下载成功！\"}", true},
        {"/file", "{\"code\": 200,\"msg\": \"下载成功！\"}", true},
    };
    for (const auto& c : cases) {
        // Restores the old contents for each case, so that a replacement by an earlier case cannot
        // hide a failure.
        zvtest::write_file(target, "old contents");
        EXPECT_EQ(take(manager->download_lastverison(c.link, target.c_str())), c.result) << c.link;
        const std::string now = zvtest::read_file(target);
        if (c.replaced)
            EXPECT_NE(now, "old contents") << c.link;
        else
            EXPECT_EQ(now, "old contents") << "a failed download never touches the existing file: " << c.link;
        // Counts the folder's entries; the target itself must be the only one.
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
            ++files;
        EXPECT_EQ(files, 1u) << "no temporary file is left behind: " << c.link;
    }
    EXPECT_EQ(zvtest::read_file(target), std::string(300000, 'z'));
    float* progress = manager->get_download_progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(*progress, 1.0f);
    zelv::AutoUpdateManager::free_memory(progress);
}

TEST_F(update_service, CancelAndUnwritableTarget)
{
    // The folders "no" and "such" do not exist, so the file cannot be created, and the message
    // names the saving rather than the network.
    EXPECT_EQ(take(manager->download_lastverison("/file", (dir.path() / "no" / "such" / "f").c_str())),
              "{\"code\": 1,\"msg\": \"无法保存最新客户端到下载文件夹，请检查后重试！\"}");
    // A cancel before the download starts has no effect on it.
    manager->terminate_download();
    const fs::path target = dir.path() / "f";
    EXPECT_EQ(take(manager->download_lastverison("/file", target.c_str())), "{\"code\": 200,\"msg\": \"下载成功！\"}");
}

TEST_F(update_service, CancelDuringDownloadKeepsOldFile)
{
    const fs::path target = dir.path() / "f";
    zvtest::write_file(target, "old");
    // The download blocks the test's own thread, so the cancel has to come from a second one, 50
    // ms into the slow stream.
    std::thread canceller([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        manager->terminate_download();
    });
    const std::string result = take(manager->download_lastverison("/slow", target.c_str()));
    canceller.join();
    EXPECT_EQ(result, "{\"code\": 1,\"msg\": \"用户终止下载！\"}");
    EXPECT_EQ(zvtest::read_file(target), "old");
}

TEST_F(update_service, NoAnnouncedLengthLeavesProgressFinite)
{
    take(manager->download_lastverison("/chunked", (dir.path() / "c").c_str()));
    float* progress = manager->get_download_progress();
    ASSERT_NE(progress, nullptr);
    // With no announced total there is no fraction to compute, and dividing by zero would give
    // infinity or NaN. Only finiteness is required, not a particular value.
    EXPECT_TRUE(std::isfinite(*progress));
    zelv::AutoUpdateManager::free_memory(progress);
}

TEST(UpdateQuery, UnreachableServiceAndKeys)
{
    // A port this test holds without listening: a connection to it is refused.
    const int held = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(held, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    // The port in addr is still zero, so the system picks a free one; getsockname then reads it
    // back for the manager's address.
    ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(getsockname(held, reinterpret_cast<sockaddr*>(&addr), &length), 0);
    zelv::AutoUpdateManager manager("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    char* text = manager.get_lastversion("1", "2", "3", "4");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "{\"code\": 1,\"msg\": \"网络错误！\"}");
    zelv::AutoUpdateManager::free_memory(text);
    // The key is also called with a null block, which the test merely has to survive.
    F2KQuery("free_updatememory", nullptr);
    void* progress = F2KQuery("get_download_progress", nullptr);
    ASSERT_NE(progress, nullptr);
    F2KQuery("free_updatememory", progress);
    // The socket stays open until here so that no other program can take the port and answer the
    // query.
    close(held);
}

}  // namespace
