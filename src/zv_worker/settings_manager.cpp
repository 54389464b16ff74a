#include "printf_format.hpp"
#include "atomic_file.hpp"
#include "settings_internal.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace zelv {
namespace {

using json = nlohmann::json;

// Function-local, since the library's start-up reads the settings from another unit's
// static initialiser.
std::string& settings_path()
{
    static std::string path;
    return path;
}

std::vector<std::string>& startup_notes()
{
    static std::vector<std::string> notes;
    return notes;
}


std::runtime_error not_found(const char* module, const char* key)
{
    return std::runtime_error(internal::printf_format("在模块 '%s' 中未找到指定类型的键 '%s'", module, key));
}

std::string system_language()
{
    static const std::map<std::string, std::string> table = {
        {"en", "en_US.utf8"}, {"zh", "zh_CN.utf8"}, {"ja", "ja_JP.utf8"}, {"de", "de_DE.utf8"},
        {"fr", "fr_FR.utf8"}, {"es", "es_ES.utf8"}, {"it", "it_IT.utf8"}, {"ko", "ko_KR.utf8"},
        {"ru", "ru_RU.utf8"}, {"pt", "pt_PT.utf8"},
    };
    const char* value = std::getenv("LC_ALL");
    if (!value || !*value)
        value = std::getenv("LANG");
    if (!value || !*value)
        return "C";
    std::string letters(value, std::min<size_t>(2, std::char_traits<char>::length(value)));
    for (char& c : letters)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    auto it = table.find(letters);
    return it == table.end() ? "C" : it->second;
}

// The home folder when it can name the settings file and be stored as JSON text.
bool usable_home(std::string& home, std::string& why)
{
    const char* value = std::getenv("HOME");
    if (!value || !*value) {
        why = "HOME is not set";
        return false;
    }
    try {
        (void)json(std::string(value)).dump();
    } catch (const json::exception&) {
        why = "HOME is not valid UTF-8";
        return false;
    }
    home = value;
    return true;
}

// Typed reading of one JSON value; false when the value does not convert.
bool convert(const json& v, bool& out)
{
    if (!v.is_boolean())
        return false;
    out = v.get<bool>();
    return true;
}

bool convert(const json& v, long& out)
{
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        out = v.get<long>();
        return true;
    }
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long>();
        if (u > static_cast<unsigned long>(std::numeric_limits<long>::max()))
            return false;
        out = static_cast<long>(u);
        return true;
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        // Out of range has no value as long.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            return false;
        out = static_cast<long>(d);
        return true;
    }
    return false;
}

bool convert(const json& v, double& out)
{
    if (!v.is_number())
        return false;
    out = v.get<double>();
    return true;
}

bool convert(const json& v, std::string& out)
{
    if (!v.is_string())
        return false;
    out = v.get<std::string>();
    return true;
}

template <class E>
bool convert(const json& v, std::vector<E>& out)
{
    if (!v.is_array())
        return false;
    std::vector<E> result;
    result.reserve(v.size());
    for (const auto& item : v) {
        E e{};
        if (!convert(item, e))
            return false;
        result.push_back(e);
    }
    out = std::move(result);
    return true;
}

template <class T> struct worker_kind {
    static constexpr bool is_string = std::is_same_v<T, std::string>;
    static constexpr bool is_long = std::is_same_v<T, long>;
};

int type_code(const json& v)
{
    if (v.is_number_integer())
        return 1;
    if (v.is_number_float())
        return 2;
    if (v.is_boolean())
        return 3;
    if (v.is_string())
        return 4;
    if (v.is_array()) {
        if (v.empty())
            return 10;
        const int first = type_code(v.front());
        return first >= 1 && first <= 4 ? 10 + first : 0;
    }
    return 0;
}

std::vector<std::string> keys_of(const json& module)
{
    std::vector<std::string> keys;
    if (module.is_object()) {
        for (auto it = module.begin(); it != module.end(); ++it)
            keys.push_back(it.key());
    } else if (module.is_array()) {
        for (size_t i = 0; i < module.size(); ++i)
            keys.push_back(std::to_string(i));
    } else if (!module.is_null()) {
        keys.emplace_back();
    }
    return keys;
}

}  // namespace

namespace internal {

std::vector<std::string> settings_startup_notes()
{
    return startup_notes();
}

}  // namespace internal

SettingsManager& SettingsManager::getInstance()
{
    static SettingsManager instance;
    return instance;
}

SettingsManager::SettingsManager() : document_(std::make_unique<json>())
{
    std::lock_guard lock(mutex_);
    json& doc = *document_;
    std::string home, why;
    const bool have_home = usable_home(home, why);
    if (settings_path().empty() && have_home)
        settings_path() = user_config_dir() + "/common_settings.json";
    if (!have_home)
        startup_notes().push_back(why + ": default settings are used and not saved");

    bool needs_backup = false;
    std::string original;
    if (!settings_path().empty()) {
        std::ifstream file(settings_path(), std::ios::binary);
        if (file.is_open()) {
            original.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            std::istringstream text(original);
            try {
                text >> doc;
            } catch (const std::exception&) {
                needs_backup = !original.empty();
            }
        }
    }
    if (!doc.is_object()) {
        needs_backup = needs_backup || !original.empty();
        doc = json::object();
    }
    if (!doc.contains("worker") || doc["worker"].is_null())
        doc["worker"] = json::object();
    if (!doc["worker"].is_object()) {
        startup_notes().push_back("the worker settings were not an object and were reset");
        needs_backup = true;
        doc["worker"] = json::object();
    }
    // Keep the unreadable file beside the repaired one, so nothing of it is lost.
    if (needs_backup && !original.empty()) {
        if (internal::replace_file_atomically(settings_path() + ".bak", original))
            startup_notes().push_back("the settings file could not be read; a copy is kept in " +
                                    settings_path() + ".bak");
    }

    json& worker = doc["worker"];
    const std::string language = system_language();
    if (!worker.contains("language"))
        worker["language"] = language;
    worker["userDefaultUILanguage"] = language;
    for (const auto& [key, value] : {std::pair<const char*, long>{"log_level", 2},
                                     {"log_retention_days", 30},
                                     {"log_max_files", 150}})
        if (!worker.contains(key))
            worker[key] = value;
    worker["log_dir"] = have_home ? user_cache_dir() : std::string();
    save_file();
}

SettingsManager::~SettingsManager() = default;

void SettingsManager::save_file()
{
    if (settings_path().empty())
        return;
    // A serialiser error throws before the file is touched.
    const std::string text = document_->dump();
    internal::replace_file_atomically(settings_path(), text);
}

std::unordered_map<std::string, std::vector<std::string>> SettingsManager::get_all_key()
{
    std::lock_guard lock(mutex_);
    std::unordered_map<std::string, std::vector<std::string>> out;
    for (auto it = document_->begin(); it != document_->end(); ++it)
        out[it.key()] = keys_of(it.value());
    return out;
}

std::vector<std::string> SettingsManager::get_key(const char* module)
{
    std::lock_guard lock(mutex_);
    auto it = document_->find(module);
    return it == document_->end() ? std::vector<std::string>{} : keys_of(*it);
}

int SettingsManager::get_type(const char* module, const char* key)
{
    std::lock_guard lock(mutex_);
    auto m = document_->find(module);
    if (m == document_->end() || !m->is_object())
        return 0;
    auto k = m->find(key);
    return k == m->end() ? 0 : type_code(*k);
}

template <class T> T SettingsManager::get(const char* module, const char* key)
{
    std::lock_guard lock(mutex_);
    auto m = document_->find(module);
    if (m == document_->end() || !m->is_object())
        throw not_found(module, key);
    auto k = m->find(key);
    T value{};
    if (k == m->end() || !convert(*k, value))
        throw not_found(module, key);
    return value;
}

template <class T> void SettingsManager::set(const char* module, const char* key, T value)
{
    std::lock_guard lock(mutex_);
    const std::string m = module, k = key;
    if (m == "worker") {
        if (k == "language") {
            if (!worker_kind<T>::is_string)
                throw std::runtime_error(internal::printf_format(
                    "在 worker 模块中配置选项 '%s' 的类型只能是 %s", key, "std::string"));
        } else if (k == "log_level" || k == "log_retention_days" || k == "log_max_files") {
            if (!worker_kind<T>::is_long)
                throw std::runtime_error(
                    internal::printf_format("在 worker 模块中配置选项 '%s' 的类型只能是 %s", key, "int64_t"));
        } else if (k == "userDefaultUILanguage" || k == "log_dir") {
            throw std::runtime_error(internal::printf_format("不允许在 worker 模块中修改配置选项 '%s'", key));
        } else {
            throw std::runtime_error(internal::printf_format("不允许在 worker 模块中新增配置选项 '%s'", key));
        }
    }
    json& doc = *document_;
    const bool had_module = doc.contains(m);
    if (!had_module)
        doc[m] = json::object();
    json& target = doc[m];
    const bool had_key = target.is_object() && target.contains(k);
    json previous = had_key ? target[k] : json();
    target[k] = value;  // a module that is neither object nor null throws here
    try {
        save_file();
    } catch (const json::exception& e) {
        // Text that is not valid UTF-8 cannot be stored: undo the change, keep the file.
        if (had_key)
            target[k] = std::move(previous);
        else
            target.erase(k);
        if (!had_module)
            doc.erase(m);
        throw std::runtime_error(e.what());
    }
}

void SettingsManager::remove(const char* module, const char* key)
{
    std::lock_guard lock(mutex_);
    if (std::string(module) == "worker")
        throw std::runtime_error("不允许在 worker 模块中删除配置选项。");
    auto m = document_->find(module);
    if (m == document_->end() || !m->is_object() || !m->contains(key))
        return;
    m->erase(key);
    save_file();
}

#define ZV_SETTINGS_INSTANTIATE(T) \
    template T SettingsManager::get<T>(const char*, const char*); \
    template void SettingsManager::set<T>(const char*, const char*, T);
ZV_SETTINGS_TYPES(ZV_SETTINGS_INSTANTIATE)
#undef ZV_SETTINGS_INSTANTIATE

}  // namespace zelv
