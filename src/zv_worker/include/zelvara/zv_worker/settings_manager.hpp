#pragma once
// User settings by module and key, mirrored to <home>/.config/zelvara/common_settings.json.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelv {

class SettingsManager {
public:
    static SettingsManager& getInstance();

    SettingsManager();
    ~SettingsManager();
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    std::unordered_map<std::string, std::vector<std::string>> get_all_key();
    std::vector<std::string> get_key(const char* module);
    int get_type(const char* module, const char* key);
    template <class T> T get(const char* module, const char* key);
    template <class T> void set(const char* module, const char* key, T value);
    void remove(const char* module, const char* key);

private:
    void save_file();

    std::unique_ptr<nlohmann::json> document_;
    std::mutex mutex_;
};

#define ZV_SETTINGS_TYPES(X) \
    X(bool) X(long) X(double) X(std::string) \
    X(std::vector<bool>) X(std::vector<long>) X(std::vector<double>) X(std::vector<std::string>)
#define ZV_SETTINGS_EXTERN(T) \
    extern template T SettingsManager::get<T>(const char*, const char*); \
    extern template void SettingsManager::set<T>(const char*, const char*, T);
ZV_SETTINGS_TYPES(ZV_SETTINGS_EXTERN)
#undef ZV_SETTINGS_EXTERN

}  // namespace zelv
