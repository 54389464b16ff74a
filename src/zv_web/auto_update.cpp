#include <zelvara/zv_web/auto_update.hpp>
#include <zelvara/zv_core/file_replacement.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <httplib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelv {
namespace {

constexpr const char* default_update_server = "https://update.zelvara.com";

char* new_block(const std::string& text)
{
    auto* block = static_cast<char*>(std::calloc(text.size() + 1, 1));
    if (block)
        std::memcpy(block, text.data(), text.size());
    return block;
}

char* result_text(int code, const char* message)
{
    return new_block("{\"code\": " + std::to_string(code) + ",\"msg\": \"" + worker_gettext(message) + "\"}");
}

std::string value_of(const char* text)
{
    return percent_encode(text ? text : "");
}

// Writes everything or reports failure.
bool write_all(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string percent_encode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

AutoUpdateManager& AutoUpdateManager::getInstance()
{
    static AutoUpdateManager manager([] {
        try {
            return SettingsManager::getInstance().get<std::string>("worker", "update_server");
        } catch (const std::exception&) {
            return std::string(default_update_server);
        }
    }());
    return manager;
}

AutoUpdateManager::AutoUpdateManager(const std::string& server)
    : client_(std::make_unique<httplib::Client>(server))
{
    client_->set_connection_timeout(10, 0);
    client_->set_read_timeout(10, 0);
    client_->set_write_timeout(10, 0);
    client_->set_follow_location(false);
    client_->set_keep_alive(false);
    client_->enable_server_certificate_verification(true);
}

AutoUpdateManager::~AutoUpdateManager() = default;

char* AutoUpdateManager::get_lastversion(const char* version, const char* version_type, const char* system,
                                         const char* framework)
{
    const std::string target = "/index/search/getDownUrl.html?version=" + value_of(version) +
                               "&versionType=" + value_of(version_type) + "&system=" + value_of(system) +
                               "&framework=" + value_of(framework);
    std::lock_guard lock(client_mutex_);
    auto res = client_->Get(target.c_str());
    if (res && res->status == 200)
        return new_block(res->body);
    return result_text(1, "网络错误！");
}

char* AutoUpdateManager::download_lastverison(const char* link, const char* file)
{
    if (!link || !file)
        return result_text(1, "下载失败，请检查网络后重试！");
    // The download goes to a temporary file beside the target, which only a whole download replaces.
    file_replacement out(file, 0600);
    const int fd = out.fd();
    if (fd < 0)
        return result_text(1, "无法保存最新客户端到下载文件夹，请检查后重试！");
    progress_ = 0.0f;
    cancel_requested_ = false;

    bool writes_ok = true;
    std::uint64_t received = 0;
    int status = 0;
    bool has_length = false;
    std::uint64_t announced = 0;
    {
        std::lock_guard lock(client_mutex_);
        auto res = client_->Get(
            link, httplib::Headers{},
            [](const httplib::Response& head) { return head.status == 200; },
            [&](const char* data, size_t length) {
                if (cancel_requested_)
                    return false;
                if (!write_all(fd, data, length)) {
                    writes_ok = false;
                    return false;
                }
                received += length;
                return true;
            },
            [&](std::uint64_t current, std::uint64_t total) {
                // Without an announced length there is no fraction to report.
                if (total > 0)
                    progress_ = static_cast<float>(static_cast<double>(current) / static_cast<double>(total));
                return !cancel_requested_.load();
            });
        if (res) {
            status = res->status;
            has_length = res->has_header("Content-Length");
            if (has_length)
                announced = std::strtoull(res->get_header_value("Content-Length").c_str(), nullptr, 10);
        }
    }
    if (::fsync(fd) != 0)
        writes_ok = false;

    const bool whole = status == 200 && writes_ok && (!has_length || announced == received);
    if (!cancel_requested_ && whole && out.commit())
        return result_text(200, "下载成功！");
    if (cancel_requested_)
        return result_text(1, "用户终止下载！");
    return result_text(1, "下载失败，请检查网络后重试！");
}

void AutoUpdateManager::terminate_download()
{
    cancel_requested_ = true;
}

float* AutoUpdateManager::get_download_progress()
{
    auto* block = static_cast<float*>(std::malloc(sizeof(float)));
    if (block)
        *block = progress_;
    return block;
}

void AutoUpdateManager::free_memory(void* block)
{
    std::free(block);
}

namespace {

struct version_record {
    const char* version;
    const char* version_type;
    const char* system;
    const char* framework;
};

struct download_record {
    const char* link;
    const char* file;
};

bool get_lastversion_key(void* in, void*& out)
{
    const version_record none{};
    const auto* r = in ? static_cast<const version_record*>(in) : &none;
    out = AutoUpdateManager::getInstance().get_lastversion(r->version, r->version_type, r->system, r->framework);
    return true;
}

bool download_key(void* in, void*& out)
{
    const download_record none{};
    const auto* r = in ? static_cast<const download_record*>(in) : &none;
    out = AutoUpdateManager::getInstance().download_lastverison(r->link, r->file);
    return true;
}

bool terminate_key(void*, void*&)
{
    AutoUpdateManager::getInstance().terminate_download();
    return true;
}

bool progress_key(void*, void*& out)
{
    out = AutoUpdateManager::getInstance().get_download_progress();
    return true;
}

bool free_key(void* in, void*&)
{
    AutoUpdateManager::free_memory(in);
    return true;
}

struct registrar {
    registrar()
    {
        register_export_function("get_lastversion", get_lastversion_key);
        register_export_function("download_lastverison", download_key);
        register_export_function("terminate_download_lastversion", terminate_key);
        register_export_function("get_download_progress", progress_key);
        register_export_function("free_updatememory", free_key);
    }
} const registered;

}  // namespace
}  // namespace zelv
