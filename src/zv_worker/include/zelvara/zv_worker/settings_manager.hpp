#pragma once
// User settings by module and key, mirrored to <home>/.config/zelvara/common_settings.json.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelv {

// A value that could not be created: the settings file cannot hold it, or a copy of a damaged
// settings file may still hold the value it would replace.
class settings_refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every change reads the file again under an exclusive lock of its folder, so processes running
// side by side never undo each other's changes. An unreadable file keeps what can still be read
// of it, and a copy of it as <file>.bak (older copies as <file>.bak.1 ...).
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
    // get() as a question: empty where get() throws (no such setting, or not of type T).
    template <class T> std::optional<T> find(const char* module, const char* key);
    template <class T> void set(const char* module, const char* key, T value);
    void remove(const char* module, const char* key);
    // The text under module.key; when there is none, make()'s text, stored and saved first. Read
    // and written under the file lock, so concurrent processes agree on one value. Throws
    // settings_refused when the value cannot be saved, or when a copy of an unreadable settings
    // file mentions the key.
    std::string get_or_create(const char* module, const char* key, const std::function<std::string()>& make);

private:
    // Takes the file's settings (at start: also notes and repairs what it cannot read).
    void reload(bool at_start);
    bool save_file();

    std::unique_ptr<nlohmann::json> document_;
    std::mutex mutex_;
};

#define ZV_SETTINGS_TYPES(X) \
    X(bool) X(long) X(double) X(std::string) \
    X(std::vector<bool>) X(std::vector<long>) X(std::vector<double>) X(std::vector<std::string>)
#define ZV_SETTINGS_EXTERN(T) \
    extern template T SettingsManager::get<T>(const char*, const char*); \
    extern template std::optional<T> SettingsManager::find<T>(const char*, const char*); \
    extern template void SettingsManager::set<T>(const char*, const char*, T);
ZV_SETTINGS_TYPES(ZV_SETTINGS_EXTERN)
#undef ZV_SETTINGS_EXTERN

}  // namespace zelv
