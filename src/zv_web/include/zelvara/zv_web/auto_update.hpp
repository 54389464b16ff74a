#pragma once
// The update query: the latest version for the running one, and downloading it with progress
// and cancellation. Texts handed out are calloc blocks returned through free_memory.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Client;
}

namespace zelv {

class AutoUpdateManager {
public:
    static AutoUpdateManager& getInstance();
    // server: scheme, host and optional port, as "https://host".
    explicit AutoUpdateManager(const std::string& server);
    ~AutoUpdateManager();
    AutoUpdateManager(const AutoUpdateManager&) = delete;
    AutoUpdateManager& operator=(const AutoUpdateManager&) = delete;

    char* get_lastversion(const char* version, const char* version_type, const char* system, const char* framework);
    // The file is replaced only by a download that arrived whole.
    char* download_lastverison(const char* link, const char* file);
    void terminate_download();
    float* get_download_progress();
    static void free_memory(void* block);

private:
    std::atomic<bool> cancel_requested_{false};
    std::atomic<float> progress_{0.0f};
    std::mutex client_mutex_;
    std::unique_ptr<httplib::Client> client_;
};

// Every byte outside the unreserved characters as %XX.
std::string percent_encode(const std::string& text);

}  // namespace zelv
